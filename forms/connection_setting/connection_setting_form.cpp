#include "forms/connection_setting/connection_setting_form.h"

#include "config/connection_values.h"
#include "config/settings_file.h"
#include "forms/main/main_form.h"
#include "platform/database/database.h"
#include "platform/widgets/guarded_connect.h"
#include "platform/widgets/message_box.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <vector>

TConnectionSettingForm *ConnectionSettingForm = nullptr;

namespace {

// Every instance ever created, in creation order. They belong to the
// application, not to the window that opened them, and are freed at exit.
// QPointer: a window that was handed to another owner and freed there must
// not be freed twice.
std::vector<QPointer<TConnectionSettingForm>> &instances()
{
    static std::vector<QPointer<TConnectionSettingForm>> list;
    return list;
}

platform::DbConnection &connection()
{
    return *requireMainForm().MySQLConnection;
}

} // namespace

TConnectionSettingForm::TConnectionSettingForm() : FormDialog(nullptr)
{
    ConnectionSettingForm = this;
    instances().emplace_back(this);
    createComponents();

    platform::guardedConnect(BtnSave, &QPushButton::clicked, this, &TConnectionSettingForm::BtnSaveClick);
    platform::guardedConnect(BtnCancel, &QPushButton::clicked, this, &TConnectionSettingForm::BtnCancelClick);

    // A read error is reported, and the window is created all the same.
    platform::guarded([this] { FormCreate(); });
}

TConnectionSettingForm::~TConnectionSettingForm()
{
    if (ConnectionSettingForm == this)
        ConnectionSettingForm = nullptr;
}

void TConnectionSettingForm::FormCreate()
{
    Read_INIFile();
}

void TConnectionSettingForm::Read_INIFile()
{
    TConfig &config = requireMainForm().AppConfig;
    settings::readInto(config);
    // The edits show the record's values (each cut to its 50-byte slot),
    // not the file's text.
    TxtPass->setText(config.PASSWORD.text());
    TxtHost->setText(config.DB_SERVER.text());
    TxtPort->setText(config.DB_PORT.text());
    TxtDB->setText(config.DB_NAME.text());
    TxtUser->setText(config.USERNAME.text());
}

settings::ConnectionValues TConnectionSettingForm::typedValues() const
{
    settings::ConnectionValues values;
    values.server = TxtHost->text();
    values.database = TxtDB->text();
    values.username = TxtUser->text();
    values.password = TxtPass->text();
    values.port = TxtPort->text();
    return values;
}

void TConnectionSettingForm::Write_INIFile()
{
    const settings::ConnectionValues values = typedValues();
    // Raises before anything is applied when a key cannot be written.
    settings::write(values);

    platform::DbConnection &db = connection();
    db.close();
    settings::applyConnectionValues(db, values);
}

void TConnectionSettingForm::BtnSaveClick()
{
    platform::DbConnection &db = connection();
    db.close();
    settings::applyConnectionValues(db, typedValues());
    db.open();

    if (db.isConnected()) {
        Write_INIFile();
        platform::showMessage(QStringLiteral("Connect successful"));
        done(1);
    } else {
        platform::showMessage(QStringLiteral("Connect ZELVBO Error"));
    }
}

void TConnectionSettingForm::BtnCancelClick()
{
    done(2);
}

void TConnectionSettingForm::setVisible(bool visible)
{
    // Centred on the main window, not on the screen: the window has no parent
    // of its own. Only the first time: a window handed from one owner to
    // another and shown again stays where the user put it.
    if (visible && !centred_ && MainForm && MainForm->isVisible()) {
        centred_ = true;
        const QRect area = MainForm->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    FormDialog::setVisible(visible);
}

TConnectionSettingForm *createConnectionSettingForm()
{
    return new TConnectionSettingForm;
}

void releaseConnectionSettingForms()
{
    std::vector<QPointer<TConnectionSettingForm>> list;
    list.swap(instances());
    for (const QPointer<TConnectionSettingForm> &form : list)
        delete form.data();
    ConnectionSettingForm = nullptr;
}
