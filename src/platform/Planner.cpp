/*
 * Draws a time grid in a scroll area: each position is a column, each entry of the time list a
 * row, and each item a box that spans the rows from its start to its end. Setters store their
 * value and call changed(), which drops the cached grid and repaints, or only records the change
 * while beginUpdate/endUpdate brackets are open. grid() lazily works out column edges and row tops
 * for the current viewport width, and rowY, rowAtY, columnX and positionAtX convert rows and
 * columns to pixels and back through it. layOut() turns items into boxes, and painting and hit
 * testing share those boxes. Mouse events keep a selection of cells or drag an item; a move or
 * resize is committed on release through moveItem/resizeItem, whose signals run inside an
 * EmitScope so that items removed by a handler stay allocated until it returns.
 */
#include "platform/Planner.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/MiniHtml.h"
#include "platform/PlannerLayout.h"

namespace {

constexpr int TrackWidth = 5;  // the track bar on an item's left edge
constexpr int EdgeGrip = 4;    // pixels at an item's top and bottom that resize it
// The flash timer flips FlashOn at this interval, so a flashing item is lit for one interval and
// unlit for the next.
constexpr int FlashIntervalMs = 500;
constexpr int TextLeft = TrackWidth + 3;  // an item's text: from the track bar's right, 3 px inside
constexpr int TextRight = 3;
// Applied above and below an item's text: readableHeight adds it twice and paintItem insets the
// text rectangle by it at top and bottom.
constexpr int TextTopBottom = 2;
constexpr int CaptionRule = 3;  // the rule under the caption with the space around it
// A row grows for the items in it up to this many lines of the item font: an item that lies in a
// sliver of a row does not blow the row up.
constexpr int MaxRowLines = 10;
// Used as is for the grid lines in the viewport; the header and side bar draw with darker(120) of
// it.
const QColor GridLineColor(0xD0, 0xD0, 0xD0);
// Fills the rows outside Display.ActiveStart..ActiveEnd in paintEvent.
const QColor InactiveRowColor(0xE6, 0xE6, 0xE6);
const QColor ItemBorderColor(0x80, 0x80, 0x80);
// A lit flashing item is filled with FlashColor; its text and caption rule are then drawn in
// FlashTextColor so they stay readable.
const QColor FlashColor(0xFF, 0x00, 0x00);
const QColor FlashTextColor(0xFF, 0xFF, 0xFF);

// The caption bar, the header and the side bar: plain widgets in the scroll area's margins that
// the planner paints.
class PlannerPart : public QWidget {
public:
    using PaintFunction = std::function<void(QPainter&, const QRect&)>;
    // The planner passes a lambda that calls one of its own paint members; the object name
    // identifies the part.
    PlannerPart(QWidget* parent, const QString& name, PaintFunction paint) : QWidget(parent), Paint(std::move(paint)) {
        setObjectName(name);
    }

protected:
    // The painter works in the part's own coordinates, and the whole part rectangle is handed
    // over, so each paint member draws from (0, 0).
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        Paint(painter, rect());
    }

private:
    PaintFunction Paint;
};

// Where an item lies on the axis, in rows: an item whose end lies at or above its start reaches
// down to the next row boundary, so that it can be seen and hit.
std::pair<double, double> Extent(const QList<QTime>& times, const PlannerItem& item) {
    // Rows are fractional: a start halfway through row 3 gives 3.5.
    const double top = PlannerLayout::RowOfTime(times, item.Start);
    double bottom = PlannerLayout::RowOfEnd(times, item.End);
    // Example: a start at row 3.5 with an end that maps to 3.5 or earlier gives bottom =
    // floor(3.5) + 1 = 4, so the item fills the rest of row 3.
    if (bottom <= top) bottom = std::floor(top) + 1;
    return {top, bottom};
}

// Item captions are measured and drawn in this bold copy of the widget font, so the measure and
// the drawing agree.
QFont BoldOf(const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

// Lays out a plain text at a width, each of its lines a paragraph wrapped by word (a word longer
// than the width is broken where it reaches the edge), and returns its height. With a painter it
// also draws, from at, the lines that lie whole within maxHeight. The same layout measures and
// draws, so a row made as tall as the measure shows what was measured.
int LayOutText(const QString& text, const QFont& font, QPaintDevice* device, int width, QPainter* painter = nullptr,
               const QPointF& at = {}, int maxHeight = 0) {
    // An empty text takes no height, so an item without a caption adds nothing for it.
    if (text.isEmpty()) return 0;
    QTextOption option;
    // Breaks at word boundaries when it can, and inside a word only when the word alone is wider
    // than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    double y = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // Each paragraph gets its own layout, while y runs on across paragraphs so they stack one
        // under another.
        QTextLayout layout(paragraph, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A box narrower than its insets gives a text width of zero or less; each line is
            // still given at least one pixel.
            line.setLineWidth(std::max(1, width));
            line.setPosition(QPointF(0, y));
            y += std::ceil(line.height());  // whole pixels: each line as tall as the font's metrics say
        }
        layout.endLayout();
        // Measuring only: with no painter nothing is drawn, but the height is the same as when
        // drawing.
        if (!painter) continue;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            // A line is drawn only if it ends within maxHeight, with half a pixel of slack for
            // fractional heights. Example: maxHeight 30, a line at y 15 with height 15.2 ends at
            // 30.2 and is drawn; one ending at 31 is not.
            if (line.y() + line.height() <= maxHeight + 0.5) line.draw(painter, at);
        }
    }
    // The total height of all paragraphs, rounded up to whole pixels.
    return static_cast<int>(std::ceil(y));
}

// The pixel width of the widest whitespace-separated word; 0 for an empty or blank text.
int LongestWord(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    int longest = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        longest = std::max(longest, metrics.horizontalAdvance(word));
    return longest;
}

// The first line of the item's text, or the whole text when it has no line break.
QString TitleOf(const PlannerItem& item) {
    return item.Text.section(QLatin1Char('\n'), 0, 0);
}

