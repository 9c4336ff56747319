// The register window's grade book against the real server, offscreen: the matrix and its cell
// texts, the averages and sums, the period preset and filter, the final-grade columns, the header
// click and the view options.
//
// The suite adds a small school of its own to the demo school (IDs from 9100 up; nothing of the
// demo school is touched): semesters 9101 and 9102 of year 91, teacher 301's registers
//   9201 class 9401, discipline 9301 (lessons 9001-9004)   9203 group 9403, discipline 9301 (lesson 9011)
//   9204 class 9404, discipline 9302 (lessons per test)   9205 class 9405, discipline 9304 (no lessons)
//   9206 class 9406, discipline 9303 (lesson 9061)        9207 class 9407, discipline 9305 (lessons 9071-9073)
// all of activity type 9501, target class 9, level 0, and three like registers of discipline 9306
// made by rule (GeneratedSql: 9211 class 9411, 9212 group 9412, 9213 group 9413; lessons 93001-93036)
// with notes, behaviour codes and planned absences. Tests that add rows remove them again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <ostream>

#include "core/GlobalFormats.h"
#include "core/GlobalLoaders.h"
#include "core/db/Tabsdbquery.h"
#include "platform/AdvGrid.h"
#include "platform/MiniHtml.h"
#include "register/register_fixture.h"
#include "support/HostileStrings.h"
#include "support/StatementCounter.h"

namespace {

using registertest::DemoDb;

// The window with the list and the other tabs quiet, recording the builds and the day's-lessons
// requests.
class GradeBookWindow : public TFormDienynas {
public:
    using TFormDienynas::TFormDienynas;
    std::vector<std::pair<int, int>> Builds;
    std::vector<DayLessonsRequest> DayRequests;

    void LoadSemesters() override {}
    void LoadRegisterList() override {}
    void AdvGlowButtonRefreshLessonCalendarClick(QObject* /*sender*/) override {}
    void AdvGlowButtonMessagesReloadClick() override {}
    void FillGradeBook(int registerId, int activityTypeId) override {
        Builds.emplace_back(registerId, activityTypeId);
        TFormDienynas::FillGradeBook(registerId, activityTypeId);
    }
    void OpenDayLessons(const DayLessonsRequest& request) override { DayRequests.push_back(request); }
};

const char* const SchoolSql = R"SQL(
INSERT INTO am_sem (ID, MetaiID, Pavadinimas, DataNuo, DataIki) VALUES
 (9101, 91, 'I pusmetis T', '2024-09-01', '2025-01-31'), (9102, 91, 'II pusmetis T', '2025-02-01', '2025-06-30');
INSERT INTO am_sem_pamokulaikas (ID, SemestrasID, EilesNr, Pradzia, Pabaiga) VALUES
 (9701, 9101, 1, '08:00', '08:45'), (9702, 9101, 2, '09:00', '09:45');
INSERT INTO disciplinos_tipai (ID, Pavadinimas, Tipas, Pagrindinis, Spalva) VALUES
 (9501, 'Pamoka T', 0, 1, 4294901760), (9502, 'Konsultacija T', 1, 0, 255);
INSERT INTO dienynai (ID, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID, KlasesGrupesList, UzsiemimoTipasID) VALUES
 (9201, 9101, 301, 9, 9301, 0, 'K9401', 9501), (9203, 9101, 301, 9, 9301, 0, 'G9403', 9501),
 (9204, 9101, 301, 9, 9302, 0, 'K9404', 9501), (9205, 9101, 301, 9, 9304, 0, 'K9405', 9501),
 (9206, 9101, 301, 9, 9303, 0, 'K9406', 9501), (9207, 9101, 301, 9, 9305, 0, 'K9407', 9501);
INSERT INTO mokiniai (ID, Pavarde, Vardas, Tipas) VALUES
 (9601, 'Adomaitis', 'Jonas', 'Mokinys'), (9602, 'Baranauskaitė', 'Ona', 'Mokinys'),
 (9603, 'Čepas', 'Tomas', 'Mokinys'), (9604, 'Dainius', 'Rūta', 'Mokytojas'),
 (9605, 'Žemaitė', 'Eglė', 'Mokinys'), (9606, 'Grupinis', 'Paulius', 'Mokinys'),
 (9607, 'Neatėjęs', 'Kazys', 'Mokinys');
INSERT INTO mokiniai (ID, Pavarde, Vardas) SELECT 9620 + seq, CONCAT('Mokinys', seq), 'T' FROM seq_1_to_30;
INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID, EilesNr) VALUES
 (9401, 9601, 9101, 1), (9401, 9602, 9101, 2), (9401, 9603, 9101, 3), (9401, 9604, 9101, 4), (9401, 9607, 9101, 5),
 (9407, 9601, 9101, 1), (9407, 9602, 9101, 2);
INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID, EilesNr) SELECT 9406, 9620 + seq, 9101, seq FROM seq_1_to_30;
INSERT INTO mokiniai_grupes_sar (GrupesID, MokinioID, EilesNr) VALUES (9403, 9606, 1);
INSERT INTO vertinimo_sistemos (ID, Trumpinys, Tipas, Zingsnis, Pagrindine) VALUES
 (9951, 'T10', 'Skaitinis', 1, 1), (9952, 'T10.5', 'Skaitinis', 0.5, 0), (9953, 'Tisk', 'Sarasas', 1, 0);
INSERT INTO dalyvavimo_tipai (ID, Pavadinimas, Trumpinys, Tipas) VALUES (9801, 'Buvo T', '', 'D'), (9802, 'Nebuvo T', 'n', 'N');
INSERT INTO pateisinimai (ID, Pavadinimas, Tipas, Spalva) VALUES
 (9851, 'Liga T', 'PT', 4278255360), (9852, 'Tėvai T', 'PT', 33023), (9853, 'Kita T', 'PT', 0);
INSERT INTO ivykiai (ID, Pavadinimas, Trumpinys) VALUES (9901, 'Vėlavo T', 'Vėl'), (9902, 'Trukdė T', 'Tr');
INSERT INTO pazymiai_tipai (ID, Pavadinimas, Tipas) VALUES
 (9961, 'Pusmečio', 'S'), (9962, 'Metinis', 'M'), (9963, 'Bandomasis', 'K'), (9964, 'Bandomasis', 'T');
INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase, DisciplinaID, LygisID,
                        UzsiemimoTipasID, AsmPastaba, AdminPastaba) VALUES
 (9001, 9101, '2024-09-02', 9701, '08:00', '08:45', 301, 9, 9301, 0, 9501, '', 'Patikrinta'),
 (9002, 9101, '2024-09-03', 9701, '08:00', '08:45', 301, 9, 9301, 0, 9501, 'Mano', 'Patikrinta'),
 (9003, 9101, '2024-09-04', 9701, '08:00', '08:45', 301, 9, 9301, 0, 9501, 'Mano', NULL),
 (9004, 9101, '2024-09-05', 9701, '08:00', '08:45', 301, 9, 9301, 0, 9502, NULL, ''),
 (9011, 9101, '2024-09-03', 9702, '09:00', '09:45', 301, 9, 9301, 0, 9501, '', ''),
 (9061, 9101, '2024-09-10', 9701, '08:00', '08:45', 301, 9, 9303, 0, 9501, '', ''),
 (9071, 9101, '2024-09-11', 9701, '08:00', '08:45', 301, 9, 9305, 0, 9501, '', ''),
 (9072, 9101, '2024-09-12', 9701, '08:00', '08:45', 301, 9, 9305, 0, 9501, '', ''),
 (9073, 9101, '2024-09-13', 9701, '08:00', '08:45', 301, 9, 9305, 0, 9501, '', '');
INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID) VALUES
 (9001, 1, 9401), (9002, 1, 9401), (9003, 1, 9401), (9004, 1, 9401), (9011, 0, 9403), (9061, 1, 9406),
 (9071, 1, 9407), (9072, 1, 9407), (9073, 1, 9407);
