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
// the window last loaded or stored them: UnsavedText::Boxes keeps that for a list of boxes.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QCloseEvent;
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

    // True while the question or the save it started is under way.
    bool Asking() const { return AskingNow; }

private:
    bool Ask(const Window& hooks, Question question);

    QPointer<QWidget> Owner;
    Window Hooks;
    bool AskingNow = false;
};

// The boxes a window loads and stores, with what each showed when the window last loaded or stored
// them. Line edits, multi-line boxes, editable combos and spin boxes are read by their text, date
// pickers by their value (their text follows the program's language).
//
//   Boxes.Add({EdPavadinimas, EdAprasymas});
//   ShowRecord(record);  Boxes.Settled();      // after a load and after a save that stored them
//   Boxes.Typed();                             // true once the teacher changed one
class Boxes {
public:
    void Add(const QList<QWidget*>& boxes);
    // What the boxes show now counts as stored.
    void Settled();
    // What these of the boxes show now counts as stored (a save that stored part, a box the
    // program filled anew); the others keep what they were settled with.
    void Settled(const QList<QWidget*>& boxes);
    bool Typed() const;
    // Shows again what the boxes showed when they were last settled.
    void Restore();
    // What the boxes show, in the order they were added.
    QStringList Shown() const;

private:
    QList<QPointer<QWidget>> Watched;
    QStringList Stored;
};

}  // namespace UnsavedText
