#pragma once
// The windows and controllers of higher layers that the register window uses: the announcements
// and messages controllers of its two message tabs (messaging), the timetable editor its timetable button
// opens, the lesson calendar of its calendar tab and the substitution wizard of its menu
// (timetable), and the password and settings dialogs of its menu (shell). The register sees them
// only through these interfaces; the layers that own them register their factories at start-up
// (RunProgram; tests register what they need), so the register library never depends on them:
//
//   DienynasServices().TimetableEditor = [](QWidget* owner, const QString& caption, int semesterId) {
//       return std::make_unique<TTvarkarasciai>(owner, caption, semesterId);
//   };
//
// A factory that is not set leaves the window without that part: no announcements controller,
// a timetable button that opens nothing, a calendar tab that draws nothing, a menu item that
// does nothing.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/selectors/Tpamokosfilter.h"
#include "platform/DateTime.h"

class QAbstractButton;
class QCheckBox;
class QColor;
class QDialog;
class QWidget;
struct LessonFilterValues;
class TAbsDBQuery;
class TFormDienynas;
class TSarnDBGridC;
struct TGridFont;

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
struct PlannerItem;
namespace CalendarMoves {
struct TimetableRowMove;
struct SaveTally;
}  // namespace CalendarMoves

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
    // The moved items waiting for the save, by their item numbers.
    virtual void ClearChangedItems() = 0;
    virtual bool IsItemChanged(int number) = 0;
    virtual void MarkItemChanged(int number) = 0;
    // After the planner moved or resized the item: kept (starred, remembered) where moves are
    // allowed and the item is not locked, else the week is drawn again.
    virtual void ItemChanged(PlannerItem* item) = 0;
    // Writes every remembered move, tells the result and draws the week again.
    virtual void SaveMoves() = 0;
    // The statement of the entry's twins (itself included) on the cycle days.
    virtual QString TwinRowsSql(int entryId, const std::vector<int>& days) = 0;
    // One entry into the cell of its new day and slot; adds what became of it to the tally.
    virtual void SaveTimetableRowMove(const CalendarMoves::TimetableRowMove& move, CalendarMoves::SaveTally& tally) = 0;
    virtual void PreviousWeek() = 0;
    virtual void NextWeek() = 0;
    // Redraws at the shown week, or at today's when toToday (the first drawing takes today too).
    virtual void RefreshButton(bool toToday) = 0;
    // The week shown, in the program's language now: drawn again when no move waits for the
    // save, else its day names, caption and item texts written anew with the moves kept.
    virtual void FollowLanguage() {}
};

// The messages tab's work: the pages of the teacher's received or sent messages in the window's
// grid, opening one in the message window, a new message, deleting. It reads and writes the
// window's tab controls, paging members and queries; the window's thin members hand it the work.
class TAbsMessagesTab {
public:
    virtual ~TAbsMessagesTab() = default;
    // The page from offset (below 0 counts as 0) of the view chosen; the unread count first.
    virtual void LoadPage(int offset) = 0;
    // The grid's header row for the view chosen.
    virtual void WriteHeader() = 0;
    // The selected row's message in the message window (received or sent as the view is).
    virtual void OpenSelected() = 0;
    // Every recipient row of the signed-in teacher for the message is marked read.
    virtual void MarkRead(int messageId) = 0;
    // The message window in compose mode, then the first page again.
    virtual void NewMessage() = 0;
    // The selected row's message (or the teacher's copy of it), after the question.
    virtual void DeleteSelected() = 0;
    // The colours of a grid cell: the unread mark's cell sky blue with red text.
    virtual void CellColor(int row, int col, QColor& brush, TGridFont& font) = 0;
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
    // Made once per register window, after the messages tab's controls; the window outlives it.
    std::function<std::unique_ptr<TAbsMessagesTab>(TFormDienynas& window)> MessagesTab;
    // The menu's dialogs, each made for one modal run and deleted after it. query: the register
    // window's MainQuery, lent. The wizard gets the window's semester, the signed-in user and the
    // window's last filter values (a copy).
    std::function<std::unique_ptr<QDialog>(QWidget* owner, TAbsDBQuery* query)> PasswordDialog;
    std::function<std::unique_ptr<QDialog>(QWidget* owner)> SettingsDialog;
    std::function<std::unique_ptr<QDialog>(QWidget* owner, int semesterId, TAbsDBQuery* query,
                                           unsigned int loggedUserId, LessonFilterValues values)>
        SubstitutionWizard;
};

// The program's one set of factories.
TDienynasServices& DienynasServices();
