// The demo teacher's lesson calendar in the demo school's week and the next, as she opens it: the
// register window's calendar tab refreshed through its button and moved with the planner's
// navigator. The demo dates its rows from the server's today (schooldb/demo_vesmar*.sql): this
// week's held lessons are those of the days up to today, so the week's items are made from that.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <algorithm>
#include <iterator>

#include "platform/Planner.h"
#include "register/register_fixture.h"
#include "timetable/Calendaritems.h"
#include "timetable/Calendarweek.h"
#include "timetable/Tlessoncalendar.h"
#include "timetable/calendar_colours.h"

namespace {

using registertest::RegisterWindowTest;

// "position caption | text | colours" of a planner item (the caption shows its times; where the
// item stands on the axis depends on the times the week holds).
std::string Drawn(const PlannerItem& item) {
    const auto name = calendartest::ColourName;
    return QStringLiteral("%1 %2 | %3 | ").arg(item.Position).arg(item.Caption, item.Text).toStdString() +
           name(item.Color) + "/" + name(item.ColorTo) + "/" + name(item.TrackColor) + "/" +
           name(item.TrackSelectColor) + (item.Flashing ? " flashing" : "");
}

class CalendarDemoWeek : public RegisterWindowTest {
protected:
    void SetUp() override {
        RegisterWindowTest::SetUp();
        RegisterLessonCalendarForRegisterWindow(State);
        Today = QDate::fromString(Value("SELECT CURDATE()"), Qt::ISODate);
        ASSERT_TRUE(Today.isValid());
        // In the evening: no item of the day is under way, so none flashes.
        TDateTime::SetClock(QDateTime(Today, QTime(20, 0)));
    }
    void TearDown() override {
        TDateTime::ClearClock();
        RegisterWindowTest::TearDown();
    }

    // The planner's items but the break bands, sorted.
    std::vector<std::string> Items(const TFormDienynas& form) const {
        std::vector<std::string> items;
        for (const PlannerItem* item : form.Planner1->items())
            if (!item->Background) items.push_back(Drawn(*item));
        std::sort(items.begin(), items.end());
        return items;
    }

