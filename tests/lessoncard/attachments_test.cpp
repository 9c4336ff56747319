// The lesson card's topic and homework files against the real database and the real FTP server:
// files picked through the file-dialog seam go up with one timestamp per save and are recorded;
// stored files are downloaded and removed one row at a time; a refused upload stops the save at
// the file it names, which waits with those after it for the next save;
// hostile file names; the pane toggles. Names and object names without a server are in
// attachmentsql_test.cpp.
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <functional>
#include <utility>

#include "attachments_fixture.h"
#include "core/services/Storeobjects.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lessoncard/Vesmarfailaisql.h"
#include "platform/AdvPanel.h"
#include "support/HostileStrings.h"
#include "support/PanelChoice.h"
#include "support/StatementCounter.h"
#include "support/TcpProxy.h"
#include "support/Typing.h"

namespace {

using cardtest::AttachmentsTest;
using testenv::ClickButton;

QString Id(unsigned int id) {
    return QString::number(id);
}

TEST_F(AttachmentsTest, PickedFilesGoUpUnderOneTimestampAndSameNamesTakeTheNextFreeSecond) {
    TDateTime::SetClock(QDateTime(QDate(2013, 9, 2), QTime(8, 5, 9)));
    // Rows the save must leave alone: another lesson's stray under topic 0, and one left under
    // an earlier topic row of this lesson, which follows the lesson to its current topic.
    constexpr unsigned int earlierTopic = 987654;
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pam_faktas_temos_failai (TemosID, Pavadinimas, Failas) VALUES "
                                   "(0, 'svetimas.pdf', '77_0_20120101000000_svetimas.pdf'), "
                                   "(%1, 'senas.pdf', '%2_%1_20120101000000_senas.pdf');")
                        .arg(earlierTopic)
                        .arg(Lesson)));
    auto card = OpenLesson();
    Pick(*card, false, LocalFile("a/plan.docx", "plan A"));
    Pick(*card, false, LocalFile("b/plan.docx", "plan B"));
    Pick(*card, false, LocalFile("a/lentele.xlsx", "lentele"));
    Pick(*card, true, LocalFile("a/plan.docx", "plan A"));
    EXPECT_EQ(Children(card->LstTemaFiles->topLevelItem(1)).size(), 3);

    ASSERT_TRUE(card->SaveAttachedFiles(earlierTopic, 0));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());

    const QString topicPrefix = Id(Lesson) + "_" + Id(Topic) + "_";
    const QString homeworkPrefix = topicPrefix + Id(Homework) + "_";
    EXPECT_EQ(Objects(),
              (QStringList{homeworkPrefix + "20130902080509_plan.docx", topicPrefix + "20130902080509_lentele.xlsx",
                           topicPrefix + "20130902080509_plan.docx", topicPrefix + "20130902080510_plan.docx"}));
    EXPECT_EQ(Object(topicPrefix + "20130902080509_plan.docx"), "plan A");
    EXPECT_EQ(Object(topicPrefix + "20130902080510_plan.docx"), "plan B");
    EXPECT_EQ(Rows(QStringLiteral("SELECT Pavadinimas, Failas FROM pam_faktas_temos_failai WHERE TemosID = %1 "
                                  "ORDER BY ID")
                       .arg(Topic)),
              (QStringList{"senas.pdf\t" + Id(Lesson) + "_" + Id(earlierTopic) + "_20120101000000_senas.pdf",
                           "plan.docx\t" + topicPrefix + "20130902080509_plan.docx",
                           "plan.docx\t" + topicPrefix + "20130902080510_plan.docx",
                           "lentele.xlsx\t" + topicPrefix + "20130902080509_lentele.xlsx"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Pavadinimas, Failas FROM pam_faktas_temos_uzd_failai WHERE UzduotiesID = %1")
                       .arg(Homework)),
              QStringList{"plan.docx\t" + homeworkPrefix + "20130902080509_plan.docx"});
    EXPECT_EQ(Value("SELECT TemosID FROM pam_faktas_temos_failai WHERE Pavadinimas = 'svetimas.pdf'"), "0");

    // The save reloads the lists: the picked files are gone, the stored ones listed.
    card->LoadAttachmentLists();
    EXPECT_EQ(Children(card->LstTemaFiles->topLevelItem(0)),
              (QStringList{"senas.pdf", "plan.docx", "plan.docx", "lentele.xlsx"}));
    EXPECT_EQ(Children(card->LstTemaFiles->topLevelItem(1)), QStringList());
    EXPECT_EQ(Children(card->LstUzdFiles->topLevelItem(0)), QStringList{"plan.docx"});

    // A second save in the same second: the names stored already are not taken again.
    Pick(*card, false, LocalFile("c/plan.docx", "plan C"));
    ASSERT_TRUE(card->SaveAttachedFiles(Topic, Homework));
    EXPECT_EQ(Object(topicPrefix + "20130902080511_plan.docx"), "plan C");
}

