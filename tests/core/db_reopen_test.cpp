/*
 * Tests that TMySQLQuery::Reopen reruns a query on a new statement and carries a bound grid's
 * selection and current row across by ID value. The fixture fills t_items with IDs 1..6, opens the
 * query on them in ascending order and binds its DataSource to a QTableView. Each test marks rows,
 * reopens on a descending statement that may leave some IDs out, then checks the selected IDs, the
 * query's current record and the grid's current row. Rows are always found by the value in column
 * 0, because row numbers differ between the two statements.
 */
#include <gtest/gtest.h>
#include <QStandardItemModel>
#include <QTableView>

#include "db_fixture.h"

using dbtest::DbTest;

namespace {

// A grid on a query of t_items with IDs 1..6; the refreshed statement lists them in reverse
// order and without the rows named in `gone`.
class DbReopenTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Clearing t_items first means every test starts from exactly these six rows, whatever
        // earlier tests left behind.
        ASSERT_TRUE(testenv::RootSql(Db(),
                                     "DELETE FROM t_items; INSERT INTO t_items (ID, Name) VALUES "
                                     "(1, 'a'), (2, 'b'), (3, 'c'), (4, 'd'), (5, 'e'), (6, 'f');"));
        Q = std::make_unique<TMySQLQuery>(Conn.get());
        ASSERT_TRUE(Q->Open("SELECT ID, Name FROM t_items ORDER BY ID"));
        // The grid shows the query's own model; GridOnAnotherModelOnlyReruns covers a grid whose
        // model is a different one.
        Q->DataSource->BindGrid(&Grid);
    }

    // The default "0" keeps the NOT IN list non-empty while matching no row, so Refreshed() gives
    // all six rows as 6..1 and Refreshed("3") gives 6, 5, 4, 2, 1.
    static QString Refreshed(const QString& gone = QStringLiteral("0")) {
        return "SELECT ID, Name FROM t_items WHERE ID NOT IN (" + gone + ") ORDER BY ID DESC";
    }

    // Gives -1 for an ID that is not in the model, and index(-1, 0) is then an invalid index.
    int RowOf(int id) const {
        for (int r = 0; r < Q->DataSource->rowCount(); ++r)
            if (Q->DataSource->index(r, 0).data().toInt() == id) return r;
        return -1;
    }

    void Select(std::initializer_list<int> ids) {
        for (int id : ids)
            Grid.selectionModel()->select(Q->DataSource->index(RowOf(id), 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QList<int> SelectedIds() const {
        QList<int> ids;
        for (const QModelIndex& i : Grid.selectionModel()->selectedRows(0)) ids << i.data().toInt();
        // Sorting makes the comparison independent of the order in which the selection model
        // reports rows.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    int GridCurrentId() const {
        return Grid.currentIndex().isValid() ? Grid.currentIndex().siblingAtColumn(0).data().toInt() : -1;
    }

    QTableView Grid;
    std::unique_ptr<TMySQLQuery> Q;
};

TEST_F(DbReopenTest, MultiSelectGridKeepsItsSelectedRowsAndCurrentRow) {
    Grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // NoUpdate moves the current index without selecting it, so the current row and the selection
    // are set separately; column 1 shows the current row is matched by its row, not by its cell.
    Grid.selectionModel()->setCurrentIndex(Q->DataSource->index(RowOf(4), 1), QItemSelectionModel::NoUpdate);
    Select({2, 4, 5});

    ASSERT_TRUE(Q->Reopen(Refreshed(), &Grid));
    EXPECT_EQ(SelectedIds(), (QList<int>{2, 4, 5}));
    EXPECT_EQ(Q->AsInteger("ID"), 4);
    EXPECT_EQ(GridCurrentId(), 4);
}

TEST_F(DbReopenTest, MultiSelectWithCurrentRowGoneEndsOnLastFoundRow) {
    Grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid.selectionModel()->setCurrentIndex(Q->DataSource->index(RowOf(3), 0), QItemSelectionModel::NoUpdate);
    Select({1, 3, 5});

    ASSERT_TRUE(Q->Reopen(Refreshed("3"), &Grid));
    EXPECT_EQ(SelectedIds(), (QList<int>{1, 5}));
    EXPECT_EQ(Q->AsInteger("ID"), 1);  // rows come 6..1: the walk found 5, then 1
    EXPECT_EQ(GridCurrentId(), 1);
}

TEST_F(DbReopenTest, MultiSelectWithoutSelectionReopensOnFirstRow) {
    Grid.setSelectionMode(QAbstractItemView::MultiSelection);
    // The current row is on ID 4 but nothing is selected, and the test expects Reopen to land on
    // the new first row (ID 6) rather than on ID 4.
    Grid.selectionModel()->setCurrentIndex(Q->DataSource->index(RowOf(4), 0), QItemSelectionModel::NoUpdate);
    Grid.clearSelection();

    ASSERT_TRUE(Q->Reopen(Refreshed(), &Grid));
    EXPECT_EQ(SelectedIds(), QList<int>{});
    EXPECT_EQ(Q->AsInteger("ID"), 6);
    EXPECT_EQ(GridCurrentId(), 6);
}

TEST_F(DbReopenTest, SingleSelectGridStaysOnItsRowOrFallsBackToTheFirst) {
    Grid.setSelectionMode(QAbstractItemView::SingleSelection);
    Grid.setCurrentIndex(Q->DataSource->index(RowOf(4), 0));
    ASSERT_TRUE(Q->Reopen(Refreshed(), &Grid));
    EXPECT_EQ(Q->AsInteger("ID"), 4);
    EXPECT_EQ(GridCurrentId(), 4);

    ASSERT_TRUE(Q->Reopen(Refreshed("4"), &Grid));  // the current row disappeared
    EXPECT_EQ(Q->AsInteger("ID"), 6);
    EXPECT_EQ(GridCurrentId(), 6);
}

TEST_F(DbReopenTest, GridOnAnotherModelOnlyReruns) {
    QStandardItemModel other(2, 1);
    QTableView otherGrid;
    otherGrid.setModel(&other);
    otherGrid.setCurrentIndex(other.index(1, 0));
    // Two Next calls move the record from ID 1 to ID 3; after the reopen it is on the first row of
    // the new order (ID 6), and the other grid's current index is left alone.
    Q->Next();
    Q->Next();

    ASSERT_TRUE(Q->Reopen(Refreshed(), &otherGrid));
    EXPECT_EQ(Q->AsInteger("ID"), 6);
    EXPECT_EQ(otherGrid.currentIndex(), other.index(1, 0));

    ASSERT_TRUE(Q->Reopen(Refreshed(), nullptr));
    EXPECT_EQ(Q->AsInteger("ID"), 6);
}

TEST_F(DbReopenTest, FailedReopenClosesTheQuery) {
    Grid.setCurrentIndex(Q->DataSource->index(RowOf(2), 0));
    // The statement names a table that does not exist, so Open fails; the query is then inactive
    // and its model holds no rows.
    EXPECT_FALSE(Q->Reopen("SELECT nothing FROM nowhere", &Grid));
    EXPECT_FALSE(Q->IsActive());
    EXPECT_EQ(Q->DataSource->rowCount(), 0);
}

}  // namespace
