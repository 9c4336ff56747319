#pragma once
// Program-wide state. One instance, owned here for the whole run; the entry function sets
// it up and releases the objects it points to at the end. Tests point ExeDir at a program
// folder of their own.
#include <QColor>
#include <QString>

class LangEngineDLL;
class TAbsLangEngine;
class TAbsDBConnect;
class Nustatymai;

struct ProgramState {
    QString ExeDir;  // program folder, no trailing separator
    LangEngineDLL* LangEngineLoader = nullptr;
    TAbsLangEngine* LangEngine = nullptr;  // null: Lng answers with numbers
    TAbsDBConnect* LoginConnection = nullptr;
    TAbsDBConnect* MainConnection = nullptr;
    int HashOfPassArg = 2;
    unsigned int LoggedUserID = 0;  // 0 = nobody
    Nustatymai* Settings = nullptr;
    QString LoggedUserName = QStringLiteral("?");
    bool LoggedUserIsAdmin = false;
    QString LanguageCode = QStringLiteral("LT-LT");
    QString ReportExtension = QStringLiteral(".pdf");
    QString ReportFormat = QStringLiteral("PDF");
    QString WSDLAddress;  // empty or "0": not read yet
    QString ClientIP;
    QString ClientBehindProxyIP;
    unsigned int MinDBVersija = 399;
    // The lesson lists' CASE of the target classes' names, read with the main window's first page
    // (or the first list made before it); empty: not read yet.
    QString LessonListClassNames;
    QColor LessonGridBandColor = QColor(0xB9, 0xD1, 0xEA);
    int LessonGridMinNameColWidth = 280;
    int LessonGridAutoSizeColPadding = 0;
    int LessonGridAutoSizeRowPadding = 0;
};

ProgramState& App();

// A path below the program folder: ProgramPath("Config") is ExeDir + "/Config".
QString ProgramPath(const QString& relative);
