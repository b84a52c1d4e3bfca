/*
 * Sends every box the program shows through one show() function: normally a modal QMessageBox over
 * the active window, but while the test seam records, the box is appended to a shared list and the
 * optional hook runs instead. guarded() runs a handler and reports an AppError or std::exception
 * in the error box. The seam's flag, list and hook live in one function-local static that show()
 * and the MessageSeam functions share.
 */
#include "platform/widgets/message_box.h"

#include "platform/system/errors.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

namespace platform {

namespace {

// Every box carries the program's name in its title bar, whatever the
// executable happens to be called.
const QString programTitle = QStringLiteral("QVZPrint");

// Stopping the recording keeps the list; only clear() empties it.
struct SeamState {
    bool recording = false;
    QList<ShownBox> shown;
    std::function<void(const ShownBox &)> hook;
};

SeamState &seam()
{
    static SeamState state;
    return state;
}

QWidget *boxParent()
{
    return QApplication::activeWindow();
}

void show(BoxKind kind, const QString &title, const QString &text)
{
    SeamState &s = seam();
    if (s.recording) {
        ShownBox box{kind, title, text};
        s.shown.append(box);
        // Copy the hook: it may replace itself while it runs.
        auto hook = s.hook;
        if (hook)
            hook(box);
        return;
    }

    // Message boxes have no icon; the error and Application Error kinds both get the critical
    // icon.
    const QMessageBox::Icon icon = kind == BoxKind::Message ? QMessageBox::NoIcon : QMessageBox::Critical;
    QMessageBox box(icon, title, text, QMessageBox::Ok, boxParent());
    box.exec();
}

} // namespace

void showMessage(const QString &text)
{
    show(BoxKind::Message, programTitle, text);
}

void showErrorBox(const QString &text)
{
    show(BoxKind::Error, programTitle, text);
}

void showApplicationError(const QString &text)
{
    show(BoxKind::ApplicationError, QStringLiteral("Application Error"), text);
}

bool guarded(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const AppError &e) {
        showErrorBox(e.message());
    } catch (const std::exception &e) {
        showErrorBox(QString::fromUtf8(e.what()));
    }
    return false;
}

namespace MessageSeam {

void startRecording()
{
    seam().recording = true;
}

void stopRecording()
{
    seam().recording = false;
}

bool recording()
{
    return seam().recording;
}

const QList<ShownBox> &shown()
{
    return seam().shown;
}

QStringList texts()
{
    QStringList result;
    for (const ShownBox &box : seam().shown)
        result.append(box.text);
    return result;
}

void clear()
{
    seam().shown.clear();
}

void setOnShown(std::function<void(const ShownBox &)> hook)
{
    seam().hook = std::move(hook);
}

} // namespace MessageSeam

} // namespace platform
