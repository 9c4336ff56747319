#include "support/PanelChoice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "platform/ItemChoice.h"
#include "support/RowChoice.h"

namespace testenv {

namespace {

// A click on the item at (row + down, column + right) of the current item, with modifiers.
void ClickNear(QAbstractItemView* view, int down, int right, Qt::KeyboardModifiers modifiers = {}) {
    const QModelIndex current = view->currentIndex();
    ASSERT_TRUE(current.isValid()) << "no current item to click near";
    QModelIndex item = current.sibling(current.row() + down, current.column());
    // The next column shown to the right (a grid hides some of its columns).
    for (int column = current.column() + 1; right > 0 && item.isValid(); ++column) {
        item = current.sibling(current.row() + down, column);
        if (!view->visualRect(item).isEmpty()) break;
    }
    ASSERT_TRUE(item.isValid()) << "no item " << down << " down and " << right << " right of the anchor";
    const QRect cell = view->visualRect(item);
    ASSERT_FALSE(cell.isEmpty()) << "the item near the anchor is not shown";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    PressKey(key, modifiers);
}

QStringList ShownTexts() {
    QStringList texts;
    for (const auto& shown : MessageBoxSeam::TakeShown()) texts << shown.Text;
    return texts;
}

// The keyboard back on the list, as a click on it gives it (the current item stays).
void KeysToTheList(QAbstractItemView* view) {
    view->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), view) << "the list did not take the keyboard";
}

}  // namespace

void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void ClickBesideTheRows(QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    ASSERT_TRUE(model && model->rowCount() > 0);
    QRect items;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            items = items.united(view->visualRect(model->index(row, column)));
    const QRect viewport = view->viewport()->rect();
    QPoint beside;
    if (items.bottom() + 8 < viewport.bottom())
        beside = QPoint(std::min(items.left() + 4, viewport.right() - 1), items.bottom() + 6);
    else if (items.right() + 8 < viewport.right())
        beside = QPoint(items.right() + 6, std::min(items.top() + 4, viewport.bottom() - 1));
    else
        FAIL() << "the rows fill the list: no room beside them";
    ASSERT_FALSE(view->indexAt(beside).isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, beside);
}

void DoubleClick(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const QPoint centre = widget->rect().center();
    QTest::mousePress(widget, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, centre);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, centre);
}

std::vector<PanelMove> PanelMoves() {
    using View = QAbstractItemView*;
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
    const QModelIndex chosen = ItemChoice::ChosenIndex(list.View());
    return chosen.isValid() ? list.RecordOf(chosen) : 0;
}

void RunPanelMoves(const PanelList& list) {
    const auto expectShows = [&](int record, const char* when) {
        EXPECT_EQ(list.Shown(), list.Stored(record)) << when << ": the panel is not record " << record << "'s";
        EXPECT_EQ(list.Enabled(), record >= 1) << when << ": enabled or not, for record " << record;
    };
    const std::vector<PanelMove> moves = PanelMoves();
    std::vector<int> reached;  // the record each move reaches, nothing typed
    int anchor = 0;
    bool anotherRecord = false;
    for (const PanelMove& move : moves) {
        SCOPED_TRACE(std::string(list.Name) + ", " + move.Name + ", nothing typed");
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
        const bool none = move.ChoosesNothing && !(move.KeptInARange && list.View()->selectionMode() ==
                                                                            QAbstractItemView::ContiguousSelection);
        if (none) EXPECT_EQ(record, 0) << "the move left a record chosen";
        if (!none && record >= 1 && record != anchor) anotherRecord = true;
        EXPECT_EQ(ShownTexts(), QStringList()) << "a question with nothing typed";
        expectShows(record, "after the move");
    }
    EXPECT_TRUE(anotherRecord) << "no move reached another record: the list is too small for the table";
    if (!list.Type) return;  // a panel that takes no typed input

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
            MessageBoxSeam::PushAnswer(answer.Answer);
            move.Act(list.View());
            Settle();
            const bool moved = reached[i] != from;
            EXPECT_EQ(ShownTexts(), moved ? QStringList{Lng(list.Question)} : QStringList())
                << (moved ? "the move did not ask" : "a move to the same record asked");
            if (!moved || answer.Answer == Zinute::Cancelled) {
                EXPECT_EQ(ChosenRecord(list), from) << "the choice did not stay on the typed-for record";
                EXPECT_EQ(list.Shown(), typed) << "the typing is gone";
                EXPECT_TRUE(list.Enabled());
            } else {
                EXPECT_EQ(ChosenRecord(list), reached[i]);
                expectShows(reached[i], "after Ne");
            }
            MessageBoxSeam::TakeShown();
            // What the answer left unanswered is not for the next case.
            MessageBoxSeam::Intercept(false);
            MessageBoxSeam::Intercept(true);
        }
}

}  // namespace testenv
