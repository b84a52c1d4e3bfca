/*
 * Parses text to int by hand. It skips leading spaces, reads one sign and detects a "$" or "0x"
 * hex prefix, then adds digits into a long long that is checked against the limit after each
 * digit. A stray character (trailing spaces included), no digits or an out-of-range value throws
 * ConvertError.
 */
#include "platform/system/strtoint.h"

#include "platform/system/errors.h"

#include <limits>

namespace platform {

int strToInt(const QString &text)
{
    const auto invalid = [&text]() {
        return ConvertError(QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"));
    };

    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;

    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }

    int base = 10;
    if (i < n && text.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }

    // The magnitude may reach 2^31 for the negative end of the range.
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    long long value = 0;
    const qsizetype firstDigit = i;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            throw invalid();
        value = value * base + digit;
        // value never exceeds limit (at most 2^31) before a multiply by 16, so the long long
        // cannot overflow; for "-2147483648" value equals limit exactly and passes.
        if (value > limit)
            throw invalid();
    }
    // No digits at all: "", "-", "$" or "0x" alone.
    if (i == firstDigit)
        throw invalid();
    return static_cast<int>(negative ? -value : value);
}

} // namespace platform
