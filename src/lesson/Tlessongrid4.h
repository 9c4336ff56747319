#pragma once
// The term and annual evaluations sheet of a lesson: for one grade type, one row per student
// with all grades of the period in their colours, the average (a number or a verbal level) or
// the sum, the stored evaluation, the cumulative evaluation, and one column per value of the
// grading system (radio cells) or typed values ("edit"). The controller writes each evaluation
// itself through VESMAR_IVERTINTI_AMSEM, re-reads the student's row through
// VESMAR_GET_AMSEM_VERT_ONE_MOK_CPP and then tells the listener.
//
//   TLessonGrid4 term(lessonId, Grid5, this, false, ChMetShowAll, ChMetApjungtiModulius,
//                     ChMetApjungtiModulinesDisciplinas, CbMetApjungtiUzsiemimus, ChMetSumuotiIvertinimus);
//   term.LoadGrid(students, values, chosen, gradeTypeId, "radio", sums, averageMode, showAll, caption);
//   term.LessonDate = lessonDate;
//   term.PatvirtintiIvertinima(studentId, popup);   // confirm after a question
//
// Layout after grouping on the class/group column: 1 the "*" button, 2 the student (object =
// MokinioID), 3 all grades, 4 average or sum, 5 the stored evaluation, 6 the cumulative
// evaluation, 7 and up the values (header object = value code). A value cell's object is 1 for
// the student's unconfirmed evaluation and 2 for a confirmed one.
#include <QPointer>

#include "lesson/Tlessongridcommon.h"
#include "platform/AdvGrid.h"

class QCheckBox;
class QComboBox;

class TLessonGrid4OnCheck {
public:
    virtual ~TLessonGrid4OnCheck() = default;
    // The "*" button of an enrolled student's row was pressed.
    virtual void OnButtonClick4(TStudent* student) = 0;
    // An evaluation of the student was written and the row re-read.
    virtual void OnPazymysChanged(TStudent* student) = 0;
};

class TLessonGrid4 {
public:
    // The option controls belong to the caller and are read when they matter: the first four
    // when a row is re-read from the server, the sum option whenever the average header is
    // rebuilt. Any of them may be null (unchecked, nothing selected).
    TLessonGrid4(unsigned int lessonId, TAdvStringGrid* grid, TLessonGrid4OnCheck* listener, bool twoOptionRadio,
                 QCheckBox* chMetShowAll, QCheckBox* chMetApjungtiModulius,
                 QCheckBox* chMetApjungtiModulinesDisciplinas, QComboBox* cbMetApjungtiUzsiemimus,
                 QCheckBox* chMetSumuotiIvertinimus);
    ~TLessonGrid4();
    TLessonGrid4(const TLessonGrid4&) = delete;
    TLessonGrid4& operator=(const TLessonGrid4&) = delete;

    // inputType: "radio" or "edit"; averageMode: 0 numeric average, 1 level of VidurkisZod,
    // 2 level of VidurkisSktAndZod; valueHeader: caption of the evaluation column, empty keeps
    // the previous one (text 620 at first).
    void LoadGrid(DynamicArray<TStudent*> students, DynamicArray<TColElement*> elements,
                  DynamicArray<TSelectedElem> selected, int pazymiuTipasID, const QString& inputType, bool sumMode,
                  int averageMode, bool showAll, const QString& valueHeader);
    // The same for callers that also pass whether the grading step is 1; the rows already carry
    // their sums in the right form, so the flag changes nothing here.
    void LoadGrid(DynamicArray<TStudent*> students, DynamicArray<TColElement*> elements,
                  DynamicArray<TSelectedElem> selected, int pazymiuTipasID, const QString& inputType, bool sumMode,
                  bool gradingStepIsOne, int averageMode, bool showAll, const QString& valueHeader);
    // Re-reads the student's row from the server and redraws it; false when it could not be read
    // (the row then shows no evaluation) or the sheet has no such row.
    bool RefreshStudentPazymys(unsigned int StudentId);
    // Confirms the student's stored, unconfirmed evaluation after question 184 over form.
    void PatvirtintiIvertinima(unsigned int MokinioID, QWidget* form);

