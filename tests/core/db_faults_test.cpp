#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <functional>

#include "core/db/Dbguard.h"

#include "db_fixture.h"
#include "support/TcpProxy.h"
#include "support/faults_fixture.h"

using dbtest::DbTest;

namespace {

// A connection that reaches the server through a proxy the test can cut.
class DbFaultsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Proxy = std::make_unique<testenv::TcpProxy>(Db().Host, Db().Port);
        ASSERT_TRUE(Proxy->IsListening());
        Cut = dbtest::NewConnection(Db(), Proxy->Port());
        ASSERT_TRUE(Cut->ConnectCurrent());
    }
    std::unique_ptr<testenv::TcpProxy> Proxy;
    std::unique_ptr<TMySQLConnect> Cut;
};

TEST_F(DbFaultsTest, LostSessionGivesFailureValuesUntilTheServerCanBeReachedAgain) {
    App().LoggedUserID = 21;
    TMySQLQuery q(Cut.get());
    ASSERT_TRUE(q.IsValid());
    ASSERT_TRUE(q.Open("SELECT 1 AS One"));
    const unsigned long firstSession = Cut->Database->ServerConnectionId();

    Proxy->SetRefuseNew(true);
    Proxy->CutAll();
    EXPECT_EQ(Cut->ExecSQL("UPDATE t_items SET Qty = 1"), -1);
    EXPECT_FALSE(Cut->IsConnected());
    EXPECT_EQ(Cut->SelectInt("SELECT 1"), -1);
    EXPECT_EQ(static_cast<double>(Cut->SelectFloat("SELECT 1")), -1.0);
    EXPECT_EQ(Cut->SelectString("SELECT 1"), QByteArray());
    EXPECT_EQ(Cut->LastInsertID(), -1);
    EXPECT_FALSE(Cut->StartTransaction());
    EXPECT_FALSE(Cut->Commit());
    EXPECT_FALSE(q.Open("SELECT 1 AS One"));
    EXPECT_TRUE(q.Eof());
    EXPECT_FALSE(Cut->Reconnect());
    TMySQLQuery invalid(Cut.get());
    EXPECT_FALSE(invalid.IsValid());

    // Through again: the next statement connects first and sets the session up again.
    Proxy->SetRefuseNew(false);
    App().LoggedUserID = 22;
    EXPECT_EQ(Cut->SelectInt("SELECT @QZT_LOGGED_USER_ID"), 22);
    EXPECT_TRUE(Cut->IsConnected());
    EXPECT_NE(Cut->Database->ServerConnectionId(), firstSession);
    EXPECT_EQ(Cut->SelectInt("SELECT @@session.group_concat_max_len"), 1000000);
    ASSERT_TRUE(q.Open("SELECT 1 AS One"));  // the old query works on the new session
    EXPECT_EQ(q.AsInteger("One"), 1);
}

TEST_F(DbFaultsTest, StatementThatFindsTheSessionLostFailsAndTheNextOneReconnects) {
    ASSERT_TRUE(Cut->StartTransaction());
    ASSERT_EQ(Cut->ExecSQL("INSERT INTO t_items(Name) VALUES ('before-cut')"), 1);
    Proxy->CutAll();
    // The statement must not slip into a new session outside the caller's transaction.
    EXPECT_EQ(Cut->ExecSQL("INSERT INTO t_items(Name) VALUES ('after-cut')"), -1);
    EXPECT_FALSE(Cut->Commit());
    EXPECT_EQ(CommittedItems("Name IN ('before-cut', 'after-cut')"), 0);

    App().LoggedUserID = 23;
    EXPECT_EQ(Cut->ExecSQL("CALL t_log_session('after-reconnect')"), 1);
    EXPECT_EQ(testenv::RootValue(Db(), "SELECT UserID FROM t_session_log WHERE Tag = 'after-reconnect'"), "23");
}

