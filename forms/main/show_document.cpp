// Shows the scanned document of a list row: fetched from the table that the
// row's tbl names, written to the kind's document file, and opened from that
// file in the kind's viewer.

#include "forms/main/main_form.h"

#include "platform/database/database.h"
#include "platform/system/errors.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/pdf_viewer.h"
#include "records/document_file.h"
#include "records/record_statements.h"

#include <QCoreApplication>
#include <QFile>

namespace {

const QString imagescan = QStringLiteral("imagescan");

// A viewer shows a document only beside the list it came from: every way out
// before a new document file is opened leaves the viewer empty, so that an
// earlier document (perhaps another patient's) never stands beside this
// row.
class ClearUnlessShown {
public:
    explicit ClearUnlessShown(platform::PdfViewer *viewer) : viewer_(viewer) {}
    ~ClearUnlessShown()
    {
        if (viewer_)
            viewer_->clear();
    }
    void shown() { viewer_ = nullptr; }

private:
    platform::PdfViewer *viewer_;
};

} // namespace

TMainForm::KindParts TMainForm::partsOf(RecordKind kind)
{
    if (kind == RecordKind::OPD)
        return {QryOPD, QryDetail, QryOPDLog, &OPD_Table, QStringLiteral("opd.pdf"), PDFOPD};
    return {QryIPD, QryIPDDetail, QryIPDLog, &IPD_Table, QStringLiteral("ipd.pdf"), PDFIPD};
}

bool TMainForm::Show_Document(RecordKind kind, bool reportMissing)
{
    const KindParts parts = partsOf(kind);
    ClearUnlessShown clearUnlessShown(parts.viewer);

    QFile::remove(parts.fileName);
    *parts.table = parts.list->asString(QStringLiteral("tbl"));
    parts.detail->setSql(records::documentSql(kind, *parts.table));
    for (const records::ParameterSource &p : records::documentParameters(kind))
        parts.detail->setParam(p.parameter, parts.list->asString(p.column));
    parts.detail->open();

    if (parts.detail->recordCount() <= 0) {
        parts.viewer->clear();
        if (reportMissing)
            platform::showMessage(QStringLiteral("ไม่พบภาพแสกน"));
        return false;
    }
    if (!parts.detail->isBlobField(imagescan))
        throw platform::DatabaseError(
            QStringLiteral("Field 'imagescan' of table %1 holds no binary document").arg(*parts.table));
    records::writeDocumentFile(parts.fileName, parts.detail->asBytes(imagescan));
    // The bytes are in the file now; the viewer reads them from there.
    parts.detail->close();
    clearUnlessShown.shown();

    // Paint and other pending events only: a click or key waiting in the
    // queue runs after this handler, as an action of its own, and cannot
    // change the row or the file in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    parts.viewer->OpenFile(parts.fileName);
    parts.viewer->setVisible(true);
    parts.viewer->ZoomFitPage();
    return true;
}
