#pragma once
// The database port as the settings hold it: decimal text (or any other form
// that platform::strToInt takes) of a TCP port number.

#include <QString>

namespace settings {

// The port number of the text. Text that is no integer raises
// platform::ConvertError "'<text>' is not a valid integer value"; an integer
// outside 0 to 65535 raises platform::ConvertError "'<text>' is not a valid
// port number (0 to 65535)". The client library keeps only the low 16 bits of
// a port, so a larger value would connect to another port than the one
// written, and a negative one to none at all.
int portFromText(const QString &text);

} // namespace settings
