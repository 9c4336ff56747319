// The student card against the real server: layout and the details toggle, loading a student,
// the behaviour lists, the save of comment, contacts and notes, the four deletions and the grade
// confirmation through the daily-grades sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Tlessongrid2.h"
#include "platform/AdvGrid.h"
#include "studentcard_fixture.h"
#include "support/TypedTextKeys.h"
#include "support/Typing.h"

using cardtest::CardSchool;

namespace {

class StudentCardTest : public CardSchool {
protected:
    void SetUp() override {
        CardSchool::SetUp();
        if (HasFatalFailure()) return;
        Card = std::make_unique<TTFSvarstyklesChar>(nullptr, &Listener, nullptr);
    }
    void TearDown() override {
        if (Card) Card->ClearStudent();
        Card.reset();
        CardSchool::TearDown();
    }

    // Student 1 of lesson 1 loaded into the card.
    TStudent& LoadJonas() {
        TStudent& row = Row(1, "1. Adomaitis Jonas", 1, "5a", "Senas komentaras");
        Card->SetStudent(&row, 1, OwnRows());
        return row;
    }

    QStringList Notes(int lesson, int student) const {
        return Rows(QStringLiteral("SELECT IvykioID FROM pam_faktas_mokiniai_elgesys WHERE PamokosID = %1 AND "
                                   "MokinioID = %2 ORDER BY IvykioID")
                        .arg(lesson)
                        .arg(student));
    }

    static QStringList Texts(const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? " [x]" : "");
        return texts;
    }

    // A stored text exactly, line breaks and backslashes included.
    QString Exact(const QString& column, const QString& from) const {
        return QString::fromUtf8(QByteArray::fromHex(Value("SELECT HEX(" + column + ") FROM " + from).toLatin1()));
    }

    static void Tick(QListWidget* list, int row, bool on) {
        list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    std::unique_ptr<TTFSvarstyklesChar> Card;
};

}  // namespace

TEST_F(StudentCardTest, StartsCollapsedAndTheCaptionBarTogglesTheDetailsBy297Pixels) {
    EXPECT_EQ(Card->LbInfo->text(), Lng(169));
    EXPECT_EQ(Card->height(), 473);
    EXPECT_TRUE(Card->DetailsCollapsed());
    EXPECT_FALSE(Card->AdvPanel1Body->isVisibleTo(Card.get()));
    EXPECT_EQ(Card->EdPazymysInfo->y(), 363 - 297);
    EXPECT_TRUE(Card->CheckListBox1->isVisibleTo(Card.get()));
    EXPECT_FALSE(Card->CheckListBox2->isVisibleTo(Card.get()));
    EXPECT_TRUE(Card->LbMokiniuLankomumas->text().isEmpty());
    EXPECT_FALSE(Card->LbMokinioSveikata->isEnabled());

    Card->AdvPanel1Caption->click();
    EXPECT_EQ(Card->height(), 770);
    EXPECT_TRUE(Card->AdvPanel1Body->isVisibleTo(Card.get()));
    EXPECT_EQ(Card->AdvPanel1->height(), 317);
    EXPECT_EQ(Card->EdPazymysInfo->y(), 363);
    EXPECT_EQ(Card->LbTrintiGrupe->geometry(), QRect(8, 728, 353, 34));

    // Loading a student collapses the panel again; collapsing a collapsed panel changes nothing.
    LoadJonas();
    EXPECT_EQ(Card->height(), 473);
    Card->ToggleDetails(true);
    EXPECT_EQ(Card->height(), 473);
    EXPECT_EQ(Card->LbTrintiGrupe->y(), 728 - 297);

    Card->TntRadioButton2->click();
    EXPECT_FALSE(Card->CheckListBox1->isVisibleTo(Card.get()));
    EXPECT_TRUE(Card->CheckListBox2->isVisibleTo(Card.get()));
    Card->TntRadioButton1->click();
    EXPECT_TRUE(Card->CheckListBox1->isVisibleTo(Card.get()));
    EXPECT_FALSE(Card->CheckListBox2->isVisibleTo(Card.get()));
}

TEST_F(StudentCardTest, EscapeAndTheCloseButtonHideTheCardWhichKeepsItsStudentAndTabLeavesTheComment) {
    LoadJonas();
    EXPECT_EQ(testenv::BoxesKeepingTab(*Card), "");
    for (const bool escape : {true, false}) {
        Card->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Card.get()));
        if (escape)
            testenv::PressKey(Card->EdPazymysInfo, Qt::Key_Escape);
        else
            Card->BtClose->click();
        EXPECT_FALSE(Card->isVisible());
        EXPECT_EQ(Card->StudentID, 1u);
    }
}

