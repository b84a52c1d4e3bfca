#pragma once
// What the sign-in and the connection settings windows share as dialogs:
// neither Enter nor Esc presses a button or ends the window (they have no
// default or cancel button), and the close box or the system's close key ends
// a modal opening with 2 (Cancel).

#include <QDialog>

class FormDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent *event) override;
};
