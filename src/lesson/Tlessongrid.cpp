/*
 * Lays copies of the card's students and attendance types into the grid, one single-option radio
 * per student and type, and keeps a clicked radio the only one chosen in its row. LoadGrid copies
 * the records, fills the grid and groups it, and only then applies stored choices, found by
 * student object and type header object, so they are unaffected by the column shift of grouping. A
 * click passes through OnRadioClick to the listener; RefreshStudentRow re-reads one row after the
 * card's write fails. Column 0 holds each row's no-choice mark, which OnGetCellColor reads to
 * paint the name red.
 */
#include "lesson/Tlessongrid.h"

#include "core/App.h"
#include "core/Guard.h"
#include "core/db/Tabsdbconnect.h"
#include "core/texts/Lng.h"
#include "lesson/Lessongridsql.h"

using namespace LessonGrid;

namespace {

// Columns before grouping on the class/group column ...
constexpr int GroupColumn = 2;
// Grouping removes column 2 and moves the later ones left: student 3 to 2, comments 4 to 3, first
// type 5 to 4.
constexpr int FirstValueColumnBefore = 5;
// ... and after it.
constexpr int MarkColumn = 0;
constexpr int ButtonColumn = 1;
constexpr int StudentColumn = 2;
constexpr int FixedColumns = 4;  // mark, button, student, comments

}  // namespace

TLessonGrid::TLessonGrid(TAdvStringGrid* grid, TLessonGridOnCheck* listener)
    : LessonDate(NoDate()), Grid(grid), Listener(listener) {
    if (!Grid) return;
    InstallSheet(*Grid, this);
    Grid->OnGridHint = [this](int r, int c, QString& h) { OnGridHint(r, c, h); };
    ClearGrid();
}

TLessonGrid::~TLessonGrid() {
    ClearDataArrays();
    if (Grid) RemoveHandlers(*Grid);
    Grid = nullptr;
    Listener = nullptr;
}

void TLessonGrid::LoadGrid(DynamicArray<TStudent*> students, DynamicArray<TColElement*> elements,
                           DynamicArray<TSelectedElem> selected, bool showComments) {
    ClearDataArrays();
    // Only non-null records are copied, so the caller keeps its own; the lambda adds the fields
    // this sheet reads, such as the comment, note and behaviour flag used in painting.
    CopyNonNull(students, _students, [](const TStudent& s) {
        auto copy = NewStudentCopy(s);
        copy->Tipas = s.Tipas;
        copy->IsejimoData = s.IsejimoData;
        copy->Pazymys_Info = s.Pazymys_Info;
        copy->Pastaba = s.Pastaba;
        copy->ArElgesys = s.ArElgesys;
        return copy;
    });
    CopyNonNull(elements, _elements, [](const TColElement& e) { return std::make_unique<TColElement>(e.ID, e.Name); });
    LoadStudentsToGrid(selected, showComments);
}

void TLessonGrid::ClearDataArrays() {
    ClearRecords(_students, _elements);
}

void TLessonGrid::ClearGrid() {
    if (Grid) ResetGrid(*Grid, false);
}

void TLessonGrid::LoadStudentsToGrid(const DynamicArray<TSelectedElem>& selected, bool showComments) {
    ClearGrid();
    if (!Grid) return;
    Grid->BeginUpdate();
    const int elements = static_cast<int>(_elements.size());
    const int students = static_cast<int>(_students.size());
    // Row 0 is the header, so student i goes to row i + 1; column 3 is the student column before
    // grouping.
    SizeForRecords(*Grid, FirstValueColumnBefore, _elements, students);
    for (int i = 0; i < students; ++i) {
        const TStudent& student = *_students[i];
        const int row = i + 1;
        PutStudent(*Grid, row, 3, ButtonColumn, student);
        Grid->SetCells(GroupColumn, row, student.GrupeKlaseName);
        if (showComments) {
            // The comments header is written inside the loop, so it appears only when there is a
            // student.
            Grid->SetCells(4, 0, Lng(349));
            Grid->SetCells(4, row, student.Pazymys_Info);
        }
    }
    if (students > 0 && elements > 0) {
        for (int row = 1; row < Grid->RowCount(); ++row)
            for (int col = FirstValueColumnBefore; col < Grid->ColCount(); ++col) {
                Grid->AddRadio(col, row, false, {QStringLiteral(" ")});
                Grid->SetRadioIdx(col, row, RadioNone);
            }
    }
    // Choices are applied after grouping and fitting, and the marks computed once all are in.
    GroupRows(*Grid, GroupColumn);
    FixAndFit(*Grid, FixedColumns, StudentColumn);
    for (const TSelectedElem& choice : selected) SelectElement(choice.MokinioID, choice.ElementID);
    IndicateNonSelected();
    Grid->EndUpdate();
}