// A comment typed and not saved: Esc, the close button and a click outside the card ask first
// (Yes saves and closes, No closes, Cancel keeps the card with the text); with nothing typed the
// card closes as before, and a window of the card's own leaves it open for after.
TEST_F(StudentCardTest, ClosingWithATypedCommentAsksFirst) {
    const QString stored = QStringLiteral("pam_faktas_mokiniai WHERE PamokosID = 1 AND MokinioID = 1");
    const QString typed = QStringLiteral("Senas komentaras, papildytas");
    QWidget outside;  // another window of the program, as the lesson card under the student card
    outside.show();
    const struct {
        const char* Name;
        std::function<void()> Close;
    } ways[] = {
        {"Esc", [this] { testenv::PressKey(Card->EdPazymysInfo, Qt::Key_Escape); }},
        {"the close button", [this] { Card->BtClose->click(); }},
        {"a click outside", [&outside] { QApplication::setActiveWindow(&outside); }},
    };
    const struct {
        const char* Name;
        int Answer;  // 0: nothing typed
        QStringList Shown;
        bool Closes;
        QString Stored;
    } answers[] = {
        {"nothing typed", 0, {}, true, "Senas komentaras"},
        {"No", Zinute::No, {Lng(862)}, true, "Senas komentaras"},
        {"Cancel", Zinute::Cancelled, {Lng(862)}, false, "Senas komentaras"},
        {"Yes", Zinute::Yes, {Lng(862), Lng(385)}, true, typed},
    };
    for (const auto& way : ways)
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(way.Name) + ", " + a.Name);
            ASSERT_TRUE(
                Sql("UPDATE pam_faktas_mokiniai SET Pazymys_Info = 'Senas komentaras' WHERE PamokosID = 1 AND "
                    "MokinioID = 1"));
            LoadJonas();
            Card->show();
            QApplication::setActiveWindow(Card.get());
            if (a.Answer) {
                testenv::TypeAtEnd(Card->EdPazymysInfo, QStringLiteral(", papildytas"));
                MessageBoxSeam::PushAnswer(a.Answer);
            }
            way.Close();
            QStringList shown;
            for (const auto& message : MessageBoxSeam::TakeShown()) shown << message.Text;
            EXPECT_EQ(shown.join(" | ").toStdString(), a.Shown.join(" | ").toStdString());
            EXPECT_EQ(Card->isVisible(), !a.Closes);
            if (!a.Closes) EXPECT_EQ(Card->EdPazymysInfo->toPlainText(), typed);
            EXPECT_EQ(Exact("Pazymys_Info", stored), a.Stored);
            Card->hide();
        }

    // A dialog of the card's own takes the focus: the typed comment waits, nothing is asked.
    LoadJonas();
    Card->show();
    QApplication::setActiveWindow(Card.get());
    testenv::TypeText(Card->EdPazymysInfo, QStringLiteral("!"));
    QDialog own(Card.get());
    own.show();
    QApplication::setActiveWindow(&own);
    EXPECT_TRUE(Card->isVisible());
    EXPECT_EQ(MessageBoxSeam::TakeShown().size(), 0);
}

// The shown card holding a typed comment, then what would replace or end it: another pupil's
// "*" loads that pupil into the card (the same pupil's keeps the comment as typed, without a
// question), and deleting the grade closes the card. Each asks first; Yes stores the comment, No
// goes on without it, Cancel keeps the card on Jonas with the comment (and his grade).
TEST_F(StudentCardTest, LoadingAnotherPupilOrDeletingTheGradeAsksBeforeATypedCommentGoes) {
    const QString typed = QStringLiteral("Senas komentaras, papildytas");
    const QString jonas = QStringLiteral(
        "SELECT CONCAT(Pazymys_Info, '|', Pazymys_Value) FROM pam_faktas_mokiniai WHERE PamokosID = 1 AND "
        "MokinioID = 1");
    const struct {
        const char* Name;
        std::function<bool()> Act;  // false: the card stayed with the typed comment
        int Question;
        const char* GoesTo;  // the card's pupil and whether it shows when the teacher did not stay
        QString Grade;       // Jonas's grade after it
    } ways[] = {
        {"another pupil's card", [this] { return Card->SetStudent(&Row(2, "2. Balčiūnaitė Ieva"), 1); }, 865, "2 shown",
         "8"},
        {"deleting the grade",
         [this] {
             Card->LbTrintiIvertinima->click();
             return !Card->isVisible();
         },
         862, "1 hidden", ""},
    };
    const struct {
        const char* Name;
        int Answer;
        bool Stays;
        QString Stored;
    } answers[] = {
        {"No", Zinute::No, false, "Senas komentaras"},
        {"Cancel", Zinute::Cancelled, true, "Senas komentaras"},
        {"Yes", Zinute::Yes, false, typed},
    };
    const auto where = [this] {
        return QStringLiteral("%1 %2").arg(Card->StudentID).arg(Card->isVisible() ? "shown" : "hidden");
    };
    for (const auto& way : ways)
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(way.Name) + ", " + a.Name);
            ASSERT_TRUE(Sql(QString::fromUtf8(cardtest::School)));
            TStudent& row = LoadJonas();
            Card->show();
            QApplication::setActiveWindow(Card.get());
            testenv::TypeAtEnd(Card->EdPazymysInfo, QStringLiteral(", papildytas"));
            // The same pupil's "*" keeps what was typed.
            EXPECT_TRUE(Card->SetStudent(&row, 1));
            EXPECT_EQ(Card->EdPazymysInfo->toPlainText(), typed);
            MessageBoxSeam::PushAnswer(a.Answer);
            EXPECT_EQ(way.Act(), !a.Stays);
            QStringList shown;
            for (const auto& message : MessageBoxSeam::TakeShown()) shown << message.Text;
            QStringList expected{Lng(way.Question)};
            if (a.Answer == Zinute::Yes) expected << Lng(385);
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(where(), a.Stays ? QStringLiteral("1 shown") : QString::fromLatin1(way.GoesTo));
            if (a.Stays) EXPECT_EQ(Card->EdPazymysInfo->toPlainText(), typed);
            EXPECT_EQ(Value(jonas), a.Stored + "|" + (a.Stays ? QStringLiteral("8") : way.Grade));
            Card->hide();
        }
}

