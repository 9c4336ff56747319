// What the lesson card does with what the teacher types into its topic: characters the school's
// database cannot hold and a paste longer than the topic takes are left out with a note beside
// the box, and the save stores the rest; the close box asks before it throws typed changes away.
// Against the demo school, on a saved lesson of the tests' own (9000, semester 90 with a slot
// 08:00-08:45, five days ago); messages are answered by the message-box seam.
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "card_fixture.h"
#include "core/controls/Typinglimit.h"
#include "core/texts/Zinute.h"
#include "support/ModalDriver.h"
#include "support/Typing.h"

namespace {

using cardtest::LessonCardTest;

// StoredTopic reads the topic by Lesson while SetUp seeds and TearDown removes lesson 9000, so the
// seeded topic 'Senoji tema' is found only while the two name the same lesson.
constexpr unsigned int Lesson = cardtest::TestLessons;

class CardTypedTextTest : public LessonCardTest {
protected:
    // Today comes from the database server's CURDATE(), not the test machine, so the card's clock
    // and the seeded dates agree even when the two machines disagree about the date.
    void SetUp() override {
        LessonCardTest::SetUp();
        // A fatal failure in the base setup leaves nothing to seed on, so the inserts are skipped.
        if (HasFatalFailure()) return;
        const QDate today = QDate::fromString(Value(QStringLiteral("SELECT CURDATE()")), Qt::ISODate);
        ASSERT_TRUE(today.isValid());
        TDateTime::SetClock(QDateTime(today, QTime(8, 10)));
        // Semester 90 is unlocked and runs 40 days either side of today, so the lesson five days
        // back lies inside it; the lesson's EilesNr 9001 points at the single 08:00-08:45 slot
        // seeded just before it.
        ASSERT_TRUE(Sql(QStringLiteral(
            "INSERT INTO am_sem (ID, MetaiID, Pavadinimas, DataNuo, DataIki, ArUzrakintas) VALUES "
            "(90, 2, 'Bandomasis', CURDATE() - INTERVAL 40 DAY, CURDATE() + INTERVAL 40 DAY, 0);"
            "INSERT INTO am_sem_pamokulaikas (ID, SemestrasID, EilesNr, Pradzia, Pabaiga) VALUES "
            "(9001, 90, 1, '08:00:00', '08:45:00');"
            "INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase, "
            "DisciplinaID, LygisID, UzsiemimoTipasID) VALUES "
            "(9000, 90, CURDATE() - INTERVAL 5 DAY, 9001, '08:00:00', '08:45:00', 2, 5, 1, 0, 1);"
            "INSERT INTO pam_faktas_temos (PamokosID, Tema) VALUES (9000, 'Senoji tema');")));
    }

    void TearDown() override {
        // Rows go child before parent: tasks are found through their topic IDs, so they must be
        // deleted before the topics they hang on.
        Sql(
            QStringLiteral("DELETE FROM pam_faktas_temos_uzd WHERE TemosID IN "
                           "(SELECT ID FROM pam_faktas_temos WHERE PamokosID = 9000);"
                           "DELETE FROM pam_faktas_temos WHERE PamokosID = 9000;"
                           "DELETE FROM am_sem_pamokulaikas WHERE SemestrasID = 90;"
                           "DELETE FROM am_sem WHERE ID = 90;"));
        LessonCardTest::TearDown();
    }

    // The lesson's card, shown with its full header (where BtSave is).
    std::unique_ptr<TFormVesmar> OpenLesson() {
        auto card = Open(Lesson);
        card->show();
        card->LayoutHeader(false);
        return card;
    }

    static QString StoredTopic() {
        return Value(QStringLiteral("SELECT Tema FROM pam_faktas_temos WHERE PamokosID = %1").arg(Lesson));
    }

