/*
 * Builds the SQL texts the calendar runs when a lesson is opened or made from an entry or an empty
 * place: finding the entry's substitute and the teacher it substitutes, the question to ask, the
 * two creating CALLs and the register's semester check. Each function fills the named placeholders
 * of one statement through SqlStatement and returns the finished text without running it. The
 * caller decides the order and reads the rows. Both CALLs take their first argument as the
 * fragment Global builds from the ID, not as a bare number.
 */
#include "timetable/Calendarlessons.h"

#include "core/GlobalAccess.h"
#include "core/db/Sqlstatement.h"

namespace CalendarLessons {

// Times fall back from the substitute entry to its cell and then to the slot's bell times, and
// substr(...,1,5) keeps hh:mm. The date window takes the substitute entry's own
// GaliojaNuo/GaliojaIki, else its cell's. Where both are '0001-01-01' the day is compared with
// itself, so that end of the range always holds.
QString SubstituteSql(int entryId, const QDate& day) {
    return SqlStatement(
               QStringLiteral(" SELECT "
                              " concat(mk.Vardas, ' ', mk.Pavarde, ' [', "
                              " substr(IFNULL(k2.Pradzia, IFNULL(d2.Pradzia, l2.Pradzia)),1,5), ' - ', "
                              " substr(IFNULL(k2.Pabaiga, IFNULL(d2.Pabaiga, l2.Pabaiga)), 1,5), ']') AS Pavaduotojas "
                              " FROM am_sem_tvark_det_klasmokt k1 "
                              " JOIN am_sem_tvark_det_klasmokt k2 on k2.PavaduojaKlasmoktID = k1.ID "
                              " JOIN am_sem_tvark_det d2 on d2.ID = k2.TvarkDetID "
                              " JOIN am_sem_pamokulaikas l2 ON l2.ID = d2.PamokosNr "
                              " JOIN mokytojai mk on mk.ID = k2.MokytojoID "
                              " WHERE k1.ID = {entry} "
                              " AND ( "
                              " {day} BETWEEN "
                              " IF(k2.GaliojaNuo != '0001-01-01', k2.GaliojaNuo, IF(d2.GaliojaNuo != '0001-01-01', "
                              "d2.GaliojaNuo, {day})) "
                              " AND "
                              " IF(k2.GaliojaIki != '0001-01-01', k2.GaliojaIki, IF(d2.GaliojaIki != '0001-01-01', "
                              "d2.GaliojaIki, {day})) "
                              " ) "
                              " ; "))
        .Int("entry", entryId)
        .Date("day", day)
        .Sql();
}

// Joins the entry to the one named in its PavaduojaKlasmoktID, so an entry with no such link
// yields no row.
QString SubstitutedTeacherSql(int entryId) {
    return SqlStatement(
               QStringLiteral(" SELECT  k2.MokytojoID as PavaduosimID  FROM am_sem_tvark_det_klasmokt k1  JOIN "
                              "am_sem_tvark_det_klasmokt k2 on k2.ID = k1.PavaduojaKlasmoktID  WHERE k1.ID = "
                              "{entry} ; "))
        .Int("entry", entryId)
        .Sql();
}

// With substitute "X [08:55 - 09:40]" the text reads substitutedBy, a space, "X [08:55 - 09:40]",
// a full stop and a line feed, then makeLesson.
QString EntryQuestion(const QString& substitute, const QString& substitutedBy, const QString& makeLesson) {
    if (substitute.isEmpty()) return makeLesson;
    return substitutedBy + QLatin1Char(' ') + substitute + QStringLiteral(".\n") + makeLesson;
}

QString FromEntrySql(int entryId, const QDate& day, int substitutedTeacher) {
    SqlStatement sql(QStringLiteral("CALL VESMAR_ADD_NEW_FROM_TVARKARASTIS({entry}, {day},{substituted}); "));
    sql.Fragment("entry", Global::RoutineKeyWhileTeacherActiveSql(entryId)).Date("day", day);
    // The {substituted} placeholder is filled either way. For 0 it gets the literal NULL, so the
    // routine receives no teacher rather than teacher 0.
    if (substitutedTeacher != 0)
        sql.Int("substituted", substitutedTeacher);
    else
        sql.Fragment("substituted", QStringLiteral("NULL"));
    return sql.Sql();
}

// The semester is reached through dienynai.SemestrasID, so a register with no semester row yields
// no row at all.
QString RegisterSemesterSql(int registerId, const QDate& day) {
    return SqlStatement(QStringLiteral("select IF({day} BETWEEN DataNuo AND ADDDATE(DataIki, INTERVAL 1 DAY), "
                                       "TRUE,FALSE), Substr(DataIki, 1, 10) as DataIki from am_sem join dienynai on "
                                       "am_sem.ID = dienynai.SemestrasID WHERE dienynai.ID = {register};"))
        .Date("day", day)
        .Int("register", registerId)
        .Sql();
}

QString WithKnownTimeSql(int registerId, const QDate& day, QTime start, QTime end) {
    return SqlStatement(QStringLiteral("CALL VESMAR_ADD_NEW_WITH_KNOWN_TIME({register}, {day}, {start}, {end});"))
        .Fragment("register", Global::RoutineKeyWhileTeacherActiveSql(registerId))
        .Date("day", day)
        .Time("start", start)
        .Time("end", end)
        .Sql();
}

}  // namespace CalendarLessons
