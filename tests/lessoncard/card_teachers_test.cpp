// The lesson card's additional teachers and the lesson-time dialog: what the timetable proposes,
// what each of "+", a double click and "-" writes and lists (the dialog's time rule:
// choosetime_test.cpp), and that Enter presses no button of the card's dialogs. The card
// tests run on the demo school's lesson 501 (Vaičiulienė's newest mathematics lesson of 9a, in
// whose timetable cells Mockus has times of his own: the second half of the lesson).
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <functional>
#include "card_fixture.h"
#include "core/GlobalLoaders.h"
#include "core/texts/Zinute.h"
#include "lessoncard/Fchoosetime.h"
#include "lessoncard/Fteminioplanotemos.h"
#include "lessoncard/Fvesmarnuorodaedit.h"
#include "lessoncard/Mokinioikeltipamokosfailai.h"
#include "modal_guard.h"
#include "platform/ItemChoice.h"
#include "support/ModalDriver.h"
#include "support/PanelChoice.h"
#include "support/RowChoice.h"

namespace {

using cardtest::LessonCardTest;
using testenv::ClickButton;

constexpr unsigned int Lesson = 501;
constexpr int OwnerTeacher = 301;  // Vaičiulienė
constexpr int Timetabled = 302;    // Mockus, with own times in 9a's mathematics cells
constexpr int Untimetabled = 303;  // Kairys, in no timetable

class CardTeachersTest : public LessonCardTest {
protected:
    void SetUp() override {
        LessonCardTest::SetUp();
        if (HasFatalFailure()) return;
        SignIn(OwnerTeacher, false);
        ASSERT_EQ(
            Value(
                QStringLiteral("SELECT COUNT(*) FROM pam_faktas_papildomi_mokytojai WHERE PamokosID = %1").arg(Lesson)),
            "0");
    }
    void TearDown() override {
        Sql(QStringLiteral("DELETE FROM pam_faktas_papildomi_mokytojai WHERE PamokosID = %1;").arg(Lesson));
        LessonCardTest::TearDown();
    }

    // "Pradzia Pabaiga" of the teacher's row, NULL as "NULL"; empty without a row.
    static QString Stored(int teacher) {
        return Rows(QStringLiteral("SELECT IFNULL(Pradzia, 'NULL'), IFNULL(Pabaiga, 'NULL') FROM "
                                   "pam_faktas_papildomi_mokytojai WHERE PamokosID = %1 AND MokytojoID = %2")
                        .arg(Lesson)
                        .arg(teacher))
            .join('|')
            .replace('\t', ' ');
    }

    static QStringList Entries(const TFormVesmar& card) {
        QStringList texts;
        for (int i = 0; i < card.ListPapildomiMokytojai->count(); ++i)
            texts << card.ListPapildomiMokytojai->item(i)->text();
        return texts;
    }

    static QListWidgetItem* EntryOf(const TFormVesmar& card, const QString& start) {
        for (int i = 0; i < card.ListPapildomiMokytojai->count(); ++i)
            if (card.ListPapildomiMokytojai->item(i)->text().startsWith(start))
                return card.ListPapildomiMokytojai->item(i);
        return nullptr;
    }

