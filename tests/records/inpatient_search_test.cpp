// The inpatient tab as a user works it: the AN as typed, the list by
// document type, the first document shown, row clicks, and the audit rows.

#include "record_tab_fixture.h"

#include "tests/support/code_page_param.h"

#include <QHeaderView>

namespace {

class InpatientSearch : public RecordTab {
protected:
    void SetUp() override
    {
        RecordTab::SetUp();
        // The inpatient tab is made active before each test, so Print and key presses in these
        // tests work on it rather than on the outpatient tab.
        main_->setActivePage(main_->cxTabSheet4);
        // Each time QryIPD opens, its "an" parameter is appended to runs_, so a test sees both how
        // many runs a search made and the exact text each used; main_ as context ends the
        // connection with the window.
        QObject::connect(main_->QryIPD, &platform::DbQuery::opened, main_,
                         [this] { runs_.append(main_->QryIPD->param(QStringLiteral("an")).toString()); });
    }
    // ANs of every opened run, in order; tests clear it before each case they check.
    QStringList runs_;
};

} // namespace

TEST_F(InpatientSearch, ListsTheAdmissionByTypeAndShowsTheFirstDocument)
{
    searchAN(QStringLiteral("6100001"));
    // One search makes one run, with the AN unchanged.
    EXPECT_EQ(runs_, QStringList{QStringLiteral("6100001")});
    // Types 1, 2, 10: in integer order.
    EXPECT_EQ(listCells(main_->cxGrid2),
              (QStringList{QStringLiteral("ใบสรุปการรักษา"), QStringLiteral("บันทึกการพยาบาล"),
                           QStringLiteral("ผลตรวจทางห้องปฏิบัติการ")}));
    EXPECT_EQ(main_->cxGrid2->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("ประเภทเอกสาร"));
    EXPECT_EQ(main_->cxGrid2->horizontalHeader()->sectionSize(0), 150);
    // The first row is current, and its document is the one shown below.
    EXPECT_EQ(main_->QryIPD->currentRow(), 0);

    // The title joins AN and doctype with a space: row 0 of type 1 gives "6100001 1".
    EXPECT_EQ(shownTitle(main_->PDFIPD), QStringLiteral("6100001 1"));
    EXPECT_TRUE(main_->PDFIPD->isVisible());
    EXPECT_EQ(
        fileBytes(QStringLiteral("ipd.pdf")),
        storedScan(QStringLiteral("tb_ipd_doctype_detail"), QStringLiteral("an='6100001' and doctype=1")));
    EXPECT_EQ(main_->IPD_Table, QStringLiteral("tb_ipd_doctype_detail"));
    // Each search leaves a Search row naming patient and HN, then a View row naming the AN.
    EXPECT_EQ(auditActions(RecordKind::IPD),
              (QList<QStringList>{{"Search", "สมชาย ใจดี (0000123)"}, {"View", "an: 6100001"}}));
    EXPECT_TRUE(auditRows(RecordKind::OPD).isEmpty());
    // The outpatient side is not touched.
    EXPECT_FALSE(fileExists(QStringLiteral("opd.pdf")));
    EXPECT_TRUE(main_->PDFOPD->isHidden());
    EXPECT_TRUE(messages().isEmpty());
}

// No zeros, no trimming, one run; the edit keeps what was typed; Enter in it
// starts nothing.
TEST_F(InpatientSearch, TheAnIsUsedExactlyAsTyped)
{
    // Each case pairs a typed text with the rows its single run is expected to find.
    const struct {
        QString typed;
        int rows;
    } cases[] = {
        {QStringLiteral(" 6100001"), 0},
        // Sent with its blank; the server's comparison ignores trailing blanks.
        {QStringLiteral("6100001 "), 3},
        {QStringLiteral("100001"), 0},
        {QString(), 0},
    };
    // Every case must give exactly one run, with TxtAN left holding the typed text.
    for (const auto &c : cases) {
        runs_.clear();
        searchAN(c.typed);
        EXPECT_EQ(runs_, QStringList{c.typed});
        EXPECT_EQ(main_->TxtAN->text(), c.typed);
        EXPECT_EQ(main_->QryIPD->recordCount(), c.rows);
    }
    // The count is taken before the keys are pressed, so the check below proves Enter wrote no
    // audit row.
    const qsizetype audited = auditRows(RecordKind::IPD).size();
    runs_.clear();
    main_->TxtAN->setText(QStringLiteral("6100001"));
    QTest::keyClick(main_->TxtAN, Qt::Key_Return);
    QTest::keyClick(main_->TxtAN, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(runs_.isEmpty());
    EXPECT_EQ(auditRows(RecordKind::IPD).size(), audited);
}

TEST_F(InpatientSearch, RowClicksShowTheirDocumentsAndWriteViewRows)
{
    searchAN(QStringLiteral("6100002")); // types 2 (NULL scan), 3 (no scan row), 99 (no type name)
    EXPECT_EQ(listCells(main_->cxGrid2),
              (QStringList{QStringLiteral("บันทึกการพยาบาล"), QStringLiteral("ใบยินยอมการรักษา"), QString()}));
    EXPECT_EQ(auditRows(RecordKind::IPD).size(), 2); // a NULL scan is still shown and audited

    clickRow(main_->cxGrid2, 2);
    EXPECT_EQ(shownTitle(main_->PDFIPD), QStringLiteral("6100002 99"));
    // Clicking the same row again fetches and audits it again, so two View rows follow the
    // search's two rows.
    clickRow(main_->cxGrid2, 2);
    EXPECT_EQ(auditActions(RecordKind::IPD).mid(2),
              (QList<QStringList>{{"View", "an: 6100002"}, {"View", "an: 6100002"}}));

    main_->cxGrid2->setFocus();
    // Key Up moves the current row from 2 to 1 but fetches nothing; the audit count stays at 2 for
    // the search plus 2 for the clicks.
    QTest::keyClick(main_->cxGrid2, Qt::Key_Up);
    EXPECT_EQ(main_->QryIPD->currentRow(), 1);
    EXPECT_EQ(auditRows(RecordKind::IPD).size(), 4);

    // Row 1 has type 3, which has no scan row: a message, the file removed, the viewer empty and
    // no View row.
    clickRow(main_->cxGrid2, 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("ไม่พบภาพแสกน")});
    EXPECT_FALSE(fileExists(QStringLiteral("ipd.pdf")));
    EXPECT_TRUE(showsNothing(main_->PDFIPD));
    EXPECT_EQ(auditRows(RecordKind::IPD).size(), 4);
}

