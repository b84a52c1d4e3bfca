/*
 * Binds values through DbQuery parameters and reads them back by column, then compares with what
 * the server itself holds, fetched through db(). The awkward texts and prefixes of a run of every
 * byte value go into a tis620 table under each pairing of code page and sql_mode, and are fetched
 * both by id and by text. Further tests check how each column type is returned, that the fixture
 * scans read back byte for byte, and that multi-megabyte blobs survive a round trip. Each test
 * uses the DbLayerTest fixture's connection and its db() admin helper.
 */
#include "database_fixture.h"

#include "tests/support/fixture_pdfs.h"

#include <QRandomGenerator>

using platform::DbQuery;

namespace {

// One row of the awkward table: id is the primary key and also sets how many blob bytes go with
// the text (id * 30).
struct Awkward {
    int id;
    QString text;
};

// Texts that break hand-built quoting or encoding: Thai characters, single and double quotes,
// backslashes, an embedded NUL, a comment marker, and an empty string that must be stored as empty
// rather than NULL. Ids run from 1 to 7, so the blob prefixes run from 30 to 210 bytes.
QList<Awkward> awkwardTexts()
{
    return {
        {1, QStringLiteral("สมชาย ใจดี")},
        {2, QStringLiteral("O'Brien")},
        {3, QStringLiteral("a\\'b")},        // backslash before a quote
        {4, QStringLiteral("ends with \\")}, // trailing backslash
        {5, QStringLiteral("nul") + QChar(0) + QStringLiteral("inside")},
        {6, QStringLiteral("say \"hi\"; --")},
        {7, QString()}, // empty, not NULL
    };
}

// Bytes 0 through 255 in order, so any byte that the binding path alters shows up; callers take
// prefixes with left().
QByteArray everyByte()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b;
}

// One instantiation of the round-trip test: the ANSI code page the process runs under and the
// sql_mode set on the session.
struct Mode {
    int codePage;
    const char *sqlMode; // nullptr: the server's default
};

// Lets gtest print a Mode readably in failure messages.
void PrintTo(const Mode &m, std::ostream *os)
{
    *os << "code page " << m.codePage << ", sql_mode " << (m.sqlMode ? m.sqlMode : "(server default)");
}

// Test names must be identifiers, so the mode text itself is not used: any non-null sqlMode
// becomes _NoBackslashEscapes, e.g. Mode{65001, "NO_BACKSLASH_ESCAPES"} gives
// cp65001_NoBackslashEscapes.
std::string modeName(const ::testing::TestParamInfo<Mode> &info)
{
    return "cp" + std::to_string(info.param.codePage)
        + (info.param.sqlMode ? "_NoBackslashEscapes" : "_DefaultMode");
}

} // namespace

// Awkward text and bytes go in through parameters and come back unchanged,
// whatever the connection's character set and the session's SQL mode; the
// server stores the text as tis620 bytes (not double-encoded).
class DbLayerAwkwardValues : public DbLayerTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(DbLayerAwkwardValues, RoundTripThroughParameters)
{
    // Set before any parameter is bound, since the conversion of bound text depends on the code
    // page in effect.
    platform::setAnsiCodePage(GetParam().codePage);
    db().exec(QStringLiteral("drop table if exists awkward; "
                             "create table awkward (id int primary key, txt varchar(100), bin blob) "
                             "engine=InnoDB default charset=tis620"));
    // Under NO_BACKSLASH_ESCAPES a backslash in a literal is an ordinary character; reading the
    // mode back proves that the session really runs under it before the backslash texts (ids 3 and
    // 4) are inserted.
    if (GetParam().sqlMode) {
        DbQuery mode(&connection);
        mode.setSql(QStringLiteral("set session sql_mode = '%1'").arg(GetParam().sqlMode));
        mode.execute();
        DbQuery check;
        openQuery(check, QStringLiteral("select @@session.sql_mode as m"));
        ASSERT_EQ(check.asString(QStringLiteral("m")), QString::fromLatin1(GetParam().sqlMode));
    }

