/*
 * Builds the main window (the filter panel, the paged lesson grid, a button row and the menus) and
 * runs the lesson list, lesson opening and deletion, and the class register from it. The
 * constructor builds the widgets and texts, makes ListQuery on the login connection and binds it
 * to the grid, then creates the filter last, because its first report calls OnFilterChanged and
 * loads page one. ShowLessonPage sets Offset, BackOffset and NextOffset, and the page buttons read
 * them. ListQuery also carries the rights checks and the password dialog, so each caller that
 * reuses it reloads the page afterwards. EndForGood ends the program only once: it hides the
 * window and emits Closed.
 */
#include "shell/Fmain.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/GlobalGrid.h"
#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/Klasesconfig.h"
#include "core/controls/ProgramWindows.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/controls/Waitform.h"
#include "core/db/Mysqldatabase.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"
#include "core/selectors/Lessonlistsql.h"
#include "core/selectors/Tpamokosfilterpanel.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Lessonsql.h"
#include "platform/CodePage.h"
#include "shell/Fkeistislaptazodi.h"
#include "shell/Fvartotojonustatymai.h"
#include "shell/Login.h"

namespace {

// The lesson list's columns: field, width and title text, in their default order. The
// statement brings more columns; the list shows these only.
struct ListColumn {
    // Compared with each model column's header text, so it must match the statement's column name
    // exactly.
    const char* Field;
    // Default width in pixels: ArrangeDefaultColumns never sets less, and lets content widen a
    // column to at most twice this.
    int Width;
    // Text number handed to Lng for the column title in ApplyLanguage.
    int Title;
};
// The order of this table is the visual order ArrangeDefaultColumns gives when no layout file
// exists yet.
constexpr ListColumn ListColumns[] = {
    {"MetaiSemestrasName", 200, 55},
    {"Data", 70, 56},
    {"EilesNrName", 100, 57},
    {"Pradzia", 100, 58},
    {"Pabaiga", 100, 59},
    {"MokytojasName", 200, 60},
    {"TikslineKlaseName", 100, 61},
    {"DisciplinaName", 200, 62},
    {"LygisName", 100, 63},
    {"UzsiemimoTipasName", 100, 64},
    {"Tema", 200, 65},
    {"KlasesGrupesList", 200, 66},
};

// Exact, case-sensitive match against the 12 entries; ShowListedColumnsOnly hides any column for
// which this is false.
bool IsListedField(const QString& field) {
    for (const ListColumn& column : ListColumns)
        if (field == QLatin1String(column.Field)) return true;
    return false;
}

// The button starts without text; ApplyLanguage sets it.
QPushButton* NewButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QAction* NewItem(QMenu* menu, const char* name) {
    QAction* item = menu->addAction(QString());
    item->setObjectName(QLatin1String(name));
    return item;
}

// The menu object gets the name plus "Menu" while its action takes the bare name: "MAtaskaitos1"
// gives menu "MAtaskaitos1Menu" and action "MAtaskaitos1", which is what ApplyLanguage captions
// and the constructor disables.
QMenu* NewMenu(QMenuBar* bar, const char* name, QAction*& action) {
    QMenu* menu = bar->addMenu(QString());
    menu->setObjectName(QLatin1String(name) + QStringLiteral("Menu"));
    action = menu->menuAction();
    action->setObjectName(QLatin1String(name));
    return menu;
}

// Read-only statements of the list's connection whose texts are known before they run: they
// travel in one exchange and each query asking exactly one takes its result; what is left is
// forgotten at the end.
class ListPrefetch {
public:
    // Only a MySQL connection prefetches: a null or other connection leaves Db null and the object
    // does nothing. The texts are sent in the order given.
    ListPrefetch(TAbsDBConnect* connection, const QStringList& sqls) {
        auto* mysql = dynamic_cast<TMySQLConnect*>(connection);
        Db = mysql ? mysql->Database.get() : nullptr;
        if (!Db) return;
        std::vector<QByteArray> texts;
        for (const QString& sql : sqls) texts.push_back(sql.toUtf8());
        Db->Prefetch(texts);
    }
    // Drops whatever prefetched results no query claimed, when OnFilterChanged's guarded block
    // ends.
    ~ListPrefetch() {
        if (Db) Db->DropPrefetched();
    }
    // No copies, so DropPrefetched runs once for each Prefetch.
    ListPrefetch(const ListPrefetch&) = delete;
    ListPrefetch& operator=(const ListPrefetch&) = delete;

private:
    MySqlDatabase* Db = nullptr;
};

}  // namespace

