/*
 * Keeps a window from losing typing it has not stored: Keeper asks the one question and runs the
 * window's hooks, and Boxes records what each watched widget showed when it was last settled.
 * Every request goes through Keeper::Ask, which asks only when the Typed hook reports typing and
 * lets no second question open while the first one, or the save it started, is under way. Boxes
 * reads every widget through Value and writes it back through Show, so the two must encode each
 * kind of widget the same way. Combos and lists are packed into one string with control-character
 * separators, which ShowChoice, ShowTicks and ChangedTicks split again. A memo shown with
 * ShowStored keeps its stored bytes in Stored until its text changes.
 */
#include "core/controls/Unsavedtext.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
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
    // A window that gives no Typed hook counts as holding nothing typed, so it is never asked.
    const bool typed = hooks.Typed && hooks.Typed();
    // The question is open, or the save it started asks to go: only what is stored may go.
    if (AskingNow) return !typed;
    if (!typed) return true;
    // AskingNow stays true through the question and the save, and the rollback restores the
    // earlier value on every return below, including a return from a Save that throws.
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
        // Atšaukti, Esc or the question's close box: nothing is saved or discarded, and the window
        // stays.
        default:
            return false;
    }
}

bool Keeper::Closing(QCloseEvent* event) {
    if (MayGo(BeforeClose)) return true;
    // Ignoring the event keeps the window open; the caller passes the event on to the base
    // closeEvent only when this returns true.
    event->ignore();
    return false;
}

bool Keeper::MayReject() {
    // Owner is checked after MayGo because a Yes whose save closed or accepted the dialog leaves
    // it hidden or destroyed, and the QPointer is null once the window is destroyed.
    return MayGo(BeforeClose) && Owner && Owner->isVisible();
}

Choice Keeper::Another(int chosen, int typedFor, Question question) {
    return Another(chosen, typedFor, question, Hooks);
}

Choice Keeper::Another(int chosen, int typedFor, Question question, const Window& editor) {
    // AskingNow is checked before Typed, so a choice made while the question is open always stays.
    // Example: chosen 7 and typedFor 7 with typing keeps it unasked; typedFor 0 (a new record)
    // never matches, so it always asks.
    if (AskingNow) return Choice::Stay;
    if (!(editor.Typed && editor.Typed())) return Choice::Show;
    if (typedFor >= 1 && chosen == typedFor) return Choice::Keep;
    return Ask(editor, question) ? Choice::Show : Choice::Stay;
}

namespace {

// The separators of a choice's or a list's parts: control characters no box shows.
constexpr QChar PartSeparator(0x1F);
constexpr QChar ItemSeparator(0x1E);

// The item a combo's text names: the current item when it shows that text, else the first with
// it (as the program reads a choice, Global::SelectedComboId); -1 for none.
int NamedItem(const QComboBox* combo) {
    const QString text = combo->currentText();
    const int current = combo->currentIndex();
    if (current >= 0 && combo->itemText(current).compare(text, Qt::CaseInsensitive) == 0) return current;
    return text.isEmpty() ? -1 : combo->findText(text, Qt::MatchFixedString);
}

QString ComboChoice(const QComboBox* combo) {
    const int named = NamedItem(combo);
    // Example: item "Math" with data 12 gives "Math", the separator, then "12". Typed text that
    // names no item ends in a bare separator.
    return combo->currentText() + PartSeparator + (named >= 0 ? combo->itemData(named).toString() : QString());
}

void ShowChoice(QComboBox* combo, const QString& choice) {
    // The split is at the last separator, so the data never holds one. A string with no separator
    // is taken as text with empty data.
    const qsizetype split = choice.lastIndexOf(PartSeparator);
    const QString text = split < 0 ? choice : choice.left(split);
    const QString data = split < 0 ? QString() : choice.mid(split + 1);
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text && combo->itemData(i).toString() == data) {
            combo->setCurrentIndex(i);
            return;
        }
    // When no item matches both text and data case-sensitively, an editable combo clears its index
    // and shows the text as typed, and a fixed combo picks the first item with that text. If none
    // has it, findText returns -1 and the choice is cleared.
    if (combo->isEditable()) {
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    } else {
        combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
    }
}

