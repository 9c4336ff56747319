// The lesson calendar's time axis and its options: the register window's calendar tab against
// the real server (rows dated around the server's today, client clock set to it), driven through
// the tab's named boxes and the minutes field: the rows, ranges, row heights and break bands of
// every option, the minutes written back, and the redraws that follow boxes the program changes
// itself. The detailed axis's arithmetic alone is in calendar_axis_rules_test.cpp.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <map>

#include "core/GlobalFormats.h"
#include "platform/Planner.h"
#include "register/register_fixture.h"
#include "timetable/Calendaraxis.h"
#include "timetable/Tlessoncalendar.h"

namespace {

using registertest::RegisterWindowTest;

std::string Times(const QList<QTime>& times) {
    QStringList out;
    for (const QTime& t : times) out << t.toString("hh:mm");
    return out.join(' ').toStdString();
}

constexpr int Teacher = 9901;
constexpr int Semester = 9201;
constexpr int NoSlots = 9202;

// A register window that counts its calendar drawings.
class CountingWindow : public TFormDienynas {
public:
    using TFormDienynas::TFormDienynas;
    int Drawings = 0;
    void RefreshLessonCalendar(TDateTime date) override {
        ++Drawings;
        TFormDienynas::RefreshLessonCalendar(date);
    }
};

class CalendarAxisDb : public RegisterWindowTest {
protected:
    void SetUp() override {
        RegisterWindowTest::SetUp();
        RegisterLessonCalendarForRegisterWindow(State);
        Today = TDateTime::FromDate(QDate::fromString(Value("SELECT CURDATE()"), Qt::ISODate));
        ASSERT_GT(Today.Val(), 0);
        TDateTime::SetClock(QDateTime(Today.Date(), QTime(12, 0)));
        Monday = CalendarWeek::WeekOf(Today).Monday;
        ASSERT_TRUE(AddRows());
    }
    void TearDown() override {
        TDateTime::ClearClock();
        RegisterWindowTest::TearDown();
    }

    // Week A of the cycle is today's week (the semester starts four weeks before, on a Monday):
    // an entry on Monday in the first slot, one on Wednesday in the second, a lesson on Tuesday
    // 09:00-09:30 in the second slot. Week B holds nothing. REPLACE: every test lays them again.
    bool AddRows() const {
        const auto d = [&](int offset) { return Global::SqlDate(Monday + offset); };
        return Sql(
            QStringLiteral(
                "REPLACE INTO am_sem (ID, MetaiID, DataNuo, DataIki) VALUES (9201, 99, '%1', '%2'), (9202, 99, '%1', "
                "'%2');"
                "UPDATE params SET Kl_05 = '5' WHERE ID = 1;"
                "REPLACE INTO mokytojai (ID, Trumpinys) VALUES (9901, 'MOK');"
                "REPLACE INTO disciplinos (ID, Trumpinys) VALUES (9801, 'Mat');"
                "REPLACE INTO am_sem_pamokulaikas (ID, SemestrasID, EilesNr, Pradzia, Pabaiga) VALUES "
                "(9811, 9201, 1, '08:00', '08:45'), (9812, 9201, 2, '08:55', '09:40');"
                "DELETE FROM am_sem_pamokulaikas WHERE ID = 9813;"
                "REPLACE INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas) VALUES (9821, 9201, 5, 'a');"
                "REPLACE INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas) VALUES "
                "(9831, 9201, '%1', '%2', 'Pagrindinis');"
                "REPLACE INTO am_sem_tvarkobj (ID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, "
                "UzsiemimoTipasID) VALUES (9841, 9201, 5, 9801, 0, 1);"
                "REPLACE INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID) VALUES "
                "(9851, 9831, 1, 9811, 9841), (9852, 9831, 3, 9812, 9841);"
                "REPLACE INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, PatalposID, KlasesGrupesID, "
                "KlasesID, GrupesID, GaliojaNuo, GaliojaIki, PavaduojaKlasmoktID) VALUES "
                "(9861, 9851, 9901, 0, 'K9821', 9821, NULL, '0001-01-01', '0001-01-01', NULL), "
                "(9862, 9852, 9901, 0, 'K9821', 9821, NULL, '0001-01-01', '0001-01-01', NULL);"
                "REPLACE INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, PavaduotasID, "
                "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) VALUES "
                "(9881, 9201, '%3', 9812, '09:00', '09:30', 9901, NULL, 5, 9801, 0, 1);"
                "REPLACE INTO pam_faktas_klasesgrupes (ID, PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas) "
                "VALUES (9881, 9881, 1, 9821, 5, 'a');")
                .arg(d(-28), d(60), d(1)));
    }