// A query that has run before finds its session cut before its next statement: that statement
// connects again first, and the new session is set up as a first one.
TEST_F(DbFaultsTest, AQueryFindingTheSessionCutConnectsAgainBeforeItsStatement) {
    App().LoggedUserID = 24;
    TMySQLQuery q(Cut.get());
    ASSERT_TRUE(q.Open("SELECT 1 AS One"));
    const unsigned long session = Cut->Database->ServerConnectionId();
    Proxy->CutAll();
    ASSERT_TRUE(faults::SeesSessionGone(*Cut));
    App().LoggedUserID = 25;  // a new session gets the values of its moment
    ASSERT_TRUE(q.Open("SELECT @QZT_LOGGED_USER_ID AS U, @@character_set_client AS C"));
    EXPECT_EQ(q.AsInteger("U"), 25);
    EXPECT_EQ(q.AsWideString("C"), "utf8mb3");
    EXPECT_NE(Cut->Database->ServerConnectionId(), session);
}

// A new query's set-up rides with its first statement. When that exchange finds the session
// lost in front of the statement, the statement goes again alone in a new session, as a query
// made after the loss would run; inside a transaction it fails instead, since the transaction
// went with the session.
TEST_F(DbFaultsTest, NewQueryFindingTheSessionLostReconnectsUnlessATransactionWasOpen) {
    App().LoggedUserID = 26;
    ASSERT_EQ(Cut->SelectInt("SELECT 1"), 1);
    Proxy->CutAll();
    TMySQLQuery fresh(Cut.get());
    ASSERT_TRUE(fresh.Open("SELECT @QZT_LOGGED_USER_ID AS U, @@character_set_client AS C"));
    EXPECT_EQ(fresh.AsInteger("U"), 26);
    EXPECT_EQ(fresh.AsWideString("C"), "utf8mb3");

    ASSERT_TRUE(Cut->StartTransaction());
    ASSERT_EQ(Cut->ExecSQL("INSERT INTO t_items(Name) VALUES ('in-transaction')"), 1);
    Proxy->CutAll();
    TMySQLQuery inside(Cut.get());
    EXPECT_FALSE(inside.ExecSQL("INSERT INTO t_items(Name) VALUES ('after-cut')"));
    EXPECT_FALSE(Cut->Commit());
    EXPECT_EQ(CommittedItems("Name IN ('in-transaction', 'after-cut')"), 0);
    ASSERT_TRUE(inside.Open("SELECT @@character_set_client AS C"));  // its set-up went with the next one
    EXPECT_EQ(inside.AsWideString("C"), "utf8mb3");
}

// A write whose exchange reached the server is never sent again, even when the session
// set-up of a new query rode in front of it: cut after the server stored it, it fails and is
// stored once; the next statement connects again. Cut while idle, before anything was sent, it
// goes whole in a new session and succeeds, once.
TEST_F(DbFaultsTest, AWriteThatMayHaveReachedTheServerIsNeverSentAgain) {
    const struct {
        const char* name;
        const char* statement;  // %1: the case's tag
        const char* effect;     // what the statement did, read as administrator
    } writes[] = {
        {"insert", "INSERT INTO t_items(Name) VALUES ('%1')", "SELECT COUNT(*) FROM t_items WHERE Name = '%1'"},
        {"update", "UPDATE t_items SET Qty = Qty + 1 WHERE Name = '%1-row'",
         "SELECT Qty FROM t_items WHERE Name = '%1-row'"},
        {"call", "CALL t_log_session('%1')", "SELECT COUNT(*) FROM t_session_log WHERE Tag = '%1'"},
    };
    for (const bool cutAfterStored : {true, false}) {
        for (const auto& w : writes) {
            const QString tag = QStringLiteral("%1-%2").arg(w.name, cutAfterStored ? "after" : "before");
            SCOPED_TRACE(tag.toStdString());
            ASSERT_TRUE(
                testenv::RootSql(Db(), QStringLiteral("INSERT INTO t_items(Name, Qty) VALUES ('%1-row', 0)").arg(tag)));
            ASSERT_EQ(Cut->SelectInt("SELECT 1"), 1);  // a live session
            const unsigned long session = Cut->Database->ServerConnectionId();
            const QString statement = QString::fromLatin1(w.statement).arg(tag);

            TMySQLQuery fresh(Cut.get());  // its set-up rides with the write
            if (cutAfterStored) {
                const auto cut = faults::Arm(faults::AfterStored, *Proxy, statement.toUtf8());
                EXPECT_FALSE(fresh.ExecSQL(statement));
                EXPECT_TRUE(cut->Landed());
            } else {
                Proxy->CutAll();
                EXPECT_TRUE(fresh.ExecSQL(statement));
                EXPECT_NE(Cut->Database->ServerConnectionId(), session);
            }
            EXPECT_EQ(testenv::RootValue(Db(), QString::fromLatin1(w.effect).arg(tag)).toInt(), 1);

            ASSERT_EQ(Cut->SelectInt("SELECT 2"), 2);  // the next statement connects again
            EXPECT_EQ(testenv::RootValue(Db(), QString::fromLatin1(w.effect).arg(tag)).toInt(), 1);
        }
    }
}

