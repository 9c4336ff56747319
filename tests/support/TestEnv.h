#pragma once
// Where the test servers are (their env files), with the program folder of support/ProgramFolder.h.
// A test file that includes this header runs with the servers started (cmake/ListTestSuites.cmake).
#include <QMap>
#include <QString>

#include "support/ProgramFolder.h"

namespace testenv {

// KEY=VALUE lines of a service's env file (svc/db/env, svc/ftp/env); empty when missing.
QMap<QString, QString> ReadEnvFile(const QString& path);
// The database server's: svc/db/env, or the file the environment variable TESTDB_ENV_FILE names.
QMap<QString, QString> DbEnv();   // TESTDB_HOST, TESTDB_PORT, TESTDB_SOCKET, TESTDB_USER, TESTDB_PASSWORD
QMap<QString, QString> FtpEnv();  // FTP_HOST, FTP_PORT, FTP_USER, FTP_PASSWORD, FTP_RO_USER, FTP_RO_PASSWORD (reading
                                  // only), FTP_HOME (login folder), FTP_ROOT, FTP_LOGIN_DIR

}  // namespace testenv
