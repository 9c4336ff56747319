/*
 * Reports each typed character, and Enter or Escape as 13 and 27, through KeyPress before the edit
 * sees the key.
 */
#include "core/controls/Cooleditc.h"

#include <QKeyEvent>

namespace {
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;
}  // namespace

TCoolEditC::TCoolEditC(QWidget* parent) : QLineEdit(parent) {}

void TCoolEditC::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit KeyPress(KeyEnter);
            event->ignore();  // on to the window (default button), not into the edit
            return;
        case Qt::Key_Escape:
            emit KeyPress(KeyEscape);
            event->accept();
            return;
        default:
            // Keys without text, such as arrows, reach the edit without a KeyPress.
            if (!event->text().isEmpty()) emit KeyPress(event->text().at(0).unicode());
            QLineEdit::keyPressEvent(event);
    }
}
