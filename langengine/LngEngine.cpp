// The language engine: reads one language file at a time and answers texts by number.
//
// Language file format (Lng/<CODE>.lang):
//   - UTF-8 (a leading byte-order mark is skipped), one text per line: NUMBER=TEXT
//   - NUMBER is a decimal number from 0 to 2147483647; spaces or tabs around it are allowed
//   - TEXT is everything after the first '=' up to the end of the line, taken verbatim
//     (a CR before the line feed is dropped); a backslash followed by n stays as those two
//     characters here: the program turns it into a line break
//   - lines whose first character is '#' are comments; blank lines are ignored
//   - any other line (no '=', no number, a number out of range) is skipped
//   - when a number appears twice, the later line wins
//
// Nothing thrown inside may reach the program through the plain-C interface: an operation that
// allocates (reading a file, making the engine) catches and returns its failure value.
#include <charconv>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/texts/TAbsLangEngine.h"

namespace {

struct LangEngine : TAbsLangEngine {
    std::unordered_map<int, std::string> Texts;
};

LangEngine* Self(TAbsLangEngine* engine) {
    return static_cast<LangEngine*>(engine);
}

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Adds the text of one line to texts; a line that is no NUMBER=TEXT pair adds nothing.
void ParseLine(std::string_view line, std::unordered_map<int, std::string>& texts) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return;
    const std::string_view digits = Trim(line.substr(0, eq));
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) return;
    texts.insert_or_assign(number, std::string(line.substr(eq + 1)));
}

int LoadLanguageFile(TAbsLangEngine* engine, const char* utf8Path) {
    try {
        // A file that cannot be read leaves no current language: every number is unknown.
        Self(engine)->Texts.clear();
        if (!utf8Path) return 0;
        std::ifstream in(utf8Path, std::ios::binary);
        if (!in) return 0;
        std::unordered_map<int, std::string> texts;
        std::string line;
        bool first = true;
        while (std::getline(in, line)) {
            std::string_view view(line);
            if (first && view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
            first = false;
            ParseLine(view, texts);
        }
        Self(engine)->Texts = std::move(texts);
        return 1;
    } catch (...) {
        return 0;
    }
}

void Release(TAbsLangEngine* engine) {
    delete Self(engine);
}

const char* GetText(TAbsLangEngine* engine, int number) {
    const auto& texts = Self(engine)->Texts;
    const auto it = texts.find(number);
    return it == texts.end() ? nullptr : it->second.c_str();
}

const TLangEngineOps Operations = {LoadLanguageFile, Release, GetText};

}  // namespace

extern "C" __attribute__((visibility("default"))) TAbsLangEngine* _CreateLangEngine() {
    try {
        auto* engine = new LangEngine;
        engine->Ops = &Operations;
        return engine;
    } catch (...) {
        return nullptr;
    }
}
