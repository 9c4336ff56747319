// The lesson card's attendance and daily-grades tabs: what their sheets show (rows, columns, the
// chosen cells), how a load runs, what the card does with the sheets' notices and the popup's
// reloads, the confirmation of the lesson's daily grades, and the planned attendance offered when
// the date picker's calendar closes on a new date. The statements live in Vesmarsheetsql.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QEvent>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/Guard.h"
#include "core/Klasesconfig.h"
#include "core/controls/Waitform.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Tlessongridcommon.h"
#include "lesson/Tvesmar.h"
#include "lessoncard/Fvesmar.h"
#include "lessoncard/Vesmarsheetconst.h"
#include "lessoncard/Vesmarsheetsql.h"
#include "platform/AdvGrid.h"

namespace {

using namespace VesmarSheetConst;

// Indexes of CachedTexts (the card fetches them once).
constexpr int NotLoadedIndex = 21;     // 91
constexpr int ConfirmAllIndex = 26;    // 92
constexpr int WithdrawAllIndex = 27;   // 93
constexpr int ConfirmMainIndex = 28;   // 94
constexpr int WithdrawMainIndex = 29;  // 95
constexpr int PlannedIndex = 35;       // 481

// Runs a function when the watched window hides: the date picker's calendar has no signal of
// its own for closing.
class HideWatcher : public QObject {
public:
    HideWatcher(QObject* parent, std::function<void()> onHide) : QObject(parent), OnHide(std::move(onHide)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && OnHide) OnHide();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> OnHide;
};

}  // namespace

TTabLoadLists::~TTabLoadLists() {
    for (TStudent* student : Students) {
        if (!student) continue;
        student->Clear();
        delete student;
    }
    for (TColElement* element : Elements) delete element;
    Students.clear();
    Elements.clear();
    Selected.clear();
}

// ------------------------------------------------------------------------------------------------
// The frame of a tab load

void TFormVesmar::ConnectSheetTabs() {
    connect(ChLankomumasShowComments, &QCheckBox::clicked, this, &TFormVesmar::ChLankomumasShowCommentsClick);
    connect(ChVertShowComments, &QCheckBox::clicked, this, &TFormVesmar::ChVertShowCommentsClick);
    connect(BtChangeInputType, &QPushButton::clicked, this, &TFormVesmar::BtChangeInputTypeClick);
    for (QPushButton* button : {BtLpazToP, BtLpazToX})
        connect(button, &QPushButton::clicked, this, [this, button] { BtLpazToXClick(button); });
    for (QPushButton* button : {BtLpazToPOne, BtLpazToXOne})
        connect(button, &QPushButton::clicked, this, [this, button] { BtLpazToXOneClick(button); });
    // Marks planned for a date the picker no longer shows are not stored.
    connect(EdData, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        StoreTypedGrades();
        if (LessonRecord && date != LessonRecord->PlannedDate) ForgetPlannedMarks();
    });
    // The calendar closes inside its own event handling: the question comes once it is gone. A
    // date typed into the picker never opens the calendar, so it asks nothing.
    if (QCalendarWidget* calendar = EdData->calendarWidget()) {
        QWidget* popup = calendar->window();
        popup->installEventFilter(new HideWatcher(popup, [this] {
            QMetaObject::invokeMethod(
                this, [this] { EdDataCloseUp(); }, Qt::QueuedConnection);
        }));
    }
}

void TFormVesmar::RunTabLoad(const std::function<void(TTabLoadLists&)>& body, const SourceLocation& where) {
    if (Constructing) return;
    // The wait window may take the activation while it shows; the card takes it back afterwards,
    // so that the keys go on where the focus was.
    const bool active = isActiveWindow();
    TTabLoadLists lists;
    Guarded(
        [&] {
            // Closed and deleted on every way out of this block, an error included.
            const auto wait = std::make_unique<TFWait>(this);
            wait->CenterOn(this);
            wait->ShowAndRepaint();
            body(lists);
        },
        where);
    if (active && !isActiveWindow()) activateWindow();
}