// Another computer saves a file of the same name to the lesson's topic in the same second: its
// object lies on the store before its row is written. Another copy of the program has checked the
// next second's name and holds it until its own row is written. The card's save takes the second
// after: the other's bytes stay, and the card's row names an object holding the card's bytes.
TEST_F(AttachmentsTest, AnotherComputersUploadOfTheSameNameInTheSameSecondKeepsItsObject) {
    TDateTime::SetClock(QDateTime(QDate(2026, 12, 15), QTime(4, 23, 47)));
    const QString prefix = Id(Lesson) + "_" + Id(Topic) + "_";
    const QString theirs = prefix + "20261215042347_konspektas.pdf";
    {
        QFile file(StorePath + "/" + theirs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kito kompiuterio");
    }
    testenv::AdminSession otherCopy(cardtest::DemoDb());
    ASSERT_EQ(otherCopy.Value("SELECT GET_LOCK('" + StoreObjects::LockName(prefix + "20261215042348_konspektas.pdf") +
                              "', 0)"),
              "1");
    auto card = OpenLesson();
    Pick(*card, false, LocalFile("a/konspektas.pdf", "sio kompiuterio"));
    ASSERT_TRUE(card->SaveAttachedFiles(Topic, Homework));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    const QString ours = prefix + "20261215042349_konspektas.pdf";
    EXPECT_EQ(Object(theirs), "kito kompiuterio");
    EXPECT_EQ(Object(ours), "sio kompiuterio");
    EXPECT_EQ(Rows(QStringLiteral("SELECT Failas FROM pam_faktas_temos_failai WHERE TemosID = %1").arg(Topic)),
              QStringList{ours});
}

// Two rows naming one object (stored before names were kept apart, or by another client): "-" on
// the card's removes its row and leaves the object to the other; the last row's "-" takes it.
TEST_F(AttachmentsTest, MinusLeavesAnObjectAnotherRowStillNames) {
    auto card = OpenLesson();
    Pick(*card, false, LocalFile("a/plan.docx", "planas"));
    ASSERT_TRUE(card->SaveAttachedFiles(Topic, Homework));
    const QStringList objects = Objects();
    ASSERT_EQ(objects.size(), 1);
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pam_faktas_temos_uzd_failai (UzduotiesID, Pavadinimas, Failas) VALUES "
                                   "(%1, 'plan.docx', '%2');")
                        .arg(Homework)
                        .arg(objects[0])));
    card->LoadAttachmentLists();
    Select(card->LstTemaFiles, Stored(card->LstTemaFiles, 0));
    ClickButton(card.get(), "BtTemRemFile");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas_temos_failai WHERE TemosID = %1").arg(Topic)), "0");
    EXPECT_EQ(Objects(), objects);

    ClickButton(card.get(), "LbFiles2Expand");
    Select(card->LstUzdFiles, Stored(card->LstUzdFiles, 0));
    ClickButton(card.get(), "BtUzdRemFile");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(Objects(), QStringList());
}

TEST_F(AttachmentsTest, ASaveWithNothingPickedSendsOnlyTheIdLookup) {
    auto card = OpenLesson();
    const int session = Connection->SelectInt(QStringLiteral("SELECT CONNECTION_ID();"));
    ASSERT_GT(session, 0);
    testenv::StatementCounter counter(cardtest::DemoDb(), static_cast<unsigned long>(session));
    ASSERT_TRUE(card->SaveAttachedFiles(Topic, Homework));
    EXPECT_EQ(counter.Since(), 1);
    EXPECT_EQ(Objects(), QStringList());
}

