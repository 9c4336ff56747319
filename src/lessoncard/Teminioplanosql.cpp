#include "lessoncard/Teminioplanosql.h"

#include <QMap>
#include <QStringList>
#include <cmath>

#include "core/db/Tabsdbconnect.h"

namespace TeminioPlanoSql {

namespace {

QString Num(long long value) {
    return QString::number(value);
}

// Puts each value in place of its "{name}" in one pass over the statement, so that a value that
// happens to hold "{...}" itself is never read as a placeholder.
QString Fill(const QString& statement, const QMap<QString, QString>& values) {
    QString out;
    out.reserve(statement.size() + 64);
    qsizetype at = 0;
    while (at < statement.size()) {
        const qsizetype open = statement.indexOf(QLatin1Char('{'), at);
        const qsizetype close = open < 0 ? -1 : statement.indexOf(QLatin1Char('}'), open);
        if (close < 0) {
            out += statement.mid(at);
            break;
        }
        const QString name = statement.mid(open + 1, close - open - 1);
        out += statement.mid(at, open - at);
        out += values.contains(name) ? values.value(name) : statement.mid(open, close - open + 1);
        at = close + 1;
    }
    return out;
}

QMap<QString, QString> KeyValues(const SubjectKey& key) {
    return {{QStringLiteral("semester"), Num(key.SemestrasID)},
            {QStringLiteral("targetClass"), Num(key.TikslineKlase)},
            {QStringLiteral("discipline"), Num(key.DisciplinaID)},
            {QStringLiteral("level"), Num(key.LygisID)},
            {QStringLiteral("lessonType"), Num(key.UzsiemimoTipasID)}};
}

QMap<QString, QString> KeyValues(const LessonKey& key) {
    return {{QStringLiteral("semester"), Num(key.SemestrasID)},
            {QStringLiteral("record"), Num(key.RecID)},
            {QStringLiteral("isClass"), key.Klase ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("targetClass"), Num(key.TikslineKlase)},
            {QStringLiteral("discipline"), Num(key.DisciplinaID)},
            {QStringLiteral("level"), Num(key.LygisID)},
            {QStringLiteral("lessonType"), Num(key.UzsiemimoTipasID)},
            {QStringLiteral("date"), key.Data.toString(QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral("slot"), Num(key.EilesNr)}};
}

// The lessons of the same class or group and the same five keys; each statement adds its own
// date condition and order.
const QString kSameLessons = QStringLiteral(
    "SELECT p.ID AS LastVesmar FROM pam_faktas p "
    "JOIN am_sem_pamokulaikas L ON p.EilesNr = L.ID AND L.SemestrasID = {semester} "
    "JOIN pam_faktas_klasesgrupes pamklgr ON pamklgr.PamokosID = p.ID "
    "WHERE p.SemestrasID = {semester} "
    "AND pamklgr.RecID = {record} AND pamklgr.Klase = {isClass} "
    "AND p.TikslineKlase = {targetClass} "
    "AND p.DisciplinaID = {discipline} "
    "AND p.LygisID = {level} "
    "AND p.UzsiemimoTipasID = {lessonType} ");

}  // namespace

QString PlanTopics(const SubjectKey& key) {
    return Fill(QStringLiteral("SELECT temos.ID, temos.TvarkObjID, temos.EilesNr, temos.Pavadinimas, "
                               "temos.UzduotiesPavadinimas, temos.ValanduSkc "
                               " FROM am_sem_tvarkobj as obj"
                               " JOIN am_sem_tvarkobj_temos temos ON obj.ID = temos.TvarkObjID"
                               " WHERE obj.SemestrasID = {semester}"
                               " AND TikslineKlase = {targetClass}"
                               " AND DisciplinaID = {discipline}"
                               " AND LygisID = {level}"
                               " AND UzsiemimoTipasID = {lessonType};"),
                KeyValues(key));
}

QString FindSubjectObject(const SubjectKey& key) {
    return Fill(QStringLiteral(" SELECT obj.ID FROM am_sem_tvarkobj obj "
                               " WHERE obj.SemestrasID = {semester} "
                               " AND TikslineKlase = {targetClass} "
                               " AND DisciplinaID = {discipline} "
                               " AND LygisID = {level} "
                               " AND UzsiemimoTipasID = {lessonType} "
                               " LIMIT 1;"),
                KeyValues(key));
}

QString CreateSubjectObject(const SubjectKey& key) {
    // A row another teacher (or the timetable) created in the meantime keeps its hours.
    return Fill(QStringLiteral(" INSERT INTO am_sem_tvarkobj SET "
                               " SemestrasID = {semester}, "
                               " TikslineKlase = {targetClass}, "
                               " DisciplinaID = {discipline}, "
                               " LygisID = {level}, "
                               " UzsiemimoTipasID = {lessonType}, "
                               " ValanduSkc = 0 "
                               " ON DUPLICATE KEY UPDATE ID = LAST_INSERT_ID(ID) ;"),
                KeyValues(key));
}

QString TopicNumberTaken(int topicId, int subjectObjectId, int number) {
    return Fill(QStringLiteral("SELECT ID FROM am_sem_tvarkobj_temos WHERE TvarkObjID = {object} AND EilesNr = "
                               "{number} AND ID != {topic};"),
                {{QStringLiteral("object"), Num(subjectObjectId)},
                 {QStringLiteral("number"), Num(number)},
                 {QStringLiteral("topic"), Num(topicId)}});
}

QString MaxTopicNumber(int subjectObjectId) {
    return Fill(
        QStringLiteral("SELECT MAX(EilesNr) as EilesNr  FROM am_sem_tvarkobj_temos WHERE TvarkObjID = {object};"),
        {{QStringLiteral("object"), Num(subjectObjectId)}});
}

QString ShiftTopicNumbersUp(int subjectObjectId, int number) {
    return Fill(QStringLiteral("UPDATE am_sem_tvarkobj_temos "
                               " SET EilesNr = EilesNr + 1 "
                               " WHERE TvarkObjID = {object} "
                               " AND EilesNr >= {number} "
                               " order by EilesNr desc "),
                {{QStringLiteral("object"), Num(subjectObjectId)}, {QStringLiteral("number"), Num(number)}});
}

QString ShiftTopicNumbersDown(int subjectObjectId, int number) {
    return Fill(QStringLiteral("UPDATE am_sem_tvarkobj_temos "
                               " SET EilesNr = EilesNr - 1 "
                               " WHERE TvarkObjID = {object} "
                               " AND EilesNr > {number} "
                               " order by EilesNr asc "),
                {{QStringLiteral("object"), Num(subjectObjectId)}, {QStringLiteral("number"), Num(number)}});
}

QString SaveTopic(int topicId, int subjectObjectId, int number, const QString& hoursText, const EscapedText& topic,
                  const EscapedText& task) {
    const QString statement = (topicId == 0 ? QStringLiteral(" INSERT INTO ") : QStringLiteral(" UPDATE ")) +
                              QStringLiteral(
                                  " am_sem_tvarkobj_temos SET "
                                  " TvarkObjID={object}, "
                                  " Pavadinimas='{topic}', "
                                  " EilesNr={number}, "
                                  " ValanduSkc='{hours}', "
                                  " UzduotiesPavadinimas='{task}' ") +
                              (topicId == 0 ? QString() : QStringLiteral(" WHERE ID = {id} ")) + QStringLiteral(" ;");
    return Fill(statement, {{QStringLiteral("object"), Num(subjectObjectId)},
                            {QStringLiteral("topic"), topic.Sql()},
                            {QStringLiteral("number"), Num(number)},
                            {QStringLiteral("hours"), hoursText},
                            {QStringLiteral("task"), task.Sql()},
                            {QStringLiteral("id"), Num(topicId)}});
}

QString DeleteTopic(int topicId) {
    return QStringLiteral("DELETE FROM am_sem_tvarkobj_temos WHERE ID = %1;").arg(Num(topicId));
}

QString HoursText(double hours) {
    return QString::number(std::isfinite(hours) ? hours : 0.0, 'f', 1);
}

QString HoursShown(double hours, const QLocale& locale) {
    return HoursText(hours).replace(QLatin1Char('.'), locale.decimalPoint());
}

double HoursTyped(const QString& text, const QLocale& locale) {
    QString plain = text.trimmed();
    plain.replace(locale.decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double hours = plain.toDouble(&ok);
    return ok && std::isfinite(hours) ? hours : 0.0;
}

int NumberTyped(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : 0;
}

QString EarlierLessonsSameDay(const LessonKey& key) {
    // The sub-select turns the lesson's slot ID into the slot's place in the day (-1 for a slot
    // that does not exist, which matches nothing).
    return Fill(kSameLessons + QStringLiteral("AND p.Data = '{date}' "
                                              "AND L.EilesNr < (SELECT IF(Count(*) = 1, EilesNr, -1) FROM "
                                              "am_sem_pamokulaikas WHERE ID = {slot} LIMIT 1) "
                                              "ORDER BY L.EilesNr DESC;"),
                KeyValues(key));
}

QString EarlierLessonsBefore(const LessonKey& key) {
    return Fill(kSameLessons + QStringLiteral("AND p.Data < '{date}' "
                                              "ORDER BY p.Data DESC, L.EilesNr DESC;"),
                KeyValues(key));
}

QString EarlierLessonTopics(const QList<int>& lessonIds) {
    QStringList ids;
    for (const int id : lessonIds) ids << Num(id);
    // The separators hold a real carriage return and line feed: every title or file name shows on
    // a line of its own. Within a day the later lesson comes first, as in the lesson lists.
    return Fill(
        QStringLiteral("SELECT t.ID, t.PamokosID, "
                       " CONCAT(Data, ' (', substr(pam.Pradzia,1,5), '-', substr(pam.Pabaiga,1,5), ')') as DataStr, "
                       " CONVERT(t.Tema, CHAR(512)) AS Tema"
                       ", CONVERT(ifnull(uzd.UzdPavadinimas, ''), CHAR(512)) AS Uzduotis "
                       ", CONVERT(ifnull(temFile.FailoPavadinimas, ''), CHAR(512)) AS TemaFailai "
                       ", CONVERT(ifnull(uzdFile.FailoPavadinimas, ''), CHAR(512)) AS UzduotisFailai "
                       " FROM pam_faktas_temos t "
                       " JOIN pam_faktas pam on pam.ID = t.PamokosID "
                       " LEFT JOIN ( "
                       " SELECT u.TemosID, CONVERT(group_concat(u.UzdPavadinimas separator '\r\n'), CHAR(512)) AS "
                       "UzdPavadinimas"
                       " FROM pam_faktas_temos t "
                       " JOIN pam_faktas_temos_uzd u on u.TemosID = t.ID "
                       " JOIN pam_faktas pam on pam.ID = t.PamokosID "
                       " WHERE t.PamokosID IN({ids}) GROUP BY u.TemosID "
                       " ) as uzd on uzd.TemosID = t.ID "
                       " LEFT JOIN ( "
                       " SELECT f.TemosID, CONVERT(group_concat(f.Pavadinimas separator ';\r\n'), CHAR(512)) AS "
                       "FailoPavadinimas"
                       " FROM pam_faktas_temos t "
                       " JOIN pam_faktas_temos_failai f on f.TemosID = t.ID "
                       " JOIN pam_faktas pam on pam.ID = t.PamokosID "
                       " WHERE t.PamokosID IN({ids}) GROUP BY f.TemosID "
                       " ) as temFile on temFile.TemosID = t.ID "
                       " LEFT JOIN ( "
                       " SELECT u.TemosID, CONVERT(group_concat(f.Pavadinimas separator ';\r\n'), CHAR(512)) AS "
                       "FailoPavadinimas"
                       " FROM pam_faktas_temos t "
                       " JOIN pam_faktas_temos_uzd u on u.TemosID = t.ID "
                       " JOIN pam_faktas_temos_uzd_failai f on f.UzduotiesID = u.ID "
                       " JOIN pam_faktas pam on pam.ID = t.PamokosID "
                       " WHERE t.PamokosID IN({ids}) GROUP BY u.TemosID "
                       " ) as uzdFile on uzdFile.TemosID = t.ID "
                       "WHERE"
                       " t.PamokosID IN({ids}) ORDER BY data DESC, pam.Pradzia DESC ;"),
        {{QStringLiteral("ids"), ids.join(QLatin1Char(','))}});
}

// ------------------------------------------------------------------------------------------------
// Weekly plans

namespace {

QString Day(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QMap<QString, QString> PlanValues(int subjectObjectId, const PlanOwner& owner, const WeeklyPlanContent& content) {
    return {{QStringLiteral("object"), Num(subjectObjectId)},
            {QStringLiteral("achievements"), content.Achievements.Sql()},
            {QStringLiteral("notes"), content.Notes.Sql()},
            {QStringLiteral("start"), Day(content.Start)},
            {QStringLiteral("end"), Day(content.End)},
            {QStringLiteral("teacher"), Num(owner.Teacher)},
            {QStringLiteral("owner"),
             (owner.IsClass ? QStringLiteral("K") : QStringLiteral("G")) + Num(owner.ClassOrGroupId)},
            {QStringLiteral("classId"), owner.IsClass ? Num(owner.ClassOrGroupId) : QStringLiteral("NULL")},
            {QStringLiteral("groupId"), owner.IsClass ? QStringLiteral("NULL") : Num(owner.ClassOrGroupId)}};
}

}  // namespace

QString WeeklyPlanTopics(int subjectObjectId) {
    return Fill(QStringLiteral(" SELECT ID, TvarkObjID, EilesNr, Pavadinimas, ValanduSkc, UzduotiesPavadinimas "
                               " FROM am_sem_tvarkobj_temos "
                               " WHERE TvarkObjID = {object} ORDER BY EilesNr ASC;"),
                {{QStringLiteral("object"), Num(subjectObjectId)}});
}

QString WeeklyPlans(int subjectObjectId, const PlanOwner& owner) {
    // A link to a topic of another subject object is left out of the list of topics, never the
    // plan itself out of the list of plans.
    return Fill(
        QStringLiteral(
            "SELECT pas.ID, pas.TvarkObjID, pas.SavaitesEilNr, pas.MokymosiPasiekimai, pas.Pastaba, pas.SavPradzia, "
            " pas.SavPabaiga, pas.MokytojoID, pas.AdminPastaba, pas.AdminPatvirtinta, "
            " IFNULL(pas.AdminPatvData, '') AS AdminPatvirtinimoData, "
            " IF(pas.KlasesID IS NOT NULL, pas.KlasesID, IF(pas.GrupesID IS NOT NULL, pas.GrupesID, 0)) AS "
            "KlasesGrupesID, "
            " IF(pas.KlasesID IS NOT NULL, 1, 0) AS ArKlase, "
            " GROUP_CONCAT(IFNULL(t.ID, 0) SEPARATOR ',') AS TemuIDs "
            " FROM am_sem_tvarkobj_trump_pasiekimai pas "
            " JOIN am_sem_tvarkobj obj ON obj.ID = pas.TvarkObjID "
            " LEFT JOIN am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas s ON s.TrumpPasiekID = pas.ID "
            " LEFT JOIN am_sem_tvarkobj_temos t ON t.ID = s.TemosID AND t.TvarkObjID = pas.TvarkObjID "
            " WHERE pas.TvarkObjID = {object} "
            " AND pas.MokytojoID = {teacher} "
            " AND pas.{ownerColumn} = {record} "
            " GROUP BY pas.ID "
            " ORDER BY pas.SavPabaiga DESC, pas.SavPradzia DESC ;"),
        {{QStringLiteral("object"), Num(subjectObjectId)},
         {QStringLiteral("teacher"), Num(owner.Teacher)},
         {QStringLiteral("ownerColumn"), owner.IsClass ? QStringLiteral("KlasesID") : QStringLiteral("GrupesID")},
         {QStringLiteral("record"), Num(owner.ClassOrGroupId)}});
}

QString InsertWeeklyPlan(int subjectObjectId, const PlanOwner& owner, const WeeklyPlanContent& content) {
    return Fill(QStringLiteral(" INSERT INTO am_sem_tvarkobj_trump_pasiekimai "
                               " (TvarkObjID, SavaitesEilNr, MokymosiPasiekimai, Pastaba, SavPradzia, SavPabaiga, "
                               " MokytojoID, KlasesGrupesID, KlasesID, GrupesID) "
                               " VALUES ({object}, 1, '{achievements}', '{notes}', '{start}', '{end}', {teacher}, "
                               " '{owner}', {classId}, {groupId}) "
                               " ON DUPLICATE KEY UPDATE "
                               " ID = LAST_INSERT_ID(ID), "
                               " MokymosiPasiekimai = '{achievements}', "
                               " Pastaba = '{notes}', "
                               " SavPradzia = '{start}', "
                               " SavPabaiga = '{end}', "
                               " KlasesGrupesID = '{owner}', KlasesID = {classId}, GrupesID = {groupId} ;"),
                PlanValues(subjectObjectId, owner, content));
}

QString UpdateWeeklyPlan(int planId, int subjectObjectId, const PlanOwner& owner, const WeeklyPlanContent& content) {
    QMap<QString, QString> values = PlanValues(subjectObjectId, owner, content);
    values.insert(QStringLiteral("id"), Num(planId));
    return Fill(QStringLiteral(" UPDATE am_sem_tvarkobj_trump_pasiekimai SET "
                               " TvarkObjID = {object}, "
                               " SavaitesEilNr = 1, "
                               " MokymosiPasiekimai = '{achievements}', "
                               " Pastaba = '{notes}', "
                               " SavPradzia = '{start}', "
                               " SavPabaiga = '{end}', "
                               " MokytojoID = {teacher}, "
                               " KlasesGrupesID = '{owner}', KlasesID = {classId}, GrupesID = {groupId} "
                               " WHERE ID = {id} ;"),
                values);
}

QString LockWeeklyPlan(int planId) {
    return QStringLiteral("SELECT AdminPatvirtinta FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID = %1 FOR UPDATE;")
        .arg(Num(planId));
}

QString DeleteWeeklyPlan(int planId) {
    return QStringLiteral("DELETE FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID = %1 AND AdminPatvirtinta = 0 ;")
        .arg(Num(planId));
}

QString DeleteWeeklyPlanLinks(int planId) {
    return QStringLiteral("DELETE FROM am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas WHERE TrumpPasiekID = %1 ;")
        .arg(Num(planId));
}

QString InsertWeeklyPlanLink(int planId, int topicId) {
    return Fill(QStringLiteral(" INSERT INTO am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas "
                               " (TrumpPasiekID, TemosID) VALUES ({plan}, {topic}) "
                               " ON DUPLICATE KEY UPDATE ID = LAST_INSERT_ID(ID) ;"),
                {{QStringLiteral("plan"), Num(planId)}, {QStringLiteral("topic"), Num(topicId)}});
}

QString WeeklyActivityReportParameters(int semester, int targetClass, const QDate& start, const QDate& end) {
    return QStringList{Num(semester), Num(targetClass), Day(start), Day(end), QStringLiteral("false")}.join(
        QStringLiteral("|||"));
}

}  // namespace TeminioPlanoSql
