/*
 * Runs an executable given by absolute path, with all three standard streams on the null device,
 * and waits for it. At the time limit it kills the program, and the result's flags tell how far it
 * got.
 */
#include "platform/Process.h"

#include <QFileInfo>
#include <QProcess>

namespace Process {

ProcessResult RunAndWait(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                         int timeoutMs) {
    ProcessResult result;
    const QFileInfo file(program);
    // QProcess would search PATH for a bare name; only the given file may run.
    if (!file.isAbsolute() || !file.isFile() || !file.isExecutable()) return result;

    QProcess process;
    process.setProgram(file.absoluteFilePath());
    process.setArguments(arguments);
    if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    // If the start fails, Started stays false and the other fields keep their defaults.
    if (!process.waitForStarted(-1)) return result;
    result.Started = true;

    process.waitForFinished(timeoutMs < 0 ? -1 : timeoutMs);
    if (process.state() != QProcess::NotRunning) {  // still running at the time limit
        process.kill();
        // Waiting after the kill lets the process end before QProcess is destroyed; Finished stays
        // false.
        process.waitForFinished(-1);
        return result;
    }
    result.Finished = true;
    result.Crashed = process.exitStatus() == QProcess::CrashExit;
    // After a crash ExitCode keeps its default of -1.
    if (!result.Crashed) result.ExitCode = process.exitCode();
    return result;
}

}  // namespace Process