TFormMain::TFormMain(QWidget* owner) : QMainWindow(owner) {
    BuildWindow();
    ApplyLanguage();

    // These report and list actions start disabled, and nothing in this window enables them again.
    for (QAction* item : {MAtaskaitos1, MAtaskaita21, MAtaskaita31, MAtaskaita11, MPamokuSarasas1, MPavadavimas1})
        item->setEnabled(false);

    // dynamic_cast gives null when the login connection is not MySQL. The query is then tested,
    // and an unusable one is deleted, so every later use checks ListQuery for null.
    ListQuery = new TMySQLQuery(dynamic_cast<TMySQLConnect*>(App().LoginConnection));
    if (!ListQuery->IsValid() || !ListQuery->DataSource) {
        DeleteQuery(ListQuery);
        ListQuery = nullptr;
    }

    // The grid is passed as its own sender so that OnGridDblClick's check lets it through.
    connect(GridPamokos, &TSarnDBGridC::DblClick, this, [this] { OnGridDblClick(GridPamokos); });
    if (ListQuery) {
        ListQuery->DataSource->BindGrid(GridPamokos);
        // After the grid has laid its columns out again (it is connected first).
        connect(ListQuery->DataSource, &QAbstractItemModel::modelReset, this, [this] { ShowListedColumnsOnly(); });
    }
    connect(BtAtgal, &QToolButton::clicked, this, [this] { OnPageButtonClick(BtAtgal); });
    connect(BtPirmyn, &QToolButton::clicked, this, [this] { OnPageButtonClick(BtPirmyn); });

    // The filter reports its first values while it is built: the first page loads here.
    Filter = FilterPanel->CreateFilter(this, -1);
    // Only an administrator may change the teacher choice.
    CbMokytojai->setEnabled(App().LoggedUserIsAdmin);
}

TFormMain::~TFormMain() {
    // The filter goes before the grid and the query that OnFilterChanged uses.
    Filter.reset();
    // The grid goes before the query whose model it shows.
    if (ListQuery && ListQuery->DataSource) disconnect(ListQuery->DataSource, nullptr, this, nullptr);
    delete GridPamokos;
    GridPamokos = nullptr;
    DeleteQuery(ListQuery);
    ListQuery = nullptr;
}

