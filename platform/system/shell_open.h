#pragma once
// Hands a file to the desktop's default application for its type (for a PDF,
// the user's PDF application, which prints it): QDesktopServices::openUrl on
// the file's absolute path, that is xdg-open, started without waiting for it.
// The result is not looked at.

#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

// `fileName` is relative to the current folder.
void openWithDefaultApplication(const QString &fileName);

// Test seam: while set, the URL goes to the handler instead of the desktop.
void setDefaultApplicationForTesting(std::function<void(const QUrl &)> handler);

} // namespace platform
