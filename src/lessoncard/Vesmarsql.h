#pragma once
// The lesson card's own statements and the small pieces of text it works out, apart from the
// window so that tests read them without building it:
//
//   MainQuery->Open(VesmarSql::CountDuplicates(lessonId));
//   QTime start, end;
//   if (VesmarSql::SlotTimes(CbPamokuEile->currentText(), start, end)) ...  // "3 (09:50 - 10:35)"
//
// Every value in a statement is a number, a date or a time; no typed text goes into one here.
#include <QList>
#include <QString>
#include <QTime>

#include "platform/DateTime.h"

namespace VesmarSql {

// The module-integration groups of the lesson's student groups (a row when there is one).
QString ModuleIntegration(unsigned int lessonId);
// The main grading system for the target class, discipline and lesson (one value).
QString MainGradingSystem(int targetClass, int disciplineId, unsigned int lessonId);
// How many lessons duplicate this one (one value).
QString CountDuplicates(unsigned int lessonId);
// 1 when the grade type is an annual one, 0 when not; no row for an unknown type.
QString IsAnnualGradeType(int gradeTypeId);

// --- Saving the lesson ---

// A row when the saved lesson keeps the slot and times it has (all three unchanged), or when the
// chosen slot starts no later than the typed start: the save then takes them as they are.
// start and end are "hh:nn:00" (MinuteText).
QString UnchangedSlot(unsigned int lessonId, unsigned int slotId, const QString& start, const QString& end);
// The semester's slots: ID, Pradzia, Pabaiga, in the order the fitting walks them.
QString SemesterSlots(unsigned int semesterId);
// One value: not 0 when the date lies in the semester (no row for an unknown semester).
QString DateInSemester(TDateTime date, unsigned int semesterId);
// One value: not 0 when the date lies in the school's edit window (DaysToEditLessons days on
// either side of the server's today, both ends included; 0 days = no limit).
QString EditWindow(TDateTime date);
// "hh:nn:00": a lesson time as the save compares and stores it.
QString MinuteText(TDateTime time);

struct LessonSlot {
    int Id = 0;
    QTime Start;
    QTime End;
};
enum class SlotFit {
    Inside,     // the start lies in Slot: only the slot is taken
    Next,       // the start lies before Slot (the first slot after it): slot and start are taken
    AfterLast,  // the start lies after the last slot, which Slot holds: ask before taking it
    NoSlots,    // the semester has no slots
};
struct SlotFitting {
    SlotFit Fit = SlotFit::NoSlots;
    LessonSlot Slot;
};
// Fits a lesson start to the semester's slots, given in the order of SemesterSlots.
SlotFitting FitToSlot(const QList<LessonSlot>& slotRows, QTime start);

// --- Additional teachers ---

// MokytojoID, Trumpinys, Vardas, Pavarde, Pradzia, Pabaiga (the teacher's own times, else the
// lesson's) and Pagrindinis (1 when both own times are NULL), by surname and first name.
QString AdditionalTeachers(unsigned int lessonId);
// "Surname First [short] [hh:nn - hh:nn]".
QString AdditionalTeacherEntry(const QString& surname, const QString& firstName, const QString& shortName,
                               TDateTime from, TDateTime to);
// DetaliPradzia, DetaliPabaiga: the teacher's times in the timetable entry for the lesson's class
// or group, cycle day and slot that is valid on the lesson's date (at most one row).
QString TimetableTimes(unsigned int lessonId, int teacherId);
// Inserts (update false; an existing pair only takes the times) or updates the teacher's row; a
// time of 0 (00:00) is stored as NULL: the lesson's own time. The three writes and the check
// hold only while the signed-in teacher is there and active: otherwise they change no row.
QString SaveAdditionalTeacher(bool update, unsigned int lessonId, int teacherId, TDateTime from, TDateTime to);
QString DeleteAdditionalTeacher(unsigned int lessonId, int teacherId);
// One row exactly when the teacher is an additional teacher of the lesson (and the signed-in
// teacher active).
QString AdditionalTeacherExists(unsigned int lessonId, int teacherId);

// The times of a slot caption, which ends in "(hh:mm - hh:mm)": true when the caption is long
// enough, both times are real times and the end is not before the start; else false and start
// and end are left as they were.
bool SlotTimes(const QString& caption, QTime& start, QTime& end);

// The duplicates warning: text with its first "{0}" replaced by count (a text without one stays
// as it is).
QString DuplicatesText(const QString& text, int count);

// The header's caption: "<caption> [<year>, <semester>]", where an empty year or semester shows
// as unknown.
QString HeaderCaption(const QString& caption, const QString& year, const QString& semester, const QString& unknown);

}  // namespace VesmarSql
