#include <gtest/gtest.h>

#include "db_fixture.h"
#include "support/StatementCounter.h"

using dbtest::DbTest;

namespace {

TEST(DbStatementSplit, CountsStatementsOutsideQuotesAndComments) {
    struct Case {
        const char* Sql;
        int Statements;
    } cases[] = {
        {"SELECT 1", 1},
        {"SELECT 1;", 1},
        {"SET @A = 1; SET @B = 'x;y'; ", 2},
        {"SELECT 'it\\'s; here', \"a;b\", `c;d`", 1},
        {"SELECT 1 -- ; not one\n; SELECT 2", 2},
        {"SELECT 1 # ;\n", 1},
        {"SELECT /* ; */ 1", 1},
        {" ; ;", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MySqlDatabase::CountStatements(c.Sql), c.Statements) << c.Sql;
}

// The client's own counts agree with what the server counted for the same session.
TEST_F(DbTest, StatementCountsAreFixedPerOperationAndMatchTheServer) {
    MySqlDatabase& db = *Conn->Database;
    testenv::StatementCounter server(Db(), db.ServerConnectionId());
    ASSERT_GE(server.Total(), 0) << "performance_schema is off";
    db.ResetCounters();

    struct Step {
        const char* What;
        std::function<void()> Run;
        int RoundTrips, Statements;
    } steps[] = {
        {"ExecSQL", [&] { Conn->ExecSQL("UPDATE t_items SET Qty = 1 WHERE ID = -1"); }, 2, 5},
        {"SelectInt", [&] { Conn->SelectInt("SELECT 1"); }, 2, 5},
        {"LastInsertID", [&] { Conn->LastInsertID(); }, 1, 1},
        {"query made", [&] { TMySQLQuery q(Conn.get()); }, 2, 5},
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
    db.ResetCounters();
    server.Restart();
    ASSERT_TRUE(q.Open("SELECT ID FROM t_items"));
    ASSERT_TRUE(q.ExecSQL("CALL t_two_sets()"));  // inner statements are the server's, not sent
    EXPECT_EQ(db.RoundTrips, 2);
    EXPECT_EQ(server.Since(), 2);
}

TEST_F(DbTest, ConnectSetsTheSessionUpInTwoRoundTrips) {
    MySqlDatabase& db = *Conn->Database;
    db.ResetCounters();
    ASSERT_TRUE(Conn->Reconnect());
    EXPECT_EQ(db.Connects, 1);
    EXPECT_EQ(db.RoundTrips, 2);  // character set, then one text for the session
    EXPECT_EQ(db.StatementsSent, 1 + 6);
    EXPECT_EQ(testenv::ServerStatementCount(Db(), db.ServerConnectionId()), 1 + 6);
}

}  // namespace
