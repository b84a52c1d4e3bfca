// Save in the connection settings window against the private test server:
// values are written only after the connection opened with them, and every
// Save leaves the connection closed, with the lists of both tabs.

#include "startup_support.h"

#include "config/password_codec.h"
#include "tests/support/test_database.h"

#include <QCoreApplication>

using namespace startuptest;
using testsupport::TestDatabase;
namespace seam = platform::MessageSeam;

namespace {

// The test server's login password "qvz-Test-1" in the settings file's
// encoding, worked out apart from this program (RC4 keyed with SHA-1 of no
// bytes, over the UTF-16LE text, then Base64, in a few lines of Python).
const char testPasswordEncoded[] = "zSNrpZuhqkAUDqOOXwPvnaKqqKg=";

// Adds the shared test server to StartupFixture; SetUp asserts the server's password is the one
// testPasswordEncoded was worked out from, so a changed password fails here rather than at the
// comparison of the file's text.
class SettingsSave : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        server = &TestDatabase::instance();
        ASSERT_EQ(server->password(), QStringLiteral("qvz-Test-1"));
    }

    // Types the server's own host, database, user, password and port, the values a Save can
    // connect with.
    void typeWorking(TConnectionSettingForm *form)
    {
        typeValues(form, server->host(), server->database(), server->user(), server->password(),
                   QString::number(server->port()));
    }

    // Checks that the connection holds exactly the five given values, whether or not it is open.
    void expectConnectionHolds(const QString &host, const QString &database, const QString &user,
                               const QString &password, int port)
    {
        EXPECT_EQ(db().server(), host);
        EXPECT_EQ(db().database(), database);
        EXPECT_EQ(db().username(), user);
        EXPECT_EQ(db().password(), password);
        EXPECT_EQ(db().port(), port);
    }

    TestDatabase *server = nullptr;
};

} // namespace

// Both queries are opened first so the test can see the Save close them, and the port is set to 1
// so the saved port must come from the form. ModalScript presses Save once exec runs; exec returns
// 1 and a single "Connect successful" is shown.
TEST_F(SettingsSave, WorkingValuesAreTestedWrittenAndLeftOnTheClosedConnection)
{
    // Both tabs show a list before the Save.
    server->configure(db());
    main->QryOPD->setParam(QStringLiteral("hn"), QStringLiteral("0000123"));
    main->QryOPD->open();
    main->QryIPD->setParam(QStringLiteral("an"), QStringLiteral("6100001"));
    main->QryIPD->open();
    ASSERT_GT(main->QryOPD->recordCount(), 0);
    db().setPort(1); // the Save must set every value itself

    TConnectionSettingForm *form = createConnectionSettingForm();
    typeWorking(form);
    ModalScript script;
    script.then("TConnectionSettingForm",
                [](QDialog *d) { clickButton(static_cast<TConnectionSettingForm *>(d)->BtnSave); });
    EXPECT_EQ(form->exec(), 1);

    ASSERT_EQ(seam::shown().size(), 1);
    EXPECT_EQ(seam::shown()[0].kind, platform::BoxKind::Message);
    EXPECT_EQ(seam::shown()[0].text, QStringLiteral("Connect successful"));
    EXPECT_FALSE(form->isVisible());

    const QString ini = iniText();
    EXPECT_TRUE(ini.contains(QStringLiteral("DB_SERVER=127.0.0.1"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("DB_NAME=") + server->database()));
    EXPECT_TRUE(ini.contains(QStringLiteral("USERNAME=") + server->user()));
    EXPECT_TRUE(ini.contains(QStringLiteral("PASSWORD=") + QLatin1String(testPasswordEncoded)));
    EXPECT_TRUE(ini.contains(QStringLiteral("DB_PORT=") + QString::number(server->port())));
    // The file holds only the encoded password, never the plain one.
    EXPECT_FALSE(ini.contains(server->password()));

    EXPECT_FALSE(db().isConnected());
    expectConnectionHolds(server->host(), server->database(), server->user(), server->password(),
                          server->port());
    // After the Save the queries are closed and OPD has no rows; the next open below reconnects
    // with the saved values and gets rows again.
    EXPECT_FALSE(main->QryOPD->isOpen());
    EXPECT_EQ(main->QryOPD->recordCount(), 0);
    EXPECT_FALSE(main->QryIPD->isOpen());

    // The next statement opens the connection with the saved values.
    main->QryOPD->open();
    EXPECT_TRUE(db().isConnected());
    EXPECT_GT(main->QryOPD->recordCount(), 0);
}

// A wrong password brings the server's "Access denied" in one error box; the form stays open with
// result 0, no file is written, and the connection is closed but still holds "wrong".
TEST_F(SettingsSave, RefusedLoginShowsTheServerErrorAndWritesNothing)
{
    TConnectionSettingForm *form = createConnectionSettingForm();
    typeWorking(form);
    form->TxtPass->setText(QStringLiteral("wrong"));
    form->show();
    clickButton(form->BtnSave);

    ASSERT_EQ(seam::shown().size(), 1);
    EXPECT_EQ(seam::shown()[0].kind, platform::BoxKind::Error);
    EXPECT_TRUE(seam::shown()[0].text.contains(QStringLiteral("Access denied")))
        << seam::shown()[0].text.toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result(), 0);
    EXPECT_FALSE(QFile::exists(iniPath));
    EXPECT_FALSE(db().isConnected());
    expectConnectionHolds(server->host(), server->database(), server->user(), QStringLiteral("wrong"),
                          server->port());
}

