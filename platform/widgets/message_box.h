#pragma once
// One seam for every box the program shows to the user: plain messages
// (one OK button, no icon), the error box that reports a failed handler, and
// the last-chance "Application Error" box. Tests switch the seam to recording
// mode and read what would have been shown, without a person.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace platform {

enum class BoxKind { Message, Error, ApplicationError };

struct ShownBox {
    BoxKind kind;
    QString title;
    QString text;
};

// A plain message box with one OK button and no icon.
void showMessage(const QString &text);
// The error box that reports an error that ended a handler.
void showErrorBox(const QString &text);
// The last-chance box: title "Application Error", stop icon.
void showApplicationError(const QString &text);

// Runs a handler; an error that escapes it is shown in the error box, so no
// exception ever crosses the Qt event loop. Returns false when it caught one.
bool guarded(const std::function<void()> &handler);

// Test seam. While recording, no box is shown; each one is appended to the
// list, and the optional hook runs at the moment the box would be shown
// (it stands for the person reading it, and may act on the program).
namespace MessageSeam {
void startRecording();
void stopRecording();
bool recording();
const QList<ShownBox> &shown();
QStringList texts();
void clear();
void setOnShown(std::function<void(const ShownBox &)> hook);
} // namespace MessageSeam

} // namespace platform
