#include "support/TestDb.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "core/db/Tmysqlconnect.h"
#include "support/TestEnv.h"

namespace testenv {
namespace {

QByteArray ReadSource(const QString& relative) {
    QFile f(SourceDir() + "/" + relative);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Runs the command-line client as administrator over the server's socket, without TLS: there it
// adds nothing, and a server of a test's own may offer TLS this computer's client cannot speak.
// Returns the exit status, fills out/err.
int RunClient(const DbInfo& db, const QString& database, const QByteArray& input, bool batch, QByteArray* out,
              QByteArray* err) {
    // The administrator's statements and the school's scripts are written as the program's are,
    // and the school's routines keep the mode they were made in: whatever the server's default
    // mode, this session sets the mode the program's sessions set.
    QStringList args = {"--no-defaults",
                        "--protocol=socket",
                        "--socket=" + db.Socket,
                        "-uroot",
                        "--skip-ssl",
                        "--default-character-set=utf8mb3",
                        QStringLiteral("--init-command=SET SESSION sql_mode = ") + TMySQLConnect::SessionSqlMode};
    if (batch)
        args << "--batch"
             << "--skip-column-names"
             << "--raw";
    if (!database.isEmpty()) args << database;
    QProcess p;
    p.start(QStringLiteral("mariadb"), args);
    if (!p.waitForStarted(10000)) {
        if (err) *err = "mariadb client did not start";
        return -1;
    }
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    if (out) *out = p.readAllStandardOutput();
    if (err) *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

DbInfo FreshSchoolDb(bool withDemo) {
    static int counter = 0;
    DbInfo db;
    const auto env = DbEnv();
    if (env.isEmpty()) {
        ADD_FAILURE() << "the test database server is not running (svc/db/env missing)";
        return db;
    }
    db.Host = env.value("TESTDB_HOST");
    db.Port = env.value("TESTDB_PORT").toInt();
    db.User = env.value("TESTDB_USER");
    db.Password = env.value("TESTDB_PASSWORD");
    db.Socket = env.value("TESTDB_SOCKET");
    db.Name = QStringLiteral("school_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);

    QByteArray script = "DROP DATABASE IF EXISTS `" + db.Name.toUtf8() +
                        "`;\n"
                        "CREATE DATABASE `" +
                        db.Name.toUtf8() +
                        "` CHARACTER SET utf8mb3 COLLATE utf8mb3_general_ci;\n"
                        "USE `" +
                        db.Name.toUtf8() + "`;\n";
    // schema.sql, then every routines*.sql, then every demo*.sql, each group in name order.
    const QDir dir(SourceDir() + "/schooldb");
    QStringList files = {"schema.sql"};
    files += dir.entryList({"routines*.sql"}, QDir::Files, QDir::Name);
    if (withDemo) files += dir.entryList({"demo*.sql"}, QDir::Files, QDir::Name);
    for (const QString& name : files) script += ReadSource("schooldb/" + name) + "\n";
    script += "GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE, CREATE TEMPORARY TABLES, LOCK TABLES ON `" +
              db.Name.toUtf8() + "`.* TO '" + db.User.toUtf8() + "'@'%';\n";
    QByteArray err;
    if (RunClient(db, QString(), script, false, nullptr, &err) != 0) {
        ADD_FAILURE() << "loading the school database failed: " << err.toStdString();
        return db;
    }
    db.Ok = true;
    return db;
}

bool RootSql(const DbInfo& db, const QString& sql) {
    QByteArray err;
    if (RunClient(db, db.Name, sql.toUtf8(), false, nullptr, &err) != 0) {
        ADD_FAILURE() << "setup SQL failed: " << err.toStdString();
        return false;
    }
    return true;
}

QStringList RootRows(const DbInfo& db, const QString& sql) {
    QByteArray out, err;
    if (RunClient(db, db.Name, sql.toUtf8(), true, &out, &err) != 0) {
        ADD_FAILURE() << "setup query failed: " << err.toStdString();
        return {};
    }
    QStringList rows = QString::fromUtf8(out).split('\n');
    while (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
    return rows;
}

QString RootValue(const DbInfo& db, const QString& sql) {
    const QStringList rows = RootRows(db, sql);
    return rows.isEmpty() ? QString() : rows.first().section('\t', 0, 0);
}

}  // namespace testenv
