// The lesson calendar's week items: the two loaders and the drawn planner items against the real
// server with rows dated around the server's today (the client clock set to it). The rows' IDs
// (98xx, teachers 9901-9903) meet no demo row. The merge of lessons and entries, snapping,
// captions, texts and colours alone are in calendar_items_rules_test.cpp.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTime>
#include <algorithm>

#include "core/GlobalFormats.h"
#include "platform/Planner.h"
#include "register/register_fixture.h"
#include "timetable/Calendaritems.h"
#include "timetable/Tlessoncalendar.h"
#include "timetable/calendar_colours.h"

namespace {

using registertest::RegisterWindowTest;

// Teacher IDs 9901-9903 and the 98xx/92xx rows below are laid by AddRows.
constexpr int Shown = 9901;       // "MOK", whose week is drawn
constexpr int Substitute = 9902;  // "PAV"
// The semester row AddRows lays from Monday - 28 to Monday + 60; the forms are opened on it.
constexpr int Semester = 9201;

// A zero-length caption reads "hh:mm - hh:mm", so its first five characters are the time alone,
// for example "08:00".
QString Hm(TDateTime t) {
    return CalendarItems::Caption(t, t, {}, false).left(5);
}

// The fields of a record the week's view depends on, in one line.
std::string Line(const LessonEventItem& r, TDateTime monday) {
    // The day is printed as whole days after the given Monday (a Wednesday prints d2), the times
    // as hh:mm, and the class as K or G from ArKlase. The booleans print as 0/1 and the two after
    // "pgr" run together: "pgr10" is the main-teacher flag set and no helpers.
    return QStringLiteral(
               "%1 d%2 %3-%4 %5 #%6/%7 %8%9 t%10 s%11 [%12] [%13] room[%14] tv[%15] pgr%16%17 %18 %19|%20|%21|%22")
        .arg(QString::fromLatin1(r.Tipas))
        .arg(static_cast<int>(r.Data.Val() - monday.Val()))
        .arg(Hm(r.Pradzia), Hm(r.Pabaiga), r.Pavadinimas)
        .arg(r.ID)
        .arg(r.KlasMoktID)
        .arg(r.ArKlase ? "K" : "G")
        .arg(r.KlGrID)
        .arg(r.YraKontrolinis)
        .arg(r.ArMatoPavaduotojas)
        .arg(r.VadavimasName, r.NedalyvavimoPastaba, r.TvPtlpPavadinimas, r.TvPavadinimas)
        .arg(r.PgrMokytojas)
        .arg(r.YraPapildomuMokytoju)
        .arg(r.PgrMokytojoName, r.PamokosTema, r.PamokosTemosFailai, r.PamokosUzduotis)
        .arg(r.PamokosUzduotiesFailai)
        .toStdString();
}

// Sorted, so the lines compare whatever order the loaders fill the records in.
std::vector<std::string> Lines(const std::vector<LessonEventItem>& records, TDateTime monday) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(Line(r, monday));
    std::sort(out.begin(), out.end());
    return out;
}

class CalendarItemsDb : public RegisterWindowTest {
protected:
    void SetUp() override {
        RegisterWindowTest::SetUp();
        RegisterLessonCalendarForRegisterWindow(State);
        // Dates come from the server's CURDATE(), so the rows and the client clock follow the
        // server's day, not the machine's.
        Today = TDateTime::FromDate(QDate::fromString(Value("SELECT CURDATE()"), Qt::ISODate));
        // A failed parse gives an invalid QDate; this check stops the suite before rows are dated
        // from it.
        ASSERT_GT(Today.Val(), 0);
        // The clock is set to noon, which lies inside the 11:00-13:00 span and outside the
        // 13:00-14:00 span used in the flashing test.
        TDateTime::SetClock(QDateTime(Today.Date(), QTime(12, 0)));
        Monday = CalendarWeek::WeekOf(Today).Monday;
        ASSERT_TRUE(AddRows());
    }
    void TearDown() override {
        TDateTime::ClearClock();
        RegisterWindowTest::TearDown();
    }

