#include <gtest/gtest.h>
#include <QLocale>
#include <QTemporaryDir>

#include <clocale>

#include "core/db/Paramsdialogseam.h"
#include "db_fixture.h"

using dbtest::DbTest;

namespace {

const QChar NUL(0);
const QChar SUB(26);

TEST_F(DbTest, EscapedHostileTextsAreStoredAndReadBackUnchanged) {
    const QString hostile[] = {
        "O'Brien - a\\b",
        "x'); DELETE FROM t_items; -- ",
        "\\'",
        "ends with a backslash\\",
        "\"double\" and 'single'",
        QString("nul") + NUL + "inside",
        QString("sub") + SUB,
        "line1\nline2\r\nline3\r",
        "--",
        ";",
        "/* not a comment */ # nor this",
        "ąčęėįšųūž ĄČĘĖĮŠŲŪŽ",
        "€ „kabutės“ ‰ ≤",  // three-byte UTF-8
        "%_",
    };
    for (const QString& text : hostile) {
        SCOPED_TRACE(text.toStdString());
        const int before = CommittedItems();
        ASSERT_EQ(Conn->ExecSQL("INSERT INTO t_items(Name, Note) VALUES ('" + Conn->Escape(text) + "', '" +
                                Conn->EscapeKeepLineBreaks(text) + "')"),
                  1);
        const int id = Conn->LastInsertID();
        ASSERT_GT(id, 0);
        EXPECT_EQ(CommittedItems(), before + 1);  // one row added, nothing else done

        TMySQLQuery q(Conn.get());
        ASSERT_TRUE(q.Open("SELECT Name, Note FROM t_items WHERE ID = " + QString::number(id)));
        EXPECT_EQ(q.AsWideString("Name"), text);
        EXPECT_EQ(q.AsWideString("Note"), text);
        EXPECT_EQ(Conn->SelectString("SELECT Name FROM t_items WHERE ID = " + QString::number(id)), text.toUtf8());
        // and as a search value it finds exactly that row
        EXPECT_EQ(Conn->SelectInt("SELECT COUNT(*) FROM t_items WHERE Name = '" + Conn->Escape(text) + "'"), 1);
    }
}

TEST_F(DbTest, SingleValueSelectsGiveValueOrFailureValue) {
    struct Case {
        const char* Sql;
        int Int;
    } ints[] = {
        {"SELECT 42", 42},
        {"SELECT 0", 0},
        {"SELECT -7", -7},
        {"SELECT 3.000", 3},
        {"SELECT ID FROM t_items WHERE ID = -5", -1},  // no row
        {"SELECT NULL", -1},
        {"SELECT 'abc'", -1},
        {"SELECT 2.5", -1},
        {"SELECT 99999999999", -1},
        {"SELEC broken", -1},
        {"SELECT 1 FROM no_such_table", -1},
    };
    for (const Case& c : ints) EXPECT_EQ(Conn->SelectInt(c.Sql), c.Int) << c.Sql;

    // The decimal point is "." whatever the client's locale says.
    const QLocale savedLocale;
    QLocale::setDefault(QLocale(QLocale::Lithuanian, QLocale::Lithuania));
    std::setlocale(LC_NUMERIC, "lt_LT.UTF-8");
    EXPECT_DOUBLE_EQ(static_cast<double>(Conn->SelectFloat("SELECT 2.5")), 2.5);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(savedLocale);
    EXPECT_DOUBLE_EQ(static_cast<double>(Conn->SelectFloat("SELECT NULL")), -1.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(Conn->SelectFloat("SELECT 'x'")), -1.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(Conn->SelectFloat("SELEC broken")), -1.0);

    // Text comes back as the bytes the server sent: UTF-8, not decoded.
    EXPECT_EQ(Conn->SelectString("SELECT 'Žemaitė'"), QString("Žemaitė").toUtf8());
    EXPECT_EQ(Conn->SelectString("SELECT Name FROM t_items WHERE ID = -5"), QByteArray());
    EXPECT_EQ(Conn->SelectString("SELEC broken"), QByteArray());
}

TEST_F(DbTest, LastInsertIdIsMinusOneUntilSomethingIsInserted) {
    EXPECT_EQ(Conn->LastInsertID(), -1);
    EXPECT_GE(Conn->ExecSQL("UPDATE t_items SET Qty = 1 WHERE ID = -5"), 0);
    EXPECT_EQ(Conn->LastInsertID(), -1);
    ASSERT_EQ(Conn->ExecSQL("INSERT INTO t_items(Name) VALUES ('a')"), 1);
    const int id = Conn->LastInsertID();
    EXPECT_GT(id, 0);
    EXPECT_EQ(Conn->LastInsertID(), id);  // reading it changes nothing

    // An insert through a query is seen by the connection: one session.
    TMySQLQuery q(Conn.get());
    ASSERT_TRUE(q.ExecSQL("INSERT INTO t_items(Name) VALUES ('b')"));
    EXPECT_EQ(Conn->LastInsertID(), id + 1);
}

// A query's write tells the ID its own answer carried: the row its insert made, the row an upsert
// met (LAST_INSERT_ID(ID)), and none for an insert whose condition selected no row, where the
// session's last insert ID still names the earlier row.
TEST_F(DbTest, AWriteTellsTheIdItsOwnAnswerCarriedAndNoneWhenItSelectedNoRow) {
    TMySQLQuery q(Conn.get());
    const QString upsert = QStringLiteral(
        "INSERT INTO t_keyed (K, V) SELECT %1, 1 FROM DUAL WHERE %2 ON DUPLICATE KEY UPDATE ID = LAST_INSERT_ID(ID);");
    ASSERT_TRUE(q.ExecSQL(upsert.arg(7).arg(1)));
    const int made = q.InsertedID();
    EXPECT_GT(made, 0);
    EXPECT_EQ(q.RowsAffected(), 1);
    ASSERT_TRUE(q.ExecSQL(upsert.arg(8).arg(1)));
    const int second = q.InsertedID();
    EXPECT_GT(second, made);
    const struct {
        const char* what;
        QString sql;
        int rows;
        int inserted;
    } cases[] = {
        {"an upsert meeting its row", upsert.arg(7).arg(1), 0, made},
        {"an insert selecting no row", upsert.arg(9).arg(0), 0, 0},
        {"an update", QStringLiteral("UPDATE t_keyed SET V = 2 WHERE K = 8;"), 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(q.ExecSQL(c.sql));
        EXPECT_EQ(q.RowsAffected(), c.rows);
        EXPECT_EQ(q.InsertedID(), c.inserted);
    }
    EXPECT_EQ(Conn->LastInsertID(), made) << "the session's value is the upsert's, from before";
}

TEST_F(DbTest, ExecSqlCountsChangedRowsAndFailsWithMinusOne) {
    ASSERT_EQ(Conn->ExecSQL("INSERT INTO t_items(Name, Qty) VALUES ('a', 1), ('b', 1), ('c', 2)"), 3);
    EXPECT_EQ(Conn->ExecSQL("UPDATE t_items SET Qty = 1 WHERE Qty = 1"), 0);  // matched but unchanged
    EXPECT_EQ(Conn->ExecSQL("UPDATE t_items SET Qty = 5 WHERE Qty = 1"), 2);
    EXPECT_EQ(Conn->ExecSQL("UPDATE t_items SET Qty = 6 WHERE Name = 'a'; UPDATE t_items SET Qty = 7"), 3);  // the last
    EXPECT_EQ(Conn->ExecSQL("UPDATE no_such_table SET x = 1"), -1);
    EXPECT_EQ(Conn->ExecSQL("INSERT INTO t_items(Name) VALUES ('x'); INSERT INTO no_such_table VALUES (1)"), -1);
    EXPECT_EQ(Conn->SelectInt("SELECT 5"), 5);  // the session is usable after a failed multi-statement text
}

TEST_F(DbTest, TransactionModesDecideWhatHappensToAnOpenTransaction) {
    auto insert = [this](const char* name) {
        return Conn->ExecSQL(QStringLiteral("INSERT INTO t_items(Name) VALUES ('%1')").arg(name));
    };
    // mode 0: the open transaction is rolled back and a new one begins
    ASSERT_TRUE(Conn->StartTransaction());
    insert("rolled-back");
    ASSERT_TRUE(Conn->StartTransaction());
    insert("zero");
    ASSERT_TRUE(Conn->Commit());
    EXPECT_EQ(CommittedItems("Name = 'rolled-back'"), 0);
    EXPECT_EQ(CommittedItems("Name = 'zero'"), 1);

    // mode 1: the open transaction is committed first
    ASSERT_TRUE(Conn->StartTransaction());
    insert("committed");
    ASSERT_TRUE(Conn->StartTransaction(1));
    insert("one");
    ASSERT_TRUE(Conn->Rollback());
    EXPECT_EQ(CommittedItems("Name = 'committed'"), 1);
    EXPECT_EQ(CommittedItems("Name = 'one'"), 0);

    // mode 2: the open transaction goes on
    ASSERT_TRUE(Conn->StartTransaction());
    insert("kept-open");
    ASSERT_TRUE(Conn->StartTransaction(2));
    EXPECT_EQ(CommittedItems("Name = 'kept-open'"), 0);
    ASSERT_TRUE(Conn->Rollback());
    EXPECT_EQ(CommittedItems("Name = 'kept-open'"), 0);

    // Without a transaction every statement commits on its own.
    insert("autocommit");
    EXPECT_EQ(CommittedItems("Name = 'autocommit'"), 1);

    // Without a session there is nothing to commit or roll back, and nothing connects for it; a
    // transaction's start connects as every statement does.
    Conn->Disconnect();
    Conn->Database->ResetCounters();
    EXPECT_FALSE(Conn->Commit());
    EXPECT_FALSE(Conn->Rollback());
    EXPECT_EQ(Conn->Database->Connects, 0);
    ASSERT_TRUE(Conn->StartTransaction());
    insert("after-disconnect");
    ASSERT_TRUE(Conn->Rollback());
    EXPECT_EQ(CommittedItems("Name = 'after-disconnect'"), 0);
    EXPECT_EQ(Conn->Database->Connects, 1);
}

TEST_F(DbTest, ConnectionWithoutDatabaseObjectAnswersWithFailureValues) {
    Conn->Database.reset();
    EXPECT_EQ(Conn->DatabaseName(), "-1");
    EXPECT_FALSE(Conn->IsConnected());
    EXPECT_FALSE(Conn->Connect());
    EXPECT_FALSE(Conn->ConnectCurrent());
    EXPECT_FALSE(Conn->Reconnect());
    EXPECT_EQ(Conn->ExecSQL("SELECT 1"), -1);
    EXPECT_EQ(Conn->SelectInt("SELECT 1"), -1);
    EXPECT_EQ(static_cast<double>(Conn->SelectFloat("SELECT 1")), -1.0);
    EXPECT_EQ(Conn->SelectString("SELECT 1"), QByteArray());
    EXPECT_EQ(Conn->LastInsertID(), -1);
    EXPECT_FALSE(Conn->StartTransaction());
    EXPECT_EQ(Conn->ShowParamsDialog(), 0);
    EXPECT_FALSE(Conn->Backup("x.sql", true));
    TMySQLQuery q(Conn.get());
    EXPECT_FALSE(q.IsValid());
}

TEST_F(DbTest, StatementAfterDisconnectConnectsFirst) {
    EXPECT_EQ(Conn->DatabaseName(), Db().Name);
    Conn->Disconnect();
    EXPECT_FALSE(Conn->IsConnected());
    EXPECT_EQ(Conn->SelectInt("SELECT 7"), 7);
    EXPECT_TRUE(Conn->IsConnected());
}

TEST_F(DbTest, SessionVariablesReachServerBeforeEveryConnectionStatement) {
    App().LoggedUserID = 7;
    App().ClientIP = QStringLiteral("10.1.2.3");
    App().ClientBehindProxyIP = QStringLiteral("O'Proxy\\ 1");  // goes through Escape
    ASSERT_GE(Conn->ExecSQL("CALL t_log_session('exec')"), 0);
    EXPECT_EQ(testenv::RootRows(Db(), "SELECT UserID, App, Ip, ProxyIp FROM t_session_log WHERE Tag = 'exec'"),
              QStringList{"7\tVesmar\t10.1.2.3\tO'Proxy\\ 1"});

    // Each statement sends the values in force at that moment.
    App().LoggedUserID = 8;
    EXPECT_EQ(Conn->SelectInt("SELECT @QZT_LOGGED_USER_ID"), 8);
    App().LoggedUserID = 9;
    EXPECT_EQ(Conn->SelectString("SELECT @QZT_LOGGED_USER_ID"), "9");
    App().LoggedUserID = 10;
    EXPECT_EQ(static_cast<double>(Conn->SelectFloat("SELECT @QZT_LOGGED_USER_ID")), 10.0);

    // A query sends them once, in front of its first statement; LastInsertID sends none.
    App().LoggedUserID = 11;
    TMySQLQuery q(Conn.get());
    App().LoggedUserID = 12;
    EXPECT_EQ(Conn->LastInsertID(), 1);  // the logging routine's row
    const QString sql = QStringLiteral(
        "SELECT @QZT_LOGGED_USER_ID AS U, @QZT_LOGGED_USER_APP AS A, @QZT_LOGGED_USER_CLIENT_BEHIND_PROXY_IP AS P");
    ASSERT_TRUE(q.Open(sql));
    EXPECT_EQ(q.AsInteger("U"), 12);
    EXPECT_EQ(q.AsWideString("A"), "Vesmar");
    EXPECT_EQ(q.AsWideString("P"), "O'Proxy\\ 1");
    App().LoggedUserID = 13;
    ASSERT_TRUE(q.Open(sql));
    EXPECT_EQ(q.AsInteger("U"), 12);
}

TEST_F(DbTest, NewSessionHasUtf8AndLongGroupConcat) {
    EXPECT_EQ(Conn->SelectString("SELECT @@character_set_client"), "utf8mb3");
    EXPECT_EQ(Conn->SelectString("SELECT @@character_set_results"), "utf8mb3");
    EXPECT_EQ(Conn->SelectInt("SELECT @@session.group_concat_max_len"), 1000000);
    // 20000 IDs make a list far beyond the server's default limit of 1024 bytes: none is cut.
    const QByteArray ids = Conn->SelectString("SELECT GROUP_CONCAT(seq) FROM seq_1_to_20000");
    EXPECT_EQ(ids.count(','), 19999);
    EXPECT_TRUE(ids.endsWith(",20000"));
}

TEST_F(DbTest, CallWithSeveralResultSetsLeavesSessionUsable) {
    ASSERT_EQ(Conn->ExecSQL("INSERT INTO t_items(Name) VALUES ('a'), ('b')"), 2);
    EXPECT_GE(Conn->ExecSQL("CALL t_two_sets()"), 0);
    EXPECT_EQ(Conn->SelectInt("SELECT 5"), 5);
    EXPECT_EQ(Conn->SelectInt("CALL t_two_sets()"), 1);  // the first value of the first result set
    EXPECT_EQ(Conn->SelectInt("SELECT 6"), 6);
    TMySQLQuery q(Conn.get());
    ASSERT_TRUE(q.Open("CALL t_two_sets()"));
    EXPECT_TRUE(q.ExecSQL("CALL t_two_sets()"));
    EXPECT_EQ(Conn->SelectInt("SELECT 7"), 7);
}

TEST_F(DbTest, ConnectionAndItsQueriesShareOneSession) {
    TMySQLQuery q(Conn.get());
    ASSERT_GE(Conn->ExecSQL("SET @shared = 41"), 0);
    ASSERT_TRUE(q.Open("SELECT @shared + 1 AS V"));
    EXPECT_EQ(q.AsInteger("V"), 42);
    ASSERT_TRUE(q.ExecSQL("SET @shared = 50"));
    EXPECT_EQ(Conn->SelectInt("SELECT @shared"), 50);

    // A transaction opened on the connection covers the query's statements.
    ASSERT_TRUE(Conn->StartTransaction());
    ASSERT_TRUE(q.ExecSQL("INSERT INTO t_items(Name) VALUES ('in-transaction')"));
    ASSERT_TRUE(Conn->Rollback());
    EXPECT_EQ(CommittedItems("Name = 'in-transaction'"), 0);

    // Another connection is another session.
    auto other = dbtest::NewConnection(Db());
    EXPECT_EQ(other->SelectString("SELECT @shared"), QByteArray());
}

TEST_F(DbTest, LocalhostConnectsOverTcpToTheGivenPort) {
    // "localhost" would otherwise mean the local socket and ignore the port.
    auto conn = dbtest::NewConnection(Db());
    conn->Database->Params.Host = QStringLiteral("localhost");
    ASSERT_TRUE(conn->ConnectCurrent());
    EXPECT_EQ(conn->SelectInt("SELECT @@port"), Db().Port);
    EXPECT_EQ(testenv::RootValue(Db(), QStringLiteral("SELECT HOST FROM information_schema.PROCESSLIST WHERE ID = %1")
                                           .arg(conn->Database->ServerConnectionId()))
                  .section(':', 0, 0),
              "127.0.0.1");
}

TEST_F(DbTest, CompressedProtocolCanBeSwitchedOn) {
    EXPECT_EQ(Conn->SelectString("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                 "WHERE VARIABLE_NAME = 'Compression'"),
              "OFF");
    Conn->Database->Compress = true;
    ASSERT_TRUE(Conn->Reconnect());
    EXPECT_EQ(Conn->SelectString("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                 "WHERE VARIABLE_NAME = 'Compression'"),
              "ON");
}

TEST_F(DbTest, ConnectReadsTheConnectionFile) {
    QTemporaryDir folder;
    TMySQLConnect conn(nullptr, folder.path());
    SetParamsDialogFactory({});
    EXPECT_FALSE(conn.Connect());  // no file, no dialog

    conn.Database->Params = Conn->Database->Params;
    ASSERT_TRUE(conn.WriteConnectionFile());
    conn.Database->Params = DBParams{};
    ASSERT_TRUE(conn.Connect());
    EXPECT_EQ(conn.Database->Params, Conn->Database->Params);
    EXPECT_EQ(conn.SelectInt("SELECT 3"), 3);
}

}  // namespace
