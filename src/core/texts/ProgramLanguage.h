#pragma once
// The program's language beyond its numbered texts: the locale in which date pickers and month
// calendars show dates, month and day names, and Qt's own translation of its standard dialogs
// (the file dialogs' labels and buttons).
//
//   SetProgramLanguage("EN-GB");                  // where a language is chosen
//   ProgramLocale().dateFormat(QLocale::LongFormat);
//
// The locale is given to the date controls (TProgramWindows, core/controls/ProgramWindows.h),
// not made Qt's default: numbers keep the workstation's decimal separator, the one grades are
// typed and sent with.
#include <QLocale>
#include <QString>

// The locale of a language code: "LT-LT" Lithuanian of Lithuania, "EN-GB" English of the United
// Kingdom, another "xx-YY" code its own locale; a code Qt does not know gives the C locale
// (English names).
QLocale LanguageLocale(const QString& languageCode);

// LanguageLocale(App().LanguageCode).
QLocale ProgramLocale();

// Makes code the program's language (App().LanguageCode) and gives Qt's standard dialogs its
// texts in that language: the catalogue of Qt's translations folder for it ("qtbase_xx", else
// the older all-in-one "qt_xx"), none for English, Qt's own language. A language Qt ships no
// catalogue for leaves them in English. Windows made afterwards follow it; open ones keep theirs.
void SetProgramLanguage(const QString& code);
