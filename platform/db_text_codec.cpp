/*
 * Maps a connection's character set name to a code page for encode and decode: tis620 and latin1
 * get fixed pages, and utf8 names get UTF-8. Any other name keeps the current code page only when
 * it is that page's set; otherwise it also gets UTF-8.
 */
#include "platform/db_text_codec.h"

#include "platform/codepage.h"

namespace platform {

DbTextCodec DbTextCodec::forCharset(const QByteArray &mysqlCharset)
{
    const QByteArray cs = mysqlCharset.toLower();
    if (cs == "tis620")
        return DbTextCodec(874);
    if (cs == "latin1")
        return DbTextCodec(1252);
    if (cs.startsWith("utf8"))
        return DbTextCodec(0);
    // Another set that the code page chose (cp1251, ...): the code page's bytes.
    const int cp = ansiCodePage();
    if (!cs.isEmpty() && mysqlCharsetFor(cp) == cs)
        return DbTextCodec(cp);
    return DbTextCodec(0);
}

QByteArray DbTextCodec::encode(const QString &text) const
{
    return codePage_ == 0 ? text.toUtf8() : toAnsi(text, codePage_);
}

QString DbTextCodec::decode(const QByteArray &bytes) const
{
    return codePage_ == 0 ? QString::fromUtf8(bytes) : fromAnsi(bytes, codePage_);
}

} // namespace platform