// A write that failed because the server refused it is told apart from one whose answer was lost
// with the session: only the second may have been done, and only when it ran outside a transaction
// or was the transaction's COMMIT (inside one, what it wrote went with the session). A write never
// sent (the server out of reach) was not done either. The next statement answers for itself.
TEST_F(DbFaultsTest, AWriteWhoseAnswerWasLostIsToldApartFromARefusal) {
    const auto insert = [](const QString& tag) {
        return QStringLiteral("INSERT INTO t_items(Name) VALUES ('%1')").arg(tag);
    };
    // Each case fails its write; whether the connection takes its answer for lost.
    const struct {
        const char* What;
        std::function<bool(const QString& tag)> Fail;
        bool AnswerLost;
        int Stored;  // rows of the case's tag afterwards
    } cases[] = {
        {"refused by the server (strict mode, a number that is none)",
         [this](const QString& tag) {
             return Cut->ExecSQL(QStringLiteral("INSERT INTO t_items(Name, Qty) VALUES ('%1', 'x')").arg(tag)) == -1;
         },
         false, 0},
        {"the server out of reach: never sent",
         [&](const QString& tag) {
             const auto cut = faults::Arm(faults::Unreachable, *Proxy);
             const bool failed = Cut->ExecSQL(insert(tag)) == -1;
             Proxy->SetRefuseNew(false);
             return failed;
         },
         false, 0},
        {"cut on its way: the program cannot tell it never arrived",
         [&](const QString& tag) {
             const auto cut = faults::Arm(faults::OnItsWay, *Proxy, tag.toUtf8());
             return Cut->ExecSQL(insert(tag)) == -1 && cut->Landed();
         },
         true, 0},
        {"cut after the server stored it",
         [&](const QString& tag) {
             const auto cut = faults::Arm(faults::AfterStored, *Proxy, tag.toUtf8(),
                                          [tag] { return CommittedItems("Name = '" + tag + "'") == 1; });
             return Cut->ExecSQL(insert(tag)) == -1 && cut->Landed();
         },
         true, 1},
        {"a query's write, cut after the server stored it",
         [&](const QString& tag) {
             TMySQLQuery query(Cut.get());
             const auto cut = faults::Arm(faults::AfterStored, *Proxy, tag.toUtf8(),
                                          [tag] { return CommittedItems("Name = '" + tag + "'") == 1; });
             return !query.ExecSQL(insert(tag)) && cut->Landed();
         },
         true, 1},
        {"inside a transaction, cut after the server ran it",
         [&](const QString& tag) {
             SaveTransaction transaction(Cut.get());
             const auto cut = faults::Arm(faults::AfterStored, *Proxy, tag.toUtf8());
             const bool failed = Cut->ExecSQL(insert(tag)) == -1 && cut->Landed();
             return failed && !transaction.Commit() && !transaction.CommitAnswerLost();
         },
         false, 0},
        {"its transaction's COMMIT cut on its way",
         [&](const QString& tag) {
             SaveTransaction transaction(Cut.get());
             if (Cut->ExecSQL(insert(tag)) != 1) return false;
             const auto cut = faults::Arm(faults::OnItsWay, *Proxy, "COMMIT");
             return !transaction.Commit() && transaction.CommitAnswerLost() && cut->Landed();
         },
         true, 0},
        {"its transaction's COMMIT cut after the server committed",
         [&](const QString& tag) {
             SaveTransaction transaction(Cut.get());
             if (Cut->ExecSQL(insert(tag)) != 1) return false;
             const auto cut = faults::Arm(faults::AfterStored, *Proxy, "COMMIT",
                                          [tag] { return CommittedItems("Name = '" + tag + "'") == 1; });
             return !transaction.Commit() && transaction.CommitAnswerLost() && cut->Landed();
         },
         true, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const QString tag = QStringLiteral("lost-or-refused-%1").arg(++n);
        ASSERT_EQ(Cut->SelectInt("SELECT 1"), 1);
        ASSERT_TRUE(c.Fail(tag));
        EXPECT_EQ(Cut->AnswerLost(), c.AnswerLost);
        EXPECT_EQ(CommittedItems("Name = '" + tag + "'"), c.Stored);
        ASSERT_EQ(Cut->SelectInt("SELECT 2"), 2);
        EXPECT_FALSE(Cut->AnswerLost()) << "the next statement answers for itself";
    }
}

// The same cut on a connection-level write: it fails once and is stored once.
TEST_F(DbFaultsTest, AConnectionLevelWriteCutAfterTheServerStoredItFailsOnce) {
    {
        const auto cut = faults::Arm(faults::AfterStored, *Proxy, "VALUES ('connection-cut')");
        EXPECT_EQ(Cut->ExecSQL("INSERT INTO t_items(Name) VALUES ('connection-cut')"), -1);
        EXPECT_TRUE(cut->Landed());
    }
    EXPECT_EQ(Cut->SelectInt("SELECT 1"), 1);
    EXPECT_EQ(CommittedItems("Name = 'connection-cut'"), 1);
}

// A save's transaction meets a session gone since the last statement: its start connects again
// and sets the session up again, so the save stores at the first try; a session that is there
// is taken as it is, with nothing sent besides the save's own statements. Without a server the
// save's transaction cannot start, and the next save connects once the server is back.
TEST_F(DbFaultsTest, ASaveConnectsALostSessionAgainBeforeItsTransactionAndStores) {
    const struct {
        const char* what;
        std::function<void()> lose;  // none: the session is there
    } cases[] = {
        {"the session is there", {}},
        {"the server ended it", [this] { ASSERT_TRUE(faults::EndSessionOnServer(Db(), *Cut)); }},
        {"the connection was cut",
         [this] {
             Proxy->CutAll();
             ASSERT_TRUE(faults::SeesSessionGone(*Cut));
         }},
        {"a statement found it lost",
         [this] {
             const auto cut = faults::Arm(faults::OnItsWay, *Proxy, "SELECT 77");
             EXPECT_EQ(Cut->SelectInt("SELECT 77"), -1);
             EXPECT_TRUE(cut->Landed());
             ASSERT_FALSE(Cut->IsConnected());
         }},
    };
    int save = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Cut->SelectInt("SELECT 1"), 1);
        const unsigned long session = Cut->Database->ServerConnectionId();
        if (c.lose) ASSERT_NO_FATAL_FAILURE(c.lose());
        App().LoggedUserID = 40 + ++save;  // a new session gets the values of its moment
        Cut->Database->ResetCounters();

        const QString tag = QStringLiteral("save-%1").arg(save);
        SaveTransaction transaction(Cut.get());
        ASSERT_TRUE(transaction.Started());
        EXPECT_EQ(Cut->Database->Connects, c.lose ? 1 : 0);
        EXPECT_EQ(Cut->Database->ServerConnectionId() == session, !c.lose);
        EXPECT_EQ(Cut->ExecSQL("CALL t_log_session('" + tag + "')"), 1);
        EXPECT_TRUE(transaction.Commit());
        EXPECT_EQ(Cut->Database->RoundTrips, 3);  // the start, the call, the commit
        EXPECT_EQ(
            testenv::RootValue(Db(), "SELECT CONCAT(UserID, '|', App) FROM t_session_log WHERE Tag = '" + tag + "'"),
            QStringLiteral("%1|Vesmar").arg(40 + save));
    }

    Proxy->SetRefuseNew(true);
    Proxy->CutAll();
    ASSERT_TRUE(faults::SeesSessionGone(*Cut));
    EXPECT_FALSE(SaveTransaction(Cut.get()).Started());
    EXPECT_FALSE(Cut->IsConnected());
    Proxy->SetRefuseNew(false);
    SaveTransaction transaction(Cut.get());
    ASSERT_TRUE(transaction.Started());
    EXPECT_TRUE(Cut->IsConnected());
    EXPECT_EQ(Cut->ExecSQL("INSERT INTO t_items(Name) VALUES ('server-back')"), 1);
    EXPECT_TRUE(transaction.Commit());
    EXPECT_EQ(CommittedItems("Name = 'server-back'"), 1);
}

