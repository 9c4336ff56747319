// The register window's grade book tab: the matrix of one register's students against its lessons
// (or of the teacher's like registers together), with the cell texts, the averages or sums, the
// class-average row, the lesson averages, the period preset and filter, the final-grade columns,
// the header click and the view options around it.
//
// A build is a fixed sequence of statements on MainQuery, whatever the numbers of students and
// lessons: rows and cells are placed through LessonColumns and StudentRows. The grid holds
// integers only: a lesson column's header object is the index + 1 of its record in
// LessonHeaders, which the window owns and releases at every build.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/GlobalFormats.h"
#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/controls/Listchoice.h"
#include "core/controls/Waitform.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "platform/AdvGrid.h"
#include "platform/MiniHtml.h"
#include "register/Fdienospamokos.h"
#include "register/Fdienynas.h"
#include "register/Gradebooksql.h"

namespace {

constexpr int LessonsFailed = 334;
constexpr int StudentsFailed = 335;
constexpr int AverageTitle = 333;
constexpr int SumTitle = 442;
constexpr int ShowFinalGradesCaption = 317;
constexpr int HideFinalGradesCaption = 772;
constexpr int MergeOffCaption = 318;
constexpr int MergeOnCaption = 339;
constexpr int FirstLessonColumn = 3;

// The font of the fixed cells (the header row and the first three columns).
QFont FixedCellFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

QString Centered(const QString& markup) {
    return QStringLiteral("<p align = \"center\">") + markup + QStringLiteral("</p>");
}

QString SmallBold(const QString& number) {
    return QStringLiteral("<font size = \"10pt\"><b>") + number + QStringLiteral("</b></font>");
}

// Runs a handler on one kind of event of a control (a click on a label); the event goes on as
// usual.
class EventHook final : public QObject {
public:
    EventHook(QObject* target, QEvent::Type type, std::function<void(QEvent*)> handler)
        : QObject(target), Type(type), Handler(std::move(handler)) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == Type) Handler(event);
        return false;
    }

private:
    QEvent::Type Type;
    std::function<void(QEvent*)> Handler;
};

}  // namespace

void TFormDienynas::ConnectGradeBook() {
    QFont cellFont(QStringLiteral("Tahoma"));
    cellFont.setPixelSize(16);
    Grid4->setFont(cellFont);
    Grid4->OnClickCell = [this](int row, int col) { Grid4ClickCell(row, col); };
    Grid4->OnGetCellColor = [this](int row, int col, TGridDrawState, QColor& brush, TGridFont& font) {
        Grid4GetCellColor(row, col, brush, font);
    };
    connect(ChSumuotiIvertinimus, &QCheckBox::toggled, this, [this] { ChSumuotiIvertinimusClick(); });
    connect(TntButtonApjungtiGrupes, &QPushButton::clicked, this, [this] { TntButtonApjungtiGrupesClick(); });
    connect(EdLktrpNuo2, &QDateEdit::dateChanged, this, [this] { EdLktrpNuo2Change(); });
    ListChoice::Connect(CbDienApjungtiUzsiemimus, this, [this] { CbDienApjungtiUzsiemimusSelect(); });
    new EventHook(LbCalVertinimai, QEvent::MouseButtonRelease, [this](QEvent*) { LbCalVertinimaiClick(); });
    new EventHook(TntLabel1, QEvent::MouseButtonRelease, [this](QEvent*) { TntLabel1Click(); });
    connect(CbDienApjungtiUzsiemimus, &QComboBox::editTextChanged, this,
            [this](const QString& text) { CbDienApjungtiUzsiemimusTextChanged(text); });
    LbCalVertinimai->setCursor(Qt::PointingHandCursor);
    TntLabel1->setCursor(Qt::PointingHandCursor);
}

const ObjPamKntr* TFormDienynas::LessonHeader(int col) const {
    if (!Grid4 || col < FirstLessonColumn) return nullptr;
    const qintptr object = Grid4->Objects(col, 0);
    if (object < 1 || object > static_cast<qintptr>(LessonHeaders.size())) return nullptr;
    return LessonHeaders[static_cast<size_t>(object - 1)].get();
}

void TFormDienynas::ResetGradeBook() {
    LbPamokuKiekis->setText(LessonCountCaption);
    Grid4->UnHideColumnsAll();
    HiddenLessonColumns = 0;
    LessonColumns.clear();
    StudentRows.clear();
    Grid4->Clear();
    Grid4->SetRowCount(2);
    Grid4->SetColCount(2);
    Grid4->SetFixedCols(1);
    LessonHeaders.clear();  // nothing in the grid names them any more
    AverageRowShown = false;
}