// A file store that stops answering in the middle of a download holds the card only for the
// stall limit: the download then fails with the card's text for a failed download, and the file
// the teacher chose is not written.
TEST_F(AttachmentsTest, ADownloadTheStoreStopsAnsweringFailsWithItsTextWithinTheLimit) {
    const FtpLimits kept = std::exchange(TFTP::Limits(), FtpLimits{5000, 1});
    const auto restore = qScopeGuard([&] { TFTP::Limits() = kept; });
    auto card = OpenLesson();
    Pick(*card, false, LocalFile("a/plan.docx", "planas"));
    ASSERT_TRUE(card->SaveAttachedFiles(Topic, Homework));
    card->LoadAttachmentLists();
    testenv::TcpProxy store(QStringLiteral("127.0.0.1"), Port);
    ASSERT_TRUE(store.IsListening());
    card->FtpPort = store.Port();
    store.HoldAnswer("RETR ");  // the file's bytes and the server's word on them never come

    const QString target = Folder.File("atsisiusta.docx");
    FileDialog::PushAnswer(target);
    Select(card->LstTemaFiles, Stored(card->LstTemaFiles, 0));
    card->LstTemaFilesDblClick();
    EXPECT_TRUE(store.HoldCaught());
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(215)});
    EXPECT_FALSE(QFile::exists(target));
}

// A file row's name is what another client wrote: the download proposes only its last part, so
// the save dialog opens where the teacher is, not in a folder the name points to.
TEST_F(AttachmentsTest, ADownloadProposesTheLastPartOfTheStoredName) {
    auto card = OpenLesson();
    Pick(*card, false, LocalFile("a/plan.docx", "planas"));
    ASSERT_TRUE(card->SaveAttachedFiles(Topic, Homework));
    for (const char* stored : {"../../x", "C:\\Users\\Ona\\x", "/home/ona/x", "x"}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas_temos_failai SET Pavadinimas = '%1' WHERE TemosID = %2;")
                            .arg(QString::fromUtf8(stored).replace("\\", "\\\\"))
                            .arg(Topic)));
        card->LoadAttachmentLists();
        ASSERT_EQ(Children(card->LstTemaFiles->topLevelItem(0)), QStringList{stored});
        Select(card->LstTemaFiles, Stored(card->LstTemaFiles, 0));
        FileDialog::TakeAsked();
        FileDialog::PushCancel();
        card->LstTemaFilesDblClick();
        const auto asked = FileDialog::TakeAsked();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].SuggestedName, "x");
    }
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
}

TEST_F(AttachmentsTest, AStoredFileIsDownloadedAsItsBytesAndRemovedAloneRowFirst) {
    TDateTime::SetClock(QDateTime(QDate(2013, 9, 2), QTime(8, 5, 9)));
    auto card = OpenLesson();
    const QByteArray first("pirmas\r\n\0\xff", 10);
    Pick(*card, false, LocalFile("a/plan.docx", first));
    Pick(*card, false, LocalFile("b/plan.docx", "antras"));
    ASSERT_TRUE(card->SaveAttachedFiles(Topic, Homework));
    card->LoadAttachmentLists();
    QTreeWidget* tree = card->LstTemaFiles;
    ASSERT_EQ(Children(tree->topLevelItem(0)), (QStringList{"plan.docx", "plan.docx"}));

    // A double click with the mouse saves the stored file where the dialog says.
    const QString target = Folder.File("atsisiusta/plan.docx");
    QDir().mkpath(Folder.File("atsisiusta"));
    FileDialog::TakeAsked();
    FileDialog::PushAnswer(target);
    QTreeWidgetItem* stored = Stored(tree, 0);
    Select(tree, stored);
    tree->scrollToItem(stored);
    tree->doItemsLayout();
    const QPoint at = tree->visualItemRect(stored).center();
    ASSERT_TRUE(tree->viewport()->rect().contains(at));
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    const auto asked = FileDialog::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].Dialog, FileDialog::Kind::Save);
    EXPECT_EQ(asked[0].SuggestedName, "plan.docx");
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), first);
    saved.close();

    // A cancelled dialog fetches nothing; a picked file and the roots give no dialog.
    QFile::remove(target);
    FileDialog::PushCancel();
    card->LstTemaFilesDblClick();
    EXPECT_FALSE(QFile::exists(target));
    Pick(*card, false, LocalFile("c/laukia.txt", "laukia"));
    FileDialog::TakeAsked();
    for (QTreeWidgetItem* item : {tree->topLevelItem(0), tree->topLevelItem(1), tree->topLevelItem(1)->child(0)}) {
        Select(tree, item);
        card->LstTemaFilesDblClick();
    }
    EXPECT_EQ(FileDialog::TakeAsked().size(), 0);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());

    // "-" on a root does nothing; on a picked file it only drops it.
    const QStringList objects = Objects();
    for (int root : {0, 1, 2}) {
        Select(tree, tree->topLevelItem(root));
        ClickButton(card.get(), "BtTemRemFile");
    }
    EXPECT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(Children(tree->topLevelItem(0)).size(), 2);
    Select(tree, tree->topLevelItem(1)->child(0));
    ClickButton(card.get(), "BtTemRemFile");
    EXPECT_EQ(Children(tree->topLevelItem(1)), QStringList());
    EXPECT_EQ(Objects(), objects);

    // "-" on the first stored file removes its row and object and nothing of the second.
    const QString prefix = Id(Lesson) + "_" + Id(Topic) + "_";
    Select(tree, Stored(tree, 0));
    ClickButton(card.get(), "BtTemRemFile");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(Objects(), QStringList{prefix + "20130902080510_plan.docx"});
    EXPECT_EQ(Rows(QStringLiteral("SELECT Failas FROM pam_faktas_temos_failai WHERE TemosID = %1").arg(Topic)),
              QStringList{prefix + "20130902080510_plan.docx"});
    EXPECT_EQ(Children(tree->topLevelItem(0)), QStringList{"plan.docx"});

    // A row gone meanwhile: nothing to delete, nothing shown, the entry dropped.
    ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM pam_faktas_temos_failai WHERE TemosID = %1").arg(Topic)));
    Select(tree, Stored(tree, 0));
    ClickButton(card.get(), "BtTemRemFile");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(Children(tree->topLevelItem(0)), QStringList());
    EXPECT_EQ(Objects(), QStringList{prefix + "20130902080510_plan.docx"});
}

