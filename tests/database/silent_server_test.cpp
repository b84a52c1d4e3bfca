// A server that stops answering on an open connection (a hung server, a dead
// network link; here the server process stopped): the statement fails after
// the read time-out with a message that says so, the connection closes with
// its queries, and once the server answers again the next statement connects
// anew.

#include "database_fixture.h"

#include "tests/support/private_server.h"
#include "tests/support/qt_printers.h"

using platform::DbQuery;

TEST(SilentServer, StatementFailsAfterTheTimeOutAndTheNextOneConnectsAnew)
{
    platform::setAnsiCodePage(65001);
    testsupport::PrivateServer server;
    testsupport::TestDatabase db(server.dir());
    const struct {
        const char *what;
        bool insert;
    } cases[] = {{"select", false}, {"insert", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        platform::DbConnection connection;
        db.configure(connection);
        connection.setReadTimeoutForTesting(2);
        DbQuery list(&connection);
        list.setSql(QStringLiteral("select hn from tb_opd"));
        list.open();

        DbQuery q(&connection);
        if (c.insert) {
            q.setSql(QStringLiteral("insert into tb_opd_logfile (username) values (:u)"));
            q.setParam(QStringLiteral("u"), QStringLiteral("silent"));
        } else {
            q.setSql(QStringLiteral("select firstname from tb_opd where vn = :vn"));
            q.setParam(QStringLiteral("vn"), QStringLiteral("6201150002"));
        }
        auto run = [&] { c.insert ? void(q.execute()) : q.open(); };
        {
            testsupport::FrozenServer frozen(server);
            const platform::DatabaseError e = expectDatabaseError(run);
            EXPECT_EQ(e.message(), QStringLiteral("The database server did not answer within 2 seconds."));
            EXPECT_EQ(e.className(), QStringLiteral("EDatabaseError"));
            EXPECT_FALSE(connection.isConnected());
            EXPECT_FALSE(list.isOpen());
        }
        run();
        EXPECT_TRUE(connection.isConnected());
        if (!c.insert) {
            EXPECT_EQ(q.asString(QStringLiteral("firstname")), QStringLiteral("สมชาย"));
        }
    }
    // The insert that timed out was only being prepared: the one row is the
    // run after the server came back.
    EXPECT_EQ(db.rows(QStringLiteral("select count(*) from tb_opd_logfile"))[0][0], QStringLiteral("1"));
}

// While the server stays silent, the statement after a time-out connects
// anew and waits out the connect time-out; that, and a connect of its own
// (sign-in, start-up, Save), say in the same words that the server did not
// answer, with the time that ran out and the library's error number.
TEST(SilentServer, ConnectToASilentServerSaysItDidNotAnswer)
{
    platform::setAnsiCodePage(65001);
    testsupport::PrivateServer server;
    testsupport::TestDatabase db(server.dir());
    platform::DbConnection connection;
    db.configure(connection);
    connection.setReadTimeoutForTesting(2);
    connection.setConnectTimeoutForTesting(3);
    DbQuery q(&connection);
    q.setSql(QStringLiteral("select 1 as one"));
    q.open();

    testsupport::FrozenServer frozen(server);
    const platform::DatabaseError timedOut = expectDatabaseError([&] { q.open(); });
    EXPECT_EQ(timedOut.message(), QStringLiteral("The database server did not answer within 2 seconds."));

    const platform::DatabaseError again = expectDatabaseError([&] { q.open(); });
    EXPECT_EQ(again.message(), QStringLiteral("The database server did not answer within 3 seconds."));
    EXPECT_EQ(again.serverCode(), 2013u); // CR_SERVER_LOST, while reading the greeting
    EXPECT_FALSE(connection.isConnected());

    platform::DbConnection fresh;
    db.configure(fresh);
    fresh.setConnectTimeoutForTesting(3);
    const platform::DatabaseError connect = expectDatabaseError([&] { fresh.open(); });
    EXPECT_EQ(connect.message(), QStringLiteral("The database server did not answer within 3 seconds."));
    EXPECT_EQ(connect.serverCode(), 2013u);
    EXPECT_FALSE(fresh.isConnected());
}