INSERT INTO kontrolinis_darbas (IvedimoData, KontrolinioData, MokytojoID, DisciplinosID, LygisID, ArKlase, KlasesGrupesID, Komentaras)
 VALUES ('2024-08-30 10:00', '2024-09-05', 301, 9301, 0, 1, 9401, 'Kontrolinis darbas');
INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, DalyvavimoTipasID, PazymioSistemaID, Pazymys_Skaitinis, Pazymys_Value,
                                 PazymysPatv, Pazymys_Info) VALUES
 (9001, 9601, 9801, 9951, 9, '9', 'T', ''), (9002, 9601, 9801, 9951, 8, '8', 'N', ''),
 (9003, 9601, 9802, NULL, NULL, '', 'N', ''), (9004, 9601, 9801, 9951, 10, '10', 'T', 'Puiku'),
 (9001, 9602, 9802, NULL, NULL, '', 'N', ''), (9002, 9602, 9802, NULL, NULL, '', 'N', ''),
 (9003, 9602, 9802, 9951, 7, '7', 'N', 'Vėlavo'), (9004, 9602, 9801, NULL, NULL, '', 'N', ''),
 (9001, 9603, 9801, NULL, NULL, '', 'N', ''),
 (9001, 9604, 9801, 9951, 10, '10', 'T', ''), (9002, 9604, 9802, NULL, NULL, '', 'N', ''),
 (9002, 9605, 9801, 9951, 6, '6', 'T', ''),
 (9011, 9606, 9801, 9951, 5, '5', 'T', '');
INSERT INTO pam_faktas_mokiniai_elgesys (PamokosID, MokinioID, IvykioID) VALUES (9004, 9601, 9901), (9004, 9601, 9902);
INSERT INTO pam_faktas_numat_pateisinimai (MokinioID, PamokosData, PamokosEilesNr, PateisinimoID) VALUES
 (9602, '2024-09-02', 1, 9851), (9602, '2024-09-03', 1, 9852), (9604, '2024-09-03', 1, 9853);
)SQL";

// Three like registers made by rule: a class of 25 (9651-9675), a group of 16 overlapping it
// (9670-9685) and a group of 10 overlapping that one (9680-9689; in both groups 9680-9685), twelve
// lessons each on the same dates and slots, and a student added singly (9690) to some lessons.
// The entries mix every attendance kind (none, present with and without a code, absent), numeric
// and list marks, confirmed or not, notes (one of blanks only), behaviour codes (one without a
// code, one of a student not in the lesson), and planned absences at the lessons' dates and
// slots (several for one lesson, reasons that justify or not, with and without a colour, one
// that no longer exists) and at other slots.
const char* const GeneratedSql = R"SQL(
INSERT INTO dienynai (ID, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID, KlasesGrupesList, UzsiemimoTipasID) VALUES
 (9211, 9101, 301, 9, 9306, 0, 'K9411', 9501), (9212, 9101, 301, 9, 9306, 0, 'G9412', 9501),
 (9213, 9101, 301, 9, 9306, 0, 'G9413', 9501);
INSERT INTO mokiniai (ID, Pavarde, Vardas, Tipas)
 SELECT 9650 + seq, CONCAT('Generuotas', LPAD(seq, 2, '0')), 'T', IF(seq MOD 13 = 0, 'Mokytojas', 'Mokinys') FROM seq_1_to_40;
INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID, EilesNr) SELECT 9411, 9650 + seq, 9101, seq FROM seq_1_to_25;
INSERT INTO mokiniai_grupes_sar (GrupesID, MokinioID, EilesNr) SELECT 9412, 9669 + seq, seq FROM seq_1_to_16;
INSERT INTO mokiniai_grupes_sar (GrupesID, MokinioID, EilesNr) SELECT 9413, 9679 + seq, 20 + seq FROM seq_1_to_10;
INSERT INTO ivykiai (ID, Pavadinimas, Trumpinys) VALUES (9903, 'Be trumpinio T', '');
INSERT INTO pateisinimai (ID, Pavadinimas, Tipas, Spalva) VALUES (9854, 'Nepateisinta T', 'NP', 4294967040);
INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase, DisciplinaID, LygisID,
                        UzsiemimoTipasID)
 SELECT 93000 + seq, 9101, '2024-09-16' + INTERVAL (seq - 1) MOD 12 DAY, IF(seq MOD 2 = 1, 9701, 9702),
        IF(seq MOD 2 = 1, '08:00', '09:00'), IF(seq MOD 2 = 1, '08:45', '09:45'), 301, 9, 9306, 0, 9501
 FROM seq_1_to_36;
INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID)
 SELECT 93000 + seq, seq <= 12, ELT(1 + (seq - 1) DIV 12, 9411, 9412, 9413) FROM seq_1_to_36;
INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, DalyvavimoTipasID, PazymioSistemaID, Pazymys_Skaitinis, Pazymys_Value,
                                 PazymysPatv, Pazymys_Info)
 SELECT x.L, x.S, ELT(1 + (x.L + x.S) MOD 5, 9802, 9801, 1, 2, NULL),
        ELT(1 + (3 * x.L + x.S) MOD 4, 9951, 9953, NULL, NULL), IF((3 * x.L + x.S) MOD 4 = 0, 4 + (x.L * x.S) MOD 7, NULL),
        CASE (3 * x.L + x.S) MOD 4 WHEN 0 THEN 4 + (x.L * x.S) MOD 7 WHEN 1 THEN 'įsk' ELSE '' END,
        IF((x.L + x.S) MOD 3 = 0, 'N', 'T'),
        CASE (x.L + 2 * x.S) MOD 9 WHEN 0 THEN CONCAT('Pastaba ', x.L) WHEN 1 THEN '  ' ELSE '' END
 FROM (SELECT k.PamokosID AS L, s.MokinioID AS S FROM pam_faktas_klasesgrupes k
       JOIN (SELECT 1 AS K, KlasesID AS G, MokinioID FROM am_sem_klases_mokiniai WHERE KlasesID = 9411
             UNION ALL SELECT 0, GrupesID, MokinioID FROM mokiniai_grupes_sar WHERE GrupesID IN (9412, 9413)) AS s
         ON s.K = k.Klase AND s.G = k.RecID
       WHERE k.PamokosID BETWEEN 93001 AND 93036
       UNION ALL SELECT 93000 + seq, 9690 FROM seq_1_to_36 WHERE seq MOD 5 = 0) AS x;
INSERT INTO pam_faktas_mokiniai_elgesys (PamokosID, MokinioID, IvykioID)
 SELECT PamokosID, MokinioID, 9901 FROM pam_faktas_mokiniai WHERE PamokosID > 93000 AND (PamokosID + MokinioID) MOD 4 = 0
 UNION ALL SELECT PamokosID, MokinioID, 9902 FROM pam_faktas_mokiniai WHERE PamokosID > 93000 AND (PamokosID + 2 * MokinioID) MOD 6 = 0
 UNION ALL SELECT PamokosID, MokinioID, 9903 FROM pam_faktas_mokiniai WHERE PamokosID > 93000 AND (PamokosID + 3 * MokinioID) MOD 7 = 0
 UNION ALL SELECT 93001, 9689, 9901;
INSERT INTO pam_faktas_numat_pateisinimai (MokinioID, PamokosData, PamokosEilesNr, PateisinimoID)
 SELECT m.MokinioID, f.Data, IF((m.PamokosID + m.MokinioID) MOD 11 = 0, 7, l.EilesNr),
        ELT(1 + (m.PamokosID + m.MokinioID) MOD 5, 9851, 9852, 9853, 9854, 9859)
 FROM pam_faktas_mokiniai m JOIN pam_faktas f ON f.ID = m.PamokosID JOIN am_sem_pamokulaikas l ON l.ID = f.EilesNr
 WHERE m.PamokosID > 93000 AND (7 * m.PamokosID + m.MokinioID) MOD 3 = 0
 UNION ALL
 SELECT m.MokinioID, f.Data, l.EilesNr, ELT(1 + m.MokinioID MOD 3, 9851, 9854, 9853)
 FROM pam_faktas_mokiniai m JOIN pam_faktas f ON f.ID = m.PamokosID JOIN am_sem_pamokulaikas l ON l.ID = f.EilesNr
 WHERE m.PamokosID > 93000 AND (m.PamokosID + 5 * m.MokinioID) MOD 8 = 0;
)SQL";

