// The main window as created: its components by name, the tabs, the layout
// while the window is resized, the focus order and the close button.

#include "forms/main/main_form.h"
#include "platform/database/database.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/pdf_viewer.h"
#include "platform/widgets/query_table_model.h"
#include "tests/gui/gui_wait.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixture: each test gets a fresh TMainForm with its timer stopped, and decides for itself whether
// to show the window and the two pages.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing the recorded boxes first means CloseButtonClosesTheWindowWithoutAsking sees
        // only the boxes shown during its own test.
        platform::MessageSeam::clear();
        form = new TMainForm;
        // The first tick starts the sign-in sequence, which has tests of its
        // own; here it would only open modal windows.
        timerActiveAtCreation = form->Timer1->isActive();
        // The timer's state is read before it is stopped, so StateAtCreation can still check that
        // the form starts the timer itself; swapping these two lines would always record false.
        form->Timer1->stop();
    }
    // Deleting the form takes its child objects with it, so no window or query outlives a test.
    void TearDown() override { delete form; }

    void showAndWait()
    {
        form->show();
        // An ASSERT inside this void helper returns only from the helper, so a test whose window
        // is never exposed goes on with its next line.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    // Distance between the widget's right edge and its parent's right edge.
    static int rightGap(const QWidget *w) { return w->parentWidget()->width() - (w->x() + w->width()); }

    // Both tabs are hidden until a sign-in shows them.
    void showBothTabs()
    {
        // Used by every test that lays out, measures or walks the pages; tests that skip it see
        // both pages hidden, as at creation.
        form->setTabSheetVisible(form->cxTabSheet3, true);
        form->setTabSheetVisible(form->cxTabSheet4, true);
    }

    // Set in SetUp and deleted in TearDown; null only before SetUp runs.
    TMainForm *form = nullptr;
    // Filled in SetUp just before the timer is stopped, because afterwards isActive would be false
    // in every test.
    bool timerActiveAtCreation = false;
};

} // namespace

// Object names, shown texts and button pictures: the names must stay paired with the form's member
// pointers.
TEST_F(MainFormTest, ComponentsAreFoundByNameWithTheirTexts)
{
    const QList<QPair<const char *, QString>> texts{
        {"Label1", "Quelvane Print"}, {"Label2", "HN :"}, {"Label3", "AN :"},    {"BtnHNSearch", "ค้นหา"},
        {"BtnANSearch", "ค้นหา"},      {"BtnDB", "ตั้งค่า"},  {"BtnPrint", "Print"}, {"cxButton2", "ปิด"},
    };
    for (const auto &[name, text] : texts) {
        SCOPED_TRACE(name);
        // findChild searches all descendants and returns the first object with that name.
        QWidget *w = form->findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(w, nullptr);
        // Entries must be labels or push buttons: the else branch casts to QPushButton and uses
        // the result without a null check.
        if (auto *label = qobject_cast<QLabel *>(w))
            EXPECT_EQ(label->text(), text);
        else
            EXPECT_EQ(qobject_cast<QPushButton *>(w)->text(), text);
    }

    // Each button carries its picture of the image list.
    const QList<QPair<QPushButton *, int>> pictures{{form->BtnHNSearch, 0},
                                                    {form->BtnANSearch, 0},
                                                    {form->BtnPrint, 1},
                                                    {form->cxButton2, 2},
                                                    {form->BtnDB, 3}};
    // Both the rendered icon and the resource image are converted to ARGB32, so the comparison is
    // of pixels alone and a mere difference in image format cannot fail it.
    for (const auto &[button, index] : pictures) {
        SCOPED_TRACE(button->objectName().toStdString());
        const QImage expected(QStringLiteral(":/cxImageList1/%1.png").arg(index));
        // A resource missing from the build loads as a null image of size 0 by 0, so the test
        // stops here rather than comparing two empty images.
        ASSERT_EQ(expected.size(), QSize(16, 16));
        EXPECT_TRUE(expected.hasAlphaChannel());
        EXPECT_EQ(button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
                  expected.convertToFormat(QImage::Format_ARGB32));
        // All five buttons share the one 75 by 27 size.
        EXPECT_EQ(button->size(), QSize(75, 27));
    }

    // Each member must be non-null and be the very object that a lookup by its name returns.
    const QList<QPair<const char *, QObject *>> members{{"AdvPanel1", form->AdvPanel1},
                                                        {"AdvPanel2", form->AdvPanel2},
                                                        {"AdvPanel5", form->AdvPanel5},
                                                        {"AdvPanel6", form->AdvPanel6},
                                                        {"cxPageControl1", form->cxPageControl1},
                                                        {"cxTabSheet3", form->cxTabSheet3},
                                                        {"cxTabSheet4", form->cxTabSheet4},
                                                        {"TxtHN", form->TxtHN},
                                                        {"TxtAN", form->TxtAN},
                                                        {"cxGrid1", form->cxGrid1},
                                                        {"cxGrid2", form->cxGrid2},
                                                        {"PDFOPD", form->PDFOPD},
                                                        {"PDFIPD", form->PDFIPD},
                                                        {"MySQLConnection", form->MySQLConnection},
                                                        {"QryOPD", form->QryOPD},
                                                        {"QryIPD", form->QryIPD},
                                                        {"QryDetail", form->QryDetail},
                                                        {"QryIPDDetail", form->QryIPDDetail},
                                                        {"QryOPDPermission", form->QryOPDPermission},
                                                        {"QryIPDPermission", form->QryIPDPermission},
                                                        {"QryOPDLog", form->QryOPDLog},
                                                        {"QryIPDLog", form->QryIPDLog},
                                                        {"DsOPD", form->DsOPD},
                                                        {"DsIPD", form->DsIPD},
                                                        {"Timer1", form->Timer1}};
    for (const auto &[name, member] : members) {
        SCOPED_TRACE(name);
        ASSERT_NE(member, nullptr);
        // A second object with the same name found earlier in the search would make this check
        // fail.
        EXPECT_EQ(form->findChild<QObject *>(QLatin1String(name)), member);
    }
    // Every query runs on the window's one connection.
    for (platform::DbQuery *q : form->findChildren<platform::DbQuery *>())
        EXPECT_EQ(q->connection(), form->MySQLConnection) << q->objectName().toStdString();
}

