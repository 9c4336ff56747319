// The lesson card's term-grades tab: the rows the server computes for the chosen grade type, the
// value columns, the evaluation column's title with the grade type's weight, the option boxes
// and their rules, the student's evaluation popup, and the confirmation of the lesson's
// evaluations. The statements live in Vesmarsheetsql.
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <algorithm>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/Klasesconfig.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Tlessongridcommon.h"
#include "lesson/Tvesmar.h"
#include "lessoncard/Fvesmar.h"
#include "lessoncard/Vesmarsheetconst.h"
#include "lessoncard/Vesmarsheetsql.h"

namespace {

using namespace VesmarSheetConst;

// Indexes of CachedTexts (the card fetches them once).
constexpr int ConfirmFinalIndex = 30;  // 96
constexpr int OverlapIndex = 36;       // 500

}  // namespace

void TFormVesmar::ConnectFinalGradesTab() {
    // LbMetiniaiVertinimai and the three boxes of the first line are connected with the layout.
    // Qt's clicked comes from the user only, so a box ticked by code runs no handler.
    connect(ChMetSumuotiIvertinimus, &QCheckBox::clicked, this, &TFormVesmar::ChMetSumuotiIvertinimusClick);
    connect(ChMetZodiniaiVidurkiai, &QCheckBox::clicked, this, &TFormVesmar::ChMetZodiniaiVidurkiaiClick);
    connect(ChMetZodiniaiVisiVidurkiai, &QCheckBox::clicked, this, &TFormVesmar::ChMetZodiniaiVisiVidurkiaiClick);
    connect(CbMetApjungtiUzsiemimus, &QComboBox::activated, this, [this] { CbMetApjungtiUzsiemimusSelect(); });
    // The teacher's edits of its text: the keys reach the combo's line edit through the combo
    // (which calls its event()), so a filter on the line edit would never see them.
    if (QLineEdit* editor = CbMetApjungtiUzsiemimus->lineEdit())
        connect(editor, &QLineEdit::textEdited, this, [this] { CbMetApjungtiUzsiemimusKeyUp(); });
    connect(BtMetInputTypeChange, &QPushButton::clicked, this, &TFormVesmar::BtMetInputTypeChangeClick);
    connect(BtLpazToP_Met, &QPushButton::clicked, this, [this] { BtLpazToP_MetClick(BtLpazToP_Met); });
    connect(BtPrint, &QPushButton::clicked, this, &TFormVesmar::BtPrintClick);
    connect(BtMokiniuIvertinimuPasikeitimaiPamokojeReport, &QPushButton::clicked, this,
            &TFormVesmar::BtMokiniuIvertinimuPasikeitimaiPamokojeReportClick);
}

bool TFormVesmar::FinalGradesTabShows() const {
    return PageControl && PageControl->currentWidget() == TabMetiniaiVertinimai;
}

// ------------------------------------------------------------------------------------------------
// Loading the tab

void TFormVesmar::BtLoadClick5() {
    RunTabLoad([this](TTabLoadLists& lists) {
        int averageMode = 0;
        if (ChMetZodiniaiVidurkiai->isChecked()) averageMode = 1;
        if (ChMetZodiniaiVisiVidurkiai->isChecked()) averageMode = 2;
        if (!FinalGradesGrid) return;
        bool stepIsOne = false;
        const int system = FinalGradingSystemBinder ? FinalGradingSystemBinder->SelectedId_1() : -1;
        const int gradeType = GradeTypeBinder ? GradeTypeBinder->SelectedId_1() : -1;
        const int type = gradeType > 0 ? gradeType : 0;
        LoadStudents5(lists.Students, lists.Selected, type, &stepIsOne);
        LoadGradeValues5(lists.Elements, system > 0 ? system : 0);
        // The evaluation column's title: the grade type, with its weight when it is a weighted
        // one of the lesson's target class and discipline. The weight belongs to the lesson the
        // card was opened with: a lesson made in this card shows none until it is opened again.
        QString title;
        if (type > 0) {
            title = CbPazymiuTipai->currentText();
            if (MainQuery) {
                if (MainQuery->Open(VesmarSheetSql::GradeTypeWeight(type, LessonId)) && !MainQuery->Eof())
                    title += QStringLiteral(" (") + MainQuery->AsWideString("Koef") + QStringLiteral("%)");
                MainQuery->Close();
            }
        }
        FinalGradesGrid->LoadGrid(lists.Students, lists.Elements, lists.Selected, type, FinalInputType,
                                  ChMetSumuotiIvertinimus->isChecked(), stepIsOne, averageMode,
                                  ChMetShowAll->isChecked(), title);
    });
}

int TFormVesmar::FinalMergeType() {
    return MergeTypeBinder ? MergeTypeBinder->SelectedId_1() : -1;
}

