/*
 * Builds the SQL texts the lesson card runs, each by filling the named {placeholders} of one
 * SqlStatement template with numbers, dates, times or prepared fragments, and works out the small
 * texts and slot choices the card shows or saves. No function here opens a query: the caller runs
 * the returned string. FitToSlot takes slots in the order SemesterSlots returns them, and
 * UnchangedSlot takes times in the form MinuteText gives. Every additional-teacher write and the
 * existence check carry the fragment from Global::SignedInTeacherActiveSql as an extra condition.
 */
#include "lessoncard/Vesmarsql.h"

#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/db/Sqlstatement.h"

namespace VesmarSql {

// The union drops duplicate discipline rows, so a discipline reached by two of the three paths is
// joined once, and integration rows are then matched on DiscID1 only. The single Int call supplies
// the lesson ID for all three {lesson} placeholders.
QString ModuleIntegration(unsigned int lessonId) {
    // A lesson's student group may belong to a module-integration group in three ways: through
    // the class union it was made for, through its discipline class, or through its stream.
    return SqlStatement(QStringLiteral(" select "
                                       " intgr.* "
                                       " from( "
                                       " select disc.* "
                                       " from pam_faktas pf "
                                       " join pam_faktas_klasesgrupes klgr on klgr.PamokosID = pf.ID "
                                       " join mokiniai_grupes mg on mg.ID = klgr.RecID "
                                       " join up_am_dgr_disc_kljung kljung on kljung.ID = mg.UpDiscJunginysID "
                                       " join up_am_dgr_disc_kljung_list kllist on kllist.ParentID = kljung.ID "
                                       " join up_am_dgr_disc_klases upkl on upkl.ID = kllist.PriskKlasesID "
                                       " join up_am_dgr_disc disc on disc.ID = upkl.ParentID "
                                       " where pf.ID = {lesson} "
                                       " union "
                                       " select disc.* "
                                       " from pam_faktas pf "
                                       " join pam_faktas_klasesgrupes klgr on klgr.PamokosID = pf.ID "
                                       " join mokiniai_grupes mg on mg.ID = klgr.RecID "
                                       " join up_am_dgr_disc_klases upkl on upkl.ID = mg.UpDiscKlasesID "
                                       " join up_am_dgr_disc disc on disc.ID = upkl.ParentID "
                                       " where pf.ID = {lesson} "
                                       " union "
                                       " select disc.* "
                                       " from pam_faktas pf "
                                       " join pam_faktas_klasesgrupes klgr on klgr.PamokosID = pf.ID "
                                       " join mokiniai_grupes mg on mg.ID = klgr.RecID "
                                       " join up_am_dgr_disc disc on disc.ID = mg.UpDiscSrautasID "
                                       " where pf.ID = {lesson} "
                                       " ) as main "
                                       " join up_am_dgr_disc_intgr intgr on intgr.DiscID1 = main.ID "
                                       " ; "))
        .Int("lesson", lessonId)
        .Sql();
}

// The server function GET_PAGR_VERT_SIST_ID picks the system; its first argument is always sent as
// null.
QString MainGradingSystem(int targetClass, int disciplineId, unsigned int lessonId) {
    return SqlStatement(QStringLiteral("SELECT GET_PAGR_VERT_SIST_ID(null, {targetClass}, {discipline}, {lesson});"))
        .Int("targetClass", targetClass)
        .Int("discipline", disciplineId)
        .Int("lesson", lessonId)
        .Sql();
}

QString CountDuplicates(unsigned int lessonId) {
    return SqlStatement(QStringLiteral("SELECT VESMAR_COUNT_DUPLICATES({lesson});")).Int("lesson", lessonId).Sql();
}

// A type whose Tipas is 'M' gives 1 and any other gives 0; a missing ID gives no row at all, which
// the caller must tell apart from 0.
QString IsAnnualGradeType(int gradeTypeId) {
    return SqlStatement(
               QStringLiteral("SELECT IF(Tipas = 'M', 1, 0) AS YraMetinis FROM pazymiai_tipai WHERE ID = {type};"))
        .Int("type", gradeTypeId)
        .Sql();
}

// The inner join on the chosen slot means a slot ID with no row in am_sem_pamokulaikas yields no
// row even when nothing changed. Example: a lesson stored in slot 3 at 09:50:00 to 10:35:00 and
// saved with the same three gives a row; saved with start 08:00:00 where slot 3 starts at 09:50
// gives none, since the times differ and 09:50 is later than 08:00, so the save goes on to fit the
// start to a slot.
QString UnchangedSlot(unsigned int lessonId, unsigned int slotId, const QString& start, const QString& end) {
    return SqlStatement(
               QStringLiteral("SELECT f.ID From pam_faktas f "
                              " JOIN am_sem_pamokulaikas pl on pl.ID = {slot} "
                              " Where f.ID = {lesson} "
                              " AND ( ( f.EilesNr = {slot} AND  f.Pradzia = '{start}' AND  f.Pabaiga = '{end}'  ) "
                              " OR (  pl.Pradzia <= '{start}'  ) ) "
                              " Limit 1; "))
        .Int("slot", slotId)
        .Int("lesson", lessonId)
        .Fragment("start", start)
        .Fragment("end", end)
        .Sql();
}

// FitToSlot notes the first slot starting after the lesson start as the next one, which is the
// earliest such slot only because rows come sorted by start, then end.
QString SemesterSlots(unsigned int semesterId) {
    return SqlStatement(QStringLiteral("SELECT ID, Pradzia, Pabaiga From am_sem_pamokulaikas Where SemestrasID = "
                                       "{semester} order by Pradzia, Pabaiga ; "))
        .Int("semester", semesterId)
        .Sql();
}

// BETWEEN includes both ends, so a date equal to DataNuo or DataIki counts as inside.
QString DateInSemester(TDateTime date, unsigned int semesterId) {
    return SqlStatement(
               QStringLiteral(
                   "select IF({date} BETWEEN DataNuo AND DataIki, TRUE,FALSE) from am_sem WHERE ID = {semester};"))
        .Date("date", date)
        .Int("semester", semesterId)
        .Sql();
}

// TO_DAYS reduces both dates to day numbers, so the time of day plays no part. Example: with
// DaysToEditLessons 7, a date from seven days before the server's today to seven days after gives
// 1, and one day further gives 0. Only the params row with ID 1 is read; without it there is no
// row.
QString EditWindow(TDateTime date) {
    return SqlStatement(
               QStringLiteral(" select "
                              " if(DaysToEditLessons != 0, if(TO_DAYS({date}) between (TO_DAYS(CURDATE()) - "
                              "par.DaysToEditLessons) and (TO_DAYS(CURDATE()) + par.DaysToEditLessons), 1, 0), 1) as "
                              "galioja "
                              " from params par "
                              " where par.ID = 1; "))
        .Date("date", date)
        .Sql();
}

// Seconds are always written as 00, so 09:05:42 gives "09:05:00"; HH gives the 24-hour form.
QString MinuteText(TDateTime time) {
    return QStringLiteral("%1:00").arg(time.Time().toString(QStringLiteral("HH:mm")));
}

// Slots are walked in list order; the first whose start and end, both included, enclose the start
// returns at once, even after a later slot was noted as the next. Example: slots 08:00 to 08:45
// and 08:55 to 09:40; start 08:30 gives Inside with the first, 08:50 gives Next with the second,
// 10:00 gives AfterLast with the second, and an empty list gives the default NoSlots with an empty
// slot.
SlotFitting FitToSlot(const QList<LessonSlot>& slotRows, QTime start) {
    SlotFitting fitting;
    // Points into slotRows, which stays alive for the whole call.
    const LessonSlot* next = nullptr;
    for (const LessonSlot& slot : slotRows) {
        if (slot.Start <= start && start <= slot.End) return {SlotFit::Inside, slot};
        // Only the first slot starting at or after the lesson start is kept; one starting exactly
        // at it was already returned as Inside when its end is not earlier.
        if (!next && start <= slot.Start) next = &slot;
    }
    if (next) return {SlotFit::Next, *next};
    // The last row, which under the order of SemesterSlots is the latest-starting slot.
    if (!slotRows.isEmpty()) return {SlotFit::AfterLast, slotRows.last()};
    return fitting;
}

// The inner join on mokytojai leaves out a row whose teacher is not in that table; a row with only
// one own time gives that time and the lesson's for the other, with Pagrindinis 0.
QString AdditionalTeachers(unsigned int lessonId) {
    return SqlStatement(QStringLiteral(" SELECT pp.MokytojoID, m.Trumpinys, m.Vardas, m.Pavarde, "
                                       " IFNULL(pp.Pradzia, f.Pradzia) as Pradzia, "
                                       " IFNULL(pp.Pabaiga, f.Pabaiga) as Pabaiga, "
                                       " IF(pp.Pradzia IS NULL and pp.Pabaiga IS NULL, 1, 0) as Pagrindinis "
                                       " FROM pam_faktas_papildomi_mokytojai pp "
                                       " JOIN mokytojai m on m.ID = pp.MokytojoID "
                                       " JOIN pam_faktas f on f.ID = pp.PamokosID "
                                       " WHERE pp.PamokosID = {lesson}"
                                       " Order by m.Pavarde, m.Vardas; "))
        .Int("lesson", lessonId)
        .Sql();
}

// Only the times of from and to are shown, as 24-hour HH:mm; their date parts are ignored.
QString AdditionalTeacherEntry(const QString& surname, const QString& firstName, const QString& shortName,
                               TDateTime from, TDateTime to) {
    const QString hhnn = QStringLiteral("HH:mm");
    return QStringLiteral("%1 %2 [%3] [%4 - %5]")
        .arg(surname, firstName, shortName, from.Time().toString(hhnn), to.Time().toString(hhnn));
}

// p0 holds one row per class or group of the lesson; the klmk join reads GrupesID for a group row
// (Klase 0) and KlasesID for a class row (Klase 1). The cycle day comes from
// GET_SAVAITES_DIENA_ID_14D for the lesson's semester and date, and the slot row is found through
// det.PamokosNr. The timetable's own validity is checked inside, the resolved entry validity
// outside.
QString TimetableTimes(unsigned int lessonId, int teacherId) {
    // The lesson's classes and groups; the teacher's entries for one of them in the timetable
    // cell of the lesson's cycle day and slot whose subject object is the lesson's and whose
    // timetable belongs to the lesson's semester and covers its date. An entry's times are the
    // first set of its own, its cell's and its slot's; its validity the first set ('0001-01-01'
    // = not set) of its own, its cell's and its timetable's. Of those valid on the lesson's
    // date: an active timetable first, then the latest start and the earliest end of validity.
    return SqlStatement(
               QStringLiteral(
                   " SELECT main.DetaliPradzia, main.DetaliPabaiga "
                   " FROM( "
                   " SELECT klmk.ID as KlmkID, p0.Data as PamokosData, "
                   " IFNULL(klmk.Pradzia, IFNULL(det.Pradzia, pl.Pradzia)) as DetaliPradzia, "
                   " IFNULL(klmk.Pabaiga, IFNULL(det.Pabaiga, pl.Pabaiga)) as DetaliPabaiga, "
                   " IF(klmk.GaliojaNuo != '0001-01-01', klmk.GaliojaNuo, IF(det.GaliojaNuo != '0001-01-01', "
                   "det.GaliojaNuo, tv.GaliojaNuo)) as DetaliGaliojaNuo, "
                   " IF(klmk.GaliojaIki != '0001-01-01', klmk.GaliojaIki, IF(det.GaliojaIki != '0001-01-01', "
                   "det.GaliojaIki, tv.GaliojaIki)) as DetaliGaliojaIki, "
                   " tv.ArUzrakintas as TvUzrakintas, tv.ArAktyvus as TvAktyvus "
                   " FROM( "
                   " select pf.ID, pf.SemestrasID, pf.Data, pf.EilesNr, pf.Pradzia, pf.Pabaiga, "
                   "GET_SAVAITES_DIENA_ID_14D(pf.SemestrasID, pf.Data) as Sav14D, "
                   " pf.MokytojoID, pf.TikslineKlase, pf.DisciplinaID, pf.LygisID, pf.UzsiemimoTipasID, "
                   " klgr.Klase, klgr.RecID, klgr.RecTikslineKlase, klgr.RecPavadinimas "
                   " from pam_faktas pf "
                   " join pam_faktas_klasesgrupes klgr on klgr.PamokosID = pf.ID "
                   " where pf.ID = {lesson} "
                   " ) as p0 "
                   " join am_sem_tvark_det_klasmokt klmk on (klmk.GrupesID = p0.RecID and p0.Klase = 0) or "
                   "(klmk.KlasesID = p0.RecID and p0.Klase = 1) "
                   " join am_sem_tvark_det det on det.ID = klmk.TvarkDetID and det.SavaitesDiena = p0.Sav14D and "
                   "det.PamokosNr = p0.EilesNr "
                   " join am_sem_pamokulaikas pl on pl.ID = det.PamokosNr "
                   " join am_sem_tvarkobj obj on obj.ID = det.TvarkObjID "
                   " and obj.SemestrasID = p0.SemestrasID "
                   " and obj.TikslineKlase = p0.TikslineKlase "
                   " and obj.DisciplinaID = p0.DisciplinaID "
                   " and obj.LygisID = p0.LygisID "
                   " and obj.UzsiemimoTipasID = p0.UzsiemimoTipasID "
                   " join am_sem_tvark tv on tv.ID = det.TvarkID and tv.SemestrasID = p0.SemestrasID "
                   " where klmk.MokytojoID = {teacher} "
                   " and (p0.Data between tv.GaliojaNuo and tv.GaliojaIki) "
                   " ) as main "
                   " WHERE (main.PamokosData between main.DetaliGaliojaNuo and main.DetaliGaliojaIki) "
                   " ORDER BY main.TvAktyvus DESC, "
                   " main.DetaliGaliojaNuo DESC, main.DetaliGaliojaIki ASC "
                   " LIMIT 1; "))
        .Int("lesson", lessonId)
        .Int("teacher", teacherId)
        .Sql();
}

namespace {

// A teacher's own time, or NULL for 00:00 (and for no time): the lesson's time.
QString OwnTime(TDateTime time) {
    // Filling a one-placeholder statement gives the time in the SQL form the other statements use,
    // ready to be spliced in below as a fragment.
    if (time.TimeOnly() <= 0) return QStringLiteral("NULL");
    return SqlStatement(QStringLiteral("{time}")).Time("time", time).Sql();
}

}  // namespace

// Both branches send the times through OwnTime, so a 00:00 start or end is stored as NULL either
// way. The update sets PamokosID and MokytojoID to the values it matches on, so only the two times
// change.
QString SaveAdditionalTeacher(bool update, unsigned int lessonId, int teacherId, TDateTime from, TDateTime to) {
    // Nothing is written once the signed-in teacher is switched off or removed: neither write then
    // matches a row.
    if (update)
        return SqlStatement(QStringLiteral("UPDATE  pam_faktas_papildomi_mokytojai SET  PamokosID = {lesson} , "
                                           "MokytojoID = {teacher} , Pradzia = {from} , Pabaiga = {to}  WHERE  "
                                           "PamokosID = {lesson}  AND MokytojoID = {teacher} AND {active} ;"))
            .Int("lesson", lessonId)
            .Int("teacher", teacherId)
            .Fragment("from", OwnTime(from))
            .Fragment("to", OwnTime(to))
            .Fragment("active", Global::SignedInTeacherActiveSql())
            .Sql();
    // SELECT from DUAL with WHERE makes the insert depend on the active condition: when it is
    // false the select gives no row and nothing is inserted; when the pair already exists, ON
    // DUPLICATE KEY UPDATE rewrites just its times.
    return SqlStatement(QStringLiteral("INSERT INTO  pam_faktas_papildomi_mokytojai (PamokosID, MokytojoID, Pradzia, "
                                       "Pabaiga) SELECT {lesson} , {teacher} , {from} , {to} FROM DUAL WHERE {active} "
                                       " ON DUPLICATE KEY UPDATE  Pradzia = {from} , Pabaiga = {to} ;"))
        .Int("lesson", lessonId)
        .Int("teacher", teacherId)
        .Fragment("from", OwnTime(from))
        .Fragment("to", OwnTime(to))
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// While the signed-in teacher is not active the check gives no row, the same answer as for a
// teacher who is not listed.
QString AdditionalTeacherExists(unsigned int lessonId, int teacherId) {
    return SqlStatement(QStringLiteral("SELECT MokytojoID FROM pam_faktas_papildomi_mokytojai WHERE PamokosID = "
                                       "{lesson} AND MokytojoID = {teacher} AND {active};"))
        .Int("lesson", lessonId)
        .Int("teacher", teacherId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// No row is deleted while the signed-in teacher is not active.
QString DeleteAdditionalTeacher(unsigned int lessonId, int teacherId) {
    return SqlStatement(QStringLiteral(
                            "DELETE FROM pam_faktas_papildomi_mokytojai  WHERE  PamokosID = {lesson} AND MokytojoID = "
                            "{teacher} AND {active};"))
        .Int("lesson", lessonId)
        .Int("teacher", teacherId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Example: "3 (09:50 - 10:35)" has 17 characters; its last 15 are "(09:50 - 10:35)", read at 1 and
// 4 as 09 and 50 and at 9 and 12 as 10 and 35. Only the four digit pairs are checked; the
// brackets, colons and dash are not.
bool SlotTimes(const QString& caption, QTime& start, QTime& end) {
    // The last 15 characters: "(", hh, ":", mm, " - ", hh, ":", mm, ")".
    constexpr int Tail = 15;
    if (caption.size() < Tail) return false;
    const QString tail = caption.right(Tail);
    const auto number = [&tail](int from, bool& ok) { return tail.mid(from, 2).toInt(&ok); };
    // Zeroed flags, set by the four conversions on the next two lines before any is checked.
    bool ok[4] = {};
    const QTime first(number(1, ok[0]), number(4, ok[1]));
    const QTime last(number(9, ok[2]), number(12, ok[3]));
    for (const bool converted : ok)
        if (!converted) return false;
    // Equal start and end pass; an hour above 23 or a minute above 59 makes the QTime invalid and
    // the call fail.
    if (!first.isValid() || !last.isValid() || last < first) return false;
    start = first;
    end = last;
    return true;
}

// Only the first "{0}" is replaced, by position, so a second one stays. Example: "{0} duplicates"
// with 2 gives "2 duplicates".
QString DuplicatesText(const QString& text, int count) {
    QString shown = text;
    const qsizetype at = shown.indexOf(QStringLiteral("{0}"));
    if (at >= 0) shown.replace(at, 3, QString::number(count));
    return shown;
}

// The three-argument arg fills %1 to %3 in one pass, so a caption that itself holds %2 is not
// filled again. Example: ("Lesson", "", "Autumn", "?") gives "Lesson [?, Autumn]".
QString HeaderCaption(const QString& caption, const QString& year, const QString& semester, const QString& unknown) {
    return QStringLiteral("%1 [%2, %3]")
        .arg(caption, year.isEmpty() ? unknown : year, semester.isEmpty() ? unknown : semester);
}

}  // namespace VesmarSql
