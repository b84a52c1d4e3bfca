// The main window's lists over the test database: the outpatient list draws
// its focused row light salmon and the others white, whether or not it has
// the keyboard focus; the inpatient list keeps the style's own colours.

#include "forms/main/main_form.h"
#include "platform/database/database.h"
#include "platform/widgets/data_grid.h"
#include "tests/gui/gui_wait.h"
#include "tests/support/test_database.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QColor salmon(0xFF, 0xA0, 0x7A);
const QColor white(Qt::white);

class MainFormGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TMainForm;
        form->Timer1->stop();
        form->setTabSheetVisible(form->cxTabSheet3, true);
        form->setTabSheetVisible(form->cxTabSheet4, true);
        testsupport::TestDatabase::instance().configure(*form->MySQLConnection);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    void TearDown() override { delete form; }

    // Background of a row, taken at the right end of the visible cell where
    // no text is drawn.
    static QColor rowColour(platform::DataGrid *grid, int row)
    {
        const QImage image = grid->viewport()->grab().toImage();
        const int y = grid->rowViewportPosition(row) + grid->rowHeight(row) / 2;
        return image.pixelColor(grid->viewport()->width() - 4, y);
    }

    static QList<QColor> rowColours(platform::DataGrid *grid)
    {
        QList<QColor> colours;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            colours << rowColour(grid, row);
        return colours;
    }

    static QList<QColor> salmonAt(int row, int rows)
    {
        QList<QColor> colours(rows, white);
        colours[row] = salmon;
        return colours;
    }

    QPoint cellCentre(platform::DataGrid *grid, int row) const
    {
        const QRect rect = grid->visualRect(grid->model()->index(row, 0));
        return QPoint(20, rect.center().y());
    }

    TMainForm *form = nullptr;
};

} // namespace

TEST_F(MainFormGridTest, OutpatientListColoursTheFocusedRowSalmon)
{
    platform::DataGrid *grid = form->cxGrid1;
    form->TxtHN->setFocus();
    form->QryOPD->setParam(QStringLiteral("hn"), QStringLiteral("0000123"));
    form->QryOPD->open();
    ASSERT_EQ(grid->model()->rowCount(), 5);
    ASSERT_FALSE(grid->hasFocus());

    // The first row is focused after the run, with the list not focused.
    EXPECT_EQ(rowColours(grid), salmonAt(0, 5));

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(grid, 2));
    EXPECT_EQ(form->QryOPD->currentRow(), 2);
    EXPECT_EQ(rowColours(grid), salmonAt(2, 5));

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(rowColours(grid), salmonAt(3, 5));
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(rowColours(grid), salmonAt(1, 5));

    // Focus elsewhere changes nothing.
    form->TxtHN->setFocus();
    EXPECT_EQ(rowColours(grid), salmonAt(1, 5));
}

TEST_F(MainFormGridTest, InpatientListKeepsTheStylesSelectionColour)
{
    form->cxPageControl1->setCurrentWidget(form->cxTabSheet4);
    platform::DataGrid *grid = form->cxGrid2;
    ASSERT_TRUE(waitUntil([&] { return grid->isVisible(); }));
    form->QryIPD->setParam(QStringLiteral("an"), QStringLiteral("6100001"));
    form->QryIPD->open();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("ใบสรุปการรักษา"));

    // Sampled inside the 150-wide column.
    auto colourAt = [&](int row) {
        const QImage image = grid->viewport()->grab().toImage();
        return image.pixelColor(140, grid->rowViewportPosition(row) + grid->rowHeight(row) / 2);
    };
    const QColor selected = colourAt(0);
    EXPECT_NE(selected, salmon);
    EXPECT_TRUE(selected == grid->palette().color(QPalette::Active, QPalette::Highlight)
                || selected == grid->palette().color(QPalette::Inactive, QPalette::Highlight))
        << selected.name().toStdString();
    EXPECT_NE(colourAt(1), selected);
    EXPECT_NE(colourAt(1), salmon);
}
