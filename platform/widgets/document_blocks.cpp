#include "platform/widgets/document_blocks.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

bool operator!=(const timespec &a, const timespec &b)
{
    return a.tv_sec != b.tv_sec || a.tv_nsec != b.tv_nsec;
}

} // namespace

DocumentBlocks::~DocumentBlocks()
{
    close();
}

bool DocumentBlocks::openFile(const QString &fileName)
{
    fd_ = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    const int error = ::fstat(fd_, &opened_) != 0 ? errno : !S_ISREG(opened_.st_mode) ? EINVAL : 0;
    if (error != 0) {
        ::close(fd_);
        fd_ = -1;
        errno = error;
        return false;
    }
    // Unbuffered: every read asks for exactly the library's block.
    return QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void DocumentBlocks::close()
{
    QIODevice::close();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// The change time also moves when the file loses a name (deleted, or another
// file renamed over it), which changes nothing of its bytes; a write that
// puts the modification time back still moves it.
bool DocumentBlocks::unchangedSinceOpened() const
{
    struct stat now {};
    if (::fstat(fd_, &now) != 0)
        return false;
    if (now.st_size != opened_.st_size || now.st_mtim != opened_.st_mtim)
        return false;
    return now.st_ctim != opened_.st_ctim ? now.st_nlink != opened_.st_nlink : true;
}

qint64 DocumentBlocks::fail()
{
    if (!failed_.exchange(true) && readFailed_)
        readFailed_();
    return -1;
}

qint64 DocumentBlocks::readData(char *data, qint64 maxSize)
{
    const qint64 offset = pos();
    // Past the end the library only probes; nothing has failed.
    if (offset + maxSize > opened_.st_size)
        return -1;
    if (!unchangedSinceOpened())
        return fail();
    qint64 done = 0;
    while (done < maxSize) {
        const ssize_t n = ::pread(fd_, data + done, size_t(maxSize - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail();
        done += n;
    }
    // A write while the block was read.
    if (!unchangedSinceOpened())
        return fail();
    return done;
}

} // namespace platform
