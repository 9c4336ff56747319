// The grid's cells, size, grouping and update bracket. Painting, geometry and input are in
// AdvGridView.cpp.
#include "platform/AdvGrid.h"

#include <QCollator>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <algorithm>

#include "platform/AdvGridModel.h"

// Grid row 0 is the header and data row r is view row r-1 throughout; a new grid has two columns
// (one of them fixed) and two rows, the header and one empty data row.
TAdvStringGrid::TAdvStringGrid(QWidget* parent) : QTableView(parent) {
    setHorizontalHeader(new TAdvGridHeader(this));
    Model = new TAdvGridModel(this);
    Delegate = new TAdvGridDelegate(this);
    setModel(Model);
    setItemDelegate(Delegate);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setMouseTracking(true);
    // Only widths the user drags are kept: the layout code sets ApplyingLayout around its own
    // resizes, and a hidden column's section, shrunk to nothing, never overwrites its stored
    // width.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!ApplyingLayout && section >= 0 && section < Cols && !HiddenCols[section]) Widths[section] = size;
    });
    // Row 0 is the header: its clicks are the grid's clicks on row 0.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (auto clickCell = OnClickCell; clickCell && section >= 0 && section < Cols) clickCell(0, section);
    });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        if (auto dblClickCell = OnDblClickCell; dblClickCell && section >= 0 && section < Cols)
            dblClickCell(0, section);
    });
    // Run through ChangeStructure so the first layout is applied by FinishReset like any later
    // structure change.
    ChangeStructure([this] {
        Cols = 2;
        Widths.assign(2, DefaultColWidth);
        HiddenCols.assign(2, false);
        Rows.resize(2);
        for (GridRow& row : Rows) row.Cells.resize(2);
        FixedColCount = 1;
    });
}

TAdvStringGrid::~TAdvStringGrid() = default;

// --- structure -------------------------------------------------------------------------------

template <class F>
void TAdvStringGrid::ChangeStructure(F&& change) {
    // One model reset covers every structure change until FinishReset; a second change inside
    // BeginUpdate/EndUpdate joins the reset already open instead of beginning another.
    if (!ResetOpen) {
        Model->BeginReset();
        ResetOpen = true;
    }
    change();
    // Inside an update bracket the reset stays open and EndUpdate finishes it.
    if (UpdateDepth == 0) FinishReset();
}

void TAdvStringGrid::FinishReset() {
    // Read before EndReset, because a model reset makes the view drop its current index.
    const int col = Col();
    const int row = Row();
    ResetOpen = false;
    DataDirty = false;
    Model->EndReset();
    // The view forgot spans, widths, heights and hidden rows with the reset, so the stored layout
    // is put back.
    ApplyLayout();
    // The keys go on from the cell they were on, but the cell is not highlighted: drawn anew, it
    // may hold another record, and nothing is chosen for the user (ItemChoice.h).
    if (col >= 0 && row >= 1 && col < Cols && row < RowCount() && IsRowVisible(row))
        selectionModel()->setCurrentIndex(Model->index(row - 1, col), QItemSelectionModel::NoUpdate);
}

// Pushes the stored widths, hidden columns, row heights, group-header spans and collapsed rows
// into the view; ApplyingLayout keeps the resize handler from recording these widths as the
// user's.
void TAdvStringGrid::ApplyLayout() {
    ApplyingLayout = true;
    for (int c = 0; c < Cols; ++c) {
        setColumnHidden(c, HiddenCols[c]);
        if (!HiddenCols[c]) setColumnWidth(c, Widths[c]);
    }
    clearSpans();
    const int textCol = NodeTextColumn();
    for (int r = 1; r < RowCount(); ++r) {
        setRowHeight(r - 1, Rows[r].Height);
        // A group header's text spans from the text column to the last column: with 5 columns and
        // text column 1, the span is 4 wide.
        if (Rows[r].Node && Cols - textCol > 1) setSpan(r - 1, textCol, 1, Cols - textCol);
        setRowHidden(r - 1, !IsRowVisible(r));
    }
    ApplyingLayout = false;
}