TEST_F(MainFormTest, StateAtCreation)
{
    // The global MainForm must point to the window just built.
    EXPECT_EQ(MainForm, form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("QVZ-Print Build 2561-12-04 15.18"));
    // 1414 by 741 is the starting size; BarsKeepTheirPlacesWhenTheWindowIsResized keeps the height
    // and starts from the same width.
    EXPECT_EQ(form->size(), QSize(1414, 741));

    QTabWidget *tabs = form->cxPageControl1;
    EXPECT_EQ(tabs->widget(0), form->cxTabSheet3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("OPD"));
    EXPECT_EQ(tabs->widget(1), form->cxTabSheet4);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("IPD"));
    // No record is reachable before a sign-in: both tabs hidden, no page
    // active. Once shown, "OPD" is the page the window opens with.
    EXPECT_FALSE(form->isTabSheetVisible(form->cxTabSheet3));
    EXPECT_FALSE(form->isTabSheetVisible(form->cxTabSheet4));
    EXPECT_EQ(form->activePage(), nullptr);
    showBothTabs();
    EXPECT_EQ(form->activePage(), form->cxTabSheet3);

    showAndWait();
    EXPECT_TRUE(form->PDFOPD->isHidden());
    EXPECT_TRUE(form->PDFIPD->isHidden());
    EXPECT_TRUE(form->TxtHN->text().isEmpty());
    EXPECT_TRUE(form->TxtAN->text().isEmpty());
    // Free text: far longer than any record number.
    EXPECT_GE(form->TxtHN->maxLength(), 32767);
    // 32767 is QLineEdit's default maxLength, so these checks pass when no limit has been set.
    EXPECT_GE(form->TxtAN->maxLength(), 32767);

    // Read from the flag saved in SetUp, since the timer itself was stopped there.
    EXPECT_TRUE(timerActiveAtCreation);
    EXPECT_EQ(form->Timer1->interval(), 1000);

    // Everything a sign-in sets starts empty, zero or false, and the connection starts closed.
    EXPECT_TRUE(form->loginuser.isEmpty());
    EXPECT_EQ(form->OPD_Group, 0);
    EXPECT_EQ(form->IPD_Group, 0);
    EXPECT_FALSE(form->OPD_Permission);
    EXPECT_FALSE(form->IPD_Permission);
    EXPECT_TRUE(form->OPD_Table.isEmpty());
    EXPECT_TRUE(form->IPD_Table.isEmpty());
    EXPECT_TRUE(form->AppConfig.DB_SERVER.isEmpty());
    EXPECT_TRUE(form->AppConfig.DB_PORT.isEmpty());
    EXPECT_FALSE(form->MySQLConnection->isConnected());
}

