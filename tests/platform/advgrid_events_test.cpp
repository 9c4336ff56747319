// The string grid driven by real mouse and key events: cell clicks (the header row included),
// double clicks, selecting with a veto, keys before the grid, keys that stop on input cells only,
// row and range selection, the selection colour, and hidden columns that keep their indices.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "core/GlobalGrid.h"
#include "platform/AdvGrid.h"

namespace {

using Cells = QList<std::pair<int, int>>;  // (row, column) or (column, row) as the event gives them

class AdvGridEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.resize(900, 400);
        grid.BeginUpdate();
        grid.SetColCount(8);
        grid.SetRowCount(5);
        for (int col = 0; col < 8; ++col) {
            grid.SetColWidths(col, 60 + 5 * col);
            for (int row = 0; row < 5; ++row) {
                grid.SetCells(col, row, QStringLiteral("%1,%2").arg(col).arg(row));
                grid.SetObjects(col, row, 100 * col + row);
            }
        }
        grid.EndUpdate();
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.setFocus();
    }

    QPoint Center(int col, int row) const {
        const QRect rect = grid.CellRect(col, row);
        EXPECT_FALSE(rect.isEmpty()) << col << "," << row;
        return rect.center();
    }
    void Click(int col, int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, Center(col, row));
    }
    // A real double click: press and release, then the second press as a double click, release.
    void DoubleClick(QWidget* widget, const QPoint& pos) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
    }
    QPoint HeaderCenter(int col) const {
        const QHeaderView* header = grid.horizontalHeader();
        return {header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2};
    }
    QWidget* Header() const { return grid.horizontalHeader()->viewport(); }
    QColor PixelAt(const QPoint& pos) const { return grid.viewport()->grab().toImage().pixelColor(pos); }

    TAdvStringGrid grid;
};

TEST_F(AdvGridEventsTest, ClicksReportRowAndColumnWithTheHeaderAsRowZero) {
    Cells clicks;
    grid.OnClickCell = [&](int row, int col) { clicks.append({row, col}); };
    grid.FocusCell(1, 1);
    QTest::mouseClick(Header(), Qt::LeftButton, {}, HeaderCenter(3));
    EXPECT_EQ(grid.Col(), 1);  // a header click moves no current cell
    Click(2, 4);
    grid.AddRadio(5, 2, false, {"P", "L"});
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.RadioItemRect(5, 2, 1).center());
    // Pressed on one cell and released on another is no click.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, Center(1, 1));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, Center(1, 3));
    EXPECT_EQ(clicks, (Cells{{0, 3}, {4, 2}, {2, 5}}));
    EXPECT_EQ(grid.RadioIdx(5, 2), 1);
}

TEST_F(AdvGridEventsTest, ADoubleClickReachesTheOwnerAndEditsOnlyAnEditableCell) {
    Cells doubles;
    grid.OnDblClickCell = [&](int row, int col) { doubles.append({row, col}); };
    grid.SetEditable(3, 2, true);

    DoubleClick(grid.viewport(), Center(2, 1));
    EXPECT_EQ(grid.findChild<QLineEdit*>(), nullptr);

    DoubleClick(grid.viewport(), Center(3, 2));
    const QLineEdit* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "3,2");

    DoubleClick(Header(), HeaderCenter(6));
    EXPECT_EQ(doubles, (Cells{{1, 2}, {2, 3}, {0, 6}}));
}

