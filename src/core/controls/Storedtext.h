#pragma once
// A stored multi-line text shown in a memo and written back by a save. The memo gives back what it
// shows, not what it was given: a CR LF line break (as other clients write them) comes back as a
// line feed, a no-break space as a blank. A save that took the memo's text would change the stored
// bytes although nobody touched the text; these two keep them:
//
//   ShowStoredMemoText(EdTema, record.Tema);        // shown, and remembered as stored
//   ...
//   record.Tema = MemoTextToStore(EdTema);          // the stored bytes while the memo shows them
//
// A text the teacher changed (or the program put there since) is written as the memo gives it.
#include <QString>

class QPlainTextEdit;

void ShowStoredMemoText(QPlainTextEdit* memo, const QString& stored);

// False while the memo still shows exactly what ShowStoredMemoText put there (a memo it never
// filled: while the memo is empty).
bool MemoTextChanged(const QPlainTextEdit* memo);

// The stored text while the memo is unchanged; otherwise the memo's own text.
QString MemoTextToStore(const QPlainTextEdit* memo);

// Shows again the text ShowStoredMemoText last put there, throwing typed text away (a memo it
// never filled is emptied).
void RestoreStoredMemoText(QPlainTextEdit* memo);
