// The database connection lost in the middle of a daily grade's write, confirm or delete and of an
// attendance mark. The main connection reaches the server through a proxy that holds the write
// back, or lets it through and holds its answer back, and a thread of the test cuts it while the
// write is held or once the server has stored it; or the server cannot be reached at all. Each
// time the teacher is told the truth (a grade: failed when nothing was sent, stored or not known
// after a lost answer, as the row read again shows; attendance: the card's false result), the row
// shows what the database really holds, nothing stored before is touched, and once the server can
// be reached again the next click works.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>

#include "core/GlobalAccess.h"
#include "core/db/Tmysqlquery.h"
#include "core/db/Unansweredchange.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "lesson/Fsvarstykleschar.h"
#include "lessongrid_fixture.h"
#include "support/Typing.h"
#include "support/faults_fixture.h"
#include "vesmar_fixture.h"

using namespace lessontest;
using faults::Arm;
using faults::ConnectThrough;
using faults::Fault;
using faults::Faults;

namespace {

using faults::Messages;

// Every grade and attendance column of the participants other than student 2, in one text.
const char* const OtherRows =
    "SELECT GROUP_CONCAT(CONCAT_WS('|', PamokosID, MokinioID, IFNULL(PazymioSistemaID, '-'), Pazymys_ListId, "
    "IFNULL(Pazymys_Skaitinis, '-'), Pazymys_Value, PazymysPatv, Pazymys_Info, IFNULL(DalyvavimoTipasID, '-')) "
    "ORDER BY PamokosID, MokinioID SEPARATOR ';') FROM pam_faktas_mokiniai WHERE MokinioID <> 2";

// --- daily grades -----------------------------------------------------------------------------

// After grouping: 3 student, 5 stored grade, 6 and up the values.
constexpr int GradeName = 3;
constexpr int Grade = 5;

class GradeWriteCut : public SchoolDbTest {
protected:
    void SetUp() override {
        SchoolDbTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));  // the grade shows as stored
        ASSERT_TRUE(Proxy.IsListening());
        Proxied = ConnectThrough(Db(), Proxy, QString());
        App().MainConnection = Proxied.get();
    }
    void TearDown() override {
        QLocale::setDefault(SavedLocale);
        SchoolDbTest::TearDown();
    }

    void Load() {
        in = Input();
        // Each student with the stored grade as the card reads it.
        TMySQLQuery stored(Conn.get());
        ASSERT_TRUE(stored.Open(
            "SELECT MokinioID, IFNULL(PazymioSistemaID, 0), TRUNCATE(IFNULL(Pazymys_Skaitinis, 0) * 100, 0), "
            "Pazymys_Value, PazymysPatv FROM pam_faktas_mokiniai WHERE PamokosID = 1 AND MokinioID <= 3 "
            "ORDER BY MokinioID"));
        for (; !stored.Eof(); stored.Next()) {
            TStudent& student = in.Student(stored.AsInteger(0), "S" + stored.AsWideString(0));
            student.PazymioSistemaID = stored.AsInteger(1);
            if (student.PazymioSistemaID == 0) continue;
            student.VertSistSkaitine = true;
            student.PazymysID = stored.AsInteger(2) + 1000000;
            student.Pazymys_Value = stored.AsWideString(3);
            student.PazymysPatv = stored.AsWideString(4) == "T";
            in.Selected.append(TSelectedElem{student.MokinioID, static_cast<unsigned int>(student.PazymysID)});
        }
        in.Element(1000950, "9.5", 1, true);
        in.Element(1001000, "10", 1, true);
        sheet.reset();  // the old controller lets go of the grid before the new one takes it
        sheet = std::make_unique<TLessonGrid2>(1, grid.get(), &listener, false);
        sheet->LoadGrid(in.Students, in.Elements, in.Selected, "radio", false);
        sheet->LessonDate = TDateTime::Encode(2024, 10, 1);
    }
    void Click(unsigned int student, int valueColumn) {
        ClickAt(*grid, grid->RadioItemRect(valueColumn, RowOf(*grid, GradeName, student), 0));
    }
    int ColumnOf(unsigned int code) const {
        for (int col = Grade + 1; col < grid->ColCount(); ++col)
            if (grid->Objects(col, 0) == static_cast<qintptr>(code)) return col;
        return -1;
    }
    QString Shown(unsigned int student) const { return grid->Cells(Grade, RowOf(*grid, GradeName, student)); }
    // The student's grade in lesson 1 now: "value/confirmed", the value empty for none.
    QString Stored(unsigned int student) const {
        return Now(student, "CONCAT(IFNULL(Pazymys_Skaitinis, ''), '/', PazymysPatv)");
    }
    // A column of the student's row in lesson 1 as the database holds it now.
    QString Now(unsigned int student, const QString& column) const {
        return QString::fromUtf8(Conn->SelectString(
            QStringLiteral("SELECT %1 FROM pam_faktas_mokiniai WHERE PamokosID = 1 AND MokinioID = %2")
                .arg(column)
                .arg(student)));
    }

    testenv::TcpProxy Proxy{Db().Host, Db().Port};
    std::unique_ptr<TMySQLConnect> Proxied;
    std::unique_ptr<TAdvStringGrid> grid = ShownGrid();
    GradesListener listener;
    std::unique_ptr<TLessonGrid2> sheet;
    Input in;
    MessageBoxSeam::InterceptScope seam;
    QLocale SavedLocale;
};

