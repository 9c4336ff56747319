// The lesson card, the thematic plan (its topic and its weekly plan editor) and the link editor
// against the table of the question before typed text goes (support/TypedTextTable.h): typing on a
// record of each, then its close box, its own Cancel button and another record of the same kind,
// each answered every way; then each other kind of input its save stores (a date, a time, a
// choice, a tick), and one it does not. Esc keeps these windows open (their own tests hold them
// to it), so it has no row here.
//
// Records: lesson 9104 (Vaičiulienė's, topic "Ketvirtoji tema") and the earlier 9103 it may move
// to; the test subject object's topics T1 and T2; a link "Vadovėlis" of lesson 9104's topic.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimeEdit>

#include "core/controls/Unsavedtext.h"
#include "lessoncard/Fvesmarnuorodaedit.h"
#include "support/ModalDriver.h"
#include "support/TypedTextTable.h"
#include "support/Typing.h"
#include "thematicplan_fixture.h"

namespace {

using cardtest::ThematicPlanTest;

class LessonCardTypedTextTable : public ThematicPlanTest {
protected:
    void SetUp() override {
        ThematicPlanTest::SetUp();
        if (HasFatalFailure()) return;
        MakeEarlierLessons();
        SignIn(cardtest::Vaiciuliene, false);
    }
    void TearDown() override {
        Card.reset();
        Plan.reset();
        Editor.reset();
        Sql(QStringLiteral("DELETE FROM pam_faktas_nuorodos WHERE PamokosID = 9104;"));
        ThematicPlanTest::TearDown();
    }

