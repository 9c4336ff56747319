#include "lesson/Tlessongrid4.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <cmath>
#include <stdexcept>

#include "core/App.h"
#include "core/GlobalFormats.h"
#include "core/GlobalLoaders.h"
#include "core/Klasesconfig.h"
#include "core/db/Dbguard.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "platform/CodePage.h"

using namespace LessonGrid;

namespace {

// Columns before grouping on the class/group column ...
constexpr int GroupColumn = 2;
constexpr int StudentColumnBefore = 3;
constexpr int GradesColumnBefore = 4;
constexpr int AverageColumnBefore = 5;
constexpr int ValueColumnBefore = 6;
constexpr int CumulativeColumnBefore = 7;
constexpr int FirstValueColumnBefore = 8;
// ... and after it.
constexpr int StarColumn = 1;
constexpr int StudentColumn = 2;
constexpr int GradesColumn = 3;
constexpr int AverageColumn = 4;
constexpr int ValueColumn = 5;
constexpr int CumulativeColumn = 6;
constexpr int FirstValueColumn = 7;
constexpr int FixedColumns = 7;

// Value cell objects.
constexpr int CurrentEvaluation = 1;
constexpr int ConfirmedEvaluation = 2;

// Grids of the lines of the all-grades cell: at most this many characters of grade text.
constexpr int GradesLineLength = 30;

const QString RadioMode = QStringLiteral("radio");
const QString EditMode = QStringLiteral("edit");

// What the server sends for "no cumulative value".
const QString NoCumulative = QStringLiteral("0,00");

bool IsChecked(const QCheckBox* box) { return box && box->isChecked(); }

QString Flag(const QCheckBox* box) { return IsChecked(box) ? QStringLiteral("1") : QStringLiteral("0"); }

QString LevelName(int level) { return Global::VertinimoLygisName(static_cast<unsigned int>(level)); }

}  // namespace

TLessonGrid4::TLessonGrid4(unsigned int lessonId, TAdvStringGrid* grid, TLessonGrid4OnCheck* listener,
                           bool twoOptionRadio, QCheckBox* chMetShowAll, QCheckBox* chMetApjungtiModulius,
                           QCheckBox* chMetApjungtiModulinesDisciplinas, QComboBox* cbMetApjungtiUzsiemimus,
                           QCheckBox* chMetSumuotiIvertinimus)
    : LessonID(lessonId), LessonDate(NoDate()), Grid(grid), Listener(listener), ChMetShowAll(chMetShowAll),
      ChMetApjungtiModulius(chMetApjungtiModulius), CbMetApjungtiUzsiemimus(cbMetApjungtiUzsiemimus),
      ChMetSumuotiIvertinimus(chMetSumuotiIvertinimus),
      ChMetApjungtiModulinesDisciplinas(chMetApjungtiModulinesDisciplinas), _twoOptionRadio(twoOptionRadio) {
    GuardedVoid("TLessonGrid4::Ctor(TAdvStringGrid *grid)", nullptr, [&] {
        Question = Lng(184);
        WriteFailed = Lng(178);
        GradesHeader = Lng(618);
        AllGradesHeader = Lng(619);
        _valueHeader = Lng(620);
        CumulativeHeader = Lng(617);
        AverageHeader = Lng(621);
        SumHeader = Lng(442);
        if (!Grid) return;
        Grid->HintShowCells = true;
        InstallSheetFormats(*Grid);
        Grid->OnRadioClick = [this](int c, int r, int i) { OnRadioClick(c, r, i); };
        Grid->OnGetCellColor = [this](int r, int c, TGridDrawState s, QColor& b, TGridFont& f) {
            OnGetCellColor(r, c, s, b, f);
        };
        Grid->OnButtonClick = [this](int c, int r) { OnButtonClick(c, r); };
        Grid->OnEditCellDone = [this](int c, int r) { OnEditCellDone(c, r); };
        ClearGrid();
    });
}

