// The lookup binder: cascades over combos and lists, keeping selections by ID, "[PARENT_ID]" and
// "[CLEAR]", ShowThis with its reloads, at most one notice from ShowThisAndNotify, silence of the
// binder's own changes, and an offscreen three-level cascade driven through named controls.
#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>
#include <map>
#include <utility>

#include "core/selectors/Tdatanuoiki.h"
#include "selectors_fixture.h"

namespace {

using selectorstest::ItemsOf;
using selectorstest::Row;
using selectorstest::Rows;
using selectorstest::SelectedOf;

using Pair = std::pair<int, int>;

// A two-column SELECT of literal rows in the given order; extra columns may follow in each row.
QString LiteralSql(const Rows& rows, const QString& where = QString(), const std::vector<int>& parents = {}) {
    // With no rows the statement still has an ID and a Name column, but its always-false WHERE
    // returns nothing, so the binder gets an empty result rather than a malformed one.
    if (rows.empty()) return QStringLiteral("SELECT 1 AS ID, 'x' AS Name FROM DUAL WHERE 1 = 0;");
    QStringList parts;
    // Each row becomes one literal SELECT that carries its position, ID, text and parent. For
    // example, {{1,"Alpha"},{2,"Beta"}} with no parents gives "SELECT 0 AS Pos, 1 AS ID, 'Alpha'
    // AS Name, 0 AS P UNION ALL SELECT 1 AS Pos, 2 AS ID, 'Beta' AS Name, 0 AS P".
    for (size_t i = 0; i < rows.size(); ++i)
        parts << QStringLiteral("SELECT %1 AS Pos, %2 AS ID, '%3' AS Name, %4 AS P")
                     .arg(i)
                     .arg(rows[i].Id)
                     .arg(rows[i].Text)
                     .arg(parents.empty() ? 0 : parents[i]);
    // The outer SELECT exposes only ID and Name, so the binder reads two columns while the WHERE
    // can still filter on t.P. ORDER BY Pos puts the rows back in the order they were given, which
    // UNION ALL alone does not promise.
    return "SELECT ID, Name FROM (" + parts.join(QStringLiteral(" UNION ALL ")) + ") t " + where + " ORDER BY Pos;";
}

// A listener whose statements are literal rows the test can change, recording what it is asked.
struct ScriptedListener : TDataNuoIkiOnSelectionChange {
    // Tests push rows onto Level1 after the binder has loaded it, so the binder's list goes stale
    // and a ShowThis reload becomes visible.
    Rows Level1 = {{1, "Alpha"}, {2, "Beta"}, {3, "Gamma"}};
    // This map links each parent ID to its level-2 rows. GetSql_2 lists all of them with their
    // parent in column P, so the filtering happens only where the binder fills in the chosen
    // parent.
    std::map<int, Rows> Children = {{1, {{11, "a1"}, {12, "a2"}}}, {2, {{21, "b1"}, {22, "b2"}}}};
    std::map<int, QString> Level2Text;  // a parent's level-2 statement given as is ("[CLEAR]", "")
    std::map<Pair, Rows> Level3;        // rows per pair; a missing pair gives "[CLEAR]"
    std::map<Pair, QString> Level3Text;
    // When set, GetSql_1 returns a null QString instead of a statement.
    bool NoLevel1 = false;
    // These are returned by GetPirmas_1 and GetPirmas_2. When one is non-empty, the tests expect
    // an item with ID 0 and that text at the top of its level.
    QString Pirmas1, Pirmas2;

    // Each statement request is recorded in order, so a test can count reloads by the growth of
    // these vectors.
    std::vector<int> Level2Asked;
    std::vector<Pair> Level3Asked;
    // Each OnDataChange pair is kept in order, so a test can check that exactly one notice arrives
    // per change.
    std::vector<Pair> Notices;

