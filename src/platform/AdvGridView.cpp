// The grid on screen: the item model, the delegate and the header, how cells look and measure,
// where their parts lie, and the mouse and keyboard.
#include <QDoubleValidator>
#include <QFocusEvent>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/AdvGrid.h"
#include "platform/AdvGridModel.h"
#include "platform/ItemChoice.h"
#include "platform/MiniHtml.h"

namespace {

// Pixels kept clear on each side of a cell's text or check box; ContentWidth adds it twice so a
// measured width matches the text rect that paint uses.
constexpr int TextMargin = 3;
// Side in pixels of the square expand or collapse glyph, which NodeRectIn centres in a node row's
// cell.
constexpr int NodeGlyphSize = 9;

// Returns the width of the widest newline-separated line, so "ab\nabcd" measures as "abcd"; empty
// text splits into one empty line and gives 0.
int PlainTextWidth(const QFontMetrics& fm, const QString& text) {
    int width = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) width = std::max(width, fm.horizontalAdvance(line));
    return width;
}

}  // namespace

// --- model -----------------------------------------------------------------------------------

TAdvGridModel::TAdvGridModel(TAdvStringGrid* grid) : QAbstractTableModel(grid), Grid(grid) {}

// Grid row 0 is the header, so the body has one model row fewer than the grid; std::max keeps a
// grid with no rows at 0 rather than -1. A valid parent has no children because the model is flat.
int TAdvGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(0, Grid->RowCount() - 1);
}

// Columns map one to one between model and grid, so only rows need the +1 shift.
int TAdvGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Grid->ColCount();
}

// Model row r is read as grid row r + 1. Display and edit roles both return the raw cell text, so
// an editor opens on exactly what is stored.
QVariant TAdvGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column();
    const int row = index.row() + 1;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return Grid->Cells(col, row);
        case Qt::ToolTipRole: {
            const QString hint = Grid->CellToolTip(col, row);
            // An empty hint is returned as no value rather than as an empty string.
            return hint.isEmpty() ? QVariant() : QVariant(hint);
        }
        default:
            return {};
    }
}

// Only the horizontal header has data, and it is grid row 0; the vertical header and out-of-range
// sections get no value.
QVariant TAdvGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= Grid->ColCount()) return {};
    if (role == Qt::DisplayRole) return Grid->Cells(section, 0);
    if (role == Qt::ToolTipRole) {
        const QString hint = Grid->CellToolTip(section, 0);
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    // Any other role returns here, before CellLook runs the owner's alignment and colour
    // callbacks.
    if (role != Qt::FontRole && role != Qt::ForegroundRole && role != Qt::BackgroundRole &&
        role != Qt::TextAlignmentRole)
        return {};
    QColor brush;
    TGridFont font;
    Qt::Alignment alignment;
    // The header is looked up as fixed; CellLook would also treat row 0 as fixed without the flag.
    Grid->CellLook(section, 0, gdFixed, brush, font, alignment);
    if (role == Qt::FontRole) return font.Font;
    if (role == Qt::ForegroundRole) return font.Color;
    if (role == Qt::BackgroundRole) return brush;
    // Whatever is left is Qt::TextAlignmentRole: the horizontal and vertical parts that CellLook
    // combined.
    return QVariant::fromValue(alignment);
}

// Every valid cell is enabled and selectable; it is editable only when IsEditable allows it at
// grid row index.row() + 1.
Qt::ItemFlags TAdvGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Grid->IsEditable(index.column(), index.row() + 1)) flags |= Qt::ItemIsEditable;
    return flags;
}

// Takes grid coordinates. Row 0 raises a header change; any other row maps to model row row - 1,
// so grid cell (2, 5) becomes model index (4, 2).
void TAdvGridModel::CellChanged(int col, int row) {
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex i = index(row - 1, col);
        emit dataChanged(i, i);
    }
}

void TAdvGridModel::RowChanged(int row) {
    // With no columns the range end ColCount() - 1 would be -1, so nothing is announced.
    if (Grid->ColCount() == 0) return;
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, 0, Grid->ColCount() - 1);
    else
        emit dataChanged(index(row - 1, 0), index(row - 1, Grid->ColCount() - 1));
}

// Announces the whole header, then the whole body when there is at least one body row.
void TAdvGridModel::AllChanged() {
    if (Grid->ColCount() == 0) return;
    emit headerDataChanged(Qt::Horizontal, 0, Grid->ColCount() - 1);
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, Grid->ColCount() - 1));
}

// --- how a cell looks ------------------------------------------------------------------------