TLessonGrid4::~TLessonGrid4() {
    GuardedVoid("TLessonGrid4::Dtor()", "Important, may cause memory leaks.", [&] {
        LessonID = 0;
        _pazymiuTipasID = 0;
        ClearDataArrays();
        if (Grid) RemoveHandlers(*Grid);
        Grid = nullptr;
        Listener = nullptr;
        Question.clear();
    });
}

QWidget* TLessonGrid4::Owner() const { return Grid ? Grid->window() : nullptr; }

// --- loading ---------------------------------------------------------------------------------

void TLessonGrid4::LoadGrid(DynamicArray<TStudent*> students, DynamicArray<TColElement*> elements,
                            DynamicArray<TSelectedElem> selected, int pazymiuTipasID, const QString& inputType,
                            bool sumMode, int averageMode, bool showAll, const QString& valueHeader) {
    _inputType = inputType;
    _pazymiuTipasID = pazymiuTipasID;
    _showAll = showAll;
    if (!valueHeader.isEmpty()) _valueHeader = valueHeader;
    GuardedVoid(
        "TLessonGrid4::LoadGrid(DynamicArray<TStudent *> students, DynamicArray<TColElement *> elements)", nullptr,
        [&] {
            try {
                ClearDataArrays();
                CopyNonNull(students, _students, [](const TStudent& s) {
                    auto copy = std::make_unique<TStudent>(s.ArGrupe, s.GrupeKlaseID, s.GrupeKlaseName, s.MokinioID,
                                                           s.MokinioName);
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
                CopyNonNull(elements, _elements, [](const TColElement& e) {
                    return std::make_unique<TColElement>(e.ID, e.Name, e.PazymioSistemaID, e.VertSistSkaitine);
                });
                LoadStudentsToGrid(selected, sumMode, averageMode);
            } catch (...) {
                ClearDataArrays();
                throw;
            }
        });
}

void TLessonGrid4::LoadGrid(DynamicArray<TStudent*> students, DynamicArray<TColElement*> elements,
                            DynamicArray<TSelectedElem> selected, int pazymiuTipasID, const QString& inputType,
                            bool sumMode, bool /*gradingStepIsOne*/, int averageMode, bool showAll,
                            const QString& valueHeader) {
    LoadGrid(std::move(students), std::move(elements), std::move(selected), pazymiuTipasID, inputType, sumMode,
             averageMode, showAll, valueHeader);
}

void TLessonGrid4::ClearDataArrays() {
    GuardedVoid("TLessonGrid4::ClearDataArrays()", "[_students] Important, may cause memory leaks.",
                [&] { _students.clear(); });
    GuardedVoid("TLessonGrid4::ClearDataArrays()", "[_elements] Important, may cause memory leaks.",
                [&] { _elements.clear(); });
}

void TLessonGrid4::ClearGrid() {
    if (!Grid) return;
    Grid->BeginUpdate();
    GuardedVoid("TLessonGrid4::ClearGrid()", nullptr, [&] {
        Grid->UnGroup();
        Grid->Clear();
        Grid->SetRowCount(2);
        Grid->SetColCount(2);
        Grid->SetFixedCols(1);
        Grid->SetColWidths(0, 20);
        Grid->AutoSizeColumns(true, App().LessonGridAutoSizeColPadding);
    });
    Grid->EndUpdate();
}

void TLessonGrid4::AddValueRadio(int col, int row) {
    Grid->AddRadio(col, row, false,
                   _twoOptionRadio ? QStringList{QStringLiteral("P"), QStringLiteral("L")} : QStringList{" "});
    Grid->SetRadioIdx(col, row, RadioNone);
}

QString TLessonGrid4::AverageText(const TStudent& student) const {
    if (_sumMode) return student.SumaVisi;
    if (_averageMode == 1) return LevelName(student.VidurkisZod);
    if (_averageMode == 2) return LevelName(student.VidurkisSktAndZod);
    return student.Vidurkis;
}

void TLessonGrid4::LoadStudentsToGrid(const DynamicArray<TSelectedElem>& selected, bool sumMode, int averageMode) {
    ClearGrid();
    if (!Grid) return;
    Grid->BeginUpdate();
    const bool ok = Guarded("TLessonGrid4::LoadStudentsToGrid()", false, [&] {
        const int elements = static_cast<int>(_elements.size());
        const int students = static_cast<int>(_students.size());
        Grid->SetColCount(FirstValueColumnBefore + std::max(elements, 1));
        for (int i = 0; i < elements; ++i) {
            Grid->SetCells(FirstValueColumnBefore + i, 0, _elements[i]->Name);
            Grid->SetObjects(FirstValueColumnBefore + i, 0, _elements[i]->ID);
        }
        Grid->SetRowCount(1 + std::max(students, 1));
        _sumMode = sumMode;
        if (!sumMode) _averageMode = averageMode;
        bool anyCumulative = false;
        for (int i = 0; i < students; ++i) {
            const TStudent& student = *_students[i];
            const int row = i + 1;
            Grid->SetObjects(StudentColumnBefore, row, student.MokinioID);
            Grid->SetCells(StudentColumnBefore, row, student.MokinioName);
            Grid->AddButton(StarColumn, row, 20, 16, QStringLiteral("*"), Qt::AlignLeft, Qt::AlignTop);
            Grid->SetCells(GroupColumn, row, student.GrupeKlaseName);
            Grid->SetCells(GradesColumnBefore, row,
                           CodePage::ThroughWin1257(FormatPazymiaiVisi(student.PazymiaiVisi,
                                                                       student.PazymiaiVisiSpalvos)));
            const QString cumulative = sumMode ? student.KaupiamasisSuma : student.Kaupiamasis;
            Grid->SetCells(AverageColumnBefore, row, AverageText(student));
            Grid->SetCells(CumulativeColumnBefore, row, cumulative);
            Grid->SetCells(ValueColumnBefore, row, student.Pazymys_Value);
            anyCumulative = anyCumulative || !cumulative.isEmpty();
        }
        Grid->SetCells(CumulativeColumnBefore, 0, anyCumulative ? CumulativeHeader : QString());
        if (students > 0 && elements > 0) {
            for (int row = 1; row < Grid->RowCount(); ++row)
                for (int col = FirstValueColumnBefore; col < Grid->ColCount(); ++col) {
                    if (_inputType == RadioMode) {
                        AddValueRadio(col, row);
                    } else if (_inputType == EditMode) {
                        Grid->SetCells(col, row, Grid->Cells(ValueColumnBefore, row));
                        Grid->SetEditable(col, row, true);
                    }
                }
        }
        Grid->SortSettings.AutoFormat = false;
        Grid->SortSettings.AutoSortForGrouping = true;
        Grid->SortSettings.IgnoreBlanks = true;
        Grid->SortSettings.BlankPosLast = true;
        Grid->SortSettings.Column = GroupColumn;
        Grid->Group(GroupColumn);
        Grid->SetCells(GradesColumn, 0, _showAll ? AllGradesHeader : GradesHeader);
        RefreshTotalAverage();
        Grid->SetCells(ValueColumn, 0, _valueHeader);
        Grid->SetFixedCols(FixedColumns);
        FitColumns(*Grid, StudentColumn);
        Grid->AutoSizeRows(true, App().LessonGridAutoSizeRowPadding);
        for (const TSelectedElem& choice : selected) SelectElement(choice.MokinioID, choice.ElementID);
        return true;
    });
    Grid->EndUpdate();
    if (!ok) {
        ClearGrid();
        return;
    }
    for (int row = 0; row < Grid->RowCount(); ++row) ApdorotiEilute(row);
}

QString TLessonGrid4::FormatPazymiaiVisi(const QString& PazymiaiVisi, const QString& PazymiaiVisiSpalvos) {
    const QStringList grades = Global::SplitText(PazymiaiVisi, QStringLiteral(","));
    const QStringList colours = Global::SplitText(PazymiaiVisiSpalvos, QStringLiteral(","));
    if (grades.size() != colours.size()) return PazymiaiVisi;
    QString result;
    qsizetype lineLength = 0;
    for (qsizetype i = 0; i < grades.size(); ++i) {
        QString separator;
        qsizetype separatorLength = 0;
        if (!result.isEmpty()) {
            separator = QStringLiteral(", ");
            separatorLength = 2;
        }
        if (lineLength + separatorLength + grades[i].size() > GradesLineLength) {
            separator = QStringLiteral("<br/>");
            separatorLength = 0;
            lineLength = 0;
        }
        lineLength += separatorLength + grades[i].size();
        result += separator + Global::HtmlColorText(grades[i], colours[i], false);
    }
    return result;
}

void TLessonGrid4::RefreshTotalAverage() {
    GuardedVoid("TLessonGrid4::RefreshTotalAverage()", nullptr, [&] {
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
            if (_averageMode > 0) {
                _totalAverage = LevelName(static_cast<int>(std::floor(static_cast<float>(sum / count))));
            } else {
                QLocale locale;
                locale.setNumberOptions(QLocale::OmitGroupSeparator);
                _totalAverage = locale.toString(sum / count, 'f', 2);
            }
        }
        if (!Grid) return;
        QString header;
        if (IsChecked(ChMetSumuotiIvertinimus))
            header = SumHeader;
        else
            header = AverageHeader + QLatin1Char('\n') +
                     (_totalAverage.isEmpty() ? QStringLiteral("(-)") : QStringLiteral("(%1)").arg(_totalAverage));
        Grid->SetCells(AverageColumn, 0, header);
    });
}

void TLessonGrid4::SelectElement(unsigned int studentId, unsigned int elementId) {
    GuardedVoid("TLessonGrid4::SelectElement(unsigned int studentId, unsigned int elementId)", nullptr, [&] {
        if (!Grid) return;
        const int row = FindRowByObject(*Grid, StudentColumn, studentId);
        const int col = FindColumnByHeaderObject(*Grid, elementId);
        if (row <= 0 || col < 0) return;
        const TStudent* student = FindStudent(_students, studentId);
        const TColElement* element = FindElement(_elements, elementId);
        if (!student || !element) return;
        // Only the pair that is the student's stored evaluation marks a cell.
        if (student->PazymioSistemaID != element->PazymioSistemaID ||
            student->PazymysID != static_cast<int>(element->ID))
            return;
        if (_twoOptionRadio)
            Grid->SetRadioIdx(col, row, student->PazymysPatv ? 0 : 1);
        else
            Grid->SetRadioIdx(col, row, student->PazymysPatv ? RadioNone : RadioChosen);
        Grid->SetObjects(col, row, student->PazymysPatv ? ConfirmedEvaluation : CurrentEvaluation);
    });
}

void TLessonGrid4::ApdorotiEilute(int ARow) {
    if (!Grid || ARow <= 0) return;
    GuardedVoid("TLessonGrid4::ApdorotiEilute(unsigned int ARow)", nullptr, [&] {
        const TStudent* student = FindStudent(_students, RowStudentId(*Grid, StudentColumn, ARow));
        if (!student || student->PazymioSistemaID == 0 || !student->PazymysPatv) return;

        int evaluationCol = -1;
        for (int col = 0; col < Grid->ColCount() && evaluationCol < 0; ++col) {
            const qintptr object = Grid->Objects(col, 0);
            if (object == 0 || object != student->PazymysID) continue;
            const TColElement* element = FindElement(_elements, static_cast<unsigned int>(object));
            if (element && element->PazymioSistemaID == student->PazymioSistemaID) evaluationCol = col;
        }
        // A confirmed evaluation leaves the row without radios: it shows as text and takes no click.
        TGridUpdate update(*Grid);
        bool rebuilt = false;
        for (int col = 0; col < Grid->ColCount(); ++col) {
            if (!Grid->IsRadio(col, ARow)) continue;
            Grid->RemoveRadio(col, ARow);
            Grid->RemoveComment(col, ARow);
            if (col == evaluationCol) {
                Grid->AddComment(col, ARow, CodePage::ThroughWin1257(student->Pazymys_Value));
                Grid->SetCells(col, ARow, student->Pazymys_Value);
                rebuilt = true;
            }
        }
        if (rebuilt) FitColumns(*Grid, StudentColumn);
        Grid->AutoSizeRows(true, App().LessonGridAutoSizeRowPadding);
    });
}

// --- re-reading a row ------------------------------------------------------------------------

QString TLessonGrid4::ReadStatement(unsigned int studentId) const {
    TAbsDBConnect* connection = App().MainConnection;
    const QString separator = connection ? connection->Escape(QString(QLocale().decimalPoint())) : QString();
    int activity = 0;
    if (CbMetApjungtiUzsiemimus && CbMetApjungtiUzsiemimus->currentIndex() >= 0)
        activity = std::max(0, CbMetApjungtiUzsiemimus->currentData(Qt::UserRole).toInt());
    return QStringLiteral("CALL VESMAR_GET_AMSEM_VERT_ONE_MOK_CPP(") + QString::number(LessonID) +
           QStringLiteral(", ") + QString::number(studentId) + QStringLiteral(", ") +
           QString::number(_pazymiuTipasID) + QStringLiteral(", '") + separator + QStringLiteral("', ") +
           Flag(ChMetShowAll) + QStringLiteral(", ") + Flag(ChMetApjungtiModulius) + QStringLiteral(", ") +
           Flag(ChMetApjungtiModulinesDisciplinas) + QStringLiteral(", ") + QString::number(activity) +
           QStringLiteral(");");
}

void TLessonGrid4::RefreshStudentPazymys(unsigned int StudentId) {
    if (!Grid) return;
    GuardedVoid("TLessonGrid4::RefreshStudentPazymys(unsigned int StudentId)", nullptr, [&] {
        TStudent* student = FindStudent(_students, StudentId);
        if (!student) return;
        const int row = FindRowByObject(*Grid, StudentColumn, StudentId);
        if (row <= 0) return;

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
                if (col < FirstValueColumn) continue;
                // Value cells get their radio back as the load made them (only with elements).
                if (_inputType == RadioMode && !_elements.empty() && !Grid->IsRadio(col, row)) AddValueRadio(col, row);
                Grid->SetObjects(col, row, 0);
                Grid->SetCells(col, row, QString());
                Grid->RemoveComment(col, row);
            }
        }

        // A failed read leaves the reset record; nothing is reported.
        try {
            QueryPtr query = Global::NewMainQuery();
            if (query->IsValid() && query->Open(ReadStatement(StudentId)) && !query->IsEmpty()) {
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
                    student->Kaupiamasis = cumulative == NoCumulative ? QString() : cumulative;
                    student->KaupiamasisSuma = cumulativeSum == NoCumulative ? QString() : cumulativeSum;
                    if (query->AsFloat("VertSistZingsnis") == 1) {
                        // Whole numbers: the sum without decimals.
                        const QString text = query->AsWideString("SumaVisi");
                        const auto value = static_cast<float>(query->AsFloat("SumaVisi"));
                        student->SumaVisi = text.isEmpty() ? QString() : QString::number(value, 'f', 0);
                    } else {
                        student->SumaVisi = query->AsWideString("SumaVisi");
                    }
                    SelectElement(StudentId, static_cast<unsigned int>(student->PazymysID));
                }
            }
        } catch (...) {
        }

        Grid->SetCells(GradesColumn, row,
                       CodePage::ThroughWin1257(FormatPazymiaiVisi(student->PazymiaiVisi,
                                                                   student->PazymiaiVisiSpalvos)));
        const QString cumulative = _sumMode ? student->KaupiamasisSuma : student->Kaupiamasis;
        Grid->SetCells(AverageColumn, row, AverageText(*student));
        Grid->SetCells(CumulativeColumn, row, cumulative);
        if (!cumulative.isEmpty()) Grid->SetCells(CumulativeColumn, 0, CumulativeHeader);
        Grid->SetCells(ValueColumn, row, student->Pazymys_Value);
        if (_inputType == EditMode && !_elements.empty())
            for (int col = FirstValueColumn; col < Grid->ColCount(); ++col)
                Grid->SetCells(col, row, student->Pazymys_Value);
        ApdorotiEilute(row);
        RefreshTotalAverage();

        {
            TGridUpdate update(*Grid);
            Grid->AutoSizeRows(true, App().LessonGridAutoSizeRowPadding);
            if (hadEvaluation) FitColumns(*Grid, StudentColumn);
        }
        Grid->RepaintRow(row);
    });
}

