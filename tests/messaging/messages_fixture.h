#pragma once
// What the message window's and the messages tab's tests share: the demo school (loaded once
// per test process; a test that adds rows removes them again), the program's two connections on
// it, the Lithuanian texts, and the demo teacher Irena Vaičiulienė (301) signed in.
//
// Demo messages used (schooldb/demo_zinutes*.sql): 301 receives 501 (Mockus, unread), 502
// (student 401, unread, an attachment), 503 (parents of 402), 504 (a poll, unread), 801..805;
// 301 sent 505 (to Mockus, to 401 and 402 and their parents, a consent form and an attachment)
// and 806. Rows the tests add use IDs from 9100 on.
#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "core/App.h"
#include "core/GlobalLoaders.h"
#include "core/Nustatymai.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Tmysqlconnect.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/Lng.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"
#include "support/faults_fixture.h"

namespace messagestest {

inline const testenv::DbInfo& DemoDb() {
    static const testenv::DbInfo db = testenv::FreshSchoolDb(true);
    return db;
}

class MessagesTest : public ::testing::Test {
protected:
    static constexpr int FirstTestId = 9100;

    void SetUp() override {
        ASSERT_TRUE(StartLanguageEngine(QStringLiteral("LT-LT.lang")));
        App().LanguageCode = QStringLiteral("LT-LT");
        ASSERT_TRUE(DemoDb().Ok) << "no test database";
        Main = Connect();
        Login = Connect();
        ASSERT_TRUE(Main && Login);
        App().MainConnection = Main.get();
        App().LoginConnection = Login.get();
        Settings = std::make_unique<Nustatymai>(Folder.Path(), QStringLiteral("Config"), 301);
        App().Settings = Settings.get();
        App().LoggedUserID = 301;
    }

    void TearDown() override {
        Sql(QStringLiteral("DELETE FROM pranesimai WHERE ID >= %1;"
                           "DELETE FROM mokytojai WHERE ID >= %1;"
                           "DELETE FROM mokiniai WHERE ID >= %1;")
                .arg(FirstTestId));
        App().MainConnection = nullptr;
        App().LoginConnection = nullptr;
        App().Settings = nullptr;
        App().LoggedUserID = 0;
        Settings.reset();
        Main.reset();
        Login.reset();
        Proxy.reset();  // after every connection through it
        StopLanguageEngine();
    }

    std::unique_ptr<TMySQLConnect> Connect() const {
        auto connection = std::make_unique<TMySQLConnect>(nullptr, Folder.Path());
        const testenv::DbInfo& db = DemoDb();
        connection->Database->Params = DBParams{db.User, db.Password, db.Host, db.Name, db.Port};
        if (!connection->ConnectCurrent()) return nullptr;
        return connection;
    }

    // The connection (Main or Login) made again through a proxy of the demo server (Proxy),
    // which a fault test cuts, holds or refuses.
    void ConnectThroughProxy(std::unique_ptr<TMySQLConnect>& connection) {
        Proxy = std::make_unique<testenv::TcpProxy>(DemoDb().Host, DemoDb().Port);
        ASSERT_TRUE(Proxy->IsListening());
        connection = faults::ConnectThrough(DemoDb(), *Proxy, Folder.Path());
        ASSERT_TRUE(connection);
        App().MainConnection = Main.get();
        App().LoginConnection = Login.get();
    }

    static bool Sql(const QString& sql) { return testenv::RootSql(DemoDb(), sql); }
    static QString Value(const QString& sql) { return testenv::RootValue(DemoDb(), sql); }
    static int Count(const QString& sql) { return Value(sql).toInt(); }

    testenv::ProgramFolder Folder;
    std::unique_ptr<TMySQLConnect> Main;
    std::unique_ptr<TMySQLConnect> Login;
    std::unique_ptr<Nustatymai> Settings;
    std::unique_ptr<testenv::TcpProxy> Proxy;  // ConnectThroughProxy's, outliving the connection through it
};

// The message window's dialogs and the window itself take the opener's query on the main
// connection: one for each test.
class MessageWindowsTest : public MessagesTest {
protected:
    void SetUp() override {
        MessagesTest::SetUp();
        if (HasFatalFailure()) return;
        Query = Global::NewMainQuery();
        ASSERT_TRUE(Query->IsValid());
    }
    void TearDown() override {
        Query.reset();
        MessagesTest::TearDown();
    }

    // The main connection and the opener's query again, through a proxy a fault test cuts.
    void ConnectMainThroughProxy() {
        Query.reset();
        ASSERT_NO_FATAL_FAILURE(ConnectThroughProxy(Main));
        Query = Global::NewMainQuery();
    }

    QueryPtr Query;
};

}  // namespace messagestest