QStringList TFormVesmar::TabLoadReads(const QWidget* tab) {
    QStringList sqls;
    TAbsDBConnect* connection = App().MainConnection;
    if (!MainQuery || !LessonRecord || !connection) return sqls;
    const unsigned int lesson = LessonRecord->GetID();
    const QString groupWord = CachedTexts.value(GroupWordIndex);
    const QString classWord = CachedTexts.value(ClassWordIndex);
    // Each sheet's rows and the target classes' names they are shown with; the attendance types.
    if (tab == TabLankomumas && AttendanceGrid) {
        sqls << VesmarSheetSql::AttendanceStudents(lesson, groupWord, classWord, *connection)
             << CTTKlasesConfig::ParamsSql() << VesmarSheetSql::AttendanceTypes();
    } else if (tab == TabVertinimai && DailyGradesGrid) {
        const QString separator = VesmarSheetSql::DecimalSeparator();
        sqls << VesmarSheetSql::DailyGradeStudents(lesson, groupWord, classWord, separator, *connection)
             << CTTKlasesConfig::ParamsSql();
        // Its value columns come from a routine, which is not handed over.
    }
    return sqls;
}

// ------------------------------------------------------------------------------------------------
// Attendance

void TFormVesmar::BtLoadClick() {
    RunTabLoad([this](TTabLoadLists& lists) {
        if (!AttendanceGrid) return;
        LoadStudents(lists.Students, lists.Selected);
        LoadAttendanceTypes(lists.Elements);
        AttendanceGrid->LoadGrid(lists.Students, lists.Elements, lists.Selected, ChLankomumasShowComments->isChecked());
        ShowPlannedMarks();
    });
}

void TFormVesmar::ChLankomumasShowCommentsClick() {
    BtLoadClick();
}

void TFormVesmar::LoadStudents(DynamicArray<TStudent*>& students, DynamicArray<TSelectedElem>& selected) {
    students.clear();
    selected.clear();
    TAbsDBConnect* connection = App().MainConnection;
    if (!MainQuery || !LessonRecord || !connection) return;
    if (!MainQuery->Open(VesmarSheetSql::AttendanceStudents(LessonRecord->GetID(), CachedTexts.value(GroupWordIndex),
                                                            CachedTexts.value(ClassWordIndex), *connection)))
        return;
    // A row that cannot be read ends the load: the rows before it stay, the later entries stay
    // empty and the sheet skips them.
    const int count = std::max(MainQuery->RecordCount(), 0);
    students = DynamicArray<TStudent*>(count, nullptr);
    const CTTKlasesConfig config;
    for (int i = 0; i < count && !MainQuery->Eof(); ++i) {
        QString group;
        if (!VesmarSheetSql::RowGroupName(MainQuery->AsWideString(2), config.KlName, CachedTexts.value(SinglyIndex),
                                          group))
            break;
        const QString name = VesmarSheetSql::StudentDisplayName(MainQuery->AsWideString(4), MainQuery->AsWideString(7));
        const auto studentId = static_cast<unsigned int>(MainQuery->AsInteger(3));
        TStudent* student = students[i] =
            new TStudent(MainQuery->AsInteger(0) == 1, MainQuery->AsInteger(1), group, studentId, name);
        student->VertSistSkaitine = MainQuery->AsInteger(6) == 1;
        student->Tipas = MainQuery->AsWideString("Tipas");
        student->IsejimoData = MainQuery->AsDateTime("IsejimoData");
        student->Pazymys_Info = MainQuery->AsWideString("Pazymys_Info");
        student->Pastaba = MainQuery->AsWideString("Pastaba");
        student->ArElgesys = MainQuery->AsInteger("IvykioID") != 0;
        selected.append({studentId, static_cast<unsigned int>(MainQuery->AsInteger(5))});
        MainQuery->Next();
    }
    MainQuery->Close();
}

void TFormVesmar::LoadAttendanceTypes(DynamicArray<TColElement*>& elements) {
    elements.clear();
    if (!MainQuery || !MainQuery->Open(VesmarSheetSql::AttendanceTypes())) return;
    const int count = std::max(MainQuery->RecordCount(), 0);
    elements = DynamicArray<TColElement*>(count, nullptr);
    for (int i = 0; i < count && !MainQuery->Eof(); ++i) {
        elements[i] = new TColElement(static_cast<unsigned int>(MainQuery->AsInteger(0)), MainQuery->AsWideString(1));
        MainQuery->Next();
    }
    MainQuery->Close();
}