TEST_F(AdvGridEventsTest, SelectCellIsAskedBeforeTheUserMovesAndARefusalKeepsTheCell) {
    Cells asked;      // (column, row)
    Cells currentAt;  // where the current cell was while the owner was asked
    grid.OnSelectCell = [&](int col, int row, bool& canSelect) {
        asked.append({col, row});
        currentAt.append({grid.Col(), grid.Row()});
        if (row == 3) canSelect = false;
    };
    Cells clicks;
    grid.OnClickCell = [&](int row, int col) { clicks.append({row, col}); };
    grid.FocusCell(1, 1);  // the program's own moves are not asked
    EXPECT_TRUE(asked.isEmpty());

    Click(2, 2);
    QTest::keyClick(&grid, Qt::Key_Down);  // to row 3: refused
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(2, 2));
    QTest::keyClick(&grid, Qt::Key_Right);
    Click(4, 3);  // refused: still a click
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(3, 2));
    DoubleClick(grid.viewport(), Center(5, 3));  // both presses refused
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(3, 2));
    Click(3, 2);  // the current cell itself: nothing to ask

    EXPECT_EQ(asked, (Cells{{2, 2}, {2, 3}, {3, 2}, {4, 3}, {5, 3}, {5, 3}}));
    EXPECT_EQ(currentAt, (Cells{{1, 1}, {2, 2}, {2, 2}, {3, 2}, {3, 2}, {3, 2}}));
    EXPECT_EQ(clicks, (Cells{{2, 2}, {3, 4}, {3, 5}, {2, 3}}));
}

TEST_F(AdvGridEventsTest, KeysReachOnKeyDownFirstAndATakenKeyDoesNothingElse) {
    grid.AddCheckBox(2, 1, false);
    grid.SetEditable(3, 1, true);
    int checks = 0;
    grid.OnCheckBoxClick = [&](int, int, bool) { ++checks; };
    QList<int> keys;
    grid.OnKeyDown = [&](int& key, Qt::KeyboardModifiers) {
        keys.append(key);
        if (key != Qt::Key_Right) key = 0;
    };
    grid.FocusCell(2, 1);
    QTest::keyClick(&grid, Qt::Key_Delete);
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_Space);  // taken: the box stays as it is
    EXPECT_FALSE(grid.CheckBoxState(2, 1));
    EXPECT_EQ(checks, 0);
    QTest::keyClick(&grid, Qt::Key_Right);  // passed on: the grid moves
    EXPECT_EQ(grid.Col(), 3);
    QTest::keyClicks(&grid, "7");  // taken: no editor starts
    EXPECT_EQ(grid.findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(keys, (QList<int>{Qt::Key_Delete, Qt::Key_Return, Qt::Key_Space, Qt::Key_Right, Qt::Key_7}));

    grid.OnKeyDown = nullptr;  // without a handler the space bar ticks again
    grid.FocusCell(2, 1);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_TRUE(grid.CheckBoxState(2, 1));
}