// --- writing an evaluation -------------------------------------------------------------------

bool TLessonGrid4::WriteEvaluation(QWidget* parent, const TStudent& student, int systemId,
                                   const QString& numericValue, const QString& listValueId, bool confirmed) {
    int result = -1;
    if (TAbsDBConnect* connection = App().MainConnection) {
        result = connection->ExecSQL(
            QStringLiteral("CALL VESMAR_IVERTINTI_AMSEM(") + QString::number(LessonID) + QStringLiteral(", ") +
            QString::number(student.MokinioID) + QStringLiteral(", ") + QString::number(systemId) +
            QStringLiteral(", ") + numericValue + QStringLiteral(", ") + listValueId + QStringLiteral(", ") +
            (confirmed ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(", ") +
            QString::number(student.PazymioTipasID) + QStringLiteral(", '');"));
    }
    // The server refuses what it cannot store (a confirmed evaluation, a locked semester, a value
    // of another system): the teacher must not take the re-read row for a saved one.
    if (result == -1) {
        Global::RodytiZinute(parent, WriteFailed, 1);
        return false;
    }
    return true;
}

void TLessonGrid4::FindRowStudentAndElement(int ACol, int ARow, TStudent*& student, TColElement*& element) const {
    student = FindStudent(_students, RowStudentId(*Grid, StudentColumn, ARow));
    element = FindElement(_elements, static_cast<unsigned int>(Grid->Objects(ACol, 0)));
}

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

    bool write = !student->PazymysPatv && student->PazymioTipasID >= 1;
    if (write && _twoOptionRadio && AIdx == 0) write = Global::RodytiZinute(Owner(), Question, 3) == 1;
    bool written = false;
    if (write) {
        const bool numeric = element->VertSistSkaitine;
        const bool confirmed = _twoOptionRadio ? AIdx == 0 : AIdx == 1;
        written = WriteEvaluation(Owner(), *student, element->PazymioSistemaID,
                                  numeric ? ValueCodeNumber(static_cast<int>(element->ID)) : QStringLiteral("NULL"),
                                  numeric ? QStringLiteral("NULL") : QString::number(element->ID), confirmed);
    }
    RefreshStudentPazymys(student->MokinioID);
    if (written && Listener) Listener->OnPazymysChanged(student);
}

