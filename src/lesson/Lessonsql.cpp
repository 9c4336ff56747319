#include "lesson/Lessonsql.h"

#include "core/GlobalAccess.h"
#include "core/db/Sqlstatement.h"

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

}  // namespace LessonSql
