// Combo and list loaders against the real server: items carry their IDs, the selection rules
// (-1, -2, an ID), class-or-group codes, failures, and that a selection made by code is silent.
#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QStringList>
#include <vector>

#include "combo_signals.h"
#include "core/GlobalLoaders.h"
#include "loaders_fixture.h"

namespace {

// One literal row: the ID and the text a loader should show.
struct Row {
    int Id;
    const char* Text;
};

// A two-column SELECT of literal rows, in the given order.
QString RowsSql(const std::vector<Row>& rows) {
    // The Pos column keeps the given order through the ORDER BY. The text is pasted between quotes
    // as it is, so it must hold no quote; {{3, "Matematika"}} gives SELECT ID, Name FROM (SELECT 0
    // AS Pos, 3 AS ID, 'Matematika' AS Name AS ...) t ORDER BY Pos.
    QStringList parts;
    for (size_t i = 0; i < rows.size(); ++i)
        parts << QStringLiteral("SELECT %1 AS Pos, %2 AS ID, '%3' AS Name")
                     .arg(i)
                     .arg(rows[i].Id)
                     .arg(QString::fromUtf8(rows[i].Text));
    return QStringLiteral("SELECT ID, Name FROM (") + parts.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") t ORDER BY Pos;");
}

// EmptySql has the right columns but no rows; BrokenSql fails on a table that does not exist.
const QString EmptySql = QStringLiteral("SELECT 1 AS ID, 'x' AS Name FROM DUAL WHERE 1 = 0;");
const QString BrokenSql = QStringLiteral("SELECT ID, Name FROM no_such_table;");

const std::vector<Row> Subjects = {{3, "Matematika"}, {7, "Istorija"}, {5, "Lietuvių kalba"}};
// The same rows in another order, so a kept selection must follow the ID and not the position.
const std::vector<Row> SubjectsReordered = {{5, "Lietuvių kalba"}, {3, "Matematika"}, {7, "Istorija"}};

int SelectedId(const QComboBox& box) {
    // -1 when no item is current, otherwise the current item's ID.
    return box.currentIndex() < 0 ? -1 : box.currentData().toInt();
}

int SelectedId(const QListWidget& list) {
    const QListWidgetItem* item = list.currentItem();
    // A current item counts only when it is also selected, because a list can have a current item
    // that is not selected.
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
}

QList<QPair<int, QString>> Items(const QComboBox& box) {
    QList<QPair<int, QString>> items;
    for (int i = 0; i < box.count(); ++i) items.append({box.itemData(i).toInt(), box.itemText(i)});
    return items;
}

QList<QPair<int, QString>> Items(const QListWidget& list) {
    QList<QPair<int, QString>> items;
    for (int i = 0; i < list.count(); ++i)
        items.append({list.item(i)->data(Qt::UserRole).toInt(), list.item(i)->text()});
    return items;
}

// Counts every change signal a window's handler could be connected to.
using loaderstest::ComboSignals;

// ListSignals adds up the row and selection signals a window's handler could be connected to.
struct ListSignals {
    explicit ListSignals(QListWidget* list)
        : Row(list, &QListWidget::currentRowChanged), Selection(list, &QListWidget::itemSelectionChanged) {}
    int Count() const { return Row.count() + Selection.count(); }
    QSignalSpy Row, Selection;
};

class Loaders : public loaderstest::SchoolDbTest {};

TEST_F(Loaders, ComboItemsCarryTheirIdsAfterTheFirstEntry) {
    QComboBox box;
    // The first entry "Visos" is put before the rows with ID 0, and the selected ID 0 picks it.
    ASSERT_TRUE(Global::LoadComboBox(&box, RowsSql(Subjects), 0, QStringLiteral("Visos")));
    const QList<QPair<int, QString>> expected = {
        {0, "Visos"}, {3, "Matematika"}, {7, "Istorija"}, {5, QStringLiteral("Lietuvių kalba")}};
    EXPECT_EQ(Items(box), expected);
    EXPECT_EQ(box.currentIndex(), 0);
}

