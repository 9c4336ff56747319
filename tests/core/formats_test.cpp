/*
 * Checks Global's formatting helpers with table-driven cases: SQL date and time text from a
 * TDateTime, UrlEncode, HtmlColorText's reading of decimal colour numbers, SplitText, ClearFolder
 * and DateWithMonthName. Each test lists inputs with their expected outputs and compares every
 * one. ClearFolder works inside the program folder that testenv::ProgramFolder sets up. The
 * month-name test also changes App().LanguageCode and restores it at the end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/App.h"
#include "core/GlobalFormats.h"
#include "support/ProgramFolder.h"

// Milliseconds are dropped, not rounded: 08:05:09.700 prints as 08:05:09, and 23:59:59.999 stays
// on 31 December instead of rolling over to the next day.
TEST(GlobalFormats, SqlDateTimeFormatsDropFractionsOfASecond) {
    const struct {
        TDateTime value;
        const char* date;
        const char* time;
    } cases[] = {
        {TDateTime::Encode(2024, 3, 5, 8, 5, 9, 700), "2024-03-05", "08:05:09"},
        {TDateTime::Encode(2024, 12, 31, 23, 59, 59, 999), "2024-12-31", "23:59:59"},
        {TDateTime(0.0), "1899-12-30", "00:00:00"},
        {TDateTime(0.5), "1899-12-30", "12:00:00"},  // a time column: a fraction of a day
        {TDateTime(-1.25), "1899-12-29", "06:00:00"},
        {TDateTime::Encode(999, 1, 2, 13, 0, 0), "0999-01-02", "13:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Global::SqlDate(c.value), QString::fromLatin1(c.date));
        EXPECT_EQ(Global::SqlTime(c.value), QString::fromLatin1(c.time));
        // SqlDateTime must equal the date and the time joined by a single space.
        EXPECT_EQ(Global::SqlDateTime(c.value), QString::fromLatin1(c.date) + ' ' + QString::fromLatin1(c.time));
    }
}

TEST(GlobalFormats, UrlEncodeIsBase64OfUtf8WithReservedCharactersPercentEncoded) {
    const struct {
        QString value;
        const char* encoded;
    } cases[] = {
        {QString(), ""},
        {QStringLiteral("abc"), "YWJj"},
        {QStringLiteral("ab"), "YWI%3D"},
        {QStringLiteral("a"), "YQ%3D%3D"},
        {QStringLiteral(">>>???"), "Pj4%2BPz8%2F"},
        {QStringLiteral("Žemaitė Šiaulytė"), "xb1lbWFpdMSXIMWgaWF1bHl0xJc%3D"},
        {QStringLiteral("http://x.lt/a?b=1&c=2"), "aHR0cDovL3gubHQvYT9iPTEmYz0y"},
    };
    for (const auto& c : cases) EXPECT_EQ(Global::UrlEncode(c.value), QString::fromLatin1(c.encoded)) << c.encoded;
}

TEST(GlobalFormats, HtmlColorTextTakesTheLow24BitsOfADecimalColour) {
    const struct {
        const char* colour;
        const char* code;
    } cases[] = {
        {"-65536", "#ff0000"},  // top byte set: the same red as 16711680
        {"16711680", "#ff0000"}, {"255", "#0000ff"},        {" 65280\t", "#00ff00"},
        {"-1", "#ffffff"},       {"2147483647", "#ffffff"}, {"-2147483648", "#000000"},
        {"0", "#000000"},        {"", "#000000"},           {"4294967296", "#000000"},  // beyond 32 bits: no number
        {"0x10", "#000000"},     {"red", "#000000"},        {"12abc", "#000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Global::HtmlColorText(QStringLiteral("7"), QString::fromLatin1(c.colour), false),
                  QStringLiteral("<font COLOR = \"%1\">7</font>").arg(QString::fromLatin1(c.code)))
            << c.colour;
    }
    // With the bold flag set, the text is wrapped in <b> inside the font tag.
    EXPECT_EQ(Global::HtmlColorText(QStringLiteral("7"), QStringLiteral("-65536"), true),
              QStringLiteral("<font COLOR = \"#ff0000\"><b>7</b></font>"));
}

TEST(GlobalFormats, SplitTextCollapsesDelimiterRunsAndKeepsPiecesThatTrimToEmpty) {
    const struct {
        QString text;
        QString delimiters;
        QStringList items;
    } cases[] = {
        {QStringLiteral(" 9, 10 ,,8"), QStringLiteral(","), {"9", "10", "8"}},
        {QStringLiteral(",,a,,"), QStringLiteral(","), {"a"}},
        {QStringLiteral(",,,"), QStringLiteral(","), {}},
        {QStringLiteral("9, ,8"), QStringLiteral(","), {"9", "", "8"}},
        {QStringLiteral("5;6 7"), QStringLiteral("; "), {"5", "6", "7"}},
        {QStringLiteral("\x01"
                        "a b\t"),
         QStringLiteral(","),
         {"a b"}},
        {QString(), QStringLiteral(","), {}},
        {QStringLiteral("a,b"), QString(), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Global::SplitText(c.text, c.delimiters), c.items) << c.text.toStdString();
}

TEST(GlobalFormats, ClearFolderDeletesFilesOnlyAndKeepsSubFolders) {
    testenv::ProgramFolder folder;
    folder.Write("TempData/a.pdf", "a");
    folder.Write("TempData/.hidden", "h");
    folder.Write("TempData/sub/inner.txt", "i");
    folder.Write("outside.txt", "o");
    // A symlink to a file outside the folder shows whether clearing follows links.
    ASSERT_TRUE(QFile::link(folder.File("outside.txt"), folder.File("TempData/link.txt")));

    // The folder is named relative to the program folder, in the same way the test's folder.File
    // paths are.
    Global::ClearFolder(QStringLiteral("TempData"));

    EXPECT_EQ(QDir(folder.File("TempData")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"sub"});
    EXPECT_TRUE(QFile::exists(folder.File("TempData/sub/inner.txt")));
    EXPECT_EQ(folder.Read("outside.txt"), QByteArray("o"));  // a link goes, its target stays

    // A folder that does not exist is neither created nor reported.
    Global::ClearFolder(QStringLiteral("Missing"));  // nothing to do, nothing reported
    EXPECT_FALSE(QFile::exists(folder.File("Missing")));
}

TEST(GlobalFormats, DateWithMonthNameUsesTheLanguageOfTheProgram) {
    const TDateTime day = TDateTime::Encode(2026, 12, 13, 8, 5);
    const struct {
        const char* language;
        const char* format;
        const char* expected;
    } cases[] = {
        {"LT-LT", "yyyy 'm.' MMMM d 'd.'", "2026 m. gruodžio 13 d."},
        {"EN-GB", "yyyy 'm.' MMMM d 'd.'", "2026 m. December 13 d."},
        {"LT-LT", "yyyy MMMM d   hh:mm", "2026 gruodžio 13   08:05"},
        {"EN-GB", "yyyy MMMM d   hh:mm", "2026 December 13   08:05"},
        {"", "yyyy MMMM d", "2026 December 13"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Global::DateWithMonthName(day, QString::fromUtf8(c.format), QString::fromUtf8(c.language)),
                  QString::fromUtf8(c.expected))
            << c.language << " " << c.format;

    // Without a language argument, App().LanguageCode decides the language; it is saved and
    // restored so later tests see the original.
    const QString saved = App().LanguageCode;
    App().LanguageCode = QStringLiteral("LT-LT");
    EXPECT_EQ(Global::DateWithMonthName(TDateTime::Encode(2026, 1, 5), QStringLiteral("MMMM")),
              QStringLiteral("sausio"));
    App().LanguageCode = saved;
}
