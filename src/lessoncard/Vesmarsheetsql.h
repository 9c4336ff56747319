#pragma once
// The statements of the lesson card's sheets (attendance and daily grades) and the rules that
// turn their rows into what a sheet shows, apart from the window so that tests read them without
// building it:
//
//   query->Open(VesmarSheetSql::AttendanceStudents(lessonId, Lng(22), Lng(23), *connection));
//   QString group;
//   if (!VesmarSheetSql::RowGroupName(query->AsWideString(2), config.KlName, Lng(83), group)) ...
//   const QString name = VesmarSheetSql::StudentDisplayName(query->AsWideString(4), query->AsWideString(7));
//
// Numbers and dates go in as numbers and dates; every text goes through the connection's Escape.
// The term-grades sheet names its rows' classes and groups by the same rule.
#include <QDate>
#include <QString>
#include <array>

class TAbsDBConnect;

namespace VesmarSheetSql {

// The lesson's students for the attendance sheet, one row each. By position: 0 ArGrupe (1 = came
// with a group), 1 GrupeKlaseID (the class-or-group link, 0 when added singly), 2 GrupeKlaseName
// (two digits of the target class, "00" when added singly, then the rest of the name, which
// names a group with groupWord and a class with classWord), 3 MokinioID, 4 MokinioName,
// 5 DalyvavimoTipasID (0 = none), 6 VertSistSkaitine, 7 MokEilesNr (the register number padded
// to three characters, empty when there is none). By name: Tipas, IsejimoData (9999-12-31 when
// the student has not left), Pazymys_Info, Pastaba (the notes of the planned attendance valid on
// the lesson date, comma-joined), IvykioID (NULL without a behaviour mark).
QString AttendanceStudents(unsigned int lessonId, const QString& groupWord, const QString& classWord,
                           TAbsDBConnect& connection);

// The lesson's students for the daily-grades sheet. By position: 0 ArGrupe, 1 GrupeKlaseID,
// 2 GrupeKlaseName, 3 MokinioID, 4 MokinioName (as above), 5 PazymysID (the grade's code: a list
// value's ID, or 1000000 + the number * 100 cut to a whole number; 0 = no grade),
// 6 PazymioSistemaID (0 = no grade), 7 Pazymys_Value (a number with decimalSeparator),
// 8 PazymysPatv (1 = confirmed), 9 Pazymys_Info, 10 VertSistSkaitine, 11 MokEilesNr,
// 12 MokinioTipas, 13 Pastaba, 14 IsejimoData, 15 IvykioID.
QString DailyGradeStudents(unsigned int lessonId, const QString& groupWord, const QString& classWord,
                           const QString& decimalSeparator, TAbsDBConnect& connection);

// Every attendance type, in column order: 0 ID, 1 the caption ("+ name" for a kind 'D' type,
// "- name" for the others; "-ID:<ID>-" for a type without a name).
QString AttendanceTypes();

// The values of a grading system, one row each in column order: 0 the grade code, 1 the text
// shown (numbers with decimalSeparator), 2 1 for a numeric system.
QString GradeValues(int gradingSystemId, const QString& decimalSeparator, TAbsDBConnect& connection);

// The planned attendance, with a type, of the lesson's students on date, of every discipline or
// of the lesson's: columns NumatDalID, DalyvavimoTipasID, MokinioID, DisciplinosID.
QString PlannedAttendance(unsigned int lessonId, const QDate& date);

// Confirms (confirm true) or withdraws the confirmation of the lesson's daily grades: all of
// them, or with mainSystemOnly those the server counts as the lesson's main grading system's.
// One value: the number of grades changed, -1 refused (also once the signed-in teacher is
// switched off or removed).
QString ConfirmDailyGrades(unsigned int lessonId, bool confirm, bool mainSystemOnly);

// The rows of the term-grades sheet for grade type gradeTypeId (0: none), computed by the server
// (VESMAR_GET_AMSEM_VERT_CPP); the words and the separator are escaped. The three flags are the
// sheet's options (show the lessons' grades, merge modules, merge modular disciplines);
// mergeType is the lesson type whose grades are merged in, sent as 0 unless it is above 0.
// By position: 0 ArGrupe, 1 GrupeKlaseID, 2 GrupeKlaseName, 3 MokinioID, 4 MokinioName,
// 5 PazymysID, 6 PazymioSistemaID (0 = no evaluation), 7 Pazymys_Value, 8 PazymysPatv,
// 9 VertSistSkaitine, 10 VidurkisSkt; by name VidurkisZod, VidurkisSktAndZod, Kaupiamasis,
// KaupiamasisSuma, VertSistZingsnis, SumaVisi, PazymiaiVisi, PazymiaiVisiSpalvos, Tipas,
// IsejimoData.
QString FinalGradeStudents(unsigned int lessonId, int gradeTypeId, const QString& groupWord, const QString& classWord,
                           const QString& decimalSeparator, bool showAll, bool mergeModules,
                           bool mergeModuleDisciplines, int mergeType, TAbsDBConnect& connection);

// The weight (column Koef, whole percent) of a weighted grade type as defined for the lesson's
// target class and discipline; no row when the type is not weighted or not defined for them.
QString GradeTypeWeight(int gradeTypeId, unsigned int lessonId);

// Pairs of intervals of one grading system that overlap, over every grading system of the
// school; no row when none do.
QString OverlappingGradeIntervals();

// Confirms the lesson's term or annual evaluations of the grade type; one value as above.
QString ConfirmFinalGrades(unsigned int lessonId, int gradeTypeId);

// A cumulative value as the term-grades sheet keeps it: the server's "0,00" (none) as empty.
QString CumulativeText(const QString& text);

// The sum of all grades of a row of a grading system whose values go up in whole units: the value as a whole number,
// "-" when the row has no sum (empty text).
QString StepOneSum(const QString& text, float value);

// The class or group a sheet row shows, from the statement's GrupeKlaseName: target class "00"
// (a student added singly) gives singly alone; 1 to 13 the school's name of that target class
// (classNames[n - 1]) followed by the rest of the text; any other number itself followed by the
// rest. False when the text does not begin with a number; name is then left as it was.
bool RowGroupName(const QString& text, const std::array<QString, 13>& classNames, const QString& singly, QString& name);

// The decimal separator of the user's locale: the sheets show numeric grades with it and the
// routines that list grades take it.
QString DecimalSeparator();

// A student's name as the sheets show it: "<register number>. <name>" when the (padded) register
// number is not empty, else the name alone.
QString StudentDisplayName(const QString& name, const QString& registerNumber);

}  // namespace VesmarSheetSql
