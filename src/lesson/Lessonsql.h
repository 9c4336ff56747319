#pragma once
// The statements on a lesson that the lesson card, the day's lessons window and the main window's
// lesson list all send, written once here:
//
//   if (connection->ExecSQL(LessonSql::Delete(lessonId, App().LoggedUserID)) >= 0)
//       deleted = connection->SelectInt(LessonSql::DeleteAnswer()) == 1;
//   if (!deleted && !Global::TellWhenTeacherSwitchedOff(this, connection)) ...   // "not deleted"
#include <QDate>
#include <QString>
#include <QTime>

namespace LessonSql {

// The server routine that deletes a lesson with its rows (and its file rows) when the user may
// (the user's row there and active, and the lesson's main teacher or an administrator); the
// outcome is left in @SUCCESS, which DeleteAnswer reads back as one value: exactly 1 = deleted,
// anything else refused.
QString Delete(qint64 lessonId, qint64 userId);
QString DeleteAnswer();

// One row exactly when the lesson is there.
QString Exists(qint64 lessonId);

// The lesson a server routine made when its answer was lost (core/db/Unansweredcreate.h): its ID,
// no row when none was made. Found by its own values above latest, the highest lesson ID the check
// before the create read (Global::IsAllowedToCreateLesson): a lesson made before, however alike,
// is not it.
//
// A register's lesson (VESMAR_ADD_NEW, VESMAR_ADD_NEW_WITH_KNOWN_TIME): the register's semester,
// keys and teacher, no substitute, on day (null: the server's today, or yesterday when midnight
// has passed since), and from start to end when start is given.
QString MadeOfRegister(int registerId, const QDate& day, int latest, const QTime& start = {}, const QTime& end = {});
// A timetable entry's lesson on day (VESMAR_ADD_NEW_FROM_TVARKARASTIS): the entry's semester,
// keys, teacher and slot.
QString MadeOfEntry(int entryId, const QDate& day, int latest);

}  // namespace LessonSql
