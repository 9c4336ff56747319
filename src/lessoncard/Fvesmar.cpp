#include "lessoncard/Fvesmar.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/Klasesconfig.h"
#include "core/Nustatymai.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/Focusring.h"
#include "core/controls/Minmodalc.h"
#include "core/controls/ProgramWindows.h"
#include "core/controls/Typinglimit.h"
#include "core/controls/Unsavedtext.h"
#include "core/controls/Waitform.h"
#include "core/db/Dbresult.h"
#include "core/db/Dbvalue.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/selectors/Tdatanuoikiadapters.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Lessonsql.h"
#include "lesson/Tvesmar.h"
#include "lessoncard/Fteminioplanotemos.h"
#include "lessoncard/Mokinioikeltipamokosfailai.h"
#include "lessoncard/Vesmarsql.h"
#include "platform/AdvGrid.h"
#include "platform/AdvPanel.h"
#include "platform/DropDownCombo.h"
#include "platform/FormLayout.h"

namespace {

using FormLayout::Make;

// The window's least size; the header's heights.
constexpr int MinimumWidth = 1000;
constexpr int MinimumHeight = 600;
constexpr int HeaderFullHeight = 185;
constexpr int HeaderCompactHeight = 105;
constexpr int MemoLimit = 512;
constexpr int StudentCodeLimit = 15;

// The topic typed to show the record's IDs (a support aid).
const QString RecordIdsWord = QStringLiteral("kudrelapi");

// The settings values that name the start tab.
const QString AttendanceTabKey = QStringLiteral("Dienos_Lankomumas");
const QString DailyGradesTabKey = QStringLiteral("Dienos_Vertinimai");
const QString FinalGradesTabKey = QStringLiteral("Galutiniai_Vertinimai");

// The texts the card fetches once, in the order of CachedTexts; 0 stands for the literal "?".
constexpr int CachedTextNumbers[] = {83,  22, 23, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82,  88,  89, 90,
                                     141, 87, 91, 0,  84, 68, 69, 92, 93, 94, 95, 96, 97, 85, 86, 710, 481, 500};
static_assert(std::size(CachedTextNumbers) == 37);
constexpr int UnknownIndex = 22;
constexpr int DuplicatesIndex = 23;
constexpr int DeleteFailedIndex = 24;
constexpr int DeleteQuestionIndex = 25;

// The topic label's colour while the pointer is on it: the desktop's accent colour.
QColor TopicHoverColour() {
    return QApplication::palette().color(QPalette::Highlight);
}

// A label that answers the mouse: a click, and the pointer coming onto it and leaving it.
class MouseLabel : public QLabel {
public:
    explicit MouseLabel(QWidget* parent) : QLabel(parent) {}
    std::function<void()> OnClick;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) OnClick();
    }
    void enterEvent(QEnterEvent* event) override {
        QLabel::enterEvent(event);
        if (OnMouseEnter) OnMouseEnter();
    }
    void leaveEvent(QEvent* event) override {
        QLabel::leaveEvent(event);
        if (OnMouseLeave) OnMouseLeave();
    }
};

// A label that reacts to a click: shown as an underlined bold link.
QPushButton* MakeLink(QWidget* parent, const char* name) {
    auto* link = new QPushButton(parent);
    link->setObjectName(QString::fromLatin1(name));
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; text-decoration: underline; font-weight: bold; text-align: left; }"));
    return link;
}

using FormLayout::Named;

}  // namespace

// ------------------------------------------------------------------------------------------------
// Construction

TFormVesmar::TFormVesmar(QWidget* owner, unsigned int lessonId, LessonFilterValues filter, int, int,
                         bool startOnFinalGrades, bool compactHeader, bool showYearSemester)
    : QDialog(owner), LessonId(lessonId), CompactHeader(compactHeader), Filter(filter) {
    // The window from its layout; closing it releases the members.
    BuildLayout();
    connect(this, &QDialog::finished, this, &TFormVesmar::FormClose);
    // Everything that reads the lesson, under one guard: a failure leaves an empty card and no
    // message.
    if (!Guarded(false, [&] { return Construct(startOnFinalGrades, showYearSemester); })) ReleaseMembers();
}

TFormVesmar::~TFormVesmar() {
    ReleaseMembers();
}

bool TFormVesmar::Construct(bool startOnFinalGrades, bool showYearSemester) {
    // The input types, and no selector notice or tab load handled until the card is built.
    DailyInputType = FinalInputType = QStringLiteral("radio");
    Constructing = true;
    // The texts the card shows often, fetched once.
    CachedTexts.clear();
    for (const int number : CachedTextNumbers) CachedTexts << (number == 0 ? QStringLiteral("?") : Lng(number));
    SetCaptions();
    // The two queries; one that cannot be used stays null.
    MainQuery = Global::NewMainQuery();
    if (MainQuery && !MainQuery->IsValid()) MainQuery.reset();
    SecondQuery = Global::NewMainQuery();
    if (SecondQuery && !SecondQuery->IsValid()) SecondQuery.reset();
    // Year and semester, when the caller shows them.
    if (showYearSemester) {
        LbSemestras->show();
        CbMetai->show();
        CbSemestrai->show();
    }
    // The lesson record. A lesson asked for by its ID that cannot be read (gone, or the
    // server out of reach) would come back as a new lesson, which a save would then store as a
    // second lesson: the card stays empty instead.
    Global::PrefetchScope reads(RecordReads());
    LessonRecord = std::make_unique<TVesmar>(LessonId);
    if (LessonId > 0 && LessonRecord->GetID() != LessonId) return false;
    TVesmar& record = *LessonRecord;
    // The sheet controllers and their popups.
    AttendanceGrid = std::make_unique<TLessonGrid>(Grid1, static_cast<TLessonGridOnCheck*>(this));
    DailyGradesGrid =
        std::make_unique<TLessonGrid2>(record.GetID(), Grid2, static_cast<TLessonGrid2OnCheck*>(this), false);
    FinalGradesGrid = std::make_unique<TLessonGrid4>(
        record.GetID(), Grid5, static_cast<TLessonGrid4OnCheck*>(this), false, ChMetShowAll, ChMetApjungtiModulius,
        ChMetApjungtiModulinesDisciplinas, CbMetApjungtiUzsiemimus, ChMetSumuotiIvertinimus);
    DailyGradePopup =
        std::make_unique<TTFSvarstyklesChar>(this, static_cast<TVesmarReloadMokEvent*>(this), DailyGradesGrid.get());
    FinalGradePopup =
        std::make_unique<TTFSvarstyklesChar2>(this, static_cast<TVesmarReloadMokEvent2*>(this), FinalGradesGrid.get());
    // The header's selectors, with the module-integration check between the first ones and the
    // main grading system; a new lesson's defaults before the target class and the selections.
    reads.Add(HeaderReads());
    CreateFirstSelectors();
    CheckModuleIntegration();
    SelectMainGradingSystem();
    SelectFirstGradeType();
    CreateSecondSelectors();
    if (record.GetID() == 0) ApplyNewLessonDefaults();
    LoadTargetClass();
    MakeInitialSelections();
    KeepTeacherBox();
    const int semester = CreateSlotSelector();
    reads.Add(LateReads(reads, semester, startOnFinalGrades));
    // Date, times and texts (set as loaded: no change handler runs for them).
    {
        const QSignalBlocker blockDate(EdData);
        const QSignalBlocker blockTema(EdTema);
        EdData->setDate(record.Data.Date());
        SetLessonDate(record.Data);
        EdLaikasNuo->setTime(record.Pradzia.Time());
        EdLaikasIki->setTime(record.Pabaiga.Time());
        // A save writes them back as stored unless the teacher changes them.
        Typing.ShowStored(EdTema, record.Tema);
        Typing.ShowStored(EdUzduotis, record.Uzduotis);
    }
    // The classes and groups that may be added.
    CreateClassGroupSelector(semester);
    // A saved lesson keeps its year and semester.
    if (record.GetID() > 0) {
        CbMetai->setEnabled(false);
        CbSemestrai->setEnabled(false);
    }
    // The previous lesson's topic and homework.
    EdLastUzduotis->setPlainText(record.AnkstesnesPamokosUzduotis().left(MemoLimit));
    EdLastUzduotis->setToolTip(EdLastUzduotis->toPlainText());
    // The duplicates warning, the header's caption and layout, the files and links, the
    // additional teachers.
    ShowDuplicates();
    ShowPanelTopCaption();
    LayoutHeader(CompactHeader);
    LoadAttachmentLists();
    LoadAdditionalTeachers();
    // The start tab.
    if (startOnFinalGrades)
        PageControl->setCurrentWidget(TabMetiniaiVertinimai);
    else
        ShowStartTab();
    // Built: the start tab loads.
    Constructing = false;
    ReloadAll();
    KeepStoredValues();
    return true;
}

// ------------------------------------------------------------------------------------------------
// Layout

