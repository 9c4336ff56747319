// The lesson card's term-grades tab and its two reports against the demo school and the report
// server's stand-in: the rows the server computes, the evaluation column's title, the option
// rules, the popup's delete after the tab's reconnect, the confirmation, and what each report
// asks for.
//
// The tests work on lessons 9001 and 9002, copies of demo lesson 501 (Vaičiulienė, 9a
// mathematics) of lesson type 3, whose subject holds no demo grades: the period's grades and the
// evaluations are the fixture's own, removed again afterwards.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <optional>

#include "card_fixture.h"
#include "core/GlobalAccess.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/LangEngineDLL.h"
#include "lessoncard/Vesmarsheetsql.h"
#include "modal_guard.h"
#include "platform/AdvGrid.h"
#include "support/ReportServerStandIn.h"
#include "support/TcpProxy.h"
#include "support/Typing.h"
#include "support/faults_fixture.h"

namespace {

using cardtest::TestLessons;

const QByteArray FinalTexts =
    "22=gr'p\n"
    "23=c\\l\"s\n"
    "85=No report\n"
    "86=Choose a type\n"
    "96=Confirm them?\n"
    "500=Overlapping\n"
    "710=All?\n";

constexpr int Lesson = TestLessons + 1;
constexpr int Earlier = TestLessons + 2;
constexpr int OverlapSystem = TestLessons;
constexpr int LessonType = 3;
constexpr int Teacher = 301;

constexpr int TermType = 1;       // "Pusmečio įvertinimas"
constexpr int AnnualType = 2;     // "Metinis įvertinimas"
constexpr int WeightedType = 40;  // "Kontrolinių darbų įvertinimas", 20 % for grade 9 mathematics

// Columns of the term-grades sheet once its rows are grouped.
constexpr int StudentCol = 2;
constexpr int AllGradesCol = 3;
constexpr int SumCol = 4;
constexpr int EvaluationCol = 5;
constexpr int CumulativeCol = 6;

constexpr int Yes = 1;
constexpr int No = 2;
constexpr int Cancel = 3;

// A card that counts its term-grade loads and the merge type each would send (and still loads).
class CountingCard : public TFormVesmar {
public:
    using TFormVesmar::TFormVesmar;
    QList<int> MergeTypes;
    void BtLoadClick5() override {
        MergeTypes << FinalMergeType();
        TFormVesmar::BtLoadClick5();
    }
};

class FinalGradesTest : public cardtest::LessonCardTest {
protected:
    void SetUp() override {
        LessonCardTest::SetUp();
        if (HasFatalFailure()) return;
        Folder.Write(QStringLiteral("Lng/TEST.lang"), cardtest::CardTexts + FinalTexts);
        ASSERT_TRUE(StartLanguageEngine(QStringLiteral("TEST.lang")));
        SignIn(Teacher, false);
        QLocale::setDefault(QLocale::c());
        // No message may wait for an answer: each test takes the messages it expects.
        MessageBoxSeam::Intercept(true);
        CopyLesson(501, Lesson);
        CopyLesson(501, Earlier);
        // Neither lesson keeps 501's grades; the earlier one lies a day before.
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas SET UzsiemimoTipasID = %3 WHERE ID IN (%1, %2);"
                                       "UPDATE pam_faktas SET Data = Data - INTERVAL 1 DAY WHERE ID = %2;"
                                       "UPDATE pam_faktas_mokiniai SET PazymioSistemaID = NULL, Pazymys_ListId = 0, "
                                       "Pazymys_Skaitinis = NULL, Pazymys_Value = '', PazymysPatv = 'N' "
                                       "WHERE PamokosID IN (%1, %2);")
                            .arg(Lesson)
                            .arg(Earlier)
                            .arg(LessonType)));
        Semester = Value(QStringLiteral("SELECT SemestrasID FROM pam_faktas WHERE ID = %1").arg(Lesson)).toInt();
        ASSERT_GT(Semester, 0);
    }

    void TearDown() override {
        const auto unexpected = MessageBoxSeam::TakeShown();
        EXPECT_TRUE(unexpected.isEmpty()) << (unexpected.isEmpty() ? "" : unexpected[0].Text.toStdString());
        MessageBoxSeam::Intercept(false);
        QLocale::setDefault(QLocale::system());
        Sql(QStringLiteral("DELETE FROM pam_faktas_mokiniai WHERE PamokosID >= %1;"
                           "DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID >= %1;"
                           "DELETE FROM am_sem_klases_mokiniai_paz WHERE UzsiemimoTipasID = %2;"
                           "DELETE FROM vertinimo_sistemos_intv WHERE VertSistID = %3;"
                           "DELETE FROM vertinimo_sistemos WHERE ID = %3;")
                .arg(TestLessons)
                .arg(LessonType)
                .arg(OverlapSystem));
        LessonCardTest::TearDown();
    }

    // A copy of a demo lesson under a test ID: its row, its class and group links and its
    // students.
    void CopyLesson(int from, int to) const {
        ASSERT_TRUE(Sql(
            QStringLiteral("INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                           "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) "
                           "SELECT %2, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase, "
                           "DisciplinaID, LygisID, UzsiemimoTipasID FROM pam_faktas WHERE ID = %1;"
                           "INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID, RecTikslineKlase, "
                           "RecPavadinimas) SELECT %2, Klase, RecID, RecTikslineKlase, RecPavadinimas "
                           "FROM pam_faktas_klasesgrupes WHERE PamokosID = %1;"
                           "INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, DalyvavimoTipasID) "
                           "SELECT %2, mf.MokinioID, nk.ID, mf.DalyvavimoTipasID FROM pam_faktas_mokiniai mf "
                           "LEFT JOIN pam_faktas_klasesgrupes ok ON ok.ID = mf.IkeltasSuKlGrID "
                           "LEFT JOIN pam_faktas_klasesgrupes nk ON nk.PamokosID = %2 AND nk.Klase = ok.Klase "
                           "AND nk.RecID = ok.RecID WHERE mf.PamokosID = %1;")
                .arg(from)
                .arg(to)));
    }

    // A daily grade of a student in one of the two lessons: a number, or a list value.
    void DailyGrade(int lesson, int student, const QString& number) const {
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, "
                                       "Pazymys_Skaitinis = %3, Pazymys_Value = '%3' "
                                       "WHERE PamokosID = %1 AND MokinioID = %2;")
                            .arg(lesson)
                            .arg(student)
                            .arg(number)));
    }
    void ListGrade(int lesson, int student, int valueId, const QString& value) const {
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 2, Pazymys_ListId = %3, "
                                       "Pazymys_Skaitinis = NULL, Pazymys_Value = '%4' "
                                       "WHERE PamokosID = %1 AND MokinioID = %2;")
                            .arg(lesson)
                            .arg(student)
                            .arg(valueId)
                            .arg(value)));
    }
    // An evaluation of the lesson's subject.
    void Evaluation(int student, int gradeType, int value, bool confirmed) const {
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_klases_mokiniai_paz (MokinioID, SemestrasID, TikslineKlase, "
                                       "DisciplinaID, LygisID, UzsiemimoTipasID, PazymioTipasID, PazymioSistemaID, "
                                       "Pazymys_ListId, Pazymys_Skaitinis, Pazymys_Value, PazymysPatv, MokytojoID) "
                                       "VALUES (%1, %2, 9, 1, 0, %3, %4, 1, 0, %5, '%5', '%6', %7);")
                            .arg(student)
                            .arg(Semester)
                            .arg(LessonType)
                            .arg(gradeType)
                            .arg(value)
                            .arg(confirmed ? "T" : "N")
                            .arg(Teacher)));
    }
    QString Confirmed(int student, int gradeType) const {
        return Value(QStringLiteral("SELECT PazymysPatv FROM am_sem_klases_mokiniai_paz WHERE MokinioID = %1 AND "
                                    "UzsiemimoTipasID = %2 AND PazymioTipasID = %3")
                         .arg(student)
                         .arg(LessonType)
                         .arg(gradeType));
    }

    // The card on the term-grades tab, shown, with the grade type chosen as a teacher does.
    template <class Card = TFormVesmar>
    std::unique_ptr<Card> Shown(unsigned int lessonId, int gradeType) const {
        auto card = Open<Card>(lessonId);
        card->resize(1500, 1000);
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(card.get()));
        ChooseGradeType(*card, gradeType);
        card->PageControl->setCurrentWidget(card->TabMetiniaiVertinimai);
        return card;
    }
    static void ChooseGradeType(TFormVesmar& card, int gradeType) {
        const int index = card.CbPazymiuTipai->findData(gradeType);
        ASSERT_GE(index, 0) << gradeType;
        card.CbPazymiuTipai->setCurrentIndex(index);
    }

    static const TStudent* Record(const TFormVesmar& card, unsigned int id) {
        for (const auto& student : card.FinalGradesGrid->Students())
            if (student->MokinioID == id) return student.get();
        return nullptr;
    }
    static int RowOf(const TAdvStringGrid& grid, unsigned int studentId) {
        for (int row = 1; row < grid.RowCount(); ++row)
            if (grid.Objects(StudentCol, row) == static_cast<qintptr>(studentId)) return row;
        return -1;
    }
    static int ValueColumn(const TAdvStringGrid& grid, int code) {
        for (int col = CumulativeCol + 1; col < grid.ColCount(); ++col)
            if (grid.Objects(col, 0) == code) return col;
        return -1;
    }

    int Semester = 0;
};

