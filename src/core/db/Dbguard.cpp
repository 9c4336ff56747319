/*
 * Open is true only while this guard holds an uncommitted transaction; Commit and Rollback clear
 * it first, so the destructor rolls back at most once, and a null connection never starts a
 * transaction.
 */
#include "core/db/Dbguard.h"

#include "core/db/Tabsdbconnect.h"

SaveTransaction::SaveTransaction(TAbsDBConnect* connection, bool startWithNext)
    : Connection(connection),
      Open(connection && (startWithNext ? connection->StartTransactionWithNext() : connection->StartTransaction())) {}

SaveTransaction::~SaveTransaction() {
    if (Open) Connection->Rollback();
}

bool SaveTransaction::Commit() {
    if (!Open) return false;
    Open = false;
    if (Connection->Commit()) return true;  // a refused commit rolls back itself
    AnswerLost = Connection->AnswerLost();
    return false;
}

void SaveTransaction::Rollback() {
    if (!Open) return;
    Open = false;
    Connection->Rollback();
}