TEST_F(StudentCardTest, TheCardIsPlacedBesideThePointerAndKeptAboveTheWorkAreasBottom) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int height = Card->frameGeometry().height();
    Card->PlaceNearPointer(area.topLeft() + QPoint(100, 50));
    EXPECT_EQ(Card->pos(), area.topLeft() + QPoint(110, 56));
    Card->PlaceNearPointer(QPoint(area.left() + 100, area.bottom() - 20));
    EXPECT_EQ(Card->x(), area.left() + 110);
    EXPECT_EQ(Card->frameGeometry().bottom(), area.bottom());
    EXPECT_LE(Card->y() + height, area.y() + area.height());
}

// The card of the lowest pupil row, placed beside the pointer near the bottom of a 1366 x 768
// screen, opens its details within the work area: it moves up, and as the whole card is taller
// than the area, its details scroll in the room left, every one of them reachable; the buttons
// stay on the screen. Collapsed again it has its first size and no scrolling.
TEST_F(StudentCardTest, TheCardOfTheLowestRowOpensItsDetailsWithinTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area.height(), 768);
    LoadJonas();
    Card->PlaceNearPointer(QPoint(area.left() + 100, area.bottom() - 10));
    Card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Card.get()));
    ASSERT_EQ(Card->height(), 473);
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening == 1 ? "the first opening" : "opened again");
        QTest::mouseClick(Card->AdvPanel1Caption, Qt::LeftButton);
        ASSERT_FALSE(Card->DetailsCollapsed());
        EXPECT_TRUE(area.contains(Card->frameGeometry())) << "the card runs off the screen";
        EXPECT_EQ(Card->height(), area.height()) << "the card takes the whole height it can";
        EXPECT_LE(Card->LbTrintiGrupe->geometry().bottom(), Card->height() - 1);
        QScrollBar* bar = Card->AdvPanel1Scroll->verticalScrollBar();
        EXPECT_TRUE(bar->isVisible());
        bar->setValue(bar->maximum());
        const QRect last = Card->LbTevuPaskutinisApsilankymas->geometry().translated(Card->AdvPanel1Body->pos());
        EXPECT_TRUE(Card->AdvPanel1Scroll->viewport()->rect().contains(last)) << "the last detail cannot be reached";
        EXPECT_LE(Card->EdMokTelMob->geometry().right(), Card->AdvPanel1Scroll->viewport()->width() - 1)
            << "an edit lies under the scroll bar";
        QTest::mouseClick(Card->AdvPanel1Caption, Qt::LeftButton);
        EXPECT_EQ(Card->height(), 473);
        EXPECT_TRUE(area.contains(Card->frameGeometry()));
    }
}

TEST_F(StudentCardTest, CaptionsShowTheNamesOnlyWhenThereAreAny) {
    struct Case {
        const char* What;
        unsigned int Student;
        QString Name;
        int Link;
        QString Group;
        QString DeleteStudent;
        QString DeleteGroup;
        QString Info;
    };
    const Case cases[] = {
        {"names and a class teacher", 1, "1. Adomaitis Jonas", 1, "5a", Lng(172) + "   [ 1. Adomaitis Jonas ]",
         Lng(173) + "   [ 5a ]", "1. Adomaitis Jonas\n" + Lng(813) + " Ona Jonaitienė"},
        {"no names, added singly, no class", 3, "", 0, "", Lng(172), Lng(173), "\n" + Lng(813) + " "},
        {"an ampersand is shown as it is", 2, "R&D", 1, "A&B", Lng(172) + "   [ R&&D ]", Lng(173) + "   [ A&&B ]",
         "R&D\n" + Lng(813) + " Ona Jonaitienė"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Card->SetStudent(&Row(c.Student, c.Name, c.Link, c.Group), 1);
        EXPECT_EQ(Card->LbTrintiMokini->text(), c.DeleteStudent);
        EXPECT_EQ(Card->LbTrintiGrupe->text(), c.DeleteGroup);
        EXPECT_EQ(Card->LbTrintiIvertinima->text(), Lng(177));
        EXPECT_EQ(Card->LbInfo->text(), c.Info);
        for (QPushButton* button : {Card->LbTrintiMokini, Card->LbTrintiGrupe, Card->LbTrintiIvertinima})
            EXPECT_TRUE(button->isVisibleTo(Card.get()));
    }
}

TEST_F(StudentCardTest, HealthReportIsOfferedToAdministratorsAndTheStudentsClassTeacherOnly) {
    struct Case {
        unsigned int User;
        bool Admin;
        unsigned int Student;
        bool Enabled;
    };
    const Case cases[] = {
        {3, true, 1, true},    // administrator, any student
        {3, true, 3, true},    // administrator, a student without a class
        {1, false, 1, true},   // the class teacher
        {1, false, 3, false},  // the class teacher, a student of no class of hers
        {2, false, 1, false},  // the lesson's teacher
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "user " << c.User << " student " << c.Student);
        App().LoggedUserID = c.User;
        App().LoggedUserIsAdmin = c.Admin;
        Card->SetStudent(&Row(c.Student, "x"), 1);
        EXPECT_EQ(Card->LbMokinioSveikata->isEnabled(), c.Enabled);
    }
}

