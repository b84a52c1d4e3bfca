/*
 * Creates a private test database for each process and serves it over one root admin link. The
 * constructor reads the server's env file, connects through the socket and names the database from
 * the pid and a counter. Then load() recreates the database, runs the schema and fixture SQL, and
 * fillScans() replaces marker values with documents from makePdf or notPdfBytes. exec, rows, bytes
 * and the destructor's DROP all use that same link, and run() drains every result so the link
 * stays usable for the next call.
 */
#include "tests/support/test_database.h"

#include "platform/database/database.h"
#include "platform/database/mysql_handles.h"
#include "tests/support/fixture_pdfs.h"

#include <QFile>
#include <QRegularExpression>

#include <stdexcept>
#include <unistd.h>

namespace testsupport {

namespace {

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

QString readTextFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

// Runs one or more statements and drops every result.
void run(MYSQL *m, const QByteArray &sql)
{
    // The message carries the server's error text and the first 300 bytes of the statement.
    auto raise = [&]() {
        fail(QStringLiteral("admin SQL failed: %1\n  in: %2")
                 .arg(QString::fromUtf8(mysql_error(m)), QString::fromUtf8(sql.left(300))));
    };
    if (mysql_real_query(m, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        raise();
    // mysql_next_result returns 0 while more results follow, -1 after the last one and above 0 on
    // error. Every result must be consumed before the link accepts another query.
    for (;;) {
        // Each result is dropped as soon as it is read.
        const bool noResult = !platform::MysqlResultHandle(mysql_store_result(m));
        // A null result with a nonzero field count means rows were due but could not be stored. A
        // null result with zero fields is a statement such as UPDATE.
        if (noResult && mysql_field_count(m) != 0)
            raise();
        const int next = mysql_next_result(m);
        if (next > 0)
            raise();
        if (next < 0)
            break;
    }
}

} // namespace

struct TestDatabase::Admin {
    platform::MysqlHandle link;
};

TestDatabase &TestDatabase::instance()
{
    // The function-local static is built on the first call and destroyed at exit, and its
    // destructor drops the database.
    static TestDatabase db(QStringLiteral(QVZ_TEST_DB_DIR));
    return db;
}

TestDatabase::TestDatabase(const QString &serverDir)
{
    const QString envPath = serverDir + QStringLiteral("/server.env");
    QFile env(envPath);
    if (!env.open(QIODevice::ReadOnly))
        fail(QStringLiteral("test database server not started: %1 is missing "
                            "(run ctest, whose db.server.start fixture starts it, or "
                            "tests/db/server.sh start %2)")
                 .arg(envPath, serverDir));
    // Lines without '=' are skipped, and a repeated key keeps its last value. A PORT that is not a
    // number reads as 0 and is rejected below.
    for (const QByteArray &line : env.readAll().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const QString value = QString::fromUtf8(line.mid(eq + 1).trimmed());
        if (key == "PORT")
            port_ = value.toInt();
        else if (key == "SOCKET")
            socket_ = value;
        else if (key == "USER")
            user_ = value;
        else if (key == "PASSWORD")
            password_ = value;
    }
    // PASSWORD may be absent or empty; only port, socket and user are required.
    if (port_ <= 0 || socket_.isEmpty() || user_.isEmpty())
        fail(QStringLiteral("test database server not started: %1 is incomplete").arg(envPath));

    // A failure below closes the link with the member that holds it.
    admin_ = std::make_unique<Admin>();
    admin_->link.reset(mysql_init(nullptr));
    MYSQL *m = admin_->link.get();
    // The socket protocol makes the connect use the socket path even though no host is given.
    unsigned int protocol = MYSQL_PROTOCOL_SOCKET;
    mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // A test may kill and restart its private server under this link.
    my_bool reconnect = 1;
    mysql_optionsv(m, MYSQL_OPT_RECONNECT, &reconnect);
    const QByteArray sock = socket_.toUtf8();
    // CLIENT_MULTI_STATEMENTS is what lets run() send several ';'-separated statements in one
    // call.
    if (!mysql_real_connect(m, nullptr, "root", nullptr, nullptr, 0, sock.constData(),
                            CLIENT_MULTI_STATEMENTS))
        fail(QStringLiteral("test database server not started: cannot connect to %1: %2")
                 .arg(socket_, QString::fromUtf8(mysql_error(m))));

    // The counter keeps names distinct within one process, so pid 4120 gives qvz_4120_1 and then
    // qvz_4120_2.
    static int counter = 0;
    database_ = QStringLiteral("qvz_%1_%2").arg(::getpid()).arg(++counter);
    load();
}

TestDatabase::~TestDatabase()
{
    // A destructor must not throw, so a failed DROP is swallowed.
    try {
        run(admin_->link.get(), "DROP DATABASE IF EXISTS `" + database_.toUtf8() + "`");
    } catch (...) {
        // The server folder is thrown away with the run anyway.
    }
}

void TestDatabase::load()
{
    MYSQL *m = admin_->link.get();
    const QByteArray name = database_.toUtf8();
    // Dropping first replaces a leftover database of the same name. The session sql_mode is set
    // before any fixture is loaded.
    run(m,
        "SET SESSION sql_mode = ''; DROP DATABASE IF EXISTS `" + name + "`; CREATE DATABASE `" + name
            + "` CHARACTER SET tis620");
    // Selecting the database makes the unqualified table names in schema.sql resolve to it.
    if (mysql_select_db(m, name.constData()) != 0)
        fail(QString::fromUtf8(mysql_error(m)));
    const QString dir = QStringLiteral(QVZ_TEST_DB_SCHEMA_DIR);
    // The newline keeps the last line of schema.sql from running into the first line of
    // fixtures.sql.
    run(m,
        readTextFile(dir + QStringLiteral("/schema.sql")).toUtf8() + "\n"
            + readTextFile(dir + QStringLiteral("/fixtures.sql")).toUtf8());
    fillScans();
}

// Replaces the '@pdf:<pages>:<label>' and '@notpdf' markers of the fixture
// rows with real documents, in one round trip.
void TestDatabase::fillScans()
{
    // For example, '@pdf:3:Visit A' becomes makePdf(3, "Visit A").
    static const QRegularExpression pdfMarker(QStringLiteral("^@pdf:(\\d+):(.*)$"));
    QByteArray updates;
    for (const char *table : {"tb_opd_detail", "tb_opd_scan2", "tb_ipd_doctype_detail"}) {
        const QList<QStringList> marked =
            rows(QStringLiteral("SELECT id, imagescan FROM %1 WHERE imagescan LIKE '@%'").arg(table));
        for (const QStringList &row : marked) {
            QByteArray doc;
            const QRegularExpressionMatch m = pdfMarker.match(row[1]);
            if (m.hasMatch())
                doc = makePdf(m.captured(1).toInt(), m.captured(2));
            else if (row[1] == QLatin1String("@notpdf"))
                doc = notPdfBytes();
            else
                fail(QStringLiteral("unknown scan marker %1 in %2").arg(row[1], table));
            // An empty document gives '' through hexLiteral. All updates are collected first and
            // sent in a single run().
            updates += QStringLiteral("UPDATE %1 SET imagescan = %2 WHERE id = %3;\n")
                           .arg(table, hexLiteral(doc), row[0])
                           .toUtf8();
        }
    }
    // With no marked rows nothing is sent, because an empty query is an error.
    if (!updates.isEmpty())
        run(admin_->link.get(), updates);
}

void TestDatabase::configure(platform::DbConnection &connection) const
{
    connection.setServer(host());
    connection.setDatabase(database_);
    connection.setUsername(user_);
    connection.setPassword(password_);
    connection.setPort(port_);
}

void TestDatabase::exec(const QString &sql) const
{
    run(admin_->link.get(), sql.toUtf8());
}

QList<QStringList> TestDatabase::rows(const QString &sql) const
{
    MYSQL *m = admin_->link.get();
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(m, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        fail(QStringLiteral("admin SQL failed: %1\n  in: %2").arg(QString::fromUtf8(mysql_error(m)), sql));
    const platform::MysqlResultHandle res(mysql_store_result(m));
    QList<QStringList> out;
    if (!res)
        return out;
    const unsigned int n = mysql_num_fields(res.get());
    while (MYSQL_ROW row = mysql_fetch_row(res.get())) {
        const unsigned long *lengths = mysql_fetch_lengths(res.get());
        QStringList values;
        for (unsigned int i = 0; i < n; ++i)
            values.append(row[i] ? QString::fromUtf8(row[i], qsizetype(lengths[i]))
                                 : QStringLiteral("<NULL>"));
        out.append(values);
    }
    return out;
}

QByteArray TestDatabase::bytes(const QString &sql) const
{
    MYSQL *m = admin_->link.get();
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(m, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        fail(QStringLiteral("admin SQL failed: %1\n  in: %2").arg(QString::fromUtf8(mysql_error(m)), sql));
    const platform::MysqlResultHandle res(mysql_store_result(m));
    if (!res)
        return QByteArray();
    QByteArray out;
    // Only the first column of the first row is read; any further rows are freed with the handle.
    if (MYSQL_ROW row = mysql_fetch_row(res.get())) {
        const unsigned long *lengths = mysql_fetch_lengths(res.get());
        if (row[0])
            out = QByteArray(row[0], qsizetype(lengths[0]));
    }
    return out;
}

QString TestDatabase::hexLiteral(const QByteArray &bytes)
{
    // An empty array gives '' rather than a bare 0x. Bytes 0x25 0x50 give 0x2550.
    if (bytes.isEmpty())
        return QStringLiteral("''");
    return QStringLiteral("0x") + QString::fromLatin1(bytes.toHex());
}

QString TestDatabase::quoted(const QString &text)
{
    QString s = text;
    // Backslashes are doubled first so that the backslash added for NUL is not doubled again. For
    // example, a'b becomes 'a''b'.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    s.replace(QChar(0), QStringLiteral("\\0"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

} // namespace testsupport
