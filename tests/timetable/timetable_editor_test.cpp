// The timetable editor against the demo school: the register list and rooms, a register's slots,
// timetables and coloured cells, the cell selection and keys, and creating and deleting entries,
// driven through the named list, combos, grid, buttons and box, messages answered through the
// message-box seam.
//
// Demo rows used (S = the semester of the current year holding today, P = 10 in semester 4, else
// 0): register 501+P Vaičiulienė's Matematika of 9a (class 501+P), 502+P hers of 9b, whose entries
// of Monday's slot 6 (805/806, + 50 in semester 4) Grigas (801) substitutes in both weeks
// (807/808), 504+P her informatics of 'K501,G501' (+P), Mockus (302) in 9a's maths cells and
// giving 9a's PE on Tuesday 5; the module group 501+P sharing pupils with 9a on Wednesday 6; slots
// 1..8 of every semester; the active timetable "Pagrindinis tvarkaraštis" of S. Tests add a
// register of their own (Istorija for 9a, no subject object yet) and remove what they add.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalLoaders.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Tmysqlconnect.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "platform/AdvGrid.h"
#include "platform/ItemChoice.h"
#include "support/ModalDriver.h"
#include "support/OfficeRights.h"
#include "support/PanelChoice.h"
#include "support/RowChoice.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"
#include "support/TypedTextKeys.h"
#include "support/faults_fixture.h"
#include "timetable/Ftvarkarasciai.h"

namespace {

const testenv::DbInfo& EditorDb() {
    static const testenv::DbInfo db = testenv::FreshSchoolDb(true);
    return db;
}

const QColor White{255, 255, 255};
const QColor Weekend{211, 247, 254};
const QColor Lime{0, 255, 0};
const QColor Red{255, 0, 0};
const QColor Yellow{255, 255, 0};

// The register the tests add: Vaičiulienė's Istorija for 9a, which has no subject object yet.
constexpr int OwnRegister = 9001;

class TimetableEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartLanguageEngine(QStringLiteral("LT-LT.lang")));
        App().LanguageCode = QStringLiteral("LT-LT");
        ASSERT_TRUE(EditorDb().Ok) << "no test database";
        Main = std::make_unique<TMySQLConnect>(nullptr, Folder.Path());
        const testenv::DbInfo& db = EditorDb();
        Main->Database->Params = DBParams{db.User, db.Password, db.Host, db.Name, db.Port};
        ASSERT_TRUE(Main->ConnectCurrent());
        App().MainConnection = Main.get();
        App().LoggedUserID = 301;
        App().LoggedUserIsAdmin = false;
        Query = Global::NewMainQuery();
        Second = Global::NewMainQuery();
        S = Value("SELECT ID FROM am_sem WHERE MetaiID = 2 AND CURDATE() BETWEEN DataNuo AND DataIki").toInt();
        ASSERT_GT(S, 0);
        P = S == 4 ? 10 : 0;
        Timetable =
            Value(QStringLiteral("SELECT MIN(ID) FROM am_sem_tvark WHERE ArAktyvus = 1 AND SemestrasID = %1").arg(S))
                .toInt();
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO dienynai (ID, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID,"
                                       " LygisID, KlasesGrupesList, UzsiemimoTipasID)"
                                       " VALUES (%1, %2, 301, 9, 4, 0, 'K%3', 1)")
                            .arg(OwnRegister)
                            .arg(S)
                            .arg(Class9a())));
        Undo << QStringLiteral("DELETE FROM dienynai WHERE ID = %1").arg(OwnRegister)
             << QStringLiteral(
                    "DELETE k FROM am_sem_tvark_det_klasmokt k JOIN am_sem_tvark_det d ON d.ID = k.TvarkDetID"
                    " JOIN am_sem_tvarkobj o ON o.ID = d.TvarkObjID WHERE o.DisciplinaID = 4")
             << QStringLiteral(
                    "DELETE d FROM am_sem_tvark_det d JOIN am_sem_tvarkobj o ON o.ID = d.TvarkObjID"
                    " WHERE o.DisciplinaID = 4")
             << QStringLiteral("DELETE FROM am_sem_tvarkobj WHERE DisciplinaID = 4");
    }

    void TearDown() override {
        Editor.reset();
        for (auto it = Undo.rbegin(); it != Undo.rend(); ++it) Sql(*it);
        Query.reset();
        Second.reset();
        App().MainConnection = nullptr;
        App().LoggedUserID = 0;
        App().LoggedUserIsAdmin = false;
        Main.reset();
        StopLanguageEngine();
    }

    // The editor as the register window shows it, for the given registers.
    TTvarkarasciai& Open(std::vector<int> registers, int teacher = 301, bool classTeacherMode = false) {
        Editor = std::make_unique<TTvarkarasciai>(nullptr, QStringLiteral("I pusmetis"), S);
        Editor->SetParams(registers, Query.get(), Second.get(), teacher, classTeacherMode);
        Editor->resize(1600, 1100);  // every row and column of the grid in view
        Editor->show();
        return *Editor;
    }

    void Choose(int registerId) {
        QListWidget* list = Editor->ListDienynai;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == registerId) return list->setCurrentRow(row);
        ADD_FAILURE() << "register " << registerId << " not listed";
    }

    void ChooseTimetable(int timetableId) {
        QComboBox* combo = Editor->TntComboBoxTvark;
        const int index = combo->findData(timetableId);
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    void ChooseRoom(int roomId) {
        Editor->TntComboBoxPatalpos->setCurrentIndex(Editor->TntComboBoxPatalpos->findData(roomId));
    }

    // A click on the register-grid cell of the day and slot ordinal (slot n shows in row n here).
    void Click(int day, int row) {
        TAdvStringGrid* grid = Editor->AdvStringGridTvarkarasciai;
        const QRect cell = grid->CellRect(day, row);
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QColor Brush(int day, int row) const {
        QColor brush;
        TGridFont font;
        Qt::Alignment alignment;
        Editor->AdvStringGridTvarkarasciai->CellLook(day, row, 0, brush, font, alignment);
        return brush;
    }
    QString Text(int day, int row) const { return Editor->AdvStringGridTvarkarasciai->Cells(day, row); }

    bool ButtonsEnabled() const { return Editor->TntButtonCreate->isEnabled() && Editor->TntButtonDelete->isEnabled(); }

    int Class9a() const { return 501 + P; }
    int Slot(int ordinal) const {
        return Value(QStringLiteral("SELECT ID FROM am_sem_pamokulaikas WHERE SemestrasID = %1 AND EilesNr = %2")
                         .arg(S)
                         .arg(ordinal))
            .toInt();
    }
    // The own register's entries: "day teacher room class-or-group classID groupID from to locked", by day.
    QStringList OwnEntries() const {
        return Rows(QStringLiteral(
            "SELECT d.SavaitesDiena, d.PamokosNr, k.MokytojoID, k.PatalposID, k.KlasesGrupesID, k.KlasesID, k.GrupesID,"
            " k.GaliojaNuo, k.GaliojaIki, k.ArUzrakintas FROM am_sem_tvark_det_klasmokt k"
            " JOIN am_sem_tvark_det d ON d.ID = k.TvarkDetID JOIN am_sem_tvarkobj o ON o.ID = d.TvarkObjID"
            " WHERE o.DisciplinaID = 4 ORDER BY d.SavaitesDiena, k.ID"));
    }
    QStringList OwnCells() const {
        return Rows(
            QStringLiteral("SELECT d.TvarkID, d.SavaitesDiena, d.PamokosNr, IFNULL(d.Pradzia, 'NULL')"
                           " FROM am_sem_tvark_det d JOIN am_sem_tvarkobj o ON o.ID = d.TvarkObjID"
                           " WHERE o.DisciplinaID = 4 AND o.UzsiemimoTipasID = 1 ORDER BY d.SavaitesDiena"));
    }
    QString Cell(int day, int ordinal) const {
        return QStringLiteral("%1\t%2\t%3\tNULL").arg(Timetable).arg(day).arg(Slot(ordinal));
    }
    QString Entry(int day, int ordinal, int room) const {
        return QStringLiteral("%1\t%2\t301\t%3\tK%4\t%4\tNULL\t0001-01-01\t0001-01-01\t0")
            .arg(day)
            .arg(Slot(ordinal))
            .arg(room)
            .arg(Class9a());
    }
    // What the editor wrote anywhere: cells, entries and subject objects.
    QString Written() const {
        return Value(
            QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM am_sem_tvark_det), '/',"
                           " (SELECT COUNT(*) FROM am_sem_tvark_det_klasmokt), '/',"
                           " (SELECT COUNT(*) FROM am_sem_tvarkobj))"));
    }

    static QString Message(int text, int kind) { return QString::number(kind) + QLatin1Char(' ') + Lng(text); }
    static QStringList Shown() {
        QStringList shown;
        for (const auto& message : MessageBoxSeam::TakeShown())
            shown << QString::number(message.Kind) + QLatin1Char(' ') + message.Text;
        return shown;
    }

    // The program's connection (and the editor's queries) through a proxy of the test's own.
    void RouteThroughProxy() {
        Editor.reset();
        Query.reset();
        Second.reset();
        Proxy = std::make_unique<testenv::TcpProxy>(EditorDb().Host, EditorDb().Port);
        ASSERT_TRUE(Proxy->IsListening());
        Main = faults::ConnectThrough(EditorDb(), *Proxy, Folder.Path());
        ASSERT_TRUE(Main);
        App().MainConnection = Main.get();
        Query = Global::NewMainQuery();
        Second = Global::NewMainQuery();
    }

    static bool Sql(const QString& sql) { return testenv::RootSql(EditorDb(), sql); }
    static QString Value(const QString& sql) { return testenv::RootValue(EditorDb(), sql); }
    static QStringList Rows(const QString& sql) { return testenv::RootRows(EditorDb(), sql); }

    testenv::ProgramFolder Folder;
    MessageBoxSeam::InterceptScope Seam;
    std::unique_ptr<testenv::TcpProxy> Proxy;  // outlives the connection through it
    std::unique_ptr<TMySQLConnect> Main;
    QueryPtr Query;
    QueryPtr Second;
    std::unique_ptr<TTvarkarasciai> Editor;
    QStringList Undo;  // root statements that remove what a test added, run last first
    int S = 0;
    int P = 0;
    int Timetable = 0;
};

