/*
 * Drives a list that has a detail panel through the table of moves with real mouse and key events,
 * and checks the panel after each. RunPanelMoves makes its passes with every move starting again
 * from Start. The pass with nothing typed records in reached the record each move gets to. The
 * typed rounds, answered through the seam with Atšaukti and Ne, and the double-click round, with
 * the real message box, use that record to judge whether a move must ask.
 * DoubleClickUnderTheQuestion waits for the question from inside the question's own event loop
 * with a polling timer, then finishes the gesture on one of its buttons.
 */
#include "support/PanelChoice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "platform/ItemChoice.h"
#include "support/ModalDriver.h"
#include "support/RowChoice.h"

namespace testenv {

namespace {

// The item at (row + down, column + right) of the current item, counting shown columns only (a
// grid hides some of its columns); invalid when there is none.
QModelIndex ItemNear(QAbstractItemView* view, int down, int right) {
    const QModelIndex current = view->currentIndex();
    // Without a current item there is no anchor to count from.
    if (!current.isValid()) return {};
    QModelIndex item = current.sibling(current.row() + down, current.column());
    // Any positive right steps to the first column right of the current one whose cell is shown,
    // skipping hidden columns. A row or column past the model's edge gives an invalid index.
    // Example: current (2, 1), column 2 hidden, down 0, right 1: (2, 2) has an empty rect, so (2,
    // 3) is returned.
    for (int column = current.column() + 1; right > 0 && item.isValid(); ++column) {
        item = current.sibling(current.row() + down, column);
        if (!view->visualRect(item).isEmpty()) break;
    }
    return item;
}

// A click on the item at (row + down, column + right) of the current item, with modifiers.
void ClickNear(QAbstractItemView* view, int down, int right, Qt::KeyboardModifiers modifiers = {}) {
    // An ASSERT in this void helper returns from the helper only, so the move is not made and the
    // caller goes on to its checks.
    ASSERT_TRUE(view->currentIndex().isValid()) << "no current item to click near";
    const QModelIndex item = ItemNear(view, down, right);
    ASSERT_TRUE(item.isValid()) << "no item " << down << " down and " << right << " right of the anchor";
    const QRect cell = view->visualRect(item);
    // A cell in a hidden row or column has an empty rect, and a person could not click it.
    ASSERT_FALSE(cell.isEmpty()) << "the item near the anchor is not shown";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    PressKey(key, modifiers);
}

// The keyboard back on the list, as a click on it gives it (the current item stays).
void KeysToTheList(QAbstractItemView* view) {
    // MouseFocusReason, as a click gives it; setFocus leaves the current index in place. The key
    // moves go to the focus widget, so the list must hold the keyboard first.
    view->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), view) << "the list did not take the keyboard";
}

}  // namespace

void Settle() {
    // Delivers the posted MetaCall events, the queued slot and invokeMethod calls, for every
    // object of this thread. Other posted events and timers stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void ClickBesideTheRows(QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    // With no rows there is nothing to click beside.
    ASSERT_TRUE(model && model->rowCount() > 0);
    // items is the union of every cell's rect in viewport coordinates. Hidden cells have empty
    // rects, and uniting with an empty rect changes nothing.
    QRect items;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            items = items.united(view->visualRect(model->index(row, column)));
    const QRect viewport = view->viewport()->rect();
    QPoint beside;
    // Room of 8 pixels is wanted past the cells, and the point goes 6 past them, clamped inside
    // the viewport. Example: cells covering (0,0)–(199,99) in a 300-high viewport: 107 < 299, so
    // the click lands at (4, 105).
    if (items.bottom() + 8 < viewport.bottom())
        beside = QPoint(std::min(items.left() + 4, viewport.right() - 1), items.bottom() + 6);
    else if (items.right() + 8 < viewport.right())
        beside = QPoint(items.right() + 6, std::min(items.top() + 4, viewport.bottom() - 1));
    else
        FAIL() << "the rows fill the list: no room beside them";
    // The union only bounds the cells, so this confirms that the chosen point hits no item.
    ASSERT_FALSE(view->indexAt(beside).isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, beside);
}

