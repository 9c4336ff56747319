#include "timetable/Tvarkarasciaisql.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace TvarkarasciaiSql {

namespace {

QString Num(long long value) {
    return QString::number(value);
}

// The statement with each ":name" replaced by its value; longer names go first, so that a name
// that begins another is never replaced inside it.
QString Fill(const QString& statement, std::initializer_list<std::pair<const char*, QString>> values) {
    std::vector<std::pair<QString, QString>> ordered;
    for (const auto& [name, value] : values) ordered.emplace_back(QLatin1String(name), value);
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    QString text = statement;
    for (const auto& [name, value] : ordered) text.replace(name, value);
    return text;
}

QString SubjectConditions(const SubjectKey& key, const QString& alias, bool withActivityType) {
    QString text = QStringLiteral(" AND %1TikslineKlase = %2 AND %1DisciplinaID = %3 AND %1LygisID = %4")
                       .arg(alias, Num(key.TikslineKlase), Num(key.DisciplinaID), Num(key.LygisID));
    if (withActivityType) text += QStringLiteral(" AND %1UzsiemimoTipasID = %2").arg(alias, Num(key.UzsiemimoTipasID));
    return text;
}

}  // namespace

QString ClassGroupText(bool isClass, int classGroupId) {
    return (isClass ? QStringLiteral("K") : QStringLiteral("G")) + Num(classGroupId);
}

QString IdList(const std::vector<int>& ids) {
    QStringList parts;
    for (const int id : ids) parts << Num(id);
    return parts.join(QStringLiteral(", "));
}

QString RegisterList(const std::vector<int>& registerIds) {
    QStringList ids;
    for (const int id : registerIds) ids << Num(id);
    static const QString sql = QStringLiteral(
        "SELECT d.ID,"
        " CONVERT(IF(d.Pavadinimas = '', Concat("
        " IF(di.Pavadinimas = '' AND di.Kodas = '', IF(di.Pavadinimas2 = '', Concat('-ID:', di.ID, '-'),"
        " di.Pavadinimas2), IF(di.Pavadinimas = '', IF(di.Pavadinimas2 = '', di.Kodas, di.Pavadinimas2),"
        " di.Pavadinimas)), '', '' ), d.Pavadinimas), CHAR(255)) AS Name,"
        " d.KlasesGrupesList,"
        " CONVERT(Concat(IF(am.Pavadinimas = '', Concat('-ID:', am.ID, '-'), am.Pavadinimas), ', ',"
        " IF(sem.Pavadinimas = '', Concat('-ID:', sem.ID, '-'), sem.Pavadinimas)), CHAR(255)) AS SemName,"
        " if(t.Pagrindinis = 1, '', concat(t.Pavadinimas, ': ')) as UzsiemimoTipas"
        " FROM dienynai d"
        " JOIN am_sem sem ON d.SemestrasID = sem.ID"
        " JOIN am ON sem.MetaiID = am.ID"
        " JOIN disciplinos di ON d.DisciplinaID = di.ID"
        " JOIN disciplinos_lygiai L ON d.LygisID = L.ID"
        " JOIN disciplinos_tipai t ON d.UzsiemimoTipasID = t.ID"
        " WHERE d.ID IN (:ids)"
        " ORDER BY di.Pavadinimas,d.TikslineKlase,KlasesGrupesList ASC;");
    return Fill(sql, {{":ids", ids.join(QLatin1Char(','))}});
}

QString GroupGradeChoice(const QString& classGradeChoice) {
    // The choice begins "CASE k.Klase"; a group keeps its grade in TikslineKlase.
    return QStringLiteral("CASE k.TikslineKlase") + classGradeChoice.mid(12);
}

QString ClassName(const QString& classGradeChoice, const QString& escapedClassWord, int classId) {
    return QStringLiteral("SELECT CONVERT(Concat(") + classGradeChoice +
           QStringLiteral(", IF(k.Pavadinimas = '', '', Concat(' ', k.Pavadinimas)), ' ', '") + escapedClassWord +
           QStringLiteral("'), CHAR(200)) AS Name FROM am_sem_klases k WHERE k.ID = ") + Num(classId) +
           QStringLiteral(";");
}