void TAdvStringGrid::BeginUpdate() {
    // Calls nest; only the EndUpdate matching the outermost BeginUpdate does the work.
    ++UpdateDepth;
}

void TAdvStringGrid::EndUpdate() {
    // An unmatched EndUpdate is ignored rather than driving the depth below zero.
    if (UpdateDepth == 0) return;
    if (--UpdateDepth > 0) return;
    if (ResetOpen) {
        FinishReset();
    } else if (DataDirty) {
        DataDirty = false;
        Model->AllChanged();
    }
    viewport()->update();
}

void TAdvStringGrid::CellChanged(int col, int row) {
    // Changes during an update or an open reset are only flagged, and the flag is answered once by
    // EndUpdate.
    if (UpdateDepth > 0 || ResetOpen) {
        DataDirty = true;
        return;
    }
    Model->CellChanged(col, row);
}

void TAdvStringGrid::RepaintRow(int row) {
    if (UpdateDepth > 0 || ResetOpen) {
        DataDirty = true;
        return;
    }
    // Rows outside the grid are ignored.
    if (row >= 0 && row < RowCount()) Model->RowChanged(row);
}

void TAdvStringGrid::RepaintCell(int col, int row) {
    if (CellAt(col, row)) CellChanged(col, row);
}

int TAdvStringGrid::RowCount() const {
    return static_cast<int>(Rows.size());
}

void TAdvStringGrid::SetRowCount(int count) {
    // At least the header row always stays; rows added get one cell per current column.
    count = std::max(1, count);
    if (count == RowCount()) return;
    ChangeStructure([&] {
        const size_t old = Rows.size();
        Rows.resize(count);
        for (size_t r = old; r < Rows.size(); ++r) Rows[r].Cells.resize(Cols);
    });
}

int TAdvStringGrid::ColCount() const {
    return Cols;
}

void TAdvStringGrid::SetColCount(int count) {
    // At least one column stays; the fixed columns are cut back when the grid gets narrower than
    // them.
    count = std::max(1, count);
    if (count == Cols) return;
    ChangeStructure([&] {
        Cols = count;
        Widths.resize(Cols, DefaultColWidth);
        HiddenCols.resize(Cols, false);
        for (GridRow& row : Rows) row.Cells.resize(Cols);
        FixedColCount = std::min(FixedColCount, Cols);
    });
}

int TAdvStringGrid::FixedCols() const {
    return FixedColCount;
}

void TAdvStringGrid::SetFixedCols(int count) {
    // Clamped to 0..Cols, so a count of 9 on a 4-column grid fixes all 4.
    FixedColCount = std::clamp(count, 0, Cols);
    if (UpdateDepth > 0 || ResetOpen)
        DataDirty = true;
    else
        Model->AllChanged();
}

// Out-of-range columns read as width 0.
int TAdvStringGrid::ColWidths(int col) const {
    return col >= 0 && col < Cols ? Widths[col] : 0;
}

void TAdvStringGrid::SetColWidths(int col, int width) {
    if (col < 0 || col >= Cols) return;
    // The width is stored even for a hidden column or during an open reset; UnHideColumn or
    // ApplyLayout puts it on screen later.
    Widths[col] = std::max(0, width);
    if (!ResetOpen && !HiddenCols[col]) {
        ApplyingLayout = true;
        setColumnWidth(col, Widths[col]);
        ApplyingLayout = false;
    }
}

int TAdvStringGrid::RowHeights(int row) const {
    // The header row's height is the header view's, not a stored one; it cannot be set through
    // SetRowHeights.
    if (row == 0) return horizontalHeader()->height();
    return row > 0 && row < RowCount() ? Rows[row].Height : 0;
}

void TAdvStringGrid::SetRowHeights(int row, int height) {
    if (row < 1 || row >= RowCount()) return;
    Rows[row].Height = std::max(0, height);
    if (!ResetOpen) setRowHeight(row - 1, Rows[row].Height);
}

