#pragma once
// The school database of a test: a fresh database on the run's MariaDB server, loaded from
// schooldb/, reached by the program's ordinary account. Setup statements run as the server's
// administrator through the command-line client; the code under test never does.
#include <QString>
#include <QStringList>

namespace testenv {

struct DbInfo {
    QString Host;
    int Port = 0;
    QString User;  // the program's account (not root)
    QString Password;
    QString Name;     // the database
    QString Socket;   // administrator's way in
    bool Ok = false;  // false: the server or the load failed (the test has been failed already)
};

// A new database named uniquely for this process, loaded with schooldb/schema.sql, every
// schooldb/routines*.sql and, when withDemo is true, every schooldb/demo*.sql (name order); the program's account gets
// the rights it needs on it.
DbInfo FreshSchoolDb(bool withDemo = true);

// Runs SQL (several statements allowed; DELIMITER works) as administrator in database.
// Returns false and records a test failure when the client reports an error.
bool RootSql(const DbInfo& db, const QString& sql);

// Rows of a SELECT run as administrator; columns separated by tabs, NULL as "NULL".
QStringList RootRows(const DbInfo& db, const QString& sql);
// First column of the first row, or an empty text.
QString RootValue(const DbInfo& db, const QString& sql);

}  // namespace testenv
