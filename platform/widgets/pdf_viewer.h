#pragma once
// The embedded PDF viewer of the main window's tabs: a QPdfView with the three
// operations the program uses (OpenFile, ZoomFitPage and the widget's own
// visibility). The PDF library reads the shown document from its file, block
// by block as pages need them, through a descriptor kept open while the
// document is shown: there is no second copy of the document in memory. On
// Linux an open file may still be deleted or renamed over, so the next
// retrieval is never blocked and the pages stay readable. A file rewritten
// in place is never read again: the viewer then says that the document cannot
// be displayed.
//
// The view draws pages on a render thread and keeps the finished images. Each
// document is shown by a view and a document object of its own, made when the
// earlier document goes, so that no page drawn from one document is ever
// shown for another.

#include <QPdfView>
#include <QString>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QStackedLayout;

namespace platform {

class DocumentBlocks;

class PdfViewer : public QWidget {
    Q_OBJECT
public:
    // Raises AppError ("EViewerError") when the test seam below asks for it.
    explicit PdfViewer(QWidget *parent = nullptr);
    ~PdfViewer() override;

    // Shows the file in place of any earlier document. An empty or
    // unreadable file, or bytes that are no PDF, is no error: the viewer then
    // says in its area that the document cannot be displayed, and the result
    // is false. A missing file shows nothing (false as well): some later
    // retrieval has taken it away.
    bool OpenFile(const QString &fileName);
    // Zooms so that a whole page fits the view; further pages scroll.
    void ZoomFitPage();
    // Shows no document any more; the viewer stays visible or hidden as it
    // was. Never raises.
    void clear();

    // Read-only state for tests and callers that want to know.
    int pageCount() const;
    QString fileName() const;
    QPdfView::ZoomMode zoomMode() const;
    QPdfView::PageMode pageMode() const;
    // The view and the document object of the shown document: both are
    // replaced when the document goes (OpenFile, clear).
    QPdfView *view() const { return view_; }
    QPdfDocument *document() const { return document_; }
    // The line that says the document cannot be displayed.
    QLabel *cannotDisplayNotice() const { return notice_; }

    // Test seam: the next viewer to be created fails as an unavailable viewer
    // component would, by raising AppError from its constructor.
    static void failNextCreationForTesting(bool fail = true);

private:
    void showCannotDisplay();
    // A new view and document object in place of the present ones.
    void replaceView();
    void placeInFocusChain();

    QStackedLayout *pages_ = nullptr;
    QPdfView *view_ = nullptr;
    QLabel *notice_ = nullptr;
    QPdfDocument *document_ = nullptr;
    // The open file of the shown document; the document reads from it.
    DocumentBlocks *file_ = nullptr;
    QString fileName_;
    // Counts the documents shown, so that a failed read reported late is
    // taken for the document that made it only.
    quint64 shown_ = 0;
};

} // namespace platform
