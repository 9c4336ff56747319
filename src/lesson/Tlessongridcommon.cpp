/*
 * Holds the helpers that every lesson grid controller shares. These are record lookups by ID, the
 * steps that lay out a sheet (reset, size, fill, mark, group, fit), the colours of value cells,
 * the conversion between value codes and number text for the server, and the confirm and
 * lost-answer flows of grade writes. Grid cells link to the caller's Students and Elements vectors
 * only by stored objects. SizeForRecords writes the element IDs in row 0 that
 * FindColumnByHeaderObject reads, and PutStudent writes the student IDs that FindRowByObject and
 * RowStudentId read. FixAndFit follows GroupRows.
 */
#include "lesson/Tlessongridcommon.h"

#include <QLocale>
#include <QMessageBox>
#include <cmath>
#include <optional>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/Guard.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Unansweredchange.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Lessongridsql.h"
#include "lesson/Lessonsql.h"
#include "platform/AdvGrid.h"
#include "platform/CodePage.h"

namespace LessonGrid {

TDateTime NoDate() {
    // A date beyond any real lesson, so a lesson held before it never counts as after a leaving
    // date of 9999-12-31.
    return TDateTime::Encode(9999, 12, 31);
}

TStudent* FindStudent(const Students& students, unsigned int mokinioId) {
    // ID 0 returns null before the scan, so a record whose ID is 0 can never be found.
    if (mokinioId == 0) return nullptr;
    // A linear scan in which the first match wins when two records share an ID.
    for (const auto& student : students)
        if (student->MokinioID == mokinioId) return student.get();
    return nullptr;
}

TColElement* FindElement(const Elements& elements, unsigned int id) {
    if (id == 0) return nullptr;
    for (const auto& element : elements)
        if (element->ID == id) return element.get();
    return nullptr;
}

std::unique_ptr<TStudent> NewStudentCopy(const TStudent& s) {
    return std::make_unique<TStudent>(s.ArGrupe, s.GrupeKlaseID, s.GrupeKlaseName, s.MokinioID, s.MokinioName);
}

int FindRowByObject(const TAdvStringGrid& grid, int col, unsigned int id) {
    // Row 0 is the header, so the scan starts at row 1.
    for (int row = 1; row < grid.RowCount(); ++row) {
        const qintptr object = grid.Objects(col, row);
        // A zero object marks a cell without a record, so an id of 0 never matches.
        if (object != 0 && object == static_cast<qintptr>(id)) return row;
    }
    return -1;
}

int FindColumnByHeaderObject(const TAdvStringGrid& grid, unsigned int id) {
    for (int col = 0; col < grid.ColCount(); ++col) {
        const qintptr object = grid.Objects(col, 0);
        if (object != 0 && object == static_cast<qintptr>(id)) return col;
    }
    return -1;
}

unsigned int RowStudentId(const TAdvStringGrid& grid, int studentCol, int row) {
    // The header row gives 0, the same as a row whose student cell holds no object.
    return row > 0 ? static_cast<unsigned int>(grid.Objects(studentCol, row)) : 0;
}

TStudent* EnrolledStudentOfRow(const TAdvStringGrid& grid, int studentCol, int row, const Students& students) {
    const unsigned int studentId = RowStudentId(grid, studentCol, row);
    if (studentId == 0) return nullptr;
    TStudent* student = FindStudent(students, studentId);
    // A student who is not "Mokinys" is treated like a row without a student.
    return student && IsEnrolled(*student) ? student : nullptr;
}

void RowNoteHint(const TAdvStringGrid& grid, int studentCol, int row, const Students& students, QString& hint) {
    const unsigned int studentId = RowStudentId(grid, studentCol, row);
    if (studentId == 0) return;
    // The hint is left as it was when the student has no note.
    if (const QString pastaba = StudentHint(students, studentId); !pastaba.isEmpty()) hint = pastaba;
}

QString StudentHint(const Students& students, unsigned int mokinioId) {
    for (const auto& student : students)
        if (student->MokinioID == mokinioId && !student->Pastaba.isEmpty())
            return CodePage::ThroughWin1257(student->Pastaba);
    return {};
}

QString ValueCodeNumber(int code) {
    // Whole hundredths, so the text is exact: (code - 1000000) / 100 with two decimals.
    const long long hundredths = static_cast<long long>(code) - 1000000;
    // The sign is written separately: for 999950, hundredths is -50, and -50 / 100 would print
    // "0", losing the minus. The magnitude 50 gives "-0.50".
    const long long magnitude = hundredths < 0 ? -hundredths : hundredths;
    return QStringLiteral("%1%2.%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString ServerNumber(double value) {
    // QString::number ignores the locale, so 9.5 becomes "9.50" with a "." in every locale.
    return QString::number(value, 'f', 2);
}

bool ParseUserNumber(const QString& text, double& value) {
    // The default QLocale follows the user's settings, so "9,5" parses as 9.5 where a comma is the
    // decimal separator.
    QLocale locale;
    // With group separators rejected, "1,000" fails in a locale that uses the comma for grouping,
    // instead of reading as 1000.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    value = locale.toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

void FitColumns(TAdvStringGrid& grid, int nameCol) {
    // The minimum is applied before the auto-size, which then only widens.
    if (grid.ColWidths(nameCol) < App().LessonGridMinNameColWidth)
        grid.SetColWidths(nameCol, App().LessonGridMinNameColWidth);
    grid.AutoSizeColumns(true, App().LessonGridAutoSizeColPadding);
    // The auto-size also resizes column 0, so its 20-pixel width is put back afterwards.
    grid.SetColWidths(0, 20);
}

void ClearRecords(Students& students, Elements& elements) {
    students.clear();
    elements.clear();
}

void ResetGrid(TAdvStringGrid& grid, bool autoSizeAll) {
    // Batches the changes into one repaint. The grid is ungrouped before Clear so that grouping
    // rows are gone before the sizes are reset.
    grid.BeginUpdate();
    grid.UnGroup();
    grid.Clear();
    grid.SetRowCount(2);
    grid.SetColCount(2);
    grid.SetFixedCols(1);
    grid.SetColWidths(0, 20);
    grid.AutoSizeColumns(autoSizeAll, App().LessonGridAutoSizeColPadding);
    grid.EndUpdate();
}

void SizeForRecords(TAdvStringGrid& grid, int firstValueCol, const Elements& elements, int students) {
    const int count = static_cast<int>(elements.size());
    // At least one value column is kept. Example: firstValueCol 3 with 0 elements gives 4 columns,
    // and with 5 elements gives 8.
    grid.SetColCount(firstValueCol + std::max(count, 1));
    for (int i = 0; i < count; ++i) {
        grid.SetCells(firstValueCol + i, 0, elements[i]->Name);
        grid.SetObjects(firstValueCol + i, 0, elements[i]->ID);
    }
    // The header row plus at least one student row, so an empty class still shows one row.
    grid.SetRowCount(1 + std::max(students, 1));
}

void PutStudent(TAdvStringGrid& grid, int row, int nameCol, int buttonCol, const TStudent& student) {
    grid.SetObjects(nameCol, row, student.MokinioID);
    grid.SetCells(nameCol, row, student.MokinioName);
    grid.AddButton(buttonCol, row, 20, 16, QStringLiteral("*"), Qt::AlignLeft, Qt::AlignTop);
}

void GroupRows(TAdvStringGrid& grid, int groupCol) {
    // The sort settings are set before Group because grouping sorts by them. Rows with a blank
    // group cell go to the end.
    grid.SortSettings.AutoFormat = false;
    grid.SortSettings.AutoSortForGrouping = true;
    grid.SortSettings.IgnoreBlanks = true;
    grid.SortSettings.BlankPosLast = true;
    grid.SortSettings.Column = groupCol;
    grid.Group(groupCol);
}

void FixAndFit(TAdvStringGrid& grid, int fixedCols, int nameCol) {
    grid.SetFixedCols(fixedCols);
    FitColumns(grid, nameCol);
    grid.AutoSizeRows(true, App().LessonGridAutoSizeRowPadding);
}

void AddValueRadio(TAdvStringGrid& grid, int col, int row, bool twoOption) {
    // On a two-option sheet "P" is index 0 and "L" index 1. Otherwise the single blank item is
    // index 0, which is RadioChosen.
    grid.AddRadio(col, row, false,
                  twoOption ? QStringList{QStringLiteral("P"), QStringLiteral("L")} : QStringList{" "});
    // RadioNone (9) lies outside both item lists, so no item shows as chosen.
    grid.SetRadioIdx(col, row, RadioNone);
}

void FillValueCells(TAdvStringGrid& grid, int firstValueCol, int storedCol, const QString& inputType, bool twoOption) {
    for (int row = 1; row < grid.RowCount(); ++row)
        for (int col = firstValueCol; col < grid.ColCount(); ++col) {
            // Any other inputType leaves the value cells untouched.
            if (inputType == RadioMode) {
                AddValueRadio(grid, col, row, twoOption);
            } else if (inputType == EditMode) {
                // The editable cell starts out holding the row's value from storedCol.
                grid.SetCells(col, row, grid.Cells(storedCol, row));
                grid.SetEditable(col, row, true);
            }
        }
}

void MarkStoredValue(TAdvStringGrid& grid, int studentCol, const Students& students, const Elements& elements,
                     unsigned int studentId, unsigned int elementId, bool twoOption) {
    const int row = FindRowByObject(grid, studentCol, studentId);
    const int col = FindColumnByHeaderObject(grid, elementId);
    // A row of 0 or less means the header or no matching row, and a column of -1 means no matching
    // header.
    if (row <= 0 || col < 0) return;
    const TStudent* student = FindStudent(students, studentId);
    const TColElement* element = FindElement(elements, elementId);
    if (!student || !element) return;
    // Only the pair that is the student's stored value marks a cell.
    if (student->PazymioSistemaID != element->PazymioSistemaID || student->PazymysID != static_cast<int>(element->ID))
        return;
    // A two-option radio shows confirmed as index 0 and unconfirmed as index 1. A one-item radio
    // is chosen only while the value is unconfirmed.
    if (twoOption)
        grid.SetRadioIdx(col, row, student->PazymysPatv ? 0 : 1);
    else
        grid.SetRadioIdx(col, row, student->PazymysPatv ? RadioNone : RadioChosen);
    // PaintValueCell colours the cell from this object: CurrentValue yellow, ConfirmedValue green.
    grid.SetObjects(col, row, student->PazymysPatv ? ConfirmedValue : CurrentValue);
}

void ShowConfirmedRow(TAdvStringGrid& grid, int row, int valueCol, const QString& comment, const QString& value,
                      int nameCol) {
    // A confirmed value leaves the row without radios: it shows as text and takes no click.
    TGridUpdate update(grid);
    bool rebuilt = false;
    // Only radio cells are touched. A valueCol of -1 never matches, so its radio is removed
    // without any text being written.
    for (int col = 0; col < grid.ColCount(); ++col) {
        if (!grid.IsRadio(col, row)) continue;
        grid.RemoveRadio(col, row);
        grid.RemoveComment(col, row);
        if (col == valueCol) {
            grid.AddComment(col, row, comment);
            grid.SetCells(col, row, value);
            rebuilt = true;
        }
    }
    // Columns are refitted only when text was written, because only then can the widths change.
    if (rebuilt) FitColumns(grid, nameCol);
    grid.AutoSizeRows(true, App().LessonGridAutoSizeRowPadding);
}

void StoredValueFont(TGridFont& font) {
    font.Font.setBold(true);
    font.Font.setPointSize(11);
    font.Color = GridColors::clRed;
}

void PaintValueCell(const TAdvStringGrid& grid, int col, int row, int firstValueCol, const QString& inputType,
                    const TStudent* student, QColor& brush, TGridFont& font) {
    const qintptr object = grid.Objects(col, row);
    if (grid.IsRadio(col, row)) {
        const int index = grid.RadioIdx(col, row);
        // RadioNone (9) is the only index that counts as nothing chosen.
        const bool chosen = index == 0 || index == 1;
        // Example: with firstValueCol 3, column 7 gives k = 5 and column 12 gives k = 10. Those
        // columns are banded when no radio item is chosen.
        const int k = col - (firstValueCol - 1);  // 1 = the first value column
        // A chosen radio whose cell has no object (object 0) keeps the default brush.
        if (chosen && object != 0)
            brush = object == CurrentValue ? GridColors::clYellow : GridColors::clMoneyGreen;
        else if (!chosen && k >= 1 && k % 5 == 0)
            brush = App().LessonGridBandColor;
    } else if (col >= firstValueCol && object == ConfirmedValue) {
        // The cell object set by MarkStoredValue stays after ShowConfirmedRow removes the radio,
        // and that object picks this green.
        brush = GridColors::clMoneyGreen;
        font.Font.setBold(true);
        font.Font.setPointSize(11);
    }
    // In edit mode this replaces any earlier brush. A typed cell takes its colour from the
    // student's confirmed flag, and a null student leaves it unchanged.
    if (inputType == EditMode && col >= firstValueCol && !grid.Cells(col, row).isEmpty() && student)
        brush = student->PazymysPatv ? GridColors::clMoneyGreen : GridColors::clYellow;
}

void InstallSheetFormats(TAdvStringGrid& grid) {
    // The column is ignored, so every column sorts as Unicode text.
    grid.OnGetFormat = [](int, TSortStyle& style, QString&, QString&) { style = ssUnicode; };
    grid.OnGetEditorType = [](int, int, TEditorType& editor) { editor = edUniEdit; };
    grid.OnGetAlignment = [](int row, int, Qt::Alignment& hAlign, Qt::Alignment&) {
        if (row == 0) hAlign = Qt::AlignHCenter;
    };
}

void RemoveHandlers(TAdvStringGrid& grid) {
    // The lambdas installed by InstallSheet hold a raw sheet pointer, so they must be cleared
    // before that sheet is destroyed.
    grid.OnGetFormat = nullptr;
    grid.OnGetEditorType = nullptr;
    grid.OnRadioClick = nullptr;
    grid.OnCheckBoxClick = nullptr;
    grid.OnGetAlignment = nullptr;
    grid.OnGetCellColor = nullptr;
    grid.OnButtonClick = nullptr;
    grid.OnEditCellDone = nullptr;
    grid.OnGridHint = nullptr;
}

namespace {

// The grade shown was changed or deleted by another copy of the program before the confirm came.
constexpr int ChangedMeanwhileText = 990;
// The write's own text for a locked semester.
constexpr int SemesterLockedText = 180;

}  // namespace

// Example: OfCode(s, true, 1000950, c) gives Numeric "9.50" with ListId "NULL". A list system
// keeps the code itself as ListId.
SentGrade SentGrade::OfCode(int systemId, bool numeric, int code, bool confirmed) {
    SentGrade grade;
    grade.SystemId = systemId;
    if (numeric)
        grade.Numeric = ValueCodeNumber(code);
    else
        grade.ListId = QString::number(code);
    grade.Confirmed = confirmed;
    return grade;
}

SentGrade SentGrade::OfTyped(int systemId, bool numeric, double typed, unsigned int listId, bool confirmed) {
    // The grade is built as a list grade first. A numeric system then replaces it with the typed
    // number and sets ListId back to "NULL": a typed 9.5 gives "9.50".
    SentGrade grade = OfCode(systemId, false, static_cast<int>(listId), confirmed);
    if (numeric) {
        grade.Numeric = ServerNumber(typed);
        grade.ListId = QStringLiteral("NULL");
    }
    return grade;
}

bool SentGrade::ShownBy(const TStudent& row) const {
    // The code of a number: whole hundredths above 1000000, as the server makes it.
    const long long code =
        ListId != QLatin1String("NULL") ? ListId.toLongLong() : std::llround(Numeric.toDouble() * 100) + 1000000;
    // A system of 0 is a row without a grade, so it never matches.
    return row.PazymioSistemaID != 0 && row.PazymioSistemaID == SystemId && row.PazymysID == code &&
           row.PazymysPatv == Confirmed;
}

bool WriteAnswerLost() {
    // Without a main connection the answer cannot have been lost.
    TAbsDBConnect* connection = App().MainConnection;
    return connection && connection->AnswerLost();
}

bool SettleLostGradeWrite(QWidget* parent, bool answerLost, const std::function<bool()>& reread,
                          const std::function<bool()>& meant, int storedText) {
    // Returns false with nothing done, so the caller handles a refusal itself.
    if (!answerLost) return false;
    // The lookup gives no answer (nullopt) when the row could not be read, so meant is never asked
    // about a row that was not refreshed.
    const UnansweredChange::Outcome outcome = UnansweredChange::Settle(true, [&]() -> std::optional<bool> {
        if (!reread()) return std::nullopt;
        return meant();
    });
    // A row that does not show the write says only that it is not known: another copy may have
    // changed it after the write was done.
    UnansweredChange::Tell(
        parent, outcome == UnansweredChange::Outcome::NotStored ? UnansweredChange::Outcome::Unknown : outcome,
        storedText);
    return true;
}

bool ConfirmShownGrade(QWidget* parent, const QString& question, unsigned int lessonId,
                       const std::function<bool()>& confirm, TStudent& row, const std::function<bool()>& reread,
                       const QString& failedText) {
    if (Global::RodytiZinute(parent, question, Zinute::Question) != Zinute::Yes) return false;
    // The shown grade is saved before confirm runs, because reread overwrites row.
    const int shownSystem = row.PazymioSistemaID;
    const int shownCode = row.PazymysID;
    const bool confirmed = Guarded(false, confirm);
    // Compares only the system and the code. The confirmed flag is checked separately by each
    // case.
    const auto stillShown = [&] { return row.PazymioSistemaID == shownSystem && row.PazymysID == shownCode; };
    // A lost answer counts as stored only if the same grade is still shown and is now confirmed.
    if (!confirmed && SettleLostGradeWrite(
                          parent, WriteAnswerLost(), reread, [&] { return stillShown() && row.PazymysPatv; },
                          UnansweredChange::StoredText))
        return true;
    // The row shows what is stored now, whatever became of the confirm.
    const bool read = reread();
    // A confirmed grade needs no message once the row is reread.
    if (confirmed) return true;
    // A grade that changed meanwhile gets the 990 warning and no refusal text.
    if (read && !stillShown()) {
        Global::RodytiZinute(parent, Lng(ChangedMeanwhileText), Zinute::Warning);
    } else if (!read || !row.PazymysPatv) {
        // Still the grade shown, and still not confirmed (or not to be read): the server would not
        // have it confirmed, or could not be asked.
        TellGradeRefused(parent, lessonId, failedText);
    }
    // Otherwise another copy confirmed the grade shown meanwhile: it is confirmed, as asked.
    return true;
}

void TellGradeRefused(QWidget* parent, unsigned int lessonId, const QString& text) {
    LessonSql::TellRefused(parent, App().MainConnection, lessonId, Lng(SemesterLockedText), text);
}

namespace {
std::function<void(QWidget*, const QString&)>& InformationBox() {
    // A function-local static shared by every caller. It stays empty until SetInformationBox fills
    // it.
    static std::function<void(QWidget*, const QString&)> box;
    return box;
}
}  // namespace

void ShowInformation(QWidget* parent, const QString& text) {
    // A copy of the function is taken. An empty box falls through to QMessageBox.
    if (auto box = InformationBox()) {
        box(parent, text);
        return;
    }
    QMessageBox::information(parent, QString(), text, QMessageBox::Ok);
}

void SetInformationBox(std::function<void(QWidget*, const QString&)> box) {
    // Passing an empty function puts the QMessageBox path back.
    InformationBox() = std::move(box);
}

}  // namespace LessonGrid
