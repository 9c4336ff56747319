// The month of web visits the student card counts, without a server.
#include <gtest/gtest.h>

#include <QDate>

#include "lesson/Fsvarstykleschar.h"

namespace {

TEST(StudentCardVisitMonth, RunsFromItsFirstDayToTheFirstDayOfTheNextMonth) {
    struct Case {
        QDate Today;
        QDate Start;
        QDate End;
    };
    // The cases are a year's end, the last day of a 31-day month, a leap day and a month's first
    // day itself. In each, the end is the first day of the month after.
    const Case cases[] = {
        {{2024, 12, 15}, {2024, 12, 1}, {2025, 1, 1}},
        {{2025, 1, 31}, {2025, 1, 1}, {2025, 2, 1}},
        {{2024, 2, 29}, {2024, 2, 1}, {2024, 3, 1}},
        {{2024, 9, 1}, {2024, 9, 1}, {2024, 10, 1}},
    };
    for (const Case& c : cases) {
        QDate start;
        QDate end;
        // VisitMonth writes both dates through its reference arguments.
        TTFSvarstyklesChar::VisitMonth(c.Today, start, end);
        EXPECT_EQ(start, c.Start) << c.Today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(end, c.End) << c.Today.toString(Qt::ISODate).toStdString();
    }
}

}  // namespace
