#pragma once
// A signed-in main window on the test database, working in a folder of its
// own (the document files go to the current folder), with both tabs shown.

#include "forms/main/main_form.h"
#include "platform/database/database.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/pdf_viewer.h"
#include "tests/gui/gui_wait.h"
#include "tests/support/qt_printers.h"
#include "tests/support/test_database.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

class RecordTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousFolder_ = QDir::currentPath();
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
        platform::MessageSeam::clear();
        main_ = new TMainForm;
        main_->Timer1->stop(); // no start-up sequence: the test signs in itself
        db().configure(*main_->MySQLConnection);
        main_->loginuser = QStringLiteral("doctor");
        main_->setTabSheetVisible(main_->cxTabSheet3, true);
        main_->setTabSheetVisible(main_->cxTabSheet4, true);
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_));
    }
    void TearDown() override
    {
        delete main_;
        QDir::setCurrent(previousFolder_);
    }

    static testsupport::TestDatabase &db() { return testsupport::TestDatabase::instance(); }
    static QStringList messages() { return platform::MessageSeam::texts(); }

    // The audit rows of a kind, oldest first: username, logtype, program,
    // actions, details, ipaddr.
    static QList<QStringList> auditRows(RecordKind kind)
    {
        return db().rows(QStringLiteral("select username, logtype, program, actions, details, ipaddr "
                                        "from %1 order by id")
                             .arg(kind == RecordKind::OPD ? QStringLiteral("tb_opd_logfile")
                                                          : QStringLiteral("tb_ipd_logfile")));
    }
    // Just action and detail of each audit row.
    static QList<QStringList> auditActions(RecordKind kind)
    {
        QList<QStringList> result;
        for (const QStringList &row : auditRows(kind))
            result.append({row[3], row[4]});
        return result;
    }

    static bool fileExists(const QString &name) { return QFile::exists(name); }
    static QByteArray fileBytes(const QString &name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The document as the scan table holds it.
    static QByteArray storedScan(const QString &table, const QString &condition)
    {
        return db().bytes(QStringLiteral("select imagescan from %1 where %2").arg(table, condition));
    }

    // The title of the document a viewer shows (the fixture PDFs carry their
    // label as title); empty when it shows none.
    static QString shownTitle(platform::PdfViewer *viewer)
    {
        if (viewer->document()->status() != QPdfDocument::Status::Ready)
            return QString();
        return viewer->document()->metaData(QPdfDocument::MetaDataField::Title).toString();
    }
    static bool showsNothing(platform::PdfViewer *viewer)
    {
        return viewer->pageCount() == 0 && viewer->document()->status() != QPdfDocument::Status::Ready;
    }

    // A press and release on a row of a list, as the user clicks it.
    static void clickRow(platform::DataGrid *grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(qMin(cell.left() + 20, grid->viewport()->width() - 5), cell.center().y()));
    }

    void searchHN(const QString &typed)
    {
        main_->TxtHN->setText(typed);
        QTest::mouseClick(main_->BtnHNSearch, Qt::LeftButton);
    }
    void searchAN(const QString &typed)
    {
        main_->TxtAN->setText(typed);
        QTest::mouseClick(main_->BtnANSearch, Qt::LeftButton);
    }

    // The text of every cell of a list, top to bottom.
    static QStringList listCells(const platform::DataGrid *grid)
    {
        QStringList cells;
        const QAbstractItemModel *model = grid->model();
        for (int row = 0; row < model->rowCount(); ++row)
            cells.append(model->index(row, 0).data().toString());
        return cells;
    }

    QTemporaryDir folder_;
    QString previousFolder_;
    TMainForm *main_ = nullptr;
};
