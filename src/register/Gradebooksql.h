#pragma once
// The grade book's statements and cell texts, apart from the register window so that tests read
// them without building it. One build runs, one after another on the window's main query:
//
//   query->Open(GradeBookSql::LikeRegisters(registerId));          // only while merging
//   query->Open(GradeBookSql::Lessons(registerIds, activityType));
//   query->Open(GradeBookSql::MostUsedNumericSystem(lessonIds));   // else MainNumericSystem(lessonIds)
//   query->Open(GradeBookSql::Behaviour(lessonIds));               // into a CellJoin
//   query->Open(GradeBookSql::PlannedAbsences(lessonIds));         // into the CellJoin
//   query->Open(GradeBookSql::Cells(lessonIds));                   // each row completed by it
//   query->Open(GradeBookSql::Students(lessonIds, registerIds, systemId));
//   query->Open(GradeBookSql::LessonAverages(lessonIds, systemId));
//   query->Open(GradeBookSql::PresetDates(lessonIds));
//   query->Open(GradeBookSql::FinalGrades(registerIds, activityType));   // only with the final grades
//   query->Open(GradeBookSql::DateInRegisterSemester(registerId, pickerDate));   // the period filter
//
// The cells come from the lessons' participants, their behaviour codes and their planned absences,
// read apart and joined by a CellJoin: each read takes its rows by its table's key (the
// participants by lesson, the behaviour rows by lesson, the planned absences by student), so the
// server reads each participant once instead of looking up every cell's other rows one by one.
//
// Every inserted value is a number or a date the program writes: the ID lists are made by
// IdList from integers, so a list read back from the server (the merged registers) goes through
// ParseIdList first and reaches a statement only as numbers.
#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "core/selectors/Tpamokosfilter.h"
#include "platform/DateTime.h"

// The record behind a lesson column of the grade book (the header cell's object names it).
struct ObjPamKntr {
    int datefull = 0;              // the lesson's date as a day number (TO_DAYS)
    bool Kontrolinis = false;      // a test is planned for the lesson's class or group that day
    QString KontInfo;              // the test's comment
    bool YraAsmPastaba = false;    // the lesson has a personal note
    bool YraAdminPastaba = false;  // the lesson has an administration note
    TDateTime PilnaData;           // the lesson's date
};

// One student's entry in one lesson, as the student statement gives it.
struct GradeEntry {
    QString Value;          // Pazymys_Value
    QString Confirmed;      // Pazymys_Value_Patvirtinta: "N" = an unconfirmed mark
    QString Attendance;     // DalyvavimoTipas: the attendance type's short code
    QString Justified;      // DalyvavimoTipasPateisinta: "0" = an absence without justification
    QString JustifyColour;  // PateisinimoSpalva as stored (a 32-bit colour, alpha in the top byte)
    QString Behaviour;      // Elgesiai: behaviour short codes, ", " between
    QString Note;           // Pazymys_Info
};

namespace GradeBookSql {

// "1,2,3" from the IDs, in their order.
QString IdList(const std::vector<int>& ids);
// The IDs of a comma list; empty when any item is not a whole number above 0.
std::vector<int> ParseIdList(const QString& text);

// The register and its like registers (same teacher, semester, target class, discipline, level and
// activity type) in the column DienynaiIDs.
QString LikeRegisters(int registerId);
// The lessons of the registers' classes or groups in date order, with the header data; of one
// activity type when activityTypeId is above 0.
QString Lessons(const QString& registerIds, int activityTypeId);
// The numeric grading system the lessons' entries use most, and the lessons' main numeric
// system (when the first finds none): VertSistID, Zingsnis.
QString MostUsedNumericSystem(const QString& lessonIds);
QString MainNumericSystem(const QString& lessonIds);
// One row per student of the lessons (number, name, type, average and sum over the system), by
// number and name (a student in two groups, or two classes, of the merged registers has a row for
// each).
QString Students(const QString& lessonIds, const QString& registerIds, int systemId);
// One row per student and lesson where the student has something to show (a mark, an attendance
// code, a note or behaviour codes): the lesson, the student, the mark and whether it is confirmed,
// the attendance type's code, Dalyvavo = 1 for a type of presence, the note.
QString Cells(const QString& lessonIds);
// The behaviour codes of the lessons, per lesson and student: Elgesiai, ", " between.
QString Behaviour(const QString& lessonIds);
// The planned absences at the lessons' dates and slots of the lessons' students: the lesson, the
// student, the absence's ID, Pateisinta = 1 for a justifying reason, the reason's colour.
QString PlannedAbsences(const QString& lessonIds);

// The Cells rows' other pieces, from the Behaviour and PlannedAbsences rows, by lesson and student.
//
//   GradeBookSql::CellJoin join;
//   join.AddBehaviour(lesson, student, codes);                         // every Behaviour row
//   join.AddPlannedAbsence(lesson, student, id, justified, colour);    // every PlannedAbsences row
//   join.Complete(lesson, student, present, entry);                    // every Cells row
class CellJoin {
public:
    void AddBehaviour(int lessonId, int studentId, const QString& codes);
    // Of several planned absences of one student at one lesson the newest (highest ID) counts.
    void AddPlannedAbsence(int lessonId, int studentId, int absenceId, const QString& justified, const QString& colour);
    // Fills the entry's behaviour codes and justification: justified ("1") when the attendance
    // type is one of presence or the planned absence's reason justifies, else "0"; the colour is the
    // planned absence's reason's, "0" without one.
    void Complete(int lessonId, int studentId, bool present, GradeEntry& entry) const;

private:
    struct Planned {
        int Id = 0;
        QString Justified;
        QString Colour;
    };
    std::map<std::pair<int, int>, QString> BehaviourOf;
    std::map<std::pair<int, int>, Planned> PlannedOf;
};

// Sum and number of the marks of the system per lesson.
QString LessonAverages(const QString& lessonIds, int systemId);
// The dates of the 20 newest lessons, newest first.
QString PresetDates(const QString& lessonIds);
// The final grades of the registers' students in every semester of the registers' school year.
QString FinalGrades(const QString& registerIds, int activityTypeId);
// A row when the date lies in the register's semester.
QString DateInRegisterSemester(int registerId, TDateTime date);
// What a header click needs of the register, and the lesson's date from its day number.
QString ClickedRegister(int registerId, int dayNumber);

// The record handed to the day's lessons from a ClickedRegister row's values: semester, level,
// target class, discipline, the first class or group of the list, the lesson's day as both dates.
LessonFilterValues DayFilterValues(int targetClass, int disciplineId, int levelId, const QString& classGroupList,
                                   int semesterId, int activityTypeId, TDateTime day);

// The cell's mini-markup: mark (yellow background when unconfirmed), attendance code (red and bold
// when unjustified, else in the justification's colour), behaviour codes and the note in
// parentheses after a red star at the front; ", " between the pieces. Every stored text is
// escaped, so it shows as typed.
QString CellText(const GradeEntry& entry);

}  // namespace GradeBookSql
