#pragma once
// "Config/Program.ini": program-wide settings that are not the teacher's, such as the keys
// the connection file and the file-store password are made with. Each key has a built-in
// default; the file only overrides it.
#include <QString>

// The value of key in section [Program] of Config/Program.ini, or defaultValue when the file
// or the key is missing.
QString ProgramIniValue(const QString& key, const QString& defaultValue);
