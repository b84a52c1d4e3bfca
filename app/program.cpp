#include "app/program.h"

#include "forms/connection_setting/connection_setting_form.h"
#include "forms/login/login_form.h"
#include "forms/main/main_form.h"
#include "platform/system/errors.h"
#include "platform/system/folder_lock.h"
#include "platform/widgets/message_box.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <exception>

namespace {

QList<QPointer<QWidget>> &ownedWindows()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

void deleteOwnedWindows()
{
    QList<QPointer<QWidget>> &windows = ownedWindows();
    while (!windows.isEmpty()) {
        QPointer<QWidget> window = windows.takeLast();
        delete window.data();
    }
}

// The application's main window: once it closes (its close button or the
// frame's close box), the event loop ends, whatever other windows are open;
// a settings window opened from the sign-in may still be on screen. The
// window has no close query, so every close request that reaches it goes
// through.
class MainWindowCloseEndsLoop : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && watched == MainForm)
            QCoreApplication::exit(0);
        return false;
    }
};

// A failure while the main window is created ends the program before any
// window is shown.
int failStart(const QString &className, const QString &message)
{
    deleteOwnedWindows();
    platform::showApplicationError(applicationErrorText(className, message));
    return 1;
}

} // namespace

QString applicationErrorText(const QString &className, const QString &message)
{
    // There is no meaningful code address of the failing point here; the
    // text keeps its place with a fixed one.
    return QStringLiteral("Exception %1 in module QVZPrint at 00000000.\n%2").arg(className, message);
}

QString folderInUseText(const QString &folder)
{
    return QStringLiteral("Another copy of QVZPrint is running from the folder %1.\n"
                          "Each copy of the program must be started from a folder of its own.")
        .arg(folder);
}

void adoptWindow(QWidget *window)
{
    ownedWindows().append(window);
}

int runApplication()
{
    // Every copy writes its document files into its current folder, so a
    // second copy there would swap the document under the first one's screen.
    // The lock is held until this function returns, the whole run. Where no
    // lock can be had at all (a folder the user may not write) the program
    // starts anyway; its document writes report their own error.
    const platform::FolderLock folderLock(QStringLiteral("QVZPrint.lock"));
    if (folderLock.state() == platform::FolderLock::State::HeldByOther) {
        platform::showErrorBox(folderInUseText(QDir::toNativeSeparators(QDir::currentPath())));
        return 1;
    }

    try {
        adoptWindow(new TMainForm);
    } catch (const platform::AppError &e) {
        return failStart(e.className(), e.message());
    } catch (const std::exception &e) {
        return failStart(QStringLiteral("Exception"), QString::fromUtf8(e.what()));
    }

    // The first connection settings window is never shown; creating it reads
    // the settings file into the main window's record. A read error is shown
    // in the error box and the program goes on.
    createConnectionSettingForm();

    // Only the main window decides when the program ends, not the last
    // window on screen.
    const bool quitOnLastWindowClosed = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    MainWindowCloseEndsLoop mainWindowClose;
    MainForm->installEventFilter(&mainWindowClose);

    MainForm->showMaximized();
    const int result = QApplication::exec();
    QApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed);
    // The sign-in window is still there when the sign-in was cancelled.
    delete LoginForm;
    releaseConnectionSettingForms();
    deleteOwnedWindows();
    return result;
}
