// The school database's routines and server function of the lesson calendar, the timetable and
// the substitution wizard, and the demo school's calendar week, against the real server through
// the program's own connection and queries (the ordinary account). Each routine is opened as the
// client opens it, and the session must take the next statement afterwards.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <iterator>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/db/Tmysqlquery.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "loaders_fixture.h"
#include "schooldb_fixture.h"
#include "support/ProgramFolder.h"

namespace {

// A timetable of its own beside the demo school, dated in the past so that the demo's rows (dated
// from today) never meet it: semester 911 starting on a Monday with slots 911..913 (912 is
// 08:55-09:40), a locked semester 912; class 911 (students 911, 912) and group 911 (911, 913);
// register 911 of Vaičiulienė (301) over both, 912 of the locked semester; subject object 911
// (level 1, lesson type 2, unlike the register); in the active timetable 911 the Monday cell 911
// of slot 912 (no own times) and the Tuesday cell 912 (09:00-09:40), with entry 911 of 301 for the
// class (own times 09:05-09:40), 912 of 301 for the group and 913 of Mockus (302) substituting 911;
// holidays of grade 10 and of every class; planned absences of 2001.
const char* const TimetableSchool = R"SQL(
INSERT INTO am_sem (ID, MetaiID, Pavadinimas, DataNuo, DataIki, ArUzrakintas) VALUES
    (911, 2, 'Bandomasis', '2024-09-02', '2025-01-31', 0), (912, 2, 'Užrakintas', '2024-09-02', '2025-01-31', 1);
INSERT INTO am_sem_pamokulaikas (ID, SemestrasID, EilesNr, Pradzia, Pabaiga) VALUES
    (911, 911, 1, '08:00:00', '08:45:00'), (912, 911, 2, '08:55:00', '09:40:00'), (913, 911, 3, '09:50:00', '10:35:00'),
    (914, 912, 1, '08:00:00', '08:45:00');
INSERT INTO mokiniai (ID, Pavarde, Vardas, MokinioKodas) VALUES
    (911, 'Ąžuolas', 'Jonas', 'T911'), (912, 'Beržaitė', 'Ona', 'T912'), (913, 'Čiobrelis', 'Ieva', 'T913');
INSERT INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas) VALUES (911, 911, 10, 'x'), (912, 912, 10, 'x');
INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID, EilesNr) VALUES
    (911, 911, 911, 1), (911, 912, 911, 2), (912, 911, 912, 1);
INSERT INTO mokiniai_grupes (ID, SemestrasID, TikslineKlase, Pavadinimas) VALUES (911, 911, 10, 'skaitovai');
INSERT INTO mokiniai_grupes_sar (GrupesID, MokinioID, EilesNr) VALUES (911, 911, 1), (911, 913, 2);
INSERT INTO dienynai (ID, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID, KlasesGrupesList, UzsiemimoTipasID)
VALUES (911, 911, 301, 10, 2, 0, 'K911,G911', 1), (912, 912, 301, 10, 2, 0, 'K912', 1);
INSERT INTO am_sem_tvarkobj (ID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID, ValanduSkc)
VALUES (911, 911, 10, 2, 1, 2, 1);
INSERT INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas, ArUzrakintas, ArAktyvus)
VALUES (911, 911, '2024-09-02', '2025-01-31', 'Bandomasis', 0, 1);
INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID, Pradzia, Pabaiga) VALUES
    (911, 911, 1, 912, 911, NULL, NULL), (912, 911, 2, 912, 911, '09:00:00', '09:40:00');
INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, KlasesGrupesID, KlasesID, GrupesID, Pradzia, Pabaiga,
                                       PavaduojaKlasmoktID) VALUES
    (911, 911, 301, 'K911', 911, NULL, '09:05:00', '09:40:00', NULL),
    (912, 912, 301, 'G911', NULL, 911, NULL, NULL, NULL),
    (913, 911, 302, 'K911', 911, NULL, NULL, NULL, 911);
INSERT INTO mokiniu_sventines_dienos (SemestrasID, Diena, TikslineKlase, Pavadinimas) VALUES
    (911, '2024-10-10', 10, 'Dešimtokų diena'), (911, '2024-10-11', 0, 'Visų klasių diena');
