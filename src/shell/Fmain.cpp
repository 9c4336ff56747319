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
#include "core/Klasesconfig.h"
#include "core/LogError.h"
#include "core/controls/ProgramWindows.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/controls/Waitform.h"
#include "core/db/Mysqldatabase.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"
#include "core/selectors/Tpamokosfilterpanel.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Lessonsql.h"
#include "platform/CodePage.h"
#include "register/Dienynasservices.h"
#include "shell/Fkeistislaptazodi.h"
#include "shell/Fvartotojonustatymai.h"
#include "shell/Login.h"

namespace {

// The lesson list's columns: field, width and title text, in their default order. The
// statement brings more columns; the list shows these only.
struct ListColumn {
    const char* Field;
    int Width;
    int Title;
};
constexpr ListColumn kListColumns[] = {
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

bool IsListedField(const QString& field) {
    for (const ListColumn& column : kListColumns)
        if (field == QLatin1String(column.Field)) return true;
    return false;
}

const QString kTargetClassSubject = QStringLiteral("CASE main.TikslineKlase");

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

QMenu* NewMenu(QMenuBar* bar, const char* name, QAction*& action) {
    QMenu* menu = bar->addMenu(QString());
    menu->setObjectName(QLatin1String(name) + QStringLiteral("Menu"));
    action = menu->menuAction();
    action->setObjectName(QLatin1String(name));
    return menu;
}

// Whether grid shows the column bound to field. A grid that has shown no result yet knows no
// columns: then every column counts as shown.
bool FieldShown(QTableView* grid, const char* field) {
    if (!grid) return true;
    const QAbstractItemModel* model = grid->model();
    if (!model || model->columnCount() == 0) return true;
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == QLatin1String(field))
            return !grid->isColumnHidden(column);
    return false;
}

// The IDs go back into a statement: only digits and commas pass.
bool IsIdList(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!c.isDigit() && c != QLatin1Char(',')) return false;
    return true;
}

QString Number(qint64 value) {
    return QString::number(value);
}

// Read-only statements of the list's connection whose texts are known before they run: they
// travel in one exchange and each query asking exactly one takes its result; what is left is
// forgotten at the end.
class ListPrefetch {
public:
    ListPrefetch(TAbsDBConnect* connection, const QStringList& sqls) {
        auto* mysql = dynamic_cast<TMySQLConnect*>(connection);
        Db = mysql ? mysql->Database.get() : nullptr;
        if (!Db) return;
        std::vector<QByteArray> texts;
        for (const QString& sql : sqls) texts.push_back(sql.toUtf8());
        Db->Prefetch(texts);
    }
    ~ListPrefetch() {
        if (Db) Db->DropPrefetched();
    }
    ListPrefetch(const ListPrefetch&) = delete;
    ListPrefetch& operator=(const ListPrefetch&) = delete;

private:
    MySqlDatabase* Db = nullptr;
};

}  // namespace

template <typename F>
void TFormMain::Guarded(const char* location, F&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        LogError(QLatin1String(location), QString::fromUtf8(e.what()));
        Global::RodytiZinute(this, QString::fromUtf8(e.what()), 1);
    }
}

TFormMain::TFormMain(QWidget* owner) : QMainWindow(owner) {
    BuildWindow();
    ApplyLanguage();

    for (QAction* item : {MAtaskaitos1, MAtaskaita21, MAtaskaita31, MAtaskaita11, MPamokuSarasas1, MPavadavimas1})
        item->setEnabled(false);

    try {
        ListQuery = new TMySQLQuery(dynamic_cast<TMySQLConnect*>(App().LoginConnection));
        if (!ListQuery->IsValid() || !ListQuery->DataSource) {
            DeleteQuery(ListQuery);
            ListQuery = nullptr;
        }
    } catch (const std::exception& e) {
        LogError(QStringLiteral("TFormMain::TFormMain(TComponent* Owner)"), QString::fromUtf8(e.what()));
        ListQuery = nullptr;
    }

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
    CbMokytojai->setEnabled(App().LoggedUserIsAdmin);
}

