#pragma once
// Who may work on an existing lesson. Both checks run one SELECT on the caller's query object
// and close it afterwards: a result set it held before is gone, reload it when needed.
//
//   if (!Global::IsAlowdedToOpenLesson(this, query, lessonId)) return;   // the teacher was told why
//   if (!Global::IsAllowedToCreateLesson(this, query, registerTeacher, QDate())) return;   // before making it
//
// Rights are those of now: every rule here, and every write that stores a record under the
// signed-in teacher, holds only while the teacher's row is there with Aktyvus = 1. The office
// switches a teacher off (or removes her) while her session is open; the sign-in already refuses
// her, and so does each of her writes, in the write's own statement or in the right check that
// runs in front of it, so that no round trip is added:
//
//   "UPDATE ... WHERE ID = {lesson} AND " + Global::SignedInTeacherActiveSql()
//   "CALL VESMAR_DALYVAUTI(" + Global::WhileTeacherActiveSql("5001") + ", ...)"   // NULL when she is not
//   if (!stored) Global::TellWriteRefused(this, connection, Lng(259));   // or the caller's own reason
#include <QString>

#include "core/texts/Zinute.h"

class QDate;
class QWidget;
class TAbsDBConnect;
class TAbsDBQuery;

namespace Global {

// The sign-in's text for an account it does not let in (a teacher switched off or removed is
// one): what a write refused for that reason says.
constexpr int TeacherSwitchedOffText = 3;

// A condition for a statement: true while the signed-in teacher's row is there and active.
QString SignedInTeacherActiveSql();
// The SQL value valueSql while the signed-in teacher's row is there and active, else NULL: an
// argument of a server routine that then finds nothing to write (a lesson ID, a user ID).
QString WhileTeacherActiveSql(const QString& valueSql);
// After a write under the signed-in teacher was refused: when her row is gone or switched off,
// tells so with TeacherSwitchedOffText under parent and answers true; otherwise shows nothing
// and answers false (the caller tells its own reason, also when the look itself fails). One read
// on connection, only on the refused path.
bool TellWhenTeacherSwitchedOff(QWidget* parent, TAbsDBConnect* connection);
// The same, and otherwise text with kind (the write's own reason): what a refused write says.
// A write whose answer was lost (TAbsDBConnect::AnswerLost, read first: it may have been done) is
// no refusal: it says UnknownWriteText instead, and asks nothing of the server. A create looks
// up what it made before it comes here (core/db/Unansweredcreate.h).
//
//   if (!stored) Global::TellWriteRefused(this, connection, Lng(259));
void TellWriteRefused(QWidget* parent, TAbsDBConnect* connection, const QString& text, int kind = Zinute::Error);
// What a write whose answer was lost says: whether it was stored is not known.
constexpr int UnknownWriteText = 973;

// The lesson's main teacher may open it while its date lies within params.DaysToEditLessons
// days of the server's today (both ends included; 0 = no limit); an administrator may open any
// lesson at any date. Anyone else gets text 492, a date outside the window text 666 (parent is
// the message's parent); a signed-in teacher switched off or removed TeacherSwitchedOffText.
// Lesson 0 (not saved yet) is always allowed.
bool IsAlowdedToOpenLesson(QWidget* parent, TAbsDBQuery* Query, unsigned int PamokosID);

// Silently: whether the logged-in teacher, still active, is the lesson's main teacher, or, with
// ArGalimaAdminui, an administrator. Lesson 0 gives true.
bool IsMainTeatcherInVesmar(TAbsDBQuery* Query, unsigned int PamokosID, bool ArGalimaAdminui);

// The same rule for a lesson not made yet, given by its main teacher and its date (a null date
// is the server's today, the date a lesson made without one gets): whoever could open the lesson
// once made may make it. Callers run it before the server routine that makes the lesson, so that
// no lesson is left behind that its maker may not open. Shows 492, 666 or TeacherSwitchedOffText
// as the rule above does, and 666 when the check cannot run, as the edit-window checks do.
// latestLesson, when given, gets the highest lesson ID stored when the check ran, read in its
// statement: a create whose answer is lost takes only a lesson above it for its own
// (core/db/Unansweredcreate.h); left as it was when the check could not read it.
bool IsAllowedToCreateLesson(QWidget* parent, TAbsDBQuery* Query, unsigned int mainTeacherId, const QDate& lessonDate,
                             int* latestLesson = nullptr);
// The same without any message: only answers.
bool MayCreateLesson(TAbsDBQuery* Query, unsigned int mainTeacherId, const QDate& lessonDate);

}  // namespace Global
