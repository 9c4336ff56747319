// The consent form dialog through its named controls against the demo school and the report
// stand-in: the form composed in memory (save, delete, close), stored by the message window,
// answered for the teacher's own recipient row while the event lies ahead by the server's clock,
// and printed with its 18 values in place.
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <optional>

#include "core/GlobalAccess.h"
#include "core/GlobalLoaders.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "messages_fixture.h"
#include "messaging/Fmessage.h"
#include "support/HostileStrings.h"
#include "support/ReportServerStandIn.h"
#include "support/StatementCounter.h"
#include "support/TypedTextKeys.h"
#include "support/faults_fixture.h"

namespace messagestest {
namespace {

using testsupport::ReportServerStandIn;

constexpr int ReceivedMessage = 9160;  // Mockus to the teacher, recipient row 9160, form 9160
constexpr int SentMessage = 9170;      // the teacher to Mockus, recipient row 9170, form 9170
constexpr int NewMessage = 9180;       // a message the tests store a form for

class ConsentFormTest : public MessageWindowsTest {
protected:
    void SetUp() override {
        MessageWindowsTest::SetUp();
        // A fatal failure in the base SetUp stops here, so no rows are seeded into a fixture that
        // is not ready.
        if (HasFatalFailure()) return;
        // Message 9160 goes from 302 to 301 and 303, and 9170 from 301 to 302; 9180 has no
        // recipients. Form 9160's event is ten days past NOW(), so it lies ahead, with departure
        // and return set. Form 9170 has NULL departure and return and an empty route. No answer
        // rows are seeded.
        ASSERT_TRUE(
            Sql("INSERT INTO pranesimai (ID, Pranesimas, SiuntejasID) VALUES (9160, 'Išvyka', 302),"
                "(9170, 'Ekskursija', 301), (9180, 'Naujas', 301);"
                "INSERT INTO pranesimai_gavejai (ID, PranesimoID, GavejoID, GavejoTipas) VALUES "
                "(9160, 9160, 301, 'mokytojas'), (9161, 9160, 303, 'mokytojas'), "
                "(9170, 9170, 302, 'mokytojas');"
                "INSERT INTO pranesimai_ataskaitos_forma (ID, PranesimoID, RenginioData, "
                "IsvykimoDataIrLaikas, GrizimoDataIrLaikas, Pavadinimas, MarsrutasPer) VALUES "
                "(9160, 9160, NOW() + INTERVAL 10 DAY, '2030-05-02 07:45', '2030-05-02 19:10', 'Į Trakus', "
                "'Vievį'), (9170, 9170, NOW() + INTERVAL 10 DAY, NULL, NULL, 'Ekskursija', '');"));
        Server.SetResponder([this](const ReportServerStandIn::Call&) {
            if (NoDocument) return ReportServerStandIn::Answer::Result(QString());
            return ReportServerStandIn::Answer::Result(QString::fromLatin1(QByteArray("%PDF-1.4 forma").toBase64()));
        });
        // The print tests check this value as the call's clientGroupId.
        Settings->ClientGroup = "mokykla-7";
        // The client writes documents under the fixture's folder and appends each path it opens to
        // Opened, so the tests compare paths instead of seeing a viewer.
        Reports.emplace(Server, Folder.Path(), &Opened, 2000, 2000);
    }
    void TearDown() override {
        // Ends the report client scope before the base TearDown runs, the reverse of the order
        // SetUp built them in.
        Reports.reset();
        MessageWindowsTest::TearDown();  // the messages go with their forms and answers
    }

    // The form is assigned before LoadConsentForm, because a dialog given a record fills its
    // editors from it. The second test shows it then sends no statement.
    std::unique_ptr<TMessagePatvirtinimoForm> Open(int messageId, int mode, int formId, int rowId,
                                                   const std::optional<PranesimaiReportForm>& form = std::nullopt) {
        // The dialog runs its statements on the fixture's Query connection. ServerClock changes
        // NOW() on that same connection.
        auto dialog = std::make_unique<TMessagePatvirtinimoForm>(nullptr, Query.get());
        dialog->ReportForm = form;
        dialog->LoadConsentForm(messageId, mode, formId, rowId);
        // Shown() and the close-with-question path both depend on the dialog being visible.
        dialog->show();
        return dialog;
    }

