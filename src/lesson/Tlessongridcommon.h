#pragma once
// What the lesson grid controllers share: finding a row's student and a column's element,
// the "Mokinys" rule, value codes and numbers as the server wants them, and the plain
// information box (with its test seam).
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "lesson/Lessongridrecords.h"

class TAdvStringGrid;
class QWidget;

namespace LessonGrid {

using Students = std::vector<std::unique_ptr<TStudent>>;
using Elements = std::vector<std::unique_ptr<TColElement>>;

// Radio indexes of the value cells: 0 the (first) item chosen, 9 nothing chosen.
inline constexpr int RadioChosen = 0;
inline constexpr int RadioNone = 9;

// The "no date" of the lesson date and of a student who never left: 9999-12-31.
TDateTime NoDate();

inline bool IsEnrolled(const TStudent& student) { return student.Tipas == QLatin1String("Mokinys"); }

// Painted red: not enrolled, and the lesson is on or after the day the student left.
inline bool HasLeft(const TStudent& student, TDateTime lessonDate) {
    return !IsEnrolled(student) && lessonDate.Val() >= student.IsejimoData.Val();
}

// The first record with that ID; null for none and for ID 0 (a row or column without one).
TStudent* FindStudent(const Students& students, unsigned int mokinioId);
TColElement* FindElement(const Elements& elements, unsigned int id);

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

// Installs what every lesson sheet answers the same way: Unicode sort, the Unicode editor,
// and a centred header row.
void InstallSheetFormats(TAdvStringGrid& grid);
// Sets every event of the grid back to none.
void RemoveHandlers(TAdvStringGrid& grid);

// The platform's standard information message (one OK button) over parent. Tests replace it
// with SetInformationBox; an empty function puts the real one back.
void ShowInformation(QWidget* parent, const QString& text);
void SetInformationBox(std::function<void(QWidget* parent, const QString& text)> box);

}  // namespace LessonGrid
