/*
 * Reads one value from [Program] in Config/Program.ini, opening the file anew on every call.
 */
#include "core/ProgramIni.h"

#include <QSettings>

#include "core/App.h"

QString ProgramIniValue(const QString& key, const QString& defaultValue) {
    QSettings ini(ProgramPath(QStringLiteral("Config/Program.ini")), QSettings::IniFormat);
    return ini.value(QStringLiteral("Program/") + key, defaultValue).toString();
}
