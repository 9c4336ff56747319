/*
 * Fetches web addresses over libcurl for GET and POST. Both build a curlutil::Easy handle, set
 * their request options and hand it to Perform. Perform adds what every transfer shares: web
 * schemes only, certificate checks, a 1024-byte write buffer and the body sink. It then turns the
 * outcome into an HttpResponse. Get follows redirects itself, one hop at a time, asking MayFollow
 * before each hop and recomputing what is left of its single time limit. Post leaves redirects to
 * libcurl, limited by scheme, and Refused builds the failed answer for anything stopped before or
 * between transfers.
 */
#include "platform/Http.h"

#include <QElapsedTimer>
#include <QUrl>

#include "platform/CurlHandle.h"

namespace {

// Get refuses the sixth 3xx answer, and Post hands the same number to libcurl as
// CURLOPT_MAXREDIRS.
constexpr long MostRedirects = 5;

// The body as it arrives: libcurl hands it over in pieces of at most 1024 bytes
// (CURLOPT_BUFFERSIZE), and the reader stops on its own once maxBytes are in.
struct BodySink {
    QByteArray Body;
    // A negative value means no limit.
    qint64 MaxBytes = -1;
    // Set when a piece was cut, so Perform can tell the write error that stopping causes from a
    // real one.
    bool CutAtLimit = false;
};

// libcurl's write callback keeps at most what is left below MaxBytes. With MaxBytes 128, 100 bytes
// already held and a 1024-byte piece offered, it takes 28, sets CutAtLimit and returns 28. libcurl
// then ends the transfer with CURLE_WRITE_ERROR.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const qint64 offered = static_cast<qint64>(size * count);
    qint64 take = offered;
    if (sink->MaxBytes >= 0) take = qMin(offered, sink->MaxBytes - sink->Body.size());
    sink->Body.append(data, take);
    if (take < offered) sink->CutAtLimit = true;  // returning less than offered stops the transfer
    return static_cast<size_t>(take);
}

bool IsWebUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

// Only plain web addresses are fetched; anything else (file:, ftp:, a malformed text) is refused
// before libcurl sees it.
bool ToWebUrl(const QString& text, QUrl& url) {
    url = QUrl(text.trimmed());
    return IsWebUrl(url);
}

int DefaultPort(const QUrl& url) {
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
}

HttpResponse Perform(const curlutil::Easy& easy, BodySink& sink) {
    HttpResponse response;
    CURL* h = easy.get();
    // Set on every transfer, so even a redirect that libcurl follows in Post cannot reach file: or
    // ftp:.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_BUFFERSIZE, 1024L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);

    const CURLcode code = curl_easy_perform(h);
    long status = 0;
    // Status stays 0 when no answer arrived, for example after a failed connect.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    response.Status = static_cast<int>(status);
    response.Body = sink.Body;
    // A transfer stopped at maxBytes still counts as a completed exchange, and the status and the
    // cut body are kept.
    response.Ok = code == CURLE_OK || (code == CURLE_WRITE_ERROR && sink.CutAtLimit);
    if (!response.Ok) response.Error = curlutil::ErrorText(code);
    return response;
}

// Ok stays false and Status stays 0; only the reason text is set.
HttpResponse Refused(const QString& why) {
    HttpResponse response;
    response.Error = why;
    return response;
}

}  // namespace

