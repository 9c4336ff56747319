// The school database stand-in (schooldb/): the rows every school must have, the demo school's
// logins and data, the lesson-deletion routine with its audit, and the schema properties that the
// client's fixed statements depend on. Everything runs as administrator through the command-line
// client, independent of the program's own connection classes.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <iterator>
#include <string>

#include "schooldb_fixture.h"
#include "support/ProgramFolder.h"
#include "support/TestDb.h"

namespace {

// Results as plain text so that a failure prints readably: rows joined by line feeds,
// columns separated by tabs.
std::string Rows(const testenv::DbInfo& db, const QString& sql) {
    return testenv::RootRows(db, sql).join('\n').toStdString();
}
std::string Value(const testenv::DbInfo& db, const QString& sql) {
    return testenv::RootValue(db, sql).toStdString();
}

// Runs statements in an anonymous block that records a server error instead of stopping:
// "1" when one of them failed, "0" otherwise.
std::string FailsOnServer(const testenv::DbInfo& db, const QString& statements) {
    return Value(db, QStringLiteral("DELIMITER //\n"
                                    "BEGIN NOT ATOMIC\n"
                                    "  DECLARE CONTINUE HANDLER FOR SQLEXCEPTION SET @failed = 1;\n"
                                    "  SET @failed = 0;\n"
                                    "  %1;\n"
                                    "END //\n"
                                    "DELIMITER ;\n"
                                    "SELECT @failed;")
                         .arg(statements));
}

}  // namespace

TEST(SchoolDb, RequiredRowsExistWithAndWithoutDemo) {
    for (const bool withDemo : {false, true}) {
        SCOPED_TRACE(withDemo ? "with demo" : "schema only");
        const auto db = testenv::FreshSchoolDb(withDemo);
        ASSERT_TRUE(db.Ok);
        EXPECT_EQ(Value(db, "SELECT GROUP_CONCAT(ID) FROM params"), "1");
        EXPECT_EQ(FailsOnServer(db, "INSERT INTO params (ID) VALUES (2)"), "1");
        EXPECT_EQ(Value(db, " SELECT VersionNumber FROM dbversions WHERE VersionNumber = 399 LIMIT 1;"), "399");
        EXPECT_EQ(Value(db, "SELECT COUNT(*) FROM disciplinos_lygiai WHERE ID = 0"), "1");
        // Without the demo's names the target classes read as their two-digit numbers.
        if (!withDemo) {
            EXPECT_EQ(Rows(db,
                           "SELECT IF(Kl_05 = '', '05', Kl_05), Kl_05_Use, DaysToEditLessons, "
                           "PassChangeUseMokytojai FROM params LIMIT 1;"),
                      "05\t1\t0\t0");
        }
    }
}

TEST(SchoolDb, DemoLoginsMatchTheirPasswordsWithoutForcedChange) {
    const auto db = testenv::FreshSchoolDb();
    ASSERT_TRUE(db.Ok);
    // Columns: ID, administrator flag, expiry rule in use, expiry still ahead.
    const QString login = QStringLiteral(
        "SELECT m.`ID`, IF(m.`Admin` = 1, 1, 0), IFNULL(m.PassChangeUse, p.PassChangeUseMokytojai), "
        " DATE_ADD(CONVERT(IFNULL(m.PassChangeLastChange, '0001-01-01'), DATETIME), "
        "INTERVAL p.PassChangeAfterDays DAY) > NOW() "
        "FROM `mokytojai` m JOIN params p on p.ID = 1 "
        "WHERE m.`Aktyvus` = 1 AND m.`Trumpinys` = '%1' AND m.`Slaptazodis` = HASH_OF_PASS('%2', 2);");
    const struct {
        const char* name;
        const char* password;
        const char* rows;
    } cases[] = {
        {"admin", "admin", "1\t1\t0\t1"},
        {"jonaitiene", "mokytoja", "2\t0\t0\t1"},
        {"petraitis", "mokytojas", "3\t0\t0\t1"},
        {"kazlauskaite", "mokytoja", "4\t0\t0\t1"},
        {"jonaitiene", "Mokytoja", ""},  // passwords are case-sensitive
        {"admin", "", ""},
        {"zemaitis", "mokytojas", ""},  // no longer active
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.password);
        EXPECT_EQ(Rows(db, login.arg(c.name, c.password)), c.rows);
    }
    // The stored form is deterministic, differs from the password and exists only in mode 2.
    EXPECT_EQ(Rows(db,
                   "SELECT HASH_OF_PASS('žąsis', 2) = HASH_OF_PASS('žąsis', 2), "
                   "HASH_OF_PASS('žąsis', 2) != 'žąsis', HASH_OF_PASS('žąsis', 1) IS NULL"),
              "1\t1\t1");
}

