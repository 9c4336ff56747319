#pragma once
// The lesson calendar of the register window's calendar tab: draws one week of the teacher's
// timetable entries and held lessons in the window's planner and moves between weeks. Its state
// (TLessonCalendarState) exists once for the whole program run, made by start-up and handed to
// the factory, so a reopened or re-initialised register window comes back at the week it showed
// last; the calendar made for each window holds only references.
//
//   TLessonCalendarState calendarState;                     // RunProgram, for the whole run
//   RegisterLessonCalendarForRegisterWindow(calendarState);
//   ...
//   form.AdvGlowButtonRefreshLessonCalendar->click();       // today's week
//   form.Planner1PlannerNext(nullptr);                      // the next one, while it touches the semester
//
// A drawing runs its steps in a fixed order through the window's members (header, time axis,
// the two loaders, the merge, the free-period option), so that the units filling them need
// nothing of this one. The semester's dates are read on the window's MainQuery, the two ID
// lists on the main connection.
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

#include "platform/DateTime.h"
#include "register/Dienynasservices.h"
#include "timetable/Calendaritems.h"
#include "timetable/Calendarmoves.h"
#include "timetable/Calendarweek.h"
#include "timetable/Lessoneventitem.h"

class TAbsDBConnect;
class TFormDienynas;

struct TLessonCalendarState {
    std::vector<CalendarArray> CalendarDays;  // the semester's days, first first; rebuilt by every drawing
    TDateTime CalendarDate;                   // a day of the week shown; 0 = none yet (the first drawing takes today)
    std::vector<LessonEventItem> TimetableItems;   // the week's entries, one per entry and day
    std::vector<LessonEventItem> HeldLessonItems;  // the week's held lessons
    // The copies the planner's items stand for: an item's key k (from 1) is record k - 1. Kept
    // until the next drawing removes the items.
    std::vector<LessonEventItem> DisplayedRecords;
    // Where the item of key k stands as last accepted (drawn so, or moved there and kept), at
    // k - 1: a drop that is refused puts the item back there. Filled and cleared with the records.
    struct ItemPlace {
        int Position = 0;
        QTime Start;
        QTime End;
        QString Caption;
    };
    std::vector<ItemPlace> ItemPlaces;
    // The numbers of the items moved or resized since the last drawing, waiting for the save;
    // every drawing starts with none.
    CalendarMoves::ChangedItems ChangedItemIds;
};

class TLessonCalendar : public TAbsLessonCalendar {
public:
    TLessonCalendar(TFormDienynas& window, TLessonCalendarState& state);

