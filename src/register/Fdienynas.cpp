#include "register/Fdienynas.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/GlobalGrid.h"
#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/Klasesconfig.h"
#include "core/Nustatymai.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/ProgramWindows.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/controls/Unsavedtext.h"
#include "core/controls/Waitform.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/selectors/Tdatanuoiki.h"
#include "core/selectors/Tdatanuoikiadapters.h"
#include "core/selectors/Tpamokosfilterpanel.h"
#include "core/texts/Lng.h"
#include "core/texts/ProgramLanguage.h"
#include "core/texts/Zinute.h"
#include "platform/AdvGrid.h"
#include "platform/AdvPanel.h"
#include "platform/DropDownCombo.h"
#include "platform/FormLayout.h"
#include "register/Dienynasservices.h"
#include "register/Dienynassql.h"
#include "register/Fkontrolinis.h"
#include "register/Registerlistsql.h"

namespace {

// The "<" and ">" page buttons of a list: flat, bold, navy.
void StylePageButtons(QToolButton* back, QToolButton* forward) {
    for (QToolButton* page : {back, forward}) {
        page->setAutoRaise(true);
        QFont bold = page->font();
        bold.setBold(true);
        page->setFont(bold);
        QPalette navy = page->palette();
        navy.setColor(QPalette::ButtonText, QColor(0, 0, 128));
        page->setPalette(navy);
    }
    back->setText(QStringLiteral("<"));
    forward->setText(QStringLiteral(">"));
}

// The settings' tab keys and the tab each names.
constexpr const char* TabGrades = "Vertinimai";
constexpr const char* TabAnnouncements = "Skelbimai";
constexpr const char* TabMessages = "Asmeniniai_pranesimai";
constexpr const char* TabCalendar = "Pamoku_kalendorius";

using FormLayout::Named;

QAction* NamedAction(QMenu* menu, const char* name) {
    QAction* item = menu->addAction(QString());
    item->setObjectName(QLatin1String(name));
    return item;
}

QMenu* NamedMenu(QMenuBar* bar, const char* name) {
    QMenu* menu = bar->addMenu(QString());
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

Nustatymai* Settings() {
    return App().Settings;
}

// An event on a combo box that drops its list down: a press of the mouse, F4, or Alt with an
// arrow up or down.
bool OpensComboList(const QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) return true;
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F4 ||
           ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && (key->modifiers() & Qt::AltModifier));
}

}  // namespace

QString& ReportFormatText() {
    static QString text = QStringLiteral("PDF");
    return text;
}

QString& ReportExtensionText() {
    static QString text = QStringLiteral(".pdf");
    return text;
}

// --- Construction and layout ---

TFormDienynas::TFormDienynas(QWidget* owner, int teacherId, int semesterId, bool classTeacherMode) : QDialog(owner) {
    // The form; the cached texts and the maps start empty, FilterValues with both dates zero.
    BuildWindow();
    FilterValues.DataNuo = TDateTime();
    FilterValues.DataIki = TDateTime();
    {
        // The semester box's click handler does nothing until the constructor ends.
        const QScopedValueRollback constructing(IsConstructing, true);
        // The grade book's period starts today.
        EdLktrpNuo2->setDate(TDateTime::Today().Date());
        // The semester box from the settings, ticked by code: no click handler runs (it would do
        // nothing while constructing).
        ChPagalSemestra->setChecked(Settings() ? Settings()->UseCurrentSemesterInDienynai : true);
        // The opening, then the tab of the settings: once per window object; a reopening keeps
        // whatever tab is active.
        InitRegisterWindow(teacherId, semesterId, classTeacherMode);
        LastHintIndex = -1;
        RestoreActiveTab();
    }
    // No key closes the teacher's working window: its close ends the program.
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this);
}

TFormDienynas::~TFormDienynas() {
    // The close has released these already unless the window never ran.
    ReleaseResources();
    // The grids outlive this part of the window (QDialog deletes them) and may still paint.
    if (AdvStringGridPM) {
        AdvStringGridPM->OnGetCellColor = nullptr;
        AdvStringGridPM->OnDblClickCell = nullptr;
    }
    if (Grid4) {
        Grid4->OnGetCellColor = nullptr;
        Grid4->OnClickCell = nullptr;
    }
    DisconnectRegisterList();
}

