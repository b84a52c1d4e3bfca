#pragma once
// The statements of the sign-in: the two user-table look-ups and the group
// permission statements of the main window's QryOPDPermission and
// QryIPDPermission.

#include <QString>

namespace records {

// The typed user name and password travel as the parameters :username and
// :password, never inside the statement text.
QString opdUserSql();
QString ipdUserSql();

// Each permission statement sums, over every row of the group (:groupid), one
// term per permission column that gives 1 when the column's level is above 1;
// the result column cc is the number of such levels, NULL when the table
// holds no row for the group. A group holds the permission when cc > 0.
//
// 106 lines joined with CR LF: columns doc0, doc999, doc1 .. doc99 of
// tb_opd_group_detail.
QString opdPermissionSql();
// 58 lines joined with CR LF: columns doc0, doc999, doc1 .. doc51 of
// tb_ipd_usergroup_detail.
QString ipdPermissionSql();

} // namespace records
