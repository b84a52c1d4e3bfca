#pragma once
// One run of a prepared statement on an open MariaDB handle: binds the
// parameter values, executes, and (for a row-returning run) fetches every row
// into memory. The statement handle is released before returning, so nothing
// stays tied to the connection afterwards.

#include "platform/database/db_text_codec.h"
#include "platform/database/sql_parameters.h"
#include "platform/system/errors.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

typedef struct st_mysql MYSQL;

namespace platform {

// What a result column holds, as the layer reads it.
enum class DbValueKind { Integer, Float, Decimal, Temporal, Text, Bytes, Null };

struct DbField {
    QString name;
    int type = 0; // enum_field_types
    unsigned int charsetNr = 0;
    DbValueKind kind = DbValueKind::Text;
    bool blob = false; // a BLOB column (binary, not TEXT)
};

struct DbResult {
    bool hasResultSet = false;
    QVector<DbField> fields;
    QVector<QVector<QVariant>> rows;
    quint64 affectedRows = 0;
};

// The server did not answer within the connection's read or write time-out.
// The library reports that as a lost connection, with the system error
// ETIMEDOUT; it is told apart because a statement that timed out is never
// run again (the server may still be working on it).
class DbTimeoutError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// Runs `sql` with one value per "?" (a QVariant() is NULL). With fetchRows
// false a result set is read and dropped. Rows are read one at a time off the
// connection, each value straight into its own buffer, so a large BLOB is
// held once by the result (besides the client library's packet buffer). Raises DatabaseError carrying the
// library's error number, or DbTimeoutError.
//
// `sent` is set once the statement goes to the server to be executed: from
// then on a failure may come after the statement has run there.
DbResult runStatement(MYSQL *mysql, const DbTextCodec &codec, const QString &sql,
                      const QVector<QVariant> &values, bool fetchRows, bool *sent = nullptr);

// The kind of server a link is connected to, as the client library tells it
// at connect: a few server error numbers mean different things on the two.
enum class ServerKind { MariaDB, MySQL };

// MySQL 8.0.24 and later send this error to an idle client when its
// wait_timeout has passed, just before they close the link (on MariaDB the
// number is an ordinary statement error about triggers).
constexpr unsigned int kMysqlClientInteractionTimeout = 4031;

// True when a failure with this error number and this errno (read right
// after the failing call) was a wait that ran out: the server did not answer.
bool isTimeOut(unsigned int errorNumber, int systemError);

// True for the error numbers that mean the connection itself is gone (or
// can no longer be used).
bool isConnectionLost(unsigned int errorNumber, ServerKind server);
// True for the error numbers of a link that went away (dropped by the
// server, the network or a restart), where a fresh link may well work.
bool isLinkGone(unsigned int errorNumber, ServerKind server);

} // namespace platform