// Widths of the columns from their least widths: when they all fit, the columns that need less
// than an equal share of the rest share it equally; when they do not, each gets its part of the
// width in proportion to its need.
std::vector<double> ShareWidth(double width, const std::vector<double>& least) {
    // Each column starts at an equal share; this result is kept when there are no columns or when
    // no column needs anything.
    const size_t n = least.size();
    std::vector<double> widths(n, n ? width / static_cast<double>(n) : 0);
    double total = 0;
    for (const double w : least) total += w;
    if (n == 0 || total <= 0) return widths;
    // Not everything fits, so the width is split in proportion to need. Example: width 100 with
    // needs {50, 150} gives {25, 75}.
    if (total > width) {
        for (size_t p = 0; p < n; ++p) widths[p] = width * least[p] / total;
        return widths;
    }
    // Water-filling: a column that needs more than the current equal level is fixed at its need,
    // and the level is worked out again over the width left, until no column rises above it. Each
    // pass fixes at least one more column or ends the loop, so there are at most n passes.
    std::vector<bool> fixed(n, false);
    for (bool again = true; again;) {
        again = false;
        double rest = width;
        size_t open = 0;
        // Fixed columns take their need out of the width; the others are counted as open.
        for (size_t p = 0; p < n; ++p) fixed[p] ? rest -= least[p] : ++open;
        const double level = open ? rest / static_cast<double>(open) : 0;
        for (size_t p = 0; p < n; ++p) {
            // Example: width 300, needs {50, 200, 20}. Pass 1: level 100, column 1 is fixed at
            // 200. Pass 2: rest 100 over 2 open columns gives level 50; neither 50 nor 20 is above
            // it, so the widths are {50, 200, 50}.
            if (!fixed[p] && least[p] > level) fixed[p] = again = true;
            widths[p] = fixed[p] ? least[p] : level;
        }
    }
    return widths;
}

}  // namespace

// Counts the signals under way; items removed while one is out are deleted when the outermost
// handler has returned.
class Planner::EmitScope {
public:
    // Held on the stack around each emit; EmitDepth counts the scopes that are open.
    explicit EmitScope(Planner& planner) : Owner(&planner) { ++planner.EmitDepth; }
    ~EmitScope() {
        // Owner is a QPointer, so if a handler deleted the planner, the destructor touches
        // nothing. Removed is emptied only when the outermost scope closes.
        if (Owner && --Owner->EmitDepth == 0) Owner->Removed.clear();
    }
    EmitScope(const EmitScope&) = delete;
    EmitScope& operator=(const EmitScope&) = delete;

private:
    // Set to null by Qt when the planner is destroyed.
    QPointer<Planner> Owner;
};

// The caption bar, header and side bar sit in the scroll area's viewport margins that
// updateGeometries reserves, and each is painted by the planner member of the same purpose.
Planner::Planner(QWidget* parent) : QAbstractScrollArea(parent) {
    CaptionBar = new PlannerPart(this, QStringLiteral("PlannerCaption"),
                                 [this](QPainter& painter, const QRect& rect) { paintCaption(painter, rect); });
    Header = new PlannerPart(this, QStringLiteral("PlannerHeader"),
                             [this](QPainter& painter, const QRect& rect) { paintHeader(painter, rect); });
    SideBar = new PlannerPart(this, QStringLiteral("PlannerSideBar"),
                              [this](QPainter& painter, const QRect& rect) { paintSideBar(painter, rect); });
    // Both navigation buttons are children of the caption bar, so they sit inside it;
    // updateGeometries places them at its two ends.
    PrevButton = new QToolButton(CaptionBar);
    PrevButton->setObjectName(QStringLiteral("PlannerPrev"));
    PrevButton->setArrowType(Qt::LeftArrow);
    PrevButton->setAutoRaise(true);
    NextButton = new QToolButton(CaptionBar);
    NextButton->setObjectName(QStringLiteral("PlannerNext"));
    NextButton->setArrowType(Qt::RightArrow);
    NextButton->setAutoRaise(true);
    // A click is passed on as prevClicked or nextClicked; the planner itself does nothing else
    // with it.
    connect(PrevButton, &QToolButton::clicked, this, &Planner::prevClicked);
    connect(NextButton, &QToolButton::clicked, this, &Planner::nextClicked);

    // Runs only while a flashing item is drawn and the planner is visible (see updateFlashTimer);
    // each tick flips FlashOn and repaints the items.
    FlashTimer = new QTimer(this);
    FlashTimer->setInterval(FlashIntervalMs);
    connect(FlashTimer, &QTimer::timeout, this, [this] {
        FlashOn = !FlashOn;
        viewport()->update();
    });

    // Columns always share the viewport width between them (grid divides it), so there is never
    // anything to scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets mouseMoveEvent see moves with no button held, so the resize cursor can follow the
    // pointer over item edges.
    viewport()->setMouseTracking(true);
    // The caption uses the widget font until setCaptionFont replaces it.
    CaptionFont = font();
    updateGeometries();
    updateScrollRange();
}

Planner::~Planner() = default;

// --- frame ------------------------------------------------------------------------------------

void Planner::setPositions(int count) {
    // There is at least one column; a count of zero or less becomes 1.
    PositionCount = std::max(1, count);
    // A selection in a column that no longer exists is dropped.
    if (Selection.Position >= PositionCount) Selection.Position = -1;
    // A drag under way may refer to a column that is now gone.
    resetDrag();
    Header->update();
    changed();
}

int Planner::positions() const {
    return PositionCount;
}

// The caption's height decides the caption bar's height, so the margins are laid out again.
void Planner::setCaptionHtml(const QString& markup) {
    Caption = markup;
    updateGeometries();
    CaptionBar->update();
}

QString Planner::captionHtml() const {
    return Caption;
}

void Planner::setCaptionFont(const QFont& font) {
    CaptionFont = font;
    updateGeometries();
    CaptionBar->update();
}

// Index 0 is the corner above the side bar; index p + 1 titles column p (see paintHeader and
// grid).
void Planner::setHeaderCaptions(const QStringList& markups) {
    HeaderCaptions = markups;
    updateGeometries();
    changed();  // a title may widen its column
}

QStringList Planner::headerCaptions() const {
    return HeaderCaptions;
}

// Tool tips of the previous and next buttons.
void Planner::setNavigatorHints(const QString& previous, const QString& next) {
    PrevButton->setToolTip(previous);
    NextButton->setToolTip(next);
}

// --- time axis --------------------------------------------------------------------------------

void Planner::setTimeList(const QList<QTime>& times) {
    // The selection and any drag are counted in rows of the old list, so both are dropped.
    Times = times;
    Selection.Position = -1;
    resetDrag();
    updateScrollRange();
    SideBar->update();
    changed();
}

QList<QTime> Planner::timeList() const {
    return Times;
}

// Scale is the base row height in pixels and divides pixel distances in rowAtY, so it is kept at
// least 1. Start..End are the rows shown, ActiveStart..ActiveEnd the rows not greyed, and TextStep
// the spacing of the side bar labels.
void Planner::setDisplay(int scale, int start, int end, int activeStart, int activeEnd, int textStep) {
    Display = {std::max(1, scale), start, end, activeStart, activeEnd, textStep};
    Selection.Position = -1;
    resetDrag();
    updateScrollRange();
    SideBar->update();
    changed();
}

PlannerDisplay Planner::display() const {
    return Display;
}

// Decides whether row heights are measured for an item's whole text or only its first line;
// paintItem draws the whole text either way and leaves out the lines that do not fit.
void Planner::setWholeTextShown(bool whole) {
    WholeText = whole;
    changed();
}

