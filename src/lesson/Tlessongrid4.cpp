/*
 * Runs the term and annual evaluations sheet. LoadGrid keeps its own copies of the students and
 * value columns. LoadStudentsToGrid fills the rows using the pre-grouping column indexes, then
 * groups the rows on the class/group column, after which every later method uses the shifted
 * indexes. The radio, edit and confirm handlers send one evaluation through the main connection.
 * RefreshStudentPazymys then clears the row and re-reads it, re-marks the stored value and
 * rebuilds the total in the average header. The mode fields set at load time (_sumMode,
 * _averageMode) decide what every later redraw of the average column shows.
 */
#include "lesson/Tlessongrid4.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <cmath>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/Klasesconfig.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Unansweredchange.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Lessongridsql.h"
#include "platform/CodePage.h"

using namespace LessonGrid;

namespace {

// Columns before grouping on the class/group column ...
constexpr int GroupColumn = 2;
// Used only before GroupRows. Each is one more than its counterpart below, because grouping takes
// out column 2 and the columns after it move left by one.
constexpr int StudentColumnBefore = 3;
constexpr int GradesColumnBefore = 4;
constexpr int AverageColumnBefore = 5;
constexpr int ValueColumnBefore = 6;
constexpr int CumulativeColumnBefore = 7;
constexpr int FirstValueColumnBefore = 8;
// ... and after it.
constexpr int StarColumn = 1;
// Valid once GroupRows has run. StarColumn keeps index 1 because it lies before the grouped
// column.
constexpr int StudentColumn = 2;
constexpr int GradesColumn = 3;
constexpr int AverageColumn = 4;
constexpr int ValueColumn = 5;
constexpr int CumulativeColumn = 6;
constexpr int FirstValueColumn = 7;
// Passed to FixAndFit and equal to FirstValueColumn, so the fixed part ends exactly where the
// value columns begin.
constexpr int FixedColumns = 7;

// Grids of the lines of the all-grades cell: at most this many characters of grade text.
constexpr int GradesLineLength = 30;

// What the server sends for "no cumulative value".
const QString NoCumulative = QStringLiteral("0,00");

// A null or destroyed control counts as unchecked.
bool IsChecked(const QCheckBox* box) {
    return box && box->isChecked();
}

QString LevelName(int level) {
    return Global::VertinimoLygisName(static_cast<unsigned int>(level));
}

}  // namespace

// The texts are read before the grid check, so headers and messages exist even without a grid.
// Without a grid, no handlers are installed and every grid method returns early.
TLessonGrid4::TLessonGrid4(unsigned int lessonId, TAdvStringGrid* grid, TLessonGrid4OnCheck* listener,
                           bool twoOptionRadio, QCheckBox* chMetShowAll, QCheckBox* chMetApjungtiModulius,
                           QCheckBox* chMetApjungtiModulinesDisciplinas, QComboBox* cbMetApjungtiUzsiemimus,
                           QCheckBox* chMetSumuotiIvertinimus)
    : LessonID(lessonId),
      LessonDate(NoDate()),
      Grid(grid),
      Listener(listener),
      ChMetShowAll(chMetShowAll),
      ChMetApjungtiModulius(chMetApjungtiModulius),
      CbMetApjungtiUzsiemimus(cbMetApjungtiUzsiemimus),
      ChMetSumuotiIvertinimus(chMetSumuotiIvertinimus),
      ChMetApjungtiModulinesDisciplinas(chMetApjungtiModulinesDisciplinas),
      _twoOptionRadio(twoOptionRadio) {
    Question = Lng(184);
    WriteFailed = Lng(178);
    GradesHeader = Lng(618);
    AllGradesHeader = Lng(619);
    _valueHeader = Lng(620);
    CumulativeHeader = Lng(617);
    AverageHeader = Lng(621);
    SumHeader = Lng(442);
    // The edit handler is wired here, separately from InstallSheet, because typed values are
    // handled by this class's own OnEditCellDone.
    if (!Grid) return;
    Grid->HintShowCells = true;
    InstallSheet(*Grid, this);
    Grid->OnEditCellDone = [this](int c, int r) { OnEditCellDone(c, r); };
    ClearGrid();
}

