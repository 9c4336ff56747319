// The file store going away or going quiet in the middle of a transfer. The test runs an FTP server
// of its own (pyftpdlib, as the shared test server) that sends the file in small pieces and, once
// half of it has gone out, ends its process (control and data connection drop together at a known
// point; then the same server comes back on the same port) or stops sending while both connections
// stay open; or that never greets; or the test proxy holds back its answer to a command. The shared
// FTP server is never touched.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>

#include "core/db/Tmysqlquery.h"
#include "core/services/Tftp.h"
#include "services_fixture.h"
#include "support/TcpProxy.h"

namespace {

// pyftpdlib whose data channel sends 16 KB at a time and, after cut bytes (0: never), ends the
// whole server ("exit") or goes quiet for good with every connection open ("stall"); "mute": it
// never greets a client.
const char* const ServerScript = R"PY(
import logging, os, sys, time
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

home, user, password, portfile, port, cut, after = sys.argv[1:8]
cut = int(cut)
logging.basicConfig(level=logging.WARNING)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, home, perm="elr")

class Data(DTPHandler):
    ac_out_buffer_size = 16384
    def use_sendfile(self):
        return False
    def send(self, data):
        sent = super().send(data)
        if cut and self.tot_bytes_sent >= cut:
            if after == "stall":
                time.sleep(3600)
            os._exit(0)
        return sent

class Handler(FTPHandler):
    authorizer = authorizer
    dtp_handler = Data
    auth_failed_timeout = 0
    def handle(self):
        if after == "mute":
            time.sleep(3600)
        super().handle()

server = FTPServer(("127.0.0.1", int(port)), Handler)
with open(portfile + ".tmp", "w") as f:
    f.write(str(server.socket.getsockname()[1]))
os.replace(portfile + ".tmp", portfile)
server.serve_forever()
)PY";

const QByteArray User = "store";
const QByteArray Password = "Store-Pass-1";

class FtpServerProcess {
public:
    FtpServerProcess(const QString& home, const QString& stateDir) : Home(home), PortFile(stateDir + "/port") {}
    ~FtpServerProcess() { Stop(); }

    // Starts the server on port (0: a free one) and waits until it listens; after: what it does
    // once cutAfterBytes have gone out ("exit", "stall") or "mute".
    bool Start(int port, qint64 cutAfterBytes, const QString& after = QStringLiteral("exit")) {
        Stop();
        QFile::remove(PortFile);
        Process = std::make_unique<QProcess>();
        Process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Process->start("/usr/bin/python3", {"-c", ServerScript, Home, User, Password, PortFile, QString::number(port),
                                            QString::number(cutAfterBytes), after});
        if (!Process->waitForStarted(5000)) return false;
        if (!QTest::qWaitFor([&] { return QFile(PortFile).size() > 0; }, 10000)) return false;
        QFile file(PortFile);
        Port = file.open(QIODevice::ReadOnly) ? file.readAll().toInt() : 0;
        return Port > 0;
    }
    bool HasEnded() { return !Process || Process->state() == QProcess::NotRunning || Process->waitForFinished(5000); }
    bool Running() const { return Process && Process->state() == QProcess::Running; }
    void Stop() {
        if (!Process) return;
        Process->kill();
        Process->waitForFinished(5000);
        Process.reset();
    }

    int Port = 0;

private:
    QString Home;
    QString PortFile;
    std::unique_ptr<QProcess> Process;
};