    // The week of today is a week A of the cycle (the semester starts four weeks before on a
    // Monday). REPLACE: every test of the suite lays the same rows again.
    bool AddRows() const {
        // d(n) is the SQL date n days after Monday. In the first statement: the semester and
        // timetable run d(-28) to d(60), the dated substitution is on d(3), tests fall on d(2) and
        // d(14), the grade-5 holiday on d(4), 9901's absences on d(0) (discipline 0) and d(1)
        // (discipline 9801), and 9902's on d(2). In the second statement, lesson 9881 is on d(0),
        // 9882 on d(2), 9883 on d(1), and 9884 and 9885 on d(3).
        const auto d = [&](int offset) { return Global::SqlDate(Monday + offset); };
        // Timetable rows 9851-9857 give weekdays 1 to 5, and 9852 gives day 8, which the week-B
        // load shows as its Monday. Row 9867 substitutes 9866 on d(3) only, while 9869 substitutes
        // 9868 with 0001-01-01 bounds, which the two-weeks-on check shows still holding. Lesson
        // 9884 belongs to 9903 with 9901 added from 09:00 to 09:30; 9885 is 9902 standing in for
        // 9901.
        return Sql(QStringLiteral(
                       "REPLACE INTO am_sem (ID, MetaiID, DataNuo, DataIki) VALUES (9201, 99, '%1', '%2');"
                       "UPDATE params SET Kl_05 = '5' WHERE ID = 1;"
                       "REPLACE INTO mokytojai (ID, Trumpinys) VALUES (9901, 'MOK'), (9902, 'PAV'), (9903, "
                       "'<i>KIT</i>');"
                       "REPLACE INTO disciplinos (ID, Trumpinys) VALUES (9801, 'Mat'), (9802, 'Fiz');"
                       "REPLACE INTO disciplinos_tipai (ID, Pavadinimas) VALUES (9801, 'Pamoka');"
                       "REPLACE INTO patalpos (ID, Pavadinimas) VALUES (9871, 'R1');"
                       "REPLACE INTO am_sem_pamokulaikas (ID, SemestrasID, EilesNr, Pradzia, Pabaiga) VALUES "
                       "(9811, 9201, 1, '08:00', '08:45'), (9812, 9201, 2, '08:55', '09:40');"
                       "REPLACE INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas) VALUES (9821, 9201, 5, 'a');"
                       "REPLACE INTO mokiniai_grupes (ID, SemestrasID, TikslineKlase, Pavadinimas) VALUES "
                       "(9822, 9201, 5, 'a'), (9823, 9201, 5, 'b');"
                       "REPLACE INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas) VALUES "
                       "(9831, 9201, '%1', '%2', 'Pagrindinis');"
                       "REPLACE INTO am_sem_tvarkobj (ID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, "
                       "UzsiemimoTipasID) VALUES (9841, 9201, 5, 9801, 0, 9801), (9842, 9201, 5, 9802, 0, 9801);"
                       "REPLACE INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID) VALUES "
                       "(9851, 9831, 1, 9811, 9841), (9852, 9831, 8, 9811, 9841), (9853, 9831, 3, 9811, 9841), "
                       "(9854, 9831, 2, 9812, 9842), (9855, 9831, 5, 9811, 9841), (9856, 9831, 4, 9811, 9841), "
                       "(9857, 9831, 2, 9811, 9841);"
                       "REPLACE INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, PatalposID, "
                       "KlasesGrupesID, "
                       "KlasesID, GrupesID, GaliojaNuo, GaliojaIki, PavaduojaKlasmoktID) VALUES "
                       "(9861, 9851, 9901, 0, 'K9821', 9821, NULL, '0001-01-01', '0001-01-01', NULL), "
                       "(9862, 9852, 9901, 0, 'K9821', 9821, NULL, '0001-01-01', '0001-01-01', NULL), "
                       "(9863, 9853, 9901, 0, 'K9821', 9821, NULL, '0001-01-01', '0001-01-01', NULL), "
                       "(9864, 9854, 9901, 9871, 'G9822', NULL, 9822, '0001-01-01', '0001-01-01', NULL), "
                       "(9865, 9855, 9901, 0, 'K9821', 9821, NULL, '0001-01-01', '0001-01-01', NULL), "
                       "(9866, 9856, 9901, 0, 'K9821', 9821, NULL, '0001-01-01', '0001-01-01', NULL), "
                       "(9867, 9856, 9902, 0, 'K9821', 9821, NULL, '%3', '%3', 9866), "
                       "(9868, 9857, 9901, 0, 'K9821', 9821, NULL, '0001-01-01', '0001-01-01', NULL), "
                       "(9869, 9857, 9902, 0, 'K9821', 9821, NULL, '0001-01-01', '0001-01-01', 9868);"
                       "REPLACE INTO kontrolinis_darbas (ID, IvedimoData, KontrolinioData, MokytojoID, DisciplinosID, "
                       "LygisID, ArKlase, KlasesGrupesID) VALUES (9891, NOW(), '%4', 9901, 9801, 0, 1, 9821), "
                       "(9892, NOW(), '%5', 9901, 9801, 0, 1, 9821);"
                       "REPLACE INTO mokiniu_sventines_dienos (ID, SemestrasID, Diena, TikslineKlase) VALUES "
                       "(9893, 9201, '%6', 5);"
                       "REPLACE INTO mokytojai_numatyti_nedalyvavimai (ID, MokytojoID, DataNuo, DataIki, "
                       "DisciplinosID, "
                       "Pastaba) VALUES (9894, 9901, '%7', '%7', 0, 'Kursai'), (9895, 9901, '%8', '%8', 9801, "
                       "'Matematikai'), (9896, 9902, '%4', '%4', 0, 'Kito');")
                       .arg(d(-28), d(60), d(3), d(2), d(14), d(4), d(0), d(1))) &&
               Sql(QStringLiteral(
                       "REPLACE INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                       "PavaduotasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) VALUES "
                       "(9881, 9201, '%1', 9811, '08:00', '08:45', 9901, NULL, 5, 9801, 0, 9801), "
                       "(9882, 9201, '%2', 9811, '08:00', '08:50', 9901, NULL, 5, 9801, 0, 9801), "
                       "(9883, 9201, '%3', 9812, '08:55', '09:40', 9901, NULL, 5, 9802, 0, 9801), "
                       "(9884, 9201, '%4', 9812, '08:55', '09:40', 9903, NULL, 5, 9801, 0, 9801), "
                       "(9885, 9201, '%4', 9811, '08:00', '08:45', 9902, 9901, 5, 9801, 0, 9801);"
                       "REPLACE INTO pam_faktas_klasesgrupes (ID, PamokosID, Klase, RecID, RecTikslineKlase, "
                       "RecPavadinimas) VALUES (9881, 9881, 1, 9821, 5, 'a'), (9882, 9882, 1, 9821, 5, 'a'), "
                       "(9883, 9883, 0, 9822, 5, 'a'), (9884, 9883, 0, 9823, 5, 'b'), (9885, 9884, 1, 9821, 5, 'a'), "
                       "(9886, 9885, 1, 9821, 5, 'a');"
                       "REPLACE INTO pam_faktas_papildomi_mokytojai (PamokosID, MokytojoID, Pradzia, Pabaiga) VALUES "
                       "(9884, 9901, '09:00', '09:30');"
                       "REPLACE INTO pam_faktas_temos (ID, PamokosID, Tema) VALUES (9881, 9881, '<b>Trupmenos</b>');"
                       "REPLACE INTO pam_faktas_temos_failai (ID, TemosID, Pavadinimas) VALUES (9881, 9881, "
                       "'<i>a.pdf</i>');"
                       "REPLACE INTO pam_faktas_temos_uzd (ID, TemosID, UzdPavadinimas) VALUES (9881, 9881, 'Namų "
                       "darbas');"
                       "REPLACE INTO pam_faktas_temos_uzd_failai (ID, UzduotiesID, Pavadinimas) VALUES (9881, 9881, "
                       "'u.doc');")
                       .arg(d(0), d(2), d(1), d(3)));
    }

    // The teacher's week from Monday + 7 * week through the window's loaders.
    void Load(TFormDienynas& form, int week) {
        const TDateTime monday = Monday + 7 * week;
        // The day list spans the whole semester, so each of weeks 0 to 2 loaded here lies inside
        // it.
        State.CalendarDays = CalendarWeek::Days(Monday - 28, Monday + 60);
        // Each loader first collects the week's IDs for Monday to Sunday and then reads those
        // records into State.
        form.LoadHeldLessons(form.WeekLessonIds(monday, monday + 6), monday, monday + 6);
        form.LoadTimetableEntries(form.WeekTimetableRowIds(monday, monday + 6), monday, monday + 6);
    }

    TLessonCalendarState State;
    TDateTime Today;
    TDateTime Monday;
};