void TFormDienynas::FillGradeBook(int registerId, int activityTypeId) {
    Guarded([&] {
        // The grid empty; register 0 leaves it so. The day's lessons of a header click follow
        // the type the grid is built with, whatever the combo's text says by then.
        ResetGradeBook();
        GradeBookRegisterId = std::max(registerId, 0);
        GradeBookActivityType = activityTypeId;
        if (registerId <= 0 || !MainQuery) return;
        // The wait window, closed on every way out.
        const auto wait = std::make_unique<TFWait>(this);
        wait->CenterOn(this);
        wait->ShowAndRepaint();
        bool complete = false;
        // The reads whose texts are known before they are needed travel together (see below).
        std::optional<Global::PrefetchScope> joint;
        {
            const TGridUpdate update(*Grid4);
            // The register, or its like registers when merged. A list read back from the server
            // reaches the statements as numbers only.
            QString registerIds = QString::number(registerId);
            if (MergeLikeRegisters) {
                if (MainQuery->Open(GradeBookSql::LikeRegisters(registerId)) && !MainQuery->Eof()) {
                    const std::vector<int> ids = GradeBookSql::ParseIdList(MainQuery->AsWideString("DienynaiIDs"));
                    if (!ids.empty()) registerIds = GradeBookSql::IdList(ids);
                }
                MainQuery->Close();
            }
            // The lesson columns.
            std::vector<int> lessons;
            if (!BuildLessonColumns(registerIds, activityTypeId, lessons) || lessons.empty()) return;
            const QString lessonIds = GradeBookSql::IdList(lessons);
            // The grading system of the averages; the preset's dates ride with the grading system's question.
            int systemId = 0;
            bool stepOne = false;
            joint.emplace(
                QStringList{GradeBookSql::MostUsedNumericSystem(lessonIds), GradeBookSql::PresetDates(lessonIds)});
            ChooseGradingSystem(lessonIds, systemId, stepOne);
            const QDate preset = PresetDate(lessonIds);
            // The cells' four reads, the lesson averages, the filter's semester question for the
            // date the preset leaves in the picker and the final grades: one exchange.
            QStringList reads = {GradeBookSql::Behaviour(lessonIds), GradeBookSql::PlannedAbsences(lessonIds),
                                 GradeBookSql::Cells(lessonIds),
                                 GradeBookSql::Students(lessonIds, registerIds, systemId),
                                 GradeBookSql::LessonAverages(lessonIds, systemId)};
            reads << GradeBookSql::DateInRegisterSemester(
                registerId, TDateTime::FromDate(PresetInRange(preset) ? preset : EdLktrpNuo2->date()));
            if (ShowFinalGrades) reads << GradeBookSql::FinalGrades(registerIds, activityTypeId);
            joint.reset();
            joint.emplace(reads);
            // The student rows with their cells and the class-average row.
            if (!BuildStudentRows(lessonIds, registerIds, systemId, stepOne)) return;
            // The lesson averages, the period preset, the final grades when shown.
            AddLessonAverages(lessonIds, systemId);
            ApplyPeriodPreset(preset);
            if (ShowFinalGrades) AddFinalGradeColumns(registerIds, activityTypeId);
            complete = true;
        }
        // The period filter; the header row fits its texts by itself.
        if (complete) EdLktrpNuo2Change();
    });
}

