/*
 * Runs Upload, Download and Delete of FtpTransport against a test FTP server whose host, port,
 * login and local folders come from testenv::FtpEnv. SetUp fails when no port is given. The checks
 * cover bytes kept exactly, relative names landing under the login folder and absolute ones under
 * the server root, and a failed download leaving the local file untouched. They also check that an
 * error never quotes the password and that unsafe names or malformed hosts are refused.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/FtpTransport.h"
#include "support/TestEnv.h"

namespace {

QByteArray AllByteValues() {
    // The explicit length 24 keeps the embedded NUL. CR LF and a lone LF show whether line endings
    // are rewritten, and 3000 more bytes cycle through every value.
    QByteArray bytes("line one\r\nline two\n\0end", 24);
    for (int i = 0; i < 3000; ++i) bytes.append(static_cast<char>(i % 256));
    return bytes;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FtpTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto env = testenv::FtpEnv();
        ASSERT_FALSE(env.value("FTP_PORT").isEmpty()) << "the test FTP server is not running";
        Account.Host = env.value("FTP_HOST");
        Account.Port = env.value("FTP_PORT").toInt();
        Account.User = env.value("FTP_USER").toUtf8();
        Account.Password = env.value("FTP_PASSWORD").toUtf8();
        Account.ConnectTimeoutMs = 5000;
        Home = env.value("FTP_HOME");
        Root = env.value("FTP_ROOT");
        // The temporary folder holds the local source and target files and is removed with the
        // fixture.
        ASSERT_TRUE(Local.isValid());
    }

    FtpAccount Account;
    QString Home;  // local folder of the account's login folder
    QString Root;  // local folder of the server's "/"
    QTemporaryDir Local;
};

}  // namespace

TEST_F(FtpTransportTest, UploadDownloadDeleteKeepBytesAndTellRelativeFromAbsolute) {
    // The process id keeps names apart when several runs share the server.
    const QString unique = QString::number(QCoreApplication::applicationPid());
    struct Case {
        QString Remote;      // as the server is asked
        QString ServerFile;  // where it lands, below Home or Root
        bool BelowRoot;
    };
    const Case cases[] = {
        {"plain-" + unique + ".bin", "plain-" + unique + ".bin", false},
        {"/abs-" + unique + ".bin", "abs-" + unique + ".bin", true},
        {"Ąžuolas ir #50% čia-" + unique + ".pdf", "Ąžuolas ir #50% čia-" + unique + ".pdf", false},
        {"sub-" + unique + "/nested.bin", "sub-" + unique + "/nested.bin", false},
    };
    const QByteArray content = AllByteValues();
    const QString source = Local.filePath("source.bin");
    WriteFile(source, content);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Remote.toStdString());
        // A name without a leading slash resolves under Home, and one with a slash under Root.
        // That is where the uploaded bytes are read back directly.
        const QString onServer = (c.BelowRoot ? Root : Home) + "/" + c.ServerFile;
        QDir().mkpath(QFileInfo(onServer).absolutePath());  // folders are not created by the client
        const QByteArray remote = c.Remote.toUtf8();

        QString error;
        ASSERT_TRUE(FtpTransport::Upload(Account, source, remote, &error)) << error.toStdString();
        EXPECT_EQ(ReadFile(onServer), content);

        const QString target = Local.filePath("target.bin");
        // The target already exists with other content, so the download must replace it, not
        // append to it.
        WriteFile(target, "an older file that the download replaces");
        ASSERT_TRUE(FtpTransport::Download(Account, remote, target, &error)) << error.toStdString();
        EXPECT_EQ(ReadFile(target), content);

        ASSERT_TRUE(FtpTransport::Delete(Account, remote, &error)) << error.toStdString();
        EXPECT_FALSE(QFile::exists(onServer));
        // The file is already deleted, so a second Delete must report failure.
        EXPECT_FALSE(FtpTransport::Delete(Account, remote, &error));  // gone already
    }
}

TEST_F(FtpTransportTest, FailedDownloadLeavesTheLocalFileAsItWas) {
    const QString target = Local.filePath("keep.txt");
    WriteFile(target, "precious");
    QString error;
    EXPECT_FALSE(FtpTransport::Download(Account, "no-such-object.txt", target, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadFile(target), "precious");
    // Hidden files are listed too, so a partial or temporary download file left behind would show
    // up.
    EXPECT_EQ(QDir(Local.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.txt"});  // no leftovers
}

TEST_F(FtpTransportTest, WrongPasswordFailsWithoutNamingIt) {
    Account.Password = "Wrong-Secret-7";
    const QString target = Local.filePath("x.txt");
    // The file exists, so the failure can come only from the login.
    WriteFile(Home + "/exists.txt", "x");
    QString error;
    EXPECT_FALSE(FtpTransport::Download(Account, "exists.txt", target, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains("Wrong-Secret-7"));
    // A failed login must not create the target file.
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(FtpTransportTest, NamesThatCouldChangeTheCommandOrLeaveTheFolderAreRefused) {
    WriteFile(Root + "/victim.txt", "keep me");
    WriteFile(Home + "/victim.txt", "keep me");
    // Refused: an empty name, names carrying CR LF or LF that would start another command line,
    // names with a ".." segment that climbs out of the folder, and a tab.
    const QByteArray refused[] = {
        "",         "victim.txt\r\nDELE /victim.txt", "x\nDELE victim.txt", "../victim.txt", "a/../../victim.txt", "..",
        "tab\there"};
    for (const QByteArray& name : refused) {
        EXPECT_FALSE(FtpTransport::IsSafeRemotePath(name)) << name.toStdString();
        EXPECT_FALSE(FtpTransport::Delete(Account, name)) << name.toStdString();
    }
    EXPECT_EQ(ReadFile(Root + "/victim.txt"), "keep me");
    EXPECT_EQ(ReadFile(Home + "/victim.txt"), "keep me");
    // Two dots inside a segment or at its start are allowed; only a whole ".." segment is refused.
    for (const QByteArray name : {"a..b.txt", "..hidden", "dir/file.pdf", "/abs/x"})
        EXPECT_TRUE(FtpTransport::IsSafeRemotePath(name)) << name.toStdString();
}

TEST_F(FtpTransportTest, HostMustBeAPlainNameOrAddress) {
    WriteFile(Home + "/h.txt", "h");
    // Each host carries a path, credentials, a scheme, a space or nothing, and each must make
    // Download fail.
    for (const QString host : {"", "127.0.0.1/other", "user:pw@127.0.0.1", "ftp://127.0.0.1", "127.0.0.1 x"}) {
        Account.Host = host;
        QString error;
        EXPECT_FALSE(FtpTransport::Download(Account, "h.txt", Local.filePath("h.txt"), &error)) << host.toStdString();
    }
}
