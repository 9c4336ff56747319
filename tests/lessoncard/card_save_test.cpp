// Saving the lesson card: the slot the times are fitted to, the semester and edit-window checks,
// the level and validation messages with their focus, the teacher a save stores, the lesson gone
// meanwhile, a topic the server refuses inside a save, and what follows the saved lesson. Every
// case clicks the card's named buttons against the demo school; messages are answered by the
// message-box seam.
//
// Each test adds two semesters of the current school year around the server's today: 90 with
// the slots 08:00-08:45 and 08:55-09:40, 91 without slots; the client clock is set to the server's
// today, so nothing depends on the hour or the day the tests run. Adding a group or a student and
// the finish dialog are here too.
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <algorithm>
#include <functional>

#include "card_fixture.h"
#include "core/controls/Focusring.h"
#include "core/selectors/Tdatanuoikiadapters.h"
#include "lessoncard/Fchoosetime.h"
#include "lessoncard/Fvesmarbaigti.h"
#include "modal_guard.h"
#include "platform/AdvGrid.h"
#include "platform/AdvPanel.h"
#include "support/ModalDriver.h"
#include "support/RowChoice.h"
#include "support/Typing.h"

namespace {

using cardtest::LessonCardTest;
using testenv::ClickButton;

constexpr unsigned int SlotSemester = 90;
constexpr unsigned int NoSlotSemester = 91;
constexpr int SavedLesson = cardtest::TestLessons;  // a lesson of semester 90 the tests add

// A card that tells what the save asked of the attachments.
class SaveWatchedCard : public TFormVesmar {
public:
    using TFormVesmar::TFormVesmar;
    QList<QPair<unsigned int, unsigned int>> AttachmentSaves;  // the previous topic and homework IDs
    int AttachmentLoads = 0;
    bool AttachmentsFail = false;

    bool SaveAttachedFiles(unsigned int topic, unsigned int homework) override {
        AttachmentSaves << qMakePair(topic, homework);
        return !AttachmentsFail;
    }
    void LoadAttachmentLists() override { ++AttachmentLoads; }
};

class CardSaveTest : public LessonCardTest {
protected:
    void SetUp() override {
        LessonCardTest::SetUp();
        if (HasFatalFailure()) return;
        Today = QDate::fromString(Value(QStringLiteral("SELECT CURDATE()")), Qt::ISODate);
        ASSERT_TRUE(Today.isValid());
        TDateTime::SetClock(QDateTime(Today, QTime(8, 10)));
        LastLesson = Value(QStringLiteral("SELECT MAX(ID) FROM pam_faktas")).toInt();
        ASSERT_TRUE(Sql(QStringLiteral(
            "INSERT INTO am_sem (ID, MetaiID, Pavadinimas, DataNuo, DataIki, ArUzrakintas) VALUES "
            "(90, 2, 'Bandomasis', CURDATE() - INTERVAL 40 DAY, CURDATE() + INTERVAL 40 DAY, 0), "
            "(91, 2, 'Be pamokų laikų', CURDATE() - INTERVAL 40 DAY, CURDATE() + INTERVAL 40 DAY, 0);"
            "INSERT INTO am_sem_pamokulaikas (ID, SemestrasID, EilesNr, Pradzia, Pabaiga) VALUES "
            "(9001, 90, 1, '08:00:00', '08:45:00'), (9002, 90, 2, '08:55:00', '09:40:00');"
            "INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase, "
            "DisciplinaID, LygisID, UzsiemimoTipasID) VALUES "
            "(9000, 90, CURDATE() - INTERVAL 5 DAY, 9001, '07:50:00', '08:30:00', 2, 5, 1, 0, 1);"
            "INSERT INTO pam_faktas_temos (PamokosID, Tema) VALUES (9000, 'Senoji tema');")));
    }

    void TearDown() override {
        Sql(QStringLiteral("DROP TRIGGER IF EXISTS refuse_topic;"
                           "UPDATE params SET DaysToEditLessons = 0 WHERE ID = 1;"
                           "DELETE FROM pam_faktas_temos_uzd WHERE TemosID IN "
                           "(SELECT ID FROM pam_faktas_temos WHERE PamokosID > %1);"
                           "DELETE FROM pam_faktas_temos WHERE PamokosID > %1;"
                           "DELETE FROM pam_faktas_papildomi_mokytojai WHERE PamokosID > %1;"
                           "DELETE FROM pam_faktas_mokiniai WHERE PamokosID > %1;"
                           "DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID > %1;"
                           "DELETE FROM pam_faktas WHERE ID > %1;"
                           "DELETE FROM am_sem_pamokulaikas WHERE SemestrasID IN (90, 91);"
                           "DELETE FROM am_sem WHERE ID IN (90, 91);")
                .arg(LastLesson));
        LessonCardTest::TearDown();
    }

    // A new lesson of 5a's mathematics in the given semester, shown with its full header; the
    // filter names the teacher.
    template <class Card = SaveWatchedCard>
    std::unique_ptr<Card> NewLesson(unsigned int semester = SlotSemester, bool showYearSemester = false,
                                    unsigned int teacher = 2) {
        auto card = Open<Card>(0, MathematicsFilter(semester, teacher, 5), false, showYearSemester);
        card->show();
        // The end a new lesson starts with follows the server's clock: the tests set both times.
        Times(*card, QTime(8, 10), QTime(8, 45));
        return card;
    }

    // A saved lesson's card, switched to the full header where BtSave is.
    std::unique_ptr<SaveWatchedCard> OpenSaved(unsigned int lesson) {
        auto card = Open<SaveWatchedCard>(lesson);
        card->show();
        card->LayoutHeader(false);
        return card;
    }

    static void Times(TFormVesmar& card, QTime start, QTime end) {
        card.EdLaikasNuo->setTime(start);
        card.EdLaikasIki->setTime(end);
    }

    // The texts shown since the last call.
    static QStringList Shown() {
        QStringList texts;
        for (const MessageBoxSeam::Shown& shown : MessageBoxSeam::TakeShown()) texts << shown.Text;
        return texts;
    }

    // "EilesNr Pradzia Pabaiga MokytojoID" of a lesson, tab-separated; empty when there is none.
    static QString Row(unsigned int lesson) {
        return Value(QStringLiteral("SELECT CONCAT_WS(' ', EilesNr, Pradzia, Pabaiga, MokytojoID, Data) FROM "
                                    "pam_faktas WHERE ID = %1")
                         .arg(lesson));
    }