QString GroupName(const QString& groupGradeChoice, int groupId) {
    return QStringLiteral("SELECT CONVERT(Concat(") + groupGradeChoice +
           QStringLiteral(
               ", IF(k.Pavadinimas = '', '', Concat(' ', k.Pavadinimas))), CHAR(200)) AS Name"
               " FROM mokiniai_grupes k WHERE k.ID = ") +
           Num(groupId) + QStringLiteral(";");
}

QString Rooms() {
    return QStringLiteral(
        "SELECT ID, Pavadinimas, '' as Ord FROM patalpos WHERE ID = 0 "
        " UNION "
        " SELECT ID, Pavadinimas, Pavadinimas as Ord FROM patalpos WHERE ID <> 0 "
        " ORDER BY Ord; ");
}

QString RegisterKeys(int registerId) {
    return QStringLiteral(
               "SELECT SemestrasID, IF(SUBSTR(KlasesGrupesList,1,1) = 'K', 1, 0) as ArKlase, "
               " SUBSTR(KlasesGrupesList FROM 2) as KlasesGrupesID, DisciplinaID, LygisID, UzsiemimoTipasID,"
               " MokytojoID, TikslineKlase "
               " FROM dienynai WHERE ID = ") +
           Num(registerId) + QStringLiteral(";");
}

QString SlotRows(int semesterId) {
    // Ordered, so the grid's rows follow the slots whatever order the server keeps them in.
    return QStringLiteral("SELECT EilesNr FROM am_sem_pamokulaikas where SemestrasID = ") + Num(semesterId) +
           QStringLiteral(" ORDER BY EilesNr;");
}

QString Timetables(int semesterId) {
    return QStringLiteral(
               " SELECT ID, Pavadinimas, IF(NOW() BETWEEN GaliojaNuo AND GaliojaIki, 1, 0) as Galioja, ArAktyvus "
               " FROM am_sem_tvark "
               " WHERE SemestrasID = ") +
           Num(semesterId) + QStringLiteral("  ORDER BY GaliojaNuo, GaliojaIki ;");
}

QString DiaryEntries(CellKind kind, int timetableId, int teacherId, bool isClass, int classGroupId, int semesterId) {
    static const QString head = QStringLiteral(
        "SELECT SavaitesDiena, laikas.EilesNr as PamokosNr,"
        " Concat(disciplinos.Trumpinys, ' (', mokytojai.Trumpinys, ')') "
        " FROM am_sem_tvark_det det"
        " join am_sem_tvarkobj obj on obj.ID = det.TvarkObjID"
        " join am_sem_tvark_det_klasmokt klasmokt on klasmokt.TvarkDetID = det.ID"
        " join disciplinos on disciplinos.ID = obj.DisciplinaID"
        " join am_sem_pamokulaikas laikas on det.PamokosNr = laikas.ID"
        " join mokytojai on mokytojai.ID = klasmokt.MokytojoID ");
    static const QString permanent =
        QStringLiteral(" AND det.GaliojaNuo = '0001-01-01' AND klasmokt.GaliojaNuo = '0001-01-01' ");
    const QString klgr = ClassGroupText(isClass, classGroupId);
    switch (kind) {
        case CellKind::Own:
        case CellKind::OtherTeacher:
            return head +
                   Fill(QStringLiteral(" WHERE det.TvarkID = :timetable AND klasmokt.MokytojoID :is :teacher"
                                       " AND KlasesGrupesID = ':klgr' "),
                        {{":timetable", Num(timetableId)},
                         {":is", kind == CellKind::Own ? QStringLiteral("=") : QStringLiteral("!=")},
                         {":teacher", Num(teacherId)},
                         {":klgr", klgr}}) +
                   permanent + QStringLiteral(" ;");
        case CellKind::SharedPupils:
            break;
    }
    // The register's pupils, and every other class or group of its semester that holds one of them.
    const QString pupils =
        isClass
            ? QStringLiteral(" SELECT MokinioID FROM am_sem_klases_mokiniai WHERE KlasesID =") + Num(classGroupId)
            : QStringLiteral(" SELECT MokinioID FROM mokiniai_grupes_sar sar WHERE GrupesID = ") + Num(classGroupId);
    static const QString shared = QStringLiteral(
        " JOIN ( "
        "   SELECT DISTINCT CONCAT('G' , sar.GrupesID) as ID FROM mokiniai_grupes_sar sar"
        "   join mokiniai_grupes gr on sar.GrupesID = gr.ID"
        "   WHERE gr.SemestrasID = :semester AND MokinioID IN (:pupils   ):notgroup"
        "   UNION ALL"
        "   SELECT DISTINCT CONCAT('K' , sar.KlasesID) as ID FROM am_sem_klases_mokiniai sar"
        "   WHERE sar.SemestrasID = :semester AND MokinioID IN (:pupils   ):notclass"
        " ) as klgr on KlasesGrupesID = klgr.ID "
        " WHERE det.TvarkID = :timetable ");
    return head +
           Fill(shared,
                {{":semester", Num(semesterId)},
                 {":pupils", pupils},
                 {":notgroup", isClass ? QString() : QStringLiteral(" AND sar.GrupesID != ") + Num(classGroupId)},
                 {":notclass", isClass ? QStringLiteral(" AND KlasesID != ") + Num(classGroupId) : QString()},
                 {":timetable", Num(timetableId)}}) +
           permanent + QStringLiteral(" ; ");
}

