#pragma once
// A MariaDB server of a test's own, started by scripts/testdb.sh with extra options (a server
// set up otherwise than the run's shared one) and stopped when the object goes. It starts empty
// but for the program's account; the data folder is kept in memory. environment adds variables
// to the server's own (and to the script's administrator calls), such as an OPENSSL_CONF that
// lets it speak old TLS:
//   testenv::OwnDbServer server("--tls-version=TLSv1.1 ...", {{"OPENSSL_CONF", confFile}});
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include "support/TestDb.h"

namespace testenv {

class OwnDbServer {
public:
    explicit OwnDbServer(const QString& options, const QMap<QString, QString>& environment = {});
    ~OwnDbServer();
    OwnDbServer(const OwnDbServer&) = delete;
    OwnDbServer& operator=(const OwnDbServer&) = delete;

    bool Started = false;
    // Where it listens, the program's account and the administrator's socket; no database named.
    DbInfo Info() const;

private:
    QString Dir() const;
    bool Run(const QString& command, const QString& options) const;
    QMap<QString, QString> Environment;
    QTemporaryDir Folder;
};

}  // namespace testenv
