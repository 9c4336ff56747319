#pragma once
// What start-up, the login window and the updater window share about the update server and
// the external downloader: the program's own version, the query of every update request and
// the downloader's run.
//
//   RunAppDownloader();                 // start-up, before the update check; waits for it
//   const QString url = UpdateDescriptionAddress(settings->UpdateAddress, settings->ClientGroup, ExeVersion());
#include <QString>
#include <QStringList>

// The program's version as four decimal numbers joined by dots (from the build); "0.0.0.0"
// when the build gave none.
QString ExeVersion();

// The update the program asks the server about.
inline constexpr const char* UpdateFileName = "LatestCppUpdate";

// "&cg=" G "&file=" LatestCppUpdate "&cv=" V, every value encoded with Global::UrlEncode.
QString UpdateQueryParameters(const QString& clientGroup, const QString& version);
// base + "?debug=0&info=1" + the parameters: the update description.
QString UpdateDescriptionAddress(const QString& base, const QString& clientGroup, const QString& version);
// base + "?debug=0&info=0" + the parameters: the update itself (opened in the web browser).
QString UpdateDownloadAddress(const QString& base, const QString& clientGroup, const QString& version);

// The external downloader lives in its own folder below the program folder; whatever it
// fetches lands in "Downloads" there, which the login window empties.
inline constexpr const char* AppDownloaderProgram = "QztAppDownloader/QztAppDownloader";
inline constexpr const char* AppDownloaderDownloads = "QztAppDownloader/Downloads";

// The downloader's four arguments: the process ID, the program's file name without its first
// ".exe", the language code in capitals (A to Z only) and the update address with the
// parameters "?cg=", "&file=" and "&cv=".
QStringList AppDownloaderArguments(qint64 processId, const QString& programFileName, const QString& languageCode,
                                   const QString& updateAddress, const QString& clientGroup);

// Runs the downloader with the running program's values (App(): LanguageCode, the settings'
// update address and client group) in the program folder and waits for it to end. True when
// it ran to its end; false when it is missing or could not start: start-up goes on either way.
bool RunAppDownloader();
