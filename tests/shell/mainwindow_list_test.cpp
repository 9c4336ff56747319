// The main window's lesson list against the demo school: paging, what each filter value
// selects, the rows shown, hidden columns, opening, deleting and the class teacher's rights.
//
// The lessons used are those of the demo's teachers 101..103: lesson 1000 + 15 * (week - 1) +
// row, rows 1..8 Rimkienė's (101), 9..11 Kubilius's (102, with Rimkienė helping in row 9 of weeks
// 1, 3 and 5), 12..15 Stankevičiūtė's (103).
#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "core/GlobalAccess.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/controls/Waitform.h"
#include "core/db/Tmysqlquery.h"
#include "core/selectors/Lessonlistsql.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "shell/Fmain.h"
#include "shell_fixture.h"
#include "support/ModalDriver.h"
#include "support/RowChoice.h"

namespace {

using shelltest::ColumnValues;
using shelltest::ModalScript;

// SQL of a demo lesson's row and week, from its ID.
const QString Row = QStringLiteral("(MOD(ID - 1001, 15) + 1)");
// A demo lesson's ID gives its row and week back. For example, ID 1024 gives row MOD(23, 15) + 1 =
// 9 and week 23 DIV 15 + 1 = 2, which matches 1000 + 15 * (2 - 1) + 9.
const QString Week = QStringLiteral("((ID - 1001) DIV 15 + 1)");
// Rimkienė's lessons: her own and those she helps in.
const QString RimkieneLessons = Row + " <= 8 OR (" + Row + " = 9 AND " + Week + " IN (1, 3, 5))";

// Each test signs in as teacher 101 and gets a shown main window. The window stays with the
// fixture until TearDown, which destroys it before the base fixture's own tear-down runs.
class LessonList : public shelltest::ShellDbTest {
protected:
    // Sign-in comes before the window is built, because the constructor already loads the first
    // page of the list, as FirstPageTakesSixExchanges checks.
    void SetUp() override {
        shelltest::ShellDbTest::SetUp();
        SignIn(101, false);
        Form = std::make_unique<TFormMain>(nullptr);
        Form->FirstActivation = false;  // no register: the list is what is tested
        Form->show();
    }
    void TearDown() override {
        Form.reset();
        shelltest::ShellDbTest::TearDown();
    }

    // Every lesson of the current school year, whatever the date.
    static LessonFilterValues YearOf(unsigned int teacher) {
        LessonFilterValues values;
        values.MetaiID = 2;
        values.MokytojoID = teacher;
        // Dates from 2000 to 2100 cover every demo lesson, so only the year, the teacher and any
        // later changes select lessons.
        values.DataNuo = TDateTime::FromDate(QDate(2000, 1, 1));
        values.DataIki = TDateTime::FromDate(QDate(2100, 1, 1));
        return values;
    }
    // The first week of the demo teachers' lessons.
    LessonFilterValues FirstWeekOf(unsigned int teacher) const {
        LessonFilterValues values = YearOf(teacher);
        // The start is the earliest date of any demo lesson (ID > 1000), not only this teacher's.
        // The end is the latest date among IDs 1001..1015, which are the fifteen rows of week 1.
        values.DataNuo = TDateTime::FromDate(
            QDate::fromString(Value("SELECT MIN(Data) FROM pam_faktas WHERE ID > 1000"), Qt::ISODate));
        values.DataIki = TDateTime::FromDate(
            QDate::fromString(Value("SELECT MAX(Data) FROM pam_faktas WHERE ID BETWEEN 1001 AND 1015"), Qt::ISODate));
        return values;
    }