namespace Http {

bool MayFollow(const QUrl& from, const QUrl& to, Redirects redirects) {
    if (!IsWebUrl(to)) return false;
    const bool fromHttps = from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const bool toHttps = to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (fromHttps && !toHttps) return false;
    if (redirects == Redirects::AnyHost) return true;
    if (from.host().compare(to.host(), Qt::CaseInsensitive) != 0) return false;
    if (fromHttps == toHttps) return from.port(DefaultPort(from)) == to.port(DefaultPort(to));
    // A site that moved from http to https: on the default ports, the same site.
    return from.port(DefaultPort(from)) == DefaultPort(from) && to.port(DefaultPort(to)) == DefaultPort(to);
}

HttpResponse Get(const QString& url, int timeoutMs, qint64 maxBytes, Redirects redirects) {
    QUrl current;
    if (!ToWebUrl(url, current)) return Refused(QStringLiteral("Unsupported or malformed address"));
    curlutil::Easy easy;
    if (!easy) return Refused(QStringLiteral("Could not create an HTTP handle"));
    CURL* h = easy.get();
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    // Always the server's current answer, never a cached copy on the way.
    curlutil::HeaderList headers;
    headers.Append("Cache-Control: no-cache");
    headers.Append("Pragma: no-cache");
    // libcurl keeps only the list's pointer, so headers has to live until the loop returns, which
    // it does as a local of Get.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    // Each redirect is judged here before it is followed, within the one time limit.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    QElapsedTimer clock;
    clock.start();
    // Each pass is one request on the same handle, and redirect counts the hops already followed.
    for (long redirect = 0;; ++redirect) {
        const QByteArray encoded = current.toEncoded();
        curl_easy_setopt(h, CURLOPT_URL, encoded.constData());
        if (timeoutMs > 0) {
            // This is what remains of the budget. With timeoutMs 3000 and 1200 ms spent on the
            // first hop, 1800 ms is left for the next connect and exchange.
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0) return Refused(curlutil::ErrorText(CURLE_OPERATION_TIMEDOUT));
            curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(left));
            curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
        }
        // A fresh sink for each hop keeps a redirect's own body out of the final one.
        BodySink sink;
        sink.MaxBytes = maxBytes;
        HttpResponse response = Perform(easy, sink);
        const char* location = nullptr;
        // Anything other than an Ok 3xx with a Location that libcurl could resolve is the final
        // answer, and that includes a 3xx without a Location.
        if (!response.Ok || response.Status < 300 || response.Status > 399 ||
            curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
            return response;
        // redirect is 5 once five hops have been followed, so a sixth redirect is refused.
        if (redirect >= MostRedirects) return Refused(curlutil::ErrorText(CURLE_TOO_MANY_REDIRECTS));
        // CURLINFO_REDIRECT_URL gives the Location already resolved against the current URL, so a
        // relative redirect arrives as an absolute address.
        const QUrl next = QUrl::fromEncoded(QByteArray(location));
        if (!MayFollow(current, next, redirects)) return Refused(QStringLiteral("Redirect to another address refused"));
        current = next;
    }
}

HttpResponse Post(const QString& url, const QByteArray& body, const Headers& extraHeaders, int connectTimeoutMs,
                  int timeoutMs) {
    QUrl address;
    if (!ToWebUrl(url, address)) return Refused(QStringLiteral("Unsupported or malformed address"));
    curlutil::Easy easy;
    if (!easy) return Refused(QStringLiteral("Could not create an HTTP handle"));
    CURL* h = easy.get();
    const QByteArray encoded = address.toEncoded();
    curl_easy_setopt(h, CURLOPT_URL, encoded.constData());
    // Post follows redirects inside libcurl and never consults MayFollow. From https, only https
    // targets are allowed.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, MostRedirects);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, address.scheme().toLower() == "https" ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // The size is set explicitly, so a body that contains zero bytes is sent whole instead of
    // stopping at the first zero.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // libcurl reads POSTFIELDS in place, and body is the caller's reference, which outlives
    // Perform.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.constData());
    curlutil::HeaderList headers;
    // Caller headers are sent as "name: value", ahead of the fixed ones.
    for (const auto& [name, value] : extraHeaders) headers.Append(name + ": " + value);
    headers.Append("Cache-Control: no-cache");
    headers.Append("Expect:");  // no "100-continue" round trip before the body
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (connectTimeoutMs > 0) curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutMs));
    if (timeoutMs > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    BodySink sink;
    return Perform(easy, sink);
}

}  // namespace Http
