// The connection dialogs without a database server: downloading the connection file from a
// stand-in update server, the download dialog's messages, and the parameters dialog's keys and
// fields (its connecting on the test server in connfile_dialog_server_test.cpp).
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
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

using namespace connfiletest;

// Only a complete, readable record with status 200 replaces the file; a 404 page even under status
// 200, half a reply, an empty body, a good body under status 500 and non-record text all keep the
// old file.
TEST(DownloadConnectionFile, ReplacesTheFileOnlyWithACompleteReadableRecord) {
    DialogEnv env;
    const QByteArray good = ConnectionFile::Compose(Elsewhere());
    const struct {
        const char* Name;
        HttpStandIn::Reply Reply;
        bool Replaced;
    } cases[] = {
        {"a connection file", Answer(200, good), true},
        {"404 Not Found", Answer(404, "<h1>404 Not Found</h1>"), false},
        {"404 Not Found in a page of status 200", Answer(200, "<h1>404 Not Found</h1>"), false},
        {"a truncated reply", Answer(200, good, good.size() / 2), false},
        {"an empty reply", Answer(200, ""), false},
        {"an error page", Answer(500, good), false},
        {"something that is no connection file", Answer(200, "Zm9vYmFy"), false},
    };
    // Each case rewrites the old file first, so the expected contents never depend on an earlier
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        env.Folder.Write("DBConnect.ini", "the old file");
        // A new server per case makes Requests() hold only this case's request, so the address is
        // set again each time.
        HttpStandIn server([&c](const HttpStandIn::Request&) { return c.Reply; });
        env.Settings.UpdateAddress = server.Url("/update.php");
        // The password contains & and = and a non-ASCII letter, so the target check shows
        // UrlEncode keeps it from splitting into extra query fields.
        EXPECT_EQ(DownloadConnectionFile("GR-1", "jonas", "p&ss=wörd"), c.Replaced);
        EXPECT_EQ(env.Folder.Read("DBConnect.ini"), c.Replaced ? good : QByteArray("the old file"));
        ASSERT_EQ(server.Requests().size(), 1);
        EXPECT_EQ(server.Requests()[0].Target, QueryOf("GR-1", "jonas", "p&ss=wörd"));
    }
}

// Each case empties one of the three fields: OK names that field in an information message and
// focuses it, keeps the dialog open and downloads nothing.
TEST(DownloadConnectionFileDialog, EmptyFieldsAreNamedWithoutAnyRequest) {
    DialogEnv env;
    HttpStandIn server;
    env.Settings.UpdateAddress = server.Url("/update.php");
    const struct {
        QString ClientGroup, UserName, Password;
        int Text;
        const char* Focused;
    } cases[] = {{"", "jonas", "pw", 750, "EdClientGroup"},
                 {"GR-1", "", "pw", 751, "EdUserName"},
                 {"GR-1", "jonas", "", 752, "EdUserPass"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TDownloadConnectionFileForm form(nullptr);
        // The client group comes prefilled with the "GR-1" that DialogEnv puts in
        // Settings.ClientGroup.
        EXPECT_EQ(form.EdClientGroup->text(), QStringLiteral("GR-1"));  // from the settings
        form.show();
        form.EdClientGroup->setText(c.ClientGroup);
        form.EdUserName->setText(c.UserName);
        form.EdUserPass->setText(c.Password);
        // Focus is put on Cancel first, so the later focus check proves OK moved it to the empty
        // field.
        form.BtCancel->setFocus();
        testenv::ClickButton(&form, "BtOK");
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(c.Text));
        EXPECT_EQ(shown[0].Kind, Zinute::Information);
        EXPECT_EQ(form.focusWidget(), Child<QLineEdit>(&form, c.Focused));
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.IsDownloaded());
    }
    // No case reaches the server: the empty field is found before any request.
    EXPECT_TRUE(server.Requests().isEmpty());
}

// One form, two clicks of OK; the handler reads body by reference, so changing it between clicks
// changes the next reply.
TEST(DownloadConnectionFileDialog, ReportsSuccessAndFailure) {
    DialogEnv env;
    QByteArray body = "404 Not Found";
    HttpStandIn server([&body](const HttpStandIn::Request&) { return Answer(200, body); });
    env.Settings.UpdateAddress = server.Url("/update.php");

    TDownloadConnectionFileForm form(nullptr);
    EXPECT_EQ(form.windowTitle(), Lng(743));
    form.show();
    form.EdUserName->setText("jonas");
    form.EdUserPass->setText("pw");
    testenv::ClickButton(&form, "BtOK");
    auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(749));
    EXPECT_EQ(shown[0].Kind, Zinute::Error);
    // After a failed download the focus returns to the client group, the first of the three
    // fields.
    EXPECT_EQ(form.focusWidget(), form.EdClientGroup);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(QFile::exists(env.FilePath()));

    // The second click gets a complete record: the success message, the form hidden, IsDownloaded
    // true and the file holding Elsewhere().
    body = ConnectionFile::Compose(Elsewhere());
    testenv::ClickButton(&form, "BtOK");
    shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(748));
    EXPECT_EQ(shown[0].Kind, Zinute::Success);
    EXPECT_TRUE(form.IsDownloaded());
    EXPECT_FALSE(form.isVisible());
    DBParams read;
    ASSERT_TRUE(ConnectionFile::Read(env.FilePath(), read));
    EXPECT_EQ(read, Elsewhere());
}

