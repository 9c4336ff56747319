// The lesson card's topic and homework files when the database connection is lost half way
// through their save, or the file store cannot be reached: whatever the fault, the store's
// folder holds exactly the objects the rows name (no row without its file, no file without its
// row, none recorded under no owner), the teacher is told when files were not stored, and once
// the servers can be reached again the next save stores the files. The program's connection and
// the file store's control connection go through proxies; the shared servers are never stopped.
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>

#include "attachments_fixture.h"
#include "core/db/Unansweredchange.h"
#include "core/db/Unansweredcreate.h"
#include "core/texts/Lng.h"
#include "support/ModalDriver.h"
#include "support/TcpProxy.h"
#include "support/Typing.h"
#include "support/faults_fixture.h"

namespace {

class CardFaultsTest : public cardtest::AttachmentsTest {
protected:
    void SetUp() override {
        AttachmentsTest::SetUp();
        if (HasFatalFailure()) return;
        const testenv::DbInfo& db = cardtest::DemoDb();
        Proxy = std::make_unique<testenv::TcpProxy>(db.Host, db.Port);
        ASSERT_TRUE(Proxy->IsListening());
        StoreProxy = std::make_unique<testenv::TcpProxy>(QStringLiteral("127.0.0.1"), Port);
        ASSERT_TRUE(StoreProxy->IsListening());
        // The fixture's direct connection is the test's own reader; the program's goes through the proxy.
        Direct = std::move(Connection);
        Connection = faults::ConnectThrough(db, *Proxy, Folder.Path());
        ASSERT_TRUE(Connection);
        App().MainConnection = Connection.get();
    }
    void TearDown() override {
        Sql(QStringLiteral("DROP TRIGGER IF EXISTS refuse_file;"));
        AttachmentsTest::TearDown();
        Direct.reset();
        Proxy.reset();
        StoreProxy.reset();
    }

    // Object names the rows of this lesson's files hold, under whichever owner, sorted.
    QStringList RecordedObjects() const {
        QStringList names = Rows(QStringLiteral("SELECT Failas FROM pam_faktas_temos_failai WHERE Failas LIKE '%1\\_%' "
                                                "UNION ALL SELECT Failas FROM pam_faktas_temos_uzd_failai "
                                                "WHERE Failas LIKE '%1\\_%'")
                                     .arg(Lesson));
        names.sort();
        return names;
    }
    int RowsNamed(const QString& name) const {
        return Direct->SelectInt(QStringLiteral("SELECT (SELECT COUNT(*) FROM pam_faktas_temos_failai WHERE "
                                                "Pavadinimas = '%1') + (SELECT COUNT(*) FROM "
                                                "pam_faktas_temos_uzd_failai WHERE Pavadinimas = '%1')")
                                     .arg(name));
    }

