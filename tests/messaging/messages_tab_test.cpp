// The register window's messages tab, driven through its named buttons, radios and grid against
// the demo school and the test FTP server, with the message window answered by the modal driver
// and the message box by its seam: paging, the senders' and recipients' roles, opening (marked
// read, no reload), the tab caption's count, the unread cell's colours, and deleting the
// teacher's copy or the whole message with its stored files.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "core/GlobalAccess.h"
#include "core/services/Tftp.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "messages_fixture.h"
#include "messaging/Fmessage.h"
#include "messaging/Tpranesimai.h"
#include "platform/AdvGrid.h"
#include "register/Dienynasservices.h"
#include "register/Fdienynas.h"
#include "support/ModalDriver.h"
#include "support/OfficeRights.h"
#include "support/RowChoice.h"

namespace messagestest {
namespace {

class MessagesTabTest : public MessagesTest {
protected:
    void SetUp() override {
        MessagesTest::SetUp();
        if (HasFatalFailure()) return;
        RegisterMessagesTabForRegisterWindow();
    }

    void TearDown() override {
        Window.reset();
        DienynasServices() = TDienynasServices{};
        // The demo's unread rows as they were; rows the tests added on demo messages.
        Sql(QStringLiteral("UPDATE pranesimai_gavejai SET ArNaujas = 1 WHERE ID IN (501, 502, 504, 507);"
                           "DELETE FROM pranesimai_gavejai WHERE ID >= %1;")
                .arg(FirstTestId));
        MessagesTest::TearDown();
    }

    // The register window of 301 on its messages tab (the tab change loads the first page).
    void OpenTab() {
        const int semester = Value(QStringLiteral("SELECT ID FROM am_sem WHERE MetaiID = 2 AND CURDATE() BETWEEN "
                                                  "DataNuo AND DataIki"))
                                 .toInt();
        Window = std::make_unique<TFormDienynas>(nullptr, 301, semester, false);
        Window->resize(1000, 600);
        Window->show();
        Window->AdvPageControl1->setCurrentWidget(Window->AdvTabSheet3);
        ASSERT_NE(Window->MessagesTab, nullptr);
    }

    TAdvStringGrid* Grid() const { return Window->AdvStringGridPM; }
    QString Caption() const {
        return Window->AdvPageControl1->tabText(Window->AdvPageControl1->indexOf(Window->AdvTabSheet3));
    }
    // The data row carrying the recipient row; -1 when none does.
    int RowOf(int recipientRowId) const {
        for (int row = 1; row < Grid()->RowCount(); ++row)
            if (Grid()->Objects(0, row) == recipientRowId) return row;
        return -1;
    }
    int RowWithText(const QString& start) const {
        for (int row = 1; row < Grid()->RowCount(); ++row)
            if (Grid()->Cells(3, row).startsWith(start)) return row;
        return -1;
    }
    void Click(int row) const {
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(1, row).center());
    }
    void DoubleClick(int row) const {
        QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(1, row).center());
    }
    // Opens the row's message and closes the message window after act looked at it.
    void OpenRow(int row, const std::function<void(TFormMessage*)>& act = {}) {
        ASSERT_GT(row, 0);
        bool shown = false;
        testenv::WhenModal([&](QWidget* window) {
            auto* message = qobject_cast<TFormMessage*>(window);
            ASSERT_NE(message, nullptr);
            shown = true;
            if (act) act(message);
            message->reject();
        });
        DoubleClick(row);
        EXPECT_TRUE(shown);
    }
    // A message to 301 (recipient row with the same ID), newer than every demo message.
    static void Receive(int id, const QString& text, const QString& sender = QStringLiteral("302")) {
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pranesimai (ID, SukurimoData, Pranesimas, SiuntejasID) VALUES "
                                       "(%1, NOW() + INTERVAL %1 SECOND, '%2', %3);"
                                       "INSERT INTO pranesimai_gavejai (ID, PranesimoID, GavejoID, GavejoTipas) "
                                       "VALUES (%1, %1, 301, 'mokytojas');")
                            .arg(id)
                            .arg(text, sender)));
    }

    std::unique_ptr<TFormDienynas> Window;
    MessageBoxSeam::InterceptScope Messages;
};

