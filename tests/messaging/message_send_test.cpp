// Sending from the message window, driven through its named buttons, boxes and lists against the
// demo school, the test FTP server (its login folder is the file store's root) and the report
// server's stand-in, with the file-dialog and message-box seams: attachments, the message row the
// first attachment writes and Send updates, the recipient rows, the e-mail notice, a failed Send
// (a refused recipient or consent form) and the one after it, the reply.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <optional>

#include "core/GlobalAccess.h"
#include "core/GlobalLoaders.h"
#include "core/controls/Typinglimit.h"
#include "core/db/Tabsdbquery.h"
#include "core/services/Tftp.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "messages_fixture.h"
#include "messaging/Fmessage.h"
#include "messaging/Fmessageanswerbuttons.h"
#include "messaging/Fmessagepatvirtinimoform.h"
#include "messaging/Fmessagereplay.h"
#include "messaging/Fmessagesend.h"
#include "platform/DateTime.h"
#include "platform/FileDialog.h"
#include "platform/ItemChoice.h"
#include "support/HostileStrings.h"
#include "support/ModalDriver.h"
#include "support/OfficeRights.h"
#include "support/PanelChoice.h"
#include "support/ReportServerStandIn.h"
#include "support/RowChoice.h"
#include "support/Typing.h"
#include "support/faults_fixture.h"

namespace messagestest {
namespace {

using testsupport::ReportServerStandIn;

class MessageSendTest : public MessageWindowsTest {
protected:
    void SetUp() override {
        MessageWindowsTest::SetUp();
        if (HasFatalFailure()) return;
        Ftp = testenv::FtpEnv();
        ASSERT_FALSE(Ftp.value("FTP_PORT").isEmpty()) << "the test FTP server is not running";
        Home = Ftp.value("FTP_HOME");
        UseAccount(Ftp.value("FTP_USER"), Ftp.value("FTP_PASSWORD"));
        Baseline = Count("SELECT IFNULL(MAX(ID), 0) FROM pranesimai");
        // Every upload of the suite carries this stamp; TearDown removes its objects.
        TDateTime::SetClock(QDateTime(QDate(2024, 3, 15), QTime(13, 45, 2)));
        Settings->ClientGroup = "mokykla-7";
        Server.SetResponder(
            [](const ReportServerStandIn::Call&) { return ReportServerStandIn::Answer::Result("true"); });
        Reports.emplace(Server, Folder.Path(), &Opened, 2000, 2000);
    }

    void TearDown() override {
        Windows.clear();
        for (const QString& name :
             QDir(Home).entryList({QString(Stamp) + "_*", QString(NextStamp) + "_*"}, QDir::Files))
            QFile::remove(Home + "/" + name);
        Sql(QStringLiteral("DROP TRIGGER IF EXISTS test_refuse_recipient; DROP TRIGGER IF EXISTS test_refuse_form;"
                           "DELETE FROM pranesimai WHERE ID > %1;")
                .arg(Baseline));
        TDateTime::ClearClock();
        Reports.reset();
        MessageWindowsTest::TearDown();
    }

    static constexpr const char* Stamp = "20240315134502";
    static constexpr const char* NextStamp = "20240315134503";  // the second after it

    void UseAccount(const QString& user, const QString& password) {
        ASSERT_TRUE(Sql("UPDATE params SET FTPVartVardas = '" + user + "', FTPVartSlaptazodis = '" +
                        TFTP::ScramblePassword(password.toUtf8()) + "', FTPAdresas = '127.0.0.1' WHERE ID = 1;"));
    }

    TFormMessage* Open(int mode = TFormMessage::Compose, int messageId = 0, int rowId = 0) {
        Windows.push_back(std::make_unique<TFormMessage>(nullptr, rowId, mode, messageId, Query.get()));
        TFormMessage* window = Windows.back().get();
        window->FtpPort = Ftp.value("FTP_PORT").toInt();
        window->show();
        return window;
    }

    static void Choose(QComboBox* combo, const QString& start) {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(start)) return combo->setCurrentIndex(i);
        ADD_FAILURE() << "no item " << qPrintable(start);
    }
    static void AddTeacher(TFormMessage* window, const QString& surname) {
        Choose(window->MokytojaiComboBox, surname);
        testenv::ClickButton(window, "AdvGlowButtonMokytojaiAdd");
    }
    // A member of the teacher's class 9a.
    static void AddStudent(TFormMessage* window, const QString& surname) {
        ASSERT_GT(window->MokiniaiComboBox->count(), 0);
        window->MokiniaiComboBox->setCurrentIndex(0);  // 9a, before the group
        for (int i = 0; i < window->MokiniaiListBox->count(); ++i)
            window->MokiniaiListBox->item(i)->setSelected(window->MokiniaiListBox->item(i)->text().startsWith(surname));
        ASSERT_EQ(window->MokiniaiListBox->selectedItems().size(), 1) << qPrintable(surname);
        testenv::ClickButton(window, "AdvGlowButtonMokiniaiAdd");
    }

    // A local file to pick, in a folder of its own.
    QString LocalFile(const QString& name, const QByteArray& bytes) {
        const QString folder = Folder.File(QStringLiteral("in/%1").arg(Files++));
        QDir().mkpath(folder);
        QFile file(folder + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(name);
        file.write(bytes);
        return file.fileName();
    }
    void Attach(TFormMessage* window, const QString& path) {
        FileDialog::PushAnswer(path);
        testenv::ClickButton(window, "AdvGlowButtonFileAdd");
    }
    static void SelectFile(TFormMessage* window, int row) {
        window->FileListBox->setCurrentRow(row);
        window->FileListBox->item(row)->setSelected(true);
    }
    QByteArray Object(const QString& name) const {
        QFile file(Home + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool InStore(const QString& name) const { return QFile::exists(Home + "/" + name); }

    // The parameters of the notices sent since the last look.
    QStringList Notices() {
        QStringList notices;
        const auto calls = Server.Calls();
        for (qsizetype i = Seen; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].Problem, "");
            EXPECT_EQ(calls[i].Value("reportName"), "SEND_EMAIL");
            EXPECT_EQ(calls[i].Value("clientGroupId"), "mokykla-7");
            notices << QString::fromUtf8(calls[i].DecodedParameters());
        }
        Seen = calls.size();
        return notices;
    }
    // "GavejoID GavejoTipas AsmensTipas GrupesTipas GrupesID 'Pavadinimas'" of a message's rows.
    static QStringList RecipientRows(int messageId) {
        QStringList rows;
        for (const QString& row : testenv::RootRows(
                 DemoDb(), QStringLiteral("SELECT GavejoID, GavejoTipas, GavejuGrupesAsmensTipas, GavejuGrupesTipas, "
                                          "GavejuGrupesID, CONCAT('''', GavejuGrupesPavadinimas, '''') FROM "
                                          "pranesimai_gavejai WHERE PranesimoID = %1 ORDER BY GavejoID, GavejoTipas")
                               .arg(messageId)))
            rows << QString(row).replace('\t', ' ');
        return rows;
    }
    int NewMessages() const {
        return Count(QStringLiteral("SELECT COUNT(*) FROM pranesimai WHERE ID > %1").arg(Baseline));
    }

    QMap<QString, QString> Ftp;
    QString Home;
    int Baseline = 0;
    int Files = 0;
    std::vector<std::unique_ptr<TFormMessage>> Windows;
    MessageBoxSeam::InterceptScope Messages;
    FileDialog::InterceptScope Dialogs;
    ReportServerStandIn Server;
    qsizetype Seen = 0;
    QStringList Opened;
    std::optional<testsupport::ReportClientScope> Reports;
};

TEST_F(MessageSendTest, TheFirstAttachmentWritesTheMessageRowThatLaterAttachmentsAndSendUpdate) {
    App().LoggedUserID = 302;               // a teacher of the school other than the settings' one
    testenv::AdminSession admin(DemoDb());  // reads texts exactly as stored, line breaks included
    ASSERT_TRUE(admin.Ok());
    TFormMessage* window = Open();
    const QString text = QString::fromUtf8("Sveiki, čia ąžuolų ir ėglių sąrašas.\nAntra eilutė");
    window->PranesimasText->setPlainText(text);
    const QByteArray bytes("pirmas\r\n\0x\xff", 11);
    Attach(window, LocalFile("O'Brien notes.txt", bytes));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    const QString object = QString(Stamp) + "_302_O'Brien_notes.txt";
    EXPECT_EQ(Object(object), bytes);
    const int message = window->SavedMessageID;
    ASSERT_GT(message, Baseline);
    // Stored as typed, Lithuanian letters included, although it was never sent.
    EXPECT_EQ(
        admin.Value(
            QStringLiteral("SELECT CONCAT(Pranesimas, '|', SiuntejasID) FROM pranesimai WHERE ID = %1").arg(message)),
        text + "|302");
    EXPECT_EQ(
        testenv::RootRows(
            DemoDb(),
            QStringLiteral("SELECT Pavadinimas, Failas FROM pranesimai_failai WHERE PranesimoID = %1").arg(message)),
        QStringList{"O'Brien notes.txt\t" + object});
    ASSERT_EQ(window->FileListBox->count(), 1);
    EXPECT_EQ(window->FileListBox->item(0)->text(), "O'Brien notes.txt");
    EXPECT_GT(window->FileAt(0).ID, 0);
    EXPECT_EQ(window->FileAt(0).Failas, object);

    // A second attachment updates the same row with the text as it is now.
    window->PranesimasText->setPlainText(text + " (pataisyta)");
    Attach(window, LocalFile("planas.pdf", "%PDF"));
    EXPECT_EQ(window->SavedMessageID, message);
    EXPECT_EQ(NewMessages(), 1);
    EXPECT_EQ(admin.Value(QStringLiteral("SELECT Pranesimas FROM pranesimai WHERE ID = %1").arg(message)),
              text + " (pataisyta)");
    ASSERT_EQ(window->FileListBox->count(), 2);

    // Downloading gives the same bytes; the save dialog proposes the stored name.
    SelectFile(window, 0);
    const QString target = Folder.File("atsisiusta.txt");
    FileDialog::PushAnswer(target);
    testenv::ClickButton(window, "AdvGlowButtonFileDown");
    ASSERT_EQ(FileDialog::TakeAsked().last().SuggestedName, "O'Brien notes.txt");
    QFile fetched(target);
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
    EXPECT_EQ(fetched.readAll(), bytes);
    // A cancelled save dialog fetches nothing.
    testenv::ClickButton(window, "AdvGlowButtonFileDown");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());