// Inside an open transaction the session is never replaced: what the transaction wrote went with
// it, and a new session would let the rest of the save run without it. The save's next
// statements fail as the transaction's loss, with nothing sent, also once the session is closed;
// the save after it connects again.
TEST_F(DbFaultsTest, ASessionLostInsideAnOpenTransactionIsNotReplacedBeforeTheNextStatement) {
    ASSERT_TRUE(Cut->StartTransaction());
    ASSERT_EQ(Cut->ExecSQL("INSERT INTO t_items(Name) VALUES ('in-open-transaction')"), 1);
    ASSERT_TRUE(faults::EndSessionOnServer(Db(), *Cut));
    Cut->Database->ResetCounters();

    EXPECT_EQ(Cut->ExecSQL("INSERT INTO t_items(Name) VALUES ('after-the-loss')"), -1);
    EXPECT_FALSE(Cut->IsConnected());
    EXPECT_EQ(Cut->SelectInt("SELECT 1"), -1);
    TMySQLQuery query(Cut.get());
    EXPECT_FALSE(query.ExecSQL("INSERT INTO t_items(Name) VALUES ('after-the-loss')"));
    EXPECT_FALSE(Cut->Commit());
    EXPECT_EQ(Cut->Database->Connects, 0);
    EXPECT_EQ(Cut->Database->RoundTrips, 0);

    SaveTransaction transaction(Cut.get());
    ASSERT_TRUE(transaction.Started());
    EXPECT_EQ(Cut->Database->Connects, 1);
    EXPECT_EQ(Cut->ExecSQL("INSERT INTO t_items(Name) VALUES ('the-next-save')"), 1);
    EXPECT_TRUE(transaction.Commit());
    EXPECT_EQ(CommittedItems("Name IN ('in-open-transaction', 'after-the-loss')"), 0);
    EXPECT_EQ(CommittedItems("Name = 'the-next-save'"), 1);
}

