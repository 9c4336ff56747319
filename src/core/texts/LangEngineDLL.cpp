/*
 * Wraps the language library and its factory in LangEngineDLL, and keeps the loader and the engine
 * it makes in App(). Start stops any earlier engine, then loads the library, creates the engine
 * and loads a language; Stop undoes these steps in reverse.
 */
#include "core/texts/LangEngineDLL.h"

#include "core/App.h"
#include "core/texts/Lng.h"

LangEngineDLL::LangEngineDLL(const QString& folder) : Folder(folder) {}

LangEngineDLL::~LangEngineDLL() {
    Free();
}

bool LangEngineDLL::Load(const QString& fileName, const QString& exportName) {
    Free();
    auto library = std::make_unique<QLibrary>(Folder + QLatin1Char('/') + fileName);
    if (!library->load()) return false;
    auto proc = reinterpret_cast<TCreateLangEngine>(library->resolve(exportName.toLatin1().constData()));
    if (!proc) {
        // A library without the factory is unloaded at once, so a failed Load leaves Module null.
        library->unload();
        return false;
    }
    Module = std::move(library);
    CreateProc = proc;
    return true;
}

void LangEngineDLL::Free() {
    // Cleared first, so no factory pointer outlives the unloaded code.
    CreateProc = nullptr;
    if (!Module) return;
    Module->unload();
    Module.reset();
}

bool StartLanguageEngine(const QString& languageFile) {
    StopLanguageEngine();
    auto& app = App();
    app.LangEngineLoader = new LangEngineDLL(app.ExeDir);
    if (!app.LangEngineLoader->Load(QString::fromLatin1(LangEngineFileName),
                                    QString::fromLatin1(LangEngineFactoryName)))
        return false;
    app.LangEngine = app.LangEngineLoader->CreateProc();
    if (!app.LangEngine) return false;
    LoadLanguage(languageFile);
    return true;
}

void StopLanguageEngine() {
    auto& app = App();
    // The engine is released before deleting the loader unloads the library that holds the
    // engine's code.
    if (app.LangEngine) app.LangEngine->Release();
    app.LangEngine = nullptr;
    delete app.LangEngineLoader;  // unloads the library
    app.LangEngineLoader = nullptr;
}
