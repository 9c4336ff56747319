#pragma once
#include <QString>

// The error-log hook every class calls with a location text ("Class::Method(args)") and the
// message of what went wrong. It records nothing: no statement text or secret ever leaves
// through it.
void LogError(const QString& location, const QString& message);