    const QByteArray bytes = everyByte();
    DbQuery insert(&connection);
    insert.setSql(QStringLiteral("insert into awkward (id, txt, bin) values (:id, :txt, :bin)"));
    for (const Awkward &a : awkwardTexts()) {
        insert.setParam(QStringLiteral("id"), a.id);
        insert.setParam(QStringLiteral("txt"), a.text);
        // Each row gets a different blob length (id 1 gets 30 bytes, id 7 gets 210), so a row
        // mixed up with another shows as a length mismatch.
        insert.setParam(QStringLiteral("bin"), bytes.left(a.id * 30));
        EXPECT_EQ(insert.execute(), 1u);
    }
    // Row 8 binds invalid QVariants, which must arrive as SQL NULL rather than as empty values; it
    // is checked after the loop.
    insert.setParam(QStringLiteral("id"), 8);
    insert.setParam(QStringLiteral("txt"), QVariant());
    insert.setParam(QStringLiteral("bin"), QVariant());
    insert.execute();

    for (const Awkward &a : awkwardTexts()) {
        SCOPED_TRACE(a.id);
        DbQuery byId;
        openQuery(byId, QStringLiteral("select txt, bin from awkward where id = :id"), {{"id", a.id}});
        ASSERT_EQ(byId.recordCount(), 1);
        EXPECT_EQ(byId.asString(QStringLiteral("txt")), a.text);
        // Text must come back as a QString, not as a byte array.
        EXPECT_EQ(byId.value(QStringLiteral("txt")).typeId(), QMetaType::QString);
        EXPECT_EQ(byId.asBytes(QStringLiteral("bin")), bytes.left(a.id * 30));

        // Matching by the text finds exactly its own row.
        DbQuery byText;
        // Comparing by the bound text must match only its own row; for id 7 the empty text must
        // not match row 8, whose NULL never equals ''.
        openQuery(byText, QStringLiteral("select id from awkward where txt = :t"), {{"t", a.text}});
        ASSERT_EQ(byText.recordCount(), 1);
        EXPECT_EQ(byText.asInteger(QStringLiteral("id")), a.id);

        // What the server holds, seen from the admin side.
        const QList<QStringList> stored = db().rows(
            QStringLiteral("select hex(txt), txt is null, length(bin) from awkward where id = %1").arg(a.id));
        // The column must hold exactly the code page 874 bytes of the text whatever code page the
        // test runs under, so hex() exposes double encoding or UTF-8 bytes stored as if they were
        // tis620.
        EXPECT_EQ(stored[0][0], QString::fromLatin1(platform::toAnsi(a.text, 874).toHex().toUpper()));
        // Zero here confirms that the empty text of id 7 was stored as an empty string and not as
        // NULL.
        EXPECT_EQ(stored[0][1], QStringLiteral("0"));
        EXPECT_EQ(stored[0][2], QString::number(a.id * 30));
    }

    DbQuery nulls;
    openQuery(nulls, QStringLiteral("select txt, bin from awkward where id = 8"));
    EXPECT_TRUE(nulls.isNull(QStringLiteral("txt")));
    EXPECT_TRUE(nulls.isNull(QStringLiteral("bin")));
    // asString gives an empty QString for a NULL.
    EXPECT_EQ(nulls.asString(QStringLiteral("txt")), QString());
}

INSTANTIATE_TEST_SUITE_P(Modes, DbLayerAwkwardValues,
                         ::testing::Values(Mode{874, nullptr}, Mode{874, "NO_BACKSLASH_ESCAPES"},
                                           Mode{65001, nullptr}, Mode{65001, "NO_BACKSLASH_ESCAPES"}),
                         modeName);

