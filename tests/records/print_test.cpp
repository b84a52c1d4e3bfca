// Print hands the active tab's document file, by its absolute path, to the
// desktop's PDF application, when that tab's list holds rows; nothing else.

#include "record_tab_fixture.h"

#include "platform/system/shell_open.h"

#include <QUrl>

namespace {

class Print : public RecordTab {
protected:
    void SetUp() override
    {
        RecordTab::SetUp();
        platform::setDefaultApplicationForTesting([this](const QUrl &url) { handed_.append(url); });
    }
    void TearDown() override
    {
        platform::setDefaultApplicationForTesting(nullptr);
        RecordTab::TearDown();
    }
    void press() { QTest::mouseClick(main_->BtnPrint, Qt::LeftButton); }
    QUrl file(const QString &name) const { return QUrl::fromLocalFile(folder_.filePath(name)); }

    QList<QUrl> handed_;
};

} // namespace

TEST_F(Print, HandsTheActiveTabsFileOncePerPress)
{
    press(); // nothing searched yet
    EXPECT_TRUE(handed_.isEmpty());

    searchHN(QStringLiteral("123"));
    press();
    press();
    EXPECT_EQ(handed_, (QList<QUrl>{file(QStringLiteral("opd.pdf")), file(QStringLiteral("opd.pdf"))}));

    // From the inpatient tab, only its own file, and only with rows.
    handed_.clear();
    main_->setActivePage(main_->cxTabSheet4);
    press();
    EXPECT_TRUE(handed_.isEmpty());
    searchAN(QStringLiteral("6100001"));
    press();
    EXPECT_EQ(handed_, QList<QUrl>{file(QStringLiteral("ipd.pdf"))});

    // Nothing shown, nothing audited.
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(auditRows(RecordKind::OPD).size(), 2);
    EXPECT_EQ(auditRows(RecordKind::IPD).size(), 2);
}

TEST_F(Print, ListsWithoutRowsHandNothingOver)
{
    searchHN(QStringLiteral("123"));
    ASSERT_TRUE(fileExists(QStringLiteral("opd.pdf")));
    searchHN(QStringLiteral("999")); // no rows: the earlier file stays on disk
    press();
    EXPECT_TRUE(handed_.isEmpty());

    // The connection closing (a Save in the settings window) empties both lists.
    searchHN(QStringLiteral("123"));
    main_->MySQLConnection->close();
    press();
    EXPECT_TRUE(handed_.isEmpty());

    // No active page: the tab that was active is hidden.
    searchHN(QStringLiteral("123"));
    main_->setTabSheetVisible(main_->cxTabSheet3, false);
    ASSERT_EQ(main_->activePage(), nullptr);
    press();
    EXPECT_TRUE(handed_.isEmpty());
}

// The file is not checked: after a row without a document, the missing file
// is handed over all the same.
TEST_F(Print, AMissingFileIsHandedOverAllTheSame)
{
    searchHN(QStringLiteral("123"));
    clickRow(main_->cxGrid1, 3); // no document
    ASSERT_FALSE(fileExists(QStringLiteral("opd.pdf")));
    press();
    EXPECT_EQ(handed_, QList<QUrl>{file(QStringLiteral("opd.pdf"))});
}
