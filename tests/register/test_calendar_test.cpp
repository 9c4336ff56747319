// The test-planning calendar against the demo school, offscreen, with the client clock set by
// each test: the markers of the demo class register, the day grid, the teacher mode, creating,
// deleting and commenting tests, banning days, a register of several classes and groups, and
// the register window's launcher.
//
// Demo: register 501 (511 in the second semester) is teacher 301's mathematics of class 9a
// (class 501 / 511), with two tests of 9a on Wednesday of the load week; 504 / 514 lists
// 'K501,G501'. The suite's own rows lie on five days D..D+4 about forty days away from the load
// week, inside the semester (IDs from 7500; each test removes what it made).
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextCursor>
#include <functional>

#include "core/GlobalAccess.h"
#include "core/GlobalLoaders.h"
#include "core/texts/Zinute.h"
#include "platform/AdvGrid.h"
#include "platform/MiniHtml.h"
#include "platform/PlannerCalendar.h"
#include "register/Fkontrolinis.h"
#include "register/Kontrolinissql.h"
#include "register_fixture.h"
#include "support/HostileStrings.h"
#include "support/ModalDriver.h"
#include "support/OfficeRights.h"
#include "support/PanelChoice.h"
#include "support/RowChoice.h"
#include "support/TypedTextKeys.h"
#include "support/Typing.h"

namespace {

using registertest::DemoDb;

QColor Named(const char* name) {
    return MiniHtml::NamedColor(QString::fromLatin1(name));
}

class TestCalendarTest : public registertest::RegisterWindowTest {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemoDb().Ok);
        const int semester = CurrentSemester();
        Register = semester == 3 ? 501 : 511;
        ClassId = Register;
        First = QDate::fromString(Value(QStringLiteral("SELECT DataNuo FROM am_sem WHERE ID = %1").arg(semester)),
                                  Qt::ISODate);
        Last = QDate::fromString(Value(QStringLiteral("SELECT DataIki FROM am_sem WHERE ID = %1").arg(semester)),
                                 Qt::ISODate);
        const QDate today = QDate::fromString(Value(QStringLiteral("SELECT CURDATE()")), Qt::ISODate);
        D = today.addDays(-40) > First.addDays(3) ? today.addDays(-40) : today.addDays(40);
        Pupil =
            Value(QStringLiteral("SELECT MIN(MokinioID) FROM am_sem_klases_mokiniai WHERE KlasesID = %1").arg(ClassId))
                .toInt();
        Pupils = Value(QStringLiteral("SELECT COUNT(*) FROM am_sem_klases_mokiniai WHERE KlasesID = %1").arg(ClassId))
                     .toInt();
    }

    void SetUp() override {
        RegisterWindowTest::SetUp();
        MessageBoxSeam::Intercept(true);
        ClearCommentOnSelect = true;
        MaxTest = Value(QStringLiteral("SELECT IFNULL(MAX(ID), 0) FROM kontrolinis_darbas")).toInt();
        // D: planned participation of a pupil; D+1: banned; D+2: one test; D+3: two tests of 9a
        // and one of another class; D+4: banned with a test.
        ASSERT_TRUE(Sql(
            QStringLiteral("INSERT INTO numat_dalyvavimas (ID, DataNuo, DataIki, DalyvavimoTipasID, Pastaba) VALUES "
                           "(7501, '%1', '%1', (SELECT MIN(ID) FROM dalyvavimo_tipai), 'Olimpiada');"
                           "INSERT INTO numat_dalyvavimas_mok_sar (NumatDalID, MokinioID) VALUES (7501, %7);"
                           "INSERT INTO kontrolinis_darbas_draudimas (ID, DraudimoData) VALUES (7501, '%2'), "
                           "(7502, '%5');"
                           "INSERT INTO kontrolinis_darbas (ID, IvedimoData, KontrolinioData, MokytojoID, "
                           "DisciplinosID, LygisID, ArKlase, KlasesGrupesID, Komentaras) VALUES "
                           "(7501, '2024-01-02 10:00:00', '%3', 301, 1, 0, 1, %6, 'Vienas'), "
                           "(7502, '2024-01-02 10:00:00', '%4', 301, 1, 0, 1, %6, 'Pirmas'), "
                           "(7503, '2024-01-02 10:00:00', '%4', 302, 5, 0, 1, %6, 'Antras'), "
                           "(7504, '2024-01-02 10:00:00', '%4', 302, 5, 0, 1, 99999, 'Kita klase'), "
                           "(7505, '2024-01-02 10:00:00', '%5', 301, 1, 0, 1, %6, 'Uzdrausta');")
                .arg(Day(0), Day(1), Day(2), Day(3), Day(4))
                .arg(ClassId)
                .arg(Pupil)));
        MainQuery = Global::NewMainQuery();
        SecondQuery = Global::NewMainQuery();
        SetClock(D.addDays(-1));
    }

    void TearDown() override {
        Form.reset();
        MessageBoxSeam::Intercept(false);
        TDateTime::ClearClock();
        ClearCommentOnSelect = true;
        Sql(QStringLiteral("DELETE FROM numat_dalyvavimas_mok_sar WHERE NumatDalID = 7501;"
                           "DELETE FROM numat_dalyvavimas WHERE ID = 7501;"
                           "DELETE FROM kontrolinis_darbas WHERE ID BETWEEN 7500 AND 7599 OR ID > %1;"
                           "DELETE FROM kontrolinis_darbas_draudimas WHERE DraudimoData BETWEEN '%2' AND '%3' "
                           "OR DraudimoData > '%4';")
                .arg(MaxTest)
                .arg(Day(-10), Day(10), Last.toString(Qt::ISODate)));
        SecondQuery.reset();
        MainQuery.reset();
        RegisterWindowTest::TearDown();
    }

    static QString Day(int offset) { return D.addDays(offset).toString(Qt::ISODate); }
    static void SetClock(QDate today) { TDateTime::SetClock(QDateTime(today, QTime(12, 0))); }

    void Open(int registerId = Register) {
        Form = std::make_unique<TKontrolinisForm>(nullptr);
        Form->SetDienynas(registerId, MainQuery.get(), SecondQuery.get());
    }
    void Choose(QDate day) {
        Form->PlannerCalendar1->setSelectedDate(day);  // as the user's choice
        ASSERT_EQ(Form->PlannerCalendar1->selectedDate(), day);
    }
    QList<QColor> Marks(int offset) const { return Form->PlannerCalendar1->Markers(D.addDays(offset)); }
    // The titles of the day grid's test columns.
    QStringList TestTitles() const {
        QStringList titles;
        for (int col = 3; col < Form->AdvStringGrid1->ColCount(); ++col) titles << Form->AdvStringGrid1->Cells(col, 0);
        return titles;
    }
    int TestColumn(int testId) const {
        for (int col = 3; col < Form->AdvStringGrid1->ColCount(); ++col)
            if (Form->AdvStringGrid1->Objects(col, 0) == testId) return col;
        return -1;
    }
    // The tests the comment tests make: after the suite's own (7501..7505).
    QString MadeHere() const { return QStringLiteral("ID > GREATEST(%1, 7505)").arg(MaxTest); }
    // A new test's comment typed on D+2, none chosen.
    void TypeNewTestComment() {
        Choose(D.addDays(2));
        testenv::TypeText(Form->TntMemoKomentaras, QStringLiteral("Trupmenos"));
    }
    // Test 7502 (D+3, "Pirmas") chosen and its comment typed on.
    void TypeOwnTestComment() {
        Choose(D.addDays(3));
        Form->AdvStringGrid1->OnClickCell(0, TestColumn(7502));
        testenv::TypeAtEnd(Form->TntMemoKomentaras, QStringLiteral(" ir lygtys"));
    }
    // The tests made here gone, 7502's comment as it was.
    void UndoComments() {
        Sql("DELETE FROM kontrolinis_darbas WHERE " + MadeHere() +
            "; UPDATE kontrolinis_darbas SET Komentaras = 'Pirmas' WHERE ID = 7502");
    }

    inline static int Register = 0;
    inline static int ClassId = 0;
    inline static int Pupil = 0;
    inline static int Pupils = 0;
    inline static QDate First, Last, D;
    int MaxTest = 0;
    QueryPtr MainQuery;
    QueryPtr SecondQuery;
    std::unique_ptr<TKontrolinisForm> Form;
};

