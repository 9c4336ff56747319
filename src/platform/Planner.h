#pragma once
// A week planner: positions (days) across, time of day down, and items drawn as coloured blocks
// that the user moves, stretches and double-clicks. The planner only draws and reports; what an
// item stands for is the caller's business (an item carries a key by which the caller finds its
// own record; the planner owns no caller data).
//
//   Planner planner;
//   planner.setPositions(7);                               // 0 = Monday .. 6 = Sunday
//   planner.setCaptionHtml("Week: <b>2024-09-02 - 2024-09-08</b>");
//   planner.setHeaderCaptions({" ", "<p align=\"center\">Mon</p>", ...});
//   planner.setTimeList({QTime(8, 0), QTime(8, 45), QTime(8, 55), QTime(9, 40)});
//   planner.setDisplay(40, 0, 3, 0, 3, 0);                 // row height, shown rows, active rows, labels
//   PlannerItem item;
//   item.Position = 1; item.Start = QTime(8, 0); item.End = QTime(8, 45); item.Key = 17;
//   planner.addItem(item);
//   QObject::connect(&planner, &Planner::itemMoved, [](PlannerItem* moved) { ... moved->Key ... });
//
// The time axis is an ordered list of times of day (PlannerLayout.h): row i runs from times[i]
// to times[i + 1]; the last row has no end. The side bar labels each row's start "hh:mm".
// Items are placed on that axis by their times; a move or a resize snaps them to row boundaries
// and keeps the rows: a moved item keeps its length in rows, its new start is times[row] and its
// new end times[row + length], or 00:00:00 when that boundary lies past the list.
//
// Captions of items are plain text (they may hold anything a database holds); the caption bar
// and the header captions are mini-markup (MiniHtml.h).
//
// Readability: an item's caption and its text are wrapped by word inside the item. The planner
// sizes its grid so that every drawn item shows its caption and its title (the first line of its
// text) whole: a day column is at least as wide as its side-by-side items need for their longest
// words (the other columns share what is left equally), and a row is taller than the display's
// row height where an item lying in it needs the room. Rows and columns without such items keep
// the display's row height and an equal share of the width. With setWholeTextShown the rows make
// room for the whole text of every item (a detailed axis, where a teacher reads the items).
//
// Signals carry the item after its fields were updated. Connect them directly (not queued): a
// handler may clear and rebuild every item; the planner touches nothing of the item after it
// emits, and items removed inside a handler are deleted once the handler has returned.
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <climits>
#include <memory>
#include <vector>

class QTimer;
class QToolButton;

// One planner item: plain fields the caller fills and reads. Change fields of an item the
// planner holds through its handle, then call Planner::updateItems.
struct PlannerItem {
    int Number = 0;           // the caller's number of the item
    int Position = 0;         // the column, 0 .. positions - 1
    QTime Start{0, 0};        // time of day
    QTime End{0, 0};          // 00:00:00: no end, the item reaches the bottom of the last row
    QString Caption;          // one line above the text, plain
    QString Text;             // lines, plain
    QColor Color{Qt::white};  // main colour, at the top of the item
    QColor ColorTo;           // gradient colour at the bottom; invalid: the main colour alone
    QColor TrackColor;        // the narrow bar on the left edge; invalid: no bar
    QColor TrackSelectColor;  // the bar while the item is selected; invalid: TrackColor
    bool Flashing = false;    // the item blinks (not a background item)
    bool Background = false;  // drawn under the others across its column; never hit or moved
    qintptr Key = 0;          // the caller's key of its record
};

// How the time axis is shown. Rows outside Start..End are not shown (-1..-1: none); rows
// outside ActiveStart..ActiveEnd are shaded; the side bar labels every TextStep-th row from
// Start (0 and 1: every row).
struct PlannerDisplay {
    int Scale = 40;  // pixel height of one row
    int Start = 0;
    int End = -1;
    int ActiveStart = 0;
    int ActiveEnd = INT_MAX;
    int TextStep = 0;
};

class Planner : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit Planner(QWidget* parent = nullptr);
    ~Planner() override;

    // --- frame ---
    void setPositions(int count);  // at least 1; items of a position past the count are not drawn
    int positions() const;
    void setCaptionHtml(const QString& markup);
    QString captionHtml() const;
    void setCaptionFont(const QFont& font);
    // Caption 0 stands above the side bar, caption i + 1 above position i.
    void setHeaderCaptions(const QStringList& markups);
    QStringList headerCaptions() const;
    void setNavigatorHints(const QString& previous, const QString& next);

    // --- time axis ---
    void setTimeList(const QList<QTime>& times);
    QList<QTime> timeList() const;
    void setDisplay(int scale, int start, int end, int activeStart, int activeEnd, int textStep);
    PlannerDisplay display() const;
    // Whether the rows make room for every item's whole text rather than its caption and title.
    void setWholeTextShown(bool whole);
    bool wholeTextShown() const;

    // --- items ---
    void clearItems();
    // Adds a copy of the fields; the handle stays valid until the items are cleared.
    PlannerItem* addItem(const PlannerItem& item);
    QList<PlannerItem*> items() const;  // in the order they were added
    void updateItems();                 // shows fields changed through handles
    // Between beginUpdate and the matching endUpdate (they nest) the planner lays itself out and
    // repaints once, at the end, instead of after every change: a week's items come one by one.
    void beginUpdate();
    void endUpdate();
    PlannerItem* selectedItem() const;  // the item last pressed, or null

    // Moves the item to the position with its first row at firstRow, keeping its length in rows.
    // Emits itemMoved when the position or first row changed. Background items do not move.
    void moveItem(PlannerItem* item, int position, int firstRow);
    // Gives the item the rows firstRow .. endRow - 1 (endRow up to the number of times: no end).
    // Only a changed boundary changes its time. Emits itemResized when one changed.
    void resizeItem(PlannerItem* item, int firstRow, int endRow);

    // --- geometry, in viewport coordinates ---
    QRect itemRect(const PlannerItem* item) const;  // where it is drawn; empty when not drawn
    QRect cellRect(int position, int row) const;    // empty when the row is not shown
    QString rowLabel(int row) const;                // the side bar's text of a row, may be empty

    // --- flashing: a timer runs only while a flashing item is shown ---
    bool flashTimerActive() const;
    bool flashLit() const;  // whether flashing items are in their lit phase now