void TAdvStringGrid::CellLook(int col, int row, TGridDrawState state, QColor& brush, TGridFont& font,
                              Qt::Alignment& alignment) const {
    // The header row and the columns left of FixedColCount are fixed, and a fixed cell never
    // paints as selected even when its state has gdSelected.
    const bool fixed = row == 0 || col < FixedColCount;
    if (fixed) state |= gdFixed;
    const bool selected = (state & gdSelected) && !fixed;
    // An explicitly set selection colour is not the palette highlight, so its text keeps the
    // normal Text colour instead of HighlightedText.
    const bool ownSelection = selected && SelectionColour.isValid();
    // The background comes from the palette: Button for fixed cells, the selection colour for
    // selected cells, and Base for all others.
    brush = fixed ? palette().color(QPalette::Button) : selected ? SelectionColor() : palette().color(QPalette::Base);
    font.Font = this->font();
    font.Color = palette().color(fixed                       ? QPalette::ButtonText
                                 : selected && !ownSelection ? QPalette::HighlightedText
                                                             : QPalette::Text);
    Qt::Alignment hAlign = Qt::AlignLeft;
    Qt::Alignment vAlign = Qt::AlignVCenter;
    // The owner's callbacks take (row, col), the reverse of this method's order; each one starts
    // from the defaults set above.
    if (auto getAlignment = OnGetAlignment) getAlignment(row, col, hAlign, vAlign);
    alignment = hAlign | vAlign;
    // The owner may change brush, font and text colour; the draw state passed in now carries
    // gdFixed for fixed cells.
    if (auto getColor = OnGetCellColor) getColor(row, col, state, brush, font);
    // Set after OnGetCellColor, so an explicit selection colour always wins over the owner's brush
    // on selected cells.
    if (ownSelection) brush = SelectionColour;
}

TGridSelectMode TAdvStringGrid::SelectMode() const {
    return SelectModeValue;
}