class GradeBookTest : public registertest::RegisterWindowTest {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemoDb().Ok);
        ASSERT_TRUE(testenv::RootSql(DemoDb(), QString::fromUtf8(SchoolSql)));
        ASSERT_TRUE(testenv::RootSql(DemoDb(), QString::fromUtf8(GeneratedSql)));
    }

    void SetUp() override {
        RegisterWindowTest::SetUp();
        QLocale::setDefault(QLocale::c());  // a point as the decimal separator
        Form = std::make_unique<GradeBookWindow>(&Owner, 301, 9101, false);
        Form->Builds.clear();
        MessageBoxSeam::Intercept(true);
    }

    void TearDown() override {
        MessageBoxSeam::Intercept(false);
        Form.reset();
        QLocale::setDefault(QLocale::system());
        RegisterWindowTest::TearDown();
    }

    // Selects the register in the list as a teacher would: the click sets the picker to the
    // semester and builds the grade book with the register's own activity type.
    void Select(int registerId) {
        Form->TntListBoxDienynai->clear();
        auto* item = new QListWidgetItem(QStringLiteral("Matematika T"), Form->TntListBoxDienynai);
        item->setData(Qt::UserRole, registerId);
        Form->TntListBoxDienynai->setCurrentItem(item);
    }

    QString Cell(int col, int row) const { return Form->Grid4->Cells(col, row); }
    std::vector<int> LessonIds() const {
        std::vector<int> ids;
        for (const auto& [lesson, col] : Form->LessonColumns) ids.push_back(lesson);
        return ids;
    }

    // Lessons of register 9204 on the given dates (slot 1, or 2 for a second lesson on a date).
    void AddPeriodLessons(const std::vector<QDate>& dates) {
        QString sql;
        int id = 9100;
        QDate previous;
        for (const QDate& date : dates) {
            const int slot = date == previous ? 9702 : 9701;
            previous = date;
            sql += QStringLiteral(
                       "INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                       "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) VALUES (%1, 9101, '%2', %3, "
                       "'08:00', '08:45', 301, 9, 9302, 0, 9501); INSERT INTO pam_faktas_klasesgrupes "
                       "(PamokosID, Klase, RecID) VALUES (%1, 1, 9404);\n")
                       .arg(id++)
                       .arg(date.toString(Qt::ISODate))
                       .arg(slot);
        }
        ASSERT_TRUE(Sql(sql));
    }
    static void RemovePeriodLessons() {
        Sql(
            QStringLiteral("DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID BETWEEN 9100 AND 9199; "
                           "DELETE FROM pam_faktas WHERE ID BETWEEN 9100 AND 9199;"));
    }

    QWidget Owner;  // the main window the register window belongs to
    std::unique_ptr<GradeBookWindow> Form;
};

TEST_F(GradeBookTest, NoRegisterOrNoLessonsLeaveTheGridResetWithoutAMessage) {
    Form->FillGradeBook(9201, -1);
    ASSERT_EQ(Form->Grid4->ColCount(), 7);
    const struct {
        const char* Name;
        int Register;
        int Type;
    } cases[] = {{"register 0", 0, 0}, {"a register without lessons", 9205, -1}, {"no lesson of the type", 9201, 9999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Form->FillGradeBook(9201, -1);
        Form->EdLktrpNuo2->setDate(QDate(2025, 1, 31));  // every lesson column hidden
        ASSERT_GT(Form->HiddenLessonColumns, 0);
        Form->FillGradeBook(c.Register, c.Type);
        EXPECT_EQ(Form->Grid4->RowCount(), 2);
        EXPECT_EQ(Form->Grid4->ColCount(), 2);
        EXPECT_EQ(Form->Grid4->FixedCols(), 1);
        EXPECT_EQ(Form->Grid4->Cells(1, 1), QString());
        EXPECT_EQ(Form->LbPamokuKiekis->text(), Lng(635));
        EXPECT_EQ(Form->HiddenLessonColumns, 0);
        EXPECT_FALSE(Form->Grid4->IsHiddenColumn(0) || Form->Grid4->IsHiddenColumn(1));
        EXPECT_TRUE(Form->LessonColumns.empty() && Form->StudentRows.empty() && Form->LessonHeaders.empty());
        EXPECT_TRUE(Form->findChildren<TFWait*>().isEmpty());
    }
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

TEST_F(GradeBookTest, TheMatrixShowsEveryStudentAgainstEveryLessonWithTheCellTextsAndAverages) {
    Form->FillGradeBook(9201, -1);
    TAdvStringGrid& grid = *Form->Grid4;
    EXPECT_EQ(Form->LbPamokuKiekis->text(), Lng(635) + QStringLiteral(" 4"));
    ASSERT_EQ(grid.ColCount(), 7);
    ASSERT_EQ(grid.RowCount(), 7);  // five students and the class-average row
    EXPECT_EQ(grid.FixedCols(), 3);
    EXPECT_EQ(Form->HiddenLessonColumns, 0);  // fewer than 20 lessons: the preset hides none

    // Headers: "MM DD" bold in the activity type's colour (stored with and without an alpha byte).
    EXPECT_EQ(Cell(2, 0), QStringLiteral("<p align = \"center\">") + Lng(333) + QStringLiteral("</p>"));
    EXPECT_EQ(Cell(3, 0), QStringLiteral("<font COLOR = \"#ff0000\"><b>09 02</b></font>"));
    EXPECT_EQ(Cell(5, 0), QStringLiteral("<font COLOR = \"#ff0000\"><b>09 04</b></font>"));
    EXPECT_EQ(Cell(6, 0), QStringLiteral("<font COLOR = \"#0000ff\"><b>09 05</b></font>"));
    EXPECT_TRUE(grid.IsRichText(3, 0));
    ASSERT_NE(Form->LessonHeader(6), nullptr);
    EXPECT_TRUE(Form->LessonHeader(6)->Kontrolinis);
    EXPECT_EQ(Form->LessonHeader(6)->KontInfo, QStringLiteral("Kontrolinis darbas"));
    EXPECT_EQ(Form->LessonHeader(3)->PilnaData.Date(), QDate(2024, 9, 2));
    EXPECT_EQ(Form->LessonColumns, (std::map<int, int>{{9001, 3}, {9002, 4}, {9003, 5}, {9004, 6}}));

    // Rows: the student outside the class list (no number) first, then by number.
    const QStringList numbers{QString(), "1", "2", "3", "4"};
    const QStringList names{QStringLiteral("Žemaitė Eglė"), "Adomaitis Jonas", QStringLiteral("Baranauskaitė Ona"),
                            QStringLiteral("Čepas Tomas"), QStringLiteral("Dainius Rūta")};
    const QStringList averages{"6.00", "9.00", "7.00", "0.00", "10.00"};
    const int students[] = {9605, 9601, 9602, 9603, 9604};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Cell(0, i + 1), numbers[i]);
        EXPECT_EQ(Cell(1, i + 1), names[i]);
        EXPECT_EQ(Cell(2, i + 1), averages[i]);
        EXPECT_EQ(grid.Objects(1, i + 1), students[i]);
        EXPECT_EQ(Form->StudentRows.at(students[i]), i + 1);
    }
    EXPECT_EQ(Form->StudentRows.size(), 5u);

    const QString star = QStringLiteral("<font COLOR = \"#FF0000\">*</font>");
    const QString absent = QStringLiteral("<font BGCOLOR = \"#FF0000\"><b>n</b></font>");
    const struct {
        const char* Name;
        int Col, Row;
        QString Text;
    } cells[] = {
        {"mark", 3, 2, "9"},
        {"unconfirmed mark", 4, 2, QStringLiteral("<font BGCOLOR = \"#FFF000\">8</font>")},
        {"unjustified absence", 5, 2, absent},
        {"mark, behaviour codes and a note", 6, 2, star + QStringLiteral("10, Vėl, Tr, (Puiku)")},
        {"justified, colour with alpha", 3, 3, QStringLiteral("<font COLOR = \"#00ff00\"><b>n</b></font>")},
        {"justified, colour without alpha", 4, 3, QStringLiteral("<font COLOR = \"#0080ff\"><b>n</b></font>")},
        {"mark, absence and note", 5, 3, star + QStringLiteral("7, ") + absent + QStringLiteral(", (Vėlavo)")},
        {"present without anything", 6, 3, ""},
        {"justified without colour", 4, 5, "n"},
        {"a student with no entry", 3, 4, ""},
        {"the outsider's mark", 4, 1, "6"},
        {"no entry in that lesson", 3, 1, ""},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Cell(c.Col, c.Row), c.Text);
        EXPECT_EQ(grid.IsRichText(c.Col, c.Row), !c.Text.isEmpty());
    }
    for (int col = 3; col < 7; ++col) EXPECT_EQ(Cell(col, 4), QString()) << col;

    // The class-average row: 9605, 9601 and 9602 count; the staff member and the student without
    // marks do not. Lesson averages only where two marks or more exist.
    EXPECT_EQ(Cell(1, 6), QStringLiteral("<p align = \"center\">") + Lng(333) + QStringLiteral("</p>"));
    EXPECT_EQ(Cell(2, 6), QStringLiteral("7.33"));
    EXPECT_EQ(Cell(3, 6), QStringLiteral("<font size = \"10pt\"><b>9.50</b></font>"));
    EXPECT_EQ(Cell(4, 6), QStringLiteral("<font size = \"10pt\"><b>7.00</b></font>"));
    EXPECT_EQ(Cell(5, 6), QString());
    EXPECT_EQ(Cell(6, 6), QString());

    // Colours: the test column tinted in student rows; header dates red with an administration
    // note (alone or with a personal one), yellow with only a personal note.
    const auto look = [&](int col, int row) {
        QColor brush = Qt::white;
        TGridFont font{QFont(), Qt::black};
        grid.OnGetCellColor(row, col, 0, brush, font);
        return std::pair{brush, font.Color};
    };
    EXPECT_EQ(look(6, 2).first, GridColors::clGradientActiveCaption);
    EXPECT_EQ(look(6, 6).first, GridColors::clGradientActiveCaption);
    EXPECT_EQ(look(6, 0), (std::pair{QColor(Qt::white), QColor(Qt::black)}));
    EXPECT_EQ(look(5, 2).first, QColor(Qt::white));
    EXPECT_EQ(look(3, 0).second, GridColors::clRed);
    EXPECT_EQ(look(4, 0).second, GridColors::clRed);
    EXPECT_EQ(look(5, 0).second, GridColors::clYellow);
    EXPECT_EQ(look(2, 0), (std::pair{QColor(Qt::white), QColor(Qt::black)}));
}

