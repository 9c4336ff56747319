// The lesson calendar's week without a window: the semester's cycle days against the server's own
// function. The week shown, the navigation's limits, and the caption and day titles as the
// planner receives them are in calendar_week_rules_test.cpp.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include "support/TestDb.h"
#include "timetable/Calendarweek.h"

namespace {

TDateTime D(int year, int month, int day) {
    return TDateTime::FromDate(QDate(year, month, day));
}

QString Cycle(const std::vector<CalendarArray>& days) {
    QStringList numbers;
    for (const CalendarArray& day : days) numbers << QString::number(day.CycleDay);
    return numbers.join(QLatin1Char(','));
}

TEST(CalendarWeekDb, TheClientsCycleDaysAreTheServersForEveryDayOfTheSemester) {
    const testenv::DbInfo db = testenv::FreshSchoolDb(false);
    ASSERT_TRUE(db.Ok);
    const struct {
        int id;
        TDateTime first;
        TDateTime last;
    } semesters[] = {
        {9101, D(2024, 9, 2), D(2025, 1, 31)},  // a Monday
        {9102, D(2024, 9, 4), D(2025, 1, 31)},  // a Wednesday
        {9103, D(2024, 9, 8), D(2025, 2, 2)},   // a Sunday, to a Sunday
        {9104, D(2025, 2, 1), D(2025, 6, 30)},  // a Saturday, across no year end
    };
    for (const auto& semester : semesters) {
        SCOPED_TRACE(semester.id);
        ASSERT_TRUE(testenv::RootSql(
            db, QStringLiteral("INSERT INTO am_sem (ID, MetaiID, DataNuo, DataIki) VALUES "
                               "(%1, 1, '%2', '%3');")
                    .arg(semester.id)
                    .arg(semester.first.Date().toString(Qt::ISODate), semester.last.Date().toString(Qt::ISODate))));
        const QString server = testenv::RootValue(
            db,
            QStringLiteral("WITH RECURSIVE d(day) AS (SELECT DataNuo FROM am_sem WHERE ID = %1 UNION ALL "
                           "SELECT day + INTERVAL 1 DAY FROM d WHERE day < (SELECT DataIki FROM am_sem WHERE ID = %1)) "
                           "SELECT GROUP_CONCAT(GET_SAVAITES_DIENA_ID_14D(%1, day) ORDER BY day SEPARATOR ',') FROM d;")
                .arg(semester.id));
        const std::vector<CalendarArray> days = CalendarWeek::Days(semester.first, semester.last);
        ASSERT_EQ(days.size(), static_cast<std::size_t>(semester.last - semester.first + 1));
        EXPECT_EQ(Cycle(days), server);
        EXPECT_EQ(days.front().Date.Val(), semester.first.Val());
        EXPECT_EQ(days.back().Date.Val(), semester.last.Val());
    }

    // The Wednesday start, day by day, with the other fields of a record.
    const std::vector<CalendarArray> days = CalendarWeek::Days(D(2024, 9, 4), D(2024, 9, 16));
    EXPECT_EQ(Cycle(days), "3,4,5,6,7,8,9,10,11,12,13,14,1");
    EXPECT_EQ(days[4].Weekday, 7);
    EXPECT_EQ(days[5].Weekday, 1);
    EXPECT_EQ(days[12].Year, 2024);
    EXPECT_EQ(days[12].Month, 9);
    EXPECT_EQ(days[12].Day, 16);
    // The Sunday start: 7, then 8 on the Monday.
    EXPECT_EQ(Cycle(CalendarWeek::Days(D(2024, 9, 8), D(2024, 9, 9))), "7,8");
    // A semester ending before it starts has no days; one day has one.
    EXPECT_TRUE(CalendarWeek::Days(D(2024, 9, 9), D(2024, 9, 8)).empty());
    EXPECT_EQ(CalendarWeek::Days(D(2024, 9, 9), D(2024, 9, 9)).size(), 1u);
}

}  // namespace