    // Deleting removes the row and the object, and only those.
    SelectFile(window, 1);
    const QString second = window->FileAt(1).Failas;
    ASSERT_TRUE(InStore(second));
    testenv::ClickButton(window, "AdvGlowButtonFileDel");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_FALSE(InStore(second));
    EXPECT_TRUE(InStore(object));
    EXPECT_EQ(window->FileListBox->count(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM pranesimai_failai WHERE PranesimoID = %1").arg(message)), 1);

    // Send updates the row and writes the recipients under the same ID.
    AddTeacher(window, "Mockus");
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(389)});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(NewMessages(), 1);
    EXPECT_EQ(RecipientRows(message), QStringList{"302 mokytojas Mokytojas Asmuo 0 ''"});
    EXPECT_EQ(Notices(), QStringList()) << "no e-mail without the box";
}

// Two files of one name attached within one second are two objects: the second takes the next
// free second. Deleting one leaves the other on the store and downloadable.
TEST_F(MessageSendTest, TwoFilesOfOneNameAttachedWithinASecondAreTwoObjects) {
    App().LoggedUserID = 302;
    TFormMessage* window = Open();
    window->PranesimasText->setPlainText(QStringLiteral("Du planai"));
    Attach(window, LocalFile("planas.pdf", "pirmas"));
    Attach(window, LocalFile("planas.pdf", "antras"));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    ASSERT_EQ(window->FileListBox->count(), 2);
    const QString first = window->FileAt(0).Failas;
    const QString second = window->FileAt(1).Failas;
    EXPECT_EQ(first, QString(Stamp) + "_302_planas.pdf");
    EXPECT_EQ(second, QString(NextStamp) + "_302_planas.pdf");
    EXPECT_EQ(Object(first), "pirmas");
    EXPECT_EQ(Object(second), "antras");

    SelectFile(window, 0);
    testenv::ClickButton(window, "AdvGlowButtonFileDel");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_FALSE(InStore(first));
    ASSERT_EQ(window->FileListBox->count(), 1);
    SelectFile(window, 0);
    const QString target = Folder.File("antras.pdf");
    FileDialog::PushAnswer(target);
    testenv::ClickButton(window, "AdvGlowButtonFileDown");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    QFile fetched(target);
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
    EXPECT_EQ(fetched.readAll(), "antras");
}

// Another computer of the same teacher attaches a file of the same name in the same second: its
// object lies on the store before its row is written. This window's attachment takes the next
// second: the other's bytes stay, and the message sent carries an object holding this file's own.
// Deleting the attachment here leaves the object to another message's row that names it too.
TEST_F(MessageSendTest, AnotherComputersAttachmentOfTheSameNameInTheSameSecondKeepsItsObject) {
    const QString theirs = QString(Stamp) + "_301_konspektas.pdf";
    {
        QFile file(Home + "/" + theirs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kito kompiuterio");
    }
    TFormMessage* window = Open();
    window->PranesimasText->setPlainText(QStringLiteral("Konspektas"));
    Attach(window, LocalFile("konspektas.pdf", "sio kompiuterio"));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    ASSERT_EQ(window->FileListBox->count(), 1);
    const QString ours = QString(NextStamp) + "_301_konspektas.pdf";
    EXPECT_EQ(window->FileAt(0).Failas, ours);
    EXPECT_EQ(Object(theirs), "kito kompiuterio");
    EXPECT_EQ(Object(ours), "sio kompiuterio");

    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pranesimai (ID, Pranesimas, SiuntejasID) VALUES (%1, 'x', 301);"
                                   "INSERT INTO pranesimai_failai (PranesimoID, Pavadinimas, Failas) VALUES "
                                   "(%1, 'konspektas.pdf', '%2');")
                        .arg(FirstTestId)
                        .arg(ours)));
    SelectFile(window, 0);
    testenv::ClickButton(window, "AdvGlowButtonFileDel");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(window->FileListBox->count(), 0);
    EXPECT_EQ(Object(ours), "sio kompiuterio");
}

// The attachment's rows (the message row the first attachment writes, and its own) whose commit's
// answer was lost are looked up on a new session. Stored (the answer lost after the server
// committed them), the file is listed (971), stays on the store and goes with the message; not
// stored (the commit held back), the file leaves the store (163) and no message row is left. While
// the server stays out of reach, the file stays on the store unlisted (1000); the Send once it is
// back looks first, finds both rows stored and sends that message, once, with the file.
TEST_F(MessageSendTest, AnAttachmentWhoseCommitAnswerWasLostIsLookedUpAndSentOnce) {
    ASSERT_NO_FATAL_FAILURE(ConnectMainThroughProxy());
    const auto peek = faults::ConnectTo(DemoDb(), DemoDb().Port, Folder.Path());
    const QString attachments =
        QStringLiteral("SELECT COUNT(*) FROM pranesimai_failai WHERE PranesimoID > %1").arg(Baseline);
    const QString object = QString(Stamp) + "_301_priedas.pdf";
    const struct {
        const char* What;
        const faults::Fault* Fault;
        bool OutOfReach;  // the look after the lost commit finds no server
        QStringList Shown;
    } cases[] = {
        {"stored, its answer lost", &faults::AfterStored, false, {Lng(971)}},
        {"held back, not stored", &faults::OnItsWay, false, {Lng(163)}},
        {"stored, the server out of reach", &faults::AfterStored, true, {Lng(1000)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM pranesimai WHERE ID > %1;").arg(Baseline)));
        QFile::remove(Home + "/" + object);
        TFormMessage* window = Open();
        window->PranesimasText->setPlainText(QStringLiteral("Su priedu"));
        {
            Proxy->SetRefuseNew(c.OutOfReach);
            const auto armed =
                faults::Arm(*c.Fault, *Proxy, "COMMIT", [&] { return peek->SelectInt(attachments) >= 1; });
            Attach(window, LocalFile("priedas.pdf", "priedas"));
            ASSERT_TRUE(armed->Landed());
        }
        Proxy->SetRefuseNew(false);
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), c.Shown);
        EXPECT_EQ(InStore(object), c.Fault->ServerStores);
        EXPECT_EQ(window->FileListBox->count(), c.OutOfReach || !c.Fault->ServerStores ? 0 : 1);
        EXPECT_EQ(NewMessages(), c.Fault->ServerStores ? 1 : 0);
        if (!c.Fault->ServerStores) continue;

        AddTeacher(window, "Mockus");
        testenv::ClickButton(window, "AdvGlowButtonSend");
        const QStringList told = c.OutOfReach ? QStringList{Lng(971), Lng(389)} : QStringList{Lng(389)};
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), told);
        EXPECT_EQ(NewMessages(), 1) << "the message row made once";
        const int sent = window->SavedMessageID;
        EXPECT_EQ(RecipientRows(sent), QStringList{"302 mokytojas Mokytojas Asmuo 0 ''"});
        EXPECT_EQ(
            testenv::RootRows(DemoDb(),
                              QStringLiteral("SELECT Failas FROM pranesimai_failai WHERE PranesimoID = %1").arg(sent)),
            QStringList{object});
        EXPECT_EQ(Object(object), "priedas");
    }
}