// RemoveHandlers runs only while the grid still exists, because the QPointer becomes null once the
// grid is gone.
TLessonGrid4::~TLessonGrid4() {
    LessonID = 0;
    _pazymiuTipasID = 0;
    ClearDataArrays();
    if (Grid) RemoveHandlers(*Grid);
    Grid = nullptr;
    Listener = nullptr;
    Question.clear();
}

// Parent for questions and messages: the grid's top-level window, or null when there is no grid.
QWidget* TLessonGrid4::Owner() const {
    return Grid ? Grid->window() : nullptr;
}

// --- loading ---------------------------------------------------------------------------------

void TLessonGrid4::LoadGrid(DynamicArray<TStudent*> students, DynamicArray<TColElement*> elements,
                            DynamicArray<TSelectedElem> selected, int pazymiuTipasID, const QString& inputType,
                            bool sumMode, int averageMode, bool showAll, const QString& valueHeader) {
    // These are stored before the rows are built because LoadStudentsToGrid and AverageText read
    // them. An empty valueHeader keeps the caption from the previous load.
    _inputType = inputType;
    _pazymiuTipasID = pazymiuTipasID;
    _showAll = showAll;
    if (!valueHeader.isEmpty()) _valueHeader = valueHeader;
    ClearDataArrays();
    // Null entries are skipped. Each student is copied together with every term field a row shows,
    // so the sheet keeps none of the caller's objects.
    CopyNonNull(students, _students, [](const TStudent& s) {
        auto copy = NewStudentCopy(s);
        copy->PazymioSistemaID = s.PazymioSistemaID;
        copy->VertSistSkaitine = s.VertSistSkaitine;
        copy->PazymysID = s.PazymysID;
        copy->Pazymys_Value = s.Pazymys_Value;
        copy->PazymysPatv = s.PazymysPatv;
        copy->PazymioTipasID = s.PazymioTipasID;
        copy->Vidurkis = s.Vidurkis;
        copy->VidurkisZod = s.VidurkisZod;
        copy->VidurkisSktAndZod = s.VidurkisSktAndZod;
        copy->SumaVisi = s.SumaVisi;
        copy->PazymiaiVisi = s.PazymiaiVisi;
        copy->PazymiaiVisiSpalvos = s.PazymiaiVisiSpalvos;
        copy->Tipas = s.Tipas;
        copy->IsejimoData = s.IsejimoData;
        copy->Pastaba = s.Pastaba;
        copy->Kaupiamasis = s.Kaupiamasis;
        copy->KaupiamasisSuma = s.KaupiamasisSuma;
        return copy;
    });
    // Value columns keep their id, name, grading system and numeric flag.
    CopyNonNull(elements, _elements, [](const TColElement& e) {
        return std::make_unique<TColElement>(e.ID, e.Name, e.PazymioSistemaID, e.VertSistSkaitine);
    });
    // sumMode and averageMode are stored by LoadStudentsToGrid, not here.
    LoadStudentsToGrid(selected, sumMode, averageMode);
}

void TLessonGrid4::LoadGrid(DynamicArray<TStudent*> students, DynamicArray<TColElement*> elements,
                            DynamicArray<TSelectedElem> selected, int pazymiuTipasID, const QString& inputType,
                            bool sumMode, bool /*gradingStepIsOne*/, int averageMode, bool showAll,
                            const QString& valueHeader) {
    LoadGrid(std::move(students), std::move(elements), std::move(selected), pazymiuTipasID, inputType, sumMode,
             averageMode, showAll, valueHeader);
}

void TLessonGrid4::ClearDataArrays() {
    ClearRecords(_students, _elements);
}

void TLessonGrid4::ClearGrid() {
    if (Grid) ResetGrid(*Grid, true);
}

