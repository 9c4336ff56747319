#pragma once
// One FTP transfer per call over libcurl: passive mode, binary type, a connection of its own
// that is closed again at the end. Nothing here knows what is stored.
//
// Remote paths are the bytes the server should see (UTF-8 for names outside ASCII). A path
// without a leading "/" is taken from the account's login folder; one with a leading "/" from
// the server's root. Folders are not created.
//
// Plain FTP: the account's password, the names and the files travel unencrypted. A transfer never
// waits without a limit: the connect has ConnectTimeoutMs, and a transfer in which nothing moves
// for StallSeconds (no answer on the control connection, no byte of the file) ends as failed.
#include <QByteArray>
#include <QString>

struct FtpAccount {
    QString Host;  // name or address only: no scheme, port, path or account
    int Port = 21;
    QByteArray User;
    QByteArray Password;
    int ConnectTimeoutMs = 15000;  // 0: libcurl's own limit
    int StallSeconds = 20;         // 0: no limit
};

namespace FtpTransport {

// False for a path that could change the command it travels in or leave its folder:
// empty, a control character, or a ".." segment.
bool IsSafeRemotePath(const QByteArray& remotePath);

// Stores localFile on the server as remotePath, replacing an object of that name.
bool Upload(const FtpAccount& account, const QString& localFile, const QByteArray& remotePath,
            QString* error = nullptr);

// Fetches remotePath into localFile. The bytes go to a temporary file beside localFile that
// replaces it only when the transfer is complete, so a failure leaves an existing file as it was.
bool Download(const FtpAccount& account, const QByteArray& remotePath, const QString& localFile,
              QString* error = nullptr);

// Deletes remotePath on the server.
bool Delete(const FtpAccount& account, const QByteArray& remotePath, QString* error = nullptr);

// Whether the server holds a file at remotePath, asked by its size in binary type (SIZE): Present
// for a file (one still being written included), Absent when the server answers that there is none
// (550), Unknown for anything else (no connection, the account refused, a server without SIZE).
enum class Presence { Present, Absent, Unknown };
Presence Exists(const FtpAccount& account, const QByteArray& remotePath, QString* error = nullptr);

}  // namespace FtpTransport
