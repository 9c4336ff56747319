/*
 * Serves HTTP requests to tests on a loopback port from one worker thread. The constructor binds a
 * listening socket and starts Serve, which polls the listener together with a wake pipe and
 * accepts one client at a time. HandleConnection reads a request, records it, calls the current
 * handler and writes the reply. Lock guards the handler and the recorded requests so the test's
 * thread can swap or read them while the worker runs. The destructor sets Stopping, wakes both the
 * pipe poll and any reply delay, and joins the worker before it closes the descriptors.
 */
#include "support/HttpStandIn.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {

namespace {

constexpr int ReadLimitMs = 5000;  // a request that stalls longer than this is dropped

// Only the phrase is chosen here; an unlisted status such as 418 still goes out with its own
// number and the phrase "Status".
QByteArray ReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

bool SendAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        // send may write only part of the buffer, so the loop resumes at done; MSG_NOSIGNAL makes
        // a peer that has closed give an error return instead of SIGPIPE.
        const ssize_t n = ::send(fd, bytes.constData() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

}  // namespace

QByteArray HttpStandIn::Request::Header(const QByteArray& name) const {
    // The first header whose name matches, ignoring case, wins; a missing header gives an empty
    // array.
    for (const auto& [key, value] : Headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

QByteArray HttpStandIn::Request::Path() const {
    const qsizetype q = Target.indexOf('?');
    return q < 0 ? Target : Target.left(q);
}

QByteArray HttpStandIn::Request::Query() const {
    const qsizetype q = Target.indexOf('?');
    return q < 0 ? QByteArray() : Target.mid(q + 1);
}

HttpStandIn::HttpStandIn(Handler handler) : CurrentHandler(std::move(handler)) {
    // On any setup failure the object stays with ListenFd at -1, so IsListening is false, and no
    // worker thread starts.
    if (::pipe(WakeFds) != 0) return;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // the kernel picks a free port
    socklen_t len = sizeof addr;
    // Binding port 0 lets the kernel choose, and getsockname reads that chosen port back into
    // addr.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return;
    }
    ListenFd = fd;
    PortNumber = ntohs(addr.sin_port);
    Worker = std::thread([this] { Serve(); });
}

HttpStandIn::~HttpStandIn() {
    Stopping = true;
    StopSignal.notify_all();
    // A byte on the pipe makes the worker's poll return, whether it is waiting for a client or in
    // the middle of reading a request.
    if (WakeFds[1] >= 0) [[maybe_unused]]
        auto n = ::write(WakeFds[1], "x", 1);
    // The worker is joined before the descriptors are closed, so it never polls a closed
    // descriptor.
    if (Worker.joinable()) Worker.join();
    if (ListenFd >= 0) ::close(ListenFd);
    for (int fd : WakeFds)
        if (fd >= 0) ::close(fd);
}

QString HttpStandIn::Url(const QString& pathAndQuery) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(PortNumber).arg(pathAndQuery);
}

void HttpStandIn::SetHandler(Handler handler) {
    std::lock_guard guard(Lock);
    CurrentHandler = std::move(handler);
}

QList<HttpStandIn::Request> HttpStandIn::Requests() const {
    std::lock_guard guard(Lock);
    return Received;
}

void HttpStandIn::ClearRequests() {
    std::lock_guard guard(Lock);
    Received.clear();
}

void HttpStandIn::Serve() {
    while (!Stopping) {
        pollfd fds[2] = {{ListenFd, POLLIN, 0}, {WakeFds[0], POLLIN, 0}};
        // A failed poll, such as one interrupted by a signal, is simply retried.
        if (::poll(fds, 2, -1) < 0) continue;
        // The wake byte is never read, so every later poll, including those in WaitReadable, sees
        // it as well.
        if (Stopping || (fds[1].revents & POLLIN)) break;
        if (!(fds[0].revents & POLLIN)) continue;
        const int client = ::accept4(ListenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // Connections are handled one after another; further clients wait in the listen backlog of
        // 16.
        HandleConnection(client);
        ::close(client);
    }
}

bool HttpStandIn::WaitReadable(int fd, int timeoutMs) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {WakeFds[0], POLLIN, 0}};
    // False on timeout, error, stop or wake byte, and ReadRequest then gives up on the request.
    return ::poll(fds, 2, timeoutMs) > 0 && !Stopping && !(fds[1].revents & POLLIN);
}

bool HttpStandIn::ReadRequest(int fd, Request& request) {
    QByteArray data;
    qsizetype headEnd = -1;
    qint64 contentLength = 0;
    char buffer[4096];
    for (;;) {
        if (headEnd < 0) {
            // The head is parsed once, as soon as "\r\n\r\n" has arrived; after that headEnd is
            // set and the head is not parsed again.
            headEnd = data.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                // Lines are split on '\n' and trimmed, which also removes their trailing '\r'.
                const QList<QByteArray> lines = data.left(headEnd).split('\n');
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                if (first.size() < 2) return false;
                request.Method = first.at(0);
                request.Target = first.at(1);
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const qsizetype colon = lines.at(i).indexOf(':');
                    if (colon <= 0) continue;
                    request.Headers.append({lines.at(i).left(colon).trimmed(), lines.at(i).mid(colon + 1).trimmed()});
                }
                // A missing or non-numeric Content-Length gives 0; with the head ending at 100 and
                // a length of 5, the body starts at 104 and the request is complete once 109 bytes
                // have arrived.
                contentLength = request.Header("Content-Length").toLongLong();
            }
        }
        if (headEnd >= 0 && data.size() - (headEnd + 4) >= contentLength) {
            // Bytes beyond Content-Length are dropped.
            request.Body = data.mid(headEnd + 4, contentLength);
            return true;
        }
        if (!WaitReadable(fd, ReadLimitMs)) return false;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // A peer that closes before the request is complete ends the connection without a reply.
        if (n <= 0) return false;
        data.append(buffer, n);
    }
}

void HttpStandIn::HandleConnection(int fd) {
    Request request;
    if (!ReadRequest(fd, request)) return;
    // The handler is copied under the lock and called outside it, so a slow handler never blocks
    // SetHandler or Requests on the test's thread.
    Handler handler;
    {
        std::lock_guard guard(Lock);
        Received.append(request);
        handler = CurrentHandler;
    }
    Reply reply;
    if (handler) {
        reply = handler(request);
    } else {
        reply.Status = 404;
        reply.Body = "Not Found";
    }
    if (reply.DelayMs > 0) {
        std::unique_lock guard(Lock);
        // wait_for releases Lock while it waits and returns early when the destructor sets
        // Stopping and notifies.
        StopSignal.wait_for(guard, std::chrono::milliseconds(reply.DelayMs), [this] { return Stopping.load(); });
        if (Stopping) return;
    }
    if (reply.CloseWithoutReply) return;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.Status) + ' ' + ReasonPhrase(reply.Status) + "\r\n";
    for (const auto& [name, value] : reply.Headers) head += name + ": " + value + "\r\n";
    // Content-Length always announces the whole body, even when SendOnly cuts what is sent, so the
    // client sees a short body.
    head += "Content-Length: " + QByteArray::number(reply.Body.size()) + "\r\nConnection: close\r\n\r\n";
    // A HEAD request gets the head alone, with Content-Length still giving the body's size.
    if (!SendAll(fd, head) || request.Method == "HEAD") return;
    SendAll(fd, reply.SendOnly >= 0 ? reply.Body.left(reply.SendOnly) : reply.Body);
    ::shutdown(fd, SHUT_WR);
}

}  // namespace testsupport
