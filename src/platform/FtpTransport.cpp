#include "platform/FtpTransport.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include "platform/CurlHandle.h"

namespace {

bool Fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

// The address of remotePath on the account's server. With libcurl's "no CWD" method the URL's
// path after the first "/" is sent as it is in one command, taken from the login folder; an
// absolute path starts with an encoded "/" (%2F).
bool BuildUrl(const FtpAccount& account, const QByteArray& remotePath, QByteArray& url) {
    QUrl base;
    base.setScheme(QStringLiteral("ftp"));
    base.setHost(account.Host.trimmed(), QUrl::StrictMode);
    if (!base.isValid() || base.host().isEmpty() || account.Port <= 0 || account.Port > 65535) return false;
    base.setPort(account.Port);
    QByteArray path = remotePath;  // empty: the server alone
    QByteArray lead;
    if (path.startsWith('/')) {
        lead = "%2F";
        path.remove(0, 1);
    }
    url = base.toEncoded() + '/' + lead + path.toPercentEncoding("/");
    return true;
}

// Sets up a handle for the account and performs it; the caller adds what the transfer needs.
// lastAnswer, when given, gets the code of the server's last answer (0 when none came).
template <typename Setup>
bool Transfer(const FtpAccount& account, const QByteArray& remotePath, QString* error, Setup setup,
              long* lastAnswer = nullptr) {
    QByteArray url;
    if (!BuildUrl(account, remotePath, url)) return Fail(error, QStringLiteral("Invalid file store address"));
    curlutil::Easy easy;
    if (!easy) return Fail(error, QStringLiteral("Could not create an FTP handle"));
    CURL* h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_USERNAME, account.User.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, account.Password.constData());
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(h, CURLOPT_FTPPORT, nullptr);  // passive
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);  // binary
    if (account.ConnectTimeoutMs > 0)
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(account.ConnectTimeoutMs));
    if (account.StallSeconds > 0) {
        // The server's answers (its greeting included) and the file's bytes: less than one byte a
        // second over StallSeconds ends the transfer.
        curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(account.StallSeconds));
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(account.StallSeconds));
    }
    curlutil::HeaderList quote;
    setup(h, quote);
    const CURLcode code = curl_easy_perform(h);
    if (lastAnswer) {
        *lastAnswer = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, lastAnswer);
    }
    if (code != CURLE_OK) return Fail(error, curlutil::ErrorText(code));
    return true;
}

size_t ReadFromFile(char* buffer, size_t size, size_t count, void* user) {
    const qint64 n = static_cast<QFile*>(user)->read(buffer, static_cast<qint64>(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

size_t WriteToFile(char* data, size_t size, size_t count, void* user) {
    const qint64 n = static_cast<QSaveFile*>(user)->write(data, static_cast<qint64>(size * count));
    return n < 0 ? 0 : static_cast<size_t>(n);
}

}  // namespace

namespace FtpTransport {

bool IsSafeRemotePath(const QByteArray& remotePath) {
    if (remotePath.isEmpty()) return false;
    for (const char c : remotePath)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    for (const QByteArray& segment : remotePath.split('/'))
        if (segment == "..") return false;
    return true;
}

bool Upload(const FtpAccount& account, const QString& localFile, const QByteArray& remotePath, QString* error) {
    if (!IsSafeRemotePath(remotePath)) return Fail(error, QStringLiteral("Refused remote name"));
    QFile source(localFile);
    if (!source.open(QIODevice::ReadOnly)) return Fail(error, QStringLiteral("Cannot read the local file"));
    return Transfer(account, remotePath, error, [&](CURL* h, curlutil::HeaderList&) {
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_READFUNCTION, &ReadFromFile);
        curl_easy_setopt(h, CURLOPT_READDATA, &source);
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(source.size()));
    });
}

bool Download(const FtpAccount& account, const QByteArray& remotePath, const QString& localFile, QString* error) {
    if (!IsSafeRemotePath(remotePath)) return Fail(error, QStringLiteral("Refused remote name"));
    QSaveFile target(localFile);
    if (!target.open(QIODevice::WriteOnly)) return Fail(error, QStringLiteral("Cannot write the local file"));
    const bool ok = Transfer(account, remotePath, error, [&](CURL* h, curlutil::HeaderList&) {
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteToFile);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &target);
    });
    if (!ok) {
        target.cancelWriting();
        return false;
    }
    return target.commit() || Fail(error, QStringLiteral("Cannot write the local file"));
}

bool Delete(const FtpAccount& account, const QByteArray& remotePath, QString* error) {
    if (!IsSafeRemotePath(remotePath)) return Fail(error, QStringLiteral("Refused remote name"));
    // The command carries the path as raw text; the URL only names the server.
    return Transfer(account, QByteArray(), error, [&](CURL* h, curlutil::HeaderList& quote) {
        quote.Append("DELE " + remotePath);
        curl_easy_setopt(h, CURLOPT_QUOTE, quote.get());
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    });
}

Presence Exists(const FtpAccount& account, const QByteArray& remotePath, QString* error) {
    if (!IsSafeRemotePath(remotePath)) {
        Fail(error, QStringLiteral("Refused remote name"));
        return Presence::Unknown;
    }
    // A server in text type may refuse SIZE with the same 550 as for a missing file: the binary
    // type goes first. The commands carry the path as raw text; the URL only names the server.
    long answer = 0;
    const bool ok = Transfer(
        account, QByteArray(), error,
        [&](CURL* h, curlutil::HeaderList& quote) {
            quote.Append("TYPE I");
            quote.Append("SIZE " + remotePath);
            curl_easy_setopt(h, CURLOPT_QUOTE, quote.get());
            curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        },
        &answer);
    if (ok) return Presence::Present;
    return answer == 550 ? Presence::Absent : Presence::Unknown;
}

}  // namespace FtpTransport
