#include "support/Typing.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace testenv {

void TypeText(QWidget* box, const QString& text) {
    if (!box) {
        ADD_FAILURE() << "no box to type into";
        return;
    }
    if (!box->testAttribute(Qt::WA_InputMethodEnabled)) {
        ADD_FAILURE() << "the box takes no typed text: " << box->objectName().toStdString();
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(box, &commit);
}

void TypeAtEnd(QPlainTextEdit* box, const QString& text) {
    if (box) box->moveCursor(QTextCursor::End);
    TypeText(box, text);
}

void TypeKeys(QWidget* box, const QString& text) {
    if (!box) {
        ADD_FAILURE() << "no box to type into";
        return;
    }
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(at, length), Qt::NoModifier);
        at += length;
    }
}

void PasteText(QWidget* box, const QString& text) {
    if (!box) {
        ADD_FAILURE() << "no box to paste into";
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace testenv