// "-" asks nothing, and a real double click on it is two clicks: the first removes the stored
// file highlighted (its row and its object), the second finds none chosen (the tree's own
// highlight of the next file is taken back) and removes nothing.
TEST_F(AttachmentsTest, ADoubleClickOnMinusRemovesOnlyTheFileClicked) {
    auto card = OpenLesson();
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) Pick(*card, false, LocalFile(name, name));
    ASSERT_TRUE(card->SaveAttachedFiles(Topic, Homework));
    card->LoadAttachmentLists();
    QTreeWidget* tree = card->LstTemaFiles;
    ASSERT_EQ(Children(tree->topLevelItem(0)), (QStringList{"a.txt", "b.txt", "c.txt"}));
    const QStringList objects = Objects();
    ASSERT_EQ(objects.size(), 3);

    QTreeWidgetItem* middle = Stored(tree, 1);
    tree->scrollToItem(middle);
    const QPoint at = tree->visualItemRect(middle).center();
    ASSERT_TRUE(tree->viewport()->rect().contains(at));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{middle});
    testenv::DoubleClick(card->BtTemRemFile);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(Children(tree->topLevelItem(0)), (QStringList{"a.txt", "c.txt"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Pavadinimas FROM pam_faktas_temos_failai WHERE TemosID = %1 ORDER BY ID")
                       .arg(Topic)),
              (QStringList{"a.txt", "c.txt"}));
    EXPECT_EQ(Objects(), (QStringList{objects[0], objects[2]}));
    EXPECT_TRUE(tree->selectedItems().isEmpty());
}

TEST_F(AttachmentsTest, ARefusedUploadStopsTheSaveAndLeavesNothingStored) {
    const auto ftp = testenv::FtpEnv();
    ASSERT_FALSE(ftp.value("FTP_RO_USER").isEmpty());
    UseAccount(ftp.value("FTP_RO_USER"), ftp.value("FTP_RO_PASSWORD"));
    auto card = OpenLesson();
    Pick(*card, false, LocalFile("a/plan.docx", "plan"));
    Pick(*card, false, LocalFile("a/antras.docx", "antras"));
    Pick(*card, true, LocalFile("a/namu.docx", "namu"));

    EXPECT_FALSE(card->SaveAttachedFiles(Topic, Homework));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(162) + " | plan.docx"});
    EXPECT_EQ(Objects(), QStringList());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas_temos_failai WHERE TemosID = %1").arg(Topic)), "0");
    EXPECT_EQ(
        Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas_temos_uzd_failai WHERE UzduotiesID = %1").arg(Homework)),
        "0");
    // The save then reloads the lists: what waited still waits for the next save.
    card->LoadAttachmentLists();
    EXPECT_EQ(Children(card->LstTemaFiles->topLevelItem(1)),
              (QStringList{LocalFile("a/plan.docx", "plan"), LocalFile("a/antras.docx", "antras")}));
    EXPECT_EQ(Children(card->LstUzdFiles->topLevelItem(1)), QStringList{LocalFile("a/namu.docx", "namu")});
}

