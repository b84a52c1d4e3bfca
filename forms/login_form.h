#pragma once
// The sign-in window: looks the typed user name and password up in the
// outpatient and inpatient user tables, stores the user's groups and
// permissions in the main window and shows the tabs that they allow.

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform { class DbQuery; }

class TLoginForm : public QDialog {
    Q_OBJECT
public:
    // Sets LoginForm to the new instance.
    TLoginForm();
    ~TLoginForm() override;

    QFrame *W7Panel1 = nullptr;
    QLabel *W7ActiveLabel1 = nullptr;
    QLabel *W7ActiveLabel2 = nullptr;
    QLabel *W7ActiveLabel3 = nullptr;
    QLineEdit *TxtUser = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *AdvGlassButton1 = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *cxButton1 = nullptr;
    platform::DbQuery *UniQuery1 = nullptr;

    bool Validate_User();
    void BtnOKClick();
    void cxButton1Click();
    void AdvGlassButton1Click();

protected:
    // Enter in the password field signs in; Escape does not end the window.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;
};

// The newest instance.
extern TLoginForm *LoginForm;
