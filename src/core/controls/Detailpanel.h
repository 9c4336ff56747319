#pragma once
// The one rule for what stands beside a list: the panel (a note, a comment, an editor, an upload
// period, a file list) and the buttons that act on one record belong to the record the teacher
// chose in the list, the current item while it is highlighted (ItemChoice.h), and to no other.
//
//   DetailPanel Notes{GridPamokos2, Unsaved, UnsavedText::BeforeAnotherLesson, {
//       .IdOf = DetailPanel::Field("ID"),                   // the record of a list item; 0: none
//       .Show = [this](int lesson) { ShowLesson(lesson); },  // fill and enable; 0: empty and disable
//   }};
//
//   void TForm::BtSaveClick() {
//       const int lesson = Notes.Record();                   // the panel's record, the highlighted one
//       if (lesson < 1) return;
//       ...
//   }
//   void TForm::LoadList() {
//       const DetailPanel::Reload reload(Notes);             // afterwards: the same record by its ID, or none
//       Query->Reopen(sql, GridPamokos2);
//   }
//   void TForm::Created(int test) { Notes.Choose(test); }    // the window's own choice: a record it made
//
// Every move of the choice, by the mouse, the arrow, Page, Home and End keys, Ctrl+click, a click
// beside the rows, a reload or a delete, loads the panel for the new choice through Show, or, with
// nothing chosen, Show(0) empties it and disables the panel and those buttons. Before typed input
// goes, the window's UnsavedText::Keeper asks exactly as for a click (Keeper::Another with the
// panel's question); Atšaukti puts the choice back on the panel's record. A save acts on the
// panel's record (Record), which is then always the highlighted one.
//
// Nothing is chosen for the teacher. After the list is drawn anew the record chosen before is
// chosen again by its ID, never by its position (a row or a cell that now holds another record),
// and its panel is loaded again from the list; a record no longer listed leaves nothing chosen.
// After a delete nothing is chosen: a single-select Qt list or tree makes the next item current
// and highlighted when the current one is removed, and that is taken back, so a second click of
// the same delete button finds nothing to delete.
//
// The three kinds of list work alike: the database grid (TSarnDBGridC, a record per row), the
// string grid (TAdvStringGrid: a record is what IdOf makes of a cell, a row's or a column's, as a
// test column of the test calendar) and Qt's list and tree widgets.
//
// Reasons. The lists' commands once took the highlighted row while the panel beside them followed
// the mouse click only: after an arrow key a note was written over the lesson the teacher no longer
// had highlighted, and two buttons of one window acted on two records. A grid that highlighted the
// same position after a reload, and Qt's lists that highlight the next item after a delete, chose
// a record nobody chose: a double click on a delete button that asks nothing deleted two. The rule
// reacts to the list's selection and to its model, not to clicks, so no way of moving escapes it,
// and it lives here once so that no window keeps a copy of its own that drifts.
//
// How it reacts. With nothing typed the panel follows a move to a record at once, as soon as the
// view has told all of it (the keys highlight the new item before they make it current, the
// mouse the other way round, and a database grid's query reaches the new current row last).
// Everything else is settled once the event that made it is over: a move to nothing (a mouse
// press passes through it on its way to the pressed item, and a list emptied to be filled again
// takes the highlight first), a question about typed input and a choice put back on Atšaukti (a
// view goes on changing its selection after it told of a change), and a change of the list's model
// (drawn anew, rows added or removed, items given other records in place). It settles right after
// the event, or first when the teacher next presses a key or the mouse on the list, or when a
// command asks for Record(); a Reload scope settles at its end. Make the rule once the list shows
// its model (after a DataSource's BindGrid). Tests run what waits with testenv::Settle()
// (tests/support/PanelChoice.h), which testenv::ClickRow and testenv::PressKey run after their
// click and key.
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <functional>
#include <optional>

#include "core/controls/Unsavedtext.h"

class QAbstractItemView;
class QItemSelectionModel;

