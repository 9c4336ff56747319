/*
 * Builds the SQL text for the thematic plan and the weekly plans; it runs nothing itself. Each
 * function fills the {name} placeholders of a statement through SqlStatement, with Int, Text,
 * Date, IdList or a raw Fragment, and returns Sql(). The statements cover several tables: the
 * subject object (am_sem_tvarkobj) found or created from five keys, its numbered topics, the
 * earlier lessons of a class or group and their topics, and weekly plans linked to topics. Most
 * writes carry Global::SignedInTeacherActiveSql() in their condition, so for an inactive teacher
 * they match no row. The TopicAsWritten and WeeklyPlanAsWritten counts let a caller check
 * afterwards whether the stored row holds what it sent.
 */
#include "lessoncard/Teminioplanosql.h"

#include <QStringList>
#include <cmath>

#include "core/GlobalAccess.h"

namespace TeminioPlanoSql {

namespace {

// Fills the five placeholders that the subject-object statements share. It returns the same
// statement, so the caller can chain more fills or call Sql() right after it.
SqlStatement& WithKey(SqlStatement& statement, const SubjectKey& key) {
    // Every one of the five goes in through Int, so the keys reach the SQL as plain numbers.
    return statement.Int("semester", key.SemestrasID)
        .Int("targetClass", key.TikslineKlase)
        .Int("discipline", key.DisciplinaID)
        .Int("level", key.LygisID)
        .Int("lessonType", key.UzsiemimoTipasID);
}

// The lessons of the same class or group and the same five keys; each statement adds its own
// date condition and order ({dateAndOrder}).
const QString SameLessons = QStringLiteral(
    "SELECT p.ID AS LastVesmar FROM pam_faktas p "
    "JOIN am_sem_pamokulaikas L ON p.EilesNr = L.ID AND L.SemestrasID = {semester} "
    "JOIN pam_faktas_klasesgrupes pamklgr ON pamklgr.PamokosID = p.ID "
    "WHERE p.SemestrasID = {semester} "
    "AND pamklgr.RecID = {record} AND pamklgr.Klase = {isClass} "
    "AND p.TikslineKlase = {targetClass} "
    "AND p.DisciplinaID = {discipline} "
    "AND p.LygisID = {level} "
    "AND p.UzsiemimoTipasID = {lessonType} {dateAndOrder}");

// Fills SameLessons for a lesson key: the same five keys plus the class or group record. Klase
// goes in as 1 or 0 to match pamklgr.Klase.
SqlStatement& WithKey(SqlStatement& statement, const LessonKey& key) {
    return statement.Int("semester", key.SemestrasID)
        .Int("record", key.RecID)
        .Int("isClass", key.Klase ? 1 : 0)
        .Int("targetClass", key.TikslineKlase)
        .Int("discipline", key.DisciplinaID)
        .Int("level", key.LygisID)
        .Int("lessonType", key.UzsiemimoTipasID);
}

}  // namespace

// Gives the stored topics of the subject object that has these five keys. There is no ORDER BY, so
// the rows come in whatever order the server returns them.
QString PlanTopics(const SubjectKey& key) {
    SqlStatement statement(
        QStringLiteral("SELECT temos.ID, temos.TvarkObjID, temos.EilesNr, temos.Pavadinimas, "
                       "temos.UzduotiesPavadinimas, temos.ValanduSkc "
                       " FROM am_sem_tvarkobj as obj"
                       " JOIN am_sem_tvarkobj_temos temos ON obj.ID = temos.TvarkObjID"
                       " WHERE obj.SemestrasID = {semester}"
                       " AND TikslineKlase = {targetClass}"
                       " AND DisciplinaID = {discipline}"
                       " AND LygisID = {level}"
                       " AND UzsiemimoTipasID = {lessonType};"));
    // The keys fill the semester, target class, discipline, level and lesson type conditions. The
    // topic rows come from the join with am_sem_tvarkobj_temos.
    return WithKey(statement, key).Sql();
}

// Gives the ID of the subject object with these keys, at most one row. With lock true the
// statement ends in " LIMIT 1 FOR UPDATE;", which keeps the found row locked for the rest of the
// caller's transaction. With lock false the fragment is empty.
QString FindSubjectObject(const SubjectKey& key, bool lock) {
    SqlStatement statement(
        QStringLiteral(" SELECT obj.ID FROM am_sem_tvarkobj obj "
                       " WHERE obj.SemestrasID = {semester} "
                       " AND TikslineKlase = {targetClass} "
                       " AND DisciplinaID = {discipline} "
                       " AND LygisID = {level} "
                       " AND UzsiemimoTipasID = {lessonType} "
                       " LIMIT 1{lock};"));
    // The lock text is a Fragment, not a value: it is placed into the SQL as it stands, unquoted.
    statement.Fragment("lock", lock ? QStringLiteral(" FOR UPDATE") : QString());
    return WithKey(statement, key).Sql();
}

// Inserts the subject object with 0 hours. When the row already exists, ID = LAST_INSERT_ID(ID)
// makes LAST_INSERT_ID() return that row's ID. The caller therefore reads one ID whether the row
// was new or not.
QString CreateSubjectObject(const SubjectKey& key) {
    // A row another teacher (or the timetable) created in the meantime keeps its hours.
    SqlStatement statement(
        QStringLiteral(" INSERT INTO am_sem_tvarkobj SET "
                       " SemestrasID = {semester}, "
                       " TikslineKlase = {targetClass}, "
                       " DisciplinaID = {discipline}, "
                       " LygisID = {level}, "
                       " UzsiemimoTipasID = {lessonType}, "
                       " ValanduSkc = 0 "
                       " ON DUPLICATE KEY UPDATE ID = LAST_INSERT_ID(ID) ;"));
    return WithKey(statement, key).Sql();
}

// Gives a row when another topic of the same subject object already uses this number. Excluding
// topicId lets a topic keep its own number. A new topic passes 0, which excludes nothing.
QString TopicNumberTaken(int topicId, int subjectObjectId, int number) {
    return SqlStatement(QStringLiteral("SELECT ID FROM am_sem_tvarkobj_temos WHERE TvarkObjID = {object} AND EilesNr = "
                                       "{number} AND ID != {topic};"))
        .Int("object", subjectObjectId)
        .Int("number", number)
        .Int("topic", topicId)
        .Sql();
}

// MAX gives exactly one row. Its EilesNr is NULL when the subject object has no topics yet.
QString MaxTopicNumber(int subjectObjectId) {
    return SqlStatement(QStringLiteral(
                            "SELECT MAX(EilesNr) as EilesNr  FROM am_sem_tvarkobj_temos WHERE TvarkObjID = {object};"))
        .Int("object", subjectObjectId)
        .Sql();
}

// Moves every topic numbered number or higher up by one, which frees number for a topic put there.
// Updating from the highest number down moves each row onto a number that is already free.
// Example: topics 1 to 4 and number 2 give 4→5, 3→4, 2→3.
QString ShiftTopicNumbersUp(int subjectObjectId, int number) {
    return SqlStatement(QStringLiteral("UPDATE am_sem_tvarkobj_temos "
                                       " SET EilesNr = EilesNr + 1 "
                                       " WHERE TvarkObjID = {object} "
                                       " AND EilesNr >= {number} "
                                       " order by EilesNr desc "))
        .Int("object", subjectObjectId)
        .Int("number", number)
        .Sql();
}

// Moves every topic numbered above number down by one, which closes the gap left at number. Going
// upward moves each row onto a number already vacated. Example: topics 1 to 5 with number 3 freed
// give 4→3 and 5→4.
QString ShiftTopicNumbersDown(int subjectObjectId, int number) {
    return SqlStatement(QStringLiteral("UPDATE am_sem_tvarkobj_temos "
                                       " SET EilesNr = EilesNr - 1 "
                                       " WHERE TvarkObjID = {object} "
                                       " AND EilesNr > {number} "
                                       " order by EilesNr asc "))
        .Int("object", subjectObjectId)
        .Int("number", number)
        .Sql();
}

namespace {

// The columns SaveTopic writes, with their values; hoursText is HoursText's number.
SqlColumns TopicColumns(int topicId, unsigned int written, int subjectObjectId, int number, const QString& hoursText,
                        const EscapedText& topic, const EscapedText& task) {
    // A new topic is inserted with every column, whatever bits the caller set.
    if (topicId == 0) written = WriteWholeTopic;
    // The subject object comes first and always: a new topic's given, a stored one's own.
    SqlColumns parts;
    // For a stored topic the value is the column itself. The UPDATE assignment then leaves the
    // object as it is, and the equality built by TopicAsWritten holds for any stored object. That
    // is why TopicAsWritten can pass 0 as the object.
    parts.Add("TvarkObjID", topicId == 0 ? QString::number(subjectObjectId) : QStringLiteral("TvarkObjID"));
    // Each further column is added only when its bit is set in written, so an update touches only
    // the parts the caller marks.
    if (written & WriteTitle)
        parts.Add("Pavadinimas", SqlStatement(QStringLiteral("{topic}")).Text("topic", topic).Sql());
    if (written & WriteNumber) parts.Add("EilesNr", QString::number(number));
    // hoursText goes in between quotes without escaping. It is expected to be HoursText's output,
    // a plain number such as "1.5".
    if (written & WriteHours)
        parts.Add("ValanduSkc", SqlStatement(QStringLiteral("'{hours}'")).Fragment("hours", hoursText).Sql());
    // The title and the task go in through Text, so they reach the SQL as escaped string literals.
    if (written & WriteTask)
        parts.Add("UzduotiesPavadinimas", SqlStatement(QStringLiteral("{task}")).Text("task", task).Sql());
    return parts;
}

}  // namespace

// For topicId 0 it inserts a new topic; any other ID updates that topic. The columns come from
// TopicColumns in both cases.
QString SaveTopic(int topicId, unsigned int written, int subjectObjectId, int number, const QString& hoursText,
                  const EscapedText& topic, const EscapedText& task) {
    // Builds the column list once, so the INSERT's names and values and the UPDATE's assignments
    // come from the same parts.
    const SqlColumns parts = TopicColumns(topicId, written, subjectObjectId, number, hoursText, topic, task);
    // Nothing is written once the signed-in teacher is switched off or removed.
    if (topicId == 0)
        return SqlStatement(
                   QStringLiteral(
                       "INSERT INTO am_sem_tvarkobj_temos ({columns}) SELECT {values} FROM DUAL WHERE {active} ;"))
            .Fragment("columns", parts.Names())
            .Fragment("values", parts.Values())
            .Fragment("active", Global::SignedInTeacherActiveSql())
            .Sql();
    // Only the row with this ID is changed, and only while the teacher is active. A missing ID or
    // an inactive teacher changes no row.
    return SqlStatement(QStringLiteral("UPDATE am_sem_tvarkobj_temos SET {parts} WHERE ID = {id} AND {active} ;"))
        .Fragment("parts", parts.Assignments())
        .Int("id", topicId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Counts 1 when the topic's row holds every value that these bits write, and 0 otherwise. The
// count is the same whether or not the last update changed anything. It compares the same columns
// SaveTopic would write, so it must get the same written bits and values.
QString TopicAsWritten(int topicId, unsigned int written, int number, const QString& hoursText,
                       const EscapedText& topic, const EscapedText& task) {
    return SqlStatement(QStringLiteral("SELECT COUNT(*) FROM am_sem_tvarkobj_temos WHERE ID = {id} AND {written};"))
        .Int("id", topicId)
        .Fragment("written", TopicColumns(topicId, written, 0, number, hoursText, topic, task).Equalities())
        .Sql();
}

// Removes the topic only while the teacher is active and no approved weekly plan links to it.
// Otherwise the statement removes no row.
QString DeleteTopic(int topicId) {
    // An approved weekly plan (of any teacher) that covers the topic keeps it: the plan may not
    // change behind its approval.
    return SqlStatement(QStringLiteral("DELETE FROM am_sem_tvarkobj_temos WHERE ID = {topic} AND {active} AND NOT "
                                       "EXISTS (SELECT 1 FROM am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas s "
                                       "JOIN am_sem_tvarkobj_trump_pasiekimai pas ON pas.ID = s.TrumpPasiekID "
                                       "WHERE s.TemosID = {topic} AND pas.AdminPatvirtinta = 1);"))
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Int("topic", topicId)
        .Sql();
}

// Gives one row when a topic with this ID exists, and none otherwise.
QString TopicExists(int topicId) {
    return SqlStatement(QStringLiteral("SELECT ID FROM am_sem_tvarkobj_temos WHERE ID = {topic};"))
        .Int("topic", topicId)
        .Sql();
}

// Gives the ID, title and task of each listed topic that still exists. A listed ID with no topic
// simply returns no row.
QString StoredTopicTitles(const std::vector<int>& topicIds) {
    // 0 keeps the list from being empty; no topic has it.
    std::vector<int> ids{0};
    // Example: topicIds {5, 9} give IN (0,5,9). An empty list gives IN (0), which matches no
    // topic.
    ids.insert(ids.end(), topicIds.begin(), topicIds.end());
    return SqlStatement(QStringLiteral("SELECT ID, Pavadinimas, UzduotiesPavadinimas FROM am_sem_tvarkobj_temos "
                                       "WHERE ID IN ({ids});"))
        .IdList("ids", ids)
        .Sql();
}

// Writes hours with one decimal and a point, whatever the locale, so the SQL always gets the same
// form. NaN or infinity becomes "0.0". Example: 2.0 gives "2.0".
QString HoursText(double hours) {
    return QString::number(std::isfinite(hours) ? hours : 0.0, 'f', 1);
}

// Gives the form shown to the user. Example: "1.5" becomes "1,5" in a locale whose decimal point
// is a comma.
QString HoursShown(double hours, const QLocale& locale) {
    return HoursText(hours).replace(QLatin1Char('.'), locale.decimalPoint());
}

// Reads hours that the user typed and does the reverse of HoursShown. Example: " 1,5 " in a comma
// locale is trimmed to "1,5", turned into "1.5", and gives 1.5.
double HoursTyped(const QString& text, const QLocale& locale) {
    QString plain = text.trimmed();
    plain.replace(locale.decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double hours = plain.toDouble(&ok);
    // Text that is empty, unreadable or infinite gives 0, never an error.
    return ok && std::isfinite(hours) ? hours : 0.0;
}

// Reads a typed number. Example: " 7 " gives 7, while "" or "7a" gives 0.
int NumberTyped(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : 0;
}

// Gives the lessons of the same class or group and the same keys that fall on the lesson's date in
// an earlier slot. The nearest slot comes first.
QString EarlierLessonsSameDay(const LessonKey& key) {
    // The sub-select turns the lesson's slot ID into the slot's place in the day (-1 for a slot
    // that does not exist, which matches nothing).
    SqlStatement statement(SameLessons);
    // key.EilesNr holds the slot's ID, which the sub-select looks up. The comparison itself runs
    // on L.EilesNr, the slot's place in the day.
    return WithKey(statement, key)
        .Fragment("dateAndOrder", SqlStatement(QStringLiteral("AND p.Data = {date} "
                                                              "AND L.EilesNr < (SELECT IF(Count(*) = 1, EilesNr, -1) "
                                                              "FROM am_sem_pamokulaikas WHERE ID = {slot} LIMIT 1) "
                                                              "ORDER BY L.EilesNr DESC;"))
                                      .Date("date", key.Data)
                                      .Int("slot", key.EilesNr)
                                      .Sql())
        .Sql();
}

// Gives the same class or group's lessons on any earlier date. The latest day comes first, and
// within a day the latest slot.
QString EarlierLessonsBefore(const LessonKey& key) {
    SqlStatement statement(SameLessons);
    // The date condition is strictly earlier, so lessons on the key's own date are left out.
    // EarlierLessonsSameDay covers those.
    return WithKey(statement, key)
        .Fragment("dateAndOrder",
                  SqlStatement(QStringLiteral("AND p.Data < {date} ORDER BY p.Data DESC, L.EilesNr DESC;"))
                      .Date("date", key.Data)
                      .Sql())
        .Sql();
}

// Gives one row per topic of the listed lessons. Each row has a date label, the topic and the
// topic's tasks, the topic's files and the tasks' files, each list joined into one text. Each of
// the three derived tables groups one kind of name per topic, and a topic with none gets ''.
// CONVERT to CHAR(512) cuts each text to 512 characters. DataStr uses the first five characters of
// the start and end times.
QString EarlierLessonTopics(const QList<int>& lessonIds) {
    // The separators hold a real carriage return and line feed: every title or file name shows on
    // a line of its own. Within a day the later lesson comes first, as in the lesson lists.
    return SqlStatement(QStringLiteral(
                            "SELECT t.ID, t.PamokosID, "
                            " CONCAT(Data, ' (', substr(pam.Pradzia,1,5), '-', substr(pam.Pabaiga,1,5), ')') as "
                            "DataStr, "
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
                            " t.PamokosID IN({ids}) ORDER BY data DESC, pam.Pradzia DESC ;"))
        .IdList("ids", lessonIds)
        .Sql();
}

// ------------------------------------------------------------------------------------------------
// Weekly plans

namespace {

// The name of the table linking weekly plans (TrumpPasiekID) to topics (TemosID), put into each
// statement through {links}.
const QString LinksTable = QStringLiteral("am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas");

// True when a weekly plan other than self, of the subject object, the teacher and the class or
// group sameOwner names (q the plan looked at), shares a day with the week (both ends included).
// The plans sharing a day are read as a table of their own (DISTINCT keeps the server from
// merging it back): an update of the plans' table may then ask it on a MySQL server too, which
// refuses a sub-select of the table it updates.
QString WeekTakenSql(const QString& self, const QString& object, const QString& teacher, const QString& sameOwner,
                     const QDate& start, const QDate& end) {
    // Two periods share a day when each one starts no later than the other ends. Example: a plan
    // from day 3 to day 9 and a week from day 9 to day 15 give 3 <= 15 and 9 >= 9, so the week is
    // taken. The five text arguments go in as raw SQL: numbers for a new plan, or columns of p for
    // a stored one.
    return SqlStatement(QStringLiteral("EXISTS (SELECT 1 FROM (SELECT DISTINCT ID, TvarkObjID, MokytojoID, KlasesID, "
                                       "GrupesID FROM am_sem_tvarkobj_trump_pasiekimai WHERE SavPradzia <= {end} AND "
                                       "SavPabaiga >= {start}) q WHERE q.ID <> {self} AND q.TvarkObjID = {object} AND "
                                       "q.MokytojoID = {teacher} AND {sameOwner})"))
        .Fragment("self", self)
        .Fragment("object", object)
        .Fragment("teacher", teacher)
        .Fragment("sameOwner", sameOwner)
        .Date("start", start)
        .Date("end", end)
        .Sql();
}

// The same of a new plan of the subject object and the owner.
QString NewPlanWeekTakenSql(int subjectObjectId, const PlanOwner& owner, const QDate& start, const QDate& end) {
    // self is "0", so no stored plan is excluded. The owner's record is compared with q's class
    // column or q's group column, depending on IsClass.
    return WeekTakenSql(
        QStringLiteral("0"), QString::number(subjectObjectId), QString::number(owner.Teacher),
        SqlStatement(QStringLiteral("q.{ownerColumn} = {record}"))
            .Fragment("ownerColumn", owner.IsClass ? QStringLiteral("KlasesID") : QStringLiteral("GrupesID"))
            .Int("record", owner.ClassOrGroupId)
            .Sql(),
        start, end);
}

// The same of stored plan p, with its subject object, teacher and class or group as stored.
QString StoredPlanWeekTakenSql(const QDate& start, const QDate& end) {
    // Refers to p, so it only works inside a statement that names the plans table p.
    // UpdateWeeklyPlan and WeekTaken both do. A stored plan with a class is compared by class; any
    // other plan is compared by group.
    return WeekTakenSql(QStringLiteral("p.ID"), QStringLiteral("p.TvarkObjID"), QStringLiteral("p.MokytojoID"),
                        QStringLiteral("IF(p.KlasesID IS NOT NULL, q.KlasesID = p.KlasesID, q.GrupesID = p.GrupesID)"),
                        start, end);
}

}  // namespace

// Gives every topic of the subject object, in topic-number order, for the weekly plans' topic
// list.
QString WeeklyPlanTopics(int subjectObjectId) {
    return SqlStatement(QStringLiteral(" SELECT ID, TvarkObjID, EilesNr, Pavadinimas, ValanduSkc, UzduotiesPavadinimas "
                                       " FROM am_sem_tvarkobj_temos "
                                       " WHERE TvarkObjID = {object} ORDER BY EilesNr ASC;"))
        .Int("object", subjectObjectId)
        .Sql();
}

// Gives one row per plan of this subject object, teacher and class or group, with the latest week
// first. KlasesGrupesID and ArKlase merge the two owner columns into one ID and one flag. TemuIDs
// lists the linked topic IDs with commas. A plan without links gives "0", because its single NULL
// topic becomes 0.
QString WeeklyPlans(int subjectObjectId, const PlanOwner& owner) {
    // A link to a topic of another subject object is left out of the list of topics, never the
    // plan itself out of the list of plans.
    return SqlStatement(
               QStringLiteral(
                   "SELECT pas.ID, pas.TvarkObjID, pas.SavaitesEilNr, pas.MokymosiPasiekimai, pas.Pastaba, "
                   "pas.SavPradzia, "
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
                   " ORDER BY pas.SavPabaiga DESC, pas.SavPradzia DESC ;"))
        .Int("object", subjectObjectId)
        .Int("teacher", owner.Teacher)
        .Fragment("ownerColumn", owner.IsClass ? QStringLiteral("KlasesID") : QStringLiteral("GrupesID"))
        .Int("record", owner.ClassOrGroupId)
        .Sql();
}

// Inserts a plan with week number 1 only while the teacher is active and no other plan of the same
// owner shares a day with the week. Otherwise it inserts no row. A row that hits one of the
// table's unique keys is updated instead, and LAST_INSERT_ID then returns its ID.
QString InsertWeeklyPlan(int subjectObjectId, const PlanOwner& owner, const WeeklyPlanContent& content) {
    SqlStatement statement(
        QStringLiteral(" INSERT INTO am_sem_tvarkobj_trump_pasiekimai "
                       " (TvarkObjID, SavaitesEilNr, MokymosiPasiekimai, Pastaba, SavPradzia, "
                       "SavPabaiga, "
                       " MokytojoID, KlasesGrupesID, KlasesID, GrupesID) "
                       " SELECT {object}, 1, {achievements}, {notes}, {start}, {end}, {teacher}, "
                       " '{owner}', {classId}, {groupId} FROM DUAL WHERE {active} AND NOT {weekTaken} "
                       " ON DUPLICATE KEY UPDATE "
                       " ID = LAST_INSERT_ID(ID), "
                       " MokymosiPasiekimai = {achievements}, "
                       " Pastaba = {notes}, "
                       " SavPradzia = {start}, "
                       " SavPabaiga = {end}, "
                       " KlasesGrupesID = '{owner}', KlasesID = {classId}, GrupesID = {groupId} ;"));
    // Example: class 12 gives KlasesGrupesID 'K12', KlasesID 12 and GrupesID NULL. Group 12 gives
    // 'G12', NULL and 12.
    const QString record = QString::number(owner.ClassOrGroupId);
    return statement.Int("object", subjectObjectId)
        .Text("achievements", content.Achievements)
        .Text("notes", content.Notes)
        .Date("start", content.Start)
        .Date("end", content.End)
        .Int("teacher", owner.Teacher)
        .Fragment("owner", (owner.IsClass ? QStringLiteral("K") : QStringLiteral("G")) + record)
        .Fragment("classId", owner.IsClass ? record : QStringLiteral("NULL"))
        .Fragment("groupId", owner.IsClass ? QStringLiteral("NULL") : record)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Fragment("weekTaken", NewPlanWeekTakenSql(subjectObjectId, owner, content.Start, content.End))
        .Sql();
}

namespace {

// The columns UpdateWeeklyPlan writes, with their values.
SqlColumns WeeklyPlanColumns(unsigned int written, const WeeklyPlanContent& content) {
    // Always written: week number 1.
    SqlColumns parts;
    parts.Add("SavaitesEilNr", QStringLiteral("1"));
    // The week is one part: both days, which the editor checked together.
    if (written & WriteWeek) {
        // Both days go in through Date, so the week's start and end are written as one part.
        parts.Add("SavPradzia", SqlStatement(QStringLiteral("{start}")).Date("start", content.Start).Sql());
        parts.Add("SavPabaiga", SqlStatement(QStringLiteral("{end}")).Date("end", content.End).Sql());
    }
    // Achievements and notes each have their own bit and go in as escaped text.
    if (written & WriteAchievements)
        parts.Add("MokymosiPasiekimai",
                  SqlStatement(QStringLiteral("{achievements}")).Text("achievements", content.Achievements).Sql());
    if (written & WriteNotes)
        parts.Add("Pastaba", SqlStatement(QStringLiteral("{notes}")).Text("notes", content.Notes).Sql());
    return parts;
}

}  // namespace

// Changes only the plan with this ID and only while the teacher is active. When the week is
// written, it also needs the new week to be free among the plan's own owner's other plans.
QString UpdateWeeklyPlan(int planId, unsigned int written, const WeeklyPlanContent& content) {
    // A week written is checked against the other plans as they are stored when the statement
    // runs: one stored by another computer meanwhile keeps the plan where it was.
    return SqlStatement(QStringLiteral("UPDATE am_sem_tvarkobj_trump_pasiekimai p SET {parts} WHERE p.ID = {id} AND "
                                       "{active}{weekFree} ;"))
        .Fragment("parts", WeeklyPlanColumns(written, content).Assignments())
        .Int("id", planId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Fragment("weekFree", (written & WriteWeek)
                                  ? SqlStatement(QStringLiteral(" AND NOT {taken}"))
                                        .Fragment("taken", StoredPlanWeekTakenSql(content.Start, content.End))
                                        .Sql()
                                  : QString())
        .Sql();
}

// Gives one row of 1 or 0: whether the week would overlap another plan of the same owner. A
// positive planId compares against the stored plan's own object, teacher and owner, so
// subjectObjectId and owner are not used. Such a plan that does not exist gives no row at all.
QString WeekTaken(int planId, int subjectObjectId, const PlanOwner& owner, const QDate& start, const QDate& end) {
    if (planId > 0)
        return SqlStatement(
                   QStringLiteral("SELECT {taken} FROM am_sem_tvarkobj_trump_pasiekimai p WHERE p.ID = {plan};"))
            .Fragment("taken", StoredPlanWeekTakenSql(start, end))
            .Int("plan", planId)
            .Sql();
    return SqlStatement(QStringLiteral("SELECT {taken};"))
        .Fragment("taken", NewPlanWeekTakenSql(subjectObjectId, owner, start, end))
        .Sql();
}

// Counts 1 when the plan holds the written values, every ticked topic that exists is linked to it,
// and no unticked topic is. Otherwise the count is 0. A ticked ID with no topic row is not
// required to have a link.
QString WeeklyPlanAsWritten(int planId, unsigned int written, const WeeklyPlanContent& content,
                            const std::vector<int>& linked, const std::vector<int>& unlinked) {
    // 0 keeps a list from being empty; no topic has it.
    std::vector<int> ticked{0};
    ticked.insert(ticked.end(), linked.begin(), linked.end());
    std::vector<int> unticked{0};
    unticked.insert(unticked.end(), unlinked.begin(), unlinked.end());
    return SqlStatement(QStringLiteral("SELECT COUNT(*) FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID = {plan} AND "
                                       "{written} AND NOT EXISTS (SELECT 1 FROM am_sem_tvarkobj_temos t WHERE t.ID IN "
                                       "({ticked}) AND NOT EXISTS (SELECT 1 FROM {links} s WHERE s.TrumpPasiekID = "
                                       "{plan} AND s.TemosID = t.ID)) AND NOT EXISTS (SELECT 1 FROM {links} s WHERE "
                                       "s.TrumpPasiekID = {plan} AND s.TemosID IN ({unticked}));"))
        .Int("plan", planId)
        .Fragment("written", WeeklyPlanColumns(written, content).Equalities())
        .IdList("ticked", ticked)
        .IdList("unticked", unticked)
        .Fragment("links", LinksTable)
        .Sql();
}

// Reads the plan's approval flag and locks its row for the caller's transaction. There is no row
// when the plan is gone.
QString LockWeeklyPlan(int planId) {
    return SqlStatement(QStringLiteral("SELECT p.AdminPatvirtinta FROM am_sem_tvarkobj_trump_pasiekimai p LEFT JOIN "
                                       "am_sem_tvarkobj obj ON obj.ID = p.TvarkObjID WHERE p.ID = {plan} FOR UPDATE;"))
        .Int("plan", planId)
        .Sql();
}

// An approved plan, or any plan while the teacher is inactive, is left in place.
QString DeleteWeeklyPlan(int planId) {
    return SqlStatement(QStringLiteral("DELETE FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID = {plan} AND "
                                       "AdminPatvirtinta = 0 AND {active} ;"))
        .Int("plan", planId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Removes the plan's links to the listed topics while the teacher is active. Links to other topics
// stay.
QString DeleteWeeklyPlanLinks(int planId, const std::vector<int>& topicIds) {
    return SqlStatement(QStringLiteral("DELETE FROM {links} WHERE TrumpPasiekID = {plan} AND TemosID IN ({topics}) "
                                       "AND {active} ;"))
        .Fragment("links", LinksTable)
        .Int("plan", planId)
        .IdList("topics", topicIds)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Links only IDs that exist as topics. A link that is already stored hits the duplicate key and is
// kept unchanged, not reported as an error.
QString InsertWeeklyPlanLinks(int planId, const std::vector<int>& topicIds) {
    // One statement for every topic ticked.
    return SqlStatement(QStringLiteral("INSERT INTO {links} (TrumpPasiekID, TemosID) SELECT {plan}, t.ID FROM "
                                       "am_sem_tvarkobj_temos t WHERE t.ID IN ({topics}) AND {active} "
                                       "ON DUPLICATE KEY UPDATE TrumpPasiekID = TrumpPasiekID ;"))
        .Fragment("links", LinksTable)
        .Int("plan", planId)
        .IdList("topics", topicIds)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Joins semester, target class, both days as yyyy-MM-dd and "false" with "|||". Example: semester
// 3 and class 10 give "3|||10|||start|||end|||false", where start and end are the two dates. An
// invalid QDate gives an empty part.
QString WeeklyActivityReportParameters(int semester, int targetClass, const QDate& start, const QDate& end) {
    const QString format = QStringLiteral("yyyy-MM-dd");
    return QStringList{QString::number(semester), QString::number(targetClass), start.toString(format),
                       end.toString(format), QStringLiteral("false")}
        .join(QStringLiteral("|||"));
}

}  // namespace TeminioPlanoSql