    int LessonCount() const { return Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas")).toInt(); }

    QString Day(int offset) const { return Today.addDays(offset).toString(Qt::ISODate); }

    QDate Today;
    int LastLesson = 0;
};

TEST_F(CardSaveTest, TheStartIsFittedToASlotUnlessTheSavedLessonKeepsItsSlotAndTimes) {
    MessageBoxSeam::InterceptScope seam;
    // Each case on a day of its own: lessons of one day, slot and grade are offered for
    // integration with each other, which would ask about it.
    const struct {
        const char* name;
        unsigned int semester;
        QTime start, end;
        int answer;          // to question 476; 0 = not asked
        const char* shown;   // the messages of the save
        const char* stored;  // "slot start end", empty = nothing written
    } cases[] = {
        {"inside the first slot", SlotSemester, QTime(8, 10), QTime(8, 40), 0, "80", "9001 08:10:00 08:40:00"},
        {"between the slots", SlotSemester, QTime(8, 50), QTime(9, 35), 0, "80", "9002 08:55:00 09:35:00"},
        {"after the last slot, Yes", SlotSemester, QTime(15, 0), QTime(15, 30), 1, "476|80", "9002 08:55:00 09:40:00"},
        {"after the last slot, No", SlotSemester, QTime(15, 0), QTime(15, 30), 2, "476", ""},
        {"a semester without slots", NoSlotSemester, QTime(8, 10), QTime(8, 40), 0, "457", ""},
    };
    int day = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = LessonCount();
        auto card = NewLesson(c.semester);
        Times(*card, c.start, c.end);
        card->EdData->setDate(Today.addDays(--day));
        if (c.answer) MessageBoxSeam::PushAnswer(c.answer);
        ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
        EXPECT_EQ(Shown().join('|'), c.shown);
        const QString stored = QString::fromLatin1(c.stored);
        if (stored.isEmpty()) {
            EXPECT_EQ(LessonCount(), before) << "nothing is written";
            EXPECT_FALSE(card->Saved);
            continue;
        }
        EXPECT_TRUE(card->Saved);
        ASSERT_GT(card->LessonRecord->GetID(), 0u);
        EXPECT_EQ(Row(card->LessonRecord->GetID()), stored + " 2 " + Day(day));
        // The pickers show the times as stored, fitted.
        EXPECT_EQ(card->EdLaikasNuo->time(), QTime::fromString(stored.section(' ', 1, 1), Qt::ISODate));
        EXPECT_EQ(card->EdLaikasIki->time(), QTime::fromString(stored.section(' ', 2, 2), Qt::ISODate));
    }

    // A saved lesson that starts before its slot keeps slot and times when they were not touched,
    // and is fitted once they are.
    auto card = OpenSaved(SavedLesson);
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    EXPECT_EQ(Shown(), QStringList{"80"});
    EXPECT_EQ(Row(SavedLesson), "9001 07:50:00 08:30:00 2 " + Day(-5));
    Times(*card, QTime(7, 40), QTime(8, 30));
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    EXPECT_EQ(Shown(), QStringList{"80"});
    EXPECT_EQ(Row(SavedLesson), "9001 08:00:00 08:30:00 2 " + Day(-5));
}

TEST_F(CardSaveTest, TheDateMustLieInTheSemesterAndTheEditWindowForATeacherButNotForAnAdministrator) {
    MessageBoxSeam::InterceptScope seam;
    auto card = NewLesson();
    const TDateTime today = TDateTime::FromDate(Today);

    // The checks on their own: semester 90 spans 40 days on either side of today.
    EXPECT_TRUE(card->CheckDateInSemester(today + 40, SlotSemester));
    EXPECT_FALSE(card->CheckDateInSemester(today + 41, SlotSemester));
    EXPECT_FALSE(card->CheckDateInSemester(today, 12345)) << "an unknown semester";
    const struct {
        int days;  // DaysToEditLessons
        int offset;
        bool inside;
    } windows[] = {
        {0, -400, true}, {0, 400, true}, {7, 7, true}, {7, -7, true}, {7, 8, false}, {7, -8, false}, {7, 0, true},
    };
    for (const auto& w : windows) {
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE params SET DaysToEditLessons = %1 WHERE ID = 1;").arg(w.days)));
        EXPECT_EQ(card->CheckEditWindow(today + w.offset), w.inside) << w.days << " days, offset " << w.offset;
    }

    // DaysToEditLessons is 7 now. A teacher: outside the semester 145, outside the edit window
    // 666 as an error; nothing is written.
    const int before = LessonCount();
    card->EdData->setDate(Today.addDays(60));
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    card->EdData->setDate(Today.addDays(8));
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    const QList<MessageBoxSeam::Shown> refused = MessageBoxSeam::TakeShown();
    ASSERT_EQ(refused.size(), 2);
    EXPECT_EQ(refused[0].Text, "145");
    EXPECT_EQ(refused[0].Kind, 1);
    EXPECT_EQ(refused[1].Text, "666");
    EXPECT_EQ(refused[1].Kind, 1);
    EXPECT_EQ(LessonCount(), before);
    EXPECT_FALSE(card->Saved);

    // An administrator is told (144, or 666 as information) and the lesson is saved; outside the
    // semester the edit window is not asked about at all.
    SignIn(1, true);
    card->EdData->setDate(Today.addDays(60));
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    const QList<MessageBoxSeam::Shown> outside = MessageBoxSeam::TakeShown();
    ASSERT_EQ(outside.size(), 2);
    EXPECT_EQ(outside[0].Text, "144");
    EXPECT_EQ(outside[0].Kind, 0);
    EXPECT_EQ(outside[1].Text, "80");
    EXPECT_TRUE(card->Saved);
    const unsigned int lesson = card->LessonRecord->GetID();
    EXPECT_EQ(Row(lesson), "9001 08:10:00 08:45:00 2 " + Day(60)) << "the teacher the combo shows";

    card->EdData->setDate(Today.addDays(8));
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    const QList<MessageBoxSeam::Shown> late = MessageBoxSeam::TakeShown();
    ASSERT_EQ(late.size(), 2);
    EXPECT_EQ(late[0].Text, "666");
    EXPECT_EQ(late[0].Kind, 0);
    EXPECT_EQ(late[1].Text, "80");
    EXPECT_EQ(Row(lesson), "9001 08:10:00 08:45:00 2 " + Day(8));
}

TEST_F(CardSaveTest, EachMissingChoiceShowsItsTextAndTakesTheFocusToItsControl) {
    MessageBoxSeam::InterceptScope seam;
    SignIn(1, true);  // only an administrator's lesson can be saved without a teacher
    auto card = NewLesson(SlotSemester, true);
    const int before = LessonCount();

    // No level chosen: 75 and nothing else, before the record is asked to write.
    card->CbLygiai->setCurrentIndex(-1);
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    EXPECT_EQ(Shown(), QStringList{"75"});
    card->CbLygiai->setCurrentIndex(card->CbLygiai->findData(0));

    const struct {
        const char* name;
        QWidget* control;
        std::function<void()> spoil, mend;
        const char* text;
    } cases[] = {
        {"locked semester", card->CbSemestrai,
         [] { Sql(QStringLiteral("UPDATE am_sem SET ArUzrakintas = 1 WHERE ID = 90;")); },
         [] { Sql(QStringLiteral("UPDATE am_sem SET ArUzrakintas = 0 WHERE ID = 90;")); }, "70"},
        {"no teacher", card->CbMokytojai, nullptr, nullptr, "72"},
        {"no target class", card->CbTikslinesKlases, nullptr, nullptr, "73"},
        {"no discipline", card->CbDisciplinos, nullptr, nullptr, "74"},
        {"no lesson type", card->CbPamokosTipai, nullptr, nullptr, "76"},
        {"end before start", card->EdLaikasIki, [&card] { Times(*card, QTime(8, 10), QTime(8, 5)); },
         [&card] { Times(*card, QTime(8, 10), QTime(8, 40)); }, "78"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* combo = qobject_cast<QComboBox*>(c.control);
        const int index = combo ? combo->currentIndex() : -1;
        if (c.spoil)
            c.spoil();
        else
            combo->setCurrentIndex(-1);
        card->BtSave->setFocus();
        ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
        EXPECT_EQ(Shown(), QStringList{c.text});
        EXPECT_EQ(card->focusWidget(), c.control);
        EXPECT_EQ(LessonCount(), before);
        if (c.mend)
            c.mend();
        else
            combo->setCurrentIndex(index);
    }
    // Mended, it saves.
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    EXPECT_EQ(Shown(), QStringList{"80"});
}

// A new lesson opened from a list of another teacher's lessons: a teacher's is their own (the box
// shows them and takes no other), an administrator's is the listed teacher's unless she chooses
// another.
TEST_F(CardSaveTest, ANewLessonsTeacherBoxShowsWhomTheSaveStoresItFor) {
    MessageBoxSeam::InterceptScope seam;
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin ? "an administrator" : "a teacher");
        SignIn(2, admin);
        auto card = NewLesson(SlotSemester, false, 3);  // the filter names another teacher
        card->EdData->setDate(Today.addDays(admin ? -7 : -6));
        EXPECT_EQ(Selected(card->CbMokytojai), admin ? 3 : 2);
        EXPECT_EQ(card->CbMokytojai->isEnabled(), admin);
        ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
        EXPECT_EQ(Shown(), QStringList{"80"});
        EXPECT_EQ(Row(card->LessonRecord->GetID()).section(' ', 3, 3), admin ? "3" : "2");
        EXPECT_EQ(Selected(card->CbMokytojai), admin ? 3 : 2);
    }
}

