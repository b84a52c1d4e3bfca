#pragma once
// The shown document's file as the PDF library reads it: each block with its
// own pread at its offset, nothing buffered and nothing mapped, so a file
// that another process truncates or rewrites can never fault the viewer. A
// block that the file no longer holds in full fails as a whole: the library
// takes any short read for a complete block.

#include <QIODevice>
#include <QString>

namespace platform {

class DocumentBlocks : public QIODevice {
public:
    ~DocumentBlocks() override;

    // False, with errno set, when the file cannot be opened for reading or is
    // no regular file.
    bool openFile(const QString &fileName);

    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return size_; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    int fd_ = -1;
    qint64 size_ = 0;
};

} // namespace platform
