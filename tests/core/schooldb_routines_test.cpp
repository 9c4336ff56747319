// The school database's routines of the lesson card, the register and the lesson calendar, the
// keys and defaults that the client's statements rely on, and the demo rows of the card and the
// register, against the real server through the program's own connection and queries (the
// ordinary account). Each routine is opened as the client opens it, and the session must take the
// next statement afterwards.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <iterator>
#include <string>

#include "core/App.h"
#include "core/db/Tmysqlquery.h"
#include "loaders_fixture.h"
#include "schooldb_fixture.h"
#include "support/ProgramFolder.h"

namespace {

// A subject of its own beside the demo school (grade 11 Lietuvių kalba of semester 3, taught by
// the demo's Vaičiulienė, 301), so that the demo's rows do not change what the routines compute:
// class 901 (students 901, 902), group 901 (901, 903), register 901 over both and 902 of a locked
// semester; lessons 901 and 902 with grades, 903 without students; a numeric system 901 with 7.25
// and a list 902 without values; planned participation around the semester's tenth day;
// semesters 901..903 starting on a Monday, a Wednesday and a Sunday.
const char* const RoutinesSchool = R"SQL(
SET @start = (SELECT DataNuo FROM am_sem WHERE ID = 3);
INSERT INTO mokiniai (ID, Pavarde, Vardas, MokinioKodas) VALUES
    (901, 'Ąžuolaitis', 'Šarūnas', 'R901'), (902, 'Bėrontas', 'Jonas', 'R902'), (903, 'Čiužaitė', 'Ūla', 'R903');
INSERT INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas, MokytojoID) VALUES (901, 3, 11, 'c', 301);
INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID, EilesNr) VALUES (901, 901, 3, 1), (901, 902, 3, 2);
INSERT INTO mokiniai_grupes (ID, SemestrasID, TikslineKlase, Pavadinimas) VALUES (901, 3, 11, 'skaitovai');
INSERT INTO mokiniai_grupes_sar (GrupesID, MokinioID, EilesNr) VALUES (901, 901, 1), (901, 903, 2);
INSERT INTO dienynai (ID, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID, KlasesGrupesList, UzsiemimoTipasID)
VALUES (901, 3, 301, 11, 2, 0, 'K901,G901', 1), (902, 1, 301, 11, 2, 0, 'K901', 1);
INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase, DisciplinaID,
                        LygisID, UzsiemimoTipasID)
SELECT x.n, 3, @start + INTERVAL x.n - 900 DAY, l.ID, l.Pradzia, l.Pabaiga, 301, 11, 2, 0, 1
FROM am_sem_pamokulaikas l CROSS JOIN (SELECT 901 AS n UNION ALL SELECT 902 UNION ALL SELECT 903) AS x
WHERE l.SemestrasID = 3 AND l.EilesNr = 4;
INSERT INTO pam_faktas_klasesgrupes (ID, PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas) VALUES
    (901, 901, 1, 901, 11, 'c'), (902, 901, 0, 901, 11, 'skaitovai'), (903, 902, 1, 901, 11, 'c');
INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, DalyvavimoTipasID, PazymioSistemaID,
                                 Pazymys_ListId, Pazymys_Skaitinis, Pazymys_Value) VALUES
    (901, 901, 901, 1, 1, 0, 8, '8'), (901, 902, 901, 1, 2, 11, NULL, 'įsk.'), (901, 903, 902, 1, NULL, 0, NULL, ''),
    (902, 901, 903, 1, 1, 0, 9, '9'), (902, 902, 903, 1, NULL, 0, NULL, '');
INSERT INTO am_sem_klases_mokiniai_paz (MokinioID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID,
                                        PazymioTipasID, PazymioSistemaID, Pazymys_ListId, Pazymys_Skaitinis,
                                        Pazymys_Value, PazymysPatv, MokytojoID) VALUES
    (901, 3, 11, 2, 0, 1, 1, 1, 0, 9, '9', 'N', 301), (902, 3, 11, 2, 0, 1, 2, 1, 0, 7, '7', 'N', 301);
INSERT INTO vertinimo_sistemos (ID, Trumpinys, Pavadinimas, Tipas, Zingsnis) VALUES
    (901, 'ketv.', 'Ketvirčiai', 'Skaitinis', 0.25), (902, 'tuščia', 'Be reikšmių', 'Sarasas', 1);
INSERT INTO vertinimo_sistemos_reiksmes (SistemosID, EilesNr, Reiksme, Skaitine) VALUES
    (901, 2, '10', 10), (901, 1, '7.25', 7.25);
INSERT INTO numat_dalyvavimas (ID, DataNuo, DataIki, DalyvavimoTipasID) VALUES
    (901, @start + INTERVAL 10 DAY, @start + INTERVAL 11 DAY, 4), (902, @start + INTERVAL 11 DAY, @start + INTERVAL 11 DAY, 5),
    (903, @start + INTERVAL 12 DAY, @start + INTERVAL 12 DAY, 5);
INSERT INTO numat_dalyvavimas_mok_sar (NumatDalID, MokinioID) VALUES (901, 901), (902, 903), (903, 902);
INSERT INTO numat_dalyvavimas_disc_sar (NumatDalID, DisciplinosID) VALUES (902, 2), (903, 1);
INSERT INTO am_sem (ID, MetaiID, Pavadinimas, DataNuo, DataIki) VALUES
    (901, 2, 'Nuo pirmadienio', '2024-09-02', '2025-01-31'), (902, 2, 'Nuo trečiadienio', '2024-09-04', '2025-01-31'),
    (903, 2, 'Nuo sekmadienio', '2024-09-01', '2025-01-31');
)SQL";

