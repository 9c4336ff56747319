#pragma once
// Formats and small helpers shared by many windows: the date and time formats every statement
// writes, the encoding of values sent to the update server, the coloured mini-HTML of grade
// cells, a text splitter and the emptying of a working folder. No state, no database.
#include <QString>
#include <QStringList>

#include "platform/DateTime.h"

namespace Global {

QString SqlDate(TDateTime value);      // "yyyy-mm-dd"
QString SqlTime(TDateTime value);      // "hh:nn:ss", hours 0 to 23, fractions of a second dropped
QString SqlDateTime(TDateTime value);  // "yyyy-mm-dd hh:nn:ss"

// A query value for the update server: UTF-8, then Base64, then percent-encoding of the
// reserved URL characters and of '%'. Empty in, empty out.
QString UrlEncode(const QString& value);

// <font COLOR = "#rrggbb">text</font>, with <b>..</b> inside when bold. The colour is a 32-bit
// decimal number, stored signed or unsigned (-65536 and 4294901760 are the same bits), whose low
// 24 bits hold red (high), green and blue; the top byte (alpha) is ignored, and a number without
// one gets the same rule. Empty, "0" or no number gives black.
QString HtmlColorText(const QString& text, const QString& colour, bool bold);
// The 32 bits of a stored colour number as HtmlColorText reads them; 0 for no number.
quint32 ColorNumber(const QString& colour);

// A number in fixed-point form: rounded to `decimals` decimals, with the decimal separator and
// no thousands separator; when the integer part has more digits than `precision`, in scientific
// notation with `precision` significant digits instead ("1.00E+03"). The separator is the
// user's (the system locale's) unless one is given.
//   FloatToStrF(8.5, 3, 2, QLatin1Char(','))  -> "8,50"
//   FloatToStrF(27, 10, 0)                    -> "27"
QString FloatToStrF(double value, int precision, int decimals, QChar decimalSeparator);
QString FloatToStrF(double value, int precision, int decimals);

// Cuts text at every character of delimiters; a run of delimiters is one cut, and none at
// either end makes an item. Each piece is trimmed (see TrimBlanks) and kept even when that
// leaves it empty. Either argument empty: no items.
QStringList SplitText(const QString& text, const QString& delimiters);

// Deletes the files directly in a folder below the program folder; sub-folders and whatever
// cannot be deleted stay. Never reports.
void ClearFolder(const QString& folder);

// Blanks and control characters (everything up to U+0020) removed from both ends / the end.
QString TrimBlanks(const QString& text);
QString TrimBlanksRight(const QString& text);

// The file's own name in a path: the last non-empty piece between separators, where both a
// backslash (the paths other clients send) and "/" (local paths here) separate; the whole text
// when it holds neither; empty for an empty text or one of separators only. C:\docs\plan.docx
// and /home/ona/plan.docx both give plan.docx.
QString FileNameFromPath(const QString& path);

// True for an object name of the file store that stays within the folder it is joined to: not
// empty, not "." or "..", no "/" or "\\", no control character. Names other clients wrote into the
// database are checked with it before any transfer or deletion; "a..b.pdf" is plain.
bool IsPlainObjectName(const QString& name);

// A date-time in a Qt date-time format, the names of months and days in the program's language
// (App().LanguageCode, or the code given: "LT-LT" Lithuanian, "EN-GB" British English, another
// "xx-YY" code its own locale). Lithuanian dates take the month's form that follows a year:
//   DateWithMonthName(day, "yyyy 'm.' MMMM d 'd.'")       -> "2026 m. gruodžio 13 d."
//   DateWithMonthName(day, "yyyy MMMM d   hh:mm", "EN-GB") -> "2026 December 13   08:05"
QString DateWithMonthName(TDateTime value, const QString& format);
QString DateWithMonthName(TDateTime value, const QString& format, const QString& languageCode);

}  // namespace Global