// A 404 answer still shows the link, since any answer counts; an empty address or a port whose
// server is gone hides it.
TEST(ParamsDialog, DownloadLinkShowsOnlyWhenTheUpdateServerAnswers) {
    DialogEnv env;
    HttpStandIn server([](const HttpStandIn::Request&) { return Answer(404, "no such page"); });
    QString closedPort;
    {
        HttpStandIn gone;
        closedPort = gone.Url("/update.php");
    }
    const struct {
        QString Address;
        bool Visible;
    } cases[] = {{server.Url("/update.php"), true}, {"", false}, {closedPort, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Address.toStdString());
        env.Settings.UpdateAddress = c.Address;
        TParamsForm form(nullptr, nullptr);
        // isVisibleTo is used because the form is never shown, and isVisible would be false for
        // every case.
        EXPECT_EQ(form.LbDownloadDbConnection->isVisibleTo(&form), c.Visible);
    }
    // Only the live server records a request: the form's probe carries client group but no user,
    // password or file.
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(server.Requests()[0].Target, "/update.php?debug=0&info=0&cg=" + Global::UrlEncode("GR-1").toUtf8());
}

// Enter in a field presses the default OK of either connection dialog, never another button.
TEST(ParamsDialog, EnterPressesOnlyOkInEitherConnectionDialog) {
    DialogEnv env;
    TMySQLConnect conn(nullptr, env.Folder.Path());
    TParamsForm params(nullptr, &conn);
    EXPECT_EQ(testenv::ButtonsEnterPresses(&params), QStringList{"BtOK"});
    TDownloadConnectionFileForm download(nullptr);
    EXPECT_EQ(testenv::ButtonsEnterPresses(&download), QStringList{"BtOK"});
}

// Escape in any edit closes the dialog without an attempt; Return or Enter in host, database or
// port tries to connect, fails on the closed port, shows one message and keeps the dialog open.
TEST(ParamsDialog, KeysOfTheDialog) {
    DialogEnv env;
    QString closedPort;
    {
        HttpStandIn gone;
        closedPort = QString::number(gone.Port());
    }
    TMySQLConnect conn(nullptr, env.Folder.Path());
    // A port whose server is gone makes every attempt fail without a database server.
    conn.Database->Params = DBParams{"u", "p", "127.0.0.1", "db", closedPort.toInt()};
    const struct {
        const char* Edit;
        Qt::Key Key;
        bool Closed;
        int Attempts;  // each failed connect shows one message
    } cases[] = {{"edHost", Qt::Key_Escape, true, 0},         {"edUserPassword", Qt::Key_Escape, true, 0},
                 {"edDatabasePort", Qt::Key_Escape, true, 0}, {"edHost", Qt::Key_Return, false, 1},
                 {"edDatabaseName", Qt::Key_Enter, false, 1}, {"edDatabasePort", Qt::Key_Return, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Edit) + " " + std::to_string(c.Key));
        // A new form per case, on the same connection: its parameters must come back unchanged
        // after each failed attempt for the next case to start alike.
        TParamsForm form(nullptr, &conn);
        form.show();
        QWidget* edit = Child<QLineEdit>(&form, c.Edit);
        edit->setFocus();
        QTest::keyClick(edit, c.Key);
        EXPECT_EQ(!form.isVisible(), c.Closed);
        EXPECT_EQ(MessageBoxSeam::TakeShown().size(), c.Attempts);
        EXPECT_EQ(conn.Database->Params.Port, closedPort.toInt());  // a failed attempt puts them back
    }
}

// The port edit drops letters, offers "3306 (Default)" once a digit is typed, and accepts at most
// 8 characters.
TEST(ParamsDialog, PortEditTakesDigitsAndOffersTheDefault) {
    DialogEnv env;
    TParamsForm form(nullptr, nullptr);
    form.show();
    form.edDatabasePort->setFocus();
    QTest::keyClicks(form.edDatabasePort, "x");
    EXPECT_EQ(form.edDatabasePort->text(), QString());
    QTest::keyClicks(form.edDatabasePort, "5");
    auto* completer = form.findChild<QCompleter*>("PortCompleter");
    ASSERT_NE(completer, nullptr);
    ASSERT_TRUE(completer->popup()->isVisible());
    EXPECT_EQ(completer->popup()->model()->index(0, 0).data().toString(), QStringLiteral("3306 (Default)"));
    // Down highlights the first entry and Return takes it; the edit gets the bare 3306 without the
    // label.
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    EXPECT_EQ(form.edDatabasePort->text(), QStringLiteral("3306"));
    form.edDatabasePort->setText(QStringLiteral("123456789"));
    EXPECT_EQ(form.edDatabasePort->maxLength(), 8);
}
