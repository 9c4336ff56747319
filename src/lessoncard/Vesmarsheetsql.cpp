#include "lessoncard/Vesmarsheetsql.h"

#include <QLocale>
#include <initializer_list>
#include <utility>

#include "core/GlobalFormats.h"
#include "core/Klasesconfig.h"
#include "core/db/Tabsdbconnect.h"

namespace VesmarSheetSql {

namespace {

QString Num(long long value) {
    return QString::number(value);
}

// Puts the values in place of their placeholders (":name") in one pass over the statement, so
// that nothing a value brings in is ever read as a placeholder.
QString Fill(const QString& statement, std::initializer_list<std::pair<QLatin1String, QString>> values) {
    QString sql;
    sql.reserve(statement.size() + 256);
    for (qsizetype at = 0; at < statement.size();) {
        bool replaced = false;
        if (statement[at] == QLatin1Char(':')) {
            for (const auto& [name, value] : values) {
                if (QStringView(statement).mid(at + 1).startsWith(name)) {
                    sql += value;
                    at += 1 + name.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) sql += statement[at++];
    }
    return sql;
}

// The columns both sheets read first: how the student came into the lesson and the class or
// group by the row naming rule (":group" and ":class" are the escaped words of a group and a
// class).
const QString ComeWith = QStringLiteral(R"SQL(
 IF(mf.IkeltasSuKlGrID IS NULL, 0, IF(k.Klase = 1, 0, 1)) AS ArGrupe,
 IFNULL(k.ID, 0) AS GrupeKlaseID,
 CONVERT(IF(mf.IkeltasSuKlGrID IS NULL, '00',
            Concat(LPAD(k.RecTikslineKlase, 2, '0'),
                   IF(k.RecPavadinimas = '', '', Concat(IF(k.Klase != 1, ' - ', ' '), k.RecPavadinimas)),
                   ' (', IF(k.Klase != 1, ':group', ':class'), ')')), CHAR(100)) AS GrupeKlaseName,
 mf.MokinioID,
 :name AS MokinioName,)SQL");

// The register number in the student's class or group list, padded to three characters.
const QString RegisterNumber = QStringLiteral(R"SQL(
 IF(km.EilesNr IS NULL AND gm.EilesNr IS NULL, '', LPAD(IFNULL(km.EilesNr, gm.EilesNr), 3, ' ')) AS MokEilesNr,)SQL");

// The lesson's students with their documents, class-or-group link and list numbers, the planned
// attendance valid on the lesson date (every discipline or the lesson's) and the behaviour marks.
const QString StudentsOfLesson = QStringLiteral(R"SQL(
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
    WHERE f.ID = :lesson
      and IF(dsar.DisciplinosID IS NULL, true, dsar.DisciplinosID = f.DisciplinaID)
) as dalyvavimas on dalyvavimas.MokinioID = m.ID
LEFT JOIN pam_faktas_mokiniai_elgesys elgesys on elgesys.PamokosID = mf.PamokosID and elgesys.MokinioID = mf.MokinioID
WHERE mf.PamokosID = :lesson
GROUP BY mf.MokinioID;)SQL");

}  // namespace

QString AttendanceStudents(unsigned int lessonId, const QString& groupWord, const QString& classWord,
                           TAbsDBConnect& connection) {
    static const QString statement = QStringLiteral("SELECT") + ComeWith + QStringLiteral(R"SQL(
 IFNULL(mf.DalyvavimoTipasID, 0) AS DalyvavimoTipasID,
 IF(mf.Pazymys_ListId = 0, 1, 0) AS VertSistSkaitine,)SQL") +
                                     RegisterNumber + QStringLiteral(R"SQL(
 m.Tipas AS Tipas,
 CAST(IFNULL(dok.AtvykimoIsvykimoData, '9999-12-31') AS DATE) AS IsejimoData,
 mf.Pazymys_Info,
 CONVERT(GROUP_CONCAT(dalyvavimas.Pastaba), CHAR(512)) AS Pastaba,
 elgesys.IvykioID)SQL") + StudentsOfLesson;
    return Fill(statement, {{QLatin1String("lesson"), Num(lessonId)},
                            {QLatin1String("group"), connection.Escape(groupWord)},
                            {QLatin1String("class"), connection.Escape(classWord)},
                            {QLatin1String("name"), Global::MokinysName(QStringLiteral("m."))}});
}

QString DailyGradeStudents(unsigned int lessonId, const QString& groupWord, const QString& classWord,
                           const QString& decimalSeparator, TAbsDBConnect& connection) {
    static const QString statement = QStringLiteral("SELECT") + ComeWith + QStringLiteral(R"SQL(
 IF(mf.PazymioSistemaID IS NULL, 0,
    IF(mf.Pazymys_ListId = 0, TRUNCATE(mf.Pazymys_Skaitinis * 100, 0) + 1000000, mf.Pazymys_ListId)) AS PazymysID,
 IFNULL(mf.PazymioSistemaID, 0) AS PazymioSistemaID,
 CONVERT(IF(mf.PazymioSistemaID IS NULL, '',
            IF(mf.Pazymys_ListId = 0, REPLACE(mf.Pazymys_Value, '.', ':separator'), mf.Pazymys_Value)),
         CHAR(30)) AS Pazymys_Value,
 IF(mf.PazymysPatv = 'T', 1, 0) AS PazymysPatv,
 mf.Pazymys_Info,
 IF(mf.Pazymys_ListId = 0, 1, 0) AS VertSistSkaitine,)SQL") +
                                     RegisterNumber + QStringLiteral(R"SQL(
 m.Tipas AS MokinioTipas, CONVERT(GROUP_CONCAT(dalyvavimas.Pastaba), CHAR(512)) AS Pastaba,
 CAST(IFNULL(dok.AtvykimoIsvykimoData, '9999-12-31') AS DATE) AS IsejimoData,
 elgesys.IvykioID)SQL") + StudentsOfLesson;
    return Fill(statement, {{QLatin1String("lesson"), Num(lessonId)},
                            {QLatin1String("group"), connection.Escape(groupWord)},
                            {QLatin1String("class"), connection.Escape(classWord)},
                            {QLatin1String("separator"), connection.Escape(decimalSeparator)},
                            {QLatin1String("name"), Global::MokinysName(QStringLiteral("m."))}});
}

QString AttendanceTypes() {
    return QStringLiteral(R"SQL(SELECT
 t.ID,
 CONVERT(Concat(IF(t.Tipas = 'D', '+', '-'), ' ', IF(t.Pavadinimas = '', Concat('-ID:', t.ID, '-'), t.Pavadinimas)),
         CHAR(50)) AS Pavadinimas,
 t.EilNr
FROM dalyvavimo_tipai t
ORDER BY t.EilNr ASC, t.Tipas ASC, t.Pavadinimas;)SQL");
}

QString GradeValues(int gradingSystemId, const QString& decimalSeparator, TAbsDBConnect& connection) {
    return Fill(QStringLiteral("CALL VERTSIST_GET_VALUES(:system, ':separator');"),
                {{QLatin1String("system"), Num(gradingSystemId)},
                 {QLatin1String("separator"), connection.Escape(decimalSeparator)}});
}

QString PlannedAttendance(unsigned int lessonId, const QDate& date) {
    // The lesson row still holds its old date: only its ID and discipline count here.
    return Fill(QStringLiteral(R"SQL(SELECT nd.ID AS NumatDalID, nd.DalyvavimoTipasID, msar.MokinioID,
       IFNULL(dsar.DisciplinosID, f.DisciplinaID) AS DisciplinosID
FROM pam_faktas f
JOIN pam_faktas_mokiniai m on m.PamokosID = f.ID
JOIN numat_dalyvavimas_mok_sar msar on m.MokinioID = msar.MokinioID
LEFT JOIN numat_dalyvavimas nd on ':date' >= nd.DataNuo AND ':date' <= nd.DataIki and msar.NumatDalID = nd.ID
LEFT JOIN numat_dalyvavimas_disc_sar dsar on dsar.NumatDalID = nd.ID
WHERE f.ID = :lesson
  and IF(dsar.DisciplinosID IS NULL, true, dsar.DisciplinosID = f.DisciplinaID)
  and nd.ID IS NOT NULL
  and nd.DalyvavimoTipasID IS NOT NULL;)SQL"),
                {{QLatin1String("lesson"), Num(lessonId)},
                 {QLatin1String("date"), date.toString(QStringLiteral("yyyy-MM-dd"))}});
}

QString ConfirmDailyGrades(unsigned int lessonId, bool confirm, bool mainSystemOnly) {
    return Fill(QStringLiteral("CALL :routine(:lesson, :flag);"),
                {{QLatin1String("routine"),
                  mainSystemOnly ? QStringLiteral("VESMAR_DELPATV_PAZ_ONE") : QStringLiteral("VESMAR_DELPATV_PAZ")},
                 {QLatin1String("lesson"), Num(lessonId)},
                 {QLatin1String("flag"), confirm ? QStringLiteral("1") : QStringLiteral("0")}});
}

QString FinalGradeStudents(unsigned int lessonId, int gradeTypeId, const QString& groupWord, const QString& classWord,
                           const QString& decimalSeparator, bool showAll, bool mergeModules,
                           bool mergeModuleDisciplines, int mergeType, TAbsDBConnect& connection) {
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return Fill(QStringLiteral("CALL VESMAR_GET_AMSEM_VERT_CPP(:lesson, :type, ':group', ':class', ':separator', "
                               ":all, :modules, :disciplines, :merge);"),
                {{QLatin1String("lesson"), Num(lessonId)},
                 {QLatin1String("type"), Num(gradeTypeId)},
                 {QLatin1String("group"), connection.Escape(groupWord)},
                 {QLatin1String("class"), connection.Escape(classWord)},
                 {QLatin1String("separator"), connection.Escape(decimalSeparator)},
                 {QLatin1String("all"), flag(showAll)},
                 {QLatin1String("modules"), flag(mergeModules)},
                 {QLatin1String("disciplines"), flag(mergeModuleDisciplines)},
                 {QLatin1String("merge"), Num(mergeType > 0 ? mergeType : 0)}});
}

QString GradeTypeWeight(int gradeTypeId, unsigned int lessonId) {
    return Fill(QStringLiteral(" SELECT s.Koef "
                               " FROM pam_faktas p "
                               " JOIN pazymiai_tipai_klases_disc d on d.PazymiaiTipaiID = :type "
                               " AND d.TikslineKlase = p.TikslineKlase "
                               " AND d.DisciplinosID = p.DisciplinaID "
                               " JOIN pazymiai_tipai pt on pt.ID = d.PazymiaiTipaiID AND pt.Svertinis = 1 "
                               " JOIN pazymiai_tipai_kl_disc_svertai s on s.PtKlDiscID = d.ID "
                               " WHERE p.ID = :lesson "
                               " LIMIT 1;"),
                {{QLatin1String("type"), Num(gradeTypeId)}, {QLatin1String("lesson"), Num(lessonId)}});
}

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

QString ConfirmFinalGrades(unsigned int lessonId, int gradeTypeId) {
    return Fill(QStringLiteral("CALL VESMAR_DELPATV_METPAZ(:lesson, 1, :type);"),
                {{QLatin1String("lesson"), Num(lessonId)}, {QLatin1String("type"), Num(gradeTypeId)}});
}

QString CumulativeText(const QString& text) {
    return text == QLatin1String("0,00") ? QString() : text;
}

QString StepOneSum(const QString& text, float value) {
    if (text.isEmpty()) return QStringLiteral("-");
    return Global::FloatToStrF(static_cast<double>(value), 10, 0);
}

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
        name = Num(targetClass) + rest;
    return true;
}

QString DecimalSeparator() {
    return QLocale().decimalPoint();
}

QString StudentDisplayName(const QString& name, const QString& registerNumber) {
    return registerNumber.isEmpty() ? name : registerNumber + QStringLiteral(". ") + name;
}

}  // namespace VesmarSheetSql
