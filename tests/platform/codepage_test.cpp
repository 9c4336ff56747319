/*
 * Checks conversion between text and the single-byte Windows-1257 code page in both directions.
 * Letters of the code page map to their bytes, any character outside it becomes one '?' (a
 * surrogate pair counts as one character), and every one of the 256 byte values survives a round
 * trip to text and back.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, LithuanianLettersHaveTheirWindows1257Bytes) {
    const QString letters = QStringLiteral("Aa ąčęėįšųūž ĄČĘĖĮŠŲŪŽ € „");
    const QByteArray bytes("Aa \xE0\xE8\xE6\xEB\xE1\xF0\xF8\xFB\xFE \xC0\xC8\xC6\xCB\xC1\xD0\xD8\xDB\xDE \x80 \x84");
    EXPECT_EQ(CodePage::ToWin1257(letters), bytes);
    EXPECT_EQ(CodePage::FromWin1257(bytes), letters);
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach) {
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("Žemaitė я"), QByteArray("\xDE"
                                                 "emait\xEB ?")},
        {QStringLiteral("àß"), QByteArray("?\xDF")},                       // ß is in the code page, à is not
        {QStringLiteral("a\U0001F600b"), QByteArray("a?b")},               // a surrogate pair is one character
        {QString(QChar(0xD800)) + QStringLiteral("x"), QByteArray("?x")},  // a lone surrogate
        {QString(), QByteArray()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodePage::ToWin1257(c.text), c.bytes) << c.text.toStdString();
        // ThroughWin1257 must give the same text as converting to the expected bytes and reading
        // them back.
        EXPECT_EQ(CodePage::ThroughWin1257(c.text), CodePage::FromWin1257(c.bytes)) << c.text.toStdString();
    }
}

TEST(CodePage, EveryByteSurvivesARoundTripIncludingUndefinedOnes) {
    QByteArray all;
    // The bytes run 0 to 255 in order, so each character's index in the text equals its byte
    // value.
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = CodePage::FromWin1257(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0xA1], QChar(0xA1));  // undefined in the code page: the character of the same number
    EXPECT_EQ(CodePage::ToWin1257(text), all);
}
