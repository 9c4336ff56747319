// Term evaluations against the real server: what a click, a typed value or a confirmation
// writes, when nothing is written, a refused write, and the row as it is read back.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "core/GlobalFormats.h"
#include "core/Klasesconfig.h"
#include "termgrades_fixture.h"

using namespace termtest;

namespace {

class TermWritesTest : public TermDbTest {
protected:
    void SetUp() override {
        TermDbTest::SetUp();
        LessonGrid::SetInformationBox([this](QWidget*, const QString& text) { Infos.append(text); });
    }
    void TearDown() override {
        LessonGrid::SetInformationBox({});
        TermDbTest::TearDown();
    }

    // Students 1-4 of lesson 1 (4 is a guest) with the values 1, 9 and 10 of system 1 and the
    // list values of system 2, as the card hands them over for grade type 1.
    void Load(const QString& inputType = "radio", bool twoOption = false, unsigned int lesson = 1) {
        if (in.Students.isEmpty()) {
            for (unsigned int id : {1u, 2u, 3u}) Student(id);
            Student(4, "Svečias");
        }
        if (in.Elements.isEmpty()) {
            in.Element(1000100, "1", 1, true);
            in.Element(1000900, "9", 1, true);
            in.Element(1001000, "10", 1, true);
            in.Element(11, "įsk.", 2, false);
        }
        sheet.reset();
        sheet =
            std::make_unique<TLessonGrid4>(lesson, grid.get(), &listener, twoOption, &options.ShowAll, &options.Modules,
                                           &options.ModuleDisciplines, &options.Activities, &options.Sums);
        sheet->LoadGrid(in.Students, in.Elements, in.Selected, 1, inputType, false, 0, true, QString());
    }
    TStudent& Student(unsigned int id, const QString& tipas = "Mokinys") {
        TStudent& s = in.Student(id, QStringLiteral("Mokinys %1").arg(id), "5a", tipas);
        s.PazymioTipasID = 1;
        return s;
    }
    int Row(unsigned int student) const { return lessontest::RowOf(*grid, Name, student); }
    int Col(unsigned int code) const { return ValueColumn(*grid, code); }
    void Click(unsigned int code, unsigned int student, int item = 0) {
        lessontest::ClickAt(*grid, grid->RadioItemRect(Col(code), Row(student), item));
    }
    // Opens the cell's editor from the keyboard, types text and leaves the cell with Enter.
    void Type(int col, int row, const QString& text) {
        grid->setFocus();
        grid->FocusCell(col, row);
        QTest::keyClick(grid.get(), Qt::Key_F2);
        QPointer<QLineEdit> editor = grid->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor || !editor->isVisible(); }, 1000));
    }
    const TStudent& Copy(unsigned int id) const { return *LessonGrid::FindStudent(sheet->Students(), id); }

    std::unique_ptr<TAdvStringGrid> grid = lessontest::ShownGrid();
    TermOptions options;
    TermListener listener;
    std::unique_ptr<TLessonGrid4> sheet;
    Input in;
    QStringList Infos;
};

TEST_F(TermWritesTest, AClickedValueIsStoredUnconfirmedAndTheRowIsReadBack) {
    LocaleScope locale(Lithuanian);
    Daily(1, 1, "9.5");
    Daily(3, 1, "8");
    struct Case {
        const char* name;
        unsigned int student;
        unsigned int code;
        QString stored;  // value/confirmed
        QString shown;
    };
    const Case cases[] = {
        {"a numeric value", 1, 1000900, "9.00/N", "9"},
        {"another value replaces it", 1, 1001000, "10.00/N", "10"},
        {"a list value", 2, 11, "11/N", "įsk."},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.Changed.clear();
        Click(c.code, c.student);
        EXPECT_EQ(Evaluation(c.student), c.stored);
        EXPECT_EQ(listener.Changed, QList<unsigned int>{c.student});
        EXPECT_TRUE(Messages().isEmpty());
        const int row = Row(c.student);
        EXPECT_EQ(grid->Cells(Value, row), c.shown);
        EXPECT_EQ(grid->RadioIdx(Col(c.code), row), 0);
        EXPECT_EQ(grid->Objects(Col(c.code), row), 1);
        EXPECT_EQ(Copy(c.student).PazymysID, static_cast<int>(c.code));
    }
    // The other value cells of the row were cleared; the period's grades came back with it.
    EXPECT_EQ(grid->RadioIdx(Col(1000900), Row(1)), 9);
    EXPECT_EQ(grid->Objects(Col(1000900), Row(1)), 0);
    EXPECT_EQ(Copy(1).Vidurkis, "8,75");
    EXPECT_EQ(grid->Cells(Average, Row(1)), "8,75");
    // The list keeps "." in its grades: the comma separates them.
    EXPECT_EQ(grid->Cells(Grades, Row(1)), TLessonGrid4::FormatPazymiaiVisi("9.5,8", "0,0"));
    EXPECT_EQ(grid->Cells(Average, 0), Lng(621) + "\n(8,75)");
}

