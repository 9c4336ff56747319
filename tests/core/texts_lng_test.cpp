// Numbered texts: the engine library, language files and Lng.
#include <gtest/gtest.h>
#include <QFile>

#include "core/App.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/Lng.h"
#include "support/ProgramFolder.h"

namespace {

// Each test works in its own Folder. The tests expect Folder to already hold the engine library
// and the Lng/LT-LT.lang and Lng/EN-GB.lang files, because they start the engine and load those
// files without writing them first.
class LanguageTexts : public ::testing::Test {
protected:
    // Stopping the engine after every test leaves App().LangEngine null again. The test without
    // the fixture depends on that, since it asserts that no engine is running.
    void TearDown() override { StopLanguageEngine(); }

    testenv::ProgramFolder Folder;
};

// With no engine, Lng answers with the decimal text of the number it was given. LoadLanguage has
// nothing to load the file into, so it returns false.
TEST(LanguageTextsWithoutEngine, AnswerWithTheNumber) {
    ASSERT_EQ(App().LangEngine, nullptr);
    EXPECT_EQ(Lng(5), "5");
    EXPECT_EQ(Lng(818), "818");
    EXPECT_FALSE(LoadLanguage("EN-GB.lang"));
}

// A text's holes are filled in one pass: a value that holds a hole's mark stays as it is, a hole
// without a value and anything else in braces stay as written.
TEST(FilledText, FillsEveryHoleOnceAndLeavesTheValuesAsTheyAre) {
    // Worked case 1: {0} becomes "A {1}", and that {1} is not filled again with the date. Case 3:
    // only {0} and {1} have values, so {1} becomes "b" while {3}, {x}, {} and the lone brace stay
    // as they are.
    const struct {
        const char* Text;
        QStringList Values;
        const char* Filled;
    } cases[] = {
        {"{0}, born {1}, class {2}", {"A {1}", "2010-01-02", "9a"}, "A {1}, born 2010-01-02, class 9a"},
        {"{0} and {0}", {"x"}, "x and x"},
        {"{1} {3} {x} {} {", {"a", "b"}, "b {3} {x} {} {"},
        {"no holes", {"a"}, "no holes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilledText(QString::fromUtf8(c.Text), c.Values), QString::fromUtf8(c.Filled)) << c.Text;
}

// Without the library file, StartLanguageEngine fails without leaving a half-made engine behind,
// so Lng falls back to the number.
TEST_F(LanguageTexts, MissingLibraryLeavesNoEngine) {
    ASSERT_TRUE(QFile::remove(Folder.File(LangEngineFileName)));
    EXPECT_FALSE(StartLanguageEngine("LT-LT.lang"));
    EXPECT_EQ(App().LangEngine, nullptr);
    EXPECT_EQ(Lng(48), "48");
}

TEST_F(LanguageTexts, LoaderRefusesAMissingExportOrAFileThatIsNoLibrary) {
    Folder.Write("libBroken.so", "not a library");
    LangEngineDLL loader(Folder.Path());
    // A library that loads but lacks the named export must leave both Module and CreateProc null,
    // so a failed Load leaves nothing behind to free or call.
    EXPECT_FALSE(loader.Load(LangEngineFileName, "NoSuchFactory"));
    EXPECT_EQ(loader.Module, nullptr);
    EXPECT_EQ(loader.CreateProc, nullptr);
    // A file with the library's naming pattern but text content is refused the same way.
    EXPECT_FALSE(loader.Load("libBroken.so", LangEngineFactoryName));
    EXPECT_EQ(loader.Module, nullptr);

    ASSERT_TRUE(loader.Load(LangEngineFileName, LangEngineFactoryName));
    ASSERT_NE(loader.CreateProc, nullptr);
    // The factory hands back a new engine. Its GetText returns nullptr for a number it does not
    // know, and Lng turns that case into the number's own text.
    TAbsLangEngine* engine = loader.CreateProc();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->GetText(48), nullptr);  // no language file loaded yet
    // The engine is released before Free, because its code lives in the module that Free unloads.
    engine->Release();
    loader.Free();
    EXPECT_EQ(loader.Module, nullptr);
}

// LoadLanguage swaps the file inside the running engine. Switching back to LT-LT.lang shows that
// each load replaces the texts instead of keeping the first file's texts.
TEST_F(LanguageTexts, SwitchingTheLanguageFileChangesTheTexts) {
    ASSERT_TRUE(StartLanguageEngine("LT-LT.lang"));
    EXPECT_EQ(Lng(48), "Klaida");
    EXPECT_EQ(Lng(54), "Atšaukti");

    EXPECT_TRUE(LoadLanguage("EN-GB.lang"));
    EXPECT_EQ(Lng(48), "Error");
    EXPECT_EQ(Lng(54), "Cancel");

    EXPECT_TRUE(LoadLanguage("LT-LT.lang"));
    EXPECT_EQ(Lng(48), "Klaida");
}

TEST_F(LanguageTexts, MissingLanguageFileKnowsNoText) {
    ASSERT_TRUE(StartLanguageEngine("LT-LT.lang"));
    // When the requested file is missing, the texts of the earlier file are dropped rather than
    // kept: text 48, which LT-LT.lang had, falls back to "48".
    EXPECT_FALSE(LoadLanguage("XX-XX.lang"));
    EXPECT_EQ(Lng(48), "48");
}

TEST_F(LanguageTexts, BackslashNBecomesALineFeed) {
    // The file is written before the engine starts because StartLanguageEngine loads it at once.
    // In these C++ literals "\\n" puts a backslash and an n into the file, while "\n" ends the
    // line.
    Folder.Write("Lng/TEST.lang",
                 "1=one\\ntwo\n"
                 "2=a\\nb\\nc\n"
                 "3=x\\\\ny\n"
                 "4=\n"
                 "6=  kept = as it is  \n"
                 "7=Ąžuolas\\nŠventė\n"
                 "8=\\n\n");
    ASSERT_TRUE(StartLanguageEngine("TEST.lang"));
    // Case 6 shows that the text is everything after the first '=', with its surrounding spaces
    // and any later '=' kept.
    const struct {
        int Number;
        QString Expected;
    } cases[] = {
        {1, "one\ntwo"},
        {2, "a\nb\nc"},
        {3, "x\\\ny"},  // backslash, backslash, n: a backslash and a line feed
        {4, "4"},       // empty text: the number
        {5, "5"},       // missing: the number
        {6, "  kept = as it is  "},
        {7, "Ąžuolas\nŠventė"},
        {8, "\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Lng(c.Number), c.Expected) << "text " << c.Number;
}

TEST_F(LanguageTexts, HostileLanguageFileKeepsItsGoodLines) {
    // The UTF-8 byte-order mark in front of the first line must not spoil the number 10.
    QByteArray file =
        "\xEF\xBB\xBF"
        "10=first after the byte-order mark\n";
    file += "11=" + QByteArray(1 << 20, 'x') + "\n";
    // Lines whose number is not plain decimal, or lies outside the int range, or that have no '='
    // at all, give no text. Spaces and a tab around a number are trimmed, a '#' line is skipped, a
    // trailing \r is dropped, and for the repeated 17 the later line wins.
    file +=
        "abc=no number\n"
        "=no number at all\n"
        "12\n"
        "99999999999=out of range\n"
        "-3=negative\n"
        "1e2=not decimal\n"
        " 13 \t=spaces around the number\n"
        "# 14=comment\n"
        "\n   \n"
        "15=windows line end\r\n"
        "\xFF\xFE\x01=\x02 garbage\n"
        "17=old\n"
        "17=new\n";
    // The explicit length of 16 (9 + NUL + 5 + line feed) keeps the NUL and everything after it in
    // the bytes; the const char* constructor alone would stop at the NUL.
    file += QByteArray("19=before\0after\n", 16);  // a NUL byte ends the text
    // The last line has no line feed and must still be read.
    file += "18=no line end at the end";
    Folder.Write("Lng/HOSTILE.lang", file);
    ASSERT_TRUE(StartLanguageEngine("HOSTILE.lang"));

    EXPECT_EQ(Lng(10), "first after the byte-order mark");
    EXPECT_EQ(Lng(11).size(), 1 << 20);
    EXPECT_EQ(Lng(12), "12");
    EXPECT_EQ(Lng(13), "spaces around the number");
    EXPECT_EQ(Lng(14), "14");
    EXPECT_EQ(Lng(15), "windows line end");
    EXPECT_EQ(Lng(17), "new");
    EXPECT_EQ(Lng(18), "no line end at the end");
    EXPECT_EQ(Lng(19), "before");
    // 100 and 0 are never defined, and -3 does appear in the file yet still answers "-3", so a
    // negative number gets no text.
    EXPECT_EQ(Lng(100), "100");
    EXPECT_EQ(Lng(-3), "-3");
    EXPECT_EQ(Lng(0), "0");
}

TEST_F(LanguageTexts, LanguageFileNameMustBeAPlainName) {
    // Only a plain file name maps into the Lng folder. A name containing either slash, "..", a
    // line feed, or an empty name maps to the default LT-LT.lang.
    EXPECT_EQ(LanguageFilePath("EN-GB.lang"), Folder.File("Lng/EN-GB.lang"));
    for (const QString name :
         {"../evil.lang", "sub/EN-GB.lang", "/tmp/evil.lang", "..", "", "a\\b.lang", "EN\nGB.lang"})
        EXPECT_EQ(LanguageFilePath(name), Folder.File("Lng/LT-LT.lang")) << name.toStdString();

    // A settings file or a list naming a file outside the folder gets the default language.
    Folder.Write("evil.lang", "48=EVIL\n");
    // evil.lang lies one level above Lng, so the start loads the default file instead and text 48
    // is the Lithuanian one.
    ASSERT_TRUE(StartLanguageEngine("../evil.lang"));
    EXPECT_EQ(Lng(48), "Klaida");
    EXPECT_TRUE(LoadLanguage("EN-GB.lang"));
    // LoadLanguage returns true here because it loads the default file in place of the named one,
    // which switches the texts back from English.
    EXPECT_TRUE(LoadLanguage("../evil.lang"));
    EXPECT_EQ(Lng(48), "Klaida");
}

}  // namespace
