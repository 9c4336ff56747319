// The string grid: cells, grouping, node rows, events, and the mouse and keyboard through the view.
#include "platform/AdvGrid.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace {

// A grid of a header and a few rows, shown offscreen so clicks and keys reach it.
class AdvGridTest : public ::testing::Test {
protected:
    // A shown and exposed window gives the viewport real geometry, so CellRect and the other rect
    // queries return on-screen areas and QTest mouse and key events reach the grid.
    void SetUp() override {
        grid.resize(900, 500);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // Columns: 0 empty, 1 group text, 2 name (object = id), 3 and 4 values.
    void FillClass(const QList<std::tuple<QString, QString, int>>& rows) {
        // The BeginUpdate/EndUpdate bracket resets the model once at the end, not after each
        // change. Row 0 is the header row, so tuple i fills row i + 1. The header objects 30 and
        // 40 let tests follow header cells when columns shift.
        grid.BeginUpdate();
        grid.SetColCount(5);
        grid.SetRowCount(1 + static_cast<int>(rows.size()));
        grid.SetCells(3, 0, "A");
        grid.SetObjects(3, 0, 30);
        grid.SetCells(4, 0, "B");
        grid.SetObjects(4, 0, 40);
        for (int i = 0; i < rows.size(); ++i) {
            const auto& [group, name, id] = rows[i];
            grid.SetCells(1, i + 1, group);
            grid.SetCells(2, i + 1, name);
            grid.SetObjects(2, i + 1, id);
            // Column 3 gets a one-item radio and column 4 a two-item one, so tests can tell a
            // single selection from cycling through items.
            grid.AddRadio(3, i + 1, false, {" "});
            grid.AddRadio(4, i + 1, false, {"P", "L"});
        }
        grid.EndUpdate();
    }

    void Click(const QRect& rect) {
        // An empty rect, such as a hidden row's, would still have a centre and the click would
        // land elsewhere, so the test stops here instead.
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
    }

    TAdvStringGrid grid;
};

TEST_F(AdvGridTest, GroupingSortsRowsUnderHeadersRemovesTheColumnAndUnGroupingPutsItBack) {
    FillClass({{"2b", "Jonas", 11}, {"", "Alone", 12}, {"1a", "Ona", 13}, {"2b", "Petras", 14}});
    // Column 1 is the key. Three distinct texts give three node rows, so 1 + 3 + 4 = 8 rows, and
    // the column itself is removed, leaving 4 columns.
    grid.Group(1);

    ASSERT_EQ(grid.ColCount(), 4);
    ASSERT_EQ(grid.GroupColumn(), 1);
    // Header "1a", Ona; header "2b", Jonas, Petras (their order kept); the blank row last under a
    // header without text.
    const QList<std::pair<bool, QString>> expected = {
        {true, "1a"}, {false, "Ona"}, {true, "2b"}, {false, "Jonas"}, {false, "Petras"}, {true, ""}, {false, "Alone"}};
    ASSERT_EQ(grid.RowCount(), 1 + expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const int row = i + 1;
        EXPECT_EQ(grid.IsNode(row), expected[i].first) << row;
        EXPECT_EQ(grid.Cells(1, row), expected[i].second) << row;
        if (expected[i].first) EXPECT_EQ(grid.Objects(1, row), 0);
    }
    // Columns right of the grouped one moved left with their objects, radios and header objects.
    EXPECT_EQ(grid.Objects(1, 2), 13);
    // Old column 2 is now column 1, so row 2, under header "1a", carries id 13, and old column 3's
    // header object 30 sits in column 2.
    EXPECT_EQ(grid.Objects(2, 0), 30);
    // Old column 4's two-item radios are now column 3. Row 1 is a node row, which has no radio.
    EXPECT_TRUE(grid.IsRadio(3, 2));
    EXPECT_FALSE(grid.IsRadio(3, 1));

    // UnGroup restores column 1 with each row's group text and drops the node rows, but keeps the
    // sorted order rather than the fill order.
    grid.UnGroup();
    EXPECT_EQ(grid.GroupColumn(), -1);
    ASSERT_EQ(grid.ColCount(), 5);
    ASSERT_EQ(grid.RowCount(), 5);
    const QStringList groups = {"1a", "2b", "2b", ""};
    const QStringList names = {"Ona", "Jonas", "Petras", "Alone"};
    for (int row = 1; row < 5; ++row) {
        EXPECT_FALSE(grid.IsNode(row));
        EXPECT_EQ(grid.Cells(1, row), groups[row - 1]);
        EXPECT_EQ(grid.Cells(2, row), names[row - 1]);
    }
    EXPECT_EQ(grid.Objects(3, 0), 30);
}

TEST_F(AdvGridTest, RowsWithoutAnyGroupTextGetNoHeader) {
    // A lone space counts as no group text, so no node row is added and the count stays 1 + 2.
    FillClass({{"", "Ona", 1}, {" ", "Jonas", 2}});
    grid.Group(1);
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_FALSE(grid.IsNode(1));
    EXPECT_FALSE(grid.IsNode(2));
}

TEST_F(AdvGridTest, GroupingSortsByTheSortFormatTheOwnerGives) {
    FillClass({{"10", "Ten", 1}, {"9", "Nine", 2}});
    int askedFor = -1;
    // Only the grouped column's format is asked for. With ssNumeric, "9" sorts before "10", which
    // a character-by-character comparison would put first.
    grid.OnGetFormat = [&](int col, TSortStyle& style, QString&, QString&) {
        askedFor = col;
        style = ssNumeric;
    };
    grid.Group(1);
    EXPECT_EQ(askedFor, 1);
    // Node rows keep the group text in column 1: row 1 is "9" and row 3 is "10".
    EXPECT_EQ(grid.Cells(1, 1), "9");
    EXPECT_EQ(grid.Cells(1, 3), "10");
}

TEST_F(AdvGridTest, ContractingANodeHidesItsRowsOnlyAndTheGlyphTogglesIt) {
    FillClass({{"1a", "Ona", 1}, {"2b", "Jonas", 2}, {"2b", "Petras", 3}, {"", "Alone", 4}});
    grid.Group(1);  // 1 "1a", 2 Ona, 3 "2b", 4 Jonas, 5 Petras, 6 "", 7 Alone
    // The glyph click contracts node row 3, header "2b".
    Click(grid.NodeRect(3));
    EXPECT_FALSE(grid.IsNodeExpanded(3));
    // Only the data rows under that node, 4 and 5, are hidden; the node row and other groups stay.
    EXPECT_FALSE(grid.IsRowVisible(4));
    EXPECT_FALSE(grid.IsRowVisible(5));
    EXPECT_TRUE(grid.isRowHidden(3));   // view rows count from grid row 1: Jonas
    EXPECT_FALSE(grid.isRowHidden(1));  // Ona, another group
    EXPECT_FALSE(grid.isRowHidden(6));  // Alone, the blank group
    // A hidden row has no on-screen rect.
    EXPECT_TRUE(grid.CellRect(2, 4).isEmpty());
    grid.ExpandNode(3);
    EXPECT_FALSE(grid.isRowHidden(3));
    EXPECT_TRUE(grid.IsRowVisible(5));
}

TEST_F(AdvGridTest, ClickingARadioSelectsTheItemBeforeTheEventAndButtonsRaiseTheirOwn) {
    FillClass({{"1a", "Ona", 1}, {"1a", "Jonas", 2}});
    grid.AddButton(0, 2, 20, 16, "*", Qt::AlignLeft, Qt::AlignTop);
    // Column 0 gets a definite width so the button in it has a known area to click.
    grid.SetColWidths(0, 24);
    QList<std::tuple<int, int, int, int>> radioClicks;  // col, row, item, index seen in the event
    QList<std::pair<int, int>> buttonClicks;
    grid.OnRadioClick = [&](int col, int row, int item) {
        // Reading RadioIdx inside the event shows the item is already selected when OnRadioClick
        // runs: the fourth field must equal the third.
        radioClicks.append({col, row, item, grid.RadioIdx(col, row)});
    };
    grid.OnButtonClick = [&](int col, int row) { buttonClicks.append({col, row}); };

    // Column 4 of row 1 gets item 1, and column 3 of row 2 item 0. The last click, on a plain text
    // cell, must raise neither event.
    Click(grid.RadioItemRect(4, 1, 1));
    Click(grid.RadioItemRect(3, 2, 0));
    Click(grid.ButtonRect(0, 2));
    Click(grid.CellRect(2, 1));  // plain text: nothing

    EXPECT_EQ(radioClicks, (QList<std::tuple<int, int, int, int>>{{4, 1, 1, 1}, {3, 2, 0, 0}}));
    EXPECT_EQ(buttonClicks, (QList<std::pair<int, int>>{{0, 2}}));
    // Selection is per cell: choosing row 2 in column 3 leaves row 1 at -1, no item.
    EXPECT_EQ(grid.RadioIdx(3, 1), -1);
}

TEST_F(AdvGridTest, ArrowKeysAndTheSpaceBarMarkAColumnWithoutTheMouse) {
    FillClass({{"", "Ona", 1}, {"", "Jonas", 2}, {"", "Petras", 3}});
    grid.AddCheckBox(2, 3, false);
    grid.AddButton(0, 3, 20, 16, "*", Qt::AlignLeft, Qt::AlignTop);
    QList<std::tuple<int, int, int>> radioClicks;
    QList<bool> checks;
    int buttons = 0;
    grid.OnRadioClick = [&](int col, int row, int item) { radioClicks.append({col, row, item}); };
    grid.OnCheckBoxClick = [&](int, int, bool state) { checks.append(state); };
    grid.OnButtonClick = [&](int, int) { ++buttons; };
    // The grid must hold focus to receive QTest keys. FocusCell puts the key cell on row 1's
    // one-item radio.
    grid.setFocus();
    grid.FocusCell(3, 1);

    QTest::keyClick(&grid, Qt::Key_Space);  // one-item radio: selects its item
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Space);
    QTest::keyClick(&grid, Qt::Key_Right);  // two-item radio: P, then L, then P again
    QTest::keyClick(&grid, Qt::Key_Space);
    QTest::keyClick(&grid, Qt::Key_Space);
    QTest::keyClick(&grid, Qt::Key_Space);
    // Each Space raises OnRadioClick with the item now selected: 0 for the one-item radio, and 0,
    // 1, 0 for the two-item one.
    EXPECT_EQ(radioClicks, (QList<std::tuple<int, int, int>>{{3, 1, 0}, {3, 2, 0}, {4, 2, 0}, {4, 2, 1}, {4, 2, 0}}));
    EXPECT_EQ(grid.RadioIdx(3, 1), 0);
    EXPECT_EQ(grid.RadioIdx(3, 2), 0);
    // Row 3 was never reached by the keys, so its radio stays unselected.
    EXPECT_EQ(grid.RadioIdx(3, 3), -1);

