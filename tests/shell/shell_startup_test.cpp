// Start-up and shutdown against the school database: the version check, the login window, the
// main connection's attempts, the client-IP page, the register loop of a whole run and the
// clean-up at the end.
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <stdexcept>

#include "core/db/Connectionfile.h"
#include "core/texts/Lng.h"
#include "register/Fdienynas.h"
#include "shell/Login.h"
#include "shell/Programupdater.h"
#include "shell/Vesmarmain.h"
#include "shell_fixture.h"
#include "support/HttpStandIn.h"
#include "support/TcpProxy.h"

namespace {

using shelltest::ClearWaitFormWindows;
using shelltest::ModalScript;
using shelltest::ParamsOf;
using shelltest::RegisterWaitFormWindows;

// A program folder whose connection file leads to the test's school database; the process as
// it is before the entry function runs.
class StartUp : public ::testing::Test {
protected:
    // The suite shares one demo-school database, made once before its first test. A change one
    // test makes, such as the version rows or the web address, is seen by the tests after it
    // unless that test puts the value back.
    static void SetUpTestSuite() { Db() = testenv::FreshSchoolDb(true); }
    // The function-local static lets the suite-level setup and every test reach the same DbInfo.
    static testenv::DbInfo& Db() {
        static testenv::DbInfo db;
        return db;
    }

    void SetUp() override {
        ASSERT_TRUE(Db().Ok) << "no test database";
        // Each test gets a program folder whose DBConnect.ini names the test database, and
        // WinMain's login connection is made from that file.
        WriteConnectionFile(ParamsOf(Db()));
        // StaticSetUp returns the process's global state to its start for this folder. Tests that
        // run WinMain more than once call it again between runs.
        StaticSetUp(Folder.Path());
        ::StartUp() = StartUpSeams{};
        ::StartUp().ClientIpTimeoutMs = 5000;
        // The window factories are registered as start-up does, because the runs below open the
        // register window through them.
        RegisterWaitFormWindows();
    }
    void TearDown() override {
        ClearWaitFormWindows();
        ::StartUp() = StartUpSeams{};
        delete App().Settings;  // WinMain has released it unless the test did not run it
        App().Settings = nullptr;
        App().LoggedUserID = 0;
        App().LoggedUserIsAdmin = false;
        // The address fields are cleared so that the next test's checks begin from empty values.
        App().ClientIP.clear();
        App().ClientBehindProxyIP.clear();
    }

    void WriteConnectionFile(const DBParams& params) const {
        ASSERT_TRUE(ConnectionFile::Write(Folder.File("DBConnect.ini"), params));
    }
    static bool Sql(const QString& sql) { return testenv::RootSql(Db(), sql); }

    // A step that signs a teacher in through the login window.
    static ModalScript::Step LogIn(const QString& name, const QString& password) {
        // The step fills the user and password fields and clicks BtLogin with a mouse event, so
        // the sign-in goes through the button's own handler.
        return [name, password](QWidget* window) {
            auto* login = qobject_cast<TFormLogin*>(window);
            ASSERT_NE(login, nullptr);
            login->edUser->setText(name);
            login->edPass->setText(password);
            QTest::mouseClick(login->BtLogin, Qt::LeftButton);
        };
    }

    // A step on the register window: what the session's two address variables hold, as
    // "[IP|proxy IP]", read on the main connection into addresses; then the window closes. first
    // runs before the read.
    static ModalScript::Step ReadAddressesAndClose(QByteArray& addresses, std::function<void()> first = {}) {
        // addresses is captured by reference, so the caller's variable must outlive the script; it
        // receives the result while the register window is open.
        return [&addresses, first](QWidget* window) {
            if (first) first();
            // The session variables show what the main connection's session was given, not only
            // App()'s fields. Since CONCAT of an unset (NULL) variable is NULL, an expected "[|]"
            // means both were set, if only to empty strings.
            addresses =
                App().MainConnection->SelectString(QStringLiteral("SELECT CONCAT('[', @QZT_LOGGED_USER_CLIENT_IP, '|', "
                                                                  "@QZT_LOGGED_USER_CLIENT_BEHIND_PROXY_IP, ']');"));
            window->close();
        };
    }

    // Text 734 as the default language (LT-LT) has it: WinMain releases its engine at the end.
    static QString WrongVersionText() {
        // The engine is started only for this lookup and stopped right after, so it does not stay
        // loaded into the run that follows.
        StartLanguageEngine(QStringLiteral("LT-LT.lang"));
        // The expected message is the text followed by the required version, 399.
        const QString text = Lng(734) + QStringLiteral(": 399!");
        StopLanguageEngine();
        return text;
    }

