/*
 * Every transfer of the file store goes through Prepare, which reads the account and folder prefix
 * from params through the lent query, unscrambles the password and fills an FtpAccount and a
 * remote path; FtpTransport then does the one operation. The cipher's key and starting vector are
 * derived from PasswordKey() on each call, so scrambling and unscrambling agree only while that
 * key stays the same. Limits() is one object shared by all calls.
 */
#include "core/services/Tftp.h"

#include "core/ProgramIni.h"
#include "core/db/Tabsdbquery.h"
#include "platform/Crypto.h"
#include "platform/FtpTransport.h"

namespace {

// Built-in default of the password key; a site may override it in Config/Program.ini.
const QString BuiltInPasswordKey = QStringLiteral("5C2E8A47-91D3-4B6F-A0E5-7D3C19B84F62");

// Triple-DES key (24 bytes) and starting vector (8 bytes) derived from the key text.
void DeriveCipher(QByteArray& key, QByteArray& iv) {
    // MD5 gives 16 bytes: the key is all 16 bytes of the first hash plus the first 8 of the second
    // (24 in all), and the starting vector is bytes 8 to 15 of the second hash.
    const QByteArray text = TFTP::PasswordKey().toUtf8();
    const QByteArray first = Crypto::Md5(text);
    const QByteArray second = Crypto::Md5(first + text);
    key = first + second.left(8);
    iv = second.mid(8, 8);
}

}  // namespace

FtpLimits& TFTP::Limits() {
    // A function-local static returned by reference, so a test can assign new limits that every
    // later call reads.
    static FtpLimits limits;
    return limits;
}

QString TFTP::PasswordKey() {
    return ProgramIniValue(QStringLiteral("FtpPasswordKey"), BuiltInPasswordKey);
}

QByteArray TFTP::UnscramblePassword(const QString& scrambled, bool* ok) {
    if (ok) *ok = false;
    const QByteArray text = scrambled.trimmed().toLatin1();
    // Text of whitespace only is the empty password, which is valid: ok is true and Prepare goes
    // on.
    if (text.isEmpty()) {
        if (ok) *ok = true;
        return {};
    }
    QByteArray cipher;
    QByteArray plain;
    QByteArray key;
    QByteArray iv;
    DeriveCipher(key, iv);
    // A bad Base64 text or a failed decipher returns empty with ok still false, which Prepare
    // tells apart from the empty password.
    if (!Crypto::Base64Decode(text, cipher) || !Crypto::TripleDesCfb8(key, iv, cipher, false, plain)) return {};
    if (ok) *ok = true;
    return plain;
}

QString TFTP::ScramblePassword(const QByteArray& password) {
    if (password.isEmpty()) return {};
    QByteArray key;
    QByteArray iv;
    QByteArray cipher;
    DeriveCipher(key, iv);
    if (!Crypto::TripleDesCfb8(key, iv, password, true, cipher)) return {};
    return QString::fromLatin1(Crypto::Base64Encode(cipher));
}

bool TFTP::Prepare(TAbsDBQuery* query, const QString& remoteName, bool toLessonData, bool toStudentUploads,
                   FtpAccount& account, QByteArray& remotePath) const {
    if (!query) return false;
    QByteArray host;
    QString prefix;
    bool passwordOk = false;
    if (query->Open(QStringLiteral("SELECT FTPVartVardas, FTPVartSlaptazodis, FTPAdresas, FTPAdresasPamDuom, "
                                   "FTPAdresasMokinioIkelimai FROM params LIMIT 1;")) &&
        !query->IsEmpty()) {
        host = query->AsString(2).toLower();
        account.User = query->AsString(0);
        account.Password = UnscramblePassword(query->AsWideString(1), &passwordOk);
        if (toLessonData)
            prefix = query->AsWideString("FTPAdresasPamDuom");
        else if (toStudentUploads)
            prefix = query->AsWideString("FTPAdresasMokinioIkelimai");
    }
    // Closed on every path, a failed open included, so the lent query is never left open.
    query->Close();
    // No row, an empty host or an unreadable password stops here, before any connection is made.
    if (host.isEmpty() || !passwordOk) return false;
    account.Host = QString::fromLatin1(host).remove(QStringLiteral("ftp://"), Qt::CaseInsensitive);
    account.Port = Port;
    account.ConnectTimeoutMs = Limits().ConnectTimeoutMs;
    account.StallSeconds = Limits().StallSeconds;
    remotePath = (prefix + remoteName).toUtf8();
    return true;
}

bool TFTP::UploadFile(const QString& localFile, const QString& remoteName, TAbsDBQuery* query, bool toLessonData,
                      bool toStudentUploads) {
    FtpAccount account;
    QByteArray remotePath;
    return Prepare(query, remoteName, toLessonData, toStudentUploads, account, remotePath) &&
           FtpTransport::Upload(account, localFile, remotePath);
}

bool TFTP::DownloadFile(const QString& localFile, const QString& remoteName, TAbsDBQuery* query, bool toLessonData,
                        bool toStudentUploads) {
    FtpAccount account;
    QByteArray remotePath;
    return Prepare(query, remoteName, toLessonData, toStudentUploads, account, remotePath) &&
           FtpTransport::Download(account, remotePath, localFile);
}

bool TFTP::DeleteFile(const QString& remoteName, TAbsDBQuery* query, bool toLessonData, bool toStudentUploads) {
    FtpAccount account;
    QByteArray remotePath;
    return Prepare(query, remoteName, toLessonData, toStudentUploads, account, remotePath) &&
           FtpTransport::Delete(account, remotePath);
}

FtpTransport::Presence TFTP::Exists(const QString& remoteName, TAbsDBQuery* query, bool toLessonData,
                                    bool toStudentUploads) {
    FtpAccount account;
    QByteArray remotePath;
    // An unreadable account gives Unknown, never Absent, so a name is not judged free unless the
    // store itself was asked.
    if (!Prepare(query, remoteName, toLessonData, toStudentUploads, account, remotePath))
        return FtpTransport::Presence::Unknown;
    return FtpTransport::Exists(account, remotePath);
}

bool TFTP::DownloadFromRoot(const QString& localFile, const QString& remoteName, TAbsDBQuery* query) {
    return DownloadFile(localFile, remoteName, query, false, false);
}
