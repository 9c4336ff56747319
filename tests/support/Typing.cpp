/*
 * Drives a test's widgets as a user's keyboard would. Each helper first calls FocusOn, which makes
 * the box's window active, gives the box the focus and checks where the focus landed. The helper
 * then sends its input to the widget holding the focus: one input-method commit, synthetic key
 * clicks, or Ctrl+V after filling the clipboard. Every problem is recorded with ADD_FAILURE and
 * the helper returns, so the test goes on.
 */
#include "support/Typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace testenv {

QWidget* FocusOn(QWidget* box) {
    if (!box) {
        ADD_FAILURE() << "no box to type into";
        return nullptr;
    }
    const std::string name = box->objectName().toStdString();
    QWidget* window = box->window();
    if (!window->isVisible() || !box->isVisible()) {
        ADD_FAILURE() << "the box is not shown, no key reaches it: " << name;
        return nullptr;
    }
    // Keys go to the focus widget of the active window, so setFocus alone on a box in an inactive
    // window would not make it QApplication::focusWidget().
    if (QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
    box->setFocus(Qt::MouseFocusReason);
    QWidget* focus = QApplication::focusWidget();
    // The box itself, or the control it hands its focus to (an editable combo's line edit).
    QWidget* taker = box;
    while (taker->focusProxy()) taker = taker->focusProxy();
    // Only the box or the last widget of its proxy chain counts; a proxy in the middle of a longer
    // chain is rejected.
    if (!focus || (focus != box && focus != taker)) {
        ADD_FAILURE() << "the box did not take the focus: " << name << " (the focus is on "
                      << (focus ? focus->objectName().toStdString() : std::string("nothing")) << ")";
        return nullptr;
    }
    return focus;
}

void TypeText(QWidget* box, const QString& text) {
    QWidget* focus = FocusOn(box);
    if (!focus) return;
    // A commit event sent to a control without this attribute would be dropped silently, so the
    // test is failed here instead.
    if (!focus->testAttribute(Qt::WA_InputMethodEnabled)) {
        ADD_FAILURE() << "the box takes no typed text: " << box->objectName().toStdString();
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    // sendEvent delivers synchronously, so the box already holds the text when TypeText returns.
    QCoreApplication::sendEvent(focus, &commit);
}

void TypeAtEnd(QPlainTextEdit* box, const QString& text) {
    // With a null box the move is skipped, and TypeText then records the missing box.
    if (box) box->moveCursor(QTextCursor::End);
    TypeText(box, text);
}

void TypeKeys(QWidget* box, const QString& text) {
    QWidget* focus = FocusOn(box);
    if (!focus) return;
    for (qsizetype at = 0; at < text.size();) {
        // For example, "a😀b" has size 4, and the emoji's two halves go out in one key, so three
        // keys are sent. A high surrogate as the last unit is sent alone.
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        // Each key where the keyboard sends it: a key may move the focus on (Tab, Enter in a field).
        QWidget* target = QApplication::focusWidget();
        if (!target) {
            ADD_FAILURE() << "no control has the focus for the key " << at;
            return;
        }
        // Key_unknown carries no key code, so the widget takes the character from the event's
        // text.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(at, length), Qt::NoModifier);
        at += length;
    }
}

void PasteText(QWidget* box, const QString& text) {
    QWidget* focus = FocusOn(box);
    if (!focus) return;
    // This replaces whatever the clipboard held before.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
}

void PressKey(QWidget* box, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (QWidget* focus = FocusOn(box)) QTest::keyClick(focus, key, modifiers);
}

void ChooseItem(QComboBox* combo, const QString& text) {
    if (!FocusOn(combo)) return;
    const int target = combo->findText(text);
    if (target < 0) {
        ADD_FAILURE() << "the combo has no item " << text.toStdString();
        return;
    }
    // Each key steps one item toward the target; for example, index 0 to 3 takes three Down keys.
    // The count()+1 bound ends the loop when the keys stop moving the index.
    for (int keys = 0; combo->currentIndex() != target && keys <= combo->count(); ++keys)
        QTest::keyClick(QApplication::focusWidget(), combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    if (combo->currentIndex() != target) ADD_FAILURE() << "the keys did not choose " << text.toStdString();
}

void ToggleItem(QListWidget* list, int row) {
    if (!FocusOn(list)) return;
    if (row < 0 || row >= list->count()) {
        ADD_FAILURE() << "the list has no row " << row;
        return;
    }
    // Home makes row 0 current whatever row was current before, so only Down keys are needed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    for (int keys = 0; list->currentRow() < row && keys < list->count(); ++keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    if (list->currentRow() != row) {
        ADD_FAILURE() << "the keys did not reach row " << row;
        return;
    }
    // Space ticks or unticks the current row, which the check above has made the wanted one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
}

}  // namespace testenv
