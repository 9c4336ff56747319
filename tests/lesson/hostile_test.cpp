// Hostile typed text through the lesson record (topic, homework, student code) and the student
// card (comment, contacts) against the real server: each text is stored as the program stores
// it, or the save says it failed and nothing changed; and no statement touches anything else.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>

#include "core/texts/Lng.h"
#include "studentcard_fixture.h"
#include "support/HostileStrings.h"
#include "support/Typing.h"
#include "vesmar_fixture.h"

namespace {

using testenv::AdminSession;
using testenv::DbCanary;
using testenv::FitsUtf8mb3;
using testenv::HostileTexts;

// Fails when a table outside the allowed ones (or the schema) changed.
void ExpectOnlyChanged(DbCanary& canary, const QSet<QString>& allowed) {
    for (const QString& table : canary.Changed()) EXPECT_TRUE(allowed.contains(table)) << table.toStdString();
}

class HostileLessonRecord : public VesmarFixture {};

TEST_F(HostileLessonRecord, TopicAndHomeworkAreStoredAsTypedOrReportedAsNotSaved) {
    const unsigned int id = AddLesson({.Class = 1, .Tema = "Ankstesnė tema", .Uzduotis = "Ankstesni namų darbai"});
    AdminSession admin(Db);
    ASSERT_TRUE(admin.Ok());
    DbCanary canary(admin);
    const QString where = QStringLiteral(
                              " FROM pam_faktas_temos t JOIN pam_faktas_temos_uzd u ON u.TemosID = t.ID "
                              "WHERE t.PamokosID = %1")
                              .arg(id);
    TVesmar lesson(id);
    ASSERT_EQ(lesson.GetID(), id);
    for (const auto& [name, text] : HostileTexts()) {
        SCOPED_TRACE(name);
        const QList<QStringList> before = admin.Rows("SELECT t.Tema, u.UzdPavadinimas" + where);
        lesson.Tema = text;
        lesson.Uzduotis = text;
        int code = -1;
        EXPECT_EQ(lesson.SaveToDB(code), 0);
        // A TEXT column holds 65,535 bytes; the session's character set has no 4-byte characters.
        const bool fits = FitsUtf8mb3(text) && text.toUtf8().size() <= 65535;
        EXPECT_EQ(lesson.TemaAndUzduotisSaved, fits);
        const QList<QStringList> after = admin.Rows("SELECT t.Tema, u.UzdPavadinimas" + where);
        if (fits) {
            EXPECT_EQ(after, (QList<QStringList>{{text, text}}));
            TVesmar loaded(id);  // read back whole
            EXPECT_EQ(loaded.Tema, text);
            EXPECT_EQ(loaded.Uzduotis, text);
        } else {
            EXPECT_EQ(after, before);
        }
        ExpectOnlyChanged(canary, {"pam_faktas", "pam_faktas_temos", "pam_faktas_temos_uzd", "pam_faktas_integr_sar",
                                   "vesmar_audit"});
    }
}

TEST_F(HostileLessonRecord, AStudentIsAddedByExactlyTheCodeHeHoldsAndByNothingElse) {
    AdminSession admin(Db);
    ASSERT_TRUE(admin.Ok());
    // A student for every text a code column can hold.
    QMap<QString, unsigned int> holders;
    for (const auto& [name, text] : HostileTexts()) {
        if (!FitsUtf8mb3(text) || text.size() > 30) continue;
        ASSERT_TRUE(admin.Exec("INSERT INTO mokiniai (Pavarde, Vardas, MokinioKodas) VALUES ('Kodas', " +
                               admin.Literal(QString::fromLatin1(name)) + ", " + admin.Literal(text) + ")"));
        holders.insert(text, admin.Value("SELECT LAST_INSERT_ID()").toUInt());
    }
    const unsigned int id = AddLesson({.Class = 1});
    TVesmar lesson(id);
    ASSERT_EQ(lesson.GetID(), id);
    DbCanary canary(admin);
    const QString participants =
        QStringLiteral("SELECT MokinioID FROM pam_faktas_mokiniai WHERE PamokosID = %1").arg(id);
    for (const auto& [name, text] : HostileTexts()) {
        SCOPED_TRACE(name);
        const bool held = holders.contains(text);
        EXPECT_EQ(lesson.AddMokinysByKodas(text), held);
        if (held) {
            EXPECT_EQ(admin.Rows(participants), QList<QStringList>{{QString::number(holders.value(text))}});
            ExpectOnlyChanged(canary, {"pam_faktas_mokiniai"});
            admin.Exec(QStringLiteral("DELETE FROM pam_faktas_mokiniai WHERE PamokosID = %1").arg(id));
            canary.Changed();  // the removal is the test's own
        } else {
            EXPECT_EQ(canary.Changed(), QStringList());
        }
    }
}

class HostileStudentCard : public cardtest::CardSchool {};

TEST_F(HostileStudentCard, CommentAndContactsAreStoredAsTheEditsHoldThemOrTheSaveFails) {
    AdminSession admin(Db);
    ASSERT_TRUE(admin.Ok());
    DbCanary canary(admin);
    const QString comment = "SELECT Pazymys_Info FROM pam_faktas_mokiniai WHERE PamokosID = 1 AND MokinioID = 1";
    const QString contacts =
        "SELECT TelefonoNrMob, TelefonoNrNamu, EPastas, MamaTelefonoNrMob, MamaTelefonoNrDarbo, "
        "MamaEPastas, TevasTelefonoNrMob, TevasTelefonoNrDarbo, TevasEPastas FROM mokiniai "
        "WHERE ID = 1";
    TTFSvarstyklesChar card(nullptr, &Listener, nullptr);
    card.show();
    for (const auto& [name, text] : HostileTexts()) {
        SCOPED_TRACE(name);
        const QString storedComment = admin.Value(comment);
        const QStringList storedContacts = admin.Rows(contacts).value(0);
        TStudent& row = Row(1, "1. Adomaitis Jonas", 1, "5a", storedComment);
        card.SetStudent(&row, 1, OwnRows());
        card.EdPazymysInfo->clear();
        testenv::TypeText(card.EdPazymysInfo, text);
        const QList<QLineEdit*> edits = {card.EdMokTelMob, card.EdMokTelNamu,  card.EdMokPastas,
                                         card.EdMotTelMob, card.EdMotTelDarbo, card.EdMotPastas,
                                         card.EdTevTelMob, card.EdTevTelDarbo, card.EdTevPastas};
        QStringList typed;
        for (QLineEdit* edit : edits) {
            const bool email = edit == card.EdMokPastas || edit == card.EdMotPastas || edit == card.EdTevPastas;
            edit->setText(email ? "@" + text : text);  // the edits cut the text at their limits
            typed << edit->text();
        }
        const QString typedComment = card.EdPazymysInfo->toPlainText();

        card.SaveComment();

        // The comment box leaves out what the database cannot hold; the contacts set here as the
        // program's texts keep it, and the server refuses their statement alone.
        const bool commentFits = FitsUtf8mb3(typedComment);
        EXPECT_TRUE(commentFits) << "typed into the comment box";
        bool contactsFit = true;
        for (const QString& contact : typed) contactsFit = contactsFit && FitsUtf8mb3(contact);
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(commentFits && contactsFit ? 385 : 386));
        EXPECT_EQ(admin.Value(comment), commentFits ? typedComment : storedComment);
        EXPECT_EQ(row.Pazymys_Info, commentFits ? typedComment : storedComment);
        EXPECT_EQ(admin.Rows(contacts).value(0), contactsFit ? typed : storedContacts);
        ExpectOnlyChanged(canary, {"pam_faktas_mokiniai", "mokiniai"});
    }
    card.ClearStudent();
}

}  // namespace
