/*
 * Tests for the code-page layer: locale charset names map to numeric code pages, code pages map to
 * MySQL charset names, the current code page is read from the locale, and text is converted to
 * bytes and back. Unknown names and code pages yield 0 or an empty charset rather than an error.
 * Conversion keeps each character to at most one byte in single-byte pages, falling back to a near
 * look-alike or to "?", and turns bytes with no meaning into U+FFFD.
 */
#include "platform/system/codepage.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

namespace {

class CodePage : public ::testing::Test {
protected:
    // The current code page is process-wide, and several tests set it to 874; resetting it after
    // each test keeps later tests and the default argument of toAnsi and fromAnsi from seeing that
    // value.
    void TearDown() override { setAnsiCodePage(65001); }
};

} // namespace

// Case and hyphens do not matter: "TIS-620", "tis620" and "TIS620-0" all give 874. "CP1249" shows
// that a CP prefix alone does not produce a code page.
TEST_F(CodePage, LocaleCharsetNamesMapToCodePages)
{
    const struct {
        const char *name;
        int codePage;
    } cases[] = {
        {"TIS-620", 874},
        {"tis620", 874},
        {"TIS620-0", 874},
        {"ISO-8859-11", 874},
        {"UTF-8", 65001},
        {"utf8", 65001},
        {"ANSI_X3.4-1968", 20127},
        {"ASCII", 20127},
        {"ISO-8859-1", 28591},
        {"CP1252", 1252},
        {"windows-1251", 1251},
        {"EUC-KR", 949},
        {"BIG5", 950},
        {"CP1249", 0},
        {"KLINGON", 0},
        {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codePageForCharset(c.name), c.codePage) << c.name;
}

TEST_F(CodePage, MysqlCharsetFollowsTheCodePage)
{
    // A code page may share a charset with another (1252 and 28591 both give latin1); one with no
    // MySQL charset, such as 437, gives an empty byte array.
    const struct {
        int codePage;
        const char *charset;
    } cases[] = {
        {874, "tis620"},  {65001, "utf8mb4"}, {1252, "latin1"}, {28591, "latin1"},
        {20127, "ascii"}, {1251, "cp1251"},   {932, "cp932"},   {936, "gbk"},
        {949, "euckr"},   {950, "big5"},      {437, ""},        {0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mysqlCharsetFor(c.codePage), QByteArray(c.charset)) << c.codePage;
}

TEST_F(CodePage, StartsAsUtf8AndFollowsTheLocale)
{
    // setlocale(LC_CTYPE, "") reads LC_ALL first; restore it afterwards.
    const QByteArray saved = qgetenv("LC_ALL");
    const bool hadSaved = qEnvironmentVariableIsSet("LC_ALL");
    qputenv("LC_ALL", "C.UTF-8");
    // Starting from 874 means an init that changed nothing would leave 874 and fail the check
    // against 65001.
    setAnsiCodePage(874);
    initAnsiCodePageFromLocale();
    EXPECT_EQ(ansiCodePage(), 65001);
    qputenv("LC_ALL", "C");
    initAnsiCodePageFromLocale();
    // The plain "C" locale gives the same code page as the "ASCII" name in the mapping test.
    EXPECT_EQ(ansiCodePage(), 20127);
    if (hadSaved)
        qputenv("LC_ALL", saved);
    else
        qunsetenv("LC_ALL");
}

// A character with no single-byte match becomes exactly one "?", and so does a whole surrogate
// pair, so output length follows character count. Accents are dropped when the bare letter exists,
// as in café becoming cafe.
TEST_F(CodePage, ToAnsiUsesBestFitElseQuestionMark)
{
    const struct {
        int codePage;
        const char16_t *text;
        const char *bytes;
    } cases[] = {
        {874, u"host-01", "host-01"},
        {874, u"กขไทย", "\xA1\xA2\xE4\xB7\xC2"},
        {874, u"ที่", "\xB7\xD5\xE8"}, // combining marks that the code page has
        {874, u"€", "\x80"},
        {874, u"café", "cafe"},         // accent dropped
        {874, u"ﬁle", "?le"},           // one character never becomes two
        {874, u"a…", "a\x85"},          // a character of 874 itself
        {20127, u"5€ …", "5? ?"},       // not "EUR" nor "..."
        {20127, u"‘q’ «x»", "'q' ?x?"}, // one-character look-alikes stay
        {874, u"a中b", "a?b"},
        {874, u"x😀y", "x?y"}, // one "?" for a surrogate pair
        {1252, u"Ünïcode €",
         "\xDCn\xEF"
         "code \x80"},
        {1252, u"กa", "?a"},
        {20127, u"naïve", "naive"},
        {65001, u"ไทย é", "\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2 \xC3\xA9"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(toAnsi(text, c.codePage), QByteArray(c.bytes)) << c.codePage << " " << text.toStdString();
    }
}

TEST_F(CodePage, DefaultArgumentIsTheCurrentCodePage)
{
    // With no code page argument, the same character gives one byte under 874 and three under
    // 65001.
    setAnsiCodePage(874);
    EXPECT_EQ(toAnsi(QStringLiteral("ก")), QByteArray("\xA1"));
    EXPECT_EQ(fromAnsi(QByteArray("\xA1")), QStringLiteral("ก"));
    setAnsiCodePage(65001);
    EXPECT_EQ(toAnsi(QStringLiteral("ก")), QByteArray("\xE0\xB8\x81"));
}

TEST_F(CodePage, FromAnsiReplacesBytesWithoutMeaning)
{
    // Each byte with no character, including a lead byte or a UTF-8 sequence cut off at the end,
    // becomes one U+FFFD while the bytes around it decode normally.
    const struct {
        int codePage;
        const char *bytes;
        const char16_t *text;
    } cases[] = {
        {874, "\xA1\xA2\xE4\xB7\xC2 ok", u"กขไทย ok"},
        {874,
         "a\xDB"
         "b\xFF",
         u"a\uFFFDb\uFFFD"}, // 0xDB and 0xFF are unassigned in CP874
        {1252, "\xDCn\x80", u"Ün€"},
        {65001, "ok\xC3", u"ok\uFFFD"},
        {949, "a\xB0", u"a\uFFFD"}, // a lead byte with nothing after it
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fromAnsi(QByteArray(c.bytes), c.codePage), QString::fromUtf16(c.text))
            << c.codePage << " " << c.bytes;
    }
}

TEST_F(CodePage, EveryThaiCharacterRoundTripsThroughCp874)
{
    QString thai;
    for (char16_t u = 0x0E01; u <= 0x0E5B; ++u) {
        if ((u >= 0x0E3B && u <= 0x0E3E))
            continue; // unassigned in the Thai block
        thai.append(QChar(u));
    }
    const QByteArray bytes = toAnsi(thai, 874);
    // Equal sizes show that each character took one byte, no "?" shows that none fell back, and
    // the round trip shows that fromAnsi undoes toAnsi.
    EXPECT_EQ(bytes.size(), thai.size());
    EXPECT_FALSE(bytes.contains('?'));
    EXPECT_EQ(fromAnsi(bytes, 874), thai);
}
