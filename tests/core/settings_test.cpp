/*
 * Tests the settings object against a throwaway program folder. It reads the 22-line config file
 * by line position and falls back to defaults for missing, malformed or out-of-range values. It
 * writes the file back in the Windows-1257 code page, and it reads and writes a separate
 * three-value participation file. Each test builds a fresh Fixture, so every object starts from
 * its constructor's defaults and an empty folder. Failure cases check the returned codes 1 and 2
 * and that old files survive: a file where the folder belongs, a directory where the file belongs,
 * and a file-size limit standing in for a full disk.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <memory>

#include "core/Nustatymai.h"
#include "support/ProgramFolder.h"

namespace {

// A settings file of 22 lines: headers "h1".."h21" (any text is accepted) and the values given
// for the even lines 2, 4, ..., 22; a value missing from the list is left out with its line.
QByteArray SettingsFile(const QList<QByteArray>& values, const QByteArray& lineBreak = "\n") {
    QByteArray bytes;
    for (int i = 0; i < values.size(); ++i)
        bytes += "h" + QByteArray::number(2 * i + 1) + lineBreak + values[i] + lineBreak;
    return bytes;
}

// Values are in file order: 0 is LastGuiMode, 1 the auto-refresh flag, 2 the language, 3 the
// message flag, 4 the update address, 5 and 6 the two tab sheets, 7 and 8 the report format and
// extension, 9 the interval and 10 the current-semester flag, as the write test's output confirms.
const QList<QByteArray> FullValues = {"2",   "1",    "EN-GB", "1", "http://upd.example/u", "Pamokos", "Namu_darbai",
                                      "XLS", ".xls", "15",    "0"};

// While it lives, no file of the process grows beyond bytes: a write past them fails as on a full
// disk (the signal that would stop the process is ignored meanwhile).
class FileSizeLimit {
public:
    // Only the soft limit is lowered and the hard limit is kept from Saved, so the destructor can
    // raise it again. SIGXFSZ is ignored before the limit is set, so an oversized write returns an
    // error instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &Saved);
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = Saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limit and then the previous SIGXFSZ handler, so later writes in the
    // process run uncapped.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &Saved);
        std::signal(SIGXFSZ, OldHandler);
    }
    // Copying is removed because two copies would each restore the limit and handler on
    // destruction.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit Saved{};
    void (*OldHandler)(int) = nullptr;
};

struct Fixture {
    testenv::ProgramFolder folder;
    // Held by pointer so tests can destroy the object early with reset, which makes it write its
    // file. The name "Config" and number 7 give the file Config/Config_7.ini inside the folder.
    std::unique_ptr<Nustatymai> settings = std::make_unique<Nustatymai>(folder.Path(), QStringLiteral("Config"), 7);
};

}  // namespace

TEST(Nustatymai, MissingFolderAndFilesGiveDefaultsAndTheFolderIsCreated) {
    Fixture f;
    EXPECT_EQ(f.settings->FileName, QStringLiteral("Config_7.ini"));
    // 1 means the file was not there, yet the call still creates the Config folder, as checked
    // next.
    EXPECT_EQ(f.settings->ReadConfig(), 1);
    EXPECT_TRUE(QFileInfo(f.folder.File("Config")).isDir());
    // With no participation file the participation fields keep their defaults, checked at the end.
    f.settings->ReadParticipation();

    const Nustatymai& s = *f.settings;
    EXPECT_EQ(s.LastGuiMode, 1);
    EXPECT_FALSE(s.AutoRefreshCalendar);
    EXPECT_EQ(s.ClientGroup, QString());
    EXPECT_EQ(s.Language, QStringLiteral("LT-LT"));
    EXPECT_EQ(s.LanguageFile, QStringLiteral("LT-LT.lang"));
    EXPECT_FALSE(s.ShowMsgAboutReceivedMessages);
    EXPECT_EQ(s.UpdateAddress, QString());
    EXPECT_EQ(s.TimeTableInterval, 5);
    EXPECT_EQ(s.DefaultReportFormat, QStringLiteral("PDF"));
    EXPECT_EQ(s.DefaultReportFormatExtension, QStringLiteral(".pdf"));
    EXPECT_EQ(s.DefaultDienynasTabSheet, QStringLiteral("Vertinimai"));
    EXPECT_EQ(s.DefaultVesmarTabSheet, QStringLiteral("Dienos_Lankomumas"));
    EXPECT_TRUE(s.UseCurrentSemesterInDienynai);
    EXPECT_FALSE(s.ParticipateFunctionUsed);
    EXPECT_FALSE(s.ParticipateStartFromEducator);
    EXPECT_EQ(s.ParticipateTkList, QStringLiteral("0"));
}

TEST(Nustatymai, ReadsValuesByLinePositionWhateverTheHeadersAndLineBreaks) {
    // LF and CRLF files must give identical values. Each pass builds its own Fixture, so the
    // second run sees no file left by the first.
    for (const QByteArray& lineBreak : {QByteArray("\n"), QByteArray("\r\n")}) {
        Fixture f;
        f.folder.Write("Config/Config_7.ini", SettingsFile(FullValues, lineBreak));
        // Only the first line of ClientGroup.ini is used. Trailing spaces, tab and CR are trimmed,
        // the two leading spaces are kept, and the non-ASCII byte is decoded to the letter the
        // expectation shows.
        f.folder.Write("ClientGroup.ini",
                       "  Vilniaus \xE8"
                       "iurlionio \t\r\nsecond line\n");
        // Set true beforehand so the check below proves ReadConfig resets the flag rather than
        // leaving it untouched.
        f.settings->AutoRefreshCalendar = true;
        ASSERT_EQ(f.settings->ReadConfig(), 0);

        const Nustatymai& s = *f.settings;
        EXPECT_EQ(s.ClientGroup, QStringLiteral("  Vilniaus čiurlionio"));
        EXPECT_EQ(s.LastGuiMode, 2);
        EXPECT_FALSE(s.AutoRefreshCalendar);  // "1" in the file is never taken
        EXPECT_EQ(s.Language, QStringLiteral("EN-GB"));
        EXPECT_EQ(s.LanguageFile, QStringLiteral("EN-GB.lang"));
        EXPECT_TRUE(s.ShowMsgAboutReceivedMessages);
        EXPECT_EQ(s.UpdateAddress, QStringLiteral("http://upd.example/u"));
        EXPECT_EQ(s.DefaultDienynasTabSheet, QStringLiteral("Pamokos"));
        EXPECT_EQ(s.DefaultVesmarTabSheet, QStringLiteral("Namu_darbai"));
        EXPECT_EQ(s.DefaultReportFormat, QStringLiteral("XLS"));
        EXPECT_EQ(s.DefaultReportFormatExtension, QStringLiteral(".xls"));
        EXPECT_EQ(s.TimeTableInterval, 15);
        EXPECT_FALSE(s.UseCurrentSemesterInDienynai);
    }
}

TEST(Nustatymai, OutOfRangeOrBrokenNumbersAndFlagsFallBack) {
    // Each case swaps four values into an otherwise full file. Mode "7", "0", "-2" and "x" fall
    // back to 1 while "3" stays. Interval "0", "120" and "abc" fall back to 5 while "1" and "99"
    // stay. A flag is true only for a "1" after trimming, so "01", "yes" and "true" read false,
    // and an empty current-semester line reads false rather than its default true.
    const struct {
        QByteArray mode, interval, showMsg, currentSemester;
        int expectMode, expectInterval;
        bool expectShowMsg, expectCurrentSemester;
    } cases[] = {
        {"7", "0", "yes", "1 ", 1, 5, false, true}, {"3", "120", "01", "true", 3, 5, false, false},
        {"x", "abc", "1", "0", 1, 5, true, false},  {"0", "99", "", "1", 1, 99, false, true},
        {"-2", "1", "1\t", "", 1, 1, true, false},
    };
    for (const auto& c : cases) {
        Fixture f;
        QList<QByteArray> values = FullValues;
        values[0] = c.mode;
        values[3] = c.showMsg;
        values[9] = c.interval;
        values[10] = c.currentSemester;
        f.folder.Write("Config/Config_7.ini", SettingsFile(values));
        ASSERT_EQ(f.settings->ReadConfig(), 0);
        // The raw value streamed after each check names the failing case in the test output.
        EXPECT_EQ(f.settings->LastGuiMode, c.expectMode) << c.mode.constData();
        EXPECT_EQ(f.settings->TimeTableInterval, c.expectInterval) << c.interval.constData();
        EXPECT_EQ(f.settings->ShowMsgAboutReceivedMessages, c.expectShowMsg) << c.showMsg.constData();
        EXPECT_EQ(f.settings->UseCurrentSemesterInDienynai, c.expectCurrentSemester) << c.currentSemester.constData();
    }
}

TEST(Nustatymai, OnlyAPlainLanguageCodeNamesTheLanguageFile) {
    // The language is taken only when it is a bare code. Empty or blank values, and values with
    // slashes, backslashes or dot segments, fall back to LT-LT, and LanguageFile follows Language
    // with ".lang" appended.
    const struct {
        QByteArray value;
        const char* language;
    } cases[] = {
        {"EN-GB", "EN-GB"},     {"", "LT-LT"},          {"  ", "LT-LT"}, {"../../etc/passwd", "LT-LT"},
        {"sub/EN-GB", "LT-LT"}, {"..\\EN-GB", "LT-LT"},
    };
    for (const auto& c : cases) {
        Fixture f;
        QList<QByteArray> values = FullValues;
        values[2] = c.value;
        f.folder.Write("Config/Config_7.ini", SettingsFile(values));
        ASSERT_EQ(f.settings->ReadConfig(), 0);
        EXPECT_EQ(f.settings->Language, QString::fromLatin1(c.language)) << c.value.constData();
        EXPECT_EQ(f.settings->LanguageFile, QString::fromLatin1(c.language) + ".lang") << c.value.constData();
    }
}

TEST(Nustatymai, AFileCutAfterLine15ReadsTheMissingValueAsEmptyOnlyAfterALineBreak) {
    const QByteArray firstSeven = SettingsFile(FullValues.mid(0, 7));
    const struct {
        QByteArray tail;
        const char* reportFormat;
    } cases[] = {
        {"=== Default Report format\n", ""},   // the line break starts line 16, read as empty
        {"=== Default Report format", "PDF"},  // the file ends inside line 15
    };
    for (const auto& c : cases) {
        Fixture f;
        f.folder.Write("Config/Config_7.ini", firstSeven + c.tail);
        ASSERT_EQ(f.settings->ReadConfig(), 0);
        EXPECT_EQ(f.settings->DefaultVesmarTabSheet, QStringLiteral("Namu_darbai"));
        EXPECT_EQ(f.settings->DefaultReportFormat, QString::fromLatin1(c.reportFormat));
        EXPECT_EQ(f.settings->DefaultReportFormatExtension, QStringLiteral(".pdf"));
        EXPECT_EQ(f.settings->TimeTableInterval, 5);
        EXPECT_TRUE(f.settings->UseCurrentSemesterInDienynai);
    }
}

TEST(Nustatymai, WritesTwentyTwoLinesInWindows1257AndReadsThemBack) {
    Fixture f;
    Nustatymai& s = *f.settings;
    s.LastGuiMode = 3;
    // Set true yet written as 0 below: the flag is not saved from memory, and reading back resets
    // it.
    s.AutoRefreshCalendar = true;
    s.Language = QStringLiteral("EN-GB");
    s.ShowMsgAboutReceivedMessages = true;
    // Non-ASCII letters check the code page. Letters it covers become single bytes, while я on the
    // Vesmar tab sheet has no place in it and is written as ?.
    s.UpdateAddress = QStringLiteral("http://atnaujinimai.lt/ąčę");
    s.DefaultDienynasTabSheet = QStringLiteral("Žinutės");
    s.DefaultVesmarTabSheet = QStringLiteral("Namų_darbai я");
    s.DefaultReportFormat = QStringLiteral("RTF");
    s.DefaultReportFormatExtension = QStringLiteral(".rtf");
    s.TimeTableInterval = 45;
    s.UseCurrentSemesterInDienynai = false;
    ASSERT_EQ(s.WriteConfig(), 0);

    // Each setting is written as a "=== " header line and a value line, eleven pairs in fixed
    // order. ClientGroup and LanguageFile are not written.
    EXPECT_EQ(f.folder.Read("Config/Config_7.ini"),
              QByteArray("=== FVesmar, Last GUI Mode\n3\n"
                         "=== FVesmar, Auto refresh calendar\n0\n"
                         "=== FVesmar, LNG\nEN-GB\n"
                         "=== Show msg about received messages\n1\n"
                         "=== Address where client look for updates\nhttp://atnaujinimai.lt/\xE0\xE8\xE6\n"
                         "=== Default FDienynas TabSheet\n\xDEinut\xEBs\n"
                         "=== Default FVesmar TabSheet\nNam\xF8_darbai ?\n"
                         "=== Default Report format\nRTF\n"
                         "=== Default Report format extension\n.rtf\n"
                         "=== Default TimeTable interval size in minutes\n45\n"
                         "=== Use current semester in dienynai\n0\n"));

    // A second object over the same folder reads the file just written, so the round trip goes
    // through the disk and not through memory.
    Nustatymai back(f.folder.Path(), QStringLiteral("Config"), 7);
    back.AutoRefreshCalendar = true;
    ASSERT_EQ(back.ReadConfig(), 0);
    EXPECT_EQ(back.LastGuiMode, 3);
    EXPECT_FALSE(back.AutoRefreshCalendar);
    EXPECT_EQ(back.Language, s.Language);
    EXPECT_EQ(back.LanguageFile, QStringLiteral("EN-GB.lang"));
    EXPECT_TRUE(back.ShowMsgAboutReceivedMessages);
    EXPECT_EQ(back.UpdateAddress, s.UpdateAddress);
    EXPECT_EQ(back.DefaultDienynasTabSheet, s.DefaultDienynasTabSheet);
    EXPECT_EQ(back.DefaultVesmarTabSheet, QStringLiteral("Namų_darbai ?"));  // я is not in the code page
    EXPECT_EQ(back.DefaultReportFormat, s.DefaultReportFormat);
    EXPECT_EQ(back.DefaultReportFormatExtension, s.DefaultReportFormatExtension);
    EXPECT_EQ(back.TimeTableInterval, 45);
    EXPECT_FALSE(back.UseCurrentSemesterInDienynai);
}

TEST(Nustatymai, EmptyLanguageIsWrittenAsTheDefaultAndDeletionWritesTheFile) {
    Fixture f;
    f.settings->Language.clear();
    // Renumbering to 12 moves the target file. The reset then destroys the object, whose
    // destructor writes Config_12.ini.
    f.settings->SetFileName(QStringLiteral("Config"), 12);
    f.settings.reset();
    const QList<QByteArray> lines = f.folder.Read("Config/Config_12.ini").split('\n');
    ASSERT_EQ(lines.size(), 23);  // 22 lines, each ended by a line break
    // lines[5] is the sixth line, the language value, written as LT-LT even though Language was
    // cleared.
    EXPECT_EQ(lines[5], QByteArray("LT-LT"));
}

TEST(Nustatymai, AConfigFolderThatCannotBeMadeLeavesTheSettingsInMemory) {
    Fixture f;
    // A plain file named Config blocks creating the folder, so each write and the read below
    // return 1.
    f.folder.Write("Config", "a file where the folder should be");
    f.settings->TimeTableInterval = 30;
    f.settings->ParticipateFunctionUsed = true;
    EXPECT_EQ(f.settings->WriteConfig(), 1);
    EXPECT_EQ(f.settings->WriteParticipation(), 1);
    // The failed writes leave the in-memory values as they were set.
    EXPECT_EQ(f.settings->TimeTableInterval, 30);
    EXPECT_TRUE(f.settings->ParticipateFunctionUsed);
    EXPECT_EQ(f.settings->ReadConfig(), 1);
    f.settings.reset();  // the write on deletion fails quietly
    EXPECT_EQ(f.folder.Read("Config"), QByteArray("a file where the folder should be"));
}

// A disk that fills up half way through a write (the file size limit stands in for it, and
// holds for root too) leaves both files as they were, byte for byte, and the write reports it.
TEST(Nustatymai, AWriteCutShortByAFullDiskLeavesTheOldFileByteForByte) {
    Fixture f;
    const QByteArray oldConfig = SettingsFile(FullValues);
    // Headers here are arbitrary; only the survival of these exact bytes after the failed write
    // matters.
    const QByteArray oldParticipation = "=== a\n1\n=== b\n0\n=== c\n5,7\n";
    f.folder.Write("Config/Config_7.ini", oldConfig);
    f.folder.Write("Config/Config_UseDefaultParticipation.ini", oldParticipation);
    ASSERT_EQ(f.settings->ReadConfig(), 0);
    f.settings->ReadParticipation();
    // 300 characters push each new file past the 40-byte limit set below, so both writes fail part
    // way through.
    f.settings->UpdateAddress = QString(300, QLatin1Char('u'));
    f.settings->ParticipateTkList = QString(300, QLatin1Char('1'));
    {
        // Scoped so the limit and signal handler are restored before the files are compared and
        // the write is retried.
        FileSizeLimit full(40);
        EXPECT_EQ(f.settings->WriteConfig(), 1);
        EXPECT_EQ(f.settings->WriteParticipation(), 1);
    }
    EXPECT_EQ(f.folder.Read("Config/Config_7.ini"), oldConfig);
    EXPECT_EQ(f.folder.Read("Config/Config_UseDefaultParticipation.ini"), oldParticipation);
    EXPECT_EQ(QDir(f.folder.File("Config")).entryList(QDir::Files).size(), 2);  // no temporary file left
    // Room again: the new settings go in.
    EXPECT_EQ(f.settings->WriteConfig(), 0);
    EXPECT_TRUE(f.folder.Read("Config/Config_7.ini").contains(QByteArray(300, 'u')));
}

TEST(Nustatymai, ASettingsFileThatCannotBeOpenedIsReportedAsUnreadable) {
    Fixture f;
    // A directory at the settings file's path cannot be opened as a file, which ReadConfig reports
    // as 2 while keeping the defaults.
    ASSERT_TRUE(QDir().mkpath(f.folder.File("Config/Config_7.ini")));
    EXPECT_EQ(f.settings->ReadConfig(), 2);
    EXPECT_EQ(f.settings->DefaultReportFormat, QStringLiteral("PDF"));
}

TEST(Nustatymai, ParticipationFileIsReadByPositionAndWrittenBack) {
    Fixture f;
    f.folder.Write("Config/Config_UseDefaultParticipation.ini", "a\n2\nb\nx\nc\n5,7 \n");
    f.settings->ReadParticipation();
    EXPECT_TRUE(f.settings->ParticipateFunctionUsed);        // above 0
    EXPECT_FALSE(f.settings->ParticipateStartFromEducator);  // no number
    EXPECT_EQ(f.settings->ParticipateTkList, QStringLiteral("5,7"));

    f.settings->ParticipateStartFromEducator = true;
    // The written file carries fixed explanatory headers, unlike the arbitrary headers accepted on
    // reading.
    ASSERT_EQ(f.settings->WriteParticipation(), 0);
    EXPECT_EQ(f.folder.Read("Config/Config_UseDefaultParticipation.ini"),
              QByteArray("=== Participate function used //1-yes, 0-no\n1\n"
                         "=== Participate start from educator //1-start from educators first lesson, 0-start from any "
                         "teacher first lesson\n1\n"
                         "=== Participate in TK list //TK list separated by comma. If there is no list or 0, then it "
                         "means all TK\n5,7\n"));

    f.folder.Write("Config/Config_UseDefaultParticipation.ini", "a\n-1\n");
    f.settings->ReadParticipation();
    EXPECT_FALSE(f.settings->ParticipateFunctionUsed);
    EXPECT_FALSE(f.settings->ParticipateStartFromEducator);
    EXPECT_EQ(f.settings->ParticipateTkList, QStringLiteral("0"));
}

TEST(Nustatymai, ParticipateInTkMatchesTheListSkippingBrokenPieces) {
    // Empty and 0 mean every TK. Other lists match only their numeric pieces, skip empty or
    // non-numeric pieces, and match nothing when no piece is valid, as with x.
    const struct {
        const char* list;
        QList<int> yes, no;
    } cases[] = {
        {"5,7", {5, 7}, {6, 1, 13}}, {"", {1, 6, 13}, {}}, {"0", {1, 6, 13}, {}},
        {"5,x,7", {5, 7}, {6}},      {"x", {}, {1, 13}},   {",,12,", {12}, {1}},
    };
    // One object serves all cases; each case sets the list before checking it.
    Fixture f;
    for (const auto& c : cases) {
        f.settings->ParticipateTkList = QString::fromLatin1(c.list);
        for (int tk : c.yes) EXPECT_TRUE(f.settings->ParticipateInTk(tk)) << c.list << " / " << tk;
        for (int tk : c.no) EXPECT_FALSE(f.settings->ParticipateInTk(tk)) << c.list << " / " << tk;
    }
}