    // Numbers every line edit whose object name starts with "Ed" in findChildren order: prefix +
    // "1", prefix + "2", and so on. That order need not match Texts, so the tests compare through
    // Texts and not by number.
    static void Fill(TMessagePatvirtinimoForm& dialog, const QString& prefix) {
        int i = 0;
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
            if (edit->objectName().startsWith("Ed")) edit->setText(prefix + QString::number(++i));
    }

    // Fifteen texts in the same order as StoredTexts' columns. A fresh compose dialog therefore
    // equals QStringList(15, QString()).
    static QStringList Texts(const TMessagePatvirtinimoForm& dialog) {
        return {dialog.EdPavadinimas->text(),
                dialog.EdTikslai->text(),
                dialog.EdIsvykimoVieta->text(),
                dialog.EdGrizimoVieta->text(),
                dialog.EdMarsrutasIs->text(),
                dialog.EdMarsrutasIki->text(),
                dialog.EdMarsrutasPer->text(),
                dialog.EdVisoAtstumas->text(),
                dialog.EdTrukme->text(),
                dialog.EdNakvynes->text(),
                dialog.EdPrivalomaPasiimti->text(),
                dialog.EdKontaktinisAsmuo->text(),
                dialog.EdKontaktinisTel->text(),
                dialog.EdIssamesnesInfoAsmuo->text(),
                dialog.EdIssamesnesInfoTel->text()};
    }

    // The stored form's texts in the dialog's row order.
    static QString StoredTexts(int messageId) {
        // CONCAT_WS drops NULL columns, so the result matches Texts(...).join('|') only while
        // every column holds a string.
        return Value(
            QStringLiteral("SELECT CONCAT_WS('|', Pavadinimas, Tikslai, IsvykimoVieta, GrizimoVieta, "
                           "MarsrutasIs, MarsrutasIki, MarsrutasPer, VisoAtstumas, Trukme, Nakvynes, "
                           "PrivalomaPasiimti, AtsakingasAsmuo, KontaktinisTelefonas, IssamesnesInfoTiekejas, "
                           "IssamesnesInfoTiekejasTel) FROM pranesimai_ataskaitos_forma WHERE PranesimoID = %1")
                .arg(messageId));
    }

    // With these values the saved strings are "2031-03-14 09:05" for the event, "2031-03-14 08:30"
    // for departure and "2031-03-15 20:00" for return, in minutes.
    static void SetDates(TMessagePatvirtinimoForm& dialog) {
        dialog.EdRenginioData->setDate(QDate(2031, 3, 14));
        dialog.EdRenginioLaikas->setTime(QTime(9, 5));
        dialog.EdIsvykimoData->setDate(QDate(2031, 3, 14));
        dialog.EdIsvykimoLaikas->setTime(QTime(8, 30));
        dialog.EdGrizimoData->setDate(QDate(2031, 3, 15));
        dialog.EdGrizimoLaikas->setTime(QTime(20, 0));
    }

    // The main connection's clock, as NOW() gives it to the dialog's statements.
    void ServerClock(const QString& expression) {
        // SET TIMESTAMP pins NOW() for this session until it is set again. Each call therefore
        // moves the clock that the dialog's next answer is judged by.
        ASSERT_TRUE(Query->ExecSQL("SET TIMESTAMP = UNIX_TIMESTAMP(" + expression + ")"));
    }

    // Gives every answer row of form 9160 as "rowId:flag@date", so one comparison checks both how
    // many rows there are and what they hold.
    QString Answers() {
        return Value(
            "SELECT GROUP_CONCAT(CONCAT(PranGavejoID, ':', Patvirtintas, '@', PatvirtinimoData)) "
            "FROM pranesimai_ataskaitos_forma_patv WHERE PranAtsFormosID = 9160");
    }