// Every test in this suite shares the one database that MainConnectionTest<true> prepares for the
// suite, with RoutinesSchool's rows added once on top. Routines run through Conn, the program's
// own connection. Rows are prepared with Root and read back with Value, which both go through
// testenv's root helpers, so the checks do not depend on the query class under test. Rows made by
// one test, such as new lessons or links, stay in place for the tests after it.
class SchoolRoutines : public loaderstest::MainConnectionTest<true> {
protected:
    // The script runs only if the base set-up left Db().Ok true, and its result is stored back
    // into Db().Ok. A failed script therefore leaves the same flag false that a failed base set-up
    // would.
    static void SetUpTestSuite() {
        MainConnectionTest::SetUpTestSuite();
        if (Db().Ok) Db().Ok = Root(QString::fromUtf8(RoutinesSchool));
    }
    void SetUp() override {
        MainConnectionTest::SetUp();
        // Each test acts as teacher 301, who teaches register 901 and so owns every lesson that
        // VESMAR_ADD_NEW makes here. The audit rows checked in
        // ConfirmationRoutinesFlipTheGradesAndRecordWhoActed expect 301 as the session's user.
        App().LoggedUserID = 301;
    }
    // Returns one value read through testenv::RootValue on the suite's database, not through Conn,
    // so a check reads what the server holds whatever the program's query does.
    static QString Value(const QString& sql) { return testenv::RootValue(Db(), sql); }
    // Semester 3's first day is what RoutinesSchool's @start dates count from. If the answer is
    // not an ISO date, the result is an invalid QDate and every day derived from it is wrong.
    static QDate Start() { return QDate::fromString(Value("SELECT DataNuo FROM am_sem WHERE ID = 3"), Qt::ISODate); }
    // Opens the statement with the program's TMySQLQuery. It answers "<failed>" when the statement
    // does not open, and it also expects the session to answer SELECT 7 afterwards.
    QStringList Call(const QString& sql) { return schooldbtest::OpenRows(Conn.get(), sql); }
};

// VESMAR_ADD_NEW takes a register and a date and answers the new lesson's ID; the lesson copies
// the register's subject and takes over its classes, groups and students.
TEST_F(SchoolRoutines, NewLessonOfARegisterTakesItsSubjectClassesGroupsAndStudents) {
    // The routine is expected to put the lesson in semester 3's slot with the lowest EilesNr, so
    // the lesson's EilesNr must equal that slot's ID.
    const QString firstSlot =
        Value("SELECT ID FROM am_sem_pamokulaikas WHERE SemestrasID = 3 ORDER BY EilesNr LIMIT 1");
    // Date is pasted into the CALL as SQL text, so NULL reaches the routine as a real NULL, and
    // the expected day is then the server's CURDATE().
    const struct {
        const char* What;
        const char* Date;  // the argument as sent
        QString Day;       // the lesson's date expected
    } cases[] = {
        {"today", "NULL", Value("SELECT CURDATE()")},
        {"a given date", "'2024-05-06'", QStringLiteral("2024-05-06")},
    };
    // Each case makes a lesson of its own that is never removed, so the pam_faktas count read
    // afterwards already includes these two.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // A successful call answers exactly one row holding the new ID; a missing row or
        // "<failed>" stops the case here.
        const QStringList answer = Call(QStringLiteral("CALL VESMAR_ADD_NEW(901, %1);").arg(QLatin1String(c.Date)));
        ASSERT_EQ(answer.size(), 1);
        const int id = answer.first().toInt();
        ASSERT_GT(id, 0);
        // The ID the routine answers must also be what the connection reports as the last insert,
        // because the client may read either.
        EXPECT_EQ(Conn->LastInsertID(), id);
        // Register 901 is semester 3, teacher 301, class 11, discipline 2, level 0, type 1. With
        // the date and first slot filled in, the expected row is "3|<day>|<slot>|301|11|2|0|1".
        EXPECT_EQ(Value(QStringLiteral("SELECT CONCAT_WS('|', SemestrasID, Data, EilesNr, MokytojoID, TikslineKlase, "
                                       "DisciplinaID, LygisID, UzsiemimoTipasID) FROM pam_faktas WHERE ID = %1")
                            .arg(id))
                      .toStdString(),
                  QStringLiteral("3|%1|%2|301|11|2|0|1").arg(c.Day, firstSlot).toStdString());
        // Every item of 'K901,G901' linked; each student once, with the link it came through and
        // the present type (the grade book inner-joins the attendance type).
        EXPECT_EQ(Value(QStringLiteral("SELECT GROUP_CONCAT(Klase, ':', RecID, ':', RecTikslineKlase, ':', "
                                       "RecPavadinimas ORDER BY Klase DESC) FROM pam_faktas_klasesgrupes "
                                       "WHERE PamokosID = %1")
                            .arg(id))
                      .toStdString(),
                  "1:901:11:c,0:901:11:skaitovai");
        // Student 901 is in both class c and group skaitovai but must appear once, linked through
        // the class (Klase 1). Student 902 comes only through the class and 903 only through the
        // group, which gives "901:1:1,902:1:1,903:0:1".
        EXPECT_EQ(Value(QStringLiteral("SELECT GROUP_CONCAT(m.MokinioID, ':', k.Klase, ':', m.DalyvavimoTipasID "
                                       "ORDER BY m.MokinioID) FROM pam_faktas_mokiniai m "
                                       "JOIN pam_faktas_klasesgrupes k ON k.ID = m.IkeltasSuKlGrID "
                                       "WHERE m.PamokosID = %1")
                            .arg(id))
                      .toStdString(),
                  "901:1:1,902:1:1,903:0:1");
    }
    // An unknown register and a register of a locked semester make nothing.
    const QString before = Value("SELECT COUNT(*) FROM pam_faktas");
    // No register 999999 exists, and register 902 belongs to semester 1, which RoutinesSchool
    // describes as locked. Both calls answer the single row "0" instead of failing.
    EXPECT_EQ(Call("CALL VESMAR_ADD_NEW(999999, NULL);"), QStringList{"0"});
    EXPECT_EQ(Call("CALL VESMAR_ADD_NEW(902, NULL);"), QStringList{"0"});
    // An unchanged count shows that the refused calls left no partial lesson behind.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM pam_faktas"), before);
}