void TFormDienynas::BuildWindow() {
    setObjectName(QStringLiteral("FormDienynas"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setMinimumSize(1000, 680);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MFunkcijos1 = NamedMenu(MainMenu1, "MFunkcijos1");
    MFunkcija11 = NamedAction(MFunkcijos1, "MFunkcija11");
    MFunkcija21 = NamedAction(MFunkcijos1, "MFunkcija21");
    MFunkcijos1->menuAction()->setEnabled(false);
    MFormos1 = NamedMenu(MainMenu1, "MFormos1");
    MPamokuSarasas1 = NamedAction(MFormos1, "MPamokuSarasas1");
    MPavadavimas1 = NamedAction(MFormos1, "MPavadavimas1");
    MPavadavimas1->setVisible(false);
    PavadavimoVedlys1 = NamedAction(MFormos1, "PavadavimoVedlys1");
    MAtaskaitos1 = NamedMenu(MainMenu1, "MAtaskaitos1");
    AsmeninisTvarkarastis = NamedAction(MAtaskaitos1, "AsmeninisTvarkarastis");
    PravestuPamSuvestine = NamedAction(MAtaskaitos1, "PravestuPamSuvestine");
    MAtaskaita11 = NamedAction(MAtaskaitos1, "MAtaskaita11");
    MAtaskaita21 = NamedAction(MAtaskaitos1, "MAtaskaita21");
    MAtaskaita31 = NamedAction(MAtaskaitos1, "MAtaskaita31");
    UgdymoPlanas1 = NamedAction(MAtaskaitos1, "UgdymoPlanas1");
    KlGrMokiniai = NamedAction(MAtaskaitos1, "KlGrMokiniai");
    MSkelbimai = MainMenu1->addAction(QString());
    MSkelbimai->setObjectName(QStringLiteral("MSkelbimai"));
    emos1 = MainMenu1->addAction(QString());
    emos1->setObjectName(QStringLiteral("emos1"));
    emos1->setVisible(false);
    KalbaSelect = NamedMenu(MainMenu1, "KalbaSelect");
    MNustatymai = NamedMenu(MainMenu1, "MNustatymai");
    MKeistiSlaptazodi = NamedAction(MNustatymai, "MKeistiSlaptazodi");
    MVartotojoNustatymai = NamedAction(MNustatymai, "MVartotojoNustatymai");

    connect(MPamokuSarasas1, &QAction::triggered, this, &TFormDienynas::MPamokuSarasas1Click);
    connect(MPavadavimas1, &QAction::triggered, this, &TFormDienynas::MPavadavimas1Click);
    connect(KlGrMokiniai, &QAction::triggered, this, &TFormDienynas::KlGrMokiniaiClick);
    connect(MSkelbimai, &QAction::triggered, this, &TFormDienynas::MSkelbimaiClick);
    connect(PavadavimoVedlys1, &QAction::triggered, this, &TFormDienynas::PavadavimoVedlys1Click);
    connect(MKeistiSlaptazodi, &QAction::triggered, this, &TFormDienynas::MKeistiSlaptazodiClick);
    connect(MVartotojoNustatymai, &QAction::triggered, this, &TFormDienynas::MVartotojoNustatymaiClick);

    BuildRegisterPanel();
    BuildTabs();
    ConnectReports();
    ConnectGradeBook();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(AdvPanel1);
    layout->addWidget(AdvPageControl1, 1);
    resize(1200, 800);
}

void TFormDienynas::BuildTabs() {
    AdvPageControl1 = Named<QTabWidget>(this, "AdvPageControl1");

    // The grade book.
    AdvTabSheet1 = Named<QWidget>(AdvPageControl1, "AdvTabSheet1");
    LbCalVertinimai = Named<QLabel>(AdvTabSheet1, "LbCalVertinimai");
    ChSumuotiIvertinimus = Named<QCheckBox>(AdvTabSheet1, "ChSumuotiIvertinimus");
    LbLktrpNuo2 = Named<QLabel>(AdvTabSheet1, "LbLktrpNuo2");
    EdLktrpNuo2 = Named<QDateEdit>(AdvTabSheet1, "EdLktrpNuo2");
    EdLktrpNuo2->setCalendarPopup(true);
    EdLktrpNuo2->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    TntLabel1 = Named<QLabel>(AdvTabSheet1, "TntLabel1");
    TntButtonApjungtiGrupes = Named<QPushButton>(AdvTabSheet1, "TntButtonApjungtiGrupes");
    auto* activityTypes = Named<DropDownCombo>(AdvTabSheet1, "CbDienApjungtiUzsiemimus");
    activityTypes->OnDropDown = [this] { CbDienApjungtiUzsiemimusDropDown(); };
    CbDienApjungtiUzsiemimus = activityTypes;
    CbDienApjungtiUzsiemimus->setEditable(true);
    CbDienApjungtiUzsiemimus->setInsertPolicy(QComboBox::NoInsert);
    CbDienApjungtiUzsiemimus->setMinimumContentsLength(16);
    LbPamokuKiekis = Named<QLabel>(AdvTabSheet1, "LbPamokuKiekis");
    Grid4 = Named<TAdvStringGrid>(AdvTabSheet1, "Grid4");
    auto* gradeBar = new QHBoxLayout;
    gradeBar->addWidget(LbCalVertinimai);
    gradeBar->addWidget(ChSumuotiIvertinimus);
    gradeBar->addSpacing(12);
    gradeBar->addWidget(LbLktrpNuo2);
    gradeBar->addWidget(EdLktrpNuo2);
    gradeBar->addSpacing(12);
    gradeBar->addWidget(TntLabel1);
    gradeBar->addWidget(TntButtonApjungtiGrupes);
    gradeBar->addWidget(CbDienApjungtiUzsiemimus);
    gradeBar->addStretch(1);
    gradeBar->addWidget(LbPamokuKiekis);
    auto* gradeLayout = new QVBoxLayout(AdvTabSheet1);
    gradeLayout->addLayout(gradeBar);
    gradeLayout->addWidget(Grid4, 1);

    // Announcements: the controller binds the grid and the page buttons.
    AdvTabSheet2 = Named<QWidget>(AdvPageControl1, "AdvTabSheet2");
    LbSkelbimai = Named<QLabel>(AdvTabSheet2, "LbSkelbimai");
    BtNewSkelbimas = Named<QPushButton>(AdvTabSheet2, "BtNewSkelbimas");
    BtDelSkelbimas = Named<QPushButton>(AdvTabSheet2, "BtDelSkelbimas");
    TntButton1 = Named<QPushButton>(AdvTabSheet2, "TntButton1");
    TntButton1->setEnabled(false);
    TntButton1->hide();
    BtAtgalSkelb = Named<QToolButton>(AdvTabSheet2, "BtAtgalSkelb");
    BtPirmynSkelb = Named<QToolButton>(AdvTabSheet2, "BtPirmynSkelb");
    StylePageButtons(BtAtgalSkelb, BtPirmynSkelb);
    GridSkelbimai = Named<TSarnDBGridC>(AdvTabSheet2, "GridSkelbimai");
    connect(BtNewSkelbimas, &QPushButton::clicked, this, &TFormDienynas::BtNewSkelbimasClick);
    connect(BtDelSkelbimas, &QPushButton::clicked, this, &TFormDienynas::BtDelSkelbimasClick);
    connect(TntButton1, &QPushButton::clicked, this, &TFormDienynas::TntButton1Click);
    LbSkelbimai->setCursor(Qt::PointingHandCursor);
    LbSkelbimai->installEventFilter(this);
    GridSkelbimai->SaugotiKataloge = QStringLiteral("Config");
    GridSkelbimai->Loaded();
    auto* announcementBar = new QHBoxLayout;
    announcementBar->addWidget(LbSkelbimai);
    announcementBar->addWidget(BtNewSkelbimas);
    announcementBar->addWidget(BtDelSkelbimas);
    announcementBar->addWidget(TntButton1);
    announcementBar->addStretch(1);
    announcementBar->addWidget(BtAtgalSkelb);
    announcementBar->addWidget(BtPirmynSkelb);
    auto* announcementLayout = new QVBoxLayout(AdvTabSheet2);
    announcementLayout->addLayout(announcementBar);
    announcementLayout->addWidget(GridSkelbimai, 1);

    AdvTabSheet3 = Named<QWidget>(AdvPageControl1, "AdvTabSheet3");
    BuildMessagesTab();
    AdvTabSheetIvykiai = Named<QWidget>(AdvPageControl1, "AdvTabSheetIvykiai");
    BuildEventsTab();
    ConnectEventsTab();

    AdvTabSheetCalendar = Named<QWidget>(AdvPageControl1, "AdvTabSheetCalendar");
    BuildCalendarTab();

    for (QWidget* tab : {AdvTabSheet1, AdvTabSheet2, AdvTabSheet3, AdvTabSheetIvykiai, AdvTabSheetCalendar})
        AdvPageControl1->addTab(tab, QString());
    connect(AdvPageControl1, &QTabWidget::currentChanged, this, [this] { AdvPageControl1Change(); });
}

void TFormDienynas::BuildMessagesTab() {
    // The bar: reload, delete, new message, the view (received or sent) and the page buttons.
    AdvPanel5 = Named<QWidget>(AdvTabSheet3, "AdvPanel5");
    AdvGlowButtonMessagesReload = Named<QPushButton>(AdvPanel5, "AdvGlowButtonMessagesReload");
    AdvGlowButtonMessagesDel = Named<QPushButton>(AdvPanel5, "AdvGlowButtonMessagesDel");
    AdvGlowButtonMessagesSend = Named<QPushButton>(AdvPanel5, "AdvGlowButtonMessagesSend");
    RadioButtonGautiPran = Named<QRadioButton>(AdvPanel5, "RadioButtonGautiPran");
    RadioButtonIssiustiPran = Named<QRadioButton>(AdvPanel5, "RadioButtonIssiustiPran");
    RadioButtonGautiPran->setChecked(true);
    BtAtgalPran = Named<QToolButton>(AdvPanel5, "BtAtgalPran");
    BtPirmynPran = Named<QToolButton>(AdvPanel5, "BtPirmynPran");
    StylePageButtons(BtAtgalPran, BtPirmynPran);
    auto* bar = new QHBoxLayout(AdvPanel5);
    bar->setContentsMargins(0, 0, 0, 0);
    for (QWidget* control :
         std::initializer_list<QWidget*>{AdvGlowButtonMessagesReload, AdvGlowButtonMessagesDel,
                                         AdvGlowButtonMessagesSend, RadioButtonGautiPran, RadioButtonIssiustiPran})
        bar->addWidget(control);
    bar->addStretch(1);
    bar->addWidget(BtAtgalPran);
    bar->addWidget(BtPirmynPran);

    // One message a row under the header row; the text column takes what the other three leave.
    AdvStringGridPM = Named<TAdvStringGrid>(AdvTabSheet3, "AdvStringGridPM");
    AdvStringGridPM->SetColCount(4);
    AdvStringGridPM->SetRowCount(2);
    AdvStringGridPM->SetFixedCols(0);
    AdvStringGridPM->SetSelectMode(smRow);
    AdvStringGridPM->SetRowHeights(0, 20);
    AdvStringGridPM->SetRowHeights(1, 20);
    AdvStringGridPM->SetColWidths(0, 20);
    AdvStringGridPM->SetColWidths(1, 115);
    AdvStringGridPM->SetColWidths(2, 165);
    AdvStringGridPM->SetColWidths(3, std::max(width() - 350, TAdvStringGrid::DefaultColWidth));
    auto* layout = new QVBoxLayout(AdvTabSheet3);
    layout->addWidget(AdvPanel5);
    layout->addWidget(AdvStringGridPM, 1);
    ConnectMessagesTab();
}

void TFormDienynas::BuildEventsTab() {
    auto* bar = new QHBoxLayout;
    TntButtonLoadStudents = Named<QPushButton>(AdvTabSheetIvykiai, "TntButtonLoadStudents");
    TntButtonAddIvykis = Named<QPushButton>(AdvTabSheetIvykiai, "TntButtonAddIvykis");
    TntButtonAddEvent = Named<QPushButton>(AdvTabSheetIvykiai, "TntButtonAddEvent");
    for (QPushButton* button : {TntButtonLoadStudents, TntButtonAddIvykis, TntButtonAddEvent}) bar->addWidget(button);
    bar->addStretch(1);

    // The class's students on the left, the chosen student's events beside them; each row's
    // number or date column stays in place.
    AdvStringGridIvykiaiStudents = Named<TAdvStringGrid>(AdvTabSheetIvykiai, "AdvStringGridIvykiaiStudents");
    AdvStringGridIvykiaiStudents->SetColCount(2);
    AdvStringGridIvykiaiEvents = Named<TAdvStringGrid>(AdvTabSheetIvykiai, "AdvStringGridIvykiaiEvents");
    AdvStringGridIvykiaiEvents->SetColCount(8);
    for (TAdvStringGrid* grid : {AdvStringGridIvykiaiStudents, AdvStringGridIvykiaiEvents}) {
        grid->SetRowCount(2);
        grid->SetFixedCols(1);
        grid->SetSelectMode(smRow);
    }
    AdvStringGridIvykiaiStudents->setFixedWidth(280);
    auto* grids = new QHBoxLayout;
    grids->addWidget(AdvStringGridIvykiaiStudents);
    grids->addWidget(AdvStringGridIvykiaiEvents, 1);
    auto* layout = new QVBoxLayout(AdvTabSheetIvykiai);
    layout->addLayout(bar);
    layout->addLayout(grids, 1);
}

bool TFormDienynas::eventFilter(QObject* watched, QEvent* event) {
    if (TntListBoxDienynai && watched == TntListBoxDienynai->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        TntListBoxDienynaiMouseMove(at.x(), at.y());
    } else if (watched == CbSemestrai2 && OpensComboList(event)) {
        CbSemestrai2DropDown();
    } else if (watched == CbSemestrai2 && event->type() == QEvent::FocusOut && !Unsaved.Asking()) {
        // Letters typed and left there chose no semester: the combo shows the chosen one again.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) PutSemesterBack();
    }
    if (LbSkelbimai && watched == LbSkelbimai && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        LbSkelbimaiClick();
    return QDialog::eventFilter(watched, event);
}

void TFormDienynas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show of the system's own (a restore from the task bar) is no modal start. The activation
    // waits until the window is up, so that the notice it may show stands over the window.
    if (event->spontaneous()) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible()) TntFormActivate();
        },
        Qt::QueuedConnection);
}

