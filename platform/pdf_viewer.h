#pragma once
// The embedded PDF viewer of the main window's tabs: a QPdfView with the three
// operations the program uses (OpenFile, ZoomFitPage and the widget's own
// visibility). A document is read into memory before it is shown, so the
// viewer never keeps the file open: the file can be deleted or rewritten at
// any time while its pages stay on screen.

#include <QPdfView>
#include <QString>
#include <QWidget>

class QBuffer;
class QPdfDocument;

namespace platform {

class PdfViewer : public QWidget {
    Q_OBJECT
public:
    // Raises AppError ("EViewerError") when the test seam below asks for it.
    explicit PdfViewer(QWidget *parent = nullptr);
    ~PdfViewer() override;

    // Loads the whole file into memory and shows it in place of any earlier
    // document. A missing, empty or unreadable file, or bytes that are no
    // PDF, is no error: the view then shows nothing and the result is false.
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

    // Test seam: the next viewer to be created fails as an unavailable viewer
    // component would, by raising AppError from its constructor.
    static void failNextCreationForTesting(bool fail = true);

private:
    QPdfView *view_ = nullptr;
    QPdfDocument *document_ = nullptr;
    // Holds the bytes of the shown document; the document reads from it.
    QBuffer *buffer_ = nullptr;
    QString fileName_;
};

} // namespace platform