// No other admission's document stays beside a list that is not its own.
TEST_F(InpatientSearch, NoRowsOrNoFirstDocumentLeavesTheViewerEmpty)
{
    // This admission has a tb_ipd row but no detail row, so its list has one row and no document.
    db().exec(QStringLiteral("insert into tb_ipd (an, doctype, firstname, lastname, hn, tbl) values "
                             "('6100003', 1, 'ไม่มี', 'ภาพ', '0000555', 'tb_ipd_doctype_detail')"));
    searchAN(QStringLiteral("6100001"));
    ASSERT_EQ(shownTitle(main_->PDFIPD), QStringLiteral("6100001 1"));

    // With no rows the query stays open, the earlier file stays on disk, and the viewer is emptied
    // yet not hidden.
    searchAN(QStringLiteral("6199999"));
    EXPECT_TRUE(main_->QryIPD->isOpen());
    EXPECT_EQ(main_->QryIPD->recordCount(), 0);
    EXPECT_TRUE(fileExists(QStringLiteral("ipd.pdf")));
    EXPECT_TRUE(showsNothing(main_->PDFIPD));
    EXPECT_FALSE(main_->PDFIPD->isHidden());

    searchAN(QStringLiteral("6100001"));
    searchAN(QStringLiteral("6100003"));
    EXPECT_EQ(main_->QryIPD->recordCount(), 1);
    EXPECT_FALSE(fileExists(QStringLiteral("ipd.pdf")));
    EXPECT_TRUE(showsNothing(main_->PDFIPD));
    EXPECT_TRUE(messages().isEmpty());
    // 4 counts a Search and a View for each of the two 6100001 searches; the other two searches
    // add none.
    EXPECT_EQ(auditRows(RecordKind::IPD).size(), 4);
}

TEST_F(InpatientSearch, NullNamePartGivesAnEmptySearchDetail)
{
    // The NULL hn makes the Search row's detail empty, while the View row is written as usual.
    db().exec(QStringLiteral(
        "insert into tb_ipd (an, doctype, firstname, lastname, hn, tbl) values "
        "('6100004', 1, 'ชื่อ', 'สกุล', NULL, 'tb_ipd_doctype_detail');"
        "insert into tb_ipd_doctype_detail (an, doctype, imagescan) values ('6100004', 1, '%PDF')"));
    searchAN(QStringLiteral("6100004"));
    EXPECT_EQ(auditActions(RecordKind::IPD), (QList<QStringList>{{"Search", ""}, {"View", "an: 6100004"}}));
}

// Hostile and odd texts are searched as data under both code pages.
class InpatientHostileAn : public AtCodePage<InpatientSearch> {};

TEST_P(InpatientHostileAn, IsSearchedAsDataOnly)
{
    // An AN holding quotes itself, so exactly one of the texts below matches a real row.
    db().exec(QStringLiteral("insert into tb_ipd (an, doctype, firstname, lastname, hn, tbl) values "
                             "('1'' OR ''1', 1, 'x', 'y', '0000777', 'tb_ipd_doctype_detail')"));
    const QStringList texts{
        QStringLiteral("1' OR '1"),     QStringLiteral("' OR 1=1 -- "), QStringLiteral("\\' OR 1=1 -- "),
        QStringLiteral("6100001' -- "), QStringLiteral("6100001\\"),    QStringLiteral("สมชาย"),
        QStringLiteral("josé"),         QStringLiteral("61😀"),          QString(10000, QLatin1Char('6'))};
    for (const QString &typed : texts) {
        SCOPED_TRACE(typed.left(40).toStdString());
        platform::MessageSeam::clear();
        searchAN(typed);
        EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
        // Any row returned must carry exactly the typed AN.
        for (int row = 0; row < main_->QryIPD->recordCount(); ++row)
            EXPECT_EQ(main_->QryIPD->asString(row, QStringLiteral("an")), typed);
        // Only "1' OR '1" finds a row, its one admission; every other text finds none.
        EXPECT_EQ(main_->QryIPD->recordCount(), typed == QLatin1String("1' OR '1") ? 1 : 0);
    }
}

// Runs the test once per code page from thaiCodePages, each named by codePageName.
INSTANTIATE_TEST_SUITE_P(CodePages, InpatientHostileAn, thaiCodePages(), codePageName);
