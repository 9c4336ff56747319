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

}  // namespace
