// Closing a messaging window that holds typed text not stored yet asks first (text 862): Yes runs
// the window's own save and closes once that stored it, No closes without storing, Cancel keeps
// the window with the text; a window with nothing typed closes without a question. Driven through
// the windows' named controls against the demo school, the message box answered by its seam.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "messages_fixture.h"
#include "messaging/Fmessage.h"
#include "messaging/Fmessageanswerbuttons.h"
#include "messaging/Fmessagepatvirtinimoform.h"
#include "messaging/Fmessagereplay.h"
#include "support/ModalDriver.h"
#include "support/Typing.h"

namespace messagestest {
namespace {

constexpr int Poll = 9160;

class TypedTextCloseTest : public MessageWindowsTest {
protected:
    void SetUp() override {
        MessageWindowsTest::SetUp();
        if (HasFatalFailure()) return;
        Baseline = Count("SELECT IFNULL(MAX(ID), 0) FROM pranesimai");
        // A poll to the teacher, open for a day, not answered yet.
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pranesimai (ID, Pranesimas, SiuntejasID, GaliojaNuo, GaliojaIki) "
                                       "VALUES (%1, 'Kur vyksime?', 303, NULL, NOW() + INTERVAL 1 DAY);"
                                       "INSERT INTO pranesimai_atsakymu_variantai (ID, PranesimoID, Atsakymas) VALUES "
                                       "(%2, %1, 'Į Trakus');"
                                       "INSERT INTO pranesimai_gavejai (ID, PranesimoID, GavejoID, GavejoTipas) VALUES "
                                       "(%1, %1, 301, 'mokytojas');")
                            .arg(Poll)
                            .arg(Poll + 1)));
    }
    void TearDown() override {
        Sql(QStringLiteral("DELETE FROM pranesimai WHERE ID > %1").arg(Baseline));
        MessageWindowsTest::TearDown();
    }

    static QStringList Shown() {
        QStringList texts;
        for (const auto& shown : MessageBoxSeam::TakeShown()) texts << shown.Text;
        return texts;
    }
    // The texts of the messages written since the test began, with their recipients' count.
    QString NewMessages() const {
        return Value(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(Pranesimas, ' -> ', (SELECT COUNT(*) FROM "
                                    "pranesimai_gavejai g WHERE g.PranesimoID = p.ID)) ORDER BY ID), '') FROM "
                                    "pranesimai p WHERE ID > %1 AND ID <> %2")
                         .arg(Baseline)
                         .arg(Poll));
    }

    int Baseline = 0;
    MessageBoxSeam::InterceptScope Messages;
};

// One window of the table: how it opens (shown, not modal), where the teacher types, what is
// stored of it, and what Yes shows after the question.
struct Window {
    const char* Name;
    std::function<std::unique_ptr<QDialog>(TAbsDBQuery*)> Open;
    std::function<void(QDialog*)> Type;
    std::function<QString(QDialog*)> Stored;
    QString StoredBefore;
    QString StoredAfterYes;
    QStringList ShownOnYes;  // after 862
};

TEST_F(TypedTextCloseTest, AWindowWithTypedTextAsksBeforeItsCloseBoxThrowsItAwayAndOnlyThen) {
    const QString typed = QString::fromUtf8("Susitikimas rytoj");
    const Window windows[] = {
        {"a message being composed (with a recipient)",
         [](TAbsDBQuery* query) -> std::unique_ptr<QDialog> {
             auto window = std::make_unique<TFormMessage>(nullptr, 0, TFormMessage::Compose, 0, query);
             window->show();
             // A recipient is no typed text: it alone never asks.
             for (int i = 0; i < window->MokytojaiComboBox->count(); ++i)
                 if (window->MokytojaiComboBox->itemText(i).startsWith("Mockus"))
                     window->MokytojaiComboBox->setCurrentIndex(i);
             testenv::ClickButton(window.get(), "AdvGlowButtonMokytojaiAdd");
             EXPECT_EQ(window->GavejaiListBox->count(), 1);
             return window;
         },
         [&](QDialog* w) { testenv::TypeText(static_cast<TFormMessage*>(w)->PranesimasText, typed); },
         [this](QDialog*) { return NewMessages(); },
         "",
         typed + " -> 1",
         {Lng(389)}},
        {"a poll's comment",
         [](TAbsDBQuery* query) -> std::unique_ptr<QDialog> {
             auto dialog = std::make_unique<TFormMessageAnswerButtons>(nullptr, Poll, query);
             dialog->show();
             return dialog;
         },
         [&](QDialog* w) { testenv::TypeText(static_cast<TFormMessageAnswerButtons*>(w)->Memo1, typed); },
         [](QDialog*) {
             return Value(QStringLiteral("SELECT IFNULL(AtsakymoKomentaras, 'NULL') FROM pranesimai_gavejai WHERE "
                                         "ID = %1")
                              .arg(Poll));
         },
         "NULL",
         typed,
         {Lng(436)}},
        {"a consent form being composed",
         [](TAbsDBQuery* query) -> std::unique_ptr<QDialog> {
             auto dialog = std::make_unique<TMessagePatvirtinimoForm>(nullptr, query);
             dialog->LoadConsentForm(0, TFormMessage::Compose, 0, 0);
             dialog->show();
             return dialog;
         },
         [&](QDialog* w) { testenv::TypeText(static_cast<TMessagePatvirtinimoForm*>(w)->EdTikslai, typed); },
         [](QDialog* w) {
             const auto& form = static_cast<TMessagePatvirtinimoForm*>(w)->ReportForm;
             return form ? form->Tikslai : QStringLiteral("no form");
         },
         "no form",
         typed,
         {}},
    };
    const struct {
        const char* Name;
        bool Typed;
        int Answer;
        bool Closed;
    } answers[] = {
        {"nothing typed", false, Zinute::None, true},
        {"typed, No", true, Zinute::No, true},
        {"typed, Cancel", true, Zinute::Cancelled, false},
        {"typed, Yes", true, Zinute::Yes, true},
    };
    for (const Window& w : windows) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(w.Name) + ": " + a.Name);
            std::unique_ptr<QDialog> window = w.Open(Query.get());
            ASSERT_TRUE(window->isVisible());
            Shown();
            if (a.Typed) w.Type(window.get());
            if (a.Answer != Zinute::None) MessageBoxSeam::PushAnswer(a.Answer);
            window->close();
            QStringList expected;
            if (a.Typed) expected << Lng(862);
            if (a.Answer == Zinute::Yes) expected << w.ShownOnYes;
            EXPECT_EQ(Shown(), expected);
            EXPECT_EQ(window->isVisible(), !a.Closed);
            EXPECT_EQ(w.Stored(window.get()), a.Answer == Zinute::Yes ? w.StoredAfterYes : w.StoredBefore);
            if (window->isVisible()) {
                // Kept with the text: closing again asks again; No lets it go.
                MessageBoxSeam::PushAnswer(Zinute::No);
                window->close();
                EXPECT_EQ(Shown(), QStringList{Lng(862)});
                EXPECT_FALSE(window->isVisible());
            }
            // Nothing of a No or a Cancel was stored, a Yes stored it once.
            EXPECT_EQ(w.Stored(window.get()), a.Answer == Zinute::Yes ? w.StoredAfterYes : w.StoredBefore);
            Sql(QStringLiteral("DELETE FROM pranesimai WHERE ID > %1 AND ID <> %2;"
                               "UPDATE pranesimai_gavejai SET AtsakymoKomentaras = NULL, AtsakymoID = NULL WHERE ID = "
                               "%2")
                    .arg(Baseline)
                    .arg(Poll));
        }
    }
}

