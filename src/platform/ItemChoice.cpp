/*
 * Reads which item a command acts on and sets it. An item counts as chosen only while it is both
 * the view's current index and selected. ChosenRow and ChosenItem build on ChosenIndex, while
 * Choose and ChooseNothing change the selection model so that later reads agree. FindItem walks
 * the model depth first to find an item to pass to Choose, and PaintCurrentRowFrame, called from a
 * view's paintEvent, draws the frame that marks the current row.
 */
#include "platform/ItemChoice.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPainter>
#include <QPen>

namespace ItemChoice {

// A null view, or one without a selection model, has nothing chosen.
QModelIndex ChosenIndex(const QAbstractItemView* view) {
    if (!view || !view->selectionModel()) return {};
    const QModelIndex current = view->currentIndex();
    // An item that is current but not selected is not chosen, for example a row made current by
    // focus alone.
    if (!current.isValid() || !view->selectionModel()->isSelected(current)) return {};
    return current;
}

int ChosenRow(const QAbstractItemView* view) {
    const QModelIndex chosen = ChosenIndex(view);
    return chosen.isValid() ? chosen.row() : -1;
}

QListWidgetItem* ChosenItem(const QListWidget* list) {
    const int row = ChosenRow(list);
    // In a QListWidget the model row is the widget's row, so it maps straight to the item.
    return row < 0 ? nullptr : list->item(row);
}

void Choose(QAbstractItemView* view, const QModelIndex& item) {
    if (!view || !view->selectionModel()) return;
    if (!item.isValid()) return ChooseNothing(view);
    // ClearAndSelect removes every other highlight, and setCurrentIndex then moves current and
    // selection together, so ChosenIndex afterwards returns item.
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
    // Rows or Columns widen the selection to match how the view highlights, for example the whole
    // row in a table that selects rows.
    if (view->selectionBehavior() == QAbstractItemView::SelectRows) how |= QItemSelectionModel::Rows;
    if (view->selectionBehavior() == QAbstractItemView::SelectColumns) how |= QItemSelectionModel::Columns;
    view->selectionModel()->setCurrentIndex(item, how);
}

void ChooseNothing(QAbstractItemView* view) {
    // Only the selection is cleared, so currentIndex stays where it was.
    if (view && view->selectionModel()) view->selectionModel()->clearSelection();
}

namespace {

// Searches depth first, row by row. For each row it tries the given column if it is in range, then
// the other columns from the left, then the children under the row's column-0 index, before moving
// to the next row. A column of -1 or past the last one simply scans all columns from the left.
QModelIndex FindBelow(const QAbstractItemModel* model, const QModelIndex& parent,
                      const std::function<bool(const QModelIndex&)>& belongs, int column) {
    const int columns = model->columnCount(parent);
    for (int row = 0; row < model->rowCount(parent); ++row) {
        if (column >= 0 && column < columns)
            if (const QModelIndex item = model->index(row, column, parent); belongs(item)) return item;
        for (int c = 0; c < columns; ++c)
            if (const QModelIndex item = model->index(row, c, parent); c != column && belongs(item)) return item;
        const QModelIndex first = model->index(row, 0, parent);
        if (model->hasChildren(first))
            if (const QModelIndex child = FindBelow(model, first, belongs, column); child.isValid()) return child;
    }
    return {};
}

}  // namespace

QModelIndex FindItem(const QAbstractItemView* view, const std::function<bool(const QModelIndex&)>& belongs,
                     int column) {
    if (!view || !view->model() || !belongs) return {};
    return FindBelow(view->model(), view->rootIndex(), belongs, column);
}

void PaintCurrentRowFrame(const QAbstractItemView* view, QPainter& painter) {
    if (!view || !view->model() || !view->selectionModel()) return;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid()) return;
    const bool chosen = view->selectionModel()->isSelected(current);
    // A row without highlight still gets the frame while the view has focus, to show where the
    // keys are.
    if (!chosen && !view->hasFocus()) return;
    // The row's shown cells, side by side: one rectangle from the first to the last.
    QRect row;
    const QAbstractItemModel* model = view->model();
    for (int column = 0; column < model->columnCount(current.parent()); ++column) {
        const QRect cell = view->visualRect(model->index(current.row(), column, current.parent()));
        // Hidden columns give an empty rectangle and are skipped; the union runs from the first
        // shown cell to the last.
        if (cell.width() > 0 && cell.height() > 0) row = row.united(cell);
    }
    if (row.isEmpty()) return;
    // Dark enough to stand out on the highlight and on a plain row alike.
    const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
    // A chosen row gets the highlight colour darkened by 220; a row that is current only through
    // focus gets the plain highlight colour.
    QPen pen(chosen ? highlight.darker(220) : highlight);
    pen.setWidth(2);
    pen.setJoinStyle(Qt::MiterJoin);
    // Saving and restoring keeps the pen and brush changes out of the caller's later painting.
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The inset of 1 keeps the 2-pixel pen inside the row's rectangle.
    painter.drawRect(row.adjusted(1, 1, -1, -1));
    painter.restore();
}

}  // namespace ItemChoice