INSERT INTO mokytojai_numatyti_nedalyvavimai (ID, MokytojoID, DataNuo, DataIki, DisciplinosID, Pastaba) VALUES
    (911, 301, '2001-03-05', '2001-03-07', 0, 'Kursai'), (912, 302, '2001-03-06', '2001-03-06', 2, 'Varžybos'),
    (913, 303, '2001-02-20', '2001-03-05', 0, 'Atostogos');
)SQL";

// Each routine is run through the program's own connection `Conn`, and what it wrote is read back
// through `Db()` with `Value`. The routine's answer and its rows are therefore checked by two
// different paths.
class TimetableRoutines : public loaderstest::MainConnectionTest<true> {
protected:
    // The base suite setup comes first. The timetable rows are inserted only if that setup left
    // `Db().Ok` set.
    static void SetUpTestSuite() {
        MainConnectionTest::SetUpTestSuite();
        // The result of `Root` is stored back in `Ok`, so a failed insert leaves the database
        // marked as not usable.
        if (Db().Ok) Db().Ok = Root(QString::fromUtf8(TimetableSchool));
    }
    // Returns one value through the root access, outside the program's connection.
    static QString Value(const QString& sql) { return testenv::RootValue(Db(), sql); }
    // Opens the statement on the program's connection and returns one string per row, with the
    // columns joined by tabs (see the planned-absence rows below).
    QStringList Call(const QString& sql) { return schooldbtest::OpenRows(Conn.get(), sql); }

    // Whether the lesson-access rule lets the teacher open the lesson (its own message is caught).
    bool MayOpen(unsigned teacher, int lessonId) {
        // The access rule takes no teacher argument, so the teacher is set as the logged-in user
        // first.
        App().LoggedUserID = teacher;
        TMySQLQuery query(Conn.get());
        const bool allowed = Global::IsAlowdedToOpenLesson(nullptr, &query, lessonId);
        // Any message the rule showed is taken out of the seam after each call, so one check's
        // refusal does not carry into the next.
        MessageBoxSeam::TakeShown();
        return allowed;
    }

    // Held as a member so that message boxes are intercepted for the whole life of each test.
    MessageBoxSeam::InterceptScope Seam;
};