void TFormVesmar::LoadStudents5(DynamicArray<TStudent*>& students, DynamicArray<TSelectedElem>& selected,
                                int gradeTypeId, bool* stepIsOne) {
    const int mergeType = FinalMergeType();
    students.clear();
    selected.clear();
    TAbsDBConnect* connection = App().MainConnection;
    if (!LessonRecord || !connection) return;
    const QString statement = VesmarSheetSql::FinalGradeStudents(
        LessonRecord->GetID(), gradeTypeId, CachedTexts.value(GroupWordIndex), CachedTexts.value(ClassWordIndex),
        VesmarSheetSql::DecimalSeparator(), ChMetShowAll->isChecked(), ChMetApjungtiModulius->isChecked(),
        ChMetApjungtiModulinesDisciplinas->isChecked(), mergeType, *connection);
    // A query of its own for this call, and a newly opened connection under it: the server's
    // computation runs in a fresh session. The card's other queries keep working after it.
    QueryPtr query = Global::NewMainQuery();
    if (query && !query->IsValid()) query.reset();
    connection->Reconnect();
    if (!query || !query->Open(statement)) return;  // the query goes with its pointer
    const int count = std::max(query->RecordCount(), 0);
    students = DynamicArray<TStudent*>(count, nullptr);
    const CTTKlasesConfig config;
    for (int i = 0; i < count && !query->Eof(); ++i) {
        QString group;
        if (!VesmarSheetSql::RowGroupName(query->AsWideString(2), config.KlName, CachedTexts.value(SinglyIndex), group))
            break;
        const auto studentId = static_cast<unsigned int>(query->AsInteger(3));
        TStudent* student = students[i] =
            new TStudent(query->AsInteger(0) == 1, query->AsInteger(1), group, studentId, query->AsWideString(4));
        student->PazymioTipasID = gradeTypeId;
        student->PazymioSistemaID = query->AsInteger(6);
        student->VertSistSkaitine = query->AsInteger(9) == 1;
        // The connection hands text columns over already decoded.
        student->Vidurkis = query->AsWideString(10);
        student->VidurkisZod = query->AsInteger("VidurkisZod");
        student->VidurkisSktAndZod = query->AsInteger("VidurkisSktAndZod");
        student->Kaupiamasis = VesmarSheetSql::CumulativeText(query->AsWideString("Kaupiamasis"));
        student->KaupiamasisSuma = VesmarSheetSql::CumulativeText(query->AsWideString("KaupiamasisSuma"));
        // Once a row's system goes up in whole units, every later row shows its sum as a whole number.
        if (stepIsOne && query->AsFloat("VertSistZingsnis") == 1.0L) *stepIsOne = true;
        const QString sum = query->AsWideString("SumaVisi");
        student->SumaVisi = stepIsOne && *stepIsOne
                                ? VesmarSheetSql::StepOneSum(sum, static_cast<float>(query->AsFloat("SumaVisi")))
                                : sum;
        student->PazymiaiVisi = query->AsWideString("PazymiaiVisi");
        student->PazymiaiVisiSpalvos = query->AsWideString("PazymiaiVisiSpalvos");
        student->Tipas = query->AsWideString("Tipas");
        student->IsejimoData = query->AsDateTime("IsejimoData");
        if (student->PazymioSistemaID != 0) {
            student->PazymysID = query->AsInteger(5);
            student->Pazymys_Value = query->AsWideString(7);
            student->PazymysPatv = query->AsInteger(8) == 1;
            selected.append({studentId, static_cast<unsigned int>(student->PazymysID)});
        }
        query->Next();
    }
    query->Close();
}

void TFormVesmar::LoadGradeValues5(DynamicArray<TColElement*>& elements, int gradingSystemId) {
    LoadValueColumns(elements, gradingSystemId, FinalInputType, BtMetInputTypeChange, FinalGradesTabShows());
}

void TFormVesmar::BtMetInputTypeChangeClick() {
    if (ToggleInputType(FinalInputType)) BtLoadClick5();
}

// ------------------------------------------------------------------------------------------------
// The option boxes

void TFormVesmar::RunOptionRule(const std::function<bool()>& body) {
    if (OptionsUpdating) return;
    const QScopedValueRollback<bool> updating(OptionsUpdating, true);
    const bool reload = body();
    if (reload && FinalGradesTabShows()) BtLoadClick5();
}

void TFormVesmar::ChMetShowAllClick() {
    RunOptionRule([this] {
        const bool showAll = ChMetShowAll->isChecked();
        ChMetApjungtiModulius->setEnabled(showAll);
        CbMetApjungtiUzsiemimus->setEnabled(showAll);
        if (!showAll) {
            ChMetApjungtiModulius->setChecked(false);
            if (MergeTypeBinder && LessonRecord)
                MergeTypeBinder->ShowThisAndNotify(static_cast<int>(LessonRecord->UzsiemimoTipasID), -1, -1);
        }
        return true;
    });
}

