/*
 * Checks the query object against the fixture data. It covers fetching and order in the outpatient
 * and inpatient lists, field lookup by name without regard to case, current-row bounds, empty and
 * failed runs, named parameters and how they are bound, and execute() for an insert. The
 * outpatient test is a value-parameterised suite run once for each code page. Fields are read
 * through value() and asString(), either at a given row index or, without one, at the current row.
 */
#include "database_fixture.h"

#include <QDateTime>
#include <QSignalSpy>

using platform::DbQuery;

// The outpatient list: every row fetched, newest first, the first current;
// zero dates and a missing type name as the list statement makes them. Run
// under both code pages, since the Thai text is decoded from each.
class DbLayerOpdList : public DbLayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(DbLayerOpdList, FetchesAllRowsInOrderWithTheFirstCurrent)
{
    // GetParam() is 874 or 65001, from the instantiation below; the fixture's TearDown puts UTF-8
    // back afterwards.
    platform::setAnsiCodePage(GetParam());
    DbQuery q;
    // The steps are spelled out here instead of using openQuery, so that paramNames() can be
    // checked between setSql and setParam.
    q.setConnection(&connection);
    q.setSql(opdListSql());
    EXPECT_EQ(q.paramNames(), QStringList{QStringLiteral("hn")});
    q.setParam(QStringLiteral("hn"), QStringLiteral("0000123"));
    QSignalSpy opened(&q, &DbQuery::opened);
    QSignalSpy row(&q, &DbQuery::currentRowChanged);
    q.open();

    // One open emits opened once and moves the current row to 0 once.
    EXPECT_EQ(opened.size(), 1);
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0][0].toInt(), 0);
    ASSERT_EQ(q.recordCount(), 5);
    EXPECT_EQ(q.currentRow(), 0);
    // Field names come back in the order of the select list.
    EXPECT_EQ(q.fieldNames(), (QStringList{"visit", "vn", "hn", "doctype_id", "fullname", "tbl"}));

    // asString turns the NULL visit of row 3 into an empty string, so the value() check below is
    // what tells NULL apart from empty text.
    const QStringList visits{"15-01-2562 - ใบสั่งยา", "04-12-2561 - ใบสั่งยา", "04-12-2561 - ผลตรวจเลือด",
                             QString(), "ใบรับรองแพทย์"};
    const QStringList vns{"6201150002", "6112040001", "6112040001", "6001010004", "5901010003"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(q.asString(i, QStringLiteral("visit")), visits[i]);
        EXPECT_EQ(q.asString(i, QStringLiteral("vn")), vns[i]);
    }
    EXPECT_FALSE(q.value(3, QStringLiteral("visit")).isValid()); // NULL, not ""
    // An integer column comes back as qlonglong, not as text; this and the next two checks read
    // the current row, row 0.
    EXPECT_EQ(q.value(QStringLiteral("doctype_id")), QVariant(qlonglong(1)));
    EXPECT_EQ(q.asString(QStringLiteral("fullname")), QStringLiteral("สมชาย ใจดี (0000123)"));
    EXPECT_EQ(q.asString(QStringLiteral("tbl")), QStringLiteral("tb_opd_detail"));
}

// Runs the suite once under code page 874 and once under 65001.
INSTANTIATE_TEST_SUITE_P(CodePages, DbLayerOpdList, ::testing::Values(874, 65001));

// The inpatient list orders document types as integers: 1, 2, 10.
TEST_F(DbLayerTest, InpatientListOrdersTypesAsIntegers)
{
    DbQuery q;
    openQuery(q, ipdListSql(), {{"an", QStringLiteral("6100001")}});
    ASSERT_EQ(q.recordCount(), 3);
    QList<qint64> types;
    for (int i = 0; i < 3; ++i)
        types << q.value(i, QStringLiteral("doctype")).toLongLong();
    // Ordering the types as text would put 10 before 2, so 1, 2, 10 shows a numeric order.
    EXPECT_EQ(types, (QList<qint64>{1, 2, 10}));
    EXPECT_EQ(q.asString(2, QStringLiteral("DoctypeName")), QStringLiteral("ผลตรวจทางห้องปฏิบัติการ"));
}