    // IDs of the demo teachers' lessons that meet condition, in the given order.
    static QStringList DemoIds(const QString& condition, const QString& order = QStringLiteral("ID")) {
        // GROUP_CONCAT joins the IDs with commas in the requested order. An empty result is turned
        // into an empty list, because splitting an empty string would give one empty item.
        const QString ids = Value("SELECT GROUP_CONCAT(ID ORDER BY " + order +
                                  ") FROM pam_faktas WHERE ID > 1000 AND (" + condition + ")");
        return ids.isEmpty() ? QStringList() : ids.split(',');
    }
    static QStringList Sorted(const QString& idList) {
        // The list SQL reports "no lesson" as "0", so that maps to an empty list. The IDs are then
        // sorted by number, so "1009,1001" becomes {1001, 1009}, the same order DemoIds gives by
        // default.
        QStringList ids = idList == QLatin1String("0") ? QStringList() : idList.split(',');
        std::sort(ids.begin(), ids.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        return ids;
    }

    // These are the lesson IDs of the grid's rows, in the order the rows are shown.
    QStringList Shown() const { return ColumnValues(Form->GridPamokos->model(), QStringLiteral("ID")); }
    // The delete question for the lesson: text 18, then the lesson as its row shows it.
    QString DeleteQuestion(const QString& id) const {
        // The lesson's position in Shown() picks the model row from which the expected question
        // text is built.
        return testenv::LessonDeleteQuestion(Form->GridPamokos->model(), static_cast<int>(Shown().indexOf(id)));
    }
    QString Cell(const QString& id, const QString& field) const {
        // QList::value gives an empty string when the lesson is not listed, because indexOf then
        // returns -1.
        return ColumnValues(Form->GridPamokos->model(), field).value(Shown().indexOf(id));
    }
    int ColumnOf(const QString& field) const {
        // Columns are matched by header text. The result is -1 when there is no model or no header
        // equals the field.
        const QAbstractItemModel* model = Form->GridPamokos->model();
        for (int column = 0; model && column < model->columnCount(); ++column)
            if (model->headerData(column, Qt::Horizontal).toString() == field) return column;
        return -1;
    }
    void Select(const QString& id) const {
        const int row = Shown().indexOf(id);
        // A failed ASSERT here only leaves this helper; the calling test goes on after it.
        ASSERT_GE(row, 0) << "lesson " << id.toStdString() << " is not listed";
        Form->GridPamokos->selectRow(row);
    }

    // The window is owned here and reset in TearDown, or earlier by a test that builds its own.
    std::unique_ptr<TFormMain> Form;
};

TEST_F(LessonList, PagesOfTwentyWalkForwardAndBack) {
    // The list's order, newest first: by date, then by end and start time, then by ID.
    const QString newestFirst = QStringLiteral("Data DESC, Pabaiga DESC, Pradzia DESC, ID DESC");
    // Rows 1..8 over five weeks make her forty own lessons (8 × 5).
    const QStringList forty = DemoIds(Row + " <= 8", newestFirst);
    ASSERT_EQ(forty.size(), 40);
    LessonFilterValues values = YearOf(101);
    values.DiscGrupesID = 2;  // mathematics and computing: her own forty lessons
    // A filter change reloads the list from offset 0 with pages of twenty.
    Form->OnFilterChanged(QStringLiteral("TEST"), values);
    EXPECT_EQ(Shown(), forty.mid(0, 20));
    EXPECT_FALSE(Form->BtAtgal->isEnabled());
    EXPECT_TRUE(Form->BtPirmyn->isEnabled());

    ASSERT_TRUE(testenv::ClickButton(Form.get(), "BtPirmyn"));
    EXPECT_EQ(Shown(), forty.mid(20, 20));
    EXPECT_TRUE(Form->BtAtgal->isEnabled());
    EXPECT_TRUE(Form->BtPirmyn->isEnabled()) << "a full page always offers the next one";

    // Forty lessons fill exactly two pages, so the third page, at offset 40, is empty and closes
    // the way forward.
    ASSERT_TRUE(testenv::ClickButton(Form.get(), "BtPirmyn"));
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(Form->Offset, 40);
    EXPECT_FALSE(Form->BtPirmyn->isEnabled());
    EXPECT_FALSE(Form->ListQuery->IsActive()) << "an empty page closes the list's query";

    // Going back from the empty page at offset 40 returns to offset 20 and shows the second page
    // again.
    ASSERT_TRUE(testenv::ClickButton(Form.get(), "BtAtgal"));
    EXPECT_EQ(Form->Offset, 20);
    EXPECT_EQ(Shown(), forty.mid(20, 20));

    // Her whole list (43 lessons): the third page holds three and offers no fourth.
    Form->OnFilterChanged(QStringLiteral("TEST"), YearOf(101));
    EXPECT_EQ(Form->Offset, 0) << "every filter change starts at the first page";
    ASSERT_TRUE(testenv::ClickButton(Form.get(), "BtPirmyn"));
    ASSERT_TRUE(testenv::ClickButton(Form.get(), "BtPirmyn"));
    // Her 40 own lessons plus the 3 row-9 lessons she helps in make 43. The pages start at 0, 20
    // and 40, so the third one holds the last three.
    EXPECT_EQ(Shown(), DemoIds(RimkieneLessons, newestFirst).mid(40));
    EXPECT_FALSE(Form->BtPirmyn->isEnabled());
}

TEST_F(LessonList, EachFilterValueSelectsItsLessons) {
    // The group and class are taken from the database by their lesson links, because their record
    // IDs are not fixed in the demo.
    const QString groupI1 = Value("SELECT RecID FROM pam_faktas_klasesgrupes WHERE PamokosID = 1007");
    const QString class6a = Value("SELECT RecID FROM pam_faktas_klasesgrupes WHERE PamokosID = 1001");
    const QString semesterOf1001 = Value("SELECT SemestrasID FROM pam_faktas WHERE ID = 1001");
    // Appended to a condition, this keeps only lessons in the same semester as lesson %1.
    const QString sameSemesterAs =
        QStringLiteral(" AND SemestrasID = (SELECT SemestrasID FROM pam_faktas WHERE ID = %1)");
    // The base values are taken by copy, so each case changes only its own filter.
    const auto with = [](LessonFilterValues v, const std::function<void(LessonFilterValues&)>& change) {
        change(v);
        return v;
    };
    const struct {
        const char* what;
        LessonFilterValues values;
        QString condition;  // empty: no lesson
    } cases[] = {
        {"teacher: main or additional, each once", YearOf(101), RimkieneLessons},
        {"a lesson with an additional teacher is its main teacher's too", YearOf(102), Row + " BETWEEN 9 AND 11"},
        {"discipline group", with(YearOf(101), [](auto& v) { v.DiscGrupesID = 2; }), Row + " <= 8"},
        {"a discipline makes the group no matter",
         with(YearOf(101), [](auto& v) { v.DiscGrupesID = 1, v.DisciplinaID = 6; }), Row + " IN (7, 8)"},
        {"discipline group 0: disciplines without a group", with(YearOf(103), [](auto& v) { v.DiscGrupesID = 0; }),
         Row + " = 15"},
        {"level 0 is a level, not every level", with(YearOf(103), [](auto& v) { v.LygisID = 0; }), Row + " = 15"},
        {"level 1", with(YearOf(103), [](auto& v) { v.LygisID = 1; }), Row + " IN (12, 13)"},
        {"target class", with(YearOf(101), [](auto& v) { v.TikslineKlase = 7; }), Row + " IN (5, 6)"},
        {"group", with(YearOf(101), [&](auto& v) { v.IsKlase = false, v.KlasesGrupesID = groupI1.toUInt(); }),
         Row + " = 7" + sameSemesterAs.arg(1007)},
        {"class", with(YearOf(101), [&](auto& v) { v.IsKlase = true, v.KlasesGrupesID = class6a.toUInt(); }),
         "(" + Row + " IN (1, 2) OR (" + Row + " = 9 AND " + Week + " IN (1, 3, 5)))" + sameSemesterAs.arg(1001)},
        {"semester", with(YearOf(101), [&](auto& v) { v.SemestrasID = semesterOf1001.toUInt(); }),
         "(" + RimkieneLessons + ")" + sameSemesterAs.arg(1001)},
        {"dates",
         with(YearOf(101),
              [&](auto& v) {
                  // Making both ends the date of lesson 1001 narrows the filter to that single
                  // day.
                  v.DataNuo = v.DataIki = TDateTime::FromDate(
                      QDate::fromString(Value("SELECT Data FROM pam_faktas WHERE ID = 1001"), Qt::ISODate));
              }),
         "(" + RimkieneLessons + ") AND Data = (SELECT Data FROM pam_faktas WHERE ID = 1001)"},
        {"lesson type", with(YearOf(101), [](auto& v) { v.UzsiemimoTipasID = 2; }), QString()},
        {"neither year nor semester", with(YearOf(101), [](auto& v) { v.MetaiID = 0; }), QString()},
    };
    // Each case compares the IDs the list SQL selects with the IDs the case's SQL condition
    // selects from the demo.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For "level 1", for example, Row IN (12, 13) gives 1012, 1013, 1027, 1028 and so on, one
        // pair for each week.
        const QStringList expected = c.condition.isEmpty() ? QStringList() : DemoIds(c.condition);
        if (!c.condition.isEmpty()) {
            // A condition that matches nothing in the demo would let an empty result pass, so such
            // a case is reported.
            EXPECT_FALSE(expected.isEmpty()) << "the case selects nothing in the demo";
        }
        // The IDs come back as one comma-separated string. Sorted() puts them in ID order, since
        // the statement's own order is not the one compared.
        const QString ids = LessonListSql::Ids(c.values, -1, 20, false);
        EXPECT_EQ(Sorted(ids), expected);
        if (expected.isEmpty()) {
            // When no lesson is selected, the result is exactly "0", not an empty string.
            EXPECT_EQ(ids, "0");
        }
    }
}

TEST_F(LessonList, RowsNameTheTeachersClassesAndGroupsAndTopics) {
    const QString groupI1 = Value("SELECT RecID FROM pam_faktas_klasesgrupes WHERE PamokosID = 1007");
    // These statements give lesson 1009 the computing group as a second link and a second topic.
    // They also take every class link away from 1001, so its row shows "-".
    ASSERT_TRUE(
        Sql("INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas) "
            "VALUES (1009, 0, " +
            groupI1 +
            ", 6, 'informatikos 1 gr.');"
            "INSERT INTO pam_faktas_temos (PamokosID, Tema) VALUES (1009, 'Kuršiai ir žemaičiai');"
            "DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID = 1001;"));
    Form->OnFilterChanged(QStringLiteral("TEST"), FirstWeekOf(101));
    // Nine lessons: her rows 1..8 of week 1 plus row 9 of week 1, which she helps in.
    ASSERT_EQ(Shown().size(), 9);

    // The helping teacher follows the main one, in brackets.
    EXPECT_EQ(Cell("1009", "MokytojasName"),
              QString::fromUtf8("Kubilius Tomas [kubilius] (Rimkienė Daiva [rimkiene])"));
    EXPECT_EQ(Cell("1001", "MokytojasName"), QString::fromUtf8("Rimkienė Daiva [rimkiene]"));
    // The classes are compared as a set, because the order inside the cell is not fixed.
    QStringList classes = Cell("1009", "KlasesGrupesList").split(", ");
    classes.sort();
    EXPECT_EQ(classes, (QStringList{"6 - informatikos 1 gr.", "6 a (" + Lng(23) + ")"}));
    EXPECT_EQ(Cell("1001", "KlasesGrupesList"), "-") << "a lesson without classes or groups";
    QStringList topics = Cell("1009", "Tema").split("; ");
    topics.sort();
    EXPECT_EQ(topics, (QStringList{QString::fromUtf8("Baltų gentys"), QString::fromUtf8("Kuršiai ir žemaičiai")}));
    // The lesson's number is followed by its start and end time in brackets.
    EXPECT_EQ(Cell("1009", "EilesNrName"), "4 (10:45 - 11:30)");
    EXPECT_EQ(Cell("1009", "Pradzia"), "10:45");
    EXPECT_EQ(Cell("1009", "Pabaiga"), "11:30");
    EXPECT_EQ(Cell("1009", "TikslineKlaseName"), "6");
    EXPECT_EQ(Cell("1009", "DisciplinaName"), "Istorija");
    EXPECT_EQ(Cell("1009", "LygisName"), "Bendrasis");
    EXPECT_EQ(Cell("1009", "UzsiemimoTipasName"), "Pamoka");
    // The expected value joins the year's and the semester's names, read from am and am_sem.
    EXPECT_EQ(Cell("1009", "MetaiSemestrasName"),
              Value("SELECT CONCAT(a.Pavadinimas, ', ', s.Pavadinimas) FROM pam_faktas p JOIN am_sem s ON s.ID = "
                    "p.SemestrasID JOIN am a ON a.ID = s.MetaiID WHERE p.ID = 1009"));
    // The grid shows the list's twelve columns and hides the statement's other ones.
    const QStringList shownFields = [this] {
        // The headers are walked in visual order, and logicalIndex maps each position to its model
        // column, so the comparison sees the columns as the teacher sees them.
        QStringList fields;
        const QHeaderView* header = Form->GridPamokos->horizontalHeader();
        for (int position = 0; position < header->count(); ++position) {
            const int column = header->logicalIndex(position);
            if (!Form->GridPamokos->isColumnHidden(column))
                fields << Form->GridPamokos->model()->headerData(column, Qt::Horizontal).toString();
        }
        return fields;
    }();
    EXPECT_EQ(shownFields, (QStringList{"MetaiSemestrasName", "Data", "EilesNrName", "Pradzia", "Pabaiga",
                                        "MokytojasName", "TikslineKlaseName", "DisciplinaName", "LygisName",
                                        "UzsiemimoTipasName", "Tema", "KlasesGrupesList"}));
}

TEST_F(LessonList, HiddenColumnsAreNotComputed) {
    const LessonFilterValues values = YearOf(101);
    // These two fragments mark the topic subquery and the class join in the generated SQL.
    const QString topics = QStringLiteral("FROM pam_faktas_temos ft");
    const QString classes = QStringLiteral("LEFT JOIN pam_faktas_klasesgrupes kg");
    // With no grid, every column counts as shown, so the full statement keeps both parts.
    const QString unpaged = LessonListSql::AllLessonsSql(values, LessonListSql::ShownColumns<QTableView>(nullptr));
    EXPECT_TRUE(unpaged.contains(topics) && unpaged.contains(classes)) << "without a grid both columns count";
    // A model with only ID and Data stands for a grid that shows neither topics nor classes.
    QStandardItemModel otherColumns(0, 2);
    otherColumns.setHorizontalHeaderLabels({"ID", "Data"});
    QTableView otherGrid;
    otherGrid.setModel(&otherColumns);
    const QString lean = LessonListSql::AllLessonsSql(values, LessonListSql::ShownColumns(&otherGrid));
    EXPECT_FALSE(lean.contains(topics) || lean.contains(classes));

    // Every lesson of the filter, unpaged, within a day by start time.
    TMySQLQuery query(Main.get());
    // The unpaged statement orders the lessons within a day by start time, ascending, which is
    // unlike the paged list's newest-first order.
    ASSERT_TRUE(query.Open(unpaged));
    QStringList ids;
    for (; !query.Eof(); query.Next()) ids << query.AsWideString("ID");
    EXPECT_EQ(ids, DemoIds(RimkieneLessons, "Data DESC, Pradzia ASC, Pabaiga ASC, ID ASC"));

    // The user hides the topic column: the next load leaves it empty, the classes stay.
    Form->OnFilterChanged(QStringLiteral("TEST"), FirstWeekOf(101));
    const int topicColumn = ColumnOf("Tema");
    ASSERT_GE(topicColumn, 0);
    Form->GridPamokos->setColumnHidden(topicColumn, true);
    // Once the topic column is hidden, the SQL for the page at offset 0 no longer reads topics.
    EXPECT_FALSE(Form->PageSql(0).contains(topics));
    Form->BtRefreshClick();
    ASSERT_EQ(Shown().size(), 9);
    // An empty join means that every topic cell is empty.
    EXPECT_EQ(ColumnValues(Form->GridPamokos->model(), "Tema").join(""), "");
    // The class column is still visible, so its list is still computed.
    EXPECT_EQ(Cell("1001", "KlasesGrupesList"), "6 a (" + Lng(23) + ")");
    EXPECT_TRUE(Form->GridPamokos->isColumnHidden(topicColumn)) << "the column stays hidden across the reload";
}

// The lookups and every grade-name read in one exchange, the semesters of the default year, the
// classes and groups of its semester, the page's IDs; on the list's connection its set-up, then
// the rights check with the page.
TEST_F(LessonList, FirstPageTakesSixExchanges) {
    // The old window is dropped first, so the counters count only the new window's construction.
    Form.reset();
    Login->Database->ResetCounters();
    Main->Database->ResetCounters();
    Form = std::make_unique<TFormMain>(nullptr);
    // A non-empty first page shows that the count covers a full load.
    ASSERT_TRUE(Form->ListQuery && Form->ListQuery->RecordCount() > 0);
    const qint64 exchanges = Login->Database->RoundTrips + Main->Database->RoundTrips;
    // On failure, the message shows how the exchanges split between the two connections.
    EXPECT_EQ(exchanges, 6) << "login " << Login->Database->RoundTrips << ", main " << Main->Database->RoundTrips;
}

TEST_F(LessonList, DeleteAsksFirstAndShowsText17WhenTheServerRefuses) {
    Form->OnFilterChanged(QStringLiteral("TEST"), FirstWeekOf(101));
    const QStringList before = Shown();
    ASSERT_EQ(before.size(), 9);
    // The order matters: 1001 is answered No first, so it still exists for the last case, which
    // deletes it.
    const struct {
        const char* what;
        const char* id;
        int answer;
        bool deleted;
        bool refused;
    } cases[] = {
        {"answered No", "1001", 2, false, false},
        {"a lesson she only helps in", "1009", 1, false, true},
        {"her own lesson", "1001", 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is read anew in each case, because an earlier case may have changed it.
        const QStringList listed = Shown();
        Select(c.id);
        // The question is built while the lesson is still listed, before the delete can remove its
        // row.
        const QString question = DeleteQuestion(QLatin1String(c.id));
        MessageBoxSeam::InterceptScope seam;
        // The first answer goes to the question. The 0 goes to a second message, if one comes.
        MessageBoxSeam::PushAnswer(c.answer);
        MessageBoxSeam::PushAnswer(0);
        Form->BtDeleteClick();
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_GE(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, question);
        EXPECT_EQ(shown[0].Kind, 3);
        // A refusal adds exactly one message after the question.
        ASSERT_EQ(shown.size(), c.refused ? 2 : 1);
        if (c.refused) {
            EXPECT_EQ(shown[1].Text, Lng(17));
            EXPECT_EQ(shown[1].Kind, 1);
        }
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID = %1").arg(c.id)),
                  c.deleted ? "0" : "1");
        // After a delete, the list is expected to lose only that lesson, with the other rows in
        // the same order.
        QStringList expected = listed;
        if (c.deleted) expected.removeAll(QLatin1String(c.id));
        EXPECT_EQ(Shown(), expected);
    }
}

// Rights are those of now: the office switched the teacher off (or removed her row) after she
// signed in. Her own lesson is not deleted, and she is told with the switched-off account's text;
// opening a lesson is refused the same way.
TEST_F(LessonList, ATeacherSwitchedOffOrRemovedMeanwhileDeletesAndOpensNothing) {
    Form->OnFilterChanged(QStringLiteral("TEST"), FirstWeekOf(101));
    // Both office actions run in turn on the same signed-in session. The second removes the
    // teacher's row after the first has already switched her off.
    for (const char* office :
         {"UPDATE mokytojai SET Aktyvus = 0 WHERE ID = 101;", "DELETE FROM mokytojai WHERE ID = 101;"}) {
        SCOPED_TRACE(office);
        ASSERT_TRUE(Sql(QString::fromLatin1(office)));
        Select("1001");
        MessageBoxSeam::InterceptScope seam;
        MessageBoxSeam::PushAnswer(Zinute::Yes);
        Form->BtDeleteClick();
        auto shown = MessageBoxSeam::TakeShown();
        // The first message is the delete question, answered Yes. The second tells her she was
        // refused.
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[1].Text, Lng(Global::TeacherSwitchedOffText));
        EXPECT_EQ(shown[1].Kind, Zinute::Error);
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID = 1001")), "1");

        Select("1001");
        // Opening asks no question, so the refusal is the only message.
        Form->OnGridDblClick(Form->GridPamokos);
        shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(Global::TeacherSwitchedOffText));
    }
}

