/*
 * Lays out the lesson-record tests' school on one server database that all tests share. SetUp
 * writes the test's language file, starts the language engine, reruns the School script to clear
 * and refill the rows, and reads the server's date from that script's last SELECT. It then points
 * the program's main connection and settings at the database. TearDown reloads the lesson routines
 * if a test replaced them, and clears the program's globals before the objects behind them go. The
 * helpers below build multi-statement SQL and send it through the administrator's client; the rows
 * it returns come from the SELECTs in it.
 */
#include "vesmar_fixture.h"

#include <QFile>

#include "core/App.h"
#include "core/texts/LangEngineDLL.h"

namespace {

// The test's own wording; the apostrophes and quotes show that texts put into SQL are escaped.
const QByteArray TestLanguage =
    "60=Teacher\n"
    "63=Level\n"
    "64=Lesson type\n"
    "66=Classes and groups\n"
    "490=This lesson can be integrated with:\n"
    "491=Integrate?\n"
    "506=Absent from the day's first lesson ('auto')\n"
    "507=Absent from the class teacher's \"first\" lesson\n";

// Every row the tests write goes, and the school is laid out again; objects a test may add are
// dropped.
const char* School = R"SQL(
DROP TRIGGER IF EXISTS vesmar_test_refusal;
DROP TABLE IF EXISTS vesmar_test_calls, vesmar_test_answers;
DELETE FROM am; DELETE FROM am_sem; DELETE FROM am_sem_pamokulaikas; DELETE FROM mokytojai;
DELETE FROM disciplinos; DELETE FROM disciplinos_lygiai WHERE ID <> 0; DELETE FROM disciplinos_tipai;
DELETE FROM dalyvavimo_tipai; DELETE FROM mokiniai; DELETE FROM am_sem_klases;
DELETE FROM am_sem_klases_mokiniai; DELETE FROM mokiniai_grupes; DELETE FROM mokiniai_grupes_sar;
DELETE FROM pam_faktas; DELETE FROM pam_faktas_klasesgrupes;
DELETE FROM pam_faktas_temos; DELETE FROM pam_faktas_temos_uzd; DELETE FROM pam_faktas_mokiniai;
DELETE FROM pam_faktas_integr_sar; DELETE FROM numat_dalyvavimas; DELETE FROM numat_dalyvavimas_mok_sar;
DELETE FROM numat_dalyvavimas_disc_sar;
UPDATE params SET Kl_05 = '5 kl.', Kl_07 = '7 kl.' WHERE ID = 1;
INSERT INTO am (ID, Pavadinimas) VALUES (1, 'Current year');
INSERT INTO am_sem (ID, MetaiID, Pavadinimas, DataNuo, DataIki, ArUzrakintas) VALUES
    (1, 1, 'Open', CURDATE() - INTERVAL 30 DAY, CURDATE() + INTERVAL 30 DAY, 0),
    (2, 1, 'Locked', CURDATE() - INTERVAL 30 DAY, CURDATE() + INTERVAL 30 DAY, 1);
INSERT INTO am_sem_pamokulaikas (ID, SemestrasID, EilesNr, Pradzia, Pabaiga) VALUES
    (1, 1, 1, '08:00', '08:45'), (2, 1, 2, '09:00', '09:45'), (3, 1, 3, '10:00', '10:45'),
    (4, 2, 1, '08:00', '08:45');
INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys) VALUES
    (1, 'Jonaitienė', 'Ona', 'OJ'), (2, 'Petraitis', 'Algis', 'AP'), (3, 'Žemaitė', 'Kotryna', 'KZ');
INSERT INTO disciplinos (ID, Pavadinimas, Trumpinys, GrupesID) VALUES
    (1, 'Matematika', 'Mat', 4), (2, 'Istorija', 'Ist', NULL);
INSERT INTO disciplinos_lygiai (ID, Pavadinimas) VALUES (1, 'A1');
INSERT INTO disciplinos_tipai (ID, Pavadinimas, Tipas, Pagrindinis) VALUES
    (1, 'Pamoka', 1, 1), (2, 'Konsultacija', 2, 0);
INSERT INTO dalyvavimo_tipai (ID, Pavadinimas, Trumpinys, Tipas, Pagrindinis) VALUES
    (1, 'Dalyvavo', '+', 'D', 1), (2, 'Nedalyvavo', 'n', 'N', 1),
    (3, 'Serga', 'L', 'N', 0), (4, 'Ekskursija', 'E', 'N', 0);
INSERT INTO mokiniai (ID, Pavarde, Vardas, MokinioKodas) VALUES
    (1, 'Adomaitis', 'Jonas', 'K1'), (2, 'Balčiūnaitė', 'Ieva', 'K2'), (3, 'Čepulis', 'Tomas', 'K3'),
    (4, 'O''Hara', 'Liam', 'O''H-1');
