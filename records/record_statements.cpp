/*
 * Builds the SQL text and the parameter lists for the main window's record queries. These are the
 * fixed list statements with their declared result fields, the audit insert for each kind, and the
 * document statement for a row. documentSql is the only builder that puts text taken from data
 * into a statement. It does so only after stripping surrounding blanks and passing
 * isPlainTableName. All other values are named parameters, bound later in the order
 * documentParameters gives.
 */
#include "records/record_statements.h"

#include "platform/system/errors.h"

#include <algorithm>

namespace records {

QString opdListSql()
{
    // visit shows only the doctype name for the zero date. Otherwise it shows day-month-year, then
    // " - " and the name, with 543 added to the year, so a year of 2000 prints as 2543.
    return QStringLiteral(
        "select if(dater='0000-00-00',DocTypeName,concat(concat(DATE_FORMAT(dater,'%d-%m-'),"
        "DATE_FORMAT(dater,'%Y')+543),' - ',DocTypeName)) as visit,vn,hn,tb_opd.doctype_id\r\n"
        ",concat(firstname,' ',lastname,' (',hn,')') as fullname,tbl  from tb_opd \r\n"
        "left join tb_opd_doctype on tb_opd.doctype_id=tb_opd_doctype.doctype_id\r\n"
        "\r\n"
        "where tb_opd.hn =  :hn\r\n"
        "order by dater desc");
}

QString ipdListSql()
{
    return QStringLiteral("select tb_ipd.an,tb_ipd.doctype,tb_ipd_doctype.DoctypeName\r\n"
                          ",concat(firstname,' ',lastname,' (',hn,')') as fullname,tbl  \r\n"
                          " from tb_ipd \r\n"
                          "left join tb_ipd_doctype on tb_ipd.doctype = tb_ipd_doctype.DocID\r\n"
                          "where tb_ipd.an =:an\r\n"
                          "order by tb_ipd.an desc,tb_ipd.doctype  ");
}

QList<platform::DeclaredField> opdListFields()
{
    using F = platform::DeclaredField;
    // The names must match the select's aliases and result columns; doctype_id is the only integer
    // field.
    return {{QStringLiteral("visit"), F::String},    {QStringLiteral("vn"), F::String},
            {QStringLiteral("hn"), F::String},       {QStringLiteral("doctype_id"), F::Integer},
            {QStringLiteral("fullname"), F::String}, {QStringLiteral("tbl"), F::String}};
}

QList<platform::DeclaredField> ipdListFields()
{
    using F = platform::DeclaredField;
    // doctype is the integer join key to DocID; the IPD list has no visit or vn field.
    return {{QStringLiteral("an"), F::String},
            {QStringLiteral("doctype"), F::Integer},
            {QStringLiteral("DoctypeName"), F::String},
            {QStringLiteral("fullname"), F::String},
            {QStringLiteral("tbl"), F::String}};
}

QString logSql(RecordKind kind)
{
    const QString table = kind == RecordKind::OPD ? QStringLiteral("tb_opd_logfile")
                                                  : QStringLiteral("tb_ipd_logfile");
    // Only the table name is substituted into the text. logtype and program are fixed literals,
    // and the remaining values are parameters.
    return QStringLiteral("insert into %1 (username,logtype,program,actions,details,ldate,ipaddr) \r\n"
                          "values (:username,'W','QVZPrint',:action,:detail,:idate,:ipaddr)")
        .arg(table);
}

namespace {

bool isNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    // Characters are compared as UTF-16 code units, so any non-ASCII letter fails, as do a blank,
    // a quote, a backtick or a dot.
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '$';
}

// One or more name characters, nothing else.
bool isPlainPart(QStringView name)
{
    // An empty part fails, which rejects "", ".x" and "x.".
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), isNameCharacter);
}

// A text column may keep a name padded with blanks ('tb_opd_detail '); the
// server would take it so, and so does the statement. Only blanks go: a tab
// or a line break stays and fails the check.
QString withoutSurroundingBlanks(const QString &name)
{
    qsizetype first = 0;
    qsizetype last = name.size();
    // For example, "  tb_opd_detail " trims to "tb_opd_detail". A name made only of blanks becomes
    // empty and then fails the check.
    while (first < last && name[first] == QLatin1Char(' '))
        ++first;
    while (last > first && name[last - 1] == QLatin1Char(' '))
        --last;
    return name.mid(first, last - first);
}

} // namespace

bool isPlainTableName(const QString &name)
{
    // Checked by hand: a regular expression would be compiled on the first
    // document shown, which then waits for it.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return isPlainPart(name);
    // Only the first dot splits the name. A second dot lands in the right part and fails it, so
    // "a.b.c" is refused.
    return isPlainPart(QStringView(name).left(dot)) && isPlainPart(QStringView(name).mid(dot + 1));
}

QString documentSql(RecordKind kind, const QString &table)
{
    const QString name = withoutSurroundingBlanks(table);
    // The error quotes the name as it was given, blanks included.
    if (!isPlainTableName(name))
        throw platform::DatabaseError(
            QStringLiteral("'%1' is not a valid table name for a scanned document").arg(table));
    // The name joins the text unquoted, which is why the check above must come first.
    return QStringLiteral("select imagescan from ") + name
        + (kind == RecordKind::OPD
               ? QStringLiteral(" where vn =  :vn and hn = :hn and doctype_id = :doctype_id")
               : QStringLiteral(" where an =  :an and doctype = :doctype_id"));
}

QList<ParameterSource> documentParameters(RecordKind kind)
{
    if (kind == RecordKind::OPD)
        return {{QStringLiteral("hn"), QStringLiteral("hn")},
                {QStringLiteral("vn"), QStringLiteral("vn")},
                {QStringLiteral("doctype_id"), QStringLiteral("doctype_id")}};
    // For IPD, the :doctype_id parameter takes its value from the list's doctype column, not from
    // a column of the same name.
    return {{QStringLiteral("an"), QStringLiteral("an")},
            {QStringLiteral("doctype_id"), QStringLiteral("doctype")}};
}

} // namespace records
