// The daily-grades sheet against the real server: what a click or a typed value writes, how the
// routine's answers are shown, confirmation, the row re-read, colours and the row buttons.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTest>

#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "lessongrid_fixture.h"
#include "support/TestEnv.h"

using namespace lessontest;

namespace {

// After grouping: 1 "*", 2 "X", 3 student, 4 comments, 5 stored grade, 6 and up the values.
constexpr int Star = 1;
constexpr int Delete = 2;
constexpr int Name = 3;
constexpr int Grade = 5;
constexpr int FirstValue = 6;

// With the Lithuanian locale a decimal is written with a comma ("9,5") and with the English one
// with a point ("9.5"), so the same stored 9.50 must show differently under each.
const QLocale Lithuanian(QLocale::Lithuanian, QLocale::Lithuania);
const QLocale English(QLocale::English, QLocale::UnitedKingdom);

// Sets the process-wide default locale for one scope, and puts the earlier one back when the scope
// ends, so one case's locale never leaks into the next case or test.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(Saved); }

private:
    // Default-constructed before the constructor body runs, so it holds the default locale from
    // before setDefault; this is what the destructor restores.
    QLocale Saved;
};

// Each test here gets a shown grid, a fresh listener, the card's input arrays and message boxes
// routed to the seam; information boxes are recorded in Infos instead of being shown.
class GradesGridTest : public SchoolDbTest {
protected:
    void SetUp() override {
        SchoolDbTest::SetUp();
        LessonGrid::SetInformationBox([this](QWidget*, const QString& text) { Infos.append(text); });
    }
    void TearDown() override {
        // Cleared before the fixture goes away, since the installed lambda captures this.
        LessonGrid::SetInformationBox({});
        SchoolDbTest::TearDown();
    }

    // Lesson 1 lies in the open semester, lesson 2 in the locked one, and lesson 0 stands for a
    // lesson not saved yet.
    void Load(const QString& inputType = "radio", bool twoOption = false, unsigned int lesson = 1) {
        // The old sheet is destroyed before the new one is built on the same grid and listener, so
        // at no point are two sheets bound to that grid.
        sheet.reset();
        sheet = std::make_unique<TLessonGrid2>(lesson, grid.get(), &listener, twoOption);
        sheet->LoadGrid(in.Students, in.Elements, in.Selected, inputType, false);
        // Set after LoadGrid, so this date is not available while the grid is filled, only when a
        // later click or edit is handled.
        sheet->LessonDate = TDateTime::Encode(2024, 10, 1);
    }
    // The student column holds each row's student ID in its object slot; -1 when the student has
    // no row.
    int Row(unsigned int student) const { return RowOf(*grid, Name, student); }
    // Header row 0 carries each value column's element code in its object slot; -1 when no column
    // has that code.
    int ValueColumn(unsigned int code) const {
        for (int col = FirstValue; col < grid->ColCount(); ++col)
            if (grid->Objects(col, 0) == static_cast<qintptr>(code)) return col;
        return -1;
    }
    // Takes the recorded boxes out of the seam, so each call returns only the texts shown since
    // the previous call.
    static QStringList Messages() {
        QStringList texts;
        for (const auto& shown : MessageBoxSeam::TakeShown()) texts.append(shown.Text);
        return texts;
    }
    // The student's stored grade in the database and in the card's record.
    void StoreGrade(unsigned int student, int system, int code, const QString& value, bool confirmed,
                    unsigned int lesson = 1) {
        // Codes from 1000000 up stand for numbers, and list values use their own ID: 1000950
        // stores ListId 0 and Skaitinis 9.50 (LessonGrid::ValueCodeNumber), while 11 stores ListId
        // 11 and Skaitinis NULL.
        const bool numeric = code >= 1000000;
        ASSERT_TRUE(testenv::RootSql(
            Db(), QStringLiteral("UPDATE pam_faktas_mokiniai SET PazymioSistemaID = %1, Pazymys_ListId = %2, "
                                 "Pazymys_Skaitinis = %3, Pazymys_Value = '%4', PazymysPatv = '%5' "
                                 "WHERE PamokosID = %6 AND MokinioID = %7;")
                      .arg(system)
                      .arg(numeric ? 0 : code)
                      .arg(numeric ? LessonGrid::ValueCodeNumber(code) : QStringLiteral("NULL"), value,
                           confirmed ? QStringLiteral("T") : QStringLiteral("N"))
                      .arg(lesson)
                      .arg(student)));
        // Writes the same grade into the card's record, because LoadGrid reads these records
        // rather than the database; it must therefore run before Load.
        for (TStudent* s : in.Students) {
            if (s->MokinioID != student) continue;
            s->PazymioSistemaID = system;
            s->PazymysID = code;
            s->VertSistSkaitine = numeric;
            s->Pazymys_Value = value;
            s->PazymysPatv = confirmed;
        }
    }
    // Opens the cell's editor from the keyboard, types text and leaves the cell with Enter.
    void Type(int col, int row, const QString& text) {
        // The grid needs focus so that the F2 key press opens the editor on the focused cell.
        grid->setFocus();
        grid->FocusCell(col, row);
        QTest::keyClick(grid.get(), Qt::Key_F2);
        // Held as a QPointer because the editor may be deleted once the edit ends, and the wait
        // below must then see null rather than a dangling pointer.
        QPointer<QLineEdit> editor = grid->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // The whole old text is selected so that typed keys replace it; for an empty text,
        // Backspace deletes the selection and leaves the cell empty.
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The item view ends an edit from its event queue.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor || !editor->isVisible(); }, 1000));
    }

    // Declared before the sheet, as the listener is, so the sheet, which holds pointers to both,
    // is destroyed first.
    std::unique_ptr<TAdvStringGrid> grid = ShownGrid();
    GradesListener listener;
    std::unique_ptr<TLessonGrid2> sheet;
    Input in;
    // Kept for the whole test, so message boxes go to the seam and answers queued with PushAnswer
    // are used in order.
    MessageBoxSeam::InterceptScope seam;
    QStringList Infos;
};