    grid.FocusCell(2, 3);
    // Space toggles the check box, unchecked to checked to unchecked, raising OnCheckBoxClick with
    // each new state.
    QTest::keyClick(&grid, Qt::Key_Space);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(checks, (QList<bool>{true, false}));
    QTest::keyClick(&grid, Qt::Key_Left);
    QTest::keyClick(&grid, Qt::Key_Left);
    // Two Left presses go from column 2 to column 0, where Space presses the button once.
    EXPECT_EQ(grid.Col(), 0);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(buttons, 1);
}

TEST_F(AdvGridTest, GoingDownPastAGroupHeaderKeepsTheColumn) {
    FillClass({{"1a", "Ona", 1}, {"2b", "Jonas", 2}});
    grid.Group(1);  // 1 "1a", 2 Ona, 3 "2b", 4 Jonas; the values are now columns 2 and 3
    QList<int> rows;
    grid.OnRadioClick = [&](int, int row, int) { rows.append(row); };
    grid.setFocus();
    // Row 2 is the data row under "1a", and column 3 now holds its two-item radio.
    grid.FocusCell(3, 2);
    QTest::keyClick(&grid, Qt::Key_Space);
    // The first Down lands on node row 3, which has no radio, and the second on row 4. The column
    // must stay 3 through the node row for Space to reach row 4's radio.
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(rows, (QList<int>{2, 4}));
    EXPECT_EQ(grid.Col(), 3);
}

