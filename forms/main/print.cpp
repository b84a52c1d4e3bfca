// Print: hands the active tab's document file to the desktop's PDF
// application, which the user prints from.

#include "forms/main/main_form.h"

#include "platform/database/database.h"
#include "platform/system/shell_open.h"

void TMainForm::BtnPrintClick()
{
    // Only a tab whose list holds rows has a document file of its list; the
    // file itself is not checked. Nothing is shown and nothing is audited.
    if (activePage() == cxTabSheet3) {
        if (QryOPD->recordCount() >= 1)
            platform::openWithDefaultApplication(QStringLiteral("opd.pdf"));
        return;
    }
    if (activePage() == cxTabSheet4 && QryIPD->recordCount() >= 1)
        platform::openWithDefaultApplication(QStringLiteral("ipd.pdf"));
}
