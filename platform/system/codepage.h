#pragma once
// The workstation's "ANSI code page": the single-byte (or double-byte) code page
// that fixed-width configuration slots are stored in and that decides the
// character set of the database connection. It is taken from the locale's
// character set when the program starts and can be replaced in tests.

#include <QByteArray>
#include <QString>

namespace platform {

// Code page numbers as Windows numbers them: 874 (TIS-620 / Thai), 65001
// (UTF-8), 1252, 20127 (US-ASCII), ...
int ansiCodePage();
void setAnsiCodePage(int codePage);
// Reads the locale's character set (nl_langinfo(CODESET) after setlocale) and
// sets the code page from it. Called once at start.
void initAnsiCodePageFromLocale();
// The code page that a locale character-set name stands for ("TIS-620" -> 874,
// "UTF-8" -> 65001, "ANSI_X3.4-1968" -> 20127, ...); 0 for an unknown name.
int codePageForCharset(const QByteArray &localeCharset);

// Text to bytes of the code page: a character the code page lacks becomes a
// best-fit look-alike where one exists (é -> e), otherwise "?".
QByteArray toAnsi(const QString &text, int codePage = ansiCodePage());
// Bytes of the code page back to text.
QString fromAnsi(const QByteArray &bytes, int codePage = ansiCodePage());

// The same for a character set by its iconv name ("TIS-620", "CP1252", ...).
QByteArray toCharset(const QString &text, const QByteArray &iconvName);
QString fromCharset(const QByteArray &bytes, const QByteArray &iconvName);

// The MySQL character set that matches a code page: 874 -> "tis620",
// 65001 -> "utf8mb4", 1252 -> "latin1", ...; empty when none matches.
QByteArray mysqlCharsetFor(int codePage);

} // namespace platform