// The attachment's delete asks nothing, and a real double click on it is two clicks: the first
// deletes the attachment highlighted (its row and its object), the second finds none chosen (the
// list's own highlight of the next one is taken back) and deletes nothing.
TEST_F(MessageSendTest, ADoubleClickOnTheAttachmentsDeleteDeletesOnlyTheOneClicked) {
    TFormMessage* window = Open();
    window->PranesimasText->setPlainText(QStringLiteral("Trys failai"));
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) Attach(window, LocalFile(name, name));
    ASSERT_EQ(window->FileListBox->count(), 3);
    const QString first = window->FileAt(0).Failas;
    const QString second = window->FileAt(1).Failas;
    const QString third = window->FileAt(2).Failas;
    testenv::ClickRow(window->FileListBox, 1);
    testenv::DoubleClick(window->AdvGlowButtonFileDel);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM pranesimai_failai WHERE PranesimoID = %1")
                        .arg(window->SavedMessageID)),
              2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM pranesimai_failai WHERE PranesimoID = %1 AND Failas = '%2'")
                        .arg(window->SavedMessageID)
                        .arg(second)),
              0);
    EXPECT_TRUE(InStore(first));
    EXPECT_FALSE(InStore(second));
    EXPECT_TRUE(InStore(third));
    ASSERT_EQ(window->FileListBox->count(), 2);
    EXPECT_EQ(window->FileAt(0).Failas, first);
    EXPECT_EQ(window->FileAt(1).Failas, third);
    EXPECT_EQ(ItemChoice::ChosenItem(window->FileListBox), nullptr);
}

// An attachment's delete leaves the list, its row and its object agreeing. With the file store out
// of reach (its port refusing) the row stays with the object, the list keeps the file and the
// teacher is told it stays attached (996); a teacher the office switched off or removed deletes
// nothing (the sign-in's text). The message sent then carries every file the list shows.
TEST_F(MessageSendTest, AnAttachmentsDeleteLeavesTheListTheRowAndTheStoreAgreeing) {
    ASSERT_TRUE(Sql(testenv::KeepTeacherSql(301)));
    const auto restore = qScopeGuard([] { Sql(testenv::ForgetTeacherSql()); });
    TFormMessage* window = Open();
    window->PranesimasText->setPlainText(QStringLiteral("Du failai"));
    Attach(window, LocalFile("a.txt", "a"));
    Attach(window, LocalFile("b.txt", "b"));
    ASSERT_EQ(window->FileListBox->count(), 2);
    const QStringList both{window->FileAt(0).Failas, window->FileAt(1).Failas};
    const int message = window->SavedMessageID;
    const auto listed = [&] {
        QStringList objects;
        for (int i = 0; i < window->FileListBox->count(); ++i) objects << window->FileAt(i).Failas;
        return objects;
    };
    const auto carried = [&] {
        return testenv::RootRows(
            DemoDb(),
            QStringLiteral("SELECT Failas FROM pranesimai_failai WHERE PranesimoID = %1 ORDER BY ID").arg(message));
    };
    const auto deleteSecond = [&](const QString& told) {
        testenv::ClickRow(window->FileListBox, 1);
        testenv::ClickButton(window, "AdvGlowButtonFileDel");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{told});
        EXPECT_EQ(listed(), both);
        EXPECT_EQ(carried(), both);
        EXPECT_TRUE(InStore(both[0]));
        EXPECT_TRUE(InStore(both[1]));
    };

    const int storePort = window->FtpPort;
    testenv::TcpProxy refusing(QStringLiteral("127.0.0.1"), storePort);
    ASSERT_TRUE(refusing.IsListening());
    refusing.SetRefuseNew(true);
    window->FtpPort = refusing.Port();
    deleteSecond(Lng(996));
    window->FtpPort = storePort;

    for (const auto& office : testenv::SwitchOffOrRemove(301)) {
        SCOPED_TRACE(office.What);
        ASSERT_TRUE(Sql(office.Sql));
        deleteSecond(Lng(Global::TeacherSwitchedOffText));
        ASSERT_TRUE(Sql(testenv::RestoreTeacherSql()));
    }

    AddTeacher(window, "Mockus");
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(389)});
    EXPECT_EQ(RecipientRows(message), QStringList{"302 mokytojas Mokytojas Asmuo 0 ''"});
    EXPECT_EQ(carried(), both) << "the message carries what the list showed";
    EXPECT_EQ(Object(both[1]), "b");
}

TEST_F(MessageSendTest, RefusedUploadsAndAttachmentRowsAndTheButtonsOfEachMode) {
    TFormMessage* window = Open();
    // The read-only account cannot store: 79, no row, no list line.
    UseAccount(Ftp.value("FTP_RO_USER"), Ftp.value("FTP_RO_PASSWORD"));
    Attach(window, LocalFile("planas.txt", "x"));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(79)});
    EXPECT_EQ(window->FileListBox->count(), 0);
    EXPECT_EQ(window->SavedMessageID, 0);
    EXPECT_EQ(NewMessages(), 0);

    // A name the row cannot hold: 163, and the object stored leaves the store again (no row
    // would name it); the message row written with it goes with it.
    UseAccount(Ftp.value("FTP_USER"), Ftp.value("FTP_PASSWORD"));
    const QString name = QString::fromUtf8("šypsena 😀.txt");
    Attach(window, LocalFile(name, "y"));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(163)});
    EXPECT_EQ(window->FileListBox->count(), 0);
    EXPECT_FALSE(InStore(QString(Stamp) + QString::fromUtf8("_301_šypsena_😀.txt")));
    EXPECT_EQ(window->SavedMessageID, 0);
    EXPECT_EQ(NewMessages(), 0) << "no message row is left for an attachment not stored";
    // Nothing selected: nothing happens.
    testenv::ClickButton(window, "AdvGlowButtonFileDel");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());

    // A stored message of 301 to herself with a stored attachment, shown received and sent:
    // the download works, adding and deleting do not.
    const QString stored = QString(Stamp) + "_302_atsiustas.bin";
    {
        QFile file(Home + "/" + stored);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x00\xff\r\n", 4));
    }
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pranesimai (ID, Pranesimas, SiuntejasID) VALUES (%1, 'x', 301);"
                                   "INSERT INTO pranesimai_gavejai (PranesimoID, GavejoID, GavejoTipas) VALUES "
                                   "(%1, 301, 'mokytojas');"
                                   "INSERT INTO pranesimai_failai (PranesimoID, Pavadinimas, Failas) VALUES "
                                   "(%1, 'C:\\\\Mokykla\\\\atsiustas.bin', '%2');")
                        .arg(FirstTestId)
                        .arg(stored)));
    for (const int mode : {TFormMessage::Received, TFormMessage::Sent}) {
        SCOPED_TRACE(mode);
        TFormMessage* shown = Open(mode, FirstTestId);
        ASSERT_EQ(shown->FileListBox->count(), 1);
        EXPECT_FALSE(shown->AdvGlowButtonFileAdd->isEnabled());
        EXPECT_FALSE(shown->AdvGlowButtonFileDel->isEnabled());
        SelectFile(shown, 0);
        const QString target = Folder.File(QStringLiteral("gauta%1.bin").arg(mode));
        FileDialog::PushAnswer(target);
        testenv::ClickButton(shown, "AdvGlowButtonFileDown");
        EXPECT_EQ(FileDialog::TakeAsked().last().SuggestedName, "atsiustas.bin") << "the base name only";
        QFile fetched(target);
        ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
        EXPECT_EQ(fetched.readAll(), QByteArray("\x00\xff\r\n", 4));
        // The handlers themselves refuse outside compose mode.
        FileDialog::PushAnswer(LocalFile("kitas.txt", "z"));
        shown->AdvGlowButtonFileAddClick();
        shown->AdvGlowButtonFileDelClick();
        EXPECT_EQ(shown->FileListBox->count(), 1);
        EXPECT_TRUE(InStore(stored));
        EXPECT_EQ(
            Count(QStringLiteral("SELECT COUNT(*) FROM pranesimai_failai WHERE PranesimoID = %1").arg(FirstTestId)), 1);
        FileDialog::Intercept(true);  // drops the answer left
    }
    // A failed download: 215.
    TFormMessage* shown = Open(TFormMessage::Sent, FirstTestId);
    QFile::remove(Home + "/" + stored);
    SelectFile(shown, 0);
    FileDialog::PushAnswer(Folder.File("niekas.bin"));
    testenv::ClickButton(shown, "AdvGlowButtonFileDown");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(215)});
    EXPECT_EQ(NewMessages(), 1) << "the test's own";

    // A stored object name that passes through a folder of its own is refused before the
    // teacher is asked where to save it, though the store would find the object by it.
    const QString other = QString(Stamp) + "_302_kitas.bin";
    {
        QFile file(Home + "/" + other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kitas");
    }
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pranesimai (ID, Pranesimas, SiuntejasID) VALUES (%1, 'y', 301);"
                                   "INSERT INTO pranesimai_failai (PranesimoID, Pavadinimas, Failas) VALUES "
                                   "(%1, 'kitas.bin', 'aplankas/../%2');")
                        .arg(FirstTestId + 1)
                        .arg(other)));
    FileDialog::TakeAsked();
    TFormMessage* sent = Open(TFormMessage::Sent, FirstTestId + 1);
    SelectFile(sent, 0);
    FileDialog::PushAnswer(Folder.File("kitas.bin"));
    testenv::ClickButton(sent, "AdvGlowButtonFileDown");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(215)});
    EXPECT_TRUE(FileDialog::TakeAsked().isEmpty());
    EXPECT_FALSE(QFile::exists(Folder.File("kitas.bin")));
    FileDialog::Intercept(true);  // drops the answer left
}

