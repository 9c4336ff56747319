#pragma once
// The lesson calendar's week items, without any window: the statements that read the week's held
// lessons and timetable entries, the spreading of the entries over the week's days, the merge of
// the two lists into the planner's items and how each item is written and coloured. The calendar
// tab's controller (Tlessoncalendar.h) runs them with the register window's queries and planner.
//
//   const QString sql = CalendarItems::HeldLessonsSql(ids, teacherId, *connection, Lng(622), Lng(623));
//   ... one LessonEventItem per row (ReadHeldLesson) ...
//   for (const CalendarItems::ItemToAdd& item : CalendarItems::Merge(lessons, entries)) ...
//
// Times of day are TDateTime fractions as the TIME columns read; they are compared to the second.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QTime>
#include <cstdint>
#include <vector>

#include "platform/DateTime.h"
#include "timetable/Lessoneventitem.h"

class TAbsDBConnect;
class TAbsDBQuery;

// One planned absence of a teacher on one day, held while the week's entries are read.
struct MokytNumatNedal {
    std::int32_t NumatNedalID = 0;
    TDateTime Diena;
    QString Pastaba;
    std::int32_t MokytojoID = 0;
    std::int32_t DisciplinosID = 0;  // 0 = every discipline
};

namespace CalendarItems {

// The held lessons of the ID list, one row per lesson and class or group. The labels go in as
// texts escaped through the connection. The substitution text follows the shown teacher: the one
// who gave a lesson as a substitute sees the substituted teacher (label 623), everyone else the
// teacher who gave it (label 622).
QString HeldLessonsSql(const QString& lessonIds, int teacherId, TAbsDBConnect& connection,
                       const QString& substituteLabel, const QString& substitutedLabel);
// The planned absences of all teachers over monday .. sunday.
QString PlannedAbsencesSql(TDateTime monday, TDateTime sunday);
// The entries of the ID list, one row per entry.
QString EntriesSql(const QString& entryIds, TAbsDBConnect& connection, const QString& substituteLabel,
                   const QString& substitutedLabel);
// Whether the pupils of the target class have a holiday that day: one value, svente.
QString HolidaySql(int semesterId, TDateTime day, int targetClass);
// A holiday question of an entry's day and target class.
struct HolidayQuestion {
    int SemesterId = 0;
    TDateTime Day;
    int TargetClass = 0;
    bool operator==(const HolidayQuestion& other) const {
        return SemesterId == other.SemesterId && Day.Date() == other.Day.Date() && TargetClass == other.TargetClass;
    }
};
// Every holiday question the week of the listed entries can ask, answered as HolidaySql would:
// a row (SemesterID, TikslineKlase, Diena, svente) for each semester and target class of the
// entries and each day from Monday to Sunday. Known before the entries are read, so it travels
// with them. The seven days are written out in the statement: it needs no server plug-in.
QString WeekHolidaysSql(const QString& entryIds, TDateTime monday);

// The record of the current row of the held-lesson statement.
LessonEventItem ReadHeldLesson(TAbsDBQuery& query);
// The current row of the absences' CALL; false for a row that carries an error.
bool ReadAbsence(TAbsDBQuery& query, MokytNumatNedal& absence);

// The note of the first absence of the teacher on that day for that discipline (or for all).
QString AbsenceNote(const std::vector<MokytNumatNedal>& absences, TDateTime day, int teacherId, int disciplineId);
// Whether day, written yyyy-mm-dd, is one of the "|||"-joined dates.
bool HasTestOn(const QString& testDates, TDateTime day);

// One planner item to add, in creation order.
struct ItemToAdd {
    int Number = 0;    // from 1
    int Position = 0;  // 0 = Monday .. 6 = Sunday
    TDateTime Start;
    TDateTime End;
    QString Title;
    QByteArray Kind;  // "FAKTAS", "TVARKARASTIS", or empty: a lesson drawn on its entry
    bool Test = false;
    bool Substitutes = false;
    LessonEventItem Record;
};
// Lessons first (each on the first entry with exactly its day, times and subject, else by
// itself), then the entries no lesson covers.
std::vector<ItemToAdd> Merge(const std::vector<LessonEventItem>& lessons, const std::vector<LessonEventItem>& entries);

// The item's times on the time axis: with more than one point, the last point not after the
// start (else the first) and the first point not before the end (else the last).
void Snap(const QList<QTime>& axis, QTime& start, QTime& end);

// The labels the item text uses, as the register window caches them.
struct Labels {
    QString Absence, MainTeacher, Activity, Room, Topic, Task, Files;
};
QString ItemText(const QString& title, const QByteArray& kind, const LessonEventItem& record, const Labels& labels);
// "hh:mm - hh:mm", " *" when changed, " [name]" when there is a name.
QString Caption(TDateTime start, TDateTime end, const QString& name, bool changed);

struct Colours {
    QColor Color, ColorTo, Track, TrackSelect;
};
Colours ItemColours(const QByteArray& kind, const LessonEventItem& record, bool test, bool substitutes);
// The tooltip background the planner's test items use.
QColor InfoBackground();

// Seconds since midnight of a time of day.
int Seconds(TDateTime time);

}  // namespace CalendarItems
