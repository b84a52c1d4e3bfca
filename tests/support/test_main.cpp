// Test main shared by every test program: a QApplication on the offscreen
// platform, a fixed code page (UTF-8) unless a test sets another, and message
// boxes recorded instead of shown, so that no test ever waits for a person.

#include "platform/system/codepage.h"
#include "platform/widgets/message_box.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setAnsiCodePage(65001);
    platform::MessageSeam::startRecording();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
