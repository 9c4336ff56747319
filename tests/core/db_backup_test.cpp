/*
 * Tests the connection's Backup and Restore against a fake shell script installed as both the dump
 * and client tools in the MySQLTools subfolder. The fixture writes the script, makes it executable
 * and sets a password that needs escaping. Each test runs Backup or Restore, then reads the files
 * the script left: arguments, option-file copy, working directory and standard input. A "fail"
 * file in that folder makes the script exit with 3.
 */
#include <gtest/gtest.h>
#include <QFile>

#include "db_fixture.h"
#include "support/ProgramFolder.h"

using dbtest::DbTest;

namespace {

// A stand-in for the command-line tools: records its arguments, the option file it was given
// and its standard input, and writes a line to its standard output; it fails when told to.
const QByteArray FakeTool = R"SH(#!/bin/sh
here=$(dirname "$0")
printf '%s\n' "$@" > "$here/args.txt"
case "$1" in --defaults-extra-file=*) cat "${1#--defaults-extra-file=}" > "$here/options.txt" ;; esac
pwd > "$here/cwd.txt"
[ "$(basename "$0")" = mysql ] && cat > "$here/stdin.txt"
echo "-- dump of the school"
[ -f "$here/fail" ] && exit 3
exit 0
)SH";

class DbBackupTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Both names get the same script; it reads standard input only when its basename is mysql.
        for (const char* tool : {"mysqldump", "mysql"}) {
            const QString path = Folder.File(QStringLiteral("MySQLTools/") + tool);
            Folder.Write(QStringLiteral("MySQLTools/") + tool, FakeTool);
            // Without the owner-execute bit the script could not be started as a program.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        // The password the tool must receive, with characters an option file has to escape.
        Conn->Database->Params.UserPassword = QStringLiteral("p\"a\\ss #word");
    }
    // The trailing newline would leave an empty last piece, which SkipEmptyParts drops.
    QStringList Args() const {
        return QString::fromUtf8(Folder.Read("MySQLTools/args.txt")).split('\n', Qt::SkipEmptyParts);
    }

    testenv::ProgramFolder Folder;
};

TEST_F(DbBackupTest, BackupRunsTheDumpToolWithArgumentsAndAPrivatePasswordFile) {
    const DBParams& p = Conn->Database->Params;
    ASSERT_TRUE(Conn->Backup(Folder.File("school.sql"), true));
    const QStringList args = Args();
    ASSERT_FALSE(args.isEmpty());
    // The script copies the option file only when it is the first argument.
    EXPECT_TRUE(args[0].startsWith("--defaults-extra-file="));
    EXPECT_EQ(args.mid(1),
              (QStringList{"--host=" + p.Host, "--port=" + QString::number(p.Port), "--protocol=TCP",
                           "--user=" + p.UserName, "--databases", p.DatabaseName, "--complete-insert",
                           "--add-drop-database", "--routines", "--triggers", "--quick", "--single-transaction"}));
    // The password must never appear on the command line.
    EXPECT_FALSE(args.join(' ').contains("word"));
    // Quotes and backslashes are backslash-escaped and the whole value is double-quoted, so the
    // "#" is not read as a comment.
    EXPECT_EQ(Folder.Read("MySQLTools/options.txt"), QByteArray("[client]\npassword=\"p\\\"a\\\\ss #word\"\n"));
    EXPECT_FALSE(QFile::exists(args[0].section('=', 1)));  // the option file is gone
    EXPECT_EQ(Folder.Read("school.sql"), "-- dump of the school\n");
    // The tool runs with the tools folder as its working directory.
    EXPECT_EQ(QString::fromUtf8(Folder.Read("MySQLTools/cwd.txt")).trimmed(),
              QDir(Folder.File("MySQLTools")).canonicalPath());
}

TEST_F(DbBackupTest, RestoreFeedsTheFileToTheClientTool) {
    Folder.Write("MySQLTools/school.sql", "CREATE TABLE x (a INT);\n");
    // A relative file name is resolved against the tools folder.
    ASSERT_TRUE(Conn->Restore("school.sql", false));  // relative: the tools' folder
    EXPECT_EQ(Folder.Read("MySQLTools/stdin.txt"), "CREATE TABLE x (a INT);\n");
    // Restore passes only the connection arguments, without the dump options or database name.
    EXPECT_EQ(Args().mid(1), (QStringList{"--host=" + Conn->Database->Params.Host,
                                          "--port=" + QString::number(Conn->Database->Params.Port), "--protocol=TCP",
                                          "--user=" + Conn->Database->Params.UserName}));
}

TEST_F(DbBackupTest, FailsWithoutToolConnectionOrSuccess) {
    // The script still writes its output line, then exits with 3.
    Folder.Write("MySQLTools/fail", "");
    EXPECT_FALSE(Conn->Backup(Folder.File("a.sql"), true));  // the tool reported an error

    QFile::remove(Folder.File("MySQLTools/fail"));
    // With the client tool gone, Restore has nothing to run.
    QFile::remove(Folder.File("MySQLTools/mysql"));
    EXPECT_FALSE(Conn->Restore(Folder.File("a.sql"), true));

    // Without a session Backup fails even though the dump tool exists.
    Conn->Disconnect();
    EXPECT_FALSE(Conn->Backup(Folder.File("a.sql"), true));
}

}  // namespace