TEST_F(FinalGradesTest, TheRowsShowTheServersValuesWithEmptyCumulativesAndWholeSums) {
    // 401: 7 and "įsk." (a list value), a cumulative 9 from the weighted type; 402: 9 and 10 with
    // an evaluation 8; 403: no grade at all.
    DailyGrade(Lesson, 401, "7");
    ListGrade(Earlier, 401, 11, QStringLiteral("įsk."));
    DailyGrade(Lesson, 402, "9");
    DailyGrade(Earlier, 402, "10");
    Evaluation(401, WeightedType, 9, false);
    Evaluation(402, TermType, 8, true);
    QLocale::setDefault(QLocale(QLocale::Lithuanian, QLocale::Lithuania));

    const auto card = Shown(Lesson, TermType);
    const TAdvStringGrid& grid = *card->Grid5;
    ASSERT_EQ(card->FinalGradesGrid->Students().size(), 13u);  // 9a and a student added singly
    const TStudent* first = Record(*card, 401);
    const TStudent* second = Record(*card, 402);
    const TStudent* none = Record(*card, 403);
    ASSERT_TRUE(first && second && none);

    // The period's grades in lesson order, Lithuanian letters as stored.
    EXPECT_EQ(first->PazymiaiVisi, QStringLiteral("įsk.,7"));
    EXPECT_TRUE(grid.Cells(AllGradesCol, RowOf(grid, 401)).contains(QStringLiteral("įsk.")));
    EXPECT_EQ(first->MokinioName, QStringLiteral("Ališauskas Aistis"));
    EXPECT_EQ(first->GrupeKlaseName, QStringLiteral("9 a (c\\l\"s)"));
    // A system that goes up in whole units: the sums as whole numbers, "-" without one.
    EXPECT_EQ(first->SumaVisi, "7");
    EXPECT_EQ(second->SumaVisi, "19");
    EXPECT_EQ(none->SumaVisi, "-");
    EXPECT_EQ(second->Vidurkis, QStringLiteral("9,50"));
    // Cumulative values: the server's "0,00" is kept empty.
    EXPECT_EQ(first->Kaupiamasis, QStringLiteral("9,00"));
    EXPECT_EQ(second->Kaupiamasis, "");
    EXPECT_EQ(second->KaupiamasisSuma, "");
    EXPECT_EQ(grid.Cells(CumulativeCol, RowOf(grid, 402)), "");
    // The stored evaluation, preselected; none for the others.
    EXPECT_EQ(second->PazymioTipasID, TermType);
    EXPECT_EQ(second->PazymysID, 1000800);
    EXPECT_EQ(second->Pazymys_Value, "8");
    EXPECT_TRUE(second->PazymysPatv);
    EXPECT_EQ(first->PazymioSistemaID, 0);
    EXPECT_EQ(first->PazymysID, 0);
    EXPECT_EQ(card->FinalGradesGrid->PazymiuTipasID(), TermType);

    // The sum box shows the sums in the average's place.
    card->ChMetSumuotiIvertinimus->click();
    EXPECT_EQ(grid.Cells(SumCol, RowOf(grid, 402)), "19");
    EXPECT_EQ(grid.Cells(SumCol, RowOf(grid, 403)), "-");
}

