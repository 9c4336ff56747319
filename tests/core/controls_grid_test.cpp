#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "core/GlobalGrid.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/db/Tdatasource.h"
#include "platform/AdvGrid.h"
#include "platform/ItemChoice.h"
#include "support/ProgramFolder.h"
#include "support/RowChoice.h"

namespace {

// A result set as a query hands it to its DataSource.
DbResultSet Result(const QList<QByteArray>& fields, int rows) {
    DbResultSet result;
    for (const QByteArray& name : fields) {
        DbField field;
        field.Name = name;
        result.Fields.push_back(field);
    }
    for (int r = 0; r < rows; ++r) {
        DbRow row;
        for (int c = 0; c < fields.size(); ++c) row.push_back(DbCell{QByteArray::number(r * 10 + c), false});
        result.Rows.push_back(row);
    }
    return result;
}

struct GridFixture {
    explicit GridFixture(const QList<QByteArray>& fields, const QString& name = QStringLiteral("GridPamokos"),
                         int rows = 3)
        : Data(Result(fields, rows)) {
        Grid = std::make_unique<TSarnDBGridC>();
        Grid->setObjectName(name);
        Grid->SaugotiKataloge = QStringLiteral("Config");
        Grid->Loaded();
        Source.SetResult(&Data);
        Source.BindGrid(Grid.get());
        Grid->resize(600, 300);
        Grid->show();
    }
    void RightClickCell() {
        QTest::mouseClick(Grid->viewport(), Qt::RightButton, {}, Grid->visualRect(Source.index(0, 0)).center());
    }
    QStringList MenuItems() const {
        QStringList items;
        if (!Grid->ColumnsMenu()) return items;
        for (QAction* a : Grid->ColumnsMenu()->actions())
            items << a->objectName() + "|" + a->text() + "|" + (a->isChecked() ? "on" : "off");
        return items;
    }
    QAction* Item(const QString& name) const { return Grid->ColumnsMenu()->findChild<QAction*>(name); }

    DbResultSet Data;
    TDataSource Source;
    std::unique_ptr<TSarnDBGridC> Grid;
};

}  // namespace

TEST(SarnDBGrid, ColumnMenuSkipsIdAndTempAndKeepsColumnPositions) {
    testenv::ProgramFolder folder;
    GridFixture f({"ID", "Data", "Temp", "Tema"});
    Global::SetGridColumnTitle(f.Grid.get(), "Data", QStringLiteral("Pamokos data"));
    f.RightClickCell();
    ASSERT_NE(f.Grid->ColumnsMenu(), nullptr);
    EXPECT_TRUE(f.Grid->ColumnsMenu()->isVisible());
    EXPECT_EQ(f.MenuItems(), QStringList({"_1|Pamokos data |on", "_3|Tema |on"}));
    f.Grid->ColumnsMenu()->hide();
}

