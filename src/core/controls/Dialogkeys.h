#pragma once
// The keys of a window that holds typed text: what Esc, Enter and Tab do there.
//
//   TFormX::TFormX(QWidget* parent) : QDialog(parent) {
//       ... build the controls ...
//       DialogKeys::KeepOpenOnEscape(this);              // Esc never discards typed text
//       DialogKeys::OnlyDefaultButton(this, BtSave);     // Enter presses BtSave, nothing else
//       DialogKeys::TabMovesFocus(this);                 // Tab leaves every multi-line box
//   }
//
// Qt gives every dialog three habits the program does not want. A QDialog closes (rejects) on
// Esc, so a stray Esc in a box throws the window and what was typed in it away. Every push
// button of a QDialog is an auto-default button, so Enter in any field presses whichever button
// last had the focus, or the first one. QPlainTextEdit and QTextEdit take Tab as a character,
// so the focus cannot leave them from the keyboard. Each function below turns one habit off for
// the controls the window holds when it is called; call them once the window's controls exist.
class QDialog;
class QPushButton;
class QWidget;

namespace DialogKeys {

// Esc that reaches the dialog itself no longer closes it. Esc keeps its meaning where a control
// handles it first: an open drop-down list, a date picker's calendar popup, a message box.
void KeepOpenOnEscape(QDialog* dialog);

// Enter presses no push button of `window` but `defaultButton` (none when it is nullptr). A
// button made later is left as Qt makes it: call again after adding buttons.
void OnlyDefaultButton(QWidget* window, QPushButton* defaultButton = nullptr);

// Tab and Shift+Tab move the focus out of every QPlainTextEdit and QTextEdit of `root` (root
// included) instead of typing a tab. A box that takes tabs is marked with MarkTakesTabs before.
// Stored texts holding tabs are shown and kept as they are.
void TabMovesFocus(QWidget* root);

// Marks a multi-line box whose tab characters are typed text; TabMovesFocus leaves it alone.
void MarkTakesTabs(QWidget* box);

}  // namespace DialogKeys
