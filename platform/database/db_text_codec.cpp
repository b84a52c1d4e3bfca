/*
 * Chooses a code page and a repertoire from a connection's character set name and converts text
 * through them. encode and decode use UTF-8 when the code page is 0, and that code page otherwise.
 * fit passes text through the narrower set so only characters it can hold survive.
 */
#include "platform/database/db_text_codec.h"

#include "platform/system/codepage.h"

namespace platform {

DbTextCodec DbTextCodec::forCharset(const QByteArray &mysqlCharset)
{
    // Names match regardless of case, so "UTF8MB4" counts as a utf8 name.
    const QByteArray cs = mysqlCharset.toLower();
    if (cs == "tis620") {
        DbTextCodec codec(874);
        codec.repertoire_ = Repertoire::Tis620;
        return codec;
    }
    if (cs == "latin1")
        return DbTextCodec(1252);
    // Checked before the general utf8 prefix so utf8mb3 gets the BMP limit; utf8mb4 falls to the
    // next test and keeps every character.
    if (cs == "utf8" || cs == "utf8mb3") {
        DbTextCodec codec(0);
        codec.repertoire_ = Repertoire::Bmp;
        return codec;
    }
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

QString DbTextCodec::fit(const QString &text) const
{
    if (repertoire_ == Repertoire::Tis620)
        return fromCharset(toCharset(text, "TIS-620"), "TIS-620");
    if (codePage_ != 0)
        return fromAnsi(toAnsi(text, codePage_), codePage_);
    if (repertoire_ != Repertoire::Bmp)
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isSurrogate()) {
            // A pair is one character beyond the plane; a lone half is no
            // character at all.
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            result.append(u'?');
        } else {
            result.append(text.at(i));
        }
    }
    return result;
}

} // namespace platform