// Sum mode takes priority over averageMode. With _sumMode false, _averageMode 1 and VidurkisZod 3,
// the cell shows LevelName(3). Any mode other than 1 or 2 shows the numeric Vidurkis text.
QString TLessonGrid4::AverageText(const TStudent& student) const {
    if (_sumMode) return student.SumaVisi;
    if (_averageMode == 1) return LevelName(student.VidurkisZod);
    if (_averageMode == 2) return LevelName(student.VidurkisSktAndZod);
    return student.Vidurkis;
}

void TLessonGrid4::LoadStudentsToGrid(const DynamicArray<TSelectedElem>& selected, bool sumMode, int averageMode) {
    ClearGrid();
    if (!Grid) return;
    // The whole build runs between BeginUpdate and EndUpdate. Only the ApdorotiEilute pass runs
    // after it.
    Grid->BeginUpdate();
    const int elements = static_cast<int>(_elements.size());
    const int students = static_cast<int>(_students.size());
    SizeForRecords(*Grid, FirstValueColumnBefore, _elements, students);
    _sumMode = sumMode;
    // A sum-mode load leaves _averageMode as the previous load set it.
    if (!sumMode) _averageMode = averageMode;
    bool anyCumulative = false;
    for (int i = 0; i < students; ++i) {
        const TStudent& student = *_students[i];
        // Row 0 is the header, so student i goes to row i + 1.
        const int row = i + 1;
        PutStudent(*Grid, row, StudentColumnBefore, StarColumn, student);
        Grid->SetCells(GroupColumn, row, student.GrupeKlaseName);
        Grid->SetCells(GradesColumnBefore, row,
                       CodePage::ThroughWin1257(FormatPazymiaiVisi(student.PazymiaiVisi, student.PazymiaiVisiSpalvos)));
        // Grid markup is switched on only for the all-grades column, where FormatPazymiaiVisi
        // produces it.
        Grid->SetRichText(GradesColumnBefore, row, true);  // the only markup of the sheet
        const QString cumulative = sumMode ? student.KaupiamasisSuma : student.Kaupiamasis;
        Grid->SetCells(AverageColumnBefore, row, AverageText(student));
        Grid->SetCells(CumulativeColumnBefore, row, cumulative);
        Grid->SetCells(ValueColumnBefore, row, student.Pazymys_Value);
        // The cumulative header appears only if at least one row has cumulative text. If every row
        // is empty, the header is cleared.
        anyCumulative = anyCumulative || !cumulative.isEmpty();
    }
    Grid->SetCells(CumulativeColumnBefore, 0, anyCumulative ? CumulativeHeader : QString());
    // Value cells are filled only when there are both students and value columns.
    if (students > 0 && elements > 0)
        FillValueCells(*Grid, FirstValueColumnBefore, ValueColumnBefore, _inputType, _twoOptionRadio);
    // From here on, the post-grouping constants apply. The cumulative header above was written at
    // its pre-grouping index.
    GroupRows(*Grid, GroupColumn);
    Grid->SetCells(GradesColumn, 0, _showAll ? AllGradesHeader : GradesHeader);
    // Runs after _averageMode is set and after grouping, because it writes its header at
    // AverageColumn.
    RefreshTotalAverage();
    Grid->SetCells(ValueColumn, 0, _valueHeader);
    FixAndFit(*Grid, FixedColumns, StudentColumn);
    // Stored choices are marked after the layout is fixed. Each one finds its row by MokinioID.
    for (const TSelectedElem& choice : selected) SelectElement(choice.MokinioID, choice.ElementID);
    Grid->EndUpdate();
    // Runs over every row after EndUpdate. Row 0 returns at once.
    for (int row = 0; row < Grid->RowCount(); ++row) ApdorotiEilute(row);
}

