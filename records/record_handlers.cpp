// Wires the record tabs' buttons, keys and list clicks to their handlers,
// and sets the statements of the list and audit queries.

#include "forms/main_form.h"

#include "platform/data_grid.h"
#include "platform/database.h"
#include "platform/guarded_connect.h"
#include "platform/key_down.h"
#include "platform/pdf_viewer.h"
#include "records/record_statements.h"

#include <QLineEdit>
#include <QPushButton>

void TMainForm::connectRecordHandlers()
{
    QryOPD->setSql(records::opdListSql());
    QryOPD->setDeclaredFields(records::opdListFields());
    QryIPD->setSql(records::ipdListSql());
    QryIPD->setDeclaredFields(records::ipdListFields());
    QryOPDLog->setSql(records::logSql(RecordKind::OPD));
    QryIPDLog->setSql(records::logSql(RecordKind::IPD));

    platform::guardedConnect(BtnHNSearch, &QPushButton::clicked, this, &TMainForm::BtnHNSearchClick);
    platform::connectKeyDown(TxtHN, this, &TMainForm::TxtHNKeyDown);
    platform::guardedConnect(cxGrid1, &platform::DataGrid::cellClick, this,
                             &TMainForm::cxGrid1DBTableView1CellClick);
    platform::guardedConnect(BtnANSearch, &QPushButton::clicked, this, &TMainForm::BtnANSearchClick);
    platform::guardedConnect(cxGrid2, &platform::DataGrid::cellClick, this,
                             &TMainForm::cxGridDBTableView1CellClick);
    platform::guardedConnect(BtnPrint, &QPushButton::clicked, this, &TMainForm::BtnPrintClick);

    // A list that closes (a new search, a failed one, the connection closing)
    // takes its document off the screen: the viewer never shows a document
    // beside a list it does not belong to.
    connect(QryOPD, &platform::DbQuery::closed, PDFOPD, &platform::PdfViewer::clear);
    connect(QryIPD, &platform::DbQuery::closed, PDFIPD, &platform::PdfViewer::clear);
}
