#pragma once
// What the student certificate and student characteristic dialogs send, apart from their
// widgets: the statements of their class, student, discipline-group and discipline lists, the
// certificate's main sentence with its markers, and the parameter texts and file names of the
// two reports ("MOKINIU_PAZYMOS", "MOKINIO_CHARAKTERISTIKA").
//
//   MainQuery->Open(StudentReportSql::ClassStudents(SemesterId, TeacherId, classId));
//   const QString sentence = StudentReportSql::CertificateSentence(Lng(678) + " " + Lng(684),
//                                                                  name, "2009-04-17", "9a");
//   GetReport("MOKINIU_PAZYMOS", format, StudentReportSql::CertificateParameters(values), ...);
//
// The report server splits its parameter text at "|||": every value a teacher typed passes
// through ReportParameterText (core/services) before the join, so that it stays one value.
#include <QDate>
#include <QString>

namespace StudentReportSql {

// The classes of the semester whose class teacher is the teacher: ID, then the grade's name
// from params followed directly by the class name; by grade, then name.
QString TeacherClasses(int semesterId, int teacherId);
// The students of one of those classes: MokinioID, Mokinys ("surname first-name"),
// GimimoData; by name. A class of another teacher or semester gives no row.
QString ClassStudents(int semesterId, int teacherId, int classId);
// Every discipline group (ID, Pavadinimas) by name.
QString DisciplineGroups();
// The disciplines in use of one group (ID, shown name), or of no group for 0; by shown name.
QString Disciplines(int groupId);

// The certificate's main sentence: every "{0}" becomes the student's name, every "{1}" the
// birth date and every "{2}" the class name, in one pass (a value's own braces stay as they are).
QString CertificateSentence(const QString& sentence, const QString& student, const QString& birthDate,
                            const QString& className);
// A date as the certificate writes it: "dd/mm/yyyy" in English, "yyyy-mm-dd" in Lithuanian.
QString CertificateDate(const QDate& date, bool english);

// The fourteen values of a certificate request, in the report's order.
struct CertificateValues {
    int SemesterId = 0;
    int StudentId = 0;
    QString Recipient;   // typed
    QString Title;       // typed
    QString Date;        // CertificateDate of the certificate's date
    QString Number;      // typed
    QString Sentence;    // typed
    QString Remarks;     // typed (lines separated by CR LF)
    QString Position;    // typed: the signer's position
    QString SignerName;  // typed
    bool GradesNotEntered = false;
    bool English = false;
    bool AnnualOnly = false;
    QString PreparedBy;  // typed
};
// "semester|||student|||recipient|||title|||date|||number|||sentence|||remarks|||position|||
// signer|||1 or 0|||en or lt|||True or False|||prepared by", typed values through
// ReportParameterText.
QString CertificateParameters(const CertificateValues& values);
// "file.<user><extension>".
QString CertificateFileName(unsigned int userId, const QString& extension);

// "semester|||student", with "|||discipline" when a discipline (above 0) is chosen.
QString CharacteristicParameters(int semesterId, int studentId, int disciplineId);
// "file_<user>_<semester>_<student><extension>": one document per student of a class.
QString CharacteristicFileName(unsigned int userId, int semesterId, int studentId, const QString& extension);

}  // namespace StudentReportSql