TEST_F(MessageSendTest, RecipientRowsPerKindAndTheNoticeTeachersFirst) {
    // Two teachers and a student with both boxes, the notice asked for.
    TFormMessage* window = Open();
    AddTeacher(window, "Mockus");
    AddTeacher(window, "Kairys");
    AddStudent(window, "Ališauskas");
    window->Ch_Tevams->setChecked(true);
    window->Ch_elPastu->setChecked(true);
    EXPECT_TRUE(window->Ch_prisijungimai->isEnabled());
    const QString text = "Sveiki|||123 ir 'kabutės' ||";
    window->PranesimasText->setPlainText(text);
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(389)});
    const int first = window->SavedMessageID;
    EXPECT_EQ(Value(QStringLiteral("SELECT Pranesimas FROM pranesimai WHERE ID = %1").arg(first)), text);
    EXPECT_EQ(RecipientRows(first),
              (QStringList{"302 mokytojas Mokytojas Asmuo 0 ''", "303 mokytojas Mokytojas Asmuo 0 ''",
                           "401 mokinys Mokinys Asmuo 0 ''", "401 tevai Mokinys Asmuo 0 ''"}));
    // The list's order (Kairys before Mockus); the text as escaped for the database, its bars broken.
    const QString noticeText = QString::fromUtf8("Sveiki¦¦¦123 ir \\'kabutės\\' ¦¦");
    EXPECT_EQ(Notices(), (QStringList{"false|||false|||false|||" + noticeText + "|||303|||302",
                                      "true|||true|||false|||" + noticeText + "|||401"}));

    // Only the parents; no notice.
    window = Open();
    AddStudent(window, "Ališauskas");
    window->Ch_Tevams->setChecked(true);
    window->Ch_Mokiniui->setChecked(false);
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_EQ(RecipientRows(window->SavedMessageID), QStringList{"401 tevai Mokinys Asmuo 0 ''"});
    EXPECT_EQ(Notices(), QStringList());

    // Teachers only, with the login data: one call. Unticking the e-mail box unticks the login box.
    window = Open();
    AddTeacher(window, "Mockus");
    window->Ch_elPastu->setChecked(true);
    window->Ch_prisijungimai->setChecked(true);
    window->Ch_elPastu->setChecked(false);
    EXPECT_FALSE(window->Ch_prisijungimai->isChecked());
    EXPECT_FALSE(window->Ch_prisijungimai->isEnabled());
    window->Ch_elPastu->setChecked(true);
    window->Ch_prisijungimai->setChecked(true);
    window->PranesimasText->setPlainText("Labas");
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_EQ(Notices(), QStringList{"false|||false|||true|||Labas|||302"});
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(389), Lng(389)}));

    // No recipient: nothing at all, the window stays.
    window = Open();
    window->PranesimasText->setPlainText("niekam");
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(window->SavedMessageID, 0);
    EXPECT_EQ(NewMessages(), 3);
}

// A message and its recipient rows are one unit: the connection lost on the message row, on a
// recipient's row or out of reach stores nothing of the Send (390, the window stays open with
// everything); lost once the server has committed it, the Send counts as done (389, the window
// closes), and lost while the server cannot be asked whether it committed, the next Send asks
// first and never stores it twice. A Send whose every recipient is refused stores no message (391,
// the window stays) and the next Send stores it whole.
TEST_F(MessageSendTest, AMessageIsStoredWithItsRecipientsOrNotAtAll) {
    ASSERT_NO_FATAL_FAILURE(ConnectMainThroughProxy());
    const QString messages = QStringLiteral("SELECT COUNT(*) FROM pranesimai WHERE ID > %1").arg(Baseline);
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM pranesimai_gavejai WHERE PranesimoID > %1").arg(Baseline);
    const auto compose = [&] {
        TFormMessage* window = Open();
        AddTeacher(window, "Mockus");
        AddTeacher(window, "Kairys");
        window->PranesimasText->setPlainText("Sveiki");
        return window;
    };
    struct Case {
        const char* Name;
        const faults::Fault& Fault;
        const char* Statement;  // bytes of the Send's statement the cut is about
        bool Uncommitted;       // the cut waits for a write still inside the Send's transaction
        QString Ready;          // the cut comes once this count is 1 or more
        QString Text;
        int Messages, Rows;  // stored after it
    } cases[] = {
        {"cut once the message row is written", faults::AfterStored, "INSERT INTO pranesimai (", true, messages,
         Lng(390), 0, 0},
        {"cut once the first recipient's row is written", faults::AfterStored, "INSERT INTO pranesimai_gavejai (", true,
         rows, Lng(390), 0, 0},
        {"server out of reach", faults::Unreachable, nullptr, false, QString(), Lng(390), 0, 0},
        {"cut once the server committed the Send", faults::AfterStored, "COMMIT", false,
         QStringLiteral("SELECT COUNT(*) >= 2 FROM pranesimai_gavejai WHERE PranesimoID > %1").arg(Baseline), Lng(389),
         1, 2},
    };
    // A cut that came after the Send's last exchange is found by this statement, not by the next
    // window's first read.
    const auto Settle = [&] { Main->ExecSQL("DO 0"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFormMessage* window = compose();
        {
            const auto peek = faults::ConnectTo(DemoDb(), DemoDb().Port, Folder.Path());
            if (c.Uncommitted) ASSERT_EQ(peek->ExecSQL("SET SESSION TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"), 0);
            const auto armed = faults::Arm(c.Fault, *Proxy, c.Statement, [&] { return peek->SelectInt(c.Ready) >= 1; });
            testenv::ClickButton(window, "AdvGlowButtonSend");
            ASSERT_TRUE(armed->Landed());
        }
        Proxy->SetRefuseNew(false);
        Settle();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{c.Text});
        EXPECT_EQ(window->isVisible(), c.Messages == 0) << "a failed Send keeps the window open";
        if (c.Messages == 0) {
            EXPECT_EQ(window->PranesimasText->toPlainText(), "Sveiki");
            EXPECT_EQ(window->GavejaiListBox->count(), 2);
        }
        EXPECT_EQ(Count(messages), c.Messages);
        EXPECT_EQ(Count(rows), c.Rows);
    }

    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    ASSERT_TRUE(
        admin.Exec("CREATE TRIGGER test_refuse_recipient BEFORE INSERT ON pranesimai_gavejai FOR EACH ROW "
                   "IF NEW.GavejoID IN (302, 303) THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF"));
    TFormMessage* window = compose();
    window->Ch_elPastu->setChecked(true);
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(391)});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Count(messages), 1) << "no message without recipients";
    EXPECT_EQ(window->SavedMessageID, 0);
    EXPECT_TRUE(Notices().isEmpty()) << "no notice of a message not stored";
    ASSERT_TRUE(admin.Exec("DROP TRIGGER test_refuse_recipient"));
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(389)});
    EXPECT_FALSE(window->isVisible());
    ASSERT_GT(window->SavedMessageID, 0);
    EXPECT_EQ(RecipientRows(window->SavedMessageID),
              (QStringList{"302 mokytojas Mokytojas Asmuo 0 ''", "303 mokytojas Mokytojas Asmuo 0 ''"}));
    EXPECT_EQ(Count(messages), 2);
    EXPECT_EQ(Notices().size(), 1);

    // The commit's answer lost while the server cannot be reached to ask whether it took effect:
    // the Send is not known to be stored (887, the window stays), and the next Send asks first
    // and finds it stored, instead of storing it twice.
    window = compose();
    window->Ch_elPastu->setChecked(true);
    {
        const auto peek = faults::ConnectTo(DemoDb(), DemoDb().Port, Folder.Path());
        const auto armed = faults::Arm(faults::AfterStored, *Proxy, "COMMIT", [&] {
            if (peek->SelectInt(QStringLiteral("SELECT COUNT(*) >= 6 FROM pranesimai_gavejai WHERE PranesimoID > %1")
                                    .arg(Baseline)) < 1)
                return false;
            Proxy->SetRefuseNew(true);  // the look after the lost commit finds no server
            return true;
        });
        testenv::ClickButton(window, "AdvGlowButtonSend");
        ASSERT_TRUE(armed->Landed());
    }
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(887)});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Notices().isEmpty());
    Proxy->SetRefuseNew(false);
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(389)});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Count(messages), 3);
    EXPECT_EQ(Count(rows), 6) << "each recipient's row once";
    EXPECT_EQ(Notices().size(), 1);
}

