/*
 * Converts between Qt dates and times and the day-count double anchored at DayZero. Every read of
 * now or today goes through FixedClock, a static optional that SetClock fills and ClearClock
 * empties. Date and Time split the double with trunc and fabs, so negative values still hold a
 * time counted forward from midnight.
 */
#include "platform/DateTime.h"

#include <cmath>
#include <optional>

namespace {
const QDate DayZero(1899, 12, 30);
constexpr double MsPerDay = 86400000.0;

// The clock a test set; empty: the workstation's.
std::optional<QDateTime>& FixedClock() {
    static std::optional<QDateTime> clock;
    return clock;
}
}  // namespace

TDateTime TDateTime::FromDate(const QDate& date) {
    // An invalid date maps to 0, which is DayZero itself; 1900-01-01 gives 2.
    return date.isValid() ? TDateTime(static_cast<double>(DayZero.daysTo(date))) : TDateTime(0.0);
}

TDateTime TDateTime::FromTime(const QTime& time) {
    // For example, 06:00 is 21600000 ms, and 21600000/86400000 gives 0.25.
    return time.isValid() ? TDateTime(time.msecsSinceStartOfDay() / MsPerDay) : TDateTime(0.0);
}

TDateTime TDateTime::FromDateTime(const QDateTime& dateTime) {
    const double day = FromDate(dateTime.date()).Days;
    const double frac = FromTime(dateTime.time()).Days;
    // Before day 0 the fraction still counts forward from midnight: -1.25 is 1899-12-29 06:00.
    return TDateTime(day < 0 ? day - frac : day + frac);
}

TDateTime TDateTime::Encode(int year, int month, int day, int hour, int minute, int second, int msec) {
    return FromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec)));
}

TDateTime TDateTime::Now() {
    return FromDateTime(FixedClock() ? *FixedClock() : QDateTime::currentDateTime());
}

TDateTime TDateTime::Today() {
    return FromDate(FixedClock() ? FixedClock()->date() : QDate::currentDate());
}

void TDateTime::SetClock(const QDateTime& now) {
    FixedClock() = now;
}

void TDateTime::ClearClock() {
    FixedClock().reset();
}

QDate TDateTime::Date() const {
    // trunc rounds toward zero, so -1.25 gives day -1, which is 1899-12-29.
    return DayZero.addDays(static_cast<qint64>(std::trunc(Days)));
}

QTime TDateTime::Time() const {
    double frac = std::fabs(Days - std::trunc(Days));
    auto ms = static_cast<int>(std::llround(frac * MsPerDay));
    // Rounding a fraction just below 1 can reach 86400000 ms, which QTime rejects, so it is held
    // to 23:59:59.999.
    if (ms >= 86400000) ms = 86399999;
    return QTime::fromMSecsSinceStartOfDay(ms);
}

QDateTime TDateTime::DateTime() const {
    return QDateTime(Date(), Time());
}

TDateTime TDateTime::DateOnly() const {
    return TDateTime(std::trunc(Days));
}

// Uses the fraction's absolute value, so -1.25 gives 0.25, as Time() does.
TDateTime TDateTime::TimeOnly() const {
    return TDateTime(std::fabs(Days - std::trunc(Days)));
}
