// The student certificate dialog against the demo school and the report server's stand-in:
// its default wording and how a choice or the language changes it, the fourteen values of its
// request, typed texts that cannot move a value, and what a refusal or a failed request leaves.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "core/GlobalLoaders.h"
#include "core/controls/Unsavedtext.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "register/Fmokiniopazymarpt.h"
#include "register/Studentreportsql.h"
#include "student_reports_fixture.h"
#include "support/HostileStrings.h"
#include "support/ModalDriver.h"
#include "support/TypedTextKeys.h"
#include "support/TypedTextTable.h"
#include "support/Typing.h"

namespace {

using registertest::StudentReportsTest;

const QDate Today(2024, 3, 5);

class CertificateTest : public StudentReportsTest {
protected:
    void SetUp() override {
        StudentReportsTest::SetUp();
        if (HasFatalFailure()) return;
        TDateTime::SetClock(QDateTime(Today, QTime(10, 15)));
        Query = Global::NewMainQuery();
    }
    void TearDown() override {
        Query.reset();
        TDateTime::ClearClock();
        StudentReportsTest::TearDown();
    }

    std::unique_ptr<TMokinioPazymaRpt> Make(int teacher) {
        return std::make_unique<TMokinioPazymaRpt>(nullptr, Query.get(), teacher, Semester);
    }

    // The server's rows for 9a: (ID, "surname first-name", birth date).
    QStringList NineAStudents() const {
        return testenv::RootRows(registertest::DemoDb(), StudentReportSql::ClassStudents(Semester, 301, NineA));
    }

    // The five fields the dialog fills.
    static QStringList Defaults(TMokinioPazymaRpt& d) {
        return {d.EdPazymosGavejas->text(), d.EdPazymosPavadinimas->text(), d.EdPazymosTekstas->text(),
                d.EdPazymosPastabos->toPlainText(), d.EdPazymosRengejas->text()};
    }

