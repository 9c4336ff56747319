// The timetable editor's lower views and report against the demo school: the window teacher's
// own timetable under the three filter boxes, the pupils at the selected slot with their other
// lessons, and the personal timetable report through the report server's stand-in; driven through
// the named grids, boxes, combo and button, messages answered through the message-box seam.
//
// Demo rows used (S = the semester of the current year holding today, O = the other semester of
// that year, P = 10 in semester 4, else 0): register 501+P Vaičiulienė's Matematika of 9a (class
// 501+P, pupils 401..412 numbered 1..12); the module group 501+P (pupils 401..406 and 413..418);
// 9b (502+P, pupils 413..424); subject objects 501+P..504+P of grade 9 (Matematika, Matematika A1,
// Informacinės technologijos, Fizinis ugdymas); the informatics cell of 9a and the module group on
// Thursday, slot 5, of the active timetable; slots 1..8 of every semester.
// The teacher grid is shown for a teacher of the tests' own (9101), whose entries the tests write.
#include <gtest/gtest.h>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "core/App.h"
#include "core/GlobalLoaders.h"
#include "core/Nustatymai.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Tmysqlconnect.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "platform/AdvGrid.h"
#include "platform/DateTime.h"
#include "support/ModalDriver.h"
#include "support/ReportServerStandIn.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"
#include "timetable/Ftvarkarasciai.h"

using testsupport::ReportServerStandIn;

