// The register window's personal timetable report with the timetable dialogs start-up
// registers: the chooser skipped for a semester's only timetable, the options, question 805
// and the six values, against the demo school and the report server's stand-in.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>

#include "lesson/Cardservices.h"
#include "register/student_reports_fixture.h"
#include "support/ModalDriver.h"
#include "timetable/Fselecttvark.h"

namespace {

using registertest::StudentReportsTest;

// Adds semester 951 with a single timetable, valid 2022-09-01 to 2023-01-31, and opens teacher
// 301's register window. The tests move the window to that semester or to another one through
// SemesterId.
class PersonalTimetableTest : public StudentReportsTest {
protected:
    void SetUp() override {
        StudentReportsTest::SetUp();
        // A failed base SetUp leaves no database or school to register dialogs or insert rows
        // into, so nothing more is done.
        if (HasFatalFailure()) return;
        // Registered before the window opens, so the personal timetable action shows the real
        // options dialog and chooser that the scripts below answer.
        RegisterTimetableDialogsForStudentCard();
        // A semester of an earlier year with one timetable (every demo semester has several).
        ASSERT_TRUE(
            Sql("INSERT INTO am_sem (ID, MetaiID, Pavadinimas, DataNuo, DataIki) VALUES "
                "(951, 9, '2022-2023 I', '2022-09-01', '2023-01-31');"
                "INSERT INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas) VALUES "
                "(951, 951, '2022-09-01', '2023-01-31', 'Vienintelis');"));
        Form = Open(301, Semester, false);
    }
    void TearDown() override {
        // The window goes first, before the services it was built with are reset and its
        // semester's rows are deleted.
        Form.reset();
        // Restores the default card services, so the dialog registrations do not carry over into
        // later tests.
        CardServices() = TCardServices{};
        // The timetable row refers to the semester through SemestrasID, so it is deleted first.
        Sql("DELETE FROM am_sem_tvark WHERE ID = 951; DELETE FROM am_sem WHERE ID = 951;");
        StudentReportsTest::TearDown();
    }

    std::unique_ptr<registertest::WatchedRegister> Form;
};

TEST_F(PersonalTimetableTest, TheOnlyTimetableIsTakenAndTheAnswerIsTheSixthValue) {
    MessageBoxSeam::InterceptScope seam;
    // Semester 951 has exactly one timetable, so the chooser must be skipped and only the options
    // dialog must appear.
    Form->SemesterId = 951;
    // The options dialog: several weeks from a start date within the timetable's validity.
    const QString start = "2022-10-03";
    // Chooses several weeks. The earliest date the picker allows must be the timetable's first
    // valid day, 2022-09-01, and the start 2022-10-03 lies inside that range.
    const testenv::ModalScript::Step several = [&](QWidget* w) {
        w->findChild<QRadioButton*>("rdMultiple")->click();
        auto* from = w->findChild<QDateEdit*>("AdvDateTimePicker1");
        EXPECT_EQ(from->minimumDate(), QDate(2022, 9, 1));
        from->setDate(QDate::fromString(start, Qt::ISODate));
        testenv::ClickButton(w, "btnOk");
    };
    // Each answer is queued for question 805: Yes (1) sends "1" as the sixth value, No (2) sends
    // "0", and Cancel (3) sends no request.
    const struct {
        const char* What;
        int Answer;
        const char* Sixth;  // null: no request
    } cases[] = {{"Yes", 1, "1"}, {"No", 2, "0"}, {"Cancel", 3, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        testenv::ModalScript script({several});
        // Queued before the trigger, because the question is asked during the synchronous trigger.
        MessageBoxSeam::PushAnswer(c.Answer);
        Form->AsmeninisTvarkarastis->trigger();
        EXPECT_EQ(script.Shown, QStringList{"TRptAsmeninisTvark"}) << "no chooser for the only timetable";
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(805));
        EXPECT_EQ(shown[0].Kind, 3);
        const auto received = TakeReceived();
        if (!c.Sixth) {
            EXPECT_TRUE(received.isEmpty());
            // A cancelled question makes no request, so no file is opened either.
            continue;
        }
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0].Code, "ASMENINIS_TVARKARASTIS");
        EXPECT_EQ(received[0].ExportType, "RTF");
        // Traced for Yes: teacher "301", "1", the several-weeks flag "1", the start date,
        // timetable "951", then the answer "1".
        EXPECT_EQ(received[0].Values, (QStringList{"301", "1", "1", start, "951", c.Sixth}));
        // The file name carries the listed teacher and the signed-in teacher; both are 301 here.
        EXPECT_EQ(TakeOpened(), QStringList{Report("ASMENINIS_TVARKARASTIS_301_301.rtf")});
    }

    // One week, and a teacher signed in other than the listed one: the file carries both.
    SignIn(303, true);
    Settings->ClientGroup = "mokykla-7";
    {
        // Only OK is clicked, so the dialog's default of one week is kept.
        testenv::ModalScript script({[](QWidget* w) { testenv::ClickButton(w, "btnOk"); }});
        MessageBoxSeam::PushAnswer(2);
        Form->AsmeninisTvarkarastis->trigger();
    }
    const auto received = TakeReceived();
    ASSERT_EQ(received.size(), 1);
    // The third value is the several-weeks flag, which is "0" for one week.
    EXPECT_EQ(received[0].Values.value(2), "0");
    // The second number in the name is now the signed-in teacher, 303.
    EXPECT_EQ(TakeOpened(), QStringList{Report("ASMENINIS_TVARKARASTIS_301_303.rtf")});
}

