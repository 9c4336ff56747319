#pragma once
// The rule of the data layer: nothing thrown inside an operation leaves it. Guarded runs the
// body, and on an exception tells LogError where it happened and returns the failure value.
// SaveTransaction is the matching guard for a save of several statements: whatever way the save
// ends (a failed statement, an early return, an exception caught by Guarded), what it wrote is
// rolled back unless it committed.
#include <QString>
#include <exception>

#include "core/LogError.h"

class TAbsDBConnect;

template <typename Result, typename Body>
Result Guarded(const char* location, Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& e) {
        LogError(QString::fromUtf8(location), QString::fromUtf8(e.what()));
    } catch (...) {
        LogError(QString::fromUtf8(location), QStringLiteral("unknown error"));
    }
    return failure;
}

template <typename Body>
void GuardedVoid(const char* location, const char* note, Body&& body) noexcept {
    try {
        body();
    } catch (const std::exception& e) {
        LogError(QString::fromUtf8(location), note ? QString::fromUtf8(note) : QString::fromUtf8(e.what()));
    } catch (...) {
        LogError(QString::fromUtf8(location), note ? QString::fromUtf8(note) : QStringLiteral("unknown error"));
    }
}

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
    // True when the server committed; a failed commit has been rolled back. Without an open
    // transaction there is nothing to commit: false.
    bool Commit();
    // Rolls back now (a failure the caller reports before the guard goes out of scope).
    void Rollback();

private:
    TAbsDBConnect* Connection;
    bool Open;
};
