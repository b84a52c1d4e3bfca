#pragma once
// A main window signed in on a MariaDB server of the test's own, for tests
// that drop, restart or stop the server under it. Works in a folder of its
// own (the document files go to the current folder); both tabs shown.

#include "forms/main/main_form.h"
#include "platform/database/database.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/pdf_viewer.h"
#include "tests/gui/gui_wait.h"
#include "tests/support/private_server.h"
#include "tests/support/test_database.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

class PrivateServerTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousFolder_ = QDir::currentPath();
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
        server_ = std::make_unique<testsupport::PrivateServer>();
        db_ = std::make_unique<testsupport::TestDatabase>(server_->dir());
        platform::MessageSeam::clear();
        main_ = std::make_unique<TMainForm>();
        main_->Timer1->stop(); // no start-up sequence: the test signs in itself
        db_->configure(*main_->MySQLConnection);
        main_->loginuser = QStringLiteral("doctor");
        main_->setTabSheetVisible(main_->cxTabSheet3, true);
        main_->setTabSheetVisible(main_->cxTabSheet4, true);
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    }
    void TearDown() override
    {
        main_.reset();
        db_.reset();
        server_.reset();
        QDir::setCurrent(previousFolder_);
    }

    void searchHN(const QString &typed = QStringLiteral("123"))
    {
        main_->TxtHN->setText(typed);
        QTest::mouseClick(main_->BtnHNSearch, Qt::LeftButton);
    }
    void searchAN(const QString &typed = QStringLiteral("6100001"))
    {
        main_->TxtAN->setText(typed);
        QTest::mouseClick(main_->BtnANSearch, Qt::LeftButton);
    }
    // A press and release on a row of a list, as the user clicks it.
    static void clickRow(platform::DataGrid *grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(qMin(cell.left() + 20, grid->viewport()->width() - 5), cell.center().y()));
    }

    int auditCount(const QString &table) const
    {
        return db_->rows(QStringLiteral("select count(*) from %1").arg(table))[0][0].toInt();
    }
    // True once the server has no connection of the program's login left.
    bool programLinkGone() const
    {
        return db_->rows(QStringLiteral("select count(*) from information_schema.processlist "
                                        "where user = '%1'")
                             .arg(db_->user()))[0][0]
            == QLatin1String("0");
    }
    static QStringList messages() { return platform::MessageSeam::texts(); }

    QTemporaryDir folder_;
    QString previousFolder_;
    std::unique_ptr<testsupport::PrivateServer> server_;
    std::unique_ptr<testsupport::TestDatabase> db_;
    std::unique_ptr<TMainForm> main_;
};