TEST_F(CardSaveTest, ASavedLessonIsFollowedByTheSheetsTheAdditionalTeachersAndATeachersLessonStaysTheirOwn) {
    MessageBoxSeam::InterceptScope seam;
    auto card = NewLesson();
    ASSERT_EQ(card->DailyGradesGrid->LessonID, 0u);
    // Jonaitienė (2) is signed in: a new lesson is hers, and its teacher's box shows her and takes
    // no other.
    EXPECT_EQ(Selected(card->CbMokytojai), 2);
    EXPECT_FALSE(card->CbMokytojai->isEnabled());
    card->EdData->setDate(Today.addDays(-3));
    card->EdTema->setPlainText(QStringLiteral("Trupmenos"));
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    EXPECT_EQ(Shown(), QStringList{"80"});
    ASSERT_TRUE(card->Saved);
    const unsigned int lesson = card->LessonRecord->GetID();
    ASSERT_GT(lesson, 0u);
    EXPECT_EQ(Row(lesson), "9001 08:10:00 08:45:00 2 " + Day(-3)) << "stored as the signed-in teacher's";
    EXPECT_EQ(Value(QStringLiteral("SELECT Tema FROM pam_faktas_temos WHERE PamokosID = %1").arg(lesson)), "Trupmenos");
    EXPECT_EQ(card->DailyGradesGrid->LessonID, lesson);
    EXPECT_EQ(card->FinalGradesGrid->LessonID, lesson);
    EXPECT_EQ(card->GradeTypeAdapter->PamokosID, static_cast<int>(lesson));
    EXPECT_EQ(card->LessonId, 0u) << "the card's own lesson ID stays as it was opened";
    EXPECT_FALSE(card->CbMetai->isEnabled());
    EXPECT_FALSE(card->CbSemestrai->isEnabled());
    ASSERT_EQ(card->AttachmentSaves.size(), 1);
    EXPECT_EQ(card->AttachmentSaves[0], qMakePair(0u, 0u)) << "a new lesson had no topic or homework rows";
    EXPECT_EQ(card->AttachmentLoads, 1) << "after the save";

    // A second save with a new date: every sheet holds it; the attachments get the rows the
    // first save made. On the stored lesson the teacher's box names whom "+" adds as an additional
    // teacher: a save gives the lesson to no one else, and shows its own teacher again.
    EXPECT_TRUE(card->CbMokytojai->isEnabled());
    card->CbMokytojai->setCurrentIndex(card->CbMokytojai->findData(3));
    const unsigned int topic = static_cast<unsigned int>(card->LessonRecord->TemosID);
    card->EdData->setDate(Today.addDays(-2));
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    EXPECT_EQ(Shown(), QStringList{"80"});
    EXPECT_EQ(Row(lesson).section(' ', 3, 3), "2");
    EXPECT_EQ(Selected(card->CbMokytojai), 2) << "the stored teacher";
    const double day = TDateTime::FromDate(Today.addDays(-2)).Val();
    EXPECT_EQ(card->AttendanceGrid->LessonDate.Val(), day);
    EXPECT_EQ(card->DailyGradesGrid->LessonDate.Val(), day);
    EXPECT_EQ(card->FinalGradesGrid->LessonDate.Val(), day);
    EXPECT_EQ(card->AttachmentSaves.value(1).first, topic);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID > %1").arg(LastLesson)), "2")
        << "the test's lesson 9000 and this one, stored once";

    // Files that could not be stored: the lesson stays unsaved and nothing more is said.
    card->AttachmentsFail = true;
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_FALSE(card->Saved);
    EXPECT_EQ(card->AttachmentLoads, 3);

    // The additional teachers follow the saved lesson: "+" adds one to it (the lesson's own time,
    // as he has no timetable entry), a double click gives him his own times, "-" removes him.
    const auto teachers = [lesson] {
        return Rows(QStringLiteral("SELECT CONCAT_WS(' ', MokytojoID, IFNULL(Pradzia, 'NULL'), IFNULL(Pabaiga, "
                                   "'NULL')) FROM pam_faktas_papildomi_mokytojai WHERE PamokosID = %1")
                        .arg(lesson));
    };
    card->LayoutHeader(false);
    card->CbMokytojai->setCurrentIndex(card->CbMokytojai->findData(3));
    testenv::WhenModal([](QWidget* dialog) { ClickButton(dialog, "TntButton1"); });
    ASSERT_TRUE(ClickButton(card.get(), "BtAddAdditionalTeatcher"));
    EXPECT_EQ(teachers(), QStringList{"3 NULL NULL"});
    ASSERT_EQ(card->ListPapildomiMokytojai->count(), 1);
    EXPECT_EQ(Selected(card->CbMokytojai), 2) << "back on the lesson's teacher";
    testenv::WhenModal([](QWidget* window) {
        auto* dialog = qobject_cast<TChooseTime*>(window);
        ASSERT_TRUE(dialog);
        dialog->TntCheckBox1->click();
        dialog->EdLaikasNuo->setTime(QTime(8, 20));
        dialog->EdLaikasIki->setTime(QTime(8, 45));
        ClickButton(dialog, "TntButton1");
    });
    const QRect entry = card->ListPapildomiMokytojai->visualItemRect(card->ListPapildomiMokytojai->item(0));
    QTest::mouseClick(card->ListPapildomiMokytojai->viewport(), Qt::LeftButton, {}, entry.center());
    QTest::mouseDClick(card->ListPapildomiMokytojai->viewport(), Qt::LeftButton, {}, entry.center());
    EXPECT_EQ(teachers(), QStringList{"3 08:20:00 08:45:00"});
    testenv::ClickRow(card->ListPapildomiMokytojai, 0);
    ASSERT_TRUE(ClickButton(card.get(), "BtDelAdditionalTeatcher"));
    EXPECT_TRUE(teachers().isEmpty());
    EXPECT_EQ(card->ListPapildomiMokytojai->count(), 0);
    EXPECT_TRUE(Shown().isEmpty());
}