void TAdvStringGrid::SetSelectMode(TGridSelectMode mode) {
    // smCell selects single cells and the other modes select whole rows; only smRowRange allows a
    // contiguous run of rows, and every other mode allows one item.
    SelectModeValue = mode;
    setSelectionBehavior(mode == smCell ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    setSelectionMode(mode == smRowRange ? QAbstractItemView::ContiguousSelection : QAbstractItemView::SingleSelection);
    // The current cell stays selected in the new mode.
    if (currentIndex().isValid())
        selectionModel()->select(currentIndex(), mode == smCell
                                                     ? QItemSelectionModel::ClearAndSelect
                                                     : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QColor TAdvStringGrid::SelectionColor() const {
    // An invalid colour, as a default QColor is, means no colour of its own, so the palette
    // highlight is used.
    return SelectionColour.isValid() ? SelectionColour : palette().color(QPalette::Highlight);
}

void TAdvStringGrid::SetSelectionColor(const QColor& color) {
    SelectionColour = color;
    // The delegate reads the colour while painting, so repainting the viewport is enough to show
    // the change.
    viewport()->update();
}

// Starts from the cell text when HintShowCells is set, lets OnGridHint rewrite it, then puts the
// comment on its own line first. With comment "Note" and hint "42" the result is "Note\n42"; an
// empty hint gives just "Note"; a comment equal to the hint is not repeated.
QString TAdvStringGrid::CellHint(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    if (!cell) return {};
    QString hint = HintShowCells ? cell->Text : QString();
    if (auto gridHint = OnGridHint) gridHint(row, col, hint);
    if (cell->CommentText.isEmpty() || cell->CommentText == hint) return hint;
    return hint.isEmpty() ? cell->CommentText : cell->CommentText + QLatin1Char('\n') + hint;
}

QString TAdvStringGrid::CellToolTip(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    if (!cell) return {};
    if (!cell->Rich) {
        // A tool tip reads text that looks like markup as rich text; a plain cell's must not.
        const QString hint = CellHint(col, row);
        // Escapes the plain text, so characters like < show as written.
        return Qt::mightBeRichText(hint) ? Qt::convertFromPlainText(hint, Qt::WhiteSpaceNormal) : hint;
    }
    // A rich cell's hint is markup like its text; the comment stays plain.
    QString hint = HintShowCells ? cell->Text : QString();
    if (auto gridHint = OnGridHint) gridHint(row, col, hint);
    QString tip = MiniHtml::ToRichText(hint);
    if (!cell->CommentText.isEmpty() && cell->CommentText != hint) {
        // The comment is plain text: it is escaped, and its line breaks become <br/> so they
        // survive in rich text.
        const QString comment = cell->CommentText.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
        tip = hint.isEmpty() ? comment : comment + QStringLiteral("<br/>") + tip;
    }
    // The <qt> wrapper makes the tool tip take the result as rich text even when no tag is left;
    // empty stays empty so no tip is shown.
    return tip.isEmpty() ? tip : QStringLiteral("<qt>") + tip + QStringLiteral("</qt>");
}

// Returns the width a cell's content needs. CellLook runs with no draw state, so the measure uses
// the font the owner picks for an unselected cell.
int TAdvStringGrid::ContentWidth(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    if (!cell) return 0;
    QColor brush;
    TGridFont font;
    Qt::Alignment alignment;
    CellLook(col, row, 0, brush, font, alignment);
    const QFontMetrics fm(font.Font);
    int width = 0;
    if (cell->RadioGroup) {
        const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this);
        for (const QString& item : cell->RadioGroup->Items) {
            const QString caption = item.trimmed();
            // Each item needs its indicator and 6 pixels, plus 4 and the caption when there is
            // one. With a 13 pixel indicator and captions "A" (8 pixels) and "" laid out
            // horizontally, the total is (13+6+4+8) + (13+6) = 50; vertical items take the widest
            // instead.
            const int itemWidth = indicator + 6 + (caption.isEmpty() ? 0 : 4 + fm.horizontalAdvance(caption));
            width = cell->RadioGroup->Vertical ? std::max(width, itemWidth) : width + itemWidth;
        }
    } else if (cell->Rich) {
        width = static_cast<int>(MiniHtml::Size(cell->Text, font.Font).width()) + 2 * TextMargin;
        // Header cells are painted inside the style's header margin, so the measure adds it on
        // both sides.
        if (row == 0) width += 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    } else if (!cell->Text.isEmpty()) {
        width = PlainTextWidth(fm, cell->Text) + 2 * TextMargin + 2;
        if (row == 0) width += 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    }
    // A check box sits left of the text, so its width and margins are added to the text's width.
    if (cell->CheckBox) width += style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 2 * TextMargin;
    // The button overlays the cell rather than taking space beside the text; the cell only has to
    // be as wide as the button plus ButtonRectIn's 1 pixel inset on each side.
    if (cell->CellButton) width = std::max(width, cell->CellButton->Width + 2);
    return width;
}

int TAdvStringGrid::ContentHeight(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    // In a node row only NodeTextColumn contributes height, so the other columns measure 0.
    if (!cell || (Rows[row].Node && col != NodeTextColumn())) return 0;
    QColor brush;
    TGridFont font;
    Qt::Alignment alignment;
    CellLook(col, row, 0, brush, font, alignment);
    const QFontMetrics fm(font.Font);
    int height = 0;
    if (cell->RadioGroup) {
        const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this) + 4;
        const int items = static_cast<int>(cell->RadioGroup->Items.size());
        // Each item takes its indicator height plus 4; vertical items stack. A 13 pixel indicator
        // with 3 vertical items gives 3 * 17 + 4 = 55.
        height = (cell->RadioGroup->Vertical ? items * indicator : indicator) + 4;
    } else if (cell->Rich) {
        height = static_cast<int>(MiniHtml::Size(cell->Text, font.Font).height()) + 2;
    } else if (!cell->Text.isEmpty()) {
        // One line per newline plus one, so "a\nb" is two lines, and 6 pixels of padding.
        height = static_cast<int>(cell->Text.count(QLatin1Char('\n')) + 1) * fm.lineSpacing() + 6;
    }
    if (cell->CellButton) height = std::max(height, cell->CellButton->Height + 2);
    return height;
}

// --- where a cell's parts lie ----------------------------------------------------------------

std::vector<QRect> TAdvStringGrid::RadioItemRects(const QRect& cellRect, const Radio& radio) {
    std::vector<QRect> rects;
    const int n = static_cast<int>(radio.Items.size());
    // No items or an empty cell give no rectangles, so RadioItemRect then returns an empty rect.
    if (n == 0 || cellRect.isEmpty()) return rects;
    // Each item owns an equal share of the cell, so a click anywhere in the share picks it.
    const int span = radio.Vertical ? cellRect.height() : cellRect.width();
    for (int i = 0; i < n; ++i) {
        // Integer division spreads the remainder over the items without gaps or overlaps: a span
        // of 100 split 3 ways gives 0-33, 33-66 and 66-100.
        const int from = span * i / n;
        const int to = span * (i + 1) / n;
        rects.push_back(radio.Vertical ? QRect(cellRect.left(), cellRect.top() + from, cellRect.width(), to - from)
                                       : QRect(cellRect.left() + from, cellRect.top(), to - from, cellRect.height()));
    }
    return rects;
}

QRect TAdvStringGrid::ButtonRectIn(const QRect& cellRect, const Button& button) {
    // The button is clamped to the cell less 1 pixel on each side, and never to a negative size.
    const int w = std::max(0, std::min(button.Width, cellRect.width() - 2));
    const int h = std::max(0, std::min(button.Height, cellRect.height() - 2));
    int x = cellRect.left() + 1;
    // QRect::right() is left + width - 1, so a right-aligned button still keeps a 1 pixel gap.
    // Centring is checked after, so it wins if both flags are set; with cell left 0, width 100 and
    // a 40 pixel button, centring gives x = 30.
    if (button.HAlign & Qt::AlignRight) x = cellRect.right() - w;
    if (button.HAlign & Qt::AlignHCenter) x = cellRect.left() + (cellRect.width() - w) / 2;
    int y = cellRect.top() + 1;
    if (button.VAlign & Qt::AlignBottom) y = cellRect.bottom() - h;
    if (button.VAlign & Qt::AlignVCenter) y = cellRect.top() + (cellRect.height() - h) / 2;
    return {x, y, w, h};
}

QRect TAdvStringGrid::CheckBoxRectIn(const QRect& cellRect) const {
    const int size = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    // A square of the style's indicator width, TextMargin in from the left and centred vertically.
    return {cellRect.left() + TextMargin, cellRect.center().y() - size / 2, size, size};
}

QRect TAdvStringGrid::NodeRectIn(const QRect& cellRect) const {
    // Centred on the cell: a cell centred at (50, 10) gives (46, 6, 9, 9).
    return {cellRect.center().x() - NodeGlyphSize / 2, cellRect.center().y() - NodeGlyphSize / 2, NodeGlyphSize,
            NodeGlyphSize};
}

int TAdvStringGrid::ChosenRow() const {
    // ItemChoice works in model rows, so a chosen row is shifted to grid numbering, and a negative
    // result means none.
    const int row = ItemChoice::ChosenRow(this);
    return row < 0 ? -1 : row + 1;
}

int TAdvStringGrid::ChosenCol() const {
    const QModelIndex chosen = ItemChoice::ChosenIndex(this);
    return chosen.isValid() ? chosen.column() : -1;
}

void TAdvStringGrid::paintEvent(QPaintEvent* event) {
    // The row frame is painted after the cells so it lies over them.
    QTableView::paintEvent(event);
    if (SelectModeValue == smCell) return;  // the delegate frames the current cell
    QPainter painter(viewport());
    ItemChoice::PaintCurrentRowFrame(this, painter);
}

void TAdvStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (SelectModeValue != smCell) viewport()->update();  // the row frame moves whole
}

void TAdvStringGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    // Repaints so the row frame reflects the change of focus.
    if (SelectModeValue != smCell) viewport()->update();
}

int TAdvStringGrid::Col() const {
    // Col and Row are -1 when there is no current cell; Row is in grid numbering, so it is never
    // 0.
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

int TAdvStringGrid::Row() const {
    return currentIndex().isValid() ? currentIndex().row() + 1 : -1;
}

void TAdvStringGrid::FocusCell(int col, int row) {
    // The header row has no model index, so row 0 and positions without a cell are ignored.
    if (CellAt(col, row) && row > 0) setCurrentIndex(Model->index(row - 1, col));
}

QRect TAdvStringGrid::CellRect(int col, int row) const {
    // Empty for the header, for positions without a cell and for hidden rows; the part rectangles
    // below are all derived from this rect.
    if (row <= 0 || !CellAt(col, row) || !IsRowVisible(row)) return {};
    return visualRect(Model->index(row - 1, col));
}

QRect TAdvStringGrid::RadioItemRect(int col, int row, int item) const {
    const Cell* cell = CellAt(col, row);
    if (!cell || !cell->RadioGroup) return {};
    const std::vector<QRect> rects = RadioItemRects(CellRect(col, row), *cell->RadioGroup);
    // An item index outside the group gives an empty rect.
    return item >= 0 && item < static_cast<int>(rects.size()) ? rects[item] : QRect();
}

QRect TAdvStringGrid::ButtonRect(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    return cell && cell->CellButton ? ButtonRectIn(CellRect(col, row), *cell->CellButton) : QRect();
}

QRect TAdvStringGrid::CheckBoxRect(int col, int row) const {
    return HasCheckBox(col, row) ? CheckBoxRectIn(CellRect(col, row)) : QRect();
}

QRect TAdvStringGrid::NodeRect(int row) const {
    return IsNode(row) ? NodeRectIn(CellRect(0, row)) : QRect();
}

// --- delegate --------------------------------------------------------------------------------

TAdvGridDelegate::TAdvGridDelegate(TAdvStringGrid* grid) : QStyledItemDelegate(grid), Grid(grid) {}

// Draws in layers: background, node glyph, radio items or check box and text, button, comment
// marker, then the focus frame, each over the ones before. The clip keeps text and marker inside
// the cell, and save and restore keep pen and brush changes from reaching the next cell.
void TAdvGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int col = index.column();
    const int row = index.row() + 1;
    const TAdvStringGrid::Cell* cell = Grid->CellAt(col, row);
    if (!cell) return;
    TGridDrawState state = 0;
    // The view's option state is turned into the grid's draw state, so CellLook and OnGetCellColor
    // see selection and focus.
    if (option.state & QStyle::State_Selected) state |= gdSelected;
    if (option.state & QStyle::State_HasFocus) state |= gdFocused;
    QColor brush;
    TGridFont font;
    Qt::Alignment alignment;
    Grid->CellLook(col, row, state, brush, font, alignment);

    const QRect rect = option.rect;
    QStyle* style = Grid->style();
    painter->save();
    painter->setClipRect(rect);
    painter->fillRect(rect, brush);
    painter->setFont(font.Font);
    painter->setPen(font.Color);

    // The node glyph goes only in column 0: a box with a bar, plus a vertical bar when the node is
    // collapsed, so it reads as a plus when collapsed and a minus when expanded.
    if (Grid->IsNode(row) && col == 0) {
        const QRect glyph = Grid->NodeRectIn(rect);
        // With a one pixel pen the outline covers one pixel more than the rect, so the rect is
        // shrunk by one to stay inside the 9 pixel glyph.
        painter->drawRect(glyph.adjusted(0, 0, -1, -1));
        const int cy = glyph.center().y();
        painter->drawLine(glyph.left() + 2, cy, glyph.right() - 2, cy);
        if (!Grid->IsNodeExpanded(row))
            painter->drawLine(glyph.center().x(), glyph.top() + 2, glyph.center().x(), glyph.bottom() - 2);
    }

    // A radio cell shows its items instead of its text, each centred in the same share of the cell
    // that HitTest uses for clicks.
    if (cell->RadioGroup) {
        const TAdvStringGrid::Radio& radio = *cell->RadioGroup;
        const std::vector<QRect> parts = TAdvStringGrid::RadioItemRects(rect, radio);
        const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, Grid);
        const QFontMetrics fm(font.Font);
        for (size_t i = 0; i < parts.size(); ++i) {
            const QString caption = radio.Items[static_cast<int>(i)].trimmed();
            const int contentWidth = indicator + (caption.isEmpty() ? 0 : 4 + fm.horizontalAdvance(caption));
            const QRect& part = parts[i];
            // Indicator and caption are centred as one block: a 60 pixel share with a 13 pixel
            // indicator and no caption gives x = left + 23. std::max stops wide content from
            // starting left of the share.
            const int x = part.left() + std::max(0, (part.width() - contentWidth) / 2);
            QStyleOptionButton button;
            button.initFrom(Grid);
            button.rect = QRect(x, part.center().y() - indicator / 2, indicator, indicator);
            button.state =
                QStyle::State_Enabled | (radio.Index == static_cast<int>(i) ? QStyle::State_On : QStyle::State_Off);
            style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &button, painter, Grid);
            if (!caption.isEmpty())
                painter->drawText(QRect(x + indicator + 4, part.top(), part.right() - x - indicator - 3, part.height()),
                                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
        }
    } else {
        QRect textRect = rect.adjusted(TextMargin, 1, -TextMargin, -1);
        if (cell->CheckBox) {
            QStyleOptionButton box;
            box.initFrom(Grid);
            box.rect = Grid->CheckBoxRectIn(rect);
            box.state = QStyle::State_Enabled | (*cell->CheckBox ? QStyle::State_On : QStyle::State_Off);
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, Grid);
            // The text starts one margin to the right of the check box.
            textRect.setLeft(box.rect.right() + TextMargin);
        }
        if (cell->Rich) {
            MiniHtml::Paint(painter, textRect, cell->Text, font.Font, font.Color, alignment);
        } else if (!cell->Text.isEmpty()) {
            painter->drawText(textRect, static_cast<int>(alignment), cell->Text);
        }
    }

    // The button uses the same rect as ButtonRectIn in HitTest, so what is drawn matches what a
    // click hits.
    if (cell->CellButton) {
        QStyleOptionButton button;
        button.initFrom(Grid);
        button.rect = TAdvStringGrid::ButtonRectIn(rect, *cell->CellButton);
        button.text = cell->CellButton->Caption;
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        style->drawControl(QStyle::CE_PushButton, &button, painter, Grid);
    }

    // A cell with a comment gets a small red triangle, 6 pixels along each edge, in its top-right
    // corner.
    if (!cell->CommentText.isEmpty()) {
        const QPoint corner = rect.topRight();
        const QPoint triangle[3] = {corner, corner - QPoint(6, 0), corner + QPoint(0, 6)};
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xFF, 0x00, 0x00));
        painter->drawPolygon(triangle, 3);
    }

    // In smCell mode the focused cell gets a 2 pixel highlight frame inset by 1 pixel.
    if ((state & gdFocused) && Grid->SelectMode() == smCell) {  // a row mode frames the whole row
        QPen pen(Grid->palette().color(QPalette::Highlight));
        pen.setWidth(2);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

QWidget* TAdvGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    TEditorType type = edNormal;
    // The owner may change the editor type; unlike most callbacks here, this one takes (col, row).
    if (auto getEditorType = Grid->OnGetEditorType) getEditorType(index.column(), index.row() + 1, type);
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // EndEdit later reads OpenEditor to commit and close this editor.
    Grid->OpenEditor = editor;
    // The validators are children of the editor, so they go with it. edNumeric takes integers;
    // edFloat takes decimals without exponent notation.
    if (type == edNumeric) editor->setValidator(new QIntValidator(editor));
    if (type == edFloat) {
        auto* validator = new QDoubleValidator(editor);
        validator->setNotation(QDoubleValidator::StandardNotation);
        editor->setValidator(validator);
    }
    return editor;
}

void TAdvGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setText(Grid->Cells(index.column(), index.row() + 1));
}

void TAdvGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) return;
    // The text is written through the grid's SetCells, not through the model passed in.
    Grid->SetCells(index.column(), index.row() + 1, edit->text());
    // Marks the cell as committed, so closeEditor raises OnEditCellDone only for edits that
    // reached this point.
    Grid->CommittedCell = std::make_pair(index.column(), index.row() + 1);
}

void TAdvGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
    // The editor covers the whole cell.
    editor->setGeometry(option.rect);
}

// --- header ----------------------------------------------------------------------------------

TAdvGridHeader::TAdvGridHeader(TAdvStringGrid* grid) : QHeaderView(Qt::Horizontal, grid), Grid(grid) {}

void TAdvGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const TAdvStringGrid::Cell* cell = Grid->CellAt(logicalIndex, 0);
    // Plain headers, and sections without a valid rect, are painted by QHeaderView from the
    // model's headerData.
    if (!cell || !cell->Rich || !rect.isValid()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The section as the style draws it without a text, then the markup inside its margins.
    QStyleOptionHeader option;
    initStyleOption(&option);
    // The option gets the section's own position and state on top of the header's general
    // settings.
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    // The text is cleared so the style draws the section without the raw markup.
    option.text.clear();
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    // Restoring keeps any painter changes the style made from affecting the markup drawn next.
    painter->restore();
    QColor brush;
    TGridFont font;
    Qt::Alignment alignment;
    // The markup uses the header font, colour and alignment that CellLook gives, owner callbacks
    // included.
    Grid->CellLook(logicalIndex, 0, gdFixed, brush, font, alignment);
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    MiniHtml::Paint(painter, rect.adjusted(margin, 1, -margin, -1), cell->Text, font.Font, font.Color, alignment);
}

