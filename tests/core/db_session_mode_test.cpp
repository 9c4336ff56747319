// The session as the program needs it whatever the server's mode: one fixed mode, strict (a
// value a column cannot hold is refused whole) and with nothing that changes how a statement
// reads (backslash escapes as Escape writes them, quotes, "||", empty texts, grouping). ctest runs
// this suite on the shared server and again on one started with ONLY_FULL_GROUP_BY, ANSI_QUOTES,
// PIPES_AS_CONCAT and NO_BACKSLASH_ESCAPES, not strict (tests/CMakeLists.txt).
#include <QSet>
#include <QThread>
#include <functional>

#include "db_fixture.h"
#include "support/HostileStrings.h"

namespace {

class SessionMode : public dbtest::DbTest {
protected:
    // The mode every session of the program has, whatever the server's.
    static QSet<QString> FixedMode() {
        return {QStringLiteral("STRICT_TRANS_TABLES"), QStringLiteral("ERROR_FOR_DIVISION_BY_ZERO"),
                QStringLiteral("NO_ENGINE_SUBSTITUTION")};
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
        EXPECT_EQ(ModeOf(path.read()), FixedMode());
    }
    Conn->Rollback();
}

TEST_F(SessionMode, AStatementReadsAsTheProgramWroteItWhateverTheServersMode) {
    const struct {
        const char* what;  // and the server's flag that would read it otherwise
        const char* sql;
        QByteArray value;
    } cases[] = {
        {"double quotes hold a text (ANSI_QUOTES: a name)", R"(SELECT "text")", "text"},
        {"|| is OR (PIPES_AS_CONCAT: joins texts)", "SELECT 1 || 0", "1"},
        {"a backslash escapes the quote after it (NO_BACKSLASH_ESCAPES: a letter)", R"(SELECT 'it\'s')", "it's"},
        {"an empty text stays a text (EMPTY_STRING_IS_NULL: NULL)", "SELECT IFNULL('', 'null')", ""},
        {"a column outside the grouping is read (ONLY_FULL_GROUP_BY: refused)",
         "SELECT Other FROM (SELECT 1 AS Kind, 2 AS Other) AS t GROUP BY Kind", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TMySQLQuery query(Conn.get());
        ASSERT_TRUE(query.Open(QString::fromUtf8(c.sql)));
        EXPECT_FALSE(query.AsVariant(0).isNull());
        EXPECT_EQ(query.AsString(0), c.value);
    }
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
