#pragma once
// The rows of one list query as a table model: each column is bound to a field
// of the query's result. The model holds no rows of its own; it reads the
// query's fetched rows and resets itself whenever the query opens or closes.

#include "platform/database/database.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>

namespace platform {

class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryTableModel(DbQuery *query, QObject *parent = nullptr);

    DbQuery *query() const { return query_; }

    // Binds the next column to a field. Without a caption the header shows the
    // field's name. Returns the column's index.
    int addColumn(const QString &fieldName, const QString &caption = QString());
    QString fieldName(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // Display text of a cell: the field as text, NULL (and a field the result
    // lacks) as empty text. Never raises.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Read-only cells.
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void refresh();

    struct Column {
        QString field;
        QString caption;
    };
    QPointer<DbQuery> query_;
    QList<Column> columns_;
};

} // namespace platform
