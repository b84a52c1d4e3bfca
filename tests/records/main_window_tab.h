#pragma once
// A signed-in main window with both tabs shown, working in a folder of its
// own (the document files go to the current folder), and what a user does on
// its tabs. The fixtures of the record tabs build on it with their database.

#include "forms/main/main_form.h"
#include "platform/database/database.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/message_box.h"
#include "tests/support/test_database.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

class MainWindowTab : public ::testing::Test {
protected:
    // Opens the window on the database, signed in as "doctor".
    void openMainWindow(testsupport::TestDatabase &database)
    {
        previousFolder_ = QDir::currentPath();
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
        platform::MessageSeam::clear();
        main_ = new TMainForm;
        main_->Timer1->stop(); // no start-up sequence: the test signs in itself
        database.configure(*main_->MySQLConnection);
        main_->loginuser = QStringLiteral("doctor");
        main_->setTabSheetVisible(main_->cxTabSheet3, true);
        main_->setTabSheetVisible(main_->cxTabSheet4, true);
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_));
    }
    void closeMainWindow()
    {
        delete main_;
        main_ = nullptr;
        if (!previousFolder_.isEmpty())
            QDir::setCurrent(previousFolder_);
    }

    static QStringList messages() { return platform::MessageSeam::texts(); }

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
    // A press and release on a row of a list, as the user clicks it.
    static void clickRow(platform::DataGrid *grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(qMin(cell.left() + 20, grid->viewport()->width() - 5), cell.center().y()));
    }

    QTemporaryDir folder_;
    QString previousFolder_;
    TMainForm *main_ = nullptr;
};
