#pragma once
// A small HTTP/1.1 server for tests, on 127.0.0.1 and a free port, running on a thread of its
// own (the client under test blocks the test's thread while it waits for the answer).
//
// Usage:
//     testsupport::HttpStandIn server([](const testsupport::HttpStandIn::Request& r) {
//         testsupport::HttpStandIn::Reply reply;
//         reply.Body = r.Path() == "/ipcheck.php" ? "IP_1_START:10.0.0.7IP_1_END;" : "";
//         return reply;                                  // 200 unless Status is set
//     });
//     HttpResponse got = Http::Get(server.Url("/ipcheck.php?x=1"));
//     EXPECT_EQ(server.Requests().at(0).Target, "/ipcheck.php?x=1");
//
// The handler runs on the server's thread, one request at a time; it may read and change the
// test's variables because the client call that caused it is still waiting. Every connection
// serves one request and is then closed. Without a handler every request gets 404.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/Http.h"

namespace testsupport {

class HttpStandIn {
public:
    struct Request {
        QByteArray Method;      // "GET", "POST", ...
        QByteArray Target;      // path and query as sent: "/a/b.php?x=1"
        Http::Headers Headers;  // in the order received, names as sent
        QByteArray Body;
        QByteArray Header(const QByteArray& name) const;  // first value, name without regard to case
        QByteArray Path() const;                          // Target before "?"
        QByteArray Query() const;                         // Target after "?", or empty
    };

    struct Reply {
        int Status = 200;
        Http::Headers Headers;  // Content-Length and Connection are added
        QByteArray Body;
        int DelayMs = 0;                 // wait this long before answering
        bool CloseWithoutReply = false;  // drop the connection without a byte of answer
        qint64 SendOnly = -1;            // >= 0: announce the whole body but send only this many bytes
    };

    using Handler = std::function<Reply(const Request&)>;

    explicit HttpStandIn(Handler handler = {});
    ~HttpStandIn();
    HttpStandIn(const HttpStandIn&) = delete;
    HttpStandIn& operator=(const HttpStandIn&) = delete;

    bool IsListening() const { return ListenFd >= 0; }
    int Port() const { return PortNumber; }
    // "http://127.0.0.1:<port>" followed by pathAndQuery (which should start with "/").
    QString Url(const QString& pathAndQuery = QStringLiteral("/")) const;

    void SetHandler(Handler handler);
    QList<Request> Requests() const;  // every request received so far, oldest first
    void ClearRequests();

private:
    void Serve();
    void HandleConnection(int fd);
    bool ReadRequest(int fd, Request& request);
    bool WaitReadable(int fd, int timeoutMs) const;

    int ListenFd = -1;
    int WakeFds[2] = {-1, -1};  // a byte on the pipe ends the serving loop
    int PortNumber = 0;
    std::atomic<bool> Stopping{false};
    mutable std::mutex Lock;
    std::condition_variable StopSignal;
    Handler CurrentHandler;
    QList<Request> Received;
    std::thread Worker;
};

}  // namespace testsupport