TEST_F(TimetableEditorTest, TheListNamesEachRegistersClassesAndGroupsAndTheRoomsOfferNoRoomFirst) {
    // A grade name with a quote stays a name.
    ASSERT_TRUE(Sql("UPDATE params SET Kl_09 = '9''o'"));
    Undo << QStringLiteral("UPDATE params SET Kl_09 = '9'");
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE dienynai SET KlasesGrupesList = '', UzsiemimoTipasID = 2 WHERE ID = %1")
                        .arg(OwnRegister)));
    TTvarkarasciai& editor = Open({501 + P, OwnRegister, 504 + P});
    EXPECT_EQ(testenv::BoxesKeepingTab(editor), "") << "Tab leaves every multi-line box";

    EXPECT_EQ(editor.windowTitle(), Lng(261) + " (I pusmetis)");
    EXPECT_GE(editor.width(), 1024);
    // At least 768 high, as far as the screen holds it with the window's frame.
    const int room =
        editor.screen()->availableGeometry().height() - (editor.frameGeometry().height() - editor.height());
    EXPECT_GE(editor.minimumHeight(), std::min(768, room));
    const QString semester = Value(
        QStringLiteral("SELECT CONCAT(am.Pavadinimas, ', ', s.Pavadinimas) FROM am_sem s JOIN am ON am.ID = s.MetaiID"
                       " WHERE s.ID = %1")
            .arg(S));
    QStringList items;
    for (int row = 0; row < editor.ListDienynai->count(); ++row) items << editor.ListDienynai->item(row)->text();
    // By discipline name; a list without names shows neither names nor semester.
    EXPECT_EQ(items,
              (QStringList{"Informacinės technologijos [9'o a klasė, 9'o matematikos modulis]    [" + semester + "]",
                           "Konsultacija: Istorija", "Matematika [9'o a klasė]    [" + semester + "]"}));
    EXPECT_EQ(editor.ListDienynai->item(2)->data(Qt::UserRole).toInt(), 501 + P);
    EXPECT_EQ(editor.ListDienynai->currentRow(), -1);
    EXPECT_EQ(editor.AdvStringGridTvarkarasciai->RowCount(), 2) << "empty until a register is chosen";
    EXPECT_FALSE(editor.TntButtonCreate->isEnabled());
    EXPECT_EQ(editor.AdvStringGridTvarkarasciai->Cells(7, 0), Lng(275));

    QComboBox* rooms = editor.TntComboBoxPatalpos;
    EXPECT_EQ(rooms->count(), Value("SELECT COUNT(*) FROM patalpos").toInt());
    EXPECT_EQ(rooms->currentIndex(), 0);
    EXPECT_EQ(rooms->itemData(0).toInt(), 0);
    EXPECT_LT(rooms->findText("105 kab."), rooms->findText("Sporto salė"));
    EXPECT_TRUE(Shown().isEmpty());

    // In class-teacher mode the teacher's timetable tab and its filters are not offered.
    TTvarkarasciai& classMode = Open({501 + P}, 301, true);
    EXPECT_FALSE(
        classMode.AdvPageControl1->isTabVisible(classMode.AdvPageControl1->indexOf(classMode.TabMokytojoTvark)));
    EXPECT_FALSE(classMode.chTikGaliojantysTvarkarasciai->isVisible());
}

