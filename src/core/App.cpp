/*
 * Gives the one program state, made on first use, and paths below ExeDir.
 */
#include "core/App.h"

ProgramState& App() {
    static ProgramState state;
    return state;
}

QString ProgramPath(const QString& relative) {
    if (relative.isEmpty()) return App().ExeDir;
    return App().ExeDir + QLatin1Char('/') + relative;
}