// The lesson row is stored (its date here) but the server refuses its topic or its homework:
// the card says exactly that, stays open and unsaved with the typed texts and the picked files,
// and a second save stores them.
TEST_F(CardSaveTest, ARefusedTopicOrHomeworkIsToldApartFromTheSavedLessonAndStaysInTheCard) {
    MessageBoxSeam::InterceptScope seam;
    const QString stored = QStringLiteral(
        "SELECT CONCAT(t.Tema, '|', IFNULL(u.UzdPavadinimas, '-')) FROM pam_faktas_temos t LEFT JOIN "
        "pam_faktas_temos_uzd u ON u.TemosID = t.ID WHERE t.PamokosID = 9000");
    const struct {
        const char* What;
        const char* Trigger;
        int Day;
        const char* Topic;  // stored after the refused save; null: the typed one
        const char* Homework;
    } cases[] = {
        {"topic", "BEFORE UPDATE ON pam_faktas_temos", -1, "Senoji tema", "-"},
        {"homework", "BEFORE UPDATE ON pam_faktas_temos_uzd", -2, nullptr, "Darbas 1"},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ++round;
        auto card = OpenSaved(SavedLesson);
        ASSERT_TRUE(Sql(QStringLiteral("CREATE TRIGGER refuse_topic %1 FOR EACH ROW "
                                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused';")
                            .arg(c.Trigger)));
        const QString topic = QStringLiteral("Tema %1").arg(round + 1);
        const QString homework = QStringLiteral("Darbas %1").arg(round + 1);
        card->EdTema->setPlainText(topic);
        card->EdUzduotis->setPlainText(homework);
        card->EdData->setDate(Today.addDays(c.Day));
        ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
        EXPECT_EQ(Shown(), QStringList{"870"});
        EXPECT_FALSE(card->Saved);
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(card->EdTema->toPlainText(), topic) << "the typed texts stay";
        EXPECT_EQ(card->EdUzduotis->toPlainText(), homework);
        EXPECT_TRUE(card->AttachmentSaves.isEmpty()) << "no file is stored";
        EXPECT_EQ(card->AttachmentLoads, 0) << "the picked files stay";
        EXPECT_EQ(Row(SavedLesson), "9001 07:50:00 08:30:00 2 " + Day(c.Day)) << "the row itself was saved";
        EXPECT_EQ(Value(stored), (c.Topic ? QString(c.Topic) : topic) + "|" + c.Homework)
            << "the homework is never written without its topic";

        ASSERT_TRUE(Sql(QStringLiteral("DROP TRIGGER refuse_topic;")));
        ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
        EXPECT_EQ(Shown(), QStringList{"80"});
        EXPECT_TRUE(card->Saved);
        EXPECT_EQ(Value(stored), topic + "|" + homework);
        // The homework row exists from now on: the second case refuses its update.
        ASSERT_TRUE(
            Sql(QStringLiteral("UPDATE pam_faktas_temos t JOIN pam_faktas_temos_uzd u ON u.TemosID = t.ID "
                               "SET t.Tema = 'Tema 1', u.UzdPavadinimas = 'Darbas 1' WHERE t.PamokosID = 9000")));
    }
}

// A topic and homework stored by another client with CR LF line breaks (and a no-break space,
// which the memo shows as a blank) come back byte for byte after a save that changed only the
// date; a text the teacher changes is stored as typed.
TEST_F(CardSaveTest, AStoredTopicAndHomeworkKeepTheirBytesThroughASaveThatDidNotTouchThem) {
    MessageBoxSeam::InterceptScope seam;
    const QString hex = QStringLiteral(
        "SELECT CONCAT(HEX(t.Tema), '|', HEX(u.UzdPavadinimas)) FROM pam_faktas_temos t JOIN pam_faktas_temos_uzd u "
        "ON u.TemosID = t.ID WHERE t.PamokosID = 9000");
    ASSERT_TRUE(Sql(QString::fromUtf8(
        "UPDATE pam_faktas_temos SET Tema = CONCAT(REPEAT('Lygtys\\r\\n', 300), 'ir', CONVERT(X'C2A0' USING utf8), "
        "'nelygybės\\r') WHERE PamokosID = 9000;"
        "INSERT INTO pam_faktas_temos_uzd (TemosID, UzdPavadinimas) SELECT ID, '1 uždavinys\\r\\n2 uždavinys\\r\\n' "
        "FROM pam_faktas_temos WHERE PamokosID = 9000;")));
    const QString before = Value(hex);
    ASSERT_TRUE(before.contains("0D0A")) << "stored with CR LF";

    auto card = OpenSaved(SavedLesson);
    ASSERT_FALSE(card->EdTema->toPlainText().contains('\r')) << "the memo shows lines";
    card->EdData->setDate(Today.addDays(-1));
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    EXPECT_EQ(Shown(), QStringList{"80"});
    EXPECT_EQ(Row(SavedLesson).section(' ', 4), Day(-1));
    EXPECT_EQ(Value(hex), before);
    // Saved again unchanged: still the same bytes.
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    EXPECT_EQ(Shown(), QStringList{"80"});
    EXPECT_EQ(Value(hex), before);

    // The homework changed: stored as the memo gives it; the topic untouched keeps its bytes.
    testenv::TypeAtEnd(card->EdUzduotis, QStringLiteral("3"));
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    EXPECT_EQ(Shown(), QStringList{"80"});
    EXPECT_EQ(Value(hex).section('|', 0, 0), before.section('|', 0, 0));
    EXPECT_EQ(Value(hex).section('|', 1),
              QString::fromLatin1(QByteArray("1 uždavinys\n2 uždavinys\n3").toHex().toUpper()));
}

// Two copies of the program on one lesson: this card opened it, then another copy stored a new
// topic, a homework and a later end. A save of this card writes the header fields, the topic and
// the homework the teacher changed here, over what the other copy stored in the same place, and
// leaves the rest as stored now; the card then shows the topic and homework as stored. The same
// for the finish dialog's save.
TEST_F(CardSaveTest, ASaveWritesWhatTheTeacherChangedAndKeepsWhatAnotherCopyStoredMeanwhile) {
    MessageBoxSeam::InterceptScope seam;
    const auto stored = [] {
        return Value(
            QStringLiteral("SELECT CONCAT_WS('|', t.Tema, IFNULL(u.UzdPavadinimas, '-'), p.Pabaiga, p.Data) "
                           "FROM pam_faktas p JOIN pam_faktas_temos t ON t.PamokosID = p.ID LEFT JOIN "
                           "pam_faktas_temos_uzd u ON u.TemosID = t.ID WHERE p.ID = 9000"));
    };
    const struct {
        const char* What;
        std::function<void(TFormVesmar&)> Type;  // what the teacher changes here
        bool Finish;                             // "Baigti", then the save and close
        QString Stored;                          // with {day} for the lesson's date
    } cases[] = {
        {"nothing", [](TFormVesmar&) {}, false, "Tema (B)|Darbai (B)|08:40:00|{day}"},
        {"nothing, finished", [](TFormVesmar&) {}, true, "Tema (B)|Darbai (B)|08:40:00|{day}"},
        {"the topic", [](TFormVesmar& card) { testenv::TypeAtEnd(card.EdTema, QStringLiteral(" (A)")); }, false,
         "Senoji tema (A)|Darbai (B)|08:40:00|{day}"},
        {"the homework and the date",
         [this](TFormVesmar& card) {
             testenv::TypeText(card.EdUzduotis, QStringLiteral("Darbai (A)"));
             card.EdData->setDate(Today.addDays(-4));
         },
         false, "Tema (B)|Darbai (A)|08:40:00|" + Day(-4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(
            Sql(QStringLiteral("UPDATE pam_faktas SET Data = CURDATE() - INTERVAL 5 DAY, Pabaiga = '08:30' "
                               "WHERE ID = 9000; UPDATE pam_faktas_temos SET Tema = 'Senoji tema' WHERE "
                               "PamokosID = 9000; DELETE u FROM pam_faktas_temos_uzd u JOIN pam_faktas_temos t "
                               "ON t.ID = u.TemosID WHERE t.PamokosID = 9000;")));
        auto card = OpenSaved(SavedLesson);
        ASSERT_TRUE(
            Sql(QStringLiteral("UPDATE pam_faktas SET Pabaiga = '08:40' WHERE ID = 9000; UPDATE "
                               "pam_faktas_temos SET Tema = 'Tema (B)' WHERE PamokosID = 9000; INSERT INTO "
                               "pam_faktas_temos_uzd (TemosID, UzdPavadinimas) SELECT ID, 'Darbai (B)' FROM "
                               "pam_faktas_temos WHERE PamokosID = 9000;")));
        c.Type(*card);
        if (c.Finish) {
            testenv::WhenModal([](QWidget* dialog) { ClickButton(dialog, "BtSave"); });
            ASSERT_TRUE(ClickButton(card.get(), "BtEnd"));
            EXPECT_FALSE(card->isVisible());
        } else {
            ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
        }
        EXPECT_EQ(Shown(), QStringList{"80"});
        EXPECT_EQ(stored(), QString(c.Stored).replace(QStringLiteral("{day}"), Day(-5)));
        if (c.Finish) continue;
        EXPECT_EQ(card->EdTema->toPlainText() + "|" + card->EdUzduotis->toPlainText(),
                  QString(c.Stored).section('|', 0, 1))
            << "the card shows them as stored";
        EXPECT_FALSE(card->HoldsUnsavedChanges());
    }
}

// The slot and its times are one thing. This card shows lesson 9000 in slot 1 (08:00-08:45); another
// copy of the program (a second connection) moves it to slot 2 (08:55-09:40), or leaves it; here the
// teacher changes the end only, or the topic only. A changed end writes the slot and times as the
// card shows them, fitted, while the lesson is still where the card read it; moved meanwhile,
// nothing of them is written and the teacher is told. The lesson never ends before it starts, and
// after the save the card shows the header as stored.
TEST_F(CardSaveTest, TheSlotAndItsTimesAreWrittenTogetherOrNotAtAllWhenTheLessonWasMovedMeanwhile) {
    MessageBoxSeam::InterceptScope seam;
    const auto topic = [] {
        return Value(QStringLiteral("SELECT Tema FROM pam_faktas_temos WHERE PamokosID = %1").arg(SavedLesson));
    };
    const struct {
        const char* name;
        bool moved;      // the other copy moved the lesson to slot 2
        QTime typedEnd;  // changed here (null: the topic changed instead)
        QStringList shown;
        QString stored;  // "slot start end"
    } cases[] = {
        {"end here, not moved", false, QTime(8, 40), {"80"}, "9001 08:00:00 08:40:00"},
        {"end here, moved there", true, QTime(8, 40), {"991"}, "9002 08:55:00 09:40:00"},
        {"topic here, moved there", true, QTime(), {"80"}, "9002 08:55:00 09:40:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas SET EilesNr = 9001, Pradzia = '08:00', Pabaiga = '08:45' "
                                       "WHERE ID = %1; UPDATE pam_faktas_temos SET Tema = 'Senoji tema' WHERE "
                                       "PamokosID = %1;")
                            .arg(SavedLesson)));
        auto card = OpenSaved(SavedLesson);
        ASSERT_EQ(card->EdLaikasIki->time(), QTime(8, 45));
        if (c.moved)
            ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas SET EilesNr = 9002, Pradzia = '08:55', Pabaiga = '09:40' "
                                           "WHERE ID = %1;")
                                .arg(SavedLesson)));
        if (c.typedEnd.isValid())
            card->EdLaikasIki->setTime(c.typedEnd);
        else
            testenv::TypeAtEnd(card->EdTema, QStringLiteral(" (A)"));
        ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(card->Saved, c.shown == QStringList{"80"});
        const QString row = Row(SavedLesson);
        EXPECT_EQ(row.section(' ', 0, 2), c.stored);
        EXPECT_LT(row.section(' ', 1, 1), row.section(' ', 2, 2)) << "the lesson ends after it starts";
        EXPECT_EQ(topic(), c.typedEnd.isValid() ? "Senoji tema" : "Senoji tema (A)");
        // The card shows the header as stored, and holds nothing more to save.
        EXPECT_EQ(card->LessonRecord->EilesNr, c.stored.section(' ', 0, 0).toUInt());
        EXPECT_EQ(Selected(card->CbPamokuEile), c.stored.section(' ', 0, 0).toInt());
        EXPECT_EQ(card->EdLaikasNuo->time(), QTime::fromString(c.stored.section(' ', 1, 1), Qt::ISODate));
        EXPECT_EQ(card->EdLaikasIki->time(), QTime::fromString(c.stored.section(' ', 2, 2), Qt::ISODate));
        EXPECT_FALSE(card->HoldsUnsavedChanges());
        // A change of the end now writes it over what the card shows.
        card->EdLaikasIki->setTime(card->EdLaikasIki->time().addSecs(-300));
        ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
        EXPECT_EQ(Shown(), QStringList{"80"});
        EXPECT_EQ(Row(SavedLesson).section(' ', 0, 2),
                  c.stored.section(' ', 0, 1) + " " +
                      QTime::fromString(c.stored.section(' ', 2, 2), Qt::ISODate).addSecs(-300).toString(Qt::ISODate));
    }
}