TEST_F(CalendarItemsDb, TheLoadersReadTheWeeksLessonsAndSpreadTheEntriesOverItsDays) {
    auto form = Open<TFormDienynas>(Shown, Semester, false);
    form->ChPagalSemestra->setChecked(true);
    Load(*form, 0);
    // Lesson 9883 yields one record per group (G9822, G9823). Lesson 9884 shows at its added
    // teacher's 09:00-09:30 with "pgr01" and the other teacher's name. Lesson 9882 is marked t1 by
    // the Wednesday test, and 9885 carries the substitute's name and text.
    EXPECT_EQ(Lines(State.HeldLessonItems, Monday),
              (std::vector<std::string>{
                  "FAKTAS d0 08:00-08:45 Mat 5 a #9881/0 K9821 t0 s0 [] [] room[] tv[] pgr10 MOK "
                  "<b>Trupmenos</b>|<i>a.pdf</i>|Namų darbas|u.doc",
                  "FAKTAS d1 08:55-09:40 Fiz 5 a #9883/0 G9822 t0 s0 [] [] room[] tv[] pgr10 MOK |||",
                  "FAKTAS d1 08:55-09:40 Fiz 5 b #9883/0 G9823 t0 s0 [] [] room[] tv[] pgr10 MOK |||",
                  "FAKTAS d2 08:00-08:50 Mat 5 a #9882/0 K9821 t1 s0 [] [] room[] tv[] pgr10 MOK |||",
                  "FAKTAS d3 08:00-08:45 Mat 5 a #9885/0 K9821 t0 s0 [Pavaduoja: PAV] [] room[] tv[] pgr00 PAV |||",
                  "FAKTAS d3 09:00-09:30 Mat 5 a #9884/0 K9821 t0 s0 [] [] room[] tv[] pgr01 <i>KIT</i> |||",
              }));
    // Friday's entry is gone (the pupils' holiday); Monday's note is the shown teacher's own, the
    // discipline-bound note only on Mathematics, the other teacher's nowhere; the Wednesday test
    // only on Wednesday; the substitution text inside its period.
    EXPECT_EQ(
        Lines(State.TimetableItems, Monday),
        (std::vector<std::string>{
            "TVARKARASTIS d0 08:00-08:45 Mat 5a #9851/9861 K9821 t0 s0 [] [Kursai] room[] tv[Pagrindinis] pgr00  |||",
            "TVARKARASTIS d1 08:00-08:45 Mat 5a #9857/9868 K9821 t0 s0 [Pavaduoja: PAV [08:00 - 08:45]] "
            "[Matematikai] room[] tv[Pagrindinis] pgr00  |||",
            "TVARKARASTIS d1 08:55-09:40 Fiz 5 a #9854/9864 G9822 t0 s0 [] [] room[R1] tv[Pagrindinis] pgr00  |||",
            "TVARKARASTIS d2 08:00-08:45 Mat 5a #9853/9863 K9821 t1 s0 [] [] room[] tv[Pagrindinis] pgr00  |||",
            "TVARKARASTIS d3 08:00-08:45 Mat 5a #9856/9866 K9821 t0 s0 [Pavaduoja: PAV [08:00 - 08:45]] [] room[] "
            "tv[Pagrindinis] pgr00  |||",
        }));
    // Each entry record carries the semester it was read in.
    for (const auto& r : State.TimetableItems) EXPECT_EQ(r.SemesterID, Semester);

    // Week B: the Monday twin only. Two weeks on: Friday is no holiday, the dated substitute
    // is over, the permanent one still holds, the test of that Monday marks Monday.
    Load(*form, 1);
    // No lesson row is dated in the following week, so the lessons list is empty.
    EXPECT_TRUE(State.HeldLessonItems.empty());
    EXPECT_EQ(Lines(State.TimetableItems, Monday + 7),
              (std::vector<std::string>{"TVARKARASTIS d0 08:00-08:45 Mat 5a #9852/9862 K9821 t0 s0 [] [] room[] "
                                        "tv[Pagrindinis] pgr00  |||"}));
    Load(*form, 2);
    std::vector<std::string> days;
    for (const auto& line : Lines(State.TimetableItems, Monday + 14))
        days.push_back(line.substr(13, line.find(" #") - 13));
    // Friday's entry is back because the holiday is only d(4). The day-8 twin is gone because two
    // weeks on is week A again. Tuesday holds both its Mathematics entry and its Physics entry.
    EXPECT_EQ(days,
              (std::vector<std::string>{"d0 08:00-08:45 Mat 5a", "d1 08:00-08:45 Mat 5a", "d1 08:55-09:40 Fiz 5 a",
                                        "d2 08:00-08:45 Mat 5a", "d3 08:00-08:45 Mat 5a", "d4 08:00-08:45 Mat 5a"}));
    for (const auto& r : State.TimetableItems) {
        // Only Monday's row 9861 carries the d(14) test. Only the 0001-01-01 substitution of 9868
        // still has its text; 9866's dated one has lapsed.
        EXPECT_EQ(r.YraKontrolinis, r.KlasMoktID == 9861) << r.KlasMoktID;
        EXPECT_EQ(r.VadavimasName, r.KlasMoktID == 9868 ? "Pavaduoja: PAV [08:00 - 08:45]" : "") << r.KlasMoktID;
    }
}

