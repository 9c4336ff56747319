/*
 * Runs the TFTP client against a local test FTP server whose files also show as local folders
 * (Home for the login folder, Root for the server's "/"), so every transfer can be checked on
 * disk. The client is given its account only through row 1 of params, which SetAccount rewrites
 * and the client reads through the Query it is passed on each call. The tests cover the join of
 * each folder role with its prefix, byte-exact round trips, host spellings, and calls that must
 * fail and leave local and server files as they were.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/db/Tmysqlquery.h"
#include "core/services/Tftp.h"
#include "services_fixture.h"
#include "support/TestEnv.h"

namespace {

// Gives an empty array when the file cannot be opened, so a missing file fails every comparison
// with non-empty content below.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parent folders are made first because paths such as Home + "/" + lessons + name may not exist
// yet; a failed open writes nothing and reports nothing.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

class TftpTest : public servicestest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        if (HasFatalFailure()) return;
        // The stored hosts carry no port, so the client's port must be set here before any
        // transfer.
        Ftp_.Port = Ftp.value("FTP_PORT").toInt();
        Home = Ftp.value("FTP_HOME");
        Root = Ftp.value("FTP_ROOT");
        // Names of this process only: test processes may share the server.
        Tag = QString::number(QCoreApplication::applicationPid());
        // The lesson prefix ends in "/" but the uploads prefix ends in "ikelta_", so an upload
        // name is glued onto it: "darbas.doc" lands at mokiniai<Tag>/ikelta_darbas.doc.
        SetAccount("FTP://127.0.0.1", TFTP::ScramblePassword(Ftp.value("FTP_PASSWORD").toUtf8()), "pamokos" + Tag + "/",
                   "mokiniai" + Tag + "/ikelta_");
    }

    void SetAccount(const QString& host, const QString& scrambled, const QString& lessonPrefix,
                    const QString& uploadsPrefix) {
        // The update's result is dropped; a failed update shows up only as a failing transfer
        // afterwards.
        servicestest::SetStoreAccount(Db, Ftp, host, scrambled, lessonPrefix, uploadsPrefix);
    }

    TFTP Ftp_;
    QString Home;  // local folder of the account's login folder
    QString Root;  // local folder of the server's "/"
    QString Tag;
};

}  // namespace

TEST_F(TftpTest, EachFolderRoleJoinsItsPrefixAndTheRoundTripKeepsTheBytes) {
    struct Case {
        const char* Role;
        bool ToLessonData;
        bool ToStudentUploads;
        QString LessonPrefix;  // FTPAdresasPamDuom for this case
        QString Name;
        QString OnServer;  // where the object lands
    };
    const QString lessons = "pamokos" + Tag + "/";
    const QString uploads = "mokiniai" + Tag + "/ikelta_";
    // A relative prefix resolves under the login folder (Home), a prefix starting with "/" under
    // the server's root (Root); with both flags set, the lesson prefix is the one used.
    const Case cases[] = {
        {"lesson data", true, false, lessons, "tema.pdf", Home + "/" + lessons + "tema.pdf"},
        {"both flags: lesson data wins", true, true, lessons, "abu.pdf", Home + "/" + lessons + "abu.pdf"},
        {"student uploads, prefix without slash", false, true, lessons, "darbas.doc",
         Home + "/mokiniai" + Tag + "/ikelta_darbas.doc"},
        {"root", false, false, lessons, "nuotrauka" + Tag + ".jpg", Home + "/nuotrauka" + Tag + ".jpg"},
        {"UTF-8 name", true, false, lessons, "Ąžuolų užduotis č.pdf", Home + "/" + lessons + "Ąžuolų užduotis č.pdf"},
        {"absolute prefix", true, false, "/bendri" + Tag + "/", "a.pdf", Root + "/bendri" + Tag + "/a.pdf"},
    };
    // The explicit length of 11 is needed because the literal holds a zero byte; the CR LF and
    // high bytes also make any text-mode transfer visible as changed content.
    QByteArray content("%PDF\r\n\x00\x01\xFE\xFF\n", 11);
    const QString source = Folder.File("source.bin");
    WriteFile(source, content);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Role);
        // Rewritten for each case because LessonPrefix differs between cases and the client reads
        // params anew on each call.
        SetAccount("FTP://127.0.0.1", TFTP::ScramblePassword(Ftp.value("FTP_PASSWORD").toUtf8()), c.LessonPrefix,
                   uploads);
        // The server-side folder is made through the local file system before the upload, so each
        // case checks only where the object lands.
        QDir().mkpath(QFileInfo(c.OnServer).absolutePath());
        ASSERT_TRUE(Ftp_.UploadFile(source, c.Name, Query.get(), c.ToLessonData, c.ToStudentUploads));
        EXPECT_EQ(ReadFile(c.OnServer), content);

        const QString local = Folder.File("back.bin");
        // A stale local copy must be replaced wholly by the downloaded bytes.
        WriteFile(local, "older copy");
        ASSERT_TRUE(Ftp_.DownloadFile(local, c.Name, Query.get(), c.ToLessonData, c.ToStudentUploads));
        EXPECT_EQ(ReadFile(local), content);

        ASSERT_TRUE(Ftp_.DeleteFile(c.Name, Query.get(), c.ToLessonData, c.ToStudentUploads));
        EXPECT_FALSE(QFile::exists(c.OnServer));
    }

    // DownloadFromRoot takes the name with no folder prefix, so the file is placed straight in the
    // login folder.
    WriteFile(Home + "/foto" + Tag + ".jpg", "JFIF");
    ASSERT_TRUE(Ftp_.DownloadFromRoot(Folder.File("foto.jpg"), "foto" + Tag + ".jpg", Query.get()));
    EXPECT_EQ(ReadFile(Folder.File("foto.jpg")), "JFIF");
}

TEST_F(TftpTest, HostIsLowerCasedAndLosesEveryFtpPrefix) {
    const QString scrambled = TFTP::ScramblePassword(Ftp.value("FTP_PASSWORD").toUtf8());
    WriteFile(Home + "/h" + Tag + ".txt", "h");
    for (const QString host : {"127.0.0.1", "ftp://127.0.0.1", "FTP://LocalHost", "Ftp://ftp://LOCALHOST"}) {
        SetAccount(host, scrambled, "", "");
        EXPECT_TRUE(Ftp_.DownloadFile(Folder.File("h.txt"), "h" + Tag + ".txt", Query.get(), false))
            << host.toStdString();
    }
}

TEST_F(TftpTest, FailuresGiveFalseLeaveLocalFilesAndCloseTheCallersQuery) {
    const QString scrambled = TFTP::ScramblePassword(Ftp.value("FTP_PASSWORD").toUtf8());
    const QString local = Folder.File("keep.pdf");
    WriteFile(local, "precious");
    WriteFile(Home + "/victim.txt", "keep me");

    // The caller's open result is gone after any call, successful or not.
    ASSERT_TRUE(Query->Open("SELECT 1;"));
    // The download fails for a name the server lacks; the existing local file keeps its bytes and
    // the listing below, hidden files included, shows no partial or temporary file left beside it.
    EXPECT_FALSE(Ftp_.DownloadFile(local, "missing" + Tag + ".pdf", Query.get(), false));
    EXPECT_FALSE(Query->IsActive());
    EXPECT_EQ(ReadFile(local), "precious");
    EXPECT_EQ(QDir(Folder.Path()).entryList({"*.pdf*", ".*pdf*"}, QDir::Files | QDir::Hidden), QStringList{"keep.pdf"});

    // Names climbing above the login folder, or carrying CR LF followed by a second FTP command,
    // must be refused; victim.txt must still hold its text afterwards.
    for (const QString name : {"../victim.txt", "a/../../victim.txt", "victim.txt\r\nDELE victim.txt"}) {
        EXPECT_FALSE(Ftp_.DeleteFile(name, Query.get(), false)) << name.toStdString();
    }
    EXPECT_EQ(ReadFile(Home + "/victim.txt"), "keep me");

    struct Account {
        const char* Why;
        QString Host;
        QString Scrambled;
    };
    // Three accounts that cannot log in: a wrong password, a stored value UnscramblePassword
    // cannot undo, and an empty host.
    const Account accounts[] = {
        {"wrong password", "127.0.0.1", TFTP::ScramblePassword("Wrong-1")},
        {"password not unscrambled", "127.0.0.1", "%%%"},
        {"no host", "", scrambled},
    };
    for (const Account& a : accounts) {
        SetAccount(a.Host, a.Scrambled, "", "");
        EXPECT_FALSE(Ftp_.DownloadFile(local, "victim.txt", Query.get(), false)) << a.Why;
        EXPECT_EQ(ReadFile(local), "precious") << a.Why;
    }

    SetAccount("127.0.0.1", scrambled, "", "");
    // A null query and, after that, a params table with no rows both leave the client without an
    // account, so it returns false and the local file stays.
    EXPECT_FALSE(Ftp_.DownloadFile(local, "victim.txt", nullptr, false));
    testenv::RootSql(Db, "DELETE FROM params;");
    EXPECT_FALSE(Ftp_.DownloadFile(local, "victim.txt", Query.get(), false));
    EXPECT_EQ(ReadFile(local), "precious");
}