TEST_F(FinalGradesTest, AfterTheReconnectAnEvaluationIsWrittenAndDeletedUnderTheSignedInTeacher) {
    const auto card = Shown(Lesson, TermType);
    TAdvStringGrid& grid = *card->Grid5;
    const int row = RowOf(grid, 405);
    const int seven = ValueColumn(grid, 1000700);
    ASSERT_GT(row, 0);
    ASSERT_GT(seven, 0);
    const int auditBefore = Value(QStringLiteral("SELECT IFNULL(MAX(ID), 0) FROM vesmar_audit")).toInt();

    const QRect radio = grid.RadioItemRect(seven, row, 0);
    ASSERT_FALSE(radio.isEmpty());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, radio.center());
    EXPECT_EQ(Value(QStringLiteral("SELECT Pazymys_Value FROM am_sem_klases_mokiniai_paz WHERE MokinioID = 405 AND "
                                   "UzsiemimoTipasID = %1 AND PazymioTipasID = %2")
                        .arg(LessonType)
                        .arg(TermType)),
              "7");

    // The row's button opens the popup for that evaluation; its delete goes to the server.
    card->FinalGradesGrid->OnButtonClick(1, row);
    ASSERT_TRUE(card->FinalGradePopup->isVisible());
    ASSERT_TRUE(card->FinalGradePopup->LbTrintiIvertinima->isVisible());
    card->FinalGradePopup->LbTrintiIvertinima->click();
    EXPECT_EQ(Confirmed(405, TermType), "");
    EXPECT_EQ(Rows(QStringLiteral("SELECT CONCAT(Veiksmas, ':', PamokosID, ':', Pavyko, ':', "
                                  "IFNULL(SesijosVartotojoID, 'none')) FROM vesmar_audit WHERE ID > %1 "
                                  "AND Veiksmas = 'VESMAR_DEL_IVERTIS_AMSEM'")
                       .arg(auditBefore)),
              QStringList{QStringLiteral("VESMAR_DEL_IVERTIS_AMSEM:%1:1:%2").arg(Lesson).arg(Teacher)});
    EXPECT_EQ(Record(*card, 405)->PazymioSistemaID, 0) << "the row was read again";

    // The card's other queries still work: the daily-grades tab loads its rows.
    card->PageControl->setCurrentWidget(card->TabVertinimai);
    EXPECT_EQ(card->DailyGradesGrid->Students().size(), 13u);
    EXPECT_GT(card->FinalGradesGrid->Students().size(), 0u);
}