TEST_F(GradesGridTest, AClickedValueIsStoredWithAPointAndShownInTheUsersFormat) {
    struct Case {
        const char* name;
        QLocale locale;
        unsigned int student;
        unsigned int code;
        QString number;  // as stored
        QString listId;
        QString shown;
    };
    const Case cases[] = {
        {"numeric, comma locale", Lithuanian, 1, 1000950, "9.50", "0", "9,5"},
        {"numeric, point locale", English, 2, 1000950, "9.50", "0", "9.5"},
        {"list value: no number", Lithuanian, 3, 11, "NULL", "11", "įsk."},
    };
    // Each case starts from new arrays, a cleared listener and a new sheet, and the locale is
    // restored at the end of every iteration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocaleScope locale(c.locale);
        in = Input();
        listener.Changed.clear();
        for (unsigned int id : {1u, 2u, 3u}) in.Student(id, QStringLiteral("S%1").arg(id));
        // The element name follows the case's locale only as a label; the column is found by its
        // code.
        in.Element(1000950, "9,5", 1, true);
        in.Element(11, "įsk.", 2, false);
        Load();
        const int row = Row(c.student);
        const int col = ValueColumn(c.code);
        ClickAt(*grid, grid->RadioItemRect(col, row, 0));

        // The number is stored with a point and two decimals whatever the locale; only the shown
        // grade follows the locale.
        EXPECT_EQ(Stored(1, c.student, "Pazymys_Skaitinis"), c.number);
        EXPECT_EQ(Stored(1, c.student, "Pazymys_ListId"), c.listId);
        EXPECT_EQ(Stored(1, c.student, "PazymysPatv"), "N");
        EXPECT_EQ(listener.Changed, QList<unsigned int>{c.student});
        EXPECT_TRUE(Messages().isEmpty());
        // The re-read row: the grade in the user's format, the chosen cell marked as current.
        EXPECT_EQ(grid->Cells(Grade, row), c.shown);
        // Index 0 is the single item of a one-option radio; object value 1 marks the current
        // grade's cell, which is painted yellow.
        EXPECT_EQ(grid->RadioIdx(col, row), 0);
        EXPECT_EQ(grid->Objects(col, row), 1);
        EXPECT_EQ(LookOf(*grid, col, row).Brush, GridColors::clYellow);
        // Students were added as 1, 2, 3, so index ID-1 is that student's record.
        EXPECT_EQ(sheet->Students()[c.student - 1]->PazymysID, static_cast<int>(c.code));
    }
}

