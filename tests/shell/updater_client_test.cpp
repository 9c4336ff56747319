// The update client against a stand-in update server: the description request and its reading,
// and the downloader's run (the parser and the downloader's arguments: updater_parse_test.cpp).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "core/GlobalFormats.h"
#include "shell/Programupdater.h"
#include "shell/Updateclient.h"
#include "updater_fixture.h"

namespace {

using updatertest::FullReply;
using updatertest::UpdateServerTest;

class UpdateDescription : public UpdateServerTest {
protected:
    bool Check(bool& required) {
        Updater.CurrentVersion = QStringLiteral("3.1.0.7");
        return Updater.CheckForUpdate(required);
    }
    TFormUpdater Updater;
};

TEST_F(UpdateDescription, FullReplyFillsEveryFieldAndAsksWithTheEncodedParameters) {
    Body = FullReply();
    bool required = false;
    ASSERT_TRUE(Check(required));
    EXPECT_TRUE(required);
    ASSERT_NE(Updater.Row, nullptr);
    const TFormUpdater::UpdateRow& row = *Updater.Row;
    EXPECT_EQ(row.File, "setup.exe");
    EXPECT_EQ(row.Version, "3.2.0.41");
    EXPECT_EQ(row.Date, "2024-05-06");
    EXPECT_TRUE(row.Required);
    EXPECT_EQ(row.SizeBytes, 1572864);
    // The INFO line keeps its line break; the lines after it are appended, of the URL line its key.
    EXPECT_EQ(row.Info, "Fixes\r\nFaster start\r\nURL");

    const QString parameters = "&cg=R1ItMQ%3D%3D&file=TGF0ZXN0Q3BwVXBkYXRl&cv=My4xLjAuNw%3D%3D";
    ASSERT_EQ(Server.Requests().size(), 1);
    EXPECT_EQ(QString::fromLatin1(Server.Requests().at(0).Target), "/update.php?debug=0&info=1" + parameters);
    EXPECT_EQ(row.DownloadUrl, Server.Url("/update.php?debug=0&info=0" + parameters));
}

TEST_F(UpdateDescription, OptionalUpdateLeavesRequiredUnset) {
    Body = FullReply("0");
    bool required = true;
    ASSERT_TRUE(Check(required));
    EXPECT_FALSE(required);
}

TEST_F(UpdateDescription, ReplyWithoutUpdateMarkerEmptyOrUnreachableMeansNoUpdate) {
    struct Case {
        const char* name;
        QByteArray body;
        int status;
    };
    QByteArray noMarker = FullReply();
    noMarker.replace("URL|||x\r\n", "");
    const Case cases[] = {
        {"no URL line", noMarker, 200},
        {"empty reply", "", 200},
        {"error page", "<html>404 Not Found</html>", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body = c.body;
        Status = c.status;
        bool required = true;
        EXPECT_FALSE(Check(required));
        EXPECT_FALSE(required);
        EXPECT_EQ(Updater.Row, nullptr);
    }

    // A server that does not answer at all.
    Settings.UpdateAddress = QStringLiteral("http://127.0.0.1:1/update.php");
    bool required = true;
    EXPECT_FALSE(Check(required));
    EXPECT_EQ(Updater.Row, nullptr);
}

TEST_F(UpdateDescription, LeadingByteOrderMarkIsDroppedAndQuestionMarksStay) {
    Body =
        "\xEF\xBB\xBF"
        "FILE|||setup.exe\r\nINFO|||Why? Because.\r\nURL|||x\r\n";
    bool required = false;
    ASSERT_TRUE(Check(required));
    EXPECT_EQ(Updater.Row->File, "setup.exe");
    EXPECT_EQ(Updater.Row->Info, "Why? Because.\r\nURL");
}

TEST_F(UpdateDescription, LetterSplitBetweenTwoReadsStaysWhole) {
    // "ą" is two bytes in UTF-8; put its first byte last in the first 1024 and in the first
    // 2048 bytes, wherever the reads are cut. A letter the 8-bit code page lacks becomes "?".
    QByteArray body = "INFO|||";
    body += QByteArray(1023 - body.size(), 'a') + "\xC4\x85";  // bytes 1023 and 1024
    body += QByteArray(2047 - body.size(), 'b') + "\xC4\x85";  // bytes 2047 and 2048
    body += "\xD0\xB6\r\nURL|||x\r\n";                         // Cyrillic "ж"
    Body = body;
    bool required = false;
    ASSERT_TRUE(Check(required));
    EXPECT_EQ(Updater.Row->Info,
              QString(1016, 'a') + QString::fromUtf8("ą") + QString(1022, 'b') + QString::fromUtf8("ą?\r\nURL"));
}

class AppDownloaderRun : public UpdateServerTest {
protected:
    QString InstallFakeDownloader() {
        const QString target = Folder.File(AppDownloaderProgram);
        QDir().mkpath(QFileInfo(target).path());
        EXPECT_TRUE(QFile::copy(testenv::BuiltProgramDir() + "/fake_downloader", target));
        return QFileInfo(target).path() + "/arguments.txt";
    }
};

TEST_F(AppDownloaderRun, WaitsForTheDownloaderAndHandsOverEveryValueIntact) {
    const QString record = InstallFakeDownloader();
    // Quotes, blanks, percent signs and ampersands would change a shell's command line.
    Settings.UpdateAddress = QStringLiteral("http://h/a b\"&%PATH%.php");
    App().LanguageCode = QStringLiteral("en-gb");

    EXPECT_TRUE(RunAppDownloader());
    // The stand-in writes its record only after a moment: it is there because the call waited.
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(QFileInfo(lines[0]).canonicalFilePath(), QFileInfo(Folder.Path()).canonicalFilePath());
    EXPECT_EQ(lines[1], QString::number(QCoreApplication::applicationPid()));
    EXPECT_EQ(lines[2], QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(lines[3], "EN-GB");
    EXPECT_EQ(lines[4], "http://h/a b\"&%PATH%.php?cg=R1ItMQ%3D%3D&file=TGF0ZXN0Q3BwVXBkYXRl&cv=" +
                            Global::UrlEncode(ExeVersion()));
}

TEST_F(AppDownloaderRun, MissingDownloaderLetsStartUpGoOn) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(RunAppDownloader());
    EXPECT_LT(clock.elapsed(), 2000);
}

}  // namespace