// Typed evaluations: one still in its cell's editor is stored when the teacher leaves the cell by
// another tab or the card by its close box, as leaving the cell by a key stores it.
TEST_F(FinalGradesTest, AnEvaluationTypedInTheCellIsStoredHoweverTheTabOrTheCardIsLeft) {
    const struct {
        const char* What;
        std::function<void(TFormVesmar&)> Leave;
    } ways[] = {
        {"a click on another tab",
         [](TFormVesmar& card) {
             QTabBar* tabs = card.PageControl->tabBar();
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
         }},
        {"the close box", [](TFormVesmar& card) { card.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.What);
        ASSERT_TRUE(
            Sql(QStringLiteral("DELETE FROM am_sem_klases_mokiniai_paz WHERE UzsiemimoTipasID = %1;").arg(LessonType)));
        const auto card = Shown(Lesson, TermType);
        card->BtMetInputTypeChange->click();
        ASSERT_EQ(card->FinalInputType, "edit");
        TAdvStringGrid& grid = *card->Grid5;
        const int row = RowOf(grid, 405);
        const int col = CumulativeCol + 1;
        ASSERT_TRUE(grid.IsEditable(col, row));
        grid.setFocus();
        grid.FocusCell(col, row);
        QTest::keyClicks(card->focusWidget(), QStringLiteral("7"));
        ASSERT_TRUE(qobject_cast<QLineEdit*>(card->focusWidget())) << "typing in the cell";
        way.Leave(*card);
        EXPECT_EQ(Value(QStringLiteral("SELECT Pazymys_Value FROM am_sem_klases_mokiniai_paz WHERE MokinioID = 405 "
                                       "AND UzsiemimoTipasID = %1 AND PazymioTipasID = %2")
                            .arg(LessonType)
                            .arg(TermType)),
                  "7");
    }
}

TEST_F(FinalGradesTest, TheOptionBoxesKeepAtMostOneTickedAndOverlappingIntervalsRefuseVerbalAveragesForAll) {
    const auto card = Shown<CountingCard>(Lesson, TermType);
    QCheckBox* sum = card->ChMetSumuotiIvertinimus;
    QCheckBox* verbal = card->ChMetZodiniaiVidurkiai;
    QCheckBox* verbalAll = card->ChMetZodiniaiVisiVidurkiai;
    const auto state = [&] {
        QString s;
        for (QCheckBox* box : {sum, verbal, verbalAll})
            s += QString(box->isChecked() ? "x" : "-") + (box->isEnabled() ? "e" : "d") + " ";
        return s.trimmed();
    };
    const struct {
        QCheckBox* box;
        const char* after;
        int averageMode;
    } clicks[] = {
        {sum, "xe -d -d", 0},    {sum, "-e -e -e", 0},       {verbal, "-d xe -d", 1},
        {verbal, "-e -e -e", 0}, {verbalAll, "-d -d xe", 2}, {verbalAll, "-e -e -e", 0},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE((c.box->objectName() + " -> " + c.after).toStdString());
        card->MergeTypes.clear();
        c.box->click();
        EXPECT_EQ(state(), c.after);
        EXPECT_EQ(card->MergeTypes.size(), 1) << "reloaded once";
        EXPECT_EQ(card->FinalGradesGrid->AverageMode(), c.averageMode);
    }
    EXPECT_EQ(card->FinalGradesGrid->SumMode(), false);

    // Intervals 1-5 and 4-7 in one grading system: verbal averages for all are refused.
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO vertinimo_sistemos (ID, Trumpinys, Pavadinimas, Tipas, Zingsnis, "
                                   "Naudojama) VALUES (%1, 'x', 'Overlapping', 'Skaitinis', 1, 0);"
                                   "INSERT INTO vertinimo_sistemos_intv (VertSistID, SIntervalas, InterNuo, InterIki) "
                                   "VALUES (%1, 'low', 1, 5), (%1, 'high', 4, 7);")
                        .arg(OverlapSystem)));
    card->MergeTypes.clear();
    verbalAll->click();
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, "Overlapping");
    EXPECT_EQ(shown[0].Kind, 0);
    EXPECT_EQ(state(), "-e -e -e");
    EXPECT_TRUE(card->MergeTypes.isEmpty()) << "no reload";
    // Later clicks still work.
    verbal->click();
    EXPECT_EQ(state(), "-d xe -d");
    EXPECT_EQ(card->MergeTypes.size(), 1);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

    // Off another tab a click changes the boxes but loads nothing.
    card->PageControl->setCurrentWidget(card->TabLankomumas);
    card->MergeTypes.clear();
    verbal->click();
    EXPECT_EQ(state(), "-e -e -e");
    EXPECT_TRUE(card->MergeTypes.isEmpty());
}