    QueryPtr Query;
};

TEST_F(CertificateTest, TheWordingFollowsTheChosenStudentUntilTheTeacherWritesItHimself) {
    auto d = Make(301);
    // Right after opening: the sample student, today and "X" in the Lithuanian sentence.
    const QString sample = Lng(678) + " " + Lng(684);
    ASSERT_TRUE(sample.contains("{0}") && sample.contains("{1}") && sample.contains("{2}"));
    EXPECT_EQ(Defaults(*d),
              (QStringList{Lng(674), Lng(676),
                           StudentReportSql::CertificateSentence(sample, "Pavardaitis Vardaitis", "2024-03-05", "X"),
                           Lng(680), Lng(682)}));
    EXPECT_EQ(d->EdPazymosData->date(), Today);
    EXPECT_FALSE(d->BtSpausdinti->isEnabled());
    ASSERT_EQ(d->CbKlases->count(), 2);
    EXPECT_EQ(d->CbKlases->itemText(0), "9a");
    EXPECT_EQ(d->CbKlases->itemText(1), "9c");
    EXPECT_EQ(d->CbKlases->currentText(), "");
    EXPECT_EQ(d->CbKlasesMokiniai->count(), 0);
    EXPECT_TRUE(d->LbPastaba->isHidden());
    EXPECT_TRUE(d->Memo1->isHidden());

    // A class: its students in the server's order, none chosen; the unedited sentence names
    // the class, a field the teacher wrote stays.
    d->EdPazymosGavejas->setText("Savivaldybei");
    d->CbKlases->setCurrentIndex(0);
    const QStringList rows = NineAStudents();
    ASSERT_EQ(rows.size(), 12);
    ASSERT_EQ(d->CbKlasesMokiniai->count(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(d->CbKlasesMokiniai->itemText(i), rows[i].section('\t', 1, 1));
    EXPECT_EQ(d->CbKlasesMokiniai->currentIndex(), -1);
    EXPECT_FALSE(d->BtSpausdinti->isEnabled());
    EXPECT_EQ(d->EdPazymosTekstas->text(),
              StudentReportSql::CertificateSentence(sample, "Pavardaitis Vardaitis", "2024-03-05", "9a"));

    // A student enables printing and takes the sentence over.
    d->CbKlasesMokiniai->setCurrentIndex(2);
    const QString name = rows[2].section('\t', 1, 1);
    const QDate born = QDate::fromString(rows[2].section('\t', 2, 2), Qt::ISODate);
    EXPECT_TRUE(d->BtSpausdinti->isEnabled());
    EXPECT_EQ(Defaults(*d),
              (QStringList{"Savivaldybei", Lng(676),
                           StudentReportSql::CertificateSentence(sample, name, born.toString(Qt::ISODate), "9a"),
                           Lng(680), Lng(682)}));

    // English refills the fields that hold a default, the chosen student's birth date as
    // dd/mm/yyyy; the recipient the teacher wrote stays, in both languages.
    const QString english = Lng(679) + " " + Lng(685);
    d->ChPazymaAngluKalba->click();
    EXPECT_EQ(Defaults(*d),
              (QStringList{"Savivaldybei", Lng(677),
                           StudentReportSql::CertificateSentence(english, name, born.toString("dd/MM/yyyy"), "9a"),
                           Lng(681), Lng(683)}));
    EXPECT_NE(Lng(677), Lng(676));
    d->ChPazymaAngluKalba->click();
    EXPECT_EQ(Defaults(*d),
              (QStringList{"Savivaldybei", Lng(676),
                           StudentReportSql::CertificateSentence(sample, name, born.toString(Qt::ISODate), "9a"),
                           Lng(680), Lng(682)}));

    // The teacher's own sentence survives another student and the language.
    d->EdPazymosTekstas->setText("Mano sakinys");
    d->CbKlasesMokiniai->setCurrentIndex(3);
    EXPECT_EQ(d->EdPazymosTekstas->text(), "Mano sakinys");
    EXPECT_TRUE(d->BtSpausdinti->isEnabled());
    d->ChPazymaAngluKalba->click();
    EXPECT_EQ(d->EdPazymosTekstas->text(), "Mano sakinys");
    d->ChPazymaAngluKalba->click();
    // Written back as the dialog last wrote it, the sentence is the dialog's again.
    d->EdPazymosTekstas->setText(StudentReportSql::CertificateSentence(sample, name, born.toString(Qt::ISODate), "9a"));

    // Another class: the students listed afresh, none chosen, printing off again, and the
    // sentence no longer names a student of the class left behind.
    d->CbKlases->setCurrentIndex(1);
    EXPECT_EQ(d->CbKlasesMokiniai->count(), 0);
    EXPECT_FALSE(d->BtSpausdinti->isEnabled());
    EXPECT_EQ(d->EdPazymosTekstas->text(),
              StudentReportSql::CertificateSentence(sample, "Pavardaitis Vardaitis", "2024-03-05", "9c"));
    // A class name typed over the pick is no choice: no students.
    d->CbKlases->setCurrentIndex(0);
    EXPECT_EQ(d->CbKlasesMokiniai->count(), 12);
    d->CbKlases->setEditText("9");
    EXPECT_EQ(d->CbKlasesMokiniai->count(), 0);
    EXPECT_TRUE(TakeReceived().isEmpty());
}

TEST_F(CertificateTest, TheLanguageSwitchesOnlyTheTextsThatStillHoldADefault) {
    MessageBoxSeam::InterceptScope seam;
    auto d = Make(301);
    d->show();
    testenv::ChooseItem(d->CbKlases, "9a");
    testenv::ChooseItem(d->CbKlasesMokiniai, d->CbKlasesMokiniai->itemText(0));
    // The recipient and the remarks typed over their defaults, the preparer's emptied.
    testenv::PressKey(d->EdPazymosGavejas, Qt::Key_A, Qt::ControlModifier);
    testenv::TypeKeys(d->EdPazymosGavejas, QString::fromUtf8("Švietimo skyriui"));
    testenv::TypeAtEnd(d->EdPazymosPastabos, QStringLiteral("\nDuota pagal prašymą"));
    const QString remarks = Lng(680) + QStringLiteral("\nDuota pagal prašymą");
    testenv::PressKey(d->EdPazymosRengejas, Qt::Key_A, Qt::ControlModifier);
    testenv::PressKey(d->EdPazymosRengejas, Qt::Key_Delete);
    ASSERT_EQ(d->EdPazymosPastabos->toPlainText(), remarks);
    const QString lithuanian = d->EdPazymosTekstas->text();

    testenv::PressKey(d->ChPazymaAngluKalba, Qt::Key_Space);
    ASSERT_TRUE(d->ChPazymaAngluKalba->isChecked());
    EXPECT_EQ(Defaults(*d), (QStringList{QString::fromUtf8("Švietimo skyriui"), Lng(677), d->EdPazymosTekstas->text(),
                                         remarks, QString()}));
    EXPECT_NE(d->EdPazymosTekstas->text(), lithuanian);
    testenv::PressKey(d->ChPazymaAngluKalba, Qt::Key_Space);
    ASSERT_FALSE(d->ChPazymaAngluKalba->isChecked());
    EXPECT_EQ(Defaults(*d),
              (QStringList{QString::fromUtf8("Švietimo skyriui"), Lng(676), lithuanian, remarks, QString()}));

    // What was typed is what the report server gets.
    d->BtSpausdinti->click();
    const auto received = TakeReceived();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].Values.value(2), QString::fromUtf8("Švietimo skyriui"));
    EXPECT_EQ(received[0].Values.value(7), QString(remarks).replace("\n", "\r\n"));
    EXPECT_EQ(received[0].Values.value(13), QString());
}

TEST_F(CertificateTest, AClassNamedHoweverItCameListsItsStudents) {
    MessageBoxSeam::InterceptScope seam;
    const QStringList rows = NineAStudents();
    ASSERT_EQ(rows.size(), 12);
    const QString first = rows[0].section('\t', 1, 1);
    const struct {
        const char* Name;
        std::function<void(TMokinioPazymaRpt&)> Name9a;
    } cases[] = {
        {"picked by keys", [](TMokinioPazymaRpt& d) { testenv::ChooseItem(d.CbKlases, "9a"); }},
        {"typed", [](TMokinioPazymaRpt& d) { testenv::TypeKeys(d.CbKlases, "9a"); }},
        {"typed in capitals", [](TMokinioPazymaRpt& d) { testenv::TypeKeys(d.CbKlases, "9A"); }},
        {"typed, then picked from the list",
         [](TMokinioPazymaRpt& d) {
             testenv::TypeKeys(d.CbKlases, "9a");
             testenv::ChooseItem(d.CbKlases, "9a");
         }},
        {"typed over another class",
         [](TMokinioPazymaRpt& d) {
             testenv::ChooseItem(d.CbKlases, "9c");
             testenv::PressKey(d.CbKlases, Qt::Key_A, Qt::ControlModifier);
             testenv::TypeKeys(d.CbKlases, "9a");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto d = Make(301);
        d->show();
        c.Name9a(*d);
        ASSERT_EQ(d->CbKlasesMokiniai->count(), 12);
        EXPECT_EQ(d->CbKlasesMokiniai->itemText(0), first);
        EXPECT_EQ(d->EdPazymosTekstas->text(),
                  StudentReportSql::CertificateSentence(Lng(678) + " " + Lng(684), "Pavardaitis Vardaitis",
                                                        "2024-03-05", "9a"));
        // A student chosen, then the focus leaves the class box (which matches a typed name to
        // its item): the list and the choice stay, and the certificate goes for that student.
        testenv::ChooseItem(d->CbKlasesMokiniai, first);
        testenv::PressKey(d->CbKlases, Qt::Key_Tab);
        EXPECT_EQ(d->CbKlasesMokiniai->currentText(), first);
        EXPECT_TRUE(d->BtSpausdinti->isEnabled());
        d->BtSpausdinti->click();
        const auto received = TakeReceived();
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0].Values.value(1), rows[0].section('\t', 0, 0));
        EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    }
}

TEST_F(CertificateTest, PrintingSendsTheFourteenValuesInTheirOrderOrSaysWhatIsMissing) {
    MessageBoxSeam::InterceptScope seam;
    // A teacher who leads no class: nothing to choose, and printing only says so.
    {
        auto none = Make(303);
        EXPECT_EQ(none->CbKlases->count(), 0);
        none->BtSpausdinti->setEnabled(true);
        none->BtSpausdinti->click();
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(686));
        EXPECT_EQ(shown[0].Kind, 0);
    }
    auto d = Make(301);
    d->CbKlases->setCurrentIndex(0);
    // A class without a student: still refused.
    d->BtSpausdinti->setEnabled(true);
    d->BtSpausdinti->click();
    EXPECT_EQ(MessageBoxSeam::TakeShown().size(), 1);
    EXPECT_TRUE(TakeReceived().isEmpty());

