#pragma once
// What the report-server and file-store tests share: a school database with a connection of
// the program's own account on it.
#include <gtest/gtest.h>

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

}  // namespace servicestest
