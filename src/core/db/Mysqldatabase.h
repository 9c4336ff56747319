#pragma once
// One MariaDB session: the client handle, its parameters and the raw execution of statement
// texts. A connection object owns one of these; the connection and every query made on it run
// through it, so they share the session.
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "core/db/DBParams.h"
#include "core/db/Dbresult.h"

struct st_mysql;

// What one statement text (one or several statements) gave back.
struct DbReply {
    bool Ok = false;
    std::vector<DbResultSet> Sets;  // every result set, in order (a CALL's status result is not one)
    qint64 AffectedRows = -1;       // as reported for the last statement
    unsigned ErrorNo = 0;
    QString Error;  // kept in memory only: it may quote the statement
};

class MySqlDatabase {
public:
    MySqlDatabase();
    ~MySqlDatabase();
    MySqlDatabase(const MySqlDatabase&) = delete;
    MySqlDatabase& operator=(const MySqlDatabase&) = delete;

    DBParams Params;  // user, password, host, database, port of the next connect

    // Seconds. Reads and writes that stall longer fail, so a dead peer cannot hang the program.
    unsigned ConnectTimeout = 10;
    unsigned ReadTimeout = 60;
    unsigned WriteTimeout = 60;
    bool Compress = false;  // compressed client protocol

    // Runs after every successful connect, once the character set is set: the owner sets the
    // session up again here.
    std::function<void()> OnConnected;

    // Connects with Params (closing any open session first); false when it cannot.
    bool Open();
    void Close();
    bool Connected() const;

    // Sends the text (connecting first when not connected), reads and stores every result and
    // drains the rest, so the session is ready for the next statement. A lost session leaves
    // the object disconnected; the next Execute connects again.
    DbReply Execute(const QByteArray& sql);

    // The server's transaction flag of the session as of the last reply.
    bool InTransaction() const;
    unsigned long ServerConnectionId() const;  // 0 when not connected

    unsigned LastErrorNo() const { return LastError; }

    // What this object sent, for tests and the benchmark: statements (a multi-statement text
    // counts each), round trips (texts sent and character-set changes; connects not included)
    // and connects.
    qint64 StatementsSent = 0;
    qint64 RoundTrips = 0;
    qint64 Connects = 0;
    void ResetCounters() { StatementsSent = RoundTrips = Connects = 0; }

    // Statements in a text as the server will split it: semicolons outside quotes and comments.
    static int CountStatements(const QByteArray& sql);

private:
    void Fail(DbReply& reply);
    st_mysql* Handle = nullptr;
    unsigned LastError = 0;
};