namespace {

const testenv::DbInfo& ViewsDb() {
    static const testenv::DbInfo db = testenv::FreshSchoolDb(true);
    return db;
}

const QColor White{255, 255, 255};
const QColor Weekend{211, 247, 254};
const QColor Red{255, 0, 0};

constexpr int Teacher = 9101;  // the teachers grid's teacher; no register of its own

class TimetableEditorViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartLanguageEngine(QStringLiteral("LT-LT.lang")));
        App().LanguageCode = QStringLiteral("LT-LT");
        ASSERT_TRUE(ViewsDb().Ok) << "no test database";
        Main = std::make_unique<TMySQLConnect>(nullptr, Folder.Path());
        const testenv::DbInfo& db = ViewsDb();
        Main->Database->Params = DBParams{db.User, db.Password, db.Host, db.Name, db.Port};
        ASSERT_TRUE(Main->ConnectCurrent());
        App().MainConnection = Main.get();
        App().LoggedUserID = 301;
        App().LoggedUserIsAdmin = false;
        Query = Global::NewMainQuery();
        Second = Global::NewMainQuery();
        S = Value("SELECT ID FROM am_sem WHERE MetaiID = 2 AND CURDATE() BETWEEN DataNuo AND DataIki").toInt();
        ASSERT_GT(S, 0);
        O = 7 - S;
        P = S == 4 ? 10 : 0;
        Timetable =
            Value(QStringLiteral("SELECT MIN(ID) FROM am_sem_tvark WHERE ArAktyvus = 1 AND SemestrasID = %1").arg(S))
                .toInt();
    }

    void TearDown() override {
        Editor.reset();
        for (auto it = Undo.rbegin(); it != Undo.rend(); ++it) Sql(*it);
        TDateTime::ClearClock();
        Query.reset();
        Second.reset();
        App().MainConnection = nullptr;
        App().LoggedUserID = 0;
        Main.reset();
        StopLanguageEngine();
    }

    TTvarkarasciai& Open(std::vector<int> registers, int teacher, bool classTeacherMode = false) {
        Editor = std::make_unique<TTvarkarasciai>(nullptr, QStringLiteral("I pusmetis"), S);
        Editor->SetParams(registers, Query.get(), Second.get(), teacher, classTeacherMode);
        Editor->resize(1600, 1400);  // every row and column of the grids in view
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

    // A cell of the timetable with one entry per "K.."/"G.." of the teacher; a dated entry with
    // dated set. Everything goes again in TearDown.
    void AddCell(int id, int timetable, int day, int slotId, int object, int teacher, const QStringList& classGroups,
                 bool dated = false) {
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr,"
                                       " TvarkObjID) VALUES (%1, %2, %3, %4, %5)")
                            .arg(id)
                            .arg(timetable)
                            .arg(day)
                            .arg(slotId)
                            .arg(object)));
        Undo << QStringLiteral("DELETE FROM am_sem_tvark_det WHERE ID = %1").arg(id)
             << QStringLiteral("DELETE FROM am_sem_tvark_det_klasmokt WHERE TvarkDetID = %1").arg(id);
        for (const QString& item : classGroups) {
            const bool isClass = item.startsWith('K');
            const QString dates = dated ? "CURDATE(), CURDATE()" : "'0001-01-01', '0001-01-01'";
            ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_tvark_det_klasmokt (TvarkDetID, MokytojoID,"
                                           " KlasesGrupesID, %1, GaliojaNuo, GaliojaIki)"
                                           " VALUES (%2, %3, '%4', %5, %6)")
                                .arg(isClass ? "KlasesID" : "GrupesID")
                                .arg(id)
                                .arg(teacher)
                                .arg(item)
                                .arg(item.mid(1))
                                .arg(dates)));
        }
    }

    void AddTimetable(int id, int semester, const QString& from, const QString& to) {
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki,"
                                       " Pavadinimas, ArAktyvus) VALUES (%1, %2, %3, %4, 'Bandomasis %1', 0)")
                            .arg(id)
                            .arg(semester)
                            .arg(from, to)));
        Undo << QStringLiteral("DELETE FROM am_sem_tvark WHERE ID = %1").arg(id);
    }

    int Slot(int semester, int ordinal) const {
        return Value(QStringLiteral("SELECT ID FROM am_sem_pamokulaikas WHERE SemestrasID = %1 AND EilesNr = %2")
                         .arg(semester)
                         .arg(ordinal))
            .toInt();
    }

    // The filled cells of a grid from row 1 and column 1: "col-row:text", by column, then row.
    // The entries joined in one cell come in the server's order; they are sorted here.
    static QStringList Filled(const TAdvStringGrid* grid) {
        QStringList filled;
        for (int col = 1; col < grid->ColCount(); ++col)
            for (int row = 1; row < grid->RowCount(); ++row)
                if (!grid->Cells(col, row).isEmpty()) {
                    QStringList entries = grid->Cells(col, row).split(QStringLiteral(" || "));
                    entries.sort();
                    filled << QStringLiteral("%1-%2:%3").arg(col).arg(row).arg(entries.join(QStringLiteral(" || ")));
                }
        return filled;
    }
    QStringList TeacherCells() const { return Filled(Editor->AdvStringGridMokytojoTvarkarasciai); }

    static QColor Brush(TAdvStringGrid* grid, int col, int row) {
        QColor brush;
        TGridFont font;
        Qt::Alignment alignment;
        grid->CellLook(col, row, 0, brush, font, alignment);
        return brush;
    }

    static QPoint Centre(TAdvStringGrid* grid, int col, int row) {
        const QRect cell = grid->CellRect(col, row);
        EXPECT_FALSE(cell.isEmpty()) << col << "-" << row;
        return cell.center();
    }

    static QStringList Shown() {
        QStringList shown;
        for (const auto& message : MessageBoxSeam::TakeShown())
            shown << QString::number(message.Kind) + QLatin1Char(' ') + message.Text;
        return shown;
    }

    static bool Sql(const QString& sql) { return testenv::RootSql(ViewsDb(), sql); }
    static QString Value(const QString& sql) { return testenv::RootValue(ViewsDb(), sql); }

    testenv::ProgramFolder Folder;
    MessageBoxSeam::InterceptScope Seam;
    std::unique_ptr<TMySQLConnect> Main;
    QueryPtr Query;
    QueryPtr Second;
    std::unique_ptr<TTvarkarasciai> Editor;
    QStringList Undo;  // root statements that remove what a test added, run last first
    int S = 0;
    int O = 0;
    int P = 0;
    int Timetable = 0;
};

// The entry texts of the teacher grid: each word on a line of its own.
const QString Maths9a = QStringLiteral("mat\n[9\na\nklasė]");
const QString MathsModule = QStringLiteral("mat\n[9\nmatematikos\nmodulis]");

}  // namespace