TEST_F(MessagesTabTest, PagesOfTwentyAndAnEmptyListShowingOneEmptyRow) {
    // A teacher of her own with no message at all.
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO mokytojai (ID, Pavarde, Vardas, Aktyvus) VALUES (%1, 'Naujokė', "
                                   "'Ieva', 0);")
                        .arg(FirstTestId)));
    App().LoggedUserID = FirstTestId;
    OpenTab();
    EXPECT_EQ(Caption(), Lng(315));
    ASSERT_EQ(Grid()->RowCount(), 2);
    for (int col = 0; col < 4; ++col) EXPECT_EQ(Grid()->Cells(col, 1), QString());
    EXPECT_EQ(Grid()->Objects(0, 1), 0);
    EXPECT_EQ(Grid()->Cells(1, 0), Lng(327)) << "the header row stays";
    EXPECT_FALSE(Window->BtAtgalPran->isEnabled());
    EXPECT_FALSE(Window->BtPirmynPran->isEnabled());

    // The empty row opens and deletes nothing: no window, no question.
    testenv::ModalScript none;
    DoubleClick(1);
    ASSERT_TRUE(testenv::ClickButton(Window.get(), "AdvGlowButtonMessagesDel"));
    EXPECT_EQ(none.Unexpected, 0);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

    // Exactly twenty: the forward button stays on the first page; the second is the empty row.
    QString rows;
    for (int i = 1; i <= 20; ++i)
        rows += QStringLiteral(
                    "INSERT INTO pranesimai (ID, SukurimoData, Pranesimas, SiuntejasID) VALUES "
                    "(%1, NOW() - INTERVAL %2 MINUTE, 'Nr. %2', 302);"
                    "INSERT INTO pranesimai_gavejai (PranesimoID, GavejoID, GavejoTipas) VALUES "
                    "(%1, %3, 'mokytojas');")
                    .arg(FirstTestId + i)
                    .arg(i)
                    .arg(FirstTestId);
    ASSERT_TRUE(Sql(rows));
    ASSERT_TRUE(testenv::ClickButton(Window.get(), "AdvGlowButtonMessagesReload"));
    ASSERT_EQ(Grid()->RowCount(), 21);
    EXPECT_EQ(Grid()->Cells(3, 1), QStringLiteral("Nr. 1")) << "newest first";
    EXPECT_EQ(Grid()->Cells(3, 20), QStringLiteral("Nr. 20"));
    EXPECT_EQ(Caption(), Lng(315) + QStringLiteral(" (20)"));
    EXPECT_FALSE(Window->BtAtgalPran->isEnabled());
    EXPECT_TRUE(Window->BtPirmynPran->isEnabled());

    ASSERT_TRUE(testenv::ClickButton(Window.get(), "BtPirmynPran"));
    EXPECT_EQ(Window->MessageOffset, 20);
    EXPECT_EQ(Grid()->RowCount(), 2);
    EXPECT_EQ(Grid()->Objects(0, 1), 0);
    EXPECT_FALSE(Window->BtPirmynPran->isEnabled());
    EXPECT_TRUE(Window->BtAtgalPran->isEnabled());
    ASSERT_TRUE(testenv::ClickButton(Window.get(), "BtAtgalPran"));
    EXPECT_EQ(Window->MessageOffset, 0);
    EXPECT_EQ(Grid()->RowCount(), 21);

    // A negative offset is page 0.
    Window->LoadPersonalMessages(-20);
    EXPECT_EQ(Window->MessageOffset, 0);
    EXPECT_FALSE(Window->BtAtgalPran->isEnabled());
    EXPECT_EQ(Grid()->RowCount(), 21);
}

