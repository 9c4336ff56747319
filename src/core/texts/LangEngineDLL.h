#pragma once
// Loader of the language engine library, and the program's start and end of the engine.
//
//   StartLanguageEngine("LT-LT.lang");   // at start, after the settings are read
//   ...  Lng(48)  ...
//   StopLanguageEngine();                // at the end
//
// Without the library (or its factory) the program runs on: App().LangEngine stays null and
// Lng answers with numbers.
#include <QLibrary>
#include <QString>
#include <memory>

#include "core/texts/TAbsLangEngine.h"

class LangEngineDLL {
public:
    explicit LangEngineDLL(const QString& folder);
    ~LangEngineDLL();
    LangEngineDLL(const LangEngineDLL&) = delete;
    LangEngineDLL& operator=(const LangEngineDLL&) = delete;

    // Unloads what was loaded, then loads fileName from Folder and finds exportName in it.
    // False (nothing loaded) when the file or the export is missing.
    bool Load(const QString& fileName, const QString& exportName);
    void Free();

    std::unique_ptr<QLibrary> Module;        // null when none is loaded
    QString Folder;                          // the folder the library is loaded from
    TCreateLangEngine CreateProc = nullptr;  // the factory found by the last successful Load
};

// The library's file name in the program folder and its factory export.
inline constexpr const char* LangEngineFileName = "libLngEngine.so";
inline constexpr const char* LangEngineFactoryName = "_CreateLangEngine";

// Creates App().LangEngineLoader on the program folder, loads the library from there, makes
// App().LangEngine and loads languageFile of the folder "Lng" (see LoadLanguage). Returns true
// when an engine was made. Calls StopLanguageEngine first, so it may be called again.
bool StartLanguageEngine(const QString& languageFile);
// Releases the engine, unloads the library and deletes the loader; App() is left without both.
void StopLanguageEngine();
