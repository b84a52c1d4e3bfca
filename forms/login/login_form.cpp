#include "forms/login/login_form.h"

#include "forms/connection_setting/connection_setting_form.h"
#include "forms/main/main_form.h"
#include "platform/database/database.h"
#include "platform/system/errors.h"
#include "platform/widgets/guarded_connect.h"
#include "platform/widgets/key_down.h"
#include "platform/widgets/message_box.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

TLoginForm *LoginForm = nullptr;

TLoginForm::TLoginForm() : FormDialog(nullptr)
{
    LoginForm = this;
    createComponents();
    // The sign-in's own query, on the main window's connection.
    UniQuery1 = new platform::DbQuery(MainForm ? MainForm->MySQLConnection : nullptr, this);
    UniQuery1->setObjectName(QStringLiteral("UniQuery1"));

    platform::guardedConnect(BtnOK, &QPushButton::clicked, this, &TLoginForm::BtnOKClick);
    platform::guardedConnect(cxButton1, &QPushButton::clicked, this, &TLoginForm::cxButton1Click);
    platform::guardedConnect(AdvGlassButton1, &QPushButton::clicked, this, &TLoginForm::AdvGlassButton1Click);
    platform::connectKeyDown(txtPassword, this, &TLoginForm::txtPasswordKeyDown);
}

TLoginForm::~TLoginForm()
{
    releaseSettingsWindows();
    if (LoginForm == this)
        LoginForm = nullptr;
}

bool TLoginForm::Validate_User()
{
    // The fields of the window that LoginForm names, which is the one being
    // shown; this instance stands in only when there is none.
    const TLoginForm *form = LoginForm ? LoginForm : this;
    return !form->TxtUser->text().isEmpty() || !form->txtPassword->text().isEmpty();
}

void TLoginForm::cxButton1Click()
{
    try {
        done(2);
    } catch (const platform::AppError &e) {
        platform::showMessage(QStringLiteral("Connect Error !!!\r") + e.message());
    } catch (const std::exception &e) {
        platform::showMessage(QStringLiteral("Connect Error !!!\r") + QString::fromLocal8Bit(e.what()));
    }
}

void TLoginForm::AdvGlassButton1Click()
{
    TConnectionSettingForm *form = createConnectionSettingForm();
    // While a modal window runs, Qt blocks input to every other top-level
    // window except the modal window's own child windows. The settings window
    // must be usable beside the sign-in, so it is this window's child (as a
    // window of its own) until the sign-in ends; then it goes back to the
    // application, which owns every settings window.
    form->setParent(this, form->windowFlags() | Qt::Window);
    settingsWindows_.append(form);
    form->show();
    form->raise();
    form->activateWindow();
}

void TLoginForm::releaseSettingsWindows()
{
    for (const QPointer<TConnectionSettingForm> &form : std::as_const(settingsWindows_)) {
        if (!form || form->parent() != this)
            continue;
        const bool visible = form->isVisible();
        form->setParent(nullptr, form->windowFlags());
        if (visible)
            form->show();
    }
    settingsWindows_.clear();
}

void TLoginForm::done(int result)
{
    // Before the hide, which would take this window's child windows with it.
    releaseSettingsWindows();
    FormDialog::done(result);
}

void TLoginForm::txtPasswordKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Shift); // Enter signs in whatever modifier is held
    // Both Enter keys, the main one and the keypad's. Key is left as it is,
    // so the field still gets the key.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        BtnOKClick();
}

void TLoginForm::showEvent(QShowEvent *event)
{
    // The centre of the whole screen, task bars and panels included.
    if (QScreen *s = screen())
        move(s->geometry().center() - rect().center());
    FormDialog::showEvent(event);
}
