// The attendance sheet: layout, one choice per row, marks, colours, hints, buttons, the keyboard,
// and re-reading a row from the database.
#include <gtest/gtest.h>

#include <QTest>

#include "core/App.h"
#include "core/texts/Lng.h"
#include "lessongrid_fixture.h"

using namespace lessontest;

namespace {

// After grouping: 0 mark, 1 "*", 2 student, 3 comments, 4 and up the attendance types.
constexpr int Mark = 0;
// Clicks on the button in this column reach the listener's Buttons list, but only for an enrolled
// student's row.
constexpr int Star = 1;
constexpr int Name = 2;
constexpr int Comments = 3;
// Type columns follow in the order of the elements given, so FirstType + 1 is the second element
// ("n", object 20, in LoadClass).
constexpr int FirstType = 4;

// Counts every radio cell in the grid, header and group rows included, so a layout test also
// catches radios where they must not be.
int RadioCount(const TAdvStringGrid& grid) {
    int count = 0;
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int col = 0; col < grid.ColCount(); ++col) count += grid.IsRadio(col, row) ? 1 : 0;
    return count;
}

// Each test gets its own shown grid, a listener recording checks and button clicks, and a sheet
// bound to both.
class AttendanceGridTest : public ::testing::Test {
protected:
    // Ona and Petras in 5a, Jonas in 5b; types 10 "+" and 20 "n".
    void LoadClass(bool showComments = false) {
        // This comment text shows in the comments column only when LoadGrid is given showComments.
        in.Student(1, "Ona", "5a").Pazymys_Info = "Pavėlavo";
        in.Student(2, "Jonas", "5b");
        in.Student(3, "Petras", "5a");
        in.Element(10, "+");
        in.Element(20, "n");
        sheet.LoadGrid(in.Students, in.Elements, in.Selected, showComments);
    }
    // With several records of one student this finds the first of their rows, which is the one
    // that answers clicks and hints.
    int Row(unsigned int student) const { return RowOf(*grid, Name, student); }

    // The grid is declared before the sheet because members are built in declaration order and the
    // sheet takes the grid's pointer.
    std::unique_ptr<TAdvStringGrid> grid = ShownGrid();
    AttendanceListener listener;
    TLessonGrid sheet{grid.get(), &listener};
    Input in;
};

// With no elements one value column still stands, so the four fixed columns give 5 columns rather
// than 4; with no students one empty row stands under the header.
TEST_F(AttendanceGridTest, EmptyListsAndNullEntriesGiveTheirOwnLayout) {
    struct Case {
        const char* name;
        int students;
        int elements;
        bool nulls;
        int cols;  // after grouping
        int rows;  // header included
        int radios;
    };
    const Case cases[] = {
        {"no elements: one value column without caption", 2, 0, false, 5, 4, 0},
        {"no students: one empty row", 0, 2, false, 6, 2, 0},
        {"nulls are skipped", 2, 2, true, 6, 4, 4},
    };
    // The nulls case gives the same 4 rows and 4 radios (2 students times 2 types) as two students
    // and two types would, so null entries add neither rows nor radios.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input input;
        for (int i = 0; i < c.students; ++i) {
            // A null goes before each real entry, so the lists alternate; the sheet's own lists
            // must still hold only the real entries, in order.
            if (c.nulls) input.Students.append(nullptr);
            input.Student(i + 1, QStringLiteral("S%1").arg(i + 1));
        }
        for (int i = 0; i < c.elements; ++i) {
            if (c.nulls) input.Elements.append(nullptr);
            input.Element(10 * (i + 1), QStringLiteral("E%1").arg(i + 1));
        }
        sheet.LoadGrid(input.Students, input.Elements, input.Selected, false);
        EXPECT_EQ(grid->ColCount(), c.cols);
        EXPECT_EQ(grid->RowCount(), c.rows);
        EXPECT_EQ(RadioCount(*grid), c.radios);
        ASSERT_EQ(static_cast<int>(sheet.Students().size()), c.students);
        ASSERT_EQ(static_cast<int>(sheet.Elements().size()), c.elements);
        for (int i = 0; i < c.students; ++i) EXPECT_EQ(sheet.Students()[i]->MokinioID, unsigned(i + 1));
        for (int i = 0; i < c.elements; ++i) EXPECT_EQ(sheet.Elements()[i]->ID, unsigned(10 * (i + 1)));
        // The lone value column has neither caption nor element object.
        if (c.elements == 0) {
            EXPECT_EQ(grid->Cells(FirstType, 0), "");
            EXPECT_EQ(grid->Objects(FirstType, 0), 0);
        }
    }
}

