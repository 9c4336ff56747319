#pragma once
// The statements on a lesson that the lesson card, the day's lessons window and the main window's
// lesson list all send, written once here:
//
//   if (connection->ExecSQL(LessonSql::Delete(lessonId, App().LoggedUserID)) >= 0)
//       deleted = connection->SelectInt(LessonSql::DeleteAnswer()) == 1;
//   if (!deleted) LessonSql::TellRefused(this, connection, lessonId, Lng(LessonSql::DeleteLockedText), Lng(17));
#include <QDate>
#include <QString>
#include <QTime>
#include <functional>

class QWidget;
class TAbsDBConnect;
class TAbsDBQuery;
class UnansweredCreate;

namespace LessonSql {

// The server routine that deletes a lesson with its rows (and its file rows) when the user may
// (the user's row there and active, and the lesson's main teacher or an administrator) and the
// lesson's semester is not locked (its grades go with it); the outcome is left in @SUCCESS, which
// DeleteAnswer reads back as one value: exactly 1 = deleted, anything else refused.
QString Delete(qint64 lessonId, qint64 userId);
QString DeleteAnswer();
// What a lesson's delete refused for its locked semester says (TellRefused's lockedText).
constexpr int DeleteLockedText = 992;

// 1 when the lesson's semester is locked, 0 when not (one value; none for an unknown lesson).
QString SemesterLocked(qint64 lessonId);

// A write onto the lesson failed (a grade, its confirmation or its delete, the lesson's own
// delete): says why over parent, as Global::TellWriteRefused does (an answer lost, a signed-in
// teacher switched off or removed), lockedText when the lesson's semester is locked, else text (nothing
// more when it is empty). The looks run on connection, only on this refused path.
void TellRefused(QWidget* parent, TAbsDBConnect* connection, qint64 lessonId, const QString& lockedText,
                 const QString& text);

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

// After a lesson routine's call opened on query (answered: its answer came, the made lesson's ID
// in its first column; 0 or no row when it made none), on every window that makes a lesson: the
// lesson made opens (open). None made says why where it can: a routine that refused a teacher
// switched off or removed meanwhile is told so, otherwise nothing is said (the routine's answer
// tells no more). An answer lost is looked up by madeSql on the new session through unanswered
// (core/db/Unansweredcreate.h): opened when stored, held while it cannot be told. The query is
// closed.
void OpenMadeLesson(QWidget* window, UnansweredCreate& unanswered, TAbsDBQuery* query, bool answered,
                    const QString& madeSql, const std::function<void(int lessonId)>& open);

}  // namespace LessonSql
