// The program body: a normal run shows the main window maximised until it is
// closed; a window that cannot be created ends the program with exit code 1
// and the "Application Error" box, with no window shown.

#include "app/program.h"
#include "forms/main_form.h"
#include "platform/message_box.h"
#include "platform/pdf_viewer.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace seam = platform::MessageSeam;

TEST(ProgramTest, ViewerCreationFailureEndsWithApplicationErrorAndNoWindow)
{
    seam::clear();
    platform::PdfViewer::failNextCreationForTesting();

    EXPECT_EQ(runApplication(), 1);

    ASSERT_EQ(seam::shown().size(), 1);
    const platform::ShownBox &box = seam::shown().first();
    EXPECT_EQ(box.kind, platform::BoxKind::ApplicationError);
    EXPECT_EQ(box.title, QStringLiteral("Application Error"));
    EXPECT_EQ(box.text, QStringLiteral("Exception EViewerError in module QVZPrint at 00000000.\n"
                                       "The PDF viewer could not be created"));
    EXPECT_EQ(MainForm, nullptr);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST(ProgramTest, ShowsTheMainWindowMaximisedUntilItIsClosed)
{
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
