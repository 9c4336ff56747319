#include "timetable/Calendarlessons.h"

namespace CalendarLessons {

namespace {

QString Day(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

QString SubstituteSql(int entryId, const QDate& day) {
    return QStringLiteral(
               " SELECT "
               " concat(mk.Vardas, ' ', mk.Pavarde, ' [', "
               " substr(IFNULL(k2.Pradzia, IFNULL(d2.Pradzia, l2.Pradzia)),1,5), ' - ', "
               " substr(IFNULL(k2.Pabaiga, IFNULL(d2.Pabaiga, l2.Pabaiga)), 1,5), ']') AS Pavaduotojas "
               " FROM am_sem_tvark_det_klasmokt k1 "
               " JOIN am_sem_tvark_det_klasmokt k2 on k2.PavaduojaKlasmoktID = k1.ID "
               " JOIN am_sem_tvark_det d2 on d2.ID = k2.TvarkDetID "
               " JOIN am_sem_pamokulaikas l2 ON l2.ID = d2.PamokosNr "
               " JOIN mokytojai mk on mk.ID = k2.MokytojoID "
               " WHERE k1.ID = %1 "
               " AND ( "
               " '%2' BETWEEN "
               " IF(k2.GaliojaNuo != '0001-01-01', k2.GaliojaNuo, IF(d2.GaliojaNuo != '0001-01-01', d2.GaliojaNuo, "
               "'%2')) "
               " AND "
               " IF(k2.GaliojaIki != '0001-01-01', k2.GaliojaIki, IF(d2.GaliojaIki != '0001-01-01', d2.GaliojaIki, "
               "'%2')) "
               " ) "
               " ; ")
        .arg(entryId)
        .arg(Day(day));
}

QString SubstitutedTeacherSql(int entryId) {
    return QStringLiteral(
               " SELECT  k2.MokytojoID as PavaduosimID  FROM am_sem_tvark_det_klasmokt k1  JOIN "
               "am_sem_tvark_det_klasmokt k2 on k2.ID = k1.PavaduojaKlasmoktID  WHERE k1.ID = %1 ; ")
        .arg(entryId);
}

QString EntryQuestion(const QString& substitute, const QString& substitutedBy, const QString& makeLesson) {
    if (substitute.isEmpty()) return makeLesson;
    return substitutedBy + QLatin1Char(' ') + substitute + QStringLiteral(".\n") + makeLesson;
}

QString FromEntrySql(int entryId, const QDate& day, int substitutedTeacher) {
    return QStringLiteral("CALL VESMAR_ADD_NEW_FROM_TVARKARASTIS(%1, '%2',%3); ")
        .arg(entryId)
        .arg(Day(day), substitutedTeacher != 0 ? QString::number(substitutedTeacher) : QStringLiteral("NULL"));
}

QString RegisterSemesterSql(int registerId, const QDate& day) {
    return QStringLiteral(
               "select IF('%1' BETWEEN DataNuo AND ADDDATE(DataIki, INTERVAL 1 DAY), TRUE,FALSE), Substr(DataIki, 1, "
               "10) as DataIki from am_sem join dienynai on am_sem.ID = dienynai.SemestrasID WHERE dienynai.ID = %2;")
        .arg(Day(day))
        .arg(registerId);
}

QString WithKnownTimeSql(int registerId, const QDate& day, QTime start, QTime end) {
    return QStringLiteral("CALL VESMAR_ADD_NEW_WITH_KNOWN_TIME(%1, '%2', '%3', '%4');")
        .arg(registerId)
        .arg(Day(day), start.toString(QStringLiteral("HH:mm:ss")), end.toString(QStringLiteral("HH:mm:ss")));
}

}  // namespace CalendarLessons
