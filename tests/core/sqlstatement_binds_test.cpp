// The statement builder: what each bind writes, that a value is never read as a hole, the ID
// lists and failed escapes it refuses, and the misuses it reports (hostile texts on the server in
// sqlstatement_test.cpp).
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/db/Sqlstatement.h"
#include "core/db/Tmysqlconnect.h"

namespace {

// A connection whose escaping fails, as TMySQLConnect::Escape does when it cannot finish.
class FailingEscape : public TMySQLConnect {
public:
    // Built with no server, like the plain connections below, whose escaping the expectations show
    // working without one. Both escape overrides return an empty string for any input.
    FailingEscape() : TMySQLConnect(nullptr, QString()) {}
    QString Escape(const QString&) override { return QString(); }
    QString EscapeKeepLineBreaks(const QString&) override { return QString(); }
};

// Each bind fills a template that uses {v} twice, so every case also proves one value fills all
// holes of its name.
TEST(SqlStatement, EachKindOfValueIsWrittenInItsOwnForm) {
    TMySQLConnect connection(nullptr, QString());
    // Its 700 milliseconds never appear: Time and DateTime write whole seconds. QTime(23, 0, 1,
    // 999) below shows the fraction is cut, not rounded.
    const TDateTime at = TDateTime::Encode(2024, 3, 5, 8, 5, 9, 700);
    const struct {
        const char* name;
        std::function<SqlStatement&(SqlStatement&)> bind;
        QString written;
    } cases[] = {
        {"an integer", [](SqlStatement& s) -> SqlStatement& { return s.Int("v", 4000000000LL); }, "4000000000"},
        {"a negative integer", [](SqlStatement& s) -> SqlStatement& { return s.Int("v", -7); }, "-7"},
        {"a date", [&](SqlStatement& s) -> SqlStatement& { return s.Date("v", at); }, "'2024-03-05'"},
        {"a date before year 1000", [](SqlStatement& s) -> SqlStatement& { return s.Date("v", QDate(999, 1, 2)); },
         "'0999-01-02'"},
        {"a time", [&](SqlStatement& s) -> SqlStatement& { return s.Time("v", at); }, "'08:05:09'"},
        {"a time of day", [](SqlStatement& s) -> SqlStatement& { return s.Time("v", QTime(23, 0, 1, 999)); },
         "'23:00:01'"},
        {"a date-time", [&](SqlStatement& s) -> SqlStatement& { return s.DateTime("v", at); }, "'2024-03-05 08:05:09'"},
        {"a one-line text", [&](SqlStatement& s) -> SqlStatement& { return s.Text("v", connection, "O'Brien\r\n\\-"); },
         "'O\\'Brien\\\r\\\n\\\\\\-'"},
        {"a text keeping its line breaks",
         [&](SqlStatement& s) -> SqlStatement& { return s.TextKeepingLineBreaks("v", connection, "O'Brien\r\n"); },
         "'O\\'Brien\r\n'"},
        {"an escaped text",
         [&](SqlStatement& s) -> SqlStatement& {
             // EscapedText is escaped before binding, so the bind only adds quotes; the double
             // quote is escaped but the line break is kept.
             return s.Text("v", EscapedText::KeepingLineBreaks(connection, "a\"b\nc"));
         },
         "'a\\\"b\nc'"},
        {"an empty text", [&](SqlStatement& s) -> SqlStatement& { return s.Text("v", connection, QString()); }, "''"},
        {"an ID list", [](SqlStatement& s) -> SqlStatement& { return s.IdList("v", QStringLiteral("12,5,7")); },
         "12,5,7"},
        {"numbers as an ID list",
         [](SqlStatement& s) -> SqlStatement& {
             // Numbers bound as a list may be zero or negative, unlike a text list, which refuses
             // -1.
             return s.IdList("v", QList<int>{0, 4, -2});
         },
         "0,4,-2"},
        {"no numbers", [](SqlStatement& s) -> SqlStatement& { return s.IdList("v", std::vector<int>{}); }, ""},
        {"a fragment",
         [](SqlStatement& s) -> SqlStatement& { return s.Fragment("v", "CASE k.Klase WHEN 1 THEN 'I' END"); },
         "CASE k.Klase WHEN 1 THEN 'I' END"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SqlStatement statement(QStringLiteral("SELECT {v} AS a, ({v}) AS b;"));
        EXPECT_EQ(c.bind(statement).Sql(), "SELECT " + c.written + " AS a, (" + c.written + ") AS b;");
    }
}

TEST(SqlStatement, AValueIsNeverReadAsAHole) {
    TMySQLConnect connection(nullptr, QString());
    // The bound text and fragments name each other's holes, and {id} is bound after values
    // containing it, so any rescan of inserted values would show here.
    const QString text = QStringLiteral("{name} {id} '{name}' \\{id\\} \\");
    const QString sql = SqlStatement(QStringLiteral("UPDATE t SET a = {name}, b = {name2}, c = {id} WHERE {where};"))
                            .Text("name", connection, text)
                            .Fragment("name2", QStringLiteral("'{id}'"))
                            .Int("id", 5)
                            .Fragment("where", QStringLiteral("x = '{name}'"))
                            .Sql();
    EXPECT_EQ(sql, "UPDATE t SET a = '" + connection.Escape(text) + "', b = '{id}', c = 5 WHERE x = '{name}';");
    // Pins the escaped form so the first check cannot pass with an escape that dropped or changed
    // the braces.
    EXPECT_EQ(connection.Escape(text), "{name} {id} \\'{name}\\' \\\\{id\\\\} \\\\");
    // Braces around anything but a name are the statement's own text.
    EXPECT_EQ(SqlStatement(QStringLiteral("{} { a} {1a} {a-b} {a {b} }")).Int("b", 2).Sql(),
              "{} { a} {1a} {a-b} {a 2 }");
}

TEST(SqlStatement, RefusesAnIdListWithAnythingButNumbersAndCommasAndATextItCouldNotEscape) {
    // Only digits with single commas between them are accepted. Spaces, signs, decimals, hex and
    // exponent forms, and leading, trailing or doubled commas are all refused.
    for (const char* ids :
         {"1;DROP TABLE t", "1 ", " 1", "1, 2", "1,", ",1", "1,,2", "-1", "1.5", "0x1F", "1e3", "1) OR (1=1", "'1'"}) {
        SqlStatement statement(QStringLiteral("SELECT * FROM t WHERE ID IN ({ids});"));
        EXPECT_THROW(statement.IdList("ids", QString::fromLatin1(ids)), std::invalid_argument) << ids;
    }
    SqlStatement arabicDigits(QStringLiteral("{ids}"));
    // Digits outside ASCII are refused too, although Unicode counts them as digits.
    EXPECT_THROW(arabicDigits.IdList("ids", QString::fromUtf8("١٢")), std::invalid_argument);
    // An empty list is accepted and written as nothing, as is a single 0.
    for (const char* ids : {"", "0", "12,5,7"})
        EXPECT_EQ(SqlStatement(QStringLiteral("({ids})")).IdList("ids", QString::fromLatin1(ids)).Sql(),
                  "(" + QString::fromLatin1(ids) + ")");

    // An empty escape result for a non-empty text is taken as failure and thrown as
    // invalid_argument, for both text binds.
    FailingEscape failing;
    SqlStatement statement(QStringLiteral("SELECT {a}, {b};"));
    EXPECT_THROW(statement.Text("a", failing, QStringLiteral("x")), std::invalid_argument);
    EXPECT_THROW(statement.TextKeepingLineBreaks("b", failing, QStringLiteral("x")), std::invalid_argument);
    // An empty text escapes to nothing: not a failure.
    EXPECT_EQ(SqlStatement(QStringLiteral("SELECT {a};")).Text("a", failing, QString()).Sql(), "SELECT '';");
}

TEST(SqlStatement, AnUnboundTwiceBoundOrUnknownHoleIsAProgrammingError) {
    // Binding only {id} leaves {owner} open, which Sql reports by throwing instead of returning a
    // statement with a hole.
    SqlStatement unbound(QStringLiteral("DELETE FROM t WHERE ID = {id} AND Owner = {owner};"));
    unbound.Int("id", 1);
    EXPECT_THROW(unbound.Sql(), std::logic_error);

    SqlStatement twice(QStringLiteral("DELETE FROM t WHERE ID = {id};"));
    twice.Int("id", 1);
    // A second bind of the same name throws at the bind itself, not later in Sql.
    EXPECT_THROW(twice.Int("id", 2), std::logic_error);

    SqlStatement unknown(QStringLiteral("DELETE FROM t WHERE ID = {id};"));
    // Names match case-sensitively, so ID is not id. The bind throws and {id} stays unbound, which
    // makes Sql throw as well.
    EXPECT_THROW(unknown.Int("ID", 1), std::logic_error);
    EXPECT_THROW(unknown.Sql(), std::logic_error);
}

}  // namespace
