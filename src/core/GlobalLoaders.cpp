/*
 * Fills combo and list boxes from a two-column query on the main connection and reads back the
 * user's choice. The public loaders differ only in how they resolve the selection argument (plain,
 * class-or-group code, or list) and in whether a failed load resets the control; all of them run
 * through the one Load template. The file also wraps the main connection's database for
 * prefetching and for statements that travel with the next one. Those wrappers do nothing when the
 * main connection is not a TMySQLConnect.
 */
#include "core/GlobalLoaders.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "core/App.h"
#include "core/Guard.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"
#include "core/selectors/Selectorcontrols.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"

// Lets QueryPtr own a query object, releasing it through DeleteQuery rather than delete.
void QueryReleaser::operator()(TAbsDBQuery* query) const {
    DeleteQuery(query);
}

namespace {

// Item data is the record ID that AddItem stored; data that cannot be converted gives 0.
int IdOf(const QVariant& data) {
    return data.toInt();
}

// The two kinds of control behind one loader, so that the loading steps exist once.
using selectors::AddItem;
using selectors::IndexOfId;
using selectors::SelectedListId;
using selectors::SelectIndex;

void ClearControl(QComboBox* box) {
    Global::ClearComboBox(box);
}

void ClearControl(QListWidget* list) {
    Global::ClearListBox(list);
}

// The codes -1, 0 and 1 count as no code: as an argument they keep the current entry, and a
// current entry holding one of them resolves to -1.
bool IsNoCode(int code) {
    return code >= -1 && code <= 1;
}

// -2 keeps the entry whose text the combo shows now; any other value below -1 becomes -1 (nothing
// selected); 0 and above pass as they are.
int ResolvePlain(QComboBox* box, int selectedId) {
    if (selectedId == -2) return Global::SelectedComboId(box, true);
    return selectedId < -1 ? -1 : selectedId;
}

// Example: argument 0 with the combo showing the class coded -5 gives -5, so the reload selects
// that class again; with the combo showing its first entry (ID 0) it gives -1.
int ResolveKlGr(QComboBox* box, int selectedId) {
    if (!IsNoCode(selectedId)) return selectedId;
    const int current = Global::SelectedComboId(box, true);
    return IsNoCode(current) ? -1 : current;
}

int ResolveList(QListWidget* list, int selectedId) {
    // A list keeps the entry that is currently selected, found through SelectedListId, rather than
    // one matched by text as combos do.
    if (selectedId == -2) return SelectedListId(list);
    return selectedId < -1 ? -1 : selectedId;
}

// The loading steps shared by every loader. resolve turns the caller's selection argument into
// the ID to select; it runs before the control is touched, so that keeping refers to what the
// user saw.
template <typename Control, typename Resolve>
bool Load(Control* control, const QString& sql, int selectedId, const QString& pirmas, Resolve resolve) {
    if (!control) return false;
    // QueryPtr releases the query when Load returns, on every path.
    QueryPtr query = Global::NewMainQuery();
    if (!query) return false;
    const int idToSelect = resolve(control, selectedId);
    // A failed Open returns before the control is cleared; this is how the plain loaders leave the
    // control as it was.
    if (!query->Open(sql)) return false;
    // Signals stay blocked until Load returns, so clearing, adding and selecting never reach
    // change handlers.
    const QSignalBlocker block(control);
    ClearControl(control);
    // The first entry carries ID 0, so an argument of 0 selects it whenever it is present.
    if (!pirmas.isEmpty()) AddItem(control, pirmas, 0);
    // Column 0 of each row is the ID and column 1 the text, read to the end of the result.
    for (; !query->Eof(); query->Next()) AddItem(control, query->AsWideString(1), query->AsInteger(0));
    // -1 skips the search and selects nothing.
    SelectIndex(control, idToSelect == -1 ? -1 : IndexOfId(control, idToSelect));
    return true;
}

// After a failed load: an empty control with only the first entry, nothing selected.
template <typename Control>
void ResetToFirstEntry(Control* control, const QString& pirmas) {
    if (!control) return;
    // Same signal blocking as Load, so the reset also triggers no change handler.
    const QSignalBlocker block(control);
    ClearControl(control);
    if (!pirmas.isEmpty()) AddItem(control, pirmas, 0);
    SelectIndex(control, -1);
}

}  // namespace

