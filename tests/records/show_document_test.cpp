// Showing a list row's document: the file, the viewer, the table name, and
// what each failure leaves behind, for both record kinds.

#include "record_tab_fixture.h"

#include "platform/system/errors.h"
#include "records/record_statements.h"
#include "tests/support/fixture_pdfs.h"

#include <sys/stat.h>

namespace {

struct Kind {
    RecordKind kind;
    const char *name;
};
void PrintTo(const Kind &k, std::ostream *os)
{
    *os << k.name;
}

class ShowDocument : public RecordTab, public ::testing::WithParamInterface<Kind> {
protected:
    RecordKind kind() const { return GetParam().kind; }
    bool opd() const { return kind() == RecordKind::OPD; }
    TMainForm::KindParts parts() { return main_->partsOf(kind()); }
    TMainForm::KindParts otherParts() { return main_->partsOf(opd() ? RecordKind::IPD : RecordKind::OPD); }

    // Opens the kind's list on a patient's HN or an admission's AN and makes
    // a row current.
    void openList(const QString &key, int row)
    {
        platform::DbQuery *list = parts().list;
        list->setParam(opd() ? QStringLiteral("hn") : QStringLiteral("an"), key);
        list->open();
        ASSERT_GT(list->recordCount(), row);
        list->setCurrentRow(row);
    }
    // A row whose document exists: 5-page scans in both kinds.
    void openFivePageRow()
    {
        if (opd()) {
            openList(QStringLiteral("0000123"), 1);
            if (parts().list->asString(QStringLiteral("doctype_id")) != QLatin1String("2"))
                parts().list->setCurrentRow(2); // same date: either order
        } else {
            openList(QStringLiteral("6100001"), 1);
        }
    }
    QString fivePageTitle() const
    {
        return opd() ? QStringLiteral("0000123 6112040001 2") : QStringLiteral("6100001 2");
    }
    // A row of the kind with no document in its scan table.
    void openRowWithoutDocument()
    {
        if (opd())
            openList(QStringLiteral("0000123"), 3);
        else
            openList(QStringLiteral("6100002"), 1);
    }
    // A list row whose tbl holds `table`; its keys have a document in the
    // default scan table, which a statement that ignored its condition
    // would find.
    void openRowNamingTable(const QVariant &table)
    {
        const QString tbl = table.isNull() ? QStringLiteral("NULL")
                                           : testsupport::TestDatabase::quoted(table.toString());
        if (opd()) {
            db().exec(
                QStringLiteral("insert into tb_opd (hn, vn, dater, doctype_id, firstname, lastname, tbl) "
                               "values ('0000777', '6707070001', '2024-07-07', 1, 'x', 'y', %1)")
                    .arg(tbl));
            openList(QStringLiteral("0000777"), 0);
        } else {
            db().exec(QStringLiteral("insert into tb_ipd (an, doctype, firstname, lastname, hn, tbl) "
                                     "values ('6700777', 1, 'x', 'y', '0000777', %1)")
                          .arg(tbl));
            openList(QStringLiteral("6700777"), 0);
        }
    }
    void writeOldFile()
    {
        QFile f(parts().fileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left by an earlier run");
    }
};

} // namespace

TEST_P(ShowDocument, WritesTheRowsDocumentAndShowsItFittedToThePage)
{
    writeOldFile();
    openFivePageRow();
    EXPECT_TRUE(parts().viewer->isHidden());
    ASSERT_TRUE(main_->Show_Document(kind(), true));

    const QString fileName = opd() ? QStringLiteral("opd.pdf") : QStringLiteral("ipd.pdf");
    const QByteArray stored = opd()
        ? storedScan(QStringLiteral("tb_opd_detail"), QStringLiteral("vn='6112040001' and doctype_id=2"))
        : storedScan(QStringLiteral("tb_ipd_doctype_detail"), QStringLiteral("an='6100001' and doctype=2"));
    EXPECT_EQ(fileBytes(fileName), stored);
    struct stat st {};
    ASSERT_EQ(::stat(fileName.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // a patient's record: owner only

    platform::PdfViewer *viewer = parts().viewer;
    EXPECT_FALSE(viewer->isHidden());
    EXPECT_EQ(viewer->fileName(), fileName);
    EXPECT_EQ(shownTitle(viewer), fivePageTitle());
    EXPECT_EQ(viewer->pageCount(), 5);
    EXPECT_EQ(viewer->zoomMode(), QPdfView::ZoomMode::FitInView);
    EXPECT_EQ(*parts().table,
              opd() ? QStringLiteral("tb_opd_detail") : QStringLiteral("tb_ipd_doctype_detail"));

    // The statement names the row's table; the keys come from the row.
    platform::DbQuery *detail = parts().detail;
    if (opd()) {
        EXPECT_EQ(detail->sql(),
                  QStringLiteral("select imagescan from tb_opd_detail where vn =  :vn and hn = "
                                 ":hn and doctype_id = :doctype_id"));
        EXPECT_EQ(detail->param(QStringLiteral("hn")), QVariant(QStringLiteral("0000123")));
        EXPECT_EQ(detail->param(QStringLiteral("vn")), QVariant(QStringLiteral("6112040001")));
    } else {
        EXPECT_EQ(detail->sql(),
                  QStringLiteral("select imagescan from tb_ipd_doctype_detail where an =  :an "
                                 "and doctype = :doctype_id"));
        EXPECT_EQ(detail->param(QStringLiteral("an")), QVariant(QStringLiteral("6100001")));
    }
    EXPECT_EQ(detail->param(QStringLiteral("doctype_id")), QVariant(QStringLiteral("2")));

    // The other kind is not touched, and no audit row is written here.
    EXPECT_FALSE(fileExists(otherParts().fileName));
    EXPECT_TRUE(otherParts().viewer->isHidden());
    EXPECT_TRUE(otherParts().table->isEmpty());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(auditRows(RecordKind::OPD).isEmpty());
    EXPECT_TRUE(auditRows(RecordKind::IPD).isEmpty());
}

TEST_P(ShowDocument, ARowWithoutDocumentDeletesTheFileAndEmptiesTheViewer)
{
    openFivePageRow();
    ASSERT_TRUE(main_->Show_Document(kind(), true));

    for (const bool report : {true, false}) {
        SCOPED_TRACE(report);
        platform::MessageSeam::clear();
        openRowWithoutDocument();
        EXPECT_FALSE(main_->Show_Document(kind(), report));
        EXPECT_EQ(messages(), report ? QStringList{QStringLiteral("ไม่พบภาพแสกน")} : QStringList());
        EXPECT_FALSE(fileExists(parts().fileName));
        // Still visible, but the other row's document is gone from it.
        EXPECT_FALSE(parts().viewer->isHidden());
        EXPECT_TRUE(showsNothing(parts().viewer));
        EXPECT_FALSE(parts().table->isEmpty());
    }
}

// A document that is NULL, empty or no PDF is still written and handed to
// the viewer; it simply shows nothing.
TEST_P(ShowDocument, OddDocumentsAreWrittenAsTheyAre)
{
    if (opd()) {
        openList(QStringLiteral("00012345"), 0); // 2020-04-04: bytes that are no PDF
        ASSERT_TRUE(main_->Show_Document(kind(), true));
        EXPECT_EQ(fileBytes(QStringLiteral("opd.pdf")),
                  storedScan(QStringLiteral("tb_opd_detail"), QStringLiteral("vn='6304040002'")));
        openList(QStringLiteral("00012345"), 1);
        if (parts().list->asString(QStringLiteral("doctype_id")) != QLatin1String("4"))
            parts().list->setCurrentRow(2); // the NULL one
    } else {
        openList(QStringLiteral("6100002"), 0); // type 2: NULL
    }
    ASSERT_TRUE(main_->Show_Document(kind(), true));
    EXPECT_TRUE(fileExists(parts().fileName));
    EXPECT_EQ(fileBytes(parts().fileName), QByteArray());
    EXPECT_FALSE(parts().viewer->isHidden());
    EXPECT_TRUE(showsNothing(parts().viewer));
    EXPECT_TRUE(messages().isEmpty());
}

// Every failure before a new document file exists: the error is raised, the
// old file is gone, the table name is the row's, the viewer shows nothing,
// and no "no scan" message follows. A tbl that is no plain table name never
// reaches the server.
TEST_P(ShowDocument, FailuresLeaveNoDocumentOnScreen)
{
    const struct {
        const char *name;
        QVariant tbl;
        bool refusedByName; // false: the server refuses it
    } cases[] = {
        {"empty", QStringLiteral(""), true},
        {"null", QVariant(), true},
        {"no such table", QStringLiteral("tb_no_such_table"), false},
        {"comment mark", QStringLiteral("tb_opd_detail#"), true},
        {"dashes", QStringLiteral("tb_opd_detail -- x"), true},
        {"semicolon", QStringLiteral("tb_opd_detail;"), true},
        {"blank", QStringLiteral("tb opd_detail"), true},
        {"quote", QStringLiteral("tb_opd_detail'"), true},
        {"reserved word", QStringLiteral("select"), false},
    };
    db().exec(QStringLiteral("insert into tb_opd_detail (vn, hn, doctype_id, imagescan) "
                             "values ('6707070001', '0000777', 1, 'another document')"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral(
            "delete from tb_opd where hn = '0000777'; delete from tb_ipd where an = '6700777'"));
        openFivePageRow();
        ASSERT_TRUE(main_->Show_Document(kind(), false));
        platform::MessageSeam::clear();

        openRowNamingTable(c.tbl);
        try {
            main_->Show_Document(kind(), true);
            ADD_FAILURE() << "no error";
        } catch (const platform::DatabaseError &e) {
            if (c.refusedByName)
                EXPECT_TRUE(e.message().contains(QLatin1Char('\'') + c.tbl.toString() + QLatin1Char('\'')))
                    << e.message().toStdString();
            else
                EXPECT_NE(e.serverCode(), 0u) << e.message().toStdString();
        }
        EXPECT_FALSE(fileExists(parts().fileName));
        EXPECT_EQ(*parts().table, c.tbl.toString());
        EXPECT_FALSE(parts().viewer->isHidden());
        EXPECT_TRUE(showsNothing(parts().viewer));
        EXPECT_TRUE(messages().isEmpty());
    }
}

// A text column may keep the table name padded with blanks: the document is
// still found and shown; the row's tbl is kept as read.
TEST_P(ShowDocument, ATableNamePaddedWithBlanksShowsItsDocument)
{
    const QByteArray document = testsupport::makePdf(2, QStringLiteral("padded"));
    db().exec(
        QStringLiteral("insert into tb_opd_detail (vn, hn, doctype_id, imagescan) "
                       "values ('6707070001', '0000777', 1, %1); "
                       "insert into tb_ipd_doctype_detail (an, doctype, imagescan) values ('6700777', 1, %1)")
            .arg(testsupport::TestDatabase::hexLiteral(document)));
    const QString table = opd() ? QStringLiteral("tb_opd_detail") : QStringLiteral("tb_ipd_doctype_detail");
    for (const QString &padded : {table + QStringLiteral(" "), QStringLiteral(" ") + table,
                                  QStringLiteral(" ") + table + QStringLiteral("  ")}) {
        SCOPED_TRACE(padded.toStdString());
        db().exec(QStringLiteral(
            "delete from tb_opd where hn = '0000777'; delete from tb_ipd where an = '6700777'"));
        openRowNamingTable(padded);
        ASSERT_TRUE(main_->Show_Document(kind(), true));
        EXPECT_EQ(fileBytes(parts().fileName), document);
        EXPECT_EQ(parts().viewer->pageCount(), 2);
        EXPECT_EQ(*parts().table, padded);
        EXPECT_TRUE(parts().detail->sql().startsWith(QStringLiteral("select imagescan from ") + table
                                                     + QStringLiteral(" where ")));
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_P(ShowDocument, AnImagescanThatIsNoBlobIsAnError)
{
    db().exec(QStringLiteral(
        "create table tb_text_scan (vn varchar(20), hn varchar(9), doctype_id int, an varchar(50), "
        "doctype int, imagescan text) default charset=tis620; "
        "insert into tb_text_scan values ('6707070001', '0000777', 1, '6700777', 1, 'text, not bytes')"));
    openRowNamingTable(QStringLiteral("tb_text_scan"));
    EXPECT_THROW(main_->Show_Document(kind(), true), platform::DatabaseError);
    EXPECT_FALSE(fileExists(parts().fileName));
    EXPECT_EQ(*parts().table, QStringLiteral("tb_text_scan"));
}

// A table of another database on the same server works as named, and of
// several matching rows the first that the server returns is written.
TEST_P(ShowDocument, AnotherDatabasesTableAndSeveralMatchingRows)
{
    const QString archive = db().database() + QStringLiteral("_archive");
    const QByteArray first = QByteArrayLiteral("%PDF first");
    db().exec(
        QStringLiteral("create database `%1`; create table `%1`.scans (id int auto_increment primary key, "
                       "vn varchar(20), hn varchar(9), doctype_id int, an varchar(50), doctype int, "
                       "imagescan longblob); "
                       "insert into `%1`.scans (vn, hn, doctype_id, an, doctype, imagescan) values "
                       "('6707070001', '0000777', 1, '6700777', 1, %2), "
                       "('6707070001', '0000777', 1, '6700777', 1, 'second')")
            .arg(archive, testsupport::TestDatabase::hexLiteral(first)));
    openRowNamingTable(archive + QStringLiteral(".scans"));
    EXPECT_TRUE(main_->Show_Document(kind(), true));
    EXPECT_EQ(fileBytes(parts().fileName), first);
    db().exec(QStringLiteral("drop database `%1`").arg(archive));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShowDocument,
                         ::testing::Values(Kind{RecordKind::OPD, "Outpatient"},
                                           Kind{RecordKind::IPD, "Inpatient"}),
                         [](const auto &test) { return std::string(test.param.name); });