// Shown modally, the editor gets the focus in its list, which makes the first line current without
// selecting it: no register is chosen by that, and the grid stays empty until the user chooses one,
// that line included.
TEST_F(TimetableEditorTest, TheModalEditorStartsWithNoRegisterChosenUntilALineIsClicked) {
    Editor = std::make_unique<TTvarkarasciai>(nullptr, QStringLiteral("I pusmetis"), S);
    Editor->SetParams({501 + P, 504 + P}, Query.get(), Second.get(), 301, false);
    Editor->resize(1600, 1100);
    bool seen = false;
    testenv::WhenModal([&](QWidget* window) {
        seen = true;
        QListWidget* list = Editor->ListDienynai;
        QApplication::setActiveWindow(window);
        list->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_TRUE(list->selectedItems().isEmpty());
        EXPECT_EQ(Editor->SelectedRegisterId, 0);
        EXPECT_EQ(Editor->AdvStringGridTvarkarasciai->RowCount(), 2) << "empty until a register is chosen";
        // A click on the current line chooses it.
        const int row = std::max(list->currentRow(), 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        EXPECT_EQ(Editor->SelectedRegisterId, list->item(row)->data(Qt::UserRole).toInt());
        EXPECT_GT(Editor->AdvStringGridTvarkarasciai->RowCount(), 2);
        window->close();
    });
    Editor->ShowModal();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(Shown().isEmpty());
}

// Opening reads the list, grade names, rooms and the teacher grid's first reads in one exchange,
// then each grid's class and group names in one; a register's choice reads its keys, then its
// semester's slots and timetables, then both grids' entries, then the teacher grid's names.
TEST_F(TimetableEditorTest, OpeningAndChoosingARegisterJoinTheirReads) {
    Main->Database->ResetCounters();
    Open({501 + P, 504 + P});
    const qint64 opening = Main->Database->RoundTrips;
    Main->Database->ResetCounters();
    Choose(501 + P);
    EXPECT_EQ(opening, 3);
    EXPECT_EQ(Main->Database->RoundTrips, 4);
    EXPECT_EQ(Editor->SelectedRegisterId, 501 + P);
}

TEST_F(TimetableEditorTest, ARegisterBringsItsSlotsInOrderAndTheLastTimetableValidNow) {
    // A second timetable valid now, later than the semester's own.
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas,"
                                   " ArAktyvus) VALUES (9001, %1, CURDATE(), '2999-12-31', 'Nuo šiandien', 0)")
                        .arg(S)));
    // A semester of the past without slots, with two timetables none of which is valid now.
    ASSERT_TRUE(
        Sql("INSERT INTO am_sem (ID, MetaiID, Pavadinimas, DataNuo, DataIki, ArUzrakintas)"
            " VALUES (9001, 1, 'Vasaros stovykla', '2001-06-01', '2001-08-31', 0);"
            "INSERT INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas, ArAktyvus) VALUES"
            " (9003, 9001, '2001-07-01', '2001-08-31', 'Liepa', 1), (9002, 9001, '2001-06-01', '2001-06-30',"
            " 'Birželis', 0);"
            "INSERT INTO dienynai (ID, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID,"
            " KlasesGrupesList, UzsiemimoTipasID) VALUES (9002, 9001, 301, 9, 1, 0, 'K501', 1)"));
    Undo << "DELETE FROM am_sem_tvark WHERE ID IN (9001, 9002, 9003)"
         << "DELETE FROM am_sem WHERE ID = 9001"
         << "DELETE FROM dienynai WHERE ID = 9002";
    // The slots stored out of order.
    ASSERT_TRUE(Sql(
        QStringLiteral("UPDATE am_sem_pamokulaikas SET EilesNr = 9 WHERE SemestrasID = %1 AND EilesNr = 1").arg(S)));
    Undo << QStringLiteral("UPDATE am_sem_pamokulaikas SET EilesNr = 1 WHERE SemestrasID = %1 AND EilesNr = 9").arg(S);
    TTvarkarasciai& editor = Open({501 + P, 9002});

    Choose(501 + P);
    EXPECT_EQ(editor.SelectedRegisterId, 501 + P);
    EXPECT_EQ(editor.RegSemesterId, S);
    EXPECT_TRUE(editor.RegIsClass);
    EXPECT_EQ(editor.RegClassGroupId, Class9a());
    EXPECT_EQ(editor.RegTeacherId, 301);
    EXPECT_EQ(editor.RegTargetClass, 9);
    TAdvStringGrid* grid = editor.AdvStringGridTvarkarasciai;
    ASSERT_EQ(grid->RowCount(), 9);
    QStringList ordinals;
    for (int row = 1; row < grid->RowCount(); ++row) ordinals << grid->Cells(0, row);
    EXPECT_EQ(ordinals, (QStringList{"2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(editor.DiaryRowOrdinals, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(editor.TntComboBoxTvark->currentData().toInt(), 9001);
    EXPECT_EQ(editor.TntComboBoxTvark->count(),
              Value(QStringLiteral("SELECT COUNT(*) FROM am_sem_tvark WHERE SemestrasID = %1").arg(S)).toInt());

    Choose(9002);
    EXPECT_EQ(grid->RowCount(), 1) << "the header row only";
    EXPECT_EQ(editor.TntComboBoxTvark->currentText(), "Birželis") << "none valid now: the first";
    EXPECT_EQ(editor.TntComboBoxTvark->count(), 2);
    EXPECT_FALSE(ButtonsEnabled());
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(TimetableEditorTest, CellsShowWhoseEntryTheyHoldAndWeekBOnlyWithFourteenDays) {
    // Mockus's PE for 9a on Wednesday of week B only (slot 4): no twin in week A.
    ASSERT_TRUE(
        Sql(QStringLiteral("INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID)"
                           " VALUES (9001, %1, 10, %2, %3);"
                           "INSERT INTO am_sem_tvark_det_klasmokt (TvarkDetID, MokytojoID, KlasesGrupesID, KlasesID)"
                           " VALUES (9001, 302, 'K%4', %4)")
                .arg(Timetable)
                .arg(Slot(4))
                .arg(504 + P)
                .arg(Class9a())));
    Undo << "DELETE FROM am_sem_tvark_det WHERE ID = 9001"
         << "DELETE FROM am_sem_tvark_det_klasmokt WHERE TvarkDetID = 9001";
    Open({501 + P});
    Choose(501 + P);
    ASSERT_EQ(Editor->TntComboBoxTvark->currentData().toInt(), Timetable);

    struct Case {
        int Day, Row;
        QColor Colour;
        QString Text;
    } cases[] = {
        {4, 5, Lime, "it (vaiciuliene)"},     // own
        {1, 2, Lime, "mat (mockus)"},         // own and Mockus's: own colour, the last text read
        {2, 5, Red, "fiz (mockus)"},          // another teacher for 9a
        {3, 6, Yellow, "mat (vaiciuliene)"},  // the module group shares 9a's pupils
        {1, 1, White, ""},
        {6, 1, Weekend, ""},
        {7, 3, Weekend, ""},
        {3, 4, White, ""},  // week B's entry has no column
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Brush(c.Day, c.Row), c.Colour) << c.Day << "-" << c.Row;
        EXPECT_EQ(Text(c.Day, c.Row), c.Text) << c.Day << "-" << c.Row;
    }
    EXPECT_EQ(Editor->CellKinds.count("10-4"), 0u);

    Editor->TntCheckBox14day->click();
    TAdvStringGrid* grid = Editor->AdvStringGridTvarkarasciai;
    ASSERT_EQ(grid->ColCount(), 15);
    EXPECT_EQ(grid->Cells(10, 0), grid->Cells(3, 0));
    EXPECT_EQ(Editor->AdvStringGridMokytojoTvarkarasciai->ColCount(), 15);
    EXPECT_EQ(Brush(10, 4), Red);
    EXPECT_EQ(Text(10, 4), "fiz (mockus)");
    EXPECT_EQ(Brush(3, 4), White);
    EXPECT_EQ(Brush(8, 2), Lime) << "the twin of Monday 2";
    EXPECT_EQ(Brush(13, 1), Weekend);

    Editor->TntCheckBox14day->click();
    EXPECT_EQ(grid->ColCount(), 8);
    EXPECT_EQ(Editor->AdvStringGridMokytojoTvarkarasciai->ColCount(), 8);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(TimetableEditorTest, ACellChoiceEnablesTheButtonsAndOnlyThenDoTheKeysAct) {
    Open({501 + P, OwnRegister});
    Choose(OwnRegister);
    TAdvStringGrid* grid = Editor->AdvStringGridTvarkarasciai;
    const QString before = Written();

    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(Shown().isEmpty()) << "the keys do nothing without a chosen cell";

    // The header row and the slot column choose nothing.
    Editor->AdvStringGridTvarkarasciaiSelectCell(0, 3);
    Editor->AdvStringGridTvarkarasciaiSelectCell(3, 0);
    EXPECT_FALSE(ButtonsEnabled());

    Click(2, 3);
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_EQ(Editor->SelectedDay, 2);
    EXPECT_EQ(Editor->SelectedRow, 3);
    EXPECT_EQ(Editor->SelectedSlotId, Slot(3));
    EXPECT_EQ(grid->SelectionColor(), White);
    Click(3, 6);
    EXPECT_EQ(grid->SelectionColor(), Yellow) << "a chosen cell keeps its colour";

    // A slot that cannot be found any more: the buttons are on, but nothing is written.
    ASSERT_TRUE(Sql(
        QStringLiteral("UPDATE am_sem_pamokulaikas SET EilesNr = 108 WHERE SemestrasID = %1 AND EilesNr = 8").arg(S)));
    Undo
        << QStringLiteral("UPDATE am_sem_pamokulaikas SET EilesNr = 8 WHERE SemestrasID = %1 AND EilesNr = 108").arg(S);
    Click(2, 8);
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_LT(Editor->SelectedSlotId, 1);
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(Shown(), (QStringList{Message(297, 1), Message(297, 1)}));
    EXPECT_EQ(Written(), before);
}

// Create writes at the slot the teacher sees highlighted, or nowhere: never at a cell that only
// has the keyboard, nor at the slot chosen before a Ctrl+click took the highlight off it.
TEST_F(TimetableEditorTest, CreateTakesTheHighlightedSlotOrNone) {
    Open({OwnRegister});
    Choose(OwnRegister);
    TAdvStringGrid* grid = Editor->AdvStringGridTvarkarasciai;
    for (const testenv::RowChoiceCase& c : testenv::RowChoiceCases()) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Sql(QStringLiteral(
            "DELETE k FROM am_sem_tvark_det_klasmokt k JOIN am_sem_tvark_det d ON d.ID = k.TvarkDetID JOIN "
            "am_sem_tvarkobj o ON o.ID = d.TvarkObjID WHERE o.DisciplinaID = 4;"
            "DELETE d FROM am_sem_tvark_det d JOIN am_sem_tvarkobj o ON o.ID = d.TvarkObjID WHERE o.DisciplinaID = "
            "4;")));
        ChooseRoom(501);
        c.Act(grid, 2, 2);  // Tuesday, slot 3 (slot n shows in row n)
        const std::optional<int> chosen = testenv::ChosenAfter(c, grid, 2);
        if (Editor->TntButtonCreate->isEnabled()) testenv::ClickButton(Editor.get(), "TntButtonCreate");
        EXPECT_EQ(Shown(), chosen ? QStringList{Message(290, 4)} : QStringList());
        EXPECT_EQ(OwnCells(), chosen ? (QStringList{Cell(2, *chosen + 1), Cell(9, *chosen + 1)}) : QStringList());
    }
}

// The slot panel (the pupils at the slot, with a column for each other lesson holding some of
// them) and the create and delete buttons follow the cell the teacher highlights at every move of
// the real keys and mouse, as a click on that cell shows it, or are empty and disabled with
// nothing highlighted. Create then writes the highlighted slot, which stays chosen; delete takes
// it out and leaves nothing chosen, so that a second delete does nothing.
TEST_F(TimetableEditorTest, TheSlotPanelAndButtonsFollowTheHighlightedCellAndCreateAndDeleteTakeIt) {
    Open({OwnRegister});
    Choose(OwnRegister);
    ChooseRoom(501);
    TAdvStringGrid* grid = Editor->AdvStringGridTvarkarasciai;
    TAdvStringGrid* pupils = Editor->AdvStringGridMokiniuSarasas;
    // The highlighted cell as "day row", "" for none; what the panel shows, and for which slot.
    const auto chosen = [&] {
        const QModelIndex cell = ItemChoice::ChosenIndex(grid);
        return cell.isValid() ? QStringLiteral("%1 %2").arg(cell.column()).arg(cell.row() + 1) : QString();
    };
    const auto panel = [&] {
        QStringList shown{QStringLiteral("slot %1 of day %2").arg(Editor->SelectedSlotId).arg(Editor->SelectedDay),
                          QStringLiteral("%1 rows").arg(pupils->RowCount())};
        for (int col = 0; col < pupils->ColCount(); ++col)
            for (int row = 0; row < pupils->RowCount(); ++row) shown << pupils->Cells(col, row);
        return shown.join(QLatin1Char('|')).toStdString();
    };
    const std::string empty =
        QStringList{QStringLiteral("slot 0 of day 0"), QStringLiteral("2 rows"), Lng(268), "", Lng(279), ""}
            .join(QLatin1Char('|'))
            .toStdString();
    const auto slotOf = [&](const QString& cell) {  // the day and the slot's ID, by SQL
        return QStringLiteral("slot %1 of day %2")
            .arg(Slot(cell.section(' ', 1, 1).toInt()))
            .arg(cell.section(' ', 0, 0))
            .toStdString();
    };
    const auto slotShown = [&] { return panel().substr(0, panel().find('|')); };
    Editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Editor.get()));
    std::map<QString, std::string> seen;  // what the panel showed for a cell after a move
    for (const testenv::PanelMove& move : testenv::PanelMoves()) {
        SCOPED_TRACE(move.Name);
        Click(3, 3);  // Wednesday, slot 3: cells on every side
        testenv::Settle();
        ASSERT_EQ(chosen(), "3 3");
        grid->setFocus(Qt::MouseFocusReason);
        move.Act(grid);
        testenv::Settle();
        const QString cell = chosen();
        if (move.ChoosesNothing) EXPECT_EQ(cell, "");
        const bool slot = !cell.isEmpty() && cell.section(' ', 0, 0).toInt() >= 1;
        EXPECT_EQ(ButtonsEnabled(), slot);
        if (slot) {
            EXPECT_EQ(slotShown(), slotOf(cell));
            seen[cell] = panel();
        } else {
            EXPECT_EQ(panel(), empty);
        }

        // Create writes the highlighted slot in both weeks, or nothing; the slot stays chosen.
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(Shown(), slot ? QStringList{Message(290, 4)} : QStringList());
        const int day = cell.section(' ', 0, 0).toInt();
        const int ordinal = cell.section(' ', 1, 1).toInt();
        EXPECT_EQ(OwnCells(), slot ? (QStringList{Cell(day, ordinal), Cell(day + 7, ordinal)}) : QStringList());
        EXPECT_EQ(chosen(), cell);
        if (!slot) continue;
        EXPECT_EQ(slotShown(), slotOf(cell));

        // Delete takes it out, and nothing is chosen: a second delete finds nothing.
        MessageBoxSeam::PushAnswer(Zinute::Yes);
        testenv::ClickButton(Editor.get(), "TntButtonDelete");
        testenv::Settle();
        EXPECT_EQ(Shown(), (QStringList{Message(292, 3), Message(293, 4)}));
        EXPECT_EQ(OwnCells(), QStringList());
        EXPECT_EQ(chosen(), "");
        EXPECT_FALSE(ButtonsEnabled());
        EXPECT_EQ(panel(), empty);
        QTest::mouseClick(Editor->TntButtonDelete, Qt::LeftButton);
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(Shown(), QStringList());
    }
    EXPECT_GE(seen.size(), 4u) << "the moves reached too few cells";
    // What each move showed is what a click on that cell shows.
    for (const auto& [cell, shown] : seen) {
        SCOPED_TRACE(cell.toStdString());
        Click(cell.section(' ', 0, 0).toInt(), cell.section(' ', 1, 1).toInt());
        testenv::Settle();
        EXPECT_EQ(panel(), shown);
    }
}

