/*
 * A table view for choosing rows, never editing them. Its column headers show titles looked up by
 * the model's field names. A column layout (order, width, visibility) is kept by field name in
 * FLayout: header resizes, header moves and the right-click columns menu capture it, while setting
 * a model, a model reset and inserted columns apply it, and FApplying stops each of these from
 * feeding the other. SaugotiDuomenis writes FLayout as a JSON array to a file named after
 * objectName, and AtstatytiDuomenis reads it back with the titles; with AutoDuomenys, Loaded
 * restores it and the destructor saves it. Presses record the pressed row, so DblClick fires only
 * for a double click on that same row.
 */
#include "core/controls/Tsarndbgridasc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QSet>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include "core/App.h"
#include "platform/ItemChoice.h"

namespace {

// The column header shows the grid's titles instead of the model's field names.
class TitledHeader : public QHeaderView {
public:
    // The grid is the header's parent, so Grid outlives the header.
    explicit TitledHeader(TSarnDBGridC* grid) : QHeaderView(Qt::Horizontal, grid), Grid(grid) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        // Only the painted text changes; the model's headerData stays the field name that
        // ColumnFieldName reads.
        option->text = Grid->ColumnTitle(logicalIndex);
    }

private:
    TSarnDBGridC* Grid;
};

// Cells without the style's focus frame: the grid frames the whole current row instead.
class RowFramedCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Clearing the flag removes the per-cell focus rectangle; paintEvent draws the row frame
        // instead.
        option->state &= ~QStyle::State_HasFocus;
    }
};

const QString FieldKey = QStringLiteral("FieldName");
const QString TitleKey = QStringLiteral("Title");
const QString WidthKey = QStringLiteral("Width");
const QString VisibleKey = QStringLiteral("Visible");

}  // namespace

TSarnDBGridC::TSarnDBGridC(QWidget* parent) : QTableView(parent) {
    setHorizontalHeader(new TitledHeader(this));
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionsMovable(true);
    // Presses on the header go to the header's viewport, not to the grid's mousePressEvent, so
    // right presses there are caught by this filter.
    horizontalHeader()->viewport()->installEventFilter(this);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new RowFramedCells(this));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Marks a header click; the next left press in the cells clears the mark in
        // mousePressEvent.
        FTitleClicked = true;
        emit TitleClick(column);
    });
    // These also fire while ApplyLayout rearranges the header, but CaptureLayout returns early
    // while FApplying is set.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { CaptureLayout(); });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { CaptureLayout(); });
}

TSarnDBGridC::~TSarnDBGridC() {
    delete FColumnsMenu;
    FColumnsMenu = nullptr;
    // SaugotiDuomenis captures the header as it stands before writing.
    if (AutoDuomenys) SaugotiDuomenis();
}

void TSarnDBGridC::setModel(QAbstractItemModel* newModel) {
    // Drops the reset and insert handlers connected to the old model, so that model no longer
    // touches this grid.
    if (model()) disconnect(model(), nullptr, this, nullptr);
    // Header signals raised by the base setModel must not overwrite FLayout with the new model's
    // default layout.
    FApplying = true;
    QTableView::setModel(newModel);
    FApplying = false;
    if (newModel) {
        // The header rebuilds its sections on a reset: keep the user's layout across it.
        connect(newModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            CaptureLayout();
            // Set only after capturing, so the header's rebuild during the reset is not captured;
            // modelReset clears the flag and reapplies.
            FApplying = true;
        });
        connect(newModel, &QAbstractItemModel::modelReset, this, [this] {
            FApplying = false;
            ApplyLayout();
        });
        // New columns take their stored place, width and visibility.
        connect(newModel, &QAbstractItemModel::columnsInserted, this, [this] { ApplyLayout(); });
    }
    // With no model, ColumnCount is 0 and ApplyLayout does nothing.
    ApplyLayout();
}

// The file path depends on objectName and SaugotiKataloge, so restoring waits for this call rather
// than happening in the constructor.
void TSarnDBGridC::Loaded() {
    if (AutoDuomenys) AtstatytiDuomenis();
}

int TSarnDBGridC::ChosenRow() const {
    return ItemChoice::ChosenRow(this);
}

void TSarnDBGridC::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    // Drawn after the base painting, so the frame lies over the cells.
    ItemChoice::PaintCurrentRowFrame(this, painter);
}

void TSarnDBGridC::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    viewport()->update();  // the frame leaves the previous row whole
}

void TSarnDBGridC::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    viewport()->update();
}

void TSarnDBGridC::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

int TSarnDBGridC::ColumnCount() const {
    return model() ? model()->columnCount() : 0;
}

