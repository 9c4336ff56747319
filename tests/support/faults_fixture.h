#pragma once
// What the tests of a database connection lost in the middle of a write share. The program's
// main connection reaches the server through a proxy, and a fault is armed just before the
// action: the proxy knows the action's statement by some of its bytes and holds it back (the
// server never sees it), or lets it through and holds back the answer (the server does what it
// says; the program never learns of it); a thread of the test cuts the connection once the
// proxy holds the statement, or once the server shows it stored with the answer still held.
// Or the server cannot be reached at all until the test lets traffic through again. Or, between
// two actions, the server ends the idle session (EndSessionOnServer) and the next action meets it.
// Every folder of tests whose windows write through the main connection includes it from here.
//
//     const auto cut = faults::Arm(fault, proxy, "CALL VESMAR_DALYVAUTI(", [&] { return /* stored */; });
//     ... the click or the save; the test's thread blocks in the statement ...
//     ASSERT_TRUE(cut->Landed());  // or let it go out of scope: a cut that did not come fails the test
#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/db/Tmysqlconnect.h"
#include "core/texts/MessageBoxSeam.h"
#include "support/TcpProxy.h"
#include "support/TestDb.h"

namespace faults {

// How long the cutting thread waits for the moment of the cut while the action is held. Only a
// broken test waits that long: the held action can do nothing but wait for the cut.
constexpr int LongestWaitMs = 30000;

// Cuts every connection of the proxy from a thread of its own once ready() holds, while the
// test's thread is blocked in the action (or runs act there in place of the cut). A cut that does
// not come where the case says (the action ended first, or ready() never held) fails the test with
// the reason, once, in Landed() or else on destruction.
class CutWhen {
public:
    // waitingFor: what ready() waits for, as the failure tells it.
    CutWhen(testenv::TcpProxy& proxy, std::function<bool()> ready, std::function<std::string()> waitingFor,
            std::function<void()> act = {})
        : WaitingFor(std::move(waitingFor)), Worker([this, &proxy, ready = std::move(ready), act = std::move(act)] {
              using namespace std::chrono_literals;
              QElapsedTimer clock;
              clock.start();
              while (!Stop && !ready()) {
                  if (clock.elapsed() > LongestWaitMs) {
                      Failure = "after " + std::to_string(LongestWaitMs / 1000) + " s the cut still waited for " +
                                WaitingFor() + "; cut then";
                      proxy.CutAll();  // the held action would wait on for its own time-out
                      return;
                  }
                  std::this_thread::sleep_for(2ms);
                  testenv::TcpProxy::Jitter();
              }
              if (Stop) {
                  Failure = "the action ended while the cut waited for " + WaitingFor() + "; no cut";
                  proxy.ReleaseHold();
                  return;
              }
              if (act)
                  act();
              else
                  proxy.CutAll();
          }) {}
    // A fault that needs no thread: it has done its work when armed.
    CutWhen() = default;
    ~CutWhen() {
        if (Reported) return;
        const ::testing::AssertionResult landed = Landed();
        if (!landed) ADD_FAILURE() << landed.message();
    }
    CutWhen(const CutWhen&) = delete;
    CutWhen& operator=(const CutWhen&) = delete;

