#pragma once
// The sign-in window: looks the typed user name and password up in the
// outpatient and inpatient user tables, stores the user's groups and
// permissions in the main window and shows the tabs that they allow.

#include "forms/common/form_dialog.h"

#include <QList>
#include <QPointer>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TConnectionSettingForm;
namespace platform {
class DbQuery;
}

class TLoginForm : public FormDialog {
    Q_OBJECT
public:
    // Sets LoginForm to the new instance.
    TLoginForm();
    // Hands settings windows that are still open back to the application.
    ~TLoginForm() override;

    QFrame *W7Panel1 = nullptr;
    QLabel *W7ActiveLabel1 = nullptr; // title "เข้าสู่ระบบ"
    QLabel *W7ActiveLabel2 = nullptr; // "Username"
    QLabel *W7ActiveLabel3 = nullptr; // "Passoword"
    QLineEdit *TxtUser = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *AdvGlassButton1 = nullptr; // settings
    QPushButton *BtnOK = nullptr;
    QPushButton *cxButton1 = nullptr; // Cancel
    platform::DbQuery *UniQuery1 = nullptr;

    // False only when both fields of the window that LoginForm names are empty.
    bool Validate_User();
    // One sign-in attempt; ends the window with 1 (signed in with at least one
    // permission) or 2 (no permission), or leaves it open for another try.
    void BtnOKClick();
    // Ends the window with 2.
    void cxButton1Click();
    // Opens one more connection settings window, modeless, above this one.
    void AdvGlassButton1Click();
    // Key-down in the password field: Enter signs in (BtnOKClick), whatever
    // modifier is held; the key still goes on to the field. Other keys do
    // nothing.
    void txtPasswordKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

protected:
    // Centred on the whole screen (not its work area) when shown.
    void showEvent(QShowEvent *event) override;

public:
    // Ends the window with the result, then hands the settings windows it
    // opened back to the application.
    void done(int result) override;

private:
    void createComponents();
    // Runs a user-table statement with the typed name and password; true
    // when it found a row.
    bool findUser(const QString &sql);
    // The group of the found row: usergroup without trailing blanks and
    // control characters, as an integer.
    int userGroup() const;
    // Settings windows opened here and still parented to this window are
    // given back to the application; open ones stay on screen.
    void releaseSettingsWindows();
    QList<QPointer<TConnectionSettingForm>> settingsWindows_;
};

// The newest instance; nullptr once it has been released.
extern TLoginForm *LoginForm;
