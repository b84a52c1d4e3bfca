#include "platform/database/database.h"

#include "platform/database/db_statement.h"
#include "platform/database/db_text_codec.h"
#include "platform/database/mysql_handles.h"
#include "platform/database/sql_parameters.h"
#include "platform/system/codepage.h"
#include "platform/system/errors.h"

#include <QHash>

#include <QtMath>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

// ---------------------------------------------------------------- connection

struct DbConnection::Impl {
    QString server;
    QString database;
    QString username;
    QString password;
    int port = 0;
    unsigned long maxPacket = 0;
    unsigned int timeout = 30;        // for the next connect
    unsigned int connectTimeout = 15; // for the next connect
    unsigned int linkTimeout = 0;     // in effect on the open link

    MysqlHandle mysql;
    // Decided at connect, for the error numbers whose meaning depends on it.
    ServerKind serverKind = ServerKind::MariaDB;
    QByteArray charset;
    DbTextCodec codec;
    // The record database's own character set. When the connection speaks
    // another one, text values are fitted to it before they are bound.
    DbTextCodec recordCodec;
    bool fitText = false;
    QList<DbQuery *> queries;

    void closeQueries()
    {
        // A copy: a query's closed() handler may attach or detach queries.
        const QList<DbQuery *> open = queries;
        for (DbQuery *q : open)
            q->close();
    }
};

struct DbQuery::Impl {
    DbConnection *connection = nullptr;
    QString sql;
    ParsedSql parsed;
    QStringList names;               // distinct, as first written
    QHash<QString, QVariant> values; // by lower-case name

    QList<DeclaredField> declared;

    bool open = false;
    QVector<DbField> fields;
    QVector<QVector<QVariant>> rows;
    int current = -1;

