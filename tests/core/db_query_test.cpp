/*
 * These tests check TMySQLQuery against the live test database. Each test starts with three rows
 * of t_items inserted as administrator and a query Q on the fixture's connection. Row 1 fills
 * every column, row 2 only Name, and row 3 holds negatives, the date 1899-12-30, a negative time
 * and an empty note. The tests cover readers by name and by column number, their failure values,
 * 8-bit text, navigation, failed statements, result sets of a procedure call, client-side sorting
 * and the Qt model that mirrors the result.
 */
#include <gtest/gtest.h>
#include <QDate>
#include <QTableView>

#include "db_fixture.h"

using dbtest::DbTest;

namespace {

class DbQueryTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // IDs are given explicitly so tests can select single rows. The C++ text 'a\\nb' reaches
        // the server as an SQL escape, so Note of row 1 holds a real line break.
        ASSERT_TRUE(
            testenv::RootSql(Db(),
                             "DELETE FROM t_items; INSERT INTO t_items "
                             "(ID, Name, Qty, Price, Day, At, Tm, Note) VALUES "
                             "(1, 'Žemaitė', 3, 12.50, '2024-09-02', '2024-09-02 08:15:30', '08:00:00', 'a\\nb'),"
                             "(2, 'Ąžuolas', NULL, NULL, NULL, NULL, NULL, NULL),"
                             "(3, 'Ona', -4, -0.50, '1899-12-30', '2000-01-01 00:00:00', '-01:30:00', '');"));
        Q = std::make_unique<TMySQLQuery>(Conn.get());
        ASSERT_TRUE(Q->IsValid());
    }
    std::unique_ptr<TMySQLQuery> Q;
};

TEST_F(DbQueryTest, ReadersConvertEachColumnType) {
    ASSERT_TRUE(Q->Open("SELECT ID, Name, Qty, Price, Day, At, Tm, Note FROM t_items WHERE ID = 1"));
    EXPECT_EQ(Q->AsInteger("ID"), 1);
    EXPECT_EQ(Q->AsInteger("Qty"), 3);
    EXPECT_EQ(Q->AsInteger("Price"), 12);  // rounded, ties to even
    EXPECT_EQ(static_cast<double>(Q->AsFloat("Price")), 12.5);
    EXPECT_EQ(Q->AsInteger("Name"), -1);  // not a number
    EXPECT_EQ(Q->AsWideString("Name"), "Žemaitė");
    EXPECT_EQ(Q->AsWideString("Note"), "a\nb");
    EXPECT_EQ(Q->AsWideString("Price"), "12.50");
    EXPECT_EQ(Q->AsDateTime("Day"), TDateTime::Encode(2024, 9, 2));
    // Day is compared exactly; At uses a tolerance because its time of day is a floating fraction
    // added to the day.
    EXPECT_NEAR(Q->AsDateTime("At").Val(), TDateTime::Encode(2024, 9, 2, 8, 15, 30).Val(), 1e-9);
    EXPECT_NEAR(Q->AsDateTime("Tm").Val(), 8.0 / 24.0, 1e-12);  // a time of day is a fraction of a day
    // AsDateTime gives -1 for columns that are not dates or times, whether text (Name) or integer
    // (Qty).
    EXPECT_EQ(Q->AsDateTime("Name").Val(), -1.0);
    EXPECT_EQ(Q->AsDateTime("Qty").Val(), -1.0);
    EXPECT_EQ(Q->AsVariant("ID"), QVariant(1));
    EXPECT_EQ(Q->AsVariant("Price"), QVariant(12.5));
    EXPECT_EQ(Q->AsVariant("Name"), QVariant(QStringLiteral("Žemaitė")));
    EXPECT_EQ(Q->AsVariant("Day"), QVariant(QDate(2024, 9, 2)));
    // By column number the same as by name; a name is found whatever its case.
    for (int i = 0; i < Q->FieldCount(); ++i) {
        const QByteArray name = Q->FieldName(i).toUtf8();
        EXPECT_EQ(Q->AsWideString(i), Q->AsWideString(name.constData())) << name.constData();
        // The name is lowercased here to show that lookup ignores case.
        EXPECT_EQ(Q->AsVariant(i), Q->AsVariant(name.toLower().constData())) << name.constData();
    }

    // NULL reads as 0, an empty text, date-time 0 or a null variant.
    ASSERT_TRUE(Q->Open("SELECT ID, Qty, Price, Day, At, Tm, Note FROM t_items WHERE ID = 2"));
    EXPECT_EQ(Q->AsInteger("Qty"), 0);
    EXPECT_EQ(static_cast<double>(Q->AsFloat("Price")), 0.0);
    EXPECT_EQ(Q->AsWideString("Note"), QString());
    EXPECT_EQ(Q->AsDateTime("Day").Val(), 0.0);
    EXPECT_EQ(Q->AsDateTime("Tm").Val(), 0.0);
    EXPECT_TRUE(Q->AsVariant("Note").isNull());

    // Negative numbers, day 0 and a negative time.
    ASSERT_TRUE(Q->Open("SELECT Qty, Price, Day, Tm FROM t_items WHERE ID = 3"));
    EXPECT_EQ(Q->AsInteger("Qty"), -4);
    // -0.50 is a tie, so rounding to even gives 0.
    EXPECT_EQ(Q->AsInteger("Price"), 0);
    // '1899-12-30' is day 0 of the TDateTime scale, so this real date reads the same as NULL does.
    EXPECT_EQ(Q->AsDateTime("Day").Val(), 0.0);
    // -01:30:00 is -1.5 hours, so -1.5/24 of a day.
    EXPECT_NEAR(Q->AsDateTime("Tm").Val(), -1.5 / 24.0, 1e-12);

    // A column the result lacks gives the failure value, which a real -1 cannot be told from.
    EXPECT_EQ(Q->AsInteger("Missing"), -1);
    EXPECT_EQ(static_cast<double>(Q->AsFloat("Missing")), -1.0);
    EXPECT_EQ(Q->AsWideString("Missing"), QString());
    EXPECT_EQ(Q->AsDateTime("Missing").Val(), -1.0);
    EXPECT_EQ(Q->AsVariant("Missing"), QVariant(-1));
    EXPECT_EQ(Q->AsInteger(99), -1);
    EXPECT_EQ(Q->AsInteger(-1), -1);
}

