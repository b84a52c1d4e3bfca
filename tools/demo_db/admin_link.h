#pragma once
// The demo loader's own link to the server: plain Connector/C over TCP with
// multi-statement runs, utf8mb4 text. Failures raise std::runtime_error.

#include "platform/database/mysql_handles.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class AdminLink {
public:
    AdminLink(const QString &host, int port, const QString &user, const QString &password);
    AdminLink(const AdminLink &) = delete;
    AdminLink &operator=(const AdminLink &) = delete;

    // Runs one or more statements separated by ";" and drops their results.
    void run(const QString &sql);
    void run(const QByteArray &sql);
    // Rows of one select, values as UTF-8 text (NULL as empty text).
    QList<QStringList> rows(const QString &sql);
    // A text as a quoted SQL literal, escaped by the library.
    QString literal(const QString &text);

private:
    platform::MysqlHandle link_;
};