// VESMAR_DELETE(lesson, user, @SUCCESS) is tried first by another teacher and then by the lesson's
// own teacher.
TEST_F(SchoolRoutines, DeletingALessonTakesItsFilesLinksAndWorkFilesOnlyForTheOwner) {
    // value(0) gives an empty string when no row comes back, and both that and "<failed>" turn
    // into 0, so the assertion below catches either.
    const int id = Call("CALL VESMAR_ADD_NEW(901, '2024-05-07');").value(0).toInt();
    ASSERT_GT(id, 0);
    // Root adds a topic with a file, a task of that topic with a file, a link, an upload
    // permission and a corrected work. @t keeps the topic's ID because the task insert replaces
    // LAST_INSERT_ID() before the topic file needs it.
    ASSERT_TRUE(
        Root(QStringLiteral(
                 "INSERT INTO pam_faktas_temos (PamokosID, Tema) VALUES (%1, 'Tema');"
                 "SET @t = LAST_INSERT_ID();"
                 "INSERT INTO pam_faktas_temos_uzd (TemosID, UzdPavadinimas) VALUES (@t, 'Užduotis');"
                 "INSERT INTO pam_faktas_temos_uzd_failai (UzduotiesID, Pavadinimas, Failas) "
                 "VALUES (LAST_INSERT_ID(), 'u.pdf', 'u');"
                 "INSERT INTO pam_faktas_temos_failai (TemosID, Pavadinimas, Failas) VALUES (@t, 't.pdf', 't');"
                 "INSERT INTO pam_faktas_nuorodos (PamokosID, Tipas, Pavadinimas, Nuoroda) "
                 "VALUES (%1, 'tema', 'Nuoroda', 'https://example.lt');"
                 "INSERT INTO pam_faktas_mokiniai_ftp_allow (PamokosID, MokinioID, FTPIkelimasNuo, FTPIkelimasIki) "
                 "VALUES (%1, 901, NOW(), NOW());"
                 "INSERT INTO pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai (PamokosID, MokinioID, "
                 "FailoVardas, FailoFTPVardas, FTPIkelimoData) VALUES (%1, 901, 'd.docx', 'd', NOW());")
                 .arg(id)));
    // Eight counts joined by '|': the lesson row, its students, its class and group links, topic
    // files that are orphaned or named 't', task files named 'u', links, permissions and corrected
    // works. The fourth count also catches a topic file left behind after its topic row is gone.
    const QString left =
        QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM pam_faktas WHERE ID = %1), "
            "(SELECT COUNT(*) FROM pam_faktas_mokiniai WHERE PamokosID = %1), "
            "(SELECT COUNT(*) FROM pam_faktas_klasesgrupes WHERE PamokosID = %1), "
            "(SELECT COUNT(*) FROM pam_faktas_temos_failai f "
            " WHERE NOT EXISTS (SELECT 1 FROM pam_faktas_temos t WHERE t.ID = f.TemosID) OR f.Failas = 't'), "
            "(SELECT COUNT(*) FROM pam_faktas_temos_uzd_failai WHERE Failas = 'u'), "
            "(SELECT COUNT(*) FROM pam_faktas_nuorodos WHERE PamokosID = %1), "
            "(SELECT COUNT(*) FROM pam_faktas_mokiniai_ftp_allow WHERE PamokosID = %1), "
            "(SELECT COUNT(*) FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai WHERE PamokosID = %1))")
            .arg(id);
    // For the refused case, 3 students (901, 902, 903) and 2 links come from register 901's
    // 'K901,G901'. Every other count is 1 from the rows added above.
    const struct {
        int User;
        const char* Success;
        const char* Left;
    } cases[] = {
        {302, "0", "1|3|2|1|1|1|1|1"},  // another teacher: refused, everything kept
        {301, "1", "0|0|0|0|0|0|0|0"},  // the lesson's teacher
    };
    // The order matters: user 302 must go first, because after 301's delete nothing would be left
    // to refuse.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.User);
        TMySQLQuery query(Conn.get());
        // ExecSQL is used because the answer comes back in the session variable @SUCCESS, which
        // only the same connection, Conn, can read on the next line.
        ASSERT_TRUE(query.ExecSQL(QStringLiteral("CALL VESMAR_DELETE(%1, %2, @SUCCESS);").arg(id).arg(c.User)));
        // IFNULL turns an unset @SUCCESS into 0, and the UNSIGNED conversion makes the text read
        // exactly "0" or "1".
        EXPECT_EQ(Call("SELECT CONVERT(IFNULL(@SUCCESS, 0), UNSIGNED);"), QStringList{c.Success});
        EXPECT_EQ(Value(left).toStdString(), c.Left);
    }
}

// VESMAR_COUNT_DUPLICATES is checked before and after a second lesson of the same register and
// date, and then the grading-system function and value lists are read as the card reads them.
TEST_F(SchoolRoutines, FunctionsAndValueListsAnswerAsTheCardReadsThem) {
    const int first = Call("CALL VESMAR_ADD_NEW(901, '2024-05-08');").value(0).toInt();
    ASSERT_GT(first, 0);
    // A lesson alone on its date and slot counts no duplicates, so the lesson itself is not
    // counted.
    EXPECT_EQ(Call(QStringLiteral("SELECT VESMAR_COUNT_DUPLICATES(%1);").arg(first)), QStringList{"0"});
    // Both lessons take the first slot of the same date, so each now counts the other. This is why
    // both the first and the second lesson answer 1.
    const int second = Call("CALL VESMAR_ADD_NEW(901, '2024-05-08');").value(0).toInt();
    EXPECT_EQ(Call(QStringLiteral("SELECT VESMAR_COUNT_DUPLICATES(%1);").arg(first)), QStringList{"1"});
    EXPECT_EQ(Call(QStringLiteral("SELECT VESMAR_COUNT_DUPLICATES(%1);").arg(second)), QStringList{"1"});

    // Both GET_PAGR_VERT_SIST_ID and VERTSIST_GET_VALUES are opened with the same arguments the
    // card sends. A system without values and an unknown system must both open as an empty result,
    // not as "<failed>".
    const struct {
        const char* What;
        const char* Sql;
        QStringList Rows;
    } cases[] = {
        {"main system of any kind", "SELECT GET_PAGR_VERT_SIST_ID(null, 11, 2, 901);", {"1"}},
        {"main numeric system", "SELECT GET_PAGR_VERT_SIST_ID('Skaitinis', 11, 2, 901);", {"1"}},
        {"main list system", "SELECT GET_PAGR_VERT_SIST_ID('Sarasas', 11, 2, 901);", {"2"}},
        {"no main system of the kind", "SELECT GET_PAGR_VERT_SIST_ID('Nera', 11, 2, 901);", {"0"}},
        {"numeric values, comma", "CALL VERTSIST_GET_VALUES(901, ',');", {"1000725\t7,25\t1", "1001000\t10\t1"}},
        {"numeric values, point", "CALL VERTSIST_GET_VALUES(901, '.');", {"1000725\t7.25\t1", "1001000\t10\t1"}},
        {"list values", "CALL VERTSIST_GET_VALUES(2, ',');", {"11\tįsk.\t0", "12\tneįsk.\t0"}},
        {"a system without values", "CALL VERTSIST_GET_VALUES(902, ',');", {}},
        {"an unknown system", "CALL VERTSIST_GET_VALUES(999999, ',');", {}},
    };
    // In the value rows, the second column uses the separator passed in, so 7.25 reads "7,25" or
    // "7.25". The numeric codes shown fit 1000000 plus the value times 100, for example 7.25 gives
    // 1000725.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Call(QString::fromUtf8(c.Sql)), c.Rows);
    }
}

