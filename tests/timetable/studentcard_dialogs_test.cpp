// The student card with the real windows it opens: the events dialog, and the timetable chooser
// and report options of the personal timetable report through the report server's stand-in.
#include <gtest/gtest.h>
#include <optional>

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/GlobalFormats.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/Lng.h"
#include "lesson/Cardservices.h"
#include "lesson/studentcard_fixture.h"
#include "register/Fivykiai.h"
#include "support/ModalDriver.h"
#include "support/ReportServerStandIn.h"
#include "timetable/Fselecttvark.h"

using cardtest::CardSchool;
using testsupport::ReportServerStandIn;

namespace {

class CardWithDialogsTest : public CardSchool {
protected:
    void SetUp() override {
        CardSchool::SetUp();
        if (HasFatalFailure()) return;
        RegisterEventsDialogForStudentCard();
        RegisterTimetableDialogsForStudentCard();
        Card = std::make_unique<TTFSvarstyklesChar>(nullptr, &Listener, nullptr);
        // Every call gets the same document, so the saved file takes the .pdf ending checked
        // below.
        Server.SetResponder([](const ReportServerStandIn::Call&) {
            return ReportServerStandIn::Answer::Result(QString::fromLatin1(QByteArray("%PDF-1.4").toBase64()));
        });
        // The client scope is built after Server and Opened, which it refers to, and TearDown
        // resets it before they are destroyed.
        Reports.emplace(Server, Folder.Path(), &Opened, 500, 500);
    }
    void TearDown() override {
        // The report client scope ends first, then the services are reset, then the card lets go
        // of its student before it is destroyed.
        Reports.reset();
        CardServices() = TCardServices();
        if (Card) Card->ClearStudent();
        Card.reset();
        CardSchool::TearDown();
    }

    // Today shifted by offset days, in ISO form. For example, Date(-20) is the first valid day of
    // timetable 9 in the several-timetables test.
    static QString Date(int offset) { return QDate::currentDate().addDays(offset).toString(Qt::ISODate); }

    // Answers the options dialog: several weeks from start (empty: one week), then OK or Cancel.
    static void AnswerOptions(QWidget* window, const QString& start, bool ok) {
        // objectName has no leading T, while ModalScript::Shown records "TRptAsmeninisTvark".
        EXPECT_EQ(window->objectName(), "RptAsmeninisTvark");
        if (!start.isEmpty()) {
            testenv::ClickButton(window, "rdMultiple");
            window->findChild<QDateEdit*>("AdvDateTimePicker1")->setDate(QDate::fromString(start, Qt::ISODate));
        }
        testenv::ClickButton(window, ok ? "btnOk" : "btnCancel");
    }

    std::unique_ptr<TTFSvarstyklesChar> Card;
    ReportServerStandIn Server;
    QStringList Opened;
    std::optional<testsupport::ReportClientScope> Reports;
};

}  // namespace

TEST_F(CardWithDialogsTest, TheEventsButtonOpensTheDialogForTheCardsStudentAndReleasesIt) {
    Card->SetStudent(&Row(2, "Ieva"), 1);
    Card->show();
    Card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Card.get()));
    int student = 0;
    QPointer<QWidget> opened;
    // Runs on the next modal window, which here is the events dialog opened by the click.
    testenv::WhenModal([&](QWidget* window) {
        auto* dialog = qobject_cast<TTIvykiai*>(window);
        ASSERT_NE(dialog, nullptr);
        opened = dialog;
        student = dialog->StudentId;
        EXPECT_EQ(dialog->TntComboBoxIvykis->currentIndex(), -1);  // nothing preselected
        testenv::ClickButton(window, "TntButtonCancel");
    });
    Card->LbIvykiai->click();
    EXPECT_EQ(student, 2);
    EXPECT_TRUE(opened.isNull());     // deleted after the modal run
    // The dialog took the activation away from the card, and the card closed.
    EXPECT_FALSE(Card->isVisible());  // the dialog took the activation: the card closed

    // Without a student no dialog is made.
    int made = 0;
    // Swaps in a counting factory, so the test can show that a card without a student never asks
    // for a dialog.
    CardServices().EventsDialog = [&made](QWidget*, int, int) {
        ++made;
        return std::unique_ptr<TAbsEventsDialog>();
    };
    Card->SetStudent(nullptr, 1);
    Card->LbIvykiai->click();
    EXPECT_EQ(made, 0);
}

