// The sign-in's statements as the server ran them, read from the server's
// general query log: the typed user name and password reach the server only
// as parameter values of prepared statements, never inside a statement text.

#include "signin_fixture.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {

using testsupport::TestDatabase;

// The server's general query log, written to its table while this object
// lives. The test server is shared by the test processes that run in
// parallel: a named lock lets one user of the log at a time switch it,
// the settings are put back as they were, and the rows are picked by the
// connection's thread and by texts that no other test types.
class GeneralLog {
public:
    explicit GeneralLog(const TestDatabase &db) : db_(db)
    {
        if (db_.rows("SELECT GET_LOCK('qvz_general_log', 120)").value(0).value(0) != "1")
            throw std::runtime_error("the general log is in use for too long");
        const QStringList saved = db_.rows("SELECT @@global.general_log, @@global.log_output").value(0);
        generalLog_ = saved.value(0);
        logOutput_ = saved.value(1);
        const QString output = logOutput_.contains(QStringLiteral("TABLE")) ? logOutput_
            : logOutput_ == QStringLiteral("NONE")                          ? QStringLiteral("TABLE")
                                                   : logOutput_ + QStringLiteral(",TABLE");
        db_.exec(QStringLiteral("SET GLOBAL log_output = %1; SET GLOBAL general_log = 1")
                     .arg(TestDatabase::quoted(output)));
    }
    ~GeneralLog()
    {
        try {
            db_.exec(QStringLiteral("SET GLOBAL general_log = %1; SET GLOBAL log_output = %2")
                         .arg(generalLog_, TestDatabase::quoted(logOutput_)));
            db_.exec(QStringLiteral("DO RELEASE_LOCK('qvz_general_log')"));
        } catch (...) {
            // The lock goes with the admin session at exit anyway.
        }
    }

    // Command type and text of each entry of one server thread that holds
    // the given text, in the order they were logged.
    QList<QStringList> entries(qint64 thread, const QString &holding) const
    {
        return db_.rows(QStringLiteral("SELECT command_type, CONVERT(argument USING utf8mb4) "
                                       "FROM mysql.general_log WHERE thread_id = %1 AND "
                                       "CONVERT(argument USING utf8mb4) LIKE %2 "
                                       "ORDER BY event_time")
                            .arg(thread)
                            .arg(TestDatabase::quoted(u'%' + holding + u'%')));
    }

private:
    const TestDatabase &db_;
    QString generalLog_;
    QString logOutput_;
};

TEST_F(LoginFormSignIn, TypedTextsReachTheServerOnlyAsParameters)
{
    GeneralLog log(db());
    // Unique to this process; with a quote, a backslash and SQL around them,
    // as an attempt to change the statement would type them.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString userMark = QStringLiteral("qvzuser") + pid;
    const QString passwordMark = QStringLiteral("qvzpass") + pid;
    const QString user = userMark + QStringLiteral("' OR '1'='1");
    const QString password = passwordMark + QStringLiteral("\\' -- ");

    platform::DbQuery thread(main_->MySQLConnection);
    thread.setSql(QStringLiteral("SELECT CONNECTION_ID() AS id"));
    thread.open();
    const qint64 threadId = thread.asInteger(QStringLiteral("id"));

    EXPECT_EQ(signIn(user, password), 0);
    EXPECT_EQ(messages(), QStringList{"Invalid user or password"});

    // Both user tables were asked, each with a statement prepared with two
    // placeholders and run with the typed texts as its values.
    for (const QString &table : {QStringLiteral("tb_opd_login"), QStringLiteral("tb_ipd_login")}) {
        SCOPED_TRACE(table.toStdString());
        const QList<QStringList> ran = log.entries(threadId, table);
        QStringList kinds;
        for (const QStringList &entry : ran) {
            kinds << entry.value(0);
            if (entry.value(0) == QStringLiteral("Prepare")) {
                EXPECT_EQ(entry.value(1).count(u'?'), 2) << entry.value(1).toStdString();
            }
        }
        EXPECT_TRUE(kinds.contains(QStringLiteral("Prepare"))) << kinds.join(u',').toStdString();
        EXPECT_TRUE(kinds.contains(QStringLiteral("Execute"))) << kinds.join(u',').toStdString();
    }

    // The typed texts are in the values of the runs, and nowhere else: not
    // in a prepared statement's text, not in a plain query.
    for (const QString &mark : {userMark, passwordMark}) {
        SCOPED_TRACE(mark.toStdString());
        const QList<QStringList> holding = log.entries(threadId, mark);
        EXPECT_EQ(holding.size(), 2);
        for (const QStringList &entry : holding)
            EXPECT_EQ(entry.value(0).toStdString(), "Execute") << entry.value(1).toStdString();
    }
}

} // namespace
