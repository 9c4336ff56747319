#pragma once
// Runs another program with an argument list and waits for it to end. The arguments reach the
// program as they are: no shell or batch file sits between, so no character in them can change
// what runs.
//
//   const ProcessResult r = Process::RunAndWait(dir + "/tool", {"a b", "c"}, dir);
//   if (!r.Started) ... the program is missing or not executable ...
#include <QString>
#include <QStringList>

struct ProcessResult {
    bool Started = false;   // the program could be started
    bool Finished = false;  // it ended (normally or by a crash) before the time limit
    bool Crashed = false;   // it ended by a signal
    int ExitCode = -1;      // its exit code when it ended normally
};

namespace Process {

// Starts program (a path to an executable file) with arguments in workingDirectory (empty: the
// caller's) and waits for it; timeoutMs < 0 waits without limit, otherwise a program still
// running then is killed. Its standard input is closed, its output and error output discarded.
// Blocks the calling thread.
ProcessResult RunAndWait(const QString& program, const QStringList& arguments,
                         const QString& workingDirectory = QString(), int timeoutMs = -1);

}  // namespace Process