// A Send or a reply whose commit the server never answered, while the server cannot be asked
// whether it took effect, keeps what it sent as it sent it (887): the text locked, no recipient
// added or removed, their kinds, the e-mail boxes, the attachments and the form as they were; a
// reply's dialog comes back, and opens afresh, with the reply sent, locked. The Send once the
// server answers stores it once, or finds it stored, and its notice carries the text stored.
TEST_F(MessageSendTest, WhatASendWroteStaysAsSentUntilTheServerSaysWhetherItWasStored) {
    ASSERT_NO_FATAL_FAILURE(ConnectMainThroughProxy());
    const QString messages = QStringLiteral("SELECT COUNT(*) FROM pranesimai WHERE ID > %1").arg(Baseline);
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM pranesimai_gavejai WHERE PranesimoID > %1").arg(Baseline);
    const auto peek = faults::ConnectTo(DemoDb(), DemoDb().Port, Folder.Path());
    // The cut comes once the server holds the Send's rows as committed (its answer held), or
    // with the commit held back (the server never sees it and drops the rows).
    for (const faults::Fault* fault : {&faults::AfterStored, &faults::OnItsWay}) {
        SCOPED_TRACE(fault->Name);
        const int before = Count(messages);
        const int rowsBefore = Count(rows);
        TFormMessage* window = Open();
        AddTeacher(window, "Mockus");
        AddStudent(window, "Ališauskas");
        window->Ch_elPastu->setChecked(true);
        window->PranesimasText->setPlainText("Sveiki");
        {
            Proxy->SetRefuseNew(true);  // the look after the lost commit finds no server
            const auto armed =
                faults::Arm(*fault, *Proxy, "COMMIT", [&] { return peek->SelectInt(rows) >= rowsBefore + 2; });
            testenv::ClickButton(window, "AdvGlowButtonSend");
            ASSERT_TRUE(armed->Landed());
        }
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(887)});
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(Notices().isEmpty());
        // Nothing of what the Send wrote changes meanwhile, by keyboard or by a handler reached.
        window->PranesimasText->setFocus();
        testenv::TypeKeys(window->PranesimasText, " ir labas");
        EXPECT_EQ(window->PranesimasText->toPlainText(), "Sveiki");
        for (const char* name :
             {"MokytojaiComboBox", "AdvGlowButtonMokytojaiAdd", "AdvGlowButtonMokytojaiAddAll", "MokiniaiComboBox",
              "AdvGlowButtonKlGrAdd", "AdvGlowButtonMokiniaiAdd", "AdvGlowButtonReceiverDel", "Ch_Mokiniui",
              "Ch_Tevams", "Ch_elPastu", "AdvGlowButtonFileAdd", "AdvGlowButtonFileDel", "AdvGlowButtonPatvForm"})
            EXPECT_FALSE(window->findChild<QWidget*>(name)->isEnabled()) << name;
        Choose(window->MokytojaiComboBox, "Kairys");
        window->AdvGlowButtonMokytojaiAddClick();
        window->GavejaiListBox->selectAll();
        window->AdvGlowButtonReceiverDelClick();
        EXPECT_EQ(window->GavejaiListBox->count(), 2);
        // Still out of reach: the Send says so again and keeps it all.
        testenv::ClickButton(window, "AdvGlowButtonSend");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(887)});
        EXPECT_TRUE(window->PranesimasText->isReadOnly());

        Proxy->SetRefuseNew(false);
        testenv::ClickButton(window, "AdvGlowButtonSend");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(389)});
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(Count(messages), before + 1) << "stored once";
        const int id = window->SavedMessageID;
        EXPECT_EQ(Value(QStringLiteral("SELECT Pranesimas FROM pranesimai WHERE ID = %1").arg(id)), "Sveiki");
        EXPECT_EQ(RecipientRows(id),
                  (QStringList{"302 mokytojas Mokytojas Asmuo 0 ''", "401 mokinys Mokinys Asmuo 0 ''"}));
        EXPECT_EQ(Notices(),
                  (QStringList{"false|||false|||false|||Sveiki|||302", "true|||false|||false|||Sveiki|||401"}));
    }

    // A reply: its dialog comes back with the reply sent, locked; closed and opened afresh it shows
    // that reply again, until the Send that finds it stored.
    TFormMessage* received = Open(TFormMessage::Received, 501, 501);
    const int before = Count(messages);
    const QString typed = QString::fromUtf8("Ačiū, būsiu");
    std::unique_ptr<faults::CutWhen> armed;
    const auto lockedReply = [&](QWidget* dialog) {
        auto* reply = qobject_cast<TFormMessageReplay*>(dialog);
        EXPECT_EQ(reply->PranesimasText->toPlainText(), typed);
        EXPECT_TRUE(reply->PranesimasText->isReadOnly());
        reply->PranesimasText->setFocus();
        testenv::TypeKeys(reply->PranesimasText, " x");
        EXPECT_EQ(reply->PranesimasText->toPlainText(), typed);
        return reply;
    };
    {
        testenv::ModalScript script({[&](QWidget* dialog) {
                                         auto* reply = qobject_cast<TFormMessageReplay*>(dialog);
                                         testenv::TypeText(reply->PranesimasText, typed);
                                         Proxy->SetRefuseNew(true);
                                         armed = faults::Arm(faults::AfterStored, *Proxy, "COMMIT",
                                                             [&] { return peek->SelectInt(messages) >= before + 1; });
                                         testenv::ClickButton(reply, "AdvGlowButtonSend");
                                     },
                                     [&](QWidget* dialog) {
                                         EXPECT_TRUE(armed->Landed());
                                         EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(887)});
                                         TFormMessageReplay* reply = lockedReply(dialog);
                                         MessageBoxSeam::PushAnswer(Zinute::No);
                                         testenv::ClickButton(reply, "AdvGlowButtonCancel");
                                     }});
        testenv::ClickButton(received, "AdvGlowButtonReplay");
        EXPECT_EQ(script.Shown.size(), 2);
    }
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(862)});
    EXPECT_TRUE(received->isVisible());
    {
        testenv::ModalScript script({[&](QWidget* dialog) {
            TFormMessageReplay* reply = lockedReply(dialog);
            Proxy->SetRefuseNew(false);
            testenv::ClickButton(reply, "AdvGlowButtonSend");
        }});
        testenv::ClickButton(received, "AdvGlowButtonReplay");
        EXPECT_EQ(script.Shown.size(), 1);
    }
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(389)});
    EXPECT_FALSE(received->isVisible());
    EXPECT_EQ(Count(messages), before + 1) << "stored once";
    EXPECT_EQ(Value("SELECT Pranesimas FROM pranesimai ORDER BY ID DESC LIMIT 1"), typed);
}