    std::unique_ptr<CountingWindow> OpenCalendar(int semester = Semester) {
        auto form = Open<CountingWindow>(Teacher, semester, false);
        form->ChPagalSemestra->setChecked(true);
        form->AdvPageControl1->setCurrentWidget(form->AdvTabSheetCalendar);
        return form;
    }

    // The axis as the planner holds it: the row times, the display, the bands (each "start-end"
    // with the days it covers) and whether items may be moved.
    static std::string Axis(const TFormDienynas& form) {
        const PlannerDisplay d = form.Planner1->display();
        std::map<QString, int> bands;
        for (const PlannerItem* item : form.Planner1->items()) {
            if (!item->Background) continue;
            EXPECT_EQ(item->Color, QColor(0xF5, 0xF5, 0xF5));
            EXPECT_EQ(item->Key, 0);
            ++bands[item->Start.toString("hh:mm") + "-" +
                    (item->End == QTime(0, 0) ? QString() : item->End.toString("hh:mm"))];
        }
        QStringList bandText;
        for (const auto& [band, days] : bands) bandText << QStringLiteral("%1 x%2").arg(band).arg(days);
        const bool movable = form.AdvGlowButtonSaveLessonCalendar->isEnabled();
        EXPECT_EQ(form.Ch_14DFormat->isEnabled(), movable);
        return Times(form.Planner1->timeList()) +
               QStringLiteral(" | h%1 rows %2..%3 active %4..%5 labels %6 | ")
                   .arg(d.Scale)
                   .arg(d.Start)
                   .arg(d.End)
                   .arg(d.ActiveStart)
                   .arg(d.ActiveEnd)
                   .arg(d.TextStep)
                   .toStdString() +
               bandText.join(", ").toStdString() + (movable ? " | movable" : " | fixed");
    }

    // Clicks the box when it is not in the state wanted; 1 when it did.
    static int Set(QCheckBox* box, bool ticked) {
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
        if (box->isChecked() == ticked) return 0;
        box->click();
        return 1;
    }

    void PressEnter(TFormDienynas& form) { QTest::keyClick(form.EdDetalusLaikasSk, Qt::Key_Return); }

