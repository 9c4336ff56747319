/*
 * Reads the week's held lessons and timetable entries for the lesson calendar and turns them into
 * the items it draws. The *Sql functions build the statements for held lessons, entries, planned
 * absences and holidays, and ReadHeldLesson and ReadAbsence copy a result row into a record. Merge
 * pairs each held lesson with the timetable entry it fulfils and then adds the entries that no
 * lesson covers. Snap, ItemText, Caption and ItemColours give each item its place on the axis, its
 * text, its caption and its colours. Times are compared through Seconds, the clock time of a
 * TDateTime, so dates never affect those comparisons.
 */
#include "timetable/Calendaritems.h"

#include <cmath>

#include "core/GlobalFormats.h"
#include "core/db/Sqlstatement.h"
#include "core/db/Tabsdbquery.h"

namespace CalendarItems {

namespace {

// The school's name of target class x (1..13) from params row 1, followed by ", ".
QString GradeName(const QString& x) {
    // Builds twelve nested IFs, in the form if(x = 1, par.Kl_01, if(x = 2, par.Kl_02, ...
    // par.Kl_13)). The grade is padded to two digits for the column name, so 5 reads par.Kl_05.
    // Any x outside 1 to 12, NULL included, falls through to par.Kl_13. The trailing ", " lets the
    // caller use the result as the first argument of Concat.
    QString chain;
    for (int grade = 1; grade <= 12; ++grade)
        chain += SqlStatement(QStringLiteral(" if({x} = {grade}, par.Kl_{column}, "))
                     .Fragment("x", x)
                     .Int("grade", grade)
                     .Fragment("column", QStringLiteral("%1").arg(grade, 2, 10, QLatin1Char('0')))
                     .Sql();
    chain += QStringLiteral("par.Kl_13");
    // One closing parenthesis for each of the twelve IFs opened in the loop, so a change to the
    // loop's range must change this count as well.
    chain += QString(12, QLatin1Char(')'));
    chain += QStringLiteral(", ");
    return chain;
}

// The marker-aware effective validity of an entry, its cell and its timetable.
QString Validity(const QString& column, const QString& entry, const QString& cell, const QString& timetable) {
    // The marker date means a column is unset. The entry's own value wins unless it holds the
    // marker; next comes the cell's value, then the timetable's. A NULL column makes the
    // comparison NULL, so IF treats it like the marker and falls through too.
    return SqlStatement(QStringLiteral("Convert(IF({entry}.{column} != '0001-01-01', {entry}.{column}, "
                                       "IF({cell}.{column} != '0001-01-01', {cell}.{column}, {timetable}.{column})), "
                                       "DATETIME)"))
        .Fragment("column", column)
        .Fragment("entry", entry)
        .Fragment("cell", cell)
        .Fragment("timetable", timetable)
        .Sql();
}

QString Title(TAbsDBQuery& query, const char* nameColumn) {
    // A register name, when the dienynai join found one, replaces the built title. Otherwise the
    // title is the discipline's short name and the class or group name from nameColumn, joined by
    // a blank.
    const QString registerName = query.AsWideString("DienynoPavadinimas");
    if (!registerName.isEmpty()) return registerName;
    return query.AsWideString("DisciplinosPavadinimas") + QLatin1Char(' ') + query.AsWideString(nameColumn);
}

}  // namespace

int Seconds(TDateTime time) {
    // Only the fraction of the day counts, so values with different dates but the same clock time
    // compare equal. Example: a fraction of 0.5 gives 43200, which is 12:00. The modulo turns a
    // fraction that rounds up to 86400 into 0, so the result stays within 0..86399.
    const double fraction = time.Val() - std::floor(time.Val());
    return static_cast<int>(std::lround(fraction * 86400.0)) % 86400;
}

// IFNULL(ppm0...) gives the viewing teacher's own times when he is an additional teacher of the
// lesson; otherwise the lesson's times are used. PgrMokytojas is 1 when teacherId is the lesson's
// main teacher, and YraPapildomuMokytoju is 1 when the lesson has any additional teacher. The
// GROUP_CONCAT subqueries join each lesson's topics, topic files, tasks and task files with "; ".
QString HeldLessonsSql(const QString& lessonIds, int teacherId, TAbsDBConnect& connection,
                       const QString& substituteLabel, const QString& substitutedLabel) {
    // STRAIGHT_JOIN: the lessons of the list first, every other table by its key. With some
    // twenty tables the server's search for a join order took several times the reading itself.
    // The one who gave a substitution sees whom he substituted ({given}); the others whom gave it.
    return SqlStatement(QStringLiteral(
                            " select STRAIGHT_JOIN f.ID AS ID, f.SemestrasID AS SemesterID, l.ID AS EilesNr, f.Data "
                            "AS Data, "
                            " IFNULL(ppm0.Pradzia, f.Pradzia) AS Pradzia, IFNULL(ppm0.Pabaiga, f.Pabaiga) AS Pabaiga, "
                            " disc.Trumpinys AS DisciplinosPavadinimas, "
                            " Concat( {grade} ' ', kg.RecPavadinimas) AS KLGRPavadinims, "
                            " kg.Klase as ArKlase, kg.RecID as KlGrID, "
                            " IFNULL(dn.Pavadinimas, '') as DienynoPavadinimas, "
                            " f.TikslineKlase, f.DisciplinaID, f.LygisID, f.UzsiemimoTipasID, "
                            " Convert(IFNULL(ft.Tema, ''), CHAR(1000)) AS PamokosTema, "
                            " Convert(IFNULL(ftf.TemosFailai, ''), CHAR(1000)) AS PamokosTemosFailai, "
                            " Convert(IFNULL(ftu.Uzduotis, ''), CHAR(1000)) AS PamokosUzduotis, "
                            " Convert(IFNULL(ftuf.UzduotiesFailai, ''), CHAR(1000)) AS PamokosUzduotiesFailai, "
                            " IF(kont.KontrolinioData IS NOT NULL, 1, 0) as YraKontrolinis, "
                            " kont.KontrolinioData, "
                            " dl.Pavadinimas as DiscLygPavadinimas, dt.Pavadinimas as DiscTipPavadinimas, "
                            " if(f.MokytojoID = {teacher}, 1, 0) as PgrMokytojas, "
                            " if(ppm.PamokosID IS NOT NULL, 1, 0) as YraPapildomuMokytoju, "
                            " mm.ID as PgrMokytojoID, mm.Trumpinys as PgrMokytojoName, "
                            " IF({given}, vd.ArMatoPavaduotojas, IFNULL(pvd.ArMatoPavaduotojas, "
                            "IFNULL(vd.ArMatoPavaduotojas, 0))) as ArMatoPavaduotojas, "
                            " IF({given}, vd.Vaduojamas, IFNULL(pvd.Pavaduotojas, IFNULL(vd.Vaduojamas, ''))) as "
                            "VadavimasName "
                            " from pam_faktas f "
                            " join mokytojai mm on mm.ID = f.MokytojoID "
                            " join pam_faktas_klasesgrupes kg ON kg.PamokosID = f.ID "
                            " join am_sem_pamokulaikas l ON l.ID = f.EilesNr "
                            " JOIN params par ON par.ID = 1 "
                            " JOIN disciplinos disc ON disc.ID = f.DisciplinaID "
                            " JOIN disciplinos_lygiai dl ON dl.ID = f.LygisID "
                            " JOIN disciplinos_tipai dt ON dt.ID = f.UzsiemimoTipasID "
                            " LEFT JOIN kontrolinis_darbas kont on kont.MokytojoID = f.MokytojoID and "
                            "kont.DisciplinosID = f.DisciplinaID and kont.LygisID = f.LygisID and  kg.RecID = "
                            "kont.KlasesGrupesID and kg.Klase = kont.ArKlase and  kont.KontrolinioData = f.Data  "
                            " LEFT JOIN pam_faktas_papildomi_mokytojai ppm0 on ppm0.PamokosID = f.ID AND "
                            "ppm0.MokytojoID = {teacher} "
                            " LEFT JOIN  ( select ft.PamokosID, GROUP_CONCAT(ft.Tema SEPARATOR '; ') AS Tema "
                            " from pam_faktas f  join pam_faktas_temos ft on ft.PamokosID = f.ID "
                            " WHERE f.ID IN({lessons}) "
                            " group by ft.PamokosID  ) AS ft on ft.PamokosID = f.ID "
                            " LEFT JOIN  ( select ft.PamokosID, GROUP_CONCAT(ftf.Pavadinimas SEPARATOR '; ') AS "
                            "TemosFailai "
                            " from pam_faktas f  join pam_faktas_temos ft on ft.PamokosID = f.ID "
                            " join pam_faktas_temos_failai ftf on ftf.TemosId = ft.ID "
                            " WHERE f.ID IN({lessons}) "
                            " group by ft.PamokosID  ) AS ftf on ftf.PamokosID = f.ID "
                            " LEFT JOIN  ( select ft.PamokosID, GROUP_CONCAT(ftu.UzdPavadinimas SEPARATOR '; ') AS "
                            "Uzduotis "
                            " from pam_faktas f  join pam_faktas_temos ft on ft.PamokosID = f.ID "
                            " join pam_faktas_temos_uzd ftu on ftu.TemosID = ft.ID "
                            " WHERE f.ID IN({lessons}) "
                            " group by ft.PamokosID  ) AS ftu on ftu.PamokosID = f.ID "
                            " LEFT JOIN  ( select ft.PamokosID, GROUP_CONCAT(ftuf.Pavadinimas SEPARATOR '; ') AS "
                            "UzduotiesFailai "
                            " from pam_faktas f  join pam_faktas_temos ft on ft.PamokosID = f.ID "
                            " join pam_faktas_temos_uzd ftu on ftu.TemosID = ft.ID "
                            " join pam_faktas_temos_uzd_failai ftuf on ftuf.UzduotiesID = ftu.ID "
                            " WHERE f.ID IN({lessons}) "
                            " group by ft.PamokosID  ) AS ftuf on ftuf.PamokosID = f.ID "
                            " LEFT JOIN  (  select ppm.PamokosID, GROUP_CONCAT(ppm.MokytojoID SEPARATOR ',') AS "
                            "PapildomiMokytojaiIds  from pam_faktas f  join pam_faktas_papildomi_mokytojai ppm on "
                            "ppm.PamokosID = f.ID "
                            " WHERE f.ID IN({lessons}) "
                            " group by ppm.PamokosID  ) AS ppm on ppm.PamokosID = f.ID "
                            " LEFT JOIN dienynai dn on dn.SemestrasID = f.SemestrasID  and dn.MokytojoID = {teacher}"
                            "  and dn.TikslineKlase = f.TikslineKlase  and dn.DisciplinaID = f.DisciplinaID  and "
                            "dn.LygisID = f.LygisID  and dn.UzsiemimoTipasID = f.UzsiemimoTipasID  and if(kg.Klase = "
                            "1, convert(substr(dn.KlasesGrupesList,1,1), char(1)) = 'K', "
                            "convert(substr(dn.KlasesGrupesList,1,1), char(1)) = 'G')  and "
                            "convert(substr(dn.KlasesGrupesList,2,11), char(10)) = convert(kg.RecID, char(10)) "
                            " LEFT JOIN(  SELECT DISTINCT f.ID as PamID, 0 as ArMatoPavaduotojas,  "
                            "concat({substitute}, mokpav.Trumpinys) as Pavaduotojas  from pam_faktas f  join "
                            "mokytojai mokpav ON f.MokytojoID = mokpav.ID "
                            " WHERE f.ID IN({lessons}) "
                            " AND f.PavaduotasID IS NOT NULL  ) as pvd on pvd.PamID = f.ID "
                            " LEFT JOIN(  SELECT DISTINCT f.ID as PamID, 1 as ArMatoPavaduotojas,  "
                            "concat({substituted}, mokpav.Trumpinys) as Vaduojamas  from pam_faktas f  join "
                            "mokytojai mokpav ON f.PavaduotasID = mokpav.ID "
                            " WHERE f.ID IN({lessons}) "
                            " AND f.PavaduotasID IS NOT NULL  ) as vd on vd.PamID = f.ID "
                            " WHERE f.ID IN({lessons}) "
                            " ; "))
        .Fragment("grade", GradeName(QStringLiteral("kg.RecTikslineKlase")))
        .Int("teacher", teacherId)
        .Fragment("given", SqlStatement(QStringLiteral("f.MokytojoID = {teacher} AND vd.PamID IS NOT NULL"))
                               .Int("teacher", teacherId)
                               .Sql())
        .IdList("lessons", lessonIds)
        .Text("substitute", connection, substituteLabel)
        .Text("substituted", connection, substitutedLabel)
        .Sql();
}

QString PlannedAbsencesSql(TDateTime monday, TDateTime sunday) {
    // ReadAbsence reads the stored procedure's result set one row at a time. Both days are bound
    // through Date.
    return SqlStatement(QStringLiteral("CALL VESMAR_MOKYTOJU_NUMATYTI_NEDALYVAVIMAI_INTERVALE({monday},{sunday});"))
        .Date("monday", monday)
        .Date("sunday", sunday)
        .Sql();
}

// GROUP BY m.ID gives one row per entry, even when several substitute rows join it. pvd names the
// teacher who substitutes this entry, and vd the teacher this entry substitutes. Each text is the
// bound label, the teacher's short name, and the other entry's start and end cut to five
// characters, in brackets. With neither, the substitution period falls back to the timetable's
// validity. ArUzrakintasObj is 1 whenever the timetable is locked, otherwise it is the entry's own
// flag.
QString EntriesSql(const QString& entryIds, TAbsDBConnect& connection, const QString& substituteLabel,
                   const QString& substitutedLabel) {
    // STRAIGHT_JOIN: the entries of the list first, every other table by its key, in the order
    // written. Left to itself the server spent far longer choosing among the orders of these
    // seventeen tables (about 60 ms) than reading the rows (about 4 ms).
    // A class's name follows its grade directly ("5a"), a group's after a blank ("5 a").
    // The substitution period is the effective validity of the substituting entry (the entry,
    // its cell, its timetable): a permanent substitute has the marker in its own columns.
    return SqlStatement(QStringLiteral(
                            " SELECT STRAIGHT_JOIN d.ID AS TvarkDetID, m.ID AS KlasMoktID, obj.SemestrasID AS "
                            "SemesterID, l.ID AS EilesNr, "
                            " if(m.Pradzia IS NOT NULL, m.Pradzia, if(d.Pradzia IS NOT NULL, d.Pradzia, l.Pradzia))  "
                            "AS Pradzia, "
                            " if(m.Pabaiga IS NOT NULL, m.Pabaiga, if(d.Pabaiga IS NOT NULL, d.Pabaiga, l.Pabaiga))  "
                            "AS Pabaiga, "
                            " {validFrom} as GaliojaNuo, "
                            " {validTo} as GaliojaIki, "
                            " tv.Pavadinimas as TvPavadinimas, "
                            " disc.Trumpinys AS DisciplinosPavadinimas, "
                            " d.SavaitesDiena, IF(kl.ID IS NOT NULL,  Concat( {classGrade} kl.Pavadinimas),  Concat( "
                            "{groupGrade} ' ', mgr.Pavadinimas)) AS KLGRPavadinimas, "
                            " IFNULL(dn.Pavadinimas, '') as DienynoPavadinimas, "
                            " obj.TikslineKlase, obj.DisciplinaID, obj.LygisID, obj.UzsiemimoTipasID, "
                            " IF(m.KlasesID IS NOT NULL, 1, 0) as ArKlase, IFNULL(m.KlasesID, IFNULL(m.GrupesID, 0)) "
                            "as KlGrID, "
                            " KontDatos.YraKontrolinis, "
                            " IFNULL(KontDatos.KontrolinioDatosStr, '') as KontrolinioDatosStr, "
                            " dl.Pavadinimas as DiscLygPavadinimas, dt.Pavadinimas as DiscTipPavadinimas, "
                            "ptl.Pavadinimas as TvPtlpPavadinimas, "
                            " IFNULL(pvd.ArMatoPavaduotojas, IFNULL(vd.ArMatoPavaduotojas, 0)) as ArMatoPavaduotojas, "
                            " IFNULL(pvd.Pavaduotojas, IFNULL(vd.Vaduojamas, '')) as VadavimasName, "
                            " IFNULL(pvd.PavadavimasNuo, IFNULL(vd.PavadavimasNuo, tv.GaliojaNuo)) as "
                            "PavadavimasNuo, "
                            " IFNULL(pvd.PavadavimasIki, IFNULL(vd.PavadavimasIki, tv.GaliojaIki)) as "
                            "PavadavimasIki, "
                            " if(tv.ArUzrakintas = 1, 1, m.ArUzrakintas) as ArUzrakintasObj "
                            " FROM am_sem_tvark_det_klasmokt m  JOIN am_sem_tvark_det d on d.ID = m.TvarkDetID  JOIN "
                            "am_sem_tvark tv on tv.ID = d.TvarkID  JOIN am_sem_tvarkobj obj on obj.ID = d.TvarkObjID  "
                            "JOIN am_sem_pamokulaikas l ON l.ID = d.PamokosNr  JOIN disciplinos disc ON disc.ID = "
                            "obj.DisciplinaID  JOIN disciplinos_lygiai dl ON dl.ID = obj.LygisID  JOIN "
                            "disciplinos_tipai dt ON dt.ID = obj.UzsiemimoTipasID  JOIN patalpos ptl ON ptl.ID = "
                            "m.PatalposID  left join mokiniai_grupes mgr on mgr.ID = m.GrupesID  left join "
                            "am_sem_klases kl on kl.ID = m.KlasesID  JOIN params par ON par.ID = 1  JOIN am_sem sem ON "
                            "obj.SemestrasID = sem.ID and (tv.GaliojaNuo BETWEEN sem.DataNuo and sem.DataIki) and "
                            "(tv.GaliojaIki BETWEEN sem.DataNuo and sem.DataIki) "
                            " LEFT JOIN dienynai dn on dn.SemestrasID = obj.SemestrasID  and dn.MokytojoID = "
                            "m.MokytojoID  and dn.TikslineKlase = obj.TikslineKlase  and dn.DisciplinaID = "
                            "obj.DisciplinaID  and dn.LygisID = obj.LygisID  and dn.UzsiemimoTipasID = "
                            "obj.UzsiemimoTipasID  and dn.KlasesGrupesList = m.KlasesGrupesID "
                            " LEFT JOIN(   SELECT DISTINCT m.ID,  IF(kont.KontrolinioData IS NOT NULL, 1, 0) as "
                            "YraKontrolinis,   kont.KontrolinioData,  GROUP_CONCAT(concat(  "
                            "substr(kont.KontrolinioData, 1, 4), '-',  substr(kont.KontrolinioData, 6, 2), '-',   "
                            "substr(kont.KontrolinioData, 9, 2))  SEPARATOR '|||') as KontrolinioDatosStr  FROM "
                            "am_sem_tvark_det_klasmokt m  JOIN am_sem_tvark_det d on d.ID = m.TvarkDetID  JOIN "
                            "am_sem_tvarkobj obj on obj.ID = d.TvarkObjID  JOIN am_sem sem ON obj.SemestrasID = sem.ID "
                            " LEFT JOIN kontrolinis_darbas kont on kont.MokytojoID = m.MokytojoID  and "
                            "kont.DisciplinosID = obj.DisciplinaID and kont.LygisID = obj.LygisID  and if(m.GrupesID "
                            "IS NOT NULL, m.GrupesID = kont.KlasesGrupesID and kont.ArKlase = 0,  m.KlasesID = "
                            "kont.KlasesGrupesID and kont.ArKlase = 1) and  (kont.KontrolinioData BETWEEN sem.DataNuo "
                            "AND sem.DataIki) "
                            " WHERE m.ID IN({entries}) "
                            " GROUP BY m.ID  ) as KontDatos on KontDatos.ID = m.ID  "
                            " LEFT JOIN(  SELECT DISTINCT m.ID as KlasMoktID, 0 as ArMatoPavaduotojas,  "
                            "concat({substitute}, mokpav.Trumpinys, ' [',  substr(IFNULL(mpav.Pradzia, "
                            "IFNULL(mpavdet.Pradzia, mpavl.Pradzia)),1,5), ' - ',  substr(IFNULL(mpav.Pabaiga, "
                            "IFNULL(mpavdet.Pabaiga, mpavl.Pabaiga)), 1,5), ']') AS Pavaduotojas, "
                            "{substituteFrom} as PavadavimasNuo, {substituteTo}"
                            " as PavadavimasIki  FROM am_sem_tvark_det_klasmokt m  JOIN am_sem_tvark_det_klasmokt mpav "
                            "on mpav.PavaduojaKlasmoktID = m.ID  JOIN am_sem_tvark_det mpavdet on mpavdet.ID = "
                            "mpav.TvarkDetID  JOIN am_sem_tvark mpavtv on mpavtv.ID = mpavdet.TvarkID  JOIN "
                            "am_sem_pamokulaikas mpavl ON mpavl.ID = mpavdet.PamokosNr  JOIN mokytojai mokpav ON "
                            "mokpav.ID = mpav.MokytojoID "
                            " WHERE m.ID IN({entries}) "
                            " ) as pvd on pvd.KlasMoktID = m.ID "
                            " LEFT JOIN(  SELECT DISTINCT m.ID as KlasMoktID, 1 as ArMatoPavaduotojas,  "
                            "concat({substituted}, mokor.Trumpinys, ' [',  substr(IFNULL(mor.Pradzia, "
                            "IFNULL(mordet.Pradzia, morl.Pradzia)),1,5), ' - ',  substr(IFNULL(mor.Pabaiga, "
                            "IFNULL(mordet.Pabaiga, morl.Pabaiga)), 1,5), ']') AS Vaduojamas, "
                            "{validFrom} as PavadavimasNuo, {validTo}"
                            " as PavadavimasIki  FROM am_sem_tvark_det_klasmokt m  JOIN am_sem_tvark_det d on d.ID = "
                            "m.TvarkDetID  JOIN am_sem_tvark tv on tv.ID = d.TvarkID  JOIN am_sem_tvark_det_klasmokt "
                            "mor on mor.ID = m.PavaduojaKlasmoktID  JOIN am_sem_tvark_det mordet on mordet.ID = "
                            "mor.TvarkDetID  JOIN am_sem_pamokulaikas morl ON morl.ID = mordet.PamokosNr  JOIN "
                            "mokytojai mokor ON mokor.ID = mor.MokytojoID "
                            " WHERE m.ID IN({entries}) "
                            " ) as vd on vd.KlasMoktID = m.ID "
                            " WHERE m.ID IN({entries}) "
                            " GROUP BY m.ID  ; "))
        .Fragment("validFrom", Validity(QStringLiteral("GaliojaNuo"), QStringLiteral("m"), QStringLiteral("d"),
                                        QStringLiteral("tv")))
        .Fragment("validTo", Validity(QStringLiteral("GaliojaIki"), QStringLiteral("m"), QStringLiteral("d"),
                                      QStringLiteral("tv")))
        .Fragment("classGrade", GradeName(QStringLiteral("kl.Klase")))
        .Fragment("groupGrade", GradeName(QStringLiteral("mgr.TikslineKlase")))
        .Fragment("substituteFrom", Validity(QStringLiteral("GaliojaNuo"), QStringLiteral("mpav"),
                                             QStringLiteral("mpavdet"), QStringLiteral("mpavtv")))
        .Fragment("substituteTo", Validity(QStringLiteral("GaliojaIki"), QStringLiteral("mpav"),
                                           QStringLiteral("mpavdet"), QStringLiteral("mpavtv")))
        .IdList("entries", entryIds)
        .Text("substitute", connection, substituteLabel)
        .Text("substituted", connection, substitutedLabel)
        .Sql();
}

QString HolidaySql(int semesterId, TDateTime day, int targetClass) {
    // Gives one row, in column svente, with the database function's answer for one semester, day
    // and target class.
    return SqlStatement(QStringLiteral("select ArMokinysTuriSventineDienaFunc({semester}, {day}, {target}) as svente;"))
        .Int("semester", semesterId)
        .Date("day", day)
        .Int("target", targetClass)
        .Sql();
}

QString WeekHolidaysSql(const QString& entryIds, TDateTime monday) {
    // Each distinct pair of semester and target class among the entries is crossed with seq 0 to
    // 6, the seven days from monday. So the function is asked once per pair and day. Example:
    // entries of two target classes in one semester give 14 rows.
    return SqlStatement(
               QStringLiteral(" SELECT h.SemesterID, h.TikslineKlase, h.Diena, "
                              "ArMokinysTuriSventineDienaFunc(h.SemesterID, h.Diena, h.TikslineKlase) AS svente "
                              " FROM ( SELECT DISTINCT obj.SemestrasID AS SemesterID, obj.TikslineKlase, "
                              "DATE({monday}) + INTERVAL s.seq DAY AS Diena "
                              " FROM am_sem_tvark_det_klasmokt m  JOIN am_sem_tvark_det d on d.ID = m.TvarkDetID "
                              " JOIN am_sem_tvarkobj obj on obj.ID = d.TvarkObjID "
                              " JOIN (SELECT 0 AS seq UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 "
                              "UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6) s "
                              " WHERE m.ID IN({entries}) ) h; "))
        .Date("monday", monday)
        .IdList("entries", entryIds)
        .Sql();
}

LessonEventItem ReadHeldLesson(TAbsDBQuery& q) {
    // Tipas is always "FAKTAS" for a held lesson. The title reads the class or group name from
    // KLGRPavadinims, the column name that HeldLessonsSql writes.
    LessonEventItem item;
    item.Tipas = QByteArrayLiteral("FAKTAS");
    item.Data = q.AsDateTime("Data");
    item.Pradzia = q.AsDateTime("Pradzia");
    item.Pabaiga = q.AsDateTime("Pabaiga");
    item.YraKontrolinis = q.AsInteger("YraKontrolinis") != 0;
    item.PgrMokytojas = q.AsInteger("PgrMokytojas") != 0;
    item.YraPapildomuMokytoju = q.AsInteger("YraPapildomuMokytoju") != 0;
    item.ArMatoPavaduotojas = q.AsInteger("ArMatoPavaduotojas") != 0;
    item.VadavimasName = q.AsWideString("VadavimasName");
    item.Pavadinimas = Title(q, "KLGRPavadinims");
    item.PamokosTema = q.AsWideString("PamokosTema");
    item.PamokosTemosFailai = q.AsWideString("PamokosTemosFailai");
    item.PamokosUzduotis = q.AsWideString("PamokosUzduotis");
    item.PamokosUzduotiesFailai = q.AsWideString("PamokosUzduotiesFailai");
    item.DiscTipPavadinimas = q.AsWideString("DiscTipPavadinimas");
    item.ID = q.AsInteger("ID");
    item.SemesterID = q.AsInteger("SemesterID");
    item.EilesNr = q.AsInteger("EilesNr");
    item.TikslineKlase = q.AsInteger("TikslineKlase");
    item.DisciplinaID = q.AsInteger("DisciplinaID");
    item.LygisID = q.AsInteger("LygisID");
    item.UzsiemimoTipasID = q.AsInteger("UzsiemimoTipasID");
    // ArKlase is true only for exactly 1, while the flags above are true for any non-zero value.
    item.ArKlase = q.AsInteger("ArKlase") == 1;
    item.KlGrID = q.AsInteger("KlGrID");
    item.PgrMokytojoID = q.AsInteger("PgrMokytojoID");
    item.PgrMokytojoName = q.AsWideString("PgrMokytojoName");
    return item;
}

bool ReadAbsence(TAbsDBQuery& q, MokytNumatNedal& absence) {
    // A row with any text in Error is skipped: the function returns false and leaves absence
    // unchanged.
    if (!q.AsWideString("Error").isEmpty()) return false;
    absence.NumatNedalID = q.AsInteger("NumatNedalID");
    absence.Diena = q.AsDateTime("Diena");
    absence.Pastaba = q.AsWideString("Pastaba");
    absence.MokytojoID = q.AsInteger("MokytojoID");
    absence.DisciplinosID = q.AsInteger("DisciplinosID");
    return true;
}

QString AbsenceNote(const std::vector<MokytNumatNedal>& absences, TDateTime day, int teacherId, int disciplineId) {
    const QDate date = day.Date();
    // The first absence on the same calendar day for this teacher wins, and an absence with
    // DisciplinosID 0 applies to every discipline. An empty string means no planned absence.
    for (const MokytNumatNedal& absence : absences)
        if (absence.Diena.Date() == date && absence.MokytojoID == teacherId &&
            (absence.DisciplinosID == 0 || absence.DisciplinosID == disciplineId))
            return absence.Pastaba;
    return {};
}

bool HasTestOn(const QString& testDates, TDateTime day) {
    // This is a plain substring test: the text Global::SqlDate makes for the day is searched for
    // anywhere in testDates. A match needs each date in the list to be written exactly as SqlDate
    // writes it.
    return testDates.contains(Global::SqlDate(day));
}

namespace {

bool SameSubject(const LessonEventItem& a, const LessonEventItem& b) {
    // Two records count as the same subject when target class, discipline, level, activity type,
    // class-or-group kind and its ID all match. Times and teachers are not compared.
    return a.TikslineKlase == b.TikslineKlase && a.DisciplinaID == b.DisciplinaID && a.LygisID == b.LygisID &&
           a.UzsiemimoTipasID == b.UzsiemimoTipasID && a.ArKlase == b.ArKlase && a.KlGrID == b.KlGrID;
}

bool SameDay(const LessonEventItem& a, const LessonEventItem& b) {
    return a.Data.Date() == b.Data.Date();
}

int Weekday(TDateTime day) {
    // QDate numbers Monday 1 to Sunday 7, so Merge's Position runs from 0 for Monday to 6 for
    // Sunday.
    return day.Date().dayOfWeek();
}

}  // namespace

// Items are numbered from 1 in the order they are added: every held lesson first, then each entry
// that no lesson covers. Example: two lessons and three entries, one of them covered, give numbers
// 1 and 2 to the lessons and 3 and 4 to the entries.
std::vector<ItemToAdd> Merge(const std::vector<LessonEventItem>& lessons, const std::vector<LessonEventItem>& entries) {
    std::vector<ItemToAdd> items;
    int number = 1;
    for (const LessonEventItem& lesson : lessons) {
        const LessonEventItem* entry = nullptr;
        // The first entry on the same day with the same start and end clock times and the same
        // subject is taken as the one this lesson fulfils; any later match is ignored.
        for (const LessonEventItem& e : entries)
            if (SameDay(e, lesson) && Seconds(e.Pradzia) == Seconds(lesson.Pradzia) &&
                Seconds(e.Pabaiga) == Seconds(lesson.Pabaiga) && SameSubject(e, lesson)) {
                entry = &e;
                break;
            }
        ItemToAdd item;
        item.Number = number++;
        item.Position = Weekday(lesson.Data) - 1;
        item.Title = lesson.Pavadinimas;
        if (entry) {
            // A matched item keeps the lesson's identity, topic and flags but shows the entry's
            // times, its class or group and its absence note. The entry's substitution text wins
            // when it is non-empty. Kind is not set on this path, so it keeps the value ItemToAdd
            // gives it.
            LessonEventItem& c = item.Record;
            c.Data = lesson.Data;
            c.Pavadinimas = lesson.Pavadinimas;
            c.PamokosTema = lesson.PamokosTema;
            c.PamokosTemosFailai = lesson.PamokosTemosFailai;
            c.PamokosUzduotis = lesson.PamokosUzduotis;
            c.PamokosUzduotiesFailai = lesson.PamokosUzduotiesFailai;
            c.DiscTipPavadinimas = lesson.DiscTipPavadinimas;
            c.Tipas = lesson.Tipas;
            c.ID = lesson.ID;
            c.SemesterID = lesson.SemesterID;
            c.EilesNr = lesson.EilesNr;
            c.TikslineKlase = lesson.TikslineKlase;
            c.DisciplinaID = lesson.DisciplinaID;
            c.LygisID = lesson.LygisID;
            c.UzsiemimoTipasID = lesson.UzsiemimoTipasID;
            c.YraKontrolinis = lesson.YraKontrolinis;
            c.PgrMokytojas = lesson.PgrMokytojas;
            c.YraPapildomuMokytoju = lesson.YraPapildomuMokytoju;
            c.ArMatoPavaduotojas = lesson.ArMatoPavaduotojas;
            c.VadavimasName = entry->VadavimasName.isEmpty() ? lesson.VadavimasName : entry->VadavimasName;
            c.PgrMokytojoID = lesson.PgrMokytojoID;
            c.PgrMokytojoName = lesson.PgrMokytojoName;
            c.Pradzia = entry->Pradzia;
            c.Pabaiga = entry->Pabaiga;
            c.ArKlase = entry->ArKlase;
            c.KlGrID = entry->KlGrID;
            c.NedalyvavimoPastaba = entry->NedalyvavimoPastaba;
            item.Start = entry->Pradzia;
            item.End = entry->Pabaiga;
        } else {
            // An unmatched lesson is drawn with its own record and times and Kind "FAKTAS".
            item.Record = lesson;
            item.Start = lesson.Pradzia;
            item.End = lesson.Pabaiga;
            item.Kind = QByteArrayLiteral("FAKTAS");
        }
        // Test and Substitutes are read from the record, whichever branch built it.
        item.Test = item.Record.YraKontrolinis;
        item.Substitutes = item.Record.ArMatoPavaduotojas;
        items.push_back(std::move(item));
    }
    for (const LessonEventItem& entry : entries) {
        bool covered = false;
        const int es = Seconds(entry.Pradzia);
        const int ee = Seconds(entry.Pabaiga);
        for (const LessonEventItem& lesson : lessons) {
            if (!SameDay(lesson, entry) || !SameSubject(lesson, entry)) continue;
            const int ls = Seconds(lesson.Pradzia);
            const int le = Seconds(lesson.Pabaiga);
            // A lesson where the viewer is the main teacher covers only an entry with exactly its
            // times. Any other lesson covers an entry lying wholly inside it. Example: a lesson
            // from 08:00 to 09:30 covers an entry from 08:00 to 08:45 unless PgrMokytojas is set,
            // in which case the entry is drawn as well. An entry matched in the first pass has
            // equal times, so either test drops it here.
            if (lesson.PgrMokytojas ? (ls == es && le == ee) : (ls <= es && ls <= ee && le >= ee && le >= es)) {
                covered = true;
                break;
            }
        }
        if (covered) continue;
        ItemToAdd item;
        item.Number = number++;
        item.Position = Weekday(entry.Data) - 1;
        item.Start = entry.Pradzia;
        item.End = entry.Pabaiga;
        item.Title = entry.Pavadinimas;
        // An entry that no lesson covers is drawn as it is, with Kind "TVARKARASTIS".
        item.Kind = QByteArrayLiteral("TVARKARASTIS");
        item.Test = entry.YraKontrolinis;
        item.Substitutes = entry.ArMatoPavaduotojas;
        item.Record = entry;
        items.push_back(std::move(item));
    }
    return items;
}

void Snap(const QList<QTime>& axis, QTime& start, QTime& end) {
    // An axis of zero or one point has no band to snap to, so start and end stay unchanged.
    if (axis.size() <= 1) return;
    QTime s = axis.first();
    // start moves to the last axis point not after it, which is the nearest earlier point on an
    // ascending axis, or to the first point when none qualifies. end moves likewise to the nearest
    // point not before it, or to the last. Example: axis 08:00, 08:45, 09:30 and an item from
    // 08:10 to 09:00 give 08:00 to 09:30.
    for (const QTime& point : axis)
        if (point <= start) s = point;
    QTime e = axis.last();
    for (auto it = axis.rbegin(); it != axis.rend(); ++it)
        if (*it >= end) e = *it;
    start = s;
    end = e;
}

QString ItemText(const QString& title, const QByteArray& kind, const LessonEventItem& r, const Labels& labels) {
    QString text = title;
    // A labelled line is added only when its value is non-empty, with a blank between label and
    // value.
    const auto line = [&text](const QString& label, const QString& value) {
        if (!value.isEmpty()) text += QLatin1Char('\n') + label + QLatin1Char(' ') + value;
    };
    // The substitution text stands alone, with no label, right under the title.
    if (!r.VadavimasName.isEmpty()) text += QLatin1Char('\n') + r.VadavimasName;
    line(labels.Absence, r.NedalyvavimoPastaba);
    // Every kind except "TVARKARASTIS" names the main teacher when the viewer is not the main
    // teacher, even if that name is empty.
    if (kind != "TVARKARASTIS" && !r.PgrMokytojas)
        text += QLatin1Char('\n') + labels.MainTeacher + QLatin1Char(' ') + r.PgrMokytojoName;
    line(labels.Activity, r.DiscTipPavadinimas);
    line(labels.Room, r.TvPtlpPavadinimas);
    line(labels.Topic, r.PamokosTema);
    line(labels.Files, r.PamokosTemosFailai);
    line(labels.Task, r.PamokosUzduotis);
    // labels.Files serves both the topic's files and the task's files, each placed after the line
    // it belongs to.
    line(labels.Files, r.PamokosUzduotiesFailai);
    return text;
}

QString Caption(TDateTime start, TDateTime end, const QString& name, bool changed) {
    const auto hm = [](TDateTime t) {
        const int s = Seconds(t);
        // Hours and minutes come zero-padded from Seconds. Example: 08:05 to 08:50, changed true
        // and name "X" give "08:05 - 08:50 * [X]".
        return QStringLiteral("%1:%2").arg(s / 3600, 2, 10, QLatin1Char('0')).arg(s / 60 % 60, 2, 10, QLatin1Char('0'));
    };
    QString caption = hm(start) + QStringLiteral(" - ") + hm(end);
    if (changed) caption += QStringLiteral(" *");
    if (!name.isEmpty()) caption += QStringLiteral(" [") + name + QLatin1Char(']');
    return caption;
}

QColor InfoBackground() {
    // The pale colour used as Color for an item with a test and as ColorTo for a held lesson where
    // the viewer is not the main teacher.
    return QColor(0xFF, 0xFF, 0xE1);
}

Colours ItemColours(const QByteArray& kind, const LessonEventItem& r, bool test, bool substitutes) {
    const QColor silver(0xC0, 0xC0, 0xC0), skyBlue(0xA6, 0xCA, 0xF0), white(Qt::white), yellow(0xFF, 0xFF, 0x00),
        lime(0x00, 0xFF, 0x00), moneyGreen(0xC0, 0xDC, 0xC0), blue(0x00, 0x00, 0xFF), red(0xFF, 0x00, 0x00);
    Colours c;
    // Color depends only on the test flag. ColorTo and the two track colours depend on the kind;
    // track() sets both track colours at once, so they always match, and they start as sky blue.
    c.Color = test ? InfoBackground() : silver;
    c.Track = c.TrackSelect = skyBlue;
    const auto track = [&c](const QColor& colour) { c.Track = c.TrackSelect = colour; };
    // A held lesson is yellow when the viewer is the main teacher, with a blue track when it has
    // additional teachers. Otherwise it uses the pale colour with a red track.
    if (kind == "FAKTAS") {
        if (r.PgrMokytojas) {
            c.ColorTo = yellow;
            track(r.YraPapildomuMokytoju ? blue : yellow);
        } else {
            c.ColorTo = InfoBackground();
            track(red);
        }
    } else if (kind == "TVARKARASTIS") {
        // An entry with a substitution text is sky blue when substitutes is set and white
        // otherwise. One with only an absence note is white, and any other entry is sky blue.
        if (!r.VadavimasName.isEmpty())
            c.ColorTo = substitutes ? skyBlue : white;
        else if (!r.NedalyvavimoPastaba.isEmpty())
            c.ColorTo = white;
        else
            c.ColorTo = skyBlue;
        track(skyBlue);
    } else if (r.PgrMokytojas) {
        c.ColorTo = lime;
        track(r.YraPapildomuMokytoju ? blue : lime);
    } else {
        c.ColorTo = moneyGreen;
        track(red);
    }
    return c;
}

}  // namespace CalendarItems