    d->CbKlasesMokiniai->setCurrentIndex(0);
    const QString student = NineAStudents()[0].section('\t', 0, 0);
    d->EdPazymosData->setDate(QDate(2024, 2, 9));
    d->EdPazymosPastabos->setPlainText("Pirma eilutė\nantra");
    d->EdPareigos->setText("Direktorė");
    const QString sentence = d->EdPazymosTekstas->text();
    d->BtSpausdinti->click();
    d->ChNeisvestiPazymiai->setChecked(true);
    d->ChTikMetiniai->setChecked(true);
    d->ChPazymaAngluKalba->setChecked(true);
    const QString englishSentence = d->EdPazymosTekstas->text();
    d->BtSpausdinti->click();
    const QString sem = QString::number(Semester);
    const auto received = TakeReceived();
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].Code, "MOKINIU_PAZYMOS");
    EXPECT_EQ(received[0].ExportType, "RTF");
    EXPECT_EQ(received[0].Values,
              (QStringList{sem, student, Lng(674), Lng(676), "2024-02-09", "", sentence, "Pirma eilutė\r\nantra",
                           "Direktorė", "", "0", "lt", "False", Lng(682)}));
    // The remarks typed stay in English.
    EXPECT_EQ(received[1].Values, (QStringList{sem, student, Lng(675), Lng(677), "09/02/2024", "", englishSentence,
                                               "Pirma eilutė\r\nantra", "Direktorė", "", "1", "en", "True", Lng(683)}));
    EXPECT_EQ(TakeOpened(), QStringList(2, Report("file.301.rtf")));
    EXPECT_TRUE(QFile::exists(Report("file.301.rtf")));
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_TRUE(d->BtSpausdinti->isEnabled());

    // No document: 85, and the dialog goes on.
    Fail = [](const Request&) { return true; };
    d->BtSpausdinti->click();
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(85));
    EXPECT_EQ(shown[0].Kind, 1);
    EXPECT_TRUE(TakeOpened().isEmpty());
    EXPECT_TRUE(d->BtSpausdinti->isEnabled());
}