QString SlotOfOrdinal(int semesterId, int ordinal) {
    return QStringLiteral("SELECT ID FROM am_sem_pamokulaikas WHERE SemestrasID = ") + Num(semesterId) +
           QStringLiteral(" AND EilesNr = ") + Num(ordinal) + QStringLiteral(";");
}

QString TimetableLock(int timetableId) {
    return QStringLiteral("SELECT ArUzrakintas FROM am_sem_tvark WHERE ID = ") + Num(timetableId) + QStringLiteral(";");
}

QString FindSubjectObject(const SubjectKey& key) {
    return QStringLiteral("SELECT ID FROM am_sem_tvarkobj WHERE SemestrasID = ") + Num(key.SemestrasID) +
           SubjectConditions(key, QString(), true) + QStringLiteral(";");
}

QString CreateSubjectObject(const SubjectKey& key) {
    return QStringLiteral(
               "INSERT INTO am_sem_tvarkobj(SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID,"
               " ValanduSkc)  VALUES(%1,%2,%3,%4,%5,'1.0');")
        .arg(Num(key.SemestrasID), Num(key.TikslineKlase), Num(key.DisciplinaID), Num(key.LygisID),
             Num(key.UzsiemimoTipasID));
}

QString UpsertCell(int timetableId, int day, int slotId, int subjectObjectId) {
    return QStringLiteral(
               "INSERT INTO am_sem_tvark_det(TvarkID, SavaitesDiena, PamokosNr, TvarkObjID)  VALUES(%1,%2,%3,%4) "
               " on duplicate key update  ID = LAST_INSERT_ID(ID) , Pradzia = NULL, Pabaiga = NULL ; ")
        .arg(Num(timetableId), Num(day), Num(slotId), Num(subjectObjectId));
}

QString InsertEntry(int cellId, int teacherId, int roomId, bool isClass, int classGroupId) {
    return QStringLiteral(
               "INSERT INTO am_sem_tvark_det_klasmokt(TvarkDetID, MokytojoID, PatalposID, KlasesGrupesID,"
               " GaliojaNuo, GaliojaIki, %1) VALUES (%2,%3,%4,'%5', '0001-01-01', '0001-01-01', %6);")
        .arg(isClass ? QStringLiteral("KlasesID") : QStringLiteral("GrupesID"), Num(cellId), Num(teacherId),
             Num(roomId), ClassGroupText(isClass, classGroupId), Num(classGroupId));
}

QString DeleteEntries(int teacherId, bool isClass, int classGroupId, int timetableId, int day, int slotId,
                      const SubjectKey& key) {
    return Fill(
        QStringLiteral(" DELETE FROM am_sem_tvark_det_klasmokt"
                       " where ArUzrakintas = 0 AND MokytojoID = :teacher AND KlasesGrupesID = ':klgr'"
                       " AND GaliojaNuo = '0001-01-01' AND GaliojaIki = '0001-01-01'"
                       "  AND TvarkDetID IN (SELECT ID FROM am_sem_tvark_det WHERE TvarkID = :timetable"
                       " AND SavaitesDiena = :day AND  PamokosNr = :slot  AND"
                       " TvarkObjID = (SELECT ID FROM am_sem_tvarkobj WHERE SemestrasID = :semester:subject));"),
        {{":teacher", Num(teacherId)},
         {":klgr", ClassGroupText(isClass, classGroupId)},
         {":timetable", Num(timetableId)},
         {":day", Num(day)},
         {":slot", Num(slotId)},
         {":semester", Num(key.SemestrasID)},
         {":subject", SubjectConditions(key, QString(), true)}});
}