void TFormMain::BuildWindow() {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QString::fromLatin1(ProductName));
    setMinimumSize(860, 680);
    resize(1024, 863);

    auto* central = new QWidget(this);
    setCentralWidget(central);

    PanelTop = new QGroupBox(central);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    PanelTop->setFixedHeight(177);
    FilterPanel = new TPamokosFilterPanel(TPamokosFilterPanel::Kind::LessonList, PanelTop);
    FilterPanel->setObjectName(QStringLiteral("FilterPanel"));
    (new QVBoxLayout(PanelTop))->addWidget(FilterPanel);
    // Aliases of controls the filter panel owns. The window keeps them for its texts and for the
    // register's data check (teacher, year, semester).
    LbSemestras = FilterPanel->LbSemestras;
    LbTikslineKlase = FilterPanel->LbTikslineKlase;
    LbDisciplina = FilterPanel->LbDisciplina;
    LbLygis = FilterPanel->LbLygis;
    LbMokytojas = FilterPanel->LbMokytojas;
    LbPamokosTipas = FilterPanel->LbPamokosTipas;
    CbMetai = FilterPanel->CbMetai;
    CbSemestrai = FilterPanel->CbSemestrai;
    CbTikslinesKlases = FilterPanel->CbTikslinesKlases;
    CbDiscGrupes = FilterPanel->CbDiscGrupes;
    CbDisciplinos = FilterPanel->CbDisciplinos;
    CbLygiai = FilterPanel->CbLygiai;
    CbMokytojai = FilterPanel->CbMokytojai;
    CbPamokosTipai = FilterPanel->CbPamokosTipai;
    LbAddKlaseGrupe = FilterPanel->LbAddKlaseGrupe;
    CbKlasesGrupes = FilterPanel->CbKlasesGrupes;
    LbLaikotarpis = FilterPanel->LbLaikotarpis;
    EdPamokosNuo = FilterPanel->EdPamokosNuo;
    EdPamokosIki = FilterPanel->EdPamokosIki;

    PanelMenu = new QWidget(central);
    PanelMenu->setObjectName(QStringLiteral("PanelMenu"));
    PanelMenu->setFixedHeight(32);
    BtAtgal = new QToolButton(PanelMenu);
    BtAtgal->setObjectName(QStringLiteral("BtAtgal"));
    BtAtgal->setText(QStringLiteral("<"));
    BtAtgal->setAutoRaise(true);
    BtPirmyn = new QToolButton(PanelMenu);
    BtPirmyn->setObjectName(QStringLiteral("BtPirmyn"));
    BtPirmyn->setText(QStringLiteral(">"));
    BtPirmyn->setAutoRaise(true);
    BtNew = NewButton(PanelMenu, "BtNew");
    BtRefresh = NewButton(PanelMenu, "BtRefresh");
    BtDelete = NewButton(PanelMenu, "BtDelete");
    BtDienynas = NewButton(PanelMenu, "BtDienynas");
    BtAukletojoDienynas = NewButton(PanelMenu, "BtAukletojoDienynas");
    // Their actions are reached through the menu; BtAukletojoDienynas marks the class-teacher mode.
    for (QPushButton* hidden : {BtNew, BtDelete, BtDienynas, BtAukletojoDienynas}) hidden->hide();
    // New, Refresh and Delete run inside GuardedShown, as the menu items that reach the list do;
    // the register buttons connect directly.
    connect(BtNew, &QPushButton::clicked, this, [this] { GuardedShown(this, [this] { BtNewClick(); }); });
    connect(BtRefresh, &QPushButton::clicked, this, [this] { GuardedShown(this, [this] { BtRefreshClick(); }); });
    connect(BtDelete, &QPushButton::clicked, this, [this] { GuardedShown(this, [this] { BtDeleteClick(); }); });
    connect(BtDienynas, &QPushButton::clicked, this, &TFormMain::BtDienynasClick);
    connect(BtAukletojoDienynas, &QPushButton::clicked, this, &TFormMain::BtDienynasClick);
    auto* buttons = new QHBoxLayout(PanelMenu);
    buttons->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{BtAtgal, BtPirmyn, BtNew, BtRefresh, BtDelete, BtDienynas,
                                                      BtAukletojoDienynas})
        buttons->addWidget(w);
    buttons->addStretch();

    GridPamokos = new TSarnDBGridC(central);
    GridPamokos->setObjectName(QStringLiteral("GridPamokos"));
    GridPamokos->SaugotiKataloge = QStringLiteral("Config");
    GridPamokos->setWordWrap(false);
    GridPamokos->verticalHeader()->hide();
    GridPamokos->verticalHeader()->setDefaultSectionSize(GridPamokos->fontMetrics().height() + 6);
    // True when no stored layout file exists for the grid; the first list result then gets its
    // order and widths from ListColumns.
    DefaultLayoutPending = !QFile::exists(GridPamokos->LayoutFilePath());
    GridPamokos->Loaded();

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelTop);
    layout->addWidget(PanelMenu);
    // Stretch 1 gives the grid all height left over by the two fixed-height panels.
    layout->addWidget(GridPamokos, 1);

    BuildMenu();
}

