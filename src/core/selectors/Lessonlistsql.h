#pragma once
// The statements of the lesson list: the main window's pages (twenty lessons, newest first) and
// the register's day's lessons (every lesson of the filter, within a day by start time), apart
// from both windows so that tests read them without building one.
//
//   const LessonListSql::Columns columns = LessonListSql::ShownColumns(grid);
//   query->Open(LessonListSql::AllLessonsSql(values, columns));           // the day's lessons
//   query->Open(LessonListSql::PageSql(values, columns, Lng(23), 40, 20, false));  // the third page
//
// A list takes two statements: the IDs of the lessons that match the filter, run here on the
// main connection, then the rows shown for exactly those IDs, which the caller runs on its own
// query. The rows name the target class through a CASE of the school's names of the target
// classes: read once with ReadTargetClassNames (the main window does, with its first list, in
// the filter's first exchange) and kept for the run, so that the register's day's lessons read
// them again only when no list has read them yet. IDs go in as numbers, dates as 'yyyy-mm-dd';
// the names of the target classes and the word for a class ("klasė") are escaped by the login
// connection.
#include <QAbstractItemModel>
#include <QString>

#include "core/selectors/Tpamokosfilter.h"

class TAbsDBConnect;
class TAbsDBQuery;

namespace LessonListSql {

// The optional columns a list computes: a column its grid hides costs nothing.
struct Columns {
    bool Topic = true;             // Tema: the lesson's topics
    bool ClassesAndGroups = true;  // KlasesGrupesList: the lesson's classes and groups
};

// The optional columns a grid shows (its model's header titles are the statement's fields). A grid
// that has shown no result yet knows no columns: then every column counts as shown.
template <typename Grid>
Columns ShownColumns(const Grid* grid) {
    const auto shown = [grid](const char* field) {
        if (!grid) return true;
        const QAbstractItemModel* model = grid->model();
        if (!model || model->columnCount() == 0) return true;
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == QLatin1String(field))
                return !grid->isColumnHidden(column);
        return false;
    };
    return {shown("Tema"), shown("KlasesGrupesList")};
}

// The IDs of the lessons that match the values as one comma-separated text (PamokuIDs): count
// of them from offset on, or every one when offset is below 0. ascending: within a day by start
// time (else by end time, the latest first). userId: the signed-in user, whose administered
// semesters limit a whole school year.
QString IdsSql(const LessonFilterValues& values, unsigned int userId, int offset, int count, bool ascending);
// The rows shown for ids (digits and commas), in the same order. targetClassCase: the CASE over
// main.TikslineKlase ("''" without names); classWord is escaped by escaping ('' without it).
QString LessonsSql(const LessonFilterValues& values, const QString& ids, Columns columns,
                   const QString& targetClassCase, TAbsDBConnect* escaping, const QString& classWord, bool ascending);
// The class teacher's rights in the values' semester: a class of the teacher's, or else a
// privilege over a class or group of that semester.
QString ClassTeacherSql(const LessonFilterValues& values);
QString PrivilegeSql(const LessonFilterValues& values);

// Runs IdsSql on the main connection for the signed-in user: "0" when no lesson matches or the
// statement fails.
QString Ids(const LessonFilterValues& values, int offset, int count, bool ascending);
// Reads the names of the target classes (CTTKlasesConfig, on the main connection) and keeps their
// CASE, escaped by the login connection, for the lists that follow.
void ReadTargetClassNames();
// The rows of one page / of every lesson of the filter, with their IDs read first.
QString PageSql(const LessonFilterValues& values, Columns columns, const QString& classWord, int offset, int count,
                bool ascending);
QString AllLessonsSql(const LessonFilterValues& values, Columns columns);
// The line under a delete question that names the listed lesson the query stands on: text 890 with
// its date, start, end, classes and groups (its target class when the list leaves them out) and
// subject, as its row shows them.
QString LessonNamed(TAbsDBQuery& query);

// Whether the values' teacher is a class teacher in the values' semester, asked on query (left
// closed); false when a statement fails.
bool ClassTeacherRights(TAbsDBQuery* query, const LessonFilterValues& values);

}  // namespace LessonListSql
