#include "platform/widgets/document_blocks.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

DocumentBlocks::~DocumentBlocks()
{
    close();
}

bool DocumentBlocks::openFile(const QString &fileName)
{
    fd_ = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    struct stat st {};
    const int error = ::fstat(fd_, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? EINVAL : 0;
    if (error != 0) {
        ::close(fd_);
        fd_ = -1;
        errno = error;
        return false;
    }
    // The library takes the length once, when it opens the document.
    size_ = st.st_size;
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

qint64 DocumentBlocks::readData(char *data, qint64 maxSize)
{
    const qint64 offset = pos();
    qint64 done = 0;
    while (done < maxSize) {
        const ssize_t n = ::pread(fd_, data + done, size_t(maxSize - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        done += n;
    }
    return done;
}

} // namespace platform
