#pragma once
// What the tests of the loaders, target classes and lesson-access rules share: a fresh school
// database per test suite (no demo rows), a connection of the program's ordinary account on it
// serving as App().MainConnection, and the program-wide values put back after each test.
#include <gtest/gtest.h>

#include <memory>

#include "core/App.h"
#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"
#include "db_fixture.h"
#include "support/TestDb.h"

namespace loaderstest {

// A fresh school database per test suite (with the demo rows when WithDemo) and a connection of
// the ordinary account on it as App().MainConnection; the program-wide values come back after
// each test.
template <bool WithDemo>
class MainConnectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Db() = testenv::FreshSchoolDb(WithDemo); }
    static testenv::DbInfo& Db() {
        static testenv::DbInfo db;
        return db;
    }
    static bool Root(const QString& sql) { return testenv::RootSql(Db(), sql); }

    void SetUp() override {
        ASSERT_TRUE(Db().Ok) << "no test database";
        SavedConnection = App().MainConnection;
        SavedUser = App().LoggedUserID;
        Conn = dbtest::NewConnection(Db());
        ASSERT_TRUE(Conn->ConnectCurrent());
        App().MainConnection = Conn.get();
    }
    void TearDown() override {
        App().MainConnection = SavedConnection;
        App().LoggedUserID = SavedUser;
    }

    std::unique_ptr<TMySQLConnect> Conn;

private:
    TAbsDBConnect* SavedConnection = nullptr;
    unsigned int SavedUser = 0;
};

using SchoolDbTest = MainConnectionTest<false>;

}  // namespace loaderstest
