// The substitution wizard against the demo school and a semester of its own dated around the
// server's today: the four filters and the register list, today's free slots, and Create with its
// date dialog, the slot rule, the new-lesson check and the lesson card, driven through the named
// combos, lists and buttons; messages through the message-box seam, the card through a recording
// factory.
//
// Rows of the test (removed again after each test): year and semester 9101 from 30 days before to
// 30 days after today, slots 9101..9103 (ordinals 1..3), class 9101 (9 c) and group 9101 (grade
// 10); registers 9101 (Mockus's Matematika of 9 c, level 0, the colleague's), 9102 (Vaičiulienė's
// Matematika consultation of 9 c and the group, level A1), 9103 (Mockus's named register of the
// group, Fizinis ugdymas); the active timetable 9101 with register 9101's entries today at slots 2
// and 3 and tomorrow at slot 1.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalLoaders.h"
#include "core/controls/Waitform.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Tmysqlconnect.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "platform/DateTime.h"
#include "register/Dienynasservices.h"
#include "register/Fdienynas.h"
#include "register/Fformchoosedates.h"
#include "register/register_fixture.h"
#include "support/ModalDriver.h"
#include "support/OfficeRights.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"
#include "support/Typing.h"
#include "support/faults_fixture.h"
#include "timetable/Pavadavimowizard.h"

namespace {

const testenv::DbInfo& WizardDb() {
    static const testenv::DbInfo db = testenv::FreshSchoolDb(true);
    return db;
}

constexpr int Semester = 9101;
constexpr int Colleagues = 9101;  // Mockus's register with two free slots today
constexpr int Consultation = 9102;
constexpr int Named = 9103;
constexpr unsigned int FilterMarker = 77;  // MokytojoID of the filter values the wizard hands on

const char* const Rows = R"SQL(
INSERT INTO am (ID, Pavadinimas) VALUES (9101, 'Pavadavimų metai');
INSERT INTO am_sem (ID, MetaiID, Pavadinimas, DataNuo, DataIki, ArUzrakintas)
VALUES (9101, 9101, 'Vasaros pusmetis', CURDATE() - INTERVAL 30 DAY, CURDATE() + INTERVAL 30 DAY, 0);
INSERT INTO am_sem_pamokulaikas (ID, SemestrasID, EilesNr, Pradzia, Pabaiga)
VALUES (9101, 9101, 1, '08:00', '08:45'), (9102, 9101, 2, '08:55', '09:40'), (9103, 9101, 3, '09:50', '10:35');
INSERT INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas, MokytojoID) VALUES (9101, 9101, 9, 'c', 302);
INSERT INTO mokiniai_grupes (ID, SemestrasID, TikslineKlase, Pavadinimas) VALUES (9101, 9101, 10, 'fizikos būrelis');
INSERT INTO dienynai (ID, Pavadinimas, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID,
                      KlasesGrupesList, UzsiemimoTipasID)
VALUES (9101, '', 9101, 302, 9, 1, 0, 'K9101', 1), (9102, '', 9101, 301, 9, 1, 1, 'K9101,G9101', 2),
       (9103, 'Sporto būrelis', 9101, 302, 10, 5, 0, 'G9101', 3);
INSERT INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas, ArUzrakintas, ArAktyvus)
VALUES (9101, 9101, CURDATE() - INTERVAL 30 DAY, CURDATE() + INTERVAL 30 DAY, 'Vasaros tvarkaraštis', 0, 1);
INSERT INTO am_sem_tvarkobj (ID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID)
VALUES (9101, 9101, 9, 1, 0, 1);
SET @today = GET_SAVAITES_DIENA_ID_14D(9101, CURDATE());
INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID)
VALUES (9101, 9101, @today, 9102, 9101), (9102, 9101, @today, 9103, 9101), (9103, 9101, MOD(@today, 14) + 1, 9101, 9101);
INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, KlasesGrupesID, KlasesID)
VALUES (9101, 9101, 302, 'K9101', 9101), (9102, 9102, 302, 'K9101', 9101), (9103, 9103, 302, 'K9101', 9101);
)SQL";

const char* const Undo = R"SQL(
DELETE FROM am_sem_tvark_det_klasmokt WHERE ID BETWEEN 9101 AND 9199;
DELETE FROM am_sem_tvark_det WHERE ID BETWEEN 9101 AND 9199;
DELETE FROM am_sem_tvarkobj WHERE ID BETWEEN 9101 AND 9199;
DELETE FROM am_sem_tvark WHERE ID BETWEEN 9101 AND 9199;
DELETE FROM dienynai WHERE ID BETWEEN 9101 AND 9199;
DELETE FROM mokiniai_grupes WHERE ID = 9101;
DELETE FROM am_sem_klases WHERE ID = 9101;
DELETE FROM am_sem_pamokulaikas WHERE ID BETWEEN 9101 AND 9199;
DELETE FROM am_sem WHERE ID = 9101;
DELETE FROM am WHERE ID = 9101;
UPDATE params SET AllowPavadavimai = 0, DaysToEditLessons = 0 WHERE ID = 1;
)SQL";

// What the lesson card was asked for.
struct CardCall {
    QWidget* Caller;
    unsigned int LessonId;
    bool FinalGrades;
    bool Compact;
    bool YearAndSemester;
    unsigned int FilterTeacher;
};

class SubstitutionWizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartLanguageEngine(QStringLiteral("LT-LT.lang")));
        App().LanguageCode = QStringLiteral("LT-LT");
        ASSERT_TRUE(WizardDb().Ok) << "no test database";
        Main = std::make_unique<TMySQLConnect>(nullptr, Folder.Path());
        const testenv::DbInfo& db = WizardDb();
        Main->Database->Params = DBParams{db.User, db.Password, db.Host, db.Name, db.Port};
        ASSERT_TRUE(Main->ConnectCurrent());
        App().MainConnection = Main.get();
        SignIn(301, false);
        Query = Global::NewMainQuery();
        MaxLesson = Value(QStringLiteral("SELECT MAX(ID) FROM pam_faktas")).toInt();
        ASSERT_TRUE(Sql(QString::fromUtf8(Rows)));
        Register.setObjectName(QStringLiteral("RegisterWindow"));
        WaitFormWindows().LessonCard = [this](QWidget* caller, unsigned int lessonId, const LessonFilterValues& values,
                                              int, int, bool finalGrades, bool compact,
                                              bool yearAndSemester) -> std::unique_ptr<QDialog> {
            Cards.push_back({caller, lessonId, finalGrades, compact, yearAndSemester, values.MokytojoID});
            return nullptr;
        };
    }

    void TearDown() override {
        TDateTime::ClearClock();
        Wizard.reset();
        WaitFormWindows() = TWaitFormWindows{};
        RemoveRows();
        Query.reset();
        App().MainConnection = nullptr;
        App().LoggedUserID = 0;
        App().LoggedUserIsAdmin = false;
        Main.reset();
        StopLanguageEngine();
    }

    // Removes the lessons the test made and the rows of the test (one administrator's session).
    QString Removal() const {
        const QString lessons = QStringLiteral("(SELECT ID FROM pam_faktas WHERE ID > %1)").arg(MaxLesson);
        return QStringLiteral(
                   "DELETE FROM pam_faktas_mokiniai WHERE PamokosID IN %1;"
                   "DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID IN %1;"
                   "DELETE FROM pam_faktas WHERE ID > %2;")
                   .arg(lessons)
                   .arg(MaxLesson) +
               QString::fromUtf8(Undo);
    }
    void RemoveRows() const { Sql(Removal()); }
    // The rows of the test as they were at the start.
    void Reset() {
        Wizard.reset();
        ASSERT_TRUE(Sql(Removal() + QString::fromUtf8(Rows)));
    }

    // The main connection, and the wizard's query on it, through a proxy of the test's.
    void ConnectThroughProxy() {
        Query.reset();
        Proxy = std::make_unique<testenv::TcpProxy>(WizardDb().Host, WizardDb().Port);
        ASSERT_TRUE(Proxy->IsListening());
        Main = faults::ConnectThrough(WizardDb(), *Proxy, Folder.Path());
        ASSERT_TRUE(Main);
        App().MainConnection = Main.get();
        Query = Global::NewMainQuery();
    }

    static void SignIn(unsigned int teacher, bool admin) {
        App().LoggedUserID = teacher;
        App().LoggedUserIsAdmin = admin;
    }

    // The wizard as the register window's menu makes it, shown (not modally).
    TFormPavadavimoWizard& Open(int semester = Semester) {
        LessonFilterValues values;
        values.MokytojoID = FilterMarker;
        Wizard = std::make_unique<TFormPavadavimoWizard>(&Register, semester, Query.get(),
                                                         static_cast<int>(App().LoggedUserID), values);
        Wizard->show();
        return *Wizard;
    }

    // The user picks the combo's item with that ID (the combo's change handler runs).
    static void Pick(QComboBox* combo, int id) {
        const int index = combo->findData(id);
        ASSERT_GE(index, 0) << "no item " << id << " in " << combo->objectName().toStdString();
        combo->setCurrentIndex(index);
    }
    // The user empties the combo's text, or types into it.
    static void Clear(QComboBox* combo) {
        QWidget* keys = testenv::FocusOn(combo);  // the combo, which has the focus for its line edit
        ASSERT_TRUE(keys);
        QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(keys, Qt::Key_Delete);
    }
    // The user clicks the list's line holding the ID.
    void ChooseRegister(int registerId) {
        QListWidget* list = Wizard->TntListBoxDienynai;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == registerId) return list->setCurrentRow(row);
        ADD_FAILURE() << "register " << registerId << " is not listed";
    }
    int SelectedRegister() const {
        const QListWidgetItem* item = Wizard->TntListBoxDienynai->currentItem();
        return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
    }
    static QList<int> Ids(const QListWidget* list) {
        QList<int> ids;
        for (int row = 0; row < list->count(); ++row) ids << list->item(row)->data(Qt::UserRole).toInt();
        return ids;
    }
    static QStringList Lines(const QListWidget* list) {
        QStringList lines;
        for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
        return lines;
    }
    // A register's free slots as the wizard lists them.
    QStringList SlotsOf(int registerId) {
        Open();
        Wizard->LoadDiaries();
        ChooseRegister(registerId);
        return Lines(Wizard->TntListBoxPamokos);
    }

    // Lessons the test made: "date slot start-end teacher substituted" each.
    QStringList NewLessons() const {
        return testenv::RootRows(
            WizardDb(), QStringLiteral("SELECT DATEDIFF(Data, CURDATE()), EilesNr, TIME_FORMAT(Pradzia, '%H:%i'),"
                                       " TIME_FORMAT(Pabaiga, '%H:%i'), MokytojoID, PavaduotasID FROM pam_faktas"
                                       " WHERE ID > %1 ORDER BY ID")
                            .arg(MaxLesson));
    }
    int LastLesson() const { return Value(QStringLiteral("SELECT MAX(ID) FROM pam_faktas")).toInt(); }

    static bool Sql(const QString& sql) { return testenv::RootSql(WizardDb(), sql); }
    static QString Value(const QString& sql) { return testenv::RootValue(WizardDb(), sql); }

    testenv::ProgramFolder Folder;
    std::unique_ptr<testenv::TcpProxy> Proxy;  // outlives the connection through it
    std::unique_ptr<TMySQLConnect> Main;
    QueryPtr Query;
    QWidget Register;  // the register window the wizard lies over
    std::unique_ptr<TFormPavadavimoWizard> Wizard;
    std::vector<CardCall> Cards;
    int MaxLesson = 0;
};

