#pragma once
// The statements of the student card (TTFSvarstyklesChar, the term-grade card TTFSvarstyklesChar2),
// apart from the windows so that tests read them without building them:
//
//   Query->Open(StudentCardSql::TickedBehaviourEvents(lessonId, studentId));
//   Query->ExecSQL(StudentCardSql::SaveComment(lessonId, studentId, *connection, comment));
//
// Every routine of the deletions answers one value, exactly 1 on success. Every write stores
// nothing once the signed-in teacher is switched off or removed (Global::SignedInTeacherActiveSql):
// a routine then finds nothing to change, a statement no row; the checks that tell a write of
// what was stored already from a refused one hold only while she is active, too.
#include <QDate>
#include <QString>
#include <QStringList>

class TAbsDBConnect;

namespace StudentCardSql {

// The behaviour events that take points (penalties) or give them: ID, Pavadinimas, Trumpinys,
// BaluSkc, Uzduotis, Tipas.
QString BehaviourEvents(bool penalties);
// The behaviour events the student has at the lesson (ID).
QString TickedBehaviourEvents(qint64 lessonId, qint64 studentId);
// Writes the student's comment on the lesson (line breaks kept).
QString SaveComment(qint64 lessonId, qint64 studentId, TAbsDBConnect& connection, const QString& comment);
// One row exactly when the student's comment on the lesson is the text, byte for byte: a comment
// whose save's answer was lost is stored.
QString CommentAsSaved(qint64 lessonId, qint64 studentId, TAbsDBConnect& connection, const QString& comment);
// One row exactly when the student is on the lesson and the signed-in teacher active.
QString LessonStudent(qint64 lessonId, qint64 studentId);
// Gives the student the behaviour event at the lesson (ticked) or takes it away.
QString SaveBehaviourEvent(bool ticked, qint64 lessonId, qint64 studentId, qint64 eventId);
// One row exactly when the student has the behaviour event at the lesson (ticked) or has it not,
// and the signed-in teacher is active: a write that changed no row then stored what it meant.
QString BehaviourEventAsSaved(bool ticked, qint64 lessonId, qint64 studentId, qint64 eventId);

// Takes the student off the lesson.
QString DeleteStudent(qint64 lessonId, qint64 studentId);
// 1 when the student is no longer on the lesson: a removal whose answer was lost was done.
QString StudentGone(qint64 lessonId, qint64 studentId);
// Takes the class or group off the lesson: its students only, or everything of it (everything).
QString DeleteClassGroup(bool everything, qint64 lessonId, qint64 classGroupId);
// Deletes the student's grade of the lesson.
QString DeleteGrade(qint64 lessonId, qint64 studentId, qint64 userId);
// Deletes the student's term grade of the grade type at the lesson.
QString DeleteTermGrade(qint64 lessonId, qint64 studentId, qint64 gradeTypeId, qint64 userId);

// The student's contact columns (columns are column names of mokiniai), one row.
QString Contacts(const QStringList& columns, qint64 studentId);
// One row exactly when each column holds its value, byte for byte (as SaveContacts writes them).
QString ContactsAsSaved(const QStringList& columns, const QStringList& values, TAbsDBConnect& connection,
                        qint64 studentId);
// Writes each column its value (typed texts, escaped on one line).
QString SaveContacts(const QStringList& columns, const QStringList& values, TAbsDBConnect& connection,
                     qint64 studentId);
// The student's (or the parents') web visits: MokinioID, the last visit's Data and Kiekis, the
// visits from start to before end.
QString Visits(bool parents, qint64 studentId, const QDate& start, const QDate& end);
// The stored name of the student's photo (one value).
QString Photo(qint64 studentId);
// AukletojoID and Aukletojas (first and last name) of the student's class teacher in the
// lesson's semester.
QString ClassTeacher(qint64 studentId, qint64 lessonId);
// The lesson's semester (one value).
QString LessonSemester(qint64 lessonId);

}  // namespace StudentCardSql
