// The lesson card's side of the thematic plan: the topic label opens the dialog for the card's
// lesson, what the teacher copies there is added to the topic and homework, and a double click on
// an earlier lesson replaces the card by that lesson's card when the teacher may open it, after
// asking about changes typed on the card and not saved.
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/texts/Zinute.h"
#include "support/ModalDriver.h"
#include "support/Typing.h"
#include "thematicplan_fixture.h"

namespace {

class ThematicPlanCard : public cardtest::ThematicPlanTest {
protected:
    // Clicks the card's topic label; act gets the dialog while it is shown.
    static void OpenPlan(TFormVesmar& card, std::function<void(TTeminioPlanoTemos&)> act) {
        bool shown = false;
        testenv::WhenModal([&](QWidget* window) {
            auto* dialog = qobject_cast<TTeminioPlanoTemos*>(window);
            if (!dialog) {
                ADD_FAILURE() << "not the thematic-plan dialog";
                window->close();
                return;
            }
            shown = true;
            act(*dialog);
            if (dialog->isVisible()) dialog->close();
        });
        QTest::mouseClick(card.LbTema, Qt::LeftButton);
        EXPECT_TRUE(shown);
    }
    static QStringList Lines(const QPlainTextEdit* memo) { return memo->toPlainText().split('\n'); }
};

TEST_F(ThematicPlanCard, SelectedPlanTopicsAreAddedToTheMemosAndCancelOrCloseAddNothing) {
    SignIn(cardtest::Vaiciuliene, false);
    auto card = Open(501);  // 9a's newest mathematics lesson: its subject object has topics 1..6
    ASSERT_TRUE(card->LessonRecord);
    const QStringList topic = Lines(card->EdTema);
    const QStringList homework = Lines(card->EdUzduotis);

    OpenPlan(*card, [&](TTeminioPlanoTemos& dialog) {
        EXPECT_EQ(dialog.SemestrasID, static_cast<int>(card->LessonRecord->SemestrasID));
        EXPECT_EQ(dialog.RecID, cardtest::Class9a);
        TAdvStringGrid* grid = dialog.AdvStringGridTemos;
        ASSERT_EQ(Column(grid, 0), (QStringList{"1", "2", "3", "4", "5", "6"}));
        ClickRow(grid, 2);
        ClickRow(grid, 4, Qt::ShiftModifier);
        testenv::ClickButton(&dialog, "TntButtonAddTemos");
    });
    EXPECT_EQ(Lines(card->EdTema),
              topic + QStringList({"Lygčių sistemos", "Kvadratinė funkcija", "Kvadratinės lygtys"}));
    // The topic without a task leaves its line empty.
    EXPECT_EQ(Lines(card->EdUzduotis),
              homework + QStringList({"Sistemų sprendimas keitimo būdu", "", "Diskriminanto taikymas"}));

    const QString topicNow = card->EdTema->toPlainText();
    const QString homeworkNow = card->EdUzduotis->toPlainText();
    for (const char* way : {"TntButtonCancel", "the window's close"}) {
        SCOPED_TRACE(way);
        OpenPlan(*card, [&](TTeminioPlanoTemos& dialog) {
            ClickRow(dialog.AdvStringGridTemos, 1);
            ClickRow(dialog.AdvStringGridTemos, 6, Qt::ShiftModifier);
            if (std::string(way) == "TntButtonCancel") testenv::ClickButton(&dialog, way);
        });
        EXPECT_EQ(card->EdTema->toPlainText(), topicNow);
        EXPECT_EQ(card->EdUzduotis->toPlainText(), homeworkNow);
    }
    EXPECT_EQ(card->findChildren<TTeminioPlanoTemos*>().size(), 3) << "a new dialog for every click, the card's";
}

// A click beside the rows takes the highlight away and leaves a row current: "add the selected
// ones" then adds no topic, not the one that only has the keyboard.
TEST_F(ThematicPlanCard, AddingWithNoTopicHighlightedAddsNothing) {
    SignIn(cardtest::Vaiciuliene, false);
    auto card = Open(501);
    ASSERT_TRUE(card->LessonRecord);
    const QString topic = card->EdTema->toPlainText();
    const QString homework = card->EdUzduotis->toPlainText();
    OpenPlan(*card, [&](TTeminioPlanoTemos& dialog) {
        TAdvStringGrid* grid = dialog.AdvStringGridTemos;
        ClickRow(grid, 2);
        const QRect last = grid->CellRect(1, grid->RowCount() - 1);
        const QPoint beside(last.center().x(), last.bottom() + last.height());
        ASSERT_LT(beside.y(), grid->viewport()->height()) << "room below the rows";
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, beside);
        ASSERT_FALSE(grid->selectionModel()->hasSelection());
        ASSERT_TRUE(grid->currentIndex().isValid());
        testenv::ClickButton(&dialog, "TntButtonAddTemos");
    });
    EXPECT_EQ(card->EdTema->toPlainText(), topic);
    EXPECT_EQ(card->EdUzduotis->toPlainText(), homework);
}

