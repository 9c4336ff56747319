#include "core/controls/Dialogkeys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

const char* const TakesTabsProperty = "vesmarTakesTabs";

// Eats Esc once it reaches the dialog: no control on the way handled it.
class EscapeKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Enter on a focused push button presses that button, as on other desktops; without it an
// Enter on a button that is no auto-default would go on to the dialog's default button.
class EnterPressesFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || (key != Qt::Key_Return && key != Qt::Key_Enter)) return QObject::eventFilter(watched, event);
        if (button->isEnabled()) button->click();
        return true;
    }
};

// The one filter of its kind an owner holds, found by its name (the filters have no meta-object
// of their own for findChild to tell them apart).
template <class Filter>
Filter* FilterOf(QObject* owner, const char* name) {
    if (auto* found = owner->findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
        return static_cast<Filter*>(found);
    auto* filter = new Filter(owner);
    filter->setObjectName(QLatin1String(name));
    return filter;
}

}  // namespace

namespace DialogKeys {

void KeepOpenOnEscape(QDialog* dialog) {
    if (!dialog) return;
    auto* keeper = FilterOf<EscapeKeeper>(dialog, "vesmarEscapeKeeper");
    dialog->removeEventFilter(keeper);
    dialog->installEventFilter(keeper);
}

void OnlyDefaultButton(QWidget* window, QPushButton* defaultButton) {
    if (!window) return;
    auto* enterFilter = FilterOf<EnterPressesFocusedButton>(window, "vesmarEnterPressesFocusedButton");
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->removeEventFilter(enterFilter);
        button->installEventFilter(enterFilter);
    }
    if (defaultButton) defaultButton->setDefault(true);
}

void TabMovesFocus(QWidget* root) {
    if (!root) return;
    auto settle = [](QWidget* box) {
        if (box->property(TakesTabsProperty).toBool()) return;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->setTabChangesFocus(true);
        if (auto* rich = qobject_cast<QTextEdit*>(box)) rich->setTabChangesFocus(true);
    };
    settle(root);
    for (QWidget* box : root->findChildren<QWidget*>()) settle(box);
}

void MarkTakesTabs(QWidget* box) {
    if (box) box->setProperty(TakesTabsProperty, true);
}

}  // namespace DialogKeys
