#include "platform/widgets/pdf_viewer.h"

#include "platform/system/errors.h"
#include "platform/widgets/document_blocks.h"

#include <QFile>
#include <QLabel>
#include <QPdfDocument>
#include <QStackedLayout>

#include <cerrno>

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
