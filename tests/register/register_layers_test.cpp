// The register lies below the timetable, messaging, lesson-card and shell layers: it reaches
// their windows only through the factories it declares.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// The source tree, as the build names it for the tests.
QString SourceDir() {
    return QStringLiteral(VESMAR_SOURCE_DIR);
}

TEST(Layers, TheRegisterNeitherIncludesNorLinksTheLayersAboveIt) {
    QDirIterator files(SourceDir() + "/src/register", {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    int seen = 0;
    const QRegularExpression above(QStringLiteral("#include\\s+\"(timetable|messaging|lessoncard|shell)/"));
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        EXPECT_FALSE(above.match(QString::fromUtf8(file.readAll())).hasMatch()) << file.fileName().toStdString();
        ++seen;
    }
    EXPECT_GT(seen, 0);

    QFile build(SourceDir() + "/CMakeLists.txt");
    ASSERT_TRUE(build.open(QIODevice::ReadOnly));
    const auto layer = QRegularExpression(QStringLiteral("vesmar_layer\\(\\s*register\\s+([^)]*)\\)"))
                           .match(QString::fromUtf8(build.readAll()));
    ASSERT_TRUE(layer.hasMatch()) << "no register layer in CMakeLists.txt";
    const QStringList links = layer.captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const char* higher : {"timetable", "messaging", "lessoncard", "shell"})
        EXPECT_FALSE(links.contains(QLatin1String(higher))) << higher;
}

}  // namespace