void TFormVesmar::BuildLayout() {
    setObjectName(QStringLiteral("FormVesmar"));
    setWindowTitle(QStringLiteral("QZT Norvela"));
    setMinimumSize(MinimumWidth, MinimumHeight);
    MinModal = new TMinModalC(this);

    BuildHeader();
    BuildTabs();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelTop);
    // The lesson panel takes the rest of the window: whatever the header gains or loses in
    // height, the lesson panel loses or gains.
    layout->addWidget(PanelVesmar, 1);

    connect(PanelTop, &TAdvPanel::CaptionClick, this, &TFormVesmar::PanelTopCaptionClick);
    connect(BtMinimize, &QPushButton::clicked, this, &TFormVesmar::BtMinimizeClick);
    connect(BtDeleteVesmar, &QPushButton::clicked, this, &TFormVesmar::BtDeleteVesmarClick);
    connect(EdTema, &QPlainTextEdit::textChanged, this, &TFormVesmar::EdTemaChange);
    connect(PageControl, &QTabWidget::currentChanged, this, &TFormVesmar::PageControlChange);
    connect(LbMokiniai, &QPushButton::clicked, this, &TFormVesmar::BtLoadClick);
    connect(LbVertinimai, &QPushButton::clicked, this, &TFormVesmar::BtLoadClick2);
    connect(LbMetiniaiVertinimai, &QPushButton::clicked, this, &TFormVesmar::BtLoadClick5);
    for (QCheckBox* box : {ChMetShowAll, ChMetApjungtiModulius, ChMetApjungtiModulinesDisciplinas})
        connect(box, &QCheckBox::clicked, this, &TFormVesmar::ChMetShowAllClick);
    ConnectSheetTabs();
    ConnectFinalGradesTab();

    const std::pair<QComboBox*, void (TFormVesmar::*)()> dropDowns[] = {
        {CbDiscGrupes, &TFormVesmar::CbDiscGrupesDropDown},
        {CbDisciplinos, &TFormVesmar::CbDisciplinosDropDown},
        {CbLygiai, &TFormVesmar::CbLygiaiDropDown},
        {CbMetai, &TFormVesmar::CbMetaiDropDown},
        {CbSemestrai, &TFormVesmar::CbSemestraiDropDown},
        {CbMokytojai, &TFormVesmar::CbMokytojaiDropDown},
        {CbPamokosTipai, &TFormVesmar::CbPamokosTipaiDropDown},
        {CbPamokuEile, &TFormVesmar::CbPamokuEileDropDown},
        {CbKlasesGrupes, &TFormVesmar::CbKlasesGrupesDropDown},
        {CbVertSistemos, &TFormVesmar::CbVertSistemosDropDown},
        {CbPazymiuTipai, &TFormVesmar::CbPazymiuTipaiDropDown},
        {CbVertSistemos2, &TFormVesmar::CbVertSistemos2DropDown},
        {CbMetApjungtiUzsiemimus, &TFormVesmar::CbMetApjungtiUzsiemimusDropDown},
    };
    for (const auto& [combo, handler] : dropDowns)
        static_cast<DropDownCombo*>(combo)->OnDropDown = [this, handler = handler] { (this->*handler)(); };
    ConnectSaveAndTeachers();
    ConnectAttachments();
    ConnectKeys();
}

void TFormVesmar::ConnectKeys() {
    // Esc never closes the card (its close box, the finish dialog and the cases of the save do);
    // Tab leaves the topic and the homework; every control that takes the focus shows it.
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::TabMovesFocus(this);
    FocusRing::Follow(this);
    // The sheets: Tab leaves them, and the keys stop on the cells that take a value or a click.
    for (TAdvStringGrid* sheet : {Grid1, Grid2, Grid5}) {
        sheet->setTabKeyNavigation(false);
        sheet->KeyStopsOnInputsOnly = true;
    }
    // The focus follows the card's layout: the header column by column, the previous lesson, the
    // topic and the homework with their files, the finish and view buttons, the tabs, and the
    // active tab's strip and sheet. A control hidden at the time is passed over.
    const std::initializer_list<QWidget*> order = {
        CbMetai, CbSemestrai, CbTikslinesKlases, CbLygiai, CbPamokosTipai, CbDiscGrupes, CbDisciplinos, EdData,
        EdLaikasNuo, EdLaikasIki, CbPamokuEile, CbMokytojai, ListPapildomiMokytojai, BtAddAdditionalTeatcher,
        BtDelAdditionalTeatcher, BtSave, CbKlasesGrupes, BtAdd, EdAddMokByCode, BtDeleteVesmar, EdLastUzduotis, EdTema,
        LbFiles1Expand, LstTemaFiles, BtTemAddFile, BtTemRemFile, EdUzduotis, LbFiles2Expand, LstUzdFiles, BtUzdAddFile,
        BtUzdRemFile, BtEnd, BtMinimize, PageControl->tabBar(),
        // Attendance.
        LbMokiniai, ChLankomumasShowComments, Grid1,
        // Daily grades.
        LbVertinimai, CbVertSistemos, BtChangeInputType, BtLpazToPOne, BtLpazToP,
        BtMokiniuIvertinimuPasikeitimaiPamokojeReport, ChVertShowComments, BtLpazToXOne, BtLpazToX, Grid2,
        // Term grades.
        ChMetShowAll, CbMetApjungtiUzsiemimus, ChMetApjungtiModulius, ChMetApjungtiModulinesDisciplinas,
        ChMetSumuotiIvertinimus, ChMetZodiniaiVidurkiai, ChMetZodiniaiVisiVidurkiai, LbMetiniaiVertinimai,
        CbPazymiuTipai, CbVertSistemos2, BtMetInputTypeChange, BtPrint, BtLpazToP_Met, Grid5};
    QWidget* previous = nullptr;
    for (QWidget* next : order) {
        if (previous) setTabOrder(previous, next);
        previous = next;
    }
    // The tab bar stands in the order for the tab control, which would otherwise take a second
    // stop of its own after the last sheet, handing its focus on to the tab bar.
    PageControl->setFocusProxy(nullptr);
    PageControl->setFocusPolicy(Qt::NoFocus);
    PageControl->tabBar()->setFocusPolicy(Qt::TabFocus);
    // Ctrl+Tab and Ctrl+Shift+Tab switch the tabs from anywhere in the card.
    const auto shortcut = [this](QKeyCombination keys, int step) {
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this,
                [this, step] { SwitchTab(step); });
    };
    shortcut(Qt::CTRL | Qt::Key_Tab, 1);
    shortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1);
    shortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1);
}

void TFormVesmar::SwitchTab(int step) {
    const int count = PageControl ? PageControl->count() : 0;
    if (count > 0) PageControl->setCurrentIndex((PageControl->currentIndex() + step + count) % count);
}

