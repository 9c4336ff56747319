// The term-grades sheet as loaded: the all-grades cell, empty layouts, averages, levels and sums
// with their header, evaluations shown as chosen cells or as text, colours and the row button.
#include <gtest/gtest.h>

#include "core/GlobalFormats.h"
#include "core/Klasesconfig.h"
#include "termgrades_fixture.h"

using namespace termtest;

namespace {

// Unlike the popup tests, this fixture has no database: the sheet is loaded straight from `in`,
// and a test changes options or `in` and then calls Load again.
class TermSheetTest : public ::testing::Test {
protected:
    // The defaults load radio input with averages (mode 0), the all-grades header and no caption
    // of its own.
    void Load(const QString& inputType = "radio", bool sumMode = false, int averageMode = 0, bool showAll = true,
              const QString& header = QString()) {
        sheet.LoadGrid(in.Students, in.Elements, in.Selected, 1, inputType, sumMode, averageMode, showAll, header);
    }
    int Row(unsigned int student) const { return lessontest::RowOf(*grid, Name, student); }
    // Every student gets grade type 1 and class "5a"; tipas sets the row kind, such as a guest or
    // a leaver.
    TStudent& Student(unsigned int id, const QString& tipas = "Mokinys") {
        TStudent& s = in.Student(id, QStringLiteral("Mokinys %1").arg(id), "5a", tipas);
        s.PazymioTipasID = 1;
        return s;
    }
    // A stored evaluation of system 1 as the card's loader hands it over (and preselects it).
    TStudent& Evaluated(unsigned int id, unsigned int code, const QString& shown, bool confirmed) {
        TStudent& s = Student(id);
        s.PazymioSistemaID = 1;
        s.VertSistSkaitine = true;
        s.PazymysID = static_cast<int>(code);
        s.Pazymys_Value = shown;
        s.PazymysPatv = confirmed;
        // Appending the student and code to Selected preselects that value, as a stored evaluation
        // would be.
        in.Selected.append({id, code});
        return s;
    }
    void TenValues() {
        // Value codes run 1000100 to 1001000 for "1" to "10", so ValueColumn(1000500) is the fifth
        // value column.
        for (unsigned int v = 1; v <= 10; ++v) in.Element(1000000 + 100 * v, QString::number(v), 1, true);
    }