    int fieldIndex(const QString &name) const
    {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

namespace {

QString noAnswerMessage(unsigned int seconds)
{
    return QStringLiteral("The database server did not answer within %1 seconds.").arg(seconds);
}

// What the library says of the server it connected to ("MariaDB" or "MySQL").
ServerKind serverKindOf(MYSQL *m)
{
    const char *type = nullptr;
    if (mariadb_get_infov(m, MARIADB_CONNECTION_SERVER_TYPE, &type) == 0 && type
        && std::strcmp(type, "MySQL") == 0)
        return ServerKind::MySQL;
    return ServerKind::MariaDB;
}

// The default character set of the connection's database (the server's
// when none is chosen); a null array when the server does not answer.
QByteArray databaseCharset(MYSQL *m)
{
    static const char sql[] = "select @@character_set_database";
    if (mysql_real_query(m, sql, sizeof sql - 1) != 0)
        return QByteArray();
    const MysqlResultHandle result(mysql_store_result(m));
    if (!result)
        return QByteArray();
    QByteArray name("");
    if (MYSQL_ROW row = mysql_fetch_row(result.get()); row && row[0])
        name = QByteArray(row[0]);
    return name;
}

// The values in the order of the statement's "?".
QVector<QVariant> boundValues(const ParsedSql &parsed, const QHash<QString, QVariant> &values,
                              const DbTextCodec *recordCodec)
{
    QVector<QVariant> bound;
    bound.reserve(parsed.names.size());
    for (const QString &name : parsed.names) {
        QVariant value = values.value(name.toLower());
        // A character that the record tables cannot hold would make the
        // server refuse the statement (a mix of collations); it goes as its
        // look-alike or "?", so the statement simply finds nothing for it.
        if (recordCodec && value.typeId() == QMetaType::QString)
            value = recordCodec->fit(value.toString());
        bound.append(value);
    }
    return bound;
}

} // namespace

DbConnection::DbConnection(QObject *parent) : QObject(parent), d(std::make_unique<Impl>()) {}

DbConnection::~DbConnection()
{
    close();
    for (DbQuery *q : std::as_const(d->queries))
        q->d->connection = nullptr;
}

void DbConnection::setServer(const QString &server)
{
    d->server = server;
}
QString DbConnection::server() const
{
    return d->server;
}
void DbConnection::setDatabase(const QString &database)
{
    d->database = database;
}
QString DbConnection::database() const
{
    return d->database;
}
void DbConnection::setUsername(const QString &username)
{
    d->username = username;
}
QString DbConnection::username() const
{
    return d->username;
}
void DbConnection::setPassword(const QString &password)
{
    d->password = password;
}
QString DbConnection::password() const
{
    return d->password;
}
void DbConnection::setPort(int port)
{
    d->port = port;
}
int DbConnection::port() const
{
    return d->port;
}

void DbConnection::open()
{
    if (d->mysql)
        return;
    // Owned here until the link is fully set up: a failure on the way closes it.
    MysqlHandle link(mysql_init(nullptr));
    MYSQL *m = link.get();
    if (!m)
        throw DatabaseError(QStringLiteral("Out of memory while connecting to the database"));

    mysql_optionsv(m, MYSQL_OPT_CONNECT_TIMEOUT, &d->connectTimeout);
    // TCP always: "localhost" with a port means that port, not the local socket.
    unsigned int protocol = MYSQL_PROTOCOL_TCP;
    mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &protocol);
    if (d->maxPacket > 0)
        mysql_optionsv(m, MYSQL_OPT_MAX_ALLOWED_PACKET, &d->maxPacket);
    // A server that stops answering must not hold the window for ever. The
    // library counts each wait on its own and does not retry a read, so the
    // user waits about this long after the last byte arrived.
    mysql_optionsv(m, MYSQL_OPT_READ_TIMEOUT, &d->timeout);
    mysql_optionsv(m, MYSQL_OPT_WRITE_TIMEOUT, &d->timeout);

    const QByteArray host = d->server.isEmpty() ? QByteArrayLiteral("localhost") : d->server.toUtf8();
    const QByteArray user = d->username.toUtf8();
    const QByteArray password = d->password.toUtf8();
    const QByteArray db = d->database.toUtf8();
    const unsigned int port = d->port == 0 ? 3306u : static_cast<unsigned int>(d->port);

    // A server that does not answer in time is said so in plain words, with
    // the time-out that ran out: the connect's while connecting (and reading
    // the server's greeting), the read time-out for the set-up statements.
    auto fail = [m](unsigned int seconds) {
        const int systemError = errno; // before anything below can change it
        const unsigned int code = mysql_errno(m);
        if (isTimeOut(code, systemError))
            throw DatabaseError(noAnswerMessage(seconds), code);
        throw DatabaseError(QString::fromUtf8(mysql_error(m)), code);
    };
    errno = 0;
    if (!mysql_real_connect(m, host.constData(), user.constData(), password.constData(),
                            db.isEmpty() ? nullptr : db.constData(), port, nullptr, 0))
        fail(d->connectTimeout);

    const QByteArray wanted = mysqlCharsetFor(ansiCodePage());
    errno = 0;
    if (!wanted.isEmpty() && mysql_set_character_set(m, wanted.constData()) != 0)
        fail(d->timeout);

    errno = 0;
    const QByteArray recordCharset = databaseCharset(m);
    if (recordCharset.isNull())
        fail(d->timeout);

    d->mysql = std::move(link);
    d->linkTimeout = d->timeout;
    d->serverKind = serverKindOf(m);
    d->charset = QByteArray(mysql_character_set_name(m));
    d->codec = DbTextCodec::forCharset(d->charset);
    d->recordCodec = DbTextCodec::forCharset(recordCharset);
    d->fitText = recordCharset.compare(d->charset, Qt::CaseInsensitive) != 0;
    emit connectedChanged(true);
}

void DbConnection::close()
{
    if (!d->mysql)
        return;
    d->closeQueries();
    dropLink();
}

void DbConnection::dropLink()
{
    d->mysql.reset();
    d->charset.clear();
    emit connectedChanged(false);
}

bool DbConnection::isConnected() const
{
    return d->mysql != nullptr;
}

void DbConnection::setConnected(bool connected)
{
    if (connected)
        open();
    else
        close();
}

QByteArray DbConnection::characterSet() const
{
    return d->charset;
}

void DbConnection::setMaxPacketForTesting(unsigned long bytes)
{
    d->maxPacket = bytes;
}
void DbConnection::setReadTimeoutForTesting(unsigned int seconds)
{
    d->timeout = seconds;
}
void DbConnection::setConnectTimeoutForTesting(unsigned int seconds)
{
    d->connectTimeout = seconds;
}

// A link that the server, the network or a restart has dropped is found only
// when a statement uses it. A MySQL server (8.0.24 and later) that closes an
// idle link at its wait_timeout first sends error 4031, which the library
// hands to the next statement as it is prepared: on a MySQL link that error
// is a dropped link too (on MariaDB the number means something else and is
// raised like any statement error). When the link is found gone before the
// statement can have run (while it is prepared), or during a row-returning
// run, which may well run twice, the link is made anew once and the statement
// run again with the same values. A statement that may have run already (an
// insert whose reply was lost) and one that timed out are never sent again:
// the error is raised and the connection closed, so that the next statement
// connects anew.
DbResult DbConnection::run(const ParsedSql &parsed, const QHash<QString, QVariant> &values, bool fetchRows)
{
    open();
    for (bool again = false;; again = true) {
        bool sent = false;
        try {
            return runStatement(d->mysql.get(), d->codec, parsed.text,
                                boundValues(parsed, values, d->fitText ? &d->recordCodec : nullptr),
                                fetchRows, &sent);
        } catch (const DbTimeoutError &e) {
            const unsigned int seconds = d->linkTimeout;
            close();
            throw DatabaseError(noAnswerMessage(seconds), e.serverCode());
        } catch (const DatabaseError &e) {
            if (!isConnectionLost(e.serverCode(), d->serverKind))
                throw;
            if (again || !isLinkGone(e.serverCode(), d->serverKind) || (sent && !fetchRows)) {
                close();
                throw;
            }
        }
        reconnect();
    }
}

// Lets the dropped link go and connects anew with the values held here. The
// other queries keep their rows: those were fetched whole and need nothing of
// the old link, so a row click still has the list it was made on. When no
// new link can be made, they close as after any lost connection.
void DbConnection::reconnect()
{
    dropLink();
    try {
        open();
    } catch (const DatabaseError &) {
        d->closeQueries();
        throw;
    }
}

void DbConnection::attach(DbQuery *query)
{
    if (!d->queries.contains(query))
        d->queries.append(query);
}

void DbConnection::detach(DbQuery *query)
{
    d->queries.removeAll(query);
}

// --------------------------------------------------------------------- query

DbQuery::DbQuery(DbConnection *connection, QObject *parent) : QObject(parent), d(std::make_unique<Impl>())
{
    setConnection(connection);
}

DbQuery::~DbQuery()
{
    if (d->connection)
        d->connection->detach(this);
}

void DbQuery::setConnection(DbConnection *connection)
{
    if (connection == d->connection)
        return;
    close();
    if (d->connection)
        d->connection->detach(this);
    d->connection = connection;
    if (connection)
        connection->attach(this);
}

DbConnection *DbQuery::connection() const
{
    return d->connection;
}

void DbQuery::setSql(const QString &sql)
{
    close();
    d->sql = sql;
    d->parsed = parseSqlParameters(sql);
    d->names.clear();
    d->values.clear();
    for (const QString &name : std::as_const(d->parsed.names)) {
        const QString key = name.toLower();
        if (!d->values.contains(key)) {
            d->values.insert(key, QVariant());
            d->names.append(name);
        }
    }
}

QString DbQuery::sql() const
{
    return d->sql;
}
QStringList DbQuery::paramNames() const
{
    return d->names;
}

void DbQuery::setParam(const QString &name, const QVariant &value)
{
    const auto it = d->values.find(name.toLower());
    if (it == d->values.end())
        throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    *it = value;
}

QVariant DbQuery::param(const QString &name) const
{
    const auto it = d->values.constFind(name.toLower());
    if (it == d->values.constEnd())
        throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    return *it;
}

void DbQuery::setDeclaredFields(const QList<DeclaredField> &fields)
{
    d->declared = fields;
}

namespace {

bool fits(DeclaredField::Type type, DbValueKind kind)
{
    if (kind == DbValueKind::Null) // a column that is NULL in every row
        return true;
    return type == DeclaredField::Integer ? kind == DbValueKind::Integer : kind == DbValueKind::Text;
}

QString kindName(DbValueKind kind)
{
    switch (kind) {
    case DbValueKind::Integer: return QStringLiteral("Integer");
    case DbValueKind::Float: return QStringLiteral("Float");
    case DbValueKind::Decimal: return QStringLiteral("Decimal");
    case DbValueKind::Temporal: return QStringLiteral("DateTime");
    case DbValueKind::Text: return QStringLiteral("String");
    case DbValueKind::Bytes: return QStringLiteral("Blob");
    case DbValueKind::Null: return QStringLiteral("Null");
    }
    return QString();
}

void checkDeclared(const QList<DeclaredField> &declared, const QVector<DbField> &fields)
{
    for (const DeclaredField &want : declared) {
        const auto found = std::find_if(fields.begin(), fields.end(), [&](const DbField &f) {
            return f.name.compare(want.name, Qt::CaseInsensitive) == 0;
        });
        if (found == fields.end())
            throw DatabaseError(QStringLiteral("Field '%1' not found").arg(want.name));
        if (!fits(want.type, found->kind))
            throw DatabaseError(QStringLiteral("Type mismatch for field '%1', expecting: %2 actual: %3")
                                    .arg(want.name,
                                         want.type == DeclaredField::Integer ? QStringLiteral("Integer")
                                                                             : QStringLiteral("String"),
                                         kindName(found->kind)));
    }
}

} // namespace

void DbQuery::open()
{
    close();
    if (!d->connection)
        throw DatabaseError(QStringLiteral("No connection for the query"));
    DbResult result = d->connection->run(d->parsed, d->values, true);
    checkDeclared(d->declared, result.fields);
    d->fields = std::move(result.fields);
    d->rows = std::move(result.rows);
    d->open = true;
    d->current = d->rows.isEmpty() ? -1 : 0;
    emit opened();
    if (d->current >= 0)
        emit currentRowChanged(d->current);
}

quint64 DbQuery::execute()
{
    close();
    if (!d->connection)
        throw DatabaseError(QStringLiteral("No connection for the query"));
    const DbResult result = d->connection->run(d->parsed, d->values, false);
    return result.hasResultSet ? 0 : result.affectedRows;
}

void DbQuery::close()
{
    if (!d->open)
        return;
    const bool hadRow = d->current >= 0;
    d->open = false;
    d->fields.clear();
    d->rows.clear();
    d->current = -1;
    emit closed();
    if (hadRow)
        emit currentRowChanged(-1);
}

bool DbQuery::isOpen() const
{
    return d->open;
}
int DbQuery::recordCount() const
{
    return d->open ? int(d->rows.size()) : 0;
}
int DbQuery::currentRow() const
{
    return d->current;
}

void DbQuery::setCurrentRow(int row)
{
    if (!d->open || d->rows.isEmpty())
        return;
    const int clamped = qBound(0, row, int(d->rows.size()) - 1);
    if (clamped == d->current)
        return;
    d->current = clamped;
    emit currentRowChanged(clamped);
}

QStringList DbQuery::fieldNames() const
{
    QStringList names;
    for (const DbField &f : std::as_const(d->fields))
        names.append(f.name);
    return names;
}

bool DbQuery::hasField(const QString &name) const
{
    return d->fieldIndex(name) >= 0;
}

namespace {

[[noreturn]] void raiseClosed()
{
    throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

[[noreturn]] void raiseMissing(const QString &name)
{
    throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

} // namespace

bool DbQuery::isBlobField(const QString &name) const
{
    if (!d->open)
        raiseClosed();
    const int i = d->fieldIndex(name);
    if (i < 0)
        raiseMissing(name);
    return d->fields[i].blob;
}

QVariant DbQuery::value(int row, const QString &name) const
{
    if (!d->open)
        raiseClosed();
    const int i = d->fieldIndex(name);
    if (i < 0)
        raiseMissing(name);
    if (row < 0 || row >= d->rows.size()) {
        if (row == d->current) // an empty result: every field reads NULL
            return QVariant();
        throw DatabaseError(QStringLiteral("Row %1 does not exist").arg(row));
    }
    return d->rows[row][i];
}

QVariant DbQuery::value(const QString &name) const
{
    return value(d->current, name);
}

bool DbQuery::isNull(const QString &name) const
{
    const QVariant v = value(name);
    return !v.isValid() || v.isNull();
}

namespace {

QString textOf(const QVariant &v, const DbTextCodec &codec)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QByteArray: return codec.decode(v.toByteArray());
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    default: return v.toString();
    }
}

} // namespace

QString DbQuery::asString(const QString &name) const
{
    return textOf(value(name), d->connection ? d->connection->d->codec : DbTextCodec());
}

QString DbQuery::asString(int row, const QString &name) const
{
    return textOf(value(row, name), d->connection ? d->connection->d->codec : DbTextCodec());
}

QByteArray DbQuery::asBytes(const QString &name) const
{
    const QVariant v = value(name);
    if (!v.isValid() || v.isNull())
        return QByteArray();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    const DbTextCodec codec = d->connection ? d->connection->d->codec : DbTextCodec();
    return codec.encode(textOf(v, codec));
}

qint64 DbQuery::asInteger(const QString &name) const
{
    const QVariant v = value(name);
    if (!v.isValid() || v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return v.toLongLong();
    case QMetaType::Double: return qRound64(v.toDouble());
    default: break;
    }
    const QString text = asString(name).trimmed();
    bool ok = false;
    const qint64 i = text.toLongLong(&ok);
    if (ok)
        return i;
    const double f = text.toDouble(&ok);
    if (ok)
        return qRound64(f);
    throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

} // namespace platform
