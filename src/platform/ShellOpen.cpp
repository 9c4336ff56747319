#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace ShellOpen {

namespace {

Opener& CurrentOpener() {
    static Opener opener;
    return opener;
}

bool DesktopOpen(const QUrl& url, QString* error) {
    if (QDesktopServices::openUrl(url)) return true;
    if (error) *error = QStringLiteral("The desktop could not open the address.");
    return false;
}

}  // namespace

bool OpenAddress(const QString& address, QString* error) {
    // A local path is opened as a file; anything else must be a complete URL with a scheme.
    const QUrl url = QFileInfo(address).isAbsolute() ? QUrl::fromLocalFile(address) : QUrl(address.trimmed());
    if (address.trimmed().isEmpty() || !url.isValid() || url.scheme().isEmpty()) {
        if (error) *error = QStringLiteral("The address is not valid.");
        return false;
    }
    const Opener& opener = CurrentOpener();
    return opener ? opener(url, error) : DesktopOpen(url, error);
}

void SetOpener(Opener opener) {
    CurrentOpener() = std::move(opener);
}

}  // namespace ShellOpen
