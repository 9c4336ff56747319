#include "lesson/Lessonsql.h"

#include "core/db/Sqlstatement.h"

namespace LessonSql {

QString Delete(qint64 lessonId, qint64 userId) {
    return SqlStatement(QStringLiteral("CALL VESMAR_DELETE({lesson}, {user}, @SUCCESS);"))
        .Int("lesson", lessonId)
        .Int("user", userId)
        .Sql();
}

QString DeleteAnswer() {
    return QStringLiteral("SELECT CONVERT(IFNULL(@SUCCESS, 0), UNSIGNED);");
}

QString Exists(qint64 lessonId) {
    return SqlStatement(QStringLiteral("SELECT ID FROM pam_faktas WHERE ID = {lesson};")).Int("lesson", lessonId).Sql();
}

}  // namespace LessonSql