void TLessonGrid4::OnEditCellDone(int ACol, int ARow) {
    if (!Grid) return;
    const QString text = Grid->Cells(ACol, ARow);
    if (text.isEmpty()) return;
    try {
        double value = 0;
        if (!ParseUserNumber(text, value)) throw std::invalid_argument("not a number");
        TStudent* student = nullptr;
        TColElement* element = nullptr;
        FindRowStudentAndElement(ACol, ARow, student, element);
        if (student && !IsEnrolled(*student)) {
            Grid->SetCells(ACol, ARow, QString());
            return;
        }
        if (!student || !element || student->MokinioID == 0 || element->ID == 0 || element->PazymioSistemaID == 0)
            return;

        bool written = false;
        if (!student->PazymysPatv && student->PazymioTipasID >= 1) {
            const bool numeric = element->VertSistSkaitine;
            written = WriteEvaluation(Owner(), *student, element->PazymioSistemaID,
                                      numeric ? ServerNumber(value) : QStringLiteral("NULL"),
                                      numeric ? QStringLiteral("NULL") : QString::number(element->ID),
                                      _twoOptionRadio);
        }
        RefreshStudentPazymys(student->MokinioID);
        if (written && Listener) Listener->OnPazymysChanged(student);
    } catch (...) {
        ShowInformation(Owner(), Lng(185));
        Grid->SetCells(ACol, ARow, QString());
    }
}

