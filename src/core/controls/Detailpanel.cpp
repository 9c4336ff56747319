#include "core/controls/Detailpanel.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <utility>

#include "platform/ItemChoice.h"

DetailPanel::DetailPanel(QAbstractItemView* list, UnsavedText::Keeper& keeper, UnsavedText::Question question,
                         Hooks hooks, std::optional<UnsavedText::Keeper::Window> editor)
    : List(list), Keeper(keeper), Question(question), Hook(std::move(hooks)), Editor(std::move(editor)) {
    if (!List) return;
    List->installEventFilter(this);
    List->viewport()->installEventFilter(this);
    Watch();
}

DetailPanel::~DetailPanel() {
    if (List) {
        List->removeEventFilter(this);
        List->viewport()->removeEventFilter(this);
    }
}

void DetailPanel::Watch() {
    if (Selection) disconnect(Selection, nullptr, this, nullptr);
    if (Model) disconnect(Model, nullptr, this, nullptr);
    Selection = List ? List->selectionModel() : nullptr;
    Model = List ? List->model() : nullptr;
    if (!Selection || !Model) return;
    // A view tells of a move in one of two orders: the keys highlight the new current item before
    // they make it current, the mouse makes the pressed item current before it highlights it. A
    // database grid's query follows the current row (its DataSource listens to currentRowChanged,
    // connected before the rule): the panel follows once the last of them has told.
    connect(Selection, &QItemSelectionModel::selectionChanged, this, [this] {
        if (Quiet > 0) return;
        if (List && List->currentIndex() == LastCurrent) FollowNow();
        SelectionMoved();
    });
    connect(Selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (Quiet > 0) return;
                PreviousCurrent = previous;
                LastCurrent = current;
                CurrentMoved = true;
                if (current.row() == previous.row() && current.parent() == previous.parent()) FollowNow();
                SelectionMoved();
            });
    connect(Selection, &QItemSelectionModel::currentRowChanged, this, [this] {
        if (Quiet == 0) FollowNow();
    });
    const auto* model = List->model();
    // The view reacts to its model before the rule does (it was connected first).
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { ListChanging(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { ListChanged(); });
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { ListChanging(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { ListChanged(); });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) { RowsGoing(parent, first, last); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { ListChanged(); });
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { ListChanging(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { ListChanged(); });
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, [this] { ListChanging(); });
    connect(model, &QAbstractItemModel::rowsMoved, this, [this] { ListChanged(); });
    connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, [this] { ListChanging(); });
    connect(model, &QAbstractItemModel::columnsRemoved, this, [this] { ListChanged(); });
    connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this, [this] { ListChanging(); });
    connect(model, &QAbstractItemModel::columnsInserted, this, [this] { ListChanged(); });
    // Items given other records in place (a string grid filled anew at the same size).
    connect(model, &QAbstractItemModel::dataChanged, this, [this] {
        if (Quiet > 0 || Changing > 0) return;
        Refilled = true;
        Later();
    });
}

std::function<int(const QModelIndex&)> DetailPanel::Field(const QString& field) {
    return [field](const QModelIndex& item) {
        const QAbstractItemModel* model = item.model();
        if (!model) return 0;
        for (int column = 0; column < model->columnCount(item.parent()); ++column)
            if (model->headerData(column, Qt::Horizontal).toString() == field)
                return model->index(item.row(), column, item.parent()).data().toInt();
        return 0;
    };
}

int DetailPanel::ChosenRecord() const {
    const QModelIndex chosen = ItemChoice::ChosenIndex(List);
    if (!chosen.isValid() || !Hook.IdOf) return 0;
    const int record = Hook.IdOf(chosen);
    return record >= 1 ? record : 0;
}

QModelIndex DetailPanel::ItemOfRecord(int record) const {
    if (record < 1 || !List || !Hook.IdOf) return {};
    if (Hook.ItemOf) return Hook.ItemOf(record);
    if (ShownItem.isValid() && Hook.IdOf(ShownItem) == record) return ShownItem;
    const int column = List->currentIndex().isValid() ? List->currentIndex().column() : 0;
    return ItemChoice::FindItem(
        List, [this, record](const QModelIndex& item) { return Hook.IdOf(item) == record; }, column);
}

bool DetailPanel::Typed() const {
    return Editor ? Editor->Typed && Editor->Typed() : Keeper.Typed();
}

int DetailPanel::Record() {
    if (Pending && Quiet == 0) Settle();
    return ShownRecord;
}