QString TSarnDBGridC::ColumnFieldName(int column) const {
    // The model's display header is taken as the field name; out-of-range columns give an empty
    // name.
    if (!model() || column < 0 || column >= ColumnCount()) return {};
    return model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString TSarnDBGridC::ColumnTitle(int column) const {
    const QString field = ColumnFieldName(column);
    const auto title = FTitles.constFind(field);
    if (title == FTitles.constEnd()) return field;
    // A result may hold two columns of one name: the title is the first one's.
    for (int c = 0; c < column; ++c)
        if (ColumnFieldName(c) == field) return field;
    // Example: with fields A, B, A and FTitles {A: Alpha}, column 0 shows Alpha, and column 2
    // finds A at column 0 and shows A.
    return *title;
}

void TSarnDBGridC::SetFieldTitle(const QString& fieldName, const QString& title) {
    // Keyed by field name, so the title follows that field into any model; a later call for the
    // same name replaces it.
    FTitles.insert(fieldName, title);
    horizontalHeader()->viewport()->update();
}

int TSarnDBGridC::DisplayedColumn(int position) const {
    // Maps a visual position, after the user's moves, to the model's column.
    return horizontalHeader()->logicalIndex(position);
}

void TSarnDBGridC::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        FTitleClicked = false;
        const QModelIndex index = indexAt(event->position().toPoint());
        // Remembered for mouseDoubleClickEvent; a press below the last row gives -1, which no row
        // matches.
        FPressedRow = index.isValid() ? index.row() : -1;
        if (index.isValid()) emit CellClick(index.column());
    }
    // A right press in the cells also opens the columns menu, after the base class has handled the
    // press.
    if (event->button() == Qt::RightButton) ShowColumnsMenu(event->globalPosition().toPoint());
}

void TSarnDBGridC::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is one on the row its first press chose; a second press that finds another
    // row under the mouse (the rows moved in between) only chooses that row.
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool sameRow = event->button() == Qt::LeftButton && index.isValid() && index.row() == FPressedRow;
    QTableView::mouseDoubleClickEvent(event);
    // DblClick also needs FTitleClicked clear; the left press of the double click clears it,
    // unless a header click came after that press.
    if (!FTitleClicked && sameRow) emit DblClick();
}

bool TSarnDBGridC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            ShowColumnsMenu(mouse->globalPosition().toPoint());
            // Consumed, so the header never handles the right press itself.
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void TSarnDBGridC::ShowColumnsMenu(const QPoint& globalPos) {
    // No menu opens when NaudotiPopUp is off or the grid has at most one column.
    if (!NaudotiPopUp || ColumnCount() <= 1) return;
    if (!FColumnsMenu) {
        FColumnsMenu = new QMenu(this);
        FColumnsMenu->setObjectName(QStringLiteral("FColumnsMenu"));
    }
    // Rebuilt on each opening, so the entries follow the current order, titles and visibility.
    FColumnsMenu->clear();
    for (int position = 0; position < ColumnCount(); ++position) {
        const int column = DisplayedColumn(position);
        const QString field = ColumnFieldName(column);
        // ID and Temp columns are never listed, so the menu cannot show or hide them.
        if (field == QLatin1String("ID") || field == QLatin1String("Temp")) continue;
        QAction* item = FColumnsMenu->addAction(ColumnTitle(column) + QLatin1Char(' '));
        // The name carries the visual position, for example "_3" for position 3, which
        // PaspauskMane reads back.
        item->setObjectName(QStringLiteral("_") + QString::number(position));
        item->setCheckable(true);
        item->setChecked(!isColumnHidden(column));
        connect(item, &QAction::triggered, this, [this, item] { PaspauskMane(item); });
    }
    // When every column was skipped, no empty menu opens.
    if (!FColumnsMenu->actions().isEmpty()) FColumnsMenu->popup(globalPos);
}

void TSarnDBGridC::PaspauskMane(QObject* sender) {
    const auto* item = qobject_cast<QAction*>(sender);
    if (!item) return;
    bool ok = false;
    // "_3" gives 3; a name that is not an underscore followed by a number leaves ok false and is
    // ignored.
    const int position = item->objectName().mid(1).toInt(&ok);
    // Checked again because the model's column count may have changed since the menu was built.
    if (!ok || position < 0 || position >= ColumnCount()) return;
    // Unchecking hides the column shown at that position; the new visibility goes into FLayout at
    // once.
    setColumnHidden(DisplayedColumn(position), !item->isChecked());
    CaptureLayout();
}

