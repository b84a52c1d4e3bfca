// Text values are narrowed to what the record tables (tis620) can hold before
// they are bound: under a UTF-8 locale the connection speaks utf8mb4, and a
// character that tis620 lacks would otherwise make the server refuse the
// statement ("Illegal mix of collations").

#include "database_fixture.h"

using platform::DbQuery;

namespace {

struct Typed {
    const char *name;
    const char *text;   // UTF-8
    const char *stored; // what the tis620 column holds, as UTF-8
};

const Typed typedTexts[] = {
    {"Ascii", "scan", "scan"},
    {"Thai", "สมชาย ใจดี", "สมชาย ใจดี"},
    {"Accent", "josé", "jose"},
    {"Emoji", "a😀b", "a?b"},
    {"Ellipsis", "a…b", "a?b"},
    // One character never becomes several: a typed "€" must not match "EUR".
    {"Euro", "5€", "5?"},
};

} // namespace

class RecordCharset : public DbLayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(RecordCharset, TextsTheTablesCannotHoldAreSearchedAndStoredAsLookAlikes)
{
    platform::setAnsiCodePage(GetParam());
    db().exec(
        QStringLiteral("drop table if exists typed_%1; "
                       "create table typed_%1 (id int primary key, txt varchar(50)) default charset=tis620")
            .arg(GetParam()));
    DbQuery insert(&connection);
    insert.setSql(QStringLiteral("insert into typed_%1 (id, txt) values (:id, :txt)").arg(GetParam()));
    int id = 0;
    for (const Typed &t : typedTexts) {
        SCOPED_TRACE(t.name);
        const QString text = QString::fromUtf8(t.text);

        // A search in a tis620 table runs and finds nothing for an unknown text.
        DbQuery search;
        ASSERT_NO_THROW(openQuery(search, QStringLiteral("select * from tb_opd_login where username = :u"),
                                  {{"u", text}}));
        EXPECT_EQ(search.recordCount(), 0);

        insert.setParam(QStringLiteral("id"), ++id);
        insert.setParam(QStringLiteral("txt"), text);
        ASSERT_NO_THROW(insert.execute());
        const QList<QStringList> stored =
            db().rows(QStringLiteral("select txt from typed_%1 where id = %2").arg(GetParam()).arg(id));
        // Under code page 874 the connection speaks tis620 itself and the
        // code page's own bytes go through (… and € are characters of 874).
        if (GetParam() == 874 && (QByteArray(t.name) == "Ellipsis" || QByteArray(t.name) == "Euro"))
            continue;
        EXPECT_EQ(stored.value(0).value(0), QString::fromUtf8(t.stored));
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, RecordCharset, ::testing::Values(874, 65001),
                         [](const auto &test) { return "cp" + std::to_string(test.param); });

// In a database whose tables hold any character, nothing is narrowed.
TEST_F(DbLayerTest, Utf8RecordDatabaseKeepsEveryCharacter)
{
    const QString name = db().database() + QStringLiteral("_utf8");
    db().exec(QStringLiteral("drop database if exists `%1`; create database `%1` character set utf8mb4; "
                             "create table `%1`.t (txt varchar(20)) default charset=utf8mb4")
                  .arg(name));
    connection.setDatabase(name);
    DbQuery insert(&connection);
    insert.setSql(QStringLiteral("insert into t (txt) values (:txt)"));
    insert.setParam(QStringLiteral("txt"), QStringLiteral("josé a😀b"));
    insert.execute();
    DbQuery read;
    openQuery(read, QStringLiteral("select txt from t"));
    EXPECT_EQ(read.asString(QStringLiteral("txt")), QStringLiteral("josé a😀b"));
    connection.close();
    db().exec(QStringLiteral("drop database `%1`").arg(name));
}