TEST_F(MessagesTabTest, TheListsNameSendersAndRecipientsWithTheirRoles) {
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pranesimai (ID, SukurimoData, Pranesimas) VALUES (%1, NOW(), "
                                   "'Be siuntėjo <b>x</b>');"
                                   "INSERT INTO pranesimai_gavejai (ID, PranesimoID, GavejoID, GavejoTipas, ArNaujas) "
                                   "VALUES (%1, %1, 301, 'mokytojas', 0);")
                        .arg(FirstTestId)));
    OpenTab();
    struct Case {
        int recipientRow;
        const char* sender;
        bool unread;
    };
    const Case received[] = {
        {501, "Mockus Paulius (Mokytojas)", true},
        {502, "Ališauskas Aistis (Mokinys)", true},
        {503, "Bagdonaitė Eglė (Tėvai)", false},     // the parents by their child's name
        {803, "Kairys Saulius (Mokytojas)", false},  // message 802: rows carry recipient-row IDs
        {FirstTestId, "-", false},
    };
    for (const Case& c : received) {
        SCOPED_TRACE(c.recipientRow);
        const int row = RowOf(c.recipientRow);
        ASSERT_GT(row, 0);
        EXPECT_EQ(Grid()->Cells(2, row), QString::fromUtf8(c.sender));
        EXPECT_EQ(Grid()->Cells(0, row), c.unread ? QStringLiteral("(!)") : QString());
    }
    EXPECT_EQ(Grid()->Cells(3, RowOf(FirstTestId)), QStringLiteral("Be siuntėjo <b>x</b>"));
    EXPECT_FALSE(Grid()->IsRichText(3, RowOf(FirstTestId)));
    EXPECT_EQ(Grid()->Cells(2, 0), Lng(323));

    // The sent view: one row per message whatever its number of recipients, no marks.
    Window->RadioButtonIssiustiPran->click();
    EXPECT_EQ(Grid()->Cells(2, 0), Lng(324));
    EXPECT_EQ(Grid()->RowCount(), 3) << "messages 806 and 505";
    const int row = RowWithText(QStringLiteral("Kviečiame 9a klasę"));
    ASSERT_GT(row, 0);
    EXPECT_GE(Grid()->Objects(0, row), 507);
    EXPECT_LE(Grid()->Objects(0, row), 511);
    EXPECT_TRUE(Grid()->Cells(2, row).endsWith(QLatin1Char(')')));
    for (int r = 1; r < Grid()->RowCount(); ++r) EXPECT_EQ(Grid()->Cells(0, r), QString());
    Window->RadioButtonGautiPran->click();
    EXPECT_EQ(Grid()->Cells(2, 0), Lng(323));
    EXPECT_GT(RowOf(FirstTestId), 0);
}

// A language switch while the tab is shown writes the list in the new language at once: the
// header of the view chosen and the roles the server names the people by.
TEST_F(MessagesTabTest, ALanguageSwitchWritesTheListInTheNewLanguageAtOnce) {
    OpenTab();
    const auto language = [&](const char* code) {
        for (QAction* item : Window->KalbaSelect->actions())
            if (item->data().toString() == QLatin1String(code)) return item->trigger();
        ADD_FAILURE() << "no language " << code;
    };
    const auto restore = qScopeGuard([&] { language("LT-LT"); });
    Window->RadioButtonIssiustiPran->click();
    language("EN-GB");
    EXPECT_EQ(Grid()->Cells(2, 0), QStringLiteral("Recipients"));
    Window->RadioButtonGautiPran->click();
    language("LT-LT");
    language("EN-GB");
    EXPECT_EQ(Grid()->Cells(2, 0), QStringLiteral("Sender"));
    ASSERT_GT(RowOf(501), 0);
    EXPECT_EQ(Grid()->Cells(2, RowOf(501)), QStringLiteral("Mockus Paulius (Teacher)"));
}

TEST_F(MessagesTabTest, OpeningAReceivedMessageMarksItReadWithoutReloadingTheList) {
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE pranesimai_gavejai SET ArNaujas = 0 WHERE ID = 504;")));
    OpenTab();
    EXPECT_EQ(Caption(), Lng(315) + QStringLiteral(" (2)"));
    const int first = RowOf(501);
    const int second = RowOf(502);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);

    // The unread cell: sky blue with red text; a read message's first cell plain.
    QColor brush;
    TGridFont font;
    Qt::Alignment alignment;
    Grid()->CellLook(0, second, 0, brush, font, alignment);
    EXPECT_EQ(brush, QColor(166, 202, 240));
    EXPECT_EQ(font.Color, QColor(255, 0, 0));
    Grid()->CellLook(0, RowOf(503), 0, brush, font, alignment);
    EXPECT_EQ(brush, QColor(0xF0, 0xF0, 0xF0));

    // A second recipient row of hers for 501: opening marks both. A message arriving while the
    // window is open is not listed after it: the list is not reloaded.
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pranesimai_gavejai (ID, PranesimoID, GavejoID, GavejoTipas) VALUES "
                                   "(%1, 501, 301, 'mokytojas');")
                        .arg(FirstTestId)));
    OpenRow(first, [](TFormMessage* message) {
        EXPECT_EQ(message->Mode, TFormMessage::Received);
        EXPECT_EQ(message->PranesimoID, 501);
        EXPECT_EQ(message->RecipientRowID, 501);
        Receive(FirstTestId + 1, QStringLiteral("Atėjo kol skaitė"));
    });
    EXPECT_EQ(Value(QStringLiteral("SELECT SUM(ArNaujas) FROM pranesimai_gavejai WHERE PranesimoID = 501 AND "
                                   "GavejoID = 301")),
              QStringLiteral("0"));
    EXPECT_EQ(Grid()->Cells(0, first), QString());
    EXPECT_EQ(Grid()->Cells(0, second), QStringLiteral("(!)"));
    EXPECT_EQ(RowWithText(QStringLiteral("Atėjo kol skaitė")), -1);
    EXPECT_EQ(Caption(), Lng(315) + QStringLiteral(" (2)")) << "502 and the message that arrived";

    ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM pranesimai WHERE ID = %1;").arg(FirstTestId + 1)));
    OpenRow(second);
    EXPECT_EQ(Caption(), Lng(315)) << "no count and no trailing blank";

    // A sent message: neither the mark column nor anybody's read mark changes.
    Window->RadioButtonIssiustiPran->click();
    const int sent = RowWithText(QStringLiteral("Kviečiame 9a klasę"));
    OpenRow(sent, [](TFormMessage* message) {
        EXPECT_EQ(message->Mode, TFormMessage::Sent);
        EXPECT_EQ(message->PranesimoID, 505);
    });
    EXPECT_EQ(Value(QStringLiteral("SELECT ArNaujas FROM pranesimai_gavejai WHERE ID = 507")), QStringLiteral("1"));
    EXPECT_EQ(Caption(), Lng(315));
}

