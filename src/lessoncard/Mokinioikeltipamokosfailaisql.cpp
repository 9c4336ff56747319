/*
 * Builds the SQL text behind the students' work window: the lesson series, its student rows, cell
 * states, upload periods, file lists, permission writes and the teacher's corrected works, plus
 * the naming rules for stored objects. Every statement is assembled by SqlStatement from named
 * fragments and typed values. Every write carries Global::SignedInTeacherActiveSql as a condition,
 * so when that condition fails the write matches or inserts nothing. LessonSeries is the base that
 * CountLessonSeries and LessonPage wrap, and SeriesJoin is shared by the student rows and the
 * series.
 */
#include "lessoncard/Mokinioikeltipamokosfailaisql.h"

#include <QStringList>

#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/db/Sqlstatement.h"

namespace MokinioFailaiSql {

namespace {

// A lesson's ID and its label: the date, then the first five characters of Pradzia and Pabaiga in
// brackets, e.g. a start of "08:00:00" shows as "08:00".
const QString SeriesSelect = QStringLiteral(
    " SELECT DISTINCT f2.ID as PamokosID, concat(f2.Data, ' [', substr(f2.Pradzia, 1, 5), ' - ', "
    "substr(f2.Pabaiga, 1, 5), ']') as Vesmar ");

// The label is the surname, a space, then the first name; StudentRows and the result order both
// use this Mokinys label.
const QString StudentSelect =
    QStringLiteral(" SELECT DISTINCT m.ID as MokinioID, concat(m.Pavarde, ' ', m.Vardas) as Mokinys ");

}  // namespace

// f1 is the given lesson and f2 is every lesson sharing its semester, target class, discipline,
// level and activity type, and held by the same class group (Klase and RecID); f1 itself matches,
// so it is always part of its own series.
QString SeriesJoin() {
    return QStringLiteral(
        " FROM pam_faktas f1 "
        " JOIN pam_faktas_klasesgrupes klgr1 on klgr1.PamokosID = f1.ID "
        " JOIN pam_faktas f2 on "
        " f2.SemestrasID = f1.SemestrasID and "
        " f2.TikslineKlase = f1.TikslineKlase and "
        " f2.DisciplinaID = f1.DisciplinaID and "
        " f2.LygisID = f1.LygisID and "
        " f2.UzsiemimoTipasID = f1.UzsiemimoTipasID "
        " JOIN pam_faktas_klasesgrupes klgr2 on "
        " klgr2.PamokosID = f2.ID and "
        " klgr2.Klase = klgr1.Klase and "
        " klgr2.RecID = klgr1.RecID ");
}

// The students of any lesson of the series, united with those holding a permission row for the
// opened lesson even if they are not its pupils; UNION drops duplicates, and the ORDER BY sorts
// the whole union by label.
QString StudentRows(unsigned int lessonId) {
    return SqlStatement(QStringLiteral("{students}{series}"
                                       " JOIN pam_faktas_mokiniai fm on fm.PamokosID = f2.ID "
                                       " JOIN mokiniai m on m.ID = fm.MokinioID "
                                       " WHERE f1.ID = {lesson}  UNION {students}"
                                       " FROM pam_faktas_mokiniai_ftp_allow a "
                                       " JOIN mokiniai m on m.ID = a.MokinioID "
                                       " WHERE a.PamokosID = {lesson}  ORDER BY Mokinys; "))
        .Fragment("students", StudentSelect)
        .Fragment("series", SeriesJoin())
        .Int("lesson", lessonId)
        .Sql();
}

// Only lessons of the series with at least one permission row or at least one upload; the union is
// wrapped as the derived table main, so callers can count it or append ORDER BY and LIMIT.
QString LessonSeries(unsigned int lessonId) {
    return SqlStatement(QStringLiteral("select * from ({lessons}{series}"
                                       " JOIN pam_faktas_mokiniai_ftp_allow a on a.PamokosID = f2.ID "
                                       " WHERE f1.ID = {lesson}  UNION {lessons}{series}"
                                       " JOIN pam_faktas_mokiniai_ftp ftp on ftp.PamokosID = f2.ID "
                                       " WHERE f1.ID = {lesson}  ) as main "))
        .Fragment("lessons", SeriesSelect)
        .Fragment("series", SeriesJoin())
        .Int("lesson", lessonId)
        .Sql();
}

// Cnt is the number of such lessons; VesmarExists adds 1 for the opened lesson's row, so it is 0
// or 1, and with no rows at all SUM yields NULL while Cnt is 0.
QString CountLessonSeries(unsigned int lessonId) {
    return SqlStatement(QStringLiteral("select count(*) as Cnt, sum(if(c.PamokosID = {lesson}, 1, 0)) as VesmarExists "
                                       "from( {series}) as c"))
        .Int("lesson", lessonId)
        .Fragment("series", LessonSeries(lessonId))
        .Sql();
}

// The page is ordered by the label text; LIMIT offset, size with offset 4 and size 2 gives the
// fifth and sixth lessons.
QString LessonPage(unsigned int lessonId, int offset, int size) {
    return SqlStatement(QStringLiteral("{series} ORDER BY Vesmar ASC  LIMIT {offset}, {size} "))
        .Fragment("series", LessonSeries(lessonId))
        .Int("offset", offset)
        .Int("size", size)
        .Sql();
}

// One row per listed lesson and pupil of it with a permission row or an upload; Allow is 0 without
// a permission row, and DISTINCT folds several uploads into one row with HasFile 1. A permission
// holder who is not a pupil of that lesson gets no row because of the inner join on fm2.
QString CellStates(const QList<int>& lessonIds) {
    return SqlStatement(
               QStringLiteral(" SELECT DISTINCT f2.ID as PamokosID, fm2.MokinioID, IFNULL(a.Allow, 0) as Allow, "
                              "IF(ftp.ID IS NOT NULL, 1, 0) as HasFile "
                              " FROM pam_faktas f2 "
                              " JOIN pam_faktas_mokiniai fm2 on fm2.PamokosID = f2.ID "
                              " LEFT JOIN pam_faktas_mokiniai_ftp_allow a on a.PamokosID = f2.ID and a.MokinioID = "
                              "fm2.MokinioID "
                              " LEFT JOIN pam_faktas_mokiniai_ftp ftp on ftp.PamokosID = f2.ID and ftp.MokinioID = "
                              "fm2.MokinioID "
                              " WHERE f2.ID IN({lessons}) AND (a.ID IS NOT NULL OR ftp.ID IS NOT NULL) ; "))
        .IdList("lessons", lessonIds)
        .Sql();
}

// The period of one permission row; without such a row the result is empty.
QString UploadPeriod(int lessonId, int studentId) {
    return SqlStatement(QStringLiteral(" SELECT FTPIkelimasNuo, FTPIkelimasIki "
                                       " FROM pam_faktas_mokiniai_ftp_allow "
                                       " WHERE PamokosID = {lesson} and MokinioID = {student}; "))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Sql();
}

// Both tables have the same columns, so one statement serves Grid2 (uploads) and Grid3 (corrected
// works) by switching the table name.
QString StudentFiles(int lessonId, int studentId, bool corrected) {
    return SqlStatement(QStringLiteral(" SELECT ftp.ID, ftp.PamokosID, ftp.MokinioID, ftp.FailoVardas, "
                                       "ftp.FailoFTPVardas, ftp.FTPIkelimoData "
                                       " FROM {table} ftp "
                                       " WHERE ftp.PamokosID = {lesson} and ftp.MokinioID = {student}; "))
        .Fragment("table", corrected ? QStringLiteral("pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai")
                                     : QStringLiteral("pam_faktas_mokiniai_ftp"))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Sql();
}

// Inserts a permission with its period only when the teacher is active, because the SELECT then
// yields no row. On a duplicate key only Allow changes and the stored period stays as it was.
QString SetAllowed(int lessonId, int studentId, bool allowed, TDateTime from, TDateTime to) {
    return SqlStatement(QStringLiteral(" INSERT INTO pam_faktas_mokiniai_ftp_allow "
                                       " (PamokosID, MokinioID, Allow, FTPIkelimasNuo, FTPIkelimasIki) SELECT "
                                       " {lesson}, "
                                       " {student}, "
                                       " {allow}, "
                                       " {from}, "
                                       " {to} "
                                       " FROM DUAL WHERE {active} "
                                       " ON DUPLICATE KEY UPDATE "
                                       " Allow = {allow} "
                                       " ; "))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Int("allow", allowed ? 1 : 0)
        .DateTime("from", from)
        .DateTime("to", to)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// studentId 0 stands for the whole lesson and updates every permission row of it; any other value
// updates just that student's row.
QString UpdatePeriod(int lessonId, int studentId, TDateTime from, TDateTime to) {
    const QString where = studentId == 0
                              ? SqlStatement(QStringLiteral(" WHERE PamokosID = {lesson} AND {active}; "))
                                    .Int("lesson", lessonId)
                                    .Fragment("active", Global::SignedInTeacherActiveSql())
                                    .Sql()
                              : SqlStatement(QStringLiteral(" WHERE PamokosID = {lesson} and MokinioID = {student} AND "
                                                            "{active}; "))
                                    .Int("lesson", lessonId)
                                    .Int("student", studentId)
                                    .Fragment("active", Global::SignedInTeacherActiveSql())
                                    .Sql();
    return SqlStatement(QStringLiteral(" UPDATE pam_faktas_mokiniai_ftp_allow SET "
                                       " FTPIkelimasNuo = {from}, FTPIkelimasIki = {to} {where}"))
        .DateTime("from", from)
        .DateTime("to", to)
        .Fragment("where", where)
        .Sql();
}

// One SELECT per student, joined by UNION ALL into a single INSERT, each with Allow 1 and the same
// period. The active condition is fetched once and put into every row.
QString OpenForAll(unsigned int lessonId, const QList<int>& studentIds, TDateTime from, TDateTime to) {
    QStringList rows;
    const QString active = Global::SignedInTeacherActiveSql();
    for (const int student : studentIds)
        rows << SqlStatement(QStringLiteral("SELECT {lesson}, {student}, 1, {from}, {to} FROM DUAL WHERE {active}"))
                    .Int("lesson", lessonId)
                    .Int("student", student)
                    .DateTime("from", from)
                    .DateTime("to", to)
                    .Fragment("active", active)
                    .Sql();
    return SqlStatement(QStringLiteral(" INSERT INTO pam_faktas_mokiniai_ftp_allow "
                                       " (PamokosID, MokinioID, Allow, FTPIkelimasNuo, FTPIkelimasIki) "
                                       " {rows} ; "))
        .Fragment("rows", rows.join(QStringLiteral(" UNION ALL ")))
        .Sql();
}

// At most one ID of a corrected work row whose FailoFTPVardas equals object; Text quotes the value
// through the connection.
QString CorrectedWorkNamingObject(const QString& object, TAbsDBConnect& connection) {
    return SqlStatement(QStringLiteral("SELECT ID FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai "
                                       "WHERE FailoFTPVardas = {object} LIMIT 1;"))
        .Text("object", connection, object)
        .Sql();
}

// FTPIkelimoData takes the server's now(), not the client clock.
QString InsertCorrectedWork(int lessonId, int studentId, const QString& name, const QString& object,
                            TAbsDBConnect& connection) {
    return SqlStatement(
               QStringLiteral("INSERT INTO pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai(PamokosID, MokinioID, "
                              "FailoVardas, FailoFTPVardas, FTPIkelimoData) "
                              " SELECT {lesson},{student},{name},{object},now() FROM DUAL WHERE {active};"))
        .Int("lesson", lessonId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Int("student", studentId)
        .Text("name", connection, name)
        .Text("object", connection, object)
        .Sql();
}

// Removes only the row with this ID and only while the teacher is active.
QString DeleteCorrectedWork(int id) {
    return SqlStatement(
               QStringLiteral(
                   "DELETE FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai WHERE ID = {id} AND {active};"))
        .Int("id", id)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Lesson 12, topic 3 and homework 7 give "12_3_7_".
QString CorrectedWorkPrefix(int lessonId, int topicId, int homeworkId) {
    return QStringLiteral("%1_%2_%3_")
        .arg(QString::number(lessonId), QString::number(topicId), QString::number(homeworkId));
}

// The prefix from CorrectedWorkPrefix and a suffix of '_' followed by the shown name; for
// "darbas.pdf" the suffix is "_darbas.pdf".
StoreObjects::NameForm CorrectedWorkForm(int lessonId, int topicId, int homeworkId, const QString& name) {
    return {CorrectedWorkPrefix(lessonId, topicId, homeworkId), QLatin1Char('_') + name};
}

// The student-uploads folder, with the table and column pairs whose rows name an object in it: the
// corrected works and the students' uploads both name objects by FailoFTPVardas.
StoreObjects::Shelf Objects() {
    return {.StudentUploads = true,
            .NamedBy = {
                {QStringLiteral("pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai"), QStringLiteral("FailoFTPVardas")},
                {QStringLiteral("pam_faktas_mokiniai_ftp"), QStringLiteral("FailoFTPVardas")}}};
}

// Forwards to Global::IsPlainObjectName, the check a stored name must pass before any transfer.
bool IsPlainObjectName(const QString& name) {
    return Global::IsPlainObjectName(name);
}

}  // namespace MokinioFailaiSql
