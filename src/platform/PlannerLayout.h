#pragma once
// The week planner's geometry without a widget: where a time of day lies on the planner's time
// axis, and how the items of one day column share its width when they overlap.
//
// The time axis is an ordered list of times of day, not a fixed grid: row i starts at times[i]
// and ends at times[i + 1]; the last row has no end of its own and is drawn one row high.
// Positions on the axis are counted in rows from the top of row 0 (2.5 = half-way down row 2):
//
//   const QList<QTime> times{QTime(8, 0), QTime(8, 45), QTime(9, 40)};
//   PlannerLayout::RowOfTime(times, QTime(8, 15));   // about 0.333: a third into the first row
//   PlannerLayout::RowOfEnd(times, QTime(0, 0));     // 3: no end, the bottom of the last row
//
// The overlap layout is the one calendar programs use in their day views: items that overlap
// in one column form a conflict group; each gets the first sub-column free at its start, and
// every member of a group is as wide as the column divided by the group's sub-columns.
#include <QList>
#include <QTime>
#include <vector>

namespace PlannerLayout {

// Where a time lies, in rows: between times[i] and times[i + 1] it lies inside row i in
// proportion to its distance from times[i]; before the first time at the top (0); at or after
// the last time at the top of the last row. An empty list gives 0.
double RowOfTime(const QList<QTime>& times, const QTime& time);

// The same for an item's end, except that an end of 00:00:00 (no end) lies at the bottom of the
// last row (the number of times).
double RowOfEnd(const QList<QTime>& times, const QTime& time);

// Whether an end time counts as none: it reads 00:00:00 to the second.
bool IsNoEnd(const QTime& end);

// One item of a column, in rows; a background item takes no part in the overlap layout.
struct Span {
    double Top = 0;
    double Bottom = 0;
    bool Background = false;
};

// Where an item goes: sub-column Column (0-based) of Columns equal sub-columns.
struct Lane {
    int Column = 0;
    int Columns = 1;
    bool operator==(const Lane&) const = default;
};

// The lane of every span, in the order given. Spans overlap when each starts before the other
// ends (touching ends do not overlap). A background span gets lane 0 of 1.
std::vector<Lane> Lanes(const std::vector<Span>& spans);

}  // namespace PlannerLayout