    bool ConfigWritten(unsigned int user) const {
        // Config_<user>.ini in the Config folder is the file a settings object for that user
        // writes. User 0 is the user before anyone has signed in.
        return QFile::exists(Folder.File(QStringLiteral("Config/Config_%1.ini").arg(user)));
    }

    testenv::ProgramFolder Folder;
};

TEST_F(StartUp, DatabaseWithoutVersion399ShowsText734AndEnds) {
    // Each case rewrites dbversions with only 398, only 400, or both rows ("398), (400" closes and
    // reopens the VALUES tuple), so no case holds 399 alone.
    for (const char* versions : {"398", "400", "398), (400"}) {
        SCOPED_TRACE(versions);
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM dbversions; INSERT INTO dbversions (VersionNumber) VALUES (%1);")
                            .arg(QLatin1String(versions))));
        // Each pass resets the global state so that WinMain starts as in a fresh process.
        StaticSetUp(Folder.Path());
        // While the scope lives, message boxes are recorded instead of shown, and TakeShown hands
        // them over.
        MessageBoxSeam::InterceptScope seam;
        // The script has no steps, so the check that Shown stays empty means no window came up.
        ModalScript script;
        EXPECT_EQ(WinMain(), 0);
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, WrongVersionText());
        EXPECT_EQ(shown[0].Kind, 1);
        EXPECT_TRUE(script.Shown.isEmpty()) << "no login window after a refused version";
        EXPECT_EQ(App().LoginConnection, nullptr);
        EXPECT_EQ(App().Settings, nullptr);
        EXPECT_TRUE(ConfigWritten(0)) << "the settings of user 0 are written back";
    }
    // The single 399 row goes back because the suite shares one database and later tests run
    // WinMain against it.
    ASSERT_TRUE(Sql("DELETE FROM dbversions; INSERT INTO dbversions (VersionNumber) VALUES (399);"));
}

TEST_F(StartUp, LoginWindowClosedEndsBeforeTheTeachersSettingsAndTheMainConnection) {
    int attempts = 0;
    ::StartUp().BeforeMainConnectAttempt = [&attempts](int) { ++attempts; };
    MessageBoxSeam::InterceptScope seam;
    // Closing the login window without signing in is the only step.
    ModalScript script({[](QWidget* login) { login->close(); }});
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(script.Shown, QStringList{"TFormLogin"});
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_EQ(attempts, 0) << "no main connection without a teacher";
    EXPECT_TRUE(ConfigWritten(0));
    // No Config_2.ini means no settings of teacher 2 were written, because nobody signed in.
    EXPECT_FALSE(ConfigWritten(2));
    EXPECT_EQ(App().LoginConnection, nullptr);
    EXPECT_EQ(App().MainConnection, nullptr);
}

TEST_F(StartUp, RequiredUpdateEndsTheProgramAndAnOptionalOneWaitsInTheLoginWindow) {
    QByteArray required;
    // Every request gets the update description. required is read when the reply is built, so the
    // loop can change it between runs.
    testsupport::HttpStandIn server([&required](const testsupport::HttpStandIn::Request&) {
        testsupport::HttpStandIn::Reply reply;
        // The body is KEY|||value lines separated by CRLF.
        reply.Body = "FILE|||setup.exe\r\nVERSION|||9.0.0.1\r\nREQUIRED|||" + required + "\r\nURL|||x\r\n";
        return reply;
    });
    for (const char* flag : {"1", "0"}) {
        SCOPED_TRACE(flag);
        required = flag;
        StaticSetUp(Folder.Path());
        // The server's address is written into the settings file, not only set in memory, so the
        // run's start finds it there.
        App().Settings->UpdateAddress = server.Url("/update.php");
        ASSERT_EQ(App().Settings->WriteConfig(), 0);
        QPointer<QWidget> updater;
        MessageBoxSeam::InterceptScope seam;
        // A single step closes whatever window comes first. For the login window it also checks
        // the new-version button and keeps a guarded pointer to that window's updater.
        ModalScript script({[&updater](QWidget* window) {
            if (auto* login = qobject_cast<TFormLogin*>(window)) {
                EXPECT_TRUE(login->BtNewProgramVersion->isVisible());
                updater = login->Updater;
                EXPECT_FALSE(updater.isNull());
            }
            window->close();
        }});
        EXPECT_EQ(WinMain(), 0);
        // With REQUIRED 1 the updater window comes up instead of the login window. With 0 the
        // login window comes up, holding the updater.
        EXPECT_EQ(script.Shown, QStringList{required == "1" ? "TFormUpdater" : "TFormLogin"});
        // The pointer is null because no updater was recorded (required case) or because it was
        // deleted with its login window.
        EXPECT_TRUE(updater.isNull()) << "the update window is gone with the login window";
    }
}