TEST_F(SubstitutionWizardTest, OpensEmptyWithItsFiltersUnchosenAndASemesterBelowOneNeverShows) {
    TFormPavadavimoWizard& wizard = Open();
    EXPECT_EQ(wizard.size(), QSize(650, 320));
    EXPECT_EQ(wizard.minimumSize(), wizard.maximumSize());
    EXPECT_EQ(wizard.windowTitle(), Lng(340));
    EXPECT_EQ(wizard.AdvGlowButtonCreate->text(), Lng(241));
    EXPECT_EQ(wizard.AdvGlowButtonClose->text(), Lng(54));
    const std::pair<QComboBox*, int> combos[] = {{wizard.TntComboBoxMokytojas, 27},
                                                 {wizard.TntComboBoxDisc, 28},
                                                 {wizard.TntComboBoxTk, 26},
                                                 {wizard.TntComboBoxKursas, 63}};
    for (const auto& [combo, text] : combos) {
        SCOPED_TRACE(combo->objectName().toStdString());
        EXPECT_GT(combo->count(), 0);
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_TRUE(combo->currentText().isEmpty());
        EXPECT_EQ(combo->lineEdit()->placeholderText(), Lng(text));
    }
    EXPECT_EQ(wizard.TntComboBoxTk->count(), 12) << "grade 13 is not in use in the demo school";
    EXPECT_EQ(wizard.TntComboBoxKursas->findData(0), 0) << "level 0 is an item of its own";
    EXPECT_EQ(wizard.TntComboBoxMokytojas->itemText(wizard.TntComboBoxMokytojas->findData(302)),
              QStringLiteral("Mockus P. [mockus]"));
    EXPECT_EQ(wizard.TntComboBoxMokytojas->findData(5), -1) << "an inactive teacher is not offered";
    EXPECT_EQ(wizard.TntListBoxDienynai->count(), 0);
    EXPECT_EQ(wizard.TntListBoxPamokos->count(), 0);
    for (const int filter : {wizard.TeacherId, wizard.DisciplineId, wizard.TargetClass, wizard.LevelId})
        EXPECT_EQ(filter, -1);

    // Semester 0: the modal run returns at once and the wizard never shows.
    LessonFilterValues values;
    TFormPavadavimoWizard closed(&Register, 0, Query.get(), 301, values);
    bool shown = false;
    testenv::ModalScript script({[&](QWidget* window) {
        shown = true;
        window->close();
    }});
    EXPECT_EQ(closed.exec(), QDialog::Rejected);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(closed.isVisible());
}

TEST_F(SubstitutionWizardTest, TheFiltersNarrowTheSemestersRegistersAndAnUnknownTextFiltersOnNothing) {
    TFormPavadavimoWizard& wizard = Open();
    QListWidget* registers = wizard.TntListBoxDienynai;

    Pick(wizard.TntComboBoxDisc, 1);
    EXPECT_EQ(wizard.DisciplineId, 1);
    EXPECT_EQ(Ids(registers), (QList<int>{Colleagues, Consultation}));
    const QString semester = QStringLiteral("    [Pavadavimų metai, Vasaros pusmetis]");
    EXPECT_EQ(Lines(registers), (QStringList{
                                    QStringLiteral("Matematika[mockus], Bendrasis  [9 c klasė]") + semester,
                                    QStringLiteral("Konsultacija: Matematika[vaiciuliene], A1  [9 c klasė, 10 fizikos "
                                                   "būrelis]") +
                                        semester,
                                }));

    // Level 0 is a level to filter on.
    Pick(wizard.TntComboBoxKursas, 0);
    EXPECT_EQ(wizard.LevelId, 0);
    EXPECT_EQ(Ids(registers), (QList<int>{Colleagues}));

    // The slot list of the register clicked stays through a filter change, no register selected.
    ChooseRegister(Colleagues);
    ASSERT_EQ(wizard.TntListBoxPamokos->count(), 2);
    Pick(wizard.TntComboBoxMokytojas, 302);
    EXPECT_EQ(wizard.TeacherId, 302);
    EXPECT_EQ(Ids(registers), (QList<int>{Colleagues}));
    EXPECT_EQ(registers->currentRow(), -1);
    EXPECT_EQ(wizard.TntListBoxPamokos->count(), 2);

    // Emptying the text removes the filter and reloads; a text matching no item filters on
    // nothing and leaves the list as it is.
    Clear(wizard.TntComboBoxKursas);
    EXPECT_EQ(wizard.LevelId, -1);
    Clear(wizard.TntComboBoxDisc);
    EXPECT_EQ(wizard.DisciplineId, -1);
    EXPECT_EQ(Ids(registers), (QList<int>{Named, Colleagues})) << "Mockus's registers of every discipline";
    Pick(wizard.TntComboBoxTk, 10);
    EXPECT_EQ(Ids(registers), (QList<int>{Named}));
    EXPECT_EQ(Lines(registers).value(0),
              QStringLiteral("Neformalusis švietimas: Sporto būrelis [10 fizikos būrelis]") + semester);
    QWidget* keys = testenv::FocusOn(wizard.TntComboBoxTk);  // the combo has the focus for its line edit
    ASSERT_TRUE(keys);
    QTest::keyClicks(keys, QStringLiteral("x"));
    EXPECT_EQ(wizard.TargetClass, -1);
    EXPECT_EQ(Ids(registers), (QList<int>{Named})) << "not reloaded";
    Clear(wizard.TntComboBoxTk);
    EXPECT_EQ(Ids(registers), (QList<int>{Named, Colleagues}));

    // A locked semester lists no register.
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE am_sem SET ArUzrakintas = 1 WHERE ID = %1").arg(Semester)));
    Clear(wizard.TntComboBoxMokytojas);
    EXPECT_EQ(wizard.TeacherId, -1);
    EXPECT_EQ(registers->count(), 0);
}