bool Planner::wholeTextShown() const {
    return WholeText;
}

// --- items ------------------------------------------------------------------------------------

void Planner::clearItems() {
    // Selected is cleared so it never points into a removed item. The items move to Removed rather
    // than being destroyed, so a pointer a running signal handler holds stays valid; with no
    // signal under way they are freed at once.
    resetDrag();
    Selected = nullptr;
    for (std::unique_ptr<PlannerItem>& item : Items) Removed.push_back(std::move(item));
    Items.clear();
    if (EmitDepth == 0) Removed.clear();
    changed();
}

PlannerItem* Planner::addItem(const PlannerItem& item) {
    // The item is copied; the pointer returned stays valid until clearItems removes it and Removed
    // is emptied.
    Items.push_back(std::make_unique<PlannerItem>(item));
    changed();
    return Items.back().get();
}

// Raw pointers in the order the items were added; the planner keeps ownership.
QList<PlannerItem*> Planner::items() const {
    QList<PlannerItem*> result;
    result.reserve(static_cast<qsizetype>(Items.size()));
    for (const std::unique_ptr<PlannerItem>& item : Items) result.append(item.get());
    return result;
}

// For callers that edited items through their pointers: rebuilds the grid and repaints.
void Planner::updateItems() {
    changed();
}

// Nested brackets: changed() only records the change until the outermost endUpdate.
void Planner::beginUpdate() {
    ++UpdateDepth;
}

void Planner::endUpdate() {
    // An endUpdate with no matching beginUpdate is ignored.
    if (UpdateDepth == 0 || --UpdateDepth > 0) return;
    // Runs changed() once for all the changes made in the bracket and clears the flag.
    if (std::exchange(ChangedMeanwhile, false)) changed();
}

PlannerItem* Planner::selectedItem() const {
    return Selected;
}

// Ignores pointers the planner does not hold, background items and targets outside the grid.
void Planner::moveItem(PlannerItem* item, int position, int firstRow) {
    const int n = rowCount();
    if (!owns(item) || item->Background || position < 0 || position >= PositionCount || firstRow < 0 || firstRow >= n)
        return;
    const Rows rows = gridRows(*item);
    // No change of cell, no signal.
    if (position == item->Position && firstRow == rows.First) return;
    // The item keeps its length in rows. Example: rows {3, 5} moved to firstRow 7 give end 9.
    const int end = firstRow + (rows.End - rows.First);
    item->Position = position;
    item->Start = Times[firstRow];
    // An end that reaches past the last row has no time of its own and is stored as 00:00.
    item->End = end < n ? Times[end] : QTime(0, 0);
    changed();
    // Items a handler removes stay allocated until the signal has returned.
    EmitScope scope(*this);
    emit itemMoved(item);  // the handler may remove every item: nothing of it is touched after
}

void Planner::resizeItem(PlannerItem* item, int firstRow, int endRow) {
    const int n = rowCount();
    // endRow may equal the row count: the item then reaches the end of the axis.
    if (!owns(item) || item->Background || firstRow < 0 || endRow > n || firstRow >= endRow) return;
    const Rows rows = gridRows(*item);
    // No change of cell, no signal.
    if (firstRow == rows.First && endRow == rows.End) return;
    // Only the edge that moved is rewritten, so an edge that stays keeps its exact time even when
    // it lies inside a row.
    if (firstRow != rows.First) item->Start = Times[firstRow];
    if (endRow != rows.End) item->End = endRow < n ? Times[endRow] : QTime(0, 0);
    changed();
    // Items a handler removes stay allocated until the signal has returned.
    EmitScope scope(*this);
    emit itemResized(item);
}

// --- geometry ---------------------------------------------------------------------------------

bool Planner::owns(const PlannerItem* item) const {
    // A linear search over the owned items; null and pointers to removed items are rejected.
    return item && std::any_of(Items.begin(), Items.end(), [item](const auto& own) { return own.get() == item; });
}

int Planner::rowCount() const {
    return static_cast<int>(Times.size());
}

// The first shown row, which is Display.Start clamped to the list, or -1 when Start..End holds no
// existing row.
int Planner::firstShown() const {
    const int start = std::max(Display.Start, 0);
    const int end = std::min(Display.End, rowCount() - 1);
    return start <= end ? start : -1;
}

int Planner::lastShown() const {
    // -1 exactly when firstShown is -1; otherwise End clamped to the last row.
    return firstShown() < 0 ? -1 : std::min(Display.End, rowCount() - 1);
}

// The whole rows an item covers, as [First, End). Example: extent 2.5 to 4.2 gives {2, 5}. First
// is clamped into the list and End lies at least one row below it, so an empty time list still
// gives {0, 1}.
Planner::Rows Planner::gridRows(const PlannerItem& item) const {
    const int n = rowCount();
    const auto [top, bottom] = Extent(Times, item);
    const int first = std::clamp(static_cast<int>(std::floor(top)), 0, std::max(0, n - 1));
    const int end = qBound(first + 1, static_cast<int>(std::ceil(bottom)), std::max(first + 1, n));
    return {first, end};
}

int Planner::readableWidth(const PlannerItem& item) const {
    // The wider of the bold caption's and the title's longest word, so no word of either has to
    // break.
    const int words = std::max(LongestWord(BoldOf(font()), item.Caption), LongestWord(font(), TitleOf(item)));
    // Adds the text insets and one pixel for the box's border.
    return words + TextLeft + TextRight + 1;
}

int Planner::readableHeight(const PlannerItem& item, int width) const {
    // The text width inside a box of the given width, the same inset paintItem uses.
    const int textWidth = width - TextLeft - TextRight;
    QPaintDevice* device = viewport();
    // The text, or only its title line when whole text is off, with the padding above and below.
    int height = 2 * TextTopBottom + LayOutText(WholeText ? item.Text : TitleOf(item), font(), device, textWidth);
    // The caption adds its own height plus the rule and the space around it.
    if (!item.Caption.isEmpty()) height += LayOutText(item.Caption, BoldOf(font()), device, textWidth) + CaptionRule;
    return height;
}

