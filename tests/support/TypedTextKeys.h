#pragma once
// What Esc and Tab do in a window that holds typed text, checked control by control:
//
//   TTIvykis dialog(nullptr, query);
//   EXPECT_EQ(testenv::EscLosesTypedText(dialog), "");   // Esc in no box closes it
//   EXPECT_EQ(testenv::BoxesKeepingTab(dialog), "");     // Tab leaves every multi-line box
#include <QString>

class QDialog;
class QWidget;

namespace testenv {

// The names of the window's shown, enabled and editable boxes (line edits, multi-line boxes,
// editable combos) in which Esc closed the window or changed the box's text; empty when Esc
// left the window open and every text as it was. Shows the window (again after each close) and
// sends each Esc where the keyboard sends it: to the control that has the focus once the box
// was given it (FocusOn, support/Typing.h).
QString EscLosesTypedText(QDialog& window);

// The names of the window's multi-line boxes that take Tab as a character; empty for none.
QString BoxesKeepingTab(QWidget& window);

}  // namespace testenv
