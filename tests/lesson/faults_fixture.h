#pragma once
// What the tests of a database connection lost in the middle of a write share. The program's
// main connection reaches the server through a proxy that holds the traffic back while a fault
// is armed, and a thread of the test cuts it either while the statement is still on its way or
// once the server has done what the test waits for (and before its answer is back); or the
// server cannot be reached at all until the test lets traffic through again.
//
//     const auto cut = faults::Arm(fault, proxy, [&] { return /* the server stored it */; });
//     ... the click or the save; the test's thread blocks in the statement ...
//     // cut goes out of scope: the cutting thread has finished
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "core/db/Tmysqlconnect.h"
#include "core/texts/MessageBoxSeam.h"
#include "support/TcpProxy.h"
#include "support/TestDb.h"

namespace faults {

// How long the proxy holds each piece of traffic, each way, while a fault is armed.
constexpr int HoldMs = 500;

// Cuts every connection of the proxy from a thread of its own once ready() holds, while the
// test's thread is blocked in the statement; traffic flows freely again from then on.
class CutWhen {
public:
    CutWhen(testenv::TcpProxy& proxy, std::function<bool()> ready)
        : Worker([this, &proxy, ready = std::move(ready)] {
              using namespace std::chrono_literals;
              QElapsedTimer clock;
              clock.start();
              while (!Stop && !ready() && clock.elapsed() < 10000) std::this_thread::sleep_for(5ms);
              proxy.SetDelayMs(0);
              proxy.SetReplyDelayMs(0);
              proxy.CutAll();
          }) {}
    ~CutWhen() {
        Stop = true;
        Worker.join();
    }
    CutWhen(const CutWhen&) = delete;
    CutWhen& operator=(const CutWhen&) = delete;

private:
    std::atomic<bool> Stop{false};
    std::thread Worker;
};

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

// Arms the fault just before the action; stored tells when the server has done what the cut
// waits for (polled from the cutting thread, so it must not use the program's connection).
// holdMs: how long the proxy holds each piece of traffic until the cut. holdReply: the action's first
// answer is the one cut (a single write), so it stays with the proxy until the cut.
inline std::unique_ptr<CutWhen> Arm(const Fault& fault, testenv::TcpProxy& proxy, std::function<bool()> stored,
                                    int holdMs = HoldMs, bool holdReply = false) {
    if (fault.Unreachable) {
        proxy.SetRefuseNew(true);
        proxy.CutAll();
        return nullptr;
    }
    proxy.SetDelayMs(holdMs);
    if (fault.ServerStores) {
        // A single write's answer can stay with the proxy until the cut, however slowly the poll
        // sees the row; an action of several exchanges needs their answers to go on.
        if (holdReply) proxy.SetReplyDelayMs(60000);
        return std::make_unique<CutWhen>(proxy, std::move(stored));
    }
    // Cut while the action's traffic is held: a quarter of the hold in, and not before the proxy
    // holds something the client sent since arming (on a busy machine the action may take longer
    // than that to send its first statement, and a cut before it would only find a closed
    // connection, which the program may rightly replace before it sends anything).
    QElapsedTimer clock;
    clock.start();
    const int before = proxy.RequestPiecesRead();
    return std::make_unique<CutWhen>(proxy, [&proxy, clock, holdMs, before] {
        return clock.elapsed() >= holdMs / 4 && proxy.RequestPiecesRead() > before;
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

// The texts of the messages shown since the last call.
inline QStringList Messages() {
    QStringList texts;
    for (const auto& shown : MessageBoxSeam::TakeShown()) texts.append(shown.Text);
    return texts;
}

}  // namespace faults
