/*
 * Lays copies of the card's students and grade values into the grid, as radios or typed cells by
 * input type, with the stored grade in its own column and star and delete buttons per row. A radio
 * click or a finished edit sends the grade through WriteGrade, which calls a database routine on
 * the main connection, reports its numbered result and re-reads the row with
 * RefreshStudentPazymys. Neither path rewrites a confirmed grade; PatvirtintiIvertinima confirms
 * the grade shown. The listener hears of each write attempt and each button press on an enrolled
 * student's row.
 */
#include "lesson/Tlessongrid2.h"

#include <QLocale>
#include <memory>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/Guard.h"
#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"
#include "core/db/Unansweredchange.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Lessongridsql.h"
#include "platform/CodePage.h"

using namespace LessonGrid;

namespace {

// Columns before grouping on the class/group column ...
constexpr int GroupColumn = 3;
// Grouping removes column 3 and moves the later ones left: student 4 to 3, comments 5 to 4, grade
// 6 to 5, first value 7 to 6; the star and delete columns keep their index.
constexpr int StudentColumnBefore = 4;
constexpr int CommentColumnBefore = 5;
constexpr int GradeColumnBefore = 6;
constexpr int FirstValueColumnBefore = 7;
// ... and after it.
constexpr int StarColumn = 1;
constexpr int DeleteColumn = 2;
constexpr int StudentColumn = 3;
constexpr int GradeColumn = 5;
constexpr int FirstValueColumn = 6;
constexpr int FixedColumns = 6;

// Lets unique_ptr hand the query back through DeleteQuery, also when the reading throws.
struct QueryDeleter {
    void operator()(TAbsDBQuery* query) const { DeleteQuery(query); }
};

}  // namespace

TLessonGrid2::TLessonGrid2(unsigned int lessonId, TAdvStringGrid* grid, TLessonGrid2OnCheck* listener,
                           bool twoOptionRadio)
    : LessonID(lessonId), LessonDate(NoDate()), Grid(grid), Listener(listener), _twoOptionRadio(twoOptionRadio) {
    // Results 1 and 5 keep empty texts, so WriteGrade shows nothing for them.
    ResultTexts[0] = Lng(178);
    ResultTexts[2] = Lng(179);
    ResultTexts[3] = Lng(180);
    ResultTexts[4] = Lng(181);
    ResultTexts[6] = Lng(183);
    Question = Lng(184);
    if (!Grid) return;
    InstallSheet(*Grid, this);
    Grid->OnEditCellDone = [this](int c, int r) { OnEditCellDone(c, r); };
    Grid->OnGridHint = [this](int r, int c, QString& h) { OnGridHint(r, c, h); };
    ClearGrid();
}

TLessonGrid2::~TLessonGrid2() {
    ClearDataArrays();
    if (Grid) RemoveHandlers(*Grid);
    Grid = nullptr;
    Listener = nullptr;
    Question.clear();
}

QWidget* TLessonGrid2::Owner() const {
    return Grid ? Grid->window() : nullptr;
}

// --- loading ---------------------------------------------------------------------------------

void TLessonGrid2::LoadGrid(DynamicArray<TStudent*> students, DynamicArray<TColElement*> elements,
                            DynamicArray<TSelectedElem> selected, const QString& inputType, bool showComments) {
    // Stored before loading, since filling and re-reading the value cells choose between radios
    // and typed text by it.
    _inputType = inputType;
    ClearDataArrays();
    // Only non-null records are copied; the lambda adds the grade fields this sheet reads and
    // writes.
    CopyNonNull(students, _students, [](const TStudent& s) {
        auto copy = NewStudentCopy(s);
        copy->PazymioSistemaID = s.PazymioSistemaID;
        copy->VertSistSkaitine = s.VertSistSkaitine;
        copy->PazymysID = s.PazymysID;
        copy->Pazymys_Value = s.Pazymys_Value;
        copy->PazymysPatv = s.PazymysPatv;
        copy->Pazymys_Info = s.Pazymys_Info;
        copy->ArElgesys = s.ArElgesys;
        copy->Tipas = s.Tipas;
        copy->IsejimoData = s.IsejimoData;
        copy->Pastaba = s.Pastaba;
        return copy;
    });
    CopyNonNull(elements, _elements, [](const TColElement& e) {
        return std::make_unique<TColElement>(e.ID, e.Name, e.PazymioSistemaID, e.VertSistSkaitine);
    });
    LoadStudentsToGrid(selected, showComments);
}

