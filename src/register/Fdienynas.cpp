#include "register/Fdienynas.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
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

// Heights of the register area: its top part (list and buttons) and the reports panel's body,
// by which the area grows while that panel is open.
constexpr int RegisterAreaHeight = 250;
constexpr int ReportsPanelGrowth = 100;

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

void TFormDienynas::BuildRegisterPanel() {
    AdvPanel1 = new TAdvPanel(this, QStringLiteral("AdvPanel1"));
    AdvPanel1->SetFullHeight(RegisterAreaHeight);
    QWidget* area = AdvPanel1->Body();
    connect(AdvPanel1, &TAdvPanel::CaptionClick, this, &TFormDienynas::AdvPanel1CaptionClick);

    // The list with the semester choice above it and the rename below it.
    ChPagalSemestra = Named<QCheckBox>(area, "ChPagalSemestra");
    connect(ChPagalSemestra, &QCheckBox::clicked, this, [this] { ChPagalSemestraClick(); });
    TntListBoxDienynai = Named<QListWidget>(area, "TntListBoxDienynai");
    TntListBoxDienynai->setMouseTracking(true);
    TntListBoxDienynai->viewport()->installEventFilter(this);
    TntEditDienynas = Named<QLineEdit>(area, "TntEditDienynas");
    TntEditDienynas->setMaxLength(255);
    AdvGlowButtonEditDien = Named<QPushButton>(area, "AdvGlowButtonEditDien");
    connect(AdvGlowButtonEditDien, &QPushButton::clicked, this, &TFormDienynas::AdvGlowButtonEditDienClick);

    // Programmatic selections block the list's signals: only the user's choice runs the handler.
    // The keys run it as they move the current row. A mouse press makes the row current before it
    // selects it, so a click runs it at the release (eventFilter): then also on the register
    // already selected, which builds its grade book again.
    connect(TntListBoxDienynai, &QListWidget::currentRowChanged, this, [this] {
        if (!RegisterListPressed) TntListBoxDienynaiClick();
    });
    BtNewPamDienynas = Named<QPushButton>(area, "BtNewPamDienynas");
    connect(BtNewPamDienynas, &QPushButton::clicked, this, &TFormDienynas::BtNewPamDienynasClick);
    BtPaskutineVesmar = Named<QPushButton>(area, "BtPaskutineVesmar");
    connect(BtPaskutineVesmar, &QPushButton::clicked, this, &TFormDienynas::BtPaskutineVesmarClick);
    AdvGlowButtonKontrolinis = Named<QPushButton>(area, "AdvGlowButtonKontrolinis");
    connect(AdvGlowButtonKontrolinis, &QPushButton::clicked, this, &TFormDienynas::AdvGlowButtonKontrolinisClick);
    AdvGlowButtonTvarkarasciai = Named<QPushButton>(area, "AdvGlowButtonTvarkarasciai");
    connect(AdvGlowButtonTvarkarasciai, &QPushButton::clicked, this, &TFormDienynas::AdvGlowButtonTvarkarasciaiClick);
    BtAukletojoDienynas = Named<QPushButton>(area, "BtAukletojoDienynas");
    connect(BtAukletojoDienynas, &QPushButton::clicked, this, &TFormDienynas::BtAukletojoDienynasClick);
    AdvGlowButtonDisconnect = Named<QPushButton>(area, "AdvGlowButtonDisconnect");
    connect(AdvGlowButtonDisconnect, &QPushButton::clicked, this, &TFormDienynas::AdvGlowButtonDisconnectClick);

    // Register management: the filter's combos and labels and the add and delete buttons are
    // there for the filter and are never shown, so the panel shows its caption only.
    AdvPanel3 = new TAdvPanel(area, QStringLiteral("AdvPanel3"));
    AdvPanel3->SetFullHeight(120);
    AdvPanel3->SetCollapsed(true);
    connect(AdvPanel3, &TAdvPanel::CaptionClick, this, &TFormDienynas::AdvPanel3CaptionClick);
    FilterPanel = new TPamokosFilterPanel(TPamokosFilterPanel::Kind::Register, AdvPanel3->Body());
    FilterPanel->setObjectName(QStringLiteral("FilterPanel"));
    FilterPanel->hide();
    CbTikslinesKlases2 = FilterPanel->CbTikslinesKlases;
    CbMetai2 = FilterPanel->CbMetai;
    CbKlasesGrupes2 = FilterPanel->CbKlasesGrupes;
    CbDiscGrupes2 = FilterPanel->CbDiscGrupes;
    CbDisciplinos2 = FilterPanel->CbDisciplinos;
    CbLygiai2 = FilterPanel->CbLygiai;
    CbPamokosTipai2 = FilterPanel->CbPamokosTipai;
    LbTikslineKlase2 = FilterPanel->LbTikslineKlase;
    LbAddKlaseGrupe2 = FilterPanel->LbAddKlaseGrupe;
    LbDisciplina2 = FilterPanel->LbDisciplina;
    LbLygis2 = FilterPanel->LbLygis;
    LbPamokosTipas2 = FilterPanel->LbPamokosTipas;
    CbMetai2->setEnabled(false);
    BtAddDienynas = Named<QPushButton>(AdvPanel3->Body(), "BtAddDienynas");
    BtAddDienynas->hide();
    connect(BtAddDienynas, &QPushButton::clicked, this, &TFormDienynas::BtAddDienynasClick);
    BtDelDienynas = Named<QPushButton>(AdvPanel3->Body(), "BtDelDienynas");
    BtDelDienynas->hide();
    connect(BtDelDienynas, &QPushButton::clicked, this, &TFormDienynas::BtDelDienynasClick);
    // The semester combo is the filter's, shown in the register area.
    CbSemestrai2 = FilterPanel->CbSemestrai;
    CbSemestrai2->setParent(area);
    CbSemestrai2->show();
    connect(CbSemestrai2, &QComboBox::activated, this, [this] { CbSemestrai2Select(); });
    CbSemestrai2->installEventFilter(this);

    // Class reports: twelve buttons shown in class-teacher mode.
    AdvPanel4 = new TAdvPanel(area, QStringLiteral("AdvPanel4"));
    AdvPanel4->SetFullHeight(TAdvPanel::CaptionHeight + ReportsPanelGrowth);
    AdvPanel4->SetCollapsed(true);
    connect(AdvPanel4, &TAdvPanel::CaptionClick, this, &TFormDienynas::AdvPanel4CaptionClick);
    QWidget* reports = AdvPanel4->Body();
    BtPralPam = Named<QPushButton>(reports, "BtPralPam");
    BtKlPasiekimai = Named<QPushButton>(reports, "BtKlPasiekimai");
    BtKlMokSar = Named<QPushButton>(reports, "BtKlMokSar");
    BtKlMokVid = Named<QPushButton>(reports, "BtKlMokVid");
    AdvGlowButton1 = Named<QPushButton>(reports, "AdvGlowButton1");
    BtKlasesDalyvavimai = Named<QPushButton>(reports, "BtKlasesDalyvavimai");
    BtKlasLank = Named<QPushButton>(reports, "BtKlasLank");
    BtKlPasiekimaiDoubleExtended = Named<QPushButton>(reports, "BtKlPasiekimaiDoubleExtended");
    AdvGlowButtonKlasesElgesys = Named<QPushButton>(reports, "AdvGlowButtonKlasesElgesys");
    AdvGlowButtonWebTevuLankomumas = Named<QPushButton>(reports, "AdvGlowButtonWebTevuLankomumas");
    BtMokinioPazyma = Named<QPushButton>(reports, "BtMokinioPazyma");
    BtMokinioCharakteristika = Named<QPushButton>(reports, "BtMokinioCharakteristika");
    auto* reportGrid = new QGridLayout(reports);
    reportGrid->setContentsMargins(4, TAdvPanel::CaptionHeight + 4, 4, 4);
    const QList<QPushButton*> shown = {BtKlasLank,
                                       BtPralPam,
                                       BtKlPasiekimai,
                                       BtKlPasiekimaiDoubleExtended,
                                       BtKlMokSar,
                                       BtKlMokVid,
                                       AdvGlowButton1,
                                       BtKlasesDalyvavimai,
                                       AdvGlowButtonKlasesElgesys,
                                       AdvGlowButtonWebTevuLankomumas,
                                       BtMokinioPazyma,
                                       BtMokinioCharakteristika};
    for (int i = 0; i < shown.size(); ++i) reportGrid->addWidget(shown[i], i / 4, i % 4);

    // Placing: the list column, the button column, the management panel; the reports panel below.
    auto* listColumn = new QVBoxLayout;
    auto* semesterRow = new QHBoxLayout;
    semesterRow->addWidget(CbSemestrai2, 1);
    semesterRow->addWidget(ChPagalSemestra);
    listColumn->addLayout(semesterRow);
    listColumn->addWidget(TntListBoxDienynai, 1);
    auto* renameRow = new QHBoxLayout;
    renameRow->addWidget(TntEditDienynas, 1);
    renameRow->addWidget(AdvGlowButtonEditDien);
    listColumn->addLayout(renameRow);

    auto* buttonColumn = new QVBoxLayout;
    for (QPushButton* button : {BtNewPamDienynas, BtPaskutineVesmar, AdvGlowButtonKontrolinis,
                                AdvGlowButtonTvarkarasciai, BtAukletojoDienynas})
        buttonColumn->addWidget(button);
    buttonColumn->addStretch(1);
    buttonColumn->addWidget(AdvGlowButtonDisconnect);

    auto* sideColumn = new QVBoxLayout;
    sideColumn->addWidget(AdvPanel3);
    sideColumn->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addLayout(listColumn, 3);
    top->addLayout(buttonColumn, 1);
    top->addLayout(sideColumn, 1);

    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(4, TAdvPanel::CaptionHeight + 4, 4, 4);
    areaLayout->addLayout(top, 1);
    areaLayout->addWidget(AdvPanel4);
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
    } else if (TntListBoxDienynai && watched == TntListBoxDienynai->viewport() &&
               (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
                event->type() == QEvent::MouseButtonRelease) &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const bool released = event->type() == QEvent::MouseButtonRelease;
        const bool click = released && RegisterListPressed;
        RegisterListPressed = !released;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QListWidgetItem* item = TntListBoxDienynai->itemAt(at);
        if (click && item && item == TntListBoxDienynai->currentItem() && item->isSelected()) TntListBoxDienynaiClick();
    } else if (watched == CbSemestrai2 && OpensComboList(event)) {
        CbSemestrai2DropDown();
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

void TFormDienynas::OnFilterChanged(const QString& /*tag*/, LessonFilterValues values) {
    FilterValues = values;
    // A filter being made reports its first values: the window puts its own semester back
    // and loads its list right after.
    if (MakingFilter) return;
    const int semester = static_cast<int>(values.SemestrasID);
    if (semester == SemesterId) return;
    SemesterId = semester;
    if (ChPagalSemestra->isChecked()) {
        LoadRegisterList();
    } else {
        // Ticked by code: Qt runs no click handler for that, so it is called here.
        ChPagalSemestra->setChecked(true);
        ChPagalSemestraClick();
    }
}

void TFormDienynas::done(int result) {
    TntFormClose();
    QDialog::done(result);
}

void TFormDienynas::TntFormClose() {
    ReleaseResources();
}

bool TFormDienynas::HoldsUnsavedName() const {
    return TntEditDienynas && SelectedRegisterId() >= 1 && TntEditDienynas->text() != ShownRegisterName;
}

bool TFormDienynas::MayClose(int text) {
    return UnsavedText::MayGo(
        this, AskingToClose, HoldsUnsavedName(), [this] { return RenameRegister(); },
        [this] { TntEditDienynas->setText(ShownRegisterName); }, text);
}

void TFormDienynas::closeEvent(QCloseEvent* event) {
    if (!MayClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFormDienynas::MPamokuSarasas1Click() {
    if (!MayClose()) return;
    CloseForGoodFlag = false;
    close();
}

void TFormDienynas::BtAukletojoDienynasClick() {
    if (!MayClose()) return;
    CloseForGoodFlag = false;
    SwitchModeFlag = true;
    ClassTeacherMode = !ClassTeacherMode;
    close();
}

void TFormDienynas::AdvGlowButtonDisconnectClick() {
    if (!MayClose()) return;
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
    const int registerId = SelectedRegisterId();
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
    // The calendar's week shown.
    FollowCalendarLanguage();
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
            if (MainQuery->Open(DienynasSql::UnreadMessageCount(App().LoggedUserID)) && !MainQuery->IsEmpty()) {
                const int count = MainQuery->AsInteger("NewMsgCount");
                if (count > 0) countText = QStringLiteral("(%1)").arg(count);
            }
            MainQuery->Close();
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

void TFormDienynas::CbSemestrai2Select() {
    SemesterId = Global::SelectedComboId(CbSemestrai2, true);
    LoadRegisterList();
    FillGradeBook(0, 0);
    AdvPageControl1Change();
    if (!ClassTeacherMode) {
        bool isClassTeacherOfClass = false;
        BtAukletojoDienynas->setEnabled(CheckClassTeacherRights(isClassTeacherOfClass));
    }
}

void TFormDienynas::CbSemestrai2DropDown() {
    Global::FitComboDropDownWidth(CbSemestrai2);
}

void TFormDienynas::AdvGlowButtonEditDienClick() {
    if (Global::RodytiZinute(this, Lng(667), Zinute::Question) != Zinute::Yes) return;
    RenameRegister();
}

bool TFormDienynas::RenameRegister() {
    // The register shown as chosen: a row the focus made current without selecting it is none.
    const int registerId = SelectedRegisterId();
    if (registerId < 0) return false;
    if (TeacherId != static_cast<int>(App().LoggedUserID)) {
        Global::RodytiZinute(this, Lng(505), Zinute::Information);
        return false;
    }
    if (registerId == 0 || !MainQuery) return false;
    // A name the connection could not escape renames nothing, and neither does a register deleted
    // or handed to another teacher meanwhile (the write then changes no row).
    TAbsDBConnect* connection = App().MainConnection;
    const auto user = static_cast<unsigned int>(App().LoggedUserID);
    const auto rename = [&] {
        const bool ran =
            MainQuery->ExecSQL(DienynasSql::RenameRegister(*connection, TntEditDienynas->text(), registerId, user));
        return WroteExistingRow(*MainQuery, ran ? MainQuery->RowsAffected() : -1,
                                DienynasSql::OwnRegister(registerId, user));
    };
    const bool renamed = connection && Guarded(false, rename);
    MainQuery->Close();
    if (!renamed) {
        Global::RodytiZinute(this, Lng(504), Zinute::Error);
        return false;
    }
    ShownRegisterName = TntEditDienynas->text();
    LoadRegisterList();
    return true;
}

void TFormDienynas::TntListBoxDienynaiMouseMove(int x, int y) {
    Global::ListBoxItemHint(TntListBoxDienynai, x, y, &LastHintIndex);
}

// --- The register list and register management ---

int TFormDienynas::SelectedRegisterId() const {
    const QListWidgetItem* item = TntListBoxDienynai ? TntListBoxDienynai->currentItem() : nullptr;
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
}

QString TFormDienynas::RegisterItemText(const QListWidget* items, int index) {
    const QListWidgetItem* item = items && index >= 0 && index < items->count() ? items->item(index) : nullptr;
    return item ? item->text() : QString();
}

void TFormDienynas::LoadSemesters() {
    Guarded([&] {
        if (!MainQuery) return;
        int year = 0;
        if (MainQuery->Open(RegisterListSql::SemesterYear(SemesterId)) && !MainQuery->Eof())
            year = MainQuery->AsInteger(0);
        MainQuery->Close();
        Global::LoadComboBox(CbSemestrai2, RegisterListSql::SemestersOfYear(year), SemesterId, QString());
    });
}

void TFormDienynas::LoadRegisterList() {
    Guarded([&] {
        if (!MainQuery) return;
        RegisterListSql::ListChoice choice;
        choice.ClassTeacherMode = ClassTeacherMode;
        choice.TeacherId = TeacherId;
        choice.SemesterId = SemesterId;
        choice.OnlyThisSemester = ChPagalSemestra->isChecked();
        choice.UserId = App().LoggedUserID;
        // Closed however the rebuild ends.
        const auto closeQuery = qScopeGuard([this] {
            if (MainQuery) MainQuery->Close();
        });
        if (!MainQuery->Open(RegisterListSql::Registers(choice))) return;
        if (!TntListBoxDienynai || TeacherId == 0) return;
        const int selected = SelectedRegisterId();
        // The rebuild and the selection put back are not the user's choice: no click handler.
        const QSignalBlocker quiet(TntListBoxDienynai);
        TntListBoxDienynai->clear();
        const QString caseSql = CTTKlasesConfig().ClassNameCaseSql(QStringLiteral("k.Klase"), App().MainConnection);
        // The rows are read whole first: the titles of all their classes and groups then come in
        // one statement per kind, however many registers the list holds.
        struct Row {
            int Id;
            bool OwnName;
            QString List, Name, TeacherShort, Semester, TypePrefix;
        };
        std::vector<Row> rows;
        QStringList lists;
        for (; !MainQuery->Eof(); MainQuery->Next()) {
            using namespace RegisterListSql;
            rows.push_back({MainQuery->AsInteger(ColId), MainQuery->AsInteger(ColOwnName) == 1,
                            MainQuery->AsWideString(ColList), MainQuery->AsWideString(ColName),
                            MainQuery->AsWideString(ColTeacherShort), MainQuery->AsWideString(ColSemester),
                            MainQuery->AsWideString(ColTypePrefix)});
            if (!rows.back().OwnName) lists << rows.back().List;
        }
        const QStringList titles = ClassGroupTitles(lists, caseSql);
        int selectedRow = -1;
        qsizetype titled = 0;
        for (const Row& row : rows) {
            const QString title = row.OwnName ? QString() : titles.value(titled++);
            auto* item = new QListWidgetItem(RegisterListSql::ItemText(row.Name, row.OwnName, title, row.TeacherShort,
                                                                       row.Semester, row.TypePrefix));
            item->setData(Qt::UserRole, row.Id);
            TntListBoxDienynai->addItem(item);
            if (selected >= 1 && row.Id == selected && selectedRow < 0) selectedRow = TntListBoxDienynai->count() - 1;
        }
        if (selectedRow >= 0) TntListBoxDienynai->setCurrentRow(selectedRow);
    });
}

QString TFormDienynas::ClassGroupTitle(const QString& classGroupList, const QString& targetClassCaseSql) {
    return ClassGroupTitles({classGroupList}, targetClassCaseSql).value(0);
}

QStringList TFormDienynas::ClassGroupTitles(const QStringList& classGroupLists, const QString& targetClassCaseSql) {
    QStringList none;
    for (qsizetype i = 0; i < classGroupLists.size(); ++i) none << QString();
    return Guarded(none, [&] {
        QStringList result = none;
        TAbsDBConnect* connection = App().MainConnection;
        if (!MainQuery || !connection) return result;
        std::vector<std::pair<QList<int>, QList<int>>> parsed(classGroupLists.size());
        std::vector<bool> valid(classGroupLists.size(), false);
        QList<int> allClasses, allGroups;
        for (qsizetype i = 0; i < classGroupLists.size(); ++i) {
            valid[i] = ParseClassGroupList(parsed[i].first, parsed[i].second, classGroupLists[i]);
            if (!valid[i]) continue;
            allClasses << parsed[i].first;
            allGroups << parsed[i].second;
        }
        std::sort(allClasses.begin(), allClasses.end());
        allClasses.erase(std::unique(allClasses.begin(), allClasses.end()), allClasses.end());
        std::sort(allGroups.begin(), allGroups.end());
        allGroups.erase(std::unique(allGroups.begin(), allGroups.end()), allGroups.end());
        if (allClasses.isEmpty() && allGroups.isEmpty()) return result;
        // A query of its own: callers may walk rows on MainQuery meanwhile.
        const QueryPtr query = Global::NewMainQuery();
        if (!query->IsValid()) return result;
        // ID -> title; an ID without a row (or a statement that fails) shows "?".
        const auto titlesOf = [&query](const QString& sql) {
            std::map<int, QString> titles;
            if (!sql.isEmpty() && query->Open(sql))
                for (; !query->Eof(); query->Next()) titles.emplace(query->AsInteger(0), query->AsWideString(1));
            query->Close();
            return titles;
        };
        const std::map<int, QString> classTitles =
            titlesOf(RegisterListSql::ClassTitles(targetClassCaseSql, *connection, Lng(23), allClasses));
        const std::map<int, QString> groupTitles =
            titlesOf(RegisterListSql::GroupTitles(targetClassCaseSql, allGroups));
        const auto titleOf = [](const std::map<int, QString>& titles, int id) {
            const auto found = titles.find(id);
            return found == titles.end() ? QStringLiteral("?") : found->second;
        };
        for (qsizetype i = 0; i < classGroupLists.size(); ++i) {
            if (!valid[i]) continue;
            QStringList parts;
            for (const int id : parsed[i].first) parts << titleOf(classTitles, id);
            for (const int id : parsed[i].second) parts << titleOf(groupTitles, id);
            result[i] = parts.join(QStringLiteral(", "));
        }
        return result;
    });
}

void TFormDienynas::ChPagalSemestraClick() {
    if (IsConstructing) return;
    LoadRegisterList();
    FillGradeBook(0, 0);
    // The calendar's free-periods box is ticked and usable exactly while the list keeps to the
    // chosen semester. Set by code: its own handler runs after a change, as after a click.
    const bool hidWindows = Ch_NerodytiLangu->isChecked();
    Ch_NerodytiLangu->setChecked(ChPagalSemestra->isChecked());
    ApplyHideBoxesRule();
    if (Ch_NerodytiLangu->isChecked() != hidWindows) Ch_NerodytiLanguClick();
    AdvPageControl1Change();
    if (!ClassTeacherMode) {
        bool isClassTeacherOfClass = false;
        BtAukletojoDienynas->setEnabled(CheckClassTeacherRights(isClassTeacherOfClass));
    }
    if (Nustatymai* settings = Settings()) settings->UseCurrentSemesterInDienynai = ChPagalSemestra->isChecked();
}

bool TFormDienynas::SelectRegisterQuietly(int registerId) {
    const QSignalBlocker quiet(TntListBoxDienynai);
    for (int row = 0; row < TntListBoxDienynai->count(); ++row)
        if (TntListBoxDienynai->item(row)->data(Qt::UserRole).toInt() == registerId) {
            TntListBoxDienynai->setCurrentRow(row);
            return true;
        }
    return false;
}

void TFormDienynas::TntListBoxDienynaiClick() {
    // A name typed and not stored is the shown register's: that register drawn again (a toggle,
    // another click on it) keeps it, and so does a row the focus made current without choosing
    // it; another register asks first, on the register it was typed for, and the teacher who
    // keeps it stays there.
    const int chosen = SelectedRegisterId();
    QString keptName;
    if (ShownRegisterId >= 1 && TntEditDienynas->text() != ShownRegisterName) {
        if (chosen < 1) return;
        if (chosen == ShownRegisterId) {
            keptName = TntEditDienynas->text();
        } else if (SelectRegisterQuietly(ShownRegisterId)) {
            if (!MayClose(868)) return;
            SelectRegisterQuietly(chosen);
        }
    }
    Guarded([&] {
        // The activity-type combo's handler ignores what the binder selects meanwhile.
        LoadingRegister = true;
        const auto loaded = qScopeGuard([this] { LoadingRegister = false; });
        // The rename field and the period picker start over; the picker's own change handler is
        // not run for what is set here.
        TntEditDienynas->clear();
        ShownRegisterName.clear();
        ShownRegisterId = -1;
        {
            const QSignalBlocker quiet(EdLktrpNuo2);
            EdLktrpNuo2->setDateRange(QDate(1000, 1, 1), QDate(9999, 12, 31));
            EdLktrpNuo2->setDate(TDateTime::Now().Date());
        }
        // The selected register, its name into the rename field.
        const int registerId = SelectedRegisterId();
        if (registerId < 1) return;
        TntEditDienynas->setText(TntListBoxDienynai->currentItem()->text());
        ShownRegisterName = TntEditDienynas->text();
        ShownRegisterId = registerId;
        if (!keptName.isNull()) TntEditDienynas->setText(keptName);
        if (!MainQuery) return;
        // The register's semester and the list of its activity types travel together.
        std::optional<Global::PrefetchScope> joint;
        joint.emplace(
            QStringList{RegisterListSql::RegisterSemester(registerId), TDataNuoIki_ForPamTipai(registerId).GetSql_1()});
        // The register's semester and activity type; the picker within the semester.
        int semester = -1;
        int activityType = -1;
        if (MainQuery->Open(RegisterListSql::RegisterSemester(registerId)) && !MainQuery->Eof()) {
            semester = MainQuery->AsInteger("SemestrasID");
            if (semester < 1) semester = -1;
            activityType = MainQuery->AsInteger("UzsiemimoTipasID");
            const QDate first = MainQuery->AsDateTime("DataNuo").Date();
            const QDate last = MainQuery->AsDateTime("DataIki").Date();
            const QSignalBlocker quiet(EdLktrpNuo2);
            EdLktrpNuo2->setDateRange(first, last);
            EdLktrpNuo2->setDate(first);
        }
        MainQuery->Close();
        // The activity types of the register, its own chosen. The binder goes before the adapter
        // it reports to.
        ActivityTypeBinder.reset();
        ActivityTypeAdapter.reset();
        ActivityTypeAdapter = std::make_unique<TDataNuoIki_ForPamTipai>(registerId);
        ActivityTypeBinder =
            std::make_unique<TDataNuoIki>(this, QString(), QString(), QString(), CbDienApjungtiUzsiemimus, nullptr,
                                          nullptr, nullptr, nullptr, ActivityTypeAdapter.get());
        ActivityTypeBinder->ShowThisAndNotify(activityType, -1, -1);
        joint.reset();
        // The announcements follow the register's semester.
        if (semester != AnnouncementSemesterId) {
            AnnouncementSemesterId = semester;
            if (Announcements) Announcements->SemestrasID = semester > 0 ? semester : 0;
        }
        // The grade book of the register; the calendar tab keeps what it shows.
        if (AdvPageControl1->currentWidget() != AdvTabSheetCalendar) {
            {
                const QSignalBlocker quiet(AdvPageControl1);
                AdvPageControl1->setCurrentWidget(AdvTabSheet1);
            }
            FillGradeBook(registerId, activityType);
        }
    });  // LoadingRegister false on every way out
}

void TFormDienynas::OpenLesson(unsigned int lessonId, bool startOnFinalGrades, bool showYearAndSemester) {
    if (!MainQuery) return;
    // The card's modal run is over when this returns; a refusal is a message box of the window.
    if (OpenLessonIfAllowed(this, this, MainQuery.get(), lessonId, FilterValues, startOnFinalGrades,
                            showYearAndSemester))
        TntFormActivate();
}

void TFormDienynas::BtNewPamDienynasClick() {
    Guarded([&] {
        const int registerId = SelectedRegisterId();
        if (registerId < 1 || !MainQuery) return;
        // Whether now lies in the register's semester, by the client's clock, as the teacher sees it.
        if (!MainQuery->Open(RegisterListSql::NowInRegisterSemester(TDateTime::Now(), registerId)) ||
            MainQuery->Eof()) {
            MainQuery->Close();
            return;
        }
        const bool inSemester = MainQuery->AsInteger(0) != 0;
        const QDate lastDay = QDate::fromString(MainQuery->AsWideString("DataIki"), QStringLiteral("yyyy-MM-dd"));
        const int registerTeacher = MainQuery->AsInteger("MokytojoID");
        MainQuery->Close();
        // The day the lesson will carry: the server's today (null), or the semester's last day.
        QDate lessonDay;
        if (inSemester || IsAdminUser()) {
            if (!inSemester) Global::RodytiZinute(this, Lng(331), Zinute::Information);
        } else {
            if (Global::RodytiZinute(this, Lng(672), Zinute::Question) != Zinute::Yes) return;
            if (!lastDay.isValid()) return;
            lessonDay = lastDay;
        }
        // Made only where it may be opened, so that no lesson is left behind unopened.
        if (registerTeacher < 1 || !Global::IsAllowedToCreateLesson(
                                       this, MainQuery.get(), static_cast<unsigned int>(registerTeacher), lessonDay))
            return;
        // The server makes the lesson and answers its ID; it opens on the card.
        int lessonId = 0;
        if (MainQuery->Open(RegisterListSql::AddNewLesson(registerId, lessonDay)) && !MainQuery->Eof())
            lessonId = MainQuery->AsInteger(0);
        MainQuery->Close();
        if (lessonId > 0) OpenLesson(static_cast<unsigned int>(lessonId), false, false);
    });
}

void TFormDienynas::BtPaskutineVesmarClick() {
    Guarded([&] {
        const int registerId = SelectedRegisterId();
        if (registerId < 1 || !MainQuery) return;
        int lessonId = 0;
        if (MainQuery->Open(RegisterListSql::LastLessonOfRegister(registerId)) && !MainQuery->Eof())
            lessonId = MainQuery->AsInteger(0);
        MainQuery->Close();
        if (lessonId > 0) OpenLesson(static_cast<unsigned int>(lessonId), true, false);
    });
}

namespace {

// A choice of the management panel is missing: its message, its combo focused with its text
// selected.
void MissingChoice(QWidget* parent, int text, QComboBox* combo) {
    Global::RodytiZinute(parent, Lng(text), Zinute::Information);
    if (!combo) return;
    combo->setFocus();
    if (combo->lineEdit()) combo->lineEdit()->selectAll();
}

}  // namespace

void TFormDienynas::BtAddDienynasClick() {
    Guarded([&] {
        // The management panel is the administrators'; its buttons answer no one else.
        if (!IsAdminUser()) return;
        // A teacher and a semester are needed.
        if (!Filter || TeacherId < 1) return;
        if (SemesterId < 1) {
            MissingChoice(this, 70, CbSemestrai2);
            return;
        }
        // The register's keys from the filter's choices.
        RegisterListSql::NewRegister row;
        row.TeacherId = TeacherId;
        row.SemesterId = SemesterId;
        row.LevelId = FilterValues.LygisID < 0 ? -1 : FilterValues.LygisID;
        row.TargetClass = FilterValues.TikslineKlase >= 1 && FilterValues.TikslineKlase <= 13
                              ? static_cast<int>(FilterValues.TikslineKlase)
                              : -1;
        row.DisciplineId = FilterValues.DisciplinaID == 0 ? -1 : static_cast<int>(FilterValues.DisciplinaID);
        row.ActivityTypeId = FilterValues.UzsiemimoTipasID == 0 ? -1 : static_cast<int>(FilterValues.UzsiemimoTipasID);
        if (FilterValues.KlasesGrupesID != 0)
            row.ClassOrGroup = (FilterValues.IsKlase ? QStringLiteral("K") : QStringLiteral("G")) +
                               QString::number(FilterValues.KlasesGrupesID);
        // Each choice missing is named, its combo focused.
        const struct {
            bool Missing;
            int Text;
            QComboBox* Combo;
        } checks[] = {{row.DisciplineId == -1, 74, CbDisciplinos2},
                      {row.TargetClass == -1, 73, CbTikslinesKlases2},
                      {row.LevelId == -1, 75, CbLygiai2},
                      {row.ActivityTypeId == -1, 76, CbPamokosTipai2},
                      {row.ClassOrGroup.isEmpty(), 90, CbKlasesGrupes2}};
        for (const auto& check : checks) {
            if (check.Missing) {
                MissingChoice(this, check.Text, check.Combo);
                return;
            }
        }
        // Nothing is shown when the insert fails.
        if (!MainQuery) return;
        const bool added = MainQuery->ExecSQL(RegisterListSql::AddRegister(row));
        MainQuery->Close();
        if (added) LoadRegisterList();
    });
}

void TFormDienynas::BtDelDienynasClick() {
    Guarded([&] {
        if (!IsAdminUser()) return;
        const int registerId = SelectedRegisterId();
        if (registerId < 1 || !MainQuery) return;
        const bool deleted = MainQuery->ExecSQL(RegisterListSql::DeleteRegister(registerId));
        MainQuery->Close();
        if (deleted) LoadRegisterList();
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