    void Refresh(TDateTime date) override;
    void BuildHeader(TDateTime monday) override;
    QString DayTitle(const QString& dayName, TDateTime date, const QString& colourName) override;
    QString WeekLessonIds(TDateTime monday, TDateTime sunday) override;
    QString WeekEntryIds(TDateTime monday, TDateTime sunday) override;
    void ApplyWindowsOption(QCheckBox* hideWindows) override;
    void LoadHeldLessons(const QString& lessonIds, TDateTime monday, TDateTime sunday) override;
    void LoadTimetableEntries(const QString& entryIds, TDateTime monday, TDateTime sunday) override;
    void MergeItems() override;
    void AddItem(int itemNo, int position, TDateTime start, TDateTime end, const QString& title, const QByteArray& kind,
                 bool test, bool substitutes, const LessonEventItem& record) override;
    QString ItemCaption(TDateTime start, TDateTime end, const QString& name, bool changed) override;
    void BuildTimeAxis(const QString& lessonIds, const QString& entryIds) override;
    void ItemDoubleClicked(qintptr key) override;
    void EmptyDoubleClicked(int position, int fromSel, int toSel) override;
    void ClearChangedItems() override;
    bool IsItemChanged(int number) override;
    void MarkItemChanged(int number) override;
    void ItemChanged(PlannerItem* item) override;
    void SaveMoves() override;
    QString TwinRowsSql(int entryId, const std::vector<int>& days) override;
    void SaveTimetableRowMove(const CalendarMoves::TimetableRowMove& move, CalendarMoves::SaveTally& tally) override;
    void PreviousWeek() override;
    void NextWeek() override;
    void RefreshButton(bool toToday) override;
    void FollowLanguage() override;

private:
    // The reads a week's drawing starts with (the semester's dates, the two ID lists) and the
    // ones that need only the lists, sent ahead in one exchange each (Global::PrefetchScope).
    QStringList FirstReads(TDateTime date) const;
    QStringList WeekReads(const QString& lessonIds, const QString& entryIds, TDateTime monday);
    // The semester's first and last day; false when they cannot be read.
    bool ReadSemesterDates(TDateTime& first, TDateTime& last);
    // What is shown when the semester cannot be read: no week at all.
    void ShowNoWeek();
    // Runs one of the two ID-list statements on the main connection.
    QString IdList(const QString& sql);
    // The labels of the item texts, as the window holds them in its language.
    CalendarItems::Labels ItemLabels() const;
    // The connection that escapes the labels of the item statements.
    static TAbsDBConnect* LabelConnection();
    // The first row's time of day in the column; 00:00 when the statement fails or finds none.
    QTime ReadTime(const QString& sql, const char* column);
    // The rows of an axis statement: the times of the column Laikas that are not NULL, in order;
    // tail is the last of them (00:00 when none).
    QList<QTime> ReadTimes(const QString& sql, QTime& tail);
    // The record a planner item stands for, or null (a band, a key out of range).
    const LessonEventItem* RecordOf(const PlannerItem& item) const;
    // Makes a lesson by a lesson routine's call on the window's query (LessonSql::MakeLesson): the
    // lesson made opens on the card, or, when none was made, says why when it can. One whose
    // COMMIT's answer was lost is looked up by its own ID on the new session (the window's
    // LessonUnanswered).
    void MakeLesson(const QString& callSql);
    // Saves one moved item on the day; adds what became of it to the tally.
    void SaveItem(const PlannerItem& item, const LessonEventItem& record, const QDate& day,
                  CalendarMoves::SaveTally& tally);
    // A lesson slot of the semester and its times.
    struct Slot {
        int Id = 0;
        CalendarMoves::Times Times;
    };
    // The first slot of the semester holding the time; none when there is none or it cannot be read.
    std::optional<Slot> SlotHolding(int semesterId, const QTime& time);
    // A held lesson to the day and times, what the teacher changed of them, where the signed-in
    // teacher may make that change; the slot is the one holding the start. One whose answer was
    // lost is looked up on the new session.
    void SaveLessonMove(const LessonEventItem& record, const CalendarMoves::Changed& changed, const QDate& day,
                        const CalendarMoves::Times& times, CalendarMoves::SaveTally& tally);
    // An entry (and in 7-day form its twin) to the day's cycle day and the times, what the teacher
    // changed of them; the slot is the one holding the start.
    void SaveEntryMove(const LessonEventItem& record, const CalendarMoves::Changed& changed, const QDate& day,
                       const CalendarMoves::Times& times, CalendarMoves::SaveTally& tally);
    // The rows of one entry (an entry and its twin) moved together: each row's cell first, each
    // committed by itself, then every row's entry in one transaction, whose commit is looked up on
    // the new session when its answer was lost. Not stored when any of it failed: then no row's
    // entry has moved. A move refused because a substitution links its entries, found by the read
    // before the write or by the old row's delete, goes into the tally as such (AddLinked).
    void SaveTimetableRowMoves(const std::vector<CalendarMoves::TimetableRowMove>& moves,
                               CalendarMoves::SaveTally& tally);
    // One row of an entry's twins: the entry, its cell and its cycle day.
    struct TwinRow {
        int Entry, Cell, Day;
    };
    // The entry and its twins on its cycle day and the other week's one (none when they cannot
    // be read).
    std::vector<TwinRow> TwinRows(int entryId, int cycleDay);
    // The entry and, in 7-day form, its twins: the entries a move of it moves.
    std::vector<int> MovedEntries(const LessonEventItem& record);
    // The state of the entries a move carries (CalendarMoves::MovedEntriesSql); none when it
    // cannot be read.
    struct MovedEntriesState {
        int Found = 0;
        int Locked = 0;
        int Linked = 0;
    };
    std::optional<MovedEntriesState> ReadMovedEntries(const std::vector<int>& entryIds);
    // Puts the item back where it stood before the drag (its place as last accepted).
    void PutBack(PlannerItem& item);
    // Whether each day is a holiday for its class, from the week's holiday statement of the
    // entries (CalendarItems::WeekHolidaysSql); false where it cannot be read.
    std::vector<bool> HolidayAnswers(const QString& entryIds, TDateTime monday,
                                     const std::vector<CalendarItems::HolidayQuestion>& questions);

    TFormDienynas& Window;
    TLessonCalendarState& State;
    // A drag refused because a box hides breaks or free periods has said why (once per window).
    bool ToldMovesNeedFullAxis = false;
};

// Makes the register window's calendar factory build TLessonCalendar on the given state, which
// must outlive every register window (start-up calls it once).
void RegisterLessonCalendarForRegisterWindow(TLessonCalendarState& state);
