// main() of every test executable: a QApplication on the offscreen platform, with the program's
// window rules and filters installed as the program's entry function installs them, then
// GoogleTest. A test that must run without them says so with its own TProgramWindows::Uninstall().
//
// The offscreen platform's one screen is given the size of a school's common laptop, 1366 x 768
// (its own default is 800 x 800): windows are fitted to the screen as on the teachers' machines.
#include <gtest/gtest.h>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>

#include "core/controls/ProgramWindows.h"

namespace {

constexpr const char* ScreenConfiguration =
    R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true, "screens": [{"name": "OffscreenScreen",)"
    R"( "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

// Points the plain offscreen platform at a configuration with the laptop's screen; returns the
// file to remove once the application has read it (empty when the platform was left as it was).
QString UseLaptopScreen() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen") return {};
    // gtest_discover_tests runs the binary at build time: without a platform Qt would try X.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString path =
        QDir::temp().filePath(QStringLiteral("vesmar-test-screen-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(ScreenConfiguration) < 0) return {};
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const QString screenFile = UseLaptopScreen();
    QApplication app(argc, argv);
    if (!screenFile.isEmpty()) {
        // Read: the processes a test starts see the plain platform again.
        QFile::remove(screenFile);
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TProgramWindows::Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
