/*
 * Runs the program's start-up from the application object through settings, language, update
 * check, login, database connections and the client IP check to the main window, then releases
 * what start-up made. RunProgram installs the windows and factories, resets the shared state in
 * StaticSetUp and calls WinMain, which catches errors of StartAndRun and always cleans up. Every
 * stage of StartAndRun that fails returns early, so the clean-up in WinMain runs in every case.
 */
#include "shell/Vesmarmain.h"

#include <QApplication>
#include <QEventLoop>
#include <exception>
#include <memory>
#include <utility>

#include "core/App.h"
#include "core/Guard.h"
#include "core/Nustatymai.h"
#include "core/controls/ProgramWindows.h"
#include "core/db/Tdbparametraiform.h"
#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/Lng.h"
#include "core/texts/ProgramLanguage.h"
#include "core/texts/Zinute.h"
#include "lessoncard/Fvesmar.h"
#include "messaging/Tpranesimai.h"
#include "messaging/Tskelbimai.h"
#include "register/Dienynasservices.h"
#include "register/Fdienynas.h"
#include "register/Fivykiai.h"
#include "shell/Fkeistislaptazodi.h"
#include "shell/Fmain.h"
#include "shell/Fvartotojonustatymai.h"
#include "shell/Ipcheck.h"
#include "shell/Login.h"
#include "shell/Loginsql.h"
#include "shell/Programupdater.h"
#include "shell/Updateclient.h"
#include "timetable/Fselecttvark.h"
#include "timetable/Ftvarkarasciai.h"
#include "timetable/Pavadavimowizard.h"
#include "timetable/Tlessoncalendar.h"

namespace {

const QString ParametersNotRead = QStringLiteral("Error while reading Database parameters!");
const QString NotConnected = QStringLiteral("Error while connecting to Database!\nPlease try again later.");

// An error that escapes a window's handler is shown and the program goes on: the event loop
// must not be left through an exception.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;

    // A caught error shows a message and the event is reported as not handled by returning false.
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            Global::RodytiZinute(nullptr, QString::fromUtf8(e.what()), Zinute::Error);
        } catch (...) {
            Global::RodytiZinute(nullptr, QString(), Zinute::Error);
        }
        return false;
    }
};

// Releases what start-up made (the settings object writes the teacher's settings file as it
// goes).
void CleanUp() {
    ProgramState& app = App();
    // Each pointer is cleared before its object is deleted, so the shared state never holds a
    // deleted object; the connections go before the settings and the language engine.
    delete std::exchange(app.LoginConnection, nullptr);
    delete std::exchange(app.MainConnection, nullptr);
    delete std::exchange(app.Settings, nullptr);
    StopLanguageEngine();
}

void ReadSettingsOf(unsigned int userId) {
    ProgramState& app = App();
    if (!app.Settings) return;
    // The settings file name is built from "Config" and the user ID, so user 0 and each teacher
    // read their own file.
    app.Settings->SetFileName(QStringLiteral("Config"), static_cast<int>(userId));
    app.Settings->ReadConfig();
    app.Settings->ReadParticipation();
    app.ReportFormat = app.Settings->DefaultReportFormat;
    app.ReportExtension = app.Settings->DefaultReportFormatExtension;
}

// The main window, the last stage of the start-up; returns when it has closed.
void RunMainWindow() {
    TFormMain mainWindow(nullptr);
    QEventLoop loop;
    QObject::connect(&mainWindow, &TFormMain::Closed, &loop, &QEventLoop::quit);
    mainWindow.showMaximized();
    // If the window closed while being shown, its Closed signal came before the loop started, and
    // waiting would never end.
    if (!mainWindow.IsClosed()) loop.exec();
}

