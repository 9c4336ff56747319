// The poll answer dialog through its named controls against the demo school: what a stored answer
// locks, the validity period by the server's clock (checked again when saving), what a save writes,
// and hostile comments.
#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "core/GlobalAccess.h"
#include "core/GlobalLoaders.h"
#include "core/controls/Typinglimit.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Tmysqlquery.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "messages_fixture.h"
#include "messaging/Fmessage.h"
#include "support/HostileStrings.h"
#include "support/ModalDriver.h"
#include "support/TypedTextKeys.h"
#include "support/Typing.h"
#include "support/faults_fixture.h"

namespace messagestest {
namespace {

constexpr int PollMessage = 9150;
const QString StoredAnswer = QStringLiteral(
    "SELECT CONCAT(IFNULL(AtsakymoID, 'NULL'), '/', IFNULL(REPLACE(AtsakymoKomentaras, '\\n', '<LF>'), 'NULL')) "
    "FROM pranesimai_gavejai WHERE ID = 9150");  // line feeds shown as <LF>: the root reader reads one line

class PollAnswerTest : public MessageWindowsTest {
protected:
    // A poll of the administrator to the teacher (and to Mockus) with three variants 9151..9153;
    // from/to are SQL expressions of its validity bounds, answer and comment the teacher's.
    void MakePoll(const QString& from, const QString& to, const QString& answer = "NULL",
                  const QString& comment = "NULL") {
        ASSERT_TRUE(
            Sql(QStringLiteral("DELETE FROM pranesimai WHERE ID = 9150;"
                               "INSERT INTO pranesimai (ID, Pranesimas, SiuntejasID, GaliojaNuo, GaliojaIki) VALUES "
                               "(9150, 'Kur vyksime?', 303, %1, %2);"
                               "INSERT INTO pranesimai_atsakymu_variantai (ID, PranesimoID, Atsakymas) VALUES "
                               "(9151, 9150, 'Į Trakus'), (9152, 9150, 'Į Kernavę'), (9153, 9150, 'Niekur');"
                               "INSERT INTO pranesimai_gavejai (ID, PranesimoID, GavejoID, GavejoTipas, AtsakymoID, "
                               "AtsakymoKomentaras) VALUES (9150, 9150, 301, 'mokytojas', %3, %4),"
                               "(9154, 9150, 302, 'mokytojas', 9152, 'Mockaus')")
                    .arg(from, to, answer, comment)));
    }

    std::unique_ptr<TFormMessageAnswerButtons> Open() {
        auto dialog = std::make_unique<TFormMessageAnswerButtons>(nullptr, PollMessage, Query.get());
        dialog->show();
        return dialog;
    }

    // Enabled state of every part: radios (all alike, or "mixed"), scroll box, memo, save.
    static QString Locks(const TFormMessageAnswerButtons& dialog) {
        const auto radios = dialog.AnswerButtons();
        int enabled = 0;
        for (const QRadioButton* radio : radios) enabled += radio->isEnabled() ? 1 : 0;
        const QString radioState = enabled == radios.size() ? "on" : enabled == 0 ? "off" : "mixed";
        const auto state = [](const QWidget* widget) { return widget->isEnabled() ? QString("on") : QString("off"); };
        return "radios " + radioState + ", box " + state(dialog.ScrollBox1) + ", memo " + state(dialog.Memo1) +
               ", save " + state(dialog.AdvGlowButtonSave);
    }