void TLessonGrid2::ClearDataArrays() {
    ClearRecords(_students, _elements);
}

void TLessonGrid2::ClearGrid() {
    if (Grid) ResetGrid(*Grid, false);
}

void TLessonGrid2::LoadStudentsToGrid(const DynamicArray<TSelectedElem>& selected, bool showComments) {
    ClearGrid();
    if (!Grid) return;
    Grid->BeginUpdate();
    const int elements = static_cast<int>(_elements.size());
    const int students = static_cast<int>(_students.size());
    SizeForRecords(*Grid, FirstValueColumnBefore, _elements, students);
    for (int i = 0; i < students; ++i) {
        const TStudent& student = *_students[i];
        const int row = i + 1;
        // Pre-grouping student column 4; the star goes to column 1, the X to column 2.
        PutStudent(*Grid, row, StudentColumnBefore, StarColumn, student);
        Grid->AddButton(DeleteColumn, row, 20, 16, QStringLiteral("X"), Qt::AlignLeft, Qt::AlignTop);
        Grid->SetCells(GroupColumn, row, student.GrupeKlaseName);
        Grid->SetCells(GradeColumnBefore, row, student.Pazymys_Value);
        if (showComments) {
            Grid->SetCells(CommentColumnBefore, 0, Lng(349));
            Grid->SetCells(CommentColumnBefore, row, student.Pazymys_Info);
        }
    }
    if (students > 0 && elements > 0)
        FillValueCells(*Grid, FirstValueColumnBefore, GradeColumnBefore, _inputType, _twoOptionRadio);
    GroupRows(*Grid, GroupColumn);
    FixAndFit(*Grid, FixedColumns, StudentColumn);
    // Stored values are marked after grouping, by student object and value ID; each row is
    // finished after EndUpdate, row 0 included, which ApdorotiEilute skips.
    for (const TSelectedElem& choice : selected) SelectElement(choice.MokinioID, choice.ElementID);
    Grid->EndUpdate();
    for (int row = 0; row < Grid->RowCount(); ++row) ApdorotiEilute(row);
}

void TLessonGrid2::SelectElement(unsigned int studentId, unsigned int elementId) {
    if (Grid) MarkStoredValue(*Grid, StudentColumn, _students, _elements, studentId, elementId, _twoOptionRadio);
}

void TLessonGrid2::ApdorotiEilute(int ARow) {
    if (!Grid || ARow <= 0) return;
    TStudent* student = FindStudent(_students, RowStudentId(*Grid, StudentColumn, ARow));
    if (!student) return;
    // Star object 1, for a comment or behaviour events, paints the name yellow; a row without a
    // grade system or with an unconfirmed grade stops here.
    Grid->SetObjects(StarColumn, ARow, !student->Pazymys_Info.isEmpty() || student->ArElgesys ? 1 : 0);
    if (student->PazymioSistemaID == 0 || !student->PazymysPatv) return;

    // Takes the first column whose header object is the stored value's ID and whose value belongs
    // to the student's grade system; gradeCol stays -1 when none matches.
    int gradeCol = -1;
    for (int col = 0; col < Grid->ColCount() && gradeCol < 0; ++col) {
        const qintptr object = Grid->Objects(col, 0);
        if (object == 0 || object != student->PazymysID) continue;
        for (const auto& element : _elements)
            if (element->ID == static_cast<unsigned int>(object) &&
                element->PazymioSistemaID == student->PazymioSistemaID)
                gradeCol = col;
    }
    ShowConfirmedRow(*Grid, ARow, gradeCol, CodePage::ThroughWin1257(student->Pazymys_Info), student->Pazymys_Value,
                     StudentColumn);
}

