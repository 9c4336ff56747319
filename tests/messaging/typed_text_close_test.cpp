// Every messaging window that holds typed text asks before it goes, through the one question
// (text 862): a window with nothing typed goes unasked; Ne stores nothing; Atšaukti keeps the
// typing; Taip runs the window's own save once, on the record the text was typed for, and the
// window goes once that stored it; Enter on the real question answers Taip. The close box, Esc
// (where Esc closes the window) and a window's own cancel button ask alike. Where the window's
// own save is not offered, Taip says why and the window stays. Driven through the windows' named
// controls against the demo school; the question answered by the message box's seam, or on the
// real question window by Enter.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <optional>

#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "messages_fixture.h"
#include "messaging/Fmessage.h"
#include "messaging/Fmessageanswerbuttons.h"
#include "messaging/Fmessagepatvirtinimoform.h"
#include "messaging/Fmessagereplay.h"
#include "messaging/Fskelbimas.h"
#include "messaging/Tskelbimai.h"
#include "support/ModalDriver.h"
#include "support/Typing.h"

namespace messagestest {
namespace {

constexpr int Poll = 9160;

QString TextOf(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(box)) return memo->toPlainText();
    return {};
}

// Answers the question on the real question window with Enter and closes the message boxes that
// follow it while it lives, recording what each says. The seam is off meanwhile.
class EnterOnTheQuestion {
public:
    EnterOnTheQuestion(QStringList& shown, qsizetype following) {
        MessageBoxSeam::Intercept(false);
        const auto said = [&shown](QWidget* box) {
            const auto* text = box->findChild<QLabel*>(QStringLiteral("MemoText"));
            shown << (text ? text->text() : QStringLiteral("(no message box)"));
        };
        std::vector<testenv::ModalScript::Step> steps{[said](QWidget* question) {
            said(question);
            // The keyboard reaches the question once it is the active window.
            EXPECT_TRUE(QTest::qWaitFor([question] { return QApplication::activeWindow() == question; }));
            QWidget* focused = QApplication::focusWidget();
            EXPECT_TRUE(focused && focused->window() == question);
            QTest::keyClick(focused ? focused : question, Qt::Key_Return);
        }};
        for (qsizetype i = 0; i < following; ++i)
            steps.push_back([said](QWidget* box) {
                said(box);
                box->close();
            });
        Script.emplace(std::move(steps));
    }
    ~EnterOnTheQuestion() {
        EXPECT_EQ(Script->Unexpected, 0);
        Script.reset();
        MessageBoxSeam::Intercept(true);
    }

private:
    std::optional<testenv::ModalScript> Script;
};

class TypedTextCloseTest : public MessageWindowsTest {
protected:
    void SetUp() override {
        MessageWindowsTest::SetUp();
        if (HasFatalFailure()) return;
        Baseline = Count("SELECT IFNULL(MAX(ID), 0) FROM pranesimai");
        LastAnnouncement = Count("SELECT IFNULL(MAX(ID), 0) FROM skelbimai");
        Semester = Count("SELECT SemestrasID FROM skelbimai WHERE ID = 804");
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
        ForgetStored();
        Sql(QStringLiteral("DELETE FROM pranesimai WHERE ID > %1").arg(Baseline));
        MessageWindowsTest::TearDown();
    }

    // What the windows stored, gone again; the poll unanswered.
    void ForgetStored() {
        Sql(QStringLiteral("DELETE FROM pranesimai WHERE ID > %1 AND ID <> %2;"
                           "UPDATE pranesimai_gavejai SET AtsakymoKomentaras = NULL, AtsakymoID = NULL WHERE ID = %2;"
                           "DELETE FROM skelbimai WHERE ID > %3;")
                .arg(Baseline)
                .arg(Poll)
                .arg(LastAnnouncement));
    }
    // The texts of the messages written since the test began, with their recipients' count.
    QString NewMessages() const {
        return Value(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(Pranesimas, ' -> ', (SELECT COUNT(*) FROM "
                                    "pranesimai_gavejai g WHERE g.PranesimoID = p.ID)) ORDER BY ID), '') FROM "
                                    "pranesimai p WHERE ID > %1 AND ID <> %2")
                         .arg(Baseline)
                         .arg(Poll));
    }
    // "variant|comment" of the teacher's answer.
    QString PollAnswer() const {
        return Value(
            QStringLiteral("SELECT CONCAT(IFNULL(AtsakymoID, 'NULL'), '|', IFNULL(AtsakymoKomentaras, 'NULL')) "
                           "FROM pranesimai_gavejai WHERE ID = %1")
                .arg(Poll));
    }
    QString PollComment() const {
        return Value(QStringLiteral("SELECT IFNULL(AtsakymoKomentaras, 'NULL') FROM pranesimai_gavejai WHERE ID = %1")
                         .arg(Poll));
    }
    // The announcements written since the test began: "title: count".
    QString NewAnnouncements() const {
        return Value(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(Pavadinimas, ': ', n)), '') FROM (SELECT "
                                    "Pavadinimas, COUNT(*) AS n FROM skelbimai WHERE ID > %1 GROUP BY Pavadinimas) t")
                         .arg(LastAnnouncement));
    }