void TLessonGrid::SelectElement(unsigned int studentId, unsigned int elementId) {
    int row = -1;
    int col = -1;
    FindCordinatesOfMokinysAndRadioButton(studentId, elementId, row, col);
    if (row > 0 && col >= 0) Grid->SetRadioIdx(col, row, RadioChosen);
}

void TLessonGrid::FindCordinatesOfMokinysAndRadioButton(unsigned int studentId, unsigned int elementId, int& row,
                                                        int& column) {
    if (!Grid) return;
    // Each coordinate is written only when found, so the caller's -1 stays; a row of 0, the
    // header, is not taken.
    if (const int found = FindRowByObject(*Grid, StudentColumn, studentId); found > 0) row = found;
    if (const int found = FindColumnByHeaderObject(*Grid, elementId); found >= 0) column = found;
}

void TLessonGrid::IndicateNonSelectedRow(int row) {
    bool chosen = false;
    // The scan stops at the first chosen radio; mark object 0 means the row has a choice, 1 none,
    // and the student cell is repainted since its red font follows the mark.
    for (int col = 0; col < Grid->ColCount() && !chosen; ++col)
        chosen = Grid->IsRadio(col, row) && Grid->RadioIdx(col, row) == RadioChosen;
    Grid->SetObjects(MarkColumn, row, chosen ? 0 : 1);
    Grid->RepaintCell(StudentColumn, row);
}

void TLessonGrid::IndicateNonSelected() {
    if (!Grid) return;
    for (int row = 1; row < Grid->RowCount(); ++row)
        if (Grid->Objects(StudentColumn, row) != 0) IndicateNonSelectedRow(row);
    Grid->viewport()->update();
}

void TLessonGrid::OnRadioClick(int ACol, int ARow, int AIdx) {
    Q_UNUSED(AIdx);
    if (!Grid) return;
    // The header object is the attendance type ID; 0 means the click is not on a type column.
    const unsigned int elementId = static_cast<unsigned int>(Grid->Objects(ACol, 0));
    if (elementId == 0) return;
    const unsigned int studentId = RowStudentId(*Grid, StudentColumn, ARow);
    const TStudent* student = FindStudent(_students, studentId);
    if (!student) return;
    // A student not enrolled loses the radio and the listener hears nothing.
    if (!IsEnrolled(*student)) {
        Grid->RemoveRadio(ACol, ARow);
        return;
    }
    OnlyRadioInRow(ACol, ARow);
    IndicateNonSelectedRow(ARow);
    if (studentId != 0 && Listener) Listener->DoOnCheck(studentId, elementId);
}

void TLessonGrid::SelectElementAndCheck(unsigned int studentId, unsigned int elementId) {
    if (!Grid) return;
    int row = -1;
    int col = -1;
    FindCordinatesOfMokinysAndRadioButton(studentId, elementId, row, col);
    if (row <= 0 || col < 0) return;
    // The click rule runs first and tells the listener; the radio is then set chosen explicitly.
    OnRadioClick(col, row, 0);
    Grid->SetRadioIdx(col, row, RadioChosen);
    // The row has its choice now: its mark follows (the click rule computed it before).
    if (Grid->Objects(StudentColumn, row) != 0) IndicateNonSelectedRow(row);
}