    // Selection changes are ignored; only data-change notices are recorded.
    void OnSelectionChange(const QString&, int, int) override {}
    void OnDataChange(int id1, int id2) override { Notices.push_back({id1, id2}); }
    QString GetSql_1() override { return NoLevel1 ? QString() : LiteralSql(Level1); }
    QString GetSql_2(int parentId) override {
        Level2Asked.push_back(parentId);
        // A statement given as is for this parent overrides the Children rows, which lets a test
        // hand back "[CLEAR]" or an empty string.
        if (Level2Text.count(parentId)) return Level2Text[parentId];
        // Every child with its parent; the binder puts the chosen parent in (any letter case).
        Rows rows;
        std::vector<int> parents;
        // std::map iterates in parent order, so with the default children the rows come out as 11,
        // 12, 21, 22, and each child's parent sits at the same index in parents.
        for (const auto& [parent, children] : Children)
            for (const Row& child : children) {
                rows.push_back(child);
                parents.push_back(parent);
            }
        // The placeholder is written in mixed case, and the user-choice test expects it to be
        // replaced anyway. For parent 2 this leaves only b1 and b2.
        return LiteralSql(rows, QStringLiteral("WHERE t.P = [Parent_Id]"), parents);
    }
    QString GetSqlKlase(int id1, int id2) override {
        Level3Asked.push_back({id1, id2});
        if (Level3Text.count({id1, id2})) return Level3Text[{id1, id2}];
        // A pair with no scripted rows answers "[CLEAR]", which the tests expect to leave level 3
        // empty.
        if (!Level3.count({id1, id2})) return QStringLiteral("[CLEAR]");
        return LiteralSql(Level3[{id1, id2}]);
    }
    QString GetPirmas_1() override { return Pirmas1; }
    QString GetPirmas_2() override { return Pirmas2; }
};

// The change signals a window's handler could be connected to.
struct ComboSignals {
    // The spy watches both the index signal and the edit-text signal, because an editable combo
    // can report a change through either. Count adds the two together.
    explicit ComboSignals(QComboBox* box)
        : Index(box, &QComboBox::currentIndexChanged), Edit(box, &QComboBox::editTextChanged) {}
    qsizetype Count() const { return Index.count() + Edit.count(); }
    QSignalSpy Index, Edit;
};

// This reads a list widget's rows as (Qt::UserRole data, text) pairs, the same shape the combo
// version returns, so both can be compared with one Rows value.
Rows ItemsOf(const QListWidget& list) {
    Rows rows;
    for (int i = 0; i < list.count(); ++i)
        rows.push_back({list.item(i)->data(Qt::UserRole).toInt(), list.item(i)->text()});
    return rows;
}

// A current item that is not selected counts as no selection and gives -1, the same as having no
// current item at all.
int SelectedOf(const QListWidget& list) {
    const QListWidgetItem* item = list.currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
}

class Binder : public selectorstest::SchoolTest {
protected:
    // All three combos are made editable so that typing tests can reach the text path as well as
    // the row path.
    Binder() {
        for (QComboBox* box : {&Cb1, &Cb2, &Cb3}) box->setEditable(true);
    }
    // withLists also hands over Lb1 and Lb2 as list views of levels 1 and 2; level 3 never gets a
    // list. The window, the three strings and the lists default to null or empty.
    std::unique_ptr<TDataNuoIki> Make(bool withLists = false) {
        return std::make_unique<TDataNuoIki>(nullptr, QString(), QString(), QString(), &Cb1, &Cb2, &Cb3,
                                             withLists ? &Lb1 : nullptr, withLists ? &Lb2 : nullptr, &Listener);
    }

