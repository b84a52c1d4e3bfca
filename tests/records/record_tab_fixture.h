#pragma once
// A signed-in main window on the test database, working in a folder of its
// own (the document files go to the current folder), with both tabs shown.

#include "main_window_tab.h"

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

class RecordTab : public MainWindowTab {
protected:
    void SetUp() override { openMainWindow(db()); }
    void TearDown() override { closeMainWindow(); }

    static testsupport::TestDatabase &db() { return testsupport::TestDatabase::instance(); }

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

    // Adds a visit of one outpatient document (type 1) and its scan.
    static void storeOpdScan(const QString &hn, const QString &vn, const QString &date,
                             const QByteArray &document)
    {
        platform::DbConnection admin;
        db().configure(admin);
        platform::DbQuery insert(&admin);
        insert.setSql(
            QStringLiteral("insert into tb_opd (hn, vn, dater, doctype_id, firstname, lastname, tbl) "
                           "values (:hn, :vn, :dater, 1, 'ทดสอบ', 'เอกสาร', 'tb_opd_detail')"));
        insert.setParam(QStringLiteral("hn"), hn);
        insert.setParam(QStringLiteral("vn"), vn);
        insert.setParam(QStringLiteral("dater"), date);
        insert.execute();
        insert.setSql(QStringLiteral(
            "insert into tb_opd_detail (vn, hn, doctype_id, imagescan) values (:vn, :hn, 1, :scan)"));
        insert.setParam(QStringLiteral("hn"), hn);
        insert.setParam(QStringLiteral("vn"), vn);
        insert.setParam(QStringLiteral("scan"), document);
        insert.execute();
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

    // The text of every cell of a list, top to bottom.
    static QStringList listCells(const platform::DataGrid *grid)
    {
        QStringList cells;
        const QAbstractItemModel *model = grid->model();
        for (int row = 0; row < model->rowCount(); ++row)
            cells.append(model->index(row, 0).data().toString());
        return cells;
    }
};