    TLessonCalendarState State;
    QDate Today;
};

// "position caption | title | gradient colour": what tells an item apart whatever its lesson's topic.
std::string Key(const std::string& drawn) {
    const QString line = QString::fromStdString(drawn);
    const QStringList parts = line.split(QStringLiteral(" | "));
    return (parts.value(0) + " | " + parts.value(1).section(QLatin1Char('\n'), 0, 0) + " | " +
            parts.value(2).section(QLatin1Char('/'), 1, 1))
        .toStdString();
}

TEST_F(CalendarDemoWeek, TheDemoTeachersWeekAndTheNextHoldTheirLessonsAndEntries) {
    const int semester = CurrentSemester();
    const QDate monday = Today.addDays(1 - Today.dayOfWeek());
    // The demo holds the lessons of the days up to today, except in the first weeks of the year
    // (the first 25 school days then), and rows of the semester of today only.
    if (Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID BETWEEN 501 AND 749 AND SemestrasID = %1 AND "
                             "Data > CURDATE()")
                  .arg(semester))
                .toInt() > 0 ||
        Value(QStringLiteral("SELECT COUNT(*) FROM am_sem WHERE ID = %1 AND DataNuo <= '%2' AND DataIki >= '%3'")
                  .arg(semester)
                  .arg(monday.toString(Qt::ISODate), monday.addDays(13).toString(Qt::ISODate)))
                .toInt() != 1)
        GTEST_SKIP() << "the demo's two weeks are not whole inside one semester with the lessons up to today";

    auto form = Open<TFormDienynas>(301, semester, false);
    form->AdvPageControl1->setCurrentWidget(form->AdvTabSheetCalendar);
    form->AdvGlowButtonRefreshLessonCalendar->click();
    ASSERT_EQ(State.CalendarDate.Date(), Today);
    const std::vector<std::string> week = Items(*form);
    form->Planner1->nextClicked();
    EXPECT_EQ(State.CalendarDate.Date(), Today.addDays(7));
    const std::vector<std::string> next = Items(*form);

    // This week: the special lessons of the demo's week and the entries no lesson covers, whole.
    std::vector<std::string> fixed = {
        "0 12:45 - 13:30 [Pagrindinis tvarkaraštis] | Matematika 9b (sustiprinta)\nPavaduoja: grigas [12:45 - "
        "13:30]\nVeikla: Pamoka\nPatalpa: 302 kab. | silver/white/sky/sky",
        "0 14:35 - 15:05 [Pagrindinis tvarkaraštis] | mat 9a\nVeikla: Konsultacija\nPatalpa: 201 kab. | "
        "silver/sky/sky/sky",
        "0 14:35 - 15:20 | mat 9 a\nVeikla: Konsultacija\nTema: Pasiruošimas kontroliniam darbui\nFailai: "
        "formules.pdf\nUžduotis: Pakartoti formules\nFailai: kartojimo uzdaviniai.docx | silver/yellow/yellow/yellow",
        "1 08:00 - 08:45 | mat 9 a\nVeikla: Pamoka\nTema: Nelygybės: x < 5 ir x > -2\nFailai: "
        "nelygybes.pptx\nUžduotis: Vadovėlis, 51 psl. | silver/lime/blue/blue",
        "2 13:40 - 14:25 [Pagrindinis tvarkaraštis] | Matematika 9b (sustiprinta)\nVeikla: Pamoka\nPatalpa: 201 kab. | "
        "silver/sky/sky/sky",
        "2 14:35 - 15:20 | mat 9 matematikos modulis\nVeikla: Pamoka\nTema: Abiejų modulio grupių bendra "
        "pamoka\nFailai: projektas.pdf\nUžduotis: Parengti projekto planą\nFailai: projekto_planas.docx | "
        "silver/yellow/yellow/yellow",
        "2 14:35 - 15:20 | mat 9 matematikos modulis 2\nVeikla: Pamoka\nTema: Abiejų modulio grupių bendra "
        "pamoka\nFailai: projektas.pdf\nUžduotis: Parengti projekto planą\nFailai: projekto_planas.docx | "
        "silver/yellow/yellow/yellow",
        "3 11:55 - 12:35 [Pagrindinis tvarkaraštis] | it 9 matematikos modulis\nVeikla: Pamoka\nPatalpa: Informatikos "
        "kab. | silver/sky/sky/sky",
        "3 11:55 - 12:35 [Pagrindinis tvarkaraštis] | it 9a\nVeikla: Pamoka\nPatalpa: Informatikos kab. | "
        "silver/sky/sky/sky",
        "3 13:40 - 14:25 | mat 9 matematikos modulis\nPavaduoja: mockus [13:40 - 14:25]\nPagrindinis mokytojas: "
        "mockus\nVeikla: Pamoka\nTema: Savarankiškas darbas: kvadratinės lygtys\nUžduotis: Baigti savarankišką "
        "darbą\nFailai: savarankiskas_darbas.pdf | silver/money/red/red"};
    // The weekly lessons of her registers: a held one (lime, on its entry) up to today, else the
    // entry (sky). The informatics lesson at 11:50 does not lie on its entries (11:55): yellow, beside them.
    const int today = Today.dayOfWeek() - 1;  // 0 = Monday
    const struct {
        int Day;
        std::vector<const char*> Held;
        const char* Entry;  // nullptr: the entries show anyway
    } weekly[] = {
        {0, {"0 08:55 - 09:40 | mat 9 a | lime"}, "0 08:55 - 09:40 [Pagrindinis tvarkaraštis] | mat 9a | sky"},
        {1,
         {"1 08:55 - 09:40 | Matematika 9b (sustiprinta) | lime"},
         "1 08:55 - 09:40 [Pagrindinis tvarkaraštis] | Matematika 9b (sustiprinta) | sky"},
        {2, {"2 09:50 - 10:35 | mat 9 a | lime"}, "2 09:50 - 10:35 [Pagrindinis tvarkaraštis] | mat 9a | sky"},
        {2,
         {"2 12:45 - 13:30 | mat 9 matematikos modulis | lime"},
         "2 12:45 - 13:30 [Pagrindinis tvarkaraštis] | mat 9 matematikos modulis | sky"},
        {3,
         {"3 10:45 - 11:30 | Matematika 9b (sustiprinta) | lime"},
         "3 10:45 - 11:30 [Pagrindinis tvarkaraštis] | Matematika 9b (sustiprinta) | sky"},
        {3, {"3 11:50 - 12:35 | it 9 a | yellow", "3 11:50 - 12:35 | it 9 matematikos modulis | yellow"}, nullptr},
        {4, {"4 08:00 - 08:45 | mat 9 a | lime"}, "4 08:00 - 08:45 [Pagrindinis tvarkaraštis] | mat 9a | sky"},
    };
    std::vector<std::string> keys;
    for (const std::string& item : fixed) keys.push_back(Key(item));
    for (const auto& slot : weekly) {
        if (slot.Day <= today) {
            keys.insert(keys.end(), slot.Held.begin(), slot.Held.end());
        } else if (slot.Entry) {
            keys.push_back(slot.Entry);
        }
    }
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> weekKeys;
    for (const std::string& item : week) weekKeys.push_back(Key(item));
    std::sort(weekKeys.begin(), weekKeys.end());
    EXPECT_EQ(weekKeys, keys);
    std::sort(fixed.begin(), fixed.end());
    std::vector<std::string> missing;
    std::set_difference(fixed.begin(), fixed.end(), week.begin(), week.end(), std::back_inserter(missing));
    EXPECT_TRUE(missing.empty()) << missing.front();

    // Next week: no lesson yet; her planned absences from Monday to Wednesday and at Thursday's
    // informatics, the tests of Tuesday (9b) and Thursday (the module group), the pupils' holiday
    // on Friday (no entry of grade 9), and neither this week's dated entries nor substitutions.
    EXPECT_EQ(next,
              (std::vector<std::string>{
                  "0 08:55 - 09:40 [Pagrindinis tvarkaraštis] | mat 9a\nNedalyvavimas: Kvalifikacijos tobulinimo "
                  "kursai\nVeikla: Pamoka\nPatalpa: 201 kab. | silver/white/sky/sky",
                  "0 12:45 - 13:30 [Pagrindinis tvarkaraštis] | Matematika 9b (sustiprinta)\nPavaduoja: grigas [12:45 "
                  "- 13:30]\nNedalyvavimas: Kvalifikacijos tobulinimo kursai\nVeikla: Pamoka\nPatalpa: 302 kab. | "
                  "silver/white/sky/sky",
                  "0 14:35 - 15:05 [Pagrindinis tvarkaraštis] | mat 9a\nNedalyvavimas: Kvalifikacijos tobulinimo "
                  "kursai\nVeikla: Konsultacija\nPatalpa: 201 kab. | silver/white/sky/sky",
                  "1 08:00 - 08:45 [Pagrindinis tvarkaraštis] | mat 9a\nNedalyvavimas: Kvalifikacijos tobulinimo "
                  "kursai\nVeikla: Pamoka\nPatalpa: 201 kab. | silver/white/sky/sky",
                  "1 08:55 - 09:40 [Pagrindinis tvarkaraštis] | Matematika 9b (sustiprinta)\nNedalyvavimas: "
                  "Kvalifikacijos tobulinimo kursai\nVeikla: Pamoka\nPatalpa: 201 kab. | info/white/sky/sky",
                  "2 09:50 - 10:35 [Pagrindinis tvarkaraštis] | mat 9a\nNedalyvavimas: Kvalifikacijos tobulinimo "
                  "kursai\nVeikla: Pamoka\nPatalpa: 201 kab. | silver/white/sky/sky",
                  "2 12:45 - 13:30 [Pagrindinis tvarkaraštis] | mat 9 matematikos modulis\nNedalyvavimas: "
                  "Kvalifikacijos tobulinimo kursai\nVeikla: Pamoka\nPatalpa: 105 kab. | silver/white/sky/sky",
                  "3 10:45 - 11:30 [Pagrindinis tvarkaraštis] | Matematika 9b (sustiprinta)\nVeikla: Pamoka\nPatalpa: "
                  "201 kab. | silver/sky/sky/sky",
                  "3 11:55 - 12:35 [Pagrindinis tvarkaraštis] | it 9 matematikos modulis\nNedalyvavimas: Informatikos "
                  "olimpiados vertinimas\nVeikla: Pamoka\nPatalpa: Informatikos kab. | silver/white/sky/sky",
                  "3 11:55 - 12:35 [Pagrindinis tvarkaraštis] | it 9a\nNedalyvavimas: Informatikos olimpiados "
                  "vertinimas\nVeikla: Pamoka\nPatalpa: Informatikos kab. | silver/white/sky/sky",
                  "3 13:40 - 14:25 [Pagrindinis tvarkaraštis] | mat 9 matematikos modulis\nVeikla: Pamoka\nPatalpa: "
                  "105 kab. | info/sky/sky/sky"}));
}

}  // namespace
