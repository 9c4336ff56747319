// The data layer where no server is needed: escaping, counting the statements of a text, and a
// query made without a connection.
#include <gtest/gtest.h>

#include "core/db/Mysqldatabase.h"
#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"

namespace {

// NUL and SUB are built from code points so the cases can put them inside a QString; a zero
// written into a string literal would end the text there.
const QChar NUL(0);
const QChar SUB(26);

// Each case gives the input, what Escape must return and what EscapeKeepLineBreaks must return.
// The two differ only on \n and \r, which only Escape prefixes. Both also prefix '-', quotes,
// backslash, NUL and SUB, but leave %, _, ; and non-ASCII letters as they are. Empty input stays
// empty.
TEST(DbEscape, WritesBackslashBeforeEachSpecialCharacter) {
    TMySQLConnect conn(nullptr, QString());  // escaping needs no server
    struct Case {
        QString In, Escaped, KeepingLineBreaks;
    } cases[] = {
        {"O'Brien - a\\b", "O\\'Brien \\- a\\\\b", "O\\'Brien \\- a\\\\b"},
        {"a\nb", "a\\\nb", "a\nb"},
        {"a\r\nb", "a\\\r\\\nb", "a\r\nb"},
        {"say \"hi\"", "say \\\"hi\\\"", "say \\\"hi\\\""},
        {QString("x") + NUL + SUB, QString("x\\") + NUL + "\\" + SUB, QString("x\\") + NUL + "\\" + SUB},
        {"ąčęėįšųūž %_;", "ąčęėįšųūž %_;", "ąčęėįšųūž %_;"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(conn.Escape(c.In), c.Escaped) << c.In.toStdString();
        EXPECT_EQ(conn.EscapeKeepLineBreaks(c.In), c.KeepingLineBreaks) << c.In.toStdString();
    }
}

TEST(DbStatementSplit, CountsStatementsOutsideQuotesAndComments) {
    struct Case {
        const char* Sql;
        int Statements;
    } cases[] = {
        {"SELECT 1", 1},
        {"SELECT 1;", 1},
        {"SET @A = 1; SET @B = 'x;y'; ", 2},
        {"SELECT 'it\\'s; here', \"a;b\", `c;d`", 1},
        {"SELECT 1 -- ; not one\n; SELECT 2", 2},
        {"SELECT 1 # ;\n", 1},
        {"SELECT /* ; */ 1", 1},
        {" ; ;", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MySqlDatabase::CountStatements(c.Sql), c.Statements) << c.Sql;
}

// A query with no connection must answer each reader with its failure value: -1, an empty text,
// Eof true, or a -1 variant. Next, First and SetResultSetNo must simply return.
TEST(DbQueryWithoutConnection, AnswersEveryOperationWithItsFailureValue) {
    auto* q = new TMySQLQuery(nullptr);
    EXPECT_FALSE(q->IsValid());
    EXPECT_FALSE(q->Open("SELECT 1"));
    EXPECT_FALSE(q->Reopen("SELECT 1", nullptr));
    EXPECT_FALSE(q->ExecSQL("SELECT 1"));
    EXPECT_TRUE(q->Eof());
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_FALSE(q->IsActive());
    EXPECT_EQ(q->RecordCount(), -1);
    EXPECT_EQ(q->FieldCount(), -1);
    EXPECT_EQ(q->RowsAffected(), -1);
    EXPECT_EQ(q->AsInteger("ID"), -1);
    EXPECT_EQ(q->AsInteger(0), -1);
    EXPECT_EQ(static_cast<double>(q->AsFloat("ID")), -1.0);
    EXPECT_EQ(q->AsString("ID"), QByteArray());
    EXPECT_EQ(q->AsWideString(0), QString());
    EXPECT_EQ(q->AsDateTime("ID").Val(), -1.0);
    EXPECT_EQ(q->AsVariant("ID"), QVariant(-1));
    EXPECT_EQ(q->FieldName(0), QString());
    EXPECT_FALSE(q->SetSortFieldNames("ID"));
    q->Next();
    q->First();
    q->SetResultSetNo(1);
    // The query was made with new and is handed to DeleteQuery, as nullptr is after it, to show
    // that both are accepted.
    DeleteQuery(q);
    DeleteQuery(nullptr);
}

}  // namespace
