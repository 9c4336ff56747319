// The card's pieces of text that need no window: the slot caption's times, the duplicates
// warning and the header's caption.
#include <gtest/gtest.h>

#include "lessoncard/Vesmarsql.h"

namespace {

TEST(SlotCaption, TimesComeFromItsLastFifteenCharactersOnlyWhenTheyMakeSense) {
    struct Case {
        const char* caption;
        bool changes;
        QTime start, end;
    } cases[] = {
        {"1 (08:00 - 08:45)", true, QTime(8, 0), QTime(8, 45)},
        {"(08:00 - 08:45)", true, QTime(8, 0), QTime(8, 45)},  // exactly 15 characters
        {"12 (13:40 - 13:40)", true, QTime(13, 40), QTime(13, 40)},
        {"2 (09:00 - 08:30)", false, {}, {}},  // ends before it starts
        {"08:00 - 08:45)", false, {}, {}},     // 14 characters
        {"", false, {}, {}},
        {"3 (0a:00 - 08:45)", false, {}, {}},  // digits that do not convert
        {"3 (25:00 - 26:00)", false, {}, {}},  // no such time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QTime start(7, 7);
        QTime end(7, 8);
        EXPECT_EQ(VesmarSql::SlotTimes(QString::fromUtf8(c.caption), start, end), c.changes);
        EXPECT_EQ(start, c.changes ? c.start : QTime(7, 7));
        EXPECT_EQ(end, c.changes ? c.end : QTime(7, 8));
    }
}

TEST(DuplicatesWarning, OnlyTheFirstPlaceholderTakesTheCount) {
    EXPECT_EQ(VesmarSql::DuplicatesText(QStringLiteral("{0} duplicates ({0})"), 3), "3 duplicates ({0})");
    EXPECT_EQ(VesmarSql::DuplicatesText(QStringLiteral("Duplicates exist"), 3), "Duplicates exist");
}

TEST(HeaderCaption, AnEmptyYearOrSemesterShowsAsUnknown) {
    const QString unknown = QStringLiteral("?");
    EXPECT_EQ(VesmarSql::HeaderCaption("Pamoka", "2026-2027", "I pusmetis", unknown), "Pamoka [2026-2027, I pusmetis]");
    EXPECT_EQ(VesmarSql::HeaderCaption("Pamoka", "", "I pusmetis", unknown), "Pamoka [?, I pusmetis]");
    EXPECT_EQ(VesmarSql::HeaderCaption("Pamoka", "", "", unknown), "Pamoka [?, ?]");
}

}  // namespace