// --- Opening, modes, closing ---

void TFormDienynas::InitRegisterWindow(int teacherId, int semesterId, bool classTeacherMode) {
    // The state of the last opening goes.
    LastNewOccurrenceId = -1;
    SelectedEventStudentId = 0;
    MergeLikeRegisters = false;
    ShowFinalGrades = false;
    AnnouncementSemesterId = -1;
    SwitchModeFlag = false;
    CloseForGoodFlag = true;
    // Whose registers, which semester, which mode; the messages' paging anew.
    TeacherId = teacherId;
    SemesterId = semesterId;
    ClassTeacherMode = classTeacherMode;
    MessagePageSize = 20;
    MessageOffset = MessagePrevOffset = MessageNextOffset = 0;
    // New queries. Whatever an earlier opening left (a reinitialisation without a
    // close) goes first, so that no second filter is bound to the same combos.
    ReleaseResources();
    for (QueryPtr* query : {&MainQuery, &SecondQuery}) {
        *query = Global::NewMainQuery();
        if (!(*query)->IsValid()) query->reset();
    }
    // The calendar's minutes from the settings.
    EdDetalusLaikasSk->setText(QString::number(Settings() ? Settings()->TimeTableInterval : 5));
    // What the mode offers.
    SetModeControls();
    // The filter reports its first values while it is made; they are recorded, and the
    // window keeps its own semester.
    const int semester = SemesterId;
    {
        const QScopedValueRollback making(MakingFilter, true);
        Filter = FilterPanel->CreateFilter(this, SemesterId);
    }
    // Letters typed into the semester combo's text are no choice of a semester: the filter follows
    // the combo's chosen item only, never its text (a question at a typed letter took the next
    // keys, and an emptied text emptied the lists behind it).
    disconnect(CbSemestrai2, &QComboBox::editTextChanged, nullptr, nullptr);
    SemesterId = semester;
    // The semesters and the register list.
    LoadSemesters();
    LoadRegisterList();
    // The announcements controller with its first page.
    if (const auto& makeAnnouncements = DienynasServices().Announcements) {
        Announcements = makeAnnouncements(this, 0, GridSkelbimai, BtAtgalSkelb, BtPirmynSkelb);
        if (Announcements) Announcements->LoadAnnouncementPage(0);
    }
    // The language menu, then every caption.
    BuildLanguageMenu();
    ApplyLanguage(App().LanguageCode);
    // A register the last opening showed and this mode lists too is shown again: the grade book
    // built with that opening's toggles and activity types goes, the activity types are read anew
    // (its own chosen), and the grade book follows the toggles reset above, on the grade book tab
    // or when that tab is chosen.
    if (Shown.Id >= 1) {
        BuildGradeBook(0, 0);
        ShowRegister(Shown.Id, false);
    }
    // The messages tab's unread count.
    UpdateUnreadMessageCount();
}

