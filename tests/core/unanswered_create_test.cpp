// The shared way of a create whose answer was lost, on its own: what it tells, what it shows and
// holds, and how the boxes that made the record keep what was sent while it is held. The look-ups
// are the test's own (no server).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/db/Unansweredcreate.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"

namespace {

// A refusal is told at once and nothing is looked up; a lost answer is looked up: found, the
// record is shown and the teacher told; not found, the failure told; unknown, held and told, and
// every later click looks again before it makes anything, until the look can tell.
TEST(UnansweredCreate, ALostAnswerIsLookedUpShownOrHeldAndARefusalIsToldAtOnce) {
    MessageBoxSeam::InterceptScope seam;
    QDialog window;
    UnansweredCreate unanswered(&window);
    std::vector<int> shown;
    int failures = 0;
    int looks = 0;
    std::optional<int> answer;  // what the look finds
    const auto look = [&]() -> std::optional<int> {
        ++looks;
        return answer;
    };
    const auto show = [&](int id) { shown.push_back(id); };
    const auto fail = [&] { ++failures; };

    EXPECT_EQ(unanswered.Failed(false, look, show, fail), UnansweredCreate::Outcome::NotStored);
    EXPECT_EQ(looks, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(MessageBoxSeam::TakeShownTexts().isEmpty()) << "the window tells its own failure";

    answer = 0;
    EXPECT_EQ(unanswered.Failed(true, look, show, fail), UnansweredCreate::Outcome::NotStored);
    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(unanswered.Held());
    EXPECT_TRUE(unanswered.MayCreate()) << "nothing held: the click makes it";

    answer = 77;
    EXPECT_EQ(unanswered.Failed(true, look, show, fail), UnansweredCreate::Outcome::Stored);
    EXPECT_EQ(shown, std::vector<int>{77});
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(UnansweredCreate::StoredText)});
    EXPECT_FALSE(unanswered.Held());

    const struct {
        const char* What;
        std::optional<int> Answer;
        bool MayCreate;
        bool Held;
        QStringList Told;
        std::vector<int> Shown;
    } clicks[] = {
        {"still unknown", std::nullopt, false, true, {Lng(UnansweredCreate::UnknownText)}, {}},
        {"found at last", 78, false, false, {Lng(UnansweredCreate::StoredText)}, {78}},
        {"nothing held any more", 79, true, false, {}, {}},
    };
    answer = std::nullopt;
    EXPECT_EQ(unanswered.Failed(true, look, show, fail), UnansweredCreate::Outcome::Unknown);
    EXPECT_TRUE(unanswered.Held());
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(UnansweredCreate::UnknownText)});
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.What);
        shown.clear();
        answer = click.Answer;
        EXPECT_EQ(unanswered.MayCreate(), click.MayCreate);
        EXPECT_EQ(unanswered.Held(), click.Held);
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), click.Told);
        EXPECT_EQ(shown, click.Shown);
    }

    // Held, then found not stored: forgotten, and the click goes on to make it.
    answer = std::nullopt;
    unanswered.Failed(true, look, show, fail);
    answer = 0;
    MessageBoxSeam::TakeShownTexts();
    EXPECT_TRUE(unanswered.MayCreate());
    EXPECT_FALSE(unanswered.Held());
    EXPECT_TRUE(MessageBoxSeam::TakeShownTexts().isEmpty());
}

// While a create is held its boxes keep what it sent: text boxes read-only, the others off, the
// reason beside each; once the look tells, every box is as it was, also one that was off before.
TEST(UnansweredCreate, TheKeptBoxesHoldWhatWasSentWhileHeldAndAreAsBeforeAfterwards) {
    MessageBoxSeam::InterceptScope seam;
    QDialog window;
    auto* title = new QLineEdit(&window);
    auto* active = new QCheckBox(&window);
    auto* offAlready = new QCheckBox(&window);
    offAlready->setEnabled(false);
    title->setToolTip(QStringLiteral("Pavadinimas"));
    UnansweredCreate unanswered(&window);
    unanswered.KeepWhileHeld({title, active, offAlready});
    std::optional<int> answer;
    const auto look = [&] { return answer; };

    unanswered.Failed(true, look, {}, {});
    EXPECT_TRUE(title->isReadOnly());
    EXPECT_TRUE(title->isEnabled()) << "its text can still be read and copied";
    EXPECT_FALSE(active->isEnabled());
    EXPECT_EQ(title->toolTip(), Lng(UnansweredCreate::UnknownText));
    EXPECT_FALSE(unanswered.MayCreate());
    EXPECT_TRUE(title->isReadOnly()) << "still held";

    answer = 5;
    EXPECT_FALSE(unanswered.MayCreate());
    EXPECT_FALSE(title->isReadOnly());
    EXPECT_TRUE(active->isEnabled());
    EXPECT_FALSE(offAlready->isEnabled());
    EXPECT_EQ(title->toolTip(), QStringLiteral("Pavadinimas"));
}

}  // namespace
