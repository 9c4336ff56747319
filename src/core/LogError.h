#pragma once
#include <QString>

// The error-log hook: where a failure happened (the guards of core/Guard.h and LogFailure give
// the function, its file and line, taken from the call) and the message of what went wrong. It
// records nothing: no statement text or secret ever leaves through it.
void LogError(const QString& location, const QString& message);
