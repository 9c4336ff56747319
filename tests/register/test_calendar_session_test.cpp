// The test calendar's "Sukurti" when the server ends the program's session right after the new
// test's COMMIT (an idle time-out, a restart, an administrator's KILL): the COMMIT's answer
// reaches the program (the new test's ID came with its insert's), and the session is gone before
// the program's next statement. The window chooses the test it made, a comment saved next lands on it, and a second
// "Sukurti" stores one test more, not the first one again.
//
// A delete of a test, or an administrator's ban of a day, whose answer was lost may have been done:
// the window says it is not known and draws the day as it is stored now; one that never reached the
// server says it failed.
//
// The main connection reaches the server through a proxy that holds the COMMIT's answer until the
// server has ended the session. The suite's day lies about forty days away from today, inside the
// semester (register 501, or 511 in the second semester: teacher 301's mathematics of 9a).
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <atomic>
#include <thread>

#include "core/GlobalLoaders.h"
#include "core/texts/Zinute.h"
#include "platform/AdvGrid.h"
#include "platform/PlannerCalendar.h"
#include "register/Fkontrolinis.h"
#include "register_fixture.h"
#include "support/ModalDriver.h"
#include "support/TcpProxy.h"
#include "support/Typing.h"
#include "support/faults_fixture.h"

namespace {

using registertest::DemoDb;

class TestCalendarSessionTest : public registertest::RegisterWindowTest {
protected:
    void SetUp() override {
        RegisterWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ConnectMainThroughProxy());
        Register = MathsRegister();
        Day = TestCalendarDay();
        TDateTime::SetClock(QDateTime(Day.addDays(-1), QTime(12, 0)));
        MaxTest = Value(QStringLiteral("SELECT IFNULL(MAX(ID), 0) FROM kontrolinis_darbas")).toInt();
        MainQuery = Global::NewMainQuery();
        SecondQuery = Global::NewMainQuery();
    }

    void TearDown() override {
        Form.reset();
        MessageBoxSeam::Intercept(false);
        TDateTime::ClearClock();
        Sql(QStringLiteral("DELETE FROM kontrolinis_darbas WHERE ID > %1").arg(MaxTest));
        SecondQuery.reset();
        MainQuery.reset();
        RegisterWindowTest::TearDown();
    }

    // The tests made here, as "ID Komentaras", oldest first.
    QStringList Made() const {
        const QString rows =
            Value(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(ID, ' ', Komentaras) ORDER BY ID SEPARATOR '|'), "
                                 "'') FROM kontrolinis_darbas WHERE ID > %1")
                      .arg(MaxTest));
        return rows.isEmpty() ? QStringList() : rows.split(QLatin1Char('|'));
    }

    int Register = 0;
    QDate Day;
    int MaxTest = 0;
    QueryPtr MainQuery;
    QueryPtr SecondQuery;
    std::unique_ptr<TKontrolinisForm> Form;
};

TEST_F(TestCalendarSessionTest, ANewTestIsChosenWhenTheServerEndsTheSessionRightAfterItsInsert) {
    SignIn(301, false);
    Form = std::make_unique<TKontrolinisForm>(nullptr);
    Form->SetDienynas(Register, MainQuery.get(), SecondQuery.get());
    Form->show();
    Form->PlannerCalendar1->setSelectedDate(Day);
    ASSERT_EQ(Form->PlannerCalendar1->selectedDate(), Day);
    testenv::TypeText(Form->TntMemoKomentaras, QStringLiteral("Trupmenos"));

    // The COMMIT reaches the server; its answer waits in the proxy until the server has ended the
    // session, and then goes on to the program with the session's end behind it.
    const unsigned long session = Main->Database->ServerConnectionId();
    Proxy->HoldAnswer("COMMIT");
    std::atomic<bool> killed{false};
    std::thread server([&] {
        QElapsedTimer clock;
        clock.start();
        while (!(Proxy->HoldCaught() && Proxy->HeldAnswerComplete()) && clock.elapsed() < faults::LongestWaitMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        killed = testenv::RootSql(DemoDb(), QStringLiteral("KILL %1").arg(session));
        Proxy->ReleaseHold();
    });
    bool goneBeforeTheNextStatement = false;
    QString shown;
    testenv::WhenModal([&](QWidget* box) {
        if (const auto* text = box->findChild<QLabel*>(QStringLiteral("MemoText"))) shown = text->text();
        // What the window does after the message reaches the server in a new session.
        goneBeforeTheNextStatement = faults::SeesSessionGone(*Main);
        testenv::ClickButton(box, "BtOK");
    });
    Main->Database->ResetCounters();
    testenv::ClickButton(Form.get(), "TntButtonCreate");
    server.join();
    ASSERT_TRUE(killed);
    ASSERT_TRUE(goneBeforeTheNextStatement) << "the message shown: " << shown.toStdString();
    EXPECT_EQ(shown, Lng(252));
    EXPECT_EQ(Main->Database->Connects, 1) << "what followed the message ran in a new session";

    const QStringList made = Made();
    ASSERT_EQ(made, QStringList{made.value(0).section(' ', 0, 0) + QStringLiteral(" Trupmenos")}) << "stored once";
    const int created = made.front().section(' ', 0, 0).toInt();
    EXPECT_EQ(Form->SelectedTestID, created) << "the test just made is the chosen one";
    EXPECT_TRUE(Form->TntButton1->isEnabled());

    // A comment saved next lands on the new test.
    MessageBoxSeam::Intercept(true);
    testenv::TypeAtEnd(Form->TntMemoKomentaras, QStringLiteral(" ir lygtys"));
    testenv::ClickButton(Form.get(), "TntButton1");
    EXPECT_EQ(faults::Messages(), QStringList{Lng(258)});
    EXPECT_EQ(Made(), QStringList{QStringLiteral("%1 Trupmenos ir lygtys").arg(created)});

    // A second "Sukurti" makes one test more, the chosen one now; the first stays as it is.
    testenv::ClickButton(Form.get(), "TntButtonCreate");
    EXPECT_EQ(faults::Messages(), QStringList{Lng(252)});
    const QStringList after = Made();
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after.front(), QStringLiteral("%1 Trupmenos ir lygtys").arg(created));
    EXPECT_EQ(Form->SelectedTestID, after.back().section(' ', 0, 0).toInt());
}

