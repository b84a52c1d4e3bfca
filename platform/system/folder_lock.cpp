#include "platform/system/folder_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// O_NOFOLLOW: a symbolic link at the name fails the open (ELOOP) and is never
// followed. O_NONBLOCK: a FIFO at the name cannot hold up the start in open();
// what was opened is checked to be a regular file before it is locked.
constexpr int openFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// A new lock file gets this mode whatever the umask: a copy of another account
// must be able to open it for reading to take its read lock and ask.
constexpr mode_t newFileMode = 0644;

bool isRegularFile(int fd)
{
    struct stat info = {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

enum class AtName { Nothing, RegularFile, SomethingElse };

// What is at the name; follows no link.
AtName whatIsAt(const char *name)
{
    struct stat info = {};
    if (::lstat(name, &info) != 0)
        return AtName::Nothing;
    return S_ISREG(info.st_mode) ? AtName::RegularFile : AtName::SomethingElse;
}

struct Opened {
    int fd = -1;
    bool writable = false;
    int error = 0; // errno of the failed open, when fd < 0
};

Opened openLockFile(const char *name)
{
    // Opened without O_CREAT first: with fs.protected_regular, O_CREAT on
    // another account's file in a sticky world-writable folder (like /tmp)
    // fails with EACCES even where the file may be written. A missing file is
    // made with O_EXCL, which creates nothing through a link either; should
    // another copy make it in between, it is opened again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Opened opened;
        opened.fd = ::open(name, O_RDWR | openFlags);
        opened.writable = true;
        if (opened.fd >= 0)
            return opened;
        if (errno == ENOENT) {
            opened.fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | openFlags, newFileMode);
            if (opened.fd >= 0) {
                (void)::fchmod(opened.fd, newFileMode);
                return opened;
            }
            if (errno == EEXIST)
                continue;
            opened.error = errno;
            return opened;
        }
        // A file this account may only read (another account's, or on a
        // read-only file system) is locked for reading.
        if (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY) {
            opened.fd = ::open(name, O_RDONLY | openFlags);
            opened.writable = false;
        }
        if (opened.fd < 0)
            opened.error = errno;
        return opened;
    }
    Opened raced;
    raced.error = EEXIST;
    return raced;
}

} // namespace

FolderLock::FolderLock(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const Opened opened = openLockFile(name.constData());
    fd_ = opened.fd;
    if (fd_ < 0) {
        switch (whatIsAt(name.constData())) {
        case AtName::SomethingElse: state_ = State::NotAFile; break;
        case AtName::RegularFile:
            // A file that this account may not even read can only be another
            // account's, and a copy of that account may hold it: starting here
            // could share the folder with that copy.
            state_ = opened.error == EACCES ? State::Unreadable : State::Unavailable;
            break;
        case AtName::Nothing:
            state_ = State::Unavailable; // the file cannot be made here
            break;
        }
        return;
    }
    state_ = isRegularFile(fd_) ? lock(opened.writable) : State::NotAFile;
    if (state_ != State::Held) {
        ::close(fd_);
        fd_ = -1;
    }
}

FolderLock::State FolderLock::lock(bool writable)
{
    struct flock whole = {};
    whole.l_type = writable ? F_WRLCK : F_RDLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0; // to the end of the file, however long it grows
    if (::fcntl(fd_, F_SETLK, &whole) != 0) {
        // EACCES and EAGAIN both mean another process's lock is in the way; any
        // other error (a file system without record locks) means no lock at all.
        return (errno == EACCES || errno == EAGAIN) ? State::HeldByOther : State::Unavailable;
    }
    if (writable)
        return State::Held;

    // Read locks share the file, so ask whether another process holds one
    // too; the answer leaves out this process's own lock. Two read-only
    // copies between their lock and this question both see the other and are
    // both refused: the safe side.
    struct flock probe = whole;
    probe.l_type = F_WRLCK;
    if (::fcntl(fd_, F_GETLK, &probe) != 0)
        return State::Unavailable;
    return probe.l_type == F_UNLCK ? State::Held : State::HeldByOther;
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace platform
