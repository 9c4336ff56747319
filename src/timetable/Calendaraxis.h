#pragma once
// The lesson calendar's time axis, without any window: the statements that read the times the
// planner's rows start at, the statement of the break bands, and the arithmetic of the detailed
// axis (the minutes step, the rows it gives, their height). The calendar tab's controller
// (Tlessoncalendar.h) chooses the mode from the tab's boxes and runs them on the window's query.
//
//   const int minutes = CalendarAxis::ClampMinutes(edit->text());          // 1 to 99, written back
//   const CalendarAxis::Detailed axis = CalendarAxis::DetailedTimes(first, last, minutes);
//   planner.setTimeList(axis.Times);
//   planner.setDisplay(CalendarAxis::RowHeight(minutes), axis.Rows > 0 ? 0 : -1, axis.Rows - 1, ...);
//
// Three ways to build the axis: even steps between the earliest and the latest boundary of the
// semester's lesson slots (detailed), the slots' own times, or only the times the week's entries
// and lessons start (and end) at. The slot statements read either the window's semester or,
// with "only this semester" unticked, every semester holding the server's today.
#include <QList>
#include <QString>
#include <QTime>

namespace CalendarAxis {

// The minutes of the detailed axis from the field's text: a number below 1 (or no number at
// all) gives 1, one above 99 gives 99.
int ClampMinutes(const QString& text);
// The pixel height of one row of the detailed axis: 15, 30, 45 or 60.
int RowHeight(int minutes);

// The detailed axis: first, first + step, ... while earlier than last, then last itself.
// Rows counts the stepped times (the last one not included). Times are compared within one
// day: a step running past midnight ends the steps.
struct Detailed {
    QList<QTime> Times;
    int Rows = 0;
};
Detailed DetailedTimes(QTime first, QTime last, int minutes);

// The earliest start or end of any slot, in the column startTimeOfDay / the latest, in the
// column endTimeOfDay.
QString FirstBoundSql(int semesterId, bool onlyThisSemester);
QString LastBoundSql(int semesterId, bool onlyThisSemester);
// The times of the week's entries and lessons (the two ID lists, "0" when empty), in the
// column Laikas, in order: every effective start and, with dropBreaks, only the latest end of
// each kind (a NULL when a kind has none), otherwise every end.
QString WeekTimesSql(const QString& lessonIds, const QString& entryIds, bool dropBreaks);
// The slots' times in the column Laikas, in order: every start and, with dropBreaks, the
// latest end, otherwise every end.
QString SlotTimesSql(int semesterId, bool onlyThisSemester, bool dropBreaks);
// The breaks between the semester's slots: one row per gap (PertrPradziaL1 .. PertrPabaigaL2)
// that no slot covers (LID 0).
QString BreakBandsSql(int semesterId);

}  // namespace CalendarAxis