    ReportServerStandIn Server;
    // Read by the responder on each call, so a test can flip it between two clicks.
    bool NoDocument = false;
    // Stays empty in the no-document case, which shows the client opened nothing.
    QStringList Opened;
    // Kept optional so that TearDown can end the scope before the base fixture tears down.
    std::optional<testsupport::ReportClientScope> Reports;
};

// isVisibleTo the top-level window checks the widget's own and its parents' visibility flags. A
// button hidden by the dialog's mode reads false even though the dialog itself is shown.
bool Shown(const QWidget* widget) {
    return widget->isVisibleTo(widget->window());
}

TEST_F(ConsentFormTest, AComposedFormLivesInMemoryUntilItIsSavedDeletedOrKept) {
    // New message: empty editors, today's date, everything editable, no answer area.
    auto first = Open(0, TFormMessage::Compose, 0, 0);
    // Text 712 is the compose-mode title.
    EXPECT_EQ(first->windowTitle(), Lng(712));
    EXPECT_EQ(Texts(*first), QStringList(15, QString()));
    EXPECT_EQ(first->EdRenginioData->date(), TDateTime::Today().Date());
    EXPECT_EQ(first->EdRenginioLaikas->displayFormat(), "HH:mm");
    EXPECT_TRUE(first->EdPavadinimas->isEnabled() && first->EdGrizimoLaikas->isEnabled());
    EXPECT_TRUE(first->BtSave->isEnabled() && first->BtDelete->isEnabled());
    EXPECT_TRUE(Shown(first->BtGenerateRep));
    // A compose dialog has no answer area: no confirmations-report button, no Yes button and no
    // answer date.
    EXPECT_FALSE(Shown(first->BtPatvRep) || Shown(first->BtTaip) || Shown(first->LbSutikimoData));
    EXPECT_EQ(first->EdPavadinimas->maxLength(), 45);
    EXPECT_EQ(first->EdTikslai->maxLength(), 255);
    EXPECT_EQ(first->EdPrivalomaPasiimti->maxLength(), 255);
    Fill(*first, "Laukas ");
    SetDates(*first);
    // Save accepts the dialog and leaves the record in ReportForm; nothing is written to the
    // database yet.
    first->BtSave->click();
    EXPECT_EQ(first->result(), QDialog::Accepted);
    ASSERT_TRUE(first->ReportForm.has_value());
    const PranesimaiReportForm saved = *first->ReportForm;
    // Both IDs stay 0 because the form has not been stored and no message exists for it yet.
    EXPECT_EQ(saved.ID, 0);
    EXPECT_EQ(saved.PranesimoID, 0);
    EXPECT_EQ(saved.RenginioDataIrLaikas, "2031-03-14 09:05");
    EXPECT_EQ(saved.IsvykimoDataIrLaikas, "2031-03-14 08:30");
    EXPECT_EQ(saved.GrizimoDataIrLaikas, "2031-03-15 20:00");
    EXPECT_EQ(saved.Pavadinimas, first->EdPavadinimas->text());
    EXPECT_EQ(saved.AtsakingasAsmuo, first->EdKontaktinisAsmuo->text());
    EXPECT_EQ(saved.IssamesnesInfoTiekejasTel, first->EdIssamesnesInfoTel->text());

    // Opened again with the record: its values, and not one statement.
    const int session = Main->SelectInt(QStringLiteral("SELECT CONNECTION_ID();"));
    testenv::StatementCounter counter(DemoDb(), static_cast<unsigned long>(session));
    auto second = std::make_unique<TMessagePatvirtinimoForm>(nullptr, Query.get());
    second->ReportForm = saved;
    second->LoadConsentForm(0, TFormMessage::Compose, 0, 0);
    EXPECT_EQ(counter.Since(), 0);
    // The record round-trips through the editors, so the second dialog shows exactly what the
    // first one saved.
    EXPECT_EQ(Texts(*second), Texts(*first));
    EXPECT_EQ(second->EdGrizimoData->date(), QDate(2031, 3, 15));
    EXPECT_EQ(second->EdIsvykimoLaikas->time(), QTime(8, 30));

    // Closed with the window's close button, the change not saved (No to the question): the
    // record stays as it was.
    second->EdPavadinimas->setText("Pakeista");
    second->show();
    {
        MessageBoxSeam::InterceptScope seam;
        MessageBoxSeam::PushAnswer(Zinute::No);
        // Closing with an unsaved edit asks text 862. The queued No discards the edit, so
        // ReportForm keeps the saved title.
        second->close();
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(862));
    }
    EXPECT_FALSE(second->isVisible());
    ASSERT_TRUE(second->ReportForm.has_value());
    EXPECT_EQ(second->ReportForm->Pavadinimas, saved.Pavadinimas);

