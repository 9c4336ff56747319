#include "platform/PlannerLayout.h"

#include <algorithm>

namespace PlannerLayout {

double RowOfTime(const QList<QTime>& times, const QTime& time) {
    const qsizetype n = times.size();
    if (n == 0) return 0;
    const int t = time.msecsSinceStartOfDay();
    // The last row whose start is at or before the time (a plain scan: the list is short, and a
    // list that is not strictly rising must still give an answer inside the axis).
    qsizetype row = -1;
    for (qsizetype i = 0; i < n; ++i)
        if (times[i].msecsSinceStartOfDay() <= t) row = i;
    if (row < 0) return 0;
    if (row == n - 1) return static_cast<double>(row);
    const int from = times[row].msecsSinceStartOfDay();
    const int to = times[row + 1].msecsSinceStartOfDay();
    if (to <= from) return static_cast<double>(row);
    return static_cast<double>(row) + static_cast<double>(t - from) / static_cast<double>(to - from);
}

double RowOfEnd(const QList<QTime>& times, const QTime& time) {
    if (IsNoEnd(time)) return static_cast<double>(times.size());
    return RowOfTime(times, time);
}

bool IsNoEnd(const QTime& end) {
    return end.msecsSinceStartOfDay() < 1000;
}

std::vector<Lane> Lanes(const std::vector<Span>& spans) {
    std::vector<Lane> lanes(spans.size());
    std::vector<size_t> order;
    for (size_t i = 0; i < spans.size(); ++i)
        if (!spans[i].Background) order.push_back(i);
    // Earlier starts first; of two equal starts the longer one takes the left sub-column.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (spans[a].Top != spans[b].Top) return spans[a].Top < spans[b].Top;
        return spans[a].Bottom > spans[b].Bottom;
    });
    std::vector<double> columnEnds;  // where the last span of each sub-column of the group ends
    std::vector<size_t> group;
    double groupEnd = 0;
    const auto closeGroup = [&] {
        for (const size_t member : group) lanes[member].Columns = static_cast<int>(columnEnds.size());
        group.clear();
        columnEnds.clear();
    };
    for (const size_t i : order) {
        const Span& span = spans[i];
        const double bottom = std::max(span.Top, span.Bottom);
        if (!group.empty() && span.Top >= groupEnd) closeGroup();
        const auto free =
            std::find_if(columnEnds.begin(), columnEnds.end(), [&](double end) { return end <= span.Top; });
        size_t column = static_cast<size_t>(free - columnEnds.begin());
        if (free == columnEnds.end())
            columnEnds.push_back(bottom);
        else
            *free = bottom;
        lanes[i].Column = static_cast<int>(column);
        groupEnd = group.empty() ? bottom : std::max(groupEnd, bottom);
        group.push_back(i);
    }
    closeGroup();
    return lanes;
}

}  // namespace PlannerLayout