TEST_F(Loaders, ComboSelectionRulesAreSilent) {
    struct Case {
        const char* Name;
        int Picked;         // ID the user chose before the reload; -1 = none
        const char* Typed;  // or a text the user typed
        int SelectedID;
        int Expected;  // ID selected after the reload; -1 = none
    };
    // Before the reload Istorija (7) is at index 2; after it, at index 3, so "-2 keeps" must find
    // it again by ID; a typed text is matched without regard to case.
    const Case cases[] = {
        {"an ID selects its item", -1, nullptr, 5, 5},
        {"an unknown ID selects nothing", 3, nullptr, 99, -1},
        {"0 selects the first entry", -1, nullptr, 0, 0},
        {"-1 selects nothing", 7, nullptr, -1, -1},
        {"below -2 counts as -1", 7, nullptr, -5, -1},
        {"-2 keeps the picked item at its new position", 7, nullptr, -2, 7},
        {"-2 keeps the first entry", 0, nullptr, -2, 0},
        {"-2 with nothing chosen", -1, nullptr, -2, -1},
        {"-2 keeps an item typed in another case", -1, "ISTORIJA", -2, 7},
        {"-2 with a typed text matching nothing", -1, "Fizika", -2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QComboBox box;
        box.setEditable(true);
        // The first load selects nothing, so each case starts from what it picks or types itself.
        ASSERT_TRUE(Global::LoadComboBox(&box, RowsSql(Subjects), -1, QStringLiteral("Visos")));
        if (c.Picked >= 0) box.setCurrentIndex(box.findData(c.Picked));
        if (c.Typed) box.setEditText(QString::fromUtf8(c.Typed));

        // The spy starts after the user's choice, so only signals of the reload are counted.
        const ComboSignals spy(&box);
        ASSERT_TRUE(Global::LoadComboBox(&box, RowsSql(SubjectsReordered), c.SelectedID, QStringLiteral("Visos")));
        EXPECT_EQ(SelectedId(box), c.Expected);
        // The edit text is empty exactly when nothing is selected, so the loader also clears typed
        // text it could not match.
        EXPECT_EQ(box.currentText().isEmpty(), c.Expected == -1);
        // Three rows plus the first entry.
        EXPECT_EQ(box.count(), 4);
        EXPECT_EQ(spy.Count(), 0) << "a selection made by code must not reach the change handler";
    }
}

TEST_F(Loaders, ClassOrGroupCodesKeepOnlyForMinusOneZeroAndOne) {
    // Class ID 1 is code -2, class 2 is -3, group 4 is 5, group 1 is 2.
    const std::vector<Row> codes = {{-2, "5a"}, {-3, "5b"}, {5, "Anglų k. gr."}, {2, "Dailės gr."}};
    const std::vector<Row> withoutGroup1 = {{5, "Anglų k. gr."}, {-3, "5b"}, {-2, "5a"}};
    struct Case {
        const char* Name;
        int Picked;  // 0 = none
        int SelectedID;
        const std::vector<Row>* Reload;
        int Expected;  // -1 = none
    };
    // In the class-or-group codes 0, 1 and -1 mean "keep the chosen item" and every other number,
    // -2 included, is a code; with group 1 (code 2) missing from the reload, keeping finds
    // nothing.
    const Case cases[] = {
        {"5 selects the group with ID 4", 0, 5, &codes, 5},
        {"-2 is the class with ID 1, not a keep marker", 5, -2, &codes, -2},
        {"0 keeps the chosen class", -3, 0, &withoutGroup1, -3},
        {"1 keeps the chosen group", 5, 1, &withoutGroup1, 5},
        {"-1 keeps the chosen class", -2, -1, &codes, -2},
        {"0 selects nothing when the chosen one is gone", 2, 0, &withoutGroup1, -1},
        {"0 with nothing chosen", 0, 0, &codes, -1},
        {"an unlisted code selects nothing", 0, 9, &codes, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QComboBox box;
        // An empty QString adds no first entry, so the box holds only the four codes.
        ASSERT_TRUE(Global::LoadComboBoxKlGr(&box, RowsSql(codes), -1, QString()));
        if (c.Picked != 0) box.setCurrentIndex(box.findData(c.Picked));
        const ComboSignals spy(&box);
        ASSERT_TRUE(Global::LoadComboBoxKlGr(&box, RowsSql(*c.Reload), c.SelectedID, QString()));
        EXPECT_EQ(SelectedId(box), c.Expected);
        EXPECT_EQ(spy.Count(), 0);
    }
}

TEST_F(Loaders, ListSelectionRulesAreSilent) {
    struct Case {
        const char* Name;
        int Picked;  // -1 = none
        int SelectedID;
        int Expected;
    };
    // A list has no first entry, so 0 is not a case here.
    const Case cases[] = {
        {"an ID selects its item", -1, 5, 5},   {"-2 keeps the picked item at its new position", 7, -2, 7},
        {"-2 with nothing chosen", -1, -2, -1}, {"-1 selects nothing", 7, -1, -1},
        {"below -2 counts as -1", 7, -3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QListWidget list;
        ASSERT_TRUE(Global::LoadListBox(&list, RowsSql(Subjects), -1, QString()));
        // The first load with -1 leaves no item selected.
        EXPECT_EQ(SelectedId(list), -1);
        if (c.Picked >= 0) {
            for (int i = 0; i < list.count(); ++i)
                if (list.item(i)->data(Qt::UserRole).toInt() == c.Picked) list.setCurrentRow(i);
        }
        const ListSignals spy(&list);
        ASSERT_TRUE(Global::LoadListBox(&list, RowsSql(SubjectsReordered), c.SelectedID, QString()));
        EXPECT_EQ(SelectedId(list), c.Expected);
        // Exactly one item is selected when the expected ID is not -1.
        EXPECT_EQ(list.selectedItems().size(), c.Expected == -1 ? 0 : 1);
        EXPECT_EQ(spy.Count(), 0);
    }
}

TEST_F(Loaders, EmptyResultLeavesOnlyTheFirstEntry) {
    QComboBox withFirst;
    ASSERT_TRUE(Global::LoadComboBox(&withFirst, RowsSql(Subjects), 3, QString()));
    // An empty result leaves only the first entry, which ID 0 selects.
    ASSERT_TRUE(Global::LoadComboBox(&withFirst, EmptySql, 0, QStringLiteral("Visos")));
    EXPECT_EQ(Items(withFirst), (QList<QPair<int, QString>>{{0, "Visos"}}));
    EXPECT_EQ(withFirst.currentIndex(), 0);

    QComboBox withoutFirst;
    withoutFirst.setEditable(true);
    ASSERT_TRUE(Global::LoadComboBox(&withoutFirst, RowsSql(Subjects), 3, QString()));
    // An empty result is still a success; without a first entry the box ends with no items, no
    // index and no text.
    EXPECT_TRUE(Global::LoadComboBox(&withoutFirst, EmptySql, 0, QString()));
    EXPECT_EQ(withoutFirst.count(), 0);
    EXPECT_EQ(withoutFirst.currentIndex(), -1);
    EXPECT_EQ(withoutFirst.currentText(), QString());

    QListWidget list;
    ASSERT_TRUE(Global::LoadListBox(&list, RowsSql(Subjects), 3, QString()));
    EXPECT_TRUE(Global::LoadListBox(&list, EmptySql, 0, QString()));
    EXPECT_EQ(list.count(), 0);
}

TEST_F(Loaders, FailedStatementKeepsPlainControlsAndEmptiesClearOnErrorOnes) {
    const QList<QPair<int, QString>> onlyFirst = {{0, "Visos"}};
    {
        QComboBox box;
        ASSERT_TRUE(Global::LoadComboBox(&box, RowsSql(Subjects), 7, QString()));
        const auto before = Items(box);
        // A failed statement returns false and leaves the earlier items and selection as they
        // were.
        EXPECT_FALSE(Global::LoadComboBox(&box, BrokenSql, 3, QStringLiteral("Visos")));
        EXPECT_EQ(Items(box), before);
        EXPECT_EQ(SelectedId(box), 7);

        // The ClearOnError variant empties the box to the first entry alone and selects nothing,
        // even for ID 0.
        EXPECT_FALSE(Global::LoadComboBoxClearOnError(&box, BrokenSql, 0, QStringLiteral("Visos")));
        EXPECT_EQ(Items(box), onlyFirst);
        EXPECT_EQ(box.currentIndex(), -1);
    }
    {
        QComboBox box;
        ASSERT_TRUE(Global::LoadComboBoxKlGr(&box, RowsSql({{-2, "5a"}, {5, "Anglų k. gr."}}), 5, QString()));
        const ComboSignals spy(&box);
        // -2 here is a class code; the failure still keeps group 5 selected.
        EXPECT_FALSE(Global::LoadComboBoxKlGr(&box, BrokenSql, -2, QString()));
        EXPECT_EQ(SelectedId(box), 5);
        EXPECT_FALSE(Global::LoadComboBoxClearOnErrorKlGr(&box, BrokenSql, -2, QString()));
        EXPECT_EQ(box.count(), 0);
        // Neither failing call raised a change signal.
        EXPECT_EQ(spy.Count(), 0);
    }
    {
        QListWidget list;
        ASSERT_TRUE(Global::LoadListBox(&list, RowsSql(Subjects), 7, QString()));
        EXPECT_FALSE(Global::LoadListBox(&list, BrokenSql, 3, QString()));
        EXPECT_EQ(SelectedId(list), 7);
        // The list variant also keeps only the first entry and selects nothing.
        EXPECT_FALSE(Global::LoadListBoxClearOnError(&list, BrokenSql, 0, QStringLiteral("Visos")));
        EXPECT_EQ(Items(list), onlyFirst);
        EXPECT_EQ(list.selectedItems().size(), 0);
    }
}

TEST_F(Loaders, WithoutMainConnectionNothingIsTouched) {
    QComboBox box;
    ASSERT_TRUE(Global::LoadComboBox(&box, RowsSql(Subjects), 7, QString()));
    // Without a main connection the load returns false and leaves the three items and the
    // selection of 7 in place.
    App().MainConnection = nullptr;
    EXPECT_FALSE(Global::LoadComboBox(&box, RowsSql(SubjectsReordered), 3, QString()));
    EXPECT_EQ(SelectedId(box), 7);
    EXPECT_EQ(box.count(), 3);
    // A null control returns false as well, for both the plain and the ClearOnError loader.
    EXPECT_FALSE(Global::LoadComboBox(nullptr, RowsSql(Subjects), 3, QString()));
    EXPECT_FALSE(Global::LoadListBoxClearOnError(nullptr, RowsSql(Subjects), 3, QString()));
}

}  // namespace
