/*
 * Builds the SQL text for the lesson card's topic and homework file rows and its named links; each
 * function returns a statement string that the caller runs or opens. Table and OwnerColumn choose
 * the table and owner column from the Attachment kind, so each file statement is written once for
 * both kinds and the two always agree for one kind. IDs go in through Int, and texts through Text
 * or TextKeepingLineBreaks with the connection. DeleteStoredFile, InsertFile, DeleteLink, SaveLink
 * and LinkWhileActive add Global::SignedInTeacherActiveSql as a condition, so they match or select
 * nothing while it is false.
 */
#include "lessoncard/Vesmarfailaisql.h"

#include <QStringList>

#include "core/GlobalAccess.h"
#include "core/db/Sqlstatement.h"

namespace VesmarFailaiSql {

namespace {

// Topic selects the topic table; the only other kind, Homework, selects the homework table.
// OwnerColumn and LinkKind make the same two-way choice.
QString Table(Attachment kind) {
    return kind == Attachment::Topic ? QStringLiteral("pam_faktas_temos_failai")
                                     : QStringLiteral("pam_faktas_temos_uzd_failai");
}

QString OwnerColumn(Attachment kind) {
    return kind == Attachment::Topic ? QStringLiteral("TemosID") : QStringLiteral("UzduotiesID");
}

}  // namespace

// Only the table and column names come in as fragments; the owner ID is a number. Ordering by ID
// gives the rows in the order they were inserted.
QString StoredFiles(Attachment kind, unsigned int ownerId) {
    return SqlStatement(QStringLiteral("SELECT ID, Pavadinimas FROM {table} WHERE {owner} = {id} ORDER BY ID;"))
        .Fragment("table", Table(kind))
        .Fragment("owner", OwnerColumn(kind))
        .Int("id", ownerId)
        .Sql();
}

// No owner condition, so a row of any topic or homework naming the object counts. LIMIT 1 returns
// at most one ID.
QString FileNamingObject(Attachment kind, const QString& object, TAbsDBConnect& connection) {
    return SqlStatement(QStringLiteral("SELECT ID FROM {table} WHERE Failas = {object} LIMIT 1;"))
        .Fragment("table", Table(kind))
        .Text("object", connection, object)
        .Sql();
}

// Both the row ID and the owner must match, so a row ID belonging to another topic or homework
// gives no row.
QString StoredFile(Attachment kind, int rowId, unsigned int ownerId) {
    return SqlStatement(QStringLiteral(
                            "SELECT Failas, Pavadinimas, ID FROM {table} WHERE ID = {row} AND {owner} = {id} LIMIT 1;"))
        .Fragment("table", Table(kind))
        .Int("row", rowId)
        .Fragment("owner", OwnerColumn(kind))
        .Int("id", ownerId)
        .Sql();
}

// Matches by row ID alone, with no owner check. The active condition makes it delete nothing while
// the signed-in teacher is not active.
QString DeleteStoredFile(Attachment kind, int rowId) {
    return SqlStatement(QStringLiteral("DELETE FROM {table} WHERE ID = {row} AND {active};"))
        .Fragment("table", Table(kind))
        .Int("row", rowId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// The LEFT JOIN keeps the topic row when it has no homework, and IFNULL turns the missing homework
// ID into 0. A lesson without a topic row gives no row at all.
QString CurrentTopicAndHomework(unsigned int lessonId) {
    return SqlStatement(
               QStringLiteral("SELECT t.ID as temosID, IFNULL(u.ID, 0) as uzduotiesID  FROM pam_faktas_temos "
                              "as t LEFT JOIN pam_faktas_temos_uzd as u ON u.TemosID = t.ID WHERE t.PamokosID = "
                              "{lesson};"))
        .Int("lesson", lessonId)
        .Sql();
}

// INSERT ... SELECT FROM DUAL WHERE {active}: while the condition is false, the SELECT yields no
// row, so nothing is inserted.
QString InsertFile(Attachment kind, const QString& name, const QString& object, unsigned int ownerId,
                   TAbsDBConnect& connection) {
    return SqlStatement(
               QStringLiteral("INSERT INTO {table}(Pavadinimas,Failas,{owner}) SELECT {name},{object},{id} FROM DUAL "
                              "WHERE {active};"))
        .Fragment("table", Table(kind))
        .Fragment("owner", OwnerColumn(kind))
        .Text("name", connection, name)
        .Text("object", connection, object)
        .Int("id", ownerId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Carries no active condition and moves every row of previousId, whatever its count, onto
// currentId.
QString Relink(Attachment kind, unsigned int currentId, unsigned int previousId) {
    return SqlStatement(QStringLiteral("UPDATE {table} SET {owner} = {current} WHERE {owner} = {previous};"))
        .Fragment("table", Table(kind))
        .Fragment("owner", OwnerColumn(kind))
        .Int("current", currentId)
        .Int("previous", previousId)
        .Sql();
}

// For example, lesson 12, topic 5, homework 7 gives "12_5_" for a topic and "12_5_7_" for a
// homework. homeworkId is ignored for a topic.
QString ObjectPrefix(Attachment kind, unsigned int lessonId, unsigned int topicId, unsigned int homeworkId) {
    QString prefix = QString::number(lessonId) + QLatin1Char('_') + QString::number(topicId) + QLatin1Char('_');
    if (kind == Attachment::Homework) prefix += QString::number(homeworkId) + QLatin1Char('_');
    return prefix;
}

// For prefix "12_5_" and name "plan.docx", the parts are "12_5_" and "_plan.docx"; the time goes
// between them.
StoreObjects::NameForm ObjectForm(const QString& prefix, const QString& name) {
    return {prefix, QLatin1Char('_') + name};
}

// Both tables are listed with their Failas column because the two kinds keep their objects in the
// same lesson-data place.
StoreObjects::Shelf Objects() {
    return {.LessonData = true,
            .NamedBy = {{Table(Attachment::Topic), QStringLiteral("Failas")},
                        {Table(Attachment::Homework), QStringLiteral("Failas")}}};
}

// Topic gives "tema"; Homework gives "uzduotis".
QString LinkKind(Attachment kind) {
    return kind == Attachment::Topic ? QStringLiteral("tema") : QStringLiteral("uzduotis");
}

// kind is LinkKind's word.
QString LinkNames(unsigned int lessonId, const QString& kind) {
    // Without an active condition, this reads the names of every link of that kind for the lesson.
    // Here kind sits between quotes in the statement text.
    return SqlStatement(
               QStringLiteral("SELECT Pavadinimas FROM pam_faktas_nuorodos WHERE PamokosID = {lesson} and Tipas "
                              "= '{kind}';"))
        .Int("lesson", lessonId)
        .Fragment("kind", kind)
        .Sql();
}

// A link is matched exactly by lesson, kind and name, and nothing is deleted while the teacher is
// not active.
QString DeleteLink(unsigned int lessonId, const QString& kind, const QString& name, TAbsDBConnect& connection) {
    return SqlStatement(QStringLiteral("DELETE FROM pam_faktas_nuorodos WHERE PamokosID = {lesson} and Tipas = {kind} "
                                       "and Pavadinimas = {name} AND {active};"))
        .Int("lesson", lessonId)
        .TextKeepingLineBreaks("kind", connection, kind)
        .TextKeepingLineBreaks("name", connection, name)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Reads regardless of the teacher's state, unlike LinkWhileActive.
QString Link(unsigned int lessonId, const QString& kind, const QString& name, TAbsDBConnect& connection) {
    return SqlStatement(QStringLiteral("select ID, PamokosID, Pavadinimas, Nuoroda from pam_faktas_nuorodos where "
                                       "PamokosID = {lesson} AND Tipas = {kind} AND Pavadinimas = {name};"))
        .Int("lesson", lessonId)
        .TextKeepingLineBreaks("kind", connection, kind)
        .TextKeepingLineBreaks("name", connection, name)
        .Sql();
}

// Same match as Link plus the active condition, so a row comes back only when both hold.
QString LinkWhileActive(unsigned int lessonId, const QString& kind, const QString& name, TAbsDBConnect& connection) {
    return SqlStatement(
               QStringLiteral("SELECT ID FROM pam_faktas_nuorodos WHERE PamokosID = {lesson} AND Tipas = {kind} "
                              "AND Pavadinimas = {name} AND {active};"))
        .Int("lesson", lessonId)
        .TextKeepingLineBreaks("kind", connection, kind)
        .TextKeepingLineBreaks("name", connection, name)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

QString SaveLink(unsigned int lessonId, const QString& kind, const std::optional<QString>& name,
                 const std::optional<QString>& address, const QString& oldName, TAbsDBConnect& connection) {
    // For a new link, a nullopt name or address is written as an empty text through value_or. ON
    // DUPLICATE KEY UPDATE replaces only the address of a row that collides on the table's unique
    // key. While the teacher is inactive, the SELECT yields no row, so there is neither an insert
    // nor an update.
    if (oldName.isEmpty())
        return SqlStatement(QStringLiteral("INSERT INTO pam_faktas_nuorodos (PamokosID, Tipas, Pavadinimas, Nuoroda) "
                                           "SELECT {lesson}, {kind}, {name}, {address} FROM DUAL WHERE {active} "
                                           "ON DUPLICATE KEY UPDATE Nuoroda = {address} "))
            .Int("lesson", lessonId)
            .Fragment("active", Global::SignedInTeacherActiveSql())
            .TextKeepingLineBreaks("kind", connection, kind)
            .TextKeepingLineBreaks("name", connection, name.value_or(QString()))
            .TextKeepingLineBreaks("address", connection, address.value_or(QString()))
            .Sql();
    // The SET list holds only the parts given. With a name and no address it is "Pavadinimas =
    // '…'"; with both, the two are joined by ", ".
    QStringList assignments;
    if (name)
        assignments << SqlStatement(QStringLiteral("Pavadinimas = {name}"))
                           .TextKeepingLineBreaks("name", connection, *name)
                           .Sql();
    if (address)
        assignments << SqlStatement(QStringLiteral("Nuoroda = {address}"))
                           .TextKeepingLineBreaks("address", connection, *address)
                           .Sql();
    // Nothing changed: the link is written as it stands (the row changes not).
    if (assignments.isEmpty()) assignments << QStringLiteral("Pavadinimas = Pavadinimas");
    // The row is found by its old name, so a given name renames it.
    return SqlStatement(QStringLiteral("UPDATE pam_faktas_nuorodos SET {assignments} "
                                       "WHERE PamokosID = {lesson} AND Tipas = {kind} AND Pavadinimas = {oldName} AND "
                                       "{active} "))
        .Fragment("assignments", assignments.join(QStringLiteral(", ")))
        .Int("lesson", lessonId)
        .TextKeepingLineBreaks("kind", connection, kind)
        .TextKeepingLineBreaks("oldName", connection, oldName)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

}  // namespace VesmarFailaiSql
