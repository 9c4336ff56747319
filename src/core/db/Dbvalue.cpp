/*
 * Converts the server's text bytes for one cell into int, long double, TDateTime or QVariant,
 * choosing the path by the column's client-library type. A NULL gives 0, empty text or a null
 * variant. A BIT column is read as a big-endian unsigned number. Date and time columns all pass
 * through ParseDateTime, which covers dates, date-times, the zero date and TIME values.
 */
#include "core/db/Dbvalue.h"

#include <mysql.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <limits>

namespace DbValue {
namespace {

// YEAR counts as an integer type, so a year column converts with ToInteger.
bool IsIntegerType(int type) {
    switch (type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_LONGLONG:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_YEAR:
            return true;
        default:
            return false;
    }
}

bool IsFloatType(int type) {
    return type == MYSQL_TYPE_FLOAT || type == MYSQL_TYPE_DOUBLE || type == MYSQL_TYPE_DECIMAL ||
           type == MYSQL_TYPE_NEWDECIMAL;
}

// TIME is listed here as well, so ToInteger refuses it and ToFloat reads it as a fraction of a
// day.
bool IsDateType(int type) {
    return type == MYSQL_TYPE_DATE || type == MYSQL_TYPE_NEWDATE || type == MYSQL_TYPE_DATETIME ||
           type == MYSQL_TYPE_TIMESTAMP || type == MYSQL_TYPE_TIME;
}

// A BIT column arrives as big-endian bytes.
quint64 BitValue(const QByteArray& bytes) {
    // Bytes 0x01 0x02, for example, give 258.
    quint64 v = 0;
    for (char c : bytes) v = (v << 8) | static_cast<unsigned char>(c);
    return v;
}

bool ParseDate(const QByteArray& text, QDate& date) {
    // 'yyyy-mm-dd'; the zero date counts as no date.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
    bool okY = false, okM = false, okD = false;
    const int y = text.left(4).toInt(&okY), m = text.mid(5, 2).toInt(&okM), d = text.mid(8, 2).toInt(&okD);
    if (!okY || !okM || !okD) return false;
    date = QDate(y, m, d);
    return true;
}

// 'hh:mm:ss[.ffffff]' with hours possibly above 23 or negative (a TIME column): days as a fraction.
bool ParseTimeOfDay(const QByteArray& text, double& days) {
    // "-01:30:00" gives 5400 / 86400 = 0.0625 and then -0.0625; the hours are not limited, so
    // "838:59:59" also parses.
    QByteArray t = text.trimmed();
    const bool negative = t.startsWith('-');
    if (negative) t.remove(0, 1);
    const QList<QByteArray> parts = t.split(':');
    if (parts.size() != 3) return false;
    bool okH = false, okM = false, okS = false;
    const double h = parts[0].toDouble(&okH), m = parts[1].toDouble(&okM), s = parts[2].toDouble(&okS);
    if (!okH || !okM || !okS) return false;
    days = (h * 3600.0 + m * 60.0 + s) / 86400.0;
    if (negative) days = -days;
    return true;
}

bool ParseDateTime(const QByteArray& text, TDateTime& value) {
    const QByteArray t = text.trimmed();
    // A '-' at index 4 marks a date; a TIME value has its colons and any sign elsewhere.
    if (t.size() >= 10 && t[4] == '-') {
        QDate date;
        if (!ParseDate(t, date)) return false;
        if (!date.isValid()) {  // '0000-00-00': no date
            value = 0.0;
            // An invalid date is accepted only as the zero date, with value 0; any other
            // impossible date fails.
            return t.startsWith("0000-00-00");
        }
        QTime time(0, 0);
        // A time follows only after "yyyy-mm-dd " and one more character. Only hh:mm:ss is read,
        // so fractional seconds are dropped.
        if (t.size() > 11) {
            time = QTime::fromString(QString::fromLatin1(t.mid(11, 8)), QStringLiteral("hh:mm:ss"));
            if (!time.isValid()) return false;
        }
        value = TDateTime::FromDateTime(QDateTime(date, time, Qt::UTC));  // as written: no daylight-saving gaps
        return true;
    }
    double days = 0.0;
    if (!ParseTimeOfDay(t, days)) return false;
    value = days;
    return true;
}

}  // namespace

bool IsNumeric(const DbField& field) {
    return IsIntegerType(field.Type) || IsFloatType(field.Type) || field.Type == MYSQL_TYPE_BIT;
}

// Only BIT needs special treatment: its bytes are binary and are shown as a decimal number.
QString Text(const DbField& field, const DbCell& cell) {
    if (cell.IsNull) return {};
    if (field.Type == MYSQL_TYPE_BIT) return QString::number(BitValue(cell.Bytes));
    return QString::fromUtf8(cell.Bytes);
}

// Integer text is tried first; if that fails, a finite double with no fraction inside int range is
// accepted, so "-3.0" gives -3 and "12.5" fails.
bool ParseWholeNumber(const QByteArray& text, int& value) {
    const QByteArray t = text.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (ok) {
        // The range is checked before narrowing, so "3000000000" fails instead of wrapping.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        value = static_cast<int>(n);
        return true;
    }
    // A DECIMAL with a zero fraction ("12.000") is still a whole number.
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(d);
    return true;
}

bool ToInteger(const DbField& field, const DbCell& cell, int& value) {
    if (cell.IsNull) {
        value = 0;
        return true;
    }
    if (field.Type == MYSQL_TYPE_BIT) {
        const quint64 v = BitValue(cell.Bytes);
        if (v > static_cast<quint64>(std::numeric_limits<int>::max())) return false;
        value = static_cast<int>(v);
        return true;
    }
    // Dates are refused rather than given as day counts; use ToFloat for those.
    if (IsDateType(field.Type)) return false;
    if (IsFloatType(field.Type)) {
        bool ok = false;
        const double d = cell.Bytes.toDouble(&ok);
        if (!ok) return false;
        // "2.5" gives 2 and "3.5" gives 4.
        const double r = std::nearbyint(d);  // to nearest, ties to even
        if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) return false;
        value = static_cast<int>(r);
        return true;
    }
    bool ok = false;
    // An integer column must hold exact integer text; any other text fails.
    const qlonglong n = cell.Bytes.trimmed().toLongLong(&ok);
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(n);
    return true;
}

