#pragma once
// What the lesson grid controllers share: finding a row's student and a column's element,
// the "Mokinys" rule, value codes and numbers as the server wants them, the confirmation of the
// grade a row shows, the telling of a refused grade write and the look at one whose answer was
// lost (one place for the sheets, the student cards and the lesson card), and the plain
// information box (with its test seam).
#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/db/Unansweredchange.h"
#include "lesson/Lessongridrecords.h"
#include "platform/AdvGrid.h"

class QWidget;

namespace LessonGrid {

using Students = std::vector<std::unique_ptr<TStudent>>;
using Elements = std::vector<std::unique_ptr<TColElement>>;

// Radio indexes of the value cells: 0 the (first) item chosen, 9 nothing chosen.
inline constexpr int RadioChosen = 0;
inline constexpr int RadioNone = 9;

// How the grade sheets take values: a radio per value, or typed values.
inline const QString RadioMode = QStringLiteral("radio");
inline const QString EditMode = QStringLiteral("edit");

// Value cell objects of the grade sheets: the student's unconfirmed and confirmed value.
inline constexpr int CurrentValue = 1;
inline constexpr int ConfirmedValue = 2;

// The "no date" of the lesson date and of a student who never left: 9999-12-31.
TDateTime NoDate();

inline bool IsEnrolled(const TStudent& student) {
    return student.Tipas == QLatin1String("Mokinys");
}

// Painted red: not enrolled, and the lesson is on or after the day the student left.
inline bool HasLeft(const TStudent& student, TDateTime lessonDate) {
    return !IsEnrolled(student) && lessonDate.Val() >= student.IsejimoData.Val();
}

// The first record with that ID; null for none and for ID 0 (a row or column without one).
TStudent* FindStudent(const Students& students, unsigned int mokinioId);
TColElement* FindElement(const Elements& elements, unsigned int id);

// A new record with the identity fields of student (group, class, ID, name); the rest default.
std::unique_ptr<TStudent> NewStudentCopy(const TStudent& student);

// Copies the non-null entries of an input array.
template <class T, class Make>
void CopyNonNull(const DynamicArray<T*>& source, std::vector<std::unique_ptr<T>>& target, Make make) {
    for (const T* item : source)
        if (item) target.push_back(make(*item));
}

// The first row (below the header) whose cell in col holds a non-zero object equal to id; -1.
int FindRowByObject(const TAdvStringGrid& grid, int col, unsigned int id);
// The first column whose header cell holds a non-zero object equal to id; -1.
int FindColumnByHeaderObject(const TAdvStringGrid& grid, unsigned int id);

// The student ID a row shows in its student cell; 0 for none (a group header, an empty row).
unsigned int RowStudentId(const TAdvStringGrid& grid, int studentCol, int row);

// The record of the row's student when enrolled; null for none, a row without a student, and
// one who is not enrolled.
TStudent* EnrolledStudentOfRow(const TAdvStringGrid& grid, int studentCol, int row, const Students& students);

// Sets hint to the row's student's note when there is one; leaves it otherwise.
void RowNoteHint(const TAdvStringGrid& grid, int studentCol, int row, const Students& students, QString& hint);

// The first non-empty Pastaba of the records with that ID, as 8-bit text; empty for none.
QString StudentHint(const Students& students, unsigned int mokinioId);

// The number of a value code as the server takes it: 1000950 -> "9.50", 1000000 -> "0.00".
QString ValueCodeNumber(int code);
// A number with two decimals and "." as the decimal point, as the server takes it.
QString ServerNumber(double value);
// A typed number in the user's format (decimal separator of the user's locale, no group
// separators); false for anything else, infinities and NaN included.
bool ParseUserNumber(const QString& text, double& value);

// Widens the name column to the program's minimum when narrower, fits all columns, and puts
// column 0 back to 20 pixels.
void FitColumns(TAdvStringGrid& grid, int nameCol);

// Empties the controller's records.
void ClearRecords(Students& students, Elements& elements);

// The empty sheet: ungrouped, two rows and columns, one fixed narrow column. autoSizeAll fits
// the columns to all rows rather than to the fixed ones.
void ResetGrid(TAdvStringGrid& grid, bool autoSizeAll);

// Sizes the sheet for the records: a header per element from firstValueCol on (object = its ID)
// and a row per student, at least one of each.
void SizeForRecords(TAdvStringGrid& grid, int firstValueCol, const Elements& elements, int students);

// Puts the student's ID and name into nameCol of row and the "*" button into buttonCol.
void PutStudent(TAdvStringGrid& grid, int row, int nameCol, int buttonCol, const TStudent& student);

// Groups the rows on groupCol (blanks last, no automatic format).
void GroupRows(TAdvStringGrid& grid, int groupCol);

// After grouping: fixes the first columns, fits the columns and the rows.
void FixAndFit(TAdvStringGrid& grid, int fixedCols, int nameCol);

// A value radio with nothing chosen: "P"/"L" for two-option sheets, one blank item otherwise.
void AddValueRadio(TAdvStringGrid& grid, int col, int row, bool twoOption);

// Fills the value cells of every row from firstValueCol on: radios in radio mode, an editable
// copy of storedCol in edit mode.
void FillValueCells(TAdvStringGrid& grid, int firstValueCol, int storedCol, const QString& inputType, bool twoOption);

// Marks the student's stored value in its cell when element is that value of the student's
// grading system: the radio shows it, the cell object tells confirmed from unconfirmed.
void MarkStoredValue(TAdvStringGrid& grid, int studentCol, const Students& students, const Elements& elements,
                     unsigned int studentId, unsigned int elementId, bool twoOption);

// Takes the radios out of a confirmed row; valueCol (-1 for none) shows value as text with
// comment. Refits the columns when it did, and the rows always.
void ShowConfirmedRow(TAdvStringGrid& grid, int row, int valueCol, const QString& comment, const QString& value,
                      int nameCol);

// The font of the stored value column: bold, 11 points, red.
void StoredValueFont(TGridFont& font);

// The colours of a value cell of the grade sheets: chosen radios by their object, every fifth
// value column banded, confirmed values as text in green, typed values by their state.
void PaintValueCell(const TAdvStringGrid& grid, int col, int row, int firstValueCol, const QString& inputType,
                    const TStudent* student, QColor& brush, TGridFont& font);

// Installs what every lesson sheet answers the same way: Unicode sort, the Unicode editor,
// and a centred header row.
void InstallSheetFormats(TAdvStringGrid& grid);
// InstallSheetFormats, and routes the radio, colour and button events to the sheet's handlers of
// the same names.
template <class Sheet>
void InstallSheet(TAdvStringGrid& grid, Sheet* sheet) {
    InstallSheetFormats(grid);
    grid.OnRadioClick = [sheet](int c, int r, int i) { sheet->OnRadioClick(c, r, i); };
    grid.OnGetCellColor = [sheet](int r, int c, TGridDrawState s, QColor& b, TGridFont& f) {
        sheet->OnGetCellColor(r, c, s, b, f);
    };
    grid.OnButtonClick = [sheet](int c, int r) { sheet->OnButtonClick(c, r); };
}

// Sets every event of the grid back to none.
void RemoveHandlers(TAdvStringGrid& grid);

// A grade as a write sends it to the grade routines: the grading system, the value (the number
// with "." for a numeric one, the list value's ID for another; the other "NULL") and the
// confirmed flag.
struct SentGrade {
    int SystemId = 0;
    QString Numeric = QStringLiteral("NULL");
    QString ListId = QStringLiteral("NULL");
    bool Confirmed = false;

