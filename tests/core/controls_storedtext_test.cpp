// A stored text shown in a memo goes back to the database with its own bytes until the teacher
// changes it: the memo itself gives back CR LF and a bare CR as a line feed and a no-break space
// as a blank.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextCursor>

#include "core/controls/Storedtext.h"
#include "support/Typing.h"

TEST(StoredMemoText, AnUnchangedMemoGivesBackTheStoredBytesAndAChangedOneWhatItShows) {
    const struct {
        const char* What;
        QString Stored;
    } cases[] = {
        {"CR LF", QStringLiteral("Pirma\r\nAntra\r\n")},
        {"bare CR", QStringLiteral("Pirma\rAntra")},
        {"no-break space", QString::fromUtf8("Nr.\xC2\xA0"
                                             "5")},
        {"line feeds only", QStringLiteral("Pirma\nAntra")},
        {"empty", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QPlainTextEdit memo;
        memo.show();
        ShowStoredMemoText(&memo, c.Stored);
        EXPECT_FALSE(MemoTextChanged(&memo));
        EXPECT_EQ(MemoTextToStore(&memo), c.Stored);

        // Typed at the end, then taken away again: the text is as shown, and so as stored.
        testenv::TypeAtEnd(&memo, QStringLiteral("x"));
        EXPECT_TRUE(MemoTextChanged(&memo));
        EXPECT_EQ(MemoTextToStore(&memo), memo.toPlainText());
        memo.textCursor().deletePreviousChar();
        EXPECT_EQ(MemoTextToStore(&memo), c.Stored);

        // A text the program puts there is a change as well.
        memo.setPlainText(QStringLiteral("Kita"));
        EXPECT_EQ(MemoTextToStore(&memo), QStringLiteral("Kita"));

        // Restored, the memo shows the stored text again and gives back its bytes.
        RestoreStoredMemoText(&memo);
        EXPECT_FALSE(MemoTextChanged(&memo));
        EXPECT_EQ(MemoTextToStore(&memo), c.Stored);
    }
    // A memo never given a stored text gives what it shows, and is changed once it holds text.
    QPlainTextEdit plain;
    EXPECT_FALSE(MemoTextChanged(&plain));
    plain.setPlainText(QStringLiteral("a\r\nb"));
    EXPECT_TRUE(MemoTextChanged(&plain));
    EXPECT_EQ(MemoTextToStore(&plain), QStringLiteral("a\nb"));
    RestoreStoredMemoText(&plain);
    EXPECT_EQ(plain.toPlainText(), QString());
}