TEST_F(TermWritesTest, TwoOptionsWriteLAtOnceAndPOnlyAfterYes) {
    Load("radio", true);
    Click(1000900, 1, 1);  // "L"
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(Evaluation(1), "9.00/N");
    EXPECT_EQ(grid->RadioIdx(Col(1000900), Row(1)), 1);

    MessageBoxSeam::PushAnswer(2);
    Click(1001000, 1, 0);  // "P", answered No: the row shows what is stored
    EXPECT_EQ(Messages(), QStringList{Message(3, 184)});
    EXPECT_EQ(Evaluation(1), "9.00/N");
    EXPECT_EQ(grid->RadioIdx(Col(1001000), Row(1)), 9);
    EXPECT_EQ(grid->RadioIdx(Col(1000900), Row(1)), 1);
    EXPECT_EQ(listener.Changed, QList<unsigned int>{1});

    MessageBoxSeam::PushAnswer(1);
    Click(1001000, 1, 0);  // "P", answered Yes
    EXPECT_EQ(Messages(), QStringList{Message(3, 184)});
    EXPECT_EQ(Evaluation(1), "10.00/T");
    EXPECT_EQ(RadioCount(*grid, Row(1)), 0);
    EXPECT_EQ(grid->Cells(Col(1001000), Row(1)), "10");
    EXPECT_EQ(listener.Changed, (QList<unsigned int>{1, 1}));
}

