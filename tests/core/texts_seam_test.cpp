// The message-box seam that every window test answers its messages with.
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "support/ModalDriver.h"

namespace {

// While intercepting no window may appear; should one appear anyway, close it so that the
// test fails instead of hanging.
class NoWindowGuard {
public:
    NoWindowGuard() {
        QTimer::singleShot(1000, &Context, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a message box window was shown";
                modal->close();
            }
        });
    }

private:
    QObject Context;
};

TEST(MessageBoxSeam, RecordsEveryMessageInOrderWithoutAWindow) {
    MessageBoxSeam::InterceptScope seam;
    NoWindowGuard guard;
    Global::RodytiZinute(nullptr, "first", 1);
    Global::RodytiZinute(nullptr, "Own caption", "second", 3, 10);
    Global::RodytiZinute(nullptr, "third", 0, 5);

    const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 3);
    // No language engine here: captions are the numbers of their texts.
    EXPECT_EQ(shown[0].Caption, "48");
    EXPECT_EQ(shown[0].Text, "first");
    EXPECT_EQ(shown[0].Kind, 1);
    EXPECT_EQ(shown[0].Countdown, -1);
    EXPECT_EQ(shown[1].Caption, "Own caption");
    EXPECT_EQ(shown[1].Text, "second");
    EXPECT_EQ(shown[1].Kind, 3);
    EXPECT_EQ(shown[1].Countdown, 10);
    EXPECT_EQ(shown[2].Caption, "50");
    EXPECT_EQ(shown[2].Countdown, 5);

    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

TEST(MessageBoxSeam, AnswersFromTheQueueInOrder) {
    MessageBoxSeam::InterceptScope seam;
    NoWindowGuard guard;
    const struct {
        QList<int> Pushed;
        QList<int> Kinds;
        QList<int> Answers;
    } cases[] = {
        {{1, 2, 3}, {3, 3, 3}, {1, 2, 3}},
        {{}, {3, 0, 1, 4}, {3, 0, 0, 0}},    // empty queue
        {{0, 1}, {0, 3}, {0, 1}},            // a plain message takes its answer too
        {{1, 1}, {4, 3, 3}, {0, 1, 3}},      // a plain message always answers 0
        {{0, 7, -1}, {3, 3, 3}, {3, 3, 3}},  // a question answers only 1, 2 or 3
    };
    for (const auto& c : cases) {
        for (const int answer : c.Pushed) MessageBoxSeam::PushAnswer(answer);
        QList<int> answers;
        for (const int kind : c.Kinds) answers.append(Global::RodytiZinute(nullptr, "Text", kind));
        EXPECT_EQ(answers, c.Answers) << "pushed " << c.Pushed.size() << " answers";
    }
}

TEST(MessageBoxSeam, SwitchingOffShowsTheRealWindowAgainAndForgets) {
    MessageBoxSeam::Intercept(true);
    MessageBoxSeam::PushAnswer(0);
    MessageBoxSeam::PushAnswer(1);
    Global::RodytiZinute(nullptr, "recorded", 0);  // takes the 0; the 1 stays queued
    MessageBoxSeam::Intercept(false);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

    testenv::WhenModal([](QWidget* box) { testenv::ClickButton(box, "BtNo"); });
    EXPECT_EQ(Global::RodytiZinute(nullptr, "Text", 3), 2);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

    MessageBoxSeam::Intercept(true);
    NoWindowGuard guard;
    EXPECT_EQ(Global::RodytiZinute(nullptr, "Text", 3), 3);  // the Yes pushed earlier is gone
    MessageBoxSeam::Intercept(false);
}

}  // namespace
