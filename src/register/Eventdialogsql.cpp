/*
 * Builds the SQL of the two event dialogs as text: a type's task, a new occurrence, one
 * occurrence's date, a day's occurrences not yet on a student, and an attach. Both writes are
 * INSERT ... SELECT with the signed-in teacher's active condition as their WHERE, so an inactive
 * teacher's write inserts nothing instead of failing.
 */
#include "register/Eventdialogsql.h"

#include "core/GlobalAccess.h"
#include "core/db/Sqlstatement.h"

namespace EventDialogSql {

QString EventTask(int eventTypeId) {
    // The scalar subquery makes the statement return one row even for an unknown type, with
    // Uzduotis then NULL.
    return SqlStatement(QStringLiteral("SELECT (SELECT Uzduotis FROM ivykiai WHERE ID = {type}) AS Uzduotis"))
        .Int("type", eventTypeId)
        .Sql();
}

QString AddOccurrence(int eventTypeId, TDateTime day, TAbsDBConnect& connection, const QString& description) {
    return SqlStatement(QStringLiteral("INSERT INTO ivykiai_faktas (IvykioID, IvykioData, Aprasymas) SELECT {type}, "
                                       "{day}, {description} FROM DUAL WHERE {active};"))
        .Int("type", eventTypeId)
        .Date("day", day)
        .TextKeepingLineBreaks("description", connection, description)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

QString OccurrenceDate(int occurrenceId) {
    return SqlStatement(QStringLiteral("SELECT IvykioData FROM ivykiai_faktas WHERE ID = {occurrence}"))
        .Int("occurrence", occurrenceId)
        .Sql();
}

// The LEFT JOIN on this student plus IS NULL keeps only occurrences the student lacks. A type with
// an empty name shows as '-ID:5- [3]' for type 5 worth 3 points.
QString OccurrencesOfDate(int studentId, TDateTime day) {
    return SqlStatement(
               QStringLiteral("SELECT faktas.ID, Concat(IF(m.Pavadinimas = '', Concat('-ID:', m.ID, '-'), "
                              "m.Pavadinimas), ' [', m.BaluSkc, ']') AS Pavadinimas, faktas.Aprasymas, m.BaluSkc "
                              "FROM ivykiai_faktas faktas "
                              "JOIN ivykiai m ON faktas.IvykioID = m.ID "
                              "LEFT JOIN ivykiai_faktas_mok mok ON mok.IvykioFaktoID = faktas.ID AND mok.MokinioID = "
                              "{student} WHERE faktas.IvykioData = {day} AND mok.MokinioID IS NULL;"))
        .Int("student", studentId)
        .Date("day", day)
        .Sql();
}

// The LEFT JOIN keeps an occurrence whose type row is gone, with Sprendimas then NULL. LIMIT 1
// caps the insert at one row, and ViesumoTipas and SprIvykdytas always start at 0.
QString AttachOccurrence(int occurrenceId, int studentId, int points, TAbsDBConnect& connection, const QString& note) {
    // The row comes from the occurrence's own: an occurrence deleted meanwhile gives none.
    return SqlStatement(QStringLiteral("INSERT INTO ivykiai_faktas_mok (IvykioFaktoID, MokinioID, BaluSkc, "
                                       "ViesumoTipas, Pastaba, SprendimoData, Sprendimas, SprIvykdytas) "
                                       "SELECT f.ID, {student}, {points}, 0, {note}, NOW(), k.Uzduotis, 0 "
                                       "FROM ivykiai_faktas f LEFT JOIN ivykiai k ON f.IvykioID = k.ID "
                                       "WHERE f.ID = {occurrence} AND {active} LIMIT 1;"))
        .Int("occurrence", occurrenceId)
        .Int("student", studentId)
        .Int("points", points)
        .TextKeepingLineBreaks("note", connection, note)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

}  // namespace EventDialogSql
