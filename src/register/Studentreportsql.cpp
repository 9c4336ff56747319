/*
 * Builds the SQL statements and report-server parameter texts for the student certificate and
 * characteristic dialogs. Statements that take values are written with named placeholders such as
 * {semester}, which SqlStatement's Int and Fragment calls fill before Sql() returns the text.
 * Parameter texts are joined with "|||", where the report server splits them. The certificate
 * first passes each typed value through ReportParameterText. File names are made only of numbers
 * and the caller's extension.
 */
#include "register/Studentreportsql.h"

#include <QStringList>

#include "core/db/Sqlstatement.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/Lng.h"

namespace StudentReportSql {

QString TeacherClasses(int semesterId, int teacherId) {
    // The nested if picks par.Kl_01 to par.Kl_12 for kl.Klase 1 to 12, and par.Kl_13 for any other
    // value. Example: Klase 9 with Pavadinimas "a" gives Kl_09 followed directly by "a". The inner
    // join to params row 1 means no row is returned if that params row is missing.
    return SqlStatement(
               QStringLiteral(" SELECT kl.ID, concat( if(kl.Klase = 1, par.Kl_01, if(kl.Klase = 2, par.Kl_02, "
                              "if(kl.Klase = 3, par.Kl_03, if(kl.Klase = 4, par.Kl_04, if(kl.Klase = 5, par.Kl_05, "
                              "if(kl.Klase = 6, par.Kl_06,  if(kl.Klase = 7, par.Kl_07, if(kl.Klase = 8, par.Kl_08, "
                              "if(kl.Klase = 9, par.Kl_09, if(kl.Klase = 10, par.Kl_10, if(kl.Klase = 11, par.Kl_11, "
                              "if(kl.Klase = 12, par.Kl_12, par.Kl_13)))))))))))),  kl.Pavadinimas) as Pavadinimas "
                              "  FROM am_sem_klases kl   JOIN params par ON par.ID = 1 "
                              "  WHERE kl.SemestrasID = {semester}   AND kl.MokytojoID = {teacher}   ORDER BY "
                              "kl.Klase, kl.Pavadinimas; "))
        .Int("semester", semesterId)
        .Int("teacher", teacherId)
        .Sql();
}

// The list is ordered by the alias Mokinys, so it sorts by surname, then first name.
QString ClassStudents(int semesterId, int teacherId, int classId) {
    return SqlStatement(QStringLiteral(
                            " SELECT km.MokinioID, concat(m.Pavarde, ' ', m.Vardas) as Mokinys, m.GimimoData "
                            "  FROM am_sem_klases kl   JOIN am_sem_klases_mokiniai km on km.KlasesID = kl.ID "
                            "  JOIN mokiniai m on m.ID = km.MokinioID "
                            "  WHERE kl.SemestrasID = {semester}    AND kl.MokytojoID = {teacher}    AND km.KlasesID = "
                            "{class} "
                            "  ORDER BY Mokinys; "))
        .Int("semester", semesterId)
        .Int("teacher", teacherId)
        .Int("class", classId)
        .Sql();
}

QString DisciplineGroups() {
    return QStringLiteral("SELECT ID, Pavadinimas FROM disciplinos_grupes ORDER BY Pavadinimas ASC;");
}

// Group 0 needs IS NULL, because "= 0" would never match a NULL GrupesID.
QString Disciplines(int groupId) {
    const QString group = groupId == 0
                              ? QStringLiteral("d.GrupesID IS NULL")
                              : SqlStatement(QStringLiteral("d.GrupesID = {group}")).Int("group", groupId).Sql();
    // Shown name: Pavadinimas when it is not empty. Otherwise, if Kodas is empty too,
    // Pavadinimas2, or "-ID:n-" when that is also empty. Otherwise Pavadinimas2, or Kodas when
    // Pavadinimas2 is empty. Example: '', 'MAT', '' gives 'MAT'. CHAR(60) cuts the name to 60
    // characters before sorting.
    return SqlStatement(
               QStringLiteral("SELECT d.ID, CONVERT(IF(d.ID IS NULL, '', IF(d.Pavadinimas = '' AND d.Kodas = '', "
                              "IF(d.Pavadinimas2 = '', Concat('-ID:', d.ID, '-'), d.Pavadinimas2), IF(d.Pavadinimas = "
                              "'', IF(d.Pavadinimas2 = '', d.Kodas, d.Pavadinimas2), d.Pavadinimas))), CHAR(60)) "
                              "AS Name FROM disciplinos d WHERE {group} AND Naudojama = 1 ORDER BY Name ASC;"))
        .Fragment("group", group)
        .Sql();
}

QString CertificateSentence(const QString& sentence, const QString& student, const QString& birthDate,
                            const QString& className) {
    // In one pass: a name that holds "{1}" stays as it is.
    return FilledText(sentence, {student, birthDate, className});
}

// Example: 17 April 2009 gives "17/04/2009" in English and "2009-04-17" otherwise.
QString CertificateDate(const QDate& date, bool english) {
    return date.toString(english ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("yyyy-MM-dd"));
}

// Position in the list is what the report reads, so the order must not change. The date and the
// numbers skip ReportParameterText because the program writes them. Each flag uses its own
// spelling: "1"/"0", "en"/"lt", "True"/"False".
QString CertificateParameters(const CertificateValues& v) {
    const QStringList values = {QString::number(v.SemesterId),
                                QString::number(v.StudentId),
                                ReportParameterText(v.Recipient),
                                ReportParameterText(v.Title),
                                v.Date,
                                ReportParameterText(v.Number),
                                ReportParameterText(v.Sentence),
                                ReportParameterText(v.Remarks),
                                ReportParameterText(v.Position),
                                ReportParameterText(v.SignerName),
                                v.GradesNotEntered ? QStringLiteral("1") : QStringLiteral("0"),
                                v.English ? QStringLiteral("en") : QStringLiteral("lt"),
                                v.AnnualOnly ? QStringLiteral("True") : QStringLiteral("False"),
                                ReportParameterText(v.PreparedBy)};
    return values.join(QStringLiteral("|||"));
}

// Example: user 5 with ".pdf" gives "file.5.pdf"; the extension must carry its own dot.
QString CertificateFileName(unsigned int userId, const QString& extension) {
    return QStringLiteral("file.%1%2").arg(QString::number(userId), extension);
}

// Example: (3, 12, 0) gives "3|||12"; (3, 12, 7) gives "3|||12|||7". A discipline of 0 or below
// adds nothing.
QString CharacteristicParameters(int semesterId, int studentId, int disciplineId) {
    QStringList parameters = {QString::number(semesterId), QString::number(studentId)};
    if (disciplineId > 0) parameters << QString::number(disciplineId);
    return parameters.join(QStringLiteral("|||"));
}

// Example: user 5, semester 3, student 12, ".pdf" gives "file_5_3_12.pdf". The student number
// keeps each student's file apart.
QString CharacteristicFileName(unsigned int userId, int semesterId, int studentId, const QString& extension) {
    return QStringLiteral("file_%1_%2_%3%4")
        .arg(QString::number(userId), QString::number(semesterId), QString::number(studentId), extension);
}

}  // namespace StudentReportSql
