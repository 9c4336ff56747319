#pragma once
// A small TCP proxy for fault tests: listens on 127.0.0.1 on a free port and forwards every
// connection to a target, on a thread of its own (the client under test blocks its thread
// while it waits for the server). It can delay the traffic by a fixed time each way, hold back
// a chosen request or its answer until a cut, refuse new connections and cut the open ones, so
// that tests never have to stop the shared server.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testenv {

class TcpProxy {
public:
    TcpProxy(const QString& targetHost, int targetPort);
    ~TcpProxy();
    TcpProxy(const TcpProxy&) = delete;
    TcpProxy& operator=(const TcpProxy&) = delete;

    bool IsListening() const { return ListenPort > 0; }
    int Port() const { return ListenPort; }  // where clients connect

    void SetDelayMs(int ms) { DelayUs = ms * 1000; }  // added to every piece of data, each way
    void SetDelayUs(int us) { DelayUs = us; }
    // Refused connections are accepted and reset at once: the client's connect fails.
    void SetRefuseNew(bool refuse) { RefuseNew = refuse; }
    // Resets every open connection; returns once they are closed. A hold (below) ends with it, in
    // the same step: no connection made after the cut is held.
    void CutAll();

    // Holds until the next cut, keyed by the bytes of the request: the first piece the client
    // sends that contains marker (ASCII case ignored, even when it arrives split) is caught.
    // HoldRequest keeps that piece, and all the client sends after it on its connection, from the
    // server: the server never gets the whole request. HoldAnswer lets the piece through and keeps all
    // the server sends back on that connection from then on from the client: the request takes
    // effect, its answer stays with the proxy however long the test takes to look (a server that
    // ends the connection meanwhile, an administrator's KILL, has its answer go on to the client
    // when the hold ends, and the connection close behind it). Arm one before
    // the action; a new one replaces the last. These two are the proxy's only ways to cut in the
    // middle of an exchange; faults::Arm (support/faults_fixture.h) arms them and cuts from a thread
    // of its own once the hold has caught the request, or once the server has done its work.
    void HoldRequest(const QByteArray& marker) { ArmHold(marker, false); }
    void HoldAnswer(const QByteArray& marker) { ArmHold(marker, true); }
    bool HoldCaught() const { return Caught; }  // the marked piece has come
    // The held answer is complete, read as MariaDB packets (see ReplyComplete in the source): the
    // server has run every statement of the request. Made for requests whose statements answer
    // with a status (writes, SET, a CALL without result sets); an answer with rows counts as
    // complete at its first packet.
    bool HeldAnswerComplete() const { return AnswerComplete; }
    // Ends the hold without a cut: what is held goes on, nothing more is caught.
    void ReleaseHold();
    // A busy machine made on purpose: with VESMAR_TEST_JITTER_US set (scripts/stress-faults.sh
    // sets it), every proxy's thread waits a random time up to that many microseconds before it
    // looks at cuts and before it moves the traffic, and so does each call of Jitter (a test's own
    // polling thread), as threads wait for their turn on a loaded machine. Without it, nothing
    // waits.
    static void Jitter();

    int AcceptedCount() const { return Accepted; }           // connections forwarded so far
    int RequestPiecesRead() const { return RequestPieces; }  // pieces of client data taken in so far
    int OpenCount() const { return OpenConnections; }

private:
    void Run();
    void Wake();
    void ArmHold(const QByteArray& marker, bool answer);

    QString TargetHost;
    int TargetPort;
    int ListenFd = -1;
    int WakeFd = -1;
    int ListenPort = 0;
    std::atomic<int> DelayUs{0};
    std::atomic<bool> RefuseNew{false};
    std::atomic<bool> Stopping{false};
    std::atomic<int> Accepted{0};
    std::atomic<int> RequestPieces{0};
    std::atomic<bool> Caught{false};
    std::atomic<bool> AnswerComplete{false};
    std::atomic<int> OpenConnections{0};
    std::mutex Mutex;
    std::condition_variable CutDone;
    int CutsRequested = 0;     // under Mutex
    int CutsDone = 0;          // under Mutex
    std::string HoldMarker;    // under Mutex; empty: no hold armed
    bool HoldAnswers = false;  // under Mutex
    int HoldsReleased = 0;     // under Mutex: bumped by ReleaseHold, seen by the worker
    std::thread Worker;
};

}  // namespace testenv
