// The real message box, shown modally offscreen and driven through its controls.
#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/texts/LangEngineDLL.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "support/ModalDriver.h"
#include "support/ProgramFolder.h"

namespace {

// The engine starts with EN-GB.lang, so the captions and button texts are English unless a test
// loads another language.
class MessageBox : public ::testing::Test {
protected:
    // ASSERT_TRUE in SetUp ends the test before its body runs when the engine cannot start.
    void SetUp() override { ASSERT_TRUE(StartLanguageEngine("EN-GB.lang")); }
    void TearDown() override { StopLanguageEngine(); }

    testenv::ProgramFolder Folder;
};

// qobject_cast gives null when the modal window is some other widget. The failure is recorded, and
// callers return early on null instead of dereferencing it.
TZinute* AsZinute(QWidget* modal) {
    auto* box = qobject_cast<TZinute*>(modal);
    EXPECT_NE(box, nullptr) << "the modal window is no message box";
    return box;
}

// The key goes where a real key would go, the focused child, and falls back to the box itself when
// nothing has the focus.
void PressKey(QWidget* box, Qt::Key key) {
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
}

TEST_F(MessageBox, AnswersByButtonKeyAndCloseBox) {
    using namespace Zinute;
    // Act runs on the box once it is shown modally. It is queued with WhenModal before
    // RodytiZinute, because that call does not return until the box is answered.
    const struct {
        const char* Name;
        int Kind;
        std::function<void(QWidget*)> Act;
        int Expected;
    } cases[] = {
        {"question Yes", Question, [](QWidget* b) { testenv::ClickButton(b, "BtYes"); }, Yes},
        {"question No", Question, [](QWidget* b) { testenv::ClickButton(b, "BtNo"); }, No},
        {"question Cancel", Question, [](QWidget* b) { testenv::ClickButton(b, "BtCancel"); }, Cancelled},
        {"question Escape", Question, [](QWidget* b) { PressKey(b, Qt::Key_Escape); }, Cancelled},
        {"question close box", Question, [](QWidget* b) { b->close(); }, Cancelled},
        {"question Enter answers No", Question, [](QWidget* b) { PressKey(b, Qt::Key_Return); }, No},
        {"error OK", Error, [](QWidget* b) { testenv::ClickButton(b, "BtOK"); }, None},
        {"error Escape", Error, [](QWidget* b) { PressKey(b, Qt::Key_Escape); }, None},
        {"success OK", Success, [](QWidget* b) { testenv::ClickButton(b, "BtOK"); }, None},
        {"information Enter", Information, [](QWidget* b) { PressKey(b, Qt::Key_Return); }, None},
        {"warning close box", Warning, [](QWidget* b) { b->close(); }, None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        testenv::WhenModal(c.Act);
        EXPECT_EQ(Global::RodytiZinute(nullptr, "Text", c.Kind), c.Expected);
    }
}

// Within the double-click interval after the box is shown no press or release is taken: a double
// click whose first press opened it cannot answer it, nor move the focus (Enter and a space then
// still answer where the focus started); keys answer at once.
TEST_F(MessageBox, PressesRightAfterTheBoxOpensAreNotTakenButKeysAnswerAtOnce) {
    // Focused is the button that should still hold the focus after the presses. Its answer is the
    // one the space key gives, so the second case, whose focus starts on Yes, answers Yes.
    const struct {
        const char* Name;
        std::function<int()> Ask;
        const char* Focused;
        int Expected;
    } cases[] = {
        {"a question", [] { return Global::RodytiZinute(nullptr, "Text", Zinute::Question); }, "BtNo", Zinute::No},
        {"the question before typed text goes", [] { return Global::AskBeforeTypedTextGoes(nullptr, "Text"); }, "BtYes",
         Zinute::Yes},
    };
    // The interval is widened for the whole loop, so all the presses below fall inside it however
    // long the machine takes to show the box.
    const testenv::LongDoubleClickInterval interval;  // the presses below come within it however busy the machine
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        bool stayed = false;
        QString focused;
        testenv::WhenModal([&](QWidget* modal) {
            TZinute* box = AsZinute(modal);
            if (!box) return;
            // Right after showing, the box reports that it takes no clicks yet.
            EXPECT_FALSE(box->TakesClicks());
            // Each of the three buttons gets a click, a double click and a lone release. None of
            // them may answer the box or move the focus.
            for (QPushButton* button : {box->BtYes, box->BtNo, box->BtCancel}) {
                QTest::mouseClick(button, Qt::LeftButton);
                QTest::mouseDClick(button, Qt::LeftButton);
                QTest::mouseRelease(button, Qt::LeftButton);
            }
            // Visibility and focus are read before the space key, because that key answers and
            // closes the box.
            stayed = box->isVisible();
            focused = box->focusWidget() ? box->focusWidget()->objectName() : QString();
            // The key acts at once despite the interval and presses the focused button, which
            // gives Expected.
            PressKey(box, Qt::Key_Space);
        });
        EXPECT_EQ(c.Ask(), c.Expected);
        EXPECT_TRUE(stayed) << "a press right after the box opened answered it";
        EXPECT_EQ(focused, c.Focused) << "a press not taken moved the focus";
    }
}

// A question opens with the focus on No and the OK button hidden. Closing the box here just ends
// the call.
TEST_F(MessageBox, QuestionStartsWithTheFocusOnNo) {
    testenv::WhenModal([](QWidget* modal) {
        TZinute* box = AsZinute(modal);
        if (!box) return;
        EXPECT_EQ(box->focusWidget(), box->BtNo);
        EXPECT_FALSE(box->BtOK->isVisible());
        box->close();
    });
    Global::RodytiZinute(nullptr, "Text", Zinute::Question);
}

TEST_F(MessageBox, KindChoosesIconCaptionButtonsAndSound) {
    struct Expected {
        const char* Icon;
        QString Caption;
        bool Question;
        BeepSound Sound;
    };
    const struct {
        QString Language;
        QStringList Buttons;  // OK, Yes, No, Cancel
        QList<QPair<int, Expected>> Kinds;
    } languages[] = {
        {"LT-LT.lang",
         {"Gerai", "Taip", "Ne", "Atšaukti"},
         {{Zinute::Information, {"ImgInformation", "Pranešimas", false, BeepSound::Asterisk}},
          {Zinute::Error, {"ImgError", "Klaida", false, BeepSound::Hand}},
          {Zinute::Warning, {"ImgWarning", "Pranešimas", false, BeepSound::Exclamation}},
          {Zinute::Question, {"ImgQuestion", "Klausimas", true, BeepSound::Question}},
          {Zinute::Success, {"ImgOK", "Pranešimas", false, BeepSound::Asterisk}},
          {7, {"ImgInformation", "Pranešimas", false, BeepSound::Asterisk}}}},  // a kind the box does not know
        {"EN-GB.lang",
         {"OK", "Yes", "No", "Cancel"},
         {{Zinute::Error, {"ImgError", "Error", false, BeepSound::Hand}},
          {Zinute::Question, {"ImgQuestion", "Question", true, BeepSound::Question}},
          {Zinute::Success, {"ImgOK", "Message", false, BeepSound::Asterisk}}}},
    };
    // For each kind exactly one of these icon labels is visible, the one named in Expected.
    const QStringList icons = {"ImgInformation", "ImgError", "ImgWarning", "ImgQuestion", "ImgOK"};
    for (const auto& language : languages) {
        // The captions and button texts follow the language loaded before the call, with no new
        // engine started.
        ASSERT_TRUE(LoadLanguage(language.Language));
        for (const auto& kindAndLook : language.Kinds) {
            const int kind = kindAndLook.first;
            const auto& expected = kindAndLook.second;  // a plain reference: lambdas capture it
            SCOPED_TRACE(QStringLiteral("%1 kind %2").arg(language.Language).arg(kind).toStdString());
            testenv::WhenModal([&](QWidget* modal) {
                TZinute* box = AsZinute(modal);
                if (!box) return;
                EXPECT_EQ(box->windowTitle(), expected.Caption);
                // The text is compared exactly as it was passed in, markup characters and
                // Lithuanian letters included.
                EXPECT_EQ(box->MemoText->text(), "Žinutė <b>not bold</b>");
                for (const QString& icon : icons)
                    EXPECT_EQ(box->findChild<QLabel*>(icon)->isVisible(), icon == expected.Icon) << icon.toStdString();
                // Each kind has its own beep, while Information, Success and the unknown kind
                // share Asterisk.
                EXPECT_EQ(box->Sound(), expected.Sound);
                const QList<QPushButton*> buttons = {box->BtOK, box->BtYes, box->BtNo, box->BtCancel};
                for (int i = 0; i < buttons.size(); ++i) {
                    EXPECT_EQ(buttons[i]->text(), language.Buttons[i]);
                    // Index 0 is OK and 1 to 3 are Yes, No and Cancel. A question shows only 1 to
                    // 3 and every other kind shows only OK: for Error, OK is visible and the other
                    // three are hidden.
                    EXPECT_EQ(buttons[i]->isVisible(), expected.Question == (i > 0)) << i;
                }
                // RodytiZinute without a seconds argument starts no countdown.
                EXPECT_FALSE(box->Timer->isActive());
                box->close();
            });
            Global::RodytiZinute(nullptr, "Žinutė <b>not bold</b>", kind);
        }
    }
}

TEST_F(MessageBox, CallerCaptionIsShownAsGiven) {
    testenv::WhenModal([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "Own caption");
        modal->close();
    });
    // The given caption replaces the kind's own caption. The -1 asks for no countdown, and closing
    // the question gives Cancelled.
    EXPECT_EQ(Global::RodytiZinute(nullptr, "Own caption", "Text", Zinute::Question, -1), Zinute::Cancelled);
}

