// The student card against the table of the question before typed text goes (support/
// TypedTextTable.h): a comment typed for Jonas, then Esc, the close button, a click outside and
// another pupil's "*", each answered every way; then each kind of input the card's save stores
// (a behaviour note's tick, a contact), and what it does not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "core/controls/Unsavedtext.h"
#include "studentcard_fixture.h"
#include "support/TypedTextTable.h"
#include "support/Typing.h"

namespace {

using cardtest::CardSchool;

class StudentCardTypedText : public CardSchool {
protected:
    void TearDown() override {
        if (Card) Card->ClearStudent();
        Card.reset();
        CardSchool::TearDown();
    }

    std::unique_ptr<TTFSvarstyklesChar> Card;
};

TEST_F(StudentCardTypedText, EveryAnswerAtEveryMomentDoesWhatItSays) {
    QWidget outside;  // another window of the program, as the lesson card under the student card
    outside.show();
    testenv::TypedTextRig card;
    card.Name = "student card";
    card.Open = [this] {
        ASSERT_TRUE(Sql(QString::fromUtf8(cardtest::School)));
        Card = std::make_unique<TTFSvarstyklesChar>(nullptr, &Listener, nullptr);
        Card->SetStudent(&Row(1, "1. Adomaitis Jonas", 1, "5a", "Senas komentaras"), 1, OwnRows());
        Card->show();
        QApplication::setActiveWindow(Card.get());
    };
    card.Type = [this] { testenv::TypeAtEnd(Card->EdPazymysInfo, QStringLiteral(", papildytas")); };
    // The comment, the pupil's behaviour notes of the lesson and the pupil's mobile phone.
    card.Stored = [this] {
        return Value(QStringLiteral(
            "SELECT CONCAT(Pazymys_Info, '|', (SELECT IFNULL(GROUP_CONCAT(IvykioID ORDER BY IvykioID), '') FROM "
            "pam_faktas_mokiniai_elgesys WHERE PamokosID = 1 AND MokinioID = 1), '|', (SELECT TelefonoNrMob FROM "
            "mokiniai WHERE ID = 1)) FROM pam_faktas_mokiniai WHERE PamokosID = 1 AND MokinioID = 1"));
    };
    card.Before = QStringLiteral("Senas komentaras|2|+37060000001");
    card.After = QStringLiteral("Senas komentaras, papildytas|2|+37060000001");
    card.Typing = [this] {
        return QStringLiteral("%1: %2").arg(Card->StudentID).arg(Card->EdPazymysInfo->toPlainText());
    };
    const auto hidden = [this] { return !Card->isVisible(); };
    card.Moments = {
        {"Esc", UnsavedText::BeforeClose, [this] { QTest::keyClick(Card->EdPazymysInfo, Qt::Key_Escape); }, hidden},
        {"the close button", UnsavedText::BeforeClose, [this] { Card->BtClose->click(); }, hidden},
        {"a click outside", UnsavedText::BeforeClose, [&outside] { QApplication::setActiveWindow(&outside); }, hidden},
        {"another pupil", UnsavedText::BeforeAnotherPupil,
         [this] { Card->SetStudent(&Row(2, "2. Balčiūnaitė Ieva"), 1, OwnRows()); },
         [this] { return Card->StudentID == 2 && Card->isVisible(); }},
    };
    card.Close = [this] {
        Card->ClearStudent();
        Card.reset();
    };
    // What the save stores: the comment (above), the contacts and the behaviour notes' ticks.
    const auto openDetails = [this] { QTest::mouseClick(Card->AdvPanel1Caption, Qt::LeftButton); };
    card.Inputs = {
        {"a penalty ticked", [this] { testenv::ToggleItem(Card->CheckListBox1, 0); },
         QStringLiteral("Senas komentaras|1,2|+37060000001")},
        {"a penalty's tick taken off", [this] { testenv::ToggleItem(Card->CheckListBox1, 1); },
         QStringLiteral("Senas komentaras||+37060000001")},
        {"a phone typed",
         [&] {
             openDetails();
             testenv::TypeText(Card->EdMokTelMob, QStringLiteral("9"));
         },
         QStringLiteral("Senas komentaras|2|+370600000019")},
    };
    // Which list shows and whether the details show are the card's view.
    card.Unstored = {
        {"the encouragements shown", [this] { testenv::PressKey(Card->TntRadioButton2, Qt::Key_Space); }, {}},
        {"the details shown", openDetails, {}},
    };
    testenv::RunTypedTextTable({card});
}

}  // namespace