void TFormVesmar::BuildHeader() {
    PanelTop = new TAdvPanel(this, QStringLiteral("PanelTop"));
    PanelTop->SetFullHeight(HeaderFullHeight);
    QWidget* top = PanelTop->Body();
    const auto combo = [top](const char* name, int x, int y, int w) {
        return static_cast<QComboBox*>(Make<DropDownCombo>(top, name, x, y, w, 21));
    };
    const auto label = [top](const char* name, int x, int y, int w) { return Make<QLabel>(top, name, x, y, w, 16); };

    // The full layout's positions; LayoutHeader moves what differs in the compact one.
    LbSemestras = label("LbSemestras", 8, 24, 185);
    CbMetai = combo("CbMetai", 8, 40, 90);
    CbSemestrai = combo("CbSemestrai", 100, 40, 93);
    for (QWidget* hidden :
         {static_cast<QWidget*>(LbSemestras), static_cast<QWidget*>(CbMetai), static_cast<QWidget*>(CbSemestrai)})
        hidden->hide();
    LbTikslineKlase = label("LbTikslineKlase", 8, 64, 185);
    CbTikslinesKlases = Make<QComboBox>(top, "CbTikslinesKlases", 8, 80, 185, 21);
    LbLygis = label("LbLygis", 8, 104, 185);
    CbLygiai = combo("CbLygiai", 8, 120, 185);
    LbPamokosTipas = label("LbPamokosTipas", 8, 144, 185);
    CbPamokosTipai = combo("CbPamokosTipai", 8, 160, 185);

    LbDisciplina = label("LbDisciplina", 200, 24, 185);
    CbDiscGrupes = combo("CbDiscGrupes", 200, 40, 185);
    CbDisciplinos = combo("CbDisciplinos", 200, 64, 185);
    LbFaktinisLaikas = label("LbFaktinisLaikas", 200, 104, 185);
    EdData = Make<QDateEdit>(top, "EdData", 200, 120, 100, 21);
    EdData->setCalendarPopup(true);
    EdData->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    EdLaikasNuo = Make<QTimeEdit>(top, "EdLaikasNuo", 302, 120, 44, 21);
    EdLaikasIki = Make<QTimeEdit>(top, "EdLaikasIki", 347, 120, 44, 21);
    for (QTimeEdit* time : {EdLaikasNuo, EdLaikasIki}) {
        time->setDisplayFormat(QStringLiteral("HH:mm"));
        time->setButtonSymbols(QAbstractSpinBox::NoButtons);
        time->hide();
    }
    LbPamokosNumeris = label("LbPamokosNumeris", 200, 144, 185);
    CbPamokuEile = combo("CbPamokuEile", 200, 160, 185);

    LbMokytojas = label("LbMokytojas", 392, 24, 185);
    CbMokytojai = combo("CbMokytojai", 392, 40, 185);
    LbKitiMokytojai = label("LbKitiMokytojai", 392, 64, 160);
    ListPapildomiMokytojai = Make<QListWidget>(top, "ListPapildomiMokytojai", 392, 80, 160, 66);
    BtAddAdditionalTeatcher = Make<QPushButton>(top, "BtAddAdditionalTeatcher", 556, 80, 21, 21);
    BtAddAdditionalTeatcher->setText(QStringLiteral("+"));
    BtDelAdditionalTeatcher = Make<QPushButton>(top, "BtDelAdditionalTeatcher", 556, 104, 21, 21);
    BtDelAdditionalTeatcher->setText(QStringLiteral("-"));
    BtSave = Make<QPushButton>(top, "BtSave", 392, 152, 185, 27);

    PanelAddKlGr = Make<QFrame>(top, "PanelAddKlGr", 584, 22, 186, 160);
    static_cast<QFrame*>(PanelAddKlGr)->setFrameStyle(QFrame::StyledPanel);
    LbAddKlaseGrupe = Make<QLabel>(PanelAddKlGr, "LbAddKlaseGrupe", 4, 4, 178, 16);
    CbKlasesGrupes = Make<DropDownCombo>(PanelAddKlGr, "CbKlasesGrupes", 4, 20, 178, 21);
    BtAdd = Make<QPushButton>(PanelAddKlGr, "BtAdd", 4, 44, 178, 25);
    LbAddMokinys = Make<QLabel>(PanelAddKlGr, "LbAddMokinys", 4, 76, 178, 16);
    EdAddMokByCode = Make<QLineEdit>(PanelAddKlGr, "EdAddMokByCode", 4, 92, 178, 21);
    EdAddMokByCode->setMaxLength(StudentCodeLimit);
    LbAddMokinysInfo = Make<QLabel>(PanelAddKlGr, "LbAddMokinysInfo", 4, 116, 178, 40);
    LbAddMokinysInfo->setWordWrap(true);
    LbAddMokinysInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    LbLastUzduotis = label("LbLastUzduotis", 776, 24, 185);
    EdLastUzduotis = Make<QPlainTextEdit>(top, "EdLastUzduotis", 776, 40, 185, 45);
    EdLastUzduotis->setReadOnly(true);
    // The topic's label opens the thematic plan: a link with a hand pointer.
    auto* topicLabel = Make<MouseLabel>(top, "LbTema", 776, 91, 150, 16);
    topicLabel->setCursor(Qt::PointingHandCursor);
    QFont linkFont = topicLabel->font();
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    topicLabel->setFont(linkFont);
    topicLabel->OnClick = [this] { LbTemaClick(); };
    topicLabel->OnMouseEnter = [this] { LbTemaMouseEnter(); };
    topicLabel->OnMouseLeave = [this] { LbTemaMouseLeave(); };
    LbTema = topicLabel;
    EdTema = Make<QPlainTextEdit>(top, "EdTema", 776, 107, 185, 68);
    // The homework's label opens the students' work files, as a link like the topic's.
    auto* homeworkLabel = Make<MouseLabel>(top, "LbUzduotis", 966, 91, 150, 16);
    homeworkLabel->setCursor(Qt::PointingHandCursor);
    homeworkLabel->setFont(linkFont);
    homeworkLabel->OnClick = [this] { LbUzduotisClick(); };
    homeworkLabel->OnMouseEnter = [this] { LbUzduotisMouseEnter(); };
    homeworkLabel->OnMouseLeave = [this] { LbUzduotisMouseLeave(); };
    LbUzduotis = homeworkLabel;
    EdUzduotis = Make<QPlainTextEdit>(top, "EdUzduotis", 966, 107, 185, 68);
    for (QPlainTextEdit* memo : {EdTema, EdUzduotis, EdLastUzduotis}) LimitPlainTextLength(memo, MemoLimit);

    // The attachment trees with their labels and buttons wait hidden until the attachments show
    // them.
    LstTemaFiles = Make<QTreeWidget>(top, "LstTemaFiles", 776, 107, 150, 68);
    LstUzdFiles = Make<QTreeWidget>(top, "LstUzdFiles", 966, 107, 150, 68);
    for (QTreeWidget* tree : {LstTemaFiles, LstUzdFiles}) tree->setHeaderHidden(true);
    LbTemaFiles = label("LbTemaFiles", 776, 91, 150);
    LbUzdFiles = label("LbUzdFiles", 966, 91, 150);
    LbTemaFiles->setText(QStringLiteral("Failai įkėlimui"));
    LbUzdFiles->setText(QStringLiteral("Failai įkėlimui"));
    LbFiles1Expand = MakeLink(top, "LbFiles1Expand");
    LbFiles2Expand = MakeLink(top, "LbFiles2Expand");
    BtTemAddFile = Make<QPushButton>(top, "BtTemAddFile", 928, 107, 20, 20);
    BtTemRemFile = Make<QPushButton>(top, "BtTemRemFile", 928, 129, 20, 20);
    BtUzdAddFile = Make<QPushButton>(top, "BtUzdAddFile", 1118, 107, 20, 20);
    BtUzdRemFile = Make<QPushButton>(top, "BtUzdRemFile", 1118, 129, 20, 20);
    for (QPushButton* link : {LbFiles1Expand, LbFiles2Expand}) {
        link->setText(QStringLiteral("+"));
        link->resize(16, 16);
    }
    BtTemAddFile->setText(QStringLiteral("+"));
    BtUzdAddFile->setText(QStringLiteral("+"));
    BtTemRemFile->setText(QStringLiteral("-"));
    BtUzdRemFile->setText(QStringLiteral("-"));
    MakeAttachmentRoots();

    BtEnd = Make<QPushButton>(top, "BtEnd", 966, 24, 120, 25);
    BtMinimize = Make<QPushButton>(top, "BtMinimize", 966, 54, 120, 25);

    // The duplicates warning lies over the previous lesson's label while it shows.
    PanelIndicate = Make<QFrame>(top, "PanelIndicate", 776, 21, 185, 19);
    PanelIndicate->setAutoFillBackground(true);
    QPalette warning = PanelIndicate->palette();
    warning.setColor(QPalette::Window, QColor(0xFF, 0xE0, 0xE0));
    PanelIndicate->setPalette(warning);
    LbDuplicatesIndication = Make<QLabel>(PanelIndicate, "LbDuplicatesIndication", 2, 1, 118, 17);
    LbDuplicatesIndication->setWordWrap(true);  // the whole warning, on a second line where it must
    LbDuplicatesIndication->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BtDeleteVesmar = Make<QPushButton>(PanelIndicate, "BtDeleteVesmar", 122, 0, 63, 19);
    BtDeleteVesmar->setEnabled(false);
    PanelIndicate->hide();
    PanelIndicate->raise();
}

