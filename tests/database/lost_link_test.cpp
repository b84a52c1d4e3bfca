// The link under the connection goes away: dropped by the server between
// statements, or lost while a statement runs. A statement that cannot have run
// yet, and a row-returning one, are run again on a fresh link; an insert that
// may have run is never sent twice.

#include "database_fixture.h"

#include "platform/database/db_statement.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

using platform::DbQuery;

namespace {

qint64 connectionId(platform::DbConnection &c)
{
    DbQuery q(&c);
    q.setSql(QStringLiteral("select connection_id() as id"));
    q.open();
    return q.asInteger(QStringLiteral("id"));
}

QString auditCount(const QString &username)
{
    return testsupport::TestDatabase::instance().rows(
        QStringLiteral("select count(*) from tb_opd_logfile where username = '%1'").arg(username))[0][0];
}

// Kills a connection from the admin side once the server shows it inside a
// SLEEP() of a running statement, so the link is lost after the statement
// reached the server. Joined when it goes.
class KillWhenAsleep {
public:
    explicit KillWhenAsleep(qint64 id)
        : thread_([this, id] {
              auto &db = testsupport::TestDatabase::instance();
              const QString asleep = QStringLiteral("select 1 from information_schema.processlist "
                                                    "where id = %1 and state = 'User sleep'")
                                         .arg(id);
              try {
                  for (int i = 0; i < 1000 && !killed_; ++i) {
                      if (!db.rows(asleep).isEmpty()) {
                          db.exec(QStringLiteral("KILL CONNECTION %1").arg(id));
                          killed_ = true;
                      } else {
                          std::this_thread::sleep_for(std::chrono::milliseconds(10));
                      }
                  }
              } catch (const std::exception &) {
                  // killed() stays false and the test says so.
              }
          })
    {
    }
    ~KillWhenAsleep()
    {
        if (thread_.joinable())
            thread_.join();
    }
    bool killed()
    {
        if (thread_.joinable())
            thread_.join();
        return killed_;
    }

private:
    std::atomic<bool> killed_{false};
    std::thread thread_;
};

} // namespace