// The daily query sees only lesson 901's students that have a system: 901 (system 1) and 902
// (system 2). Student 903's NULL system is left out. The term query sees the two term-grade rows
// RoutinesSchool added.
TEST_F(SchoolRoutines, ConfirmationRoutinesFlipTheGradesAndRecordWhoActed) {
    const QString daily =
        "SELECT GROUP_CONCAT(MokinioID, ':', PazymysPatv ORDER BY MokinioID) FROM pam_faktas_mokiniai "
        "WHERE PamokosID = 901 AND PazymioSistemaID IS NOT NULL";
    const QString term =
        "SELECT GROUP_CONCAT(MokinioID, ':', PazymioTipasID, ':', PazymysPatv ORDER BY MokinioID) "
        "FROM am_sem_klases_mokiniai_paz WHERE TikslineKlase = 11";
    // The cases run in order and each starts from the state the one before left: all grades are
    // flipped to T and back, then only the main system's, then a term grade. Answer is the number
    // of rows the routine reports changing.
    const struct {
        const char* Sql;
        const char* Answer;
        QString Query;
        const char* State;
        const char* Audit;  // action, lesson, done
    } cases[] = {
        {"CALL VESMAR_DELPATV_PAZ(901, 1);", "2", daily, "901:T,902:T", "VESMAR_DELPATV_PAZ|901|1"},
        {"CALL VESMAR_DELPATV_PAZ(901, 0);", "2", daily, "901:N,902:N", "VESMAR_DELPATV_PAZ|901|1"},
        // "One": only the grades of the lesson's main system (ten points), not the pass/fail list.
        {"CALL VESMAR_DELPATV_PAZ_ONE(901, 1);", "1", daily, "901:T,902:N", "VESMAR_DELPATV_PAZ_ONE|901|1"},
        {"CALL VESMAR_DELPATV_PAZ_ONE(901, 0);", "1", daily, "901:N,902:N", "VESMAR_DELPATV_PAZ_ONE|901|1"},
        {"CALL VESMAR_DELPATV_METPAZ(901, 1, 1);", "1", term, "901:1:T,902:2:N", "VESMAR_DELPATV_METPAZ|901|1"},
        {"CALL VESMAR_DELPATV_METPAZ(901, 0, 1);", "1", term, "901:1:N,902:2:N", "VESMAR_DELPATV_METPAZ|901|1"},
        {"CALL VESMAR_DELPATV_PAZ(999999, 1);", "-1", daily, "901:N,902:N", "VESMAR_DELPATV_PAZ|999999|0"},
    };
    // The unknown lesson's case answers -1, changes nothing and still writes an audit row, with 0
    // in its third column.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sql);
        EXPECT_EQ(Call(QString::fromUtf8(c.Sql)), QStringList{c.Answer});
        // METPAZ's expected state "901:1:T,902:2:N" shows that only the row of PazymioTipasID 1
        // flips for the arguments given here.
        EXPECT_EQ(Value(c.Query).toStdString(), c.State);
        // Who acted comes from the session the program set up (LoggedUserID 301, the program's name).
        EXPECT_EQ(Value("SELECT CONCAT_WS('|', Veiksmas, PamokosID, Pavyko, VartotojoID, SesijosVartotojoID, "
                        "SesijosPrograma) FROM vesmar_audit ORDER BY ID DESC LIMIT 1")
                      .toStdString(),
                  std::string(c.Audit) + "|301|301|Vesmar");
    }
}

// The term-grade routine's rows are read through TMySQLQuery directly, because Call only reads
// columns by position and the card reads some by name.
TEST_F(SchoolRoutines, TermGradeRowsComeByPositionAndByName) {
    // The query stays open over the loop, and Close below must leave the session ready for the
    // next statement.
    TMySQLQuery query(Conn.get());
    ASSERT_TRUE(query.Open("CALL VESMAR_GET_AMSEM_VERT_CPP(901, 1, 'grupė', 'klasė', ',', 1, 0, 0, 0);"));
    QStringList rows;
    for (; !query.Eof(); query.Next()) {
        QStringList columns;
        // Positions 0 to 10 give eleven columns; the ten named columns after them are appended in
        // the order listed.
        for (int c = 0; c <= 10; ++c) columns << query.AsWideString(c);
        for (const char* name :
             {"VidurkisZod", "VidurkisSktAndZod", "Kaupiamasis", "KaupiamasisSuma", "VertSistZingsnis", "SumaVisi",
              "PazymiaiVisi", "PazymiaiVisiSpalvos", "Tipas", "IsejimoData"})
            columns << query.AsWideString(name);
        rows << columns.join(QLatin1Char('|'));
    }
    // The group comes first ('-' sorts before the class letter); no evaluation and no cumulative
    // value read as 0 and "0,00"; student 902's annual 7 is the cumulative value of type 1.
    EXPECT_EQ(rows, (QStringList{
                        "1|902|11 - skaitovai (grupė)|903|Čiužaitė Ūla|0|0||0|0|-|-1|-1|0,00|0,00|1.00||||Mokinys|"
                        "9999-12-31",
                        "0|901|11 c (klasė)|901|Ąžuolaitis Šarūnas|1000900|1|9|0|1|8,50|4|4|0,00|0,00|1.00|17.00|8,9|"
                        "0,0|Mokinys|9999-12-31",
                        "0|901|11 c (klasė)|902|Bėrontas Jonas|0|0||0|0|-|-1|-1|7,00|7,00|1.00||įsk.|0|Mokinys|"
                        "9999-12-31",
                    }));
    // Closing early is required before the same connection can run SELECT 7, since a procedure's
    // result must be finished first.
    query.Close();
    EXPECT_EQ(Conn->SelectInt("SELECT 7"), 7);
    // A lesson without students and an unknown lesson open as an empty result.
    EXPECT_EQ(Call("CALL VESMAR_GET_AMSEM_VERT_CPP(903, 1, 'grupė', 'klasė', ',', 1, 0, 0, 0);"), QStringList{});
    // Lesson 903 has no students and 999999 does not exist; both must open as an empty result
    // rather than fail.
    EXPECT_EQ(Call("CALL VESMAR_GET_AMSEM_VERT_CPP(999999, 1, 'grupė', 'klasė', ',', 1, 0, 0, 0);"), QStringList{});
}