TEST_F(TimetableEditorViewsTest, TheTeachersGridShowsHisPermanentEntriesOfTheTimetablesTheBoxesAdmit) {
    const int maths = 501 + P;
    const QString nineA = QStringLiteral("K%1").arg(501 + P);
    const int slot7 = Slot(S, 7);
    const int slot8 = Slot(S, 8);
    // Timetables: 9102 of S valid now, 9103 of S valid long ago, 9104 of O and 9105 of last year's
    // first semester, both valid now.
    AddTimetable(9102, S, "CURDATE() - INTERVAL 1 DAY", "'2999-12-31'");
    AddTimetable(9103, S, "'2001-01-01'", "'2001-01-31'");
    AddTimetable(9104, O, "CURDATE() - INTERVAL 1 DAY", "'2999-12-31'");
    AddTimetable(9105, 1, "CURDATE() - INTERVAL 1 DAY", "'2999-12-31'");
    // A slot of O numbered 12, which no semester running now has.
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_pamokulaikas (ID, SemestrasID, EilesNr, Pradzia, Pabaiga)"
                                   " VALUES (9101, %1, 12, '18:00', '18:45')")
                        .arg(O)));
    Undo << "DELETE FROM am_sem_pamokulaikas WHERE ID = 9101";
    AddCell(9101, Timetable, 1, slot7, maths, Teacher, {nineA, QStringLiteral("G%1").arg(501 + P)});  // a clash
    AddCell(9102, 9102, 2, slot7, maths, Teacher, {nineA});             // the same entry through two timetables
    AddCell(9103, Timetable, 2, slot7, maths, Teacher, {nineA});        // ... shown once
    AddCell(9104, 9102, 3, slot7, maths, Teacher, {nineA});             // not in the chosen timetable
    AddCell(9105, Timetable, 4, slot7, maths, Teacher, {nineA}, true);  // dated: never shown
    AddCell(9106, 9103, 5, slot7, maths, Teacher, {nineA});             // a timetable not valid now
    AddCell(9107, 9104, 5, Slot(O, 8), 501 + (O == 4 ? 10 : 0), Teacher,
            {QStringLiteral("K%1").arg(O == 4 ? 511 : 501)});                       // the other semester
    AddCell(9108, 9104, 6, 9101, 501 + (O == 4 ? 10 : 0), Teacher, {nineA});        // slot 12: no row
    AddCell(9109, 9105, 6, Slot(1, 8), 501 + (O == 4 ? 10 : 0), Teacher, {nineA});  // another year
    AddCell(9110, Timetable, 9, slot8, maths, Teacher, {nineA});                    // week B

    TTvarkarasciai& editor = Open({501 + P}, Teacher);
    Choose(501 + P);
    ChooseTimetable(Timetable);
    TAdvStringGrid* grid = editor.AdvStringGridMokytojoTvarkarasciai;
    ASSERT_EQ(grid->RowCount(), 9);
    EXPECT_EQ(editor.TeacherRowOrdinals, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(grid->Cells(0, 8), "8");

    // The boxes as they start: this school year's timetables valid now.
    const QString clash = Maths9a + " || " + MathsModule;  // sorted, see Filled
    EXPECT_EQ(TeacherCells(), (QStringList{"1-7:" + clash, "2-7:" + Maths9a, "3-7:" + Maths9a, "5-8:" + Maths9a}));
    EXPECT_EQ(editor.TeacherConflicts.size(), 1u);
    EXPECT_EQ(Brush(grid, 1, 7), Red);
    EXPECT_EQ(Brush(grid, 2, 7), White);
    EXPECT_EQ(Brush(grid, 6, 7), Weekend);
    // Each row is as tall as its cell of most lines ("mat", "[9", "a]" one under another).
    const QFontMetrics metrics(grid->font());
    for (int row = 1; row < grid->RowCount(); ++row) {
        qsizetype lines = 1;
        for (int col = 1; col < grid->ColCount(); ++col) lines = std::max(lines, grid->Cells(col, row).count('\n') + 1);
        EXPECT_GE(grid->RowHeights(row), lines * metrics.lineSpacing()) << "row " << row;
    }

    struct Case {
        const char* What;
        QCheckBox* Box;
        QStringList Cells;
    } cases[] = {
        {"only the chosen timetable", editor.chTikParinktasTvarkarastis, {"1-7:" + clash, "2-7:" + Maths9a}},
        {"also timetables not valid now",
         editor.chTikGaliojantysTvarkarasciai,
         {"1-7:" + clash, "2-7:" + Maths9a, "3-7:" + Maths9a, "5-7:" + Maths9a, "5-8:" + Maths9a}},
        {"only the chosen semester",
         editor.chTikParinktasSemestras,
         {"1-7:" + clash, "2-7:" + Maths9a, "3-7:" + Maths9a}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        c.Box->click();
        EXPECT_EQ(TeacherCells(), c.Cells);
        c.Box->click();
    }
    EXPECT_EQ(TeacherCells().size(), 4);

    // With 14 days, week B shows too.
    editor.TntCheckBox14day->click();
    ASSERT_EQ(grid->ColCount(), 15);
    EXPECT_TRUE(TeacherCells().contains("9-8:" + Maths9a));
    EXPECT_TRUE(Shown().isEmpty());

    // In class-teacher mode the grid is left alone.
    TTvarkarasciai& classMode = Open({501 + P}, Teacher, true);
    Choose(501 + P);
    EXPECT_EQ(classMode.AdvStringGridMokytojoTvarkarasciai->RowCount(), 2);
    EXPECT_TRUE(TeacherCells().isEmpty());
    EXPECT_TRUE(classMode.TeacherConflicts.empty());
}

TEST_F(TimetableEditorViewsTest, ATeacherCellKeepsItsColourWhenClickedAndShowsItsWholeTextOnADoubleClick) {
    AddCell(9101, Timetable, 1, Slot(S, 7), 501 + P, Teacher,
            {QStringLiteral("K%1").arg(501 + P), QStringLiteral("G%1").arg(501 + P)});
    TTvarkarasciai& editor = Open({501 + P}, Teacher);
    TAdvStringGrid* grid = editor.AdvStringGridMokytojoTvarkarasciai;
    ASSERT_TRUE(grid->Cells(1, 7).contains(" || "));

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Centre(grid, 1, 7));
    EXPECT_EQ(grid->SelectionColor(), Red);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Centre(grid, 6, 2));
    EXPECT_EQ(grid->SelectionColor(), Weekend);

    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, Centre(grid, 2, 3));  // empty
    EXPECT_TRUE(Shown().isEmpty());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, Centre(grid, 1, 7));
    EXPECT_EQ(Shown(), QStringList{"0 " + grid->Cells(1, 7)});
}