QString CellsAtSlot(int timetableId, int day, int twinDay, int slotId, const SubjectKey& key) {
    return Fill(QStringLiteral(" SELECT d.ID, d.TvarkObjID "
                               " FROM am_sem_tvark_det d "
                               " JOIN am_sem_tvarkobj o on o.ID = d.TvarkObjID "
                               " WHERE  d.TvarkID = :timetable AND (  d.SavaitesDiena = :day:twin ) "
                               " AND d.PamokosNr = :slot AND o.SemestrasID = :semester:subject;"),
                {{":timetable", Num(timetableId)},
                 {":day", Num(day)},
                 {":twin", twinDay > 0 ? QStringLiteral(" OR  d.SavaitesDiena = ") + Num(twinDay) : QString()},
                 {":slot", Num(slotId)},
                 {":semester", Num(key.SemestrasID)},
                 {":subject", SubjectConditions(key, QStringLiteral("o."), false)}});
}

QString EntriesOfCells(const std::vector<int>& cellIds) {
    return QStringLiteral(" SELECT * FROM am_sem_tvark_det_klasmokt WHERE TvarkDetID IN( ") + IdList(cellIds) +
           QStringLiteral("); ");
}

QString DeleteCells(const std::vector<int>& cellIds) {
    return QStringLiteral(" DELETE FROM am_sem_tvark_det WHERE ID IN( ") + IdList(cellIds) + QStringLiteral(" ); ");
}

QString TeacherSlotRows(bool onlySemester, int semesterId) {
    if (onlySemester)
        return QStringLiteral("SELECT DISTINCT EilesNr FROM am_sem_pamokulaikas where SemestrasID = ") +
               Num(semesterId) + QStringLiteral(" ORDER BY EilesNr;");
    return QStringLiteral(
        "SELECT DISTINCT EilesNr FROM am_sem_pamokulaikas where SemestrasID IN"
        " (SELECT ID FROM am_sem where NOW() BETWEEN DataNuo AND DataIki) ORDER BY EilesNr;");
}

QString TeacherEntries(const TeacherFilter& filter, int teacherId) {
    QString timetables =
        QStringLiteral(" LEFT JOIN am_sem s on s.ID = ") + Num(filter.SemesterId) + QStringLiteral("  WHERE t.ID > 0 ");
    if (filter.OnlySemester)
        timetables += QStringLiteral(" AND t.SemestrasID = s.ID ");
    else  // the semesters of the chosen semester's school year
        timetables +=
            QStringLiteral(" AND t.SemestrasID IN (SELECT ys.ID FROM am_sem ys WHERE ys.MetaiID = s.MetaiID) ");
    if (filter.OnlyTimetable && filter.TimetableId > 0)
        timetables += QStringLiteral(" AND t.ID = ") + Num(filter.TimetableId) + QStringLiteral(" ");
    if (filter.OnlyValidNow) timetables += QStringLiteral(" AND (NOW() BETWEEN t.GaliojaNuo AND t.GaliojaIki) ");
    return QStringLiteral(
               "SELECT DISTINCT SavaitesDiena, laikas.EilesNr as PamokosNr,"
               " IFNULL(Concat('K', kl.ID), Concat('G', mgr.ID)), disciplinos.Trumpinys"
               " FROM am_sem_tvark_det det"
               " join am_sem_tvarkobj obj on obj.ID = det.TvarkObjID"
               " join am_sem_tvark_det_klasmokt klasmokt on klasmokt.TvarkDetID = det.ID"
               " join disciplinos on disciplinos.ID = obj.DisciplinaID"
               " join am_sem_pamokulaikas laikas on det.PamokosNr = laikas.ID"
               " left join mokiniai_grupes mgr on mgr.ID = klasmokt.GrupesID"
               " left join am_sem_klases kl on kl.ID = klasmokt.KlasesID"
               " join am_sem on am_sem.ID = obj.SemestrasID"
               " WHERE det.GaliojaNuo = '0001-01-01' AND klasmokt.GaliojaNuo = '0001-01-01' "
               " AND det.TvarkID IN (  SELECT t.ID  FROM am_sem_tvark t ") +
           timetables + QStringLiteral(" )  AND klasmokt.MokytojoID = ") + Num(teacherId) +
           QStringLiteral("  ORDER BY SavaitesDiena,PamokosNr  ;");
}