void DoubleClick(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const QPoint centre = widget->rect().center();
    // The steps reach the widget one by one, as from a real mouse: the first press and release,
    // then QTest's double-click event and its own release.
    QTest::mousePress(widget, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, centre);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, centre);
}

std::vector<DoubleClickCase> DoubleClickCases() {
    // The two moments the question can come, crossed with the two buttons the rest of the gesture
    // lands on; RunPanelMoves runs each case in its double-click round.
    return {
        {"asked after the first press, the rest on Ne", false, "BtNo"},
        {"asked after the first press, the rest on Taip", false, "BtYes"},
        {"asked at the second press, the rest on Ne", true, "BtNo"},
        {"asked at the second press, the rest on Taip", true, "BtYes"},
    };
}

bool DoubleClickUnderTheQuestion(QAbstractItemView* view, const QModelIndex& item, const DoubleClickCase& c,
                                 const std::function<void(QWidget* question)>& asked) {
    // visualRect is in viewport coordinates, so every press of the list is sent to the viewport.
    const QPoint at = view->visualRect(item).center();
    QWidget* viewport = view->viewport();
    // The gesture's rest comes the moment the question is up, as a person's hand goes on; on a busy
    // machine that moment may come later than a desktop's double-click interval.
    const LongDoubleClickInterval interval;
    // came: a question appeared. up: the question was still visible after the rest of the gesture,
    // so the gesture did not answer it.
    bool came = false;
    bool up = false;
    // The question's own event loop runs this once it is up; it goes with this call.
    QObject scope;
    // A modal window already up is not the question. It is held in a QPointer, so a window
    // destroyed meanwhile compares as null.
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    // A timer only fires while an event loop runs, so this lambda runs inside the question's own
    // loop once it is shown. scope owns the timer and is the connection's context, so neither
    // outlives this call. If no question opens, the lambda never finds one and came stays false.
    auto* poll = new QTimer(&scope);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, &scope, [&] {
        QWidget* question = QApplication::activeModalWidget();
        // Skips the window that was up before and a question not yet visible, so the gesture lands
        // on a shown button.
        if (!question || question == before.data() || !question->isVisible()) return;
        // Stopped at once, so the gesture is sent only once even if the timer fires again while it
        // runs.
        poll->stop();
        came = true;
        // Active, as the desktop makes a window that opens in front: the keys go to it.
        QApplication::setActiveWindow(question);
        // A QPointer, because any step of the gesture may answer the question and remove its
        // button; each later step checks it.
        const QPointer<QPushButton> under = question->findChild<QPushButton*>(QLatin1String(c.RestOn));
        if (!under) {
            ADD_FAILURE() << "the question has no button " << c.RestOn;
            // Closing the question ends its loop, so the press that opened it returns and the call
            // can finish.
            question->close();
            return;
        }
        // The question came after the first press, so the rest is the first release, the second
        // press, its double click and its release. At the second press, only the double click and
        // its release remain.
        if (!c.AtTheSecondPress) {
            QTest::mouseRelease(under, Qt::LeftButton);
            if (under) QTest::mousePress(under, Qt::LeftButton);
        }
        if (under) QTest::mouseDClick(under, Qt::LeftButton);
        if (under) QTest::mouseRelease(under, Qt::LeftButton);
        // If the gesture answered the question, the question is hidden and asked is not called.
        up = question->isVisible();
        if (up) asked(question);
    });
    poll->start();
    // The question opens during this press or during a later step below, and the lambda runs in
    // its loop until asked answers it.
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    if (!c.AtTheSecondPress) {
        Settle();  // the press's event is over: the list asks
    } else {
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);  // the list asks as the next press comes
    }
    // Runs any call still queued by the last press, in both cases.
    Settle();
    if (!came) ADD_FAILURE() << "the double click asked nothing";
    // True only when the question came and the rest of the gesture left it up.
    return came && up;
}