// The two statements name their join order (STRAIGHT_JOIN): their rows are those of the order
// the server would choose itself, for the giver and for the substitute (groups, an additional
// teacher, substitutions both ways, tests in the rows). The entries come in their grouping's
// order; the lessons' statement asks no order, and the server's own plans were seen to give it
// in different orders from one load of the same rows to the next, so its rows compare as a set.
TEST_F(CalendarItemsDb, TheStatementsWithTheirJoinOrderGiveTheServersOwnRows) {
    // A test-date list comes in no fixed order: compared as a set.
    const auto rows = [](const QString& sql) {
        // Fields holding "|||" date lists get their dates sorted, so two statements that list the
        // same dates in different orders give equal rows.
        QStringList out;
        for (const QString& row : testenv::RootRows(registertest::DemoDb(), sql)) {
            QStringList fields = row.split(QLatin1Char('\t'));
            for (QString& field : fields)
                if (field.contains(QLatin1String("|||"))) {
                    QStringList dates = field.split(QLatin1String("|||"));
                    dates.sort();
                    field = dates.join(QLatin1String("|||"));
                }
            out << fields.join(QLatin1Char('\t'));
        }
        return out;
    };
    const auto serversOwn = [](QString sql) {
        // Exactly one STRAIGHT_JOIN is expected. Removing it with its trailing space leaves the
        // same statement for the server to plan on its own.
        EXPECT_EQ(sql.count(QLatin1String("STRAIGHT_JOIN")), 1);
        return sql.replace(QLatin1String("STRAIGHT_JOIN "), QString());
    };
    // The list includes both substitution rows 9867 and 9869 along with the rows they substitute.
    const QString entries = QStringLiteral("9861,9862,9863,9864,9865,9866,9867,9868,9869");
    const QString lessons = QStringLiteral("9881,9882,9883,9884,9885");
    for (const int teacher : {Shown, Substitute}) {
        const QString held =
            CalendarItems::HeldLessonsSql(lessons, teacher, *App().MainConnection, "Pavaduoja: ", "Pavaduojamas: ");
        QStringList heldRows = rows(held);
        QStringList ownRows = rows(serversOwn(held));
        heldRows.sort();
        ownRows.sort();
        // Six rows for either teacher: the five lessons, with 9883 once per group.
        EXPECT_EQ(heldRows.size(), 6);
        EXPECT_EQ(heldRows, ownRows) << teacher;
    }
    const QString entry = CalendarItems::EntriesSql(entries, *App().MainConnection, "Pavaduoja: ", "Pavaduojamas: ");
    const QStringList entryRows = rows(entry);
    // One row per listed entry row.
    EXPECT_EQ(entryRows.size(), 9);
    // Entries are compared in their returned order, unlike the lessons.
    EXPECT_EQ(entryRows, rows(serversOwn(entry)));
}

