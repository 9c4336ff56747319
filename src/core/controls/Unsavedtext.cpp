#include "core/controls/Unsavedtext.h"

#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <utility>

#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"

namespace UnsavedText {

Keeper::Keeper(QWidget* window, Window hooks) : Owner(window), Hooks(std::move(hooks)) {}

bool Keeper::MayGo(Question question) {
    return Ask(Hooks, question);
}

bool Keeper::Ask(const Window& hooks, Question question) {
    const bool typed = hooks.Typed && hooks.Typed();
    // The question is open, or the save it started asks to go: only what is stored may go.
    if (AskingNow) return !typed;
    if (!typed) return true;
    const QScopedValueRollback<bool> askingNow(AskingNow, true);
    switch (Global::AskBeforeTypedTextGoes(Owner, Lng(question))) {
        case Zinute::Yes: {
            if (const int why = hooks.Unstorable ? hooks.Unstorable() : 0; why != 0) {
                Global::RodytiZinute(Owner, Lng(why), Zinute::Information);
                return false;
            }
            return hooks.Save && hooks.Save();
        }
        case Zinute::No:
            if (hooks.Discard) hooks.Discard();
            return true;
        default:
            return false;
    }
}

bool Keeper::Closing(QCloseEvent* event) {
    if (MayGo(BeforeClose)) return true;
    event->ignore();
    return false;
}

bool Keeper::MayReject() {
    return MayGo(BeforeClose) && Owner && Owner->isVisible();
}

Choice Keeper::Another(int chosen, int typedFor, Question question) {
    return Another(chosen, typedFor, question, Hooks);
}

Choice Keeper::Another(int chosen, int typedFor, Question question, const Window& editor) {
    if (AskingNow) return Choice::Stay;
    if (!(editor.Typed && editor.Typed())) return Choice::Show;
    if (typedFor >= 1 && chosen == typedFor) return Choice::Keep;
    return Ask(editor, question) ? Choice::Show : Choice::Stay;
}

namespace {

QString TextOf(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(box)) return memo->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(box)) return rich->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(box)) return combo->currentText();
    // A date picker by its value: its text follows the program's language and display format.
    if (const auto* picker = qobject_cast<const QDateTimeEdit*>(box))
        return picker->dateTime().toString(Qt::ISODateWithMs);
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box)) return spin->text();
    return {};
}

void Show(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
        memo->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        rich->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setCurrentText(text);
    else if (auto* picker = qobject_cast<QDateTimeEdit*>(box))
        picker->setDateTime(QDateTime::fromString(text, Qt::ISODateWithMs));
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) {
        if (QLineEdit* edit = spin->findChild<QLineEdit*>()) edit->setText(text);
        spin->interpretText();
    }
}

}  // namespace

void Boxes::Add(const QList<QWidget*>& boxes) {
    for (QWidget* box : boxes) {
        Watched.append(box);
        Stored.append(TextOf(box));
    }
}

void Boxes::Settled() {
    Stored = Shown();
}

void Boxes::Settled(const QList<QWidget*>& boxes) {
    for (qsizetype i = 0; i < Watched.size() && i < Stored.size(); ++i)
        if (Watched[i] && boxes.contains(Watched[i].data())) Stored[i] = TextOf(Watched[i]);
}

bool Boxes::Typed() const {
    return Shown() != Stored;
}

void Boxes::Restore() {
    for (qsizetype i = 0; i < Watched.size(); ++i)
        if (Watched[i] && i < Stored.size()) Show(Watched[i], Stored[i]);
}

QStringList Boxes::Shown() const {
    QStringList shown;
    shown.reserve(Watched.size());
    for (const QPointer<QWidget>& box : Watched) shown.append(box ? TextOf(box) : QString());
    return shown;
}

}  // namespace UnsavedText
