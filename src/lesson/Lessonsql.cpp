#include "lesson/Lessonsql.h"

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/Guard.h"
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
    if (Global::TellWhenAnswerLost(parent, connection) || Global::TellWhenTeacherSwitchedOff(parent, connection))
        return;
    const bool locked = connection && Guarded(-1, [&] { return connection->SelectInt(SemesterLocked(lessonId)); }) == 1;
    if (locked)
        Global::RodytiZinute(parent, lockedText, Zinute::Error);
    else if (!text.isEmpty())
        Global::RodytiZinute(parent, text, Zinute::Error);
}

QString MadeOfRegister(int registerId, const QDate& day, int latest, const QTime& start, const QTime& end) {
    SqlStatement sql(QStringLiteral(
        "SELECT f.ID FROM dienynai d JOIN pam_faktas f ON f.SemestrasID = d.SemestrasID AND f.MokytojoID = "
        "d.MokytojoID AND f.PavaduotasID IS NULL AND f.TikslineKlase = d.TikslineKlase AND f.DisciplinaID = "
        "d.DisciplinaID AND f.LygisID = IFNULL(d.LygisID, 0) AND f.UzsiemimoTipasID = d.UzsiemimoTipasID AND "
        "{day}{times} WHERE d.ID = {register} AND f.ID > {latest} ORDER BY f.ID LIMIT 1;"));
    if (day.isValid())
        sql.Fragment("day", SqlStatement(QStringLiteral("f.Data = {day}")).Date("day", day).Sql());
    else
        sql.Fragment("day", QStringLiteral("f.Data BETWEEN CURDATE() - INTERVAL 1 DAY AND CURDATE()"));
    if (start.isValid())
        sql.Fragment("times", SqlStatement(QStringLiteral(" AND f.Pradzia = {start} AND f.Pabaiga = {end}"))
                                  .Time("start", start)
                                  .Time("end", end)
                                  .Sql());
    else
        sql.Fragment("times", QString());
    return sql.Int("register", registerId).Int("latest", latest).Sql();
}

QString MadeOfEntry(int entryId, const QDate& day, int latest) {
    return SqlStatement(
               QStringLiteral(
                   "SELECT f.ID FROM am_sem_tvark_det_klasmokt k JOIN am_sem_tvark_det d ON d.ID = k.TvarkDetID JOIN "
                   "am_sem_tvarkobj obj ON obj.ID = d.TvarkObjID JOIN pam_faktas f ON f.SemestrasID = "
                   "obj.SemestrasID AND f.MokytojoID = k.MokytojoID AND f.TikslineKlase = obj.TikslineKlase AND "
                   "f.DisciplinaID = obj.DisciplinaID AND f.EilesNr = d.PamokosNr AND f.Data = {day} WHERE k.ID = "
                   "{entry} AND f.ID > {latest} ORDER BY f.ID LIMIT 1;"))
        .Date("day", day)
        .Int("entry", entryId)
        .Int("latest", latest)
        .Sql();
}

void OpenMadeLesson(QWidget* window, UnansweredCreate& unanswered, TAbsDBQuery* query, bool answered,
                    const QString& madeSql, const std::function<void(int lessonId)>& open) {
    const int lessonId = answered && !query->Eof() ? query->AsInteger(0) : 0;
    query->Close();
    if (lessonId > 0) return open(lessonId);
    TAbsDBConnect* connection = App().MainConnection;
    if (answered) {
        Global::TellWhenTeacherSwitchedOff(window, connection);
        return;
    }
    unanswered.Failed(
        connection && connection->AnswerLost(), [query, madeSql] { return UnansweredCreate::FoundId(query, madeSql); },
        open, [window] { Global::RodytiZinute(window, Lng(UnansweredCreate::LessonNotMadeText), Zinute::Error); });
}

}  // namespace LessonSql
