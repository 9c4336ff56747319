#pragma once
// The daily-grades sheet of a lesson: one row per student, one column per value of the grading
// system (radio cells), or typed values ("edit"). Unlike the attendance sheet it writes each
// grade itself through VESMAR_IVERTINTI on the main connection, shows the routine's refusals,
// re-reads the student's row from the database after every write, and then tells the
// listener.
//
//   TLessonGrid2 grades(lessonId, GridPazymiai, this, false);
//   grades.LoadGrid(students, values, chosen, "radio", ChKomentarai->isChecked());
//   grades.LessonDate = lessonDate;
//   grades.PatvirtintiIvertinima(studentId, popup);   // confirm after a question
//
// Layout after grouping on the class/group column: 1 the "*" button, 2 the "X" button, 3 the
// student (object = MokinioID; column 1's object 1 = a comment or behaviour note), 4 comments,
// 5 the stored grade, 6 and up the values (header object = value code). A value cell's object
// is 1 for the student's unconfirmed grade and 2 for a confirmed one.
#include <QPointer>

#include "lesson/Tlessongridcommon.h"
#include "platform/AdvGrid.h"

class TLessonGrid2OnCheck {
public:
    virtual ~TLessonGrid2OnCheck() = default;
    // A row button was pressed: deleteGrade is true for "X", false for "*".
    virtual void OnButtonClick(TStudent* student, bool deleteGrade) = 0;
    // A grade write was attempted for the student (the row has been re-read).
    virtual void OnPazymysChanged(TStudent* student) = 0;
};

class TLessonGrid2 {
public:
    TLessonGrid2(unsigned int lessonId, TAdvStringGrid* grid, TLessonGrid2OnCheck* listener, bool twoOptionRadio);
    ~TLessonGrid2();
    TLessonGrid2(const TLessonGrid2&) = delete;
    TLessonGrid2& operator=(const TLessonGrid2&) = delete;

    // inputType: "radio" (a radio per value) or "edit" (typed values; the one element is the
    // grading system); showComments: the comments column shows each student's comment.
    void LoadGrid(DynamicArray<TStudent*> students, DynamicArray<TColElement*> elements,
                  DynamicArray<TSelectedElem> selected, const QString& inputType, bool showComments);
    // Re-reads the student's grade from the database and rebuilds the row; false when it could not
    // be read (the row then shows no grade) or the sheet has no such row.
    bool RefreshStudentPazymys(unsigned int StudentId);
    // Confirms the student's stored, unconfirmed grade after question 184 over parent.
    void PatvirtintiIvertinima(unsigned int MokinioID, QWidget* parent);

    // Inner steps.
    void ClearDataArrays();
    void ClearGrid();
    void LoadStudentsToGrid(const DynamicArray<TSelectedElem>& selected, bool showComments);
    void SelectElement(unsigned int studentId, unsigned int elementId);
    void ApdorotiEilute(int ARow);

    // Grid handlers.
    void OnRadioClick(int ACol, int ARow, int AIdx);
    void OnEditCellDone(int ACol, int ARow);
    void OnButtonClick(int ACol, int ARow);
    void OnGetCellColor(int ARow, int ACol, TGridDrawState AState, QColor& ABrush, TGridFont& AFont);
    void OnGridHint(int ARow, int ACol, QString& hint);

    unsigned int LessonID = 0;  // 0 until the lesson is saved
    TDateTime LessonDate;       // the lesson's date; 9999-12-31 until the card writes it
    const QString& InputType() const { return _inputType; }
    bool TwoOptionRadio() const { return _twoOptionRadio; }

    const LessonGrid::Students& Students() const { return _students; }
    const LessonGrid::Elements& Elements() const { return _elements; }

private:
    // Sends one grade to the server, shows the refusal text of its result over parent (an answer
    // lost is looked up instead), and reads the row again.
    void WriteGrade(QWidget* parent, TStudent& student, const LessonGrid::SentGrade& grade);
    void FindRowStudentAndElement(int ACol, int ARow, TStudent*& student, TColElement*& element) const;
    QWidget* Owner() const;

    QPointer<TAdvStringGrid> Grid;  // not owned
    LessonGrid::Students _students;
    LessonGrid::Elements _elements;
    QString ResultTexts[7];                   // message of each result code; empty = none
    TLessonGrid2OnCheck* Listener = nullptr;  // not owned; may be null
    QString Question;                         // asked before a grade is written as confirmed
    bool _twoOptionRadio = false;
    QString _inputType;
};
