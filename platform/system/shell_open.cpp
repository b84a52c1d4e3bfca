/*
 * Turns a file name, taken against the current folder, into a file URL and sends it to the stored
 * test handler when one is set, else to QDesktopServices.
 */
#include "platform/system/shell_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

std::function<void(const QUrl &)> &testHandler()
{
    static std::function<void(const QUrl &)> handler;
    return handler;
}

} // namespace

void openWithDefaultApplication(const QString &fileName)
{
    const QUrl url = QUrl::fromLocalFile(QFileInfo(QDir::current(), fileName).absoluteFilePath());
    if (testHandler())
        testHandler()(url);
    else
        QDesktopServices::openUrl(url);
}

void setDefaultApplicationForTesting(std::function<void(const QUrl &)> handler)
{
    // An empty function sets the desktop path back.
    testHandler() = std::move(handler);
}

} // namespace platform
