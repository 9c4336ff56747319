#pragma once
// The school's file store: one file at a time to, from or off the FTP server whose account
// and folders are in row 1 of params. Every call reads the account afresh through the
// caller's query object (closing whatever that object had open), connects, does the one
// transfer and disconnects. Failures are not reported beyond the false result.
//
// Folders: toLessonData picks params.FTPAdresasPamDuom (it wins when both flags are set),
// toStudentUploads params.FTPAdresasMokinioIkelimai, neither the root. The prefix is joined to
// the object name as it is, without a "/" between them; names reach the server as UTF-8.
// A name without a leading "/" is taken from the account's login folder.
#include <QByteArray>
#include <QString>

class TAbsDBQuery;
struct FtpAccount;

class TFTP {
public:
    int Port = 21;

    bool UploadFile(const QString& localFile, const QString& remoteName, TAbsDBQuery* query, bool toLessonData,
                    bool toStudentUploads = false);
    // Replaces localFile only when the whole object has arrived.
    bool DownloadFile(const QString& localFile, const QString& remoteName, TAbsDBQuery* query, bool toLessonData,
                      bool toStudentUploads = false);
    bool DeleteFile(const QString& remoteName, TAbsDBQuery* query, bool toLessonData, bool toStudentUploads = false);
    bool DownloadFromRoot(const QString& localFile, const QString& remoteName, TAbsDBQuery* query);

    // params.FTPVartSlaptazodis holds the password as Base64 of its UTF-8 bytes enciphered with
    // Triple-DES (8-bit CFB) under a key made from PasswordKey(). ok is false when the text
    // cannot be unscrambled; an empty text is the empty password.
    static QByteArray UnscramblePassword(const QString& scrambled, bool* ok = nullptr);
    static QString ScramblePassword(const QByteArray& password);  // for the tool that sets up the account
    // The 36-character key: setting "FtpPasswordKey" of Config/Program.ini, or the built-in one.
    static QString PasswordKey();

private:
    bool Prepare(TAbsDBQuery* query, const QString& remoteName, bool toLessonData, bool toStudentUploads,
                 FtpAccount& account, QByteArray& remotePath) const;
};