void TFormDienynas::Reinitialize() {
    InitRegisterWindow(TeacherId, SemesterId, ClassTeacherMode);
}

bool TFormDienynas::IsAdminUser() {
    return App().LoggedUserIsAdmin;
}

void TFormDienynas::SetModeControls() {
    bool isClassTeacherOfClass = false;
    BtAukletojoDienynas->setEnabled(CheckClassTeacherRights(isClassTeacherOfClass));
    const bool subjectMode = !ClassTeacherMode;
    AdvGlowButtonEditDien->setEnabled(subjectMode && TeacherId == static_cast<int>(App().LoggedUserID));
    for (QPushButton* button : {BtNewPamDienynas, AdvGlowButtonKontrolinis, BtPaskutineVesmar})
        button->setEnabled(subjectMode);
    if (subjectMode) {
        AdvPanel3->setEnabled(App().LoggedUserIsAdmin);
        AdvPanel3->setVisible(App().LoggedUserIsAdmin);
    } else {
        AdvPanel3->setEnabled(false);  // shown or hidden as it was
    }
    UgdymoPlanas1->setEnabled(true);
    MPavadavimas1->setEnabled(subjectMode);
    for (QPushButton* button :
         {BtPralPam, BtKlasLank, BtKlMokVid, BtKlMokSar, BtKlPasiekimai, BtKlPasiekimaiDoubleExtended,
          BtKlasesDalyvavimai, AdvGlowButton1, AdvGlowButtonKlasesElgesys, AdvGlowButtonWebTevuLankomumas,
          BtMokinioPazyma, BtMokinioCharakteristika})
        button->setVisible(!subjectMode);
    AdvPanel4->setVisible(!subjectMode && isClassTeacherOfClass);
    // The reports panel opens closed and the register area at its own height, whatever the last
    // opening left (an area grown for the panel would push the tabs down in the other mode).
    AdvPanel4->SetCollapsed(true);
    AdvPanel1->SetFullHeight(RegisterAreaHeight);
    FitRenameField();
    // Showing or hiding a tab may move the current one: no change handler for that.
    const QSignalBlocker quiet(AdvPageControl1);
    AdvPageControl1->setTabVisible(AdvPageControl1->indexOf(AdvTabSheetIvykiai), !subjectMode);
}

