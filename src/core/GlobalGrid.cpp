#include "core/GlobalGrid.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include "core/controls/Tsarndbgridasc.h"
#include "platform/AdvGrid.h"
#include "platform/CodePage.h"

namespace Global {

int GridSelection(QAbstractItemView* grid, int which) {
    if (!grid || which < 1 || which > 4) return -1;
    int left = -1, top = -1, right = -1, bottom = -1;
    const QItemSelectionModel* selection = grid->selectionModel();
    // Only what the teacher sees highlighted: the current cell alone (the focus came in by Tab, a
    // click beside the rows took the highlight away) is no selection.
    if (!selection || selection->selection().isEmpty()) return -1;
    for (const QItemSelectionRange& range : selection->selection()) {
        left = left < 0 ? range.left() : qMin(left, range.left());
        top = top < 0 ? range.top() : qMin(top, range.top());
        right = qMax(right, range.right());
        bottom = qMax(bottom, range.bottom());
    }
    // The string grid's title row is its row 0 but not a row of its model.
    const int rowOffset = qobject_cast<TAdvStringGrid*>(grid) ? 1 : 0;
    switch (which) {
        case 1:
            return left;
        case 2:
            return top + rowOffset;
        case 3:
            return right;
        default:
            return bottom + rowOffset;
    }
}

void SetGridColumnTitle(TSarnDBGridC* grid, const QString& fieldName, const QString& title) {
    if (!grid) return;
    grid->SetFieldTitle(fieldName, CodePage::ThroughWin1257(title));
}

}  // namespace Global
