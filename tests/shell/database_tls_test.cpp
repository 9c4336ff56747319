// How the session travels and how the password goes: TLS whenever the server offers it, and a
// server whose TLS handshake fails (only TLS 1.0 or 1.1) is reached once more without TLS; with TLS
// checked in Config/Program.ini (DatabaseRequireTls, or an authority's file named), a server
// without TLS, a certificate that does not verify or a TLS version this computer no longer takes
// is refused before the password or any statement goes out, and the login says why, naming the
// authority's file; and a server, or
// whoever answers at its address, that asks for the password by a method that would hand it over
// gets nothing without checked TLS, and the login names the method. The TLS servers are the tests'
// own, their certificates made here with openssl; the shared server offers no TLS.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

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

// A folder of files made with the openssl command.
class OpenSslFolder {
public:
    OpenSslFolder() { Dir.setAutoRemove(true); }
    QString File(const char* name) const { return Dir.filePath(QLatin1String(name)); }
    QByteArray Read(const char* name) const {
        QFile file(File(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool Write(const char* name, const QByteArray& bytes) const {
        QFile file(File(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    bool OpenSsl(const QStringList& args) const {
        QProcess openssl;
        openssl.setWorkingDirectory(Dir.path());
        openssl.start(QStringLiteral("openssl"), args);
        return openssl.waitForFinished(-1) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
    }
    bool Valid() const { return Dir.isValid(); }

private:
    QTemporaryDir Dir;
};

// A certificate authority, a server certificate it signed for 127.0.0.1 (and no other name), an
// authority that signed nothing of the server's, and a self-signed server certificate for
// 127.0.0.1.
class Certificates : public OpenSslFolder {
public:
    Certificates() {
        const QString ec = QStringLiteral("ec_paramgen_curve:prime256v1");
        Ok = Valid() && Write("names.cnf", "subjectAltName=IP:127.0.0.1\n") &&
             OpenSsl({"req", "-x509", "-newkey", "ec", "-pkeyopt", ec, "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
                      "-days", "2", "-subj", "/CN=Vesmar test authority"}) &&
             OpenSsl({"req", "-newkey", "ec", "-pkeyopt", ec, "-nodes", "-keyout", "server.key", "-out", "server.csr",
                      "-subj", "/CN=127.0.0.1"}) &&
             OpenSsl({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                      "-out", "server.pem", "-days", "2", "-extfile", "names.cnf"}) &&
             OpenSsl({"req", "-x509", "-newkey", "ec", "-pkeyopt", ec, "-nodes", "-keyout", "other.key", "-out",
                      "other.pem", "-days", "2", "-subj", "/CN=Another authority"}) &&
             OpenSsl({"req", "-x509", "-newkey", "ec", "-pkeyopt", ec, "-nodes", "-keyout", "self.key", "-out",
                      "self.pem", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    }
    QString ServerOptions() const {
        return "--ssl-ca=" + File("ca.pem") + " --ssl-cert=" + File("server.pem") + " --ssl-key=" + File("server.key");
    }
    bool Ok = false;
};

QByteArray Packet(quint8 sequence, const QByteArray& payload) {
    QByteArray packet(4, '\0');
    packet[0] = static_cast<char>(payload.size() & 0xFF);
    packet[1] = static_cast<char>((payload.size() >> 8) & 0xFF);
    packet[2] = static_cast<char>((payload.size() >> 16) & 0xFF);
    packet[3] = static_cast<char>(sequence);
    return packet + payload;
}

// Stands in for a server, or for whoever answers at the server's address, that asks for the
// password by a method of its choosing over a plain connection: at once in its greeting, or in a
// switch after the client's first answer. It plays the method as far as the client answers it:
// caching_sha2_password asks for full authentication (which a client sends as typed over what it
// takes for a secure link, or encrypted to the key the server sends when asked), sha256_password
// sends its own RSA key; mysql_clear_password and dialog want the password itself. It serves one
// client, keeps every byte the client sent and counts the client's packets that answered the
// method. Nothing here waits for a time: it ends when the client closes, or when Received finds
// that the client never came.
class PasswordAsker {
public:
    PasswordAsker(const QByteArray& method, bool atOnce, const QByteArray& rsaPublicKey)
        : Method(method), AtOnce(atOnce), RsaPublicKey(rsaPublicKey) {
        ListenFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (ListenFd < 0 || pipe(Stop) != 0 ||
            bind(ListenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(ListenFd, 1) != 0 ||
            getsockname(ListenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        ListenPort = ntohs(address.sin_port);
        Worker = std::thread([this] { Serve(); });
    }
    ~PasswordAsker() {
        Finish();
        if (ListenFd >= 0) close(ListenFd);
        for (const int fd : Stop)
            if (fd >= 0) close(fd);
    }
    int Port() const { return ListenPort; }
    // What the client sent, once it is done (its connect has returned).
    QByteArray Received() {
        Finish();
        return Got;
    }
    // The client's packets that carried an answer by the method asked for.
    int AnswersToTheMethod() {
        Finish();
        return Answers;
    }

private:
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
    // What the method's first packet carries in a switch: the question of dialog, a scramble.
    QByteArray SwitchData() const {
        return Method == "dialog" ? QByteArray("\x04Password: ") : QByteArray("abcdefghijklmnopqrst") + '\0';
    }
    // What the server says after each of the client's answers, in turn, while the client answers.
    std::vector<QByteArray> FollowUps() const {
        const QByteArray key = '\x01' + RsaPublicKey;  // "more data": a key the client asked for
        if (Method == "caching_sha2_password") return {QByteArray("\x01\x04", 2) /*full authentication*/, key};
        if (Method == "sha256_password") return {key};
        return {};
    }
    void Finish() {
        if (!Worker.joinable()) return;
        if (Stop[1] >= 0) (void)!write(Stop[1], "x", 1);
        Worker.join();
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
            char buffer[4096];
            const ssize_t n = recv(fd, buffer, std::min(sizeof(buffer), static_cast<size_t>(count - into.size())), 0);
            if (n <= 0) return false;
            into.append(buffer, n);
            Got.append(buffer, n);
        }
        return true;
    }
    void Send(int fd, quint8 sequence, const QByteArray& payload) {
        const QByteArray out = Packet(sequence, payload);
        send(fd, out.constData(), out.size(), MSG_NOSIGNAL);
    }
    void Serve() {
        // The client, or the word that it is done without having come (then no connection waits).
        pollfd p[2] = {{ListenFd, POLLIN, 0}, {Stop[0], POLLIN, 0}};
        while (poll(p, 2, -1) < 0 && errno == EINTR) {
        }
        pollfd waiting{ListenFd, POLLIN, 0};
        if (poll(&waiting, 1, 0) <= 0) return;
        const int fd = accept(ListenFd, nullptr, nullptr);
        if (fd < 0) return;
        Send(fd, 0, Greeting(AtOnce ? Method : QByteArray("mysql_native_password")));
        quint8 sequence = 2;
        bool answering = ReadPacket(fd);  // the login packet: by the method when it was asked at once
        if (answering && AtOnce) ++Answers;
        if (answering && !AtOnce) {
            Send(fd, sequence, '\xfe' + Method + '\0' + SwitchData());
            sequence += 2;
            answering = ReadPacket(fd);
            if (answering) ++Answers;
        }
        for (const QByteArray& next : FollowUps()) {
            if (!answering) break;
            Send(fd, sequence, next);
            sequence += 2;
            answering = ReadPacket(fd);
            if (answering) ++Answers;
        }
        Send(fd, sequence, QByteArray("\xff\x15\x04#28000Access denied"));
        close(fd);
    }

    QByteArray Method;
    bool AtOnce;
    QByteArray RsaPublicKey;
    int ListenFd = -1;
    int ListenPort = 0;
    int Stop[2] = {-1, -1};
    QByteArray Got;   // the worker's until it is joined
    int Answers = 0;  // the same
    std::thread Worker;
};

// The program folder, the English texts and what the connection tests look at.
class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartLanguageEngine("EN-GB.lang")); }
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
    // The text a failed connect shows, with the value its placeholder names.
    static QString Text(int number, const QString& value = {}) {
        return Lng(number).replace(QLatin1String("{0}"), value);
    }
    // Clicks the login of a login window whose connection file names params (the parameter
    // dialog that follows is closed at once); returns what the message box showed.
    QStringList LoginShows(const DBParams& params) const {
        EXPECT_TRUE(ConnectionFile::Write(Folder.File("DBConnect.ini"), params));
        TMySQLConnect connection(nullptr, Folder.Path());
        App().LoginConnection = &connection;
        MessageBoxSeam::InterceptScope seam;
        const ParamsDialogFactory saved = GetParamsDialogFactory();
        int dialogs = 0;
        SetParamsDialogFactory([&dialogs](QWidget*, TMySQLConnect*, const TDBConnectTexts&) {
            ++dialogs;
            return std::unique_ptr<TAbsParamsDialog>();
        });
        TFormLogin form(nullptr, nullptr);
        form.show();
        form.edUser->setText("jonaitiene");
        form.edPass->setText("mokytoja");
        QTest::mouseClick(form.BtLogin, Qt::LeftButton);
        SetParamsDialogFactory(saved);
        EXPECT_EQ(dialogs, 1) << "the parameters can still be changed";
        EXPECT_FALSE(connection.IsConnected());
        EXPECT_EQ(form.UserId, 0u);
        App().LoginConnection = nullptr;
        return MessageBoxSeam::TakeShownTexts();
    }

    testenv::ProgramFolder Folder;
};

// A suite with a TLS server of its own, made with the suite's certificates: Start gives the
// server for them (none when they could not be made).
class OwnTlsServerTest : public ConnectionTest {
protected:
    static void Start(const std::function<std::unique_ptr<testenv::OwnDbServer>(Certificates&)>& server) {
        Certs = std::make_unique<Certificates>();
        if (Certs->Ok) Server = server(*Certs);
    }
    static void TearDownTestSuite() {
        Server.reset();
        Certs.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(Certs->Ok) << "openssl could not make the certificates";
        ASSERT_TRUE(Server && Server->Started) << "the suite's server did not start";
        ConnectionTest::SetUp();
    }

    static inline std::unique_ptr<Certificates> Certs;
    static inline std::unique_ptr<testenv::OwnDbServer> Server;
};

class DatabaseTls : public OwnTlsServerTest {
protected:
    static void SetUpTestSuite() {
        Start([](Certificates& certs) { return std::make_unique<testenv::OwnDbServer>(certs.ServerOptions()); });
    }
};

TEST_F(DatabaseTls, TlsWhenOfferedAndWhenCheckedOnlyWithACertificateThatVerifiesForTheServersName) {
    const testenv::DbInfo tlsServer = Server->Info();
    const auto shared = testenv::DbEnv();
    testenv::DbInfo plainServer;
    plainServer.Host = shared.value("TESTDB_HOST");
    plainServer.Port = shared.value("TESTDB_PORT").toInt();
    plainServer.User = shared.value("TESTDB_USER");
    plainServer.Password = shared.value("TESTDB_PASSWORD");
    Folder.Write("Config/school-ca.pem", Certs->Read("ca.pem"));
    const QString schoolCa = Folder.File("Config/school-ca.pem"), otherCa = Certs->File("other.pem");
    const QString required = QStringLiteral("DatabaseRequireTls=1\n");
    const struct {
        const char* what;
        QString ini;
        bool tlsServer;
        const char* host;
        QString text;  // empty: connects, with TLS exactly when the server offers it
        bool sent;     // the client wrote anything to the server
    } cases[] = {
        {"no settings, a server offering TLS", "", true, "127.0.0.1", {}, true},
        {"no settings, a server without TLS", "", false, "127.0.0.1", {}, true},
        {"switched off", "DatabaseRequireTls=0", true, "127.0.0.1", {}, true},
        {"required, the authority's file in the program folder",
         required + "DatabaseTlsCaFile=Config/school-ca.pem",
         true,
         "127.0.0.1",
         {},
         true},
        {"required as true, the file by its full path",
         "DatabaseRequireTls=true\nDatabaseTlsCaFile=" + Certs->File("ca.pem"),
         true,
         "127.0.0.1",
         {},
         true},
        {"the authority's file alone", "DatabaseTlsCaFile=Config/school-ca.pem", true, "127.0.0.1", {}, true},
        {"required, a server without TLS", required + "DatabaseTlsCaFile=Config/school-ca.pem", false, "127.0.0.1",
         Text(850), false},
        {"the authority's file alone, a server without TLS", "DatabaseTlsCaFile=Config/school-ca.pem", false,
         "127.0.0.1", Text(850), false},
        {"required, another authority", required + "DatabaseTlsCaFile=" + otherCa, true, "127.0.0.1",
         Text(851, otherCa), true},
        {"another authority's file alone", "DatabaseTlsCaFile=" + otherCa, true, "127.0.0.1", Text(851, otherCa), true},
        {"another authority's file with TLS switched off: the file still asks for the check",
         "DatabaseRequireTls=0\nDatabaseTlsCaFile=" + otherCa, true, "127.0.0.1", Text(851, otherCa), true},
        {"required, no file: the computer's authorities", required, true, "127.0.0.1", Text(854), true},
        {"required, a name the certificate does not hold", required + "DatabaseTlsCaFile=Config/school-ca.pem", true,
         "localhost", Text(851, schoolCa), true},
        {"the authority's file alone, a name the certificate does not hold", "DatabaseTlsCaFile=Config/school-ca.pem",
         true, "localhost", Text(851, schoolCa), true},
        {"required, an authority's file that is not there", required + "DatabaseTlsCaFile=Config/missing.pem", true,
         "127.0.0.1", Text(852), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteProgramIni(c.ini);
        // A proxy of the case's own: what it read comes from this case's client alone (the last
        // bytes of an earlier case's client, a TLS alert or its farewell, may reach a shared proxy
        // only once the next case has begun, as a busy machine runs the proxy's thread late).
        const testenv::DbInfo& target = c.tlsServer ? tlsServer : plainServer;
        testenv::TcpProxy proxy(target.Host, target.Port);
        ASSERT_TRUE(proxy.IsListening());
        TMySQLConnect connection(nullptr, Folder.Path());
        connection.Database->Params = ParamsAt(target, c.host, proxy.Port());
        EXPECT_EQ(connection.ConnectCurrent(), c.text.isEmpty());
        EXPECT_EQ(connection.ConnectFailureText(), c.text);
        if (c.text.isEmpty()) {
            const QString cipher = SessionCipher(connection);
            EXPECT_EQ(cipher.isEmpty(), !c.tlsServer) << cipher.toStdString();
            EXPECT_EQ(connection.Database->Connects, 1);
        }
        EXPECT_EQ(proxy.RequestPiecesRead() > 0, c.sent);
    }
}

TEST_F(DatabaseTls, TheLoginSaysSoWhenTheServerOffersNoTlsAndTheServerGetsNothing) {
    const auto shared = testenv::DbEnv();
    testenv::TcpProxy proxy(shared.value("TESTDB_HOST"), shared.value("TESTDB_PORT").toInt());
    ASSERT_TRUE(proxy.IsListening());
    WriteProgramIni("DatabaseRequireTls=1\nDatabaseTlsCaFile=" + Certs->File("ca.pem"));
    const DBParams params{shared.value("TESTDB_USER"), shared.value("TESTDB_PASSWORD"), QStringLiteral("127.0.0.1"),
                          QString(), proxy.Port()};
    EXPECT_EQ(LoginShows(params), QStringList{Text(850)});

    // The parameter dialog's own attempt says the same after its own text.
    TMySQLConnect connection(nullptr, Folder.Path());
    connection.Database->Params = params;
    MessageBoxSeam::InterceptScope seam;
    TParamsForm dialog(nullptr, &connection);
    QTest::mouseClick(dialog.BtOK, Qt::LeftButton);
    const auto again = MessageBoxSeam::TakeShown();
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0].Text, TDBConnectTexts().FailedMessage + "\n" + Text(850));

    EXPECT_EQ(proxy.AcceptedCount(), 2);
    EXPECT_EQ(proxy.RequestPiecesRead(), 0) << "the server got nothing from the client";
}

// A server that offers TLS 1.0 and 1.1 only, which OpenSSL's defaults on this computer refuse
// (as older servers a school may still run). The server speaks them only with an OpenSSL
// configuration of its own; the program keeps the computer's.
class DatabaseOldTls : public OwnTlsServerTest {
protected:
    static void SetUpTestSuite() {
        Start([](Certificates& certs) -> std::unique_ptr<testenv::OwnDbServer> {
            const QByteArray oldTls =
                "openssl_conf = init\n[init]\nssl_conf = ssl\n[ssl]\nsystem_default = defaults\n"
                "[defaults]\nMinProtocol = TLSv1\nCipherString = DEFAULT@SECLEVEL=0\n";
            if (!certs.Write("old-tls.cnf", oldTls)) return nullptr;
            return std::make_unique<testenv::OwnDbServer>(
                certs.ServerOptions() + " --tls-version=TLSv1.0,TLSv1.1",
                QMap<QString, QString>{{QStringLiteral("OPENSSL_CONF"), certs.File("old-tls.cnf")}});
        });
    }
};

TEST_F(DatabaseOldTls, IsReachedWithoutTlsUnlessTlsIsCheckedThenItIsRefusedWithItsText) {
    testenv::DbInfo server = Server->Info();
    // The server offers TLS, only in the old versions.
    EXPECT_EQ(testenv::RootValue(server, "SELECT @@GLOBAL.have_ssl"), QStringLiteral("YES"));
    EXPECT_EQ(testenv::RootValue(server, "SELECT @@GLOBAL.tls_version"), QStringLiteral("TLSv1.0,TLSv1.1"));

    ASSERT_TRUE(
        testenv::RootSql(server, "CREATE DATABASE old_tls; GRANT ALL ON old_tls.* TO '" + server.User + "'@'%';"));
    server.Name = QStringLiteral("old_tls");

    WriteProgramIni(QString());
    TMySQLConnect connection(nullptr, Folder.Path());
    connection.Database->Params = DBParams{server.User, server.Password, server.Host, server.Name, server.Port};
    ASSERT_TRUE(connection.ConnectCurrent());
    EXPECT_EQ(connection.Database->Connects, 2) << "the TLS handshake failed, the second connect went without";
    EXPECT_EQ(SessionCipher(connection), QString());
    EXPECT_EQ(connection.ExecSQL("CREATE TABLE t_old (Name VARCHAR(20))"), 0);
    EXPECT_EQ(connection.ExecSQL("INSERT INTO t_old VALUES ('" + connection.Escape("O'Brien") + "')"), 1);
    EXPECT_EQ(connection.SelectString("SELECT Name FROM t_old"), QByteArray("O'Brien"));
    EXPECT_EQ(connection.SelectString("SELECT @@SESSION.sql_mode"),
              QByteArray("STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION"));
    ASSERT_TRUE(connection.Reconnect());
    EXPECT_EQ(connection.SelectInt("SELECT 7"), 7);

    Folder.Write("Config/school-ca.pem", Certs->Read("ca.pem"));
    const QString schoolCa = Folder.File("Config/school-ca.pem");
    const struct {
        const char* what;
        QString ini;
        QString text;
    } checked[] = {
        // The certificate verifies: what fails is the server's TLS version, and the login says so.
        {"required with the school's authority", "DatabaseRequireTls=1\nDatabaseTlsCaFile=Config/school-ca.pem",
         Text(905)},
        {"the school's authority alone", "DatabaseTlsCaFile=Config/school-ca.pem", Text(905)},
        // The computer's authorities did not sign the certificate: that is told first, as the
        // TLS library reports it before the version; once the school's authority is named, the
        // text above follows.
        {"required, the computer's authorities", "DatabaseRequireTls=1", Text(854)},
        {"another authority", "DatabaseTlsCaFile=" + Certs->File("other.pem"), Text(851, Certs->File("other.pem"))},
    };
    for (const auto& c : checked) {
        SCOPED_TRACE(c.what);
        WriteProgramIni(c.ini);
        TMySQLConnect refused(nullptr, Folder.Path());
        refused.Database->Params = ParamsAt(server, "127.0.0.1", server.Port);
        EXPECT_FALSE(refused.ConnectCurrent());
        EXPECT_EQ(refused.ConnectFailureText(), c.text);
        EXPECT_EQ(refused.Database->Connects, 1) << "no second connect without TLS";
    }
    // The login window shows it.
    WriteProgramIni("DatabaseTlsCaFile=Config/school-ca.pem");
    EXPECT_EQ(LoginShows(ParamsAt(server, "127.0.0.1", server.Port)).join('\n').toStdString(), Text(905).toStdString());
}

// A server whose certificate is self-signed: the certificate is its own authority's file.
class DatabaseSelfSignedTls : public OwnTlsServerTest {
protected:
    static void SetUpTestSuite() {
        Start([](Certificates& certs) {
            return std::make_unique<testenv::OwnDbServer>("--ssl-cert=" + certs.File("self.pem") +
                                                          " --ssl-key=" + certs.File("self.key"));
        });
    }
};

TEST_F(DatabaseSelfSignedTls, IsCheckedAgainstItsOwnCertificateAsTheAuthoritysFile) {
    const testenv::DbInfo server = Server->Info();
    Folder.Write("Config/server.pem", Certs->Read("self.pem"));
    const struct {
        const char* what;
        QString ini;
        QString text;
    } cases[] = {
        {"its own certificate as the authority's file", "DatabaseTlsCaFile=Config/server.pem", {}},
        {"required, the computer's authorities", "DatabaseRequireTls=1", Text(854)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteProgramIni(c.ini);
        TMySQLConnect connection(nullptr, Folder.Path());
        connection.Database->Params = ParamsAt(server, "127.0.0.1", server.Port);
        EXPECT_EQ(connection.ConnectCurrent(), c.text.isEmpty());
        EXPECT_EQ(connection.ConnectFailureText().toStdString(), c.text.toStdString());
        if (c.text.isEmpty()) EXPECT_NE(SessionCipher(connection), QString());
    }
}

// A server that asks for the password by a method that would hand it over, over a plain
// connection: the client takes part in none of them, and says which method was asked for.
class DatabasePassword : public ConnectionTest {
protected:
    static void SetUpTestSuite() {
        Keys = std::make_unique<OpenSslFolder>();
        if (Keys->Valid() &&
            Keys->OpenSsl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", "rsa.key"}) &&
            Keys->OpenSsl({"pkey", "-in", "rsa.key", "-pubout", "-out", "rsa.pub"}))
            RsaPublicKey = Keys->Read("rsa.pub");
    }
    static void TearDownTestSuite() { Keys.reset(); }
    void SetUp() override {
        ASSERT_TRUE(RsaPublicKey.startsWith("-----BEGIN PUBLIC KEY-----")) << "openssl could not make the RSA key";
        ConnectionTest::SetUp();
    }

    static inline std::unique_ptr<OpenSslFolder> Keys;
    static inline QByteArray RsaPublicKey;
};

TEST_F(DatabasePassword, AServerAskingForAMethodThatWouldHandThePasswordOverGetsNothingAndTheLoginNamesIt) {
    const QString password = QStringLiteral("Slaptas-Zodis-42");
    const QString database = QStringLiteral("vesmar_demo");  // as every connection file names one
    // Asked at once, the login names the method; asked in a switch after the first answer, the
    // client library cannot tell it (what it names then are bytes of the client's own answer: the
    // end of its method's name, or of the database's name), and the login says so.
    const struct {
        const char* method;
        bool atOnce;
        QString database;
        int text;
    } cases[] = {
        {"caching_sha2_password", true, {}, 855},
        {"caching_sha2_password", false, {}, 857},
        {"sha256_password", true, {}, 855},
        {"sha256_password", false, {}, 857},
        {"mysql_clear_password", true, {}, 855},
        {"mysql_clear_password", false, {}, 857},
        {"dialog", false, {}, 857},
        {"auth_gssapi_client", true, {}, 856},
        {"auth_gssapi_client", false, {}, 857},
        {"caching_sha2_password", true, database, 855},
        {"caching_sha2_password", false, database, 857},
        {"dialog", true, database, 855},
        {"dialog", false, database, 857},
        {"auth_gssapi_client", true, database, 856},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + (c.atOnce ? ", asked at once" : ", asked after the first answer") +
                     ", database " + c.database.toStdString());
        WriteProgramIni(QString());
        PasswordAsker server(c.method, c.atOnce, RsaPublicKey);
        ASSERT_GT(server.Port(), 0);
        TMySQLConnect connection(nullptr, Folder.Path());
        connection.Database->Params =
            DBParams{QStringLiteral("mokytojas"), password, QStringLiteral("127.0.0.1"), c.database, server.Port()};
        EXPECT_FALSE(connection.ConnectCurrent());
        EXPECT_EQ(connection.ConnectFailureText().toStdString(), Text(c.text, QLatin1String(c.method)).toStdString());
        EXPECT_EQ(connection.Database->Connects, 1);
        const QByteArray received = server.Received();
        EXPECT_FALSE(received.contains(password.toUtf8())) << received.toStdString();
        EXPECT_EQ(server.AnswersToTheMethod(), 0) << "no scramble, request for a key, encrypted or plain password";
        EXPECT_EQ(received.contains("mokytojas"), !c.atOnce) << "the exchange went as far as the switch";
    }

    // The login window shows the same texts, from a connection file naming the database.
    const struct {
        const char* method;
        bool atOnce;
        QString text;
    } logins[] = {
        {"caching_sha2_password", true, Text(855, QStringLiteral("caching_sha2_password"))},
        {"dialog", false, Text(857)},
    };
    for (const auto& c : logins) {
        SCOPED_TRACE(c.method);
        PasswordAsker server(c.method, c.atOnce, RsaPublicKey);
        ASSERT_GT(server.Port(), 0);
        const QStringList shown = LoginShows(
            DBParams{QStringLiteral("mokytojas"), password, QStringLiteral("127.0.0.1"), database, server.Port()});
        EXPECT_EQ(shown.join('\n').toStdString(), c.text.toStdString());
        EXPECT_FALSE(server.Received().contains(password.toUtf8()));
        EXPECT_EQ(server.AnswersToTheMethod(), 0);
    }
}

}  // namespace