void TFormDienynas::ReleaseResources() {
    Filter.reset();
    ActivityTypeBinder.reset();  // before the adapter it reports to
    ActivityTypeAdapter.reset();
    MainQuery.reset();
    SecondQuery.reset();
    Announcements.reset();
}

void TFormDienynas::done(int result) {
    TntFormClose();
    QDialog::done(result);
}

void TFormDienynas::TntFormClose() {
    ReleaseResources();
}

void TFormDienynas::closeEvent(QCloseEvent* event) {
    if (Unsaved.Closing(event)) QDialog::closeEvent(event);
}

void TFormDienynas::MPamokuSarasas1Click() {
    if (!Unsaved.MayGo()) return;
    CloseForGoodFlag = false;
    close();
}

void TFormDienynas::BtAukletojoDienynasClick() {
    if (!Unsaved.MayGo()) return;
    CloseForGoodFlag = false;
    SwitchModeFlag = true;
    ClassTeacherMode = !ClassTeacherMode;
    close();
}

void TFormDienynas::AdvGlowButtonDisconnectClick() {
    if (!Unsaved.MayGo()) return;
    ReleaseResources();
    close();  // CloseForGoodFlag stays true: the program ends
}

void TFormDienynas::MPavadavimas1Click() {
    OpenLesson(0, false, true);
}

// --- Panels and menus ---

void TFormDienynas::AdvPanel1CaptionClick() {
    AdvPanel1->SetCollapsed(!AdvPanel1->Collapsed());
}

void TFormDienynas::AdvPanel3CaptionClick() {
    AdvPanel3->SetCollapsed(!AdvPanel3->Collapsed());
}

void TFormDienynas::AdvPanel4CaptionClick() {
    if (!ClassTeacherMode) return;
    const int growth = AdvPanel4->Collapsed() ? ReportsPanelGrowth : -ReportsPanelGrowth;
    AdvPanel1->SetFullHeight(AdvPanel1->FullHeight() + growth);
    AdvPanel4->SetCollapsed(!AdvPanel4->Collapsed());
    for (QPushButton* button : {BtPralPam, BtKlPasiekimai, BtKlMokSar, BtKlMokVid, AdvGlowButton1, BtKlasesDalyvavimai,
                                BtKlasLank, BtKlPasiekimaiDoubleExtended, AdvGlowButtonKlasesElgesys,
                                AdvGlowButtonWebTevuLankomumas, BtMokinioPazyma, BtMokinioCharakteristika})
        button->setVisible(true);
}

void TFormDienynas::MSkelbimaiClick() {
    {
        const QSignalBlocker quiet(AdvPageControl1);
        AdvPageControl1->setCurrentWidget(AdvTabSheet3);
    }
    AdvPageControl1Change();
}

void TFormDienynas::KlGrMokiniaiClick() {
    RunClassGroupReport(QStringLiteral("BtAts4"));
}

void TFormDienynas::BtNewSkelbimasClick() {
    if (Announcements) Announcements->NewAnnouncement();
}

void TFormDienynas::BtDelSkelbimasClick() {
    if (Announcements) Announcements->DeleteAnnouncement();
}

void TFormDienynas::LbSkelbimaiClick() {
    if (Announcements) Announcements->LoadAnnouncementPage(0);
}

void TFormDienynas::TntButton1Click() {}

void TFormDienynas::PavadavimoVedlys1Click() {
    const auto& makeWizard = DienynasServices().SubstitutionWizard;
    if (!makeWizard) return;
    if (std::unique_ptr<QDialog> wizard =
            makeWizard(this, SemesterId, MainQuery.get(), App().LoggedUserID, FilterValues)) {
        wizard->exec();
        wizard.reset();
        TntFormActivate();
    }
}