// Hidden columns, and fixed ones unless doFixedCols, keep their widths; a column takes its widest
// content but at least 8 pixels, plus padding (content 3, padding 4 gives 12).
void TAdvStringGrid::AutoSizeColumns(bool doFixedCols, int padding) {
    for (int c = 0; c < Cols; ++c) {
        if ((c < FixedColCount && !doFixedCols) || HiddenCols[c]) continue;
        int width = ContentWidth(c, 0);
        for (int r = 1; r < RowCount(); ++r) {
            if (Rows[r].Node) continue;  // a group header's text spans the row
            width = std::max(width, ContentWidth(c, r));
        }
        SetColWidths(c, std::max(width, 8) + padding);
    }
}

void TAdvStringGrid::HideColumn(int col) {
    if (col < 0 || col >= Cols || HiddenCols[col]) return;
    HiddenCols[col] = true;
    // During an open reset only the flag is set; ApplyLayout hides the column when the reset ends.
    if (ResetOpen) return;
    ApplyingLayout = true;
    setColumnHidden(col, true);
    ApplyingLayout = false;
}

void TAdvStringGrid::UnHideColumn(int col) {
    if (col < 0 || col >= Cols || !HiddenCols[col]) return;
    HiddenCols[col] = false;
    if (ResetOpen) return;
    ApplyingLayout = true;
    setColumnHidden(col, false);
    // The stored width is put back because the hidden section was shrunk to nothing.
    setColumnWidth(col, Widths[col]);
    ApplyingLayout = false;
}

void TAdvStringGrid::UnHideColumnsAll() {
    for (int c = 0; c < Cols; ++c) UnHideColumn(c);
}

bool TAdvStringGrid::IsHiddenColumn(int col) const {
    return col >= 0 && col < Cols && HiddenCols[col];
}

void TAdvStringGrid::AutoSizeRows(bool doFixedRows, int padding) {
    // Only data rows are sized, each to at least the font height plus 6 pixels before padding.
    Q_UNUSED(doFixedRows);  // the header row sizes itself to its texts
    const int minimum = fontMetrics().height() + 6;
    for (int r = 1; r < RowCount(); ++r) {
        int height = minimum;
        for (int c = 0; c < Cols; ++c) height = std::max(height, ContentHeight(c, r));
        SetRowHeights(r, height + padding);
    }
}

// --- cells -----------------------------------------------------------------------------------

const TAdvStringGrid::Cell* TAdvStringGrid::CellAt(int col, int row) const {
    // Row 0 is the header row, so header cells are reachable here as well; anything out of range
    // is null.
    if (row < 0 || row >= RowCount() || col < 0 || col >= Cols) return nullptr;
    return &Rows[row].Cells[col];
}

// The cast only strips the const that CellAt adds; the cells belong to Rows of this grid.
TAdvStringGrid::Cell* TAdvStringGrid::MutableCell(int col, int row) {
    return const_cast<Cell*>(CellAt(col, row));
}

QString TAdvStringGrid::Cells(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    return cell ? cell->Text : QString();
}

void TAdvStringGrid::SetCells(int col, int row, const QString& text) {
    // The model hears of a change only when the value really differs, and this holds for the other
    // setters below too.
    if (Cell* cell = MutableCell(col, row); cell && cell->Text != text) {
        cell->Text = text;
        CellChanged(col, row);
    }
}

qintptr TAdvStringGrid::Objects(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    return cell ? cell->Object : 0;
}

void TAdvStringGrid::SetObjects(int col, int row, qintptr object) {
    if (Cell* cell = MutableCell(col, row); cell && cell->Object != object) {
        cell->Object = object;
        CellChanged(col, row);
    }
}

void TAdvStringGrid::Clear() {
    // Empties every cell, header row included, with its radio group, check box, button and
    // comment, but keeps the row and column counts.
    for (GridRow& row : Rows)
        for (Cell& cell : row.Cells) cell = Cell();
    if (UpdateDepth > 0 || ResetOpen)
        DataDirty = true;
    else
        Model->AllChanged();
}

void TAdvStringGrid::AddRadio(int col, int row, bool vertical, const QStringList& items) {
    if (Cell* cell = MutableCell(col, row)) {
        // Index -1: no item of the new group is chosen yet.
        cell->RadioGroup = Radio{items, vertical, -1};
        CellChanged(col, row);
    }
}

