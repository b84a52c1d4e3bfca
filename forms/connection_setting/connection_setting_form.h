#pragma once
// The connection settings window: shows the five database connection values of
// the settings file, tests typed values by connecting the main window's
// connection with them, and writes them to the settings file only when that
// connection opened.

#include "config/settings_file.h"
#include "forms/common/form_dialog.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TConnectionSettingForm : public FormDialog {
    Q_OBJECT
public:
    // Creates a new instance: sets ConnectionSettingForm to it, then reads the
    // settings file (FormCreate). A read error is shown in the error box and the
    // window is created all the same. No parent: like every opening, the
    // instance belongs to the application and lives until exit (see
    // createConnectionSettingForm()).
    TConnectionSettingForm();
    ~TConnectionSettingForm() override;

    QFrame *JvCaptionPanel1 = nullptr;
    QLabel *JvCaptionPanel1Caption = nullptr;
    QGroupBox *AdvGroupBox1 = nullptr;
    QLabel *AdvLabel1 = nullptr; // "Host"
    QLabel *AdvLabel2 = nullptr; // "DataBase"
    QLabel *AdvLabel3 = nullptr; // "User"
    QLabel *AdvLabel4 = nullptr; // "Password"
    QLabel *AdvLabel5 = nullptr; // "Port"
    QLineEdit *TxtHost = nullptr;
    QLineEdit *TxtDB = nullptr;
    QLineEdit *TxtUser = nullptr;
    QLineEdit *TxtPass = nullptr;
    QLineEdit *TxtPort = nullptr;
    QPushButton *BtnSave = nullptr;
    QPushButton *BtnCancel = nullptr;

    void FormCreate();
    void Read_INIFile();
    void Write_INIFile();
    void BtnSaveClick();
    void BtnCancelClick();

    void setVisible(bool visible) override;

private:
    // The values typed into the five edits.
    settings::ConnectionValues typedValues() const;
    void createComponents();
    bool centred_ = false;
};

// The newest instance.
extern TConnectionSettingForm *ConnectionSettingForm;

// Creates a new instance owned by the application (freed at exit).
TConnectionSettingForm *createConnectionSettingForm();
// Frees every instance; called by the program body at exit.
void releaseConnectionSettingForms();
