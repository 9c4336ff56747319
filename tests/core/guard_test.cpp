// The one guard of the "catch, log, return the failure value" rule.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/Guard.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"

namespace {

struct Sample {
    int ReadsAt(const std::vector<int>& values, std::size_t index) {
        // Guarded hands back the body's own value, or -1 when the body throws; values.at throws
        // for an index past the end, so {4, 5} at 1 gives 5 and at 2 gives -1.
        return Guarded(-1, [&] { return values.at(index); });
    }
    // The default argument is evaluated where Where is called, so the location names the caller
    // (the test body) and not this method.
    SourceLocation Where(const SourceLocation& where = SourceLocation::current()) { return where; }
};

}  // namespace

TEST(Guard, ABodyThatThrowsGivesTheFailureValueAndOneThatDoesNotItsOwn) {
    Sample sample;
    EXPECT_EQ(sample.ReadsAt({4, 5}, 1), 5);
    EXPECT_EQ(sample.ReadsAt({4, 5}, 2), -1);
    // Even a thrown int, which is no std::exception, must give back the failure value.
    EXPECT_EQ(Guarded(QStringLiteral("0"), []() -> QString { throw 42; }), QStringLiteral("0"));  // not an exception
    bool ran = false;
    Guarded([&] {
        ran = true;
        throw std::runtime_error("lost");
    });
    EXPECT_TRUE(ran);
}

TEST(Guard, TheLocationNamesTheCallingFunctionItsFileAndLine) {
    // The +1 points at the next line, where Where captures its location.
    const int line = __LINE__ + 1;
    const QString location = guard_detail::Location(Sample().Where());
    EXPECT_TRUE(location.contains(QStringLiteral("TestBody"))) << location.toStdString();
    EXPECT_TRUE(location.endsWith(QStringLiteral("(guard_test.cpp:%1)").arg(line))) << location.toStdString();
}

TEST(Guard, TheShownVariantTellsTheUserTheErrorsText) {
    MessageBoxSeam::InterceptScope seam;
    GuardedShown(nullptr, [] { throw std::runtime_error("Disk full"); });
    GuardedShown(nullptr, [] {});
    const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::TakeShown();
    // Only the throwing body raises a box; the body that returns normally adds nothing to what
    // TakeShown gathers.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, QStringLiteral("Disk full"));
    EXPECT_EQ(shown[0].Kind, Zinute::Error);
}
