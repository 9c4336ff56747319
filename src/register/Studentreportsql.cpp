#include "register/Studentreportsql.h"

#include <QStringList>

#include "core/services/QZTReportServerServiceWSDL.h"

namespace StudentReportSql {

namespace {

QString Num(long long value) {
    return QString::number(value);
}

}  // namespace

QString TeacherClasses(int semesterId, int teacherId) {
    return QStringLiteral(
               " SELECT kl.ID, concat( if(kl.Klase = 1, par.Kl_01, if(kl.Klase = 2, par.Kl_02, "
               "if(kl.Klase = 3, par.Kl_03, if(kl.Klase = 4, par.Kl_04, if(kl.Klase = 5, par.Kl_05, "
               "if(kl.Klase = 6, par.Kl_06,  if(kl.Klase = 7, par.Kl_07, if(kl.Klase = 8, par.Kl_08, "
               "if(kl.Klase = 9, par.Kl_09, if(kl.Klase = 10, par.Kl_10, if(kl.Klase = 11, par.Kl_11, "
               "if(kl.Klase = 12, par.Kl_12, par.Kl_13)))))))))))),  kl.Pavadinimas) as Pavadinimas "
               "  FROM am_sem_klases kl   JOIN params par ON par.ID = 1 "
               "  WHERE kl.SemestrasID = %1   AND kl.MokytojoID = %2   ORDER BY kl.Klase, kl.Pavadinimas; ")
        .arg(Num(semesterId), Num(teacherId));
}

QString ClassStudents(int semesterId, int teacherId, int classId) {
    return QStringLiteral(
               " SELECT km.MokinioID, concat(m.Pavarde, ' ', m.Vardas) as Mokinys, m.GimimoData "
               "  FROM am_sem_klases kl   JOIN am_sem_klases_mokiniai km on km.KlasesID = kl.ID "
               "  JOIN mokiniai m on m.ID = km.MokinioID "
               "  WHERE kl.SemestrasID = %1    AND kl.MokytojoID = %2    AND km.KlasesID = %3 "
               "  ORDER BY Mokinys; ")
        .arg(Num(semesterId), Num(teacherId), Num(classId));
}

QString DisciplineGroups() {
    return QStringLiteral("SELECT ID, Pavadinimas FROM disciplinos_grupes ORDER BY Pavadinimas ASC;");
}

QString Disciplines(int groupId) {
    const QString group =
        groupId == 0 ? QStringLiteral("d.GrupesID IS NULL") : QStringLiteral("d.GrupesID = ") + Num(groupId);
    return QStringLiteral(
               "SELECT d.ID, CONVERT(IF(d.ID IS NULL, '', IF(d.Pavadinimas = '' AND d.Kodas = '', "
               "IF(d.Pavadinimas2 = '', Concat('-ID:', d.ID, '-'), d.Pavadinimas2), IF(d.Pavadinimas = '', "
               "IF(d.Pavadinimas2 = '', d.Kodas, d.Pavadinimas2), d.Pavadinimas))), CHAR(60)) "
               "AS Name FROM disciplinos d WHERE %1 AND Naudojama = 1 ORDER BY Name ASC;")
        .arg(group);
}

QString CertificateSentence(QString sentence, const QString& student, const QString& birthDate,
                            const QString& className) {
    sentence.replace(QLatin1String("{0}"), student);
    sentence.replace(QLatin1String("{1}"), birthDate);
    sentence.replace(QLatin1String("{2}"), className);
    return sentence;
}

QString CertificateDate(const QDate& date, bool english) {
    return date.toString(english ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("yyyy-MM-dd"));
}

QString CertificateParameters(const CertificateValues& v) {
    const QStringList values = {Num(v.SemesterId),
                                Num(v.StudentId),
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

QString CertificateFileName(unsigned int userId, const QString& extension) {
    return QStringLiteral("file.") + Num(userId) + extension;
}

QString CharacteristicParameters(int semesterId, int studentId, int disciplineId) {
    QString parameters = Num(semesterId) + QStringLiteral("|||") + Num(studentId);
    if (disciplineId > 0) parameters += QStringLiteral("|||") + Num(disciplineId);
    return parameters;
}

QString CharacteristicFileName(unsigned int userId, int semesterId, int studentId, const QString& extension) {
    return QStringLiteral("file_%1_%2_%3").arg(Num(userId), Num(semesterId), Num(studentId)) + extension;
}

}  // namespace StudentReportSql
