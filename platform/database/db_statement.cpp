/*
 * Runs one prepared statement through the MySQL client library. runStatement prepares the encoded
 * text, fills one ParamSlot and MYSQL_BIND per value through bindParam, and executes. It then
 * either hands the result to fetchAll or lets the library store and drop the rows. fetchAll binds
 * one ColumnSlot per column, picking the buffer type from kindOf, and turns each fetched row into
 * QVariants through readColumn, which reads again any value longer than its fixed buffer. Each
 * failing library call ends in raise, which throws DbTimeoutError or DatabaseError; the slot
 * vectors must stay alive and unresized while the binds point into them.
 */
#include "platform/database/db_statement.h"

#include "platform/database/mysql_handles.h"
#include "platform/system/errors.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cerrno>
#include <cstring>
#include <vector>

#include <errmsg.h>

namespace platform {

namespace {

// Most values fit here; a longer one is read again whole with
// mysql_stmt_fetch_column once its real length is known.
constexpr unsigned long kInitialBuffer = 4096;
// Compared with a field's charsetnr: kindOf sends otherwise unlisted types that carry it to Bytes
// instead of Text, and fetchAll flags BLOB-type columns that carry it as blob.
constexpr unsigned int kBinaryCharset = 63;

using Kind = DbValueKind;

// Decides both how fetchAll binds a column and how readColumn converts it; string and blob types
// fall to the default branch, where only the charset number separates text from raw bytes.
Kind kindOf(const MYSQL_FIELD &f)
{
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR: return Kind::Integer;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE: return Kind::Float;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: return Kind::Decimal;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_DATETIME2:
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_TIMESTAMP2:
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_TIME2: return Kind::Temporal;
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_GEOMETRY: return Kind::Bytes;
    case MYSQL_TYPE_NULL: return Kind::Null;
    default: return f.charsetnr == kBinaryCharset ? Kind::Bytes : Kind::Text;
    }
}

bool isBlobType(int type)
{
    return type == MYSQL_TYPE_TINY_BLOB || type == MYSQL_TYPE_MEDIUM_BLOB || type == MYSQL_TYPE_LONG_BLOB
        || type == MYSQL_TYPE_BLOB;
}

// Zero-padded decimal: pad(7, 2) gives "07", while a wider value is not cut, so pad(12345, 4)
// gives "12345".
QString pad(unsigned long v, int width)
{
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

// The MySQL text form of a temporal value, so a zero date reads "0000-00-00".
QString formatTemporal(const MYSQL_TIME &t, int type, unsigned int decimals)
{
    // The microseconds are padded to six digits, then cut to the column's scale: second_part
    // 120000 with decimals 3 gives ".120"; a scale outside 1 to 6 adds no fraction.
    auto fraction = [&]() {
        if (decimals == 0 || decimals > 6)
            return QString();
        return QLatin1Char('.') + pad(t.second_part, 6).left(int(decimals));
    };
    const QString date =
        pad(t.year, 4) + QLatin1Char('-') + pad(t.month, 2) + QLatin1Char('-') + pad(t.day, 2);
    const QString mmss = pad(t.minute, 2) + QLatin1Char(':') + pad(t.second, 2);
    switch (type) {
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE: return date;
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_TIME2:
        // Hours carry the day count, so a TIME with day 1 and hour 2 prints as "26:...", and a
        // negative value gets a leading minus.
        return (t.neg ? QStringLiteral("-") : QString()) + pad(t.day * 24 + t.hour, 2) + QLatin1Char(':')
            + mmss + fraction();
    default: return date + QLatin1Char(' ') + pad(t.hour, 2) + QLatin1Char(':') + mmss + fraction();
    }
}

// The client library's own numbers for a link that went away under it.
bool isLostByClient(unsigned int errorNumber)
{
    return errorNumber == CR_SERVER_GONE_ERROR || errorNumber == CR_SERVER_LOST
        || errorNumber == CR_SERVER_LOST_EXTENDED;
}

// Builds the exception from whichever handle holds the error and throws it; [[noreturn]] lets each
// caller put nothing after the call.
[[noreturn]] void raise(MYSQL_STMT *stmt, const DbTextCodec &codec)
{
    // Read first, before anything below can change it.
    const int systemError = errno;
    QString message;
    unsigned int code;
    // A failure on the line itself (a lost connection, a packet too large
    // for the client) is recorded on the connection, not on the statement.
    if (mysql_stmt_errno(stmt) == 0 && stmt->mysql && mysql_errno(stmt->mysql) != 0) {
        message = codec.decode(QByteArray(mysql_error(stmt->mysql)));
        code = mysql_errno(stmt->mysql);
    } else {
        message = codec.decode(QByteArray(mysql_stmt_error(stmt)));
        code = mysql_stmt_errno(stmt);
    }
    // The errno saved on entry, not the current one, decides this case, so an ETIMEDOUT left by
    // the failing call turns the error into DbTimeoutError.
    if (isTimeOut(code, systemError))
        throw DbTimeoutError(message, code);
    throw DatabaseError(message, code);
}

// Storage behind one parameter's MYSQL_BIND; lives until the execute.
struct ParamSlot {
    QByteArray bytes;
    long long integer = 0;
    double real = 0;
    MYSQL_TIME time{};
    unsigned long length = 0;
};

// Fills b with pointers into s, so s must outlive the execute; a missing or null QVariant binds
// SQL NULL and leaves s untouched.
void bindParam(const QVariant &v, const DbTextCodec &codec, ParamSlot &s, MYSQL_BIND &b)
{
    // Zeroing first leaves every field that a case below does not set at 0, such as is_unsigned
    // for signed integers and length for numbers.
    std::memset(&b, 0, sizeof b);
    if (!v.isValid() || v.isNull()) {
        b.buffer_type = MYSQL_TYPE_NULL;
        return;
    }
    auto setBytes = [&](QByteArray bytes, enum_field_types type) {
        s.bytes = std::move(bytes);
        s.length = static_cast<unsigned long>(s.bytes.size());
        b.buffer_type = type;
        b.buffer = s.bytes.data();
        b.buffer_length = s.length;
        b.length = &s.length;
    };
    auto setTime = [&](const QDate &d, const QTime &t, enum_field_types type, enum_mysql_timestamp_type tt) {
        // Only valid parts are copied into a zero-filled s.time: a QDate leaves hour to second at
        // 0, and a QTime leaves year, month and day at 0.
        if (d.isValid()) {
            s.time.year = unsigned(d.year());
            s.time.month = unsigned(d.month());
            s.time.day = unsigned(d.day());
        }
        if (t.isValid()) {
            s.time.hour = unsigned(t.hour());
            s.time.minute = unsigned(t.minute());
            s.time.second = unsigned(t.second());
            // Milliseconds become microseconds: 250 ms gives second_part 250000.
            s.time.second_part = static_cast<unsigned long>(t.msec()) * 1000;
        }
        s.time.time_type = tt;
        b.buffer_type = type;
        b.buffer = &s.time;
    };
    switch (v.typeId()) {
    case QMetaType::QString: setBytes(codec.encode(v.toString()), MYSQL_TYPE_STRING); break;
    case QMetaType::QByteArray: setBytes(v.toByteArray(), MYSQL_TYPE_BLOB); break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
        s.integer = v.toLongLong();
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = &s.integer;
        break;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        // Values above the signed range wrap to negative here; is_unsigned makes the library read
        // the 64 bits as unsigned, so 2^64-1 goes out as that number, not as -1.
        s.integer = static_cast<long long>(v.toULongLong());
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = &s.integer;
        b.is_unsigned = 1;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        s.real = v.toDouble();
        b.buffer_type = MYSQL_TYPE_DOUBLE;
        b.buffer = &s.real;
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        setTime(dt.date(), dt.time(), MYSQL_TYPE_DATETIME, MYSQL_TIMESTAMP_DATETIME);
        break;
    }
    case QMetaType::QDate: setTime(v.toDate(), QTime(), MYSQL_TYPE_DATE, MYSQL_TIMESTAMP_DATE); break;
    case QMetaType::QTime: setTime(QDate(), v.toTime(), MYSQL_TYPE_TIME, MYSQL_TIMESTAMP_TIME); break;
    // Any other type is sent as its toString() text in the connection's encoding.
    default: setBytes(codec.encode(v.toString()), MYSQL_TYPE_STRING); break;
    }
}

// Storage behind one result column's MYSQL_BIND.
struct ColumnSlot {
    Kind kind = Kind::Text;
    QByteArray buffer;
    long long integer = 0;
    double real = 0;
    MYSQL_TIME time{};
    // Each fetch sets this to the value's full length even when the value exceeded the buffer;
    // readColumn compares it with buffer.size().
    unsigned long length = 0;
    my_bool isNull = 0;
    my_bool error = 0;
};

// Converts column index of the row that mysql_stmt_fetch just filled into c; the index is needed
// to fetch a long value again.
QVariant readColumn(MYSQL_STMT *stmt, const DbTextCodec &codec, const MYSQL_FIELD &f, ColumnSlot &c,
                    unsigned int index)
{
    if (c.isNull)
        return QVariant();
    switch (c.kind) {
    case Kind::Integer:
        // The 64 bits hold an unsigned value, and a negative reading means it was above the signed
        // range: -1 stands for 18446744073709551615.
        if ((f.flags & UNSIGNED_FLAG) && c.integer < 0)
            return QVariant(static_cast<qulonglong>(c.integer));
        return QVariant(static_cast<qlonglong>(c.integer));
    case Kind::Float: return QVariant(c.real);
    case Kind::Temporal: return QVariant(formatTemporal(c.time, f.type, f.decimals));
    default: break;
    }
    QByteArray bytes;
    // A 5000-byte value in the 4096-byte buffer arrives as 4096 bytes with length 5000, so the
    // whole value is fetched again from offset 0.
    if (c.length > static_cast<unsigned long>(c.buffer.size())) {
        // Longer than the buffer: read the whole value by itself.
        bytes = QByteArray(static_cast<qsizetype>(c.length), Qt::Uninitialized);
        unsigned long got = 0;
        MYSQL_BIND b;
        std::memset(&b, 0, sizeof b);
        b.buffer_type = MYSQL_TYPE_BLOB;
        b.buffer = bytes.data();
        b.buffer_length = c.length;
        b.length = &got;
        if (mysql_stmt_fetch_column(stmt, &b, index, 0) != 0)
            raise(stmt, codec);
    } else {
        bytes = QByteArray(c.buffer.constData(), static_cast<qsizetype>(c.length));
    }
    switch (c.kind) {
    // Decimals were bound as strings, so the server's digit text is parsed into a double here.
    case Kind::Decimal: return QVariant(bytes.toDouble());
    case Kind::Text: return QVariant(codec.decode(bytes));
    default: return QVariant(bytes);
    }
}

// Fills result.fields with one DbField per column from the metadata, binds every column to its
// ColumnSlot, and appends each fetched row to result.rows.
void fetchAll(MYSQL_STMT *stmt, const DbTextCodec &codec, DbResult &result)
{
    // fields points into this handle, which frees the metadata on return, so it covers the whole
    // fetch loop.
    const MysqlResultHandle meta(mysql_stmt_result_metadata(stmt));
    if (!meta)
        raise(stmt, codec);
    const unsigned int count = mysql_num_fields(meta.get());
    const MYSQL_FIELD *fields = mysql_fetch_fields(meta.get());

    // Both vectors are sized once and never grow, since the binds hold pointers into columns.
    std::vector<ColumnSlot> columns(count);
    std::vector<MYSQL_BIND> binds(count);
    for (unsigned int i = 0; i < count; ++i) {
        const MYSQL_FIELD &f = fields[i];
        DbField field;
        field.name = codec.decode(QByteArray(f.name, int(f.name_length)));
        field.type = f.type;
        field.charsetNr = f.charsetnr;
        field.kind = kindOf(f);
        field.blob = isBlobType(f.type) && f.charsetnr == kBinaryCharset;
        result.fields.append(field);

        ColumnSlot &c = columns[i];
        MYSQL_BIND &b = binds[i];
        std::memset(&b, 0, sizeof b);
        c.kind = kindOf(f);
        b.is_null = &c.isNull;
        b.length = &c.length;
        b.error = &c.error;
        switch (c.kind) {
        case Kind::Integer:
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &c.integer;
            b.is_unsigned = (f.flags & UNSIGNED_FLAG) ? 1 : 0;
            break;
        case Kind::Float:
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &c.real;
            break;
        case Kind::Temporal:
            // Temporal columns keep their own type so the library fills MYSQL_TIME, which
            // formatTemporal later prints.
            b.buffer_type = f.type;
            b.buffer = &c.time;
            break;
        default:
            c.buffer = QByteArray(int(kInitialBuffer), Qt::Uninitialized);
            // Decimals come back as digit text and other strings and blobs as raw bytes; only Text
            // is decoded afterwards.
            b.buffer_type = c.kind == Kind::Decimal ? MYSQL_TYPE_STRING : MYSQL_TYPE_BLOB;
            b.buffer = c.buffer.data();
            b.buffer_length = kInitialBuffer;
            break;
        }
    }
    // A result with no columns binds nothing.
    if (count > 0 && mysql_stmt_bind_result(stmt, binds.data()) != 0)
        raise(stmt, codec);
    // No mysql_stmt_store_result(): the library would keep a copy of every
    // row besides the values read out of it.
    for (;;) {
        const int rc = mysql_stmt_fetch(stmt);
        if (rc == MYSQL_NO_DATA)
            break;
        // MYSQL_DATA_TRUNCATED is expected for values longer than their buffer; readColumn fetches
        // those again whole.
        if (rc != 0 && rc != MYSQL_DATA_TRUNCATED)
            raise(stmt, codec);
        QVector<QVariant> row;
        row.reserve(int(count));
        for (unsigned int i = 0; i < count; ++i)
            row.append(readColumn(stmt, codec, fields[i], columns[i], i));
        result.rows.append(std::move(row));
    }
}

} // namespace

