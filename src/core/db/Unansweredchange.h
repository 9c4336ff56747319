#pragma once
// A change of a stored record (an edit, a delete) whose answer never came: what a save does when
// the session was lost once its transaction's COMMIT (or its one statement outside a transaction)
// may have reached the server (SaveTransaction::CommitAnswerLost, TAbsDBConnect::AnswerLost). The
// server may have stored the change; a window that said "failed" would tell a success as a failure,
// and one that said "not known" would leave the teacher to find out alone.
//
// So the save looks, once, on the new session, whether what it wrote is what is stored now: the
// columns it wrote hold the values it wrote, a mark it wrote with them is there (the lesson row's
// Dummy as its own transaction read it back, a row it inserted under the ID its answer carried), a
// row it deleted is gone. Then:
//   - stored: the save's own success path (the window shows it saved), and the teacher is told it
//     was stored after all (StoredText, DeletedText for a delete, or the window's own);
//   - not stored: the save's own failure (the window keeps what was typed; the next save writes it);
//   - nobody can tell (the server still out of reach): Global::UnknownWriteText, as for any write
//     whose answer was lost.
//
//   if (!transaction.Commit()) {
//       UnansweredChange::Failed(this, transaction.CommitAnswerLost(),
//                                UnansweredChange::ByRead(query, StoredAsWrittenSql(...)),
//                                [this] { ShowSaved(); }, [&] { Global::TellWriteRefused(this, connection, text); });
//       return;
//   }
//
// A look tells the state, not the history: a copy of the program that changed the same record
// between the lost answer and the look can make a change that was committed look not stored (the
// teacher saves again what the window still holds), or one that was not look stored only when it
// left exactly what this save wrote (a mark such as an ID the server never hands out again rules
// even that out). A refusal, a change never sent and a statement lost inside a transaction stored
// nothing: no look then. The look runs only after a lost answer: a save that got its answer costs
// nothing more. Inside a transaction nothing is sent again: the look is a read of its own, outside
// any transaction. A create whose answer was lost is core/db/Unansweredcreate.h.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;
class TAbsDBQuery;

namespace UnansweredChange {

// Whether what the change meant is stored now; nothing when the look could not be made.
using LookUp = std::function<std::optional<bool>()>;
enum class Outcome { Stored, NotStored, Unknown };

// What the teacher is told of a change found stored after its answer was lost: an edit, a delete.
constexpr int StoredText = 974;
constexpr int DeletedText = 975;

// What became of a change that failed. answerLost false (refused, never sent, lost inside a
// transaction): NotStored, nothing looked up. Otherwise what lookUp finds on the new session.
Outcome Settle(bool answerLost, const LookUp& lookUp);
// What a settled change tells beyond the window's own success or failure: found stored, storedText
// (an information); not known, Global::UnknownWriteText (an error); not stored, nothing.
void Tell(QWidget* window, Outcome outcome, int storedText = StoredText);
// Settle, then: stored, the save's own success path (stored) and the teacher told storedText; not
// stored, the save's own failure (failed); not known, told so.
void Failed(QWidget* window, bool answerLost, const LookUp& lookUp, const std::function<void()>& stored,
            const std::function<void()>& failed, int storedText = StoredText);

// A look by one read on query: the first column of its first row not 0 when the change is stored
// (no row: not stored); nothing when the read could not run. The query is closed again.
LookUp ByRead(TAbsDBQuery* query, const QString& sql);
// A delete's look: none of the rows of table with the IDs is there any more.
LookUp GoneLookUp(TAbsDBQuery* query, const char* table, const std::vector<int>& ids);

}  // namespace UnansweredChange
