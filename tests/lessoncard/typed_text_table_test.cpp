// The lesson card, the thematic plan and the link editor against the table of the question before
// typed text goes (support/TypedTextTable.h): typing on a record of each, then its close box, its
// own Cancel button and another record of the same kind, each answered every way. Esc keeps these
// windows open (their own tests hold them to it), so it has no row here.
//
// Records: lesson 9104 (Vaičiulienė's, topic "Ketvirtoji tema") and the earlier 9103 it may move
// to; the test subject object's topics T1 and T2; a link "Vadovėlis" of lesson 9104's topic.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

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
    testenv::TypedTextRig card;
    card.Name = "lesson card";
    card.Open = [this] {
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas_temos SET Tema = 'Ketvirtoji tema' WHERE PamokosID = 9104")));
        Card = std::make_unique<TFormVesmar>(&Caller, 9104, LessonFilterValues{}, 0, 0, false, true, false);
        ASSERT_TRUE(Card->LessonRecord);
        Card->show();
    };
    card.Type = [this] { testenv::TypeAtEnd(Card->EdTema, QStringLiteral(" papildyta")); };
    card.Stored = [] { return Value(QStringLiteral("SELECT Tema FROM pam_faktas_temos WHERE PamokosID = 9104")); };
    card.Before = QStringLiteral("Ketvirtoji tema");
    card.After = QStringLiteral("Ketvirtoji tema papildyta");
    card.Typing = [this] { return Card->EdTema->toPlainText(); };
    const auto cardClosed = [this] { return !Card->isVisible(); };
    card.Moments = {
        {"the close box", UnsavedText::BeforeClose, [this] { Card->close(); }, cardClosed},
        // The earlier lesson's card opens in its place (and is closed again as it comes).
        {"another lesson", UnsavedText::BeforeAnotherLesson, [this] { Card->OpenOtherLesson(9103); }, cardClosed},
    };
    card.Close = [this] { Card.reset(); };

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

    testenv::RunTypedTextTable({card, plan, link});
}

}  // namespace