void TFormVesmar::DoOnCheck(unsigned int StudentID, unsigned int ElementID) {
    if (!LessonRecord) {
        Global::RodytiZinute(this, CachedTexts.value(NotLoadedIndex), Zinute::Error);
        return;
    }
    // The teacher's own mark is stored now and stays: a planned one for the new date no longer.
    LessonRecord->PlannedMarks.removeIf(
        [StudentID](const TVesmar::PlannedMark& mark) { return mark.MokinioID == StudentID; });
    if (LessonRecord->SetLankomumas(StudentID, ElementID)) {
        LessonRecord->ApplyDefaultParticipation(StudentID, ElementID);
        return;
    }
    // Refused: the row shows again what the database holds, and a teacher switched off is told.
    if (AttendanceGrid) AttendanceGrid->RefreshStudentRow(StudentID, LessonRecord->GetID());
    Global::TellWhenTeacherSwitchedOff(this, App().MainConnection);
}

void TFormVesmar::OnButtonClick(TStudent* student) {
    ShowStudentCard(student, SheetRowFinder(false));
}

void TFormVesmar::ShowStudentCard(const TStudent* student, TTFSvarstyklesChar::RowFinder findRow) {
    // The student card belongs to a saved lesson and a row with a student.
    if (!DailyGradePopup || !LessonRecord || LessonRecord->GetID() < 1 || !student || student->MokinioID < 1) return;
    const QPoint pointer = QCursor::pos();
    // A card that stays with the typed text of the pupil it shows stays where it is.
    if (!DailyGradePopup->SetStudent(student, LessonRecord->GetID(), std::move(findRow))) return;
    DailyGradePopup->PlaceNearPointer(pointer);
    DailyGradePopup->show();
}

TTFSvarstyklesChar::RowFinder TFormVesmar::SheetRowFinder(bool dailyGrades) {
    // Through the card: the sheet's rows as they are when the student card asks.
    return [this, dailyGrades](unsigned int studentId) -> TStudent* {
        if (dailyGrades)
            return DailyGradesGrid ? LessonGrid::FindStudent(DailyGradesGrid->Students(), studentId) : nullptr;
        return AttendanceGrid ? LessonGrid::FindStudent(AttendanceGrid->Students(), studentId) : nullptr;
    };
}

void TFormVesmar::ReloadMok(unsigned MokinioID) {
    if (DailyGradesGrid) DailyGradesGrid->RefreshStudentPazymys(MokinioID);
}

void TFormVesmar::EdDataCloseUp() {
    StoreTypedGrades();
    Guarded([this] {
        // A lesson never saved has no students yet: nothing can be planned for them.
        if (!MainQuery || !LessonRecord || !EdData || LessonRecord->GetID() < 1) return;
        TVesmar& record = *LessonRecord;
        // Asked again: what was marked for the date before goes.
        ForgetPlannedMarks();
        const QDate date = EdData->date();
        DynamicArray<TNumatDal> planned;
        if (MainQuery->Open(VesmarSheetSql::PlannedAttendance(record.GetID(), date))) {
            for (; !MainQuery->Eof(); MainQuery->Next())
                planned.append({MainQuery->AsInteger("MokinioID"), MainQuery->AsInteger("DalyvavimoTipasID")});
            MainQuery->Close();
        }
        if (planned.isEmpty()) return;
        const int answer = Global::RodytiZinute(this, CachedTexts.value(PlannedIndex), Zinute::Question);
        if (answer == Zinute::Yes) {
            if (!Typing.Typed({EdData})) {
                // The lesson's own date, stored already: each mark goes through the sheet's click
                // path and is stored at once; of several entries of one student the last one stays.
                if (AttendanceGrid)
                    for (const TNumatDal& entry : planned)
                        AttendanceGrid->SelectElementAndCheck(static_cast<unsigned int>(entry.MokinioID),
                                                              static_cast<unsigned int>(entry.DalyvavimoTipasID));
                return;
            }
            // A new date: the marks show on the card, and the save that stores the date stores
            // them with it (a date given up leaves the attendance as it is stored).
            for (const TNumatDal& entry : planned)
                record.PlannedMarks.append({static_cast<unsigned int>(std::max(entry.MokinioID, 0)),
                                            static_cast<unsigned int>(std::max(entry.DalyvavimoTipasID, 0))});
            record.PlannedDate = date;
            ShowPlannedMarks();
        } else if (answer != Zinute::No) {
            // Cancelled: the date goes back to the lesson's; the new one would be stored by a save.
            Typing.Restore({EdData});
        }
    });
}

void TFormVesmar::StoreTypedGrades() {
    for (TAdvStringGrid* sheet : {Grid2, Grid5})
        if (sheet) sheet->EndEdit();
}