// The save's statements travel together where what is stored and the order the server runs them
// in allow it: the checks' reads in one exchange, the transaction's start with the lesson row
// and the read of its topic and homework rows behind it, the topic's write with the homework's
// (a new row's ID comes with its answer), the commit, the two integration routines, the reads that follow
// the saved lesson in one exchange. Each statement in an exchange of its own took 17 and 16. The
// slot and times untouched, the save does not ask whether they are kept.
TEST_F(CardSaveTest, AnExistingLessonIsSavedInSevenExchanges) {
    MessageBoxSeam::InterceptScope seam;
    auto card = OpenSaved(SavedLesson);
    MySqlDatabase& db = *Connection->Database;
    // The first save inserts the homework row (its ID with the insert's answer), the second updates it.
    for (const auto& [homework, hits] : {std::pair{"Pirmas darbas", 8}, std::pair{"Antras darbas", 8}}) {
        card->EdTema->setPlainText(QStringLiteral("Lygtys"));
        card->EdUzduotis->setPlainText(QString::fromUtf8(homework));
        db.ResetCounters();
        ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
        EXPECT_EQ(Shown(), QStringList{"80"});
        EXPECT_TRUE(card->Saved);
        EXPECT_EQ(db.RoundTrips, 7) << homework;
        EXPECT_EQ(db.PrefetchHits, hits) << "4 checks, what is read behind the writes, 3 that follow the lesson";
        EXPECT_EQ(Value(QStringLiteral("SELECT CONCAT(t.Tema, '|', u.UzdPavadinimas) FROM pam_faktas_temos t JOIN "
                                       "pam_faktas_temos_uzd u ON u.TemosID = t.ID WHERE t.PamokosID = 9000")),
                  QStringLiteral("Lygtys|") + QString::fromUtf8(homework));
        EXPECT_EQ(card->LessonRecord->UzduotisID,
                  Value(QStringLiteral("SELECT ID FROM pam_faktas_temos_uzd WHERE UzdPavadinimas = '%1'").arg(homework))
                      .toInt());
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas_temos WHERE PamokosID = 9000")), "1");
}

// The topic and homework boxes take 512 typed characters, but what is stored is shown and saved
// whole: a long topic and homework, saved, reopened and saved again by the finish dialog only to
// change the date, stay as they were.
TEST_F(CardSaveTest, ALongTopicAndHomeworkAreShownWholeAndAFinishSaveKeepsThem) {
    MessageBoxSeam::InterceptScope seam;
    const QString topic = QString::fromUtf8("Trupmenos ąčę ").repeated(36).left(500);
    const QString homework = QStringLiteral("Uzdavinys ").repeated(45);
    const auto stored = [] {
        return Value(
            QStringLiteral("SELECT CONCAT(t.Tema, '|', u.UzdPavadinimas) FROM pam_faktas_temos t JOIN "
                           "pam_faktas_temos_uzd u ON u.TemosID = t.ID WHERE t.PamokosID = 9000"));
    };
    {
        auto card = OpenSaved(SavedLesson);
        card->EdTema->clear();
        testenv::TypeText(card->EdTema, topic);
        testenv::TypeText(card->EdUzduotis, homework);
        ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
        EXPECT_EQ(Shown(), QStringList{"80"});
    }
    ASSERT_EQ(stored(), topic + "|" + homework);

    auto card = OpenSaved(SavedLesson);
    EXPECT_EQ(card->EdTema->toPlainText(), topic);
    EXPECT_EQ(card->EdUzduotis->toPlainText(), homework);
    card->EdData->setDate(Today.addDays(-1));
    testenv::WhenModal([](QWidget* dialog) { ClickButton(dialog, "BtSave"); });
    ASSERT_TRUE(ClickButton(card.get(), "BtEnd"));
    EXPECT_EQ(Shown(), QStringList{"80"});
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(Row(SavedLesson).section(' ', 4), Day(-1));
    EXPECT_EQ(stored(), topic + "|" + homework);

    // Typing still stops at 512.
    auto again = OpenSaved(SavedLesson);
    testenv::TypeAtEnd(again->EdTema, QString(30, QLatin1Char('x')));
    EXPECT_EQ(again->EdTema->toPlainText(), topic + QString(12, QLatin1Char('x')));
}

TEST_F(CardSaveTest, ALessonDeletedMeanwhileIsReportedAndTheCardCloses) {
    MessageBoxSeam::InterceptScope seam;
    auto card = OpenSaved(SavedLesson);
    ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM pam_faktas WHERE ID = 9000;")));
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    EXPECT_EQ(Shown(), QStringList{"82"});
    EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(card->LessonRecord) << "closing released the card's members";
    EXPECT_TRUE(Row(SavedLesson).isEmpty()) << "nothing was written back";
}

TEST_F(CardSaveTest, TheFinishDialogSavesAndClosesOnlyWhenAskedAndAnsweredYes) {
    MessageBoxSeam::InterceptScope seam;
    auto card = NewLesson();
    card->EdTema->setPlainText(QStringLiteral(" \t\n "));
    const int before = LessonCount();
    const auto finish = [&card](std::function<void(TTFVesmarBaigti*)> answer) {
        testenv::WhenModal([answer](QWidget* window) {
            auto* dialog = qobject_cast<TTFVesmarBaigti*>(window);
            if (!dialog) {
                ADD_FAILURE() << "not the finish dialog";
                window->close();
                return;
            }
            answer(dialog);
        });
        return ClickButton(card.get(), "BtEnd");
    };

    // The dialog as it shows; Save with a topic of blanks asks 781, and No keeps the card.
    MessageBoxSeam::PushAnswer(2);
    ASSERT_TRUE(finish([](TTFVesmarBaigti* dialog) {
        EXPECT_EQ(dialog->size(), QSize(465, 56));
        EXPECT_EQ(dialog->windowTitle(), "98");
        EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(dialog->Choice, TTFVesmarBaigti::ChoiceClose);
        for (const char* name : {"BtSave", "BtClose", "BtDelete"}) {
            auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
            ASSERT_TRUE(button) << name;
            EXPECT_EQ(button->size(), QSize(146, 41)) << name;
            auto* caption = button->findChild<QLabel*>();
            ASSERT_TRUE(caption) << name;
            EXPECT_TRUE(caption->wordWrap()) << name;
        }
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("BtSaveCaption"))->text(), "186");
        ClickButton(dialog, "BtSave");
    }));
    EXPECT_EQ(Shown(), QStringList{"781"});
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(card->Saved);
    EXPECT_EQ(LessonCount(), before);

    // Close and Esc: nothing.
    ASSERT_TRUE(finish([](TTFVesmarBaigti* dialog) { ClickButton(dialog, "BtClose"); }));
    ASSERT_TRUE(finish([](TTFVesmarBaigti* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }));
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(LessonCount(), before);

    // Delete on a lesson never saved: 785.
    ASSERT_TRUE(finish([](TTFVesmarBaigti* dialog) { ClickButton(dialog, "BtDelete"); }));
    EXPECT_EQ(Shown(), QStringList{"Never saved"});
    EXPECT_TRUE(card->isVisible());

    // Save with a topic: saved, and the card closes.
    card->EdTema->setPlainText(QStringLiteral("Trupmenos"));
    ASSERT_TRUE(finish([](TTFVesmarBaigti* dialog) { ClickButton(dialog, "BtSave"); }));
    EXPECT_EQ(Shown(), QStringList{"80"});
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(LessonCount(), before + 1);
}