TEST_F(GradeBookTest, StoredNotesShowAsTypedAndNeverActAsMarkup) {
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    std::vector<std::pair<std::string, QString>> notes;
    for (const auto& [name, text] : testenv::HostileTexts())
        if (testenv::FitsUtf8mb3(text) && text.size() <= 1000) notes.emplace_back(name, text);
    notes.emplace_back("markup", QStringLiteral("<b>bold</b> <img src=\"x\"> &amp; <font COLOR = \"#00ff00\">"));
    for (const auto& [name, text] : notes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(admin.Exec(QStringLiteral("UPDATE pam_faktas_mokiniai SET Pazymys_Info = %1 WHERE PamokosID = 9071 "
                                              "AND MokinioID = 9601")
                                   .arg(admin.Literal(text))));
        ASSERT_TRUE(admin.Exec(QStringLiteral("INSERT IGNORE INTO pam_faktas_mokiniai (PamokosID, MokinioID, "
                                              "DalyvavimoTipasID, Pazymys_Info) VALUES (9071, 9601, 9801, %1)")
                                   .arg(admin.Literal(text))));
        const QString stored =
            admin.Value("SELECT Pazymys_Info FROM pam_faktas_mokiniai WHERE PamokosID = 9071 AND MokinioID = 9601");
        Form->FillGradeBook(9207, -1);
        ASSERT_EQ(Form->StudentRows.count(9601), 1u);
        const QString cell = Cell(Form->LessonColumns.at(9071), Form->StudentRows.at(9601));
        EXPECT_EQ(cell, QStringLiteral("<font COLOR = \"#FF0000\">*</font>(") + stored.toHtmlEscaped() + ')');
        if (name == "markup") {
            QTextDocument shown;
            shown.setHtml(MiniHtml::ToRichText(cell));
            EXPECT_EQ(shown.toPlainText(), QStringLiteral("*(") + text + ')');
        }
    }
    admin.Exec("DELETE FROM pam_faktas_mokiniai WHERE PamokosID = 9071 AND MokinioID = 9601");
}