TEST_F(DbLayerTest, FieldsAreFoundByNameWithoutRegardToCase)
{
    DbQuery q;
    // The parameter is set as HN although the statement names it hn; setParam raises on unknown
    // names, so parameter names also match without regard to case.
    openQuery(q, opdListSql(), {{"HN", QStringLiteral("0000123")}});
    EXPECT_EQ(q.asString(QStringLiteral("VN")), QStringLiteral("6201150002"));
    EXPECT_TRUE(q.hasField(QStringLiteral("Doctype_ID")));
    EXPECT_FALSE(q.hasField(QStringLiteral("nosuch")));

    // An unknown field name raises an error that names the field, from value() and isBlobField()
    // alike; hasField is the way to test for a field without raising.
    const platform::DatabaseError e = expectDatabaseError([&] { q.value(QStringLiteral("nosuch")); });
    EXPECT_EQ(e.message(), QStringLiteral("Field 'nosuch' not found"));
    EXPECT_THROW(q.isBlobField(QStringLiteral("nosuch")), platform::DatabaseError);
    // Row 9 is past the 5 rows and raises as well.
    EXPECT_THROW(q.value(9, QStringLiteral("vn")), platform::DatabaseError);
}

TEST_F(DbLayerTest, CurrentRowMovesWithinTheRows)
{
    DbQuery q;
    openQuery(q, opdListSql(), {{"hn", QStringLiteral("0000123")}});
    QSignalSpy row(&q, &DbQuery::currentRowChanged);
    // setCurrentRow clamps its argument: 99 becomes the last row, 4, and -5 becomes 0. Setting the
    // row it already has emits nothing, so the three moves give the three signals 3, 4 and 0.
    q.setCurrentRow(3);
    EXPECT_EQ(q.asString(QStringLiteral("vn")), QStringLiteral("6001010004"));
    q.setCurrentRow(99);
    EXPECT_EQ(q.currentRow(), 4);
    q.setCurrentRow(4); // no change, no signal
    q.setCurrentRow(-5);
    EXPECT_EQ(q.currentRow(), 0);
    ASSERT_EQ(row.size(), 3);
    EXPECT_EQ(row[0][0].toInt(), 3);
    EXPECT_EQ(row[1][0].toInt(), 4);
    EXPECT_EQ(row[2][0].toInt(), 0);
}

// A run that finds nothing is open with 0 rows; every field reads NULL.
TEST_F(DbLayerTest, EmptyResultHasNoCurrentRow)
{
    DbQuery q;
    // hn 12345 matches no row of the fixture data.
    openQuery(q, opdListSql(), {{"hn", QStringLiteral("12345")}});
    EXPECT_TRUE(q.isOpen());
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_EQ(q.currentRow(), -1);
    // With no rows, reading a field gives NULL instead of raising, unlike reading from a closed
    // query.
    EXPECT_FALSE(q.value(QStringLiteral("vn")).isValid());
    EXPECT_EQ(q.asString(QStringLiteral("fullname")), QString());
}

// A failed run leaves the query closed, counting 0 rows; the previous result
// is gone.
TEST_F(DbLayerTest, FailedRunLeavesTheQueryClosed)
{
    DbQuery q;
    openQuery(q, opdListSql(), {{"hn", QStringLiteral("0000123")}});
    ASSERT_EQ(q.recordCount(), 5);
    QSignalSpy closed(&q, &DbQuery::closed);

    // setSql on an open query closes it before the new text is ever run.
    q.setSql(QStringLiteral("select imagescan from tb_no_such_table where vn = :vn"));
    EXPECT_EQ(closed.size(), 1); // setSql drops the held result
    q.setParam(QStringLiteral("vn"), QStringLiteral("1"));
    const platform::DatabaseError e = expectDatabaseError([&] { q.open(); });
    // The server's error number is kept, along with a message naming the missing table.
    EXPECT_EQ(e.serverCode(), 1146u);
    EXPECT_TRUE(e.message().contains(QStringLiteral("tb_no_such_table"))) << e.message().toStdString();
    EXPECT_FALSE(q.isOpen());
    // The failed run also dropped the earlier 5 rows, so reading raises.
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_THROW(q.value(QStringLiteral("imagescan")), platform::DatabaseError);

    // An empty table name is a syntax error, also raised, also closed.
    q.setSql(QStringLiteral("select imagescan from  where vn =  :vn"));
    EXPECT_THROW(q.open(), platform::DatabaseError);
    EXPECT_FALSE(q.isOpen());
    EXPECT_TRUE(connection.isConnected()); // a statement error keeps the link
}

