/*
 * Tests Http::Get and Http::Post against HttpStandIn servers on 127.0.0.1. Each server is built
 * from a handler that turns a recorded request into a Reply, and it keeps every request so the
 * tests can check it afterwards. The cases cover what a GET sends and returns, the MaxBytes
 * cut-off, transport failures and their error text, refusal of non-web addresses, ignoring proxy
 * variables, and POST bodies and headers. Redirects are tested twice: through the pure
 * Http::MayFollow rule, and as live hops sharing one time limit.
 */
#include "platform/Http.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QUrl>

#include "support/HttpStandIn.h"

using testsupport::HttpStandIn;

namespace {

// Sets only the status and the body. Callers change Headers, DelayMs, SendOnly or
// CloseWithoutReply on the returned copy.
HttpStandIn::Reply Answer(int status, const QByteArray& body) {
    HttpStandIn::Reply reply;
    reply.Status = status;
    reply.Body = body;
    return reply;
}

// The bytes depend only on the index, so two calls with the same size give equal arrays. The tests
// rely on this by comparing a body with a fresh call, for example Pattern(5000).left(1500).
QByteArray Pattern(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

}  // namespace

TEST(Http, GetAsksWithoutCacheAndGivesStatusAndWholeBody) {
    // 10000 bytes make nine full 1024-byte pieces and a 784-byte tail, so the last piece is a
    // partial one.
    const QByteArray big = Pattern(10000);  // many 1024-byte pieces, every byte value
    HttpStandIn server([&](const HttpStandIn::Request& r) {
        // Dispatches on Path, which excludes the query, so "/big?debug=0&info=1&cg=%C4%85" still
        // gets the big body and anything else gets 404.
        return r.Path() == "/big" ? Answer(200, big) : Answer(404, "404 Not Found");
    });
    ASSERT_TRUE(server.IsListening());

    const HttpResponse ok = Http::Get(server.Url("/big?debug=0&info=1&cg=%C4%85"));
    EXPECT_TRUE(ok.Ok);
    EXPECT_EQ(ok.Status, 200);
    EXPECT_EQ(ok.Body, big);

    const HttpResponse missing = Http::Get(server.Url("/nothing"));
    EXPECT_TRUE(missing.Ok);  // an answer is an answer; the caller judges the status
    EXPECT_EQ(missing.Status, 404);
    EXPECT_EQ(missing.Body, "404 Not Found");

    // Requests are kept in arrival order, so index 0 is the "/big" request.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].Method, "GET");
    EXPECT_EQ(requests[0].Target, "/big?debug=0&info=1&cg=%C4%85");
    EXPECT_EQ(requests[0].Header("cache-control"), "no-cache");
    EXPECT_EQ(requests[0].Header("Pragma"), "no-cache");
}

TEST(Http, GetStopsReadingAtMaxBytes) {
    HttpStandIn server([](const HttpStandIn::Request&) { return Answer(200, Pattern(5000)); });
    struct Case {
        qint64 MaxBytes;
        qsizetype Expected;
    };
    // Worked cases: 1500 cuts inside the second 1024-byte piece, 0 still gives Ok with an empty
    // body, and 9000 is above the 5000-byte body so the whole body comes back.
    for (const Case c : {Case{128, 128}, Case{1024, 1024}, Case{1500, 1500}, Case{0, 0}, Case{9000, 5000}}) {
        const HttpResponse r = Http::Get(server.Url("/"), 5000, c.MaxBytes);
        EXPECT_TRUE(r.Ok) << c.MaxBytes;
        EXPECT_EQ(r.Status, 200) << c.MaxBytes;
        EXPECT_EQ(r.Body, Pattern(5000).left(c.Expected)) << c.MaxBytes;
    }
}

TEST(Http, TransportFailuresAreNotOkAndNameNeitherAddressNorPassword) {
    struct Case {
        const char* Name;
        HttpStandIn::Reply Reply;
    };
    // Three ways to fail: the connection closes with no answer, 1500 of the 4000 body bytes are
    // sent, or the answer comes 2000 ms late against a 300 ms timeout.
    HttpStandIn::Reply closed;
    closed.CloseWithoutReply = true;
    HttpStandIn::Reply cut = Answer(200, Pattern(4000));
    cut.SendOnly = 1500;
    HttpStandIn::Reply late = Answer(200, "late");
    late.DelayMs = 2000;
    const Case cases[] = {{"closed without answer", closed}, {"body cut short", cut}, {"answer too late", late}};

    for (const Case& c : cases) {
        // Each case gets its own server, so no request or reply carries over between cases.
        HttpStandIn server([&](const HttpStandIn::Request&) { return c.Reply; });
        const QString url =
            server.Url("/secret-path.php?up=Pass-Word-9").replace("http://", "http://user:Pass-Word-9@");
        QElapsedTimer clock;
        clock.start();
        const HttpResponse r = Http::Get(url, 300);
        // A 300 ms timeout with margin. The late case proves Get does not sit through the server's
        // 2000 ms delay.
        EXPECT_LT(clock.elapsed(), 1500) << c.Name;
        EXPECT_FALSE(r.Ok) << c.Name;
        EXPECT_FALSE(r.Error.isEmpty()) << c.Name;
        // The error message must not contain the host address, the path or the password from the
        // URL.
        EXPECT_FALSE(r.Error.contains("127.0.0.1") || r.Error.contains("secret-path") || r.Error.contains("Pass-Word"))
            << c.Name << ": " << r.Error.toStdString();
    }
}

TEST(Http, NoServerListeningIsATransportError) {
    int port = 0;
    {
        // The server is destroyed at the end of the block, so its port is known but nothing
        // listens on it. With no answer at all, Status stays 0.
        HttpStandIn gone;
        port = gone.Port();
    }
    const HttpResponse r = Http::Get(QStringLiteral("http://127.0.0.1:%1/").arg(port), 2000);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Status, 0);
    EXPECT_FALSE(r.Error.isEmpty());
}

