#pragma once
// The shown document's file as the PDF library reads it: each block with its
// own pread at its offset, nothing buffered and nothing mapped, so a file
// that another process truncates or rewrites can never fault the viewer.
//
// A block is only ever read from the file as it was when it was opened: once
// its size, its modification time or its status (other than its names) has
// changed, every read fails, so that no page is drawn from bytes of another
// document written over it in place. A file deleted or renamed over keeps its
// bytes for the open descriptor and stays readable. A block that the file no
// longer holds in full fails as a whole as well: the library takes any short
// read for a complete block.

#include <QIODevice>
#include <QString>

#include <atomic>
#include <functional>
#include <sys/stat.h>

namespace platform {

class DocumentBlocks : public QIODevice {
public:
    ~DocumentBlocks() override;

    // False, with errno set, when the file cannot be opened for reading or is
    // no regular file.
    bool openFile(const QString &fileName);

    // Called once, on the first read of a block of the file that fails, on
    // the thread that reads (the view draws pages on a thread of its own).
    // Set before the first read.
    void setReadFailedHandler(std::function<void()> handler) { readFailed_ = std::move(handler); }

    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return opened_.st_size; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool unchangedSinceOpened() const;
    qint64 fail();

    int fd_ = -1;
    struct stat opened_ {};
    std::atomic<bool> failed_{false};
    std::function<void()> readFailed_;
};

} // namespace platform
