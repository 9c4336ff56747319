#include "vesmar_fixture.h"

#include <QFile>

#include "core/App.h"
#include "core/texts/LangEngineDLL.h"

namespace {

// The test's own wording; the apostrophes and quotes show that texts put into SQL are escaped.
const QByteArray kLanguage = "60=Teacher\n"
                             "63=Level\n"
                             "64=Lesson type\n"
                             "66=Classes and groups\n"
                             "490=This lesson can be integrated with:\n"
                             "491=Integrate?\n"
                             "506=Absent from the day's first lesson ('auto')\n"
                             "507=Absent from the class teacher's \"first\" lesson\n";

// Every row the tests write goes, and the school is laid out again; the lesson routines are
// made again in case a test replaced one, and objects a test may add are dropped.
const char* kSchool = R"SQL(
DROP TRIGGER IF EXISTS vesmar_test_refusal;
DROP TABLE IF EXISTS vesmar_test_calls, vesmar_test_answers;
DELETE FROM am; DELETE FROM am_sem; DELETE FROM am_sem_pamokulaikas; DELETE FROM mokytojai;
DELETE FROM disciplinos; DELETE FROM disciplinos_lygiai WHERE ID <> 0; DELETE FROM disciplinos_tipai;
DELETE FROM dalyvavimo_tipai; DELETE FROM mokiniai; DELETE FROM am_sem_klases; DELETE FROM am_sem_klases_mokiniai;
DELETE FROM mokiniai_grupes; DELETE FROM mokiniai_grupes_sar; DELETE FROM pam_faktas; DELETE FROM pam_faktas_klasesgrupes;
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
INSERT INTO disciplinos (ID, Pavadinimas, Trumpinys, GrupesID) VALUES (1, 'Matematika', 'Mat', 4), (2, 'Istorija', 'Ist', NULL);
INSERT INTO disciplinos_lygiai (ID, Pavadinimas) VALUES (1, 'A1');
INSERT INTO disciplinos_tipai (ID, Pavadinimas, Tipas, Pagrindinis) VALUES (1, 'Pamoka', 1, 1), (2, 'Konsultacija', 2, 0);
INSERT INTO dalyvavimo_tipai (ID, Pavadinimas, Trumpinys, Tipas, Pagrindinis) VALUES
    (1, 'Dalyvavo', '+', 'D', 1), (2, 'Nedalyvavo', 'n', 'N', 1), (3, 'Serga', 'L', 'N', 0), (4, 'Ekskursija', 'E', 'N', 0);
INSERT INTO mokiniai (ID, Pavarde, Vardas, MokinioKodas) VALUES
    (1, 'Adomaitis', 'Jonas', 'K1'), (2, 'Balčiūnaitė', 'Ieva', 'K2'), (3, 'Čepulis', 'Tomas', 'K3'),
    (4, 'O''Hara', 'Liam', 'O''H-1');
INSERT INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas, MokytojoID) VALUES (1, 1, 5, '5a', 1), (2, 1, 7, '7a', 2);
INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID) VALUES (1, 1, 1), (1, 2, 1), (2, 3, 1);
INSERT INTO mokiniai_grupes (ID, SemestrasID, TikslineKlase, Pavadinimas) VALUES (1, 1, 5, 'gr A');
INSERT INTO mokiniai_grupes_sar (GrupesID, MokinioID) VALUES (1, 2);
DROP PROCEDURE IF EXISTS VESMAR_ADD_KLGR; DROP PROCEDURE IF EXISTS VESMAR_ADD_MOKINYS_BY_KODAS;
DROP PROCEDURE IF EXISTS VESMAR_DALYVAUTI; DROP PROCEDURE IF EXISTS INTEGRATED_PAM_FAKTAS;
DROP PROCEDURE IF EXISTS INTEGRATION_AVAILABILITY_TO_PAM_FAKTAS; DROP PROCEDURE IF EXISTS INTEGRATION_PAM_FAKTAS_INSERT;
DROP PROCEDURE IF EXISTS INTEGRATION_PAM_FAKTAS_DELETE;
)SQL";

