/*
 * Runs the timetable window of a list of registers, with the registers on the left and, beside
 * them, the chosen register's weekly grid. Each cell of that grid is coloured by whose entry it
 * holds. A timetable combo and a room combo sit under the grid, and below them are the pupils at
 * the chosen slot and the teacher's own timetable. FormShow reads the list, the rooms and the
 * teacher grid. A register click runs LoadRegister, which reads the register's keys, slot rows and
 * timetables and then loads both grids through TntComboBoxTvarkChange. The reads of one action
 * share the Joint pointer through JointReads. Creating and deleting entries write inside
 * SaveTransaction. FormShow does nothing until SetParams has supplied a query and register IDs.
 */
#include "timetable/Ftvarkarasciai.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/Klasesconfig.h"
#include "core/Nustatymai.h"
#include "core/controls/Detailpanel.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/Unsavedtext.h"
#include "core/db/Dbguard.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Unansweredchange.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "platform/AdvGrid.h"
#include "platform/AdvPanel.h"
#include "platform/DateTime.h"
#include "platform/DropDownCombo.h"
#include "platform/FormLayout.h"
#include "platform/ItemChoice.h"
#include "register/Registerlistsql.h"
#include "timetable/Frptasmeninistvark.h"
#include "timetable/Tvarkarasciaisql.h"

namespace {

// The reads of one action whose texts are known before it runs travel in one exchange, and those
// its results tell travel together after them (Global::PrefetchScope and its further waves). An
// action run inside another (a register chosen reloads the timetable grids) adds its reads to
// the outer one's as a further wave.
class JointReads {
public:
    // The first JointReads of an action opens a scope and publishes it through the shared pointer.
    // An inner one finds the pointer already set and only adds its texts to the outer scope.
    JointReads(Global::PrefetchScope*& open, const QStringList& sqls) : Open(open) {
        if (Open) {
            Open->Add(sqls);
        } else {
            Scope.emplace(sqls);
            // The pointer aims into this object's own optional, so it stays valid until the
            // destructor clears it.
            Open = &*Scope;
        }
    }
    ~JointReads() {
        // Only the owner of the scope clears the pointer. This happens in the destructor body,
        // before the scope member itself is destroyed, so no reader sees a dead scope. An inner
        // one leaves the outer scope published.
        if (Scope) Open = nullptr;
    }
    // Not copyable, because the reference and the owned scope belong to a single action.
    JointReads(const JointReads&) = delete;
    JointReads& operator=(const JointReads&) = delete;

private:
    Global::PrefetchScope*& Open;
    std::optional<Global::PrefetchScope> Scope;
};

using TvarkarasciaiSql::CellKind;

// Day columns of one week; the slot ordinal stands in column 0.
constexpr int WeekDays = 7;
constexpr int RegisterColWidth = 60;
constexpr int TeacherColWidth = 80;
constexpr int HeaderRowHeight = 22;
constexpr int LowerPanelHeight = 445;
// The message that an entry another entry substitutes is not deleted.
constexpr int SubstitutedEntryKept = 1020;

// The colours of the grids' cells.
const QColor WeekendTint{211, 247, 254};
// Chosen by CellColor: the Own kind is green, OtherTeacher kinds and teacher-grid clashes are red,
// and SharedPupils is yellow.
const QColor OwnColour{0, 255, 0};
const QColor OtherTeacherColour{255, 0, 0};
const QColor SharedPupilsColour{255, 255, 0};

// Fixed texts of two failures (not language texts).
const QString RoomsNotRead = QStringLiteral("Nepavyko gauti pamokų skaičiaus iš DB");
const QString SlotNotRead = QStringLiteral("Nepavyko gauti pamokos eilės nr.");

using FormLayout::Named;

// Each grid starts with one fixed column for the slot ordinals and two rows, the header and one
// empty body row. The body rows are resized later, once the slots are read.
TAdvStringGrid* NamedGrid(QWidget* parent, const char* name, int cols, int colWidth) {
    auto* grid = Named<TAdvStringGrid>(parent, name);
    grid->SetColCount(cols);
    grid->SetRowCount(2);
    grid->SetFixedCols(1);
    for (int col = 0; col < cols; ++col) grid->SetColWidths(col, colWidth);
    grid->SetRowHeights(0, HeaderRowHeight);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    return grid;
}

// Empties the texts of rows fromRow.. and columns fromCol.. (objects and the size stay).
void ClearCells(TAdvStringGrid* grid, int fromCol, int fromRow) {
    TGridUpdate update(*grid);
    for (int row = fromRow; row < grid->RowCount(); ++row)
        for (int col = fromCol; col < grid->ColCount(); ++col) grid->SetCells(col, row, QString());
}

// The header row of a grid: texts first, first + 1, ... from column 1, column 0 the slot title.
void SetHeaders(TAdvStringGrid* grid, int first, int count) {
    // The whole header row is emptied first, so columns beyond count keep no old text.
    for (int col = 0; col < grid->ColCount(); ++col) grid->SetCells(col, 0, QString());
    grid->SetCells(0, 0, Lng(268));
    // The texts come from consecutive language entries. For example, first 269 and count 7 give
    // columns one to seven the texts Lng(269) to Lng(275), and the check stops at the grid's last
    // column.
    for (int i = 0; i < count && i + 1 < grid->ColCount(); ++i) grid->SetCells(i + 1, 0, Lng(first + i));
}

void Close(TAbsDBQuery* query) {
    // Accepts a null query, so callers can close without testing first.
    if (query) query->Close();
}

}  // namespace

TTvarkarasciai::TTvarkarasciai(QWidget* owner, const QString& semesterCaption, int semesterId)
    : QDialog(owner), SemesterId(semesterId) {
    setObjectName(QStringLiteral("Tvarkarasciai"));
    BuildLayout();
    SetTexts();
    // Created after BuildLayout, because SlotPanel below needs both the grid and this keeper.
    NothingTyped = std::make_unique<UnsavedText::Keeper>(this, UnsavedText::Keeper::Window{});
    // SlotPanel turns a grid index into a slot number through SlotOf and hands slots to ShowSlot.
    // The two must agree on that number.
    SlotPanel =
        std::make_unique<DetailPanel>(AdvStringGridTvarkarasciai, *NothingTyped, UnsavedText::BeforeAnotherLesson,
                                      DetailPanel::Hooks{
                                          .IdOf = [this](const QModelIndex& item) { return SlotOf(item); },
                                          .Show = [this](int slot) { ShowSlot(slot); },
                                      });
    // The semester caption goes into the title only with a positive ID and a non-empty caption;
    // otherwise only the plain title is shown.
    const bool withSemester = semesterId > 0 && !semesterCaption.isEmpty();
    setWindowTitle(withSemester ? Lng(261) + QStringLiteral(" (") + semesterCaption + QStringLiteral(")") : Lng(261));
    DialogKeys::OnlyDefaultButton(this);
    // Tab leaves the window's multi-line boxes.
    DialogKeys::TabMovesFocus(this);
}

TTvarkarasciai::~TTvarkarasciai() = default;

