// The card's pieces of text that need no window: the slot caption's times, the duplicates
// warning, the header's caption, and fitting a lesson's start to the semester's slots.
#include <gtest/gtest.h>

#include "lessoncard/Vesmarsql.h"

namespace {

// A caption only sets the times when its last fifteen characters read "(hh:mm - hh:mm)". So "1
// (08:00 - 08:45)" and the bare 15-character "(08:00 - 08:45)" both give 08:00 and 08:45, while
// the 14-character one does not.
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
        // Start and end are seeded with 07:07 and 07:08 so that each refused caption can be seen
        // to leave both untouched. A slot that ends as it starts (13:40) still counts as a change.
        QTime start(7, 7);
        QTime end(7, 8);
        EXPECT_EQ(VesmarSql::SlotTimes(QString::fromUtf8(c.caption), start, end), c.changes);
        EXPECT_EQ(start, c.changes ? c.start : QTime(7, 7));
        EXPECT_EQ(end, c.changes ? c.end : QTime(7, 8));
    }
}

TEST(DuplicatesWarning, OnlyTheFirstPlaceholderTakesTheCount) {
    // Only the first "{0}" takes the count: "{0} duplicates ({0})" with 3 becomes "3 duplicates
    // ({0})". A text with no placeholder comes back as it is.
    EXPECT_EQ(VesmarSql::DuplicatesText(QStringLiteral("{0} duplicates ({0})"), 3), "3 duplicates ({0})");
    EXPECT_EQ(VesmarSql::DuplicatesText(QStringLiteral("Duplicates exist"), 3), "Duplicates exist");
}

TEST(HeaderCaption, AnEmptyYearOrSemesterShowsAsUnknown) {
    const QString unknown = QStringLiteral("?");
    // The caption reads "name [year, semester]", and the unknown text stands in for each empty
    // part on its own.
    EXPECT_EQ(VesmarSql::HeaderCaption("Pamoka", "2026-2027", "I pusmetis", unknown), "Pamoka [2026-2027, I pusmetis]");
    EXPECT_EQ(VesmarSql::HeaderCaption("Pamoka", "", "I pusmetis", unknown), "Pamoka [?, I pusmetis]");
    EXPECT_EQ(VesmarSql::HeaderCaption("Pamoka", "", "", unknown), "Pamoka [?, ?]");
}

TEST(SlotFitting, TheStartTakesTheSlotItLiesInElseTheNextElseTheLast) {
    using VesmarSql::SlotFit;
    // Slot 11 runs 08:00–08:45 and slot 12 runs 08:55–09:40, which leaves a ten-minute gap between
    // them.
    const QList<VesmarSql::LessonSlot> slotRows = {{11, QTime(8, 0), QTime(8, 45)}, {12, QTime(8, 55), QTime(9, 40)}};
    const struct {
        QTime start;
        SlotFit fit;
        int slot;
    } cases[] = {
        {QTime(8, 10), SlotFit::Inside, 11},    {QTime(8, 0), SlotFit::Inside, 11},
        {QTime(8, 45), SlotFit::Inside, 11},    {QTime(8, 50), SlotFit::Next, 12},
        {QTime(7, 30), SlotFit::Next, 11},      {QTime(9, 40), SlotFit::Inside, 12},
        {QTime(9, 41), SlotFit::AfterLast, 12}, {QTime(15, 0), SlotFit::AfterLast, 12},
    };
    // Both ends of a slot count as inside it (08:00, 08:45, 09:40). A start in the gap (08:50) or
    // before the first slot (07:30) takes the next slot. Any start after 09:40 is AfterLast and
    // still carries slot 12.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toString().toStdString());
        const VesmarSql::SlotFitting fitting = VesmarSql::FitToSlot(slotRows, c.start);
        EXPECT_EQ(fitting.Fit, c.fit);
        EXPECT_EQ(fitting.Slot.Id, c.slot);
    }
    // An empty slot list gives NoSlots whatever the start, midnight included.
    EXPECT_EQ(VesmarSql::FitToSlot({}, QTime(0, 0)).Fit, SlotFit::NoSlots);
    EXPECT_EQ(VesmarSql::FitToSlot({}, QTime(8, 10)).Fit, SlotFit::NoSlots);
}

}  // namespace