    // The listener and the controls are fixture members, so they outlive every binder Make
    // returns, since each binder is a local in its test.
    ScriptedListener Listener;
    QComboBox Cb1, Cb2, Cb3;
    QListWidget Lb1, Lb2;
};

TEST_F(Binder, StartsWithLevelOneOnlyAndItsFirstItem) {
    Listener.Pirmas1 = QStringLiteral("Visi");
    // This stale level-3 row must be gone once the binder is constructed.
    Cb3.addItem(QStringLiteral("old"), 5);
    const auto binder = Make(true);
    const Rows level1 = {{0, "Visi"}, {1, "Alpha"}, {2, "Beta"}, {3, "Gamma"}};
    EXPECT_EQ(ItemsOf(&Cb1), level1);
    EXPECT_EQ(ItemsOf(Lb1), level1);
    // The top item "Visi" is listed but not selected, so both the combo and the list report -1.
    EXPECT_EQ(SelectedOf(&Cb1), -1);
    EXPECT_EQ(SelectedOf(Lb1), -1);
    EXPECT_EQ(Cb2.count() + Lb2.count() + Cb3.count(), 0);
    EXPECT_TRUE(Listener.Level2Asked.empty());
    EXPECT_TRUE(Listener.Notices.empty());
    EXPECT_EQ(binder->SelectedId_1(), -1);
    EXPECT_EQ(binder->SelectedId_2(), -1);
}

TEST_F(Binder, AnEmptyLevelOneStatementLeavesItsControlsEmpty) {
    Listener.NoLevel1 = true;
    Cb1.addItem(QStringLiteral("old"), 9);
    Lb1.addItem(QStringLiteral("old"));
    const auto binder = Make(true);
    EXPECT_EQ(Cb1.count() + Lb1.count(), 0);
    binder->Refresh_1();
    EXPECT_EQ(Cb1.count() + Lb1.count(), 0);
}

TEST_F(Binder, UserChoicesRefillTheLowerLevelsAndTellTheListenerOncePerChange) {
    // The pair (2, -1) stands for Beta chosen with nothing chosen on level 2.
    Listener.Level3[{2, -1}] = {{200, "all of Beta"}};
    Listener.Level3[{2, 21}] = {{7, "seven"}, {8, "eight"}};
    const auto binder = Make();

    // Choosing Beta asks for level 2 once, with parent 2, and fills level 3 for (2, -1) right
    // away. It sends exactly one notice.
    selectorstest::Choose(&Cb1, 2);
    EXPECT_EQ(Listener.Level2Asked, std::vector<int>({2}));
    EXPECT_EQ(ItemsOf(&Cb2), Rows({{21, "b1"}, {22, "b2"}})) << "[PARENT_ID] replaced whatever its letter case";
    EXPECT_EQ(SelectedOf(&Cb2), -1);
    EXPECT_EQ(ItemsOf(&Cb3), Rows({{200, "all of Beta"}}));
    EXPECT_EQ(Listener.Notices, std::vector<Pair>({{2, -1}}));

    selectorstest::Choose(&Cb2, 21);
    EXPECT_EQ(ItemsOf(&Cb3), Rows({{7, "seven"}, {8, "eight"}}));
    EXPECT_EQ(Listener.Notices, std::vector<Pair>({{2, -1}, {2, 21}}));
    EXPECT_EQ(binder->SelectedId_2(), 21);

    // A typed name picks its row without regard to case; typing on to a text that matches
    // nothing leaves level 1 without a selection and empties level 2.
    Cb1.show();  // where the keys can reach it
    selectorstest::EraseText(&Cb1);
    selectorstest::Type(&Cb1, "gamma");
    EXPECT_EQ(binder->SelectedId_1(), 3);
    EXPECT_EQ(Cb2.count(), 0) << "Gamma has no children";
    // Typing on gives "gammax", which matches no row. The binder then notifies (-1, -1) and asks
    // level 3 for that pair, while the text stays in the edit.
    selectorstest::Type(&Cb1, "x");
    EXPECT_EQ(binder->SelectedId_1(), -1);
    EXPECT_TRUE(binder->HasText_1());
    EXPECT_EQ(Listener.Notices.back(), Pair(-1, -1));
    EXPECT_EQ(Listener.Level3Asked.back(), Pair(-1, -1));
}

TEST_F(Binder, ComboAndListOfALevelStayInStep) {
    const auto binder = Make(true);
    // Clicking a list row moves the combo of the same level and reloads level 2 exactly once.
    Lb1.setCurrentRow(0);  // a click on Alpha in the list
    EXPECT_EQ(SelectedOf(&Cb1), 1);
    EXPECT_EQ(ItemsOf(&Cb2), Rows({{11, "a1"}, {12, "a2"}}));
    EXPECT_EQ(ItemsOf(Lb2), ItemsOf(&Cb2));
    EXPECT_EQ(Listener.Level2Asked.size(), 1u) << "one reload fills both level-2 controls";

    selectorstest::Choose(&Cb2, 12);
    EXPECT_EQ(SelectedOf(Lb2), 12);
    Lb2.setCurrentRow(0);
    EXPECT_EQ(SelectedOf(&Cb2), 11);
    // Three user changes give three notices. The mirrored control that follows each change adds no
    // notice of its own.
    EXPECT_EQ(Listener.Notices, std::vector<Pair>({{1, -1}, {1, 12}, {1, 11}}));
}

TEST_F(Binder, LevelTwoWithoutRowsKeepsOnlyItsFirstItem) {
    struct Case {
        const char* Statement;
        bool FirstItemChosen;  // before the change of level 1
    };
    // The cases cover "[CLEAR]" in upper and lower case and an empty statement, with the first
    // item of level 2 either chosen or not before level 1 changes.
    for (const Case& c : {Case{"[CLEAR]", true}, Case{"[clear]", false}, Case{"", true}, Case{"", false}}) {
        SCOPED_TRACE(std::string("statement '") + c.Statement + "', first item chosen " +
                     (c.FirstItemChosen ? "yes" : "no"));
        ScriptedListener listener;
        listener.Pirmas2 = QStringLiteral("Visi");
        listener.Level2Text[3] = QString::fromLatin1(c.Statement);
        QComboBox cb1, cb2;
        // This binder has only two combos: no level 3, no lists, no window.
        TDataNuoIki binder(nullptr, QString(), QString(), QString(), &cb1, &cb2, nullptr, nullptr, nullptr, &listener);
        // Passing 0 picks the first item "Visi", and passing 12 picks a2. Either way level 2 is
        // loaded for Alpha.
        binder.ShowThis(1, c.FirstItemChosen ? 0 : 12, -1);
        ASSERT_EQ(binder.SelectedId_2(), c.FirstItemChosen ? 0 : 12);

        selectorstest::Choose(&cb1, 3);
        // Parent 3 gets no rows, so only the first item with ID 0 remains. It stays selected only
        // if it was selected before.
        EXPECT_EQ(ItemsOf(&cb2), Rows({{0, "Visi"}}));
        EXPECT_EQ(SelectedOf(&cb2), c.FirstItemChosen ? 0 : -1);
    }
}

TEST_F(Binder, ShowThisReloadsLevelOneForARecordItDoesNotListYet) {
    const auto binder = Make();
    // Delta is not in the binder's level 1 until something reloads it.
    Listener.Level1.push_back({4, "Delta"});  // added since level 1 was loaded
    binder->ShowThis(2, -1, -1);
    // Beta is already listed, so no reload happens and Delta stays absent.
    EXPECT_EQ(Cb1.findData(4), -1) << "a listed record needs no reload";
    binder->ShowThis(4, -1, -1);
    EXPECT_EQ(SelectedOf(&Cb1), 4);

    Listener.Level1.push_back({5, "Epsilon"});
    // The reload for 99 brings in Delta and Epsilon but still not 99. The binder falls back to
    // Alpha (ID 1), the first row, and loads Alpha's children.
    binder->ShowThis(99, -1, -1);  // still missing after the reload: the first row
    EXPECT_GE(Cb1.findData(5), 0);
    EXPECT_EQ(SelectedOf(&Cb1), 1);
    EXPECT_EQ(ItemsOf(&Cb2), Rows({{11, "a1"}, {12, "a2"}}));
}

TEST_F(Binder, ShowThisPicksTheFirstItemWithoutReloading) {
    Listener.Pirmas1 = QStringLiteral("Visi");
    // Because std::map puts key 0 first, parent 0 now has the child 1000 at the head of the
    // level-2 rows.
    Listener.Children[0] = {{1000, "without a parent"}};
    const auto binder = Make();
    Listener.Level1.push_back({4, "Delta"});
    // ID 0 is the first item "Visi". It is selected in place without a level-1 reload, which is
    // why Delta stays unlisted, and it loads level 2 for parent 0.
    binder->ShowThisAndNotify(0, -1, -1);
    EXPECT_EQ(Cb1.findData(4), -1);
    EXPECT_EQ(Cb1.currentIndex(), 0);
    EXPECT_EQ(binder->SelectedId_1(), 0);
    EXPECT_EQ(ItemsOf(&Cb2), Rows({{1000, "without a parent"}}));
    EXPECT_EQ(Listener.Level3Asked.back(), Pair(0, -1)) << "the first item asks for level 3 of (0, -1)";
    EXPECT_EQ(Listener.Notices, std::vector<Pair>({{0, -1}}));

    // An ID of -1 clears level 1, empties level 2 and notifies (-1, -1).
    binder->ShowThisAndNotify(-1, -1, -1);
    EXPECT_EQ(Listener.Level3Asked.back(), Pair(-1, -1)) << "no selection asks for level 3 of (-1, -1)";
    EXPECT_EQ(Cb2.count(), 0);
    EXPECT_EQ(Listener.Notices.back(), Pair(-1, -1));
}

TEST_F(Binder, ShowThisReloadsLevelTwoOnceForAChildItDoesNotList) {
    const auto binder = Make();
    // The first call loads level 2 for parent 2. It is asked exactly once.
    binder->ShowThis(2, 21, -1);
    ASSERT_EQ(Listener.Level2Asked.size(), 1u);
    EXPECT_EQ(binder->SelectedId_2(), 21);

    binder->ShowThis(2, 22, -1);  // listed: the same parent needs no reload
    EXPECT_EQ(Listener.Level2Asked.size(), 1u);
    EXPECT_EQ(binder->SelectedId_2(), 22);

    Listener.Children[2].push_back({23, "b3"});
    // 23 is not listed yet, so level 2 is reloaded exactly once for the same parent, and the
    // reload finds it.
    binder->ShowThis(2, 23, -1);
    EXPECT_EQ(Listener.Level2Asked.size(), 2u);
    EXPECT_EQ(binder->SelectedId_2(), 23);

    // 99 triggers one more reload and is still absent. Level 2 is left with no selection but keeps
    // b1, b2 and b3.
    binder->ShowThis(2, 99, -1);  // missing even after the reload
    EXPECT_EQ(Listener.Level2Asked.size(), 3u);
    EXPECT_EQ(binder->SelectedId_2(), -1);
    EXPECT_EQ(Cb2.count(), 3);
}

TEST_F(Binder, ShowThisReloadsLevelThreeOnceForARecordItDoesNotList) {
    Listener.Level3[{1, 11}] = {{7, "seven"}};
    const auto binder = Make();
    // Loading (1, 11) fills level 3 before 7 is selected, so this call alone asks level 3 at least
    // once. That count is the baseline for what follows.
    binder->ShowThis(1, 11, 7);
    EXPECT_EQ(SelectedOf(&Cb3), 7);
    const size_t asked = Listener.Level3Asked.size();

    // Passing -1 clears both the level-3 selection and its edit text without asking for rows
    // again.
    binder->ShowThis(1, 11, -1);
    EXPECT_EQ(SelectedOf(&Cb3), -1);
    EXPECT_EQ(Cb3.currentText(), QString());
    EXPECT_EQ(Listener.Level3Asked.size(), asked);

    Listener.Level3[{1, 11}].push_back({8, "eight"});
    // 8 arrived after level 3 was loaded, so it takes exactly one reload to find it.
    binder->ShowThis(1, 11, 8);
    EXPECT_EQ(Listener.Level3Asked.size(), asked + 1);
    EXPECT_EQ(SelectedOf(&Cb3), 8);

    // A record still missing after its single reload leaves level 3 with no selection.
    binder->ShowThis(1, 11, 99);
    EXPECT_EQ(Listener.Level3Asked.size(), asked + 2);
    EXPECT_EQ(SelectedOf(&Cb3), -1);
}

TEST_F(Binder, ShowThisAndNotifySendsOneNoticeOnlyWhenThePairChanges) {
    Listener.Level3[{2, 22}] = {{7, "seven"}};
    const auto binder = Make();
    binder->ShowThisAndNotify(2, 22, 7);  // levels 2 and 3 reloaded, level 3 selected
    EXPECT_EQ(Listener.Notices, std::vector<Pair>({{2, 22}}));
    // The pair (2, 22) is unchanged, so a different level-3 record alone sends no notice.
    binder->ShowThisAndNotify(2, 22, -1);
    EXPECT_EQ(Listener.Notices.size(), 1u) << "the same pair again";
    binder->ShowThisAndNotify(1, -1, -1);
    EXPECT_EQ(Listener.Notices, std::vector<Pair>({{2, 22}, {1, -1}}));
}

TEST_F(Binder, AFailedLevelThreeIsTriedAgainOnTheNextRefresh) {
    // The table does not exist, so this statement fails when it runs.
    Listener.Level3Text[{1, 11}] = QStringLiteral("SELECT ID, Name FROM no_such_table;");
    const auto binder = Make();
    binder->ShowThis(1, 11, -1);
    EXPECT_EQ(Cb3.count(), 0);

    // Once the failure is gone, the same pair must be asked again, so a failed load is not
    // remembered as loaded.
    Listener.Level3Text.clear();
    Listener.Level3[{1, 11}] = {{7, "seven"}};
    const size_t asked = Listener.Level3Asked.size();
    binder->ShowThis(1, 11, -1);  // the same pair
    EXPECT_EQ(Listener.Level3Asked.size(), asked + 1);
    EXPECT_EQ(ItemsOf(&Cb3), Rows({{7, "seven"}}));
}

TEST_F(Binder, ItsOwnChangesRaiseNoControlSignals) {
    Listener.Pirmas1 = QStringLiteral("Visi");
    Listener.Level3[{2, 21}] = {{7, "seven"}};
    const auto binder = Make(true);
    // The spies are created after Make, so the signals raised while construction fills the
    // controls are not counted.
    const ComboSignals s1(&Cb1), s2(&Cb2), s3(&Cb3);
    const QSignalSpy l1(&Lb1, &QListWidget::itemSelectionChanged), l2(&Lb2, &QListWidget::itemSelectionChanged);
    binder->ShowThisAndNotify(2, 21, 7);
    binder->Refresh_1();
    binder->ShowThisAndNotify(0, -1, -1);
    binder->ShowThisAndNotify(-1, -1, -1);
    // No control emits any change signal during the binder's own updates, yet the listener still
    // gets one notice per changed pair.
    EXPECT_EQ(s1.Count() + s2.Count() + s3.Count() + l1.count() + l2.count(), 0);
    EXPECT_EQ(Listener.Notices, std::vector<Pair>({{2, 21}, {0, -1}, {-1, -1}}));
}

TEST_F(Binder, DeletingItEmptiesAndUnhooksLevelsOneAndTwo) {
    Listener.Level3[{1, 11}] = {{7, "seven"}};
    auto binder = Make(true);
    binder->ShowThis(1, 11, 7);
    // Destroying the binder empties the level-1 and level-2 controls and leaves level 3 as it was.
    binder.reset();
    EXPECT_EQ(Cb1.count() + Cb2.count() + Lb1.count() + Lb2.count(), 0);
    EXPECT_EQ(Cb3.count(), 1) << "level 3 keeps its rows";

    const size_t notices = Listener.Notices.size();
    Cb1.addItem(QStringLiteral("new"), 5);
    Cb1.setCurrentIndex(0);
    Lb1.addItem(QStringLiteral("new"));
    Lb1.setCurrentRow(0);
    EXPECT_EQ(Listener.Notices.size(), notices);
    // Level 2 was asked only for the earlier ShowThis, so changing Cb1 after the reset triggers no
    // reload.
    EXPECT_EQ(Listener.Level2Asked.size(), 1u);
}

// A window with years, their semesters and each semester's classes, driven by keyboard.
class CascadeWindow : public QWidget {
public:
    // The three combos are created with object names and then found again by those names to build
    // the binder, whose window argument is this widget.
    explicit CascadeWindow(TDataNuoIkiOnSelectionChange* listener) {
        auto* layout = new QVBoxLayout(this);
        for (const char* name : {"CbMetai", "CbSemestrai", "CbKlases"}) {
            auto* box = new QComboBox(this);
            box->setObjectName(QLatin1String(name));
            layout->addWidget(box);
        }
        Binder = std::make_unique<TDataNuoIki>(this, QString(), QString(), QString(), Box("CbMetai"),
                                               Box("CbSemestrai"), Box("CbKlases"), nullptr, nullptr, listener);
    }
    // Returns null if no child combo has that object name.
    QComboBox* Box(const char* name) { return findChild<QComboBox*>(QLatin1String(name)); }

