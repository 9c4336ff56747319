/*
 * Builds SQL text from a template with named {hole} markers. The constructor records each hole's
 * position and name. Each Bind variant formats one value and attaches it to every hole of that
 * name: numbers bare, dates, times and escaped text in single quotes, and ID lists and fragments
 * as given. Sql() may only be called once every hole is bound. SqlColumns collects column/value
 * pairs and joins them for INSERT and UPDATE lists or WHERE conditions.
 */
#include "core/db/Sqlstatement.h"

#include <QStringList>
#include <stdexcept>

#include "core/GlobalFormats.h"
#include "core/db/Tabsdbconnect.h"

namespace {

bool IsHoleStart(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           c == QLatin1Char('_');
}

bool IsHoleLetter(QChar c) {
    return IsHoleStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Adds only the quotes: the text must already be escaped or be a date or time string without
// quotes.
QString Quoted(const QString& text) {
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// A non-empty text whose escaped form came back empty: the connection failed to escape it.
QString EscapedOrThrow(const char* hole, const QString& text, const QString& escaped) {
    // An empty text is accepted and becomes ''.
    if (escaped.isEmpty() && !text.isEmpty())
        throw std::invalid_argument("SqlStatement: the text for {" + std::string(hole) + "} could not be escaped");
    return escaped;
}

template <typename Ids>
QString JoinedIds(const Ids& ids) {
    QString joined;
    // {3, 5} gives "3,5"; an empty container gives an empty string.
    for (const int id : ids) {
        if (!joined.isEmpty()) joined += QLatin1Char(',');
        joined += QString::number(id);
    }
    return joined;
}

}  // namespace

EscapedText EscapedText::KeepingLineBreaks(TAbsDBConnect& connection, const QString& text) {
    // The result reaches a statement through Text(hole, EscapedText), which quotes it without
    // escaping it again.
    return EscapedText(connection.EscapeKeepLineBreaks(text));
}

SqlStatement::SqlStatement(QString statement) : Statement(std::move(statement)) {
    // A hole is '{', a letter or underscore, then letters, digits or underscores, then '}'. "{1}"
    // and "{ a}" stay literal text. Scanning resumes at at + 1, so in "{{a}" the hole found is
    // "{a}". Holes are recorded in ascending position, which Sql() relies on.
    for (qsizetype at = Statement.indexOf(QLatin1Char('{')); at >= 0;
         at = Statement.indexOf(QLatin1Char('{'), at + 1)) {
        qsizetype end = at + 1;
        if (end >= Statement.size() || !IsHoleStart(Statement.at(end))) continue;
        while (end < Statement.size() && IsHoleLetter(Statement.at(end))) ++end;
        if (end >= Statement.size() || Statement.at(end) != QLatin1Char('}')) continue;
        // For "id = {id}": At 5, Length 4, Name "id", and Value -1 until bound.
        Holes.push_back({at, end + 1 - at, Statement.mid(at + 1, end - at - 1), -1});
    }
}

SqlStatement& SqlStatement::Bind(const char* hole, QString value) {
    bool found = false;
    // Every hole sharing the name gets the same value index, so "{a} OR {a}" takes one Bind. A
    // name with no hole, or one bound twice, throws.
    const int index = static_cast<int>(Values.size());
    for (Hole& h : Holes) {
        if (h.Name != QLatin1String(hole)) continue;
        if (h.Value >= 0) throw std::logic_error("SqlStatement: {" + std::string(hole) + "} is bound twice");
        h.Value = index;
        found = true;
    }
    if (!found) throw std::logic_error("SqlStatement: the statement has no hole {" + std::string(hole) + "}");
    Values.push_back(std::move(value));
    return *this;
}

// Numbers go in unquoted.
SqlStatement& SqlStatement::Int(const char* hole, qint64 value) {
    return Bind(hole, QString::number(value));
}

SqlStatement& SqlStatement::Date(const char* hole, TDateTime day) {
    return Bind(hole, Quoted(Global::SqlDate(day)));
}

SqlStatement& SqlStatement::Date(const char* hole, const QDate& day) {
    return Bind(hole, Quoted(day.toString(QStringLiteral("yyyy-MM-dd"))));
}

SqlStatement& SqlStatement::Time(const char* hole, TDateTime time) {
    return Bind(hole, Quoted(Global::SqlTime(time)));
}

SqlStatement& SqlStatement::Time(const char* hole, const QTime& time) {
    return Bind(hole, Quoted(time.toString(QStringLiteral("HH:mm:ss"))));
}

SqlStatement& SqlStatement::DateTime(const char* hole, TDateTime at) {
    return Bind(hole, Quoted(Global::SqlDateTime(at)));
}

SqlStatement& SqlStatement::Text(const char* hole, TAbsDBConnect& connection, const QString& text) {
    return Bind(hole, Quoted(EscapedOrThrow(hole, text, connection.Escape(text))));
}

SqlStatement& SqlStatement::TextKeepingLineBreaks(const char* hole, TAbsDBConnect& connection, const QString& text) {
    return Bind(hole, Quoted(EscapedOrThrow(hole, text, connection.EscapeKeepLineBreaks(text))));
}

SqlStatement& SqlStatement::Text(const char* hole, const EscapedText& text) {
    return Bind(hole, Quoted(text.Sql()));
}

bool SqlStatement::IsIdList(const QString& ids) {
    // Accepts "" and "1,22,3". It rejects "1," (the comma clears digitBefore and nothing sets it
    // again), ",1", "1,,2" and any spaces.
    bool digitBefore = false;
    for (const QChar c : ids) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digitBefore = true;
        } else if (c == QLatin1Char(',') && digitBefore) {
            digitBefore = false;
        } else {
            return false;
        }
    }
    return ids.isEmpty() || digitBefore;
}

