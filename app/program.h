#pragma once
// The program body, run once the QApplication exists: takes the lock of the
// current folder (one copy per folder), creates the main window, shows it
// maximised and runs the event loop until the main window closes (whatever
// other windows are open) or the start-up sequence ends the program.

#include <QString>

class QWidget;

// Returns the process exit code: 1 when another copy, of any account, runs
// from the current folder (the error box names the folder), or when the lock
// file's name holds something other than a file or a file this account may
// not read (the error box names it; in each case no window is created and
// nothing is read or written), or when the main window could not be created (the
// "Application Error" box was shown and no window), otherwise the event loop's
// result.
int runApplication();

// The text of the error box that refuses a second copy in one folder.
QString folderInUseText(const QString &folder);

// The texts of the error boxes that refuse a start where the lock file's name
// holds something other than a file, or a file this account may not read.
QString lockNotAFileText(const QString &lockFile);
QString lockUnreadableText(const QString &lockFile);

// The text of the "Application Error" box for an error that ended start-up.
QString applicationErrorText(const QString &className, const QString &message);

// Windows that live until the program ends, like the application's own; they
// are deleted, newest first, after the event loop has ended.
void adoptWindow(QWidget *window);
