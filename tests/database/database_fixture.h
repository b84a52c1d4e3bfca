#pragma once
// Shared set-up of the database-layer tests: a connection configured for this
// process's fresh test database, with the code page back at UTF-8.

#include "platform/database/database.h"
#include "platform/system/codepage.h"
#include "platform/system/errors.h"
#include "records/record_statements.h"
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
    return records::opdListSql();
}
inline QString ipdListSql()
{
    return records::ipdListSql();
}

// Runs `body` and returns the DatabaseError it raised; fails the test when
// it raised none.
template <typename F> platform::DatabaseError expectDatabaseError(F body)
{
    try {
        body();
    } catch (const platform::DatabaseError &e) {
        return e;
    }
    ADD_FAILURE() << "no DatabaseError was raised";
    return platform::DatabaseError(QString());
}
