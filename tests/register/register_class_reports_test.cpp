// The register window's per-class reports of the class teacher (attendance, behaviour, parents'
// visits), the summary of lessons given, and the two buttons that open the certificate and
// characteristic dialogs, against the demo school and the report server's stand-in.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QPointer>
#include <QPushButton>

#include "register/Dienynasreports.h"
#include "register/Fmokiniocharakteristikarpt.h"
#include "register/Fmokiniopazymarpt.h"
#include "student_reports_fixture.h"
#include "support/ModalDriver.h"

namespace {

using registertest::StudentReportsTest;
using registertest::WatchedRegister;

// Each test gets teacher 301's class list for the fixture's semester and a register window opened
// as 301; the cases expect one request per class, in the order the list was read.
class ClassReportsTest : public StudentReportsTest {
protected:
    void SetUp() override {
        StudentReportsTest::SetUp();
        // Stops after a fatal failure in the base setup, so no query or window runs on a setup
        // that did not finish; gtest then does not run the test body.
        if (HasFatalFailure()) return;
        // Only the first tab-separated column of each row is kept; it becomes the second request
        // value of each per-class report.
        for (const QString& row :
             testenv::RootRows(registertest::DemoDb(), DienynasReports::TeacherClassSql(Semester, 301)))
            Classes << row.section('\t', 0, 0);
        // The cases index Classes[0] and Classes[1] and expect exactly two requests per report, so
        // the demo data must give 301 two classes here.
        ASSERT_EQ(Classes.size(), 2);
        Form = Open(301, Semester, true);
    }
    void TearDown() override {
        // The window is destroyed first, while everything the base fixture set up still exists.
        Form.reset();
        StudentReportsTest::TearDown();
    }

    QStringList Classes;  // 301's classes in the window's semester, in the statement's order
    std::unique_ptr<WatchedRegister> Form;
};

TEST_F(ClassReportsTest, EachClassOfTheTeacherGetsItsOwnNumberedDocument) {
    MessageBoxSeam::InterceptScope seam;
    const QString sem = QString::number(Semester);
    // Written inside the type dialog's handler and read only after Start returns; it stays 0 if
    // the dialog never ran.
    int attendanceType = 0;
    const struct {
        const char* What;
        const char* Code;
        std::function<void()> Start;
        QString Last;  // the value after semester and class, if any
        // How many message boxes the case expects; only the behaviour cases ask.
        int Questions;
    } cases[] = {
        {"attendance of a chosen type", "KLASES_DALYVAVIMAI",
         [&] {
             // The type dialog is modal, so its handler is queued before the click that opens it.
             testenv::WhenModal([&](QWidget* w) {
                 auto* types = w->findChild<QComboBox*>("TntComboBox1");
                 ASSERT_GT(types->count(), 0);
                 types->setCurrentIndex(0);
                 // setCurrentIndex does not emit activated, which Qt sends only for a user's
                 // choice, so the signal is emitted by hand.
                 emit types->activated(0);
                 attendanceType = types->itemData(0).toInt();
                 testenv::ClickButton(w, "TntButton1");
             });
             Form->BtKlasesDalyvavimai->click();
         },
         "type", 0},
        {"behaviour, Yes", "KLASES_ELGESYS",
         [&] {
             // Queued before the click for the behaviour question; per these cases answer 1 gives
             // "True" as the last value, while 2 and 3 both give "False".
             MessageBoxSeam::PushAnswer(1);
             Form->AdvGlowButtonKlasesElgesys->click();
         },
         "True", 1},
        {"behaviour, No", "KLASES_ELGESYS",
         [&] {
             MessageBoxSeam::PushAnswer(2);
             Form->AdvGlowButtonKlasesElgesys->click();
         },
         "False", 1},
        {"behaviour, question closed", "KLASES_ELGESYS",
         [&] {
             MessageBoxSeam::PushAnswer(3);
             Form->AdvGlowButtonKlasesElgesys->click();
         },
         "False", 1},
        {"parents' visits", "WEB_TEVU_APSILANKYMAI", [&] { Form->AdvGlowButtonWebTevuLankomumas->click(); }, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        c.Start();
        // "type" marks the attendance case, whose last value is known only after its dialog ran;
        // an empty Last, as for parents' visits, adds no third value.
        const QString last = c.Last == "type" ? QString::number(attendanceType) : c.Last;
        const auto received = TakeReceived();
        ASSERT_EQ(received.size(), 2);
        QStringList files;
        for (int n = 0; n < 2; ++n) {
            EXPECT_EQ(received[n].Code, c.Code);
            EXPECT_EQ(received[n].ExportType, "RTF");
            QStringList values{sem, Classes[n]};
            if (!last.isEmpty()) values << last;
            EXPECT_EQ(received[n].Values, values);
            // The n-th class gets its own file: for KLASES_ELGESYS and n = 1 the name is
            // KLASES_ELGESYS.301_1.rtf.
            files << Report(QString(c.Code) + ".301_" + QString::number(n) + ".rtf");
        }
        // TakeOpened and TakeReceived drain what they return, so each case sees only its own
        // requests and files.
        EXPECT_EQ(TakeOpened(), files);
        for (const QString& file : files) EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), c.Questions);
        if (c.Questions) {
            EXPECT_EQ(shown[0].Text, Lng(671));
            EXPECT_EQ(shown[0].Kind, 3);
        }
    }
    // Checks the first type's data was a real id, so the attendance values above were not matched
    // against a zero.
    EXPECT_GT(attendanceType, 0);

