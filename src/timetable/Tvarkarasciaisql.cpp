/*
 * Builds the SQL text of the timetable and register screens. Each function returns either a whole
 * statement or a condition fragment, with values filled into the named placeholders of a
 * SqlStatement template. The shared fragments (SubjectConditions, ClassGroupText,
 * SubstitutedEntry, TimetableLocked, RegisterEntriesAt, EmptyCells) are composed into several
 * statements, so a read and a write that belong together select the same rows: DeleteEntries,
 * SubstitutedEntriesAt and EntriesGone all name their entries through RegisterEntriesAt. The
 * writes carry their guards (timetable not locked, signed-in teacher active) in their WHERE
 * clauses, so a refused write matches no row instead of failing. Nothing here runs a statement;
 * the only state is the static template text.
 */
#include "timetable/Tvarkarasciaisql.h"

#include "core/GlobalAccess.h"
#include "core/db/Sqlstatement.h"

namespace TvarkarasciaiSql {

namespace {

// Gives the subject part of a condition, each piece led by " AND " so it follows an earlier
// condition directly. The alias is prefixed to every column and may be empty. withActivityType
// adds the UzsiemimoTipasID test; CellsAtSlot leaves it out, so its cells match a subject of any
// activity type.
QString SubjectConditions(const SubjectKey& key, const QString& alias, bool withActivityType) {
    return SqlStatement(
               QStringLiteral(" AND {alias}TikslineKlase = {targetClass} AND {alias}DisciplinaID = {discipline} "
                              "AND {alias}LygisID = {level}{activityType}"))
        .Fragment("alias", alias)
        .Int("targetClass", key.TikslineKlase)
        .Int("discipline", key.DisciplinaID)
        .Int("level", key.LygisID)
        .Fragment("activityType", withActivityType
                                      ? SqlStatement(QStringLiteral(" AND {alias}UzsiemimoTipasID = {type}"))
                                            .Fragment("alias", alias)
                                            .Int("type", key.UzsiemimoTipasID)
                                            .Sql()
                                      : QString())
        .Sql();
}

// The permanent entries only.
const QString Permanent = QStringLiteral(" AND det.GaliojaNuo = '0001-01-01' AND klasmokt.GaliojaNuo = '0001-01-01' ");

}  // namespace

// Gives the class-or-group text stored in KlasesGrupesID: class 12 gives "K12" and group 45 gives
// "G45". RegisterKeys splits the same form back into a flag and an ID.
QString ClassGroupText(bool isClass, int classGroupId) {
    return (isClass ? QStringLiteral("K") : QStringLiteral("G")) + QString::number(classGroupId);
}

// Gives a condition that is true when the entry in the given column is one that another entry
// substitutes, that is, one named by some row's PavaduojaKlasmoktID above 0.
QString SubstitutedEntry(const QString& idColumn) {
    // The substituted entries are read as a table of their own (DISTINCT keeps the server from
    // merging it back): a delete of the entries' table may then ask it on a MySQL server too,
    // which refuses a sub-select of the table it deletes from.
    return SqlStatement(QStringLiteral("{entry} IN (SELECT substituted.PavaduojaKlasmoktID FROM (SELECT DISTINCT "
                                       "PavaduojaKlasmoktID FROM am_sem_tvark_det_klasmokt WHERE PavaduojaKlasmoktID "
                                       "> 0) substituted)"))
        .Fragment("entry", idColumn)
        .Sql();
}

// Gives an EXISTS condition that is true only when the timetable row exists with ArUzrakintas = 1.
// An unknown timetable ID makes it false, so "NOT" of it lets the write through.
QString TimetableLocked(int timetableId) {
    return SqlStatement(QStringLiteral("EXISTS (SELECT 1 FROM am_sem_tvark lockedTimetable WHERE lockedTimetable.ID = "
                                       "{timetable} AND lockedTimetable.ArUzrakintas = 1)"))
        .Int("timetable", timetableId)
        .Sql();
}

// Reads each register's ID, display name, class-or-group list, "year, semester" label and
// activity-type prefix. An empty name falls back to the discipline's Pavadinimas, then
// Pavadinimas2, then Kodas. When all three are empty the name is "-ID:7-" for discipline 7. The
// prefix is empty for the main type and "name: " otherwise. The inner joins (disciplinos_lygiai
// too, though none of its columns is read) drop registers whose linked rows are missing.
QString RegisterList(const std::vector<int>& registerIds) {
    return SqlStatement(QStringLiteral(
                            "SELECT d.ID,"
                            " CONVERT(IF(d.Pavadinimas = '', Concat("
                            " IF(di.Pavadinimas = '' AND di.Kodas = '', IF(di.Pavadinimas2 = '', Concat('-ID:', di.ID, "
                            "'-'),"
                            " di.Pavadinimas2), IF(di.Pavadinimas = '', IF(di.Pavadinimas2 = '', di.Kodas, "
                            "di.Pavadinimas2),"
                            " di.Pavadinimas)), '', '' ), d.Pavadinimas), CHAR(255)) AS Name,"
                            " d.KlasesGrupesList,"
                            " CONVERT(Concat(IF(am.Pavadinimas = '', Concat('-ID:', am.ID, '-'), am.Pavadinimas), ', ',"
                            " IF(sem.Pavadinimas = '', Concat('-ID:', sem.ID, '-'), sem.Pavadinimas)), CHAR(255)) AS "
                            "SemName,"
                            " if(t.Pagrindinis = 1, '', concat(t.Pavadinimas, ': ')) as UzsiemimoTipas"
                            " FROM dienynai d"
                            " JOIN am_sem sem ON d.SemestrasID = sem.ID"
                            " JOIN am ON sem.MetaiID = am.ID"
                            " JOIN disciplinos di ON d.DisciplinaID = di.ID"
                            " JOIN disciplinos_lygiai L ON d.LygisID = L.ID"
                            " JOIN disciplinos_tipai t ON d.UzsiemimoTipasID = t.ID"
                            " WHERE d.ID IN ({registers})"
                            " ORDER BY di.Pavadinimas,d.TikslineKlase,KlasesGrupesList ASC;"))
        .IdList("registers", registerIds)
        .Sql();
}

// Lists the rooms by name. The row of ID 0 gets an empty sort key, so it comes ahead of every room
// with a non-empty name.
QString Rooms() {
    return QStringLiteral(
        "SELECT ID, Pavadinimas, '' as Ord FROM patalpos WHERE ID = 0 "
        " UNION "
        " SELECT ID, Pavadinimas, Pavadinimas as Ord FROM patalpos WHERE ID <> 0 "
        " ORDER BY Ord; ");
}

// Reads the register's keys. KlasesGrupesList is split by its first letter: "K12" gives ArKlase 1
// and KlasesGrupesID "12", while "G45" gives 0 and "45".
QString RegisterKeys(int registerId) {
    return SqlStatement(QStringLiteral("SELECT SemestrasID, IF(SUBSTR(KlasesGrupesList,1,1) = 'K', 1, 0) as ArKlase, "
                                       " SUBSTR(KlasesGrupesList FROM 2) as KlasesGrupesID, DisciplinaID, LygisID, "
                                       "UzsiemimoTipasID,"
                                       " MokytojoID, TikslineKlase "
                                       " FROM dienynai WHERE ID = {register};"))
        .Int("register", registerId)
        .Sql();
}

QString SlotRows(int semesterId) {
    // Ordered, so the grid's rows follow the slots whatever order the server keeps them in.
    return SqlStatement(QStringLiteral(
                            "SELECT EilesNr FROM am_sem_pamokulaikas where SemestrasID = {semester} ORDER BY EilesNr;"))
        .Int("semester", semesterId)
        .Sql();
}

// Lists the semester's timetables in order of their start date, then their end date. Galioja is 1
// while the server's current time lies within the timetable's validity.
QString Timetables(int semesterId) {
    return SqlStatement(
               QStringLiteral(" SELECT ID, Pavadinimas, IF(NOW() BETWEEN GaliojaNuo AND GaliojaIki, 1, 0) as Galioja, "
                              "ArAktyvus "
                              " FROM am_sem_tvark "
                              " WHERE SemestrasID = {semester}  ORDER BY GaliojaNuo, GaliojaIki ;"))
        .Int("semester", semesterId)
        .Sql();
}

// Reads the day, slot ordinal and "subject (teacher)" text of the permanent entries of a
// timetable. Own and OtherTeacher select the entries of this class or group whose teacher is, or
// is not, the given one. SharedPupils has no teacher test and selects instead the entries of the
// other classes and groups of the semester that share a pupil with this one.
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
    // Own and OtherTeacher return from inside the switch. Only SharedPupils reaches the statement
    // built after it.
    switch (kind) {
        case CellKind::Own:
        case CellKind::OtherTeacher:
            return SqlStatement(QStringLiteral("{head} WHERE det.TvarkID = {timetable} AND klasmokt.MokytojoID {is} "
                                               "{teacher} AND KlasesGrupesID = '{klgr}' {permanent} ;"))
                .Fragment("head", head)
                .Int("timetable", timetableId)
                .Fragment("is", kind == CellKind::Own ? QStringLiteral("=") : QStringLiteral("!="))
                .Int("teacher", teacherId)
                .Fragment("klgr", ClassGroupText(isClass, classGroupId))
                .Fragment("permanent", Permanent)
                .Sql();
        case CellKind::SharedPupils:
            break;
    }
    // The register's pupils, and every other class or group of its semester that holds one of them.
    const QString pupils =
        SqlStatement(isClass ? QStringLiteral(" SELECT MokinioID FROM am_sem_klases_mokiniai WHERE KlasesID ={id}")
                             : QStringLiteral(" SELECT MokinioID FROM mokiniai_grupes_sar sar WHERE GrupesID = {id}"))
            .Int("id", classGroupId)
            .Sql();
    // The register's own class or group is left out of the matching half only. A class ID is never
    // compared with group IDs, because the two halves carry different letters.
    const QString notThisOne =
        SqlStatement(isClass ? QStringLiteral(" AND KlasesID != {id}") : QStringLiteral(" AND sar.GrupesID != {id}"))
            .Int("id", classGroupId)
            .Sql();
    // The two halves are prefixed "G" and "K", so their UNION ALL cannot repeat an ID. Each half
    // is DISTINCT, so an entry is joined once however many pupils it shares.
    return SqlStatement(
               QStringLiteral("{head} JOIN ( "
                              "   SELECT DISTINCT CONCAT('G' , sar.GrupesID) as ID FROM mokiniai_grupes_sar sar"
                              "   join mokiniai_grupes gr on sar.GrupesID = gr.ID"
                              "   WHERE gr.SemestrasID = {semester} AND MokinioID IN ({pupils}   ){notGroup}"
                              "   UNION ALL"
                              "   SELECT DISTINCT CONCAT('K' , sar.KlasesID) as ID FROM am_sem_klases_mokiniai sar"
                              "   WHERE sar.SemestrasID = {semester} AND MokinioID IN ({pupils}   ){notClass}"
                              " ) as klgr on KlasesGrupesID = klgr.ID "
                              " WHERE det.TvarkID = {timetable} {permanent} ; "))
        .Fragment("head", head)
        .Int("semester", semesterId)
        .Fragment("pupils", pupils)
        .Fragment("notGroup", isClass ? QString() : notThisOne)
        .Fragment("notClass", isClass ? notThisOne : QString())
        .Int("timetable", timetableId)
        .Fragment("permanent", Permanent)
        .Sql();
}