    static int Chosen(const TFormMessageAnswerButtons& dialog) {
        for (QRadioButton* radio : dialog.AnswerButtons())
            if (radio->isChecked()) return dialog.Answers->id(radio);
        return 0;
    }
};

TEST_F(PollAnswerTest, TheVariantsAreListedAsNamedRadiosWithTheirIdsAndNothingChosen) {
    MakePoll("NULL", "NULL");
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), Lng(432));
    EXPECT_EQ(dialog->Label1->text(), Lng(433));
    EXPECT_EQ(dialog->Label2->text(), Lng(434));
    EXPECT_EQ(dialog->AdvGlowButtonSave->text(), Lng(435));
    QStringList names, captions;
    QList<int> ids;
    for (QRadioButton* radio : dialog->AnswerButtons()) {
        names << radio->objectName();
        captions << radio->text();
        ids << dialog->Answers->id(radio);
        EXPECT_FALSE(radio->isChecked());
        EXPECT_TRUE(dialog->ScrollBox1->isAncestorOf(radio));
    }
    EXPECT_EQ(names, (QStringList{"radioAnswer0", "radioAnswer1", "radioAnswer2"}));
    EXPECT_EQ(captions, (QStringList{"Į Trakus", "Į Kernavę", "Niekur"}));
    EXPECT_EQ(ids, (QList<int>{9151, 9152, 9153}));
    EXPECT_EQ(dialog->Memo1->toPlainText(), "");
    EXPECT_EQ(Locks(*dialog), "radios on, box on, memo on, save on");
}

TEST_F(PollAnswerTest, AStoredVariantAndAStoredCommentEachLockTheirOwnPart) {
    const struct {
        const char* What;
        const char* Answer;
        const char* Comment;
        int Chosen;
        const char* Memo;
        const char* Locks;
    } cases[] = {
        {"both", "9152", "'Važiuosiu'", 9152, "Važiuosiu", "radios off, box off, memo off, save off"},
        {"variant only", "9153", "NULL", 9153, "", "radios off, box off, memo on, save on"},
        {"variant, empty comment", "9153", "''", 9153, "", "radios off, box off, memo on, save on"},
        {"comment only", "NULL", "'Dar galvoju'", 0, "Dar galvoju", "radios on, box on, memo off, save on"},
        {"variant 0 is none", "0", "NULL", 0, "", "radios on, box on, memo on, save on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MakePoll("NOW() - INTERVAL 1 DAY", "NOW() + INTERVAL 1 DAY", c.Answer, c.Comment);
        auto dialog = Open();
        EXPECT_EQ(Chosen(*dialog), c.Chosen);
        EXPECT_EQ(dialog->Memo1->toPlainText(), c.Memo);
        EXPECT_EQ(Locks(*dialog), c.Locks);
    }
}

TEST_F(PollAnswerTest, OutsideTheValidityPeriodEverythingIsLockedAndNullBoundsAreOpen) {
    const struct {
        const char* From;
        const char* To;
        bool Open;
    } cases[] = {
        {"NULL", "NULL", true},
        {"NULL", "NOW() + INTERVAL 1 MINUTE", true},
        {"NOW() - INTERVAL 1 MINUTE", "NULL", true},
        {"NOW() - INTERVAL 1 DAY", "CURDATE() - INTERVAL 1 SECOND", false},  // until yesterday
        {"NOW() + INTERVAL 1 DAY", "NULL", false},                           // not yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.From) + " .. " + c.To);
        MakePoll(c.From, c.To);
        auto dialog = Open();
        EXPECT_EQ(Locks(*dialog),
                  c.Open ? "radios on, box on, memo on, save on" : "radios off, box off, memo off, save off");
    }
}

TEST_F(PollAnswerTest, SavingStoresTheChosenVariantAndTheCommentThenLocksEverything) {
    MessageBoxSeam::InterceptScope seam;
    MakePoll("NULL", "NOW() + INTERVAL 1 DAY");
    auto dialog = Open();
    dialog->AnswerButton(9152)->click();
    const QString comment = "Jo's \\ \"kelias\"\nantra eilutė\n";
    dialog->Memo1->setPlainText(comment);
    dialog->AdvGlowButtonSave->click();
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(436));
    EXPECT_EQ(shown[0].Kind, Zinute::Success);
    EXPECT_EQ(Value(StoredAnswer), "9152/" + QString(comment).replace("\n", "<LF>"));
    EXPECT_EQ(Locks(*dialog), "radios off, box off, memo off, save off");
    EXPECT_TRUE(dialog->isVisible());  // the user closes it
    // Mockus' answer to the same poll is his own.
    EXPECT_EQ(Value("SELECT CONCAT(AtsakymoID, '/', AtsakymoKomentaras) FROM pranesimai_gavejai WHERE ID = 9154"),
              "9152/Mockaus");
}

