// The session as the program needs it whatever the server's default mode: backslash escapes as
// Escape writes them, and strict, so that a value a column cannot hold is refused whole. ctest
// runs this suite on the shared server and again on one started with NO_BACKSLASH_ESCAPES and
// no strict mode (tests/CMakeLists.txt).
#include <QSet>
#include <QThread>
#include <functional>

#include "db_fixture.h"
#include "support/HostileStrings.h"

namespace {

class SessionMode : public dbtest::DbTest {
protected:
    // The mode a session of the program must have on this server: the server's own without
    // NO_BACKSLASH_ESCAPES, with STRICT_TRANS_TABLES.
    static QSet<QString> ExpectedMode() {
        QStringList flags = testenv::RootValue(Db(), "SELECT @@GLOBAL.sql_mode").split(',', Qt::SkipEmptyParts);
        flags.removeAll(QStringLiteral("NO_BACKSLASH_ESCAPES"));
        flags << QStringLiteral("STRICT_TRANS_TABLES");
        return {flags.begin(), flags.end()};
    }
    static QSet<QString> ModeOf(const QByteArray& mode) {
        const QStringList flags = QString::fromUtf8(mode).split(',', Qt::SkipEmptyParts);
        return {flags.begin(), flags.end()};
    }
};

TEST_F(SessionMode, EveryHostileTextThroughEitherEscapeComesBackAsTypedOrIsRefusedWhole) {
    ASSERT_TRUE(testenv::RootSql(Db(),
                                 "CREATE TABLE IF NOT EXISTS t_texts (ID INT AUTO_INCREMENT PRIMARY KEY, "
                                 "OneLine TEXT NULL, Multiline TEXT NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;"));
    testenv::AdminSession admin(Db());
    ASSERT_TRUE(admin.Ok());
    testenv::DbCanary canary(admin);
    for (const auto& [name, text] : testenv::HostileTexts()) {
        SCOPED_TRACE(name);
        const int rows = Conn->ExecSQL("INSERT INTO t_texts (OneLine, Multiline) VALUES ('" + Conn->Escape(text) +
                                       "', '" + Conn->EscapeKeepLineBreaks(text) + "')");
        // A TEXT column holds 65,535 bytes of three-byte UTF-8; anything else is no half-stored text.
        if (testenv::FitsUtf8mb3(text) && text.toUtf8().size() <= 65535) {
            ASSERT_EQ(rows, 1);
            const QString id = QString::number(Conn->LastInsertID());
            EXPECT_EQ(admin.Rows("SELECT OneLine, Multiline FROM t_texts WHERE ID = " + id),
                      (QList<QStringList>{{text, text}}));
            EXPECT_EQ(Conn->SelectInt("SELECT COUNT(*) FROM t_texts WHERE ID = " + id + " AND OneLine = '" +
                                      Conn->Escape(text) + "'"),
                      1)
                << "as a search value it finds that row";
            EXPECT_EQ(canary.Changed(), QStringList{"t_texts"});
        } else {
            EXPECT_EQ(rows, -1);
            EXPECT_EQ(canary.Changed(), QStringList());
        }
    }
}

TEST_F(SessionMode, EverySessionTheConnectionOpensSetsItsOwnMode) {
    testenv::AdminSession admin(Db());
    ASSERT_TRUE(admin.Ok());
    const auto mode = [this] { return Conn->SelectString("SELECT @@SESSION.sql_mode"); };
    const auto queryMode = [this] {
        TMySQLQuery query(Conn.get());
        return query.Open("SELECT @@SESSION.sql_mode AS M") ? query.AsString("M") : QByteArray("failed");
    };
    const struct {
        const char* what;
        std::function<void()> newSession;
        std::function<QByteArray()> read;
    } paths[] = {
        {"the first connect", [] {}, mode},
        {"a reconnect", [this] { ASSERT_TRUE(Conn->Reconnect()); }, mode},
        {"a statement after a disconnect", [this] { Conn->Disconnect(); }, mode},
        {"a query's first statement after a disconnect", [this] { Conn->Disconnect(); }, queryMode},
        {"a statement after the server ended the session",
         [&] {
             const unsigned long id = Conn->Database->ServerConnectionId();
             ASSERT_TRUE(admin.Exec(QStringLiteral("KILL %1").arg(id)));
             for (int i = 0; i < 200 && admin.Value(QStringLiteral("SELECT COUNT(*) FROM "
                                                                   "information_schema.PROCESSLIST WHERE ID = %1")
                                                        .arg(id)) != "0";
                  ++i)
                 QThread::msleep(20);
             Conn->SelectInt("SELECT 1");  // finds the session gone
             ASSERT_NE(Conn->Database->ServerConnectionId(), id);
         },
         mode},
        {"a transaction's start right after a connect",
         [this] {
             Conn->Disconnect();
             ASSERT_TRUE(Conn->ConnectCurrent());
             ASSERT_TRUE(Conn->StartTransaction());
         },
         mode},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.what);
        path.newSession();
        EXPECT_EQ(ModeOf(path.read()), ExpectedMode());
    }
    Conn->Rollback();
}

TEST_F(SessionMode, ASessionWhoseSetUpTheServerRefusesRunsNothingAndIsNotKept) {
    MySqlDatabase db;
    db.Params = DBParams{Db().User, Db().Password, Db().Host, Db().Name, Db().Port};
    db.OnConnected = [&db] { db.SetUpSession("SET SESSION sql_mode = 'NO_SUCH_MODE';", "SET @after = 1;"); };
    ASSERT_TRUE(db.Open());
    EXPECT_FALSE(db.Execute("INSERT INTO t_items (Name) VALUES ('sent anyway')").Ok);
    EXPECT_FALSE(db.Connected());
    // The next statement connects again and meets the same refusal.
    EXPECT_FALSE(db.Execute("INSERT INTO t_items (Name) VALUES ('sent anyway')").Ok);
    EXPECT_EQ(db.Connects, 2);
    EXPECT_FALSE(db.Connected());
    EXPECT_EQ(CommittedItems(), 0);

    // Refused in the part that may fail, the text still runs (on its own).
    db.OnConnected = [&db] { db.SetUpSession("SET @before = 1;", "SET @refused = (SELECT 1 UNION SELECT 2);"); };
    EXPECT_TRUE(db.Execute("INSERT INTO t_items (Name) VALUES ('runs')").Ok);
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(CommittedItems(), 1);
}

}  // namespace