TEST_F(TestCalendarTest, TheMarkersShowParticipationBansAndTestCountsOfTheClassesStudents) {
    Open();
    Form->show();
    EXPECT_TRUE(Form->RegisterMode);
    EXPECT_EQ(Form->Register.ArKlase, 1);
    EXPECT_EQ(Form->Register.KlasesGrupesID, ClassId);
    EXPECT_EQ(Form->PlannerCalendar1->selectedDate(), D.addDays(-1)) << "today by the client clock";
    EXPECT_EQ(Marks(0), QList<QColor>{Named("clInfoBk")});
    EXPECT_EQ(Marks(1), QList<QColor>{Named("clSilver")});
    EXPECT_EQ(Marks(2), QList<QColor>{Named("clYellow")});
    EXPECT_EQ(Marks(3), QList<QColor>{Named("clRed")});
    EXPECT_EQ(Marks(4), (QList<QColor>{Named("clSilver"), Named("clPurple")})) << "in the order they were added";
    // The demo's two tests of 9a on one day.
    const QDate demoDay = QDate::fromString(
        Value(QStringLiteral("SELECT KontrolinioData FROM kontrolinis_darbas WHERE ID = 501")), Qt::ISODate);
    EXPECT_EQ(Form->PlannerCalendar1->Markers(demoDay).value(0), Named("clRed"));
    EXPECT_TRUE(MessageBoxSeam::TakeShownTexts().isEmpty());

    // The day grid: the students, the day's participation note, an "X" per student and test;
    // the other class's test has no column.
    Choose(D);
    ASSERT_EQ(Form->AdvStringGrid1->RowCount(), Pupils + 1);
    EXPECT_EQ(Form->AdvStringGrid1->ColCount(), 3);
    EXPECT_EQ(Form->AdvStringGrid1->Cells(1, 0), Lng(244));
    const int pupilRow = Form->StudentRows.at(Pupil);
    EXPECT_EQ(Form->AdvStringGrid1->Objects(1, pupilRow), Pupil);
    EXPECT_EQ(Form->AdvStringGrid1->Cells(2, pupilRow), QStringLiteral("Olimpiada"));
    Choose(D.addDays(3));
    EXPECT_EQ(TestTitles(), (QStringList{"Matematika Bendrasis [vaiciuliene]", "Fizinis ugdymas Bendrasis [mockus]"}));
    for (const int test : {7502, 7503}) {
        const int col = TestColumn(test);
        ASSERT_GE(col, 3) << test;
        for (int row = 1; row <= Pupils; ++row) EXPECT_EQ(Form->AdvStringGrid1->Cells(col, row), QStringLiteral("X"));
    }
    EXPECT_EQ(TestColumn(7504), -1);
    EXPECT_EQ(Form->AdvStringGrid1->Cells(2, pupilRow), QString());

    // A click on a test's column shows its dates and comment and offers delete and save.
    Form->AdvStringGrid1->OnClickCell(0, TestColumn(7502));
    EXPECT_EQ(Form->SelectedTestID, 7502);
    EXPECT_EQ(Form->TntLabelDataEditable->text(), Day(3) + QStringLiteral(" (2024-01-02 10:00:00)"));
    EXPECT_EQ(Form->TntMemoKomentaras->toPlainText(), QStringLiteral("Pirmas"));
    EXPECT_TRUE(Form->TntButtonDelete->isEnabled() && Form->TntButton1->isEnabled());
    testenv::ClickRow(Form->AdvStringGrid1, 0, 1);  // a student's cell chooses no test
    EXPECT_FALSE(Form->TntButtonDelete->isEnabled());

    // Teacher mode: the register teacher's tests of the day, marks of his tests only; a click on
    // the title row selects nothing.
    Form->TntButton2->click();
    EXPECT_FALSE(Form->RegisterMode);
    EXPECT_FALSE(Form->TntButtonCreate->isEnabled());
    EXPECT_EQ(Form->TntButton2->text(), Lng(260));
    EXPECT_EQ(Form->AdvStringGrid1->ColCount(), 1);
    EXPECT_EQ(Marks(3), QList<QColor>{Named("clYellow")});
    EXPECT_EQ(Marks(0), QList<QColor>{Named("clInfoBk")}) << "participation is the register's in both modes";
    EXPECT_EQ(Form->AdvStringGrid1->RowCount(), 1) << "empty until a day is chosen";
    Choose(D.addDays(2));
    Choose(D.addDays(3));
    ASSERT_EQ(Form->AdvStringGrid1->RowCount(), 2);
    EXPECT_EQ(Form->AdvStringGrid1->Cells(0, 0), Lng(245));
    EXPECT_TRUE(Form->AdvStringGrid1->Cells(0, 1).startsWith(QStringLiteral("Matematika Bendrasis [9")));
    Form->AdvStringGrid1->OnClickCell(0, 0);
    EXPECT_EQ(Form->SelectedTestID, 0);
    EXPECT_FALSE(Form->TntButtonDelete->isEnabled());
    testenv::ClickRow(Form->AdvStringGrid1, 0, 0);
    EXPECT_EQ(Form->SelectedTestID, 7502);
    Form->TntButton2->click();
    EXPECT_TRUE(Form->RegisterMode);
    EXPECT_EQ(Form->TntButton2->text(), Lng(239));
}