QString TLessonGrid4::FormatPazymiaiVisi(const QString& PazymiaiVisi, const QString& PazymiaiVisiSpalvos) {
    const QStringList grades = Global::SplitText(PazymiaiVisi, QStringLiteral(","));
    const QStringList colours = Global::SplitText(PazymiaiVisiSpalvos, QStringLiteral(","));
    if (grades.size() != colours.size()) return PazymiaiVisi.toHtmlEscaped();
    QString result;
    qsizetype lineLength = 0;
    for (qsizetype i = 0; i < grades.size(); ++i) {
        QString separator;
        qsizetype separatorLength = 0;
        // A separator is added only between grades, never before the first one.
        if (!result.isEmpty()) {
            separator = QStringLiteral(", ");
            separatorLength = 2;
        }
        // Only grade text and separators count toward the 30 characters; colour markup does not.
        // With two-character grades the line lengths go 2, 6, …, 30, so eight grades fit on a
        // line. The ninth would reach 34, so it starts a new line.
        if (lineLength + separatorLength + grades[i].size() > GradesLineLength) {
            separator = QStringLiteral("<br/>");
            // The line break takes no room on the new line, so the new line starts counting at
            // just the grade.
            separatorLength = 0;
            lineLength = 0;
        }
        lineLength += separatorLength + grades[i].size();
        result += separator + Global::HtmlColorText(grades[i].toHtmlEscaped(), colours[i], false);
    }
    return result;
}

// Only enrolled students count. In mode 0, empty, "-" and unparsable averages are skipped. In
// modes 1 and 2, only levels 0 to 4 count, so the -1 left by a reset is skipped. Any other mode
// counts nothing and shows "(-)".
void TLessonGrid4::RefreshTotalAverage() {
    _totalAverage.clear();
    double sum = 0;
    int count = 0;
    for (const auto& student : _students) {
        if (!IsEnrolled(*student)) continue;
        if (_averageMode == 0) {
            if (student->Vidurkis.isEmpty() || student->Vidurkis == QLatin1String("-")) continue;
            double value = 0;
            if (!ParseUserNumber(CodePage::ThroughWin1257(student->Vidurkis), value)) continue;
            sum += value;
            ++count;
        } else if (_averageMode == 1 || _averageMode == 2) {
            const int level = _averageMode == 1 ? student->VidurkisZod : student->VidurkisSktAndZod;
            if (level < 0 || level > 4) continue;
            sum += level;
            ++count;
        }
    }
    if (count > 0) {
        // Modes 1 and 2 are the only nonzero modes that add to count. Levels 3 and 4 give 3.5,
        // which floors to level 3. Numeric averages 8.5 and 9 give "8.75", written with the
        // default locale's decimal sign.
        if (_averageMode > 0) {
            _totalAverage = LevelName(static_cast<int>(std::floor(static_cast<float>(sum / count))));
        } else {
            QLocale locale;
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            _totalAverage = locale.toString(sum / count, 'f', 2);
        }
    }
    // The total is kept even without a grid, so TotalAverage can still be read.
    if (!Grid) return;
    QString header;
    // The header follows the sum checkbox as it is now, not the sumMode of the last load.
    if (IsChecked(ChMetSumuotiIvertinimus))
        header = SumHeader;
    else
        header = AverageHeader + QLatin1Char('\n') +
                 (_totalAverage.isEmpty() ? QStringLiteral("(-)") : QStringLiteral("(%1)").arg(_totalAverage));
    Grid->SetCells(AverageColumn, 0, header);
}

void TLessonGrid4::SelectElement(unsigned int studentId, unsigned int elementId) {
    if (Grid) MarkStoredValue(*Grid, StudentColumn, _students, _elements, studentId, elementId, _twoOptionRadio);
}

// Only rows whose student has a grading system and a confirmed evaluation are processed.
void TLessonGrid4::ApdorotiEilute(int ARow) {
    if (!Grid || ARow <= 0) return;
    const TStudent* student = FindStudent(_students, RowStudentId(*Grid, StudentColumn, ARow));
    if (!student || student->PazymioSistemaID == 0 || !student->PazymysPatv) return;

    int evaluationCol = -1;
    // Looks for the first column whose header object equals PazymysID and whose value belongs to
    // the student's grading system. If none matches, -1 is passed on.
    for (int col = 0; col < Grid->ColCount() && evaluationCol < 0; ++col) {
        const qintptr object = Grid->Objects(col, 0);
        if (object == 0 || object != student->PazymysID) continue;
        const TColElement* element = FindElement(_elements, static_cast<unsigned int>(object));
        if (element && element->PazymioSistemaID == student->PazymioSistemaID) evaluationCol = col;
    }
    ShowConfirmedRow(*Grid, ARow, evaluationCol, CodePage::ThroughWin1257(student->Pazymys_Value),
                     student->Pazymys_Value, StudentColumn);
}

