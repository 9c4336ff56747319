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
// her, and so does each of her writes, in the write's own statement, so that no round trip is
// added and nothing is written between a check and the write: an insert selects its row only
// while she is active, an update or a delete holds the condition in its WHERE, and a server
// routine gets a key it finds no record for:
//
//   "INSERT INTO t (a, b) SELECT {a}, {b} FROM DUAL WHERE " + Global::SignedInTeacherActiveSql()
//   "UPDATE ... WHERE ID = {lesson} AND " + Global::SignedInTeacherActiveSql()
//   "CALL VESMAR_DALYVAUTI(" + Global::RoutineKeyWhileTeacherActiveSql(lessonId) + ", ...)"
//   if (!stored) Global::TellWriteRefused(this, connection, Lng(259));   // or the caller's own reason
#include <QString>

#include "core/texts/Zinute.h"

class QDate;
class QWidget;
class TAbsDBConnect;
class TAbsDBQuery;

namespace Global {

// What a write (or a lesson's opening) refused to a teacher switched off or removed says: her
// account is switched off, the school's administrator is the one to ask. The sign-in keeps its
// own text for the same account.
constexpr int TeacherSwitchedOffText = 985;

// A condition for a statement: true while the signed-in teacher's row is there and active.
QString SignedInTeacherActiveSql();
// One row exactly when the row with the ID is in table (a name of the program's own) and the
// signed-in teacher active: what tells a write onto that row that changed nothing (it stood so
// already) from one refused (WroteExistingRow).
QString RowWhileTeacherActiveSql(const char* table, qint64 id);
// A key argument of a server routine (a lesson's, a register's, a timetable entry's or a user's
// ID): the ID while the signed-in teacher's row is there and active, else NULL. Every routine the
// program calls this way finds no record for a NULL key, so it makes and writes nothing and says
// so in its answer (an ID or a result of 0, -1, no row, or an error). Only for routine arguments:
// a statement of the program's own refuses through its condition (SignedInTeacherActiveSql).
QString RoutineKeyWhileTeacherActiveSql(qint64 id);
// Whether the signed-in teacher's row is there and active now, by one read on connection: 1
// active, 0 switched off or removed, -1 when the look failed.
int SignedInTeacherActive(TAbsDBConnect* connection);
// After a write under the signed-in teacher was refused: when her row is gone or switched off,
// tells so with TeacherSwitchedOffText under parent and answers true; otherwise shows nothing
// and answers false (the caller tells its own reason, also when the look itself fails). One read
// on connection, only on the refused path.
bool TellWhenTeacherSwitchedOff(QWidget* parent, TAbsDBConnect* connection);
// After a write failed: when its answer was lost (TAbsDBConnect::AnswerLost: it may have been
// done), tells UnknownWriteText under parent and answers true, asking nothing of the server;
// otherwise shows nothing and answers false. Read first, before anything else is sent.
bool TellWhenAnswerLost(QWidget* parent, TAbsDBConnect* connection);
// Both, and otherwise text with kind (the write's own reason): what a refused write says.
// A write whose answer was lost is no refusal: it says UnknownWriteText instead (TellWhenAnswerLost).
// A create looks up what it made before it comes here (core/db/Unansweredcreate.h).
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
bool IsAllowedToCreateLesson(QWidget* parent, TAbsDBQuery* Query, unsigned int mainTeacherId, const QDate& lessonDate);
// The same without any message: only answers.
bool MayCreateLesson(TAbsDBQuery* Query, unsigned int mainTeacherId, const QDate& lessonDate);

}  // namespace Global