TEST_F(AdvGridEventsTest, KeysStopOnlyOnInputCellsWhenAskedTabFocusLandsOnTheFirstValueAndTabLeavesAnEditor) {
    // Fixed columns 0 and 1; a button in column 1 of every row, radios in columns 3 and 5 of rows
    // 1, 2 and 4, an editable cell at (6, 4), row 3 with its button only; column 5 hidden later.
    grid.SetFixedCols(2);
    for (int row = 1; row < 5; ++row) {
        grid.AddButton(1, row, 20, 16, QStringLiteral("*"), Qt::AlignLeft, Qt::AlignTop);
        if (row == 3) continue;
        grid.AddRadio(3, row, false, {QStringLiteral(" ")});
        grid.AddRadio(5, row, false, {QStringLiteral(" ")});
    }
    grid.SetEditable(6, 4, true);
    struct Case {
        std::pair<int, int> from;  // (column, row)
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::pair<int, int> to;
    };
    const auto run = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            grid.FocusCell(c.from.first, c.from.second);
            QTest::keyClick(&grid, c.key, c.modifiers);
            EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), c.to)
                << c.from.first << "," << c.from.second << " key " << c.key;
        }
    };
    // Off: every cell is a stop.
    run({{{3, 1}, Qt::Key_Right, {}, {4, 1}}, {{3, 2}, Qt::Key_Down, {}, {3, 3}}});

    grid.KeyStopsOnInputsOnly = true;
    run({
        {{3, 1}, Qt::Key_Right, {}, {5, 1}},  // over the plain column 4
        {{5, 1}, Qt::Key_Right, {}, {5, 1}},  // nothing to act on further right
        {{3, 1}, Qt::Key_Left, {}, {1, 1}},   // over the plain column 2 to the button
        {{3, 2}, Qt::Key_Down, {}, {3, 4}},   // over row 3, which has no radio there
        {{1, 2}, Qt::Key_Down, {}, {1, 3}},   // its button is a stop
        {{3, 4}, Qt::Key_Up, {}, {3, 2}},
        {{3, 4}, Qt::Key_End, {}, {6, 4}},  // the editable cell
        {{6, 4}, Qt::Key_Home, {}, {1, 4}},
        {{5, 4}, Qt::Key_Home, Qt::ControlModifier, {1, 1}},
        {{1, 1}, Qt::Key_End, Qt::ControlModifier, {6, 4}},
    });
    grid.HideColumn(5);
    run({{{3, 1}, Qt::Key_Right, {}, {3, 1}}});
    EXPECT_FALSE(grid.IsInputCell(5, 1)) << "a hidden column";
    EXPECT_FALSE(grid.IsInputCell(3, 0)) << "the header row";

    // Focus coming in by Tab or Shift+Tab: the first input cell right of the fixed columns, unless
    // the current cell is an input cell.
    grid.UnHideColumn(5);
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* sheet = new TAdvStringGrid(&window);
    auto* after = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(sheet);
    layout->addWidget(after);
    sheet->KeyStopsOnInputsOnly = true;
    sheet->SetFixedCols(2);
    sheet->SetColCount(5);
    sheet->SetRowCount(4);
    sheet->AddButton(1, 2, 20, 16, QStringLiteral("*"), Qt::AlignLeft, Qt::AlignTop);
    sheet->AddRadio(3, 2, false, {QStringLiteral(" ")});
    sheet->AddRadio(4, 3, false, {QStringLiteral(" ")});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), sheet);
    EXPECT_EQ(std::make_pair(sheet->Col(), sheet->Row()), std::make_pair(3, 2));
    QTest::keyClick(sheet, Qt::Key_Down);
    EXPECT_EQ(std::make_pair(sheet->Col(), sheet->Row()), std::make_pair(3, 2)) << "no radio below in column 3";
    sheet->FocusCell(4, 3);
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(std::make_pair(sheet->Col(), sheet->Row()), std::make_pair(4, 3)) << "the cursor stays where it was";

    // In a grid that Tab leaves, Tab in a cell's editor ends the edit there and goes on.
    sheet->setTabKeyNavigation(false);
    sheet->SetEditable(4, 2, true);
    QList<std::pair<int, int>> done;
    sheet->OnEditCellDone = [&](int col, int row) { done.append({col, row}); };
    sheet->setFocus(Qt::OtherFocusReason);
    sheet->FocusCell(4, 2);
    QTest::keyClicks(sheet, "8");
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, sheet) << "no editor";
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(sheet->Cells(4, 2), "8");
    EXPECT_EQ(done, (QList<std::pair<int, int>>{{4, 2}}));
    EXPECT_EQ(QApplication::focusWidget(), after);
}

TEST_F(AdvGridEventsTest, RowModesSelectWholeRowsAndGridSelectionReportsTheRange) {
    QItemSelectionModel* selection = grid.selectionModel();
    auto topBottom = [&] { return std::make_pair(Global::GridSelection(&grid, 2), Global::GridSelection(&grid, 4)); };

    grid.SetSelectMode(smRow);
    Click(3, 2);
    EXPECT_TRUE(selection->isRowSelected(1));  // view row 1 is grid row 2
    EXPECT_EQ(selection->selectedIndexes().size(), 8);
    Click(3, 4, Qt::ShiftModifier);  // one row at a time
    EXPECT_EQ(topBottom(), std::make_pair(4, 4));
    EXPECT_EQ(selection->selectedIndexes().size(), 8);

    grid.SetSelectMode(smRowRange);
    Click(1, 1);
    Click(5, 3, Qt::ShiftModifier);
    EXPECT_EQ(topBottom(), std::make_pair(1, 3));
    EXPECT_EQ(selection->selectedIndexes().size(), 3 * 8);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(topBottom(), std::make_pair(1, 4));

    grid.SetSelectMode(smCell);
    Click(2, 2);
    EXPECT_EQ(selection->selectedIndexes().size(), 1);
    EXPECT_EQ(topBottom(), std::make_pair(2, 2));
}

