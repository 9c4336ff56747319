/*
 * Shows a dialog where a teacher manages, for each pupil and each lesson of a series, permission
 * to upload files, the period of that permission and the corrected works returned to the pupil.
 * Grid1 holds one pupil per row and one lesson per column, pages of two lessons at a time. Each
 * cell holds a tick box coloured by its state. Loading runs LoadStudentRows, then
 * ShowLastLessonPage and LoadLessonColumns, which collects cell states in AllowList.
 * ApplyCellStates paints them when the window is visible, or later from showEvent. Choosing a cell
 * goes through CellPanel: CellRecord gives each lesson and pupil pair a record number, and
 * ShowCell turns it back into a cell for Grid1SelectCell, which loads the period and both file
 * lists. Unsaved and Boxes guard a typed period against being lost when the cell changes, the page
 * changes or the dialog closes.
 */
#include "lessoncard/Mokinioikeltipamokosfailai.h"

#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <optional>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/Guard.h"
#include "core/controls/Detailpanel.h"
#include "core/controls/Dialogkeys.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Unansweredcreate.h"
#include "core/services/Savedownload.h"
#include "core/services/Storeobjects.h"
#include "core/services/Tftp.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lessoncard/Mokinioikeltipamokosfailaisql.h"
#include "lessoncard/Vesmarfailaisql.h"
#include "platform/AdvGrid.h"
#include "platform/FileDialog.h"
#include "platform/FormLayout.h"
#include "platform/ItemChoice.h"

namespace {

// The chosen pupil has no permission for the lesson yet, so no period to change.
constexpr int PermissionFirstText = 952;

// Pixel widths for the pupil column, the least width of a lesson column (a long title widens it),
// and the single column of each file list, which also fixes that list's own width.
constexpr int StudentColumnWidth = 200;
constexpr int LessonColumnWidth = 150;
constexpr int FileColumnWidth = 200;

using FormLayout::Named;

// Built through Named with the given parent and object name, then made flat, borderless, bold and
// underlined with a hand cursor so it reads as a link.
QPushButton* MakeLink(QWidget* parent, const char* name) {
    auto* link = Named<QPushButton>(parent, name);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; text-decoration: underline; font-weight: bold; text-align: left; }"));
    return link;
}

// Every period picker of the dialog comes from here, so all share one format down to seconds and
// all open a calendar popup.
QDateTimeEdit* MakePicker(QWidget* parent, const char* name) {
    auto* picker = Named<QDateTimeEdit>(parent, name);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    picker->setCalendarPopup(true);
    return picker;
}

// A character that could end or change the command a name travels in.
bool HasControlCharacter(const QString& text) {
    // Checks each UTF-16 unit for the C0 controls below 0x20 and for DEL 0x7F; a name holding a
    // newline (0x0A), for example, returns true.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    return false;
}

// The session's character set holds no character outside the Basic Multilingual Plane.
bool FitsRow(const QString& text) {
    // A surrogate unit appears only in a pair that encodes a character above U+FFFF, so any
    // surrogate means the name holds such a character; an empty name passes.
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

}  // namespace

// Unsaved watches only the two old-period pickers. Typed counts a change only while a lesson is
// chosen. Save stores the change through BtOldSaveClick, and Discard restores the pickers' settled
// values.
TFormMokinioIkeltiPamokosFailai::TFormMokinioIkeltiPamokosFailai(QWidget* owner, TAbsDBQuery* query,
                                                                 unsigned int lessonId)
    : QDialog(owner),
      Unsaved(this, {
                        .Typed = [this] { return SelectedLessonID != 0 && Boxes.Typed(PeriodBoxes()); },
                        .Save =
                            [this] {
                                BtOldSaveClick();  // says how it went
                                // Success is judged by the pickers: a save that settles them
                                // leaves nothing typed, while an invalid, refused or cancelled
                                // save leaves them typed and the caller stays where it is.
                                return !Boxes.Typed(PeriodBoxes());
                            },
                        .Discard = [this] { Boxes.Restore(PeriodBoxes()); },
                    }) {
    setObjectName(QStringLiteral("FormMokinioIkeltiPamokosFailai"));
    BuildLayout();
    // Boxes must know the pickers before any Settled or Restore call on them, and ShowCell(0)
    // below already makes one through Grid1SelectCell.
    Boxes.Add(PeriodBoxes());
    // The period, the files and "+" and "-" belong to the chosen cell, a lesson and a pupil.
    CellPanel = std::make_unique<DetailPanel>(Grid1, Unsaved, UnsavedText::BeforeAnotherPupil,
                                              DetailPanel::Hooks{
                                                  .IdOf = [this](const QModelIndex& item) { return CellRecord(item); },
                                                  .Show = [this](int record) { ShowCell(record); },
                                              });
    // Row -1 and IDs of 0 are the values every later check reads as no chosen cell.
    AllowList.clear();
    SelectedRow = -1;
    SelectedLessonID = 0;
    SelectedStudentID = 0;
    // "+" and "-" wait for a chosen cell; LoadUploadPeriod enables them once one is chosen.
    BtAddFile->setEnabled(false);
    BtDeleteFile->setEnabled(false);
    // Every query below runs through Query and is keyed on LessonID, so both are set before any
    // load.
    Query = query;
    LessonID = lessonId;
    // Blue marks no permission, red a permission without a file and lime a cell with a file;
    // ApplyCellStates and GridCheckBoxClick switch cells between these three.
    ColorNoPermission = GridColors::clBlue;
    ColorHasFile = GridColors::clLime;
    ColorPermission = GridColors::clRed;
    // The old-period controls stay hidden until LoadLessonColumns finds at least one lesson
    // column.
    for (QWidget* w : {static_cast<QWidget*>(DateTimePickerOldNuo), static_cast<QWidget*>(DateTimePickerOldIki),
                       static_cast<QWidget*>(LbOldGaliojimas), static_cast<QWidget*>(BtOldSave)})
        w->hide();
    // PageSize 2 shows two lesson columns at a time; ShowLastLessonPage sets the real count and
    // offset during loading.
    LessonCount = 0;
    PageOffset = 0;
    PageSize = 2;
    // Captions must come before the rows, because LoadStudentRows writes TextStudent into the
    // corner cell.
    Guarded([this] {
        ResetUploadPeriod();
        ApplyUploadCaptions();
        LoadStudentRows();
    });
    // Record 0 maps to no pair, so Grid1SelectCell runs with column and row -1. This clears the
    // IDs, shows today's period, disables the pickers and save, and settles them.
    ShowCell(0);
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this);
}