bool TFormDienynas::BuildLessonColumns(const QString& registerIds, int activityTypeId, std::vector<int>& lessonIds) {
    if (!MainQuery->Open(GradeBookSql::Lessons(registerIds, activityTypeId))) {
        MainQuery->Close();
        Global::RodytiZinute(this, Lng(LessonsFailed), Zinute::Error);
        return false;
    }
    struct Lesson {
        int Id;
        QString Date;
        QString Colour;
        ObjPamKntr Header;
    };
    std::vector<Lesson> rows;
    for (; !MainQuery->Eof(); MainQuery->Next()) {
        ObjPamKntr header;
        header.datefull = MainQuery->AsInteger("datefull");
        header.Kontrolinis = MainQuery->AsInteger("Kontrolinis") == 1;
        header.KontInfo = MainQuery->AsWideString("KontInfo");
        header.YraAsmPastaba = MainQuery->AsInteger("YraAsmPastaba") != 0;
        header.YraAdminPastaba = MainQuery->AsInteger("YraAdminPastaba") != 0;
        header.PilnaData = MainQuery->AsDateTime("PilnaData");
        rows.push_back({MainQuery->AsInteger("ID"), MainQuery->AsWideString("date"),
                        MainQuery->AsWideString("UzsiemimoTipoSpalva"), header});
    }
    MainQuery->Close();
    if (rows.empty()) return true;  // no lessons: the grid stays reset, without a message

    const int count = static_cast<int>(rows.size());
    LbPamokuKiekis->setText(LessonCountCaption + QLatin1Char(' ') + QString::number(count));
    Grid4->SetColCount(count + FirstLessonColumn);
    Grid4->SetCells(2, 0, Centered(Lng(ChSumuotiIvertinimus->isChecked() ? SumTitle : AverageTitle)));
    Grid4->SetRichText(2, 0, true);
    Grid4->SetColWidths(2, 72);
    Grid4->SetFixedCols(FirstLessonColumn);
    int col = FirstLessonColumn;
    for (Lesson& lesson : rows) {
        Grid4->SetCells(col, 0, Global::HtmlColorText(lesson.Date.toHtmlEscaped(), lesson.Colour, true));
        Grid4->SetRichText(col, 0, true);
        LessonHeaders.push_back(std::make_unique<ObjPamKntr>(std::move(lesson.Header)));
        Grid4->SetObjects(col, 0, static_cast<qintptr>(LessonHeaders.size()));
        // A date stays readable where the header font needs more than the column's 34 pixels.
        const int dateWidth = static_cast<int>(MiniHtml::Size(Grid4->Cells(col, 0), FixedCellFont()).width()) + 8;
        Grid4->SetColWidths(col, std::max(34, dateWidth));
        LessonColumns[lesson.Id] = col;
        lessonIds.push_back(lesson.Id);
        ++col;
    }
    return true;
}

void TFormDienynas::ChooseGradingSystem(const QString& lessonIds, int& systemId, bool& stepOne) {
    systemId = 0;
    stepOne = false;
    const auto read = [&](const QString& sql) {
        if (MainQuery->Open(sql) && !MainQuery->Eof()) {
            systemId = MainQuery->AsInteger("VertSistID");
            stepOne = MainQuery->AsFloat("Zingsnis") == 1.0L;
        }
        MainQuery->Close();
    };
    read(GradeBookSql::MostUsedNumericSystem(lessonIds));
    if (systemId < 1) read(GradeBookSql::MainNumericSystem(lessonIds));
    if (systemId < 1) systemId = 0;
}

