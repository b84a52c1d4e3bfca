#include "config/password_codec.h"

#include <gtest/gtest.h>

using settings::decodePassword;
using settings::encodePassword;

// Expected values were worked out apart from this code, with a few lines of
// Python: RC4 written out by hand (checked against the published vector
// Key/"Plaintext" -> bbf316e8d940af0ad3), keyed with hashlib.sha1(b"").digest(),
// over password.encode("utf-16-le"), then base64.b64encode.
TEST(PasswordCodec, EncodesAsIndependentlyComputed)
{
    const struct {
        const char16_t *plain;
        const char *encoded;
    } cases[] = {
        {u"", ""},
        {u"a", "3SM="},       // 1 code unit: 4 characters ending in "="
        {u"ab", "3SN/pQ=="},  // 2: 8 ending in "=="
        {u"abc", "3SN/pYKh"}, // 3: 8 without "="
        {u"scan1234", "zyN+pYCh6UBxDvSOHwOvnQ=="},
        {u"รหัส", "ny02q9CvrU4="},
        {u"P@ss word!", "7CNdpZKh9EBgDrGOQwPpneuquKg="},
    };
    for (const auto &c : cases) {
        const QString plain = QString::fromUtf16(c.plain);
        EXPECT_EQ(encodePassword(plain), QString::fromLatin1(c.encoded)) << plain.toStdString();
        EXPECT_EQ(decodePassword(QString::fromLatin1(c.encoded)), plain) << c.encoded;
    }
}

TEST(PasswordCodec, EachValueMeetsTheKeystreamFromItsFirstByte)
{
    // A fresh cipher per value: encoding twice gives the same text.
    EXPECT_EQ(encodePassword(QStringLiteral("abc")), encodePassword(QStringLiteral("abc")));
    const QString surrogates = QStringLiteral("x\U0001F600y");
    EXPECT_EQ(decodePassword(encodePassword(surrogates)), surrogates);
}

TEST(PasswordCodec, DecodesLenientlyByGroupsOfFour)
{
    const struct {
        const char *encoded;
        const char16_t *plain;
    } cases[] = {
        {"3SM=X", u"a"}, // one to three characters left over are ignored
        {"3SN/pQ==ab", u"ab"},   {"3SN/pYKhxyz", u"abc"}, {"3SM", u""}, // shorter than one group
        {"3SN/", u"a"},          // three bytes: the odd last one is dropped
        {"3S==", u""},           // one byte, dropped
        {"3SM=f6U=", u"ab"},     // "=" inside the text does not end it
        {"3S==3SM=", u"\uFE61"}, // 1 + 2 bytes: the odd last one is dropped
    };
    for (const auto &c : cases)
        EXPECT_EQ(decodePassword(QString::fromLatin1(c.encoded)), QString::fromUtf16(c.plain)) << c.encoded;
}

TEST(PasswordCodec, HandEditedValuesDecodeWithoutError)
{
    // Characters outside the alphabet and "=" early in a group give some
    // password, never an error.
    for (const char *value : {"!!!!", "====", "=A==", "ab cd\nef", "ไทยไทย"}) {
        const QString plain = decodePassword(QString::fromUtf8(value));
        EXPECT_LE(plain.size(), 3) << value;
    }
    EXPECT_EQ(decodePassword(QStringLiteral("!!!!")).size(), 1);
}
