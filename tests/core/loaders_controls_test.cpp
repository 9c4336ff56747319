// What the list helpers do without a server: the ID a typed or chosen text stands for, clearing a
// combo, the width of a combo's list, and the hint of the list item under the mouse.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>

#include "combo_signals.h"
#include "core/GlobalLoaders.h"

namespace {

using loaderstest::ComboSignals;

TEST(SelectedComboId, MatchesTheTextWithoutCaseAndRefusesAmbiguity) {
    struct Case {
        const char* Name;
        int Selected;       // index selected, -1 none
        const char* Typed;  // edit text set after the selection; null = keep
        bool First;
        int Expected;
    };
    // Items are 7A (ID 1), 7a (ID 2) and 8b (ID 3). A typed text matching several items gives the
    // first when First is set and -1 when it is not; a selection with untouched text gives its own
    // ID; typed text wins over a selection.
    const Case cases[] = {
        {"typed 7a, first of two", -1, "7a", true, 1},
        {"typed 7a, two match", -1, "7a", false, -1},
        {"item 7a selected", 1, nullptr, false, 2},
        {"item 7a selected, first wanted", 1, nullptr, true, 2},
        {"typed in another case, one match", -1, "8B", false, 3},
        {"typed text over a selection of another item", 2, "7A", true, 1},
        {"typed text matching nothing", 2, "9c", true, -1},
        {"empty text", 0, "", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QComboBox box;
        box.setEditable(true);
        box.addItem(QStringLiteral("7A"), 1);
        box.addItem(QStringLiteral("7a"), 2);
        box.addItem(QStringLiteral("8b"), 3);
        // An index of -1 leaves nothing selected before any text is typed.
        box.setCurrentIndex(c.Selected);
        if (c.Typed) box.setEditText(QString::fromUtf8(c.Typed));
        EXPECT_EQ(Global::SelectedComboId(&box, c.First), c.Expected);
    }
    // A null combo gives -1.
    EXPECT_EQ(Global::SelectedComboId(nullptr, true), -1);
}

TEST(ClearComboBox, EmptiesItemsAndTextSilently) {
    QComboBox box;
    box.setEditable(true);
    box.addItem(QStringLiteral("Matematika"), 3);
    box.setEditText(QStringLiteral("Mat"));
    // The spy is made after the set-up, so only signals raised by ClearComboBox are counted.
    const ComboSignals spy(&box);
    Global::ClearComboBox(&box);
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.currentText(), QString());
    EXPECT_EQ(spy.Count(), 0);
    // Null controls must be accepted by both clear helpers.
    Global::ClearComboBox(nullptr);
    Global::ClearListBox(nullptr);
}

TEST(FitComboDropDownWidth, LongestItemFitsAndNeverNarrowerThanTheCombo) {
    QComboBox box;
    box.resize(120, 24);
    box.addItem(QStringLiteral("5a"));
    Global::FitComboDropDownWidth(&box);
    // With one short item the list is still at least as wide as the 120-pixel combo.
    EXPECT_GE(box.view()->minimumWidth(), 120);

    const QString longest = QStringLiteral("Lietuvių kalba ir literatūra (išplėstinis kursas, ąčęėįšųūž)");
    box.addItem(longest);
    Global::FitComboDropDownWidth(&box);
    const int textWidth = QFontMetrics(box.view()->font()).horizontalAdvance(longest);
    // The list must be strictly wider than the longest text, leaving room past it.
    EXPECT_GT(box.view()->minimumWidth(), textWidth);
    Global::FitComboDropDownWidth(nullptr);
}

TEST(ListBoxItemHint, FollowsTheMouseFromItemToItem) {
    QListWidget list;
    list.resize(200, 200);
    list.addItems({QStringLiteral("2024-2025 m. m. Matematika 5a"), QStringLiteral("Istorija 8a")});
    // The list is shown so visualItemRect gives the real positions of the items.
    list.show();
    const QPoint overFirst = list.visualItemRect(list.item(0)).center();
    const QPoint overSecond = list.visualItemRect(list.item(1)).center();
    // last holds the index of the item whose hint was last set, -1 for none.
    int last = -1;

    Global::ListBoxItemHint(&list, overFirst.x(), overFirst.y(), &last);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(list.toolTip(), list.item(0)->text());

    // The same item again changes nothing.
    list.setToolTip(QStringLiteral("unchanged"));
    // A point one pixel lower is still over item 0; since last is already 0, the tooltip is left
    // alone.
    Global::ListBoxItemHint(&list, overFirst.x(), overFirst.y() + 1, &last);
    EXPECT_EQ(list.toolTip(), QStringLiteral("unchanged"));

    Global::ListBoxItemHint(&list, overSecond.x(), overSecond.y(), &last);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(list.toolTip(), list.item(1)->text());

    // A point below both items resets last to -1 and clears the tooltip.
    Global::ListBoxItemHint(&list, 5, 190, &last);  // below the items
    EXPECT_EQ(last, -1);
    EXPECT_EQ(list.toolTip(), QString());
}

}  // namespace
