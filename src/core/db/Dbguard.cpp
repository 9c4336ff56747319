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
    return Connection->Commit();  // rolls back itself when it fails
}

void SaveTransaction::Rollback() {
    if (!Open) return;
    Open = false;
    Connection->Rollback();
}