TEST_F(CardSaveTest, EscNeverClosesTheCardButStillClosesAListThePickersCalendarAndTheFinishDialog) {
    MessageBoxSeam::InterceptScope seam;
    auto card = NewLesson();
    QApplication::setActiveWindow(card.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(card.get()));
    QSignalSpy finished(card.get(), &QDialog::finished);
    const int before = LessonCount();
    card->EdTema->setFocus();
    QTest::keyClicks(card->EdTema, QStringLiteral("Trupmenos"));
    for (QWidget* control : std::initializer_list<QWidget*>{card->EdTema, card->EdAddMokByCode, card->EdData,
                                                            card->CbPamokuEile, card->EdUzduotis}) {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_TRUE(card->isVisible()) << control->objectName().toStdString();
    }
    // An open list and the date picker's calendar close on Esc; the card stays.
    card->CbPamokuEile->showPopup();
    QWidget* list = card->CbPamokuEile->view()->window();
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(card->CbPamokuEile->view(), Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    QCalendarWidget* calendar = card->EdData->calendarWidget();
    ASSERT_TRUE(calendar);
    QTest::mouseClick(card->EdData, Qt::LeftButton, {}, QPoint(card->EdData->width() - 6, card->EdData->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->window()->isVisible(); })) << "the calendar did not open";
    QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar->window()->isVisible(); })) << "the calendar did not close";
    QCoreApplication::processEvents();  // the calendar's closing is answered after it
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(card->EdTema->toPlainText(), "Trupmenos");
    EXPECT_EQ(LessonCount(), before);
    EXPECT_TRUE(Shown().isEmpty());

    // The finish dialog keeps its Esc (the card stays open), and its Save stores and closes.
    const auto finish = [&card](std::function<void(QWidget*)> answer) {
        testenv::WhenModal(std::move(answer));
        return ClickButton(card.get(), "BtEnd");
    };
    ASSERT_TRUE(finish([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }));
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(LessonCount(), before);
    ASSERT_TRUE(finish([](QWidget* dialog) { ClickButton(dialog, "BtSave"); }));
    EXPECT_EQ(Shown(), QStringList{"80"});
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(LessonCount(), before + 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT Tema FROM pam_faktas_temos WHERE PamokosID = (SELECT MAX(ID) FROM "
                                   "pam_faktas)")),
              "Trupmenos");
}

