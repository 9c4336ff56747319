#pragma once
// What the register's report handlers send, apart from the window: the statements that supply
// the values, the reading of a register's class-and-group list, the file names and the
// parameter texts whose order the report server fixes. Values are joined by "|||"; a value a
// user typed goes through ReportParameterText first (core/services).
//
//   MainQuery->Open(DienynasReports::TeacherClassSql(SemesterId, TeacherId));
//   const auto entry = DienynasReports::FirstListEntry("K12,G5");   // class 12
//   GetReport(code, format, DienynasReports::Join({...}), DienynasReports::ShortFileName(user, ".pdf"), ...);
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/DateTime.h"

namespace DienynasReports {

// The classes of the semester whose class teacher is the teacher (am_sem_klases.ID first).
QString TeacherClassSql(int semesterId, int teacherId);
// The semester's first and last day.
QString SemesterDatesSql(int semesterId);
// The register row for the education diary: the list's class flag and rest read by the server.
QString DiaryRegisterSql(int registerId);
// The register row for the class-or-group reports, with its whole list.
QString ClassGroupRegisterSql(int registerId);

// The first entry of a register's list ("K" or "G" followed by an ID, comma-separated).
struct ListEntry {
    bool Found = false;    // false: the list is shorter than 2 characters or nothing precedes the first comma
    bool IsClass = false;  // the entry starts with "K"; any other letter is a group
    int Id = 0;
};
// Empty when the entry's rest is not a whole number.
std::optional<ListEntry> FirstListEntry(const QString& list);

// A date as "mm/dd/yyyy 00:00:00" with the locale's date separator in place of "/" and its time
// separator in place of ":" (the first character that is not a letter in its short date and
// time formats).
QString DiaryDate(TDateTime date, const QLocale& locale = QLocale());

// "<code>.<user>_<suffix><extension>" and "file.<user><extension>".
QString ClassFileName(const QString& code, unsigned int userId, const QString& suffix, const QString& extension);
QString ShortFileName(unsigned int userId, const QString& extension);

QString Join(const QStringList& values);  // "|||" between the values
QString Flag(bool value);                 // "1" or "0"

// The column choice of the class students report: the thirteen columns in report order (student
// code, personal code, birth date, home telephone, mobile, e-mail, mother's work and mobile
// telephones and e-mail, father's the same, signature) and the two address boxes.
struct StudentListColumns {
    std::array<bool, 13> Columns{};
    bool DeclaredAddress = false;
    bool LivingAddress = false;
};
// Semester, class, then "|||<n>|||<title>" for each ticked column, "|||", then "0;<declared
// address title>" and "1;<living address title>" for the ticked address boxes.
QString StudentListParameters(int semesterId, int classId, const StudentListColumns& columns);

}  // namespace DienynasReports
