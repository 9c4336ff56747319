// Rights are those of now: Irena Vaičiulienė (301) signed in with her windows open, whom the office
// then switches off (mokytojai.Aktyvus 0) or removes. A new message, a reply, a poll's answer, a
// consent form's answer, a new announcement, deleting her announcement and deleting a received
// message are each refused with the switched-off account's text, and nothing of them is
// stored or deleted.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "core/GlobalAccess.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "messages_fixture.h"
#include "messaging/Fmessage.h"
#include "messaging/Fmessageanswerbuttons.h"
#include "messaging/Fmessagepatvirtinimoform.h"
#include "messaging/Fmessagereplay.h"
#include "messaging/Fskelbimas.h"
#include "messaging/Tpranesimai.h"
#include "messaging/Tskelbimai.h"
#include "platform/AdvGrid.h"
#include "register/Dienynasservices.h"
#include "register/Fdienynas.h"
#include "support/ModalDriver.h"
#include "support/OfficeRights.h"

namespace messagestest {
namespace {

// Rows of the test: a message of Mockus to her (recipient row 9100), a poll of the administrator
// to her (9110, variants 9111 and 9112), a consent form of Mockus to her (message, row and form
// 9120) and her own announcement 9001.
constexpr int Received = 9100, Poll = 9110, Consent = 9120, Announcement = 9001;

struct Office {
    const char* What;
    const char* Sql;
};

class SwitchedOffMessages : public MessageWindowsTest, public testing::WithParamInterface<Office> {
protected:
    void SetUp() override {
        MessageWindowsTest::SetUp();
        if (HasFatalFailure()) return;
        RegisterMessagesTabForRegisterWindow();
        RegisterAnnouncementsForRegisterWindow();
        Semester = Value(QStringLiteral("SELECT SemestrasID FROM skelbimai WHERE ID = 804")).toInt();
        ASSERT_GT(Semester, 0);
        ASSERT_TRUE(
            Sql(testenv::KeepTeacherSql(301) +
                QStringLiteral(
                    "INSERT INTO pranesimai (ID, SukurimoData, Pranesimas, SiuntejasID) VALUES "
                    "(9100, NOW() + INTERVAL 1 DAY, 'Ar būsi?', 302), (9110, NOW(), 'Kur vyksime?', 303), "
                    "(9120, NOW(), 'Išvyka', 302);"
                    "INSERT INTO pranesimai_gavejai (ID, PranesimoID, GavejoID, GavejoTipas) VALUES "
                    "(9100, 9100, 301, 'mokytojas'), (9110, 9110, 301, 'mokytojas'), (9120, 9120, 301, 'mokytojas');"
                    "INSERT INTO pranesimai_atsakymu_variantai (ID, PranesimoID, Atsakymas) VALUES "
                    "(9111, 9110, 'Į Trakus'), (9112, 9110, 'Į Kernavę');"
                    "INSERT INTO pranesimai_ataskaitos_forma (ID, PranesimoID, RenginioData, Pavadinimas) VALUES "
                    "(9120, 9120, NOW() + INTERVAL 10 DAY, 'Į Trakus');"
                    "INSERT INTO skelbimai (ID, SukurimoData, SemestrasID, SiuntejasID, Pavadinimas, GaliojaNuo, "
                    "GaliojaIki) VALUES (9001, NOW() - INTERVAL 1 YEAR, %1, 301, 'Mano', CURDATE(), CURDATE());")
                    .arg(Semester)));
    }

    void TearDown() override {
        Windows.clear();
        Register.reset();
        Sql(testenv::ForgetTeacherSql() + QStringLiteral("DELETE FROM skelbimai WHERE ID >= 9001;"));
        DienynasServices() = TDienynasServices{};
        MessageWindowsTest::TearDown();
    }

    TFormMessage* OpenMessage(int mode, int messageId, int rowId) {
        Windows.push_back(std::make_unique<TFormMessage>(nullptr, rowId, mode, messageId, Query.get()));
        Windows.back()->show();
        return Windows.back().get();
    }