bool TFormDienynas::BuildStudentRows(const QString& lessonIds, const QString& registerIds, int systemId, bool stepOne) {
    Grid4->SetColWidths(0, 30);
    Grid4->SetColWidths(1, 140);
    const auto failed = [this] {
        MainQuery->Close();
        Global::RodytiZinute(this, Lng(StudentsFailed), Zinute::Error);
        return false;
    };
    // The cells' pieces first, the students last: a read that fails leaves no student row.
    GradeBookSql::CellJoin join;
    if (!MainQuery->Open(GradeBookSql::Behaviour(lessonIds))) return failed();
    for (; !MainQuery->Eof(); MainQuery->Next())
        join.AddBehaviour(MainQuery->AsInteger("PamokosID"), MainQuery->AsInteger("MokinioID"),
                          MainQuery->AsWideString("Elgesiai"));
    MainQuery->Close();
    if (!MainQuery->Open(GradeBookSql::PlannedAbsences(lessonIds))) return failed();
    for (; !MainQuery->Eof(); MainQuery->Next())
        join.AddPlannedAbsence(MainQuery->AsInteger("PamokosID"), MainQuery->AsInteger("MokinioID"),
                               MainQuery->AsInteger("NumatytoID"), MainQuery->AsWideString("Pateisinta"),
                               MainQuery->AsWideString("PateisinimoSpalva"));
    MainQuery->Close();
    struct Cell {
        int Student;
        int Col;
        QString Text;
    };
    std::vector<Cell> cells;
    if (!MainQuery->Open(GradeBookSql::Cells(lessonIds))) return failed();
    for (; !MainQuery->Eof(); MainQuery->Next()) {
        const int lesson = MainQuery->AsInteger("PamokosID");
        const auto column = LessonColumns.find(lesson);
        if (column == LessonColumns.end()) continue;
        const int student = MainQuery->AsInteger("MokinioID");
        GradeEntry entry;
        entry.Value = MainQuery->AsWideString("Pazymys_Value");
        entry.Confirmed = MainQuery->AsWideString("Pazymys_Value_Patvirtinta");
        entry.Attendance = MainQuery->AsWideString("DalyvavimoTipas");
        entry.Note = MainQuery->AsWideString("Pazymys_Info");
        join.Complete(lesson, student, MainQuery->AsInteger("Dalyvavo") == 1, entry);
        cells.push_back({student, column->second, GradeBookSql::CellText(entry)});
    }
    MainQuery->Close();

    if (!MainQuery->Open(GradeBookSql::Students(lessonIds, registerIds, systemId))) return failed();
    const bool sumMode = ChSumuotiIvertinimus->isChecked();
    Grid4->SetRowCount(2);
    std::map<int, std::vector<int>> rowsOf;  // a student of two lists has two rows, each with his cells
    int counter = 0;
    int previous = 0;
    double classSum = 0;
    int classCount = 0;
    for (; !MainQuery->Eof(); MainQuery->Next()) {
        const int student = MainQuery->AsInteger("MokinioID");
        if (student == previous && counter > 0) continue;
        previous = student;
        ++counter;
        const int row = counter;
        Grid4->SetRowCount(counter + 2);
        Grid4->SetCells(0, row, MainQuery->AsWideString("EilesNr"));
        Grid4->SetCells(1, row, MainQuery->AsWideString("Mokinys"));
        Grid4->SetObjects(1, row, student);
        const double average = static_cast<double>(MainQuery->AsFloat("Vidurkis"));
        const double sum = static_cast<double>(MainQuery->AsFloat("Suma"));
        Grid4->SetCells(2, row,
                        sumMode ? Global::FloatToStrF(sum, 10, stepOne ? 0 : 2) : Global::FloatToStrF(average, 3, 2));
        if (MainQuery->AsInteger("MokTipas") == 1 && average > 0 && sum > 0) {
            classSum += average;
            ++classCount;
        }
        StudentRows.emplace(student, row);  // the first row given to a student stays his
        rowsOf[student].push_back(row);
    }
    MainQuery->Close();
    for (const Cell& cell : cells) {
        const auto rows = rowsOf.find(cell.Student);
        if (rows == rowsOf.end()) continue;
        for (const int row : rows->second) {
            Grid4->SetCells(cell.Col, row, cell.Text);
            Grid4->SetRichText(cell.Col, row, true);
        }
    }
    // The class-average row: the mean of the counted students' averages, in sum mode too.
    const int last = Grid4->RowCount() - 1;
    Grid4->SetCells(1, last, Centered(Lng(AverageTitle)));
    Grid4->SetRichText(1, last, true);
    AverageRowShown = true;
    Grid4->SetCells(2, last, Global::FloatToStrF(classSum > 0 && classCount > 0 ? classSum / classCount : 0.0, 3, 2));
    return true;
}

void TFormDienynas::AddLessonAverages(const QString& lessonIds, int systemId) {
    const int last = Grid4->RowCount() - 1;
    if (MainQuery->Open(GradeBookSql::LessonAverages(lessonIds, systemId))) {
        for (; !MainQuery->Eof(); MainQuery->Next()) {
            const auto column = LessonColumns.find(MainQuery->AsInteger("PamokosID"));
            if (column == LessonColumns.end()) continue;
            const float sum = static_cast<float>(MainQuery->AsFloat("PazSuma"));
            const int count = MainQuery->AsInteger("PazKiekis");
            if (count <= 1) continue;  // one mark is no average
            const float average = sum / static_cast<float>(count);
            Grid4->SetCells(column->second, last, SmallBold(Global::FloatToStrF(average, 3, 2)));
            Grid4->SetRichText(column->second, last, true);
        }
    }
    MainQuery->Close();
}

QDate TFormDienynas::PresetDate(const QString& lessonIds) {
    QDate preset;
    if (MainQuery->Open(GradeBookSql::PresetDates(lessonIds))) {
        for (; !MainQuery->Eof(); MainQuery->Next()) preset = MainQuery->AsDateTime(0).Date();
    }
    MainQuery->Close();
    return preset;
}

bool TFormDienynas::PresetInRange(QDate preset) const {
    return preset.isValid() && preset >= EdLktrpNuo2->minimumDate() && preset <= EdLktrpNuo2->maximumDate();
}

void TFormDienynas::ApplyPeriodPreset(QDate preset) {
    // Outside the picker's range the picker keeps its date; the filter at the end hides.
    if (!PresetInRange(preset)) return;
    const QSignalBlocker quiet(EdLktrpNuo2);
    EdLktrpNuo2->setDate(preset);
}