// A card on a screen of the width a school laptop has.
class LaptopCard : public SaveWatchedCard {
public:
    using SaveWatchedCard::SaveWatchedCard;
    int ScreenWidth = 1366;
    int AvailableScreenWidth() const override { return ScreenWidth; }
};

TEST_F(CardSaveTest, BothHeaderViewsKeepEveryControlInsideTheWindowOfALaptopsScreen) {
    MessageBoxSeam::InterceptScope seam;
    auto card = NewLesson<LaptopCard>();
    card->resize(1000, 700);  // the least size
    // The shown header controls that reach past the window's right edge.
    const auto outside = [&card] {
        QStringList names;
        for (const QWidget* control : card->PanelTop->Body()->findChildren<QWidget*>())
            if (control->isVisible() && control->mapTo(card.get(), QPoint(control->width(), 0)).x() > card->width())
                names << control->objectName();
        return names.join(' ');
    };
    const auto views = [&](const char* what) {
        SCOPED_TRACE(what);
        for (bool compact : {true, false}) {
            ASSERT_TRUE(ClickButton(card.get(), "BtMinimize"));
            ASSERT_EQ(card->CompactHeader, compact);
            EXPECT_EQ(outside(), "") << (compact ? "compact" : "full");
        }
    };
    views("the attachment panes closed");
    // The focus ring around the rightmost control (the homework box) widens nothing.
    const int least = card->minimumWidth();
    QApplication::setActiveWindow(card.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(card.get()));
    card->EdUzduotis->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FocusRing::Of(card.get())->isVisible());
    card->KeepHeaderInside();
    EXPECT_EQ(card->minimumWidth(), least);
    card->LbFiles1ExpandClick();
    EXPECT_EQ(outside(), "");
    views("the topic's pane open");  // the header's layout closes it again
    ASSERT_TRUE(ClickButton(card.get(), "BtMinimize"));
    card->LbFiles1ExpandClick();
    card->LbFiles2ExpandClick();
    EXPECT_EQ(outside(), "") << "compact with both panes open";
    // Full with both panes would need more than the screen has at the layout's widths: the boxes
    // and panes narrow until the row ends inside it.
    ASSERT_TRUE(ClickButton(card.get(), "BtMinimize"));
    card->LbFiles1ExpandClick();
    card->LbFiles2ExpandClick();
    EXPECT_EQ(outside(), "") << "full with both panes open";
    EXPECT_LE(card->minimumWidth(), 1366);
    EXPECT_LT(card->EdTema->width(), 185);
    // On a wide screen the least width stays the window's own.
    card->ScreenWidth = 1920;
    ASSERT_TRUE(ClickButton(card.get(), "BtMinimize"));
    EXPECT_EQ(card->minimumWidth(), 1000);
}