    // Her register window, as the wait window opens it.
    void OpenRegister() {
        Register = std::make_unique<TFormDienynas>(nullptr, 301, Semester, false);
        Register->resize(1200, 800);
        Register->show();
        QCoreApplication::processEvents();  // the activation that follows the first show
    }

    // The texts shown since the last look, each by its first line.
    static QStringList Shown() {
        QStringList texts;
        for (const auto& shown : MessageBoxSeam::TakeShown()) texts << shown.Text.section(QLatin1Char('\n'), 0, 0);
        return texts;
    }
    static QString Refused() { return Lng(Global::TeacherSwitchedOffText); }

    // What the test's actions would have changed, in one line.
    static QString Stored() {
        return Value(QStringLiteral(
            "SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM pranesimai), (SELECT COUNT(*) FROM pranesimai_gavejai), "
            "(SELECT IFNULL(AtsakymoID, 0) FROM pranesimai_gavejai WHERE ID = 9110), "
            "(SELECT COUNT(*) FROM pranesimai_ataskaitos_forma_patv), (SELECT COUNT(*) FROM skelbimai), "
            "(SELECT COUNT(*) FROM skelbimai WHERE ID = 9001))"));
    }

    MessageBoxSeam::InterceptScope Messages;
    std::vector<std::unique_ptr<TFormMessage>> Windows;
    std::unique_ptr<TFormDienynas> Register;
    int Semester = 0;
};

TEST_P(SwitchedOffMessages, HerMessagesAnswersAndAnnouncementsAreRefusedWithTheSwitchedOffTextAndStoreNothing) {
    TFormMessage* compose = OpenMessage(TFormMessage::Compose, 0, 0);
    TFormMessage* received = OpenMessage(TFormMessage::Received, Received, Received);
    TFormMessageAnswerButtons poll(nullptr, Poll, Query.get());
    poll.show();
    TMessagePatvirtinimoForm consent(nullptr, Query.get());
    consent.LoadConsentForm(Consent, TFormMessage::Received, Consent, Consent);
    consent.show();
    OpenRegister();
    ASSERT_TRUE(Shown().isEmpty());

    ASSERT_TRUE(Sql(QString::fromLatin1(GetParam().Sql)));
    const QString before = Stored();

    // A new message to Mockus: Send.
    for (int i = 0; i < compose->MokytojaiComboBox->count(); ++i)
        if (compose->MokytojaiComboBox->itemText(i).startsWith(QStringLiteral("Mockus")))
            compose->MokytojaiComboBox->setCurrentIndex(i);
    ASSERT_TRUE(testenv::ClickButton(compose, "AdvGlowButtonMokytojaiAdd"));
    compose->PranesimasText->setPlainText(QStringLiteral("Susitikimas"));
    ASSERT_TRUE(testenv::ClickButton(compose, "AdvGlowButtonSend"));
    EXPECT_EQ(Shown(), QStringList{Refused()}) << "send";
    EXPECT_TRUE(compose->isVisible());

    // A reply: refused, and the reply comes back as typed until she gives it up.
    {
        testenv::ModalScript script({[](QWidget* dialog) {
                                         auto* reply = qobject_cast<TFormMessageReplay*>(dialog);
                                         ASSERT_NE(reply, nullptr);
                                         reply->PranesimasText->setPlainText(QStringLiteral("Būsiu"));
                                         testenv::ClickButton(reply, "AdvGlowButtonSend");
                                     },
                                     [](QWidget* dialog) {
                                         EXPECT_EQ(Shown(), QStringList{Refused()}) << "reply";
                                         MessageBoxSeam::PushAnswer(Zinute::No);
                                         testenv::ClickButton(dialog, "AdvGlowButtonCancel");
                                     }});
        ASSERT_TRUE(testenv::ClickButton(received, "AdvGlowButtonReplay"));
        EXPECT_EQ(script.Shown.size(), 2);
    }
    Shown();  // the question before the typed reply goes

    // The poll's answer and the consent form's Yes.
    const QList<QRadioButton*> variants = poll.AnswerButtons();
    ASSERT_FALSE(variants.isEmpty());
    QTest::mouseClick(variants.first(), Qt::LeftButton, {}, QPoint(4, variants.first()->height() / 2));
    ASSERT_TRUE(variants.first()->isChecked());
    ASSERT_TRUE(testenv::ClickButton(&poll, "AdvGlowButtonSave"));
    EXPECT_EQ(Shown(), QStringList{Refused()}) << "poll";
    ASSERT_TRUE(testenv::ClickButton(&consent, "BtTaip"));
    EXPECT_EQ(Shown(), QStringList{Refused()}) << "consent";

    // A new announcement, then deleting her own.
    Register->AdvPageControl1->setCurrentWidget(Register->AdvTabSheet2);
    auto* announcements = dynamic_cast<TSkelbimai*>(Register->Announcements.get());
    ASSERT_NE(announcements, nullptr);
    announcements->SemestrasID = Semester;
    testenv::WhenModal([](QWidget* window) {
        auto* dialog = qobject_cast<TTFSkelbimas*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->EdPavadinimas->setText(QStringLiteral("Susirinkimas"));
        testenv::ClickButton(dialog, "BtSave");
        EXPECT_EQ(Shown(), QStringList{Refused()}) << "new announcement";
        MessageBoxSeam::PushAnswer(Zinute::No);  // the typed title goes
        dialog->close();
    });
    ASSERT_TRUE(testenv::ClickButton(Register.get(), "BtNewSkelbimas"));
    Shown();  // the question before the typed title goes
    TSarnDBGridC* list = Register->GridSkelbimai;
    int idColumn = -1;
    for (int c = 0; c < list->ColumnCount(); ++c)
        if (list->ColumnFieldName(c) == QLatin1String("ID")) idColumn = c;
    int row = -1;
    for (int r = 0; list->model() && r < list->model()->rowCount(); ++r)
        if (list->model()->index(r, idColumn).data().toInt() == Announcement) row = r;
    ASSERT_GE(row, 0) << "her announcement is listed";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 1)).center());
    ASSERT_EQ(announcements->SelectedAnnouncementId(), Announcement);
    ASSERT_TRUE(testenv::ClickButton(Register.get(), "BtDelSkelbimas"));
    EXPECT_EQ(Shown(), QStringList{Refused()}) << "announcement delete";

    // Deleting the received message in the messages tab.
    Register->AdvPageControl1->setCurrentWidget(Register->AdvTabSheet3);
    TAdvStringGrid* messages = Register->AdvStringGridPM;
    int messageRow = -1;
    for (int r = 1; r < messages->RowCount(); ++r)
        if (messages->Objects(0, r) == Received) messageRow = r;
    ASSERT_GT(messageRow, 0) << "the received message is listed";
    QTest::mouseClick(messages->viewport(), Qt::LeftButton, {}, messages->CellRect(1, messageRow).center());
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    ASSERT_TRUE(testenv::ClickButton(Register.get(), "AdvGlowButtonMessagesDel"));
    EXPECT_EQ(Shown(), (QStringList{Register->MsgDeleteQuestionReceived, Refused()})) << "message delete";

    EXPECT_EQ(Stored(), before);
}

INSTANTIATE_TEST_SUITE_P(Office, SwitchedOffMessages,
                         testing::Values(Office{"SwitchedOff", "UPDATE mokytojai SET Aktyvus = 0 WHERE ID = 301;"},
                                         Office{"Removed", "DELETE FROM mokytojai WHERE ID = 301;"}),
                         [](const testing::TestParamInfo<Office>& info) { return std::string(info.param.What); });

}  // namespace
}  // namespace messagestest
