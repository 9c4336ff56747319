#pragma once
// What the fuzz targets share: a scratch program folder for the run, files written into it, the
// input as Qt bytes, and a check that stops the run with a message when a property breaks.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/App.h"

namespace fuzzsupport {

// A program folder of the run's own, removed at its end; App().ExeDir points at it.
inline const QString& ScratchFolder() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vesmar-fuzz-XXXXXX"));
    static const QString path = [] {
        App().ExeDir = dir.path();
        return dir.path();
    }();
    return path;
}

// A path below the scratch folder.
inline QString ScratchPath(const QString& relative) {
    return ScratchFolder() + QLatin1Char('/') + relative;
}

// Replaces the file (and makes its folder) with exactly these bytes.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A property every input must keep; a broken one is a finding like a crash.
inline void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz: property broken: %s\n", what);
    std::abort();
}

}  // namespace fuzzsupport