// --- re-reading a row ------------------------------------------------------------------------

QString TLessonGrid4::ReadStatement(unsigned int studentId) const {
    // Without a connection there is nothing to read the row with.
    TAbsDBConnect* connection = App().MainConnection;
    if (!connection) return QString();
    // With nothing selected, activity is 0. A negative item value is also raised to 0.
    int activity = 0;
    if (CbMetApjungtiUzsiemimus && CbMetApjungtiUzsiemimus->currentIndex() >= 0)
        activity = std::max(0, CbMetApjungtiUzsiemimus->currentData(Qt::UserRole).toInt());
    // The option controls are read now, so a re-read follows their current state rather than their
    // state at load time.
    return LessonGridSql::TermRow(LessonID, studentId, _pazymiuTipasID, *connection, QString(QLocale().decimalPoint()),
                                  IsChecked(ChMetShowAll), IsChecked(ChMetApjungtiModulius),
                                  IsChecked(ChMetApjungtiModulinesDisciplinas), activity);
}

// Order of steps: find the record and its row, reset the record, clear the row, read, then redraw.
bool TLessonGrid4::RefreshStudentPazymys(unsigned int StudentId) {
    if (!Grid) return false;
    TStudent* student = FindStudent(_students, StudentId);
    if (!student) return false;
    const int row = FindRowByObject(*Grid, StudentColumn, StudentId);
    if (row <= 0) return false;

    // The record is reset before the read, and -1 is the "no level" value that RefreshTotalAverage
    // skips.
    student->PazymioSistemaID = 0;
    student->PazymysID = 0;
    student->Pazymys_Value.clear();
    student->PazymysPatv = false;
    student->PazymioTipasID = _pazymiuTipasID;
    student->Vidurkis.clear();
    student->PazymiaiVisi.clear();
    student->PazymiaiVisiSpalvos.clear();
    student->VidurkisZod = -1;
    student->VidurkisSktAndZod = -1;
    student->Kaupiamasis.clear();
    student->KaupiamasisSuma.clear();

    // Records whether the row showed anything before: a radio at index 0 or 1, or typed text in a
    // value column. Columns are refitted only in that case.
    bool hadEvaluation = false;
    {
        TGridUpdate update(*Grid);
        Grid->SetCells(GradesColumn, row, QString());
        Grid->SetCells(AverageColumn, row, QString());
        Grid->SetCells(ValueColumn, row, QString());
        for (int col = 0; col < Grid->ColCount(); ++col) {
            if (Grid->IsRadio(col, row)) {
                const int index = Grid->RadioIdx(col, row);
                hadEvaluation = hadEvaluation || index == 0 || index == 1;
                Grid->SetRadioIdx(col, row, RadioNone);
            } else if (col >= FirstValueColumn && !Grid->Cells(col, row).isEmpty()) {
                hadEvaluation = true;
            }
            // Fixed columns keep their object and text. Only the three cleared cells above are
            // reset in them.
            if (col < FirstValueColumn) continue;
            // Value cells get their radio back as the load made them (only with elements).
            if (_inputType == RadioMode && !_elements.empty() && !Grid->IsRadio(col, row))
                AddValueRadio(*Grid, col, row, _twoOptionRadio);
            // Object 0 removes the unconfirmed (1) or confirmed (2) mark of the cell.
            Grid->SetObjects(col, row, 0);
            Grid->SetCells(col, row, QString());
            Grid->RemoveComment(col, row);
        }
    }

    // A failed read leaves the reset record; nothing is reported.
    bool read = false;
    Guarded([&] {
        QueryPtr query = Global::NewMainQuery();
        read = query->Open(ReadStatement(StudentId));
        // An open that returns no row still counts as read. The method then returns true with no
        // evaluation shown.
        if (read && !query->IsEmpty()) {
            // Column 0 is the grading system. The average and the grade list are taken even when
            // it is 0, but the levels then stay -1.
            const int system = query->AsInteger(0);
            student->Vidurkis = query->AsWideString(5);
            student->PazymiaiVisi = query->AsWideString("PazymiaiVisi");
            student->PazymiaiVisiSpalvos = query->AsWideString("PazymiaiVisiSpalvos");
            if (system != 0) {
                student->PazymioSistemaID = system;
                student->PazymysID = query->AsInteger(1);
                student->Pazymys_Value = query->AsWideString(2);
                student->PazymysPatv = query->AsInteger(3) == 1;
                student->VertSistSkaitine = query->AsInteger(4) == 1;
                student->VidurkisZod = query->AsInteger("VidurkisZod");
                student->VidurkisSktAndZod = query->AsInteger("VidurkisSktAndZod");
                const QString cumulative = CodePage::FromWin1257(query->AsString("Kaupiamasis"));
                const QString cumulativeSum = CodePage::FromWin1257(query->AsString("KaupiamasisSuma"));
                // The server's "0,00" becomes empty, so neither the cell nor the header shows a
                // cumulative value for it.
                student->Kaupiamasis = cumulative == NoCumulative ? QString() : cumulative;
                student->KaupiamasisSuma = cumulativeSum == NoCumulative ? QString() : cumulativeSum;
                // With step 1, a SumaVisi of 17.0 shows as "17". An empty text stays empty.
                if (query->AsFloat("VertSistZingsnis") == 1) {
                    // Whole numbers: the sum without decimals.
                    const QString text = query->AsWideString("SumaVisi");
                    const auto value = static_cast<float>(query->AsFloat("SumaVisi"));
                    student->SumaVisi = text.isEmpty() ? QString() : QString::number(value, 'f', 0);
                } else {
                    student->SumaVisi = query->AsWideString("SumaVisi");
                }
                // Marks the value cell of the newly read PazymysID.
                SelectElement(StudentId, static_cast<unsigned int>(student->PazymysID));
            }
        }
    });

    // The row is redrawn even after a failed read, so it then shows the reset record.
    Grid->SetCells(GradesColumn, row,
                   CodePage::ThroughWin1257(FormatPazymiaiVisi(student->PazymiaiVisi, student->PazymiaiVisiSpalvos)));
    const QString cumulative = _sumMode ? student->KaupiamasisSuma : student->Kaupiamasis;
    Grid->SetCells(AverageColumn, row, AverageText(*student));
    Grid->SetCells(CumulativeColumn, row, cumulative);
    // The header is only ever set here, never cleared, because other rows may still need it.
    if (!cumulative.isEmpty()) Grid->SetCells(CumulativeColumn, 0, CumulativeHeader);
    Grid->SetCells(ValueColumn, row, student->Pazymys_Value);
    // In edit mode, every value cell of the row shows the stored value text.
    if (_inputType == EditMode && !_elements.empty())
        for (int col = FirstValueColumn; col < Grid->ColCount(); ++col)
            Grid->SetCells(col, row, student->Pazymys_Value);
    // The total is rebuilt because this row's average has changed the header.
    ApdorotiEilute(row);
    RefreshTotalAverage();

    {
        TGridUpdate update(*Grid);
        Grid->AutoSizeRows(true, App().LessonGridAutoSizeRowPadding);
        if (hadEvaluation) FitColumns(*Grid, StudentColumn);
    }
    Grid->RepaintRow(row);
    return read;
}

