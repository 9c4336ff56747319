// The shared way of a change whose answer was lost, on its own: when it looks, and what the window
// does and is told for each thing the look can find. The looks are the test's own (no server).
#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>
#include <optional>

#include "core/GlobalAccess.h"
#include "core/db/Unansweredchange.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"

namespace {

// A refusal is the window's own failure with no look; a lost answer is looked up once: stored, the
// window's success and the text of the stored change; not stored, the window's failure alone; not
// known, neither, and the teacher is told so.
TEST(UnansweredChange, ALostAnswerIsLookedUpOnceAndARefusalIsTheWindowsOwnFailure) {
    MessageBoxSeam::InterceptScope seam;
    QDialog window;
    const struct {
        const char* What;
        bool AnswerLost;
        std::optional<bool> Found;  // what the look finds
        int StoredText;
        int Looks, Stored, Failed;
        QStringList Told;
    } cases[] = {
        {"refused", false, true, UnansweredChange::StoredText, 0, 0, 1, {}},
        {"found stored", true, true, UnansweredChange::StoredText, 1, 1, 0, {Lng(UnansweredChange::StoredText)}},
        {"found deleted", true, true, UnansweredChange::DeletedText, 1, 1, 0, {Lng(UnansweredChange::DeletedText)}},
        {"not stored", true, false, UnansweredChange::StoredText, 1, 0, 1, {}},
        {"not known", true, std::nullopt, UnansweredChange::StoredText, 1, 0, 0, {Lng(Global::UnknownWriteText)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        int looks = 0;
        int stored = 0;
        int failed = 0;
        UnansweredChange::Failed(
            &window, c.AnswerLost,
            [&] {
                ++looks;
                return c.Found;
            },
            [&] { ++stored; }, [&] { ++failed; }, c.StoredText);
        EXPECT_EQ(looks, c.Looks);
        EXPECT_EQ(stored, c.Stored);
        EXPECT_EQ(failed, c.Failed);
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), c.Told);
    }
}

}  // namespace
