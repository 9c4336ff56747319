#pragma once
// What one run of a teacher's action sent to the database: the client's own counters of the two
// program-wide connections, and the server's count of the statements it received on their
// sessions (performance_schema, read as administrator outside the timed part).
//
//   Meter meter(db);
//   meter.Start(true);     // true: read the server's counts too (a few command-line clients)
//   ... the action ...
//   const Counts sent = meter.Stop();
#include <QtGlobal>
#include <array>

#include "support/TestDb.h"

class TMySQLConnect;

struct Counts {
    qint64 Statements = 0;         // as the client counted them
    qint64 ServerStatements = -1;  // as the server counted them; -1 when not read
    qint64 RoundTrips = 0;
    qint64 RoundTripsBefore = 0;  // the same work with the session text in an exchange of its own
                                  // and the character set set after every connect
    qint64 Connects = 0;
    qint64 WaitNanoseconds = 0;  // spent in exchanges and connects (the client's own clock)
};

class Meter {
public:
    explicit Meter(const testenv::DbInfo& db) : Db(db) {}

    void Start(bool withServer);
    // A connection that appeared (or connected again) since Start counts from its first statement.
    Counts Stop() const;

private:
    struct Mark {
        TMySQLConnect* Connection = nullptr;
        unsigned long Session = 0;
        qint64 ServerTotal = 0;
    };
    testenv::DbInfo Db;
    bool WithServer = false;
    std::array<Mark, 2> Marks;  // the login connection, the main connection
};
