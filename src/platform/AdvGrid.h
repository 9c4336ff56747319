#pragma once
// The string grid the lesson sheets are built on: a table of text cells addressed (column,
// row), each with an integer object, optionally a radio group, a check box or a button, a
// comment, and an editable flag. Row 0 is the header (shown as the view's column header);
// columns 0 to FixedCols-1 are fixed (painted as such, never edited). Grouping on a column turns
// that column into group header rows (node rows that can be contracted and expanded) and removes
// it, so every column right of it moves one left.
//
// The owner paints and answers through event members (std::function), called with the grid's
// own argument order:
//
//   grid->OnGetCellColor = [](int ARow, int ACol, TGridDrawState, QColor& ABrush, TGridFont& AFont) {
//       if (ARow == 0) AFont.Font.setBold(true);
//   };
//   grid->OnRadioClick = [](int ACol, int ARow, int AIdx) { ... };  // item already selected
//
// Keyboard: the arrow keys move between cells; the space bar selects the next item of a radio
// cell (the only item of a one-item radio), toggles a check box, presses a cell's button, or
// contracts and expands a group header row. A typed key or a double click starts the editor of
// an editable cell; Enter or leaving the cell ends it and raises OnEditCellDone (Tab in the
// editor of a grid that Tab leaves ends it and goes on to the next control). OnKeyDown sees
// every key first and may take it (set the key to 0), which stops all of the above. With
// KeyStopsOnInputsOnly the keys stop only on the cells the user can act on.
//
// Mouse: OnClickCell and OnDblClickCell report (row, column) for every cell, the header row 0
// included. OnSelectCell is asked before the user moves the current cell (mouse or keyboard,
// never for FocusCell) and may refuse the move.
//
// Columns keep their indices when hidden (HideColumn): every accessor, event and rectangle
// speaks of real columns, so a click on the column right of three hidden ones reports its own
// index, not one counted among the visible columns.
//
// Texts are plain: a cell shows, measures and hints exactly its text. A cell marked with
// SetRichText holds mini-markup (MiniHtml.h) and is drawn as rich text, in the header row too.
//
// Bulk changes go between BeginUpdate and EndUpdate; outside them every change shows at once.
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <optional>
#include <vector>

class TAdvGridModel;
class TAdvGridDelegate;

// Sort styles of the sort-format event (used when rows are sorted for grouping).
enum TSortStyle { ssAutomatic, ssAlphabetic, ssAlphaNoCase, ssNumeric, ssUnicode };

// Editors of the editor-type event.
enum TEditorType { edNormal, edUniEdit, edNumeric, edFloat };

// How the user selects: one cell, the whole row of the current cell, or a run of whole rows
// (shift-click or shift and the arrow keys extend it).
enum TGridSelectMode { smCell, smRow, smRowRange };

// Draw state of a cell passed to the colour event: a combination of these flags.
enum TGridDrawStateFlag { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = int;

// The font of a cell as the colour event may change it: face, size, style and text colour.
struct TGridFont {
    QFont Font;
    QColor Color;
};

// Named colours, as the sheets use them.
namespace GridColors {
inline const QColor clRed{0xFF, 0x00, 0x00};
inline const QColor clYellow{0xFF, 0xFF, 0x00};
inline const QColor clTeal{0x00, 0x80, 0x80};
inline const QColor clMoneyGreen{0xC0, 0xDC, 0xC0};
inline const QColor clWhite{0xFF, 0xFF, 0xFF};
inline const QColor clBlack{0x00, 0x00, 0x00};
inline const QColor clBlue{0x00, 0x00, 0xFF};
inline const QColor clLime{0x00, 0xFF, 0x00};
// The system colour of an active caption's gradient end, as the desktop's default scheme has it.
inline const QColor clGradientActiveCaption{0xB9, 0xD1, 0xEA};
}  // namespace GridColors

// Sorting used by grouping. Blank texts gather at the end (BlankPosLast) or the start, under a
// header row with no text; when no row has a text there is no header row at all.
struct TGridSortSettings {
    bool AutoFormat = true;
    bool AutoSortForGrouping = true;
    bool IgnoreBlanks = false;
    bool BlankPosLast = true;
    int Column = 0;
};

class TAdvStringGrid : public QTableView {
    Q_OBJECT

public:
    // A radio index outside the items (such as -1 or 9) means nothing is selected.
    static constexpr int DefaultColWidth = 64;
    static constexpr int DefaultRowHeight = 22;