// Class 901 holds students 901 and 902, and group 901 holds 901 and 903. The planned entries cover
// student 901 on days 10 and 11 (all disciplines), 903 on day 11 (discipline 2) and 902 on day 12
// (discipline 1).
TEST_F(SchoolRoutines, PlannedParticipationIsCountedPerDayForAClassOrGroupAndDiscipline) {
    const QDate start = Start();
    // An offset of n gives the same day as @start + INTERVAL n DAY in RoutinesSchool, written in
    // ISO form as the routine answers it.
    const auto day = [&](int offset) { return start.addDays(offset).toString(Qt::ISODate); };
    const struct {
        const char* What;
        const char* Sql;
        QStringList Rows;
    } cases[] = {
        // Entry 901 (all disciplines) for student 901, 902 (discipline 2) for 903, 903 (discipline 1) for 902.
        {"class, discipline 2",
         "CALL VESMAR_KIEK_MOKINIU_TURI_NUMATYTU_DALYVAVIMU_SEM_DIENOJE(3, 2, 901, 1);",
         {"\t" + day(10) + "\t1", "\t" + day(11) + "\t1"}},
        {"group, discipline 2",
         "CALL VESMAR_KIEK_MOKINIU_TURI_NUMATYTU_DALYVAVIMU_SEM_DIENOJE(3, 2, 901, 0);",
         {"\t" + day(10) + "\t1", "\t" + day(11) + "\t2"}},
        {"class, discipline 1",
         "CALL VESMAR_KIEK_MOKINIU_TURI_NUMATYTU_DALYVAVIMU_SEM_DIENOJE(3, 1, 901, 1);",
         {"\t" + day(10) + "\t1", "\t" + day(11) + "\t1", "\t" + day(12) + "\t1"}},
        {"a semester without planned participation",
         "CALL VESMAR_KIEK_MOKINIU_TURI_NUMATYTU_DALYVAVIMU_SEM_DIENOJE(1, 2, 901, 1);",
         {}},
        {"an unknown semester",
         "CALL VESMAR_KIEK_MOKINIU_TURI_NUMATYTU_DALYVAVIMU_SEM_DIENOJE(999999, 2, 901, 1);",
         {"Semestras nerastas\t\t0"}},
    };
    // Group with discipline 2: on day 10 only 901 counts, giving 1; on day 11, 901 and 903 count,
    // giving 2. With discipline 1, student 902's day 12 appears as a third row. Every row begins
    // with an empty first column, while the unknown semester puts its text there and counts 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Call(QString::fromUtf8(c.Sql)), c.Rows);
    }
    // The columns the calendar reads by name.
    TMySQLQuery query(Conn.get());
    // cases[1] is the group case, so its first row is day 10 with a count of 1.
    ASSERT_TRUE(query.Open(QString::fromUtf8(cases[1].Sql)));
    EXPECT_EQ(query.AsWideString("Error"), QString());
    EXPECT_EQ(query.AsWideString("Diena"), day(10));
    EXPECT_EQ(query.AsInteger("Kiekis"), 1);
}

// Each call answers "0" and raises the counter kept in tvarkarastis_tk_atnaujinimai by exactly
// one.
TEST_F(SchoolRoutines, CalendarRoutineAnswersARowAndCountsItsCalls) {
    const int before = Value("SELECT Kiekis FROM tvarkarastis_tk_atnaujinimai").toInt();
    EXPECT_EQ(Call("CALL TVARKARASTIS_UPDATE_TK_AFTER_GRUPES_TK_UPDATE(0,0,0);"), QStringList{"0"});
    EXPECT_EQ(Value("SELECT Kiekis FROM tvarkarastis_tk_atnaujinimai").toInt(), before + 1);
}

// The client walks a semester's days: a counter set to the day's weekday (1 Monday .. 7 Sunday)
// on the first day and whenever it reaches 15, the day's cycle day being the counter, which then
// grows by one. The server function must give the same number for every day of the semester.
TEST_F(SchoolRoutines, CycleDayOfTheServerEqualsTheClientsWalk) {
    // Semester 901 starts on 2024-09-02, a Monday, so its 15th day is back at 1. Semester 902
    // starts on a Wednesday, at 3, reaches 14 on its second Sunday and restarts at 1 on the Monday
    // after. For days outside a semester, or an unknown semester, only "≤ 0" is checked, and that
    // comparison reads "1".
    const struct {
        const char* What;
        const char* Sql;
        const char* Answer;
    } cases[] = {
        {"Monday start: first day", "SELECT GET_SAVAITES_DIENA_ID_14D(901, '2024-09-02')", "1"},
        {"Monday start: 14th day", "SELECT GET_SAVAITES_DIENA_ID_14D(901, '2024-09-15')", "14"},
        {"Monday start: 15th day", "SELECT GET_SAVAITES_DIENA_ID_14D(901, '2024-09-16')", "1"},
        {"Wednesday start", "SELECT GET_SAVAITES_DIENA_ID_14D(902, '2024-09-04')", "3"},
        {"Wednesday start: Sunday", "SELECT GET_SAVAITES_DIENA_ID_14D(902, '2024-09-08')", "7"},
        {"Wednesday start: Monday of week B", "SELECT GET_SAVAITES_DIENA_ID_14D(902, '2024-09-09')", "8"},
        {"Wednesday start: Sunday of week B", "SELECT GET_SAVAITES_DIENA_ID_14D(902, '2024-09-15')", "14"},
        {"Wednesday start: Monday after", "SELECT GET_SAVAITES_DIENA_ID_14D(902, '2024-09-16')", "1"},
        {"Sunday start", "SELECT GET_SAVAITES_DIENA_ID_14D(903, '2024-09-01')", "7"},
        {"Sunday start: next Monday", "SELECT GET_SAVAITES_DIENA_ID_14D(903, '2024-09-02')", "8"},
        {"the day before the first", "SELECT GET_SAVAITES_DIENA_ID_14D(901, '2024-09-01') <= 0", "1"},
        {"the day after the last", "SELECT GET_SAVAITES_DIENA_ID_14D(901, '2025-02-01') <= 0", "1"},
        {"an unknown semester", "SELECT GET_SAVAITES_DIENA_ID_14D(999999, '2024-09-02') <= 0", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Call(QString::fromUtf8(c.Sql)), QStringList{c.Answer});
    }
    // Every day of each test semester is compared with the client's walk, not only the sample days
    // above.
    for (const int semester : {901, 902, 903}) {
        SCOPED_TRACE(semester);
        // seq_0_to_400 is MariaDB's sequence table, giving 0 to 400. Joined with the semester, it
        // lists every day from DataNuo to DataIki in order.
        const QStringList days =
            Call(QStringLiteral("SELECT s.DataNuo + INTERVAL seq DAY, GET_SAVAITES_DIENA_ID_14D(s.ID, "
                                "s.DataNuo + INTERVAL seq DAY) FROM am_sem s JOIN seq_0_to_400 "
                                "WHERE s.ID = %1 AND s.DataNuo + INTERVAL seq DAY <= s.DataIki ORDER BY seq")
                     .arg(semester));
        // Each test semester runs from early September to 2025-01-31, well over 140 days, so a
        // shorter list means the days did not come back.
        ASSERT_GT(days.size(), 140);
        int counter = 0;
        for (const QString& row : days) {
            const QDate date = QDate::fromString(row.section('\t', 0, 0), Qt::ISODate);
            // A counter of 0 marks the first day. QDate's dayOfWeek also runs from 1 for Monday to
            // 7 for Sunday, matching the numbering the routine uses.
            if (counter == 0 || counter == 15) counter = date.dayOfWeek();
            // ASSERT stops at the first day that differs; otherwise one error would repeat on
            // every later day.
            ASSERT_EQ(row.section('\t', 1).toInt(), counter) << row.toStdString();
            ++counter;
        }
    }
}