// Rights are those of now: the office switches teacher 301 off, or removes her row, while she reads
// an unread message. Closing it marks nothing read: its row keeps its mark, the caption its count,
// and she is told why with the switched-off account's text.
TEST_F(MessagesTabTest, AMessageReadByATeacherSwitchedOffMeanwhileStaysUnreadAndSheIsToldWhy) {
    const QString restore = testenv::RestoreTeacherSql();
    ASSERT_TRUE(Sql(testenv::KeepTeacherSql(301)));
    const auto back = qScopeGuard([&] { Sql(testenv::ForgetTeacherSql()); });
    const QString unread = QStringLiteral("SELECT ArNaujas FROM pranesimai_gavejai WHERE ID = 502");
    for (const auto& office : testenv::SwitchOffOrRemove(301)) {
        SCOPED_TRACE(office.What);
        OpenTab();
        const QString caption = Caption();
        const int row = RowOf(502);
        ASSERT_EQ(Grid()->Cells(0, row), QStringLiteral("(!)"));
        OpenRow(row, [&](TFormMessage*) { EXPECT_TRUE(Sql(office.Sql)); });
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(Global::TeacherSwitchedOffText));
        EXPECT_EQ(Value(unread), QStringLiteral("1"));
        EXPECT_EQ(Grid()->Cells(0, row), QStringLiteral("(!)"));
        EXPECT_EQ(Caption(), caption);
        ASSERT_TRUE(Sql(restore));
    }
}

// A reload that cannot reach the server keeps what the tab showed (the page, the chosen message,
// the count in the tab's caption) and says so; with the server back, the reload is current.
TEST_F(MessagesTabTest, AReloadThatCannotReachTheServerKeepsThePageAndSaysSo) {
    ASSERT_NO_FATAL_FAILURE(ConnectThroughProxy(Main));
    OpenTab();
    const QString caption = Caption();
    ASSERT_EQ(caption, Lng(315) + QStringLiteral(" (3)"));
    Click(RowOf(502));
    const auto page = [this] {
        QStringList rows;
        for (int row = 0; row < Grid()->RowCount(); ++row)
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(Grid()->Cells(0, row), Grid()->Cells(1, row), Grid()->Cells(3, row))
                        .arg(Grid()->Objects(0, row));
        return rows;
    };
    const QStringList shown = page();
    const auto chosen = [this] { return Grid()->selectionModel()->selectedRows(); };
    const QModelIndexList chosenBefore = chosen();
    ASSERT_EQ(chosenBefore.size(), 1);
    MessageBoxSeam::TakeShown();

    Proxy->SetRefuseNew(true);
    Proxy->CutAll();
    ASSERT_TRUE(testenv::ClickButton(Window.get(), "AdvGlowButtonMessagesReload"));
    EXPECT_EQ(faults::Messages(), QStringList{Lng(243)});
    EXPECT_EQ(page(), shown);
    EXPECT_EQ(chosen(), chosenBefore);
    EXPECT_EQ(Caption(), caption);

    // The server back, with a message that came meanwhile.
    Receive(FirstTestId, QStringLiteral("Atėjo kol nebuvo ryšio"));
    Proxy->SetRefuseNew(false);
    ASSERT_TRUE(testenv::ClickButton(Window.get(), "AdvGlowButtonMessagesReload"));
    EXPECT_EQ(faults::Messages(), QStringList());
    EXPECT_EQ(RowWithText(QStringLiteral("Atėjo kol nebuvo ryšio")), 1);
    EXPECT_EQ(Grid()->Objects(0, RowOf(502)), 502);
    EXPECT_EQ(Caption(), Lng(315) + QStringLiteral(" (4)"));
}

