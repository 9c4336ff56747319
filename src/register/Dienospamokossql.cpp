#include "register/Dienospamokossql.h"

#include "core/GlobalFormats.h"
#include "lesson/Lessonsql.h"

namespace DayLessonsSql {

QString CanComment(unsigned int userId, int lessonId) {
    return QStringLiteral(
               " select if(m.Admin = 1, 1, IFNULL(prv.AllowCommentLesson, 0)) as AllowCommentLesson "
               " from pam_faktas f "
               " join pam_faktas_klasesgrupes klgr on klgr.PamokosID = f.ID "
               " join mokytojai m on m.ID = %1 "
               " left join mokytojai_privilegijos_grupes prv on prv.MokytojoID = m.ID "
               "\tand ((klgr.Klase = 1 and klgr.RecID = prv.KlasesID) or (klgr.Klase = 0 and klgr.RecID = "
               "prv.GrupesID)) "
               "\tand prv.AllowCommentLesson = 1 "
               " where f.ID = %2; ")
        .arg(userId)
        .arg(lessonId);
}

QString SaveNote(const char* column, const QString& escapedText, int lessonId) {
    // One arg call: a "%1" typed in the note must not be taken for a placeholder.
    return QStringLiteral("UPDATE pam_faktas SET %1 = '%2' WHERE ID = %3;")
        .arg(QLatin1String(column), escapedText, QString::number(lessonId));
}

QString DeleteLesson(int lessonId, unsigned int userId) {
    return LessonSql::Delete(lessonId, userId);
}

QString DeleteAnswer() {
    return LessonSql::DeleteAnswer();
}

QString RegisterTeacher(int registerId) {
    return QStringLiteral("SELECT MokytojoID FROM dienynai WHERE ID = %1;").arg(registerId);
}

QString AddNewLesson(int registerId, TDateTime day) {
    return QStringLiteral("CALL VESMAR_ADD_NEW(%1, '%2');").arg(registerId).arg(Global::SqlDate(day));
}

}  // namespace DayLessonsSql
