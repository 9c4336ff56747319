// A language file read by the language engine, and its texts as the program shows them.
#include <climits>

#include "FuzzSupport.h"
#include "core/texts/Lng.h"
#include "core/texts/TAbsLangEngine.h"

extern "C" TAbsLangEngine* _CreateLangEngine();

namespace {

const QString FileName = QStringLiteral("fuzz.lang");

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::ScratchFolder();
    App().LangEngine = _CreateLangEngine();
    return App().LangEngine ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteFile(fuzzsupport::ScratchPath(QStringLiteral("Lng/") + FileName), fuzzsupport::Bytes(data, size));
    fuzzsupport::Check(LoadLanguage(FileName), "a readable file loads");
    // The program's texts are numbered below 1000; the ends of the range are asked too.
    for (int number = 0; number < 1000; ++number) Lng(number);
    for (const int number : {INT_MIN, -1, INT_MAX}) Lng(number);
    return 0;
}
