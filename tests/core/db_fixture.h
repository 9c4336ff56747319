#pragma once
// What the database layer's tests share: a fresh school database per test suite with the
// test's own tables and routines (created as administrator), connections made as the
// program's ordinary account, and the program-wide session values put back after each test.
#include <gtest/gtest.h>

#include <memory>

#include "core/App.h"
#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"
#include "support/TestDb.h"

namespace dbtest {

inline const char* const SetupSql = R"SQL(
CREATE TABLE t_items (
  ID INT AUTO_INCREMENT PRIMARY KEY,
  Name VARCHAR(200) NOT NULL DEFAULT '',
  Qty INT NULL,
  Price DECIMAL(8,2) NULL,
  Day DATE NULL,
  At DATETIME NULL,
  Tm TIME NULL,
  Note TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;
CREATE TABLE t_keyed (
  ID INT AUTO_INCREMENT PRIMARY KEY,
  K INT NOT NULL UNIQUE,
  V INT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;
CREATE TABLE t_session_log (
  ID INT AUTO_INCREMENT PRIMARY KEY,
  Tag VARCHAR(40),
  UserID VARCHAR(40),
  App VARCHAR(40),
  Ip VARCHAR(100),
  ProxyIp VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;
DELIMITER //
CREATE PROCEDURE t_log_session(IN p_tag VARCHAR(40))
BEGIN
  INSERT INTO t_session_log(Tag, UserID, App, Ip, ProxyIp)
  VALUES (p_tag, @QZT_LOGGED_USER_ID, @QZT_LOGGED_USER_APP, @QZT_LOGGED_USER_CLIENT_IP,
          @QZT_LOGGED_USER_CLIENT_BEHIND_PROXY_IP);
END//
CREATE PROCEDURE t_two_sets()
BEGIN
  SELECT ID, Name FROM t_items ORDER BY ID;
  SELECT COUNT(*) AS N FROM t_items;
END//
DELIMITER ;
)SQL";

// A connection with the parameters of db (another port, e.g. a proxy's, when given); not connected.
inline std::unique_ptr<TMySQLConnect> NewConnection(const testenv::DbInfo& db, int port = 0) {
    auto conn = std::make_unique<TMySQLConnect>(nullptr, QString());
    conn->Database->Params = DBParams{db.User, db.Password, db.Host, db.Name, port ? port : db.Port};
    return conn;
}

class DbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Db() = testenv::FreshSchoolDb(false);
        if (Db().Ok) Db().Ok = testenv::RootSql(Db(), QString::fromUtf8(SetupSql));
    }
    static testenv::DbInfo& Db() {
        static testenv::DbInfo db;
        return db;
    }

    void SetUp() override {
        ASSERT_TRUE(Db().Ok) << "no test database";
        // The suite's tests share its database: each starts with no items and IDs from 1.
        ASSERT_TRUE(testenv::RootSql(Db(), "TRUNCATE TABLE t_items; TRUNCATE TABLE t_keyed"));
        Saved = {App().LoggedUserID, App().ClientIP, App().ClientBehindProxyIP};
        Conn = NewConnection(Db());
        ASSERT_TRUE(Conn->ConnectCurrent());
    }
    void TearDown() override {
        App().LoggedUserID = Saved.UserId;
        App().ClientIP = Saved.Ip;
        App().ClientBehindProxyIP = Saved.ProxyIp;
    }

    // Rows of t_items as administrator sees them (committed data only).
    static int CommittedItems(const QString& where = QStringLiteral("1")) {
        return testenv::RootValue(Db(), "SELECT COUNT(*) FROM t_items WHERE " + where).toInt();
    }

    // The first column of every row a query of the program's own reads (through a kept result
    // when one is kept for exactly this text).
    QStringList ReadColumn(const QByteArray& sql) {
        TMySQLQuery q(Conn.get());
        QStringList rows;
        if (q.Open(QString::fromUtf8(sql)))
            for (; !q.Eof(); q.Next()) rows << q.AsWideString(0);
        return rows;
    }

    std::unique_ptr<TMySQLConnect> Conn;

private:
    struct {
        unsigned int UserId;
        QString Ip;
        QString ProxyIp;
    } Saved{};
};

}  // namespace dbtest