TEST_F(TimetableEditorViewsTest, ThePupilsGridMarksTheOtherCellsAtTheSlotThatHoldSomeOfTheRegistersPupils) {
    // Thursday, slot 5: beside the informatics cell of 9a and the module group, Mockus with 9b
    // (none of 9a's pupils) and with the module group (pupils 1..6 of 9a).
    AddCell(9121, Timetable, 4, Slot(S, 5), 502 + P, 302, {QStringLiteral("K%1").arg(502 + P)});
    AddCell(9122, Timetable, 4, Slot(S, 5), 504 + P, 302, {QStringLiteral("G%1").arg(501 + P)});
    const QString vai = Value("SELECT Trumpinys FROM mokytojai WHERE ID = 301");
    const QString moc = Value("SELECT Trumpinys FROM mokytojai WHERE ID = 302");
    TTvarkarasciai& editor = Open({501 + P}, 301);
    Choose(501 + P);
    ChooseTimetable(Timetable);
    TAdvStringGrid* grid = editor.AdvStringGridTvarkarasciai;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Centre(grid, 4, 5));
    ASSERT_EQ(editor.SelectedDay, 4);

    TAdvStringGrid* pupils = editor.AdvStringGridMokiniuSarasas;
    ASSERT_EQ(pupils->RowCount(), 13);
    EXPECT_EQ(pupils->Cells(0, 1), "1");
    EXPECT_EQ(pupils->Cells(1, 1), Value("SELECT CONCAT(Pavarde, ' ', Vardas) FROM mokiniai WHERE ID = 401"));
    EXPECT_EQ(pupils->Cells(0, 12), "12");
    EXPECT_EQ(editor.SlotStudentRows.size(), 12u);
    EXPECT_EQ(editor.SlotStudentRows.at(412), 12);
    // One column per cell with some of the pupils, in cell order; 9b's cell gives none.
    ASSERT_EQ(pupils->ColCount(), 4);
    EXPECT_EQ(pupils->Cells(2, 0), "Informacinės technologijos Bendrasis [" + vai + "]");
    EXPECT_EQ(pupils->Cells(3, 0), "Fizinis ugdymas Bendrasis [" + moc + "]");
    for (int row = 1; row <= 12; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(pupils->Cells(2, row), "X");
        EXPECT_EQ(pupils->Cells(3, row), row <= 6 ? "X" : "");
    }

    // Another timetable chosen: the slot stays chosen and its pupils are read again for that
    // timetable, which has no lesson there; the first one chosen again shows its two lessons.
    const int other = Value(QStringLiteral("SELECT ID FROM am_sem_tvark WHERE SemestrasID = %1 AND Pavadinimas = "
                                           "'Atsiskaitymų savaitės'")
                                .arg(S))
                          .toInt();
    ASSERT_GT(other, 0);
    ChooseTimetable(other);
    EXPECT_EQ(grid->ChosenCol(), 4);
    EXPECT_EQ(grid->ChosenRow(), 5);
    EXPECT_EQ(pupils->ColCount(), 2);
    EXPECT_EQ(pupils->RowCount(), 13);
    ChooseTimetable(Timetable);
    EXPECT_EQ(pupils->ColCount(), 4);
    EXPECT_EQ(pupils->Cells(3, 0), "Fizinis ugdymas Bendrasis [" + moc + "]");

    // Without a chosen timetable no other lesson is found: the pupils only.
    editor.TntComboBoxTvark->setCurrentIndex(-1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Centre(grid, 3, 6));
    EXPECT_EQ(pupils->ColCount(), 2);
    EXPECT_EQ(pupils->RowCount(), 13);
    EXPECT_TRUE(pupils->Cells(2, 0).isEmpty());
    EXPECT_TRUE(Shown().isEmpty());
}

