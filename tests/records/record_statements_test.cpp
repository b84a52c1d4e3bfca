// The statements of the record tabs, character for character, and the check
// that keeps a list row's tbl from changing the document statement.

#include "records/record_statements.h"

#include "platform/system/errors.h"

#include <gtest/gtest.h>

using records::documentSql;
using records::isPlainTableName;

// The expected text keeps the statements' CRLF line breaks and doubled or trailing blanks exactly,
// so any change to their whitespace fails here even if the SQL means the same.
TEST(RecordStatements, ListAndAuditStatementsAsTheWindowHoldsThem)
{
    EXPECT_EQ(
        records::opdListSql(),
        QStringLiteral("select if(dater='0000-00-00',DocTypeName,concat(concat(DATE_FORMAT(dater,'%d-%m-'),"
                       "DATE_FORMAT(dater,'%Y')+543),' - ',DocTypeName)) as visit,vn,hn,tb_opd.doctype_id")
            + QStringLiteral("\r\n,concat(firstname,' ',lastname,' (',hn,')') as fullname,tbl  from tb_opd ")
            + QStringLiteral("\r\nleft join tb_opd_doctype on tb_opd.doctype_id=tb_opd_doctype.doctype_id")
            + QStringLiteral("\r\n\r\nwhere tb_opd.hn =  :hn\r\norder by dater desc"));
    // The inpatient list is keyed on the admission's :an, not the patient's HN, and ends with two
    // trailing blanks that must stay.
    EXPECT_EQ(records::ipdListSql(),
              QStringLiteral("select tb_ipd.an,tb_ipd.doctype,tb_ipd_doctype.DoctypeName\r\n"
                             ",concat(firstname,' ',lastname,' (',hn,')') as fullname,tbl  \r\n"
                             " from tb_ipd \r\n"
                             "left join tb_ipd_doctype on tb_ipd.doctype = tb_ipd_doctype.DocID\r\n"
                             "where tb_ipd.an =:an\r\n"
                             "order by tb_ipd.an desc,tb_ipd.doctype  "));
    // The two audit statements differ only in the log table's name. Logtype 'W' and program
    // 'QVZPrint' are literals; user, action, detail, time and address are bound.
    EXPECT_EQ(records::logSql(RecordKind::OPD),
              QStringLiteral(
                  "insert into tb_opd_logfile (username,logtype,program,actions,details,ldate,ipaddr) \r\n"
                  "values (:username,'W','QVZPrint',:action,:detail,:idate,:ipaddr)"));
    EXPECT_EQ(records::logSql(RecordKind::IPD),
              QStringLiteral(
                  "insert into tb_ipd_logfile (username,logtype,program,actions,details,ldate,ipaddr) \r\n"
                  "values (:username,'W','QVZPrint',:action,:detail,:idate,:ipaddr)"));
}

// The table name goes verbatim into the from clause while the keys stay bound parameters. The
// inpatient statement binds its doctype under the name :doctype_id, and a database-qualified name
// such as archive.tb_ipd_2019 passes through unchanged.
TEST(RecordStatements, DocumentStatementNamesTheRowsTable)
{
    EXPECT_EQ(
        documentSql(RecordKind::OPD, QStringLiteral("tb_opd_detail")),
        QStringLiteral(
            "select imagescan from tb_opd_detail where vn =  :vn and hn = :hn and doctype_id = :doctype_id"));
    EXPECT_EQ(documentSql(RecordKind::IPD, QStringLiteral("archive.tb_ipd_2019")),
              QStringLiteral(
                  "select imagescan from archive.tb_ipd_2019 where an =  :an and doctype = :doctype_id"));
}

// Blanks around the name are dropped for the statement (a text column may
// keep them); the name itself must still be plain.
TEST(RecordStatements, BlanksAroundTheTableNameAreDropped)
{
    // The predicate itself refuses a padded name, so documentSql must trim the blanks before
    // checking it, or these padded cases would throw.
    EXPECT_FALSE(isPlainTableName(QStringLiteral("tb_opd_detail ")));
    // Trailing, leading and both-sided padding all give the same statement as the bare name.
    for (const char *padded : {"tb_opd_detail ", " tb_opd_detail", "   tb_opd_detail  "})
        EXPECT_EQ(documentSql(RecordKind::OPD, QString::fromUtf8(padded)),
                  QStringLiteral("select imagescan from tb_opd_detail where vn =  :vn and hn = :hn and "
                                 "doctype_id = :doctype_id"))
            << padded;
    // Trimming also applies to a database-qualified name padded on both sides.
    EXPECT_EQ(documentSql(RecordKind::IPD, QStringLiteral(" archive.tb_ipd_2019 ")),
              QStringLiteral(
                  "select imagescan from archive.tb_ipd_2019 where an =  :an and doctype = :doctype_id"));
}

TEST(RecordStatements, OnlyPlainTableNamesReachTheStatement)
{
    // Accepted: any letter case, digits even in first place, underscore, dollar sign, and one dot
    // between a database and a table.
    const char *plain[] = {"tb_opd_detail", "TB_OPD_DETAIL",          "scan$2019", "_x",
                           "1tbl",          "other_db.tb_opd_detail", "db$1.t_2"};
    for (const char *name : plain)
        EXPECT_TRUE(isPlainTableName(QString::fromUtf8(name))) << name;

    // Refused: empty or blank-only names, inner blanks, tabs and newlines (only plain spaces are
    // trimmed), comment marks, semicolons, any quoting, a second dot or a dot at either end,
    // non-ASCII letters and a no-break space.
    const char *refused[] = {"",
                             " ",
                             "  ",
                             "tb opd",
                             " tb opd ",
                             " tb_opd_detail\t",
                             "\ttb_opd_detail",
                             "tb_opd_detail#",
                             "tb_opd_detail -- x",
                             "tb_opd_detail--",
                             "tb_opd_detail;",
                             "tb_opd_detail; drop table tb_opd",
                             "`tb_opd_detail`",
                             "'tb_opd_detail'",
                             "\"tb\"",
                             "tb_opd_detail/*",
                             "a.b.c",
                             ".tb",
                             "tb.",
                             "tb_opd_detail\n",
                             "tb_opd_detail where 1=1 or vn",
                             "tb_ตาราง",
                             "tb\xC2\xA0x"};
    // Each refused name must fail both ways: the predicate returns false and documentSql throws
    // instead of building a statement.
    for (const char *name : refused) {
        const QString value = QString::fromUtf8(name);
        EXPECT_FALSE(isPlainTableName(value)) << name;
        try {
            documentSql(RecordKind::OPD, value);
            // Reached only when documentSql returned without throwing.
            ADD_FAILURE() << "no error for " << name;
        } catch (const platform::DatabaseError &e) {
            // The error names the value.
            EXPECT_TRUE(e.message().contains(QLatin1Char('\'') + value + QLatin1Char('\''))) << name;
        }
    }
}
