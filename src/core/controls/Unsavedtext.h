#pragma once
// The one question a window asks before typed text it has not stored goes: its close box, Esc, its
// own close or cancel button, another record chosen, or a command that needs the typing gone.
// A window holds one UnsavedText::Keeper, which owns the asking and answers each of those moments:
//
//   UnsavedText::Keeper Unsaved{this, {
//       .Typed = [this] { return Boxes.Typed(); },                 // what the boxes show is not stored
//       .Unstorable = [this] { return BtSave->isEnabled() ? 0 : 875; },  // why Yes cannot store it
//       .Save = [this] { BtSaveClick(); return !Boxes.Typed(); },  // the window's own save
//   }};
//
//   void TFormX::reject() {                      // a dialog: close box, Esc and Cancel come here
//       if (Unsaved.MayReject()) QDialog::reject();
//   }
//   void TFormX::closeEvent(QCloseEvent* e) {    // any other window
//       if (Unsaved.Closing(e)) QWidget::closeEvent(e);
//   }
//   void TFormX::ListRowChosen(int id) {         // another record
//       switch (Unsaved.Another(id, ShownId, UnsavedText::BeforeAnotherLesson)) {
//           case UnsavedText::Choice::Show: Show(id); break;
//           case UnsavedText::Choice::Keep: break;                 // the typed-for record's own row
//           case UnsavedText::Choice::Stay: HighlightRow(ShownId); break;
//       }
//   }
//
// The question's answers: Taip runs the window's own save (Save) on the record the text was typed
// for, with that save's rules and messages, and the window goes on only when it stored everything;
// Ne runs Discard (when given) and goes on; Atšaukti, Esc or the question's close box stays. Enter
// answers Taip: the focus starts there. Where the window's own save is not offered now (Unstorable
// gives the text saying why), Taip says that text and the window stays with the typing: nothing is
// stored that the window's own button would not store. A window with nothing typed goes without a
// question. Things a click stores at once (a choice saved as it is made) are no typed text.
//
// What a window holds typed and not stored is what its boxes show against what they showed when
// the window last loaded or stored them: UnsavedText::Boxes is that record, and the window keeps no
// other. Every input its own save stores is a box of it, ticks and choices included.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QCloseEvent;
class QListWidget;
class QPlainTextEdit;
class QWidget;

namespace UnsavedText {

// The questions, by what would throw the typing away; the values are their texts' numbers.
enum Question : int {
    BeforeClose = 862,
    BeforeAnotherLesson = 864,
    BeforeAnotherPupil = 865,
    BeforeAnotherDayOrTest = 866,
    BeforeAnotherTopicOrPlan = 867,
    BeforeAnotherRegister = 868,
};

// What becomes of a record chosen while typing is not stored.
enum class Choice {
    Show,  // show the chosen record: nothing was typed, or Ne, or Taip stored everything
    Keep,  // the chosen record is the one the text was typed for: the typing stays, nothing asked
    Stay,  // Atšaukti, or Taip left something unstored: the typed-for record stays shown
};

class Keeper {
public:
    struct Window {
        // True while the window holds typing no save stored.
        std::function<bool()> Typed;
        // 0 while the window's own save is offered now; otherwise the number of the text that
        // says why it is not (a disabled command, another teacher's record, no recipients).
        // Not given: always offered.
        std::function<int()> Unstorable;
        // The window's own save on the record the text was typed for; it says itself how it went.
        // True when everything typed is stored.
        std::function<bool()> Save;
        // Ne: what the window does with the typing before it goes on (puts back what is stored).
        std::function<void()> Discard;
    };

    Keeper(QWidget* window, Window hooks);

    // True when the window may go on: nothing typed; or asked (question) and Ne, or Taip and the
    // save stored everything. False for Atšaukti, for Taip that stored nothing or not all, and
    // while the question is open (a second request waits for its answer). While the save runs,
    // a request the save makes itself (a window that closes once it stored) goes on when nothing
    // typed is left.
    bool MayGo(Question question = BeforeClose);

    // A window's closeEvent: MayGo, and the event ignored when the window stays.
    bool Closing(QCloseEvent* event);

    // A dialog's reject(): MayGo, and the dialog still shown. A Yes whose save closed the dialog
    // (accepted, or closed as sent) has let it go already: rejecting it then would turn its result.
    bool MayReject();

    // Another record is chosen: chosen, while the window shows typedFor (0 or less: a new record).
    // The typed-for record's own choice keeps the typing unasked; another asks question.
    Choice Another(int chosen, int typedFor, Question question);
    // The same for a window with several editors, each showing its own record (a topic and a
    // weekly plan): another record of one editor asks about that editor's typing only, with its
    // hooks; the window's close asks about them all, with the window's.
    Choice Another(int chosen, int typedFor, Question question, const Window& editor);

