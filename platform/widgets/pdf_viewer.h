#pragma once
// The embedded PDF viewer of the main window's tabs: a QPdfView with the three
// operations the program uses (OpenFile, ZoomFitPage and the widget's own
// visibility). The PDF library reads the shown document from its file, block
// by block as pages need them, through a descriptor kept open while the
// document is shown: there is no second copy of the document in memory. On
// Linux an open file may still be deleted or renamed over, so the next
// retrieval is never blocked; the pages already read stay on screen, and a
// block that the file no longer holds is a failed read, not a crash.

#include <QPdfView>
#include <QString>
#include <QWidget>

class QIODevice;
class QLabel;
class QPdfDocument;
class QStackedLayout;

namespace platform {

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
    QPdfView *view() const { return view_; }
    QPdfDocument *document() const { return document_; }
    // The line that says the document cannot be displayed.
    QLabel *cannotDisplayNotice() const { return notice_; }

    // Test seam: the next viewer to be created fails as an unavailable viewer
    // component would, by raising AppError from its constructor.
    static void failNextCreationForTesting(bool fail = true);

private:
    void showCannotDisplay();

    QStackedLayout *pages_ = nullptr;
    QPdfView *view_ = nullptr;
    QLabel *notice_ = nullptr;
    QPdfDocument *document_ = nullptr;
    // The open file of the shown document; the document reads from it.
    QIODevice *file_ = nullptr;
    QString fileName_;
};

} // namespace platform
