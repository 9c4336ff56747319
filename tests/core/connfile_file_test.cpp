/*
 * Checks the connection file: one Base64 line that encrypts a record of five values between six
 * markers and a line feed, written in the Windows-1257 code page. Reading is all or nothing, so a
 * refused file leaves the caller's parameters as they were, which the tables check by starting
 * each case from Previous(). Writing gives a file only its owner may read and fails on a folder
 * that does not exist. The key and vector come from a constant that Program.ini can replace, and
 * the openssl enc tool, given the same key, both reads the program's files and makes files the
 * program reads.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/db/Connectionfile.h"
#include "core/db/Tmysqlconnect.h"
#include "support/ProgramFolder.h"

// gtest calls this to print DBParams in failure messages, so a failed EXPECT_EQ shows the five
// values instead of bytes.
void PrintTo(const DBParams& p, std::ostream* os) {
    *os << "{" << p.UserName.toStdString() << ", " << p.UserPassword.toStdString() << ", " << p.Host.toStdString()
        << ", " << p.DatabaseName.toStdString() << ", " << p.Port << "}";
}

namespace {

// The marker placed before the first field and after every field; a record is six markers around
// five fields, then a line feed.
const QByteArray M = "<=102938475=>";

DBParams Sample() {
    DBParams p;
    p.UserName = QStringLiteral("mokytojas");
    // Quotes, a backslash and Lithuanian letters in both cases exercise escaping and the
    // conversion to the code page.
    p.UserPassword = QStringLiteral("O'Br\\ien \"ąčęėįšųūž\" ĄŽ-");
    p.Host = QStringLiteral("db.mokykla.lt");
    p.DatabaseName = QStringLiteral("dienynas");
    p.Port = 3307;
    return p;
}

// Every field differs from Sample() and from every expected value, so an unchanged Previous()
// proves a refused read overwrote nothing.
DBParams Previous() {
    DBParams p;
    p.UserName = QStringLiteral("old");
    p.UserPassword = QStringLiteral("old-pass");
    p.Host = QStringLiteral("old-host");
    p.DatabaseName = QStringLiteral("old-db");
    p.Port = 1234;
    return p;
}

// Runs the openssl command-line tool on input; its standard output.
QByteArray OpenSsl(const QStringList& args, const QByteArray& input) {
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    // A fixed text that matches no expected record makes the test fail readably when openssl
    // cannot start.
    if (!p.waitForStarted(5000)) return "openssl did not start";
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(5000);
    return p.readAllStandardOutput();
}

// The same derived key and vector as the program: triple DES in CFB8, -nosalt so no salt header is
// added, -a -A for Base64 on a single line as the file has, key and vector given as hex.
QStringList OpenSslCipherArgs(bool decrypt) {
    const ConnectionFileKeys keys = DeriveConnectionFileKeys(ConnectionFileKeyConstant());
    return {QStringLiteral("enc"),
            decrypt ? QStringLiteral("-d") : QStringLiteral("-e"),
            QStringLiteral("-des-ede3-cfb8"),
            QStringLiteral("-nosalt"),
            QStringLiteral("-a"),
            QStringLiteral("-A"),
            QStringLiteral("-K"),
            QString::fromLatin1(keys.Key.toHex()),
            QStringLiteral("-iv"),
            QString::fromLatin1(keys.Iv.toHex())};
}

}  // namespace

// The file is one line and does not show the user name in plain text, yet reads back into all five
// values.
TEST(ConnectionFile, RoundTripKeepsAllFiveValues) {
    testenv::ProgramFolder folder;
    const QString path = folder.File("DBConnect.ini");
    ASSERT_TRUE(ConnectionFile::Write(path, Sample()));
    const QByteArray line = folder.Read("DBConnect.ini");
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_FALSE(line.contains("mokytojas"));

    DBParams back;
    ASSERT_TRUE(ConnectionFile::Read(path, back));
    EXPECT_EQ(back, Sample());
}

// A character outside the code page is written as '?', so the password read back differs from the
// one written.
TEST(ConnectionFile, WritesTheRecordInWindows1257) {
    testenv::ProgramFolder folder;
    DBParams p = Sample();
    p.UserPassword = QStringLiteral("ąŽ Ж");  // the Cyrillic letter has no place in the code page
    ASSERT_TRUE(ConnectionFile::Write(folder.File("DBConnect.ini"), p));
    const QByteArray plain = ConnectionFileDecrypt(folder.Read("DBConnect.ini"));
    EXPECT_EQ(plain, M + "mokytojas" + M + "\xe0\xde ?" + M + "db.mokykla.lt" + M + "dienynas" + M + "3307" + M + "\n");

    DBParams back;
    ASSERT_TRUE(ConnectionFile::Read(folder.File("DBConnect.ini"), back));
    EXPECT_EQ(back.UserPassword, QStringLiteral("ąŽ ?"));
}

TEST(ConnectionFile, ParsesRecordsAllOrNothing) {
    // Six markers, four one-letter fields and the line feed around it: a record of 1500 bytes,
    // whose Base64 line is 2000 characters.
    const QByteArray longPassword(1500 - 6 * 13 - 4 - 1, 'p');
    // CFB8 keeps the ciphertext as long as the record, and 1500 bytes are 500 groups of three that
    // Base64 turns into 2000 characters with no padding; the two extra bytes of the next case make
    // 1502 bytes and a longer line.
    const struct {
        const char* Name;
        QByteArray Line;  // the whole first line of the file
        bool Accepted;
        DBParams Expected;
    } cases[] = {
        {"non-numeric port falls back to 3306",
         ConnectionFileEncrypt(M + "u" + M + "p" + M + "h" + M + "d" + M + "33o6" + M + "\n"), true,
         DBParams{"u", "p", "h", "d", 3306}},
        {"empty host becomes localhost", ConnectionFileEncrypt(M + "u" + M + "p" + M + M + "d" + M + "3310" + M + "\n"),
         true, DBParams{"u", "p", "localhost", "d", 3310}},
        {"text after the sixth marker is ignored",
         ConnectionFileEncrypt(M + "u" + M + "p" + M + "h" + M + "d" + M + "1" + M + "\nextra<=102938475=>x"), true,
         DBParams{"u", "p", "h", "d", 1}},
        {"trailing line break and blanks",
         ConnectionFileEncrypt(M + "u" + M + "p" + M + "h" + M + "d" + M + "2" + M + "\n") + " \r\n", true,
         DBParams{"u", "p", "h", "d", 2}},
        {"a 2000-character line is read whole",
         ConnectionFileEncrypt(M + "u" + M + longPassword + M + "h" + M + "d" + M + "5" + M + "\n"), true,
         DBParams{"u", QString::fromLatin1(longPassword), "h", "d", 5}},
        // Two bytes more: the cut takes the line feed and the last character of the sixth marker.
        {"a longer line is cut at 2000 characters",
         ConnectionFileEncrypt(M + "u" + M + longPassword + "pp" + M + "h" + M + "d" + M + "5" + M + "\n"),
         false,
         {}},
        {"no leading marker", ConnectionFileEncrypt("u" + M + "p" + M + "h" + M + "d" + M + "1" + M + "\n"), false, {}},
        {"sixth marker missing", ConnectionFileEncrypt(M + "u" + M + "p" + M + "h" + M + "d" + M + "1\n"), false, {}},
        {"four fields only", ConnectionFileEncrypt(M + "u" + M + "p" + M + "h" + M + "d" + M + "\n"), false, {}},
        {"not Base64", "this is not Base64!", false, {}},
        {"plain text", M + "u" + M + "p" + M + "h" + M + "d" + M + "1" + M, false, {}},
        {"empty line", "", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Guards the table: an empty line can never be an accepted case.
        ASSERT_FALSE(c.Line.isEmpty() && c.Accepted);
        testenv::ProgramFolder folder;
        folder.Write("DBConnect.ini", c.Line);
        DBParams params = Previous();
        // The first read of each case starts from Previous(): accepted gives Expected, refused
        // leaves Previous() untouched.
        EXPECT_EQ(ConnectionFile::Read(folder.File("DBConnect.ini"), params), c.Accepted);
        EXPECT_EQ(params, c.Accepted ? c.Expected : Previous());
    }
}

// A missing file is refused like a bad one and leaves the parameters as they were.
TEST(ConnectionFile, MissingFileIsRefused) {
    testenv::ProgramFolder folder;
    DBParams params = Previous();
    EXPECT_FALSE(ConnectionFile::Read(folder.File("DBConnect.ini"), params));
    EXPECT_EQ(params, Previous());
}

TEST(ConnectionFile, WritesOwnerOnlyAndReplacesTheOldFile) {
    testenv::ProgramFolder folder;
    folder.Write("DBConnect.ini", "old contents that anyone could read");
    // The old file is made readable by group and others before the write, so the check below shows
    // Write resets the permissions.
    QFile::setPermissions(folder.File("DBConnect.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
    ASSERT_TRUE(ConnectionFile::Write(folder.File("DBConnect.ini"), Sample()));
    // The 0x0777 mask keeps the user, group and other bits and drops Qt's separate owner bits;
    // only user read and write may remain.
    EXPECT_EQ(QFileInfo(folder.File("DBConnect.ini")).permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser);
    DBParams back;
    ASSERT_TRUE(ConnectionFile::Read(folder.File("DBConnect.ini"), back));
    EXPECT_EQ(back, Sample());

    // Writing into a folder that does not exist returns false.
    EXPECT_FALSE(ConnectionFile::Write(folder.File("no-such-folder/DBConnect.ini"), Sample()));
}

// An empty folder makes the connection keep its file in the program folder, here the
// ProgramFolder's path; a second connection reads the same file back.
TEST(ConnectionFile, AConnectionWithoutAFolderKeepsItsFileInTheProgramFolder) {
    testenv::ProgramFolder folder;
    TMySQLConnect writer(nullptr, QString());
    writer.Database->Params = Sample();
    ASSERT_TRUE(writer.WriteConnectionFile());
    EXPECT_EQ(writer.ConnectionFilePath(), folder.File("DBConnect.ini"));
    DBParams back;
    ASSERT_TRUE(ConnectionFile::Read(folder.File("DBConnect.ini"), back));
    EXPECT_EQ(back, Sample());

    TMySQLConnect reader(nullptr, QString());
    ASSERT_TRUE(reader.ReadConnectionFile());
    EXPECT_EQ(reader.Database->Params, Sample());
}

TEST(ConnectionFile, KeyConstantComesFromProgramIni) {
    testenv::ProgramFolder folder;
    // The result made with the built-in constant, compared below with the result after Program.ini
    // replaces it.
    const QByteArray builtIn = ConnectionFileEncrypt("same text");
    ASSERT_FALSE(builtIn.isEmpty());
    ASSERT_TRUE(ConnectionFile::Write(folder.File("DBConnect.ini"), Sample()));

    // Program.ini is read again at each call: writing it changes the very next encryption, and the
    // file written with the built-in key is now refused.
    folder.Write("Config/Program.ini", "[Program]\nConnectionFileKey=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n");
    const QByteArray other = ConnectionFileEncrypt("same text");
    ASSERT_FALSE(other.isEmpty());
    EXPECT_NE(other, builtIn);
    DBParams params = Previous();
    EXPECT_FALSE(ConnectionFile::Read(folder.File("DBConnect.ini"), params));
    EXPECT_EQ(params, Previous());

    // A constant of another length gives no key: nothing is written rather than a weak file.
    folder.Write("Config/Program.ini", "[Program]\nConnectionFileKey=SHORT\n");
    EXPECT_TRUE(ConnectionFileEncrypt("same text").isEmpty());
    EXPECT_FALSE(ConnectionFile::Write(folder.File("DBConnect2.ini"), Sample()));
}

// 24 key bytes give the three 8-byte DES keys of triple DES and 8 bytes fill one DES block of
// vector; every key byte is an uppercase hex digit character.
TEST(ConnectionFile, DerivedKeyAndVectorHaveTheirSizes) {
    const ConnectionFileKeys keys = DeriveConnectionFileKeys(ConnectionFileKeyConstant());
    ASSERT_TRUE(keys.Ok);
    EXPECT_EQ(keys.Key.size(), 24);
    EXPECT_EQ(keys.Iv.size(), 8);
    for (const char c : keys.Key) EXPECT_TRUE(QByteArray("0123456789ABCDEF").contains(c));
    // The same 36-character constant as the Program.ini override, with its first letter replaced
    // by one outside ASCII, gives no keys.
    EXPECT_FALSE(DeriveConnectionFileKeys(QStringLiteral("ĄBCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")).Ok);
}

// Both directions: openssl decrypts the program's file into the record in code page bytes, and a
// record encrypted by openssl, as the update server makes it, reads back with the password
// converted to Unicode.
TEST(ConnectionFile, OpenSslToolReadsAndMakesOurFiles) {
    testenv::ProgramFolder folder;
    ASSERT_TRUE(ConnectionFile::Write(folder.File("DBConnect.ini"), Sample()));
    const QByteArray plain = OpenSsl(OpenSslCipherArgs(true), folder.Read("DBConnect.ini"));
    EXPECT_EQ(plain, M + "mokytojas" + M + "O'Br\\ien \"\xe0\xe8\xe6\xeb\xe1\xf0\xf8\xfb\xfe\" \xc0\xde-" + M +
                         "db.mokykla.lt" + M + "dienynas" + M + "3307" + M + "\n");

    // A file made the way the update server makes it.
    const QByteArray record = M + "srv" + M + "p\xe0ss" + M + "10.0.0.5" + M + "school" + M + "3308" + M + "\n";
    folder.Write("DBConnect.ini", OpenSsl(OpenSslCipherArgs(false), record));
    DBParams params;
    ASSERT_TRUE(ConnectionFile::Read(folder.File("DBConnect.ini"), params));
    EXPECT_EQ(params, (DBParams{"srv", QStringLiteral("pąss"), "10.0.0.5", "school", 3308}));
}