// The office locks the lesson's semester after the list was shown: her own lesson is not deleted
// (its grades would go with it), and she is told why.
TEST_F(LessonList, ALessonOfASemesterLockedMeanwhileIsNotDeletedAndTheTeacherIsToldWhy) {
    Form->OnFilterChanged(QStringLiteral("TEST"), FirstWeekOf(101));
    const QString semester = Value("SELECT SemestrasID FROM pam_faktas WHERE ID = 1001");
    // The lock is set after the list was loaded, so the list itself still offers the lesson.
    ASSERT_TRUE(Sql("UPDATE am_sem SET ArUzrakintas = 1 WHERE ID = " + semester));
    // The guard unlocks the semester whenever the test body is left, including by a failed ASSERT.
    const auto unlocked = qScopeGuard([&] { Sql("UPDATE am_sem SET ArUzrakintas = 0 WHERE ID = " + semester); });
    Select("1001");
    MessageBoxSeam::InterceptScope seam;
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    Form->BtDeleteClick();
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].Text, Lng(992));
    EXPECT_EQ(shown[1].Kind, Zinute::Error);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID = 1001")), "1");
}

TEST_F(LessonList, OpeningALessonChecksAccessThenShowsTheCardAndTheSamePageAgain) {
    QList<unsigned int> opened;
    QList<bool> compact;
    // The card factory is replaced so the test records each lesson ID and header flag and returns
    // an empty dialog owned by the window.
    WaitFormWindows().LessonCard = [&](QWidget* owner, unsigned int lessonId, const LessonFilterValues& values, int,
                                       int, bool, bool compactHeader, bool) -> std::unique_ptr<QDialog> {
        opened << lessonId;
        compact << compactHeader;
        EXPECT_EQ(values.MokytojoID, 101u) << "the card gets the list's filter";
        return std::make_unique<QDialog>(owner);
    };
    Form->OnFilterChanged(QStringLiteral("TEST"), FirstWeekOf(101));
    const QStringList listed = Shown();
    // There are two steps because only two cards open: lesson 1001 and the new one. Lesson 1009 is
    // refused before any card.
    ModalScript script({[](QWidget* card) { card->close(); }, [](QWidget* card) { card->close(); }});
    MessageBoxSeam::InterceptScope seam;

    Select("1001");
    Form->OnGridDblClick(Form->GridPamokos);
    Select("1009");  // only helping in it: the main teacher's lesson
    Form->OnGridDblClick(Form->GridPamokos);
    // A new lesson opens the card with ID 0.
    Form->BtNewClick();

    EXPECT_EQ(opened, (QList<unsigned int>{1001, 0}));
    // An existing lesson's card gets the compact header, and a new lesson's card does not.
    EXPECT_EQ(compact, (QList<bool>{true, false}));
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    // The refusal for the lesson she only helps in is text 492.
    EXPECT_EQ(shown[0].Text, Lng(492));
    EXPECT_EQ(Shown(), listed) << "the list shows its page again after every way back";
}

