/*
 * Presents the fetched rows of one DbQuery as a read-only table whose columns are bound to result
 * fields by addColumn. No rows are copied: rowCount and data ask the query on every call. For that
 * reason the constructor resets the model whenever the query opens, closes or is destroyed, and
 * views then read everything again. Once the query object has been destroyed, the QPointer reads
 * null, so rowCount gives 0 and data gives nothing.
 */
#include "platform/widgets/query_table_model.h"

#include "platform/database/database.h"

namespace platform {

// A null query is never connected and leaves query_ null, so the model stays empty.
QueryTableModel::QueryTableModel(DbQuery *query, QObject *parent) : QAbstractTableModel(parent), query_(query)
{
    if (query) {
        connect(query, &DbQuery::opened, this, &QueryTableModel::refresh);
        connect(query, &DbQuery::closed, this, &QueryTableModel::refresh);
        connect(query, &QObject::destroyed, this, &QueryTableModel::refresh);
    }
}

int QueryTableModel::addColumn(const QString &fieldName, const QString &caption)
{
    // The new column's index is the current count. With two columns bound, the next call inserts
    // and returns column 2.
    const int column = static_cast<int>(columns_.size());
    beginInsertColumns(QModelIndex(), column, column);
    columns_.append(Column{fieldName, caption});
    endInsertColumns();
    return column;
}

QString QueryTableModel::fieldName(int column) const
{
    if (column < 0 || column >= columns_.size())
        return QString();
    return columns_.at(column).field;
}

int QueryTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !query_)
        return 0;
    return query_->recordCount();
}

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(columns_.size());
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || !query_)
        return QVariant();
    if (index.row() >= query_->recordCount() || index.column() >= columns_.size())
        return QVariant();
    const QString &field = columns_.at(index.column()).field;
    // Painting must never raise: a field the result lacks shows as empty.
    if (!query_->hasField(field))
        return QString();
    // Any std::exception thrown while reading the value also becomes empty text.
    try {
        return query_->asString(index.row(), field);
    } catch (const std::exception &) {
        return QString();
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= columns_.size())
        return QVariant();
    const Column &column = columns_.at(section);
    // A column added without a caption is headed by its field name; for example, addColumn("hn")
    // shows "hn".
    return column.caption.isEmpty() ? column.field : column.caption;
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void QueryTableModel::refresh()
{
    // An empty reset pair is enough because the model caches no rows, so views simply ask rowCount
    // and data again.
    beginResetModel();
    endResetModel();
}

} // namespace platform
