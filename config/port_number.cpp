/*
 * Turns port text into a number through platform::strToInt and accepts only 0 to 65535, quoting
 * the text as written in the error.
 */
#include "config/port_number.h"

#include "platform/system/errors.h"
#include "platform/system/strtoint.h"

namespace settings {

int portFromText(const QString &text)
{
    const int port = platform::strToInt(text);
    if (port < 0 || port > 65535)
        throw platform::ConvertError(QStringLiteral("'") + text
                                     + QStringLiteral("' is not a valid port number (0 to 65535)"));
    return port;
}

} // namespace settings