TEST_F(FinalGradesTest, TheLessonsGradesBoxRulesTheMergeOptionsAndATypedMergeTextSendsNoType) {
    const auto card = Shown<CountingCard>(Lesson, TermType);
    QCheckBox* showAll = card->ChMetShowAll;
    QCheckBox* modules = card->ChMetApjungtiModulius;
    QComboBox* merge = card->CbMetApjungtiUzsiemimus;
    ASSERT_TRUE(showAll->isChecked());
    // Another lesson type to merge with, and the modules merged.
    const int other = merge->findData(1);
    ASSERT_GE(other, 0);
    merge->setCurrentIndex(other);
    modules->click();
    ASSERT_TRUE(modules->isChecked());

    card->MergeTypes.clear();
    showAll->click();  // off
    EXPECT_FALSE(modules->isChecked());
    EXPECT_FALSE(modules->isEnabled());
    EXPECT_FALSE(merge->isEnabled());
    EXPECT_EQ(merge->currentData().toInt(), LessonType) << "back on the lesson's own type";
    EXPECT_EQ(card->MergeTypes, QList<int>{LessonType});
    EXPECT_FALSE(card->FinalGradesGrid->ShowAll());

    showAll->click();  // on again
    EXPECT_TRUE(modules->isEnabled());
    EXPECT_TRUE(merge->isEnabled());
    EXPECT_FALSE(modules->isChecked());
    EXPECT_TRUE(card->FinalGradesGrid->ShowAll());

    // Emptying the combo's text by keyboard reloads without a merge type (the routine gets 0).
    card->MergeTypes.clear();
    QWidget* keys = testenv::FocusOn(merge);  // the combo, which has the focus for its line edit
    ASSERT_TRUE(keys);
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(keys, Qt::Key_Backspace);
    EXPECT_EQ(merge->currentText(), "");
    EXPECT_EQ(card->MergeTypes, QList<int>{-1});
    TAbsDBConnect& connection = *App().MainConnection;
    EXPECT_TRUE(VesmarSheetSql::FinalGradeStudents(Lesson, 1, "g", "c", ".", true, false, false, -1, connection)
                    .endsWith(", 1, 0, 0, 0);"));
    // Typing a letter loads nothing; Enter on a typed text that names no lesson type adds no
    // item and loads nothing either.
    QTest::keyClick(keys, Qt::Key_K);
    EXPECT_EQ(card->MergeTypes.size(), 1);
    const int items = merge->count();
    QTest::keyClicks(keys, QStringLiteral("xyz"));
    QTest::keyClick(keys, Qt::Key_Return);
    EXPECT_EQ(merge->count(), items);
    EXPECT_EQ(card->MergeTypes.size(), 1);
}

TEST_F(FinalGradesTest, AnAnnualGradeTypeUnticksTheLessonsGradesAndReloadsOnce) {
    const auto card = Shown<CountingCard>(Lesson, TermType);
    ASSERT_TRUE(card->ChMetShowAll->isChecked());
    card->MergeTypes.clear();
    ChooseGradeType(*card, AnnualType);
    EXPECT_FALSE(card->ChMetShowAll->isChecked());
    EXPECT_EQ(card->MergeTypes.size(), 1);
    EXPECT_EQ(card->FinalGradesGrid->PazymiuTipasID(), AnnualType);

    // Already unticked: once as well.
    ChooseGradeType(*card, TermType);
    card->ChMetShowAll->click();
    ASSERT_FALSE(card->ChMetShowAll->isChecked());
    card->MergeTypes.clear();
    ChooseGradeType(*card, AnnualType);
    EXPECT_FALSE(card->ChMetShowAll->isChecked());
    EXPECT_EQ(card->MergeTypes.size(), 1);
}