// Reads the ID of the semester's slot with the given ordinal. It reads no row when the semester
// has no such slot.
QString SlotOfOrdinal(int semesterId, int ordinal) {
    return SqlStatement(
               QStringLiteral(
                   "SELECT ID FROM am_sem_pamokulaikas WHERE SemestrasID = {semester} AND EilesNr = {ordinal};"))
        .Int("semester", semesterId)
        .Int("ordinal", ordinal)
        .Sql();
}

QString TimetableLock(int timetableId) {
    return SqlStatement(QStringLiteral("SELECT ArUzrakintas FROM am_sem_tvark WHERE ID = {timetable};"))
        .Int("timetable", timetableId)
        .Sql();
}

// Finds the semester's subject object whose target class, discipline, level and activity type all
// match the key.
QString FindSubjectObject(const SubjectKey& key) {
    return SqlStatement(QStringLiteral("SELECT ID FROM am_sem_tvarkobj WHERE SemestrasID = {semester}{subject};"))
        .Int("semester", key.SemestrasID)
        .Fragment("subject", SubjectConditions(key, QString(), true))
        .Sql();
}

// Inserts a subject object for the key with ValanduSkc '1.0'.
QString CreateSubjectObject(const SubjectKey& key) {
    return SqlStatement(
               QStringLiteral("INSERT INTO am_sem_tvarkobj(SemestrasID, TikslineKlase, DisciplinaID, LygisID, "
                              "UzsiemimoTipasID,"
                              " ValanduSkc)  VALUES({semester},{targetClass},{discipline},{level},{type},'1.0');"))
        .Int("semester", key.SemestrasID)
        .Int("targetClass", key.TikslineKlase)
        .Int("discipline", key.DisciplinaID)
        .Int("level", key.LygisID)
        .Int("type", key.UzsiemimoTipasID)
        .Sql();
}

