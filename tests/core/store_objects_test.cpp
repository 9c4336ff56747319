// The names uploads take on the file store and the removal of an object a deleted row named,
// against the real database and FTP server, for the three kinds of upload (a lesson's files in the
// lesson-data folder, corrected works in the student-uploads folder, message attachments in the
// root): a name another computer holds on the store, a row, another copy of the program's check or
// this save is not taken; a name nobody can vouch for is not taken either; an object goes only when
// no row names it any more.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <memory>

#include "core/db/Tmysqlquery.h"
#include "core/services/Storeobjects.h"
#include "core/services/Tftp.h"
#include "services_fixture.h"
#include "support/TcpProxy.h"
#include "support/TestEnv.h"

namespace {

using StoreObjects::Claim;
using StoreObjects::NameForm;
using StoreObjects::NamingColumn;
using StoreObjects::Removal;
using StoreObjects::Shelf;

struct Kind {
    const char* What;
    Shelf Objects;
    QString Folder;       // below the login folder, "" for the root
    QString BeforeTime;   // the name's form around its time
    QString AfterTime;    // (made unique to this process)
    QString OtherRowSql;  // a row naming %1 in the shelf's last table (a peer's, not the kind's own)
};

class StoreObjectsTest : public servicestest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        if (HasFatalFailure()) return;
        // Another copy of the program: a session of its own on the same server.
        Other = servicestest::ConnectTo(Db, Folder.Path());
        Store.Port = Ftp.value("FTP_PORT").toInt();
        Home = Ftp.value("FTP_HOME");
        Tag = QString::number(QCoreApplication::applicationPid());
        ASSERT_TRUE(servicestest::SetStoreAccount(Db, Ftp, "127.0.0.1",
                                                  TFTP::ScramblePassword(Ftp.value("FTP_PASSWORD").toUtf8()),
                                                  "pamokos" + Tag + "/", "ikelimai" + Tag + "/"));
        for (const QString& folder : {"pamokos" + Tag, "ikelimai" + Tag}) QDir().mkpath(Home + "/" + folder);
    }

    void TearDown() override {
        for (const QString& folder : {"pamokos" + Tag, "ikelimai" + Tag}) QDir(Home + "/" + folder).removeRecursively();
        for (const QString& name : QDir(Home).entryList({"*_" + Tag + "_*"}, QDir::Files))
            QFile::remove(Home + "/" + name);
    }

    QList<Kind> Kinds() const {
        return {
            {"a lesson's topic and homework files",
             {.LessonData = true,
              .NamedBy = {{"pam_faktas_temos_failai", "Failas"}, {"pam_faktas_temos_uzd_failai", "Failas"}}},
             "pamokos" + Tag,
             "510_153_",
             "_" + Tag + "_konspektas.pdf",
             "INSERT INTO pam_faktas_temos_uzd_failai (UzduotiesID, Pavadinimas, Failas) VALUES (7, 'x', '%1');"},
            {"the students' works",
             {.StudentUploads = true,
              .NamedBy = {{"pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai", "FailoFTPVardas"},
                          {"pam_faktas_mokiniai_ftp", "FailoFTPVardas"}}},
             "ikelimai" + Tag,
             "9003_5_6_",
             "_" + Tag + "_darbas.txt",
             "INSERT INTO pam_faktas_mokiniai_ftp (PamokosID, MokinioID, FailoVardas, FailoFTPVardas, "
             "FTPIkelimoData) VALUES (9003, 2, 'x', '%1', NOW());"},
            {"message attachments",
             {.NamedBy = {{"pranesimai_failai", "Failas"}, {"skelbimai_failai", "Failas"}}},
             "",
             "",
             "_" + Tag + "_konspektas.pdf",
             "INSERT INTO skelbimai_failai (SkelbimoID, Pavadinimas, Failas) VALUES (1, 'x', '%1');"},
        };
    }

    QString OnStore(const Kind& kind, const QString& name) const {
        return Home + "/" + (kind.Folder.isEmpty() ? name : kind.Folder + "/" + name);
    }
    void Put(const Kind& kind, const QString& name, const QByteArray& bytes) const {
        QFile file(OnStore(kind, name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(file.fileName());
        file.write(bytes);
    }
    QByteArray Bytes(const Kind& kind, const QString& name) const {
        QFile file(OnStore(kind, name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Whether another copy of the program could take the name's lock now (it is let go again).
    bool OtherMayLock(const QString& name) const {
        const QString lock = StoreObjects::LockName(name);
        const bool locked = Other->SelectInt("SELECT GET_LOCK('" + lock + "', 0);") == 1;
        if (locked) Other->SelectInt("SELECT RELEASE_LOCK('" + lock + "');");
        return locked;
    }

    // The store through a proxy that refuses every connection: a store out of reach.
    TFTP Unreachable() {
        Refusing = std::make_unique<testenv::TcpProxy>(QStringLiteral("127.0.0.1"), Store.Port);
        Refusing->SetRefuseNew(true);
        TFTP store;
        store.Port = Refusing->Port();
        return store;
    }

    std::unique_ptr<TMySQLConnect> Other;
    std::unique_ptr<testenv::TcpProxy> Refusing;
    TFTP Store;
    QString Home;
    QString Tag;
};

}  // namespace

// In the second of the upload (t0) another computer's object lies on the store without its row;
// in the next a row names the name; in the next another copy of the program holds it between its
// check and its row; the next this save took already. The upload takes the fifth, in the form of
// its kind, holds it against every other copy until it lets go, and touches nothing of the others.
TEST_F(StoreObjectsTest, ANameTakenOnTheStoreInARowByAnotherCopyOrThisSaveIsPassedByASecond) {
    const QDateTime from(QDate(2026, 12, 15), QTime(4, 23, 47));
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.What);
        const NameForm form{kind.BeforeTime, kind.AfterTime};
        const auto at = [&](int second) { return form.At(from.addSecs(second)); };
        Put(kind, at(0), "kito kompiuterio");
        ASSERT_TRUE(testenv::RootSql(Db, kind.OtherRowSql.arg(at(1))));
        const QString lock = StoreObjects::LockName(at(2));
        ASSERT_EQ(Other->SelectInt("SELECT GET_LOCK('" + lock + "', 0);"), 1);
        QSet<QString> used{at(3)};

        Claim claim(*Connection, Query.get(), Store, kind.Objects);
        const QString name = claim.Take(form, from, used);
        EXPECT_EQ(name, at(4));
        EXPECT_TRUE(used.contains(name));
        EXPECT_EQ(Bytes(kind, at(0)), "kito kompiuterio");
        EXPECT_FALSE(QFile::exists(OnStore(kind, at(4))));
        EXPECT_FALSE(OtherMayLock(name)) << "held until its row is written";
        claim.Release();
        EXPECT_TRUE(OtherMayLock(name));
        Other->SelectInt("SELECT RELEASE_LOCK('" + lock + "');");

        // The other copy done, its second is free again to a later upload; the object and the row
        // keep theirs.
        QSet<QString> later;
        Claim next(*Connection, Query.get(), Store, kind.Objects);
        EXPECT_EQ(next.Take(form, from, later), at(2));
    }
}

// While whether a name is free cannot be told (the store out of reach), no name is taken and none
// is held: nothing may be sent that could overwrite what the upload could not see.
TEST_F(StoreObjectsTest, NoNameIsTakenWhileTheStoreCannotSayWhetherItHoldsIt) {
    TFTP unreachable = Unreachable();
    ASSERT_TRUE(Refusing->IsListening());
    const QDateTime from(QDate(2026, 12, 15), QTime(4, 23, 47));
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.What);
        const NameForm form{kind.BeforeTime, kind.AfterTime};
        EXPECT_EQ(unreachable.Exists(form.At(from), Query.get(), kind.Objects.LessonData, kind.Objects.StudentUploads),
                  FtpTransport::Presence::Unknown);
        QSet<QString> used;
        Claim claim(*Connection, Query.get(), unreachable, kind.Objects);
        EXPECT_EQ(claim.Take(form, from, used), QString());
        EXPECT_TRUE(used.isEmpty());
        EXPECT_TRUE(OtherMayLock(form.At(from)));
    }
}

