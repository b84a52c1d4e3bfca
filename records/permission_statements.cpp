#include "records/permission_statements.h"

#include <QStringList>

namespace records {

namespace {

// The statement's lines: "SELECT", "sum(", one term line per column in the
// order doc0, doc999, doc1 .. doc<lastDoc> (the last term closes the sum and
// names it cc), then the table and the group condition.
QString permissionSql(int lastDoc, const QString &table)
{
    QList<int> columns{0, 999};
    for (int n = 1; n <= lastDoc; ++n)
        columns.append(n);

    QStringList lines{QStringLiteral("SELECT"), QStringLiteral("sum(")};
    for (int i = 0; i < columns.size(); ++i) {
        const QString term = QStringLiteral("if(doc%1>1,1,0)").arg(columns[i]);
        lines.append(i + 1 < columns.size() ? term + QLatin1Char('+') : term + QStringLiteral(") as cc"));
    }
    lines << QStringLiteral("FROM") << table << QStringLiteral("where groupID = :groupid");
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

QString opdUserSql()
{
    return QStringLiteral("select * from tb_opd_login where username=:username and password = :password");
}

QString ipdUserSql()
{
    return QStringLiteral("select * from tb_ipd_login where username=:username and password = :password");
}

QString opdPermissionSql()
{
    return permissionSql(99, QStringLiteral("tb_opd_group_detail"));
}

QString ipdPermissionSql()
{
    return permissionSql(51, QStringLiteral("tb_ipd_usergroup_detail"));
}

} // namespace records