namespace {

class TimetableEditorReportTest : public TimetableEditorViewsTest {
protected:
    void SetUp() override {
        TimetableEditorViewsTest::SetUp();
        if (HasFatalFailure()) return;
        Settings = std::make_unique<Nustatymai>(Folder.Path(), QStringLiteral("Config"), 0);
        Settings->ClientGroup = QStringLiteral("mokykla-1");
        App().Settings = Settings.get();
        Server.SetResponder([](const ReportServerStandIn::Call&) {
            return ReportServerStandIn::Answer::Result(QString::fromLatin1(QByteArray("%PDF-1.4").toBase64()));
        });
        Reports.emplace(Server, Folder.Path(), &Opened, 500, 500);
    }
    void TearDown() override {
        Reports.reset();
        App().Settings = nullptr;
        TimetableEditorViewsTest::TearDown();
        Settings.reset();
    }

    std::unique_ptr<Nustatymai> Settings;
    ReportServerStandIn Server;
    QStringList Opened;
    std::optional<testsupport::ReportClientScope> Reports;
};

}  // namespace

TEST_F(TimetableEditorReportTest, TheReportButtonAsksTheOptionsAndRequestsTheTeachersTimetable) {
    TTvarkarasciai& editor = Open({501 + P}, 301);
    Choose(501 + P);
    ChooseTimetable(Timetable);
    const QDate validFrom = QDate::fromString(
        Value(QStringLiteral("SELECT GaliojaNuo FROM am_sem_tvark WHERE ID = %1").arg(Timetable)), Qt::ISODate);
    const QDate start = validFrom.addDays(7);

    QPoint placed;
    testenv::WhenModal([&](QWidget* window) {
        EXPECT_EQ(window->objectName(), "RptAsmeninisTvark");
        placed = window->pos();
        testenv::ClickButton(window, "rdMultiple");
        window->findChild<QDateEdit*>("AdvDateTimePicker1")->setDate(start);
        testenv::ClickButton(window, "btnOk");
    });
    editor.RptAsmTvark->click();
    EXPECT_EQ(placed, editor.pos());
    auto calls = Server.Calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].Problem, "");
    EXPECT_EQ(calls[0].Value("reportName"), "ASMENINIS_TVARKARASTIS");
    EXPECT_EQ(QString::fromUtf8(calls[0].DecodedParameters()),
              QStringLiteral("301|||1|||1|||%1|||%2").arg(start.toString(Qt::ISODate)).arg(Timetable));
    for (const QString& value : calls[0].Values) EXPECT_FALSE(value.contains("ASMENINIS_TVARKARASTIS.301"));
    EXPECT_EQ(Opened, QStringList{Folder.File("Reports/ASMENINIS_TVARKARASTIS.301.pdf")});
    EXPECT_TRUE(QFile::exists(Folder.File("Reports/ASMENINIS_TVARKARASTIS.301.pdf")));

    // Cancelled: nothing is asked. One week: the flag is 0.
    testenv::WhenModal([](QWidget* window) { testenv::ClickButton(window, "btnCancel"); });
    editor.RptAsmTvark->click();
    EXPECT_EQ(Server.Calls().size(), 1);
    QDate shown;
    testenv::WhenModal([&](QWidget* window) {
        shown = window->findChild<QDateEdit*>("AdvDateTimePicker1")->date();
        testenv::ClickButton(window, "btnOk");
    });
    editor.RptAsmTvark->click();
    calls = Server.Calls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(QString::fromUtf8(calls[1].DecodedParameters()),
              QStringLiteral("301|||1|||0|||%1|||%2").arg(shown.toString(Qt::ISODate)).arg(Timetable));

    // A failed request shows 85 over the options, which stay open with what was chosen.
    Server.SetResponder([](const ReportServerStandIn::Call&) { return ReportServerStandIn::Answer::FaultAnswer(); });
    bool stayed = false;
    testenv::WhenModal([&](QWidget* window) {
        testenv::ClickButton(window, "btnOk");
        stayed = window->isVisible();
        if (stayed) testenv::ClickButton(window, "btnCancel");
    });
    editor.RptAsmTvark->click();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Server.Calls().size(), 3);
    EXPECT_EQ(Shown(), QStringList{"1 " + Lng(85)});
    EXPECT_EQ(Opened.size(), 2);
}

