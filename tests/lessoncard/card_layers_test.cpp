// The layers the lesson card lives in: no unit of the card, the register or the core includes the
// shell. Reads the source tree only.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

namespace {

TEST(Layers, NeitherTheCardNorTheRegisterNorTheCoreIncludesTheShell) {
    for (const char* folder : {"src/core", "src/lessoncard", "src/register"}) {
        QDirIterator files(QStringLiteral(VESMAR_SOURCE_DIR) + "/" + folder, {"*.h", "*.cpp"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            EXPECT_FALSE(file.readAll().contains("#include \"shell/")) << file.fileName().toStdString();
        }
    }
}

}  // namespace
