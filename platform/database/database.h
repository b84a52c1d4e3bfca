#pragma once
// A thin database layer over MariaDB Connector/C: one connection object and
// query objects on it. Errors are raised as DatabaseError; nothing here ever
// talks to the user.
//
// Statements carry ":name" parameters. Their values are always bound as
// prepared-statement parameters, so no value can change what a statement does.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

namespace platform {

class DbQuery;
struct DbResult;
struct ParsedSql;

class DbConnection : public QObject {
    Q_OBJECT
public:
    explicit DbConnection(QObject *parent = nullptr);
    ~DbConnection() override;

    void setServer(const QString &server);
    QString server() const;
    void setDatabase(const QString &database);
    QString database() const;
    void setUsername(const QString &username);
    QString username() const;
    void setPassword(const QString &password);
    QString password() const;
    // 0 stands for the server's default port (3306).
    void setPort(int port);
    int port() const;

    // Connects over TCP to server:port with a 15-second time-out, never
    // prompting, then sets the character set that matches the code page
    // (none where nothing matches). Nothing happens when already connected.
    // Raises DatabaseError with the library's message and error number on
    // failure; a server that accepts the connect but does not answer within
    // the time-out (a hung server) fails it with "The database server did not
    // answer within 15 seconds." and the library's error number.
    //
    // Reads and writes on the connection wait at most 30 seconds each (per
    // wait, so a large result that keeps arriving is not cut off). When a
    // wait runs out, the statement fails with "The database server did not
    // answer within 30 seconds." and the connection is closed; the next
    // statement connects anew.
    //
    // Whether the server is MariaDB or MySQL is decided here and kept with
    // the link: a MySQL server's error 4031 (it closed the link as idle) is
    // taken for a dropped link, the same number from MariaDB is not.
    void open();
    // Closes every query that is open on this connection, then the
    // connection itself. Nothing happens when it is closed.
    void close();
    bool isConnected() const;
    // Connected state as a property: true opens, false closes.
    void setConnected(bool connected);

    // The character set in effect on the open connection ("tis620",
    // "utf8mb4", ...); empty while closed.
    QByteArray characterSet() const;

    // Test seam: the largest packet that the client library accepts on the
    // next connect (0: the library's own limit of 1 GB).
    void setMaxPacketForTesting(unsigned long bytes);
    // Test seam: the read and write time-out in seconds from the next connect
    // on (30 by default).
    void setReadTimeoutForTesting(unsigned int seconds);
    // Test seam: the connect time-out in seconds from the next connect on
    // (15 by default).
    void setConnectTimeoutForTesting(unsigned int seconds);

signals:
    void connectedChanged(bool connected);

private:
    friend class DbQuery;
    void attach(DbQuery *query);
    void detach(DbQuery *query);
    // Runs a statement for a query: connects first when closed, and once
    // more when the link turns out to be gone (see the .cpp).
    DbResult run(const ParsedSql &parsed, const QHash<QString, QVariant> &values, bool fetchRows);
    void reconnect();
    // Lets the link go, leaving the queries as they are.
    void dropLink();

    struct Impl;
    std::unique_ptr<Impl> d;
};

// A field declared on a list query: opening the query binds it to the result
// column of its name, which must exist and hold values of the declared type.
struct DeclaredField {
    enum Type { String, Integer };
    QString name;
    Type type = String;
};

// One statement on a connection. A row-returning run fetches all rows and
// makes the first one current; a failed run leaves the query closed; a closed
// query counts 0 rows.
class DbQuery : public QObject {
    Q_OBJECT
public:
    explicit DbQuery(DbConnection *connection = nullptr, QObject *parent = nullptr);
    ~DbQuery() override;

    void setConnection(DbConnection *connection);
    DbConnection *connection() const;

    // Replaces the statement text: closes a result that is still held and
    // takes the ":name" parameters from the new text (names inside quoted
    // literals and comments are not parameters). Parameter values are reset.
    void setSql(const QString &sql);
    QString sql() const;
    QStringList paramNames() const;

    // Sets a parameter by name (letter case ignored). Values: QString, int,
    // qint64, double, bool, QDateTime (sent as 'YYYY-MM-DD HH:MM:SS[.zzz]'),
    // QByteArray (binary), or a null QVariant for NULL. A name the statement
    // does not have raises DatabaseError.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;

    // Fields that every result of this query must have (none by default).
    void setDeclaredFields(const QList<DeclaredField> &fields);

    // Row-returning run. Closes the query, opens the connection first when it
    // is closed, runs the statement, fetches every row and makes the first one
    // current. A link that the server has dropped (closed, restarted, or
    // closed as idle with MySQL's error 4031) is connected anew and the
    // statement run once more. On failure the query stays closed and
    // DatabaseError is raised; a declared field that the result lacks, or
    // whose column holds another type, is such a failure.
    void open();
    // A statement that returns no rows (insert, update). Opens the connection
    // first when needed. It is run again on a fresh link only when the link
    // was found gone before the statement reached the server: a statement
    // that may have run is never sent twice. Returns the number of affected
    // rows.
    quint64 execute();
    // Drops the result. Nothing happens when the query is closed.
    void close();
    bool isOpen() const;

    // Number of fetched rows; 0 when closed.
    int recordCount() const;
    // Index of the current row; -1 when closed or empty.
    int currentRow() const;
    // Moves the current row (clamped to the rows there are).
    void setCurrentRow(int row);

    QStringList fieldNames() const;
    bool hasField(const QString &name) const;
    // True when the named column holds binary large objects (a BLOB column,
    // not a TEXT one).
    bool isBlobField(const QString &name) const;

    // Values of the current row (or of a given row), by column name with the
    // letter case ignored. A name the result does not have raises
    // DatabaseError "Field '<name>' not found". Text columns come decoded from
    // the connection's character set, integers as qlonglong, decimals and
    // floats as double, dates and times as their MySQL text form
    // ("2018-12-04", "0000-00-00"), BLOBs as QByteArray, NULL as a null
    // QVariant. Reading a closed query raises DatabaseError.
    QVariant value(const QString &name) const;
    QVariant value(int row, const QString &name) const;
    bool isNull(const QString &name) const;
    // The value as text: NULL reads as empty text, numbers as decimal text.
    QString asString(const QString &name) const;
    QString asString(int row, const QString &name) const;
    // The value as raw bytes (a BLOB as stored); NULL reads as no bytes.
    QByteArray asBytes(const QString &name) const;
    // A numeric value rounded to the nearest integer; NULL reads as 0.
    qint64 asInteger(const QString &name) const;

signals:
    // After a successful open().
    void opened();
    // After the result was dropped (close(), a new run, setSql, or the
    // connection closing).
    void closed();
    void currentRowChanged(int row);

private:
    friend class DbConnection;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
