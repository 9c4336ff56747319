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
//
// The school's database holds three-byte UTF-8, so no box takes a character outside the Basic
// Multilingual Plane (an emoji, a mathematical letter): what is typed, pasted or dropped keeps
// the rest and leaves those characters out. A box that hides what is typed (a password) leaves
// nothing out: a secret without the letter is another secret, one the teacher never saw. The
// window that reads such a box refuses what it cannot store, with a word (the password change),
// or reads it as the stored passwords were made (the sign-in). Whatever a box leaves out or cuts
// it says once, in a short note beside the box (text 860 for such characters, 861 with the number
// of characters taken when a paste or drop is longer than the box holds). The note lies over the
// window's controls beside the box but takes no focus, key or click (a click on the field under
// it reaches that field), and goes by itself.
// The program's windows guard every line edit and multi-line box they show
// (TProgramWindows calls GuardTypedText as Qt polishes each widget); a box with a limit of
// its own is guarded from the moment the limit is set.
//
// The guard is alone in no window: a key or an input method's text the box can take as it is
// goes on untouched, so the window's own filters on the box see every key whenever they were
// installed; only what needs changing is handed to the box (and its filters) trimmed. It looks at
// keys and an input method's text through one filter of the application's, before any filter of
// the box's own.
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Keeps what is typed, pasted (keys, the context menu, the middle button) or dropped into the
// multi-line box within limit characters: a key or an input method's text is trimmed before the
// box takes it, whatever a paste or a drop puts in beyond the limit is taken off again at once.
// Texts the program sets (setPlainText, appendPlainText, clear, also from a textChanged handler
// while a key is handled) are kept whole.
void LimitPlainTextLength(QPlainTextEdit* edit, int limit);

// Shows a stored text whole in a single-line box that takes at most limit typed characters
// (QLineEdit would cut a text set longer than its maximum length).
void ShowStoredText(QLineEdit* edit, const QString& text, int limit);

// Makes a line edit (up to its maximum length) or a multi-line box (up to its limit, if any) leave
// out characters outside the Basic Multilingual Plane (a line edit that hides what is typed keeps
// them) and say what it left out; a second call changes nothing. Line edits of spin boxes, date
// pickers and Qt's file dialogs are left alone.
void GuardTypedText(QWidget* box);

// True while the box shows a typed text that was cut at its limit and not edited since.
bool ShowsCutText(const QWidget* box);

// What the boxes said, for tests: the box's object name and the note's text, oldest first.
namespace TypedTextNotices {
struct Shown {
    QString Box;
    QString Text;
};
void Record(bool on);  // both switches empty the record
QList<Shown> TakeShown();

// The note that was last shown for the box (visible or gone), or null.
QLabel* NoteOf(const QWidget* box);

// Record(true) for the lifetime of the object, Record(false) after it.
struct RecordScope {
    RecordScope() { Record(true); }
    ~RecordScope() { Record(false); }
    RecordScope(const RecordScope&) = delete;
    RecordScope& operator=(const RecordScope&) = delete;
};
}  // namespace TypedTextNotices