// The week's holiday statement answers every day of the entries' semester and target class as
// the one-question function does: the pupils' Friday holiday in this week, none two weeks on. It
// writes its seven days out, so it needs no server plug-in: the same answer as the same question
// put through the server's sequence engine (seq_0_to_6), which it no longer names.
TEST_F(CalendarItemsDb, TheWeeksHolidayStatementAnswersEachDayAsTheOneQuestionDoes) {
    const QString entries = QStringLiteral("9861,9862,9863,9864,9865,9866,9867,9868,9869");
    for (const int week : {0, 2}) {
        const QString sql = CalendarItems::WeekHolidaysSql(entries, Monday + 7 * week);
        // The statement is checked for naming no seq_ table, so it runs on servers without the
        // sequence engine.
        EXPECT_FALSE(sql.contains(QLatin1String("seq_"))) << sql.toStdString();
        const QStringList rows = testenv::RootRows(registertest::DemoDb(), sql);
        // The same question written with seq_0_to_6 gives seven days from the given Monday per
        // semester and target class; the statement under test must match it row for row after
        // sorting.
        const QString throughTheEngine =
            QStringLiteral(
                "SELECT h.SemesterID, h.TikslineKlase, h.Diena, "
                "ArMokinysTuriSventineDienaFunc(h.SemesterID, h.Diena, h.TikslineKlase) AS svente FROM ("
                "SELECT DISTINCT obj.SemestrasID AS SemesterID, obj.TikslineKlase, DATE('%1') + INTERVAL s.seq DAY "
                "AS Diena FROM am_sem_tvark_det_klasmokt m JOIN am_sem_tvark_det d on d.ID = m.TvarkDetID "
                "JOIN am_sem_tvarkobj obj on obj.ID = d.TvarkObjID JOIN seq_0_to_6 s WHERE m.ID IN(%2)) h;")
                .arg(Global::SqlDate(Monday + 7 * week), entries);
        QStringList sorted = rows;
        QStringList engine = testenv::RootRows(registertest::DemoDb(), throughTheEngine);
        sorted.sort();
        engine.sort();
        EXPECT_EQ(sorted, engine);
        // All nine entry rows share semester 9201 and target class 5, so exactly seven rows come
        // back.
        ASSERT_EQ(rows.size(), 7) << "one semester and class, seven days";
        QStringList holidays;
        for (const QString& row : rows) {
            const QStringList f = row.split(QLatin1Char('\t'));
            ASSERT_EQ(f.size(), 4) << row.toStdString();
            const TDateTime day = TDateTime::FromDate(QDate::fromString(f[2], Qt::ISODate));
            // Each day's flag is checked against HolidaySql asked for that one semester, day and
            // class.
            EXPECT_EQ(f[3], Value(CalendarItems::HolidaySql(f[0].toInt(), day, f[1].toInt()))) << row.toStdString();
            if (f[3] == QLatin1String("1")) holidays << f[2];
        }
        // Only Friday d(4) of the current week is a holiday; two weeks on, there is none.
        EXPECT_EQ(holidays, week == 0 ? QStringList{Global::SqlDate(Monday + 4)} : QStringList{});
    }
}