bool TAdvStringGrid::IsRadio(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    return cell && cell->RadioGroup.has_value();
}

int TAdvStringGrid::RadioIdx(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    return cell && cell->RadioGroup ? cell->RadioGroup->Index : -1;
}

void TAdvStringGrid::SetRadioIdx(int col, int row, int index) {
    Cell* cell = MutableCell(col, row);
    // Ignored on a cell without a radio group, so it never adds one.
    if (!cell || !cell->RadioGroup || cell->RadioGroup->Index == index) return;
    cell->RadioGroup->Index = index;
    CellChanged(col, row);
}

void TAdvStringGrid::RemoveRadio(int col, int row) {
    if (Cell* cell = MutableCell(col, row); cell && cell->RadioGroup) {
        cell->RadioGroup.reset();
        CellChanged(col, row);
    }
}

void TAdvStringGrid::AddCheckBox(int col, int row, bool state) {
    if (Cell* cell = MutableCell(col, row)) {
        cell->CheckBox = state;
        CellChanged(col, row);
    }
}

bool TAdvStringGrid::HasCheckBox(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    return cell && cell->CheckBox.has_value();
}

bool TAdvStringGrid::CheckBoxState(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    // A cell without a check box reads as unchecked.
    return cell && cell->CheckBox.value_or(false);
}

void TAdvStringGrid::SetCheckBoxState(int col, int row, bool state) {
    // Only an existing check box changes; this never adds one.
    if (Cell* cell = MutableCell(col, row); cell && cell->CheckBox && *cell->CheckBox != state) {
        cell->CheckBox = state;
        CellChanged(col, row);
    }
}

void TAdvStringGrid::RemoveCheckBox(int col, int row) {
    if (Cell* cell = MutableCell(col, row); cell && cell->CheckBox) {
        cell->CheckBox.reset();
        CellChanged(col, row);
    }
}

void TAdvStringGrid::AddButton(int col, int row, int width, int height, const QString& caption, Qt::Alignment hAlign,
                               Qt::Alignment vAlign) {
    if (Cell* cell = MutableCell(col, row)) {
        cell->CellButton = Button{caption, width, height, hAlign, vAlign};
        CellChanged(col, row);
    }
}

bool TAdvStringGrid::HasButton(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    return cell && cell->CellButton.has_value();
}

void TAdvStringGrid::RemoveButton(int col, int row) {
    if (Cell* cell = MutableCell(col, row); cell && cell->CellButton) {
        cell->CellButton.reset();
        CellChanged(col, row);
    }
}

void TAdvStringGrid::AddComment(int col, int row, const QString& comment) {
    if (Cell* cell = MutableCell(col, row); cell && cell->CommentText != comment) {
        cell->CommentText = comment;
        CellChanged(col, row);
    }
}

void TAdvStringGrid::RemoveComment(int col, int row) {
    // An empty comment counts as none, so HasComment turns false.
    AddComment(col, row, QString());
}

bool TAdvStringGrid::HasComment(int col, int row) const {
    return !Comment(col, row).isEmpty();
}

QString TAdvStringGrid::Comment(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    return cell ? cell->CommentText : QString();
}

void TAdvStringGrid::SetRichText(int col, int row, bool rich) {
    if (Cell* cell = MutableCell(col, row); cell && cell->Rich != rich) {
        cell->Rich = rich;
        CellChanged(col, row);
    }
}

bool TAdvStringGrid::IsRichText(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    return cell && cell->Rich;
}

void TAdvStringGrid::SetEditable(int col, int row, bool editable) {
    // Editability is read on demand by IsEditable, so no repaint is requested.
    if (Cell* cell = MutableCell(col, row)) cell->Editable = editable;
}

bool TAdvStringGrid::IsEditable(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    // Besides its own flag, a cell is editable only in a data row, outside the fixed columns,
    // outside a group header and without a radio group, check box or button.
    return cell && row > 0 && col >= FixedColCount && !Rows[row].Node && cell->Editable && !cell->RadioGroup &&
           !cell->CheckBox && !cell->CellButton;
}

