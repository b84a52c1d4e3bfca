#pragma once
// A main window on the test database and a sign-in window beside it, as the
// start-up sequence leaves them just before the sign-in is shown.

#include "config/settings_file.h"
#include "forms/login/login_form.h"
#include "forms/main/main_form.h"
#include "platform/database/database.h"
#include "platform/widgets/message_box.h"
#include "tests/support/test_database.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class LoginFormSignIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::setSettingsFilePathForTesting(dir_.filePath("RUVEDI.ini"));
        main_ = std::make_unique<TMainForm>();
        main_->Timer1->stop(); // the tests drive the sign-in themselves
        db().configure(*main_->MySQLConnection);
        login_ = std::make_unique<TLoginForm>();
        platform::MessageSeam::clear();
    }
    void TearDown() override
    {
        login_.reset();
        main_.reset();
        settings::setSettingsFilePathForTesting(QString());
    }

    static testsupport::TestDatabase &db() { return testsupport::TestDatabase::instance(); }

    void type(const QString &user, const QString &password)
    {
        login_->TxtUser->setText(user);
        login_->txtPassword->setText(password);
    }
    // One attempt with OK; the window's result afterwards (0: still open).
    int signIn(const QString &user, const QString &password)
    {
        type(user, password);
        QTest::mouseClick(login_->BtnOK, Qt::LeftButton);
        return login_->result();
    }
    bool tabShown(QWidget *sheet) const
    {
        return main_->cxPageControl1->isTabVisible(main_->cxPageControl1->indexOf(sheet));
    }
    static QStringList messages() { return platform::MessageSeam::texts(); }

    // Runs the sign-in window modally; `drive` acts inside the modal loop.
    // A window that the drive leaves open is ended with -1.
    int runModal(const std::function<void()> &drive)
    {
        QTimer::singleShot(0, login_.get(), [this, drive] {
            drive();
            if (login_->isVisible())
                login_->done(-1);
        });
        return login_->exec();
    }

    QTemporaryDir dir_;
    std::unique_ptr<TMainForm> main_;
    std::unique_ptr<TLoginForm> login_;
};
