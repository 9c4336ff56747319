// The database connection lost in the middle of a term-evaluation write from the term-grades
// sheet and of a deletion from its popup: while the statement is on its way, after the server
// stored it but before the answer, or with the server unreachable. The teacher gets the failure
// text, the other students' evaluations stay as they were, the evaluation itself is either the
// old one or the complete new one, the written row shows what the database holds, and once the
// server can be reached again the next write or deletion works.
#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>

#include "core/GlobalAccess.h"
#include "lesson/Fsvarstykleschar2.h"
#include "support/faults_fixture.h"
#include "termgrades_fixture.h"

using namespace termtest;
using faults::Fault;
using faults::Faults;

namespace {

struct ReloadRecorder : TVesmarReloadMokEvent2 {
    QList<unsigned int> Reloaded;
    void ReloadMok2(unsigned int MokinioID) override { Reloaded.append(MokinioID); }
};

class TermWriteCut : public TermDbTest {
protected:
    void SetUp() override {
        TermDbTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Proxy.IsListening());
        // Conn, the fixture's direct connection, stays for the test's own reads.
        Proxied = faults::ConnectThrough(Db(), Proxy, QString());
        App().MainConnection = Proxied.get();
        for (unsigned int id : {1u, 2u, 3u}) in.Student(id, QStringLiteral("Mokinys %1").arg(id)).PazymioTipasID = 1;
        in.Element(1000900, "9", 1, true);
        in.Element(1001000, "10", 1, true);
        sheet = std::make_unique<TLessonGrid4>(1, grid.get(), &listener, false, &options.ShowAll, &options.Modules,
                                               &options.ModuleDisciplines, &options.Activities, &options.Sums);
        popup = std::make_unique<TTFSvarstyklesChar2>(nullptr, &reload, sheet.get());
    }
    void TearDown() override {
        popup.reset();  // its query lives on the proxied connection
        TermDbTest::TearDown();
    }

    // Student 1 holds a confirmed 10, students 2 and 3 an unconfirmed 9; the sheet shows them.
    void Reset() {
        ASSERT_TRUE(testenv::RootSql(Db(), "DELETE FROM am_sem_klases_mokiniai_paz;"));
        StoreEvaluation(1, 1, 1, 1001000, "10", true);
        StoreEvaluation(2, 1, 1, 1000900, "9", false);
        StoreEvaluation(3, 1, 1, 1000900, "9", false);
        sheet->LoadGrid(in.Students, in.Elements, in.Selected, 1, "radio", false, 0, true, QString());
        for (unsigned int id : {1u, 2u, 3u}) sheet->RefreshStudentPazymys(id);
        listener.Changed.clear();
        reload.Reloaded.clear();
        Messages();
    }
    // The student's evaluation as "value/confirmed" from the direct connection (usable from the
    // cutting thread); empty for none.
    QString Now(unsigned int student) const {
        return QString::fromUtf8(Conn->SelectString(
            QStringLiteral("SELECT CONCAT(Pazymys_Skaitinis, '/', PazymysPatv) FROM am_sem_klases_mokiniai_paz "
                           "WHERE MokinioID = %1 AND PazymioTipasID = 1")
                .arg(student)));
    }
    QString Others(unsigned int student) const {
        return QString::fromUtf8(Conn->SelectString(
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', MokinioID, PazymioTipasID, PazymioSistemaID, "
                           "Pazymys_ListId, Pazymys_Skaitinis, Pazymys_Value, PazymysPatv) ORDER BY ID) "
                           "FROM am_sem_klases_mokiniai_paz WHERE MokinioID <> %1")
                .arg(student)));
    }
    int Row(unsigned int student) const { return lessontest::RowOf(*grid, Name, student); }
    QString Shown(unsigned int student) const { return grid->Cells(Value, Row(student)); }
    void Click(unsigned int code, unsigned int student) {
        lessontest::ClickAt(*grid, grid->RadioItemRect(ValueColumn(*grid, code), Row(student), 0));
    }
    void PressDelete(unsigned int student) {
        popup->SetEvaluation(LessonGrid::FindStudent(sheet->Students(), student), 1);
        popup->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup.get()));
        QTest::mouseClick(popup->LbTrintiIvertinima, Qt::LeftButton);
    }

    testenv::TcpProxy Proxy{Db().Host, Db().Port};
    std::unique_ptr<TMySQLConnect> Proxied;
    std::unique_ptr<TAdvStringGrid> grid = lessontest::ShownGrid();
    TermOptions options;
    TermListener listener;
    ReloadRecorder reload;
    std::unique_ptr<TLessonGrid4> sheet;
    std::unique_ptr<TTFSvarstyklesChar2> popup;
    Input in;
};

TEST_F(TermWriteCut, FailedWriteIsReportedTheRowShowsWhatIsStoredAndTheNextWriteIsStored) {
    for (const Fault& fault : Faults) {
        SCOPED_TRACE(fault.Name);
        Reset();
        const QString others = Others(2);
        {
            // Student 2's 9 becomes 10.
            const auto cut =
                faults::Arm(fault, Proxy, "CALL VESMAR_IVERTINTI_AMSEM(", [&] { return Now(2) == "10.00/N"; });
            Click(1001000, 2);
            ASSERT_TRUE(cut->Landed());
        }
        // Refused for want of a server; an answer lost is no refusal: whether it was stored is not known.
        EXPECT_EQ(Messages(), QStringList{Message(1, fault.Unreachable ? 178 : Global::UnknownWriteText)});
        EXPECT_TRUE(listener.Changed.isEmpty());
        EXPECT_EQ(Now(2), fault.ServerStores ? "10.00/N" : "9.00/N");
        EXPECT_EQ(Others(2), others);
        // A row that could not be read again shows no evaluation rather than a guess.
        EXPECT_EQ(Shown(2), fault.Unreachable ? QString() : fault.ServerStores ? "10" : "9");
        EXPECT_EQ(Shown(1), "10");
        EXPECT_TRUE(grid->isEnabled());

        Proxy.SetRefuseNew(false);
        Click(1001000, 3);
        EXPECT_TRUE(Messages().isEmpty());
        EXPECT_EQ(listener.Changed, QList<unsigned int>{3});
        EXPECT_EQ(Now(3), "10.00/N");
        EXPECT_EQ(Shown(3), "10");
    }
}

TEST_F(TermWriteCut, FailedDeletionIsReportedNothingElseIsTouchedAndTheNextDeletionWorks) {
    for (const Fault& fault : Faults) {
        SCOPED_TRACE(fault.Name);
        Reset();
        const QString others = Others(2);
        {
            const auto cut =
                faults::Arm(fault, Proxy, "CALL VESMAR_DEL_IVERTIS_AMSEM(", [&] { return Now(2).isEmpty(); });
            PressDelete(2);
            ASSERT_TRUE(cut->Landed());
        }
        EXPECT_EQ(Messages(), QStringList{Message(1, fault.Unreachable ? 176 : Global::UnknownWriteText)});
        EXPECT_FALSE(popup->isVisible());
        EXPECT_TRUE(reload.Reloaded.isEmpty());
        EXPECT_EQ(Now(2), fault.ServerStores ? QString() : "9.00/N");
        EXPECT_EQ(Others(2), others);

        Proxy.SetRefuseNew(false);
        PressDelete(3);
        EXPECT_TRUE(Messages().isEmpty());
        EXPECT_EQ(reload.Reloaded, QList<unsigned int>{3});
        EXPECT_EQ(Now(3), QString());
    }
}

}  // namespace
