/*
 * Checks setIniValue, which takes a whole INI text, a section, a key and a value, and returns the
 * edited text. It is compared against a table of exact before and after strings, always editing
 * the SECURITY section. A failing case prints its name, and the remaining cases still run.
 */
#include "config/ini_line_edit.h"

#include <gtest/gtest.h>

using settings::setIniValue;

TEST(IniLineEdit, ChangesOnlyTheKeysLine)
{
    // Together the cases pin down the edit rules. Section and key names match without regard to
    // case and keep their spelling, and the first occurrence wins. A missing section is appended
    // after a blank line, and a missing key goes after the section's last entry, ahead of any
    // blank lines. The text's own line ending is followed.
    const struct {
        const char *name;
        const char *before;
        const char *key;
        const char *value;
        const char *after;
    } cases[] = {
        {"empty text", "", "DB_SERVER", "h", "[SECURITY]\nDB_SERVER=h\n"},
        {"new section after other content", "[OTHER]\nx=1", "DB_NAME", "d",
         "[OTHER]\nx=1\n\n[SECURITY]\nDB_NAME=d\n"},
        {"replaced in place, spelling and neighbours kept",
         "[security]\n db_server = old \nDB_NAME=  keep  \n", "DB_SERVER", "new",
         "[security]\ndb_server=new\nDB_NAME=  keep  \n"},
        {"added after the section's last entry, not after blank lines", "[SECURITY]\nA=1\n\n[OTHER]\nB=2\n",
         "DB_PORT", "3306", "[SECURITY]\nA=1\nDB_PORT=3306\n\n[OTHER]\nB=2\n"},
        {"same key in another section untouched", "[OTHER]\nDB_PORT=1\n[SECURITY]\nDB_PORT=2\n", "DB_PORT",
         "3", "[OTHER]\nDB_PORT=1\n[SECURITY]\nDB_PORT=3\n"},
        {"the first of duplicate keys is the one replaced", "[SECURITY]\nK=1\nK=2\n", "K", "3",
         "[SECURITY]\nK=3\nK=2\n"},
        {"repeated section: the key's first occurrence is replaced",
         "[SECURITY]\nK=1\n[OTHER]\nK=9\n[security]\nK=2\n", "K", "3",
         "[SECURITY]\nK=3\n[OTHER]\nK=9\n[security]\nK=2\n"},
        {"repeated section: a key only in the later one is replaced there",
         "[SECURITY]\nA=1\n[SECURITY]\nK=2\nK=4\n", "K", "3", "[SECURITY]\nA=1\n[SECURITY]\nK=3\nK=4\n"},
        {"repeated section: a missing key is added to the first one", "[SECURITY]\nA=1\n\n[SECURITY]\nB=2\n",
         "K", "3", "[SECURITY]\nA=1\nK=3\n\n[SECURITY]\nB=2\n"},
        {"comments and lines without '=' stay", "; note\n[SECURITY]\n# K=old\nnoise\nK=1\n", "K", "2",
         "; note\n[SECURITY]\n# K=old\nnoise\nK=2\n"},
        {"CRLF line ends kept and followed", "[SECURITY]\r\nA=1\r\n", "B", "2",
         "[SECURITY]\r\nA=1\r\nB=2\r\n"},
        {"empty value keeps the key", "[SECURITY]\nPASSWORD=abc\n", "PASSWORD", "",
         "[SECURITY]\nPASSWORD=\n"},
    };
    // A replaced line loses its padding (" db_server = old " becomes "db_server=new"), while lines
    // that are not touched, such as "DB_NAME=  keep  ", keep theirs byte for byte.
    for (const auto &c : cases) {
        EXPECT_EQ(setIniValue(QString::fromUtf8(c.before), QStringLiteral("SECURITY"),
                              QString::fromUtf8(c.key), QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.after))
            << c.name;
    }
}
