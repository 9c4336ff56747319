// The statement builder on the server: hostile texts come back exactly as they were bound (what
// each bind writes is tested without a server in sqlstatement_binds_test.cpp).
#include "core/db/Sqlstatement.h"
#include "db_fixture.h"
#include "support/HostileStrings.h"

namespace {

class HostileStatementTexts : public dbtest::DbTest {};

TEST_F(HostileStatementTexts, ComeBackFromTheServerAsTheyWereBound) {
    for (const auto& [name, text] : testenv::HostileTexts()) {
        if (!testenv::FitsUtf8mb3(text)) continue;
        SCOPED_TRACE(name);
        const QString sql = SqlStatement(QStringLiteral("SELECT {one}, {lines}, {escaped}, {id};"))
                                .Text("one", *Conn, text)
                                .TextKeepingLineBreaks("lines", *Conn, text)
                                .Text("escaped", EscapedText::KeepingLineBreaks(*Conn, text))
                                .Int("id", 7)
                                .Sql();
        TMySQLQuery query(Conn.get());
        ASSERT_TRUE(query.Open(sql));
        ASSERT_FALSE(query.Eof());
        EXPECT_EQ(query.AsWideString(0), text);
        EXPECT_EQ(query.AsWideString(1), text);
        EXPECT_EQ(query.AsWideString(2), text);
        EXPECT_EQ(query.AsInteger(3), 7);
    }
}

}  // namespace
