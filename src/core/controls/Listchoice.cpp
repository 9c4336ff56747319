#include "core/controls/Listchoice.h"

#include <QComboBox>
#include <QLineEdit>

namespace ListChoice {

void Connect(QComboBox* combo, QObject* context, std::function<void()> chosen) {
    if (!combo) return;
    // The box's own reaction to the end of a typed text (Enter, the focus leaving) is what makes
    // the typed text a choice: without it only the list, the arrow keys and the wheel choose.
    if (QLineEdit* editor = combo->lineEdit()) QObject::disconnect(editor, &QLineEdit::editingFinished, combo, nullptr);
    QObject::connect(combo, &QComboBox::activated, context ? context : combo, [chosen = std::move(chosen)](int) {
        if (chosen) chosen();
    });
}

}  // namespace ListChoice
