#pragma once
// Numbered texts of the current language.
//
//   label->setText(Lng(51));         // "Gerai" with LT-LT.lang, "51" without an engine
//   LoadLanguage(code + ".lang");    // switch language (login and updater windows)
#include <QString>
#include <QStringList>

// The language file used when none is given or the given name is not a plain file name.
inline constexpr const char* DefaultLanguageFile = "LT-LT.lang";

// The text of number in the current language; the number in decimal when there is no engine
// or the language lacks it. Every backslash followed by n becomes a line feed.
QString Lng(int number);

// The text with "{0}", "{1}", ... replaced by the values of those indices, in one pass: a value
// that itself holds "{1}" stays as it is; a hole without a value stays in the text.
//
//   FilledText(Lng(881), {sender, start})   // "Siuntėjas: Mockus\nPranešimas: „Rytoj …“"
QString FilledText(const QString& text, const QStringList& values);

// True for a bare file name: not empty, no folder separator, no "..", no control character.
bool IsPlainFileName(const QString& name);

// Full path of a language file in the folder "Lng" of the program folder. A name that is not
// a plain file name (it comes from a settings file or a list) gives the default language.
QString LanguageFilePath(const QString& fileName);

// Makes fileName of the folder "Lng" the current language of App().LangEngine (see
// LanguageFilePath). False when there is no engine or the file could not be read; the
// language then knows no text and Lng answers with numbers.
bool LoadLanguage(const QString& fileName);

// The languages on offer: the names in the folder "Lng" of the program folder that end in
// ".lang", without that ending, in name order (login, updater and register windows).
QStringList AvailableLanguageCodes();
