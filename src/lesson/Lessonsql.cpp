#include "lesson/Lessonsql.h"

#include "core/GlobalAccess.h"
#include "core/Guard.h"
#include "core/db/Sqlstatement.h"
#include "core/db/Tabsdbconnect.h"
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
    return QStringLiteral("SELECT CONVERT(IFNULL(@SUCCESS, 0), UNSIGNED);");
}

QString ExistsWhileActive(qint64 lessonId) {
    return SqlStatement(QStringLiteral("SELECT ID FROM pam_faktas WHERE ID = {lesson} AND {active};"))
        .Int("lesson", lessonId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

QString SemesterLocked(qint64 lessonId) {
    return SqlStatement(QStringLiteral("SELECT IF(s.ArUzrakintas = 1, 1, 0) FROM pam_faktas f JOIN am_sem s ON s.ID = "
                                       "f.SemestrasID WHERE f.ID = {lesson};"))
        .Int("lesson", lessonId)
        .Sql();
}

void TellRefused(QWidget* parent, TAbsDBConnect* connection, qint64 lessonId, const QString& lockedText,
                 const QString& text) {
    if (Global::TellWhenTeacherSwitchedOff(parent, connection)) return;
    const bool locked = connection && Guarded(-1, [&] { return connection->SelectInt(SemesterLocked(lessonId)); }) == 1;
    if (locked)
        Global::RodytiZinute(parent, lockedText, Zinute::Error);
    else if (!text.isEmpty())
        Global::RodytiZinute(parent, text, Zinute::Error);
}

}  // namespace LessonSql