TFormMokinioIkeltiPamokosFailai::~TFormMokinioIkeltiPamokosFailai() {
    // The grids are children, deleted after this body: they must not call back into a window
    // whose members are already gone (hiding a grid may still ask it for cell colours).
    CellPanel.reset();
    // Each grid's callbacks capture this, so they are cleared before the children outlive the
    // members they read; a null grid is skipped.
    for (TAdvStringGrid* grid : {Grid1, Grid2, Grid3}) {
        if (!grid) continue;
        grid->OnCheckBoxClick = nullptr;
        grid->OnGetCellColor = nullptr;
        grid->OnDblClickCell = nullptr;
    }
}

// Creates every widget as a child of its group box and sets up the three grids. It lays out the
// matrix with the period and file lists beside it, puts the new-lesson group below, and wires the
// buttons. The constructor calls it before using any of these pointers.
void TFormMokinioIkeltiPamokosFailai::BuildLayout() {
    setMinimumSize(840, 570);
    resize(840, 570);

    GrpOld = Named<QGroupBox>(this, "GrpOld");
    Grid1 = Named<TAdvStringGrid>(GrpOld, "Grid1");
    LbOldRefresh = MakeLink(GrpOld, "LbOldRefresh");
    Grid1PrevBtn = Named<QPushButton>(GrpOld, "Grid1PrevBtn");
    Grid1NextBtn = Named<QPushButton>(GrpOld, "Grid1NextBtn");
    LbOldGaliojimas = Named<QLabel>(GrpOld, "LbOldGaliojimas");
    DateTimePickerOldNuo = MakePicker(GrpOld, "DateTimePickerOldNuo");
    DateTimePickerOldIki = MakePicker(GrpOld, "DateTimePickerOldIki");
    BtOldSave = Named<QPushButton>(GrpOld, "BtOldSave");
    LbOldFiles = Named<QLabel>(GrpOld, "LbOldFiles");
    Grid2 = Named<TAdvStringGrid>(GrpOld, "Grid2");
    LbMokytojoFailai = Named<QLabel>(GrpOld, "LbMokytojoFailai");
    Grid3 = Named<TAdvStringGrid>(GrpOld, "Grid3");
    BtAddFile = Named<QPushButton>(GrpOld, "BtAddFile");
    BtDeleteFile = Named<QPushButton>(GrpOld, "BtDeleteFile");
    GrpNew = Named<QGroupBox>(this, "GrpNew");
    LbNewGaliojimas = Named<QLabel>(GrpNew, "LbNewGaliojimas");
    DateTimePickerNewNuo = MakePicker(GrpNew, "DateTimePickerNewNuo");
    DateTimePickerNewIki = MakePicker(GrpNew, "DateTimePickerNewIki");
    BtNewSave = Named<QPushButton>(GrpNew, "BtNewSave");

    // The paging and file buttons show one sign each and are fixed at 32 pixels wide.
    Grid1PrevBtn->setText(QStringLiteral("<"));
    Grid1NextBtn->setText(QStringLiteral(">"));
    BtAddFile->setText(QStringLiteral("+"));
    BtDeleteFile->setText(QStringLiteral("-"));
    for (QPushButton* small : {Grid1PrevBtn, Grid1NextBtn, BtAddFile, BtDeleteFile}) small->setFixedWidth(32);

    // The matrix: a student per row, a lesson per column, a box in every other cell.
    Grid1->SetFixedCols(1);
    // Cell selection lets a click pick one lesson for one pupil, and a box toggles only when the
    // box itself is hit.
    Grid1->SetSelectMode(smCell);
    Grid1->CheckBoxClickOnBoxOnly = true;
    // GridCheckBoxClick reads the new state back from the grid, so the handler's bool argument is
    // dropped.
    Grid1->OnCheckBoxClick = [this](int col, int row, bool) { GridCheckBoxClick(col, row); };
    Grid1->OnGetCellColor = [this](int row, int col, TGridDrawState, QColor& brush, TGridFont& font) {
        // The name of the selected pupil is drawn bold and underlined; row 0 is the title row and
        // is never marked.
        if (row > 0 && col == 0 && row == SelectedRow) {
            font.Font.setBold(true);
            font.Font.setUnderline(true);
        }
        // A cell with no entry in CellColours yields an invalid colour, and the grid's own brush
        // stays.
        if (const QColor colour = CellColour(col, row); colour.isValid()) brush = colour;
    };
    // Only the pupil column at first; LoadLessonColumns adds the lesson columns.
    Grid1->SetColCount(1);
    // Each file list gets one column and no horizontal scroll. Its widget width is the column plus
    // both frame sides, so a 1-pixel frame gives 200 + 2 = 202.
    for (TAdvStringGrid* files : {Grid2, Grid3}) {
        files->SetColCount(1);
        files->SetSelectMode(smRow);
        files->SetColWidths(0, FileColumnWidth);
        files->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        files->setFixedWidth(FileColumnWidth + 2 * files->frameWidth());
    }
    // A double click downloads a file: Grid2 lists the pupil's uploads and Grid3 the corrected
    // works.
    Grid2->OnDblClickCell = [this](int row, int) { Grid2DblClick(row); };
    Grid3->OnDblClickCell = [this](int row, int) { Grid3DblClick(row); };

    auto* paging = new QHBoxLayout;
    paging->addWidget(Grid1PrevBtn);
    paging->addWidget(Grid1NextBtn);
    paging->addStretch(1);
    auto* matrix = new QVBoxLayout;
    matrix->addWidget(LbOldRefresh, 0, Qt::AlignLeft);
    // Stretch 1 gives the matrix all spare height above the paging row.
    matrix->addWidget(Grid1, 1);
    matrix->addLayout(paging);

    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(BtAddFile);
    fileButtons->addWidget(BtDeleteFile);
    fileButtons->addStretch(1);
    auto* side = new QVBoxLayout;
    side->addWidget(LbOldGaliojimas);
    side->addWidget(DateTimePickerOldNuo);
    side->addWidget(DateTimePickerOldIki);
    side->addWidget(BtOldSave);
    side->addWidget(LbOldFiles);
    side->addWidget(Grid2, 1);
    side->addWidget(LbMokytojoFailai);
    side->addWidget(Grid3, 1);
    side->addLayout(fileButtons);

    // The matrix takes the spare width, and the side column keeps the width set by its fixed-width
    // file lists.
    auto* old = new QHBoxLayout(GrpOld);
    old->addLayout(matrix, 1);
    old->addLayout(side);

    auto* fresh = new QHBoxLayout(GrpNew);
    fresh->addWidget(LbNewGaliojimas);
    fresh->addWidget(DateTimePickerNewNuo);
    fresh->addWidget(DateTimePickerNewIki);
    fresh->addWidget(BtNewSave);
    fresh->addStretch(1);

    // The old group takes the spare height, and the new group keeps a single row below it;
    // LoadLessonColumns hides the new group when a lesson is already present.
    auto* window = new QVBoxLayout(this);
    window->addWidget(GrpOld, 1);
    window->addWidget(GrpNew);

    connect(LbOldRefresh, &QPushButton::clicked, this, &TFormMokinioIkeltiPamokosFailai::LbOldRefreshClick);
    connect(BtOldSave, &QPushButton::clicked, this, &TFormMokinioIkeltiPamokosFailai::BtOldSaveClick);
    connect(BtNewSave, &QPushButton::clicked, this, &TFormMokinioIkeltiPamokosFailai::BtNewSaveClick);
    connect(BtAddFile, &QPushButton::clicked, this, &TFormMokinioIkeltiPamokosFailai::BtAddFileClick);
    connect(BtDeleteFile, &QPushButton::clicked, this, &TFormMokinioIkeltiPamokosFailai::BtDeleteFileClick);
    connect(Grid1PrevBtn, &QPushButton::clicked, this, &TFormMokinioIkeltiPamokosFailai::Grid1PrevBtnClick);
    connect(Grid1NextBtn, &QPushButton::clicked, this, &TFormMokinioIkeltiPamokosFailai::Grid1NextBtnClick);
}

