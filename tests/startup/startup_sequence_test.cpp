// The start-up sequence and the settings button without a database server:
// a failed read or connect leads to the settings window and then always to
// the sign-in; a cancelled sign-in ends the program.

#include "startup_support.h"

#include <QSignalSpy>

using namespace startuptest;
namespace seam = platform::MessageSeam;

namespace {

class StartupSequence : public StartupFixture {
protected:
    // The fixture's SetUp reads this flag to decide whether to stop Timer1; the constructor runs
    // before SetUp, so the flag must be set here.
    StartupSequence() { keepTimer1Running = true; }

    // A step receives the dialog as a plain QDialog; the cast holds because ModalScript only hands
    // a step a window whose class name matches the one given to then().
    static void cancelSettings(QDialog *d)
    {
        clickButton(static_cast<TConnectionSettingForm *>(d)->BtnCancel);
    }
    static void cancelSignIn(QDialog *d) { clickButton(static_cast<TLoginForm *>(d)->cxButton1); }
};

} // namespace

TEST_F(StartupSequence, AnUnusablePortIsReportedThenTheSettingsWindowThenTheSignIn)
{
    // Each case gives a port that cannot be read as an integer; with no settings file the port
    // text is empty, hence the quotes with nothing between them.
    const struct {
        const char *name;
        QByteArray ini;
        QString message;
    } cases[] = {
        {"no settings file", QByteArray(), QStringLiteral("'' is not a valid integer value")},
        {"letters", "[SECURITY]\nDB_SERVER=srv\nDB_NAME=dbn\nUSERNAME=usr\nPASSWORD=\nDB_PORT=abc\n",
         QStringLiteral("'abc' is not a valid integer value")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the seam for each case keeps the previous case's message box out of the
        // one-element comparison below.
        seam::clear();
        if (!c.ini.isEmpty())
            writeIni(c.ini);
        // A known port is set before the tick; the sign-in must still see 4406, so a failed read
        // leaves the connection's port as it was.
        db().setPort(4406);
        main->Timer1->start(); // as program start leaves it, for each case
        QStringList boxesBeforeSettings;
        int portSeenBySignIn = -1;

        ModalScript script;
        script.then("TConnectionSettingForm", [&](QDialog *d) {
            // Captured while the settings window is modal, so the list holds only the boxes shown
            // before it opened.
            boxesBeforeSettings = seam::texts();
            cancelSettings(d);
        });
        script.then("TLoginForm", [&](QDialog *d) {
            portSeenBySignIn = db().port();
            cancelSignIn(d);
        });
        // The script's polling timer fires inside the modal windows' own event loops, so both
        // steps have run by the time this call returns.
        main->Timer1Timer();

        EXPECT_TRUE(script.done());
        // ASSERT ends the whole test, skipping any later case, because the index on the next line
        // needs a non-empty list.
        ASSERT_EQ(boxesBeforeSettings, QStringList{c.message});
        EXPECT_EQ(seam::shown()[0].kind, platform::BoxKind::Error);
        EXPECT_EQ(seam::shown().size(), 1);
        // Server, database, user and password were set before the port failed.
        if (!c.ini.isEmpty()) {
            EXPECT_EQ(db().server(), QStringLiteral("srv"));
            EXPECT_EQ(db().database(), QStringLiteral("dbn"));
            EXPECT_EQ(db().username(), QStringLiteral("usr"));
        }
        EXPECT_EQ(portSeenBySignIn, 4406);
        EXPECT_FALSE(main->Timer1->isActive());
        // Removing the file and the sign-in window lets the next case start with no settings of
        // its own and a fresh sign-in.
        QFile::remove(iniPath);
        delete LoginForm;
    }
}

TEST_F(StartupSequence, AFailedConnectOpensTheSettingsWindowSilentlyAndCancelGoesOnToSignIn)
{
    // Loopback port 1 refuses the connection at once, so the connect fails without a long wait.
    writeSettings(QStringLiteral("127.0.0.1"), QStringLiteral("rarire5"), QStringLiteral("scan"),
                  QStringLiteral("pw"), QStringLiteral("1")); // nothing listens on port 1
    // A settings window made beforehand; the sequence must open a separate one for its modal run
    // and leave this one hidden.
    QPointer<TConnectionSettingForm> hidden = createConnectionSettingForm();
    bool connectedAtSignIn = true;
    QString serverAtSignIn;
    QPointer<TConnectionSettingForm> modalOne;

    ModalScript script;
    script.then("TConnectionSettingForm", [&](QDialog *d) {
        modalOne = static_cast<TConnectionSettingForm *>(d);
        EXPECT_NE(modalOne.data(), hidden.data());
        EXPECT_EQ(ConnectionSettingForm, modalOne.data());
        EXPECT_EQ(modalOne->TxtPort->text(), QStringLiteral("1"));
        // Unlike an unreadable port, a failed connect shows no message box before the settings
        // window.
        EXPECT_TRUE(seam::shown().isEmpty());
        cancelSettings(d);
    });
    script.then("TLoginForm", [&](QDialog *d) {
        EXPECT_EQ(LoginForm, d);
        connectedAtSignIn = db().isConnected();
        serverAtSignIn = db().server();
        cancelSignIn(d);
    });
    main->Timer1Timer();

    EXPECT_TRUE(script.done());
    EXPECT_TRUE(seam::shown().isEmpty());
    EXPECT_FALSE(connectedAtSignIn);
    EXPECT_EQ(serverAtSignIn, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(db().port(), 1);
    EXPECT_FALSE(main->Timer1->isActive());
    // Every window stays with the application until exit.
    EXPECT_TRUE(hidden && modalOne);
    EXPECT_FALSE(hidden->isVisible());
}

TEST_F(StartupSequence, ACancelledSignInEndsTheProgram)
{
    // The real tick of the timer, running since the main window was
    // created, inside the application's event loop.
    writeSettings(QStringLiteral("127.0.0.1"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"),
                  QStringLiteral("1"));
    main->show();
    // Counts aboutToQuit to show that the cancelled sign-in ends the program through a normal
    // quit.
    QSignalSpy aboutToQuit(qApp, &QCoreApplication::aboutToQuit);
    ModalScript script;
    script.then("TConnectionSettingForm", cancelSettings);
    script.then("TLoginForm", cancelSignIn);
    // After 60 seconds the failsafe exits with 99, so a stuck sequence fails the exec check
    // instead of hanging the run.
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    failsafe.start(60000);

    // 0 means the program quit by itself; 99 would mean the failsafe fired.
    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_TRUE(script.done());
    EXPECT_EQ(aboutToQuit.count(), 1);
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(main->Timer1->isActive());
}

TEST_F(StartupSequence, TheSettingsButtonOpensANewModalWindowEachTime)
{
    // No start-up sequence while the settings windows run.
    main->Timer1->stop();
    writeSettings(QStringLiteral("h"), QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("p"),
                  QStringLiteral("5"));
    main->show();
    QList<QPointer<TConnectionSettingForm>> opened;
    ModalScript script;
    // Two identical steps are queued, one for each click of the settings button.
    for (int i = 0; i < 2; ++i) {
        script.then("TConnectionSettingForm", [&](QDialog *d) {
            auto *form = static_cast<TConnectionSettingForm *>(d);
            opened << form;
            EXPECT_EQ(ConnectionSettingForm, form);
            EXPECT_EQ(form->TxtHost->text(), QStringLiteral("h"));
            EXPECT_TRUE(form->isModal());
            clickButton(form->BtnCancel);
        });
    }
    // Each click returns only after its modal window is cancelled, so the second window opens
    // after the first has closed.
    clickButton(main->BtnDB);
    clickButton(main->BtnDB);

    EXPECT_TRUE(script.done());
    ASSERT_EQ(opened.size(), 2);
    // Different pointers show a new window each time; both still being non-null shows that
    // cancelling does not delete them.
    EXPECT_NE(opened[0].data(), opened[1].data());
    EXPECT_TRUE(opened[0] && opened[1]);
    EXPECT_TRUE(seam::shown().isEmpty());
    EXPECT_TRUE(main->isVisible());
}