    std::unique_ptr<testenv::TcpProxy> Proxy;
    std::unique_ptr<testenv::TcpProxy> StoreProxy;
    std::unique_ptr<TMySQLConnect> Direct;
};

struct AttachmentCut {
    const char* Name;
    faults::Fault Kind;
    const char* Statement;  // bytes of the save's statement the cut is about
    bool Saved;             // what the save answers
    QStringList Shown;      // the messages
};

// The save's first read (the lesson's topic and homework rows) and the topic file's row.
const char* const ReadOwners = "FROM pam_faktas_temos as t LEFT JOIN";
const char* const InsertTopicFile = "INSERT INTO pam_faktas_temos_failai(";

class AttachmentSaveCut : public CardFaultsTest, public ::testing::WithParamInterface<AttachmentCut> {};

void PrintTo(const AttachmentCut& cut, std::ostream* os) {
    *os << cut.Name;
}

TEST_P(AttachmentSaveCut, TheStoreHoldsExactlyTheRecordedFilesAndTheNextSaveStoresThem) {
    const AttachmentCut& cut = GetParam();
    auto card = OpenLesson();
    Pick(*card, false, LocalFile("a/plan.docx", "plan"));
    Pick(*card, true, LocalFile("a/namu.docx", "namu"));

    bool saved = false;
    {
        // Polled from the cutting thread: the topic file's row is in.
        const auto armed =
            faults::Arm(cut.Kind, *Proxy, cut.Statement, [&] { return RowsNamed(QStringLiteral("plan.docx")) == 1; });
        saved = card->SaveAttachedFiles(Topic, Homework);
        ASSERT_TRUE(armed->Landed());
    }
    Proxy->SetRefuseNew(false);
    EXPECT_EQ(saved, cut.Saved);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), cut.Shown);
    EXPECT_EQ(RecordedObjects(), Objects());
    EXPECT_EQ(RowsNamed(QStringLiteral("plan.docx")), cut.Saved ? 1 : 0);

    // The server back: the save after the reload stores what is picked again.
    card->LoadAttachmentLists();
    Pick(*card, false, LocalFile("b/antras.docx", "antras"));
    EXPECT_TRUE(card->SaveAttachedFiles(Topic, Homework));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(RecordedObjects(), Objects());
    EXPECT_EQ(RowsNamed(QStringLiteral("antras.docx")), 1);
    card->LoadAttachmentLists();
    EXPECT_TRUE(Children(card->LstTemaFiles->topLevelItem(0)).contains(QStringLiteral("antras.docx")));
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, AttachmentSaveCut,
    ::testing::Values(
        // The topic and homework rows cannot be read: nothing goes up under no owner,
        // and the first waiting file is named.
        AttachmentCut{"BeforeTheOwnersWereRead", faults::OnItsWay, ReadOwners, false, {Lng(161) + " | plan.docx"}},
        // The row is stored, only its answer lost: the file is the lesson's, the save goes on.
        AttachmentCut{"AfterTheFilesRowWasStored", faults::AfterStored, InsertTopicFile, true, {}},
        AttachmentCut{"ServerUnreachable", faults::Unreachable, nullptr, false, {Lng(161) + " | plan.docx"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A file's row whose answer was lost while the server stays out of reach: whether it was stored is
// not known, and the card says so (1001). The file waits with its object, the homework's file after
// it too. The next save, the server back, looks first: stored (the answer lost after the server
// stored it), the file is not sent again; not stored (the row cut on its way), its object goes and
// it is sent afresh. Each file is stored once, and the store holds what the rows name.
TEST_F(CardFaultsTest, AFileWhoseRowsAnswerWasLostWhileTheServerIsOutOfReachIsStoredOnce) {
    for (const faults::Fault* fault : {&faults::AfterStored, &faults::OnItsWay}) {
        SCOPED_TRACE(fault->Name);
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM pam_faktas_temos_failai WHERE TemosID = %1;"
                                       "DELETE FROM pam_faktas_temos_uzd_failai WHERE UzduotiesID = %2;")
                            .arg(Topic)
                            .arg(Homework)));
        for (const QString& name : Objects()) QFile::remove(StorePath + "/" + name);
        auto card = OpenLesson();
        Pick(*card, false, LocalFile("a/plan.docx", "plan"));
        Pick(*card, true, LocalFile("a/namu.docx", "namu"));
        {
            Proxy->SetRefuseNew(true);
            const auto armed = faults::Arm(*fault, *Proxy, InsertTopicFile,
                                           [&] { return RowsNamed(QStringLiteral("plan.docx")) == 1; });
            EXPECT_FALSE(card->SaveAttachedFiles(Topic, Homework));
            ASSERT_TRUE(armed->Landed());
        }
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{FilledText(Lng(1001), {QStringLiteral("plan.docx")})});
        EXPECT_EQ(Objects().size(), 1) << "the file stays on the store";
        EXPECT_EQ(RowsNamed(QStringLiteral("plan.docx")), fault->ServerStores ? 1 : 0);
        card->LoadAttachmentLists();
        EXPECT_EQ(Children(card->LstTemaFiles->topLevelItem(1)).size(), 1);
        EXPECT_EQ(Children(card->LstUzdFiles->topLevelItem(1)).size(), 1);

        Proxy->SetRefuseNew(false);
        EXPECT_TRUE(card->SaveAttachedFiles(Topic, Homework));
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
        EXPECT_EQ(RowsNamed(QStringLiteral("plan.docx")), 1);
        EXPECT_EQ(RowsNamed(QStringLiteral("namu.docx")), 1);
        EXPECT_EQ(Objects().size(), 2);
        EXPECT_EQ(RecordedObjects(), Objects());
    }
}

