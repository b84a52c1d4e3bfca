#pragma once
// How text travels on a database connection: as bytes of the connection's
// character set. tis620 is code page 874 and latin1 is 1252; the utf8 family
// is UTF-8; another set that the code page chose (cp1251, ...) is that code
// page; anything else falls back to UTF-8.

#include <QByteArray>
#include <QString>

namespace platform {

class DbTextCodec {
public:
    DbTextCodec() = default;
    static DbTextCodec forCharset(const QByteArray &mysqlCharset);

    QByteArray encode(const QString &text) const;
    QString decode(const QByteArray &bytes) const;
    // The text with every character that the character set cannot hold
    // replaced as the code page conversion does (a best-fit look-alike, else
    // "?"); text that it can hold comes back unchanged.
    QString fit(const QString &text) const;
    // 0 for UTF-8.
    int codePage() const { return codePage_; }

private:
    explicit DbTextCodec(int codePage) : codePage_(codePage) {}
    int codePage_ = 0;
    // What fit() narrows text to, when that is not simply the code page:
    // the server's tis620 lacks the additions of code page 874 (…, €, ‘),
    // and utf8 (utf8mb3) holds nothing beyond the Basic Multilingual Plane.
    enum class Repertoire { CodePage, Tis620, Bmp };
    Repertoire repertoire_ = Repertoire::CodePage;
};

} // namespace platform
