#pragma once
// The teacher's actions the benchmark times, each driven through the real program's code on the
// program-wide connections (App()), in the order of a working day: start the program to its
// login window, sign in, the lesson list, then one lesson's record and sheets.
//
//   TeacherDay day(folder, "bench01", "mokytojas");
//   day.StartToLoginWindow(probe);           // the whole start-up, as the executable runs it
//   day.BeginSession();                      // login connection and login window for the rest
//   day.Login(probe);  day.FirstPage(probe);  ...
//   day.OpenLesson(lessonId, db);            // the record's sheets, loaded as the lesson card would
//   day.GradeWrite(probe);  ...
//   day.EndSession();
//
// Every action does its untimed preparation first and calls probe.Begin() and probe.End()
// around what the teacher waits for. It answers false when the action did not do what it should.
#include <QElapsedTimer>
#include <QString>
#include <memory>
#include <vector>

#include "Meter.h"

class TAdvStringGrid;
class TFormLogin;
class TFormMain;
class TLessonGrid2;
class TLessonGrid4;
class TTFSvarstyklesChar;
class TVesmar;
struct TColElement;
struct TStudent;

// Finding rows and value columns in a lesson sheet's grid, and the values a grade write
// alternates between (the ten-point system of the demo school).
namespace benchgrid {
constexpr int GradeStudentColumn = 3;  // the daily-grade sheet's student column after grouping
constexpr unsigned int Nine = 1000900, Ten = 1001000;
int RowOfStudent(const TAdvStringGrid& grid, int column, unsigned int studentId);
int ColumnOfValue(const TAdvStringGrid& grid, unsigned int code);
}  // namespace benchgrid

// The timed part of one run of an action and what it sent.
class Probe {
public:
    Probe(Meter& meter, bool withServer) : Counter(meter), WithServer(withServer) {}
    void Begin();
    void End(bool processEvents = true);  // the result shown: pending paint and layout run first
    qint64 Nanoseconds = -1;              // -1: the action never got to its end
    Counts Sent;

private:
    Meter& Counter;
    bool WithServer;
    QElapsedTimer Clock;
};

class TeacherDay {
public:
    TeacherDay(const QString& folder, const QString& user, const QString& password);
    ~TeacherDay();
    TeacherDay(const TeacherDay&) = delete;
    TeacherDay& operator=(const TeacherDay&) = delete;

    bool StartToLoginWindow(Probe& probe);

    void BeginSession();
    bool Login(Probe& probe);
    bool FirstPage(Probe& probe);
    bool NextPage(Probe& probe);  // false also when the first page has no next one

    // The lesson the next actions work on: its students and the ten-point system's values, read
    // as administrator (what the lesson card would have loaded), in freshly made sheets.
    bool OpenLesson(unsigned int lessonId, const testenv::DbInfo& db);
    bool RecordLoad(Probe& probe);
    bool AttendanceMark(Probe& probe, bool plannedParticipation);
    bool GradeWrite(Probe& probe);
    bool TermGradeReRead(Probe& probe);
    bool StudentCardOpen(Probe& probe);
    int ClassSize() const { return static_cast<int>(Students.size()); }

    void EndSession();

private:
    void CloseLesson();

    QString Folder;
    QString User;
    QString Password;
    std::unique_ptr<TFormLogin> LoginWindow;
    std::unique_ptr<TFormMain> MainWindow;

    unsigned int LessonId = 0;
    unsigned int StudentId = 0;  // the student every per-student action works on
    std::vector<std::unique_ptr<TStudent>> Students;
    std::vector<std::unique_ptr<TColElement>> Values;
    std::unique_ptr<TVesmar> Lesson;
    std::unique_ptr<TAdvStringGrid> GradesGrid;
    std::unique_ptr<TLessonGrid2> Grades;
    std::unique_ptr<TAdvStringGrid> TermGrid;
    std::unique_ptr<TLessonGrid4> TermGrades;
    std::unique_ptr<TTFSvarstyklesChar> Card;
    int Marks = 0;   // attendance marks so far: each one changes the stored type
    int Writes = 0;  // grade writes so far: each one changes the stored grade
};