void TTvarkarasciai::BuildLayout() {
    setMinimumSize(1024, 768);
    resize(1024, 768);

    // Top: the registers on the left, the grid and its controls on the right.
    PanelDienynasTop = new TAdvPanel(this, QStringLiteral("PanelDienynasTop"));
    auto* top = new QHBoxLayout(PanelDienynasTop->Body());
    // The extra top margin leaves room for the panel's caption above the list and the grid.
    top->setContentsMargins(4, TAdvPanel::CaptionHeight + 4, 4, 4);
    ListDienynai = Named<QListWidget>(PanelDienynasTop->Body(), "ListDienynai");
    ListDienynai->setMinimumWidth(330);
    // Mouse tracking on the viewport lets eventFilter receive moves without a button held, which
    // the item hints need.
    ListDienynai->viewport()->setMouseTracking(true);
    ListDienynai->viewport()->installEventFilter(this);
    top->addWidget(ListDienynai, 2);

    auto* right = new QVBoxLayout;
    // The stretches 2 and 5 give the list two sevenths of the width and the grid side five
    // sevenths.
    top->addLayout(right, 5);
    AdvStringGridTvarkarasciai =
        NamedGrid(PanelDienynasTop->Body(), "AdvStringGridTvarkarasciai", WeekDays + 1, RegisterColWidth);
    AdvStringGridTvarkarasciai->HintShowCells = true;
    right->addWidget(AdvStringGridTvarkarasciai, 1);
    Memo1 = Named<QTextEdit>(AdvStringGridTvarkarasciai, "Memo1");
    Memo1->hide();

    TntPanel1 = Named<QWidget>(PanelDienynasTop->Body(), "TntPanel1");
    auto* panel = new QGridLayout(TntPanel1);
    panel->setContentsMargins(0, 4, 0, 0);
    TntLabel1 = Named<QLabel>(TntPanel1, "TntLabel1");
    auto* timetables = Named<DropDownCombo>(TntPanel1, "TntComboBoxTvark");
    timetables->OnDropDown = [this] { TntComboBoxTvarkDropDown(); };
    TntComboBoxTvark = timetables;
    TntLabel2 = Named<QLabel>(TntPanel1, "TntLabel2");
    auto* rooms = Named<DropDownCombo>(TntPanel1, "TntComboBoxPatalpos");
    rooms->OnDropDown = [this] { TntComboBoxPatalposDropDown(); };
    TntComboBoxPatalpos = rooms;
    TntButtonCreate = Named<QPushButton>(TntPanel1, "TntButtonCreate");
    TntButtonCreate->setEnabled(false);
    TntButtonDelete = Named<QPushButton>(TntPanel1, "TntButtonDelete");
    TntButtonDelete->setEnabled(false);
    TntCheckBox14day = Named<QCheckBox>(TntPanel1, "TntCheckBox14day");
    TntButtonClose = Named<QPushButton>(TntPanel1, "TntButtonClose");
    QFont bold = TntButtonClose->font();
    bold.setBold(true);
    TntButtonClose->setFont(bold);
    RptAsmTvark = Named<QPushButton>(TntPanel1, "RptAsmTvark");
    panel->addWidget(TntLabel1, 0, 0);
    panel->addWidget(TntComboBoxTvark, 0, 1);
    panel->addWidget(TntButtonCreate, 0, 2);
    panel->addWidget(TntButtonDelete, 0, 3);
    panel->addWidget(TntCheckBox14day, 0, 4);
    panel->addWidget(TntLabel2, 1, 0);
    panel->addWidget(TntComboBoxPatalpos, 1, 1);
    panel->addWidget(RptAsmTvark, 1, 2, 1, 2);
    panel->addWidget(TntButtonClose, 1, 4);
    panel->setColumnStretch(1, 1);
    right->addWidget(TntPanel1);

    // Bottom: the pupils at the slot and the teacher's own timetable.
    PanelVesmar = new TAdvPanel(this, QStringLiteral("PanelVesmar"));
    PanelVesmar->SetFullHeight(LowerPanelHeight);
    auto* lower = new QVBoxLayout(PanelVesmar->Body());
    lower->setContentsMargins(4, TAdvPanel::CaptionHeight + 4, 4, 4);
    auto* filters = new QHBoxLayout;
    chTikParinktasSemestras = Named<QCheckBox>(PanelVesmar->Body(), "chTikParinktasSemestras");
    chTikParinktasTvarkarastis = Named<QCheckBox>(PanelVesmar->Body(), "chTikParinktasTvarkarastis");
    chTikGaliojantysTvarkarasciai = Named<QCheckBox>(PanelVesmar->Body(), "chTikGaliojantysTvarkarasciai");
    // By default only timetables valid now feed the teacher grid.
    chTikGaliojantysTvarkarasciai->setChecked(true);
    filters->addWidget(chTikParinktasSemestras);
    filters->addWidget(chTikParinktasTvarkarastis);
    filters->addWidget(chTikGaliojantysTvarkarasciai);
    filters->addStretch(1);
    lower->addLayout(filters);
    AdvPageControl1 = Named<QTabWidget>(PanelVesmar->Body(), "AdvPageControl1");
    TabMokiniuSarasas = Named<QWidget>(AdvPageControl1, "TabMokiniuSarasas");
    AdvStringGridMokiniuSarasas = NamedGrid(TabMokiniuSarasas, "AdvStringGridMokiniuSarasas", 2, 64);
    AdvStringGridMokiniuSarasas->SetColWidths(1, 250);
    (new QVBoxLayout(TabMokiniuSarasas))->addWidget(AdvStringGridMokiniuSarasas);
    TabMokytojoTvark = Named<QWidget>(AdvPageControl1, "TabMokytojoTvark");
    AdvStringGridMokytojoTvarkarasciai =
        NamedGrid(TabMokytojoTvark, "AdvStringGridMokytojoTvarkarasciai", WeekDays + 1, TeacherColWidth);
    // White until a click on a cell sets the selection to that cell's own colour.
    AdvStringGridMokytojoTvarkarasciai->SetSelectionColor(GridColors::clWhite);
    (new QVBoxLayout(TabMokytojoTvark))->addWidget(AdvStringGridMokytojoTvarkarasciai);
    AdvPageControl1->addTab(TabMokiniuSarasas, QString());
    AdvPageControl1->addTab(TabMokytojoTvark, QString());
    // The teacher tab is the one shown first; SetParams hides it in class-teacher mode.
    AdvPageControl1->setCurrentWidget(TabMokytojoTvark);
    lower->addWidget(AdvPageControl1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PanelDienynasTop, 1);
    layout->addWidget(PanelVesmar);

    // Events.
    // The register the user selects, never a row the focus only made current.
    connect(ListDienynai, &QListWidget::itemSelectionChanged, this, [this] { ListDienynaiClick(); });
    // activated fires only on a user's choice, not on setCurrentIndex, so LoadRegister's own
    // refill does not call this.
    connect(TntComboBoxTvark, &QComboBox::activated, this, [this] { TntComboBoxTvarkChange(); });
    connect(TntCheckBox14day, &QCheckBox::toggled, this, [this] { TntCheckBox14dayClick(); });
    // All three filters reload the teacher grid in the same way.
    for (QCheckBox* box : {chTikParinktasSemestras, chTikParinktasTvarkarastis, chTikGaliojantysTvarkarasciai})
        connect(box, &QCheckBox::toggled, this, [this] { chTikParinktasSemestrasClick(); });
    connect(AdvPageControl1, &QTabWidget::currentChanged, this, [this] { AdvPageControl1Change(); });
    connect(TntButtonCreate, &QPushButton::clicked, this, [this] { TntButtonCreateClick(); });
    connect(TntButtonDelete, &QPushButton::clicked, this, [this] { TntButtonDeleteClick(); });
    connect(TntButtonClose, &QPushButton::clicked, this, [this] { TntButtonCloseClick(); });
    connect(RptAsmTvark, &QPushButton::clicked, this, [this] { RptAsmTvarkClick(); });

    TAdvStringGrid* grid = AdvStringGridTvarkarasciai;
    grid->OnClickCell = [this](int row, int col) { AdvStringGridTvarkarasciaiClickCell(row, col); };
    grid->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { AdvStringGridTvarkarasciaiKeyDown(key); };
    grid->OnGetCellColor = [this](int row, int col, TGridDrawState, QColor& brush, TGridFont&) {
        // The header row and the ordinal column keep the grid's default colours.
        if (row > 0 && col > 0) brush = CellColor(row, col, RegisterGrid);
    };
    TAdvStringGrid* teacher = AdvStringGridMokytojoTvarkarasciai;
    teacher->OnGetCellColor = [this](int row, int col, TGridDrawState, QColor& brush, TGridFont&) {
        if (row > 0 && col > 0) brush = CellColor(row, col, TeacherGrid);
    };
    teacher->OnClickCell = [this](int row, int col) { AdvStringGridMokytojoTvarkarasciaiClickCell(row, col); };
    teacher->OnDblClickCell = [this](int row, int col) { AdvStringGridMokytojoTvarkarasciaiDblClickCell(row, col); };
}

void TTvarkarasciai::SetTexts() {
    PanelDienynasTop->SetCaption(Lng(262));
    TntLabel1->setText(Lng(263));
    TntLabel2->setText(Lng(264));
    TntButtonCreate->setText(Lng(241));
    TntButtonDelete->setText(Lng(265));
    TntButtonClose->setText(Lng(266));
    TntCheckBox14day->setText(Lng(267));
    RptAsmTvark->setText(Lng(614));
    PanelVesmar->SetCaption(Lng(276));
    AdvPageControl1->setTabText(AdvPageControl1->indexOf(TabMokiniuSarasas), Lng(278));
    AdvPageControl1->setTabText(AdvPageControl1->indexOf(TabMokytojoTvark), Lng(277));
    chTikParinktasSemestras->setText(Lng(705));
    chTikParinktasTvarkarastis->setText(Lng(706));
    chTikGaliojantysTvarkarasciai->setText(Lng(707));
    SetHeaders(AdvStringGridTvarkarasciai, 269, WeekDays);
    SetHeaders(AdvStringGridMokiniuSarasas, 279, 1);
    SetHeaders(AdvStringGridMokytojoTvarkarasciai, 280, WeekDays);
}

