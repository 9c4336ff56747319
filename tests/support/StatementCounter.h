#pragma once
// The server's own count of the statements one client session sent, read as administrator
// from performance_schema. Top-level statements only: what the client sent, each statement of
// a multi-statement text apart, a character-set change included; statements that run inside
// stored routines are not counted. Read it while the session is still open.
#include <QtGlobal>

#include "support/TestDb.h"

namespace testenv {

// -1 when the count cannot be read (no such session, or performance_schema off).
qint64 ServerStatementCount(const DbInfo& db, unsigned long connectionId);

class StatementCounter {
public:
    // connectionId: the server's id of the session (mysql_thread_id, or SELECT CONNECTION_ID()).
    StatementCounter(const DbInfo& db, unsigned long connectionId);
    qint64 Total() const;  // since the session began
    qint64 Since() const;  // since construction or the last Restart
    void Restart();

private:
    DbInfo Db;
    unsigned long ConnectionId;
    qint64 Start = 0;
};

}  // namespace testenv