// A topic corrected in the editor and added to the card: the question comes first, and the card
// gets the title and task as the plan stores them after it (the correction with Yes, the old
// ones with No); Cancel keeps the dialog and adds nothing.
TEST_F(ThematicPlanCard, TheCardGetsTheChosenTopicAsStoredAfterTheQuestion) {
    SignIn(cardtest::Vaiciuliene, false);
    MessageBoxSeam::InterceptScope seam;
    auto card = Open(501);
    ASSERT_TRUE(card->LessonRecord);
    const QString title = QStringLiteral("Lygčių sistemos");
    const QString task = QStringLiteral("Sistemų sprendimas keitimo būdu");
    const QString stored =
        QStringLiteral(
            "SELECT CONCAT(Pavadinimas, '|', UzduotiesPavadinimas) FROM am_sem_tvarkobj_temos t JOIN am_sem_tvarkobj o "
            "ON o.ID = t.TvarkObjID WHERE o.SemestrasID = %1 AND o.DisciplinaID = %2 AND o.TikslineKlase = %3 AND "
            "t.EilesNr = 2;")
            .arg(card->LessonRecord->SemestrasID)
            .arg(card->LessonRecord->DisciplinaID)
            .arg(card->LessonRecord->TikslineKlase);
    ASSERT_EQ(Value(stored), title + "|" + task);
    const struct {
        const char* Name;
        int Answer;
        QString Title;  // stored, and added to the card's topic
        QString Task;
        bool Added;
    } cases[] = {
        {"Yes", Zinute::Yes, title + " (pataisyta)", task + " (pataisyta)", true},
        {"No", Zinute::No, title, task, true},
        // The dialog stays; its close box then asks again, and No closes it.
        {"Cancel", Zinute::Cancelled, title, task, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringList topic = Lines(card->EdTema);
        const QStringList homework = Lines(card->EdUzduotis);
        bool stayed = false;
        MessageBoxSeam::PushAnswer(c.Answer);
        if (!c.Added) MessageBoxSeam::PushAnswer(Zinute::No);
        OpenPlan(*card, [&](TTeminioPlanoTemos& dialog) {
            TAdvStringGrid* grid = dialog.AdvStringGridTemos;
            ClickRow(grid, RowOf(grid, title));
            ASSERT_EQ(dialog.EdPamTema->text(), title);
            testenv::TypeText(dialog.EdPamTema, QStringLiteral(" (pataisyta)"));
            testenv::TypeText(dialog.EdPamTemUzd, QStringLiteral(" (pataisyta)"));
            testenv::ClickButton(&dialog, "TntButtonAddTemos");
            stayed = dialog.isVisible();
        });
        QStringList shown;
        for (const auto& message : MessageBoxSeam::TakeShown()) shown << message.Text;
        const QStringList asked = c.Added ? QStringList{"862"} : QStringList{"862", "862"};
        EXPECT_EQ(shown, asked);
        EXPECT_EQ(stayed, !c.Added);
        EXPECT_EQ(Value(stored), c.Title + "|" + c.Task);
        EXPECT_EQ(Lines(card->EdTema), c.Added ? topic + QStringList{c.Title} : topic);
        EXPECT_EQ(Lines(card->EdUzduotis), c.Added ? homework + QStringList{c.Task} : homework);
        // Back to the demo school's title for the next case and test.
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE am_sem_tvarkobj_temos SET Pavadinimas = '%1', UzduotiesPavadinimas = "
                                       "'%2' WHERE Pavadinimas LIKE 'Lygčių sistemos%';")
                            .arg(title, task)));
    }
}

TEST_F(ThematicPlanCard, TheTopicLabelTakesTheHoverColourWhileThePointerIsOnIt) {
    auto card = Open(501);
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    const QColor hover = QApplication::palette().color(QPalette::Highlight);
    ASSERT_NE(text, hover);
    EXPECT_TRUE(card->LbTema->font().bold() && card->LbTema->font().underline());
    EXPECT_EQ(card->LbTema->cursor().shape(), Qt::PointingHandCursor);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(card->LbTema, &enter);
    EXPECT_EQ(card->LbTema->palette().color(QPalette::WindowText), hover);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(card->LbTema, &leave);
    EXPECT_EQ(card->LbTema->palette().color(QPalette::WindowText), text);
}