// States loaded while the window was hidden wait in AllowList and are painted here, after the base
// class has shown the window.
void TFormMokinioIkeltiPamokosFailai::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ApplyCellStates();
}

// ------------------------------------------------------------------------------------------------
// Loading

void TFormMokinioIkeltiPamokosFailai::ResetUploadPeriod() {
    // Both periods become today's whole day, 00:00:00 to 23:59:59, so start lies before end and
    // passes the save checks unchanged.
    const QDate today = TDateTime::Today().DateTime().date();
    const QDateTime start(today, QTime(0, 0, 0));
    const QDateTime end(today, QTime(23, 59, 59));
    DateTimePickerOldNuo->setDateTime(start);
    DateTimePickerNewNuo->setDateTime(start);
    DateTimePickerOldIki->setDateTime(end);
    DateTimePickerNewIki->setDateTime(end);
}

// Every message and caption comes from Lng; the Text members keep the messages and grid titles
// used later.
void TFormMokinioIkeltiPamokosFailai::ApplyUploadCaptions() {
    TextSaveFailed = Lng(651);
    TextPeriodForAll = Lng(652);
    TextPeriodInvalid = Lng(653);
    TextOpenFailed = Lng(663);
    TextStudent = Lng(664);
    TextFile = Lng(665);
    setWindowTitle(Lng(654));
    GrpOld->setTitle(Lng(655));
    GrpNew->setTitle(Lng(656));
    BtOldSave->setText(Lng(657));
    BtNewSave->setText(Lng(658));
    LbOldGaliojimas->setText(Lng(659));
    LbNewGaliojimas->setText(Lng(660));
    LbOldRefresh->setText(Lng(661));
    LbOldFiles->setText(Lng(662));
    LbMokytojoFailai->setText(Lng(807));
}

// Rebuilds the pupil rows: Grid1 shrinks to its corner cell and Grid2 to its title row. Then one
// row is added per pupil, with the pupil ID kept as the row's object. The lesson columns are
// reloaded afterwards at the last page.
void TFormMokinioIkeltiPamokosFailai::LoadStudentRows() {
    {
        TGridUpdate update(*Grid1);
        // Boxes are removed while the old rows and columns still exist, before the counts shrink.
        ClearCellCheckBoxes();
        Grid1->SetColCount(1);
        Grid1->SetRowCount(1);
        Grid2->SetRowCount(1);
        Grid1->SetColWidths(0, StudentColumnWidth);
        Grid1->SetCells(0, 0, TextStudent);
        if (Query) {
            // Row r holds the r-th pupil the query returns, so three pupils fill rows 1 to 3 and
            // RowCount becomes 4.
            if (Query->Open(MokinioFailaiSql::StudentRows(LessonID)) && !Query->IsEmpty()) {
                int row = 1;
                for (; !Query->Eof(); Query->Next(), ++row) {
                    Grid1->SetRowCount(row + 1);
                    Grid1->SetCells(0, row, Query->AsWideString("Mokinys"));
                    Grid1->SetObjects(0, row, Query->AsInteger("MokinioID"));
                }
            }
            // Closed even when Open failed or found nothing, so the shared Query is free for the
            // next statement.
            Query->Close();
        }
    }
    // Runs after the update block closes, since it opens its own queries and its own grid update.
    ShowLastLessonPage();
}

// Returns the lesson count of the series and whether VesmarExists is above 0; it returns {0,
// false} with no query or no row.
std::pair<int, bool> TFormMokinioIkeltiPamokosFailai::CountLessonSeries() {
    std::pair<int, bool> result{0, false};
    if (!Query) return result;
    if (Query->Open(MokinioFailaiSql::CountLessonSeries(LessonID)) && !Query->IsEmpty()) {
        result.first = Query->AsInteger("Cnt");
        result.second = Query->AsInteger("VesmarExists") > 0;
    }
    Query->Close();
    return result;
}

// Starts at the last two lessons: with 5 lessons the offset is max(0, 5 - 2) = 3, showing lessons
// 4 and 5; with one lesson or none it is 0.
void TFormMokinioIkeltiPamokosFailai::ShowLastLessonPage() {
    LessonCount = CountLessonSeries().first;
    PageSize = 2;
    PageOffset = std::max(0, LessonCount - 2);
    LoadLessonColumns();
}

