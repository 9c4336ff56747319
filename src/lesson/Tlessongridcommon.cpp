#include "lesson/Tlessongridcommon.h"

#include <QLocale>
#include <QMessageBox>
#include <cmath>

#include "core/App.h"
#include "platform/AdvGrid.h"
#include "platform/CodePage.h"

namespace LessonGrid {

TDateTime NoDate() { return TDateTime::Encode(9999, 12, 31); }

TStudent* FindStudent(const Students& students, unsigned int mokinioId) {
    if (mokinioId == 0) return nullptr;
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

int FindRowByObject(const TAdvStringGrid& grid, int col, unsigned int id) {
    for (int row = 1; row < grid.RowCount(); ++row) {
        const qintptr object = grid.Objects(col, row);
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
    return row > 0 ? static_cast<unsigned int>(grid.Objects(studentCol, row)) : 0;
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
    const long long magnitude = hundredths < 0 ? -hundredths : hundredths;
    return QStringLiteral("%1%2.%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString ServerNumber(double value) { return QString::number(value, 'f', 2); }

bool ParseUserNumber(const QString& text, double& value) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    value = locale.toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

void FitColumns(TAdvStringGrid& grid, int nameCol) {
    if (grid.ColWidths(nameCol) < App().LessonGridMinNameColWidth)
        grid.SetColWidths(nameCol, App().LessonGridMinNameColWidth);
    grid.AutoSizeColumns(true, App().LessonGridAutoSizeColPadding);
    grid.SetColWidths(0, 20);
}

void InstallSheetFormats(TAdvStringGrid& grid) {
    grid.OnGetFormat = [](int, TSortStyle& style, QString&, QString&) { style = ssUnicode; };
    grid.OnGetEditorType = [](int, int, TEditorType& editor) { editor = edUniEdit; };
    grid.OnGetAlignment = [](int row, int, Qt::Alignment& hAlign, Qt::Alignment&) {
        if (row == 0) hAlign = Qt::AlignHCenter;
    };
}

void RemoveHandlers(TAdvStringGrid& grid) {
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
std::function<void(QWidget*, const QString&)>& InformationBox() {
    static std::function<void(QWidget*, const QString&)> box;
    return box;
}
}  // namespace

void ShowInformation(QWidget* parent, const QString& text) {
    if (auto box = InformationBox()) {
        box(parent, text);
        return;
    }
    QMessageBox::information(parent, QString(), text, QMessageBox::Ok);
}

void SetInformationBox(std::function<void(QWidget*, const QString&)> box) { InformationBox() = std::move(box); }

}  // namespace LessonGrid