    // Runs answer on the lesson-time dialog that the click on the card's button opens.
    static void WithTimeDialog(const std::function<void(TChooseTime*)>& answer) {
        testenv::WhenModal([answer](QWidget* window) {
            auto* dialog = qobject_cast<TChooseTime*>(window);
            if (!dialog) {
                ADD_FAILURE() << "not the lesson-time dialog";
                window->close();
                return;
            }
            answer(dialog);
        });
    }
};

QString Hhnn(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm"));
}

TEST_F(CardTeachersTest, TheTimetableProposesATeachersOwnTimesAndEachChangeIsWrittenAtOnce) {
    MessageBoxSeam::InterceptScope seam;
    auto card = Open(Lesson);
    card->show();
    card->LayoutHeader(false);
    const QTime start = card->EdLaikasNuo->time();
    const QTime end = card->EdLaikasIki->time();
    ASSERT_TRUE(Entries(*card).isEmpty());
    const QString lessonTimes = " [" + Hhnn(start) + " - " + Hhnn(end) + "]";

    // Mockus: his timetable times, box clear; confirmed as proposed.
    card->CbMokytojai->setCurrentIndex(card->CbMokytojai->findData(Timetabled));
    bool ticked = true;
    QTime from;
    QTime to;
    WithTimeDialog([&](TChooseTime* dialog) {
        ticked = dialog->TntCheckBox1->isChecked();
        from = dialog->EdLaikasNuo->time();
        to = dialog->EdLaikasIki->time();
        EXPECT_TRUE(dialog->EdLaikasNuo->isEnabled());
        ClickButton(dialog, "TntButton1");
    });
    ASSERT_TRUE(ClickButton(card.get(), "BtAddAdditionalTeatcher"));
    EXPECT_FALSE(ticked);
    EXPECT_EQ(from, start.addSecs(20 * 60));
    EXPECT_EQ(to, end);
    EXPECT_EQ(Stored(Timetabled), from.toString("HH:mm:ss") + " " + end.toString("HH:mm:ss"));
    EXPECT_EQ(Entries(*card), QStringList{"Mockus Paulius [mockus] [" + Hhnn(from) + " - " + Hhnn(end) + "]"});
    EXPECT_EQ(card->CbMokytojai->currentData().toInt(), OwnerTeacher) << "the combo is back on the lesson's teacher";

    // "+" for a teacher already listed: no dialog, nothing written.
    card->CbMokytojai->setCurrentIndex(card->CbMokytojai->findData(Timetabled));
    {
        cardtest::NoModalWindow guard;
        ASSERT_TRUE(ClickButton(card.get(), "BtAddAdditionalTeatcher"));
        EXPECT_FALSE(guard.Appeared());
    }
    EXPECT_EQ(Entries(*card).size(), 1);

    // Kairys has no timetable entry: the box is ticked with the lesson's times; confirming stores
    // NULL times. His row was written meanwhile elsewhere: the insert only changes its times.
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pam_faktas_papildomi_mokytojai VALUES (%1, %2, '09:00', '09:05');")
                        .arg(Lesson)
                        .arg(Untimetabled)));
    card->CbMokytojai->setCurrentIndex(card->CbMokytojai->findData(Untimetabled));
    WithTimeDialog([&](TChooseTime* dialog) {
        ticked = dialog->TntCheckBox1->isChecked();
        from = dialog->EdLaikasNuo->time();
        to = dialog->EdLaikasIki->time();
        EXPECT_FALSE(dialog->EdLaikasNuo->isEnabled());
        ClickButton(dialog, "TntButton1");
    });
    ASSERT_TRUE(ClickButton(card.get(), "BtAddAdditionalTeatcher"));
    EXPECT_TRUE(ticked);
    EXPECT_EQ(from, start);
    EXPECT_EQ(to, end);
    EXPECT_EQ(Stored(Untimetabled), "NULL NULL") << "one row, its times changed";
    EXPECT_EQ(Entries(*card).value(0), "Kairys Saulius [kairys]" + lessonTimes) << "by surname";

    // A double click asks again, ticked for the main time; a start of 00:00 is stored as NULL.
    card->EdLaikasNuo->setTime(QTime(0, 0));
    QListWidgetItem* kairys = EntryOf(*card, QStringLiteral("Kairys"));
    ASSERT_TRUE(kairys);
    WithTimeDialog([&](TChooseTime* dialog) {
        ticked = dialog->TntCheckBox1->isChecked();
        // On the box itself: a check box takes clicks only on its box and its caption.
        QTest::mouseClick(dialog->TntCheckBox1, Qt::LeftButton, {}, QPoint(6, dialog->TntCheckBox1->height() / 2));
        dialog->EdLaikasNuo->setTime(QTime(0, 0));
        dialog->EdLaikasIki->setTime(QTime(0, 30));
        ClickButton(dialog, "TntButton1");
    });
    const QRect rect = card->ListPapildomiMokytojai->visualItemRect(kairys);
    QTest::mouseClick(card->ListPapildomiMokytojai->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(card->ListPapildomiMokytojai->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_TRUE(ticked);
    EXPECT_EQ(Stored(Untimetabled), "NULL 00:30:00");
    EXPECT_EQ(Entries(*card).value(0), "Kairys Saulius [kairys] [" + Hhnn(start) + " - 00:30]");
    card->EdLaikasNuo->setTime(start);

    // "-" with nothing selected does nothing; on Mockus it deletes his row and drops his entry.
    card->ListPapildomiMokytojai->clearSelection();
    {
        cardtest::NoModalWindow guard;
        ASSERT_TRUE(ClickButton(card.get(), "BtDelAdditionalTeatcher"));
        card->ListPapildomiMokytojaiDblClick();
        EXPECT_FALSE(guard.Appeared());
    }
    EXPECT_EQ(Entries(*card).size(), 2);
    testenv::ClickRow(card->ListPapildomiMokytojai,
                      card->ListPapildomiMokytojai->row(EntryOf(*card, QStringLiteral("Mockus"))));
    ASSERT_TRUE(ClickButton(card.get(), "BtDelAdditionalTeatcher"));
    EXPECT_TRUE(Stored(Timetabled).isEmpty());
    EXPECT_EQ(Entries(*card).size(), 1);
    EXPECT_TRUE(Stored(Untimetabled).startsWith("NULL"));
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

    // Closing the dialog without OK writes nothing.
    card->CbMokytojai->setCurrentIndex(card->CbMokytojai->findData(Timetabled));
    WithTimeDialog([](TChooseTime* dialog) { dialog->close(); });
    ASSERT_TRUE(ClickButton(card.get(), "BtAddAdditionalTeatcher"));
    EXPECT_TRUE(Stored(Timetabled).isEmpty());
}

// "-" asks nothing, and a real double click on it is two clicks: the first deletes the teacher
// highlighted, the second finds none chosen (the list's own highlight of the next teacher is taken
// back) and deletes no one.
TEST_F(CardTeachersTest, ADoubleClickOnMinusDeletesOnlyTheTeacherClicked) {
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pam_faktas_papildomi_mokytojai (PamokosID, MokytojoID) VALUES "
                                   "(%1, 2), (%1, %2), (%1, %3);")
                        .arg(Lesson)
                        .arg(Timetabled)
                        .arg(Untimetabled)));
    auto card = Open(Lesson);
    card->show();
    card->LayoutHeader(false);
    QListWidget* list = card->ListPapildomiMokytojai;
    ASSERT_EQ(list->count(), 3);
    const auto teachers = [] {
        return Rows(QStringLiteral("SELECT MokytojoID FROM pam_faktas_papildomi_mokytojai WHERE PamokosID = %1 "
                                   "ORDER BY MokytojoID")
                        .arg(Lesson));
    };
    testenv::ClickRow(list, 1);
    const int clicked = list->item(1)->data(Qt::UserRole).value<PapildomasMokytojas>().MokytojoID;
    const QString clickedText = list->item(1)->text();
    QStringList left{"2", QString::number(Timetabled), QString::number(Untimetabled)};
    left.removeAll(QString::number(clicked));
    testenv::DoubleClick(card->BtDelAdditionalTeatcher);
    EXPECT_EQ(teachers(), left);
    EXPECT_EQ(list->count(), 2);
    EXPECT_FALSE(Entries(*card).contains(clickedText));
    EXPECT_EQ(ItemChoice::ChosenItem(list), nullptr);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

