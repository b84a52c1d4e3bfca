/*
 * Tests for strToInt. It accepts leading whitespace, an optional sign, then decimal digits or
 * hexadecimal digits after "$" or "0x", within the int range. Any other text throws ConvertError,
 * whose message quotes the input.
 */
#include "platform/system/errors.h"
#include "platform/system/strtoint.h"

#include <gtest/gtest.h>

#include <climits>

using platform::strToInt;

TEST(StrToInt, AcceptsDecimalAndHexadecimalForms)
{
    // The sign comes before the hex prefix ("-$10" is -16). "$7FFFFFFF" is the largest hex value
    // accepted.
    const struct {
        const char16_t *text;
        int value;
    } cases[] = {
        {u"0", 0},
        {u"3306", 3306},
        {u"007", 7},
        {u"   42", 42},
        {u"\t 8", 8},
        {u"+7", 7},
        {u"-15", -15},
        {u"  -15", -15},
        {u"$1F", 31},
        {u"$ff", 255},
        {u"0x1f", 31},
        {u"0X10", 16},
        {u"-$10", -16},
        {u"+0x10", 16},
        {u"2147483647", INT_MAX},
        {u"-2147483648", INT_MIN},
        {u"$7FFFFFFF", INT_MAX},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(strToInt(text), c.value) << text.toStdString();
    }
}

TEST(StrToInt, RejectsEverythingElseWithTheOriginalTextInTheMessage)
{
    // Leading whitespace is accepted but trailing whitespace ("3306 ") is not. "$80000000" fails
    // rather than wrapping to INT_MIN.
    const char16_t *cases[] = {
        u"",          u" ",   u"+",  u"-",    u"$",   u"0x",         u"12a",         u"3306 ",
        u"1.5",       u"- 5", u"$G", u"0x-1", u"++1", u"2147483648", u"-2147483649", u"99999999999999999999",
        u"$80000000",
        u"٣٣٠٦", // Arabic-Indic digits are no decimal digits here
    };
    for (const char16_t *c : cases) {
        const QString text = QString::fromUtf16(c);
        try {
            strToInt(text);
            // ADD_FAILURE records the failure and moves on, so every rejected case is still
            // checked.
            ADD_FAILURE() << "accepted '" << text.toStdString() << "'";
        } catch (const platform::ConvertError &e) {
            EXPECT_EQ(e.className(), QStringLiteral("EConvertError"));
            EXPECT_EQ(e.message(),
                      QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"));
        }
    }
}