void TFormDienynas::AddFinalGradeColumns(const QString& registerIds, int activityTypeId) {
    struct Accumulator {
        int Col;
        float Suma;
        int Kiekis;
    };
    std::vector<Accumulator> accumulators;
    if (MainQuery->Open(GradeBookSql::FinalGrades(registerIds, activityTypeId))) {
        QString previousTitle;
        bool first = true;
        for (; !MainQuery->Eof(); MainQuery->Next()) {
            const QString title = MainQuery->AsWideString("PazTipas");
            if (first || title != previousTitle) {
                first = false;
                previousTitle = title;
                Grid4->SetColCount(Grid4->ColCount() + 1);
                Grid4->SetCells(Grid4->ColCount() - 1, 0, title);  // plain text: shown as typed
                Grid4->SetColWidths(Grid4->ColCount() - 1, 100);
            }
            const int col = Grid4->ColCount() - 1;
            const auto row = StudentRows.find(MainQuery->AsInteger("MokinioID"));
            if (row == StudentRows.end()) continue;
            Grid4->SetCells(col, row->second, MainQuery->AsWideString("Pazymys_Value"));
            const float value = static_cast<float>(MainQuery->AsFloat("PazymysVidurkiui"));
            if (value <= 0) continue;
            auto found = std::find_if(accumulators.begin(), accumulators.end(),
                                      [col](const Accumulator& a) { return a.Col == col; });
            if (found == accumulators.end())
                accumulators.push_back({col, value, 1});
            else {
                found->Suma += value;
                ++found->Kiekis;
            }
        }
    }
    MainQuery->Close();
    const int last = Grid4->RowCount() - 1;
    for (const Accumulator& accumulator : accumulators) {
        if (accumulator.Kiekis <= 0) continue;
        const float average = accumulator.Suma / static_cast<float>(accumulator.Kiekis);
        Grid4->SetCells(accumulator.Col, last, SmallBold(Global::FloatToStrF(average, 10, 2)));
        Grid4->SetRichText(accumulator.Col, last, true);
    }
}

void TFormDienynas::EdLktrpNuo2Change() {
    Guarded([&] {
        Grid4->UnHideColumnsAll();
        HiddenLessonColumns = 0;
        const QDate date = EdLktrpNuo2->date();
        // The semester of the register the grade book shows, which the list may show with the
        // box unticked while the combo names another.
        bool inSemester = false;
        if (MainQuery) {
            inSemester =
                MainQuery->Open(GradeBookSql::DateInRegisterSemester(GradeBookRegisterId, TDateTime::FromDate(date))) &&
                !MainQuery->Eof();
            MainQuery->Close();
        }
        // The lesson columns run from FirstLessonColumn up to the first column without a lesson
        // header; the final-grade columns after them follow their own toggle, never this date.
        const int count = Grid4->ColCount();
        int lessonsEnd = FirstLessonColumn;
        while (lessonsEnd < count && LessonHeader(lessonsEnd)) ++lessonsEnd;
        int firstShown = lessonsEnd;
        if (inSemester) {
            for (int col = FirstLessonColumn; col < lessonsEnd; ++col) {
                if (LessonHeader(col)->PilnaData.Date() >= date) {
                    firstShown = col;
                    break;
                }
            }
        }
        if (firstShown <= FirstLessonColumn) return;
        for (int col = FirstLessonColumn; col < firstShown; ++col) Grid4->HideColumn(col);
        HiddenLessonColumns = firstShown - FirstLessonColumn;
    });
}

void TFormDienynas::Grid4GetCellColor(int row, int col, QColor& brush, TGridFont& font) const {
    if (row == 0 || col < Grid4->FixedCols()) font.Font = FixedCellFont();
    const ObjPamKntr* header = LessonHeader(col);  // none for columns 0 to 2 and the final grades
    if (!header) return;
    if (row > 0) {
        if (header->Kontrolinis) brush = GridColors::clGradientActiveCaption;
    } else if (header->YraAdminPastaba) {
        font.Color = GridColors::clRed;
    } else if (header->YraAsmPastaba) {
        font.Color = GridColors::clYellow;
    }
}