TEST_F(CertificateTest, TypedTextsArriveAsTypedAndNeverMoveAValue) {
    MessageBoxSeam::InterceptScope seam;
    auto d = Make(301);
    d->CbKlases->setCurrentIndex(0);
    d->CbKlasesMokiniai->setCurrentIndex(0);
    QLineEdit* const edits[] = {d->EdPazymosGavejas, d->EdPazymosPavadinimas, d->EdPazymosEilNr,   d->EdPazymosTekstas,
                                d->EdPareigos,       d->EdVardasPavarde,      d->EdPazymosRengejas};
    // Value places of the edits above, and of the memo.
    const int places[] = {2, 3, 5, 6, 8, 9, 13};
    constexpr int Remarks = 7;
    std::vector<testenv::HostileText> texts = testenv::HostileTexts();
    // A value ending in "||" before one starting with "|": joined they would read as a separator.
    texts.push_back({"ends in || before |", "a||"});
    for (const auto& hostile : texts) {
        SCOPED_TRACE(hostile.Name);
        const bool pair = QString(hostile.Name).startsWith("ends in");
        for (size_t i = 0; i < std::size(edits); ++i)
            edits[i]->setText(pair && i % 2 == 1 ? QStringLiteral("|b") : hostile.Text);
        d->EdPazymosPastabos->setPlainText(hostile.Text);
        d->BtSpausdinti->click();
        const auto received = TakeReceived();
        ASSERT_EQ(received.size(), 1);
        const QStringList& values = received[0].Values;
        ASSERT_EQ(values.size(), 14);
        for (size_t i = 0; i < std::size(edits); ++i) {
            const QString typed = pair && i % 2 == 1 ? QStringLiteral("|b") : hostile.Text;
            EXPECT_EQ(values[places[i]], ReportParameterText(typed)) << edits[i]->objectName().toStdString();
        }
        // The memo gives its lines with CR LF between them.
        QString lines = hostile.Text;
        lines.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
        EXPECT_EQ(values[Remarks], ReportParameterText(lines));
        EXPECT_EQ(values[0], QString::number(Semester));
        EXPECT_EQ(values[10], "0");
        EXPECT_EQ(values[12], "False");
    }
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

// The texts typed go only into the certificate: the close box asks before it drops one, and Taip
// makes the certificate with the print button's rules and closes once it is made. The dialog's own
// wording (a default written again for a choice or the language) is nothing typed.
TEST_F(CertificateTest, TheCloseBoxAsksBeforeItDropsATypedTextAndTaipMakesTheCertificate) {
    std::unique_ptr<TMokinioPazymaRpt> d;
    // The number, the remarks and the position of each certificate asked for, as the server got them.
    QStringList made;
    const auto sent = [](QString remarks) {
        return ReportParameterText(remarks.replace('\n', QStringLiteral("\r\n")));
    };
    const QString remarks = sent(Lng(680));
    testenv::TypedTextRig rig;
    rig.Name = "certificate";
    rig.Open = [&] {
        d = Make(301);
        d->show();
        d->CbKlases->setCurrentIndex(0);
        d->CbKlasesMokiniai->setCurrentIndex(0);
        made.clear();
    };
    rig.Type = [&] { testenv::TypeText(d->EdPazymosEilNr, QStringLiteral("V-12")); };
    rig.Stored = [&] {
        for (const Request& request : TakeReceived())
            made << QStringList{request.Values.value(5), request.Values.value(7), request.Values.value(8)}.join('|');
        TakeOpened();
        return made.join(';');
    };
    rig.Before = QString();
    rig.After = "V-12|" + remarks + "|";
    rig.Typing = [&] { return d->EdPazymosEilNr->text(); };
    rig.Moments = {{"the close box", UnsavedText::BeforeClose, [&] { d->close(); }, [&] { return !d->isVisible(); }}};
    rig.Inputs = {
        {"the position", [&] { testenv::TypeText(d->EdPareigos, QStringLiteral("Direktorė")); },
         "|" + remarks + "|Direktorė"},
        {"the remarks",
         [&] { testenv::TypeText(d->EdPazymosPastabos, QStringLiteral("Gerai sekasi. ")); },
         {},
         [&] { return "|" + sent(d->EdPazymosPastabos->toPlainText()) + "|"; }},
    };
    rig.Unstored = {
        {"another student", [&] { d->CbKlasesMokiniai->setCurrentIndex(1); }},
        {"the English box ticked", [&] { d->ChPazymaAngluKalba->click(); }},
    };
    rig.Close = [&] { d.reset(); };
    testenv::RunTypedTextTable({rig});
}

// Taip cannot make a certificate before a student is chosen, nor while the server gives none: the
// dialog stays with the typing and its close box asks again; once a certificate is made of it,
// the close box closes unasked.
TEST_F(CertificateTest, TheCloseBoxAsksUntilACertificateIsMadeOfWhatWasTyped) {
    MessageBoxSeam::InterceptScope seam;
    auto d = Make(301);
    d->show();
    testenv::TypeText(d->EdPareigos, QStringLiteral("Direktorė"));
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    d->close();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(UnsavedText::BeforeClose), Lng(686)}));
    EXPECT_TRUE(d->isVisible());

    d->CbKlases->setCurrentIndex(0);
    d->CbKlasesMokiniai->setCurrentIndex(0);
    Fail = [](const Request&) { return true; };
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    d->close();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(UnsavedText::BeforeClose), Lng(85)}));
    EXPECT_TRUE(d->isVisible());
    d->BtSpausdinti->click();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(85)});
    EXPECT_EQ(TakeReceived().size(), 2);
    EXPECT_EQ(d->EdPareigos->text(), "Direktorė");

    Fail = nullptr;
    d->BtSpausdinti->click();
    EXPECT_EQ(TakeReceived().size(), 1);
    d->close();
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty()) << "no question";
    EXPECT_FALSE(d->isVisible());
}

TEST_F(CertificateTest, EscKeepsTheDialogWithItsTypedTextsAndTabLeavesTheNotes) {
    const auto dialog = Make(301);
    dialog->EdPazymosPastabos->setPlainText(QStringLiteral("Pastabos"));
    EXPECT_EQ(testenv::EscLosesTypedText(*dialog), "");
    EXPECT_EQ(testenv::BoxesKeepingTab(*dialog), "");
}

}  // namespace
