#pragma once
// What the teacher chooses from an editable combo box's list, and only that.
//
//   ListChoice::Connect(TntComboBox1, this, [this] { TntComboBox1Select(); });
//
// An editable QComboBox turns a typed text that matches one of its items into a choice of its
// own when Enter is pressed in the box or the focus leaves it: it raises activated as for a pick
// from the list. A window whose handler acts on a choice from the list connects it here instead:
// it runs for a click or Enter in the open list and for the arrow keys or the wheel on the box,
// never for typing. A typed text stays in the box as typed and the item chosen before stays
// chosen.
#include <functional>

class QComboBox;
class QObject;

namespace ListChoice {

// Runs chosen (in context, as a connection does) whenever combo's item is chosen from its list.
// Call it once the box is editable.
void Connect(QComboBox* combo, QObject* context, std::function<void()> chosen);

}  // namespace ListChoice