// The write is made to fail at DB_NAME: DB_SERVER already holds the new host, while DB_NAME and
// DB_PORT keep their old values. The connection stays open, and the only box is the error naming
// the file.
TEST_F(SettingsSave, ARefusedWriteLeavesTheConnectionOpenAndShowsNoSuccess)
{
    writeSettings(QStringLiteral("old-host"), QStringLiteral("old-db"), QStringLiteral("old-user"),
                  QStringLiteral("old-pw"), QStringLiteral("1"));
    settings::failWriteAtKeyForTesting(QStringLiteral("DB_NAME"));
    TConnectionSettingForm *form = createConnectionSettingForm();
    typeWorking(form);
    form->show();
    clickButton(form->BtnSave);

    ASSERT_EQ(seam::shown().size(), 1);
    EXPECT_EQ(seam::shown()[0].kind, platform::BoxKind::Error);
    EXPECT_EQ(seam::shown()[0].text, QStringLiteral("Unable to write to ") + iniPath);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(db().isConnected());
    const QString ini = iniText();
    EXPECT_TRUE(ini.contains(QStringLiteral("DB_SERVER=127.0.0.1")));
    EXPECT_TRUE(ini.contains(QStringLiteral("DB_NAME=old-db")));
    EXPECT_TRUE(ini.contains(QStringLiteral("DB_PORT=1")));
}

// The login is named after the process id so parallel test processes do not clash; it is dropped
// right after the Save and before the ASSERT, so a failed check still removes it. The file and the
// connection keep all 60 characters; the next window and AppConfig show the first 50.
TEST_F(SettingsSave, ALongValueIsWrittenWholeAndShownCutInTheNextWindow)
{
    // A login of the test's own whose password takes 60 bytes.
    const QString user = QStringLiteral("qvzlong%1").arg(QCoreApplication::applicationPid());
    const QString password = QStringLiteral("0123456789").repeated(6);
    server->exec(QStringLiteral("CREATE OR REPLACE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2';"
                                "GRANT SELECT ON `%3`.* TO '%1'@'127.0.0.1'")
                     .arg(user, password, server->database()));

    TConnectionSettingForm *form = createConnectionSettingForm();
    typeWorking(form);
    form->TxtUser->setText(user);
    form->TxtPass->setText(password);
    form->show();
    clickButton(form->BtnSave);
    server->exec(QStringLiteral("DROP USER '%1'@'127.0.0.1'").arg(user));

    ASSERT_EQ(seam::texts(), QStringList{QStringLiteral("Connect successful")});
    EXPECT_TRUE(iniText().contains(QStringLiteral("PASSWORD=") + settings::encodePassword(password)));
    EXPECT_EQ(db().password(), password);

    TConnectionSettingForm *next = createConnectionSettingForm();
    EXPECT_EQ(next->TxtPass->text(), password.left(50));
    EXPECT_EQ(main->AppConfig.PASSWORD.text(), password.left(50));
}

// Save in the older window uses its own edits even though the global points at the newer one; the
// newer window stays open with its values, and nothing from it reaches the file.
TEST_F(SettingsSave, SaveInTheOlderOfTwoOpenWindowsUsesItsOwnValues)
{
    TConnectionSettingForm *older = createConnectionSettingForm();
    TConnectionSettingForm *newer = createConnectionSettingForm();
    ASSERT_EQ(ConnectionSettingForm, newer);
    typeWorking(older);
    typeValues(newer, QStringLiteral("newer-host"), QStringLiteral("newer-db"), QStringLiteral("nu"),
               QStringLiteral("np"), QStringLiteral("4444"));
    older->show();
    newer->show();

    clickButton(older->BtnSave);

    EXPECT_EQ(seam::texts(), QStringList{QStringLiteral("Connect successful")});
    EXPECT_FALSE(older->isVisible());
    EXPECT_EQ(older->result(), 1);
    EXPECT_TRUE(newer->isVisible());
    EXPECT_EQ(newer->TxtHost->text(), QStringLiteral("newer-host"));
    const QString ini = iniText();
    EXPECT_TRUE(ini.contains(QStringLiteral("DB_NAME=") + server->database()));
    EXPECT_FALSE(ini.contains(QStringLiteral("newer")));
    expectConnectionHolds(server->host(), server->database(), server->user(), server->password(),
                          server->port());
}

// 65536 above the server's port is the server's port once cut to 16 bits: a
// Save that let it through would connect and write it.
TEST_F(SettingsSave, APortBeyondTheRangeIsRefusedBeforeAnyConnect)
{
    // If the server listens on 3306, the typed port is 68842, which is 3306 again in its low 16
    // bits; it must be refused with the range error before any connect, leaving the connection's
    // port at 1 and no file written.
    db().setPort(1);
    const QString port = QString::number(server->port() + 65536);
    TConnectionSettingForm *form = createConnectionSettingForm();
    typeWorking(form);
    form->TxtPort->setText(port);
    form->show();
    clickButton(form->BtnSave);

    ASSERT_EQ(seam::shown().size(), 1);
    EXPECT_EQ(seam::shown()[0].kind, platform::BoxKind::Error);
    EXPECT_EQ(seam::shown()[0].text,
              QStringLiteral("'%1' is not a valid port number (0 to 65535)").arg(port));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result(), 0);
    EXPECT_FALSE(QFile::exists(iniPath));
    EXPECT_FALSE(db().isConnected());
    EXPECT_EQ(db().port(), 1);
}
