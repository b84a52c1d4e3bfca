// The page control's tabs: which are shown, and which page is active.
//
// QTabWidget always keeps a current page: hiding the current tab makes it jump
// to another visible tab, and with no visible tab left it goes on showing the
// hidden page. Either would put records in front of a user who lacks the
// permission. So the page control holds one more page, blank, whose tab is
// never shown: it is the current page while no page is active.

#include "forms/main/main_form.h"

#include "platform/database/database.h"

#include <QScopedValueRollback>
#include <QTabWidget>

void TMainForm::createTabVisibility()
{
    NoActivePage = new QWidget;
    NoActivePage->setObjectName(QStringLiteral("NoActivePage"));
    const int blank = cxPageControl1->addTab(NoActivePage, QString());
    cxPageControl1->setTabVisible(blank, false);
    cxPageControl1->setTabEnabled(blank, false);

    // No record is reachable before a sign-in: both tabs stay hidden until
    // the sign-in shows the permitted ones. The outpatient tab remains the
    // page that the window opens with once it is shown.
    setTabSheetVisible(cxTabSheet3, false);
    setTabSheetVisible(cxTabSheet4, false);
    firstPage_ = cxTabSheet3;
    connect(cxPageControl1, &QTabWidget::currentChanged, this, &TMainForm::pageChanged);
}

void TMainForm::setTabSheetVisible(QWidget *sheet, bool visible)
{
    const int index = cxPageControl1->indexOf(sheet);
    if (index < 0 || sheet == NoActivePage)
        return;
    // Qt may select a tab on the way; that is no choice of the user's.
    const QScopedValueRollback<bool> switching(switchingTabs_, true);
    bool noneActive = !activePage();
    if (!visible && cxPageControl1->currentWidget() == sheet) {
        cxPageControl1->setCurrentWidget(NoActivePage);
        noneActive = true;
    }
    // A hidden tab is disabled as well: the tab bar's keys and wheel skip
    // disabled tabs, not hidden ones.
    cxPageControl1->setTabEnabled(index, visible);
    cxPageControl1->setTabVisible(index, visible);
    if (noneActive) {
        // Qt selects a tab that is shown while the current one is hidden;
        // the page stays blank until the user picks a tab (or the window's
        // first page appears).
        const bool first = visible && sheet == firstPage_;
        cxPageControl1->setCurrentWidget(first ? sheet : NoActivePage);
        if (first)
            firstPage_ = nullptr;
    }
}

bool TMainForm::isTabSheetVisible(QWidget *sheet) const
{
    const int index = cxPageControl1->indexOf(sheet);
    return index >= 0 && sheet != NoActivePage && cxPageControl1->isTabVisible(index);
}

QWidget *TMainForm::activePage() const
{
    QWidget *page = cxPageControl1->currentWidget();
    return isTabSheetVisible(page) ? page : nullptr;
}

void TMainForm::setActivePage(QWidget *sheet)
{
    if (!sheet)
        cxPageControl1->setCurrentWidget(NoActivePage);
    else if (isTabSheetVisible(sheet))
        cxPageControl1->setCurrentWidget(sheet);
}

void TMainForm::pageChanged()
{
    // Once a page is active, showing a tab no longer selects it.
    if (!switchingTabs_ && activePage())
        firstPage_ = nullptr;
}
