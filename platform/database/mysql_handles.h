#pragma once
// Owning Connector/C handles: each frees its object with the library's own
// call when it goes out of scope, so no failure path needs a hand-written
// close. Use these wherever a handle is owned; pass .get() to the library.

#include <memory>

#include <mysql.h>

namespace platform {

struct MysqlClose {
    void operator()(MYSQL *mysql) const { mysql_close(mysql); }
};

// Closing a statement also drops any result still pending on it.
struct MysqlStmtClose {
    void operator()(MYSQL_STMT *stmt) const { mysql_stmt_close(stmt); }
};

struct MysqlResultFree {
    void operator()(MYSQL_RES *result) const { mysql_free_result(result); }
};

using MysqlHandle = std::unique_ptr<MYSQL, MysqlClose>;
using MysqlStmtHandle = std::unique_ptr<MYSQL_STMT, MysqlStmtClose>;
using MysqlResultHandle = std::unique_ptr<MYSQL_RES, MysqlResultFree>;

} // namespace platform