TEST_F(CardWithDialogsTest, APersonalTimetableOfTheOnlyTimetableGoesStraightToTheOptions) {
    Card->SetStudent(&Row(1, "Jonas"), 1);  // semester 1 has timetable 7 only
    testenv::WhenModal([](QWidget* window) { AnswerOptions(window, Date(7), true); });
    Card->LbMokinioTvark->click();

    const auto calls = Server.Calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].Problem, "");
    EXPECT_EQ(calls[0].Value("reportName"), "ASMENINIS_TVARKARASTIS");
    // Parameters are joined by "|||": student 1, "0", the several-weeks flag "1", the start date,
    // and timetable 7.
    EXPECT_EQ(QString::fromUtf8(calls[0].DecodedParameters()), "1|||0|||1|||" + Date(7) + "|||7");
    EXPECT_EQ(Opened, QStringList{Folder.File("Reports/ASMENINIS_TVARKARASTIS_1_2.pdf")});
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

TEST_F(CardWithDialogsTest, APersonalTimetableAsksWhichTimetableWhenThereAreSeveral) {
    // Index 1 of the chooser is timetable 9.
    Card->SetStudent(&Row(1, "Jonas", 2), 2);  // semester 2: timetables 8 and 9
    testenv::WhenModal([](QWidget* window) {
        EXPECT_EQ(window->objectName(), "SelectTvark");
        window->findChild<QComboBox*>("ComboTvark")->setCurrentIndex(1);
        // Registered before OK is clicked, so it catches the options dialog that opens once the
        // chooser closes.
        testenv::WhenModal([](QWidget* options) { AnswerOptions(options, QString(), true); });
        testenv::ClickButton(window, "BtnOk");
    });
    Card->LbMokinioTvark->click();

    const auto calls = Server.Calls();
    ASSERT_EQ(calls.size(), 1);
    // One week, from the first valid day of timetable 9 (which ended before today).
    EXPECT_EQ(QString::fromUtf8(calls[0].DecodedParameters()), "1|||0|||0|||" + Date(-20) + "|||9");
}

TEST_F(CardWithDialogsTest, APersonalTimetableEndsQuietlyWhenCancelledAndReportsAFailure) {
    struct Case {
        const char* What;
        unsigned int Lesson;
        bool Chooser;  // the chooser is shown and cancelled
        bool OptionsOk;
        bool ServerFails;
        int Calls;
        // Lng text number of the expected message; 0 means no message is expected.
        int Message;  // 0: none
    };
    const Case cases[] = {
        {"chooser cancelled", 2, true, false, false, 0, 0},
        {"semester without timetables", 3, true, false, false, 0, 0},
        {"options cancelled", 1, false, false, false, 0, 0},
        {"no document", 1, false, true, true, 1, 85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The failing responder is set last and is never reset, so the "no document" case must
        // stay last in the array.
        if (c.ServerFails)
            Server.SetResponder(
                [](const ReportServerStandIn::Call&) { return ReportServerStandIn::Answer::FaultAnswer(); });
        const auto before = Server.Calls().size();
        Card->SetStudent(&Row(1, "Jonas"), c.Lesson);
        if (c.Chooser)
            testenv::WhenModal([](QWidget* window) { testenv::ClickButton(window, "BtnCancel"); });
        else
            testenv::WhenModal([&c](QWidget* window) {
                AnswerOptions(window, QString(), c.OptionsOk);
                // A report not made leaves the options open with what was chosen: the teacher closes them.
                if (!c.ServerFails) return;
                // After a failed report the options stay open. Cancel ends the modal run, so the
                // click can return.
                EXPECT_TRUE(window->isVisible());
                testenv::ClickButton(window, "btnCancel");
            });
        Card->LbMokinioTvark->click();
        EXPECT_EQ(Server.Calls().size() - before, c.Calls);
        const auto shown = MessageBoxSeam::TakeShown();
        if (c.Message) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].Text, Lng(c.Message));
            EXPECT_EQ(shown[0].Kind, 1);
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
    }
    // No case produced a document, so no file was opened in any of them.
    EXPECT_TRUE(Opened.isEmpty());
}
