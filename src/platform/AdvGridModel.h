#pragma once
// The grid's view plumbing: the item model over the grid's cells (row 0 is the column header,
// grid row r is model row r - 1), the delegate that paints cells and makes their editors, and
// the column header that paints and measures rich-text header cells. Private to the grid.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>

class TAdvStringGrid;

class TAdvGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TAdvGridModel(TAdvStringGrid* grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void CellChanged(int col, int row);
    void RowChanged(int row);
    void AllChanged();

private:
    TAdvStringGrid* Grid;
};

class TAdvGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TAdvGridDelegate(TAdvStringGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    TAdvStringGrid* Grid;
};

class TAdvGridHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit TAdvGridHeader(TAdvStringGrid* grid);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    TAdvStringGrid* Grid;
};