void TFormMain::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* functions = NewMenu(bar, "MFunkcijos1", MFunkcijos1);
    MFunkcija11 = NewItem(functions, "MFunkcija11");
    MFunkcija21 = NewItem(functions, "MFunkcija21");
    QMenu* forms = NewMenu(bar, "MFormos1", MFormos1);
    DienynaiNEW1 = NewItem(forms, "DienynaiNEW1");
    MForma21 = NewItem(forms, "MForma21");
    MPamokuSarasas1 = NewItem(forms, "MPamokuSarasas1");
    MPavadavimas1 = NewItem(forms, "MPavadavimas1");
    // Hidden here and disabled by the constructor.
    MPamokuSarasas1->setVisible(false);
    MPavadavimas1->setVisible(false);
    QMenu* reports = NewMenu(bar, "MAtaskaitos1", MAtaskaitos1);
    MAtaskaita11 = NewItem(reports, "MAtaskaita11");
    MAtaskaita21 = NewItem(reports, "MAtaskaita21");
    MAtaskaita31 = NewItem(reports, "MAtaskaita31");
    QMenu* settings = NewMenu(bar, "MNustatymai", MNustatymai);
    MKeistiSlaptazodi = NewItem(settings, "MKeistiSlaptazodi");
    MVartotojoNustatymai = NewItem(settings, "MVartotojoNustatymai");

    connect(MFunkcija11, &QAction::triggered, this, [this] { GuardedShown(this, [this] { MFunkcija11Click(); }); });
    connect(MFunkcija21, &QAction::triggered, this, [this] { GuardedShown(this, [this] { MFunkcija21Click(); }); });
    // The action passes itself as sender, so the register opens in normal mode; only MForma21
    // passes BtAukletojoDienynas.
    connect(DienynaiNEW1, &QAction::triggered, this, [this] { DienynaiNEW1Click(DienynaiNEW1); });
    connect(MForma21, &QAction::triggered, this, &TFormMain::MForma21Click);
    connect(MKeistiSlaptazodi, &QAction::triggered, this,
            [this] { GuardedShown(this, [this] { MKeistiSlaptazodiClick(); }); });
    connect(MVartotojoNustatymai, &QAction::triggered, this, &TFormMain::MVartotojoNustatymaiClick);
}

// Runs from the constructor and again after each register run or failure, so the cached texts and
// captions follow the current language.
void TFormMain::ApplyLanguage() {
    TextDeleteFailed = Lng(17);
    TextDeleteQuestion = Lng(18);
    TextChooseTeacher = Lng(21);
    TextClass = Lng(23);
    TextNoData = Lng(501);

    // Captions of the panel and the menus are 8-bit texts: a letter outside the code page shows
    // as "?".
    const auto eightBit = [](int number) { return CodePage::ThroughWin1257(Lng(number)); };
    PanelTop->setTitle(eightBit(24));
    FilterPanel->ApplyLanguage();  // texts 25 to 32
    BtNew->setText(Lng(33));
    BtRefresh->setText(Lng(34));
    BtDelete->setText(Lng(35));
    BtDienynas->setText(Lng(36));
    BtAukletojoDienynas->setText(Lng(37));
    MFunkcijos1->setText(eightBit(38));
    MFormos1->setText(eightBit(39));
    MAtaskaitos1->setText(eightBit(40));
    MAtaskaita21->setText(eightBit(41));
    MAtaskaita31->setText(eightBit(42));
    MAtaskaita11->setText(eightBit(43));
    MPamokuSarasas1->setText(eightBit(44));
    MPavadavimas1->setText(eightBit(45));
    DienynaiNEW1->setText(eightBit(47));
    // These items copy the button captions, so they must be set after the buttons above.
    MFunkcija11->setText(CodePage::ThroughWin1257(BtNew->text()));
    MFunkcija21->setText(CodePage::ThroughWin1257(BtDelete->text()));
    MForma21->setText(CodePage::ThroughWin1257(BtAukletojoDienynas->text()));
    MNustatymai->setText(eightBit(448));
    MKeistiSlaptazodi->setText(eightBit(447));
    MVartotojoNustatymai->setText(eightBit(703));
    // Titles are set by field name, not by column position, so they hold whatever order the stored
    // layout gives.
    for (int i = 0; i < int(std::size(ListColumns)); ++i)
        Global::SetGridColumnTitle(GridPamokos, QLatin1String(ListColumns[i].Field), Lng(ListColumns[i].Title));
    // The date pickers follow the language as the captions do (the register may have switched it).
    TProgramWindows::FollowLanguage(this);
}

void TFormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Reacts only when this window becomes active; TntFormActivate then opens the register on the
    // first activation only.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) TntFormActivate();
}

void TFormMain::TntFormActivate() {
    if (!FirstActivation) return;
    FirstActivation = false;
    // The register runs its own modal loop: start it once the activation has been handled.
    QTimer::singleShot(0, this, [this] { DienynaiNEW1Click(nullptr); });
}