// Worked out lazily and cached for one viewport width; changed() and font changes drop the cache
// through invalidateGrid, and a resize to another width misses the cache. Edges holds
// PositionCount + 1 x positions, and Tops holds the y of each shown row's top plus the bottom of
// the last row.
const Planner::Grid& Planner::grid() const {
    const int width = std::max(1, viewport()->width());
    // Only the width is checked, so anything else that affects the layout must invalidate the
    // cache.
    if (GridCache.Valid && GridCache.Width == width) return GridCache;
    Grid grid;
    grid.Valid = true;
    grid.Width = width;
    const int first = firstShown();
    const int last = lastShown();

    // The drawn items of each column at their own places, with their lanes.
    struct Placed {
        const PlannerItem* Item;
        double Top;
        double Bottom;
        PlannerLayout::Lane Lane;
    };
    std::vector<std::vector<Placed>> columns(static_cast<size_t>(PositionCount));
    if (first >= 0) {
        for (const std::unique_ptr<PlannerItem>& own : Items) {
            const PlannerItem& item = *own;
            // Background items and items with no valid column shape neither widths nor heights.
            if (item.Background || item.Position < 0 || item.Position >= PositionCount) continue;
            const auto [top, bottom] = Extent(Times, item);
            // Items that lie wholly above or below the shown rows are skipped.
            if (top >= last + 1 || bottom <= first) continue;
            columns[static_cast<size_t>(item.Position)].push_back({&item, top, bottom, {}});
        }
        // Items that overlap in time within a column are put side by side in lanes; Lane.Columns
        // is the number of lanes the item's box divides the column width into.
        for (std::vector<Placed>& column : columns) {
            std::vector<PlannerLayout::Span> spans;
            for (const Placed& p : column) spans.push_back({p.Top, p.Bottom, false});
            const std::vector<PlannerLayout::Lane> lanes = PlannerLayout::Lanes(spans);
            for (size_t k = 0; k < column.size(); ++k) column[k].Lane = lanes[k];
        }
    }

    // Columns: each at least as wide as its title needs and its items side by side need for their
    // longest words (an item's box is its lane less one pixel, inside one pixel of the column). A
    // word asks for an equal share of the width at most: a longer one breaks inside its column
    // rather than squeeze the other days.
    const double mostPerItem = std::max(1.0, static_cast<double>(width) / PositionCount - 3);
    // mostPerItem caps a word's claim at an equal share less 3 pixels. Example: a width of 700
    // over 7 columns gives 97.
    std::vector<double> least(static_cast<size_t>(PositionCount), 0);
    for (int p = 0; p < PositionCount; ++p) {
        double& need = least[static_cast<size_t>(p)];
        // HeaderCaptions index 0 is the corner, so column p's title is at p + 1.
        const QString title = HeaderCaptions.value(p + 1);
        // A blank title asks for nothing; 2 adds the one-pixel inset on each side.
        if (!title.trimmed().isEmpty()) need = std::ceil(MiniHtml::Size(title, font()).width()) + 2;
        for (const Placed& placed : columns[static_cast<size_t>(p)]) {
            const double words = std::min<double>(readableWidth(*placed.Item), mostPerItem);
            // Each lane's box is its share less one pixel, plus 2 for the column inset. Example:
            // words 60 in 2 lanes asks for (60 + 1) * 2 + 2 = 124.
            need = std::max(need, (words + 1) * placed.Lane.Columns + 2);
        }
    }
    // Edges are the running total of the widths, rounded one at a time, so rounding errors do not
    // build up.
    const std::vector<double> widths = ShareWidth(width, least);
    grid.Edges.assign(static_cast<size_t>(PositionCount) + 1, 0);
    double x = 0;
    for (int p = 0; p < PositionCount; ++p) {
        x += widths[static_cast<size_t>(p)];
        grid.Edges[static_cast<size_t>(p) + 1] = static_cast<int>(std::lround(x));
    }
    // The last edge is set to the viewport width exactly, so rounding leaves no gap or overhang at
    // the right.
    grid.Edges.back() = width;

    // Rows: the display's height, taller where an item lying in them needs room for its caption
    // and title (or its whole text). Short items first: the room rows get for them serves the
    // longer ones too. The rows an item lies in grow by the same height, so that its part of each
    // keeps its proportion.
    if (first >= 0) {
        const int shown = last - first + 1;
        // Each shown row starts at Display.Scale pixels.
        std::vector<double> heights(static_cast<size_t>(shown), Display.Scale);
        // A row grows no further than ten lines of the item font, but it is never made lower than
        // Scale.
        const double most = std::max<double>(Display.Scale, MaxRowLines * QFontMetrics(font()).lineSpacing());
        std::vector<std::pair<const Placed*, int>> items;  // with the width of its box
        for (int p = 0; p < PositionCount; ++p) {
            const int columnWidth = grid.Edges[static_cast<size_t>(p) + 1] - grid.Edges[static_cast<size_t>(p)];
            for (const Placed& placed : columns[static_cast<size_t>(p)])
                items.push_back({&placed, (columnWidth - 2) / placed.Lane.Columns - 1});
        }
        // Shortest spans first; the stable sort keeps the order of addition among spans of equal
        // length.
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
            return a.first->Bottom - a.first->Top < b.first->Bottom - b.first->Top;
        });
        for (const auto& [placed, boxWidth] : items) {
            // Only the part of the item inside the shown rows counts, and only those rows can
            // grow.
            const double top = std::max<double>(placed->Top, first);
            const double bottom = std::min<double>(placed->Bottom, last + 1);
            const double need = readableHeight(*placed->Item, boxWidth) + 1;  // the box is a pixel inside its rows
            double have = 0;
            double parts = 0;
            // have adds each row's height weighted by the share of the row the item covers; parts
            // is the number of rows covered.
            for (int row = static_cast<int>(std::floor(top)); row < bottom; ++row) {
                const double part = std::min<double>(bottom, row + 1) - std::max<double>(top, row);
                if (part <= 0) continue;
                have += part * heights[static_cast<size_t>(row - first)];
                parts += part;
            }
            if (have >= need || parts <= 0) continue;
            // Each covered row grows by the same height, so the item gets need in all. Example: an
            // item over half of row 2 and all of row 3, rows 20 px high, needing 60: have 30,
            // parts 1.5, more 20, both rows become 40, and the item gets 0.5 * 40 + 40 = 60.
            const double more = (need - have) / parts;
            for (int row = static_cast<int>(std::floor(top)); row < bottom; ++row) {
                if (std::min<double>(bottom, row + 1) - std::max<double>(top, row) <= 0) continue;
                double& height = heights[static_cast<size_t>(row - first)];
                // A row never shrinks here (a row grown for an earlier item keeps its height), and
                // growth stops at most.
                height = std::max(height, std::min(most, height + more));
            }
        }
        // Tops is the running total of the heights in whole pixels; Tops.back() is the full
        // content height.
        grid.Tops.assign(static_cast<size_t>(shown) + 1, 0);
        double y = 0;
        for (int i = 0; i < shown; ++i) {
            y += heights[static_cast<size_t>(i)];
            grid.Tops[static_cast<size_t>(i) + 1] = static_cast<int>(std::lround(y));
        }
    }
    GridCache = std::move(grid);
    return GridCache;
}

