#pragma once
// The transaction guard of a save of several statements: whatever way the save ends (a failed
// statement, an early return, an exception caught by the method's Guarded, core/Guard.h), what it
// wrote is rolled back unless it committed.
class TAbsDBConnect;

// A save's transaction on a connection (every query made on the connection runs in it):
//
//   SaveTransaction transaction(App().MainConnection);   // an open transaction is rolled back first
//   if (!transaction.Started() || !query->ExecSQL(...)) return false;   // rolled back here
//   ...
//   return transaction.Commit();
//
// Rolled back when it goes out of scope without a commit. A session lost half way has been rolled
// back by the server already; the rollback then simply fails.
class SaveTransaction {
public:
    // startWithNext: the start travels with the first statement of the transaction, in its
    // exchange (TAbsDBConnect::StartTransactionWithNext); that statement fails when it does.
    explicit SaveTransaction(TAbsDBConnect* connection, bool startWithNext = false);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    bool Started() const { return Open; }
    // True when the server committed; a refused commit has been rolled back. Without an open
    // transaction there is nothing to commit: false. A commit whose answer was lost may have
    // committed (CommitAnswerLost): a look in a new session tells (core/db/Unansweredcreate.h).
    bool Commit();
    bool CommitAnswerLost() const { return AnswerLost; }
    // Rolls back now (a failure the caller reports before the guard goes out of scope).
    void Rollback();

private:
    TAbsDBConnect* Connection;
    bool Open;
    bool AnswerLost = false;
};