TEST_F(SubstitutionWizardTest, TheSlotListHoldsTodaysEntriesOfTheRegisterWithoutALessonInTheirSlot) {
    const QStringList both{QStringLiteral("2 [08:55 - 09:40]"), QStringLiteral("3 [09:50 - 10:35]")};
    struct Case {
        const char* name;
        QString change;
        QStringList expected;
    };
    const QString today = QStringLiteral("GET_SAVAITES_DIENA_ID_14D(9101, CURDATE())");
    const Case cases[] = {
        {"today's two entries, not tomorrow's", QString(), both},
        {"a lesson at slot 2 leaves slot 3",
         QStringLiteral("CALL VESMAR_ADD_PAV_WIZARD(9101, NULL, 301, 9102, NULL, NULL);"),
         {QStringLiteral("3 [09:50 - 10:35]")}},
        {"the teacher's own lesson at slot 3 leaves slot 2",
         QStringLiteral("CALL VESMAR_ADD_PAV_WIZARD(9101, NULL, 302, 9103, NULL, NULL);"
                        "UPDATE pam_faktas SET PavaduotasID = NULL WHERE ID = (SELECT MAX(ID) FROM pam_faktas);"),
         {QStringLiteral("2 [08:55 - 09:40]")}},
        {"the entry's own times",
         QStringLiteral("UPDATE am_sem_tvark_det_klasmokt SET Pradzia = '09:00' WHERE ID = 9101;"),
         {QStringLiteral("2 [09:00 - 09:40]"), QStringLiteral("3 [09:50 - 10:35]")}},
        {"a day without a cycle day",
         QStringLiteral("UPDATE am_sem SET DataNuo = CURDATE() + INTERVAL 1 DAY WHERE ID = 9101;"),
         {}},
        {"a single inactive timetable is used",
         QStringLiteral("UPDATE am_sem_tvark SET ArAktyvus = 0 WHERE ID = 9101;"), both},
        {"several timetables none active",
         QStringLiteral("UPDATE am_sem_tvark SET ArAktyvus = 0 WHERE ID = 9101;"
                        "INSERT INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki, ArAktyvus)"
                        " VALUES (9102, 9101, CURDATE(), CURDATE(), 0);"),
         {}},
        {"two active timetables list a shared slot twice",
         QStringLiteral("INSERT INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki, ArAktyvus)"
                        " VALUES (9102, 9101, CURDATE(), CURDATE(), 1);"
                        "INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID)"
                        " VALUES (9104, 9102, %1, 9102, 9101);"
                        "INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, KlasesGrupesID, KlasesID)"
                        " VALUES (9104, 9104, 302, 'K9101', 9101);")
             .arg(today),
         {both[0], both[0], both[1]}},
        {"another teacher's entry is not the register's",
         QStringLiteral("UPDATE am_sem_tvark_det_klasmokt SET MokytojoID = 301 WHERE ID = 9102;"),
         {both[0]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.change.isEmpty()) ASSERT_TRUE(Sql(c.change));
        EXPECT_EQ(SlotsOf(Colleagues), c.expected);
        Reset();
    }
}

TEST_F(SubstitutionWizardTest, CreateMakesTheLessonInTheOneFreeSlotAndOpensItOverTheRegisterWindow) {
    // The lesson of slot 2 is held already: slot 3 is the one free slot, taken without a click.
    ASSERT_TRUE(Sql(QStringLiteral("CALL VESMAR_ADD_PAV_WIZARD(9101, NULL, 303, 9102, NULL, NULL);")));
    const int held = LastLesson();
    TFormPavadavimoWizard& wizard = Open();
    wizard.LoadDiaries();
    ChooseRegister(Colleagues);
    ASSERT_EQ(wizard.TntListBoxPamokos->count(), 1);
    EXPECT_EQ(wizard.TntListBoxPamokos->currentRow(), -1);
    MessageBoxSeam::InterceptScope seam;
    QTest::mouseClick(wizard.AdvGlowButtonCreate, Qt::LeftButton);

    const int made = LastLesson();
    ASSERT_GT(made, held);
    EXPECT_EQ(testenv::RootRows(WizardDb(), QStringLiteral("SELECT DATEDIFF(Data, CURDATE()), EilesNr, TIME_FORMAT("
                                                           "Pradzia, '%H:%i'), MokytojoID, PavaduotasID FROM pam_faktas"
                                                           " WHERE ID = %1")
                                                .arg(made)),
              QStringList{QStringLiteral("0\t9103\t09:50\t301\t302")})
        << "today, the slot, the creating teacher giving it in place of the register's";
    ASSERT_EQ(Cards.size(), 1u);
    EXPECT_EQ(Cards[0].Caller, &Register);
    EXPECT_EQ(Cards[0].LessonId, static_cast<unsigned int>(made));
    EXPECT_FALSE(Cards[0].FinalGrades);
    EXPECT_TRUE(Cards[0].Compact);
    EXPECT_TRUE(Cards[0].YearAndSemester);
    EXPECT_EQ(Cards[0].FilterTeacher, FilterMarker);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_FALSE(wizard.isVisible()) << "the wizard closes after the lesson";
}

TEST_F(SubstitutionWizardTest, CreateNeedsARegisterAndOfSeveralSlotsAChosenOneAndWithoutSlotsTheSchoolsLeave) {
    MessageBoxSeam::InterceptScope seam;
    // No register selected: nothing is made, whatever the school allows; the teacher is told to
    // choose one and the wizard stays.
    for (const int allow : {0, 2}) {
        SCOPED_TRACE(allow);
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE params SET AllowPavadavimai = %1 WHERE ID = 1").arg(allow)));
        TFormPavadavimoWizard& wizard = Open();
        wizard.LoadDiaries();
        QTest::mouseClick(wizard.AdvGlowButtonCreate, Qt::LeftButton);
        EXPECT_TRUE(wizard.isVisible());
        EXPECT_TRUE(NewLessons().isEmpty());
        const auto told = MessageBoxSeam::TakeShown();
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].Text, Lng(424));
        EXPECT_EQ(told[0].Kind, 0);
    }

    // Two free slots, none chosen: 636 and the wizard stays; a chosen one is used.
    TFormPavadavimoWizard& wizard = Open();
    wizard.LoadDiaries();
    ChooseRegister(Colleagues);
    ASSERT_EQ(wizard.TntListBoxPamokos->count(), 2);
    QTest::mouseClick(wizard.AdvGlowButtonCreate, Qt::LeftButton);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(636));
    EXPECT_EQ(shown[0].Kind, 0);
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_TRUE(NewLessons().isEmpty());
    wizard.TntListBoxPamokos->setCurrentRow(1);
    QTest::mouseClick(wizard.AdvGlowButtonCreate, Qt::LeftButton);
    EXPECT_EQ(NewLessons(), QStringList{QStringLiteral("0\t9103\t09:50\t10:35\t301\t302")});
    EXPECT_FALSE(wizard.isVisible());

    // No free slot (the consultation has no entries): the wizard closes without a lesson, saying
    // there is no free slot that day, unless the school allows lessons without a slot; then the
    // routine takes the semester's first slot.
    for (const int allow : {0, 1, 2}) {
        SCOPED_TRACE(allow);
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE params SET AllowPavadavimai = %1 WHERE ID = 1").arg(allow)));
        const int before = LastLesson();
        Cards.clear();
        TFormPavadavimoWizard& again = Open();
        again.LoadDiaries();
        ChooseRegister(Consultation);
        ASSERT_EQ(again.TntListBoxPamokos->count(), 0);
        QTest::mouseClick(again.AdvGlowButtonCreate, Qt::LeftButton);
        EXPECT_FALSE(again.isVisible());
        EXPECT_EQ(Cards.size(), allow == 2 ? 1u : 0u);
        if (allow == 2)
            EXPECT_EQ(testenv::RootRows(WizardDb(),
                                        QStringLiteral("SELECT EilesNr, TIME_FORMAT(Pradzia, '%H:%i'), MokytojoID,"
                                                       " PavaduotasID FROM pam_faktas WHERE ID > %1")
                                            .arg(before)),
                      QStringList{QStringLiteral("9101\t08:00\t301\t301")})
                << "the routine takes the semester's first slot and its times";
        else
            EXPECT_EQ(LastLesson(), before);
        const auto told = MessageBoxSeam::TakeShown();
        if (allow == 2) {
            EXPECT_TRUE(told.isEmpty());
        } else {
            ASSERT_EQ(told.size(), 1);
            EXPECT_EQ(told[0].Text, Lng(840));
            EXPECT_EQ(told[0].Kind, 0);
        }
    }
}

