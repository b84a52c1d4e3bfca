// The program body: a normal run shows the main window maximised until it is
// closed; a window that cannot be created ends the program with exit code 1
// and the "Application Error" box, with no window shown.

#include "app/program.h"
#include "config/settings_file.h"
#include "forms/connection_setting/connection_setting_form.h"
#include "forms/main/main_form.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/pdf_viewer.h"
#include "tests/gui/own_current_folder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace seam = platform::MessageSeam;

TEST(ProgramTest, ViewerCreationFailureEndsWithApplicationErrorAndNoWindow)
{
    const OwnCurrentFolder folder;
    ASSERT_TRUE(folder.isValid());
    seam::clear();
    platform::PdfViewer::failNextCreationForTesting();

    EXPECT_EQ(runApplication(), 1);

    ASSERT_EQ(seam::shown().size(), 1);
    const platform::ShownBox &box = seam::shown().first();
    EXPECT_EQ(box.kind, platform::BoxKind::ApplicationError);
    EXPECT_EQ(box.title, QStringLiteral("Application Error"));
    EXPECT_EQ(box.text,
              QStringLiteral("Exception EViewerError in module QVZPrint at 00000000.\n"
                             "The PDF viewer could not be created"));
    EXPECT_EQ(MainForm, nullptr);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST(ProgramTest, ShowsTheMainWindowMaximisedUntilItIsClosed)
{
    const OwnCurrentFolder folder;
    ASSERT_TRUE(folder.isValid());
    seam::clear();
    bool shown = false, maximised = false;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(MainForm, nullptr);
        shown = MainForm->isVisible();
        maximised = MainForm->windowState().testFlag(Qt::WindowMaximized);
        MainForm->cxButton2->click();
    });

    EXPECT_EQ(runApplication(), 0);

    EXPECT_TRUE(shown);
    EXPECT_TRUE(maximised);
    // The windows are freed at exit.
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    EXPECT_TRUE(seam::shown().isEmpty());
}

// Program start creates a first connection settings window that is never
// shown; creating it reads the settings file into the main window's record,
// before the first tick of Timer1 starts the sequence.
TEST(ProgramTest, AHiddenSettingsWindowReadsTheSettingsFileBeforeTheFirstTick)
{
    const OwnCurrentFolder folder;
    ASSERT_TRUE(folder.isValid());
    seam::clear();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    settings::setSettingsFilePathForTesting(dir.filePath(QStringLiteral("RUVEDI.ini")));
    settings::write({QStringLiteral("srv"), QStringLiteral("dbn"), QStringLiteral("usr"),
                     QStringLiteral("pw"), QStringLiteral("4406")});
    bool beforeTheFirstTick = false, hidden = false;
    QString windowHost, recordServer, recordPassword, recordPort;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(MainForm, nullptr);
        beforeTheFirstTick = MainForm->Timer1->isActive();
        if (ConnectionSettingForm) {
            hidden = !ConnectionSettingForm->isVisible();
            windowHost = ConnectionSettingForm->TxtHost->text();
        }
        recordServer = MainForm->AppConfig.DB_SERVER.text();
        recordPassword = MainForm->AppConfig.PASSWORD.text();
        recordPort = MainForm->AppConfig.DB_PORT.text();
        MainForm->cxButton2->click();
    });

    EXPECT_EQ(runApplication(), 0);
    settings::setSettingsFilePathForTesting(QString());

    EXPECT_TRUE(beforeTheFirstTick);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(windowHost, QStringLiteral("srv"));
    EXPECT_EQ(recordServer, QStringLiteral("srv"));
    EXPECT_EQ(recordPassword, QStringLiteral("pw"));
    EXPECT_EQ(recordPort, QStringLiteral("4406"));
    EXPECT_EQ(ConnectionSettingForm, nullptr); // freed at exit
    EXPECT_TRUE(seam::shown().isEmpty());
}