TEST_F(GradeBookTest, AveragesSumsAndLessonAveragesFollowTheChosenGradingSystem) {
    // Entries of lessons 9071-9073 of register 9207 per case: (lesson, student, system, value).
    struct Entry {
        int Lesson, Student, System;
        const char* Value;
    };
    const struct {
        const char* Name;
        std::vector<Entry> Entries;
        bool SumMode;
        const char* Student;  // column 2 of 9601 (row 1)
        const char* Class;    // the class-average cell
        const char* Lesson1;  // the last row's cell of lesson 9071
        const char* Lesson2;  // of lesson 9072
    } cases[] = {
        {"no numeric mark, averages", {{9071, 9601, 0, ""}, {9072, 9602, 9953, "įsk"}}, false, "0.00", "0.00", "", ""},
        {"no numeric mark, sums", {{9071, 9601, 0, ""}, {9072, 9602, 9953, "įsk"}}, true, "0.00", "0.00", "", ""},
        {"sums of a step-1 system",
         {{9071, 9601, 9951, "9"}, {9072, 9601, 9951, "9"}, {9073, 9601, 9951, "9"}},
         true,
         "27",
         "9.00",
         "",
         ""},
        {"sums of a step-0.5 system",
         {{9071, 9601, 9952, "9"}, {9072, 9601, 9952, "9"}, {9073, 9601, 9952, "9.5"}},
         true,
         "27.50",
         "9.17",
         "",
         ""},
        {"average and lesson averages",
         {{9071, 9601, 9951, "7"}, {9072, 9601, 9951, "10"}, {9071, 9602, 9951, "8"}},
         false,
         "8.50",
         "8.25",
         "<font size = \"10pt\"><b>7.50</b></font>",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QString sql = QStringLiteral("DELETE FROM pam_faktas_mokiniai WHERE PamokosID BETWEEN 9071 AND 9073;");
        for (const Entry& e : c.Entries) {
            const bool numeric = e.System == 9951 || e.System == 9952;
            sql += QStringLiteral(
                       "INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, DalyvavimoTipasID, "
                       "PazymioSistemaID, Pazymys_Skaitinis, Pazymys_Value, PazymysPatv) VALUES "
                       "(%1, %2, %3, %4, %5, '%6', 'T');")
                       .arg(e.Lesson)
                       .arg(e.Student)
                       .arg(e.System ? 9801 : 9802)
                       .arg(e.System ? QString::number(e.System) : QStringLiteral("NULL"))
                       .arg(numeric ? QString::fromUtf8(e.Value) : QStringLiteral("NULL"))
                       .arg(QString::fromUtf8(e.Value));
        }
        ASSERT_TRUE(Sql(sql));
        {
            const QSignalBlocker quiet(Form->ChSumuotiIvertinimus);
            Form->ChSumuotiIvertinimus->setChecked(c.SumMode);
        }
        Form->FillGradeBook(9207, -1);
        ASSERT_EQ(Form->StudentRows.at(9601), 1);
        EXPECT_EQ(Cell(2, 0), QStringLiteral("<p align = \"center\">") + Lng(c.SumMode ? 442 : 333) + "</p>");
        EXPECT_EQ(Cell(2, 1), QString::fromUtf8(c.Student));
        const int last = Form->Grid4->RowCount() - 1;
        EXPECT_EQ(Cell(2, last), QString::fromUtf8(c.Class));
        EXPECT_EQ(Cell(Form->LessonColumns.at(9071), last), QString::fromUtf8(c.Lesson1));
        EXPECT_EQ(Cell(Form->LessonColumns.at(9072), last), QString::fromUtf8(c.Lesson2));
    }
    Sql(QStringLiteral("DELETE FROM pam_faktas_mokiniai WHERE PamokosID BETWEEN 9071 AND 9073;"));
}

TEST_F(GradeBookTest, ThePresetShowsTheTwentyNewestLessonsAndThePickerHidesTheColumnsBeforeItsDate) {
    const QDate first(2024, 9, 2);
    std::vector<QDate> days25, days19, shared;
    for (int i = 0; i < 25; ++i) days25.push_back(first.addDays(i));
    for (int i = 0; i < 19; ++i) days19.push_back(first.addDays(i));
    shared = days25;
    shared[4] = shared[5];  // the 20th newest date held by two lessons
    const struct {
        const char* Name;
        std::vector<QDate> Days;
        QDate RangeFrom;  // the picker's range before the build (invalid: the register's semester)
        QDate Picker;     // what the picker shows after the build
        int Hidden;
    } cases[] = {
        {"25 lessons", days25, {}, first.addDays(5), 5},
        {"19 lessons", days19, {}, first, 0},
        {"two lessons on the 20th newest date", shared, {}, first.addDays(5), 4},
        {"preset outside the picker's range", days25, QDate(2024, 10, 1), QDate(2024, 10, 1), 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RemovePeriodLessons();
        AddPeriodLessons(c.Days);
        Select(9204);
        if (c.RangeFrom.isValid()) {
            {
                const QSignalBlocker quiet(Form->EdLktrpNuo2);
                Form->EdLktrpNuo2->setDateRange(c.RangeFrom, QDate(2025, 1, 31));
                Form->EdLktrpNuo2->setDate(c.RangeFrom);
            }
            Form->FillGradeBook(9204, 9501);
        }
        ASSERT_EQ(Form->Grid4->ColCount(), static_cast<int>(c.Days.size()) + 3);
        EXPECT_EQ(Form->EdLktrpNuo2->date(), c.Picker);
        EXPECT_EQ(Form->HiddenLessonColumns, c.Hidden);
        for (int col = 3; col < Form->Grid4->ColCount(); ++col)
            EXPECT_EQ(Form->Grid4->IsHiddenColumn(col), col < 3 + c.Hidden) << col;
    }

    // The user's picker on the 25 lessons: on the first lesson's date, a day later, after the last
    // lesson, outside the semester.
    RemovePeriodLessons();
    AddPeriodLessons(days25);
    Select(9204);
    Form->EdLktrpNuo2->setDateRange(QDate(2024, 1, 1), QDate(2025, 12, 31));
    const struct {
        QDate Picker;
        int Hidden;
    } picks[] = {{first, 0}, {first.addDays(1), 1}, {QDate(2024, 12, 1), 25}, {QDate(2025, 3, 1), 25}};
    for (const auto& p : picks) {
        SCOPED_TRACE(p.Picker.toString(Qt::ISODate).toStdString());
        Form->EdLktrpNuo2->setDate(p.Picker);
        EXPECT_EQ(Form->HiddenLessonColumns, p.Hidden);
        EXPECT_EQ(Form->Grid4->IsHiddenColumn(3), p.Hidden > 0);
        EXPECT_EQ(Form->Grid4->IsHiddenColumn(3 + p.Hidden), false);
    }

    // A header click after the filter hid the first column opens the clicked column's day with the
    // register's class; clicks elsewhere open nothing.
    Form->EdLktrpNuo2->setDate(first.addDays(1));
    ASSERT_EQ(Form->HiddenLessonColumns, 1);
    for (const auto& [row, col] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 4}, {1, 1}}) Form->Grid4ClickCell(row, col);
    EXPECT_TRUE(Form->DayRequests.empty());
    Form->Grid4->OnClickCell(0, 4);
    ASSERT_EQ(Form->DayRequests.size(), 1u);
    const auto& request = Form->DayRequests[0];
    EXPECT_EQ(request.Values.DataNuo.Date(), first.addDays(1));
    EXPECT_EQ(request.Values.DataIki.Date(), first.addDays(1));
    EXPECT_EQ(request.Values.SemestrasID, 9101u);
    EXPECT_EQ(request.Values.TikslineKlase, 9u);
    EXPECT_EQ(request.Values.DisciplinaID, 9302u);
    EXPECT_EQ(request.Values.LygisID, 0);
    EXPECT_TRUE(request.Values.IsKlase);
    EXPECT_EQ(request.Values.KlasesGrupesID, 9404u);
    EXPECT_EQ(request.Values.UzsiemimoTipasID, 9501u);
    EXPECT_EQ(request.Values.MokytojoID, 0u);
    EXPECT_EQ(request.Values.DiscGrupesID, -1);
    EXPECT_EQ(request.RegisterId, 9204);
    EXPECT_EQ(request.RegisterTitle, QStringLiteral("Matematika T"));
    EXPECT_EQ(request.MainWindow, &Owner);
    EXPECT_FALSE(request.Test);
    RemovePeriodLessons();
}