void TFormVesmar::ShowPlannedMarks() {
    if (!AttendanceGrid || !LessonRecord || !EdData || LessonRecord->PlannedDate != EdData->date()) return;
    // Of several entries of one student the last one shows, as it is the one stored.
    for (const TVesmar::PlannedMark& mark : std::as_const(LessonRecord->PlannedMarks))
        AttendanceGrid->ShowElement(mark.MokinioID, mark.DalyvavimoTipasID);
}

void TFormVesmar::ForgetPlannedMarks() {
    if (!LessonRecord || LessonRecord->PlannedMarks.isEmpty()) return;
    LessonRecord->PlannedMarks.clear();
    LessonRecord->PlannedDate = QDate();
    // The sheet shows the attendance as stored again.
    if (PageControl && PageControl->currentWidget() == TabLankomumas) BtLoadClick();
}

// ------------------------------------------------------------------------------------------------
// Daily grades

void TFormVesmar::BtLoadClick2() {
    RunTabLoad([this](TTabLoadLists& lists) {
        if (!DailyGradesGrid) return;
        const int selected = GradingSystemBinder ? GradingSystemBinder->SelectedId_1() : -1;
        const int system = selected > 0 ? selected : 0;
        LoadStudents2(lists.Students, lists.Selected);
        LoadGradeValues(lists.Elements, system);
        DailyGradesGrid->LoadGrid(lists.Students, lists.Elements, lists.Selected, DailyInputType,
                                  ChVertShowComments->isChecked());
    });
}

void TFormVesmar::ChVertShowCommentsClick() {
    BtLoadClick2();
}

void TFormVesmar::LoadStudents2(DynamicArray<TStudent*>& students, DynamicArray<TSelectedElem>& selected) {
    students.clear();
    selected.clear();
    TAbsDBConnect* connection = App().MainConnection;
    if (!MainQuery || !LessonRecord || !connection) return;
    if (!MainQuery->Open(VesmarSheetSql::DailyGradeStudents(LessonRecord->GetID(), CachedTexts.value(GroupWordIndex),
                                                            CachedTexts.value(ClassWordIndex),
                                                            VesmarSheetSql::DecimalSeparator(), *connection)))
        return;
    const int count = std::max(MainQuery->RecordCount(), 0);
    students = DynamicArray<TStudent*>(count, nullptr);
    const CTTKlasesConfig config;
    for (int i = 0; i < count && !MainQuery->Eof(); ++i) {
        QString group;
        if (!VesmarSheetSql::RowGroupName(MainQuery->AsWideString(2), config.KlName, CachedTexts.value(SinglyIndex),
                                          group))
            break;
        const QString name =
            VesmarSheetSql::StudentDisplayName(MainQuery->AsWideString(4), MainQuery->AsWideString(11));
        const auto studentId = static_cast<unsigned int>(MainQuery->AsInteger(3));
        TStudent* student = students[i] =
            new TStudent(MainQuery->AsInteger(0) == 1, MainQuery->AsInteger(1), group, studentId, name);
        student->Pazymys_Info = MainQuery->AsWideString(9);
        student->ArElgesys = MainQuery->AsInteger(15) != 0;
        student->PazymioSistemaID = MainQuery->AsInteger(6);
        student->VertSistSkaitine = MainQuery->AsInteger(10) == 1;
        student->Tipas = MainQuery->AsWideString("MokinioTipas");
        student->IsejimoData = MainQuery->AsDateTime("IsejimoData");
        student->Pastaba = MainQuery->AsWideString("Pastaba");
        const int code = MainQuery->AsInteger(5);
        if (student->PazymioSistemaID != 0) {
            student->PazymysID = code;
            student->Pazymys_Value = MainQuery->AsWideString(7);
            student->PazymysPatv = MainQuery->AsInteger(8) == 1;
        }
        selected.append({studentId, static_cast<unsigned int>(code)});
        MainQuery->Next();
    }
    MainQuery->Close();
}

void TFormVesmar::LoadGradeValues(DynamicArray<TColElement*>& elements, int gradingSystemId) {
    LoadValueColumns(elements, gradingSystemId, DailyInputType, BtChangeInputType,
                     PageControl && PageControl->currentWidget() == TabVertinimai);
}