void TLessonGrid::ShowElement(unsigned int studentId, unsigned int elementId) {
    if (!Grid) return;
    int row = -1;
    int col = -1;
    FindCordinatesOfMokinysAndRadioButton(studentId, elementId, row, col);
    // Needs a radio already in the cell and never reaches the listener.
    if (row <= 0 || col < 0 || !Grid->IsRadio(col, row)) return;
    OnlyRadioInRow(col, row);
    Grid->SetRadioIdx(col, row, RadioChosen);
    IndicateNonSelectedRow(row);
}

void TLessonGrid::OnlyRadioInRow(int col, int row) {
    for (int other = 0; other < Grid->ColCount(); ++other)
        if (other != col && Grid->IsRadio(other, row)) Grid->SetRadioIdx(other, row, RadioNone);
}

void TLessonGrid::RefreshStudentRow(unsigned int studentId, unsigned int lessonId) {
    if (!Grid) return;
    Guarded([&] {
        const int row = FindRowByObject(*Grid, StudentColumn, studentId);
        if (row <= 0) return;
        for (int col = 0; col < Grid->ColCount(); ++col)
            if (Grid->IsRadio(col, row)) Grid->SetRadioIdx(col, row, RadioNone);
        // The row is marked as having no choice before the read, so a missing connection or a
        // stored type of 0 or less leaves it empty; a positive type is selected and the mark
        // recomputed.
        Grid->SetObjects(MarkColumn, row, 1);
        Grid->RepaintCell(StudentColumn, row);
        TAbsDBConnect* connection = App().MainConnection;
        if (!connection) return;
        const int type = connection->SelectInt(LessonGridSql::AttendanceType(lessonId, studentId));
        if (type > 0) {
            SelectElement(studentId, static_cast<unsigned int>(type));
            IndicateNonSelectedRow(row);
        }
    });
}

void TLessonGrid::OnButtonClick(int ACol, int ARow) {
    Q_UNUSED(ACol);
    if (!Grid || !Listener) return;
    if (TStudent* student = EnrolledStudentOfRow(*Grid, StudentColumn, ARow, _students))
        Listener->OnButtonClick(student);
}

void TLessonGrid::OnGetCellColor(int ARow, int ACol, TGridDrawState, QColor& ABrush, TGridFont& AFont) {
    if (!Grid) return;
    if (ARow == 0 || ACol == StudentColumn || (ACol == ButtonColumn && Grid->IsNode(ARow))) AFont.Font.setBold(true);
    // The name turns red when the mark says no choice, then yellow, overriding red, when the
    // student has a comment or behaviour events.
    if (ACol == StudentColumn && ARow > 0 && Grid->Objects(MarkColumn, ARow) != 0) AFont.Color = GridColors::clRed;
    const unsigned int studentId = RowStudentId(*Grid, StudentColumn, ARow);
    if (studentId == 0) return;
    // Example: ACol 8 gives k 5, the fifth type column, painted with the band colour, as are 13,
    // 18 and on, unless the student has left.
    const int k = ACol - 3;  // 1 = the first type column
    for (const auto& student : _students) {
        if (student->MokinioID != studentId) continue;
        if (ACol == StudentColumn && (!student->Pazymys_Info.isEmpty() || student->ArElgesys))
            AFont.Color = GridColors::clYellow;
        if (HasLeft(*student, LessonDate))
            ABrush = GridColors::clRed;
        else if (k >= 1 && k % 5 == 0)
            ABrush = App().LessonGridBandColor;
        else if (!student->Pastaba.isEmpty())
            ABrush = GridColors::clTeal;
        else
            ABrush = GridColors::clWhite;
    }
}

void TLessonGrid::OnGridHint(int ARow, int, QString& hint) {
    if (Grid) RowNoteHint(*Grid, StudentColumn, ARow, _students, hint);
}
