#pragma once
// The statements of the two event dialogs (TTIvykis: a new occurrence of an event type;
// TTIvykiai: attaching an occurrence to a student), apart from the dialogs so that tests read them
// without building them:
//
//   Query->Open(EventDialogSql::OccurrencesOfDate(StudentId, day));
//   Query->ExecSQL(EventDialogSql::AddOccurrence(typeId, day, *App().MainConnection, description));
//
// IDs and points go in as numbers, dates as 'yyyy-mm-dd'; the typed texts (an occurrence's
// description, a student's note) are escaped by the connection that runs the statement, their line
// breaks kept.
#include <QString>

#include "platform/DateTime.h"

class TAbsDBConnect;

namespace EventDialogSql {

// The task of an event type (Uzduotis; empty for no type), read when a type is chosen.
QString EventTask(int eventTypeId);
// A new occurrence of the event type on the day; its ID comes with the statement's answer. No
// row once the signed-in teacher is switched off or removed.
QString AddOccurrence(int eventTypeId, TDateTime day, TAbsDBConnect& connection, const QString& description);

// The date of one occurrence (IvykioData).
QString OccurrenceDate(int occurrenceId);
// The occurrences of the day not yet attached to the student: ID, Pavadinimas (the type's name
// with its points in brackets), Aprasymas, BaluSkc.
QString OccurrencesOfDate(int studentId, TDateTime day);
// Attaches the occurrence to the student with the points and the note; the decision's date is the
// server's now, its text the event type's task. Only onto an occurrence that is there when the
// statement runs: one deleted meanwhile stores nothing (no affected row), and so does an attach
// of a signed-in teacher switched off or removed.
QString AttachOccurrence(int occurrenceId, int studentId, int points, TAbsDBConnect& connection, const QString& note);

}  // namespace EventDialogSql
