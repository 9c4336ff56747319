#pragma once
// Who may work on an existing lesson. Both checks run one SELECT on the caller's query object
// and close it afterwards: a result set it held before is gone, reload it when needed.
//
//   if (!Global::IsAlowdedToOpenLesson(this, query, lessonId)) return;   // the teacher was told why
//   if (!Global::IsAllowedToCreateLesson(this, query, registerTeacher, QDate())) return;   // before making it
class QDate;
class QWidget;
class TAbsDBQuery;

namespace Global {

// The lesson's main teacher may open it while its date lies within params.DaysToEditLessons
// days of the server's today (both ends included; 0 = no limit); an administrator may open any
// lesson at any date. Anyone else gets text 492, a date outside the window text 666 (parent is
// the message's parent). Lesson 0 (not saved yet) is always allowed.
bool IsAlowdedToOpenLesson(QWidget* parent, TAbsDBQuery* Query, unsigned int PamokosID);

// Silently: whether the logged-in teacher is the lesson's main teacher, or, with
// ArGalimaAdminui, an administrator. Lesson 0 gives true.
bool IsMainTeatcherInVesmar(TAbsDBQuery* Query, unsigned int PamokosID, bool ArGalimaAdminui);

// The same rule for a lesson not made yet, given by its main teacher and its date (a null date
// is the server's today, the date a lesson made without one gets): whoever could open the lesson
// once made may make it. Callers run it before the server routine that makes the lesson, so that
// no lesson is left behind that its maker may not open. Shows 492 or 666 as the rule above does,
// and 666 when the check cannot run, as the edit-window checks do.
bool IsAllowedToCreateLesson(QWidget* parent, TAbsDBQuery* Query, unsigned int mainTeacherId, const QDate& lessonDate);
// The same without any message: only answers.
bool MayCreateLesson(TAbsDBQuery* Query, unsigned int mainTeacherId, const QDate& lessonDate);

}  // namespace Global