void TLessonGrid4::PatvirtintiIvertinima(unsigned int MokinioID, QWidget* form) {
    if (LessonID == 0) return;
    TStudent* student = FindStudent(_students, MokinioID);
    if (!student || student->MokinioID < 1 || student->PazymioTipasID < 1 || student->PazymioSistemaID == 0 ||
        student->PazymysPatv)
        return;

    bool written = false;
    if (Global::RodytiZinute(form, Question, 3) == 1) {
        const bool numeric = student->VertSistSkaitine;
        written = WriteEvaluation(form, *student, student->PazymioSistemaID,
                                  numeric ? ValueCodeNumber(student->PazymysID) : QStringLiteral("NULL"),
                                  numeric ? QStringLiteral("NULL") : QString::number(student->PazymysID), true);
    }
    if (written || _twoOptionRadio) RefreshStudentPazymys(student->MokinioID);
    if (written && Listener) Listener->OnPazymysChanged(student);
}

// --- the button and colours ------------------------------------------------------------------

void TLessonGrid4::OnButtonClick(int ACol, int ARow) {
    Q_UNUSED(ACol);
    GuardedVoid("TLessonGrid4::OnButtonClick(TObject *Sender, int ACol, int ARow)", nullptr, [&] {
        if (!Grid) return;
        const unsigned int studentId = RowStudentId(*Grid, StudentColumn, ARow);
        if (studentId == 0 || !Listener || _students.empty()) return;
        TStudent* student = FindStudent(_students, studentId);
        if (student && IsEnrolled(*student)) Listener->OnButtonClick4(student);
    });
}