    explicit TAdvStringGrid(QWidget* parent = nullptr);
    ~TAdvStringGrid() override;

    // --- events (empty = not handled) ---
    std::function<void(int ACol, TSortStyle& AStyle, QString& APrefix, QString& ASuffix)> OnGetFormat;
    std::function<void(int ACol, int ARow, TEditorType& AEditor)> OnGetEditorType;
    std::function<void(int ACol, int ARow, int AIdx)> OnRadioClick;        // after the item was selected
    std::function<void(int ACol, int ARow, bool AState)> OnCheckBoxClick;  // after the box was toggled
    std::function<void(int ARow, int ACol, Qt::Alignment& HAlign, Qt::Alignment& VAlign)> OnGetAlignment;
    std::function<void(int ARow, int ACol, TGridDrawState AState, QColor& ABrush, TGridFont& AFont)> OnGetCellColor;
    std::function<void(int ACol, int ARow)> OnButtonClick;
    std::function<void(int ACol, int ARow)> OnEditCellDone;  // an edit of the cell was ended (not cancelled)
    std::function<void(int ARow, int ACol, QString& AHint)> OnGridHint;
    std::function<void(int ARow, int ACol)> OnClickCell;     // a click released on the cell it pressed
    std::function<void(int ARow, int ACol)> OnDblClickCell;  // after the grid's own handling
    // Before the user moves the current cell there; clear ACanSelect to keep it where it is.
    std::function<void(int ACol, int ARow, bool& ACanSelect)> OnSelectCell;
    // Before the grid handles a key (a Qt::Key); set AKey to 0 to take it.
    std::function<void(int& AKey, Qt::KeyboardModifiers AShift)> OnKeyDown;

    // --- size ---
    int RowCount() const;
    void SetRowCount(int count);  // at least 1 (the header row)
    int ColCount() const;
    void SetColCount(int count);  // at least 1
    int FixedCols() const;
    void SetFixedCols(int count);
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    // Fits every shown column (fixed ones only with doFixedCols) to its widest content plus
    // padding; hidden columns stay hidden at their widths.
    void AutoSizeColumns(bool doFixedCols, int padding);
    // A hidden column keeps its cells, objects and width; showing it again brings it back as it
    // was. Structure changes (column count, grouping) keep each column's hidden state.
    void HideColumn(int col);
    void UnHideColumn(int col);
    void UnHideColumnsAll();
    bool IsHiddenColumn(int col) const;
    // Fits every row (row 0 only with doFixedRows) to its highest content plus padding.
    void AutoSizeRows(bool doFixedRows, int padding);

    // --- cells; every accessor ignores (or answers empty for) a cell outside the grid ---
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    qintptr Objects(int col, int row) const;
    void SetObjects(int col, int row, qintptr object);
    // Empties every cell (text, object, radio, check box, button, comment, editable flag); the
    // size stays.
    void Clear();

    void AddRadio(int col, int row, bool vertical, const QStringList& items);
    bool IsRadio(int col, int row) const;
    int RadioIdx(int col, int row) const;  // -1 when the cell has no radio
    void SetRadioIdx(int col, int row, int index);
    void RemoveRadio(int col, int row);

    void AddCheckBox(int col, int row, bool state);
    bool HasCheckBox(int col, int row) const;
    bool CheckBoxState(int col, int row) const;
    void SetCheckBoxState(int col, int row, bool state);
    void RemoveCheckBox(int col, int row);

    void AddButton(int col, int row, int width, int height, const QString& caption, Qt::Alignment hAlign,
                   Qt::Alignment vAlign);
    bool HasButton(int col, int row) const;
    void RemoveButton(int col, int row);

    // An empty comment counts as none.
    void AddComment(int col, int row, const QString& comment);
    void RemoveComment(int col, int row);
    bool HasComment(int col, int row) const;
    QString Comment(int col, int row) const;

