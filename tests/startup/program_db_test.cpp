// The whole program against the private test server: start, sign in with a
// connection settings window opened from the sign-in and left open, then
// close the main window. The program ends; the open settings window does not
// keep it running.

#include "startup_support.h"

#include "app/program.h"
#include "tests/gui/own_current_folder.h"
#include "tests/support/test_database.h"

#include <QCloseEvent>
#include <QWindow>

using namespace startuptest;
using testsupport::TestDatabase;
namespace seam = platform::MessageSeam;

namespace {

class ProgramDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(folder.isValid());
        settings::setSettingsFilePathForTesting(dir.filePath(QStringLiteral("RUVEDI.ini")));
        const TestDatabase &server = TestDatabase::instance();
        settings::write({server.host(), server.database(), server.user(), server.password(),
                         QString::number(server.port())});
        seam::clear();
    }
    void TearDown() override { settings::setSettingsFilePathForTesting(QString()); }

    QTemporaryDir dir;
    const OwnCurrentFolder folder;
};

struct CloseWay {
    const char *name;
    void (*close)(TMainForm *);
};

const CloseWay closeWays[] = {
    {"close button", [](TMainForm *main) { QTest::mouseClick(main->cxButton2, Qt::LeftButton); }},
    // What the window system sends when the frame's close box is pressed.
    {"frame close box",
     [](TMainForm *main) {
         QCloseEvent close;
         QCoreApplication::sendEvent(main->windowHandle(), &close);
     }},
};

} // namespace

TEST_F(ProgramDb, ClosingTheMainWindowEndsTheProgramWithASettingsWindowStillOpen)
{
    for (const CloseWay &way : closeWays) {
        SCOPED_TRACE(way.name);
        QPointer<TConnectionSettingForm> leftOpen;
        bool closedWithSettingsOpen = false;

        ModalScript script;
        script.then("TLoginForm", [&](QDialog *d) {
            auto *signIn = static_cast<TLoginForm *>(d);
            QTest::mouseClick(signIn->AdvGlassButton1, Qt::LeftButton);
            leftOpen = ConnectionSettingForm;
            signIn->TxtUser->setText(QStringLiteral("both"));
            signIn->txtPassword->setText(QStringLiteral("both-pw"));
            QTest::mouseClick(signIn->BtnOK, Qt::LeftButton);
        });
        // Once signed in, with the settings window still on screen, the user
        // closes the main window.
        QTimer user;
        user.setInterval(10);
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (!MainForm || LoginForm || MainForm->loginuser.isEmpty())
                return;
            user.stop();
            closedWithSettingsOpen = leftOpen && leftOpen->isVisible();
            way.close(MainForm);
        });
        user.start();
        // A program that keeps running fails the test instead of hanging it.
        QTimer failsafe;
        failsafe.setSingleShot(true);
        QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        failsafe.start(30000);

        EXPECT_EQ(runApplication(), 0);

        EXPECT_TRUE(script.done());
        EXPECT_TRUE(closedWithSettingsOpen);
        EXPECT_TRUE(seam::shown().isEmpty()) << seam::texts().join(u'|').toStdString();
        // Every window is freed at exit, the settings window too.
        EXPECT_TRUE(leftOpen.isNull());
        EXPECT_EQ(MainForm, nullptr);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }
}
