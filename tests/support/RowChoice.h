#pragma once
// The ways a teacher moves through a list before a command on one record, with the real mouse on
// the view's viewport and the keys where the keyboard sends them (the focus widget), and the row
// each leaves chosen: the current row while it is highlighted, or none. Every list of the program
// with commands on one record runs this table, so a command meets the same rule everywhere: it
// acts on a row the teacher sees highlighted, or on nothing, never on a row that only has the
// keyboard's focus.
//
//   for (const testenv::RowChoiceCase& c : testenv::RowChoiceCases()) {
//       SCOPED_TRACE(c.Name);
//       LoadTheList();
//       c.Act(grid, anchor, -1);
//       const std::optional<int> chosen = testenv::ChosenAfter(c, grid, anchor);  // a model row, or none
//       ClickDelete();  // then check by SQL that exactly chosen's record went
//   }
//
// The chosen row depends on the view's selection mode: Ctrl+arrows move the highlight in a
// single-select or contiguous view but not in a multi-select one.
#include <QAbstractItemView>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace testenv {

struct RowChoiceCase {
    const char* Name;
    // Acts on view from anchor, a model row with a row above it and two below it; column is the
    // column clicked (-1: the row's first shown column).
    std::function<void(QAbstractItemView* view, int anchor, int column)> Act;
    // The row a command must act on, as an offset from the anchor, in an extended (multi-select),
    // a contiguous and a single-select view; nullopt: none.
    std::optional<int> Extended, Contiguous, Single;
};

// The table. Each case starts with a plain click on the anchor row.
std::vector<RowChoiceCase> RowChoiceCases();

// The model row the case must leave chosen in view after Act(view, anchor, ...); nullopt: none.
std::optional<int> ChosenAfter(const RowChoiceCase& c, const QAbstractItemView* view, int anchor);

// A left click (with modifiers) on the centre of a model row's cell in column (-1: its first
// shown column), on the viewport; what waits for the click's end runs then (Settle: a detail
// panel's settling, PanelChoice.h).
void ClickRow(QAbstractItemView* view, int row, int column = -1, Qt::KeyboardModifiers modifiers = {});
// A key to the widget that has the keyboard (the view itself after a click on it); what waits for
// the key's end runs then (Settle).
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

// The question a lesson list asks before it deletes the lesson in a row of its model (columns
// known by their field names): text 18, then the lesson as the row shows it.
QString LessonDeleteQuestion(const QAbstractItemModel* model, int row);

}  // namespace testenv