QSize TAdvGridHeader::sectionSizeFromContents(int logicalIndex) const {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    const TAdvStringGrid::Cell* cell = Grid->CellAt(logicalIndex, 0);
    if (!cell || !cell->Rich) return size;
    QColor brush;
    TGridFont font;
    Qt::Alignment alignment;
    Grid->CellLook(logicalIndex, 0, gdFixed, brush, font, alignment);
    const QSizeF text = MiniHtml::Size(cell->Text, font.Font);
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // The base size measured the markup as one plain line: keep its height as the least.
    size.setWidth(static_cast<int>(text.width()) + 2 * margin);
    size.setHeight(std::max(size.height(), static_cast<int>(text.height()) + 2 * margin + 2));
    return size;
}

// --- input -----------------------------------------------------------------------------------

TAdvStringGrid::Hit TAdvStringGrid::HitTest(const QPoint& pos) const {
    const QModelIndex index = indexAt(pos);
    // A point outside the cells, or over a position without a cell, hits nothing.
    if (!index.isValid()) return {};
    const int col = index.column();
    const int row = index.row() + 1;
    const Cell* cell = CellAt(col, row);
    if (!cell) return {};
    const QRect rect = visualRect(index);
    // In a node row only column 0 responds, and anywhere in that cell toggles the node, not just
    // the glyph.
    if (Rows[row].Node) return col == 0 ? Hit{0, row, Part::Node, -1} : Hit{};
    // A button is tested first, so it takes a click that also lies over a radio item or a check
    // box.
    if (cell->CellButton && ButtonRectIn(rect, *cell->CellButton).contains(pos)) return {col, row, Part::Button, -1};
    if (cell->RadioGroup) {
        const std::vector<QRect> items = RadioItemRects(rect, *cell->RadioGroup);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].contains(pos)) return {col, row, Part::RadioItem, static_cast<int>(i)};
    }
    // Without CheckBoxClickOnBoxOnly a click anywhere else in the cell toggles the box.
    if (cell->CheckBox && (!CheckBoxClickOnBoxOnly || CheckBoxRectIn(rect).contains(pos)))
        return {col, row, Part::CheckBox, -1};
    return {};
}

// Radio items and check boxes change their state before the owner is told; a button only notifies,
// and a node toggles its expansion.
void TAdvStringGrid::Activate(const Hit& hit) {
    switch (hit.What) {
        case Part::RadioItem:
            SetRadioIdx(hit.ColIndex, hit.RowIndex, hit.Item);
            if (auto radioClick = OnRadioClick) radioClick(hit.ColIndex, hit.RowIndex, hit.Item);
            break;
        case Part::CheckBox: {
            // The callback receives the new state.
            const bool state = !CheckBoxState(hit.ColIndex, hit.RowIndex);
            SetCheckBoxState(hit.ColIndex, hit.RowIndex, state);
            if (auto checkBoxClick = OnCheckBoxClick) checkBoxClick(hit.ColIndex, hit.RowIndex, state);
            break;
        }
        case Part::Button:
            if (auto buttonClick = OnButtonClick) buttonClick(hit.ColIndex, hit.RowIndex);
            break;
        case Part::Node:
            SetNodeExpanded(hit.RowIndex, !IsNodeExpanded(hit.RowIndex));
            break;
        case Part::None:
            break;
    }
}

bool TAdvStringGrid::MaySelect(const QModelIndex& index) {
    // Staying on the current cell, or an invalid index, never asks the owner; otherwise
    // OnSelectCell may refuse the move.
    if (!index.isValid() || index == currentIndex()) return true;
    bool canSelect = true;
    if (auto selectCell = OnSelectCell) selectCell(index.column(), index.row() + 1, canSelect);
    return canSelect;
}

void TAdvStringGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // Each press starts over: no clicked cell, no refused cell, no refused press.
    ClickedCell.reset();
    RefusedIndex = QPersistentModelIndex();
    PressRefused = false;
    if (event->button() == Qt::LeftButton && index.isValid()) {
        // Recorded so the release can tell that it ended on the same cell and raise OnClickCell.
        ClickedCell = std::make_pair(index.column(), index.row() + 1);
        if (!MaySelect(index)) {
            // The owner keeps the current cell: nothing of the press reaches the cell.
            Pressed = {};
            PressRefused = true;
            setFocus(Qt::MouseFocusReason);
            event->accept();
            return;
        }
    }
    // Only the left button acts on a cell's parts; other buttons go straight to the view.
    const Hit hit = event->button() == Qt::LeftButton ? HitTest(pos) : Hit{};
    if (hit.What == Part::None) {
        Pressed = {};
        QTableView::mousePressEvent(event);
        return;
    }
    // The grid handles a press on a part itself: it moves the current cell without the view's
    // selection handling and waits for the release to act.
    Pressed = hit;
    setFocus(Qt::MouseFocusReason);
    FocusCell(hit.ColIndex, hit.RowIndex);
    event->accept();
}