void TFormMain::DienynaiNEW1Click(QObject* sender) {
    // One register window at a time. A click on the menu of a window shown without the focus
    // also activates it, and the activation's own opening then comes inside the register's modal
    // run: the open window is brought up instead of a second one.
    if (RegisterOpen) {
        if (auto* open = findChild<QWidget*>(QStringLiteral("FormDienynas")); open && open->isVisible()) {
            open->raise();
            open->activateWindow();
        }
        return;
    }
    // RegisterOpen stays true for the whole call and is restored on every exit, the exception path
    // included.
    const QScopedValueRollback opening(RegisterOpen, true);
    try {
        // Without a teacher, year or semester there is nothing to show: the error is shown and the
        // program ends.
        if (CbMokytojai->count() == 0 || CbMetai->count() == 0 || CbSemestrai->count() == 0) {
            Global::RodytiZinute(this, TextNoData, Zinute::Error);
            EndForGood();
            return;
        }
        // Both IDs must be 1 or more. Otherwise only a message shows, and the window stays open.
        if (FilterValues.MokytojoID >= 1 && FilterValues.SemestrasID >= 1) {
            auto* wait = new TFWait(this);
            // OpenRegisterForm's answer becomes EndProgram: true means the register was closed for
            // good and the program ends.
            EndProgram = wait->OpenRegisterForm(this, FilterValues.MokytojoID, FilterValues.SemestrasID,
                                                sender == BtAukletojoDienynas);
            ApplyLanguage();  // the register may have switched the language
            if (EndProgram) EndForGood();
        } else {
            Global::RodytiZinute(this, TextChooseTeacher, Zinute::Information);
        }
    } catch (const std::exception& e) {
        // After an error the language is applied again, because the register may have switched it
        // before it failed.
        Global::RodytiZinute(this,
                             QStringLiteral("Error in TFormMain::DienynaiNEW1Click: ") + QString::fromUtf8(e.what()),
                             Zinute::Error);
        ApplyLanguage();
    }
}

void TFormMain::MForma21Click() {
    DienynaiNEW1Click(BtAukletojoDienynas);
}

void TFormMain::BtDienynasClick() {}

void TFormMain::MFunkcija11Click() {
    BtNewClick();
}

void TFormMain::MFunkcija21Click() {
    BtDeleteClick();
}

// A close while EndProgram is false is refused and reopens the register. For example, the close
// box on this window brings the register back, and only closing that for good ends the program.
void TFormMain::closeEvent(QCloseEvent* event) {
    if (!EndProgram) {
        // The register comes back inside this close event: when it is closed for good there, the
        // program ends through EndForGood, not through this close.
        event->ignore();
        DienynaiNEW1Click(nullptr);
        return;
    }
    event->accept();
    // Returns early when EndForGood has already run inside the register call.
    EndForGood();
}

void TFormMain::EndForGood() {
    // Set before the once-only check, so that any later close event is accepted.
    EndProgram = true;
    if (ClosedForGood) return;
    ClosedForGood = true;
    RemoveWorkFiles();
    // Qt refuses a close() from inside the window's own close event (the close box's, which
    // brought the register back): the window is hidden and the program told to end without it.
    hide();
    emit Closed();
}

// Removes two work files next to the program and empties two folders; the results are not checked.
void TFormMain::RemoveWorkFiles() {
    QFile::remove(ProgramPath(QStringLiteral("temp.bat")));
    QFile::remove(ProgramPath(QStringLiteral("file.pdf")));
    Global::ClearFolder(QStringLiteral("TempData"));
    Global::ClearFolder(QStringLiteral("Reports"));
}

void TFormMain::MKeistiSlaptazodiClick() {
    {
        // The braces destroy the dialog before the page is read again on the same query.
        TFormKeistiSlaptazodi dialog(this, ListQuery);
        dialog.exec();
    }
    LoadLessonPage(Offset);  // the dialog ran on the list's query
}

void TFormMain::MVartotojoNustatymaiClick() {
    TFormVartotojoNustatymai dialog(this);
    dialog.exec();
}

// ---------------------------------------------------------------------------------------------
// The lesson list
// ---------------------------------------------------------------------------------------------

