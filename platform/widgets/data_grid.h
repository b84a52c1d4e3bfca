#pragma once
// The data-bound list grid: a read-only table over a QueryTableModel whose
// focused row and the query's current row move together. A press and release
// of any mouse button on one data cell makes that row current and then emits
// cellClick(); moving with the keyboard moves the current row and emits
// nothing. A handler may choose the background of each cell as it is drawn.

#include <QBrush>
#include <QModelIndex>
#include <QTableView>
#include <QVector>
#include <functional>

namespace platform {

class DbQuery;
class QueryTableModel;

// What a cell drawing handler may change before the grid draws the cell:
// the brush that fills the cell's background.
struct GridCanvas {
    QBrush brush;
};

// The cell being drawn and the state of its row.
struct GridCellViewInfo {
    QModelIndex index;
    int row = -1;
    bool selected = false; // the row is the grid's focused (selected) row
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    // Called for each data cell before it is drawn. Setting done to true
    // means the handler drew the cell itself.
    using CustomDrawCellHandler = std::function<void(DataGrid *sender, GridCanvas &canvas,
                                                     const GridCellViewInfo &viewInfo, bool &done)>;

    explicit DataGrid(QWidget *parent = nullptr);

    void setDataSource(QueryTableModel *model);
    QueryTableModel *dataSource() const { return source_; }
    DbQuery *query() const;

    // A fixed width of a column in pixels, kept across the list's reloads.
    void setFixedColumnWidth(int column, int width);

    // Without a handler the style draws the cells with its own colours.
    void setCustomDrawCell(CustomDrawCellHandler handler);
    const CustomDrawCellHandler &customDrawCell() const { return customDraw_; }

    // Index of the focused row; -1 when there is none.
    int focusedRow() const;

signals:
    void cellClick();

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void pressAt(QMouseEvent *event);
    void focusQueryRow();
    void onCurrentChanged(const QModelIndex &current);
    void applyColumnWidths();
    void fitRowHeight();

    QueryTableModel *source_ = nullptr;
    CustomDrawCellHandler customDraw_;
    QVector<int> columnWidths_;
    QPersistentModelIndex pressedIndex_;
    Qt::MouseButton pressedButton_ = Qt::NoButton;
    bool syncing_ = false;
};

} // namespace platform