TEST_F(TimetableRoutines, CreatingRoutinesBuildALessonItsTeacherMayOpen) {
    // Read from the server rather than the client so that the wizard case without a date is
    // compared against the server's own day.
    const QString today = Value("SELECT CURDATE()");
    // Header: semester, date, slot, start, end, teacher, substituted teacher, target class,
    // discipline, level, lesson type.
    const struct {
        const char* What;
        const char* Sql;
        // A `QString` rather than a C string, because the last case builds its header from the
        // server's `today`.
        QString Header;
        const char* Links;     // Klase:RecID of the lesson's classes and groups
        const char* Students;  // student:Klase of the link it came through:attendance type
        unsigned Teacher;      // may open it
        unsigned Other;        // may not
    } cases[] = {
        {"an entry with its own times, substituting nobody",
         "CALL VESMAR_ADD_NEW_FROM_TVARKARASTIS(911, '2024-10-07', NULL);",
         "911|2024-10-07|912|09:05:00|09:40:00|301|NULL|10|2|1|2", "1:911", "911:1:1,912:1:1", 301, 302},
        {"an entry taking its cell's times", "CALL VESMAR_ADD_NEW_FROM_TVARKARASTIS(912, '2024-10-08', NULL);",
         "911|2024-10-08|912|09:00:00|09:40:00|301|NULL|10|2|1|2", "0:911", "911:0:1,913:0:1", 301, 302},
        {"a substitute's entry taking the slot's times, the substituted teacher recorded",
         "CALL VESMAR_ADD_NEW_FROM_TVARKARASTIS(913, '2024-10-07', 301);",
         "911|2024-10-07|912|08:55:00|09:40:00|302|301|10|2|1|2", "1:911", "911:1:1,912:1:1", 302, 301},
        {"a register's lesson in the slot holding its start",
         "CALL VESMAR_ADD_NEW_WITH_KNOWN_TIME(911, '2024-10-09', '09:10:00', '09:30:00');",
         "911|2024-10-09|912|09:10:00|09:30:00|301|NULL|10|2|0|1", "1:911,0:911", "911:1:1,912:1:1,913:0:1", 301, 302},
        {"a start at the end of a slot still lies in it",
         "CALL VESMAR_ADD_NEW_WITH_KNOWN_TIME(911, '2024-10-09', '08:45:00', '09:00:00');",
         "911|2024-10-09|911|08:45:00|09:00:00|301|NULL|10|2|0|1", "1:911,0:911", "911:1:1,912:1:1,913:0:1", 301, 302},
        {"a substitute's lesson in a chosen slot with the wizard's times",
         "CALL VESMAR_ADD_PAV_WIZARD(911, '2024-10-09', 302, 913, '09:55', '10:35');",
         "911|2024-10-09|913|09:55:00|10:35:00|302|301|10|2|0|1", "1:911,0:911", "911:1:1,912:1:1,913:0:1", 302, 301},
        {"a substitute's lesson of today without a slot", "CALL VESMAR_ADD_PAV_WIZARD(911, NULL, 2, 0, NULL, NULL);",
         "911|" + today + "|911|08:00:00|08:45:00|2|301|10|2|0|1", "1:911,0:911", "911:1:1,912:1:1,913:0:1", 2, 301},
    };
    // Case 1 traced: entry 911 has its own times, 09:05-09:40, and these win over slot 912's
    // 08:55-09:40. Case 2: entry 912 has no times, so it takes cell 912's 09:00-09:40. Case 3:
    // both entry 913 and cell 911 lack times, so the slot's 08:55-09:40 is used. In every case the
    // slot column holds the slot's row ID, 912, not its position.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each creating routine answers with exactly one row holding the new lesson's ID.
        const QStringList answer = Call(QString::fromUtf8(c.Sql));
        ASSERT_EQ(answer.size(), 1);
        const int id = answer.first().toInt();
        ASSERT_GT(id, 0);
        // The routine's insert must also be visible as the connection's last insert ID.
        EXPECT_EQ(Conn->LastInsertID(), id);
        // Cases 4 to 7 go through a register, so the level and lesson type are the register's (0,
        // 1), not the subject object's (1, 2). In case 5, the start 08:45 equals slot 911's end,
        // and slot 911 is still chosen. In case 7 the wizard gets no date and slot 0, so it falls
        // on today and the first slot, 911, with that slot's 08:00-08:45.
        EXPECT_EQ(
            Value(QStringLiteral("SELECT CONCAT_WS('|', SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                                 "IFNULL(PavaduotasID, 'NULL'), TikslineKlase, DisciplinaID, LygisID, "
                                 "UzsiemimoTipasID) FROM pam_faktas WHERE ID = %1")
                      .arg(id))
                .toStdString(),
            c.Header.toStdString());
        // Sorting `Klase` descending puts class links (1) before group links (0), as in
        // "1:911,0:911".
        EXPECT_EQ(Value(QStringLiteral("SELECT GROUP_CONCAT(Klase, ':', RecID ORDER BY Klase DESC) "
                                       "FROM pam_faktas_klasesgrupes WHERE PamokosID = %1")
                            .arg(id))
                      .toStdString(),
                  c.Links);
        // Each student is joined to the link it was loaded through. Student 911 belongs to both
        // class 911 and group 911, but it appears once, under the class (911:1:1).
        EXPECT_EQ(Value(QStringLiteral("SELECT GROUP_CONCAT(m.MokinioID, ':', k.Klase, ':', m.DalyvavimoTipasID "
                                       "ORDER BY m.MokinioID) FROM pam_faktas_mokiniai m "
                                       "JOIN pam_faktas_klasesgrupes k ON k.ID = m.IkeltasSuKlGrID "
                                       "WHERE m.PamokosID = %1")
                            .arg(id))
                      .toStdString(),
                  c.Students);
        // For a substitute's lesson the substitute may open it and the substituted teacher, 301,
        // may not (cases 3, 6 and 7).
        EXPECT_TRUE(MayOpen(c.Teacher, id));
        EXPECT_FALSE(MayOpen(c.Other, id));
    }
}