// The road of a whole run: login, the main window, the register in both modes, the end.
TEST_F(StartUp, RegisterReopensInTheOtherModeAndItsCloseEndsTheProgramWithTheCleanUp) {
    testsupport::HttpStandIn page([](const testsupport::HttpStandIn::Request&) {
        testsupport::HttpStandIn::Reply reply;
        reply.Body = "IP_1_START:10.1.2.3IP_1_END;IP_2_START:192.168.0.9IP_2_END;";
        return reply;
    });
    // WebAddress of params row 1 is the base of the school's page; the program asks for
    // ipcheck.php under it, as the Target check shows.
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE params SET WebAddress = '%1' WHERE ID = 1;").arg(page.Url("/mokykla/"))));
    // Files at the top, in TempData and in Reports are to be deleted at the end.
    // Reports/keep/x.txt checks that sub-folders and their files stay.
    for (const char* file : {"TempData/photo.jpg", "Reports/file.2.pdf", "temp.bat", "file.pdf", "Reports/keep/x.txt"})
        Folder.Write(QLatin1String(file), "x");

    QList<bool> modes;
    MessageBoxSeam::InterceptScope seam;
    ModalScript script({LogIn("jonaitiene", "mokytoja"),
                        [&modes](QWidget* window) {
                            auto* form = qobject_cast<TFormDienynas*>(window);
                            ASSERT_NE(form, nullptr);
                            modes << form->ClassTeacherMode;
                            // The register's parent is the main window, which stays minimised
                            // while the register is open.
                            EXPECT_TRUE(form->parentWidget()->isMinimized()) << "the main window waits minimised";
                            // The class-teacher button replaces this register with one in the
                            // other mode, which the next step receives.
                            form->BtAukletojoDienynasClick();
                        },
                        [&modes](QWidget* window) {
                            modes << qobject_cast<TFormDienynas*>(window)->ClassTeacherMode;
                            window->close();  // for good
                        }});
    EXPECT_EQ(WinMain(), 0);

    EXPECT_EQ(script.Shown, (QStringList{"TFormLogin", "TFormDienynas", "TFormDienynas"}));
    // The first register opens with ClassTeacherMode false and the reopened one with true.
    EXPECT_EQ(modes, (QList<bool>{false, true}));
    EXPECT_EQ(script.Unexpected, 0);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_EQ(App().ClientIP, "10.1.2.3");
    EXPECT_EQ(App().ClientBehindProxyIP, "192.168.0.9");
    // One request only: the address page is asked once per run, not again when the register
    // reopens.
    ASSERT_EQ(page.Requests().size(), 1);
    EXPECT_EQ(page.Requests()[0].Target, "/mokykla/ipcheck.php");
    // The work files are gone, sub-folders stay; the teacher's settings were written.
    EXPECT_TRUE(QDir(Folder.File("TempData")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(Folder.File("Reports")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QFile::exists(Folder.File("Reports/keep/x.txt")));
    EXPECT_FALSE(QFile::exists(Folder.File("temp.bat")));
    EXPECT_FALSE(QFile::exists(Folder.File("file.pdf")));
    EXPECT_TRUE(ConfigWritten(2));
    EXPECT_EQ(App().LoginConnection, nullptr);
    EXPECT_EQ(App().MainConnection, nullptr);
}

// The close box of a window, as the desktop sends it.
void CloseBox(QWidget* window) {
    // A close event needs a native window, and the assertion stops the step if the widget has
    // none.
    ASSERT_NE(window->windowHandle(), nullptr);
    QCloseEvent event;
    // The QCloseEvent goes to the QWindow, not to the widget, the way a platform close request
    // arrives, so the widget's own close handling runs as from the close box.
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

// Runs act once the program waits at the main window: no register window and no modal window
// left (the register window is gone once the main window is shown again).
void WhenBackAtTheList(TFormMain* main, std::function<void()> act) {
    // The timer is a child of main, so it goes with the main window if act never runs. It checks
    // every 10 ms.
    auto* poll = new QTimer(main);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, main, [main, poll, act = std::move(act)] {
        // While a modal window or a register child is still there, the timer waits for its next
        // tick.
        if (QApplication::activeModalWidget() || main->findChild<TFormDienynas*>()) return;
        // The timer is stopped before act runs, so act runs once even if it enters a modal loop
        // that keeps delivering timer events.
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start();
}

// However often the teacher went to the lesson list ("Formos" -> "Pamokų sąrašas") and closed the
// main window (the register comes back inside that close), the register's close box ends the
// program: the entry function returns, both sessions are gone from the server and the work files
// with them.
TEST_F(StartUp, TheRegistersCloseBoxEndsTheProgramAfterAnyNumberOfVisitsToTheLessonList) {
    // With one visit and with three, the register's close box must end the run however often the
    // main window was closed from the lesson list.
    for (const int visits : {1, 3}) {
        SCOPED_TRACE(std::to_string(visits) + " visits to the lesson list");
        for (const char* file : {"TempData/photo.jpg", "Reports/file.2.pdf", "temp.bat", "file.pdf"})
            Folder.Write(QLatin1String(file), "x");
        QStringList sessions;
        bool wentOn = false;
        // The steps are the login, then one register step per visit, then the last register, which
        // is closed through its close box.
        std::vector<ModalScript::Step> steps{LogIn("jonaitiene", "mokytoja")};
        for (int visit = 0; visit < visits; ++visit)
            steps.emplace_back([&sessions](QWidget* window) {
                auto* form = qobject_cast<TFormDienynas*>(window);
                ASSERT_NE(form, nullptr);
                auto* main = qobject_cast<TFormMain*>(form->parentWidget());
                ASSERT_NE(main, nullptr);
                // The IDs of both sessions are taken once, on the first register, so the end can
                // check that the server no longer lists them.
                if (sessions.isEmpty())
                    for (TAbsDBConnect* connection : {App().LoginConnection, App().MainConnection})
                        sessions << QString::fromLatin1(
                            connection->SelectString(QStringLiteral("SELECT CONNECTION_ID()")));
                // The poll is armed before the trigger. Once the lesson list has replaced the
                // register, the main window gets a close box, and the next register step expects
                // the register back.
                WhenBackAtTheList(main, [main] { CloseBox(main); });
                // MPamokuSarasas1 leaves the register for the main window's lesson list.
                form->MPamokuSarasas1->trigger();
            });
        // The last step closes the register through its close box. Should the program come back to
        // the main window instead, the poll records it and emits Closed so the run ends rather
        // than waiting.
        steps.emplace_back([&wentOn](QWidget* window) {
            auto* main = qobject_cast<TFormMain*>(window->parentWidget());
            ASSERT_NE(main, nullptr);
            // Should the program go on without its register, the test says so and ends the run.
            WhenBackAtTheList(main, [main, &wentOn] {
                wentOn = true;
                emit main->Closed();
            });
            CloseBox(window);
        });
        MessageBoxSeam::InterceptScope seam;
        ModalScript script(std::move(steps));
        EXPECT_EQ(WinMain(), 0);

        QStringList shown{"TFormLogin"};
        // The expected windows are the login window, one register per visit and the last one: 1 +
        // visits + 1 windows.
        for (int i = 0; i <= visits; ++i) shown << "TFormDienynas";
        EXPECT_EQ(script.Shown, shown);
        EXPECT_EQ(script.Unexpected, 0);
        EXPECT_FALSE(wentOn) << "the program went on with no register";
        EXPECT_EQ(App().LoginConnection, nullptr);
        EXPECT_EQ(App().MainConnection, nullptr);
        ASSERT_EQ(sessions.size(), 2);
        // The session IDs become an IN list, for example "IN (41,42)".
        const QString listed = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID IN (%1)")
                                   .arg(sessions.join(QLatin1Char(',')));
        // The server drops a session the client ended as soon as it reads the client's goodbye.
        QElapsedTimer clock;
        clock.start();
        while (testenv::RootValue(Db(), listed) != QLatin1String("0") && clock.elapsed() < 10000) QTest::qWait(10);
        EXPECT_EQ(testenv::RootValue(Db(), listed), "0") << "a session of the program is still open";
        EXPECT_TRUE(QDir(Folder.File("TempData")).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(QDir(Folder.File("Reports")).entryList(QDir::Files).isEmpty());
        EXPECT_FALSE(QFile::exists(Folder.File("temp.bat")));
        EXPECT_FALSE(QFile::exists(Folder.File("file.pdf")));
        StaticSetUp(Folder.Path());  // the next run starts from a fresh process's state
    }
}

TEST_F(StartUp, AnAddressPageAnsweringAStatementLeavesTheSessionsAddressEmptyAndTheRunGoesOn) {
    testsupport::HttpStandIn page([](const testsupport::HttpStandIn::Request&) {
        testsupport::HttpStandIn::Reply reply;
        // The first value carries a quote and SQL text, while the second is a plain address.
        reply.Body = "IP_1_START:10.1.2.3'; DELETE FROM params; #IP_1_END;IP_2_START:192.168.0.9IP_2_END;";
        return reply;
    });
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE params SET WebAddress = '%1' WHERE ID = 1;").arg(page.Url("/mokykla/"))));
    MessageBoxSeam::InterceptScope seam;
    QByteArray addresses = "not asked";
    ModalScript script({LogIn("jonaitiene", "mokytoja"), ReadAddressesAndClose(addresses)});
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(script.Shown, (QStringList{"TFormLogin", "TFormDienynas"}));
    EXPECT_EQ(page.Requests().size(), 1);
    EXPECT_EQ(addresses, "[|192.168.0.9]") << "the second address stands on its own";
    // params still has its one row, so the text between the markers did not run as SQL.
    EXPECT_EQ(testenv::RootValue(Db(), QStringLiteral("SELECT COUNT(*) FROM params;")), "1");
}

// The address page holds the sign-in only for its limit (a few seconds), and is followed only on
// its own host: a page that answers after the limit, or sends the request to another site, gives
// no addresses, and the run goes on to the register window within the limit.
TEST_F(StartUp, AnAddressPageThatAnswersLateOrLeadsToAnotherSiteGivesNoAddressesAndTheRunGoesOn) {
    ::StartUp().ClientIpTimeoutMs = StartUpSeams{}.ClientIpTimeoutMs;  // the program's own limit
    // limit is the program's own ClientIpTimeoutMs, restored from the default seams just above.
    const int limit = ::StartUp().ClientIpTimeoutMs;
    ASSERT_LE(limit, 5000) << "a few seconds at most";
    testsupport::HttpStandIn elsewhere([](const testsupport::HttpStandIn::Request&) {
        testsupport::HttpStandIn::Reply reply;
        reply.Body = "IP_1_START:10.9.9.9IP_1_END;IP_2_START:10.8.8.8IP_2_END;";
        return reply;
    });
    testsupport::HttpStandIn::Reply late;
    late.Body = "IP_1_START:10.1.2.3IP_1_END;IP_2_START:192.168.0.9IP_2_END;";
    late.DelayMs = 30000;  // as long as the sign-in once waited
    testsupport::HttpStandIn::Reply away;
    away.Status = 302;
    away.Headers = {{"Location", elsewhere.Url("/ipcheck.php").toUtf8()}};  // another port: another site
    const struct {
        const char* What;
        testsupport::HttpStandIn::Reply Reply;
    } cases[] = {{"answers after the limit", late}, {"leads to another site", away}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case gets a new page server, and its URL, written into params, decides where the
        // program asks. c is captured by reference and lives through the case.
        testsupport::HttpStandIn page([&](const testsupport::HttpStandIn::Request&) { return c.Reply; });
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE params SET WebAddress = '%1' WHERE ID = 1;").arg(page.Url("/"))));
        MessageBoxSeam::InterceptScope seam;
        QElapsedTimer clock;
        ::StartUp().BeforeMainConnectAttempt = [&clock](int attempt) {
            if (attempt == 1) clock.start();
        };
        qint64 signIn = -1;  // from the main connection to the register window
        QByteArray addresses = "not asked";
        ModalScript script(
            {LogIn("jonaitiene", "mokytoja"), ReadAddressesAndClose(addresses, [&] { signIn = clock.elapsed(); })});
        EXPECT_EQ(WinMain(), 0);
        EXPECT_EQ(script.Shown, (QStringList{"TFormLogin", "TFormDienynas"}));
        // The page was asked once, and the redirect target was never requested.
        EXPECT_EQ(page.Requests().size(), 1);
        EXPECT_TRUE(elsewhere.Requests().isEmpty());
        // Both session variables are set, but to empty strings.
        EXPECT_EQ(addresses, "[|]");
        EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
        EXPECT_GE(signIn, 0);
        // limit is at most 5000 ms, so staying under limit + 10 s (at most 15 s) is well below the
        // 30 s delay: the program did not wait for the late reply.
        EXPECT_LT(signIn, limit + 10000) << "the page's limit, and the windows' own time";
    }
}

TEST_F(StartUp, MainConnectionIsTriedOnceAndUpToFiveTimesMore) {
    // The proxy forwards to the database and can refuse new connections, which lets the test
    // decide on which attempt the main connection can come up.
    testenv::TcpProxy proxy(Db().Host, Db().Port);
    ASSERT_TRUE(proxy.IsListening());
    TMySQLConnect login(nullptr, Folder.Path());
    DBParams params = ParamsOf(Db());
    params.Port = proxy.Port();
    login.Database->Params = params;
    // The login connection is made before any refusal, so its parameters, with the proxy's port,
    // can be copied later.
    ASSERT_TRUE(login.ConnectCurrent());
    App().LoginConnection = &login;

    // With 6 the connection comes up on the sixth and last attempt; with 0 it never does.
    for (const int comesUpAt : {6, 0}) {  // 0: never
        SCOPED_TRACE(comesUpAt);
        TMySQLConnect main(nullptr, Folder.Path());
        App().MainConnection = &main;
        // The login connection's parameters, which lead through the proxy, are copied into main.
        ASSERT_TRUE(CopyConnectionParams());
        QList<int> attempts;
        proxy.SetRefuseNew(true);
        ::StartUp().BeforeMainConnectAttempt = [&](int attempt) {
            attempts << attempt;
            // Refusal is lifted inside the hook for attempt comesUpAt, just before that attempt
            // connects.
            if (attempt == comesUpAt) proxy.SetRefuseNew(false);
        };
        EXPECT_EQ(OpenMainConnection(&main), comesUpAt != 0);
        // Both cases make exactly six attempts. With 6 the last succeeds, and with 0 all fail and
        // no seventh follows.
        EXPECT_EQ(attempts, (QList<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(main.IsConnected(), comesUpAt != 0);
        // The global pointer is cleared before main goes out of scope at the end of the pass.
        App().MainConnection = nullptr;
    }
    App().LoginConnection = nullptr;
}

TEST_F(StartUp, MainConnectionThatNeverComesUpShowsTheFixedMessageAndEnds) {
    testenv::TcpProxy proxy(Db().Host, Db().Port);
    DBParams params = ParamsOf(Db());
    params.Port = proxy.Port();
    WriteConnectionFile(params);
    ::StartUp().BeforeMainConnectAttempt = [&proxy](int) { proxy.SetRefuseNew(true); };
    MessageBoxSeam::InterceptScope seam;
    ModalScript script({LogIn("jonaitiene", "mokytoja")});
    EXPECT_EQ(WinMain(), 0);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, "Error while connecting to Database!\nPlease try again later.");
    EXPECT_EQ(shown[0].Kind, 1);
    EXPECT_EQ(script.Shown, QStringList{"TFormLogin"});
    // Teacher 2's settings are still written on this way out.
    EXPECT_TRUE(ConfigWritten(2));
}

TEST_F(StartUp, ErrorInsideTheStartIsShownAndTheCleanUpStillRuns) {
    ::StartUp().BeforeMainConnectAttempt = [](int) { throw std::runtime_error("connection layer broke"); };
    MessageBoxSeam::InterceptScope seam;
    ModalScript script({LogIn("jonaitiene", "mokytoja")});
    EXPECT_EQ(WinMain(), 0);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, "connection layer broke");
    EXPECT_EQ(App().LoginConnection, nullptr);
    EXPECT_EQ(App().MainConnection, nullptr);
    EXPECT_EQ(App().Settings, nullptr);
    // Even after the exception, the connections and settings are released and the teacher's
    // settings file is written.
    EXPECT_TRUE(ConfigWritten(2));
}

TEST_F(StartUp, ConnectionParametersAreCopiedOnlyFromAConnectedLoginConnection) {
    TMySQLConnect connected(nullptr, Folder.Path());
    connected.Database->Params = ParamsOf(Db());
    ASSERT_TRUE(connected.ConnectCurrent());
    TMySQLConnect idle(nullptr, Folder.Path());
    idle.Database->Params = ParamsOf(Db());
    TMySQLConnect main(nullptr, Folder.Path());

    const struct {
        const char* what;
        TAbsDBConnect* login;
        TAbsDBConnect* main;
        bool copied;
    } cases[] = {
        {"no login connection", nullptr, &main, false},
        {"login connection not connected", &idle, &main, false},
        {"no main connection", &connected, nullptr, false},
        {"both there", &connected, &main, true},
    };
    // main's parameters are cleared in every case, so equal parameters afterwards can only come
    // from this call.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        main.Database->Params = DBParams{};
        App().LoginConnection = c.login;
        App().MainConnection = c.main;
        EXPECT_EQ(CopyConnectionParams(), c.copied);
        // The parameters equal the database's only when the copy happened.
        EXPECT_EQ(main.Database->Params == ParamsOf(Db()), c.copied);
    }
    App().LoginConnection = nullptr;
    App().MainConnection = nullptr;
}

TEST_F(StartUp, ClientIpComesFromTheSchoolsPageWithinItsMarkers) {
    QByteArray body, location;
    int status = 200;
    const QByteArray both = "IP_1_START:10.0.0.7IP_1_END;IP_2_START:172.16.1.2IP_2_END;";
    // Requests for /moved/ipcheck.php always get both addresses with status 200. Every other
    // request gets the current case's status and body, plus the Location header when one is set.
    testsupport::HttpStandIn page([&](const testsupport::HttpStandIn::Request& request) {
        testsupport::HttpStandIn::Reply reply;
        if (request.Path() == "/moved/ipcheck.php") {
            reply.Body = both;
            return reply;
        }
        reply.Status = status;
        reply.Body = body;
        if (!location.isEmpty()) reply.Headers = {{"Location", location}};
        return reply;
    });
    TMySQLConnect main(nullptr, Folder.Path());
    main.Database->Params = ParamsOf(Db());
    ASSERT_TRUE(main.ConnectCurrent());
    // CheckClientIp sets the session variables on MainConnection, and the loop reads them back
    // there.
    App().MainConnection = &main;

    // url ends with "/", so url.chopped(1) is the same address without the slash.
    const QString url = page.Url();  // ends with "/"
    // An https URL on the page's own port, a different port of the same host from the http
    // default.
    const QByteArray toHttps = "https://127.0.0.1:" + QByteArray::number(page.Port()) + "/ipcheck.php";
    // Each case gives the WebAddress, the page's body and status, and the expected request (none
    // when null). It also gives the two expected addresses, and optionally a Location with the
    // request that must follow it. Markers that do not fit in the first 128 bytes, or any value
    // that is not one whole address, leave that address empty.
    const struct {
        const char* what;
        QString address;
        QByteArray body;
        int status;
        const char* target;  // nullptr: no request
        const char* ip;
        const char* proxyIp;
        QByteArray location = {};    // the reply's Location header
        const char* then = nullptr;  // the request that followed it
    } cases[] = {
        {"no address", "", both, 200, nullptr, "", ""},
        {"address 0", "0", both, 200, nullptr, "", ""},
        {"without a trailing slash", url.chopped(1) + "/school", both, 200, "/school/ipcheck.php", "10.0.0.7",
         "172.16.1.2"},
        {"with a trailing slash, blanks around", "  " + url + "school/  ", both, 200, "/school/ipcheck.php", "10.0.0.7",
         "172.16.1.2"},
        {"empty second address", url, "IP_1_START:10.0.0.7IP_1_END;IP_2_START:IP_2_END;", 200, "/ipcheck.php",
         "10.0.0.7", ""},
        {"markers out of order", url, "IP_1_END;IP_1_START:10.0.0.7 IP_2_START:1.2.3.4", 200, "/ipcheck.php", "", ""},
        {"markers after the first 128 bytes", url, QByteArray(120, ' ') + both, 200, "/ipcheck.php", "", ""},
        {"an error page", url, "Not Found", 404, "/ipcheck.php", "", ""},
        {"IPv6 addresses", url, "IP_1_START:2001:db8::1IP_1_END;IP_2_START:::ffff:10.0.0.7IP_2_END;", 200,
         "/ipcheck.php", "2001:db8::1", "::ffff:10.0.0.7"},
        {"an address written in capitals", url, "IP_1_START:2001:DB8::AIP_1_END;", 200, "/ipcheck.php", "2001:db8::a",
         ""},
        {"blanks around an address", url, "IP_1_START: 10.0.0.7 IP_1_END;", 200, "/ipcheck.php", "10.0.0.7", ""},
        // A value that is no address leaves that one empty: they go into every session. The other
        // one stays when it is an address.
        {"a forwarded list in the second", url, "IP_1_START:10.0.0.7IP_1_END;IP_2_START:a, bIP_2_END;", 200,
         "/ipcheck.php", "10.0.0.7", ""},
        {"a list of addresses in the second", url,
         "IP_1_START:10.0.0.7IP_1_END;IP_2_START:172.16.1.2, 10.1.1.1IP_2_END;", 200, "/ipcheck.php", "10.0.0.7", ""},
        {"unknown in the second", url, "IP_1_START:10.0.0.7IP_1_END;IP_2_START:unknownIP_2_END;", 200, "/ipcheck.php",
         "10.0.0.7", ""},
        {"hex letters only", url, "IP_1_START:deadbeefIP_1_END;IP_2_START:172.16.1.2IP_2_END;", 200, "/ipcheck.php", "",
         "172.16.1.2"},
        {"colons only", url, "IP_1_START:::::IP_1_END;", 200, "/ipcheck.php", "", ""},
        {"45 hex letters", url, "IP_1_START:" + QByteArray(45, 'f') + "IP_1_END;", 200, "/ipcheck.php", "", ""},
        {"a scope", url, "IP_1_START:fe80::1%eth0IP_1_END;", 200, "/ipcheck.php", "", ""},
        {"a quote", url, "IP_1_START:10.0.0.7'IP_1_END;IP_2_START:172.16.1.2IP_2_END;", 200, "/ipcheck.php", "",
         "172.16.1.2"},
        {"a semicolon in the second", url, "IP_1_START:10.0.0.7IP_1_END;IP_2_START:1;2IP_2_END;", 200, "/ipcheck.php",
         "10.0.0.7", ""},
        {"a statement", url, "IP_1_START:1'; DELETE FROM params; #IP_1_END;", 200, "/ipcheck.php", "", ""},
        {"a letter outside hex", url, "IP_1_START:10.0.0.gIP_1_END;", 200, "/ipcheck.php", "", ""},
        {"46 characters", url, "IP_1_START:" + QByteArray(46, '1') + "IP_1_END;", 200, "/ipcheck.php", "", ""},
        // IPv4 as four decimal numbers: a leading zero is decimal, never octal; each stored in
        // its usual form, never as another address.
        {"leading zeros", url, "IP_1_START:192.168.001.010IP_1_END;IP_2_START:010.000.000.005IP_2_END;", 200,
         "/ipcheck.php", "192.168.1.10", "10.0.0.5"},
        {"the lowest and the highest", url, "IP_1_START:000.000.000.000IP_1_END;IP_2_START:255.255.255.255IP_2_END;",
         200, "/ipcheck.php", "0.0.0.0", "255.255.255.255"},
        {"short forms", url, "IP_1_START:127.1IP_1_END;IP_2_START:10.1.2IP_2_END;", 200, "/ipcheck.php", "", ""},
        {"one number, hexadecimal", url, "IP_1_START:2130706433IP_1_END;IP_2_START:0x7f.0.0.1IP_2_END;", 200,
         "/ipcheck.php", "", ""},
        {"a number above 255, four digits", url, "IP_1_START:10.0.0.256IP_1_END;IP_2_START:0010.0.0.5IP_2_END;", 200,
         "/ipcheck.php", "", ""},
        {"a fifth part, an empty part", url, "IP_1_START:10.0.0.7.1IP_1_END;IP_2_START:10..0.7IP_2_END;", 200,
         "/ipcheck.php", "", ""},
        {"IPv4 inside IPv6, and with leading zeros", url,
         "IP_1_START:::ffff:192.168.1.10IP_1_END;IP_2_START:::ffff:010.0.0.5IP_2_END;", 200, "/ipcheck.php",
         "::ffff:192.168.1.10", ""},
        // Only an answer of 2xx is the page's.
        {"a 500 page with both addresses", url, both, 500, "/ipcheck.php", "", ""},
        {"a 203 with both addresses", url, both, 203, "/ipcheck.php", "10.0.0.7", "172.16.1.2"},
        {"a redirect without a Location, both addresses", url, both, 302, "/ipcheck.php", "", ""},
        {"a redirect on the same site", url, "", 302, "/ipcheck.php", "10.0.0.7", "172.16.1.2", "/moved/ipcheck.php",
         "/moved/ipcheck.php"},
        // The move from http to https is followed on the default ports only (80 and 443, which
        // a test cannot take: that decision is pinned down in the Http tests); to https on the
        // page's own port, another port of the same host, is not.
        {"a redirect to https on another port", url, both, 301, "/ipcheck.php", "", "", toHttps},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The address is set per case. An empty address or "0" makes no request at all.
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE params SET WebAddress = '%1' WHERE ID = 1;").arg(c.address)));
        body = c.body;
        status = c.status;
        location = c.location;
        page.ClearRequests();
        // Both fields start as "old", so an expected "" shows that the call cleared them rather
        // than left them.
        App().ClientIP = QStringLiteral("old");
        App().ClientBehindProxyIP = QStringLiteral("old");
        CheckClientIp();
        const auto requests = page.Requests();
        if (c.target) {
            // A same-site redirect makes two requests: the first target, then the Location.
            ASSERT_EQ(requests.size(), c.then ? 2 : 1);
            EXPECT_EQ(requests[0].Target, c.target);
            if (c.then) EXPECT_EQ(requests[1].Target, c.then);
        } else {
            EXPECT_TRUE(requests.isEmpty());
        }
        // The fields must match the case even when the old values were non-empty, so every path
        // through the call sets both.
        EXPECT_EQ(App().ClientIP, c.ip);
        EXPECT_EQ(App().ClientBehindProxyIP, c.proxyIp);
        // What the session's next statement carries, and the session goes on.
        EXPECT_EQ(main.SelectString(QStringLiteral("SELECT CONCAT(@QZT_LOGGED_USER_CLIENT_IP, '|', "
                                                   "@QZT_LOGGED_USER_CLIENT_BEHIND_PROXY_IP);")),
                  QByteArray(c.ip) + "|" + c.proxyIp);
    }
    // After every case, including those with SQL text between the markers, row 1 of params is
    // still there.
    EXPECT_EQ(main.SelectInt(QStringLiteral("SELECT COUNT(*) FROM params WHERE ID = 1;")), 1) << "nothing was deleted";
    // The pointer is cleared before main goes out of scope at the end of the test.
    App().MainConnection = nullptr;
}

}  // namespace
