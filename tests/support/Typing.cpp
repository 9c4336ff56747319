#include "support/Typing.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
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

}  // namespace testenv