TEST_F(TestCalendarTest, CreatingFollowsTheDayTheBanAndTheSemesterAndKeepsTheComment) {
    const QString made = QStringLiteral("SELECT COUNT(*) FROM kontrolinis_darbas WHERE ID > %1");
    const struct {
        const char* Name;
        unsigned int User;
        bool Admin;
        QDate Day;
        QStringList Shown;
        bool Stored;
    } cases[] = {
        {"a day before today", 301, false, D.addDays(-5), {Lng(248)}, false},
        {"a banned day", 301, false, D.addDays(1), {Lng(777)}, false},
        {"after the semester, teacher", 301, false, Last.addDays(3), {Lng(249)}, false},
        {"after the semester, administrator", 303, true, Last.addDays(3), {Lng(250), Lng(252)}, true},
        {"a free day", 301, false, D.addDays(2), {Lng(252)}, true},
        // Rights are those of now: demo teacher 5 is switched off, 9999 has no row (removed).
        {"a free day, the teacher switched off", 5, false, D.addDays(2), {Lng(Global::TeacherSwitchedOffText)}, false},
        {"a free day, the teacher removed", 9999, false, D.addDays(2), {Lng(Global::TeacherSwitchedOffText)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SignIn(c.User, c.Admin);
        Open();
        Choose(c.Day);
        Form->TntMemoKomentaras->setPlainText(QStringLiteral("Trupmenos,\nlygtys"));
        const int before = Value(made.arg(MaxTest)).toInt();
        Form->TntButtonCreate->click();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), c.Shown);
        EXPECT_EQ(Value(made.arg(MaxTest)).toInt(), before + (c.Stored ? 1 : 0));
        if (!c.Stored) continue;
        testenv::AdminSession admin(DemoDb());
        EXPECT_EQ(
            admin.Value(QStringLiteral("SELECT CONCAT(KontrolinioData, '|', MokytojoID, '|', ArKlase, '|', "
                                       "KlasesGrupesID, '|', Komentaras) FROM kontrolinis_darbas WHERE ID > %1 "
                                       "ORDER BY ID DESC LIMIT 1")
                            .arg(MaxTest)),
            QStringLiteral("%1|%2|1|%3|Trupmenos,\nlygtys").arg(c.Day.toString(Qt::ISODate)).arg(c.User).arg(ClassId));
        // The comment just typed stays; the day's grid and marks follow.
        EXPECT_EQ(Form->TntMemoKomentaras->toPlainText(), QStringLiteral("Trupmenos,\nlygtys"));
        EXPECT_TRUE(ClearCommentOnSelect);
        if (c.Day == D.addDays(2)) {
            EXPECT_EQ(Marks(2), QList<QColor>{Named("clRed")});
            EXPECT_EQ(TestTitles().size(), 2);
        }
    }
}

// A new test's comment runs through the hostile texts: stored with the new test as typed, or
// the test is not made; no statement touches another table.
TEST_F(TestCalendarTest, ANewTestsCommentIsStoredAsTypedOrTheTestIsNotMade) {
    SignIn(301, false);
    Open();
    Choose(D.addDays(2));
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    testenv::DbCanary canary(admin);
    const QString made = QStringLiteral("SELECT COUNT(*) FROM kontrolinis_darbas WHERE ID > %1").arg(MaxTest);
    const QString newest =
        QStringLiteral("SELECT Komentaras FROM kontrolinis_darbas WHERE ID > %1 ORDER BY ID DESC LIMIT 1").arg(MaxTest);
    for (const auto& [name, text] : testenv::HostileTexts()) {
        SCOPED_TRACE(name);
        const int before = admin.Value(made).toInt();
        Form->TntMemoKomentaras->setPlainText(text);
        const QString typed = Form->TntMemoKomentaras->toPlainText();
        Form->TntButtonCreate->click();
        const bool fits = testenv::FitsUtf8mb3(typed) && typed.toUtf8().size() <= 65535;  // a TEXT column
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(fits ? 252 : 251)});
        EXPECT_EQ(admin.Value(made).toInt(), before + (fits ? 1 : 0));
        if (fits) EXPECT_EQ(admin.Value(newest), typed);
        EXPECT_EQ(canary.Changed(), fits ? QStringList{"kontrolinis_darbas"} : QStringList());
    }
}

TEST_F(TestCalendarTest, DeletingAndCommentingFollowTheOwnerAndTheAdministratorsRights) {
    // An administrator deletes another teacher's test but may not reword it.
    SignIn(303, true);
    Open();
    Choose(D.addDays(3));
    Form->AdvStringGrid1->OnClickCell(0, TestColumn(7503));
    Form->TntMemoKomentaras->setPlainText(QStringLiteral("Kitaip"));
    Form->TntButton1->click();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(502)});
    EXPECT_EQ(Value(QStringLiteral("SELECT Komentaras FROM kontrolinis_darbas WHERE ID = 7503")),
              QStringLiteral("Antras"));
    MessageBoxSeam::PushAnswer(1);
    Form->TntButtonDelete->click();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(254), Lng(255)}));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM kontrolinis_darbas WHERE ID = 7503")), QStringLiteral("0"));
    EXPECT_EQ(Marks(3), QList<QColor>{Named("clYellow")});
    EXPECT_EQ(TestColumn(7503), -1);

    // Another teacher may not delete 301's test; No deletes nothing either.
    SignIn(302, false);
    Open();
    Choose(D.addDays(3));
    Form->AdvStringGrid1->OnClickCell(0, TestColumn(7502));
    MessageBoxSeam::PushAnswer(2);
    Form->TntButtonDelete->click();
    MessageBoxSeam::PushAnswer(1);
    Form->TntButtonDelete->click();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(254), Lng(254), Lng(257)}));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM kontrolinis_darbas WHERE ID = 7502")), QStringLiteral("1"));

    // The owner's comment runs through the hostile texts: stored as typed, or refused.
    SignIn(301, false);
    Open();
    Choose(D.addDays(3));
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    testenv::DbCanary canary(admin);
    const QString stored = QStringLiteral("SELECT Komentaras FROM kontrolinis_darbas WHERE ID = 7502");
    for (const auto& [name, text] : testenv::HostileTexts()) {
        SCOPED_TRACE(name);
        Form->AdvStringGrid1->OnClickCell(0, TestColumn(7502));
        const QString before = admin.Value(stored);
        Form->TntMemoKomentaras->setPlainText(text);
        const QString typed = Form->TntMemoKomentaras->toPlainText();
        Form->TntButton1->click();
        const bool fits = testenv::FitsUtf8mb3(typed) && typed.toUtf8().size() <= 65535;  // a TEXT column
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(fits ? 258 : 259)});
        EXPECT_EQ(admin.Value(stored), fits ? typed : before);
        EXPECT_EQ(canary.Changed(), fits && typed != before ? QStringList{"kontrolinis_darbas"} : QStringList());
    }
}

