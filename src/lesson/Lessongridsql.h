#pragma once
// The statements of the attendance, daily-grade and term-grade sheets (TLessonGrid,
// TLessonGrid2, TLessonGrid4), apart from the grids so that tests read them without building them:
//
//   connection->SelectInt(LessonGridSql::AttendanceType(lessonId, studentId));
//
// A grade's value goes in as the program writes it: numericValue is a number with a point or
// NULL, listValueId a list value's ID or NULL (exactly one of them is NULL). separator is the
// decimal separator the grid shows, escaped by the connection.
#include <QString>

class TAbsDBConnect;

namespace LessonGridSql {

// The student's attendance type at the lesson (one value, 0 none).
QString AttendanceType(qint64 lessonId, qint64 studentId);

// The value code of a grade row's value (alias: the row's table alias): a list value's ID, or for
// a number 1000000 + the number x 100. The code the sheets show a grade by (PazymysID).
QString ValueCodeSql(const QString& alias);

// The student's daily grade: PazymioSistemaID, PazymysID, Pazymys_Value (a number with
// separator), PazymysPatv, VertSistSkaitine.
QString GradeRow(qint64 studentId, qint64 lessonId, TAbsDBConnect& connection, const QString& separator);
// Writes the student's daily grade; answers one value, the write's result code. The routine
// stores the comment it is given with the grade: it is given the comment stored at that moment,
// so that a grade never changes a comment (the student card's save writes it). Nothing is
// stored (result 0) once the signed-in teacher is switched off or removed.
QString WriteGrade(qint64 lessonId, qint64 studentId, qint64 systemId, const QString& numericValue,
                   const QString& listValueId, bool confirmed);

// Confirms the student's daily grade through the routine every grade write goes through: it
// writes the value given (numericValue, listValueId as for WriteGrade) as confirmed, with the
// comment stored at that moment, but only while that value of the grading system is the one
// stored and not confirmed, the lesson's semester is not locked, the participant is an enrolled
// student and the signed-in teacher active; otherwise the routine finds no participant and stores
// nothing (result 0). Answers one value: 5 (or 1) when it confirmed.
QString ConfirmGrade(qint64 lessonId, qint64 studentId, qint64 systemId, const QString& numericValue,
                     const QString& listValueId);

// The student's row of the term-grade sheet for the grade type, with the sheet's choices: show
// all, join modules, join module disciplines (each 0 or 1) and the activity to join (0 none).
QString TermRow(qint64 lessonId, qint64 studentId, qint64 gradeTypeId, TAbsDBConnect& connection,
                const QString& separator, bool showAll, bool joinModules, bool joinModuleDisciplines, qint64 activity);
// Writes the student's term grade of the grade type; the server refuses it once the signed-in
// teacher is switched off or removed.
QString WriteTermGrade(qint64 lessonId, qint64 studentId, qint64 systemId, const QString& numericValue,
                       const QString& listValueId, bool confirmed, qint64 gradeTypeId);
// Confirms the student's evaluation of the grade type in the lesson's subject through the routine
// every term-grade write goes through (which records the signed-in teacher and the time with it),
// on the terms of ConfirmGrade: only the evaluation stored now, only while it is the value given.
// Otherwise the routine refuses it (the statement fails) and stores nothing.
QString ConfirmTermGrade(qint64 lessonId, qint64 studentId, qint64 gradeTypeId, qint64 systemId,
                         const QString& numericValue, const QString& listValueId);

}  // namespace LessonGridSql