class DetailPanel : public QObject {
public:
    struct Hooks {
        // The record a list item belongs to: its ID (1 or more), or 0 for an item of no record (a
        // title, a placeholder row, a pupil's cell beside the test columns).
        std::function<int(const QModelIndex& item)> IdOf;
        // Loads the panel and enables the buttons for the record; 0: empties the panel and disables
        // the panel and the buttons. Called only when the record's panel holds nothing typed.
        std::function<void(int record)> Show;
        // The item to highlight when the rule chooses a record again (Atšaukti, a reload, Choose);
        // not given: the item shown last when it still belongs to the record, else the first item of
        // the record (ItemChoice::FindItem, in the current column first).
        std::function<QModelIndex(int record)> ItemOf;
    };

    // Watches list, which has its model already. question is what the keeper asks before typed
    // input goes; editor, when given, is the panel's own typing in a window of several panels
    // (Keeper::Another with the editor's hooks).
    DetailPanel(QAbstractItemView* list, UnsavedText::Keeper& keeper, UnsavedText::Question question, Hooks hooks,
                std::optional<UnsavedText::Keeper::Window> editor = std::nullopt);
    ~DetailPanel() override;

    // The record the panel and the buttons belong to now; 0: none. Settles a change of the list
    // not settled yet first, so a command always acts on the highlighted record.
    int Record();
    // The same without settling.
    int Shown() const { return ShownRecord; }

    // The window chooses a record itself (one it has just made): highlighted and shown, asking
    // nothing (the window has settled the typing). 0 or a record not listed: nothing chosen.
    void Choose(int record);
    // Nothing chosen, the panel empty and disabled, asking nothing (the record is gone).
    void Forget();
    // Watches the list again after it got another model (setModel).
    void Watch();

    // The list drawn anew inside the scope: afterwards the record chosen before is chosen again by
    // its ID and its panel loaded again (typed input stays as typed), or nothing is chosen.
    class Reload {
    public:
        explicit Reload(DetailPanel& panel);
        ~Reload();
        Reload(const Reload&) = delete;
        Reload& operator=(const Reload&) = delete;

    private:
        DetailPanel& Panel;
    };

    // An IdOf for a list whose model names its columns in the horizontal header (the database
    // grid): the integer of the row's item in the column named field.
    static std::function<int(const QModelIndex&)> Field(const QString& field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int ChosenRecord() const;  // the record of the highlighted current item; 0: none
    QModelIndex ItemOfRecord(int record) const;
    void SelectionMoved();
    void FollowNow();  // a move to a record with nothing typed: the panel follows at once
    void RowsGoing(const QModelIndex& parent, int first, int last);
    void ListChanging();
    void ListChanged();
    void Later();             // Settle once the event under way is over
    bool Settle();            // acts on what happened since the last settle; true: the choice was put back
    bool MoveTo(int record);  // asks about typed input; false: Atšaukti put the choice back
    void AfterReload();
    void ShowOnly(int record);   // the panel for the record, nothing asked
    bool Highlight(int record);  // the record's item chosen (false: not listed), or nothing, unreacted
    bool Typed() const;

    QPointer<QAbstractItemView> List;
    QPointer<QItemSelectionModel> Selection;
    QPointer<QObject> Model;
    UnsavedText::Keeper& Keeper;
    UnsavedText::Question Question;
    Hooks Hook;
    std::optional<UnsavedText::Keeper::Window> Editor;

    int ShownRecord = 0;
    QPersistentModelIndex ShownItem;  // the item the panel was loaded for
    int Quiet = 0;                    // the rule's own changes, a Reload scope, a question under way
    int Changing = 0;                 // inside a change of the list's model
    bool Changed = false;             // the model changed since the last settle
    bool Refilled = false;            // items changed their data since the last settle
    bool Pending = false;             // a settle is queued
    // The item the current one was before its last move, and whether it moved within the event
    // under way: a single-select view makes the next item current and highlighted as the current
    // one is removed, before the removal reaches the rule.
    QPersistentModelIndex PreviousCurrent;
    QPersistentModelIndex LastCurrent;  // the current item as the view last told of it
    bool CurrentMoved = false;
    bool DropChoice = false;  // that happened: after the removal nothing is chosen
};
