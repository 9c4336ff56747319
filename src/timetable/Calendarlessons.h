#pragma once
// Opening and creating lessons from the lesson calendar, without any window: the statements a
// double click on a timetable entry or on an empty place of the week runs, and the question it
// asks. The calendar tab's controller (Tlessoncalendar.h) runs them on the register window's
// query, asks the teacher and opens what was made through the window's OpenLesson.
//
//   query->Open(CalendarLessons::SubstituteSql(entryId, day));        // "Vardas Pavardė [08:55 - 09:40]"
//   query->Open(CalendarLessons::FromEntrySql(entryId, day, substitutedTeacher));
//   const int lessonId = query->AsInteger(0);                          // above 0: made
//
// Dates go in as yyyy-mm-dd and times as hh:mm:ss written by the program; IDs as numbers.
#include <QDate>
#include <QString>
#include <QTime>

namespace CalendarLessons {

// The colleague who substitutes the entry on that day, as one text in the column Pavaduotojas:
// first name, surname and the substitute entry's effective times "[hh:mm - hh:mm]". A
// substitute entry without dates of its own or of its cell holds on every day.
QString SubstituteSql(int entryId, const QDate& day);
// The teacher whom the entry substitutes, in the column PavaduosimID (no row when none).
QString SubstitutedTeacherSql(int entryId);
// The question before a lesson is made from an entry: the substitute named first when there is one.
QString EntryQuestion(const QString& substitute, const QString& substitutedBy, const QString& makeLesson);
// Makes the entry's lesson on that day; substitutedTeacher 0 passes NULL. One row, column 0 the
// new lesson's ID (0 or less: nothing made, as for a signed-in teacher switched off or removed).
QString FromEntrySql(int entryId, const QDate& day, int substitutedTeacher);
// Whether the day lies in the register's semester (its first day up to the day after its last)
// in column 0, and the semester's last day, yyyy-mm-dd, in the column DataIki.
QString RegisterSemesterSql(int registerId, const QDate& day);
// Makes a lesson of the register on that day from start to end; the answer as FromEntrySql's.
QString WithKnownTimeSql(int registerId, const QDate& day, QTime start, QTime end);

}  // namespace CalendarLessons