void TFormDienynas::Grid4ClickCell(int row, int col) {
    Guarded([&] {
        // Hidden columns keep their indices, so the clicked column is the lesson's own.
        if (row != 0 || col < FirstLessonColumn) return;
        // The day of the register shown, whose grade book this is.
        const int registerId = Shown.Id;
        const ObjPamKntr* header = LessonHeader(col);
        if (registerId < 1 || GradeBookRegisterId != registerId || !parentWidget() || !header || !MainQuery) return;
        const QString title = Shown.Name;
        const int activityType = GradeBookActivityType;
        if (!MainQuery->Open(GradeBookSql::ClickedRegister(registerId, header->datefull)) || MainQuery->Eof()) {
            MainQuery->Close();
            return;
        }
        DayLessonsRequest request;
        request.Values = GradeBookSql::DayFilterValues(
            MainQuery->AsInteger(0), MainQuery->AsInteger(1), MainQuery->AsInteger(2), MainQuery->AsWideString(4),
            MainQuery->AsInteger(5), activityType, MainQuery->AsDateTime("fromdays"));
        MainQuery->Close();
        request.MainWindow = parentWidget();
        request.RegisterId = registerId;
        request.RegisterTitle = title;
        request.ClassTeacherMode = ClassTeacherMode;
        request.Test = header->Kontrolinis;
        request.TestInfo = header->KontInfo;
        OpenDayLessons(request);
        // The day's lessons may have opened a lesson card: the window is the working window again.
        TntFormActivate();
    });
}

void TFormDienynas::OpenDayLessons(const DayLessonsRequest& request) {
    // Owned by this window while it is shown; closing it released its query.
    TTFDienosPamokos popup(this, MainQuery.get(), request.Values, request.MainWindow, request.RegisterId,
                           request.RegisterTitle, request.ClassTeacherMode, request.Test, request.TestInfo);
    popup.exec();
}

// The refresh and the switches draw the shown register again, with its own activity type.
void TFormDienynas::LbCalVertinimaiClick() {
    ShowRegister(Shown.Id);
}

void TFormDienynas::ChSumuotiIvertinimusClick() {
    ShowRegister(Shown.Id);
}

void TFormDienynas::TntLabel1Click() {
    ShowFinalGrades = !ShowFinalGrades;
    WriteGradeBookToggleTexts();
    ShowRegister(Shown.Id);
}

void TFormDienynas::TntButtonApjungtiGrupesClick() {
    MergeLikeRegisters = !MergeLikeRegisters;
    WriteGradeBookToggleTexts();
    ShowRegister(Shown.Id);
}

void TFormDienynas::WriteGradeBookToggleTexts() {
    TntLabel1->setText(Lng(ShowFinalGrades ? HideFinalGradesCaption : ShowFinalGradesCaption));
    TntButtonApjungtiGrupes->setText(Lng(MergeLikeRegisters ? MergeOnCaption : MergeOffCaption));
}

int TFormDienynas::ShownActivityType() const {
    // An emptied text shows every type, though the combo keeps the item chosen before.
    const int index = CbDienApjungtiUzsiemimus->currentIndex();
    const bool chosen = index >= 0 && !CbDienApjungtiUzsiemimus->currentText().isEmpty();
    return chosen ? CbDienApjungtiUzsiemimus->itemData(index).toInt() : -1;
}

void TFormDienynas::CbDienApjungtiUzsiemimusSelect() {
    if (LoadingRegister) return;  // the register's choice builds the grade book itself
    if (Shown.Id < 1) return;
    BuildGradeBook(Shown.Id, ShownActivityType());
}

void TFormDienynas::CbDienApjungtiUzsiemimusTextChanged(const QString& text) {
    // A text typed builds nothing until an item is chosen; an emptied one shows every type.
    if (text.isEmpty()) CbDienApjungtiUzsiemimusSelect();
}

void TFormDienynas::FollowGradeBookLanguage() {
    // A grade book with lessons shows again what its build wrote: the lesson count, the average or
    // sum title and the class-average row's label. The lesson dates and the stored texts need no
    // language.
    const int lessons = static_cast<int>(LessonColumns.size());
    if (lessons == 0) return;
    LbPamokuKiekis->setText(LessonCountCaption + QLatin1Char(' ') + QString::number(lessons));
    Grid4->SetCells(2, 0, Centered(Lng(ChSumuotiIvertinimus->isChecked() ? SumTitle : AverageTitle)));
    if (AverageRowShown) Grid4->SetCells(1, Grid4->RowCount() - 1, Centered(Lng(AverageTitle)));
}

void TFormDienynas::CbDienApjungtiUzsiemimusDropDown() {
    Global::FitComboDropDownWidth(CbDienApjungtiUzsiemimus);
}
