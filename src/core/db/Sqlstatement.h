#pragma once
// One way to write a statement: the whole statement as one raw string with named holes, and
// each value put into its hole by a bind that says what kind of value it is.
//
//   return SqlStatement(R"SQL(
//   SELECT ID FROM kontrolinis_darbas
//   WHERE MokytojoID = {teacher} AND KontrolinioData = {day} AND Komentaras = {comment};)SQL")
//       .Int("teacher", teacherId)                  // decimal digits
//       .Date("day", day)                           // 'yyyy-mm-dd'
//       .Text("comment", connection, comment)       // escaped by the connection, between quotes
//       .Sql();
//
// A hole is a name of letters, digits and "_" between braces ("{register}"); any other brace is
// text of the statement. A hole may stand several times; each is filled with the same value.
// The values go in in one pass over the statement, so a value is never read as a hole: a typed
// text that holds "{register}", quotes or backslashes stays that text.
//
// What each bind writes:
//   Int                    the integer in decimal ("-12")
//   Date, Time, DateTime   'yyyy-mm-dd', 'hh:nn:ss', 'yyyy-mm-dd hh:nn:ss', between quotes
//   Text                   the connection's Escape (one line), between quotes
//   TextKeepingLineBreaks  the connection's EscapeKeepLineBreaks (line breaks stay), between quotes
//   Text of an EscapedText a text escaped by the connection earlier, between quotes
//   IdList                 numbers joined by "," (a text of digits and single commas only)
//   Fragment               SQL the program builds itself (a CASE text, a name expression, a
//                          condition made by another SqlStatement), as it is
//
// Binding a name the statement has no hole for, binding a hole twice, and a hole left unbound when
// the statement is taken are programming errors: std::logic_error, so that a test of the
// statement fails and no half-filled text reaches the server. A value that cannot be bound (an
// ID list holding anything but digits and commas, a text the connection could not escape) throws
// std::invalid_argument: the Guarded body that sends the statement logs it and returns its
// failure value, and nothing is sent.
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <utility>
#include <vector>

#include "platform/DateTime.h"

class TAbsDBConnect;

// A typed text escaped by the connection for a quoted SQL literal, made where the text is typed
// and bound later (SqlStatement::Text).
class EscapedText {
public:
    // Line feeds and carriage returns stay as they are (a title may hold several lines).
    static EscapedText KeepingLineBreaks(TAbsDBConnect& connection, const QString& text);
    const QString& Sql() const { return Value; }

private:
    explicit EscapedText(QString value) : Value(std::move(value)) {}
    QString Value;
};

class SqlStatement {
public:
    explicit SqlStatement(QString statement);

    SqlStatement& Int(const char* hole, qint64 value);
    SqlStatement& Date(const char* hole, TDateTime day);
    SqlStatement& Date(const char* hole, const QDate& day);
    SqlStatement& Time(const char* hole, TDateTime time);
    SqlStatement& Time(const char* hole, const QTime& time);
    SqlStatement& DateTime(const char* hole, TDateTime at);
    SqlStatement& Text(const char* hole, TAbsDBConnect& connection, const QString& text);
    SqlStatement& TextKeepingLineBreaks(const char* hole, TAbsDBConnect& connection, const QString& text);
    SqlStatement& Text(const char* hole, const EscapedText& text);
    SqlStatement& IdList(const char* hole, const QString& ids);
    SqlStatement& IdList(const char* hole, const QList<int>& ids);
    SqlStatement& IdList(const char* hole, const std::vector<int>& ids);
    SqlStatement& Fragment(const char* hole, const QString& sql);

    // The statement with every hole filled.
    QString Sql() const;

    // Whether a text is what IdList takes: digits in runs separated by single commas ("12,5,7"),
    // or nothing.
    static bool IsIdList(const QString& ids);

private:
    struct Hole {
        qsizetype At = 0;      // of the "{"
        qsizetype Length = 0;  // with both braces
        QString Name;
        int Value = -1;  // index into Values; -1 while unbound
    };

    SqlStatement& Bind(const char* hole, QString value);

    QString Statement;
    std::vector<Hole> Holes;
    std::vector<QString> Values;
};

// The columns a write stores, each with its value as SQL (a bound SqlStatement's text, a number,
// NOW()), in order: the same list written as an insert's columns and values, so that the insert
// can select its row under a condition, or as an update's assignments.
//
//   SqlColumns columns;
//   columns.Add("Pavadinimas", SqlStatement(QStringLiteral("{title}")).Text("title", connection, title).Sql());
//   SqlStatement("INSERT INTO t ({columns}) SELECT {values} FROM DUAL WHERE {active};")
//       .Fragment("columns", columns.Names()).Fragment("values", columns.Values())...
//   SqlStatement("UPDATE t SET {assignments} WHERE ID = {id} AND {active};")
//       .Fragment("assignments", columns.Assignments())...
//   SqlStatement("SELECT COUNT(*) FROM t WHERE ID = {id} AND {written};")   // whether it stands so
//       .Fragment("written", columns.Equalities())...
class SqlColumns {
public:
    // column is a name of the program's own.
    SqlColumns& Add(const char* column, const QString& valueSql);
    bool IsEmpty() const { return Columns.empty(); }
    QString Names() const;        // "a, b"
    QString Values() const;       // the values in the same order
    QString Assignments() const;  // "a = 1, b = 'x'"
    // "BINARY a = 1 AND BINARY b = 'x'": each column holds its value as written, byte for byte (a
    // letter's case and trailing spaces count, which the columns' collation ignores); "1" for none.
    QString Equalities() const;

private:
    std::vector<std::pair<QString, QString>> Columns;
};
