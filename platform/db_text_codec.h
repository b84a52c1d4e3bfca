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
    // 0 for UTF-8.
    int codePage() const { return codePage_; }

private:
    explicit DbTextCodec(int codePage) : codePage_(codePage) {}
    int codePage_ = 0;
};

} // namespace platform
