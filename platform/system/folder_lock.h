#pragma once
// A lock on a file that keeps a second copy of the program out of a folder,
// held while the object lives: the program takes one in its current folder,
// because two copies started from one folder would write each other's
// document files.
//
// It is a kernel record lock (fcntl F_SETLK on the whole file) on a
// descriptor kept open by this object. The kernel drops it when the process
// ends in any way, so a copy that crashed or was killed leaves no lock behind,
// and it also holds between hosts on a network folder. The file itself stays
// on disk: removing it would let two starts race on two different files.
//
// Copies of several accounts can share one folder. A copy that may write the
// file takes a write lock, which no other lock lets through. A copy of
// another account that may only read the file (it is made readable by every
// account, whatever the umask) takes a read lock, and then asks whether any
// other process holds one too; a write lock in the way fails the read lock
// itself. So each order of starts refuses the second copy. Two read-only
// copies that start at the same moment may both see the other's read lock and
// both be refused; a start again then works.
//
// Only a regular file is used. A symbolic link at the name is never followed
// (neither opened nor its target created), and a directory, a link, a FIFO or
// anything else there makes the state NotAFile.
//
// Record locks belong to the process, not to the descriptor: closing any
// descriptor of the same file elsewhere in the process would drop the lock, so
// nothing else in the program may open the lock file.

#include <QString>

namespace platform {

class FolderLock {
public:
    enum class State {
        Held,        // this process holds the lock
        HeldByOther, // another process holds it
        NotAFile,    // something other than a regular file is at the name
        Unreadable,  // the file exists, but this account may not even read it,
                     // so whether another copy holds it cannot be known
        Unavailable, // no lock at all: the file cannot be made (a folder the
                     // user may not write) or its file system has no locks
    };

    // Opens (creating it when missing) and locks the file at path; a relative
    // path is taken from the current folder.
    explicit FolderLock(const QString &path);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    State state() const { return state_; }

private:
    State lock(bool writable);

    int fd_ = -1;
    State state_ = State::Unavailable;
};

} // namespace platform
