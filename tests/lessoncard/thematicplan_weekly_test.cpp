// The weekly plans of the thematic-plan dialog against the real server, driven through the tab's
// named controls with the client clock on Wednesday 2025-01-15: the suggested week, the inclusive
// overlap check, a plan and its topics saved together or not at all, approved plans, a plan
// without a subject object, many topics, hostile texts and the weekly activity report.
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextCursor>
#include <algorithm>
#include <functional>

#include "core/GlobalAccess.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/Zinute.h"
#include "support/HostileStrings.h"
#include "support/ModalDriver.h"
#include "support/ReportServerStandIn.h"
#include "support/RowChoice.h"
#include "support/StatementCounter.h"
#include "support/Typing.h"
#include "support/faults_fixture.h"
#include "thematicplan_fixture.h"

namespace {

using cardtest::Class9a;
using cardtest::FreeKey;
using cardtest::Mockus;
using cardtest::TestObject;
using cardtest::Vaiciuliene;
using testsupport::ReportServerStandIn;

// The demo school's own weekly plans; every other one is a test's.
constexpr const char* DemoPlans = "501, 502";

QDate D(int month, int day) {
    return QDate(2025, month, day);
}
QString Iso(const QDate& date) {
    return date.toString(Qt::ISODate);
}

class ThematicPlanWeekly : public cardtest::ThematicPlanTest {
protected:
    void SetUp() override {
        ThematicPlanTest::SetUp();
        if (HasFatalFailure()) return;
        TDateTime::SetClock(QDateTime(D(1, 15), QTime(10, 30)));  // a Wednesday
        MessageBoxSeam::Intercept(true);
    }
    void TearDown() override {
        MessageBoxSeam::Intercept(false);
        Sql(QStringLiteral("DROP TRIGGER IF EXISTS weekly_second_link;"
                           "DROP TRIGGER IF EXISTS weekly_no_delete;"
                           "DELETE FROM am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas WHERE TrumpPasiekID "
                           "NOT IN (%1);"
                           "DELETE FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID NOT IN (%1);")
                .arg(DemoPlans));
        ThematicPlanTest::TearDown();
    }

    // The dialog on its weekly-plan tab (which reads the plans).
    std::unique_ptr<TTeminioPlanoTemos> WeeklyTab(const TeminioPlanoSql::SubjectKey& key = FreeKey) {
        auto dialog = Dialog(key);
        dialog->Prepare();
        dialog->AdvPageControl1->setCurrentWidget(dialog->AdvTabSheet3);
        return dialog;
    }

    // A plan of the test object for class 9a, written as an administrator would.
    static int AddPlan(int id, const QDate& start, const QDate& end, int teacher = Vaiciuliene, bool approved = false) {
        Sql(QStringLiteral("INSERT INTO am_sem_tvarkobj_trump_pasiekimai (ID, TvarkObjID, SavaitesEilNr, "
                           "MokymosiPasiekimai, Pastaba, SavPradzia, SavPabaiga, MokytojoID, KlasesGrupesID, KlasesID, "
                           "AdminPatvirtinta) VALUES (%1, %2, 1, 'P%1', 'N%1', '%3', '%4', %5, 'K%6', %6, %7);")
                .arg(id)
                .arg(TestObject)
                .arg(Iso(start), Iso(end))
                .arg(teacher)
                .arg(Class9a)
                .arg(approved ? 1 : 0));
        return id;
    }

