// How the session travels: TLS whenever the server offers it; with TLS required in
// Config/Program.ini, a server without TLS or a certificate that does not verify is refused
// before the password or any statement goes out, and the login says why; and a server that asks
// for the password in clear text over a plain connection gets none. The TLS server is the test's
// own, its certificates made here with openssl; the shared server offers no TLS.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

#include "core/App.h"
#include "core/db/Connectionfile.h"
#include "core/db/Paramsdialogseam.h"
#include "core/db/Tdbparametraiform.h"
#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "shell/Login.h"
#include "support/OwnDbServer.h"
#include "support/ProgramFolder.h"
#include "support/TcpProxy.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"

namespace {

// A certificate authority, a server certificate it signed for 127.0.0.1 (and no other name), and
// an authority that signed nothing of the server's.
class Certificates {
public:
    Certificates() {
        Dir.setAutoRemove(true);
        const QString ec = QStringLiteral("ec_paramgen_curve:prime256v1");
        Ok = Dir.isValid() && Write("names.cnf", "subjectAltName=IP:127.0.0.1\n") &&
             OpenSsl({"req", "-x509", "-newkey", "ec", "-pkeyopt", ec, "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
                      "-days", "2", "-subj", "/CN=Vesmar test authority"}) &&
             OpenSsl({"req", "-newkey", "ec", "-pkeyopt", ec, "-nodes", "-keyout", "server.key", "-out", "server.csr",
                      "-subj", "/CN=127.0.0.1"}) &&
             OpenSsl({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                      "-out", "server.pem", "-days", "2", "-extfile", "names.cnf"}) &&
             OpenSsl({"req", "-x509", "-newkey", "ec", "-pkeyopt", ec, "-nodes", "-keyout", "other.key", "-out",
                      "other.pem", "-days", "2", "-subj", "/CN=Another authority"});
    }
    QString File(const char* name) const { return Dir.filePath(QLatin1String(name)); }
    QString ServerOptions() const {
        return "--ssl-ca=" + File("ca.pem") + " --ssl-cert=" + File("server.pem") + " --ssl-key=" + File("server.key");
    }
    bool Ok = false;

private:
    bool Write(const char* name, const QByteArray& bytes) {
        QFile file(File(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    bool OpenSsl(const QStringList& args) const {
        QProcess openssl;
        openssl.setWorkingDirectory(Dir.path());
        openssl.start(QStringLiteral("openssl"), args);
        return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit &&
               openssl.exitCode() == 0;
    }
    QTemporaryDir Dir;
};

// Stands in for a server that wants the password in clear text (mysql_clear_password) over a
// plain connection: at once in its greeting, or in a switch after the client's first answer. It
// serves one client and keeps every byte the client sent.
class ClearTextAsker {
public:
    explicit ClearTextAsker(bool switchLater) : SwitchLater(switchLater) {
        ListenFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (ListenFd < 0 || bind(ListenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(ListenFd, 1) != 0 || getsockname(ListenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        ListenPort = ntohs(address.sin_port);
        Worker = std::thread([this] { Serve(); });
    }
    ~ClearTextAsker() {
        if (Worker.joinable()) Worker.join();
        if (ListenFd >= 0) close(ListenFd);
    }
    int Port() const { return ListenPort; }
    // What the client sent; waits until the stand-in is done with it.
    QByteArray Received() {
        if (Worker.joinable()) Worker.join();
        return Got;
    }

private:
    static QByteArray Packet(quint8 sequence, const QByteArray& payload) {
        QByteArray packet(4, '\0');
        packet[0] = static_cast<char>(payload.size() & 0xFF);
        packet[1] = static_cast<char>((payload.size() >> 8) & 0xFF);
        packet[2] = static_cast<char>((payload.size() >> 16) & 0xFF);
        packet[3] = static_cast<char>(sequence);
        return packet + payload;
    }
    static QByteArray Greeting(const QByteArray& plugin) {
        // Protocol 4.1 with plug-in authentication, and no TLS among the capabilities.
        constexpr quint32 Capabilities = 1u /*long password*/ | 8u /*with database*/ | 512u /*4.1*/ |
                                         32768u /*secure connection*/ | (1u << 16) /*multi statements*/ |
                                         (1u << 17) /*multi results*/ | (1u << 19) /*plug-in authentication*/;
        QByteArray p;
        p += '\x0a';
        p += QByteArray("5.5.5-10.11.0-stand-in") + '\0';
        p += QByteArray("\x07\x00\x00\x00", 4);
        p += QByteArray("abcdefgh") + '\0';
        p += static_cast<char>(Capabilities & 0xFF);
        p += static_cast<char>((Capabilities >> 8) & 0xFF);
        p += '\x21';  // utf8
        p += QByteArray("\x02\x00", 2);
        p += static_cast<char>((Capabilities >> 16) & 0xFF);
        p += static_cast<char>((Capabilities >> 24) & 0xFF);
        p += '\x15';  // 21 bytes of scramble
        p += QByteArray(10, '\0');
        p += QByteArray("ijklmnopqrst") + '\0';
        return p + plugin + '\0';
    }
    bool ReadPacket(int fd) {
        QByteArray header;
        if (!ReadBytes(fd, 4, header)) return false;
        const int length = static_cast<quint8>(header[0]) | (static_cast<quint8>(header[1]) << 8) |
                           (static_cast<quint8>(header[2]) << 16);
        QByteArray payload;
        return ReadBytes(fd, length, payload);
    }
    bool ReadBytes(int fd, int count, QByteArray& into) {
        while (into.size() < count) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 5000) <= 0) return false;
            char buffer[4096];
            const ssize_t n = recv(fd, buffer, std::min(sizeof(buffer), static_cast<size_t>(count - into.size())), 0);
            if (n <= 0) return false;
            into.append(buffer, n);
            const std::lock_guard lock(Mutex);
            Got.append(buffer, n);
        }
        return true;
    }
    void Serve() {
        pollfd p{ListenFd, POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0) return;
        const int fd = accept(ListenFd, nullptr, nullptr);
        if (fd < 0) return;
        const QByteArray clearText = "mysql_clear_password";
        QByteArray out = Packet(0, Greeting(SwitchLater ? QByteArray("mysql_native_password") : clearText));
        send(fd, out.constData(), out.size(), MSG_NOSIGNAL);
        quint8 sequence = 2;
        if (ReadPacket(fd) && SwitchLater) {
            out = Packet(sequence, '\xfe' + clearText + '\0');
            send(fd, out.constData(), out.size(), MSG_NOSIGNAL);
            sequence += 2;
            ReadPacket(fd);
        }
        out = Packet(sequence, QByteArray("\xff\x15\x04#28000Access denied"));
        send(fd, out.constData(), out.size(), MSG_NOSIGNAL);
        close(fd);
    }

    bool SwitchLater;
    int ListenFd = -1;
    int ListenPort = 0;
    std::mutex Mutex;
    QByteArray Got;
    std::thread Worker;
};

class DatabaseTls : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Certs = std::make_unique<Certificates>();
        if (Certs->Ok) Server = std::make_unique<testenv::OwnDbServer>(Certs->ServerOptions());
    }
    static void TearDownTestSuite() {
        Server.reset();
        Certs.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(Certs->Ok) << "openssl could not make the certificates";
        ASSERT_TRUE(Server && Server->Started) << "the TLS server did not start";
        ASSERT_TRUE(StartLanguageEngine("EN-GB.lang"));
    }
    void TearDown() override {
        App().LoginConnection = nullptr;
        StopLanguageEngine();
    }

    // Config/Program.ini with these lines in [Program]; none at all for an empty text.
    void WriteProgramIni(const QString& lines) const {
        QFile::remove(Folder.File("Config/Program.ini"));
        if (!lines.isEmpty()) Folder.Write("Config/Program.ini", ("[Program]\n" + lines + "\n").toUtf8());
    }
    static DBParams ParamsAt(const testenv::DbInfo& db, const char* host, int port) {
        return DBParams{db.User, db.Password, QLatin1String(host), QString(), port};
    }
    static QString SessionCipher(TMySQLConnect& connection) {
        TMySQLQuery query(&connection);
        return query.Open("SHOW SESSION STATUS LIKE 'Ssl_cipher'") ? query.AsWideString("Value")
                                                                   : QStringLiteral("failed");
    }

    static std::unique_ptr<Certificates> Certs;
    static std::unique_ptr<testenv::OwnDbServer> Server;
    testenv::ProgramFolder Folder;
};

std::unique_ptr<Certificates> DatabaseTls::Certs;
std::unique_ptr<testenv::OwnDbServer> DatabaseTls::Server;

TEST_F(DatabaseTls, TlsWhenOfferedAndWhenRequiredOnlyWithACertificateThatVerifiesForTheServersName) {
    const testenv::DbInfo tlsServer = Server->Info();
    const auto shared = testenv::DbEnv();
    testenv::DbInfo plainServer;
    plainServer.User = shared.value("TESTDB_USER");
    plainServer.Password = shared.value("TESTDB_PASSWORD");
    testenv::TcpProxy toTlsServer(tlsServer.Host, tlsServer.Port);
    testenv::TcpProxy toPlainServer(shared.value("TESTDB_HOST"), shared.value("TESTDB_PORT").toInt());
    ASSERT_TRUE(toTlsServer.IsListening() && toPlainServer.IsListening());
    Folder.Write("Config/school-ca.pem", [&] {
        QFile ca(Certs->File("ca.pem"));
        return ca.open(QIODevice::ReadOnly) ? ca.readAll() : QByteArray();
    }());
    const QString required = QStringLiteral("DatabaseRequireTls=1\n");
    const struct {
        const char* what;
        QString ini;
        bool tlsServer;
        const char* host;
        int text;   // 0: connects, with TLS exactly when the server offers it
        bool sent;  // the client wrote anything to the server
    } cases[] = {
        {"no settings, a server offering TLS", "", true, "127.0.0.1", 0, true},
        {"no settings, a server without TLS", "", false, "127.0.0.1", 0, true},
        {"switched off", "DatabaseRequireTls=0\nDatabaseTlsCaFile=" + Certs->File("other.pem"), true, "127.0.0.1", 0,
         true},
        {"required, the authority's file in the program folder", required + "DatabaseTlsCaFile=Config/school-ca.pem",
         true, "127.0.0.1", 0, true},
        {"required as true, the file by its full path",
         "DatabaseRequireTls=true\nDatabaseTlsCaFile=" + Certs->File("ca.pem"), true, "127.0.0.1", 0, true},
        {"required, a server without TLS", required + "DatabaseTlsCaFile=Config/school-ca.pem", false, "127.0.0.1", 850,
         false},
        {"required, another authority", required + "DatabaseTlsCaFile=" + Certs->File("other.pem"), true, "127.0.0.1",
         851, true},
        {"required, no file: the computer's authorities", required, true, "127.0.0.1", 851, true},
        {"required, a name the certificate does not hold", required + "DatabaseTlsCaFile=Config/school-ca.pem", true,
         "localhost", 851, true},
        {"required, an authority's file that is not there", required + "DatabaseTlsCaFile=Config/missing.pem", true,
         "127.0.0.1", 852, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteProgramIni(c.ini);
        testenv::TcpProxy& proxy = c.tlsServer ? toTlsServer : toPlainServer;
        const int piecesBefore = proxy.RequestPiecesRead();
        TMySQLConnect connection(nullptr, Folder.Path());
        connection.Database->Params = ParamsAt(c.tlsServer ? tlsServer : plainServer, c.host, proxy.Port());
        EXPECT_EQ(connection.ConnectCurrent(), c.text == 0);
        if (c.text == 0) {
            EXPECT_EQ(connection.ConnectFailureText(), QString());
            const QString cipher = SessionCipher(connection);
            EXPECT_EQ(cipher.isEmpty(), !c.tlsServer) << cipher.toStdString();
        } else {
            EXPECT_EQ(connection.ConnectFailureText(), Lng(c.text));
        }
        EXPECT_EQ(proxy.RequestPiecesRead() > piecesBefore, c.sent);
    }
}

TEST_F(DatabaseTls, TheLoginSaysSoWhenTheServerOffersNoTlsAndTheServerGetsNothing) {
    const auto shared = testenv::DbEnv();
    testenv::TcpProxy proxy(shared.value("TESTDB_HOST"), shared.value("TESTDB_PORT").toInt());
    ASSERT_TRUE(proxy.IsListening());
    WriteProgramIni("DatabaseRequireTls=1\nDatabaseTlsCaFile=" + Certs->File("ca.pem"));
    const DBParams params{shared.value("TESTDB_USER"), shared.value("TESTDB_PASSWORD"), QStringLiteral("127.0.0.1"),
                          QString(), proxy.Port()};
    ASSERT_TRUE(ConnectionFile::Write(Folder.File("DBConnect.ini"), params));
    TMySQLConnect connection(nullptr, Folder.Path());
    App().LoginConnection = &connection;
    MessageBoxSeam::InterceptScope seam;
    const ParamsDialogFactory saved = GetParamsDialogFactory();
    int dialogs = 0;
    SetParamsDialogFactory([&](QWidget*, TMySQLConnect*, const TDBConnectTexts&) {
        ++dialogs;
        return std::unique_ptr<TAbsParamsDialog>();
    });

    TFormLogin form(nullptr, nullptr);
    form.show();
    form.edUser->setText("jonaitiene");
    form.edPass->setText("mokytoja");
    QTest::mouseClick(form.BtLogin, Qt::LeftButton);
    SetParamsDialogFactory(saved);

    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(850));
    EXPECT_EQ(dialogs, 1) << "the parameters can still be changed";
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(form.UserId, 0u);

    // The parameter dialog's own attempt says the same after its own text.
    TParamsForm dialog(&form, &connection);
    QTest::mouseClick(dialog.BtOK, Qt::LeftButton);
    const auto again = MessageBoxSeam::TakeShown();
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0].Text, TDBConnectTexts().FailedMessage + "\n" + Lng(850));

    EXPECT_EQ(proxy.AcceptedCount(), 2);
    EXPECT_EQ(proxy.RequestPiecesRead(), 0) << "the server got nothing from the client";
}

TEST_F(DatabaseTls, AServerAskingForThePasswordInClearTextWithoutTlsGetsNone) {
    const QString password = QStringLiteral("Slaptas-Zodis-42");
    for (const bool switchLater : {false, true}) {
        SCOPED_TRACE(switchLater ? "asked after the first answer" : "asked at once");
        WriteProgramIni(QString());
        ClearTextAsker server(switchLater);
        ASSERT_GT(server.Port(), 0);
        TMySQLConnect connection(nullptr, Folder.Path());
        connection.Database->Params =
            DBParams{QStringLiteral("mokytojas"), password, QStringLiteral("127.0.0.1"), QString(), server.Port()};
        EXPECT_FALSE(connection.ConnectCurrent());
        EXPECT_EQ(connection.ConnectFailureText(), Lng(853));
        const QByteArray received = server.Received();
        EXPECT_FALSE(received.contains(password.toUtf8())) << received.toStdString();
        EXPECT_EQ(received.contains("mokytojas"), switchLater) << "the exchange went as far as the switch";
    }
}

}  // namespace
