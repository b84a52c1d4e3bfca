// The list grid over a real query: the model follows the query, the focused
// row and the query's current row move together, and cellClick() fires for a
// press and release of any mouse button on one data cell, after the row
// became current, never for keyboard moves.

#include "platform/database/database.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/query_table_model.h"
#include "tests/gui/gui_wait.h"
#include "tests/support/test_database.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <gtest/gtest.h>

using platform::DataGrid;
using platform::DbConnection;
using platform::DbQuery;
using platform::QueryTableModel;

namespace {

// Four doctype rows in doctype_id order, plus a NULL column that checks how a null value is shown.
const QString doctypes =
    QStringLiteral("select DocTypeName as visit, NULL as nothing from tb_opd_doctype order by doctype_id");

// Each test gets its own connection, query, model and grid, declared in that order so that each
// member exists before the next is built from it, and destroyed in reverse.
class DataGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::TestDatabase::instance().configure(connection);
        query.setSql(doctypes);
        model.addColumn(QStringLiteral("visit"));
        // The second argument sets the header caption in place of the field name.
        model.addColumn(QStringLiteral("nothing"), QStringLiteral("ว่าง"));
        // A column for a field the query never returns; it must show as empty text rather than
        // fail.
        model.addColumn(QStringLiteral("no_such_field"));
        grid.setDataSource(&model);
        grid.resize(320, 240);
        grid.show();
        // Clicks and key presses need a shown, exposed window, so the test stops here if it never
        // appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // Centre of column 0 of the given row in viewport coordinates, where mouse events sent to
    // grid.viewport() land.
    QPoint cellCentre(int row) const { return grid.visualRect(model.index(row, 0)).center(); }

    DbConnection connection;
    DbQuery query{&connection};
    QueryTableModel model{&query};
    DataGrid grid;
};

} // namespace

TEST_F(DataGridTest, ModelShowsTheQueryRowsAndFollowsItsOpenAndClose)
{
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("visit"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("ว่าง"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("no_such_field"));

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    query.open();
    // Opening resets the model at least once; the exact number of resets is left open.
    EXPECT_GE(resets.count(), 1);
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("ใบสั่งยา"));
    EXPECT_EQ(model.index(3, 0).data().toString(), QStringLiteral("ผลเอกซเรย์"));
    // NULL and a field that the result lacks both show as empty text.
    EXPECT_EQ(model.index(0, 1).data(), QVariant(QString()));
    EXPECT_EQ(model.index(0, 2).data(), QVariant(QString()));
    EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));

    query.close();
    EXPECT_EQ(model.rowCount(), 0);
    // With the query closed no row is focused, shown as -1.
    EXPECT_EQ(grid.focusedRow(), -1);

    query.setSql(doctypes + QStringLiteral(" limit 2"));
    query.open();
    EXPECT_EQ(model.rowCount(), 2);
}

TEST_F(DataGridTest, FocusedRowAndQueryRowMoveTogetherAndKeysEmitNothing)
{
    QSignalSpy clicks(&grid, &DataGrid::cellClick);
    query.open();
    EXPECT_EQ(query.currentRow(), 0);
    EXPECT_EQ(grid.focusedRow(), 0);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(0, QModelIndex()));

    // Moving the query's row moves the grid's focus and selection with it.
    query.setCurrentRow(2);
    EXPECT_EQ(grid.focusedRow(), 2);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, QModelIndex()));

    grid.setFocus();
    // Key moves go the other way, from grid to query, and must never emit cellClick.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.focusedRow(), 3);
    EXPECT_EQ(query.currentRow(), 3);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(query.currentRow(), 0);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(query.currentRow(), 1);
    EXPECT_EQ(clicks.count(), 0);

    // A new run focuses its first row again.
    query.open();
    EXPECT_EQ(grid.focusedRow(), 0);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(DataGridTest, AnyMouseButtonClicksACellAfterItsRowBecameCurrent)
{
    query.open();
    QList<int> rowsAtClick;
    // Inside the handler the clicked row is already current, so focus and query must agree when
    // the signal arrives.
    QObject::connect(&grid, &DataGrid::cellClick, &grid, [&] {
        EXPECT_EQ(grid.focusedRow(), query.currentRow());
        rowsAtClick << query.currentRow();
    });

    // Rows are out of order so that every click has to move the current row; right and middle
    // buttons count as clicks just like the left one.
    const QList<QPair<Qt::MouseButton, int>> clicks{
        {Qt::LeftButton, 2}, {Qt::RightButton, 1}, {Qt::MiddleButton, 3}, {Qt::RightButton, 0}};
    for (const auto &[button, row] : clicks)
        QTest::mouseClick(grid.viewport(), button, Qt::NoModifier, cellCentre(row));

    EXPECT_EQ(rowsAtClick, (QList<int>{2, 1, 3, 0}));
    EXPECT_EQ(query.currentRow(), 0);
}

TEST_F(DataGridTest, NoCellClickOffTheCellsOrWhenReleasedElsewhere)
{
    query.open();
    QSignalSpy clicks(&grid, &DataGrid::cellClick);

    // Pressed on one row, released on another.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(1));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(2));
    EXPECT_EQ(clicks.count(), 0);

    // Below the last row.
    const QPoint below(cellCentre(0).x(), grid.rowViewportPosition(3) + grid.rowHeight(3) + 20);
    ASSERT_LT(below.y(), grid.viewport()->height());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(clicks.count(), 0);

    // The header neither clicks a cell nor reorders the rows.
    QHeaderView *header = grid.horizontalHeader();
    // Clicking the first header section must not sort: row 0 still shows the first doctype
    // afterwards.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionPosition(0) + 10, header->height() / 2));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("ใบสั่งยา"));
    EXPECT_EQ(grid.focusedRow(), query.currentRow());
}
