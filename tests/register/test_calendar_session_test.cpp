// The test calendar's "Sukurti" when the server ends the program's session right after the new
// test's COMMIT (an idle time-out, a restart, an administrator's KILL): the COMMIT's answer
// reaches the program (the new test's ID came with its insert's), and the session is gone before
// the program's next statement. The window chooses the test it made, a comment saved next lands on it, and a second
// "Sukurti" stores one test more, not the first one again.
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

}  // namespace
