#include "admin_link.h"

#include <mysql.h>
#include <stdexcept>

namespace {

[[noreturn]] void fail(MYSQL *m, const QByteArray &sql)
{
    throw std::runtime_error((QStringLiteral("SQL failed: ") + QString::fromUtf8(mysql_error(m))
                              + QStringLiteral("\n  in: ") + QString::fromUtf8(sql.left(200)))
                                 .toStdString());
}

} // namespace

AdminLink::AdminLink(const QString &host, int port, const QString &user, const QString &password)
{
    mysql_ = mysql_init(nullptr);
    unsigned int protocol = MYSQL_PROTOCOL_TCP;
    unsigned int timeout = 15;
    mysql_optionsv(mysql_, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_optionsv(mysql_, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_optionsv(mysql_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(mysql_, host.toUtf8().constData(), user.toUtf8().constData(),
                            password.toUtf8().constData(), nullptr,
                            static_cast<unsigned int>(port), nullptr, CLIENT_MULTI_STATEMENTS)) {
        const std::string error = mysql_error(mysql_);
        mysql_close(mysql_);
        mysql_ = nullptr;
        throw std::runtime_error("cannot connect: " + error);
    }
}

AdminLink::~AdminLink()
{
    if (mysql_)
        mysql_close(mysql_);
}

void AdminLink::run(const QString &sql) { run(sql.toUtf8()); }

void AdminLink::run(const QByteArray &sql)
{
    if (mysql_real_query(mysql_, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        fail(mysql_, sql);
    for (;;) {
        if (MYSQL_RES *res = mysql_store_result(mysql_))
            mysql_free_result(res);
        else if (mysql_field_count(mysql_) != 0)
            fail(mysql_, sql);
        const int next = mysql_next_result(mysql_);
        if (next > 0)
            fail(mysql_, sql);
        if (next < 0)
            break;
    }
}

QList<QStringList> AdminLink::rows(const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(mysql_, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        fail(mysql_, text);
    MYSQL_RES *res = mysql_store_result(mysql_);
    if (!res)
        fail(mysql_, text);
    QList<QStringList> out;
    const unsigned int n = mysql_num_fields(res);
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        const unsigned long *lengths = mysql_fetch_lengths(res);
        QStringList values;
        for (unsigned int i = 0; i < n; ++i)
            values.append(row[i] ? QString::fromUtf8(row[i], qsizetype(lengths[i])) : QString());
        out.append(values);
    }
    mysql_free_result(res);
    return out;
}

QString AdminLink::literal(const QString &text)
{
    const QByteArray in = text.toUtf8();
    QByteArray out(in.size() * 2 + 1, Qt::Uninitialized);
    const unsigned long n = mysql_real_escape_string(mysql_, out.data(), in.constData(),
                                                     static_cast<unsigned long>(in.size()));
    out.truncate(qsizetype(n));
    return QLatin1Char('\'') + QString::fromUtf8(out) + QLatin1Char('\'');
}