// From the settings of user 0 through the login, the connections and the user's settings to the
// main window; returns when the program is to end (the clean-up follows).
void StartAndRun() {
    ProgramState& app = App();
    ReadSettingsOf(app.LoggedUserID);  // user 0

    const QString languageFile = app.Settings ? app.Settings->LanguageFile : QString::fromLatin1(DefaultLanguageFile);
    // The settings' language code is taken only when the engine started; otherwise the code from
    // StaticSetUp stays.
    if (StartLanguageEngine(languageFile) && app.Settings) app.LanguageCode = app.Settings->Language;
    SetProgramLanguage(app.LanguageCode);

    RunAppDownloader();

    auto updater = std::make_unique<TFormUpdater>(nullptr);
    bool required = false;
    const bool found = updater->CheckForUpdate(required);
    // Only a required update is shown here; exec on it always leaves EndProgram set, because done
    // finds Row->Required true.
    if (found && required) updater->exec();
    // With no update found the window is dropped, so the login gets a null updater; an optional
    // update keeps it for the login window.
    if (updater->EndProgram || !found) {
        const bool endProgram = updater->EndProgram;
        updater.reset();
        if (endProgram) return;
    }

    app.LoginConnection = new TMySQLConnect(nullptr, app.ExeDir);
    if (!app.LoginConnection->Connect()) return;
    // A database older than the minimum version ends start-up after CheckDBVersion has shown its
    // message.
    if (!Global::CheckDBVersion(app.MinDBVersija)) return;

    {
        TFormLogin login(nullptr, updater.get());
        login.exec();
        app.LoggedUserID = login.UserId;
        app.LoggedUserName = login.UserName;
        app.LoggedUserIsAdmin = login.IsAdmin;
    }
    updater.reset();
    // User ID 0 means nobody logged in, and start-up ends.
    if (app.LoggedUserID == 0) return;

    // The language chosen at login stays: the engine is not reloaded for the teacher's settings.
    ReadSettingsOf(app.LoggedUserID);

    // Made before CopyConnectionParams, which needs both connections.
    app.MainConnection = new TMySQLConnect(nullptr, app.ExeDir);
    if (!CopyConnectionParams()) {
        Global::RodytiZinute(nullptr, ParametersNotRead, Zinute::Error);
        return;
    }
    if (!OpenMainConnection(app.MainConnection)) {
        Global::RodytiZinute(nullptr, NotConnected, Zinute::Error);
        return;
    }
    CheckClientIp();
    RunMainWindow();
}

}  // namespace

// A function-local static, created on the first call and shared by all callers for the whole run.
StartUpSeams& StartUp() {
    static StartUpSeams seams;
    return seams;
}

void RegisterWindowFactories(TLessonCalendarState& lessonCalendar) {
    RegisterParamsDialog();
    RegisterEventsDialogForStudentCard();
    RegisterTimetableDialogsForStudentCard();
    RegisterLessonCalendarForRegisterWindow(lessonCalendar);
    RegisterLessonCardForWaitForm();
    RegisterRegisterWindowForWaitForm();
    RegisterAnnouncementsForRegisterWindow();
    RegisterMessagesTabForRegisterWindow();
    RegisterTimetableEditorForRegisterWindow();
    RegisterSubstitutionWizardForRegisterWindow();
    RegisterShellDialogsForRegisterWindow();
}

int RunProgram(int& argc, char** argv) {
    TApplication application(argc, argv);
    TProgramWindows::Install();
    // The lesson calendar's week and records live for the whole run: a reopened register window
    // comes back at the week it showed last.
    TLessonCalendarState lessonCalendar;
    RegisterWindowFactories(lessonCalendar);
    StaticSetUp(QCoreApplication::applicationDirPath());
    const int result = WinMain();
    // Cleared before lessonCalendar goes out of scope at the end of this function.
    DienynasServices().LessonCalendar = nullptr;  // it refers to lessonCalendar
    return result;
}

void RegisterShellDialogsForRegisterWindow() {
    DienynasServices().PasswordDialog = [](QWidget* owner, TAbsDBQuery* query) -> std::unique_ptr<QDialog> {
        return std::make_unique<TFormKeistiSlaptazodi>(owner, query);
    };
    DienynasServices().SettingsDialog = [](QWidget* owner) -> std::unique_ptr<QDialog> {
        return std::make_unique<TFormVartotojoNustatymai>(owner);
    };
}