TEST_F(DbQueryTest, EightBitTextIsWindows1257) {
    // AsString gives 8-bit bytes in a single-byte code page and turns letters the page lacks into
    // '?', while AsWideString keeps every letter.
    ASSERT_TRUE(Q->Open("SELECT 'Žemaitė' AS N, 'ąčęėįšųūž' AS L, 'Жук' AS C"));
    EXPECT_EQ(Q->AsString("N"), QByteArray("\xDE"
                                           "emait"
                                           "\xEB"));
    EXPECT_EQ(Q->AsString("L"), QByteArray("\xE0\xE8\xE6\xEB\xE1\xF0\xF8\xFB\xFE"));
    EXPECT_EQ(Q->AsString("C"), QByteArray("???"));  // letters the code page lacks are lost
    EXPECT_EQ(Q->AsWideString("C"), "Жук");
}

TEST_F(DbQueryTest, FieldNameIsEmptyOutsideTheColumns) {
    ASSERT_TRUE(Q->Open("SELECT ID, Name FROM t_items"));
    ASSERT_EQ(Q->FieldCount(), 2);
    EXPECT_EQ(Q->FieldName(0), "ID");
    EXPECT_EQ(Q->FieldName(1), "Name");
    EXPECT_EQ(Q->FieldName(2), QString());
    EXPECT_EQ(Q->FieldName(-1), QString());
}

