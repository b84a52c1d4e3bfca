#include "platform/widgets/pdf_viewer.h"

#include "platform/system/errors.h"

#include <QFile>
#include <QIODevice>
#include <QLabel>
#include <QPdfDocument>
#include <QStackedLayout>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool failNextCreation = false;

// Runs before the QWidget base is built, so a failed creation leaves nothing
// half-made behind.
QWidget *checkCreation(QWidget *parent)
{
    if (failNextCreation) {
        failNextCreation = false;
        throw AppError(QStringLiteral("EViewerError"), QStringLiteral("The PDF viewer could not be created"));
    }
    return parent;
}

// The shown document's file as the PDF library reads it: each block with its
// own pread at its offset, nothing buffered and nothing mapped, so a file
// that another process truncates or rewrites can never fault the viewer. A
// block that the file no longer holds in full fails as a whole: the library
// takes any short read for a complete block.
class DocumentBlocks : public QIODevice {
public:
    ~DocumentBlocks() override { close(); }

    // False, with errno set, when the file cannot be opened for reading or is
    // no regular file.
    bool openFile(const QString &fileName)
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

    void close() override
    {
        QIODevice::close();
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return size_; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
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
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    int fd_ = -1;
    qint64 size_ = 0;
};

} // namespace

PdfViewer::PdfViewer(QWidget *parent) : QWidget(checkCreation(parent))
{
    // In the view's place while a file cannot be shown, so that staff can
    // tell a damaged document from an empty area. Made before the view, so
    // that the focus chain runs viewer, notice, view: the main window's tab
    // order moves a viewer's part of the chain only up to its last child that
    // takes focus, and a label after the view would be left behind.
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("cannotDisplayNotice"));
    notice_->setText(
        QStringLiteral("This document cannot be displayed: the file is empty or not a readable PDF.\n"
                       "ไม่สามารถแสดงเอกสารนี้ได้: ไฟล์ว่างเปล่าหรือไม่ใช่ไฟล์ PDF ที่อ่านได้"));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    notice_->setMargin(20);
    notice_->setBackgroundRole(QPalette::Dark);
    notice_->setAutoFillBackground(true);

    view_ = new QPdfView(this);
    view_->setObjectName(QStringLiteral("view"));
    document_ = new QPdfDocument(this);
    view_->setDocument(document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);

    pages_ = new QStackedLayout(this);
    pages_->setContentsMargins(0, 0, 0, 0);
    pages_->addWidget(view_);
    pages_->addWidget(notice_);
    pages_->setCurrentWidget(view_);

    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(view_);
}

PdfViewer::~PdfViewer()
{
    // The document reads from the file: drop it before the file goes.
    view_->setDocument(nullptr);
    document_->close();
    delete file_;
}

bool PdfViewer::OpenFile(const QString &fileName)
{
    // The earlier document goes first, so that two are never held at once.
    clear();
    fileName_ = fileName;

    auto *file = new DocumentBlocks;
    if (!file->openFile(fileName)) {
        const bool missing = errno == ENOENT;
        delete file;
        if (!missing)
            showCannotDisplay();
        return false;
    }
    if (file->size() == 0) {
        delete file;
        showCannotDisplay();
        return false;
    }

    file_ = file;
    document_->load(file_);
    if (document_->status() != QPdfDocument::Status::Ready) {
        document_->close();
        delete file_;
        file_ = nullptr;
        showCannotDisplay();
        return false;
    }
    return true;
}

void PdfViewer::showCannotDisplay()
{
    pages_->setCurrentWidget(notice_);
}

void PdfViewer::clear()
{
    fileName_.clear();
    // Closing waits for a page that the view is rendering; after it nothing
    // reads the file any more.
    document_->close();
    delete file_;
    file_ = nullptr;
    pages_->setCurrentWidget(view_);
}

void PdfViewer::ZoomFitPage()
{
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitInView);
}

int PdfViewer::pageCount() const
{
    return document_->pageCount();
}

QString PdfViewer::fileName() const
{
    return fileName_;
}

QPdfView::ZoomMode PdfViewer::zoomMode() const
{
    return view_->zoomMode();
}

QPdfView::PageMode PdfViewer::pageMode() const
{
    return view_->pageMode();
}

void PdfViewer::failNextCreationForTesting(bool fail)
{
    failNextCreation = fail;
}

} // namespace platform