// A message's Send stores nothing without a recipient: Yes keeps the window with its text.
TEST_F(TypedTextCloseTest, AMessageThatCannotBeSentYetStaysOpenWithItsTextAfterYes) {
    TFormMessage window(nullptr, 0, TFormMessage::Compose, 0, Query.get());
    window.show();
    testenv::TypeText(window.PranesimasText, QStringLiteral("Be gavėjų"));
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    window.close();
    EXPECT_EQ(Shown(), QStringList{Lng(862)});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.PranesimasText->toPlainText(), QStringLiteral("Be gavėjų"));
    EXPECT_EQ(NewMessages(), "");
    MessageBoxSeam::PushAnswer(Zinute::No);
    window.close();
}

// The reply dialog: its close box asks while it holds text (Yes sends it through the message
// window, which then closes); its Cancel button throws the text away unasked.
TEST_F(TypedTextCloseTest, TheReplysCloseBoxAsksAndItsCancelButtonDoesNot) {
    const QString typed = QString::fromUtf8("Ačiū, būsiu");
    const struct {
        const char* Name;
        QString Text;
        int Answer;  // Zinute::None: the Cancel button instead of the close box
        QStringList Shown;
        bool DialogClosed;
        QString Stored;
    } cases[] = {
        {"nothing typed", "", Zinute::Yes, {}, true, ""},
        {"typed, Cancel button", typed, Zinute::None, {}, true, ""},
        {"typed, No", typed, Zinute::No, {Lng(862)}, true, ""},
        {"typed, Cancel", typed, Zinute::Cancelled, {Lng(862)}, false, ""},
        {"typed, Yes", typed, Zinute::Yes, {Lng(862), Lng(389)}, true, typed + " -> 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFormMessage window(nullptr, 501, TFormMessage::Received, 501, Query.get());
        window.show();
        bool dialogClosed = false;
        QString kept;
        testenv::WhenModal([&](QWidget* dialog) {
            auto* reply = qobject_cast<TFormMessageReplay*>(dialog);
            ASSERT_NE(reply, nullptr);
            testenv::TypeText(reply->PranesimasText, c.Text);
            if (c.Answer == Zinute::None) {
                testenv::ClickButton(reply, "AdvGlowButtonCancel");
            } else {
                if (!c.Text.isEmpty()) MessageBoxSeam::PushAnswer(c.Answer);
                reply->close();
            }
            dialogClosed = !reply->isVisible();
            kept = reply->PranesimasText->toPlainText();
            if (reply->isVisible()) testenv::ClickButton(reply, "AdvGlowButtonCancel");
        });
        testenv::ClickButton(&window, "AdvGlowButtonReplay");
        EXPECT_EQ(Shown(), c.Shown);
        EXPECT_EQ(dialogClosed, c.DialogClosed);
        if (!c.DialogClosed) EXPECT_EQ(kept, typed);
        EXPECT_EQ(NewMessages(), c.Stored);
        EXPECT_EQ(window.isVisible(), c.Stored.isEmpty()) << "a stored reply closes the message window";
        Sql(QStringLiteral("DELETE FROM pranesimai WHERE ID > %1 AND ID <> %2").arg(Baseline).arg(Poll));
    }
}

}  // namespace
}  // namespace messagestest