// Times are traced against slots 911..913 of semester 911. 08:50 lies in the break between 08:45
// and 08:55. 07:30 starts before 08:00, and 10:40 starts after 10:35. Register 912 belongs to the
// locked semester, and slot 914 is in semester 912, not the register's semester.
TEST_F(TimetableRoutines, CreatingRoutinesMakeNothingWhereNoLessonCanBe) {
    const char* const calls[] = {
        "CALL VESMAR_ADD_NEW_FROM_TVARKARASTIS(999999, '2024-10-07', NULL);",               // unknown entry
        "CALL VESMAR_ADD_NEW_WITH_KNOWN_TIME(911, '2024-10-09', '08:50:00', '09:30:00');",  // a break
        "CALL VESMAR_ADD_NEW_WITH_KNOWN_TIME(911, '2024-10-09', '07:30:00', '08:30:00');",  // before the day
        "CALL VESMAR_ADD_NEW_WITH_KNOWN_TIME(911, '2024-10-09', '10:40:00', '11:00:00');",  // after the day
        "CALL VESMAR_ADD_NEW_WITH_KNOWN_TIME(912, '2024-10-09', '08:00:00', '08:45:00');",  // locked semester
        "CALL VESMAR_ADD_NEW_WITH_KNOWN_TIME(999999, NULL, '08:00:00', '08:45:00');",       // unknown register
        "CALL VESMAR_ADD_PAV_WIZARD(999999, NULL, 302, 0, NULL, NULL);",                    // unknown register
        "CALL VESMAR_ADD_PAV_WIZARD(911, NULL, 302, 914, NULL, NULL);",                     // slot of another semester
        "CALL VESMAR_ADD_PAV_WIZARD(911, NULL, 999999, 0, NULL, NULL);",                    // unknown teacher
    };
    // All three table counts are joined into one string, so a stray row in any of them changes it.
    const QString before = Value(
        "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM pam_faktas), "
        "(SELECT COUNT(*) FROM pam_faktas_klasesgrupes), "
        "(SELECT COUNT(*) FROM pam_faktas_mokiniai))");
    for (const char* sql : calls) {
        SCOPED_TRACE(sql);
        // Every refused call still answers with exactly one row, "0", rather than an empty result
        // or an error.
        EXPECT_EQ(Call(QString::fromUtf8(sql)), QStringList{"0"});
    }
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM pam_faktas), "
                    "(SELECT COUNT(*) FROM pam_faktas_klasesgrupes), (SELECT COUNT(*) FROM pam_faktas_mokiniai))"),
              before);
}

// A lesson made inside the caller's transaction is part of it: rolled back with it.
TEST_F(TimetableRoutines, ALessonMadeInTheCallersTransactionGoesWithItsRollback) {
    // The count is taken through the root access, which does not see the program connection's
    // uncommitted rows.
    const QString before = Value("SELECT COUNT(*) FROM pam_faktas");
    ASSERT_TRUE(Conn->StartTransaction());
    // `value(0)` gives an empty string when there are no rows, and that converts to 0 and fails
    // the check.
    EXPECT_GT(Call("CALL VESMAR_ADD_NEW_FROM_TVARKARASTIS(912, '2024-10-15', NULL);").value(0).toInt(), 0);
    // The routine must neither commit nor end the caller's transaction; the session is still
    // inside it afterwards.
    EXPECT_EQ(Call("SELECT @@in_transaction;"), QStringList{"1"});
    ASSERT_TRUE(Conn->Rollback());
    // After the rollback, the lesson made by the routine is gone along with the caller's work.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM pam_faktas"), before);
}