// Inserts the cell, or, when the insert hits a duplicate key, keeps the existing row and clears
// its Pradzia and Pabaiga. "ID = LAST_INSERT_ID(ID)" makes MySQL's LAST_INSERT_ID() give the
// existing row's ID in that case, so the caller reads the cell's ID the same way after either
// outcome.
QString UpsertCell(int timetableId, int day, int slotId, int subjectObjectId) {
    return SqlStatement(QStringLiteral("INSERT INTO am_sem_tvark_det(TvarkID, SavaitesDiena, PamokosNr, TvarkObjID)  "
                                       "VALUES({timetable},{day},{slot},{object}) "
                                       " on duplicate key update  ID = LAST_INSERT_ID(ID) , Pradzia = NULL, Pabaiga = "
                                       "NULL ; "))
        .Int("timetable", timetableId)
        .Int("day", day)
        .Int("slot", slotId)
        .Int("object", subjectObjectId)
        .Sql();
}

// Inserts a permanent entry, with both validity dates '0001-01-01', through INSERT … SELECT FROM
// DUAL. The WHERE inserts no row while the signed-in teacher is not active or the timetable is
// locked. The ID is written both into KlasesID or GrupesID and, in its lettered form, into
// KlasesGrupesID.
QString InsertEntry(int timetableId, int cellId, int teacherId, int roomId, bool isClass, int classGroupId) {
    return SqlStatement(QStringLiteral("INSERT INTO am_sem_tvark_det_klasmokt(TvarkDetID, MokytojoID, PatalposID, "
                                       "KlasesGrupesID,"
                                       " GaliojaNuo, GaliojaIki, {column}) SELECT {cell},{teacher},{room},'{klgr}', "
                                       "'0001-01-01', '0001-01-01', {classOrGroup} FROM DUAL WHERE {active} AND NOT "
                                       "{locked};"))
        .Fragment("column", isClass ? QStringLiteral("KlasesID") : QStringLiteral("GrupesID"))
        .Fragment("locked", TimetableLocked(timetableId))
        .Int("cell", cellId)
        .Int("teacher", teacherId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Int("room", roomId)
        .Fragment("klgr", ClassGroupText(isClass, classGroupId))
        .Int("classOrGroup", classGroupId)
        .Sql();
}

namespace {

// The teacher's permanent entries for the class or group in the cells of the days (days: " = 3" or
// " IN (3,10)"), slot and subject object of the timetable, as a condition on their table.
QString RegisterEntriesAt(int teacherId, bool isClass, int classGroupId, int timetableId, const QString& days,
                          int slotId, const SubjectKey& key) {
    // Unlike the Permanent filter, this also requires GaliojaIki = '0001-01-01'. The subject
    // object is matched on all four keys, activity type included.
    return SqlStatement(QStringLiteral(
                            "MokytojoID = {teacher} AND KlasesGrupesID = '{klgr}'"
                            " AND GaliojaNuo = '0001-01-01' AND GaliojaIki = '0001-01-01'"
                            "  AND TvarkDetID IN (SELECT ID FROM am_sem_tvark_det WHERE TvarkID = {timetable}"
                            " AND SavaitesDiena{days} AND  PamokosNr = {slot}  AND"
                            " TvarkObjID = (SELECT ID FROM am_sem_tvarkobj WHERE SemestrasID = {semester}{subject}))"))
        .Int("teacher", teacherId)
        .Fragment("klgr", ClassGroupText(isClass, classGroupId))
        .Int("timetable", timetableId)
        .Fragment("days", days)
        .Int("slot", slotId)
        .Int("semester", key.SemestrasID)
        .Fragment("subject", SubjectConditions(key, QString(), true))
        .Sql();
}

}  // namespace

// Deletes the teacher's matching entries on one day and slot. A row is deleted only when it is not
// locked itself, not substituted, its timetable is not locked and the signed-in teacher is active.
// A refused delete therefore removes nothing rather than raising an error. The day becomes " = 3"
// for day 3.
QString DeleteEntries(int teacherId, bool isClass, int classGroupId, int timetableId, int day, int slotId,
                      const SubjectKey& key) {
    return SqlStatement(QStringLiteral(" DELETE FROM am_sem_tvark_det_klasmokt where ArUzrakintas = 0 AND {entries} "
                                       "AND NOT {substituted} AND NOT {locked} AND {active};"))
        .Fragment("entries",
                  RegisterEntriesAt(teacherId, isClass, classGroupId, timetableId,
                                    SqlStatement(QStringLiteral(" = {day}")).Int("day", day).Sql(), slotId, key))
        .Fragment("substituted", SubstitutedEntry(QStringLiteral("am_sem_tvark_det_klasmokt.ID")))
        .Fragment("locked", TimetableLocked(timetableId))
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Reads 1 when any unlocked entry among the teacher's matching entries on the days is substituted,
// and 0 otherwise. The same entries are selected as in DeleteEntries, so this can be asked before
// the write. Days {3,10} become " IN (3,10)".
QString SubstitutedEntriesAt(int teacherId, bool isClass, int classGroupId, int timetableId,
                             const std::vector<int>& days, int slotId, const SubjectKey& key) {
    return SqlStatement(QStringLiteral("SELECT EXISTS (SELECT 1 FROM am_sem_tvark_det_klasmokt WHERE ArUzrakintas = 0 "
                                       "AND {entries} AND {substituted});"))
        .Fragment("entries", RegisterEntriesAt(teacherId, isClass, classGroupId, timetableId,
                                               SqlStatement(QStringLiteral(" IN ({days})")).IdList("days", days).Sql(),
                                               slotId, key))
        .Fragment("substituted", SubstitutedEntry(QStringLiteral("am_sem_tvark_det_klasmokt.ID")))
        .Sql();
}

// Reads 1 once none of the matching entries on the days exists any more. This has no ArUzrakintas
// test, so a locked entry that is still there makes it read 0.
QString EntriesGone(int teacherId, bool isClass, int classGroupId, int timetableId, const std::vector<int>& days,
                    int slotId, const SubjectKey& key) {
    return SqlStatement(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM am_sem_tvark_det_klasmokt WHERE {entries});"))
        .Fragment("entries", RegisterEntriesAt(teacherId, isClass, classGroupId, timetableId,
                                               SqlStatement(QStringLiteral(" IN ({days})")).IdList("days", days).Sql(),
                                               slotId, key))
        .Sql();
}

// Reads the cells of the timetable at the slot on the day, and also on twinDay when that is above
// 0. Day 3 with twin 10 gives "(d.SavaitesDiena = 3 OR d.SavaitesDiena = 10)", and a twin of 0
// gives the day alone. The subject match ignores the activity type.
QString CellsAtSlot(int timetableId, int day, int twinDay, int slotId, const SubjectKey& key) {
    return SqlStatement(QStringLiteral(" SELECT d.ID, d.TvarkObjID "
                                       " FROM am_sem_tvark_det d "
                                       " JOIN am_sem_tvarkobj o on o.ID = d.TvarkObjID "
                                       " WHERE  d.TvarkID = {timetable} AND (  d.SavaitesDiena = {day}{twin} ) "
                                       " AND d.PamokosNr = {slot} AND o.SemestrasID = {semester}{subject};"))
        .Int("timetable", timetableId)
        .Int("day", day)
        .Fragment("twin", twinDay > 0
                              ? SqlStatement(QStringLiteral(" OR  d.SavaitesDiena = {day}")).Int("day", twinDay).Sql()
                              : QString())
        .Int("slot", slotId)
        .Int("semester", key.SemestrasID)
        .Fragment("subject", SubjectConditions(key, QStringLiteral("o."), false))
        .Sql();
}

namespace {

// The cells, only while none of them holds an entry: a condition on their table.
QString EmptyCells(const std::vector<int>& cellIds) {
    // The NOT EXISTS covers the whole list. One cell holding an entry makes the condition false
    // for every listed cell.
    return SqlStatement(QStringLiteral("ID IN( {cells} ) AND NOT EXISTS (SELECT 1 FROM am_sem_tvark_det_klasmokt "
                                       "WHERE TvarkDetID IN( {cells} ))"))
        .IdList("cells", cellIds)
        .Sql();
}

}  // namespace

// Deletes the listed cells all together or not at all: if any one of them still holds an entry,
// none is deleted.
QString DeleteCells(const std::vector<int>& cellIds) {
    return SqlStatement(QStringLiteral(" DELETE FROM am_sem_tvark_det WHERE {emptyCells}; "))
        .Fragment("emptyCells", EmptyCells(cellIds))
        .Sql();
}

// Reads 1 when DeleteCells would find nothing left to delete: either the cells are gone, or one of
// them holds an entry so the condition matches none. It reads 0 while the listed cells are still
// there and all empty.
QString CellsSettled(const std::vector<int>& cellIds) {
    return SqlStatement(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM am_sem_tvark_det WHERE {emptyCells});"))
        .Fragment("emptyCells", EmptyCells(cellIds))
        .Sql();
}

// Gives the slot ordinals of the chosen semester or, otherwise, of every semester whose dates hold
// the current time. DISTINCT merges an ordinal that several semesters share.
QString TeacherSlotRows(bool onlySemester, int semesterId) {
    if (onlySemester)
        return SqlStatement(QStringLiteral("SELECT DISTINCT EilesNr FROM am_sem_pamokulaikas where SemestrasID = "
                                           "{semester} ORDER BY EilesNr;"))
            .Int("semester", semesterId)
            .Sql();
    return QStringLiteral(
        "SELECT DISTINCT EilesNr FROM am_sem_pamokulaikas where SemestrasID IN"
        " (SELECT ID FROM am_sem where NOW() BETWEEN DataNuo AND DataIki) ORDER BY EilesNr;");
}

// Reads the teacher's permanent entries as day, ordinal, class or group ("K" + class ID, else "G"
// + group ID) and subject short name, ordered by day, then ordinal. The timetables come from the
// chosen semester or from every semester of its school year. They can be narrowed to one timetable
// (only when its ID is above 0) and to those valid now. An unknown semester ID leaves s's columns
// NULL, so no timetable matches.
QString TeacherEntries(const TeacherFilter& filter, int teacherId) {
    const QString semesters =
        filter.OnlySemester
            ? QStringLiteral(" AND t.SemestrasID = s.ID ")
            // the semesters of the chosen semester's school year
            : QStringLiteral(" AND t.SemestrasID IN (SELECT ys.ID FROM am_sem ys WHERE ys.MetaiID = s.MetaiID) ");
    // OnlyTimetable with a TimetableId of 0 or below adds no condition, so every timetable of the
    // semesters is read.
    const QString timetable =
        filter.OnlyTimetable && filter.TimetableId > 0
            ? SqlStatement(QStringLiteral(" AND t.ID = {timetable} ")).Int("timetable", filter.TimetableId).Sql()
            : QString();
    const QString validNow =
        filter.OnlyValidNow ? QStringLiteral(" AND (NOW() BETWEEN t.GaliojaNuo AND t.GaliojaIki) ") : QString();
    return SqlStatement(QStringLiteral(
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
                            " AND det.TvarkID IN (  SELECT t.ID  FROM am_sem_tvark t "
                            " LEFT JOIN am_sem s on s.ID = {semester}  WHERE t.ID > 0 {semesters}{timetable}{validNow}"
                            " )  AND klasmokt.MokytojoID = {teacher}  ORDER BY SavaitesDiena,PamokosNr  ;"))
        .Int("semester", filter.SemesterId)
        .Fragment("semesters", semesters)
        .Fragment("timetable", timetable)
        .Fragment("validNow", validNow)
        .Int("teacher", teacherId)
        .Sql();
}

// Reads the pupils of the class or group with their ordinal, "surname name" and ID, ordered by
// ordinal, then name. The dienynai row adds no column: rows come only while the register ID
// exists, and the class or group is taken from the arguments, not from that row.
QString SlotStudents(bool isClass, int classGroupId, int registerId) {
    return SqlStatement(
               QStringLiteral("SELECT sar.EilesNr, Concat(mokiniai.Pavarde, ' ', mokiniai.Vardas) as  vpav, "
                              "mokiniai.ID"
                              " FROM dienynai join {members} sar on sar.{owner} = {classOrGroup} join mokiniai "
                              "on mokiniai.ID = sar.MokinioID  where dienynai.ID = {register}  ORDER BY "
                              "EilesNr, vpav;"))
        .Fragment("members", isClass ? QStringLiteral("am_sem_klases_mokiniai") : QStringLiteral("mokiniai_grupes_sar"))
        .Fragment("owner", isClass ? QStringLiteral("KlasesID") : QStringLiteral("GrupesID"))
        .Int("classOrGroup", classGroupId)
        .Int("register", registerId)
        .Sql();
}

// Reads a (cell ID, pupil ID) row for each pupil of each permanent entry in the timetable's cells
// on the day and slot whose subject object has the target class. The pupil ID is named vpav. The
// group half joins group members and the class half joins class members, each matching only the
// KlasesGrupesID values of its own letter.
QString OtherLessons(int timetableId, int semesterId, int day, int slotId, int targetClass) {
    static const QString half = QStringLiteral(
        " SELECT det.ID, {alias}.MokinioID as vpav"
        " FROM am_sem_tvarkobj obj   join am_sem_tvark_det det on TvarkObjID = obj.ID AND TvarkID = {timetable}"
        "    join am_sem_tvark_det_klasmokt klasmokt on klasmokt.TvarkDetID = det.ID"
        "    join {members} {alias} on {alias}.{owner} = SUBSTR(KlasesGrupesID FROM 2)"
        " AND SUBSTR(KlasesGrupesID,1,1) = '{letter}'"
        "    where obj.SemestrasID = {semester} AND det.SavaitesDiena = {day} AND PamokosNr = {slot}"
        " AND TikslineKlase = {target} AND det.GaliojaNuo = '0001-01-01' AND klasmokt.GaliojaNuo = '0001-01-01' ");
    // Fills the shared half's template once for groups and once for classes. Only the table,
    // alias, owner column and letter differ between the two.
    const auto fill = [&](bool groups) {
        return SqlStatement(half)
            .Fragment("alias", groups ? QStringLiteral("grsar") : QStringLiteral("klsar"))
            .Fragment("members",
                      groups ? QStringLiteral("mokiniai_grupes_sar") : QStringLiteral("am_sem_klases_mokiniai"))
            .Fragment("owner", groups ? QStringLiteral("GrupesID") : QStringLiteral("KlasesID"))
            .Fragment("letter", groups ? QStringLiteral("G") : QStringLiteral("K"))
            .Int("timetable", timetableId)
            .Int("semester", semesterId)
            .Int("day", day)
            .Int("slot", slotId)
            .Int("target", targetClass)
            .Sql();
    };
    // By cell, so that each cell's pupils come together whether its entries are of classes or of
    // groups: the window makes one column per run of one cell.
    return SqlStatement(QStringLiteral("{groups} UNION ALL {classes} ORDER BY 1 ; "))
        .Fragment("groups", fill(true))
        .Fragment("classes", fill(false))
        .Sql();
}

// Reads "subject level [teacher]" for every entry of the cell, so a cell with two entries gives
// two rows.
QString OtherLessonTitle(int cellId) {
    return SqlStatement(
               QStringLiteral(
                   "SELECT Concat(disciplinos.Pavadinimas, ' ', lyg.Pavadinimas, ' [', mokytojai.Trumpinys, ']')"
                   " FROM am_sem_tvark_det_klasmokt k join mokytojai on mokytojai.ID = k.MokytojoID"
                   " join am_sem_tvark_det det on det.ID = k.TvarkDetID"
                   " join am_sem_tvarkobj obj on obj.ID = det.TvarkObjID"
                   " join disciplinos on disciplinos.ID = obj.DisciplinaID"
                   " join disciplinos_lygiai lyg on lyg.ID = obj.LygisID"
                   " WHERE det.ID = {cell};"))
        .Int("cell", cellId)
        .Sql();
}

// Reads the timetable's validity dates. It reads no row for an unknown ID.
QString TimetableValidity(int timetableId) {
    return SqlStatement(QStringLiteral("SELECT GaliojaNuo, GaliojaIki FROM am_sem_tvark WHERE ID = {timetable};"))
        .Int("timetable", timetableId)
        .Sql();
}

}  // namespace TvarkarasciaiSql
