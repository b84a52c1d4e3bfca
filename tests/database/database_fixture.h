#pragma once
// Shared set-up of the database-layer tests: a connection configured for this
// process's fresh test database, with the code page back at UTF-8.

#include "platform/codepage.h"
#include "platform/database.h"
#include "platform/errors.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

class DbLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setAnsiCodePage(65001);
        db().configure(connection);
    }
    void TearDown() override { platform::setAnsiCodePage(65001); }

    static testsupport::TestDatabase &db() { return testsupport::TestDatabase::instance(); }

    // Opens `sql` on the test connection with the given parameters.
    void openQuery(platform::DbQuery &q, const QString &sql,
                   const QList<QPair<QString, QVariant>> &params = {})
    {
        q.setConnection(&connection);
        q.setSql(sql);
        for (const auto &p : params)
            q.setParam(p.first, p.second);
        q.open();
    }

    platform::DbConnection connection;
};

// The outpatient and inpatient list statements as the main window holds them.
inline QString opdListSql()
{
    return QStringLiteral(
        "select if(dater='0000-00-00',DocTypeName,concat(concat(DATE_FORMAT(dater,'%d-%m-'),"
        "DATE_FORMAT(dater,'%Y')+543),' - ',DocTypeName)) as visit,vn,hn,tb_opd.doctype_id\r\n"
        ",concat(firstname,' ',lastname,' (',hn,')') as fullname,tbl  from tb_opd \r\n"
        "left join tb_opd_doctype on tb_opd.doctype_id=tb_opd_doctype.doctype_id\r\n"
        "\r\n"
        "where tb_opd.hn =  :hn\r\n"
        "order by dater desc");
}

inline QString ipdListSql()
{
    return QStringLiteral(
        "select tb_ipd.an,tb_ipd.doctype,tb_ipd_doctype.DoctypeName\r\n"
        ",concat(firstname,' ',lastname,' (',hn,')') as fullname,tbl  \r\n"
        " from tb_ipd \r\n"
        "left join tb_ipd_doctype on tb_ipd.doctype = tb_ipd_doctype.DocID\r\n"
        "where tb_ipd.an =:an\r\n"
        "order by tb_ipd.an desc,tb_ipd.doctype  ");
}

// Runs `body` and returns the DatabaseError it raised; fails the test when
// it raised none.
template <typename F>
platform::DatabaseError expectDatabaseError(F body)
{
    try {
        body();
    } catch (const platform::DatabaseError &e) {
        return e;
    }
    ADD_FAILURE() << "no DatabaseError was raised";
    return platform::DatabaseError(QString());
}
