#pragma once
// The attendance sheet of a lesson: one row per student, one radio column per attendance type.
// The controller lays the card's students and attendance types into the grid, keeps one radio
// per row selected, paints the rows, and tells the listener what the teacher chose; the card
// writes it to the database and, when that fails, asks for the row to be re-read.
//
//   TLessonGrid attendance(GridLankomumas, this);
//   attendance.LoadGrid(students, types, chosen, ChKomentarai->isChecked());
//   attendance.LessonDate = lessonDate;
//   ...                                          // DoOnCheck(student, type) arrives on a click
//   attendance.RefreshStudentRow(student, lessonId);   // after a failed write
//
// Layout after grouping on the class/group column: 0 the no-selection mark (object 1 = nothing
// chosen), 1 the "*" button, 2 the student (object = MokinioID), 3 comments, 4 and up the types
// (header object = type ID).
#include <QPointer>

#include "lesson/Tlessongridcommon.h"
#include "platform/AdvGrid.h"

class TLessonGridOnCheck {
public:
    virtual ~TLessonGridOnCheck() = default;
    // The student's attendance was set to that type in the grid.
    virtual void DoOnCheck(unsigned int StudentID, unsigned int ElementID) = 0;
    // The "*" button of the student's row was pressed; the record is the controller's own copy,
    // valid until the next LoadGrid or the controller's end.
    virtual void OnButtonClick(TStudent* student) = 0;
};

class TLessonGrid {
public:
    TLessonGrid(TAdvStringGrid* grid, TLessonGridOnCheck* listener);
    ~TLessonGrid();
    TLessonGrid(const TLessonGrid&) = delete;
    TLessonGrid& operator=(const TLessonGrid&) = delete;

    // Replaces the controller's copies and rebuilds the grid. showComments: the comments column
    // shows each student's comment.
    void LoadGrid(DynamicArray<TStudent*> students, DynamicArray<TColElement*> elements,
                  DynamicArray<TSelectedElem> selected, bool showComments);
    // Re-reads the student's stored attendance type from the main connection and shows it.
    void RefreshStudentRow(unsigned int studentId, unsigned int lessonId);
    // As if the teacher had clicked the element's radio in the student's row.
    void SelectElementAndCheck(unsigned int studentId, unsigned int elementId);
    // Shows the element chosen in the student's row, the others not, without telling the listener
    // (a mark the card stores later).
    void ShowElement(unsigned int studentId, unsigned int elementId);

    // Inner steps.
    void SelectElement(unsigned int studentId, unsigned int elementId);
    // Leaves -1 in row and column for what is not found.
    void FindCordinatesOfMokinysAndRadioButton(unsigned int studentId, unsigned int elementId, int& row, int& column);
    void IndicateNonSelected();
    void ClearDataArrays();
    void ClearGrid();
    void LoadStudentsToGrid(const DynamicArray<TSelectedElem>& selected, bool showComments);

    // Grid handlers.
    void OnRadioClick(int ACol, int ARow, int AIdx);
    void OnGetCellColor(int ARow, int ACol, TGridDrawState AState, QColor& ABrush, TGridFont& AFont);
    void OnButtonClick(int ACol, int ARow);
    void OnGridHint(int ARow, int ACol, QString& hint);

    TDateTime LessonDate;  // the lesson's date; 9999-12-31 until the card writes it

    const LessonGrid::Students& Students() const { return _students; }
    const LessonGrid::Elements& Elements() const { return _elements; }

private:
    // The row's mark: 1 when none of its radios is selected; repaints the student cell.
    void IndicateNonSelectedRow(int row);
    // Unticks the row's radios other than the one of col.
    void OnlyRadioInRow(int col, int row);

    QPointer<TAdvStringGrid> Grid;  // not owned
    LessonGrid::Students _students;
    LessonGrid::Elements _elements;
    TLessonGridOnCheck* Listener = nullptr;  // not owned; may be null
};