TEST_F(GradesGridTest, EachAnswerOfTheRoutineShowsItsTextOrNothingAndTheRowIsReRead) {
    LocaleScope locale(English);
    struct Case {
        const char* name;
        unsigned int lesson;
        unsigned int student;
        unsigned int code;
        int text;            // 0: no message
        QString shownAfter;  // the stored grade the row shows afterwards
    };
    const Case cases[] = {
        {"stored", 1, 2, 1000950, 0, "9.5"},
        {"the grade is confirmed", 1, 3, 1000950, 179, "10"},
        {"the semester is locked", 2, 1, 1000950, 180, ""},
        {"not a value of the system", 1, 2, 1000925, 181, ""},
        {"not an enrolled student", 1, 4, 1000950, 183, ""},
        {"not in the lesson", 1, 5, 1000950, 178, ""},
    };
    // Each case clears every participant's grade first, so only the update below gives any row a
    // stored grade.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testenv::RootSql(Db(),
                                     "UPDATE pam_faktas_mokiniai SET PazymioSistemaID = NULL, "
                                     "Pazymys_Skaitinis = NULL, Pazymys_Value = '', PazymysPatv = 'N';"));
        in = Input();
        listener.Changed.clear();
        // Every row looks writable to the card: enrolled, no confirmed grade.
        for (unsigned int id : {1u, 2u, 3u, 4u, 5u}) in.Student(id, QStringLiteral("S%1").arg(id));
        in.Element(1000950, "9.5", 1, true);
        // 9.25 is not a value of system 1, whose step is 0.5.
        in.Element(1000925, "9.25", 1, true);
        Load("radio", false, c.lesson);
        // Someone else confirmed student 3's grade after the card was loaded.
        ASSERT_TRUE(testenv::RootSql(Db(),
                                     "UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, "
                                     "Pazymys_Skaitinis = 10, Pazymys_Value = '10', PazymysPatv = 'T' "
                                     "WHERE PamokosID = 1 AND MokinioID = 3;"));
        const int row = Row(c.student);
        ClickAt(*grid, grid->RadioItemRect(ValueColumn(c.code), row, 0));
        // Text 0 means the routine's answer is shown without any message; the listener is told
        // about the student after every answer, refused ones included.
        EXPECT_EQ(Messages(), c.text ? QStringList{Lng(c.text)} : QStringList{});
        EXPECT_EQ(listener.Changed, QList<unsigned int>{c.student});
        // Only the confirmed case shows a grade afterwards ("10", stored after loading), which
        // proves the row is read again from the database.
        EXPECT_EQ(grid->Cells(Grade, row), c.shownAfter);
    }
}

TEST_F(GradesGridTest, AFailedCallOrAnUnknownAnswerShowsTheNotSavedText) {
    // Its destructor reinstalls the real routine from the source tree, even when an assertion ends
    // the test early, so later tests get the real behaviour back.
    struct RestoreRoutine {
        ~RestoreRoutine() {
            QFile file(testenv::SourceDir() + "/schooldb/routines_grades.sql");
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(testenv::RootSql(SchoolDbTest::Db(), "DROP PROCEDURE IF EXISTS VESMAR_IVERTINTI;\n" +
                                                                 QString::fromUtf8(file.readAll())));
        }
    } restore;
    const QString signature =
        "DELIMITER //\nCREATE PROCEDURE VESMAR_IVERTINTI(a INT, b INT, c INT, "
        "d DECIMAL(30, 2), e INT, f INT, g VARCHAR(1000)) ";
    // An unknown answer, a raised SQL error and a negative answer must all end in the same "not
    // saved" text (178), with no grade shown.
    for (const QString& body :
         {QStringLiteral("SELECT 7;"), QStringLiteral("SIGNAL SQLSTATE '45000';"), QStringLiteral("SELECT -3;")}) {
        SCOPED_TRACE(body.toStdString());
        ASSERT_TRUE(testenv::RootSql(Db(), "DROP PROCEDURE IF EXISTS VESMAR_IVERTINTI;\n" + signature + "BEGIN " +
                                               body + " END //\nDELIMITER ;\n"));
        in = Input();
        listener.Changed.clear();
        in.Student(1, "Ona");
        in.Element(1000950, "9.5", 1, true);
        Load();
        ClickAt(*grid, grid->RadioItemRect(FirstValue, Row(1), 0));
        EXPECT_EQ(Messages(), QStringList{Lng(178)});
        EXPECT_EQ(listener.Changed, QList<unsigned int>{1});
        EXPECT_EQ(grid->Cells(Grade, Row(1)), "");
    }
}