TEST_F(TimetableEditorTest, CreateWritesTheObjectCellsAndEntriesOfBothWeeksInOneTransaction) {
    Open({OwnRegister});
    Choose(OwnRegister);
    ChooseRoom(501);
    Click(2, 3);  // Tuesday, slot 3
    Editor->TntButtonCreate->click();

    EXPECT_EQ(Shown(), QStringList{Message(290, 4)});
    EXPECT_EQ(Rows(QStringLiteral("SELECT CONCAT(SemestrasID, ' ', TikslineKlase, ' ', LygisID, ' ', UzsiemimoTipasID,"
                                  " ' ', ValanduSkc) FROM am_sem_tvarkobj WHERE DisciplinaID = 4")),
              QStringList{QStringLiteral("%1 9 0 1 1.0").arg(S)});
    EXPECT_EQ(OwnCells(), (QStringList{Cell(2, 3), Cell(9, 3)}));
    EXPECT_EQ(OwnEntries(), (QStringList{Entry(2, 3, 501), Entry(9, 3, 501)}));
    // The grid is read again: the new entry is the teacher's own; the slot stays chosen, found
    // again by its day and ordinal.
    EXPECT_EQ(Brush(2, 3), Lime);
    EXPECT_EQ(Text(2, 3), "ist (vaiciuliene)");
    EXPECT_EQ(Editor->AdvStringGridTvarkarasciai->ChosenCol(), 2);
    EXPECT_EQ(Editor->AdvStringGridTvarkarasciai->ChosenRow(), 3);
    EXPECT_TRUE(ButtonsEnabled());

    // The same again: the cell is reused but the entries' key refuses them, and nothing stays,
    // not even the cleared times of the reused cell.
    ASSERT_TRUE(
        Sql(QStringLiteral("UPDATE am_sem_tvark_det d JOIN am_sem_tvarkobj o ON o.ID = d.TvarkObjID"
                           " SET d.Pradzia = '09:00:00' WHERE o.DisciplinaID = 4 AND d.SavaitesDiena = 2")));
    const QString before = Written();
    Click(2, 3);
    ASSERT_TRUE(ButtonsEnabled()) << "the same cell can be chosen again";
    QTest::keyClick(Editor->AdvStringGridTvarkarasciai, Qt::Key_Return);
    EXPECT_EQ(Shown(), QStringList{"1 " + Lng(289) + " (TvarkDetKlasMoktSQL)"});
    EXPECT_EQ(Written(), before);
    EXPECT_EQ(OwnCells().value(0), Cell(2, 3).replace("NULL", "09:00:00"));

    // With 14 days shown only the chosen day is written; the no-room row asks first while there
    // are rooms, and No writes nothing.
    Editor->TntCheckBox14day->click();
    ChooseRoom(0);
    Click(11, 4);  // Thursday of week B, slot 4
    MessageBoxSeam::PushAnswer(2);
    Editor->TntButtonCreate->click();
    EXPECT_EQ(Shown(), QStringList{"3 " + Lng(288) + "\n" + Lng(187) + "?"});
    EXPECT_EQ(Written(), before);
    MessageBoxSeam::PushAnswer(1);
    Editor->TntButtonCreate->click();
    EXPECT_EQ(Shown(), (QStringList{"3 " + Lng(288) + "\n" + Lng(187) + "?", Message(290, 4)}));
    EXPECT_EQ(OwnEntries().mid(2), QStringList{Entry(11, 4, 0)});
    EXPECT_EQ(OwnCells().mid(2), QStringList{Cell(11, 4)});
    EXPECT_EQ(Brush(11, 4), Lime);
    EXPECT_EQ(Brush(4, 4), White);
}