void TFormDienynas::MKeistiSlaptazodiClick() {
    const auto& makeDialog = DienynasServices().PasswordDialog;
    if (!makeDialog) return;
    if (const std::unique_ptr<QDialog> dialog = makeDialog(this, MainQuery.get())) dialog->exec();
}

void TFormDienynas::MVartotojoNustatymaiClick() {
    const auto& makeDialog = DienynasServices().SettingsDialog;
    if (!makeDialog) return;
    // Nothing of the window follows the new settings until it is next opened.
    if (const std::unique_ptr<QDialog> dialog = makeDialog(this)) dialog->exec();
}

void TFormDienynas::AdvGlowButtonTvarkarasciaiClick() {
    const auto& makeEditor = DienynasServices().TimetableEditor;
    if (!makeEditor) return;
    const int semesterId = std::max(Global::SelectedComboId(CbSemestrai2, true), 0);
    // Owned by the window while it is shown; nothing is read back from it afterwards.
    const std::unique_ptr<TAbsTimetableEditor> editor = makeEditor(this, CbSemestrai2->currentText(), semesterId);
    if (!editor) return;
    std::vector<int> registerIds;
    for (int row = 0; row < TntListBoxDienynai->count(); ++row)
        registerIds.push_back(TntListBoxDienynai->item(row)->data(Qt::UserRole).toInt());
    if (registerIds.empty()) return;
    editor->SetParams(registerIds, MainQuery.get(), SecondQuery.get(), TeacherId, ClassTeacherMode);
    editor->ShowModal();
    TntFormActivate();
}

void TFormDienynas::AdvGlowButtonKontrolinisClick() {
    // Owned by the window while it is shown; nothing is read back from it afterwards.
    TKontrolinisForm calendar(this);
    const int registerId = Shown.Id;
    if (registerId < 1) return;  // made, not shown
    calendar.SetDienynas(registerId, MainQuery.get(), SecondQuery.get());
    calendar.exec();
    TntFormActivate();
}

// --- Language ---

void TFormDienynas::BuildLanguageMenu() {
    KalbaSelect->clear();  // the items are the menu's own: cleared, they are gone
    for (const QString& code : AvailableLanguageCodes()) {
        QAction* item = KalbaSelect->addAction(code);
        item->setData(code);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item] { LanguageMenuClick(item); });
    }
}

void TFormDienynas::LanguageMenuClick(QAction* item) {
    if (!item) return;
    ApplyLanguage(item->data().toString());
    // A click ticks the item by itself; the marks follow the language actually in force.
    for (QAction* language : KalbaSelect->actions()) language->setChecked(language->data() == App().LanguageCode);
    if (!App().LangEngine) return;
    // The new caption of the messages tab lacks its count of unread messages until it is counted;
    // a messages page shown (its role texts come from the server) is loaded again in the new
    // language, which counts them as well.
    if (AdvPageControl1->currentWidget() == AdvTabSheet3 && MessagesTab)
        LoadPersonalMessages(MessageOffset);
    else
        UpdateUnreadMessageCount();
    // The calendar's week shown, the register list's rows (their classes and groups are named in
    // the language) and the grade book's captions.
    FollowCalendarLanguage();
    LoadRegisterList();
    FollowGradeBookLanguage();
}

