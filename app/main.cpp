#include "app/program.h"
#include "platform/system/codepage.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The code page comes from the locale before anything converts text.
    platform::initAnsiCodePageFromLocale();
    QApplication application(argc, argv);
    return runApplication();
}