    // A rich-text cell holds mini-markup and is drawn, sized and hinted as rich text; any other
    // cell shows its text as typed. Clear unmarks every cell.
    void SetRichText(int col, int row, bool rich);
    bool IsRichText(int col, int row) const;

    // Cells are read-only until made editable; fixed cells, row 0, group header rows and cells
    // with a radio, check box or button are never edited.
    void SetEditable(int col, int row, bool editable);
    bool IsEditable(int col, int row) const;  // whether the cell can be edited now

    // --- grouping and node rows ---
    // Sorts the rows by the column's text (sort-format event, sort settings), puts a group header
    // row before each run of one text, and removes the column. Grouping again first un-groups.
    void Group(int col);
    // Removes the group header rows and puts the grouped column back where it was, with the
    // texts and objects its rows had. Rows keep their grouped order.
    void UnGroup();
    int GroupColumn() const;  // -1 when not grouped
    bool IsNode(int row) const;
    bool IsNodeExpanded(int row) const;
    void ContractNode(int row);
    void ExpandNode(int row);
    bool IsRowVisible(int row) const;

    // --- painting ---
    void BeginUpdate();
    void EndUpdate();  // shows what changed since the outermost BeginUpdate
    void RepaintRow(int row);
    void RepaintCell(int col, int row);
    bool HintShowCells = false;  // the hint starts as the cell's text
    // A click toggles a cell's check box anywhere in the cell (false) or only on the box itself
    // (true), so that the rest of the cell selects it without changing the box. The space bar
    // toggles the current cell's box either way.
    bool CheckBoxClickOnBoxOnly = false;
    TGridSortSettings SortSettings;

    // The keyboard's cursor stops only on input cells (IsInputCell): the arrow keys, Home, End,
    // Page Up and Page Down (and Tab while the grid moves with it) pass over every other cell and
    // over group header rows, and focus coming in by Tab or Shift+Tab (or by any other way but
    // the mouse into a grid without a current cell) puts the cursor on the first input cell right
    // of the fixed columns when the current cell is not an input cell. Off: every cell is a stop.
    bool KeyStopsOnInputsOnly = false;
    // A shown cell of a student row (not the header, not a group header) that holds a radio, a
    // check box or a button, or that can be edited.
    bool IsInputCell(int col, int row) const;

    // --- selection ---
    TGridSelectMode SelectMode() const;
    void SetSelectMode(TGridSelectMode mode);
    // The colour selected cells are painted with. Until one is set, a selected cell starts from
    // the palette's highlight and the colour event may change it; a set colour paints every
    // selected cell over the colour event's brush, with the cell's usual text colour.
    QColor SelectionColor() const;
    void SetSelectionColor(const QColor& color);

    // The cell a command on one record acts on: the current cell while it is highlighted (in the
    // row modes, while its row is); -1 for both when nothing is chosen (ItemChoice.h). Rows count
    // as Row() counts them. In the row modes the current row is drawn framed, so that the teacher
    // sees which of several highlighted rows a command takes.
    int ChosenRow() const;
    int ChosenCol() const;

    // Ends an edit open in the grid as leaving its cell does: the text typed goes into the cell and
    // OnEditCellDone follows. Nothing when no edit is open. For a window that is left in a way that
    // takes no focus from the editor (a tab, a button, closing).
    void EndEdit();

    // --- current cell and geometry (viewport coordinates), for callers and tests ---
    int Col() const;
    int Row() const;
    void FocusCell(int col, int row);
    QRect CellRect(int col, int row) const;                 // empty for row 0 and hidden rows
    QRect RadioItemRect(int col, int row, int item) const;  // empty when there is no such item
    QRect ButtonRect(int col, int row) const;
    QRect CheckBoxRect(int col, int row) const;
    QRect NodeRect(int row) const;  // the contract/expand glyph of a group header row

