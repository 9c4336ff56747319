#include "register/Registerlistsql.h"

namespace RegisterListSql {

namespace {

QString Num(long long value) {
    return QString::number(value);
}

// The semester condition of a branch on the alias of the table that names the semester; the
// semester holding today reads the alias "sem" of am_sem joined in the same branch or sub-select.
QString SemesterCondition(const ListChoice& choice, const QString& alias) {
    return choice.OnlyThisSemester ? alias + QStringLiteral(".SemestrasID = ") + Num(choice.SemesterId)
                                   : QStringLiteral("CURDATE() >= sem.DataNuo AND CURDATE() <= sem.DataIki");
}

// The seven columns of every branch; :name is column 1.
const QString& Columns() {
    static const QString text = QStringLiteral(
        " d.ID, "
        " CONVERT(IF(:own, d.Pavadinimas, :name), CHAR(255)) AS Name, "
        " d.KlasesGrupesList, "
        " CONVERT(Concat(IF(am.Pavadinimas = '', Concat('-ID:', am.ID, '-'), am.Pavadinimas), ', ', "
        "IF(sem.Pavadinimas = '', Concat('-ID:', sem.ID, '-'), sem.Pavadinimas)), CHAR(255)) AS SemName, "
        " mokytojai.Trumpinys, "
        " if(t.Pagrindinis = 1, '', concat(t.Pavadinimas, ': ')) as UzsiemimoTipas, "
        " IF(:own, 1, 0) AS GotDienName ");
    return text;
}

// The discipline's name; without one the second name, else the code; without name and code the
// second name, else "-ID:<ID>-".
const QString& DisciplineName() {
    static const QString text = QStringLiteral(
        "IF(di.Pavadinimas = '' AND di.Kodas = '', IF(di.Pavadinimas2 = '', Concat('-ID:', di.ID, '-'), "
        "di.Pavadinimas2), IF(di.Pavadinimas = '', IF(di.Pavadinimas2 = '', di.Kodas, di.Pavadinimas2), "
        "di.Pavadinimas))");
    return text;
}

const QString& CommonJoins() {
    static const QString text = QStringLiteral(
        " FROM dienynai d "
        " JOIN am_sem sem ON d.SemestrasID = sem.ID "
        " JOIN am ON sem.MetaiID = am.ID "
        " JOIN disciplinos di ON d.DisciplinaID = di.ID "
        " JOIN disciplinos_lygiai L ON d.LygisID = L.ID "
        " JOIN disciplinos_tipai t ON d.UzsiemimoTipasID = t.ID "
        " JOIN mokytojai ON mokytojai.ID = d.MokytojoID ");
    return text;
}

QString SelectColumns(const ListChoice& choice, const QString& name) {
    // Only the signed-in teacher's own registers show their own name.
    const QString own =
        QStringLiteral("(d.Pavadinimas <> '' AND d.MokytojoID = ") + Num(choice.UserId) + QLatin1Char(')');
    QString columns = Columns();
    return columns.replace(QStringLiteral(":own"), own).replace(QStringLiteral(":name"), name);
}

}  // namespace

QString Registers(const ListChoice& choice) {
    const QString teacher = Num(choice.TeacherId);
    const QString semesterOfD = SemesterCondition(choice, QStringLiteral("d"));
    if (!choice.ClassTeacherMode) {
        return QStringLiteral("SELECT") + SelectColumns(choice, DisciplineName()) + CommonJoins() +
               QStringLiteral(" WHERE d.MokytojoID = ") + teacher + QStringLiteral(" AND ") + semesterOfD +
               QStringLiteral(" ORDER BY di.Pavadinimas,d.TikslineKlase,KlasesGrupesList ASC;");
    }
    const QString ordering = QStringLiteral(" , di.Pavadinimas, d.TikslineKlase ");
    // 1. Class registers of the teacher's classes (the first item of the list counts).
    const QString classes = QStringLiteral("SELECT") + SelectColumns(choice, DisciplineName()) + ordering +
                            CommonJoins() +
                            QStringLiteral(
                                " JOIN am_sem_klases sk ON sk.ID = CAST(SUBSTRING(d.KlasesGrupesList, 2) AS UNSIGNED) "
                                "AND SUBSTRING(d.KlasesGrupesList, 1, 1) = 'K' ") +
                            QStringLiteral(" WHERE sk.MokytojoID = ") + teacher + QStringLiteral(" AND ") + semesterOfD;
    // 2. Group registers whose group holds a student of the teacher's classes.
    QString groups = QStringLiteral(
        "SELECT :columns :ordering :joins "
        " JOIN mokiniai_grupes mgr ON mgr.ID = CAST(SUBSTRING(d.KlasesGrupesList, 2) AS UNSIGNED) "
        "AND SUBSTRING(d.KlasesGrupesList, 1, 1) = 'G' "
        " JOIN ( "
        "   SELECT gr0.GrupesID FROM ( "
        "     SELECT DISTINCT km.MokinioID "
        "     FROM am_sem_klases k "
        "     JOIN am_sem sem ON sem.ID = k.SemestrasID "
        "     JOIN am_sem_klases_mokiniai km ON km.KlasesID = k.ID "
        "     WHERE k.MokytojoID = :teacher AND :semesterOfK "
        "   ) AS kl0 "
        "   JOIN ( "
        "     SELECT DISTINCT s.GrupesID, s.MokinioID "
        "     FROM mokiniai_grupes gr "
        "     JOIN am_sem sem ON sem.ID = gr.SemestrasID "
        "     JOIN mokiniai_grupes_sar s ON s.GrupesID = gr.ID "
        "     WHERE :semesterOfGr "
        "   ) AS gr0 ON gr0.MokinioID = kl0.MokinioID "
        "   GROUP BY gr0.GrupesID "
        " ) AS gr1 ON gr1.GrupesID = mgr.ID "
        " WHERE :semesterOfD");
    groups
        .replace(QStringLiteral(":columns"), SelectColumns(choice, QStringLiteral("Concat(") + DisciplineName() +
                                                                       QStringLiteral(", ' (', mgr.Pavadinimas, ')')")))
        .replace(QStringLiteral(":ordering"), ordering)
        .replace(QStringLiteral(":joins"), CommonJoins())
        .replace(QStringLiteral(":teacher"), teacher)
        .replace(QStringLiteral(":semesterOfK"), SemesterCondition(choice, QStringLiteral("k")))
        .replace(QStringLiteral(":semesterOfGr"), SemesterCondition(choice, QStringLiteral("gr")))
        .replace(QStringLiteral(":semesterOfD"), semesterOfD);
    // 3. Registers of the classes or groups the teacher holds privileges on (the whole list is the key).
    const QString privileges =
        QStringLiteral("SELECT") + SelectColumns(choice, DisciplineName()) + ordering + CommonJoins() +
        QStringLiteral(" JOIN mokytojai_privilegijos_grupes prv on prv.KlGrID  = d.KlasesGrupesList ") +
        QStringLiteral(" WHERE prv.MokytojoID = ") + teacher + QStringLiteral(" AND ") + semesterOfD;
    return classes + QStringLiteral(" UNION ") + groups + QStringLiteral(" UNION ") + privileges +
           QStringLiteral(" ORDER BY Pavadinimas, TikslineKlase, KlasesGrupesList ASC;");
}

QString SemesterYear(int semesterId) {
    return QStringLiteral("Select MetaiID, Pavadinimas from am_sem where id = ") + Num(semesterId) +
           QStringLiteral(";");
}

QString SemestersOfYear(int yearId) {
    return QStringLiteral("SELECT ID, Pavadinimas FROM am_sem where MetaiID = ") + Num(yearId) + QStringLiteral(";");
}

QString ClassTitle(const QString& caseSql, const QString& escapedClassWord, int classId) {
    return QStringLiteral("SELECT CONVERT(Concat(") + caseSql +
           QStringLiteral(", IF(k.Pavadinimas = '', '', Concat(' ', k.Pavadinimas)), ' ', '") + escapedClassWord +
           QStringLiteral("'), CHAR(200)) AS Name FROM am_sem_klases k WHERE k.ID = ") + Num(classId) +
           QStringLiteral(";");
}

QString GroupTitle(const QString& caseSql, int groupId) {
    // The CASE over the class's column becomes one over the group's own target class.
    const QString groupCase = QStringLiteral("CASE k.TikslineKlase") + caseSql.mid(12);
    return QStringLiteral("SELECT CONVERT(Concat(") + groupCase +
           QStringLiteral(
               ", IF(k.Pavadinimas = '', '', Concat(' ', k.Pavadinimas))), CHAR(200)) AS Name "
               "FROM mokiniai_grupes k WHERE k.ID = ") +
           Num(groupId) + QStringLiteral(";");
}

namespace {

QString IdList(const QList<int>& ids) {
    QStringList parts;
    for (const int id : ids) parts << Num(id);
    return parts.join(QLatin1Char(','));
}

}  // namespace

QString ClassTitles(const QString& caseSql, const QString& escapedClassWord, const QList<int>& classIds) {
    if (classIds.isEmpty()) return QString();
    return QStringLiteral("SELECT k.ID, CONVERT(Concat(") + caseSql +
           QStringLiteral(", IF(k.Pavadinimas = '', '', Concat(' ', k.Pavadinimas)), ' ', '") + escapedClassWord +
           QStringLiteral("'), CHAR(200)) AS Name FROM am_sem_klases k WHERE k.ID IN (") + IdList(classIds) +
           QStringLiteral(");");
}

QString GroupTitles(const QString& caseSql, const QList<int>& groupIds) {
    if (groupIds.isEmpty()) return QString();
    const QString groupCase = QStringLiteral("CASE k.TikslineKlase") + caseSql.mid(12);
    return QStringLiteral("SELECT k.ID, CONVERT(Concat(") + groupCase +
           QStringLiteral(
               ", IF(k.Pavadinimas = '', '', Concat(' ', k.Pavadinimas))), CHAR(200)) AS Name "
               "FROM mokiniai_grupes k WHERE k.ID IN (") +
           IdList(groupIds) + QStringLiteral(");");
}

QString RegisterSemester(int registerId) {
    return QStringLiteral(
               "SELECT d.SemestrasID, a.DataNuo, a.DataIki, d.UzsiemimoTipasID FROM dienynai d JOIN am_sem a ON "
               "d.SemestrasID = a.ID WHERE d.ID = ") +
           Num(registerId) + QStringLiteral(";");
}

QString NowInRegisterSemester(const QString& nowSqlDateTime, int registerId) {
    // The added day makes the whole last day count: DataIki is a date, midnight of that day.
    return QStringLiteral("select IF('") + nowSqlDateTime +
           QStringLiteral(
               "' BETWEEN DataNuo AND ADDDATE(DataIki, INTERVAL 1 DAY), TRUE,FALSE), Substr(DataIki, 1, "
               "10) as DataIki, dienynai.MokytojoID from am_sem join dienynai on am_sem.ID = "
               "dienynai.SemestrasID WHERE dienynai.ID = ") +
           Num(registerId) + QStringLiteral(";");
}

QString AddNewLesson(int registerId, const QDate& day) {
    const QString date = day.isValid()
                             ? QLatin1Char('\'') + day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'')
                             : QStringLiteral("NULL");
    return QStringLiteral("CALL VESMAR_ADD_NEW(") + Num(registerId) + QStringLiteral(", ") + date +
           QStringLiteral(");");
}