TEST_F(LessonList, PasswordDialogLeavesTheListShown) {
    Form->OnFilterChanged(QStringLiteral("TEST"), FirstWeekOf(101));
    const QStringList listed = Shown();
    ASSERT_FALSE(listed.isEmpty());
    ModalScript script({[](QWidget* dialog) { dialog->close(); }});
    // The dialog is closed by the script, and the list must not be reloaded or cleared by it.
    Form->MKeistiSlaptazodiClick();
    EXPECT_EQ(script.Shown, QStringList{"TFormKeistiSlaptazodi"});
    EXPECT_EQ(Shown(), listed);
}

TEST_F(LessonList, ClassTeachersRegisterNeedsAClassOrAPrivilegeOfTheSemester) {
    const QString semester = Value("SELECT SemestrasID FROM pam_faktas WHERE ID = 1001");
    // This is the other semester of year 2, where the teacher's privilege has no group.
    const QString otherSemester = Value("SELECT ID FROM am_sem WHERE MetaiID = 2 AND ID != " + semester);
    // Teacher 150 holds a privilege over the first computing group of the lessons' semester only.
    ASSERT_TRUE(
        Sql("INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys) VALUES (150, 'Petrulienė', 'Ada', 'ap');"
            "INSERT INTO mokytojai_privilegijos_grupes (MokytojoID, GrupesID, KlGrID) "
            "SELECT 150, RecID, CONCAT('G', RecID) FROM pam_faktas_klasesgrupes WHERE PamokosID = 1007;"));
    const struct {
        const char* what;
        unsigned int teacher;
        QString semester;
        bool rights;
    } cases[] = {
        {"class teacher of 6a", 101, semester, true},
        {"a privilege over a group of the semester", 150, semester, true},
        {"the privilege's group is of another semester", 150, otherSemester, false},
        {"neither", 1, semester, false},
        {"no semester", 101, "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form->FilterValues.MokytojoID = c.teacher;
        // "0".toUInt() is 0, which is the "no semester" case.
        Form->FilterValues.SemestrasID = c.semester.toUInt();
        // The menu starts in the opposite state, so the check has to set it itself. A state left
        // over from the previous case cannot pass.
        Form->MForma21->setEnabled(!c.rights);
        Form->CheckClassTeacherRights();
        EXPECT_EQ(Form->MForma21->isEnabled(), c.rights);
    }
}

}  // namespace

