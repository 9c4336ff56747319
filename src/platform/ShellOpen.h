#pragma once
// Opens an address or a document with the program the desktop registered for it (the web
// browser for an http(s) address), the way a double click in the file manager would. Nothing
// is run through a shell.
//
//   QString why;
//   if (!ShellOpen::OpenAddress(url, &why)) ... show why ...
//
// Tests put a recorder in place of the desktop with SetOpener.
#include <QString>
#include <QUrl>
#include <functional>

namespace ShellOpen {

// Answers whether the desktop accepted the address; error receives a reason when it did not.
using Opener = std::function<bool(const QUrl& url, QString* error)>;

// Opens address (an absolute URL such as "https://host/x?y=1", or a local file path). False
// when the address is empty or invalid, or the desktop could not open it.
bool OpenAddress(const QString& address, QString* error = nullptr);

// Replaces the desktop's opener; an empty one puts the desktop back.
void SetOpener(Opener opener);

}  // namespace ShellOpen