void TFormVesmar::ChMetSumuotiIvertinimusClick() {
    RunOptionRule([this] {
        const bool on = ChMetSumuotiIvertinimus->isChecked();
        for (QCheckBox* other : {ChMetZodiniaiVidurkiai, ChMetZodiniaiVisiVidurkiai}) {
            if (on) other->setChecked(false);
            other->setEnabled(!on);
        }
        return true;
    });
}

void TFormVesmar::ChMetZodiniaiVidurkiaiClick() {
    RunOptionRule([this] {
        const bool on = ChMetZodiniaiVidurkiai->isChecked();
        for (QCheckBox* other : {ChMetSumuotiIvertinimus, ChMetZodiniaiVisiVidurkiai}) {
            if (on) other->setChecked(false);
            other->setEnabled(!on);
        }
        return true;
    });
}

void TFormVesmar::ChMetZodiniaiVisiVidurkiaiClick() {
    RunOptionRule([this] {
        const bool on = ChMetZodiniaiVisiVidurkiai->isChecked();
        if (on && GradeIntervalsOverlap()) {
            // A level cannot be told from overlapping intervals: the box stays off.
            ChMetZodiniaiVisiVidurkiai->setChecked(false);
            ChMetSumuotiIvertinimus->setEnabled(true);
            ChMetZodiniaiVidurkiai->setEnabled(true);
            Global::RodytiZinute(this, CachedTexts.value(OverlapIndex), Zinute::Information);
            return false;
        }
        for (QCheckBox* other : {ChMetSumuotiIvertinimus, ChMetZodiniaiVidurkiai}) {
            if (on) other->setChecked(false);
            other->setEnabled(!on);
        }
        return true;
    });
}

void TFormVesmar::CbMetApjungtiUzsiemimusSelect() {
    ChMetShowAllClick();
}

void TFormVesmar::CbMetApjungtiUzsiemimusKeyUp() {
    if (CbMetApjungtiUzsiemimus->currentText().isEmpty()) ChMetShowAllClick();
}

bool TFormVesmar::GradeIntervalsOverlap() {
    if (!MainQuery) return false;
    const bool overlap = MainQuery->Open(VesmarSheetSql::OverlappingGradeIntervals()) && !MainQuery->IsEmpty();
    MainQuery->Close();
    return overlap;
}

// ------------------------------------------------------------------------------------------------
// The sheet's notices, the popup and the confirmation

void TFormVesmar::OnButtonClick4(TStudent* student) {
    if (!FinalGradePopup || !LessonRecord || LessonRecord->GetID() < 1 || !student || student->MokinioID < 1 ||
        student->PazymioTipasID < 1)
        return;
    const QPoint pointer = QCursor::pos();
    FinalGradePopup->SetEvaluation(student, LessonRecord->GetID());
    FinalGradePopup->ShowAt(pointer);
}

void TFormVesmar::ReloadMok2(unsigned int MokinioID) {
    if (FinalGradesGrid) FinalGradesGrid->RefreshStudentPazymys(MokinioID);
}

void TFormVesmar::BtLpazToP_MetClick(QPushButton* sender) {
    Guarded([&] {
        const int gradeType = GradeTypeBinder ? GradeTypeBinder->SelectedId_1() : -1;
        if (gradeType <= 0 || !sender || sender != BtLpazToP_Met || !MainQuery || !LessonRecord ||
            LessonRecord->GetID() == 0)
            return;
        if (Global::RodytiZinute(this, CachedTexts.value(ConfirmFinalIndex), Zinute::Question) != Zinute::Yes) return;
        // Which evaluations change is the server's business; a call that never reached it says
        // nothing, a refused one says why (a teacher switched off or removed, a locked semester)
        // and changed nothing. One whose answer was lost may have changed them: the tab shows what
        // is stored now, and the teacher is told it is not known.
        const bool ran = MainQuery->Open(VesmarSheetSql::ConfirmFinalGrades(LessonRecord->GetID(), gradeType));
        const bool answerLost = !ran && LessonGrid::WriteAnswerLost();
        const bool refused = ran && !MainQuery->IsEmpty() && MainQuery->AsInteger(0) < 0;
        MainQuery->Close();
        if (refused) return LessonGrid::TellGradeRefused(this, LessonRecord->GetID(), QString());
        if (ran || answerLost) BtLoadClick5();
        if (answerLost) Global::RodytiZinute(this, Lng(Global::UnknownWriteText), Zinute::Error);
    });
}