// --- grouping --------------------------------------------------------------------------------

namespace {

// Trims, strips the prefix and suffix once each, and trims again: " €12 " with prefix "€" gives
// "12".
QString SortKey(const QString& text, const QString& prefix, const QString& suffix) {
    QString key = text.trimmed();
    if (!prefix.isEmpty() && key.startsWith(prefix)) key.remove(0, prefix.size());
    if (!suffix.isEmpty() && key.endsWith(suffix)) key.chop(suffix.size());
    return key.trimmed();
}

int CompareKeys(const QString& a, const QString& b, TSortStyle style) {
    static const QCollator collator;
    auto numeric = [](const QString& s, bool* ok) {
        // The default locale's number form is tried first, then the C form.
        double v = QLocale().toDouble(s, ok);
        if (!*ok) v = s.toDouble(ok);
        return v;
    };
    switch (style) {
        case ssAlphabetic:
            return QString::compare(a, b, Qt::CaseSensitive);
        case ssAlphaNoCase:
            return QString::compare(a, b, Qt::CaseInsensitive);
        case ssNumeric: {
            bool okA = false, okB = false;
            const double va = numeric(a, &okA), vb = numeric(b, &okB);
            // Two numbers compare by value; a number sorts before a text, and two texts count as
            // equal.
            return okA && okB ? (va < vb ? -1 : va > vb ? 1 : 0) : okA ? -1 : okB ? 1 : 0;
        }
        case ssAutomatic: {
            bool okA = false, okB = false;
            const double va = numeric(a, &okA), vb = numeric(b, &okB);
            // Both numeric: by value, so "9" comes before "10"; otherwise the collator decides,
            // whose order would put "10" first.
            if (okA && okB) return va < vb ? -1 : va > vb ? 1 : 0;
            return collator.compare(a, b);
        }
        case ssUnicode:
            break;
    }
    return collator.compare(a, b);
}

}  // namespace

int TAdvStringGrid::NodeTextColumn() const {
    // Group headers write their text in column 1 so that a fixed column 0 stays blank, or in
    // column 0 when it is the only one.
    return Cols > 1 ? 1 : 0;
}

void TAdvStringGrid::Group(int col) {
    // Any earlier grouping is undone first; grouping needs two columns because one must remain to
    // show the headers.
    UnGroup();
    if (col < 0 || col >= Cols || Cols < 2) return;
    TSortStyle style = ssAutomatic;
    QString prefix, suffix;
    // OnGetFormat may change the comparison style and the prefix and suffix stripped from every
    // key.
    if (auto format = OnGetFormat) format(col, style, prefix, suffix);

    ChangeStructure([&] {
        // The data rows are moved out and rebuilt behind the header row, which stays in place.
        std::vector<GridRow> body(std::make_move_iterator(Rows.begin() + 1), std::make_move_iterator(Rows.end()));
        Rows.resize(1);
        auto key = [&](const GridRow& row) { return SortKey(row.Cells[col].Text, prefix, suffix); };
        if (SortSettings.AutoSortForGrouping) {
            // A stable sort keeps the existing order of rows with equal keys; blank keys go last
            // or first as BlankPosLast says.
            std::stable_sort(body.begin(), body.end(), [&](const GridRow& a, const GridRow& b) {
                const QString ka = key(a), kb = key(b);
                if (ka.isEmpty() || kb.isEmpty()) {
                    if (ka.isEmpty() == kb.isEmpty()) return false;
                    return SortSettings.BlankPosLast ? kb.isEmpty() : ka.isEmpty();
                }
                return CompareKeys(ka, kb, style) < 0;
            });
        }
        // Take the column out of every row.
        auto takeColumn = [&](GridRow& row) {
            row.Grouped = std::move(row.Cells[col]);
            row.Cells.erase(row.Cells.begin() + col);
        };
        takeColumn(Rows[0]);
        for (GridRow& row : body) takeColumn(row);
        // The grouped column's width is dropped here; UnGroup brings it back at the default width.
        Widths.erase(Widths.begin() + col);
        GroupedColHidden = HiddenCols[col];
        HiddenCols.erase(HiddenCols.begin() + col);
        --Cols;
        // When the taken column was a fixed one, the count of fixed columns drops so the same
        // columns stay fixed.
        GroupTookFixedCol = col < FixedColCount;
        if (GroupTookFixedCol) --FixedColCount;

        // Blank texts gather under a header of their own, unless nothing else has a text either.
        const bool anyText = std::any_of(body.begin(), body.end(), [&](const GridRow& row) {
            return !SortKey(row.Grouped.Text, prefix, suffix).isEmpty();
        });
        const int textCol = NodeTextColumn();
        bool first = true;
        QString current;
        for (GridRow& row : body) {
            const QString text = SortKey(row.Grouped.Text, prefix, suffix);
            // A header opens each run of equal keys, and a key that comes back after another one
            // gets a second header when the rows were not sorted; keys A, A, blank, B give [A] row
            // row [blank] row [B] row, and with no key anywhere no header is made.
            if ((anyText || !text.isEmpty()) && (first || text != current)) {
                GridRow node;
                node.Node = true;
                node.Cells.resize(Cols);
                // The header shows the trimmed original text, prefix and suffix included, although
                // the runs are told apart by the stripped key.
                node.Cells[textCol].Text = row.Grouped.Text.trimmed();
                Rows.push_back(std::move(node));
            }
            first = false;
            current = text;
            Rows.push_back(std::move(row));
        }
        // Set inside the change so UnGroup knows where to put the column back.
        GroupedCol = col;
    });
}

