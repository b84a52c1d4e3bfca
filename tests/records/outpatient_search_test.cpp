// The outpatient tab as a user works it: typing an HN, Enter or the search
// button, the list, the document shown, the rows clicked, and the audit rows
// each action leaves.

#include "record_tab_fixture.h"

#include "platform/widgets/query_table_model.h"
#include "tests/support/code_page_param.h"

namespace {

class OutpatientSearch : public RecordTab {
protected:
    void SetUp() override
    {
        RecordTab::SetUp();
        // The HN of every run of the list, in order.
        QObject::connect(main_->QryOPD, &platform::DbQuery::opened, main_,
                         [this] { runs_.append(main_->QryOPD->param(QStringLiteral("hn")).toString()); });
    }

    // A patient with one visit whose scan table has no row for it.
    static void addPatientWithoutScan(const QString &hn)
    {
        db().exec(
            QStringLiteral("insert into tb_opd (hn, vn, dater, doctype_id, firstname, lastname, tbl) "
                           "values ('%1', '6808080001', '2025-08-08', 1, 'ไม่มี', 'ภาพ', 'tb_opd_detail')")
                .arg(hn));
    }

    QStringList runs_;
};

const QString newestTitle = QStringLiteral("0000123 6201150002 1");

} // namespace

TEST_F(OutpatientSearch, ShortHnIsZeroFilledAndTheNewestDocumentShownAndAudited)
{
    searchHN(QStringLiteral("123"));

    EXPECT_EQ(runs_, QStringList{QStringLiteral("0000123")});
    EXPECT_EQ(main_->TxtHN->text(), QStringLiteral("0000123"));
    // Newest first, Buddhist-era dates; a type without a name shows an empty
    // cell; the undated row shows the type alone, last.
    const QStringList cells = listCells(main_->cxGrid1);
    ASSERT_EQ(cells.size(), 5);
    EXPECT_EQ(cells[0], QStringLiteral("15-01-2562 - ใบสั่งยา"));
    EXPECT_EQ(QStringList(cells.mid(1, 2)).join('|').contains(QStringLiteral("04-12-2561 - ผลตรวจเลือด")),
              true);
    EXPECT_EQ(cells[3], QString());
    EXPECT_EQ(cells[4], QStringLiteral("ใบรับรองแพทย์"));
    EXPECT_EQ(main_->QryOPD->currentRow(), 0);
    EXPECT_EQ(main_->cxGrid1->focusedRow(), 0);
    EXPECT_EQ(main_->cxGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("visit"));

    EXPECT_EQ(fileBytes(QStringLiteral("opd.pdf")),
              storedScan(QStringLiteral("tb_opd_detail"), QStringLiteral("vn='6201150002'")));
    EXPECT_TRUE(main_->PDFOPD->isVisible());
    EXPECT_EQ(shownTitle(main_->PDFOPD), newestTitle);
    EXPECT_EQ(main_->OPD_Table, QStringLiteral("tb_opd_detail"));
    EXPECT_EQ(
        auditActions(RecordKind::OPD),
        (QList<QStringList>{{"Search", "สมชาย ใจดี (0000123)"}, {"View", "hn: 0000123 vn: 6201150002"}}));
    EXPECT_EQ(auditRows(RecordKind::OPD)[0][0], QStringLiteral("doctor"));
    EXPECT_TRUE(auditRows(RecordKind::IPD).isEmpty());
    EXPECT_TRUE(messages().isEmpty());

    // The same search again runs everything again.
    searchHN(QStringLiteral("0000123"));
    EXPECT_EQ(auditRows(RecordKind::OPD).size(), 4);
}