TEST_F(CalendarItemsDb, TheSubstituteSeesWhomHeSubstitutes) {
    auto form = Open<TFormDienynas>(Substitute, Semester, false);
    form->ChPagalSemestra->setChecked(true);
    // The substitute 9902 loads the same week: only the rows where he substitutes reach him, with
    // s1 and "Pavaduojamas:" text naming MOK.
    Load(*form, 0);
    EXPECT_EQ(
        Lines(State.HeldLessonItems, Monday),
        (std::vector<std::string>{
            "FAKTAS d3 08:00-08:45 Mat 5 a #9885/0 K9821 t0 s1 [Pavaduojamas: MOK] [] room[] tv[] pgr10 PAV |||"}));
    // Both substitutions of 9902 show this week: 9869 on Tuesday and 9867, dated d(3), on
    // Thursday.
    EXPECT_EQ(Lines(State.TimetableItems, Monday),
              (std::vector<std::string>{
                  "TVARKARASTIS d1 08:00-08:45 Mat 5a #9857/9869 K9821 t0 s1 [Pavaduojamas: MOK [08:00 - 08:45]] [] "
                  "room[] tv[Pagrindinis] pgr00  |||",
                  "TVARKARASTIS d3 08:00-08:45 Mat 5a #9856/9867 K9821 t0 s1 [Pavaduojamas: MOK [08:00 - 08:45]] [] "
                  "room[] tv[Pagrindinis] pgr00  |||"}));
}

