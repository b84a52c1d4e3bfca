#include "platform/pdf_viewer.h"

#include "platform/errors.h"

#include <QBuffer>
#include <QFile>
#include <QPdfDocument>
#include <QVBoxLayout>

namespace platform {

namespace {

bool failNextCreation = false;

// Runs before the QWidget base is built, so a failed creation leaves nothing
// half-made behind.
QWidget *checkCreation(QWidget *parent)
{
    if (failNextCreation) {
        failNextCreation = false;
        throw AppError(QStringLiteral("EViewerError"),
                       QStringLiteral("The PDF viewer could not be created"));
    }
    return parent;
}

} // namespace

PdfViewer::PdfViewer(QWidget *parent)
    : QWidget(checkCreation(parent))
{
    view_ = new QPdfView(this);
    view_->setObjectName(QStringLiteral("view"));
    document_ = new QPdfDocument(this);
    view_->setDocument(document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(view_);
}

PdfViewer::~PdfViewer()
{
    // The document reads from the buffer: drop it before the buffer goes.
    view_->setDocument(nullptr);
    document_->close();
}

bool PdfViewer::OpenFile(const QString &fileName)
{
    // The earlier document goes first, so that two are never held at once.
    clear();
    fileName_ = fileName;

    QByteArray bytes;
    {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        // The file is closed here, before anything is shown.
    }
    if (bytes.isEmpty())
        return false;

    buffer_ = new QBuffer(this);
    buffer_->setData(bytes);
    buffer_->open(QIODevice::ReadOnly);
    document_->load(buffer_);
    if (document_->status() != QPdfDocument::Status::Ready) {
        document_->close();
        return false;
    }
    return true;
}

void PdfViewer::clear()
{
    fileName_.clear();
    document_->close();
    delete buffer_;
    buffer_ = nullptr;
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