TEST_F(GradeBookTest, FinalGradeColumnsFollowTheTitlesInOrderWithAveragesOfTheMainSystemOnly) {
    ASSERT_TRUE(Sql(QStringLiteral(
        "INSERT INTO am_sem_klases_mokiniai_paz (MokinioID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, "
        "UzsiemimoTipasID, PazymioTipasID, PazymioSistemaID, Pazymys_Skaitinis, Pazymys_Value) VALUES "
        "(9601, 9101, 9, 9301, 0, 9501, 9963, 9951, 9, '9'), (9602, 9101, 9, 9301, 0, 9501, 9963, 9951, 7, '7'), "
        "(9601, 9102, 9, 9301, 0, 9501, 9962, 9953, NULL, 'įsk'), (9601, 9101, 9, 9301, 0, 9501, 9961, 9952, 8, '8'), "
        "(9602, 9102, 9, 9301, 0, 9501, 9961, 9951, 9, '9'), (9607, 9101, 9, 9301, 0, 9501, 9964, 9951, 10, '10'), "
        "(9601, 9101, 9, 9301, 0, 9502, 9962, 9951, 4, '4');")));
    Select(9201);  // activity type 9501: lessons 9001-9003
    ASSERT_EQ(Form->Grid4->ColCount(), 6);
    Form->TntLabel1Click();
    EXPECT_TRUE(Form->ShowFinalGrades);
    EXPECT_EQ(Form->TntLabel1->text(), Lng(772));
    TAdvStringGrid& grid = *Form->Grid4;
    ASSERT_EQ(grid.ColCount(), 11);
    const QStringList titles{"Bandomasis", "Metinis", QStringLiteral("I pusmetis T [Pusmečio]"),
                             QStringLiteral("II pusmetis T [Pusmečio]"), "Bandomasis"};
    const int jonas = Form->StudentRows.at(9601), ona = Form->StudentRows.at(9602);
    const int last = grid.RowCount() - 1;
    const QStringList jonasGrades{"9", QStringLiteral("įsk"), "8", "", ""};
    const QStringList onaGrades{"7", "", "", "9", ""};
    const QStringList averages{"<font size = \"10pt\"><b>8.00</b></font>", "", "",
                               "<font size = \"10pt\"><b>9.00</b></font>", ""};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const int col = 6 + i;
        EXPECT_EQ(Cell(col, 0), titles[i]);
        EXPECT_EQ(Cell(col, jonas), jonasGrades[i]);
        EXPECT_EQ(Cell(col, ona), onaGrades[i]);
        EXPECT_EQ(Cell(col, last), averages[i]);
        for (int row = 0; row <= last; ++row) {  // no header object: colours left alone
            QColor brush = Qt::white;
            TGridFont font{QFont(), Qt::black};
            grid.OnGetCellColor(row, col, 0, brush, font);
            EXPECT_EQ(brush, QColor(Qt::white));
            EXPECT_EQ(font.Color, QColor(Qt::black));
        }
        Form->Grid4ClickCell(0, col);
    }
    EXPECT_TRUE(Form->DayRequests.empty());

    // "Rodyti nuo" after the last lesson, and outside the semester, hides every lesson column;
    // the final grades stay as their own toggle shows them.
    Form->EdLktrpNuo2->setDateRange(QDate(2024, 1, 1), QDate(2025, 12, 31));
    for (const QDate& day : {QDate(2024, 12, 1), QDate(2025, 3, 1)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        Form->EdLktrpNuo2->setDate(day);
        EXPECT_EQ(Form->HiddenLessonColumns, 3);
        for (int col = 3; col < grid.ColCount(); ++col) EXPECT_EQ(grid.IsHiddenColumn(col), col < 6) << col;
    }

    Form->TntLabel1Click();
    EXPECT_EQ(Form->TntLabel1->text(), Lng(317));
    EXPECT_EQ(grid.ColCount(), 6);
    Sql(QStringLiteral("DELETE FROM am_sem_klases_mokiniai_paz WHERE MokinioID BETWEEN 9601 AND 9607;"));
}

TEST_F(GradeBookTest, MergingTheActivityTypeAndTheSwitchesRebuildTheSelectedRegister) {
    Select(9201);
    ASSERT_EQ(Form->Builds, (std::vector<std::pair<int, int>>{{9201, 9501}}));
    EXPECT_EQ(LessonIds(), (std::vector<int>{9001, 9002, 9003}));

    // Merging: the group register's lesson and student join the matrix in date order.
    Form->TntButtonApjungtiGrupes->click();
    EXPECT_TRUE(Form->MergeLikeRegisters);
    EXPECT_EQ(Form->TntButtonApjungtiGrupes->text(), Lng(339));
    EXPECT_EQ(Form->LessonColumns, (std::map<int, int>{{9001, 3}, {9002, 4}, {9011, 5}, {9003, 6}}));
    EXPECT_EQ(Cell(5, Form->StudentRows.at(9606)), QStringLiteral("5"));
    Form->TntButtonApjungtiGrupes->click();
    EXPECT_EQ(Form->TntButtonApjungtiGrupes->text(), Lng(318));
    EXPECT_EQ(LessonIds(), (std::vector<int>{9001, 9002, 9003}));

    // The activity-type combo: nothing while a register click runs; a choice builds that type.
    QComboBox* combo = Form->CbDienApjungtiUzsiemimus;
    const int consultation = combo->findData(9502);
    ASSERT_GE(consultation, 0);
    Form->Builds.clear();
    combo->setCurrentIndex(consultation);
    Form->LoadingRegister = true;
    emit combo->activated(consultation);
    EXPECT_TRUE(Form->Builds.empty());
    Form->LoadingRegister = false;
    emit combo->activated(consultation);
    EXPECT_EQ(Form->Builds, (std::vector<std::pair<int, int>>{{9201, 9502}}));
    EXPECT_EQ(LessonIds(), (std::vector<int>{9004}));

    // Typing a name builds nothing; emptying the text with the keys, sent where the keyboard
    // sends them, builds every type: a column for each of the register's lessons of any type.
    Form->Builds.clear();
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    combo->setFocus(Qt::TabFocusReason);
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(keys, QStringLiteral("Pam"));
    EXPECT_TRUE(Form->Builds.empty());
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(keys, Qt::Key_Backspace);
    EXPECT_EQ(combo->currentText(), QString());
    EXPECT_EQ(Form->Builds, (std::vector<std::pair<int, int>>{{9201, -1}}));
    const int everyType = Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas f JOIN pam_faktas_klasesgrupes k ON "
                                               "k.PamokosID = f.ID AND k.Klase = 1 AND k.RecID = 9401 WHERE "
                                               "f.DisciplinaID = 9301 AND f.TikslineKlase = 9 AND f.LygisID = 0"))
                              .toInt();
    EXPECT_EQ(Form->Grid4->ColCount(), everyType + 3);
    EXPECT_EQ(LessonIds(), (std::vector<int>{9001, 9002, 9003, 9004}));

    // The refresh and the sum switch rebuild through the register click (its own type again).
    Form->Builds.clear();
    Form->LbCalVertinimaiClick();
    Form->ChSumuotiIvertinimus->setChecked(!Form->ChSumuotiIvertinimus->isChecked());
    EXPECT_EQ(Form->Builds, (std::vector<std::pair<int, int>>{{9201, 9501}, {9201, 9501}}));

    // A register without like registers shows the same lessons merged or not.
    Select(9206);
    const std::vector<int> alone = LessonIds();
    Form->TntButtonApjungtiGrupes->click();
    EXPECT_EQ(Form->TntButtonApjungtiGrupes->text(), Lng(339));
    EXPECT_EQ(LessonIds(), alone);
    EXPECT_EQ(alone, (std::vector<int>{9061}));
}

