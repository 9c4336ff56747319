#pragma once
// Small helpers the lookup binder, the lesson-list filter and the list loaders share: selecting a
// row by the ID it carries without raising the control's signals, and reading a list's selected
// ID.
#include <QString>

class QComboBox;
class QListWidget;

namespace selectors {

// Index of the first row carrying id (Qt::UserRole), or -1.
int IndexOfId(QComboBox* box, int id);
int IndexOfId(QListWidget* list, int id);

// Empties the combo's text and selects nothing, then selects the first row carrying id (none
// when no row has it). Signals stay silent. A null control is ignored.
void SelectId(QComboBox* box, int id);
void SelectId(QListWidget* list, int id);
// Selects the row at index (-1: none), silently.
void SelectIndex(QComboBox* box, int index);
void SelectIndex(QListWidget* list, int index);

// Appends a row showing text and carrying id, silently.
void AddItem(QComboBox* box, const QString& text, int id);
void AddItem(QListWidget* list, const QString& text, int id);

// The ID of the list's selected row; -1 when the list is null or nothing is selected.
int SelectedListId(QListWidget* list);

// True when the combo shows a selected row.
bool HasSelection(QComboBox* box);
bool HasSelection(QListWidget* list);

// The choice of an editable combo: its text is not empty and a row is selected whose text the
// edit still shows. Typing into an editable combo keeps the row selected while the edit shows
// something else, so the row alone does not tell that the teacher still means it.
//
//   if (selectors::HasChoice(CbKlases)) classId = CbKlases->currentData().toInt();
bool HasChoice(QComboBox* box);
// The chosen row's index, -1 without a choice.
int ChoiceIndex(QComboBox* box);

}  // namespace selectors