TEST(Http, OnlyWebAddressesAreFetched) {
    // Other schemes, an empty string, text that is no address, and http with no host must all fail
    // without fetching anything.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "", "not an address", "http://"}) {
        const HttpResponse r = Http::Get(QString::fromLatin1(url), 1000);
        EXPECT_FALSE(r.Ok) << url;
        EXPECT_TRUE(r.Body.isEmpty()) << url;
    }
}

TEST(Http, ProxyFromTheEnvironmentIsNotUsed) {
    HttpStandIn proxy([](const HttpStandIn::Request&) { return Answer(200, "from proxy"); });
    HttpStandIn server([](const HttpStandIn::Request&) { return Answer(200, "direct"); });
    const QByteArray proxyUrl = proxy.Url("/").toUtf8();
    const QByteArray names[] = {"http_proxy", "HTTPS_PROXY", "ALL_PROXY"};
    for (const QByteArray& name : names) qputenv(name, proxyUrl);
    // Both spellings of the bypass list are unset, so only the proxy variables can decide where
    // the request goes.
    qunsetenv("no_proxy");
    qunsetenv("NO_PROXY");

    const HttpResponse r = Http::Get(server.Url("/ipcheck.php"));

    // The variables are removed before any check, so later tests in this process do not inherit
    // them even when a check fails.
    for (const QByteArray& name : names) qunsetenv(name);
    EXPECT_EQ(r.Body, "direct");
    EXPECT_TRUE(proxy.Requests().isEmpty());
}

TEST(Http, RedirectToAnotherPageIsFollowed) {
    HttpStandIn server([&](const HttpStandIn::Request& r) {
        if (r.Path() == "/new") return Answer(200, "moved here");
        // A 302 with a relative Location. It is resolved against "/old" on the same host, which
        // the default policy of Get follows.
        HttpStandIn::Reply reply = Answer(302, "");
        reply.Headers = {{"Location", "/new"}};
        return reply;
    });
    const HttpResponse r = Http::Get(server.Url("/old"));
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(r.Body, "moved here");
}

// Never from https down to http; on the same host only, when the request says so: the same
// scheme and port, or from http to https on the default ports (the site moved to https).
TEST(Http, ARedirectIsFollowedOnlyWhereTheRequestLetsItAndNeverDownToHttp) {
    const struct {
        const char* From;
        const char* To;
        bool AnyHost;   // followed by a request to any host
        bool SameHost;  // followed by a request to the same host only
    } cases[] = {
        {"https://mokykla.lt/ipcheck.php", "http://mokykla.lt/ipcheck.php", false, false},
        {"https://mokykla.lt/ipcheck.php", "http://kita.lt/ipcheck.php", false, false},
        {"https://mokykla.lt/a", "https://mokykla.lt/b?x=1", true, true},
        {"https://mokykla.lt/a", "https://MOKYKLA.LT:443/b", true, true},
        {"https://mokykla.lt/a", "https://mokykla.lt:8443/a", true, false},
        {"https://mokykla.lt/a", "https://kita.lt/a", true, false},
        {"http://mokykla.lt/ipcheck.php", "https://mokykla.lt/ipcheck.php", true, true},
        {"http://mokykla.lt:80/a", "https://Mokykla.lt:443/b", true, true},
        {"http://mokykla.lt/a", "https://mokykla.lt:8443/a", true, false},
        {"http://mokykla.lt:8080/a", "https://mokykla.lt/a", true, false},
        {"http://mokykla.lt:8080/a", "https://mokykla.lt:8080/a", true, false},
        {"http://mokykla.lt/a", "https://www.mokykla.lt/a", true, false},
        {"http://mokykla.lt/a", "http://mokykla.lt:80/b", true, true},
        {"http://mokykla.lt/a", "http://mokykla.lt:8080/a", true, false},
        {"http://mokykla.lt/a", "http://kita.lt/a", true, false},
        {"http://127.0.0.1/a", "http://localhost/a", true, false},
        {"http://mokykla.lt/a", "ftp://mokykla.lt/a", false, false},
        {"http://mokykla.lt/a", "file:///etc/hostname", false, false},
    };
    for (const auto& c : cases) {
        const QUrl from(QString::fromLatin1(c.From));
        const QUrl to(QString::fromLatin1(c.To));
        // MayFollow is called directly with both URLs and the policy, so no server is involved.
        EXPECT_EQ(Http::MayFollow(from, to, Http::Redirects::AnyHost), c.AnyHost) << c.From << " -> " << c.To;
        EXPECT_EQ(Http::MayFollow(from, to, Http::Redirects::SameHost), c.SameHost) << c.From << " -> " << c.To;
    }
}