namespace Global {

QueryPtr NewMainQuery() {
    // dynamic_cast gives null when App().MainConnection is not a TMySQLConnect; the query is then
    // built on no connection.
    return QueryPtr(new TMySQLQuery(dynamic_cast<TMySQLConnect*>(App().MainConnection)));
}

namespace {

MySqlDatabase* MainDatabase() {
    auto* connection = dynamic_cast<TMySQLConnect*>(App().MainConnection);
    // Null without a MySQL main connection; each wrapper below then returns without doing
    // anything.
    return connection ? connection->Database.get() : nullptr;
}

}  // namespace

PrefetchScope::PrefetchScope(const QStringList& sqls) {
    MySqlDatabase* db = MainDatabase();
    if (!db) return;
    std::vector<QByteArray> texts;
    // Every text is passed on unfiltered here; only Add leaves out texts that are not a single
    // SELECT.
    for (const QString& sql : sqls) texts.push_back(sql.toUtf8());
    db->Prefetch(texts);
}

void PrefetchScope::Add(const QStringList& sqls) {
    MySqlDatabase* db = MainDatabase();
    if (!db) return;
    std::vector<QByteArray> texts;
    for (const QString& sql : sqls) {
        QByteArray text = sql.toUtf8();
        if (MySqlDatabase::IsSingleSelect(text)) texts.push_back(std::move(text));
    }
    db->PrefetchMore(texts);
}

const DbResultSet* PrefetchScope::Peek(const QString& sql) const {
    const MySqlDatabase* db = MainDatabase();
    const DbReply* kept = db ? db->PeekPrefetched(sql.toUtf8()) : nullptr;
    // A kept reply without result sets gives null, just as no reply does.
    return kept && !kept->Sets.empty() ? &kept->Sets.front() : nullptr;
}

PrefetchScope::~PrefetchScope() {
    // Drops whatever no loader took, so later queries do not pick up results from this scope.
    if (MySqlDatabase* db = MainDatabase()) db->DropPrefetched();
}

void ReadAfterNext(const QStringList& sqls) {
    MySqlDatabase* db = MainDatabase();
    if (!db) return;
    std::vector<QByteArray> texts;
    for (const QString& sql : sqls) texts.push_back(sql.toUtf8());
    db->ReadAfterNext(texts);
}

bool SendWithNext(const QString& sql) {
    MySqlDatabase* db = MainDatabase();
    if (!db) return false;
    // True only means the statement was handed over; whether it succeeds shows with the next
    // statement.
    db->SendWithNext(sql.toUtf8());
    return true;
}

bool OpenForList(QWidget* window, TAbsDBQuery* query, const QString& sql, int failureText) {
    // Open runs inside Guarded with false given as its fallback; any failure leads to the message
    // below.
    if (query && Guarded(false, [&] { return query->Open(sql); })) return true;
    // The query is closed on failure, before the message is shown.
    if (query) query->Close();
    ListReadFailed(window, failureText);
    return false;
}

void ListReadFailed(QWidget* window, int failureText) {
    RodytiZinute(window, Lng(failureText), Zinute::Error);
}

bool LoadComboBox(QComboBox* CB, const QString& SQL, int SelectedID, const QString& Pirmas) {
    return Load(CB, SQL, SelectedID, Pirmas, ResolvePlain);
}

bool LoadComboBoxKlGr(QComboBox* CB, const QString& SQL, int SelectedID, const QString& Pirmas) {
    return Load(CB, SQL, SelectedID, Pirmas, ResolveKlGr);
}

bool LoadListBox(QListWidget* CB, const QString& SQL, int SelectedID, const QString& Pirmas) {
    return Load(CB, SQL, SelectedID, Pirmas, ResolveList);
}

bool LoadComboBoxClearOnError(QComboBox* CB, const QString& SQL, int SelectedID, const QString& Pirmas) {
    const bool loaded = LoadComboBox(CB, SQL, SelectedID, Pirmas);
    // The reset also runs when CB is null (it returns at once) or when no query could be made, not
    // only when the statement fails.
    if (!loaded) ResetToFirstEntry(CB, Pirmas);
    return loaded;
}

bool LoadComboBoxClearOnErrorKlGr(QComboBox* CB, const QString& SQL, int SelectedID, const QString& Pirmas) {
    const bool loaded = LoadComboBoxKlGr(CB, SQL, SelectedID, Pirmas);
    if (!loaded) ResetToFirstEntry(CB, Pirmas);
    return loaded;
}

bool LoadListBoxClearOnError(QListWidget* CB, const QString& SQL, int SelectedID, const QString& Pirmas) {
    const bool loaded = LoadListBox(CB, SQL, SelectedID, Pirmas);
    if (!loaded) ResetToFirstEntry(CB, Pirmas);
    return loaded;
}

int SelectedComboId(QComboBox* comboBox, bool returnFirstIfMoreThenOne) {
    if (!comboBox) return -1;
    // Matching is by the shown text, lower-cased on both sides.
    const QString typed = comboBox->currentText().toLower();
    // An empty text never matches, even when an item has empty text.
    if (typed.isEmpty()) return -1;
    const int current = comboBox->currentIndex();
    // The current item is tried first: with items "Ona" (7) and "ona" (9), current index 1 and
    // typed "ONA", the answer is 9 even though 7 comes first.
    if (current >= 0 && comboBox->itemText(current).toLower() == typed) return IdOf(comboBox->itemData(current));
    int found = -1;
    for (int i = 0; i < comboBox->count() && found < 0; ++i)
        if (comboBox->itemText(i).toLower() == typed) found = i;
    if (found < 0) return -1;
    if (!returnFirstIfMoreThenOne) {
        // The typed text names several items: no way to tell which one was meant.
        for (int i = found + 1; i < comboBox->count(); ++i)
            if (comboBox->itemText(i).toLower() == typed) return -1;
    }
    return IdOf(comboBox->itemData(found));
}

void ClearComboBox(QComboBox* comboBox) {
    if (!comboBox) return;
    const QSignalBlocker block(comboBox);
    comboBox->clear();
    // An editable combo's edit text is cleared too, so SelectedComboId afterwards finds no text
    // and gives -1.
    if (comboBox->isEditable()) comboBox->clearEditText();
}

void ClearListBox(QListWidget* listBox) {
    if (!listBox) return;
    const QSignalBlocker block(listBox);
    listBox->clear();
}

void FitComboDropDownWidth(QComboBox* box) {
    if (!box) return;
    QAbstractItemView* view = box->view();
    const QFontMetrics metrics(view->font());
    // Room beside the text: the item's own margins, the list's frame and a vertical scroll bar.
    const QStyle* style = view->style();
    // Width beside the text: twice the focus-frame margin plus 4 pixels, twice the list's frame,
    // and one vertical scroll bar.
    const int extra = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 4) +
                      2 * view->frameWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    // Starts from the combo's own width, so the list is never narrower than the combo.
    int width = box->width();
    for (int i = 0; i < box->count(); ++i) width = std::max(width, metrics.horizontalAdvance(box->itemText(i)) + extra);
    // Sets a minimum width on the view only; the combo itself keeps its size.
    view->setMinimumWidth(width);
}

void ListBoxItemHint(QListWidget* listBox, int x, int y, int* lastIndex) {
    if (!listBox) return;
    const QModelIndex at = listBox->indexAt(QPoint(x, y));
    // Empty space below the items gives -1.
    const int index = at.isValid() ? at.row() : -1;
    if (lastIndex) {
        // When the item is the same as on the last move, nothing is touched, so the visible tool
        // tip is not restarted while the mouse stays on one item.
        if (index == *lastIndex) return;
        *lastIndex = index;
    }
    // The old tool tip is hidden first, so its text does not stay shown over another item.
    QToolTip::hideText();
    listBox->setToolTip(QString());
    // Over empty space the tool tip stays empty, so nothing is shown.
    if (index >= 0 && index < listBox->count()) listBox->setToolTip(listBox->item(index)->text());
}

}  // namespace Global