// A deleted row's object leaves the store only when no other row names it: one the kind's other
// table (a peer's row) still names stays, and goes once that row is gone too. The store not
// reachable, it stays and says so.
TEST_F(StoreObjectsTest, AnObjectLeavesTheStoreOnlyWhenNoRowNamesItAnyMore) {
    TFTP unreachable = Unreachable();
    ASSERT_TRUE(Refusing->IsListening());
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.What);
        const QString object = NameForm{kind.BeforeTime, kind.AfterTime}.At(QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
        Put(kind, object, "bendras");
        ASSERT_TRUE(testenv::RootSql(Db, kind.OtherRowSql.arg(object)));
        EXPECT_EQ(StoreObjects::RemoveUnlessNamed(*Connection, Query.get(), Store, kind.Objects, object),
                  Removal::StillNamed);
        EXPECT_EQ(Bytes(kind, object), "bendras");

        const NamingColumn& peer = kind.Objects.NamedBy.last();
        ASSERT_TRUE(
            testenv::RootSql(Db, "DELETE FROM " + peer.Table + " WHERE " + peer.Column + " = '" + object + "';"));
        EXPECT_EQ(StoreObjects::RemoveUnlessNamed(*Connection, Query.get(), unreachable, kind.Objects, object),
                  Removal::NotRemoved);
        EXPECT_TRUE(QFile::exists(OnStore(kind, object)));
        EXPECT_EQ(StoreObjects::RemoveUnlessNamed(*Connection, Query.get(), Store, kind.Objects, object),
                  Removal::Removed);
        EXPECT_FALSE(QFile::exists(OnStore(kind, object)));
    }
}