TEST_F(AttendanceGridTest, RowsAreGroupedAndPreselectionOnlyMarksKnownPairs) {
    // Only the pair of student 1 and type 20 names both a student and a type in the grid; the
    // other two pairs must be dropped without effect.
    in.Selected = {{1, 20}, {2, 99}, {42, 10}};
    LoadClass(true);

    // Group headers carry no student and no radio; students keep their order within a group.
    const QList<std::pair<bool, QString>> layout = {
        {true, "5a"}, {false, "Ona"}, {false, "Petras"}, {true, "5b"}, {false, "Jonas"}};
    // One column header row plus two group headers and three students gives 6 rows.
    ASSERT_EQ(grid->RowCount(), 1 + layout.size());
    for (int i = 0; i < layout.size(); ++i) {
        EXPECT_EQ(grid->IsNode(i + 1), layout[i].first);
        // A group header writes its class in column 1, a student row its name in the Name column.
        EXPECT_EQ(grid->Cells(layout[i].first ? 1 : Name, i + 1), layout[i].second);
        if (layout[i].first) EXPECT_FALSE(grid->IsRadio(FirstType, i + 1));
    }
    // The mark, star, student and comments columns stay fixed while the type columns scroll.
    EXPECT_EQ(grid->FixedCols(), 4);
    EXPECT_EQ(grid->Cells(FirstType + 1, 0), "n");
    EXPECT_EQ(grid->Objects(FirstType + 1, 0), 20);
    EXPECT_EQ(grid->Cells(Comments, 0), Lng(349));
    EXPECT_EQ(grid->Cells(Comments, Row(1)), "Pavėlavo");
    EXPECT_TRUE(grid->HasButton(Star, Row(2)));

    // A chosen radio reads 0 and an unchosen one 9, as the click tests below also show.
    EXPECT_EQ(grid->RadioIdx(FirstType + 1, Row(1)), 0);
    EXPECT_EQ(grid->RadioIdx(FirstType, Row(1)), 9);
    for (unsigned int student : {2u, 3u})
        for (int col = FirstType; col <= FirstType + 1; ++col) EXPECT_EQ(grid->RadioIdx(col, Row(student)), 9);
    // The mark is 0 on a row with a choice and 1 without one, so Jonas, whose pair named an
    // unknown type, keeps it.
    EXPECT_EQ(grid->Objects(Mark, Row(1)), 0);
    EXPECT_EQ(grid->Objects(Mark, Row(2)), 1);
    EXPECT_EQ(grid->Objects(Mark, Row(3)), 1);
}

TEST_F(AttendanceGridTest, AClickKeepsOneChoicePerRowClearsTheMarkAndTellsTheListener) {
    // Student 4 is in 5a but not enrolled, which the click and star checks below depend on.
    in.Student(4, "Svečias", "5a", "Svečias");
    LoadClass();
    ClickAt(*grid, grid->RadioItemRect(FirstType, Row(1), 0));
    // The second click moves the row's one choice to "n", and the listener hears both clicks in
    // order.
    ClickAt(*grid, grid->RadioItemRect(FirstType + 1, Row(1), 0));
    EXPECT_EQ(grid->RadioIdx(FirstType, Row(1)), 9);
    EXPECT_EQ(grid->RadioIdx(FirstType + 1, Row(1)), 0);
    EXPECT_EQ(grid->Objects(Mark, Row(1)), 0);
    EXPECT_EQ(listener.Checks, (QList<std::pair<unsigned int, unsigned int>>{{1, 10}, {1, 20}}));

    // A row whose student is not enrolled loses the radio clicked and reaches nobody.
    ClickAt(*grid, grid->RadioItemRect(FirstType, Row(4), 0));
    EXPECT_FALSE(grid->IsRadio(FirstType, Row(4)));
    EXPECT_TRUE(grid->IsRadio(FirstType + 1, Row(4)));
    EXPECT_EQ(listener.Checks.size(), 2);

    // Only Ona's star reaches the listener; the unenrolled student's click is lost.
    ClickAt(*grid, grid->ButtonRect(Star, Row(2)));
    ClickAt(*grid, grid->ButtonRect(Star, Row(4)));
    EXPECT_EQ(listener.Buttons, QList<unsigned int>{2});
}