// An emoji typed key by key or pasted into the comment is left out with a note beside it, said
// once; the save stores the rest.
TEST_F(PollAnswerTest, AnEmojiInTheCommentIsLeftOutWithANoteAndTheRestIsStored) {
    MessageBoxSeam::InterceptScope seam;
    TypedTextNotices::RecordScope notes;
    const QString emoji = QString::fromUtf8("😀");
    const struct {
        const char* Name;
        void (*Put)(QWidget*, const QString&);
    } ways[] = {{"typed key by key", testenv::TypeKeys}, {"pasted", testenv::PasteText}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        MakePoll("NULL", "NULL");
        auto dialog = Open();
        dialog->Memo1->setFocus();
        way.Put(dialog->Memo1, "Į Trakus " + emoji + emoji + " važiuojam");
        EXPECT_EQ(dialog->Memo1->toPlainText(), QStringLiteral("Į Trakus  važiuojam"));
        const auto said = TypedTextNotices::TakeShown();
        ASSERT_EQ(said.size(), 1);
        EXPECT_EQ(said[0].Box, QStringLiteral("Memo1"));
        EXPECT_EQ(said[0].Text, Lng(860));
        dialog->AdvGlowButtonSave->click();
        EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(436));
        EXPECT_EQ(Value(StoredAnswer), QStringLiteral("NULL/Į Trakus  važiuojam"));
    }
}

TEST_F(PollAnswerTest, WithoutAChosenVariantOnlyTheCommentIsWritten) {
    MessageBoxSeam::InterceptScope seam;
    const struct {
        const char* Answer;
        const char* Stored;
    } cases[] = {{"NULL", "NULL/"}, {"0", "0/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        MakePoll("NULL", "NULL", c.Answer);
        auto dialog = Open();
        dialog->AdvGlowButtonSave->click();  // an empty memo writes an empty comment
        EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(436));
        EXPECT_EQ(Value(StoredAnswer), c.Stored);
    }
    // A teacher who stored only a variant adds a comment later; the variant stays.
    MakePoll("NULL", "NULL", "9151");
    auto dialog = Open();
    dialog->Memo1->setPlainText("Vėliau");
    dialog->AdvGlowButtonSave->click();
    EXPECT_EQ(Value(StoredAnswer), "9151/Vėliau");
}

// Another copy of the program stores a comment after this dialog showed none: a save here that
// only chooses a variant writes the variant and leaves that comment as it is stored.
TEST_F(PollAnswerTest, ASaveThatOnlyChoosesAVariantLeavesACommentStoredMeanwhile) {
    MessageBoxSeam::InterceptScope seam;
    MakePoll("NULL", "NULL");
    auto dialog = Open();
    ASSERT_EQ(Locks(*dialog), "radios on, box on, memo on, save on");
    ASSERT_TRUE(Sql("UPDATE pranesimai_gavejai SET AtsakymoKomentaras = 'Iš kito kompiuterio' WHERE ID = 9150"));
    dialog->AnswerButton(9151)->click();
    dialog->AdvGlowButtonSave->click();
    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(436));
    EXPECT_EQ(Value(StoredAnswer), QString::fromUtf8("9151/Iš kito kompiuterio"));
}