TEST_F(ThematicPlanCard, ADoubleClickedEarlierLessonReplacesTheCardWhenTheTeacherMayOpenIt) {
    MakeEarlierLessons();
    SignIn(cardtest::Vaiciuliene, false);
    MessageBoxSeam::InterceptScope seam;
    int cardsMade = 0;
    const auto makeCard = WaitFormWindows().LessonCard;
    WaitFormWindows().LessonCard = [&](QWidget* owner, unsigned int id, const LessonFilterValues& values, int r1,
                                       int r2, bool finalGrades, bool compact, bool yearSemester) {
        ++cardsMade;
        return makeCard(owner, id, values, r1, r2, finalGrades, compact, yearSemester);
    };
    QWidget caller;
    auto card = std::make_unique<TFormVesmar>(&caller, 9104, LessonFilterValues{}, 0, 0, false, true, false);
    ASSERT_TRUE(card->LessonRecord);
    card->show();
    const QString topic = card->EdTema->toPlainText();
    const QString homework = card->EdUzduotis->toPlainText();

    // Another teacher's lesson: refused, and the card stays.
    OpenPlan(*card, [&](TTeminioPlanoTemos& dialog) {
        dialog.AdvPageControl1->setCurrentWidget(dialog.AdvTabSheet2);
        DoubleClickRow(dialog.AdvStringGridSenosTemos, RowOf(dialog.AdvStringGridSenosTemos, "Kito mokytojo tema"));
        EXPECT_FALSE(dialog.isVisible()) << "the double click closes the dialog";
    });
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(492));
    EXPECT_EQ(cardsMade, 0);
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(card->LessonRecord) << "the card is still working";

    // The teacher's own earlier lesson: the card closes and that lesson's card opens.
    unsigned int opened = 0;
    OpenPlan(*card, [&](TTeminioPlanoTemos& dialog) {
        dialog.AdvPageControl1->setCurrentWidget(dialog.AdvTabSheet2);
        testenv::WhenModal([&](QWidget* window) {
            auto* other = qobject_cast<TFormVesmar*>(window);
            if (other && other->LessonRecord) opened = other->LessonRecord->GetID();
            EXPECT_FALSE(card->isVisible()) << "the first card has closed";
            EXPECT_EQ(other ? other->parentWidget() : nullptr, &caller);
            window->close();
        });
        DoubleClickRow(dialog.AdvStringGridSenosTemos, RowOf(dialog.AdvStringGridSenosTemos, "Trečioji tema"));
    });
    EXPECT_EQ(opened, 9103u);
    EXPECT_EQ(cardsMade, 1);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_EQ(card->EdTema->toPlainText(), topic) << "nothing was copied";
    EXPECT_EQ(card->EdUzduotis->toPlainText(), homework);
    EXPECT_EQ(card->result(), QDialog::Rejected);
    EXPECT_FALSE(card->LessonRecord) << "the first card was released as it closed";
}

// Moving to an earlier lesson ends the card: with a changed topic it asks first (the question
// before another lesson); No moves without it, Yes stores it and moves, Cancel keeps the card with
// the text.
TEST_F(ThematicPlanCard, MovingToAnEarlierLessonAsksBeforeTheTypedTopicIsThrownAway) {
    MakeEarlierLessons();
    SignIn(cardtest::Vaiciuliene, false);
    MessageBoxSeam::InterceptScope seam;
    const QString topic = QStringLiteral("SELECT Tema FROM pam_faktas_temos WHERE PamokosID = 9104");
    const struct {
        const char* Name;
        int Answer;  // 0: nothing typed
        QStringList Shown;
        bool Moves;
        QString Stored;
    } cases[] = {
        {"nothing typed", 0, {}, true, "Ketvirtoji tema"},
        {"No", Zinute::No, {"864"}, true, "Ketvirtoji tema"},
        {"Cancel", Zinute::Cancelled, {"864"}, false, "Ketvirtoji tema"},
        {"Yes", Zinute::Yes, {"864", "80"}, true, "Ketvirtoji tema papildyta"},
    };
    QWidget caller;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto card = std::make_unique<TFormVesmar>(&caller, 9104, LessonFilterValues{}, 0, 0, false, true, false);
        ASSERT_TRUE(card->LessonRecord);
        card->show();
        if (c.Answer) {
            testenv::TypeAtEnd(card->EdTema, QStringLiteral(" papildyta"));
            MessageBoxSeam::PushAnswer(c.Answer);
        }
        unsigned int opened = 0;
        {
            // The plan's dialog, then the earlier lesson's card if one opens.
            testenv::ModalScript script({[](QWidget* window) {
                                             auto* dialog = qobject_cast<TTeminioPlanoTemos*>(window);
                                             ASSERT_NE(dialog, nullptr);
                                             dialog->AdvPageControl1->setCurrentWidget(dialog->AdvTabSheet2);
                                             TAdvStringGrid* grid = dialog->AdvStringGridSenosTemos;
                                             DoubleClickRow(grid, RowOf(grid, "Trečioji tema"));
                                         },
                                         [&](QWidget* window) {
                                             auto* other = qobject_cast<TFormVesmar*>(window);
                                             if (other && other->LessonRecord) opened = other->LessonRecord->GetID();
                                             window->close();
                                         }});
            QTest::mouseClick(card->LbTema, Qt::LeftButton);
        }
        QStringList shown;
        for (const auto& message : MessageBoxSeam::TakeShown()) shown << message.Text;
        EXPECT_EQ(shown, c.Shown);
        EXPECT_EQ(opened, c.Moves ? 9103u : 0u);
        EXPECT_EQ(card->isVisible(), !c.Moves);
        if (!c.Moves) EXPECT_EQ(card->EdTema->toPlainText(), QStringLiteral("Ketvirtoji tema papildyta"));
        EXPECT_EQ(Value(topic), c.Stored);
    }
}

}  // namespace