// The list loads once for a new message (the message window's close reloads it; the window's
// return to the teacher does not again), and a view loads when it is chosen, not when its radio,
// already chosen, is clicked again.
class CountedReloads : public TFormDienynas {
public:
    using TFormDienynas::TFormDienynas;
    int Reloads = 0;
    void AdvGlowButtonMessagesReloadClick() override {
        ++Reloads;
        TFormDienynas::AdvGlowButtonMessagesReloadClick();
    }
};

TEST_F(MessagesTabTest, TheListLoadsOnceForANewMessageAndOnlyWhenTheViewChanges) {
    const int semester =
        Value(QStringLiteral("SELECT ID FROM am_sem WHERE MetaiID = 2 AND CURDATE() BETWEEN DataNuo AND DataIki"))
            .toInt();
    auto window = std::make_unique<CountedReloads>(nullptr, 301, semester, false);
    CountedReloads& counted = *window;
    Window = std::move(window);
    Window->show();
    Window->AdvPageControl1->setCurrentWidget(Window->AdvTabSheet3);
    ASSERT_NE(Window->MessagesTab, nullptr);
    QCoreApplication::processEvents();  // the window's first activation after it is shown

    counted.Reloads = 0;
    Window->RadioButtonGautiPran->click();
    EXPECT_EQ(counted.Reloads, 0) << "the view already chosen";
    Window->RadioButtonIssiustiPran->click();
    EXPECT_EQ(counted.Reloads, 1);
    EXPECT_EQ(Grid()->Cells(2, 0), Lng(324));
    Window->RadioButtonIssiustiPran->click();
    EXPECT_EQ(counted.Reloads, 1);

    counted.Reloads = 0;
    bool composed = false;
    testenv::WhenModal([&](QWidget* message) {
        composed = qobject_cast<TFormMessage*>(message) != nullptr;
        message->close();
    });
    ASSERT_TRUE(testenv::ClickButton(Window.get(), "AdvGlowButtonMessagesSend"));
    EXPECT_TRUE(composed);
    EXPECT_EQ(counted.Reloads, 1);
}

// Deleting, with the attachments' objects in the login folder of the test FTP account, which is
// the file store's root folder.
class MessagesDeleteTest : public MessagesTabTest {
protected:
    void SetUp() override {
        MessagesTabTest::SetUp();
        if (HasFatalFailure()) return;
        const auto ftp = testenv::FtpEnv();
        ASSERT_FALSE(ftp.value("FTP_PORT").isEmpty()) << "the test FTP server is not running";
        Port = ftp.value("FTP_PORT").toInt();
        Home = ftp.value("FTP_HOME");
        ASSERT_TRUE(Sql("UPDATE params SET FTPVartVardas = '" + ftp.value("FTP_USER") + "', FTPVartSlaptazodis = '" +
                        TFTP::ScramblePassword(ftp.value("FTP_PASSWORD").toUtf8()) +
                        "', FTPAdresas = '127.0.0.1' WHERE ID = 1;"));
    }
    void TearDown() override {
        for (const QString& name : Stored) QFile::remove(Home + "/" + name);
        MessagesTabTest::TearDown();
    }

    // An object of the test process's own in the store's root, and its attachment row.
    QString Attach(int messageId, const char* name) {
        const QString object = QStringLiteral("tabtest-%1-%2").arg(QCoreApplication::applicationPid()).arg(name);
        QFile file(Home + "/" + object);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("priedas");
        Stored << object;
        EXPECT_TRUE(Sql(QStringLiteral("INSERT INTO pranesimai_failai (PranesimoID, Pavadinimas, Failas) VALUES "
                                       "(%1, '%2', '%3');")
                            .arg(messageId)
                            .arg(QLatin1String(name), object)));
        return object;
    }
    bool InStore(const QString& object) const { return QFile::exists(Home + "/" + object); }