// A comment whose test was deleted after its teacher was read stores nothing and is not reported
// as stored; a comment saved as it stands, which changes no row, still is.
TEST_F(TestCalendarTest, ACommentWhoseTestWentMeanwhileIsNotReportedAsStored) {
    SignIn(301, false);
    Open();
    Choose(D.addDays(3));
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "test gone" : "saved as it stands");
        Form->AdvStringGrid1->OnClickCell(0, TestColumn(7502));
        // The teacher is read while the test is there; then it goes.
        Global::PrefetchScope read({TestCalendarSql::TestOwner(7502)});
        if (gone) ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM kontrolinis_darbas WHERE ID = 7502;")));
        Form->TntButton1->click();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(gone ? 259 : 258)});
    }
}

// Another copy of the program (a second connection) rewords the comment while the calendar shows
// it; here the teacher saves without changing it: the comment stays as the other copy stored it.
TEST_F(TestCalendarTest, ACommentSavedUnchangedKeepsWhatAnotherCopyStoredMeanwhile) {
    SignIn(301, false);
    Open();
    Choose(D.addDays(3));
    Form->AdvStringGrid1->OnClickCell(0, TestColumn(7502));
    const QString stored = QStringLiteral("SELECT Komentaras FROM kontrolinis_darbas WHERE ID = 7502");
    ASSERT_EQ(Form->TntMemoKomentaras->toPlainText(), Value(stored));
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE kontrolinis_darbas SET Komentaras = 'Kito lango' WHERE ID = 7502;")));
    Form->TntButton1->click();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(258)});
    EXPECT_EQ(Value(stored), QStringLiteral("Kito lango"));
}

// Rights are those of now: the office switches teacher 301 off, or removes her row, while her test
// calendar is open. Her test's comment and its delete are refused with the switched-off account's
// text; the test keeps its comment and stays.
TEST_F(TestCalendarTest, ACommentOrADeleteOfATeacherSwitchedOffOrRemovedMeanwhileIsRefused) {
    const QString restore = testenv::RestoreTeacherSql();
    ASSERT_TRUE(Sql(testenv::KeepTeacherSql(301)));
    const auto back = qScopeGuard([&] { Sql(testenv::ForgetTeacherSql()); });
    const QString stored = QStringLiteral(
        "SELECT CONCAT(COUNT(*), ' ', MAX(Komentaras)) FROM kontrolinis_darbas WHERE "
        "ID = 7502");
    for (const auto& office : testenv::SwitchOffOrRemove(301)) {
        SCOPED_TRACE(office.What);
        SignIn(301, false);
        Open();
        Form->show();
        Choose(D.addDays(3));
        Form->AdvStringGrid1->OnClickCell(0, TestColumn(7502));
        ASSERT_TRUE(Form->TntButton1->isEnabled() && Form->TntButtonDelete->isEnabled());
        ASSERT_TRUE(Sql(office.Sql));

        Form->TntMemoKomentaras->setPlainText(QStringLiteral("Kitaip"));
        ASSERT_TRUE(testenv::ClickButton(Form.get(), "TntButton1"));
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(Global::TeacherSwitchedOffText)});
        MessageBoxSeam::PushAnswer(1);
        ASSERT_TRUE(testenv::ClickButton(Form.get(), "TntButtonDelete"));
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(254), Lng(Global::TeacherSwitchedOffText)}));
        EXPECT_EQ(Value(stored), QStringLiteral("1 Pirmas"));
        ASSERT_TRUE(Sql(restore));
    }
}

TEST_F(TestCalendarTest, AnAdministratorBansAndFreesADayThroughTheQuestionsAndTheMarkersFollow) {
    SignIn(303, true);
    Open();
    EXPECT_FALSE(Form->TntButtonDraustiKontr->isHidden());
    const QDate day = D.addDays(5);
    Choose(day);
    MessageBoxSeam::PushAnswer(1);
    Form->TntButtonDraustiKontr->click();
    const QString quoted = QStringLiteral(" \"") + day.toString(Qt::ISODate) + QLatin1Char('"');
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(775) + quoted + "?", Lng(776) + quoted + "."}));
    EXPECT_EQ(Form->PlannerCalendar1->Markers(day), QList<QColor>{Named("clSilver")});
    EXPECT_GE(Form->GetDraudimoID(TDateTime::FromDate(day)), 1);
    MessageBoxSeam::PushAnswer(1);
    Form->TntButtonDraustiKontr->click();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(778) + quoted + "?", Lng(779) + quoted + "."}));
    EXPECT_TRUE(Form->PlannerCalendar1->Markers(day).isEmpty());
    EXPECT_EQ(Form->GetDraudimoID(TDateTime::FromDate(day)), 0);
    // No: nothing changes; a past day: refused at once.
    MessageBoxSeam::PushAnswer(2);
    Form->TntButtonDraustiKontr->click();
    EXPECT_EQ(Form->GetDraudimoID(TDateTime::FromDate(day)), 0);
    Choose(D.addDays(-3));
    Form->TntButtonDraustiKontr->click();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(775) + quoted + "?", Lng(774)}));

    // A teacher has no such button.
    SignIn(301, false);
    Open();
    EXPECT_TRUE(Form->TntButtonDraustiKontr->isHidden());
}