TEST_F(StudentCardTest, WithoutLessonOrStudentTheCardForgetsAndHidesOnlyTheDeleteButtons) {
    TStudent& jonas = LoadJonas();
    const QString info = Card->LbInfo->text();
    TStudent& nobody = Row(0, "Niekas");
    struct Case {
        const char* What;
        TStudent* Student;
        unsigned int Lesson;
    };
    for (const Case& c : {Case{"lesson 0", &jonas, 0}, Case{"no row", nullptr, 1}, Case{"student 0", &nobody, 1}}) {
        SCOPED_TRACE(c.What);
        LoadJonas();
        const qint64 before = Sent();
        Card->SetStudent(c.Student, c.Lesson);
        EXPECT_EQ(Card->StudentID, 0u);
        EXPECT_EQ(Card->LessonID, 0u);
        for (QPushButton* button : {Card->LbTrintiMokini, Card->LbTrintiGrupe, Card->LbTrintiIvertinima})
            EXPECT_FALSE(button->isVisibleTo(Card.get()));
        EXPECT_EQ(Card->LbInfo->text(), info);
        EXPECT_EQ(Card->EdPazymysInfo->toPlainText(), "Senas komentaras");
        EXPECT_EQ(Card->EdMokTelMob->text(), "+37060000001");
        EXPECT_EQ(Sent(), before);
    }
}

TEST_F(StudentCardTest, BehaviourListsSplitByPointsAndTickTheStudentsNotesOfTheLesson) {
    LoadJonas();
    EXPECT_EQ(Texts(Card->CheckListBox1), (QStringList{"Trukdė pamokoje (Trukd.)", "Vėlavo (Vėl.) [x]"}));
    EXPECT_EQ(Texts(Card->CheckListBox2), (QStringList{"Pagirtas (Pag.)", "Aktyvus (Akt.)"}));
    EXPECT_EQ(Card->PenaltyEventIDs, (std::vector<int>{1, 2}));
    EXPECT_EQ(Card->EncouragementEventIDs, (std::vector<int>{3, 4}));

    // The lists follow the school's events, however many there are.
    Sql("INSERT INTO ivykiai (Pavadinimas, Trumpinys, BaluSkc, Tipas) "
        "SELECT CONCAT('Paskatinimas ', seq), CONCAT('P', seq), 1, 'Elgesys' FROM seq_1_to_150;");
    Card->SetStudent(&Row(2, "Ieva"), 1);
    EXPECT_EQ(Card->CheckListBox2->count(), 152);
    EXPECT_EQ(Card->EncouragementEventIDs.size(), 152u);
    EXPECT_EQ(Texts(Card->CheckListBox2).mid(0, 2), (QStringList{"Pagirtas (Pag.) [x]", "Aktyvus (Akt.)"}));
}

TEST_F(StudentCardTest, SavingWritesTheTicksTheTeacherChangedAndSetsTheRowsMark) {
    // Jonas has event 2 noted when the card opens.
    struct Case {
        const char* What;
        QList<int> TickedPenalties;
        QList<int> TickedEncouragements;
        int Statements;  // one per tick changed
        QStringList Stored;
        bool Mark;
    };
    const Case cases[] = {
        {"nothing changed", {1}, {}, 0, {"2"}, true},
        {"the one noted taken off", {}, {}, 1, {}, false},
        {"another penalty", {0, 1}, {}, 1, {"1", "2"}, true},
        {"a penalty for the one noted and an encouragement", {0}, {1}, 3, {"1", "4"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Sql(QString::fromUtf8(cardtest::School)));
        TStudent& jonas = LoadJonas();
        jonas.ArElgesys = true;
        for (int i = 0; i < 2; ++i) {
            Tick(Card->CheckListBox1, i, c.TickedPenalties.contains(i));
            Tick(Card->CheckListBox2, i, c.TickedEncouragements.contains(i));
        }
        const qint64 before = Sent();
        Card->BtSave->click();
        // Comment and contacts unchanged: nothing written for them.
        EXPECT_EQ(Sent() - before, c.Statements);
        EXPECT_EQ(Notes(1, 1), c.Stored);
        EXPECT_EQ(Notes(1, 2), QStringList{"3"});  // another student's notes stay
        EXPECT_EQ(jonas.ArElgesys, c.Mark);
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(385));
        EXPECT_EQ(shown[0].Kind, 0);
    }
}