void TFormDienynas::ApplyLanguage(const QString& languageName) {
    // Without the language engine nothing changes.
    if (!App().LangEngine) return;
    // Only a plain file name of the folder "Lng" is loaded and remembered.
    const QString fileName = languageName + QStringLiteral(".lang");
    if (Nustatymai::IsPlainLanguageCode(languageName) && IsPlainFileName(fileName)) {
        LoadLanguage(fileName);
        SetProgramLanguage(languageName);
        if (Nustatymai* settings = Settings()) {
            settings->Language = languageName;
            settings->LanguageFile = fileName;
            settings->WriteConfig();
        }
    }
    // The language menu marks the language in force.
    for (QAction* language : KalbaSelect->actions()) language->setChecked(language->data() == App().LanguageCode);
    // The texts the tabs read later.
    MsgDeleteQuestionReceived = Lng(292);
    MsgDeleteQuestionSent = Lng(482);
    MessagesTabCaption = Lng(315);
    UnreadMessagesNotice = Lng(483);
    CalendarAbsenceLabel = Lng(804);
    CalendarMainTeacherLabel = Lng(634);
    CalendarActivityLabel = Lng(487);
    CalendarRoomLabel = Lng(488);
    CalendarTopicLabel = Lng(489);
    CalendarTaskLabel = Lng(782);
    CalendarFilesLabel = Lng(212) + QLatin1Char(':');
    CalendarSubstituteLabel = Lng(622);
    CalendarSubstitutedLabel = Lng(623);
    LessonCountCaption = Lng(635);
    // The lesson count shows again with the next grade book.
    LbPamokuKiekis->clear();
    // The main menu.
    MFunkcijos1->setTitle(Lng(38));
    MFormos1->setTitle(Lng(39));
    MPamokuSarasas1->setText(Lng(44));
    MPavadavimas1->setText(Lng(45));
    MAtaskaitos1->setTitle(Lng(40));
    AsmeninisTvarkarastis->setText(Lng(616));
    PravestuPamSuvestine->setText(Lng(780));
    MAtaskaita11->setText(Lng(133));
    MAtaskaita21->setText(Lng(41));
    MAtaskaita31->setText(Lng(42));
    UgdymoPlanas1->setText(Lng(166));
    MSkelbimai->setText(Lng(138));
    emos1->setText(Lng(232));
    KalbaSelect->setTitle(Lng(303));
    MNustatymai->setTitle(Lng(448));
    MKeistiSlaptazodi->setText(Lng(447));
    MVartotojoNustatymai->setText(Lng(703));
    // The register area.
    AdvPanel1->SetCaption(Lng(36));
    ChPagalSemestra->setText(Lng(304));
    BtNewPamDienynas->setText(Lng(131));
    BtPaskutineVesmar->setText(Lng(102));
    AdvGlowButtonTvarkarasciai->setText(Lng(261));
    AdvGlowButtonKontrolinis->setText(Lng(46));
    AdvGlowButtonEditDien->setText(Lng(503));
    // The management panel.
    AdvPanel3->SetCaption(Lng(122));
    LbDisciplina2->setText(Lng(62));
    LbPamokosTipas2->setText(Lng(305));
    LbAddKlaseGrupe2->setText(Lng(29));
    LbTikslineKlase2->setText(Lng(26));
    LbLygis2->setText(Lng(63));
    BtAddDienynas->setText(Lng(306));
    BtDelDienynas->setText(Lng(307));
    // The reports panel.
    AdvPanel4->SetCaption(Lng(370));
    BtPralPam->setText(Lng(308));
    BtKlasLank->setText(Lng(770));
    BtKlPasiekimai->setText(Lng(309));
    BtKlPasiekimaiDoubleExtended->setText(Lng(786));
    BtKlMokSar->setText(Lng(310));
    BtKlMokVid->setText(Lng(311));
    AdvGlowButton1->setText(Lng(312));
    BtKlasesDalyvavimai->setText(Lng(371));
    AdvGlowButtonKlasesElgesys->setText(Lng(438));
    AdvGlowButtonWebTevuLankomumas->setText(Lng(479));
    BtMokinioPazyma->setText(Lng(673));
    BtMokinioCharakteristika->setText(Lng(791));
    // Tab captions (the messages tab's gets its unread count from UpdateUnreadMessageCount).
    AdvPageControl1->setTabText(AdvPageControl1->indexOf(AdvTabSheet1), Lng(313));
    AdvPageControl1->setTabText(AdvPageControl1->indexOf(AdvTabSheet2), Lng(314));
    AdvPageControl1->setTabText(AdvPageControl1->indexOf(AdvTabSheet3), Lng(315));
    AdvPageControl1->setTabText(AdvPageControl1->indexOf(AdvTabSheetCalendar), Lng(413));
    // The grade book; the two toggles say what a click on each does in the state it is in.
    LbCalVertinimai->setText(Lng(116));
    ChSumuotiIvertinimus->setText(Lng(441));
    LbLktrpNuo2->setText(Lng(316));
    WriteGradeBookToggleTexts();
    // Announcements.
    LbSkelbimai->setText(Lng(314));
    BtNewSkelbimas->setText(Lng(319));
    BtDelSkelbimas->setText(Lng(320));
    TntButton1->setText(Lng(321));
    static const struct {
        const char* Field;
        int Text;
    } AnnouncementTitles[] = {{"SukurimoData", 322},    {"SiuntejasName", 323}, {"Pavadinimas", 206},
                              {"GavejoTipasName", 324}, {"KlaseGrupeName", 29}, {"SemestrasName", 205},
                              {"GavejasName", 325},     {"Tekstas", 326}};
    for (const auto& title : AnnouncementTitles)
        Global::SetGridColumnTitle(GridSkelbimai, QLatin1String(title.Field), Lng(title.Text));
    // Messages: the header row of the view chosen (the received view's without the tab's controller).
    AdvGlowButtonMessagesReload->setText(Lng(116));
    AdvGlowButtonMessagesDel->setText(Lng(35));
    if (MessagesTab) {
        MessagesTab->WriteHeader();
    } else {
        AdvStringGridPM->SetCells(0, 0, QString());
        AdvStringGridPM->SetCells(1, 0, Lng(327));
        AdvStringGridPM->SetCells(2, 0, Lng(323));
        AdvStringGridPM->SetCells(3, 0, Lng(328));
    }
    RadioButtonGautiPran->setText(Lng(392));
    RadioButtonIssiustiPran->setText(Lng(393));
    AdvGlowButtonMessagesSend->setText(Lng(402));
    // Events: the headers, the columns fitted to them, then the tab and its buttons.
    AdvStringGridIvykiaiStudents->SetCells(0, 0, Lng(236));
    AdvStringGridIvykiaiStudents->SetCells(1, 0, Lng(279));
    static const int EventHeaders[] = {56, 353, 354, 350, 349, 355, 356, 357};
    for (int col = 0; col < 8; ++col) AdvStringGridIvykiaiEvents->SetCells(col, 0, Lng(EventHeaders[col]));
    LayoutEventGrids();
    AdvPageControl1->setTabText(AdvPageControl1->indexOf(AdvTabSheetIvykiai), Lng(346));
    TntButtonLoadStudents->setText(Lng(358));
    TntButtonAddIvykis->setText(Lng(359));
    TntButtonAddEvent->setText(Lng(368));
    // The mode: the window's title and the switch's caption.
    setWindowTitle(Lng(ClassTeacherMode ? 329 : 330));
    BtAukletojoDienynas->setText(Lng(ClassTeacherMode ? 47 : 329));
    // The last captions: the wizard's menu item, the class list report, sign-off, the calendar.
    PavadavimoVedlys1->setText(Lng(340));
    KlGrMokiniai->setText(Lng(369));
    AdvGlowButtonDisconnect->setText(Lng(480));
    ApplyCalendarLanguage();
    TProgramWindows::FollowLanguage(this);
}

