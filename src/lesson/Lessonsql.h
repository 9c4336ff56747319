#pragma once
// The statements on a lesson that the lesson card, the day's lessons window and the main window's
// lesson list all send, written once here:
//
//   if (connection->ExecSQL(LessonSql::Delete(lessonId, App().LoggedUserID)) >= 0)
//       deleted = connection->SelectInt(LessonSql::DeleteAnswer()) == 1;
//   if (!deleted && !Global::TellWhenTeacherSwitchedOff(this, connection)) ...   // "not deleted"
#include <QString>

namespace LessonSql {

// The server routine that deletes a lesson with its rows (and its file rows) when the user may
// (the user's row there and active, and the lesson's main teacher or an administrator); the
// outcome is left in @SUCCESS, which DeleteAnswer reads back as one value: exactly 1 = deleted,
// anything else refused.
QString Delete(qint64 lessonId, qint64 userId);
QString DeleteAnswer();

// One row exactly when the lesson is there and the signed-in teacher active: a write onto the
// lesson that changed no row stored what it meant (it stood so already) only then.
QString ExistsWhileActive(qint64 lessonId);

}  // namespace LessonSql
