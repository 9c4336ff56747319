#pragma once
// The thematic-plan dialog's statements and the few values it converts, apart from the window so
// that tests read them without building it:
//
//   const TeminioPlanoSql::SubjectKey key{semester, targetClass, discipline, level, lessonType};
//   query->Open(TeminioPlanoSql::PlanTopics(key));
//   query->ExecSQL(TeminioPlanoSql::SaveTopic(0, TeminioPlanoSql::WriteWholeTopic, object, 3,
//                                             TeminioPlanoSql::HoursText(2.5),
//                                             EscapedText::KeepingLineBreaks(*connection, title),
//                                             EscapedText::KeepingLineBreaks(*connection, task)));
//
// A subject object (am_sem_tvarkobj) is one row per semester, target class, discipline, level and
// lesson type, shared by every teacher of that combination; its plan topics
// (am_sem_tvarkobj_temos) are numbered by EilesNr. The topics of earlier lessons come from the
// lessons of the same class or group with the same five keys.
//
// A teacher's weekly plans (am_sem_tvarkobj_trump_pasiekimai) belong to a subject object, the
// teacher and one class or group; the plan topics a week covers are linked to the plan
// (am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas).
//
// Every value in a statement is a number or a date, except the texts of SaveTopic and of the
// weekly plans, which can only come in as EscapedText: made by the connection's escaping.
//
// A save of a stored topic or plan writes the parts the teacher changed in the editor (the Write*
// bits) and leaves the others as they are stored now, also when another copy of the program
// changed them meanwhile; a plan's topic links change only where the teacher changed a tick.
// Every write here stores nothing while the signed-in teacher is switched off or gone: a topic's
// or a plan's insert or update fails (a NOT NULL column given NULL), a delete and the links'
// insert match no row. The links are written after their plan's own statement, in its
// transaction.
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <vector>

#include "core/db/Sqlstatement.h"

