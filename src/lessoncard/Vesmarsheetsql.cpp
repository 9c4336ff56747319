/*
 * Builds the statements that the lesson card's attendance, daily-grade and final-evaluation sheets
 * run, plus a few text conversions they share. AttendanceStudents and DailyGradeStudents each
 * build their sheet's column list and hand it to SheetStudents. SheetStudents places that list
 * into one shared student query together with the lesson ID, the escaped group and class words and
 * the student-name expression. Final grades, grade values and confirmations call stored routines;
 * the confirming calls pass the lesson through Global::RoutineKeyWhileTeacherActiveSql instead of
 * as a plain number.
 */
#include "lessoncard/Vesmarsheetsql.h"

#include <QLocale>

#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/Klasesconfig.h"
#include "core/db/Sqlstatement.h"

namespace VesmarSheetSql {

namespace {

// The lesson's students as both sheets read them: first how the student came into the lesson and
// the class or group by the row naming rule ({group} and {class} are the words of a group and a
// class), then the sheet's own columns, then the students' documents, class-or-group link and
// list numbers, the planned attendance valid on the lesson date (every discipline or the
// lesson's) and the behaviour marks.
const QString SheetStudentsStatement = QStringLiteral(R"SQL(SELECT
 IF(mf.IkeltasSuKlGrID IS NULL, 0, IF(k.Klase = 1, 0, 1)) AS ArGrupe,
 IFNULL(k.ID, 0) AS GrupeKlaseID,
 CONVERT(IF(mf.IkeltasSuKlGrID IS NULL, '00',
            Concat(LPAD(k.RecTikslineKlase, 2, '0'),
                   IF(k.RecPavadinimas = '', '', Concat(IF(k.Klase != 1, ' - ', ' '), k.RecPavadinimas)),
                   ' (', IF(k.Klase != 1, {group}, {class}), ')')), CHAR(100)) AS GrupeKlaseName,
 mf.MokinioID,
 {name} AS MokinioName,{columns}
FROM pam_faktas_mokiniai mf
JOIN mokiniai m ON mf.MokinioID = m.ID
LEFT JOIN mokiniai_dokumentai dok ON m.IsvykimoDokID = dok.ID
LEFT JOIN pam_faktas_klasesgrupes k ON mf.IkeltasSuKlGrID = k.ID
LEFT JOIN am_sem_klases_mokiniai km ON k.RecID = km.KlasesID AND mf.MokinioID = km.MokinioID AND k.Klase = 1
LEFT JOIN mokiniai_grupes_sar gm ON k.RecID = gm.GrupesID AND mf.MokinioID = gm.MokinioID AND k.Klase = 0
LEFT JOIN (
    SELECT nd.ID AS NumatDalID, nd.DalyvavimoTipasID, msar.MokinioID,
           IFNULL(dsar.DisciplinosID, f.DisciplinaID) AS DisciplinosID, nd.Pastaba
    FROM pam_faktas f
    JOIN pam_faktas_mokiniai m on m.PamokosID = f.ID
    JOIN numat_dalyvavimas_mok_sar msar on m.MokinioID = msar.MokinioID
    LEFT JOIN numat_dalyvavimas nd on f.Data >= nd.DataNuo AND f.Data <= nd.DataIki and msar.NumatDalID = nd.ID
    LEFT JOIN numat_dalyvavimas_disc_sar dsar on dsar.NumatDalID = nd.ID
    WHERE f.ID = {lesson}
      and IF(dsar.DisciplinosID IS NULL, true, dsar.DisciplinosID = f.DisciplinaID)
) as dalyvavimas on dalyvavimas.MokinioID = m.ID
LEFT JOIN pam_faktas_mokiniai_elgesys elgesys on elgesys.PamokosID = mf.PamokosID and elgesys.MokinioID = mf.MokinioID
WHERE mf.PamokosID = {lesson}
GROUP BY mf.MokinioID;)SQL");

// The register number in the student's class or group list, padded to three characters.
const QString RegisterNumber = QStringLiteral(R"SQL(
 IF(km.EilesNr IS NULL AND gm.EilesNr IS NULL, '', LPAD(IFNULL(km.EilesNr, gm.EilesNr), 3, ' ')) AS MokEilesNr,)SQL");

// The template puts a comma before {columns} and FROM right after it, so a column list must start
// with a column and end without a trailing comma. Both lists here end with elgesys.IvykioID.
QString SheetStudents(unsigned int lessonId, const QString& columns, const QString& groupWord, const QString& classWord,
                      TAbsDBConnect& connection) {
    return SqlStatement(SheetStudentsStatement)
        .Int("lesson", lessonId)
        .Text("group", connection, groupWord)
        .Text("class", connection, classWord)
        .Fragment("name", Global::MokinysName(QStringLiteral("m.")))
        .Fragment("columns", columns)
        .Sql();
}

}  // namespace

// DalyvavimoTipasID is 0 when unset. IsejimoData becomes 9999-12-31 when there is no document
// date. Because the query groups by student, GROUP_CONCAT joins the notes of all that student's
// matching planned-attendance rows into one Pastaba of at most 512 characters.
QString AttendanceStudents(unsigned int lessonId, const QString& groupWord, const QString& classWord,
                           TAbsDBConnect& connection) {
    // RegisterNumber is placed as a fragment; it starts on a new line and ends with its own comma,
    // so it fits between VertSistSkaitine and m.Tipas.
    const QString columns = SqlStatement(QStringLiteral(R"SQL(
 IFNULL(mf.DalyvavimoTipasID, 0) AS DalyvavimoTipasID,
 IF(mf.Pazymys_ListId = 0, 1, 0) AS VertSistSkaitine,{registerNumber}
 m.Tipas AS Tipas,
 CAST(IFNULL(dok.AtvykimoIsvykimoData, '9999-12-31') AS DATE) AS IsejimoData,
 mf.Pazymys_Info,
 CONVERT(GROUP_CONCAT(dalyvavimas.Pastaba), CHAR(512)) AS Pastaba,
 elgesys.IvykioID)SQL"))
                                .Fragment("registerNumber", RegisterNumber)
                                .Sql();
    return SheetStudents(lessonId, columns, groupWord, classWord, connection);
}

// PazymysID is 0 without a grading system and the list ID for a listed grade. For a numeric grade
// it is the value times 100, truncated, plus 1000000, e.g. 8.5 gives 1000850. The value text swaps
// "." for the separator, so "8.5" with "," shows "8,5".
QString DailyGradeStudents(unsigned int lessonId, const QString& groupWord, const QString& classWord,
                           const QString& decimalSeparator, TAbsDBConnect& connection) {
    const QString columns = SqlStatement(QStringLiteral(R"SQL(
 IF(mf.PazymioSistemaID IS NULL, 0,
    IF(mf.Pazymys_ListId = 0, TRUNCATE(mf.Pazymys_Skaitinis * 100, 0) + 1000000, mf.Pazymys_ListId)) AS PazymysID,
 IFNULL(mf.PazymioSistemaID, 0) AS PazymioSistemaID,
 CONVERT(IF(mf.PazymioSistemaID IS NULL, '',
            IF(mf.Pazymys_ListId = 0, REPLACE(mf.Pazymys_Value, '.', {separator}), mf.Pazymys_Value)),
         CHAR(30)) AS Pazymys_Value,
 IF(mf.PazymysPatv = 'T', 1, 0) AS PazymysPatv,
 mf.Pazymys_Info,
 IF(mf.Pazymys_ListId = 0, 1, 0) AS VertSistSkaitine,{registerNumber}
 m.Tipas AS MokinioTipas, CONVERT(GROUP_CONCAT(dalyvavimas.Pastaba), CHAR(512)) AS Pastaba,
 CAST(IFNULL(dok.AtvykimoIsvykimoData, '9999-12-31') AS DATE) AS IsejimoData,
 elgesys.IvykioID)SQL"))
                                .Text("separator", connection, decimalSeparator)
                                .Fragment("registerNumber", RegisterNumber)
                                .Sql();
    return SheetStudents(lessonId, columns, groupWord, classWord, connection);
}

// The name gets "+" for type 'D' and "-" otherwise; an empty name becomes "-ID:<id>-", e.g. ID 4
// of type 'D' shows "+ -ID:4-". Rows are ordered by EilNr, then type, then name.
QString AttendanceTypes() {
    return QStringLiteral(R"SQL(SELECT
 t.ID,
 CONVERT(Concat(IF(t.Tipas = 'D', '+', '-'), ' ', IF(t.Pavadinimas = '', Concat('-ID:', t.ID, '-'), t.Pavadinimas)),
         CHAR(50)) AS Pavadinimas,
 t.EilNr
FROM dalyvavimo_tipai t
ORDER BY t.EilNr ASC, t.Tipas ASC, t.Pavadinimas;)SQL");
}

// The grading system ID goes in as a number and the separator as escaped text.
QString GradeValues(int gradingSystemId, const QString& decimalSeparator, TAbsDBConnect& connection) {
    return SqlStatement(QStringLiteral("CALL VERTSIST_GET_VALUES({system}, {separator});"))
        .Int("system", gradingSystemId)
        .Text("separator", connection, decimalSeparator)
        .Sql();
}

// The date parameter stands in for f.Data. Only rows with a plan and a type are kept. A plan
// without a discipline list applies to any discipline; a plan with one applies only when it names
// the lesson's discipline.
QString PlannedAttendance(unsigned int lessonId, const QDate& date) {
    // The lesson row still holds its old date: only its ID and discipline count here.
    return SqlStatement(QStringLiteral(R"SQL(SELECT nd.ID AS NumatDalID, nd.DalyvavimoTipasID, msar.MokinioID,
       IFNULL(dsar.DisciplinosID, f.DisciplinaID) AS DisciplinosID
FROM pam_faktas f
JOIN pam_faktas_mokiniai m on m.PamokosID = f.ID
JOIN numat_dalyvavimas_mok_sar msar on m.MokinioID = msar.MokinioID
LEFT JOIN numat_dalyvavimas nd on {date} >= nd.DataNuo AND {date} <= nd.DataIki and msar.NumatDalID = nd.ID
LEFT JOIN numat_dalyvavimas_disc_sar dsar on dsar.NumatDalID = nd.ID
WHERE f.ID = {lesson}
  and IF(dsar.DisciplinosID IS NULL, true, dsar.DisciplinosID = f.DisciplinaID)
  and nd.ID IS NOT NULL
  and nd.DalyvavimoTipasID IS NOT NULL;)SQL"))
        .Date("date", date)
        .Int("lesson", lessonId)
        .Sql();
}

// mainSystemOnly picks the routine ending in _ONE; confirm gives flag 1, and an unconfirm gives 0.
QString ConfirmDailyGrades(unsigned int lessonId, bool confirm, bool mainSystemOnly) {
    return SqlStatement(QStringLiteral("CALL {routine}({lesson}, {flag});"))
        .Fragment("routine",
                  mainSystemOnly ? QStringLiteral("VESMAR_DELPATV_PAZ_ONE") : QStringLiteral("VESMAR_DELPATV_PAZ"))
        .Fragment("lesson", Global::RoutineKeyWhileTeacherActiveSql(lessonId))
        .Int("flag", confirm ? 1 : 0)
        .Sql();
}

// The arguments are positional, in the routine's order. Each bool becomes 1 or 0, and mergeType at
// or below 0 becomes 0, e.g. -2 gives 0 and 3 stays 3.
QString FinalGradeStudents(unsigned int lessonId, int gradeTypeId, const QString& groupWord, const QString& classWord,
                           const QString& decimalSeparator, bool showAll, bool mergeModules,
                           bool mergeModuleDisciplines, int mergeType, TAbsDBConnect& connection) {
    const auto flag = [](bool on) { return on ? 1 : 0; };
    return SqlStatement(
               QStringLiteral("CALL VESMAR_GET_AMSEM_VERT_CPP({lesson}, {type}, {group}, {class}, {separator}, "
                              "{all}, {modules}, {disciplines}, {merge});"))
        .Int("lesson", lessonId)
        .Int("type", gradeTypeId)
        .Text("group", connection, groupWord)
        .Text("class", connection, classWord)
        .Text("separator", connection, decimalSeparator)
        .Int("all", flag(showAll))
        .Int("modules", flag(mergeModules))
        .Int("disciplines", flag(mergeModuleDisciplines))
        .Int("merge", mergeType > 0 ? mergeType : 0)
        .Sql();
}

// The weight is found through the lesson's target class and discipline, and only for a type with
// Svertinis = 1. There is no row when the type is unweighted or has no weight set; LIMIT 1 keeps
// the first match.
QString GradeTypeWeight(int gradeTypeId, unsigned int lessonId) {
    return SqlStatement(QStringLiteral(" SELECT s.Koef "
                                       " FROM pam_faktas p "
                                       " JOIN pazymiai_tipai_klases_disc d on d.PazymiaiTipaiID = {type} "
                                       " AND d.TikslineKlase = p.TikslineKlase "
                                       " AND d.DisciplinosID = p.DisciplinaID "
                                       " JOIN pazymiai_tipai pt on pt.ID = d.PazymiaiTipaiID AND pt.Svertinis = 1 "
                                       " JOIN pazymiai_tipai_kl_disc_svertai s on s.PtKlDiscID = d.ID "
                                       " WHERE p.ID = {lesson} "
                                       " LIMIT 1;"))
        .Int("type", gradeTypeId)
        .Int("lesson", lessonId)
        .Sql();
}

// Pairs intervals of the same system whose start or end falls inside the other. BETWEEN includes
// both bounds, so 1–5 and 5–10 count as overlapping. A pair can appear once or in both orders.
QString OverlappingGradeIntervals() {
    return QStringLiteral(
        " select "
        " i.ID, i.VertSistID, i.SIntervalas, i.InterNuo, i.InterIki, "
        " ibox.ID, ibox.VertSistID, ibox.SIntervalas, ibox.InterNuo, ibox.InterIki "
        " from vertinimo_sistemos_intv i "
        " join vertinimo_sistemos_intv ibox on "
        "                          i.VertSistID = ibox.VertSistID "
        "                      and i.ID != ibox.ID "
        "                      and ((i.InterNuo BETWEEN ibox.InterNuo and ibox.InterIki) or "
        "(i.InterIki BETWEEN ibox.InterNuo and ibox.InterIki)) "
        " ; ");
}

// The flag is fixed at 1, so this call only confirms.
QString ConfirmFinalGrades(unsigned int lessonId, int gradeTypeId) {
    return SqlStatement(QStringLiteral("CALL VESMAR_DELPATV_METPAZ({lesson}, 1, {type});"))
        .Fragment("lesson", Global::RoutineKeyWhileTeacherActiveSql(lessonId))
        .Int("type", gradeTypeId)
        .Sql();
}

// Only the exact text "0,00" becomes empty; "0.00" or "0" pass through unchanged.
QString CumulativeText(const QString& text) {
    return text == QLatin1String("0,00") ? QString() : text;
}

// text is tested only for emptiness; a non-empty text shows value itself, formatted by
// FloatToStrF.
QString StepOneSum(const QString& text, float value) {
    if (text.isEmpty()) return QStringLiteral("-");
    return Global::FloatToStrF(static_cast<double>(value), 10, 0);
}

// The first two characters give the target class, and name is left untouched when they are not a
// number. For example, "05 A (class)" gives classNames[4] + " A (class)". "00", which
// SheetStudents writes for a student added without a class or group, gives singly and drops the
// rest. "14 B" gives "14 B".
bool RowGroupName(const QString& text, const std::array<QString, 13>& classNames, const QString& singly,
                  QString& name) {
    bool ok = false;
    const int targetClass = text.left(2).toInt(&ok);
    if (!ok) return false;
    const QString rest = text.mid(2);
    if (targetClass == 0)
        name = singly;
    else if (targetClass >= 1 && targetClass <= 13)
        name = classNames[static_cast<size_t>(targetClass - 1)] + rest;
    else
        name = QString::number(targetClass) + rest;
    return true;
}

// Uses the default QLocale, so it follows whatever default the program has set.
QString DecimalSeparator() {
    return QLocale().decimalPoint();
}

// RegisterNumber pads to three characters, so "  7" and "Name" give "  7. Name"; an empty number
// leaves the name alone.
QString StudentDisplayName(const QString& name, const QString& registerNumber) {
    return registerNumber.isEmpty() ? name : QStringLiteral("%1. %2").arg(registerNumber, name);
}

}  // namespace VesmarSheetSql