    // Selects the row of the recipient row and presses delete, answering the question.
    void Delete(int recipientRowId, int answer = Zinute::Yes) {
        const int row = RowOf(recipientRowId);
        ASSERT_GT(row, 0) << recipientRowId;
        Click(row);
        MessageBoxSeam::PushAnswer(answer);
        ASSERT_TRUE(testenv::ClickButton(Window.get(), "AdvGlowButtonMessagesDel"));
    }
    // The messages shown, each by its first line (a delete question goes on to name the message).
    QStringList Shown() {
        QStringList texts;
        for (const auto& shown : MessageBoxSeam::TakeShown()) texts << shown.Text.section(QLatin1Char('\n'), 0, 0);
        return texts;
    }
    // The grid row the teacher has chosen (the grid's model leaves its header row out); -1 when
    // none is.
    int ChosenRow() const {
        const QModelIndexList rows = Grid()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() + 1 : -1;
    }
    static int Messages(int id) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM pranesimai WHERE ID = %1").arg(id));
    }
    static int RecipientRows(int id) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM pranesimai_gavejai WHERE ID = %1").arg(id));
    }

    int Port = 0;
    QString Home;
    QStringList Stored;
};

TEST_F(MessagesDeleteTest, TheTeachersCopyOrTheWholeMessageWithItsStoredFilesGoes) {
    const int onlyMine = FirstTestId, shared = FirstTestId + 1, poll = FirstTestId + 2;
    Receive(onlyMine, QStringLiteral("Tik man"));
    const QString a = Attach(onlyMine, "a.txt");
    const QString b = Attach(onlyMine, "b.txt");
    Receive(shared, QStringLiteral("Ir kolegai"));
    const QString c = Attach(shared, "c.txt");
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pranesimai_gavejai (ID, PranesimoID, GavejoID, GavejoTipas) VALUES "
                                   "(%1, %2, 303, 'mokytojas');")
                        .arg(FirstTestId + 10)
                        .arg(shared)));
    Receive(poll, QStringLiteral("Apklausa"), QStringLiteral("303"));
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pranesimai_atsakymu_variantai (PranesimoID, Atsakymas) VALUES "
                                   "(%1, 'Taip');")
                        .arg(poll)));
    OpenTab();
    dynamic_cast<TPranesimai&>(*Window->MessagesTab).FtpPort = Port;

    // Answered No: nothing.
    Delete(onlyMine, Zinute::No);
    EXPECT_EQ(Shown(), QStringList{Window->MsgDeleteQuestionReceived});
    EXPECT_EQ(Messages(onlyMine), 1);

    // Her only copy: the message, its attachment rows and its objects.
    Delete(onlyMine);
    EXPECT_EQ(Shown(), QStringList{Window->MsgDeleteQuestionReceived});
    EXPECT_EQ(Messages(onlyMine), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM pranesimai_failai WHERE PranesimoID = %1").arg(onlyMine)), 0);
    EXPECT_FALSE(InStore(a));
    EXPECT_FALSE(InStore(b));
    EXPECT_EQ(RowOf(onlyMine), -1) << "the page is loaded again";

    // With a colleague among the recipients only her row goes; the file stays for him.
    Delete(shared);
    EXPECT_EQ(RecipientRows(shared), 0);
    EXPECT_EQ(Messages(shared), 1);
    EXPECT_EQ(RecipientRows(FirstTestId + 10), 1);
    EXPECT_TRUE(InStore(c));

    // A poll stays in the inbox.
    Shown();
    Delete(poll);
    EXPECT_EQ(Shown(), (QStringList{Window->MsgDeleteQuestionReceived, Lng(439)}));
    EXPECT_EQ(Messages(poll), 1);
    EXPECT_GT(RowOf(poll), 0);

    // A recipient row of another teacher's message put into the grid deletes nothing, even
    // where that teacher is its only recipient.
    const int foreign = FirstTestId + 3;
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pranesimai (ID, Pranesimas, SiuntejasID) VALUES (%1, 'Svetima', 303);"
                                   "INSERT INTO pranesimai_gavejai (ID, PranesimoID, GavejoID, GavejoTipas) VALUES "
                                   "(%1, %1, 302, 'mokytojas');")
                        .arg(foreign)));
    Grid()->SetObjects(0, RowOf(503), foreign);
    Delete(foreign);
    EXPECT_EQ(Shown(), (QStringList{Window->MsgDeleteQuestionReceived, Lng(256)}));
    EXPECT_EQ(Messages(foreign), 1);
    EXPECT_EQ(RecipientRows(foreign), 1);
}

