// The parameters dialog connecting on the test database server: closed without trying, a failed
// attempt, a successful one, and a downloaded connection file shown in a new dialog.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "connfile_dialog_fixture.h"
#include "core/controls/Cooleditc.h"
#include "core/db/Tmysqlconnect.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "support/ModalDriver.h"
#include "support/TcpProxy.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"

using namespace connfiletest;

namespace {

// Maps the server's DbInfo into DBParams in the constructor's order (user, password, host,
// database, port), so a connection and a file read back can be compared with DBParams equality.
DBParams ParamsOf(const testenv::DbInfo& db) {
    return DBParams{db.User, db.Password, db.Host, db.Name, db.Port};
}

}  // namespace

// The dialog only connects: the program's account on the test server, in a database every
// account may use, saves loading a school database.
class ParamsDialogOnServer : public ::testing::Test {
protected:
    // An empty environment means no server was configured; a fatal failure in SetUp makes gtest
    // skip the test body, so no test waits on a connection that cannot be made.
    void SetUp() override {
        const auto env = testenv::DbEnv();
        ASSERT_FALSE(env.isEmpty()) << "the test database server is not running";
        Db.Host = env.value("TESTDB_HOST");
        Db.Port = env.value("TESTDB_PORT").toInt();
        Db.User = env.value("TESTDB_USER");
        Db.Password = env.value("TESTDB_PASSWORD");
        Db.Name = QStringLiteral("information_schema");
    }
    testenv::DbInfo Db;
};

// The connection is made before the dialog opens, so closing without an attempt gives 2 and leaves
// it connected; afterwards a connection file holding exactly these parameters can be read.
TEST_F(ParamsDialogOnServer, ClosedWithoutTryingKeepsTheConnectionAndGives2) {
    DialogEnv env;
    TMySQLConnect conn(nullptr, env.Folder.Path());
    conn.Database->Params = ParamsOf(Db);
    ASSERT_TRUE(conn.ConnectCurrent());
    // The handler is registered before ShowParamsDialog because that call returns only after the
    // dialog is closed from inside the handler.
    testenv::WhenModal([&](QWidget* dialog) {
        auto* form = qobject_cast<TParamsForm*>(dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->edHost->text(), Db.Host);
        EXPECT_EQ(form->edUserName->text(), Db.User);
        EXPECT_EQ(form->edDatabaseName->text(), Db.Name);
        EXPECT_EQ(form->edDatabasePort->text(), QString::number(Db.Port));
        EXPECT_EQ(form->edUserPassword->text(), QString());  // the stored password is never shown
        EXPECT_EQ(form->windowTitle(), conn.Texts.DialogCaption);
        testenv::ClickButton(dialog, "BtClose");
    });
    EXPECT_EQ(conn.ShowParamsDialog(), 2);
    EXPECT_TRUE(conn.IsConnected());
    DBParams written;
    ASSERT_TRUE(ConnectionFile::Read(env.FilePath(), written));
    EXPECT_EQ(written, ParamsOf(Db));
}

TEST_F(ParamsDialogOnServer, FailedAttemptThenCloseReconnectsWithTheOldParametersAndGives0) {
    DialogEnv env;
    TMySQLConnect conn(nullptr, env.Folder.Path());
    conn.Database->Params = ParamsOf(Db);
    ASSERT_TRUE(conn.ConnectCurrent());
    testenv::WhenModal([&](QWidget* dialog) {
        auto* form = qobject_cast<TParamsForm*>(dialog);
        ASSERT_NE(form, nullptr);
        // A non-empty password edit replaces the stored password, so this attempt fails, while the
        // empty edit of the next test keeps the stored one.
        form->edUserPassword->setText(QStringLiteral("wrong"));
        testenv::ClickButton(dialog, "BtOK");
        // After the failed attempt the dialog stays open with both buttons enabled again, so the
        // user can retry or close.
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->BtOK->isEnabled());
        EXPECT_TRUE(form->BtClose->isEnabled());
        testenv::ClickButton(dialog, "BtClose");
    });
    EXPECT_EQ(conn.ShowParamsDialog(), 0);
    EXPECT_TRUE(conn.IsConnected());
    EXPECT_EQ(conn.Database->Params, ParamsOf(Db));
    // The fixture's folder starts without a connection file, and a failed attempt writes none.
    EXPECT_FALSE(QFile::exists(env.FilePath()));
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, conn.Texts.FailedMessage);
    EXPECT_EQ(shown[0].Caption, conn.Texts.MessageCaption);
    EXPECT_EQ(shown[0].Kind, Zinute::Error);
}

