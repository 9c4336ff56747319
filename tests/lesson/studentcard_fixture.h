#pragma once
// What the tests of the student card, the events dialog and the timetable dialogs share: a small
// school of their own, laid out again for every test, the main connection of the program's
// account on it, settings, the English texts and the message box answered by the seam.
//
//   semesters 1 (open; one timetable, 7), 2 (locked; timetables 8 valid from 10 to 20 days ahead
//   and 9 valid from 20 to 10 days ago) and 3 (open; no timetable), all around the server's today;
//   teachers 1 Ona Jonaitienė (class teacher of class 1 "a" in semesters 1 and 2), 2 Algis
//   Petraitis (teacher of every lesson), 3 Rūta Vaitkienė (administrator);
//   students 1 Jonas Adomaitis (every contact filled, in class 1), 2 Ieva Balčiūnaitė (no
//   contacts, in class 1), 3 Tomas Čepulis (no class);
//   lesson 1 (semester 1, today): students 1 and 2 through the class link 1, grade 8 and 9
//   (confirmed), student 1 with a comment; student 3 added singly, no grade;
//   lesson 2 (semester 2): student 1 through link 2; lesson 3 (semester 3): student 1 singly;
//   behaviour events 1 and 2 (penalties), 3 and 4 (encouragements); event types 5 "Olimpiada"
//   (5 points) and 6 (no name, 0 points); behaviour notes: student 1 has event 2 on lesson 1,
//   student 2 event 3;
//   occurrences today: 1 (type 5, attached to student 1), 2 (type 6), 3 (type 1); occurrence 4
//   (type 5) five days ago.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/App.h"
#include "core/Nustatymai.h"
#include "core/db/Tmysqlconnect.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/MessageBoxSeam.h"
#include "lesson/Fsvarstykleschar.h"
#include "lesson/Lessongridrecords.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"

namespace cardtest {

inline const char* const School = R"SQL(
DELETE FROM am; DELETE FROM am_sem; DELETE FROM am_sem_pamokulaikas; DELETE FROM am_sem_tvark; DELETE FROM mokytojai;
DELETE FROM mokiniai; DELETE FROM am_sem_klases; DELETE FROM am_sem_klases_mokiniai; DELETE FROM pam_faktas;
DELETE FROM pam_faktas_klasesgrupes; DELETE FROM pam_faktas_papildomi_mokytojai; DELETE FROM pam_faktas_mokiniai;
DELETE FROM pam_faktas_mokiniai_elgesys; DELETE FROM ivykiai; DELETE FROM ivykiai_faktas; DELETE FROM ivykiai_faktas_mok;
DELETE FROM web_mokiniu_lankomumas; DELETE FROM web_tevu_lankomumas;
INSERT INTO am (ID, Pavadinimas) VALUES (1, 'Mokslo metai');
INSERT INTO am_sem (ID, MetaiID, Pavadinimas, DataNuo, DataIki, ArUzrakintas) VALUES
    (1, 1, 'Atviras', CURDATE() - INTERVAL 30 DAY, CURDATE() + INTERVAL 30 DAY, 0),
    (2, 1, 'Užrakintas', CURDATE() - INTERVAL 30 DAY, CURDATE() + INTERVAL 30 DAY, 1),
    (3, 1, 'Be tvarkaraščio', CURDATE() - INTERVAL 30 DAY, CURDATE() + INTERVAL 30 DAY, 0);
INSERT INTO am_sem_pamokulaikas (ID, SemestrasID, EilesNr, Pradzia, Pabaiga) VALUES
    (1, 1, 1, '08:00', '08:45'), (2, 2, 1, '08:00', '08:45'), (3, 3, 1, '08:00', '08:45');
INSERT INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas, ArUzrakintas, ArAktyvus) VALUES
    (7, 1, CURDATE() - INTERVAL 30 DAY, CURDATE() + INTERVAL 30 DAY, 'Pagrindinis', 0, 1),
    (8, 2, CURDATE() + INTERVAL 10 DAY, CURDATE() + INTERVAL 20 DAY, 'Pirmas', 0, 1),
    (9, 2, CURDATE() - INTERVAL 20 DAY, CURDATE() - INTERVAL 10 DAY, 'Antras', 1, 0);
INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys, Admin) VALUES
    (1, 'Jonaitienė', 'Ona', 'OJ', 0), (2, 'Petraitis', 'Algis', 'AP', 0), (3, 'Vaitkienė', 'Rūta', 'RV', 1);
INSERT INTO mokiniai (ID, Pavarde, Vardas, TelefonoNrMob, TelefonoNrNamu, EPastas, MamaTelefonoNrMob,
                      MamaTelefonoNrDarbo, MamaEPastas, TevasTelefonoNrMob, TevasTelefonoNrDarbo, TevasEPastas) VALUES
    (1, 'Adomaitis', 'Jonas', '+37060000001', '852000001', 'jonas@example.lt', '+37060000011', '852000011',
     'mama@example.lt', '+37060000021', '852000021', 'tetis@example.lt'),
    (2, 'Balčiūnaitė', 'Ieva', '', '', '', '', '', '', '', '', ''),
    (3, 'Čepulis', 'Tomas', '', '', '', '', '', '', '', '', '');
INSERT INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas, MokytojoID) VALUES (1, 1, 5, 'a', 1), (2, 2, 5, 'a', 1);
INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID, EilesNr) VALUES (1, 1, 1, 1), (1, 2, 1, 2), (2, 1, 2, 1);
INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase, DisciplinaID,
                        UzsiemimoTipasID) VALUES
    (1, 1, CURDATE(), 1, '08:00', '08:45', 2, 5, 1, 1),
    (2, 2, CURDATE(), 2, '08:00', '08:45', 2, 5, 1, 1),
    (3, 3, CURDATE(), 3, '08:00', '08:45', 2, 5, 1, 1);
INSERT INTO pam_faktas_klasesgrupes (ID, PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas) VALUES
    (1, 1, 1, 1, 5, 'a'), (2, 2, 1, 2, 5, 'a');
INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, PazymioSistemaID, Pazymys_Skaitinis,
                                 Pazymys_Value, PazymysPatv, Pazymys_Info) VALUES
    (1, 1, 1, 1, 8, '8', 'N', 'Senas komentaras'),
    (1, 2, 1, 1, 9, '9', 'T', ''),
    (1, 3, 0, NULL, NULL, '', 'N', ''),
    (2, 1, 2, NULL, NULL, '', 'N', ''),
    (3, 1, 0, NULL, NULL, '', 'N', '');
INSERT INTO ivykiai (ID, Pavadinimas, Trumpinys, BaluSkc, Uzduotis, Tipas) VALUES
    (1, 'Trukdė pamokoje', 'Trukd.', -1, '', 'Elgesys'), (2, 'Vėlavo', 'Vėl.', -2, '', 'Elgesys'),
    (3, 'Pagirtas', 'Pag.', 0, '', 'Elgesys'), (4, 'Aktyvus', 'Akt.', 2, '', 'Elgesys'),
    (5, 'Olimpiada', 'Ol.', 5, 'Paskelbti svetainėje', 'Pasiekimas'), (6, '', '', 0, 'Aptarti klasėje', 'Kita');
INSERT INTO pam_faktas_mokiniai_elgesys (PamokosID, MokinioID, IvykioID) VALUES (1, 1, 2), (1, 2, 3);
INSERT INTO ivykiai_faktas (ID, IvykioID, IvykioData, Aprasymas) VALUES
    (1, 5, CURDATE(), 'Miesto olimpiada'), (2, 6, CURDATE(), 'Ekskursija'), (3, 1, CURDATE(), 'Triukšmas'),
    (4, 5, CURDATE() - INTERVAL 5 DAY, 'Šalies olimpiada');