TEST_F(AttendanceGridTest, WithoutAListenerAClickStillUpdatesTheRow) {
    auto otherGrid = ShownGrid();
    // A null listener is allowed: clicks must still set the radio and clear the mark.
    TLessonGrid quiet(otherGrid.get(), nullptr);
    in.Student(1, "Ona");
    in.Element(10, "+");
    quiet.LoadGrid(in.Students, in.Elements, in.Selected, false);
    const int row = RowOf(*otherGrid, Name, 1);
    ClickAt(*otherGrid, otherGrid->RadioItemRect(FirstType, row, 0));
    ClickAt(*otherGrid, otherGrid->ButtonRect(Star, row));
    EXPECT_EQ(otherGrid->RadioIdx(FirstType, row), 0);
    EXPECT_EQ(otherGrid->Objects(Mark, row), 0);
}

TEST_F(AttendanceGridTest, RowsArePaintedRedTealOrWhiteWithABandOnEveryFifthType) {
    const TDateTime lessonDate = TDateTime::Encode(2024, 10, 1);
    in.Student(1, "Plain");
    in.Student(2, "Noted").Pastaba = "Serga";
    in.Student(3, "LeftBefore", "5a", "Išvykęs").IsejimoData = TDateTime::Encode(2024, 9, 15);
    in.Student(4, "LeavesLater", "5a", "Išvykęs").IsejimoData = TDateTime::Encode(2024, 12, 1);
    in.Student(5, "Commented").ArElgesys = true;
    for (unsigned int id = 1; id <= 6; ++id) in.Element(id * 10, QString::number(id));
    in.Selected = {{1, 10}};
    sheet.LoadGrid(in.Students, in.Elements, in.Selected, false);

    // Before the card writes the lesson date every student who is not enrolled is red.
    EXPECT_EQ(LookOf(*grid, FirstType, Row(4)).Brush, GridColors::clRed);
    // Setting the date after loading repaints without a reload: student 4 leaves after the lesson
    // day and turns white, while student 3 left before it and stays red.
    sheet.LessonDate = lessonDate;

    // With six types only this column gets the band.
    const int band = FirstType + 4;  // the fifth type column
    struct Case {
        unsigned int student;
        int col;
        QColor brush;
    };
    // Red outranks the band for student 3, while a note's teal gives way to it for student 2.
    const Case cases[] = {
        {1, FirstType, GridColors::clWhite}, {1, band, App().LessonGridBandColor}, {1, Name, GridColors::clWhite},
        {2, FirstType, GridColors::clTeal},  {2, band, App().LessonGridBandColor}, {3, FirstType, GridColors::clRed},
        {3, band, GridColors::clRed},        {4, FirstType, GridColors::clWhite},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookOf(*grid, c.col, Row(c.student)).Brush, c.brush) << c.student << " column " << c.col;

    // Names: bold; red while nothing is chosen, yellow with a comment or behaviour note.
    EXPECT_TRUE(LookOf(*grid, Name, Row(1)).Bold);
    EXPECT_NE(LookOf(*grid, Name, Row(1)).FontColor, GridColors::clRed);
    // Student 2 has no choice, so the name is red; student 5 has none either, but the behaviour
    // note makes it yellow.
    EXPECT_EQ(LookOf(*grid, Name, Row(2)).FontColor, GridColors::clRed);
    EXPECT_EQ(LookOf(*grid, Name, Row(5)).FontColor, GridColors::clYellow);
    EXPECT_TRUE(LookOf(*grid, 1, 1).Bold);  // the group header's text
    EXPECT_TRUE(LookOf(*grid, FirstType, 0).Bold);
    // Type captions are centred in the header.
    EXPECT_EQ(grid->model()->headerData(FirstType, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

TEST_F(AttendanceGridTest, TwoRecordsOfOneStudentBothPaintButTheFirstAnswersClicksAndHints) {
    in.Student(1, "Ona");
    in.Student(1, "Ona again", "5a", "Svečias").Pastaba = "Išvyko į olimpiadą";
    in.Student(1, "Ona third").Pastaba = "Antra pastaba";
    in.Element(10, "+");
    sheet.LoadGrid(in.Students, in.Elements, in.Selected, false);
    sheet.LessonDate = TDateTime::Encode(2024, 10, 1);
    // The hint comes from the second record's note, not the third's, though the first row is the
    // one found.
    const int row = Row(1);                                              // the first of the three rows
    EXPECT_EQ(LookOf(*grid, FirstType, row).Brush, GridColors::clTeal);  // the later records paint too
    EXPECT_EQ(grid->CellHint(Name, row), "Išvyko į olimpiadą");
    ClickAt(*grid, grid->RadioItemRect(FirstType, row, 0));
    // Three records of one student still give one check for one click.
    EXPECT_EQ(listener.Checks.size(), 1);
}

TEST_F(AttendanceGridTest, ChoosingByCodeSelectsTellsTheListenerAndClearsTheMark) {
    LoadClass();
    sheet.SelectElementAndCheck(2, 20);
    EXPECT_EQ(grid->RadioIdx(FirstType + 1, Row(2)), 0);
    EXPECT_EQ(grid->Objects(Mark, Row(2)), 0);
    EXPECT_EQ(listener.Checks, (QList<std::pair<unsigned int, unsigned int>>{{2, 20}}));
    // An unknown student or an unknown type changes nothing and tells no one.
    sheet.SelectElementAndCheck(42, 20);  // not in the grid
    sheet.SelectElementAndCheck(2, 99);
    EXPECT_EQ(listener.Checks.size(), 1);
}

TEST_F(AttendanceGridTest, TheTeacherMarksTheWholeClassWithArrowsAndSpace) {
    LoadClass();  // 1 "5a", 2 Ona, 3 Petras, 4 "5b", 5 Jonas
    grid->setFocus();
    grid->FocusCell(FirstType, Row(1));
    // Space chooses "+" for Ona, Down moves to Petras and Space chooses "+", two Downs pass the 5b
    // header to Jonas, Right moves to "n" and Space chooses it.
    for (int key :
         {Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Space})
        QTest::keyClick(grid.get(), static_cast<Qt::Key>(key));
    EXPECT_EQ(listener.Checks, (QList<std::pair<unsigned int, unsigned int>>{{1, 10}, {3, 10}, {2, 20}}));
    for (unsigned int student : {1u, 2u, 3u}) EXPECT_EQ(grid->Objects(Mark, Row(student)), 0);
}

class AttendanceRefreshTest : public SchoolDbTest {};

// Here the sheet reads the database the fixture sets up, so a re-read replaces what LoadGrid
// preselected.
TEST_F(AttendanceRefreshTest, ARowIsReReadWithAndWithoutAStoredType) {
    auto grid = ShownGrid();
    AttendanceListener listener;
    TLessonGrid sheet(grid.get(), &listener);
    Input in;
    in.Student(1, "Ona");
    in.Student(2, "Jonas");
    in.Element(10, "+");
    in.Element(20, "n");
    in.Selected = {{1, 10}, {2, 10}};
    sheet.LoadGrid(in.Students, in.Elements, in.Selected, false);

    sheet.RefreshStudentRow(1, 1);  // stored type 20
    // The preselected "+" is cleared and the stored "n" chosen, leaving one choice and no mark.
    EXPECT_EQ(grid->RadioIdx(FirstType, RowOf(*grid, Name, 1)), 9);
    EXPECT_EQ(grid->RadioIdx(FirstType + 1, RowOf(*grid, Name, 1)), 0);
    EXPECT_EQ(grid->Objects(Mark, RowOf(*grid, Name, 1)), 0);

    sheet.RefreshStudentRow(2, 1);  // nothing stored: empty row, red name
    const int jonas = RowOf(*grid, Name, 2);
    EXPECT_EQ(grid->RadioIdx(FirstType, jonas), 9);
    EXPECT_EQ(grid->Objects(Mark, jonas), 1);
    EXPECT_EQ(LookOf(*grid, Name, jonas).FontColor, GridColors::clRed);

    // A re-read never tells the listener, whatever the row holds.
    sheet.RefreshStudentRow(42, 1);  // not in the grid: nothing happens
    EXPECT_TRUE(listener.Checks.isEmpty());
}

}  // namespace