std::vector<PanelMove> PanelMoves() {
    using View = QAbstractItemView*;
    // RunPanelMoves keeps reached by index into this table, so each entry's place matters. For the
    // click on the item right, a one-column list gets right 0, so the click lands on the anchor
    // itself.
    return {
        {"Down", [](View) { Key(Qt::Key_Down); }},
        {"Up", [](View) { Key(Qt::Key_Up); }},
        {"Page Down", [](View) { Key(Qt::Key_PageDown); }},
        {"Page Up", [](View) { Key(Qt::Key_PageUp); }},
        {"Home", [](View) { Key(Qt::Key_Home); }},
        {"End", [](View) { Key(Qt::Key_End); }},
        {"Ctrl+Home", [](View) { Key(Qt::Key_Home, Qt::ControlModifier); }},
        {"Ctrl+End", [](View) { Key(Qt::Key_End, Qt::ControlModifier); }},
        {"Right", [](View) { Key(Qt::Key_Right); }},
        {"Left", [](View) { Key(Qt::Key_Left); }},
        {"a click on the item below", [](View v) { ClickNear(v, 1, 0); }},
        {"a click on the item right", [](View v) { ClickNear(v, 0, v->model()->columnCount() > 1 ? 1 : 0); }},
        {"Ctrl+click off the chosen item", [](View v) { ClickNear(v, 0, 0, Qt::ControlModifier); }, true, true},
        {"a click beside the rows", [](View v) { ClickBesideTheRows(v); }, true},
    };
}

int ChosenRecord(const PanelList& list) {
    // ChosenIndex decides what counts as highlighted. An invalid index, or RecordOf's own 0, means
    // no record.
    const QModelIndex chosen = ItemChoice::ChosenIndex(list.View());
    return chosen.isValid() ? list.RecordOf(chosen) : 0;
}