// For example 2013 with ETIMEDOUT is a time-out, while 2013 with errno 0 is a plain lost link.
bool isTimeOut(unsigned int errorNumber, int systemError)
{
    // A read or write that waited out its time-out ends as "lost connection"
    // (2013) or "server has gone away" (2006), a TCP connect as "can't
    // connect" (2003), each with ETIMEDOUT left behind; a link that was
    // dropped ends at once, with no such error.
    return systemError == ETIMEDOUT && (isLostByClient(errorNumber) || errorNumber == CR_CONN_HOST_ERROR);
}

bool isLinkGone(unsigned int errorNumber, ServerKind server)
{
    // A MySQL server that closed an idle link says so first; the library
    // hands that error to the next statement, which finds the link gone.
    if (server == ServerKind::MySQL && errorNumber == kMysqlClientInteractionTimeout)
        return true;
    return isLostByClient(errorNumber);
}

bool isConnectionLost(unsigned int errorNumber, ServerKind server)
{
    // A packet too large for the client library is left unread on the line:
    // the connection cannot go on after it either.
    return isLinkGone(errorNumber, server) || errorNumber == CR_NET_PACKET_TOO_LARGE;
}

// Each failing step throws; the statement handle closes the statement on every exit path, so a
// throw leaves no open statement behind.
DbResult runStatement(MYSQL *mysql, const DbTextCodec &codec, const QString &sql,
                      const QVector<QVariant> &values, bool fetchRows, bool *sent)
{
    // An ETIMEDOUT left from an earlier call must not mark this run's failure.
    errno = 0;
    const MysqlStmtHandle handle(mysql_stmt_init(mysql));
    MYSQL_STMT *stmt = handle.get();
    if (!stmt)
        throw DatabaseError(codec.decode(QByteArray(mysql_error(mysql))), mysql_errno(mysql));

    const QByteArray text = codec.encode(sql);
    if (mysql_stmt_prepare(stmt, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        raise(stmt, codec);

    const unsigned long paramCount = mysql_stmt_param_count(stmt);
    // Checked before binding, since exactly paramCount binds are built and each reads values[i].
    if (paramCount != static_cast<unsigned long>(values.size()))
        throw DatabaseError(QStringLiteral("The statement expects %1 parameters, %2 were given")
                                .arg(paramCount)
                                .arg(values.size()));
    // These live until the function returns, after the execute that reads through the binds.
    std::vector<ParamSlot> params(paramCount);
    std::vector<MYSQL_BIND> binds(paramCount);
    for (unsigned long i = 0; i < paramCount; ++i)
        bindParam(values[int(i)], codec, params[i], binds[i]);
    if (paramCount > 0 && mysql_stmt_bind_param(stmt, binds.data()) != 0)
        raise(stmt, codec);

    // Set before the execute, because once that call is made the server may run the statement even
    // if the call then fails.
    if (sent)
        *sent = true;
    if (mysql_stmt_execute(stmt) != 0)
        raise(stmt, codec);

    DbResult result;
    // Read straight after the execute, before any fetch.
    result.affectedRows = mysql_stmt_affected_rows(stmt);
    if (mysql_stmt_field_count(stmt) > 0) {
        result.hasResultSet = true;
        if (fetchRows) {
            fetchAll(stmt, codec, result);
        } else if (mysql_stmt_store_result(stmt) != 0) {
            raise(stmt, codec);
        }
    }
    return result;
}

} // namespace platform