    TLessonCalendarState State;
    TDateTime Today;
    TDateTime Monday;
};

TEST_F(CalendarAxisDb, EveryOptionGivesItsRowsRangesBandsAndMoveRule) {
    auto form = OpenCalendar();
    EXPECT_FALSE(form->AdvGlowButtonSaveLessonCalendar->isEnabled()) << "moves are not allowed from the first drawing";
    EXPECT_EQ(State.CalendarDate.Val(), Today.Val());
    form->EdDetalusLaikasSk->setText("30");

    struct Case {
        const char* name;
        bool detailed, dropBreaks, dropWindows;
        std::string axis;
    };
    // The detailed axis comes last: it disables the other two boxes.
    const std::string opening = "08:00 08:55 09:00 09:30 09:40 | h40 rows 0..4 active 0..4 labels 0 | 09:40- x7";
    const std::vector<Case> cases = {
        {"week's starts and ends", false, false, true,
         "08:00 08:45 08:55 09:00 09:30 09:40 | h40 rows 0..5 active 0..5 labels 0 | 09:40- x7 | fixed"},
        {"slot starts and latest end", false, true, false,
         "08:00 08:55 09:40 | h40 rows 0..2 active 0..2 labels 0 | 09:40- x7 | fixed"},
        {"slot starts and ends", false, false, false,
         "08:00 08:45 08:55 09:40 | h40 rows 0..3 active 0..3 labels 0 | 08:45-08:55 x7, 09:40- x7 | movable"},
        {"week's starts and latest ends", false, true, true, opening + " | fixed"},
        {"detailed, 30 minutes", true, true, true,
         "08:00 08:30 09:00 09:30 09:40 | h30 rows 0..3 active 0..4 labels 1 | 08:45-08:55 x7 | movable"},
    };
    // The tab opens in the week's starts and latest ends; the save button and the 14-day box
    // follow the move rule from the first drawing.
    EXPECT_EQ(Axis(*form), opening + " | fixed");
    for (const Case& c : cases) {
        const int before = form->Drawings;
        int clicks = 0;
        if (!c.detailed)
            clicks += Set(form->Ch_NerodytiPertr, c.dropBreaks) + Set(form->Ch_NerodytiLangu, c.dropWindows);
        clicks += Set(form->Ch_DetalusLaikas, c.detailed);
        EXPECT_EQ(Axis(*form), c.axis) << c.name;
        EXPECT_EQ(form->Drawings - before, clicks) << c.name << ": one drawing per click";
        EXPECT_EQ(form->Ch_NerodytiPertr->isEnabled(), !c.detailed) << c.name;
        EXPECT_EQ(form->Ch_NerodytiLangu->isEnabled(), !c.detailed) << c.name;
        EXPECT_EQ(form->EdDetalusLaikasSk->isVisibleTo(form.get()), c.detailed) << c.name;
    }
    // An option draws the week shown (here an empty one, which lets go of the free-periods box
    // and is drawn once more).
    form->Planner1->nextClicked();
    const TDateTime nextWeek = State.CalendarDate;
    const int before = form->Drawings;
    form->Ch_DetalusLaikas->click();
    EXPECT_EQ(form->Drawings, before + 2);
    EXPECT_EQ(State.CalendarDate.Val(), nextWeek.Val());
    EXPECT_FALSE(form->Ch_NerodytiLangu->isChecked());
    Set(form->Ch_NerodytiPertr, false);

    // A slot covering the break leaves no band for it; with "only this semester" unticked no
    // break is drawn at all.
    ASSERT_TRUE(
        Sql("REPLACE INTO am_sem_pamokulaikas (ID, SemestrasID, EilesNr, Pradzia, Pabaiga) VALUES "
            "(9813, 9201, 3, '08:00', '10:00');"));
    form->AdvGlowButtonRefreshLessonCalendar->click();
    EXPECT_EQ(Axis(*form), "08:00 08:45 08:55 09:40 10:00 | h40 rows 0..4 active 0..4 labels 0 | 10:00- x7 | movable");
    ASSERT_TRUE(Sql("DELETE FROM am_sem_pamokulaikas WHERE ID = 9813;"));
    form->ChPagalSemestra->setChecked(false);
    form->AdvGlowButtonRefreshLessonCalendar->click();
    EXPECT_EQ(Axis(*form).find("08:45-08:55"), std::string::npos) << Axis(*form);
}

TEST_F(CalendarAxisDb, TheMinutesAreClampedWrittenBackAndStoredAndEnterReturnsToToday) {
    SignIn(Teacher, false);
    auto form = OpenCalendar();
    form->Ch_DetalusLaikas->click();
    ASSERT_TRUE(form->EdDetalusLaikasSk->isVisibleTo(form.get()));
    struct Case {
        const char* typed;
        const char* shown;
        int height;
    };
    for (const Case& c : std::vector<Case>{
             {"0", "1", 15}, {"", "1", 15}, {"15", "15", 15}, {"16", "16", 30}, {"45", "45", 45}, {"46", "46", 60}}) {
        form->Planner1->nextClicked();
        form->EdDetalusLaikasSk->setText(c.typed);
        PressEnter(*form);
        EXPECT_EQ(State.CalendarDate.Val(), Today.Val()) << "Enter goes back to today's week";
        EXPECT_EQ(form->EdDetalusLaikasSk->text(), c.shown) << c.typed;
        EXPECT_EQ(Settings->TimeTableInterval, form->EdDetalusLaikasSk->text().toInt()) << c.typed;
        EXPECT_EQ(form->Planner1->display().Scale, c.height) << c.typed;
    }
    form->EdDetalusLaikasSk->setText("99");
    PressEnter(*form);
    EXPECT_EQ(Axis(*form), "08:00 09:39 09:40 | h60 rows 0..1 active 0..4 labels 1 | 08:45-08:55 x7 | movable");

    // The settings object stores the last value when it goes at the program's end.
    form.reset();
    App().Settings = nullptr;
    Settings.reset();
    const QList<QByteArray> lines = Folder.Read(QStringLiteral("Config/Config_%1.ini").arg(Teacher)).split('\n');
    const qsizetype header = lines.indexOf("=== Default TimeTable interval size in minutes");
    ASSERT_GE(header, 0);
    EXPECT_EQ(lines.value(header + 1), "99");
}

TEST_F(CalendarAxisDb, ASemesterWithoutSlotsAndAWeekWithoutLessonsGiveWhatTheyHold) {
    auto form = OpenCalendar(NoSlots);
    form->Ch_DetalusLaikas->click();
    EXPECT_EQ(Times(form->Planner1->timeList()), "00:00");
    EXPECT_EQ(form->Planner1->display().Start, -1);
    EXPECT_EQ(form->Planner1->display().End, -1);

    // Entries and no lesson: the lessons' latest end is NULL and no row.
    form->Ch_DetalusLaikas->click();
    form->SemesterId = Semester;
    form->BuildCalendarTimeAxis("0", "9861,9862", Monday, Monday + 6);
    EXPECT_EQ(Times(form->Planner1->timeList()), "08:00 08:55 09:40");
}

TEST_F(CalendarAxisDb, BoxesTheProgramChangesRedrawOnlyOnTheCalendarTab) {
    auto form = OpenCalendar();
    ASSERT_TRUE(form->ChPagalSemestra->isEnabled());
    ASSERT_TRUE(form->Ch_NerodytiLangu->isChecked());
    // Unticking "only this semester" unticks the free-periods box: the tab's refresh and the
    // box's own handler each draw once.
    int before = form->Drawings;
    form->ChPagalSemestra->click();
    EXPECT_FALSE(form->Ch_NerodytiLangu->isChecked());
    EXPECT_FALSE(form->Ch_NerodytiLangu->isEnabled()) << "usable only with the chosen semester's list";
    EXPECT_EQ(form->Drawings, before + 2);
    EXPECT_FALSE(form->AdvGlowButtonSaveLessonCalendar->isEnabled()) << "breaks still dropped";
    // The detailed axis disables both boxes; unticked, it gives back only the breaks box while
    // the list is not the chosen semester's.
    form->Ch_DetalusLaikas->click();
    EXPECT_FALSE(form->Ch_NerodytiPertr->isEnabled());
    form->Ch_DetalusLaikas->click();
    EXPECT_TRUE(form->Ch_NerodytiPertr->isEnabled());
    EXPECT_FALSE(form->Ch_NerodytiLangu->isEnabled()) << "usable only with the chosen semester's list";
    form->ChPagalSemestra->click();
    ASSERT_TRUE(form->Ch_NerodytiLangu->isChecked());
    EXPECT_TRUE(form->Ch_NerodytiLangu->isEnabled());

    // An empty week lets go of the box, and the week is drawn once more on the slots' times.
    before = form->Drawings;
    form->Planner1->nextClicked();
    EXPECT_FALSE(form->Ch_NerodytiLangu->isChecked());
    EXPECT_EQ(form->Drawings, before + 2);
    EXPECT_EQ(Times(form->Planner1->timeList()), "08:00 08:55 09:40");

    // On another tab the same changes draw nothing more.
    form->AdvGlowButtonRefreshLessonCalendar->click();
    form->Ch_NerodytiLangu->click();
    ASSERT_TRUE(form->Ch_NerodytiLangu->isChecked());
    form->AdvPageControl1->setCurrentWidget(form->AdvTabSheet1);
    before = form->Drawings;
    form->ChPagalSemestra->click();
    EXPECT_FALSE(form->Ch_NerodytiLangu->isChecked());
    EXPECT_EQ(form->Drawings, before);
    form->ChPagalSemestra->click();
    ASSERT_TRUE(form->Ch_NerodytiLangu->isChecked());
    form->Planner1->nextClicked();
    EXPECT_FALSE(form->Ch_NerodytiLangu->isChecked()) << "the empty week let go of it";
    EXPECT_EQ(form->Drawings, before + 1);
}

}  // namespace