QString SlotStudents(bool isClass, int classGroupId, int registerId) {
    return QStringLiteral(
               "SELECT sar.EilesNr, Concat(mokiniai.Pavarde, ' ', mokiniai.Vardas) as  vpav, mokiniai.ID"
               " FROM dienynai join ") +
           (isClass ? QStringLiteral("am_sem_klases_mokiniai sar on sar.KlasesID = ")
                    : QStringLiteral("mokiniai_grupes_sar sar on sar.GrupesID = ")) +
           Num(classGroupId) + QStringLiteral(" join mokiniai on mokiniai.ID = sar.MokinioID  where dienynai.ID = ") +
           Num(registerId) + QStringLiteral("  ORDER BY EilesNr, vpav;");
}

QString OtherLessons(int timetableId, int semesterId, int day, int slotId, int targetClass) {
    static const QString half = QStringLiteral(
        " SELECT det.ID, :alias.MokinioID as vpav"
        " FROM am_sem_tvarkobj obj   join am_sem_tvark_det det on TvarkObjID = obj.ID AND TvarkID = :timetable"
        "    join am_sem_tvark_det_klasmokt klasmokt on klasmokt.TvarkDetID = det.ID"
        "    join :members :alias on :alias.:owner = SUBSTR(KlasesGrupesID FROM 2)"
        " AND SUBSTR(KlasesGrupesID,1,1) = ':letter'"
        "    where obj.SemestrasID = :semester AND det.SavaitesDiena = :day AND PamokosNr = :slot"
        " AND TikslineKlase = :target AND det.GaliojaNuo = '0001-01-01' AND klasmokt.GaliojaNuo = '0001-01-01' ");
    const auto fill = [&](bool groups) {
        return Fill(half, {{":alias", groups ? QStringLiteral("grsar") : QStringLiteral("klsar")},
                           {":members",
                            groups ? QStringLiteral("mokiniai_grupes_sar") : QStringLiteral("am_sem_klases_mokiniai")},
                           {":owner", groups ? QStringLiteral("GrupesID") : QStringLiteral("KlasesID")},
                           {":letter", groups ? QStringLiteral("G") : QStringLiteral("K")},
                           {":timetable", Num(timetableId)},
                           {":semester", Num(semesterId)},
                           {":day", Num(day)},
                           {":slot", Num(slotId)},
                           {":target", Num(targetClass)}});
    };
    // By cell, so that each cell's pupils come together whether its entries are of classes or of
    // groups: the window makes one column per run of one cell.
    return fill(true) + QStringLiteral(" UNION ALL ") + fill(false) + QStringLiteral(" ORDER BY 1 ; ");
}

QString OtherLessonTitle(int cellId) {
    return QStringLiteral(
               "SELECT Concat(disciplinos.Pavadinimas, ' ', lyg.Pavadinimas, ' [', mokytojai.Trumpinys, ']')"
               " FROM am_sem_tvark_det_klasmokt k join mokytojai on mokytojai.ID = k.MokytojoID"
               " join am_sem_tvark_det det on det.ID = k.TvarkDetID"
               " join am_sem_tvarkobj obj on obj.ID = det.TvarkObjID"
               " join disciplinos on disciplinos.ID = obj.DisciplinaID"
               " join disciplinos_lygiai lyg on lyg.ID = obj.LygisID"
               " WHERE det.ID = ") +
           Num(cellId) + QStringLiteral(";");
}

QString TimetableValidity(int timetableId) {
    return QStringLiteral("SELECT GaliojaNuo, GaliojaIki FROM am_sem_tvark WHERE ID = ") + Num(timetableId) +
           QStringLiteral(";");
}

}  // namespace TvarkarasciaiSql