// Loads one page of lesson columns, keeping each lesson ID as the column's object in row 0. It
// gives every pupil and lesson cell an unticked blue box, then reads the page's states into
// AllowList. These are painted now if the window is visible, otherwise by showEvent.
void TFormMokinioIkeltiPamokosFailai::LoadLessonColumns() {
    QList<int> lessonIds;
    {
        TGridUpdate update(*Grid1);
        ClearCellCheckBoxes();
        Grid1->SetColCount(1);
        // The count is read again on every page, so the paging buttons follow lessons added
        // meanwhile; the flag decides whether the new-lesson group shows.
        const auto [count, lessonPresent] = CountLessonSeries();
        LessonCount = count;
        if (Query) {
            const QFontMetrics titleMetrics(Grid1->horizontalHeader()->font());
            // Each width is the larger of 150 and the title's text width plus 16 pixels, so a
            // 170-pixel title gets 186.
            if (Query->Open(MokinioFailaiSql::LessonPage(LessonID, PageOffset, PageSize)) && !Query->IsEmpty()) {
                int col = 1;
                for (; !Query->Eof(); Query->Next(), ++col) {
                    Grid1->SetColCount(col + 1);
                    const QString title = Query->AsWideString("Vesmar");
                    // The date and both times stay readable in the title.
                    Grid1->SetColWidths(col, std::max(LessonColumnWidth, titleMetrics.horizontalAdvance(title) + 16));
                    Grid1->SetCells(col, 0, title);
                    const int lesson = Query->AsInteger("PamokosID");
                    Grid1->SetObjects(col, 0, lesson);
                    lessonIds << lesson;
                }
            }
            Query->Close();
        }
        // A present lesson hides and disables the group that opens a period for all pupils.
        GrpNew->setVisible(!lessonPresent);
        GrpNew->setEnabled(!lessonPresent);
        // The old-period controls show only while at least one lesson column exists.
        const bool columns = Grid1->ColCount() > 1;
        for (QWidget* w : {static_cast<QWidget*>(DateTimePickerOldNuo), static_cast<QWidget*>(DateTimePickerOldIki),
                           static_cast<QWidget*>(LbOldGaliojimas), static_cast<QWidget*>(BtOldSave)})
            w->setVisible(columns);
        // Boxes are made only after all columns of the page exist, so every cell gets one.
        CreateCellCheckBoxes();
    }
    // Cleared even when no lesson is listed, so states from another page are never painted on this
    // one.
    AllowList.clear();
    if (!lessonIds.isEmpty() && Query) {
        // One entry per lesson and pupil pair that the query returns; Allow and HasFile count as
        // true only when they equal 1.
        if (Query->Open(MokinioFailaiSql::CellStates(lessonIds)) && !Query->IsEmpty()) {
            for (; !Query->Eof(); Query->Next()) {
                AllowList.push_back({Query->AsInteger("PamokosID"), Query->AsInteger("MokinioID"),
                                     Query->AsInteger("Allow") == 1, Query->AsInteger("HasFile") == 1});
            }
        }
        Query->Close();
    }
    // Hidden window: the list waits for showEvent.
    if (isVisible()) ApplyCellStates();
    // Runs after LessonCount and PageOffset are final for this page.
    UpdateLessonPageButtons();
}

// Removes each lesson cell's box and forgets every colour, so cells of dropped rows or columns
// keep no colour.
void TFormMokinioIkeltiPamokosFailai::ClearCellCheckBoxes() {
    for (int col = 1; col < Grid1->ColCount(); ++col)
        for (int row = 1; row < Grid1->RowCount(); ++row) Grid1->RemoveCheckBox(col, row);
    CellColours.clear();
}

// Every pupil and lesson cell gets an unticked box in the no-permission colour, and any earlier
// box there is removed first.
void TFormMokinioIkeltiPamokosFailai::CreateCellCheckBoxes() {
    for (int col = 1; col < Grid1->ColCount(); ++col) {
        for (int row = 1; row < Grid1->RowCount(); ++row) {
            Grid1->RemoveCheckBox(col, row);
            Grid1->AddCheckBox(col, row, false);
            CellColours[{col, row}] = ColorNoPermission;
        }
    }
}

// Paints each loaded state on its cell, then empties the list, so a later call does nothing until
// the next load. An entry whose lesson or pupil is not in the grid is skipped.
void TFormMokinioIkeltiPamokosFailai::ApplyCellStates() {
    if (AllowList.empty()) return;
    ApplyingStates = true;
    {
        TGridUpdate update(*Grid1);
        for (const AllowFtp& entry : AllowList) {
            const int col = ColumnOfLesson(entry.LessonID);
            const int row = RowOfStudent(entry.StudentID);
            if (col < 1 || row < 1) continue;
            // Setting a box from code raises no click: nothing is stored here.
            Grid1->SetCheckBoxState(col, row, entry.Allowed);
            // A file outranks the tick: a cell with a file is lime whether ticked or not;
            // otherwise it is red when allowed and blue when not.
            CellColours[{col, row}] =
                entry.HasFile ? ColorHasFile : (entry.Allowed ? ColorPermission : ColorNoPermission);
        }
    }
    AllowList.clear();
    ApplyingStates = false;
}

// Searches row 0's objects from column 1; -1 means the lesson is not on the current page.
int TFormMokinioIkeltiPamokosFailai::ColumnOfLesson(int lessonId) const {
    for (int col = 1; col < Grid1->ColCount(); ++col)
        if (Grid1->Objects(col, 0) == lessonId) return col;
    return -1;
}

// Searches column 0's objects from row 1; -1 means the pupil is not in the grid.
int TFormMokinioIkeltiPamokosFailai::RowOfStudent(int studentId) const {
    for (int row = 1; row < Grid1->RowCount(); ++row)
        if (Grid1->Objects(0, row) == studentId) return row;
    return -1;
}

// A missing key gives an invalid QColor, which OnGetCellColor reads as no override.
QColor TFormMokinioIkeltiPamokosFailai::CellColour(int col, int row) const {
    const auto found = CellColours.find({col, row});
    return found == CellColours.end() ? QColor() : found->second;
}

// ------------------------------------------------------------------------------------------------
// The selected cell