// Drawn anew (a sheet filled again after a grade is written), the grid keeps the cell the keys are
// on, so the next key goes on from the same pupil's cell, but highlights no cell: the same position
// may hold another record now, and nothing is chosen for the user.
TEST_F(AdvGridTest, DrawnAnewTheGridKeepsTheKeysCellAndHighlightsNothing) {
    FillClass({{"", "Ona", 1}, {"", "Jonas", 2}, {"", "Petras", 3}});
    grid.setFocus();
    // A mouse click both moves the key cell and chooses it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(3, 2).center());
    ASSERT_EQ(grid.ChosenRow(), 2);
    ASSERT_EQ(grid.ChosenCol(), 3);
    // One more record at the top shifts the others down, so position (3, 2) now holds a different
    // record.
    FillClass({{"", "Aldona", 4}, {"", "Ona", 1}, {"", "Jonas", 2}, {"", "Petras", 3}});
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 3);
    // -1 means no chosen cell.
    EXPECT_EQ(grid.ChosenRow(), -1);
    EXPECT_EQ(grid.ChosenCol(), -1);
    QList<int> rows;
    grid.OnRadioClick = [&](int, int row, int) { rows.append(row); };
    // Down from the kept row 2 reaches row 3, and Space there chooses it again.
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(rows, QList<int>{3});
    EXPECT_EQ(grid.ChosenRow(), 3);
}

