#pragma once
// The lesson card's own statements and the small pieces of text it works out, apart from the
// window so that tests read them without building it:
//
//   MainQuery->Open(VesmarSql::CountDuplicates(lessonId));
//   QTime start, end;
//   if (VesmarSql::SlotTimes(CbPamokuEile->currentText(), start, end)) ...  // "3 (09:50 - 10:35)"
//
// Every value in a statement is a number; no typed text goes into one here.
#include <QString>
#include <QTime>

namespace VesmarSql {

// The module-integration groups of the lesson's student groups (a row when there is one).
QString ModuleIntegration(unsigned int lessonId);
// The main grading system for the target class, discipline and lesson (one value).
QString MainGradingSystem(int targetClass, int disciplineId, unsigned int lessonId);
// How many lessons duplicate this one (one value).
QString CountDuplicates(unsigned int lessonId);
// Deletes the lesson for the signed-in user; the outcome is left in @SUCCESS, which DeleteResult
// reads back as one value (1 deleted, anything else refused).
QString DeleteLesson(unsigned int lessonId, unsigned int userId);
QString DeleteResult();
// 1 when the grade type is an annual one, 0 when not; no row for an unknown type.
QString IsAnnualGradeType(int gradeTypeId);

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