// What the server answered an insert holds when it ends the session right after it (an idle
// time-out, a restart, another session's KILL): the new row's ID comes with the insert's own
// answer and is read without an exchange, so no new session answers in its place with its 0.
// An upsert that meets its row gives the row's ID, with the changed rows as the server counts
// them. A new session has no ID until it inserts.
TEST_F(DbFaultsTest, AnInsertsIdHoldsWhenTheServerEndsTheSessionRightAfterIt) {
    ASSERT_TRUE(testenv::RootSql(Db(), "INSERT INTO t_keyed (K, V) VALUES (1, 1), (2, 1)"));
    const auto keyed = [](int k) {
        return testenv::RootValue(Db(), QStringLiteral("SELECT ID FROM t_keyed WHERE K = %1").arg(k)).toInt();
    };
    const auto item = [](const char* name) {
        return testenv::RootValue(Db(), QStringLiteral("SELECT MIN(ID) FROM t_items WHERE Name = '%1'").arg(name))
            .toInt();
    };
    const auto exec = [this](const char* sql) { return Conn->ExecSQL(QString::fromLatin1(sql)); };
    const auto upsert = [&](int k, int v) {
        return exec(QStringLiteral("INSERT INTO t_keyed (K, V) VALUES (%1, %2) ON DUPLICATE KEY UPDATE ID = "
                                   "LAST_INSERT_ID(ID), V = %2")
                        .arg(k)
                        .arg(v)
                        .toLatin1()
                        .constData());
    };
    const struct {
        const char* What;
        std::function<int()> Insert;  // the changed rows it reported
        int Changed;
        std::function<int()> Row;  // the row's ID, as another session reads it
    } cases[] = {
        {"the connection's insert", [&] { return exec("INSERT INTO t_items(Name) VALUES ('one')"); }, 1,
         [&] { return item("one"); }},
        {"a query's insert",
         [&] {
             TMySQLQuery query(Conn.get());
             return query.ExecSQL(QStringLiteral("INSERT INTO t_items(Name) VALUES ('query')")) ? query.RowsAffected()
                                                                                                : -1;
         },
         1, [&] { return item("query"); }},
        {"two rows: the first one's", [&] { return exec("INSERT INTO t_items(Name) VALUES ('two'), ('two')"); }, 2,
         [&] { return item("two"); }},
        {"an insert with an update behind it in its text",
         [&] {
             return exec("INSERT INTO t_items(Name) VALUES ('then'); UPDATE t_items SET Qty = 3 WHERE Name = 'then'");
         },
         1, [&] { return item("then"); }},
        {"an upsert that inserts", [&] { return upsert(3, 1); }, 1, [&] { return keyed(3); }},
        {"an upsert that meets its row and changes it", [&] { return upsert(1, 2); }, 2, [&] { return keyed(1); }},
        {"an upsert that meets its row as it is", [&] { return upsert(2, 1); }, 0, [&] { return keyed(2); }},
    };
    MySqlDatabase& db = *Conn->Database;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_EQ(Conn->SelectInt("SELECT 1"), 1);  // the last case's session ended: a new one
        EXPECT_EQ(Conn->LastInsertID(), -1) << "a new session has none until it inserts";
        EXPECT_EQ(c.Insert(), c.Changed);
        const int row = c.Row();
        ASSERT_GT(row, 0);
        ASSERT_TRUE(faults::EndSessionOnServer(Db(), *Conn));
        db.ResetCounters();
        EXPECT_EQ(Conn->LastInsertID(), row);
        EXPECT_EQ(Conn->LastInsertID(), row) << "reading it changes nothing";
        EXPECT_EQ(db.RoundTrips, 0);
        EXPECT_EQ(db.Connects, 0);
    }
}

