/*
 * Presents a result set it does not own as a flat table. Rows and fields come from the set passed
 * to SetResult, and each cell is formatted through DbValue. A grid bound with BindGrid reports its
 * current row back through OnCurrentRowChanged. Without a result set the model has no rows and no
 * columns.
 */
#include "core/db/Tdatasource.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include "core/db/Dbvalue.h"

TDataSource::TDataSource(QObject* parent) : QAbstractTableModel(parent) {}

int TDataSource::rowCount(const QModelIndex& parent) const {
    // A valid parent would be a cell of this table, and cells have no children, so rows are
    // counted only at the root.
    return parent.isValid() || !Shown ? 0 : static_cast<int>(Shown->Rows.size());
}

int TDataSource::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !Shown ? 0 : static_cast<int>(Shown->Fields.size());
}

QVariant TDataSource::data(const QModelIndex& index, int role) const {
    // An index out of range gives an invalid variant instead of reading past Rows or Fields.
    if (!Shown || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const DbField& field = Shown->Fields[index.column()];
    const DbCell& cell = Shown->Rows[index.row()][index.column()];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return DbValue::Text(field, cell);
        case ValueRole:
            return DbValue::ToVariant(field, cell);
        case Qt::TextAlignmentRole:
            // Numeric columns are right-aligned; others return no alignment, so the view's default
            // applies.
            return DbValue::IsNumeric(field) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
        default:
            return {};
    }
}

QVariant TDataSource::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !Shown) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount()) return {};
        return QString::fromUtf8(Shown->Fields[section].Name);
    }
    // Rows are numbered from 1, so section 0 shows 1.
    return section + 1;
}

void TDataSource::BindGrid(QAbstractItemView* grid) {
    if (!grid) return;
    grid->setModel(this);
    // setModel makes a new selection model: follow the current row through it.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (current.isValid() && OnCurrentRowChanged) OnCurrentRowChanged(current.row());
            });
}

// The reset around the pointer swap makes views drop their indexes before they read the new set.
void TDataSource::SetResult(const DbResultSet* result) {
    beginResetModel();
    Shown = result;
    endResetModel();
}