// The grade book's students and cells as one statement gave them before the cells' pieces were
// read apart (less the mark's system columns, which the build never read): the reference the
// reads apart are held to. It left the order of one cell's behaviour codes to the server's plan
// (some cells of the generated registers came in the events' order, others reversed); here, as
// in the reads apart, they come in the events' order.
QString SingleStatement(const QString& lessonIds, const QString& registerIds, int systemId) {
    QString sql = QStringLiteral(
        "SELECT mok.* , ifnull(paz.PamID, 0) as PamokosID, paz.* FROM( "
        "SELECT m0.MokinioID, IFNULL(gr.EilesNr, kl.EilesNr) as EilesNr, "
        "CONCAT(m.Pavarde, ' ', m.Vardas) as Mokinys, IF(m.Tipas = 'Mokinys', 1, 0) as MokTipas "
        ", IFNULL(vid.Vidurkis, 0) as Vidurkis , IFNULL(vid.Suma, 0) as Suma FROM( "
        "SELECT DISTINCT m.MokinioID FROM pam_faktas_mokiniai m WHERE m.PamokosID IN ( :LIDS ) ) as m0 "
        "LEFT JOIN( SELECT m.MokinioID, AVG(Pazymys_Skaitinis) as Vidurkis, SUM(Pazymys_Skaitinis) as Suma "
        "FROM pam_faktas_mokiniai m JOIN vertinimo_sistemos vs on vs.ID = m.PazymioSistemaID "
        "WHERE m.PamokosID IN ( :LIDS ) AND vs.Tipas = 'Skaitinis' AND vs.ID = :S GROUP BY m.MokinioID "
        ") as vid on vid.MokinioID = m0.MokinioID LEFT JOIN( SELECT sar.MokinioID, sar.EilesNr "
        "FROM dienynai d JOIN mokiniai_grupes_sar sar on sar.GrupesID = SUBSTR(d.KlasesGrupesList FROM 2) "
        "AND SUBSTR(d.KlasesGrupesList, 1,1) = 'G' WHERE d.ID IN( :IDS ) ) as gr on gr.MokinioID = m0.MokinioID "
        "LEFT JOIN( SELECT sar.MokinioID, sar.EilesNr FROM dienynai d "
        "JOIN am_sem_klases_mokiniai sar on sar.KlasesID = SUBSTR(d.KlasesGrupesList FROM 2) "
        "AND SUBSTR(d.KlasesGrupesList, 1,1) = 'K' WHERE d.ID IN( :IDS ) ) as kl on kl.MokinioID = m0.MokinioID "
        "JOIN mokiniai m on m.ID = m0.MokinioID ) as mok LEFT JOIN( SELECT faktas.ID as PamID, mok.MokinioID "
        ", IFNULL(mok.Pazymys_Value, '') as Pazymys_Value, "
        "IF (tipai.Tipas = 'D', mok.PazymysPatv, 'T') as Pazymys_Value_Patvirtinta "
        ", IFNULL(tipai.Trumpinys, '') as DalyvavimoTipas "
        ", IF (tipai.Tipas = 'D', 1, IF(pateisinimai.Tipas IS NULL, 0, IF(pateisinimai.Tipas = 'PT', 1, 0))) "
        "as DalyvavimoTipasPateisinta , IFNULL(pateisinimai.Spalva, 0) as PateisinimoSpalva "
        ", CONVERT(IFNULL(elg.Elgesiai, ''), CHAR(1000)) as Elgesiai , IFNULL(mok.Pazymys_Info, '') as "
        "Pazymys_Info FROM pam_faktas_mokiniai mok join pam_faktas faktas on faktas.ID = mok.PamokosID "
        "join dalyvavimo_tipai tipai on tipai.ID = DalyvavimoTipasID "
        "left join pam_faktas_klasesgrupes klgr on klgr.ID = mok.IkeltasSuKlGrID "
        "join am_sem_pamokulaikas on am_sem_pamokulaikas.ID = faktas.EilesNr "
        "left join pam_faktas_numat_pateisinimai pat on pat.MokinioID = mok.MokinioID "
        "and pat.PamokosData = faktas.Data and pat.PamokosEilesNr = am_sem_pamokulaikas.EilesNr "
        "left join pateisinimai on pateisinimai.ID = pat.PateisinimoID LEFT JOIN ( "
        "SELECT faktas.PamokosID, faktas.MokinioID, "
        "GROUP_CONCAT(ivykiai.Trumpinys ORDER BY faktas.IvykioID SEPARATOR ', ') as Elgesiai "
        "FROM pam_faktas_mokiniai_elgesys faktas JOIN ivykiai ON ivykiai.ID = faktas.IvykioID "
        "WHERE faktas.PamokosID IN ( :LIDS ) GROUP BY faktas.PamokosID, faktas.MokinioID "
        ") as elg on elg.PamokosID = faktas.ID and elg.MokinioID = mok.MokinioID "
        "where mok.pamokosID IN ( :LIDS ) AND ( IF(tipai.Trumpinys = '', Pazymys_Value, tipai.Trumpinys) != '' "
        "OR mok.Pazymys_Info != '' OR IFNULL(elg.Elgesiai, '') != '') ) as paz on paz.MokinioID = mok.MokinioID "
        "ORDER BY mok.EilesNr, mok.Mokinys;");
    sql.replace(QLatin1String(":LIDS"), lessonIds);
    sql.replace(QLatin1String(":IDS"), registerIds);
    sql.replace(QLatin1String(":S"), QString::number(systemId));
    return sql;
}

// The student rows of a grade book: number, name, average or sum, then each lesson column's cell,
// "+" in front of a cell the build placed (an empty placed cell is rich text, one never placed is
// not); the class average last.
struct StudentPart {
    std::vector<QStringList> Rows;
    QString ClassAverage;
    bool operator==(const StudentPart&) const = default;
};

void PrintTo(const StudentPart& part, std::ostream* out) {
    for (const QStringList& row : part.Rows) *out << "\n  " << row.join(QLatin1String(" | ")).toStdString();
    *out << "\n  class average " << part.ClassAverage.toStdString();
}

StudentPart ShownPart(const TAdvStringGrid& grid, int lessonEnd) {
    StudentPart part;
    for (int row = 1; row < grid.RowCount() - 1; ++row) {
        QStringList cells{grid.Cells(0, row), grid.Cells(1, row), grid.Cells(2, row)};
        for (int col = 3; col < lessonEnd; ++col)
            cells << (grid.IsRichText(col, row) ? QStringLiteral("+") : QString()) + grid.Cells(col, row);
        part.Rows.push_back(cells);
    }
    part.ClassAverage = grid.Cells(2, grid.RowCount() - 1);
    return part;
}

// The student part the single statement gives, walked as the build walked it: a new row where the
// student changes, each row's cells by lesson column.
StudentPart SingleStatementPart(TAbsDBQuery& query, const std::map<int, int>& columns, bool sumMode, bool stepOne) {
    StudentPart part;
    const int lessonEnd = 3 + static_cast<int>(columns.size());
    int previous = 0;
    double classSum = 0;
    int classCount = 0;
    for (; !query.Eof(); query.Next()) {
        const int student = query.AsInteger(0);
        if (student != previous || part.Rows.empty()) {
            previous = student;
            const double average = static_cast<double>(query.AsFloat("Vidurkis"));
            const double sum = static_cast<double>(query.AsFloat("Suma"));
            QStringList row{
                query.AsWideString("EilesNr"), query.AsWideString("Mokinys"),
                sumMode ? Global::FloatToStrF(sum, 10, stepOne ? 0 : 2) : Global::FloatToStrF(average, 3, 2)};
            while (row.size() < lessonEnd) row << QString();
            part.Rows.push_back(row);
            if (query.AsInteger("MokTipas") == 1 && average > 0 && sum > 0) {
                classSum += average;
                ++classCount;
            }
        }
        const auto column = columns.find(query.AsInteger("PamokosID"));
        if (column == columns.end()) continue;
        GradeEntry entry;
        entry.Value = query.AsWideString("Pazymys_Value");
        entry.Confirmed = query.AsWideString("Pazymys_Value_Patvirtinta");
        entry.Attendance = query.AsWideString("DalyvavimoTipas");
        entry.Justified = query.AsWideString("DalyvavimoTipasPateisinta");
        entry.JustifyColour = query.AsWideString("PateisinimoSpalva");
        entry.Behaviour = query.AsWideString("Elgesiai");
        entry.Note = query.AsWideString("Pazymys_Info");
        part.Rows.back()[column->second] = QStringLiteral("+") + GradeBookSql::CellText(entry);
    }
    part.ClassAverage = Global::FloatToStrF(classSum > 0 && classCount > 0 ? classSum / classCount : 0.0, 3, 2);
    return part;
}

