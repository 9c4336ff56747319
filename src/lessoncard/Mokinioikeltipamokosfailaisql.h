#pragma once
// The statements and names of the students' work files window (TFormMokinioIkeltiPamokosFailai),
// apart from the window so that tests read them without building it:
//
//   query->Open(MokinioFailaiSql::StudentRows(lessonId));
//   query->ExecSQL(MokinioFailaiSql::SetAllowed(lesson, student, true, from, to));
//   if (!MokinioFailaiSql::IsPlainObjectName(row.FailoFTPVardas)) ...   // refuse before any transfer
//
// The window works on a lesson series: the opened lesson and every lesson of the same semester,
// target class, discipline, level and activity type that shares at least one class or group with
// it. Permissions are pam_faktas_mokiniai_ftp_allow rows (one per lesson and student, a unique
// pair), the students' own uploads pam_faktas_mokiniai_ftp rows (written by the students'
// clients, only read here) and the teacher's corrected works
// pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai rows. IDs go in as numbers, date-times as
// 'yyyy-mm-dd hh:nn:ss', every text through the connection's escaping inside these functions.
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include "core/services/Storeobjects.h"
#include "platform/DateTime.h"

class TAbsDBConnect;

namespace MokinioFailaiSql {

// The series join of lesson f1 (the opened one) with f2 (every lesson of its series).
QString SeriesJoin();
// MokinioID, Mokinys ("surname name"): the students of any lesson of the series and every
// student holding a permission row for the opened lesson, by name.
QString StudentRows(unsigned int lessonId);
// PamokosID, Vesmar ("date [hh:nn - hh:nn]"): the lessons of the series that have at least one
// permission row or one upload, as a derived table "main".
QString LessonSeries(unsigned int lessonId);
// Cnt, VesmarExists: how many lessons the series statement gives and whether the opened one is
// among them.
QString CountLessonSeries(unsigned int lessonId);
// One page of the series in date order.
QString LessonPage(unsigned int lessonId, int offset, int size);
// PamokosID, MokinioID, Allow, HasFile of every student of these lessons that has a permission
// row or an upload.
QString CellStates(const QList<int>& lessonIds);
// FTPIkelimasNuo, FTPIkelimasIki of one permission.
QString UploadPeriod(int lessonId, int studentId);
// ID, PamokosID, MokinioID, FailoVardas, FailoFTPVardas, FTPIkelimoData of a student's uploads
// (corrected false) or of the teacher's corrected works for them (true).
QString StudentFiles(int lessonId, int studentId, bool corrected);
// The writes below store nothing once the signed-in teacher is switched off or removed: they
// change no row.
// Stores one permission: a new pair with the period, an existing one changes only Allow.
QString SetAllowed(int lessonId, int studentId, bool allowed, TDateTime from, TDateTime to);
// The period of every permission of the lesson (studentId 0) or of one student's.
QString UpdatePeriod(int lessonId, int studentId, TDateTime from, TDateTime to);
// One permission row per student; the whole insert fails when one pair already has a row.
QString OpenForAll(unsigned int lessonId, const QList<int>& studentIds, TDateTime from, TDateTime to);
// The ID of the corrected work whose row names the object; no row when none does. An object name
// is taken by one upload only, so the row naming it is that upload's own.
QString CorrectedWorkNamingObject(const QString& object, TAbsDBConnect& connection);
QString InsertCorrectedWork(int lessonId, int studentId, const QString& name, const QString& object,
                            TAbsDBConnect& connection);
QString DeleteCorrectedWork(int id);

// "lesson_topic_homework_": what a corrected work's object name begins with; the time of the
// upload as "YYYYmmddhhnnss", "_" and the file's own name follow.
QString CorrectedWorkPrefix(int lessonId, int topicId, int homeworkId);
// The whole name's form: the prefix, the time, "_" and the file's name.
StoreObjects::NameForm CorrectedWorkForm(int lessonId, int topicId, int homeworkId, const QString& name);
// The student-uploads folder and the rows naming its objects: the teacher's corrected works and
// the students' own uploads.
StoreObjects::Shelf Objects();
// An object name stored by another client that names a file of the student-uploads folder
// itself: not empty, not "." or "..", and no "/", "\" or control character in it ("a..b.pdf" is
// a plain name).
bool IsPlainObjectName(const QString& name);

}  // namespace MokinioFailaiSql