TEST_F(TimetableEditorReportTest, WithoutATimetableNothingHappensAndWithoutItsValidityTodayBoundsTheStart) {
    // A timetable that is gone by the time the button is pressed has no validity to read.
    AddTimetable(9106, S, "CURDATE() - INTERVAL 1 DAY", "'2999-12-31'");
    TTvarkarasciai& editor = Open({501 + P}, 301);
    Choose(501 + P);
    ChooseTimetable(9106);
    ASSERT_TRUE(Sql("DELETE FROM am_sem_tvark WHERE ID = 9106"));
    TDateTime::SetClock(QDateTime(QDate(2031, 5, 6), QTime(10, 0)));
    QDate from, to, date;
    testenv::WhenModal([&](QWidget* window) {
        auto* picker = window->findChild<QDateEdit*>("AdvDateTimePicker1");
        from = picker->minimumDate();
        to = picker->maximumDate();
        date = picker->date();
        testenv::ClickButton(window, "btnCancel");
    });
    editor.RptAsmTvark->click();
    EXPECT_EQ(from, QDate(2031, 5, 6));
    EXPECT_EQ(to, QDate(2031, 5, 6));
    EXPECT_EQ(date, QDate(2031, 5, 6));

    // No timetable chosen: no dialog, no request (a dialog would be closed by the script and counted).
    editor.TntComboBoxTvark->setCurrentIndex(-1);
    testenv::ModalScript script;
    editor.RptAsmTvark->click();
    EXPECT_TRUE(script.Shown.isEmpty());
    EXPECT_TRUE(Server.Calls().isEmpty());
    EXPECT_TRUE(Shown().isEmpty());
}