TFormMain::~TFormMain() {
    try {
        Filter.reset();
        // The grid goes before the query whose model it shows.
        if (ListQuery && ListQuery->DataSource) disconnect(ListQuery->DataSource, nullptr, this, nullptr);
        delete GridPamokos;
        GridPamokos = nullptr;
        DeleteQuery(ListQuery);
        ListQuery = nullptr;
    } catch (const std::exception& e) {
        LogError(QStringLiteral("TFormMain::~TFormMain()"),
                 QString::fromUtf8(e.what()) + QStringLiteral(" Important, may cause memory leaks."));
    }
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
    connect(BtNew, &QPushButton::clicked, this, [this] { Guarded("TFormMain::BtNewClick", [this] { BtNewClick(); }); });
    connect(BtRefresh, &QPushButton::clicked, this,
            [this] { Guarded("TFormMain::BtRefreshClick", [this] { BtRefreshClick(); }); });
    connect(BtDelete, &QPushButton::clicked, this,
            [this] { Guarded("TFormMain::BtDeleteClick", [this] { BtDeleteClick(); }); });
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
    DefaultLayoutPending = !QFile::exists(GridPamokos->LayoutFilePath());
    GridPamokos->Loaded();

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelTop);
    layout->addWidget(PanelMenu);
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
    MPamokuSarasas1->setVisible(false);
    MPavadavimas1->setVisible(false);
    QMenu* reports = NewMenu(bar, "MAtaskaitos1", MAtaskaitos1);
    MAtaskaita11 = NewItem(reports, "MAtaskaita11");
    MAtaskaita21 = NewItem(reports, "MAtaskaita21");
    MAtaskaita31 = NewItem(reports, "MAtaskaita31");
    QMenu* settings = NewMenu(bar, "MNustatymai", MNustatymai);
    MKeistiSlaptazodi = NewItem(settings, "MKeistiSlaptazodi");
    MVartotojoNustatymai = NewItem(settings, "MVartotojoNustatymai");

    connect(MFunkcija11, &QAction::triggered, this,
            [this] { Guarded("TFormMain::MFunkcija11Click", [this] { MFunkcija11Click(); }); });
    connect(MFunkcija21, &QAction::triggered, this,
            [this] { Guarded("TFormMain::MFunkcija21Click", [this] { MFunkcija21Click(); }); });
    connect(DienynaiNEW1, &QAction::triggered, this, [this] { DienynaiNEW1Click(DienynaiNEW1); });
    connect(MForma21, &QAction::triggered, this, &TFormMain::MForma21Click);
    connect(MKeistiSlaptazodi, &QAction::triggered, this,
            [this] { Guarded("TFormMain::MKeistiSlaptazodiClick", [this] { MKeistiSlaptazodiClick(); }); });
    connect(MVartotojoNustatymai, &QAction::triggered, this,
            [this] { Guarded("TFormMain::MVartotojoNustatymaiClick", [this] { MVartotojoNustatymaiClick(); }); });
}

void TFormMain::ApplyLanguage() {
    TextDeleteFailed = Lng(17);
    TextDeleteQuestion = Lng(18);
    TextChooseTeacher = Lng(21);
    TextClass = Lng(23);
    TextNoData = Lng(501);

    // Captions of the panel and the menus are 8-bit texts: a letter outside the code page shows
    // as "?", as teachers know them from earlier clients.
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
    MFunkcija11->setText(CodePage::ThroughWin1257(BtNew->text()));
    MFunkcija21->setText(CodePage::ThroughWin1257(BtDelete->text()));
    MForma21->setText(CodePage::ThroughWin1257(BtAukletojoDienynas->text()));
    MNustatymai->setText(eightBit(448));
    MKeistiSlaptazodi->setText(eightBit(447));
    MVartotojoNustatymai->setText(eightBit(703));
    for (int i = 0; i < int(std::size(kListColumns)); ++i)
        Global::SetGridColumnTitle(GridPamokos, QLatin1String(kListColumns[i].Field), Lng(kListColumns[i].Title));
    // The date pickers follow the language as the captions do (the register may have switched it).
    TProgramWindows::FollowLanguage(this);
}

void TFormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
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
    const QScopedValueRollback opening(RegisterOpen, true);
    try {
        if (CbMokytojai->count() == 0 || CbMetai->count() == 0 || CbSemestrai->count() == 0) {
            Global::RodytiZinute(this, TextNoData, 1);
            EndProgram = true;
            close();
            return;
        }
        if (FilterValues.MokytojoID >= 1 && FilterValues.SemestrasID >= 1) {
            auto* wait = new TFWait(this);
            EndProgram = wait->OpenRegisterForm(this, FilterValues.MokytojoID, FilterValues.SemestrasID,
                                                sender == BtAukletojoDienynas);
            ApplyLanguage();  // the register may have switched the language
            if (EndProgram) close();
        } else {
            Global::RodytiZinute(this, TextChooseTeacher, 0);
        }
    } catch (const std::exception& e) {
        Global::RodytiZinute(
            this, QStringLiteral("Error in TFormMain::DienynaiNEW1Click: ") + QString::fromUtf8(e.what()), 1);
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

void TFormMain::closeEvent(QCloseEvent* event) {
    if (!EndProgram) {
        event->ignore();
        DienynaiNEW1Click(nullptr);
        return;
    }
    RemoveWorkFiles();
    event->accept();
    ClosedForGood = true;
    emit Closed();
}

void TFormMain::RemoveWorkFiles() {
    try {
        QFile::remove(ProgramPath(QStringLiteral("temp.bat")));
        QFile::remove(ProgramPath(QStringLiteral("file.pdf")));
        Global::ClearFolder(QStringLiteral("TempData"));
        Global::ClearFolder(QStringLiteral("Reports"));
    } catch (const std::exception& e) {
        LogError(QStringLiteral("TFormMain::TntFormClose(TObject* Sender, TCloseAction& Action)"),
                 QString::fromUtf8(e.what()));
    }
}

void TFormMain::MKeistiSlaptazodiClick() {
    {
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
    return TargetClassCaseBuilt ? QStringList() : QStringList{CTTKlasesConfig::ParamsSql()};
}

void TFormMain::OnFilterChanged(const QString& /*tag*/, LessonFilterValues values) {
    Guarded("TFormMain::OnFilterChanged", [this, &values] {
        FilterValues = values;
        // The page's IDs come first (main connection); the rights check and the page itself then
        // travel together on the list's connection, in the order they are read.
        Offset = 0;
        const QString pageSql = GetLessonsSql(FilterValues, GridPamokos, Offset, false);
        const ListPrefetch prefetch(ListQuery ? App().LoginConnection : nullptr, {ClassTeacherRightsSql(), pageSql});
        CheckClassTeacherRights();
        ShowLessonPage(pageSql);
    });
}

void TFormMain::BuildTargetClassCase() {
    TargetClassCase = QStringLiteral("''");
    try {
        const CTTKlasesConfig config;
        if (App().LoginConnection)
            TargetClassCase = config.ClassNameCaseSql(QStringLiteral("main.TikslineKlase"), App().LoginConnection);
    } catch (const std::exception& e) {
        LogError(QStringLiteral("TFormMain::BuildTargetClassCase()"), QString::fromUtf8(e.what()));
    }
}

QString TFormMain::GetLessonIdsOfPage(const LessonFilterValues& values, int offset, bool ascending) {
    try {
        TAbsDBConnect* connection = App().MainConnection;
        if (!connection) return QStringLiteral("0");
        QString sql = QStringLiteral(
            " SELECT CONVERT(group_concat(p0.ID SEPARATOR ','), CHAR(1000000)) as PamokuIDs FROM ( "
            " SELECT DISTINCT p1.ID "
            " from ( "
            " select distinct p.ID, p.Data, p.Pradzia, p.Pabaiga, p.DisciplinaID, p.MokytojoID from pam_faktas p "
            " where ");
        sql += QStringLiteral(" (p.Data BETWEEN CAST('") + Global::SqlDate(values.DataNuo) +
               QStringLiteral("' AS DATE) AND CAST('") + Global::SqlDate(values.DataIki) +
               QStringLiteral("' AS DATE)) ");
        if (values.SemestrasID > 0) {
            sql += QStringLiteral(" AND p.SemestrasID = ") + Number(values.SemestrasID) + QStringLiteral(" ");
        } else if (values.MetaiID > 0) {
            sql += QStringLiteral(
                       " AND FIND_IN_SET(p.SemestrasID, ( "
                       " select group_concat(s.ID SEPARATOR ',') "
                       " from am_sem s "
                       " left join mokytojai_admin_semester mas on mas.MokytojoID = ") +
                   Number(App().LoggedUserID) + QStringLiteral(" ") + QStringLiteral(" where s.MetaiID = ") +
                   Number(values.MetaiID) + QStringLiteral(" ") +
                   QStringLiteral(
                       " and IF(mas.SemestroID IS NOT NULL, mas.SemestroID = s.ID, s.ID != 0) "
                       " ) ) ");
        } else {
            sql += QStringLiteral(" AND FALSE ");
        }
        if (values.LygisID >= 0)
            sql += QStringLiteral(" AND p.LygisID = ") + Number(values.LygisID) + QStringLiteral(" ");
        if (values.UzsiemimoTipasID > 0)
            sql += QStringLiteral(" AND p.UzsiemimoTipasID = ") + Number(values.UzsiemimoTipasID) + QStringLiteral(" ");
        if (values.DisciplinaID > 0)
            sql += QStringLiteral(" AND p.DisciplinaID = ") + Number(values.DisciplinaID) + QStringLiteral(" ");
        if (values.TikslineKlase > 0)
            sql += QStringLiteral(" AND p.TikslineKlase = ") + Number(values.TikslineKlase) + QStringLiteral(" ");
        sql += QStringLiteral(
            " ) as p1 "
            " join disciplinos d ON d.ID = p1.DisciplinaID "
            " left join pam_faktas_papildomi_mokytojai ppm on ppm.PamokosID = p1.ID ");
        if (values.KlasesGrupesID > 0)
            sql += QStringLiteral(" join pam_faktas_klasesgrupes kgt ON kgt.PamokosID = p1.ID AND kgt.Klase = ") +
                   (values.IsKlase ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(" AND kgt.RecID = ") +
                   Number(values.KlasesGrupesID) + QStringLiteral(" ");
        sql += QStringLiteral(" where p1.ID > 0 ");
        if (values.MokytojoID > 0)
            sql += QStringLiteral(" AND ") + Number(values.MokytojoID) +
                   QStringLiteral(" IN(p1.MokytojoID, ppm.MokytojoID) ");
        if (values.DisciplinaID == 0 && values.DiscGrupesID >= 0) {
            if (values.DiscGrupesID > 0)
                sql += QStringLiteral(" AND d.GrupesID = ") + Number(values.DiscGrupesID) + QStringLiteral(" ");
            else
                sql += QStringLiteral(" AND d.GrupesID IS NULL ");
        }
        sql += QStringLiteral(" GROUP BY p1.ID ");
        sql += ascending ? QStringLiteral(" ORDER BY p1.Data DESC, p1.Pradzia ASC, p1.Pabaiga ASC, p1.ID ASC ")
                         : QStringLiteral(" ORDER BY p1.Data DESC, p1.Pabaiga DESC, p1.Pradzia DESC, p1.ID DESC ");
        if (offset >= 0)
            sql += QStringLiteral(" LIMIT ") + Number(offset) + QStringLiteral(", ") + Number(PageSize) +
                   QStringLiteral(" ");
        sql += QStringLiteral(" ) as p0 ; ");

        const QString ids = QString::fromLatin1(connection->SelectString(sql));
        return IsIdList(ids) ? ids : QStringLiteral("0");
    } catch (const std::exception& e) {
        LogError(QStringLiteral("TFormMain::GetLessonIdsOfPage(LessonFilterValues values, int offset, bool ascending)"),
                 QString::fromUtf8(e.what()));
        return QStringLiteral("0");
    }
}

QString TFormMain::GetLessonsSql(const LessonFilterValues& values, QTableView* grid, int offset, bool ascending) {
    if (!std::exchange(TargetClassCaseBuilt, true)) BuildTargetClassCase();  // with the first values
    const QString ids = GetLessonIdsOfPage(values, offset, ascending);
    const bool topicShown = FieldShown(grid, "Tema");
    const bool classesShown = FieldShown(grid, "KlasesGrupesList");
    TAbsDBConnect* login = App().LoginConnection;
    const QString classWord = login ? login->Escape(TextClass) : QString();

    // One class or group of a lesson: a class as "<target class> <name> (<class word>)", a group
    // as "<target class> - <name>".
    const QString itemCase =
        TargetClassCase.startsWith(kTargetClassSubject)
            ? QStringLiteral("CASE kg.RecTikslineKlase") + TargetClassCase.mid(kTargetClassSubject.size())
            : QStringLiteral("''");
    const QString item = QStringLiteral("Concat(") + itemCase +
                         QStringLiteral(
                             ", IF(kg.RecPavadinimas = '', '', Concat(IF(kg.Klase = 1, ' ', ' - '), "
                             "kg.RecPavadinimas)), IF(kg.Klase = 1, (concat(' (', '") +
                         classWord + QStringLiteral("', ')') COLLATE utf8_general_ci), ''))");
    const QString order = ascending
                              ? QStringLiteral(" ORDER BY p.Data DESC, p.Pradzia ASC, p.Pabaiga ASC, p.ID ASC ")
                              : QStringLiteral(" ORDER BY p.Data DESC, p.Pabaiga DESC, p.Pradzia DESC, p.ID DESC ");

    QString sql = QStringLiteral(
        " SELECT main.* "
        ", CONVERT( if(main.SalutinisMokytojasID IS NOT NULL AND main.MokytojasID != main.SalutinisMokytojasID, "
        "concat(main.PagrindinisMokytojas,' (', main.SalutiniaiMokytojai,')'),  main.PagrindinisMokytojas) , "
        "CHAR(1000)) AS MokytojasName "
        ", s.MetaiID "
        ", CONVERT(IF(a.Pavadinimas = '', Concat('-ID:', a.ID, '-'), a.Pavadinimas), CHAR(100)) AS MetaiName "
        ", CONVERT(IF(s.Pavadinimas = '', Concat('-ID:', s.ID, '-'), s.Pavadinimas), CHAR(150)) AS SemestrasName "
        ", CONVERT(Concat(IF(a.Pavadinimas = '', Concat('-ID:', a.ID, '-'), a.Pavadinimas), ', ', "
        "IF(s.Pavadinimas = '', Concat('-ID:', s.ID, '-'), s.Pavadinimas)), CHAR(255)) AS MetaiSemestrasName ");
    sql += QStringLiteral(", ") + TargetClassCase + QStringLiteral(" AS TikslineKlaseName ");
    sql += QStringLiteral(", ") + Global::DisciplinaName(QStringLiteral("d.")) + QStringLiteral(" AS DisciplinaName ");
    sql += QStringLiteral(
        ", CONVERT(IF(lg.Pavadinimas = '', Concat('-ID:', lg.ID, '-'), lg.Pavadinimas), CHAR(15)) AS LygisName "
        ", CONVERT(IF(t.Pavadinimas = '', Concat('-ID:', t.ID, '-'), t.Pavadinimas), CHAR(70)) AS UzsiemimoTipasName ");
    sql += QStringLiteral(", CONVERT(") +
           (classesShown ? QStringLiteral("IFNULL(kg.KlasesGrupesList, '')") : QStringLiteral("''")) +
           QStringLiteral(", CHAR(512)) AS KlasesGrupesList ");
    sql += QStringLiteral(", CONVERT(") +
           (topicShown ? QStringLiteral("IFNULL(temos.Tema, '')") : QStringLiteral("''")) +
           QStringLiteral(", CHAR(512)) AS Tema ");
    sql += QStringLiteral(
        " FROM ( "
        " SELECT distinct "
        " p.ID,"
        " p.SemestrasID, "
        " p.Data,"
        " p.EilesNr AS EilesNrID,"
        " CONVERT(Concat(l.EilesNr, ' (', SUBSTRING(l.Pradzia, 1, 5), ' - ', SUBSTRING(l.Pabaiga, 1, 5), ')'), "
        "CHAR(30)) AS EilesNrName, "
        " SUBSTRING(p.Pradzia, 1, 5) AS Pradzia, "
        " SUBSTRING(p.Pabaiga, 1, 5) AS Pabaiga, "
        " p.TikslineKlase, "
        " p.DisciplinaID, "
        " p.LygisID, "
        " p.UzsiemimoTipasID, "
        " p.MokytojoID AS MokytojasID, "
        " ppm.MokytojoID AS SalutinisMokytojasID, ");
    sql += QStringLiteral(" ") + Global::MokytojasName(QStringLiteral("m.")) +
           QStringLiteral(" as PagrindinisMokytojas,  ");
    sql += QStringLiteral(" GROUP_CONCAT(") + Global::MokytojasName(QStringLiteral("m2.")) +
           QStringLiteral(" SEPARATOR ',') as SalutiniaiMokytojai,  ");
    sql += QStringLiteral(
        " p.AsmPastaba, p.AdminPastaba "
        " FROM pam_faktas p "
        " JOIN am_sem_pamokulaikas l ON p.EilesNr = l.ID "
        " LEFT JOIN pam_faktas_papildomi_mokytojai ppm on ppm.PamokosID = p.ID "
        " JOIN mokytojai m ON m.ID = p.MokytojoID "
        " LEFT JOIN mokytojai m2 ON m2.ID = ppm.MokytojoID ");
    sql += QStringLiteral(" WHERE p.ID IN(") + ids + QStringLiteral(") ") + QStringLiteral(" GROUP BY p.ID ");
    sql += order;
    sql += QStringLiteral(
        " ) as main "
        " JOIN am_sem s ON s.ID = main.SemestrasID "
        " JOIN am a ON a.ID = s.MetaiID "
        " JOIN disciplinos d ON d.ID = main.DisciplinaID "
        " JOIN disciplinos_lygiai lg ON lg.ID = main.LygisID "
        " JOIN disciplinos_tipai t ON t.ID = main.UzsiemimoTipasID ");
    if (classesShown) {
        sql += QStringLiteral(
                   " LEFT JOIN "
                   " ( "
                   " SELECT distinct "
                   " p.ID as PamokosID, "
                   " CONVERT(IFNULL(GROUP_CONCAT(IF(kg.ID IS NULL, NULL, ") +
               item +
               QStringLiteral(
                   ") SEPARATOR ', '), '-'), CHAR(512)) AS KlasesGrupesList "
                   " FROM pam_faktas p ");
        if (values.KlasesGrupesID > 0)
            sql += QStringLiteral("JOIN pam_faktas_klasesgrupes kgt ON kgt.PamokosID = p.ID AND kgt.Klase = ") +
                   (values.IsKlase ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(" AND kgt.RecID = ") +
                   Number(values.KlasesGrupesID) + QStringLiteral(" ");
        sql += QStringLiteral("LEFT JOIN pam_faktas_klasesgrupes kg ON kg.PamokosID = p.ID ") +
               QStringLiteral(" WHERE p.ID IN(") + ids + QStringLiteral(") ") +
               QStringLiteral(" group by p.ID  ) AS kg on kg.PamokosID = main.ID ");
    }
    if (topicShown) {
        sql += QStringLiteral(
                   " LEFT JOIN "
                   " ( "
                   " select distinct ft.PamokosID, IFNULL(GROUP_CONCAT(ft.Tema SEPARATOR '; '), '') AS Tema "
                   " FROM pam_faktas_temos ft ") +
               QStringLiteral(" WHERE ft.PamokosID IN(") + ids + QStringLiteral(") ") +
               QStringLiteral(" GROUP BY ft.PamokosID   ) AS temos on temos.PamokosID = main.ID ");
    }
    sql += QStringLiteral(";");
    return sql;
}

QString TFormMain::GetAllLessonsSql(const LessonFilterValues& values, QTableView* grid) {
    return GetLessonsSql(values, grid, -1, true);
}

void TFormMain::LoadLessonPage(int offset) {
    Offset = offset > 0 ? offset : 0;
    ShowLessonPage(GetLessonsSql(FilterValues, GridPamokos, Offset, false));
}

void TFormMain::ShowLessonPage(const QString& sql) {
    BtAtgal->setEnabled(Offset > 0);
    BackOffset = Offset > 0 ? Offset - static_cast<int>(PageSize) : 0;
    if (!ListQuery) return;
    if (ListQuery->Reopen(sql, GridPamokos)) {
        const bool fullPage = ListQuery->RecordCount() >= static_cast<int>(PageSize);
        BtPirmyn->setEnabled(fullPage);
        NextOffset = fullPage ? Offset + static_cast<int>(PageSize) : 0;
        if (ListQuery->IsEmpty()) ListQuery->Close();
    } else {
        BtAtgal->setEnabled(true);
        BtPirmyn->setEnabled(true);
        BackOffset = 0;
        NextOffset = 0;
        Global::RodytiZinute(this, Lng(67), 1);
    }
}

void TFormMain::ShowListedColumnsOnly() {
    const QAbstractItemModel* model = GridPamokos ? GridPamokos->model() : nullptr;
    if (!model || model->columnCount() == 0) return;
    for (int column = 0; column < model->columnCount(); ++column)
        if (!IsListedField(model->headerData(column, Qt::Horizontal).toString()))
            GridPamokos->setColumnHidden(column, true);
    if (DefaultLayoutPending) ArrangeDefaultColumns();
}

void TFormMain::ArrangeDefaultColumns() {
    const QAbstractItemModel* model = GridPamokos->model();
    QHeaderView* header = GridPamokos->horizontalHeader();
    int position = 0;
    for (const ListColumn& listed : kListColumns) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->headerData(column, Qt::Horizontal).toString() != QLatin1String(listed.Field)) continue;
            header->moveSection(header->visualIndex(column), position++);
            // The layout's width, or what the first page needs within twice that.
            GridPamokos->resizeColumnToContents(column);
            const int fit = GridPamokos->columnWidth(column);
            GridPamokos->setColumnWidth(column, std::max(listed.Width, std::min(fit, 2 * listed.Width)));
            break;
        }
    }
    // The list's query also serves other statements (the rights check): wait for a list.
    if (position > 0) DefaultLayoutPending = false;
}

void TFormMain::OnPageButtonClick(QObject* sender) {
    Guarded("TFormMain::OnPageButtonClick", [this, sender] {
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
    if (GridPamokos->model() != ListQuery->DataSource) {
        if (ListQuery->IsActive()) ListQuery->Close();
        return -1;
    }
    if (!ListQuery->IsActive()) return -1;
    if (ListQuery->IsEmpty()) {
        ListQuery->Close();
        return -1;
    }
    if (!GridPamokos->selectionModel() || GridPamokos->selectionModel()->selectedRows().isEmpty()) return -1;
    const int id = ListQuery->AsInteger("ID");
    return id >= 1 ? id : -1;
}

void TFormMain::OnGridDblClick(QObject* sender) {
    if (sender != GridPamokos) return;
    Guarded("TFormMain::OnGridDblClick", [this] {
        const int id = GetSelectedLessonId();
        if (id >= 1) OpenLesson(static_cast<unsigned int>(id), false, false);
    });
}

void TFormMain::OpenLesson(unsigned int lessonId, bool startOnFinalGrades, bool showYearAndSemester) {
    if (!Global::IsAlowdedToOpenLesson(this, ListQuery, lessonId)) {
        LoadLessonPage(Offset);  // the check ran on the list's query
        return;
    }
    auto* wait = new TFWait(this);
    wait->OpenLessonForm(this, lessonId, FilterValues, 0, 0, startOnFinalGrades, lessonId > 0, showYearAndSemester);
    LoadLessonPage(Offset);
}

void TFormMain::BtNewClick() {
    OpenLesson(0, false, false);
}

void TFormMain::BtDeleteClick() {
    const int id = GetSelectedLessonId();
    if (id < 1) return;
    if (Global::RodytiZinute(this, TextDeleteQuestion, 3) != 1) return;
    TAbsDBConnect* connection = App().MainConnection;
    bool deleted = false;
    if (connection && connection->ExecSQL(LessonSql::Delete(id, App().LoggedUserID)) >= 0)
        deleted = connection->SelectInt(LessonSql::DeleteAnswer()) == 1;
    if (deleted)
        LoadLessonPage(Offset);
    else
        Global::RodytiZinute(this, TextDeleteFailed, 1);
}

QString TFormMain::ClassTeacherRightsSql() const {
    return QStringLiteral("SELECT * FROM am_sem_klases WHERE SemestrasID = ") + Number(FilterValues.SemestrasID) +
           QStringLiteral(" AND MokytojoID = ") + Number(FilterValues.MokytojoID) +
           QStringLiteral("  order by SemestrasID");
}

void TFormMain::CheckClassTeacherRights() {
    bool rights = false;
    try {
        if (ListQuery) {
            const QString semester = Number(FilterValues.SemestrasID);
            const QString teacher = Number(FilterValues.MokytojoID);
            rights = ListQuery->Open(ClassTeacherRightsSql()) && !ListQuery->IsEmpty();
            ListQuery->Close();
            if (!rights) {
                const QString sql =
                    QStringLiteral(" SELECT  *  FROM mokytojai_privilegijos_grupes prv  JOIN am_sem s on s.ID = ") +
                    semester +
                    QStringLiteral(
                        "  JOIN(    SELECT    IF(kl.ID IS NOT NULL, concat('K',kl.ID), IF(gr.ID IS NOT NULL, "
                        "concat('G', gr.ID), '-')) as klgr,    IFNULL(kl.SemestrasID, IFNULL(gr.SemestrasID, 0)) as "
                        "SemID    FROM mokytojai_privilegijos_grupes prv    LEFT JOIN am_sem_klases kl on kl.ID = "
                        "prv.KlasesID    LEFT JOIN mokiniai_grupes gr on gr.ID = prv.GrupesID    WHERE "
                        "prv.MokytojoID = ") +
                    teacher +
                    QStringLiteral(
                        "  ) as mok on mok.klgr = prv.KlGrID and s.ID = mok.SemID  WHERE  "
                        "prv.MokytojoID = ") +
                    teacher + QStringLiteral(" and s.ID = ") + semester + QStringLiteral(" ; ");
                rights = ListQuery->Open(sql) && !ListQuery->IsEmpty();
                ListQuery->Close();
            }
        }
    } catch (const std::exception& e) {
        LogError(QStringLiteral("TFormMain::CheckClassTeacherRights()"), QString::fromUtf8(e.what()));
        rights = false;
    }
    MForma21->setEnabled(rights);
}

void RegisterAllLessonsSqlForRegisterWindow() {
    DienynasServices().AllLessonsSql = [](QWidget* mainWindow, const LessonFilterValues& values, QTableView* grid) {
        auto* form = qobject_cast<TFormMain*>(mainWindow);
        return form ? form->GetAllLessonsSql(values, grid) : QString();
    };
}
