// Large scans: a document of 50 MB is written and shown whole; one larger
// than the connection will carry ends in the error box, and the program
// goes on working.

#include "record_tab_fixture.h"

#include "tests/support/fixture_pdfs.h"

TEST_F(RecordTab, AFiftyMegabyteScanIsShownWhole)
{
    const QByteArray document = testsupport::makeLargePdf(50 * 1024 * 1024, QStringLiteral("large"));
    ASSERT_GE(document.size(), 50 * 1024 * 1024);
    storeOpdScan(QStringLiteral("0005050"), QStringLiteral("large"), QStringLiteral("2025-02-02"), document);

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
    storeOpdScan(QStringLiteral("0003030"), QStringLiteral("big"), QStringLiteral("2025-02-02"),
                 QByteArray(3 * 1024 * 1024, 'p'));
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