void TFormVesmar::BuildTabs() {
    PanelVesmar = new TAdvPanel(this, QStringLiteral("PanelVesmar"));
    auto* panelLayout = new QVBoxLayout(PanelVesmar->Body());
    panelLayout->setContentsMargins(0, TAdvPanel::CaptionHeight, 0, 0);
    PageControl = Named<QTabWidget>(PanelVesmar->Body(), "PageControl");
    panelLayout->addWidget(PageControl);

    const auto strip = [](QWidget* page, const char* name) {
        auto* panel = Named<QWidget>(page, name);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(2, 2, 2, 2);
        pageLayout->setSpacing(2);
        pageLayout->addWidget(panel);
        return panel;
    };
    const auto rowsOf = [](QWidget* panel) {
        auto* rows = new QVBoxLayout(panel);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(2);
        return rows;
    };
    const auto line = [](QBoxLayout* parent, std::initializer_list<QWidget*> left,
                         std::initializer_list<QWidget*> right) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(4, 0, 4, 0);
        for (QWidget* w : left) row->addWidget(w);
        row->addStretch(1);
        for (QWidget* w : right) row->addWidget(w);
        parent->addLayout(row);
    };
    const auto combo = [](QWidget* parent, const char* name, int width) {
        QComboBox* box = Named<DropDownCombo>(parent, name);
        box->setMinimumWidth(width);
        return box;
    };
    const auto glyph = [this](QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& text) {
        auto* button = Named<QPushButton>(parent, name);
        button->setIcon(style()->standardIcon(icon));
        button->setText(text);
        return button;
    };

    // Attendance.
    TabLankomumas = Named<QWidget>(PageControl, "TabLankomumas");
    PanelMokiniai = strip(TabLankomumas, "PanelMokiniai");
    LbMokiniai = MakeLink(PanelMokiniai, "LbMokiniai");
    ChLankomumasShowComments = Named<QCheckBox>(PanelMokiniai, "ChLankomumasShowComments");
    line(rowsOf(PanelMokiniai), {LbMokiniai, ChLankomumasShowComments}, {});
    Grid1 = Named<TAdvStringGrid>(TabLankomumas, "Grid1");
    TabLankomumas->layout()->addWidget(Grid1);
    PageControl->addTab(TabLankomumas, QString());

    // Daily grades.
    TabVertinimai = Named<QWidget>(PageControl, "TabVertinimai");
    PanelVertinimai = strip(TabVertinimai, "PanelVertinimai");
    LbVertinimai = MakeLink(PanelVertinimai, "LbVertinimai");
    LbVertSistema = Named<QLabel>(PanelVertinimai, "LbVertSistema");
    CbVertSistemos = combo(PanelVertinimai, "CbVertSistemos", 150);
    BtChangeInputType = Named<QPushButton>(PanelVertinimai, "BtChangeInputType");
    BtChangeInputType->hide();
    BtLpazToPOne = glyph(PanelVertinimai, "BtLpazToPOne", QStyle::SP_DialogApplyButton, QStringLiteral("1"));
    BtLpazToP = glyph(PanelVertinimai, "BtLpazToP", QStyle::SP_DialogApplyButton, QString());
    BtMokiniuIvertinimuPasikeitimaiPamokojeReport =
        Named<QPushButton>(PanelVertinimai, "BtMokiniuIvertinimuPasikeitimaiPamokojeReport");
    ChVertShowComments = Named<QCheckBox>(PanelVertinimai, "ChVertShowComments");
    BtLpazToXOne = glyph(PanelVertinimai, "BtLpazToXOne", QStyle::SP_DialogCancelButton, QStringLiteral("1"));
    BtLpazToX = glyph(PanelVertinimai, "BtLpazToX", QStyle::SP_DialogCancelButton, QString());
    line(rowsOf(PanelVertinimai),
         {LbVertinimai, LbVertSistema, CbVertSistemos, BtChangeInputType, BtLpazToPOne, BtLpazToP,
          BtMokiniuIvertinimuPasikeitimaiPamokojeReport, ChVertShowComments},
         {BtLpazToXOne, BtLpazToX});
    Grid2 = Named<TAdvStringGrid>(TabVertinimai, "Grid2");
    TabVertinimai->layout()->addWidget(Grid2);
    PageControl->addTab(TabVertinimai, QString());

    // Term and annual grades: three lines.
    TabMetiniaiVertinimai = Named<QWidget>(PageControl, "TabMetiniaiVertinimai");
    PanelMetiniaiVertinimai = strip(TabMetiniaiVertinimai, "PanelMetiniaiVertinimai");
    ChMetShowAll = Named<QCheckBox>(PanelMetiniaiVertinimai, "ChMetShowAll");
    ChMetShowAll->setChecked(true);
    CbMetApjungtiUzsiemimus = combo(PanelMetiniaiVertinimai, "CbMetApjungtiUzsiemimus", 150);
    CbMetApjungtiUzsiemimus->setEditable(true);                     // its text may be cleared by keyboard
    CbMetApjungtiUzsiemimus->setInsertPolicy(QComboBox::NoInsert);  // a typed text adds no item
    ChMetApjungtiModulius = Named<QCheckBox>(PanelMetiniaiVertinimai, "ChMetApjungtiModulius");
    ChMetApjungtiModulinesDisciplinas = Named<QCheckBox>(PanelMetiniaiVertinimai, "ChMetApjungtiModulinesDisciplinas");
    ChMetSumuotiIvertinimus = Named<QCheckBox>(PanelMetiniaiVertinimai, "ChMetSumuotiIvertinimus");
    ChMetZodiniaiVidurkiai = Named<QCheckBox>(PanelMetiniaiVertinimai, "ChMetZodiniaiVidurkiai");
    ChMetZodiniaiVisiVidurkiai = Named<QCheckBox>(PanelMetiniaiVertinimai, "ChMetZodiniaiVisiVidurkiai");
    LbMetiniaiVertinimai = MakeLink(PanelMetiniaiVertinimai, "LbMetiniaiVertinimai");
    LbPazymioTipas = Named<QLabel>(PanelMetiniaiVertinimai, "LbPazymioTipas");
    CbPazymiuTipai = combo(PanelMetiniaiVertinimai, "CbPazymiuTipai", 180);
    LbVertSistema2 = Named<QLabel>(PanelMetiniaiVertinimai, "LbVertSistema2");
    CbVertSistemos2 = combo(PanelMetiniaiVertinimai, "CbVertSistemos2", 150);
    BtMetInputTypeChange = Named<QPushButton>(PanelMetiniaiVertinimai, "BtMetInputTypeChange");
    BtMetInputTypeChange->hide();
    BtPrint = glyph(PanelMetiniaiVertinimai, "BtPrint", QStyle::SP_FileDialogDetailedView, QString());
    BtLpazToP_Met = Named<QPushButton>(PanelMetiniaiVertinimai, "BtLpazToP_Met");
    QVBoxLayout* lines = rowsOf(PanelMetiniaiVertinimai);
    line(lines, {ChMetShowAll, CbMetApjungtiUzsiemimus, ChMetApjungtiModulius, ChMetApjungtiModulinesDisciplinas}, {});
    line(lines, {ChMetSumuotiIvertinimus, ChMetZodiniaiVidurkiai, ChMetZodiniaiVisiVidurkiai}, {});
    line(lines,
         {LbMetiniaiVertinimai, LbPazymioTipas, CbPazymiuTipai, LbVertSistema2, CbVertSistemos2, BtMetInputTypeChange,
          BtPrint, BtLpazToP_Met},
         {});
    Grid5 = Named<TAdvStringGrid>(TabMetiniaiVertinimai, "Grid5");
    TabMetiniaiVertinimai->layout()->addWidget(Grid5);
    PageControl->addTab(TabMetiniaiVertinimai, QString());
}

void TFormVesmar::SetCaptions() {
    LbKitiMokytojai->setText(Lng(440));
    BtEnd->setText(Lng(98));
    BtDeleteVesmar->setText(Lng(99));
    PanelTopText = Lng(103);
    PanelTop->SetCaption(PanelTopText);
    LbSemestras->setText(Lng(25));
    LbPamokosNumeris->setText(Lng(104));
    LbTikslineKlase->setText(Lng(26));
    LbMokytojas->setText(Lng(27));
    LbFaktinisLaikas->setText(Lng(105));
    LbDisciplina->setText(Lng(28));
    LbAddKlaseGrupe->setText(Lng(106));
    LbAddMokinys->setText(Lng(107));
    EdAddMokByCode->setToolTip(Lng(108));
    LbAddMokinysInfo->setText(EdAddMokByCode->toolTip());
    BtAdd->setText(Lng(109));
    LbLygis->setText(Lng(30));
    LbPamokosTipas->setText(Lng(31));
    BtSave->setText(Lng(110));
    PanelVesmar->SetCaption(Lng(111));
    PageControl->setTabText(PageControl->indexOf(TabLankomumas), Lng(114));
    PageControl->setTabText(PageControl->indexOf(TabVertinimai), Lng(117));
    LbMokiniai->setText(Lng(116));
    LbVertinimai->setText(Lng(116));
    LbVertSistema->setText(Lng(118));
    PageControl->setTabText(PageControl->indexOf(TabMetiniaiVertinimai), Lng(102));
    LbMetiniaiVertinimai->setText(Lng(116));
    LbVertSistema2->setText(Lng(118));
    LbPazymioTipas->setText(Lng(119));
    BtLpazToP_Met->setText(Lng(120));
    BtLpazToX->setToolTip(Lng(123));
    BtLpazToP->setToolTip(Lng(124));
    BtLpazToXOne->setToolTip(Lng(125));
    BtLpazToPOne->setToolTip(Lng(126));
    LbTema->setText(Lng(127));
    LbUzduotis->setText(Lng(128));
    LbLastUzduotis->setText(Lng(130));
    BtMinimize->setText(Lng(139));
    ChMetShowAll->setText(Lng(164));
    BtMetInputTypeChange->setText(Lng(165));
    BtChangeInputType->setText(Lng(165));
    ChMetSumuotiIvertinimus->setText(Lng(441));
    ChMetZodiniaiVidurkiai->setText(Lng(498));
    ChMetZodiniaiVisiVidurkiai->setText(Lng(499));
    ChMetApjungtiModulius->setText(Lng(758));
    ChMetApjungtiModulinesDisciplinas->setText(Lng(799));
    BtMokiniuIvertinimuPasikeitimaiPamokojeReport->setText(Lng(709));
    ListPapildomiMokytojai->setToolTip(Lng(790));
    ChLankomumasShowComments->setText(Lng(818));
    ChVertShowComments->setText(Lng(818));
}

// ------------------------------------------------------------------------------------------------
// Header selectors