// A routine's inserts, and LAST_INSERT_ID(expr) outside an insert, change the session's value
// without its answers telling it: the session itself is asked, once, and never a new session.
TEST_F(DbFaultsTest, AfterARoutineTheSessionItselfIsAskedForItsLastInsertId) {
    MySqlDatabase& db = *Conn->Database;
    ASSERT_EQ(Conn->ExecSQL("INSERT INTO t_items(Name) VALUES ('before the routine')"), 1);
    ASSERT_GE(Conn->ExecSQL("CALL t_log_session('routine')"), 0);
    const int logged = testenv::RootValue(Db(), "SELECT ID FROM t_session_log WHERE Tag = 'routine'").toInt();
    ASSERT_GT(logged, 0);
    db.ResetCounters();
    EXPECT_EQ(Conn->LastInsertID(), logged);
    EXPECT_EQ(Conn->LastInsertID(), logged);
    EXPECT_EQ(db.RoundTrips, 1) << "asked once, then known";
    ASSERT_GE(Conn->ExecSQL("SET @chosen = LAST_INSERT_ID(77)"), 0);
    EXPECT_EQ(Conn->LastInsertID(), 77);

    ASSERT_GE(Conn->ExecSQL("CALL t_log_session('ended')"), 0);
    ASSERT_TRUE(faults::EndSessionOnServer(Db(), *Conn));
    db.ResetCounters();
    EXPECT_EQ(Conn->LastInsertID(), -1);
    EXPECT_EQ(db.Connects, 0);
    EXPECT_EQ(db.RoundTrips, 0);
}

