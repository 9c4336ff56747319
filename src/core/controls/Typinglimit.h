#pragma once
// Typing limits of the program's text boxes: they govern what the teacher types, pastes or drops
// into a box, never a text the program puts there. A stored text longer than the limit (written
// by another client, or by a save that appended to it) is shown whole and written back whole by
// the next save unless the teacher edits it.
//
//   EdTema = Make<QPlainTextEdit>(top, "EdTema", 776, 107, 185, 68);
//   LimitPlainTextLength(EdTema, 512);       // typing stops at 512 characters
//   EdTema->setPlainText(record.Tema);       // shown whole, also when longer
//
//   ShowStoredText(EdPamTemEilNr, QString::number(topic.EilesNr), 4);   // shown whole
//
// A box that shows a stored text longer than its limit takes typing only up to that text's
// length: the teacher may change and shorten it, not lengthen it. A shorter text the program sets
// later brings the limit back.
#include <QString>

class QLineEdit;
class QPlainTextEdit;

// Keeps what is typed, pasted (keys, the context menu, the middle button) or dropped into the
// multi-line box within limit characters; whatever a change puts in beyond the limit is taken off
// again at once. Texts the program sets (setPlainText, appendPlainText, clear) are kept whole.
void LimitPlainTextLength(QPlainTextEdit* edit, int limit);

// Shows a stored text whole in a single-line box that takes at most limit typed characters
// (QLineEdit would cut a text set longer than its maximum length).
void ShowStoredText(QLineEdit* edit, const QString& text, int limit);
