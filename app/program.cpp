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

QString lockNotAFileText(const QString &lockFile)
{
    return QStringLiteral(
               "%1 is not a file. QVZPrint keeps a file of that name in the folder it is started from, "
               "so that no other copy runs from the same folder.\n"
               "Remove it, then start the program again.")
        .arg(lockFile);
}

QString lockUnreadableText(const QString &lockFile)
{
    return QStringLiteral(
               "This account may not read the file %1, so QVZPrint cannot tell whether another copy "
               "is running from its folder.\n"
               "Each copy of the program must be started from a folder of its own; remove the file "
               "only when no copy runs from that folder.")
        .arg(lockFile);
}

void adoptWindow(QWidget *window)
{
    ownedWindows().append(window);
}

int runApplication()
{
    // Every copy writes its document files into its current folder, so a
    // second copy there, of any account, would swap the document under the
    // first one's screen. The lock is held until this function returns, the
    // whole run. Where no lock can be had at all (a folder the user may not
    // write, a file system without locks) the program starts anyway; its
    // document writes report their own error. Something that only stands in
    // the lock's way (not a file, or a file this account may not read) is
    // refused: starting there unguarded could share the folder.
    const QString lockFileName = QStringLiteral("QVZPrint.lock");
    const platform::FolderLock folderLock(lockFileName);
    const QString lockFile = QDir::toNativeSeparators(QDir::current().absoluteFilePath(lockFileName));
    switch (folderLock.state()) {
    case platform::FolderLock::State::HeldByOther:
        platform::showErrorBox(folderInUseText(QDir::toNativeSeparators(QDir::currentPath())));
        return 1;
    case platform::FolderLock::State::NotAFile: platform::showErrorBox(lockNotAFileText(lockFile)); return 1;
    case platform::FolderLock::State::Unreadable:
        platform::showErrorBox(lockUnreadableText(lockFile));
        return 1;
    case platform::FolderLock::State::Held:
    case platform::FolderLock::State::Unavailable: break;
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