void TTvarkarasciai::SetParams(const std::vector<int>& registerIds, TAbsDBQuery* mainQuery, TAbsDBQuery* secondQuery,
                               int teacherId, bool classTeacherMode) {
    // Stored before the window is shown, so FormShow finds the queries and the IDs. The selected
    // register is reset to 0.
    RegisterIds = registerIds;
    MainQuery = mainQuery;
    SecondQuery = secondQuery;
    TeacherId = teacherId;
    ClassTeacherMode = classTeacherMode;
    SelectedRegisterId = 0;
    if (classTeacherMode) {
        AdvPageControl1->setTabVisible(AdvPageControl1->indexOf(TabMokytojoTvark), false);
        // Called directly because hiding the tab may not change the current tab, and the filter
        // boxes must still be hidden.
        AdvPageControl1Change();
    }
}

int TTvarkarasciai::ShowModal() {
    return exec();
}

void TTvarkarasciai::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is
    // restored. Only the program's own show reloads the data.
    if (!event->spontaneous()) FormShow();
}

bool TTvarkarasciai::eventFilter(QObject* watched, QEvent* event) {
    if (ListDienynai && watched == ListDienynai->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            ListDienynaiMouseMove(at.x(), at.y());
        } else if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // A click on the register already selected changes no selection, yet it loads the
            // register again, as every click does; a click on another one loads through the
            // selection's change.
            const QListWidgetItem* item = ListDienynai->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            const bool onSelected = item && item->isSelected();
            if (event->type() == QEvent::MouseButtonPress) {
                // Remembered at press time because the list moves the selection on press. By
                // release, the pressed item would always look selected.
                PressedOnSelected = onSelected;
            } else {
                // The press and the release must both land on the item that was already selected.
                // Pressing there and releasing elsewhere does not reload.
                const bool again = PressedOnSelected && onSelected;
                PressedOnSelected = false;
                if (again) ListDienynaiClick();
            }
        }
    }
    // Passed on, because the filter only watches and never swallows an event.
    return QDialog::eventFilter(watched, event);
}

QString TTvarkarasciai::CellKey(int col, int row) {
    // This key is used by both CellKinds and TeacherConflicts. For example, column 3 and row 2
    // give "3-2".
    return QString::number(col) + QLatin1Char('-') + QString::number(row);
}

