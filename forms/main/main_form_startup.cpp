// The deferred start-up sequence (first tick of Timer1) and the settings
// button of the main window.

#include "forms/main/main_form.h"

#include "config/connection_values.h"
#include "forms/connection_setting/connection_setting_form.h"
#include "forms/login/login_form.h"
#include "platform/database/database.h"
#include "platform/widgets/message_box.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Reads the settings file and sets the connection from it. An error here (a
// port that is no integer, as on a first start without a settings file, or
// one outside the port range) is shown in the error box; the caller then
// treats it like a failed connect, so the user is led to the settings window
// and the sign-in rather than left at a main window with nobody signed in.
bool applyStoredSettings(TMainForm &form)
{
    return platform::guarded([&form] {
        form.Read_INIFile();
        settings::applyConnectionValues(*form.MySQLConnection, settings::connectionValuesOf(form.AppConfig));
    });
}

// Every error of the connect is dropped: the settings window that follows is
// the answer to it.
bool tryConnect(platform::DbConnection &db)
{
    try {
        db.setConnected(true);
        return db.isConnected();
    } catch (...) {
        return false;
    }
}

void runStartupSequence(TMainForm &form)
{
    form.MySQLConnection->close();

    if (!applyStoredSettings(form) || !tryConnect(*form.MySQLConnection)) {
        TConnectionSettingForm *settingsWindow = createConnectionSettingForm();
        // On OK the window has left the connection closed with the values it
        // saved; only the record is brought up to date here.
        if (settingsWindow->exec() == 1)
            platform::guarded([&form] { form.Read_INIFile(); });
    }

    auto *signIn = new TLoginForm;
    if (signIn->exec() == 1) {
        if (LoginForm == signIn)
            LoginForm = nullptr;
        delete signIn;
    } else {
        // The event loop ends at its next turn; the program body frees the
        // windows.
        QCoreApplication::quit();
    }
}

} // namespace

void TMainForm::Timer1Timer()
{
    // Stopped first and never started again: the sequence runs once, and no
    // later tick can enter it while its modal windows run their own loops.
    Timer1->stop();
    platform::guarded([this] { runStartupSequence(*this); });
}

void TMainForm::BtnDBClick()
{
    // Modal; the result is not used.
    createConnectionSettingForm()->exec();
}
