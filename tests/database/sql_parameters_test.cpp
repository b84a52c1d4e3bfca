/*
 * Checks parseSqlParameters case by case: each Case gives a statement, the text expected once
 * every :name parameter has become "?", and the names in the order they appear. Colons inside
 * quoted literals, backquoted identifiers and comments are left as written, and an unterminated
 * literal or comment runs to the end of the text.
 */
#include "platform/database/sql_parameters.h"

#include <gtest/gtest.h>

using platform::parseSqlParameters;

namespace {

// One row of the table; names has one entry per "?", so a name used twice is listed twice and its
// letter case is kept, as in {"x", "X", "x"}.
struct Case {
    const char *what;
    QString sql;
    QString text;      // expected statement with "?"
    QStringList names; // expected names, one per "?"
};

class SqlParameterParser : public ::testing::TestWithParam<Case> {};

TEST_P(SqlParameterParser, FindsNamesAndLeavesTheRest)
{
    const Case &c = GetParam();
    const platform::ParsedSql parsed = parseSqlParameters(c.sql);
    EXPECT_EQ(parsed.text, c.text) << c.what;
    EXPECT_EQ(parsed.names, c.names) << c.what;
}

// A colon starts a parameter only when a letter or underscore follows it: "::", ": ", ":1", ":="
// and a trailing ":" stay as written, while ":_ok9" is a name.
const Case cases[] = {
    {"plain names, underscore and digits",
     "select * from t where a = :a and doctype=:doctype_id2",
     "select * from t where a = ? and doctype=?",
     {"a", "doctype_id2"}},
    {"the same name twice is bound twice", "select :x, :X, :x", "select ?, ?, ?", {"x", "X", "x"}},
    {"quoted literals and identifiers",
     "select ':a', \":b\", `:c` from t where d = :d",
     "select ':a', \":b\", `:c` from t where d = ?",
     {"d"}},
    {"escaped and doubled quotes stay inside the literal",
     "select 'it\\'s :no', 'x''y:no', \"a\\\":no\", `q``:no`, :yes",
     "select 'it\\'s :no', 'x''y:no', \"a\\\":no\", `q``:no`, ?",
     {"yes"}},
    {"comments",
     "select 1 -- :no\n, :a # :no2\n /* :no3 \n */ :b",
     "select 1 -- :no\n, ? # :no2\n /* :no3 \n */ ?",
     {"a", "b"}},
    {"-- without a blank after it is no comment", "select 5 --:x", "select 5 --?", {"x"}},
    {"colons that start no parameter",
     "select a::b, ': ', :1, @v := 5, x:, :_ok9",
     "select a::b, ': ', :1, @v := 5, x:, ?",
     {"_ok9"}},
    {"unterminated literal and comment", "select :a, 'open :b", "select ?, 'open :b", {"a"}},
    {"unterminated block comment", "select :a /* :b", "select ? /* :b", {"a"}},
    {"CR LF lines and Thai text",
     "select 'ใบสั่งยา' as t\r\nwhere tb_opd.hn =  :hn\r\norder by dater desc",
     "select 'ใบสั่งยา' as t\r\nwhere tb_opd.hn =  ?\r\norder by dater desc",
     {"hn"}},
    {"no parameters at all", "select 1", "select 1", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SqlParameterParser, ::testing::ValuesIn(cases));

} // namespace
