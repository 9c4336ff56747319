/*
 * Builds the SQL of the lesson list in two steps. IdsSql selects the IDs of the lessons that pass
 * the filter, sorted and optionally paged, as one comma-separated string, and Ids runs it on the
 * main connection. LessonsSql then reads those lessons with their names, teachers, classes and
 * topics. LessonRows joins the two steps, using the target-class CASE expression that
 * ReadTargetClassNames caches in App().LessonListClassNames. PageSql and AllLessonsSql call it for
 * one page or for every lesson. ClassTeacherRights checks a teacher's rights on a semester, and
 * LessonNamed formats the current row of an open lessons query.
 */
#include "core/selectors/Lessonlistsql.h"

#include "core/App.h"
#include "core/Guard.h"
#include "core/Klasesconfig.h"
#include "core/db/Sqlstatement.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"

namespace LessonListSql {

namespace {

// The text LessonNamed fills with a lesson's date, start, end, classes and discipline.
constexpr int LessonNamedText = 890;

// The column ReadTargetClassNames builds its CASE expression on.
const QString TargetClassColumn = QStringLiteral("main.TikslineKlase");
// The start of any CASE expression built on that column, which lets ClassesAndGroupsJoin recognise
// the expression and point it at another column.
const QString TargetClassSubject = QStringLiteral("CASE ") + TargetClassColumn;

// A condition on one number ("AND p.LygisID = 2"), or nothing when the filter leaves it open.
QString Condition(bool applies, const char* condition, const char* hole, qint64 value) {
    // When applies is false nothing is built and value is not used, so the fragment adds no
    // condition.
    return applies ? SqlStatement(QString::fromLatin1(condition)).Int(hole, value).Sql() : QString();
}

// The lesson's semester: the chosen one, or those of the chosen school year the user
// administers (every one when the user administers none); no lesson without either.
QString SemesterCondition(const LessonFilterValues& values, unsigned int userId) {
    // A chosen semester wins over the school year.
    if (values.SemestrasID > 0)
        return Condition(true, " AND p.SemestrasID = {semester} ", "semester", values.SemestrasID);
    // With neither a semester nor a year, the condition is always false and the list comes out
    // empty.
    if (values.MetaiID == 0) return QStringLiteral(" AND FALSE ");
    // The left join keeps, for a user with admin-semester rows, only the semesters matching one of
    // them; a user with none gets every semester of the year through s.ID != 0. For example, a
    // year with semesters 5 and 6 and a user who administers 6 gives "6". When no semester
    // qualifies, group_concat yields NULL and FIND_IN_SET passes no lesson.
    return SqlStatement(QStringLiteral(" AND FIND_IN_SET(p.SemestrasID, ( "
                                       " select group_concat(s.ID SEPARATOR ',') "
                                       " from am_sem s "
                                       " left join mokytojai_admin_semester mas on mas.MokytojoID = {user}  "
                                       "where s.MetaiID = {year}  "
                                       "and IF(mas.SemestroID IS NOT NULL, mas.SemestroID = s.ID, s.ID != 0) "
                                       " ) ) "))
        .Int("user", userId)
        .Int("year", values.MetaiID)
        .Sql();
}

// The discipline group, when no discipline is chosen: 0 for the disciplines without a group.
QString DisciplineGroupCondition(const LessonFilterValues& values) {
    // A chosen discipline makes the group filter moot, and a negative group leaves it open.
    if (values.DisciplinaID != 0 || values.DiscGrupesID < 0) return {};
    // Group 0 stands for the disciplines without a group, so it matches a NULL GrupesID.
    if (values.DiscGrupesID == 0) return QStringLiteral(" AND d.GrupesID IS NULL ");
    return Condition(true, " AND d.GrupesID = {group} ", "group", values.DiscGrupesID);
}

// Lessons of the chosen class or group only: their IDs, and each one's classes and groups.
QString ClassOrGroupOfIds(const LessonFilterValues& values) {
    // An inner join, so only lessons linked to that class (Klase 1) or group (Klase 0) with that
    // RecID stay in the ID list. With 0 there is no join and no restriction.
    if (values.KlasesGrupesID == 0) return {};
    return SqlStatement(QStringLiteral(" join pam_faktas_klasesgrupes kgt ON kgt.PamokosID = p1.ID AND kgt.Klase = "
                                       "{isClass} AND kgt.RecID = {classOrGroup} "))
        .Int("isClass", values.IsKlase ? 1 : 0)
        .Int("classOrGroup", values.KlasesGrupesID)
        .Sql();
}

// The same join on alias p, for the classes subquery in ClassesAndGroupsJoin.
QString ClassOrGroupOfRows(const LessonFilterValues& values) {
    if (values.KlasesGrupesID == 0) return {};
    return SqlStatement(QStringLiteral("JOIN pam_faktas_klasesgrupes kgt ON kgt.PamokosID = p.ID AND kgt.Klase = "
                                       "{isClass} AND kgt.RecID = {classOrGroup} "))
        .Int("isClass", values.IsKlase ? 1 : 0)
        .Int("classOrGroup", values.KlasesGrupesID)
        .Sql();
}

// Each lesson's classes and groups, a class as "<target class> <name> (<class word>)", a group
// as "<target class> - <name>".
QString ClassesAndGroupsJoin(const LessonFilterValues& values, const QString& ids, const QString& targetClassCase,
                             TAbsDBConnect* escaping, const QString& classWord) {
    // Keeps the WHEN branches of the lesson's target-class CASE but switches its subject from
    // main.TikslineKlase to each item's own kg.RecTikslineKlase, so every class or group carries
    // its own target-class name. Any other expression, such as the literal '' cached when no names
    // were read, gives '' instead.
    const QString itemCase =
        targetClassCase.startsWith(TargetClassSubject)
            ? QStringLiteral("CASE kg.RecTikslineKlase") + targetClassCase.mid(TargetClassSubject.size())
            : QStringLiteral("''");
    // A class item is its target class, a space, its name and the class word in brackets; a group
    // item is its target class, " - " and its name. An empty name drops the name part. A lesson
    // without items has only NULLs, which GROUP_CONCAT skips, so IFNULL turns it into "-".
    SqlStatement statement(QStringLiteral(
        " LEFT JOIN "
        " ( "
        " SELECT distinct "
        " p.ID as PamokosID, "
        " CONVERT(IFNULL(GROUP_CONCAT(IF(kg.ID IS NULL, NULL, Concat({itemCase}, IF(kg.RecPavadinimas = '', '', "
        "Concat(IF(kg.Klase = 1, ' ', ' - '), kg.RecPavadinimas)), IF(kg.Klase = 1, (concat(' (', {classWord}, ')') "
        "COLLATE utf8_general_ci), ''))) SEPARATOR ', '), '-'), CHAR(512)) AS KlasesGrupesList "
        " FROM pam_faktas p "
        "{classOrGroup}"
        "LEFT JOIN pam_faktas_klasesgrupes kg ON kg.PamokosID = p.ID "
        " WHERE p.ID IN({ids}) "
        " group by p.ID  ) AS kg on kg.PamokosID = main.ID "));
    statement.Fragment("itemCase", itemCase).Fragment("classOrGroup", ClassOrGroupOfRows(values)).IdList("ids", ids);
    // Without a connection the class word becomes an empty literal, so a class item ends in " ()".
    if (escaping)
        statement.Text("classWord", *escaping, classWord);
    else
        statement.Fragment("classWord", QStringLiteral("''"));
    return statement.Sql();
}

QString TopicsJoin(const QString& ids) {
    // Each lesson's topics are joined with "; ". A lesson with no topic rows gets NULL from the
    // left join, which LessonsSql turns into ''.
    return SqlStatement(
               QStringLiteral(" LEFT JOIN "
                              " ( "
                              " select distinct ft.PamokosID, IFNULL(GROUP_CONCAT(ft.Tema SEPARATOR '; '), '') "
                              "AS Tema "
                              " FROM pam_faktas_temos ft "
                              " WHERE ft.PamokosID IN({ids}) "
                              " GROUP BY ft.PamokosID   ) AS temos on temos.PamokosID = main.ID "))
        .IdList("ids", ids)
        .Sql();
}

QString LessonRows(const LessonFilterValues& values, Columns columns, const QString& classWord, int offset, int count,
                   bool ascending) {
    // The class names are read only while the cache is empty. Ids then runs the ID query at once,
    // on the main connection, and only the row query is returned as text, escaped through the
    // login connection.
    if (App().LessonListClassNames.isEmpty()) ReadTargetClassNames();
    return LessonsSql(values, Ids(values, offset, count, ascending), columns, App().LessonListClassNames,
                      App().LoginConnection, classWord, ascending);
}

}  // namespace

QString IdsSql(const LessonFilterValues& values, unsigned int userId, int offset, int count, bool ascending) {
    // The inner select filters lessons by date and by their own columns, then joins the discipline
    // (for its group), the extra teachers (a teacher matches as the main or an extra one) and the
    // class or group. GROUP BY p1.ID removes the duplicates those joins make, before ORDER and
    // LIMIT pick the page. A level of 0 still filters, while 0 leaves the other IDs open. A
    // negative offset drops the LIMIT; offset 40 with count 20 gives " LIMIT 40, 20 ", rows 41 to
    // 60.
    return SqlStatement(
               QStringLiteral(" SELECT CONVERT(group_concat(p0.ID SEPARATOR ','), CHAR(1000000)) as PamokuIDs FROM ( "
                              " SELECT DISTINCT p1.ID "
                              " from ( "
                              " select distinct p.ID, p.Data, p.Pradzia, p.Pabaiga, p.DisciplinaID, p.MokytojoID "
                              "from pam_faktas p "
                              " where "
                              " (p.Data BETWEEN CAST({from} AS DATE) AND CAST({to} AS DATE)) "
                              "{semester}{level}{activityType}{discipline}{targetClass}"
                              " ) as p1 "
                              " join disciplinos d ON d.ID = p1.DisciplinaID "
                              " left join pam_faktas_papildomi_mokytojai ppm on ppm.PamokosID = p1.ID "
                              "{classOrGroup}"
                              " where p1.ID > 0 "
                              "{teacher}{disciplineGroup}"
                              " GROUP BY p1.ID "
                              "{order}{limit}"
                              " ) as p0 ; "))
        .Date("from", values.DataNuo)
        .Date("to", values.DataIki)
        .Fragment("semester", SemesterCondition(values, userId))
        .Fragment("level", Condition(values.LygisID >= 0, " AND p.LygisID = {level} ", "level", values.LygisID))
        .Fragment("activityType", Condition(values.UzsiemimoTipasID > 0, " AND p.UzsiemimoTipasID = {type} ", "type",
                                            values.UzsiemimoTipasID))
        .Fragment("discipline", Condition(values.DisciplinaID > 0, " AND p.DisciplinaID = {discipline} ", "discipline",
                                          values.DisciplinaID))
        .Fragment("targetClass", Condition(values.TikslineKlase > 0, " AND p.TikslineKlase = {targetClass} ",
                                           "targetClass", values.TikslineKlase))
        .Fragment("classOrGroup", ClassOrGroupOfIds(values))
        .Fragment("teacher", Condition(values.MokytojoID > 0, " AND {teacher} IN(p1.MokytojoID, ppm.MokytojoID) ",
                                       "teacher", values.MokytojoID))
        .Fragment("disciplineGroup", DisciplineGroupCondition(values))
        .Fragment("order",
                  ascending ? QStringLiteral(" ORDER BY p1.Data DESC, p1.Pradzia ASC, p1.Pabaiga ASC, p1.ID ASC ")
                            : QStringLiteral(" ORDER BY p1.Data DESC, p1.Pabaiga DESC, p1.Pradzia DESC, p1.ID DESC "))
        .Fragment("limit", offset < 0 ? QString()
                                      : SqlStatement(QStringLiteral(" LIMIT {offset}, {count} "))
                                            .Int("offset", offset)
                                            .Int("count", count)
                                            .Sql())
        .Sql();
}

QString LessonsSql(const LessonFilterValues& values, const QString& ids, Columns columns,
                   const QString& targetClassCase, TAbsDBConnect* escaping, const QString& classWord, bool ascending) {
    // The inner main subquery gives one row per lesson: the main teacher's name, and the extra
    // teachers' names joined with commas. When an extra teacher other than the main one exists,
    // MokytojasName becomes "Main (extras)". A year, semester, level or type with an empty name
    // shows as "-ID:" plus its ID, e.g. "-ID:7-". The ids string is used in the main query and in
    // both optional joins.
    return SqlStatement(QStringLiteral(
                            " SELECT main.* "
                            ", CONVERT( if(main.SalutinisMokytojasID IS NOT NULL AND main.MokytojasID != "
                            "main.SalutinisMokytojasID, "
                            "concat(main.PagrindinisMokytojas,' (', main.SalutiniaiMokytojai,')'),  "
                            "main.PagrindinisMokytojas) , "
                            "CHAR(1000)) AS MokytojasName "
                            ", s.MetaiID "
                            ", CONVERT(IF(a.Pavadinimas = '', Concat('-ID:', a.ID, '-'), a.Pavadinimas), CHAR(100)) AS "
                            "MetaiName "
                            ", CONVERT(IF(s.Pavadinimas = '', Concat('-ID:', s.ID, '-'), s.Pavadinimas), CHAR(150)) AS "
                            "SemestrasName "
                            ", CONVERT(Concat(IF(a.Pavadinimas = '', Concat('-ID:', a.ID, '-'), a.Pavadinimas), ', ', "
                            "IF(s.Pavadinimas = '', Concat('-ID:', s.ID, '-'), s.Pavadinimas)), CHAR(255)) AS "
                            "MetaiSemestrasName "
                            ", {targetClassCase} AS TikslineKlaseName "
                            ", {disciplineName} AS DisciplinaName "
                            ", CONVERT(IF(lg.Pavadinimas = '', Concat('-ID:', lg.ID, '-'), lg.Pavadinimas), CHAR(15)) "
                            "AS LygisName "
                            ", CONVERT(IF(t.Pavadinimas = '', Concat('-ID:', t.ID, '-'), t.Pavadinimas), CHAR(70)) AS "
                            "UzsiemimoTipasName "
                            ", CONVERT({classesColumn}, CHAR(512)) AS KlasesGrupesList "
                            ", CONVERT({topicColumn}, CHAR(512)) AS Tema "
                            " FROM ( "
                            " SELECT distinct "
                            " p.ID,"
                            " p.SemestrasID, "
                            " p.Data,"
                            " p.EilesNr AS EilesNrID,"
                            " CONVERT(Concat(l.EilesNr, ' (', SUBSTRING(l.Pradzia, 1, 5), ' - ', SUBSTRING(l.Pabaiga, "
                            "1, 5), ')'), "
                            "CHAR(30)) AS EilesNrName, "
                            " SUBSTRING(p.Pradzia, 1, 5) AS Pradzia, "
                            " SUBSTRING(p.Pabaiga, 1, 5) AS Pabaiga, "
                            " p.TikslineKlase, "
                            " p.DisciplinaID, "
                            " p.LygisID, "
                            " p.UzsiemimoTipasID, "
                            " p.MokytojoID AS MokytojasID, "
                            " ppm.MokytojoID AS SalutinisMokytojasID, "
                            " {mainTeacherName} as PagrindinisMokytojas,  "
                            " GROUP_CONCAT({otherTeacherName} SEPARATOR ',') as SalutiniaiMokytojai,  "
                            " p.AsmPastaba, p.AdminPastaba "
                            " FROM pam_faktas p "
                            " JOIN am_sem_pamokulaikas l ON p.EilesNr = l.ID "
                            " LEFT JOIN pam_faktas_papildomi_mokytojai ppm on ppm.PamokosID = p.ID "
                            " JOIN mokytojai m ON m.ID = p.MokytojoID "
                            " LEFT JOIN mokytojai m2 ON m2.ID = ppm.MokytojoID "
                            " WHERE p.ID IN({ids})  GROUP BY p.ID "
                            "{order}"
                            " ) as main "
                            " JOIN am_sem s ON s.ID = main.SemestrasID "
                            " JOIN am a ON a.ID = s.MetaiID "
                            " JOIN disciplinos d ON d.ID = main.DisciplinaID "
                            " JOIN disciplinos_lygiai lg ON lg.ID = main.LygisID "
                            " JOIN disciplinos_tipai t ON t.ID = main.UzsiemimoTipasID "
                            "{classesJoin}{topicsJoin};"))
        .Fragment("targetClassCase", targetClassCase)
        .Fragment("disciplineName", Global::DisciplinaName(QStringLiteral("d.")))
        .Fragment("classesColumn",
                  columns.ClassesAndGroups ? QStringLiteral("IFNULL(kg.KlasesGrupesList, '')") : QStringLiteral("''"))
        .Fragment("topicColumn", columns.Topic ? QStringLiteral("IFNULL(temos.Tema, '')") : QStringLiteral("''"))
        .Fragment("mainTeacherName", Global::MokytojasName(QStringLiteral("m.")))
        .Fragment("otherTeacherName", Global::MokytojasName(QStringLiteral("m2.")))
        .IdList("ids", ids)
        .Fragment("order", ascending
                               ? QStringLiteral(" ORDER BY p.Data DESC, p.Pradzia ASC, p.Pabaiga ASC, p.ID ASC ")
                               : QStringLiteral(" ORDER BY p.Data DESC, p.Pabaiga DESC, p.Pradzia DESC, p.ID DESC "))
        .Fragment("classesJoin", columns.ClassesAndGroups
                                     ? ClassesAndGroupsJoin(values, ids, targetClassCase, escaping, classWord)
                                     : QString())
        .Fragment("topicsJoin", columns.Topic ? TopicsJoin(ids) : QString())
        .Sql();
}

QString ClassTeacherSql(const LessonFilterValues& values) {
    // Any row means the teacher is a class teacher in that semester.
    return SqlStatement(
               QStringLiteral("SELECT * FROM am_sem_klases WHERE SemestrasID = {semester} AND MokytojoID = {teacher}  "
                              "order by SemestrasID"))
        .Int("semester", values.SemestrasID)
        .Int("teacher", values.MokytojoID)
        .Sql();
}

QString PrivilegeSql(const LessonFilterValues& values) {
    // The inner select labels each privilege row of the teacher with "K" plus its class ID or "G"
    // plus its group ID, and with the semester of that class or group (0 when neither exists). For
    // example, class 12 of semester 3 gives "K12" and 3. Any privilege row whose label and
    // semester match the chosen semester counts.
    return SqlStatement(
               QStringLiteral(" SELECT  *  FROM mokytojai_privilegijos_grupes prv  JOIN am_sem s on s.ID = {semester}  "
                              "JOIN(    SELECT    IF(kl.ID IS NOT NULL, concat('K',kl.ID), IF(gr.ID IS NOT NULL, "
                              "concat('G', gr.ID), '-')) as klgr,    IFNULL(kl.SemestrasID, IFNULL(gr.SemestrasID, 0)) "
                              "as SemID    FROM mokytojai_privilegijos_grupes prv    LEFT JOIN am_sem_klases kl on "
                              "kl.ID = prv.KlasesID    LEFT JOIN mokiniai_grupes gr on gr.ID = prv.GrupesID    WHERE "
                              "prv.MokytojoID = {teacher}  ) as mok on mok.klgr = prv.KlGrID and s.ID = mok.SemID  "
                              "WHERE  prv.MokytojoID = {teacher} and s.ID = {semester} ; "))
        .Int("semester", values.SemestrasID)
        .Int("teacher", values.MokytojoID)
        .Sql();
}

QString Ids(const LessonFilterValues& values, int offset, int count, bool ascending) {
    // "0" is the fallback when there is no main connection, when the read returns nothing or
    // something other than an ID list, and as Guarded's value, so "IN(0)" stays valid SQL.
    return Guarded(QStringLiteral("0"), [&] {
        TAbsDBConnect* connection = App().MainConnection;
        if (!connection) return QStringLiteral("0");
        const QString ids =
            QString::fromLatin1(connection->SelectString(IdsSql(values, App().LoggedUserID, offset, count, ascending)));
        // Only a list of IDs is read for rows; no lesson reads row 0.
        return !ids.isEmpty() && SqlStatement::IsIdList(ids) ? ids : QStringLiteral("0");
    });
}

void ReadTargetClassNames() {
    // The CASE expression is built from the class configuration and the login connection. "''" is
    // stored when nothing was built, and because that value is not empty LessonRows does not read
    // the names again.
    const CTTKlasesConfig config;
    QString names;
    if (App().LoginConnection) names = config.ClassNameCaseSql(TargetClassColumn, App().LoginConnection);
    App().LessonListClassNames = names.isEmpty() ? QStringLiteral("''") : names;
}

QString PageSql(const LessonFilterValues& values, Columns columns, const QString& classWord, int offset, int count,
                bool ascending) {
    return LessonRows(values, columns, classWord, offset, count, ascending);
}

QString AllLessonsSql(const LessonFilterValues& values, Columns columns) {
    // An offset of -1 drops the LIMIT, so every filtered lesson is read in ascending order within
    // a day.
    return LessonRows(values, columns, Lng(23), -1, 0, true);
}

bool ClassTeacherRights(TAbsDBQuery* query, const LessonFilterValues& values) {
    if (!query) return false;
    // The privilege read runs only when the class-teacher read finds no row, and each query is
    // closed right after its check. A failed Open counts as no rights, as does Guarded's fallback.
    return Guarded(false, [&] {
        bool rights = query->Open(ClassTeacherSql(values)) && !query->IsEmpty();
        query->Close();
        if (!rights) {
            rights = query->Open(PrivilegeSql(values)) && !query->IsEmpty();
            query->Close();
        }
        return rights;
    });
}

QString LessonNamed(TAbsDBQuery& query) {
    // Reads the current row, so query must be open on LessonsSql rows. An empty list (classes
    // switched off) or "-" (no classes) falls back to the target class name.
    QString classes = query.AsWideString("KlasesGrupesList").trimmed();
    if (classes.isEmpty() || classes == QLatin1String("-")) classes = query.AsWideString("TikslineKlaseName");
    return FilledText(Lng(LessonNamedText),
                      {query.AsWideString("Data"), query.AsWideString("Pradzia"), query.AsWideString("Pabaiga"),
                       classes, query.AsWideString("DisciplinaName")});
}

}  // namespace LessonListSql
