#pragma once
// The teacher's actions in the lesson card and the register window, each driven through the real
// windows on the program-wide connections (App()) of a signed-in teacher (TeacherDay::Login).
//
//   RegisterDay day(place);           // what the actions work on: a lesson, registers, a semester
//   day.CardOpen(probe);  day.CardSave(probe);  ...  day.GradeBook(probe, place.BigRegister);
//   day.Close();                      // every window made goes (also in the destructor)
//
// Each action makes what it needs first (untimed: a card, the register window, a selection),
// calls probe.Begin() and probe.End() around what the teacher waits for, and answers false when
// it did not do what it should. Windows a modal run would show are timed up to their first
// drawing and then closed.
#include <QString>
#include <memory>

class Probe;
class QWidget;
class TFormDienynas;
class TFormMain;
class TFormVesmar;

// What one teacher's actions work on (see bench/make_large_school.sql).
struct RegisterPlace {
    unsigned int Teacher = 0;
    int Semester = 0;
    unsigned int Lesson = 0;  // a lesson of the teacher's class held up to today
    int BigRegister = 0;      // of the class, the register with the most lessons
    int SmallRegister = 0;    // of the class, one with fewer lessons
};

class RegisterDay {
public:
    explicit RegisterDay(const RegisterPlace& place);
    ~RegisterDay();
    RegisterDay(const RegisterDay&) = delete;
    RegisterDay& operator=(const RegisterDay&) = delete;

    // The lesson card.
    bool CardOpen(Probe& probe);     // window, header selectors, the start tab loaded, drawn
    bool CardOpenNew(Probe& probe);  // the same for a new lesson
    bool CardSave(Probe& probe);     // topic and homework changed, then saved
    bool CardFinish(Probe& probe);   // the finish dialog answered "save": saved and closed
    bool CardAttendanceMark(Probe& probe);
    bool CardGradeWrite(Probe& probe);

    // The register window (made once, untimed, at the first of these).
    bool RegisterList(Probe& probe);
    bool GradeBook(Probe& probe, int registerId);  // the list's click to the drawn matrix
    bool GradeBookRedraw(Probe& probe);            // the last grade book drawn again, nothing read
    bool DayLessons(Probe& probe);                 // a lesson date's click to the popup drawn
    bool TestCalendar(Probe& probe);               // the button to the month drawn
    bool CalendarWeek(Probe& probe);               // the refresh button: the week holding today
    bool CalendarNextWeek(Probe& probe);
    bool MessagesTab(Probe& probe);      // the first page of received messages
    bool MessageOpen(Probe& probe);      // the first row's message shown
    bool TimetableEditor(Probe& probe);  // the button to the editor drawn with the class's timetable

    void Close();

private:
    bool EnsureCard();
    bool EnsureRegister();
    bool ShowTabOf(QWidget* inside);

    RegisterPlace Place;
    std::unique_ptr<TFormVesmar> Card;
    std::unique_ptr<TFormMain> MainWindow;  // the register window's owner, as in the program
    std::unique_ptr<TFormDienynas> Register;
    int Marks = 0;
    int Writes = 0;
    int Saves = 0;
};