int TFormMokinioIkeltiPamokosFailai::CellRecord(const QModelIndex& item) {
    // The grid's model has no title row: its rows are the grid's from 1.
    const int col = item.column();
    const int row = item.row() + 1;
    // Only lesson cells in pupil rows have a record; the title row, the pupil column or an index
    // out of range give 0.
    if (!item.isValid() || col < 1 || col >= Grid1->ColCount() || row < 1 || row >= Grid1->RowCount()) return 0;
    const auto cell =
        std::make_pair(static_cast<int>(Grid1->Objects(col, 0)), static_cast<int>(Grid1->Objects(0, row)));
    if (cell.first < 1 || cell.second < 1) return 0;
    // Each distinct lesson and pupil pair gets the next number from 1 and keeps it, with
    // RecordCells[n-1] holding pair n. The first pair asked for is 1, a second distinct pair 2,
    // and the first asked again is still 1, whichever page it now stands on.
    const auto [known, added] = CellRecords.try_emplace(cell, static_cast<int>(RecordCells.size()) + 1);
    if (added) RecordCells.push_back(cell);
    return known->second;
}

// Maps a record back to its pair and finds where that lesson and pupil stand now. A record out of
// range, or a pair off the current page, selects nothing (-1, -1).
void TFormMokinioIkeltiPamokosFailai::ShowCell(int record) {
    int col = -1;
    int row = -1;
    if (record >= 1 && record <= static_cast<int>(RecordCells.size())) {
        const auto [lesson, student] = RecordCells[static_cast<size_t>(record) - 1];
        col = ColumnOfLesson(lesson);
        row = RowOfStudent(student);
    }
    Grid1SelectCell(col, row);
}

// Clears the selection and repaints the old pupil name, then stores the row and IDs of a valid
// cell. It reloads the period and both file lists and settles the pickers, so the loaded values
// count as unchanged.
void TFormMokinioIkeltiPamokosFailai::Grid1SelectCell(int col, int row) {
    Guarded([this, col, row] {
        const int previous = SelectedRow;
        SelectedRow = -1;
        SelectedLessonID = 0;
        SelectedStudentID = 0;
        SelectedPermitted = false;
        // Repainting the old name cell drops its bold underline, which OnGetCellColor draws from
        // SelectedRow.
        if (previous > 0) Grid1->RepaintCell(0, previous);
        const bool chosen = col >= 1 && row >= 1 && col < Grid1->ColCount() && row < Grid1->RowCount();
        if (chosen) {
            SelectedRow = row;
            Grid1->RepaintCell(0, row);
            // Today's day is shown first; LoadUploadPeriod replaces it when the pair has a
            // permission row.
            ResetUploadPeriod();
            SelectedLessonID = static_cast<int>(Grid1->Objects(col, 0));
            SelectedStudentID = static_cast<int>(Grid1->Objects(0, row));
        } else {
            // Nothing chosen: the (disabled) period shows today's, as for a cell without a
            // permission; the new lesson's period is not the cell's and stays as it is.
            const QDate today = TDateTime::Today().DateTime().date();
            DateTimePickerOldNuo->setDateTime(QDateTime(today, QTime(0, 0, 0)));
            DateTimePickerOldIki->setDateTime(QDateTime(today, QTime(23, 59, 59)));
        }
        // LoadUploadPeriod also sets SelectedPermitted, which GridCheckBoxClick reads to tell a
        // new permission from an existing one.
        LoadUploadPeriod();
        LoadStudentUploads();
        LoadCorrectedWorks();
        // The pickers and the save button can be used only while a lesson is chosen.
        for (QWidget* w : PeriodBoxes()) w->setEnabled(SelectedLessonID != 0);
        BtOldSave->setEnabled(SelectedLessonID != 0);
        // Settled after every load, so the values just shown are what Unsaved compares later
        // typing against.
        Boxes.Settled(PeriodBoxes());
    });
}

// The only controls whose edits Unsaved tracks; the new-lesson pickers are not among them.
QList<QWidget*> TFormMokinioIkeltiPamokosFailai::PeriodBoxes() const {
    return {DateTimePickerOldNuo, DateTimePickerOldIki};
}

// Closing goes through Unsaved, which may ask about a typed period; the dialog closes only when
// Unsaved allows it.
void TFormMokinioIkeltiPamokosFailai::reject() {
    if (Unsaved.MayReject()) QDialog::reject();
}

// Empties both file lists and enables "+" and "-" only for a chosen pair. It copies the stored
// period when the pair has a permission row; without one the pickers keep today's day and
// SelectedPermitted stays false.
void TFormMokinioIkeltiPamokosFailai::LoadUploadPeriod() {
    for (TAdvStringGrid* files : {Grid2, Grid3}) {
        files->SetRowCount(1);
        files->SetCells(0, 0, QString());
    }
    StudentUploads.clear();
    CorrectedWorks.clear();
    BtAddFile->setEnabled(false);
    BtDeleteFile->setEnabled(false);
    if (SelectedLessonID == 0 || SelectedStudentID == 0 || !Query) return;
    BtAddFile->setEnabled(true);
    BtDeleteFile->setEnabled(true);
    if (Query->Open(MokinioFailaiSql::UploadPeriod(SelectedLessonID, SelectedStudentID)) && !Query->IsEmpty()) {
        DateTimePickerOldNuo->setDateTime(Query->AsDateTime("FTPIkelimasNuo").DateTime());
        DateTimePickerOldIki->setDateTime(Query->AsDateTime("FTPIkelimasIki").DateTime());
        SelectedPermitted = true;
    }
    Query->Close();
}

void TFormMokinioIkeltiPamokosFailai::LoadStudentUploads() {
    LoadFiles(false);
}

void TFormMokinioIkeltiPamokosFailai::LoadCorrectedWorks() {
    LoadFiles(true);
}

