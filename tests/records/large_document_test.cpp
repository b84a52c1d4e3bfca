// Large scans: a document of 50 MB is written and shown whole; one larger
// than the connection will carry ends in the error box, and the program
// goes on working.

#include "record_tab_fixture.h"

#include "tests/support/fixture_pdfs.h"

namespace {

void storeScan(const QString &hn, const QString &vn, const QByteArray &document)
{
    platform::DbConnection admin;
    testsupport::TestDatabase::instance().configure(admin);
    platform::DbQuery insert(&admin);
    insert.setSql(QStringLiteral("insert into tb_opd (hn, vn, dater, doctype_id, firstname, lastname, tbl) "
                                 "values (:hn, :vn, '2025-02-02', 1, 'ใหญ่', 'มาก', 'tb_opd_detail')"));
    insert.setParam(QStringLiteral("hn"), hn);
    insert.setParam(QStringLiteral("vn"), vn);
    insert.execute();
    insert.setSql(QStringLiteral(
        "insert into tb_opd_detail (vn, hn, doctype_id, imagescan) values (:vn, :hn, 1, :scan)"));
    insert.setParam(QStringLiteral("hn"), hn);
    insert.setParam(QStringLiteral("vn"), vn);
    insert.setParam(QStringLiteral("scan"), document);
    insert.execute();
}

} // namespace

TEST_F(RecordTab, AFiftyMegabyteScanIsShownWhole)
{
    const QByteArray document = testsupport::makeLargePdf(50 * 1024 * 1024, QStringLiteral("large"));
    ASSERT_GE(document.size(), 50 * 1024 * 1024);
    storeScan(QStringLiteral("0005050"), QStringLiteral("large"), document);

    searchHN(QStringLiteral("5050"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_TRUE(fileBytes(QStringLiteral("opd.pdf")) == document);
    QPdfDocument expected;
    QFile file(QStringLiteral("opd.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    expected.load(&file);
    EXPECT_EQ(main_->PDFOPD->pageCount(), expected.pageCount());
    EXPECT_GT(main_->PDFOPD->pageCount(), 10);
    EXPECT_EQ(auditRows(RecordKind::OPD).size(), 2);
}

TEST_F(RecordTab, AScanLargerThanTheConnectionCarriesEndsInTheErrorBox)
{
    storeScan(QStringLiteral("0003030"), QStringLiteral("big"), QByteArray(3 * 1024 * 1024, 'p'));
    main_->MySQLConnection->close();
    main_->MySQLConnection->setMaxPacketForTesting(1024 * 1024);

    searchHN(QStringLiteral("3030"));
    ASSERT_EQ(platform::MessageSeam::shown().size(), 1);
    EXPECT_EQ(platform::MessageSeam::shown()[0].kind, platform::BoxKind::Error);
    EXPECT_FALSE(messages()[0].isEmpty());
    EXPECT_FALSE(fileExists(QStringLiteral("opd.pdf")));
    EXPECT_TRUE(auditRows(RecordKind::OPD).isEmpty());

    // The program goes on: the next search connects anew and works.
    platform::MessageSeam::clear();
    searchHN(QStringLiteral("123"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(shownTitle(main_->PDFOPD), QStringLiteral("0000123 6201150002 1"));
}