// Rights are those of now: while an administrator's question to ban a day, or to free a banned
// one, is open, the office switches her off or removes her row: her Yes changes nothing, and she is
// told why with the switched-off account's text. Another administrator doing the same meanwhile is
// no refusal: the day is banned or free as asked.
TEST_F(TestCalendarTest, ADayIsNeitherBannedNorFreedByAnAdministratorSwitchedOffWhileTheQuestionIsOpen) {
    const QString restore = testenv::RestoreTeacherSql();
    ASSERT_TRUE(Sql(testenv::KeepTeacherSql(303)));
    const auto back = qScopeGuard([&] { Sql(testenv::ForgetTeacherSql()); });
    const QDate day = D.addDays(5);
    const QString quoted = QStringLiteral(" \"") + day.toString(Qt::ISODate) + QLatin1Char('"');
    const QString ban = QStringLiteral("INSERT INTO kontrolinis_darbas_draudimas (DraudimoData) VALUES ('%1');")
                            .arg(day.toString(Qt::ISODate));
    const QString free = QStringLiteral("DELETE FROM kontrolinis_darbas_draudimas WHERE DraudimoData = '%1';")
                             .arg(day.toString(Qt::ISODate));
    for (const bool banned : {false, true}) {
        const QString question = Lng(banned ? 778 : 775) + quoted + "?";
        for (const auto& office : testenv::SwitchOffOrRemove(303)) {
            SCOPED_TRACE(std::string(banned ? "free, " : "ban, ") + office.What);
            ASSERT_TRUE(Sql(free + (banned ? ban : QString())));
            SignIn(303, true);
            Open();
            Choose(day);
            MessageBoxSeam::PushAnswer(Zinute::Yes, [&] { EXPECT_TRUE(Sql(office.Sql)); });
            Form->TntButtonDraustiKontr->click();
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{question, Lng(Global::TeacherSwitchedOffText)}));
            EXPECT_EQ(Form->GetDraudimoID(TDateTime::FromDate(day)) > 0, banned);
            ASSERT_TRUE(Sql(restore));
        }
        SCOPED_TRACE(banned ? "freed meanwhile" : "banned meanwhile");
        ASSERT_TRUE(Sql(free + (banned ? ban : QString())));
        Open();
        Choose(day);
        MessageBoxSeam::PushAnswer(Zinute::Yes, [&] { EXPECT_TRUE(Sql(banned ? free : ban)); });
        Form->TntButtonDraustiKontr->click();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{question, Lng(banned ? 779 : 776) + quoted + "."}));
        EXPECT_EQ(Form->GetDraudimoID(TDateTime::FromDate(day)) > 0, !banned);
    }
    ASSERT_TRUE(Sql(free));
}

TEST_F(TestCalendarTest, ARegisterOfSeveralClassesAndGroupsWorksWithItsFirstClass) {
    const int listed = Register + 3;  // 'K501,G501' (or 'K511,G511')
    ASSERT_EQ(Value(QStringLiteral("SELECT KlasesGrupesList FROM dienynai WHERE ID = %1").arg(listed)),
              QStringLiteral("K%1,G%1").arg(ClassId));
    Open(listed);
    EXPECT_EQ(Form->Register.ArKlase, 1);
    EXPECT_EQ(Form->Register.KlasesGrupesID, ClassId);
    EXPECT_EQ(Marks(3), QList<QColor>{Named("clRed")});
    Choose(D.addDays(3));
    EXPECT_EQ(Form->AdvStringGrid1->RowCount(), Pupils + 1);
    EXPECT_GE(TestColumn(7502), 3);

    // Entries that are no class or group give none.
    int kind = -1, id = -1;
    EXPECT_TRUE(TestCalendarSql::ParseClassGroup(QStringLiteral("G5,K12"), kind, id));
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(id, 5);
    for (const char* list : {"", "K", "X12", "K12x", "12"})
        EXPECT_FALSE(TestCalendarSql::ParseClassGroup(QString::fromLatin1(list), kind, id)) << list;
}

TEST_F(TestCalendarTest, TheRegisterWindowShowsTheCalendarOfTheSelectedRegisterOnly) {
    QWidget owner;
    registertest::WatchedRegister form(&owner, 301, CurrentSemester(), false);
    form.AdvGlowButtonKontrolinis->click();  // nothing selected: nothing shown
    auto* item = new QListWidgetItem(QStringLiteral("Matematika"), form.TntListBoxDienynai);
    item->setData(Qt::UserRole, Register);
    form.TntListBoxDienynai->setCurrentItem(item);
    bool seen = false;
    testenv::WhenModal([&](QWidget* window) {
        auto* calendar = qobject_cast<TKontrolinisForm*>(window);
        ASSERT_NE(calendar, nullptr);
        seen = true;
        EXPECT_EQ(calendar->parentWidget(), &form);
        EXPECT_EQ(calendar->RegisterId, Register);
        EXPECT_EQ(calendar->MainQuery, form.MainQuery.get());
        EXPECT_EQ(calendar->SecondQuery, form.SecondQuery.get());
        EXPECT_EQ(calendar->windowTitle(), Lng(237));
        EXPECT_EQ(calendar->AdvStringGrid1->Cells(1, 0), Lng(244)) << "the day grid of today at showing";
        testenv::ClickButton(window, "TntButtonCancel");
    });
    form.AdvGlowButtonKontrolinis->click();
    EXPECT_TRUE(seen);
}

TEST_F(TestCalendarTest, EscKeepsTheCalendarWithItsTypedCommentAndTabLeavesTheComment) {
    Open();
    Form->TntMemoKomentaras->setPlainText(QStringLiteral("Kontrolinis"));
    EXPECT_EQ(testenv::EscLosesTypedText(*Form), "");
    EXPECT_EQ(testenv::BoxesKeepingTab(*Form), "");
}