QStringList TFormMain::FirstChangeReads() const {
    // The grade-name statement is offered only until PageSql first sets TargetClassNamesRead.
    return TargetClassNamesRead ? QStringList() : QStringList{CTTKlasesConfig::ParamsSql()};
}

void TFormMain::OnFilterChanged(const QString& /*tag*/, LessonFilterValues values) {
    GuardedShown(this, [this, &values] {
        FilterValues = values;
        // The page's IDs come first (main connection); the rights check and the page itself then
        // travel together on the list's connection, in the order they are read.
        Offset = 0;
        const QString pageSql = PageSql(Offset);
        // A null connection, when ListQuery is missing, makes the prefetch do nothing.
        const ListPrefetch prefetch(ListQuery ? App().LoginConnection : nullptr,
                                    {LessonListSql::ClassTeacherSql(FilterValues), pageSql});
        CheckClassTeacherRights();
        // Runs the very text that was prefetched, so its query takes the prefetched result;
        // unclaimed results go when prefetch leaves scope.
        ShowLessonPage(pageSql);
    });
}

QString TFormMain::PageSql(int offset) {
    // std::exchange returns the old value and stores true, so ReadTargetClassNames runs on the
    // first call only.
    if (!std::exchange(TargetClassNamesRead, true)) LessonListSql::ReadTargetClassNames();  // with the first values
    return LessonListSql::PageSql(FilterValues, LessonListSql::ShownColumns(GridPamokos), TextClass, offset,
                                  static_cast<int>(PageSize), false);
}

void TFormMain::LoadLessonPage(int offset) {
    // Negative offsets clamp to 0, so the first page is the lowest reachable.
    Offset = offset > 0 ? offset : 0;
    ShowLessonPage(PageSql(Offset));
}

void TFormMain::ShowLessonPage(const QString& sql) {
    // Example with Offset 40: Back is enabled and BackOffset is 20. Twenty rows enable Next with
    // NextOffset 60, while 7 rows disable it. A last page of exactly 20 rows still enables Next,
    // and that next page comes back empty.
    BtAtgal->setEnabled(Offset > 0);
    BackOffset = Offset > 0 ? Offset - static_cast<int>(PageSize) : 0;
    if (!ListQuery) return;
    if (ListQuery->Reopen(sql, GridPamokos)) {
        const bool fullPage = ListQuery->RecordCount() >= static_cast<int>(PageSize);
        BtPirmyn->setEnabled(fullPage);
        NextOffset = fullPage ? Offset + static_cast<int>(PageSize) : 0;
        // An empty result closes the query, so GetSelectedLessonId then gives -1.
        if (ListQuery->IsEmpty()) ListQuery->Close();
    } else {
        // On failure both buttons stay usable, and both offsets are 0, so either one reloads the
        // first page.
        BtAtgal->setEnabled(true);
        BtPirmyn->setEnabled(true);
        BackOffset = 0;
        NextOffset = 0;
        Global::RodytiZinute(this, Lng(67), Zinute::Error);
    }
}

void TFormMain::ShowListedColumnsOnly() {
    const QAbstractItemModel* model = GridPamokos ? GridPamokos->model() : nullptr;
    // With no columns the method returns early, leaving DefaultLayoutPending for a later result.
    if (!model || model->columnCount() == 0) return;
    // Only hides columns; a listed column that is hidden, for example by the stored layout, stays
    // as it is.
    for (int column = 0; column < model->columnCount(); ++column)
        if (!IsListedField(model->headerData(column, Qt::Horizontal).toString()))
            GridPamokos->setColumnHidden(column, true);
    if (DefaultLayoutPending) ArrangeDefaultColumns();
}

void TFormMain::ArrangeDefaultColumns() {
    const QAbstractItemModel* model = GridPamokos->model();
    QHeaderView* header = GridPamokos->horizontalHeader();
    int position = 0;
    for (const ListColumn& listed : ListColumns) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->headerData(column, Qt::Horizontal).toString() != QLatin1String(listed.Field)) continue;
            // Listed fields missing from the model take no position, so the ones present close up
            // in table order.
            header->moveSection(header->visualIndex(column), position++);
            // The layout's width, or what the first page needs within twice that.
            GridPamokos->resizeColumnToContents(column);
            const int fit = GridPamokos->columnWidth(column);
            // Example for Data (70): content needing 50 gives 70, 100 gives 100, and 300 is capped
            // at 140.
            GridPamokos->setColumnWidth(column, std::max(listed.Width, std::min(fit, 2 * listed.Width)));
            break;
        }
    }
    // The list's query also serves other statements (the rights check): wait for a list.
    if (position > 0) DefaultLayoutPending = false;
}

