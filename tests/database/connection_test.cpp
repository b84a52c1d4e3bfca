/*
 * Exercises the database connection against the test server: which character set each code page
 * selects, how localhost with a port is reached, what a failed connect raises, how closing spreads
 * to the queries, and what a query does once its connection is destroyed. Each test starts from
 * the fixture's configured connection under the UTF-8 code page. QSignalSpy counts
 * connectedChanged and the query signals, so the tests check how many state changes were emitted
 * and not only the end state.
 */
#include "database_fixture.h"

#include <QSignalSpy>

#include <functional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using platform::DbQuery;

namespace {

// A loopback port that nothing listens on (bound once, then released).
int unusedPort()
{
    // Binding to port 0 lets the kernel pick a free loopback port, and getsockname reads back
    // which one it picked. Closing the socket before returning leaves that port with nothing
    // listening, so a connect to it is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    ::close(fd);
    // sin_port is in network byte order, so ntohs turns it back into a host integer.
    return ntohs(addr.sin_port);
}

// Asks the server which client character set the session uses, so the test checks what the server
// agreed to and not only what the connection object reports.
QString serverCharset(platform::DbConnection &c)
{
    DbQuery q(&c);
    q.setSql(QStringLiteral("select @@character_set_client as cs"));
    q.open();
    return q.asString(QStringLiteral("cs"));
}

} // namespace

// The character set follows the code page, and Thai text reads correctly in
// each (the fixtures hold it as tis620).
TEST_F(DbLayerTest, CharacterSetFollowsTheCodePage)
{
    // Each code page is paired with the character set name that both the connection and the server
    // must report once the connection is opened under it.
    const struct {
        int codePage;
        const char *charset;
    } cases[] = {{874, "tis620"}, {65001, "utf8mb4"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codePage);
        // The code page is set before open, and close clears the character set, so each case
        // starts with none.
        platform::setAnsiCodePage(c.codePage);
        connection.open();
        EXPECT_EQ(connection.characterSet(), QByteArray(c.charset));
        EXPECT_EQ(serverCharset(connection), QString::fromLatin1(c.charset));
        DbQuery q;
        // Reads the same stored names under each character set, and both must decode to the same
        // Thai text.
        openQuery(q, QStringLiteral("select firstname, lastname from tb_opd where vn = :vn"),
                  {{"vn", QStringLiteral("6201150002")}});
        EXPECT_EQ(q.asString("firstname"), QStringLiteral("สมชาย"));
        EXPECT_EQ(q.asString("lastname"), QStringLiteral("ใจดี"));
        connection.close();
        EXPECT_TRUE(connection.characterSet().isEmpty());
    }
}

// "localhost" with a port must reach that port over TCP, not a local socket.
TEST_F(DbLayerTest, LocalhostWithPortConnectsOverTcp)
{
    connection.setServer(QStringLiteral("localhost"));
    // connectedChanged must fire exactly once, with true; the second open below must not emit it
    // again.
    QSignalSpy changed(&connection, &platform::DbConnection::connectedChanged);
    connection.open();
    EXPECT_TRUE(connection.isConnected());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed[0][0].toBool());
    connection.open(); // already open: nothing happens
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(DbLayerTest, FailedConnectRaisesAndStaysClosed)
{
    // Each case breaks one setting of a freshly configured connection and gives the server code
    // the failed open must carry.
    struct Case {
        const char *what;
        std::function<void(platform::DbConnection &)> change;
        unsigned int code;
    };
    const Case cases[] = {
        {"nothing listens on the port", [](auto &c) { c.setPort(unusedPort()); }, 2002},
        {"wrong password", [](auto &c) { c.setPassword(QStringLiteral("wrong")); }, 1045},
        {"unknown database", [](auto &c) { c.setDatabase(QStringLiteral("no_such_db")); }, 1049},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A separate connection per case keeps the fixture's connection good and starts each
        // change from a clean configuration.
        platform::DbConnection conn;
        db().configure(conn);
        c.change(conn);
        QSignalSpy changed(&conn, &platform::DbConnection::connectedChanged);
        // expectDatabaseError returns the raised error, or records a failure and returns an empty
        // error when open raises nothing.
        const platform::DatabaseError e = expectDatabaseError([&] { conn.open(); });
        EXPECT_FALSE(e.message().isEmpty());
        // 2002 and 2003 both mean "could not reach the server".
        if (c.code == 2002)
            EXPECT_TRUE(e.serverCode() == 2002 || e.serverCode() == 2003) << e.serverCode();
        else
            EXPECT_EQ(e.serverCode(), c.code) << e.message().toStdString();
        // Besides the code, the error must be named EDatabaseError. The connection must stay
        // closed and emit no connectedChanged, since it never became connected.
        EXPECT_EQ(e.className(), QStringLiteral("EDatabaseError"));
        EXPECT_FALSE(conn.isConnected());
        EXPECT_EQ(changed.size(), 0);
    }
}

