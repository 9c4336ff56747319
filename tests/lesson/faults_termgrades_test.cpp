// The database connection lost in the middle of a term evaluation's write or confirm from the
// term-grades sheet and of a deletion from its popup: while the statement is on its way, after the
// server stored it but before the answer, or with the server unreachable. The teacher is told the
// truth (failed when nothing was sent, stored or not known after a lost answer, as the row read
// again shows), the other students' evaluations stay as they were, the evaluation itself is either
// the old one or the complete new one, the row shows what the database holds, and once the server
// can be reached again the next write or deletion works.
#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>

#include "core/GlobalAccess.h"
#include "core/db/Unansweredchange.h"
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

// An evaluation's write or confirm whose connection is lost: one that never reached the server
// fails with its own text; one whose answer was lost is looked up in the row read again, which
// says it was stored when it was (and the sheet's listener hears of it) and that it is not known
// otherwise.
TEST_F(TermWriteCut, AWriteWhoseAnswerWasLostIsToldAsTheRowReadAgainShowsIt) {
    const struct {
        const char* name;
        QString written;                    // student 2's evaluation once the server has done it
        QString shown;                      // and the row then
        QList<unsigned int> heardUnstored;  // what the listener hears when it was not stored
        std::function<void()> act;
    } actions[] = {
        {"a click of 10", "10.00/N", "10", {}, [this] { Click(1001000, 2); }},
        // A confirm answered Yes is told to the listener, as ever.
        {"a confirm of the 9",
         "9.00/T",
         "9",
         {2},
         [this] {
             MessageBoxSeam::PushAnswer(Zinute::Yes);
             sheet->PatvirtintiIvertinima(2, popup.get());
         }},
    };
    for (const auto& action : actions)
        for (const Fault& fault : Faults) {
            SCOPED_TRACE(std::string(action.name) + ", " + fault.Name);
            Reset();
            const QString others = Others(2);
            {
                const auto cut =
                    faults::Arm(fault, Proxy, "CALL VESMAR_IVERTINTI_AMSEM(", [&] { return Now(2) == action.written; });
                action.act();
                ASSERT_TRUE(cut->Landed());
            }
            QStringList told = Messages();
            if (told.value(0) == Message(3, 184)) told.removeFirst();  // the confirm's question
            const int expected = fault.Unreachable    ? 178
                                 : fault.ServerStores ? UnansweredChange::StoredText
                                                      : Global::UnknownWriteText;
            EXPECT_EQ(told, QStringList{Message(fault.ServerStores ? Zinute::Information : Zinute::Error, expected)});
            EXPECT_EQ(listener.Changed, fault.ServerStores ? QList<unsigned int>{2} : action.heardUnstored);
            EXPECT_EQ(Now(2), fault.ServerStores ? action.written : "9.00/N");
            EXPECT_EQ(Others(2), others);
            // A row that could not be read again shows no evaluation rather than a guess.
            EXPECT_EQ(Shown(2), fault.Unreachable ? QString() : fault.ServerStores ? action.shown : "9");
            EXPECT_EQ(Shown(1), "10");
            EXPECT_TRUE(grid->isEnabled());

            Proxy.SetRefuseNew(false);
            listener.Changed.clear();
            Click(1001000, 3);
            EXPECT_TRUE(Messages().isEmpty());
            EXPECT_EQ(listener.Changed, QList<unsigned int>{3});
            EXPECT_EQ(Now(3), "10.00/N");
            EXPECT_EQ(Shown(3), "10");
        }
}

// The popup's delete whose connection is lost: never sent, it failed (176); its answer lost, the
// row read again tells whether the evaluation is gone (975) or it is not known.
TEST_F(TermWriteCut, ADeletionWhoseAnswerWasLostIsToldAsTheRowReadAgainShowsIt) {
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
        const int expected = fault.Unreachable    ? 176
                             : fault.ServerStores ? UnansweredChange::DeletedText
                                                  : Global::UnknownWriteText;
        EXPECT_EQ(Messages(), QStringList{Message(fault.ServerStores ? Zinute::Information : Zinute::Error, expected)});
        EXPECT_FALSE(popup->isVisible());
        EXPECT_TRUE(reload.Reloaded.isEmpty()) << "the look has read the row";
        EXPECT_EQ(Now(2), fault.ServerStores ? QString() : "9.00/N");
        if (!fault.Unreachable) EXPECT_EQ(Shown(2), fault.ServerStores ? QString() : "9");
        EXPECT_EQ(Others(2), others);

        Proxy.SetRefuseNew(false);
        PressDelete(3);
        EXPECT_TRUE(Messages().isEmpty());
        EXPECT_EQ(reload.Reloaded, QList<unsigned int>{3});
        EXPECT_EQ(Now(3), QString());
    }
}

}  // namespace