    // Once the action has returned: waits for the cutting thread, and whether the cut came where
    // the case says.
    ::testing::AssertionResult Landed() {
        Stop = true;
        if (Worker.joinable()) Worker.join();
        Reported = true;
        if (Failure.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << Failure;
    }

private:
    std::function<std::string()> WaitingFor;
    std::atomic<bool> Stop{false};
    bool Reported = false;
    std::string Failure;  // written by the worker, read after the join
    std::thread Worker;
};

// Holds back the first request with the statement's bytes (ASCII case ignored; the server never
// sees it while held) and, once it is held, cuts, or runs act in place of the cut.
inline std::unique_ptr<CutWhen> HoldStatement(testenv::TcpProxy& proxy, const QByteArray& statement,
                                              std::function<void()> act = {}) {
    proxy.HoldRequest(statement);
    const std::string quoted = "\"" + statement.toStdString() + "\"";
    return std::make_unique<CutWhen>(
        proxy, [&proxy] { return proxy.HoldCaught(); },
        [quoted] { return "the proxy to hold the statement with " + quoted; }, std::move(act));
}

// The ways the connection is lost.
struct Fault {
    const char* Name;
    bool ServerStores;  // the write reaches the server before the connection goes
    bool Unreachable;   // no new connection either until the test lets traffic through again
};
inline const Fault OnItsWay{"cut while the statement is on its way", false, false};
inline const Fault AfterStored{"cut after the server stored it, before the answer", true, false};
inline const Fault Unreachable{"server unreachable", false, true};
inline const Fault Faults[] = {OnItsWay, AfterStored, Unreachable};

// Arms the fault just before the action. statement: bytes of the action's statement that the
// cut is about (the first request that contains them, ASCII case ignored, is the one held back
// or let through). stored: when the server has done what the cut waits for, polled from the
// cutting thread once the statement has gone through (so it must not use the program's
// connection); without it the cut comes once the server's whole answer is held. The
// unreachable fault needs neither.
inline std::unique_ptr<CutWhen> Arm(const Fault& fault, testenv::TcpProxy& proxy, const QByteArray& statement = {},
                                    std::function<bool()> stored = {}) {
    if (fault.Unreachable) {
        proxy.SetRefuseNew(true);
        proxy.CutAll();
        return std::make_unique<CutWhen>();
    }
    if (statement.isEmpty()) ADD_FAILURE() << "a cut needs bytes of the action's statement to know it by";
    if (!fault.ServerStores) return HoldStatement(proxy, statement);
    const std::string quoted = "\"" + statement.toStdString() + "\"";
    proxy.HoldAnswer(statement);
    const bool polls = static_cast<bool>(stored);
    return std::make_unique<CutWhen>(
        proxy,
        [&proxy, stored = std::move(stored)] {
            return proxy.HoldCaught() && (stored ? stored() : proxy.HeldAnswerComplete());
        },
        [&proxy, quoted, polls] {
            if (!proxy.HoldCaught()) return "the statement with " + quoted + " to go through the proxy";
            return std::string(polls ? "the server to show it stored" : "the server's whole answer") +
                   " after the statement with " + quoted + " went through (its answer held)";
        });
}

// Another copy of the program at work in the middle of the action: the proxy holds the action's
// statement back (the first request with those bytes, ASCII case ignored; the server has not seen
// it), meanwhile runs from the cutting thread (so it must not use the program's connection), then
// the statement goes on to the server, which runs it on what meanwhile left.
//
//     const auto other = faults::Meanwhile(proxy, "DELETE FROM am_sem_tvark_det WHERE", [&] { /* insert */ });
//     ... the click; the statement waits in the proxy until meanwhile has run ...
//     ASSERT_TRUE(other->Landed());
inline std::unique_ptr<CutWhen> Meanwhile(testenv::TcpProxy& proxy, const QByteArray& statement,
                                          std::function<void()> meanwhile) {
    return HoldStatement(proxy, statement, [&proxy, meanwhile = std::move(meanwhile)] {
        meanwhile();
        proxy.ReleaseHold();
    });
}

// A connection of the program's account to the database on the given port.
inline std::unique_ptr<TMySQLConnect> ConnectTo(const testenv::DbInfo& db, int port, const QString& folder) {
    auto connection = std::make_unique<TMySQLConnect>(nullptr, folder);
    connection->Database->Params = DBParams{db.User, db.Password, db.Host, db.Name, port};
    EXPECT_TRUE(connection->ConnectCurrent());
    return connection;
}

inline std::unique_ptr<TMySQLConnect> ConnectThrough(const testenv::DbInfo& db, const testenv::TcpProxy& proxy,
                                                     const QString& folder) {
    return ConnectTo(db, proxy.Port(), folder);
}

// Whether the connection can tell, without an exchange, that its session is gone (the server
// ended it, or the proxy cut it), once it can; false when it still could not after LongestWaitMs.
inline bool SeesSessionGone(const TMySQLConnect& connection) {
    QElapsedTimer clock;
    clock.start();
    while (connection.Database && !connection.Database->SessionGone()) {
        if (clock.elapsed() > LongestWaitMs) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Ends the connection's session from the server's side while it is idle, as an administrator's
// KILL, a restart or an idle time-out does; returns once the connection can tell.
inline bool EndSessionOnServer(const testenv::DbInfo& db, const TMySQLConnect& connection) {
    const unsigned long session = connection.Database ? connection.Database->ServerConnectionId() : 0;
    return session != 0 && testenv::RootSql(db, QStringLiteral("KILL %1").arg(session)) && SeesSessionGone(connection);
}

// The texts of the messages shown since the last call.
inline QStringList Messages() {
    QStringList texts;
    for (const auto& shown : MessageBoxSeam::TakeShown()) texts.append(shown.Text);
    return texts;
}

}  // namespace faults