// Pixel y in the viewport of a fractional row. Inside the shown range it interpolates within that
// row's height; before the first shown row and after the last it goes on at Scale pixels a row.
// Example: Tops {0, 20, 50} and row firstShown + 1.5 give 20 + 0.5 * 30 = 35, less the scroll
// offset.
int Planner::rowY(double row) const {
    const std::vector<int>& tops = grid().Tops;
    const double shownRow = row - firstShown();
    double y = shownRow * Display.Scale;
    if (!tops.empty()) {
        const int count = static_cast<int>(tops.size()) - 1;
        if (shownRow >= count) {
            y = tops.back() + (shownRow - count) * Display.Scale;
        } else if (shownRow > 0) {
            const int i = static_cast<int>(std::floor(shownRow));
            y = tops[static_cast<size_t>(i)] +
                (shownRow - i) * (tops[static_cast<size_t>(i) + 1] - tops[static_cast<size_t>(i)]);
        }
    }
    // Content y is shifted by the scroll position, so rows above the view get negative y.
    return static_cast<int>(std::lround(y)) - verticalScrollBar()->value();
}

// The inverse of rowY: a fractional row for a viewport y, with the same Scale pixels a row outside
// the measured rows.
double Planner::rowAtY(int y) const {
    const std::vector<int>& tops = grid().Tops;
    const int at = y + verticalScrollBar()->value();
    if (tops.size() < 2 || at < 0) return firstShown() + static_cast<double>(at) / Display.Scale;
    if (at >= tops.back())
        return firstShown() + static_cast<double>(tops.size() - 1) +
               static_cast<double>(at - tops.back()) / Display.Scale;
    // at is below Tops.back() here, so next is a real row bottom and i is a shown row.
    const auto next = std::upper_bound(tops.begin(), tops.end(), at);  // the top of the row below
    const int i = static_cast<int>(next - tops.begin()) - 1;
    // At least 1, so a zero-height row cannot divide by zero.
    const int height = std::max(1, *next - tops[static_cast<size_t>(i)]);
    return firstShown() + i + static_cast<double>(at - tops[static_cast<size_t>(i)]) / height;
}

// The left edge of a column; position PositionCount gives the right edge of the last one.
// Out-of-range positions are clamped.
int Planner::columnX(int position) const {
    const std::vector<int>& edges = grid().Edges;
    return edges[static_cast<size_t>(std::clamp(position, 0, PositionCount))];
}

// The column whose span holds x; x left of the grid gives column 0 and x right of it the last
// column.
int Planner::positionAtX(int x) const {
    const std::vector<int>& edges = grid().Edges;
    const auto next = std::upper_bound(edges.begin(), edges.end(), x);  // the left of the column to the right
    return qBound(0, static_cast<int>(next - edges.begin()) - 1, PositionCount - 1);
}

// The whole shown row under y, clamped to the shown rows.
int Planner::shownRowAtY(int y) const {
    return qBound(firstShown(), static_cast<int>(std::floor(rowAtY(y))), lastShown());
}

// True when the item has a valid column and its extent overlaps the shown rows; updateFlashTimer
// uses it to run the timer only for flashing items that can be seen.
bool Planner::isDrawn(const PlannerItem& item) const {
    if (!anyShown() || item.Position < 0 || item.Position >= PositionCount) return false;
    const auto [top, bottom] = Extent(Times, item);
    return top < lastShown() + 1 && bottom > firstShown();
}

// Boxes for every item in the shown rows. Background items come first and fill their whole column;
// the others share their column in lanes and are inset by a pixel. The item being dragged is
// placed where the drag would put it, so the lanes make room for it there.
std::vector<Planner::Box> Planner::layOut() const {
    std::vector<Box> boxes;
    if (!anyShown()) return boxes;
    const double shownTop = firstShown();
    const double shownBottom = lastShown() + 1;
    struct Placed {
        PlannerItem* Item;
        int Position;
        double Top;
        double Bottom;
    };
    std::vector<Placed> placed;
    for (const std::unique_ptr<PlannerItem>& own : Items) {
        PlannerItem* item = own.get();
        int position = item->Position;
        auto [top, bottom] = Extent(Times, *item);
        if (Drag.Started && Drag.Item == item) {  // drawn where it would go
            // A target may end past the last row; the box stops at the end of the axis.
            const double targetEnd = std::min(Drag.Target.End, rowCount());
            if (Drag.Mode == DragMode::Move) {
                position = Drag.Position;
                top = Drag.Target.First;
                bottom = targetEnd;
            } else if (Drag.Mode == DragMode::ResizeTop) {
                top = Drag.Target.First;
            } else if (Drag.Mode == DragMode::ResizeBottom) {
                bottom = targetEnd;
            }
        }
        // Items with no valid column or outside the shown rows get no box.
        if (position < 0 || position >= PositionCount || top >= shownBottom || bottom <= shownTop) continue;
        placed.push_back({item, position, top, bottom});
    }
    // The top and height of an extent clipped to the shown rows, in viewport pixels.
    const auto verticalOf = [&](const Placed& p) {
        const int top = rowY(std::max(p.Top, shownTop));
        return std::make_pair(top, rowY(std::min(p.Bottom, shownBottom)) - top);
    };
    for (const Placed& p : placed) {  // background items first: they lie under the others
        if (!p.Item->Background) continue;
        const auto [top, height] = verticalOf(p);
        boxes.push_back(
            {p.Item, QRect(columnX(p.Position), top, columnX(p.Position + 1) - columnX(p.Position), height)});
    }
    // Lanes are worked out again from the extents placed here, dragged target included, so they
    // can differ from the lanes grid() sized the rows with.
    std::vector<std::vector<size_t>> columns(static_cast<size_t>(PositionCount));
    for (size_t i = 0; i < placed.size(); ++i)
        if (!placed[i].Item->Background) columns[static_cast<size_t>(placed[i].Position)].push_back(i);
    std::vector<QRect> rects(placed.size());
    for (const std::vector<size_t>& column : columns) {
        std::vector<PlannerLayout::Span> spans;
        for (const size_t i : column) spans.push_back({placed[i].Top, placed[i].Bottom, false});
        const std::vector<PlannerLayout::Lane> lanes = PlannerLayout::Lanes(spans);
        for (size_t k = 0; k < column.size(); ++k) {
            const Placed& p = placed[column[k]];
            const int left = columnX(p.Position) + 1;
            const double width = columnX(p.Position + 1) - columnX(p.Position) - 2;
            // The lane's share of the column, rounded at both ends so that neighbouring lanes meet
            // without gaps.
            const int x0 = left + static_cast<int>(std::lround(width * lanes[k].Column / lanes[k].Columns));
            const int x1 = left + static_cast<int>(std::lround(width * (lanes[k].Column + 1) / lanes[k].Columns));
            const auto [top, height] = verticalOf(p);
            // One pixel is left between lanes and under the row line above; a box is never smaller
            // than 1 by 1.
            rects[column[k]] = QRect(x0, top + 1, std::max(1, x1 - x0 - 1), std::max(1, height - 1));
        }
    }
    for (size_t i = 0; i < placed.size(); ++i)  // the others in the order they were added
        if (!placed[i].Item->Background) boxes.push_back({placed[i].Item, rects[i]});
    return boxes;
}