TEST_F(TestCalendarSessionTest, ADeleteOrABanWhoseAnswerWasLostIsToldNotKnownAndTheDayShowsWhatIsStored) {
    MessageBoxSeam::Intercept(true);
    const QString day = Day.toString(Qt::ISODate);
    const auto banned = [&] {
        return Value(QStringLiteral("SELECT COUNT(*) FROM kontrolinis_darbas_draudimas WHERE DraudimoData = '%1'")
                         .arg(day)) == QLatin1String("1");
    };
    int made = 0;
    // The day's tests are the columns of the class's grid, after the pupil's three.
    const auto listed = [&] {
        for (int col = 3; col < Form->AdvStringGrid1->ColCount(); ++col)
            if (Form->AdvStringGrid1->Objects(col, 0) == made) return true;
        return false;
    };
    const struct {
        const char* What;
        bool Admin;
        QByteArray Statement;
        std::function<bool()> Done;   // whether the server did it
        std::function<bool()> Shown;  // whether the day shows it done
    } actions[] = {
        {"a test deleted", false, "DELETE FROM kontrolinis_darbas WHERE", [&] { return Made().isEmpty(); },
         [&] { return !listed(); }},
        {"a day banned", true, "kontrolinis_darbas_draudimas (DraudimoData)", banned,
         [&] { return !Form->PlannerCalendar1->Markers(Day).isEmpty(); }},
    };
    for (const auto& action : actions) {
        for (const faults::Fault& fault : faults::Faults) {
            SCOPED_TRACE(std::string(action.What) + ": " + fault.Name);
            Proxy->SetRefuseNew(false);
            Sql(QStringLiteral("DELETE FROM kontrolinis_darbas WHERE ID > %1;"
                               "DELETE FROM kontrolinis_darbas_draudimas WHERE DraudimoData = '%2';")
                    .arg(MaxTest)
                    .arg(day));
            SignIn(301, action.Admin);
            Form = std::make_unique<TKontrolinisForm>(nullptr);
            Form->SetDienynas(Register, MainQuery.get(), SecondQuery.get());
            Form->show();
            Form->PlannerCalendar1->setSelectedDate(Day);
            if (!action.Admin) {
                testenv::ClickButton(Form.get(), "TntButtonCreate");
                ASSERT_EQ(faults::Messages(), QStringList{Lng(252)});
                ASSERT_EQ(Made().size(), 1);
                made = Made().front().section(' ', 0, 0).toInt();
                ASSERT_TRUE(listed());
            }
            {
                const auto cut = faults::Arm(fault, *Proxy, action.Statement, [&] { return action.Done(); });
                MessageBoxSeam::PushAnswer(Zinute::Yes);
                testenv::ClickButton(Form.get(), action.Admin ? "TntButtonDraustiKontr" : "TntButtonDelete");
                ASSERT_TRUE(cut->Landed());
            }
            // The question, then what the write's end says; a server out of reach is no lost
            // answer (what is read before the write may stop it first).
            const QStringList told = faults::Messages();
            if (fault.Unreachable)
                EXPECT_FALSE(told.contains(Lng(973))) << told.join(" | ").toStdString();
            else
                EXPECT_EQ(told.mid(1), QStringList{Lng(973)});
            EXPECT_EQ(action.Done(), fault.ServerStores);
            if (!fault.Unreachable) EXPECT_EQ(action.Shown(), fault.ServerStores) << "the day shows what is stored";
            Form.reset();
        }
    }
    Proxy->SetRefuseNew(false);
    Sql(QStringLiteral("DELETE FROM kontrolinis_darbas_draudimas WHERE DraudimoData = '%1';").arg(day));
}

}  // namespace