// What the client's statements rely on of the keys and defaults, run as the program's account.
TEST_F(SchoolRoutines, KeysAndDefaultsBehaveAsTheStatementsRelyOn) {
    // A second link of the same name updates the address.
    const QString link =
        "INSERT INTO pam_faktas_nuorodos SET PamokosID = 901, Tipas = 'tema', Pavadinimas = 'Vadovėlis', "
        "Nuoroda = '%1' ON DUPLICATE KEY UPDATE Nuoroda = '%1'";
    // The first insert affects one row.
    EXPECT_EQ(Conn->ExecSQL(link.arg("https://a.lt")), 1);
    // A duplicate that updates a row is reported as two affected rows, so only "at least one" is
    // checked.
    EXPECT_GE(Conn->ExecSQL(link.arg("https://b.lt")), 1);
    // A single address remains, so the second insert updated the existing link instead of adding
    // another.
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(Nuoroda) FROM pam_faktas_nuorodos WHERE PamokosID = 901"), "https://b.lt");

    // A multi-row permission insert holding one existing pair fails as a whole.
    const QString allow =
        "INSERT INTO pam_faktas_mokiniai_ftp_allow (PamokosID, MokinioID, Allow, FTPIkelimasNuo, "
        "FTPIkelimasIki) VALUES %1";
    // ExecSQL answers -1 when the statement fails.
    EXPECT_EQ(Conn->ExecSQL(allow.arg("(902, 901, 1, NOW(), NOW())")), 1);
    // One duplicate pair makes the whole multi-row insert fail, and the count below shows that the
    // new pair (902, 902) was not kept.
    EXPECT_EQ(Conn->ExecSQL(allow.arg("(902, 902, 1, NOW(), NOW()), (902, 901, 1, NOW(), NOW())")), -1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM pam_faktas_mokiniai_ftp_allow WHERE PamokosID = 902"), "1");

    // A second ban of a day yields the existing row's ID.
    const QString ban =
        " INSERT INTO  kontrolinis_darbas_draudimas SET  DraudimoData = '2024-10-01'  "
        "ON DUPLICATE KEY UPDATE ID = LAST_INSERT_ID(ID); ";
    // LAST_INSERT_ID(ID) in the update part makes a duplicate report the existing row's ID as the
    // last insert.
    ASSERT_GE(Conn->ExecSQL(ban), 1);
    const int banId = Conn->LastInsertID();
    ASSERT_GT(banId, 0);
    // When the update changes nothing, zero rows may be reported, so only "not failed" is checked
    // before comparing the ID.
    EXPECT_GE(Conn->ExecSQL(ban), 0);
    EXPECT_EQ(Conn->LastInsertID(), banId);

    // A second subject object of the same five keys is refused.
    const QString object =
        "INSERT INTO am_sem_tvarkobj (SemestrasID, TikslineKlase, DisciplinaID, LygisID, "
        "UzsiemimoTipasID, ValanduSkc) VALUES (3, 11, 2, 0, 1, '1.0')";
    // objectId becomes the subject object that the cell below points to.
    ASSERT_EQ(Conn->ExecSQL(object), 1);
    const int objectId = Conn->LastInsertID();
    // The same five key columns a second time are refused with -1.
    EXPECT_EQ(Conn->ExecSQL(object), -1);

    // A second insert of the same cell returns the first cell's ID and adds no row; a new cell and
    // a new entry are permanent and unlocked; a second identical entry is refused.
    const QString cell = QStringLiteral(
                             "INSERT INTO am_sem_tvark_det (TvarkID, SavaitesDiena, PamokosNr, TvarkObjID) "
                             "VALUES ((SELECT MIN(ID) FROM am_sem_tvark WHERE SemestrasID = 3), 3, "
                             "(SELECT MIN(ID) FROM am_sem_pamokulaikas WHERE SemestrasID = 3), %1) "
                             "on duplicate key update ID = LAST_INSERT_ID(ID);")
                             .arg(objectId);
    // The cell uses semester 3's lowest timetable ID and lowest slot ID, so every run writes the
    // same key.
    ASSERT_EQ(Conn->ExecSQL(cell), 1);
    const int cellId = Conn->LastInsertID();
    ASSERT_GT(cellId, 0);
    const QString cells = Value("SELECT COUNT(*) FROM am_sem_tvark_det");
    // A duplicate cell affects no rows, keeps the first ID as the last insert and leaves the row
    // count unchanged.
    EXPECT_EQ(Conn->ExecSQL(cell), 0);
    EXPECT_EQ(Conn->LastInsertID(), cellId);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM am_sem_tvark_det"), cells);
    const QString entry = QStringLiteral(
                              "INSERT INTO am_sem_tvark_det_klasmokt(TvarkDetID, MokytojoID, PatalposID, "
                              "KlasesGrupesID, GaliojaNuo, GaliojaIki, KlasesID) "
                              "VALUES (%1,301,0,'K901', '0001-01-01', '0001-01-01', 901);")
                              .arg(cellId);
    // A second identical entry for the cell is refused with -1.
    EXPECT_EQ(Conn->ExecSQL(entry), 1);
    EXPECT_EQ(Conn->ExecSQL(entry), -1);
    // This entry leaves out PatalposID, GaliojaNuo and GaliojaIki, so the check below sees their
    // defaults: 0001-01-01 for both dates, 0 for ArUzrakintas and 0 for the room, the same as the
    // first entry's written values.
    EXPECT_EQ(Conn->ExecSQL(QStringLiteral("INSERT INTO am_sem_tvark_det_klasmokt (TvarkDetID, MokytojoID, "
                                           "KlasesGrupesID, GrupesID) VALUES (%1, 302, 'G901', 901)")
                                .arg(cellId)),
              1);
    EXPECT_EQ(
        Value(QStringLiteral("SELECT CONCAT_WS('|', d.GaliojaNuo, d.GaliojaIki, "
                             "GROUP_CONCAT(k.GaliojaNuo, ',', k.GaliojaIki, ',', k.ArUzrakintas, ',', k.PatalposID)) "
                             "FROM am_sem_tvark_det d JOIN am_sem_tvark_det_klasmokt k ON k.TvarkDetID = d.ID "
                             "WHERE d.ID = %1 GROUP BY d.ID")
                  .arg(cellId))
            .toStdString(),
        "0001-01-01|0001-01-01|0001-01-01,0001-01-01,0,0,0001-01-01,0001-01-01,0,0");
    // Room 0, which entries point to by default, must exist as a row, and its Pavadinimas reads
    // back empty.
    EXPECT_EQ(Value("SELECT Pavadinimas FROM patalpos WHERE ID = 0"), QString());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM patalpos WHERE ID = 0"), "1");

    // A new recipient row is unread; deleting a message leaves none of its rows, answers included.
    ASSERT_EQ(
        Conn->ExecSQL("INSERT INTO pranesimai (SukurimoData, Pranesimas, SiuntejasID) VALUES (NOW(), 'Labas', 301)"),
        1);
    const int message = Conn->LastInsertID();
    ASSERT_EQ(
        Conn->ExecSQL(QStringLiteral("INSERT INTO pranesimai_gavejai (PranesimoID, GavejoID, GavejoTipas, "
                                     "GavejuGrupesAsmensTipas, GavejuGrupesTipas, GavejuGrupesID, "
                                     "GavejuGrupesPavadinimas) VALUES (%1, 901, 'tevai', 'Mokinys', 'Asmuo', 0, '')")
                          .arg(message)),
        1);
    const int recipient = Conn->LastInsertID();
    // The recipient row was inserted without ArNaujas, so the 1 here comes from the column's
    // default.
    EXPECT_EQ(Value(QStringLiteral("SELECT ArNaujas FROM pranesimai_gavejai WHERE ID = %1").arg(recipient)), "1");
    // Root adds a file, an answer option, a report form and a confirmation for that recipient, so
    // the delete below has rows of every kind to remove.
    ASSERT_TRUE(Root(
        QStringLiteral("INSERT INTO pranesimai_failai (PranesimoID, Pavadinimas, Failas) VALUES (%1, 'a', 'b');"
                       "INSERT INTO pranesimai_atsakymu_variantai (PranesimoID, Atsakymas) VALUES (%1, 'Taip');"
                       "INSERT INTO pranesimai_ataskaitos_forma (PranesimoID, Pavadinimas) VALUES (%1, 'Išvyka');"
                       "INSERT INTO pranesimai_ataskaitos_forma_patv (PranAtsFormosID, PranGavejoID, Patvirtintas) "
                       "VALUES (LAST_INSERT_ID(), %2, 1);")
            .arg(message)
            .arg(recipient)));
    // The program's account deletes only the message row; the sum below must show that every
    // dependent row went with it.
    EXPECT_EQ(Conn->ExecSQL(QStringLiteral("DELETE FROM pranesimai WHERE ID = %1;").arg(message)), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT (SELECT COUNT(*) FROM pranesimai_gavejai WHERE PranesimoID = %1) "
                                   "+ (SELECT COUNT(*) FROM pranesimai_failai WHERE PranesimoID = %1) "
                                   "+ (SELECT COUNT(*) FROM pranesimai_atsakymu_variantai WHERE PranesimoID = %1) "
                                   "+ (SELECT COUNT(*) FROM pranesimai_ataskaitos_forma WHERE PranesimoID = %1) "
                                   "+ (SELECT COUNT(*) FROM pranesimai_ataskaitos_forma_patv WHERE PranGavejoID = %2)")
                        .arg(message)
                        .arg(recipient)),
              "0");

    // Columns that later parts read exist in the demo school; the program's account keeps its
    // temporary tables but can neither drop nor alter a table.
    EXPECT_NE(Call("SELECT PavaduotasID FROM pam_faktas LIMIT 1"), QStringList{"<failed>"});
    // Call answers "<failed>" only when the statement does not open, so a missing column shows up
    // here.
    EXPECT_NE(Call("SELECT GimimoData FROM mokiniai LIMIT 1"), QStringList{"<failed>"});
    // Temporary tables are allowed for the program's account, while dropping, altering or creating
    // a real table answers -1.
    EXPECT_GE(Conn->ExecSQL("CREATE TEMPORARY TABLE t_scratch (A INT)"), 0);
    EXPECT_EQ(Conn->ExecSQL("DROP TABLE patalpos"), -1);
    EXPECT_EQ(Conn->ExecSQL("ALTER TABLE patalpos ADD COLUMN Kita INT NULL"), -1);
    EXPECT_EQ(Conn->ExecSQL("CREATE TABLE t_new (A INT)"), -1);
    // patalpos still has two columns, which shows the refused ALTER added nothing.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                    "AND TABLE_NAME = 'patalpos'"),
              "2");
}

