// Moving lesson-calendar items without a server: the cycle day an entry takes in its week of the
// cycle, its twin in the other week, the stored form of an entry's class or group, what the entry
// statement met, and the save's closing message.
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "core/texts/Zinute.h"
#include "register/Fdienynas.h"
#include "timetable/Calendarmoves.h"

namespace {

TEST(CalendarMoves, CycleDaysOfTheOtherWeekAndTheClassOrGroupForm) {
    struct Day {
        int Weekday, EntryDay, Expected;
    };
    for (const Day& c : std::vector<Day>{{1, 1, 1}, {7, 3, 7}, {5, 9, 12}, {1, 14, 8}, {7, 8, 14}})
        EXPECT_EQ(CalendarMoves::DayInSameWeek(c.Weekday, c.EntryDay), c.Expected) << c.Weekday << " " << c.EntryDay;
    for (int day : {0, 8, -1}) EXPECT_EQ(TFormDienynas::SecondWeekDay(day), 0) << day;
    EXPECT_EQ(CalendarMoves::TwinDay(2), 9);
    EXPECT_EQ(CalendarMoves::TwinDay(9), 2);
    EXPECT_EQ(CalendarMoves::TwinDay(7), 14);

    for (const char* good : {"K1", "G9521", "K0"}) EXPECT_TRUE(CalendarMoves::IsClassOrGroupText(good)) << good;
    for (const char* bad : {"", "K", "k12", "X12", "K12 ", " K12", "K1,G2", "K95'21", "G12\n", "K１２"})
        EXPECT_FALSE(CalendarMoves::IsClassOrGroupText(QString::fromUtf8(bad))) << bad;
}

TEST(CalendarMoves, AnItemMovedWithinTheRowsItWasDrawnOnKeepsItsOwnTimes) {
    const QList<QTime> axis{QTime(8, 0), QTime(8, 45), QTime(9, 0), QTime(9, 45)};
    const auto t = [](int h1, int m1, int h2, int m2) { return CalendarMoves::Times{QTime(h1, m1), QTime(h2, m2)}; };
    const struct {
        const char* Name;
        CalendarMoves::Times Own, Moved, Kept;
    } cases[] = {
        {"another day, the rows of its own times", t(8, 0, 8, 30), t(8, 0, 8, 45), t(8, 0, 8, 30)},
        {"inside a row at both ends", t(8, 10, 8, 30), t(8, 0, 8, 45), t(8, 10, 8, 30)},
        {"on the slot's own times", t(8, 0, 8, 45), t(8, 0, 8, 45), t(8, 0, 8, 45)},
        {"another slot", t(8, 0, 8, 30), t(9, 0, 9, 45), t(9, 0, 9, 45)},
        {"stretched over the next row", t(8, 0, 8, 30), t(8, 0, 9, 0), t(8, 0, 9, 0)},
        {"its bottom edge dragged: its own start stays", t(8, 10, 8, 30), t(8, 0, 9, 45), t(8, 10, 9, 45)},
        {"its top edge dragged: its own end stays", t(9, 10, 9, 30), t(8, 45, 9, 45), t(8, 45, 9, 30)},
    };
    for (const auto& c : cases) {
        const CalendarMoves::Times kept = CalendarMoves::TimesAfterMove(axis, c.Own, c.Moved);
        EXPECT_EQ(kept.Start, c.Kept.Start) << c.Name;
        EXPECT_EQ(kept.End, c.Kept.End) << c.Name;
    }
}

// The entry statement's own answer (rows changed, ID returned) tells the moved entry's row from
// another entry it met; anything else is no answer a save may act on.
TEST(CalendarMoves, WhatTheEntryStatementMetComesFromItsOwnAnswer) {
    using Met = CalendarMoves::EntryStatementMet;
    constexpr int Moved = 40;
    const struct {
        const char* Name;
        int Affected, Returned;
        Met Expected;
    } cases[] = {
        {"inserted as a row of its own", 1, 41, Met::NewRow},
        {"the moved entry changed in place", 2, Moved, Met::MovedEntry},
        {"the moved entry met as it is", 0, Moved, Met::MovedEntry},
        {"another entry changed", 2, 17, Met::AnotherEntry},
        {"another entry met as it is", 0, 17, Met::AnotherEntry},
        {"an insert answering the moved entry's ID", 1, Moved, Met::Unknown},
        {"no ID", 1, -1, Met::Unknown},
        {"no ID for a row met", 0, 0, Met::Unknown},
        {"a failed statement", -1, 41, Met::Unknown},
        {"more rows than one", 3, 41, Met::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalendarMoves::WhatTheEntryStatementMet(c.Affected, c.Returned, Moved), c.Expected) << c.Name;
}

// A move refused for a substitution link is told with the drag's own text: alone when that is all
// the save did, after the save's message when other moves fared otherwise.
TEST(CalendarMoves, AMoveRefusedForASubstitutionLinkIsToldWithTheDragsText) {
    const auto tally = [](bool saved, bool failed, bool unknown, bool linked) {
        CalendarMoves::SaveTally t;
        t.Saved = saved;
        t.Failed = failed;
        t.Unknown = unknown;
        t.Linked = linked;
        return t;
    };
    constexpr int Link = CalendarMoves::SubstitutionEntryText;
    const struct {
        const char* Name;
        CalendarMoves::SaveTally Tally;
        int Text, Kind, Then;
    } cases[] = {
        {"only the linked move", tally(false, false, false, true), Link, Zinute::Information, 0},
        {"another move saved", tally(true, false, false, true), 421, Zinute::Error, Link},
        {"another move failed", tally(false, true, false, true), 422, Zinute::Error, Link},
        {"another move not known", tally(false, false, true, true), 976, Zinute::Error, Link},
        {"no link", tally(true, true, false, false), 421, Zinute::Error, 0},
    };
    for (const auto& c : cases) {
        const auto message = CalendarMoves::SaveMessage(2, 2, c.Tally);
        ASSERT_TRUE(message) << c.Name;
        EXPECT_EQ(message->Text, c.Text) << c.Name;
        EXPECT_EQ(message->Kind, c.Kind) << c.Name;
        EXPECT_EQ(message->Then, c.Then) << c.Name;
    }
}

}  // namespace