int TTvarkarasciai::SelectedObject(const QComboBox* combo) {
    // Returns -1 with no current item, otherwise the item's data as a number. Data that is not a
    // number reads as 0.
    return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

QString TTvarkarasciai::ClassGradeChoice() const {
    const CTTKlasesConfig config;
    return config.ClassNameCaseSql(QStringLiteral("k.Klase"), App().MainConnection);
}

TvarkarasciaiSql::TeacherFilter TTvarkarasciai::TeacherFilterNow() const {
    TvarkarasciaiSql::TeacherFilter filter;
    filter.OnlySemester = chTikParinktasSemestras->isChecked();
    filter.OnlyTimetable = chTikParinktasTvarkarastis->isChecked();
    filter.OnlyValidNow = chTikGaliojantysTvarkarasciai->isChecked();
    filter.SemesterId = SemesterId;
    // An empty combo text gives -1 for no timetable. Otherwise the chosen item's ID is used.
    filter.TimetableId = TntComboBoxTvark->currentText().isEmpty() ? -1 : SelectedObject(TntComboBoxTvark);
    return filter;
}

QStringList TTvarkarasciai::TeacherReads() const {
    // Class-teacher mode has no teacher grid, so it adds no reads.
    if (ClassTeacherMode || !MainQuery) return {};
    // The slot-row and entry texts are built with the same arguments that LoadTeacherTimetable
    // opens, so the answers fetched ahead match its statements.
    return {TvarkarasciaiSql::TeacherSlotRows(chTikParinktasSemestras->isChecked(), SemesterId),
            CTTKlasesConfig::ParamsSql(), TvarkarasciaiSql::TeacherEntries(TeacherFilterNow(), TeacherId)};
}

QStringList TTvarkarasciai::DiaryReads() const {
    if (!MainQuery) return {};
    // The same three kinds, in the same order and with the same arguments, that LoadDiaryTimetable
    // opens.
    const int timetable = SelectedObject(TntComboBoxTvark);
    QStringList reads;
    for (const CellKind kind : {CellKind::Own, CellKind::OtherTeacher, CellKind::SharedPupils})
        reads << TvarkarasciaiSql::DiaryEntries(kind, timetable, TeacherId, RegIsClass, RegClassGroupId, RegSemesterId);
    return reads;
}

// --- showing the window ---

void TTvarkarasciai::FormShow() {
    Guarded([&] {
        TntButtonCreate->setEnabled(false);
        TntButtonDelete->setEnabled(false);
        // A list without registers would make no statement; nothing to show then.
        if (!MainQuery || RegisterIds.empty()) {
            Close(MainQuery);
            return;
        }
        // The list, the grade names, the rooms and the teacher grid's first reads in one exchange.
        QStringList first{TvarkarasciaiSql::RegisterList(RegisterIds)};
        if (TeacherId > 0) first << CTTKlasesConfig::ParamsSql();
        first << TvarkarasciaiSql::Rooms() << TeacherReads();
        // Joint stays set until this block ends, so ClassGroupNamesOf and LoadTeacherTimetable
        // below add to the same scope.
        const JointReads joint(Joint, first);
        if (!MainQuery->Open(TvarkarasciaiSql::RegisterList(RegisterIds))) {
            Close(MainQuery);
            return;
        }
        // The list is rebuilt only with a teacher ID; otherwise it keeps its earlier contents.
        if (TeacherId > 0) {
            const QList<QListWidgetItem*> selected = ListDienynai->selectedItems();
            // Remembered before clearing, so a repeated show can select the same register again.
            const int remembered = selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
            // Blocked so that clearing the list and restoring its row do not start
            // ListDienynaiClick.
            const QSignalBlocker blocker(ListDienynai);
            ListDienynai->clear();
            const QString choice = ClassGradeChoice();
            // The rows are read whole first: the names of all their classes and groups then come
            // in one statement per kind, however many registers the list holds.
            struct Row {
                int Id;
                QString Text, List, Semester, Type;
            };
            std::vector<Row> rows;
            QStringList lists;
            for (; !MainQuery->Eof(); MainQuery->Next()) {
                rows.push_back({MainQuery->AsInteger(0), MainQuery->AsWideString(1), MainQuery->AsWideString(2),
                                MainQuery->AsWideString(3), MainQuery->AsWideString("UzsiemimoTipas")});
                lists << rows.back().List;
            }
            // One name string per row, in row order, left empty where nothing resolved.
            const QStringList allNames = ClassGroupNamesOf(lists, choice);
            for (size_t i = 0; i < rows.size(); ++i) {
                QString text = rows[i].Text;
                const QString names = allNames.value(static_cast<qsizetype>(i));
                // The semester is added only together with the class or group names.
                if (!names.isEmpty())
                    text += QStringLiteral(" [") + names + QStringLiteral("]") + QStringLiteral("    [") +
                            rows[i].Semester + QStringLiteral("]");
                auto* item = new QListWidgetItem(rows[i].Type + text, ListDienynai);
                item->setData(Qt::UserRole, rows[i].Id);
            }
            if (remembered > 0)
                for (int row = 0; row < ListDienynai->count(); ++row)
                    if (ListDienynai->item(row)->data(Qt::UserRole).toInt() == remembered) {
                        ListDienynai->setCurrentRow(row);
                        break;
                    }
        }
        {
            const QSignalBlocker blocker(TntComboBoxPatalpos);
            TntComboBoxPatalpos->clear();
            if (MainQuery->Open(TvarkarasciaiSql::Rooms())) {
                // The no-room row comes first and is the one chosen.
                for (; !MainQuery->Eof(); MainQuery->Next())
                    TntComboBoxPatalpos->addItem(MainQuery->AsWideString("Pavadinimas"), MainQuery->AsInteger("ID"));
                // Set to -1 when the rooms query returned no rows.
                TntComboBoxPatalpos->setCurrentIndex(TntComboBoxPatalpos->count() > 0 ? 0 : -1);
            } else {
                Global::RodytiZinute(this, RoomsNotRead, Zinute::Error);
            }
        }
        Close(MainQuery);
        // Loaded inside the same joint scope, so its reads use the answers already fetched.
        if (!ClassTeacherMode) LoadTeacherTimetable();
    });
}

QString TTvarkarasciai::ClassGroupNames(const QString& list, const QString& classGradeChoice) {
    // The single-list form returns an empty string when nothing resolves.
    return ClassGroupNamesOf({list}, classGradeChoice).value(0);
}

QStringList TTvarkarasciai::ClassGroupNamesOf(const QStringList& lists, const QString& classGradeChoice) {
    QStringList none;
    // One empty name per list. Every early return hands this back, so the result always lines up
    // with lists by index.
    for (qsizetype i = 0; i < lists.size(); ++i) none << QString();
    return Guarded(none, [&]() -> QStringList {
        if (!MainQuery) return none;
        const RegisterListSql::ClassGroupLists split(lists);
        // When the split finds nothing to look up, every name stays empty.
        if (!split.AnySplit()) return none;
        TAbsDBConnect* connection = App().MainConnection;
        if (!connection) return none;
        const QString classSql = RegisterListSql::ClassTitles(classGradeChoice, *connection, Lng(23), split.Classes);
        const QString groupSql = RegisterListSql::GroupTitles(classGradeChoice, split.Groups);
        // Both kinds in one exchange within an action; the query's set-up then rides with the
        // session's next text instead of an exchange of its own.
        QStringList reads;
        for (const QString& sql : {classSql, groupSql})
            if (!sql.isEmpty()) reads << sql;
        if (Joint) Joint->Add(reads);
        // held is true only inside an action whose scope holds every statement. Otherwise the new
        // query must already report valid, or all names stay empty.
        const bool held = Joint && std::all_of(reads.begin(), reads.end(),
                                               [this](const QString& sql) { return Joint->Peek(sql) != nullptr; });
        QueryPtr query = Global::NewMainQuery();
        if (!query || (!held && !query->IsValid())) return none;
        // Titles maps the two result sets back to one string per list, in the order of lists.
        return split.Titles(RegisterListSql::ReadTitles(*query, classSql),
                            RegisterListSql::ReadTitles(*query, groupSql));
    });
}

// --- the register and its grid ---

void TTvarkarasciai::ListDienynaiClick() {
    Guarded([&] {
        // No cell is chosen until the user chooses one: the slot panel empty, the buttons off.
        SlotPanel->Forget();
        // An invalid index clears the grid's current cell, so no cell chosen earlier counts as
        // chosen.
        AdvStringGridTvarkarasciai->setCurrentIndex(QModelIndex());
        LoadRegister();
    });
}

void TTvarkarasciai::LoadRegister() {
    Guarded([&] {
        // Cleared from row 1 including column 0, so the old ordinals go too; SlotRows writes new
        // ones below.
        ClearCells(AdvStringGridTvarkarasciai, 0, 1);
        const QList<QListWidgetItem*> selected = ListDienynai->selectedItems();
        // Set to -1 when no register is selected.
        SelectedRegisterId = selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
        if (!MainQuery) return;

        // The register's keys; then its semester's slots and timetables together; then the grids'
        // entries together (TntComboBoxTvarkChange).
        const JointReads joint(Joint, {TvarkarasciaiSql::RegisterKeys(SelectedRegisterId)});
        if (MainQuery->Open(TvarkarasciaiSql::RegisterKeys(SelectedRegisterId))) {
            RegSemesterId = MainQuery->AsInteger(0);
            RegIsClass = MainQuery->AsInteger(1) != 0;
            RegClassGroupId = MainQuery->AsInteger(2);  // a list of several items reads as -1
            RegDisciplineId = MainQuery->AsInteger(3);
            RegLevelId = MainQuery->AsInteger(4);
            RegActivityTypeId = MainQuery->AsInteger(5);
            RegTeacherId = MainQuery->AsInteger(6);
            RegTargetClass = MainQuery->AsInteger(7);
        } else {
            Global::RodytiZinute(this, Lng(296), Zinute::Error);
        }
        Close(MainQuery);

        // A semester of 0 or less skips both the slot read and the timetable read.
        if (RegSemesterId > 0) {
            if (Joint)
                Joint->Add({TvarkarasciaiSql::SlotRows(RegSemesterId), TvarkarasciaiSql::Timetables(RegSemesterId)});
            TAdvStringGrid* grid = AdvStringGridTvarkarasciai;
            if (MainQuery->Open(TvarkarasciaiSql::SlotRows(RegSemesterId))) {
                std::vector<int> ordinals;
                for (; !MainQuery->Eof(); MainQuery->Next()) ordinals.push_back(MainQuery->AsInteger(0));
                TGridUpdate update(*grid);
                grid->SetRowCount(static_cast<int>(ordinals.size()) + 1);
                for (size_t n = 0; n < ordinals.size(); ++n)
                    grid->SetCells(0, static_cast<int>(n) + 1, QString::number(ordinals[n]));
                // Kept in row order, to place each entry. For example, ordinals 1, 2, 3 put an
                // entry of ordinal 3 at index 2, which is row 3.
                DiaryRowOrdinals = std::move(ordinals);
            } else {
                Global::RodytiZinute(this, Lng(297), Zinute::Error);
            }
            Close(MainQuery);

            // Refilled without signals. The grids load once, through TntComboBoxTvarkChange at the
            // end.
            const QSignalBlocker blocker(TntComboBoxTvark);
            TntComboBoxTvark->clear();
            if (MainQuery->Open(TvarkarasciaiSql::Timetables(RegSemesterId))) {
                // The last timetable valid now, or the first when none is.
                int chosen = -1;
                for (; !MainQuery->Eof(); MainQuery->Next()) {
                    TntComboBoxTvark->addItem(MainQuery->AsWideString("Pavadinimas"), MainQuery->AsInteger("ID"));
                    // Trace: rows with valid flags 0, 1, 1 choose the third row, and rows with 0,
                    // 0 keep the first.
                    if (chosen < 0 || MainQuery->AsInteger("Galioja") == 1) chosen = TntComboBoxTvark->count() - 1;
                }
                TntComboBoxTvark->setCurrentIndex(chosen);
            } else {
                Global::RodytiZinute(this, Lng(298), Zinute::Error);
            }
            Close(MainQuery);
        }
        // Runs even without a semester, and reloads both grids for whatever timetable the combo
        // now holds.
        TntComboBoxTvarkChange();
    });
}

void TTvarkarasciai::TntComboBoxTvarkChange() {
    Guarded([&] {
        // The chosen slot stays chosen, its pupils at the slot read for the timetable now chosen.
        const DetailPanel::Reload slot(*SlotPanel);
        // The reads of both grids go in one exchange; the scope closes after both loads.
        const JointReads joint(Joint, DiaryReads() + TeacherReads());
        LoadDiaryTimetable();
        if (!ClassTeacherMode) LoadTeacherTimetable();  // as chTikParinktasSemestrasClick
    });
}

void TTvarkarasciai::LoadDiaryTimetable() {
    Guarded([&] {
        TAdvStringGrid* grid = AdvStringGridTvarkarasciai;
        // Cleared together with the texts, so no colour outlives its cell's text.
        CellKinds.clear();
        ClearCells(grid, 1, 1);
        if (!MainQuery) return;
        // -1 when no timetable is chosen; the statements are still opened with that value.
        const int timetable = SelectedObject(TntComboBoxTvark);
        TGridUpdate update(*grid);
        // This order sets the colour precedence, because emplace keeps a key's first value. A cell
        // that is both Own and SharedPupils shows green.
        for (const CellKind kind : {CellKind::Own, CellKind::OtherTeacher, CellKind::SharedPupils}) {
            const QString sql =
                TvarkarasciaiSql::DiaryEntries(kind, timetable, TeacherId, RegIsClass, RegClassGroupId, RegSemesterId);
            // A kind that fails stops the remaining kinds, but the cells already filled stay
            // shown.
            if (!MainQuery->Open(sql)) {
                Close(MainQuery);
                Global::RodytiZinute(this, Lng(300), Zinute::Error);
                return;
            }
            for (; !MainQuery->Eof(); MainQuery->Next()) {
                // The columns are 0 for the day, 1 for the slot ordinal and 2 for the cell text.
                const int day = MainQuery->AsInteger(0);
                const int ordinal = MainQuery->AsInteger(1);
                // Week B's days have no column while 7 days are shown: neither text nor colour.
                if (day < 1 || day >= grid->ColCount()) continue;
                const auto found = std::find(DiaryRowOrdinals.begin(), DiaryRowOrdinals.end(), ordinal);
                // An ordinal that is not among the semester's slot rows has no row.
                if (found == DiaryRowOrdinals.end()) continue;
                const int row = static_cast<int>(found - DiaryRowOrdinals.begin()) + 1;
                if (row >= grid->RowCount()) continue;
                CellKinds.emplace(CellKey(day, row), static_cast<int>(kind));  // the first kind found stays
                grid->SetCells(day, row, MainQuery->AsWideString(2));          // the last text found shows
            }
            Close(MainQuery);
        }
    });
}

QColor TTvarkarasciai::CellColor(int row, int col, int grid) const {
    QColor colour = GridColors::clWhite;
    // Columns 6, 7, 13 and 14 get WeekendTint unless a kind or a clash colour overrides it below.
    if (col == 6 || col == 7 || col == 13 || col == 14) colour = WeekendTint;
    const QString key = CellKey(col, row);
    // The register grid uses the kind stored for the cell. The teacher grid marks only clashes, in
    // red.
    if (grid == RegisterGrid) {
        const auto found = CellKinds.find(key);
        if (found != CellKinds.end()) {
            switch (found->second) {
                case static_cast<int>(CellKind::Own):
                    colour = OwnColour;
                    break;
                case static_cast<int>(CellKind::OtherTeacher):
                    colour = OtherTeacherColour;
                    break;
                case static_cast<int>(CellKind::SharedPupils):
                    colour = SharedPupilsColour;
                    break;
                default:
                    break;
            }
        }
    } else if (grid == TeacherGrid && TeacherConflicts.count(key) > 0) {
        colour = OtherTeacherColour;
    }
    return colour;
}

void TTvarkarasciai::AdvStringGridTvarkarasciaiSelectCell(int col, int row) {
    Guarded([&] {
        // The header row and the ordinal column are not slots, so they leave the state unchanged.
        if (row == 0 || col == 0) return;
        TntButtonCreate->setEnabled(true);
        TntButtonDelete->setEnabled(true);
        SelectedDay = col;
        // The cell is the one chosen, its slot known or not: a create or delete on it says why it
        // cannot run rather than act on the cell chosen before.
        SelectedRow = row;
        if (!MainQuery) return;
        // The slot is looked up by the ordinal written in column 0 of the chosen row.
        const int ordinal = AdvStringGridTvarkarasciai->Cells(0, row).toInt();
        if (MainQuery->Open(TvarkarasciaiSql::SlotOfOrdinal(RegSemesterId, ordinal))) {
            // A missing row gives -1, which RegisterAndSlotUsable refuses.
            SelectedSlotId = MainQuery->Eof() ? -1 : MainQuery->AsInteger(0);
            Close(MainQuery);
            // The selection takes the cell's own colour, so green, red or yellow still shows while
            // the cell is chosen.
            AdvStringGridTvarkarasciai->SetSelectionColor(CellColor(row, col, RegisterGrid));
            LoadSlotStudents();
        } else {
            Close(MainQuery);
            SelectedSlotId = 0;
            EmptyPupils();  // the pupils of the slot chosen before are not this one's
            Global::RodytiZinute(this, SlotNotRead, Zinute::Error);
        }
    });
}

int TTvarkarasciai::SlotOf(const QModelIndex& item) const {
    const TAdvStringGrid* grid = AdvStringGridTvarkarasciai;
    const int day = item.column();
    const int row = item.row() + 1;
    // 0 means no slot: an invalid index, the ordinal column, or a row beyond the grid.
    if (!item.isValid() || day < 1 || day >= grid->ColCount() || row >= grid->RowCount()) return 0;
    bool number = false;
    const int ordinal = grid->Cells(0, row).toInt(&number);
    // The bound keeps the product within int. For example, 20,000,000 × 100 + 14 is 2,000,000,014,
    // which is below 2,147,483,647.
    if (!number || ordinal < 0 || ordinal > 20'000'000) return 0;
    // With days under 100 every pair gets its own number. For example, ordinal 3 on day 2 gives
    // 302.
    return ordinal * 100 + day;
}

void TTvarkarasciai::ShowSlot(int slot) {
    Guarded([&] {
        if (slot >= 1) {
            // Selected again only when the chosen cell still maps to the same slot; otherwise the
            // state is cleared as if no slot were chosen.
            const QModelIndex chosen = ItemChoice::ChosenIndex(AdvStringGridTvarkarasciai);
            // Adding 1 to the model row gives the grid row that SelectCell and SlotOf use.
            if (SlotOf(chosen) == slot) return AdvStringGridTvarkarasciaiSelectCell(chosen.column(), chosen.row() + 1);
        }
        // Nothing chosen: no slot, no pupils at it, nothing to create or delete.
        TntButtonCreate->setEnabled(false);
        TntButtonDelete->setEnabled(false);
        SelectedDay = 0;
        SelectedRow = 0;
        SelectedSlotId = 0;
        EmptyPupils();
    });
}

void TTvarkarasciai::EmptyPupils() {
    // Emptied first, so no mark of an earlier slot can land on a new row.
    SlotStudentRows.clear();
    TAdvStringGrid* pupils = AdvStringGridMokiniuSarasas;
    const TGridUpdate update(*pupils);
    // The extra lesson columns' headers are cleared before the grid shrinks back to the two pupil
    // columns and one body row.
    for (int col = 2; col < pupils->ColCount(); ++col) pupils->SetCells(col, 0, QString());
    ClearCells(pupils, 0, 1);
    pupils->SetRowCount(2);
    pupils->SetColCount(2);
}

void TTvarkarasciai::AdvStringGridTvarkarasciaiClickCell(int, int) {}

void TTvarkarasciai::AdvStringGridTvarkarasciaiKeyDown(int& key) {
    // Keys act only while both buttons are on, that is, while a cell is chosen. Setting key to 0
    // leaves the grid nothing more to handle.
    if (!TntButtonCreate->isEnabled() || !TntButtonDelete->isEnabled()) return;
    if (key == Qt::Key_Delete) {
        key = 0;
        TntButtonDeleteClick();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        TntButtonCreateClick();
    }
}

// Widening copies the seven day headers and the first day column's width to columns 8 to 14.
// Narrowing drops those columns again. A grid already in the requested form is left as it is.
void TTvarkarasciai::SetFourteenDays(TAdvStringGrid* grid, bool fourteen) {
    const int width = grid->ColWidths(1);
    if (fourteen && grid->ColCount() == WeekDays + 1) {
        grid->SetColCount(2 * WeekDays + 1);
        for (int col = 1; col <= WeekDays; ++col) {
            grid->SetCells(col + WeekDays, 0, grid->Cells(col, 0));
            grid->SetColWidths(col + WeekDays, width);
        }
    } else if (!fourteen && grid->ColCount() == 2 * WeekDays + 1) {
        grid->SetColCount(WeekDays + 1);
    }
}

void TTvarkarasciai::TntCheckBox14dayClick() {
    const bool fourteen = TntCheckBox14day->isChecked();
    SetFourteenDays(AdvStringGridTvarkarasciai, fourteen);
    SetFourteenDays(AdvStringGridMokytojoTvarkarasciai, fourteen);
    // The reload fills the new columns, because second-week entries now have cells. It also drops
    // the chosen slot.
    ListDienynaiClick();
}

// --- small handlers ---

void TTvarkarasciai::ListDienynaiMouseMove(int x, int y) {
    // HintIndex is the state that ListBoxItemHint keeps between mouse moves.
    Global::ListBoxItemHint(ListDienynai, x, y, &HintIndex);
}

void TTvarkarasciai::TntComboBoxTvarkDropDown() {
    Global::FitComboDropDownWidth(TntComboBoxTvark);
}

void TTvarkarasciai::TntComboBoxPatalposDropDown() {
    Global::FitComboDropDownWidth(TntComboBoxPatalpos);
}

void TTvarkarasciai::chTikParinktasSemestrasClick() {
    // All three filter boxes come here, and only the teacher grid depends on them.
    Guarded([&] {
        const JointReads joint(Joint, TeacherReads());
        if (!ClassTeacherMode) LoadTeacherTimetable();
    });
}

void TTvarkarasciai::AdvPageControl1Change() {
    // Visible only while the teacher tab is both current and shown, so they stay hidden in
    // class-teacher mode.
    const bool teacherTab = AdvPageControl1->currentWidget() == TabMokytojoTvark &&
                            AdvPageControl1->isTabVisible(AdvPageControl1->indexOf(TabMokytojoTvark));
    for (QCheckBox* box : {chTikParinktasSemestras, chTikParinktasTvarkarastis, chTikGaliojantysTvarkarasciai})
        box->setVisible(teacherTab);
}

void TTvarkarasciai::TntButtonCloseClick() {
    // Closes with the rejected result, which ShowModal returns.
    reject();
}

// --- the teacher's own timetable ---

void TTvarkarasciai::LoadTeacherTimetable() {
    if (ClassTeacherMode) return;
    Guarded([&] {
        TAdvStringGrid* grid = AdvStringGridMokytojoTvarkarasciai;
        TGridUpdate update(*grid);
        // Every row as tall as its cell of most lines (one word a line), however the load ends.
        const auto sizeRows = qScopeGuard([grid] { grid->AutoSizeRows(false, 0); });
        ClearCells(grid, 0, 1);
        // Rebuilt together with the cells, so clash colours always match the texts.
        TeacherConflicts.clear();
        if (!MainQuery) return;

        // Rows: one per slot ordinal under the header (two rows when there is none). When they
        // cannot be read the rows of the last load stay and place the entries.
        if (MainQuery->Open(TvarkarasciaiSql::TeacherSlotRows(chTikParinktasSemestras->isChecked(), SemesterId))) {
            std::vector<int> ordinals;
            for (; !MainQuery->Eof(); MainQuery->Next()) ordinals.push_back(MainQuery->AsInteger(0));
            Close(MainQuery);
            TeacherRowOrdinals = ordinals;
            // At least two rows, so one body row stays under the header even when there are no
            // slots.
            grid->SetRowCount(std::max(2, static_cast<int>(ordinals.size()) + 1));
        } else {
            Close(MainQuery);
            Global::RodytiZinute(this, Lng(297), Zinute::Error);
        }
        // Writes only as many ordinals as there are body rows.
        for (std::size_t n = 0; n < TeacherRowOrdinals.size() && static_cast<int>(n) + 1 < grid->RowCount(); ++n)
            grid->SetCells(0, static_cast<int>(n) + 1, QString::number(TeacherRowOrdinals[n]));

        // Taken now, so it matches the filter that TeacherReads added to the joint exchange.
        const TvarkarasciaiSql::TeacherFilter filter = TeacherFilterNow();
        const QString choice = ClassGradeChoice();
        if (!MainQuery->Open(TvarkarasciaiSql::TeacherEntries(filter, TeacherId))) {
            Close(MainQuery);
            Global::RodytiZinute(this, Lng(299), Zinute::Error);
            return;
        }
        // The rows are read whole before any name is looked up.
        struct Entry {
            // The columns are 0 for the day, 1 for the ordinal, 2 for the class/group list and 3
            // for the code.
            int Day, Ordinal;
            QString ClassGroup, Code;
        };
        std::vector<Entry> entries;
        for (; !MainQuery->Eof(); MainQuery->Next())
            entries.push_back({MainQuery->AsInteger(0), MainQuery->AsInteger(1), MainQuery->AsWideString(2),
                               MainQuery->AsWideString(3)});
        Close(MainQuery);
        QStringList lists;
        for (const Entry& entry : entries) lists << entry.ClassGroup;
        // All names are fetched in one call and line up with entries by index.
        const QStringList allNames = ClassGroupNamesOf(lists, choice);
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& entry = entries[i];
            QString text = entry.Code;
            const QString names = allNames.value(static_cast<qsizetype>(i));
            if (!names.isEmpty()) text += QStringLiteral(" [") + names + QStringLiteral("]");
            // For example, code "A B" with names "C" gives "A B [C]", which becomes "A\nB\n[C]".
            // The separator added later keeps its spaces.
            text.replace(QLatin1Char(' '), QLatin1Char('\n'));  // one word a line
            // A day beyond the day columns (week B while 7 days show) has no cell.
            if (entry.Day < 1 || entry.Day >= grid->ColCount()) continue;
            const auto found = std::find(TeacherRowOrdinals.begin(), TeacherRowOrdinals.end(), entry.Ordinal);
            if (found == TeacherRowOrdinals.end()) continue;
            const int row = static_cast<int>(found - TeacherRowOrdinals.begin()) + 1;
            if (row >= grid->RowCount()) continue;
            const QString old = grid->Cells(entry.Day, row);
            // A second entry in a filled cell is joined with " || ", and the cell is recorded as a
            // clash, which CellColor paints red.
            if (old.isEmpty()) {
                grid->SetCells(entry.Day, row, text);
            } else {
                grid->SetCells(entry.Day, row, old + QStringLiteral(" || ") + text);
                TeacherConflicts[CellKey(entry.Day, row)] = 1;
            }
        }
    });
}

