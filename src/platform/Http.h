#pragma once
// Synchronous HTTP over libcurl: the calling thread waits for the answer. No cache, no proxy;
// https with certificate checks on. Nothing here knows what is asked for.
// Only http:// and https:// addresses are fetched (redirects too, at most 5 of them), and a
// redirect never leads from https to http: an answer asked for over a checked connection never
// comes over an unchecked one. Which other redirects a GET follows is the caller's choice:
//
//   Http::Get(address, 3000, 128, Http::Redirects::SameHost);  // the whole exchange within 3 s
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class QUrl;

struct HttpResponse {
    bool Ok = false;  // the exchange completed (any status); false on a transport error
    int Status = 0;   // HTTP status code, 0 when none was received
    QByteArray Body;  // what was read (possibly cut at maxBytes)
    QString Error;    // transport error text when !Ok (never contains the URL)
};

namespace Http {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// The redirects a GET follows (never more than 5, never from https to http).
enum class Redirects {
    AnyHost,  // to any web address
    // To the same host only, with the same scheme and port, or from http to https there when
    // both use their default ports (80 and 443): the site moved to https.
    SameHost,
};

// Whether a GET that asked for `from` follows its redirect to `to`.
bool MayFollow(const QUrl& from, const QUrl& to, Redirects redirects);

// GET url, reading the body in chunks of at most 1024 bytes; stops after maxBytes when >= 0
// (a body cut there still counts as Ok). timeoutMs limits the connect and the whole exchange,
// redirects included (0: no limit). Sends "Cache-Control: no-cache" and "Pragma: no-cache". A
// redirect it may not follow is a transport error.
HttpResponse Get(const QString& url, int timeoutMs = 30000, qint64 maxBytes = -1,
                 Redirects redirects = Redirects::AnyHost);

// POST body to url with the given extra headers (name, value). connectTimeoutMs limits the
// connect, timeoutMs the whole exchange, connect included (0: no limit).
HttpResponse Post(const QString& url, const QByteArray& body, const Headers& headers, int connectTimeoutMs,
                  int timeoutMs);

}  // namespace Http