// A daily grade's write, its confirm and its delete ("X" on the student card) whose connection is
// lost: one that never reached the server fails with its own text; one whose answer was lost is
// looked up in the row read again, which says it was stored when it was (never "not saved" over a
// stored grade) and that it is not known otherwise.
TEST_F(GradeWriteCut, AWriteWhoseAnswerWasLostIsToldAsTheRowReadAgainShowsIt) {
    struct Action {
        const char* name;
        const char* statement;
        QString written;  // student 2's grade once the server has done it: "value/confirmed"
        int storedText;   // told when the row read again shows it
        int failedText;   // told when nothing was sent
        std::function<void()> act;
    };
    const Action actions[] = {
        {"a click of 10", "CALL VESMAR_IVERTINTI(", "10.00/N", 974, 178, [this] { Click(2, ColumnOf(1001000)); }},
        {"a confirm of the 9.5", "CALL VESMAR_IVERTINTI(", "9.50/T", 974, 178,
         [this] {
             MessageBoxSeam::PushAnswer(Zinute::Yes);
             sheet->PatvirtintiIvertinima(2, grid.get());
         }},
        {"the student card's delete", "CALL VESMAR_DEL_IVERTIS(", "/N", 975, 176,
         [this] {
             TTFSvarstyklesChar card(nullptr, nullptr, sheet.get());
             const auto row = [this](unsigned int id) { return LessonGrid::FindStudent(sheet->Students(), id); };
             card.SetStudent(row(2), 1, row);
             card.LbTrintiIvertinimaClick();
             card.ClearStudent();
         }},
    };
    for (const Action& action : actions)
        for (const Fault& fault : Faults) {
            SCOPED_TRACE(std::string(action.name) + ", " + fault.Name);
            // Student 1 holds a confirmed 10, student 2 an unconfirmed 9.5, student 3 no grade.
            ASSERT_TRUE(testenv::RootSql(
                Db(),
                "UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, "
                "Pazymys_Skaitinis = 10, Pazymys_Value = '10', PazymysPatv = 'T' WHERE PamokosID = 1 AND MokinioID = "
                "1;"
                "UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, "
                "Pazymys_Skaitinis = 9.5, Pazymys_Value = '9.5', PazymysPatv = 'N' WHERE PamokosID = 1 AND MokinioID = "
                "2;"
                "UPDATE pam_faktas_mokiniai SET PazymioSistemaID = NULL, Pazymys_Skaitinis = NULL, "
                "Pazymys_Value = '' WHERE PamokosID = 1 AND MokinioID = 3;"));
            const QByteArray before = Conn->SelectString(OtherRows);
            Load();
            listener.Changed.clear();
            Messages();

            {
                // Polled from the cutting thread; the test's own connection is idle until the action returns.
                const auto cut = Arm(fault, Proxy, action.statement, [&] { return Stored(2) == action.written; });
                action.act();
                ASSERT_TRUE(cut->Landed());
            }
            QStringList told = Messages();
            if (told.value(0) == Lng(184)) told.removeFirst();  // the confirm's question
            const int expected = fault.Unreachable    ? action.failedText
                                 : fault.ServerStores ? action.storedText
                                                      : Global::UnknownWriteText;
            EXPECT_EQ(told, QStringList{Lng(expected)});
            EXPECT_EQ(Stored(2), fault.ServerStores ? action.written : "9.50/N");
            EXPECT_EQ(Conn->SelectString(OtherRows), before);
            // Read again once the server answers: the row shows what is stored.
            if (!fault.Unreachable) EXPECT_EQ(Shown(2), Now(2, "Pazymys_Value"));
            EXPECT_EQ(Shown(1), "10");

            Proxy.SetRefuseNew(false);
            Click(3, ColumnOf(1000950));
            EXPECT_TRUE(Messages().isEmpty());
            EXPECT_EQ(Now(3, "Pazymys_Skaitinis"), "9.50");
            EXPECT_EQ(Shown(3), "9.5");
        }
}