void TSarnDBGridC::CaptureLayout() {
    // Skipped while a layout is being applied, and with no columns, so a grid without a model
    // never empties FLayout.
    if (FApplying || ColumnCount() == 0) return;
    QList<ColumnLayout> layout;
    QSet<QString> shown;
    // Entries are stored in visual order, which ApplyLayout reproduces by moving sections in list
    // order.
    for (int position = 0; position < ColumnCount(); ++position) {
        const int column = DisplayedColumn(position);
        ColumnLayout entry;
        entry.FieldName = ColumnFieldName(column);
        entry.Title = ColumnTitle(column);
        entry.Visible = !isColumnHidden(column);
        entry.Width = columnWidth(column);
        if (!entry.Visible) {
            // A hidden column has no width of its own: keep the one it had.
            entry.Width = -1;
            for (const ColumnLayout& old : FLayout)
                if (old.FieldName == entry.FieldName) {
                    entry.Width = old.Width;
                    break;
                }
        }
        shown.insert(entry.FieldName);
        layout.append(entry);
    }
    // Fields the current model lacks stay at the end, so their layout survives a switch to a model
    // without them and back.
    for (const ColumnLayout& old : FLayout)
        if (!shown.contains(old.FieldName)) layout.append(old);
    FLayout = layout;
}

void TSarnDBGridC::ApplyLayout() {
    if (FApplying || ColumnCount() == 0) return;
    // Blocks the sectionMoved and sectionResized handlers from capturing a half-applied layout.
    FApplying = true;
    QSet<int> placed;
    int position = 0;
    for (const ColumnLayout& entry : FLayout) {
        int column = -1;
        // Each entry takes the first unplaced column of its name, so two columns named A pair with
        // the two A entries in order.
        for (int c = 0; c < ColumnCount() && column < 0; ++c)
            if (!placed.contains(c) && ColumnFieldName(c) == entry.FieldName) column = c;
        // An entry with no column in this model uses up no position.
        if (column < 0) continue;
        placed.insert(column);
        // position counts only matched entries, so matched columns go to the front in FLayout
        // order and unlisted columns end up after them.
        horizontalHeader()->moveSection(horizontalHeader()->visualIndex(column), position++);
        // A stored width of 0 or -1 leaves the column's current width.
        if (entry.Width > 0) setColumnWidth(column, entry.Width);
        setColumnHidden(column, !entry.Visible);
    }
    FApplying = false;
}

QString TSarnDBGridC::LayoutFilePath() const {
    QString folder = App().ExeDir;
    QString sub = SaugotiKataloge;
    while (sub.endsWith(QLatin1Char('/')) || sub.endsWith(QLatin1Char('\\'))) sub.chop(1);
    // Example: ExeDir D, SaugotiKataloge "grids\\" and objectName Grid1 give D/grids/Grid1.txt; an
    // empty SaugotiKataloge puts the file beside the executable.
    if (!sub.isEmpty()) folder += QLatin1Char('/') + sub;
    return folder + QLatin1Char('/') + objectName() + QStringLiteral(".txt");
}

bool TSarnDBGridC::SaugotiDuomenis() {
    // Without an objectName there is no file name, so nothing is saved.
    if (objectName().isEmpty()) return false;
    const QString path = LayoutFilePath();
    // Creates the folder when it is missing; if it cannot be created, the save returns false.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    // Captures first, so the file holds the header as it stands rather than only the last capture.
    CaptureLayout();
    QJsonArray columns;
    for (const ColumnLayout& entry : FLayout)
        columns.append(QJsonObject{{FieldKey, entry.FieldName},
                                   {TitleKey, entry.Title},
                                   {WidthKey, entry.Width},
                                   {VisibleKey, entry.Visible}});
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the previous layout file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QJsonDocument(columns).toJson());
    return file.commit();
}

bool TSarnDBGridC::AtstatytiDuomenis() {
    if (objectName().isEmpty()) return false;
    QFile file(LayoutFilePath());
    // A missing or unreadable file returns false and leaves FLayout and the titles as they were.
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    // Anything other than a JSON array, such as an empty or damaged file, is refused the same way.
    if (!document.isArray()) return false;
    QList<ColumnLayout> layout;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject object = value.toObject();
        ColumnLayout entry;
        entry.FieldName = object.value(FieldKey).toString();
        // Entries without a field name are dropped; a missing width reads as -1, and a missing
        // visibility reads as shown.
        if (entry.FieldName.isEmpty()) continue;
        entry.Title = object.value(TitleKey).toString();
        entry.Width = object.value(WidthKey).toInt(-1);
        entry.Visible = object.value(VisibleKey).toBool(true);
        layout.append(entry);
    }
    // Replaces the whole layout, including entries captured before for fields the file does not
    // list.
    FLayout = layout;
    QSet<QString> titled;  // a second column of the same name shows its name, not a title
    for (const ColumnLayout& entry : FLayout)
        if (!entry.Title.isEmpty() && !titled.contains(entry.FieldName)) {
            // Only the first entry of a field name sets its title, matching ColumnTitle; an empty
            // title leaves any existing title in place.
            titled.insert(entry.FieldName);
            FTitles.insert(entry.FieldName, entry.Title);
        }
    // Takes effect at once when a model is set; otherwise the next setModel applies it.
    ApplyLayout();
    return true;
}
