#include "support/TcpProxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <list>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace testenv {
namespace {

using Clock = std::chrono::steady_clock;

struct Chunk {
    Clock::time_point Due;
    std::string Data;
    size_t Sent = 0;
};

// One direction of a connection: what was read from one side and waits to be written to the other.
struct Flow {
    int From = -1;
    int To = -1;
    std::deque<Chunk> Queue;
    bool Ready(Clock::time_point now) const { return !Queue.empty() && Queue.front().Due <= now; }
};

struct Link {
    int Client = -1;
    int Server = -1;
    Flow Up;    // client to server
    Flow Down;  // server to client
    bool Dead = false;
    bool HoldUp = false;    // the hold caught a request here: nothing more goes to the server
    bool HoldDown = false;  // the hold caught a request here: nothing more goes to the client
    // The server closed the connection while its answer was held: what it sent goes on to the
    // client once the hold ends, and then the connection closes as the server closed it.
    bool ServerEnded = false;
    std::string UpTail;  // the end of what the client sent last, for a marker split in two
};

// Closing with a zero linger time sends a reset: the peer sees the connection drop at once.
void Reset(int fd) {
    if (fd < 0) return;
    linger l{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    close(fd);
}

void SetNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

int ConnectTo(const QString& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd >= 0 && ::connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
        close(fd);
        fd = -1;
    }
    freeaddrinfo(found);
    if (fd >= 0) {
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        SetNonBlocking(fd);
    }
    return fd;
}

// Reads what is there into the flow; false when the side closed or failed.
bool ReadInto(Flow& flow, int delayUs) {
    char buffer[65536];
    const ssize_t n = read(flow.From, buffer, sizeof buffer);
    if (n == 0) return false;
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    flow.Queue.push_back(
        {Clock::now() + std::chrono::microseconds(delayUs), std::string(buffer, static_cast<size_t>(n))});
    return true;
}

// Writes what is due; false when the other side failed.
bool WriteDue(Flow& flow) {
    const auto now = Clock::now();
    while (flow.Ready(now)) {
        Chunk& c = flow.Queue.front();
        const ssize_t n = write(flow.To, c.Data.data() + c.Sent, c.Data.size() - c.Sent);
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        c.Sent += static_cast<size_t>(n);
        if (c.Sent < c.Data.size()) return true;
        flow.Queue.pop_front();
    }
    return true;
}

// Whether the server's reply held in the queue is complete: MariaDB packets (3-byte length,
// sequence number, payload) of which the last is an error, or a status (OK) without the flag
// that announces more results. Any other packet ends the wait too (see HeldAnswerComplete).
bool ReplyComplete(const std::deque<Chunk>& queue) {
    std::string bytes;
    for (const Chunk& c : queue) bytes += c.Data.substr(c.Sent);
    const auto byteAt = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    size_t pos = 0;
    while (pos + 4 <= bytes.size()) {
        const size_t length = byteAt(pos) | (byteAt(pos + 1) << 8) | (byteAt(pos + 2) << 16);
        const size_t payload = pos + 4;
        if (payload + length > bytes.size()) return false;
        if (length == 0) return true;
        if (byteAt(payload) != 0x00) return true;  // an error, or rows
        // OK: affected rows and insert ID as length-encoded integers, then the status flags.
        size_t at = payload + 1;
        for (int i = 0; i < 2; ++i) {
            const unsigned char first = byteAt(at);
            at += first < 0xFB ? 1 : first == 0xFC ? 3 : first == 0xFD ? 4 : 9;
        }
        if (at + 2 > payload + length) return true;
        const unsigned status = byteAt(at) | (byteAt(at + 1) << 8);
        constexpr unsigned MoreResultsExist = 0x0008;
        if (!(status & MoreResultsExist)) return true;
        pos = payload + length;
    }
    return false;
}

int JitterLimitUs() {
    static const int limit = [] {
        const char* text = std::getenv("VESMAR_TEST_JITTER_US");
        return text ? std::max(0, std::atoi(text)) : 0;
    }();
    return limit;
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

TcpProxy::TcpProxy(const QString& targetHost, int targetPort) : TargetHost(targetHost), TargetPort(targetPort) {
    ListenFd = socket(AF_INET, SOCK_STREAM, 0);
    WakeFd = eventfd(0, EFD_NONBLOCK);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // the kernel picks a free port
    socklen_t len = sizeof addr;
    if (ListenFd < 0 || WakeFd < 0 || bind(ListenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(ListenFd, 64) != 0 || getsockname(ListenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return;
    SetNonBlocking(ListenFd);
    ListenPort = ntohs(addr.sin_port);
    Worker = std::thread([this] { Run(); });
}

TcpProxy::~TcpProxy() {
    Stopping = true;
    Wake();
    if (Worker.joinable()) Worker.join();
    if (ListenFd >= 0) close(ListenFd);
    if (WakeFd >= 0) close(WakeFd);
}

void TcpProxy::Wake() {
    const uint64_t one = 1;
    if (WakeFd >= 0) [[maybe_unused]]
        auto n = write(WakeFd, &one, sizeof one);
}

void TcpProxy::CutAll() {
    if (!Worker.joinable()) return;
    std::unique_lock lock(Mutex);
    const int ticket = ++CutsRequested;
    Wake();
    CutDone.wait(lock, [&] { return CutsDone >= ticket; });
}

void TcpProxy::Jitter() {
    const int limit = JitterLimitUs();
    if (limit <= 0) return;
    thread_local std::minstd_rand random(std::random_device{}());
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, limit)(random)));
}

void TcpProxy::ArmHold(const QByteArray& marker, bool answer) {
    std::lock_guard lock(Mutex);
    HoldMarker = Lower(marker.toStdString());
    HoldAnswers = answer;
    Caught = false;
    AnswerComplete = false;
}

void TcpProxy::ReleaseHold() {
    std::lock_guard lock(Mutex);
    HoldMarker.clear();
    ++HoldsReleased;
    Wake();
}

void TcpProxy::Run() {
    std::list<Link> links;
    int releasesSeen = 0;
    // Whether the client's latest piece on the link completes the armed hold's marker; if so the
    // link is held from here on, and the hold is spent.
    auto catchHold = [this](Link& link, const std::string& piece) {
        constexpr size_t TailKept = 1024;
        const std::string seen = Lower(link.UpTail + piece);
        link.UpTail = seen.size() > TailKept ? seen.substr(seen.size() - TailKept) : seen;
        std::lock_guard lock(Mutex);
        if (HoldMarker.empty() || seen.find(HoldMarker) == std::string::npos) return;
        (HoldAnswers ? link.HoldDown : link.HoldUp) = true;
        HoldMarker.clear();
        Caught = true;
    };
    auto closeLink = [this](Link& link) {
        Reset(link.Client);
        Reset(link.Server);
        link.Dead = true;
        --OpenConnections;
    };
    while (!Stopping) {
        // Who to listen to, and how long until the next delayed chunk falls due.
        std::vector<pollfd> fds{{ListenFd, POLLIN, 0}, {WakeFd, POLLIN, 0}};
        std::optional<Clock::duration> timeout;  // none: until something happens
        const auto now = Clock::now();
        for (Link& link : links) {
            for (Flow* flow : {&link.Up, &link.Down}) {
                if (flow == &link.Down && link.ServerEnded) {
                    if (!link.HoldDown && !flow->Queue.empty()) fds.push_back({flow->To, POLLOUT, 0});
                    continue;  // nothing more comes from the server
                }
                fds.push_back({flow->From, POLLIN, 0});
                if (flow == &link.Up ? link.HoldUp : link.HoldDown) {
                    // held back: nothing to write
                } else if (flow->Ready(now)) {
                    fds.push_back({flow->To, POLLOUT, 0});
                } else if (!flow->Queue.empty()) {
                    const auto wait = flow->Queue.front().Due - now;
                    timeout = timeout ? std::min(*timeout, wait) : wait;
                }
            }
        }
        // ppoll waits to the microsecond, so sub-millisecond delays are kept.
        timespec waitFor{};
        if (timeout) {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(*timeout).count();
            waitFor.tv_sec = static_cast<time_t>(ns / 1000000000);
            waitFor.tv_nsec = static_cast<long>(ns % 1000000000);
        }
        ppoll(fds.data(), fds.size(), timeout ? &waitFor : nullptr, nullptr);
        Jitter();

        uint64_t ignored = 0;
        [[maybe_unused]] auto n = read(WakeFd, &ignored, sizeof ignored);
        {
            std::lock_guard lock(Mutex);
            if (CutsDone < CutsRequested) {
                for (Link& link : links)
                    if (!link.Dead) closeLink(link);
                links.clear();
                HoldMarker.clear();
                CutsDone = CutsRequested;
                CutDone.notify_all();
            }
            if (releasesSeen != HoldsReleased) {
                releasesSeen = HoldsReleased;
                for (Link& link : links) link.HoldUp = link.HoldDown = false;
            }
        }
        // New clients.
        for (;;) {
            const int client = accept(ListenFd, nullptr, nullptr);
            if (client < 0) break;
            if (RefuseNew) {
                Reset(client);
                continue;
            }
            const int server = ConnectTo(TargetHost, TargetPort);
            if (server < 0) {
                Reset(client);
                continue;
            }
            int one = 1;
            setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            SetNonBlocking(client);
            Link link;
            link.Client = client;
            link.Server = server;
            link.Up = {client, server, {}};
            link.Down = {server, client, {}};
            links.push_back(std::move(link));
            ++Accepted;
            ++OpenConnections;
        }
        Jitter();  // a thread can run late between any two steps
        // Traffic: read whatever arrived, write whatever is due; a side that closes ends the link.
        for (Link& link : links) {
            for (Flow* flow : {&link.Up, &link.Down}) {
                if (link.Dead) break;
                const bool up = flow == &link.Up;
                pollfd p{flow->From, POLLIN, 0};
                if (!up && link.ServerEnded)
                    p.revents = 0;
                else
                    poll(&p, 1, 0);
                if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
                    const size_t queued = flow->Queue.size();
                    if (!ReadInto(*flow, DelayUs)) {
                        // The server closed with an answer still held or not yet written (a hold
                        // released since this thread last looked): the answer goes on first.
                        if (!up && (link.HoldDown || !flow->Queue.empty())) {
                            link.ServerEnded = true;
                            continue;
                        }
                        closeLink(link);
                        break;
                    }
                    if (flow->Queue.size() > queued) {
                        if (up) {
                            ++RequestPieces;
                            catchHold(link, flow->Queue.back().Data);
                        } else if (link.HoldDown) {
                            AnswerComplete = ReplyComplete(flow->Queue);
                        }
                    }
                }
                if (!(up ? link.HoldUp : link.HoldDown) && !WriteDue(*flow)) closeLink(link);
                if (!up && !link.Dead && link.ServerEnded && !link.HoldDown && flow->Queue.empty()) {
                    // All the server sent has reached the client: it closes as the server did,
                    // after the answer.
                    shutdown(link.Client, SHUT_WR);
                    close(link.Client);
                    link.Client = -1;
                    closeLink(link);
                }
            }
        }
        links.remove_if([](const Link& link) { return link.Dead; });
    }
    for (Link& link : links) closeLink(link);
    std::lock_guard lock(Mutex);
    CutsDone = CutsRequested;
    CutDone.notify_all();
}

}  // namespace testenv