    // The windows, each opened as the teacher opens it and handed to act while shown; whatever act
    // leaves open is let go unasked afterwards.
    using Act = std::function<void(QDialog*)>;
    static void LetGo(QDialog* window) {
        if (window->isVisible()) window->done(QDialog::Rejected);
    }
    void ComposedMessage(const Act& act) {
        TFormMessage window(nullptr, 0, TFormMessage::Compose, 0, Query.get());
        window.show();
        act(&window);
        LetGo(&window);
    }
    // Mockus added to a message's recipients, as the teacher adds him.
    static void AddRecipient(QDialog* dialog) {
        auto* window = static_cast<TFormMessage*>(dialog);
        for (int i = 0; i < window->MokytojaiComboBox->count(); ++i)
            if (window->MokytojaiComboBox->itemText(i).startsWith("Mockus"))
                testenv::ChooseItem(window->MokytojaiComboBox, window->MokytojaiComboBox->itemText(i));
        testenv::ClickButton(window, "AdvGlowButtonMokytojaiAdd");
        EXPECT_EQ(window->GavejaiListBox->count(), 1);
    }
    // The reply dialog of a received message, opened from its window.
    void Reply(const Act& act) {
        TFormMessage window(nullptr, 501, TFormMessage::Received, 501, Query.get());
        window.show();
        testenv::WhenModal([&](QWidget* dialog) {
            auto* reply = qobject_cast<TFormMessageReplay*>(dialog);
            ASSERT_NE(reply, nullptr);
            act(reply);
            LetGo(reply);
        });
        testenv::ClickButton(&window, "AdvGlowButtonReplay");
        EXPECT_EQ(window.isVisible(), NewMessages().isEmpty()) << "a stored reply closes the message window";
    }
    void PollAnswer(const Act& act) {
        TFormMessageAnswerButtons dialog(nullptr, Poll, Query.get());
        dialog.show();
        act(&dialog);
        LetGo(&dialog);
    }
    // The consent form of a message being composed: what it stores is the form the window holds.
    void ConsentForm(const Act& act) {
        TFormMessage window(nullptr, 0, TFormMessage::Compose, 0, Query.get());
        window.show();
        testenv::WhenModal([&](QWidget* dialog) {
            auto* form = qobject_cast<TMessagePatvirtinimoForm*>(dialog);
            ASSERT_NE(form, nullptr);
            act(form);
            LetGo(form);
        });
        testenv::ClickButton(&window, "AdvGlowButtonPatvForm");
        FormHeld = window.ConsentForm ? window.ConsentForm->Tikslai : QStringLiteral("no form");
        FormDayHeld = window.ConsentForm ? window.ConsentForm->RenginioData.Date().toString(Qt::ISODate)
                                         : QStringLiteral("no form");
        LetGo(&window);
    }
    // A new announcement of the teacher (announcementId 0), or a stored one.
    void Announcement(const Act& act, int announcementId = 0) {
        TSkelbimai controller(nullptr, Semester, nullptr, nullptr, nullptr);
        std::unique_ptr<TSkelbimasData> record =
            announcementId > 0 ? controller.LoadAnnouncement(announcementId) : std::make_unique<TSkelbimasData>();
        ASSERT_TRUE(record);
        if (announcementId == 0) {
            record->SemestrasID = Semester;
            record->SiuntejasID = 301;
        }
        TTFSkelbimas dialog(nullptr, Query.get(), &controller, record.get());
        dialog.show();
        act(&dialog);
        LetGo(&dialog);
        dialog.ReleaseSelectors();
    }

    int Baseline = 0;
    int LastAnnouncement = 0;
    int Semester = 0;
    QString FormHeld;     // the consent form's Tikslai the message window holds after its dialog
    QString FormDayHeld;  // and its event's day
    MessageBoxSeam::InterceptScope Messages;
};

enum class Way { CloseBox, Escape, CancelButton };
enum class Answer { NothingTyped, No, Cancel, Yes, Enter };