// Three files picked for the topic and one for the homework, the second of the topic's refused
// (its name holds an emoji, which no row can hold): the card's save names it, the first is
// stored, and the refused one, the third and the homework's still wait. Once the teacher has put
// the name right (the refused pick taken off with "-", the renamed file picked), one more save
// stores the rest, each once.
TEST_F(AttachmentsTest, AFileRefusedInASaveIsNamedAndWaitsWithThoseAfterItAndTheNextSaveStoresEachOnce) {
    auto card = OpenLesson();
    card->LayoutHeader(false);  // the full header, with "Išsaugoti"
    const QString first = LocalFile("a/pirmas.docx", "1");
    const QString refused = LocalFile(QStringLiteral("a/antras \U0001F600.docx"), "2");
    const QString third = LocalFile("a/trecias.docx", "3");
    const QString homework = LocalFile("a/namu.docx", "4");
    for (const QString& path : {first, refused, third}) Pick(*card, false, path);
    Pick(*card, true, homework);
    QTreeWidget* topic = card->LstTemaFiles;
    const auto stored = [](const char* table, const char* owner, unsigned int id) {
        return Rows(
            QStringLiteral("SELECT Pavadinimas FROM %1 WHERE %2 = %3 ORDER BY Pavadinimas").arg(table, owner).arg(id));
    };
    const auto objectsEnding = [this](const QString& name) {
        return static_cast<int>(
            Objects().filter(QRegularExpression("_" + QRegularExpression::escape(name) + "$")).size());
    };

    // The lesson is a duplicate of demo lesson 1: each save shows that first (490).
    MessageBoxSeam::TakeShownTexts();
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    QStringList shown = MessageBoxSeam::TakeShownTexts();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), Lng(161) + " | " + TFormVesmar::FileNameFromPath(refused));
    EXPECT_EQ(shown.filter(" | ").size(), 1);
    EXPECT_EQ(stored("pam_faktas_temos_failai", "TemosID", Topic), QStringList{"pirmas.docx"});
    EXPECT_EQ(stored("pam_faktas_temos_uzd_failai", "UzduotiesID", Homework), QStringList());
    ASSERT_EQ(Objects().size(), 1);
    EXPECT_EQ(objectsEnding("pirmas.docx"), 1);
    EXPECT_EQ(Children(topic->topLevelItem(0)), QStringList{"pirmas.docx"});
    EXPECT_EQ(Children(topic->topLevelItem(1)), (QStringList{refused, third}));
    EXPECT_EQ(Children(card->LstUzdFiles->topLevelItem(1)), QStringList{homework});

    // The name put right: the refused pick off, the renamed file picked, saved once more.
    const QString renamed = LocalFile("a/antras.docx", "2");
    Select(topic, topic->topLevelItem(1)->child(0));
    ASSERT_TRUE(ClickButton(card.get(), "BtTemRemFile"));
    Pick(*card, false, renamed);
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    shown = MessageBoxSeam::TakeShownTexts();
    EXPECT_EQ(shown.value(shown.size() - 1), Lng(80));  // saved
    EXPECT_EQ(shown.filter(" | ").size(), 0);
    EXPECT_EQ(stored("pam_faktas_temos_failai", "TemosID", Topic),
              (QStringList{"antras.docx", "pirmas.docx", "trecias.docx"}));
    EXPECT_EQ(stored("pam_faktas_temos_uzd_failai", "UzduotiesID", Homework), QStringList{"namu.docx"});
    EXPECT_EQ(Objects().size(), 4);
    for (const char* name : {"pirmas.docx", "antras.docx", "trecias.docx", "namu.docx"})
        EXPECT_EQ(objectsEnding(name), 1) << name;
    EXPECT_EQ(Children(topic->topLevelItem(1)), QStringList());
    EXPECT_EQ(Children(card->LstUzdFiles->topLevelItem(1)), QStringList());
}