void TFormVesmar::CreateFirstSelectors() {
    TVesmar& record = *LessonRecord;
    const int lesson = static_cast<int>(record.GetID());
    // Each adapter is complete before its binder is made: the binder loads while it is built.
    const auto binder = [this](QComboBox* first, QComboBox* second, TDataNuoIkiOnSelectionChange* adapter) {
        return std::make_unique<TDataNuoIki>(this, QString(), QString(), QString(), first, second, nullptr, nullptr,
                                             nullptr, adapter);
    };
    AmSemAdapter = std::make_unique<TDataNuoIki_ForAmSem>(this, true);
    AmSemBinder = binder(CbMetai, CbSemestrai, AmSemAdapter.get());
    DiscAdapter = std::make_unique<TDataNuoIki_ForDisc>(this);
    DiscBinder = binder(CbDiscGrupes, CbDisciplinos, DiscAdapter.get());
    LevelAdapter = std::make_unique<TDataNuoIki_ForDiscLygiai>(this);
    LevelBinder = binder(CbLygiai, nullptr, LevelAdapter.get());
    GradeTypeAdapter = std::make_unique<TDataNuoIki_ForPazTipai>(this, lesson);
    GradeTypeBinder = binder(CbPazymiuTipai, nullptr, GradeTypeAdapter.get());
    const int targetClass = static_cast<int>(record.TikslineKlase);
    const int discipline = static_cast<int>(record.DisciplinaID);
    GradingSystemAdapter = std::make_unique<TDataNuoIki_ForVertSist>(this, targetClass, discipline, lesson);
    GradingSystemBinder = binder(CbVertSistemos, nullptr, GradingSystemAdapter.get());
    FinalGradingSystemAdapter = std::make_unique<TDataNuoIki_ForVertSist>(this, targetClass, discipline, lesson);
    FinalGradingSystemBinder = binder(CbVertSistemos2, nullptr, FinalGradingSystemAdapter.get());
}

void TFormVesmar::CheckModuleIntegration() {
    bool integrated = false;
    if (MainQuery && LessonRecord) {
        integrated = MainQuery->Open(VesmarSql::ModuleIntegration(LessonRecord->GetID())) && !MainQuery->IsEmpty();
        MainQuery->Close();
    }
    ChMetApjungtiModulinesDisciplinas->setVisible(integrated);
    ChMetApjungtiModulinesDisciplinas->setChecked(false);
}

void TFormVesmar::SelectMainGradingSystem() {
    int system = -1;
    if (MainQuery && LessonRecord) {
        const TVesmar& record = *LessonRecord;
        if (MainQuery->Open(VesmarSql::MainGradingSystem(static_cast<int>(record.TikslineKlase),
                                                         static_cast<int>(record.DisciplinaID), record.GetID())) &&
            !MainQuery->Eof())
            system = MainQuery->AsInteger(0);
        MainQuery->Close();
    }
    if (GradingSystemBinder) GradingSystemBinder->ShowThisAndNotify(system, -1, -1);
    if (FinalGradingSystemBinder) FinalGradingSystemBinder->ShowThisAndNotify(system, -1, -1);
}

void TFormVesmar::SelectFirstGradeType() {
    if (!GradeTypeBinder || CbPazymiuTipai->count() < 1) return;
    const int first = CbPazymiuTipai->itemData(0).toInt();
    if (first > 0) GradeTypeBinder->ShowThisAndNotify(first, -1, -1);
}

void TFormVesmar::CreateSecondSelectors() {
    const auto binder = [this](QComboBox* combo, TDataNuoIkiOnSelectionChange* adapter) {
        return std::make_unique<TDataNuoIki>(this, QString(), QString(), QString(), combo, nullptr, nullptr, nullptr,
                                             nullptr, adapter);
    };
    TeacherAdapter = std::make_unique<TDataNuoIki_ForMokytojai>(this);
    TeacherBinder = binder(CbMokytojai, TeacherAdapter.get());
    LessonTypeAdapter = std::make_unique<TDataNuoIki_ForPamTipai>(static_cast<TDataNuoIkiOnSelectionChange*>(this));
    LessonTypeBinder = binder(CbPamokosTipai, LessonTypeAdapter.get());
    MergeTypeAdapter = std::make_unique<TDataNuoIki_ForPamTipai>(static_cast<TDataNuoIkiOnSelectionChange*>(this));
    MergeTypeBinder = binder(CbMetApjungtiUzsiemimus, MergeTypeAdapter.get());
}

namespace {

// The year, semester and discipline group a new lesson takes from the filter: the semester only
// together with its year.
void YearAndGroupOfNewLesson(const LessonFilterValues& filter, int& year, unsigned int& semester, int& group) {
    if (filter.MetaiID > 0) {
        year = static_cast<int>(filter.MetaiID);
        if (filter.SemestrasID > 0) semester = filter.SemestrasID;
    }
    if (filter.DiscGrupesID >= 0) group = filter.DiscGrupesID;
}

// A new lesson's discipline group before the filter gives one: listed by no group selector.
constexpr int NoGroupYet = 999999999;

}  // namespace

void TFormVesmar::ApplyNewLessonDefaults() {
    TVesmar& record = *LessonRecord;
    // The discipline only together with its group.
    YearAndGroupOfNewLesson(Filter, record.MetaiID, record.SemestrasID, record.GrupesID);
    // Only an administrator makes a lesson for another teacher.
    if (Filter.MokytojoID > 0 && App().LoggedUserIsAdmin) record.MokytojoID = Filter.MokytojoID;
    if (Filter.LygisID >= 0) record.LygisID = static_cast<unsigned int>(Filter.LygisID);
    if (Filter.UzsiemimoTipasID > 0) record.UzsiemimoTipasID = Filter.UzsiemimoTipasID;
    if (Filter.TikslineKlase > 0) record.TikslineKlase = Filter.TikslineKlase;
    if (Filter.DiscGrupesID >= 0 && Filter.DisciplinaID > 0) record.DisciplinaID = Filter.DisciplinaID;
}

void TFormVesmar::LoadTargetClass() {
    const int targetClass = static_cast<int>(LessonRecord->TikslineKlase);
    {
        const QSignalBlocker block(CbTikslinesKlases);
        Global::LoadTikslinesKlases(CbTikslinesKlases, targetClass);
        CbTikslinesKlases->setCurrentIndex(-1);
        CbTikslinesKlases->setCurrentIndex(CbTikslinesKlases->findData(targetClass));
    }
    connect(CbTikslinesKlases, &QComboBox::currentIndexChanged, this, &TFormVesmar::CbTikslinesKlasesChange,
            Qt::UniqueConnection);
}

void TFormVesmar::MakeInitialSelections() {
    const TVesmar& record = *LessonRecord;
    AmSemBinder->ShowThisAndNotify(record.MetaiID, static_cast<int>(record.SemestrasID), -1);
    TeacherBinder->ShowThisAndNotify(static_cast<int>(record.MokytojoID), -1, -1);
    DiscBinder->ShowThisAndNotify(record.GrupesID, static_cast<int>(record.DisciplinaID), -1);
    LevelBinder->ShowThisAndNotify(static_cast<int>(record.LygisID), -1, -1);
    LessonTypeBinder->ShowThisAndNotify(static_cast<int>(record.UzsiemimoTipasID), -1, -1);
    MergeTypeBinder->ShowThisAndNotify(static_cast<int>(record.UzsiemimoTipasID), -1, -1);
}

int TFormVesmar::CreateSlotSelector() {
    const int selected = AmSemBinder->SelectedId_2();
    const int semester = selected > 0 ? selected : 0;
    SlotAdapter = std::make_unique<TDataNuoIki_ForPamokuEile>(this);
    SlotAdapter->SemestrasID = semester;
    SlotBinder = std::make_unique<TDataNuoIki>(this, QString(), QString(), QString(), CbPamokuEile, nullptr, nullptr,
                                               nullptr, nullptr, SlotAdapter.get());
    SlotBinder->ShowThisAndNotify(static_cast<int>(LessonRecord->EilesNr), -1, -1);
    return semester;
}

void TFormVesmar::SetClassGroupFilter(TDataNuoIki_ForKlasesGrupes& adapter, int semester) {
    const TVesmar& record = *LessonRecord;
    adapter.SemestrasID = static_cast<unsigned int>(semester);
    adapter.LygisID = static_cast<int>(record.LygisID);
    adapter.DisciplinaID = record.DisciplinaID;
    adapter.TikslineKlase = static_cast<unsigned int>(SelectedTargetClass());
}

void TFormVesmar::CreateClassGroupSelector(int semester) {
    const TVesmar& record = *LessonRecord;
    ClassGroupAdapter = std::make_unique<TDataNuoIki_ForKlasesGrupes>(this, 1, true);
    SetClassGroupFilter(*ClassGroupAdapter, semester);
    ClassGroupBinder = std::make_unique<TDataNuoIki>(this, QString(), QString(), QString(), CbKlasesGrupes, nullptr,
                                                     nullptr, nullptr, nullptr, ClassGroupAdapter.get());
    // A new lesson offers the caller's class or group when the list holds it.
    if (record.GetID() == 0 && Filter.KlasesGrupesID > 0) {
        const int id = static_cast<int>(Filter.KlasesGrupesID);
        const int code = Filter.IsKlase ? -(id + 1) : id + 1;
        const int index = CbKlasesGrupes->findData(code);
        if (index >= 0) {
            const QSignalBlocker block(CbKlasesGrupes);
            CbKlasesGrupes->setCurrentIndex(index);
        }
    }
}

QStringList TFormVesmar::RecordReads() const {
    if (LessonId == 0) return TVesmar::DefaultReadsSql();
    return {TVesmar::RecordSql(LessonId), TVesmar::TemaAndUzduotisReadSql(LessonId)};
}

