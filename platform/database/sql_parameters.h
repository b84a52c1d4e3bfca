#pragma once
// Finds the ":name" parameters of a statement text and puts "?" in their
// place, so the statement can run as a prepared statement with every value
// bound. Quoted literals ('...', "..."), quoted identifiers (`...`) and
// comments (-- , #, /* */) are copied unchanged: a colon inside them is text.
// A colon that no name letter follows, and a doubled colon "::", are text too.

#include <QString>
#include <QStringList>

namespace platform {

struct ParsedSql {
    QString text;      // the statement with "?" for each parameter
    QStringList names; // one entry per "?", in order; a name may repeat
};

ParsedSql parseSqlParameters(const QString &sql);

} // namespace platform