// A poll is answered once. Two copies of the program show the poll unanswered; the other one
// (its own dialog on a connection of its own) answers first: this dialog's save stores nothing of
// its answer, says the poll was answered already and shows the answer stored, locked as an
// answered poll opens; a part the other left unanswered keeps what was typed here. The same answer
// saved here is stored as it stands.
TEST_F(PollAnswerTest, ASaveAfterAnotherComputerAnsweredThePollStoresNothingAndShowsThatAnswerLocked) {
    MessageBoxSeam::InterceptScope seam;
    const auto other = Connect();
    ASSERT_TRUE(other);
    const struct {
        const char* What;
        int OtherVariant;  // 0: the other copy chooses none
        const char* OtherComment;
        int Text;
        const char* Stored;
        int Chosen;
        const char* Memo;
        const char* Locks;
    } cases[] = {
        {"a variant and a comment", 9151, "Dalyvausiu", 1050, "9151/Dalyvausiu", 9151, "Dalyvausiu",
         "radios off, box off, memo off, save off"},
        {"a variant only", 9151, "", 1050, "9151/", 9151, "Negalesiu", "radios off, box off, memo on, save on"},
        {"a comment only", 0, "Dalyvausiu", 1050, "NULL/Dalyvausiu", 9153, "Dalyvausiu",
         "radios on, box on, memo off, save on"},
        {"the same answer", 9153, "Negalesiu", 436, "9153/Negalesiu", 9153, "Negalesiu",
         "radios off, box off, memo off, save off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MakePoll("NULL", "NULL");
        auto dialog = Open();
        ASSERT_EQ(Locks(*dialog), "radios on, box on, memo on, save on");
        dialog->AnswerButton(9153)->click();
        testenv::TypeText(dialog->Memo1, QStringLiteral("Negalesiu"));
        {
            QueryPtr otherQuery(new TMySQLQuery(other.get()));
            TFormMessageAnswerButtons answered(nullptr, PollMessage, otherQuery.get());
            answered.show();
            if (c.OtherVariant > 0) answered.AnswerButton(c.OtherVariant)->click();
            testenv::TypeText(answered.Memo1, QString::fromUtf8(c.OtherComment));
            answered.AdvGlowButtonSave->click();
            ASSERT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(436));
        }
        dialog->AdvGlowButtonSave->click();
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(c.Text));
        EXPECT_EQ(Value(StoredAnswer), c.Stored);
        EXPECT_EQ(Chosen(*dialog), c.Chosen);
        EXPECT_EQ(dialog->Memo1->toPlainText(), c.Memo);
        EXPECT_EQ(Locks(*dialog), c.Locks);
        if (c.Text == 1050 && QString(c.Locks).endsWith("save off")) {
            // Everything shown is stored: the close box asks nothing.
            dialog->close();
            EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty()) << "no question";
            EXPECT_FALSE(dialog->isVisible());
        }
    }
}

// The memo takes at most 400 typed characters; a stored comment longer than that (another client's)
// is shown whole and written back unchanged by a save that chooses a variant.
TEST_F(PollAnswerTest, TheCommentTakesAtMostFourHundredTypedCharactersAndALongerStoredOneStaysWhole) {
    MessageBoxSeam::InterceptScope seam;
    MakePoll("NULL", "NULL");
    {
        auto dialog = Open();
        testenv::TypeText(dialog->Memo1, QString(399, QLatin1Char('a')));
        testenv::TypeText(dialog->Memo1, QStringLiteral("ąčę"));
        EXPECT_EQ(dialog->Memo1->toPlainText(), QString(399, QLatin1Char('a')) + "ą");
        dialog->Memo1->clear();
        testenv::TypeText(dialog->Memo1, QString(500, QChar(0x17E)));
        EXPECT_EQ(dialog->Memo1->toPlainText(), QString(400, QChar(0x17E)));
    }
    const QString comment = QString::fromUtf8("Važiuosime, jei lis ").repeated(30);
    MakePoll("NULL", "NULL", "NULL", "'" + comment + "'");
    auto dialog = Open();
    EXPECT_EQ(dialog->Memo1->toPlainText(), comment);
    EXPECT_EQ(Locks(*dialog), "radios on, box on, memo off, save on");
    dialog->AnswerButton(9153)->click();
    dialog->AdvGlowButtonSave->click();
    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(436));
    EXPECT_EQ(Value(StoredAnswer), "9153/" + comment);
}