// Another window changed the pupil meanwhile: it noted a behaviour event, changed the pupil's
// phone and the mother's e-mail, and a phone longer than the card lets type is stored. A save of
// the card writes what the teacher changed in it, and only that: the comment alone keeps all of
// the other window's changes (the long phone blocks nothing); a tick and a contact the teacher
// changed are stored too, over what the other window stored in the same place.
TEST_F(StudentCardTest, ASaveWritesWhatTheTeacherChangedAndKeepsWhatAnotherWindowStoredMeanwhile) {
    const QString longPhone = QString(76, '7');
    const auto stored = [this] {
        return Value(
            "SELECT CONCAT_WS('|', m.TelefonoNrMob, m.MamaEPastas, m.TevasTelefonoNrMob, "
            "(SELECT Pazymys_Info FROM pam_faktas_mokiniai WHERE PamokosID = 1 AND MokinioID = 1)) "
            "FROM mokiniai m WHERE m.ID = 1");
    };
    const struct {
        const char* What;
        std::function<void()> Change;  // what the teacher changes besides the comment
        QString Stored;
        QStringList Notes;
    } cases[] = {
        {"the comment alone", [] {}, "+37069999999|kita@example.lt|" + longPhone + "|Naujas", {"1", "2"}},
        {"a note and the pupil's phone too",
         [this] {
             Tick(Card->CheckListBox1, 1, false);
             Card->EdMokTelMob->setText(QStringLiteral("+37061111111"));
         },
         "+37061111111|kita@example.lt|" + longPhone + "|Naujas",
         {"1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Sql(QString::fromUtf8(cardtest::School)));
        LoadJonas();
        Card->AdvPanel1Caption->click();  // "Kontaktai ir informacija" opened
        ASSERT_TRUE(
            Sql("INSERT INTO pam_faktas_mokiniai_elgesys (PamokosID, MokinioID, IvykioID) VALUES (1, 1, 1);"
                "UPDATE mokiniai SET TelefonoNrMob = '+37069999999', MamaEPastas = 'kita@example.lt', "
                "TevasTelefonoNrMob = '" +
                longPhone + "' WHERE ID = 1;"));
        Card->EdPazymysInfo->setPlainText(QStringLiteral("Naujas"));
        c.Change();
        Card->BtSave->click();
        EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(385));
        EXPECT_EQ(stored(), c.Stored);
        EXPECT_EQ(Notes(1, 1), c.Notes);
        EXPECT_FALSE(Card->HoldsUnsavedText());
    }
}

TEST_F(StudentCardTest, CommentAndContactsAreStoredExactlyAsTyped) {
    TStudent& jonas = LoadJonas();
    QString comment = "Jis sakė: \"O'Brien\" \\ ąčę\nantra eilutė\r\ntrečia -- ; DROP TABLE mokiniai; ";
    comment += QString(1000 - comment.size(), QChar('z'));
    Card->show();
    Card->EdPazymysInfo->clear();
    testenv::TypeText(Card->EdPazymysInfo, comment + "perteklius");
    ASSERT_EQ(Card->EdPazymysInfo->toPlainText().size(), 1000);  // the comment takes at most 1000 typed characters
    const QString typed = Card->EdPazymysInfo->toPlainText();
    Card->EdMokTelMob->setText("+370 (6) 'x' \\ \"y\"");
    Card->EdMotPastas->setText("o'hara\\mama@example.lt");
    Card->EdTevPastas->setText("@");  // a lone at sign is an address
    Card->EdMokPastas->clear();       // so is nothing

    Card->SaveComment();

    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(385));
    EXPECT_EQ(Exact("Pazymys_Info", "pam_faktas_mokiniai WHERE PamokosID = 1 AND MokinioID = 1"), typed);
    EXPECT_EQ(jonas.Pazymys_Info, typed);
    EXPECT_EQ(Exact("CONCAT_WS('|', TelefonoNrMob, EPastas, MamaEPastas, TevasEPastas, TevasTelefonoNrMob)",
                    "mokiniai WHERE ID = 1"),
              "+370 (6) 'x' \\ \"y\"||o'hara\\mama@example.lt|@|+37060000021");
}

// A stored comment with CR LF line breaks (as the web register writes them) stays byte for byte
// through a save that only ticks a note.
TEST_F(StudentCardTest, AStoredCommentKeepsItsBytesThroughASaveThatDidNotTouchIt) {
    const QString stored = QString::fromUtf8("Pirma eilutė\r\nantra\r\n");
    ASSERT_TRUE(
        Sql("UPDATE pam_faktas_mokiniai SET Pazymys_Info = 'Pirma eilutė\\r\\nantra\\r\\n' WHERE "
            "PamokosID = 1 AND MokinioID = 1;"));
    TStudent& jonas = Row(1, "1. Adomaitis Jonas", 1, "5a", stored);
    Card->SetStudent(&jonas, 1, OwnRows());
    ASSERT_EQ(Card->EdPazymysInfo->toPlainText(), QString::fromUtf8("Pirma eilutė\nantra\n"));
    Tick(Card->CheckListBox1, 0, true);
    Card->BtSave->click();
    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(385));
    EXPECT_EQ(Exact("Pazymys_Info", "pam_faktas_mokiniai WHERE PamokosID = 1 AND MokinioID = 1"), stored);
    EXPECT_EQ(jonas.Pazymys_Info, stored);
}