// Which texts the runs use, by what was typed; a run takes place only when
// every earlier one found nothing.
TEST_F(OutpatientSearch, RunsWithLongerZeroFillingUntilRowsAreFound)
{
    const struct {
        const char *typed;
        QStringList runs;
    } cases[] = {
        {"", {"0000000", "00000000", "000000000"}},
        {"12345", {"0012345", "00012345"}},               // found at eight
        {"123456", {"0123456", "00123456", "000123456"}}, // found at nine
        {"1234567", {"1234567", "01234567", "001234567"}},
        {"12345678", {"12345678", "12345678", "012345678"}},
        {"123456789", {"123456789", "123456789", "123456789"}},
        {"1234567890", {"1234567890", "1234567890", "1234567890"}},
        {" 12", {"0000 12", "00000 12", "000000 12"}},
        {"ก1", {"00000ก1", "000000ก1", "0000000ก1"}},
        {"😀", {"00000😀", "000000😀", "0000000😀"}}, // two UTF-16 code units
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        runs_.clear();
        searchHN(QString::fromUtf8(c.typed));
        EXPECT_EQ(runs_, c.runs);
        EXPECT_EQ(main_->TxtHN->text(), c.runs.last());
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_F(OutpatientSearch, EnterSearchesWhateverModifierIsHeld)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } enters[] = {{Qt::Key_Return, Qt::NoModifier},
                  {Qt::Key_Return, Qt::ShiftModifier},
                  {Qt::Key_Return, Qt::ControlModifier},
                  {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto &e : enters) {
        runs_.clear();
        main_->TxtHN->setText(QStringLiteral("123"));
        QTest::keyClick(main_->TxtHN, e.key, e.modifiers);
        EXPECT_EQ(runs_, QStringList{QStringLiteral("0000123")});
    }
    runs_.clear();
    QTest::keyClick(main_->TxtHN, Qt::Key_Tab);
    QTest::keyClick(main_->TxtHN, Qt::Key_Escape);
    EXPECT_TRUE(runs_.isEmpty());
}

// Hostile and odd texts are searched as data under both code pages: nothing
// breaks, and the list holds only rows of that exact HN.
class OutpatientHostileHn : public AtCodePage<OutpatientSearch> {};

TEST_P(OutpatientHostileHn, IsSearchedAsDataOnly)
{
    // A patient whose HN is itself odd is found by exactly that HN.
    db().exec(QStringLiteral("insert into tb_opd (hn, vn, dater, doctype_id, firstname, lastname, tbl) "
                             "values ('1'' OR ''1', 'odd', '2025-01-01', 1, 'x', 'y', 'tb_opd_detail')"));
    const QStringList texts{QStringLiteral("1' OR '1"),       QStringLiteral("' OR 1=1 -- "),
                            QStringLiteral("\\' OR 1=1 -- "), QStringLiteral("0000123' -- "),
                            QStringLiteral("0000123\\"),      QStringLiteral("\"0000123\""),
                            QStringLiteral("สมชาย"),          QStringLiteral("josé"),
                            QStringLiteral("123😀"),           QString(10000, QLatin1Char('9'))};
    for (const QString &typed : texts) {
        SCOPED_TRACE(typed.left(40).toStdString());
        platform::MessageSeam::clear();
        searchHN(typed);
        EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
        EXPECT_TRUE(main_->QryOPD->isOpen());
        for (int row = 0; row < main_->QryOPD->recordCount(); ++row)
            EXPECT_EQ(main_->QryOPD->asString(row, QStringLiteral("hn")), main_->TxtHN->text());
        EXPECT_EQ(main_->QryOPD->recordCount(), typed == QLatin1String("1' OR '1") ? 1 : 0);
    }
    EXPECT_TRUE(auditRows(RecordKind::OPD).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(CodePages, OutpatientHostileHn, thaiCodePages(), codePageName);

TEST_F(OutpatientSearch, RowClicksShowTheirDocumentsAndWriteViewRows)
{
    searchHN(QStringLiteral("123"));
    platform::MessageSeam::clear();

    clickRow(main_->cxGrid1, 4); // the undated visit
    EXPECT_EQ(main_->QryOPD->currentRow(), 4);
    EXPECT_EQ(shownTitle(main_->PDFOPD), QStringLiteral("0000123 5901010003 3"));
    EXPECT_EQ(fileBytes(QStringLiteral("opd.pdf")),
              storedScan(QStringLiteral("tb_opd_detail"), QStringLiteral("vn='5901010003'")));
    clickRow(main_->cxGrid1, 4); // the same row again: fetched and audited again
    EXPECT_EQ(
        auditActions(RecordKind::OPD).mid(2),
        (QList<QStringList>{{"View", "hn: 0000123 vn: 5901010003"}, {"View", "hn: 0000123 vn: 5901010003"}}));

    // Moving with the keys fetches nothing.
    main_->cxGrid1->setFocus();
    QTest::keyClick(main_->cxGrid1, Qt::Key_Up);
    EXPECT_EQ(main_->QryOPD->currentRow(), 3);
    EXPECT_EQ(shownTitle(main_->PDFOPD), QStringLiteral("0000123 5901010003 3"));
    EXPECT_EQ(auditRows(RecordKind::OPD).size(), 4);

    // A row without a document says so and leaves nothing on screen.
    clickRow(main_->cxGrid1, 3);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("ไม่พบภาพแสกน")});
    EXPECT_FALSE(fileExists(QStringLiteral("opd.pdf")));
    EXPECT_TRUE(main_->PDFOPD->isVisible());
    EXPECT_TRUE(showsNothing(main_->PDFOPD));
    EXPECT_EQ(auditRows(RecordKind::OPD).size(), 4);
    EXPECT_EQ(main_->TxtHN->text(), QStringLiteral("0000123"));
}

// A search that lists rows but finds no document for the newest one, or finds
// no rows at all, leaves no other patient's document beside its list.
TEST_F(OutpatientSearch, NoDocumentOrNoRowsLeavesTheViewerEmpty)
{
    addPatientWithoutScan(QStringLiteral("0000555"));
    searchHN(QStringLiteral("123"));
    ASSERT_EQ(shownTitle(main_->PDFOPD), newestTitle);

    searchHN(QStringLiteral("555"));
    EXPECT_EQ(listCells(main_->cxGrid1), QStringList{QStringLiteral("08-08-2568 - ใบสั่งยา")});
    EXPECT_FALSE(fileExists(QStringLiteral("opd.pdf")));
    EXPECT_TRUE(showsNothing(main_->PDFOPD));
    EXPECT_TRUE(main_->PDFOPD->isVisible());
    EXPECT_EQ(main_->OPD_Table, QStringLiteral("tb_opd_detail"));

    searchHN(QStringLiteral("123"));
    ASSERT_EQ(shownTitle(main_->PDFOPD), newestTitle);
    searchHN(QStringLiteral("999"));
    EXPECT_TRUE(main_->QryOPD->isOpen());
    EXPECT_EQ(main_->QryOPD->recordCount(), 0);
    EXPECT_EQ(main_->TxtHN->text(), QStringLiteral("000000999"));
    EXPECT_TRUE(fileExists(QStringLiteral("opd.pdf"))); // the file stays as it was
    EXPECT_TRUE(showsNothing(main_->PDFOPD));

    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(auditRows(RecordKind::OPD).size(), 4);
}

TEST_F(OutpatientSearch, NullNamePartGivesAnEmptySearchDetail)
{
    db().exec(
        QStringLiteral("insert into tb_opd (hn, vn, dater, doctype_id, firstname, lastname, tbl) "
                       "values ('0000444', '6404040004', '2021-04-04', 1, NULL, 'ไม่มีชื่อ', 'tb_opd_detail');"
                       "insert into tb_opd_detail (vn, hn, doctype_id, imagescan) values ('6404040004', "
                       "'0000444', 1, '%PDF x')"));
    searchHN(QStringLiteral("444"));
    EXPECT_EQ(auditActions(RecordKind::OPD),
              (QList<QStringList>{{"Search", ""}, {"View", "hn: 0000444 vn: 6404040004"}}));
}

TEST_F(OutpatientSearch, AFailedListRunClosesTheListAndWritesNothing)
{
    searchHN(QStringLiteral("123"));
    platform::MessageSeam::clear();
    // A column whose type does not fit its declared field.
    db().exec(QStringLiteral("alter table tb_opd modify vn bigint null"));
    searchHN(QStringLiteral("123"));
    ASSERT_EQ(platform::MessageSeam::shown().size(), 1);
    EXPECT_EQ(platform::MessageSeam::shown()[0].kind, platform::BoxKind::Error);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("vn"))) << messages()[0].toStdString();
    EXPECT_FALSE(main_->QryOPD->isOpen());
    EXPECT_EQ(main_->cxGrid1->model()->rowCount(), 0);
    EXPECT_TRUE(fileExists(QStringLiteral("opd.pdf")));
    EXPECT_TRUE(showsNothing(main_->PDFOPD));
    EXPECT_EQ(auditRows(RecordKind::OPD).size(), 2);

    // A missing column fails the same way.
    db().exec(QStringLiteral("alter table tb_opd modify vn varchar(20) null; "
                             "alter table tb_opd_doctype change DocTypeName TypeName varchar(100)"));
    platform::MessageSeam::clear();
    searchHN(QStringLiteral("123"));
    EXPECT_EQ(messages().size(), 1);
    EXPECT_FALSE(main_->QryOPD->isOpen());
}