    // Members are destroyed before the QWidget base deletes its children, so the binder goes
    // before the combos it uses.
    std::unique_ptr<TDataNuoIki> Binder;
};

// Unlike ScriptedListener, this listener runs real statements on the demo school's tables instead
// of literal rows.
struct SchoolYears : ScriptedListener {
    QString GetSql_1() override { return QStringLiteral("SELECT ID, Pavadinimas FROM am ORDER BY ID;"); }
    QString GetSql_2(int parentId) override {
        Level2Asked.push_back(parentId);
        return QStringLiteral("SELECT ID, Pavadinimas FROM am_sem WHERE MetaiID = [PARENT_ID] ORDER BY DataNuo;");
    }
    QString GetSqlKlase(int id1, int id2) override {
        Level3Asked.push_back({id1, id2});
        // A level-2 ID below 1, meaning no semester (-1) or the first item (0), clears level 3
        // without running a query.
        if (id2 < 1) return QStringLiteral("[CLEAR]");
        return QStringLiteral(
                   "SELECT ID, Concat(Klase, Pavadinimas) FROM am_sem_klases WHERE SemestrasID = %1 "
                   "ORDER BY Klase, Pavadinimas;")
            .arg(id2);
    }
};

TEST_F(Binder, AThreeLevelCascadeFollowsTheKeyboard) {
    SchoolYears owner;
    CascadeWindow window(&owner);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QComboBox* years = window.Box("CbMetai");
    QComboBox* semesters = window.Box("CbSemestrai");
    QComboBox* classes = window.Box("CbKlases");

    // The first Down selects year 1 and loads its semesters. Nothing is chosen on level 2, so
    // classes stay empty and one notice (1, -1) arrives.
    testenv::PressKey(years, Qt::Key_Down);  // last school year
    EXPECT_EQ(SelectedOf(years), 1);
    EXPECT_EQ(selectorstest::IdsOf(ItemsOf(semesters)), std::vector<int>({1, 2}));
    EXPECT_EQ(classes->count(), 0);
    EXPECT_EQ(owner.Notices, std::vector<Pair>({{1, -1}}));

    // Each Down press on the semesters is one user change, so the two presses give (1, 1) and then
    // (1, 2).
    testenv::PressKey(semesters, Qt::Key_Down);
    testenv::PressKey(semesters, Qt::Key_Down);  // its second semester
    EXPECT_EQ(SelectedOf(semesters), 2);
    QStringList lastYearClasses;
    for (const Row& row : ItemsOf(classes)) lastYearClasses << row.Text;
    EXPECT_EQ(lastYearClasses, QStringList({"4a", "4b", "7a"}));
    EXPECT_EQ(SelectedOf(classes), -1);
    EXPECT_EQ(owner.Notices, std::vector<Pair>({{1, -1}, {1, 1}, {1, 2}}));

    // Moving to year 2 reloads level 2 and clears level 3 with a single notice.
    testenv::PressKey(years, Qt::Key_Down);  // the current year: its semesters, none chosen yet
    EXPECT_EQ(selectorstest::IdsOf(ItemsOf(semesters)), std::vector<int>({3, 4}));
    EXPECT_EQ(SelectedOf(semesters), -1);
    EXPECT_EQ(classes->count(), 0);
    EXPECT_EQ(owner.Notices.back(), Pair(2, -1));
    EXPECT_EQ(owner.Notices.size(), 4u);
    // Only the two year changes asked for level 2; the semester presses did not reload it.
    EXPECT_EQ(owner.Level2Asked, std::vector<int>({1, 2}));
}

}  // namespace
