/*
 * Builds the SQL texts of the day's lessons window with SqlStatement. Each function fills named
 * placeholders from its arguments and returns the finished text for the caller to run.
 */
#include "register/Dienospamokossql.h"

#include "core/GlobalAccess.h"
#include "core/db/Sqlstatement.h"

namespace DayLessonsSql {

QString CanComment(unsigned int userId, int lessonId) {
    // The inner join on an active teacher gives no row for an unknown or inactive user. When no
    // privilege matches, the left join gives NULL, which is read as 0.
    return SqlStatement(QStringLiteral(" select if(m.Admin = 1, 1, IFNULL(prv.AllowCommentLesson, 0)) as "
                                       "AllowCommentLesson "
                                       " from pam_faktas f "
                                       " join pam_faktas_klasesgrupes klgr on klgr.PamokosID = f.ID "
                                       " join mokytojai m on m.ID = {user} and m.Aktyvus = 1 "
                                       " left join mokytojai_privilegijos_grupes prv on prv.MokytojoID = m.ID "
                                       "\tand ((klgr.Klase = 1 and klgr.RecID = prv.KlasesID) or (klgr.Klase = 0 and "
                                       "klgr.RecID = prv.GrupesID)) "
                                       "\tand prv.AllowCommentLesson = 1 "
                                       " where f.ID = {lesson}; "))
        .Int("user", userId)
        .Int("lesson", lessonId)
        .Sql();
}

QString SaveNote(const char* column, TAbsDBConnect& connection, const std::optional<QString>& text, int lessonId) {
    SqlStatement statement(QStringLiteral("UPDATE pam_faktas SET {column} = {text} WHERE ID = {lesson} AND {active};"));
    // The column goes in as raw SQL, so it must be one of the program's own column names.
    statement.Fragment("column", QLatin1String(column))
        .Int("lesson", lessonId)
        .Fragment("active", Global::SignedInTeacherActiveSql());
    // Without a text the column is set to itself, so the stored note is kept.
    if (text)
        statement.TextKeepingLineBreaks("text", connection, *text);
    else
        statement.Fragment("text", QLatin1String(column));
    return statement.Sql();
}

QString RegisterTeacher(int registerId) {
    return SqlStatement(QStringLiteral("SELECT MokytojoID FROM dienynai WHERE ID = {register};"))
        .Int("register", registerId)
        .Sql();
}

QString AddNewLesson(int registerId, TDateTime day) {
    // The register placeholder receives the fragment the Global helper returns, not the bare
    // number.
    return SqlStatement(QStringLiteral("CALL VESMAR_ADD_NEW({register}, {day});"))
        .Fragment("register", Global::RoutineKeyWhileTeacherActiveSql(registerId))
        .Date("day", day)
        .Sql();
}

}  // namespace DayLessonsSql
