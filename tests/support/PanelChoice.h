#pragma once
// The moves a teacher makes through a list that has a detail panel beside it (a note, a comment,
// an editor, an upload period: core/controls/Detailpanel.h), with the real mouse on the view's
// viewport and the real keys where the keyboard sends them, and what the panel rule asks after
// each: the panel shows the stored values of the record now highlighted, or is empty and disabled
// when nothing is; with input typed in the panel a move to another record, or to none, asks first,
// Atšaukti puts the choice back with the typing kept, and Ne moves and shows the stored values.
// Every list of the program with a panel runs this one table.
//
//   testenv::PanelList list;
//   list.Name = "day's lessons";
//   list.View = [&] { return popup->GridPamokos2; };
//   list.Start = [&] { MakePopup(); testenv::ClickRow(popup->GridPamokos2, 1); };  // the anchor
//   list.RecordOf = [](const QModelIndex& item) { return item.siblingAtColumn(0).data().toInt(); };
//   list.Stored = [&](int lesson) { return QStringList{NoteBySql(lesson)}; };  // 0: the empty panel
//   list.Shown = [&] { return QStringList{popup->MemAsmPastaba->toPlainText()}; };
//   list.Enabled = [&] { return popup->BtAsmPastabaSave->isEnabled(); };
//   list.Type = [&] { testenv::TypeAtEnd(popup->MemAsmPastaba, QStringLiteral(", typed")); };
//   list.Question = UnsavedText::BeforeAnotherLesson;
//   testenv::RunPanelMoves(list);
//
// Start leaves the window as it opens, its list drawn and the anchor item clicked: an item with
// items above and below it and, in a grid, columns left and right of it, and room below the last
// row for a click beside the rows. The message box must be intercepted (MessageBoxSeam); the table
// pushes the answers to the question itself and checks what was asked.
#include <QAbstractItemView>
#include <QModelIndex>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

namespace testenv {

// One way of moving the choice, from the anchor item Start clicked.
struct PanelMove {
    const char* Name;
    std::function<void(QAbstractItemView* view)> Act;
    // What the move leaves chosen whatever the list: none (Ctrl+click off, a click beside the rows),
    // or whatever the list makes of it (checked against the panel all the same).
    bool ChoosesNothing = false;
    // Ctrl+click: a contiguous view (a grid of row ranges) takes Ctrl as extending the range and
    // keeps the clicked row chosen.
    bool KeptInARange = false;
};

// The table: Down, Up, Page Down, Page Up, Home, End, Ctrl+Home, Ctrl+End, Right, Left, a click on
// the item below and on the item right of the anchor, Ctrl+click off the chosen item, a click
// beside the rows.
std::vector<PanelMove> PanelMoves();

struct PanelList {
    const char* Name = "";
    std::function<QAbstractItemView*()> View;  // the list, once Start made it
    std::function<void()> Start;
    // The record an item belongs to, as the test reads the list; 0 for none.
    std::function<int(const QModelIndex& item)> RecordOf;
    // What the panel must show for the record, read from the database; for 0 the empty panel.
    std::function<QStringList(int record)> Stored;
    // What the panel shows now.
    std::function<QStringList()> Shown;
    // Whether the panel's inputs and the buttons acting on one record may be used now.
    std::function<bool()> Enabled;
    // Types into the panel (the keyboard goes back to the list after it); not given for a panel
    // that takes no typed input (a file list, a list of events): the typed rounds are left out.
    std::function<void()> Type;
    int Question = 0;  // the text number of the question before typed input goes
};

// Runs every move of the table on the list and checks the panel after each, then again with input
// typed, answering Atšaukti, and again answering Ne; then, with input typed, a double click on the
// item below whose question comes up under the pointer (DoubleClickUnderTheQuestion, every case of
// it): the question stays up until the teacher answers it, Esc keeps the typing on its record and
// stores nothing. Records test failures.
void RunPanelMoves(const PanelList& list);

// Where a question asked by a double click comes: after its first press (the press's event over:
// a list's panel asks then), or with its second press (the list asks first when the next press
// comes). Each with the rest of the gesture on the question's Taip or Ne button, as under the
// pointer when the question opens over the list.
struct DoubleClickCase {
    const char* Name;
    bool AtTheSecondPress;
    const char* RestOn;  // the question's button that takes the rest of the gesture
};
std::vector<DoubleClickCase> DoubleClickCases();

// A real double click on item (the real message box, not the seam): press, release, the second
// press with its double click, and its release, the part after the question came up landing on
// the question's button c.RestOn. While asked runs with the question still up, once the gesture
// is over; it answers it (keys to QApplication::focusWidget()). True when the question came and
// was still up after the gesture.
bool DoubleClickUnderTheQuestion(QAbstractItemView* view, const QModelIndex& item, const DoubleClickCase& c,
                                 const std::function<void(QWidget* question)>& asked);

// The record the list highlights now (its current item while it is highlighted), as RecordOf reads
// it; 0 for none.
int ChosenRecord(const PanelList& list);

// Runs what waits for the event under way to end (the rule's settling of a move, queued calls).
void Settle();

// A left click in the view's viewport below its last row (or right of its last column when the
// rows fill it): on no item. Records a test failure when the viewport has no such room.
void ClickBesideTheRows(QAbstractItemView* view);

// A real double click on the widget's centre: press, release, the second press (the double click)
// and its release, as the mouse sends them.
void DoubleClick(QWidget* widget);

}  // namespace testenv