// Fills Grid2 with uploads when corrected is false and Grid3 with corrected works when it is true.
// records[i] matches grid row i + 1, which DownloadFile and BtDeleteFileClick rely on. The title
// shows only when at least one file is listed.
void TFormMokinioIkeltiPamokosFailai::LoadFiles(bool corrected) {
    TAdvStringGrid* grid = corrected ? Grid3 : Grid2;
    std::vector<MokFtpDoc>& records = corrected ? CorrectedWorks : StudentUploads;
    TGridUpdate update(*grid);
    records.clear();
    grid->SetRowCount(1);
    grid->SetCells(0, 0, QString());
    // Drawn anew, the list chooses no file: a row at the same place may be another one.
    ItemChoice::ChooseNothing(grid);
    if (SelectedLessonID == 0 || SelectedStudentID == 0 || !Query) return;
    if (Query->Open(MokinioFailaiSql::StudentFiles(SelectedLessonID, SelectedStudentID, corrected)) &&
        !Query->IsEmpty()) {
        for (; !Query->Eof(); Query->Next()) {
            records.push_back(
                {Query->AsInteger("ID"), Query->AsWideString("FailoVardas"), Query->AsWideString("FailoFTPVardas")});
            // After the push the record count is the row number, so the first file goes to row 1.
            const int row = static_cast<int>(records.size());
            grid->SetRowCount(row + 1);
            grid->SetCells(0, row, records.back().FailoVardas);
            grid->SetObjects(0, row, records.back().ID);
        }
        grid->SetCells(0, 0, TextFile);
    }
    Query->Close();
}

// ------------------------------------------------------------------------------------------------
// Permissions

void TFormMokinioIkeltiPamokosFailai::GridCheckBoxClick(int col, int row) {
    // Handles a tick: it makes the box's cell the panel's cell and puts the tick back if the panel
    // stays elsewhere. Otherwise it stores the permission and recolours the cell.
    Guarded([this, col, row] {
        // Only lesson cells that have a box count; the pupil column and the title row are ignored.
        if (col < 1 || row < 1 || !Grid1->HasCheckBox(col, row)) return;
        const bool ticked = Grid1->CheckBoxState(col, row);
        // The box's cell becomes the chosen one first, asking about a period changed for another
        // cell; kept there (Atšaukti), the box goes back and nothing is stored.
        const QModelIndex cell = Grid1->model()->index(row - 1, col);
        const int record = CellRecord(cell);
        // A click on a box highlights its cell; the space bar toggles the box of the current
        // cell, highlighted or not.
        if (ItemChoice::ChosenIndex(Grid1) != cell) ItemChoice::Choose(Grid1, cell);
        // A differing record means the move to this cell was refused, so the box returns to its
        // state before the click.
        if (CellPanel->Record() != record) {
            Grid1->SetCheckBoxState(col, row, !ticked);
            return;
        }
        Grid1->setFocus();
        // A new permission takes the period the panel shows; an existing one changes only its tick.
        const bool newRow = !SelectedPermitted;
        // A failed or refused store returns before any recolour.
        if (!SetUploadAllowed(static_cast<int>(Grid1->Objects(col, 0)), static_cast<int>(Grid1->Objects(0, row)),
                              ticked))
            return;
        // The first store created a permission row with the shown period, so the pickers now hold
        // stored values.
        if (newRow) {
            SelectedPermitted = true;
            Boxes.Settled(PeriodBoxes());
        }
        // Only blue and red swap; a lime cell, which has a file, keeps its colour whichever way
        // the box goes.
        const QColor colour = CellColour(col, row);
        if (ticked && colour == ColorNoPermission) CellColours[{col, row}] = ColorPermission;
        if (!ticked && colour == ColorPermission) CellColours[{col, row}] = ColorNoPermission;
        Grid1->RepaintCell(col, row);
    });
}

// Stores the tick for the pair together with the old pickers' period, and returns true only when
// the statement ran and was not refused. Zero IDs or no query return false with no message.
bool TFormMokinioIkeltiPamokosFailai::SetUploadAllowed(int lessonId, int studentId, bool allowed) {
    if (lessonId == 0 || studentId == 0 || !Query) return false;
    const bool ran = Query->ExecSQL(MokinioFailaiSql::SetAllowed(
        lessonId, studentId, allowed, Picked(DateTimePickerOldNuo), Picked(DateTimePickerOldIki)));
    // No row changed: the permission stood so already, or it was refused to a teacher switched off
    // or removed, who is told so.
    const bool refused =
        ran && Query->RowsAffected() == 0 && Global::TellWhenTeacherSwitchedOff(this, App().MainConnection);
    Query->Close();
    if (!ran) Global::TellWriteRefused(this, App().MainConnection, TextSaveFailed);
    return ran && !refused;
}

// Converts a picker's value to TDateTime for the SQL builders.
TDateTime TFormMokinioIkeltiPamokosFailai::Picked(const QDateTimeEdit* picker) {
    return TDateTime::FromDateTime(picker->dateTime());
}

// Saves the shown period. It rejects a start not before the end and checks that the pair already
// has a permission. Then it asks whether the period goes to every pupil (Yes) or to this pupil
// only (No); any other answer cancels.
void TFormMokinioIkeltiPamokosFailai::BtOldSaveClick() {
    Guarded([this] {
        // Equal times are rejected too, so 10:00:00 to 10:00:00 shows the invalid-period message.
        if (DateTimePickerOldNuo->dateTime() >= DateTimePickerOldIki->dateTime()) {
            Global::RodytiZinute(this, TextPeriodInvalid, Zinute::Information);
            return;
        }
        // The chosen cell's period: the panel's lesson and pupil.
        CellPanel->Record();
        if (!Query || SelectedLessonID == 0 || SelectedStudentID == 0) return;
        const int lesson = SelectedLessonID;
        const int student = SelectedStudentID;
        // A period belongs to a permission: a pupil without one has no row the period could go
        // to, and the teacher is told so instead of a save that changes nothing.
        const bool read = Query->Open(MokinioFailaiSql::UploadPeriod(lesson, student));
        const bool permitted = read && !Query->IsEmpty();
        Query->Close();
        if (!permitted) {
            // A failed read is reported as an error; a read with no row gives the information that
            // a permission must come first.
            Global::RodytiZinute(this, read ? Lng(PermissionFirstText) : TextSaveFailed,
                                 read ? Zinute::Information : Zinute::Error);
            return;
        }
        const int answer = Global::RodytiZinute(this, TextPeriodForAll, Zinute::Question);
        if (answer != Zinute::Yes && answer != Zinute::No) return;
        // Yes passes 0 as the pupil, and No passes this pupil's ID.
        const bool stored = Query->ExecSQL(MokinioFailaiSql::UpdatePeriod(
            lesson, answer == Zinute::Yes ? 0 : student, Picked(DateTimePickerOldNuo), Picked(DateTimePickerOldIki)));
        // No row changed: the period stood so already, or the save was refused to a teacher
        // switched off or removed, who is told so and keeps the typed period.
        const bool refused =
            stored && Query->RowsAffected() == 0 && Global::TellWhenTeacherSwitchedOff(this, App().MainConnection);
        Query->Close();
        if (refused) return;
        // Settled only on success, so after a failed save the period stays typed and Unsaved still
        // asks about it.
        if (stored)
            Boxes.Settled(PeriodBoxes());
        else
            Global::RodytiZinute(this, TextSaveFailed, Zinute::Error);
    });
}

