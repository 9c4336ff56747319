// The message-box seam that every window test answers its messages with.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTimer>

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
    Global::RodytiZinute(nullptr, "first", Zinute::Error);
    Global::RodytiZinute(nullptr, "Own caption", "second", Zinute::Question, 10);
    Global::RodytiZinute(nullptr, "third", Zinute::Information, 5);

    const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 3);
    // No language engine here: captions are the numbers of their texts.
    EXPECT_EQ(shown[0].Caption, "48");
    EXPECT_EQ(shown[0].Text, "first");
    EXPECT_EQ(shown[0].Kind, Zinute::Error);
    EXPECT_EQ(shown[0].Countdown, -1);
    EXPECT_EQ(shown[1].Caption, "Own caption");
    EXPECT_EQ(shown[1].Text, "second");
    EXPECT_EQ(shown[1].Kind, Zinute::Question);
    EXPECT_EQ(shown[1].Countdown, 10);
    EXPECT_EQ(shown[2].Caption, "50");
    EXPECT_EQ(shown[2].Countdown, 5);

    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

TEST(MessageBoxSeam, AnswersFromTheQueueInOrder) {
    MessageBoxSeam::InterceptScope seam;
    NoWindowGuard guard;
    using namespace Zinute;
    const struct {
        QList<int> Pushed;
        QList<int> Kinds;
        QList<int> Answers;
    } cases[] = {
        {{Yes, No, Cancelled}, {Question, Question, Question}, {Yes, No, Cancelled}},
        {{}, {Question, Information, Error, Success}, {Cancelled, None, None, None}},  // empty queue
        {{None, Yes}, {Information, Question}, {None, Yes}},                  // a plain message takes its answer too
        {{Yes, Yes}, {Success, Question, Question}, {None, Yes, Cancelled}},  // a plain message always answers None
        {{None, 7, -1},
         {Question, Question, Question},
         {Cancelled, Cancelled, Cancelled}},  // only Yes, No or Cancelled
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
    MessageBoxSeam::PushAnswer(Zinute::None);
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    Global::RodytiZinute(nullptr, "recorded", Zinute::Information);  // takes the None; the Yes stays queued
    MessageBoxSeam::Intercept(false);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

    testenv::WhenModal([](QWidget* box) { testenv::ClickButton(box, "BtNo"); });
    EXPECT_EQ(Global::RodytiZinute(nullptr, "Text", Zinute::Question), Zinute::No);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

    MessageBoxSeam::Intercept(true);
    NoWindowGuard guard;
    EXPECT_EQ(Global::RodytiZinute(nullptr, "Text", Zinute::Question),
              Zinute::Cancelled);  // the Yes pushed earlier is gone
    MessageBoxSeam::Intercept(false);
}

}  // namespace