// A message's file whose object another message's attachment names too (stored before names were
// kept apart): the message's delete leaves the object to the other, whose delete then takes it.
TEST_F(MessagesDeleteTest, AStoredFileAnotherMessageStillNamesStaysUntilTheLastMessageNamingItGoes) {
    const int first = FirstTestId, second = FirstTestId + 1;
    Receive(first, QStringLiteral("Pirmas"));
    const QString shared = Attach(first, "bendras.txt");
    Receive(second, QStringLiteral("Antras"));
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pranesimai_failai (PranesimoID, Pavadinimas, Failas) VALUES "
                                   "(%1, 'bendras.txt', '%2');")
                        .arg(second)
                        .arg(shared)));
    OpenTab();
    dynamic_cast<TPranesimai&>(*Window->MessagesTab).FtpPort = Port;

    Delete(first);
    EXPECT_EQ(Shown(), QStringList{Window->MsgDeleteQuestionReceived});
    EXPECT_EQ(Messages(first), 0);
    EXPECT_TRUE(InStore(shared));

    Delete(second);
    EXPECT_EQ(Shown(), QStringList{Window->MsgDeleteQuestionReceived});
    EXPECT_EQ(Messages(second), 0);
    EXPECT_FALSE(InStore(shared));
}

TEST_F(MessagesDeleteTest, InTheSentViewTheWholeMessageGoesPollsIncludedButOnlyHerOwn) {
    const int mine = FirstTestId, myPoll = FirstTestId + 1, foreign = FirstTestId + 2;
    ASSERT_TRUE(
        Sql(QStringLiteral("INSERT INTO pranesimai (ID, SukurimoData, Pranesimas, SiuntejasID) VALUES "
                           "(%1, NOW() + INTERVAL 1 MINUTE, 'Išsiųstas', 301),"
                           "(%2, NOW() + INTERVAL 2 MINUTE, 'Mano apklausa', 301),"
                           "(%3, NOW(), 'Kolegos', 302);"
                           "INSERT INTO pranesimai_gavejai (ID, PranesimoID, GavejoID, GavejoTipas) VALUES "
                           "(%1, %1, 302, 'mokytojas'), (%4, %1, 401, 'tevai'), (%2, %2, 302, 'mokytojas'),"
                           "(%3, %3, 303, 'mokytojas');"
                           "INSERT INTO pranesimai_atsakymu_variantai (PranesimoID, Atsakymas) VALUES (%2, 'Ne');")
                .arg(mine)
                .arg(myPoll)
                .arg(foreign)
                .arg(FirstTestId + 10)));
    const QString d = Attach(mine, "d.txt");
    // A row another client wrote whose name passes through a folder to an object outside the
    // message: the object is left alone.
    const QString e = QStringLiteral("tabtest-%1-e.txt").arg(QCoreApplication::applicationPid());
    {
        QFile file(Home + "/" + e);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kito");
        Stored << e;
    }
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pranesimai_failai (PranesimoID, Pavadinimas, Failas) VALUES "
                                   "(%1, 'e.txt', 'aplankas/../%2');")
                        .arg(mine)
                        .arg(e)));
    OpenTab();
    dynamic_cast<TPranesimai&>(*Window->MessagesTab).FtpPort = Port;
    Window->RadioButtonIssiustiPran->click();

    const int mineRow = RowWithText(QStringLiteral("Išsiųstas"));
    ASSERT_GT(mineRow, 0);
    Delete(static_cast<int>(Grid()->Objects(0, mineRow)));
    EXPECT_EQ(Shown(), QStringList{Window->MsgDeleteQuestionSent});
    EXPECT_EQ(Messages(mine), 0);
    EXPECT_EQ(RecipientRows(FirstTestId + 10), 0);
    EXPECT_FALSE(InStore(d));
    EXPECT_TRUE(InStore(e));

    Delete(myPoll);
    EXPECT_EQ(Shown(), QStringList{Window->MsgDeleteQuestionSent});
    EXPECT_EQ(Messages(myPoll), 0);

    Grid()->SetObjects(0, 1, foreign);
    Delete(foreign);
    EXPECT_EQ(Shown(), (QStringList{Window->MsgDeleteQuestionSent, Lng(256)}));
    EXPECT_EQ(Messages(foreign), 1);
}