PlannerItem* Planner::hitItem(const QPoint& pos, QRect* rect) const {
    const std::vector<Box> boxes = layOut();
    // Searched from the last box, which is painted last and so lies on top; background items are
    // never hit.
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
        if (it->Item->Background || !it->Rect.contains(pos)) continue;
        if (rect) *rect = it->Rect;
        return it->Item;
    }
    return nullptr;
}

// An empty rectangle for an item that is not drawn.
QRect Planner::itemRect(const PlannerItem* item) const {
    for (const Box& box : layOut())
        if (box.Item == item) return box.Rect;
    return {};
}

// An empty rectangle for cells outside the grid or the shown rows.
QRect Planner::cellRect(int position, int row) const {
    if (!anyShown() || position < 0 || position >= PositionCount || row < firstShown() || row > lastShown()) return {};
    return QRect(columnX(position), rowY(row), columnX(position + 1) - columnX(position), rowY(row + 1) - rowY(row));
}

QString Planner::rowLabel(int row) const {
    if (!anyShown() || row < firstShown() || row > lastShown()) return {};
    const int step = std::max(1, Display.TextStep);
    // Labels fall every TextStep rows counted from the first shown row, not from row 0; a step
    // below 1 counts as 1.
    if ((row - firstShown()) % step != 0) return {};
    return Times[row].toString(QStringLiteral("hh:mm"));
}

// Whether the flash timer is running.
bool Planner::flashTimerActive() const {
    return FlashTimer->isActive();
}

// Whether flashing items are lit in the current phase.
bool Planner::flashLit() const {
    return FlashOn;
}

// --- painting ---------------------------------------------------------------------------------

void Planner::paintEvent(QPaintEvent*) {
    // The order of the steps is the stacking order: base, greyed rows, background items,
    // selection, grid lines, then the items on top of all.
    QPainter painter(viewport());
    const QRect all = viewport()->rect();
    painter.fillRect(all, palette().color(QPalette::Base));
    if (!anyShown()) return;
    const int width = all.width();
    // Rows outside ActiveStart..ActiveEnd are greyed.
    for (int row = firstShown(); row <= lastShown(); ++row)
        if (row < Display.ActiveStart || row > Display.ActiveEnd)
            painter.fillRect(QRect(0, rowY(row), width, rowY(row + 1) - rowY(row)), InactiveRowColor);

    const std::vector<Box> boxes = layOut();
    for (const Box& box : boxes) {
        if (!box.Item->Background) continue;
        if (box.Item->ColorTo.isValid()) {
            QLinearGradient gradient(box.Rect.topLeft(), box.Rect.bottomLeft());
            gradient.setColorAt(0, box.Item->Color);
            gradient.setColorAt(1, box.Item->ColorTo);
            painter.fillRect(box.Rect, gradient);
        } else {
            painter.fillRect(box.Rect, box.Item->Color);
        }
    }

    // A translucent band (alpha 90) over the selected rows of one column, so what lies under it
    // stays visible.
    if (Selection.Position >= 0) {
        QColor highlight = palette().color(QPalette::Highlight);
        highlight.setAlpha(90);
        const int left = columnX(Selection.Position);
        painter.fillRect(QRect(left, rowY(Selection.Span.First), columnX(Selection.Position + 1) - left,
                               rowY(Selection.Span.End) - rowY(Selection.Span.First)),
                         highlight);
    }

    const int bottom = rowY(lastShown() + 1);
    painter.setPen(GridLineColor);
    // Lines run from the top of the first shown row to the bottom of the last, inclusive.
    for (int row = firstShown(); row <= lastShown() + 1; ++row) painter.drawLine(0, rowY(row), width, rowY(row));
    // Column lines only between columns; the outer edges get none.
    for (int position = 1; position < PositionCount; ++position)
        painter.drawLine(columnX(position), rowY(firstShown()), columnX(position), bottom);

    for (const Box& box : boxes)
        if (!box.Item->Background) paintItem(painter, *box.Item, box.Rect);
}