// --- re-reading a row ------------------------------------------------------------------------

bool TLessonGrid2::RefreshStudentPazymys(unsigned int StudentId) {
    if (!Grid) return false;
    return Guarded(false, [&] {
        TStudent* student = FindStudent(_students, StudentId);
        if (!student) return false;
        const int row = FindRowByObject(*Grid, StudentColumn, StudentId);
        if (row <= 0) return false;

        // Record and row are emptied first, so a failed or empty read shows no grade rather than
        // the old one.
        student->PazymioSistemaID = 0;
        student->PazymysID = 0;
        student->Pazymys_Value.clear();
        student->PazymysPatv = false;

        // Set when anything is erased, a radio at index 0 or 1 or a typed value; only then are the
        // columns refitted.
        bool hadGrade = false;
        {
            TGridUpdate update(*Grid);
            Grid->SetCells(GradeColumn, row, QString());
            Grid->SetObjects(StarColumn, row, 0);
            for (int col = 0; col < Grid->ColCount(); ++col) {
                if (Grid->IsRadio(col, row)) {
                    const int index = Grid->RadioIdx(col, row);
                    hadGrade = hadGrade || index == 0 || index == 1;
                    Grid->SetRadioIdx(col, row, RadioNone);
                } else if (col >= FirstValueColumn && !Grid->Cells(col, row).isEmpty()) {
                    hadGrade = true;
                }
            }
            // In radio mode each value column with an element gets its radio back, as OnRadioClick
            // may have removed it; every value cell then loses object, text and comment.
            for (int col = FirstValueColumn; col < Grid->ColCount(); ++col) {
                // Only value columns (with an element) get their radio back.
                if (_inputType == RadioMode && !Grid->IsRadio(col, row) && Grid->Objects(col, 0) != 0)
                    AddValueRadio(*Grid, col, row, _twoOptionRadio);
                Grid->SetObjects(col, row, 0);
                Grid->SetCells(col, row, QString());
                Grid->RemoveComment(col, row);
            }
        }

        bool read = false;
        // Only a MySQL connection is read, with the locale's decimal point passed to the
        // statement; read tells whether the query opened, so a student with no stored grade still
        // counts as read.
        if (auto* connection = dynamic_cast<TMySQLConnect*>(App().MainConnection)) {
            const QString sql =
                LessonGridSql::GradeRow(StudentId, LessonID, *connection, QString(QLocale().decimalPoint()));
            std::unique_ptr<TAbsDBQuery, QueryDeleter> query(new TMySQLQuery(connection));
            read = query->Open(sql);
            if (read && !query->IsEmpty()) {
                // Column 0 is the grade system, 0 meaning no grade; columns 1 to 4 are value ID,
                // value text, confirmed and numeric flags.
                student->PazymioSistemaID = query->AsInteger(0);
                if (student->PazymioSistemaID != 0) {
                    student->PazymysID = query->AsInteger(1);
                    student->Pazymys_Value = query->AsWideString(2);
                    student->PazymysPatv = query->AsInteger(3) == 1;
                    student->VertSistSkaitine = query->AsInteger(4) == 1;
                    SelectElement(StudentId, static_cast<unsigned int>(student->PazymysID));
                }
            }
        }

        Grid->SetCells(GradeColumn, row, student->Pazymys_Value);
        // In edit mode every value cell shows the stored text, like the grade column.
        if (_inputType == EditMode)
            for (int col = FirstValueColumn; col < Grid->ColCount(); ++col)
                Grid->SetCells(col, row, student->Pazymys_Value);
        ApdorotiEilute(row);

        {
            TGridUpdate update(*Grid);
            Grid->AutoSizeRows(true, App().LessonGridAutoSizeRowPadding);
            if (hadGrade) FitColumns(*Grid, StudentColumn);
        }
        Grid->RepaintRow(row);
        return read;
    });
}

// --- writing a grade -------------------------------------------------------------------------

