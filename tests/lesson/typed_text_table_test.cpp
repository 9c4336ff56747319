// The student card against the table of the question before typed text goes (support/
// TypedTextTable.h): a comment typed for Jonas, then Esc, the close button, a click outside and
// another pupil's "*", each answered every way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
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
    card.Stored = [this] {
        return Value(
            QStringLiteral("SELECT Pazymys_Info FROM pam_faktas_mokiniai WHERE PamokosID = 1 AND MokinioID = 1"));
    };
    card.Before = QStringLiteral("Senas komentaras");
    card.After = QStringLiteral("Senas komentaras, papildytas");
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
    testenv::RunTypedTextTable({card});
}

}  // namespace
