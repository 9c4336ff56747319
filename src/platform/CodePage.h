#pragma once
// The program's 8-bit code page, Windows-1257 (Baltic). Texts that the program keeps as 8-bit
// text, in its own files and in a few statements, go through here so that the bytes match
// the Windows-1257 bytes the school's database and files already hold.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace CodePage {

// Characters the code page cannot hold become '?', one per character.
QByteArray ToWin1257(QStringView text);

// Every byte decodes; the few bytes the code page leaves undefined decode to the character of
// the same number (as Windows does), so any byte string survives a round trip.
QString FromWin1257(QByteArrayView bytes);

// The text as it comes back after a trip through the code page: letters outside it turn into '?'.
QString ThroughWin1257(QStringView text);

}  // namespace CodePage
