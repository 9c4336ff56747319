// The lesson calendar's time axis without a server: the minutes field's clamping, the detailed
// axis's steps and the row heights.
#include <gtest/gtest.h>

#include <QList>
#include <QStringList>
#include <QTime>
#include <string>
#include <vector>

#include "timetable/Calendaraxis.h"

namespace {

QTime T(int hour, int minute) {
    return QTime(hour, minute);
}

std::string Times(const QList<QTime>& times) {
    QStringList out;
    for (const QTime& t : times) out << t.toString("hh:mm");
    return out.join(' ').toStdString();
}

TEST(CalendarAxis, TheMinutesAreClampedAndGiveTheirStepsAndRowHeights) {
    struct Case {
        const char* typed;
        int minutes;
        int height;
    };
    for (const Case& c : std::vector<Case>{{"", 1, 15},
                                           {"0", 1, 15},
                                           {"-5", 1, 15},
                                           {"x", 1, 15},
                                           {"15", 15, 15},
                                           {"16", 16, 30},
                                           {"30", 30, 30},
                                           {"45", 45, 45},
                                           {"46", 46, 60},
                                           {"99", 99, 60},
                                           {"100", 99, 60}}) {
        EXPECT_EQ(CalendarAxis::ClampMinutes(c.typed), c.minutes) << c.typed;
        EXPECT_EQ(CalendarAxis::RowHeight(c.minutes), c.height) << c.typed;
    }

    // Slots 08:00-08:45 and 08:55-09:40 in 30 minutes: four rows, the list ends with the last bound.
    CalendarAxis::Detailed axis = CalendarAxis::DetailedTimes(T(8, 0), T(9, 40), 30);
    EXPECT_EQ(Times(axis.Times), "08:00 08:30 09:00 09:30 09:40");
    EXPECT_EQ(axis.Rows, 4);
    // 99 minutes are 1 h 39 min.
    axis = CalendarAxis::DetailedTimes(T(8, 0), T(12, 0), 99);
    EXPECT_EQ(Times(axis.Times), "08:00 09:39 11:18 12:00");
    // No slots: both bounds 00:00, a list of 00:00 alone and no row.
    axis = CalendarAxis::DetailedTimes(T(0, 0), T(0, 0), 5);
    EXPECT_EQ(Times(axis.Times), "00:00");
    EXPECT_EQ(axis.Rows, 0);
    // Steps running past midnight end instead of wrapping round to the morning.
    axis = CalendarAxis::DetailedTimes(T(22, 0), T(23, 59), 99);
    EXPECT_EQ(Times(axis.Times), "22:00 23:39 23:59");
}

}  // namespace
