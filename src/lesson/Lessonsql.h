#pragma once
// The statements on a lesson that the lesson card, the day's lessons window and the main window's
// lesson list all send, written once here:
//
//   if (connection->ExecSQL(LessonSql::Delete(lessonId, App().LoggedUserID)) >= 0)
//       deleted = connection->SelectInt(LessonSql::DeleteAnswer()) == 1;
//   if (!deleted) LessonSql::TellRefused(this, connection, lessonId, Lng(LessonSql::DeleteLockedText), Lng(17));
#include <QString>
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

// What became of a lesson routine's call (VESMAR_ADD_NEW, VESMAR_ADD_NEW_FROM_TVARKARASTIS,
// VESMAR_ADD_NEW_WITH_KNOWN_TIME, VESMAR_ADD_PAV_WIZARD: one row whose first column is the new
// lesson's ID, 0 or no row when it made none) made in a transaction of its own (CallInTransaction).
struct MadeLesson {
    enum class Ended {
        Made,              // committed: LessonId is the lesson made
        NoneMade,          // the routine answered that it made none; nothing is stored
        Failed,            // nothing stored: refused, never sent, or its answer lost inside the transaction
        CommitAnswerLost,  // the routine made LessonId, and its COMMIT's answer was lost: stored or not,
                           // only a look on the new session tells (core/db/Unansweredcreate.h)
    };
    Ended How = Ended::Failed;
    int LessonId = 0;
};

// Runs the routine's call (callSql) on query, in a transaction whose start travels with the call, so
// that the new lesson's ID comes with the call's own answer and a call whose answer was lost stored
// nothing; then commits. lockSql, when given, goes in front of the call, in its exchange and
// transaction, and the call is not sent without it: a row lock (SELECT ... FOR UPDATE, one result)
// that the check in the call's own statement relies on against a second computer doing the same at
// the same moment. The query is closed; nothing is told.
MadeLesson CallInTransaction(TAbsDBQuery* query, const QString& callSql, const QString& lockSql = {});

// A lesson made on a window's click: CallInTransaction, then the lesson made opens (open). None
// made says why where it can: a routine that refused a teacher switched off or removed meanwhile is
// told so, otherwise nothing is said (the routine's answer tells no more). Nothing stored says
// UnansweredCreate::LessonNotMadeText, and the next click makes it. A COMMIT whose answer was lost
// is looked up by the lesson's own ID on the new session through unanswered: opened when stored
// (StoredText), LessonNotMadeText when not, held while it cannot be told
// (core/db/Unansweredcreate.h). Another computer's lesson of the same register and day is never
// taken for it.
//
//   if (!Unanswered.MayCreate()) return;   // a held create is looked up first
//   LessonSql::MakeLesson(this, Unanswered, query, RegisterListSql::AddNewLesson(registerId, day),
//                         [this](int lessonId) { OpenLesson(lessonId); });
void MakeLesson(QWidget* window, UnansweredCreate& unanswered, TAbsDBQuery* query, const QString& callSql,
                const std::function<void(int lessonId)>& open);

}  // namespace LessonSql