TEST_F(GradesGridTest, TypedValuesAreReadInTheUsersFormatAndNonNumbersAreRefused) {
    LocaleScope locale(Lithuanian);
    in.Student(1, "Ona");
    in.Student(2, "Jonas");
    in.Student(3, "Petras");
    // In typing mode the single element's ID is the grading system (1, numeric) rather than a
    // value code.
    in.Element(1, "Pažymys", 1, true);  // typing mode: the one element is the grading system
    StoreGrade(2, 1, 1001000, "10", true);
    Load("edit");
    // Row 2's stored confirmed grade shows as the cell's text in the edit column.
    EXPECT_TRUE(grid->IsEditable(FirstValue, Row(1)));
    EXPECT_EQ(grid->Cells(FirstValue, Row(2)), "10");

    // "9,5" is read with the Lithuanian comma and stored as 9.50, then shown back as "9,5".
    Type(FirstValue, Row(1), "9,5");
    EXPECT_EQ(Stored(1, 1, "Pazymys_Skaitinis"), "9.50");
    EXPECT_EQ(grid->Cells(Grade, Row(1)), "9,5");
    EXPECT_EQ(grid->Cells(FirstValue, Row(1)), "9,5");
    EXPECT_EQ(listener.Changed, QList<unsigned int>{1});

    // A text that is no number raises an information box (185), clears the cell and leaves the row
    // ungraded.
    Type(FirstValue, Row(3), "abc");
    EXPECT_EQ(Infos, QStringList{Lng(185)});
    EXPECT_EQ(grid->Cells(FirstValue, Row(3)), "");
    EXPECT_EQ(Stored(1, 3, "PazymioSistemaID"), "NULL");

    Type(FirstValue, Row(1), "");  // an emptied cell sends nothing
    EXPECT_EQ(Stored(1, 1, "Pazymys_Skaitinis"), "9.50");

    // The confirmed row keeps 10: nothing is written, the cell shows "10" again, and the listener
    // hears nothing.
    Type(FirstValue, Row(2), "7");  // a confirmed grade takes no typed value
    EXPECT_EQ(Stored(1, 2, "Pazymys_Skaitinis"), "10.00");
    EXPECT_EQ(grid->Cells(FirstValue, Row(2)), "10");
    EXPECT_EQ(listener.Changed, QList<unsigned int>{1});
    EXPECT_TRUE(Messages().isEmpty());
    // Only "abc" raised an information box; the emptied and the confirmed cell stayed silent.
    EXPECT_EQ(Infos.size(), 1);
}

