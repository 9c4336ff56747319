// The update server's description as the updater window takes it apart: the body decoded as
// UTF-8 and passed through the 8-bit code page, then cut into CR LF lines, each stored as a
// "KEY|||value" pair, and the result shown in the window (offscreen).
#include <QApplication>

#include "FuzzSupport.h"
#include "core/texts/MessageBoxSeam.h"
#include "platform/CodePage.h"
#include "shell/Programupdater.h"

namespace {

// Made once and never destroyed: at exit Qt's own globals are gone before these would be.
TFormUpdater* Window = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fuzzsupport::ScratchFolder();
    new QApplication(*argc, *argv);
    MessageBoxSeam::Intercept(true);  // an error message must not wait for an answer
    Window = new TFormUpdater;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = CodePage::ThroughWin1257(QString::fromUtf8(fuzzsupport::Bytes(data, size)));
    Window->Row.reset();
    qsizetype start = 0;
    qsizetype next = 0;
    for (QString line = TFormUpdater::NextLine(text, start, next); !line.isEmpty();
         line = TFormUpdater::NextLine(text, start, next)) {
        fuzzsupport::Check(next > start, "each line moves on");
        Window->ParseUpdateLine(line);
        start = next;
    }
    Window->ShowUpdateInfo();
    MessageBoxSeam::TakeShown();
    return 0;
}