    // Takes the seam's record, so each call sees only the messages shown since the previous call.
    static QStringList Shown() {
        QStringList texts;
        for (const MessageBoxSeam::Shown& shown : MessageBoxSeam::TakeShown()) texts << shown.Text;
        return texts;
    }
    // Also drains its record; every note must belong to EdTema, since no other box is typed into.
    static QStringList Notes() {
        QStringList texts;
        for (const TypedTextNotices::Shown& shown : TypedTextNotices::TakeShown()) {
            EXPECT_EQ(shown.Box, QStringLiteral("EdTema"));
            texts << shown.Text;
        }
        return texts;
    }
};

TEST_F(CardTypedTextTest, TheTopicLeavesOutWhatCannotBeStoredSaysSoOnceAndTheSaveStoresTheRest) {
    MessageBoxSeam::InterceptScope seam;
    TypedTextNotices::RecordScope notes;
    // The emoji is a character outside the Basic Multilingual Plane, two UTF-16 units, which the
    // topic leaves out; the spaces around the two emojis stay, hence the double space in Kept.
    const QString emoji = QString::fromUtf8("😀");
    const QString typed = "Nauja tema " + emoji + emoji + " pabaiga";
    const struct {
        const char* Name;
        std::function<void(QWidget*, const QString&)> Put;
        QString Text;
        QString Kept;
        QString Note;
    } cases[] = {
        {"typed key by key", testenv::TypeKeys, typed, "Nauja tema  pabaiga", Lng(860)},
        {"pasted", testenv::PasteText, typed, "Nauja tema  pabaiga", Lng(860)},
        {"2,000 characters pasted", testenv::PasteText, QString(2000, QLatin1Char('t')), QString(512, QLatin1Char('t')),
         QStringLiteral("first 512 taken")},
    };
    auto card = OpenLesson();
    // One card serves all cases, so each case clears the box first; Notes and Shown drain their
    // records, so nothing carries over into the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        card->EdTema->clear();
        card->EdTema->setFocus();
        c.Put(card->EdTema, c.Text);
        EXPECT_EQ(card->EdTema->toPlainText(), c.Kept);
        // Two emojis still give exactly one note, and a 2000-character paste gives one note for
        // the 512 kept.
        EXPECT_EQ(Notes(), QStringList{c.Note}) << "said once";
        QLabel* note = TypedTextNotices::NoteOf(card->EdTema);
        ASSERT_TRUE(note);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), c.Note);
        ASSERT_TRUE(testenv::ClickButton(card.get(), "BtSave"));
        // Saving what was kept shows only message "80": the text left out raises no further
        // question at save time.
        EXPECT_EQ(Shown(), QStringList{"80"});
        EXPECT_EQ(StoredTopic(), c.Kept);
    }
}

// Each case opens a fresh card, but the database persists between cases, so the Yes case's "Senoji
// tema papildyta" is the stored topic every later case starts from and must still find.
TEST_F(CardTypedTextTest, TheCloseBoxAsksBeforeTypedChangesAreThrownAwayAndOnlyThen) {
    MessageBoxSeam::InterceptScope seam;
    const struct {
        const char* Name;
        std::function<void(TFormVesmar&)> Change;
        int Answer;  // 0: no question expected
        QStringList Shown;
        bool Closed;
        QString Stored;
    } cases[] = {
        {"nothing typed", [](TFormVesmar&) {}, 0, {}, true, "Senoji tema"},
        {"topic typed, No",
         [](TFormVesmar& c) { testenv::TypeText(c.EdTema, " papildyta"); },
         Zinute::No,
         {"862"},
         true,
         "Senoji tema"},
        {"topic typed, Cancel",
         [](TFormVesmar& c) { testenv::TypeText(c.EdTema, " papildyta"); },
         Zinute::Cancelled,
         {"862"},
         false,
         "Senoji tema"},
        {"topic typed, Yes",
         [](TFormVesmar& c) { testenv::TypeText(c.EdTema, " papildyta"); },
         Zinute::Yes,
         {"862", "80"},
         true,
         "Senoji tema papildyta"},
        {"homework typed, No",
         [](TFormVesmar& c) { testenv::TypeText(c.EdUzduotis, "Uždaviniai"); },
         Zinute::No,
         {"862"},
         true,
         "Senoji tema papildyta"},
        {"date changed, Cancel",
         [](TFormVesmar& c) { c.EdData->setDate(c.EdData->date().addDays(-1)); },
         Zinute::Cancelled,
         {"862"},
         false,
         "Senoji tema papildyta"},
        {"typed and saved",
         [](TFormVesmar& c) {
             // Saving first leaves nothing unsaved, so the close afterwards asks nothing and the
             // only message is the save's "80".
             testenv::TypeText(c.EdTema, " vėl");
             testenv::ClickButton(&c, "BtSave");
         },
         0,
         {"80"},
         true,
         "Senoji tema papildyta vėl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto card = OpenLesson();
        // With the cursor at the end, typing appends: "Senoji tema" plus " papildyta" gives
        // "Senoji tema papildyta".
        card->EdTema->moveCursor(QTextCursor::End);
        c.Change(*card);
        const QString shown = card->EdTema->toPlainText();
        // Answer 0 pushes nothing, for cases that expect no question.
        if (c.Answer) MessageBoxSeam::PushAnswer(c.Answer);
        card->close();
        EXPECT_EQ(Shown(), c.Shown);
        EXPECT_EQ(card->isVisible(), !c.Closed);
        if (!c.Closed) EXPECT_EQ(card->EdTema->toPlainText(), shown) << "kept with what was typed";
        EXPECT_EQ(StoredTopic(), c.Stored);
        // A card that stays open (Cancel) keeps its LessonRecord; only a closed card has released
        // it.
        EXPECT_EQ(card->LessonRecord == nullptr, c.Closed) << "a closed card released its members";
    }
}

}  // namespace