TEST(SchoolDb, LessonDeleteAllowsOnlyMainTeacherOrAdministratorAndAuditsEveryCall) {
    const auto db = testenv::FreshSchoolDb();
    ASSERT_TRUE(db.Ok);
    // Demo lesson 1 belongs to teacher 2; lesson 3 belongs to teacher 2 with teacher 3 as additional teacher.
    const struct {
        int lesson;
        int user;
        int success;
    } cases[] = {
        {3, 3, 0},    // an additional teacher
        {1, 4, 0},    // another teacher
        {1, 2, 1},    // the main teacher
        {3, 1, 1},    // an administrator
        {999, 1, 0},  // no such lesson
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("lesson %1, user %2").arg(c.lesson).arg(c.user).toStdString());
        const QString ip = QStringLiteral("10.0.0.%1").arg(++n);
        const QString proxyIp = QStringLiteral("192.168.5.%1").arg(n);
        const std::string success =
            Value(db, QStringLiteral("SET @QZT_LOGGED_USER_ID = %2; SET @QZT_LOGGED_USER_APP = 'Vesmar'; "
                                     "SET @QZT_LOGGED_USER_CLIENT_IP = '%3'; "
                                     "SET @QZT_LOGGED_USER_CLIENT_BEHIND_PROXY_IP = '%4'; "
                                     "CALL VESMAR_DELETE(%1, %2, @SUCCESS);"
                                     "SELECT CONVERT(IFNULL(@SUCCESS, 0), UNSIGNED);")
                          .arg(c.lesson)
                          .arg(c.user)
                          .arg(ip, proxyIp));
        EXPECT_EQ(success, std::to_string(c.success));
        EXPECT_EQ(Rows(db, QStringLiteral("SELECT PamokosID, VartotojoID, Pavyko, SesijosVartotojoID, "
                                          "SesijosPrograma, SesijosIP, SesijosProxyIP "
                                          "FROM vesmar_audit ORDER BY ID DESC LIMIT 1")),
                  QStringLiteral("%1\t%2\t%3\t%2\tVesmar\t%4\t%5")
                      .arg(c.lesson)
                      .arg(c.user)
                      .arg(c.success)
                      .arg(ip, proxyIp)
                      .toStdString());
    }
    // The deleted lessons are gone with everything that hangs on them; a refused one is untouched.
    EXPECT_EQ(Rows(db,
                   "SELECT (SELECT COUNT(*) FROM pam_faktas WHERE ID IN (1, 3)), "
                   "(SELECT COUNT(*) FROM pam_faktas_mokiniai WHERE PamokosID IN (1, 3)), "
                   "(SELECT COUNT(*) FROM pam_faktas_klasesgrupes WHERE PamokosID IN (1, 3)), "
                   "(SELECT COUNT(*) FROM pam_faktas_temos WHERE PamokosID IN (1, 3)), "
                   "(SELECT COUNT(*) FROM pam_faktas_temos_uzd u "
                   " LEFT JOIN pam_faktas_temos t ON t.ID = u.TemosID WHERE t.ID IS NULL), "
                   "(SELECT COUNT(*) FROM pam_faktas_mokiniai_elgesys WHERE PamokosID IN (1, 3)), "
                   "(SELECT COUNT(*) FROM pam_faktas_papildomi_mokytojai WHERE PamokosID IN (1, 3)), "
                   "(SELECT COUNT(*) FROM pam_faktas_mokiniai WHERE PamokosID = 2)"),
              "0\t0\t0\t0\t0\t0\t0\t9");
    // Inside the caller's transaction the deletion is part of it and is undone with it.
    EXPECT_EQ(Rows(db,
                   "START TRANSACTION; CALL VESMAR_DELETE(2, 2, @SUCCESS); ROLLBACK; "
                   "SELECT @SUCCESS, (SELECT COUNT(*) FROM pam_faktas WHERE ID = 2)"),
              "1\t1");
}