// The save of a stored lesson whose COMMIT was sent and whose answer was lost. Committed by the
// server: the new session finds the lesson as the save wrote it, the card is saved and says so
// (974), and the topic is stored once. Held back instead (the server never committed it): the card
// says the save failed (81), keeps the typed topic, and the next save stores it.
TEST_F(CardFaultsTest, ASaveWhoseCommitAnswerWasLostIsLookedUpAndToldTruly) {
    const QString storedTopic = QStringLiteral("SELECT GROUP_CONCAT(Tema) FROM pam_faktas_temos WHERE PamokosID = %1");
    const auto topic = [&] { return Direct->SelectString(storedTopic.arg(Lesson)); };
    const struct {
        const char* What;
        faults::Fault Kind;
        int Said;
    } cuts[] = {{"stored", faults::AfterStored, UnansweredChange::StoredText}, {"held back", faults::OnItsWay, 81}};
    // The last message of a save (a saved one first tells which lesson it may be integrated with).
    const auto said = [] {
        const QStringList shown = MessageBoxSeam::TakeShownTexts();
        return shown.isEmpty() ? QString() : shown.back();
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.What);
        auto card = OpenLesson();
        card->LayoutHeader(false);
        // Without the bytes the proxy knows the COMMIT by.
        testenv::TypeText(card->EdTema, QStringLiteral("Tema %1: ").arg(cut.What));
        const QString typed = card->EdTema->toPlainText();
        const bool commits = cut.Kind.ServerStores;
        {
            const auto armed = faults::Arm(cut.Kind, *Proxy, "COMMIT", [&] { return topic() == typed; });
            ASSERT_TRUE(testenv::ClickButton(card.get(), "BtSave"));
            ASSERT_TRUE(armed->Landed());
        }
        EXPECT_EQ(said(), Lng(cut.Said));
        EXPECT_EQ(card->Saved, commits);
        EXPECT_EQ(card->EdTema->toPlainText(), typed);
        if (!commits) {
            EXPECT_NE(topic(), typed);
            ASSERT_TRUE(testenv::ClickButton(card.get(), "BtSave"));
            EXPECT_EQ(said(), Lng(80));
            EXPECT_TRUE(card->Saved);
        }
        EXPECT_EQ(topic(), typed) << "one topic row, as typed";
    }
}

// A new lesson's save whose COMMIT was sent and whose answer was lost. Committed by the server: the
// card looks the lesson up by its ID, takes it as its lesson and says so (971). Held back (never
// committed): the save failed (81), and the next save makes the lesson. Committed, with the server
// out of reach for the look too: the card says it cannot tell yet (972) and keeps what the save
// sent (the topic read-only, the header's boxes off); the next save, the server back, finds the
// lesson and takes it instead of making a second one.
TEST_F(CardFaultsTest, ANewLessonWhoseCommitAnswerWasLostIsHeldAndNeverMadeTwice) {
    const QDate today = QDate::fromString(Value(QStringLiteral("SELECT CURDATE()")), Qt::ISODate);
    TDateTime::SetClock(QDateTime(today, QTime(8, 10)));
    const unsigned int semester = Value(QStringLiteral("SELECT ID FROM am_sem WHERE CURDATE() BETWEEN DataNuo AND "
                                                       "DataIki AND ArUzrakintas = 0 ORDER BY ID LIMIT 1"))
                                      .toUInt();
    ASSERT_GT(semester, 0u);
    const struct {
        const char* What;
        faults::Fault Kind;
        bool OutOfReach;  // for the look as well, until the next save
        QString Said;
    } cuts[] = {
        {"stored", faults::AfterStored, false, Lng(UnansweredCreate::StoredText)},
        {"held back", faults::OnItsWay, false, Lng(81)},
        {"stored, the server out of reach", faults::AfterStored, true, Lng(UnansweredCreate::UnknownText)},
    };
    // The last message of a save (a saved one may first tell which lesson it may be integrated with).
    const auto said = [] {
        const QStringList shown = MessageBoxSeam::TakeShownTexts();
        return shown.isEmpty() ? QString() : shown.back();
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.What);
        const int before = Value(QStringLiteral("SELECT MAX(ID) FROM pam_faktas")).toInt();
        auto card = Open(0, MathematicsFilter(semester, 2, 5));
        card->FtpPort = Port;
        card->show();
        card->EdLaikasNuo->setTime(QTime(8, 10));
        card->EdLaikasIki->setTime(QTime(8, 45));
        const QString typed = QStringLiteral("Nauja pamoka, %1").arg(QLatin1String(cut.What));
        testenv::TypeText(card->EdTema, typed);
        // The lessons stored with the typed topic (read by the test's own connection).
        const QString withTopic =
            QStringLiteral("SELECT IFNULL(GROUP_CONCAT(PamokosID), '') FROM pam_faktas_temos WHERE Tema = '%1'")
                .arg(typed);
        const auto stored = [&] { return QString::fromUtf8(Direct->SelectString(withTopic)); };
        {
            const auto armed = faults::Arm(cut.Kind, *Proxy, "COMMIT", [&] {
                if (stored().isEmpty()) return false;
                if (cut.OutOfReach) Proxy->SetRefuseNew(true);
                return true;
            });
            ASSERT_TRUE(testenv::ClickButton(card.get(), "BtSave"));
            ASSERT_TRUE(armed->Landed());
        }
        EXPECT_EQ(said(), cut.Said);
        const bool committed = cut.Kind.ServerStores;
        EXPECT_EQ(stored().isEmpty(), !committed);
        if (cut.OutOfReach) {
            EXPECT_FALSE(card->Saved);
            EXPECT_EQ(card->LessonRecord->GetID(), 0u);
            EXPECT_TRUE(card->EdTema->isReadOnly()) << "the topic sent is kept";
            EXPECT_FALSE(card->CbDisciplinos->isEnabled());
            EXPECT_FALSE(card->EdData->isEnabled());
            Proxy->SetRefuseNew(false);
            ASSERT_TRUE(testenv::ClickButton(card.get(), "BtSave"));
            // Found, told first; the lesson taken then asks what a saved one asks.
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts().value(0), Lng(UnansweredCreate::StoredText));
        } else if (!committed) {
            EXPECT_FALSE(card->Saved);
            EXPECT_EQ(card->LessonRecord->GetID(), 0u);
            EXPECT_FALSE(card->EdTema->isReadOnly());
            ASSERT_TRUE(testenv::ClickButton(card.get(), "BtSave"));
            EXPECT_EQ(said(), Lng(80));
        }
        EXPECT_TRUE(card->Saved);
        EXPECT_EQ(QString::number(card->LessonRecord->GetID()), stored()) << "the card's lesson is the one stored";
        EXPECT_FALSE(card->EdTema->isReadOnly());
        EXPECT_TRUE(card->CbDisciplinos->isEnabled());
        EXPECT_FALSE(card->CbSemestrai->isEnabled()) << "the card follows the stored lesson";
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID > %1").arg(before)),
                  QStringLiteral("1"))
            << "one lesson made";
    }
}