// A stored comment with CR LF line breaks (as other clients write them) is written back byte for
// byte by a save that only chooses a variant.
TEST_F(PollAnswerTest, AStoredCommentKeepsItsLineBreaksThroughASaveThatChoosesAVariant) {
    MessageBoxSeam::InterceptScope seam;
    MakePoll("NULL", "NULL", "NULL", "'Važiuosiu\\r\\nsu tėvais\\r\\n'");
    const QString hex = QStringLiteral("SELECT HEX(AtsakymoKomentaras) FROM pranesimai_gavejai WHERE ID = 9150");
    const QString before = Value(hex);
    ASSERT_TRUE(before.contains("0D0A"));
    auto dialog = Open();
    dialog->AnswerButton(9152)->click();
    dialog->AdvGlowButtonSave->click();
    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(436));
    EXPECT_EQ(Value(hex), before);
    EXPECT_EQ(Value("SELECT AtsakymoID FROM pranesimai_gavejai WHERE ID = 9150"), "9152");
}

// Only changed rows count: an answer saved again as it stands changes none and is stored; a save
// whose recipient row is gone (the message taken back from the teacher meanwhile) stored nothing
// and says so, with the dialog still editable.
TEST_F(PollAnswerTest, ASaveThatFindsNoRecipientRowSaysNothingWasStored) {
    MessageBoxSeam::InterceptScope seam;
    const struct {
        const char* What;
        const char* Meanwhile;  // SQL; null: none
        int Text;
        const char* Locks;
    } cases[] = {
        {"saved again as it stands", nullptr, 436, "radios off, box off, memo off, save off"},
        {"recipient row gone", "DELETE FROM pranesimai_gavejai WHERE ID = 9150", 437,
         "radios off, box off, memo on, save on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MakePoll("NULL", "NULL", "9153", "''");
        auto dialog = Open();
        ASSERT_EQ(Locks(*dialog), "radios off, box off, memo on, save on");
        if (c.Meanwhile) ASSERT_TRUE(Sql(c.Meanwhile));
        dialog->AdvGlowButtonSave->click();
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(c.Text));
        EXPECT_EQ(Locks(*dialog), c.Locks);
    }
}

// The poll closed while the dialog is open: the save says it can no longer be saved (888), stores
// nothing and locks the dialog, as the close question's Taip does; the close box then closes it
// without a question.
TEST_F(PollAnswerTest, APeriodEndingWhileTheDialogIsOpenRefusesTheSaveAndTheLockedDialogClosesUnasked) {
    MessageBoxSeam::InterceptScope seam;
    MakePoll("NULL", "NOW() + INTERVAL 1 HOUR");
    auto dialog = Open();
    ASSERT_TRUE(dialog->AdvGlowButtonSave->isEnabled());
    dialog->AnswerButton(9151)->click();
    testenv::TypeText(dialog->Memo1, QStringLiteral("Per vėlai"));
    ASSERT_TRUE(Sql("UPDATE pranesimai SET GaliojaIki = NOW() - INTERVAL 1 SECOND WHERE ID = 9150"));
    testenv::ClickButton(dialog.get(), "AdvGlowButtonSave");
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(888));
    EXPECT_EQ(shown[0].Kind, Zinute::Error);
    EXPECT_EQ(Value(StoredAnswer), "NULL/NULL");
    EXPECT_EQ(Locks(*dialog), "radios off, box off, memo off, save off");

    dialog->close();
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty()) << "no question";
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Value(StoredAnswer), "NULL/NULL");
}

