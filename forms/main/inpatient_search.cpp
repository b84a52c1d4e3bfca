// The inpatient tab: the search by AN (button only) and the click on a row
// of the list.

#include "forms/main/main_form.h"

#include "platform/database/database.h"

#include <QLineEdit>

namespace {

QString viewDetail(const platform::DbQuery *list)
{
    return QStringLiteral("an: ") + list->asString(QStringLiteral("an"));
}

} // namespace

void TMainForm::BtnANSearchClick()
{
    // The AN exactly as typed: no zeros added, nothing trimmed.
    QryIPD->setParam(QStringLiteral("an"), TxtAN->text());
    QryIPD->open();
    if (QryIPD->recordCount() == 0 || !Show_Document(RecordKind::IPD, false))
        return;
    Write_Log(RecordKind::IPD, QStringLiteral("Search"), QryIPD->asString(QStringLiteral("fullname")));
    Write_Log(RecordKind::IPD, QStringLiteral("View"), viewDetail(QryIPD));
}

void TMainForm::cxGridDBTableView1CellClick()
{
    // The grid has made the clicked row the list's current row.
    if (Show_Document(RecordKind::IPD, true))
        Write_Log(RecordKind::IPD, QStringLiteral("View"), viewDetail(QryIPD));
}