// A picked file gets the row it belongs to. A new lesson with no topic typed and a file picked in
// its topic pane; a stored lesson without homework (as demo lesson 510) with a file picked in its
// homework pane, and only its topic typed, or nothing typed while another copy of the program (a
// second connection) changed the topic: "Išsaugoti" makes the row the file needs, with the text
// stored now (none: empty), stores the file once under it, and writes no text the teacher did not
// change. A second save stores nothing more.
TEST_F(AttachmentsTest, AFilePickedWhereItsTopicOrHomeworkHasNoRowIsStoredOnceUnderTheRowTheSaveMakes) {
    const QDate today = QDate::fromString(Value(QStringLiteral("SELECT CURDATE()")), Qt::ISODate);
    TDateTime::SetClock(QDateTime(today, QTime(8, 10)));
    const int semester = Value(QStringLiteral("SELECT ID FROM am_sem WHERE CURDATE() BETWEEN DataNuo AND DataIki "
                                              "AND ArUzrakintas = 0 ORDER BY DataNuo LIMIT 1"))
                             .toInt();
    ASSERT_GT(semester, 0);
    const int lastLesson = Value(QStringLiteral("SELECT MAX(ID) FROM pam_faktas")).toInt();
    const auto cleanUp = qScopeGuard([&] {
        Sql(QStringLiteral("DELETE tf.* FROM pam_faktas_temos_failai tf JOIN pam_faktas_temos t ON t.ID = tf.TemosID "
                           "WHERE t.PamokosID > %1;"
                           "DELETE uf.* FROM pam_faktas_temos_uzd_failai uf JOIN pam_faktas_temos_uzd u ON u.ID = "
                           "uf.UzduotiesID JOIN pam_faktas_temos t ON t.ID = u.TemosID WHERE t.PamokosID > %1 OR "
                           "t.PamokosID = %2;"
                           "DELETE u.* FROM pam_faktas_temos_uzd u JOIN pam_faktas_temos t ON t.ID = u.TemosID "
                           "WHERE t.PamokosID > %1 OR t.PamokosID = %2;")
                .arg(lastLesson)
                .arg(Lesson));
    });
    // "topic|homework|topic files|homework files" of the lesson's rows.
    const auto rows = [](unsigned int lesson) {
        return Rows(QStringLiteral("SELECT CONCAT(t.Tema, '|', IFNULL(u.UzdPavadinimas, '-'), '|', "
                                   "IFNULL((SELECT GROUP_CONCAT(Pavadinimas) FROM pam_faktas_temos_failai WHERE "
                                   "TemosID = t.ID), '-'), '|', IFNULL((SELECT GROUP_CONCAT(Pavadinimas) FROM "
                                   "pam_faktas_temos_uzd_failai WHERE UzduotiesID = u.ID), '-')) FROM "
                                   "pam_faktas_temos t LEFT JOIN pam_faktas_temos_uzd u ON u.TemosID = t.ID WHERE "
                                   "t.PamokosID = %1")
                        .arg(lesson));
    };
    // Two saves, each stored (80 last); after each the lesson holds stored, the file lies on the
    // store once, and nothing waits.
    const auto savedTwice = [&](TFormVesmar& card, const QString& file, const std::function<QStringList()>& stored) {
        for (int save = 1; save <= 2; ++save) {
            SCOPED_TRACE(save);
            MessageBoxSeam::TakeShownTexts();
            ASSERT_TRUE(ClickButton(&card, "BtSave"));
            const QStringList shown = MessageBoxSeam::TakeShownTexts();
            EXPECT_EQ(shown.value(shown.size() - 1), Lng(80)) << shown.join(" / ").toStdString();
            EXPECT_EQ(rows(card.LessonRecord->GetID()), stored());
            EXPECT_EQ(Objects().filter(QRegularExpression("_" + QRegularExpression::escape(file) + "$")).size(), 1);
            EXPECT_EQ(Children(card.LstTemaFiles->topLevelItem(1)) + Children(card.LstUzdFiles->topLevelItem(1)),
                      QStringList());
        }
    };

    {
        SCOPED_TRACE("a new lesson of 5a's mathematics, its topic left empty, a topic file");
        auto card = Open(0, MathematicsFilter(semester, 2, 5));
        card->FtpPort = Port;
        card->show();
        card->LayoutHeader(false);
        card->EdLaikasNuo->setTime(QTime(8, 10));
        card->EdLaikasIki->setTime(QTime(8, 45));
        Pick(*card, false, LocalFile("naujai/plan.docx", "plan"));
        savedTwice(*card, "plan.docx", [] { return QStringList{"||plan.docx|-"}; });
        EXPECT_GT(card->LessonRecord->GetID(), static_cast<unsigned int>(lastLesson));
    }

    const struct {
        const char* name;
        QString typed;      // into the topic here
        QString meanwhile;  // the other copy's topic
        QString file;
    } cases[] = {
        {"the topic typed here", " (kartojimas)", QString(), "uzdavinys.docx"},
        {"nothing typed here, the topic changed there", QString(), "Trupmenos (B)", "pratimas.docx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM pam_faktas_temos_uzd WHERE TemosID = %1; UPDATE pam_faktas_temos "
                                       "SET Tema = 'Trupmenos' WHERE ID = %1;")
                            .arg(Topic)));
        auto card = OpenLesson();
        card->LayoutHeader(false);
        if (!c.typed.isEmpty()) testenv::TypeText(card->EdTema, c.typed);
        if (!c.meanwhile.isEmpty())
            ASSERT_TRUE(Sql(
                QStringLiteral("UPDATE pam_faktas_temos SET Tema = '%1' WHERE ID = %2;").arg(c.meanwhile).arg(Topic)));
        Pick(*card, true, LocalFile("namu/" + c.file, "uzd"));
        const QString topic = c.typed.isEmpty() ? c.meanwhile : card->EdTema->toPlainText();
        savedTwice(*card, c.file, [&] { return QStringList{topic + "||-|" + c.file}; });
        EXPECT_EQ(card->EdTema->toPlainText(), topic) << "the topic shows as stored";
    }
}

