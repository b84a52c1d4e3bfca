// The start-up sequence against the private test server: a first start
// without a settings file is led through the settings window to a sign-in,
// and a settings file written by the earlier program connects at once.

#include "startup_support.h"

#include "tests/support/test_database.h"

#include <QTabWidget>

using namespace startuptest;
using testsupport::TestDatabase;
namespace seam = platform::MessageSeam;

namespace {

class StartupSequenceDb : public StartupFixture {
protected:
    StartupSequenceDb() { keepTimer1Running = true; }

    void SetUp() override
    {
        StartupFixture::SetUp();
        server = &TestDatabase::instance();
    }

    TestDatabase *server = nullptr;
};

} // namespace

TEST_F(StartupSequenceDb, FirstStartSavesWorkingSettingsThenSignsIn)
{
    main->show();
    QPointer<TLoginForm> signIn;
    QStringList boxesAtSignIn;
    bool connectedAtSignIn = true;
    QString databaseAtSignIn;
    QString configDatabaseAtSignIn;

    ModalScript script;
    script.then("TConnectionSettingForm", [&](QDialog *d) {
        auto *form = static_cast<TConnectionSettingForm *>(d);
        EXPECT_TRUE(form->TxtHost->text().isEmpty());
        typeValues(form, server->host(), server->database(), server->user(), server->password(),
                   QString::number(server->port()));
        clickButton(form->BtnSave);
    });
    script.then("TLoginForm", [&](QDialog *d) {
        signIn = static_cast<TLoginForm *>(d);
        boxesAtSignIn = seam::texts();
        connectedAtSignIn = db().isConnected();
        databaseAtSignIn = db().database();
        configDatabaseAtSignIn = main->AppConfig.DB_NAME.text();
        signIn->TxtUser->setText(QStringLiteral("both"));
        signIn->txtPassword->setText(QStringLiteral("both-pw"));
        clickButton(signIn->BtnOK);
        if (signIn->result() == 0) {
            ADD_FAILURE() << "the sign-in did not end: " << seam::texts().join(u'|').toStdString();
            signIn->done(2);
        }
    });
    main->Timer1Timer();

    EXPECT_TRUE(script.done());
    EXPECT_EQ(boxesAtSignIn,
              (QStringList{QStringLiteral("'' is not a valid integer value"),
                           QStringLiteral("Connect successful")}));
    // The Save left the connection closed with its values; the settings file
    // was read again into the record.
    EXPECT_FALSE(connectedAtSignIn);
    EXPECT_EQ(databaseAtSignIn, server->database());
    EXPECT_EQ(configDatabaseAtSignIn, server->database());

    // Signed in: the sign-in window is released, the main window stays.
    EXPECT_TRUE(signIn.isNull());
    EXPECT_EQ(LoginForm, nullptr);
    EXPECT_EQ(main->loginuser, QStringLiteral("both"));
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->cxPageControl1->isTabVisible(0));
    EXPECT_TRUE(main->cxPageControl1->isTabVisible(1));

    // The timer never fires again.
    EXPECT_FALSE(main->Timer1->isActive());
    QTest::qWait(1300);
    EXPECT_EQ(script.seen.size(), 2);
    EXPECT_EQ(seam::shown().size(), 2);
}

TEST_F(StartupSequenceDb, ASettingsFileOfTheEarlierProgramConnects)
{
    // Written as the earlier program wrote it: CR LF line ends and the
    // password "qvz-Test-1" encoded apart from this program (RC4 keyed with
    // SHA-1 of no bytes over the UTF-16LE text, Base64; a few lines of Python).
    ASSERT_EQ(server->password(), QStringLiteral("qvz-Test-1"));
    writeIni(QStringLiteral("[SECURITY]\r\nDB_SERVER=%1\r\nDB_NAME=%2\r\nUSERNAME=%3\r\n"
                            "PASSWORD=zSNrpZuhqkAUDqOOXwPvnaKqqKg=\r\nDB_PORT=%4\r\n")
                 .arg(server->host(), server->database(), server->user())
                 .arg(server->port())
                 .toUtf8());
    bool connectedAtSignIn = false;

    ModalScript script; // no settings window comes first
    script.then("TLoginForm", [&](QDialog *d) {
        connectedAtSignIn = db().isConnected();
        clickButton(static_cast<TLoginForm *>(d)->cxButton1);
    });
    main->Timer1Timer();

    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.seen, QStringList{QStringLiteral("TLoginForm")});
    EXPECT_TRUE(connectedAtSignIn);
    EXPECT_EQ(db().password(), QStringLiteral("qvz-Test-1"));
    EXPECT_TRUE(seam::shown().isEmpty());
    EXPECT_FALSE(main->Timer1->isActive());
}

// A stored port 65536 above the server's would reach the server's own port
// once cut to 16 bits; it takes the road of a port that is no integer.
TEST_F(StartupSequenceDb, AStoredPortBeyondTheRangeIsReportedAndNotTried)
{
    const QString port = QString::number(server->port() + 65536);
    writeSettings(server->host(), server->database(), server->user(), server->password(), port);
    db().setPort(4406);
    QStringList boxesAtSettings;
    bool connectedAtSettings = true;

    ModalScript script;
    script.then("TConnectionSettingForm", [&](QDialog *d) {
        boxesAtSettings = seam::texts();
        connectedAtSettings = db().isConnected();
        clickButton(static_cast<TConnectionSettingForm *>(d)->BtnCancel);
    });
    script.then("TLoginForm", [&](QDialog *d) { clickButton(static_cast<TLoginForm *>(d)->cxButton1); });
    main->Timer1Timer();

    EXPECT_TRUE(script.done());
    EXPECT_EQ(boxesAtSettings,
              QStringList{QStringLiteral("'%1' is not a valid port number (0 to 65535)").arg(port)});
    ASSERT_EQ(seam::shown().size(), 1);
    EXPECT_EQ(seam::shown()[0].kind, platform::BoxKind::Error);
    EXPECT_FALSE(connectedAtSettings);
    EXPECT_EQ(db().port(), 4406);
}
