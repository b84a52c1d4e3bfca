#pragma once
// Base64 reading for the settings file's password values. Existing files were
// written by a decoder that works in whole groups of four characters and lets
// "=" appear inside the text, so a standard decoder would read some of them
// differently.

#include <QByteArray>
#include <QString>

namespace settings {

// Whole groups of four characters from the start; one to three characters
// left over are ignored. A group gives three bytes, two when its fourth
// character is "=" (and its third is not), one when its third is "=". A group
// with "=" does not end the text. A character outside the alphabet counts as
// zero. Never raises.
QByteArray decodeBase64Groups(const QString &text);

} // namespace settings
