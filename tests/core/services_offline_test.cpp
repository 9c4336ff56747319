// What the file store's and the report server's clients do without a server: scrambling the file
// store's password, and the Base64 the report parameters travel in.
#include <gtest/gtest.h>

#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/services/Tftp.h"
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
