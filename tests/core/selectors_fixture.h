#pragma once
// What the tests of the lookup binder, the lookup adapters and the lesson-list filter share: a
// fresh demo school per test suite, a connection of the program's ordinary account serving as
// App().MainConnection, rows of a statement as the program sees them, and user-like actions on
// combos.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "core/App.h"
#include "core/GlobalLoaders.h"
#include "core/db/Tabsdbquery.h"
#include "loaders_fixture.h"
#include "support/Typing.h"

namespace selectorstest {

// A row of a lookup: the ID it carries and the text it shows.
struct Row {
    int Id = 0;
    QString Text;
    bool operator==(const Row& other) const { return Id == other.Id && Text == other.Text; }
    bool operator<(const Row& other) const { return Id < other.Id || (Id == other.Id && Text < other.Text); }
};
using Rows = std::vector<Row>;

inline void PrintTo(const Row& row, std::ostream* os) {
    *os << "{" << row.Id << ", \"" << row.Text.toStdString() << "\"}";
}

// The rows a statement returns on App().MainConnection, in the server's order.
inline Rows RowsOf(const QString& sql) {
    Rows rows;
    QueryPtr query = Global::NewMainQuery();
    EXPECT_TRUE(query && query->IsValid());
    if (!query || !query->IsValid()) return rows;
    EXPECT_TRUE(query->Open(sql)) << sql.toStdString();
    for (; !query->Eof(); query->Next()) rows.push_back({query->AsInteger(0), query->AsWideString(1)});
    return rows;
}

inline Rows Sorted(Rows rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

inline std::vector<int> IdsOf(const Rows& rows) {
    std::vector<int> ids;
    for (const Row& row : rows) ids.push_back(row.Id);
    return ids;
}

inline Rows ItemsOf(const QComboBox* box) {
    Rows rows;
    for (int i = 0; i < box->count(); ++i) rows.push_back({box->itemData(i).toInt(), box->itemText(i)});
    return rows;
}

// The ID of the combo's selected row; -1 when none is selected.
inline int SelectedOf(const QComboBox* box) {
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

// Picks the row carrying id as a user would (the combo's change signals fire).
inline void Choose(QComboBox* box, int id) {
    const int index = box->findData(id);
    ASSERT_GE(index, 0) << "no row with ID " << id << " in " << box->objectName().toStdString();
    box->setCurrentIndex(index);
}

// Types ASCII text into an editable combo, key by key, where the keyboard sends it: to the combo,
// which has the focus for its line edit.
inline void Type(QComboBox* box, const char* text) {
    ASSERT_NE(box->lineEdit(), nullptr);
    QWidget* focus = testenv::FocusOn(box);
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, QString::fromLatin1(text));
}

// Empties an editable combo's text as a user would: all of it selected, then Backspace.
inline void EraseText(QComboBox* box) {
    ASSERT_NE(box->lineEdit(), nullptr);
    QWidget* focus = testenv::FocusOn(box);
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focus, Qt::Key_Backspace);
}

class SchoolTest : public loaderstest::MainConnectionTest<true> {
protected:
    static QString Value(const QString& sql) { return testenv::RootValue(Db(), sql); }
    static int IntValue(const QString& sql) { return Value(sql).toInt(); }

    void SetUp() override {
        MainConnectionTest::SetUp();
        if (HasFatalFailure()) return;
        App().LoggedUserID = 2;  // Jonaitienė, a subject teacher with registers in both semesters
    }
};

}  // namespace selectorstest