    std::unique_ptr<TAdvStringGrid> grid = lessontest::ShownGrid();
    TermOptions options;
    TermListener listener;
    TLessonGrid4 sheet{1,
                       grid.get(),
                       &listener,
                       false,
                       &options.ShowAll,
                       &options.Modules,
                       &options.ModuleDisciplines,
                       &options.Activities,
                       &options.Sums};
    Input in;
};

TEST_F(TermSheetTest, EmptyLayoutsKeepOneValueColumnAndOneRowWithoutCells) {
    Student(1);
    Student(2);
    Load();
    // No values: one value column without caption or object, and nothing to click in it.
    EXPECT_EQ(grid->ColCount(), 8);
    EXPECT_EQ(grid->Cells(FirstValue, 0), "");
    EXPECT_EQ(grid->Objects(FirstValue, 0), 0);
    EXPECT_EQ(RadioCount(*grid, Row(1)), 0);
    EXPECT_FALSE(grid->IsEditable(FirstValue, Row(1)));
    EXPECT_EQ(grid->FixedCols(), 7);

    in = Input();
    in.Element(1000900, "9", 1, true);
    in.Element(1001000, "10", 1, true);
    // With values but no students there is one header row and one empty row. It has no object and
    // no radio or editor, and the average header has no total, in both sum and average mode.
    for (bool sums : {false, true}) {
        options.Sums.setChecked(sums);
        Load("edit");
        EXPECT_EQ(grid->RowCount(), 2);
        EXPECT_EQ(grid->Objects(Name, 1), 0);
        EXPECT_FALSE(grid->IsRadio(FirstValue, 1));
        EXPECT_FALSE(grid->IsEditable(FirstValue, 1));
        // In sum mode the header is only the caption; otherwise the total average in brackets is
        // "-" when nothing counts.
        EXPECT_EQ(grid->Cells(Average, 0), sums ? Lng(442) : Lng(621) + "\n(-)");
        EXPECT_EQ(sheet.TotalAverage(), "");
    }
}

TEST_F(TermSheetTest, TheAverageColumnShowsAveragesLevelsOrSumsWithTheirTotal) {
    // The Lithuanian locale makes the decimal comma: 8,5 and 9 average to 8,75.
    LocaleScope locale(Lithuanian);
    struct Line {
        QString tipas, vidurkis;
        int zod, sktAndZod;
        QString suma, kaupiamasis, kaupiamasisSuma;
    };
    // The guest counts in no total; "-" and a word are no numbers.
    const Line rows[] = {
        {"Mokinys", "8,5", 2, 1, "17", "", "25"}, {"Mokinys", "9", 3, 4, "27", "8,75", "35"},
        {"Mokinys", "-", 3, 4, "", "", ""},       {"Mokinys", "abc", -1, 9, "", "", ""},
        {"Svečias", "2", 0, 0, "4", "2", "4"},
    };
    for (unsigned int i = 0; i < std::size(rows); ++i) {
        TStudent& s = Student(i + 1, rows[i].tipas);
        s.Vidurkis = rows[i].vidurkis;
        s.VidurkisZod = rows[i].zod;
        s.VidurkisSktAndZod = rows[i].sktAndZod;
        s.SumaVisi = rows[i].suma;
        s.Kaupiamasis = rows[i].kaupiamasis;
        s.KaupiamasisSuma = rows[i].kaupiamasisSuma;
    }
    const auto level = [](int l) { return Global::VertinimoLygisName(static_cast<unsigned int>(l)); };
    struct Case {
        const char* name;
        bool sumMode;
        int averageMode;
        QString header;
        QStringList shown;  // column 4 of students 1 to 4
        QString cumulativeOfSecond;
    };
    // Level mode 2 uses the number-and-word level: 1, 4 and 4 average 3, while 9 is shown as "-"
    // and left out.
    const Case cases[] = {
        {"numbers: 8,5 and 9 make 8,75", false, 0, Lng(621) + "\n(8,75)", {"8,5", "9", "-", "abc"}, "8,75"},
        // 2, 3 and 3 make 2.67: level 2; -1 is no level.
        {"levels of the average",
         false,
         1,
         Lng(621) + "\n(" + level(2) + ")",
         {level(2), level(3), level(3), "-"},
         "8,75"},
        {"levels of numbers and words",
         false,
         2,
         Lng(621) + "\n(" + level(3) + ")",
         {level(1), level(4), level(4), "-"},
         "8,75"},
        {"sums", true, 0, Lng(442), {"17", "27", "", ""}, "35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Sums checkbox is set along with sumMode, so both agree for the header and SumMode().
        options.Sums.setChecked(c.sumMode);
        Load("radio", c.sumMode, c.averageMode);
        EXPECT_EQ(grid->Cells(Average, 0), c.header);
        for (unsigned int id = 1; id <= 4; ++id) EXPECT_EQ(grid->Cells(Average, Row(id)), c.shown[id - 1]) << id;
        // The cumulative column shows Kaupiamasis in average modes and KaupiamasisSuma in sum
        // mode: "8,75" against "35" for student 2.
        EXPECT_EQ(grid->Cells(Cumulative, Row(2)), c.cumulativeOfSecond);
        EXPECT_EQ(grid->Cells(Cumulative, 0), Lng(617));
        EXPECT_EQ(sheet.SumMode(), c.sumMode);
    }

    // Without any cumulative value the column has no caption.
    for (TStudent* s : in.Students) s->Kaupiamasis.clear();
    // Loaded afresh, the column's caption depends only on whether any row has a cumulative value.
    Load();
    EXPECT_EQ(grid->Cells(Cumulative, 0), "");
}

TEST_F(TermSheetTest, TheGradeListIsDrawnInItsColoursAndTheRestAsTyped) {
    TStudent& s = Student(1);
    s.PazymiaiVisi = "9,10";
    s.PazymiaiVisiSpalvos = "0,16711680";
    s.MokinioName = "<b>Mokinys</b>";
    Load();
    const int row = Row(1);
    for (int col = 0; col < grid->ColCount(); ++col) {
        // Only the all-grades cell is rich text; the header row never is.
        EXPECT_EQ(grid->IsRichText(col, row), col == Grades) << col;
        EXPECT_FALSE(grid->IsRichText(col, 0)) << col;
    }
    // The name is shown with its tags as literal text, because its cell is not rich text.
    EXPECT_EQ(grid->Cells(Name, row), "<b>Mokinys</b>");
    // The red "10" is painted red: the cell is drawn as rich text, as it always was.
    const QRect cell = grid->CellRect(Grades, row);
    const QImage image = grid->viewport()->grab(cell).toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Counts strongly red pixels (red over 180, green and blue under 90); more than 5 show
            // the "10" was painted in its colour.
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ++red;
        }
    EXPECT_GT(red, 5);
}

TEST_F(TermSheetTest, EvaluationsShowAsChosenCellsOrAsConfirmedText) {
    TenValues();
    Evaluated(1, 1000900, "9", false);
    Evaluated(2, 1001000, "10", true);
    Student(3);
    in.Selected.append({3, 1000500});  // not student 3's evaluation: marks nothing
    Load();
    const int nine = ValueColumn(*grid, 1000900);
    const int ten = ValueColumn(*grid, 1001000);

    // A preselected, unconfirmed value stays a radio with a single blank item, and that item is
    // chosen.
    EXPECT_EQ(grid->RadioIdx(nine, Row(1)), 0);
    EXPECT_EQ(grid->Objects(nine, Row(1)), 1);
    EXPECT_EQ(grid->CellAt(nine, Row(1))->RadioGroup->Items, QStringList{" "});
    // Student 3 has nothing chosen, so all ten value cells keep their radios.
    EXPECT_EQ(RadioCount(*grid, Row(3)), 10);
    EXPECT_EQ(grid->Objects(ValueColumn(*grid, 1000500), Row(3)), 0);
    // A confirmed evaluation: no radio left in the row, the value as text with a comment.
    EXPECT_EQ(RadioCount(*grid, Row(2)), 0);
    EXPECT_EQ(grid->Cells(ten, Row(2)), "10");
    EXPECT_EQ(grid->Comment(ten, Row(2)), "10");
    // A confirmed value becomes text with object 2, and the Value column repeats it.
    EXPECT_EQ(grid->Objects(ten, Row(2)), 2);
    EXPECT_EQ(grid->Cells(Value, Row(2)), "10");

    struct Case {
        unsigned int student;
        int col;
        QColor brush;
    };
    // Checked to be the fifth value column, so the band-colour case tests that column and not
    // another.
    const int band = ValueColumn(*grid, 1000500);  // the fifth value column
    ASSERT_EQ(band, FirstValue + 4);
    // Unconfirmed is yellow, confirmed money green. Student 3's fifth value column takes the band
    // colour, its first value column the plain base colour.
    const Case cases[] = {{1, nine, GridColors::clYellow},
                          {2, ten, GridColors::clMoneyGreen},
                          {3, band, App().LessonGridBandColor},
                          {3, FirstValue, grid->palette().color(QPalette::Base)}};
    for (const Case& c : cases)
        EXPECT_EQ(lessontest::LookOf(*grid, c.col, Row(c.student)).Brush, c.brush) << c.student << " " << c.col;
    const auto confirmed = lessontest::LookOf(*grid, ten, Row(2));
    EXPECT_TRUE(confirmed.Bold);
    EXPECT_EQ(confirmed.PointSize, 11);
    // The Value column shows the stored evaluation in red bold at 11 points.
    const auto stored = lessontest::LookOf(*grid, Value, Row(1));
    EXPECT_EQ(stored.FontColor, GridColors::clRed);
    EXPECT_TRUE(stored.Bold);
    EXPECT_EQ(stored.PointSize, 11);
}

TEST_F(TermSheetTest, TwoOptionsChooseLForAnUnconfirmedAndPForAConfirmedEvaluation) {
    // The fourth constructor argument true gives each value radio the two items "P" and "L".
    TLessonGrid4 twoOptions(1, grid.get(), &listener, true, &options.ShowAll, &options.Modules,
                            &options.ModuleDisciplines, &options.Activities, &options.Sums);
    TenValues();
    Evaluated(1, 1000900, "9", false);
    Evaluated(2, 1001000, "10", true);
    twoOptions.LoadGrid(in.Students, in.Elements, in.Selected, 1, "radio", false, 0, true, QString());
    const int nine = ValueColumn(*grid, 1000900);
    const int ten = ValueColumn(*grid, 1001000);
    EXPECT_EQ(grid->CellAt(nine, Row(1))->RadioGroup->Items, (QStringList{"P", "L"}));
    // Index 1, "L", is chosen for the unconfirmed evaluation.
    EXPECT_EQ(grid->RadioIdx(nine, Row(1)), 1);
    EXPECT_EQ(lessontest::LookOf(*grid, nine, Row(1)).Brush, GridColors::clYellow);
    // "P" was chosen, then the row turned into text.
    EXPECT_EQ(RadioCount(*grid, Row(2)), 0);
    EXPECT_EQ(grid->Objects(ten, Row(2)), 2);
    EXPECT_EQ(grid->Cells(ten, Row(2)), "10");
}

TEST_F(TermSheetTest, TypedEvaluationsFillEveryValueCellInTheirColour) {
    // Typed input with two values whose codes match neither evaluation: the evaluation text still
    // fills every value cell.
    in.Element(1, "Įvertinimas", 1, true);
    in.Element(2, "Kitas", 1, true);
    Evaluated(1, 1000900, "9", false);
    Evaluated(2, 1001000, "10", true);
    Student(3);
    Load("edit");
    for (int col : {FirstValue, FirstValue + 1}) {
        EXPECT_TRUE(grid->IsEditable(col, Row(3)));
        EXPECT_EQ(grid->Cells(col, Row(1)), "9");
        EXPECT_EQ(grid->Cells(col, Row(3)), "");
        EXPECT_EQ(lessontest::LookOf(*grid, col, Row(1)).Brush, GridColors::clYellow);
        EXPECT_EQ(lessontest::LookOf(*grid, col, Row(2)).Brush, GridColors::clMoneyGreen);
        EXPECT_EQ(lessontest::LookOf(*grid, col, Row(3)).Brush, grid->palette().color(QPalette::Base));
    }
    // Edit layouts have no radios, even in an evaluated row.
    EXPECT_EQ(RadioCount(*grid, Row(1)), 0);
}

TEST_F(TermSheetTest, LeaversArePaintedRedAndOnlyEnrolledStudentsOpenThePopup) {
    in.Element(1000900, "9", 1, true);
    Student(1);
    // Student 2 is a leaver with a leaving date.
    Student(2, "Išvykęs").IsejimoData = TDateTime::Encode(2024, 10, 1);
    Load();
    // Until the card writes the lesson date every leaver is red.
    EXPECT_EQ(lessontest::LookOf(*grid, FirstValue, Row(2)).Brush, GridColors::clRed);
    // With the lesson the day before the leaving date the row is no longer red. The look is read
    // when asked for, so no reload is needed.
    sheet.LessonDate = TDateTime::Encode(2024, 9, 30);
    EXPECT_NE(lessontest::LookOf(*grid, FirstValue, Row(2)).Brush, GridColors::clRed);
    // A lesson on the leaving date itself counts as after leaving, and every cell of the row, the
    // grades cell too, is red.
    sheet.LessonDate = TDateTime::Encode(2024, 10, 1);
    EXPECT_EQ(lessontest::LookOf(*grid, Grades, Row(2)).Brush, GridColors::clRed);
    EXPECT_NE(lessontest::LookOf(*grid, FirstValue, Row(1)).Brush, GridColors::clRed);

    // The row button of the leaver does nothing; only the enrolled student 1 reaches the listener.
    lessontest::ClickAt(*grid, grid->ButtonRect(Star, Row(2)));
    EXPECT_TRUE(listener.Buttons.isEmpty());
    lessontest::ClickAt(*grid, grid->ButtonRect(Star, Row(1)));
    ASSERT_EQ(listener.Buttons, QList<unsigned int>{1});
    // The listener receives the sheet's own record, the same one Copy returns in the popup tests.
    EXPECT_EQ(listener.ButtonRecords[0], sheet.Students()[0].get());  // the controller's own copy
    // A radio of a guest's row is taken away when clicked; nothing else happens.
    lessontest::ClickAt(*grid, grid->RadioItemRect(FirstValue, Row(2), 0));
    // Clicking the leaver's radio removes it and reports no change.
    EXPECT_FALSE(grid->IsRadio(FirstValue, Row(2)));
    EXPECT_TRUE(listener.Changed.isEmpty());
}

TEST_F(TermSheetTest, HeadersFollowTheOptionsAndAnEmptyCaptionKeepsTheLastOne) {
    Student(1);
    Load("radio", false, 0, true);
    EXPECT_EQ(grid->Cells(Grades, 0), Lng(619));
    EXPECT_EQ(grid->Cells(Value, 0), Lng(620));
    // Without the all-grades option the grades header switches from 619 to 618, and the given
    // caption heads the Value column.
    Load("radio", false, 0, false, "Pusmečio (40%)");
    EXPECT_EQ(grid->Cells(Grades, 0), Lng(618));
    EXPECT_EQ(grid->Cells(Value, 0), "Pusmečio (40%)");
    // An empty caption leaves the previous one in place instead of clearing it.
    Load("radio", false, 0, true, QString());
    EXPECT_EQ(grid->Cells(Value, 0), "Pusmečio (40%)");
}

}  // namespace
