// What the file store's and the report server's clients do without a server: scrambling the file
// store's password, the name a download proposes, and the Base64 the report parameters travel in.
#include <gtest/gtest.h>

#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/services/Savedownload.h"
#include "core/services/Tftp.h"
#include "platform/FileDialog.h"
#include "support/ProgramFolder.h"

namespace {

TEST(TftpPassword, ScramblingRoundTripsAndFollowsTheKeySetting) {
    testenv::ProgramFolder folder;
    EXPECT_EQ(TFTP::PasswordKey().size(), 36);
    const QByteArray password = "Ftp-Slapt-1 ąž";
    const QString withBuiltInKey = TFTP::ScramblePassword(password);
    EXPECT_NE(withBuiltInKey.toUtf8(), password);
    bool ok = false;
    EXPECT_EQ(TFTP::UnscramblePassword(withBuiltInKey, &ok), password);
    EXPECT_TRUE(ok);

    folder.Write("Config/Program.ini", "[Program]\nFtpPasswordKey=11111111-2222-3333-4444-555555555555\n");
    EXPECT_EQ(TFTP::PasswordKey(), "11111111-2222-3333-4444-555555555555");
    const QString withOtherKey = TFTP::ScramblePassword(password);
    EXPECT_NE(withOtherKey, withBuiltInKey);
    EXPECT_EQ(TFTP::UnscramblePassword(withOtherKey), password);
    EXPECT_NE(TFTP::UnscramblePassword(withBuiltInKey), password);

    EXPECT_TRUE(TFTP::UnscramblePassword("", &ok).isEmpty());
    EXPECT_TRUE(ok);
    TFTP::UnscramblePassword("not base64 at all!", &ok);
    EXPECT_FALSE(ok);
}

// A stored name is what another client wrote: the save dialog proposes only its last part, so
// that it opens where the teacher is and not in a folder the name points to.
TEST(SaveDownloadAs, ProposesTheStoredNamesLastPartOnly) {
    const struct {
        const char* Stored;
        const char* Proposed;
    } cases[] = {
        {"plan.docx", "plan.docx"},
        {"../../x", "x"},
        {"/home/ona/../x", "x"},
        {"C:\\Users\\Ona\\x", "x"},
        {"..\\..\\x", "x"},
        {"dir/x/", "x"},
        {"a/..", ""},
        {"..", ""},
        {".", ""},
        {"", ""},
    };
    FileDialog::InterceptScope seam;
    for (const auto& c : cases) {
        FileDialog::PushAnswer(QStringLiteral("/tmp/chosen"));
        EXPECT_EQ(Global::SaveDownloadAs(nullptr, QString::fromUtf8(c.Stored)), "/tmp/chosen") << c.Stored;
        const auto asked = FileDialog::TakeAsked();
        ASSERT_EQ(asked.size(), 1) << c.Stored;
        EXPECT_EQ(asked[0].Dialog, FileDialog::Kind::Save) << c.Stored;
        EXPECT_EQ(asked[0].SuggestedName, QString::fromUtf8(c.Proposed)) << c.Stored;
    }
}

TEST(ReportBase64, EncodesStandardAndDecodesStrictly) {
    struct Case {
        QByteArray Bytes;
        QByteArray Text;
    };
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg=="}, Case{"\xC4\x85|||\xFF", "xIV8fHz/"}}) {
        EXPECT_EQ(Base64Encode(c.Bytes), c.Text) << c.Bytes.toHex().toStdString();
        EXPECT_EQ(Base64Decode(c.Text), c.Bytes) << c.Text.toStdString();
    }
    // Line feeds and "=" are skipped wherever they are; anything else ends with nothing.
    EXPECT_EQ(Base64Decode("Zm9v\nYmFy\n"), "foobar");
    EXPECT_EQ(Base64Decode("Zm9v=\n=YmFy"), "foobar");
    for (const QByteArray bad : {"Zm9v\r\nYmFy", "Zm9v YmFy", "Zm9v-YmFy", "Zm9v\tYg", "Zm9v_"})
        EXPECT_TRUE(Base64Decode(bad).isEmpty()) << bad.toStdString();
}

}  // namespace