QStringList TFormVesmar::HeaderReads() {
    QStringList sqls;
    if (!LessonRecord) return sqls;
    const TVesmar& record = *LessonRecord;
    const int lesson = static_cast<int>(record.GetID());
    const int targetClass = static_cast<int>(record.TikslineKlase);
    const int discipline = static_cast<int>(record.DisciplinaID);
    // Unowned adapters of the same kinds and fields as the binders' give the same statements.
    TDataNuoIki_ForAmSem years(nullptr, true);
    TDataNuoIki_ForDisc groups(nullptr);
    TDataNuoIki_ForPazTipai gradeTypes(nullptr, lesson);
    TDataNuoIki_ForVertSist gradingSystems(nullptr, targetClass, discipline, lesson);
    TDataNuoIki_ForMokytojai teachers(nullptr);
    TDataNuoIki_ForPamTipai lessonTypes(static_cast<TDataNuoIkiOnSelectionChange*>(nullptr));
    // The first selectors' lists (the level adapter reads its first item), the module
    // integration, the main grading system, the second selectors' lists.
    sqls << years.GetSql_1() << groups.GetSql_1() << TDataNuoIki_ForDiscLygiai::FirstItemSql()
         << TDataNuoIki_ForDiscLygiai::ListSql() << gradeTypes.GetSql_1() << gradingSystems.GetSql_1()
         << gradingSystems.GetSql_1();
    if (MainQuery)
        sqls << VesmarSql::ModuleIntegration(record.GetID())
             << VesmarSql::MainGradingSystem(targetClass, discipline, record.GetID());
    sqls << teachers.GetSql_1() << lessonTypes.GetSql_1() << lessonTypes.GetSql_1();
    // The target classes; the semesters of the year and the disciplines of the group
    // the lesson shows (a new lesson's as its defaults will be).
    sqls << CTTKlasesConfig::ParamsSql();
    int year = record.MetaiID;
    unsigned int semester = record.SemestrasID;
    int group = record.GrupesID;
    if (record.GetID() == 0) YearAndGroupOfNewLesson(Filter, year, semester, group);
    if (year > 0)
        sqls << years.GetSql_2(year).replace(QLatin1String("[PARENT_ID]"), QString::number(year), Qt::CaseInsensitive);
    if (group == NoGroupYet)
        // Not listed: the groups are read again and the first item's disciplines shown.
        sqls << groups.GetSql_1() << groups.GetSql_2(0);
    else if (group >= 0)
        sqls << groups.GetSql_2(group);
    // The slots of the semester; the class-and-group list's reading of the target
    // classes' names.
    if (year > 0 && semester > 0) {
        TDataNuoIki_ForPamokuEile slotList(nullptr);
        slotList.SemestrasID = static_cast<int>(semester);
        sqls << slotList.GetSql_1() << CTTKlasesConfig::ParamsSql();
    }
    // The previous lesson, the duplicates, the files and links, the additional teachers.
    if (record.GetID() != 0 && record.Query) sqls << record.PreviousLessonSql();
    if (MainQuery && record.GetID() >= 1) sqls << VesmarSql::CountDuplicates(record.GetID());
    return sqls + AttachmentListReads() + AdditionalTeacherReads();
}

QStringList TFormVesmar::LateReads(const Global::PrefetchScope& kept, int semester, bool startOnFinalGrades) {
    QStringList sqls;
    if (!LessonRecord) return sqls;
    // The class-and-group list, named by the target classes read in the wave before.
    if (semester > 0)
        if (const DbResultSet* params = kept.Peek(CTTKlasesConfig::ParamsSql())) {
            TDataNuoIki_ForKlasesGrupes classGroups(nullptr, 1, true);
            SetClassGroupFilter(classGroups, semester);
            sqls << classGroups.Sql(CTTKlasesConfig(*params));
        }
    // The earlier lesson's topic and homework.
    if (const DbResultSet* earlier = kept.Peek(LessonRecord->PreviousLessonSql());
        earlier && !earlier->Rows.empty() && !earlier->Fields.empty()) {
        int previous = 0;
        if (DbValue::ToInteger(earlier->Fields[0], earlier->Rows[0][0], previous) && previous >= 1)
            sqls << TVesmar::PreviousLessonTextsSql(static_cast<unsigned int>(previous));
    }
    // The start tab's load.
    return sqls + TabLoadReads(StartTab(startOnFinalGrades));
}

int TFormVesmar::SelectedTargetClass() {
    if (!CbTikslinesKlases) return 0;
    const int targetClass = Global::SelectedComboId(CbTikslinesKlases, false);
    return targetClass >= 1 && targetClass <= 13 ? targetClass : 0;
}

void TFormVesmar::CbTikslinesKlasesChange() {
    if (!ClassGroupAdapter) return;
    const int targetClass = SelectedTargetClass();
    if (targetClass == static_cast<int>(ClassGroupAdapter->TikslineKlase)) return;
    ClassGroupAdapter->TikslineKlase = static_cast<unsigned int>(targetClass);
    if (ClassGroupBinder) ClassGroupBinder->Refresh_1(true);
}

void TFormVesmar::OnSelectionChange(const QString& key, int id1, int id2) {
    if (Constructing) return;
    if (key == QLatin1String("AMSEM")) {
        const int semester = id2 > 0 ? id2 : 0;
        if (SlotAdapter) {
            SlotAdapter->SemestrasID = semester;
            if (SlotBinder) SlotBinder->Refresh_1(false);
        }
        if (ClassGroupAdapter) {
            ClassGroupAdapter->SemestrasID = static_cast<unsigned int>(semester);
            if (ClassGroupBinder) ClassGroupBinder->Refresh_1(true);
        }
    } else if (key == QLatin1String("DISC")) {
        const int discipline = id2 > 0 ? id2 : 0;
        if (ClassGroupAdapter && discipline != static_cast<int>(ClassGroupAdapter->DisciplinaID)) {
            ClassGroupAdapter->DisciplinaID = static_cast<unsigned int>(discipline);
            if (ClassGroupBinder) ClassGroupBinder->Refresh_1(true);
        }
    } else if (key == QLatin1String("LYGIAI")) {
        const int level = id1 >= 0 ? id1 : -1;
        if (ClassGroupAdapter && level != ClassGroupAdapter->LygisID) {
            ClassGroupAdapter->LygisID = level;
            if (ClassGroupBinder) ClassGroupBinder->Refresh_1(true);
        }
    } else if (key == QLatin1String("EILE")) {
        SlotChanged(id1);
    } else if (key == QLatin1String("VERTSIST")) {
        // Both grading systems tag their notices alike: the one that is telling is the one
        // whose flag is up.
        if (GradingSystemAdapter && GradingSystemAdapter->Notifying) BtLoadClick2();
        if (FinalGradingSystemAdapter && FinalGradingSystemAdapter->Notifying) BtLoadClick5();
    } else if (key == QLatin1String("PAZTYPE")) {
        GradeTypeChanged(id1);
    }
    // "MOKTJ", "PAMTYPE", "KLGR": nothing.
}

void TFormVesmar::SlotChanged(int slotId) {
    if (!CbPamokuEile || !EdLaikasNuo || !EdLaikasIki || slotId <= 0) return;
    QTime start;
    QTime end;
    if (!VesmarSql::SlotTimes(CbPamokuEile->currentText(), start, end)) return;
    EdLaikasNuo->setTime(start);
    EdLaikasIki->setTime(end);
}

void TFormVesmar::GradeTypeChanged(int gradeTypeId) {
    TAbsDBConnect* connection = App().MainConnection;
    const int annual = connection ? connection->SelectInt(VesmarSql::IsAnnualGradeType(gradeTypeId)) : -1;
    const bool showAll = ChMetShowAll->isChecked();
    // A box ticked by code runs no click handler: the card runs it after the change.
    if (showAll && annual == 1) {
        ChMetShowAll->setChecked(false);
        ChMetShowAllClick();
    } else if (!showAll && annual == 0) {
        ChMetShowAll->setChecked(true);
        ChMetShowAllClick();
    } else {
        BtLoadClick5();
    }
}

void TFormVesmar::OnDataChange(int, int) {}
QString TFormVesmar::GetSql_2(int) {
    return QString();
}
QString TFormVesmar::GetSqlKlase(int, int) {
    return QString();
}
QString TFormVesmar::GetSql_1() {
    return QString();
}
QString TFormVesmar::GetPirmas_1() {
    return QString();
}
QString TFormVesmar::GetPirmas_2() {
    return QString();
}

void TFormVesmar::CbDiscGrupesDropDown() {
    Global::FitComboDropDownWidth(CbDiscGrupes);
}
void TFormVesmar::CbDisciplinosDropDown() {
    Global::FitComboDropDownWidth(CbDisciplinos);
}
void TFormVesmar::CbLygiaiDropDown() {
    Global::FitComboDropDownWidth(CbLygiai);
}
void TFormVesmar::CbMetaiDropDown() {
    Global::FitComboDropDownWidth(CbMetai);
}
void TFormVesmar::CbSemestraiDropDown() {
    Global::FitComboDropDownWidth(CbSemestrai);
}
void TFormVesmar::CbMokytojaiDropDown() {
    Global::FitComboDropDownWidth(CbMokytojai);
}
void TFormVesmar::CbPamokosTipaiDropDown() {
    Global::FitComboDropDownWidth(CbPamokosTipai);
}
void TFormVesmar::CbPamokuEileDropDown() {
    Global::FitComboDropDownWidth(CbPamokuEile);
}
void TFormVesmar::CbKlasesGrupesDropDown() {
    Global::FitComboDropDownWidth(CbKlasesGrupes);
}
void TFormVesmar::CbVertSistemosDropDown() {
    Global::FitComboDropDownWidth(CbVertSistemos);
}
void TFormVesmar::CbPazymiuTipaiDropDown() {
    Global::FitComboDropDownWidth(CbPazymiuTipai);
}
void TFormVesmar::CbVertSistemos2DropDown() {
    Global::FitComboDropDownWidth(CbVertSistemos2);
}
void TFormVesmar::CbMetApjungtiUzsiemimusDropDown() {
    Global::FitComboDropDownWidth(CbMetApjungtiUzsiemimus);
}