// A link dropped between statements (past wait_timeout, a restart) is found
// when the next statement is prepared: any statement then runs on a fresh
// link, with its parameters, the code page's character set set again, and
// the other queries' rows kept.
TEST_F(DbLayerTest, LinkDroppedBetweenStatementsIsMadeAnew)
{
    platform::setAnsiCodePage(874);
    const struct {
        const char *what;
        bool insert;
    } cases[] = {{"select", false}, {"insert", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DbQuery list;
        openQuery(list, opdListSql(), {{"hn", QStringLiteral("0000123")}});
        ASSERT_EQ(list.recordCount(), 5);
        const qint64 before = connectionId(connection);
        db().exec(QStringLiteral("KILL CONNECTION %1").arg(before));
        QSignalSpy changed(&connection, &platform::DbConnection::connectedChanged);

        DbQuery q(&connection);
        if (c.insert) {
            q.setSql(QStringLiteral("insert into tb_opd_logfile (username, details) values (:u, :d)"));
            q.setParam(QStringLiteral("u"), QStringLiteral("dropped"));
            q.setParam(QStringLiteral("d"), QStringLiteral("สมชาย"));
            EXPECT_EQ(q.execute(), 1u);
            EXPECT_EQ(auditCount(QStringLiteral("dropped")), QStringLiteral("1"));
            EXPECT_EQ(db().rows(QStringLiteral("select details from tb_opd_logfile "
                                               "where username = 'dropped'"))[0][0],
                      QStringLiteral("สมชาย"));
        } else {
            q.setSql(QStringLiteral("select firstname, @@character_set_client as cs "
                                    "from tb_opd where vn = :vn"));
            q.setParam(QStringLiteral("vn"), QStringLiteral("6201150002"));
            q.open();
            EXPECT_EQ(q.asString(QStringLiteral("firstname")), QStringLiteral("สมชาย"));
            EXPECT_EQ(q.asString(QStringLiteral("cs")), QStringLiteral("tis620"));
        }
        EXPECT_TRUE(connection.isConnected());
        EXPECT_EQ(connection.characterSet(), QByteArray("tis620"));
        EXPECT_NE(connectionId(connection), before);
        ASSERT_EQ(changed.size(), 2);
        EXPECT_FALSE(changed[0][0].toBool());
        EXPECT_TRUE(changed[1][0].toBool());
        EXPECT_TRUE(list.isOpen());
        EXPECT_EQ(list.recordCount(), 5);
        db().exec(QStringLiteral("delete from tb_opd_logfile"));
    }
}

// A time-out that an earlier call left behind in errno does not make a
// dropped link look like a silent server: the statement still connects anew.
TEST_F(DbLayerTest, LeftoverTimeOutDoesNotHideADroppedLink)
{
    const qint64 before = connectionId(connection);
    db().exec(QStringLiteral("KILL CONNECTION %1").arg(before));
    DbQuery q(&connection);
    q.setSql(QStringLiteral("select connection_id() as id"));
    errno = ETIMEDOUT;
    q.open();
    EXPECT_NE(q.asInteger(QStringLiteral("id")), before);
    EXPECT_TRUE(connection.isConnected());
}

// When no fresh link can be made, the connect error is raised and the
// connection and its queries are closed, as after any lost connection.
TEST_F(DbLayerTest, FailedReconnectClosesAsBefore)
{
    DbQuery list;
    openQuery(list, opdListSql(), {{"hn", QStringLiteral("0000123")}});
    db().exec(QStringLiteral("KILL CONNECTION %1").arg(connectionId(connection)));
    connection.setPassword(QStringLiteral("wrong"));

    DbQuery q(&connection);
    q.setSql(QStringLiteral("select 1 as one"));
    const platform::DatabaseError e = expectDatabaseError([&] { q.open(); });
    EXPECT_EQ(e.serverCode(), 1045u) << e.message().toStdString();
    EXPECT_FALSE(connection.isConnected());
    EXPECT_FALSE(list.isOpen());
    EXPECT_FALSE(q.isOpen());
}

// Lost while the statement runs on the server: a select is run again on a
// fresh link, an insert raises and is not sent again (the kill stopped the
// first one, so a repeat would be the only row).
TEST_F(DbLayerTest, LinkLostDuringARunIsRetriedOnlyForRows)
{
    db().exec(QStringLiteral("CREATE TRIGGER slow_log BEFORE INSERT ON tb_opd_logfile "
                             "FOR EACH ROW SET @pause = SLEEP(2)"));
    {
        DbQuery q(&connection);
        q.setSql(QStringLiteral("select sleep(2) as s, connection_id() as id, :v as v"));
        q.setParam(QStringLiteral("v"), QStringLiteral("kept"));
        const qint64 before = connectionId(connection);
        KillWhenAsleep killer(before);
        q.open();
        ASSERT_TRUE(killer.killed());
        EXPECT_NE(q.asInteger(QStringLiteral("id")), before);
        EXPECT_EQ(q.asString(QStringLiteral("v")), QStringLiteral("kept"));
    }
    {
        DbQuery insert(&connection);
        insert.setSql(QStringLiteral("insert into tb_opd_logfile (username) values (:u)"));
        insert.setParam(QStringLiteral("u"), QStringLiteral("killed"));
        KillWhenAsleep killer(connectionId(connection));
        const platform::DatabaseError e = expectDatabaseError([&] { insert.execute(); });
        ASSERT_TRUE(killer.killed());
        EXPECT_TRUE(platform::isConnectionLost(e.serverCode(), platform::ServerKind::MariaDB))
            << e.message().toStdString();
        EXPECT_FALSE(connection.isConnected());
        EXPECT_EQ(auditCount(QStringLiteral("killed")), QStringLiteral("0"));
    }
    db().exec(QStringLiteral("DROP TRIGGER slow_log"));
}

// An insert whose reply does not come in time is not sent again: the server
// finishes the first one, and that stays the only row.
TEST_F(DbLayerTest, InsertThatTimesOutIsNeverRepeated)
{
    db().exec(QStringLiteral("CREATE TRIGGER slow_log BEFORE INSERT ON tb_opd_logfile "
                             "FOR EACH ROW SET @pause = SLEEP(3)"));
    connection.setReadTimeoutForTesting(1);
    DbQuery insert(&connection);
    insert.setSql(QStringLiteral("insert into tb_opd_logfile (username) values (:u)"));
    insert.setParam(QStringLiteral("u"), QStringLiteral("slow"));
    const platform::DatabaseError e = expectDatabaseError([&] { insert.execute(); });
    EXPECT_EQ(e.message(), QStringLiteral("The database server did not answer within 1 seconds."));
    EXPECT_FALSE(connection.isConnected());

    // Until the server has finished the insert (a trigger runs as its
    // definer, so the thread is told by its database, not its user).
    const QString running = QStringLiteral("select count(*) from information_schema.processlist "
                                           "where db = '%1' and id <> connection_id()")
                                .arg(db().database());
    QDeadlineTimer deadline(20000);
    while (db().rows(running)[0][0] != QLatin1String("0") && !deadline.hasExpired())
        QTest::qWait(50);
    EXPECT_EQ(auditCount(QStringLiteral("slow")), QStringLiteral("1"));
    db().exec(QStringLiteral("DROP TRIGGER slow_log"));
}