// Rights are those of now: the office switches teacher 301 off, or removes her row, while her
// timetable editor is open. A create and a delete of her entries are refused with the switched-off
// account's text, and no object, cell or entry is written or deleted.
TEST_F(TimetableEditorTest, ACreateOrDeleteOfATeacherSwitchedOffOrRemovedMeanwhileIsRefused) {
    const QString restore = testenv::RestoreTeacherSql();
    ASSERT_TRUE(Sql(testenv::KeepTeacherSql(301)));
    Undo << testenv::ForgetTeacherSql();
    Open({OwnRegister});
    Choose(OwnRegister);
    ChooseRoom(501);
    Click(2, 3);
    Editor->TntButtonCreate->click();  // hers while she is active
    ASSERT_EQ(Shown(), QStringList{Message(290, 4)});
    for (const auto& office : testenv::SwitchOffOrRemove(301)) {
        SCOPED_TRACE(office.What);
        const QString before = Written();
        ASSERT_TRUE(Sql(office.Sql));
        Click(3, 4);
        ASSERT_TRUE(testenv::ClickButton(Editor.get(), "TntButtonCreate"));
        EXPECT_EQ(Shown(), QStringList{Message(Global::TeacherSwitchedOffText, 1)}) << "create";
        Click(2, 3);
        MessageBoxSeam::PushAnswer(1);
        ASSERT_TRUE(testenv::ClickButton(Editor.get(), "TntButtonDelete"));
        EXPECT_EQ(Shown(), (QStringList{Message(292, 3), Message(Global::TeacherSwitchedOffText, 1)})) << "delete";
        EXPECT_EQ(Written(), before);
        EXPECT_EQ(OwnEntries().size(), 2);
        ASSERT_TRUE(Sql(restore));
    }
}

// The connection lost half way: a create cut once its first cell is written (inside its
// transaction) leaves nothing, a delete with the server out of reach deletes nothing, each says
// so, and the editor's next create and delete do their work.
TEST_F(TimetableEditorTest, ACutCreateOrDeleteLeavesEverythingAsItWasAndTheNextOneWorks) {
    RouteThroughProxy();
    Open({OwnRegister});
    Choose(OwnRegister);
    ChooseRoom(501);
    const QString before = Written();
    {
        auto peek = faults::ConnectTo(EditorDb(), EditorDb().Port, Folder.Path());
        ASSERT_EQ(peek->ExecSQL("SET SESSION TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"), 0);
        Click(2, 3);
        const auto armed = faults::Arm(faults::AfterStored, *Proxy, "INSERT INTO am_sem_tvark_det(", [&] {
            return peek->SelectInt(
                       "SELECT COUNT(*) FROM am_sem_tvark_det d JOIN am_sem_tvarkobj o ON "
                       "o.ID = d.TvarkObjID WHERE o.DisciplinaID = 4") >= 1;
        });
        Editor->TntButtonCreate->click();
        ASSERT_TRUE(armed->Landed());
    }
    // The step named is the one whose answer was lost: the first cell's.
    const QStringList failed = Shown();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].startsWith("1 " + Lng(289) + " (TvarkDet")) << qPrintable(failed[0]);
    EXPECT_EQ(Written(), before) << "the object and the cell went with the session";
    Click(2, 3);
    Editor->TntButtonCreate->click();
    EXPECT_EQ(Shown(), QStringList{Message(290, 4)});
    EXPECT_EQ(OwnEntries(), (QStringList{Entry(2, 3, 501), Entry(9, 3, 501)}));

    const QString created = Written();
    Click(2, 3);
    faults::Arm(faults::Unreachable, *Proxy);
    MessageBoxSeam::PushAnswer(1);
    Editor->TntButtonDelete->click();
    EXPECT_EQ(Shown(), (QStringList{Message(292, 3), Message(256, 1)}));
    EXPECT_EQ(Written(), created);
    Proxy->SetRefuseNew(false);
    MessageBoxSeam::PushAnswer(1);
    Editor->TntButtonDelete->click();
    EXPECT_EQ(Shown(), (QStringList{Message(292, 3), Message(293, 4)}));
    EXPECT_EQ(OwnEntries(), QStringList());
}