TEST_F(FinalGradesTest, TheTitleNamesTheGradeTypeWithItsWeightAndNoTypeLeavesEverythingAlone) {
    {
        const auto card = Shown(Lesson, WeightedType);
        EXPECT_EQ(card->FinalGradesGrid->ValueHeader(), QStringLiteral("Kontrolinių darbų įvertinimas (20%)"));
        ChooseGradeType(*card, TermType);
        EXPECT_EQ(card->FinalGradesGrid->ValueHeader(), QStringLiteral("Pusmečio įvertinimas"));
    }
    {
        // A card of a new lesson of the same subject: no weight, also once the lesson is stored.
        LessonFilterValues filter;
        filter.TikslineKlase = 9;
        filter.DisciplinaID = 1;
        auto card = Open(0, filter);
        card->PageControl->setCurrentWidget(card->TabMetiniaiVertinimai);
        ChooseGradeType(*card, WeightedType);
        EXPECT_EQ(card->FinalGradesGrid->ValueHeader(), QStringLiteral("Kontrolinių darbų įvertinimas"));
        TVesmar& record = *card->LessonRecord;
        const TVesmar model(Lesson);
        record.SemestrasID = model.SemestrasID;
        record.EilesNr = model.EilesNr;
        record.Data = model.Data;
        record.Pradzia = model.Pradzia;
        record.Pabaiga = model.Pabaiga;
        record.TikslineKlase = 9;
        record.DisciplinaID = 1;
        record.LygisID = 0;
        record.MokytojoID = Teacher;
        record.UzsiemimoTipasID = LessonType;
        int code = 0;
        ASSERT_EQ(record.SaveToDB(code), 0) << code;
        MessageBoxSeam::TakeShown();  // the save's offers to join the test lessons of the same slot, declined
        const unsigned int saved = record.GetID();
        card->BtLoadClick5();
        EXPECT_EQ(card->FinalGradesGrid->ValueHeader(), QStringLiteral("Kontrolinių darbų įvertinimas"));
        card.reset();
        Sql(QStringLiteral("DELETE FROM pam_faktas WHERE ID = %1").arg(saved));
    }
    {
        // Without a grade type: the rows come for type 0, the title stays 620, the row's button
        // and the confirmation do nothing.
        Evaluation(402, TermType, 8, false);
        auto card = Open(Lesson);
        card->CbPazymiuTipai->setCurrentIndex(-1);
        card->CbPazymiuTipai->setEditText(QString());
        card->PageControl->setCurrentWidget(card->TabMetiniaiVertinimai);
        EXPECT_EQ(card->FinalGradesGrid->PazymiuTipasID(), 0);
        EXPECT_EQ(card->FinalGradesGrid->Students().size(), 13u);
        EXPECT_EQ(card->FinalGradesGrid->ValueHeader(), Lng(620));
        card->FinalGradesGrid->OnButtonClick(1, RowOf(*card->Grid5, 402));
        EXPECT_FALSE(card->FinalGradePopup->isVisible());
        card->BtLpazToP_Met->click();
        EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
        EXPECT_EQ(Confirmed(402, TermType), "N");
    }
}

TEST_F(FinalGradesTest, TheConfirmationAsksAndLetsTheServerConfirmTheTypesEvaluations) {
    Evaluation(402, TermType, 8, false);
    Evaluation(403, TermType, 6, false);
    Evaluation(402, WeightedType, 7, false);
    const auto card = Shown<CountingCard>(Lesson, TermType);

    card->MergeTypes.clear();
    MessageBoxSeam::PushAnswer(No);
    card->BtLpazToP_Met->click();
    EXPECT_EQ(Confirmed(402, TermType), "N");
    EXPECT_TRUE(card->MergeTypes.isEmpty());

    MessageBoxSeam::PushAnswer(Yes);
    card->BtLpazToP_Met->click();
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].Text, "Confirm them?");
    EXPECT_EQ(Confirmed(402, TermType), "T");
    EXPECT_EQ(Confirmed(403, TermType), "T");
    EXPECT_EQ(Confirmed(402, WeightedType), "N") << "another grade type";
    EXPECT_EQ(card->MergeTypes.size(), 1);
    EXPECT_TRUE(Record(*card, 403)->PazymysPatv) << "reloaded";
}

// "Patvirtinti visus" of the term grades whose connection is lost: never sent, nothing changed and
// nothing said; its answer lost, the server may have confirmed them: the tab shows what is stored
// now and the teacher is told it is not known whether they were confirmed.
TEST_F(FinalGradesTest, AConfirmationOfAllEvaluationsWhoseAnswerWasLostShowsWhatIsStoredAndSaysItIsNotKnown) {
    testenv::TcpProxy proxy(cardtest::DemoDb().Host, cardtest::DemoDb().Port);
    ASSERT_TRUE(proxy.IsListening());
    for (const faults::Fault& fault : faults::Faults) {
        SCOPED_TRACE(fault.Name);
        Sql(QStringLiteral("DELETE FROM am_sem_klases_mokiniai_paz WHERE UzsiemimoTipasID = %1").arg(LessonType));
        Evaluation(402, TermType, 8, false);
        proxy.SetRefuseNew(false);
        const auto proxied = faults::ConnectThrough(cardtest::DemoDb(), proxy, Folder.Path());
        App().MainConnection = proxied.get();
        const auto restore = qScopeGuard([&] { App().MainConnection = Connection.get(); });
        const auto card = Shown(Lesson, TermType);
        {
            const auto cut = faults::Arm(fault, proxy, "CALL VESMAR_DELPATV_METPAZ(",
                                         [&] { return Confirmed(402, TermType) == "T"; });
            MessageBoxSeam::PushAnswer(Yes);
            card->BtLpazToP_Met->click();
            ASSERT_TRUE(cut->Landed());
        }
        QStringList told;
        for (const auto& message : MessageBoxSeam::TakeShown()) told << message.Text;
        QStringList expected{"Confirm them?"};
        if (!fault.Unreachable) expected << Lng(Global::UnknownWriteText);
        EXPECT_EQ(told, expected);
        EXPECT_EQ(Confirmed(402, TermType), fault.ServerStores ? "T" : "N");
        if (!fault.Unreachable)
            EXPECT_EQ(Record(*card, 402)->PazymysPatv, fault.ServerStores) << "the tab shows what is stored";
    }
}