void TFormMain::OnPageButtonClick(QObject* sender) {
    GuardedShown(this, [this, sender] {
        // Any other sender does nothing.
        if (sender == BtAtgal)
            LoadLessonPage(BackOffset);
        else if (sender == BtPirmyn)
            LoadLessonPage(NextOffset);
    });
}

void TFormMain::BtRefreshClick() {
    LoadLessonPage(Offset);
}

int TFormMain::GetSelectedLessonId() {
    if (!ListQuery) return -1;
    // A grid showing some other model means the query's rows are not what the user sees: the query
    // is closed and no lesson is chosen.
    if (GridPamokos->model() != ListQuery->DataSource) {
        if (ListQuery->IsActive()) ListQuery->Close();
        return -1;
    }
    if (!ListQuery->IsActive()) return -1;
    if (ListQuery->IsEmpty()) {
        ListQuery->Close();
        return -1;
    }
    // The highlighted current row, on which the grid keeps the query; none when the keys or a
    // Ctrl+click left the current row unhighlighted.
    if (GridPamokos->ChosenRow() < 0) return -1;
    // Read from the query's current record, which the grid keeps on the chosen row; an ID of 0 or
    // less gives -1.
    const int id = ListQuery->AsInteger("ID");
    return id >= 1 ? id : -1;
}

void TFormMain::OnGridDblClick(QObject* sender) {
    if (sender != GridPamokos) return;
    GuardedShown(this, [this] {
        const int id = GetSelectedLessonId();
        // Only IDs of 1 or more reach the unsigned conversion.
        if (id >= 1) OpenLesson(static_cast<unsigned int>(id), false, false);
    });
}

void TFormMain::OpenLesson(unsigned int lessonId, bool startOnFinalGrades, bool showYearAndSemester) {
    // The rights check runs on the list's query, so the page is read again whether or not opening
    // is allowed.
    if (!Global::IsAlowdedToOpenLesson(this, ListQuery, lessonId)) {
        LoadLessonPage(Offset);  // the check ran on the list's query
        return;
    }
    auto* wait = new TFWait(this);
    // lessonId 0, as BtNewClick passes, makes the flag after the zeros false.
    wait->OpenLessonForm(this, lessonId, FilterValues, 0, 0, startOnFinalGrades, lessonId > 0, showYearAndSemester);
    LoadLessonPage(Offset);
}

void TFormMain::BtNewClick() {
    OpenLesson(0, false, false);
}

void TFormMain::BtDeleteClick() {
    const int id = GetSelectedLessonId();
    if (id < 1) return;
    // The question names the lesson it deletes, read from its row before anything else runs.
    const QString question = TextDeleteQuestion + QLatin1Char('\n') + LessonListSql::LessonNamed(*ListQuery);
    // Any answer other than Yes cancels the deletion.
    if (Global::RodytiZinute(this, question, Zinute::Question) != Zinute::Yes) return;
    TAbsDBConnect* connection = App().MainConnection;
    bool deleted = false;
    // The deletion counts only when the statement ran (result 0 or more) and the follow-up answer
    // reads exactly 1. A missing connection or any other answer goes to TellRefused.
    if (connection && connection->ExecSQL(LessonSql::Delete(id, App().LoggedUserID)) >= 0)
        deleted = connection->SelectInt(LessonSql::DeleteAnswer()) == 1;
    if (deleted)
        LoadLessonPage(Offset);
    else
        LessonSql::TellRefused(this, connection, id, Lng(LessonSql::DeleteLockedText), TextDeleteFailed);
}

void TFormMain::CheckClassTeacherRights() {
    // Enables the class-teacher register item from the rights check. OnFilterChanged calls this
    // before the page, matching the order of the prefetched results.
    MForma21->setEnabled(LessonListSql::ClassTeacherRights(ListQuery, FilterValues));
}