QChar TickOf(const QListWidgetItem* item) {
    // '-' marks an item with no tick. A partly checked item counts as '1', the same as a checked
    // one.
    if (!(item->flags() & Qt::ItemIsUserCheckable)) return QLatin1Char('-');
    return item->checkState() == Qt::Unchecked ? QLatin1Char('0') : QLatin1Char('1');
}

QString ListItems(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << TickOf(list->item(i)) + list->item(i)->text();
    return items.join(ItemSeparator);
}

// The ticks of a list that still holds the same items.
void ShowTicks(QListWidget* list, const QString& items) {
    // An empty string means no items; splitting it would give one empty entry. Any difference in
    // count or text leaves every tick unchanged.
    const QStringList shown = items.isEmpty() ? QStringList() : items.split(ItemSeparator);
    if (shown.size() != list->count()) return;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() != shown[i].mid(1)) return;
    for (int i = 0; i < list->count(); ++i) {
        const QChar tick = shown[i].at(0);
        if (tick != QLatin1Char('-'))
            list->item(i)->setCheckState(tick == QLatin1Char('1') ? Qt::Checked : Qt::Unchecked);
    }
}

// A tick taken off: a radio button of an exclusive set lets go only while the set is not.
void ShowTick(QAbstractButton* button, bool ticked) {
    // Checking is a plain setChecked. Qt refuses to uncheck the checked button of an exclusive
    // set, so exclusivity is switched off around the uncheck and then put back as it was.
    if (button->isChecked() == ticked) return;
    if (ticked) return button->setChecked(true);
    QButtonGroup* group = button->group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (groupExclusive) group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(autoExclusive);
    if (groupExclusive) group->setExclusive(true);
}

void Show(QWidget* box, const QString& value) {
    // QDateTimeEdit is a QAbstractSpinBox, so it must be tried before the spin box branch, as
    // Value also does. The order of the branches mirrors Value so that a value it read can be
    // shown back.
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(value);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
        memo->setPlainText(value);
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        rich->setPlainText(value);
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        ShowChoice(combo, value);
    else if (auto* picker = qobject_cast<QDateTimeEdit*>(box))
        picker->setDateTime(QDateTime::fromString(value, Qt::ISODateWithMs));
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) {
        if (QLineEdit* edit = spin->findChild<QLineEdit*>()) edit->setText(value);
        // interpretText makes the spin box's value follow the text written into its line edit.
        spin->interpretText();
    } else if (auto* button = qobject_cast<QAbstractButton*>(box))
        ShowTick(button, value == QLatin1String("1"));
    else if (auto* list = qobject_cast<QListWidget*>(box))
        ShowTicks(list, value);
}

}  // namespace

QString Value(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(box)) return memo->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(box)) return rich->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(box)) return ComboChoice(combo);
    // A date picker by its value: its text follows the program's language and display format.
    if (const auto* picker = qobject_cast<const QDateTimeEdit*>(box))
        return picker->dateTime().toString(Qt::ISODateWithMs);
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box)) return spin->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(box))
        return button->isCheckable() && button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto* list = qobject_cast<const QListWidget*>(box)) return ListItems(list);
    return {};
}

Boxes::Box* Boxes::Find(const QWidget* widget) {
    // The search is linear. A destroyed widget leaves a null QPointer; its entry stays in Watched
    // but is never found.
    for (Box& box : Watched)
        if (box.Widget && box.Widget.data() == widget) return &box;
    return nullptr;
}

const Boxes::Box* Boxes::Find(const QWidget* widget) const {
    for (const Box& box : Watched)
        if (box.Widget && box.Widget.data() == widget) return &box;
    return nullptr;
}

bool Boxes::Changed(const Box& box) {
    return Value(box.Widget) != box.Settled;
}