// The server out of reach, then lost just after it stored the answer: the teacher is told it was
// not saved, then that whether it was saved is not known, and may save again each time; what is
// stored is the whole answer or none.
TEST_F(PollAnswerTest, AnAnswerWithTheConnectionLostIsReportedAndSavedAgainOnceTheServerIsBack) {
    MessageBoxSeam::InterceptScope seam;
    ASSERT_NO_FATAL_FAILURE(ConnectMainThroughProxy());
    MakePoll("NULL", "NULL");
    auto dialog = Open();
    dialog->AnswerButton(9153)->click();
    dialog->Memo1->setPlainText("Niekur nevyksime");

    faults::Arm(faults::Unreachable, *Proxy);
    dialog->AdvGlowButtonSave->click();
    EXPECT_EQ(faults::Messages(), QStringList{Lng(437)});
    EXPECT_EQ(Value(StoredAnswer), "NULL/NULL");
    EXPECT_EQ(Locks(*dialog), "radios on, box on, memo on, save on");

    Proxy->SetRefuseNew(false);
    {
        // Polled from the cutting thread on a session of the test's own.
        const auto reader = faults::ConnectTo(DemoDb(), DemoDb().Port, Folder.Path());
        const auto armed = faults::Arm(faults::AfterStored, *Proxy, "UPDATE pranesimai_gavejai SET", [&] {
            return reader->SelectInt(
                       "SELECT COUNT(*) FROM pranesimai_gavejai WHERE ID = 9150 AND "
                       "AtsakymoID = 9153") == 1;
        });
        dialog->AdvGlowButtonSave->click();
        ASSERT_TRUE(armed->Landed());
    }
    EXPECT_EQ(faults::Messages(), QStringList{Lng(Global::UnknownWriteText)});
    EXPECT_EQ(Value(StoredAnswer), "9153/Niekur nevyksime") << "stored whole, only the answer was lost";
    EXPECT_EQ(Locks(*dialog), "radios on, box on, memo on, save on");

    dialog->AdvGlowButtonSave->click();
    EXPECT_EQ(faults::Messages(), QStringList{Lng(436)});
    EXPECT_EQ(Value(StoredAnswer), "9153/Niekur nevyksime");
    EXPECT_EQ(Locks(*dialog), "radios off, box off, memo off, save off");
}

TEST_F(PollAnswerTest, AHostileCommentIsStoredAsTypedOrRefusedWithNothingElseChanged) {
    MessageBoxSeam::InterceptScope seam;
    MakePoll("NULL", "NULL");
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    testenv::DbCanary canary(admin);
    for (const auto& [name, text] : testenv::HostileTexts()) {
        SCOPED_TRACE(name);
        auto dialog = Open();
        testenv::TypeText(dialog->Memo1, text);  // the memo takes at most 400 typed characters
        const QString typed = dialog->Memo1->toPlainText();
        EXPECT_TRUE(testenv::FitsUtf8mb3(typed)) << "the box leaves out what the database cannot hold";
        dialog->AdvGlowButtonSave->click();
        const bool fits = testenv::FitsUtf8mb3(typed);
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(fits ? 436 : 437));
        EXPECT_EQ(admin.Value("SELECT AtsakymoKomentaras FROM pranesimai_gavejai WHERE ID = 9150"),
                  fits ? typed : QString());
        EXPECT_EQ(canary.Changed(), fits ? QStringList{"pranesimai_gavejai"} : QStringList());
        if (fits) {
            // Shown again as stored, locked.
            auto again = Open();
            EXPECT_EQ(again->Memo1->toPlainText(), typed.isEmpty() ? QString() : typed);
            admin.Exec("UPDATE pranesimai_gavejai SET AtsakymoKomentaras = NULL WHERE ID = 9150");
            canary.Changed();
        }
    }
}

}  // namespace
TEST_F(PollAnswerTest, EscKeepsTheDialogWithItsTypedCommentAndTabLeavesTheComment) {
    MakePoll("NULL", "NULL");
    auto dialog = Open();
    dialog->Memo1->setPlainText(QStringLiteral("Komentaras"));
    EXPECT_EQ(testenv::EscLosesTypedText(*dialog), "");
    EXPECT_EQ(testenv::BoxesKeepingTab(*dialog), "");
}

}  // namespace messagestest