    // Delete: no record, and storing it stores nothing and says nothing.
    second->BtDeleteClick();
    EXPECT_FALSE(second->ReportForm.has_value());
    MessageBoxSeam::InterceptScope seam;
    TFormMessage window(nullptr, 0, TFormMessage::Compose, 0, Query.get());
    // SaveConsentForm with an empty optional writes no row and shows no message box.
    window.SaveConsentForm(NewMessage, second->ReportForm);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM pranesimai_ataskaitos_forma WHERE PranesimoID = 9180"), 0);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

TEST_F(ConsentFormTest, TheMessageWindowStoresTheFormForTheMessageItSends) {
    MessageBoxSeam::InterceptScope seam;
    TFormMessage window(nullptr, 0, TFormMessage::Compose, 0, Query.get());
    auto dialog = Open(0, TFormMessage::Compose, 0, 0);
    // The prefix mixes Lithuanian letters, a quote and a backslash. The stored texts must still
    // equal the typed ones exactly.
    Fill(*dialog, "Ąž'\\ ");
    SetDates(*dialog);
    dialog->BtSave->click();
    // The window holds the form the dialog saved, in the same way the message window takes it over
    // after the dialog.
    window.ConsentForm = dialog->ReportForm;
    window.SaveConsentForm(NewMessage, window.ConsentForm);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_EQ(StoredTexts(NewMessage), Texts(*dialog).join('|'));
    // DATETIME columns read back with seconds, so "09:05" is stored as "09:05:00".
    EXPECT_EQ(Value("SELECT CONCAT_WS('/', RenginioData, IsvykimoDataIrLaikas, GrizimoDataIrLaikas) FROM "
                    "pranesimai_ataskaitos_forma WHERE PranesimoID = 9180"),
              "2031-03-14 09:05:00/2031-03-14 08:30:00/2031-03-15 20:00:00");

    // Stored again under the same message: still one form, with the new values.
    PranesimaiReportForm changed = *window.ConsentForm;
    changed.Pavadinimas = "Antras";
    // With ID still 0, a second store under the same message replaces the first row instead of
    // adding one. The count stays at 1.
    window.SaveConsentForm(NewMessage, changed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM pranesimai_ataskaitos_forma WHERE PranesimoID = 9180"), 1);
    EXPECT_EQ(Value("SELECT Pavadinimas FROM pranesimai_ataskaitos_forma WHERE PranesimoID = 9180"), "Antras");

    // A stored form (ID set) is updated in place; the call's message ID is written.
    changed.ID = 9170;
    changed.PranesimoID = 0;
    changed.Pavadinimas = "Atnaujinta";
    window.SaveConsentForm(SentMessage, changed);
    EXPECT_EQ(Value("SELECT CONCAT(PranesimoID, ':', Pavadinimas) FROM pranesimai_ataskaitos_forma WHERE ID = 9170"),
              "9170:Atnaujinta");
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

    // A form that cannot be stored (no such message) says so; nothing is written.
    changed.ID = 0;
    // No message 9999999 exists, so the store fails. The window shows error text 711 and no row
    // appears.
    window.SaveConsentForm(9999999, changed);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(711));
    EXPECT_EQ(shown[0].Kind, Zinute::Error);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM pranesimai_ataskaitos_forma WHERE PranesimoID = 9999999"), 0);
}

TEST_F(ConsentFormTest, AStoredFormIsShownReadOnlyWithTheButtonsOfItsMode) {
    auto received = Open(ReceivedMessage, TFormMessage::Received, 9160, 9160);
    EXPECT_EQ(received->EdPavadinimas->text(), "Į Trakus");
    EXPECT_EQ(received->EdMarsrutasPer->text(), "Vievį");
    EXPECT_EQ(received->EdIsvykimoData->date(), QDate(2030, 5, 2));
    EXPECT_EQ(received->EdIsvykimoLaikas->time(), QTime(7, 45));
    EXPECT_EQ(received->EdGrizimoLaikas->time(), QTime(19, 10));
    // Received and sent forms are read-only. Every editor and both Save and Delete are disabled.
    EXPECT_FALSE(received->EdPavadinimas->isEnabled() || received->EdRenginioData->isEnabled() ||
                 received->EdGrizimoLaikas->isEnabled());
    EXPECT_FALSE(received->BtSave->isEnabled() || received->BtDelete->isEnabled());
    EXPECT_TRUE(Shown(received->BtGenerateRep));
    EXPECT_FALSE(Shown(received->BtPatvRep));
    // The teacher's own recipient row (9160) gets the Yes/No area, because the event still lies
    // ahead.
    EXPECT_TRUE(Shown(received->BtTaip) && Shown(received->BtNe) && Shown(received->LbArSutinkate));
    EXPECT_TRUE(received->BtTaip->isEnabled() && received->BtNe->isEnabled());

    // Sent mode passes row 0: no answer area, but the confirmations report button is shown.
    auto sent = Open(SentMessage, TFormMessage::Sent, 9170, 0);
    EXPECT_EQ(sent->EdPavadinimas->text(), "Ekskursija");
    // NULL departure falls back to today's date instead of leaving the editor empty.
    EXPECT_EQ(sent->EdIsvykimoData->date(), TDateTime::Today().Date());  // stored as NULL
    EXPECT_FALSE(sent->EdPavadinimas->isEnabled() || sent->BtSave->isEnabled());
    EXPECT_TRUE(Shown(sent->BtPatvRep));
    EXPECT_FALSE(Shown(sent->BtTaip) || Shown(sent->LbSutikimoData));

    // A form that cannot be read leaves empty editors at the current date.
    auto missing = Open(ReceivedMessage, TFormMessage::Received, 9170, 9160);
    EXPECT_EQ(Texts(*missing), QStringList(15, QString()));
    EXPECT_EQ(missing->EdIsvykimoData->date(), TDateTime::Today().Date());
    EXPECT_FALSE(Shown(missing->BtTaip));
}

TEST_F(ConsentFormTest, TheStoredAnswerIsShownInItsColourAndPastEventsCannotBeAnswered) {
    // Green marks a stored Yes. Red marks a No, and also the case where no answer exists.
    const QColor green(0, 128, 0), red(Qt::red);
    const struct {
        const char* What;
        const char* Event;
        const char* Answer;  // Patvirtintas, or null for none
        const char* Date;
        QColor Colour;
        bool CanAnswer;
    } cases[] = {
        {"past, yes", "NOW() - INTERVAL 1 HOUR", "1", "2030-01-02 03:04:05", green, false},
        {"past, no", "NOW() - INTERVAL 1 HOUR", "0", "2030-01-02 03:04:05", red, false},
        {"past, never", "NOW() - INTERVAL 1 HOUR", nullptr, "", red, false},
        {"ahead, yes", "NOW() + INTERVAL 1 HOUR", "1", "2030-01-02 03:04:05", green, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case moves the event relative to the server's NOW() and clears earlier answers, so
        // the cases do not leak into one another.
        ASSERT_TRUE(Sql(QString("UPDATE pranesimai_ataskaitos_forma SET RenginioData = %1 WHERE ID = 9160;"
                                "DELETE FROM pranesimai_ataskaitos_forma_patv WHERE PranAtsFormosID = 9160;")
                            .arg(c.Event)));
        if (c.Answer)
            ASSERT_TRUE(Sql(QString("INSERT INTO pranesimai_ataskaitos_forma_patv (PranAtsFormosID, PranGavejoID, "
                                    "Patvirtintas, PatvirtinimoData) VALUES (9160, 9160, %1, '%2'), "
                                    "(9160, 9161, 1, NOW());")
                                .arg(c.Answer, c.Date)));
        auto dialog = Open(ReceivedMessage, TFormMessage::Received, 9160, 9160);
        EXPECT_TRUE(Shown(dialog->LbSutikimoData));
        EXPECT_EQ(dialog->LbSutikimoData->text(), c.Date);
        EXPECT_EQ(dialog->LbSutikimoData->palette().color(QPalette::WindowText), c.Colour);
        // Yes and No are enabled only while the event lies ahead. A past event disables them
        // whatever was answered.
        EXPECT_EQ(dialog->BtTaip->isEnabled(), c.CanAnswer);
        EXPECT_EQ(dialog->BtNe->isEnabled(), c.CanAnswer);
    }
}

TEST_F(ConsentFormTest, AnAnswerReplacesTheEarlierOneUntilTheEventBegins) {
    MessageBoxSeam::InterceptScope seam;
    auto dialog = Open(ReceivedMessage, TFormMessage::Received, 9160, 9160);
    const QString event = Value("SELECT RenginioData FROM pranesimai_ataskaitos_forma WHERE ID = 9160");
    // Two days before the event: the first Yes inserts an answer row, and the second one, a day
    // later, replaces it.
    ServerClock("'" + event + "' - INTERVAL 2 DAY");
    dialog->BtTaip->click();
    ServerClock("'" + event + "' - INTERVAL 1 DAY");
    dialog->BtTaip->click();
    const QString later = Value("SELECT '" + event + "' - INTERVAL 1 DAY");
    // A single row remains for 9160, dated by the second click's server clock.
    EXPECT_EQ(Answers(), "9160:1@" + later);
    EXPECT_EQ(dialog->LbSutikimoData->text(), later);
    EXPECT_EQ(dialog->LbSutikimoData->palette().color(QPalette::WindowText), QColor(0, 128, 0));

    // No, still ahead: replaces it, in red.
    ServerClock("'" + event + "' - INTERVAL 1 MINUTE");
    dialog->BtNe->click();
    const QString last = Value("SELECT '" + event + "' - INTERVAL 1 MINUTE");
    EXPECT_EQ(Answers(), "9160:0@" + last);
    EXPECT_EQ(dialog->LbSutikimoData->palette().color(QPalette::WindowText), QColor(Qt::red));

    // An answer the server refuses stores nothing and says so; the area keeps the stored one.
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    ASSERT_TRUE(
        admin.Exec("CREATE TRIGGER test_refuse_answer BEFORE UPDATE ON pranesimai_ataskaitos_forma_patv "
                   "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    // The refused replacement shows error 872. The stored No and its red colour stay as they were.
    dialog->BtTaip->click();
    ASSERT_TRUE(admin.Exec("DROP TRIGGER test_refuse_answer"));
    auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(872));
    EXPECT_EQ(shown[0].Kind, Zinute::Error);
    EXPECT_EQ(Answers(), "9160:0@" + last);
    EXPECT_EQ(dialog->LbSutikimoData->palette().color(QPalette::WindowText), QColor(Qt::red));

    // The event began while the dialog was open: refused with a word, nothing changed, and Yes and
    // No take no more answers.
    ServerClock("'" + event + "'");
    dialog->BtTaip->click();
    EXPECT_EQ(Answers(), "9160:0@" + last);
    shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(871));
    EXPECT_FALSE(dialog->BtTaip->isEnabled() || dialog->BtNe->isEnabled());

    // Answering belongs to a received message only.
    ServerClock("'" + event + "' - INTERVAL 2 DAY");
    auto sent = Open(SentMessage, TFormMessage::Sent, 9170, 9170);
    // Called directly on a sent-mode dialog, it writes no answer row, even with a recipient row
    // given.
    sent->ConfirmConsent(true);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM pranesimai_ataskaitos_forma_patv WHERE PranAtsFormosID = 9170"), 0);
}

// An answer with the server out of reach says that it was not stored, one whose answer was lost
// that it is not known whether it was; either leaves at most the one answer row, the dialog stays
// usable and the next answer replaces it.
TEST_F(ConsentFormTest, AnAnswerWithTheConnectionLostLeavesOneAnswerAtMostAndTheNextOneIsStored) {
    // The main connection is routed through the proxy so that faults can cut its traffic
    // mid-statement.
    ASSERT_NO_FATAL_FAILURE(ConnectMainThroughProxy());
    MessageBoxSeam::InterceptScope seam;
    const QString answers =
        QStringLiteral("SELECT COUNT(*) FROM pranesimai_ataskaitos_forma_patv WHERE PranAtsFormosID = 9160");
    for (const faults::Fault* fault : {&faults::Unreachable, &faults::AfterStored}) {
        SCOPED_TRACE(fault->Name);
        // With no answer row, Yes goes through an INSERT, which is the statement the fault is
        // armed on.
        ASSERT_TRUE(Sql("DELETE FROM pranesimai_ataskaitos_forma_patv WHERE PranAtsFormosID = 9160"));
        auto dialog = Open(ReceivedMessage, TFormMessage::Received, 9160, 9160);
        {
            // The peek connection goes straight to the database and not through the proxy, so it
            // still sees committed rows while the proxy cuts Main.
            const auto peek = faults::ConnectTo(DemoDb(), DemoDb().Port, Folder.Path());
            // The cut is tied to the answer's INSERT. The readiness check waits until peek sees at
            // least one answer row.
            const auto armed = faults::Arm(*fault, *Proxy, "INSERT INTO pranesimai_ataskaitos_forma_patv (",
                                           [&] { return peek->SelectInt(answers) >= 1; });
            dialog->BtTaip->click();
            ASSERT_TRUE(armed->Landed());
        }
        // The proxy accepts new connections again, so the dialog can reconnect for the next
        // answer.
        Proxy->SetRefuseNew(false);
        Main->ExecSQL("DO 0");  // a cut that came after the answer's last exchange is found here
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        // When the server stored the answer before the cut, the dialog cannot know that and shows
        // the unknown-write text. Otherwise it shows 872.
        EXPECT_EQ(shown[0].Text, Lng(fault->ServerStores ? Global::UnknownWriteText : 872));
        EXPECT_EQ(Count(answers), fault->ServerStores ? 1 : 0);
        EXPECT_TRUE(dialog->BtNe->isEnabled());
        // The next No replaces or creates the single row, leaving "9160:0" in either case.
        dialog->BtNe->click();
        EXPECT_EQ(Value("SELECT GROUP_CONCAT(CONCAT(PranGavejoID, ':', Patvirtintas)) FROM "
                        "pranesimai_ataskaitos_forma_patv WHERE PranAtsFormosID = 9160"),
                  "9160:0");
        EXPECT_FALSE(dialog->LbSutikimoData->text().isEmpty()) << "the stored answer is shown";
    }
}

TEST_F(ConsentFormTest, ThePrintedFormSendsItsEighteenValuesInPlace) {
    MessageBoxSeam::InterceptScope seam;
    auto dialog = Open(0, TFormMessage::Compose, 0, 0);
    SetDates(*dialog);
    // The seconds are set to 0 explicitly. The printed departure then reads "08:30:00", as in the
    // expected list.
    dialog->EdIsvykimoLaikas->setTime(QTime(8, 30, 0));
    int i = 0;
    // This is the report's parameter order, not the Texts order. The last five are the information
    // person and phone, the contact phone, the must-bring list, and the contact person.
    const QList<QLineEdit*> order = {dialog->EdPavadinimas,
                                     dialog->EdTikslai,
                                     dialog->EdIsvykimoVieta,
                                     dialog->EdGrizimoVieta,
                                     dialog->EdMarsrutasIs,
                                     dialog->EdMarsrutasIki,
                                     dialog->EdMarsrutasPer,
                                     dialog->EdVisoAtstumas,
                                     dialog->EdTrukme,
                                     dialog->EdNakvynes,
                                     dialog->EdIssamesnesInfoAsmuo,
                                     dialog->EdIssamesnesInfoTel,
                                     dialog->EdKontaktinisTel,
                                     dialog->EdPrivalomaPasiimti,
                                     dialog->EdKontaktinisAsmuo};
    for (QLineEdit* edit : order) edit->setText("v" + QString::number(++i));
    // A route with the separator inside, and neighbours that would make one out of "||" and "|".
    dialog->EdMarsrutasIs->setText("Vilnius|||Kaunas");
    dialog->EdMarsrutasIki->setText("Trakai||");
    dialog->EdMarsrutasPer->setText("|Vievis");
    dialog->BtGenerateRep->click();
    ASSERT_EQ(Server.Calls().size(), 1);
    const auto call = Server.Calls().at(0);
    EXPECT_EQ(call.Problem, "");
    EXPECT_EQ(call.Value("reportName"), "SKELBIMAI_TEVU_SUTIKIMAS");
    EXPECT_EQ(call.Value("exportType"), "PDF");
    EXPECT_EQ(call.Value("clientGroupId"), "mokykla-7");
    // The 18 values are the event date alone, the 15 texts, and the departure and return with
    // seconds, placed between the texts as the expected list shows.
    const QStringList values = QString::fromUtf8(call.DecodedParameters()).split("|||");
    // Every '|' inside a value arrives as U+00A6, so splitting on "|||" gives exactly 18 values.
    const QString bar = QString(QChar(0xA6));
    EXPECT_EQ(values, (QStringList{"2031-03-14", "v1", "v2", "v3", "2031-03-14 08:30:00", "v4", "2031-03-15 20:00:00",
                                   "Vilnius" + bar + bar + bar + "Kaunas", "Trakai" + bar + bar, bar + "Vievis", "v8",
                                   "v9", "v10", "v11", "v12", "v13", "v14", "v15"}));
    // The client stores the decoded PDF under the fixture's folder and opens that path once.
    const QString document = Folder.File("Reports/file.301.pdf");
    EXPECT_TRUE(QFile::exists(document));
    EXPECT_EQ(Opened, QStringList{document});
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

    // No document: text 85, nothing opened.
    NoDocument = true;
    Opened.clear();
    dialog->BtGenerateRep->click();
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(85));
    EXPECT_EQ(shown[0].Kind, Zinute::Error);
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(ConsentFormTest, TheAnswersReportIsForASentMessageAndSendsItsIdAlone) {
    MessageBoxSeam::InterceptScope seam;
    auto received = Open(ReceivedMessage, TFormMessage::Received, 9160, 9160);
    // Neither a received dialog nor a compose dialog sends the confirmations report; only sent
    // mode does.
    received->PrintConsentConfirmations();
    auto composing = Open(0, TFormMessage::Compose, 0, 0);
    composing->PrintConsentConfirmations();
    EXPECT_TRUE(Server.Calls().isEmpty());

    auto sent = Open(SentMessage, TFormMessage::Sent, 9170, 0);
    sent->BtPatvRep->click();
    ASSERT_EQ(Server.Calls().size(), 1);
    EXPECT_EQ(Server.Calls().at(0).Value("reportName"), "PRANESIMAI_PERZIURETI_PATVIRTINIMUS");
    // The confirmations report carries the message ID as its only parameter.
    EXPECT_EQ(Server.Calls().at(0).DecodedParameters(), "9170");
    EXPECT_EQ(Opened, QStringList{Folder.File("Reports/file.301.pdf")});
    NoDocument = true;
    sent->BtPatvRep->click();
    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(85));
}

TEST_F(ConsentFormTest, HostileTextsAreStoredAsTypedOrRefusedWithNothingElseChanged) {
    MessageBoxSeam::InterceptScope seam;
    TFormMessage window(nullptr, 0, TFormMessage::Compose, 0, Query.get());
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    // The canary reports which tables changed since its last call, so each case can prove that
    // only the form table was touched.
    testenv::DbCanary canary(admin);
    for (const auto& [name, text] : testenv::HostileTexts()) {
        SCOPED_TRACE(name);
        auto dialog = Open(0, TFormMessage::Compose, 0, 0);
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            if (edit->objectName().startsWith("Ed")) edit->setText(text);  // each keeps what its length allows
        const QStringList typed = Texts(*dialog);
        dialog->BtSave->click();
        window.SaveConsentForm(NewMessage, dialog->ReportForm);
        // A typed text with a character outside utf8mb3, which covers up to three UTF-8 bytes per
        // character, cannot be stored.
        bool fits = true;
        for (const QString& value : typed) fits = fits && testenv::FitsUtf8mb3(value);
        const auto shown = MessageBoxSeam::TakeShown();
        // A refused form shows exactly one box, text 711. A stored form shows none.
        ASSERT_EQ(shown.size(), fits ? 0 : 1);
        if (!fits) EXPECT_EQ(shown[0].Text, Lng(711));
        EXPECT_EQ(canary.Changed(), fits ? QStringList{"pranesimai_ataskaitos_forma"} : QStringList());
        if (!fits) continue;
        // The admin session reads the stored bytes, and the ID in column 15 lets the dialog reopen
        // that exact row.
        const QList<QStringList> rows = admin.Rows(
            "SELECT Pavadinimas, Tikslai, IsvykimoVieta, GrizimoVieta, MarsrutasIs, MarsrutasIki, MarsrutasPer, "
            "VisoAtstumas, Trukme, Nakvynes, PrivalomaPasiimti, AtsakingasAsmuo, KontaktinisTelefonas, "
            "IssamesnesInfoTiekejas, IssamesnesInfoTiekejasTel, ID FROM pranesimai_ataskaitos_forma "
            "WHERE PranesimoID = 9180");
        ASSERT_EQ(rows.size(), 1);
        // The texts are compared after each editor's maxLength has cut them, because typed was
        // taken from the editors.
        EXPECT_EQ(rows[0].mid(0, 15), typed);
        // Opened from the database, the dialog shows them as typed.
        auto stored = Open(NewMessage, TFormMessage::Sent, rows[0][15].toInt(), 0);
        EXPECT_EQ(Texts(*stored), typed);
        // Deletes the row so the next case stores under 9180 afresh. The Changed call that follows
        // resets the canary's baseline.
        admin.Exec("DELETE FROM pranesimai_ataskaitos_forma WHERE PranesimoID = 9180");
        canary.Changed();
    }
}

}  // namespace
// Checks, through the shared helpers, Esc and Tab on a compose dialog that holds a typed title.
TEST_F(ConsentFormTest, EscKeepsAComposedFormWithItsTypedTexts) {
    auto dialog = Open(0, TFormMessage::Compose, 0, 0);
    dialog->EdPavadinimas->setText(QStringLiteral("Išvyka"));
    EXPECT_EQ(testenv::EscLosesTypedText(*dialog), "");
    EXPECT_EQ(testenv::BoxesKeepingTab(*dialog), "");
}

}  // namespace messagestest