// --- writing an evaluation -------------------------------------------------------------------

bool TLessonGrid4::WriteEvaluation(QWidget* parent, TStudent& student, const SentGrade& grade) {
    // -1 means no connection, or the value handed to Guarded for a failed call.
    int result = -1;
    if (TAbsDBConnect* connection = App().MainConnection) {
        result = Guarded(-1, [&] {
            return connection->ExecSQL(LessonGridSql::WriteTermGrade(LessonID, student.MokinioID, grade.SystemId,
                                                                     grade.Numeric, grade.ListId, grade.Confirmed,
                                                                     student.PazymioTipasID));
        });
    }
    const unsigned int studentId = student.MokinioID;
    if (result == -1) {
        // An answer lost is no refusal: the row read again tells whether the evaluation was stored.
        bool stored = false;
        // When this reports the case settled, stored holds whether the re-read row shows the sent
        // evaluation. That result is returned without a second re-read.
        if (SettleLostGradeWrite(
                parent, WriteAnswerLost(), [&] { return RefreshStudentPazymys(studentId); },
                [&] { return stored = grade.ShownBy(student); }, UnansweredChange::StoredText))
            return stored;
        // The server refuses what it cannot store (a confirmed evaluation, a locked semester, a
        // value of another system): the teacher must not take the re-read row for a saved one.
        Global::TellWriteRefused(parent, App().MainConnection, WriteFailed);
    }
    // After a refusal or a success, the row is read again so it shows what the server holds.
    RefreshStudentPazymys(studentId);
    return result != -1;
}