// A document whose audit insert fails stays shown; the error is reported
// and the search writes no "View" row after a failed "Search" row.
TEST_F(OutpatientSearch, AFailedAuditInsertLeavesTheDocumentShown)
{
    db().exec(QStringLiteral("rename table tb_opd_logfile to tb_opd_logfile_away"));
    searchHN(QStringLiteral("123"));
    db().exec(QStringLiteral("rename table tb_opd_logfile_away to tb_opd_logfile"));
    EXPECT_EQ(shownTitle(main_->PDFOPD), newestTitle);
    ASSERT_EQ(platform::MessageSeam::shown().size(), 1);
    EXPECT_EQ(platform::MessageSeam::shown()[0].kind, platform::BoxKind::Error);
    EXPECT_TRUE(auditRows(RecordKind::OPD).isEmpty());
}

// Closing the connection (a Save in the connection settings window) empties
// the list, and its document leaves the screen with it.
TEST_F(OutpatientSearch, ClosingTheConnectionTakesTheDocumentOffTheScreen)
{
    searchHN(QStringLiteral("123"));
    ASSERT_EQ(shownTitle(main_->PDFOPD), newestTitle);
    main_->MySQLConnection->close();
    EXPECT_EQ(main_->cxGrid1->model()->rowCount(), 0);
    EXPECT_TRUE(showsNothing(main_->PDFOPD));
    EXPECT_TRUE(fileExists(QStringLiteral("opd.pdf")));
}