void TTvarkarasciai::AdvStringGridMokytojoTvarkarasciaiClickCell(int row, int col) {
    // The selected cell keeps its own colour (red for a clash).
    AdvStringGridMokytojoTvarkarasciai->SetSelectionColor(CellColor(row, col, TeacherGrid));
}

void TTvarkarasciai::AdvStringGridMokytojoTvarkarasciaiDblClickCell(int row, int col) {
    // A double-click shows the cell's full text, clashes included, in a message.
    const QString text = AdvStringGridMokytojoTvarkarasciai->Cells(col, row);
    if (!text.isEmpty()) Global::RodytiZinute(this, text, Zinute::Information);
}

// --- the pupils at the selected slot ---

void TTvarkarasciai::LoadSlotStudents() {
    Guarded([&] {
        TAdvStringGrid* grid = AdvStringGridMokiniuSarasas;
        TGridUpdate update(*grid);
        SlotStudentRows.clear();
        ClearCells(grid, 0, 1);
        for (int col = 2; col < grid->ColCount(); ++col) grid->SetCells(col, 0, QString());
        // Reset to the header, one empty row and the two pupil columns before reading.
        grid->SetRowCount(2);
        grid->SetColCount(2);
        if (!MainQuery) return;

        if (!MainQuery->Open(TvarkarasciaiSql::SlotStudents(RegIsClass, RegClassGroupId, SelectedRegisterId))) {
            Close(MainQuery);
            Global::RodytiZinute(this, Lng(301), Zinute::Error);
            return;
        }
        for (; !MainQuery->Eof(); MainQuery->Next()) {
            // Each pupil fills the last row, and then a row is added. For example, three pupils
            // take the row count from 2 to 5, and the trim after the loop leaves 4. With no pupils
            // only the header remains.
            const int row = grid->RowCount() - 1;
            grid->SetCells(0, row, MainQuery->AsWideString(0));
            grid->SetCells(1, row, MainQuery->AsWideString(1));
            // The pupil's ID maps to its grid row, for the marks placed below.
            SlotStudentRows[MainQuery->AsInteger(2)] = row;
            grid->SetRowCount(row + 2);
        }
        grid->SetRowCount(grid->RowCount() - 1);
        Close(MainQuery);

        const int timetable = SelectedObject(TntComboBoxTvark);
        // The rows of one lesson cell must come one after another, because a new column starts
        // whenever the cell text changes.
        if (!MainQuery->Open(TvarkarasciaiSql::OtherLessons(timetable, RegSemesterId, SelectedDay, SelectedSlotId,
                                                            RegTargetClass))) {
            Close(MainQuery);
            Global::RodytiZinute(this, Lng(302), Zinute::Error);
            return;
        }
        // One column per cell; a column that marked none of the register's pupils goes again.
        const auto dropLastIfUnmarked = [grid](int marks) {
            if (marks > 0 || grid->ColCount() <= 2) return;
            for (int row = 0; row < grid->RowCount(); ++row) grid->SetCells(grid->ColCount() - 1, row, QString());
            grid->SetColCount(grid->ColCount() - 1);
        };
        QString previousCell;
        // Starts at 1 so that the first call, made before any lesson column exists, removes
        // nothing.
        int marks = 1;
        for (; !MainQuery->Eof(); MainQuery->Next()) {
            const QString cell = MainQuery->AsWideString(0);
            if (cell != previousCell) {
                dropLastIfUnmarked(marks);
                marks = 0;
                previousCell = cell;
                grid->SetColCount(grid->ColCount() + 1);
                const int col = grid->ColCount() - 1;
                for (int row = 0; row < grid->RowCount(); ++row) grid->SetCells(col, row, QString());
                // The title is read through SecondQuery because MainQuery is still being stepped
                // through.
                if (SecondQuery && SecondQuery->Open(TvarkarasciaiSql::OtherLessonTitle(cell.toInt())) &&
                    !SecondQuery->Eof())
                    grid->SetCells(col, 0, SecondQuery->AsWideString(0));
                Close(SecondQuery);
            }
            // Column 1 holds the pupil ID; pupils outside this register get no mark.
            const auto pupil = SlotStudentRows.find(MainQuery->AsInteger(1));
            if (pupil != SlotStudentRows.end()) {
                grid->SetCells(grid->ColCount() - 1, pupil->second, QStringLiteral("X"));
                ++marks;
            }
        }
        Close(MainQuery);
        // The last column is checked here, because inside the loop a column is checked only when
        // the next one starts.
        dropLastIfUnmarked(marks);
    });
}