// Column types come back as the layer promises: integers, doubles (DECIMAL
// too), dates and times in their MySQL text form, a zero date as
// "0000-00-00", NULL as an invalid QVariant.
TEST_F(DbLayerTest, ColumnTypesReadAsPromised)
{
    DbQuery q;
    openQuery(q,
              QStringLiteral("select 42 as i, cast(18446744073709551615 as unsigned) as u, "
                             "cast(1.25 as decimal(6,2)) as dec_, 2.5e0 as dbl, "
                             "date '2018-12-04' as d, cast('2024-01-02 03:04:05.678' as datetime(3)) as dt, "
                             "cast('2024-01-02 03:04:05' as datetime) as dt0, time '-25:00:01' as t, "
                             "null as n, dater as zero, 'x' as s "
                             "from tb_opd where vn = '5901010003'"));
    ASSERT_EQ(q.recordCount(), 1);
    // Integers come back as 64-bit values: signed ones as qlonglong, and the largest unsigned
    // BIGINT as qulonglong without wrapping.
    EXPECT_EQ(q.value("i"), QVariant(qlonglong(42)));
    EXPECT_EQ(q.value("u"), QVariant(qulonglong(18446744073709551615ull)));
    // DECIMAL is read as a double, so only values exact in binary, such as 1.25, compare equal
    // here.
    EXPECT_EQ(q.value("dec_"), QVariant(1.25));
    EXPECT_EQ(q.value("dbl"), QVariant(2.5));
    EXPECT_EQ(q.value("d"), QVariant(QStringLiteral("2018-12-04")));
    // datetime(3) keeps its three fractional digits, while a plain datetime has none.
    EXPECT_EQ(q.value("dt"), QVariant(QStringLiteral("2024-01-02 03:04:05.678")));
    EXPECT_EQ(q.value("dt0"), QVariant(QStringLiteral("2024-01-02 03:04:05")));
    // A negative TIME of more than 24 hours stays as text, which a QTime could not hold.
    EXPECT_EQ(q.value("t"), QVariant(QStringLiteral("-25:00:01")));
    EXPECT_FALSE(q.value("n").isValid());
    // dater of the fixture row 5901010003 holds a zero date, and it is returned as text rather
    // than as an invalid value.
    EXPECT_EQ(q.value("zero"), QVariant(QStringLiteral("0000-00-00")));

    EXPECT_EQ(q.asString("dec_"), QStringLiteral("1.25"));
    EXPECT_EQ(q.asString("i"), QStringLiteral("42"));
    // asInteger truncates 1.25 to 1, gives 0 for NULL, and throws ConvertError for text that is no
    // number.
    EXPECT_EQ(q.asInteger("dec_"), 1);
    EXPECT_EQ(q.asInteger("n"), 0);
    EXPECT_THROW(q.asInteger("s"), platform::ConvertError);

    // A zero date also works as a condition under the server's own SQL mode.
    DbQuery zero;
    openQuery(zero, QStringLiteral("select count(*) as c from tb_opd where dater = '0000-00-00'"));
    EXPECT_EQ(zero.asInteger("c"), 1);
}

