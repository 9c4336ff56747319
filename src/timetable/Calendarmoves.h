#pragma once
// Moving lesson-calendar items and saving the moves, without any window: the set of moved item
// numbers, the cycle-day rule of the twin week, the statements a save runs and its closing
// message. The calendar tab's controller (Tlessoncalendar.h) runs them on the register window's
// query and the main connection.
//
//   CalendarMoves::ChangedItems moved;
//   if (!moved.Contains(item->Number)) moved.Mark(item->Number);
//   const auto changed = CalendarMoves::WhatChanged(drawnDay, drawnTimes, day, {item->Start, item->End});
//   const auto times = CalendarMoves::TimesToWrite(changed, {item->Start, item->End}, storedTimes);
//   query->Open(CalendarMoves::SlotSql(record.SemesterID, times.Start));    // the slot holding the start
//   query->ExecSQL(CalendarMoves::LessonMoveSql(lessonId, {day, slotId, times.Start, times.End}, stored));
//
// Dates go in as yyyy-mm-dd and times as hh:mm:ss, IDs as numbers; the one text read back from
// the server, an entry's class or group, goes in only in its stored form ("K" or "G" and digits)
// and escaped.
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

#include "core/db/Unansweredchange.h"

class TAbsDBConnect;

namespace CalendarMoves {

// The numbers of the items moved since the calendar was last drawn, in the order they were
// marked. No fixed capacity.
class ChangedItems {
public:
    void Clear() { Numbers.clear(); }
    bool Contains(int number) const;
    // Adds the number after the last; does not look for duplicates (the caller does).
    void Mark(int number) { Numbers.push_back(number); }
    int Count() const { return static_cast<int>(Numbers.size()); }

private:
    std::vector<int> Numbers;
};

// The cycle day an entry of cycle day entryDay takes on the weekday (1 = Monday .. 7): the entry
// stays in its week of the cycle (the register window's SecondWeekDay gives week B's days).
int DayInSameWeek(int weekday, int entryDay);
// The cycle day's twin in the other week: d + 7 up to 7, else d - 7.
int TwinDay(int day);

// The times a moved item keeps. The planner puts a moved or stretched item's edges on the
// boundaries of the axis's rows; an edge still on the row its own time was drawn on was not
// dragged, and keeps that own time rather than the row's (an entry of 14:35-15:05 moved to
// another day stays so on an axis of the slots' 14:35 and 15:20; one of 10:00-10:45 drawn from the
// 09:50 row keeps its 10:00 when only its bottom edge is dragged). A dragged edge takes the row's.
struct Times {
    QTime Start;
    QTime End;
};
Times TimesAfterMove(const QList<QTime>& axis, const Times& own, const Times& moved);

// What of an item the teacher changed since it was drawn: its day, its start, its end. A day or an
// edge that is where the drawing put it was not changed.
struct Changed {
    bool Day = false;
    bool Start = false;
    bool End = false;
};
Changed WhatChanged(const QDate& drawnDay, const Times& drawn, const QDate& day, const Times& now);
// The times a save writes: an edge the teacher changed where it is now, the other as it is stored
// now (another copy may have changed it since the drawing).
Times TimesToWrite(const Changed& changed, const Times& now, const Times& stored);
// The weekday (1 = Monday .. 7) of a cycle day 1..14.
int WeekdayOf(int cycleDay);

// The first slot of the semester (earliest start, then lowest ordinal) holding the time: columns
// ID, Pradzia, Pabaiga.
QString SlotSql(int semesterId, const QTime& time);
// A held lesson's stored main teacher (MokytojoID), date (Data), slot (EilesNr) and times
// (Pradzia, Pabaiga).
QString LessonOwnerSql(int lessonId);
// Where a held lesson stands: its date, slot and times.
struct LessonPlace {
    QDate Day;
    int SlotId = 0;
    QTime Start;
    QTime End;
    bool operator==(const LessonPlace&) const = default;
};
// The lesson to its new place, only while it stands where the save read it: a change another copy
// made since is not overwritten (no row changed). No row changed either once the signed-in teacher
// is switched off or removed.
QString LessonMoveSql(int lessonId, const LessonPlace& to, const LessonPlace& from);
// The entry as a move writes it again: its cell's four key columns, its own columns, the
// validity the entry, else its cell, gives (the permanent marker when neither has dates) and the
// times the entry, else its cell, else its slot gives (Pradzia, Pabaiga).
QString EntrySql(int entryId);
// Every entry on the cycle days that is a twin of the entry (itself included): columns entry ID,
// cell ID, cycle day.
QString FindTwinTimetableRows(int entryId, const std::vector<int>& days);

// What an entry's move writes: the entry as read, its new cycle day and slot.
struct TimetableRowMove {
    bool SameTimes = false;  // the new times are the slot's: the entry keeps none of its own
    QTime Start;
    QTime End;
    int OldCell = 0;  // not used by the save: the old cell stays
    int OldEntry = 0;
    int TvarkID = 0;
    int NewDay = 0;
    int SlotId = 0;
    int TvarkObjID = 0;
    int MokytojoID = 0;
    int PatalposID = 0;
    QString KlasesGrupesID;  // "K" or "G" and the ID, as stored
    int GrupesID = 0;
    int KlasesID = 0;
    QDate GaliojaNuo;  // 0001-01-01 for the permanent marker
    QDate GaliojaIki;
};

// Whether the text has the stored form of an entry's class or group.
bool IsClassOrGroupText(const QString& text);
// The cell of the new day and slot, made when missing; its ID comes back in the statement's own
// answer (TAbsDBQuery::InsertedID). Nothing, and no ID, once the signed-in teacher is switched off
// or removed, or while the timetable is locked (TvarkarasciaiSql::TimetableLocked: the lock the
// drag and the save read may have come since).
QString CellUpsertSql(const TimetableRowMove& move);
// The entry in the new cell; an existing one with the same key is updated and its ID comes back
// in the statement's own answer. The class or group text is escaped through the connection.
// Nothing, and no ID, once the signed-in teacher is switched off or removed, or while the
// timetable or the moved entry itself is locked (decided by the statement, so a lock stored since
// the save read the entry keeps an in-place change off the entry too).
QString EntryUpsertSql(const TimetableRowMove& move, int newCell, TAbsDBConnect& connection);
// The moved entry's old row, only while it is not locked and no substitution links it (another
// entry substitutes it, or it substitutes one: TvarkarasciaiSql::SubstitutedEntry): a save that
// deletes no row (the entry locked, linked or gone meanwhile) has moved nothing.
QString EntryDeleteSql(int entryId);

// What the entry statement met, told by its own answer: the rows it changed (1 a row inserted,
// 2 a row updated, 0 a row met and left as it was; the connection counts changed rows) and the ID
// it returned (the new row's, or the row met).
enum class EntryStatementMet {
    NewRow,        // the entry was inserted as a row of its own: the old row goes
    MovedEntry,    // it met the moved entry itself (the same cell and key): changed in place
    AnotherEntry,  // it met another entry of the new cell (the class has this lesson there already)
    Unknown,       // an answer of no such kind
};
EntryStatementMet WhatTheEntryStatementMet(int affectedRows, int returnedId, int movedEntryId);

// The state of the entries a move carries (an entry and, in 7-day form, its twins), in one row:
// Found, how many of them are still stored; Locked, how many of those are locked (ArUzrakintas 1,
// or their timetable locked, as the calendar shows the lock); Linked, how many of them another
// entry substitutes (TvarkarasciaiSql::SubstitutedEntry) or substitute one (the links come from
// the school's timetable; a move would set or break them).
QString MovedEntriesSql(const std::vector<int>& entryIds);

// What a move's statement or commit whose answer was lost wrote, for the look on the new session:
// the moved entry's lesson at its new place (LessonAtSql), the rows of an entry's move
// (EntriesAsWrittenSql). Each answers 1 when it stands so now, else 0.
QString LessonAtSql(int lessonId, const LessonPlace& place);
// One row of an entry's move as written: the entry inserted as a row of its own (its ID, from its
// statement's answer: the server never hands it out again), or the moved entry itself changed in
// place (its ID, with the times written onto it: none of its own when SameTimes).
struct EntryWritten {
    int Entry = 0;
    bool InPlace = false;
    bool SameTimes = false;
    QTime Start;
    QTime End;
};
QString EntriesAsWrittenSql(const std::vector<EntryWritten>& rows);

// What became of the moves of one save: stored, not stored, found stored on a new session after
// their answer was lost, or not known (their answer lost, and the look could not be made).
struct SaveTally {
    bool Saved = false;
    bool Failed = false;
    bool FoundStored = false;  // of the stored ones
    bool Unknown = false;
    // A move not stored because a substitution links its entries, found by the save's read or by
    // the write itself (another computer stored the link after the drag); not counted in Failed.
    bool Linked = false;
    // A move's outcome; looked: found by a look after its answer was lost.
    void Add(UnansweredChange::Outcome outcome, bool looked = false);
    void Add(bool saved) { Add(saved ? UnansweredChange::Outcome::Stored : UnansweredChange::Outcome::NotStored); }
    void AddLinked() { Linked = true; }
};

// An entry of a substitution is moved only in the school's timetable: what the calendar tells of
// a move of one, at the drag and at the save alike.
constexpr int SubstitutionEntryText = 820;

// The closing message of a save: 385 (success) when everything was saved, 974 (information) when
// some of it only as found after a lost answer, 421 (error) when some of it, 422 (error) when
// nothing, 976 (error) when whether some move was saved is not known; none when there was nothing
// to save. A save whose only failures are moves refused for a substitution link says 820
// (information), as the drag does; otherwise such a refusal adds 820 after the message (Then).
// The calendar drawn again after the save shows which moves were stored.
struct Message {
    int Text;
    int Kind;
    int Then = 0;  // a text told after it, on a line of its own; 0 for none
};
constexpr int MovesUnknownText = 976;
std::optional<Message> SaveMessage(int itemCount, int changedCount, const SaveTally& tally);

}  // namespace CalendarMoves