TEST_F(StudentCardTest, AnInvalidContactStopsTheWholeSave) {
    struct Case {
        const char* What;
        QLineEdit* TTFSvarstyklesChar::*Edit;
        QString Text;
        int Message;
    };
    const QString at60 = QString(58, 'a') + "@b";
    const Case cases[] = {
        {"phone of 51", &TTFSvarstyklesChar::EdTevTelDarbo, QString(51, '1'), 387},
        {"e-mail of 61", &TTFSvarstyklesChar::EdMokPastas, at60 + "c", 388},
        {"e-mail without at sign", &TTFSvarstyklesChar::EdMotPastas, "mama.example.lt", 388},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        LoadJonas();
        Card->EdPazymysInfo->setPlainText("Naujas");
        QLineEdit* edit = (*Card).*c.Edit;
        edit->setMaxLength(100);  // as if typed past the limit
        edit->setText(c.Text);
        Tick(Card->CheckListBox1, 0, true);
        const qint64 before = Sent();
        Card->BtSave->click();
        EXPECT_EQ(Sent(), before);
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(c.Message));
        EXPECT_EQ(shown[0].Kind, 1);
    }
    EXPECT_EQ(Value("SELECT Pazymys_Info FROM pam_faktas_mokiniai WHERE PamokosID = 1 AND MokinioID = 1"),
              "Senas komentaras");
    EXPECT_EQ(Notes(1, 1), QStringList{"2"});

    // The limits themselves are fine.
    LoadJonas();
    Card->EdTevTelDarbo->setText(QString(50, '1'));
    Card->EdMokPastas->setText(at60);
    Card->SaveComment();
    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(385));
    EXPECT_EQ(Value("SELECT EPastas FROM mokiniai WHERE ID = 1"), at60);
}

TEST_F(StudentCardTest, AStoredContactLongerThanItsLimitIsShownInFullAndMustBeShortenedWhenEdited) {
    const QString longPhone = QString(55, '7');
    Sql("UPDATE mokiniai SET MamaTelefonoNrMob = '" + longPhone + "' WHERE ID = 1;");
    LoadJonas();
    EXPECT_EQ(Card->EdMotTelMob->text(), longPhone);

    // Untouched, it is no part of the save.
    Card->SaveComment();
    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(385));
    EXPECT_EQ(Value("SELECT MamaTelefonoNrMob FROM mokiniai WHERE ID = 1"), longPhone);
    // Edited, it must fit.
    Card->EdMotTelMob->setText(QString(54, '7') + '8');
    Card->SaveComment();
    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(387));

    Card->EdMotTelMob->setText(longPhone.left(50));
    Card->SaveComment();
    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(385));
    EXPECT_EQ(Value("SELECT MamaTelefonoNrMob FROM mokiniai WHERE ID = 1"), longPhone.left(50));
}

TEST_F(StudentCardTest, AFailedContactsReadLeavesEveryStoredContactUnchangedOnSave) {
    const QString stored = Rows("SELECT * FROM mokiniai WHERE ID = 1").value(0);
    // While the card loads the student, the contact columns cannot be read.
    Sql("RENAME TABLE mokiniai TO mokiniai_tikri; CREATE VIEW mokiniai AS SELECT ID, Pavarde, Vardas FROM "
        "mokiniai_tikri;");
    LoadJonas();
    Sql("DROP VIEW mokiniai; RENAME TABLE mokiniai_tikri TO mokiniai;");
    EXPECT_FALSE(Card->ContactsLoaded);
    EXPECT_TRUE(Card->EdMokTelMob->text().isEmpty());
    EXPECT_TRUE(Card->EdMokTelMob->isReadOnly());

    Card->EdPazymysInfo->setPlainText("Komentaras");
    Card->SaveComment();

    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(385));
    EXPECT_EQ(Rows("SELECT * FROM mokiniai WHERE ID = 1").value(0), stored);
    EXPECT_EQ(Value("SELECT Pazymys_Info FROM pam_faktas_mokiniai WHERE PamokosID = 1 AND MokinioID = 1"),
              "Komentaras");

    // The next student whose contacts can be read gets editable contacts again.
    LoadJonas();
    EXPECT_TRUE(Card->ContactsLoaded);
    EXPECT_FALSE(Card->EdMokTelMob->isReadOnly());
}

// A save whose row went meanwhile is not reported as stored: the pupil taken off the lesson (the
// comment's row) or gone from the pupils (the row of a contact typed). With both rows there, a
// save with nothing changed writes nothing and says so as before.
TEST_F(StudentCardTest, ASaveWhoseRowWentMeanwhileIsNotReportedAsStored) {
    const struct {
        const char* What;
        bool Typed;          // a new comment typed
        bool Contact;        // a contact typed
        const char* Behind;  // what happened behind the card
        int Shown;
    } cases[] = {
        {"nothing changed", false, false, "", 385},
        {"a new comment", true, false, "", 385},
        {"taken off the lesson", true, false, "DELETE FROM pam_faktas_mokiniai WHERE PamokosID = 1 AND MokinioID = 1;",
         386},
        {"gone from the pupils", false, true, "DELETE FROM mokiniai WHERE ID = 1;", 386},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Sql(QString::fromUtf8(cardtest::School)));
        TStudent& jonas = LoadJonas();
        if (c.Typed) Card->EdPazymysInfo->setPlainText(QStringLiteral("Naujas"));
        if (c.Contact) Card->EdMokTelNamu->setText(QStringLiteral("852000002"));
        if (*c.Behind) ASSERT_TRUE(Sql(QString::fromLatin1(c.Behind)));
        Card->SaveComment();
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(c.Shown));
        EXPECT_EQ(jonas.Pazymys_Info, c.Typed && c.Shown == 385 ? "Naujas" : "Senas komentaras");
    }
}