// The row's object gives the student and the header object of the column gives the value. Callers
// have already checked the grid.
void TLessonGrid4::FindRowStudentAndElement(int ACol, int ARow, TStudent*& student, TColElement*& element) const {
    student = FindStudent(_students, RowStudentId(*Grid, StudentColumn, ARow));
    element = FindElement(_elements, static_cast<unsigned int>(Grid->Objects(ACol, 0)));
}

// A click on a student who is not enrolled removes that cell's radio. Rows or values with an id or
// system of 0 are ignored.
void TLessonGrid4::OnRadioClick(int ACol, int ARow, int AIdx) {
    if (!Grid) return;
    TStudent* student = nullptr;
    TColElement* element = nullptr;
    FindRowStudentAndElement(ACol, ARow, student, element);
    if (!student || !element) return;
    if (!IsEnrolled(*student)) {
        Grid->RemoveRadio(ACol, ARow);
        return;
    }
    if (student->MokinioID == 0 || element->ID == 0 || element->PazymioSistemaID == 0) return;

    // A confirmed evaluation or a grade type below 1 is not written. The re-read below redraws the
    // stored state over the click.
    bool write = !student->PazymysPatv && student->PazymioTipasID >= 1;
    // With two options, index 0 writes a confirmed evaluation after a Yes. Index 1 writes an
    // unconfirmed one without a question. Otherwise, index 1 sets the confirmed flag.
    if (write && _twoOptionRadio && AIdx == 0)
        write = Global::RodytiZinute(Owner(), Question, Zinute::Question) == Zinute::Yes;
    bool written = false;
    if (write)
        written =
            WriteEvaluation(Owner(), *student,
                            SentGrade::OfCode(element->PazymioSistemaID, element->VertSistSkaitine,
                                              static_cast<int>(element->ID), _twoOptionRadio ? AIdx == 0 : AIdx == 1));
    else
        RefreshStudentPazymys(student->MokinioID);
    // The listener hears only about a write that was stored.
    if (written && Listener) Listener->OnPazymysChanged(student);
}

