#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/App.h"

namespace testenv {

QMap<QString, QString> ReadEnvFile(const QString& path) {
    QMap<QString, QString> values;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return values;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0) values.insert(QString::fromUtf8(line.left(eq)).trimmed(), QString::fromUtf8(line.mid(eq + 1)).trimmed());
    }
    return values;
}

QMap<QString, QString> DbEnv() { return ReadEnvFile(QStringLiteral(VESMAR_SVC_DIR "/db/env")); }
QMap<QString, QString> FtpEnv() { return ReadEnvFile(QStringLiteral(VESMAR_SVC_DIR "/ftp/env")); }

QString SourceDir() { return QStringLiteral(VESMAR_SOURCE_DIR); }
QString BuiltProgramDir() { return QStringLiteral(VESMAR_PROGRAM_DIR); }

ProgramFolder::ProgramFolder() : Dir(std::make_unique<QTemporaryDir>()), OldExeDir(App().ExeDir) {
    const QString path = Dir->path();
    QFile::copy(BuiltProgramDir() + "/libLngEngine.so", path + "/libLngEngine.so");
    QDir().mkpath(path + "/Lng");
    const QDir lng(BuiltProgramDir() + "/Lng");
    for (const QString& name : lng.entryList({"*.lang"}, QDir::Files)) QFile::copy(lng.filePath(name), path + "/Lng/" + name);
    App().ExeDir = path;
}

ProgramFolder::~ProgramFolder() { App().ExeDir = OldExeDir; }

QString ProgramFolder::Path() const { return Dir->path(); }

QString ProgramFolder::File(const QString& relative) const { return Dir->path() + "/" + relative; }

void ProgramFolder::Write(const QString& relative, const QByteArray& bytes) const {
    const QString path = File(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

QByteArray ProgramFolder::Read(const QString& relative) const {
    QFile f(File(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace testenv
