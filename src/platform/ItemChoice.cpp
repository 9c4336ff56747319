#include "platform/ItemChoice.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPainter>
#include <QPen>

namespace ItemChoice {

QModelIndex ChosenIndex(const QAbstractItemView* view) {
    if (!view || !view->selectionModel()) return {};
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || !view->selectionModel()->isSelected(current)) return {};
    return current;
}

int ChosenRow(const QAbstractItemView* view) {
    const QModelIndex chosen = ChosenIndex(view);
    return chosen.isValid() ? chosen.row() : -1;
}

QListWidgetItem* ChosenItem(const QListWidget* list) {
    const int row = ChosenRow(list);
    return row < 0 ? nullptr : list->item(row);
}

void PaintCurrentRowFrame(const QAbstractItemView* view, QPainter& painter) {
    if (!view || !view->model() || !view->selectionModel()) return;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid()) return;
    const bool chosen = view->selectionModel()->isSelected(current);
    if (!chosen && !view->hasFocus()) return;
    // The row's shown cells, side by side: one rectangle from the first to the last.
    QRect row;
    const QAbstractItemModel* model = view->model();
    for (int column = 0; column < model->columnCount(current.parent()); ++column) {
        const QRect cell = view->visualRect(model->index(current.row(), column, current.parent()));
        if (cell.width() > 0 && cell.height() > 0) row = row.united(cell);
    }
    if (row.isEmpty()) return;
    // Dark enough to stand out on the highlight and on a plain row alike.
    const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
    QPen pen(chosen ? highlight.darker(220) : highlight);
    pen.setWidth(2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(row.adjusted(1, 1, -1, -1));
    painter.restore();
}

}  // namespace ItemChoice
