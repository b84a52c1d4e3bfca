// Wires the record tabs' buttons, keys and list clicks to their handlers.

#include "forms/main/main_form.h"

#include "platform/database/database.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/guarded_connect.h"
#include "platform/widgets/key_down.h"
#include "platform/widgets/pdf_viewer.h"

#include <QLineEdit>
#include <QPushButton>

void TMainForm::connectRecordHandlers()
{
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