// ------------------------------------------------------------------------------------------------
// The window's own operations

void TFormVesmar::SetLessonDate(TDateTime date) {
    if (AttendanceGrid) AttendanceGrid->LessonDate = date;
    if (DailyGradesGrid) DailyGradesGrid->LessonDate = date;
    if (FinalGradesGrid) FinalGradesGrid->LessonDate = date;
}

void TFormVesmar::ShowStartTab() {
    PageControl->setCurrentWidget(TabVertinimai);
    PageControl->setCurrentWidget(StartTab(false));
}

QWidget* TFormVesmar::StartTab(bool startOnFinalGrades) const {
    if (startOnFinalGrades) return TabMetiniaiVertinimai;
    const Nustatymai* settings = App().Settings;
    const QString key = settings ? settings->DefaultVesmarTabSheet : AttendanceTabKey;
    if (key == AttendanceTabKey) return TabLankomumas;
    if (key == FinalGradesTabKey) return TabMetiniaiVertinimai;
    return TabVertinimai;
}

void TFormVesmar::ShowPanelTopCaption() {
    PanelTop->SetCaption(VesmarSql::HeaderCaption(PanelTopText, CbMetai->currentText(), CbSemestrai->currentText(),
                                                  CachedTexts.value(UnknownIndex, QStringLiteral("?"))));
}

void TFormVesmar::LayoutHeader(bool compact) {
    CompactHeader = compact;
    for (QWidget* full : std::initializer_list<QWidget*>{
             LbDisciplina, CbDiscGrupes, CbDisciplinos, LbTikslineKlase, CbTikslinesKlases, LbLygis, CbLygiai,
             LbMokytojas, CbMokytojai, ListPapildomiMokytojai, BtAddAdditionalTeatcher, BtDelAdditionalTeatcher,
             LbKitiMokytojai, LbPamokosTipas, CbPamokosTipai, PanelAddKlGr, BtSave, EdLaikasNuo, EdLaikasIki})
        full->setVisible(!compact);

    // The date and slot column.
    LbFaktinisLaikas->move(compact ? QPoint(8, 24) : QPoint(200, 104));
    EdData->move(LbFaktinisLaikas->x(), LbFaktinisLaikas->y() + 16);
    LbPamokosNumeris->move(LbFaktinisLaikas->x(), EdData->y() + 24);
    CbPamokuEile->move(LbFaktinisLaikas->x(), LbPamokosNumeris->y() + 16);

    // The duplicates warning and the previous lesson.
    PanelIndicate->move(compact ? 200 : 776, PanelIndicate->y());
    LbLastUzduotis->move(PanelIndicate->x(), LbLastUzduotis->y());
    EdLastUzduotis->move(PanelIndicate->x(), EdLastUzduotis->y());

    // Topic and homework.
    const int memoHeight = compact ? 61 : 68;
    if (compact) {
        LbTema->move(LbLastUzduotis->x() + 192, 24);
        EdTema->move(LbTema->x(), LbTema->y() + 16);
        EdLastUzduotis->resize(EdLastUzduotis->width(), 61);
    } else {
        LbTema->move(PanelIndicate->x(), LbLastUzduotis->y() + 67);
        EdTema->move(PanelIndicate->x(), LbLastUzduotis->y() + 83);
        EdLastUzduotis->resize(EdLastUzduotis->width(), 45);
    }
    EdTema->resize(EdTema->width(), memoHeight);
    EdUzduotis->resize(EdUzduotis->width(), memoHeight);
    LstTemaFiles->resize(LstTemaFiles->width(), memoHeight);
    LstUzdFiles->resize(LstUzdFiles->width(), memoHeight);

    // The row of the topic and the homework: the labels on the topic's label's line, the boxes,
    // the panes and their buttons on the topic box's; PlaceTopicRow sets where they stand across.
    for (QWidget* onLabelLine :
         std::initializer_list<QWidget*>{LbTemaFiles, LbUzduotis, LbUzdFiles, LbFiles1Expand, LbFiles2Expand})
        onLabelLine->move(onLabelLine->x(), LbTema->y());
    for (QWidget* onBoxLine :
         std::initializer_list<QWidget*>{EdUzduotis, LstTemaFiles, LstUzdFiles, BtTemAddFile, BtUzdAddFile})
        onBoxLine->move(onBoxLine->x(), EdTema->y());
    for (QWidget* remove : {BtTemRemFile, BtUzdRemFile}) remove->move(remove->x(), EdTema->y() + 22);
    // The attachment panes start hidden; their toggles show them.
    for (QWidget* attachment : std::initializer_list<QWidget*>{LstTemaFiles, LstUzdFiles, LbTemaFiles, LbUzdFiles,
                                                               BtTemAddFile, BtTemRemFile, BtUzdAddFile, BtUzdRemFile})
        attachment->hide();
    for (QPushButton* toggle : {LbFiles1Expand, LbFiles2Expand}) toggle->setText(QStringLiteral("+"));
    // The full header's buttons stand beside the previous lesson, and the year and semester (shown
    // only when asked for) at the left; the compact header's follow the row.
    const int buttonsLeft = LbTema->x() + 190;
    BtEnd->move(buttonsLeft, BtEnd->y());
    BtMinimize->move(buttonsLeft, BtMinimize->y());
    LbSemestras->move(8, 24);
    CbMetai->move(LbSemestras->x(), LbSemestras->y() + 16);
    CbSemestrai->move(CbMetai->x() + CbMetai->width() + 2, CbMetai->y());
    PlaceTopicRow();

    PanelTop->SetFullHeight(compact ? HeaderCompactHeight : HeaderFullHeight);
    if (layout()) layout()->activate();
    KeepHeaderInside();
}

void TFormVesmar::KeepHeaderInside() {
    if (!PanelTop) return;
    // The right edge of the rightmost shown control, in the window's coordinates (the focus ring
    // around one of them is no control).
    int right = 0;
    const QWidget* ring = FocusRing::Of(this);
    for (const QWidget* control : PanelTop->Body()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isHidden() && control != ring)
            right = std::max(right, control->mapTo(this, QPoint(control->width(), 0)).x());
    constexpr int Margin = 8;  // as on the left
    const int needed = std::min(right + Margin, AvailableScreenWidth());
    setMinimumWidth(std::max(MinimumWidth, needed));
}

int TFormVesmar::AvailableScreenWidth() const {
    // The window's frame takes its part of the screen too, as the program's window rules count it
    // when they bring a window grown past the screen's free area back inside.
    const QRect room = TProgramWindows::Room(this);
    return room.isEmpty() ? MinimumWidth : room.width();
}

void TFormVesmar::BtMinimizeClick() {
    LayoutHeader(!CompactHeader);
}

void TFormVesmar::PanelTopCaptionClick() {
    PanelTop->SetCollapsed(!PanelTop->Collapsed());
    if (layout()) layout()->activate();
}

void TFormVesmar::PageControlChange() {
    // A grade still typed in the tab left is written before the tab shown loads.
    StoreTypedGrades();
    ReloadAll();
}

void TFormVesmar::ReloadAll() {
    if (!PageControl) return;
    const QWidget* page = PageControl->currentWidget();
    if (page == TabMetiniaiVertinimai)
        BtLoadClick5();
    else if (page == TabVertinimai)
        BtLoadClick2();
    else if (page == TabLankomumas)
        BtLoadClick();
}

void TFormVesmar::ShowDuplicates() {
    Guarded([this] {
        int count = 0;
        if (MainQuery && LessonRecord && LessonRecord->GetID() >= 1) {
            if (MainQuery->Open(VesmarSql::CountDuplicates(LessonRecord->GetID())) && !MainQuery->Eof())
                count = MainQuery->AsInteger(0);
            MainQuery->Close();
        }
        SetDuplicatesIndication(count > 0, count > 0 ? count : 0);
    });
}

void TFormVesmar::SetDuplicatesIndication(bool show, int count) {
    if (show) {
        LbDuplicatesIndication->setText(VesmarSql::DuplicatesText(CachedTexts.value(DuplicatesIndex), count));
        LbDuplicatesIndication->setToolTip(LbDuplicatesIndication->text());
        // The panel grows down over the previous lesson's homework as far as the text needs.
        const int textHeight = std::max(17, LbDuplicatesIndication->heightForWidth(LbDuplicatesIndication->width()));
        LbDuplicatesIndication->resize(LbDuplicatesIndication->width(), textHeight);
        PanelIndicate->resize(PanelIndicate->width(), std::max(19, textHeight + 2));
        BtDeleteVesmar->setEnabled(true);
        PanelIndicate->show();
    } else {
        PanelIndicate->hide();
        BtDeleteVesmar->setEnabled(false);
    }
}