// Opens the new-lesson period for every pupil row in the grid, then refreshes. It needs a valid
// period, at least one pupil and a query.
void TFormMokinioIkeltiPamokosFailai::BtNewSaveClick() {
    Guarded([this] {
        if (DateTimePickerNewNuo->dateTime() >= DateTimePickerNewIki->dateTime()) {
            Global::RodytiZinute(this, TextPeriodInvalid, Zinute::Information);
            return;
        }
        if (Grid1->RowCount() < 2 || !Query) return;
        // The refresh that follows chooses no cell: a changed period of the chosen one asks first.
        if (!Unsaved.MayGo(UnsavedText::BeforeAnotherPupil)) return;
        QList<int> students;
        // Pupil IDs come from column 0 of rows 1 upward, so three pupil rows give three IDs.
        for (int row = 1; row < Grid1->RowCount(); ++row) students << static_cast<int>(Grid1->Objects(0, row));
        const bool ran = Query->ExecSQL(MokinioFailaiSql::OpenForAll(LessonID, students, Picked(DateTimePickerNewNuo),
                                                                     Picked(DateTimePickerNewIki)));
        // No row: refused to a teacher switched off or removed meanwhile.
        const bool stored = ran && Query->RowsAffected() > 0;
        Query->Close();
        // Success reloads the whole grid through the refresh link's handler.
        if (stored)
            LbOldRefreshClick();
        else
            Global::TellWriteRefused(this, App().MainConnection, TextOpenFailed);
    });
}

// Reloads the pupils and the last page of lessons with no cell chosen. ApplyCellStates then paints
// states that a hidden window left waiting, and does nothing if they were already painted.
void TFormMokinioIkeltiPamokosFailai::LbOldRefreshClick() {
    ReloadWithoutChoice([this] {
        LoadStudentRows();
        ApplyCellStates();
    });
}

// Asks Unsaved first; only when allowed does the panel forget its cell and the reload run under
// Guarded while a DetailPanel::Reload is alive. Returns false when the question kept the current
// cell.
bool TFormMokinioIkeltiPamokosFailai::ReloadWithoutChoice(const std::function<void()>& reload) {
    if (!Unsaved.MayGo(UnsavedText::BeforeAnotherPupil)) return false;
    CellPanel->Forget();
    const DetailPanel::Reload redrawn(*CellPanel);  // afterwards: still nothing chosen
    Guarded(reload);
    return true;
}

// ------------------------------------------------------------------------------------------------
// Files

QString TFormMokinioIkeltiPamokosFailai::FileNameFromPath(const QString& path) {
    return Global::FileNameFromPath(path);
}

void TFormMokinioIkeltiPamokosFailai::Grid2DblClick(int row) {
    DownloadFile(Grid2, StudentUploads, row, true);
}

void TFormMokinioIkeltiPamokosFailai::Grid3DblClick(int row) {
    DownloadFile(Grid3, CorrectedWorks, row, false);
}

// Downloads the chosen file to a path the user picks. The clicked row only rules out the title
// row; the record comes from the grid's chosen row, with row n mapping to records[n-1].
void TFormMokinioIkeltiPamokosFailai::DownloadFile(TAdvStringGrid* grid, const std::vector<MokFtpDoc>& records, int row,
                                                   bool checkName) {
    if (row < 1) return;  // the title row
    const int top = grid->ChosenRow();
    if (top < 1 || top > static_cast<int>(records.size())) return;
    const MokFtpDoc doc = records[static_cast<size_t>(top) - 1];
    // A student's client chose this name: it must name a file of the folder itself.
    if (checkName && !MokinioFailaiSql::IsPlainObjectName(doc.FailoFTPVardas)) {
        Global::RodytiZinute(this, Lng(215), Zinute::Error);
        return;
    }
    // An empty target ends here without a message.
    const QString target = Global::SaveDownloadAs(this, doc.FailoVardas);
    if (target.isEmpty()) return;
    TFTP store;
    store.Port = FtpPort;
    // A failed transfer shows the same text as a rejected name.
    if (!store.DownloadFile(target, doc.FailoFTPVardas, Query, false, true))
        Global::RodytiZinute(this, Lng(215), Zinute::Error);
}

// Adds a corrected work for the chosen cell. It checks for an earlier insert whose answer was
// lost, asks for a file, uploads it and relists Grid3 on success.
void TFormMokinioIkeltiPamokosFailai::BtAddFileClick() {
    Guarded([this] {
        // The chosen cell's lesson and pupil, or nothing.
        if (CellPanel->Record() < 1 || SelectedLessonID == 0 || SelectedStudentID == 0) return;
        // A work whose row's answer was lost is looked up first: found, it is listed and nothing
        // more goes up; still not known, nothing does.
        if (!Unanswered.MayCreate()) return;
        const QString path = FileDialog::OpenFileName(this);
        if (path.isEmpty()) return;
        if (UploadCorrectedWork(path)) LoadCorrectedWorks();
    });
}