// The routine made no lesson (it answered no ID, or the server answered its call with an error,
// as when the routine is missing): the wizard closes as it does when no lesson is made, and says
// so. An answered error is no lost connection (642) and leaves nothing to try again.
TEST_F(SubstitutionWizardTest, ALessonTheRoutineDoesNotMakeClosesTheWizardSayingSo) {
    // The routine as the school database defines it, to put back after it is dropped.
    const QString schoolRoutines = QString::fromUtf8([] {
        QFile file(testenv::SourceDir() + QStringLiteral("/schooldb/routines_timetable.sql"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }());
    const qsizetype start = schoolRoutines.indexOf(QLatin1String("CREATE PROCEDURE VESMAR_ADD_PAV_WIZARD("));
    const qsizetype end = schoolRoutines.indexOf(QLatin1String("END //"), start);
    ASSERT_TRUE(start >= 0 && end > start);
    const QString routine = QStringLiteral("DELIMITER //\n") + schoolRoutines.mid(start, end + 6 - start) +
                            QStringLiteral("\nDELIMITER ;\n");
    const struct {
        const char* name;
        QString before, after;
    } refusals[] = {
        {"the routine answers no lesson",
         QStringLiteral("CREATE TRIGGER test_refuse_lesson BEFORE INSERT ON pam_faktas FOR EACH ROW "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused';"),
         QStringLiteral("DROP TRIGGER test_refuse_lesson;")},
        {"the server answers the call with an error", QStringLiteral("DROP PROCEDURE VESMAR_ADD_PAV_WIZARD;"), routine},
    };
    MessageBoxSeam::InterceptScope seam;
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(Sql(r.before));
        TFormPavadavimoWizard& wizard = Open();
        wizard.LoadDiaries();
        ChooseRegister(Colleagues);
        ASSERT_EQ(wizard.TntListBoxPamokos->count(), 2);
        wizard.TntListBoxPamokos->setCurrentRow(1);
        QTest::mouseClick(wizard.AdvGlowButtonCreate, Qt::LeftButton);
        ASSERT_TRUE(Sql(r.after));
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(841));
        EXPECT_EQ(shown[0].Kind, 0);
        EXPECT_FALSE(wizard.isVisible());
        EXPECT_TRUE(NewLessons().isEmpty());
        EXPECT_TRUE(Cards.empty());
    }
}

TEST_F(SubstitutionWizardTest, OutsideTheSemesterTheLessonDateIsAskedAndMustLieInTheEditWindow) {
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE params SET AllowPavadavimai = 2 WHERE ID = 1")));
    MessageBoxSeam::InterceptScope seam;

    // The day after the semester's last day still counts as inside: today, no dialog. The server's
    // today decides, as it decides the slots: the workstation's clock, a year off, does not.
    TDateTime::SetClock(QDateTime::currentDateTime().addYears(1));
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE am_sem SET DataIki = CURDATE() - INTERVAL 1 DAY WHERE ID = 9101")));
    {
        testenv::ModalScript none;
        TFormPavadavimoWizard& wizard = Open();
        wizard.LoadDiaries();
        ChooseRegister(Colleagues);
        EXPECT_EQ(wizard.TntListBoxPamokos->count(), 0) << "today has no cycle day";
        QTest::mouseClick(wizard.AdvGlowButtonCreate, Qt::LeftButton);
        EXPECT_TRUE(none.Shown.isEmpty());
        EXPECT_EQ(NewLessons(), QStringList{QStringLiteral("0\t9101\t08:00\t08:45\t301\t302")});
        EXPECT_EQ(Cards.size(), 1u);
        Cards.clear();
    }

    // Later: the date dialog bounded to the semester; cancelled, the wizard stays with its choices.
    ASSERT_TRUE(
        Sql(QStringLiteral("UPDATE am_sem SET DataNuo = CURDATE() - INTERVAL 40 DAY,"
                           " DataIki = CURDATE() - INTERVAL 5 DAY WHERE ID = 9101")));
    const QDate first = QDate::fromString(Value(QStringLiteral("SELECT CURDATE() - INTERVAL 40 DAY")), Qt::ISODate);
    const QDate last = first.addDays(35);
    const QDate tenDaysBack = last.addDays(-5);
    TFormPavadavimoWizard& wizard = Open();
    Pick(wizard.TntComboBoxMokytojas, 302);
    ChooseRegister(Colleagues);
    const int before = LastLesson();
    {
        testenv::ModalScript script({[&](QWidget* window) {
            auto* dates = qobject_cast<TFormChooseDates*>(window);
            ASSERT_NE(dates, nullptr);
            EXPECT_EQ(dates->parentWidget(), &wizard);
            EXPECT_EQ(dates->windowTitle(), Lng(783));
            EXPECT_EQ(dates->Label1->text(), Lng(784) + QStringLiteral(" ['") + first.toString(Qt::ISODate) +
                                                 QStringLiteral("' - '") + last.toString(Qt::ISODate) +
                                                 QStringLiteral("']"));
            EXPECT_GE(dates->Label1->width(), dates->Label1->sizeHint().width()) << "the label is shown whole";
            EXPECT_FALSE(dates->TntDateTimePicker2->isVisible());
            EXPECT_EQ(dates->TntDateTimePicker1->minimumDate(), first);
            EXPECT_EQ(dates->TntDateTimePicker1->maximumDate(), last);
            testenv::ClickButton(dates, "TntButtonCancel");
        }});
        QTest::mouseClick(wizard.AdvGlowButtonCreate, Qt::LeftButton);
        EXPECT_EQ(script.Shown, QStringList{QStringLiteral("TFormChooseDates")});
    }
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.TeacherId, 302);
    EXPECT_EQ(SelectedRegister(), Colleagues);
    EXPECT_EQ(LastLesson(), before);

    // Ten days back with a three-day edit window: a teacher is told 666 and nothing is made; the
    // wizard stays. An administrator gets the lesson on that day.
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE params SET DaysToEditLessons = 3 WHERE ID = 1")));
    const auto chooseTenDaysBack = [&](QWidget* window) {
        auto* dates = qobject_cast<TFormChooseDates*>(window);
        ASSERT_NE(dates, nullptr);
        dates->TntDateTimePicker1->setDate(tenDaysBack);
        testenv::ClickButton(dates, "TntButtonOK");
    };
    {
        testenv::ModalScript script({chooseTenDaysBack});
        QTest::mouseClick(wizard.AdvGlowButtonCreate, Qt::LeftButton);
    }
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(666));
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(LastLesson(), before);
    EXPECT_TRUE(Cards.empty());

    SignIn(303, true);
    wizard.UserId = 303;
    {
        testenv::ModalScript script({chooseTenDaysBack});
        QTest::mouseClick(wizard.AdvGlowButtonCreate, Qt::LeftButton);
    }
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_EQ(testenv::RootRows(WizardDb(), QStringLiteral("SELECT DATEDIFF(Data, CURDATE()), MokytojoID, PavaduotasID"
                                                           " FROM pam_faktas WHERE ID > %1")
                                                .arg(before)),
              QStringList{QStringLiteral("-10\t303\t302")});
    ASSERT_EQ(Cards.size(), 1u);
    EXPECT_EQ(Cards[0].LessonId, static_cast<unsigned int>(LastLesson()));
    EXPECT_FALSE(wizard.isVisible());
}

