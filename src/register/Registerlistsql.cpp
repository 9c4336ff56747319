/*
 * Builds the SQL of the register list and of the register operations, and turns stored
 * class-and-group lists into display titles. Registers assembles one SELECT, or in class-teacher
 * mode a three-branch UNION, from shared pieces: the seven columns of SelectColumns, the joins of
 * CommonJoins and the semester test of SemesterCondition. ClassGroupLists splits each list with
 * ParseClassGroupList and gathers the distinct class and group IDs; ReadClassGroupTitles then runs
 * ClassTitles and GroupTitles through ReadTitles and maps the results back to one title string per
 * list, in the lists' order. The writes carry the signed-in teacher's active condition, or its
 * routine key in AddNewLesson.
 */
#include "register/Registerlistsql.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/GlobalAccess.h"
#include "core/Guard.h"
#include "core/Klasesconfig.h"
#include "core/db/Sqlstatement.h"
#include "core/db/Tabsdbquery.h"

namespace RegisterListSql {

namespace {

// The semester condition of a branch on the alias of the table that names the semester; the
// semester holding today reads the alias "sem" of am_sem joined in the same branch or sub-select.
QString SemesterCondition(const ListChoice& choice, const QString& alias) {
    // Without OnlyThisSemester the alias is ignored and the test compares CURDATE() with sem's
    // dates, so each place this text lands must have am_sem joined as sem; CommonJoins does for
    // the main branches, and the class-teacher sub-selects join their own sem.
    if (!choice.OnlyThisSemester) return QStringLiteral("CURDATE() >= sem.DataNuo AND CURDATE() <= sem.DataIki");
    return SqlStatement(QStringLiteral("{alias}.SemestrasID = {semester}"))
        .Fragment("alias", alias)
        .Int("semester", choice.SemesterId)
        .Sql();
}

// The discipline's name; without one the second name, else the code; without name and code the
// second name, else "-ID:<ID>-".
const QString& DisciplineName() {
    // Example: empty Pavadinimas, Kodas "X" and empty Pavadinimas2 give "X"; all three empty with
    // ID 7 give "-ID:7-"; empty Pavadinimas and Kodas with Pavadinimas2 "Y" give "Y". Static, so
    // the text is built once and handed out by reference.
    static const QString text = QStringLiteral(
        "IF(di.Pavadinimas = '' AND di.Kodas = '', IF(di.Pavadinimas2 = '', Concat('-ID:', di.ID, '-'), "
        "di.Pavadinimas2), IF(di.Pavadinimas = '', IF(di.Pavadinimas2 = '', di.Kodas, di.Pavadinimas2), "
        "di.Pavadinimas))");
    return text;
}

// Inner joins: a register whose semester, year, discipline, level, activity type or teacher row is
// missing drops out of the list. The aliases sem, am, di, t and mokytojai are the ones
// SelectColumns, DisciplineName and SemesterCondition read.
const QString& CommonJoins() {
    static const QString text = QStringLiteral(
        " FROM dienynai d "
        " JOIN am_sem sem ON d.SemestrasID = sem.ID "
        " JOIN am ON sem.MetaiID = am.ID "
        " JOIN disciplinos di ON d.DisciplinaID = di.ID "
        " JOIN disciplinos_lygiai L ON d.LygisID = L.ID "
        " JOIN disciplinos_tipai t ON d.UzsiemimoTipasID = t.ID "
        " JOIN mokytojai ON mokytojai.ID = d.MokytojoID ");
    return text;
}

// The seven columns of every branch; name is column 1. Only the signed-in teacher's own
// registers show their own name.
QString SelectColumns(const ListChoice& choice, const QString& name) {
    // own is true only for a non-empty register name on a register of choice.UserId; it picks
    // d.Pavadinimas over the computed name and is returned again as GotDienName, 1 or 0.
    const QString own = SqlStatement(QStringLiteral("(d.Pavadinimas <> '' AND d.MokytojoID = {user})"))
                            .Int("user", choice.UserId)
                            .Sql();
    // The year and semester names fall back to "-ID:<ID>-" when empty; UzsiemimoTipas is empty for
    // the main activity type (Pagrindinis = 1), else the type's name followed by ": ".
    return SqlStatement(
               QStringLiteral(" d.ID, "
                              " CONVERT(IF({own}, d.Pavadinimas, {name}), CHAR(255)) AS Name, "
                              " d.KlasesGrupesList, "
                              " CONVERT(Concat(IF(am.Pavadinimas = '', Concat('-ID:', am.ID, '-'), am.Pavadinimas), "
                              "', ', IF(sem.Pavadinimas = '', Concat('-ID:', sem.ID, '-'), sem.Pavadinimas)), "
                              "CHAR(255)) AS SemName, "
                              " mokytojai.Trumpinys, "
                              " if(t.Pagrindinis = 1, '', concat(t.Pavadinimas, ': ')) as UzsiemimoTipas, "
                              " IF({own}, 1, 0) AS GotDienName "))
        .Fragment("own", own)
        .Fragment("name", name)
        .Sql();
}

}  // namespace

// In class-teacher mode each branch joins on the list's first character, K or G, and casts the
// text after it to a number, which MySQL reads up to the first non-digit, so "K12,G5" gives class
// 12. di.Pavadinimas and d.TikslineKlase are added as extra columns so the UNION's ORDER BY can
// name them. UNION drops only rows identical in every column, and the group branch's name also
// carries the group's name in parentheses.
QString Registers(const ListChoice& choice) {
    // Outside class-teacher mode: the registers of choice.TeacherId, ordered by discipline name,
    // target class and list.
    if (!choice.ClassTeacherMode) {
        return SqlStatement(QStringLiteral("SELECT{columns}{joins} WHERE d.MokytojoID = {teacher} AND {semesterOfD}"
                                           " ORDER BY di.Pavadinimas,d.TikslineKlase,KlasesGrupesList ASC;"))
            .Fragment("columns", SelectColumns(choice, DisciplineName()))
            .Fragment("joins", CommonJoins())
            .Int("teacher", choice.TeacherId)
            .Fragment("semesterOfD", SemesterCondition(choice, QStringLiteral("d")))
            .Sql();
    }
    // The class registers of the teacher's classes (the first item of the list counts), the
    // group registers whose group holds a student of the teacher's classes, and the registers of
    // the classes or groups the teacher holds privileges on (the whole list is the key).
    return SqlStatement(QStringLiteral(
                            "SELECT{columns} , di.Pavadinimas, d.TikslineKlase {joins}"
                            " JOIN am_sem_klases sk ON sk.ID = CAST(SUBSTRING(d.KlasesGrupesList, 2) AS UNSIGNED) "
                            "AND SUBSTRING(d.KlasesGrupesList, 1, 1) = 'K' "
                            " WHERE sk.MokytojoID = {teacher} AND {semesterOfD}"
                            " UNION "
                            "SELECT {groupColumns}  , di.Pavadinimas, d.TikslineKlase  {joins} "
                            " JOIN mokiniai_grupes mgr ON mgr.ID = CAST(SUBSTRING(d.KlasesGrupesList, 2) AS UNSIGNED) "
                            "AND SUBSTRING(d.KlasesGrupesList, 1, 1) = 'G' "
                            " JOIN ( "
                            "   SELECT gr0.GrupesID FROM ( "
                            "     SELECT DISTINCT km.MokinioID "
                            "     FROM am_sem_klases k "
                            "     JOIN am_sem sem ON sem.ID = k.SemestrasID "
                            "     JOIN am_sem_klases_mokiniai km ON km.KlasesID = k.ID "
                            "     WHERE k.MokytojoID = {teacher} AND {semesterOfK} "
                            "   ) AS kl0 "
                            "   JOIN ( "
                            "     SELECT DISTINCT s.GrupesID, s.MokinioID "
                            "     FROM mokiniai_grupes gr "
                            "     JOIN am_sem sem ON sem.ID = gr.SemestrasID "
                            "     JOIN mokiniai_grupes_sar s ON s.GrupesID = gr.ID "
                            "     WHERE {semesterOfGr} "
                            "   ) AS gr0 ON gr0.MokinioID = kl0.MokinioID "
                            "   GROUP BY gr0.GrupesID "
                            " ) AS gr1 ON gr1.GrupesID = mgr.ID "
                            " WHERE {semesterOfD}"
                            " UNION "
                            "SELECT{columns} , di.Pavadinimas, d.TikslineKlase {joins}"
                            " JOIN mokytojai_privilegijos_grupes prv on prv.KlGrID  = d.KlasesGrupesList "
                            " WHERE prv.MokytojoID = {teacher} AND {semesterOfD}"
                            " ORDER BY Pavadinimas, TikslineKlase, KlasesGrupesList ASC;"))
        .Fragment("columns", SelectColumns(choice, DisciplineName()))
        .Fragment("groupColumns",
                  SelectColumns(choice, SqlStatement(QStringLiteral("Concat({name}, ' (', mgr.Pavadinimas, ')')"))
                                            .Fragment("name", DisciplineName())
                                            .Sql()))
        .Fragment("joins", CommonJoins())
        .Int("teacher", choice.TeacherId)
        .Fragment("semesterOfD", SemesterCondition(choice, QStringLiteral("d")))
        .Fragment("semesterOfK", SemesterCondition(choice, QStringLiteral("k")))
        .Fragment("semesterOfGr", SemesterCondition(choice, QStringLiteral("gr")))
        .Sql();
}

// Returns the semester's school year and name; no row for an unknown semester.
QString SemesterYear(int semesterId) {
    return SqlStatement(QStringLiteral("Select MetaiID, Pavadinimas from am_sem where id = {semester};"))
        .Int("semester", semesterId)
        .Sql();
}

// All semesters of one school year, in the server's order, as no ORDER BY is given.
QString SemestersOfYear(int yearId) {
    return SqlStatement(QStringLiteral("SELECT ID, Pavadinimas FROM am_sem where MetaiID = {year};"))
        .Int("year", yearId)
        .Sql();
}

// caseSql is a ready SQL expression for the target class and goes in as is, while classWord is
// typed text escaped by the connection. An empty k.Pavadinimas adds no extra blank, and
// CONVERT(..., CHAR(200)) caps the title at 200 characters.
QString ClassTitle(const QString& caseSql, TAbsDBConnect& connection, const QString& classWord, int classId) {
    return SqlStatement(QStringLiteral("SELECT CONVERT(Concat({targetClass}, IF(k.Pavadinimas = '', '', Concat(' ', "
                                       "k.Pavadinimas)), ' ', {word}), CHAR(200)) AS Name FROM am_sem_klases k "
                                       "WHERE k.ID = {class};"))
        .Fragment("targetClass", caseSql)
        .Text("word", connection, classWord)
        .Int("class", classId)
        .Sql();
}

// A group's target class is read as "k.Klase", the column the target-class CASE names.
QString GroupTitle(const QString& caseSql, int groupId) {
    // Wrapping the group in a derived table aliased k with TikslineKlase renamed Klase lets the
    // same caseSql serve classes and groups; group titles get no class word.
    return SqlStatement(QStringLiteral("SELECT CONVERT(Concat({targetClass}, IF(k.Pavadinimas = '', '', Concat(' ', "
                                       "k.Pavadinimas))), CHAR(200)) AS Name FROM (SELECT ID, Pavadinimas, "
                                       "TikslineKlase AS Klase FROM mokiniai_grupes WHERE ID = {group}) k;"))
        .Fragment("targetClass", caseSql)
        .Int("group", groupId)
        .Sql();
}

QString ClassTitles(const QString& caseSql, TAbsDBConnect& connection, const QString& classWord,
                    const QList<int>& classIds) {
    // An empty ID list returns an empty string instead of a statement with an empty IN ();
    // ReadTitles turns that into an empty map without querying.
    if (classIds.isEmpty()) return QString();
    return SqlStatement(QStringLiteral("SELECT k.ID, CONVERT(Concat({targetClass}, IF(k.Pavadinimas = '', '', "
                                       "Concat(' ', k.Pavadinimas)), ' ', {word}), CHAR(200)) AS Name FROM "
                                       "am_sem_klases k WHERE k.ID IN ({classes});"))
        .Fragment("targetClass", caseSql)
        .Text("word", connection, classWord)
        .IdList("classes", classIds)
        .Sql();
}

QString GroupTitles(const QString& caseSql, const QList<int>& groupIds) {
    // Same empty-list rule as ClassTitles; the ID is returned alongside each title so results can
    // be matched back by ID.
    if (groupIds.isEmpty()) return QString();
    return SqlStatement(QStringLiteral("SELECT k.ID, CONVERT(Concat({targetClass}, IF(k.Pavadinimas = '', '', "
                                       "Concat(' ', k.Pavadinimas))), CHAR(200)) AS Name FROM (SELECT ID, Pavadinimas, "
                                       "TikslineKlase AS Klase FROM mokiniai_grupes WHERE ID IN ({groups})) k;"))
        .Fragment("targetClass", caseSql)
        .IdList("groups", groupIds)
        .Sql();
}

// The register's semester with its start and end dates and the register's activity type; no row
// for an unknown register.
QString RegisterSemester(int registerId) {
    return SqlStatement(QStringLiteral("SELECT d.SemestrasID, a.DataNuo, a.DataIki, d.UzsiemimoTipasID FROM dienynai d "
                                       "JOIN am_sem a ON d.SemestrasID = a.ID WHERE d.ID = {register};"))
        .Int("register", registerId)
        .Sql();
}

// Returns whether now lies in the semester as 1 or 0, the last day as 'yyyy-mm-dd' from its first
// ten characters, and the register's teacher; no row when the register or its semester is missing.
QString NowInRegisterSemester(TDateTime now, int registerId) {
    // The added day makes the whole last day count: DataIki is a date, midnight of that day.
    return SqlStatement(QStringLiteral("select IF({now} BETWEEN DataNuo AND ADDDATE(DataIki, INTERVAL 1 DAY), "
                                       "TRUE,FALSE), Substr(DataIki, 1, 10) as DataIki, dienynai.MokytojoID from "
                                       "am_sem join dienynai on am_sem.ID = dienynai.SemestrasID WHERE dienynai.ID = "
                                       "{register};"))
        .DateTime("now", now)
        .Int("register", registerId)
        .Sql();
}

// The register argument is not a bare number but the text RoutineKeyWhileTeacherActiveSql builds
// from the ID.
QString AddNewLesson(int registerId, const QDate& day) {
    SqlStatement statement(QStringLiteral("CALL VESMAR_ADD_NEW({register}, {day});"));
    statement.Fragment("register", Global::RoutineKeyWhileTeacherActiveSql(registerId));
    // An invalid or null QDate sends NULL to the procedure in place of a day.
    if (day.isValid())
        statement.Date("day", day);
    else
        statement.Fragment("day", QStringLiteral("NULL"));
    return statement.Sql();
}

// Example: "K501,G501" has one comma, so a lesson needs 1 + 1 = 2 distinct class-or-group pairs.
// One with K501 and G501 has MIN(FIND_IN_SET) of 1 and matches; one with only K501 has 1 pair and
// fails; one with K501, G501 and G7 gets 0 for G7, so MIN is 0 and it fails. Among matches the
// newest wins by date, then by slot order, then by ID.
QString LastLessonOfRegister(int registerId) {
    // A lesson matches when its classes and groups are exactly the register's, in whatever order
    // the register's list names them ("K501,G501" or "G501,K501"): every one of the lesson's is in
    // the list, and the list names no more than the lesson has.
    return SqlStatement(
               QStringLiteral("SELECT p.ID, d.KlasesGrupesList AS RegisterList "
                              "FROM dienynai d "
                              "JOIN pam_faktas p ON p.SemestrasID = d.SemestrasID AND p.TikslineKlase = "
                              "d.TikslineKlase "
                              "AND p.DisciplinaID = d.DisciplinaID AND p.LygisID = d.LygisID "
                              "AND p.UzsiemimoTipasID = d.UzsiemimoTipasID "
                              "JOIN am_sem_pamokulaikas L ON p.EilesNr = L.ID "
                              "JOIN pam_faktas_klasesgrupes pkg ON p.ID = pkg.PamokosID "
                              "JOIN am_sem as sem ON sem.ID = d.SemestrasID "
                              "WHERE d.ID = {register} GROUP BY p.ID "
                              "HAVING MIN(FIND_IN_SET(Concat(IF(pkg.Klase = 1, 'K', 'G'), pkg.RecID), RegisterList)) "
                              "> 0 "
                              "AND COUNT(DISTINCT pkg.Klase, pkg.RecID) = "
                              "1 + LENGTH(RegisterList) - LENGTH(REPLACE(RegisterList, ',', '')) "
                              "ORDER BY p.Data DESC, L.EilesNr DESC, p.ID DESC "
                              "LIMIT 1;"))
        .Int("register", registerId)
        .Sql();
}

// The name is stored empty and ClassOrGroup goes between quotes as the list text; INSERT ...
// SELECT FROM DUAL WHERE {active} inserts nothing while the condition is false.
QString AddRegister(const NewRegister& row) {
    return SqlStatement(QStringLiteral("INSERT INTO dienynai (Pavadinimas, MokytojoID, SemestrasID, TikslineKlase, "
                                       "DisciplinaID, LygisID, UzsiemimoTipasID, KlasesGrupesList) SELECT '', "
                                       "{teacher}, {semester}, {targetClass}, {discipline}, {level}, {activityType}, "
                                       "'{classOrGroup}' FROM DUAL WHERE {active};"))
        .Int("teacher", row.TeacherId)
        .Int("semester", row.SemesterId)
        .Int("targetClass", row.TargetClass)
        .Int("discipline", row.DisciplineId)
        .Int("level", row.LevelId)
        .Int("activityType", row.ActivityTypeId)
        .Fragment("classOrGroup", row.ClassOrGroup)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Deletes only while the active condition holds; an unknown ID deletes nothing.
QString DeleteRegister(int registerId) {
    return SqlStatement(QStringLiteral("DELETE FROM dienynai WHERE ID = {register} AND {active};"))
        .Int("register", registerId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// A register with its own name shows that name alone, without prefix. Otherwise, with a title:
// prefix "", name "A", title "5b", teacher "XY", semester "S1" give "A [5b] [XY]    [S1]"; without
// a title only prefix and name.
QString ItemText(const QString& name, bool ownName, const QString& title, const QString& teacherShort,
                 const QString& semester, const QString& typePrefix) {
    if (ownName) return name;
    QString text = name;
    if (!title.isEmpty()) text += QStringLiteral(" [%1] [%2]    [%3]").arg(title, teacherShort, semester);
    return typePrefix + text;
}

// Split and Valid get one slot per input list up front, so index i always refers to lists[i]; a
// list that fails to parse leaves Valid false and adds no IDs.
ClassGroupLists::ClassGroupLists(const QStringList& lists) : Split(lists.size()), Valid(lists.size(), false) {
    for (qsizetype i = 0; i < lists.size(); ++i) {
        Valid[i] = ParseClassGroupList(Split[i].first, Split[i].second, lists[i]);
        if (!Valid[i]) continue;
        Classes << Split[i].first;
        Groups << Split[i].second;
    }
    // std::unique needs sorted input; together they leave each class and group ID once, so each is
    // queried once.
    for (QList<int>* ids : {&Classes, &Groups}) {
        std::sort(ids->begin(), ids->end());
        ids->erase(std::unique(ids->begin(), ids->end()), ids->end());
    }
}

// True when at least one list parsed.
bool ClassGroupLists::AnySplit() const {
    return std::find(Valid.begin(), Valid.end(), true) != Valid.end();
}

// One string per input list, in input order: an invalid list gives an empty string, and an ID
// missing from the read titles shows as "?". Within a list class titles always come before group
// titles, whatever order the stored list uses.
QStringList ClassGroupLists::Titles(const std::map<int, QString>& classTitles,
                                    const std::map<int, QString>& groupTitles) const {
    const auto titleOf = [](const std::map<int, QString>& titles, int id) {
        const auto found = titles.find(id);
        return found == titles.end() ? QStringLiteral("?") : found->second;
    };
    QStringList result;
    for (size_t i = 0; i < Split.size(); ++i) {
        QStringList parts;
        if (Valid[i]) {
            for (const int id : Split[i].first) parts << titleOf(classTitles, id);
            for (const int id : Split[i].second) parts << titleOf(groupTitles, id);
        }
        result << parts.join(QStringLiteral(", "));
    }
    return result;
}

// An empty sql or a failed Open yields an empty map, and Close runs in every case. emplace keeps
// the first title when an ID repeats.
std::map<int, QString> ReadTitles(TAbsDBQuery& query, const QString& sql) {
    std::map<int, QString> titles;
    if (!sql.isEmpty() && query.Open(sql))
        for (; !query.Eof(); query.Next()) titles.emplace(query.AsInteger(0), query.AsWideString(1));
    query.Close();
    return titles;
}

QStringList ReadClassGroupTitles(TAbsDBQuery& query, TAbsDBConnect& connection, const QStringList& lists,
                                 const QString& caseSql, const QString& classWord) {
    // none holds one empty title per list and is the fallback passed to Guarded.
    QStringList none;
    for (qsizetype i = 0; i < lists.size(); ++i) none << QString();
    return Guarded(none, [&] {
        const ClassGroupLists split(lists);
        // When no list yields any class or group, no query runs and every list gets an empty
        // title.
        if (split.Classes.isEmpty() && split.Groups.isEmpty()) return none;
        return split.Titles(ReadTitles(query, ClassTitles(caseSql, connection, classWord, split.Classes)),
                            ReadTitles(query, GroupTitles(caseSql, split.Groups)));
    });
}

}  // namespace RegisterListSql