SqlStatement& SqlStatement::IdList(const char* hole, const QString& ids) {
    if (!IsIdList(ids))
        throw std::invalid_argument("SqlStatement: {" + std::string(hole) + "} takes only numbers separated by commas");
    return Bind(hole, ids);
}

SqlStatement& SqlStatement::IdList(const char* hole, const QList<int>& ids) {
    return Bind(hole, JoinedIds(ids));
}

SqlStatement& SqlStatement::IdList(const char* hole, const std::vector<int>& ids) {
    return Bind(hole, JoinedIds(ids));
}

// Inserted verbatim, neither quoted nor escaped.
SqlStatement& SqlStatement::Fragment(const char* hole, const QString& sql) {
    return Bind(hole, sql);
}

SqlColumns& SqlColumns::Add(const char* column, const QString& valueSql) {
    Columns.emplace_back(QString::fromLatin1(column), valueSql);
    return *this;
}

QString SqlColumns::Names() const {
    QStringList names;
    for (const auto& [name, value] : Columns) names << name;
    return names.join(QStringLiteral(", "));
}

QString SqlColumns::Values() const {
    QStringList values;
    for (const auto& [name, value] : Columns) values << value;
    return values.join(QStringLiteral(", "));
}

QString SqlColumns::Assignments() const {
    QStringList assignments;
    for (const auto& [name, value] : Columns) assignments << name + QStringLiteral(" = ") + value;
    return assignments.join(QStringLiteral(", "));
}

QString SqlColumns::Equalities() const {
    // With no columns the condition is "1", which is always true, so a WHERE clause built from it
    // stays valid.
    if (Columns.empty()) return QStringLiteral("1");
    QStringList equalities;
    for (const auto& [name, value] : Columns)
        equalities << QStringLiteral("BINARY ") + name + QStringLiteral(" = ") + value;
    return equalities.join(QStringLiteral(" AND "));
}

QString SqlStatement::Sql() const {
    // The first pass throws on any unbound hole before building anything and computes the final
    // length. For "id = {id}" with "42" it gives 9 + 2 - 4 = 7.
    qsizetype size = Statement.size();
    for (const Hole& h : Holes) {
        if (h.Value < 0) throw std::logic_error("SqlStatement: {" + h.Name.toStdString() + "} is not bound");
        size += Values[static_cast<size_t>(h.Value)].size() - h.Length;
    }
    QString sql;
    sql.reserve(size);
    qsizetype at = 0;
    for (const Hole& h : Holes) {
        // Copies the literal text between the previous hole and this one, then the hole's value.
        sql += QStringView(Statement).mid(at, h.At - at);
        sql += Values[static_cast<size_t>(h.Value)];
        at = h.At + h.Length;
    }
    sql += QStringView(Statement).mid(at);
    return sql;
}
