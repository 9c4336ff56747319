// The student characteristic dialog against the demo school and the report server's stand-in:
// the discipline lists, one student's document, a whole class one student after another with
// a failure in between, and a class without students.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/GlobalLoaders.h"
#include "core/texts/Zinute.h"
#include "register/Fmokiniocharakteristikarpt.h"
#include "register/Studentreportsql.h"
#include "student_reports_fixture.h"
#include "support/TypedTextKeys.h"
#include "support/Typing.h"

namespace {

using registertest::StudentReportsTest;

class CharacteristicTest : public StudentReportsTest {
protected:
    void SetUp() override {
        StudentReportsTest::SetUp();
        if (HasFatalFailure()) return;
        Query = Global::NewMainQuery();
        Dialog = std::make_unique<TMokinioCharakteristikaRpt>(nullptr, Query.get(), 301, Semester);
    }
    void TearDown() override {
        Dialog.reset();
        Query.reset();
        StudentReportsTest::TearDown();
    }

    static QStringList Items(QComboBox* combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return items;
    }

    static int IndexOf(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        EXPECT_GE(index, 0) << text.toStdString();
        return index;
    }

    QueryPtr Query;
    std::unique_ptr<TMokinioCharakteristikaRpt> Dialog;
};

TEST_F(CharacteristicTest, TheDisciplinesFollowTheGroupAndWithoutOneAreTheUngroupedInUse) {
    TMokinioCharakteristikaRpt& d = *Dialog;
    EXPECT_EQ(Items(d.CbKlases), (QStringList{"9a", "9c"}));
    EXPECT_EQ(d.SelectedClassId(), 0);
    EXPECT_EQ(d.CbKlasesMokiniai->count(), 0);
    EXPECT_EQ(d.LbPastaba->text(), Lng(794));
    EXPECT_FALSE(d.LbPastaba->isHidden());
    EXPECT_EQ(Items(d.CbDiscGrupes), (QStringList{"Kalbos", "Socialiniai mokslai", "Tikslieji mokslai"}));
    EXPECT_EQ(d.SelectedDisciplineGroupId(), 0);
    // Fizinis ugdymas belongs to no group; Braižyba (group 2) is not in use.
    EXPECT_EQ(Items(d.CbDisciplinos), QStringList{"Fizinis ugdymas"});
    EXPECT_EQ(d.SelectedDisciplineId(), 0);

    d.CbDiscGrupes->setCurrentIndex(IndexOf(d.CbDiscGrupes, "Tikslieji mokslai"));
    EXPECT_EQ(d.SelectedDisciplineGroupId(), 2);
    EXPECT_EQ(Items(d.CbDisciplinos), (QStringList{"Informacinės technologijos", "Matematika"}));
    d.CbDisciplinos->setCurrentIndex(1);
    EXPECT_EQ(d.SelectedDisciplineId(), 1);
    d.CbDiscGrupes->setCurrentIndex(IndexOf(d.CbDiscGrupes, "Kalbos"));
    EXPECT_EQ(Items(d.CbDisciplinos), (QStringList{"Anglų kalba", "Lietuvių kalba"}));
    EXPECT_EQ(d.CbDisciplinos->currentText(), "");
    EXPECT_EQ(d.SelectedDisciplineId(), 0);
    // A group name typed over the pick is no group: the ungrouped list again.
    d.CbDiscGrupes->setEditText("Kalb");
    EXPECT_EQ(Items(d.CbDisciplinos), QStringList{"Fizinis ugdymas"});
}

TEST_F(CharacteristicTest, AWholeClassGoesOneStudentAfterAnotherAndAFailureIsToldOnceAtTheEnd) {
    MessageBoxSeam::InterceptScope seam;
    TMokinioCharakteristikaRpt& d = *Dialog;
    const QString sem = QString::number(Semester);
    // No class: refused without a request.
    d.BtSpausdinti->click();
    auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(686));
    EXPECT_EQ(shown[0].Kind, 0);

    d.CbKlases->setCurrentIndex(IndexOf(d.CbKlases, "9a"));
    QStringList students;
    for (const QString& row :
         testenv::RootRows(registertest::DemoDb(), StudentReportSql::ClassStudents(Semester, 301, NineA)))
        students << row.section('\t', 0, 0);
    ASSERT_EQ(students.size(), 12);
    ASSERT_EQ(d.CbKlasesMokiniai->count(), 12);