TEST_F(TypedTextCloseTest, EveryWindowAsksBeforeTypedTextGoesAndEachAnswerDoesWhatItSays) {
    const QString typed = QString::fromUtf8("Susitikimas rytoj");
    const struct Window {
        const char* Name;
        std::function<void(const Act&)> Run;
        std::function<QWidget*(QDialog*)> Box;  // where the teacher types
        std::function<void(QDialog*)> Also;     // what the save needs besides (a recipient)
        std::function<QString()> Stored;
        QString StoredBefore;
        QString StoredAfterYes;
        QStringList ShownAfterYes;  // what the window's own save says after the question
        bool EscCloses;
        bool CancelButton;  // "AdvGlowButtonCancel"
    } windows[] = {
        {"a message being composed (with a recipient)",
         [this](const Act& act) { ComposedMessage(act); },
         [](QDialog* w) { return static_cast<TFormMessage*>(w)->PranesimasText; },
         AddRecipient,
         [this] { return NewMessages(); },
         "",
         typed + " -> 1",
         {Lng(389)},
         false,
         false},
        {"a reply",
         [this](const Act& act) { Reply(act); },
         [](QDialog* w) { return static_cast<TFormMessageReplay*>(w)->PranesimasText; },
         {},
         [this] { return NewMessages(); },
         "",
         typed + " -> 1",
         {Lng(389)},
         false,
         true},
        {"a poll's comment",
         [this](const Act& act) { PollAnswer(act); },
         [](QDialog* w) { return static_cast<TFormMessageAnswerButtons*>(w)->Memo1; },
         {},
         [this] { return PollComment(); },
         "NULL",
         typed,
         {Lng(436)},
         false,
         false},
        {"a consent form being composed",
         [this](const Act& act) { ConsentForm(act); },
         [](QDialog* w) { return static_cast<TMessagePatvirtinimoForm*>(w)->EdTikslai; },
         {},
         [this] { return FormHeld; },
         "no form",
         typed,
         {},
         false,
         false},
        {"a new announcement",
         [this](const Act& act) { Announcement(act); },
         [](QDialog* w) { return static_cast<TTFSkelbimas*>(w)->EdPavadinimas; },
         {},
         [this] { return NewAnnouncements(); },
         "",
         typed + ": 1",
         {Lng(200)},
         true,
         false},
    };
    const struct {
        const char* Name;
        Answer Given;
    } answers[] = {{"nothing typed", Answer::NothingTyped},
                   {"Ne", Answer::No},
                   {"Atsaukti", Answer::Cancel},
                   {"Taip", Answer::Yes},
                   {"Enter", Answer::Enter}};
    for (const Window& w : windows) {
        for (const Way way : {Way::CloseBox, Way::Escape, Way::CancelButton}) {
            if (way == Way::CancelButton && !w.CancelButton) continue;
            for (const auto& a : answers) {
                const char* wayName = way == Way::CloseBox ? "close box"
                                      : way == Way::Escape ? "Esc"
                                                           : "Atsaukti button";
                SCOPED_TRACE(std::string(w.Name) + ", " + wayName + ", " + a.Name);
                const bool typedText = a.Given != Answer::NothingTyped;
                const bool goes = way != Way::Escape || w.EscCloses;  // the request the window takes
                const bool asks = typedText && goes;
                const bool stores = asks && (a.Given == Answer::Yes || a.Given == Answer::Enter);
                bool closed = false;
                QString kept;
                QStringList shown;
                w.Run([&](QDialog* window) {
                    QWidget* box = w.Box(window);
                    box->setFocus();
                    if (typedText && w.Also) w.Also(window);
                    if (typedText) testenv::TypeText(box, typed);
                    std::optional<EnterOnTheQuestion> enter;
                    if (asks && a.Given == Answer::Enter) enter.emplace(shown, w.ShownAfterYes.size());
                    if (asks && a.Given == Answer::No) MessageBoxSeam::PushAnswer(Zinute::No);
                    if (asks && a.Given == Answer::Cancel) MessageBoxSeam::PushAnswer(Zinute::Cancelled);
                    if (asks && a.Given == Answer::Yes) MessageBoxSeam::PushAnswer(Zinute::Yes);
                    switch (way) {
                        case Way::CloseBox:
                            window->close();
                            break;
                        case Way::Escape:
                            QTest::keyClick(box, Qt::Key_Escape);
                            break;
                        case Way::CancelButton:
                            testenv::ClickButton(window, "AdvGlowButtonCancel");
                            break;
                    }
                    enter.reset();
                    closed = !window->isVisible();
                    kept = TextOf(box);
                });
                shown << MessageBoxSeam::TakeShownTexts();  // after the seam's time: a reply's own messages come once
                                                            // its dialog is gone
                QStringList expected;
                if (asks) expected << Lng(862);
                if (stores) expected << w.ShownAfterYes;
                EXPECT_EQ(shown, expected);
                EXPECT_EQ(closed, goes && a.Given != Answer::Cancel);
                if (!closed && typedText) EXPECT_EQ(kept, typed) << "the typing stays";
                EXPECT_EQ(w.Stored(), stores ? w.StoredAfterYes : w.StoredBefore) << "stored once, or not at all";
                ForgetStored();
            }
        }
    }
}