// The student card's save of a comment whose connection is lost, with the daily grid that reads the
// pupil's row afterwards: never sent, or its answer lost and the comment not stored, it failed and
// the comment stays typed; its answer lost after the server stored it, the look (made before the
// row is read again) finds it, and the teacher is told it was stored.
TEST_F(GradeWriteCut, AStudentCardSaveWhoseAnswerWasLostIsLookedUpBeforeTheRowIsReadAgain) {
    for (const Fault& fault : Faults) {
        SCOPED_TRACE(fault.Name);
        ASSERT_TRUE(testenv::RootSql(Db(),
                                     "UPDATE pam_faktas_mokiniai SET Pazymys_Info = 'Pirmas' WHERE PamokosID = 1 "
                                     "AND MokinioID = 2;"));
        Load();
        TTFSvarstyklesChar card(nullptr, nullptr, sheet.get());
        const auto row = [this](unsigned int id) { return LessonGrid::FindStudent(sheet->Students(), id); };
        row(2)->Pazymys_Info = QStringLiteral("Pirmas");  // as the card reads it
        card.SetStudent(row(2), 1, row);
        card.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
        testenv::TypeAtEnd(card.EdPazymysInfo, QStringLiteral(", antras"));
        Messages();
        {
            const auto cut = Arm(fault, Proxy, "UPDATE pam_faktas_mokiniai SET Pazymys_Info",
                                 [&] { return Now(2, "Pazymys_Info") == "Pirmas, antras"; });
            card.BtSaveClick();
            ASSERT_TRUE(cut->Landed());
        }
        EXPECT_EQ(Messages(), QStringList{Lng(fault.ServerStores ? UnansweredChange::StoredText : 386)});
        EXPECT_EQ(Now(2, "Pazymys_Info"), fault.ServerStores ? "Pirmas, antras" : "Pirmas");
        EXPECT_EQ(card.HoldsUnsavedText(), !fault.ServerStores) << "what was not stored stays typed";
        card.ClearStudent();
        Proxy.SetRefuseNew(false);
    }
}