TEST_F(DbLayerTest, ParametersAreSetByNameOnly)
{
    DbQuery q(&connection);
    // :a and :A are one parameter and are listed once as a; :b makes the second.
    q.setSql(QStringLiteral("select :a as x, :A as y, :b as z"));
    EXPECT_EQ(q.paramNames(), (QStringList{"a", "b"}));
    q.setParam(QStringLiteral("a"), 7);
    // Setting a name that the text does not contain raises instead of being ignored.
    const platform::DatabaseError e = expectDatabaseError([&] { q.setParam(QStringLiteral("nosuch"), 1); });
    EXPECT_EQ(e.message(), QStringLiteral("Parameter 'nosuch' not found"));
    q.open(); // b was never set: NULL
    // Both x and y read the value given to a, as a qlonglong.
    EXPECT_EQ(q.value(QStringLiteral("x")), QVariant(qlonglong(7)));
    EXPECT_EQ(q.value(QStringLiteral("y")), QVariant(qlonglong(7)));
    EXPECT_TRUE(q.isNull(QStringLiteral("z")));

    q.setSql(QStringLiteral("select :a as x")); // a new text resets the values
    // Parameter values must be set again after every setSql.
    EXPECT_FALSE(q.param(QStringLiteral("a")).isValid());
}

// Values are bound, never spliced: hostile text matches nothing, and a
// password with a quote and a backslash matches exactly itself.
TEST_F(DbLayerTest, HostileTextIsOnlyAValue)
{
    const QString sql = QStringLiteral("select * from tb_opd_login where username = :u and password = :p");
    // Each case gives a user, a password and the number of rows the login lookup must find. Only
    // o'hara with the password holding one quote and one backslash finds a row. Any splicing or
    // escaping that changed a quote or a backslash would turn that 1 into 0 or let another case
    // match.
    const struct {
        const char *user;
        const char *password;
        int rows;
    } cases[] = {
        {"' OR 1=1 -- ", "' OR 1=1 -- ", 0}, {"\\' OR 1=1 -- ", "x", 0},
        {"both", "x' OR 'a'='a", 0},         {"both' -- ", "", 0},
        {"o'hara", "pa'ss\\word", 1},        {"o'hara", "pa'ssword", 0},
        {"o'hara", "pa'ss\\\\word", 0},
    };
    // The login table's row count, taken before and after, shows that no case changed the table.
    const auto users = [] { return db().rows(QStringLiteral("select count(*) from tb_opd_login"))[0][0]; };
    const QString before = users();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        SCOPED_TRACE(c.password);
        DbQuery q;
        openQuery(q, sql, {{"u", QString::fromUtf8(c.user)}, {"p", QString::fromUtf8(c.password)}});
        EXPECT_EQ(q.recordCount(), c.rows);
    }
    EXPECT_EQ(users(), before);
}

// The audit insert as the main window holds it: execute() without a result,
// the date-time sent with its milliseconds.
TEST_F(DbLayerTest, ExecuteRunsTheAuditInsert)
{
    DbQuery q(&connection);
    // The statement keeps its CR LF line break and mixes literal values with named parameters.
    q.setSql(QStringLiteral(
        "insert into tb_opd_logfile (username,logtype,program,actions,details,ldate,ipaddr) \r\n"
        "values (:username,'W','QVZPrint',:action,:detail,:idate,:ipaddr)"));
    // Each pair is the text the server must store and the QDateTime sent. The first keeps its 123
    // milliseconds, and the two straddle the end of a leap-year February.
    const QList<QPair<QString, QDateTime>> times{
        {"2024-02-29 23:59:58.123", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123))},
        {"2024-03-01 00:00:05.000", QDateTime(QDate(2024, 3, 1), QTime(0, 0, 5))},
    };
    for (const auto &t : times) {
        // Every parameter is set again on each pass, and execute() returns the affected row count
        // for each insert.
        q.setParam(QStringLiteral("username"), QStringLiteral("o'hara"));
        q.setParam(QStringLiteral("action"), QStringLiteral("Search"));
        q.setParam(QStringLiteral("detail"), QStringLiteral("ปีเตอร์ O'Brien (000123456)"));
        q.setParam(QStringLiteral("idate"), t.second);
        q.setParam(QStringLiteral("ipaddr"), QString());
        EXPECT_EQ(q.execute(), 1u);
    }
    // Read back through the test database's own link and ordered by id, so rows[0] is the first
    // insert.
    const QList<QStringList> rows =
        db().rows(QStringLiteral("select username, logtype, program, actions, details, ldate, ipaddr is null "
                                 "from tb_opd_logfile where program = 'QVZPrint' order by id"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(
        rows[0],
        (QStringList{"o'hara", "W", "QVZPrint", "Search", "ปีเตอร์ O'Brien (000123456)", times[0].first, "0"}));
    // Only ldate of the second row is compared, to see whole seconds stored with .000.
    EXPECT_EQ(rows[1][5], times[1].first);
}