// The close box and the Cancel button ask while the comment holds typing no save stored (text
// 862): Yes saves it onto the chosen test, or announces a test with it when none is chosen, and
// closes once stored; No closes; Cancel keeps the calendar with the comment. A comment only shown
// and nothing typed close without a question.
TEST_F(TestCalendarTest, TheCloseBoxAsksBeforeATypedCommentIsThrownAwayAndOnlyThen) {
    SignIn(301, false);
    const QString made = "SELECT COUNT(*) FROM kontrolinis_darbas WHERE " + MadeHere();
    const QString comment = QStringLiteral("SELECT Komentaras FROM kontrolinis_darbas WHERE ID = 7502");
    const auto newTest = [this] { TypeNewTestComment(); };
    const auto ownTest = [this] { TypeOwnTestComment(); };
    const struct {
        const char* Name;
        std::function<void()> Prepare;
        int Answer;  // Zinute::None: no question expected
        QStringList Shown;
        bool Closed;
        QString Made;     // tests made
        QString Comment;  // of test 7502
    } cases[] = {
        {"nothing typed", [this] { Choose(D.addDays(2)); }, Zinute::None, {}, true, "0", "Pirmas"},
        {"a test's comment shown, then a pupil's cell",
         [this] {
             Choose(D.addDays(3));
             Form->AdvStringGrid1->OnClickCell(0, TestColumn(7502));
             testenv::ClickRow(Form->AdvStringGrid1, 0, 1);
         },
         Zinute::None,
         {},
         true,
         "0",
         "Pirmas"},
        {"a new test's comment, No", newTest, Zinute::No, {Lng(862)}, true, "0", "Pirmas"},
        {"a new test's comment, Cancel", newTest, Zinute::Cancelled, {Lng(862)}, false, "0", "Pirmas"},
        {"a new test's comment, Yes", newTest, Zinute::Yes, {Lng(862), Lng(252)}, true, "1", "Pirmas"},
        {"a test's comment, No", ownTest, Zinute::No, {Lng(862)}, true, "0", "Pirmas"},
        {"a test's comment, Cancel", ownTest, Zinute::Cancelled, {Lng(862)}, false, "0", "Pirmas"},
        {"a test's comment, Yes", ownTest, Zinute::Yes, {Lng(862), Lng(258)}, true, "0", "Pirmas ir lygtys"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Open();
        Form->show();
        c.Prepare();
        MessageBoxSeam::TakeShownTexts();
        if (c.Answer != Zinute::None) MessageBoxSeam::PushAnswer(c.Answer);
        Form->close();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), c.Shown);
        EXPECT_EQ(Form->isVisible(), !c.Closed);
        EXPECT_EQ(Value(made), c.Made);
        EXPECT_EQ(Value(comment), c.Comment);
        UndoComments();
    }
    // The Cancel button asks as the close box does.
    Open();
    Form->show();
    newTest();
    MessageBoxSeam::TakeShownTexts();
    MessageBoxSeam::PushAnswer(Zinute::Cancelled);
    testenv::ClickButton(Form.get(), "TntButtonCancel");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(862)});
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->TntMemoKomentaras->toPlainText(), QStringLiteral("Trupmenos"));
    MessageBoxSeam::PushAnswer(Zinute::No);
    testenv::ClickButton(Form.get(), "TntButtonCancel");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(862)});
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Value(made), "0");
}

// What would throw a typed comment away in the calendar asks first (text 866): another day, another
// test's cell, the switch to the teacher's tests. Yes stores it where it was typed (a new test on
// the day it was typed for, or the chosen test) and goes on; No goes on without it; Cancel stays
// with the comment, on its day and test. The comment's own test's cell keeps it unasked.
TEST_F(TestCalendarTest, AnotherDayTestOrModeAsksBeforeATypedCommentIsThrownAway) {
    SignIn(301, false);
    const QString made =
        "SELECT IFNULL(GROUP_CONCAT(CONCAT(KontrolinioData, ' ', Komentaras)), '') FROM "
        "kontrolinis_darbas WHERE " +
        MadeHere();
    const QString comment = QStringLiteral("SELECT Komentaras FROM kontrolinis_darbas WHERE ID = 7502");
    const auto newTest = [this] { TypeNewTestComment(); };
    const auto ownTest = [this] { TypeOwnTestComment(); };
    // As the teacher's choice; the calendar may stay where it was.
    const auto otherDay = [this] { Form->PlannerCalendar1->setSelectedDate(D.addDays(3)); };
    const auto otherTest = [this] {
        Form->AdvStringGrid1->OnClickCell(0, TestColumn(7503));
        testenv::Settle();
    };
    const auto teacherMode = [this] { Form->TntButton2->click(); };
    const QString newMade = Day(2) + " Trupmenos";
    const struct {
        const char* Name;
        std::function<void()> Prepare, Act;
        int Answer;  // Zinute::None: no question expected
        QStringList Shown;
        QDate Day;        // the calendar's day after
        int Test;         // the test chosen after
        QString Memo;     // the comment box after
        QString Made;     // tests made
        QString Comment;  // of test 7502
    } cases[] = {
        {"nothing typed, another day",
         [this] { Choose(D.addDays(2)); },
         otherDay,
         Zinute::None,
         {},
         D.addDays(3),
         0,
         "",
         "",
         "Pirmas"},
        {"a new test's comment, another day, Cancel",
         newTest,
         otherDay,
         Zinute::Cancelled,
         {Lng(866)},
         D.addDays(2),
         0,
         "Trupmenos",
         "",
         "Pirmas"},
        {"a new test's comment, another day, No",
         newTest,
         otherDay,
         Zinute::No,
         {Lng(866)},
         D.addDays(3),
         0,
         "",
         "",
         "Pirmas"},
        {"a new test's comment, another day, Yes",
         newTest,
         otherDay,
         Zinute::Yes,
         {Lng(866), Lng(252)},
         D.addDays(3),
         0,
         "",
         newMade,
         "Pirmas"},
        {"a test's comment, its own cell",
         ownTest,
         [this] { testenv::ClickRow(Form->AdvStringGrid1, 0, TestColumn(7502)); },
         Zinute::None,
         {},
         D.addDays(3),
         7502,
         "Pirmas ir lygtys",
         "",
         "Pirmas"},
        {"a test's comment, another test, Cancel",
         ownTest,
         otherTest,
         Zinute::Cancelled,
         {Lng(866)},
         D.addDays(3),
         7502,
         "Pirmas ir lygtys",
         "",
         "Pirmas"},
        {"a test's comment, another test, Yes",
         ownTest,
         otherTest,
         Zinute::Yes,
         {Lng(866), Lng(258)},
         D.addDays(3),
         7503,
         "Antras",
         "",
         "Pirmas ir lygtys"},
        // A pupil's cell chooses no test: none is left chosen.
        {"a test's comment, a pupil's cell, No",
         ownTest,
         [this] { testenv::ClickRow(Form->AdvStringGrid1, 0, 1); },
         Zinute::No,
         {Lng(866)},
         D.addDays(3),
         0,
         "",
         "",
         "Pirmas"},
        {"a new test's comment, the teacher's tests, Cancel",
         newTest,
         teacherMode,
         Zinute::Cancelled,
         {Lng(866)},
         D.addDays(2),
         0,
         "Trupmenos",
         "",
         "Pirmas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Open();
        Form->show();
        c.Prepare();
        MessageBoxSeam::TakeShownTexts();
        if (c.Answer != Zinute::None) MessageBoxSeam::PushAnswer(c.Answer);
        c.Act();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), c.Shown);
        EXPECT_EQ(Form->PlannerCalendar1->selectedDate(), c.Day);
        EXPECT_EQ(Form->SelectedTestID, c.Test);
        EXPECT_EQ(Form->TntMemoKomentaras->toPlainText(), c.Memo);
        EXPECT_EQ(Form->RegisterMode, true);
        EXPECT_EQ(Value(made), c.Made);
        EXPECT_EQ(Value(comment), c.Comment);
        Form->TntButtonCancel->click();
        UndoComments();
    }
}