TEST(Http, AGetFollowsTheRedirectsItMayAndRefusesTheOthersWithinOneTimeLimit) {
    HttpStandIn other([](const HttpStandIn::Request&) { return Answer(200, "another site"); });
    HttpStandIn server([&](const HttpStandIn::Request& r) {
        if (r.Path() == "/new") return Answer(200, "moved here");
        HttpStandIn::Reply reply = Answer(302, "");
        if (r.Path() == "/away")
            reply.Headers = {{"Location", other.Url("/page").toUtf8()}};
        else if (r.Path().startsWith("/slow")) {
            // Four hops of 300 ms to the page: each within the limit, not all of them.
            const int hop = r.Path().mid(5).toInt();
            reply.DelayMs = 300;
            reply.Headers = {{"Location", hop < 4 ? "/slow" + QByteArray::number(hop + 1) : QByteArray("/new")}};
        } else if (r.Path() == "/loop")
            reply.Headers = {{"Location", "/loop"}};
        else
            reply.Headers = {{"Location", "/new"}};
        return reply;
    });
    const struct {
        const char* Path;
        Http::Redirects Redirects;
        const char* Body;  // null: a transport error
        int OtherSite;     // requests the other site got
    } cases[] = {
        {"/old", Http::Redirects::SameHost, "moved here", 0},   {"/away", Http::Redirects::SameHost, nullptr, 0},
        {"/away", Http::Redirects::AnyHost, "another site", 1}, {"/loop", Http::Redirects::AnyHost, nullptr, 0},
        {"/slow1", Http::Redirects::SameHost, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        // Both servers are cleared so the request counts belong to this case alone.
        other.ClearRequests();
        server.ClearRequests();
        const HttpResponse r = Http::Get(server.Url(c.Path), 1000, -1, c.Redirects);
        EXPECT_EQ(r.Ok, c.Body != nullptr);
        if (c.Body) EXPECT_EQ(r.Body, c.Body);
        EXPECT_EQ(other.Requests().size(), c.OtherSite);
        // Six requests are the first one plus five followed redirects; after that Get gives up on
        // the loop with a transport error.
        if (QByteArray(c.Path) == "/loop") EXPECT_EQ(server.Requests().size(), 6) << "five redirects followed";
        // At least two requests show that hops were followed before the shared time limit stopped
        // the chain.
        if (QByteArray(c.Path) == "/slow1") EXPECT_GE(server.Requests().size(), 2) << "redirects were followed";
    }
}

TEST(Http, PostSendsBodyAndHeadersAtOnceAndReturnsTheAnswer) {
    const QByteArray envelope = "<?xml version=\"1.0\"?><e>" + QByteArray(3000, 'x') + "\xC4\x85</e>";
    HttpStandIn server([](const HttpStandIn::Request&) { return Answer(200, "<ok/>"); });
    const Http::Headers headers = {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", "\"urn:a#Op\""}};

    const HttpResponse r = Http::Post(server.Url("/soap"), envelope, headers, 2000, 5000);

    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(r.Body, "<ok/>");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Target, "/soap");
    EXPECT_EQ(requests[0].Body, envelope);
    EXPECT_EQ(requests[0].Header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(requests[0].Header("SOAPAction"), "\"urn:a#Op\"");
    EXPECT_TRUE(requests[0].Header("Expect").isEmpty());  // no 100-continue pause before a large body
}

TEST(Http, PostGivesUpAfterItsTimeout) {
    HttpStandIn::Reply late = Answer(200, "late");
    late.DelayMs = 3000;
    HttpStandIn server([&](const HttpStandIn::Request&) { return late; });
    QElapsedTimer clock;
    clock.start();
    // The server answers only after 3000 ms, so Post must fail, and must do so well before then.
    const HttpResponse r = Http::Post(server.Url("/soap"), "x", {}, 1000, 300);
    EXPECT_FALSE(r.Ok);
    EXPECT_LT(clock.elapsed(), 1500);
}
