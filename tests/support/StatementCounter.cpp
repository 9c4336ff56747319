/*
 * Measures how many SQL statements one server session has run, by querying performance_schema
 * through RootValue. Total reads the live count on each call. Since subtracts the baseline that
 * Restart stored, and the constructor sets that baseline.
 */
#include "support/StatementCounter.h"

namespace testenv {

qint64 ServerStatementCount(const DbInfo& db, unsigned long connectionId) {
    const QString value =
        RootValue(db, QStringLiteral("SELECT COALESCE(SUM(s.COUNT_STAR), -1) "
                                     "FROM performance_schema.events_statements_summary_by_thread_by_event_name s "
                                     "JOIN performance_schema.threads t ON t.THREAD_ID = s.THREAD_ID "
                                     "WHERE t.PROCESSLIST_ID = %1 AND s.EVENT_NAME LIKE 'statement/sql/%';")
                          .arg(connectionId));
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    // A value that does not parse also yields -1.
    return ok ? n : -1;
}

StatementCounter::StatementCounter(const DbInfo& db, unsigned long connectionId) : Db(db), ConnectionId(connectionId) {
    // The baseline query runs over RootValue's own connection, not over the counted session.
    Restart();
}

qint64 StatementCounter::Total() const {
    return ServerStatementCount(Db, ConnectionId);
}

qint64 StatementCounter::Since() const {
    return Total() - Start;
}

void StatementCounter::Restart() {
    Start = Total();
}

}  // namespace testenv
