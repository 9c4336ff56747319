#pragma once
// The substitution wizard's statements, apart from the window so that tests read them without
// building it:
//
//   query->Open(PavadavimoWizardSql::Registers(filters, semesterId));
//   query->Open(PavadavimoWizardSql::FreeSlots(registerId));
//   LessonSql::CallInTransaction(query, PavadavimoWizardSql::AddLesson(registerId, QDate(), userId, &slot),
//                                PavadavimoWizardSql::LockRegister(registerId));
//
// Every value in them is a number, a date the program writes itself or a time it parsed, so no
// typed text reaches a statement. "Today" is always the server's date (CURDATE()): the free slots
// of today and whether today lies inside the register's semester are judged by the same clock.
#include <QDate>
#include <QString>

namespace PavadavimoWizardSql {

// The four filters of the register list; -1 = not chosen. A level counts from 0 (level 0 is a
// real level), the others from 1.
struct Filters {
    int TeacherId = -1;
    int DisciplineId = -1;
    int TargetClass = -1;
    int LevelId = -1;
};

// One free slot of today: the timetable entry, the slot row a lesson records (pam_faktas.EilesNr),
// the slot's ordinal and the entry's effective start and end ("HH:MM").
struct Slot {
    int KlasMoktID = 0;
    int EilesNrID = 0;
    int EilesNr = 0;
    QString Pradzia;
    QString Pabaiga;
};

// The active teachers as "surname I. [code]", the disciplines and the levels (ID, Pavadinimas).
QString Teachers();
QString Disciplines();
QString Levels();

// The registers of the semester (only while it is not locked) that pass the chosen filters:
// ID, Name, KlasesGrupesList, SemName, UzsiemimoTipas, by discipline name, target class and list.
QString Registers(const Filters& filters, int semesterId);

// The slots of today's cycle day where the register's own timetable entries stand and no lesson
// of the register's subject and class or group is held today in that slot, by its teacher or in
// his place (KlasMoktID, EilesNrID, EilesNr, Pradzia, Pabaiga), by ordinal and times. The
// semester's active timetables are read, or its only one when it has just one.
QString FreeSlots(int registerId);

// params.AllowPavadavimai.
QString AllowPavadavimai();

// Whether the server's today lies inside the register's semester (from its first day up to and
// including the day after its last), then its first and last day.
QString RegisterSemester(int registerId);

// The call that makes the substitute lesson: dated the server's today for a null date; with a
// slot its ID and times, without one slot 0 and no times. The answer's first column is the new
// lesson's ID, above 0 on success; nothing is made for a signed-in teacher switched off or removed,
// nor, with a slot, for a slot no longer free when the call runs (the rule FreeSlots lists it by,
// on the lesson's day). Run inside a transaction behind LockRegister, so that two computers taking
// the same slot at the same moment check it one after the other.
QString AddLesson(int registerId, const QDate& date, int creatingTeacherId, const Slot* slot);
// Locks the register's row until the transaction ends (one result: its ID).
QString LockRegister(int registerId);
// 1 while the slot is free on the lesson's day as AddLesson checks it, 0 once it is taken.
QString SlotStillFree(int registerId, const QDate& date, const Slot& slot);

// "'HH:MM:00'" for a time the server gave as "HH:MM" (or "HH:MM:SS": its seconds dropped); NULL for
// anything else.
QString TimeLiteral(const QString& time);

}  // namespace PavadavimoWizardSql
