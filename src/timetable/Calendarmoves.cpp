#include "timetable/Calendarmoves.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "register/Fdienynas.h"

namespace CalendarMoves {

namespace {

QString Num(int value) {
    return QString::number(value);
}

QString Day(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

bool ChangedItems::Contains(int number) const {
    return std::find(Numbers.begin(), Numbers.end(), number) != Numbers.end();
}

int DayInSameWeek(int weekday, int entryDay) {
    return entryDay > 7 ? TFormDienynas::SecondWeekDay(weekday) : weekday;
}

int TwinDay(int day) {
    return day <= 7 ? day + 7 : day - 7;
}

QString SlotSql(int semesterId, const QString& time) {
    return QStringLiteral(" SELECT l.ID, l.Pradzia, l.Pabaiga From am_sem_pamokulaikas l ") +
           QStringLiteral(" JOIN am_sem sem ON l.SemestrasID = sem.ID ") + QStringLiteral(" WHERE ") +
           QStringLiteral("l.SemestrasID = ") + Num(semesterId) + QStringLiteral(" AND ('") + time +
           QStringLiteral("' BETWEEN l.Pradzia AND l.Pabaiga) ORDER BY Pradzia ASC, EilesNr ASC LIMIT 1;");
}

QString LessonOwnerSql(int lessonId) {
    return QStringLiteral(" SELECT MokytojoID, Data FROM pam_faktas WHERE ID = ") + Num(lessonId) +
           QStringLiteral(" ; ");
}

QString LessonMoveSql(int lessonId, const QDate& day, int slotId, const QString& start, const QString& end) {
    return QStringLiteral(" UPDATE pam_faktas SET Data = '") + Day(day) + QStringLiteral("', ") +
           QStringLiteral(" EilesNr = ") + Num(slotId) + QStringLiteral(", ") + QStringLiteral(" Pradzia = '") + start +
           QStringLiteral("', ") + QStringLiteral(" Pabaiga = '") + end + QStringLiteral("' ") +
           QStringLiteral(" WHERE ID = ") + Num(lessonId);
}

QString EntrySql(int entryId) {
    return QStringLiteral(" Select ") +
           QStringLiteral(
               " m.ID, m.TvarkDetID, m.MokytojoID, m.PatalposID, m.GrupesID, m.KlasesID, m.KlasesGrupesID, ") +
           QStringLiteral(" IFNULL(GrupesID, 0) as GrupesID, IFNULL(KlasesID, 0) as KlasesID, ") +
           QStringLiteral(" d.TvarkID, d.SavaitesDiena, d.PamokosNr, d.TvarkObjID, ") +
           QStringLiteral(
               " Convert(IF(m.GaliojaNuo != '0001-01-01', m.GaliojaNuo, IF(d.GaliojaNuo != '0001-01-01', "
               "d.GaliojaNuo, '0001-01-01')), DATETIME) as GaliojaNuo, ") +
           QStringLiteral(
               " Convert(IF(m.GaliojaIki != '0001-01-01', m.GaliojaIki, IF(d.GaliojaIki != '0001-01-01', "
               "d.GaliojaIki, '0001-01-01')), DATETIME) as GaliojaIki ") +
           QStringLiteral(" From am_sem_tvark_det_klasmokt m ") +
           QStringLiteral(" Join am_sem_tvark_det d on d.ID = m.TvarkDetID ") + QStringLiteral(" Where m.ID = ") +
           Num(entryId) + QStringLiteral("; ");
}

QString FindTwinTimetableRows(int entryId, const QString& dayList) {
    return QStringLiteral(" SELECT SD.TvarkDetKlasMokID, SD.TvarkDetID, SD.SavaitesDiena  ") +
           QStringLiteral(" FROM am_sem_tvark_det_klasmokt m ") +
           QStringLiteral(" JOIN am_sem_tvark_det d ON d.ID = m.TvarkDetID ") + QStringLiteral(" JOIN( ") +
           QStringLiteral(
               " select d.ID as TvarkDetID, d.TvarkID, d.SavaitesDiena, d.PamokosNr, d.TvarkObjID, "
               "d.Pradzia as PradziaD, d.Pabaiga as PabaigaD, ") +
           QStringLiteral(
               " d.GaliojaNuo as GaliojaNuoD, d.GaliojaIki as GaliojaIkiD, m.GaliojaNuo as GaliojaNuoM, "
               "m.GaliojaIki as GaliojaIkiM, ") +
           QStringLiteral(
               " m.ID as TvarkDetKlasMokID, m.MokytojoID, m.PatalposID, m.KlasesGrupesID, m.Pradzia as "
               "PradziaM, m.Pabaiga as PabaigaM ") +
           QStringLiteral(" FROM am_sem_tvark_det d ") +
           QStringLiteral(" JOIN am_sem_tvark_det_klasmokt m ON m.TvarkDetID = d.ID ") +
           QStringLiteral(" WHERE SavaitesDiena IN(") + dayList + QStringLiteral(") ") +
           QStringLiteral(" ) as SD on  SD.TvarkID = d.TvarkID AND ") +
           QStringLiteral(" SD.PamokosNr = d.PamokosNr  AND ") + QStringLiteral(" SD.TvarkObjID = d.TvarkObjID  AND ") +
           QStringLiteral(" if(d.Pradzia IS NULL, SD.PradziaD IS NULL AND SD.PabaigaD IS NULL, ") +
           QStringLiteral(" SD.PradziaD = d.Pradzia  AND SD.PabaigaD = d.Pabaiga) AND ") +
           QStringLiteral(" SD.MokytojoID = m.MokytojoID  AND ") +
           QStringLiteral(" SD.PatalposID = m.PatalposID  AND ") +
           QStringLiteral(" SD.KlasesGrupesID = m.KlasesGrupesID  AND ") +
           QStringLiteral(" if(m.Pradzia IS NULL, SD.PradziaM IS NULL AND SD.PabaigaM IS NULL, ") +
           QStringLiteral(" SD.PradziaM = m.Pradzia  AND SD.PabaigaM = m.Pabaiga) AND ") +
           QStringLiteral(" SD.GaliojaNuoD = d.GaliojaNuo AND ") +
           QStringLiteral(" SD.GaliojaIkiD = d.GaliojaIki AND") +
           QStringLiteral(" SD.GaliojaNuoM = m.GaliojaNuo AND ") + QStringLiteral(" SD.GaliojaIkiM = m.GaliojaIki ") +
           QStringLiteral(" WHERE m.ID = ") + Num(entryId) + QStringLiteral(" ; ");
}

bool IsClassOrGroupText(const QString& text) {
    // Anchored at both ends: "$" alone would let a final line feed through.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[KG][0-9]+")));
    return form.match(text).hasMatch();
}

QString CellUpsertSql(const TimetableRowMove& move) {
    return QStringLiteral(" INSERT INTO am_sem_tvark_det (TvarkID, SavaitesDiena, PamokosNr, TvarkObjID) ") +
           QStringLiteral(" VALUES ( ") + QStringLiteral(" ") + Num(move.TvarkID) + QStringLiteral(", ") +
           QStringLiteral(" ") + Num(move.NewDay) + QStringLiteral(", ") + QStringLiteral(" ") + Num(move.SlotId) +
           QStringLiteral(", ") + QStringLiteral(" ") + Num(move.TvarkObjID) + QStringLiteral(" ") +
           QStringLiteral(" ) ") + QStringLiteral(" on duplicate key update ") +
           QStringLiteral(" ID = LAST_INSERT_ID(ID); ");
}

QString EntryUpsertSql(const TimetableRowMove& move, int newCell, const QString& escapedClassOrGroup) {
    const int classOrGroup = move.GrupesID != 0 ? move.GrupesID : move.KlasesID;
    QString sql = QStringLiteral(
        " INSERT INTO am_sem_tvark_det_klasmokt (TvarkDetID, MokytojoID, PatalposID, KlasesGrupesID, GaliojaNuo, "
        "GaliojaIki, ");
    if (!move.SameTimes) sql += QStringLiteral(" Pradzia, Pabaiga, ");
    sql += move.GrupesID != 0 ? QStringLiteral(" GrupesID ") : QStringLiteral(" KlasesID ");
    sql += QStringLiteral(" ) VALUES ( ") + QStringLiteral(" ") + Num(newCell) + QStringLiteral(", ") +
           QStringLiteral(" ") + Num(move.MokytojoID) + QStringLiteral(", ") + QStringLiteral(" ") +
           Num(move.PatalposID) + QStringLiteral(", ") + QStringLiteral(" '") + escapedClassOrGroup +
           QStringLiteral("', ") + QStringLiteral(" '") + Day(move.GaliojaNuo) + QStringLiteral("', ") +
           QStringLiteral(" '") + Day(move.GaliojaIki) + QStringLiteral("', ");
    if (!move.SameTimes)
        sql += QStringLiteral(" '") + move.Start + QStringLiteral("', ") + QStringLiteral(" '") + move.End +
               QStringLiteral("', ");
    sql += QStringLiteral(" ") + Num(classOrGroup) + QStringLiteral(" ") + QStringLiteral(" ) ") +
           QStringLiteral(" on duplicate key update ") + QStringLiteral(" ID = LAST_INSERT_ID(ID) ");
    sql += move.SameTimes ? QStringLiteral(", Pradzia = NULL, Pabaiga = NULL ")
                          : QStringLiteral(", Pradzia = '") + move.Start + QStringLiteral("', Pabaiga = '") + move.End +
                                QStringLiteral("' ");
    return sql + QStringLiteral(" ; ");
}

QString EntryDeleteSql(int entryId) {
    return QStringLiteral(" DELETE FROM am_sem_tvark_det_klasmokt WHERE ID = ") + Num(entryId) + QStringLiteral(" ; ");
}

QString SubstitutionLinksSql(const std::vector<int>& entryIds) {
    QStringList ids;
    for (const int id : entryIds) ids << Num(id);
    const QString list = ids.isEmpty() ? QStringLiteral("0") : ids.join(QStringLiteral(", "));
    return QStringLiteral(" SELECT COUNT(*) FROM am_sem_tvark_det_klasmokt WHERE PavaduojaKlasmoktID IN (") + list +
           QStringLiteral(") OR (ID IN (") + list + QStringLiteral(") AND PavaduojaKlasmoktID > 0) ; ");
}

QString EntryLockedSql(int entryId) {
    return QStringLiteral(" SELECT IFNULL(MAX(ArUzrakintas), 0) FROM am_sem_tvark_det_klasmokt WHERE ID = ") +
           Num(entryId) + QStringLiteral(" ; ");
}

std::optional<Message> SaveMessage(int itemCount, int changedCount, bool saved, bool failed) {
    if (itemCount <= 0 || changedCount <= 0) return std::nullopt;
    if (saved && !failed) return Message{385, 4};
    if (saved) return Message{421, 1};
    return Message{422, 1};
}

}  // namespace CalendarMoves