TEST(SarnDBGrid, UncheckingAnItemHidesItsColumnAndTheNextMenuShowsIt) {
    testenv::ProgramFolder folder;
    GridFixture f({"ID", "Data", "Tema"});
    f.RightClickCell();
    f.Item("_2")->trigger();
    EXPECT_TRUE(f.Grid->isColumnHidden(2));
    EXPECT_FALSE(f.Grid->isColumnHidden(1));

    // Right click on the column titles opens the same menu.
    f.Grid->ColumnsMenu()->hide();
    QTest::mouseClick(f.Grid->horizontalHeader()->viewport(), Qt::RightButton, {},
                      QPoint(f.Grid->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    EXPECT_TRUE(f.Grid->ColumnsMenu()->isVisible());
    EXPECT_EQ(f.MenuItems(), QStringList({"_1|Data |on", "_2|Tema |off"}));
    f.Item("_2")->trigger();
    EXPECT_FALSE(f.Grid->isColumnHidden(2));
    f.Grid->ColumnsMenu()->hide();
}

TEST(SarnDBGrid, NoMenuForOneColumnOrWhenSwitchedOff) {
    testenv::ProgramFolder folder;
    GridFixture single({"Data"});
    single.RightClickCell();
    EXPECT_EQ(single.Grid->ColumnsMenu(), nullptr);

    GridFixture off({"Data", "Tema"});
    off.Grid->NaudotiPopUp = false;
    off.RightClickCell();
    EXPECT_EQ(off.Grid->ColumnsMenu(), nullptr);

    GridFixture onlyHidden({"ID", "Temp"});  // two columns, nothing to offer
    onlyHidden.RightClickCell();
    ASSERT_NE(onlyHidden.Grid->ColumnsMenu(), nullptr);
    EXPECT_FALSE(onlyHidden.Grid->ColumnsMenu()->isVisible());
}

TEST(SarnDBGrid, LayoutSurvivesReopenedResultsAndANewWindow) {
    testenv::ProgramFolder folder;
    {
        GridFixture f({"ID", "Data", "Tema", "Klase"});
        f.RightClickCell();
        f.Item("_2")->trigger();  // hide "Tema"
        f.Grid->ColumnsMenu()->hide();
        f.Grid->setColumnWidth(1, 177);
        f.Grid->horizontalHeader()->moveSection(3, 0);  // "Klase" first

        // A result with other columns resets the model: the layout follows the field names.
        DbResultSet other = Result({"ID", "Nauja", "Data", "Tema", "Klase"}, 5);
        f.Source.SetResult(&other);
        EXPECT_TRUE(f.Grid->isColumnHidden(3));
        EXPECT_FALSE(f.Grid->isColumnHidden(2));
        EXPECT_EQ(f.Grid->columnWidth(2), 177);
        EXPECT_EQ(f.Grid->horizontalHeader()->logicalIndex(0), 4);
        f.Source.SetResult(&f.Data);
        EXPECT_TRUE(f.Grid->isColumnHidden(2));
        EXPECT_EQ(f.Grid->columnWidth(1), 177);
    }  // the grid goes with its window and writes Config/GridPamokos.txt
    ASSERT_FALSE(folder.Read("Config/GridPamokos.txt").isEmpty());

    // Next run: the layout is read before the window sets its titles, whose titles win.
    auto grid = std::make_unique<TSarnDBGridC>();
    grid->setObjectName(QStringLiteral("GridPamokos"));
    grid->SaugotiKataloge = QStringLiteral("Config");
    grid->Loaded();
    Global::SetGridColumnTitle(grid.get(), "Data", QStringLiteral("Data (naujas)"));
    DbResultSet data = Result({"ID", "Data", "Tema", "Klase"}, 2);
    TDataSource source;
    source.SetResult(&data);
    source.BindGrid(grid.get());
    EXPECT_TRUE(grid->isColumnHidden(2));
    EXPECT_FALSE(grid->isColumnHidden(1));
    EXPECT_EQ(grid->columnWidth(1), 177);
    EXPECT_EQ(grid->horizontalHeader()->logicalIndex(0), 3);
    EXPECT_EQ(grid->ColumnTitle(1), QStringLiteral("Data (naujas)"));
    EXPECT_EQ(grid->ColumnTitle(3), QStringLiteral("Klase"));
}

TEST(SarnDBGrid, MissingOrBrokenLayoutFileChangesNothing) {
    testenv::ProgramFolder folder;
    GridFixture f({"ID", "Data"}, QStringLiteral("GridSkelbimai"));
    EXPECT_FALSE(f.Grid->AtstatytiDuomenis());
    folder.Write("Config/GridSkelbimai.txt", "not a layout {");
    EXPECT_FALSE(f.Grid->AtstatytiDuomenis());
    EXPECT_FALSE(f.Grid->isColumnHidden(0));
    EXPECT_FALSE(f.Grid->isColumnHidden(1));

    // A folder that cannot be made: the layout is not written, nothing fails.
    folder.Write("Blocked", "a file where the folder should be");
    f.Grid->SaugotiKataloge = QStringLiteral("Blocked");
    EXPECT_FALSE(f.Grid->SaugotiDuomenis());
    f.Grid->AutoDuomenys = false;
}

// A title click marks the grid so that a double click does not reach the window; the first press
// of a double click on a data cell clears that mark, so the cell's double click still does.
TEST(SarnDBGrid, DoubleClickOnACellRightAfterATitleClickReachesTheWindow) {
    testenv::ProgramFolder folder;
    GridFixture f({"ID", "Data"});
    QSignalSpy dbl(f.Grid.get(), &TSarnDBGridC::DblClick);
    QSignalSpy title(f.Grid.get(), &TSarnDBGridC::TitleClick);
    const QPoint onTitle(f.Grid->horizontalHeader()->sectionViewportPosition(1) + 5, 5);
    QTest::mouseClick(f.Grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, onTitle);
    EXPECT_EQ(title.count(), 1);

    // A double click as the window system delivers it: press and release, then the double click.
    const QPoint onCell = f.Grid->visualRect(f.Source.index(1, 1)).center();
    QTest::mouseClick(f.Grid->viewport(), Qt::LeftButton, {}, onCell);
    QTest::mouseDClick(f.Grid->viewport(), Qt::LeftButton, {}, onCell);
    EXPECT_EQ(dbl.count(), 1);
}

// A double click whose second press finds another row under the mouse (the rows moved after the
// first press) is no double click of either row: that press only chooses its row.
TEST(SarnDBGrid, ADoubleClickCountsOnlyWhereBothPressesHitOneRow) {
    testenv::ProgramFolder folder;
    GridFixture f({"ID", "Data"});
    QSignalSpy dbl(f.Grid.get(), &TSarnDBGridC::DblClick);
    const QPoint first = f.Grid->visualRect(f.Source.index(0, 1)).center();
    const QPoint second = f.Grid->visualRect(f.Source.index(1, 1)).center();
    QTest::mouseClick(f.Grid->viewport(), Qt::LeftButton, {}, first);
    QMouseEvent secondPress(QEvent::MouseButtonDblClick, second, f.Grid->viewport()->mapToGlobal(second),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.Grid->viewport(), &secondPress);
    EXPECT_EQ(dbl.count(), 0);
    EXPECT_EQ(f.Grid->currentIndex().row(), 1);
    // Below the last row there is no row to act on.
    const QPoint below(second.x(), f.Grid->viewport()->height() - 2);
    ASSERT_FALSE(f.Grid->indexAt(below).isValid());
    QTest::mouseClick(f.Grid->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(f.Grid->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(dbl.count(), 0);
    QTest::mouseClick(f.Grid->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(f.Grid->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(dbl.count(), 1);
}

TEST(GlobalGrid, SetGridColumnTitleTitlesTheFirstColumnOfTheFieldExactlyThroughTheCodePage) {
    testenv::ProgramFolder folder;
    GridFixture f({"Data", "data", "data"});
    Global::SetGridColumnTitle(f.Grid.get(), "data", QStringLiteral("Žodis Ж"));
    EXPECT_EQ(f.Grid->ColumnTitle(0), QStringLiteral("Data"));
    EXPECT_EQ(f.Grid->ColumnTitle(1), QStringLiteral("Žodis ?"));
    EXPECT_EQ(f.Grid->ColumnTitle(2), QStringLiteral("data"));
    Global::SetGridColumnTitle(nullptr, "Data", "x");  // no grid: nothing

    // The stored layout brings the title back to the first column only.
    ASSERT_TRUE(f.Grid->SaugotiDuomenis());
    GridFixture again({"Data", "data", "data"});
    EXPECT_EQ(again.Grid->ColumnTitle(1), QStringLiteral("Žodis ?"));
    EXPECT_EQ(again.Grid->ColumnTitle(2), QStringLiteral("data"));
}

TEST(GlobalGrid, GridSelectionGivesTheEdgesOfTheSelectedRectangle) {
    testenv::ProgramFolder folder;
    GridFixture f({"ID", "Data", "Tema"});
    f.Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    QItemSelection selection(f.Source.index(1, 0), f.Source.index(2, 1));
    f.Grid->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const struct {
        QAbstractItemView* Grid;
        int Which;
        int Expected;
    } cases[] = {{f.Grid.get(), 1, 0},  {f.Grid.get(), 2, 1},  {f.Grid.get(), 3, 1}, {f.Grid.get(), 4, 2},
                 {f.Grid.get(), 0, -1}, {f.Grid.get(), 5, -1}, {nullptr, 2, -1}};
    for (const auto& c : cases) EXPECT_EQ(Global::GridSelection(c.Grid, c.Which), c.Expected) << c.Which;

    // Nothing highlighted: no rectangle, though a cell is current.
    f.Grid->selectionModel()->clearSelection();
    f.Grid->selectionModel()->setCurrentIndex(f.Source.index(2, 2), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(Global::GridSelection(f.Grid.get(), 1), -1);
    EXPECT_EQ(Global::GridSelection(f.Grid.get(), 4), -1);
}

TEST(GlobalGrid, GridSelectionCountsTheStringGridTitleRow) {
    TAdvStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.FocusCell(1, 2);
    EXPECT_EQ(Global::GridSelection(&grid, 2), grid.Row());
    EXPECT_EQ(Global::GridSelection(&grid, 1), grid.Col());
}

// Every kind of list the program has chooses by one rule: the current row while it is highlighted,
// or nothing. The database grid keeps its query on the current row, so the query reads the chosen
// row's fields whenever there is one.
TEST(ItemChoice, EveryKindOfListChoosesTheHighlightedCurrentRowOrNothing) {
    testenv::ProgramFolder folder;
    GridFixture db({"ID", "Data"}, QStringLiteral("GridPamokos"), 6);
    int queryRow = -1;
    db.Source.OnCurrentRowChanged = [&queryRow](int row) { queryRow = row; };
    const auto stringGrid = [](TGridSelectMode mode) {
        auto grid = std::make_unique<TAdvStringGrid>();
        grid->SetColCount(3);
        grid->SetFixedCols(1);
        grid->SetRowCount(7);
        grid->SetSelectMode(mode);
        grid->resize(400, 300);
        grid->show();
        return grid;
    };
    const auto rows = stringGrid(smRow);
    const auto range = stringGrid(smRowRange);
    const auto cells = stringGrid(smCell);
    QListWidget single;
    QListWidget extended;
    extended.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (QListWidget* list : {&single, &extended}) {
        for (int i = 0; i < 6; ++i) list->addItem(QStringLiteral("Eilutė %1").arg(i));
        list->show();
    }
    const struct {
        const char* Name;
        QAbstractItemView* View;
        std::function<int()> Chosen;  // the list's own accessor, as a model row
        int Column;                   // the column clicked
    } lists[] = {
        {"database grid", db.Grid.get(), [&] { return db.Grid->ChosenRow(); }, 1},
        {"string grid, rows", rows.get(), [&] { return std::max(rows->ChosenRow() - 1, -1); }, 1},
        {"string grid, row ranges", range.get(), [&] { return std::max(range->ChosenRow() - 1, -1); }, 1},
        {"string grid, cells", cells.get(), [&] { return std::max(cells->ChosenRow() - 1, -1); }, 1},
        {"single-select list", &single, [&] { return ItemChoice::ChosenRow(&single); }, 0},
        {"multi-select list", &extended, [&] { return ItemChoice::ChosenRow(&extended); }, 0},
    };
    constexpr int Anchor = 2;
    for (const auto& list : lists) {
        for (const testenv::RowChoiceCase& c : testenv::RowChoiceCases()) {
            SCOPED_TRACE(std::string(list.Name) + ", " + c.Name);
            list.View->clearSelection();
            c.Act(list.View, Anchor, list.Column);
            const std::optional<int> expected = testenv::ChosenAfter(c, list.View, Anchor);
            EXPECT_EQ(list.Chosen(), expected.value_or(-1));
            if (list.View == db.Grid.get() && expected) EXPECT_EQ(queryRow, *expected);
        }
    }
    // Nothing but the focus: the first row is current, nothing is chosen.
    QListWidget fresh;
    fresh.addItem(QStringLiteral("Vienintelė"));
    fresh.show();
    fresh.setFocus();
    fresh.setCurrentRow(0, QItemSelectionModel::NoUpdate);
    EXPECT_EQ(ItemChoice::ChosenRow(&fresh), -1);
    EXPECT_EQ(ItemChoice::ChosenItem(&fresh), nullptr);
    EXPECT_EQ(ItemChoice::ChosenRow(nullptr), -1);
}

// Of two highlighted rows the current one is drawn framed whole; a row that only has the keyboard
// is framed while the grid has it.
TEST(ItemChoice, TheCurrentRowIsFramedWhole) {
    testenv::ProgramFolder folder;
    GridFixture f({"ID", "Data", "Tema"}, QStringLiteral("GridPamokos"), 6);
    testenv::ClickRow(f.Grid.get(), 1);
    testenv::ClickRow(f.Grid.get(), 3, -1, Qt::ControlModifier);
    ASSERT_EQ(f.Grid->ChosenRow(), 3);
    const QColor highlight = f.Grid->palette().color(QPalette::Active, QPalette::Highlight);
    const QRgb framed = highlight.darker(220).rgb();
    const auto colourAt = [&](int row, int column, bool bottom) -> QRgb {
        const QImage image = f.Grid->viewport()->grab().toImage();
        const QRect cell = f.Grid->visualRect(f.Source.index(row, column));
        const int y = bottom ? cell.bottom() - 1 : cell.top() + 1;
        return image.pixel(cell.center().x() * image.width() / f.Grid->viewport()->width(),
                           y * image.height() / f.Grid->viewport()->height());
    };
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(colourAt(3, column, false), framed) << "the current row's frame, top";
        EXPECT_EQ(colourAt(3, column, true), framed) << "the current row's frame, bottom";
        EXPECT_NE(colourAt(1, column, false), framed) << "the other highlighted row: no frame";
    }
    // Ctrl+Up leaves both highlighted and frames the row above, which is not chosen.
    testenv::PressKey(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(f.Grid->ChosenRow(), -1);
    if (f.Grid->hasFocus()) EXPECT_EQ(colourAt(2, 1, false), highlight.rgb());
    EXPECT_NE(colourAt(3, 1, false), framed) << "the frame left the row it framed";
}