// Changed must be read before Settled is updated, or the comparison would always find the box
// unchanged. A dropped Stored makes ToStore return the memo's own text from then on.
void Boxes::Settle(Box& box) {
    // A changed memo is stored as it shows now.
    if (Changed(box)) box.Stored.reset();
    box.Settled = Value(box.Widget);
}

void Boxes::ShowSettled(const Box& box) {
    if (!box.Widget) return;
    auto* memo = qobject_cast<QPlainTextEdit*>(box.Widget.data());
    // Showing the stored bytes again makes the memo give back its Settled text, which Value read
    // from those same bytes.
    if (memo && box.Stored)
        memo->setPlainText(*box.Stored);
    else
        Show(box.Widget, box.Settled);
}

void Boxes::Add(const QList<QWidget*>& boxes) {
    // Null widgets and duplicates are skipped. Each box is settled with whatever it shows when it
    // is added.
    for (QWidget* widget : boxes)
        if (widget && !Find(widget)) Watched.append({widget, Value(widget), std::nullopt});
}

void Boxes::ShowStored(QPlainTextEdit* memo, const QString& stored) {
    if (!memo) return;
    memo->setPlainText(stored);
    // Settled records the memo's text as it reads back after setPlainText, and Stored records the
    // bytes; the two can differ.
    SettledAs(memo, stored);
}

QString Boxes::ToStore(const QPlainTextEdit* memo) const {
    if (!memo) return {};
    const Box* box = Find(memo);
    // Example: stored "a\r\nb" reads back as "a\nb" and returns "a\r\nb" while unchanged. Once the
    // teacher edits it, or for a memo this record does not hold, the memo's text is returned.
    return box && box->Stored && !Changed(*box) ? *box->Stored : memo->toPlainText();
}

void Boxes::Settled() {
    for (Box& box : Watched) Settle(box);
}

void Boxes::Settled(const QList<QWidget*>& boxes) {
    for (Box& box : Watched)
        if (box.Widget && boxes.contains(box.Widget.data())) Settle(box);
}

void Boxes::SettledAs(QPlainTextEdit* memo, const QString& stored) {
    if (!memo) return;
    // Add makes sure Find below returns an entry, so the dereference is on a box that exists.
    Add({memo});
    Box* box = Find(memo);
    box->Stored = stored;
    box->Settled = Value(memo);
}

bool Boxes::Typed() const {
    for (const Box& box : Watched)
        if (Changed(box)) return true;
    return false;
}

bool Boxes::Typed(const QList<QWidget*>& boxes) const {
    for (const Box& box : Watched)
        if (box.Widget && boxes.contains(box.Widget.data()) && Changed(box)) return true;
    return false;
}

void Boxes::Restore() {
    for (const Box& box : Watched) ShowSettled(box);
}

void Boxes::Restore(const QList<QWidget*>& boxes) {
    for (const Box& box : Watched)
        if (box.Widget && boxes.contains(box.Widget.data())) ShowSettled(box);
}

QList<int> Boxes::ChangedTicks(const QListWidget* list) const {
    QList<int> changed;
    if (!list) return changed;
    const Box* box = Find(list);
    // Example: settled "1A", separator, "0B". If A is now unchecked and B still unchecked, only
    // row 0 is returned. A different count, a changed text, or a list that is no box here marks
    // every row.
    const QStringList settled = box && !box->Settled.isEmpty() ? box->Settled.split(ItemSeparator) : QStringList();
    const bool sameItems = box && settled.size() == list->count();
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        if (!sameItems || settled[i].mid(1) != item->text() || settled[i].at(0) != TickOf(item)) changed << i;
    }
    return changed;
}

unsigned int Boxes::TypedFields(const QList<Field>& fields) const {
    unsigned int typed = 0;
    // Example: EdTitle typed while TDNuo and TDIki are unchanged gives WriteTitle alone.
    for (const Field& field : fields)
        if (Typed(field.ShownBy)) typed |= field.Bit;
    return typed;
}

QStringList Boxes::Shown() const {
    QStringList shown;
    shown.reserve(Watched.size());
    for (const Box& box : Watched) shown.append(Value(box.Widget));
    return shown;
}

}  // namespace UnsavedText