void RunPanelMoves(const PanelList& list) {
    // The panel must show the stored values of record and be enabled only for a real record. For
    // record 0 it is the empty, disabled panel.
    const auto expectShows = [&](int record, const char* when) {
        EXPECT_EQ(list.Shown(), list.Stored(record)) << when << ": the panel is not record " << record << "'s";
        EXPECT_EQ(list.Enabled(), record >= 1) << when << ": enabled or not, for record " << record;
    };
    const std::vector<PanelMove> moves = PanelMoves();
    // reached[i] belongs to moves[i]. The later rounds read it to know where each move goes, and
    // so whether it must ask.
    std::vector<int> reached;  // the record each move reaches, nothing typed
    int anchor = 0;
    bool anotherRecord = false;
    for (const PanelMove& move : moves) {
        SCOPED_TRACE(std::string(list.Name) + ", " + move.Name + ", nothing typed");
        // A fresh Start for each move, so no move depends on the one before it.
        list.Start();
        Settle();
        anchor = ChosenRecord(list);
        ASSERT_GE(anchor, 1) << "Start left no record chosen";
        expectShows(anchor, "the anchor");
        KeysToTheList(list.View());
        move.Act(list.View());
        Settle();
        const int record = ChosenRecord(list);
        reached.push_back(record);
        // A move marked as choosing nothing must leave record 0, except a Ctrl+click in a
        // ContiguousSelection view, which keeps the clicked row chosen.
        const bool none = move.ChoosesNothing && !(move.KeptInARange && list.View()->selectionMode() ==
                                                                            QAbstractItemView::ContiguousSelection);
        if (none) EXPECT_EQ(record, 0) << "the move left a record chosen";
        // At least one move must reach a record other than the anchor, or no typed round would
        // ever see a question.
        if (!none && record >= 1 && record != anchor) anotherRecord = true;
        // With nothing typed, no move may ask.
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList()) << "a question with nothing typed";
        expectShows(record, "after the move");
    }
    EXPECT_TRUE(anotherRecord) << "no move reached another record: the list is too small for the table";
    if (!list.Type) return;  // a panel that takes no typed input

    // Atšaukti must cancel the move and keep the typing; Ne must let the move go on without
    // storing.
    const struct {
        const char* Name;
        int Answer;
    } answers[] = {{"Atšaukti", Zinute::Cancelled}, {"Ne", Zinute::No}};
    for (const auto& answer : answers)
        for (size_t i = 0; i < moves.size(); ++i) {
            const PanelMove& move = moves[i];
            SCOPED_TRACE(std::string(list.Name) + ", " + move.Name + ", typed, " + answer.Name);
            list.Start();
            Settle();
            const int from = ChosenRecord(list);
            ASSERT_GE(from, 1);
            list.Type();
            const QStringList typed = list.Shown();
            ASSERT_NE(typed, list.Stored(from)) << "Type typed nothing into the panel";
            KeysToTheList(list.View());
            // The seam gives this answer to the next question. A move that stays on the record
            // asks nothing and leaves the answer unused.
            MessageBoxSeam::PushAnswer(answer.Answer);
            move.Act(list.View());
            Settle();
            // Whether a move must ask comes from the untyped round. Example: in a grid where a
            // whole row is one record, Right stays on the anchor's record, so moved is false and
            // no question may come.
            const bool moved = reached[i] != from;
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), moved ? QStringList{Lng(list.Question)} : QStringList())
                << (moved ? "the move did not ask" : "a move to the same record asked");
            // Atšaukti, or no question at all, keeps the choice, the typing and an enabled panel.
            if (!moved || answer.Answer == Zinute::Cancelled) {
                EXPECT_EQ(ChosenRecord(list), from) << "the choice did not stay on the typed-for record";
                EXPECT_EQ(list.Shown(), typed) << "the typing is gone";
                EXPECT_TRUE(list.Enabled());
            } else {
                // Ne lets the move reach the same record as it did with nothing typed, and the
                // panel shows that record's stored values.
                EXPECT_EQ(ChosenRecord(list), reached[i]);
                expectShows(reached[i], "after Ne");
            }
            // Clears what the seam recorded in this case.
            MessageBoxSeam::TakeShown();
            // What the answer left unanswered is not for the next case.
            MessageBoxSeam::Intercept(false);
            MessageBoxSeam::Intercept(true);
        }

    // A double click on the item below the anchor, or right of it where the item below belongs to
    // the same record (a string grid's column): the question comes up under the pointer and the
    // rest of the gesture lands on it; it stays up until the teacher answers (Esc).
    const auto reachedBy = [&](const char* name) {
        // The record the named move reached in the untyped round.
        const auto move = std::find_if(moves.begin(), moves.end(),
                                       [name](const PanelMove& m) { return std::string(m.Name) == name; });
        return reached[static_cast<size_t>(move - moves.begin())];
    };
    // The double click goes to the item below when that is another record, else to the item right;
    // the ASSERT demands one of them is.
    const bool below = reachedBy("a click on the item below") != anchor;
    ASSERT_TRUE(below || reachedBy("a click on the item right") != anchor)
        << "neither the item below nor the item right of the anchor belongs to another record";
    for (const DoubleClickCase& c : DoubleClickCases()) {
        SCOPED_TRACE(std::string(list.Name) + ", a double click on another record, typed, " + c.Name);
        list.Start();
        Settle();
        const int from = ChosenRecord(list);
        // This round relies on Start choosing the same anchor each time.
        ASSERT_EQ(from, anchor);
        list.Type();
        const QStringList typed = list.Shown();
        const QStringList stored = list.Stored(from);
        KeysToTheList(list.View());
        // Read after KeysToTheList, whose focus change leaves the current item, the anchor, in
        // place.
        const QModelIndex other = below ? ItemNear(list.View(), 1, 0) : ItemNear(list.View(), 0, 1);
        // Interception is off, so the real message box opens under the pointer. It is turned back
        // on right after, so the later checks and cases go through the seam again.
        MessageBoxSeam::Intercept(false);
        QString asked;
        const bool up = DoubleClickUnderTheQuestion(list.View(), other, c, [&](QWidget* question) {
            // The question's text is read from its MemoText label before Esc answers it. Esc goes
            // to whatever holds the keyboard in the question, as a teacher's key would.
            if (const auto* text = question->findChild<QLabel*>(QStringLiteral("MemoText"))) asked = text->text();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        MessageBoxSeam::Intercept(true);
        // A false up means a button of the question took the rest of the double click and answered
        // it.
        EXPECT_TRUE(up) << "the rest of the double click answered the question";
        EXPECT_EQ(asked, Lng(list.Question));
        EXPECT_EQ(ChosenRecord(list), from) << "Esc did not keep the choice on the typed-for record";
        EXPECT_EQ(list.Shown(), typed) << "the typing is gone";
        // The database must still hold what it held before the typing: Esc stores nothing.
        EXPECT_EQ(list.Stored(from), stored) << "the typing was stored unseen";
    }
}

}  // namespace testenv