QString LastLessonOfRegister(int registerId) {
    // A lesson matches when its classes and groups are exactly the register's, in whatever order
    // the register's list names them ("K501,G501" as other clients write it, or "G501,K501"):
    // every one of the lesson's is in the list, and the list names no more than the lesson has.
    return QStringLiteral(
               "SELECT p.ID, d.KlasesGrupesList AS RegisterList "
               "FROM dienynai d "
               "JOIN pam_faktas p ON p.SemestrasID = d.SemestrasID AND p.TikslineKlase = d.TikslineKlase "
               "AND p.DisciplinaID = d.DisciplinaID AND p.LygisID = d.LygisID "
               "AND p.UzsiemimoTipasID = d.UzsiemimoTipasID "
               "JOIN am_sem_pamokulaikas L ON p.EilesNr = L.ID "
               "JOIN pam_faktas_klasesgrupes pkg ON p.ID = pkg.PamokosID "
               "JOIN am_sem as sem ON sem.ID = d.SemestrasID "
               "WHERE d.ID = ") +
           Num(registerId) +
           QStringLiteral(
               " GROUP BY p.ID "
               "HAVING MIN(FIND_IN_SET(Concat(IF(pkg.Klase = 1, 'K', 'G'), pkg.RecID), RegisterList)) > 0 "
               "AND COUNT(DISTINCT pkg.Klase, pkg.RecID) = "
               "1 + LENGTH(RegisterList) - LENGTH(REPLACE(RegisterList, ',', '')) "
               "ORDER BY p.Data DESC, L.EilesNr DESC, p.ID DESC "
               "LIMIT 1;");
}