    // The value of a code as the sheets show it (a value column's, a row's stored grade's).
    static SentGrade OfCode(int systemId, bool numeric, int code, bool confirmed);
    // A typed number; for a list system the value of listId instead.
    static SentGrade OfTyped(int systemId, bool numeric, double typed, unsigned int listId, bool confirmed);
    // Whether a row read back holds this grade: its system, its value code and its confirmed flag.
    bool ShownBy(const TStudent& row) const;
};

// Whether the grade write just sent on the main connection failed with its answer lost
// (TAbsDBConnect::AnswerLost): taken right after the write, before anything else is sent.
bool WriteAnswerLost();

// A grade write, confirmation or delete of the sheets and student cards whose answer was lost
// (answerLost, from WriteAnswerLost): the server may have done it, and the row read again is the
// look. reread reads the student's row into the sheet again (false when it could not be read);
// meant then tells whether the row shows what the write meant (the value and flag it wrote, a
// confirmed grade, no grade after a delete). Found so: storedText (974, 975 for a delete) says it
// was stored after all; otherwise it is not known (Global::UnknownWriteText), never that it
// failed: the row shows what is stored now. True when the answer was lost and all this is done;
// false, with nothing done, otherwise (the caller reads the row and tells a refusal its own way).
bool SettleLostGradeWrite(QWidget* parent, bool answerLost, const std::function<bool()>& reread,
                          const std::function<bool()>& meant, int storedText);

// The same for a grade's delete (a student card's "X"): grid reads the student's row again (a
// sheet with RefreshStudentPazymys and Students), and a row without a grade was deleted after all
// (975).
template <class Grid>
bool SettleLostGradeDelete(QWidget* parent, bool answerLost, Grid* grid, unsigned int studentId) {
    return SettleLostGradeWrite(
        parent, answerLost, [&] { return grid && grid->RefreshStudentPazymys(studentId); },
        [&] {
            const TStudent* row = FindStudent(grid->Students(), studentId);
            return row && row->PazymioSistemaID == 0;
        },
        UnansweredChange::DeletedText);
}

// Confirms the grade a row shows, for the daily grades and the term evaluations alike. After
// question (asked over parent) is answered Yes, confirm sends the grade routine's call that writes
// the row's grade as confirmed while it is the one stored (LessonGridSql::ConfirmGrade or
// ConfirmTermGrade) and answers whether the server said it confirmed it; reread reads the row
// again into row (false when it could not). A grade another copy of the program changed or
// deleted meanwhile is not confirmed, nor brought back: the row shows it as stored and the teacher
// is told so (990); a write the server refused says why (TellGradeRefused with failedText); one
// whose answer was lost is looked up (SettleLostGradeWrite). False when nothing was sent (not Yes).
bool ConfirmShownGrade(QWidget* parent, const QString& question, unsigned int lessonId,
                       const std::function<bool()>& confirm, TStudent& row, const std::function<bool()>& reread,
                       const QString& failedText);

// A grade write, confirmation or delete of the lesson was refused: says why over parent, with the
// sign-in's text for a teacher switched off or removed, text 180 for a locked semester, else text
// (nothing more when it is empty).
void TellGradeRefused(QWidget* parent, unsigned int lessonId, const QString& text);

// The platform's standard information message (one OK button) over parent. Tests replace it
// with SetInformationBox; an empty function puts the real one back.
void ShowInformation(QWidget* parent, const QString& text);
void SetInformationBox(std::function<void(QWidget* parent, const QString& text)> box);

}  // namespace LessonGrid
