#pragma once
// A month calendar whose days carry coloured markers: several per day, drawn side by side along
// the bottom of the day's cell in the order they were added. Saturdays and Sundays are written
// in red.
//
//   TPlannerCalendar* calendar = new TPlannerCalendar(this);
//   calendar->AddMarker(day, QColor(Qt::yellow));   // a second call adds a second marker
//   calendar->ClearMarkers();
//   connect(calendar, &TPlannerCalendar::DaySelect, this, [](QDate day) { ... });
//
// DaySelect follows the user's choice of a day (mouse or keyboard; a click on the day already
// chosen chooses it again); SetDate moves the calendar without it.
#include <QCalendarWidget>
#include <QColor>
#include <QDate>
#include <QList>
#include <QMap>

class TPlannerCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit TPlannerCalendar(QWidget* parent = nullptr);

    void AddMarker(const QDate& day, const QColor& color);
    void ClearMarkers();
    // The day's markers in the order they were added (none: empty).
    QList<QColor> Markers(const QDate& day) const;
    // Days that carry markers, in date order.
    QList<QDate> MarkedDays() const { return DayMarkers.keys(); }

    // Selects the day and shows its month without raising DaySelect.
    void SetDate(const QDate& day);

signals:
    void DaySelect(QDate day);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMap<QDate, QList<QColor>> DayMarkers;
    bool Setting = false;
    bool ChangedByPress = false;  // the press of the current click chose a new day
};