INSERT INTO ivykiai_faktas_mok (IvykioFaktoID, MokinioID, BaluSkc, Sprendimas) VALUES (1, 1, 5, 'Paskelbti svetainėje');
)SQL";

// The school database of this test process: made once, its rows laid out again by every test.
inline const testenv::DbInfo& SharedDb() {
    static const testenv::DbInfo db = testenv::FreshSchoolDb(false);
    return db;
}

// Records what the card tells its owner.
struct ReloadRecorder : TVesmarReloadMokEvent {
    int All = 0;
    QList<unsigned> Mok;
    void ReloadAll() override { ++All; }
    void ReloadMok(unsigned MokinioID) override { Mok.append(MokinioID); }
};

class CardSchool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartLanguageEngine(QStringLiteral("EN-GB.lang")));
        Db = SharedDb();
        ASSERT_TRUE(Db.Ok) << "no test database";
        ASSERT_TRUE(Sql(QString::fromUtf8(School)));
        Connection = std::make_unique<TMySQLConnect>(nullptr, Folder.Path());
        Connection->Database->Params = DBParams{Db.User, Db.Password, Db.Host, Db.Name, Db.Port};
        ASSERT_TRUE(Connection->ConnectCurrent());
        Settings = std::make_unique<Nustatymai>(Folder.Path(), QStringLiteral("Config"), 0);
        Settings->ClientGroup = QStringLiteral("mokykla-1");
        App().MainConnection = Connection.get();
        App().LoginConnection = nullptr;
        App().Settings = Settings.get();
        App().LoggedUserID = 2;
        App().LoggedUserIsAdmin = false;
        App().ReportFormat = QStringLiteral("PDF");
        App().ReportExtension = QStringLiteral(".pdf");
        App().WSDLAddress.clear();
    }

    void TearDown() override {
        App().MainConnection = nullptr;
        App().Settings = nullptr;
        App().LoggedUserID = 0;
        App().LoggedUserIsAdmin = false;
        Settings.reset();
        Connection.reset();
        StopLanguageEngine();
    }

    bool Sql(const QString& sql) const { return testenv::RootSql(Db, sql); }
    QString Value(const QString& sql) const { return testenv::RootValue(Db, sql); }
    QStringList Rows(const QString& sql) const { return testenv::RootRows(Db, sql); }

    // A student row as the grids hand it to the card.
    TStudent& Row(unsigned int studentId, const QString& name, int linkId = 1, const QString& group = "5a",
                  const QString& comment = QString()) {
        OwnedRows.push_back(std::make_unique<TStudent>(false, linkId, group, studentId, name));
        OwnedRows.back()->Tipas = QStringLiteral("Mokinys");
        OwnedRows.back()->Pazymys_Info = comment;
        return *OwnedRows.back();
    }

    // How the card finds its pupil's row again, as the lesson card finds it in a sheet: the row
    // this test made last for the pupil.
    TTFSvarstyklesChar::RowFinder OwnRows() {
        return [this](unsigned int studentId) -> TStudent* {
            for (auto row = OwnedRows.rbegin(); row != OwnedRows.rend(); ++row)
                if ((*row)->MokinioID == studentId) return row->get();
            return nullptr;
        };
    }

    // Statements the program's connection has sent so far.
    qint64 Sent() const { return Connection->Database->StatementsSent; }

    // A name of this test process: test processes share the FTP server.
    static QString Unique(const QString& stem) { return stem + QString::number(QCoreApplication::applicationPid()); }

    testenv::ProgramFolder Folder;
    MessageBoxSeam::InterceptScope Seam;
    testenv::DbInfo Db;
    std::unique_ptr<TMySQLConnect> Connection;
    std::unique_ptr<Nustatymai> Settings;
    std::vector<std::unique_ptr<TStudent>> OwnedRows;
    ReloadRecorder Listener;
};

}  // namespace cardtest