bool ToFloat(const DbField& field, const DbCell& cell, long double& value) {
    if (cell.IsNull) {
        value = 0;
        return true;
    }
    if (field.Type == MYSQL_TYPE_BIT) {
        value = static_cast<long double>(BitValue(cell.Bytes));
        return true;
    }
    if (IsDateType(field.Type)) {
        TDateTime dt;
        // The result is the TDateTime day value, which is 0 for the zero date and a signed
        // fraction of a day for TIME.
        if (!ParseDateTime(cell.Bytes, dt)) return false;
        value = dt.Val();
        return true;
    }
    // The server writes numbers with "." whatever the client's locale is.
    bool ok = false;
    // The text is parsed as a double, so the extra precision of long double is never used.
    const double d = cell.Bytes.trimmed().toDouble(&ok);
    if (!ok) return false;
    value = d;
    return true;
}

bool ToDateTime(const DbField& field, const DbCell& cell, TDateTime& value) {
    if (cell.IsNull) {
        value = 0.0;
        return true;
    }
    // Numeric and BIT columns are refused; a text column holding a date string still parses.
    if (IsNumeric(field)) return false;
    return ParseDateTime(cell.Bytes, value);
}

// An integer that fits in int becomes an int; a larger one becomes qlonglong or qulonglong (an
// unsigned 3000000000 stays qulonglong). Text that fails to parse falls back to a string, and
// dates become QTime, QDate or QDateTime by type.
QVariant ToVariant(const DbField& field, const DbCell& cell) {
    if (cell.IsNull) return {};
    if (field.Type == MYSQL_TYPE_BIT) return QVariant::fromValue(static_cast<qulonglong>(BitValue(cell.Bytes)));
    if (IsIntegerType(field.Type)) {
        bool ok = false;
        if (field.Flags & UNSIGNED_FLAG) {
            const qulonglong u = cell.Bytes.toULongLong(&ok);
            if (ok)
                return u <= static_cast<qulonglong>(std::numeric_limits<int>::max()) ? QVariant(static_cast<int>(u))
                                                                                     : QVariant(u);
        } else {
            const qlonglong n = cell.Bytes.toLongLong(&ok);
            if (ok)
                return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()
                           ? QVariant(static_cast<int>(n))
                           : QVariant(n);
        }
        return Text(field, cell);
    }
    if (IsFloatType(field.Type)) {
        bool ok = false;
        const double d = cell.Bytes.toDouble(&ok);
        return ok ? QVariant(d) : QVariant(Text(field, cell));
    }
    if (IsDateType(field.Type)) {
        TDateTime dt;
        if (!ParseDateTime(cell.Bytes, dt)) return Text(field, cell);
        if (field.Type == MYSQL_TYPE_TIME) return QVariant(dt.Time());
        if (field.Type == MYSQL_TYPE_DATE || field.Type == MYSQL_TYPE_NEWDATE) return QVariant(dt.Date());
        return QVariant(dt.DateTime());
    }
    const bool binaryBlob =
        field.Charset == 63 && (field.Type == MYSQL_TYPE_BLOB || field.Type == MYSQL_TYPE_TINY_BLOB ||
                                field.Type == MYSQL_TYPE_MEDIUM_BLOB || field.Type == MYSQL_TYPE_LONG_BLOB);
    // Only binary BLOB columns keep raw bytes; text BLOB columns, with a real character set, are
    // decoded as UTF-8 below.
    if (binaryBlob) return QVariant(cell.Bytes);
    return Text(field, cell);
}

}  // namespace DbValue