// Cells are compared as tab-joined rows. The last column, `Error`, is empty for valid dates, hence
// the trailing tab.
TEST_F(TimetableRoutines, PlannedAbsencesComeOneRowPerTeacherAndDay) {
    const struct {
        const char* What;
        const char* Sql;
        QStringList Rows;  // NumatNedalID, Diena, Pastaba, MokytojoID, DisciplinosID, Error
    } cases[] = {
        {"a three-day absence, another teacher's day and the end of a longer one",
         "CALL VESMAR_MOKYTOJU_NUMATYTI_NEDALYVAVIMAI_INTERVALE('2001-03-05','2001-03-11');",
         {"911\t2001-03-05\tKursai\t301\t0\t", "913\t2001-03-05\tAtostogos\t303\t0\t",
          "911\t2001-03-06\tKursai\t301\t0\t", "912\t2001-03-06\tVaržybos\t302\t2\t",
          "911\t2001-03-07\tKursai\t301\t0\t"}},
        {"one day inside an absence",
         "CALL VESMAR_MOKYTOJU_NUMATYTI_NEDALYVAVIMAI_INTERVALE('2001-03-07','2001-03-07');",
         {"911\t2001-03-07\tKursai\t301\t0\t"}},
        {"an interval without absences",
         "CALL VESMAR_MOKYTOJU_NUMATYTI_NEDALYVAVIMAI_INTERVALE('2001-06-04','2001-06-10');",
         {}},
    };
    // Rows are compared as exact lists, so order matters: by day, then 911 before 913 on the 5th
    // and 911 before 912 on the 6th. Absence 911 (03-05..03-07) gives three rows. Absence 913
    // (02-20..03-05) gives only its last day, which lies in the interval.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Call(QString::fromUtf8(c.Sql)), c.Rows);
    }
    // Dates that are not valid give one row that says so, and nothing else.
    for (const char* sql : {"CALL VESMAR_MOKYTOJU_NUMATYTI_NEDALYVAVIMAI_INTERVALE('2001-03-11','2001-03-05');",
                            "CALL VESMAR_MOKYTOJU_NUMATYTI_NEDALYVAVIMAI_INTERVALE('2001-02-30','2001-03-05');",
                            "CALL VESMAR_MOKYTOJU_NUMATYTI_NEDALYVAVIMAI_INTERVALE('', '2001-03-05');"}) {
        // The bad inputs are an end before the start, the 30th of February and an empty start
        // date.
        SCOPED_TRACE(sql);
        TMySQLQuery query(Conn.get());
        // Opened directly so that the `Error` column can be read by name and the number of rows
        // seen.
        ASSERT_TRUE(query.Open(QString::fromUtf8(sql)));
        ASSERT_FALSE(query.Eof());
        EXPECT_FALSE(query.AsWideString("Error").isEmpty());
        query.Next();
        EXPECT_TRUE(query.Eof());
        // A MySQL procedure call ends with an extra status result. Closing the query must leave
        // the session ready, which the following plain `SELECT` confirms.
        query.Close();
        EXPECT_EQ(Conn->SelectInt("SELECT 7"), 7);
    }
    // The columns the calendar reads by name.
    TMySQLQuery query(Conn.get());
    // Case 1 gives a single row, for absence 911 on 2001-03-07.
    ASSERT_TRUE(query.Open(QString::fromUtf8(cases[1].Sql)));
    EXPECT_EQ(query.AsInteger("NumatNedalID"), 911);
    // `Diena` is read as a date-time and only its date part is compared.
    EXPECT_EQ(query.AsDateTime("Diena").Date(), QDate(2001, 3, 7));
    EXPECT_EQ(query.AsWideString("Pastaba"), "Kursai");
    EXPECT_EQ(query.AsInteger("MokytojoID"), 301);
    EXPECT_EQ(query.AsInteger("DisciplinosID"), 0);
    EXPECT_EQ(query.AsWideString("Error"), QString());
}

TEST_F(TimetableRoutines, HolidayFunctionAnswersForTheTargetClassAndForAllClasses) {
    const struct {
        const char* What;
        const char* Args;
        bool Holiday;
    } cases[] = {
        {"the holiday's target class", "911, '2024-10-10', 10", true},
        {"another target class", "911, '2024-10-10', 11", false},
        {"a holiday of every class", "911, '2024-10-11', 5", true},
        {"a day without a holiday", "911, '2024-10-09', 10", false},
        {"another semester", "912, '2024-10-10', 10", false},
    };
    // The 10-10 holiday is for grade 10 only, so grade 11 misses it. The 10-11 holiday has target
    // class 0 and counts for any grade, here 5. Semester 912 has no holidays at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const QStringList rows =
            Call(QStringLiteral("select ArMokinysTuriSventineDienaFunc(%1) as svente;").arg(QLatin1String(c.Args)));
        ASSERT_EQ(rows.size(), 1);
        // Any nonzero answer of the function counts as a holiday.
        EXPECT_EQ(rows.first().toInt() != 0, c.Holiday);
    }
}

