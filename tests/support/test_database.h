#pragma once
// One fresh record database per test process on the private test server
// (tests/db/server.sh, started by the CTest fixture "db"). The first call to
// instance() creates the database "qvz_<pid>_<n>", loads tests/db/schema.sql
// and tests/db/fixtures.sql and puts real PDFs into the scan tables (see the
// table at the top of fixtures.sql); the database is dropped at exit.
//
// The admin side (exec, rows, bytes) talks to the server as root over its
// socket, with the C library directly, so it never depends on the database
// layer that the tests check.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {
class DbConnection;
}

namespace testsupport {

class TestDatabase {
public:
    // Raises std::runtime_error ("test database server not started ...")
    // when the server's env file is missing, or when loading fails.
    static TestDatabase &instance();
    // A fresh record database on the server started in `serverDir` (a
    // private server of one test, see PrivateServer).
    explicit TestDatabase(const QString &serverDir);

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return port_; }
    QString user() const { return user_; }
    QString password() const { return password_; }
    QString database() const { return database_; }
    QString socket() const { return socket_; }

    // Sets server, database, user, password and port of a connection.
    void configure(platform::DbConnection &connection) const;

    // Runs SQL as the admin (utf8mb4 session, sql_mode ''); several
    // statements separated by ";" are fine. Raises std::runtime_error.
    void exec(const QString &sql) const;
    // Rows of an admin select, each value as text; NULL reads "<NULL>".
    QList<QStringList> rows(const QString &sql) const;
    // The first column of the first row as raw bytes (a BLOB as stored);
    // an empty array when there is no row or the value is NULL.
    QByteArray bytes(const QString &sql) const;

    // SQL literals for building admin statements in tests.
    static QString hexLiteral(const QByteArray &bytes); // 0x... or ''
    static QString quoted(const QString &text);         // '...' escaped

    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

private:
    void load();
    void fillScans();

    // The admin's Connector/C handle, defined in the .cpp so that the widget
    // tests that include this header see no Connector/C header.
    struct Admin;
    std::unique_ptr<Admin> admin_;
    int port_ = 0;
    QString user_;
    QString password_;
    QString socket_;
    QString database_;
};

} // namespace testsupport