// A file picked and not uploaded is stored only by the card's save: the close box asks (text 862),
// Ne closes with nothing uploaded, Taip saves the card and the file goes up and is recorded.
TEST_F(AttachmentsTest, AFilePickedAndNotUploadedAsksAtTheCloseBoxAndTaipUploadsIt) {
    for (const int answer : {int(Zinute::No), int(Zinute::Yes)}) {
        SCOPED_TRACE(answer == Zinute::Yes ? "Taip" : "Ne");
        auto card = OpenLesson();
        Pick(*card, false, LocalFile("a/plan.docx", "plan"));
        MessageBoxSeam::TakeShownTexts();
        MessageBoxSeam::PushAnswer(answer);
        card->close();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts().value(0), Lng(862));
        EXPECT_FALSE(card->isVisible());
        EXPECT_EQ(Objects().size(), answer == Zinute::Yes ? 1 : 0);
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas_temos_failai WHERE TemosID = %1").arg(Topic)),
                  answer == Zinute::Yes ? "1" : "0");
    }
}

// Whatever a local file may be called: stored and listed under its name, fetched back and
// removed; a name with a control character is refused before anything is sent, and one the
// row cannot hold likewise.
TEST_F(AttachmentsTest, HostileFileNamesAreStoredListedFetchedAndRemovedOrRefusedBeforeAnythingIsSent) {
    testenv::AdminSession admin(cardtest::DemoDb());
    ASSERT_TRUE(admin.Ok());
    auto card = OpenLesson();
    QTreeWidget* tree = card->LstTemaFiles;
    testenv::DbCanary canary(admin);
    int index = 0;
    QStringList storedNames;
    for (const auto& [label, text] : testenv::HostileTexts()) {
        // The local file system holds no "/" or NUL in a name, and at most 255 bytes.
        if (text.contains('/') || text.contains(QChar(0)) || text.toUtf8().size() > 255) continue;
        SCOPED_TRACE(label);
        const QString path = LocalFile(QStringLiteral("n%1/").arg(index++) + text, text.toUtf8());
        ASSERT_TRUE(QFile::exists(path));
        const QString name = TFormVesmar::FileNameFromPath(path);
        bool control = false;
        for (const QChar c : name) control = control || c.unicode() < 0x20 || c.unicode() == 0x7F;
        Pick(*card, false, path);
        const bool saved = card->SaveAttachedFiles(Topic, Homework);
        card->LoadAttachmentLists();
        if (control || !testenv::FitsUtf8mb3(name)) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(control ? 162 : 161) + " | " + name});
            EXPECT_EQ(Objects(), QStringList());
            EXPECT_EQ(canary.Changed(), QStringList());
            // It waits for the next save until the teacher takes it off.
            ASSERT_EQ(Children(tree->topLevelItem(1)), QStringList{path});
            Select(tree, tree->topLevelItem(1)->child(0));
            ClickButton(card.get(), "BtTemRemFile");
            EXPECT_EQ(Children(tree->topLevelItem(1)), QStringList());
            continue;
        }
        ASSERT_TRUE(saved);
        storedNames << name;
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
        ASSERT_EQ(Children(tree->topLevelItem(0)), QStringList{name});
        EXPECT_EQ(
            admin.Rows(QStringLiteral("SELECT Pavadinimas FROM pam_faktas_temos_failai WHERE TemosID = %1").arg(Topic)),
            QList<QStringList>{{name}});
        ASSERT_EQ(Objects().size(), 1);
        EXPECT_TRUE(Objects()[0].endsWith("_" + name));

        const QString target = Folder.File(QStringLiteral("atsisiusta.bin"));
        FileDialog::PushAnswer(target);
        Select(tree, Stored(tree, 0));
        card->LstTemaFilesDblClick();
        QFile fetched(target);
        ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
        EXPECT_EQ(fetched.readAll(), text.toUtf8());
        fetched.close();
        QFile::remove(target);

        Select(tree, Stored(tree, 0));
        ClickButton(card.get(), "BtTemRemFile");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
        EXPECT_EQ(Objects(), QStringList());
        EXPECT_EQ(Children(tree->topLevelItem(0)), QStringList());
        // Rows came and went: the table is as it was, and nothing else was touched.
        EXPECT_EQ(canary.Changed(), QStringList());
    }
    EXPECT_GE(storedNames.size(), 14) << storedNames.join(" | ").toStdString();
}