// New times for a teacher taken off the lesson while the time dialog was open store nothing and
// say so; times confirmed as they stand, which change no row, are stored as before.
TEST_F(CardTeachersTest, NewTimesForATeacherTakenOffMeanwhileAreNotReportedAsStored) {
    MessageBoxSeam::InterceptScope seam;
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "taken off meanwhile" : "as they stand");
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM pam_faktas_papildomi_mokytojai WHERE PamokosID = %1;"
                                       "INSERT INTO pam_faktas_papildomi_mokytojai VALUES (%1, %2, NULL, NULL);")
                            .arg(Lesson)
                            .arg(Untimetabled)));
        auto card = Open(Lesson);
        card->show();
        QListWidgetItem* kairys = EntryOf(*card, QStringLiteral("Kairys"));
        ASSERT_TRUE(kairys);
        kairys->setSelected(true);
        WithTimeDialog([&](TChooseTime* dialog) {
            if (gone)
                EXPECT_TRUE(Sql(
                    QStringLiteral("DELETE FROM pam_faktas_papildomi_mokytojai WHERE PamokosID = %1;").arg(Lesson)));
            ClickButton(dialog, "TntButton1");
        });
        card->ListPapildomiMokytojaiDblClick();
        QStringList shown;
        for (const auto& message : MessageBoxSeam::TakeShown()) shown << message.Text;
        EXPECT_EQ(shown, gone ? QStringList{Lng(289)} : QStringList());
        EXPECT_EQ(Stored(Untimetabled), gone ? QString() : QStringLiteral("NULL NULL"));
    }
}

// The teacher combo opens on the lesson's own teacher: "+" as it stands is refused with a word,
// with no dialog and nothing stored.
TEST_F(CardTeachersTest, TheLessonsOwnTeacherIsNotAddedAsItsAdditionalTeacher) {
    MessageBoxSeam::InterceptScope seam;
    auto card = Open(Lesson);
    card->show();
    card->LayoutHeader(false);
    ASSERT_EQ(card->CbMokytojai->currentData().toInt(), OwnerTeacher);
    {
        cardtest::NoModalWindow guard;
        ASSERT_TRUE(ClickButton(card.get(), "BtAddAdditionalTeatcher"));
        EXPECT_FALSE(guard.Appeared());
    }
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(873));
    EXPECT_EQ(shown[0].Kind, Zinute::Information);
    EXPECT_TRUE(Stored(OwnerTeacher).isEmpty());
    EXPECT_TRUE(Entries(*card).isEmpty());
    EXPECT_EQ(card->CbMokytojai->currentData().toInt(), OwnerTeacher);
}

// The card's dialogs that hold fields: Enter presses no button (none of them has a default one).
TEST_F(LessonCardTest, TheCardsDialogsLetEnterPressNoButton) {
    const QueryPtr query = Global::NewMainQuery();
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> windows = {
        {"lesson time", [] { return std::make_unique<TChooseTime>(nullptr); }},
        {"link editor",
         [&] {
             return std::make_unique<TFormVesmarNuorodaEdit>(nullptr, query.get(), Lesson, QStringLiteral("tema"),
                                                             QString());
         }},
        {"thematic plan", [] { return std::make_unique<TTeminioPlanoTemos>(nullptr); }},
        {"students' works",
         [&] { return std::make_unique<TFormMokinioIkeltiPamokosFailai>(nullptr, query.get(), Lesson); }},
    };
    for (const auto& [name, make] : windows) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QDialog> window = make();
        EXPECT_EQ(testenv::ButtonsEnterPresses(window.get()), QStringList());
    }
}

}  // namespace
