#pragma once
// Text to integer, as the settings and the user tables hold numbers.

#include <QString>

namespace platform {

// Text to 32-bit integer, as the port and the user group are converted:
// leading blanks, an optional sign, then decimal digits, or hexadecimal after
// "$" or "0x". Anything else, the empty text and values outside the 32-bit
// range raise ConvertError "'<text>' is not a valid integer value".
int strToInt(const QString &text);

} // namespace platform
