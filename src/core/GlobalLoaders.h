#pragma once
// Filling combo boxes and list boxes from the database and reading back what the user chose.
//
//   Global::LoadComboBox(CbSemestrai, "SELECT ID, Pavadinimas FROM am_sem;", semesterId, QString());
//   const int id = Global::SelectedComboId(CbSemestrai, true);   // -1: nothing chosen
//
// A loader runs a two-column SELECT (ID, text) on the main connection; every item carries its
// record's ID as Qt::UserRole data (0 = the optional first entry "none" or "all"). The selection
// argument: an ID (0 or more) selects the first item with it, -1 selects nothing, -2 keeps the
// entry selected before the reload. A selection made here never emits the control's signals:
// the callers' change handlers run only for what the user does.
#include <QString>
#include <memory>

class QComboBox;
class QListWidget;
class QWidget;
class TAbsDBQuery;
struct DbResultSet;

// Releases a query object through DeleteQuery.
struct QueryReleaser {
    void operator()(TAbsDBQuery* query) const;
};
using QueryPtr = std::unique_ptr<TAbsDBQuery, QueryReleaser>;

namespace Global {

// A new query object on App().MainConnection; an invalid one (IsValid false) when there is none.
QueryPtr NewMainQuery();

// Hands App().MainConnection, for the loaders about to run, the read-only statements whose texts
// are already known: they travel together in one exchange, and a loader's query that asks
// exactly one of them takes its result instead of an exchange of its own (MySqlDatabase::Prefetch).
// What no loader has taken is forgotten when the scope ends.
class PrefetchScope {
public:
    explicit PrefetchScope(const QStringList& sqls);
    ~PrefetchScope();
    // A further wave, whose texts the answers of the waves before made known: one more exchange,
    // and what is kept stays kept (MySqlDatabase::PrefetchMore). Empty texts (a loader that
    // asks nothing) and those that are not a single SELECT (a CALL) are left out: they are
    // asked by their loaders as before, and the wave's other texts still travel together.
    void Add(const QStringList& sqls);
    // The first result kept for exactly this text, not taken (null when there is none).
    const DbResultSet* Peek(const QString& sql) const;
    PrefetchScope(const PrefetchScope&) = delete;
    PrefetchScope& operator=(const PrefetchScope&) = delete;
};

// Single SELECTs that read what App().MainConnection's next statement leaves: they travel
// behind it, in its exchange, and a query (or a single-value read) asking exactly one of them
// afterwards takes its result (MySqlDatabase::ReadAfterNext). Kept until taken or until the
// next Prefetch or PrefetchScope's end.
void ReadAfterNext(const QStringList& sqls);
// A statement App().MainConnection's next statement must not run without (a write of the same
// save): it goes in front of it, in its exchange, and that statement fails when it fails
// (MySqlDatabase::SendWithNext). False when the connection cannot take it: the caller runs it.
bool SendWithNext(const QString& sql);

// The program's text for a read that failed ("Nepavyko nuskaityti duomenų.").
constexpr int ReadFailedText = 243;

// A list's reload reads its rows before it touches the list: opens sql on query, and when the
// read fails says so over window with the program's read-failure text (or the list's own,
// failureText) and gives false. The caller fills the list only on true, so that a list whose read
// fails keeps what it showed (its rows, the count beside it, its choice, its page) and a server
// out of reach never reads as an empty list; the next reload, with the server back, is current.
//
//   if (!Global::OpenForList(this, MainQuery.get(), sql)) return;   // the list as it was
//   grid->SetRowCount(1);   // ... and filled from MainQuery
bool OpenForList(QWidget* window, TAbsDBQuery* query, const QString& sql, int failureText = ReadFailedText);
// Says over window that a list could not be read, with the program's read-failure text (or the
// list's own): for a list whose read is not one statement on a query.
void ListReadFailed(QWidget* window, int failureText = ReadFailedText);

// The loaders: true when the statement ran and the control was refilled. The plain ones leave
// the control as it was when the statement fails; the ClearOnError ones empty it then and add
// Pirmas (when not empty) with nothing selected.
bool LoadComboBox(QComboBox* CB, const QString& SQL, int SelectedID, const QString& Pirmas);
bool LoadComboBoxClearOnError(QComboBox* CB, const QString& SQL, int SelectedID, const QString& Pirmas);
bool LoadListBox(QListWidget* CB, const QString& SQL, int SelectedID, const QString& Pirmas);
bool LoadListBoxClearOnError(QListWidget* CB, const QString& SQL, int SelectedID, const QString& Pirmas);
// Combos of class-or-group codes (a class as -(ID + 1), a group as ID + 1): -2 is a real class
// code here, so -1, 0 and 1 are the ones that keep the current entry.
bool LoadComboBoxKlGr(QComboBox* CB, const QString& SQL, int SelectedID, const QString& Pirmas);
bool LoadComboBoxClearOnErrorKlGr(QComboBox* CB, const QString& SQL, int SelectedID, const QString& Pirmas);

// The ID of the entry the combo shows, matched by its text without regard to case; -1 when
// the text matches no item, or, with returnFirstIfMoreThenOne false, several items.
int SelectedComboId(QComboBox* comboBox, bool returnFirstIfMoreThenOne);

// Removes every item (and a combo's text) without emitting the control's signals.
void ClearComboBox(QComboBox* comboBox);
void ClearListBox(QListWidget* listBox);

// Widens the combo's drop-down list so that its longest item fits; never narrower than the combo.
void FitComboDropDownWidth(QComboBox* box);

// From a list's mouse-move handler: shows the text of the item under (x, y) (viewport
// coordinates) as the list's tool tip, and none over empty space. lastIndex is the caller's
// own variable, -1 at first, one per list.
void ListBoxItemHint(QListWidget* listBox, int x, int y, int* lastIndex);

}  // namespace Global