// The demo school of the card and the register is dated from the server's day; it must hold
// together on any day of the school year: the first school day (fewer than 25 days behind), the
// last day of either semester, a Sunday, and today.
TEST(DemoCardSchool, HoldsTogetherWhateverTheDate) {
    // Each check counts what is wrong.
    const schooldbtest::DemoCheck checks[] = {
        {"fewer lessons than the weekly pattern gives",
         "SELECT COUNT(*) < 45 FROM pam_faktas WHERE ID BETWEEN 501 AND 749"},
        {"lessons on fewer than 25 dates or in one semester only",
         "SELECT COUNT(DISTINCT Data) < 25 OR COUNT(DISTINCT SemestrasID) < 2 FROM pam_faktas WHERE ID BETWEEN 501 AND "
         "749"},
        {"lesson outside its unlocked semester or in a slot of another",
         "SELECT COUNT(*) FROM pam_faktas p JOIN am_sem s ON s.ID = p.SemestrasID "
         "LEFT JOIN am_sem_pamokulaikas l ON l.ID = p.EilesNr WHERE p.ID BETWEEN 501 AND 749 "
         "AND (p.Data NOT BETWEEN s.DataNuo AND s.DataIki OR s.ArUzrakintas = 1 OR l.SemestrasID IS NULL "
         "OR l.SemestrasID <> p.SemestrasID OR l.Pradzia <> p.Pradzia)"},
        {"newest lesson ahead of today once 25 school days have passed",
         "SELECT CURDATE() >= (SELECT DataNuo FROM am_sem WHERE ID = 3) + INTERVAL 40 DAY "
         "AND (SELECT Data FROM pam_faktas WHERE ID = 501) > CURDATE()"},
        {"lesson's class or group of another semester",
         "SELECT COUNT(*) FROM pam_faktas p JOIN pam_faktas_klasesgrupes kg ON kg.PamokosID = p.ID "
         "LEFT JOIN am_sem_klases k ON kg.Klase = 1 AND k.ID = kg.RecID LEFT JOIN mokiniai_grupes g ON kg.Klase = 0 "
         "AND g.ID = kg.RecID WHERE p.ID BETWEEN 501 AND 749 AND IFNULL(k.SemestrasID, g.SemestrasID) <> "
         "p.SemestrasID"},
        {"participant without an attendance type (the grade book would hide the row)",
         "SELECT COUNT(*) FROM pam_faktas_mokiniai WHERE PamokosID BETWEEN 501 AND 749 AND DalyvavimoTipasID IS NULL"},
        {"register's class or group of another semester",
         "SELECT COUNT(*) FROM dienynai d LEFT JOIN am_sem_klases k ON FIND_IN_SET(CONCAT('K', k.ID), "
         "d.KlasesGrupesList) "
         "LEFT JOIN mokiniai_grupes g ON FIND_IN_SET(CONCAT('G', g.ID), d.KlasesGrupesList) "
         "WHERE d.ID BETWEEN 501 AND 515 AND (k.SemestrasID <> d.SemestrasID OR g.SemestrasID <> d.SemestrasID)"},
        {"timetable entry of a class or group of another semester",
         "SELECT COUNT(*) FROM am_sem_tvark_det_klasmokt e JOIN am_sem_tvark_det d ON d.ID = e.TvarkDetID "
         "JOIN am_sem_tvark t ON t.ID = d.TvarkID LEFT JOIN am_sem_klases k ON k.ID = e.KlasesID "
         "LEFT JOIN mokiniai_grupes g ON g.ID = e.GrupesID WHERE e.MokytojoID IN (301, 302) "
         "AND IFNULL(k.SemestrasID, g.SemestrasID) <> t.SemestrasID"},
        {"weekly plan or test of a class of another semester",
         "SELECT (SELECT COUNT(*) FROM am_sem_tvarkobj_trump_pasiekimai p JOIN am_sem_tvarkobj o ON o.ID = "
         "p.TvarkObjID "
         "JOIN am_sem_klases k ON k.ID = p.KlasesID WHERE k.SemestrasID <> o.SemestrasID) + (SELECT COUNT(*) "
         "FROM kontrolinis_darbas t JOIN am_sem s ON s.ID IN (3, 4) AND t.KontrolinioData BETWEEN s.DataNuo AND "
         "s.DataIki "
         "LEFT JOIN am_sem_klases k ON t.ArKlase = 1 AND k.ID = t.KlasesGrupesID LEFT JOIN mokiniai_grupes g "
         "ON t.ArKlase = 0 AND g.ID = t.KlasesGrupesID WHERE t.ID BETWEEN 501 AND 504 "
         "AND IFNULL(k.SemestrasID, g.SemestrasID) <> s.ID)"},
        {"lesson 501 without its files, links and upload permissions, or 502 and 503 without an additional teacher",
         "SELECT (SELECT COUNT(*) FROM pam_faktas_temos_failai f JOIN pam_faktas_temos t ON t.ID = f.TemosID "
         "WHERE t.PamokosID = 501) <> 2 OR (SELECT COUNT(*) FROM pam_faktas_temos_uzd_failai f "
         "JOIN pam_faktas_temos_uzd u ON u.ID = f.UzduotiesID JOIN pam_faktas_temos t ON t.ID = u.TemosID "
         "WHERE t.PamokosID = 501) <> 1 OR (SELECT COUNT(*) FROM pam_faktas_nuorodos WHERE PamokosID = 501) <> 2 "
         "OR (SELECT COUNT(*) FROM pam_faktas_mokiniai_ftp_allow WHERE PamokosID = 501) = 0 "
         "OR (SELECT COUNT(*) FROM pam_faktas_papildomi_mokytojai WHERE PamokosID IN (502, 503)) <> 2"},
        {"no weekly plan for the current week or no unread message of the demo teacher",
         "SELECT (SELECT COUNT(*) FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID = 502 "
         "AND SavPradzia = CURDATE() - INTERVAL WEEKDAY(CURDATE()) DAY) = 0 OR (SELECT COUNT(*) FROM "
         "pranesimai_gavejai "
         "WHERE GavejoID = 301 AND GavejoTipas = 'mokytojas' AND ArNaujas = 1) = 0"},
    };
    // DemoScripts joins the demo*.sql files in name order and gives an empty text if one cannot be
    // read, which ExpectDemoHoldsOn rejects. The empty date leaves the server's clock at its real
    // today, and each other date sets the clock before the demo loads.
    schooldbtest::ExpectDemoHoldsOn(schooldbtest::DemoScripts(QStringLiteral("demo*.sql")), checks,
                                    {"", "2027-09-01", "2028-01-31", "2028-02-06", "2028-08-31"});
}

}  // namespace