TEST_F(MainFormTest, ListsShowTheirHeadersAndWidths)
{
    showBothTabs();
    showAndWait();
    EXPECT_EQ(form->cxGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("visit"));
    EXPECT_EQ(form->cxGrid2->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("ประเภทเอกสาร"));
    // Both lists are 201 pixels wide; AShownViewerFillsTheRestOfItsTab expects the viewer to begin
    // at x 201, just after this width.
    EXPECT_EQ(form->cxGrid1->width(), 201);
    EXPECT_EQ(form->cxGrid2->width(), 201);
    EXPECT_EQ(form->cxGrid2->columnWidth(0), 150);
    // The outpatient column is as wide as 281 characters: the list scrolls
    // sideways.
    const int expected = form->cxGrid1->fontMetrics().averageCharWidth() * 281;
    // With an average character width of 7 pixels, expected is 1967 and the column must be 1967 to
    // 1987 pixels wide, far wider than its 201-pixel list.
    EXPECT_GE(form->cxGrid1->columnWidth(0), expected);
    EXPECT_LE(form->cxGrid1->columnWidth(0), expected + 20);
    EXPECT_TRUE(form->cxGrid1->horizontalScrollBar()->isVisible());
    // The caption of the wide column is drawn where it can be seen.
    const QImage header = form->cxGrid1->horizontalHeader()->grab().toImage();
    // Any pixel with lightness below 100 in the header image is taken as caption text; the loops
    // stop at the first one, and an all-light header fails.
    bool textSeen = false;
    for (int x = 0; x < header.width() && !textSeen; ++x)
        for (int y = 0; y < header.height() && !textSeen; ++y)
            textSeen = header.pixelColor(x, y).lightness() < 100;
    EXPECT_TRUE(textSeen);
    EXPECT_FALSE(form->cxGrid1->verticalHeader()->isVisible());
    EXPECT_TRUE(form->cxGrid1->horizontalHeader()->isVisible());
    // The list neither sorts when its header is clicked nor edits cells in place.
    EXPECT_FALSE(form->cxGrid1->isSortingEnabled());
    EXPECT_EQ(form->cxGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Only the outpatient list colours its rows itself.
    EXPECT_TRUE(bool(form->cxGrid1->customDrawCell()));
    EXPECT_FALSE(bool(form->cxGrid2->customDrawCell()));
}

TEST_F(MainFormTest, BarsKeepTheirPlacesWhenTheWindowIsResized)
{
    showBothTabs();
    showAndWait();
    // The starting width, one narrower and one wider; the height stays at 741 throughout.
    for (int width : {1414, 900, 1900}) {
        SCOPED_TRACE(width);
        form->resize(width, 741);
        for (QWidget *sheet : {form->cxTabSheet3, form->cxTabSheet4}) {
            // Each page is made current in turn so both get laid out at the new width; layout runs
            // through posted events, so sizes are read only once the button bar has taken the full
            // central width.
            form->cxPageControl1->setCurrentWidget(sheet);
            ASSERT_TRUE(waitUntil([&] {
                return sheet->isVisible() && form->AdvPanel2->width() == form->centralWidget()->width();
            }));
            // One more pass of the event loop lets any layout still pending for this page finish
            // before measuring.
            QCoreApplication::processEvents();
        }

        EXPECT_EQ(form->AdvPanel1->height(), 57);
        EXPECT_EQ(form->AdvPanel1->width(), form->centralWidget()->width());
        EXPECT_EQ(form->AdvPanel2->height(), 38);
        EXPECT_EQ(form->AdvPanel2->width(), form->centralWidget()->width());
        EXPECT_EQ(form->Label1->pos(), QPoint(15, 14));

        // Both page bars keep a height of 46 pixels.
        for (QFrame *bar : {form->AdvPanel5, form->AdvPanel6})
            EXPECT_EQ(bar->height(), 46);
        // These widgets are measured by their gap to the right edge, which must be the same at
        // 900, 1414 and 1900 while their x positions move.
        const QList<QPair<QWidget *, int>> gaps{
            {form->Label2, 220}, {form->TxtHN, 93},       {form->BtnHNSearch, 12}, {form->Label3, 220},
            {form->TxtAN, 93},   {form->BtnANSearch, 12}, {form->BtnPrint, 97},    {form->cxButton2, 16}};
        for (const auto &[widget, gap] : gaps)
            EXPECT_EQ(rightGap(widget), gap) << widget->objectName().toStdString();
        // BtnDB and the list, by contrast, keep fixed positions from the left.
        EXPECT_EQ(form->BtnDB->pos(), QPoint(4, 6));
        EXPECT_EQ(form->cxGrid1->x(), 0);
        EXPECT_EQ(form->cxGrid1->width(), 201);
    }
}

TEST_F(MainFormTest, AShownViewerFillsTheRestOfItsTab)
{
    showBothTabs();
    showAndWait();
    // Shown directly, without opening any document.
    form->PDFOPD->setVisible(true);
    for (int width : {1414, 1000}) {
        form->resize(width, 741);
        ASSERT_TRUE(waitUntil([&] {
            // At each width the viewer must start just after the 201-pixel list and end at the
            // page's right edge.
            return form->PDFOPD->x() == 201
                && form->PDFOPD->x() + form->PDFOPD->width() == form->cxTabSheet3->width();
        })) << width;
        EXPECT_EQ(form->PDFOPD->y(), form->cxGrid1->y());
        EXPECT_EQ(form->PDFOPD->height(), form->cxGrid1->height());
        // The list, and with it the viewer, starts directly below the 46-pixel bar.
        EXPECT_EQ(form->cxGrid1->y(), form->AdvPanel5->height());
    }
}

TEST_F(MainFormTest, TabKeyWalksTheButtonBarBeforeTheTab)
{
    showBothTabs();
    showAndWait();
    // Tab only moves focus inside the active window, so activation is requested here and the wait
    // confirms it.
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto *tabBar = form->cxPageControl1->findChild<QTabBar *>();
    ASSERT_NE(tabBar, nullptr);

    // walk puts focus on start, then presses Tab and waits for each expected widget in order; a
    // failed ASSERT ends only the lambda, so the later walks still run.
    auto walk = [&](QWidget *start, const QList<QWidget *> &expected) {
        start->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitUntil([&] { return start->hasFocus(); }));
        for (QWidget *next : expected) {
            // Tab is sent to whichever widget has focus at that moment, as a user's key press
            // would be.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(waitUntil([&] { return next->hasFocus(); }))
                << "expected " << next->objectName().toStdString() << ", focus on "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                : std::string("nothing"));
        }
    };

    // The viewer is hidden until a document is shown, and then takes its turn.
    walk(form->cxButton2,
         {form->BtnPrint, form->BtnDB, tabBar, form->TxtHN, form->BtnHNSearch, form->cxGrid1});
    form->PDFOPD->setVisible(true);
    // With the viewer visible it takes its place between the search button and the list.
    walk(form->TxtHN, {form->BtnHNSearch, form->PDFOPD, form->cxGrid1});

    // The IPD page has its own order: AN field, its search button, viewer, list.
    form->cxPageControl1->setCurrentWidget(form->cxTabSheet4);
    form->PDFIPD->setVisible(true);
    walk(form->TxtAN, {form->BtnANSearch, form->PDFIPD, form->cxGrid2});
}