// Two rounds on one connection that starts unconnected: the first OK with unchanged parameters
// gives 2, the second, through a proxy port, changes the parameters and gives 1.
TEST_F(ParamsDialogOnServer, SuccessfulConnectGives2WhenUnchangedAnd1WhenChanged) {
    DialogEnv env;
    TMySQLConnect conn(nullptr, env.Folder.Path());
    conn.Database->Params = ParamsOf(Db);
    testenv::WhenModal([](QWidget* dialog) { testenv::ClickButton(dialog, "BtOK"); });
    EXPECT_EQ(conn.ShowParamsDialog(), 2);  // the empty password edit kept the password
    EXPECT_TRUE(conn.IsConnected());
    auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, conn.Texts.ConnectedMessage);
    EXPECT_EQ(shown[0].Kind, Zinute::Success);

    // The proxy forwards to the same server on another local port, so the parameters change while
    // the account and database still work.
    testenv::TcpProxy proxy(Db.Host, Db.Port);
    ASSERT_TRUE(proxy.IsListening());
    testenv::WhenModal([&](QWidget* dialog) {
        auto* form = qobject_cast<TParamsForm*>(dialog);
        form->edDatabasePort->setText(QString::number(proxy.Port()));
        form->edUserPassword->setText(Db.Password);
        testenv::ClickButton(dialog, "BtOK");
    });
    EXPECT_EQ(conn.ShowParamsDialog(), 1);
    EXPECT_TRUE(conn.IsConnected());
    // Exactly one accepted connection shows the dialog connected once through the new port.
    EXPECT_EQ(proxy.AcceptedCount(), 1);
    DBParams written;
    ASSERT_TRUE(ConnectionFile::Read(env.FilePath(), written));
    // The file written after the changed connect carries the proxy's port, not Db.Port.
    EXPECT_EQ(written.Port, proxy.Port());
}

// With no connection file the form shows the download link; the click opens the download dialog,
// the downloaded file hides the form, and a new form, showing the downloaded values, connects.
TEST_F(ParamsDialogOnServer, DownloadedFileIsShownInANewDialogAndConnects) {
    DialogEnv env;
    const QByteArray file = ConnectionFile::Compose(ParamsOf(Db));
    HttpStandIn server([&file](const HttpStandIn::Request& request) {
        // Requests carrying &file= get the composed file; any other request, such as the form's
        // probe on opening, gets a 200 page, which lets the link show.
        return request.Query().contains("&file=") ? Answer(200, file) : Answer(200, "update server");
    });
    env.Settings.UpdateAddress = server.Url("/update.php");

    TMySQLConnect conn(nullptr, env.Folder.Path());  // no connection file yet
    testenv::WhenModal([&](QWidget* dialog) {
        auto* form = qobject_cast<TParamsForm*>(dialog);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->LbDownloadDbConnection->isVisible());
        // Registered before the click, because the click opens the download dialog modally inside
        // this handler.
        testenv::WhenModal([](QWidget* download) {
            Child<QLineEdit>(download, "EdUserName")->setText("jonas");
            Child<QLineEdit>(download, "EdUserPass")->setText("pw");
            testenv::ClickButton(download, "BtOK");
        });
        QTest::mouseClick(form->LbDownloadDbConnection, Qt::LeftButton);
        EXPECT_TRUE(form->NewFileDownloaded());
        EXPECT_FALSE(form->isVisible());
        // Registered after the first form has hidden, for the new parameters dialog that Connect
        // opens next.
        testenv::WhenModal([&](QWidget* next) {
            auto* again = qobject_cast<TParamsForm*>(next);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->edHost->text(), Db.Host);
            EXPECT_EQ(again->edDatabaseName->text(), Db.Name);
            testenv::ClickButton(next, "BtOK");
        });
    });
    EXPECT_TRUE(conn.Connect());
    EXPECT_EQ(conn.Database->Params, ParamsOf(Db));
    const auto shown = MessageBoxSeam::TakeShown();
    // The first message is the download dialog's success text (test 336 shows it with
    // Zinute::Success), the second the connect.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].Text, Lng(748));
    EXPECT_EQ(shown[1].Text, conn.Texts.ConnectedMessage);
}
