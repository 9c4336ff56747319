// The lesson calendar's week without a server: the week shown, the navigation's limits, the
// caption and day titles as the planner receives them, and the ID lists read back.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <vector>

#include "core/texts/LangEngineDLL.h"
#include "timetable/Calendarweek.h"

namespace {

// Turns a calendar date into the TDateTime the week helpers take, so each case reads as year,
// month, day.
TDateTime D(int year, int month, int day) {
    return TDateTime::FromDate(QDate(year, month, day));
}

// The semester runs from a Sunday to a Friday. A date is in range when any day of its
// Monday-to-Sunday week lies in the semester; otherwise Choose shows the semester's last week and
// sets Clamped. For example, 2024-09-01 is the Sunday of the week 08-26 to 09-01, which ends
// before 09-08, so the week shown starts 12-23.
TEST(CalendarWeek, TheWeekShownIsTheDatesWhileItTouchesTheSemesterElseTheLast) {
    const TDateTime first = D(2024, 9, 8);   // a Sunday
    const TDateTime last = D(2024, 12, 27);  // a Friday; its week is 12-23 .. 12-29
    const struct {
        const char* name;
        TDateTime date;
        TDateTime monday;
        bool clamped;
    } cases[] = {
        {"inside", D(2024, 10, 16), D(2024, 10, 14), false},
        {"a Sunday inside", D(2024, 10, 20), D(2024, 10, 14), false},
        {"the week holding only the first day", D(2024, 9, 3), D(2024, 9, 2), false},
        {"the week holding the last day", D(2024, 12, 29), D(2024, 12, 23), false},
        {"the week before the first", D(2024, 9, 1), D(2024, 12, 23), true},
        {"the week after the last", D(2024, 12, 30), D(2024, 12, 23), true},
        {"a year later", D(2025, 12, 3), D(2024, 12, 23), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CalendarWeek::Shown shown = CalendarWeek::Choose(c.date, first, last);
        EXPECT_EQ(QDate(shown.Monday.Date()), c.monday.Date());
        // Sunday is checked as Monday plus six, so Val() steps by one per day.
        EXPECT_EQ(shown.Sunday.Val(), c.monday.Val() + 6);
        EXPECT_EQ(shown.Clamped, c.clamped);
    }
}

// The days from Sunday 09-08 to Monday 09-23 touch four weeks, starting 09-02, 09-09, 09-16 and
// 09-23. From Wednesday 09-11, one step back reaches 09-04 and three steps forward reach 09-25.
TEST(CalendarWeek, TheNavigatorReachesExactlyTheWeeksTouchingTheSemesterAndKeepsTheWeekday) {
    const std::vector<CalendarArray> days = CalendarWeek::Days(D(2024, 9, 8), D(2024, 9, 23));  // Sunday .. Monday
    TDateTime date = D(2024, 9, 11);                                                            // a Wednesday
    ASSERT_TRUE(CalendarWeek::PreviousWeek(days, date));
    EXPECT_EQ(date.Date(), QDate(2024, 9, 4)) << "the week holding only the first day";
    // A refused step returns false and leaves the date where it was.
    EXPECT_FALSE(CalendarWeek::PreviousWeek(days, date));
    EXPECT_EQ(date.Date(), QDate(2024, 9, 4));
    ASSERT_TRUE(CalendarWeek::NextWeek(days, date));
    ASSERT_TRUE(CalendarWeek::NextWeek(days, date));
    ASSERT_TRUE(CalendarWeek::NextWeek(days, date));
    EXPECT_EQ(date.Date(), QDate(2024, 9, 25)) << "the week holding only the last day";
    EXPECT_FALSE(CalendarWeek::NextWeek(days, date));
    // Three steps of seven days keep the weekday: 3 is Wednesday, Monday being 1.
    EXPECT_EQ(CalendarWeek::IsoWeekday(date), 3);

    // Sunday and Monday as the calendar's date: the week is the same, the limits too.
    TDateTime sunday = D(2024, 9, 8);
    // The first day is a Sunday, so its own week is already the earliest one touching the
    // semester.
    EXPECT_FALSE(CalendarWeek::PreviousWeek(days, sunday));
    TDateTime monday = D(2024, 9, 23);
    EXPECT_FALSE(CalendarWeek::NextWeek(days, monday));

    TDateTime unchanged = D(2024, 9, 11);
    // With no days at all, neither direction moves and the date stays untouched.
    EXPECT_FALSE(CalendarWeek::PreviousWeek({}, unchanged));
    EXPECT_FALSE(CalendarWeek::NextWeek({}, unchanged));
    EXPECT_EQ(unchanged.Date(), QDate(2024, 9, 11));
}

TEST(CalendarWeek, TheCaptionAndTheDayTitlesAreTheTextsThePlannerDraws) {
    StopLanguageEngine();  // texts show as their numbers
    // The caption is compared as the exact markup string, spacing included.
    EXPECT_EQ(CalendarWeek::Caption(D(2024, 9, 2), D(2024, 9, 8)),
              "32: <b>2024-09-02 - 2024-09-08</b>  (416 (<FONT bgcolor = \"clSilver\" >484</FONT> / "
              "<FONT bgcolor = \"clInfoBk\" >485</FONT>) <FONT bgcolor = \"#6699CC\" >417</FONT>, "
              "<FONT bgcolor = \"clLime\" >418</FONT>, <FONT bgcolor = \"clYellow\" >419</FONT>)");
    EXPECT_EQ(CalendarWeek::DayTitle("Pirmadienis", D(2024, 9, 2), "clBlack", false),
              "<p align =\"center\"><FONT color = \"clBlack\" size = \"10pt\">Pirmadienis</FONT></p>"
              "<p align =\"center\"><FONT color = \"clBlack\" size = \"8pt\">(2024-09-02)</FONT></p>");
    // The highlighted title adds the #CCFFCC background to both paragraphs, and its font attribute
    // carries a second space that the comparison keeps.
    EXPECT_EQ(
        CalendarWeek::DayTitle("Šeštadienis", D(2024, 9, 7), "clRed", true),
        "<p  bgcolor = \"#CCFFCC\" align =\"center\"><FONT color =  \"clRed\" size = \"10pt\">Šeštadienis</FONT></p>"
        "<p  bgcolor = \"#CCFFCC\" align =\"center\"><FONT color =  \"clRed\" size = \"8pt\">(2024-09-07)</FONT></p>");

    // The header: the time column, then Monday .. Sunday, the weekend red; today's column
    // highlighted only while the calendar's date is today.
    const TDateTime today = D(2024, 9, 4);
    // The arguments are the week's Monday, the calendar's date and today. Here both dates are
    // Wednesday 09-04, so column index 2 is highlighted.
    const QStringList header = CalendarWeek::HeaderCaptions(D(2024, 9, 2), today, today);
    ASSERT_EQ(header.size(), 8);
    EXPECT_EQ(header[0], " ");
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const TDateTime day = D(2024, 9, 2) + i;
        // Each day's text number runs from 280 for Monday; indexes 5 and 6 are the red weekend.
        EXPECT_EQ(header[i + 1],
                  CalendarWeek::DayTitle(QString::number(280 + i), day, i < 5 ? "clBlack" : "clRed", i == 2));
    }
    // The date 09-03 shares today's week but is not today, so no column is highlighted.
    EXPECT_FALSE(CalendarWeek::HeaderCaptions(D(2024, 9, 2), D(2024, 9, 3), today).join("").contains("#CCFFCC"))
        << "a week opened at another day of it";
    // The next week is shown with a date a week after today, so today lies outside it and nothing
    // is highlighted.
    EXPECT_FALSE(CalendarWeek::HeaderCaptions(D(2024, 9, 9), today + 7, today).join("").contains("#CCFFCC"));
}

// A list passes through unchanged only when it holds ASCII digits and commas; a space, minus sign,
// newline, non-ASCII digit or an empty list yields "0".
TEST(CalendarWeek, AnIdListGoesBackIntoAStatementOnlyAsDigitsAndCommas) {
    const struct {
        QByteArray selected;
        const char* expected;
    } cases[] = {
        {"12", "12"},         {"12,345,6", "12,345,6"}, {"", "0"},
        {"12,3 OR 1=1", "0"}, {"12,-3", "0"},           {"\xd9\xa3", "0"},  // an Arabic-Indic digit
        {"12\n", "0"},
    };
    // The input is printed with a failure so the failing case can be found.
    for (const auto& c : cases)
        EXPECT_EQ(CalendarWeek::IdListOrZero(c.selected), c.expected) << c.selected.toStdString();
}

}  // namespace
