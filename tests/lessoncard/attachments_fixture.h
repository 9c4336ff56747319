#pragma once
// What the attachment and link tests share: a saved lesson of the tests' own (9000, a copy of
// demo lesson 1) with a topic and a homework row, the test FTP server as the school's file store
// with a lesson-data folder of this test process's own (the server and its login folder are
// shared by tests running in parallel), the message box and the file dialogs answered by their
// seams, and local files to pick in a temporary folder.
//
//   auto card = OpenLesson();
//   Pick(*card, false, LocalFile("a/plan.docx", "bytes"));   // "+" of the topic tree
//   ASSERT_TRUE(card->SaveAttachedFiles(Topic, Homework));
//   EXPECT_EQ(Objects(), QStringList{...});
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>

#include "card_fixture.h"
#include "core/services/Tftp.h"
#include "core/texts/MessageBoxSeam.h"
#include "platform/FileDialog.h"
#include "support/ModalDriver.h"

namespace cardtest {

class AttachmentsTest : public LessonCardTest {
protected:
    static constexpr unsigned int Lesson = TestLessons;

    void SetUp() override {
        LessonCardTest::SetUp();
        if (HasFatalFailure()) return;
        const auto ftp = testenv::FtpEnv();
        ASSERT_FALSE(ftp.value("FTP_PORT").isEmpty()) << "the test FTP server is not running";
        Port = ftp.value("FTP_PORT").toInt();
        StoreFolder = QStringLiteral("pamokos-%1").arg(QCoreApplication::applicationPid());
        StorePath = ftp.value("FTP_HOME") + "/" + StoreFolder;
        QDir(StorePath).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(StorePath));
        UseAccount(ftp.value("FTP_USER"), ftp.value("FTP_PASSWORD"));
        AddDuplicate(1, Lesson);
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pam_faktas_temos (PamokosID, Tema) VALUES (%1, 'Trupmenos');"
                                       "INSERT INTO pam_faktas_temos_uzd (TemosID, UzdPavadinimas) "
                                       "SELECT ID, 'Uždaviniai' FROM pam_faktas_temos WHERE PamokosID = %1;")
                            .arg(Lesson)));
        Topic = Value(QStringLiteral("SELECT ID FROM pam_faktas_temos WHERE PamokosID = %1").arg(Lesson)).toUInt();
        Homework = Value(QStringLiteral("SELECT ID FROM pam_faktas_temos_uzd WHERE TemosID = %1").arg(Topic)).toUInt();
        ASSERT_GT(Homework, 0u);
    }

    void TearDown() override {
        Sql(QStringLiteral("DELETE FROM pam_faktas_temos_failai WHERE TemosID IN (0, %1);"
                           "DELETE FROM pam_faktas_temos_uzd_failai WHERE UzduotiesID IN (0, %2);"
                           "DELETE FROM pam_faktas_temos_uzd WHERE ID = %2;"
                           "DELETE FROM pam_faktas_temos WHERE PamokosID >= %3;"
                           "DELETE FROM pam_faktas_nuorodos WHERE PamokosID IN (0, %3);")
                .arg(Topic)
                .arg(Homework)
                .arg(Lesson));
        if (!StorePath.isEmpty()) QDir(StorePath).removeRecursively();
        LessonCardTest::TearDown();
    }

    // The file store's account in params (the program reads it there for every transfer).
    void UseAccount(const QString& user, const QString& password) {
        ASSERT_TRUE(Sql("UPDATE params SET FTPVartVardas = '" + user + "', FTPVartSlaptazodis = '" +
                        TFTP::ScramblePassword(password.toUtf8()) + "', FTPAdresas = '127.0.0.1', " +
                        "FTPAdresasPamDuom = '" + StoreFolder + "/' WHERE ID = 1;"));
    }

    template <class Card = TFormVesmar>
    std::unique_ptr<Card> OpenLesson(unsigned int lessonId = Lesson) {
        auto card = Open<Card>(lessonId);
        card->FtpPort = Port;
        card->resize(1400, 800);
        card->show();
        return card;
    }

    // A local file with these bytes below the test's folder; its full path.
    QString LocalFile(const QString& relative, const QByteArray& bytes) const {
        Folder.Write(QStringLiteral("picked/") + relative, bytes);
        return Folder.File(QStringLiteral("picked/") + relative);
    }

    // "+" of a tree with nothing selected, the file dialog answering path.
    static void Pick(TFormVesmar& card, bool homework, const QString& path) {
        QTreeWidget* tree = homework ? card.LstUzdFiles : card.LstTemaFiles;
        QPushButton* toggle = homework ? card.LbFiles2Expand : card.LbFiles1Expand;
        if (tree->isHidden()) testenv::ClickButton(&card, toggle->objectName().toLatin1().constData());
        tree->clearSelection();
        FileDialog::PushAnswer(path);
        testenv::ClickButton(&card, homework ? "BtUzdAddFile" : "BtTemAddFile");
    }

    static QStringList Children(const QTreeWidgetItem* item) {
        QStringList texts;
        for (int i = 0; i < item->childCount(); ++i) texts << item->child(i)->text(0);
        return texts;
    }
    static QTreeWidgetItem* Stored(QTreeWidget* tree, int index) { return tree->topLevelItem(0)->child(index); }
    static void Select(QTreeWidget* tree, QTreeWidgetItem* item) {
        tree->clearSelection();
        tree->setCurrentItem(item);
    }

    // Names in the lesson-data folder of the file store, sorted.
    QStringList Objects() const { return QDir(StorePath).entryList(QDir::Files, QDir::Name); }
    QByteArray Object(const QString& name) const {
        QFile file(StorePath + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    int Port = 0;
    QString StoreFolder;  // as params names it, below the account's login folder
    QString StorePath;    // the same folder on the local disk
    unsigned int Topic = 0;
    unsigned int Homework = 0;
    MessageBoxSeam::InterceptScope Messages;
    FileDialog::InterceptScope Dialogs;
};

}  // namespace cardtest
