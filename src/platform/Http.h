#pragma once
// Synchronous HTTP over libcurl: the calling thread waits for the answer. No cache, no proxy;
// https with certificate checks on. Nothing here knows what is asked for.
// Only http:// and https:// addresses are fetched (redirects too, at most 5 of them).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct HttpResponse {
    bool Ok = false;  // the exchange completed (any status); false on a transport error
    int Status = 0;   // HTTP status code, 0 when none was received
    QByteArray Body;  // what was read (possibly cut at maxBytes)
    QString Error;    // transport error text when !Ok (never contains the URL)
};

namespace Http {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// GET url, reading the body in chunks of at most 1024 bytes; stops after maxBytes when >= 0
// (a body cut there still counts as Ok). timeoutMs limits the connect and the whole exchange
// (0: no limit). Sends "Cache-Control: no-cache" and "Pragma: no-cache".
HttpResponse Get(const QString& url, int timeoutMs = 30000, qint64 maxBytes = -1);

// POST body to url with the given extra headers (name, value). connectTimeoutMs limits the
// connect, timeoutMs the whole exchange, connect included (0: no limit).
HttpResponse Post(const QString& url, const QByteArray& body, const Headers& headers, int connectTimeoutMs,
                  int timeoutMs);

}  // namespace Http