namespace TeminioPlanoSql {

// The five keys of a subject object.
struct SubjectKey {
    int SemestrasID = 0;
    int TikslineKlase = 0;
    int DisciplinaID = 0;
    int LygisID = 0;
    int UzsiemimoTipasID = 0;
};

// The plan topics of the subject object: ID, TvarkObjID, EilesNr, Pavadinimas,
// UzduotiesPavadinimas, ValanduSkc, in the order the server gives them.
QString PlanTopics(const SubjectKey& key);
// The subject object's ID (one row, none when there is no such object); lock: its row locked until
// the transaction ends (what a weekly plan's save checks its week under).
QString FindSubjectObject(const SubjectKey& key, bool lock = false);
// Creates the subject object with hours 0; when another session created it meanwhile, the
// existing row is left as it is and its ID becomes the session's last insert ID either way.
QString CreateSubjectObject(const SubjectKey& key);

// A row when another topic of the object (ID other than topicId) has this number.
QString TopicNumberTaken(int topicId, int subjectObjectId, int number);
// The highest number of the object's topics (one value; NULL when it has none).
QString MaxTopicNumber(int subjectObjectId);
// Moves the topics numbered from number on one up (highest first, so that no two ever share a
// number on the way), or those above number one down (lowest first).
QString ShiftTopicNumbersUp(int subjectObjectId, int number);
QString ShiftTopicNumbersDown(int subjectObjectId, int number);
// The parts of a plan topic a save writes, as bits.
enum TopicPart : unsigned int {
    WriteNumber = 1u << 0,
    WriteHours = 1u << 1,
    WriteTitle = 1u << 2,
    WriteTask = 1u << 3,
    WriteWholeTopic = (1u << 4) - 1,
};
// Inserts a topic of the subject object (topicId 0; every part) or writes onto topic topicId the
// parts written names, the others and its subject object as stored now. hoursText as HoursText
// makes it. An unchanged topic changes no row, and neither does either write once the signed-in
// teacher is switched off or removed.
QString SaveTopic(int topicId, unsigned int written, int subjectObjectId, int number, const QString& hoursText,
                  const EscapedText& topic, const EscapedText& task);
// 1 when stored topic topicId holds what SaveTopic with the same arguments writes onto it, byte for
// byte; else 0 (also when it is gone): the look after a save's lost commit answer.
QString TopicAsWritten(int topicId, unsigned int written, int number, const QString& hoursText,
                       const EscapedText& topic, const EscapedText& task);
// Deletes the topic unless an approved weekly plan covers it or the signed-in teacher is not active
// (no row changed then).
QString DeleteTopic(int topicId);
// One row exactly when the topic is there.
QString TopicExists(int topicId);
// The titles and tasks of the topics as they are stored: ID, Pavadinimas, UzduotiesPavadinimas;
// no row for a topic that is gone.
QString StoredTopicTitles(const std::vector<int>& topicIds);

// Hours as the statement writes them: one decimal, "." as the separator ("2.5").
QString HoursText(double hours);
// Hours as the editor shows them: one decimal with the locale's separator ("2,5").
QString HoursShown(double hours, const QLocale& locale);
// Hours typed in the editor: the locale's separator or "."; 0 for anything that is not a number.
double HoursTyped(const QString& text, const QLocale& locale);
// An order number typed in the editor; 0 for anything that is not a whole number.
int NumberTyped(const QString& text);

// What the earlier lessons are matched by: the lesson's class or group, its five keys, its date
// and its slot (am_sem_pamokulaikas.ID).
struct LessonKey {
    int SemestrasID = 0;
    int RecID = 0;
    bool Klase = true;
    int TikslineKlase = 0;
    int DisciplinaID = 0;
    int LygisID = 0;
    int UzsiemimoTipasID = 0;
    QDate Data;
    int EilesNr = 0;
};

// The lessons earlier on the same day (slots before the lesson's; nothing when its slot is
// unknown), latest first: one column LastVesmar.
QString EarlierLessonsSameDay(const LessonKey& key);
// The lessons on earlier days, newest first: one column LastVesmar.
QString EarlierLessonsBefore(const LessonKey& key);
// The topics of those lessons with their homework titles (one per line), the file names of the
// topic and of the homework (";" and a line break between two), newest lesson first:
// ID, PamokosID, DataStr ("2012-09-10 (08:00-08:45)"), Tema, Uzduotis, TemaFailai,
// UzduotisFailai. lessonIds starts with 0, as the list the dialog builds does.
QString EarlierLessonTopics(const QList<int>& lessonIds);

// --- Weekly plans ---

// Whom a weekly plan belongs to besides its subject object: a teacher and a class or a group.
struct PlanOwner {
    int Teacher = 0;
    int ClassOrGroupId = 0;
    bool IsClass = true;
};

// What the editor writes into a plan: both days (dates only) and the two texts.
struct WeeklyPlanContent {
    QDate Start;
    QDate End;
    EscapedText Achievements;
    EscapedText Notes;
};

// The plan topics a weekly plan may cover: ID, TvarkObjID, EilesNr, Pavadinimas, ValanduSkc,
// UzduotiesPavadinimas, in their order.
QString WeeklyPlanTopics(int subjectObjectId);
// The owner's plans of the subject object, the latest end first: ID, TvarkObjID, SavaitesEilNr,
// MokymosiPasiekimai, Pastaba, SavPradzia, SavPabaiga, MokytojoID, AdminPastaba, AdminPatvirtinta,
// AdminPatvirtinimoData ('' without a date), KlasesGrupesID (the class or group ID), ArKlase (1 for
// a class), TemuIDs (the linked topics of the same subject object joined with ","; "0" without).
QString WeeklyPlans(int subjectObjectId, const PlanOwner& owner);
// The parts of a weekly plan a save writes, as bits: the week is both days.
enum WeeklyPlanPart : unsigned int {
    WriteWeek = 1u << 0,
    WriteAchievements = 1u << 1,
    WriteNotes = 1u << 2,
};
// A new plan, week number 1; its ID comes in the statement's own answer (TAbsDBQuery::InsertedID),
// none once the signed-in teacher is switched off or removed, nor when another plan of the subject
// object, the teacher and the class or group shares a day with its week (both ends included), as
// the plans are stored when the statement runs.
QString InsertWeeklyPlan(int subjectObjectId, const PlanOwner& owner, const WeeklyPlanContent& content);
// Writes onto plan planId the parts of content written names and week number 1; the others, its
// subject object, teacher and class or group stay as stored now. No row changes for a plan that
// stands so already, nor once the signed-in teacher is switched off or removed, nor for a week
// written that another plan of its subject object, teacher and class or group shares a day with.
QString UpdateWeeklyPlan(int planId, unsigned int written, const WeeklyPlanContent& content);
// One value: 1 when another plan than planId (0: a new plan of the subject object and the owner;
// else the plan's own as stored) shares a day with the week, else 0. No row for a plan that is
// gone. What tells a save of a week taken from one refused for other reasons.
QString WeekTaken(int planId, int subjectObjectId, const PlanOwner& owner, const QDate& start, const QDate& end);
// 1 when plan planId holds what UpdateWeeklyPlan with the same arguments writes onto it, byte for
// byte, with a link to every topic of linked that is there and none to those of unlinked; else 0
// (also when it is gone): the look after a save's lost commit answer.
QString WeeklyPlanAsWritten(int planId, unsigned int written, const WeeklyPlanContent& content,
                            const std::vector<int>& linked, const std::vector<int>& unlinked);
// The plan's approval flag (AdminPatvirtinta), its row and its subject object's locked until the
// transaction ends; no row when the plan is gone.
QString LockWeeklyPlan(int planId);
// Deletes the plan unless it is approved or the signed-in teacher is not active (no row changed).
QString DeleteWeeklyPlan(int planId);
// Removes the plan's links to these topics (not empty).
QString DeleteWeeklyPlanLinks(int planId, const std::vector<int>& topicIds);
// Links these topics (not empty) to the plan; a link that exists already stays as it is, and a
// topic that is gone is left out.
QString InsertWeeklyPlanLinks(int planId, const std::vector<int>& topicIds);
// The parameters of the weekly teaching-activity report: semester, target class and both days.
QString WeeklyActivityReportParameters(int semester, int targetClass, const QDate& start, const QDate& end);

}  // namespace TeminioPlanoSql
