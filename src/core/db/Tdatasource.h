#pragma once
// The item model over a query's current result set, so that the program's database grids
// (QTableView) can show it. The query feeds it; a grid shows it and, once bound with BindGrid,
// moves the query's current row when the user moves in the grid.
#include <QAbstractTableModel>
#include <functional>

#include "core/db/Dbresult.h"

class QAbstractItemView;

class TDataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSource(QObject* parent = nullptr);

    // Role of the typed value (the query's AsVariant) beside the display text.
    static constexpr int ValueRole = Qt::UserRole + 1;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Shows grid on this model and makes the query's current row follow the grid's current row.
    void BindGrid(QAbstractItemView* grid);

    // For the query: the result set shown (null: none; it must outlive its use here) and the
    // hook that moves the query's cursor.
    void SetResult(const DbResultSet* result);
    const DbResultSet* Result() const { return Shown; }
    std::function<void(int row)> OnCurrentRowChanged;

private:
    const DbResultSet* Shown = nullptr;
};