// The server ended the idle session before a Send (a restart, an administrator, a time-out): the
// Send connects again first and stores the message with its recipients at the first click, a new
// message and a reply alike.
TEST_F(MessageSendTest, ASendAfterTheServerEndedTheSessionConnectsAgainAndStores) {
    const struct {
        const char* What;
        std::function<TFormMessage*()> Compose;
        const char* Button;
        int Rows;  // the recipient rows stored
    } cases[] = {
        {"a new message",
         [this] {
             TFormMessage* window = Open();
             AddTeacher(window, "Mockus");
             AddTeacher(window, "Kairys");
             window->PranesimasText->setPlainText("Sveiki");
             return window;
         },
         "AdvGlowButtonSend", 2},
        {"a reply",
         [this] {
             testenv::WhenModal([](QWidget* dialog) {
                 qobject_cast<TFormMessageReplay*>(dialog)->PranesimasText->setPlainText("Ačiū");
                 testenv::ClickButton(dialog, "AdvGlowButtonSend");
             });
             return Open(TFormMessage::Received, 501, 501);
         },
         "AdvGlowButtonReplay", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TFormMessage* window = c.Compose();
        const int before = Count("SELECT IFNULL(MAX(ID), 0) FROM pranesimai");
        ASSERT_TRUE(faults::EndSessionOnServer(DemoDb(), *Main));
        testenv::ClickButton(window, c.Button);
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(389)});
        EXPECT_FALSE(window->isVisible());
        const int stored = Count("SELECT IFNULL(MAX(ID), 0) FROM pranesimai");
        ASSERT_GT(stored, before);
        EXPECT_EQ(RecipientRows(stored).size(), c.Rows);
    }
}

// One refused recipient row refuses the whole Send: no message, no row, no notice, the window
// open with everything; the Send after the cause is gone stores every row once and announces it.
TEST_F(MessageSendTest, ASendWithARefusedRecipientStoresNothingAndTheNextStoresEverythingOnce) {
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    ASSERT_TRUE(
        admin.Exec("CREATE TRIGGER test_refuse_recipient BEFORE INSERT ON pranesimai_gavejai FOR EACH ROW "
                   "IF NEW.GavejoID = 302 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF"));
    TFormMessage* window = Open();
    AddTeacher(window, "Mockus");
    AddTeacher(window, "Kairys");
    AddStudent(window, "Ališauskas");
    window->Ch_Tevams->setChecked(true);
    window->Ch_elPastu->setChecked(true);
    window->PranesimasText->setPlainText("Bandymas");
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(391)});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->SavedMessageID, 0);
    EXPECT_EQ(NewMessages(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM pranesimai_gavejai WHERE PranesimoID > %1").arg(Baseline)), 0);
    EXPECT_TRUE(Notices().isEmpty()) << "no notice of a message not stored";
    EXPECT_EQ(window->PranesimasText->toPlainText(), "Bandymas");
    EXPECT_EQ(window->GavejaiListBox->count(), 3);

    ASSERT_TRUE(admin.Exec("DROP TRIGGER test_refuse_recipient"));
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(389)});
    EXPECT_FALSE(window->isVisible());
    const int message = window->SavedMessageID;
    ASSERT_GT(message, 0);
    EXPECT_EQ(RecipientRows(message),
              (QStringList{"302 mokytojas Mokytojas Asmuo 0 ''", "303 mokytojas Mokytojas Asmuo 0 ''",
                           "401 mokinys Mokinys Asmuo 0 ''", "401 tevai Mokinys Asmuo 0 ''"}));
    EXPECT_EQ(NewMessages(), 1);
    EXPECT_EQ(Notices().size(), 2) << "teachers, then students and parents";
}

// The consent form goes with its message or not at all. A form the server refuses (with the
// message's attachment already on the store, the e-mail box ticked) stores nothing of the Send:
// no message text, recipient row or form, no notice; the window stays open with its text,
// recipients, attachment and form and says that the form failed. The Send after the cause is gone
// stores all three once.
TEST_F(MessageSendTest, AMessageWhoseConsentFormIsRefusedIsNotSentAndTheNextSendStoresItAllOnce) {
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    for (const bool attached : {false, true}) {
        SCOPED_TRACE(attached ? "with an attachment" : "without an attachment");
        ASSERT_TRUE(
            admin.Exec("CREATE TRIGGER test_refuse_form BEFORE INSERT ON pranesimai_ataskaitos_forma FOR EACH "
                       "ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
        const int before = NewMessages();
        const QString recipientRows =
            QStringLiteral("SELECT COUNT(*) FROM pranesimai_gavejai WHERE PranesimoID > %1").arg(Baseline);
        const QString forms =
            QStringLiteral("SELECT COUNT(*) FROM pranesimai_ataskaitos_forma WHERE PranesimoID > %1").arg(Baseline);
        const int rowsBefore = Count(recipientRows);
        const int formsBefore = Count(forms);
        TFormMessage* window = Open();
        window->PranesimasText->setPlainText("Pirmas");
        if (attached) Attach(window, LocalFile("leidimas.pdf", "%PDF"));
        const int attachedTo = window->SavedMessageID;
        EXPECT_EQ(attachedTo > 0, attached);
        window->PranesimasText->setPlainText("Ekskursija");
        AddTeacher(window, "Mockus");
        AddStudent(window, "Ališauskas");
        window->Ch_Tevams->setChecked(true);
        window->Ch_elPastu->setChecked(true);
        PranesimaiReportForm form;
        form.Pavadinimas = QString::fromUtf8("Į Trakus");
        form.RenginioDataIrLaikas = form.IsvykimoDataIrLaikas = form.GrizimoDataIrLaikas = "2031-03-14 08:30";
        window->ConsentForm = form;
        testenv::ClickButton(window, "AdvGlowButtonSend");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(711)});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->SavedMessageID, attachedTo);
        EXPECT_EQ(NewMessages(), before + (attached ? 1 : 0)) << "only the attachment's row, as it was";
        if (attached)
            EXPECT_EQ(Value(QStringLiteral("SELECT Pranesimas FROM pranesimai WHERE ID = %1").arg(attachedTo)),
                      "Pirmas");
        EXPECT_EQ(Count(recipientRows), rowsBefore);
        EXPECT_EQ(Count(forms), formsBefore);
        EXPECT_TRUE(Notices().isEmpty());
        EXPECT_EQ(window->PranesimasText->toPlainText(), "Ekskursija");
        EXPECT_EQ(window->GavejaiListBox->count(), 2);
        EXPECT_EQ(window->FileListBox->count(), attached ? 1 : 0);
        if (attached) EXPECT_TRUE(InStore(window->FileAt(0).Failas));
        ASSERT_TRUE(window->ConsentForm.has_value());
        EXPECT_EQ(window->ConsentForm->Pavadinimas, form.Pavadinimas);

        ASSERT_TRUE(admin.Exec("DROP TRIGGER test_refuse_form"));
        testenv::ClickButton(window, "AdvGlowButtonSend");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(389)});
        EXPECT_FALSE(window->isVisible());
        const int message = window->SavedMessageID;
        ASSERT_GT(message, 0);
        if (attached) EXPECT_EQ(message, attachedTo);
        EXPECT_EQ(NewMessages(), before + 1);
        EXPECT_EQ(Value(QStringLiteral("SELECT Pranesimas FROM pranesimai WHERE ID = %1").arg(message)), "Ekskursija");
        EXPECT_EQ(RecipientRows(message),
                  (QStringList{"302 mokytojas Mokytojas Asmuo 0 ''", "401 mokinys Mokinys Asmuo 0 ''",
                               "401 tevai Mokinys Asmuo 0 ''"}));
        EXPECT_EQ(
            admin.Rows(QStringLiteral("SELECT Pavadinimas FROM pranesimai_ataskaitos_forma WHERE PranesimoID = %1")
                           .arg(message)),
            QList<QStringList>{{form.Pavadinimas}});
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM pranesimai_failai WHERE PranesimoID = %1").arg(message)),
                  attached ? 1 : 0);
        EXPECT_EQ(Notices().size(), 2);
        EXPECT_FALSE(window->ConsentForm.has_value());
    }
}

// The message's text takes no emoji: typed key by key or pasted, it is left out with a note beside
// the text, said once, and the message goes with the rest (the program's windows guard the box).
TEST_F(MessageSendTest, AnEmojiInTheTextIsLeftOutWithANoteAndTheRestIsSent) {
    TypedTextNotices::RecordScope notes;
    const QString emoji = QString::fromUtf8("😀");
    const struct {
        const char* Name;
        void (*Put)(QWidget*, const QString&);
    } ways[] = {{"typed key by key", testenv::TypeKeys}, {"pasted", testenv::PasteText}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        TFormMessage* window = Open();
        AddTeacher(window, "Mockus");
        window->PranesimasText->setFocus();
        way.Put(window->PranesimasText, "Susitikimas " + emoji + " rytoj");
        EXPECT_EQ(window->PranesimasText->toPlainText(), QStringLiteral("Susitikimas  rytoj"));
        const auto said = TypedTextNotices::TakeShown();
        ASSERT_EQ(said.size(), 1);
        EXPECT_EQ(said[0].Box, QStringLiteral("PranesimasText"));
        EXPECT_EQ(said[0].Text, Lng(860));
        testenv::ClickButton(window, "AdvGlowButtonSend");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(389)});
        EXPECT_EQ(Value(QStringLiteral("SELECT Pranesimas FROM pranesimai WHERE ID = %1").arg(window->SavedMessageID)),
                  QStringLiteral("Susitikimas  rytoj"));
    }
}

