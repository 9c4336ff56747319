#include <gtest/gtest.h>

#include "db_fixture.h"
#include "support/StatementCounter.h"
#include "support/TcpProxy.h"
#include "support/faults_fixture.h"

using dbtest::DbTest;

namespace {

// The client's own counts agree with what the server counted for the same session.
TEST_F(DbTest, StatementCountsAreFixedPerOperationAndMatchTheServer) {
    MySqlDatabase& db = *Conn->Database;
    ASSERT_EQ(Conn->SelectInt("SELECT 1"), 1);  // the session's set-up rides with its first statement
    testenv::StatementCounter server(Db(), db.ServerConnectionId());
    ASSERT_GE(server.Total(), 0) << "performance_schema is off";
    db.ResetCounters();

    struct Step {
        const char* What;
        std::function<void()> Run;
        int RoundTrips, Statements;
    } steps[] = {
        // The session variables ride in the statement's own exchange.
        {"ExecSQL", [&] { Conn->ExecSQL("UPDATE t_items SET Qty = 1 WHERE ID = -1"); }, 1, 5},
        {"SelectInt", [&] { Conn->SelectInt("SELECT 1"); }, 1, 5},
        // The ID came with the insert's own answer.
        {"LastInsertID", [&] { Conn->LastInsertID(); }, 0, 0},
        // A new query's set-up waits for its first statement and rides with it; asking
        // IsValid() sends it at once.
        {"query made", [&] { TMySQLQuery q(Conn.get()); }, 0, 0},
        {"query made and checked", [&] { TMySQLQuery(Conn.get()).IsValid(); }, 1, 5},
        {"query made and opened", [&] { TMySQLQuery(Conn.get()).Open("SELECT 1"); }, 1, 6},
        {"transaction",
         [&] {
             Conn->StartTransaction();
             Conn->Commit();
         },
         2, 2},
    };
    for (const Step& s : steps) {
        db.ResetCounters();
        server.Restart();
        s.Run();
        EXPECT_EQ(db.RoundTrips, s.RoundTrips) << s.What;
        EXPECT_EQ(db.StatementsSent, s.Statements) << s.What;
        EXPECT_EQ(server.Since(), s.Statements) << s.What;
    }

    TMySQLQuery q(Conn.get());
    ASSERT_TRUE(q.Open("SELECT ID FROM t_items"));
    db.ResetCounters();
    server.Restart();
    ASSERT_TRUE(q.Open("SELECT ID FROM t_items"));
    ASSERT_TRUE(q.ExecSQL("CALL t_two_sets()"));  // inner statements are the server's, not sent
    EXPECT_EQ(db.RoundTrips, 2);
    EXPECT_EQ(server.Since(), 2);
}

// The character set comes with the handshake; the session's set-up goes in front of its first
// statement, in the same exchange, before the statement's own session variables.
TEST_F(DbTest, ConnectSetsTheSessionUpWithItsFirstStatement) {
    MySqlDatabase& db = *Conn->Database;
    db.ResetCounters();
    ASSERT_TRUE(Conn->Reconnect());
    EXPECT_EQ(db.Connects, 1);
    EXPECT_EQ(db.RoundTrips, 0);
    EXPECT_EQ(Conn->SelectInt("SELECT @@session.group_concat_max_len"), 1000000);
    EXPECT_EQ(db.RoundTrips, 1);
    EXPECT_EQ(db.StatementsSent, 6 + 5);
    EXPECT_EQ(testenv::ServerStatementCount(Db(), db.ServerConnectionId()), 6 + 5);
}

// What goes in front of a text shares its exchange but never its outcome: a failure in front
// sends the text again alone, a failure of the text itself is not sent again.
TEST_F(DbTest, StatementsSentInFrontShareTheExchangeButNotTheOutcome) {
    MySqlDatabase& db = *Conn->Database;
    ASSERT_EQ(Conn->SelectInt("SELECT 1"), 1);  // the session's set-up rides with its first statement
    struct Case {
        const char* What;
        QByteArray Front, Text;
        bool Ok;
        int RoundTrips, Joined;
        const char* FrontValue;  // @front afterwards: the statements in front ran first
        int Inserted;            // rows named like the case afterwards
    } cases[] = {
        {"both run", "SET @front = 'a'; ", "INSERT INTO t_items(Name) VALUES ('both run')", true, 1, 1, "a", 1},
        {"front fails", "SET @front = 'b'; SELECT no_such_column; ", "INSERT INTO t_items(Name) VALUES ('front fails')",
         true, 2, 0, "b", 1},
        {"text fails", "SET @front = 'c'; ", "INSERT INTO t_items(Name) VALUES ('text fails'); SELECT no_such_column",
         false, 1, 1, "c", 1},
    };
    for (const Case& c : cases) {
        db.ResetCounters();
        db.SendBeforeNext(c.Front);
        const DbReply reply = db.Execute(c.Text);
        EXPECT_EQ(reply.Ok, c.Ok) << c.What;
        EXPECT_EQ(db.RoundTrips, c.RoundTrips) << c.What;
        EXPECT_EQ(db.JoinedTexts, c.Joined) << c.What;
        EXPECT_EQ(Conn->SelectString("SELECT @front"), QByteArray(c.FrontValue)) << c.What;
        EXPECT_EQ(CommittedItems(QStringLiteral("Name = '%1'").arg(c.What)), c.Inserted) << c.What;
    }

    // The text's results are its own: nothing of the statements in front shows.
    db.SendBeforeNext("SET @front = 'd'; SELECT 'front' AS F; ");
    const DbReply reply = db.Execute("SELECT 7 AS V");
    ASSERT_TRUE(reply.Ok);
    ASSERT_EQ(reply.Sets.size(), 1u);
    EXPECT_EQ(reply.Sets[0].Rows.at(0).at(0).Bytes, "7");
}

// A session that died while the program was idle, outside a transaction: the next statement,
// of the connection or of a new query, connects again and goes in the new session's first
// exchange behind its set-up. The check costs no exchange: one connect and one round trip.
TEST_F(DbTest, ALostSessionCostsTheNextStatementAConnectAndNoExchange) {
    testenv::TcpProxy proxy(Db().Host, Db().Port);
    ASSERT_TRUE(proxy.IsListening());
    auto conn = dbtest::NewConnection(Db(), proxy.Port());
    ASSERT_TRUE(conn->ConnectCurrent());
    MySqlDatabase& db = *conn->Database;
    const auto cut = [&] {
        const unsigned long before = db.ServerConnectionId();
        proxy.CutAll();
        EXPECT_TRUE(faults::SeesSessionGone(*conn));
        db.ResetCounters();
        return before;
    };

    const unsigned long first = cut();
    EXPECT_EQ(conn->ExecSQL("INSERT INTO t_items(Name) VALUES ('after the cut')"), 1);
    EXPECT_EQ(CommittedItems("Name = 'after the cut'"), 1);
    EXPECT_EQ(db.Connects, 1);
    EXPECT_EQ(db.RoundTrips, 1);
    EXPECT_EQ(db.StatementsSent, 6 + 5);
    EXPECT_NE(db.ServerConnectionId(), first);

    const unsigned long second = cut();
    App().LoggedUserID = 31;
    TMySQLQuery query(conn.get());
    EXPECT_TRUE(query.IsValid());
    ASSERT_TRUE(query.Open("SELECT CONNECTION_ID() AS Id, @QZT_LOGGED_USER_ID AS U"));
    EXPECT_NE(static_cast<unsigned long>(query.AsInteger("Id")), second);
    EXPECT_EQ(query.AsInteger("U"), 31);
    EXPECT_EQ(db.Connects, 1);
    EXPECT_EQ(db.RoundTrips, 2);
}

// Statements known before their loaders run go in one exchange; a query asking exactly one of
// them takes its result without an exchange, and the set-up it would have carried rides with
// the session's next text, so the server sees every statement. A text that differs, one taken
// already, or everything after a failed joint exchange goes to the server as before.
TEST_F(DbTest, PrefetchedReadsTravelInOneExchangeAndEachIsTakenOnceByExactlyItsText) {
    MySqlDatabase& db = *Conn->Database;
    ASSERT_TRUE(Conn->ExecSQL("INSERT INTO t_items(Name) VALUES ('first'), ('second')") >= 0);
    ASSERT_EQ(Conn->SelectInt("SELECT 1"), 1);
    testenv::StatementCounter server(Db(), db.ServerConnectionId());
    const QByteArray names = "SELECT Name FROM t_items ORDER BY ID;";
    const QByteArray count = " SELECT COUNT(*) AS N FROM t_items";
    const auto read = [this](const QByteArray& sql) { return ReadColumn(sql); };

    db.ResetCounters();
    server.Restart();
    db.Prefetch({names, count});
    EXPECT_EQ(db.RoundTrips, 1);
    EXPECT_EQ(read(names), (QStringList{"first", "second"}));
    EXPECT_EQ(read(count), QStringList{"2"});
    EXPECT_EQ(db.RoundTrips, 1) << "both taken from the joint exchange";
    EXPECT_EQ(db.PrefetchHits, 2);
    EXPECT_EQ(read(names), (QStringList{"first", "second"})) << "taken once: asked again, it goes to the server";
    EXPECT_EQ(db.RoundTrips, 2);
    // Each query's set-up (the session's variables and SET NAMES) still reached the server, with
    // the next text: two reads of one statement each, plus three set-ups of five and the third read.
    EXPECT_EQ(server.Since(), 2 + 3 * 5 + 1);

    // A text that differs in any way is not the kept one; what nobody took is dropped.
    db.ResetCounters();
    db.Prefetch({names});
    EXPECT_EQ(read("SELECT Name FROM t_items ORDER BY ID"), (QStringList{"first", "second"}));
    EXPECT_EQ(db.PrefetchHits, 0);
    db.DropPrefetched();
    EXPECT_EQ(read(names), (QStringList{"first", "second"}));
    EXPECT_EQ(db.PrefetchHits, 0);
    EXPECT_EQ(db.RoundTrips, 3);

    // A failing statement in the joint exchange, or a text that is not a single SELECT: nothing
    // is kept, the loaders ask the server themselves and get their own answers.
    for (const std::vector<QByteArray>& texts :
         {std::vector<QByteArray>{names, "SELECT no_such_column FROM t_items;"},
          std::vector<QByteArray>{names, "UPDATE t_items SET Name = 'x' WHERE ID = -1;"},
          std::vector<QByteArray>{"SELECT 1; SELECT 2;"}}) {
        db.ResetCounters();
        db.Prefetch(texts);
        EXPECT_EQ(read(names), (QStringList{"first", "second"}));
        EXPECT_EQ(db.PrefetchHits, 0);
    }
    EXPECT_EQ(CommittedItems(QStringLiteral("Name = 'x'")), 0);
}

// The connection's own one-value reads take a kept result as a query does, and the session's
// variables they would have carried still reach the server, with the next text.
TEST_F(DbTest, OneValueReadsTakeAPrefetchedResultOnceAndTheirSessionTextRidesOn) {
    MySqlDatabase& db = *Conn->Database;
    ASSERT_TRUE(Conn->ExecSQL("INSERT INTO t_items(Name) VALUES ('first'), ('second')") >= 0);
    ASSERT_EQ(Conn->SelectInt("SELECT 1"), 1);
    testenv::StatementCounter server(Db(), db.ServerConnectionId());
    const QString count = QStringLiteral(" SELECT COUNT(*) FROM t_items");
    const QString first = QStringLiteral("SELECT Name FROM t_items ORDER BY ID LIMIT 1;");

    db.ResetCounters();
    server.Restart();
    db.Prefetch({count.toUtf8(), first.toUtf8()});
    EXPECT_EQ(Conn->SelectInt(count), 2);
    EXPECT_EQ(Conn->SelectString(first), QByteArray("first"));
    EXPECT_EQ(db.RoundTrips, 1) << "both taken from the joint exchange";
    EXPECT_EQ(db.PrefetchHits, 2);
    EXPECT_EQ(Conn->SelectInt(count), 2) << "taken once: asked again, it goes to the server";
    EXPECT_EQ(db.RoundTrips, 2);
    // Two reads, the two session texts of four statements that waited, and the third read with its own.
    EXPECT_EQ(server.Since(), 2 + 2 * 4 + 4 + 1);
}

TEST_F(DbTest, AFurtherPrefetchWaveKeepsWhatIsKeptAndAPeekTakesNothing) {
    MySqlDatabase& db = *Conn->Database;
    ASSERT_TRUE(Conn->ExecSQL("INSERT INTO t_items(Name) VALUES ('w1'), ('w2')") >= 0);
    const QByteArray names = "SELECT Name FROM t_items WHERE Name LIKE 'w%' ORDER BY ID;";
    const QByteArray count = "SELECT COUNT(*) FROM t_items WHERE Name LIKE 'w%';";
    const auto read = [this](const QByteArray& sql) { return ReadColumn(sql); };

    db.ResetCounters();
    db.Prefetch({names});
    // What the second wave asks is made from the first wave's answer, which nobody took yet.
    const DbReply* first = db.PeekPrefetched(names);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->Sets.size(), 1u);
    EXPECT_EQ(first->Sets[0].Rows.size(), 2u);
    EXPECT_FALSE(db.PeekPrefetched(count));
    db.PrefetchMore({count, names});  // the same text twice: kept twice, taken once each
    EXPECT_EQ(db.RoundTrips, 2);
    EXPECT_EQ(db.PrefetchKept, 3);
    EXPECT_EQ(db.PrefetchHits, 0) << "a peek takes nothing";
    EXPECT_EQ(read(count), QStringList{"2"});
    EXPECT_EQ(read(names), (QStringList{"w1", "w2"}));
    EXPECT_EQ(read(names), (QStringList{"w1", "w2"}));
    EXPECT_EQ(db.RoundTrips, 2);
    EXPECT_EQ(db.PrefetchHits, 3);

