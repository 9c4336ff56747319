/*
 * Draws a month calendar with coloured markers on its days and reports the day the user chooses.
 * Markers live in a date-keyed map, and paintCell lays them out in a strip along the cell's
 * bottom. Two flags shape DaySelect. Setting silences it while SetDate moves the calendar.
 * ChangedByPress tells the click handler whether the press of the current click already changed
 * the selection, so a click on the day already chosen still reports it exactly once.
 */
#include "platform/PlannerCalendar.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QWidget>
#include <algorithm>

namespace {
constexpr int MarkerHeight = 5;
constexpr int MarkerGap = 1;
}  // namespace

TPlannerCalendar::TPlannerCalendar(QWidget* parent) : QCalendarWidget(parent) {
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setFirstDayOfWeek(Qt::Monday);
    QTextCharFormat weekend = weekdayTextFormat(Qt::Saturday);
    weekend.setForeground(QColor(Qt::red));
    setWeekdayTextFormat(Qt::Saturday, weekend);
    setWeekdayTextFormat(Qt::Sunday, weekend);
    connect(this, &QCalendarWidget::selectionChanged, this, [this] {
        // Keyboard changes also pass here; setting the flag keeps the click that follows from
        // reporting the day a second time.
        ChangedByPress = true;
        if (!Setting) emit DaySelect(selectedDate());
    });
    // A click that changed no selection chooses the day already chosen once more.
    connect(this, &QCalendarWidget::clicked, this, [this](QDate day) {
        if (!ChangedByPress && !Setting && day == selectedDate()) emit DaySelect(day);
        // Cleared after every click so the next click starts fresh.
        ChangedByPress = false;
    });
    // The filter on the day grid's viewport clears the flag at each press, before any selection
    // change that press may cause.
    if (auto* days = findChild<QAbstractItemView*>()) days->viewport()->installEventFilter(this);
}

void TPlannerCalendar::AddMarker(const QDate& day, const QColor& color) {
    DayMarkers[day].append(color);
    updateCell(day);
}

void TPlannerCalendar::ClearMarkers() {
    DayMarkers.clear();
    updateCells();
}

QList<QColor> TPlannerCalendar::Markers(const QDate& day) const {
    return DayMarkers.value(day);
}

void TPlannerCalendar::SetDate(const QDate& day) {
    Setting = true;
    setSelectedDate(day);
    setCurrentPage(day.year(), day.month());
    Setting = false;
}

bool TPlannerCalendar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) ChangedByPress = false;
    return QCalendarWidget::eventFilter(watched, event);
}

void TPlannerCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    QCalendarWidget::paintCell(painter, rect, date);
    const QList<QColor> markers = DayMarkers.value(date);
    if (markers.isEmpty()) return;
    painter->save();
    const int count = static_cast<int>(markers.size());
    // Markers share the cell width less 2 pixels on each side and 1-pixel gaps, and are at least 3
    // pixels wide: a 40-pixel cell with 3 markers gives (40 - 4 - 2) / 3 = 11.
    const int width = std::max(3, (rect.width() - 4 - (count - 1) * MarkerGap) / count);
    int x = rect.left() + 2;
    const int y = rect.bottom() - MarkerHeight - 1;
    for (const QColor& color : markers) {
        painter->fillRect(QRect(x, y, width, MarkerHeight), color);
        painter->setPen(QColor(Qt::darkGray));
        // The outline is drawn one pixel smaller so it lies on the filled box's own edge pixels.
        painter->drawRect(QRect(x, y, width - 1, MarkerHeight - 1));
        x += width + MarkerGap;
    }
    painter->restore();
}
