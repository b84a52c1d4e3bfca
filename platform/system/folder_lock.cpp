#include "platform/system/folder_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

FolderLock::FolderLock(const QString &path)
{
    // Read and write: a write lock needs a descriptor open for writing.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0)
        return;

    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0; // to the end of the file, however long it grows
    if (::fcntl(fd_, F_SETLK, &whole) == 0) {
        state_ = State::Held;
        return;
    }
    // EACCES and EAGAIN both mean another process's lock is in the way; any
    // other error (a file system without record locks) means no lock at all.
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    state_ = (error == EACCES || error == EAGAIN) ? State::HeldByOther : State::Unavailable;
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace platform