void TAdvStringGrid::mouseMoveEvent(QMouseEvent* event) {
    // Dragging with the button down moves the current cell as a press does: ask each new cell
    // once, and stay where the owner refuses.
    if (PressRefused && (event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    // Only a drag that did not start on a part moves the selection.
    if ((event->buttons() & Qt::LeftButton) && Pressed.What == Part::None) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && index != currentIndex()) {
            // RefusedIndex holds the last refused cell, so the owner is asked only once while the
            // pointer stays on it.
            if (index == RefusedIndex) {
                event->accept();
                return;
            }
            if (!MaySelect(index)) {
                RefusedIndex = index;
                event->accept();
                return;
            }
        }
        // Cleared once the pointer is over an allowed or the current cell, so coming back to a
        // refused cell asks again.
        RefusedIndex = QPersistentModelIndex();
    }
    QTableView::mouseMoveEvent(event);
}

void TAdvStringGrid::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<std::pair<int, int>> pressedCell = std::exchange(ClickedCell, std::nullopt);
    const QModelIndex index = indexAt(event->position().toPoint());
    // A click is a left release on the same cell the press recorded.
    const bool click = event->button() == Qt::LeftButton && pressedCell && index.isValid() &&
                       *pressedCell == std::make_pair(index.column(), index.row() + 1);
    if (std::exchange(PressRefused, false)) {
        event->accept();
    } else if (Pressed.What == Part::None) {
        QTableView::mouseReleaseEvent(event);
    } else {
        const Hit pressed = std::exchange(Pressed, Hit{});
        event->accept();
        // A part acts only if the release lands on the same part it was pressed on, so dragging
        // off the part cancels the press.
        if (event->button() == Qt::LeftButton && HitTest(event->position().toPoint()) == pressed) Activate(pressed);
    }
    // Raised even after a refused press; the callback takes (row, col).
    if (click)
        if (auto clickCell = OnClickCell) clickCell(pressedCell->second, pressedCell->first);
}

void TAdvStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    const int col = index.isValid() ? index.column() : -1;
    // An invalid index has row -1, giving row 0, but col -1 keeps OnDblClickCell from firing then.
    const int row = index.row() + 1;
    // A quick second click on a radio or a button is a click, not the start of an edit; on a cell
    // the owner does not let the user select, it is a refused press.
    const bool onPart = event->button() == Qt::LeftButton && HitTest(event->position().toPoint()).What != Part::None;
    // A double click on a part acts as a second click, and one on another cell goes through the
    // same refusal check as a press.
    if (onPart || (event->button() == Qt::LeftButton && index.isValid() && index != currentIndex()))
        mousePressEvent(event);
    else
        QTableView::mouseDoubleClickEvent(event);
    if (!onPart) ClickedCell.reset();  // the double click was this press's click
    if (event->button() == Qt::LeftButton && col >= 0)
        if (auto dblClickCell = OnDblClickCell) dblClickCell(row, col);
}

void TAdvStringGrid::keyPressEvent(QKeyEvent* event) {
    if (auto keyDown = OnKeyDown) {
        int key = event->key();
        keyDown(key, event->modifiers());
        // The owner can set the key to 0 to consume it.
        if (key == 0) {
            event->accept();
            return;
        }
    }
    // Space with no modifiers, while not editing, works the current cell's part as a click would.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && state() != EditingState) {
        const int col = Col();
        const int row = Row();
        if (const Cell* cell = CellAt(col, row); cell && row > 0) {
            Hit hit{col, row, Part::None, -1};
            if (Rows[row].Node) {
                hit = {0, row, Part::Node, -1};
            } else if (cell->RadioGroup && !cell->RadioGroup->Items.isEmpty()) {
                const int count = static_cast<int>(cell->RadioGroup->Items.size());
                const int index = cell->RadioGroup->Index;
                hit.What = Part::RadioItem;
                // Space moves to the next item and wraps: index 2 of 3 goes to 0, and no valid
                // index goes to 0.
                hit.Item = index >= 0 && index < count ? (index + 1) % count : 0;
            } else if (cell->CheckBox) {
                hit.What = Part::CheckBox;
            } else if (cell->CellButton) {
                hit.What = Part::Button;
            }
            if (hit.What != Part::None) {
                event->accept();
                Activate(hit);
                return;
            }
        }
    }
    // KeyMoving marks cursor moves made during this key press as the user's, for moveCursor; the
    // rollback resets it on return.
    const QScopedValueRollback<bool> keying(KeyMoving, true);
    QTableView::keyPressEvent(event);
}

