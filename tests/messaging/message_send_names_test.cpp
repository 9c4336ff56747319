// The names and the e-mail notice's text the message window sends with, without a server: the
// file store's object names of attachments and the notice's parameter text.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/GlobalFormats.h"
#include "core/services/Storeobjects.h"
#include "messaging/Fmessage.h"
#include "messaging/Fmessagesend.h"

namespace {

TEST(MessageSendNames, ObjectNamesTakeTheUploadTimeTheTeacherAndTheNameWithBlanksAsUnderscores) {
    const QDateTime at(QDate(2024, 3, 15), QTime(13, 45, 2));
    EXPECT_EQ(PranesimuSiuntimas::ObjectForm(17, "My file.pdf").At(at), "20240315134502_17_My_file.pdf");
    EXPECT_EQ(PranesimuSiuntimas::ObjectForm(17, "O'Brien notes.txt").At(at), "20240315134502_17_O'Brien_notes.txt");
    EXPECT_EQ(PranesimuSiuntimas::ObjectForm(301, " a  b ").At(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))),
              "20240102030405_301__a__b_");
    // A name in use steps to the next free second, across a minute too.
    QSet<QString> used{"20240315134502_17_My_file.pdf", "20240315134503_17_My_file.pdf"};
    const auto free = [&](const QDateTime& from, const char* name) {
        return StoreObjects::FreeName(PranesimuSiuntimas::ObjectForm(17, name), from, used);
    };
    EXPECT_EQ(free(at, "My file.pdf"), "20240315134504_17_My_file.pdf");
    EXPECT_EQ(free(at, "Kitas.pdf"), "20240315134502_17_Kitas.pdf");
    const QDateTime late(QDate(2024, 3, 15), QTime(13, 45, 59));
    EXPECT_EQ(free(late, "Kitas.pdf"), "20240315134559_17_Kitas.pdf");
    EXPECT_EQ(free(late, "Kitas.pdf"), "20240315134600_17_Kitas.pdf");
    EXPECT_EQ(used.size(), 6);
    // One function with the lesson card's: folders of either kind are dropped.
    for (const QString& path : {QStringLiteral("C:\\Docs\\plan.docx"), QStringLiteral("/home/t/plan.docx"),
                                QStringLiteral("plan.docx"), QString()})
        EXPECT_EQ(TFormMessage::FileNameFromPath(path), Global::FileNameFromPath(path)) << qPrintable(path);
    EXPECT_EQ(TFormMessage::FileNameFromPath("C:\\Docs\\plan.docx"), "plan.docx");
}

TEST(MessageSendNames, TheNoticesTextCannotAddARecipient) {
    using PranesimuSiuntimas::EmailParameters;
    EXPECT_EQ(EmailParameters(false, false, false, "Hello", {"5", "9"}), "false|||false|||false|||Hello|||5|||9");
    EXPECT_EQ(EmailParameters(true, false, true, "Hello", {"401"}), "true|||false|||true|||Hello|||401");
    // Whatever the text holds, the values after it are the recipients and nothing else.
    for (const QString& text :
         {QStringLiteral("a|||123"), QStringLiteral("ends in ||"), QStringLiteral("|"), QStringLiteral("|||")}) {
        const QStringList values = EmailParameters(false, false, false, text, {"5"}).split("|||");
        ASSERT_EQ(values.size(), 5) << qPrintable(text);
        EXPECT_EQ(values.last(), "5");
        EXPECT_FALSE(values[3].contains('|'));
    }
}

}  // namespace