// "Sukurti" whose COMMIT reached the server, which committed the entries, and whose answer was
// lost: the new session finds them stored once, the cell is drawn as the teacher's and the window
// says so (971). With the server out of reach for that look too, the window says nobody can tell
// yet (972) and draws nothing, and the next "Sukurti" (the server back) finds and draws them,
// storing no copy. Refused by the server instead: it says which step failed, and nothing stays.
TEST_F(TimetableEditorTest, ACreateWhoseCommitAnswerWasLostIsFoundDrawnAndNeverStoredTwice) {
    RouteThroughProxy();
    Open({OwnRegister});
    Choose(OwnRegister);
    ChooseRoom(501);
    enum class Way { Found, FoundAtTheNextClick, Refused };
    // The own register's entries, in a fixed order.
    const auto own = [this] {
        QStringList rows = OwnEntries();
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    QStringList entries;
    // Empty cells: Tuesday's slot 3, Wednesday's and Thursday's slot 4.
    const struct {
        Way How;
        int Day, Row;
    } creates[] = {{Way::Found, 2, 3}, {Way::FoundAtTheNextClick, 3, 4}, {Way::Refused, 4, 4}};
    for (const auto& create : creates) {
        SCOPED_TRACE(create.Day);
        Click(create.Day, create.Row);
        ASSERT_EQ(Brush(create.Day, create.Row), White);
        if (create.How == Way::Refused) {
            const QString written = Written();
            ASSERT_TRUE(
                Sql(QStringLiteral("CREATE TRIGGER refuse_the_create BEFORE INSERT ON "
                                   "am_sem_tvark_det_klasmokt FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
                                   "MESSAGE_TEXT = 'refused';")));
            Editor->TntButtonCreate->click();
            ASSERT_TRUE(Sql(QStringLiteral("DROP TRIGGER refuse_the_create;")));
            EXPECT_EQ(Shown(), QStringList{Message(289, 1) + " (TvarkDetKlasMoktSQL)"});
            EXPECT_EQ(Written(), written);
            EXPECT_EQ(own(), entries);
            continue;
        }
        entries << Entry(create.Day, create.Row, 501) << Entry(create.Day + 7, create.Row, 501);
        std::sort(entries.begin(), entries.end());
        {
            const auto armed = faults::Arm(faults::AfterStored, *Proxy, "COMMIT", [&] {
                if (own() != entries) return false;
                if (create.How == Way::FoundAtTheNextClick) Proxy->SetRefuseNew(true);
                return true;
            });
            Editor->TntButtonCreate->click();
            ASSERT_TRUE(armed->Landed());
        }
        if (create.How == Way::FoundAtTheNextClick) {
            EXPECT_EQ(Shown(), QStringList{Message(972, 1)});
            EXPECT_EQ(Brush(create.Day, create.Row), White);
            Proxy->SetRefuseNew(false);
            Editor->TntButtonCreate->click();
        }
        EXPECT_EQ(Shown(), QStringList{Message(971, 0)});
        EXPECT_EQ(Brush(create.Day, create.Row), Lime) << "drawn as the teacher's";
        EXPECT_EQ(own(), entries) << "stored once";
    }
}

// "Ištrinti" whose first COMMIT (the entries') reached the server, which deleted them, and whose
// answer was lost: the new session finds them gone, so the delete goes on with the cells left empty
// as after an answer, draws the cell empty and says it was deleted (975), not that it failed.
TEST_F(TimetableEditorTest, ADeleteWhoseCommitAnswerWasLostIsFoundDoneAndToldSo) {
    RouteThroughProxy();
    Open({OwnRegister});
    Choose(OwnRegister);
    ChooseRoom(501);
    const QStringList cells = OwnCells();
    Click(2, 3);
    Editor->TntButtonCreate->click();
    ASSERT_EQ(Shown(), QStringList{Message(290, 4)});
    ASSERT_EQ(Brush(2, 3), Lime);
    Click(2, 3);
    {
        const auto armed = faults::Arm(faults::AfterStored, *Proxy, "COMMIT", [&] { return OwnEntries().isEmpty(); });
        MessageBoxSeam::PushAnswer(1);
        Editor->TntButtonDelete->click();
        ASSERT_TRUE(armed->Landed());
    }
    EXPECT_EQ(Shown(), (QStringList{Message(292, 3), Message(975, 0)}));
    EXPECT_EQ(OwnEntries(), QStringList());
    EXPECT_EQ(OwnCells(), cells) << "the cells left empty went too";
    EXPECT_EQ(Brush(2, 3), White);
}

// The server ended the idle session before a create or a delete (a restart, an administrator, a
// time-out): each connects again first and does its work at the first click.
TEST_F(TimetableEditorTest, ACreateOrDeleteAfterTheServerEndedTheSessionConnectsAgainAndWorks) {
    Open({OwnRegister});
    Choose(OwnRegister);
    ChooseRoom(501);
    Click(2, 3);
    ASSERT_TRUE(faults::EndSessionOnServer(EditorDb(), *Main));
    Editor->TntButtonCreate->click();
    EXPECT_EQ(Shown(), QStringList{Message(290, 4)});
    EXPECT_EQ(OwnEntries(), (QStringList{Entry(2, 3, 501), Entry(9, 3, 501)}));

    Click(2, 3);
    ASSERT_TRUE(faults::EndSessionOnServer(EditorDb(), *Main));
    MessageBoxSeam::PushAnswer(1);
    Editor->TntButtonDelete->click();
    EXPECT_EQ(Shown(), (QStringList{Message(292, 3), Message(293, 4)}));
    EXPECT_EQ(OwnEntries(), QStringList());
}

// The register's reads failing: with the server out of reach each read says so (the keys 296,
// the slots 297, the timetables 298, the grid's entries 300) and the window stays usable; when
// only the timetables cannot be read, a cell can still be chosen, and Create, with no timetable to
// write in, says so (287) and writes nothing.
TEST_F(TimetableEditorTest, ReadsThatFailAreToldAndCreateThenNeedsATimetable) {
    RouteThroughProxy();
    TTvarkarasciai& editor = Open({501 + P}, 301, true);
    Choose(501 + P);
    Click(1, 3);
    ASSERT_TRUE(ButtonsEnabled());
    ASSERT_TRUE(Shown().isEmpty());

    Proxy->SetRefuseNew(true);
    Proxy->CutAll();
    editor.TntCheckBox14day->click();  // the register is read again
    EXPECT_EQ(Shown(), (QStringList{Message(296, 1), Message(297, 1), Message(298, 1), Message(300, 1)}));
    EXPECT_FALSE(ButtonsEnabled());
    Proxy->SetRefuseNew(false);

    ASSERT_TRUE(Sql("RENAME TABLE am_sem_tvark TO am_sem_tvark_away"));
    Undo << QStringLiteral("RENAME TABLE am_sem_tvark_away TO am_sem_tvark");
    editor.TntCheckBox14day->click();
    EXPECT_EQ(Shown(), QStringList{Message(298, 1)});
    EXPECT_EQ(editor.TntComboBoxTvark->count(), 0);
    Click(1, 3);
    ASSERT_TRUE(ButtonsEnabled());
    const QString before = Written();
    editor.TntButtonCreate->click();
    EXPECT_EQ(Shown(), QStringList{Message(287, 0)});
    EXPECT_EQ(Written(), before);
    ASSERT_TRUE(Sql("RENAME TABLE am_sem_tvark_away TO am_sem_tvark"));
    Undo.removeLast();
}

TEST_F(TimetableEditorTest, CreateAndDeleteWriteNothingWhereTheyMayNot) {
    ASSERT_TRUE(
        Sql(QStringLiteral("INSERT INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas,"
                           " ArUzrakintas, ArAktyvus) VALUES (9001, %1, '2001-01-01', '2001-01-02', 'Užrakintas',"
                           " 1, 0)")
                .arg(S)));
    Undo << "DELETE FROM am_sem_tvark WHERE ID = 9001";
    const QString before = Written();
    struct Case {
        const char* Name;
        int Register;
        unsigned int User;
        bool Admin;
        int Timetable;  // 0: the one preselected
        QStringList Create;
        QStringList Delete;
    } cases[] = {
        {"another teacher's register", 501 + P, 302, false, 0, {Message(291, 1)}, {Message(295, 1)}},
        {"a register of a class and a group", 504 + P, 301, false, 0, {Message(296, 1)}, {Message(296, 1)}},
        {"a locked timetable, ended silently", 501 + P, 303, true, 9001, {}, {Message(292, 3)}},
    };
    for (const Case& c : cases) {
        App().LoggedUserID = c.User;
        App().LoggedUserIsAdmin = c.Admin;
        Open({c.Register});
        Choose(c.Register);
        if (c.Timetable) ChooseTimetable(c.Timetable);
        ChooseRoom(501);
        Click(2, 3);
        Editor->TntButtonCreate->click();
        EXPECT_EQ(Shown(), c.Create) << c.Name;
        MessageBoxSeam::PushAnswer(1);
        Editor->TntButtonDelete->click();
        EXPECT_EQ(Shown(), c.Delete) << c.Name;
        EXPECT_EQ(Written(), before) << c.Name;
    }

    // Another teacher's cell (red) is not for a subject teacher to empty; in class-teacher mode
    // the window teacher's own entries there would go: there are none, so nothing is deleted and
    // the window says so; the colleague's stays.
    App().LoggedUserID = 301;
    App().LoggedUserIsAdmin = false;
    for (const bool classTeacherMode : {false, true}) {
        Open({501 + P}, 301, classTeacherMode);
        Choose(501 + P);
        Click(2, 5);
        MessageBoxSeam::PushAnswer(1);
        Editor->TntButtonDelete->click();
        EXPECT_EQ(Shown(),
                  classTeacherMode ? (QStringList{Message(292, 3), Message(256, 1)}) : QStringList{Message(294, 1)});
        EXPECT_EQ(Written(), before);
        EXPECT_EQ(Brush(2, 5), Red);
    }
}

// A delete whose entries were locked or deleted by another client since the grid was drawn
// deletes nothing and says so; the grid then shows the cell as it stands.
TEST_F(TimetableEditorTest, ADeleteThatFindsNoneOfTheTeachersEntriesSaysNothingWasDeleted) {
    Open({OwnRegister});
    Choose(OwnRegister);
    ChooseRoom(501);
    Click(3, 4);
    Editor->TntButtonCreate->click();
    ASSERT_EQ(OwnEntries().size(), 2);
    Shown();
    const QString entries = QStringLiteral(
        " am_sem_tvark_det_klasmokt k JOIN am_sem_tvark_det d ON d.ID = k.TvarkDetID JOIN am_sem_tvarkobj o"
        " ON o.ID = d.TvarkObjID ");
    const struct {
        const char* Name;
        QString Change;  // what another client did meanwhile
        int Entries;     // left afterwards
        QColor Cell;     // the cell as the grid shows it afterwards
    } cases[] = {
        {"locked", "UPDATE" + entries + "SET k.ArUzrakintas = 1 WHERE o.DisciplinaID = 4", 2, Lime},
        {"gone", "DELETE k FROM" + entries + "WHERE o.DisciplinaID = 4", 0, White},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Sql(c.Change));
        Click(3, 4);
        MessageBoxSeam::PushAnswer(1);
        Editor->TntButtonDelete->click();
        EXPECT_EQ(Shown(), (QStringList{Message(292, 3), Message(256, 1)}));
        EXPECT_EQ(OwnEntries().size(), c.Entries);
        EXPECT_EQ(Brush(3, 4), c.Cell);
    }
}