// --- the personal timetable report ---

void TTvarkarasciai::RptAsmTvarkClick() {
    Guarded([&] {
        const int timetable = SelectedObject(TntComboBoxTvark);
        // Without a chosen timetable or a query, no report is made.
        if (timetable <= 0 || !MainQuery) return;
        // Both ends fall back to today when the validity cannot be read.
        TDateTime from = TDateTime::Today();
        TDateTime to = from;
        if (MainQuery->Open(TvarkarasciaiSql::TimetableValidity(timetable)) && !MainQuery->IsEmpty()) {
            from = MainQuery->AsDateTime("GaliojaNuo");
            to = MainQuery->AsDateTime("GaliojaIki");
        }
        Close(MainQuery);
        // Made for this one use; deleted when the block ends.
        auto options = std::make_unique<TRptAsmeninisTvark>(this, from, to);
        options->Place(x(), y());
        // Asked for from the options' OK: a report not made leaves them open with what was chosen.
        options->SetReport([&] {
            // The parameters are joined by "|||": the teacher ID, a fixed 1, then 1 or 0 for
            // several weeks, the start date in SqlDate form, and the timetable ID.
            const QString parameters = QString::number(TeacherId) + QStringLiteral("|||1") +
                                       (options->IsMultiple() ? QStringLiteral("|||1") : QStringLiteral("|||0")) +
                                       QStringLiteral("|||") + Global::SqlDate(options->StartDate()) +
                                       QStringLiteral("|||") + QString::number(timetable);
            // options.get() makes a failure message appear over the options dialog rather than
            // this window.
            return RequestReport(QStringLiteral("ASMENINIS_TVARKARASTIS"), parameters, options.get());
        });
        // The lambda captures options and timetable by reference, which holds because the modal
        // run ends inside this block.
        options->ShowModal();
    });
}

