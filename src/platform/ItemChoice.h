#pragma once
// The record a command on one record acts on, in any of the program's lists and grids: the
// view's current item while it is highlighted (selected), and nothing otherwise.
//
//   const int row = ItemChoice::ChosenRow(list);     // -1: the command does nothing
//   if (row >= 0) DeleteRecordOf(row);
//
// A view's current item is not its selection. The focus makes a first row current without
// highlighting it; a click beside the rows takes the highlight away and leaves the current row;
// in a multi-select view Ctrl+arrows and Ctrl+click move the current row without highlighting it
// (or take the highlight off it). A command that read the current row alone would act on a row
// the teacher does not see chosen, and one that read "some row is highlighted" would act on the
// current row when another row is the highlighted one. Of several highlighted rows the command
// takes the current one: PaintCurrentRowFrame draws it framed so the teacher sees which.
#include <QModelIndex>
#include <functional>

class QAbstractItemView;
class QListWidget;
class QListWidgetItem;
class QPainter;

namespace ItemChoice {

// The current index while it is selected; an invalid index when there is none or it is not.
QModelIndex ChosenIndex(const QAbstractItemView* view);
// The model row of ChosenIndex; -1 when nothing is chosen.
int ChosenRow(const QAbstractItemView* view);
// A list's item at ChosenRow; null when nothing is chosen.
QListWidgetItem* ChosenItem(const QListWidget* list);

// Makes item the view's one chosen item: current and highlighted (its whole row in a view that
// selects rows), nothing else highlighted. An invalid item chooses nothing (ChooseNothing).
void Choose(QAbstractItemView* view, const QModelIndex& item);
// Takes the highlight off every item: nothing is chosen. The current item stays where the keys
// are, so the arrow keys go on from there.
void ChooseNothing(QAbstractItemView* view);
// The first item of the view's model for which belongs is true: rows in their order, a row's
// children after it; of a row, the item in column first, then the others from the left. An
// invalid index when there is none.
QModelIndex FindItem(const QAbstractItemView* view, const std::function<bool(const QModelIndex&)>& belongs,
                     int column = 0);

// Draws a frame around the current row (all its shown columns) on the view's viewport, while the
// row is highlighted or the view has the keyboard: the row a command takes, and where the keys
// are. Call it from the view's paintEvent after the base class painted the cells, and update the
// viewport when the current row changes (a view repaints only the current cells by itself).
void PaintCurrentRowFrame(const QAbstractItemView* view, QPainter& painter);

}  // namespace ItemChoice