// The four controls of each pane and what lies right of them, as a teacher sees them.
QMap<QString, QString> Shown(const TFormVesmar& card) {
    QMap<QString, QString> state;
    for (QWidget* w : card.PanelTop->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || !w->isVisibleTo(card.PanelTop)) continue;
        state[w->objectName()] = QStringLiteral("%1,%2 %3").arg(w->x()).arg(w->y()).arg(w->width());
    }
    return state;
}

TEST_F(AttachmentsTest, BothPanesShownAndHiddenAgainReturnEveryControlToItsPlace) {
    auto card = OpenLesson();
    for (const bool compact : {true, false}) {
        SCOPED_TRACE(compact ? "compact" : "full");
        card->LayoutHeader(compact);
        const QMap<QString, QString> before = Shown(*card);
        EXPECT_TRUE(card->LstTemaFiles->isHidden());
        EXPECT_EQ(card->LbFiles1Expand->text(), "+");

        ClickButton(card.get(), "LbFiles1Expand");
        ClickButton(card.get(), "LbFiles2Expand");
        EXPECT_EQ(card->LbFiles1Expand->text(), "-");
        EXPECT_EQ(card->LbFiles2Expand->text(), "-");
        for (QWidget* w : std::initializer_list<QWidget*>{card->LstTemaFiles, card->LstUzdFiles, card->BtTemAddFile,
                                                          card->BtUzdRemFile, card->LbTemaFiles, card->LbUzdFiles})
            EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
        // Side by side, 5 apart: topic, its files, homework, its files, and (compact) the two
        // buttons; each toggle 15 before its box's right edge. The compact row keeps the layout's
        // widths; the full one, too wide for the laptop's screen, narrows its boxes and panes.
        const int memo = card->EdTema->width();
        const int pane = card->LstTemaFiles->width();
        EXPECT_EQ(card->EdUzduotis->width(), memo);
        EXPECT_EQ(card->LstUzdFiles->width(), pane);
        EXPECT_EQ(card->LbTemaFiles->width(), pane);
        if (compact) {
            EXPECT_EQ(memo, 185);
            EXPECT_EQ(pane, 150);
        } else {
            EXPECT_LT(memo, 185);
            EXPECT_LT(pane, 150);
        }
        EXPECT_EQ(card->LstTemaFiles->x(), card->EdTema->x() + memo + 5);
        EXPECT_EQ(card->LbTemaFiles->x(), card->LstTemaFiles->x());
        EXPECT_EQ(card->BtTemRemFile->x(), card->LbTemaFiles->x() + pane + 5);
        EXPECT_EQ(card->BtTemAddFile->x(), card->BtTemRemFile->x());
        EXPECT_EQ(card->EdUzduotis->x(), card->BtTemRemFile->x() + 25);
        EXPECT_EQ(card->LbUzduotis->x(), card->EdUzduotis->x());
        EXPECT_EQ(card->LstUzdFiles->x(), card->EdUzduotis->x() + memo + 5);
        EXPECT_EQ(card->BtUzdRemFile->x(), card->LstUzdFiles->x() + pane + 5);
        EXPECT_EQ(card->LbFiles1Expand->x(), card->LbTema->x() + memo - 15);
        EXPECT_EQ(card->LbFiles2Expand->x(), card->LbUzduotis->x() + memo - 15);
        EXPECT_GE(card->EdUzduotis->x(), card->BtTemRemFile->x() + card->BtTemRemFile->width());
        if (compact) {
            EXPECT_EQ(card->BtEnd->x(), card->BtUzdRemFile->x() + 25);
            EXPECT_EQ(card->BtMinimize->x(), card->BtEnd->x());
        }

        ClickButton(card.get(), "LbFiles2Expand");
        ClickButton(card.get(), "LbFiles1Expand");
        EXPECT_EQ(Shown(*card), before);
        EXPECT_EQ(card->LbFiles1Expand->text(), "+");
    }
}

}  // namespace