// The fixture scans are real documents, and a scan reads back byte for byte
// as the server holds it; a BLOB column is told apart from a TEXT one.
TEST_F(DbLayerTest, FixtureScansReadBackWhole)
{
    const QString sql = QStringLiteral(
        "select imagescan from tb_opd_detail where vn = :vn and hn = :hn and doctype_id = :doctype_id");
    struct Case {
        const char *vn, *hn, *doctype;
        const char *kind;
    };
    // One case per kind of content: a multi-page PDF, a single page, an empty blob, a NULL and
    // bytes that are no PDF; each vn, hn and doctype_id triple selects exactly one row.
    const Case cases[] = {
        {"6112040001", "0000123", "2", "five pages"}, {"6201150002", "0000123", "1", "one page"},
        {"6303030001", "00012345", "2", "empty"},     {"6303030001", "00012345", "4", "null"},
        {"6304040002", "00012345", "1", "no pdf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        DbQuery q;
        openQuery(q, sql,
                  {{"hn", QString::fromLatin1(c.hn)},
                   {"vn", QString::fromLatin1(c.vn)},
                   {"doctype_id", QString::fromLatin1(c.doctype)}});
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_TRUE(q.isBlobField(QStringLiteral("imagescan")));
        const QByteArray got = q.asBytes(QStringLiteral("imagescan"));
        // The reference bytes come through the admin connection with the values written into the
        // SQL, so they do not depend on the parameter binding under test.
        const QByteArray stored = db().bytes(
            QStringLiteral("select imagescan from tb_opd_detail where vn = '%1' and doctype_id = %2")
                .arg(QLatin1String(c.vn), QLatin1String(c.doctype)));
        EXPECT_EQ(got, stored);
        const QString kind = QString::fromLatin1(c.kind);
        if (kind == QLatin1String("five pages")) {
            EXPECT_TRUE(got.startsWith("%PDF-"));
            EXPECT_TRUE(got.contains("/Count 5"));
            EXPECT_GT(got.size(), 4096); // longer than one fetch buffer
        } else if (kind == QLatin1String("one page")) {
            EXPECT_TRUE(got.contains("/Count 1"));
        } else if (kind == QLatin1String("empty")) {
            // An empty blob is not NULL, which is what keeps this case apart from the null one.
            EXPECT_FALSE(q.isNull(QStringLiteral("imagescan")));
            EXPECT_TRUE(got.isEmpty());
        } else if (kind == QLatin1String("null")) {
            EXPECT_TRUE(q.isNull(QStringLiteral("imagescan")));
        } else {
            EXPECT_EQ(got, testsupport::notPdfBytes());
        }
    }

    DbQuery text;
    // A text result longer than 65535 characters must still count as text and not as a blob, and
    // must come back whole as 70000 copies of U+0E01.
    openQuery(text,
              QStringLiteral("select vn, convert(repeat('ก', 70000) using utf8mb4) as long_text "
                             "from tb_opd_detail limit 1"));
    EXPECT_FALSE(text.isBlobField(QStringLiteral("vn")));
    EXPECT_FALSE(text.isBlobField(QStringLiteral("long_text")));
    EXPECT_EQ(text.asString(QStringLiteral("long_text")), QString(70000, QChar(0x0E01)));
}

// Scans of several MB come back byte-identical.
TEST_F(DbLayerTest, LargeBlobComesBackWhole)
{
    QByteArray random(6 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator rng(7);
    // fillRange writes 32-bit words, so size / 4 words fill the 6 MB buffer exactly; the fixed
    // seed 7 makes a failure repeatable.
    rng.fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
    const QByteArray pdf = testsupport::makeLargePdf(3 * 1024 * 1024, QStringLiteral("large scan"));
    ASSERT_GE(pdf.size(), 3 * 1024 * 1024);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));

    DbQuery insert(&connection);
    insert.setSql(QStringLiteral(
        "insert into tb_opd_detail (vn, hn, doctype_id, imagescan) values (:vn, '0000001', 1, :scan)"));
    insert.setParam(QStringLiteral("vn"), QStringLiteral("large-random"));
    insert.setParam(QStringLiteral("scan"), random);
    insert.execute();
    insert.setParam(QStringLiteral("vn"), QStringLiteral("large-pdf"));
    insert.setParam(QStringLiteral("scan"), pdf);
    insert.execute();

    DbQuery q;
    openQuery(q,
              QStringLiteral("select vn, imagescan from tb_opd_detail where vn like 'large-%' order by vn"));
    ASSERT_EQ(q.recordCount(), 2);
    // Ordering by vn puts large-pdf before large-random; comparing with == inside EXPECT_TRUE
    // avoids printing megabytes on a failure.
    EXPECT_TRUE(q.value(0, QStringLiteral("imagescan")).toByteArray() == pdf);
    EXPECT_TRUE(q.value(1, QStringLiteral("imagescan")).toByteArray() == random);
}
