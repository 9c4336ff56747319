/*
 * Formatting helpers without state: SQL date and time texts built from zero-padded fields,
 * Base64-then-percent encoding for the update server, colour numbers turned into font markup,
 * number formatting, text splitting and trimming, path and name checks, and dates in a chosen
 * language. TrimBlanks is the one trimming rule that SplitText and ColorNumber rely on. Both
 * DateWithMonthName overloads end in the one that takes a language code.
 */
#include "core/GlobalFormats.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "core/App.h"
#include "core/texts/ProgramLanguage.h"

namespace {

// Pads with zeros to two digits, so 5 gives "05"; a value of two digits passes unchanged.
QString TwoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Everything up to U+0020 counts as blank, so tabs, line breaks and other control characters are
// trimmed along with spaces.
bool IsBlank(QChar ch) {
    return ch.unicode() <= 0x20;
}

}  // namespace

namespace Global {

// The year is padded to four digits, so year 987 gives "0987"; month and day go through TwoDigits,
// giving e.g. "2026-03-07".
QString SqlDate(TDateTime value) {
    const QDate d = value.Date();
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(TwoDigits(d.month()), TwoDigits(d.day()));
}

// Milliseconds are not written; only whole seconds appear.
QString SqlTime(TDateTime value) {
    const QTime t = value.Time();
    return QStringLiteral("%1:%2:%3").arg(TwoDigits(t.hour()), TwoDigits(t.minute()), TwoDigits(t.second()));
}

QString SqlDateTime(TDateTime value) {
    return SqlDate(value) + QLatin1Char(' ') + SqlTime(value);
}

// Base64 output holds only letters, digits, '+', '/' and '='. Of these, only '+', '/' and '=' are
// in the reserved set and get encoded.
QString UrlEncode(const QString& value) {
    static const QString reserved = QStringLiteral("!*'();:@&=+$,/?%#[]");
    const QByteArray base64 = value.toUtf8().toBase64();
    QString encoded;
    encoded.reserve(base64.size() + 8);
    for (const char c : base64) {
        if (reserved.contains(QLatin1Char(c)))
            encoded += QLatin1Char('%') + QString::fromLatin1(QByteArray(1, c).toHex().toUpper());
        else
            encoded += QLatin1Char(c);
    }
    return encoded;
}

quint32 ColorNumber(const QString& colour) {
    bool ok = false;
    // Text that is not a decimal number, or one beyond the 64-bit range, fails the parse and gives
    // 0, which is black.
    const qlonglong value = TrimBlanks(colour).toLongLong(&ok, 10);
    // Signed and unsigned forms of the same 32 bits: -65536 and 4294901760 are one red.
    return ok ? static_cast<quint32>(static_cast<quint64>(value) & 0xFFFFFFFFu) : 0u;
}

QString HtmlColorText(const QString& text, const QString& colour, bool bold) {
    const quint32 value = ColorNumber(colour);
    // Only the low 24 bits are written, as six lowercase hex digits: 4294901760 (0xFFFF0000) gives
    // "#ff0000".
    const QString code = QStringLiteral("#%1").arg(value & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
    QString markup = QStringLiteral("<font COLOR = \"") + code + QStringLiteral("\">");
    markup += bold ? QStringLiteral("<b>") + text + QStringLiteral("</b>") : text;
    return markup + QStringLiteral("</font>");
}

QString FloatToStrF(double value, int precision, int decimals, QChar decimalSeparator) {
    // A precision below 1 is raised to 1, and decimals are held to 0..18, before any formatting.
    precision = std::max(precision, 1);
    decimals = std::clamp(decimals, 0, 18);
    QString text = QString::number(value, 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Counts digits before the point, not the minus sign. For FloatToStrF(1234.5, 3, 2) the text
    // is "1234.50", giving 4 digits, more than 3, so it becomes "1.23E+03".
    const qsizetype integerDigits = (point < 0 ? text.size() : point) - (text.startsWith(QLatin1Char('-')) ? 1 : 0);
    if (integerDigits > precision || !std::isfinite(value)) text = QString::number(value, 'E', precision - 1);
    // The separator is swapped in only after formatting, so scientific results get it too.
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

QString FloatToStrF(double value, int precision, int decimals) {
    // Qt gives the locale's decimal point as a string: its first character is used, or '.' when it
    // is empty.
    const QString separator = QLocale().decimalPoint();
    return FloatToStrF(value, precision, decimals, separator.isEmpty() ? QLatin1Char('.') : separator.at(0));
}

QStringList SplitText(const QString& text, const QString& delimiters) {
    QStringList items;
    if (text.isEmpty() || delimiters.isEmpty()) return items;
    qsizetype start = -1;  // start of the current piece, -1 while inside a run of delimiters
    // The loop runs one step past the last character, so the end of the text closes the last
    // piece.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool cut = i == text.size() || delimiters.contains(text[i]);
        if (!cut && start < 0) start = i;
        if (cut && start >= 0) {
            // Example: "a,,b, " cut at "," gives "a", "b" and "", because the last piece " " trims
            // to empty but is kept.
            items.append(TrimBlanks(text.mid(start, i - start)));
            start = -1;
        }
    }
    return items;
}

void ClearFolder(const QString& folder) {
    QDir dir(ProgramPath(folder));
    if (!dir.exists()) return;
    // Hidden and system entries too (broken links among them): everything but folders.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
}

QString TrimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

QString TrimBlanksRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) --end;
    return text.left(end);
}

// Trailing separators are skipped first, so "C:\docs\" gives "docs" rather than empty.
QString FileNameFromPath(const QString& path) {
    qsizetype end = path.size();
    const auto separator = [](QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); };
    while (end > 0 && separator(path[end - 1])) --end;
    qsizetype begin = end;
    while (begin > 0 && !separator(path[begin - 1])) --begin;
    return path.mid(begin, end - begin);
}

bool IsPlainObjectName(const QString& name) {
    // Without separators only the name "." or ".." itself could step out of the folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    // Control characters below U+0020 and DEL are refused; any other character passes, dots inside
    // the name among them.
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

QString DateWithMonthName(TDateTime value, const QString& format) {
    // Uses the program's current language, App().LanguageCode, for month and day names.
    return DateWithMonthName(value, format, App().LanguageCode);
}

QString DateWithMonthName(TDateTime value, const QString& format, const QString& languageCode) {
    // The locale chosen for the code formats value.DateTime() with format, so the names of months
    // and days come from that locale.
    return LanguageLocale(languageCode).toString(value.DateTime(), format);
}

}  // namespace Global