void Planner::paintItem(QPainter& painter, const PlannerItem& item, const QRect& rect) const {
    // Fills and texts are clipped to the box; the border is drawn after restore.
    painter.save();
    painter.setClipRect(rect);
    // A flashing item shows FlashColor in the lit phase only and its own colours otherwise.
    const bool lit = item.Flashing && FlashOn;
    if (lit) {
        painter.fillRect(rect, FlashColor);
    } else if (item.ColorTo.isValid()) {
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, item.Color);
        gradient.setColorAt(1, item.ColorTo);
        painter.fillRect(rect, gradient);
    } else {
        painter.fillRect(rect, item.Color);
    }
    const bool selected = &item == Selected;
    // The selection track colour applies only when the item is selected and the colour is valid;
    // with no valid colour the track is not drawn.
    const QColor track = selected && item.TrackSelectColor.isValid() ? item.TrackSelectColor : item.TrackColor;
    if (track.isValid()) painter.fillRect(QRect(rect.left(), rect.top(), TrackWidth, rect.height()), track);

    // Captions and texts are plain text: a text layout reads no markup. Both wrap by word, as
    // grid() measures them.
    const QRect textRect = rect.adjusted(TextLeft, TextTopBottom, -TextRight, -TextTopBottom);
    // Text is black, or FlashTextColor while lit.
    painter.setPen(lit ? FlashTextColor : QColor(Qt::black));
    const QFont bold = BoldOf(font());
    int top = textRect.top();
    if (!item.Caption.isEmpty()) {
        // The item's box clips a caption it has no room for.
        const int height = LayOutText(item.Caption, bold, viewport(), textRect.width(), &painter,
                                      QPointF(textRect.left(), top), INT_MAX / 2);
        // One pixel down to the rule and two more below it: the CaptionRule of 3 that
        // readableHeight counts.
        top += height + 1;
        painter.setPen(lit ? FlashTextColor : ItemBorderColor);
        painter.drawLine(rect.left() + TrackWidth, top, rect.right(), top);
        painter.setPen(lit ? FlashTextColor : QColor(Qt::black));
        top += 2;
    }
    // Whole lines only: a line the item has no room for is left out rather than cut through.
    LayOutText(item.Text, font(), viewport(), textRect.width(), &painter, QPointF(textRect.left(), top),
               textRect.bottom() - top + 1);
    painter.restore();

    painter.save();
    painter.setBrush(Qt::NoBrush);
    // A selected item gets a 2-pixel black frame drawn inside its box; others a 1-pixel grey
    // outline.
    if (selected) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawRect(rect.adjusted(1, 1, -1, -1));
    } else {
        painter.setPen(ItemBorderColor);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    // The dragged item gets a dashed outline over its border at the spot it would move to.
    if (Drag.Started && Drag.Item == &item) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void Planner::paintCaption(QPainter& painter, const QRect& rect) const {
    painter.fillRect(rect, palette().color(QPalette::Window));
    // The caption is centred in the space between the two navigation buttons.
    const int left = PrevButton->geometry().right() + 4;
    const int right = NextButton->geometry().left() - 4;
    MiniHtml::Paint(&painter, QRect(left, rect.top(), right - left, rect.height()), Caption, CaptionFont,
                    palette().color(QPalette::WindowText), Qt::AlignHCenter | Qt::AlignVCenter);
}

void Planner::paintHeader(QPainter& painter, const QRect& rect) const {
    painter.fillRect(rect, palette().color(QPalette::Button));
    // The header also spans the corner above the side bar, so column x is shifted right by the
    // side bar's width.
    const int side = SideBar->width();
    painter.setPen(GridLineColor.darker(120));
    for (int i = 0; i <= PositionCount; ++i) {
        // Cell 0 is the corner above the side bar; cell i is column i - 1.
        const QRect cell = i == 0 ? QRect(0, 0, side, rect.height())
                                  : QRect(side + columnX(i - 1), 0, columnX(i) - columnX(i - 1), rect.height());
        MiniHtml::Paint(&painter, cell.adjusted(1, 1, -1, -1), HeaderCaptions.value(i), font(),
                        palette().color(QPalette::ButtonText), Qt::AlignHCenter | Qt::AlignVCenter);
        painter.drawLine(cell.right(), 0, cell.right(), rect.bottom());
    }
    painter.drawLine(0, rect.bottom(), rect.right(), rect.bottom());
}

void Planner::paintSideBar(QPainter& painter, const QRect& rect) const {
    painter.fillRect(rect, palette().color(QPalette::Button));
    if (!anyShown()) return;
    painter.setPen(palette().color(QPalette::ButtonText));
    const QFontMetrics metrics(font());
    for (int row = firstShown(); row <= lastShown(); ++row) {
        const int y = rowY(row);
        // Only rows that reach into the side bar are drawn.
        if (y > rect.bottom() || rowY(row + 1) < 0) continue;
        painter.setPen(GridLineColor.darker(120));
        painter.drawLine(0, y, rect.right(), y);
        // Rows between labels get only their line.
        const QString label = rowLabel(row);
        if (label.isEmpty()) continue;
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(QRect(0, y + 2, rect.width() - 4, metrics.height()), Qt::AlignRight | Qt::AlignTop, label);
    }
    painter.setPen(GridLineColor.darker(120));
    painter.drawLine(rect.right(), 0, rect.right(), rect.bottom());
}

// --- layout and state -------------------------------------------------------------------------

void Planner::updateGeometries() {
    const QFontMetrics metrics(font());
    // The side bar is as wide as a time label plus 12 pixels.
    const int side = metrics.horizontalAdvance(QStringLiteral("00:00")) + 12;
    const QSize button = PrevButton->sizeHint();
    const int captionHeight =
        std::max(static_cast<int>(MiniHtml::Size(Caption, CaptionFont).height()), button.height()) + 4;
    int headerHeight = metrics.height() + 6;
    for (const QString& caption : HeaderCaptions)
        headerHeight = std::max(headerHeight, static_cast<int>(MiniHtml::Size(caption, font()).height()) + 4);
    // The margins leave room for the caption bar and header above the viewport and the side bar to
    // its left.
    setViewportMargins(side, captionHeight + headerHeight, 0, 0);

    // Read after the margins are set, so the parts are placed around the viewport's new geometry.
    const QRect view = viewport()->geometry();
    const QRect frame = contentsRect();
    // The caption bar spans the whole frame; the header and side bar line up with the viewport.
    CaptionBar->setGeometry(frame.left(), view.top() - captionHeight - headerHeight, frame.width(), captionHeight);
    Header->setGeometry(view.left() - side, view.top() - headerHeight, view.width() + side, headerHeight);
    SideBar->setGeometry(view.left() - side, view.top(), side, view.height());
    // The buttons sit at the two ends of the caption bar, centred vertically.
    PrevButton->setGeometry(2, (captionHeight - button.height()) / 2, button.width(), button.height());
    NextButton->setGeometry(frame.width() - button.width() - 2, (captionHeight - button.height()) / 2, button.width(),
                            button.height());
}

void Planner::updateScrollRange() {
    // grid() may rebuild here for the current viewport width; this is where rows grow to fit their
    // texts.
    const std::vector<int>& tops = grid().Tops;
    const int contentHeight = anyShown() && !tops.empty() ? tops.back() : 0;
    QScrollBar* bar = verticalScrollBar();
    // The scroll range is the content height beyond one viewport; 0 when everything fits or
    // nothing is shown.
    bar->setRange(0, std::max(0, contentHeight - viewport()->height()));
    bar->setPageStep(viewport()->height());
    // An arrow click scrolls one base row.
    bar->setSingleStep(Display.Scale);
}

void Planner::updateFlashTimer() {
    // Flashing is wanted only while the planner is visible and a flashing item that is not a
    // background item is drawn.
    const bool wanted = isVisible() && std::any_of(Items.begin(), Items.end(), [this](const auto& item) {
                            return item->Flashing && !item->Background && isDrawn(*item);
                        });
    if (wanted && !FlashTimer->isActive()) {
        FlashTimer->start();
    } else if (!wanted && FlashTimer->isActive()) {
        FlashTimer->stop();
        // Stopping also unlights, so no item is left in the flash colour.
        FlashOn = false;
    }
}

void Planner::updateHoverCursor(const QPoint& pos) {
    QRect rect;
    const PlannerItem* item = hitItem(pos, &rect);
    // The grip is at most a quarter of the box's height, so a small box keeps a middle to move it
    // by. Example: a box 12 px high has a 3 px grip.
    const int grip = std::min(EdgeGrip, rect.height() / 4);
    if (item && (pos.y() < rect.top() + grip || pos.y() > rect.bottom() - grip))
        viewport()->setCursor(Qt::SizeVerCursor);
    else
        viewport()->unsetCursor();
}

void Planner::resetDrag() {
    // Drops any press, selection drag or item drag under way.
    Drag = {};
}

void Planner::changed() {
    // The cache is dropped even inside an update bracket, so geometry queried meanwhile matches
    // the items.
    invalidateGrid();
    if (UpdateDepth > 0) {
        ChangedMeanwhile = true;
        return;
    }
    updateScrollRange();
    Header->update();
    SideBar->update();
    viewport()->update();
    updateFlashTimer();
}

// --- events -----------------------------------------------------------------------------------

void Planner::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateGeometries();
    updateScrollRange();
}

