#pragma once
// The lesson calendar's week, without any window: the semester's days with their weekday and
// 14-day cycle day, the choice of the week shown, the planner's caption and day titles, the
// statements of the two ID lists that tell the loaders which lessons and entries belong to the
// week, and the week-by-week navigation. The calendar tab's controller (Tlessoncalendar.h) runs
// them with the register window's query, boxes and planner; tests run them alone.
//
//   const std::vector<CalendarArray> days = CalendarWeek::Days(semesterStart, semesterEnd);
//   const CalendarWeek::Shown shown = CalendarWeek::Choose(calendarDate, semesterStart, semesterEnd);
//   planner.setCaptionHtml(CalendarWeek::Caption(shown.Monday, shown.Sunday));
//   const QString ids = CalendarWeek::IdListOrZero(connection->SelectString(
//       CalendarWeek::LessonIdsSql(teacherId, semesterId, onlyThisSemester, shown.Monday, shown.Sunday)));
//
// Dates are whole days of TDateTime (a time of day is dropped where a day is meant). Weekdays
// run Monday = 1 .. Sunday = 7; planner positions Monday = 0 .. Sunday = 6.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/DateTime.h"

// One day of the semester.
struct CalendarArray {
    TDateTime Date;          // the day, time 0
    std::uint16_t Year = 0;  // of Date
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;
    std::int32_t Weekday = 0;   // Monday = 1 .. Sunday = 7
    std::int32_t CycleDay = 0;  // 1 to 14; week A is the week holding the semester's first day
};

namespace CalendarWeek {

// Monday = 1 .. Sunday = 7.
int IsoWeekday(TDateTime date);

struct Week {
    TDateTime Monday;
    TDateTime Sunday;
};
// The Monday-to-Sunday week holding the date.
Week WeekOf(TDateTime date);

// One record per day from first to last, both included; none when last lies before first.
// The cycle day is counted by walking the days: it starts at the first day's weekday and runs
// to 14, then starts again at 1 (the server's GET_SAVAITES_DIENA_ID_14D gives the same).
std::vector<CalendarArray> Days(TDateTime first, TDateTime last);

// The week the calendar shows for a date: its own week when that touches the semester (first ..
// last), else the semester's last week, Clamped then true (the caller moves its date to that
// Monday). A date before the semester also gets the last week.
struct Shown {
    TDateTime Monday;
    TDateTime Sunday;
    bool Clamped = false;
};
Shown Choose(TDateTime date, TDateTime first, TDateTime last);

// The planner's caption: the period in bold and the legend of the item colours, in mini-markup.
QString Caption(TDateTime monday, TDateTime sunday);

// The title of one day column: the day's name and "(yyyy-mm-dd)" in two centred paragraphs in
// the colour named ("clBlack", "clRed"); highlighted on a light green background.
QString DayTitle(const QString& dayName, TDateTime date, const QString& colourName, bool highlighted);
// Whether the column of date is today's column: today is the calendar's date exactly (a week
// opened at today) and date falls on today's weekday.
bool IsTodayColumn(TDateTime date, TDateTime calendarDate, TDateTime today);
// The planner's header: " " above the time column, then the seven day titles from Monday,
// Saturday and Sunday in red.
QStringList HeaderCaptions(TDateTime monday, TDateTime calendarDate, TDateTime today);

// The semester's first and last day, in the columns DataNuo and DataIki.
QString SemesterDatesSql(int semesterId);
// One value, PamokuIDs: the comma list of the teacher's held lessons of the days monday ..
// sunday, given, substituted or taught as an additional teacher. onlyThisSemester false takes
// the semesters holding the server's today in place of semesterId.
QString LessonIdsSql(int teacherId, int semesterId, bool onlyThisSemester, TDateTime monday, TDateTime sunday);
// One value, DetKlasmoktIDs: the comma list of the teacher's own timetable entries (of any
// timetable of the semester, active or not) whose effective validity overlaps monday .. sunday.
QString EntryIdsSql(int teacherId, int semesterId, bool onlyThisSemester, TDateTime monday, TDateTime sunday);
// An ID list read back from the server, as it may go into a statement again: only digits and
// commas pass; anything else, an empty text included, gives "0".
QString IdListOrZero(const QByteArray& selected);

// The week before / after the one shown, as the navigator reaches them: the date moves by
// seven days only while the week reached still touches days (the semester's days, first
// first); true when it moved. Nothing moves without days.
bool PreviousWeek(const std::vector<CalendarArray>& days, TDateTime& calendarDate);
bool NextWeek(const std::vector<CalendarArray>& days, TDateTime& calendarDate);

}  // namespace CalendarWeek