// The program's transaction owns what waits for it. Ended before its first statement went (a
// save that stopped early), by a rollback, a commit, a close, or with its session ended by the
// server meanwhile, its start and the writes bound to it go nowhere and cost no exchange; an
// open transaction's rollback does not carry a write still bound to it either. The next plain
// insert then commits on its own: another session sees it at once.
TEST_F(DbFaultsTest, WhatWaitedForATransactionEndsWithIt) {
    const struct {
        const char* What;
        bool Opened;  // the start went before the write was bound
        std::function<void()> End;
        int RoundTrips;
    } ways[] = {
        {"rolled back", false, [this] { EXPECT_TRUE(Conn->Rollback()); }, 0},
        {"committed", false, [this] { EXPECT_TRUE(Conn->Commit()); }, 0},
        {"closed", false, [this] { Conn->Disconnect(); }, 0},
        {"the save's guard gone out of scope, with the session ended meanwhile", false,
         [this] {
             ASSERT_TRUE(faults::EndSessionOnServer(Db(), *Conn));
             Conn->Database->ResetCounters();
             Conn->Rollback();
         },
         0},
        {"a new start, and its own write committed", false,
         [this] {
             EXPECT_TRUE(Conn->StartTransactionWithNext());
             EXPECT_EQ(Conn->ExecSQL("INSERT INTO t_items(Name) VALUES ('its own')"), 1);
             EXPECT_TRUE(Conn->Commit());
             EXPECT_EQ(CommittedItems("Name = 'its own'"), 1);
         },
         2},
        {"an open transaction rolled back", true, [this] { EXPECT_TRUE(Conn->Rollback()); }, 1},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.What);
        ASSERT_EQ(Conn->SelectInt("SELECT 1"), 1);
        if (way.Opened)
            ASSERT_TRUE(Conn->StartTransaction());
        else
            ASSERT_TRUE(Conn->StartTransactionWithNext());
        Conn->Database->SendWithNext("INSERT INTO t_items(Name) VALUES ('bound')");
        Conn->Database->ResetCounters();
        way.End();
        EXPECT_EQ(Conn->Database->RoundTrips, way.RoundTrips);
        EXPECT_FALSE(Conn->Database->TransactionWaiting());

        EXPECT_EQ(Conn->ExecSQL("INSERT INTO t_items(Name) VALUES ('plain')"), 1);
        EXPECT_FALSE(Conn->Database->InTransaction());
        EXPECT_EQ(CommittedItems("Name = 'plain'"), 1) << "another session sees it at once";
        EXPECT_EQ(CommittedItems("Name = 'bound'"), 0);
        ASSERT_TRUE(testenv::RootSql(Db(), "DELETE FROM t_items"));
    }
}

TEST_F(DbFaultsTest, QueriesKeepWorkingAfterTheConnectionReconnects) {
    TMySQLQuery q(Cut.get());
    ASSERT_TRUE(q.Open("SELECT CONNECTION_ID() AS Id"));
    const int before = q.AsInteger("Id");
    ASSERT_TRUE(Cut->Reconnect());
    ASSERT_TRUE(q.Open("SELECT CONNECTION_ID() AS Id"));
    EXPECT_NE(q.AsInteger("Id"), before);
    EXPECT_EQ(q.AsInteger("Id"), Cut->SelectInt("SELECT CONNECTION_ID()"));
}

TEST_F(DbFaultsTest, StalledServerTimesOutInsteadOfHanging) {
    Cut->Database->ReadTimeout = 1;
    ASSERT_TRUE(Cut->Reconnect());
    Proxy->HoldAnswer("SELECT 1");  // the server's answer never comes
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Cut->SelectInt("SELECT 1"), -1);
    EXPECT_LT(clock.elapsed(), 2400);
    EXPECT_FALSE(Cut->IsConnected());
}

TEST_F(DbFaultsTest, DelayedTrafficStillArrives) {
    Proxy->SetDelayMs(30);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Cut->SelectInt("SELECT 8"), 8);
    EXPECT_GE(clock.elapsed(), 2 * 30);  // one round trip (session variables and statement), delayed each way
    EXPECT_EQ(Proxy->AcceptedCount(), 1);
}

}  // namespace
