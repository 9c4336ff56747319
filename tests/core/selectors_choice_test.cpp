// The choice of an editable combo: a selected row whose text the edit still shows. Typing keeps
// Qt's row selected, so the row alone would read a typed "9" as the class it was typed over.
#include <gtest/gtest.h>

#include <QComboBox>

#include "core/selectors/Selectorcontrols.h"

namespace {

TEST(ComboChoice, AChoiceIsASelectedRowWhoseTextTheComboStillShows) {
    QComboBox box;
    box.setEditable(true);
    box.addItem(QStringLiteral("9a"), 501);
    box.addItem(QStringLiteral(""), 502);  // a row without text is never a choice
    box.addItem(QStringLiteral("9b"), 503);
    const struct {
        const char* What;
        int Row;
        const char* Typed;  // null: the text the pick shows
        int Index;
    } cases[] = {
        {"nothing selected", -1, nullptr, -1},
        {"a picked row", 2, nullptr, 2},
        {"a row without text", 1, nullptr, -1},
        {"text typed over a picked row", 0, "9", -1},
        {"the picked row's text typed again", 0, "9a", 0},
        {"the edit emptied", 2, "", -1},
        {"another row's text typed over a picked row", 0, "9b", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        box.setCurrentIndex(c.Row);
        if (c.Typed) box.setEditText(QString::fromUtf8(c.Typed));
        EXPECT_EQ(selectors::ChoiceIndex(&box), c.Index);
        EXPECT_EQ(selectors::HasChoice(&box), c.Index >= 0);
        // HasSelection answers for the row alone.
        EXPECT_EQ(selectors::HasSelection(&box), c.Row >= 0);
    }
    EXPECT_FALSE(selectors::HasChoice(nullptr));

    // A fixed list cannot be typed into: its selected row with text is the choice.
    QComboBox fixed;
    fixed.addItem(QStringLiteral("1"), 1);
    fixed.setCurrentIndex(0);
    EXPECT_EQ(selectors::ChoiceIndex(&fixed), 0);
}

}  // namespace
