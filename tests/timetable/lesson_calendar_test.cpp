// The register window's calendar tab with the calendar start-up registers, against the demo
// school, the client clock set to the server's today: the steps of a drawing, the navigation,
// the week at the semester's edges, reopening at the week last shown, and the two ID lists.
// Semesters, timetables and lessons of the tests lie around the server's today; their IDs (9xxx,
// teacher 9901) meet no demo row.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "core/GlobalFormats.h"
#include "platform/Planner.h"
#include "register/register_fixture.h"
#include "timetable/Tlessoncalendar.h"

namespace {

using registertest::RegisterWindowTest;

// Readable in a failure's report.
std::string S(const QString& text) {
    return text.toStdString();
}
std::string S(const QStringList& texts) {
    return texts.join(" | ").toStdString();
}

constexpr int Teacher = 9901;       // a teacher of the tests' rows only
constexpr int Semester = 9201;      // 60 days either side of today
constexpr int PastSemester = 9207;  // long past

// A register window that records the calendar steps it is asked for, in order.
class CalendarWindow : public TFormDienynas {
public:
    using TFormDienynas::TFormDienynas;
    QStringList Steps;
    TLessonCalendarState* Calendar = nullptr;
    bool EntriesFound = false;

    static QString Day(TDateTime date) { return Global::SqlDate(date); }
    void RefreshLessonCalendar(TDateTime date) override {
        Steps << "refresh " + Day(date);
        TFormDienynas::RefreshLessonCalendar(date);
    }
    QString WeekLessonIds(TDateTime monday, TDateTime sunday) override {
        Steps << "lessons " + Day(monday) + " " + Day(sunday);
        return TFormDienynas::WeekLessonIds(monday, sunday);
    }
    QString WeekTimetableRowIds(TDateTime monday, TDateTime sunday) override {
        Steps << "entries " + Day(monday) + " " + Day(sunday);
        return TFormDienynas::WeekTimetableRowIds(monday, sunday);
    }
    void BuildCalendarHeader(TDateTime monday) override {
        Steps << "header " + Day(monday);
        TFormDienynas::BuildCalendarHeader(monday);
    }
    void BuildCalendarTimeAxis(const QString& lessonIds, const QString& entryIds, TDateTime monday,
                               TDateTime sunday) override {
        Steps << "axis " + lessonIds + " " + entryIds + " " + Day(monday) + " " + Day(sunday);
    }
    void LoadHeldLessons(const QString& lessonIds, TDateTime monday, TDateTime sunday) override {
        Steps << "held " + lessonIds + " " + Day(monday) + " " + Day(sunday);
    }
    void LoadTimetableEntries(const QString& entryIds, TDateTime monday, TDateTime sunday) override {
        Steps << "timetable " + entryIds + " " + Day(monday) + " " + Day(sunday);
        // Stands in for the loader: one entry of the week when the test says so.
        if (Calendar && EntriesFound) Calendar->TimetableItems.resize(1);
    }
    void MergeCalendarItems() override { Steps << "merge"; }
    void ApplyWindowsOption() override {
        Steps << "windows";
        TFormDienynas::ApplyWindowsOption();
    }
    void ClearChangedItems() override { Steps << "clear"; }
};

class LessonCalendarTest : public RegisterWindowTest {
protected:
    void SetUp() override {
        RegisterWindowTest::SetUp();
        RegisterLessonCalendarForRegisterWindow(State);
        Today = TDateTime::FromDate(QDate::fromString(Value("SELECT CURDATE()"), Qt::ISODate));
        ASSERT_GT(Today.Val(), 0);
        TDateTime::SetClock(QDateTime(Today.Date(), QTime(12, 0)));
        Monday = CalendarWeek::WeekOf(Today).Monday;
        ASSERT_TRUE(AddSemester(Semester, Today - 60, Today + 60));
    }
    void TearDown() override {
        TDateTime::ClearClock();
        RegisterWindowTest::TearDown();
    }

    static QString Day(TDateTime date) { return Global::SqlDate(date); }
    static bool AddSemester(int id, TDateTime first, TDateTime last) {
        // The suite's tests share its database: a semester an earlier test added takes the new dates.
        return Sql(QStringLiteral("INSERT INTO am_sem (ID, MetaiID, DataNuo, DataIki) VALUES (%1, 99, '%2', '%3') "
                                  "ON DUPLICATE KEY UPDATE DataNuo = VALUES(DataNuo), DataIki = VALUES(DataIki);")
                       .arg(id)
                       .arg(Day(first), Day(last)));
    }

