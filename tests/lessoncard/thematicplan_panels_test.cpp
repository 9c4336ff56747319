// The thematic plan's two editors follow the row chosen in their grids, driven with real keys and
// clicks: the topic editor beside the plan topics and the weekly plan editor beside the weekly
// plans. After every move the editor shows the highlighted record's stored values, or, with
// nothing chosen, an empty new topic or next week's empty plan with "Keisti" and "Trinti"
// disabled; typing asks before it goes; a save writes the highlighted record and no other.
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "support/ModalDriver.h"
#include "support/PanelChoice.h"
#include "support/RowChoice.h"
#include "support/Typing.h"
#include "thematicplan_fixture.h"

namespace {

using cardtest::Class9a;
using cardtest::TestObject;
using cardtest::Vaiciuliene;

constexpr const char* DemoPlans = "501, 502";

QString Iso(const QDate& date) {
    return date.toString(Qt::ISODate);
}

class ThematicPlanPanels : public cardtest::ThematicPlanTest {
protected:
    void SetUp() override {
        ThematicPlanTest::SetUp();
        if (HasFatalFailure()) return;
        TDateTime::SetClock(QDateTime(QDate(2025, 1, 15), QTime(10, 30)));  // a Wednesday
        MessageBoxSeam::Intercept(true);
    }
    void TearDown() override {
        Opened.reset();
        MessageBoxSeam::Intercept(false);
        Sql(QStringLiteral("DELETE FROM am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas WHERE TrumpPasiekID "
                           "NOT IN (%1);"
                           "DELETE FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID NOT IN (%1);")
                .arg(DemoPlans));
        ThematicPlanTest::TearDown();
    }

    // The dialog anew on topics T1..T5, topic T3 clicked. The topics keep their IDs from one start
    // to the next while they are as made.
    void StartTopics() {
        Opened.reset();
        if (Numbering() != QStringList{"T1=1", "T2=2", "T3=3", "T4=4", "T5=5"}) MakeTestObject({1, 2, 3, 4, 5});
        Opened = Dialog();
        Opened->Prepare();
        ClickRow(Opened->AdvStringGridTemos, RowOf(Opened->AdvStringGridTemos, "T3"));
    }

    // The dialog anew on its weekly plans: five weeks from 2025-01-20 ("P9711" .. "P9715", each
    // ticking one topic, T1 .. T5), the middle one clicked.
    void StartPlans() {
        Opened.reset();
        if (Numbering() != QStringList{"T1=1", "T2=2", "T3=3", "T4=4", "T5=5"}) MakeTestObject({1, 2, 3, 4, 5});
        QString plans = QStringLiteral(
                            "DELETE FROM am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas WHERE "
                            "TrumpPasiekID NOT IN (%1);"
                            "DELETE FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID NOT IN (%1);")
                            .arg(DemoPlans);
        for (int i = 0; i < 5; ++i)
            plans += QStringLiteral(
                         "INSERT INTO am_sem_tvarkobj_trump_pasiekimai (ID, TvarkObjID, SavaitesEilNr, "
                         "MokymosiPasiekimai, Pastaba, SavPradzia, SavPabaiga, MokytojoID, KlasesGrupesID, "
                         "KlasesID) VALUES (%1, %2, 1, 'P%1', 'N%1', '%3', '%4', %5, 'K%6', %6);"
                         "INSERT INTO am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas (TrumpPasiekID, "
                         "TemosID) SELECT %1, ID FROM am_sem_tvarkobj_temos WHERE TvarkObjID = %2 AND "
                         "EilesNr = %7;")
                         .arg(9711 + i)
                         .arg(TestObject)
                         .arg(Iso(QDate(2025, 1, 20).addDays(7 * i)), Iso(QDate(2025, 1, 24).addDays(7 * i)))
                         .arg(Vaiciuliene)
                         .arg(Class9a)
                         .arg(i + 1);
        const QString made =
            QStringLiteral(
                "SELECT CONCAT(COUNT(DISTINCT p.ID), '/', COUNT(s.ID)) FROM am_sem_tvarkobj_trump_pasiekimai p LEFT "
                "JOIN "
                "am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas s ON s.TrumpPasiekID = p.ID WHERE p.ID NOT IN (%1)")
                .arg(DemoPlans);
        if (Plans() != "P9711,P9712,P9713,P9714,P9715" || Value(made) != "5/5") ASSERT_TRUE(Sql(plans));
        Opened = Dialog();
        Opened->Prepare();
        Opened->AdvPageControl1->setCurrentWidget(Opened->AdvTabSheet3);
        ClickRow(Opened->AdvStringGridTrumpalaikesTemos, 3);
    }