// Loading a school database takes long: the tests of this executable share one and reset its rows.
const testenv::DbInfo& SharedDb() {
    static const testenv::DbInfo db = testenv::FreshSchoolDb(false);
    return db;
}

QByteArray LessonRoutines() {
    QFile f(testenv::SourceDir() + "/schooldb/routines_lesson.sql");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A text as an SQL literal for the administrator's client.
QString Literal(const QString& text) {
    QString escaped = text;
    escaped.replace('\\', "\\\\").replace('\'', "\\'");
    return "'" + escaped + "'";
}

}  // namespace

void VesmarFixture::SetUp() {
    Folder.Write("Lng/TEST.lang", kLanguage);
    ASSERT_TRUE(StartLanguageEngine("TEST.lang"));
    Db = SharedDb();
    ASSERT_TRUE(Db.Ok);
    const QStringList today = Rows(kSchool + QString::fromUtf8(LessonRoutines()) + "\nSELECT CURDATE();");
    ASSERT_EQ(today.size(), 1);
    Today = QDate::fromString(today.first(), Qt::ISODate);
    ASSERT_TRUE(Today.isValid());
    Connection = std::make_unique<TMySQLConnect>(nullptr, Folder.Path());
    Connection->Database->Params = DBParams{Db.User, Db.Password, Db.Host, Db.Name, Db.Port};
    ASSERT_TRUE(Connection->ConnectCurrent());
    Settings = std::make_unique<Nustatymai>(Folder.Path(), "Config", 0);
    App().MainConnection = Connection.get();
    App().Settings = Settings.get();
    App().LoggedUserID = 1;
}

void VesmarFixture::TearDown() {
    App().MainConnection = nullptr;
    App().Settings = nullptr;
    App().LoggedUserID = 0;
    Settings.reset();
    Connection.reset();
    StopLanguageEngine();
}

QString VesmarFixture::ServerDate(int offset) const { return Today.addDays(offset).toString(Qt::ISODate); }

TDateTime VesmarFixture::ServerDay(int offset) const { return TDateTime::FromDate(Today.addDays(offset)); }

unsigned int VesmarFixture::AddLesson(const Lesson& l) const {
    return Value(QStringLiteral("INSERT INTO pam_faktas (SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                                "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) "
                                "SELECT 1, CURDATE() + INTERVAL %1 DAY, ID, Pradzia, Pabaiga, %2, %3, %4, %5, %6 "
                                "FROM am_sem_pamokulaikas WHERE ID = %7; SELECT LAST_INSERT_ID();")
                     .arg(l.Day)
                     .arg(l.Teacher)
                     .arg(l.TargetClass)
                     .arg(l.Discipline)
                     .arg(l.Level)
                     .arg(l.Type)
                     .arg(l.Slot))
        .toUInt();
}

void VesmarFixture::Link(unsigned int lessonId, bool isClass, int recId) const {
    const QString source = isClass ? QStringLiteral("SELECT Klase, Pavadinimas FROM am_sem_klases WHERE ID = %1")
                                   : QStringLiteral("SELECT TikslineKlase, Pavadinimas FROM mokiniai_grupes WHERE ID = %1");
    Sql(QStringLiteral("INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas) "
                       "SELECT %1, %2, %3, s.* FROM (%4) s;")
            .arg(lessonId)
            .arg(isClass ? 1 : 0)
            .arg(recId)
            .arg(source.arg(recId)));
}

void VesmarFixture::Topic(unsigned int lessonId, const QString& tema, const QString& uzduotis) const {
    QString sql = QStringLiteral("INSERT INTO pam_faktas_temos (PamokosID, Tema) VALUES (%1, %2);").arg(lessonId).arg(Literal(tema));
    if (!uzduotis.isEmpty())
        sql += QStringLiteral("INSERT INTO pam_faktas_temos_uzd (TemosID, UzdPavadinimas) VALUES (LAST_INSERT_ID(), %1);")
                   .arg(Literal(uzduotis));
    Sql(sql);
}

void VesmarFixture::Participant(unsigned int lessonId, int studentId) const {
    Sql(QStringLiteral("INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID) VALUES (%1, %2);").arg(lessonId).arg(studentId));
}

void VesmarFixture::MakeValid(TVesmar& record, TDateTime today) {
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
