#pragma once
// The settings file's reversible password encoding: RC4 keyed with the SHA-1
// digest of the (empty) key text, over the password's UTF-16LE bytes, written
// as Base64. The format is fixed by existing settings files, so it stays.

#include <QString>

namespace settings {

// Empty text for the empty password; otherwise Base64 of the enciphered bytes.
QString encodePassword(const QString &plain);
// Lenient decoding by groups of four characters, as settings files written by
// earlier versions need it. Never raises.
QString decodePassword(const QString &encoded);

} // namespace settings