// Every click on a register loads it, also on the one already chosen: what changed meanwhile shows.
TEST_F(TimetableEditorTest, AClickOnTheRegisterAlreadyChosenLoadsItsGridAgain) {
    Open({501 + P, OwnRegister});
    Choose(OwnRegister);
    ASSERT_EQ(Brush(3, 4), White);
    ASSERT_TRUE(
        Sql(QStringLiteral("INSERT INTO am_sem_tvarkobj (ID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, "
                           "UzsiemimoTipasID, ValanduSkc) VALUES (99002, %1, 9, 4, 0, 1, 1);"
                           "INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID) VALUES "
                           "(99002, %2, 3, %3, 99002);"
                           "INSERT INTO am_sem_tvark_det_klasmokt (TvarkDetID, MokytojoID, KlasesGrupesID, KlasesID)"
                           " VALUES (99002, 301, 'K%4', %4)")
                .arg(S)
                .arg(Timetable)
                .arg(Slot(4))
                .arg(Class9a())));
    Undo << "DELETE FROM am_sem_tvarkobj WHERE ID = 99002"
         << "DELETE FROM am_sem_tvark_det WHERE ID = 99002"
         << "DELETE FROM am_sem_tvark_det_klasmokt WHERE TvarkDetID = 99002";
    QListWidget* list = Editor->ListDienynai;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(selected[0]).center());
    EXPECT_EQ(Editor->SelectedRegisterId, OwnRegister);
    EXPECT_EQ(Brush(3, 4), Lime);
    EXPECT_FALSE(Text(3, 4).isEmpty());
    EXPECT_TRUE(Shown().isEmpty());
}

// Another copy of the program puts Mockus' entry for 9a into Monday's emptied cell after the
// delete found the cells of the slot (while the clean-up's delete waits in the proxy): the cells
// stay, the entry keeps its cell and the grid shows it.
TEST_F(TimetableEditorTest, TheCleanUpKeepsACellAnotherCopyFilledAfterItWasFoundEmpty) {
    RouteThroughProxy();
    Open({OwnRegister});
    Choose(OwnRegister);
    ChooseRoom(501);
    Click(1, 4);
    Editor->TntButtonCreate->click();
    ASSERT_EQ(Shown(), QStringList{Message(290, 4)});
    const QStringList cells{Cell(1, 4), Cell(8, 4)};
    ASSERT_EQ(OwnCells(), cells);

    Click(1, 4);
    MessageBoxSeam::PushAnswer(1);
    bool added = false;
    {
        const auto other = faults::Meanwhile(*Proxy, "DELETE FROM am_sem_tvark_det WHERE ID IN(", [&] {
            added = Sql(QStringLiteral("INSERT INTO am_sem_tvark_det_klasmokt (TvarkDetID, MokytojoID, KlasesGrupesID, "
                                       "KlasesID) SELECT d.ID, 302, 'K%1', %1 FROM am_sem_tvark_det d JOIN "
                                       "am_sem_tvarkobj o ON o.ID = d.TvarkObjID WHERE o.DisciplinaID = 4 AND "
                                       "d.SavaitesDiena = 1")
                            .arg(Class9a()));
        });
        Editor->TntButtonDelete->click();
        ASSERT_TRUE(other->Landed());
    }
    ASSERT_TRUE(added);
    EXPECT_EQ(Shown(), (QStringList{Message(292, 3), Message(293, 4)})) << "her entries are deleted";
    EXPECT_EQ(OwnCells(), cells) << "one of the cells holds an entry: every cell stays";
    EXPECT_EQ(
        OwnEntries(),
        QStringList{
            QStringLiteral("1\t%1\t302\t0\tK%2\t%2\tNULL\t0001-01-01\t0001-01-01\t0").arg(Slot(4)).arg(Class9a())});
    EXPECT_EQ(Brush(1, 4), Red) << "shown as another teacher's lesson of 9a";
}

// An entry another entry substitutes is not deleted, nor is the rest of its lesson: the
// substitute would be left pointing at nothing. Grigas substitutes her 9b mathematics of Monday's
// slot 6 in both weeks; in her own register's lesson another computer stores a substitution of one
// week's entry while the delete's first statement waits in the proxy (after the editor read the
// cell). Each delete is refused with its own text and deletes nothing; in 14-day form the week
// nobody substitutes goes on its own.
TEST_F(TimetableEditorTest, AnEntryAnotherEntrySubstitutesIsNotDeletedNorTheRestOfItsLesson) {
    RouteThroughProxy();
    // No substitute stored anywhere points at an entry that is gone.
    const QString dangling = QStringLiteral(
        "SELECT COUNT(*) FROM am_sem_tvark_det_klasmokt s LEFT JOIN am_sem_tvark_det_klasmokt e ON e.ID = "
        "s.PavaduojaKlasmoktID WHERE s.PavaduojaKlasmoktID IS NOT NULL AND e.ID IS NULL");
    const int demo = 805 + (S == 4 ? 50 : 0);
    const QString demoEntries =
        QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT(ID, '>', IFNULL(PavaduojaKlasmoktID, '-')) ORDER BY ID) FROM "
            "am_sem_tvark_det_klasmokt WHERE ID BETWEEN %1 AND %2")
            .arg(demo)
            .arg(demo + 3);
    const QString stored = Value(demoEntries);
    ASSERT_EQ(stored, QStringLiteral("%1>-,%2>-,%3>%1,%4>%2").arg(demo).arg(demo + 1).arg(demo + 2).arg(demo + 3));
    Open({502 + P, OwnRegister});
    Choose(502 + P);
    Click(1, 6);
    ASSERT_EQ(Brush(1, 6), Lime) << "hers";
    MessageBoxSeam::PushAnswer(1);
    Editor->TntButtonDelete->click();
    EXPECT_EQ(Shown(), (QStringList{Message(292, 3), Message(1020, 1)}));
    EXPECT_EQ(Value(demoEntries), stored);
    EXPECT_EQ(Brush(1, 6), Lime);

    // Her own lesson of Tuesday's slot 3, in both weeks; Mockus substitutes one week's entry.
    Choose(OwnRegister);
    ChooseRoom(501);
    Click(2, 3);
    Editor->TntButtonCreate->click();
    ASSERT_EQ(Shown(), QStringList{Message(290, 4)});
    const QStringList hers{Entry(2, 3, 501), Entry(9, 3, 501)};
    const auto substitute = [&](int day) {
        return Sql(QStringLiteral("INSERT INTO am_sem_tvark_det_klasmokt (TvarkDetID, MokytojoID, KlasesGrupesID, "
                                  "KlasesID, PavaduojaKlasmoktID) SELECT k.TvarkDetID, 302, k.KlasesGrupesID, "
                                  "k.KlasesID, k.ID FROM am_sem_tvark_det_klasmokt k JOIN am_sem_tvark_det d ON d.ID "
                                  "= k.TvarkDetID JOIN am_sem_tvarkobj o ON o.ID = d.TvarkObjID WHERE "
                                  "o.DisciplinaID = 4 AND k.MokytojoID = 301 AND d.SavaitesDiena = %1")
                       .arg(day));
    };
    const QString mockus =
        QStringLiteral("9\t%1\t302\t0\tK%2\t%2\tNULL\t0001-01-01\t0001-01-01\t0").arg(Slot(3)).arg(Class9a());
    const QString noSubstitute = QStringLiteral(
        "DELETE k FROM am_sem_tvark_det_klasmokt k JOIN am_sem_tvark_det d ON d.ID = k.TvarkDetID JOIN "
        "am_sem_tvarkobj o ON o.ID = d.TvarkObjID WHERE o.DisciplinaID = 4 AND k.MokytojoID = 302");
    for (const int week : {2, 9}) {
        SCOPED_TRACE(week);
        Click(2, 3);
        MessageBoxSeam::PushAnswer(1);
        bool linked = false;
        {
            const auto other =
                faults::Meanwhile(*Proxy, "DELETE FROM am_sem_tvark_det_klasmokt", [&] { linked = substitute(week); });
            Editor->TntButtonDelete->click();
            ASSERT_TRUE(other->Landed());
        }
        ASSERT_TRUE(linked);
        EXPECT_EQ(Shown(), (QStringList{Message(292, 3), Message(1020, 1)}));
        QStringList entries = OwnEntries();
        entries.removeIf([](const QString& row) { return row.section('\t', 2, 2) == "302"; });
        EXPECT_EQ(entries, hers) << "neither week's entry went";
        EXPECT_EQ(Value(dangling), "0");
        ASSERT_TRUE(Sql(noSubstitute));
    }

    // With 14 days shown the delete takes the chosen day only: week A's entry goes, and week B's
    // stays with its substitute.
    ASSERT_TRUE(substitute(9));
    Editor->TntCheckBox14day->click();
    Click(2, 3);
    MessageBoxSeam::PushAnswer(1);
    Editor->TntButtonDelete->click();
    EXPECT_EQ(Shown(), (QStringList{Message(292, 3), Message(293, 4)}));
    EXPECT_EQ(OwnEntries(), (QStringList{Entry(9, 3, 501), mockus}));
    EXPECT_EQ(Value(dangling), "0");
}