// After Create the comment is the new test's: more typed into it, then another day or the close
// box answered Yes, stores it onto that test. One test is stored, with the whole comment.
TEST_F(TestCalendarTest, ACommentAddedToAfterCreateIsSavedOntoTheTestJustCreated) {
    SignIn(301, false);
    const QString made =
        "SELECT IFNULL(GROUP_CONCAT(CONCAT(KontrolinioData, ' ', Komentaras)), '') FROM kontrolinis_darbas WHERE " +
        MadeHere();
    const struct {
        const char* Name;
        int Question;
        std::function<void()> Act;
    } ways[] = {
        {"another day", 866, [this] { Form->PlannerCalendar1->setSelectedDate(D.addDays(3)); }},
        {"the close box", 862, [this] { Form->close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        Open();
        Form->show();
        TypeNewTestComment();
        testenv::ClickButton(Form.get(), "TntButtonCreate");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(252)});
        EXPECT_EQ(Value(made), Day(2) + " Trupmenos");
        const int created = Value("SELECT MAX(ID) FROM kontrolinis_darbas WHERE " + MadeHere()).toInt();
        EXPECT_EQ(Form->SelectedTestID, created) << "the test just made is the chosen one";
        EXPECT_TRUE(Form->TntButton1->isEnabled());
        EXPECT_FALSE(Form->HoldsUnsavedText());

        testenv::TypeAtEnd(Form->TntMemoKomentaras, QStringLiteral(" ir lygtys"));
        MessageBoxSeam::PushAnswer(Zinute::Yes);
        way.Act();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(way.Question), Lng(258)}));
        EXPECT_EQ(Value(made), Day(2) + " Trupmenos ir lygtys") << "one test, with the whole comment";
        UndoComments();
    }
}

// Yes whose save cannot store the comment says why and keeps the calendar with it: a test deleted
// since it was chosen (text 875), and no test chosen where none can be announced, in the teacher's
// tests (text 874). Nothing is stored; No then closes.
TEST_F(TestCalendarTest, YesThatCannotStoreTheCommentSaysWhyAndTheCalendarStays) {
    SignIn(301, false);
    const QString tests = QStringLiteral("SELECT COUNT(*) FROM kontrolinis_darbas");
    const struct {
        const char* Name;
        std::function<void()> Prepare;
        int Why;
    } cases[] = {
        {"a test deleted meanwhile",
         [this] {
             TypeOwnTestComment();
             ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM kontrolinis_darbas WHERE ID = 7502")));
         },
         875},
        {"the teacher's tests, none chosen",
         [this] {
             Form->TntButton2->click();
             Choose(D.addDays(3));
             testenv::TypeText(Form->TntMemoKomentaras, QStringLiteral("Trupmenos"));
         },
         874},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Open();
        Form->show();
        c.Prepare();
        const QString before = Value(tests);
        const QString typed = Form->TntMemoKomentaras->toPlainText();
        MessageBoxSeam::TakeShownTexts();
        MessageBoxSeam::PushAnswer(Zinute::Yes);
        Form->close();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(862), Lng(c.Why)}));
        EXPECT_TRUE(Form->isVisible());
        EXPECT_EQ(Form->TntMemoKomentaras->toPlainText(), typed);
        EXPECT_EQ(Value(tests), before);
        MessageBoxSeam::PushAnswer(Zinute::No);
        Form->close();
        EXPECT_FALSE(Form->isVisible());
        EXPECT_EQ(Value(tests), before);
        Sql(QStringLiteral("INSERT IGNORE INTO kontrolinis_darbas (ID, IvedimoData, KontrolinioData, MokytojoID, "
                           "DisciplinosID, LygisID, ArKlase, KlasesGrupesID, Komentaras) VALUES (7502, "
                           "'2024-01-02 10:00:00', '%1', 301, 1, 0, 1, %2, 'Pirmas')")
                .arg(Day(3))
                .arg(ClassId));
    }
}