    // For the view's delegate and model.
    struct Radio {
        QStringList Items;
        bool Vertical = false;
        int Index = -1;
    };
    struct Button {
        QString Caption;
        int Width = 0;
        int Height = 0;
        Qt::Alignment HAlign = Qt::AlignLeft;
        Qt::Alignment VAlign = Qt::AlignTop;
    };
    struct Cell {
        QString Text;
        qintptr Object = 0;
        std::optional<Radio> RadioGroup;
        std::optional<bool> CheckBox;
        std::optional<Button> CellButton;
        QString CommentText;
        bool Editable = false;
        bool Rich = false;
    };
    const Cell* CellAt(int col, int row) const;
    // Brush, font and alignment of a cell as the events make them.
    void CellLook(int col, int row, TGridDrawState state, QColor& brush, TGridFont& font,
                  Qt::Alignment& alignment) const;
    QString CellHint(int col, int row) const;
    // The hint as a tool tip shows it: rich text for a rich cell, and escaped when a plain
    // hint would otherwise be read as rich text.
    QString CellToolTip(int col, int row) const;
    int NodeTextColumn() const;  // where a group header row shows its text

    // Rectangles of a cell's parts within the cell's rectangle.
    static std::vector<QRect> RadioItemRects(const QRect& cellRect, const Radio& radio);
    static QRect ButtonRectIn(const QRect& cellRect, const Button& button);
    QRect CheckBoxRectIn(const QRect& cellRect) const;
    QRect NodeRectIn(const QRect& cellRect) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class TAdvGridDelegate;
    enum class Part { None, RadioItem, CheckBox, Button, Node };
    struct Hit {
        int ColIndex = -1;
        int RowIndex = -1;
        Part What = Part::None;
        int Item = -1;
        bool operator==(const Hit&) const = default;
    };
    struct GridRow {
        std::vector<Cell> Cells;
        bool Node = false;
        bool Expanded = true;
        int Height = DefaultRowHeight;
        Cell Grouped;  // the grouped column's cell of this row, while grouped
    };

    Cell* MutableCell(int col, int row);
    void CellChanged(int col, int row);
    // Runs a change of the rows or columns inside a model reset (one reset per update).
    template <class F>
    void ChangeStructure(F&& change);
    void FinishReset();
    void ApplyLayout();  // widths, heights, spans and hidden rows onto the view after a reset
    int ContentWidth(int col, int row) const;
    int ContentHeight(int col, int row) const;
    Hit HitTest(const QPoint& pos) const;
    void Activate(const Hit& hit);
    void SetNodeExpanded(int row, bool expanded);
    // Asks OnSelectCell whether the user may move the current cell to index.
    bool MaySelect(const QModelIndex& index);
    // Where a cursor key takes the current cell when the keys stop on input cells only; the
    // current cell when no input cell lies that way.
    QModelIndex NextInputCell(CursorAction action, Qt::KeyboardModifiers modifiers);
    QModelIndex FirstInputCell() const;  // right of the fixed columns if any lies there

    std::vector<GridRow> Rows;
    int Cols = 0;
    int FixedColCount = 0;
    std::vector<int> Widths;
    std::vector<bool> HiddenCols;
    int GroupedCol = -1;
    int UpdateDepth = 0;
    bool DataDirty = false;
    bool ResetOpen = false;
    bool ApplyingLayout = false;
    bool GroupTookFixedCol = false;
    bool GroupedColHidden = false;
    Hit Pressed;
    std::optional<std::pair<int, int>> ClickedCell;  // (col, row) a left press went down on
    QPersistentModelIndex RefusedIndex;              // last cell refused while dragging
    bool KeyMoving = false;                          // inside the view's own key handling
    bool PressRefused = false;                       // OnSelectCell refused the button's press
    TGridSelectMode SelectModeValue = smCell;
    QColor SelectionColour;                            // invalid until set
    std::optional<std::pair<int, int>> CommittedCell;  // (col, row) of an edit being ended
    QPointer<QWidget> OpenEditor;                      // the editor of the edit open, if any
    TAdvGridModel* Model = nullptr;
    TAdvGridDelegate* Delegate = nullptr;
};

// BeginUpdate now, EndUpdate when the scope ends (also when it ends by an exception).
class TGridUpdate {
public:
    explicit TGridUpdate(TAdvStringGrid& grid) : Grid(grid) { Grid.BeginUpdate(); }
    ~TGridUpdate() { Grid.EndUpdate(); }
    TGridUpdate(const TGridUpdate&) = delete;
    TGridUpdate& operator=(const TGridUpdate&) = delete;

private:
    TAdvStringGrid& Grid;
};