// The routine runs in a transaction of its own. Its COMMIT's answer lost once the server committed
// it: the wizard finds the lesson by its ID, says so and opens it; when the server cannot be
// reached for that look either, the teacher is told and the wizard stays, and the next Create
// opens the lesson made instead of making a second one. The routine's own answer lost inside the
// transaction stored nothing: the wizard says no lesson was made and closes, and the next wizard
// makes exactly one.
TEST_F(SubstitutionWizardTest, ALostAnswerOfTheRoutineNeverMakesASecondLesson) {
    ConnectThroughProxy();
    if (HasFatalFailure()) return;
    MessageBoxSeam::InterceptScope seam;
    const QString made = QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID > %1").arg(MaxLesson);
    const QStringList lesson{QStringLiteral("0\t9103\t09:50\t10:35\t301\t302")};
    const auto peek = faults::ConnectTo(WizardDb(), WizardDb().Port, Folder.Path());
    ASSERT_EQ(peek->ExecSQL("SET SESSION TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"), 0);
    enum class Way { Found, FoundAtTheNextCreate, LostInsideItsTransaction };
    for (const Way way : {Way::Found, Way::FoundAtTheNextCreate, Way::LostInsideItsTransaction}) {
        SCOPED_TRACE(way == Way::Found                  ? "the look finds the lesson"
                     : way == Way::FoundAtTheNextCreate ? "the look cannot reach the server"
                                                        : "the call's answer lost inside its transaction");
        const auto create = [&]() -> TFormPavadavimoWizard& {
            TFormPavadavimoWizard& wizard = Open();
            wizard.LoadDiaries();
            ChooseRegister(Colleagues);
            EXPECT_EQ(wizard.TntListBoxPamokos->count(), 2);
            wizard.TntListBoxPamokos->setCurrentRow(1);
            return wizard;
        };
        Cards.clear();
        TFormPavadavimoWizard& wizard = create();
        {
            const bool inside = way == Way::LostInsideItsTransaction;
            const auto armed =
                faults::Arm(faults::AfterStored, *Proxy, inside ? "CALL VESMAR_ADD_PAV_WIZARD(" : "COMMIT", [&] {
                    if (peek->SelectInt(made) < 1) return false;
                    if (way == Way::FoundAtTheNextCreate) Proxy->SetRefuseNew(true);
                    return true;
                });
            QTest::mouseClick(wizard.AdvGlowButtonCreate, Qt::LeftButton);
            ASSERT_TRUE(armed->Landed());
        }
        if (way == Way::LostInsideItsTransaction) {
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(841)});
            EXPECT_FALSE(wizard.isVisible());
            EXPECT_TRUE(Cards.empty());
            EXPECT_EQ(NewLessons(), QStringList()) << "nothing stored";
            QTest::mouseClick(create().AdvGlowButtonCreate, Qt::LeftButton);
            EXPECT_EQ(NewLessons(), lesson) << "the next wizard makes exactly one";
            ASSERT_EQ(Cards.size(), 1u);
            Reset();
            continue;
        }
        Main->ExecSQL("DO 0");  // a cut that came after the Create's last exchange is found here
        ASSERT_EQ(NewLessons(), lesson);
        if (way == Way::FoundAtTheNextCreate) {
            const auto shown = MessageBoxSeam::TakeShown();
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].Text, Lng(642));
            EXPECT_EQ(shown[0].Kind, 1);
            EXPECT_TRUE(wizard.isVisible());
            EXPECT_TRUE(Cards.empty());
            // The choices it was made of stay as they were sent until it is settled.
            for (const QWidget* choice : std::initializer_list<const QWidget*>{
                     wizard.TntComboBoxMokytojas, wizard.TntComboBoxDisc, wizard.TntComboBoxTk,
                     wizard.TntComboBoxKursas, wizard.TntListBoxDienynai, wizard.TntListBoxPamokos})
                EXPECT_FALSE(choice->isEnabled()) << choice->objectName().toStdString();
            Proxy->SetRefuseNew(false);
            QTest::mouseClick(wizard.AdvGlowButtonCreate, Qt::LeftButton);
            EXPECT_EQ(NewLessons(), lesson) << "the lesson made is opened, not made again";
        }
        const auto told = MessageBoxSeam::TakeShown();
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].Text, Lng(971)) << "found stored after all, and told so";
        ASSERT_EQ(Cards.size(), 1u);
        EXPECT_EQ(Cards[0].LessonId, static_cast<unsigned int>(LastLesson()));
        EXPECT_FALSE(wizard.isVisible());
        Reset();
    }
}