void TAdvStringGrid::UnGroup() {
    if (GroupedCol < 0) return;
    ChangeStructure([&] {
        // The group headers go first, so every remaining row has a taken cell to give back.
        std::erase_if(Rows, [](const GridRow& row) { return row.Node; });
        for (GridRow& row : Rows) {
            // Each row, header row included, gets its grouped cell back at the position it was
            // taken from.
            row.Cells.insert(row.Cells.begin() + GroupedCol, std::move(row.Grouped));
            row.Grouped = Cell();
        }
        Widths.insert(Widths.begin() + GroupedCol, DefaultColWidth);
        HiddenCols.insert(HiddenCols.begin() + GroupedCol, GroupedColHidden);
        GroupedColHidden = false;
        ++Cols;
        if (GroupTookFixedCol) ++FixedColCount;
        GroupTookFixedCol = false;
        GroupedCol = -1;
    });
}

int TAdvStringGrid::GroupColumn() const {
    return GroupedCol;
}

bool TAdvStringGrid::IsNode(int row) const {
    return row > 0 && row < RowCount() && Rows[row].Node;
}

bool TAdvStringGrid::IsNodeExpanded(int row) const {
    return IsNode(row) && Rows[row].Expanded;
}

void TAdvStringGrid::ContractNode(int row) {
    SetNodeExpanded(row, false);
}

void TAdvStringGrid::ExpandNode(int row) {
    SetNodeExpanded(row, true);
}

void TAdvStringGrid::SetNodeExpanded(int row, bool expanded) {
    // Only group headers expand or collapse, and an unchanged state does nothing.
    if (!IsNode(row) || Rows[row].Expanded == expanded) return;
    Rows[row].Expanded = expanded;
    // During an open reset the state is only stored; ApplyLayout hides the rows through
    // IsRowVisible when the reset ends.
    if (ResetOpen) return;
    // The header's rows are those after it up to the next header or the end of the grid.
    for (int r = row + 1; r < RowCount() && !Rows[r].Node; ++r) setRowHidden(r - 1, !expanded);
    RepaintRow(row);
}

bool TAdvStringGrid::IsRowVisible(int row) const {
    // The header row is always visible and rows outside the grid never are.
    if (row <= 0 || row >= RowCount()) return row == 0;
    if (Rows[row].Node) return true;
    // A data row follows the nearest group header above it; a row with no header above is shown.
    for (int r = row - 1; r > 0; --r)
        if (Rows[r].Node) return Rows[r].Expanded;
    return true;
}
