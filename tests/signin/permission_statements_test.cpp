/*
 * Checks the two permission statements line by line. Each statement is SELECT, then a sum of
 * if(docN>1,1,0) terms, then FROM, a table name and a where clause on :groupid, with the lines
 * joined by CR LF. One parameterized test runs over two StatementCase rows. Each row gives the
 * function that builds the statement, the expected line count, the highest doc number and the
 * table name. The expected text is rebuilt from these numbers, so a changed column range only
 * needs new values in the row.
 */
#include "records/permission_statements.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct StatementCase {
    const char *name;
    QString (*sql)();
    int lines;
    int lastDoc;
    const char *table;
    friend void PrintTo(const StatementCase &c, std::ostream *os) { *os << c.name; }
};

class PermissionStatement : public ::testing::TestWithParam<StatementCase> {};

TEST_P(PermissionStatement, HasTheExactLinesJoinedWithCrLf)
{
    const StatementCase c = GetParam();
    const QString sql = c.sql();
    // Every line break is CR LF.
    EXPECT_EQ(sql.count(QLatin1Char('\n')), sql.count(QStringLiteral("\r\n")));
    const QStringList lines = sql.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), c.lines);

    EXPECT_EQ(lines[0], "SELECT");
    EXPECT_EQ(lines[1], "sum(");
    // Terms in the order doc0, doc999, doc1 .. docN; the last closes the sum.
    QList<int> columns{0, 999};
    for (int n = 1; n <= c.lastDoc; ++n)
        columns.append(n);
    // There are lastDoc+2 columns, plus five fixed lines. That gives 99+2+5=106 lines for
    // outpatient and 51+2+5=58 for inpatient.
    ASSERT_EQ(columns.size() + 5, c.lines);
    for (int i = 0; i < columns.size(); ++i) {
        const QString term = QStringLiteral("if(doc%1>1,1,0)").arg(columns[i]);
        // Every term but the last ends with '+'. The last term closes the sum with ") as cc".
        const QString expected = i + 1 < columns.size() ? term + "+" : term + ") as cc";
        EXPECT_EQ(lines[2 + i], expected) << "line " << 3 + i;
    }
    EXPECT_EQ(lines[2], "if(doc0>1,1,0)+");
    EXPECT_EQ(lines[3], "if(doc999>1,1,0)+");
    EXPECT_EQ(lines[4], "if(doc1>1,1,0)+");
    EXPECT_EQ(lines[c.lines - 4], QStringLiteral("if(doc%1>1,1,0)) as cc").arg(c.lastDoc));
    EXPECT_EQ(lines[c.lines - 3], "FROM");
    EXPECT_EQ(lines[c.lines - 2], c.table);
    EXPECT_EQ(lines[c.lines - 1], "where groupID = :groupid");
    for (const QString &line : lines)
        EXPECT_EQ(line, line.trimmed());
}

// The name lambda turns each row's name into the test suffix, Outpatient or Inpatient.
INSTANTIATE_TEST_SUITE_P(Kinds, PermissionStatement,
                         ::testing::Values(StatementCase{"Outpatient", &records::opdPermissionSql, 106, 99,
                                                         "tb_opd_group_detail"},
                                           StatementCase{"Inpatient", &records::ipdPermissionSql, 58, 51,
                                                         "tb_ipd_usergroup_detail"}),
                         [](const auto &test) { return std::string(test.param.name); });

} // namespace