// Two teachers' wizards list the same free slot, and each creates the substitute lesson in it from
// a connection of its own: a colleague's stores his after this wizard listed the slot, or holds
// the register at the very moment this one's Create reaches the server and stores his lesson while
// this one waits. Either way the slot is checked where the lesson is made: one lesson is stored,
// and this wizard makes none and says there is no free slot.
TEST_F(SubstitutionWizardTest, TwoWizardsOnOneFreeSlotStoreOneLessonAndTheOtherIsToldTheSlotIsTaken) {
    ConnectThroughProxy();
    if (HasFatalFailure()) return;
    MessageBoxSeam::InterceptScope seam;
    const auto colleague = faults::ConnectTo(WizardDb(), WizardDb().Port, Folder.Path());
    const auto peek = faults::ConnectTo(WizardDb(), WizardDb().Port, Folder.Path());
    ASSERT_EQ(peek->ExecSQL("SET SESSION TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"), 0);
    const QString inTheSlot =
        QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID > %1 AND EilesNr = 9103").arg(MaxLesson);
    for (const bool atTheSameMoment : {false, true}) {
        SCOPED_TRACE(atTheSameMoment ? "at the same moment" : "meanwhile");
        Cards.clear();
        TFormPavadavimoWizard& wizard = Open();
        wizard.LoadDiaries();
        ChooseRegister(Colleagues);
        ASSERT_EQ(wizard.TntListBoxPamokos->count(), 2);
        wizard.TntListBoxPamokos->setCurrentRow(1);
        const PavadavimoWizardSql::Slot slot =
            wizard.TntListBoxPamokos->item(1)->data(Qt::UserRole).value<PavadavimoWizardSql::Slot>();
        // The colleague's wizard makes the lesson as this one does: its own transaction, the register
        // locked, the call.
        int colleaguesLesson = 0;
        const auto colleagueMakes = [&] {
            colleaguesLesson =
                colleague->StartTransaction() &&
                        colleague->SelectInt(PavadavimoWizardSql::LockRegister(Colleagues)) == Colleagues
                    ? colleague->SelectInt(PavadavimoWizardSql::AddLesson(Colleagues, QDate(), 303, &slot))
                    : 0;
        };
        {
            const auto other = faults::HoldStatement(*Proxy, "CALL VESMAR_ADD_PAV_WIZARD(", [&] {
                colleagueMakes();
                if (atTheSameMoment) {
                    // This wizard's Create goes on to the server while the colleague's is not
                    // committed: it waits for the register, or (were the slot not checked there)
                    // makes a second lesson at once.
                    Proxy->ReleaseHold();
                    QElapsedTimer clock;
                    clock.start();
                    while (testenv::RootValue(WizardDb(),
                                              QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX "
                                                             "WHERE trx_state = 'LOCK WAIT'")) == QStringLiteral("0") &&
                           peek->SelectInt(inTheSlot) < 2 && clock.elapsed() < faults::LongestWaitMs)
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    colleague->Commit();
                } else {
                    colleague->Commit();
                    Proxy->ReleaseHold();
                }
            });
            QTest::mouseClick(wizard.AdvGlowButtonCreate, Qt::LeftButton);
            ASSERT_TRUE(other->Landed());
        }
        ASSERT_GT(colleaguesLesson, 0);
        EXPECT_EQ(NewLessons(), QStringList{QStringLiteral("0\t9103\t09:50\t10:35\t303\t302")})
            << "the colleague's lesson only";
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(840));
        EXPECT_EQ(shown[0].Kind, 0);
        EXPECT_TRUE(Cards.empty());
        EXPECT_FALSE(wizard.isVisible());
        Reset();
    }
}

