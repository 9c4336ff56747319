// The timetable chooser against the real server and the options of the personal timetable report:
// what each offers, what is chosen by itself, and what the caller reads back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include "core/GlobalFormats.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "lesson/studentcard_fixture.h"
#include "support/ModalDriver.h"
#include "timetable/Frptasmeninistvark.h"
#include "timetable/Fselecttvark.h"
#include "timetable/Ftvarkarasciai.h"
#include "timetable/Pavadavimowizard.h"

using cardtest::CardSchool;

namespace {

// Each test gets the base school fixture plus its own main query; TearDown drops the query before
// the base fixture tears down, so the query is never left open past it.
class TimetableDialogsTest : public CardSchool {
protected:
    void SetUp() override {
        CardSchool::SetUp();
        // If the base setup already failed fatally, return early so no query is asked for.
        if (HasFatalFailure()) return;
        Query = Global::NewMainQuery();
        ASSERT_TRUE(Query && Query->IsValid());
    }
    void TearDown() override {
        Query.reset();
        CardSchool::TearDown();
    }

    // Day(offset) is today moved by offset days; for example, Day(-30) is thirty days ago. Text
    // renders a date as its SQL date string, so two dates compare equal when their days match.
    static TDateTime Day(int offset) { return TDateTime::FromDate(QDate::currentDate().addDays(offset)); }
    static QString Text(TDateTime date) { return Global::SqlDate(date); }

    QueryPtr Query;
};

}  // namespace

// The timetable windows that hold fields: Enter presses no button.
TEST_F(TimetableDialogsTest, TheTimetableWindowsLetEnterPressNoButton) {
    // Each window is built by its own factory inside the loop. A window is created and destroyed
    // before the next one is made. The lambdas marked [&] reach Query through the fixture, which
    // outlives the loop.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> windows = {
        {"timetable editor", [] { return std::make_unique<TTvarkarasciai>(nullptr, QStringLiteral("I"), 1); }},
        {"chooser", [&] { return std::make_unique<TSelectTvark>(nullptr, Query.get(), 1); }},
        {"personal timetable", [] { return std::make_unique<TRptAsmeninisTvark>(nullptr, Day(0), Day(30)); }},
        {"substitution wizard",
         [&] { return std::make_unique<TFormPavadavimoWizard>(nullptr, 1, Query.get(), 2, LessonFilterValues{}); }},
    };
    for (const auto& [name, make] : windows) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QDialog> window = make();
        // The helper lists the buttons that Enter would press in the window, so the expected
        // result is an empty list.
        EXPECT_EQ(testenv::ButtonsEnterPresses(window.get()), QStringList());
    }
}

// Semester 1 holds exactly one timetable, id 7, valid from Day(-30) to Day(30). AcceptIfSingle
// accepts it with an Ok result and enables OK, without ever showing the window.
TEST_F(TimetableDialogsTest, ASingleTimetableIsAcceptedWithoutShowingTheChooser) {
    TSelectTvark chooser(nullptr, Query.get(), 1);
    EXPECT_EQ(chooser.windowTitle(), Lng(615));
    EXPECT_EQ(chooser.BtnOk->text(), Lng(610));
    EXPECT_EQ(chooser.BtnCancel->text(), Lng(611));
    EXPECT_FALSE(chooser.BtnOk->isEnabled());

    EXPECT_TRUE(chooser.AcceptIfSingle());
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.ModalResult(), ModalResultOk);
    EXPECT_TRUE(chooser.BtnOk->isEnabled());
    // Both dates start as today, so the checks that follow prove that SelectedTimetable overwrote
    // them.
    TDateTime from = Day(0);
    TDateTime to = Day(0);
    EXPECT_EQ(chooser.SelectedTimetable(from, to), 7);
    EXPECT_EQ(Text(from), Text(Day(-30)));
    EXPECT_EQ(Text(to), Text(Day(30)));
}

// Semester 2 holds two timetables, offered in stored order; the first (id 8) is preselected. OK
// stays disabled until the combo is changed.
TEST_F(TimetableDialogsTest, SeveralTimetablesAreOfferedInTheirOrderWithTheFirstChosen) {
    TSelectTvark chooser(nullptr, Query.get(), 2);
    ASSERT_EQ(chooser.ComboTvark->count(), 2);
    EXPECT_EQ(chooser.ComboTvark->itemText(0), "Pirmas");
    EXPECT_EQ(chooser.ComboTvark->itemText(1), "Antras");
    EXPECT_EQ(chooser.SelectedId(), 8);
    EXPECT_FALSE(chooser.BtnOk->isEnabled());
    chooser.ComboTvark->setCurrentIndex(1);  // a choice of the teacher's enables OK
    EXPECT_TRUE(chooser.BtnOk->isEnabled());
    // Set back to the first entry; this chooser is not used again.
    chooser.ComboTvark->setCurrentIndex(0);

    // A fresh chooser is used, so the enabling caused by the earlier combo change cannot carry
    // over. When AcceptIfSingle declines, it still enables OK.
    TSelectTvark shown(nullptr, Query.get(), 2);
    EXPECT_FALSE(shown.AcceptIfSingle());
    EXPECT_TRUE(shown.BtnOk->isEnabled());
    // The action runs once the dialog is modal. It picks the second timetable (id 9, valid
    // Day(-20) to Day(-10)) and clicks OK.
    testenv::WhenModal([](QWidget* window) {
        window->findChild<QComboBox*>("ComboTvark")->setCurrentIndex(1);
        testenv::ClickButton(window, "BtnOk");
    });
    EXPECT_EQ(shown.ShowModal(), ModalResultOk);
    TDateTime from = Day(0);
    TDateTime to = Day(0);
    EXPECT_EQ(shown.SelectedTimetable(from, to), 9);
    EXPECT_EQ(Text(from), Text(Day(-20)));
    EXPECT_EQ(Text(to), Text(Day(-10)));
}

