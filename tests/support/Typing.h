#pragma once
// Puts text into a text box as the teacher's input, not as the program's, where the keyboard
// sends it: the box is given the focus (its window made the active one, as a click on the box
// does) and the input goes to QApplication::focusWidget(), through the application's and the
// box's filters as a real key or input method's text goes. A box's typing limit applies to it,
// which setPlainText (the program's own text) never meets.
//
//   testenv::TypeText(card->EdTema, QString(600, 'a'));   // the box keeps 512 of them
//
// TypeText commits the text through the input method at the box's cursor, the way a composed
// text arrives; unlike QTest::keyClicks it takes any text in one event: line breaks, NUL,
// characters outside the keyboard's layout and long texts alike.
//
// An editable combo's line edit gets its keys through the combo, which has the focus for it:
// type into the combo (or its line edit: the keys go to the combo all the same).
#include <QString>
#include <Qt>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QWidget;

namespace testenv {

// Gives the box the keyboard's focus and returns the widget that has it: the box, or the control
// that takes the focus for it (the editable combo of its line edit). Records a test failure and
// returns null when the box is missing, its window is not shown or the focus went elsewhere.
QWidget* FocusOn(QWidget* box);

// Commits text through the input method into the box (given the focus first). Records a test
// failure when the box is missing or the focused control takes no input-method text.
void TypeText(QWidget* box, const QString& text);

// TypeText at the end of what the box holds (its cursor moved there first).
void TypeAtEnd(QPlainTextEdit* box, const QString& text);

// Types text into the box key by key, as a keyboard sends it: one key per character, a character
// outside the Basic Multilingual Plane (an emoji) in one key with both its halves.
void TypeKeys(QWidget* box, const QString& text);

// Puts text on the clipboard and pastes it into the box with Ctrl+V.
void PasteText(QWidget* box, const QString& text);

// Presses a key (Esc, Enter, ...) in the box: given the focus, where the keyboard sends it.
// Space ticks a check box or chooses a radio button; Up steps a date or time picker's section.
void PressKey(QWidget* box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Chooses the combo's item with this text as the keyboard does: the arrow keys on the combo,
// given the focus. Records a test failure when the combo has no such item or the keys did not
// reach it.
void ChooseItem(QComboBox* combo, const QString& text);

// Ticks the list's item in that row (or takes its tick off) as the keyboard does: the row made
// current by the arrow keys, then Space, on the list given the focus.
void ToggleItem(QListWidget* list, int row);

}  // namespace testenv