TEST_F(MessageBox, CountdownShowsSecondsAndClosesAfterTheLastTick) {
    // Worked case 1: 5 seconds shows "No (5)"; ticks 1 to 4 leave it visible at (4) down to (1),
    // and tick 5 closes it. With 0 seconds, the first tick closes it.
    const struct {
        int Kind;
        int Seconds;
        QString ShownCaption;  // of the visible counting button
        int Ticks;             // until the box closes
        int Answer;
    } cases[] = {
        {Zinute::Question, 5, "No (5)", 5, Zinute::Cancelled},
        {Zinute::Question, 0, "No (0)", 1, Zinute::Cancelled},
        {Zinute::Error, 2, "OK (2)", 2, Zinute::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ShownCaption.toStdString());
        // The box is built directly and shown without a modal loop, so the test calls TimerTimer
        // itself instead of waiting a second per tick.
        TZinute box(nullptr, "Caption", "Text", "OK", "Yes", "No", "Cancel", c.Kind, c.Seconds);
        box.show();
        // The countdown runs on the button that a closing answer matches: No for a question, OK
        // otherwise.
        QPushButton* counting = c.Kind == Zinute::Question ? box.BtNo : box.BtOK;
        EXPECT_EQ(counting->text(), c.ShownCaption);
        // OK carries the count even when a question hides it.
        EXPECT_EQ(box.BtOK->text(), QStringLiteral("OK (%1)").arg(c.Seconds));  // hidden for a question
        EXPECT_TRUE(box.Timer->isActive());
        EXPECT_EQ(box.Timer->interval(), 1000);
        for (int tick = 1; tick < c.Ticks; ++tick) {
            box.TimerTimer();
            EXPECT_TRUE(box.isVisible()) << "closed early at tick " << tick;
            EXPECT_TRUE(counting->text().endsWith(QStringLiteral("(%1)").arg(c.Seconds - tick)));
        }
        // The last tick hides the box, stops the timer and sets Answer as a close would: Cancelled
        // for a question and None otherwise.
        box.TimerTimer();
        EXPECT_FALSE(box.isVisible());
        EXPECT_FALSE(box.Timer->isActive());
        EXPECT_EQ(box.Answer, c.Answer);
    }
}

