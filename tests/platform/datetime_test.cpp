/*
 * TDateTime holds whole days since day zero, with the time of day as a fraction. A negative value
 * still reads its fraction forward from midnight, so -1.25 is the day before day zero at 06:00.
 * SetClock fixes what Now and Today answer until ClearClock.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/DateTime.h"

TEST(TDateTime, DayZeroIsEndOf1899AndTimeIsAFraction) {
    EXPECT_DOUBLE_EQ(TDateTime::FromDate(QDate(1899, 12, 30)).Val(), 0.0);
    EXPECT_DOUBLE_EQ(TDateTime::FromDate(QDate(1900, 1, 1)).Val(), 2.0);
    EXPECT_DOUBLE_EQ(TDateTime::FromTime(QTime(6, 0)).Val(), 0.25);
    EXPECT_EQ(TDateTime(-1.25).Date(), QDate(1899, 12, 29));
    EXPECT_EQ(TDateTime(-1.25).Time(), QTime(6, 0));
    const TDateTime t = TDateTime::Encode(2026, 9, 1, 8, 45, 30);
    EXPECT_EQ(t.DateTime(), QDateTime(QDate(2026, 9, 1), QTime(8, 45, 30)));
}

TEST(TDateTime, TheClientClockAnswersWhatATestSetUntilItIsCleared) {
    const QDateTime fixed(QDate(2031, 2, 28), QTime(23, 59, 30));
    TDateTime::SetClock(fixed);
    EXPECT_EQ(TDateTime::Now().DateTime(), fixed);
    EXPECT_EQ(TDateTime::Today().Val(), TDateTime::FromDate(fixed.date()).Val());
    TDateTime::ClearClock();
    // Once cleared, Now must be within a minute of the system time.
    EXPECT_LT(std::abs(TDateTime::Now().DateTime().secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_NE(TDateTime::Today().Date(), fixed.date());
}
