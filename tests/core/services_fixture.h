#pragma once
// What the report-server and file-store tests share: a school database with a connection of
// the program's own account on it.
#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <memory>

#include "core/db/Tmysqlconnect.h"
#include "support/ProgramFolder.h"
#include "support/TestDb.h"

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

}  // namespace servicestest
