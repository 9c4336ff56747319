// The register window's events tab with the server out of reach: a reload of the class's students
// keeps the list as it was (its rows and the chosen student) and says so with the program's
// read-failure text, and so does a student's events; with the server back, the reload is current.
// (The messages tab: tests/messaging/messages_tab_test.cpp; the register list:
// register_list_test.cpp.)
//
// Demo: 9a (class 501/511 of Vaičiulienė, 301) holds students 401..412; the test adds 413 while
// the server is out of reach.
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/GlobalLoaders.h"
#include "platform/AdvGrid.h"
#include "register_fixture.h"
#include "support/TcpProxy.h"
#include "support/faults_fixture.h"

namespace {

using registertest::DemoDb;

class ListReadsTest : public registertest::RegisterWindowTest {
protected:
    void SetUp() override {
        RegisterWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ConnectMainThroughProxy());
    }
    void TearDown() override {
        Sql(QStringLiteral("DELETE FROM am_sem_klases_mokiniai WHERE MokinioID = 413 AND EilesNr = 13;"));
        RegisterWindowTest::TearDown();
    }

    static void ClickRow(TAdvStringGrid* grid, int row) {
        const QRect cell = grid->CellRect(1, row);
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    MessageBoxSeam::InterceptScope Seam;
};

TEST_F(ListReadsTest, TheEventsTabsListsKeepWhatTheyShowedAndSaySoWhenTheServerIsOutOfReach) {
    auto form = Open<TFormDienynas>(301, CurrentSemester(), true);
    form->AdvPageControl1->setCurrentWidget(form->AdvTabSheetIvykiai);
    form->show();
    TAdvStringGrid* students = form->AdvStringGridIvykiaiStudents;
    TAdvStringGrid* events = form->AdvStringGridIvykiaiEvents;
    form->TntButtonLoadStudents->click();
    ASSERT_EQ(GridRows(students).size(), 12);
    ClickRow(students, 1);
    ASSERT_EQ(form->SelectedEventStudentId, 401);
    const QStringList listed = GridRows(students);
    const QStringList eventsShown = GridRows(events);
    const QModelIndexList chosen = students->selectionModel()->selectedRows();
    ASSERT_EQ(chosen.size(), 1);
    faults::Messages();

    Proxy->SetRefuseNew(true);
    Proxy->CutAll();
    const int semester = CurrentSemester();
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID, EilesNr) "
                                   "VALUES (%1, 413, %2, 13);")
                        .arg(semester == 3 ? 501 : 511)
                        .arg(semester)));
    form->TntButtonLoadStudents->click();
    EXPECT_EQ(faults::Messages(), QStringList{Lng(Global::ReadFailedText)});
    EXPECT_EQ(GridRows(students), listed);
    EXPECT_EQ(students->selectionModel()->selectedRows(), chosen);
    EXPECT_EQ(GridRows(events), eventsShown);
    // A student's events that cannot be read: said, not shown as none.
    ClickRow(students, 2);
    EXPECT_EQ(faults::Messages(), QStringList{Lng(Global::ReadFailedText)});

    // The server back: the reload lists the class as it is now.
    Proxy->SetRefuseNew(false);
    form->TntButtonLoadStudents->click();
    EXPECT_EQ(faults::Messages(), QStringList());
    ASSERT_EQ(GridRows(students).size(), 13);
    EXPECT_TRUE(GridRows(students).last().endsWith(QStringLiteral("#413")));
    ClickRow(students, 13);
    EXPECT_EQ(form->SelectedEventStudentId, 413);
    EXPECT_EQ(faults::Messages(), QStringList());
}

}  // namespace