bool TTvarkarasciai::RequestReport(const QString& code, const QString& parameters, QWidget* over) {
    // The document is opened where it is saved; Memo1 has no part in it.
    const QString fileName = code + QLatin1Char('.') + QString::number(App().LoggedUserID) + App().ReportExtension;
    const QString clientGroup = App().Settings ? App().Settings->ClientGroup : QString();
    // The code and the format are sent as Latin-1 bytes, and missing settings give an empty client
    // group.
    if (GetReport(code.toLatin1(), App().ReportFormat.toLatin1(), parameters, fileName, clientGroup, true)) return true;
    Global::RodytiZinute(over ? over : this, Lng(85), Zinute::Error);
    return false;
}

// --- creating and deleting entries ---

bool TTvarkarasciai::SlotChosen() {
    // True only while the panel holds a slot and the grid's chosen cell is still the one
    // SelectCell recorded, so a cell moved to since then is never written.
    return SlotPanel->Record() >= 1 && SelectedRow >= 1 && AdvStringGridTvarkarasciai->ChosenRow() == SelectedRow &&
           AdvStringGridTvarkarasciai->ChosenCol() == SelectedDay;
}

bool TTvarkarasciai::RegisterAndSlotUsable() {
    // A register of several classes or groups has no one class or group to write (how to edit
    // such registers is not settled), and an unknown slot would give a cell outside the slots.
    if (RegClassGroupId < 1) {
        Global::RodytiZinute(this, Lng(296), Zinute::Error);
        return false;
    }
    if (SelectedSlotId < 1) {
        Global::RodytiZinute(this, Lng(297), Zinute::Error);
        return false;
    }
    return true;
}

bool TTvarkarasciai::TimetableLocked(int timetableId) {
    // A failed read, or no row, counts as not locked.
    const bool locked = MainQuery->Open(TvarkarasciaiSql::TimetableLock(timetableId)) && !MainQuery->Eof() &&
                        MainQuery->AsInteger(0) == 1;
    Close(MainQuery);
    return locked;
}

void TTvarkarasciai::TntButtonCreateClick() {
    Guarded([&] {
        TAbsDBConnect* connection = App().MainConnection;
        if (!MainQuery || !connection) return;
        // A create whose commit got no answer is looked up first: drawn when stored, never made
        // twice.
        if (!Unanswered.MayCreate()) return;
        if (!SlotChosen()) return;
        // Only the register's teacher or an admin may write.
        if (RegTeacherId != static_cast<int>(App().LoggedUserID) && !App().LoggedUserIsAdmin) {
            Close(MainQuery);
            Global::RodytiZinute(this, Lng(291), Zinute::Error);
            return;
        }
        if (!RegisterAndSlotUsable()) return;
        const int timetable = SelectedObject(TntComboBoxTvark);
        // -1 means no timetable is chosen.
        if (timetable < 0) {
            Global::RodytiZinute(this, Lng(287), Zinute::Information);
            return;
        }
        const int room = SelectedObject(TntComboBoxPatalpos);
        if (room < 0) {
            Global::RodytiZinute(this, Lng(288), Zinute::Information);
            return;
        }
        // When real rooms exist, the no-room row asks for confirmation first. When it is the only
        // row, it is used without asking.
        if (room == 0 && TntComboBoxPatalpos->count() > 1 &&
            Global::RodytiZinute(this, Lng(288) + QStringLiteral("\n") + Lng(187) + QStringLiteral("?"),
                                 Zinute::Question) != Zinute::Yes)
            return;
        if (TimetableLocked(timetable)) return;

        const TvarkarasciaiSql::SubjectKey key{RegSemesterId, RegTargetClass, RegDisciplineId, RegLevelId,
                                               RegActivityTypeId};
        // The subject object is found by semester, target class, discipline, level and activity
        // type. When none exists, it is created inside the transaction below.
        int objectId = -1;
        const bool found = MainQuery->Open(TvarkarasciaiSql::FindSubjectObject(key)) && !MainQuery->IsEmpty();
        if (found) objectId = MainQuery->AsInteger(0);
        Close(MainQuery);

        // The object, the cells and the entries go together or not at all: whatever way this
        // ends before the commit, the guard rolls back what was written.
        SaveTransaction transaction(connection);
        // A failure rolls back; an entry refused to a teacher switched off or removed is told so.
        const auto fail = [&](const QString& step) {
            Close(MainQuery);
            transaction.Rollback();
            Global::TellWriteRefused(this, connection, Lng(289) + step);
        };
        if (!transaction.Started()) {
            Global::RodytiZinute(this, Lng(289), Zinute::Error);
            return;
        }
        if (!found) {
            if (!MainQuery->ExecSQL(TvarkarasciaiSql::CreateSubjectObject(key)) ||
                (objectId = connection->LastInsertID()) < 1)
                return fail(QStringLiteral("(TvarkObjSQL)"));
            Close(MainQuery);
        }
        const bool fourteen = TntCheckBox14day->isChecked();
        int cellId = -1;
        if (!MainQuery->ExecSQL(TvarkarasciaiSql::UpsertCell(timetable, SelectedDay, SelectedSlotId, objectId)) ||
            (cellId = connection->LastInsertID()) < 1)
            return fail(QStringLiteral(" (TvarkDet1SQL)"));
        Close(MainQuery);
        int twinCellId = -1;
        // In 7-day form each lesson is also written to the same day of the second week; for
        // example, day 3 also writes day 10.
        if (!fourteen) {
            if (!MainQuery->ExecSQL(
                    TvarkarasciaiSql::UpsertCell(timetable, SelectedDay + WeekDays, SelectedSlotId, objectId)) ||
                (twinCellId = connection->LastInsertID()) < 1)
                return fail(QStringLiteral(" (TvarkDet2SQL)"));
            Close(MainQuery);
        }
        // The entries are permanent entries of the register's teacher, in the chosen room.
        std::vector<int> cells;
        // The twin comes first and the chosen day last, so LastInsertID after the loop belongs to
        // the chosen day's entry.
        if (!fourteen) cells.push_back(twinCellId);
        cells.push_back(cellId);
        // Each insert must affect exactly one row; otherwise the whole save rolls back.
        for (const int cell : cells)
            if (!MainQuery->ExecSQL(
                    TvarkarasciaiSql::InsertEntry(timetable, cell, RegTeacherId, room, RegIsClass, RegClassGroupId)) ||
                MainQuery->RowsAffected() != 1)
                return fail(QStringLiteral(" (TvarkDetKlasMoktSQL)"));
        // The last entry's ID comes with its insert's answer: what a commit without an answer is
        // looked up by (the entries are committed together or not at all).
        const int entry = connection->LastInsertID();
        Close(MainQuery);
        if (!transaction.Commit()) {
            const auto failed = [this] {
                Global::RodytiZinute(this, Lng(289) + QStringLiteral(" (TvarkDetKlasMoktSQL)"), Zinute::Error);
            };
            // The lookup runs only when the answer was lost and an ID is known. If the record is
            // found, the grids redraw as after a success; otherwise failed reports the error.
            Unanswered.Failed(
                transaction.CommitAnswerLost() && entry > 0,
                UnansweredCreate::RecordLookUp(MainQuery, "am_sem_tvark_det_klasmokt", entry),
                [this](int) { ShowCreated(); }, failed);
            return;
        }
        Global::RodytiZinute(this, Lng(290), Zinute::Success);
        ShowCreated();
    });
}