INSERT INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas, MokytojoID) VALUES
    (1, 1, 5, '5a', 1), (2, 1, 7, '7a', 2);
INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID) VALUES (1, 1, 1), (1, 2, 1), (2, 3, 1);
INSERT INTO mokiniai_grupes (ID, SemestrasID, TikslineKlase, Pavadinimas) VALUES (1, 1, 5, 'gr A');
INSERT INTO mokiniai_grupes_sar (GrupesID, MokinioID) VALUES (1, 2);
SELECT CURDATE();
)SQL";

// TearDown drops each of these procedures before it runs routines_lesson.sql again after
// ReplaceRoutines.
const char* LessonRoutineNames[] = {
    "VESMAR_ADD_KLGR",
    "VESMAR_ADD_MOKINYS_BY_KODAS",
    "VESMAR_DALYVAUTI",
    "INTEGRATED_PAM_FAKTAS",
    "INTEGRATION_AVAILABILITY_TO_PAM_FAKTAS",
    "INTEGRATION_PAM_FAKTAS_INSERT",
    "INTEGRATION_PAM_FAKTAS_DELETE",
};

// Loading a school database takes long: the tests of this executable share one and reset its rows.
const testenv::DbInfo& SharedDb() {
    // A function-local static, so the database is built once, on the first SetUp of the process;
    // later tests only rerun School on it.
    static const testenv::DbInfo db = testenv::FreshSchoolDb(false);
    return db;
}

QByteArray LessonRoutines() {
    QFile f(testenv::SourceDir() + "/schooldb/routines_lesson.sql");
    // If the file cannot be opened this gives an empty array, and TearDown then only drops the
    // procedures.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A text as an SQL literal for the administrator's client.
QString Literal(const QString& text) {
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslash just put before each quote. For example, O'Hara becomes 'O\'Hara'.
    QString escaped = text;
    escaped.replace('\\', "\\\\").replace('\'', "\\'");
    return "'" + escaped + "'";
}

}  // namespace

void VesmarFixture::SetUp() {
    Folder.Write("Lng/TEST.lang", TestLanguage);
    ASSERT_TRUE(StartLanguageEngine("TEST.lang"));
    Db = SharedDb();
    ASSERT_TRUE(Db.Ok);
    // School's only SELECT is the trailing SELECT CURDATE(), so exactly one row is expected: the
    // server's date, which ServerDay and ServerDate count from.
    const QStringList today = Rows(School);
    ASSERT_EQ(today.size(), 1);
    Today = QDate::fromString(today.first(), Qt::ISODate);
    ASSERT_TRUE(Today.isValid());
    // The program's own connection opens with the shared database's credentials and Folder as its
    // program folder.
    Connection = std::make_unique<TMySQLConnect>(nullptr, Folder.Path());
    Connection->Database->Params = DBParams{Db.User, Db.Password, Db.Host, Db.Name, Db.Port};
    ASSERT_TRUE(Connection->ConnectCurrent());
    Settings = std::make_unique<Nustatymai>(Folder.Path(), "Config", 0);
    // The globals are set only after the connection and settings exist; TearDown clears them
    // before resetting the pointers they hold.
    App().MainConnection = Connection.get();
    App().Settings = Settings.get();
    App().LoggedUserID = 1;
}

void VesmarFixture::ReplaceRoutines(const QStringList& definitions) {
    // The flag is set before the SQL is sent, so TearDown reloads the routines even if this batch
    // fails.
    RoutinesReplaced = true;
    // DELIMITER // lets the procedure bodies keep their semicolons; each definition ends with //.
    // For definitions A and B this sends "DELIMITER //\nA //\nB //\nDELIMITER ;\n".
    Sql("DELIMITER //\n" + definitions.join(" //\n") + " //\nDELIMITER ;\n");
}

void VesmarFixture::TearDown() {
    if (RoutinesReplaced) {
        QString sql;
        for (const char* name : LessonRoutineNames) sql += QStringLiteral("DROP PROCEDURE IF EXISTS %1;\n").arg(name);
        Sql(sql + QString::fromUtf8(LessonRoutines()));
    }
    App().MainConnection = nullptr;
    App().Settings = nullptr;
    App().LoggedUserID = 0;
    Settings.reset();
    Connection.reset();
    StopLanguageEngine();
}

QString VesmarFixture::ServerDate(int offset) const {
    // The offset counts from the server's date read in SetUp, not the client's clock. An offset of
    // -1 gives yesterday as yyyy-mm-dd.
    return Today.addDays(offset).toString(Qt::ISODate);
}

TDateTime VesmarFixture::ServerDay(int offset) const {
    return TDateTime::FromDate(Today.addDays(offset));
}