// Three ways to get an empty combo: a semester without timetables, semester 0, and no query at
// all.
TEST_F(TimetableDialogsTest, WithoutTimetablesTheChooserCanOnlyBeCancelled) {
    struct Case {
        const char* What;
        bool WithQuery;
        int Semester;
    };
    for (const Case& c :
         {Case{"semester without timetables", true, 3}, Case{"semester 0", true, 0}, Case{"no query", false, 1}}) {
        SCOPED_TRACE(c.What);
        TSelectTvark chooser(nullptr, c.WithQuery ? Query.get() : nullptr, c.Semester);
        EXPECT_EQ(chooser.ComboTvark->count(), 0);
        EXPECT_FALSE(chooser.AcceptIfSingle());
        EXPECT_FALSE(chooser.BtnOk->isEnabled());
        // Two different days are used, so a swap or any overwrite would show. SelectedTimetable
        // must return 0 and leave both untouched.
        TDateTime from = Day(1);
        TDateTime to = Day(2);
        EXPECT_EQ(chooser.SelectedTimetable(from, to), 0);
        EXPECT_EQ(Text(from), Text(Day(1)));
        EXPECT_EQ(Text(to), Text(Day(2)));
        // OK is disabled, so Cancel is the only way out.
        testenv::WhenModal([](QWidget* window) { testenv::ClickButton(window, "BtnCancel"); });
        EXPECT_NE(chooser.ShowModal(), ModalResultOk);
    }
}

// The start date is today clamped into [From, To]. For example, with From 5 and To 20 the start is
// Day(5). When today is past the range, the start falls back to From rather than To.
TEST_F(TimetableDialogsTest, TheStartDateStaysWithinTheValidityAndStartsTodayWhenItCan) {
    struct Case {
        const char* What;
        int From;
        int To;
        int Start;
    };
    const Case cases[] = {
        {"today inside", -10, 10, 0},
        {"today before", 5, 20, 5},
        {"today after: the first valid day", -20, -5, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TRptAsmeninisTvark options(nullptr, Day(c.From), Day(c.To));
        EXPECT_EQ(options.windowTitle(), Lng(609));
        EXPECT_EQ(options.lbTvRodytiNuo->text(), Lng(608));
        EXPECT_TRUE(options.rdOne->isChecked());
        EXPECT_FALSE(options.IsMultiple());
        EXPECT_FALSE(options.panel1->isVisibleTo(&options));
        EXPECT_EQ(Text(options.StartDate()), Text(Day(c.Start)));
        EXPECT_EQ(options.AdvDateTimePicker1->minimumDate(), Day(c.From).Date());
        EXPECT_EQ(options.AdvDateTimePicker1->maximumDate(), Day(c.To).Date());
        // The label is built from Lng(605), Lng(606), the start date, Lng(607) and the end date,
        // joined by single spaces.
        EXPECT_EQ(options.lbTvParinktas->text(),
                  Lng(605) + " " + Lng(606) + " " + Text(Day(c.Start)) + " " + Lng(607) + " " + Text(Day(c.To)));
    }
}

TEST_F(TimetableDialogsTest, ThePanelFollowsTheOptionsAndTheLabelFollowsThePicker) {
    TRptAsmeninisTvark options(nullptr, Day(-10), Day(10));
    // Choosing several timetables shows panel1, and choosing one again hides it.
    options.rdMultiple->click();
    EXPECT_TRUE(options.panel1->isVisibleTo(&options));
    EXPECT_TRUE(options.IsMultiple());
    options.AdvDateTimePicker1->setDate(Day(3).Date());
    EXPECT_EQ(options.lbTvParinktas->text(),
              Lng(605) + " " + Lng(606) + " " + Text(Day(3)) + " " + Lng(607) + " " + Text(Day(10)));
    options.AdvDateTimePicker1->setDate(Day(40).Date());  // beyond the validity: held at its last day
    EXPECT_EQ(Text(options.StartDate()), Text(Day(10)));
    options.rdOne->click();
    EXPECT_FALSE(options.panel1->isVisibleTo(&options));

    // In the modal run, rdMultiple is clicked before btnOk, so the choice is read back after the
    // dialog closes.
    testenv::WhenModal([](QWidget* window) {
        testenv::ClickButton(window, "rdMultiple");
        testenv::ClickButton(window, "btnOk");
    });
    EXPECT_EQ(options.ShowModal(), ModalResultOk);
    EXPECT_TRUE(options.IsMultiple());
    // Cancel must not give an Ok result.
    testenv::WhenModal([](QWidget* window) { testenv::ClickButton(window, "btnCancel"); });
    EXPECT_NE(options.ShowModal(), ModalResultOk);
}
