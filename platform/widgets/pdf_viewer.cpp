#include "platform/widgets/pdf_viewer.h"

#include "platform/system/errors.h"
#include "platform/widgets/document_blocks.h"

#include <QApplication>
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

    pages_ = new QStackedLayout(this);
    pages_->setContentsMargins(0, 0, 0, 0);
    pages_->addWidget(notice_);
    setFocusPolicy(Qt::StrongFocus);
    replaceView();
}

PdfViewer::~PdfViewer()
{
    // The view's render thread draws from the document and the document reads
    // from the file: the view goes first, the file last.
    delete view_;
    document_->close();
    delete document_;
    delete file_;
}

void PdfViewer::replaceView()
{
    QPdfView *const oldView = view_;
    QPdfDocument *const oldDocument = document_;

    view_ = new QPdfView(this);
    view_->setObjectName(QStringLiteral("view"));
    view_->setPageMode(oldView ? oldView->pageMode() : QPdfView::PageMode::MultiPage);
    view_->setZoomMode(oldView ? oldView->zoomMode() : QPdfView::ZoomMode::Custom);
    if (oldView)
        view_->setZoomFactor(oldView->zoomFactor());
    document_ = new QPdfDocument(this);
    view_->setDocument(document_);

    placeInFocusChain();

    const bool hadFocus = oldView && oldView->isAncestorOf(QApplication::focusWidget());
    pages_->addWidget(view_);
    // Current before it becomes the focus proxy, or Qt moves the viewer
    // behind the notice in the chain.
    pages_->setCurrentWidget(view_);
    setFocusProxy(view_);
    if (oldView) {
        pages_->removeWidget(oldView);
        // Stops its render thread once the page that it draws is done; what
        // it drew goes with it.
        delete oldView;
        oldDocument->close();
        delete oldDocument;
    }
    if (hadFocus)
        view_->setFocus();
}

// A new widget joins its window's focus chain at the end: the view and its
// parts go back to the place after the notice. Qt's setTabOrder passes over
// widgets that take no focus, so they take it for the while.
void PdfViewer::placeInFocusChain()
{
    QList<QWidget *> parts{view_};
    for (QWidget *w = view_->nextInFocusChain(); view_->isAncestorOf(w); w = w->nextInFocusChain())
        parts.append(w);
    QList<std::pair<QWidget *, Qt::FocusPolicy>> policies;
    for (QWidget *w : QList<QWidget *>{notice_} + parts) {
        policies.append({w, w->focusPolicy()});
        if (w->focusPolicy() == Qt::NoFocus)
            w->setFocusPolicy(Qt::TabFocus);
    }
    QWidget *previous = notice_;
    for (QWidget *w : parts) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    // Backwards: a part's policy passes on to its focus proxy (the scroll
    // area's viewport has the view as its proxy).
    for (auto it = policies.crbegin(); it != policies.crend(); ++it)
        it->first->setFocusPolicy(it->second);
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
    // Pages are drawn on the view's render thread: the notice is switched on
    // here, and only while this document is still the one shown.
    file->setReadFailedHandler([this, shown = shown_] {
        QMetaObject::invokeMethod(
            this,
            [this, shown] {
                if (shown == shown_)
                    showCannotDisplay();
            },
            Qt::QueuedConnection);
    });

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
    ++shown_;
    if (file_) {
        // The view and the document that showed the file go with it, before
        // the file: after that nothing reads it any more.
        replaceView();
        delete file_;
        file_ = nullptr;
    }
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
