#pragma once
// The timetable editor's statements, apart from the window so that tests read them without
// building it:
//
//   const TvarkarasciaiSql::SubjectKey key{semester, targetClass, discipline, level, activityType};
//   query->Open(TvarkarasciaiSql::FindSubjectObject(key));
//   query->ExecSQL(TvarkarasciaiSql::UpsertCell(timetable, day, slot, objectId));
//   query->ExecSQL(TvarkarasciaiSql::InsertEntry(timetable, connection->LastInsertID(), teacher, room, true, classId));
//
// The editor works on permanent entries only (both validity dates the marker '0001-01-01') of one
// class or group, written "K" or "G" followed by its ID. A cell is one row per timetable, cycle
// day (1..14), lesson slot (the slot's ID, not its ordinal) and subject object; inserting it again
// reuses it and leaves its ID as the session's last insert ID.
//
// Every value in these statements is a number.
#include <QList>
#include <QString>
#include <vector>

namespace TvarkarasciaiSql {

// The five keys of a subject object (am_sem_tvarkobj).
struct SubjectKey {
    int SemestrasID = 0;
    int TikslineKlase = 0;
    int DisciplinaID = 0;
    int LygisID = 0;
    int UzsiemimoTipasID = 0;
};

// Whose entries a register-grid statement finds, in the order they are read and ranked.
enum class CellKind {
    Own = 0,           // the window teacher's entries for the register's class or group
    OtherTeacher = 1,  // other teachers' entries for the same class or group
    SharedPupils = 2,  // entries of other classes and groups holding some of its pupils
};

// "K12" for a class, "G7" for a group.
QString ClassGroupText(bool isClass, int classGroupId);

// An entry another entry substitutes (another entry's PavaduojaKlasmoktID names it), as a
// condition on the entry's ID column (idColumn: a column name of the program's own, "m.ID"). Such
// an entry is neither deleted by the editor nor moved by the lesson calendar: its substitute would
// be left pointing at nothing. Every statement that deletes or moves an entry checks it itself, as
// another computer may store a substitution after the window read the entry.
QString SubstitutedEntry(const QString& idColumn);
// The timetable is locked (ArUzrakintas 1), as a condition. Nothing goes into a locked timetable
// and nothing leaves it, neither from the editor nor from the lesson calendar's moves: every
// statement that writes one of its entries or cells checks it itself, as the lock may come after
// the window read it.
QString TimetableLocked(int timetableId);

// The registers (ID, Name, KlasesGrupesList, SemName, UzsiemimoTipas) by discipline name, target
// class and class list.
QString RegisterList(const std::vector<int>& registerIds);
// A class's or group's name: RegisterListSql::ClassTitle, GroupTitle and, for several in one
// statement, ClassTitles and GroupTitles.
// The no-room row first, then the rooms by name (ID, Pavadinimas).
QString Rooms();
// The register's semester, class flag, class or group ID (the text after the letter, so a list of
// several items reads as no number), discipline, level, activity type, teacher, target class.
QString RegisterKeys(int registerId);
// The semester's lesson slot ordinals, in order.
QString SlotRows(int semesterId);
// The semester's timetables (ID, Pavadinimas, Galioja = valid now, ArAktyvus) by validity.
QString Timetables(int semesterId);
// The permanent entries of one kind in the timetable: cycle day, slot ordinal, "discipline (teacher)".
QString DiaryEntries(CellKind kind, int timetableId, int teacherId, bool isClass, int classGroupId, int semesterId);
// The ID of the semester's slot with this ordinal.
QString SlotOfOrdinal(int semesterId, int ordinal);
// The timetable's lock flag.
QString TimetableLock(int timetableId);
QString FindSubjectObject(const SubjectKey& key);
// A new subject object of one hour.
QString CreateSubjectObject(const SubjectKey& key);
// The cell, reused when it exists (its own times then cleared); its ID is the last insert ID.
QString UpsertCell(int timetableId, int day, int slotId, int subjectObjectId);
// A permanent entry of the teacher for the class or group in the cell of the timetable, in the
// room. No row once the signed-in teacher is switched off or removed, or the timetable is locked
// (TimetableLocked: the lock read before the create may have come since), and the delete below
// then deletes nothing.
QString InsertEntry(int timetableId, int cellId, int teacherId, int roomId, bool isClass, int classGroupId);
// The teacher's permanent unlocked entries for the class or group in the cell of the day, slot and
// subject object of the timetable, but none that another entry substitutes (SubstitutedEntry) and
// none while the timetable is locked (TimetableLocked): decided by the delete itself, so a substitution or a lock
// another computer stored after the window read the cell keeps the entry.
QString DeleteEntries(int teacherId, bool isClass, int classGroupId, int timetableId, int day, int slotId,
                      const SubjectKey& key);
// 1 when one of the unlocked entries DeleteEntries takes on the days is one another entry
// substitutes: what tells a delete that kept an entry for its substitution from one that found
// none to delete.
QString SubstitutedEntriesAt(int teacherId, bool isClass, int classGroupId, int timetableId,
                             const std::vector<int>& days, int slotId, const SubjectKey& key);
// 1 when none of those entries, locked or not, is there any more on the days (not empty): the look
// after a delete's lost commit answer, for the days it deleted one on (the cell's unique key holds
// one such entry at most).
QString EntriesGone(int teacherId, bool isClass, int classGroupId, int timetableId, const std::vector<int>& days,
                    int slotId, const SubjectKey& key);
// The cells (ID, TvarkObjID) of the day (and its twin) and slot whose subject object has the
// register's semester, target class, discipline and level; the activity type is not compared.
QString CellsAtSlot(int timetableId, int day, int twinDay, int slotId, const SubjectKey& key);
// The cells, only while none of them holds an entry: the emptiness is decided by the delete
// itself, so an entry another copy of the program has put into one of them since they were found
// keeps its cell (and every cell of the list stays).
QString DeleteCells(const std::vector<int>& cellIds);
// 1 when DeleteCells of the same cells would delete nothing now: the look after its lost commit
// answer (the cells gone, or one of them holding an entry again, which keeps them all).
QString CellsSettled(const std::vector<int>& cellIds);

// --- the teacher's own timetable, the pupils at a slot, the personal report ---

// The slot ordinals of the teacher grid's rows: the semester's (onlySemester) or those of every
// semester running now.
QString TeacherSlotRows(bool onlySemester, int semesterId);
// Which timetables the teacher grid admits; timetableId counts only above 0.
struct TeacherFilter {
    bool OnlySemester = false;   // the chosen semester's; else the chosen semester's school year
    bool OnlyTimetable = false;  // the chosen timetable alone
    bool OnlyValidNow = true;    // timetables valid now (the server's clock)
    int SemesterId = 0;
    int TimetableId = -1;
};
// The teacher's permanent entries in the admitted timetables: cycle day, slot ordinal
// (PamokosNr), "K.."/"G.." and the discipline's short code, each distinct row once.
QString TeacherEntries(const TeacherFilter& filter, int teacherId);
// The pupils of the register's class or group: number in the list, "surname name" (vpav), ID.
QString SlotStudents(bool isClass, int classGroupId, int registerId);
// The other cells of the timetable at the cycle day and slot whose subject object has the
// semester and target class, each cell (det.ID) with every pupil (vpav) of its entries' classes
// and groups, by cell.
QString OtherLessons(int timetableId, int semesterId, int day, int slotId, int targetClass);
// "discipline level [teacher's short code]" of the cell's entries.
QString OtherLessonTitle(int cellId);
// The timetable's validity (GaliojaNuo, GaliojaIki).
QString TimetableValidity(int timetableId);

}  // namespace TvarkarasciaiSql
