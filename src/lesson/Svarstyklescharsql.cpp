/*
 * Builds the SQL text of a student's card at a lesson: behaviour events, the comment, contacts,
 * visits, photo and class teacher, plus removals of the student, a class group or a grade. Every
 * write that changes data carries the signed-in teacher's activity condition. It goes in either as
 * a WHERE term from Global::SignedInTeacherActiveSql or as the key handed to the routine through
 * Global::RoutineKeyWhileTeacherActiveSql. The comment, behaviour-event, contact and
 * student-removal writes each have a matching check that answers one row when the stored state
 * equals what was written. Text values go through the connection's escaping, while column names go
 * in as raw fragments.
 */
#include "lesson/Svarstyklescharsql.h"

#include "core/GlobalAccess.h"
#include "core/db/Sqlstatement.h"

namespace StudentCardSql {

// A negative point count is a penalty; zero and above are in the other list, so an 'Elgesys' event
// with a non-null BaluSkc appears in exactly one of the two lists.
QString BehaviourEvents(bool penalties) {
    return penalties ? QStringLiteral(
                           "SELECT ID, Pavadinimas, Trumpinys, BaluSkc, Uzduotis, Tipas FROM ivykiai "
                           "WHERE Tipas = 'Elgesys' and BaluSkc < 0")
                     : QStringLiteral(
                           "SELECT ID, Pavadinimas, Trumpinys, BaluSkc, Uzduotis, Tipas FROM ivykiai "
                           "WHERE Tipas = 'Elgesys' and BaluSkc >= 0");
}

// One row per event ticked for the student at the lesson; the join drops ticks whose event row no
// longer exists.
QString TickedBehaviourEvents(qint64 lessonId, qint64 studentId) {
    return SqlStatement(QStringLiteral(" SELECT ID FROM pam_faktas_mokiniai_elgesys faktas "
                                       " JOIN ivykiai ON ivykiai.ID = faktas.IvykioID "
                                       " WHERE faktas.PamokosID = {lesson} AND faktas.MokinioID = {student} ;"))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Sql();
}

// The update matches no row when the student is not in the lesson or the signed-in teacher is not
// active; the comment's line breaks are kept in the escaped text.
QString SaveComment(qint64 lessonId, qint64 studentId, TAbsDBConnect& connection, const QString& comment) {
    return SqlStatement(
               QStringLiteral("UPDATE pam_faktas_mokiniai SET Pazymys_Info = {comment} WHERE PamokosID = {lesson} AND "
                              "MokinioID = {student} AND {active};"))
        .TextKeepingLineBreaks("comment", connection, comment)
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// BINARY makes the comparison byte by byte, so a comment that differs only in letter case counts
// as not saved; a NULL stored comment gives no row.
QString CommentAsSaved(qint64 lessonId, qint64 studentId, TAbsDBConnect& connection, const QString& comment) {
    return SqlStatement(QStringLiteral("SELECT 1 FROM pam_faktas_mokiniai WHERE PamokosID = {lesson} AND MokinioID = "
                                       "{student} AND BINARY Pazymys_Info = {comment};"))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .TextKeepingLineBreaks("comment", connection, comment)
        .Sql();
}

// Answers the student's ID only while the student is in the lesson and the signed-in teacher is
// active; otherwise no row.
QString LessonStudent(qint64 lessonId, qint64 studentId) {
    return SqlStatement(QStringLiteral("SELECT MokinioID FROM pam_faktas_mokiniai WHERE PamokosID = {lesson} AND "
                                       "MokinioID = {student} AND {active};"))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// A tick inserts from SELECT ... FROM DUAL WHERE active, so there is no row to insert when the
// teacher is not active; INSERT IGNORE skips a row that collides with a unique key instead of
// failing.
QString SaveBehaviourEvent(bool ticked, qint64 lessonId, qint64 studentId, qint64 eventId) {
    return SqlStatement(ticked ? QStringLiteral(" INSERT IGNORE INTO pam_faktas_mokiniai_elgesys (PamokosID, "
                                                "MokinioID, IvykioID) SELECT {lesson}, {student}, {event} FROM DUAL "
                                                "WHERE {active}; ")
                               : QStringLiteral(" DELETE FROM pam_faktas_mokiniai_elgesys WHERE  PamokosID = {lesson} "
                                                "AND  MokinioID = {student} AND  IvykioID = {event} AND {active}; "))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Int("event", eventId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// has is empty for a tick and NOT for an untick, so ticked=false gives WHERE NOT EXISTS(...): the
// same statement checks presence after a tick and absence after an untick, with no row when the
// teacher is not active.
QString BehaviourEventAsSaved(bool ticked, qint64 lessonId, qint64 studentId, qint64 eventId) {
    return SqlStatement(
               QStringLiteral("SELECT 1 FROM DUAL WHERE {has} EXISTS(SELECT 1 FROM pam_faktas_mokiniai_elgesys "
                              "WHERE PamokosID = {lesson} AND MokinioID = {student} AND IvykioID = {event}) "
                              "AND {active};"))
        .Fragment("has", ticked ? QString() : QStringLiteral("NOT"))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Int("event", eventId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// The lesson argument is the key expression from Global::RoutineKeyWhileTeacherActiveSql, not the
// plain ID, which ties the routine's input to the signed-in teacher being active.
QString DeleteStudent(qint64 lessonId, qint64 studentId) {
    return SqlStatement(QStringLiteral("CALL VESMAR_DEL_MOK({lesson}, {student});"))
        .Fragment("lesson", Global::RoutineKeyWhileTeacherActiveSql(lessonId))
        .Int("student", studentId)
        .Sql();
}

// Answers 1 once the student's row is gone from the lesson and 0 while it remains; there is no
// teacher condition here.
QString StudentGone(qint64 lessonId, qint64 studentId) {
    return SqlStatement(QStringLiteral("SELECT NOT EXISTS(SELECT 1 FROM pam_faktas_mokiniai WHERE PamokosID = {lesson} "
                                       "AND MokinioID = {student});"))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Sql();
}

// everything picks VESMAR_DEL_KLGR_EVERYTHING over VESMAR_DEL_KLGR; both receive the same gated
// lesson key.
QString DeleteClassGroup(bool everything, qint64 lessonId, qint64 classGroupId) {
    return SqlStatement(everything ? QStringLiteral("CALL VESMAR_DEL_KLGR_EVERYTHING({lesson}, {classGroup});")
                                   : QStringLiteral("CALL VESMAR_DEL_KLGR({lesson}, {classGroup});"))
        .Fragment("lesson", Global::RoutineKeyWhileTeacherActiveSql(lessonId))
        .Int("classGroup", classGroupId)
        .Sql();
}

// Here the user, not the lesson, goes through RoutineKeyWhileTeacherActiveSql.
QString DeleteGrade(qint64 lessonId, qint64 studentId, qint64 userId) {
    return SqlStatement(QStringLiteral("CALL VESMAR_DEL_IVERTIS({lesson}, {student}, {user});"))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Fragment("user", Global::RoutineKeyWhileTeacherActiveSql(userId))
        .Sql();
}

// Gated as in DeleteGrade, with the grade type added.
QString DeleteTermGrade(qint64 lessonId, qint64 studentId, qint64 gradeTypeId, qint64 userId) {
    return SqlStatement(QStringLiteral("CALL VESMAR_DEL_IVERTIS_AMSEM({lesson}, {student}, {gradeType}, {user});"))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Int("gradeType", gradeTypeId)
        .Fragment("user", Global::RoutineKeyWhileTeacherActiveSql(userId))
        .Sql();
}

// Each column name is placed raw after "m.", so columns {"A","B"} give "SELECT  m.A,  m.B  FROM
// mokiniai m ..."; LIMIT 1 keeps the answer to at most one row.
QString Contacts(const QStringList& columns, qint64 studentId) {
    QStringList selected;
    for (const QString& column : columns)
        selected << SqlStatement(QStringLiteral(" m.{column}")).Fragment("column", column).Sql();
    return SqlStatement(QStringLiteral("SELECT {columns}  FROM mokiniai m  WHERE m.ID = {student} LIMIT 1;"))
        .Fragment("columns", selected.join(QStringLiteral(", ")))
        .Int("student", studentId)
        .Sql();
}

namespace {

// Each contact column with its typed value, escaped on one line.
SqlColumns ContactColumns(const QStringList& columns, const QStringList& values, TAbsDBConnect& connection) {
    SqlColumns written;
    // The pairs run only as far as the shorter list, so extra columns or values are dropped;
    // column names are passed to SqlColumns as Latin-1 bytes.
    for (qsizetype i = 0; i < columns.size() && i < values.size(); ++i)
        written.Add(columns[i].toLatin1().constData(),
                    SqlStatement(QStringLiteral("{value}")).Text("value", connection, values[i]).Sql());
    return written;
}

}  // namespace

QString ContactsAsSaved(const QStringList& columns, const QStringList& values, TAbsDBConnect& connection,
                        qint64 studentId) {
    // Built from the same column and value pairs that SaveContacts writes, so a row comes back
    // only when the student's stored values match them.
    return SqlStatement(QStringLiteral("SELECT 1 FROM mokiniai WHERE ID = {student} AND {equalities};"))
        .Int("student", studentId)
        .Fragment("equalities", ContactColumns(columns, values, connection).Equalities())
        .Sql();
}

QString SaveContacts(const QStringList& columns, const QStringList& values, TAbsDBConnect& connection,
                     qint64 studentId) {
    // The active term makes the update match no row for a teacher who is switched off or removed.
    return SqlStatement(QStringLiteral("UPDATE mokiniai m SET {assignments}  WHERE m.ID = {student} AND {active};"))
        .Fragment("assignments", ContactColumns(columns, values, connection).Assignments())
        .Int("student", studentId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// One row holds the newest visit date as text of 10 characters and Kiekis, the count of visits
// with start <= Data < end, so end itself is excluded. The ORDER BY and LIMIT inside the count do
// not change it, and a student with no visits at all gives no row. parents picks the parents'
// table over the students' table.
QString Visits(bool parents, qint64 studentId, const QDate& start, const QDate& end) {
    return SqlStatement(QStringLiteral(" SELECT  MokinioID, Convert(Data, CHAR(10)) AS Data,   (select count(*)  FROM "
                                       "{table}  WHERE  MokinioID = {student} AND  Data >= {start} AND  Data < {end}  "
                                       "ORDER BY Data DESC LIMIT 1  ) AS Kiekis  FROM {table}  WHERE  MokinioID = "
                                       "{student}   ORDER BY Data DESC LIMIT 1  ; "))
        .Fragment("table", parents ? QStringLiteral("web_tevu_lankomumas") : QStringLiteral("web_mokiniu_lankomumas"))
        .Int("student", studentId)
        .Date("start", start)
        .Date("end", end)
        .Sql();
}

// The student's photo file name, at most one row.
QString Photo(qint64 studentId) {
    return SqlStatement(
               QStringLiteral("SELECT  m.NuotraukosPavadinimas  FROM mokiniai m  WHERE m.ID = {student} LIMIT 1;"))
        .Int("student", studentId)
        .Sql();
}

// Joins the lesson's semester to the student's class membership in that semester and then to the
// class's teacher; LIMIT 1 keeps one class, and there is no row when the student has no class that
// semester.
QString ClassTeacher(qint64 studentId, qint64 lessonId) {
    return SqlStatement(QStringLiteral(
                            "SELECT kl.MokytojoID as AukletojoID, concat(aukl.Vardas, ' ', aukl.Pavarde) as Aukletojas "
                            " FROM pam_faktas_mokiniai m "
                            " JOIN pam_faktas f ON f.ID = m.PamokosID "
                            " JOIN am_sem_klases_mokiniai klm ON klm.SemestrasID = f.SemestrasID AND klm.MokinioID = "
                            "m.MokinioID "
                            " JOIN am_sem_klases kl ON kl.ID = klm.KlasesID AND klm.SemestrasID = kl.SemestrasID  "
                            " JOIN mokytojai aukl ON aukl.ID = kl.MokytojoID "
                            " WHERE m.MokinioID = {student} AND m.PamokosID = {lesson} LIMIT 1;"))
        .Int("student", studentId)
        .Int("lesson", lessonId)
        .Sql();
}

// One value, with no row for an unknown lesson.
QString LessonSemester(qint64 lessonId) {
    return SqlStatement(QStringLiteral("SELECT SemestrasID FROM pam_faktas WHERE ID = {lesson};"))
        .Int("lesson", lessonId)
        .Sql();
}

}  // namespace StudentCardSql
