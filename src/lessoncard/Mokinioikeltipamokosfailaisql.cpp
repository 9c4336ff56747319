#include "lessoncard/Mokinioikeltipamokosfailaisql.h"

#include <QStringList>

#include "core/GlobalFormats.h"
#include "core/db/Tabsdbconnect.h"

namespace MokinioFailaiSql {

namespace {

QString Num(long long value) {
    return QString::number(value);
}

QString Stamp(TDateTime value) {
    return Global::SqlDateTime(value);
}

const QString SeriesSelect = QStringLiteral(
    " SELECT DISTINCT f2.ID as PamokosID, concat(f2.Data, ' [', substr(f2.Pradzia, 1, 5), ' - ', "
    "substr(f2.Pabaiga, 1, 5), ']') as Vesmar ");

const QString StudentSelect =
    QStringLiteral(" SELECT DISTINCT m.ID as MokinioID, concat(m.Pavarde, ' ', m.Vardas) as Mokinys ");

}  // namespace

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

QString StudentRows(unsigned int lessonId) {
    return StudentSelect + SeriesJoin() + QStringLiteral(" JOIN pam_faktas_mokiniai fm on fm.PamokosID = f2.ID ") +
           QStringLiteral(" JOIN mokiniai m on m.ID = fm.MokinioID ") +
           QStringLiteral(" WHERE f1.ID = %1 ").arg(Num(lessonId)) + QStringLiteral(" UNION ") + StudentSelect +
           QStringLiteral(" FROM pam_faktas_mokiniai_ftp_allow a ") +
           QStringLiteral(" JOIN mokiniai m on m.ID = a.MokinioID ") +
           QStringLiteral(" WHERE a.PamokosID = %1 ").arg(Num(lessonId)) + QStringLiteral(" ORDER BY Mokinys; ");
}

QString LessonSeries(unsigned int lessonId) {
    return QStringLiteral("select * from (") + SeriesSelect + SeriesJoin() +
           QStringLiteral(" JOIN pam_faktas_mokiniai_ftp_allow a on a.PamokosID = f2.ID ") +
           QStringLiteral(" WHERE f1.ID = %1 ").arg(Num(lessonId)) + QStringLiteral(" UNION ") + SeriesSelect +
           SeriesJoin() + QStringLiteral(" JOIN pam_faktas_mokiniai_ftp ftp on ftp.PamokosID = f2.ID ") +
           QStringLiteral(" WHERE f1.ID = %1 ").arg(Num(lessonId)) + QStringLiteral(" ) as main ");
}

QString CountLessonSeries(unsigned int lessonId) {
    return QStringLiteral("select count(*) as Cnt, sum(if(c.PamokosID = %1, 1, 0)) as VesmarExists from( ")
               .arg(Num(lessonId)) +
           LessonSeries(lessonId) + QStringLiteral(") as c");
}

QString LessonPage(unsigned int lessonId, int offset, int size) {
    return LessonSeries(lessonId) + QStringLiteral(" ORDER BY Vesmar ASC ") +
           QStringLiteral(" LIMIT %1, %2 ").arg(Num(offset), Num(size));
}

QString CellStates(const QList<int>& lessonIds) {
    QStringList ids;
    for (const int id : lessonIds) ids << Num(id);
    return QStringLiteral(
               " SELECT DISTINCT f2.ID as PamokosID, fm2.MokinioID, IFNULL(a.Allow, 0) as Allow, IF(ftp.ID IS NOT "
               "NULL, 1, 0) as HasFile "
               " FROM pam_faktas f2 "
               " JOIN pam_faktas_mokiniai fm2 on fm2.PamokosID = f2.ID "
               " LEFT JOIN pam_faktas_mokiniai_ftp_allow a on a.PamokosID = f2.ID and a.MokinioID = fm2.MokinioID "
               " LEFT JOIN pam_faktas_mokiniai_ftp ftp on ftp.PamokosID = f2.ID and ftp.MokinioID = fm2.MokinioID "
               " WHERE f2.ID IN(%1) AND (a.ID IS NOT NULL OR ftp.ID IS NOT NULL) ; ")
        .arg(ids.join(QLatin1Char(',')));
}

QString UploadPeriod(int lessonId, int studentId) {
    return QStringLiteral(
               " SELECT FTPIkelimasNuo, FTPIkelimasIki "
               " FROM pam_faktas_mokiniai_ftp_allow "
               " WHERE PamokosID = %1 and MokinioID = %2; ")
        .arg(Num(lessonId), Num(studentId));
}

QString StudentFiles(int lessonId, int studentId, bool corrected) {
    return QStringLiteral(
               " SELECT ftp.ID, ftp.PamokosID, ftp.MokinioID, ftp.FailoVardas, ftp.FailoFTPVardas, "
               "ftp.FTPIkelimoData ") +
           (corrected ? QStringLiteral(" FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai ftp ")
                      : QStringLiteral(" FROM pam_faktas_mokiniai_ftp ftp ")) +
           QStringLiteral(" WHERE ftp.PamokosID = %1 and ftp.MokinioID = %2; ").arg(Num(lessonId), Num(studentId));
}

QString SetAllowed(int lessonId, int studentId, bool allowed, TDateTime from, TDateTime to) {
    const QString allow = allowed ? QStringLiteral("1") : QStringLiteral("0");
    return QStringLiteral(
               " INSERT INTO pam_faktas_mokiniai_ftp_allow SET "
               " PamokosID = %1, "
               " MokinioID = %2, "
               " Allow = %3, "
               " FTPIkelimasNuo = '%4', "
               " FTPIkelimasIki = '%5' "
               " ON DUPLICATE KEY UPDATE "
               " Allow = %3 "
               " ; ")
        .arg(Num(lessonId), Num(studentId), allow, Stamp(from), Stamp(to));
}

QString UpdatePeriod(int lessonId, int studentId, TDateTime from, TDateTime to) {
    QString sql = QStringLiteral(
                      " UPDATE pam_faktas_mokiniai_ftp_allow SET "
                      " FTPIkelimasNuo = '%1', FTPIkelimasIki = '%2' ")
                      .arg(Stamp(from), Stamp(to));
    if (studentId == 0) return sql + QStringLiteral(" WHERE PamokosID = %1; ").arg(Num(lessonId));
    return sql + QStringLiteral(" WHERE PamokosID = %1 and MokinioID = %2; ").arg(Num(lessonId), Num(studentId));
}

QString OpenForAll(unsigned int lessonId, const QList<int>& studentIds, TDateTime from, TDateTime to) {
    QStringList values;
    for (const int student : studentIds)
        values << QStringLiteral("(%1, %2, 1, '%3', '%4')").arg(Num(lessonId), Num(student), Stamp(from), Stamp(to));
    return QStringLiteral(
               " INSERT INTO pam_faktas_mokiniai_ftp_allow "
               " (PamokosID, MokinioID, Allow, FTPIkelimasNuo, FTPIkelimasIki) "
               " VALUES ") +
           values.join(QStringLiteral(" , ")) + QStringLiteral(" ; ");
}

QString CorrectedWorkObjects(int lessonId) {
    return QStringLiteral(
               "SELECT FailoFTPVardas FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai "
               "WHERE PamokosID = %1;")
        .arg(Num(lessonId));
}

QString InsertCorrectedWork(int lessonId, int studentId, const QString& name, const QString& object,
                            TAbsDBConnect& connection) {
    return QStringLiteral(
               "INSERT INTO pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai(PamokosID, MokinioID, FailoVardas, "
               "FailoFTPVardas, FTPIkelimoData) "
               " VALUES (%1,%2,'%3','%4',now());")
        .arg(Num(lessonId), Num(studentId), connection.Escape(name), connection.Escape(object));
}

QString DeleteCorrectedWork(int id) {
    return QStringLiteral("DELETE FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai WHERE ID = %1;").arg(Num(id));
}

QString CorrectedWorkPrefix(int lessonId, int topicId, int homeworkId) {
    return Num(lessonId) + QLatin1Char('_') + Num(topicId) + QLatin1Char('_') + Num(homeworkId) + QLatin1Char('_');
}

bool IsPlainObjectName(const QString& name) {
    return Global::IsPlainObjectName(name);
}

}  // namespace MokinioFailaiSql