    QWidget Caller;  // the window the card was opened from
    std::unique_ptr<TFormVesmar> Card;
    std::unique_ptr<TTeminioPlanoTemos> Plan;
    std::unique_ptr<TFormVesmarNuorodaEdit> Editor;
};

TEST_F(LessonCardTypedTextTable, EveryAnswerAtEveryMomentDoesWhatItSays) {
    // The lesson's topic, date, start and slot: "topic|date|start|slot", as laid out and as each
    // input changes it.
    const QString lesson = QStringLiteral(
        "SELECT CONCAT(t.Tema, '|', p.Data, '|', TIME_FORMAT(p.Pradzia, '%H:%i'), '|', p.EilesNr) FROM pam_faktas p "
        "JOIN pam_faktas_temos t ON t.PamokosID = p.ID WHERE p.ID = 9104");
    const QString laidOut = Value(QStringLiteral(
        "SELECT CONCAT('Data = ''', Data, ''', Pradzia = ''', Pradzia, ''', Pabaiga = ''', Pabaiga, ''', EilesNr = ', "
        "EilesNr) FROM pam_faktas WHERE ID = 9104"));
    const QStringList before = Value(lesson).split('|');
    ASSERT_EQ(before.size(), 4);
    const auto stored = [&before](int part, const QString& value) {
        QStringList after = before;
        after[part] = value;
        return after.join('|');
    };
    // A day on in the same month (back near its end), a minute later, the next slot.
    const QDate day = QDate::fromString(before[1], Qt::ISODate);
    const bool dayOn = day.day() < 28;
    const QString nextSlot = Value(QStringLiteral(
        "SELECT CONCAT(TIME_FORMAT(n.Pradzia, '%H:%i'), '|', n.ID) FROM am_sem_pamokulaikas n JOIN am_sem_pamokulaikas "
        "c ON c.ID = (SELECT EilesNr FROM pam_faktas WHERE ID = 9104) WHERE n.SemestrasID = c.SemestrasID AND "
        "n.EilesNr = c.EilesNr + 1"));
    ASSERT_FALSE(nextSlot.isEmpty());

    testenv::TypedTextRig card;
    card.Name = "lesson card";
    card.Open = [this, laidOut] {
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas_temos SET Tema = 'Ketvirtoji tema' WHERE PamokosID = 9104;"
                                       "UPDATE pam_faktas SET %1 WHERE ID = 9104;")
                            .arg(laidOut)));
        // The full header: the times and the teacher show.
        Card = std::make_unique<TFormVesmar>(&Caller, 9104, LessonFilterValues{}, 0, 0, false, false, false);
        ASSERT_TRUE(Card->LessonRecord);
        Card->show();
    };
    card.Type = [this] { testenv::TypeAtEnd(Card->EdTema, QStringLiteral(" papildyta")); };
    card.Stored = [lesson] { return Value(lesson); };
    card.Before = before.join('|');
    card.After = stored(0, QStringLiteral("Ketvirtoji tema papildyta"));
    card.Typing = [this] { return Card->EdTema->toPlainText(); };
    const auto cardClosed = [this] { return !Card->isVisible(); };
    card.Moments = {
        {"the close box", UnsavedText::BeforeClose, [this] { Card->close(); }, cardClosed},
        // The earlier lesson's card opens in its place (and is closed again as it comes).
        {"another lesson", UnsavedText::BeforeAnotherLesson, [this] { Card->OpenOtherLesson(9103); }, cardClosed},
    };
    card.Close = [this] { Card.reset(); };
    // What the save stores besides the topic: a date, a time, a choice (the slot, whose times
    // follow it).
    card.Inputs = {
        {"a day stepped",
         [this, dayOn] {
             testenv::PressKey(Card->EdData, Qt::Key_End);  // the day's part of yyyy-MM-dd
             testenv::PressKey(Card->EdData, dayOn ? Qt::Key_Up : Qt::Key_Down);
         },
         stored(1, day.addDays(dayOn ? 1 : -1).toString(Qt::ISODate))},
        {"a start a minute later",
         [this] {
             testenv::PressKey(Card->EdLaikasNuo, Qt::Key_End);  // the minutes
             testenv::PressKey(Card->EdLaikasNuo, Qt::Key_Up);
         },
         stored(2,
                QTime::fromString(before[2], QStringLiteral("HH:mm")).addSecs(60).toString(QStringLiteral("HH:mm")))},
        {"the next slot chosen", [this] { testenv::PressKey(Card->CbPamokuEile, Qt::Key_Down); },
         QStringList{before[0], before[1], nextSlot}.join('|')},
    };
    // The teacher's combo of a teacher who is no administrator: the lesson stays hers (the combo
    // chooses additional teachers).
    card.Unstored = {
        {"another teacher shown", [this] { testenv::PressKey(Card->CbMokytojai, Qt::Key_Down); }, {}},
    };

    testenv::TypedTextRig plan;
    plan.Name = "thematic plan";
    plan.Open = [this] {
        MakeTestObject({1, 2});
        Plan = Dialog();
        Plan->Prepare();
        ClickRow(Plan->AdvStringGridTemos, RowOf(Plan->AdvStringGridTemos, "T1"));
        ASSERT_EQ(Plan->EdPamTema->text(), QStringLiteral("T1"));
    };
    plan.Type = [this] {
        Plan->EdPamTema->end(false);
        QTest::keyClicks(Plan->EdPamTema, "b");
    };
    plan.Stored = [] { return Numbering().join(','); };
    plan.Before = QStringLiteral("T1=1,T2=2");
    plan.After = QStringLiteral("T1b=1,T2=2");
    plan.Typing = [this] { return Plan->EdPamTema->text(); };
    const auto planClosed = [this] { return !Plan->isVisible(); };
    plan.Moments = {
        {"the close box", UnsavedText::BeforeClose, [this] { Plan->close(); }, planClosed},
        {"its Cancel button", UnsavedText::BeforeClose, [this] { testenv::ClickButton(Plan.get(), "TntButtonCancel"); },
         planClosed},
        {"another topic", UnsavedText::BeforeAnotherTopicOrPlan,
         [this] { ClickRow(Plan->AdvStringGridTemos, RowOf(Plan->AdvStringGridTemos, "T2")); },
         [this] { return Plan->EdPamTema->text() == QStringLiteral("T2"); }},
    };
    plan.Close = [this] { Plan.reset(); };

    // The weekly plans' editor of the same dialog: a new plan of the suggested week (the next
    // Monday to Friday), "start|end|achievements|topics" of the test object's plans.
    const QDate today = TDateTime::Today().Date();
    const QDate monday = today.addDays(8 - today.dayOfWeek());
    const auto week = [](const QDate& start, const QDate& end, const char* rest) {
        return start.toString(Qt::ISODate) + '|' + end.toString(Qt::ISODate) + '|' + QString::fromUtf8(rest);
    };
    testenv::TypedTextRig weekly;
    weekly.Name = "thematic plan, a weekly plan";
    weekly.Open = [this] {
        MakeTestObject({1, 2});
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM am_sem_tvarkobj_trump_pasiekimai WHERE TvarkObjID = %1")
                            .arg(cardtest::TestObject)));
        Plan = Dialog();
        Plan->Prepare();
        Plan->AdvPageControl1->setCurrentWidget(Plan->AdvTabSheet3);
        ASSERT_EQ(Plan->CheckListBox_trump_temos->count(), 2);
    };
    weekly.Type = [this] { testenv::TypeText(Plan->Mem_trump_pasiekimai, QStringLiteral("Lygtys")); };
    weekly.Stored = [] {
        return Value(QStringLiteral(
                         "SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', p.SavPradzia, p.SavPabaiga, p.MokymosiPasiekimai, "
                         "IFNULL((SELECT GROUP_CONCAT(t.Pavadinimas ORDER BY t.EilesNr) FROM "
                         "am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas s JOIN am_sem_tvarkobj_temos t ON t.ID = "
                         "s.TemosID WHERE s.TrumpPasiekID = p.ID), ''))), '') FROM am_sem_tvarkobj_trump_pasiekimai p "
                         "WHERE p.TvarkObjID = %1")
                         .arg(cardtest::TestObject));
    };
    weekly.After = week(monday, monday.addDays(4), "Lygtys|");
    weekly.Typing = [this] { return Plan->Mem_trump_pasiekimai->toPlainText(); };
    weekly.Moments = {
        {"the close box", UnsavedText::BeforeClose, [this] { Plan->close(); }, planClosed},
        {"its Cancel button", UnsavedText::BeforeClose, [this] { testenv::ClickButton(Plan.get(), "TntButton3"); },
         planClosed},
    };
    weekly.Close = [this] { Plan.reset(); };
    // A topic ticked. (The days alone are no plan: a new plan of days only is never stored, and its
    // close asks nothing.)
    weekly.Inputs = {
        {"a topic ticked", [this] { testenv::ToggleItem(Plan->CheckListBox_trump_temos, 1); },
         week(monday, monday.addDays(4), "|T2")},
    };

    testenv::TypedTextRig link;
    link.Name = "link editor";
    link.Open = [this] {
        ASSERT_TRUE(
            Sql(QStringLiteral("DELETE FROM pam_faktas_nuorodos WHERE PamokosID = 9104;"
                               "INSERT INTO pam_faktas_nuorodos (PamokosID, Tipas, Pavadinimas, Nuoroda) "
                               "VALUES (9104, 'tema', 'Vadovėlis', 'https://a.lt');")));
        Editor = std::make_unique<TFormVesmarNuorodaEdit>(nullptr, Query.get(), 9104, QStringLiteral("tema"),
                                                          QString::fromUtf8("Vadovėlis"));
        Editor->show();
    };
    link.Type = [this] {
        Editor->TntEditNuoroda->end(false);
        QTest::keyClicks(Editor->TntEditNuoroda, "/skyrius");
    };
    link.Stored = [] {
        return Value(
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Pavadinimas, ' ', Nuoroda)) FROM pam_faktas_nuorodos "
                           "WHERE PamokosID = 9104"));
    };
    link.Before = QString::fromUtf8("Vadovėlis https://a.lt");
    link.After = QString::fromUtf8("Vadovėlis https://a.lt/skyrius");
    link.Typing = [this] { return Editor->TntEditNuoroda->text(); };
    const auto editorClosed = [this] { return !Editor->isVisible(); };
    link.Moments = {
        {"the close box", UnsavedText::BeforeClose, [this] { Editor->close(); }, editorClosed},
        {"its Cancel button", UnsavedText::BeforeClose,
         [this] { testenv::ClickButton(Editor.get(), "TntButtonCancel"); }, editorClosed},
    };
    link.Close = [this] { Editor.reset(); };

    testenv::RunTypedTextTable({card, plan, weekly, link});
}

}  // namespace