    // The all-grades cell, as grid markup: the grades in their colours, ", " between them, a new
    // line (no comma) before a grade that would pass 30 characters of grade text on its line.
    // Both lists comma-separated; when their counts differ the grades come back as they are.
    // Grade texts are escaped, so a grade shows as stored.
    static QString FormatPazymiaiVisi(const QString& PazymiaiVisi, const QString& PazymiaiVisiSpalvos);

    // Inner steps.
    void ClearDataArrays();
    void ClearGrid();
    void LoadStudentsToGrid(const DynamicArray<TSelectedElem>& selected, bool sumMode, int averageMode);
    void RefreshTotalAverage();
    void SelectElement(unsigned int studentId, unsigned int elementId);
    void ApdorotiEilute(int ARow);

    // Grid handlers.
    void OnRadioClick(int ACol, int ARow, int AIdx);
    void OnEditCellDone(int ACol, int ARow);
    void OnButtonClick(int ACol, int ARow);
    void OnGetCellColor(int ARow, int ACol, TGridDrawState AState, QColor& ABrush, TGridFont& AFont);

    unsigned int LessonID = 0;  // 0 until the lesson is saved
    TDateTime LessonDate;       // the lesson's date; 9999-12-31 until the card writes it

    const QString& InputType() const { return _inputType; }
    bool TwoOptionRadio() const { return _twoOptionRadio; }
    int PazymiuTipasID() const { return _pazymiuTipasID; }
    bool SumMode() const { return _sumMode; }
    int AverageMode() const { return _averageMode; }
    bool ShowAll() const { return _showAll; }
    const QString& TotalAverage() const { return _totalAverage; }
    const QString& ValueHeader() const { return _valueHeader; }
    const LessonGrid::Students& Students() const { return _students; }
    const LessonGrid::Elements& Elements() const { return _elements; }

private:
    // Sends one evaluation to the server and reads the row again; true when it was stored. A
    // refusal is told over parent; an answer lost is looked up in the row read again.
    bool WriteEvaluation(QWidget* parent, TStudent& student, const LessonGrid::SentGrade& grade);
    QString ReadStatement(unsigned int studentId) const;
    void FindRowStudentAndElement(int ACol, int ARow, TStudent*& student, TColElement*& element) const;
    // The average column's text of a row: the sum, the level name or the numeric average.
    QString AverageText(const TStudent& student) const;
    QWidget* Owner() const;

    QString _inputType;
    QPointer<TAdvStringGrid> Grid;  // not owned
    LessonGrid::Students _students;
    LessonGrid::Elements _elements;
    QString _totalAverage;
    bool _sumMode = false;
    int _averageMode = 0;
    TLessonGrid4OnCheck* Listener = nullptr;  // not owned; may be null
    QString Question;                         // asked before a confirmed evaluation is written
    QString WriteFailed;                      // told when the server did not take an evaluation
    QPointer<QCheckBox> ChMetShowAll;
    QPointer<QCheckBox> ChMetApjungtiModulius;
    QPointer<QComboBox> CbMetApjungtiUzsiemimus;
    QPointer<QCheckBox> ChMetSumuotiIvertinimus;
    QPointer<QCheckBox> ChMetApjungtiModulinesDisciplinas;
    bool _twoOptionRadio = false;
    int _pazymiuTipasID = 0;
    QString GradesHeader;      // text 618
    QString AllGradesHeader;   // text 619
    QString _valueHeader;      // text 620 until a load gives a caption
    QString CumulativeHeader;  // text 617
    QString AverageHeader;     // text 621
    QString SumHeader;         // text 442
    bool _showAll = false;
};