signals:
    void itemMoved(PlannerItem* item);
    void itemResized(PlannerItem* item);
    void itemDoubleClicked(PlannerItem* item);
    // A double click on the grid outside any item: the run of rows selected in that column is
    // fromSel .. toSel - 1, so times[fromSel] .. times[toSel] is its start and end. Not sent when
    // toSel lies past the list (the selection has no end).
    void emptyDoubleClicked(int position, int fromSel, int toSel);
    void prevClicked();
    void nextClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class EmitScope;
    enum class DragMode { None, Move, ResizeTop, ResizeBottom, Select };
    struct Rows {  // an item on the grid: rows First .. End - 1
        int First = 0;
        int End = 1;
    };
    struct Box {
        PlannerItem* Item = nullptr;
        QRect Rect;
    };

    // Where the grid lines lie, in pixels: Edges[p] is the left of position p (PositionCount + 1
    // values, from 0 to the viewport's width), Tops[i] the top of the i-th shown row from the
    // first shown one (the shown rows + 1 values, from 0). Made from the items' own places (not
    // a dragged item's target), anew after every change.
    struct Grid {
        bool Valid = false;
        int Width = -1;
        std::vector<int> Edges;
        std::vector<int> Tops;
    };
    const Grid& grid() const;
    void invalidateGrid() { GridCache.Valid = false; }
    // The width an item needs for the longest word of its caption and of its title (or whole text),
    // and the height they need at a width, wrapped by word as paintItem draws them.
    int readableWidth(const PlannerItem& item) const;
    int readableHeight(const PlannerItem& item, int width) const;

    bool owns(const PlannerItem* item) const;
    int rowCount() const;    // rows of the axis (the number of times)
    int firstShown() const;  // -1 when nothing is shown
    int lastShown() const;
    bool anyShown() const { return firstShown() >= 0; }
    Rows gridRows(const PlannerItem& item) const;
    // Grid to pixels and back (viewport coordinates).
    int rowY(double row) const;
    double rowAtY(int y) const;  // fractional row
    int columnX(int position) const;
    int positionAtX(int x) const;
    int shownRowAtY(int y) const;  // clamped to the shown rows
    // Where every drawn item is, the dragged one at its target.
    std::vector<Box> layOut() const;
    PlannerItem* hitItem(const QPoint& pos, QRect* rect) const;  // the top item there, never a background one
    bool isDrawn(const PlannerItem& item) const;

    void paintItem(QPainter& painter, const PlannerItem& item, const QRect& rect) const;
    void paintCaption(QPainter& painter, const QRect& rect) const;
    void paintHeader(QPainter& painter, const QRect& rect) const;
    void paintSideBar(QPainter& painter, const QRect& rect) const;

    void updateGeometries();
    void updateScrollRange();
    void updateFlashTimer();
    void updateHoverCursor(const QPoint& pos);
    void resetDrag();
    void changed();  // repaint everything that shows items

    QWidget* CaptionBar = nullptr;
    QWidget* Header = nullptr;
    QWidget* SideBar = nullptr;
    QToolButton* PrevButton = nullptr;
    QToolButton* NextButton = nullptr;
    QTimer* FlashTimer = nullptr;

    int PositionCount = 7;
    QString Caption;
    QFont CaptionFont;
    QStringList HeaderCaptions;
    QList<QTime> Times;
    PlannerDisplay Display;
    bool WholeText = false;
    mutable Grid GridCache;

    std::vector<std::unique_ptr<PlannerItem>> Items;
    // Items removed while a signal is out: deleted when the outermost handler has returned.
    std::vector<std::unique_ptr<PlannerItem>> Removed;
    int EmitDepth = 0;
    int UpdateDepth = 0;            // beginUpdate calls not yet ended
    bool ChangedMeanwhile = false;  // a change waits for the last endUpdate
    PlannerItem* Selected = nullptr;
    bool FlashOn = false;

    // The mouse: what the pressed button does. Item is cleared whenever the items are removed.
    struct {
        DragMode Mode = DragMode::None;
        PlannerItem* Item = nullptr;
        QPoint PressPos;
        bool Started = false;  // moved past the drag distance
        int GrabOffset = 0;    // pressed row minus the item's first row
        int Position = 0;      // target of a move
        Rows Target;           // target rows of a move or resize
    } Drag;
    // The run of rows selected in one column outside the items: First .. End - 1.
    struct {
        int Position = -1;
        int Anchor = 0;
        Rows Span;
    } Selection;
};

// The planner's beginUpdate for as long as the object lives.
class PlannerUpdate {
public:
    explicit PlannerUpdate(Planner* planner) : Owner(planner) {
        if (Owner) Owner->beginUpdate();
    }
    ~PlannerUpdate() {
        if (Owner) Owner->endUpdate();
    }
    PlannerUpdate(const PlannerUpdate&) = delete;
    PlannerUpdate& operator=(const PlannerUpdate&) = delete;

private:
    Planner* Owner;
};