bool Planner::viewportEvent(QEvent* event) {
    // The viewport narrows when the scroll bar comes: the texts wrap anew, and rows may grow.
    if (event->type() == QEvent::Resize) updateScrollRange();
    return QAbstractScrollArea::viewportEvent(event);
}

// rowY subtracts the scroll offset, so repainting is enough; the side bar scrolls with the rows,
// and the header does not scroll.
void Planner::scrollContentsBy(int, int) {
    viewport()->update();
    SideBar->update();
}

void Planner::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    updateFlashTimer();
}

void Planner::hideEvent(QHideEvent* event) {
    QAbstractScrollArea::hideEvent(event);
    // A hidden planner needs no timer; showEvent starts it again if a flashing item is drawn.
    FlashTimer->stop();
    FlashOn = false;
}

void Planner::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // Column widths, row heights and bar sizes are all measured in the font, so all are worked out
    // again.
    if (event->type() == QEvent::FontChange) {
        invalidateGrid();
        updateGeometries();
        updateScrollRange();
        Header->update();
        SideBar->update();
    }
}

void Planner::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // Each left press starts from a clean drag state.
    resetDrag();
    viewport()->update();
    const QPoint pos = event->position().toPoint();
    if (!anyShown()) return;
    QRect rect;
    if (PlannerItem* item = hitItem(pos, &rect)) {
        // A press on an item selects it and clears the cell selection.
        Selected = item;
        Selection.Position = -1;
        const int grip = std::min(EdgeGrip, rect.height() / 4);
        // Near the top edge the press resizes the top, near the bottom the bottom, and elsewhere
        // it moves the item.
        Drag.Mode = pos.y() < rect.top() + grip      ? DragMode::ResizeTop
                    : pos.y() > rect.bottom() - grip ? DragMode::ResizeBottom
                                                     : DragMode::Move;
        Drag.Item = item;
        Drag.PressPos = pos;
        Drag.Target = gridRows(*item);
        Drag.Position = item->Position;
        // Rows between the press and the item's first row, so a move keeps the item in the same
        // place under the pointer. Example: rows {4, 6} pressed in row 5 give 1.
        Drag.GrabOffset = shownRowAtY(pos.y()) - Drag.Target.First;
        return;
    }
    Selected = nullptr;
    // A press below the last row clears the selection and starts nothing.
    if (pos.y() >= rowY(lastShown() + 1)) {  // below the last row
        Selection.Position = -1;
        return;
    }
    const int position = positionAtX(pos.x());
    const int row = shownRowAtY(pos.y());
    // A press inside the selection keeps it until the mouse moves: the double click that follows
    // a drag reports the whole run.
    const bool inside = Selection.Position == position && row >= Selection.Span.First && row < Selection.Span.End;
    if (!inside) {
        Selection.Position = position;
        Selection.Span = {row, row + 1};
    }
    // The row the selection stretches from as the mouse drags.
    Selection.Anchor = row;
    Drag.Mode = DragMode::Select;
    Drag.PressPos = pos;
    Drag.Position = position;
}

void Planner::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // With no press under way or the left button up, only the hover cursor follows.
    if (Drag.Mode == DragMode::None || !(event->buttons() & Qt::LeftButton)) {
        updateHoverCursor(pos);
        return;
    }
    if (!Drag.Started) {
        // Nothing changes until the mouse has gone the platform's drag distance, so a plain click
        // stays a click.
        if ((pos - Drag.PressPos).manhattanLength() < QApplication::startDragDistance()) return;
        Drag.Started = true;
    }
    if (Drag.Mode == DragMode::Select) {
        const int row = shownRowAtY(pos.y());
        Selection.Position = Drag.Position;
        // From the anchor row to the row under the pointer, both included, in whichever order they
        // come.
        Selection.Span = {std::min(Selection.Anchor, row), std::max(Selection.Anchor, row) + 1};
    } else {
        // The item's real rows; a resize moves one edge away from them.
        const Rows rows = gridRows(*Drag.Item);
        // The row boundary nearest the pointer, which a resize snaps to.
        const int boundary = static_cast<int>(std::lround(rowAtY(pos.y())));
        if (Drag.Mode == DragMode::Move) {
            // Example: a press offset of 1 with the pointer over row 9 moves the first row to 8,
            // kept among the shown rows; the length in rows stays.
            const int first = qBound(firstShown(), shownRowAtY(pos.y()) - Drag.GrabOffset, lastShown());
            Drag.Position = positionAtX(pos.x());
            Drag.Target = {first, first + rows.End - rows.First};
        } else if (Drag.Mode == DragMode::ResizeTop) {
            // The top can come down no lower than one row above the end, so the item keeps at
            // least one row.
            Drag.Target = {qBound(firstShown(), boundary, rows.End - 1), rows.End};
        } else {
            // The bottom stays at least one row below the start and no lower than the end of the
            // shown rows.
            Drag.Target = {rows.First, qBound(rows.First + 1, boundary, lastShown() + 1)};
        }
    }
    viewport()->update();
}

void Planner::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // A copy is taken because the state is reset first, so the repaint no longer shows the drag
    // while the handler of the signal runs.
    const auto drag = Drag;
    resetDrag();
    viewport()->update();
    // A press with no drag, and a selection drag, commit nothing.
    if (!drag.Started || !drag.Item) return;
    // Reported once, on release; moveItem and resizeItem emit only when the grid cell changed.
    if (drag.Mode == DragMode::Move)
        moveItem(drag.Item, drag.Position, drag.Target.First);
    else if (drag.Mode == DragMode::ResizeTop || drag.Mode == DragMode::ResizeBottom)
        resizeItem(drag.Item, drag.Target.First, drag.Target.End);
}

void Planner::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // A double click ends any drag the press began.
    resetDrag();
    const QPoint pos = event->position().toPoint();
    if (!anyShown()) return;
    if (PlannerItem* item = hitItem(pos, nullptr)) {
        Selected = item;
        viewport()->update();
        // Items a handler removes stay allocated until the signal has returned.
        EmitScope scope(*this);
        emit itemDoubleClicked(item);
        return;
    }
    // Below the last row there is no cell to report.
    if (pos.y() >= rowY(lastShown() + 1)) return;
    const int position = positionAtX(pos.x());
    const int row = shownRowAtY(pos.y());
    // A double click inside the selection reports the whole selection; elsewhere it reports its
    // single cell.
    if (Selection.Position != position || row < Selection.Span.First || row >= Selection.Span.End) {
        Selection.Position = position;
        Selection.Span = {row, row + 1};
    }
    viewport()->update();
    const Rows span = Selection.Span;
    if (span.End >= rowCount()) return;  // the selection reaches the last row: it has no end time
    EmitScope scope(*this);
    // The column, the first row and the row after the last, the same half-open span as the
    // selection.
    emit emptyDoubleClicked(position, span.First, span.End);
}
