#include "config/password_codec.h"

#include "config/lenient_base64.h"

#include <nettle/arcfour.h>
#include <nettle/sha1.h>

namespace settings {

namespace {

// The key text is empty in every read and write; its digest (over zero
// bytes) is worked out afresh each time a cipher is keyed.
const QString keyText;

// RC4 from the first keystream byte, keyed with all 20 bytes of the SHA-1
// digest of the key text's UTF-16LE bytes. The same call enciphers and
// deciphers.
QByteArray rc4(const QByteArray &data)
{
    QByteArray keyBytes;
    for (const QChar c : keyText) {
        keyBytes.append(char(c.unicode() & 0xFF));
        keyBytes.append(char(c.unicode() >> 8));
    }
    sha1_ctx hash;
    sha1_init(&hash);
    sha1_update(&hash, size_t(keyBytes.size()), reinterpret_cast<const uint8_t *>(keyBytes.constData()));
    uint8_t key[SHA1_DIGEST_SIZE];
    sha1_digest(&hash, sizeof key, key);

    arcfour_ctx cipher;
    arcfour_set_key(&cipher, sizeof key, key);
    QByteArray out(data.size(), Qt::Uninitialized);
    arcfour_crypt(&cipher, size_t(data.size()), reinterpret_cast<uint8_t *>(out.data()),
                  reinterpret_cast<const uint8_t *>(data.constData()));
    return out;
}

} // namespace

QString encodePassword(const QString &plain)
{
    if (plain.isEmpty())
        return QString();
    QByteArray utf16le;
    utf16le.reserve(plain.size() * 2);
    for (const QChar c : plain) {
        utf16le.append(char(c.unicode() & 0xFF));
        utf16le.append(char(c.unicode() >> 8));
    }
    return QString::fromLatin1(rc4(utf16le).toBase64());
}

QString decodePassword(const QString &encoded)
{
    QByteArray bytes = decodeBase64Groups(encoded);
    if (bytes.size() % 2 != 0)
        bytes.chop(1);
    if (bytes.isEmpty())
        return QString();
    const QByteArray plain = rc4(bytes);
    QString text(plain.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto lo = static_cast<unsigned char>(plain[2 * i]);
        const auto hi = static_cast<unsigned char>(plain[2 * i + 1]);
        text[i] = QChar(char16_t(lo | (hi << 8)));
    }
    return text;
}

} // namespace settings