// The cells read apart and joined in the client show exactly what the single statement showed:
// every register of the demo school, alone and merged with its like registers, and the generated
// like registers (notes, behaviour codes, planned absences, a student of two merged groups) alone,
// merged, of every activity type and in sum mode.
TEST_F(GradeBookTest, TheCellsReadApartShowWhatTheSingleStatementShowed) {
    struct Case {
        QString Name;
        int Register, Type;
        bool Merge, SumMode;
    };
    std::vector<Case> cases;
    for (const QString& row : testenv::RootRows(
             DemoDb(), QStringLiteral("SELECT ID, UzsiemimoTipasID FROM dienynai WHERE ID < 9000 ORDER BY ID"))) {
        const int id = row.section(QLatin1Char('\t'), 0, 0).toInt();
        const int type = row.section(QLatin1Char('\t'), 1, 1).toInt();
        for (const bool merge : {false, true})
            cases.push_back(
                {QStringLiteral("demo register %1%2").arg(id).arg(merge ? " merged" : ""), id, type, merge, false});
    }
    ASSERT_GT(cases.size(), 40u);
    cases.push_back({"generated class register", 9211, 9501, false, false});
    cases.push_back({"generated group register", 9212, 9501, false, false});
    cases.push_back({"generated registers merged", 9213, 9501, true, false});
    cases.push_back({"generated registers merged, every type", 9211, -1, true, false});
    cases.push_back({"generated registers merged, sums", 9212, 9501, true, true});

    QueryPtr query = Global::NewMainQuery();
    size_t cells = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        Form->MergeLikeRegisters = c.Merge;
        {
            const QSignalBlocker quiet(Form->ChSumuotiIvertinimus);
            Form->ChSumuotiIvertinimus->setChecked(c.SumMode);
        }
        Form->FillGradeBook(c.Register, c.Type);
        ASSERT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
        if (Form->LessonColumns.empty()) continue;

        QString registerIds = QString::number(c.Register);
        if (c.Merge && query->Open(GradeBookSql::LikeRegisters(c.Register)) && !query->Eof())
            registerIds = GradeBookSql::IdList(GradeBookSql::ParseIdList(query->AsWideString("DienynaiIDs")));
        query->Close();
        std::vector<std::pair<int, int>> byColumn;
        for (const auto& [lesson, col] : Form->LessonColumns) byColumn.emplace_back(col, lesson);
        std::sort(byColumn.begin(), byColumn.end());
        std::vector<int> lessons;
        for (const auto& [col, lesson] : byColumn) lessons.push_back(lesson);
        const QString lessonIds = GradeBookSql::IdList(lessons);
        int systemId = 0;
        bool stepOne = false;
        for (const QString& sql :
             {GradeBookSql::MostUsedNumericSystem(lessonIds), GradeBookSql::MainNumericSystem(lessonIds)}) {
            if (systemId < 1 && query->Open(sql) && !query->Eof()) {
                systemId = query->AsInteger("VertSistID");
                stepOne = query->AsFloat("Zingsnis") == 1.0L;
            }
            query->Close();
        }
        ASSERT_TRUE(query->Open(SingleStatement(lessonIds, registerIds, systemId)));
        const StudentPart before = SingleStatementPart(*query, Form->LessonColumns, c.SumMode, stepOne);
        query->Close();
        const StudentPart shown = ShownPart(*Form->Grid4, 3 + static_cast<int>(lessons.size()));
        EXPECT_EQ(shown, before);
        for (const QStringList& row : before.Rows)
            cells += static_cast<size_t>(std::count_if(
                row.begin() + 3, row.end(), [](const QString& cell) { return cell.startsWith(QLatin1Char('+')); }));
    }
    EXPECT_GT(cells, 1000u) << "the cases compare cells";

    // The generated registers merged hold what the reads apart join: planned absences that justify
    // in a colour and that do not, behaviour codes, notes, and a student with a row per group.
    Form->MergeLikeRegisters = true;
    Form->FillGradeBook(9211, -1);
    QString all;
    for (int row = 1; row < Form->Grid4->RowCount() - 1; ++row)
        for (int col = 3; col < Form->Grid4->ColCount(); ++col) all += Form->Grid4->Cells(col, row);
    for (const char* piece : {"<font COLOR = \"#00ff00\"><b>", "<font COLOR = \"#ffff00\"><b>",
                              "<font BGCOLOR = \"#FF0000\"><b>n</b>", "Vėl, Tr", "(Pastaba ", "(  )"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(piece))) << piece;
    int rowsOf9682 = 0;
    for (int row = 1; row < Form->Grid4->RowCount() - 1; ++row) rowsOf9682 += Form->Grid4->Objects(1, row) == 9682;
    EXPECT_EQ(rowsOf9682, 2);
    Form->MergeLikeRegisters = false;
}

TEST_F(GradeBookTest, OneBuildSendsTheSameFewStatementsForFiveAndForThirtyStudents) {
    const int session = Main->SelectInt(QStringLiteral("SELECT CONNECTION_ID();"));
    ASSERT_GT(session, 0);
    testenv::StatementCounter counter(DemoDb(), static_cast<unsigned long>(session));
    Form->MergeLikeRegisters = true;  // every optional statement runs
    Form->ShowFinalGrades = true;
    std::vector<qint64> counts;
    for (const int students : {5, 30}) {
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM pam_faktas_mokiniai WHERE PamokosID = 9061; INSERT INTO "
                                       "pam_faktas_mokiniai (PamokosID, MokinioID, DalyvavimoTipasID) SELECT 9061, "
                                       "9620 + seq, 9802 FROM seq_1_to_%1;")
                            .arg(students)));
        counter.Restart();
        Form->FillGradeBook(9206, -1);
        counts.push_back(counter.Since());
        EXPECT_EQ(static_cast<int>(Form->StudentRows.size()), students);
    }
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_LE(counts[1], 12);
    Sql(QStringLiteral("DELETE FROM pam_faktas_mokiniai WHERE PamokosID = 9061;"));
}

// The reads whose texts are known early travel together: on a click the register's semester with
// its activity types; in the build the lessons, then the grading system's question with the
// preset's dates, then the cells' four reads, the lesson averages, the filter's semester
// question (for the date the preset leaves in the picker, also when the picker cannot take the
// preset) and the final grades. Every joined read is the one the build then asks: none is run
// for nothing and none is asked again.
TEST_F(GradeBookTest, AClickAndTheBuildTravelInFewExchangesAndTheServerRunsEachReadOnce) {
    const int session = Main->SelectInt(QStringLiteral("SELECT CONNECTION_ID();"));
    ASSERT_GT(session, 0);
    testenv::StatementCounter counter(DemoDb(), static_cast<unsigned long>(session));
    struct Case {
        const char* What;
        bool FinalGrades;
        QDate RangeFrom;  // the picker's first date; lessons of 9201 from 2024-09-02 to 09-05
        QDate Picker;     // after the build
        int Shown;        // lesson columns shown
    };
    const Case cases[] = {
        {"preset taken", false, QDate(2024, 9, 1), QDate(2024, 9, 2), 4},
        {"preset taken, final grades", true, QDate(2024, 9, 1), QDate(2024, 9, 2), 4},
        {"preset before the picker's range", false, QDate(2024, 9, 4), QDate(2024, 9, 4), 2},
        {"preset before the picker's range, final grades", true, QDate(2024, 9, 4), QDate(2024, 9, 4), 2},
    };
    for (const Case& c : cases) {
        Form->ShowFinalGrades = c.FinalGrades;
        {
            const QSignalBlocker quiet(Form->EdLktrpNuo2);
            Form->EdLktrpNuo2->setDateRange(c.RangeFrom, QDate(2025, 1, 31));
            Form->EdLktrpNuo2->setDate(c.RangeFrom);
        }
        Main->Database->ResetCounters();
        counter.Restart();
        Form->FillGradeBook(9201, -1);
        const int reads = c.FinalGrades ? 10 : 9;
        EXPECT_EQ(Main->Database->RoundTrips, 3) << c.What;
        EXPECT_EQ(Main->Database->PrefetchHits, reads - 1) << c.What << ": every joined read taken";
        EXPECT_EQ(counter.Since(), reads) << c.What << ": the server ran each read once";
        EXPECT_EQ(Form->EdLktrpNuo2->date(), c.Picker) << c.What;
        EXPECT_EQ(Form->HiddenLessonColumns, 4 - c.Shown) << c.What;
        EXPECT_EQ(Form->StudentRows.size(), 5u) << c.What;
    }
    Form->ShowFinalGrades = false;

    // A click on the register: its semester and its activity types come in one exchange before.
    Form->Builds.clear();
    Main->Database->ResetCounters();
    counter.Restart();
    Select(9201);
    ASSERT_EQ(Form->Builds.size(), 1u);
    EXPECT_EQ(Main->Database->RoundTrips, 4);
    EXPECT_EQ(Main->Database->PrefetchHits, 10) << "both of the click's reads and eight of the build's taken";
    EXPECT_EQ(Form->CbDienApjungtiUzsiemimus->currentData().toInt(), 9501);
}

}  // namespace
