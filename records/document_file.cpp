/*
 * Writes a document file so that the target is only ever replaced by a complete file. The bytes go
 * to a hidden temporary file that mkstemp creates beside the target, and it is renamed over the
 * target only after every byte is written and the descriptor closed. PendingFile owns the
 * temporary descriptor and path, so any throw between creation and rename closes and unlinks it.
 * Failures surface as platform::AppError carrying the target's native path and the system message.
 */
#include "records/document_file.h"

#include "platform/system/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace records {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The temporary file until it has been renamed: removed on every way out.
struct PendingFile {
    // Empty until mkstemp succeeds and cleared after the rename, so the destructor unlinks only a
    // temporary that still has this name.
    QByteArray path;
    int fd = -1;
    ~PendingFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!path.isEmpty())
            ::unlink(path.constData());
    }
};

} // namespace

void writeDocumentFile(const QString &fileName, const QByteArray &bytes)
{
    // A relative name resolves against the current folder; an absolute name is kept as it is.
    const QFileInfo target(QDir::current(), fileName);
    const QString targetPath = target.absoluteFilePath();
    const auto cannotCreate = [&](int error) {
        return platform::AppError(QStringLiteral("EFCreateError"),
                                  QStringLiteral("Cannot create file \"%1\". %2")
                                      .arg(QDir::toNativeSeparators(targetPath), systemError(error)));
    };

    PendingFile pending;
    // mkstemp creates the file with mode 0600.
    QByteArray templ = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                                         + QStringLiteral(".XXXXXX"));
    pending.fd = ::mkstemp(templ.data());
    if (pending.fd < 0)
        throw cannotCreate(errno);
    pending.path = templ;

    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(pending.fd, data, static_cast<size_t>(left));
        // An interrupted write is retried with the same pointer and count.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that reports 0 bytes would leave left unchanged and loop forever, so it is
            // reported as ENOSPC.
            const int error = written < 0 ? errno : ENOSPC;
            throw platform::AppError(QStringLiteral("EWriteError"),
                                     QStringLiteral("Cannot write file \"%1\". %2")
                                         .arg(QDir::toNativeSeparators(targetPath), systemError(error)));
        }
        data += written;
        left -= written;
    }
    // fd is taken out of PendingFile before close, so a failing close is not followed by a second
    // close in the destructor. The path stays set, so the temporary is still removed.
    const int fd = pending.fd;
    pending.fd = -1;
    if (::close(fd) != 0)
        throw platform::AppError(QStringLiteral("EWriteError"),
                                 QStringLiteral("Cannot write file \"%1\". %2")
                                     .arg(QDir::toNativeSeparators(targetPath), systemError(errno)));
    if (::rename(pending.path.constData(), QFile::encodeName(targetPath).constData()) != 0)
        throw cannotCreate(errno);
    // Success leaves nothing for the destructor to remove.
    pending.path.clear();
}

} // namespace records