// --- Tabs ---

QWidget* TFormDienynas::TabOfKey(const QString& key) const {
    if (key == QLatin1String(TabGrades)) return AdvTabSheet1;
    if (key == QLatin1String(TabAnnouncements)) return AdvTabSheet2;
    if (key == QLatin1String(TabMessages)) return AdvTabSheet3;
    if (key == QLatin1String(TabCalendar)) return AdvTabSheetCalendar;
    return nullptr;
}

void TFormDienynas::RestoreActiveTab() {
    {
        const QSignalBlocker quiet(AdvPageControl1);
        QWidget* tab = Settings() ? TabOfKey(Settings()->DefaultDienynasTabSheet) : nullptr;
        AdvPageControl1->setCurrentWidget(tab ? tab : AdvTabSheet1);
    }
    AdvPageControl1Change();
}

void TFormDienynas::TntFormActivate() {
    // The unread notice shown from inside must not start it anew.
    if (Activating) return;
    const QScopedValueRollback running(Activating, true);
    AdvPageControl1Change();
}

void TFormDienynas::AdvPageControl1Change() {
    QWidget* active = AdvPageControl1->currentWidget();
    // The unread count, and its notice unless the messages tab shows them.
    const bool unread = UpdateUnreadMessageCount();
    if (unread && active != AdvTabSheet3 && Settings() && Settings()->ShowMsgAboutReceivedMessages)
        Global::RodytiZinute(this, UnreadMessagesNotice, Zinute::Information);
    // The grade book is the shown register's: one chosen while the calendar tab was shown is
    // built now, with the activity type the register's choice set.
    if (active == AdvTabSheet1 && Shown.Id >= 1 && GradeBookRegisterId != Shown.Id)
        BuildGradeBook(Shown.Id, ShownActivityType());
    // The messages tab loads its first page.
    if (active == AdvTabSheet3) AdvGlowButtonMessagesReloadClick();
    // The calendar tab: the server brings timetable entries up to date with changed groups first; its answer
    // is read and not used, and a failure does not stop the calendar's refresh.
    if (active == AdvTabSheetCalendar) {
        if (MainQuery) {
            if (MainQuery->Open(DienynasSql::TimetableUpdateAfterGroupChanges()) && !MainQuery->Eof())
                MainQuery->AsInteger(0);
            MainQuery->Close();
        }
        AdvGlowButtonRefreshLessonCalendarClick();
    }
}

bool TFormDienynas::UpdateUnreadMessageCount() {
    return Guarded(false, [&] {
        QString countText;
        if (MainQuery) {
            // A count that cannot be read leaves the caption's count as it was.
            const bool read = MainQuery->Open(DienynasSql::UnreadMessageCount(App().LoggedUserID));
            if (read && !MainQuery->IsEmpty()) {
                const int count = MainQuery->AsInteger("NewMsgCount");
                if (count > 0) countText = QStringLiteral("(%1)").arg(count);
            }
            MainQuery->Close();
            if (!read) return false;
        }
        const int tab = AdvPageControl1->indexOf(AdvTabSheet3);
        AdvPageControl1->setTabText(
            tab, countText.isEmpty() ? MessagesTabCaption : MessagesTabCaption + QLatin1Char(' ') + countText);
        return !countText.isEmpty();
    });
}

// --- Rights, semester, the register list ---

bool TFormDienynas::CheckClassTeacherRights(bool& isClassTeacherOfClass) {
    isClassTeacherOfClass = false;
    return Guarded(false, [&] {
        if (!MainQuery) return false;
        const bool onlyThisSemester = ChPagalSemestra->isChecked();
        // A statement that does not open counts as one without rows.
        bool rights = false;
        if (MainQuery->Open(DienynasSql::ClassTeacherOfClass(TeacherId, SemesterId, onlyThisSemester)) &&
            MainQuery->RecordCount() >= 1) {
            isClassTeacherOfClass = true;
            rights = true;
        }
        MainQuery->Close();
        if (!rights) {
            rights = MainQuery->Open(DienynasSql::ClassOrGroupPrivileges(TeacherId, SemesterId, onlyThisSemester)) &&
                     MainQuery->RecordCount() >= 1;
            MainQuery->Close();
        }
        return rights;
    });
}

// --- The wait window's factory ---

namespace {

// The register window as the wait window's register opener drives it.
class WaitFormRegisterWindow final : public TAbsRegisterWindow {
public:
    explicit WaitFormRegisterWindow(std::unique_ptr<TFormDienynas> form) : Form(std::move(form)) {}
    int exec() override { return Form->exec(); }
    void Reinitialize() override { Form->Reinitialize(); }
    bool CloseForGood() override { return Form->CloseForGood(); }
    bool SwitchModeFlag() override { return Form->SwitchModeFlag; }
    bool IsAdminUser() override { return TFormDienynas::IsAdminUser(); }

private:
    std::unique_ptr<TFormDienynas> Form;
};

}  // namespace

void RegisterRegisterWindowForWaitForm() {
    WaitFormWindows().RegisterWindow = [](QWidget* owner, int teacherId, int semesterId, bool classTeacherMode) {
        return std::make_unique<WaitFormRegisterWindow>(
            std::make_unique<TFormDienynas>(owner, teacherId, semesterId, classTeacherMode));
    };
}
