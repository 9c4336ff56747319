#include "support/TestEnv.h"

#include <QFile>

namespace testenv {

QMap<QString, QString> ReadEnvFile(const QString& path) {
    QMap<QString, QString> values;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return values;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            values.insert(QString::fromUtf8(line.left(eq)).trimmed(), QString::fromUtf8(line.mid(eq + 1)).trimmed());
    }
    return values;
}

QMap<QString, QString> DbEnv() {
    // A run's other server (one set up as some schools set theirs up) when ctest names it.
    const QString other = qEnvironmentVariable("TESTDB_ENV_FILE");
    return ReadEnvFile(other.isEmpty() ? QStringLiteral(VESMAR_SVC_DIR "/db/env") : other);
}
QMap<QString, QString> FtpEnv() {
    return ReadEnvFile(QStringLiteral(VESMAR_SVC_DIR "/ftp/env"));
}

}  // namespace testenv