TEST_F(MainFormTest, CloseButtonClosesTheWindowWithoutAsking)
{
    showAndWait();
    // The window must close at once; the seam list, cleared in SetUp, shows that no box asked
    // first.
    QTest::mouseClick(form->cxButton2, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(platform::MessageSeam::shown().isEmpty());
}

// Calls the draw handler directly for a selected and an unselected cell.
TEST_F(MainFormTest, RowColouringPaintsTheSelectedRowSalmonAndLeavesTheDrawingToTheGrid)
{
    for (bool selected : {true, false}) {
        // The canvas starts blue, so the check sees the handler's own brush and not a leftover
        // that happens to match.
        platform::GridCanvas canvas{QBrush(Qt::blue)};
        platform::GridCellViewInfo info;
        info.row = 3;
        info.selected = selected;
        bool done = false;
        form->cxGrid1DBTableView1CustomDrawCell(form->cxGrid1, canvas, info, done);
        EXPECT_EQ(canvas.brush.color(), selected ? QColor(0xFF, 0xA0, 0x7A) : QColor(Qt::white));
        EXPECT_EQ(canvas.brush.style(), Qt::SolidPattern);
        // done stays false, so the grid still draws the cell after the handler has set the brush.
        EXPECT_FALSE(done);
    }
}