// Rights are those of now: the office switches the creating teacher off, or removes her row, just
// as the wizard's create goes to the server, after every check in front of it passed (the proxy
// holds the call meanwhile). The routine makes nothing, and she is told why with the
// switched-off account's text.
TEST_F(SubstitutionWizardTest, ACreateThatReachesTheServerAfterTheTeacherWasSwitchedOffMakesNothing) {
    ConnectThroughProxy();
    if (HasFatalFailure()) return;
    const QString restore = testenv::RestoreTeacherSql();
    ASSERT_TRUE(Sql(testenv::KeepTeacherSql(301)));
    const auto back = qScopeGuard([] { Sql(testenv::ForgetTeacherSql()); });
    const auto office = faults::ConnectTo(WizardDb(), WizardDb().Port, Folder.Path());
    MessageBoxSeam::InterceptScope seam;
    for (const auto& step : testenv::SwitchOffOrRemove(301)) {
        SCOPED_TRACE(step.What);
        TFormPavadavimoWizard& wizard = Open();
        wizard.LoadDiaries();
        ChooseRegister(Colleagues);
        ASSERT_EQ(wizard.TntListBoxPamokos->count(), 2);
        wizard.TntListBoxPamokos->setCurrentRow(1);
        Proxy->HoldRequest("CALL VESMAR_ADD_PAV_WIZARD(");
        bool switchedOff = false;
        std::thread officeAtWork([&] {
            QElapsedTimer clock;
            clock.start();
            while (!Proxy->HoldCaught() && clock.elapsed() < faults::LongestWaitMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            switchedOff = Proxy->HoldCaught() && office->ExecSQL(step.Sql) == 1;
            Proxy->ReleaseHold();
        });
        QTest::mouseClick(wizard.AdvGlowButtonCreate, Qt::LeftButton);
        officeAtWork.join();
        ASSERT_TRUE(switchedOff) << "the call reached the proxy and the office changed her row meanwhile";
        EXPECT_EQ(NewLessons(), QStringList());
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(Global::TeacherSwitchedOffText));
        EXPECT_TRUE(Cards.empty());
        ASSERT_TRUE(Sql(restore));
    }
}

// The register window's menu item with the factory start-up registers.
using SubstitutionMenuTest = registertest::RegisterWindowTest;

TEST_F(SubstitutionMenuTest, TheMenuItemOpensTheRealWizardOverTheWindowAndDeletesItAfterItsRun) {
    RegisterSubstitutionWizardForRegisterWindow();
    auto form = Open<TFormDienynas>(301, CurrentSemester(), false);
    ASSERT_TRUE(form->MainQuery);
    form->FilterValues.MokytojoID = FilterMarker;
    QPointer<QWidget> shown;
    testenv::ModalScript script({[&](QWidget* window) {
        shown = window;
        auto* wizard = qobject_cast<TFormPavadavimoWizard*>(window);
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(wizard->parentWidget(), form.get());
        EXPECT_EQ(wizard->SemesterId, form->SemesterId);
        EXPECT_EQ(wizard->Query, form->MainQuery.get());
        EXPECT_EQ(wizard->UserId, 301);
        EXPECT_EQ(wizard->FilterValues.MokytojoID, FilterMarker);
        EXPECT_GT(wizard->TntComboBoxMokytojas->count(), 0);
        testenv::ClickButton(wizard, "AdvGlowButtonClose");
    }});
    form->PavadavimoVedlys1->trigger();
    EXPECT_EQ(script.Shown, QStringList{QStringLiteral("TFormPavadavimoWizard")});
    EXPECT_EQ(script.Unexpected, 0);
    EXPECT_TRUE(shown.isNull()) << "deleted after its modal run";
}

}  // namespace