void TTvarkarasciai::ShowCreated() {
    {
        // The slot stays chosen, by its day and ordinal, its cell now the teacher's.
        const DetailPanel::Reload slot(*SlotPanel);
        LoadRegister();
    }
    // The teacher grid is reloaded after the register, outside the slot reload.
    if (!ClassTeacherMode) LoadTeacherTimetable();
}

void TTvarkarasciai::TntButtonDeleteClick() {
    Guarded([&] {
        TAbsDBConnect* connection = App().MainConnection;
        if (!MainQuery || !connection) return;
        if (!SlotChosen()) return;
        if (RegTeacherId != static_cast<int>(App().LoggedUserID) && !App().LoggedUserIsAdmin) {
            Close(MainQuery);
            Global::RodytiZinute(this, Lng(295), Zinute::Error);
            return;
        }
        if (!RegisterAndSlotUsable()) return;
        const auto kind = CellKinds.find(CellKey(SelectedDay, SelectedRow));
        // Class-teacher mode may delete a cell of any kind. Otherwise only green (own) cells may
        // be deleted, unless the user is an admin.
        const bool own =
            (kind != CellKinds.end() && kind->second == static_cast<int>(CellKind::Own)) || ClassTeacherMode;
        if (!own && !App().LoggedUserIsAdmin) {
            Global::RodytiZinute(this, Lng(294), Zinute::Error);
            return;
        }
        if (Global::RodytiZinute(this, Lng(292), Zinute::Question) != Zinute::Yes) return;
        const int timetable = SelectedObject(TntComboBoxTvark);
        // A locked timetable ends the delete without writing anything.
        if (TimetableLocked(timetable)) return;

        const TvarkarasciaiSql::SubjectKey key{RegSemesterId, RegTargetClass, RegDisciplineId, RegLevelId,
                                               RegActivityTypeId};
        const bool fourteen = TntCheckBox14day->isChecked();
        std::vector<int> days{SelectedDay};
        // In 7-day form the twin day goes too; for example, day 4 also deletes day 11.
        if (!fourteen) days.push_back(SelectedDay + WeekDays);
        // A failure rolls back what the transaction wrote before it says so.
        const auto failed = [&](SaveTransaction& transaction) {
            Close(MainQuery);
            transaction.Rollback();
            Global::TellWriteRefused(this, connection, Lng(256));
        };
        // A commit whose answer was lost may have deleted them: a look on the new session tells.
        // Deleted so, the delete goes on as after an answer, and says so at its end; not, it failed;
        // not known, it says so (and stops).
        bool lookedUp = false;
        const auto committed = [&](SaveTransaction& transaction, const UnansweredChange::LookUp& look) {
            if (transaction.Commit()) return true;
            switch (UnansweredChange::Settle(transaction.CommitAnswerLost(), look)) {
                case UnansweredChange::Outcome::Stored:
                    lookedUp = true;
                    return true;
                case UnansweredChange::Outcome::NotStored:
                    failed(transaction);
                    return false;
                case UnansweredChange::Outcome::Unknown:
                    UnansweredChange::Tell(this, UnansweredChange::Outcome::Unknown);
                    return false;
            }
            // None of the three outcomes reaches this line; it keeps every path returning a value.
            return false;
        };
        // First the entries, in one transaction; the guard rolls back whatever it wrote unless it
        // committed.
        {
            SaveTransaction transaction(connection);
            if (!transaction.Started()) return failed(transaction);
            std::vector<int> deletedDays;
            for (const int day : days) {
                if (!MainQuery->ExecSQL(TvarkarasciaiSql::DeleteEntries(TeacherId, RegIsClass, RegClassGroupId,
                                                                        timetable, day, SelectedSlotId, key)))
                    return failed(transaction);
                // Days whose delete removed nothing are checked below for a substituted entry that
                // was kept.
                if (MainQuery->RowsAffected() > 0) deletedDays.push_back(day);
            }
            Close(MainQuery);
            // A day whose delete took nothing may have kept an entry another entry substitutes (the
            // delete's own condition, so a substitution stored since the cell was read counts). In
            // 7-day form the two days are one lesson of the cycle: while one of its entries is kept
            // so, none goes, and the teacher is told why.
            if (deletedDays.size() < days.size()) {
                const bool read = MainQuery->Open(TvarkarasciaiSql::SubstitutedEntriesAt(
                    TeacherId, RegIsClass, RegClassGroupId, timetable, days, SelectedSlotId, key));
                // A check that cannot be read counts as a failure and rolls back.
                if (!read || MainQuery->Eof()) return failed(transaction);
                const bool substituted = MainQuery->AsInteger(0) == 1;
                Close(MainQuery);
                if (substituted) {
                    transaction.Rollback();
                    // Reloaded after the rollback, so the grids show what stands.
                    ListDienynaiClick();
                    if (!ClassTeacherMode) LoadTeacherTimetable();
                    Global::RodytiZinute(this, Lng(SubstitutedEntryKept), Zinute::Error);
                    return;
                }
            }
            // No entry matched (it is locked, another teacher's, or gone already, its timetable is
            // locked, or the teacher is switched off or removed): nothing was deleted, and the grid
            // shows the cell as it stands.
            if (deletedDays.empty()) {
                transaction.Rollback();
                ListDienynaiClick();
                if (!ClassTeacherMode) LoadTeacherTimetable();
                Global::TellWriteRefused(this, connection, Lng(256));
                return;
            }
            // The lookup reads, on the new session, whether the deleted days' entries are gone.
            if (!committed(transaction,
                           UnansweredChange::ByRead(
                               MainQuery, TvarkarasciaiSql::EntriesGone(TeacherId, RegIsClass, RegClassGroupId,
                                                                        timetable, deletedDays, SelectedSlotId, key))))
                return;
        }

        // Then the cells left without entries, in a second one; a cell of the slot that still holds
        // an entry (also in the twin day, or under another activity type) keeps every cell. Whether
        // they are empty is the delete's own condition: an entry another copy puts into one of
        // them after they were found keeps its cell.
        std::vector<int> cells;
        if (MainQuery->Open(TvarkarasciaiSql::CellsAtSlot(timetable, SelectedDay, fourteen ? 0 : SelectedDay + WeekDays,
                                                          SelectedSlotId, key)))
            for (; !MainQuery->Eof(); MainQuery->Next()) cells.push_back(MainQuery->AsInteger(0));
        Close(MainQuery);
        // With no cell left to delete, only the entries went, and the second transaction is
        // skipped.
        if (!cells.empty()) {
            SaveTransaction transaction(connection);
            if (!transaction.Started() || !MainQuery->ExecSQL(TvarkarasciaiSql::DeleteCells(cells)))
                return failed(transaction);
            Close(MainQuery);
            if (!committed(transaction, UnansweredChange::ByRead(MainQuery, TvarkarasciaiSql::CellsSettled(cells))))
                return;
        }
        ListDienynaiClick();
        if (!ClassTeacherMode) LoadTeacherTimetable();
        // lookedUp is set by whichever of the two commits was settled by a lookup.
        if (lookedUp)
            UnansweredChange::Tell(this, UnansweredChange::Outcome::Stored, UnansweredChange::DeletedText);
        else
            Global::RodytiZinute(this, Lng(293), Zinute::Success);
    });
}

void RegisterTimetableEditorForRegisterWindow() {
    // The returned unique_ptr owns the window; owner is only its Qt parent.
    DienynasServices().TimetableEditor = [](QWidget* owner, const QString& semesterCaption, int semesterId) {
        return std::make_unique<TTvarkarasciai>(owner, semesterCaption, semesterId);
    };
}
