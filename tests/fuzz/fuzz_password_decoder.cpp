// libFuzzer target: any text as the encoded password of the settings file.
// Decoding must never raise, and a password encoded by the program must
// decode to itself.

#include "config/password_codec.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void check(const QString &text)
{
    try {
        (void)settings::decodePassword(text);
        if (settings::decodePassword(settings::encodePassword(text)) != text) {
            std::fputs("password fuzz target: an encoded password did not decode to itself\n", stderr);
            std::abort();
        }
    } catch (...) {
        std::fputs("password fuzz target: the password codec raised an error\n", stderr);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The bytes as UTF-8, as a value read from the settings file arrives,
    // and as UTF-16 code units, which reach every text a QString can hold
    // (lone surrogates included).
    check(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (size >= 2) {
        QString units(qsizetype(size / 2), Qt::Uninitialized);
        std::memcpy(units.data(), data, (size / 2) * 2);
        check(units);
    }
    return 0;
}