TEST_F(TermWritesTest, TypedValuesAreReadInTheUsersFormatAndWordsAreRefused) {
    LocaleScope locale(Lithuanian);
    in.Element(1, "Įvertinimas", 1, true);  // typing: one column of the numeric system
    Load("edit");
    Type(FirstValue, Row(1), "7,5");
    EXPECT_EQ(Evaluation(1), "7.50/N");
    EXPECT_EQ(grid->Cells(Value, Row(1)), "7,5");
    EXPECT_EQ(grid->Cells(FirstValue, Row(1)), "7,5");
    EXPECT_EQ(listener.Changed, QList<unsigned int>{1});

    Type(FirstValue, Row(2), "septyni");
    EXPECT_EQ(Infos, QStringList{Lng(185)});
    EXPECT_EQ(grid->Cells(FirstValue, Row(2)), "");
    EXPECT_EQ(Evaluation(2), "");

    Type(FirstValue, Row(4), "7");  // a guest's typed value is dropped
    EXPECT_EQ(grid->Cells(FirstValue, Row(4)), "");
    EXPECT_EQ(Evaluation(4), "");
    EXPECT_EQ(listener.Changed, QList<unsigned int>{1});
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(TermWritesTest, ARefusedWriteIsToldAndTheRowShowsWhatTheServerHolds) {
    struct Case {
        const char* name;
        unsigned int lesson;
        unsigned int student;
        unsigned int code;
        QString shownAfter;
    };
    const Case cases[] = {
        {"the semester is locked", 2, 1, 1000900, ""},
        {"confirmed meanwhile by someone else", 1, 2, 1000900, "10"},
        {"not a value of the system", 1, 3, 1000100 + 25, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testenv::RootSql(Db(), "DELETE FROM am_sem_klases_mokiniai_paz;"));
        in = Input();
        listener.Changed.clear();
        Student(c.student);
        in.Element(c.code, "x", 1, true);
        Load("radio", false, c.lesson);
        StoreEvaluation(2, 1, 1, 1001000, "10", true);
        Click(c.code, c.student);
        EXPECT_EQ(Messages(), QStringList{Message(1, 178)});
        EXPECT_TRUE(listener.Changed.isEmpty());
        EXPECT_EQ(grid->Cells(Value, Row(c.student)), c.shownAfter);
    }
}

TEST_F(TermWritesTest, NothingIsWrittenForAConfirmedRowOrARowWithoutAGradeType) {
    Student(1).PazymioTipasID = 0;
    Student(2);
    Load();
    // What the server holds shows after the click, though nothing was written.
    StoreEvaluation(1, 1, 1, 1000100, "1", false);
    Click(1000900, 1);
    EXPECT_EQ(Evaluation(1), "1.00/N");
    EXPECT_EQ(grid->Cells(Value, Row(1)), "1");
    EXPECT_TRUE(listener.Changed.isEmpty());

    // A copy that says the evaluation is confirmed takes no click (two options: no question).
    in = Input();
    Student(2).PazymysPatv = true;
    Load("radio", true);
    Click(1000900, 2, 0);
    EXPECT_EQ(Evaluation(2), "");
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(listener.Changed.isEmpty());
}

TEST_F(TermWritesTest, ConfirmingAsksAndWritesOnlyAStoredUnconfirmedEvaluation) {
    StoreEvaluation(1, 1, 1, 1000900, "9", false);
    StoreEvaluation(2, 1, 1, 1001000, "10", true);
    StoreEvaluation(3, 1, 2, 11, "įsk.", false);
    Load();
    for (unsigned int id : {1u, 2u, 3u}) sheet->RefreshStudentPazymys(id);
    QWidget form;

    MessageBoxSeam::PushAnswer(2);
    sheet->PatvirtintiIvertinima(1, &form);  // No
    EXPECT_EQ(Messages(), QStringList{Message(3, 184)});
    EXPECT_EQ(Evaluation(1), "9.00/N");

    struct Case {
        const char* name;
        unsigned int student;
        QString stored;
    };
    for (const Case& c : {Case{"numeric", 1, "9.00/T"}, Case{"list value", 3, "11/T"}}) {
        SCOPED_TRACE(c.name);
        listener.Changed.clear();
        MessageBoxSeam::PushAnswer(1);
        sheet->PatvirtintiIvertinima(c.student, &form);
        EXPECT_EQ(Messages(), QStringList{Message(3, 184)});
        EXPECT_EQ(Evaluation(c.student), c.stored);
        EXPECT_TRUE(Copy(c.student).PazymysPatv);
        EXPECT_EQ(RadioCount(*grid, Row(c.student)), 0);
        EXPECT_EQ(listener.Changed, QList<unsigned int>{c.student});
    }

    // Already confirmed, no grade type, or a lesson not saved yet: no question, nothing written,
    // the row not read again (the server's change behind it stays unseen).
    listener.Changed.clear();
    ASSERT_TRUE(testenv::RootSql(Db(), "UPDATE am_sem_klases_mokiniai_paz SET Pazymys_Value = '10!';"));
    sheet->PatvirtintiIvertinima(2, &form);
    EXPECT_EQ(grid->Cells(Value, Row(2)), "10");
    const_cast<TStudent&>(Copy(1)).PazymysPatv = false;
    const_cast<TStudent&>(Copy(1)).PazymioTipasID = 0;
    sheet->PatvirtintiIvertinima(1, &form);
    sheet->LessonID = 0;
    const_cast<TStudent&>(Copy(1)).PazymioTipasID = 1;
    sheet->PatvirtintiIvertinima(1, &form);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(listener.Changed.isEmpty());
}

TEST_F(TermWritesTest, TheReadRowDecodesTheServersTextsAndFormsSumsAndCumulativeValues) {
    LocaleScope locale(Lithuanian);
    Daily(1, 1, "9");
    Daily(3, 1, "10");
    DailyListValue(1, 2, 11, "įsk.");
    Daily(3, 2, "3.5");
    Daily(4, 2, "9");  // another lesson type: only when that activity is merged
    StoreEvaluation(1, 1, 3, 1000900, "9", false);
    StoreEvaluation(1, 2, 3, 1000800, "8", false);  // the annual one makes the cumulative value
    StoreEvaluation(2, 1, 1, 1000900, "9", false);
    StoreEvaluation(3, 1, 2, 11, "įsk.", false);
    Load();
    options.Sums.setChecked(true);
    for (unsigned int id : {1u, 2u, 3u}) sheet->RefreshStudentPazymys(id);

    // Whole-point system: the sum without decimals; another grade type's evaluation is cumulative.
    const TStudent& first = Copy(1);
    EXPECT_EQ(first.SumaVisi, "19");
    EXPECT_EQ(first.Kaupiamasis, "8,00");
    EXPECT_EQ(first.KaupiamasisSuma, "8,00");
    EXPECT_EQ(first.VidurkisZod, 4);
    EXPECT_EQ(grid->Cells(Cumulative, Row(1)), "8,00");
    EXPECT_EQ(grid->Cells(Cumulative, 0), Lng(617));
    EXPECT_EQ(grid->Cells(Average, 0), Lng(442));  // the sum option is read when the header is made
    // Half points: the sum as the server wrote it; the grades decoded, in their colours.
    const TStudent& second = Copy(2);
    EXPECT_EQ(second.SumaVisi, "3,5");
    EXPECT_EQ(second.PazymiaiVisi, "įsk.,3.5");
    EXPECT_EQ(second.PazymiaiVisiSpalvos, "0,16711680");
    EXPECT_EQ(second.Kaupiamasis, "");  // "0,00": none
    EXPECT_EQ(grid->Cells(Grades, Row(2)), TLessonGrid4::FormatPazymiaiVisi("įsk.,3.5", "0,16711680"));
    EXPECT_EQ(Copy(3).Pazymys_Value, "įsk.");
    EXPECT_EQ(grid->Cells(Value, Row(3)), "įsk.");

    // The options are read when the row is read: the merged activity adds its grade in blue.
    options.Activities.setCurrentIndex(1);
    sheet->RefreshStudentPazymys(2);
    EXPECT_EQ(Copy(2).PazymiaiVisi, "įsk.,3.5,9");
    EXPECT_EQ(Copy(2).PazymiaiVisiSpalvos, "0,16711680,255");
    options.ShowAll.setChecked(false);  // without all grades nothing is merged
    sheet->RefreshStudentPazymys(2);
    EXPECT_EQ(Copy(2).PazymiaiVisi, "įsk.,3.5");
}

TEST_F(TermWritesTest, ARowWithoutAnEvaluationOnTheServerIsShownEmpty) {
    StoreEvaluation(3, 1, 1, 1000900, "9", false);
    in.Student(3, "Petras").PazymioTipasID = 1;
    in.Students.last()->PazymioSistemaID = 1;
    in.Students.last()->PazymysID = 1000900;
    in.Students.last()->Pazymys_Value = "9";
    in.Students.last()->Kaupiamasis = "7,00";
    in.Selected.append({3, 1000900});
    Load();
    ASSERT_EQ(grid->Objects(Col(1000900), Row(3)), 1);
    ASSERT_EQ(grid->Cells(Cumulative, 0), Lng(617));

    ASSERT_TRUE(testenv::RootSql(Db(), "DELETE FROM am_sem_klases_mokiniai_paz;"));
    sheet->RefreshStudentPazymys(3);
    EXPECT_EQ(grid->Cells(Value, Row(3)), "");
    EXPECT_EQ(grid->Cells(Cumulative, Row(3)), "");
    EXPECT_EQ(grid->Cells(Cumulative, 0), Lng(617));  // a row never empties the caption
    for (int col = FirstValue; col < grid->ColCount(); ++col) {
        EXPECT_EQ(grid->RadioIdx(col, Row(3)), 9);
        EXPECT_EQ(grid->Objects(col, Row(3)), 0);
    }
    EXPECT_EQ(Copy(3).PazymioSistemaID, 0);
    EXPECT_EQ(Copy(3).PazymioTipasID, 1);

    // A student without a copy or without a row changes nothing.
    const QString before = grid->Cells(Average, 0);
    sheet->RefreshStudentPazymys(5);
    sheet->RefreshStudentPazymys(0);
    EXPECT_EQ(grid->Cells(Average, 0), before);
}

}  // namespace
