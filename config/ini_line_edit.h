#pragma once
// Replacing one value in INI text the way the profile functions do: only the
// line of that key changes (or one line is added), so every other line of
// the file, blanks and quotes included, stays byte for byte.

#include <QString>

namespace settings {

// The text with section/key set to value. Names compare without regard to
// case. The key's first line in a section of that name is replaced (that is
// the one a reader takes, also when the section is repeated); a missing key
// is added after the last line that is not blank of the section's first
// occurrence, a missing section at the end of the text.
QString setIniValue(const QString &text, const QString &section, const QString &key, const QString &value);

} // namespace settings
