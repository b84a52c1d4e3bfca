// The main window's tabs: hidden until a sign-in shows them, and hiding the
// active tab leaves no active page (no records on screen) until the user
// picks a visible tab.

#include "config/settings_file.h"
#include "forms/main/main_form.h"
#include "platform/database/database.h"
#include "records/permission_statements.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

class MainFormTabs : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::setSettingsFilePathForTesting(dir_.filePath("RUVEDI.ini"));
        main_ = std::make_unique<TMainForm>();
        main_->Timer1->stop(); // no start-up sequence in these tests
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    }
    void TearDown() override { settings::setSettingsFilePathForTesting(QString()); }

    QTabBar *bar() const { return main_->cxPageControl1->tabBar(); }
    int index(QWidget *sheet) const { return main_->cxPageControl1->indexOf(sheet); }
    void clickTab(QWidget *sheet)
    {
        QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->tabRect(index(sheet)).center());
    }
    // Neither tab's page is on screen.
    void expectNoPageShown() const
    {
        EXPECT_EQ(main_->activePage(), nullptr);
        EXPECT_FALSE(main_->cxTabSheet3->isVisible());
        EXPECT_FALSE(main_->cxTabSheet4->isVisible());
    }
    void showBoth()
    {
        main_->setTabSheetVisible(main_->cxTabSheet3, true);
        main_->setTabSheetVisible(main_->cxTabSheet4, true);
    }

    QTemporaryDir dir_;
    std::unique_ptr<TMainForm> main_;
};

TEST_F(MainFormTabs, NothingIsReachableBeforeASignIn)
{
    EXPECT_FALSE(main_->cxPageControl1->isTabVisible(index(main_->cxTabSheet3)));
    EXPECT_FALSE(main_->cxPageControl1->isTabVisible(index(main_->cxTabSheet4)));
    expectNoPageShown();
    // Neither the keyboard nor the mouse wheel can select a hidden tab.
    for (auto key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
        QTest::keyClick(bar(), key);
    QTest::keyClick(main_->cxPageControl1, Qt::Key_Tab, Qt::ControlModifier);
    QWheelEvent wheel(QPointF(5, 5), bar()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(bar(), &wheel);
    expectNoPageShown();

    // The sign-in's permission statements are in place.
    EXPECT_EQ(main_->QryOPDPermission->sql(), records::opdPermissionSql());
    EXPECT_EQ(main_->QryIPDPermission->sql(), records::ipdPermissionSql());
}

TEST_F(MainFormTabs, OutpatientTabIsTheActivePageOnceShown)
{
    showBoth();
    EXPECT_EQ(main_->activePage(), main_->cxTabSheet3);
    EXPECT_TRUE(main_->cxTabSheet3->isVisible());
    EXPECT_EQ(main_->cxPageControl1->tabText(bar()->currentIndex()), "OPD");

    // Hiding a tab that is not active leaves the active page.
    main_->setTabSheetVisible(main_->cxTabSheet4, false);
    EXPECT_EQ(main_->activePage(), main_->cxTabSheet3);
}

TEST_F(MainFormTabs, HidingTheActiveTabLeavesNoActivePageUntilATabIsClicked)
{
    showBoth();
    main_->setTabSheetVisible(main_->cxTabSheet3, false);
    expectNoPageShown();
    // The inpatient tab is shown, but not selected.
    EXPECT_TRUE(main_->cxPageControl1->isTabVisible(index(main_->cxTabSheet4)));
    EXPECT_NE(bar()->currentIndex(), index(main_->cxTabSheet4));

    // Arrow keys may pick the visible tab, never the hidden one.
    for (auto key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right}) {
        QTest::keyClick(bar(), key);
        EXPECT_NE(main_->activePage(), main_->cxTabSheet3);
        EXPECT_FALSE(main_->cxTabSheet3->isVisible());
    }
    main_->setActivePage(nullptr);
    expectNoPageShown();

    clickTab(main_->cxTabSheet4);
    EXPECT_EQ(main_->activePage(), main_->cxTabSheet4);
    EXPECT_TRUE(main_->cxTabSheet4->isVisible());
}

TEST_F(MainFormTabs, InpatientTabAloneIsShownUnselected)
{
    main_->setTabSheetVisible(main_->cxTabSheet3, false);
    main_->setTabSheetVisible(main_->cxTabSheet4, true);
    expectNoPageShown();
    // Showing the outpatient tab later does not take the page from a tab
    // that the user has chosen.
    clickTab(main_->cxTabSheet4);
    main_->setTabSheetVisible(main_->cxTabSheet3, true);
    EXPECT_EQ(main_->activePage(), main_->cxTabSheet4);
}

} // namespace