// Another copy of the program (a second connection) changes or deletes the annual evaluation the
// card shows before the teacher confirms it here through "*" and "Patvirtinti pažymį": only the
// evaluation shown is confirmed, its value is never written, one changed or deleted meanwhile
// stays as the other copy stored it, and the teacher is told. A confirm is a write of the
// evaluation: it records the confirming teacher and the time, as every write does.
TEST_F(FinalGradesTest, AConfirmConfirmsTheStoredEvaluationOnlyWhileItIsTheOneShown) {
    const QString evaluation = QStringLiteral("MokinioID = 405 AND UzsiemimoTipasID = %1 AND PazymioTipasID = %2")
                                   .arg(LessonType)
                                   .arg(AnnualType);
    const struct {
        const char* name;
        QString meanwhile;  // what the other copy does while the card shows 7
        QString stored;     // "value/confirmed"; empty for none
        QStringList told;   // after the question
        QString shown;
        QString written;  // who wrote the evaluation last, and whether since the click
    } cases[] = {
        {"untouched", QString(), "7/T", {}, "7", QStringLiteral("%1/since").arg(Teacher)},
        {"changed to 9",
         "UPDATE am_sem_klases_mokiniai_paz SET Pazymys_Skaitinis = 9, Pazymys_Value = '9' WHERE " + evaluation,
         "9/N",
         {Lng(990)},
         "9",
         "2/before"},
        {"deleted", "DELETE FROM am_sem_klases_mokiniai_paz WHERE " + evaluation, "", {Lng(990)}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sql("DELETE FROM am_sem_klases_mokiniai_paz WHERE " + evaluation);
        Evaluation(405, AnnualType, 7, false);
        // Written by another teacher yesterday.
        ASSERT_TRUE(Sql("UPDATE am_sem_klases_mokiniai_paz SET MokytojoID = 2, Keista = NOW() - INTERVAL 1 DAY WHERE " +
                        evaluation));
        const QString clicked = Value("SELECT NOW()");
        const auto card = Shown(Lesson, AnnualType);
        TAdvStringGrid& grid = *card->Grid5;
        const int row = RowOf(grid, 405);
        ASSERT_EQ(grid.Cells(EvaluationCol, row), "7");
        if (!c.meanwhile.isEmpty()) ASSERT_TRUE(Sql(c.meanwhile));

        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.ButtonRect(1, row).center());
        ASSERT_TRUE(card->FinalGradePopup->isVisible());
        EXPECT_EQ(cardtest::ConfirmedWithYes(card->FinalGradePopup->LbPatvirtintiIvertinima), c.told);
        EXPECT_EQ(
            Value("SELECT CONCAT(Pazymys_Value, '/', PazymysPatv) FROM am_sem_klases_mokiniai_paz WHERE " + evaluation),
            c.stored);
        EXPECT_EQ(grid.Cells(EvaluationCol, RowOf(grid, 405)), c.shown) << "the row shows what is stored";
        EXPECT_EQ(Value("SELECT CONCAT(MokytojoID, '/', IF(Keista >= '" + clicked +
                        "', 'since', 'before')) FROM am_sem_klases_mokiniai_paz WHERE " + evaluation),
                  c.written);
        card->FinalGradePopup->hide();
    }
}

// The office locks the semester while the card is open: the term-grade popup's "Ištrinti pažymį"
// deletes nothing, and the teacher is told why.
TEST_F(FinalGradesTest, AnEvaluationsDeleteInASemesterLockedMeanwhileIsRefusedWithItsReason) {
    Evaluation(405, TermType, 6, false);
    const auto card = Shown(Lesson, TermType);
    TAdvStringGrid& grid = *card->Grid5;
    const int row = RowOf(grid, 405);
    ASSERT_EQ(grid.Cells(EvaluationCol, row), "6");
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE am_sem SET ArUzrakintas = 1 WHERE ID = %1").arg(Semester)));
    {
        const auto unlocked =
            qScopeGuard([&] { Sql(QStringLiteral("UPDATE am_sem SET ArUzrakintas = 0 WHERE ID = %1").arg(Semester)); });
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.ButtonRect(1, row).center());
        ASSERT_TRUE(card->FinalGradePopup->LbTrintiIvertinima->isVisible());
        QTest::mouseClick(card->FinalGradePopup->LbTrintiIvertinima, Qt::LeftButton);
    }
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(180));
    EXPECT_EQ(Confirmed(405, TermType), "N") << "the evaluation stays";
    EXPECT_EQ(grid.Cells(EvaluationCol, RowOf(grid, 405)), "6");
}

// ------------------------------------------------------------------------------------------------
// The card's reports

class CardReportsTest : public FinalGradesTest {
protected:
    struct Request {
        QString Code;
        QString ExportType;
        QStringList Values;
    };

