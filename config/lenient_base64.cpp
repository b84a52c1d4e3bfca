/*
 * Decodes Base64 one group of four characters at a time. Each group packs four six-bit values into
 * 24 bits and gives one to three bytes, depending on where "=" stands.
 */
#include "config/lenient_base64.h"

namespace settings {

namespace {

int sextet(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 26;
    if (u >= u'0' && u <= u'9')
        return u - u'0' + 52;
    if (u == u'+')
        return 62;
    if (u == u'/')
        return 63;
    // Counting these characters as zero keeps decoding from ever failing, and an "=" inside the
    // text still adds its zero bits.
    return 0; // "=" and anything outside the alphabet
}

} // namespace

QByteArray decodeBase64Groups(const QString &text)
{
    QByteArray bytes;
    const qsizetype groups = text.size() / 4;
    bytes.reserve(groups * 3);
    for (qsizetype g = 0; g < groups; ++g) {
        const QChar *c = text.constData() + g * 4;
        const quint32 bits = (quint32(sextet(c[0])) << 18) | (quint32(sextet(c[1])) << 12)
            | (quint32(sextet(c[2])) << 6) | quint32(sextet(c[3]));
        bytes.append(char((bits >> 16) & 0xFF));
        // For "QQ==", the bits are 16<<18 | 16<<12 = 0x410000, which gives the single byte 0x41.
        if (c[2] == u'=')
            continue;
        bytes.append(char((bits >> 8) & 0xFF));
        if (c[3] == u'=')
            continue;
        bytes.append(char(bits & 0xFF));
    }
    return bytes;
}

} // namespace settings