TEST_F(CardSaveTest, AGroupOrAStudentIsAddedOnlyToASavedLesson) {
    MessageBoxSeam::InterceptScope seam;
    // An unsaved lesson: 141 for the button, nothing for Enter.
    {
        auto card = NewLesson();
        const int students = Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas_mokiniai")).toInt();
        ASSERT_TRUE(ClickButton(card.get(), "BtAdd"));
        EXPECT_EQ(Shown(), QStringList{"141"});
        QTest::keyClicks(card->EdAddMokByCode, QStringLiteral("M0020"));
        QTest::keyClick(card->EdAddMokByCode, Qt::Key_Return);
        EXPECT_TRUE(Shown().isEmpty());
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas_mokiniai")).toInt(), students);
    }

    // A copy of the English lesson of group 1 without its group or students.
    constexpr int lesson = 9100;
    AddDuplicate(6, lesson);
    // The students the attendance sheet lists, by ID (each row's name cell carries it).
    const auto listed = [](const TFormVesmar& card) {
        QList<qintptr> ids;
        for (int row = 1; row < card.Grid1->RowCount(); ++row)
            if (card.Grid1->Objects(2, row) > 0) ids << card.Grid1->Objects(2, row);
        std::sort(ids.begin(), ids.end());
        QStringList texts;
        for (const qintptr id : ids) texts << QString::number(id);
        return texts.join(',');
    };
    const auto participants = [] {
        return Value(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(MokinioID, IF(IkeltasSuKlGrID IS NULL, '*', "
                                    "'')) ORDER BY MokinioID), '') FROM pam_faktas_mokiniai WHERE PamokosID = %1")
                         .arg(lesson));
    };
    auto card = OpenSaved(lesson);
    ASSERT_EQ(card->PageControl->currentWidget(), card->TabLankomumas);
    const int group = Value(QStringLiteral("SELECT g.ID + 1 FROM mokiniai_grupes g JOIN pam_faktas f ON "
                                           "f.SemestrasID = g.SemestrasID WHERE f.ID = %1 AND g.Pavadinimas = "
                                           "'anglų k. 1 gr.'")
                                .arg(lesson))
                          .toInt();
    ASSERT_GE(card->CbKlasesGrupes->findData(group), 0);

    // Nothing chosen, or an entry coded 1 (group 0): 90.
    card->CbKlasesGrupes->setCurrentIndex(-1);
    ASSERT_TRUE(ClickButton(card.get(), "BtAdd"));
    card->CbKlasesGrupes->addItem(QStringLiteral("-"), 1);
    card->CbKlasesGrupes->setCurrentIndex(card->CbKlasesGrupes->count() - 1);
    ASSERT_TRUE(ClickButton(card.get(), "BtAdd"));
    EXPECT_EQ(Shown(), (QStringList{"90", "90"}));
    EXPECT_TRUE(participants().isEmpty());

    // The group: 88, its students take part and the active tab shows them.
    card->CbKlasesGrupes->setCurrentIndex(card->CbKlasesGrupes->findData(group));
    ASSERT_TRUE(ClickButton(card.get(), "BtAdd"));
    EXPECT_EQ(Shown(), QStringList{"88"});
    EXPECT_EQ(participants(), "1,2,3,4,5,10,11,12,13");
    EXPECT_EQ(listed(*card), "1,2,3,4,5,10,11,12,13");

    // Enter with a known code adds the student and keeps the code; an unknown code gives 87; an
    // empty box does nothing. Enter presses no button of the card (a default button would be "+"
    // of the additional teachers, which asks for a time).
    cardtest::NoModalWindow guard;
    QTest::keyClicks(card->EdAddMokByCode, QStringLiteral("M0020"));
    QTest::keyClick(card->EdAddMokByCode, Qt::Key_Return);
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(participants(), "1,2,3,4,5,10,11,12,13,20*");
    EXPECT_EQ(listed(*card), "1,2,3,4,5,10,11,12,13,20");
    EXPECT_EQ(card->EdAddMokByCode->text(), "M0020");
    card->EdAddMokByCode->setText(QStringLiteral("X999"));
    QTest::keyClick(card->EdAddMokByCode, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Shown(), QStringList{"87"});
    card->EdAddMokByCode->clear();
    QTest::keyClick(card->EdAddMokByCode, Qt::Key_Return);
    QTest::keyClick(card->EdAddMokByCode, Qt::Key_A);
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(participants(), "1,2,3,4,5,10,11,12,13,20*");
    EXPECT_EQ(card->EdAddMokByCode->text(), "a") << "other keys reach the box";
    EXPECT_FALSE(guard.Appeared());
}

}  // namespace
