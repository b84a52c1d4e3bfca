// The outpatient tab: the search by HN (button or Enter) and the click on a
// row of the list.

#include "forms/main/main_form.h"

#include "platform/database/database.h"

#include <QLineEdit>

namespace {

// Puts zeros in front of the edit's text, one at a time, until it has `length`
// characters (UTF-16 code units); a longer text stays as it is.
void zeroFill(QLineEdit *edit, int length)
{
    while (edit->text().size() < length)
        edit->setText(QLatin1Char('0') + edit->text());
}

} // namespace

void TMainForm::BtnHNSearchClick()
{
    // Shorter numbers are tried with leading zeros up to 7, 8 and 9
    // characters, until one of them lists rows.
    zeroFill(TxtHN, 7);
    QryOPD->setParam(QStringLiteral("hn"), TxtHN->text());
    QryOPD->open();
    if (QryOPD->recordCount() == 0) {
        zeroFill(TxtHN, 8);
        QryOPD->setParam(QStringLiteral("hn"), TxtHN->text());
        QryOPD->open();
        if (QryOPD->recordCount() == 0) {
            zeroFill(TxtHN, 9);
            QryOPD->setParam(QStringLiteral("hn"), TxtHN->text());
            QryOPD->open();
        }
    }
    if (QryOPD->recordCount() > 0 && Show_Document(RecordKind::OPD, false)) {
        Write_Log(RecordKind::OPD, QStringLiteral("Search"), QryOPD->asString(QStringLiteral("fullname")));
        Write_Log(RecordKind::OPD, QStringLiteral("View"),
                  QStringLiteral("hn: ") + QryOPD->asString(QStringLiteral("hn")) + QStringLiteral(" vn: ")
                      + QryOPD->asString(QStringLiteral("vn")));
    }
}

void TMainForm::TxtHNKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Shift); // Enter searches whatever modifier is held
    // Both Enter keys, the main one and the keypad's; the key goes on to the
    // edit as usual.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        BtnHNSearchClick();
}

void TMainForm::cxGrid1DBTableView1CellClick()
{
    // The grid has made the clicked row the list's current row.
    if (Show_Document(RecordKind::OPD, true))
        Write_Log(RecordKind::OPD, QStringLiteral("View"),
                  QStringLiteral("hn: ") + QryOPD->asString(QStringLiteral("hn")) + QStringLiteral(" vn: ")
                      + QryOPD->asString(QStringLiteral("vn")));
}