// Delete takes the lesson the teacher sees highlighted, the framed one of several, or none: never
// a row that only has the keyboard (Ctrl+arrows, Ctrl+click on and off). Each case starts on a row
// whose neighbours are her own lessons, so that any of them could go; the question names the
// lesson it deletes.
TEST_F(LessonList, DeleteRemovesTheHighlightedLessonOrNothing) {
    Form->OnFilterChanged(QStringLiteral("TEST"), YearOf(101));
    // Her own lessons, rows 1..8, are the only ones she may delete.
    const QStringList own = DemoIds(Row + " <= 8");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM pam_faktas");
    MessageBoxSeam::InterceptScope seam;
    for (const testenv::RowChoiceCase& c : testenv::RowChoiceCases()) {
        SCOPED_TRACE(c.Name);
        const QStringList listed = Shown();
        // The search for the anchor starts at row 1, so that a row above it exists.
        int anchor = 1;
        const auto ownAround = [&](int a) {
            // The anchor qualifies when rows anchor - 1 to anchor + 2 are all her own lessons. An
            // index past the list gives an empty ID, which is not in own.
            for (int row = a - 1; row <= a + 2; ++row)
                if (!own.contains(listed.value(row))) return false;
            return true;
        };
        while (anchor + 2 < listed.size() && !ownAround(anchor)) ++anchor;
        ASSERT_TRUE(ownAround(anchor));
        c.Act(Form->GridPamokos, anchor, -1);
        // ChosenAfter gives the row the case expects delete to take, or nothing when no row counts
        // as highlighted.
        const std::optional<int> chosen = testenv::ChosenAfter(c, Form->GridPamokos, anchor);
        const QString deleted = chosen ? listed.value(*chosen) : QString();
        // The question is built before the delete, while the chosen row is still listed.
        const QString question = chosen ? DeleteQuestion(deleted) : QString();
        const QString before = Value(count);
        // An answer is pushed only when a question is expected, so an unexpected question would
        // find no answer.
        if (chosen) MessageBoxSeam::PushAnswer(Zinute::Yes);
        Form->MFunkcija21->trigger();  // the menu's delete (its button is hidden)
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), chosen ? 1 : 0);
        if (chosen) EXPECT_EQ(shown[0].Text, question);
        if (chosen) {
            EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID = %1").arg(deleted)), "0");
            // The table shrinks by exactly one row, so no second lesson went with it.
            EXPECT_EQ(Value(count).toInt(), before.toInt() - 1) << "that lesson alone";
        } else {
            // With no row chosen, the table keeps every lesson.
            EXPECT_EQ(Value(count), before);
        }
    }
}