void TLessonGrid2::WriteGrade(QWidget* parent, TStudent& student, const SentGrade& grade) {
    // -1 means no answer: no main connection, or Guarded's fallback.
    int result = -1;
    if (TAbsDBConnect* connection = App().MainConnection) {
        result = Guarded(-1, [&] {
            return connection->SelectInt(LessonGridSql::WriteGrade(LessonID, student.MokinioID, grade.SystemId,
                                                                   grade.Numeric, grade.ListId, grade.Confirmed));
        });
    }
    const unsigned int studentId = student.MokinioID;
    // An answer lost is no refusal: the row read again tells whether the grade was stored.
    if (result < 0 && SettleLostGradeWrite(
                          parent, WriteAnswerLost(), [&] { return RefreshStudentPazymys(studentId); },
                          [&] { return grade.ShownBy(student); }, UnansweredChange::StoredText))
        return;
    // Any other result, such as 9 or a lost answer not settled, becomes 0 with its general text.
    if (result < 0 || result > 6) result = 0;
    // Nothing stored for a teacher switched off or removed: said with the switched-off account's
    // text.
    if (result != 0 || !Global::TellWhenTeacherSwitchedOff(parent, App().MainConnection))
        if (!ResultTexts[result].isEmpty()) Global::RodytiZinute(parent, ResultTexts[result], Zinute::Error);
    // Re-read whatever the result, so the grid shows what is stored, not what was entered.
    RefreshStudentPazymys(studentId);
}

void TLessonGrid2::FindRowStudentAndElement(int ACol, int ARow, TStudent*& student, TColElement*& element) const {
    // The student is looked up only for a value column, so a found student always comes with an
    // element.
    element = FindElement(_elements, static_cast<unsigned int>(Grid->Objects(ACol, 0)));
    student = element ? FindStudent(_students, RowStudentId(*Grid, StudentColumn, ARow)) : nullptr;
}

void TLessonGrid2::OnRadioClick(int ACol, int ARow, int AIdx) {
    if (!Grid) return;
    TStudent* student = nullptr;
    TColElement* element = nullptr;
    FindRowStudentAndElement(ACol, ARow, student, element);
    // Off a value column, on a row with no student or for a student not enrolled, the radio is
    // removed and nothing written.
    if (!student || !IsEnrolled(*student)) {
        Grid->RemoveRadio(ACol, ARow);
        return;
    }
    if (student->MokinioID == 0 || element->PazymioSistemaID == 0 || element->ID == 0) return;

    bool write = false;
    // Two-option mode: option 1 writes at once, option 0 asks Question and writes on Yes, sending
    // the grade as confirmed. A confirmed grade is never rewritten; the row is re-read to undo the
    // click. The listener hears of every write attempt, whatever its result.
    if (_twoOptionRadio) {
        if (!student->PazymysPatv)
            write = AIdx == 1 || Global::RodytiZinute(Owner(), Question, Zinute::Question) == Zinute::Yes;
    } else {
        write = !student->PazymysPatv;
    }
    if (write)
        WriteGrade(Owner(), *student,
                   SentGrade::OfCode(element->PazymioSistemaID, element->VertSistSkaitine,
                                     static_cast<int>(element->ID), _twoOptionRadio && AIdx == 0));
    else
        RefreshStudentPazymys(student->MokinioID);
    if (write && Listener) Listener->OnPazymysChanged(student);
}

