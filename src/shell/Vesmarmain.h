#pragma once
// The process: start-up in a fixed order of steps, the main window's message loop, and the
// clean-up that releases everything at the end. main() only calls RunProgram; tests drive
// start-up through StaticSetUp and WinMain on a program folder of their own.
//
//   StaticSetUp(folder);   // program-wide state of a process that has not started yet
//   WinMain();             // returns 0 on every path, after the clean-up
#include <QString>
#include <functional>

#include "shell/Ipcheck.h"

class TAbsDBConnect;
struct TLessonCalendarState;

// The whole program: the application object, the parameter dialog, the static set-up for the
// folder of the executable, WinMain.
int RunProgram(int& argc, char** argv);

// The program-wide state before the entry function runs: ExeDir = exeDir, the settings object
// of user 0, and the initial values of the names, language, report format and client IPs.
void StaticSetUp(const QString& exeDir);

// From an empty process to the running main window, then the clean-up; see Vesmarmain.cpp.
int WinMain();

// Registers the windows of higher layers that lower ones open (the program does it once, before
// anything runs). The lesson calendar keeps its week and records in lessonCalendar, which must
// outlive every register window.
void RegisterWindowFactories(TLessonCalendarState& lessonCalendar);

// Makes the register window's password and settings menu items open the shell's two dialogs
// (start-up calls it once).
void RegisterShellDialogsForRegisterWindow();

// Copies user name, password, host, database name and port of LoginConnection into
// MainConnection. False when the login connection is missing or not connected, the main
// connection is missing, or either has no session object.
bool CopyConnectionParams();

// Opens connection with the parameters it holds: one attempt and up to extraAttempts more,
// without a pause between them. True when it is connected.
bool OpenMainConnection(TAbsDBConnect* connection, int extraAttempts = 5);

// Asks the school's web page "ipcheck.php" (at params.WebAddress) for the client's addresses
// and fills ClientIP and ClientBehindProxyIP as far as the answer allows; never reports.
void CheckClientIp();

// What tests set to watch or shorten the start-up.
struct StartUpSeams {
    std::function<void(int attempt)> BeforeMainConnectAttempt;  // attempt 1, 2, ... of the main connection
    int ClientIpTimeoutMs = IpCheckTimeoutMs;                   // the whole request to the web page
};
StartUpSeams& StartUp();

namespace Global {
// True when table dbversions holds exactly MinDBVersija; otherwise shows text 734 with the
// number and returns false.
bool CheckDBVersion(unsigned int MinDBVersija);
}  // namespace Global
