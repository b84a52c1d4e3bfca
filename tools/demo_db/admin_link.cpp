/*
 * Wraps one Connector/C connection for the demo loader. The constructor sets TCP, a 15-second
 * connect timeout and utf8mb4, then connects with multi-statement support. `run` sends a batch and
 * drains every result it produces. `rows` returns one result as text, and `literal` escapes text
 * against the live connection. Every failure becomes a std::runtime_error that carries mysql_error
 * and at most the first 200 bytes of the statement.
 */
#include "admin_link.h"

#include <stdexcept>

namespace {

// Cuts the statement to 200 bytes so the message stays short when sql is a whole schema file;
// being [[noreturn]], callers need no return after it.
[[noreturn]] void fail(MYSQL *m, const QByteArray &sql)
{
    throw std::runtime_error((QStringLiteral("SQL failed: ") + QString::fromUtf8(mysql_error(m))
                              + QStringLiteral("\n  in: ") + QString::fromUtf8(sql.left(200)))
                                 .toStdString());
}

} // namespace

AdminLink::AdminLink(const QString &host, int port, const QString &user, const QString &password)
    : link_(mysql_init(nullptr))
{
    MYSQL *m = link_.get();
    // Options only take effect when set before mysql_real_connect, so they come first.
    unsigned int protocol = MYSQL_PROTOCOL_TCP;
    unsigned int timeout = 15;
    mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_optionsv(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // On a throw the handle is closed with the member that holds it.
    if (!mysql_real_connect(m, host.toUtf8().constData(), user.toUtf8().constData(),
                            password.toUtf8().constData(), nullptr, static_cast<unsigned int>(port), nullptr,
                            CLIENT_MULTI_STATEMENTS))
        throw std::runtime_error(std::string("cannot connect: ") + mysql_error(m));
}

void AdminLink::run(const QString &sql)
{
    run(sql.toUtf8());
}

// Takes bytes as they are; a file read with readFile goes to the server without any recoding.
void AdminLink::run(const QByteArray &sql)
{
    MYSQL *m = link_.get();
    if (mysql_real_query(m, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        fail(m, sql);
    // With multi-statements every result must be consumed before the connection accepts another
    // query; mysql_next_result returns 0 for more, -1 for none left, above 0 for a failed later
    // statement.
    for (;;) {
        // Each result is dropped as soon as it is read.
        const bool noResult = !platform::MysqlResultHandle(mysql_store_result(m));
        // A null result with fields expected means storing failed; a null result with zero fields
        // is a statement like UPDATE and is fine.
        if (noResult && mysql_field_count(m) != 0)
            fail(m, sql);
        const int next = mysql_next_result(m);
        if (next > 0)
            fail(m, sql);
        if (next < 0)
            break;
    }
}

QList<QStringList> AdminLink::rows(const QString &sql)
{
    MYSQL *m = link_.get();
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(m, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        fail(m, text);
    const platform::MysqlResultHandle res(mysql_store_result(m));
    // A statement that returns no result set, such as UPDATE, also fails here.
    if (!res)
        fail(m, text);
    QList<QStringList> out;
    const unsigned int n = mysql_num_fields(res.get());
    while (MYSQL_ROW row = mysql_fetch_row(res.get())) {
        const unsigned long *lengths = mysql_fetch_lengths(res.get());
        QStringList values;
        // The lengths let values hold zero bytes; a SQL NULL becomes a null QString.
        for (unsigned int i = 0; i < n; ++i)
            values.append(row[i] ? QString::fromUtf8(row[i], qsizetype(lengths[i])) : QString());
        out.append(values);
    }
    return out;
}

QString AdminLink::literal(const QString &text)
{
    const QByteArray in = text.toUtf8();
    // Twice the input plus a terminator is the escape worst case: 5 bytes need 11.
    QByteArray out(in.size() * 2 + 1, Qt::Uninitialized);
    const unsigned long n = mysql_real_escape_string(link_.get(), out.data(), in.constData(),
                                                     static_cast<unsigned long>(in.size()));
    out.truncate(qsizetype(n));
    return QLatin1Char('\'') + QString::fromUtf8(out) + QLatin1Char('\'');
}
