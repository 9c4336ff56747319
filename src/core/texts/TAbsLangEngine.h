#pragma once
// The binary interface between the program and the language engine library. The library
// builds the engine; the program only calls it through this table. Plain C data only, so
// that the library needs nothing of the program (no Qt) and either side can be rebuilt alone.
//
// The engine's first member points to its table of operations; each operation is called with
// the C calling convention and the engine pointer first, in this slot order:
//   0 LoadLanguageFile(engine, path)  path is UTF-8; makes that file the current language
//                                     (returns 1 when read, 0 when not: then no text is known)
//   1 Release(engine)                 frees the engine; the pointer is dead afterwards
//   2 GetText(engine, number)         UTF-8 text of the number, or null / "" when the current
//                                     file lacks it; valid until the next LoadLanguageFile or
//                                     Release, so callers copy it at once
// The factory export "_CreateLangEngine" takes no arguments and returns the engine (or null).

extern "C" {

class TAbsLangEngine;

struct TLangEngineOps {
    int (*LoadLanguageFile)(TAbsLangEngine* engine, const char* utf8Path);
    void (*Release)(TAbsLangEngine* engine);
    const char* (*GetText)(TAbsLangEngine* engine, int number);
};

class TAbsLangEngine {
public:
    const TLangEngineOps* Ops;

    // Callers write engine->GetText(n) as with any object; these only forward to the table.
    int LoadLanguageFile(const char* utf8Path) { return Ops->LoadLanguageFile(this, utf8Path); }
    void Release() { Ops->Release(this); }
    const char* GetText(int number) { return Ops->GetText(this, number); }
};

using TCreateLangEngine = TAbsLangEngine* (*)();

}  // extern "C"
