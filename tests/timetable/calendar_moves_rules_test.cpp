// Moving lesson-calendar items without a server: the cycle day an entry takes in its week of the
// cycle, its twin in the other week, and the stored form of an entry's class or group.
#include <gtest/gtest.h>

#include <QString>
#include <vector>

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
    };
    for (const auto& c : cases) {
        const CalendarMoves::Times kept = CalendarMoves::TimesAfterMove(axis, c.Own, c.Moved);
        EXPECT_EQ(kept.Start, c.Kept.Start) << c.Name;
        EXPECT_EQ(kept.End, c.Kept.End) << c.Name;
    }
}

}  // namespace
