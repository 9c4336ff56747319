#pragma once
// The school's file store: one file at a time to, from or off the FTP server whose account
// and folders are in row 1 of params, or whether the server holds one. Every call reads the
// account afresh through the caller's query object (closing whatever that object had open),
// connects, does the one transfer and disconnects. Failures are not reported beyond the false
// result.
//
// Folders: toLessonData picks params.FTPAdresasPamDuom (it wins when both flags are set),
// toStudentUploads params.FTPAdresasMokinioIkelimai, neither the root. The prefix is joined to
// the object name as it is, without a "/" between them; names reach the server as UTF-8.
// A name without a leading "/" is taken from the account's login folder.
//
// The store speaks plain FTP: its account's password and the files travel unencrypted. A call
// never blocks without a limit: Limits() holds how long the connect may take and how long a
// transfer may go without a byte moving; past either it ends as any failed transfer does (false,
// and the caller shows its text). Tests shorten them:
//
//   const auto kept = std::exchange(TFTP::Limits(), FtpLimits{2000, 1});
#include <QByteArray>
#include <QString>

#include "platform/FtpTransport.h"

class TAbsDBQuery;

struct FtpLimits {
    int ConnectTimeoutMs = 15000;
    int StallSeconds = 20;  // no answer and no byte of the file for this long: the transfer fails
};

class TFTP {
public:
    int Port = 21;

    bool UploadFile(const QString& localFile, const QString& remoteName, TAbsDBQuery* query, bool toLessonData,
                    bool toStudentUploads = false);
    // Replaces localFile only when the whole object has arrived.
    bool DownloadFile(const QString& localFile, const QString& remoteName, TAbsDBQuery* query, bool toLessonData,
                      bool toStudentUploads = false);
    bool DeleteFile(const QString& remoteName, TAbsDBQuery* query, bool toLessonData, bool toStudentUploads = false);
    // Whether the folder holds an object of that name; Unknown also when the account cannot be read.
    FtpTransport::Presence Exists(const QString& remoteName, TAbsDBQuery* query, bool toLessonData,
                                  bool toStudentUploads = false);
    bool DownloadFromRoot(const QString& localFile, const QString& remoteName, TAbsDBQuery* query);

    // params.FTPVartSlaptazodis holds the password as Base64 of its UTF-8 bytes enciphered with
    // Triple-DES (8-bit CFB) under a key made from PasswordKey(). ok is false when the text
    // cannot be unscrambled; an empty text is the empty password.
    static QByteArray UnscramblePassword(const QString& scrambled, bool* ok = nullptr);
    static QString ScramblePassword(const QByteArray& password);  // for the tool that sets up the account
    // The 36-character key: setting "FtpPasswordKey" of Config/Program.ini, or the built-in one.
    static QString PasswordKey();

    // Every call's limits (the program's, unless a test changed them).
    static FtpLimits& Limits();

private:
    bool Prepare(TAbsDBQuery* query, const QString& remoteName, bool toLessonData, bool toStudentUploads,
                 FtpAccount& account, QByteArray& remotePath) const;
};