void TFormVesmar::LoadValueColumns(DynamicArray<TColElement*>& elements, int gradingSystemId, QString& inputType,
                                   QPushButton* inputTypeButton, bool onThisTab) {
    elements.clear();
    TAbsDBConnect* connection = App().MainConnection;
    // Without a system (or its values) the button and the input type stay as they were.
    if (gradingSystemId <= 0 || !MainQuery || !connection) return;
    if (!MainQuery->Open(VesmarSheetSql::GradeValues(gradingSystemId, VesmarSheetSql::DecimalSeparator(), *connection)))
        return;
    const bool numeric = !MainQuery->Eof() && MainQuery->AsInteger(2) == 1;
    inputTypeButton->setVisible(numeric);
    // Only numbers can be typed: a list of values is always chosen from.
    if (!numeric) inputType = RadioInput;
    const auto editColumn = [&] {
        elements.append(
            new TColElement(static_cast<unsigned int>(gradingSystemId), Lng(EditColumnText), gradingSystemId, true));
    };
    if (onThisTab && inputType == RadioInput) {
        // A numeric system of more values than fit as columns takes typed numbers; a list keeps
        // a column per value whatever its length.
        if (numeric && MainQuery->RecordCount() > MaxRadioValues) {
            inputType = EditInput;
            editColumn();
        } else {
            const int count = std::max(MainQuery->RecordCount(), 0);
            elements = DynamicArray<TColElement*>(count, nullptr);
            for (int i = 0; i < count && !MainQuery->Eof(); ++i) {
                elements[i] =
                    new TColElement(static_cast<unsigned int>(MainQuery->AsInteger(0)), MainQuery->AsWideString(1),
                                    gradingSystemId, MainQuery->AsInteger(2) == 1);
                MainQuery->Next();
            }
        }
    } else if (onThisTab && numeric && inputType == EditInput) {
        editColumn();
    }
    // Loaded while another tab shows: the rows come without value columns.
    MainQuery->Close();
}

bool TFormVesmar::ToggleInputType(QString& inputType) {
    if (inputType == RadioInput)
        inputType = EditInput;
    else if (inputType == EditInput)
        inputType = RadioInput;
    else
        return false;
    return true;
}

void TFormVesmar::BtChangeInputTypeClick() {
    if (ToggleInputType(DailyInputType)) BtLoadClick2();
}

void TFormVesmar::OnButtonClick(TStudent* student, bool deleteGrade) {
    if (!deleteGrade) {
        ShowStudentCard(student, SheetRowFinder(true));
        return;
    }
    if (!DailyGradePopup || !LessonRecord || LessonRecord->GetID() < 1 || !student || student->MokinioID < 1) return;
    // The popup's own deletion, without showing it: it reloads the row itself.
    if (!DailyGradePopup->SetStudent(student, LessonRecord->GetID(), SheetRowFinder(true))) return;
    DailyGradePopup->LbTrintiIvertinimaClick();
}

void TFormVesmar::BtLpazToXClick(QPushButton* sender) {
    Guarded([&] {
        if (sender && sender == BtLpazToP)
            ConfirmDailyGrades(ConfirmAllIndex, true, false);
        else if (sender && sender == BtLpazToX)
            ConfirmDailyGrades(WithdrawAllIndex, false, false);
    });
}

void TFormVesmar::BtLpazToXOneClick(QPushButton* sender) {
    Guarded([&] {
        if (sender && sender == BtLpazToPOne)
            ConfirmDailyGrades(ConfirmMainIndex, true, true);
        else if (sender && sender == BtLpazToXOne)
            ConfirmDailyGrades(WithdrawMainIndex, false, true);
    });
}

void TFormVesmar::ConfirmDailyGrades(int questionIndex, bool confirm, bool mainSystemOnly) {
    if (!MainQuery || !LessonRecord || LessonRecord->GetID() == 0) return;
    if (Global::RodytiZinute(this, CachedTexts.value(questionIndex), Zinute::Question) != Zinute::Yes) return;
    // Which grades change is the server's business; a call that never reached it changes nothing
    // and says nothing, and the tab stays as it is. A refused one changed nothing and says why (a
    // teacher switched off or removed, a locked semester). One whose answer was lost may have
    // changed them: the tab shows what is stored now, and the teacher is told it is not known.
    const bool ran =
        MainQuery->Open(VesmarSheetSql::ConfirmDailyGrades(LessonRecord->GetID(), confirm, mainSystemOnly));
    const bool answerLost = !ran && LessonGrid::WriteAnswerLost();
    const bool refused = ran && !MainQuery->IsEmpty() && MainQuery->AsInteger(0) < 0;
    MainQuery->Close();
    if (refused) return LessonGrid::TellGradeRefused(this, LessonRecord->GetID(), QString());
    if (ran || answerLost) BtLoadClick2();
    if (answerLost) Global::RodytiZinute(this, Lng(Global::UnknownWriteText), Zinute::Error);
}