TEST_F(CalendarItemsDb, AnIdListOfZeroOrAnEmptyOneLoadsNothing) {
    auto form = Open<TFormDienynas>(Shown, Semester, false);
    // The lists are pre-filled, so the test shows that the loaders empty them on "0" or "", not
    // merely leave them untouched.
    State.HeldLessonItems.resize(2);
    State.TimetableItems.resize(2);
    form->LoadHeldLessons("0", Monday, Monday + 6);
    form->LoadTimetableEntries("", Monday, Monday + 6);
    EXPECT_TRUE(State.HeldLessonItems.empty());
    EXPECT_TRUE(State.TimetableItems.empty());
}

// What the planner holds of an item: position, times, caption, text, colours, flashing.
std::string Drawn(const PlannerItem& item) {
    const auto name = calendartest::ColourName;
    return QStringLiteral("%1 %2-%3 %4 | %5 | ")
               .arg(item.Position)
               .arg(item.Start.toString("hh:mm"), item.End.toString("hh:mm"), item.Caption, item.Text)
               .toStdString() +
           name(item.Color) + "/" + name(item.ColorTo) + "/" + name(item.TrackColor) + "/" +
           name(item.TrackSelectColor) + (item.Flashing ? " flashing" : "");
}

TEST_F(CalendarItemsDb, TheRefreshedWeekHoldsTheMergedItemsAndTheNavigatorTheNextWeeks) {
    auto form = Open<TFormDienynas>(Shown, Semester, false);
    form->ChPagalSemestra->setChecked(true);
    form->AdvGlowButtonRefreshLessonCalendar->click();
    // Refreshing opens the calendar at the clock's today.
    ASSERT_EQ(State.CalendarDate.Val(), Today.Val());
    const auto items = [&] {
        std::vector<std::string> lessons, entries;
        // The break bands of the axis carry no record.
        QList<PlannerItem*> held = form->Planner1->items();
        held.removeIf([](const PlannerItem* item) { return item->Background; });
        for (int i = 0; i < held.size(); ++i) {
            // Number and Key both run 1, 2, 3 over the non-band items, and Key - 1 indexes
            // DisplayedRecords.
            EXPECT_EQ(held[i]->Number, i + 1);
            EXPECT_EQ(held[i]->Key, i + 1);
            const LessonEventItem& record = State.DisplayedRecords.at(static_cast<size_t>(held[i]->Key - 1));
            (record.Tipas == "FAKTAS" ? lessons : entries).push_back(Drawn(*held[i]));
            // Any lesson met after an entry fails, since lessons are expected to come before all
            // entries.
            if (record.Tipas == "FAKTAS") EXPECT_TRUE(entries.empty()) << "lessons are numbered first";
        }
        std::sort(lessons.begin(), lessons.end());
        std::sort(entries.begin(), entries.end());
        lessons.insert(lessons.end(), entries.begin(), entries.end());
        return lessons;
    };
    // The items stand on the week's axis (its starts and latest end: 08:00, 08:55, 09:40); the
    // captions keep their own times. Markup typed into topics, names and files stays text.
    EXPECT_EQ(form->Planner1->timeList(), (QList<QTime>{QTime(8, 0), QTime(8, 55), QTime(9, 40)}));
    // Monday's lesson merged with its entry (lime) and took the entry's absence note. Tuesday's
    // Physics merged for group a, while group b has no entry and stays yellow. Wednesday's 08:50
    // lesson stays beside its 08:45 entry, both info on the test day. Thursday's substitution
    // hides 9856's entry, and 9884 is drawn in the other teacher's colours. Tuesday's substituted
    // entry is white, and Friday's holiday entry is gone.
    EXPECT_EQ(items(), (std::vector<std::string>{
                           "0 08:00-08:55 08:00 - 08:45 | Mat 5 a\nNedalyvavimas: Kursai\nVeikla: Pamoka\nTema: "
                           "<b>Trupmenos</b>\nFailai: <i>a.pdf</i>\nUžduotis: Namų darbas\nFailai: u.doc | "
                           "silver/lime/lime/lime",
                           "1 08:55-09:40 08:55 - 09:40 | Fiz 5 a\nVeikla: Pamoka | silver/lime/lime/lime",
                           "1 08:55-09:40 08:55 - 09:40 | Fiz 5 b\nVeikla: Pamoka | silver/yellow/yellow/yellow",
                           "2 08:00-08:55 08:00 - 08:50 | Mat 5 a\nVeikla: Pamoka | info/yellow/yellow/yellow",
                           "3 08:00-08:55 08:00 - 08:45 | Mat 5 a\nPavaduoja: PAV [08:00 - 08:45]\nPagrindinis "
                           "mokytojas: PAV\nVeikla: Pamoka | silver/money/red/red",
                           "3 08:55-09:40 09:00 - 09:30 | Mat 5 a\nPagrindinis mokytojas: <i>KIT</i>\nVeikla: Pamoka | "
                           "silver/info/red/red",
                           "1 08:00-08:55 08:00 - 08:45 [Pagrindinis] | Mat 5a\nPavaduoja: PAV [08:00 - 08:45]\n"
                           "Nedalyvavimas: Matematikai\nVeikla: Pamoka | silver/white/sky/sky",
                           "2 08:00-08:55 08:00 - 08:45 [Pagrindinis] | Mat 5a\nVeikla: Pamoka | info/sky/sky/sky",
                       }));
    // The following week holds only the day-8 Monday twin.
    form->Planner1->nextClicked();
    // The axis holds the times of every entry listed for the week, drawn or not.
    EXPECT_EQ(items(), (std::vector<std::string>{"0 08:00-08:55 08:00 - 08:45 [Pagrindinis] | Mat 5a\nVeikla: Pamoka | "
                                                 "silver/sky/sky/sky"}));
}

