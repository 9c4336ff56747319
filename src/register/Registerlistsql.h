#pragma once
// The statements of the register list and of register management (the top panel of the
// register window), apart from the window so that tests read them without building it:
//
//   CTTKlasesConfig config;
//   const QString caseSql = config.ClassNameCaseSql(QStringLiteral("k.Klase"), connection);
//   query->Open(RegisterListSql::Registers({classTeacherMode, teacherId, semesterId, onlyThisSemester, userId}));
//   query->Open(RegisterListSql::ClassTitle(caseSql, *connection, Lng(23), classId));
//
// Every value is a number or a date written by the program, but for the texts the caller passes
// escaped: the target-class CASE text (CTTKlasesConfig escapes every name) and the class-title word.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

#include "platform/DateTime.h"

class TAbsDBConnect;
class TAbsDBQuery;

namespace RegisterListSql {

// Column numbers of the register list statement.
enum RegisterColumn {
    ColId = 0,            // dienynai.ID
    ColName = 1,          // the register's own name or the discipline's display name
    ColList = 2,          // dienynai.KlasesGrupesList
    ColSemester = 3,      // "year, semester"
    ColTeacherShort = 4,  // the register teacher's short name
    ColTypePrefix = 5,    // "" for the main activity type, else "type: "
    ColOwnName = 6,       // 1 when ColName is the register's own name
};

struct ListChoice {
    bool ClassTeacherMode = false;  // the three branches of the class teacher, or the teacher's own
    int TeacherId = 0;              // whose registers
    int SemesterId = 0;             // the semester, when onlyThisSemester
    bool OnlyThisSemester = true;   // else the semesters holding the server's today
    unsigned int UserId = 0;        // the signed-in teacher: only his own registers show their own name
};

// The register list of a teacher, ordered by discipline name, target class and class-and-group list.
QString Registers(const ListChoice& choice);

// The school year of a semester (first column), and the semesters of a year for the combo.
QString SemesterYear(int semesterId);
QString SemestersOfYear(int yearId);

// The title of one class: target-class name, the class's own name when it has one, the word
// for a class (text 23, escaped by the connection). The title of one group: target-class name and
// the group's name when it has one. caseSql is the CASE over "k.Klase"; the group's title reads
// the group's own target class. The register list, the timetable editor and the substitution
// wizard name classes and groups through these.
QString ClassTitle(const QString& caseSql, TAbsDBConnect& connection, const QString& classWord, int classId);
QString GroupTitle(const QString& caseSql, int groupId);
// The same titles for several classes or groups in one statement: rows (ID, Name); no row for
// an ID that does not exist. An empty list gives an empty text (nothing to ask).
QString ClassTitles(const QString& caseSql, TAbsDBConnect& connection, const QString& classWord,
                    const QList<int>& classIds);
QString GroupTitles(const QString& caseSql, const QList<int>& groupIds);
// Several class-and-group lists ("K3,G7") split into their classes and groups, for titles read
// with one statement per kind however many lists there are:
//
//   const ClassGroupLists split(lists);
//   const QStringList titles = split.Titles(ReadTitles(query, ClassTitles(..., split.Classes)),
//                                           ReadTitles(query, GroupTitles(..., split.Groups)));
class ClassGroupLists {
public:
    explicit ClassGroupLists(const QStringList& lists);
    bool AnySplit() const;  // a list that could be split
    // Every class and every group of the lists, each once.
    QList<int> Classes;
    QList<int> Groups;
    // The lists' titles in their order ("9 a klasė, 9 matematikos modulis"): an empty title for a
    // list that cannot be split, "?" for a class or group without a title.
    QStringList Titles(const std::map<int, QString>& classTitles, const std::map<int, QString>& groupTitles) const;

private:
    std::vector<std::pair<QList<int>, QList<int>>> Split;
    std::vector<bool> Valid;
};
// The rows (ID, title) of a statement by ID; nothing for an empty statement or one that fails.
std::map<int, QString> ReadTitles(TAbsDBQuery& query, const QString& sql);

// The titles of several class-and-group lists (as ClassGroupLists::Titles gives them), read with
// one statement per kind on the query.
QStringList ReadClassGroupTitles(TAbsDBQuery& query, TAbsDBConnect& connection, const QStringList& lists,
                                 const QString& caseSql, const QString& classWord);

// What a click on a register needs: its semester, the semester's first and last days, its
// activity type.
QString RegisterSemester(int registerId);

// Whether now lies in the register's semester (its last day counted to its end), the
// semester's last day as 'yyyy-mm-dd', and the register's teacher.
QString NowInRegisterSemester(TDateTime now, int registerId);
// Makes a lesson of the register: dated by the server (null day) or on the given day. Answers
// the new lesson's ID; 0 (nothing made) for a signed-in teacher switched off or removed.
QString AddNewLesson(int registerId, const QDate& day);

// The register's newest lesson whose classes and groups, rebuilt as the register writes them,
// equal the register's list exactly.
QString LastLessonOfRegister(int registerId);

// A register of the management panel's choices, with an empty name; a register's deletion.
struct NewRegister {
    int TeacherId = 0;
    int SemesterId = 0;
    int TargetClass = 0;
    int DisciplineId = 0;
    int LevelId = 0;
    int ActivityTypeId = 0;
    QString ClassOrGroup;  // "K12" or "G7", written by the program
};
// The management panel's add and delete; each changes no row once the signed-in administrator is
// switched off or removed.
QString AddRegister(const NewRegister& row);
QString DeleteRegister(int registerId);

// The item text of a listed register: its own name alone, or the activity-type prefix, the
// discipline's name and, when the class-and-group title is not empty, the title, the teacher's
// short name and the year and semester, each in brackets.
QString ItemText(const QString& name, bool ownName, const QString& title, const QString& teacherShort,
                 const QString& semester, const QString& typePrefix);

}  // namespace RegisterListSql