TEST_F(StudentCardTest, AFailingStatementOfTheSaveIsReportedAfterTheOthersWereTried) {
    TStudent& jonas = LoadJonas();
    jonas.ArElgesys = true;
    Card->EdPazymysInfo->setPlainText("Naujas");
    Tick(Card->CheckListBox1, 1, false);
    // Behaviour notes can no longer be deleted on the server.
    Sql("CREATE TRIGGER card_test_no_delete BEFORE DELETE ON pam_faktas_mokiniai_elgesys FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no';");
    Card->SaveComment();
    Sql("DROP TRIGGER card_test_no_delete;");

    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(386));
    EXPECT_EQ(shown[0].Kind, 1);
    EXPECT_EQ(Value("SELECT Pazymys_Info FROM pam_faktas_mokiniai WHERE PamokosID = 1 AND MokinioID = 1"), "Naujas");
    EXPECT_EQ(jonas.Pazymys_Info, "Naujas");
    EXPECT_TRUE(jonas.ArElgesys);  // the notes' group failed: the mark stays as it was
}

TEST_F(StudentCardTest, RemovingTheStudentReloadsTheLessonWithoutAQuestion) {
    LoadJonas();
    Card->LbTrintiMokini->click();
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM pam_faktas_mokiniai WHERE PamokosID = 1 AND MokinioID = 1"), "0");
    EXPECT_EQ(Notes(1, 1), QStringList());
    EXPECT_EQ(Listener.All, 1);
    EXPECT_EQ(Card->StudentID, 0u);
    EXPECT_FALSE(Card->isVisible());
}

// Removing the pupil or the class or group closes the card: with a typed comment it asks first
// (Yes stores the comment, then the removal runs; Cancel keeps the card, the comment and the pupil).
TEST_F(StudentCardTest, RemovingThePupilOrTheGroupAsksBeforeATypedCommentGoes) {
    const QString jonas = QStringLiteral(
        "SELECT IFNULL(MAX(CONCAT(Pazymys_Info, '|', Pazymys_Value)), 'removed') FROM pam_faktas_mokiniai WHERE "
        "PamokosID = 1 AND MokinioID = 1");
    const struct {
        const char* Name;
        QPushButton* Button;
        int Answer;
        QStringList Shown;
        bool Stays;
        QString Row;  // Jonas's row after it
    } cases[] = {
        {"the pupil, Cancel", Card->LbTrintiMokini, Zinute::Cancelled, {Lng(862)}, true, "Senas komentaras|8"},
        {"the pupil, Yes", Card->LbTrintiMokini, Zinute::Yes, {Lng(862), Lng(385)}, false, "removed"},
        {"the group, Cancel", Card->LbTrintiGrupe, Zinute::Cancelled, {Lng(862)}, true, "Senas komentaras|8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Sql(QString::fromUtf8(cardtest::School)));
        LoadJonas();
        Card->show();
        QApplication::setActiveWindow(Card.get());
        testenv::TypeAtEnd(Card->EdPazymysInfo, QStringLiteral(", papildytas"));
        MessageBoxSeam::PushAnswer(c.Answer);
        c.Button->click();
        QStringList shown;
        for (const auto& message : MessageBoxSeam::TakeShown()) shown << message.Text;
        EXPECT_EQ(shown, c.Shown);
        EXPECT_EQ(Card->isVisible(), c.Stays);
        if (c.Stays) EXPECT_EQ(Card->EdPazymysInfo->toPlainText(), "Senas komentaras, papildytas");
        EXPECT_EQ(Value(jonas), c.Row);
        Card->hide();
    }
}

TEST_F(StudentCardTest, TheClassOrGroupQuestionDecidesWhatGoes) {
    struct Case {
        const char* What;
        int Answer;
        QString Links;         // links of lesson 1 afterwards
        QString Participants;  // student:link of lesson 1 afterwards
        int Reloads;
    };
    const Case cases[] = {
        {"Yes: with its students", 1, "", "3:0", 1},
        {"No: the link only", 2, "", "1:0,2:0,3:0", 1},
        {"Cancel: nothing", 3, "1", "1:1,2:1,3:0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Sql(QString::fromUtf8(cardtest::School)));
        Listener.All = 0;
        LoadJonas();
        MessageBoxSeam::PushAnswer(c.Answer);
        const qint64 before = Sent();
        Card->LbTrintiGrupe->click();
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(486));
        EXPECT_EQ(shown[0].Kind, 3);
        if (c.Answer == 3) {
            EXPECT_EQ(Sent(), before);
        }
        EXPECT_EQ(Value("SELECT IFNULL(GROUP_CONCAT(ID), '') FROM pam_faktas_klasesgrupes WHERE PamokosID = 1"),
                  c.Links);
        EXPECT_EQ(Value("SELECT GROUP_CONCAT(MokinioID, ':', IFNULL(IkeltasSuKlGrID, 0) ORDER BY MokinioID) FROM "
                        "pam_faktas_mokiniai WHERE PamokosID = 1"),
                  c.Participants);
        EXPECT_EQ(Listener.All, c.Reloads);
    }
}

TEST_F(StudentCardTest, FailedDeletionsShowTheirTextAndReloadNothing) {
    struct Case {
        const char* What;
        unsigned int Student;
        int Link;
        unsigned int Lesson;
        int Answer;  // to the class-or-group question
        std::function<void(TTFSvarstyklesChar&)> Click;
        int Message;
    };
    const Case cases[] = {
        {"student in a locked semester", 1, 2, 2, 0, [](TTFSvarstyklesChar& c) { c.LbTrintiMokini->click(); }, 174},
        {"link of a student added singly", 3, 0, 1, 2, [](TTFSvarstyklesChar& c) { c.LbTrintiGrupe->click(); }, 175},
        {"everything of no link", 3, 0, 1, 1, [](TTFSvarstyklesChar& c) { c.LbTrintiGrupe->click(); }, 175},
        {"a confirmed grade", 2, 1, 1, 0, [](TTFSvarstyklesChar& c) { c.LbTrintiIvertinima->click(); }, 176},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Card->SetStudent(&Row(c.Student, "x", c.Link), c.Lesson);
        if (c.Answer) MessageBoxSeam::PushAnswer(c.Answer);
        c.Click(*Card);
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last().Text, Lng(c.Message));
        EXPECT_EQ(shown.last().Kind, 1);
    }
    EXPECT_EQ(Listener.All, 0);
    EXPECT_TRUE(Listener.Mok.isEmpty());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM pam_faktas_mokiniai"), "5");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM pam_faktas_klasesgrupes"), "2");
}

