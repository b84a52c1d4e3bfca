#pragma once
// The statements of the document lists, the document (BLOB) statements and
// the audit inserts, as the main window's queries hold them. Every value a
// user types or the database returns travels as a ":name" parameter.

#include "platform/database/database.h"
#include "records/record_kind.h"

#include <QList>
#include <QString>

namespace records {

// The list of a patient's outpatient documents (parameter :hn), newest first:
// six lines joined with CR LF.
QString opdListSql();
// The list of an admission's documents (parameter :an), by document type:
// six lines joined with CR LF.
QString ipdListSql();
// The fields that each list's result must have.
QList<platform::DeclaredField> opdListFields();
QList<platform::DeclaredField> ipdListFields();

// The audit insert of a kind: two lines joined with CR LF, parameters
// :username, :action, :detail, :idate, :ipaddr.
QString logSql(RecordKind kind);

// The document statement for a list row whose tbl names `table`. Blanks
// around the name are dropped; what remains must be a plain name (see
// isPlainTableName); any other raises
// platform::DatabaseError naming it, so that it never reaches the statement.
QString documentSql(RecordKind kind, const QString &table);

// The document statement's parameters, in the order they are set, each with
// the list column it is taken from.
struct ParameterSource {
    QString parameter;
    QString column;
};
QList<ParameterSource> documentParameters(RecordKind kind);

// One identifier, or a database name, a dot and an identifier, each made of
// ASCII letters, digits, "_" and "$" only: nothing that could end the name
// early, quote it, comment out the rest of the statement or add another.
bool isPlainTableName(const QString &name);

} // namespace records