// A file that went up but whose row the server refused is taken off the store again.
TEST_F(CardFaultsTest, AFileWhoseRowIsRefusedIsTakenOffTheStoreAgain) {
    auto card = OpenLesson();
    ASSERT_TRUE(
        Sql(QStringLiteral("CREATE TRIGGER refuse_file BEFORE INSERT ON pam_faktas_temos_uzd_failai "
                           "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused';")));
    Pick(*card, false, LocalFile("a/plan.docx", "plan"));
    Pick(*card, true, LocalFile("a/namu.docx", "namu"));
    const bool saved = card->SaveAttachedFiles(Topic, Homework);
    ASSERT_TRUE(Sql(QStringLiteral("DROP TRIGGER refuse_file;")));
    EXPECT_FALSE(saved);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(163) + " | namu.docx"});
    EXPECT_EQ(RecordedObjects(), Objects());
    EXPECT_EQ(Objects().size(), 1) << "the topic's file, stored before the homework's was refused";
    // The refused one waits for the next save, the stored one no longer.
    EXPECT_EQ(Children(card->LstTemaFiles->topLevelItem(1)), QStringList());
    EXPECT_EQ(Children(card->LstUzdFiles->topLevelItem(1)), QStringList{LocalFile("a/namu.docx", "namu")});
}

// The file store out of reach (its connections refused): 162 naming the file, nothing recorded,
// the file still waiting, and the next save stores it once the store is back.
TEST_F(CardFaultsTest, WithTheStoreOutOfReachNothingIsRecordedAndTheNextSaveStoresTheFiles) {
    auto card = OpenLesson();
    card->FtpPort = StoreProxy->Port();
    StoreProxy->SetRefuseNew(true);
    Pick(*card, false, LocalFile("a/plan.docx", "plan"));
    EXPECT_FALSE(card->SaveAttachedFiles(Topic, Homework));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(162) + " | plan.docx"});
    EXPECT_EQ(Objects(), QStringList());
    EXPECT_EQ(RecordedObjects(), QStringList());

    StoreProxy->SetRefuseNew(false);
    card->LoadAttachmentLists();
    EXPECT_EQ(Children(card->LstTemaFiles->topLevelItem(1)), QStringList{LocalFile("a/plan.docx", "plan")});
    EXPECT_TRUE(card->SaveAttachedFiles(Topic, Homework));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(Objects().size(), 1);
    EXPECT_EQ(RecordedObjects(), Objects());
}

}  // namespace