TEST_F(CalendarItemsDb, OnlyTodaysCurrentItemFlashesAndOnlyInTheWeekOpenedAtToday) {
    auto form = Open<TFormDienynas>(Shown, Semester, false);
    form->ChPagalSemestra->setChecked(true);
    form->AdvGlowButtonRefreshLessonCalendar->click();
    const int today = Today.Date().dayOfWeek() - 1;
    // Each call adds one item and returns the Flashing flag of that new item, found at the index
    // the item list had before the call.
    const auto flashes = [&](int position, int fromHour, int toHour) {
        const int before = static_cast<int>(form->Planner1->items().size());
        form->AddCalendarItems(99, position, TDateTime::Encode(1899, 12, 30, fromHour),
                               TDateTime::Encode(1899, 12, 30, toHour), "x", "TVARKARASTIS", false, false,
                               LessonEventItem{});
        return form->Planner1->items().at(before)->Flashing;
    };
    // With the clock at noon today, the 11:00-13:00 item is under way and flashes; 13:00-14:00 has
    // not begun, and the same span on another day does not flash.
    EXPECT_TRUE(flashes(today, 11, 13));
    EXPECT_FALSE(flashes(today, 13, 14));
    EXPECT_FALSE(flashes((today + 1) % 7, 11, 13));
    form->Planner1->nextClicked();
    // Going forward and back returns to today's week, where the current item flashes again.
    form->Planner1->prevClicked();
    EXPECT_EQ(State.CalendarDate.Val(), Today.Val());
    EXPECT_TRUE(flashes(today, 11, 13));
    // Moving CalendarDate a week away without a reload is enough to stop the flashing.
    State.CalendarDate = Today + 7;
    EXPECT_FALSE(flashes(today, 11, 13)) << "another week";
}

}  // namespace