// The message chosen is held by its ID: a page loaded again (the reload button, the tab shown
// again) chooses it again where it now stands, or nothing when the page no longer lists it, and
// the delete's question names it. A message arriving meanwhile takes the chosen row's place and is
// never the one deleted.
TEST_F(MessagesDeleteTest, TheChosenMessageStaysChosenByItsIdThroughAReloadAndTheQuestionNamesIt) {
    const QString text = QStringLiteral(
        "Rytoj ekskursija į Trakus: susitinkame prie mokyklos 8 valandą, "
        "pasiimkite vandens ir užkandžių");
    const QString named = Lng(292) + QStringLiteral("\n") +
                          Lng(881)
                              .replace(QStringLiteral("{0}"), QStringLiteral("Mockus Paulius (Mokytojas)"))
                              .replace(QStringLiteral("{1}"), text.left(60).trimmed() + QChar(0x2026));
    const struct {
        const char* Name;
        std::function<void()> Reload;
        bool ChosenGone;  // the chosen message deleted by someone else before the reload
    } cases[] = {
        {"the reload button", [&] { testenv::ClickButton(Window.get(), "AdvGlowButtonMessagesReload"); }, false},
        {"the tab left and shown again",
         [&] {
             Window->AdvPageControl1->setCurrentWidget(Window->AdvTabSheet1);
             Window->AdvPageControl1->setCurrentWidget(Window->AdvTabSheet3);
         },
         false},
        {"the chosen message gone meanwhile",
         [&] { testenv::ClickButton(Window.get(), "AdvGlowButtonMessagesReload"); }, true},
    };
    int id = FirstTestId;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int chosen = id++;
        const int arrived = id++;
        Receive(chosen, text);
        OpenTab();
        Click(RowOf(chosen));
        ASSERT_EQ(ChosenRow(), RowOf(chosen));
        const int before = ChosenRow();

        Receive(arrived, QStringLiteral("Naujas pranešimas"));
        if (c.ChosenGone) ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM pranesimai WHERE ID = %1;").arg(chosen)));
        c.Reload();
        ASSERT_GT(RowOf(arrived), 0);
        EXPECT_EQ(RowOf(arrived), before) << "the new message stands where the chosen one stood";
        EXPECT_EQ(ChosenRow(), c.ChosenGone ? -1 : RowOf(chosen));

        if (!c.ChosenGone) MessageBoxSeam::PushAnswer(Zinute::Yes);
        ASSERT_TRUE(testenv::ClickButton(Window.get(), "AdvGlowButtonMessagesDel"));
        const auto shown = MessageBoxSeam::TakeShown();
        EXPECT_EQ(Messages(arrived), 1) << "never another message";
        EXPECT_EQ(Messages(chosen), 0);
        if (c.ChosenGone) {
            EXPECT_TRUE(shown.isEmpty()) << "nothing chosen: nothing asked";
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].Text, named);
        }
        Window.reset();
    }
}

}  // namespace
// Delete takes the message the teacher sees highlighted, or none: never a row that only has the
// keyboard (Ctrl+arrows, Ctrl+click on and off).
TEST_F(MessagesDeleteTest, DeleteTakesTheHighlightedMessageOrNone) {
    OpenTab();
    int id = FirstTestId;
    for (const testenv::RowChoiceCase& c : testenv::RowChoiceCases()) {
        SCOPED_TRACE(c.Name);
        const int first = id;
        for (; id < first + 4; ++id) Receive(id, QStringLiteral("Nr. %1").arg(id));
        ASSERT_TRUE(testenv::ClickButton(Window.get(), "AdvGlowButtonMessagesReload"));
        const int anchor = RowOf(first + 2) - 1;  // a model row: the newer one above, two older below
        ASSERT_EQ(RowOf(first), anchor + 3);
        c.Act(Grid(), anchor, 1);
        const std::optional<int> chosen = testenv::ChosenAfter(c, Grid(), anchor);
        const int deleted = chosen ? static_cast<int>(Grid()->Objects(0, *chosen + 1)) : 0;
        if (chosen) MessageBoxSeam::PushAnswer(Zinute::Yes);
        ASSERT_TRUE(testenv::ClickButton(Window.get(), "AdvGlowButtonMessagesDel"));
        EXPECT_EQ(Shown(), chosen ? QStringList{Window->MsgDeleteQuestionReceived} : QStringList());
        for (int message = first; message < first + 4; ++message)
            EXPECT_EQ(Messages(message), message == deleted ? 0 : 1) << message;
    }
}

}  // namespace messagestest
