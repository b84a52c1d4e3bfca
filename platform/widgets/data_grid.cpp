#include "platform/widgets/data_grid.h"

#include "platform/database/database.h"
#include "platform/widgets/query_table_model.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace platform {

namespace {

// Draws the cells through the grid's drawing handler when it has one: the
// handler picks the background brush, then the cell is drawn with that
// background and the grid's own font and text colour. The selection and focus
// look of the style is left out then, so the colour does not depend on
// whether the grid has the keyboard focus.
class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(DataGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const DataGrid::CustomDrawCellHandler &handler = grid_->customDrawCell();
        if (!handler) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }

        GridCellViewInfo info;
        info.index = index;
        info.row = index.row();
        info.selected = grid_->selectionModel()
            && grid_->selectionModel()->isRowSelected(index.row(), index.parent());
        GridCanvas canvas{option.palette.brush(QPalette::Active, QPalette::Base)};
        bool done = false;
        handler(grid_, canvas, info, done);
        if (done)
            return;

        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        opt.backgroundBrush = canvas.brush;
        painter->fillRect(opt.rect, canvas.brush);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : grid_->style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

private:
    DataGrid *grid_;
};

} // namespace

DataGrid::DataGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    // Tab leaves the grid instead of walking its cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    // A column may be far wider than the grid: scroll it by pixels, not by
    // whole columns.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // The header shows captions only: a click on it neither sorts nor selects.
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // Left, so that the caption of a column wider than the grid is in view.
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setItemDelegate(new GridCellDelegate(this));
    fitRowHeight();
}

void DataGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowHeight();
}

// One line of text with a little room for Thai marks above and below.
void DataGrid::fitRowHeight()
{
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void DataGrid::setDataSource(QueryTableModel *model)
{
    if (source_) {
        disconnect(source_, nullptr, this, nullptr);
        if (source_->query())
            disconnect(source_->query(), nullptr, this, nullptr);
    }
    source_ = model;
    setModel(model);
    if (!model)
        return;

    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        focusQueryRow();
    });
    if (DbQuery *q = model->query())
        connect(q, &DbQuery::currentRowChanged, this, &DataGrid::focusQueryRow);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { onCurrentChanged(current); });
    applyColumnWidths();
    focusQueryRow();
}

DbQuery *DataGrid::query() const
{
    return source_ ? source_->query() : nullptr;
}

void DataGrid::setFixedColumnWidth(int column, int width)
{
    if (column < 0)
        return;
    if (columnWidths_.size() <= column)
        columnWidths_.resize(column + 1, -1);
    columnWidths_[column] = width;
    applyColumnWidths();
}

void DataGrid::applyColumnWidths()
{
    if (!model())
        return;
    for (int column = 0; column < columnWidths_.size(); ++column) {
        if (columnWidths_[column] >= 0 && column < model()->columnCount())
            setColumnWidth(column, columnWidths_[column]);
    }
}

void DataGrid::setCustomDrawCell(CustomDrawCellHandler handler)
{
    customDraw_ = std::move(handler);
    viewport()->update();
}

int DataGrid::focusedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndex current = selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// The query's current row moved (or the list was reloaded): focus that row.
void DataGrid::focusQueryRow()
{
    DbQuery *q = query();
    if (syncing_ || !q || !model() || !selectionModel())
        return;
    const int row = q->currentRow();
    if (row < 0 || row >= model()->rowCount())
        return;
    if (focusedRow() == row && selectionModel()->isRowSelected(row, QModelIndex()))
        return;
    const int column = qMax(0, currentIndex().column());
    const QModelIndex index = model()->index(row, column);
    syncing_ = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    syncing_ = false;
    scrollTo(index);
}

// The focused row moved (keyboard or mouse): make it the query's current row.
void DataGrid::onCurrentChanged(const QModelIndex &current)
{
    DbQuery *q = query();
    if (syncing_ || !q || !current.isValid() || q->currentRow() == current.row())
        return;
    syncing_ = true;
    q->setCurrentRow(current.row());
    syncing_ = false;
}

void DataGrid::pressAt(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    pressedIndex_ = index;
    pressedButton_ = event->button();
    // Any button makes the pressed row current, not only the left one.
    if (index.isValid() && selectionModel())
        selectionModel()->setCurrentIndex(index,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DataGrid::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    pressAt(event);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click counts as a press of its own.
    QTableView::mouseDoubleClickEvent(event);
    pressAt(event);
}

void DataGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPersistentModelIndex pressed = pressedIndex_;
    const Qt::MouseButton button = pressedButton_;
    pressedIndex_ = QPersistentModelIndex();
    pressedButton_ = Qt::NoButton;

    QTableView::mouseReleaseEvent(event);

    const QModelIndex released = indexAt(event->position().toPoint());
    if (pressed.isValid() && released == pressed && event->button() == button)
        emit cellClick();
}

} // namespace platform