void TAdvStringGrid::focusInEvent(QFocusEvent* event) {
    const bool hadCurrent = currentIndex().isValid();
    QTableView::focusInEvent(event);  // a grid without a current cell takes its first cell
    if (SelectModeValue != smCell) viewport()->update();
    const Qt::FocusReason reason = event->reason();
    // Nothing more is done unless KeyStopsOnInputsOnly is set, the focus did not come from the
    // mouse, and the current cell is not already an input cell.
    if (!KeyStopsOnInputsOnly || reason == Qt::MouseFocusReason || IsInputCell(Col(), Row())) return;
    // Tab and Shift+Tab come to the first input cell; any other way in keeps a current cell.
    if (hadCurrent && reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return;
    if (const QModelIndex first = FirstInputCell(); first.isValid()) setCurrentIndex(first);
}

bool TAdvStringGrid::IsInputCell(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    // The header, node rows, hidden rows and hidden columns never take input.
    if (!cell || row <= 0 || Rows[row].Node || !IsRowVisible(row) || IsHiddenColumn(col)) return false;
    return cell->RadioGroup || cell->CheckBox || cell->CellButton || IsEditable(col, row);
}

QModelIndex TAdvStringGrid::FirstInputCell() const {
    // The first pass skips the fixed columns, so an input cell in a fixed column is chosen only
    // when no other column has one; each pass reads row by row.
    for (const int from : {FixedColCount, 0})
        for (int row = 1; row < RowCount(); ++row)
            for (int col = from; col < Cols; ++col)
                if (IsInputCell(col, row)) return Model->index(row - 1, col);
    return {};
}

QModelIndex TAdvStringGrid::NextInputCell(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    const int col = Col();
    const int row = Row();
    // With no current cell the search starts from the first input cell.
    if (col < 0 || row < 1) return FirstInputCell();
    const auto at = [this](int c, int r) { return Model->index(r - 1, c); };
    // The first input cell from (c, r) on, stepping by (dc, dr); the current cell when none.
    const auto walk = [&](int c, int r, int dc, int dr) {
        // The walk stops at the grid's edges and leaves the cursor where it is when it finds no
        // input cell.
        for (; c >= 0 && c < Cols && r >= 1 && r < RowCount(); c += dc, r += dr)
            if (IsInputCell(c, r)) return at(c, r);
        return current;
    };
    // Row by row (the reading order), from the cell after (before) (c, r).
    const auto inOrder = [&](int c, int r, bool forward) {
        // Uses one running index i = r * Cols + c; i >= Cols keeps the search out of the header
        // row. With 4 columns, (3, 1) is i = 7, and the next step, 8, is (0, 2).
        for (int i = r * Cols + c + (forward ? 1 : -1); i >= Cols && i < RowCount() * Cols; i += forward ? 1 : -1)
            if (IsInputCell(i % Cols, i / Cols)) return at(i % Cols, i / Cols);
        return current;
    };
    switch (action) {
        case MoveLeft:
            return walk(col - 1, row, -1, 0);
        case MoveRight:
            return walk(col + 1, row, 1, 0);
        case MoveUp:
            return walk(col, row - 1, 0, -1);
        case MoveDown:
            return walk(col, row + 1, 0, 1);
        case MoveNext:
            return inOrder(col, row, true);
        case MovePrevious:
            return inOrder(col, row, false);
        case MoveHome:
            // Ctrl+Home starts after (Cols - 1, 0), that is at the first cell of row 1; Home alone
            // walks the current row from its left end.
            return modifiers & Qt::ControlModifier ? inOrder(Cols - 1, 0, true) : walk(0, row, 1, 0);
        case MoveEnd:
            // Ctrl+End starts before index RowCount() * Cols, that is at the last cell of the last
            // row.
            return modifiers & Qt::ControlModifier ? inOrder(0, RowCount(), false) : walk(Cols - 1, row, -1, 0);
        case MovePageUp:
        case MovePageDown: {
            // The page the view would move by, then the nearest input cell of the column from there.
            const int down = action == MovePageDown ? 1 : -1;
            const QModelIndex page = QTableView::moveCursor(action, modifiers);
            const int target = page.isValid() ? page.row() + 1 : row;
            const QModelIndex ahead = walk(col, target, 0, down);
            // When nothing lies ahead of the page target, the search turns back toward the current
            // cell from one step before the target.
            return ahead != current ? ahead : walk(col, target - down, 0, -down);
        }
    }
    return current;
}

QModelIndex TAdvStringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    // Cursor moves from keys may skip to input cells only; other moves, such as the view's own on
    // focus, use the normal cursor.
    const QModelIndex next = KeyMoving && KeyStopsOnInputsOnly ? NextInputCell(cursorAction, modifiers)
                                                               : QTableView::moveCursor(cursorAction, modifiers);
    // Only the user's keys ask; the view also moves the cursor on its own when it gains focus.
    if (!KeyMoving) return next;
    // A persistent index follows its cell if OnSelectCell inserts or removes rows.
    const QPersistentModelIndex target(next);
    // When the owner refuses the target, the cursor stays on the current cell.
    if (!MaySelect(next)) return currentIndex();
    return target;
}

void TAdvStringGrid::EndEdit() {
    QWidget* editor = OpenEditor.data();
    // Does nothing unless an editor is open and the view is still editing.
    if (!editor || state() != EditingState) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TAdvStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // A grid that Tab leaves: Tab or Shift+Tab in an editor ends the edit in its cell and then
    // goes on to the next or the previous control.
    const bool leave = !tabKeyNavigation() &&
                       (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem);
    // The next or previous hint is dropped so the view does not open an editor in a neighbouring
    // cell.
    QTableView::closeEditor(editor, leave ? QAbstractItemDelegate::NoHint : hint);
    if (CommittedCell) {
        const auto [col, row] = *CommittedCell;
        // Cleared before the callback, so a cancelled edit that follows does not report this cell
        // again.
        CommittedCell.reset();
        if (auto editDone = OnEditCellDone) editDone(col, row);
    }
    // Focus moves on only if the grid still has it after the callback.
    if (leave && hasFocus()) focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}