// The student card's removal of a pupil from the lesson whose connection is lost: never sent, or its
// answer lost with the pupil still there, it failed (174); its answer lost after the server removed
// the pupil, the look finds the pupil gone: the card goes on as after the removal and says so.
TEST_F(GradeWriteCut, AStudentCardRemovalWhoseAnswerWasLostIsLookedUp) {
    struct Owner : TVesmarReloadMokEvent {
        int Reloads = 0;
        void ReloadAll() override { ++Reloads; }
        void ReloadMok(unsigned) override {}
    };
    for (const Fault& fault : Faults) {
        SCOPED_TRACE(fault.Name);
        ASSERT_TRUE(
            testenv::RootSql(Db(), "INSERT IGNORE INTO pam_faktas_mokiniai (PamokosID, MokinioID) VALUES (1, 2);"));
        Load();
        Owner owner;
        TTFSvarstyklesChar card(nullptr, &owner, sheet.get());
        const auto row = [this](unsigned int id) { return LessonGrid::FindStudent(sheet->Students(), id); };
        card.SetStudent(row(2), 1, row);
        Messages();
        {
            const auto cut = Arm(fault, Proxy, "CALL VESMAR_DEL_MOK(", [&] { return Now(2, "COUNT(*)") == "0"; });
            card.LbTrintiMokiniClick();
            ASSERT_TRUE(cut->Landed());
        }
        EXPECT_EQ(Messages(), QStringList{Lng(fault.ServerStores ? UnansweredChange::DeletedText : 174)});
        EXPECT_EQ(Now(2, "COUNT(*)"), fault.ServerStores ? "0" : "1");
        EXPECT_EQ(owner.Reloads, fault.ServerStores ? 1 : 0) << "the lesson card shows the pupil gone";
        card.ClearStudent();
        Proxy.SetRefuseNew(false);
    }
}

// A cut armed for a statement the click never sends cannot come where the case says: the test
// fails with that reason, not later with a wrong result, and the click is left alone.
TEST_F(GradeWriteCut, ACutThatCannotComeWhereTheCaseSaysFailsTheTestWithTheReason) {
    ASSERT_TRUE(testenv::RootSql(Db(),
                                 "UPDATE pam_faktas_mokiniai SET PazymioSistemaID = NULL, Pazymys_Skaitinis = NULL, "
                                 "Pazymys_Value = '' WHERE PamokosID = 1 AND MokinioID = 3;"));
    Load();
    Messages();
    EXPECT_NONFATAL_FAILURE(
        {
            const auto cut = Arm(faults::AfterStored, Proxy, "CALL VESMAR_NO_SUCH_ROUTINE(", [] { return true; });
            Click(3, ColumnOf(1000950));
        },
        "the action ended while the cut waited for the statement with \"CALL VESMAR_NO_SUCH_ROUTINE(\" to go "
        "through the proxy; no cut");
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(Now(3, "Pazymys_Skaitinis"), "9.50");
    EXPECT_EQ(Shown(3), "9.5");
}

// --- attendance -------------------------------------------------------------------------------

// After grouping: 2 student, 4 and up the attendance types.
constexpr int AttendanceName = 2;
constexpr int FirstType = 4;

// What the lesson card does with a mark: store it through the lesson record; when that fails,
// have the grid show the stored state again.
struct CardStandIn : TLessonGridOnCheck {
    TVesmar* Lesson = nullptr;
    TLessonGrid* Sheet = nullptr;
    QList<bool> Results;
    void DoOnCheck(unsigned int student, unsigned int type) override {
        const bool stored = Lesson->SetLankomumas(student, type);
        Results.append(stored);
        if (stored)
            Lesson->ApplyDefaultParticipation(student, type);
        else
            Sheet->RefreshStudentRow(student, Lesson->ID);
    }
    void OnButtonClick(TStudent*) override {}
};

class AttendanceMarkCut : public VesmarFixture {
protected:
    void SetUp() override {
        VesmarFixture::SetUp();
        Proxy = std::make_unique<testenv::TcpProxy>(Db.Host, Db.Port);
        ASSERT_TRUE(Proxy->IsListening());
        // The fixture's direct connection stays for the test's own reads; the program's main
        // connection goes through the proxy.
        Direct = std::move(Connection);
        Connection = ConnectThrough(Db, *Proxy, Folder.Path());
        App().MainConnection = Connection.get();
        LessonId = AddLesson({.Students = {1, 2, 3}});
        ASSERT_GT(LessonId, 0u);
        Lesson = std::make_unique<TVesmar>(LessonId);
        ASSERT_EQ(Lesson->ID, LessonId);
        card.Lesson = Lesson.get();
        card.Sheet = &sheet;
    }
    void TearDown() override {
        Lesson.reset();  // its query lives on the connection the fixture closes
        VesmarFixture::TearDown();
    }

