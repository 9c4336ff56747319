#pragma once
// A date-time as a number of days: the integral part counts days from 1899-12-30 (day 0),
// the fraction is the time of day. A TIME column reads as a fraction of a day; -1 is the
// failure value of the readers that return a date-time.
#include <QDate>
#include <QDateTime>
#include <QTime>

class TDateTime {
public:
    TDateTime() = default;
    TDateTime(double days) : Days(days) {}  // NOLINT: a date-time is its day number

    operator double() const { return Days; }  // NOLINT
    double Val() const { return Days; }

    static TDateTime FromDate(const QDate& date);
    static TDateTime FromTime(const QTime& time);
    static TDateTime FromDateTime(const QDateTime& dateTime);
    static TDateTime Encode(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);
    // The client's clock: the workstation's, or the one a test set. Every read of today or now
    // in the program goes through these two.
    static TDateTime Now();
    static TDateTime Today();  // the client's date, time 0
    // Fixes what Now() and Today() answer (a test's seam); ClearClock gives them back to the
    // workstation's clock.
    static void SetClock(const QDateTime& now);
    static void ClearClock();

    QDate Date() const;          // date part
    QTime Time() const;          // time of day, to the millisecond
    QDateTime DateTime() const;  // local date-time
    TDateTime DateOnly() const;  // the date with time 0
    TDateTime TimeOnly() const;  // the time of day alone (0 <= value < 1)

private:
    double Days = 0.0;
};