    // A further wave that fails loses only its own texts; a first wave starts afresh.
    db.ResetCounters();
    db.Prefetch({names});
    db.PrefetchMore({count, "SELECT no_such_column FROM t_items;"});
    EXPECT_EQ(read(count), QStringList{"2"});
    EXPECT_EQ(read(names), (QStringList{"w1", "w2"}));
    EXPECT_EQ(db.PrefetchHits, 1);
    EXPECT_EQ(db.PrefetchKept, 1);
    EXPECT_EQ(db.RoundTrips, 3);
    db.Prefetch({count});
    EXPECT_FALSE(db.PeekPrefetched(names)) << "a first wave forgets what the waves before kept";
    db.DropPrefetched();
    EXPECT_FALSE(db.PeekPrefetched(count));
}

// A save's statements that must run together travel in one exchange: the transaction's start
// and an earlier write in front of a statement (it fails with them, never goes alone), reads of
// what it wrote behind it (kept for their loaders, the statement's own reply untouched). A
// statement that fails keeps nothing behind it; a read that fails leaves the statement done.
TEST_F(DbTest, StatementsThatMustRunTogetherAndReadsBehindThemShareOneExchange) {
    MySqlDatabase& db = *Conn->Database;
    ASSERT_EQ(Conn->SelectInt("SELECT 1"), 1);
    testenv::StatementCounter server(Db(), db.ServerConnectionId());
    TMySQLQuery query(Conn.get());
    ASSERT_TRUE(query.IsValid());
    const QByteArray count = "SELECT COUNT(*) FROM t_items";
    const QByteArray names = "SELECT GROUP_CONCAT(Name ORDER BY ID) AS Names FROM t_items;";

    db.ResetCounters();
    server.Restart();
    ASSERT_TRUE(Conn->StartTransactionWithNext());
    db.SendWithNext("INSERT INTO t_items(Name) VALUES ('first')");
    db.ReadAfterNext({count, names});
    ASSERT_TRUE(query.ExecSQL("INSERT INTO t_items(Name) VALUES ('second'), ('third')"));
    EXPECT_EQ(query.RowsAffected(), 2) << "the statement's own count, not a read's";
    EXPECT_EQ(db.RoundTrips, 1);
    EXPECT_EQ(server.Since(), 5);
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(Conn->SelectInt(QString::fromUtf8(count)), 3) << "a single-value read takes its kept result";
    ASSERT_TRUE(query.Open(QString::fromUtf8(names)));
    EXPECT_EQ(query.AsWideString(0), "first,second,third");
    EXPECT_EQ(db.RoundTrips, 1);
    EXPECT_EQ(db.PrefetchHits, 2);
    EXPECT_EQ(CommittedItems(), 0);
    // The session variables the single-value read would have carried go with the next text.
    ASSERT_TRUE(Conn->Commit());
    EXPECT_EQ(server.Since(), 5 + 4 + 1);
    EXPECT_EQ(CommittedItems(), 3);

    // A refused statement in front: the server stops there and the statement fails with it; the
    // reads behind are not kept.
    db.ResetCounters();
    db.SendWithNext("INSERT INTO no_such_table VALUES (1)");
    db.ReadAfterNext({count});
    EXPECT_FALSE(query.ExecSQL("INSERT INTO t_items(Name) VALUES ('alone')"));
    EXPECT_EQ(db.RoundTrips, 1) << "never sent on its own";
    EXPECT_EQ(CommittedItems("Name = 'alone'"), 0);
    EXPECT_EQ(Conn->SelectInt(QString::fromUtf8(count)), 3);
    EXPECT_EQ(db.PrefetchHits, 0);

    // A failing statement keeps nothing behind it; a failing read leaves the statement done; a
    // text that calls a routine takes no reads (its results cannot be told apart).
    db.ResetCounters();
    db.ReadAfterNext({count});
    EXPECT_FALSE(query.ExecSQL("UPDATE t_items SET no_such_column = 1"));
    db.ReadAfterNext({"SELECT no_such_column FROM t_items", count});
    EXPECT_TRUE(query.ExecSQL("UPDATE t_items SET Qty = 7 WHERE Name <> 'first'"));
    EXPECT_EQ(query.RowsAffected(), 2);
    db.ReadAfterNext({count});
    EXPECT_TRUE(query.Open("CALL t_two_sets()"));
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_EQ(db.RoundTrips, 3);
    EXPECT_EQ(Conn->SelectInt(QString::fromUtf8(count)), 3);
    EXPECT_EQ(db.PrefetchHits, 0);
    EXPECT_EQ(CommittedItems("Qty = 7"), 2);
}

}  // namespace
