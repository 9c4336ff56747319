#pragma once
// The windows and controllers of higher layers that the register window uses: the announcements
// controller of its announcements tab (messaging), the timetable editor its timetable button
// opens and the lesson calendar of its calendar tab (timetable). The register sees them only through these interfaces;
// the layers that own them register their factories at start-up (RunProgram; tests register what they need), so the
// register library never depends on them:
//
//   DienynasServices().TimetableEditor = [](QWidget* owner, const QString& caption, int semesterId) {
//       return std::make_unique<TTvarkarasciai>(owner, caption, semesterId);
//   };
//
// A factory that is not set leaves the window without that part: no announcements controller,
// a timetable button that opens nothing, a calendar tab that draws nothing.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/DateTime.h"

class QAbstractButton;
class QCheckBox;
class QWidget;
class TAbsDBQuery;
class TFormDienynas;
class TSarnDBGridC;

// The announcements controller of the register window's announcements tab. It binds itself to
// the tab's grid and page buttons and runs its statements on queries of its own.
class TAbsAnnouncements {
public:
    virtual ~TAbsAnnouncements() = default;
    // Shows the page of announcements that starts at offset (below 0 counts as 0).
    virtual void LoadAnnouncementPage(int offset) = 0;
    // A new announcement in its dialog; the selected one deleted when the teacher sent it.
    virtual void NewAnnouncement() {}
    virtual void DeleteAnnouncement() {}

    // The semester given to new announcements; 0 = none. The register window writes it when the
    // selected register's semester changes.
    int SemestrasID = 0;
};

// The timetable editor of the listed registers, shown modally.
class TAbsTimetableEditor {
public:
    virtual ~TAbsTimetableEditor() = default;
    // The registers to show (in list order), the register window's two queries (lent, not
    // owned), its teacher and its mode (class-teacher mode true).
    virtual void SetParams(const std::vector<int>& registerIds, TAbsDBQuery* firstQuery, TAbsDBQuery* secondQuery,
                           int teacherId, bool classTeacherMode) = 0;
    virtual int ShowModal() = 0;
};

// The lesson calendar of the register window's calendar tab: its week, its planner and the
// navigation. The window's calendar members hand their work to it; it reads the window's query,
// boxes and planner and calls the window's members for the steps of a drawing.
struct LessonEventItem;

class TAbsLessonCalendar {
public:
    virtual ~TAbsLessonCalendar() = default;
    // Draws the week holding the date (or the semester's last week when it holds none).
    virtual void Refresh(TDateTime date) = 0;
    // The planner's seven day columns and their titles for the week from that Monday.
    virtual void BuildHeader(TDateTime monday) = 0;
    virtual QString DayTitle(const QString& dayName, TDateTime date, const QString& colourName) = 0;
    // Comma lists of the teacher's held lessons / timetable entries of the days monday .. sunday;
    // "0" when there are none or they cannot be read.
    virtual QString WeekLessonIds(TDateTime monday, TDateTime sunday) = 0;
    virtual QString WeekEntryIds(TDateTime monday, TDateTime sunday) = 0;
    // Unticks the box (enabled and ticked) when the week drawn holds neither entries nor lessons.
    virtual void ApplyWindowsOption(QCheckBox* hideWindows) = 0;
    // The week's held lessons and timetable entries from the two ID lists, and their items.
    virtual void LoadHeldLessons(const QString& lessonIds, TDateTime monday, TDateTime sunday) = 0;
    virtual void LoadTimetableEntries(const QString& entryIds, TDateTime monday, TDateTime sunday) = 0;
    virtual void MergeItems() = 0;
    virtual void AddItem(int itemNo, int position, TDateTime start, TDateTime end, const QString& title,
                         const QByteArray& kind, bool test, bool substitutes, const LessonEventItem& record) = 0;
    virtual QString ItemCaption(TDateTime start, TDateTime end, const QString& name, bool changed) = 0;
    // The planner's rows for the week (the two ID lists, "0" when empty) in the mode the tab's
    // boxes choose, its shown and active rows and the break bands.
    virtual void BuildTimeAxis(const QString& lessonIds, const QString& entryIds) = 0;
    // A double click on the item with that key (0: one without a record) opens its lesson or
    // makes the entry's lesson; one on an empty place makes a lesson of the selected register on
    // that day from the start of row fromSel to the start of row toSel.
    virtual void ItemDoubleClicked(qintptr key) = 0;
    virtual void EmptyDoubleClicked(int position, int fromSel, int toSel) = 0;
    virtual void PreviousWeek() = 0;
    virtual void NextWeek() = 0;
    // Redraws at the shown week, or at today's when toToday (the first drawing takes today too).
    virtual void RefreshButton(bool toToday) = 0;
};

struct TDienynasServices {
    // semesterId: the semester of new announcements (the register window passes 0); the grid and
    // the buttons belong to the window and outlive the controller.
    std::function<std::unique_ptr<TAbsAnnouncements>(QWidget* owner, int semesterId, TSarnDBGridC* grid,
                                                     QAbstractButton* previousPage, QAbstractButton* nextPage)>
        Announcements;
    // semesterCaption and semesterId: the semester chosen in the register window (0 when none).
    std::function<std::unique_ptr<TAbsTimetableEditor>(QWidget* owner, const QString& semesterCaption, int semesterId)>
        TimetableEditor;
    // Made once per register window, after its controls; the window outlives it.
    std::function<std::unique_ptr<TAbsLessonCalendar>(TFormDienynas& window)> LessonCalendar;
};

// The program's one set of factories.
TDienynasServices& DienynasServices();
