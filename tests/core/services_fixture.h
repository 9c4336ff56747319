#pragma once
// What the report-server and file-store tests share: a school database with a connection of
// the program's own account on it.
#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <memory>

#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"
#include "support/ProgramFolder.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"

namespace servicestest {

inline std::unique_ptr<TMySQLConnect> ConnectTo(const testenv::DbInfo& db, const QString& folder) {
    auto connection = std::make_unique<TMySQLConnect>(nullptr, folder);
    if (!connection->Database) return connection;
    connection->Database->Params = DBParams{db.User, db.Password, db.Host, db.Name, db.Port};
    EXPECT_TRUE(connection->ConnectCurrent()) << "cannot connect to the test school database";
    return connection;
}

// A text for SQL as administrator: quotes and backslashes doubled.
inline QString Quoted(const QString& text) {
    QString t = text;
    t.replace('\\', "\\\\").replace('\'', "''");
    return '\'' + t + '\'';
}

// Points row 1 of params at the test FTP server's account (ftp: testenv::FtpEnv()): host, the
// scrambled password and the two folder prefixes as the school's office would store them.
inline bool SetStoreAccount(const testenv::DbInfo& db, const QMap<QString, QString>& ftp, const QString& host,
                            const QString& scrambled, const QString& lessonPrefix, const QString& uploadsPrefix) {
    return testenv::RootSql(db, "UPDATE params SET FTPVartVardas = " + Quoted(ftp.value("FTP_USER")) +
                                    ", FTPVartSlaptazodis = " + Quoted(scrambled) + ", FTPAdresas = " + Quoted(host) +
                                    ", FTPAdresasPamDuom = " + Quoted(lessonPrefix) +
                                    ", FTPAdresasMokinioIkelimai = " + Quoted(uploadsPrefix) + " WHERE ID = 1;");
}

// A fresh school database with the program's connection and a query on it, and the test FTP
// server's settings (testenv::FtpEnv()): what the file-store suites start from.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ftp = testenv::FtpEnv();
        ASSERT_FALSE(Ftp.value("FTP_PORT").isEmpty()) << "the test FTP server is not running";
        Db = testenv::FreshSchoolDb(false);
        ASSERT_TRUE(Db.Ok);
        Connection = ConnectTo(Db, Folder.Path());
        Query = std::make_unique<TMySQLQuery>(Connection.get());
    }

    QMap<QString, QString> Ftp;
    testenv::ProgramFolder Folder;
    testenv::DbInfo Db;
    std::unique_ptr<TMySQLConnect> Connection;
    std::unique_ptr<TMySQLQuery> Query;
};

}  // namespace servicestest
