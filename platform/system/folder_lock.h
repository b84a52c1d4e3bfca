#pragma once
// An exclusive lock on a file, held while the object lives: the program takes
// one in its current folder, because two copies started from one folder would
// write each other's document files.
//
// It is a kernel record lock (fcntl F_SETLK, a write lock on the whole file)
// on a descriptor kept open by this object. The kernel drops it when the
// process ends in any way, so a copy that crashed or was killed leaves no lock
// behind, and it also holds between hosts on a network folder. The file itself
// stays on disk: removing it would let two starts race on two different files.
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
        Unavailable, // the file could not be opened or locked at all
    };

    // Opens (creating it when missing) and locks the file at path; a relative
    // path is taken from the current folder.
    explicit FolderLock(const QString &path);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

} // namespace platform