    // The question names the number of students; No sends nothing.
    MessageBoxSeam::PushAnswer(2);
    d.BtSpausdinti->click();
    shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(795) + " 12.");
    EXPECT_EQ(shown[0].Kind, 3);
    EXPECT_TRUE(TakeReceived().isEmpty());

    // Yes: one document per student in list order; the third gets none, the rest still go,
    // and 798 follows once after the last.
    const QString third = students[2];
    Fail = [&](const Request& r) { return r.Values.value(1) == third; };
    MessageBoxSeam::PushAnswer(1);
    d.BtSpausdinti->click();
    const auto received = TakeReceived();
    ASSERT_EQ(received.size(), 12);
    QStringList expectedFiles;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(received[i].Code, "MOKINIO_CHARAKTERISTIKA");
        EXPECT_EQ(received[i].ExportType, "RTF");
        EXPECT_EQ(received[i].Values, (QStringList{sem, students[i]}));
        if (i != 2) expectedFiles << Report("file_301_" + sem + "_" + students[i] + ".rtf");
    }
    EXPECT_EQ(TakeOpened(), expectedFiles);
    shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].Text, Lng(798));
    EXPECT_EQ(shown[1].Kind, 1);
    EXPECT_TRUE(d.BtSpausdinti->isEnabled());

    // One chosen student with a discipline: three values; its failure is 85.
    d.CbDiscGrupes->setCurrentIndex(IndexOf(d.CbDiscGrupes, "Tikslieji mokslai"));
    d.CbDisciplinos->setCurrentIndex(IndexOf(d.CbDisciplinos, "Matematika"));
    d.CbKlasesMokiniai->setCurrentIndex(2);
    d.BtSpausdinti->click();
    auto one = TakeReceived();
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].Values, (QStringList{sem, third, "1"}));
    shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(85));
    EXPECT_EQ(shown[0].Kind, 1);
    d.CbKlasesMokiniai->setCurrentIndex(0);
    d.BtSpausdinti->click();
    EXPECT_EQ(TakeReceived().size(), 1);
    EXPECT_EQ(TakeOpened(), QStringList{Report("file_301_" + sem + "_" + students[0] + ".rtf")});
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

    // A class without students: said so, nothing asked and nothing sent.
    d.CbKlases->setCurrentIndex(IndexOf(d.CbKlases, "9c"));
    EXPECT_EQ(d.CbKlasesMokiniai->count(), 0);
    MessageBoxSeam::PushAnswer(1);
    d.BtSpausdinti->click();
    shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(940));
    EXPECT_EQ(shown[0].Kind, 0);
    EXPECT_TRUE(TakeReceived().isEmpty());
    EXPECT_TRUE(d.BtSpausdinti->isEnabled());
}

TEST_F(CharacteristicTest, AClassTypedListsItsStudentsAndOneWithoutStudentsSaysSo) {
    MessageBoxSeam::InterceptScope seam;
    TMokinioCharakteristikaRpt& d = *Dialog;
    d.show();
    // 9a typed, then chosen from the list as well: its students, whichever way.
    testenv::TypeKeys(d.CbKlases, "9a");
    EXPECT_EQ(d.SelectedClassId(), NineA);
    ASSERT_EQ(d.CbKlasesMokiniai->count(), 12);
    testenv::ChooseItem(d.CbKlases, "9a");
    ASSERT_EQ(d.CbKlasesMokiniai->count(), 12);
    // A student chosen by keys stays chosen as the focus leaves the class box.
    const QString second = d.CbKlasesMokiniai->itemText(1);
    testenv::ChooseItem(d.CbKlasesMokiniai, second);
    testenv::PressKey(d.CbKlases, Qt::Key_Tab);
    EXPECT_EQ(d.CbKlasesMokiniai->currentText(), second);
    d.BtSpausdinti->click();
    EXPECT_EQ(TakeReceived().size(), 1);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

    // Without a student the whole class is asked about, by its number.
    testenv::PressKey(d.CbKlasesMokiniai, Qt::Key_A, Qt::ControlModifier);
    testenv::PressKey(d.CbKlasesMokiniai, Qt::Key_Delete);
    MessageBoxSeam::PushAnswer(Zinute::No);
    d.BtSpausdinti->click();
    auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(795) + " 12.");

    // 9c, typed over 9a, has no students: printing says so.
    testenv::PressKey(d.CbKlases, Qt::Key_A, Qt::ControlModifier);
    testenv::TypeKeys(d.CbKlases, "9c");
    EXPECT_EQ(d.SelectedClassId(), EmptyClass);
    EXPECT_EQ(d.CbKlasesMokiniai->count(), 0);
    d.BtSpausdinti->click();
    shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(940));
    EXPECT_TRUE(TakeReceived().isEmpty());
}

TEST_F(CharacteristicTest, EscKeepsTheDialogWithWhatWasTypedInItsBoxes) {
    EXPECT_EQ(testenv::EscLosesTypedText(*Dialog), "");
    EXPECT_EQ(testenv::BoxesKeepingTab(*Dialog), "");
}

}  // namespace
