/*
 * Gives tests the source tree and the built program folder through paths fixed at build time. It
 * also gives a test a temporary program folder holding copies of the built language engine and its
 * .lang files, with App().ExeDir switched to that folder for the object's life.
 */
#include "support/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/App.h"

namespace testenv {

QString SourceDir() {
    return QStringLiteral(VESMAR_SOURCE_DIR);
}
QString BuiltProgramDir() {
    return QStringLiteral(VESMAR_PROGRAM_DIR);
}

// OldExeDir is read in the initialiser, before the body changes ExeDir, so the destructor puts
// back the folder that was in use. A copy that fails is not reported.
ProgramFolder::ProgramFolder() : Dir(std::make_unique<QTemporaryDir>()), OldExeDir(App().ExeDir) {
    const QString path = Dir->path();
    QFile::copy(BuiltProgramDir() + "/libLngEngine.so", path + "/libLngEngine.so");
    QDir().mkpath(path + "/Lng");
    const QDir lng(BuiltProgramDir() + "/Lng");
    for (const QString& name : lng.entryList({"*.lang"}, QDir::Files))
        QFile::copy(lng.filePath(name), path + "/Lng/" + name);
    App().ExeDir = path;
}

ProgramFolder::~ProgramFolder() {
    App().ExeDir = OldExeDir;
}

QString ProgramFolder::Path() const {
    return Dir->path();
}

QString ProgramFolder::File(const QString& relative) const {
    return Dir->path() + "/" + relative;
}

void ProgramFolder::Write(const QString& relative, const QByteArray& bytes) const {
    const QString path = File(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A file that cannot be opened is left unwritten, without a report.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

QByteArray ProgramFolder::Read(const QString& relative) const {
    QFile f(File(relative));
    // A missing or unreadable file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace testenv
