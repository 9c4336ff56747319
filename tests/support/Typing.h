#pragma once
// Puts text into a text box as the teacher's input, not as the program's: through an input-method
// commit at the box's cursor, the way a pasted or composed text arrives. A box's typing limit
// applies to it, which setPlainText (the program's own text) never meets.
//
//   testenv::TypeText(card->EdTema, QString(600, 'a'));   // the box keeps 512 of them
//
// Unlike QTest::keyClicks it takes any text in one event: line breaks, NUL, characters outside
// the keyboard's layout and long texts alike.
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace testenv {

// Sends the commit to the box (the box needs no focus). Records a test failure when the box is
// missing or does not take input-method text.
void TypeText(QWidget* box, const QString& text);

// TypeText at the end of what the box holds (its cursor moved there first).
void TypeAtEnd(QPlainTextEdit* box, const QString& text);

// Types text into the box key by key, as a keyboard sends it: one key per character, a character
// outside the Basic Multilingual Plane (an emoji) in one key with both its halves.
void TypeKeys(QWidget* box, const QString& text);

// Puts text on the clipboard and pastes it into the box with Ctrl+V.
void PasteText(QWidget* box, const QString& text);

}  // namespace testenv