void TLessonGrid4::OnEditCellDone(int ACol, int ARow) {
    if (!Grid) return;
    const QString text = Grid->Cells(ACol, ARow);
    // An emptied cell sends nothing.
    if (text.isEmpty()) return;
    double value = 0;
    // Unparsable text shows message 185 and is wiped, before any student lookup.
    if (!ParseUserNumber(text, value)) {
        ShowInformation(Owner(), Lng(185));
        Grid->SetCells(ACol, ARow, QString());
        return;
    }
    TStudent* student = nullptr;
    TColElement* element = nullptr;
    FindRowStudentAndElement(ACol, ARow, student, element);
    // A student who is not enrolled cannot receive a typed value. The cell is simply emptied.
    if (student && !IsEnrolled(*student)) {
        Grid->SetCells(ACol, ARow, QString());
        return;
    }
    if (!student || !element || student->MokinioID == 0 || element->ID == 0 || element->PazymioSistemaID == 0) return;

    bool written = false;
    // For a confirmed evaluation, the re-read puts the stored value back over the typed text.
    if (!student->PazymysPatv && student->PazymioTipasID >= 1)
        written = WriteEvaluation(Owner(), *student,
                                  SentGrade::OfTyped(element->PazymioSistemaID, element->VertSistSkaitine, value,
                                                     element->ID, _twoOptionRadio));
    else
        RefreshStudentPazymys(student->MokinioID);
    if (written && Listener) Listener->OnPazymysChanged(student);
}

void TLessonGrid4::PatvirtintiIvertinima(unsigned int MokinioID, QWidget* form) {
    // An unsaved lesson has no id, so nothing can be confirmed.
    if (LessonID == 0) return;
    TStudent* student = FindStudent(_students, MokinioID);
    if (!student || student->MokinioID < 1 || student->PazymioTipasID < 1 || student->PazymioSistemaID == 0 ||
        student->PazymysPatv)
        return;

    // The stored evaluation is confirmed through the routine, only while it is the one shown: the
    // routine records the confirming teacher and the time as for every write.
    const SentGrade shown =
        SentGrade::OfCode(student->PazymioSistemaID, student->VertSistSkaitine, student->PazymysID, true);
    // The stored evaluation is re-sent as confirmed, using the record's system, numeric flag and
    // PazymysID.
    const int gradeType = student->PazymioTipasID;
    // True only when there is a connection and ExecSQL returns 0 or more.
    const auto confirm = [&] {
        TAbsDBConnect* connection = App().MainConnection;
        return connection && connection->ExecSQL(LessonGridSql::ConfirmTermGrade(
                                 LessonID, MokinioID, gradeType, shown.SystemId, shown.Numeric, shown.ListId)) >= 0;
    };
    const bool sent = ConfirmShownGrade(
        form, Question, LessonID, confirm, *student, [&] { return RefreshStudentPazymys(MokinioID); }, WriteFailed);
    // With two options, a confirmation that was not sent re-reads the row, so its radios show the
    // stored state again.
    if (!sent && _twoOptionRadio) RefreshStudentPazymys(student->MokinioID);
    if (sent && Listener) Listener->OnPazymysChanged(student);
}

// --- the button and colours ------------------------------------------------------------------

void TLessonGrid4::OnButtonClick(int ACol, int ARow) {
    // Any column of the row counts. Only enrolled students reach the listener, and only when there
    // is one.
    Q_UNUSED(ACol);
    if (!Grid || !Listener) return;
    if (TStudent* student = EnrolledStudentOfRow(*Grid, StudentColumn, ARow, _students))
        Listener->OnButtonClick4(student);
}

// Bold is used for the header row, the student column and the "*" cell of group node rows. The
// stored value column uses StoredValueFont.
void TLessonGrid4::OnGetCellColor(int ARow, int ACol, TGridDrawState, QColor& ABrush, TGridFont& AFont) {
    if (!Grid) return;
    if (ARow == 0 || ACol == StudentColumn || (ACol == StarColumn && Grid->IsNode(ARow))) {
        AFont.Font.setBold(true);
        return;
    }
    if (ACol == ValueColumn) {
        StoredValueFont(AFont);
        return;
    }
    const TStudent* student = FindStudent(_students, RowStudentId(*Grid, StudentColumn, ARow));
    // Students who had left by LessonDate get a red brush. PaintValueCell receives that brush
    // afterwards.
    if (student && HasLeft(*student, LessonDate)) ABrush = GridColors::clRed;
    PaintValueCell(*Grid, ACol, ARow, FirstValueColumn, _inputType, student, ABrush, AFont);
}