// The date line, the comment and the test's buttons follow the test chosen in the day grid at every
// move of the keys and the mouse (Right and Left go from test to test; a pupil's cell chooses none:
// an empty comment for a new test, the buttons off); a typed comment asks before the move, and
// Atšaukti keeps its test highlighted. The comment's save after any move writes the highlighted
// test's comment and no other test's; the title of a test column chooses that test, and a test
// just made is chosen with its cell highlighted.
TEST_F(TestCalendarTest, TheCommentFollowsTheChosenTestAndItsSaveWritesThatTestOnly) {
    SignIn(301, false);
    // D+3: 7502 (own), 7503 (another teacher's), 7506 and 7507 (own).
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO kontrolinis_darbas (ID, IvedimoData, KontrolinioData, MokytojoID, "
                                   "DisciplinosID, LygisID, ArKlase, KlasesGrupesID, Komentaras) VALUES "
                                   "(7506, '2024-01-03 09:00:00', '%1', 301, 1, 0, 1, %2, 'Trečias'), "
                                   "(7507, '2024-01-04 09:00:00', '%1', 301, 1, 0, 1, %2, '');")
                        .arg(Day(3))
                        .arg(ClassId)));
    ASSERT_GE(Pupils, 3);
    const QString comments = QStringLiteral(
        "SELECT GROUP_CONCAT(ID, ':', Komentaras ORDER BY ID SEPARATOR '|') FROM kontrolinis_darbas WHERE ID BETWEEN "
        "7501 AND 7507");
    const auto stored = [](int test) {
        if (test < 1) return QStringList{QString(), QString()};
        return QStringList{
            Value(QStringLiteral("SELECT CONCAT(KontrolinioData, ' (', IvedimoData, ')') FROM kontrolinis_darbas "
                                 "WHERE ID = %1")
                      .arg(test)),
            Value(QStringLiteral("SELECT Komentaras FROM kontrolinis_darbas WHERE ID = %1").arg(test))};
    };
    const auto start = [this] {
        if (!Form) {
            Open();
            Form->resize(760, 900);
            Form->show();
        }
        Choose(D.addDays(2));
        Choose(D.addDays(3));
        ASSERT_EQ(TestColumn(7506), 5);
        testenv::ClickRow(Form->AdvStringGrid1, 1, TestColumn(7506));
    };
    testenv::PanelList list;
    list.Name = "test calendar";
    list.View = [this] { return static_cast<QAbstractItemView*>(Form->AdvStringGrid1); };
    list.Start = [&] {
        Form.reset();
        start();
    };
    list.RecordOf = [this](const QModelIndex& cell) {
        return cell.column() > 2 ? static_cast<int>(Form->AdvStringGrid1->Objects(cell.column(), 0)) : 0;
    };
    list.Stored = stored;
    list.Shown = [this] {
        return QStringList{Form->TntLabelDataEditable->text(), Form->TntMemoKomentaras->toPlainText()};
    };
    list.Enabled = [this] {
        const bool on[] = {Form->TntButtonDelete->isEnabled(), Form->TntButton1->isEnabled()};
        if (on[0] != on[1]) ADD_FAILURE() << "delete and save disagree";
        return on[0] && on[1];
    };
    list.Type = [this] { testenv::TypeAtEnd(Form->TntMemoKomentaras, QStringLiteral(" +")); };
    list.Question = UnsavedText::BeforeAnotherDayOrTest;
    testenv::RunPanelMoves(list);

    const QString before = Value(comments);
    for (const testenv::PanelMove& move : testenv::PanelMoves()) {
        SCOPED_TRACE(std::string("save after ") + move.Name);
        Form.reset();
        start();
        move.Act(Form->AdvStringGrid1);
        testenv::Settle();
        const int chosen = testenv::ChosenRecord(list);
        ASSERT_EQ(Form->SelectedTestID, chosen);
        if (chosen >= 1) {
            testenv::TypeAtEnd(Form->TntMemoKomentaras, QStringLiteral(" +"));
            testenv::ClickButton(Form.get(), "TntButton1");
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(chosen == 7503 ? 502 : 258)});
        } else {
            EXPECT_FALSE(Form->TntButton1->isEnabled());
        }
        const QStringList after = Value(comments).split('|');
        const QStringList was = before.split('|');
        ASSERT_EQ(after.size(), was.size());
        for (int i = 0; i < was.size(); ++i) {
            const bool written = chosen >= 1 && chosen != 7503 && was[i].startsWith(QString::number(chosen) + ':');
            EXPECT_EQ(after[i], written ? was[i] + " +" : was[i]);
        }
        Sql(
            QStringLiteral("UPDATE kontrolinis_darbas SET Komentaras = TRIM(TRAILING ' +' FROM Komentaras) WHERE ID "
                           "BETWEEN 7501 AND 7507"));
        ASSERT_EQ(Value(comments), before);
    }

    // A test column's title chooses its test; Sukurti chooses the test it made, its cell
    // highlighted, and Ištrinti then deletes that one.
    Form.reset();
    start();
    Form->AdvStringGrid1->OnClickCell(0, TestColumn(7502));
    testenv::Settle();
    EXPECT_EQ(testenv::ChosenRecord(list), 7502);
    EXPECT_EQ(Form->SelectedTestID, 7502);
    testenv::ClickRow(Form->AdvStringGrid1, 0, 1);  // a pupil's cell: no test, a new test's comment
    testenv::TypeText(Form->TntMemoKomentaras, QStringLiteral("Naujas"));
    testenv::ClickButton(Form.get(), "TntButtonCreate");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(252)});
    const int created = Value(QStringLiteral("SELECT MAX(ID) FROM kontrolinis_darbas")).toInt();
    ASSERT_GT(created, 7507);
    EXPECT_EQ(testenv::ChosenRecord(list), created);
    EXPECT_EQ(Form->SelectedTestID, created);
    EXPECT_EQ(Form->TntMemoKomentaras->toPlainText(), QStringLiteral("Naujas"));
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    testenv::ClickButton(Form.get(), "TntButtonDelete");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(254), Lng(255)}));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM kontrolinis_darbas WHERE ID = %1").arg(created)), "0");
    EXPECT_EQ(testenv::ChosenRecord(list), 0) << "after a delete nothing is chosen";
    EXPECT_FALSE(Form->TntButtonDelete->isEnabled());
    EXPECT_EQ(Value(comments), before);
}

}  // namespace

// Delete takes the test shown (chosen by a click) while the teacher sees it highlighted, or none:
// never a row that only has the keyboard, nor the test shown while the highlight went elsewhere.
// The teacher's tests of a day, one a row.
TEST_F(TestCalendarTest, DeleteTakesTheHighlightedTestOrNone) {
    SignIn(301, false);
    const QString tests = QStringLiteral(
        "SELECT GROUP_CONCAT(ID ORDER BY ID) FROM kontrolinis_darbas WHERE ID BETWEEN "
        "7511 AND 7514");
    const QString all = QStringLiteral("7511,7512,7513,7514");
    for (const testenv::RowChoiceCase& c : testenv::RowChoiceCases()) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM kontrolinis_darbas WHERE ID BETWEEN 7511 AND 7514;"
                                       "INSERT INTO kontrolinis_darbas (ID, IvedimoData, KontrolinioData, MokytojoID, "
                                       "DisciplinosID, LygisID, ArKlase, KlasesGrupesID, Komentaras) VALUES "
                                       "(7511, NOW(), '%1', 301, 1, 0, 1, %2, 'A'), (7512, NOW(), '%1', 301, 1, 0, 1, "
                                       "%2, 'B'), (7513, NOW(), '%1', 301, 1, 0, 1, %2, 'C'), (7514, NOW(), '%1', 301, "
                                       "1, 0, 1, %2, 'D');")
                            .arg(Day(6))
                            .arg(ClassId)));
        Open();
        Form->show();
        Form->TntButton2->click();  // the teacher's tests
        Choose(D.addDays(5));
        Choose(D.addDays(6));
        TAdvStringGrid* grid = Form->AdvStringGrid1;
        ASSERT_EQ(grid->RowCount(), 5);
        c.Act(grid, 1, 0);
        // The test shown follows the highlight, by the keys as by the mouse.
        const std::optional<int> chosen = testenv::ChosenAfter(c, grid, 1);
        EXPECT_EQ(chosen ? grid->Objects(0, *chosen + 1) : 0, Form->SelectedTestID);
        const QString deleted = chosen ? QString::number(grid->Objects(0, *chosen + 1)) : QString();
        if (chosen) MessageBoxSeam::PushAnswer(Zinute::Yes);
        if (Form->TntButtonDelete->isEnabled()) testenv::ClickButton(Form.get(), "TntButtonDelete");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), chosen ? (QStringList{Lng(254), Lng(255)}) : QStringList());
        QStringList left = all.split(',');
        left.removeAll(deleted);
        EXPECT_EQ(Value(tests), left.join(','));
    }
}
