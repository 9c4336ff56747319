#pragma once
// The statements of the day's lessons window, apart from the window so that tests read them
// without building it. Every value is a number the program holds or a date it writes; the one
// typed text, a note, is escaped by the connection that runs the statement (its line breaks kept).
#include <QString>
#include <optional>

#include "platform/DateTime.h"

class TAbsDBConnect;

namespace DayLessonsSql {

// One row, first column 1 when the user, still active, may write the lesson's administration
// note: always an administrator, another teacher through a privilege with AllowCommentLesson on
// the class (or group) of one of the lesson's class-and-group rows.
QString CanComment(unsigned int userId, int lessonId);

// Writes one note column ("AsmPastaba" or "AdminPastaba") of the lesson; without a text (the note
// unchanged) the note stays as it is stored now, and the write changes no row. No row changes
// either once the signed-in teacher is switched off or removed.
QString SaveNote(const char* column, TAbsDBConnect& connection, const std::optional<QString>& text, int lessonId);

// The register's teacher (first column).
QString RegisterTeacher(int registerId);
// Makes a lesson of the register on the day; first column of the first row the new ID (0 none,
// also for a signed-in teacher switched off or removed).
QString AddNewLesson(int registerId, TDateTime day);

}  // namespace DayLessonsSql