    void SetUp() override {
        FinalGradesTest::SetUp();
        if (HasFatalFailure()) return;
        Settings->DefaultReportFormat = "RTF";
        Settings->DefaultReportFormatExtension = ".rtf";
        Settings->ClientGroup = "mokykla-7";
        Server.SetResponder([this](const testsupport::ReportServerStandIn::Call&) {
            if (Fail) return testsupport::ReportServerStandIn::Answer::FaultAnswer();
            return testsupport::ReportServerStandIn::Answer::Result(QString::fromLatin1(QByteArray("%PDF").toBase64()));
        });
        Reports.emplace(Server, Folder.Path(), &Opened, 2000, 2000);
    }

    void TearDown() override {
        Reports.reset();
        FinalGradesTest::TearDown();
    }

    QList<Request> TakeReceived() {
        QList<Request> received;
        const auto calls = Server.Calls();
        for (qsizetype i = Seen; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].Problem, "");
            EXPECT_EQ(calls[i].Value("clientGroupId"), "mokykla-7");
            received.append({calls[i].Value("reportName"), calls[i].Value("exportType"),
                             QString::fromUtf8(calls[i].DecodedParameters()).split(QStringLiteral("|||"))});
        }
        Seen = calls.size();
        return received;
    }
    QStringList TakeOpened() {
        const QStringList opened = Opened;
        Opened.clear();
        return opened;
    }
    QString Report(const QString& name) const { return Folder.File("Reports/" + name); }

    testsupport::ReportServerStandIn Server;
    qsizetype Seen = 0;
    QStringList Opened;
    bool Fail = false;
    std::optional<testsupport::ReportClientScope> Reports;
};

TEST_F(CardReportsTest, TheFinalEvaluationsReportIsAlwaysAPdfOfTheChosenType) {
    QLocale::setDefault(QLocale(QLocale::Lithuanian, QLocale::Lithuania));
    const auto card = Shown(Lesson, WeightedType);
    card->BtPrint->click();
    const auto received = TakeReceived();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].Code, "GALUTINIAI_IVERTINIMAI");
    EXPECT_EQ(received[0].ExportType, "PDF");
    EXPECT_EQ(received[0].Values,
              (QStringList{QString::number(Lesson), QString::number(WeightedType), "gr'p", "c\\l\"s", ","}));
    EXPECT_EQ(TakeOpened(), QStringList{Report("file.301.pdf")});
    EXPECT_TRUE(QFile::exists(Report("file.301.pdf")));
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

    // Without a grade type: text 86, the focus on the combo, nothing asked for.
    card->CbPazymiuTipai->setCurrentIndex(-1);
    card->CbPazymiuTipai->setEditText(QString());
    card->BtPrint->setFocus();
    card->BtPrint->click();
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, "Choose a type");
    EXPECT_EQ(shown[0].Kind, 0);
    EXPECT_EQ(card->focusWidget(), card->CbPazymiuTipai);
    EXPECT_TRUE(TakeReceived().isEmpty());

    // A server error shows 85.
    ChooseGradeType(*card, TermType);
    Fail = true;
    card->BtPrint->click();
    const auto failed = MessageBoxSeam::TakeShown();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].Text, "No report");
    EXPECT_EQ(failed[0].Kind, 1);
    EXPECT_TRUE(TakeOpened().isEmpty());
}

TEST_F(CardReportsTest, TheGradeChangesReportFollowsTheSettingsAndTheAnswer) {
    const auto card = Shown(Lesson, TermType);
    card->PageControl->setCurrentWidget(card->TabVertinimai);
    const struct {
        int answer;
        const char* flag;  // nullptr: nothing is asked for
    } cases[] = {{Yes, "1"}, {No, "0"}, {Cancel, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        MessageBoxSeam::PushAnswer(c.answer);
        card->BtMokiniuIvertinimuPasikeitimaiPamokojeReport->click();
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, "All?");
        EXPECT_EQ(shown[0].Kind, 3);
        const auto received = TakeReceived();
        if (!c.flag) {
            EXPECT_TRUE(received.isEmpty());
            EXPECT_TRUE(TakeOpened().isEmpty());
            continue;
        }
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0].Code, "MOKINIU_IVERTINIMU_PASIKEITIMAI");
        EXPECT_EQ(received[0].ExportType, "RTF");
        EXPECT_EQ(received[0].Values, (QStringList{QString::number(Lesson), c.flag}));
        EXPECT_EQ(TakeOpened(), QStringList{Report("file.301.rtf")});
    }

    Fail = true;
    MessageBoxSeam::PushAnswer(Yes);
    card->BtMokiniuIvertinimuPasikeitimaiPamokojeReport->click();
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].Text, "No report");
    EXPECT_EQ(shown[1].Kind, 1);

    // An unsaved lesson asks nothing.
    auto fresh = Open(0);
    fresh->BtMokiniuIvertinimuPasikeitimaiPamokojeReport->click();
    fresh->BtPrint->click();
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_EQ(TakeReceived().size(), 1u) << "only the failed request";
}

}  // namespace
