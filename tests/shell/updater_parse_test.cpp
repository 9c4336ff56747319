// The update description's reader and parser and the downloader's arguments: pure logic, no
// server and no program folder.
#include <gtest/gtest.h>

#include "core/GlobalFormats.h"
#include "shell/Programupdater.h"
#include "shell/Updateclient.h"

namespace {

// NextLine returns the text from start up to and including the first CR LF, or up to the end, and
// sets next just past it. Next starts at -5, so a value left unset would show.
TEST(UpdateDescriptionLines, NextLineTakesEachLineWithItsCrLf) {
    struct Case {
        QString text;
        qsizetype start;
        QString line;
        qsizetype next;
    };
    const Case cases[] = {
        {"A|||1\r\nB|||2", 0, "A|||1\r\n", 7},
        {"A|||1\r\nB|||2", 7, "B|||2", 12},
        {"a\rb\nc\r\n", 0, "a\rb\nc\r\n", 7},  // only CR directly followed by LF ends a line
        {"\r\n\r\n", 2, "\r\n", 4},
        {"abc", 3, "", 3},
        {"", 0, "", 0},
    };
    // For a start at the end of the text, as in the "abc" and empty cases, the result is empty and
    // next equals start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " from " + std::to_string(c.start));
        qsizetype next = -5;
        EXPECT_EQ(TFormUpdater::NextLine(c.text, c.start, next), c.line);
        EXPECT_EQ(next, c.next);
    }
}

// Row keeps its state across ParseUpdateLine calls. Each line is split into pieces on runs of
// bars, the first piece names the key, and the INFO value goes on collecting the lines that follow
// it.
TEST(UpdateDescriptionLines, ParserSplitsLikeATokenizerOnBars) {
    TFormUpdater updater;
    // No key has been seen yet, so this line leaves no trace in any field.
    updater.ParseUpdateLine("Text before INFO is dropped\r\n");
    updater.ParseUpdateLine("|||VERSION||||3.2\r\n");          // leading bars and runs of bars
    updater.ParseUpdateLine("DATE|||2024-01-02|||later\r\n");  // pieces after the value ignored
    updater.ParseUpdateLine("FILE|||a\r\n\r\n");               // only the first CR LF goes
    updater.ParseUpdateLine("INFO|||\r\n");
    // While INFO is being collected, a line with bars but no known key adds only its first piece.
    updater.ParseUpdateLine("Second|part\r\n");  // of a line with bars, the key
    updater.ParseUpdateLine("\r\n");
    updater.ParseUpdateLine("INFO|||New\r\n");  // a second INFO replaces the first
    updater.ParseUpdateLine("tail");
    ASSERT_NE(updater.Row, nullptr);
    EXPECT_EQ(updater.Row->Version, "3.2");
    EXPECT_EQ(updater.Row->Date, "2024-01-02");
    EXPECT_EQ(updater.Row->File, "a\r\n");
    // The INFO value keeps the CR LF of its own line, and the keyless "tail" line is appended to
    // it.
    EXPECT_EQ(updater.Row->Info, "New\r\ntail");
}

// REQUIRED is true only for exactly "1". SIZE_BYTES takes only a plain decimal that fits in an
// int, and anything else gives 0. For example, "99999999999" is above 2147483647, so it yields 0.
TEST(UpdateDescriptionLines, RequiredOnlyForOneAndSizeOnlyForADecimalNumber) {
    const std::pair<const char*, bool> required[] = {{"1", true},   {"0", false},  {"yes", false},
                                                     {"11", false}, {" 1", false}, {"", false}};
    for (const auto& [value, expected] : required) {
        SCOPED_TRACE(value);
        TFormUpdater updater;
        updater.ParseUpdateLine(QStringLiteral("REQUIRED|||%1\r\n").arg(value));
        EXPECT_EQ(updater.Row->Required, expected);
    }
    const std::pair<const char*, int> sizes[] = {{"1572864", 1572864}, {"1.5", 0},         {"12 KB", 0}, {"2,5", 0},
                                                 {"abc", 0},           {"99999999999", 0}, {"", 0}};
    for (const auto& [value, expected] : sizes) {
        SCOPED_TRACE(value);
        TFormUpdater updater;
        updater.ParseUpdateLine(QStringLiteral("SIZE_BYTES|||%1\r\n").arg(value));
        EXPECT_EQ(updater.Row->SizeBytes, expected);
    }
}

// The version comes from the build macro VESMAR_VERSION and has four dot-separated parts.
TEST(ProgramVersion, IsFourDecimalNumbersFromTheBuild) {
    EXPECT_EQ(ExeVersion(), QString::fromLatin1(VESMAR_VERSION));
    EXPECT_EQ(ExeVersion().split('.').size(), 4);
}

// The arguments are the process id as text and the program name with one trailing lowercase ".exe"
// removed. Then come the language with only ASCII a to z uppercased and the update address with
// its query appended. For example, "a.exe.exe" loses only its last suffix.
TEST(AppDownloader, ArgumentsCarryNameWithoutExeAndTheLanguageInCapitals) {
    struct Case {
        const char* program;
        const char* language;
        const char* name;
        const char* upperLanguage;
    };
    const Case cases[] = {
        {"Vesmar.exe", "lt-lt", "Vesmar", "LT-LT"},
        {"Vesmar", "En-gb", "Vesmar", "EN-GB"},
        {"a.exe.exe", "lt-LT", "a.exe", "LT-LT"},
        {"Prog.EXE", "lt", "Prog.EXE", "LT"},  // exact case only
        {"x", "lt-ą", "x", "LT-ą"},            // only a to z change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const QStringList args = AppDownloaderArguments(4242, QString::fromUtf8(c.program),
                                                        QString::fromUtf8(c.language), "http://u/x.php", "GR-1");
        ASSERT_EQ(args.size(), 4);
        EXPECT_EQ(args[0], "4242");
        EXPECT_EQ(args[1], QString::fromUtf8(c.name));
        EXPECT_EQ(args[2], QString::fromUtf8(c.upperLanguage));
        // The query starts with "?" and ends with cv, the URL-encoded program version.
        EXPECT_EQ(args[3],
                  "http://u/x.php?cg=R1ItMQ%3D%3D&file=TGF0ZXN0Q3BwVXBkYXRl&cv=" + Global::UrlEncode(ExeVersion()));
    }
}

}  // namespace
