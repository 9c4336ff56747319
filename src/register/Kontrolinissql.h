#pragma once
// The statements of the test-planning calendar (TKontrolinisForm), apart from the window so
// that tests read them without building it. IDs go in as numbers, dates as 'yyyy-mm-dd' and
// date-times as 'yyyy-mm-dd hh:nn:ss' written by the program; the one typed text, the test's
// comment, is escaped by the connection that runs the statement (its line breaks kept).
#include <QString>
#include <optional>

#include "platform/DateTime.h"

class TAbsDBConnect;

namespace TestCalendarSql {

// The register's class or group as the calendar works with it.
struct Register {
    int MokytojoID = 0;
    int MetaiID = 0;
    int SemestrasID = 0;
    int TikslineKlase = 0;
    int DisciplinaID = 0;
    int LygisID = 0;
    int ArKlase = 0;  // 1: KlasesGrupesID is a class (am_sem_klases.ID), 0: a group (mokiniai_grupes.ID)
    int KlasesGrupesID = 0;
};

// The register's values; KlasesGrupesList comes back whole, for ParseClassGroup.
QString ReadRegister(int registerId);
// The first entry of a register's class-and-group list ("K12,G5" -> class 12): true with the
// kind and the ID when that entry is a letter K or G followed by a number.
bool ParseClassGroup(const QString& list, int& arKlase, int& id);

// Per day of the semester, how many of the class's or group's students have planned
// participation (rows Error, Diena, Kiekis).
QString Participation(const Register& r);
// Banned days within the register's semester (DraudimoData).
QString BannedDays(int semesterId);
// Tests per day (KontrolinioData, KiekisPerDiena, DraudziamasKontr): of the register's students
// within its school year, or in teacher mode the teacher's own.
QString TestsPerDay(const Register& r, bool registerMode);
// The day grid: the class's or group's students (EilesNr, PavVard, ID), their planned
// participation notes of the day (MokinioID, Pastaba), the tests of the day per student
// (ID, kdID, in kdID order), a test's title, and the teacher's tests of the day (Id, Pavadinimas).
QString Students(const Register& r);
QString ParticipationNotes(const Register& r, TDateTime day);
QString TestsOfDay(const Register& r, TDateTime day);
QString TestTitle(int testId);
QString TeacherTestsOfDay(int teacherId, TDateTime day);
// One test: KontrolinioData, IvedimoData, Komentaras / its teacher (MokytojoID).
QString TestDetails(int testId);
QString TestOwner(int testId);
QString SemesterDates(int semesterId);  // DataIki, DataNuo
// A new test of userId, the signed-in teacher: no row once she is switched off or removed.
QString CreateTest(const Register& r, TDateTime now, TDateTime day, unsigned int userId, TAbsDBConnect& connection,
                   const QString& comment);
// A delete and a comment's save that change no row once the signed-in teacher is switched off or
// removed. Without a comment (the teacher changed none) the comment stays as it is stored now, and
// the save changes no row.
QString DeleteTest(int testId);
QString SaveComment(int testId, TAbsDBConnect& connection, const std::optional<QString>& comment);
QString BanId(TDateTime day);  // the ban row's ID
// A day's ban made, and a ban freed: they change no row once the signed-in teacher (an
// administrator) is switched off or removed, nor where the day was banned or freed already.
QString Ban(TDateTime day);
QString FreeBan(int banId);

}  // namespace TestCalendarSql