QString AddRegister(const NewRegister& row) {
    return QStringLiteral("INSERT INTO dienynai SET Pavadinimas = '', MokytojoID = ") + Num(row.TeacherId) +
           QStringLiteral(", SemestrasID = ") + Num(row.SemesterId) + QStringLiteral(", TikslineKlase = ") +
           Num(row.TargetClass) + QStringLiteral(", DisciplinaID = ") + Num(row.DisciplineId) +
           QStringLiteral(", LygisID = ") + Num(row.LevelId) + QStringLiteral(", UzsiemimoTipasID = ") +
           Num(row.ActivityTypeId) + QStringLiteral(", KlasesGrupesList = '") + row.ClassOrGroup + QStringLiteral("';");
}

QString DeleteRegister(int registerId) {
    return QStringLiteral("DELETE FROM dienynai WHERE ID = ") + Num(registerId) + QStringLiteral(";");
}

QString ItemText(const QString& name, bool ownName, const QString& title, const QString& teacherShort,
                 const QString& semester, const QString& typePrefix) {
    if (ownName) return name;
    QString text = name;
    if (!title.isEmpty())
        text += QStringLiteral(" [") + title + QStringLiteral("] [") + teacherShort + QStringLiteral("]    [") +
                semester + QLatin1Char(']');
    return typePrefix + text;
}

}  // namespace RegisterListSql
