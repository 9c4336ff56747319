/*
 * Builds the SQL text of the announcements tab and dialog. One private list statement, given a
 * WHERE condition, serves both a page of the user's announcements and a single announcement;
 * further statements name a semester or a sender, delete, save, check ownership and list files.
 * Each statement is assembled with SqlStatement: numbers through Int, dates through Date, user
 * texts through Text with the connection's escaping, and ready-made SQL through Fragment. The
 * delete, save and ownership statements also add Global::SignedInTeacherActiveSql, so the server
 * matches no row once the signed-in teacher is switched off or removed.
 */
#include "messaging/Skelbimaisql.h"

#include <QStringList>

#include "core/GlobalAccess.h"
#include "core/Klasesconfig.h"
#include "core/db/Sqlstatement.h"
#include "messaging/Tskelbimai.h"

namespace SkelbimaiSql {

namespace {

// "year, semester" of the am alias a and the am_sem alias s; a missing name reads "-ID:n-".
const QString SemesterNameSql = QStringLiteral(
    "CONVERT(Concat(IF(a.Pavadinimas = '', Concat('-ID:', a.ID, '-'), a.Pavadinimas), ', ', "
    "IF(s.Pavadinimas = '', Concat('-ID:', s.ID, '-'), s.Pavadinimas)), CHAR(255))");

// The list's statement with its condition and the offset it starts from.
QString Announcements(const QString& where, int offset, int pageSize, const ListNames& names,
                      TAbsDBConnect& connection) {
    // The class's display name is the grade SQL, then a space and k.Pavadinimas when that is not
    // empty, then in parentheses the class word and, when a class teacher row joined, ", " and
    // that teacher's name; for example grade "5", name "b", word W and no teacher give "5 b (W)",
    // and a missing class row gives "-DoesNotExist-".
    const QString className =
        SqlStatement(QStringLiteral("CONVERT(IF(k.ID IS NULL, '-DoesNotExist-', Concat({grade}, IF(k.Pavadinimas = "
                                    "'', '', Concat(' ', k.Pavadinimas)), ' (', {word}, IF(km.ID IS NULL, '', "
                                    "Concat(', ', {teacher})), ')')), CHAR(512))"))
            .Fragment("grade", names.ClassGrade)
            .Text("word", connection, names.WordClass)
            .Fragment("teacher", Global::MokytojasName(QStringLiteral("km.")))
            .Sql();
    // Built like the class name, but the group's own name follows " - " instead of a space and no
    // teacher is added, so grade "7" and name "en" with word W give "7 - en (W)".
    const QString groupName =
        SqlStatement(QStringLiteral("CONVERT(IF(g.ID IS NULL, '-DoesNotExist-', Concat({grade}, IF(g.Pavadinimas = "
                                    "'', '', Concat(' - ', g.Pavadinimas)), ' (', {word}, ')')), CHAR(512))"))
            .Fragment("grade", names.GroupGrade)
            .Text("word", connection, names.WordGroup)
            .Sql();
    // Audience types other clients write ('Kandidatas', 'Mokinys', 'IsejesBaige', 'IsejesKita')
    // have no name here; an unknown one reads "-Unknown-".
    return SqlStatement(
               QStringLiteral(
                   "SELECT m.ID, m.SukurimoData, m.SemestrasID, m.GaliojaNuo, m.GaliojaIki, m.ArAktyvus,"
                   " {semester} AS SemestrasName,"
                   " m.Pavadinimas, m.Gavejas,"
                   " IF(m.Gavejas = 'Mokinys', {students}, IF(m.Gavejas = 'Visi', {everyone}, {parents})) AS "
                   "GavejasName,"
                   " m.GavejoTipas, CASE m.GavejoTipas WHEN 'Kandidatas' THEN '' WHEN 'Mokinys' THEN ''"
                   " WHEN 'IsejesBaige' THEN '' WHEN 'IsejesKita' THEN '' WHEN 'Klase' THEN {class}"
                   " WHEN 'Grupe' THEN {group} WHEN 'Mokytojas' THEN {teachers} ELSE '-Unknown-' END AS "
                   "GavejoTipasName,"
                   " m.KlasesGrupesID, IF(m.KlasesGrupesID > 0 AND (m.GavejoTipas = 'Klase' OR m.GavejoTipas = "
                   "'Grupe'),"
                   " IF(m.GavejoTipas = 'Klase', {className}, {groupName}), '') AS KlaseGrupeName,"
                   " IFNULL(m.SiuntejasID, 0) AS SiuntejasID, {sender} AS SiuntejasName,"
                   " CONVERT(REPLACE(Concat(SUBSTRING(m.Tekstas, 1, 50), IF(CHAR_LENGTH(m.Tekstas) > 50, '...', "
                   "'')),"
                   " '\r\n', ' '), CHAR(255)) AS Tekstas,"
                   " m.Tekstas AS TekstasFull "
                   "FROM skelbimai m "
                   "JOIN am_sem s ON m.SemestrasID = s.ID "
                   "JOIN am a ON s.MetaiID = a.ID "
                   "LEFT JOIN mokytojai mok ON m.SiuntejasID = mok.ID "
                   "LEFT JOIN mokiniai_grupes g ON m.KlasesGrupesID = g.ID "
                   "LEFT JOIN am_sem_klases k ON m.KlasesGrupesID = k.ID "
                   "LEFT JOIN mokytojai km ON k.MokytojoID = km.ID "
                   "{where} ORDER BY m.SukurimoData DESC, m.ID DESC  LIMIT {offset}, {pageSize} ; "))
        .Fragment("semester", SemesterNameSql)
        .Text("students", connection, names.Students)
        .Text("everyone", connection, names.Everyone)
        .Text("parents", connection, names.Parents)
        .Text("class", connection, names.Class)
        .Text("group", connection, names.Group)
        .Text("teachers", connection, names.Teachers)
        .Fragment("className", className)
        .Fragment("groupName", groupName)
        .Fragment("sender", Global::MokytojasName(QStringLiteral("mok.")))
        .Fragment("where", where)
        .Int("offset", offset)
        .Int("pageSize", pageSize)
        .Sql();
}

}  // namespace

// Passes the shared list statement a condition with three alternatives: the user sent the
// announcement, it is of type 'Mokytojas' with KlasesGrupesID equal to the user's ID, or it is of
// type 'Mokytojas' with KlasesGrupesID 0.
QString AnnouncementPage(unsigned int userId, int offset, int pageSize, const ListNames& names,
                         TAbsDBConnect& connection) {
    return Announcements(SqlStatement(QStringLiteral(" WHERE (m.SiuntejasID = {user} or (m.GavejoTipas = 'Mokytojas' "
                                                     "&& m.KlasesGrupesID = {user}) or (m.GavejoTipas = 'Mokytojas' "
                                                     "&& m.KlasesGrupesID = 0)) "))
                             .Int("user", userId)
                             .Sql(),
                         offset, pageSize, names, connection);
}

// Reuses the list statement with the ID as its condition and offset 0; pageSize only fills the
// LIMIT, so any value of 1 or more returns the row when it exists.
QString Announcement(int announcementId, int pageSize, const ListNames& names, TAbsDBConnect& connection) {
    return Announcements(
        SqlStatement(QStringLiteral("WHERE m.ID = {announcement}")).Int("announcement", announcementId).Sql(), 0,
        pageSize, names, connection);
}

// Uses the same "year, semester" expression as the list, so a semester or year without a name
// still reads "-ID:n-" here.
QString SemesterName(int semesterId) {
    return SqlStatement(QStringLiteral("SELECT {name} AS SemestrasName FROM am_sem s JOIN am a ON s.MetaiID = a.ID "
                                       "WHERE s.ID = {semester};"))
        .Fragment("name", SemesterNameSql)
        .Int("semester", semesterId)
        .Sql();
}

// Returns no row when no teacher has this ID; the name is formatted by the same MokytojasName
// expression as the list's sender column.
QString SenderName(unsigned int userId) {
    return SqlStatement(QStringLiteral("SELECT {name} AS SiuntejasName FROM mokytojai mok WHERE mok.ID = {user}"))
        .Fragment("name", Global::MokytojasName(QStringLiteral("mok.")))
        .Int("user", userId)
        .Sql();
}

// Deletes at most the one row with this ID. A row whose SiuntejasID is NULL or another teacher's
// is never deleted, and a refused delete simply affects no row.
QString DeleteOwnAnnouncement(int announcementId, unsigned int userId) {
    return SqlStatement(QStringLiteral("DELETE FROM skelbimai WHERE ID = {announcement} AND (SiuntejasID IS NOT NULL "
                                       "AND SiuntejasID = {user}) AND {active};"))
        .Int("announcement", announcementId)
        .Int("user", userId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// An exact, case-sensitive comparison. Only these two types keep their KlasesGrupesID when saved;
// every other type stores 0.
bool IsClassOrGroup(const QString& audienceType) {
    return audienceType == QLatin1String("Klase") || audienceType == QLatin1String("Grupe");
}

// fields collects each column name with its SQL value text. Names and Values feed the INSERT, and
// Assignments feeds the UPDATE.
QString SaveAnnouncement(const TSkelbimasData& record, unsigned int written, unsigned int userId,
                         TAbsDBConnect& connection) {
    const bool isNew = record.ID == 0;
    // A new row has no stored values to keep, so an insert writes every field whatever the written
    // bits say.
    if (isNew) written = TSkelbimasData::WriteAll;
    SqlColumns fields;
    if (isNew) {
        // Creation time, semester and sender are set only on insert and never changed by an
        // update; a SiuntejasID of 0 is stored as NULL.
        fields.Add("SukurimoData", QStringLiteral("Now()"))
            .Add("SemestrasID", QString::number(record.SemestrasID))
            .Add("SiuntejasID", record.SiuntejasID == 0 ? QStringLiteral("NULL") : QString::number(record.SiuntejasID));
    }
    // An announcement to teachers goes to all of them: its audience is always 'Visi'.
    if (written & TSkelbimasData::WriteAudience)
        fields
            .Add("GavejoTipas",
                 SqlStatement(QStringLiteral("{type}")).Text("type", connection, record.GavejoTipas).Sql())
            .Add("Gavejas",
                 SqlStatement(QStringLiteral("{audience}"))
                     .Text("audience", connection,
                           record.GavejoTipas == QLatin1String("Mokytojas") ? QStringLiteral("Visi") : record.Gavejas)
                     .Sql())
            .Add("KlasesGrupesID", QString::number(IsClassOrGroup(record.GavejoTipas) ? record.KlasesGrupesID : 0));
    // The title goes through Text, which escapes and quotes it. The body below uses
    // TextKeepingLineBreaks so that its line breaks survive.
    if (written & TSkelbimasData::WriteTitle)
        fields.Add("Pavadinimas",
                   SqlStatement(QStringLiteral("{title}")).Text("title", connection, record.Pavadinimas).Sql());
    if (written & TSkelbimasData::WriteText)
        fields.Add(
            "Tekstas",
            SqlStatement(QStringLiteral("{text}")).TextKeepingLineBreaks("text", connection, record.Tekstas).Sql());
    // Both validity bounds go in through Date, each written only when its bit is set.
    if (written & TSkelbimasData::WriteFrom)
        fields.Add("GaliojaNuo", SqlStatement(QStringLiteral("{from}")).Date("from", record.GaliojaNuo).Sql());
    if (written & TSkelbimasData::WriteTo)
        fields.Add("GaliojaIki", SqlStatement(QStringLiteral("{to}")).Date("to", record.GaliojaIki).Sql());
    // The flag is stored as 1 or 0.
    if (written & TSkelbimasData::WriteActive) fields.Add("ArAktyvus", QString::number(record.ArAktyvus ? 1 : 0));
    // Nothing is written once the signed-in teacher is switched off or removed.
    if (isNew)
        return SqlStatement(
                   QStringLiteral("INSERT INTO skelbimai ({columns}) SELECT {values} FROM DUAL WHERE {active};"))
            .Fragment("columns", fields.Names())
            .Fragment("values", fields.Values())
            .Fragment("active", Global::SignedInTeacherActiveSql())
            .Sql();
    // Nothing changed: the update still tells whether the announcement is there and the user's.
    if (fields.IsEmpty()) fields.Add("ID", QStringLiteral("ID"));
    // Only the sender changes an announcement, while she is there and active.
    return SqlStatement(QStringLiteral("UPDATE skelbimai SET {fields} WHERE ID = {announcement} AND SiuntejasID = "
                                       "{user} AND {active};"))
        .Fragment("fields", fields.Assignments())
        .Int("announcement", record.ID)
        .Int("user", userId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Returns a row only when the announcement exists, the user is its sender and the signed-in
// teacher is active, so an empty result does not tell which of these failed.
QString OwnAnnouncement(int announcementId, unsigned int userId) {
    return SqlStatement(
               QStringLiteral(
                   "SELECT ID FROM skelbimai WHERE ID = {announcement} AND SiuntejasID = {user} AND {active};"))
        .Int("announcement", announcementId)
        .Int("user", userId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Lists the rows of skelbimai_failai that point to the announcement; an announcement without files
// gives an empty result.
QString AnnouncementFiles(int announcementId) {
    return SqlStatement(QStringLiteral("SELECT Pavadinimas, Failas FROM skelbimai_failai WHERE SkelbimoID = "
                                       "{announcement};"))
        .Int("announcement", announcementId)
        .Sql();
}

}  // namespace SkelbimaiSql
