/*
 * Defines the error-log hook with a body that discards both arguments.
 */
#include "core/LogError.h"

void LogError(const QString& location, const QString& message) {
    Q_UNUSED(location);
    Q_UNUSED(message);
}