    static void SetWeek(TTeminioPlanoTemos& dialog, const QDate& start, const QDate& end) {
        dialog.DateTimePicker_trump_pradzia->setDate(start);
        dialog.DateTimePicker_trump_pabaiga->setDate(end);
    }
    static QStringList Week(TTeminioPlanoTemos& dialog) {
        return {Iso(dialog.DateTimePicker_trump_pradzia->date()), Iso(dialog.DateTimePicker_trump_pabaiga->date())};
    }
    // A click on the plan that starts on start.
    static void ClickPlan(TTeminioPlanoTemos& dialog, const QDate& start) {
        TAdvStringGrid* grid = dialog.AdvStringGridTrumpalaikesTemos;
        ClickRow(grid, RowOf(grid, Iso(start), 0));
    }
    // The tab of the topics' editors, or of the weekly plans', brought up as the teacher does
    // before typing into them.
    static void ShowTopics(TTeminioPlanoTemos& dialog) {
        dialog.AdvPageControl1->setCurrentWidget(dialog.AdvTabSheet1);
    }
    static void ShowPlans(TTeminioPlanoTemos& dialog) { dialog.AdvPageControl1->setCurrentWidget(dialog.AdvTabSheet3); }
    // Checks exactly the topics titled so.
    static void CheckTopics(TTeminioPlanoTemos& dialog, const QStringList& titles) {
        for (int i = 0; i < dialog.CheckListBox_trump_temos->count(); ++i) {
            QListWidgetItem* item = dialog.CheckListBox_trump_temos->item(i);
            item->setCheckState(titles.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
    }
    static QStringList CheckedTopics(TTeminioPlanoTemos& dialog) {
        QStringList titles;
        for (int i = 0; i < dialog.CheckListBox_trump_temos->count(); ++i)
            if (dialog.CheckListBox_trump_temos->item(i)->checkState() == Qt::Checked)
                titles << dialog.CheckListBox_trump_temos->item(i)->text();
        return titles;
    }

    // "start|end|achievements|notes|week|object|K or G and ID|class|group|teacher" of a plan (texts
    // on one line).
    static QString PlanRow(int id) {
        return Value(QStringLiteral("SELECT CONCAT_WS('|', SavPradzia, SavPabaiga, MokymosiPasiekimai, Pastaba, "
                                    "SavaitesEilNr, TvarkObjID, KlasesGrupesID, IFNULL(KlasesID, '-'), "
                                    "IFNULL(GrupesID, '-'), MokytojoID) FROM am_sem_tvarkobj_trump_pasiekimai WHERE "
                                    "ID = %1;")
                         .arg(id));
    }
    // The titles of the topics linked to a plan, in number order.
    static QStringList Links(int id) {
        return Rows(QStringLiteral("SELECT t.Pavadinimas FROM am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas s "
                                   "JOIN am_sem_tvarkobj_temos t ON t.ID = s.TemosID WHERE s.TrumpPasiekID = %1 "
                                   "ORDER BY t.EilesNr;")
                        .arg(id));
    }
    static int PlanCount() {
        return Value(QStringLiteral("SELECT COUNT(*) FROM am_sem_tvarkobj_trump_pasiekimai;")).toInt();
    }
    static int LatestPlan() {
        return Value(QStringLiteral("SELECT MAX(ID) FROM am_sem_tvarkobj_trump_pasiekimai;")).toInt();
    }
    // The texts shown since the last look, each with its kind ("471/1").
    static QStringList Shown() {
        QStringList texts;
        for (const auto& shown : MessageBoxSeam::TakeShown()) texts << shown.Text + "/" + QString::number(shown.Kind);
        return texts;
    }

    // The main connection and the dialog's query again, through a proxy a fault test cuts.
    void RouteThroughProxy() {
        Query.reset();
        Proxy = std::make_unique<testenv::TcpProxy>(cardtest::DemoDb().Host, cardtest::DemoDb().Port);
        ASSERT_TRUE(Proxy->IsListening());
        Connection = faults::ConnectThrough(cardtest::DemoDb(), *Proxy, Folder.Path());
        ASSERT_TRUE(Connection);
        App().MainConnection = Connection.get();
        Query = Global::NewMainQuery();
    }

    std::unique_ptr<testenv::TcpProxy> Proxy;  // outlives the connection through it (TearDown drops that)
};

TEST_F(ThematicPlanWeekly, TheEditorSuggestsTheWeekAfterTodayOrAfterTheLatestPlan) {
    MakeTestObject({1});
    auto dialog = WeeklyTab();
    EXPECT_EQ(Week(*dialog), (QStringList{"2025-01-20", "2025-01-24"})) << "next Monday to Friday";
    EXPECT_TRUE(dialog->WeeklyPlans.empty());
    EXPECT_EQ(dialog->AdvStringGridTrumpalaikesTemos->RowCount(), 2);

    struct Case {
        const char* What;
        QDate LatestEnd;
        QStringList Suggested;
    };
    const Case cases[] = {
        {"a Friday three weeks ahead", D(2, 7), {"2025-02-10", "2025-02-14"}},
        {"a Sunday: the end of its week", D(2, 9), {"2025-02-10", "2025-02-14"}},
        {"a Monday", D(2, 10), {"2025-02-17", "2025-02-21"}},
        {"last week: today counts", D(1, 10), {"2025-01-20", "2025-01-24"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        AddPlan(9701, D(1, 6), D(1, 8));  // an older plan does not count
        AddPlan(9702, c.LatestEnd.addDays(-4), c.LatestEnd);
        dialog->LoadShortTermPlans();
        EXPECT_EQ(Week(*dialog), c.Suggested);
        Sql(QStringLiteral("DELETE FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID IN (9701, 9702);"));
    }
}

TEST_F(ThematicPlanWeekly, AWeekMayNotOverlapAListedPlanBothDaysIncluded) {
    MakeTestObject({1});
    const int a = AddPlan(9701, D(1, 20), D(1, 24));
    AddPlan(9702, D(1, 27), D(1, 31));
    AddPlan(9703, D(2, 3), D(2, 7), Mockus);  // another teacher's: not listed
    auto dialog = WeeklyTab();
    ASSERT_EQ(dialog->WeeklyPlans.size(), 2u);

    struct Case {
        const char* What;
        QDate Start, End;
        QString Shown;  // empty: saved
    };
    const Case cases[] = {
        {"starts on the day another ends", D(1, 24), D(1, 26), "471/1"},
        {"ends on the day another starts", D(1, 13), D(1, 20), "471/1"},
        {"inside another", D(1, 21), D(1, 22), "471/1"},
        {"around another", D(1, 26), D(2, 1), "471/1"},
        {"start after end", D(1, 29), D(1, 28), "470/1"},
        {"another teacher's week", D(2, 3), D(2, 7), ""},
        {"the weekend between two weeks", D(1, 25), D(1, 26), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const int before = PlanCount();
        SetWeek(*dialog, c.Start, c.End);
        dialog->Mem_trump_pasiekimai->setPlainText(QStringLiteral("Planas"));
        dialog->TntButtonTrumpNew->click();
        if (c.Shown.isEmpty()) {
            EXPECT_EQ(Shown(), QStringList());
            EXPECT_EQ(PlanCount(), before + 1);
            EXPECT_EQ(RowOf(dialog->AdvStringGridTrumpalaikesTemos, Iso(c.Start), 0) > 0, true) << "listed";
        } else {
            EXPECT_EQ(Shown(), QStringList{c.Shown});
            EXPECT_EQ(PlanCount(), before) << "nothing written";
            EXPECT_EQ(Week(*dialog), (QStringList{Iso(c.Start), Iso(c.End)})) << "the editor keeps the days";
        }
    }

    // A plan changed without moving its days does not collide with itself; moved onto the next
    // week it does.
    ClickPlan(*dialog, D(1, 20));
    dialog->Mem_trump_pasiekimai->setPlainText("Pakeista");
    dialog->TntButtonTrumpEdit->click();
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_TRUE(PlanRow(a).startsWith("2025-01-20|2025-01-24|Pakeista|")) << PlanRow(a).toStdString();
    ClickPlan(*dialog, D(1, 20));
    SetWeek(*dialog, D(1, 27), D(1, 31));
    dialog->TntButtonTrumpEdit->click();
    EXPECT_EQ(Shown(), QStringList{"471/1"});
    EXPECT_TRUE(PlanRow(a).startsWith("2025-01-20|2025-01-24|Pakeista|")) << PlanRow(a).toStdString();
}

// Another computer stores a plan of the teacher's week after this dialog read the list, before
// its save reaches the server: a new plan, and a plan moved onto that week, store nothing and say so
// as the editor's own check does (471), the editor keeping its days. Another teacher's plan of the
// same week leaves the week free.
TEST_F(ThematicPlanWeekly, AWeekAnotherComputerTookMeanwhileIsRefusedByTheWrite) {
    MakeTestObject({1});
    const int moved = AddPlan(9711, D(1, 20), D(1, 24));
    ASSERT_NO_FATAL_FAILURE(RouteThroughProxy());
    const struct {
        const char* What;
        QByteArray Statement;  // the save's write, held while the other computer stores its plan
        int OtherTeacher;
        bool Refused;
        std::function<void(TTeminioPlanoTemos&)> Save;
    } cases[] = {
        {"a new plan", "INSERT INTO am_sem_tvarkobj_trump_pasiekimai", Vaiciuliene, true,
         [](TTeminioPlanoTemos& dialog) {
             SetWeek(dialog, D(2, 3), D(2, 7));
             dialog.Mem_trump_pasiekimai->setPlainText(QStringLiteral("Planas"));
             dialog.TntButtonTrumpNew->click();
         }},
        {"a plan moved onto the week", "UPDATE am_sem_tvarkobj_trump_pasiekimai", Vaiciuliene, true,
         [](TTeminioPlanoTemos& dialog) {
             ClickPlan(dialog, D(1, 20));
             SetWeek(dialog, D(2, 3), D(2, 7));
             dialog.TntButtonTrumpEdit->click();
         }},
        {"a new plan beside another teacher's", "INSERT INTO am_sem_tvarkobj_trump_pasiekimai", Mockus, false,
         [](TTeminioPlanoTemos& dialog) {
             SetWeek(dialog, D(2, 3), D(2, 7));
             dialog.Mem_trump_pasiekimai->setPlainText(QStringLiteral("Planas"));
             dialog.TntButtonTrumpNew->click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto dialog = WeeklyTab();
        const int before = PlanCount();
        {
            // Its week shares a Tuesday to Friday with the one saved.
            const auto other =
                faults::Meanwhile(*Proxy, c.Statement, [&] { AddPlan(9712, D(2, 4), D(2, 10), c.OtherTeacher); });
            c.Save(*dialog);
            ASSERT_TRUE(other->Landed());
        }
        if (c.Refused) {
            EXPECT_EQ(Shown(), QStringList{"471/1"});
            EXPECT_EQ(PlanCount(), before + 1) << "the other computer's plan only";
            EXPECT_EQ(Week(*dialog), (QStringList{Iso(D(2, 3)), Iso(D(2, 7))})) << "the editor keeps the days";
        } else {
            EXPECT_EQ(Shown(), QStringList());
            EXPECT_EQ(PlanCount(), before + 2);
        }
        EXPECT_TRUE(PlanRow(moved).startsWith("2025-01-20|2025-01-24|")) << PlanRow(moved).toStdString();
        Sql(QStringLiteral("DELETE FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID <> %1 AND ID NOT IN (%2);")
                .arg(moved)
                .arg(DemoPlans));
    }
}

// After a save no plan is chosen (the editor starts a new one): a double click on Change writes
// the chosen plan once, and the second click writes no empty plan of next week over it.
TEST_F(ThematicPlanWeekly, ADoubleClickOnChangeChangesTheChosenPlanOnce) {
    MakeTestObject({1, 2});
    auto dialog = WeeklyTab();
    dialog->Mem_trump_pasiekimai->setPlainText(QStringLiteral("Pirmas"));
    CheckTopics(*dialog, {"T1"});
    dialog->TntButtonTrumpNew->click();
    const int plan = LatestPlan();
    ClickPlan(*dialog, D(1, 20));
    dialog->Mem_trump_pasiekimai->setPlainText(QStringLiteral("Pakeistas"));
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(dialog->TntButtonTrumpEdit, Qt::LeftButton);  // a double click
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_TRUE(PlanRow(plan).startsWith("2025-01-20|2025-01-24|Pakeistas|")) << PlanRow(plan).toStdString();
    EXPECT_EQ(Links(plan), QStringList{"T1"});
    EXPECT_EQ(PlanCount(), 3) << "the demo's two and this one";
    EXPECT_EQ(dialog->AdvStringGridTrumpalaikesTemos->Row(), -1);
    // The grid taking the focus from the keyboard chooses no row either.
    QApplication::setActiveWindow(dialog.get());
    dialog->AdvStringGridTrumpalaikesTemos->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(dialog->AdvStringGridTrumpalaikesTemos->hasFocus());
    EXPECT_EQ(dialog->AdvStringGridTrumpalaikesTemos->Row(), -1);
}

// "Naujas" stores a plan with content (a text or a ticked topic), one per click: a plan of days
// alone, or of blanks, is none, and after a save the editor holds next week's empty plan, so the
// second click of a double click stores nothing. The close box asks nothing for the days alone.
TEST_F(ThematicPlanWeekly, NewStoresOnePlanWithContentPerClick) {
    MakeTestObject({1, 2});
    auto dialog = WeeklyTab();
    const int demo = PlanCount();
    const auto newPlans = [] {
        return Rows(QStringLiteral("SELECT CONCAT(SavPradzia, '|', MokymosiPasiekimai, '|', Pastaba) FROM "
                                   "am_sem_tvarkobj_trump_pasiekimai WHERE ID NOT IN (%1) ORDER BY ID")
                        .arg(DemoPlans));
    };
    const auto doubleClickNew = [&] {
        for (int click = 0; click < 2; ++click) QTest::mouseClick(dialog->TntButtonTrumpNew, Qt::LeftButton);
    };

    // Nothing typed; the days changed; blanks and line breaks: nothing stored, nothing said.
    doubleClickNew();
    testenv::PressKey(dialog->DateTimePicker_trump_pradzia, Qt::Key_Up);
    doubleClickNew();
    testenv::TypeText(dialog->Mem_trump_pasiekimai, QStringLiteral("  \n "));
    testenv::TypeText(dialog->Mem_trump_pastabos, QStringLiteral("\t"));
    doubleClickNew();
    EXPECT_FALSE(dialog->TntButtonTrumpNew->isEnabled());
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(PlanCount(), demo);

    // Text typed, a double click: one plan, for the suggested week.
    dialog->LoadShortTermPlans();
    testenv::TypeText(dialog->Mem_trump_pasiekimai, QStringLiteral("Lygtys"));
    EXPECT_TRUE(dialog->TntButtonTrumpNew->isEnabled());
    doubleClickNew();
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(newPlans(), QStringList{"2025-01-20|Lygtys|"});

    // Notes alone, or a ticked topic alone, are content.
    testenv::TypeText(dialog->Mem_trump_pastabos, QStringLiteral("Pastaba"));
    doubleClickNew();
    testenv::ToggleItem(dialog->CheckListBox_trump_temos, 1);
    doubleClickNew();
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(newPlans(), (QStringList{"2025-01-20|Lygtys|", "2025-01-27||Pastaba", "2025-02-03||"}));
    EXPECT_EQ(Links(LatestPlan()), QStringList{"T2"});

    // The days of next week's empty plan changed, then the close box: no question, nothing stored.
    testenv::PressKey(dialog->DateTimePicker_trump_pabaiga, Qt::Key_Up);
    dialog->close();
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(PlanCount(), demo + 3);
}

TEST_F(ThematicPlanWeekly, APlanAndItsTopicsAreSavedTogetherOrNotAtAll) {
    MakeTestObject({1, 2, 3});
    auto dialog = WeeklyTab();
    ASSERT_EQ(dialog->CheckListBox_trump_temos->count(), 3);
    EXPECT_EQ(CheckedTopics(*dialog), QStringList());

    // A new plan with two topics: the editor's days and texts, week 1, the lesson's teacher and class.
    dialog->Mem_trump_pasiekimai->setPlainText("Sprendžia lygtis");
    dialog->Mem_trump_pastabos->setPlainText("Pastaba");
    CheckTopics(*dialog, {"T1", "T3"});
    dialog->TntButtonTrumpNew->click();
    EXPECT_EQ(Shown(), QStringList());
    const int plan = LatestPlan();
    EXPECT_EQ(PlanRow(plan),
              QStringLiteral("2025-01-20|2025-01-24|Sprendžia lygtis|Pastaba|1|%1|K501|501|-|301").arg(TestObject));
    EXPECT_EQ(Links(plan), (QStringList{"T1", "T3"}));
    EXPECT_EQ(dialog->Mem_trump_pasiekimai->toPlainText(), "") << "the editor starts a new plan";
    EXPECT_EQ(Week(*dialog), (QStringList{"2025-01-27", "2025-01-31"})) << "for the week after it";
    TAdvStringGrid* grid = dialog->AdvStringGridTrumpalaikesTemos;
    ASSERT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(Column(grid, 0), QStringList{"2025-01-20"});
    EXPECT_EQ(grid->Cells(2, 1), "Sprendžia lygtis");
    EXPECT_EQ(grid->Cells(4, 1), Lng(53));
    EXPECT_FALSE(grid->IsRichText(2, 1));

    // Selected, it fills the editor; changed, its topics are written anew and its week is 1 again.
    ClickPlan(*dialog, D(1, 20));
    EXPECT_EQ(Week(*dialog), (QStringList{"2025-01-20", "2025-01-24"}));
    EXPECT_EQ(dialog->Mem_trump_pasiekimai->toPlainText(), "Sprendžia lygtis");
    EXPECT_EQ(CheckedTopics(*dialog), (QStringList{"T1", "T3"}));
    Sql(QStringLiteral("UPDATE am_sem_tvarkobj_trump_pasiekimai SET SavaitesEilNr = 5 WHERE ID = %1;").arg(plan));
    CheckTopics(*dialog, {"T2"});
    dialog->TntButtonTrumpEdit->click();
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(Links(plan), QStringList{"T2"});
    EXPECT_EQ(PlanRow(plan).section('|', 4, 4), "1");

    // The second link refused: neither the change nor any link stays, and the editor keeps it all.
    ASSERT_TRUE(Sql(QStringLiteral(
        "DELIMITER //\n"
        "CREATE TRIGGER weekly_second_link BEFORE INSERT ON am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas "
        "FOR EACH ROW BEGIN IF (SELECT COUNT(*) FROM am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas WHERE "
        "TrumpPasiekID = NEW.TrumpPasiekID) > 0 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'second link'; "
        "END IF; END//\n"
        "DELIMITER ;\n")));
    const QString saved = PlanRow(plan);
    ClickPlan(*dialog, D(1, 20));
    dialog->Mem_trump_pastabos->setPlainText("Neišsaugota");
    CheckTopics(*dialog, {"T1", "T3"});
    dialog->TntButtonTrumpEdit->click();
    EXPECT_EQ(Shown(), QStringList{"386/1"});
    EXPECT_EQ(PlanRow(plan), saved);
    EXPECT_EQ(Links(plan), QStringList{"T2"});
    EXPECT_EQ(dialog->Mem_trump_pastabos->toPlainText(), "Neišsaugota");
    EXPECT_EQ(CheckedTopics(*dialog), (QStringList{"T1", "T3"}));

    const int plans = PlanCount();
    const QString links = Value("SELECT COUNT(*) FROM am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas;");
    SetWeek(*dialog, D(2, 3), D(2, 7));
    dialog->TntButtonTrumpNew->click();
    EXPECT_EQ(Shown(), QStringList{"386/1"});
    EXPECT_EQ(PlanCount(), plans);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas;"), links);

    // One topic is a single link: saved. None checked: no link, and none checked when shown again.
    CheckTopics(*dialog, {"T3"});
    dialog->TntButtonTrumpNew->click();
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(Links(LatestPlan()), QStringList{"T3"});
    SetWeek(*dialog, D(2, 10), D(2, 14));
    dialog->Mem_trump_pasiekimai->setPlainText(QStringLiteral("Be temų"));
    CheckTopics(*dialog, {});
    dialog->TntButtonTrumpNew->click();
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(Links(LatestPlan()), QStringList());
    ClickPlan(*dialog, D(2, 3));
    ClickPlan(*dialog, D(2, 10));
    EXPECT_EQ(CheckedTopics(*dialog), QStringList());

    // A plan linked only to a topic of another subject object is still listed, with no topic.
    Sql(QStringLiteral("INSERT INTO am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas (TrumpPasiekID, TemosID) "
                       "SELECT %1, MIN(ID) FROM am_sem_tvarkobj_temos WHERE TvarkObjID = 501;")
            .arg(LatestPlan()));
    dialog->LoadShortTermPlans();
    ASSERT_EQ(dialog->WeeklyPlans.size(), 3u);
    EXPECT_TRUE(dialog->WeeklyPlans[0]->TemuIDs.empty());
}

// The connection lost once the new plan's row and its topic links are written (inside the
// save), or the server out of reach: 386, neither a plan nor a link stays, the editor keeps what
// was typed, and the next save once the server is back stores the plan with its topics. Lost
// once the server committed a new plan: told so (971), listed, never stored twice.
TEST_F(ThematicPlanWeekly, ALostConnectionLeavesNoPlanOrLinkAndTheNextSaveStoresThePlan) {
    MakeTestObject({1, 2, 3});
    ASSERT_NO_FATAL_FAILURE(RouteThroughProxy());
    auto dialog = WeeklyTab();
    const int plans = PlanCount();
    const QString links = QStringLiteral("SELECT COUNT(*) FROM am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas;");
    const QString linksBefore = Value(links);
    for (const faults::Fault* fault : {&faults::AfterStored, &faults::Unreachable}) {
        SCOPED_TRACE(fault->Name);
        dialog->Mem_trump_pasiekimai->setPlainText("Sprendžia lygtis");
        CheckTopics(*dialog, {"T1", "T3"});
        {
            const auto peek = faults::ConnectTo(cardtest::DemoDb(), cardtest::DemoDb().Port, Folder.Path());
            ASSERT_EQ(peek->ExecSQL("SET SESSION TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"), 0);
            const auto armed =
                faults::Arm(*fault, *Proxy, "INSERT INTO am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas",
                            [&] { return peek->SelectInt(links) > linksBefore.toInt(); });
            dialog->TntButtonTrumpNew->click();
            ASSERT_TRUE(armed->Landed());
        }
        Proxy->SetRefuseNew(false);
        EXPECT_EQ(Shown(), QStringList{"386/1"});
        EXPECT_EQ(PlanCount(), plans);
        EXPECT_EQ(Value(links), linksBefore);
        EXPECT_EQ(dialog->Mem_trump_pasiekimai->toPlainText(), "Sprendžia lygtis");
        EXPECT_EQ(CheckedTopics(*dialog), (QStringList{"T1", "T3"}));
    }
    dialog->TntButtonTrumpNew->click();
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(PlanCount(), plans + 1);
    EXPECT_EQ(Links(LatestPlan()), (QStringList{"T1", "T3"}));

    SetWeek(*dialog, D(2, 3), D(2, 7));
    CheckTopics(*dialog, {"T2"});
    {
        const auto peek = faults::ConnectTo(cardtest::DemoDb(), cardtest::DemoDb().Port, Folder.Path());
        const QString count = QStringLiteral("SELECT COUNT(*) FROM am_sem_tvarkobj_trump_pasiekimai;");
        const auto armed =
            faults::Arm(faults::AfterStored, *Proxy, "COMMIT", [&] { return peek->SelectInt(count) > plans + 1; });
        dialog->TntButtonTrumpNew->click();
        ASSERT_TRUE(armed->Landed());
    }
    EXPECT_EQ(Shown(), QStringList{"971/0"});
    EXPECT_EQ(PlanCount(), plans + 2);
    EXPECT_EQ(Links(LatestPlan()), QStringList{"T2"});
    EXPECT_EQ(dialog->AdvStringGridTrumpalaikesTemos->RowCount(), 3) << "listed: a save again meets its week";
}

// "Naujas" of a topic and of a weekly plan whose COMMIT reached the server, which committed, and
// whose answer was lost: the new session finds the record stored once, lists it and says so
// (971); with the server out of reach for that look too, the dialog says nobody can tell yet
// (972) and lists nothing, and the next "Naujas" (the server back) finds and lists it, storing no
// copy. Refused by the server instead, each says it failed (386) and stores nothing.
TEST_F(ThematicPlanWeekly, ANewTopicOrPlanWhoseCommitAnswerWasLostIsFoundListedAndNeverStoredTwice) {
    MakeTestObject({1, 2});
    ASSERT_NO_FATAL_FAILURE(RouteThroughProxy());
    const struct {
        const char* What;
        const char* Table;
        QPushButton* TTeminioPlanoTemos::*Button;
        std::function<void(TTeminioPlanoTemos&, int)> Type;  // the editor of the case's record
        std::function<bool(TTeminioPlanoTemos&, int)> Listed;
        std::function<QWidget*(TTeminioPlanoTemos&)> Kept;  // a box of the editor, kept while held
    } creates[] = {
        {"a topic", "am_sem_tvarkobj_temos", &TTeminioPlanoTemos::BtPamTemAdd,
         [](TTeminioPlanoTemos& dialog, int n) {
             ShowTopics(dialog);
             testenv::TypeText(dialog.EdPamTema, QStringLiteral("Nauja tema %1").arg(n));
         },
         [](TTeminioPlanoTemos& dialog, int id) {
             return std::any_of(dialog.PlanTopics.begin(), dialog.PlanTopics.end(),
                                [id](const auto& topic) { return topic->ID == id; });
         },
         [](TTeminioPlanoTemos& dialog) -> QWidget* { return dialog.EdPamTema; }},
        {"a weekly plan", "am_sem_tvarkobj_trump_pasiekimai", &TTeminioPlanoTemos::TntButtonTrumpNew,
         [](TTeminioPlanoTemos& dialog, int n) {
             ShowPlans(dialog);
             testenv::TypeText(dialog.Mem_trump_pasiekimai, QStringLiteral("Pasiekimai %1").arg(n));
             CheckTopics(dialog, {"T2"});
         },
         [](TTeminioPlanoTemos& dialog, int id) {
             return std::any_of(dialog.WeeklyPlans.begin(), dialog.WeeklyPlans.end(),
                                [id](const auto& plan) { return plan->ID == id; });
         },
         [](TTeminioPlanoTemos& dialog) -> QWidget* { return dialog.Mem_trump_pasiekimai; }},
    };
    // What a kept box shows, and whether it takes typing.
    const auto text = [](QWidget* box) {
        if (const auto* line = qobject_cast<QLineEdit*>(box)) return line->text().toStdString();
        return qobject_cast<QPlainTextEdit*>(box)->toPlainText().toStdString();
    };
    const auto readOnly = [](QWidget* box) {
        if (const auto* line = qobject_cast<QLineEdit*>(box)) return line->isReadOnly();
        return qobject_cast<QPlainTextEdit*>(box)->isReadOnly();
    };
    enum class Way { Found, FoundAtTheNextClick, Refused };
    int n = 0;
    for (const auto& create : creates) {
        for (const Way way : {Way::Found, Way::FoundAtTheNextClick, Way::Refused}) {
            SCOPED_TRACE(std::string(create.What) + (way == Way::Found                 ? ": found"
                                                     : way == Way::FoundAtTheNextClick ? ": found at the next click"
                                                                                       : ": refused"));
            const auto made = [&,
                               since = Value(QStringLiteral("SELECT IFNULL(MAX(ID), 0) FROM %1").arg(create.Table))] {
                return Rows(QStringLiteral("SELECT ID FROM %1 WHERE ID > %2").arg(create.Table).arg(since));
            };
            auto dialog = WeeklyTab();
            create.Type(*dialog, ++n);
            QPushButton* button = (*dialog).*create.Button;
            if (way == Way::Refused) {
                ASSERT_TRUE(Sql(QStringLiteral("CREATE TRIGGER refuse_the_create BEFORE INSERT ON %1 FOR EACH ROW "
                                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused';")
                                    .arg(create.Table)));
                QTest::mouseClick(button, Qt::LeftButton);
                ASSERT_TRUE(Sql(QStringLiteral("DROP TRIGGER refuse_the_create;")));
                EXPECT_EQ(Shown(), QStringList{"386/1"});
                EXPECT_EQ(made(), QStringList());
                continue;
            }
            {
                const auto cut = faults::Arm(faults::AfterStored, *Proxy, "COMMIT", [&] {
                    if (made().isEmpty()) return false;
                    if (way == Way::FoundAtTheNextClick) Proxy->SetRefuseNew(true);
                    return true;
                });
                QTest::mouseClick(button, Qt::LeftButton);
                ASSERT_TRUE(cut->Landed());
            }
            const QStringList stored = made();
            ASSERT_EQ(stored.size(), 1);
            const int id = stored.front().toInt();
            if (way == Way::FoundAtTheNextClick) {
                EXPECT_EQ(Shown(), QStringList{"972/1"});
                EXPECT_FALSE(create.Listed(*dialog, id));
                // The editor keeps what was sent: typing into it does nothing.
                QWidget* kept = create.Kept(*dialog);
                const std::string sent = text(kept);
                testenv::TypeKeys(kept, QStringLiteral(" ir dar"));
                EXPECT_EQ(text(kept), sent);
                Proxy->SetRefuseNew(false);
                QTest::mouseClick(button, Qt::LeftButton);
                EXPECT_FALSE(readOnly(kept)) << "settled, the editor is free again";
            }
            EXPECT_EQ(Shown(), QStringList{"971/0"});
            EXPECT_TRUE(create.Listed(*dialog, id));
            EXPECT_EQ(made(), stored) << "stored once";
        }
    }
}

// A change of a stored topic or plan whose COMMIT (a plan's delete: its one statement) reached the
// server, which stored it, and whose answer was lost: the new session finds it stored, the list
// shows it and the dialog says so (974 a change, 975 a delete) instead of a failure. A COMMIT that
// never reached the server stored nothing: the dialog says the save failed and keeps the typing.
TEST_F(ThematicPlanWeekly, AChangeWhoseAnswerWasLostIsLookedUpListedAndToldTruly) {
    MakeTestObject({1, 2});
    const int plan = AddPlan(9751, D(1, 20), D(1, 24));
    ASSERT_NO_FATAL_FAILURE(RouteThroughProxy());
    const auto topic = [](const QString& title) {
        return Value(QStringLiteral("SELECT COUNT(*) FROM am_sem_tvarkobj_temos WHERE TvarkObjID = %1 AND "
                                    "Pavadinimas = '%2';")
                         .arg(TestObject)
                         .arg(title))
                   .toInt() == 1;
    };
    const auto changeT2 = [](TTeminioPlanoTemos& d) {
        ShowTopics(d);
        ClickRow(d.AdvStringGridTemos, RowOf(d.AdvStringGridTemos, "T2"));
        d.EdPamTema->end(false);
        testenv::TypeKeys(d.EdPamTema, QStringLiteral("b"));
    };
    const auto listed = [](TTeminioPlanoTemos& d, const char* title) {
        return RowOf(d.AdvStringGridTemos, QLatin1String(title)) > 0;
    };
    // In order: each case starts where the one before left the records.
    const struct {
        const char* Name;
        faults::Fault Kind;
        const char* Statement;
        std::function<void(TTeminioPlanoTemos&)> Prepare;
        const char* Button;
        std::function<bool()> Done;  // stored, read on a connection of the test's own
        QStringList Said;
        std::function<bool(TTeminioPlanoTemos&)> Shows;  // what the dialog shows afterwards
    } cases[] = {
        {"a changed topic whose COMMIT never reached the server",
         faults::OnItsWay,
         "COMMIT",
         changeT2,
         "BtPamTemEdit",
         {},
         {"386/1"},
         [&](TTeminioPlanoTemos& d) { return d.EdPamTema->text() == "T2b" && listed(d, "T2") && topic("T2"); }},
        {"a changed topic",
         faults::AfterStored,
         "COMMIT",
         changeT2,
         "BtPamTemEdit",
         [&] { return topic("T2b"); },
         {"974/0"},
         [&](TTeminioPlanoTemos& d) { return listed(d, "T2b") && !listed(d, "T2"); }},
        {"a deleted topic",
         faults::AfterStored,
         "COMMIT",
         [](TTeminioPlanoTemos& d) {
             ShowTopics(d);
             ClickRow(d.AdvStringGridTemos, RowOf(d.AdvStringGridTemos, "T2b"));
         },
         "BtPamTemDel",
         [&] { return !topic("T2b"); },
         {"975/0"},
         [&](TTeminioPlanoTemos& d) { return !listed(d, "T2b") && Numbering() == QStringList{"T1=1"}; }},
        {"a plan's text and tick changed",
         faults::AfterStored,
         "COMMIT",
         [](TTeminioPlanoTemos& d) {
             ClickPlan(d, D(1, 20));
             testenv::TypeAtEnd(d.Mem_trump_pasiekimai, QStringLiteral("b"));
             testenv::ToggleItem(d.CheckListBox_trump_temos, 0);
         },
         "TntButtonTrumpEdit",
         [plan] { return Links(plan) == QStringList{"T1"}; },
         {"974/0"},
         [plan](TTeminioPlanoTemos& d) {
             return std::any_of(d.WeeklyPlans.begin(), d.WeeklyPlans.end(), [plan](const auto& listed) {
                 return listed->ID == plan && listed->MokymosiPasiekimai == "P9751b";
             });
         }},
        {"a deleted plan",
         faults::AfterStored,
         "DELETE FROM am_sem_tvarkobj_trump_pasiekimai",
         [](TTeminioPlanoTemos& d) {
             ClickPlan(d, D(1, 20));
             MessageBoxSeam::PushAnswer(Zinute::Yes);
         },
         "TntButtonTrumpDelete",
         [plan] { return PlanRow(plan).isEmpty(); },
         {"292/3", "975/0"},
         [plan](TTeminioPlanoTemos& d) {
             return std::none_of(d.WeeklyPlans.begin(), d.WeeklyPlans.end(),
                                 [plan](const auto& listed) { return listed->ID == plan; });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dialog = WeeklyTab();
        c.Prepare(*dialog);
        Shown();
        {
            const auto cut = faults::Arm(c.Kind, *Proxy, c.Statement, c.Done);
            ASSERT_TRUE(testenv::ClickButton(dialog.get(), c.Button));
            ASSERT_TRUE(cut->Landed());
        }
        EXPECT_EQ(Shown(), c.Said);
        EXPECT_TRUE(c.Shows(*dialog));
    }
}

TEST_F(ThematicPlanWeekly, AnApprovedPlanIsNeitherChangedNorDeleted) {
    MakeTestObject({1});
    const int approved = AddPlan(9701, D(1, 6), D(1, 10), Vaiciuliene, true);
    const int open = AddPlan(9702, D(1, 13), D(1, 17));
    const int third = AddPlan(9703, D(1, 20), D(1, 24));
    Sql(QStringLiteral("UPDATE am_sem_tvarkobj_trump_pasiekimai SET AdminPastaba = 'Gerai', AdminPatvData = "
                       "'2025-01-11' WHERE ID = %1;")
            .arg(approved));
    auto dialog = WeeklyTab();
    TAdvStringGrid* grid = dialog->AdvStringGridTrumpalaikesTemos;
    ASSERT_EQ(Column(grid, 0), (QStringList{"2025-01-20", "2025-01-13", "2025-01-06"})) << "latest first";
    const int row = RowOf(grid, "2025-01-06", 0);
    EXPECT_EQ(grid->Cells(4, row), Lng(52));
    EXPECT_EQ(grid->Cells(5, row), "Gerai");
    EXPECT_EQ(dialog->WeeklyPlans[2]->AdminPatvirtinimoData, "2025-01-11");
    const QString before = PlanRow(approved);

    ClickPlan(*dialog, D(1, 6));
    dialog->Mem_trump_pasiekimai->setPlainText("Keičiama");
    dialog->TntButtonTrumpEdit->click();
    EXPECT_EQ(Shown(), QStringList{"639/0"});
    dialog->TntButtonTrumpDelete->click();
    EXPECT_EQ(Shown(), QStringList{"640/0"}) << "no question";
    EXPECT_EQ(PlanRow(approved), before);

    // Approved between the selection and the save: refused, the row as it was. (Another row asks
    // about the typing the refusal left.)
    MessageBoxSeam::PushAnswer(Zinute::No);
    ClickPlan(*dialog, D(1, 13));
    EXPECT_EQ(Shown(), QStringList{Lng(867) + "/3"});
    dialog->Mem_trump_pasiekimai->setPlainText("Keičiama");
    const QString openBefore = PlanRow(open);
    Sql(QStringLiteral("UPDATE am_sem_tvarkobj_trump_pasiekimai SET AdminPatvirtinta = 1 WHERE ID = %1;").arg(open));
    dialog->TntButtonTrumpEdit->click();
    EXPECT_EQ(Shown(), QStringList{"639/0"});
    EXPECT_EQ(PlanRow(open), openBefore);

    // Delete asks first: No keeps the plan, Yes deletes it; a refused delete is told.
    MessageBoxSeam::PushAnswer(Zinute::No);
    ClickPlan(*dialog, D(1, 20));
    EXPECT_EQ(Shown(), QStringList{Lng(867) + "/3"});
    MessageBoxSeam::PushAnswer(2);
    dialog->TntButtonTrumpDelete->click();
    EXPECT_EQ(Shown(), QStringList{"292/3"});
    EXPECT_FALSE(PlanRow(third).isEmpty());
    ASSERT_TRUE(
        Sql(QStringLiteral("CREATE TRIGGER weekly_no_delete BEFORE DELETE ON am_sem_tvarkobj_trump_pasiekimai "
                           "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept';")));
    MessageBoxSeam::PushAnswer(1);
    MessageBoxSeam::PushAnswer(0);
    dialog->TntButtonTrumpDelete->click();
    EXPECT_EQ(Shown(), (QStringList{"292/3", "256/1"}));
    EXPECT_FALSE(PlanRow(third).isEmpty());
    Sql(QStringLiteral("DROP TRIGGER weekly_no_delete;"));
    MessageBoxSeam::PushAnswer(1);
    dialog->TntButtonTrumpDelete->click();
    EXPECT_EQ(Shown(), QStringList{"292/3"});
    EXPECT_TRUE(PlanRow(third).isEmpty());
    EXPECT_EQ(Column(grid, 0), (QStringList{"2025-01-13", "2025-01-06"}));
}

TEST_F(ThematicPlanWeekly, WithoutASubjectObjectThePlanMakesOneAndIsListed) {
    auto dialog = WeeklyTab();
    EXPECT_EQ(dialog->CheckListBox_trump_temos->count(), 0);
    dialog->Mem_trump_pasiekimai->setPlainText("Pirmasis planas");
    dialog->TntButtonTrumpNew->click();
    EXPECT_EQ(Shown(), QStringList());
    const QString object =
        Value(QStringLiteral("SELECT ID FROM am_sem_tvarkobj WHERE SemestrasID = 3 AND "
                             "TikslineKlase = 9 AND DisciplinaID = 2 AND LygisID = 0 AND "
                             "UzsiemimoTipasID = 1;"));
    ASSERT_FALSE(object.isEmpty());
    EXPECT_EQ(PlanRow(LatestPlan()).section('|', 4, 5), "1|" + object);
    EXPECT_EQ(Column(dialog->AdvStringGridTrumpalaikesTemos, 2), QStringList{"Pirmasis planas"});
}

TEST_F(ThematicPlanWeekly, APlanKeepsMoreThanAThousandTopics) {
    MakeTestObject({});
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_tvarkobj_temos (TvarkObjID, EilesNr, Pavadinimas, "
                                   "UzduotiesPavadinimas, ValanduSkc) SELECT %1, seq, CONCAT('T', seq), '', 1 FROM "
                                   "seq_1_to_1005;")
                        .arg(TestObject)));
    auto dialog = WeeklyTab();
    ASSERT_EQ(dialog->CheckListBox_trump_temos->count(), 1005);
    for (int i = 0; i < 1005; ++i) dialog->CheckListBox_trump_temos->item(i)->setCheckState(Qt::Checked);
    dialog->TntButtonTrumpNew->click();
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(Links(LatestPlan()).size(), 1005);
    ASSERT_EQ(dialog->WeeklyPlans.size(), 1u);
    EXPECT_EQ(dialog->WeeklyPlans[0]->TemuIDs.size(), 1005u);
    ClickPlan(*dialog, D(1, 20));
    EXPECT_EQ(CheckedTopics(*dialog).size(), 1005);
}

TEST_F(ThematicPlanWeekly, AchievementsAndNotesAreStoredAndShownAsTypedOrRefusedWithNothingChanged) {
    MakeTestObject({1});
    testenv::AdminSession admin(cardtest::DemoDb());
    ASSERT_TRUE(admin.Ok());
    testenv::DbCanary canary(admin);
    auto dialog = WeeklyTab();
    QDate monday = D(3, 3);
    for (const auto& [name, text] : testenv::HostileTexts()) {
        SCOPED_TRACE(name);
        dialog->Mem_trump_pasiekimai->clear();
        dialog->Mem_trump_pastabos->clear();
        testenv::TypeText(dialog->Mem_trump_pasiekimai, text);
        testenv::TypeText(dialog->Mem_trump_pastabos, QStringLiteral("N ") + text);
        const QString achievements = dialog->Mem_trump_pasiekimai->toPlainText();  // what the memos hold of it
        const QString notes = dialog->Mem_trump_pastabos->toPlainText();
        EXPECT_EQ(achievements, testenv::KeptWhenTyped(text).left(1024).replace("\r\n", "\n").replace('\r', '\n'))
            << "the memo keeps the text and its line breaks, without what the database cannot hold";
        SetWeek(*dialog, monday, monday.addDays(4));
        dialog->TntButtonTrumpNew->click();
        const QStringList shown = Shown();
        if (testenv::FitsUtf8mb3(achievements) && testenv::FitsUtf8mb3(notes)) {
            EXPECT_EQ(shown, QStringList());
            EXPECT_EQ(admin.Rows(QStringLiteral("SELECT MokymosiPasiekimai, Pastaba FROM "
                                                "am_sem_tvarkobj_trump_pasiekimai WHERE ID = %1;")
                                     .arg(LatestPlan())),
                      (QList<QStringList>{{achievements, notes}}));
            EXPECT_EQ(canary.Changed(), QStringList{"am_sem_tvarkobj_trump_pasiekimai"});
            ClickPlan(*dialog, monday);
            EXPECT_EQ(dialog->Mem_trump_pasiekimai->toPlainText(), achievements);
            EXPECT_EQ(dialog->Mem_trump_pastabos->toPlainText(), notes);
            const int row = RowOf(dialog->AdvStringGridTrumpalaikesTemos, Iso(monday), 0);
            EXPECT_EQ(dialog->AdvStringGridTrumpalaikesTemos->Cells(2, row), achievements);
            EXPECT_EQ(dialog->AdvStringGridTrumpalaikesTemos->Cells(3, row), notes);
            monday = monday.addDays(7);
        } else {
            EXPECT_EQ(shown, QStringList{"386/1"});
            EXPECT_EQ(canary.Changed(), QStringList());
            EXPECT_EQ(dialog->Mem_trump_pasiekimai->toPlainText(), achievements) << "the editor keeps it";
        }
    }
}

TEST_F(ThematicPlanWeekly, TheWeeklyReportAsksForTheSemesterClassAndDaysAndOpensTheDocumentOnce) {
    ReportServerStandIn server;
    QStringList opened;
    const testsupport::ReportClientScope reports(server, Folder.Path(), &opened, 2000, 2000);
    SignIn(301, false);
    Settings->ClientGroup = "mokykla-9";
    server.SetResponder([](const ReportServerStandIn::Call&) {
        return ReportServerStandIn::Answer::Result(QString::fromLatin1(QByteArray("%PDF-1.4 savaite").toBase64()));
    });

    auto dialog = WeeklyTab();
    dialog->TntButtonTrumpAtaskaita->click();
    EXPECT_EQ(Shown(), QStringList());
    auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].Problem, "");
    EXPECT_EQ(calls[0].Value("reportName"), "SAVAITES_UGDOMOJI_VEIKLA");
    EXPECT_EQ(calls[0].Value("exportType"), "PDF");
    EXPECT_EQ(QString::fromUtf8(calls[0].DecodedParameters()), "3|||9|||2025-01-20|||2025-01-24|||false");
    EXPECT_EQ(calls[0].Value("clientGroupId"), "mokykla-9");
    EXPECT_EQ(opened, QStringList{Folder.File("Reports/file.301.pdf")});
    EXPECT_EQ(Folder.Read("Reports/file.301.pdf"), "%PDF-1.4 savaite");

    server.SetResponder([](const ReportServerStandIn::Call&) { return ReportServerStandIn::Answer::FaultAnswer(); });
    dialog->TntButtonTrumpAtaskaita->click();
    EXPECT_EQ(Shown(), QStringList{Lng(85) + "/1"});
    EXPECT_EQ(opened.size(), 1);
}

// The weekly plans are read anew each time their tab is shown, but never over what the editor
// holds and no save stored: the text, the week and the ticks stay as given, and the close box
// still asks. With nothing held the tab shows a plan stored meanwhile.
TEST_F(ThematicPlanWeekly, ShowingTheTabAgainKeepsWhatTheEditorHoldsUnstored) {
    MakeTestObject({1, 2, 3});
    auto dialog = WeeklyTab();
    testenv::TypeText(dialog->Mem_trump_pasiekimai, QStringLiteral("Lygtys"));
    testenv::ToggleItem(dialog->CheckListBox_trump_temos, 1);
    const QStringList week = Week(*dialog);
    ShowTopics(*dialog);
    ShowPlans(*dialog);
    EXPECT_EQ(dialog->Mem_trump_pasiekimai->toPlainText(), QStringLiteral("Lygtys"));
    EXPECT_EQ(CheckedTopics(*dialog), QStringList{"T2"});
    EXPECT_EQ(Week(*dialog), week);
    MessageBoxSeam::PushAnswer(Zinute::No);
    dialog->close();
    EXPECT_EQ(Shown(), QStringList{Lng(862) + "/3"});
    EXPECT_FALSE(dialog->isVisible());

    dialog = WeeklyTab();
    AddPlan(9721, D(1, 20), D(1, 24));
    ShowTopics(*dialog);
    ShowPlans(*dialog);
    ASSERT_EQ(dialog->WeeklyPlans.size(), 1u);
    EXPECT_EQ(dialog->WeeklyPlans[0]->ID, 9721);
}

// The close box and the Cancel buttons of the three tabs ask while an editor holds typing no save
// stored (text 862): Yes saves each such editor onto what it shows (the chosen topic or plan, or a
// new one) and closes once stored, No closes, Cancel keeps the dialog with the text. An editor
// only showing a stored topic or plan and nothing typed close without a question.
TEST_F(ThematicPlanWeekly, TheCloseBoxAsksBeforeAnEditorsTypingIsThrownAwayAndOnlyThen) {
    MakeTestObject({1, 2});
    const int plan = AddPlan(9711, D(1, 20), D(1, 24));
    const auto topics = [] { return Numbering().join(','); };
    const auto plans = [plan] {
        return Rows(QStringLiteral("SELECT MokymosiPasiekimai FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID >= %1 "
                                   "ORDER BY ID")
                        .arg(plan))
            .join(',');
    };
    const auto newTopic = [](TTeminioPlanoTemos& d) {
        ShowTopics(d);
        testenv::TypeKeys(d.EdPamTema, "Nauja");
    };
    const auto changedTopic = [](TTeminioPlanoTemos& d) {
        ClickRow(d.AdvStringGridTemos, RowOf(d.AdvStringGridTemos, "T2"));
        d.EdPamTema->end(false);
        ShowTopics(d);
        testenv::TypeKeys(d.EdPamTema, "b");
    };
    const auto newPlan = [](TTeminioPlanoTemos& d) {
        ShowPlans(d);
        testenv::TypeKeys(d.Mem_trump_pasiekimai, "Naujas");
    };
    const auto changedPlan = [](TTeminioPlanoTemos& d) {
        ClickPlan(d, D(1, 20));
        d.Mem_trump_pasiekimai->moveCursor(QTextCursor::End);
        ShowPlans(d);
        testenv::TypeKeys(d.Mem_trump_pasiekimai, "b");
    };
    const QString plain = "T1=1,T2=2";
    const QString stored = "P9711";
    const struct {
        const char* Name;
        std::function<void(TTeminioPlanoTemos&)> Prepare;
        int Answer;  // Zinute::None: no question expected
        bool Closed;
        QString Topics;
        QString Plans;
    } cases[] = {
        {"nothing typed", [](TTeminioPlanoTemos&) {}, Zinute::None, true, plain, stored},
        {"a topic and a plan shown",
         [](TTeminioPlanoTemos& d) {
             ClickRow(d.AdvStringGridTemos, RowOf(d.AdvStringGridTemos, "T2"));
             ClickPlan(d, D(1, 20));
         },
         Zinute::None, true, plain, stored},
        {"a new topic, No", newTopic, Zinute::No, true, plain, stored},
        {"a new topic, Cancel", newTopic, Zinute::Cancelled, false, plain, stored},
        {"a new topic, Yes", newTopic, Zinute::Yes, true, "T1=1,T2=2,Nauja=3", stored},
        {"a topic changed, Yes", changedTopic, Zinute::Yes, true, "T1=1,T2b=2", stored},
        {"a new plan, Cancel", newPlan, Zinute::Cancelled, false, plain, stored},
        {"a new plan, Yes", newPlan, Zinute::Yes, true, plain, stored + ",Naujas"},
        {"a plan changed, No", changedPlan, Zinute::No, true, plain, stored},
        {"a plan changed, Yes", changedPlan, Zinute::Yes, true, plain, stored + "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeTestObject({1, 2});
        Sql(QStringLiteral("DELETE FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID > %1;"
                           "UPDATE am_sem_tvarkobj_trump_pasiekimai SET MokymosiPasiekimai = 'P%1' WHERE ID = %1")
                .arg(plan));
        auto dialog = WeeklyTab();
        c.Prepare(*dialog);
        Shown();
        if (c.Answer != Zinute::None) MessageBoxSeam::PushAnswer(c.Answer);
        dialog->close();
        EXPECT_EQ(Shown(), c.Answer == Zinute::None ? QStringList() : QStringList{Lng(862) + "/3"});
        EXPECT_EQ(dialog->isVisible(), !c.Closed);
        EXPECT_EQ(topics(), c.Topics);
        EXPECT_EQ(plans(), c.Plans);
    }
    // Each tab's Cancel button asks as the close box does.
    for (const auto& [button, tab] : {std::pair{"TntButtonCancel", 0}, {"TntButton2", 1}, {"TntButton3", 2}}) {
        SCOPED_TRACE(button);
        auto dialog = WeeklyTab();
        newPlan(*dialog);
        dialog->AdvPageControl1->setCurrentIndex(tab);
        const QString before = plans();
        Shown();
        MessageBoxSeam::PushAnswer(Zinute::Cancelled);
        testenv::ClickButton(dialog.get(), button);
        EXPECT_EQ(Shown(), QStringList{Lng(862) + "/3"});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->Mem_trump_pasiekimai->toPlainText(), "Naujas");
        MessageBoxSeam::PushAnswer(Zinute::No);
        testenv::ClickButton(dialog.get(), button);
        EXPECT_EQ(Shown(), QStringList{Lng(862) + "/3"});
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(plans(), before);
    }
}

// Another row of the topic or weekly plan grid asks before it replaces typing no save stored in
// its editor (text 867): Yes saves the typing onto what the editor shows and then shows the record
// clicked, chosen again by its ID wherever the save's reload put it; No shows the row; Cancel keeps
// the typing and the row. The typed record's own row keeps the typing unasked.
TEST_F(ThematicPlanWeekly, AnotherRowAsksBeforeItReplacesAnEditorsTyping) {
    const auto topics = [] { return Numbering().join(','); };
    const auto plans = [] {
        return Rows(QStringLiteral("SELECT MokymosiPasiekimai FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID NOT IN "
                                   "(%1) ORDER BY SavPradzia")
                        .arg(DemoPlans))
            .join(',');
    };
    const auto topic = [](const char* title) {
        return [title](TTeminioPlanoTemos& d) { ClickRow(d.AdvStringGridTemos, RowOf(d.AdvStringGridTemos, title)); };
    };
    const auto plan = [](const QDate& start) { return [start](TTeminioPlanoTemos& d) { ClickPlan(d, start); }; };
    const auto changedTopic = [](TTeminioPlanoTemos& d) {
        ClickRow(d.AdvStringGridTemos, RowOf(d.AdvStringGridTemos, "T1"));
        d.EdPamTema->end(false);
        ShowTopics(d);
        testenv::TypeKeys(d.EdPamTema, "b");
    };
    const auto newFirstTopic = [](TTeminioPlanoTemos& d) {
        d.EdPamTemEilNr->selectAll();
        ShowTopics(d);
        testenv::TypeKeys(d.EdPamTemEilNr, "1");
        testenv::TypeKeys(d.EdPamTema, "Nauja");
    };
    const auto changedPlan = [](TTeminioPlanoTemos& d) {
        ClickPlan(d, D(1, 20));
        d.Mem_trump_pasiekimai->moveCursor(QTextCursor::End);
        ShowPlans(d);
        testenv::TypeKeys(d.Mem_trump_pasiekimai, "b");
    };
    const auto newPlan = [](TTeminioPlanoTemos& d) {
        ShowPlans(d);
        testenv::TypeKeys(d.Mem_trump_pasiekimai, "Naujas");
    };
    const QString plainTopics = "T1=1,T2=2";
    const QString plainPlans = "P9711,P9712";
    const struct {
        const char* Name;
        std::function<void(TTeminioPlanoTemos&)> Prepare, Act;
        int Answer;           // Zinute::None: no question expected
        QString Title, Plan;  // the editors after
        QString Topics, Plans;
    } cases[] = {
        {"a topic shown, another topic", topic("T1"), topic("T2"), Zinute::None, "T2", "", plainTopics, plainPlans},
        {"a topic changed, its own row", changedTopic, topic("T1"), Zinute::None, "T1b", "", plainTopics, plainPlans},
        {"a topic changed, another, Cancel", changedTopic, topic("T2"), Zinute::Cancelled, "T1b", "", plainTopics,
         plainPlans},
        {"a topic changed, another, No", changedTopic, topic("T2"), Zinute::No, "T2", "", plainTopics, plainPlans},
        {"a topic changed, another, Yes", changedTopic, topic("T2"), Zinute::Yes, "T2", "", "T1b=1,T2=2", plainPlans},
        {"a new first topic, another, Yes", newFirstTopic, topic("T2"), Zinute::Yes, "T2", "", "Nauja=1,T1=2,T2=3",
         plainPlans},
        {"a plan changed, its own row", changedPlan, plan(D(1, 20)), Zinute::None, "", "P9711b", plainTopics,
         plainPlans},
        {"a plan changed, another, Cancel", changedPlan, plan(D(1, 27)), Zinute::Cancelled, "", "P9711b", plainTopics,
         plainPlans},
        {"a plan changed, another, Yes", changedPlan, plan(D(1, 27)), Zinute::Yes, "", "P9712", plainTopics,
         "P9711b,P9712"},
        // The new plan's week comes first: the plan clicked is on another row after the save.
        {"a new plan, another, Yes", newPlan, plan(D(1, 20)), Zinute::Yes, "", "P9711", plainTopics,
         plainPlans + ",Naujas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeTestObject({1, 2});
        Sql(QStringLiteral("DELETE FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID NOT IN (%1);").arg(DemoPlans));
        AddPlan(9711, D(1, 20), D(1, 24));
        AddPlan(9712, D(1, 27), D(1, 31));
        auto dialog = WeeklyTab();
        c.Prepare(*dialog);
        Shown();
        if (c.Answer != Zinute::None) MessageBoxSeam::PushAnswer(c.Answer);
        c.Act(*dialog);
        EXPECT_EQ(Shown(), c.Answer == Zinute::None ? QStringList() : QStringList{Lng(867) + "/3"});
        EXPECT_EQ(dialog->EdPamTema->text(), c.Title);
        EXPECT_EQ(dialog->Mem_trump_pasiekimai->toPlainText(), c.Plan);
        EXPECT_EQ(topics(), c.Topics);
        EXPECT_EQ(plans(), c.Plans);
    }
}

// Another copy of the program (the same teacher) changes the plan shown here meanwhile: its texts
// and its ticks. A save here writes what was changed here (the achievements, the tick taken off
// and the one put on, then the week) and leaves the rest as the other copy stored it, its ticks
// included; a text changed in both copies is this save's. The links taken off go in one statement
// and those put on in another, however many.
TEST_F(ThematicPlanWeekly, ASaveWritesWhatWasChangedHereAndKeepsWhatAnotherCopyChangedMeanwhile) {
    MakeTestObject({1, 2, 3, 4});
    const int plan = AddPlan(9731, D(1, 20), D(1, 24));
    const auto link = [plan](const char* topic) {
        return QStringLiteral(
                   "INSERT INTO am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas (TrumpPasiekID, TemosID) "
                   "SELECT %1, ID FROM am_sem_tvarkobj_temos WHERE TvarkObjID = %2 AND Pavadinimas = '%3';")
            .arg(plan)
            .arg(TestObject)
            .arg(QLatin1String(topic));
    };
    ASSERT_TRUE(Sql(link("T1") + link("T2")));
    auto dialog = WeeklyTab();
    ClickPlan(*dialog, D(1, 20));
    ASSERT_EQ(CheckedTopics(*dialog), (QStringList{"T1", "T2"}));

    ASSERT_TRUE(Sql(QStringLiteral("UPDATE am_sem_tvarkobj_trump_pasiekimai SET MokymosiPasiekimai = 'Kitur', "
                                   "Pastaba = 'Kita kopija' WHERE ID = %1;"
                                   "DELETE s FROM am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas s JOIN "
                                   "am_sem_tvarkobj_temos t ON t.ID = s.TemosID WHERE s.TrumpPasiekID = %1 AND "
                                   "t.Pavadinimas = 'T1';")
                        .arg(plan) +
                    link("T3")));
    testenv::TypeAtEnd(dialog->Mem_trump_pasiekimai, QStringLiteral("b"));
    testenv::ToggleItem(dialog->CheckListBox_trump_temos, 1);  // T2 off
    testenv::ToggleItem(dialog->CheckListBox_trump_temos, 3);  // T4 on
    const int session = Connection->SelectInt(QStringLiteral("SELECT CONNECTION_ID();"));
    ASSERT_GT(session, 0);
    testenv::StatementCounter counter(cardtest::DemoDb(), static_cast<unsigned long>(session));
    ASSERT_TRUE(testenv::ClickButton(dialog.get(), "TntButtonTrumpEdit"));
    const qint64 statements = counter.Since();
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(PlanRow(plan),
              QStringLiteral("2025-01-20|2025-01-24|P9731b|Kita kopija|1|%1|K501|501|-|301").arg(TestObject));
    EXPECT_EQ(Links(plan), (QStringList{"T3", "T4"}));
    EXPECT_EQ(statements, 9) << "the transaction's start, the plan's lock, its update, the links' delete and "
                                "insert, the commit and the list's three reads";

    // The week moved here, nothing else; the other copy changed the achievements and ticked T1.
    ClickPlan(*dialog, D(1, 20));
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE am_sem_tvarkobj_trump_pasiekimai SET MokymosiPasiekimai = 'Kitur' WHERE "
                                   "ID = %1;")
                        .arg(plan) +
                    link("T1")));
    dialog->DateTimePicker_trump_pabaiga->setCurrentSection(QDateTimeEdit::DaySection);
    testenv::PressKey(dialog->DateTimePicker_trump_pabaiga, Qt::Key_Down);
    ASSERT_TRUE(testenv::ClickButton(dialog.get(), "TntButtonTrumpEdit"));
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(PlanRow(plan),
              QStringLiteral("2025-01-20|2025-01-23|Kitur|Kita kopija|1|%1|K501|501|-|301").arg(TestObject));
    EXPECT_EQ(Links(plan), (QStringList{"T1", "T3", "T4"}));
}

// The office switches the signed-in teacher off (mokytojai.Aktyvus 0) while the dialog is open:
// each of its writes, of a topic and of a weekly plan alike, stores nothing and says so with the
// switched-off account's text.
TEST_F(ThematicPlanWeekly, ATeacherSwitchedOffMeanwhileStoresNoTopicOrPlanAndIsToldWhy) {
    const auto active = [](int on) {
        return Sql(QStringLiteral("UPDATE mokytojai SET Aktyvus = %1 WHERE ID = %2;").arg(on).arg(App().LoggedUserID));
    };
    const auto reactivate = qScopeGuard([&] { active(1); });
    const auto clicked = [](const char* button) {
        return [button](TTeminioPlanoTemos& d) { ASSERT_TRUE(testenv::ClickButton(&d, button)); };
    };
    const QString switchedOff = QStringLiteral("%1/%2").arg(Lng(Global::TeacherSwitchedOffText)).arg(Zinute::Error);
    const struct {
        const char* Name;
        std::function<void(TTeminioPlanoTemos&)> Prepare, Act;
        QStringList Shown;
    } cases[] = {
        {"a new topic",
         [](TTeminioPlanoTemos& d) {
             ShowTopics(d);
             testenv::TypeKeys(d.EdPamTema, QStringLiteral("Nauja"));
         },
         clicked("BtPamTemAdd"),
         {switchedOff}},
        {"a changed topic",
         [](TTeminioPlanoTemos& d) {
             ShowTopics(d);
             ClickRow(d.AdvStringGridTemos, RowOf(d.AdvStringGridTemos, "T2"));
             d.EdPamTema->end(false);
             testenv::TypeKeys(d.EdPamTema, QStringLiteral("b"));
         },
         clicked("BtPamTemEdit"),
         {switchedOff}},
        {"a deleted topic",
         [](TTeminioPlanoTemos& d) {
             ShowTopics(d);
             ClickRow(d.AdvStringGridTemos, RowOf(d.AdvStringGridTemos, "T2"));
         },
         clicked("BtPamTemDel"),
         {switchedOff}},
        {"a new plan",
         [](TTeminioPlanoTemos& d) {
             testenv::TypeKeys(d.Mem_trump_pasiekimai, QStringLiteral("Naujas"));
             if (d.CheckListBox_trump_temos->count() > 1) testenv::ToggleItem(d.CheckListBox_trump_temos, 1);
         },
         clicked("TntButtonTrumpNew"),
         {switchedOff}},
        {"a plan's text and tick changed",
         [](TTeminioPlanoTemos& d) {
             ClickPlan(d, D(1, 20));
             testenv::TypeAtEnd(d.Mem_trump_pasiekimai, QStringLiteral("b"));
             testenv::ToggleItem(d.CheckListBox_trump_temos, 1);
         },
         clicked("TntButtonTrumpEdit"),
         {switchedOff}},
        {"a plan's tick alone changed",
         [](TTeminioPlanoTemos& d) {
             ClickPlan(d, D(1, 20));
             testenv::ToggleItem(d.CheckListBox_trump_temos, 0);
         },
         clicked("TntButtonTrumpEdit"),
         {switchedOff}},
        {"a deleted plan",
         [](TTeminioPlanoTemos& d) {
             ClickPlan(d, D(1, 20));
             MessageBoxSeam::PushAnswer(Zinute::Yes);
         },
         clicked("TntButtonTrumpDelete"),
         {"292/3", switchedOff}},
    };
    MakeTestObject({1, 2});
    const int plan = AddPlan(9741, D(1, 20), D(1, 24));
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas (TrumpPasiekID, "
                                   "TemosID) SELECT %1, ID FROM am_sem_tvarkobj_temos WHERE Pavadinimas = 'T1' AND "
                                   "TvarkObjID = %2;")
                        .arg(plan)
                        .arg(TestObject)));
    const auto stored = [plan] {
        return QStringList{Numbering().join(','), PlanRow(plan), Links(plan).join(','), QString::number(PlanCount()),
                           Value(QStringLiteral("SELECT COUNT(*) FROM am_sem_tvarkobj;"))};
    };
    // Each case prepared while she is active, acted after she is switched off: what it says, and
    // nothing stored.
    const auto refused = [&](const auto& c, const QStringList& unchanged) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(active(1));
        auto dialog = WeeklyTab();
        c.Prepare(*dialog);
        Shown();
        ASSERT_TRUE(active(0));
        c.Act(*dialog);
        EXPECT_EQ(Shown(), c.Shown);
        EXPECT_EQ(stored(), unchanged);
    };
    const QStringList before = stored();
    for (const auto& c : cases) refused(c, before);
    // Without a subject object, a new topic and a new plan leave none behind either.
    Sql(QStringLiteral("DELETE FROM am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas WHERE TrumpPasiekID = %1;"
                       "DELETE FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID = %1;"
                       "DELETE FROM am_sem_tvarkobj_temos WHERE TvarkObjID = %2;"
                       "DELETE FROM am_sem_tvarkobj WHERE ID = %2;")
            .arg(plan)
            .arg(TestObject));
    const QStringList none = stored();
    for (const auto& c : {cases[0], cases[3]}) refused(c, none);
}

}  // namespace

// Delete takes the plan the teacher sees highlighted, the current one of a range, or none: never a
// row that only has the keyboard.
TEST_F(ThematicPlanWeekly, DeleteTakesTheHighlightedCurrentPlanOrNone) {
    MakeTestObject({1});
    // Four open plans of 9a, a week apart, one statement.
    QString plans = QStringLiteral("DELETE FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID BETWEEN 9701 AND 9704;");
    for (int i = 0; i < 4; ++i)
        plans += QStringLiteral(
                     "INSERT INTO am_sem_tvarkobj_trump_pasiekimai (ID, TvarkObjID, SavaitesEilNr, "
                     "SavPradzia, SavPabaiga, MokytojoID, KlasesGrupesID, KlasesID) VALUES (%1, %2, 1, "
                     "'%3', '%4', %5, 'K%6', %6);")
                     .arg(9701 + i)
                     .arg(TestObject)
                     .arg(Iso(D(1, 6 + 7 * i)), Iso(D(1, 10 + 7 * i)))
                     .arg(Vaiciuliene)
                     .arg(Class9a);
    const QString left = QStringLiteral(
        "SELECT GROUP_CONCAT(SavPradzia ORDER BY SavPradzia) FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID BETWEEN "
        "9701 AND 9704");
    auto dialog = WeeklyTab();
    TAdvStringGrid* grid = dialog->AdvStringGridTrumpalaikesTemos;
    for (const testenv::RowChoiceCase& c : testenv::RowChoiceCases()) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Sql(plans));
        dialog->LoadShortTermPlans();
        ASSERT_EQ(grid->RowCount(), 5);
        c.Act(grid, 1, 1);
        const std::optional<int> chosen = testenv::ChosenAfter(c, grid, 1);
        const QString start = chosen ? grid->Cells(0, *chosen + 1) : QString();
        if (chosen) {
            MessageBoxSeam::PushAnswer(Zinute::Yes);
            ASSERT_TRUE(testenv::ClickButton(dialog.get(), "TntButtonTrumpDelete"));
        } else {
            EXPECT_FALSE(dialog->TntButtonTrumpDelete->isEnabled()) << "nothing chosen";
            dialog->TntButtonTrumpDeleteClick();
        }
        EXPECT_EQ(Shown(), chosen ? QStringList{"292/3"} : QStringList());
        QStringList starts{"2025-01-06", "2025-01-13", "2025-01-20", "2025-01-27"};
        starts.removeAll(start);
        EXPECT_EQ(Value(left), starts.join(','));
    }
}