    // True while the window holds typing no save stored (its Typed hook).
    bool Typed() const { return Hooks.Typed && Hooks.Typed(); }

    // True while the question or the save it started is under way.
    bool Asking() const { return AskingNow; }

private:
    bool Ask(const Window& hooks, Question question);

    QPointer<QWidget> Owner;
    Window Hooks;
    bool AskingNow = false;
};

// The one record of what a window's boxes show against what the window last loaded or stored in
// them. Every input the window's own save stores is a box of it, and nothing else: typed texts,
// dates and times, ticks and choices alike; a view's filter, or a choice no save stores, is none.
// Each box is read through one accessor (Value): a line edit, a multi-line box and a spin box by
// their text, a date or time picker by its value (its text follows the program's language), a
// check box or radio button by its tick, a combo by its choice (its text and the item that text
// names), a list by its items (each item's text and, where it carries one, its tick).
//
//   Boxes.Add({EdPavadinimas, EdTekstas, TDNuo, CBAktyvumas, EdGavejoTipas});
//   Boxes.ShowStored(EdTekstas, record.Tekstas);  // a stored text shown: its bytes remembered
//   ShowRecord(record);  Boxes.Settled();         // after a load and after a save that stored them
//   Boxes.Typed();                                // true once the teacher changed one
//   record.Tekstas = Boxes.ToStore(EdTekstas);    // the stored bytes while the memo is unchanged
//
// A memo gives back what it shows, not what it was given: a CR LF line break (as other clients
// write them) comes back as a line feed, a no-break space as a blank. A save that took the memo's
// text would change the stored bytes although nobody touched the text: the record keeps the bytes
// a memo was shown (ShowStored) and gives them back (ToStore) while the memo is unchanged. A text
// the teacher changed (or the program put there since) is stored as the memo gives it.
class Boxes {
public:
    void Add(const QList<QWidget*>& boxes);
    // Shows a stored text in the memo (added when it is not a box yet) and remembers it as stored,
    // bytes and all.
    void ShowStored(QPlainTextEdit* memo, const QString& stored);
    // What a save writes of the memo: the bytes it was shown with while it is unchanged since,
    // otherwise its own text.
    QString ToStore(const QPlainTextEdit* memo) const;

    // What the boxes show now counts as stored; a changed memo's stored bytes are its text.
    void Settled();
    // The same for these of the boxes only (a save that stored part, a box the program filled
    // anew); the others keep what they were settled with.
    void Settled(const QList<QWidget*>& boxes);
    // The memo's text counts as stored, as these bytes (a save that wrote it otherwise than the
    // memo gives it).
    void SettledAs(QPlainTextEdit* memo, const QString& stored);

    // True while a box shows other than it was settled with; with boxes, one of those.
    bool Typed() const;
    bool Typed(const QList<QWidget*>& boxes) const;

    // Shows again what the boxes were settled with (a memo: its stored bytes); with boxes, those
    // only. A list is given back its ticks where it still holds the same items.
    void Restore();
    void Restore(const QList<QWidget*>& boxes);

    // The rows of a list whose tick differs from the one it was settled with: every row when the
    // list holds other items than it was settled with (or is no box of this record).
    QList<int> ChangedTicks(const QListWidget* list) const;

    // One field of a record a save writes, shown by one or more of the boxes (a span of days by
    // two pickers), and the field's bit in the save's set of written fields.
    struct Field {
        QList<QWidget*> ShownBy;
        unsigned int Bit = 0;
    };
    // The bits of the fields one of whose boxes shows other than it was settled with: what a save
    // of a stored record writes, the rest staying as it is stored now.
    //
    //   record.WrittenFields = Boxes.TypedFields({{{EdTitle}, WriteTitle}, {{TDNuo, TDIki}, WriteSpan}});
    unsigned int TypedFields(const QList<Field>& fields) const;

    // What the boxes show (Value), in the order they were added.
    QStringList Shown() const;

private:
    struct Box {
        QPointer<QWidget> Widget;
        QString Settled;                // Value() when last settled
        std::optional<QString> Stored;  // a memo's stored bytes (ShowStored)
    };
    Box* Find(const QWidget* widget);
    const Box* Find(const QWidget* widget) const;
    static bool Changed(const Box& box);
    static void Settle(Box& box);
    static void ShowSettled(const Box& box);
    QList<Box> Watched;
};

// What a box shows, as Boxes reads and compares it (see there); an unknown kind of box shows "".
QString Value(const QWidget* box);

}  // namespace UnsavedText