void TLessonGrid4::OnGetCellColor(int ARow, int ACol, TGridDrawState, QColor& ABrush, TGridFont& AFont) {
    if (!Grid) return;
    if (ARow == 0 || ACol == StudentColumn || (ACol == StarColumn && Grid->IsNode(ARow))) {
        AFont.Font.setBold(true);
        return;
    }
    if (ACol == ValueColumn) {
        AFont.Font.setBold(true);
        AFont.Font.setPointSize(11);
        AFont.Color = GridColors::clRed;
        return;
    }
    const TStudent* student = FindStudent(_students, RowStudentId(*Grid, StudentColumn, ARow));
    if (student && HasLeft(*student, LessonDate)) ABrush = GridColors::clRed;
    const qintptr object = Grid->Objects(ACol, ARow);
    if (Grid->IsRadio(ACol, ARow)) {
        const int index = Grid->RadioIdx(ACol, ARow);
        const bool chosen = index == 0 || index == 1;
        const int k = ACol - 6;  // 1 = the first value column
        if (chosen && object != 0)
            ABrush = object == CurrentEvaluation ? GridColors::clYellow : GridColors::clMoneyGreen;
        else if (!chosen && k >= 1 && k % 5 == 0)
            ABrush = App().LessonGridBandColor;
    } else if (ACol >= FirstValueColumn && object == ConfirmedEvaluation) {
        ABrush = GridColors::clMoneyGreen;
        AFont.Font.setBold(true);
        AFont.Font.setPointSize(11);
    }
    if (ACol >= FirstValueColumn && _inputType == EditMode && !Grid->Cells(ACol, ARow).isEmpty() && student)
        ABrush = student->PazymysPatv ? GridColors::clMoneyGreen : GridColors::clYellow;
}