TEST_F(StudentCardTest, TheGridsDeleteButtonDeletesTheGradeWithoutShowingTheCard) {
    // What the lesson card does on "X": load the row, then the handler.
    Card->SetStudent(&Row(1, "Jonas"), 1);
    Card->LbTrintiIvertinimaClick();
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_FALSE(Card->isVisible());
    EXPECT_EQ(Rows("SELECT IFNULL(PazymioSistemaID, 'none'), Pazymys_Value, Pazymys_Info FROM pam_faktas_mokiniai "
                   "WHERE PamokosID = 1 AND MokinioID = 1"),
              QStringList{"none\t\tSenas komentaras"});
    EXPECT_EQ(Listener.Mok, QList<unsigned>{1});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM pam_faktas_mokiniai WHERE PamokosID = 1"), "3");
}

TEST_F(StudentCardTest, AfterClearStudentNothingReachesTheDatabase) {
    LoadJonas();
    Card->ClearStudent();
    const qint64 before = Sent();
    Card->SaveComment();
    Card->LoadElgesys();
    EXPECT_FALSE(Card->TrintiMokini());
    EXPECT_FALSE(Card->TrintiKlaseGrupe());
    EXPECT_FALSE(Card->TrintiKlaseGrupeViska());
    EXPECT_FALSE(Card->TrintiIvertinima());
    Card->LbMokinioAtaskaitaClick();
    Card->LbTrintiMokiniClick();
    EXPECT_EQ(Sent(), before);
    EXPECT_EQ(Card->CheckListBox1->count(), 0);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);  // only the removal's failure
    EXPECT_EQ(shown[0].Text, Lng(174));
}

TEST_F(StudentCardTest, ConfirmingGoesThroughTheDailyGridAndSavingRefreshesItsRow) {
    Sql("DELETE FROM vertinimo_sistemos; DELETE FROM vertinimo_sistemos_reiksmes;"
        "INSERT INTO vertinimo_sistemos (ID, Trumpinys, Pavadinimas, Tipas, Zingsnis, Naudojama) VALUES "
        "(1, '10b', 'Dešimtbalė', 'Skaitinis', 1, 1);"
        "INSERT INTO vertinimo_sistemos_reiksmes (ID, SistemosID, EilesNr, Reiksme, Skaitine) "
        "SELECT seq, 1, seq, seq, seq FROM seq_1_to_10;");
    TAdvStringGrid view;
    TLessonGrid2 sheet(1, &view, nullptr, false);
    TStudent& input = Row(1, "Jonas");
    input.PazymioSistemaID = 1;
    input.VertSistSkaitine = true;
    input.PazymysID = 1000800;
    input.Pazymys_Value = "8";
    input.IsejimoData = TDateTime::Encode(9999, 12, 31);
    TColElement eight(1000800, "8", 1, true);
    sheet.LoadGrid({&input}, {&eight}, {{1, 1000800}}, "radio", true);
    ASSERT_EQ(sheet.Students().size(), 1u);
    TStudent* row = sheet.Students().front().get();

    TTFSvarstyklesChar card(nullptr, &Listener, &sheet);
    card.SetStudent(row, 1, [&sheet](unsigned int id) { return LessonGrid::FindStudent(sheet.Students(), id); });
    MessageBoxSeam::PushAnswer(1);
    card.LbPatvirtintiIvertinima->click();
    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(184));
    EXPECT_EQ(Value("SELECT PazymysPatv FROM pam_faktas_mokiniai WHERE PamokosID = 1 AND MokinioID = 1"), "T");

    card.EdPazymysInfo->setPlainText("Po patvirtinimo");
    card.SaveComment();
    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(385));
    EXPECT_EQ(row->Pazymys_Info, "Po patvirtinimo");
    EXPECT_TRUE(row->ArElgesys);
    card.ClearStudent();
}
