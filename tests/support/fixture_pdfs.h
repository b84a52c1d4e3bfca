#pragma once
// Real PDF documents made at test time with QPdfWriter, and the odd values a
// scan column can hold. Needs a QGuiApplication (the test main makes one).

#include <QByteArray>
#include <QString>

namespace testsupport {

// A PDF of `pages` A4 pages; every page shows the label at the top and its
// page number ("1", "2", ...) printed big in the middle.
QByteArray makePdf(int pages, const QString &label);

// A PDF of at least `minBytes` bytes: pages of incompressible noise images,
// like a large scan. Each page also carries the label and its number.
QByteArray makeLargePdf(qsizetype minBytes, const QString &label);

// Bytes that are no PDF at all.
QByteArray notPdfBytes();

} // namespace testsupport
