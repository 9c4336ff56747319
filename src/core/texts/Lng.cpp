/*
 * Turns text numbers into the engine's texts, fills "{n}" placeholders, and checks and locates the
 * language files in the folder "Lng" that the engine loads.
 */
#include "core/texts/Lng.h"

#include <QDir>

#include "core/App.h"
#include "core/texts/TAbsLangEngine.h"

QString Lng(int number) {
    QString text;
    if (TAbsLangEngine* engine = App().LangEngine) {
        // The engine's text lives only until its next call: copy it at once.
        if (const char* raw = engine->GetText(number)) text = QString::fromUtf8(raw);
    }
    // With no engine, or an empty text, the number itself is shown: Lng(85) gives "85".
    if (text.isEmpty()) text = QString::number(number);
    // One pass is enough: a line feed never forms a new backslash-n pair with its neighbours.
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return text;
}

QString FilledText(const QString& text, const QStringList& values) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype close = text.indexOf(QLatin1Char('}'), i);
        bool number = false;
        const int index =
            text[i] == QLatin1Char('{') && close > i + 1 ? text.mid(i + 1, close - i - 1).toInt(&number) : -1;
        // An index outside values stays literal: "{0} of {1}" with the single value "5A" gives "5A
        // of {1}".
        if (number && index >= 0 && index < values.size()) {
            result += values[index];
            i = close;
        } else {
            result += text[i];
        }
    }
    return result;
}

bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")))
        return false;
    for (const QChar ch : name)
        if (ch.category() == QChar::Other_Control) return false;
    return true;
}

QString LanguageFilePath(const QString& fileName) {
    // A name with a separator, "..", or a control character falls back to DefaultLanguageFile, so
    // the path stays inside "Lng".
    const QString name = IsPlainFileName(fileName) ? fileName : QString::fromLatin1(DefaultLanguageFile);
    return ProgramPath(QStringLiteral("Lng/") + name);
}

bool LoadLanguage(const QString& fileName) {
    TAbsLangEngine* engine = App().LangEngine;
    if (!engine) return false;
    return engine->LoadLanguageFile(LanguageFilePath(fileName).toUtf8().constData()) != 0;
}

QStringList AvailableLanguageCodes() {
    const QDir folder(ProgramPath(QStringLiteral("Lng")));
    QStringList codes;
    const QStringList names = folder.entryList(
        {QStringLiteral("*.lang")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::CaseSensitive, QDir::Name);
    // Drops the five characters of ".lang": "LT-LT.lang" gives "LT-LT".
    for (const QString& name : names) codes << name.left(name.size() - 5);
    return codes;
}