namespace {

QString TopicSql(const QString& lesson, const QString& tema, const char* uzduotis) {
    // lesson is put into the SQL as it is: either a number or the session variable "@lesson".
    QString sql =
        QStringLiteral("INSERT INTO pam_faktas_temos (PamokosID, Tema) VALUES (%1, %2);").arg(lesson, Literal(tema));
    // The homework row finds its topic through LAST_INSERT_ID(), so it must follow the topic
    // insert directly.
    if (uzduotis)
        sql +=
            QStringLiteral("INSERT INTO pam_faktas_temos_uzd (TemosID, UzdPavadinimas) VALUES (LAST_INSERT_ID(), %1);")
                .arg(Literal(QString::fromUtf8(uzduotis)));
    return sql;
}

// A class-or-group link with the grade and name copied as the routine copies them.
QString LinkSql(bool isClass, int recId) {
    // s.* supplies RecTikslineKlase and RecPavadinimas. LinkSql(true, 1) copies grade 5 and "5a"
    // from class 1; LinkSql(false, 1) copies 5 and "gr A" from group 1.
    const QString source = isClass
                               ? QStringLiteral("SELECT Klase, Pavadinimas FROM am_sem_klases WHERE ID = %1")
                               : QStringLiteral("SELECT TikslineKlase, Pavadinimas FROM mokiniai_grupes WHERE ID = %1");
    return QStringLiteral(
               "INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas) "
               "SELECT @lesson, %1, %2, s.* FROM (%3) s;")
        .arg(isClass ? 1 : 0)
        .arg(recId)
        .arg(source.arg(recId));
}

}  // namespace

QList<unsigned int> VesmarFixture::AddLessons(const QList<Lesson>& lessons) const {
    QString sql;
    for (const Lesson& l : lessons) {
        // The date counts from the server's CURDATE(), and the slot's start and end times are
        // copied from am_sem_pamokulaikas. @lesson keeps the new ID because the topic insert below
        // changes LAST_INSERT_ID().
        sql += QStringLiteral(
                   "INSERT INTO pam_faktas (SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                   "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) "
                   "SELECT 1, CURDATE() + INTERVAL %1 DAY, ID, Pradzia, Pabaiga, %2, %3, %4, %5, %6 "
                   "FROM am_sem_pamokulaikas WHERE ID = %7; SET @lesson = LAST_INSERT_ID();\n")
                   .arg(l.Day)
                   .arg(l.Teacher)
                   .arg(l.TargetClass)
                   .arg(l.Discipline)
                   .arg(l.Level)
                   .arg(l.Type)
                   .arg(l.Slot);
        if (l.Class) sql += LinkSql(true, l.Class);
        if (l.Group) sql += LinkSql(false, l.Group);
        if (l.Tema) sql += TopicSql("@lesson", QString::fromUtf8(l.Tema), l.Uzduotis);
        for (const int student : l.Students)
            sql += QStringLiteral("INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID) VALUES (@lesson, %1);")
                       .arg(student);
        // Each lesson ends with one SELECT, so the batch returns its IDs in the order of the list.
        sql += "SELECT @lesson;\n";
    }
    QList<unsigned int> ids;
    for (const QString& row : Rows(sql)) ids << row.toUInt();
    // A failed insert or a batch that stopped early shows up here as fewer IDs than lessons.
    EXPECT_EQ(ids.size(), lessons.size());
    return ids;
}

void VesmarFixture::Topic(unsigned int lessonId, const QString& tema, const char* uzduotis) const {
    // Homework rows are deleted first, through their topics; once the topics are gone the join
    // would find none of them.
    Sql(QStringLiteral("DELETE u.* FROM pam_faktas_temos_uzd u JOIN pam_faktas_temos t ON t.ID = u.TemosID "
                       "WHERE t.PamokosID = %1; DELETE FROM pam_faktas_temos WHERE PamokosID = %1;")
            .arg(lessonId) +
        TopicSql(QString::number(lessonId), tema, uzduotis));
}

void VesmarFixture::MakeValid(TVesmar& record, TDateTime today) {
    // These values match the School rows: semester 1, slot 2 at 09:00-09:45, teacher 1 "OJ", grade
    // 5, discipline 1, the kept level 0 and lesson type 1 "Pamoka".
    record.SemestrasID = 1;
    record.EilesNr = 2;
    record.Data = today;
    record.Pradzia = TDateTime::FromTime(QTime(9, 0));
    record.Pabaiga = TDateTime::FromTime(QTime(9, 45));
    record.MokytojoID = 1;
    record.TikslineKlase = 5;
    record.DisciplinaID = 1;
    record.LygisID = 0;
    record.UzsiemimoTipasID = 1;
}
