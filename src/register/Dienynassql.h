#pragma once
// The register window's own statements, apart from the window so that tests read them without
// building it:
//
//   MainQuery->Open(DienynasSql::ClassTeacherOfClass(TeacherId, SemesterId, ChPagalSemestra->isChecked()));
//   MainQuery->ExecSQL(DienynasSql::RenameRegister(*App().MainConnection, name, registerId, LoggedUserID));
//
// Every value is a number, but for the register's new name, which the connection that runs the
// statement escapes.
#include <QString>
#include <optional>

class TAbsDBConnect;

namespace DienynasSql {

// The teacher's classes (as class teacher) in the semester, or, with onlyThisSemester false, in
// the semesters that hold the server's today; a row when there is one.
QString ClassTeacherOfClass(int teacherId, int semesterId, bool onlyThisSemester);
// The teacher's class and group privileges in the same semesters; a row when there is one.
QString ClassOrGroupPrivileges(int teacherId, int semesterId, bool onlyThisSemester);
// The number of the user's unread received messages, in the column NewMsgCount.
QString UnreadMessageCount(unsigned int userId);
// Renames the register, only when it is the user's own and the user is still active. Without a
// name (the user changed none) the name stays as it is stored now, and the write changes no row.
QString RenameRegister(TAbsDBConnect& connection, const std::optional<QString>& name, int registerId,
                       unsigned int userId);
// One row exactly when the register is there and the user's own, the user still active.
QString OwnRegister(int registerId, unsigned int userId);
// The server's update of timetable entries after changes of groups; answers a row, read and
// dropped.
QString TimetableUpdateAfterGroupChanges();
// The events tab: the students of the teacher's classes in the semester (ID, EilesNr, pavVard, by
// number), and the events attached to one student (ivykioID, Data as 'yyyy-mm-dd', Pavadinimas,
// Aprasymas, BaluSk, Pastaba, SprendimoData, Sprendimas, SprIvykdytas), by date.
QString EventStudents(int teacherId, int semesterId);
QString StudentEvents(int studentId);

}  // namespace DienynasSql
