#pragma once
// Where the test servers and folders are, and a program folder of a test's own.
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testenv {

// KEY=VALUE lines of a service's env file (svc/db/env, svc/ftp/env); empty when missing.
QMap<QString, QString> ReadEnvFile(const QString& path);
QMap<QString, QString> DbEnv();   // TESTDB_HOST, TESTDB_PORT, TESTDB_SOCKET, TESTDB_USER, TESTDB_PASSWORD
QMap<QString, QString> FtpEnv();  // FTP_HOST, FTP_PORT, FTP_USER, FTP_PASSWORD, FTP_RO_USER, FTP_RO_PASSWORD (reading
                                  // only), FTP_HOME (login folder), FTP_ROOT, FTP_LOGIN_DIR

QString SourceDir();        // the source tree
QString BuiltProgramDir();  // the program folder the build lays out (executable, engine, Lng/)

// A fresh program folder in a temporary directory with the built language engine and Lng/
// copied in; App().ExeDir points at it while the object lives (and is restored afterwards).
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    QString Path() const;
    QString File(const QString& relative) const;  // Path() + "/" + relative
    // Writes a file below the folder (folders are created); bytes as given.
    void Write(const QString& relative, const QByteArray& bytes) const;
    QByteArray Read(const QString& relative) const;

private:
    std::unique_ptr<QTemporaryDir> Dir;
    QString OldExeDir;
};

}  // namespace testenv