// Where the window's own save is not offered now, Taip stores nothing: it says why and the window
// stays with the typing, as often as it is asked; Ne lets it go. A poll closed while the comment
// was typed is no longer offered from the first Taip on, which locks the dialog: its close box then
// closes it without a question.
TEST_F(TypedTextCloseTest, TaipWhereTheWindowsOwnSaveIsNotOfferedSaysWhyAndTheWindowStays) {
    const QString typed = QString::fromUtf8("Be išsaugojimo");
    const QString colleagues = Value("SELECT CONCAT(Pavadinimas, '|', Tekstas) FROM skelbimai WHERE ID = 503");
    const struct {
        const char* Name;
        std::function<void(const Act&)> Run;
        std::function<QWidget*(QDialog*)> Box;
        std::function<void()> AfterTyping;
        QList<QStringList> Attempts;  // what each Taip shows, one after another
        std::function<QString()> Stored;
        QString StoredBefore;
        bool ClosesUnaskedOnceLocked = false;
    } cases[] = {
        {"a message with no recipient",
         [this](const Act& act) { ComposedMessage(act); },
         [](QDialog* w) { return static_cast<TFormMessage*>(w)->PranesimasText; },
         {},
         {{Lng(862), Lng(886)}, {Lng(862), Lng(886)}},
         [this] { return NewMessages(); },
         ""},
        {"a colleague's announcement",
         [this](const Act& act) { Announcement(act, 503); },
         [](QDialog* w) { return static_cast<TTFSkelbimas*>(w)->EdPavadinimas; },
         {},
         {{Lng(862), Lng(630)}},
         [] { return Value("SELECT CONCAT(Pavadinimas, '|', Tekstas) FROM skelbimai WHERE ID = 503"); },
         colleagues},
        {"a poll closed while its comment was typed",
         [this](const Act& act) { PollAnswer(act); },
         [](QDialog* w) { return static_cast<TFormMessageAnswerButtons*>(w)->Memo1; },
         [] {
             Sql(QStringLiteral("UPDATE pranesimai SET GaliojaIki = NOW() - INTERVAL 1 DAY WHERE ID = %1").arg(Poll));
         },
         {{Lng(862), Lng(888)}},
         [this] { return PollComment(); },
         "NULL",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Run([&](QDialog* window) {
            QWidget* box = c.Box(window);
            testenv::TypeText(box, typed);
            const QString typedThere = TextOf(box);  // a stored title with the typing in it
            if (c.AfterTyping) c.AfterTyping();
            for (const QStringList& attempt : c.Attempts) {
                MessageBoxSeam::PushAnswer(Zinute::Yes);
                window->close();
                EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), attempt);
                EXPECT_TRUE(window->isVisible());
                EXPECT_EQ(TextOf(box), typedThere);
                EXPECT_EQ(c.Stored(), c.StoredBefore);
            }
            if (!c.ClosesUnaskedOnceLocked) MessageBoxSeam::PushAnswer(Zinute::No);
            window->close();
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(),
                      c.ClosesUnaskedOnceLocked ? QStringList() : QStringList{Lng(862)});
            EXPECT_FALSE(window->isVisible());
        });
        EXPECT_EQ(c.Stored(), c.StoredBefore);
    }
}