TEST_F(AdvGridTest, OnlyEditableCellsEditAndEndingAnEditRaisesEditDoneButEscapeDoesNot) {
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetFixedCols(1);
    // The editable flag alone is not enough: the fixed cell and the radio cell still refuse, as
    // IsEditable confirms below, and the unflagged (1, 1) too.
    grid.SetEditable(2, 1, true);
    grid.SetEditable(0, 2, true);  // fixed: never edited
    grid.SetEditable(2, 2, true);
    grid.AddRadio(2, 2, false, {" "});  // a radio cell is never edited
    QList<std::pair<int, int>> done;
    QList<TEditorType> asked;
    grid.OnEditCellDone = [&](int col, int row) { done.append({col, row}); };
    // Asked once per edit started. The test records the offered type and answers edUniEdit.
    grid.OnGetEditorType = [&](int, int, TEditorType& type) {
        asked.append(type);
        type = edUniEdit;
    };
    EXPECT_TRUE(grid.IsEditable(2, 1));
    EXPECT_FALSE(grid.IsEditable(0, 2));
    EXPECT_FALSE(grid.IsEditable(2, 2));
    EXPECT_FALSE(grid.IsEditable(1, 1));

    grid.setFocus();
    grid.FocusCell(2, 1);
    // A typed character on the focused editable cell opens a QLineEdit child already holding it,
    // so the text becomes "9,5".
    QTest::keyClicks(&grid, "9");
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, ",5");
    QTest::keyClick(editor, Qt::Key_Return);  // the item view ends the edit from its event queue
    EXPECT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, 1000));
    EXPECT_EQ(grid.Cells(2, 1), "9,5");
    EXPECT_EQ(done, (QList<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(asked.size(), 1);

    // A second edit on the same cell opens; Escape cancels it, so the text stays and no second
    // OnEditCellDone comes.
    QTest::keyClicks(&grid, "7");
    editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(grid.Cells(2, 1), "9,5");
    EXPECT_EQ(done.size(), 1);
}

TEST_F(AdvGridTest, LookAndHintsComeFromTheEventsAndCommentsJoinTheHint) {
    grid.SetColCount(3);
    grid.SetRowCount(2);
    grid.SetCells(1, 0, "Head");
    grid.SetCells(2, 1, "x");
    grid.AddComment(2, 1, "note");
    // The look events take row before column, unlike the grid's own col, row methods. gdFixed
    // marks a fixed cell, so teal applies only to (2, 1), and column 0 must arrive flagged fixed.
    grid.OnGetCellColor = [](int row, int col, TGridDrawState state, QColor& brush, TGridFont& font) {
        if (row == 0) font.Font.setBold(true);
        if (row == 1 && col == 2 && !(state & gdFixed)) brush = GridColors::clTeal;
        if (row == 1 && col == 0) EXPECT_TRUE(state & gdFixed);
    };
    grid.OnGetAlignment = [](int row, int, Qt::Alignment& h, Qt::Alignment&) {
        if (row == 0) h = Qt::AlignHCenter;
    };
    grid.OnGridHint = [](int row, int, QString& hint) {
        if (row == 1) hint = "pastaba";
    };

    QColor brush;
    TGridFont font;
    Qt::Alignment alignment;
    // CellLook runs the events for one cell. No alignment is set for row 1, so the default left,
    // vertically centred alignment returns.
    grid.CellLook(2, 1, 0, brush, font, alignment);
    EXPECT_EQ(brush, GridColors::clTeal);
    EXPECT_EQ(alignment, Qt::AlignLeft | Qt::AlignVCenter);
    // Column 0 is asked for only so the gdFixed check inside the event runs.
    grid.CellLook(0, 1, 0, brush, font, alignment);
    const QAbstractItemModel* model = grid.model();
    // Grid row 0 is the view's horizontal header, so its look is read as header data; vertical
    // centring is added to the event's horizontal centring.
    EXPECT_TRUE(model->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Head");
    // Model row 0 is grid row 1. With a comment, the tool tip is the comment, a newline, then the
    // OnGridHint text; without one, only the hint.
    EXPECT_EQ(model->data(model->index(0, 2), Qt::ToolTipRole).toString(), "note\npastaba");
    EXPECT_EQ(model->data(model->index(0, 1), Qt::ToolTipRole).toString(), "pastaba");
    grid.RemoveComment(2, 1);
    EXPECT_FALSE(grid.HasComment(2, 1));
}

TEST_F(AdvGridTest, AutoSizingFitsContentAndLeavesFixedColumnsAloneUnlessAsked) {
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetFixedCols(1);
    grid.SetColWidths(0, 20);
    grid.SetCells(0, 1, "a rather long fixed text");
    grid.SetCells(1, 1, "short");
    grid.SetCells(1, 2, "a much longer text in the column");
    // Without the fixed flag, column 0 keeps its 20. Column 1 widens to its longest text, and the
    // view's width follows.
    grid.AutoSizeColumns(false, 0);
    EXPECT_EQ(grid.ColWidths(0), 20);
    const int fitted = grid.ColWidths(1);
    EXPECT_GE(fitted, grid.fontMetrics().horizontalAdvance("a much longer text in the column"));
    EXPECT_EQ(grid.columnWidth(1), fitted);
    // With fixed columns included and 5 extra, column 0 grows and column 1 becomes exactly its
    // fitted width plus 5.
    grid.AutoSizeColumns(true, 5);
    EXPECT_GT(grid.ColWidths(0), 20);
    EXPECT_EQ(grid.ColWidths(1), fitted + 5);

    grid.SetCells(2, 1, "two\nlines");
    // A two-line cell makes row 1 at least two line spacings high. View row 0 is grid row 1.
    grid.AutoSizeRows(false, 0);
    EXPECT_GE(grid.RowHeights(1), 2 * grid.fontMetrics().lineSpacing());
    EXPECT_EQ(grid.rowHeight(0), grid.RowHeights(1));
}

TEST_F(AdvGridTest, AnUpdateBracketShowsStructureChangesOnceAtTheEndAndClearEmptiesCells) {
    int resets = 0;
    QObject::connect(grid.model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    grid.BeginUpdate();
    grid.SetColCount(6);
    grid.SetRowCount(4);
    grid.SetCells(5, 3, "x");
    grid.AddButton(1, 1, 20, 16, "*", Qt::AlignLeft, Qt::AlignTop);
    grid.SetColWidths(5, 77);
    // Inside the bracket nothing resets, though size, cells, a button and a width all changed.
    EXPECT_EQ(resets, 0);
    grid.EndUpdate();
    EXPECT_EQ(resets, 1);
    // The model has one row fewer than RowCount because grid row 0 is the header, and the width
    // set inside the bracket still reaches the view.
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->columnCount(), 6);
    EXPECT_EQ(grid.columnWidth(5), 77);

    // Clear empties text and controls but keeps the row and column counts.
    grid.Clear();
    EXPECT_EQ(grid.Cells(5, 3), "");
    EXPECT_FALSE(grid.HasButton(1, 1));
    EXPECT_EQ(grid.RowCount(), 4);
    // Cells outside the grid are ignored.
    grid.SetCells(9, 9, "y");
    // Out-of-range reads give empty text or object 0.
    EXPECT_EQ(grid.Cells(9, 9), "");
    EXPECT_EQ(grid.Objects(-1, 0), 0);
}

}  // namespace
