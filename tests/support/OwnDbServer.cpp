#include "support/OwnDbServer.h"

#include <QProcess>

#include "support/TestEnv.h"

namespace testenv {

OwnDbServer::OwnDbServer(const QString& options, const QMap<QString, QString>& environment) : Environment(environment) {
    Started = Run(QStringLiteral("start"), options);
}

OwnDbServer::~OwnDbServer() {
    Run(QStringLiteral("stop"), QString());
}

QString OwnDbServer::Dir() const {
    return Folder.path() + QStringLiteral("/db");
}

bool OwnDbServer::Run(const QString& command, const QString& options) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TESTDB_SERVER_OPTIONS"), options);
    env.insert(QStringLiteral("TESTDB_IN_MEMORY"), QStringLiteral("1"));
    for (auto it = Environment.begin(); it != Environment.end(); ++it) env.insert(it.key(), it.value());
    QProcess script;
    script.setProcessEnvironment(env);
    script.start(QStringLiteral("bash"), {SourceDir() + QStringLiteral("/scripts/testdb.sh"), command, Dir()});
    // No limit of its own: the script's waits end by what the server does (it answers, or its
    // process is gone), and a server still starting on a busy machine must not be killed half-way.
    return script.waitForFinished(-1) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

DbInfo OwnDbServer::Info() const {
    const QMap<QString, QString> env = ReadEnvFile(Dir() + QStringLiteral("/env"));
    DbInfo db;
    db.Host = env.value(QStringLiteral("TESTDB_HOST"));
    db.Port = env.value(QStringLiteral("TESTDB_PORT")).toInt();
    db.User = env.value(QStringLiteral("TESTDB_USER"));
    db.Password = env.value(QStringLiteral("TESTDB_PASSWORD"));
    db.Socket = env.value(QStringLiteral("TESTDB_SOCKET"));
    db.Ok = Started && db.Port > 0;
    return db;
}

}  // namespace testenv
