#pragma once
// Where the source tree and the built program folder are, and a program folder of a test's own.
// Nothing here reaches a test server: a test file that needs no more than this runs without them.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testenv {

QString SourceDir();        // the source tree
QString BuiltProgramDir();  // the program folder the build lays out (executable, engine, Lng/)

// A fresh program folder in a temporary directory with the built language engine and Lng/
// copied in; App().ExeDir points at it while the object lives (and is restored afterwards).
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    QString Path() const;
    QString File(const QString& relative) const;  // Path() + "/" + relative
    // Writes a file below the folder (folders are created); bytes as given.
    void Write(const QString& relative, const QByteArray& bytes) const;
    QByteArray Read(const QString& relative) const;

private:
    std::unique_ptr<QTemporaryDir> Dir;
    QString OldExeDir;
};

}  // namespace testenv