TEST_F(MessageSendTest, ARepliesGoesToTheSenderOfTheShownMessageAndClosesTheWindow) {
    // A message without any sender: the reply has no one to go to.
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pranesimai (ID, Pranesimas) VALUES (%1, 'be siuntėjo');"
                                   "INSERT INTO pranesimai_gavejai (PranesimoID, GavejoID, GavejoTipas) VALUES "
                                   "(%1, 301, 'mokytojas');")
                        .arg(FirstTestId)));
    struct Case {
        int Message;
        QString Row;  // the reply's recipient row; empty: none
        QString Shown;
    };
    const Case cases[] = {
        {501, "302 mokytojas Mokytojas Asmuo 0 ''", Lng(389)},
        {502, "401 mokinys Mokinys Asmuo 0 ''", Lng(389)},
        {503, "402 tevai Mokinys Asmuo 0 ''", Lng(389)},
        {FirstTestId, QString(), Lng(391)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        TFormMessage* window = Open(TFormMessage::Received, c.Message, c.Message);
        ASSERT_FALSE(window->IsPoll);
        const int before = Count("SELECT IFNULL(MAX(ID), 0) FROM pranesimai");
        bool asked = false;
        QString cameBack;  // the reply dialog's text when it is shown again
        testenv::ModalScript script({[&](QWidget* dialog) {
                                         auto* reply = qobject_cast<TFormMessageReplay*>(dialog);
                                         ASSERT_NE(reply, nullptr);
                                         asked = true;
                                         EXPECT_EQ(reply->windowTitle(), Lng(409));
                                         EXPECT_EQ(reply->AdvGlowButtonSend->text(), QString::fromUtf8("Siųsti"));
                                         EXPECT_EQ(reply->AdvGlowButtonCancel->text(), QString::fromUtf8("Atšaukti"));
                                         // Empty: 803 and the dialog stays; blanks are a text.
                                         testenv::ClickButton(reply, "AdvGlowButtonSend");
                                         EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(803)});
                                         EXPECT_TRUE(reply->isVisible());
                                         reply->PranesimasText->setPlainText("   ");
                                         testenv::ClickButton(reply, "AdvGlowButtonSend");
                                     },
                                     [&](QWidget* dialog) {
                                         cameBack =
                                             qobject_cast<TFormMessageReplay*>(dialog)->PranesimasText->toPlainText();
                                         // Cancel asks about the text it would throw away.
                                         MessageBoxSeam::PushAnswer(Zinute::No);
                                         testenv::ClickButton(dialog, "AdvGlowButtonCancel");
                                     }});
        testenv::ClickButton(window, "AdvGlowButtonReplay");
        EXPECT_TRUE(asked);
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(),
                  (c.Row.isEmpty() ? QStringList{c.Shown, Lng(862)} : QStringList{c.Shown}));
        const int reply = Count("SELECT IFNULL(MAX(ID), 0) FROM pranesimai");
        if (c.Row.isEmpty()) {
            EXPECT_EQ(reply, before) << "a reply nobody receives is not stored";
            EXPECT_EQ(cameBack, "   ") << "the reply comes back as typed";
            EXPECT_TRUE(window->isVisible());
            continue;
        }
        EXPECT_EQ(script.Shown.size(), 1) << "a stored reply is not shown again";
        EXPECT_FALSE(window->isVisible());
        ASSERT_GT(reply, before);
        EXPECT_EQ(
            Value(
                QStringLiteral("SELECT CONCAT(Pranesimas, '|', SiuntejasID) FROM pranesimai WHERE ID = %1").arg(reply)),
            "   |301");
        EXPECT_EQ(RecipientRows(reply), QStringList{c.Row});
    }
    // Cancel, and No to its question, sends nothing and keeps the window.
    TFormMessage* window = Open(TFormMessage::Received, 501, 501);
    const int before = NewMessages();
    testenv::WhenModal([](QWidget* dialog) {
        qobject_cast<TFormMessageReplay*>(dialog)->PranesimasText->setPlainText("ne");
        MessageBoxSeam::PushAnswer(Zinute::No);
        testenv::ClickButton(dialog, "AdvGlowButtonCancel");
    });
    testenv::ClickButton(window, "AdvGlowButtonReplay");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(NewMessages(), before);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(862)});
}

// A reply the server refuses (the message row, or its recipient row) stores nothing and says
// which; the window stays and the reply dialog comes back with the text as typed, whose next Send
// stores it once and closes the window.
TEST_F(MessageSendTest, ARefusedReplyComesBackAsTypedAndTheWindowStaysUntilItIsStored) {
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    const struct {
        const char* Table;
        int Shown;
    } refusals[] = {{"pranesimai", 390}, {"pranesimai_gavejai", 391}};
    const QString typed = QString::fromUtf8("Ačiū, būsiu.\nIki rytojaus");
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.Table);
        ASSERT_TRUE(admin.Exec(QStringLiteral("CREATE TRIGGER test_refuse_reply BEFORE INSERT ON %1 FOR EACH ROW "
                                              "SIGNAL SQLSTATE '45000'")
                                   .arg(QLatin1String(refusal.Table))));
        auto drop = qScopeGuard([&] { admin.Exec(QStringLiteral("DROP TRIGGER IF EXISTS test_refuse_reply")); });
        TFormMessage* window = Open(TFormMessage::Received, 501, 501);
        const int before = NewMessages();
        QString cameBack;
        bool windowOpen = false;
        {
            testenv::ModalScript script({[&](QWidget* dialog) {
                                             auto* reply = qobject_cast<TFormMessageReplay*>(dialog);
                                             ASSERT_NE(reply, nullptr);
                                             reply->PranesimasText->setFocus();
                                             testenv::TypeText(reply->PranesimasText, typed);
                                             testenv::ClickButton(reply, "AdvGlowButtonSend");
                                         },
                                         [&](QWidget* dialog) {
                                             auto* reply = qobject_cast<TFormMessageReplay*>(dialog);
                                             cameBack = reply->PranesimasText->toPlainText();
                                             windowOpen = window->isVisible();
                                             EXPECT_EQ(MessageBoxSeam::TakeShownTexts(),
                                                       QStringList{Lng(refusal.Shown)});
                                             EXPECT_EQ(NewMessages(), before) << "nothing of it stored";
                                             admin.Exec(QStringLiteral("DROP TRIGGER test_refuse_reply"));
                                             testenv::ClickButton(reply, "AdvGlowButtonSend");
                                         }});
            testenv::ClickButton(window, "AdvGlowButtonReplay");
            EXPECT_EQ(script.Shown.size(), 2);
        }
        EXPECT_EQ(cameBack, typed);
        EXPECT_TRUE(windowOpen);
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(389)});
        EXPECT_FALSE(window->isVisible());
        ASSERT_EQ(NewMessages(), before + 1);
        EXPECT_EQ(admin.Value("SELECT Pranesimas FROM pranesimai ORDER BY ID DESC LIMIT 1"), typed);
    }
}