void TFormVesmar::BtDeleteVesmarClick() {
    Guarded([this] {
        if (!LessonRecord) return;
        const unsigned int lesson = LessonRecord->GetID();
        if (lesson < 1) {
            Global::RodytiZinute(this, Lng(785), Zinute::Information);
            return;
        }
        if (!MainQuery) return;
        if (Global::RodytiZinute(this, CachedTexts.value(DeleteQuestionIndex), Zinute::Question) != Zinute::Yes) return;
        bool deleted = false;
        if (MainQuery && MainQuery->ExecSQL(LessonSql::Delete(lesson, App().LoggedUserID))) {
            deleted = MainQuery->Open(LessonSql::DeleteAnswer()) && !MainQuery->Eof() && MainQuery->AsInteger(0) == 1;
            MainQuery->Close();
        }
        if (deleted) {
            // The opener returns to the caller; FormClose releases the members.
            done(QDialog::Accepted);
            return;
        }
        LessonSql::TellRefused(this, App().MainConnection, lesson, Lng(LessonSql::DeleteLockedText),
                               CachedTexts.value(DeleteFailedIndex));
    });
}

void TFormVesmar::EdTemaChange() {
    if (!LessonRecord || !EdTema || EdTema->toPlainText() != RecordIdsWord) return;
    const TVesmar& record = *LessonRecord;
    const QStringList ids = {
        QStringLiteral("ID: ") + QString::number(record.GetID()),
        QStringLiteral("SemestrasID: ") + QString::number(record.SemestrasID),
        QStringLiteral("DisciplinaID: ") + QString::number(record.DisciplinaID),
        QStringLiteral("MokytojasID: ") + QString::number(record.MokytojoID),
        QStringLiteral("LygisID: ") + QString::number(record.LygisID),
        QStringLiteral("UzsiemimoTipasID: ") + QString::number(record.UzsiemimoTipasID),
    };
    Global::RodytiZinute(this, ids.join(QStringLiteral(", ")), Zinute::Information);
}

void TFormVesmar::LbTemaClick() {
    if (!LessonRecord || !MainQuery) return;  // an empty card, or one closing
    // A new dialog for every click; the card owns it.
    auto* dialog = new TTeminioPlanoTemos(this);
    dialog->Query = MainQuery.get();
    const TVesmar& record = *LessonRecord;
    dialog->MokytojoID = static_cast<int>(record.MokytojoID);
    dialog->SemestrasID = static_cast<int>(record.SemestrasID);
    dialog->TikslineKlase = static_cast<int>(record.TikslineKlase);
    dialog->DisciplinaID = static_cast<int>(record.DisciplinaID);
    dialog->LygisID = static_cast<int>(record.LygisID);
    dialog->UzsiemimoTipasID = static_cast<int>(record.UzsiemimoTipasID);
    dialog->Klase = record.Klase;
    dialog->RecID = record.RecID;
    dialog->Data = record.Data;
    dialog->EilesNr = static_cast<int>(record.EilesNr);
    dialog->Prepare();
    dialog->exec();
    // Several titles come one per line and show as several lines.
    if (!dialog->ChosenTopics.isEmpty()) EdTema->appendPlainText(dialog->ChosenTopics);
    if (!dialog->ChosenTasks.isEmpty()) EdUzduotis->appendPlainText(dialog->ChosenTasks);
    if (dialog->ChosenLessonId > 0) OpenOtherLesson(dialog->ChosenLessonId);
}

void TFormVesmar::LbTemaMouseEnter() {
    QPalette colours = LbTema->palette();
    colours.setColor(QPalette::WindowText, TopicHoverColour());
    LbTema->setPalette(colours);
}

void TFormVesmar::LbTemaMouseLeave() {
    QPalette colours = LbTema->palette();
    colours.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    LbTema->setPalette(colours);
}

void TFormVesmar::LbUzduotisClick() {
    if (!LessonRecord || !MainQuery) return;  // an empty card, or one closing
    // A new window for every click; the card owns it.
    auto* window = new TFormMokinioIkeltiPamokosFailai(this, MainQuery.get(), SavedLessonId());
    window->FtpPort = FtpPort;
    window->exec();
}

void TFormVesmar::LbUzduotisMouseEnter() {
    QPalette colours = LbUzduotis->palette();
    colours.setColor(QPalette::WindowText, TopicHoverColour());
    LbUzduotis->setPalette(colours);
}

void TFormVesmar::LbUzduotisMouseLeave() {
    QPalette colours = LbUzduotis->palette();
    colours.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    LbUzduotis->setPalette(colours);
}

void TFormVesmar::OpenOtherLesson(int lessonId) {
    Guarded([this, lessonId] {
        if (lessonId < 1) return;
        // The rule of every other way into an existing lesson: its teacher or an administrator,
        // within the days lessons may be edited. The rule tells the teacher why not.
        if (!Global::IsAlowdedToOpenLesson(this, MainQuery.get(), static_cast<unsigned int>(lessonId))) return;
        // This card's typed changes are saved or given up first; a typed grade is stored.
        StoreTypedGrades();
        if (Unsaved.Another(lessonId, static_cast<int>(SavedLessonId()), UnsavedText::BeforeAnotherLesson) !=
            UnsavedText::Choice::Show)
            return;
        QWidget* owner = parentWidget();
        // This card's loop ends once the other card has closed and control comes back to it.
        done(QDialog::Rejected);
        LessonFilterValues none;
        none.LygisID = 0;
        none.DiscGrupesID = 0;
        none.DataNuo = 0;
        none.DataIki = 0;
        (new TFWait(owner))->OpenLessonForm(owner, static_cast<unsigned int>(lessonId), none, 0, 0, false, true, false);
    });
}

void TFormVesmar::OnFilterChanged(const QString&, LessonFilterValues) {}

void TFormVesmar::FormClose() {
    ReleaseMembers();
}

void TFormVesmar::KeepStoredValues() {
    Typing.Add(SavedBoxes());
    Typing.Settled();
}

bool TFormVesmar::HoldsUnsavedChanges() {
    return LessonRecord && (Typing.Typed() || FilesPicked());
}

void TFormVesmar::reject() {
    StoreTypedGrades();
    if (Unsaved.MayReject()) QDialog::reject();
}

void TFormVesmar::ReleaseMembers() {
    // The layout's stylers: this window styles itself through its palette, nothing to free.
    // The target classes, and their change handler.
    if (!CbTikslinesKlases) return;
    Global::ClearTikslinesKlases(CbTikslinesKlases);
    disconnect(CbTikslinesKlases, &QComboBox::currentIndexChanged, this, &TFormVesmar::CbTikslinesKlasesChange);
    // The lesson.
    LessonId = 0;
    LessonRecord.reset();
    // The adapters (a binder's end never calls its adapter, so they may go first).
    AmSemAdapter.reset();
    DiscAdapter.reset();
    LevelAdapter.reset();
    GradingSystemAdapter.reset();
    GradeTypeAdapter.reset();
    FinalGradingSystemAdapter.reset();
    TeacherAdapter.reset();
    SlotAdapter.reset();
    ClassGroupAdapter.reset();
    LessonTypeAdapter.reset();
    MergeTypeAdapter.reset();
    // The queries.
    MainQuery.reset();
    SecondQuery.reset();
    // The popups, each told to forget its pupil first, before the sheet controllers they use.
    if (DailyGradePopup) DailyGradePopup->ClearStudent();
    DailyGradePopup.reset();
    if (FinalGradePopup) FinalGradePopup->ClearEvaluation();
    FinalGradePopup.reset();
    // The sheet controllers.
    AttendanceGrid.reset();
    DailyGradesGrid.reset();
    FinalGradesGrid.reset();
    // The binders.
    AmSemBinder.reset();
    DiscBinder.reset();
    LevelBinder.reset();
    GradingSystemBinder.reset();
    GradeTypeBinder.reset();
    FinalGradingSystemBinder.reset();
    TeacherBinder.reset();
    SlotBinder.reset();
    ClassGroupBinder.reset();
    LessonTypeBinder.reset();
    MergeTypeBinder.reset();
}

// ------------------------------------------------------------------------------------------------
// Members that their own units fill in

// (The attendance and daily-grades tabs are in Fvesmarsheets.cpp, the term grades in
// Fvesmarmetiniai.cpp.)
void TFormVesmar::OnPazymysChanged(TStudent*) {}

// ------------------------------------------------------------------------------------------------

void RegisterLessonCardForWaitForm() {
    WaitFormWindows().LessonCard = [](QWidget* owner, unsigned int lessonId, const LessonFilterValues& values,
                                      int reserved1, int reserved2, bool startOnFinalGrades, bool compactHeader,
                                      bool showYearAndSemester) -> std::unique_ptr<QDialog> {
        return std::make_unique<TFormVesmar>(owner, lessonId, values, reserved1, reserved2, startOnFinalGrades,
                                             compactHeader, showYearAndSemester);
    };
}