// Every kind of input a messaging window's save stores asks as typed text does: given alone, the
// close box asks and Taip stores it (a poll's variant, an announcement's tick, date and audience,
// a consent form's day). What no save stores (the e-mail notice's box) asks nothing, and neither
// do a message's recipients alone: without a text or a consent form there is nothing to send, so
// the window goes unasked and no message is stored.
TEST_F(TypedTextCloseTest, EveryInputTheSaveStoresAsksAndTaipStoresItAndNoOtherAsks) {
    // The teacher's own announcement 804 (to a group's pupils, active), as it is laid out.
    const QString announcement = QStringLiteral(
        "SELECT CONCAT_WS('|', ArAktyvus, GaliojaIki, GavejoTipas, Gavejas) FROM skelbimai WHERE ID = 804");
    const QString laidOut = Value(QStringLiteral(
        "SELECT CONCAT('ArAktyvus = ', ArAktyvus, ', GaliojaIki = ''', GaliojaIki, ''', Gavejas = ''', Gavejas, "
        "''', KlasesGrupesID = ', KlasesGrupesID) FROM skelbimai WHERE ID = 804"));
    const QStringList before = Value(announcement).split('|');
    ASSERT_EQ(before, (QStringList{"1", before[1], "Grupe", "Mokinys"}));
    const auto changed = [&before](int part, const QString& value) {
        QStringList after = before;
        after[part] = value;
        return after.join('|');
    };
    const struct Input {
        const char* Name;
        std::function<void(const Act&)> Run;
        std::function<void(QDialog*)> Give;
        std::function<QString()> Stored;
        QString StoredBefore;
        // What Stored reads after Taip, from the window as it was given (a date's parts follow
        // the language); empty: asks nothing, stores nothing.
        std::function<QString(QDialog*)> StoredAfter;
    } inputs[] = {
        {"a message's recipient alone (nothing to send)",
         [this](const Act& act) { ComposedMessage(act); },
         AddRecipient,
         [this] { return NewMessages(); },
         "",
         {}},
        {"a message's e-mail notice ticked (a notice, not stored)",
         [this](const Act& act) { ComposedMessage(act); },
         [](QDialog* w) { testenv::PressKey(static_cast<TFormMessage*>(w)->Ch_elPastu, Qt::Key_Space); },
         [this] { return NewMessages(); },
         "",
         {}},
        {"a poll's variant chosen", [this](const Act& act) { PollAnswer(act); },
         [](QDialog* w) {
             testenv::PressKey(static_cast<TFormMessageAnswerButtons*>(w)->AnswerButtons().value(0), Qt::Key_Space);
         },
         [this] { return PollAnswer(); }, "NULL|NULL", [](QDialog*) { return QStringLiteral("%1|").arg(Poll + 1); }},
        {"an announcement's Aktyvus box", [this](const Act& act) { Announcement(act, 804); },
         [](QDialog* w) { testenv::PressKey(static_cast<TTFSkelbimas*>(w)->CBAktyvumas, Qt::Key_Space); },
         [announcement] { return Value(announcement); }, before.join('|'),
         [changed](QDialog*) { return changed(0, "0"); }},
        {"an announcement's last day", [this](const Act& act) { Announcement(act, 804); },
         [](QDialog* w) {
             auto* last = static_cast<TTFSkelbimas*>(w)->TDIki;
             testenv::PressKey(last, Qt::Key_End);
             testenv::PressKey(last, Qt::Key_Down);
         },
         [announcement] { return Value(announcement); }, before.join('|'),
         [changed](QDialog* w) {
             return changed(1, static_cast<TTFSkelbimas*>(w)->TDIki->date().toString(Qt::ISODate));
         }},
        {"an announcement's audience", [this](const Act& act) { Announcement(act, 804); },
         [](QDialog* w) { testenv::PressKey(static_cast<TTFSkelbimas*>(w)->EdGavejas, Qt::Key_Down); },
         [announcement] { return Value(announcement); }, before.join('|'),
         [changed](QDialog*) { return changed(3, "Tevai"); }},
        {"a consent form's day", [this](const Act& act) { ConsentForm(act); },
         [](QDialog* w) {
             auto* day = static_cast<TMessagePatvirtinimoForm*>(w)->EdRenginioData;
             testenv::PressKey(day, Qt::Key_End);
             testenv::PressKey(day, Qt::Key_Up);
         },
         [this] { return FormDayHeld; }, "no form",
         [](QDialog* w) {
             return static_cast<TMessagePatvirtinimoForm*>(w)->EdRenginioData->date().toString(Qt::ISODate);
         }},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.Name);
        const bool stored = static_cast<bool>(input.StoredAfter);
        QString after = input.StoredBefore;
        input.Run([&](QDialog* window) {
            input.Give(window);
            if (stored) {
                after = input.StoredAfter(window);
                MessageBoxSeam::PushAnswer(Zinute::Yes);
            }
            window->close();
            EXPECT_FALSE(window->isVisible()) << "Taip went on once it stored";
        });
        const QStringList shown = MessageBoxSeam::TakeShownTexts();
        EXPECT_EQ(!shown.isEmpty() && shown.first() == Lng(862), stored) << shown.join(", ").toStdString();
        if (stored) EXPECT_NE(after, input.StoredBefore) << "the input was given";
        EXPECT_EQ(input.Stored(), after);
        ForgetStored();
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE skelbimai SET %1 WHERE ID = 804").arg(laidOut)));
    }
}

}  // namespace
}  // namespace messagestest