class FtpServerGone : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Home.isValid() && State.isValid());
        Db = testenv::FreshSchoolDb(false);
        ASSERT_TRUE(Db.Ok);
        Connection = servicestest::ConnectTo(Db, Folder.Path());
        Query = std::make_unique<TMySQLQuery>(Connection.get());
        using servicestest::Quoted;
        ASSERT_TRUE(testenv::RootSql(
            Db, "UPDATE params SET FTPVartVardas = " + Quoted(User) +
                    ", FTPVartSlaptazodis = " + Quoted(TFTP::ScramblePassword(Password)) +
                    ", FTPAdresas = 'ftp://127.0.0.1', FTPAdresasPamDuom = '', FTPAdresasMokinioIkelimai = '' "
                    "WHERE ID = 1;"));
        // Large enough for the cut to fall well inside the transfer.
        for (int i = 0; i < 512 * 1024 / 4; ++i) {
            const quint32 word = QRandomGenerator::global()->generate();
            Photo.append(reinterpret_cast<const char*>(&word), sizeof word);
        }
        QFile photo(Home.filePath("photo.jpg"));
        ASSERT_TRUE(photo.open(QIODevice::WriteOnly) && photo.write(Photo) == Photo.size());
    }

    bool Download() {
        Ftp.Port = Server.Port;
        return Ftp.DownloadFromRoot(Folder.File("TempData/photo.jpg"), "photo.jpg", Query.get());
    }
    QStringList LocalFiles() const {
        return QDir(Folder.File("TempData")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    testenv::ProgramFolder Folder;
    QTemporaryDir Home;
    QTemporaryDir State;
    testenv::DbInfo Db;
    std::unique_ptr<TMySQLConnect> Connection;
    std::unique_ptr<TMySQLQuery> Query;
    QByteArray Photo;
    FtpServerProcess Server{Home.path(), State.path()};
    TFTP Ftp;
};

TEST_F(FtpServerGone, DownloadCutHalfwayFailsKeepsTheLocalFileAndWorksOnceTheServerIsBack) {
    Folder.Write("TempData/photo.jpg", "the copy from last time");
    ASSERT_TRUE(Server.Start(0, Photo.size() / 2));

    EXPECT_FALSE(Download());
    EXPECT_TRUE(Server.HasEnded()) << "the server should have gone halfway through";
    EXPECT_EQ(Folder.Read("TempData/photo.jpg"), "the copy from last time");
    EXPECT_EQ(LocalFiles(), QStringList{"photo.jpg"});  // no piece of the transfer left behind

    // While it is away, asking again fails at once and changes nothing either.
    EXPECT_FALSE(Download());
    EXPECT_EQ(Folder.Read("TempData/photo.jpg"), "the copy from last time");

    const int port = Server.Port;
    ASSERT_TRUE(Server.Start(port, 0));
    ASSERT_EQ(Server.Port, port);
    ASSERT_TRUE(Download());
    EXPECT_EQ(Folder.Read("TempData/photo.jpg"), Photo);
    EXPECT_EQ(LocalFiles(), QStringList{"photo.jpg"});
}

// A store that goes quiet holds no call for good: with nothing moving for the stall limit (no
// answer on the control connection, no byte of the file) the call fails as any failed transfer
// does, and the local file stays as it was.
using FtpServerStalls = FtpServerGone;

TEST_F(FtpServerStalls, ATransferInWhichNothingMovesFailsWithinItsLimitAndKeepsTheLocalFile) {
    const FtpLimits kept = std::exchange(TFTP::Limits(), FtpLimits{5000, 1});
    const auto restore = qScopeGuard([&] { TFTP::Limits() = kept; });
    const struct {
        const char* What;
        const char* After;  // what the server does
        bool Halfway;       // after half of the file
        const char* Held;   // the proxy holds the answer to this command; null: no proxy
        bool Upload;
    } cases[] = {
        {"the file's bytes stop halfway", "stall", true, nullptr, false},
        {"the server never greets", "mute", false, nullptr, false},
        {"the answer to the download never comes", "exit", false, "RETR ", false},
        {"the answer to the upload never comes", "exit", false, "STOR ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Folder.Write("TempData/photo.jpg", "the copy from last time");
        ASSERT_TRUE(Server.Start(0, c.Halfway ? Photo.size() / 2 : 0, QString::fromLatin1(c.After)));
        std::unique_ptr<testenv::TcpProxy> proxy;
        if (c.Held) {
            proxy = std::make_unique<testenv::TcpProxy>(QStringLiteral("127.0.0.1"), Server.Port);
            ASSERT_TRUE(proxy->IsListening());
            proxy->HoldAnswer(c.Held);
        }
        Ftp.Port = proxy ? proxy->Port() : Server.Port;
        QElapsedTimer clock;
        clock.start();
        const bool done = c.Upload ? Ftp.UploadFile(Folder.File("TempData/photo.jpg"), "upload.jpg", Query.get(), false)
                                   : Ftp.DownloadFromRoot(Folder.File("TempData/photo.jpg"), "photo.jpg", Query.get());
        EXPECT_FALSE(done);
        EXPECT_LT(clock.elapsed(), 20000) << "the limit is a second";
        // It went quiet where the case says, rather than failing otherwise.
        if (proxy)
            EXPECT_TRUE(proxy->HoldCaught());
        else
            EXPECT_TRUE(Server.Running());
        EXPECT_EQ(Folder.Read("TempData/photo.jpg"), "the copy from last time");
        EXPECT_EQ(LocalFiles(), QStringList{"photo.jpg"});
        EXPECT_FALSE(QFile::exists(Home.filePath("upload.jpg")));
        proxy.reset();
        Server.Stop();
    }
}

}  // namespace