    static int TopicId(const QString& title) {
        return Value(QStringLiteral("SELECT ID FROM am_sem_tvarkobj_temos WHERE TvarkObjID = %1 AND Pavadinimas = '%2'")
                         .arg(TestObject)
                         .arg(title))
            .toInt();
    }
    static int PlanId(const QString& start) {
        return Value(QStringLiteral("SELECT ID FROM am_sem_tvarkobj_trump_pasiekimai WHERE SavPradzia = '%1' AND ID "
                                    "NOT IN (%2)")
                         .arg(start)
                         .arg(DemoPlans))
            .toInt();
    }

    testenv::PanelList TopicList() {
        testenv::PanelList list;
        list.Name = "plan topics";
        list.View = [this] { return Opened->AdvStringGridTemos; };
        list.Start = [this] { StartTopics(); };
        list.RecordOf = [this](const QModelIndex& item) {
            return TopicId(Opened->AdvStringGridTemos->Cells(1, item.row() + 1));
        };
        list.Stored = [](int topic) {
            if (topic < 1) return QStringList{"0", "0", "", ""};
            const QStringList stored =
                Value(QStringLiteral("SELECT CONCAT_WS('|', EilesNr, ValanduSkc, Pavadinimas, UzduotiesPavadinimas) "
                                     "FROM am_sem_tvarkobj_temos WHERE ID = %1")
                          .arg(topic))
                    .split('|');
            return QStringList{stored.value(0), TeminioPlanoSql::HoursShown(stored.value(1).toDouble(), QLocale()),
                               stored.value(2), stored.value(3)};
        };
        list.Shown = [this] {
            return QStringList{Opened->EdPamTemEilNr->text(), Opened->EdPamTemVal->text(), Opened->EdPamTema->text(),
                               Opened->EdPamTemUzd->text()};
        };
        list.Enabled = [this] { return Opened->BtPamTemEdit->isEnabled() && Opened->BtPamTemDel->isEnabled(); };
        list.Type = [this] { testenv::TypeText(Opened->EdPamTemUzd, QStringLiteral(" typed")); };
        list.Question = UnsavedText::BeforeAnotherTopicOrPlan;
        return list;
    }

    // Achievements, notes, the ticked topics, the first and the last day.
    QStringList PlanEditor() const {
        QStringList ticked;
        for (int i = 0; i < Opened->CheckListBox_trump_temos->count(); ++i)
            if (Opened->CheckListBox_trump_temos->item(i)->checkState() == Qt::Checked)
                ticked << Opened->CheckListBox_trump_temos->item(i)->text();
        return {Opened->Mem_trump_pasiekimai->toPlainText(), Opened->Mem_trump_pastabos->toPlainText(),
                ticked.join(','), Iso(Opened->DateTimePicker_trump_pradzia->date()),
                Iso(Opened->DateTimePicker_trump_pabaiga->date())};
    }

    testenv::PanelList PlanList() {
        testenv::PanelList list;
        list.Name = "weekly plans";
        list.View = [this] { return Opened->AdvStringGridTrumpalaikesTemos; };
        list.Start = [this] { StartPlans(); };
        list.RecordOf = [this](const QModelIndex& item) {
            return PlanId(Opened->AdvStringGridTrumpalaikesTemos->Cells(0, item.row() + 1));
        };
        list.Stored = [](int plan) {
            // Nothing chosen: an empty plan for the week after the latest one (2025-02-17 .. 21).
            if (plan < 1) return QStringList{"", "", "", "2025-02-24", "2025-02-28"};
            return Value(QStringLiteral("SELECT CONCAT_WS('|', p.MokymosiPasiekimai, p.Pastaba, IFNULL((SELECT "
                                        "GROUP_CONCAT(t.Pavadinimas ORDER BY t.EilesNr) FROM "
                                        "am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas s JOIN "
                                        "am_sem_tvarkobj_temos t ON t.ID = s.TemosID WHERE s.TrumpPasiekID = p.ID), "
                                        "''), p.SavPradzia, p.SavPabaiga) FROM am_sem_tvarkobj_trump_pasiekimai p "
                                        "WHERE p.ID = %1")
                             .arg(plan))
                .split('|');
        };
        list.Shown = [this] { return PlanEditor(); };
        list.Enabled = [this] {
            return Opened->TntButtonTrumpEdit->isEnabled() && Opened->TntButtonTrumpDelete->isEnabled();
        };
        list.Type = [this] { testenv::TypeAtEnd(Opened->Mem_trump_pasiekimai, QStringLiteral(", typed")); };
        list.Question = UnsavedText::BeforeAnotherTopicOrPlan;
        return list;
    }