// The demo's dates follow the server's clock; it must stay coherent on every day of the year,
// the starts of the school year and of the second semester included.
TEST(SchoolDb, DemoIsCoherentWhateverTheDate) {
    // Each check counts violations.
    const schooldbtest::DemoCheck checks[] = {
        {"the demo does not have its 12 lessons", "SELECT COUNT(*) != 12 FROM pam_faktas"},
        {"today is not in exactly one unlocked semester",
         "SELECT COUNT(*) != 1 FROM am_sem WHERE ArUzrakintas = FALSE AND CURDATE() >= DataNuo "
         "AND CURDATE() <= DataIki"},
        {"today's semester lacks its eight slots",
         "SELECT COUNT(*) != 8 FROM am_sem s JOIN am_sem_pamokulaikas l ON l.SemestrasID = s.ID "
         "WHERE CURDATE() BETWEEN s.DataNuo AND s.DataIki"},
        {"semesters overlap or leave gaps",
         "SELECT COUNT(*) FROM am_sem a JOIN am_sem b ON b.ID = a.ID + 1 WHERE b.DataNuo != a.DataIki + INTERVAL 1 "
         "DAY"},
        {"lesson outside its semester or in a locked one",
         "SELECT COUNT(*) FROM pam_faktas p JOIN am_sem s ON s.ID = p.SemestrasID "
         "WHERE p.Data NOT BETWEEN s.DataNuo AND s.DataIki OR s.ArUzrakintas = 1"},
        {"lesson slot of another semester",
         "SELECT COUNT(*) FROM pam_faktas p LEFT JOIN am_sem_pamokulaikas l ON l.ID = p.EilesNr "
         "WHERE l.SemestrasID IS NULL OR l.SemestrasID != p.SemestrasID "
         "OR l.Pradzia != p.Pradzia OR l.Pabaiga != p.Pabaiga"},
        {"lesson more than three weeks old",
         "SELECT COUNT(*) FROM pam_faktas WHERE Data < CURDATE() - INTERVAL 21 DAY"},
        {"lesson without a register of its teacher",
         "SELECT COUNT(*) FROM pam_faktas p WHERE NOT EXISTS (SELECT 1 FROM dienynai d "
         "JOIN pam_faktas_klasesgrupes kg ON kg.PamokosID = p.ID "
         "AND d.KlasesGrupesList = CONCAT(IF(kg.Klase = 1, 'K', 'G'), kg.RecID) "
         "WHERE d.SemestrasID = p.SemestrasID AND d.MokytojoID = p.MokytojoID AND d.DisciplinaID = p.DisciplinaID "
         "AND d.LygisID = p.LygisID AND d.TikslineKlase = p.TikslineKlase)"},
        {"register's class or group of another semester",
         "SELECT COUNT(*) FROM dienynai d LEFT JOIN am_sem_klases k ON d.KlasesGrupesList = CONCAT('K', k.ID) "
         "AND k.SemestrasID = d.SemestrasID LEFT JOIN mokiniai_grupes g ON d.KlasesGrupesList = CONCAT('G', g.ID) "
         "AND g.SemestrasID = d.SemestrasID WHERE k.ID IS NULL AND g.ID IS NULL"},
        {"participant who did not come with the lesson's class or group",
         "SELECT COUNT(*) FROM pam_faktas_mokiniai m JOIN pam_faktas_klasesgrupes kg ON kg.ID = m.IkeltasSuKlGrID "
         "AND kg.PamokosID = m.PamokosID LEFT JOIN am_sem_klases_mokiniai km ON kg.Klase = 1 "
         "AND km.KlasesID = kg.RecID AND km.MokinioID = m.MokinioID LEFT JOIN mokiniai_grupes_sar gs "
         "ON kg.Klase = 0 AND gs.GrupesID = kg.RecID AND gs.MokinioID = m.MokinioID "
         "WHERE km.ID IS NULL AND gs.ID IS NULL"},
        {"lesson without participants or topic",
         "SELECT COUNT(*) FROM pam_faktas p WHERE NOT EXISTS (SELECT 1 FROM pam_faktas_mokiniai m "
         "WHERE m.PamokosID = p.ID) OR NOT EXISTS (SELECT 1 FROM pam_faktas_temos t WHERE t.PamokosID = p.ID)"},
        {"grade whose value is not one of its grading system",
         "SELECT COUNT(*) FROM pam_faktas_mokiniai m LEFT JOIN vertinimo_sistemos_reiksmes r "
         "ON r.SistemosID = m.PazymioSistemaID AND IF(m.Pazymys_ListId = 0, r.Skaitine = m.Pazymys_Skaitinis, "
         "r.ID = m.Pazymys_ListId) AND r.Reiksme = m.Pazymys_Value "
         "WHERE m.PazymioSistemaID IS NOT NULL AND r.ID IS NULL"},
    };
    schooldbtest::ExpectDemoHoldsOn(schooldbtest::DemoScripts(QStringLiteral("demo.sql")), checks,
                                    {"", "2027-09-01", "2027-09-04", "2028-02-14", "2028-08-31"});
}

