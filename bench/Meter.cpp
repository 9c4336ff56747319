/*
 * Measures what the login and main connections sent between Start and Stop. Start zeroes each
 * connection's client counters and marks its server session with the server's statement total.
 * Stop sums the client counters and, for the server, adds each session's total now minus its mark.
 */
#include "Meter.h"

#include "core/App.h"
#include "core/db/Tmysqlconnect.h"
#include "support/StatementCounter.h"

namespace {

std::array<TMySQLConnect*, 2> Connections() {
    return {dynamic_cast<TMySQLConnect*>(App().LoginConnection), dynamic_cast<TMySQLConnect*>(App().MainConnection)};
}

}  // namespace

void Meter::Start(bool withServer) {
    WithServer = withServer;
    const auto connections = Connections();
    for (size_t i = 0; i < connections.size(); ++i) {
        Mark& mark = Marks[i];
        // Cleared so that a connection missing now leaves no mark from an earlier run.
        mark = Mark();
        TMySQLConnect* connection = connections[i];
        if (!connection || !connection->Database) continue;
        connection->Database->ResetCounters();
        mark.Connection = connection;
        mark.Session = connection->Database->ServerConnectionId();
        if (WithServer && mark.Session) mark.ServerTotal = testenv::ServerStatementCount(Db, mark.Session);
    }
}

Counts Meter::Stop() const {
    Counts counts;
    if (WithServer) counts.ServerStatements = 0;
    const auto connections = Connections();
    for (size_t i = 0; i < connections.size(); ++i) {
        TMySQLConnect* connection = connections[i];
        if (!connection || !connection->Database) continue;
        const MySqlDatabase& db = *connection->Database;
        counts.Statements += db.StatementsSent;
        counts.RoundTrips += db.RoundTrips;
        counts.Connects += db.Connects;
        counts.WaitNanoseconds += db.WaitNanoseconds;
        counts.RoundTripsBefore += db.RoundTrips + db.JoinedTexts + db.Connects;
        const unsigned long session = db.ServerConnectionId();
        // After a failed server read the sum stays -1 for every connection after it.
        if (!WithServer || counts.ServerStatements < 0) continue;
        const qint64 total = session ? testenv::ServerStatementCount(Db, session) : 0;
        const Mark& mark = Marks[i];
        // A different connection object or session than at Start counts from zero. For example,
        // with 120 marked and the new session now at 7, the sum grows by 7, not by 7 - 120.
        const bool sameSession = mark.Connection == connection && mark.Session == session;
        counts.ServerStatements =
            total < 0 ? -1 : counts.ServerStatements + total - (sameSession ? mark.ServerTotal : 0);
    }
    return counts;
}
