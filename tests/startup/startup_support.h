#pragma once
// Support for the start-up and settings-window tests: a main window on a
// settings file of the test's own, and a script that answers modal windows
// as a person would, one step for each modal window in the order they come.

#include "config/settings_file.h"
#include "forms/connection_setting/connection_setting_form.h"
#include "forms/login/login_form.h"
#include "forms/main/main_form.h"
#include "platform/database/database.h"
#include "platform/widgets/message_box.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace startuptest {

// Polls for the active modal window; each new one is handed to the next step,
// which must name its class. A modal window that no step expects, or one that
// its step left open for long, fails the test and is closed, so a test never
// hangs on it.
class ModalScript : public QObject {
public:
    using Step = std::function<void(QDialog *)>;

    ModalScript()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }

    ModalScript &then(const char *className, Step step)
    {
        steps_.push_back({QString::fromLatin1(className), std::move(step)});
        return *this;
    }

    // Class names of the modal windows met, in order.
    QStringList seen;
    bool done() const { return steps_.empty(); }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal == last_) {
            if (since_.hasExpired(20000)) {
                ADD_FAILURE() << "modal window left open: " << modal->metaObject()->className();
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->done(2);
                since_.restart();
            }
            return;
        }
        last_ = modal;
        since_.start();
        const QString name = QString::fromLatin1(modal->metaObject()->className());
        seen << name;
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (steps_.empty() || steps_.front().className != name || !dialog) {
            ADD_FAILURE() << "unexpected modal window " << name.toStdString();
            if (dialog)
                dialog->done(2);
            return;
        }
        Step step = std::move(steps_.front().step);
        steps_.pop_front();
        step(dialog);
    }

    struct Entry {
        QString className;
        Step step;
    };
    std::deque<Entry> steps_;
    QTimer timer_;
    QPointer<QWidget> last_;
    QElapsedTimer since_;
};

// A main window on a settings file in a temporary folder; every window is
// freed afterwards. Timer1 is stopped, so that no tick starts the sequence
// while a test runs modal windows of its own, except for the tests of the
// sequence (keepTimer1Running): they get the timer running, as program start
// leaves it, and see the sequence stop it.
class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        iniPath = dir.filePath(QStringLiteral("RUVEDI.ini"));
        settings::setSettingsFilePathForTesting(iniPath);
        platform::MessageSeam::clear();
        platform::MessageSeam::setOnShown(nullptr);
        main = new TMainForm;
        if (!keepTimer1Running)
            main->Timer1->stop();
    }

    void TearDown() override
    {
        platform::MessageSeam::setOnShown(nullptr);
        releaseConnectionSettingForms();
        delete LoginForm;
        delete main.data();
        settings::setSettingsFilePathForTesting(QString());
        settings::failWriteAtKeyForTesting(QString());
    }

    platform::DbConnection &db() { return *main->MySQLConnection; }

    void writeIni(const QByteArray &text)
    {
        QFile file(iniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    void writeSettings(const QString &server, const QString &database, const QString &user,
                       const QString &password, const QString &port)
    {
        settings::write({server, database, user, password, port});
    }

    QString iniText() const
    {
        QFile file(iniPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static void typeValues(TConnectionSettingForm *form, const QString &host, const QString &database,
                           const QString &user, const QString &password, const QString &port)
    {
        form->TxtHost->setText(host);
        form->TxtDB->setText(database);
        form->TxtUser->setText(user);
        form->TxtPass->setText(password);
        form->TxtPort->setText(port);
    }

    static void clickButton(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton); }

    QTemporaryDir dir;
    QString iniPath;
    QPointer<TMainForm> main;
    bool keepTimer1Running = false;
};

} // namespace startuptest