TEST_F(AdvGridEventsTest, SelectedCellsArePaintedWithTheSelectionColourOverTheCellColour) {
    const QColor white(0xFF, 0xFF, 0xFF), own(0x12, 0x34, 0x56), clicked(0xD3, 0xF7, 0xFE);
    grid.OnGetCellColor = [&](int, int, TGridDrawState, QColor& brush, TGridFont&) { brush = white; };
    grid.SetCells(3, 2, QString());  // the cells sampled hold no text
    grid.SetCells(5, 2, QString());
    grid.SetCells(5, 3, QString());
    grid.SetSelectMode(smRow);
    grid.SetSelectionColor(own);
    EXPECT_EQ(grid.SelectionColor(), own);
    grid.FocusCell(3, 2);
    EXPECT_EQ(PixelAt(Center(3, 2)), own);
    EXPECT_EQ(PixelAt(Center(5, 2)), own);  // the rest of the selected row
    EXPECT_EQ(PixelAt(Center(5, 3)), white);

    // A click handler that gives the selection the clicked cell's own colour.
    grid.OnClickCell = [&](int, int) { grid.SetSelectionColor(clicked); };
    Click(5, 3);
    EXPECT_EQ(PixelAt(Center(5, 3)), clicked);
    EXPECT_EQ(PixelAt(Center(5, 2)), white);
}

TEST_F(AdvGridEventsTest, HiddenColumnsKeepTheirIndicesCellsObjectsAndWidths) {
    Cells clicks;
    grid.OnClickCell = [&](int row, int col) { clicks.append({row, col}); };
    for (int col = 3; col <= 5; ++col) grid.HideColumn(col);
    for (int col = 0; col < 8; ++col) EXPECT_EQ(grid.IsHiddenColumn(col), col >= 3 && col <= 5) << col;
    EXPECT_TRUE(grid.isColumnHidden(4));
    EXPECT_EQ(grid.Cells(4, 2), "4,2");
    EXPECT_EQ(grid.Objects(5, 0), 500);
    EXPECT_EQ(grid.ColWidths(3), 75);
    EXPECT_TRUE(grid.CellRect(3, 1).isEmpty());

    Click(6, 1);
    QTest::mouseClick(Header(), Qt::LeftButton, {}, HeaderCenter(6));
    grid.FocusCell(2, 1);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 6);
    EXPECT_EQ(clicks, (Cells{{1, 6}, {0, 6}}));

    grid.AutoSizeColumns(true, 4);
    grid.SetColCount(9);
    EXPECT_TRUE(grid.isColumnHidden(3));
    EXPECT_TRUE(grid.IsHiddenColumn(5));
    EXPECT_FALSE(grid.IsHiddenColumn(8));

    grid.Group(1);  // the hidden columns move one left with their cells
    EXPECT_TRUE(grid.IsHiddenColumn(2) && grid.IsHiddenColumn(4) && !grid.IsHiddenColumn(5));
    grid.UnGroup();
    EXPECT_TRUE(grid.IsHiddenColumn(3) && grid.IsHiddenColumn(5) && !grid.IsHiddenColumn(6));

    grid.UnHideColumnsAll();
    for (int col = 3; col <= 5; ++col) {
        EXPECT_FALSE(grid.isColumnHidden(col)) << col;
        EXPECT_EQ(grid.columnWidth(col), 60 + 5 * col) << col;
        EXPECT_EQ(grid.ColWidths(col), 60 + 5 * col) << col;
    }
}

}  // namespace