    static QStringList Texts() {
        QStringList texts;
        for (const auto& text : MessageBoxSeam::TakeShown()) texts << text.Text + "/" + QString::number(text.Kind);
        return texts;
    }
    static QString Plans() {
        return Rows(QStringLiteral("SELECT MokymosiPasiekimai FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID NOT IN "
                                   "(%1) ORDER BY SavPradzia")
                        .arg(DemoPlans))
            .join(',');
    }

    std::unique_ptr<TTeminioPlanoTemos> Opened;
};

TEST_F(ThematicPlanPanels, EachEditorFollowsTheChosenRowAtEveryMove) {
    testenv::RunPanelMoves(TopicList());
    testenv::RunPanelMoves(PlanList());
}

// "Keisti" writes the topic the keys moved to, the one highlighted, and no other. With nothing
// chosen (a click beside the rows) the editor holds a new topic: "Keisti" is off, and the close box's Taip
// stores what was typed as a new topic, never into the topic shown before.
TEST_F(ThematicPlanPanels, TheTopicSaveWritesTheHighlightedTopicOrANewOne) {
    StartTopics();
    TAdvStringGrid* grid = Opened->AdvStringGridTemos;
    testenv::PressKey(Qt::Key_Down);
    testenv::Settle();
    ASSERT_EQ(Opened->EdPamTema->text(), "T4");
    Opened->EdPamTema->end(false);
    testenv::TypeText(Opened->EdPamTema, QStringLiteral("b"));
    ASSERT_TRUE(testenv::ClickButton(Opened.get(), "BtPamTemEdit"));
    EXPECT_EQ(Texts(), QStringList());
    EXPECT_EQ(Numbering(), (QStringList{"T1=1", "T2=2", "T3=3", "T4b=4", "T5=5"}));
    EXPECT_FALSE(Opened->BtPamTemEdit->isEnabled()) << "nothing chosen after the save";

    ClickRow(grid, RowOf(grid, "T2"));
    testenv::ClickBesideTheRows(grid);
    testenv::Settle();
    EXPECT_EQ(Opened->EdPamTema->text(), "") << "the editor holds a new topic";
    EXPECT_FALSE(Opened->BtPamTemEdit->isEnabled());
    testenv::TypeText(Opened->EdPamTema, QStringLiteral("Nauja"));
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    Opened->close();
    EXPECT_EQ(Texts(), QStringList{Lng(862) + "/3"});
    EXPECT_FALSE(Opened->isVisible());
    EXPECT_EQ(Numbering(), (QStringList{"T1=1", "T2=2", "T3=3", "T4b=4", "T5=5", "Nauja=6"}));
}

// The same for a weekly plan: "Keisti" writes the plan the keys moved to; with nothing chosen the
// editor holds next week's empty plan, "Keisti" and "Trinti" are off, and the close box asks
// nothing.
TEST_F(ThematicPlanPanels, TheWeeklyPlanSaveWritesTheHighlightedPlan) {
    StartPlans();
    TAdvStringGrid* grid = Opened->AdvStringGridTrumpalaikesTemos;
    testenv::PressKey(Qt::Key_Up);
    testenv::Settle();
    ASSERT_EQ(Opened->Mem_trump_pasiekimai->toPlainText(), "P9714");
    testenv::TypeAtEnd(Opened->Mem_trump_pasiekimai, QStringLiteral("b"));
    ASSERT_TRUE(testenv::ClickButton(Opened.get(), "TntButtonTrumpEdit"));
    EXPECT_EQ(Texts(), QStringList());
    EXPECT_EQ(Plans(), "P9711,P9712,P9713,P9714b,P9715");

    ClickRow(grid, 2);
    testenv::ClickBesideTheRows(grid);
    testenv::Settle();
    EXPECT_EQ(PlanEditor(), (QStringList{"", "", "", "2025-02-24", "2025-02-28"}));
    EXPECT_FALSE(Opened->TntButtonTrumpEdit->isEnabled());
    EXPECT_FALSE(Opened->TntButtonTrumpDelete->isEnabled());
    Opened->close();
    EXPECT_EQ(Texts(), QStringList());
    EXPECT_FALSE(Opened->isVisible());
    EXPECT_EQ(Plans(), "P9711,P9712,P9713,P9714b,P9715");
}

}  // namespace