// Properties of the schema that the client's fixed statements rely on.
TEST(SchoolDb, SchemaKeepsTheContractsOfTheClientStatements) {
    const auto db = testenv::FreshSchoolDb();
    ASSERT_TRUE(db.Ok);
    const QString otherSemesterSlot =
        testenv::RootValue(db, "SELECT MIN(ID) FROM am_sem_pamokulaikas WHERE SemestrasID = 1");
    ASSERT_FALSE(otherSemesterSlot.isEmpty());
    // A slot that does not belong to the lesson's semester makes the slot sub-select NULL.
    EXPECT_EQ(FailsOnServer(db, QStringLiteral("INSERT INTO pam_faktas SET SemestrasID = 3, Data = CURDATE(), "
                                               "EilesNr = (SELECT j.ID FROM am_sem_pamokulaikas j WHERE j.ID = %1 "
                                               "AND j.SemestrasID = 3), Pradzia = '08:00:00', Pabaiga = '08:45:00', "
                                               "MokytojoID = 2, TikslineKlase = 5, DisciplinaID = 1, LygisID = 0, "
                                               "UzsiemimoTipasID = 1")
                                    .arg(otherSemesterSlot)),
              "1");
    const struct {
        const char* what;
        const char* sql;
        const char* expected;
    } cases[] = {
        {"an update that changes nothing else still changes one row through Dummy",
         "UPDATE pam_faktas p SET p.Data = p.Data, p.Dummy = NOT p.Dummy WHERE p.ID = 1; SELECT ROW_COUNT();", "1"},
        {"a behaviour mark noted twice is stored once and read back by its event",
         "INSERT IGNORE INTO pam_faktas_mokiniai_elgesys (PamokosID, MokinioID, IvykioID) VALUES (2, 5, 4); "
         "INSERT IGNORE INTO pam_faktas_mokiniai_elgesys (PamokosID, MokinioID, IvykioID) VALUES (2, 5, 4); "
         "SELECT GROUP_CONCAT(ID) FROM pam_faktas_mokiniai_elgesys faktas JOIN ivykiai ON ivykiai.ID = faktas.IvykioID "
         "WHERE faktas.PamokosID = 2 AND faktas.MokinioID = 5;",
         "4"},
        {"a literal with an explicit utf8 collation joins column values",
         "SELECT Concat(kg.RecPavadinimas, IF(kg.Klase = 1, (concat(' (', 'klasė', ')') COLLATE utf8_general_ci), '')) "
         "FROM pam_faktas_klasesgrupes kg WHERE kg.PamokosID = 1;",
         "a (klasė)"},
        {"the edit window's unqualified setting is unambiguous",
         " select if(DaysToEditLessons != 0, 0, 1) from pam_faktas f left join pam_faktas_papildomi_mokytojai pm "
         "on pm.PamokosID = f.ID join mokytojai m on m.ID = 2 join params par on par.ID = 1 where f.ID = 3 "
         "group by f.ID limit 1; ",
         "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value(db, c.sql), c.expected) << c.what;
    }
}
