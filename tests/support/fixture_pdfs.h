#pragma once
// Real PDF documents made at test time with QPdfWriter, and the odd values a
// scan column can hold. Needs a QGuiApplication (the test main makes one).

#include <QByteArray>
#include <QColor>
#include <QString>

namespace testsupport {

// A PDF of `pages` A4 pages; every page shows the label at the top and its
// page number ("1", "2", ...) printed big in the middle.
QByteArray makePdf(int pages, const QString &label);

// A PDF of at least `minBytes` bytes: pages of incompressible noise images,
// like a large scan. Each page also carries the label and its number.
QByteArray makeLargePdf(qsizetype minBytes, const QString &label);

// A PDF of `pages` A4 pages, each filled with one colour under the label and
// its page number. Documents made with the same page count and labels of the
// same length differ only in their colour.
QByteArray makeColourPdf(int pages, const QString &label, const QColor &colour);

// A one-page PDF that the PDF library is slow to draw: a fine grid of
// `cellsPerSide` x `cellsPerSide` small magenta discs. The file stays small.
QByteArray makeSlowPdf(const QString &label, int cellsPerSide);

// Bytes that are no PDF at all.
QByteArray notPdfBytes();

} // namespace testsupport