void StaticSetUp(const QString& exeDir) {
    ProgramState& app = App();
    app.ExeDir = exeDir;
    while (app.ExeDir.size() > 1 && app.ExeDir.endsWith(QLatin1Char('/'))) app.ExeDir.chop(1);
    app.LoggedUserID = 0;
    // Deleting the previous settings first lets the function run more than once without leaving
    // the old object behind.
    delete app.Settings;
    app.Settings = new Nustatymai(app.ExeDir, QStringLiteral("Config"), 0);
    app.LoggedUserName = QStringLiteral("?");
    app.LoggedUserIsAdmin = false;
    app.LanguageCode = QStringLiteral("LT-LT");
    app.ReportExtension = QStringLiteral(".pdf");
    app.ReportFormat = QStringLiteral("PDF");
    app.WSDLAddress.clear();
    app.ClientIP.clear();
    app.ClientBehindProxyIP.clear();
}

int WinMain() {
    // The program ends when the main window says so, not when its last window happens to close.
    const bool quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    try {
        StartAndRun();
    } catch (const std::exception& e) {
        Global::RodytiZinute(nullptr, QString::fromUtf8(e.what()), Zinute::Error);
    } catch (...) {
        Global::RodytiZinute(nullptr, QString(), Zinute::Error);
    }
    CleanUp();
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed);
    // The result is 0 whether start-up succeeded or failed.
    return 0;
}

bool CopyConnectionParams() {
    auto* login = dynamic_cast<TMySQLConnect*>(App().LoginConnection);
    auto* main = dynamic_cast<TMySQLConnect*>(App().MainConnection);
    // The parameters are copied only from a connected login connection into a main connection that
    // has a database object.
    if (!login || !login->IsConnected() || !main || !login->Database || !main->Database) return false;
    main->Database->Params = login->Database->Params;
    return true;
}

bool OpenMainConnection(TAbsDBConnect* connection, int extraAttempts) {
    if (!connection) return false;
    const auto announce = [](int attempt) {
        if (StartUp().BeforeMainConnectAttempt) StartUp().BeforeMainConnectAttempt(attempt);
    };
    announce(1);
    bool connected = connection->ConnectCurrent();
    // The first attempt uses ConnectCurrent and later ones Reconnect; extraAttempts 2 gives
    // attempts 1 to 3, and 0 or less gives just one.
    for (int attempt = 2; !connected && attempt <= extraAttempts + 1; ++attempt) {
        announce(attempt);
        connected = connection->Reconnect();
    }
    return connected;
}

void CheckClientIp() {
    ProgramState& app = App();
    // Cleared first, so an early return leaves both addresses empty.
    app.ClientIP.clear();
    app.ClientBehindProxyIP.clear();
    if (!app.MainConnection) return;
    const QString address = QString::fromUtf8(app.MainConnection->SelectString(
                                                  QStringLiteral("SELECT WebAddress FROM params WHERE ID = 1;")))
                                .trimmed();
    // An empty address and "0" both mean no web page to ask.
    if (address.isEmpty() || address == QLatin1String("0")) return;
    // A slash is added only when the address lacks one, so "host/path" and "host/path/" both end
    // as "host/path/ipcheck.php".
    const QString url = address + (address.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) +
                        QStringLiteral("ipcheck.php");
    const IpCheckReply reply = AskIpCheckPage(url, StartUp().ClientIpTimeoutMs);
    app.ClientIP = reply.ClientIP;
    app.ClientBehindProxyIP = reply.BehindProxyIP;
}

namespace Global {

bool CheckDBVersion(unsigned int MinDBVersija) {
    const bool found = Guarded(false, [&] {
        TMySQLQuery query(dynamic_cast<TMySQLConnect*>(App().LoginConnection));
        const bool listed = query.Open(LoginSql::DatabaseVersion(MinDBVersija)) && !query.IsEmpty() &&
                            query.AsInteger("VersionNumber") > 0;
        query.Close();
        return listed;
    });
    // The message ends with the required version, for example the text of 734 followed by ": 12!".
    if (!found)
        Global::RodytiZinute(nullptr,
                             Lng(734) + QStringLiteral(": ") + QString::number(MinDBVersija) + QStringLiteral("!"),
                             Zinute::Error);
    return found;
}

}  // namespace Global
