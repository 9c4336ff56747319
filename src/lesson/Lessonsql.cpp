/*
 * Builds the SQL text the lesson windows send to delete a lesson, read that delete's outcome and
 * check the semester lock, and runs a lesson-making routine in a transaction of its own. The
 * delete's CALL leaves its outcome in the session variable @SUCCESS, so DeleteAnswer has to be
 * sent on the same connection after it. TellRefused looks at the semester lock only after the
 * lost-answer and switched-off-teacher checks have said nothing. MakeLesson runs CallInTransaction
 * and turns its MadeLesson outcome into opening the lesson, a message, or a lookup through
 * UnansweredCreate.
 */
#include "lesson/Lessonsql.h"

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/db/Dbguard.h"
#include "core/db/Sqlstatement.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Unansweredcreate.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"

namespace LessonSql {

QString Delete(qint64 lessonId, qint64 userId) {
    // The user goes in only while the row is there and active: for a teacher switched off or
    // removed the routine's own right check finds nobody and deletes nothing (its audit row
    // still names the session's user).
    return SqlStatement(QStringLiteral("CALL VESMAR_DELETE({lesson}, (SELECT m.ID FROM mokytojai m WHERE m.ID = "
                                       "{user} AND m.Aktyvus = 1), @SUCCESS);"))
        .Int("lesson", lessonId)
        .Int("user", userId)
        .Sql();
}

QString DeleteAnswer() {
    // IFNULL turns an unset @SUCCESS, such as when the call never ran on this session, into 0, so
    // only a real 1 reads as deleted.
    return QStringLiteral("SELECT CONVERT(IFNULL(@SUCCESS, 0), UNSIGNED);");
}

QString SemesterLocked(qint64 lessonId) {
    return SqlStatement(QStringLiteral("SELECT IF(s.ArUzrakintas = 1, 1, 0) FROM pam_faktas f JOIN am_sem s ON s.ID = "
                                       "f.SemestrasID WHERE f.ID = {lesson};"))
        .Int("lesson", lessonId)
        .Sql();
}

void TellRefused(QWidget* parent, TAbsDBConnect* connection, qint64 lessonId, const QString& lockedText,
                 const QString& text) {
    // When either check has told its reason, nothing more is said and the lock is not looked up.
    if (Global::TellWhenAnswerLost(parent, connection) || Global::TellWhenTeacherSwitchedOff(parent, connection))
        return;
    // A null connection, no row for an unknown lesson, or the -1 given to Guarded all count as not
    // locked and fall through to text.
    const bool locked = connection && Guarded(-1, [&] { return connection->SelectInt(SemesterLocked(lessonId)); }) == 1;
    if (locked)
        Global::RodytiZinute(parent, lockedText, Zinute::Error);
    else if (!text.isEmpty())
        Global::RodytiZinute(parent, text, Zinute::Error);
}

MadeLesson CallInTransaction(TAbsDBQuery* query, const QString& callSql, const QString& lockSql) {
    MadeLesson made;
    TAbsDBConnect* connection = App().MainConnection;
    // Without a query or a main connection the result stays Failed with LessonId 0.
    if (!query || !connection) return made;
    // Rolled back when it is not committed: a routine that made nothing leaves nothing open.
    SaveTransaction transaction(connection, true);
    if (!transaction.Started()) return made;
    // When SendWithNext does not take the lock, it is selected on its own, and a negative answer
    // abandons the call before it is sent; the uncommitted transaction is rolled back on leaving.
    if (!lockSql.isEmpty() && !Global::SendWithNext(lockSql) && connection->SelectInt(lockSql) < 0) return made;
    const bool answered = query->Open(callSql);
    // The first column of the first row is the new lesson's ID; no row gives 0.
    const int lessonId = answered && !query->Eof() ? query->AsInteger(0) : 0;
    query->Close();
    if (!answered) return made;
    // An answer of 0 or no row is NoneMade, and nothing is committed.
    if (lessonId < 1) {
        made.How = MadeLesson::Ended::NoneMade;
        return made;
    }
    made.LessonId = lessonId;
    // A commit that fails without a lost answer leaves How as Failed, even though LessonId is set.
    if (transaction.Commit())
        made.How = MadeLesson::Ended::Made;
    else if (transaction.CommitAnswerLost())
        made.How = MadeLesson::Ended::CommitAnswerLost;
    return made;
}

void MakeLesson(QWidget* window, UnansweredCreate& unanswered, TAbsDBQuery* query, const QString& callSql,
                const std::function<void(int lessonId)>& open) {
    const MadeLesson made = CallInTransaction(query, callSql);
    const auto notMade = [window] {
        Global::RodytiZinute(window, Lng(UnansweredCreate::LessonNotMadeText), Zinute::Error);
    };
    switch (made.How) {
        case MadeLesson::Ended::Made:
            open(made.LessonId);
            return;
        case MadeLesson::Ended::NoneMade:
            Global::TellWhenTeacherSwitchedOff(window, App().MainConnection);
            return;
        case MadeLesson::Ended::Failed:
            notMade();
            return;
        case MadeLesson::Ended::CommitAnswerLost:
            // The lost commit is looked up by the lesson's own ID in pam_faktas, and unanswered
            // either opens the lesson or runs notMade.
            unanswered.Failed(true, UnansweredCreate::RecordLookUp(query, "pam_faktas", made.LessonId), open, notMade);
            return;
    }
}

}  // namespace LessonSql