// Checks the name, reads the lesson's current topic and homework, and claims a free object name.
// It uploads the file, then inserts the row, and returns true only when exactly one row was
// inserted. A refused insert removes the object; a lost answer is left to Unanswered.
bool TFormMokinioIkeltiPamokosFailai::UploadCorrectedWork(const QString& localPath) {
    return Guarded(false, [&] {
        TAbsDBConnect* connection = App().MainConnection;
        if (!Query || !connection || SelectedLessonID == 0 || SelectedStudentID == 0) return false;
        const QString name = FileNameFromPath(localPath);
        // Refused before anything is sent: a control character could change the transfer's
        // command, and a row cannot hold a character outside the Basic Multilingual Plane.
        if (name.isEmpty() || HasControlCharacter(name)) {
            Global::RodytiZinute(this, Lng(162), Zinute::Error);
            return false;
        }
        if (!FitsRow(name)) {
            Global::RodytiZinute(this, Lng(163), Zinute::Error);
            return false;
        }
        // Both stay 0 when the read finds no row or fails; they become part of the form given to
        // Take.
        int topicId = 0;
        int homeworkId = 0;
        if (Query->Open(VesmarFailaiSql::CurrentTopicAndHomework(static_cast<unsigned int>(SelectedLessonID))) &&
            !Query->IsEmpty()) {
            topicId = Query->AsInteger(0);
            homeworkId = Query->AsInteger(1);
        }
        Query->Close();
        // Two works of one name uploaded within one second (for two students, or from two
        // computers) never share an object: the later one takes the next free second.
        TFTP store;
        store.Port = FtpPort;
        const StoreObjects::Shelf shelf = MokinioFailaiSql::Objects();
        StoreObjects::Claim claim(*connection, Query, store, shelf);
        QSet<QString> used;
        const QString object =
            claim.Take(MokinioFailaiSql::CorrectedWorkForm(SelectedLessonID, topicId, homeworkId, name),
                       TDateTime::Now().DateTime(), used);
        // An empty object means no name could be claimed; either failure shows the same message
        // and stores no row.
        if (object.isEmpty() || !store.UploadFile(localPath, object, Query, false, true)) {
            Global::RodytiZinute(this, Lng(162), Zinute::Error);
            return false;
        }
        const bool ran = Query->ExecSQL(
            MokinioFailaiSql::InsertCorrectedWork(SelectedLessonID, SelectedStudentID, name, object, *connection));
        // A lost answer is kept apart from a refusal, because after a lost answer the row may
        // exist.
        const bool lost = !ran && connection->AnswerLost();
        // Exactly one inserted row counts as recorded.
        const bool recorded = ran && Query->RowsAffected() == 1;
        Query->Close();
        // The claim lets go of the name as it goes, after any look at a lost answer: nothing is
        // sent between the lost answer and the look.
        if (recorded) return true;
        if (!lost) {
            // Refused (an answer of no row: a teacher switched off or removed): the store keeps no
            // work that no row names.
            claim.Release();
            StoreObjects::RemoveUnlessNamed(*connection, Query, store, shelf, object);
            Global::TellWriteRefused(this, connection, Lng(163));
            return false;
        }
        // The row may be stored with only its answer lost: the row naming the object (this
        // upload's own) tells on a new session. Not stored, the object goes; not known, both stay
        // and the next "+" looks first.
        TAbsDBQuery* query = Query;
        // The lookup holds its own copies of the query pointer, the connection and the object
        // name, so it can run after this call returns. It is wrapped in Guarded with an empty
        // optional as its fallback value.
        const UnansweredCreate::LookUp row = [query, connection, object] {
            return Guarded(std::optional<int>(), [&] {
                return UnansweredCreate::FoundId(query,
                                                 MokinioFailaiSql::CorrectedWorkNamingObject(object, *connection));
            });
        };
        // Unanswered gets a lookup that ties the object to its row, a callback that relists Grid3,
        // and one that shows the refused-write message.
        Unanswered.Failed(
            true, StoreObjects::RowLookUp(*connection, query, store, shelf, object, row),
            [this](int) { LoadCorrectedWorks(); },
            [this, connection] { Global::TellWriteRefused(this, connection, Lng(163)); });
        return false;
    });
}

// Deletes the corrected work in Grid3's chosen row: the row first, then the stored object unless
// another row still names it. The list is reloaded whether or not a row was chosen.
void TFormMokinioIkeltiPamokosFailai::BtDeleteFileClick() {
    Guarded([this] {
        const int top = Grid3->ChosenRow();
        if (Query && top >= 1 && top <= static_cast<int>(CorrectedWorks.size())) {
            const MokFtpDoc doc = CorrectedWorks[static_cast<size_t>(top) - 1];
            // The row goes first: a row must never name an object that is gone.
            const bool deleted = Query->ExecSQL(MokinioFailaiSql::DeleteCorrectedWork(doc.ID));
            // No row deleted: gone already, or refused to a teacher switched off or removed, whose
            // work stays, row and file.
            const bool refused =
                deleted && Query->RowsAffected() == 0 && Global::TellWhenTeacherSwitchedOff(this, App().MainConnection);
            Query->Close();
            if (!deleted) {
                Global::RodytiZinute(this, Lng(146), Zinute::Error);
            } else if (!refused && App().MainConnection) {
                TFTP store;
                store.Port = FtpPort;
                // The object goes unless another row still names it.
                StoreObjects::RemoveUnlessNamed(*App().MainConnection, Query, store, MokinioFailaiSql::Objects(),
                                                doc.FailoFTPVardas);
            }
        }
        LoadCorrectedWorks();
    });
}

// ------------------------------------------------------------------------------------------------
// Paging

void TFormMokinioIkeltiPamokosFailai::ShiftLessonPage(bool forward) {
    // Both buttons stay disabled while the page loads; UpdateLessonPageButtons sets them again at
    // the end of LoadLessonColumns.
    Grid1PrevBtn->setEnabled(false);
    Grid1NextBtn->setEnabled(false);
    // Backward stops at 0, so from offset 3 with size 2 it gives 1, then 0. Forward is bounded
    // only by Next being enabled while lessons remain.
    PageOffset = forward ? PageOffset + PageSize : std::max(0, PageOffset - PageSize);
}

// Next stays on while lessons lie past this page: with 5 lessons and offset 3, 3 + 2 is not below
// 5, so Next is off and Prev on.
void TFormMokinioIkeltiPamokosFailai::UpdateLessonPageButtons() {
    Grid1PrevBtn->setEnabled(PageOffset > 0);
    Grid1NextBtn->setEnabled(PageOffset + PageSize < LessonCount);
}

// The shift runs inside the reload, so when Unsaved keeps the current cell the offset stays as it
// was.
void TFormMokinioIkeltiPamokosFailai::Grid1PrevBtnClick() {
    ReloadWithoutChoice([this] {
        ShiftLessonPage(false);
        LoadLessonColumns();
    });
}

// The forward shift also runs inside the reload, so a kept cell leaves the offset and columns as
// they were.
void TFormMokinioIkeltiPamokosFailai::Grid1NextBtnClick() {
    ReloadWithoutChoice([this] {
        ShiftLessonPage(true);
        LoadLessonColumns();
    });
}
