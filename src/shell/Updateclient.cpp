/*
 * Builds the strings shared by the update check and the external downloader: the program's version
 * from the build, the query parameters of the update addresses, and the downloader's argument
 * list. RunAppDownloader gathers the running program's ID, file name, language code and update
 * settings, turns them into those arguments and waits for the downloader to end in the program
 * folder.
 */
#include "shell/Updateclient.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/App.h"
#include "core/GlobalFormats.h"
#include "core/Nustatymai.h"
#include "platform/CodePage.h"
#include "platform/Process.h"

namespace {

// The language code as the downloader expects it: 8-bit text, a to z in capitals.
QString UpperLanguageCode(const QString& code) {
    // Passes through the 8-bit code page first, then lifts only the ASCII letters: "lt-lt" becomes
    // "LT-LT", while other characters keep their case.
    QString upper = CodePage::ThroughWin1257(code);
    for (QChar& ch : upper)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ch = QChar(ch.unicode() - 'a' + 'A');
    return upper;
}

}  // namespace

QString ExeVersion() {
#ifdef VESMAR_VERSION
    const QStringList parts = QString::fromLatin1(VESMAR_VERSION).split(QLatin1Char('.'));
    if (parts.size() != 4) return QStringLiteral("0.0.0.0");
    QStringList numbers;
    for (const QString& part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok);
        if (!ok || value > 0xFFFF) return QStringLiteral("0.0.0.0");  // each part is a 16-bit number
        numbers << QString::number(value);
    }
    return numbers.join(QLatin1Char('.'));
#else
    return QStringLiteral("0.0.0.0");
#endif
}

// Starts with "&", so it must follow a query that already holds "?".
QString UpdateQueryParameters(const QString& clientGroup, const QString& version) {
    return QStringLiteral("&cg=") + Global::UrlEncode(clientGroup) + QStringLiteral("&file=") +
           Global::UrlEncode(QString::fromLatin1(UpdateFileName)) + QStringLiteral("&cv=") + Global::UrlEncode(version);
}

QString UpdateDescriptionAddress(const QString& base, const QString& clientGroup, const QString& version) {
    // Differs from the download address only in info=1 instead of info=0.
    return base + QStringLiteral("?debug=0&info=1") + UpdateQueryParameters(clientGroup, version);
}

QString UpdateDownloadAddress(const QString& base, const QString& clientGroup, const QString& version) {
    return base + QStringLiteral("?debug=0&info=0") + UpdateQueryParameters(clientGroup, version);
}

QStringList AppDownloaderArguments(qint64 processId, const QString& programFileName, const QString& languageCode,
                                   const QString& updateAddress, const QString& clientGroup) {
    QString name = programFileName;
    // Case-sensitive, so "Prog.exe" becomes "Prog" while "Prog.EXE" is passed unchanged.
    const qsizetype exe = name.indexOf(QLatin1String(".exe"));  // the first one, exact case
    if (exe >= 0) name.remove(exe, 4);
    // Unlike the update addresses, this query has no debug or info parameter and always carries
    // the running program's version.
    const QString address = updateAddress + QStringLiteral("?cg=") + Global::UrlEncode(clientGroup) +
                            QStringLiteral("&file=") + Global::UrlEncode(QString::fromLatin1(UpdateFileName)) +
                            QStringLiteral("&cv=") + Global::UrlEncode(ExeVersion());
    return {QString::number(processId), name, UpperLanguageCode(languageCode), address};
}

bool RunAppDownloader() {
    const ProgramState& app = App();
    // Without settings the address and group are empty, and the downloader still runs with them.
    const QString updateAddress = app.Settings ? app.Settings->UpdateAddress : QString();
    const QString clientGroup = app.Settings ? app.Settings->ClientGroup : QString();
    const QStringList arguments = AppDownloaderArguments(QCoreApplication::applicationPid(),
                                                         QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                                                         app.LanguageCode, updateAddress, clientGroup);
    // Started by its full path with an argument list: nothing in the values can change what runs.
    const ProcessResult result =
        Process::RunAndWait(ProgramPath(QString::fromLatin1(AppDownloaderProgram)), arguments, app.ExeDir);
    // True only when the process both started and ended; a run that started but did not finish
    // also gives false.
    return result.Started && result.Finished;
}