// The calendar week of the demo school is dated from the server's day; it must hold together on
// any day of the school year: the first school day (the week begins in the year before), the last
// day of the first semester (the week runs into the second), a Sunday, the last day of the year
// (the week ends in the next), and today.
TEST(DemoCalendarWeek, HoldsTogetherWhateverTheDate) {
    // Each check counts what is wrong.
    const schooldbtest::DemoCheck checks[] = {
        {"a semester of the year without exactly one active timetable",
         "SELECT COUNT(*) FROM am_sem s WHERE s.ID IN (3, 4) "
         "AND (SELECT COUNT(*) FROM am_sem_tvark t WHERE t.SemestrasID = s.ID AND t.ArAktyvus = 1) <> 1"},
        {"timetables 801..803 missing, active, in today's semester, or not lying as described",
         "SELECT 3 - COUNT(*) + SUM(t.ArAktyvus <> 0 OR CURDATE() BETWEEN s.DataNuo AND s.DataIki "
         "OR (t.ID = 802) <> (t.ArUzrakintas = 1) "
         "OR IF(t.ID = 803, t.GaliojaNuo NOT BETWEEN s.DataNuo AND s.DataIki OR t.GaliojaIki <= s.DataIki, "
         "t.GaliojaNuo < s.DataNuo OR t.GaliojaIki > s.DataIki)) "
         "FROM am_sem_tvark t JOIN am_sem s ON s.ID = t.SemestrasID WHERE t.ID IN (801, 802, 803)"},
        {"an entry of a class or group, or of a subject object, of another semester than its timetable's",
         "SELECT COUNT(*) FROM am_sem_tvark_det_klasmokt e JOIN am_sem_tvark_det d ON d.ID = e.TvarkDetID "
         "JOIN am_sem_tvark t ON t.ID = d.TvarkID JOIN am_sem_tvarkobj o ON o.ID = d.TvarkObjID "
         "LEFT JOIN am_sem_klases k ON k.ID = e.KlasesID LEFT JOIN mokiniai_grupes g ON g.ID = e.GrupesID "
         "WHERE e.ID BETWEEN 801 AND 899 AND (k.ID IS NULL AND g.ID IS NULL "
         "OR IFNULL(k.SemestrasID, g.SemestrasID) <> t.SemestrasID "
         "OR o.SemestrasID <> t.SemestrasID OR e.KlasesGrupesID <> CONCAT(IF(k.ID IS NULL, 'G', 'K'), "
         "IFNULL(k.ID, g.ID)))"},
        {"an entry of an active timetable without its twin in the other week",
         "SELECT COUNT(*) FROM am_sem_tvark_det_klasmokt e JOIN am_sem_tvark_det d ON d.ID = e.TvarkDetID "
         "JOIN am_sem_tvark t ON t.ID = d.TvarkID AND t.ArAktyvus = 1 WHERE e.ID BETWEEN 801 AND 899 AND NOT EXISTS "
         "(SELECT 1 FROM am_sem_tvark_det_klasmokt e2 JOIN am_sem_tvark_det d2 ON d2.ID = e2.TvarkDetID "
         "WHERE d2.TvarkID = d.TvarkID AND d2.SavaitesDiena = IF(d.SavaitesDiena > 7, d.SavaitesDiena - 7, "
         "d.SavaitesDiena + 7) AND d2.PamokosNr = d.PamokosNr AND d2.TvarkObjID = d.TvarkObjID "
         "AND e2.MokytojoID = e.MokytojoID AND e2.PatalposID = e.PatalposID AND e2.KlasesGrupesID = e.KlasesGrupesID "
         "AND e2.GaliojaNuo = e.GaliojaNuo AND e2.GaliojaIki = e.GaliojaIki "
         "AND e2.Pradzia <=> e.Pradzia AND e2.Pabaiga <=> e.Pabaiga "
         "AND IFNULL(e2.PavaduojaKlasmoktID - e2.ID, 0) = IFNULL(e.PavaduojaKlasmoktID - e.ID, 0))"},
        {"a substituting entry not in the cell of the entry it substitutes",
         "SELECT COUNT(*) FROM am_sem_tvark_det_klasmokt e JOIN am_sem_tvark_det_klasmokt o "
         "ON o.ID = e.PavaduojaKlasmoktID WHERE e.ID BETWEEN 801 AND 899 AND o.TvarkDetID <> e.TvarkDetID"},
        {"a lesson of this week missing, outside the week, its semester or the slots of its semester",
         "SELECT ABS((SELECT COUNT(*) FROM (SELECT CURDATE() - INTERVAL WEEKDAY(CURDATE()) DAY + INTERVAL x.d DAY AS "
         "Diena "
         "FROM (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) AS x) AS w "
         "JOIN am_sem s ON s.ID IN (3, 4) AND w.Diena BETWEEN s.DataNuo AND s.DataIki) "
         "- (SELECT COUNT(*) FROM pam_faktas WHERE ID BETWEEN 801 AND 804)) "
         "+ (SELECT COUNT(*) FROM pam_faktas p JOIN am_sem s ON s.ID = p.SemestrasID "
         "LEFT JOIN am_sem_pamokulaikas l ON l.ID = p.EilesNr WHERE p.ID BETWEEN 801 AND 804 "
         "AND (p.Data NOT BETWEEN s.DataNuo AND s.DataIki OR YEARWEEK(p.Data, 3) <> YEARWEEK(CURDATE(), 3) "
         "OR l.SemestrasID IS NULL OR l.SemestrasID <> p.SemestrasID))"},
        {"a lesson of this week with a class or group of another semester, or without students",
         "SELECT COUNT(*) FROM pam_faktas p JOIN pam_faktas_klasesgrupes kg ON kg.PamokosID = p.ID "
         "LEFT JOIN am_sem_klases k ON kg.Klase = 1 AND k.ID = kg.RecID LEFT JOIN mokiniai_grupes g ON kg.Klase = 0 "
         "AND g.ID = kg.RecID WHERE p.ID BETWEEN 801 AND 804 AND (IFNULL(k.SemestrasID, g.SemestrasID) <> "
         "p.SemestrasID OR NOT EXISTS (SELECT 1 FROM pam_faktas_mokiniai m WHERE m.IkeltasSuKlGrID = kg.ID))"},
        {"a holiday outside its semester, or an announcement to a class or group of another semester",
         "SELECT (SELECT COUNT(*) FROM mokiniu_sventines_dienos h JOIN am_sem s ON s.ID = h.SemestrasID "
         "WHERE h.ID IN (801, 802) AND h.Diena NOT BETWEEN s.DataNuo AND s.DataIki) + (SELECT COUNT(*) FROM skelbimai "
         "a "
         "LEFT JOIN am_sem_klases k ON a.GavejoTipas = 'Klase' AND k.ID = a.KlasesGrupesID "
         "LEFT JOIN mokiniai_grupes g ON a.GavejoTipas = 'Grupe' AND g.ID = a.KlasesGrupesID "
         "WHERE a.ID IN (801, 804) AND NOT (IFNULL(k.SemestrasID, g.SemestrasID) <=> a.SemestrasID))"},
    };
    // Every check query counts faults, so each must come to zero on each listed date. The
    // lessons-of-this-week check builds Monday to Thursday from `CURDATE()` minus `WEEKDAY`
    // (Monday is 0) plus 0..3. It counts how many of those days fall in semester 3 or 4 and
    // compares that with lessons 801..804, so a week crossing a semester end expects fewer
    // lessons. In the twin check, a day above 7 pairs with the day 7 below it: day 9 pairs with
    // day 2.
    schooldbtest::ExpectDemoHoldsOn(schooldbtest::DemoScripts(QStringLiteral("demo*.sql")), checks,
                                    {"", "2027-09-01", "2028-01-31", "2028-02-06", "2028-08-31"});
}

}  // namespace
