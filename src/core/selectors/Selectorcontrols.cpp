/*
 * Helpers that find, select and add rows of combos and lists by the integer ID each row carries
 * under Qt::UserRole, with the control's signals blocked so that handlers hooked to it do not run.
 * SelectId clears the control through SelectIndex, then selects the index IndexOfId finds, so an
 * ID that no row carries leaves nothing selected.
 */
#include "core/selectors/Selectorcontrols.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include "platform/ItemChoice.h"

namespace selectors {

int IndexOfId(QComboBox* box, int id) {
    if (!box) return -1;
    // A row added without data converts to 0 here, so an id of 0 also matches such a row.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toInt() == id) return i;
    return -1;
}

int IndexOfId(QListWidget* list, int id) {
    if (!list) return -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == id) return i;
    return -1;
}

void SelectIndex(QComboBox* box, int index) {
    if (!box) return;
    const QSignalBlocker block(box);
    box->setCurrentIndex(index);
    // An editable combo can keep typed text with no row selected; clearing it keeps the shown text
    // in step with the empty selection.
    if (index < 0 && box->isEditable()) box->clearEditText();
}

void SelectIndex(QListWidget* list, int index) {
    if (!list) return;
    const QSignalBlocker block(list);
    if (index >= 0) {
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        list->clearSelection();
        // Clearing the selection alone leaves a current row behind; setting row -1 drops that too.
        list->setCurrentRow(-1);
    }
}

void SelectId(QComboBox* box, int id) {
    if (!box) return;
    SelectIndex(box, -1);
    SelectIndex(box, IndexOfId(box, id));
}

void SelectId(QListWidget* list, int id) {
    if (!list) return;
    SelectIndex(list, -1);
    SelectIndex(list, IndexOfId(list, id));
}

void AddItem(QComboBox* box, const QString& text, int id) {
    if (!box) return;
    const QSignalBlocker block(box);
    box->addItem(text, id);
}

void AddItem(QListWidget* list, const QString& text, int id) {
    if (!list) return;
    const QSignalBlocker block(list);
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, id);
}

int SelectedListId(QListWidget* list) {
    if (!list) return -1;
    const QListWidgetItem* item = ItemChoice::ChosenItem(list);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

bool HasSelection(QComboBox* box) {
    return box && box->currentIndex() >= 0;
}

bool HasChoice(QComboBox* box) {
    return ChoiceIndex(box) >= 0;
}

int ChoiceIndex(QComboBox* box) {
    if (!box) return -1;
    const int index = box->currentIndex();
    const QString text = box->currentText();
    if (index < 0 || text.isEmpty()) return -1;
    // Example: an editable combo has row "5a" selected and the teacher types "5b"; currentIndex is
    // still that row, but the text differs, so the result is -1.
    if (box->isEditable() && text != box->itemText(index)) return -1;
    return index;
}

bool HasSelection(QListWidget* list) {
    return ItemChoice::ChosenItem(list) != nullptr;
}

}  // namespace selectors