bool DetailPanel::eventFilter(QObject* watched, QEvent* event) {
    // What the teacher does next on the list starts from a settled choice.
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            // A move put back on Atšaukti answered the teacher's press: it goes no further (the
            // second press of a double click opens nothing).
            if (Pending && Quiet == 0 && Settle()) return true;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void DetailPanel::Later() {
    if (Pending) return;
    Pending = true;
    QMetaObject::invokeMethod(
        this, [this] { Settle(); }, Qt::QueuedConnection);
}

void DetailPanel::SelectionMoved() {
    if (Quiet > 0 || !List) return;
    // What the event leaves chosen once it is over is the teacher's choice: a view goes on changing
    // its selection after it told of a change. A question, a choice put back on Atšaukti and
    // nothing chosen wait for that.
    Later();
}

void DetailPanel::FollowNow() {
    // With nothing typed the panel follows a move to a record at once: nothing is asked, nothing
    // put back. Nothing chosen waits: a mouse press passes through it on its way to the pressed
    // item, and a list emptied to be filled again (QListWidget::clear) takes the highlight first.
    if (!List || Changing > 0 || Changed) return;
    if (const int chosen = ChosenRecord(); chosen >= 1 && chosen != ShownRecord && !Typed()) ShowOnly(chosen);
}

void DetailPanel::RowsGoing(const QModelIndex& parent, int first, int last) {
    if (Quiet > 0) return;
    // The view has moved the current item off the item going, to the next one, and highlighted it:
    // no choice of the teacher's.
    if (CurrentMoved && PreviousCurrent.isValid() && PreviousCurrent.parent() == parent &&
        PreviousCurrent.row() >= first && PreviousCurrent.row() <= last)
        DropChoice = true;
    ListChanging();
}

void DetailPanel::ListChanging() {
    if (Quiet > 0) return;
    ++Changing;
}

void DetailPanel::ListChanged() {
    if (Quiet > 0) return;
    if (Changing > 0) --Changing;
    Changed = true;
    Later();
}

bool DetailPanel::Settle() {
    Pending = false;
    CurrentMoved = false;
    if (Quiet > 0 || !List) return false;  // whoever holds it settles at its end
    if (Changing > 0) return false;        // the change's end settles
    if (std::exchange(Changed, false)) {
        AfterReload();
        return false;
    }
    // The panel's item took another record (a grid filled anew at its size): the panel's record is
    // chosen where it is now, or nothing is.
    if (std::exchange(Refilled, false) && ShownItem.isValid() && Hook.IdOf(ShownItem) != ShownRecord) {
        AfterReload();
        return false;
    }
    const int chosen = ChosenRecord();
    return chosen != ShownRecord && !MoveTo(chosen);
}

bool DetailPanel::MoveTo(int record) {
    const int from = ShownRecord;
    UnsavedText::Choice choice = UnsavedText::Choice::Show;
    {
        // The question and a save it runs may draw the list anew: that is no move of the teacher's.
        const QScopedValueRollback<int> quiet(Quiet, Quiet + 1);
        choice = Editor ? Keeper.Another(record, from, Question, *Editor) : Keeper.Another(record, from, Question);
    }
    switch (choice) {
        case UnsavedText::Choice::Keep:
            return true;
        case UnsavedText::Choice::Stay:
            // Atšaukti: the choice goes back to the panel's record.
            Highlight(from);
            return false;
        case UnsavedText::Choice::Show:
            break;
    }
    // The list drawn anew by the save keeps the record the teacher moved to, by its ID.
    if (ChosenRecord() != record && !Highlight(record)) record = 0;
    ShowOnly(record);
    return true;
}

void DetailPanel::AfterReload() {
    if (std::exchange(DropChoice, false)) {
        Highlight(0);
        if (!Typed()) ShowOnly(0);
        return;
    }
    const int record = ShownRecord;
    if (record < 1) {
        // Nothing was chosen, and nothing is now (a grid that kept a position highlights no record).
        Highlight(0);
        return;
    }
    if (Highlight(record)) {
        if (Typed())
            ShownItem = ItemChoice::ChosenIndex(List);
        else
            ShowOnly(record);  // its stored values as the list now has them
    } else if (!Typed()) {
        ShowOnly(0);
    }
    // Input typed for a record no longer listed stays in the panel with its record, nothing
    // highlighted: its save says whether it could store it.
}

bool DetailPanel::Highlight(int record) {
    if (!List) return false;
    const QScopedValueRollback<int> quiet(Quiet, Quiet + 1);
    const QModelIndex item = ItemOfRecord(record);
    ItemChoice::Choose(List, item);  // an invalid item: nothing
    return item.isValid();
}

void DetailPanel::ShowOnly(int record) {
    const QScopedValueRollback<int> quiet(Quiet, Quiet + 1);
    ShownRecord = record;
    ShownItem = record >= 1 ? QPersistentModelIndex(ItemChoice::ChosenIndex(List)) : QPersistentModelIndex();
    if (Hook.Show) Hook.Show(record);
}

void DetailPanel::Choose(int record) {
    if (!List) return;
    Changed = false;
    const int shown = Highlight(record) ? record : 0;
    ShowOnly(shown);
}

void DetailPanel::Forget() {
    Changed = false;
    Highlight(0);
    ShowOnly(0);
}

DetailPanel::Reload::Reload(DetailPanel& panel) : Panel(panel) {
    ++Panel.Quiet;
}

DetailPanel::Reload::~Reload() {
    if (--Panel.Quiet > 0) return;
    Panel.Changed = false;
    Panel.Refilled = false;
    Panel.Changing = 0;
    Panel.AfterReload();
}
