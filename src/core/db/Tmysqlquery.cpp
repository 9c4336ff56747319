/*
 * Runs statements over the connection's MySqlDatabase, keeps every result set a statement returns,
 * and shows one of them through a cursor and the grid model in DataSource. Run is the single path:
 * it closes the old results, sends the text (with the pending "SET NAMES" and session variables in
 * front on the first statement), stores the reply's sets and hands the chosen set to ShowSet.
 * ShowSet sorts that set by SortSpec and moves the cursor to its first row. Row and AtEof are the
 * cursor state that Next, MoveTo, First and every As… reader share. Reopen reruns a statement and
 * puts the grid's selection and cursor back by the rows' ID column.
 */
#include "core/db/Tmysqlquery.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>

#include "core/db/Dbvalue.h"
#include "core/db/Tmysqlconnect.h"
#include "platform/CodePage.h"

namespace {

// Sent alone by SetUpNow, put in front of a query's first statement by Run, and run ahead of each
// statement while SetNamesEachTime is set.
const QString SetNamesText = QStringLiteral("SET NAMES 'utf8';");
// Cell hands out its address when no row is current, so a valid column always yields a pointer.
const DbCell NullCell;  // what the columns of an empty result read as

// Only modes that let several rows be chosen; Reopen uses this to decide between remembering every
// selected row and just the current one.
bool IsMultiSelect(const QAbstractItemView* grid) {
    const auto mode = grid->selectionMode();
    return mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection ||
           mode == QAbstractItemView::ContiguousSelection;
}

// Rows with a selected cell, in the order of the grid's selection.
QList<int> SelectedRows(const QAbstractItemView* grid) {
    QList<int> rows;
    if (!grid->selectionModel()) return rows;
    // A range spanning several columns, or two overlapping ranges, name the same row more than
    // once; the contains check keeps each row once.
    for (const QItemSelectionRange& range : grid->selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            if (!rows.contains(r)) rows << r;
    return rows;
}

struct SortKey {
    int Column;
    bool Descending;
};

// -1, 0, 1 for a before, equal to, after b; NULL first, numbers as numbers, texts without case.
int CompareCells(const DbField& field, const DbCell& a, const DbCell& b) {
    // In a descending key this order flips, so NULLs come last there.
    if (a.IsNull || b.IsNull) return a.IsNull == b.IsNull ? 0 : (a.IsNull ? -1 : 1);
    if (DbValue::IsNumeric(field)) {
        long double x = 0, y = 0;
        DbValue::ToFloat(field, a, x);
        DbValue::ToFloat(field, b, y);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Only the sign is kept, so each key's comparison is -1, 0 or 1 and SortRows can flip it for
    // DESC.
    const int c = QString::compare(DbValue::Text(field, a), DbValue::Text(field, b), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// "Name, Year DESC" against a result's columns; nullopt when a column is missing or an item is malformed.
std::optional<std::vector<SortKey>> ParseSortSpec(const QString& spec, const DbResultSet& set) {
    std::vector<SortKey> keys;
    // Empty items are skipped and an empty spec gives an empty key list, which SortRows leaves
    // unsorted.
    for (const QString& item : spec.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts)) {
        const QStringList words = item.simplified().split(' ');
        // "Year DESC x" has three words and fails; "Name, " fails too, because its blank item
        // simplifies to one empty word.
        if (words.isEmpty() || words.size() > 2 || words[0].isEmpty()) return std::nullopt;
        bool descending = false;
        if (words.size() == 2) {
            if (words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
                descending = true;
            else if (words[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0)
                return std::nullopt;
        }
        const int column = set.FieldIndex(words[0].toUtf8());
        // One unknown column cancels the whole spec, not just that key.
        if (column < 0) return std::nullopt;
        keys.push_back({column, descending});
    }
    return keys;
}

void SortRows(DbResultSet& set, const std::vector<SortKey>& keys) {
    if (keys.empty()) return;
    // Keys are tried in order and the first one that differs decides; rows equal on every key keep
    // their server order because the sort is stable.
    std::stable_sort(set.Rows.begin(), set.Rows.end(), [&](const DbRow& a, const DbRow& b) {
        for (const SortKey& k : keys) {
            const int c = CompareCells(set.Fields[k.Column], a[k.Column], b[k.Column]);
            if (c != 0) return k.Descending ? c > 0 : c < 0;
        }
        return false;
    });
}

}  // namespace

TMySQLQuery::TMySQLQuery(TMySQLConnect* connection) : Connection(connection) {
    // Without a connection the constructor returns before HasDataSet is set and before the
    // row-change hook is installed.
    if (!Connection) return;
    HasDataSet = true;
    // Keeps Row in step when the grid's current row moves.
    if (DataSource) DataSource->OnCurrentRowChanged = [this](int row) { MoveTo(row); };
    // The session variables and "SET NAMES" of a new query wait for its first statement and
    // travel in the same exchange, in front of it; IsValid() sends them at once. A set-up that
    // could not be done goes again with the next statement.
    SetUpPending = true;
}

void TMySQLQuery::SetUpNow() {
    // The flag is cleared first, so the ExecSQL below goes through Run as a plain statement and
    // does not prepend the set-up to itself.
    if (!std::exchange(SetUpPending, false)) return;
    Connection->PrepareSession();
    if (!ExecSQL(SetNamesText)) {
        // As a failed set-up at construction: every operation gives its failure value.
        HasDataSet = false;
        // From here DataSource is null, and every use of it is guarded.
        delete DataSource;
        DataSource = nullptr;
    }
}

TMySQLQuery::~TMySQLQuery() {
    if (DataSource) {
        // Detached first, so the model never points into Sets while they are cleared.
        DataSource->OnCurrentRowChanged = nullptr;
        DataSource->SetResult(nullptr);
    }
    Sets.clear();
}

const DbResultSet* TMySQLQuery::Shown() const {
    // Every reader goes through this check, so nothing is shown unless Active is set and ShownSet
    // is in range.
    return Active && ShownSet >= 0 && ShownSet < static_cast<int>(Sets.size()) ? &Sets[ShownSet] : nullptr;
}

bool TMySQLQuery::Run(const QString& sql, bool wantRows) {
    if (!HasDataSet) return false;
    if (SetNamesEachTime) {
        // The flag is cleared around the nested ExecSQL so that call does not take this branch
        // again; a failure closes the query and fails the statement.
        SetNamesEachTime = false;
        const bool ok = ExecSQL(SetNamesText);
        SetNamesEachTime = true;
        if (!ok) {
            Close();
            return false;
        }
    }
    // Old results always go; Affected and Inserted are reset only for statements without rows, so
    // a row query keeps the last counts.
    Close();
    if (!wantRows) {
        Affected = -1;
        Inserted = 0;
    }
    MySqlDatabase* db = Connection ? Connection->Database.get() : nullptr;
    if (!db) return false;
    QByteArray text = sql.toUtf8();
    DbReply kept;
    if (wantRows && db->TakePrefetched(text, kept)) {
        // Read already in a joint exchange. The set-up this statement would have carried rides
        // with the session's next text instead, so the server still sees every statement.
        if (std::exchange(SetUpPending, false)) {
            Connection->PrepareSession();
            db->SendBeforeNext(SetNamesText.toUtf8());
        }
        Sets = std::move(kept.Sets);
        Active = true;
        // For example, with SetNo 3 and two results, index 1 is shown.
        ShowSet(std::min(SetNo, static_cast<int>(Sets.size()) - 1));
        return true;
    }
    // A blank text cannot carry the set-up, so it runs on its own first.
    if (SetUpPending && text.trimmed().isEmpty()) SetUpNow();  // nothing to ride with
    if (!HasDataSet) return false;                             // that set-up failed
    const bool setUp = std::exchange(SetUpPending, false);
    if (setUp) {
        Connection->PrepareSession();
        // The text becomes "SET NAMES 'utf8'; " followed by the statement, sent in one exchange.
        text.prepend(SetNamesText.toUtf8() + ' ');
        ++db->JoinedTexts;  // "SET NAMES" would have been an exchange of its own
    }
    DbReply reply = db->Execute(text);
    // No result read means not even the set-up ran; once anything has been read, the set-up counts
    // as done.
    if (setUp && !reply.Ok && reply.ResultsRead == 0) SetUpPending = true;  // not done: again with the next one
    // A row statement that returns no result set fails like a server error.
    if (!reply.Ok || (wantRows && reply.Sets.empty())) {
        Close();
        return false;
    }
    if (!wantRows) {
        Affected = static_cast<int>(std::clamp<qint64>(reply.AffectedRows, -1, std::numeric_limits<int>::max()));
        // An insert ID beyond the int range reads as 0, like no insert.
        Inserted = reply.InsertId <= static_cast<quint64>(std::numeric_limits<int>::max())
                       ? static_cast<int>(reply.InsertId)
                       : 0;
        return true;
    }
    Sets = std::move(reply.Sets);
    Active = true;
    // A number beyond the results of this statement shows its last result.
    ShowSet(std::min(SetNo, static_cast<int>(Sets.size()) - 1));
    return true;
}

void TMySQLQuery::ShowSet(int number) {
    if (DataSource) DataSource->SetResult(nullptr);  // rows may be sorted in place below
    ShownSet = number;
    // number must index an existing set; the callers clamp or check it first.
    DbResultSet& set = Sets[number];
    if (!SortSpec.isEmpty())
        if (const auto keys = ParseSortSpec(SortSpec, set)) SortRows(set, *keys);
    if (DataSource) DataSource->SetResult(&set);
    // Each show starts the cursor on the first row of the newly shown set.
    First();
}

bool TMySQLQuery::Open(const QString& sql) {
    return Run(sql, true);
}

bool TMySQLQuery::ExecSQL(const QString& sql) {
    return Run(sql, false);
}

QString TMySQLQuery::IdOfRow(int row) const {
    const DbResultSet* set = Shown();
    const int column = set ? set->FieldIndex("ID") : -1;
    if (column < 0 || row < 0 || row >= static_cast<int>(set->Rows.size())) return {};
    // IDs are compared as text; an empty string means there is no ID column or no such row.
    return DbValue::Text(set->Fields[column], set->Rows[row][column]);
}

bool TMySQLQuery::Reopen(const QString& sql, QAbstractItemView* grid) {
    // Selection is remembered only when the grid is showing this query's own model.
    const bool bound = HasDataSet && grid && DataSource && grid->model() == DataSource;
    QStringList ids;  // IDs of the rows to select again
    QString currentId;
    int column = 0;
    if (bound) {
        const QModelIndex index = grid->currentIndex();
        // Without a valid grid index, the query's own Row stands for the current row; the column
        // is reused later, clamped to the new last column.
        const int current = index.isValid() ? index.row() : Row;
        column = index.isValid() ? index.column() : 0;
        const bool hasId = Shown() && Shown()->FieldIndex("ID") >= 0;
        if (!hasId) {
            // nothing can be remembered without the key column
        } else if (IsMultiSelect(grid)) {
            const QList<int> rows = SelectedRows(grid);
            if (!rows.isEmpty()) {
                currentId = IdOfRow(current);
                for (int r : rows) ids << IdOfRow(r);
            }
        } else if (Active && !IsEmpty()) {
            ids << IdOfRow(current);
            // "0" keeps RestoreSelection from treating the single row as the current one, unless a
            // row's ID is "0"; the cursor then lands on the matched row through lastMatchedId.
            currentId = QStringLiteral("0");
        }
    }
    // When the statement fails, the grid is left untouched.
    if (!Run(sql, true)) return false;
    if (!bound) return true;
    QItemSelection selection;
    if (!ids.isEmpty()) selection = RestoreSelection(ids, currentId);
    // Show the restored rows and the cursor in the grid.
    if (grid->selectionModel()) {
        // With an empty selection, ClearAndSelect simply clears the grid's selection; NoUpdate
        // moves the current index without changing it.
        grid->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (Row >= 0)
            grid->selectionModel()->setCurrentIndex(DataSource->index(Row, std::min(column, FieldCount() - 1)),
                                                    QItemSelectionModel::NoUpdate);
    }
    return true;
}

QItemSelection TMySQLQuery::RestoreSelection(const QStringList& ids, const QString& currentId) {
    // Walk in result order and stop once every remembered row is found.
    QItemSelection selection;
    QString lastMatchedId = QStringLiteral("-2");  // no row matched yet
    int found = 0, lastMatchedRow = -1, currentRow = -1;
    const int lastColumn = FieldCount() - 1;
    First();
    // For example, with ids {"7","9"}, currentId "9" and row IDs 5, 7, 9, 11, rows 1 and 2 are
    // selected and the walk stops at row 2 with currentRow 2, so no move follows.
    while (!Eof() && found < ids.size()) {
        const QString id = IdOfRow(Row);
        if (ids.contains(id)) {
            lastMatchedId = id;
            lastMatchedRow = Row;
            selection.select(DataSource->index(Row, 0), DataSource->index(Row, lastColumn));
            ++found;
            if (id == currentId && currentRow < 0) currentRow = Row;
        }
        // Next at the last row only sets AtEof, so Row stays on the last visited row for the
        // checks below.
        if (!Eof() && found < ids.size()) Next();
    }
    if (!IsEmpty()) {
        if (currentRow >= 0) {
            // Moves only when the walk stopped somewhere other than the current row; otherwise the
            // cursor goes to the last matched row, or to the first row when nothing matched.
            if (IdOfRow(Row) != currentId) MoveTo(currentRow);
        } else if (IdOfRow(Row) != lastMatchedId) {
            if (lastMatchedRow >= 0)
                MoveTo(lastMatchedRow);
            else
                First();
        }
    }
    return selection;
}

bool TMySQLQuery::IsValid() {
    // Forces any pending set-up out at once instead of waiting for the first statement.
    SetUpNow();
    return HasDataSet;
}

bool TMySQLQuery::IsEmpty() {
    const DbResultSet* set = Shown();
    return !set || set->Rows.empty();
}

bool TMySQLQuery::IsActive() {
    return HasDataSet && Active;
}

bool TMySQLQuery::Eof() {
    // With no result shown, the cursor always reads as being at the end.
    return !Shown() || AtEof;
}

bool TMySQLQuery::SetSortFieldNames(const QString& spec) {
    if (!HasDataSet) return false;
    // With no result shown, the spec is stored without being checked; ShowSet later ignores a spec
    // that does not fit the next result.
    if (Shown()) {
        const auto keys = ParseSortSpec(spec, *Shown());
        // A bad spec leaves both the rows and the old SortSpec as they were.
        if (!keys) return false;
        if (DataSource) DataSource->SetResult(nullptr);
        SortRows(Sets[ShownSet], *keys);
        if (DataSource) DataSource->SetResult(&Sets[ShownSet]);
        First();
    }
    SortSpec = spec;
    return true;
}

void TMySQLQuery::Close() {
    // HasDataSet, Affected, Inserted and SetNo survive a close.
    if (DataSource) DataSource->SetResult(nullptr);
    Sets.clear();
    Active = false;
    ShownSet = -1;
    Row = -1;
    AtEof = true;
}

int TMySQLQuery::RowsAffected() {
    return HasDataSet ? Affected : -1;
}

int TMySQLQuery::InsertedID() {
    return HasDataSet ? Inserted : 0;
}

int TMySQLQuery::RecordCount() {
    const DbResultSet* set = Shown();
    return set ? static_cast<int>(set->Rows.size()) : -1;
}

void TMySQLQuery::MoveTo(int row) {
    const DbResultSet* set = Shown();
    // Out-of-range rows are ignored; a valid one clears AtEof even after a walk past the end.
    if (!set || row < 0 || row >= static_cast<int>(set->Rows.size())) return;
    Row = row;
    AtEof = false;
}

void TMySQLQuery::Next() {
    const DbResultSet* set = Shown();
    if (!set) return;
    // At the last row the cursor stays there and only the end is flagged.
    if (Row + 1 < static_cast<int>(set->Rows.size()))
        ++Row;
    else
        AtEof = true;
}

void TMySQLQuery::First() {
    const DbResultSet* set = Shown();
    const bool empty = !set || set->Rows.empty();
    Row = empty ? -1 : 0;
    AtEof = empty;
}

QString TMySQLQuery::FieldName(int column) {
    const DbResultSet* set = Shown();
    if (!set || column < 0 || column >= static_cast<int>(set->Fields.size())) return {};
    return QString::fromUtf8(set->Fields[column].Name);
}

void TMySQLQuery::SetResultSetNo(int number) {
    // A number beyond the current results is kept in SetNo and applied, clamped, after the next
    // Run.
    if (number < 0) return;
    SetNo = number;
    if (Shown() && number < static_cast<int>(Sets.size())) ShowSet(number);
}

int TMySQLQuery::FieldCount() {
    const DbResultSet* set = Shown();
    return set ? static_cast<int>(set->Fields.size()) : -1;
}

const DbCell* TMySQLQuery::Cell(int column) const {
    const DbResultSet* set = Shown();
    if (!set || column < 0 || column >= static_cast<int>(set->Fields.size())) return nullptr;
    // A column outside the fields gives null, so each As… reader returns its failure value.
    if (Row < 0 || Row >= static_cast<int>(set->Rows.size())) return &NullCell;  // no row: the fields read empty
    return &set->Rows[Row][column];
}

int TMySQLQuery::ColumnOf(const char* field) const {
    const DbResultSet* set = Shown();
    return set && field ? set->FieldIndex(QByteArray(field)) : -1;
}

long double TMySQLQuery::AsFloat(int column) {
    const DbCell* cell = Cell(column);
    long double value = -1;
    // Shown() is non-null here, because Cell returned a cell; -1 also comes back when the
    // conversion fails.
    if (!cell || !DbValue::ToFloat(Shown()->Fields[column], *cell, value)) return -1;
    return value;
}

int TMySQLQuery::AsInteger(int column) {
    const DbCell* cell = Cell(column);
    int value = -1;
    if (!cell || !DbValue::ToInteger(Shown()->Fields[column], *cell, value)) return -1;
    return value;
}

QString TMySQLQuery::AsWideString(int column) {
    const DbCell* cell = Cell(column);
    return cell ? DbValue::Text(Shown()->Fields[column], *cell) : QString();
}

QByteArray TMySQLQuery::AsString(int column) {
    // Converts to the 8-bit code page; characters it lacks depend on CodePage::ToWin1257.
    return CodePage::ToWin1257(AsWideString(column));
}

TDateTime TMySQLQuery::AsDateTime(int column) {
    const DbCell* cell = Cell(column);
    TDateTime value(-1.0);
    if (!cell || !DbValue::ToDateTime(Shown()->Fields[column], *cell, value)) return TDateTime(-1.0);
    return value;
}

QVariant TMySQLQuery::AsVariant(int column) {
    const DbCell* cell = Cell(column);
    // A missing column reads as the variant -1, matching the other failure values.
    return cell ? DbValue::ToVariant(Shown()->Fields[column], *cell) : QVariant(-1);
}

long double TMySQLQuery::AsFloat(const char* field) {
    // An unknown field name gives column -1, which falls through to the column reader's failure
    // value.
    return AsFloat(ColumnOf(field));
}
int TMySQLQuery::AsInteger(const char* field) {
    return AsInteger(ColumnOf(field));
}
QByteArray TMySQLQuery::AsString(const char* field) {
    return AsString(ColumnOf(field));
}
QString TMySQLQuery::AsWideString(const char* field) {
    return AsWideString(ColumnOf(field));
}
TDateTime TMySQLQuery::AsDateTime(const char* field) {
    return AsDateTime(ColumnOf(field));
}
QVariant TMySQLQuery::AsVariant(const char* field) {
    return AsVariant(ColumnOf(field));
}