// The office locks the timetable while a create's or a delete's statement is on its way (after
// the editor read the lock): the write itself meets the lock, stores and deletes nothing, and the
// window says it failed.
TEST_F(TimetableEditorTest, ATimetableLockedWhileACreateOrDeleteIsOnItsWayIsLeftAsItWas) {
    RouteThroughProxy();
    const QString unlock = QStringLiteral("UPDATE am_sem_tvark SET ArUzrakintas = 0 WHERE ID = %1").arg(Timetable);
    Undo << unlock;
    Open({OwnRegister});
    Choose(OwnRegister);
    ChooseRoom(501);
    Click(2, 3);
    Editor->TntButtonCreate->click();
    ASSERT_EQ(Shown(), QStringList{Message(290, 4)});
    const QString written = Written();
    const QStringList entries = OwnEntries();
    const struct {
        const char* What;
        QByteArray Statement;  // held while the office locks the timetable
        int Day;
        QPushButton* Button;
        bool Asks;  // whether the window asks first (Yes)
        QStringList Shown;
    } writes[] = {
        {"create",
         "INSERT INTO am_sem_tvark_det_klasmokt(",
         3,
         Editor->TntButtonCreate,
         false,
         {Message(289, 1) + " (TvarkDetKlasMoktSQL)"}},
        {"delete",
         "DELETE FROM am_sem_tvark_det_klasmokt",
         2,
         Editor->TntButtonDelete,
         true,
         {Message(292, 3), Message(256, 1)}},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.What);
        Click(write.Day, 3);
        if (write.Asks) MessageBoxSeam::PushAnswer(1);
        bool locked = false;
        {
            const auto office = faults::Meanwhile(*Proxy, write.Statement, [&] {
                locked = Sql(QStringLiteral("UPDATE am_sem_tvark SET ArUzrakintas = 1 WHERE ID = %1").arg(Timetable));
            });
            write.Button->click();
            ASSERT_TRUE(office->Landed());
        }
        ASSERT_TRUE(locked);
        EXPECT_EQ(Shown(), write.Shown);
        EXPECT_EQ(Written(), written);
        EXPECT_EQ(OwnEntries(), entries);
        ASSERT_TRUE(Sql(unlock));
    }
}

TEST_F(TimetableEditorTest, DeleteTakesTheTeachersPermanentEntriesAndOnlyCellsLeftEmpty) {
    Open({OwnRegister});
    Choose(OwnRegister);
    ChooseRoom(501);
    for (const int day : {1, 2, 4}) {  // Monday 4, Tuesday 4, Thursday 4, both weeks
        Click(day, 4);
        Editor->TntButtonCreate->click();
    }
    ASSERT_EQ(OwnEntries().size(), 6);
    Shown();

    // Monday: nothing else there; the entries and both cells go, and the grid shows it after
    // the success text.
    Click(1, 4);
    MessageBoxSeam::PushAnswer(1);
    QTest::keyClick(Editor->AdvStringGridTvarkarasciai, Qt::Key_Delete);
    EXPECT_EQ(Shown(), (QStringList{Message(292, 3), Message(293, 4)}));
    EXPECT_EQ(Brush(1, 4), White);
    EXPECT_EQ(OwnCells(), (QStringList{Cell(2, 4), Cell(4, 4), Cell(9, 4), Cell(11, 4)}));

    // Tuesday: a dated entry of the teacher stays, and so does the locked twin; both cells stay.
    ASSERT_TRUE(Sql(
        QStringLiteral(
            "INSERT INTO am_sem_tvark_det_klasmokt (TvarkDetID, MokytojoID, KlasesGrupesID, KlasesID, GaliojaNuo, "
            "GaliojaIki)"
            " SELECT d.ID, 301, 'K%1', %1, CURDATE(), CURDATE() FROM am_sem_tvark_det d JOIN am_sem_tvarkobj o"
            " ON o.ID = d.TvarkObjID WHERE o.DisciplinaID = 4 AND d.SavaitesDiena = 2;"
            "UPDATE am_sem_tvark_det_klasmokt k JOIN am_sem_tvark_det d ON d.ID = k.TvarkDetID JOIN am_sem_tvarkobj o"
            " ON o.ID = d.TvarkObjID SET k.ArUzrakintas = 1 WHERE o.DisciplinaID = 4 AND d.SavaitesDiena = 9")
            .arg(Class9a())));
    // Thursday: another cell of the slot, differing only in activity type, still has an entry.
    ASSERT_TRUE(
        Sql(QStringLiteral("INSERT INTO am_sem_tvarkobj (ID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, "
                           "UzsiemimoTipasID, ValanduSkc)"
                           " VALUES (9001, %1, 9, 4, 0, 2, 1);"
                           "INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID) VALUES "
                           "(9001, %2, 4, %3, 9001);"
                           "INSERT INTO am_sem_tvark_det_klasmokt (TvarkDetID, MokytojoID, KlasesGrupesID, KlasesID)"
                           " VALUES (9001, 302, 'K%4', %4)")
                .arg(S)
                .arg(Timetable)
                .arg(Slot(4))
                .arg(Class9a())));
    for (const int day : {2, 4}) {
        Click(day, 4);
        MessageBoxSeam::PushAnswer(1);
        Editor->TntButtonDelete->click();
        EXPECT_EQ(Shown(), (QStringList{Message(292, 3), Message(293, 4)})) << day;
    }
    const QString dated = QStringLiteral("%1\t%2\t301\t0\tK%3\t%3\tNULL\t%4\t%4\t0")
                              .arg(2)
                              .arg(Slot(4))
                              .arg(Class9a())
                              .arg(Value("SELECT CURDATE()"));
    QString locked = Entry(9, 4, 501);
    locked.chop(1);
    const QString colleague =
        QStringLiteral("4\t%1\t302\t0\tK%2\t%2\tNULL\t0001-01-01\t0001-01-01\t0").arg(Slot(4)).arg(Class9a());
    EXPECT_EQ(OwnEntries(), (QStringList{dated, colleague, locked + "1"}));
    EXPECT_EQ(OwnCells(), (QStringList{Cell(2, 4), Cell(4, 4), Cell(9, 4), Cell(11, 4)}));
}

}  // namespace