    // The Monday the caption shows, "" when it shows no week.
    static QString ShownMonday(const TFormDienynas& form) {
        const auto match = QRegularExpression("<b>(\\d{4}-\\d\\d-\\d\\d) - \\d{4}-\\d\\d-\\d\\d</b>")
                               .match(form.Planner1->captionHtml());
        return match.hasMatch() ? match.captured(1) : QString();
    }
    // The weekday (1..7) of the highlighted day column, 0 when none is.
    static int HighlightedDay(const TFormDienynas& form) {
        const QStringList header = form.Planner1->headerCaptions();
        for (int i = 1; i < header.size(); ++i)
            if (header[i].contains("#CCFFCC")) return i;
        return 0;
    }
    static void Click(const TFormDienynas& form, const char* navigator) {
        auto* button = form.Planner1->findChild<QToolButton*>(navigator);
        ASSERT_TRUE(button) << navigator;
        button->click();
    }

    TLessonCalendarState State;
    TDateTime Today;
    TDateTime Monday;  // of today's week
};

TEST_F(LessonCalendarTest, TheRefreshButtonDrawsTodaysWeekInItsStepsOrder) {
    auto form = Open<CalendarWindow>(301, CurrentSemester(), false);
    ASSERT_TRUE(form->LessonCalendar);
    form->Planner1->addItem(PlannerItem{});
    form->Steps.clear();
    form->AdvGlowButtonRefreshLessonCalendar->click();

    EXPECT_EQ(State.CalendarDate.Val(), Today.Val());
    const TDateTime sunday = Monday + 6;
    const QString week = Day(Monday) + " " + Day(sunday);
    ASSERT_EQ(form->Steps.size(), 10) << form->Steps.join(" | ").toStdString();
    const QString lessonIds = form->Steps[5].section(' ', 1, 1);
    const QString entryIds = form->Steps[5].section(' ', 2, 2);
    EXPECT_EQ(S(form->Steps), S(QStringList{"clear", "refresh " + Day(Today), "lessons " + week, "entries " + week,
                                            "header " + Day(Monday), "axis " + lessonIds + " " + entryIds + " " + week,
                                            "held " + lessonIds + " " + week, "timetable " + entryIds + " " + week,
                                            "merge", "windows"}));
    EXPECT_TRUE(form->Planner1->items().isEmpty()) << "the items of the previous drawing are gone";

    // The caption in the teacher's language, the header from Monday, today's column highlighted.
    EXPECT_TRUE(
        form->Planner1->captionHtml().startsWith("Laikotarpis: <b>" + Day(Monday) + " - " + Day(sunday) + "</b> "))
        << form->Planner1->captionHtml().toStdString();
    EXPECT_TRUE(form->Planner1->captionHtml().contains("<FONT bgcolor = \"clYellow\" >"));
    const QStringList header = form->Planner1->headerCaptions();
    ASSERT_EQ(header.size(), 8);
    EXPECT_EQ(header[0], " ");
    EXPECT_TRUE(header[1].contains(">Pirmadienis<") && header[1].contains("(" + Day(Monday) + ")"))
        << header[1].toStdString();
    EXPECT_TRUE(header[7].contains(">Sekmadienis<") && header[7].contains("clRed"));
    EXPECT_EQ(HighlightedDay(*form), CalendarWeek::IsoWeekday(Today));
    EXPECT_EQ(form->Planner1->positions(), 7);
}

TEST_F(LessonCalendarTest, TheNavigatorMovesByWholeWeeksAndTheRefreshButtonReturnsToToday) {
    auto form = Open<CalendarWindow>(301, Semester, false);
    form->AdvGlowButtonRefreshLessonCalendar->click();
    ASSERT_EQ(S(ShownMonday(*form)), S(Day(Monday)));

    form->Steps.clear();
    Click(*form, "PlannerPrev");
    EXPECT_EQ(State.CalendarDate.Val(), Today - 7);
    EXPECT_EQ(S(ShownMonday(*form)), S(Day(Monday - 7)));
    EXPECT_EQ(S(form->Steps.mid(0, 2)), S(QStringList{"clear", "refresh " + Day(Today - 7)}));
    EXPECT_EQ(HighlightedDay(*form), 0);

    // A drawing without a sender (a tab change, an option) keeps the week.
    form->AdvGlowButtonRefreshLessonCalendarClick(nullptr);
    EXPECT_EQ(State.CalendarDate.Val(), Today - 7);
    EXPECT_EQ(S(ShownMonday(*form)), S(Day(Monday - 7)));

    Click(*form, "PlannerNext");
    EXPECT_EQ(State.CalendarDate.Val(), Today.Val());
    EXPECT_EQ(HighlightedDay(*form), CalendarWeek::IsoWeekday(Today)) << "today's column again";

    // A Wednesday stays a Wednesday.
    State.CalendarDate = Monday + 2;
    form->RefreshLessonCalendar(State.CalendarDate);
    Click(*form, "PlannerPrev");
    EXPECT_EQ(S(Day(State.CalendarDate)), S(Day(Monday - 5)));
    Click(*form, "PlannerNext");
    Click(*form, "PlannerNext");
    EXPECT_EQ(S(Day(State.CalendarDate)), S(Day(Monday + 9)));
    EXPECT_EQ(HighlightedDay(*form), 0);

    form->AdvGlowButtonRefreshLessonCalendar->click();
    EXPECT_EQ(State.CalendarDate.Val(), Today.Val());
    EXPECT_EQ(S(ShownMonday(*form)), S(Day(Monday)));
}

TEST_F(LessonCalendarTest, AReopenedOrNewRegisterWindowComesBackAtTheWeekLastShown) {
    {
        auto form = Open<CalendarWindow>(301, Semester, false);
        form->AdvGlowButtonRefreshLessonCalendar->click();
        Click(*form, "PlannerPrev");
        ASSERT_EQ(S(ShownMonday(*form)), S(Day(Monday - 7)));

        form->AdvPageControl1->setCurrentWidget(form->AdvTabSheet1);
        form->Reinitialize();
        form->Planner1->setCaptionHtml(QString());
        form->AdvPageControl1->setCurrentWidget(form->AdvTabSheetCalendar);  // the tab change draws it
        EXPECT_EQ(S(ShownMonday(*form)), S(Day(Monday - 7)));
        EXPECT_EQ(State.CalendarDate.Val(), Today - 7);
    }
    Settings->DefaultDienynasTabSheet = QStringLiteral("Pamoku_kalendorius");
    auto again = Open<CalendarWindow>(301, Semester, false);
    EXPECT_EQ(again->AdvPageControl1->currentWidget(), again->AdvTabSheetCalendar);
    EXPECT_EQ(S(ShownMonday(*again)), S(Day(Monday - 7))) << "drawn as the window opened";
    EXPECT_EQ(State.CalendarDate.Val(), Today - 7);
}

TEST_F(LessonCalendarTest, TheWeekStaysWithinTheSemesterAndAnUnreadableSemesterShowsNone) {
    const TDateTime sunday = Monday + 6;
    ASSERT_TRUE(AddSemester(9202, Today - 100, Today - 30));  // over
    ASSERT_TRUE(AddSemester(9203, Today + 30, Today + 100));  // to come
    ASSERT_TRUE(AddSemester(9204, sunday, sunday + 40));      // starts on this week's Sunday
    ASSERT_TRUE(AddSemester(9205, Monday - 40, Monday));      // ends on this week's Monday
    ASSERT_TRUE(AddSemester(9206, Today + 10, Today - 10));   // ends before it starts
    auto form = Open<CalendarWindow>(Teacher, Semester, false);

    const struct {
        const char* name;
        int semester;
        TDateTime shownMonday;
        TDateTime calendarDate;
        bool today;  // today's column highlighted
    } cases[] = {
        {"today after the semester: its last week", 9202, CalendarWeek::WeekOf(Today - 30).Monday,
         CalendarWeek::WeekOf(Today - 30).Monday, false},
        {"today before the semester: its last week too", 9203, CalendarWeek::WeekOf(Today + 100).Monday,
         CalendarWeek::WeekOf(Today + 100).Monday, false},
        {"a week holding only the first day", 9204, Monday, Today, true},
        {"a week holding only the last day", 9205, Monday, Today, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->SemesterId = c.semester;
        form->AdvGlowButtonRefreshLessonCalendar->click();
        EXPECT_EQ(S(ShownMonday(*form)), S(Day(c.shownMonday)));
        EXPECT_EQ(S(Day(State.CalendarDate)), S(Day(c.calendarDate)));
        EXPECT_EQ(HighlightedDay(*form) != 0, c.today);
    }
    // From the first week there is no going back (9204), from the last no going on (9205).
    form->SemesterId = 9204;
    form->AdvGlowButtonRefreshLessonCalendar->click();
    form->Steps.clear();
    Click(*form, "PlannerPrev");
    EXPECT_EQ(State.CalendarDate.Val(), Today.Val());
    EXPECT_EQ(S(form->Steps), "") << "not even the moved items are forgotten";
    Click(*form, "PlannerNext");
    EXPECT_EQ(State.CalendarDate.Val(), Today + 7);
    form->SemesterId = 9205;
    form->AdvGlowButtonRefreshLessonCalendar->click();
    form->Steps.clear();
    Click(*form, "PlannerNext");
    EXPECT_EQ(State.CalendarDate.Val(), Today.Val());
    EXPECT_EQ(S(form->Steps), "");
    Click(*form, "PlannerPrev");
    EXPECT_EQ(State.CalendarDate.Val(), Today - 7);

    // No days at all: the navigator does nothing.
    form->SemesterId = 9206;
    form->AdvGlowButtonRefreshLessonCalendar->click();
    EXPECT_TRUE(State.CalendarDays.empty());
    const double before = State.CalendarDate.Val();
    Click(*form, "PlannerPrev");
    Click(*form, "PlannerNext");
    EXPECT_EQ(State.CalendarDate.Val(), before);

    // A semester that cannot be read: no week, no header, no items, the date kept, no navigation.
    form->SemesterId = Semester;
    form->AdvGlowButtonRefreshLessonCalendar->click();
    Click(*form, "PlannerPrev");
    form->Planner1->addItem(PlannerItem{});
    form->SemesterId = 999999;
    form->Steps.clear();
    form->AdvGlowButtonRefreshLessonCalendarClick(nullptr);
    EXPECT_EQ(S(form->Steps), S(QStringList{"clear", "refresh " + Day(Today - 7)}));
    EXPECT_EQ(State.CalendarDate.Val(), Today - 7);
    EXPECT_TRUE(form->Planner1->captionHtml().isEmpty());
    EXPECT_TRUE(form->Planner1->headerCaptions().isEmpty());
    EXPECT_TRUE(form->Planner1->items().isEmpty());
    EXPECT_TRUE(State.CalendarDays.empty());
    Click(*form, "PlannerPrev");
    Click(*form, "PlannerNext");
    EXPECT_EQ(State.CalendarDate.Val(), Today - 7);
    // Readable again, the calendar goes on from the same week.
    form->SemesterId = Semester;
    form->AdvGlowButtonRefreshLessonCalendarClick(nullptr);
    EXPECT_EQ(S(ShownMonday(*form)), S(Day(Monday - 7)));
}

// The IDs of a list in number order.
std::string Sorted(const QString& ids) {
    QStringList list = ids.split(',');
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return list.join(',').toStdString();
}

TEST_F(LessonCalendarTest, TheIdListsHoldTheTeachersLessonsAndTheEntriesOverlappingTheWeek) {
    const auto day = [&](int offset) { return Day(Monday + offset); };
    ASSERT_TRUE(AddSemester(PastSemester, Today - 400, Today - 300));
    // Timetables: active and inactive of the semester, and one of the past semester valid now.
    // Cells and entries carry the permanent marker unless dates are given.
    ASSERT_TRUE(Sql(
        QStringLiteral(
            "INSERT INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki, ArAktyvus) VALUES "
            "(9301, 9201, '%1', '%2', 1), (9302, 9201, '%1', '%2', 0), (9303, 9207, '%3', '%4', 1);"
            "INSERT INTO am_sem_tvarkobj (ID, SemestrasID, TikslineKlase, DisciplinaID, UzsiemimoTipasID) VALUES "
            "(9401, 9201, 9, 1, 1), (9402, 9207, 9, 1, 1);"
            "INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID) VALUES "
            "(9501, 9301, 1, 1, 9401), (9502, 9302, 2, 1, 9401), (9503, 9301, 3, 2, 9401), (9505, 9303, 1, 1, 9402);"
            "INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID, GaliojaNuo, GaliojaIki) "
            "VALUES (9504, 9301, 4, 3, 9401, '%5', '%6');"
            "INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, KlasesGrupesID, KlasesID) VALUES "
            "(9601, 9501, 9901, 'K1', 1), (9602, 9502, 9901, 'K1', 1), (9606, 9503, 9902, 'K1', 1), "
            "(9607, 9504, 9901, 'K1', 1), (9608, 9505, 9901, 'K1', 1), (9609, 9501, 9902, 'K1', 1);"
            "INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, KlasesGrupesID, KlasesID, GaliojaNuo, "
            "GaliojaIki, PavaduojaKlasmoktID) VALUES "
            "(9603, 9503, 9901, 'K1', 1, '%7', '%8', NULL), (9604, 9503, 9901, 'K1', 1, '%8', '%8', 9606), "
            "(9605, 9501, 9901, 'K1', 1, '%9', '%10', NULL);")
            .arg(Day(Today - 60), Day(Today + 60), day(-7), day(20), day(14), day(18), day(1), day(3), day(6))
            .arg(day(7))));
    // Lessons: given, substituted, with the teacher added, another's, next week's, the past semester's.
    ASSERT_TRUE(
        Sql(QStringLiteral(
                "INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, PavaduotasID, "
                "TikslineKlase, DisciplinaID, UzsiemimoTipasID) VALUES "
                "(9701, 9201, '%1', 1, '08:00', '08:45', 9901, NULL, 9, 1, 1), "
                "(9702, 9201, '%2', 1, '08:00', '08:45', 9902, 9901, 9, 1, 1), "
                "(9703, 9201, '%3', 1, '08:00', '08:45', 9902, NULL, 9, 1, 1), "
                "(9704, 9201, '%3', 2, '08:55', '09:40', 9902, NULL, 9, 1, 1), "
                "(9705, 9201, '%4', 1, '08:00', '08:45', 9901, NULL, 9, 1, 1), "
                "(9706, 9207, '%5', 1, '08:00', '08:45', 9901, NULL, 9, 1, 1);"
                "INSERT INTO pam_faktas_papildomi_mokytojai (PamokosID, MokytojoID) VALUES (9703, 9901), (9703, 9903);")
                .arg(day(2), day(3), day(4), day(7), day(1))));
    // A week of 300 lessons, far more than the server's default group-concat limit holds.
    QStringList many;
    QStringList manyIds;
    for (int i = 1; i <= 300; ++i) {
        many << QStringLiteral("(%1, 9201, '%2', 1, '08:00', '08:45', 9901, 9, 1, 1)")
                    .arg(100000 + i)
                    .arg(day(21 + i % 5));
        manyIds << QString::number(100000 + i);
    }
    ASSERT_TRUE(
        Sql("INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
            "TikslineKlase, DisciplinaID, UzsiemimoTipasID) VALUES " +
            many.join(", ") + ";"));

    auto form = Open(Teacher, Semester, false);
    form->ChPagalSemestra->setChecked(true);
    const auto lessons = [&](int week) {
        return Sorted(form->WeekLessonIds(Monday + 7 * week, Monday + 7 * week + 6));
    };
    const auto entries = [&](int week) {
        return Sorted(form->WeekTimetableRowIds(Monday + 7 * week, Monday + 7 * week + 6));
    };
    EXPECT_EQ(lessons(0), "9701,9702,9703");
    EXPECT_EQ(lessons(1), "9705");
    EXPECT_EQ(lessons(-1), "0");
    EXPECT_EQ(lessons(3), manyIds.join(',').toStdString()) << "the whole list";
    // Permanent entries of both timetables every week; the Tuesday-to-Thursday change and the
    // substitute's Thursday in their week only; Sunday-to-Monday in both weeks; the entry of a
    // dated cell in that cell's week.
    EXPECT_EQ(entries(-1), "9601,9602");
    EXPECT_EQ(entries(0), "9601,9602,9603,9604,9605");
    EXPECT_EQ(entries(1), "9601,9602,9605");
    EXPECT_EQ(entries(2), "9601,9602,9607");
    EXPECT_EQ(entries(10), "0") << "after the timetables' validity";

    // The chosen semester, and with the box unticked the semesters holding today.
    form->SemesterId = PastSemester;
    EXPECT_EQ(lessons(0), "9706");
    EXPECT_EQ(entries(0), "9608");
    form->ChPagalSemestra->setChecked(false);
    EXPECT_EQ(lessons(0), "9701,9702,9703");
    EXPECT_EQ(entries(0), "9601,9602,9603,9604,9605");
}

TEST_F(LessonCalendarTest, AnEmptyWeekLetsGoOfTheFreePeriodsBoxOnceAndOnlyWhenItMayChangeIt) {
    auto form = Open<CalendarWindow>(Teacher, Semester, false);
    form->Calendar = &State;
    QCheckBox* box = form->Ch_NerodytiLangu;
    ASSERT_TRUE(box);
    box->setEnabled(true);
    box->setChecked(true);
    int changes = 0;
    QObject::connect(box, &QCheckBox::toggled, [&] { ++changes; });

    // A week with an entry keeps the box.
    form->EntriesFound = true;
    form->AdvGlowButtonRefreshLessonCalendar->click();
    EXPECT_TRUE(box->isChecked());
    // An empty week lets go of it, once.
    form->EntriesFound = false;
    form->AdvGlowButtonRefreshLessonCalendar->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(changes, 1);
    form->AdvGlowButtonRefreshLessonCalendar->click();
    EXPECT_EQ(changes, 1) << "unticked stays unticked";
    // Disabled, it is left as it is.
    box->setChecked(true);
    box->setEnabled(false);
    changes = 0;
    form->AdvGlowButtonRefreshLessonCalendar->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(changes, 0);
}

}  // namespace
