/*
 * Reduces a stored name to its last path part, drops "." and "..", and hands what remains to the
 * save dialog.
 */
#include "core/services/Savedownload.h"

#include "core/GlobalFormats.h"
#include "platform/FileDialog.h"

namespace Global {

QString SaveDownloadAs(QWidget* parent, const QString& storedName) {
    QString name = FileNameFromPath(storedName);
    if (name == QLatin1String(".") || name == QLatin1String("..")) name.clear();
    return FileDialog::SaveFileName(parent, name);
}

}  // namespace Global