// Here the real timer runs inside the modal call. Shrinking its interval to 5 ms lets the three
// ticks pass quickly, and the run-out answers like a closed question.
TEST_F(MessageBox, CountdownRunsOutOnItsOwnAsAClosedQuestion) {
    testenv::WhenModal([](QWidget* modal) {
        TZinute* box = AsZinute(modal);
        if (!box) return;
        EXPECT_EQ(box->BtNo->text(), "No (3)");
        box->Timer->setInterval(5);
    });
    EXPECT_EQ(Global::RodytiZinute(nullptr, "Text", Zinute::Question, 3), Zinute::Cancelled);
}

// The box keeps its first layout for a short text and grows for a longer one, within the screen's
// free area, so that every line of the text shows; a text taller than the screen scrolls.
TEST_F(MessageBox, EveryLineOfTheTextShowsInABoxThatGrowsWithinTheScreen) {
    // LT-LT.lang is started over the fixture's EN-GB.lang. The next line builds a text of several
    // lines from the numbered texts.
    ASSERT_TRUE(StartLanguageEngine("LT-LT.lang"));
    // The question after a save, as the lesson record asks it.
    const QString integration = Lng(490) + "\n" + Lng(66) + " - 5a a, 5a b, 5a c\n" + Lng(60) + " - JON\n" + Lng(63) +
                                " - Bendrasis kursas\n" + Lng(64) + " - Pamoka\n" + Lng(491);
    // The 200 lines are meant to be more than any screen holds, which is the case expected to
    // scroll.
    QStringList many;
    for (int i = 1; i <= 200; ++i) many << QStringLiteral("Eilutė %1 su keliais žodžiais").arg(i);
    // The available geometry leaves out the areas the desktop reserves, and the box has to fit
    // within it.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* Name;
        QString Text;
        bool Scrolls;
    } cases[] = {
        {"a short text", QStringLiteral("Išsaugota."), false},
        {"the integration question", integration, false},
        {"one long paragraph", QString(QStringLiteral("Labai ilgas pranešimo sakinys, ")).repeated(30), false},
        {"a word wider than the first layout", QStringLiteral("C:/Mokykla/Dokumentai/Pamokos/2024/Matematika.pdf"),
         false},
        {"more lines than the screen holds", many.join('\n'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TZinute box(nullptr, "Caption", c.Text, "OK", "Taip", "Ne", "Atšaukti", Zinute::Question, -1);
        box.show();
        const QLabel* text = box.MemoText;
        EXPECT_EQ(text->text(), c.Text);
        EXPECT_GE(box.width(), 299);
        EXPECT_GE(box.height(), 133);
        EXPECT_LE(box.width(), area.width());
        EXPECT_LE(box.height(), area.height());
        // The label must be at least as tall as its wrapped text needs at its current width, so
        // that no line is cut off.
        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << "the label holds every wrapped line";
        const QRect shown = box.MemoScroll->viewport()->rect();
        // The label fits inside the viewport exactly when the case is not expected to scroll.
        EXPECT_EQ(shown.width() >= text->width() && shown.height() >= text->height(), !c.Scrolls);
        EXPECT_TRUE(box.rect().contains(box.MemoScroll->geometry()));
        for (const QPushButton* button : {box.BtYes, box.BtNo, box.BtCancel}) {
            EXPECT_TRUE(box.rect().contains(button->geometry()));
            // Every button starts below the bottom edge of the text area.
            EXPECT_GE(button->y(), box.MemoScroll->geometry().bottom()) << "the buttons lie under the text";
        }
        if (c.Text == QLatin1String("Išsaugota.")) {
            EXPECT_EQ(box.size(), QSize(299, 133));
            // For the short text the scroll area and the Yes button keep these exact places of the
            // first layout.
            EXPECT_EQ(box.MemoScroll->geometry(), QRect(62, 8, 227, 80));
            EXPECT_EQ(box.BtYes->geometry(), QRect(19, 96, 84, 27));
        }
    }
}

TEST_F(MessageBox, OwnerDeletedWhileTheBoxIsShown) {
    auto* owner = new QWidget;
    owner->show();
    // The box is created as a child of owner, so deleting owner inside the modal loop deletes the
    // box too.
    testenv::WhenModal([owner](QWidget* modal) {
        EXPECT_EQ(modal->parentWidget(), owner);
        delete owner;  // takes the box with it
    });
    // The call still returns and gives Cancelled, the same answer as closing the question.
    EXPECT_EQ(Global::RodytiZinute(owner, "Text", Zinute::Question), Zinute::Cancelled);
}

}  // namespace