TEST_F(MessageSendTest, TheConsentFormWaitsForTheSendThatStoresItAndAPollIsAnswered) {
    const auto consentForms = [](int message) {
        return Count(
            QStringLiteral("SELECT COUNT(*) FROM pranesimai_ataskaitos_forma WHERE PranesimoID = %1").arg(message));
    };
    // The dialog opens with the window's form; what it holds afterwards is the window's.
    const auto consentDialog = [](TFormMessage* window, const std::function<void(TMessagePatvirtinimoForm*)>& act) {
        bool shown = false;
        testenv::WhenModal([&](QWidget* dialog) {
            auto* form = qobject_cast<TMessagePatvirtinimoForm*>(dialog);
            ASSERT_NE(form, nullptr);
            shown = true;
            act(form);
        });
        testenv::ClickButton(window, "AdvGlowButtonPatvForm");
        EXPECT_TRUE(shown);
    };
    TFormMessage* window = Open();
    consentDialog(window, [](TMessagePatvirtinimoForm* form) {
        EXPECT_FALSE(form->ReportForm.has_value());
        form->EdPavadinimas->setText("Ekskursija į Trakus");
        testenv::ClickButton(form, "BtSave");
    });
    ASSERT_TRUE(window->ConsentForm.has_value());
    // Send without recipients: nothing, and the form waits.
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(NewMessages(), 0);
    ASSERT_TRUE(window->ConsentForm.has_value());
    // A Send whose every recipient is refused stores no message and so no form: the form waits.
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    ASSERT_TRUE(
        admin.Exec("CREATE TRIGGER test_refuse_recipient BEFORE INSERT ON pranesimai_gavejai FOR EACH ROW "
                   "IF NEW.GavejoID = 302 THEN SIGNAL SQLSTATE '45000'; END IF"));
    AddTeacher(window, "Mockus");
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(391)});
    EXPECT_EQ(NewMessages(), 0);
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM pranesimai_ataskaitos_forma WHERE PranesimoID > " + QString::number(Baseline)), 0);
    ASSERT_TRUE(window->ConsentForm.has_value());
    // One recipient refused among others: still nothing stored, the form waits; the Send after the
    // cause is gone stores it with the message, once.
    AddTeacher(window, "Kairys");
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(391)});
    EXPECT_EQ(NewMessages(), 0);
    ASSERT_TRUE(window->ConsentForm.has_value());
    ASSERT_TRUE(admin.Exec("DROP TRIGGER test_refuse_recipient"));
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(389)});
    const int sent = window->SavedMessageID;
    EXPECT_EQ(
        admin.Value(
            QStringLiteral("SELECT Pavadinimas FROM pranesimai_ataskaitos_forma WHERE PranesimoID = %1").arg(sent)),
        QString::fromUtf8("Ekskursija į Trakus"));
    EXPECT_EQ(consentForms(sent), 1);
    EXPECT_FALSE(window->ConsentForm.has_value());

    // Saved, then deleted when the dialog is opened again: the message goes without a form.
    window = Open();
    consentDialog(window, [](TMessagePatvirtinimoForm* form) { testenv::ClickButton(form, "BtSave"); });
    ASSERT_TRUE(window->ConsentForm.has_value());
    consentDialog(window, [](TMessagePatvirtinimoForm* form) {
        EXPECT_TRUE(form->ReportForm.has_value());
        testenv::ClickButton(form, "BtDelete");
    });
    EXPECT_FALSE(window->ConsentForm.has_value());
    AddTeacher(window, "Mockus");
    testenv::ClickButton(window, "AdvGlowButtonSend");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(389)});
    EXPECT_EQ(consentForms(window->SavedMessageID), 0);

    // A received poll: the reply button opens its answer dialog, not the reply dialog.
    window = Open(TFormMessage::Received, 504, 504);
    ASSERT_TRUE(window->IsPoll);
    const int before = NewMessages();
    bool answered = false;
    testenv::WhenModal([&](QWidget* dialog) {
        answered = qobject_cast<TFormMessageAnswerButtons*>(dialog) != nullptr;
        dialog->close();
    });
    testenv::ClickButton(window, "AdvGlowButtonReplay");
    EXPECT_TRUE(answered);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(NewMessages(), before);
}

TEST_F(MessageSendTest, HostileTextsAndFileNamesAreStoredAsTypedOrRefusedAndTouchNothingElse) {
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    testenv::DbCanary canary(admin);
    const QStringList messageTables{"pranesimai", "pranesimai_gavejai"};
    int sent = 0;
    int named = 0;
    for (const auto& hostile : testenv::HostileTexts()) {
        SCOPED_TRACE(hostile.Name);
        const QString& text = hostile.Text;
        Windows.clear();
        // The message text through Send.
        TFormMessage* window = Open();
        AddTeacher(window, "Mockus");
        window->PranesimasText->setPlainText(text);
        const QString typed = window->PranesimasText->toPlainText();
        testenv::ClickButton(window, "AdvGlowButtonSend");
        const QStringList shown = MessageBoxSeam::TakeShownTexts();
        EXPECT_EQ(window->isVisible(), shown != QStringList{Lng(389)}) << "a failed Send keeps the window open";
        const int id = window->SavedMessageID;
        if (shown == QStringList{Lng(389)}) {
            ++sent;
            EXPECT_EQ(admin.Value(QStringLiteral("SELECT Pranesimas FROM pranesimai WHERE ID = %1").arg(id)), typed);
            EXPECT_EQ(RecipientRows(id), QStringList{"302 mokytojas Mokytojas Asmuo 0 ''"});
        } else {
            EXPECT_EQ(shown, QStringList{Lng(390)}) << "refused only where the column cannot hold it";
            EXPECT_TRUE(!testenv::FitsUtf8mb3(typed) || typed.toUtf8().size() > 65535);
        }
        QStringList changed = canary.Changed();
        for (const QString& table : messageTables) changed.removeAll(table);
        EXPECT_EQ(changed, QStringList());

        // The reply text.
        TFormMessage* received = Open(TFormMessage::Received, 501, 501);
        QString replyText;
        QString cameBack;
        {
            testenv::ModalScript script(
                {[&](QWidget* dialog) {
                     auto* reply = qobject_cast<TFormMessageReplay*>(dialog);
                     reply->PranesimasText->setPlainText(text);
                     replyText = reply->PranesimasText->toPlainText();
                     testenv::ClickButton(dialog, "AdvGlowButtonSend");
                 },
                 [&](QWidget* dialog) {
                     cameBack = qobject_cast<TFormMessageReplay*>(dialog)->PranesimasText->toPlainText();
                     MessageBoxSeam::PushAnswer(Zinute::No);  // to Cancel's question
                     testenv::ClickButton(dialog, "AdvGlowButtonCancel");
                 }});
            testenv::ClickButton(received, "AdvGlowButtonReplay");
        }
        const QStringList replied = MessageBoxSeam::TakeShownTexts();
        EXPECT_EQ(received->isVisible(), replied != QStringList{Lng(389)}) << "a failed reply keeps the window";
        if (replied == QStringList{Lng(389)}) {
            EXPECT_EQ(admin.Value("SELECT Pranesimas FROM pranesimai ORDER BY ID DESC LIMIT 1"), typed);
        } else {
            EXPECT_EQ(replied, (QStringList{Lng(390), Lng(862)}));
            EXPECT_EQ(cameBack, replyText) << "the reply comes back as typed";
        }
        changed = canary.Changed();
        for (const QString& table : messageTables) changed.removeAll(table);
        EXPECT_EQ(changed, QStringList());

        // The text as an attached file's name, where the local file system can hold it.
        if (text.contains('/') || text.contains(QChar(0)) || text.toUtf8().size() > 200) continue;
        TFormMessage* composing = Open();
        const QString path = LocalFile(text, "turinys");
        const QString name = TFormMessage::FileNameFromPath(path);
        bool control = false;
        for (const QChar c : name) control = control || c.unicode() < 0x20 || c.unicode() == 0x7F;
        Attach(composing, path);
        const QString object = PranesimuSiuntimas::ObjectForm(301, name).At(TDateTime::Now().DateTime());
        const QStringList attached = MessageBoxSeam::TakeShownTexts();
        if (control) {
            EXPECT_EQ(attached, QStringList{Lng(79)}) << "the store refuses control characters";
            EXPECT_EQ(composing->FileListBox->count(), 0);
        } else if (!testenv::FitsUtf8mb3(name)) {
            EXPECT_EQ(attached, QStringList{Lng(163)});
            EXPECT_EQ(composing->FileListBox->count(), 0);
            EXPECT_FALSE(InStore(object)) << "no row names it";
        } else {
            ++named;
            EXPECT_EQ(attached, QStringList());
            EXPECT_EQ(admin.Rows(QStringLiteral("SELECT Pavadinimas, Failas FROM pranesimai_failai WHERE ID = %1")
                                     .arg(composing->FileAt(0).ID)),
                      (QList<QStringList>{{name, object}}));
            EXPECT_EQ(Object(object), QByteArray("turinys"));
        }
        if (composing->FileListBox->count() == 1) {
            SelectFile(composing, 0);
            testenv::ClickButton(composing, "AdvGlowButtonFileDel");
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
            EXPECT_FALSE(InStore(object));
        }
        changed = canary.Changed();
        for (const QString& table : messageTables + QStringList{"pranesimai_failai"}) changed.removeAll(table);
        EXPECT_EQ(changed, QStringList());
    }
    // Most of the table is stored: only what the columns cannot hold is refused.
    EXPECT_GE(sent, 20);
    EXPECT_GE(named, 12);
}

}  // namespace
}  // namespace messagestest