TEST_F(PersonalTimetableTest, SeveralTimetablesAreChosenFromAndWithoutASemesterNothingOpens) {
    MessageBoxSeam::InterceptScope seam;
    const int other = OtherSemester();
    const int count =
        testenv::RootValue(registertest::DemoDb(),
                           QStringLiteral("SELECT COUNT(*) FROM am_sem_tvark WHERE SemestrasID = %1").arg(other))
            .toInt();
    // The chooser only appears with more than one timetable, so the test needs such a semester in
    // the demo school.
    ASSERT_GT(count, 1);
    Form->SemesterId = other;
    {
        // The chooser cancelled: nothing else.
        testenv::ModalScript script({[](QWidget* w) { testenv::ClickButton(w, "BtnCancel"); }});
        Form->AsmeninisTvarkarastis->trigger();
        // A cancelled chooser leads to no options dialog, no question and no request.
        EXPECT_EQ(script.Shown, QStringList{"TSelectTvark"});
    }
    {
        // The last one chosen: its ID goes out, and its first valid day bounds the start date.
        const QStringList last = testenv::RootRows(
            registertest::DemoDb(),
            QStringLiteral("SELECT ID, GaliojaNuo FROM am_sem_tvark WHERE SemestrasID = %1 ORDER BY ID").arg(other));
        ASSERT_EQ(last.size(), count);
        testenv::ModalScript script({[&](QWidget* w) {
                                         auto* combo = w->findChild<QComboBox*>("ComboTvark");
                                         combo->setCurrentIndex(count - 1);
                                         testenv::ClickButton(w, "BtnOk");
                                     },
                                     [&](QWidget* w) {
                                         EXPECT_EQ(w->findChild<QDateEdit*>("AdvDateTimePicker1")->minimumDate(),
                                                   QDate::fromString(last.last().section('\t', 1, 1), Qt::ISODate));
                                         testenv::ClickButton(w, "btnOk");
                                     }});
        MessageBoxSeam::PushAnswer(1);
        Form->AsmeninisTvarkarastis->trigger();
        EXPECT_EQ(script.Shown, (QStringList{"TSelectTvark", "TRptAsmeninisTvark"}));
        const auto received = TakeReceived();
        ASSERT_EQ(received.size(), 1);
        // The fifth value is the chosen timetable's ID, the first column of the last row.
        EXPECT_EQ(received[0].Values.value(4), last.last().section('\t', 0, 0));
        EXPECT_EQ(MessageBoxSeam::TakeShown().size(), 1);
        // Discards the opened file so it does not affect later checks.
        TakeOpened();
    }
    // With no semester, the action shows no dialog, sends no request and asks no question.
    Form->SemesterId = 0;
    {
        testenv::ModalScript script;
        Form->AsmeninisTvarkarastis->trigger();
        EXPECT_TRUE(script.Shown.isEmpty());
    }
    EXPECT_TRUE(TakeReceived().isEmpty());
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

}  // namespace