TEST_F(DbQueryTest, NavigationVisitsEveryRowOnce) {
    ASSERT_TRUE(Q->Open("SELECT ID FROM t_items ORDER BY ID"));
    // RecordCount is known right after Open, before any row is visited.
    EXPECT_EQ(Q->RecordCount(), 3);
    EXPECT_FALSE(Q->IsEmpty());
    QList<int> seen;
    while (!Q->Eof()) {
        seen << Q->AsInteger("ID");
        Q->Next();
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    Q->First();
    EXPECT_FALSE(Q->Eof());
    EXPECT_EQ(Q->AsInteger("ID"), 1);

    ASSERT_TRUE(Q->Open("SELECT ID FROM t_items WHERE ID < 0"));
    EXPECT_TRUE(Q->IsActive());
    EXPECT_TRUE(Q->IsEmpty());
    EXPECT_TRUE(Q->Eof());
    // An empty result stays active with RecordCount 0. After Close it is -1, which tells "no
    // result" apart from "no rows".
    EXPECT_EQ(Q->RecordCount(), 0);

    Q->Close();
    EXPECT_FALSE(Q->IsActive());
    EXPECT_TRUE(Q->Eof());
    EXPECT_EQ(Q->RecordCount(), -1);
}

TEST_F(DbQueryTest, ColonsInStatementsAreJustText) {
    // Colons are not read as parameter markers, so ':ID' comes back as literal text.
    ASSERT_TRUE(Q->Open("SELECT '08:00:00' AS T, TIME('08:00:00') AS TT, ':ID' AS P"));
    EXPECT_EQ(Q->AsWideString("T"), "08:00:00");
    EXPECT_EQ(Q->AsWideString("P"), ":ID");
    EXPECT_NEAR(Q->AsDateTime("TT").Val(), 8.0 / 24.0, 1e-12);
    ASSERT_TRUE(Q->ExecSQL("UPDATE t_items SET Tm = '09:45:00' WHERE ID = 2"));
    EXPECT_EQ(Q->RowsAffected(), 1);
}

TEST_F(DbQueryTest, FailedStatementLeavesQueryClosedButUsable) {
    ASSERT_TRUE(Q->Open("SELECT ID FROM t_items"));
    // A failed Open also drops the result that was open before it.
    EXPECT_FALSE(Q->Open("SELECT nonsense FROM nowhere"));
    EXPECT_FALSE(Q->IsActive());
    EXPECT_TRUE(Q->Eof());
    EXPECT_EQ(Q->RecordCount(), -1);
    // Open needs a statement that returns a result set; an UPDATE gives none.
    EXPECT_FALSE(Q->Open("UPDATE t_items SET Qty = 1 WHERE ID = -1"));  // no result set to open
    EXPECT_FALSE(Q->ExecSQL("UPDATE nowhere SET x = 1"));
    EXPECT_EQ(Q->RowsAffected(), -1);
    // The first UPDATE changes rows 1 and 2 to 9. The second sets every row, but only row 3 still
    // differs, so the last count is 1.
    ASSERT_TRUE(Q->ExecSQL("UPDATE t_items SET Qty = 9 WHERE ID IN (1, 2); UPDATE t_items SET Qty = 9"));
    EXPECT_EQ(Q->RowsAffected(), 1);  // of the last statement
    ASSERT_TRUE(Q->Open("SELECT COUNT(*) AS N FROM t_items WHERE Qty = 9"));
    EXPECT_EQ(Q->AsInteger("N"), 3);
}

TEST_F(DbQueryTest, ResultSetNumberChoosesAmongTheResultsOfACall) {
    // The procedure returns two result sets; the query starts on the first, number 0.
    ASSERT_TRUE(Q->Open("CALL t_two_sets()"));
    EXPECT_EQ(Q->FieldName(0), "ID");
    EXPECT_EQ(Q->RecordCount(), 3);
    Q->SetResultSetNo(1);
    EXPECT_EQ(Q->FieldName(0), "N");
    EXPECT_EQ(Q->AsInteger("N"), 3);
    Q->SetResultSetNo(-1);  // ignored
    Q->SetResultSetNo(7);   // no such result: ignored
    EXPECT_EQ(Q->AsInteger("N"), 3);
    Q->SetResultSetNo(0);
    EXPECT_EQ(Q->AsWideString("Name"), "Žemaitė");

    // The number holds for the next statement too; the session goes on normally.
    Q->SetResultSetNo(1);
    ASSERT_TRUE(Q->Open("CALL t_two_sets()"));
    EXPECT_EQ(Q->AsInteger("N"), 3);
    EXPECT_EQ(Conn->SelectInt("SELECT 4"), 4);
}

TEST_F(DbQueryTest, SortFieldNamesSortTheRowsOnTheClient) {
    ASSERT_TRUE(Q->Open("SELECT ID, Name, Qty FROM t_items ORDER BY ID"));
    auto ids = [this] {
        QList<int> out;
        for (Q->First(); !Q->Eof(); Q->Next()) out << Q->AsInteger("ID");
        return out;
    };
    ASSERT_TRUE(Q->SetSortFieldNames("Qty DESC"));
    // The Qty values are 3, NULL and -4, so descending order gives IDs 1, 3, 2.
    EXPECT_EQ(ids(), (QList<int>{1, 3, 2}));  // NULL sorts lowest
    ASSERT_TRUE(Q->SetSortFieldNames("name"));
    EXPECT_EQ(ids(), (QList<int>{3, 2, 1}));  // Ona, Ąžuolas, Žemaitė (no case, code order)
    // An unknown column or an unknown direction word makes SetSortFieldNames return false.
    EXPECT_FALSE(Q->SetSortFieldNames("Missing"));
    EXPECT_FALSE(Q->SetSortFieldNames("Qty SIDEWAYS"));
}

TEST_F(DbQueryTest, DataSourceShowsTheResultAndFollowsTheGrid) {
    // The model exists before any Open and is the same object that later shows each result.
    TDataSource* model = Q->DataSource;
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(Q->Open("SELECT ID, Name, Qty FROM t_items ORDER BY ID"));
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model->index(0, 1).data().toString(), "Žemaitė");
    EXPECT_EQ(model->index(1, 2).data().toString(), QString());  // NULL
    // The display role gives text (empty for NULL), while ValueRole gives the typed value.
    EXPECT_EQ(model->index(0, 2).data(TDataSource::ValueRole), QVariant(3));

    QTableView grid;
    model->BindGrid(&grid);
    // Moving the grid's current index to row 2 moves the query to the row with ID 3.
    grid.setCurrentIndex(model->index(2, 1));
    EXPECT_EQ(Q->AsInteger("ID"), 3);  // the query's current row is the grid's

    Q->Close();
    // Close empties the model, but the grid stays bound to it for the next result.
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(grid.model(), model);
}

}  // namespace