    // Types 1 present and 2 absent; the students' stored marks as the card loads them.
    void Load() {
        in = Input();
        for (unsigned int id : {1u, 2u, 3u}) in.Student(id, QStringLiteral("S%1").arg(id));
        in.Element(1, "+");
        in.Element(2, "n");
        for (unsigned int id : {1u, 2u, 3u}) {
            const unsigned int type = StoredType(id).toUInt();
            if (type != 0) in.Selected.append(TSelectedElem{id, type});
        }
        sheet.LoadGrid(in.Students, in.Elements, in.Selected, false);
    }
    QString TypeQuery(unsigned int student) const {
        return QStringLiteral(
                   "SELECT IFNULL(DalyvavimoTipasID, 0) FROM pam_faktas_mokiniai "
                   "WHERE PamokosID = %1 AND MokinioID = %2")
            .arg(LessonId)
            .arg(student);
    }
    QString StoredType(unsigned int student) const { return Direct->SelectString(TypeQuery(student)); }
    int Row(unsigned int student) const { return RowOf(*grid, AttendanceName, student); }
    // The type whose radio is selected in the student's row; 0 for none.
    unsigned int ShownType(unsigned int student) const {
        for (int col = FirstType; col < grid->ColCount(); ++col)
            if (grid->IsRadio(col, Row(student)) && grid->RadioIdx(col, Row(student)) == 0)
                return static_cast<unsigned int>(grid->Objects(col, 0));
        return 0;
    }
    void Mark(unsigned int student, unsigned int type) {
        for (int col = FirstType; col < grid->ColCount(); ++col)
            if (grid->Objects(col, 0) == static_cast<qintptr>(type))
                return ClickAt(*grid, grid->RadioItemRect(col, Row(student), 0));
        ADD_FAILURE() << "no column for type " << type;
    }

    std::unique_ptr<testenv::TcpProxy> Proxy;
    std::unique_ptr<TMySQLConnect> Direct;
    unsigned int LessonId = 0;
    std::unique_ptr<TVesmar> Lesson;
    std::unique_ptr<TAdvStringGrid> grid = ShownGrid();
    CardStandIn card;
    TLessonGrid sheet{grid.get(), &card};
    Input in;
};

TEST_F(AttendanceMarkCut, FailedMarkIsReportedTheRowShowsWhatIsStoredAndTheNextMarkIsStored) {
    for (const Fault& fault : Faults) {
        SCOPED_TRACE(fault.Name);
        // Student 1 is present; student 2 present, and the click marks them absent.
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = IF(MokinioID = 3, NULL, 1) "
                                       "WHERE PamokosID = %1")
                            .arg(LessonId)));
        Load();
        card.Results.clear();

        {
            // Polled from the cutting thread; the test's own connection is idle until the click returns.
            const auto cut = Arm(fault, *Proxy, "CALL VESMAR_DALYVAUTI(", [&] { return StoredType(2) == "2"; });
            Mark(2, 2);
            ASSERT_TRUE(cut->Landed());
        }
        EXPECT_EQ(card.Results, QList<bool>{false});
        EXPECT_EQ(StoredType(2), fault.ServerStores ? "2" : "1");
        EXPECT_EQ(StoredType(1), "1");
        // A row that could not be read again shows no choice (and its red name) rather than a guess.
        EXPECT_EQ(ShownType(2), fault.Unreachable ? 0u : StoredType(2).toUInt());
        EXPECT_EQ(ShownType(1), 1u);

        Proxy->SetRefuseNew(false);
        Mark(3, 2);
        EXPECT_EQ(card.Results, (QList<bool>{false, true}));
        EXPECT_EQ(StoredType(3), "2");
        EXPECT_EQ(ShownType(3), 2u);
    }
}

}  // namespace