    // The attendance type dialog closed without its button: nothing.
    testenv::WhenModal([](QWidget* w) { w->close(); });
    // Closing the type dialog without TntButton1 must send no request.
    Form->BtKlasesDalyvavimai->click();
    EXPECT_TRUE(TakeReceived().isEmpty());

    // A teacher who leads no class: no request; the behaviour report still asks first.
    Form->TeacherId = 303;
    // The behaviour report still asks once for 303, so one answer is queued; the single box
    // checked below is that question.
    MessageBoxSeam::PushAnswer(1);
    Form->AdvGlowButtonKlasesElgesys->click();
    Form->AdvGlowButtonWebTevuLankomumas->click();
    testenv::WhenModal([](QWidget* w) { testenv::ClickButton(w, "TntButton1"); });
    Form->BtKlasesDalyvavimai->click();
    EXPECT_TRUE(TakeReceived().isEmpty());
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(671));
}

TEST_F(ClassReportsTest, TheSummaryOfLessonsGivenCoversTheChosenDaysOfAnExistingSemester) {
    MessageBoxSeam::InterceptScope seam;
    // One row whose two columns are the semester's first and last dates, which the dialog must
    // show by default.
    const QStringList dates = testenv::RootRows(registertest::DemoDb(), DienynasReports::SemesterDatesSql(Semester));
    ASSERT_EQ(dates.size(), 1);
    const QDate first = QDate::fromString(dates[0].section('\t', 0, 0), Qt::ISODate);
    const QDate last = QDate::fromString(dates[0].section('\t', 1, 1), Qt::ISODate);
    testenv::WhenModal([&](QWidget* w) {
        auto* from = w->findChild<QDateEdit*>("TntDateTimePicker1");
        auto* to = w->findChild<QDateEdit*>("TntDateTimePicker2");
        EXPECT_EQ(from->date(), first);
        EXPECT_EQ(to->date(), last);
        // Both ends move by three days so the request's dates are shown to come from the pickers,
        // not from the semester defaults.
        from->setDate(first.addDays(3));
        to->setDate(last.addDays(-3));
        testenv::ClickButton(w, "TntButtonOK");
    });
    Form->PravestuPamSuvestine->trigger();
    const auto received = TakeReceived();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].Code, "MOKYTOJO_PAMOKU_PRAVEDIMO_SUVESTINE");
    EXPECT_EQ(received[0].ExportType, "RTF");
    EXPECT_EQ(received[0].Values, (QStringList{QString::number(Semester), "301", first.addDays(3).toString(Qt::ISODate),
                                               last.addDays(-3).toString(Qt::ISODate)}));
    EXPECT_EQ(TakeOpened(), QStringList{Report("MOKYTOJO_PAMOKU_PRAVEDIMO_SUVESTINE_301_301.rtf")});

    // Cancelled, a semester with no row, and no semester: nothing, and no window either.
    testenv::WhenModal([](QWidget* w) { testenv::ClickButton(w, "TntButtonCancel"); });
    Form->PravestuPamSuvestine->trigger();
    // 987654 has no semester row and 0 is no semester; the empty ModalScript records any window
    // that opens, and none may.
    for (int semester : {987654, 0}) {
        testenv::ModalScript none;
        Form->SemesterId = semester;
        Form->PravestuPamSuvestine->trigger();
        EXPECT_TRUE(none.Shown.isEmpty()) << semester;
    }
    // Neither the cancelled run nor the two semesters may send a request or show a box.
    EXPECT_TRUE(TakeReceived().isEmpty());
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

TEST_F(ClassReportsTest, TheStudentReportButtonsOpenTheirDialogForOneRunOnly) {
    MessageBoxSeam::InterceptScope seam;
    // The certificate: made for the window's teacher and semester; a failed request leaves it
    // open; closed, it is gone.
    QPointer<QWidget> certificate;
    // Every request fails, so printing shows the error box and the dialog must stay open
    // afterwards.
    Fail = [](const Request&) { return true; };
    testenv::WhenModal([&](QWidget* w) {
        certificate = w;
        auto* d = qobject_cast<TMokinioPazymaRpt*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->parentWidget(), Form.get());
        EXPECT_EQ(d->CbKlases->count(), 2);
        d->CbKlases->setCurrentIndex(0);
        d->CbKlasesMokiniai->setCurrentIndex(0);
        testenv::ClickButton(d, "BtSpausdinti");
        EXPECT_TRUE(d->isVisible());
        d->close();
    });
    Form->BtMokinioPazyma->click();
    // A null QPointer after the click returns means the dialog was deleted, not only hidden.
    EXPECT_TRUE(certificate.isNull());
    EXPECT_EQ(TakeReceived().size(), 1);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(85));

    QPointer<QWidget> characteristic;
    testenv::WhenModal([&](QWidget* w) {
        characteristic = w;
        auto* d = qobject_cast<TMokinioCharakteristikaRpt*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->CbKlases->count(), 2);
        d->close();
    });
    Form->BtMokinioCharakteristika->click();
    EXPECT_TRUE(characteristic.isNull());
    // No dialog of either button is left as a child of the window.
    EXPECT_TRUE(Form->findChildren<QDialog*>().isEmpty());
}

}  // namespace
