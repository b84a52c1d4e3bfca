// A MySQL server (8.0.24 and later) closes a link that stayed idle past its
// wait_timeout, and says so first with error 4031, which the client library
// hands to the next statement. On a MySQL link that is a dropped link like
// any other; on MariaDB the number means something else and stays a
// statement error. A proxy in front of the test server plays either server.

#include "database_fixture.h"

#include "platform/database/db_statement.h"
#include "tests/support/qt_printers.h"
#include "tests/support/server_proxy.h"

#include <QSignalSpy>

using platform::DbQuery;
using testsupport::ServerProxy;

// The error comes as the statement is prepared, before it can have run:
// a select and an insert alike run on a fresh link, the insert once, and the
// other queries keep their rows.
TEST_F(DbLayerTest, MySqlIdleCloseIsADroppedLink)
{
    ServerProxy proxy(db().port(), ServerProxy::Greeting::MySql8);
    connection.setPort(proxy.port());
    const struct {
        const char *what;
        bool insert;
    } cases[] = {{"select", false}, {"insert", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DbQuery list;
        openQuery(list, opdListSql(), {{"hn", QStringLiteral("0000123")}});
        ASSERT_EQ(proxy.disconnectIdleClients(), 1);
        QSignalSpy changed(&connection, &platform::DbConnection::connectedChanged);

        DbQuery q(&connection);
        if (c.insert) {
            q.setSql(QStringLiteral("insert into tb_opd_logfile (username) values (:u)"));
            q.setParam(QStringLiteral("u"), QStringLiteral("idle"));
            EXPECT_EQ(q.execute(), 1u);
            EXPECT_EQ(db().rows(QStringLiteral("select count(*) from tb_opd_logfile "
                                               "where username = 'idle'"))[0][0],
                      QStringLiteral("1"));
        } else {
            q.setSql(QStringLiteral("select firstname from tb_opd where vn = :vn"));
            q.setParam(QStringLiteral("vn"), QStringLiteral("6201150002"));
            q.open();
            EXPECT_EQ(q.asString(QStringLiteral("firstname")), QStringLiteral("สมชาย"));
        }
        EXPECT_TRUE(connection.isConnected());
        EXPECT_EQ(changed.size(), 2);
        EXPECT_TRUE(list.isOpen());
        EXPECT_EQ(list.recordCount(), 5);
    }
}

// From a MariaDB server the same number is an ordinary statement error: it
// is raised with its number and the connection stays as after any statement
// error. The link is gone all the same, and the statement after finds that
// out and connects anew.
TEST_F(DbLayerTest, ErrorNumber4031FromMariaDbIsNotRetried)
{
    ServerProxy proxy(db().port(), ServerProxy::Greeting::AsIs);
    connection.setPort(proxy.port());
    DbQuery list;
    openQuery(list, opdListSql(), {{"hn", QStringLiteral("0000123")}});
    ASSERT_EQ(proxy.disconnectIdleClients(), 1);

    DbQuery q(&connection);
    q.setSql(QStringLiteral("select firstname from tb_opd where vn = :vn"));
    q.setParam(QStringLiteral("vn"), QStringLiteral("6201150002"));
    const platform::DatabaseError e = expectDatabaseError([&] { q.open(); });
    EXPECT_EQ(e.serverCode(), platform::kMysqlClientInteractionTimeout) << e.message().toStdString();
    EXPECT_FALSE(q.isOpen());
    EXPECT_TRUE(connection.isConnected());
    EXPECT_TRUE(list.isOpen());

    q.open();
    EXPECT_EQ(q.asString(QStringLiteral("firstname")), QStringLiteral("สมชาย"));
}