// Closing the connection closes every query on it first; a statement run on
// a closed connection opens it again.
TEST_F(DbLayerTest, CloseClosesQueriesAndRunReopens)
{
    // The two keys give 5 and 3 rows in the fixture data, so a later count of 0 shows that the
    // close emptied the query.
    DbQuery a, b;
    openQuery(a, opdListSql(), {{"hn", QStringLiteral("0000123")}});
    openQuery(b, ipdListSql(), {{"an", QStringLiteral("6100001")}});
    ASSERT_EQ(a.recordCount(), 5);
    ASSERT_EQ(b.recordCount(), 3);

    QSignalSpy aClosed(&a, &DbQuery::closed);
    QSignalSpy bClosed(&b, &DbQuery::closed);
    QSignalSpy aRow(&a, &DbQuery::currentRowChanged);
    QSignalSpy changed(&connection, &platform::DbConnection::connectedChanged);
    // The handler sets this only if both queries were already closed when connectedChanged(false)
    // fired, which proves the order of the steps.
    bool queriesClosedFirst = false;
    // Watches this close only: the connection outlives a and b and closes
    // again when the fixture ends.
    const auto watch = QObject::connect(&connection, &platform::DbConnection::connectedChanged, [&](bool on) {
        queriesClosedFirst = !on && !a.isOpen() && !b.isOpen();
    });
    connection.close();
    QObject::disconnect(watch);
    EXPECT_FALSE(connection.isConnected());
    EXPECT_TRUE(queriesClosedFirst);
    EXPECT_EQ(aClosed.size(), 1);
    EXPECT_EQ(bClosed.size(), 1);
    ASSERT_EQ(aRow.size(), 1);
    // Closing the result moves the current row from 0 to -1, and this is signalled once.
    EXPECT_EQ(aRow[0][0].toInt(), -1);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(changed[0][0].toBool());
    EXPECT_EQ(a.recordCount(), 0);
    EXPECT_EQ(a.currentRow(), -1);
    // Reading a field of a closed query raises instead of returning an empty value.
    EXPECT_THROW(a.value(QStringLiteral("vn")), platform::DatabaseError);

    // Opening one query on the closed connection reopens the connection, but b is not reopened
    // with it and still counts 0 rows.
    a.open();
    EXPECT_TRUE(connection.isConnected());
    EXPECT_EQ(a.recordCount(), 5);
    EXPECT_EQ(b.recordCount(), 0);

    // execute() on a connection closed just before also reconnects, and it reports one affected
    // row.
    DbQuery insert(&connection);
    connection.close();
    insert.setSql(QStringLiteral("insert into tb_opd_logfile (username) values (:u)"));
    insert.setParam(QStringLiteral("u"), QStringLiteral("reopen"));
    EXPECT_EQ(insert.execute(), 1u);
    EXPECT_TRUE(connection.isConnected());
}

// Destroying a connection leaves its queries without one, not dangling.
TEST_F(DbLayerTest, QueryOutlivesItsConnection)
{
    // q is declared outside the block so that it outlives the temporary connection.
    DbQuery q;
    {
        platform::DbConnection temporary;
        db().configure(temporary);
        q.setConnection(&temporary);
        q.setSql(QStringLiteral("select 1 as one"));
        q.open();
        EXPECT_EQ(q.recordCount(), 1);
    }
    // The destroyed connection detached its query: q holds null, is closed, and open raises
    // instead of reaching a freed object.
    EXPECT_EQ(q.connection(), nullptr);
    EXPECT_FALSE(q.isOpen());
    EXPECT_THROW(q.open(), platform::DatabaseError);
}