void TLessonGrid2::OnEditCellDone(int ACol, int ARow) {
    if (!Grid) return;
    const QString text = Grid->Cells(ACol, ARow);
    // Clearing a cell writes nothing; text that is not a number is refused and wiped.
    if (text.isEmpty()) return;
    double value = 0;
    if (!ParseUserNumber(text, value)) {
        ShowInformation(Owner(), Lng(185));
        Grid->SetCells(ACol, ARow, QString());
        return;
    }
    TStudent* student = nullptr;
    TColElement* element = nullptr;
    FindRowStudentAndElement(ACol, ARow, student, element);
    if (!student) return;
    // A student not enrolled gets the value wiped; element is non-null below, found with the
    // student.
    if (!IsEnrolled(*student)) {
        Grid->SetCells(ACol, ARow, QString());
        return;
    }
    if (student->MokinioID == 0 || element->PazymioSistemaID == 0 || element->ID == 0) return;

    const bool write = !student->PazymysPatv;
    if (write)
        WriteGrade(Owner(), *student,
                   SentGrade::OfTyped(element->PazymioSistemaID, element->VertSistSkaitine, value, element->ID,
                                      _twoOptionRadio));
    else
        RefreshStudentPazymys(student->MokinioID);
    if (write && Listener) Listener->OnPazymysChanged(student);
}

void TLessonGrid2::PatvirtintiIvertinima(unsigned int MokinioID, QWidget* parent) {
    // Only an enrolled student's stored, unconfirmed grade of a grade system is confirmed, and
    // only with a lesson.
    if (LessonID == 0) return;
    TStudent* student = FindStudent(_students, MokinioID);
    if (!student || !IsEnrolled(*student)) return;
    if (student->MokinioID == 0 || student->PazymioSistemaID == 0 || student->PazymysPatv) return;

    // The stored grade is confirmed through the routine, only while it is the one shown.
    const SentGrade shown =
        SentGrade::OfCode(student->PazymioSistemaID, student->VertSistSkaitine, student->PazymysID, true);
    const auto confirm = [&] {
        TAbsDBConnect* connection = App().MainConnection;
        const int result = connection ? connection->SelectInt(LessonGridSql::ConfirmGrade(
                                            LessonID, MokinioID, shown.SystemId, shown.Numeric, shown.ListId))
                                      : -1;
        // 5: the grade shown is confirmed now (1 when the routine met another value of it).
        return result == 5 || result == 1;
    };
    const bool sent = ConfirmShownGrade(
        parent, Question, LessonID, confirm, *student, [&] { return RefreshStudentPazymys(MokinioID); },
        ResultTexts[0]);
    // In two-option mode an unsent confirmation re-reads the row so the radios show the stored
    // state again.
    if (!sent && _twoOptionRadio) RefreshStudentPazymys(student->MokinioID);
    if (sent && Listener) Listener->OnPazymysChanged(student);
}

// --- buttons, colours, hints -----------------------------------------------------------------

void TLessonGrid2::OnButtonClick(int ACol, int ARow) {
    if (!Grid || !Listener) return;
    if (TStudent* student = EnrolledStudentOfRow(*Grid, StudentColumn, ARow, _students))
        Listener->OnButtonClick(student, ACol == DeleteColumn);
}

void TLessonGrid2::OnGetCellColor(int ARow, int ACol, TGridDrawState, QColor& ABrush, TGridFont& AFont) {
    if (!Grid) return;
    // Header, student name and group node star cells are bold and get no brush; the name turns
    // yellow when its star object is set.
    if (ARow == 0 || ACol == StudentColumn || (ACol == StarColumn && Grid->IsNode(ARow))) {
        AFont.Font.setBold(true);
        if (ACol == StudentColumn && ARow != 0 && Grid->Objects(StarColumn, ARow) != 0)
            AFont.Color = GridColors::clYellow;
        return;
    }
    if (ACol == GradeColumn) {
        StoredValueFont(AFont);
        return;
    }
    const TStudent* student = FindStudent(_students, RowStudentId(*Grid, StudentColumn, ARow));
    if (student) {
        // A note's teal overrides the red of a student who has left; PaintValueCell runs also for
        // rows with no student.
        if (HasLeft(*student, LessonDate)) ABrush = GridColors::clRed;
        if (!student->Pastaba.isEmpty()) ABrush = GridColors::clTeal;
    }
    PaintValueCell(*Grid, ACol, ARow, FirstValueColumn, _inputType, student, ABrush, AFont);
}

void TLessonGrid2::OnGridHint(int ARow, int, QString& hint) {
    if (Grid) RowNoteHint(*Grid, StudentColumn, ARow, _students, hint);
}