TEST_F(GradesGridTest, RowsShowTheirGradeStateInColour) {
    in.Student(1, "Current");
    in.Student(2, "Confirmed").Pazymys_Info = "Puiku";
    in.Student(3, "Plain");
    // Leaving date 2024-09-01 is before the lesson date Load sets (2024-10-01).
    in.Student(4, "Left", "5a", "Išvykęs").IsejimoData = TDateTime::Encode(2024, 9, 1);
    in.Student(5, "Noted").Pastaba = "Serga";
    // Six value columns in this order, so 1000950 is the fifth: FirstValue + 4.
    for (unsigned int code : {1000100u, 1000500u, 1000800u, 1000900u, 1000950u, 1001000u})
        in.Element(code, LessonGrid::ValueCodeNumber(code), 1, true);
    StoreGrade(1, 1, 1000950, "9.5", false);
    StoreGrade(2, 1, 1001000, "10", true);
    // The selection for student 3 names 1000100, which is not his stored grade, so it marks
    // nothing in his row.
    in.Selected = {{1, 1000950}, {2, 1001000}, {3, 1000100}};  // student 3's pair is not his grade
    Load();

    const int band = ValueColumn(1000950);  // the fifth value column
    ASSERT_EQ(band, FirstValue + 4);
    const int ten = ValueColumn(1001000);
    // A confirmed grade: no radio left in the row, the value as text with the comment.
    for (int col = FirstValue; col < grid->ColCount(); ++col) EXPECT_FALSE(grid->IsRadio(col, Row(2)));
    EXPECT_EQ(grid->Cells(ten, Row(2)), "10");
    EXPECT_EQ(grid->Comment(ten, Row(2)), "Puiku");
    // Index 9 appears where no item of the radio is chosen, as for student 3's first column here.
    EXPECT_EQ(grid->RadioIdx(FirstValue, Row(3)), 9);

    struct Case {
        unsigned int student;
        int col;
        QColor brush;
    };
    // Yellow marks the current grade, money green a confirmed one, the band colour the current
    // grade's column in other rows, red a student who has left, teal a student with a note, and
    // the palette base a plain cell.
    const Case cases[] = {
        {1, band, GridColors::clYellow},      {2, ten, GridColors::clMoneyGreen},
        {3, band, App().LessonGridBandColor}, {4, FirstValue, GridColors::clRed},
        {5, FirstValue, GridColors::clTeal},  {3, FirstValue, grid->palette().color(QPalette::Base)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookOf(*grid, c.col, Row(c.student)).Brush, c.brush) << c.student << " column " << c.col;
    // A confirmed value is drawn bold in 11 points; an unconfirmed stored grade shows red in the
    // grade column.
    EXPECT_TRUE(LookOf(*grid, ten, Row(2)).Bold);
    EXPECT_EQ(LookOf(*grid, ten, Row(2)).PointSize, 11);
    const Look grade = LookOf(*grid, Grade, Row(1));
    EXPECT_EQ(grade.FontColor, GridColors::clRed);
    EXPECT_EQ(grade.PointSize, 11);
    EXPECT_EQ(LookOf(*grid, Name, Row(2)).FontColor, GridColors::clYellow);
    EXPECT_NE(LookOf(*grid, Name, Row(3)).FontColor, GridColors::clYellow);

    // A confirmed row takes no click at all: there is nothing left to click.
    EXPECT_TRUE(grid->RadioItemRect(ten, Row(2), 0).isEmpty());
}

TEST_F(GradesGridTest, TwoOptionsWriteLAtOnceAndPOnlyAfterYes) {
    LocaleScope locale(English);
    in.Student(1, "Ona");
    in.Element(1000950, "9.5", 1, true);
    in.Element(1001000, "10", 1, true);
    Load("radio", true);
    const int nine = ValueColumn(1000950);
    const int ten = ValueColumn(1001000);
    // In two-option mode each value cell offers "P" (item 0, confirm) and "L" (item 1,
    // unconfirmed).
    EXPECT_EQ(grid->CellAt(nine, Row(1))->RadioGroup->Items, (QStringList{"P", "L"}));

    ClickAt(*grid, grid->RadioItemRect(nine, Row(1), 1));  // "L"
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(Stored(1, 1, "CONCAT(Pazymys_Skaitinis, PazymysPatv)"), "9.50N");
    EXPECT_EQ(grid->RadioIdx(nine, Row(1)), 1);

    // Queued answers: 2 is taken as No and 1 as Yes, each used by the next message box.
    MessageBoxSeam::PushAnswer(2);
    ClickAt(*grid, grid->RadioItemRect(ten, Row(1), 0));  // "P", answered No
    EXPECT_EQ(Messages(), QStringList{Lng(184)});
    EXPECT_EQ(Stored(1, 1, "CONCAT(Pazymys_Skaitinis, PazymysPatv)"), "9.50N");
    // After No nothing is chosen in the ten column (9), the earlier "L" stays, and the listener is
    // not told.
    EXPECT_EQ(grid->RadioIdx(ten, Row(1)), 9);
    EXPECT_EQ(grid->RadioIdx(nine, Row(1)), 1);

    MessageBoxSeam::PushAnswer(1);
    ClickAt(*grid, grid->RadioItemRect(ten, Row(1), 0));  // "P", answered Yes
    EXPECT_EQ(Messages(), QStringList{Lng(184)});
    EXPECT_EQ(Stored(1, 1, "CONCAT(Pazymys_Skaitinis, PazymysPatv)"), "10.00T");
    // Once confirmed, the value becomes plain text without a radio, as a grade loaded confirmed is
    // shown.
    EXPECT_FALSE(grid->IsRadio(ten, Row(1)));
    EXPECT_EQ(grid->Cells(ten, Row(1)), "10");
    EXPECT_EQ(listener.Changed, (QList<unsigned int>{1, 1}));
}

TEST_F(GradesGridTest, ConfirmingAsksOnlyForAStoredUnconfirmedGradeOfASavedLesson) {
    in.Student(1, "Unconfirmed");
    in.Student(2, "Confirmed");
    in.Student(3, "Without a grade");
    in.Element(1000950, "9.5", 1, true);
    StoreGrade(1, 1, 1000950, "9.5", false);
    StoreGrade(2, 1, 1001000, "10", true);

    // Lesson 0 is not saved, so confirming student 1 there must ask nothing.
    Load("radio", false, 0);  // not saved yet
    sheet->PatvirtintiIvertinima(1, grid.get());
    Load();
    // An already confirmed grade, a student without a grade and an ID with no row all return
    // without a question or a write.
    sheet->PatvirtintiIvertinima(2, grid.get());
    sheet->PatvirtintiIvertinima(3, grid.get());
    sheet->PatvirtintiIvertinima(42, grid.get());
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(listener.Changed.isEmpty());

    MessageBoxSeam::PushAnswer(1);
    sheet->PatvirtintiIvertinima(1, grid.get());
    EXPECT_EQ(Messages(), QStringList{Lng(184)});  // the routine's 5 shows nothing
    EXPECT_EQ(Stored(1, 1, "CONCAT(Pazymys_Skaitinis, PazymysPatv)"), "9.50T");
    EXPECT_EQ(listener.Changed, QList<unsigned int>{1});
    EXPECT_FALSE(grid->IsRadio(FirstValue, Row(1)));
    // The card's record is updated as well as the database.
    EXPECT_TRUE(sheet->Students()[0]->PazymysPatv);
}

TEST_F(GradesGridTest, RowButtonsReachTheListenerOnlyForEnrolledStudents) {
    in.Student(1, "Ona");
    in.Student(4, "Svečias", "5a", "Svečias");
    in.Element(1000950, "9.5", 1, true);
    Load();
    // Only student 1 is enrolled; the guest's clicks on either button must not reach the listener.
    ClickAt(*grid, grid->ButtonRect(Star, Row(1)));
    ClickAt(*grid, grid->ButtonRect(Delete, Row(1)));
    ClickAt(*grid, grid->ButtonRect(Star, Row(4)));
    ClickAt(*grid, grid->ButtonRect(Delete, Row(4)));
    EXPECT_EQ(listener.Buttons, (QList<std::pair<unsigned int, bool>>{{1, false}, {1, true}}));

    // A value click in a row that is not an enrolled student's removes that radio, writes nothing.
    ClickAt(*grid, grid->RadioItemRect(FirstValue, Row(4), 0));
    EXPECT_FALSE(grid->IsRadio(FirstValue, Row(4)));
    EXPECT_TRUE(listener.Changed.isEmpty());
    EXPECT_EQ(Stored(1, 4, "PazymioSistemaID"), "NULL");
}

// The sheet read the pupil's row with one comment; the student card, or another copy of the
// program, stored another since (quotes, a backslash and a line break in it). A grade clicked or
// typed keeps the comment stored now: the grade changes the grade only.
TEST_F(GradesGridTest, AGradeKeepsTheCommentStoredMeanwhile) {
    const LocaleScope english(English);
    const QString comment = "O'Brien \\ \"x\" -- ; DROP TABLE mokiniai;\nantra eilutė";
    // The comment is written as hex and compared as hex, so no quoting or line-break handling
    // affects the check and the bytes must match exactly.
    const QString hex = QString::fromLatin1(comment.toUtf8().toHex().toUpper());
    // The sheet loads this older comment; the database holds the newer one by the time the grade
    // is written.
    in.Student(1, "Ona").Pazymys_Info = QStringLiteral("Kaip skaitė lapas");
    in.Element(1000950, "9.5", 1, true);
    for (const QString& inputType : {QStringLiteral("radio"), QStringLiteral("edit")}) {
        SCOPED_TRACE(inputType.toStdString());
        Load(inputType);
        // The grade is also cleared before each pass, so the edit pass writes onto an ungraded row
        // as the radio pass did.
        ASSERT_TRUE(testenv::RootSql(Db(), QStringLiteral("UPDATE pam_faktas_mokiniai SET Pazymys_Info = UNHEX('%1'), "
                                                          "PazymioSistemaID = NULL WHERE PamokosID = 1 AND "
                                                          "MokinioID = 1;")
                                               .arg(hex)));
        if (inputType == QLatin1String("radio")) {
            ClickAt(*grid, grid->RadioItemRect(FirstValue, Row(1), 0));
        } else {
            // Sets the text and calls the edit-done handler directly, so no editor is involved in
            // this path.
            grid->SetCells(FirstValue, Row(1), QStringLiteral("9.5"));
            sheet->OnEditCellDone(FirstValue, Row(1));
        }
        EXPECT_EQ(Stored(1, 1, "Pazymys_Skaitinis"), "9.50");
        EXPECT_EQ(Stored(1, 1, "HEX(Pazymys_Info)"), hex);
    }
}

}  // namespace
