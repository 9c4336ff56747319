// The register window's reports against the report server's stand-in: the exact parameter text
// of every report code, the documents saved under "Reports" and opened once each, the per-class
// loop over the teacher's classes, the class-or-group reports of the selected register, and what
// a cancelled dialog or a failed request leaves.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>

#include "core/GlobalFormats.h"
#include "core/controls/Unsavedtext.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/Zinute.h"
#include "register/Dienynasreports.h"
#include "register_fixture.h"
#include "support/HostileStrings.h"
#include "support/ModalDriver.h"
#include "support/ReportServerStandIn.h"

namespace {

using registertest::DemoDb;
using registertest::RegisterWindowTest;
using testsupport::ReportServerStandIn;

// The teacher whose window is opened; the inserted rows use the same number as MokytojoID, the
// saved files carry it in their names, and the briefing sends it as its tenth value.
constexpr int Teacher = 301;
// Each "|" typed into a note comes out as this one character, so "Tėvams|||pasirašyti" is expected
// as Tėvams, three of these, then pasirašyti, and the "|||"-joined values keep their count.
const QString Broken = QString(QChar(0x00A6));

// Registers of the tests' own: a group register, a class-and-group list, a class register in a
// semester of 2023/2024 (the education diary), and a list whose entry is no number.
constexpr int GroupRegister = 901;
// Its list "K12,G5" starts with a class entry, so its reports are class reports of class 12 and
// the G5 after the comma is not used.
constexpr int ListRegister = 902;
// The row (903, 901, 301, 9, 2, 3, 'K501', 4) puts this register in semester 901, with discipline
// 2, level 3, class 501 and type 4, which are the first five values the diary test expects.
constexpr int DiaryRegister = 903;
// Its only entry "Kx" has no number after the letter, which the reports turn into the Lng(85)
// message.
constexpr int BrokenRegister = 904;

// Each test gets a window of the teacher in the current semester, the test registers and a second
// class, a server whose next answer can be made to fail, and a report folder whose opened files
// are recorded.
class RegisterReportsTest : public RegisterWindowTest {
protected:
    // Rows are inserted before the queries below, because the class list and the dates are read
    // through the reports' own SQL.
    void SetUp() override {
        RegisterWindowTest::SetUp();
        // An ASSERT inside the base SetUp only returns from that call, so its failure is checked
        // here before anything is built on it.
        if (HasFatalFailure()) return;
        Semester = CurrentSemester();
        const QString sem = QString::number(Semester);
        // Semester 901 is a past semester used only by the diary register; the other three
        // registers and the class '9c' belong to the window's semester.
        ASSERT_TRUE(
            Sql("INSERT INTO am_sem (ID, MetaiID, Pavadinimas, DataNuo, DataIki) VALUES "
                "(901, 9, '2023-2024 I', '2023-09-01', '2024-01-31');"
                "INSERT INTO dienynai (ID, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID, "
                "KlasesGrupesList, UzsiemimoTipasID) VALUES "
                "(901, " +
                sem + ", 301, 9, 1, 0, 'G7', 1), (902, " + sem +
                ", 301, 9, 1, 0, 'K12,G5', 1), "
                "(903, 901, 301, 9, 2, 3, 'K501', 4), (904, " +
                sem +
                ", 301, 9, 1, 0, 'Kx', 1);"
                // A second class of the teacher in the window's semester.
                "INSERT INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas, MokytojoID) VALUES (901, " +
                sem + ", 9, '9c', 301);"));
        // The first tab-separated column of each row is the class ID. The list keeps the rows'
        // order because the saved file names number the classes in that order.
        for (const QString& row : testenv::RootRows(DemoDb(), DienynasReports::TeacherClassSql(Semester, Teacher)))
            Classes << row.section('\t', 0, 0).toInt();
        // Two classes are expected: the one inserted above and one the demo database already gives
        // this teacher.
        ASSERT_EQ(Classes.size(), 2);
        // One row holds the semester's start and end in ISO form; the date dialogs offer them as
        // their default range.
        const QStringList dates = testenv::RootRows(DemoDb(), DienynasReports::SemesterDatesSql(Semester));
        ASSERT_EQ(dates.size(), 1);
        SemesterStart = dates[0].section('\t', 0, 0);
        SemesterEnd = dates[0].section('\t', 1, 1);

        // Received checks that every call asks for "RTF", and the expected file names end in
        // ".rtf".
        Settings->DefaultReportFormat = "RTF";
        Settings->DefaultReportFormatExtension = ".rtf";
        Settings->ClientGroup = "mokykla-7";
        // When FailNext is set, only the next call gets a fault and the flag is cleared. Every
        // other call gets a small RTF document in base64, which the client saves and opens.
        Server.SetResponder([this](const ReportServerStandIn::Call&) {
            if (FailNext) {
                FailNext = false;
                return ReportServerStandIn::Answer::FaultAnswer();
            }
            return ReportServerStandIn::Answer::Result(
                QString::fromLatin1(QByteArray("{\\rtf1 ataskaita}").toBase64()));
        });
        // The report client writes into the test's folder and records each file it opens in
        // Opened.
        Reports.emplace(Server, Folder.Path(), &Opened, 2000, 2000);
        Form = Open(Teacher, Semester, true);
    }

    // The window is released first and the shared rows are deleted by their fixed IDs, so the next
    // SetUp can insert the same IDs again.
    void TearDown() override {
        Form.reset();
        // The suite's database is shared by its tests: the next SetUp adds the same rows again.
        EXPECT_TRUE(
            Sql("DELETE FROM am_sem_klases WHERE ID = 901; DELETE FROM dienynai WHERE ID BETWEEN 901 AND 904;"
                "DELETE FROM am_sem WHERE ID = 901;"));
        Reports.reset();
        RegisterWindowTest::TearDown();
    }

    // The register list with one register, selected (the list's items carry their dienynai.ID).
    void Select(int registerId) {
        // Clearing the list first leaves the new item as the only one. The window reads the
        // register's ID from the current item's Qt::UserRole data.
        Form->TntListBoxDienynai->clear();
        auto* item = new QListWidgetItem(QStringLiteral("dienynas"), Form->TntListBoxDienynai);
        item->setData(Qt::UserRole, registerId);
        Form->TntListBoxDienynai->setCurrentItem(item);
    }

    // What the stand-in received since the last call: (report code, decoded parameters).
    QList<QPair<QString, QString>> Received() {
        // The calls are read from index Seen onwards. Every call must have no problem, the RTF
        // export type and the client group. Each call is turned into its report name and its
        // parameters decoded as UTF-8.
        QList<QPair<QString, QString>> received;
        const auto calls = Server.Calls();
        for (qsizetype i = Seen; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].Problem, "");
            EXPECT_EQ(calls[i].Value("exportType"), "RTF");
            EXPECT_EQ(calls[i].Value("clientGroupId"), "mokykla-7");
            received.append({calls[i].Value("reportName"), QString::fromUtf8(calls[i].DecodedParameters())});
        }
        // Moving Seen to the end means the next call returns only newer requests, so a bare call
        // to Received() throws away earlier ones.
        Seen = calls.size();
        return received;
    }

    // The list is cleared after it is copied, so each check only sees the files opened since the
    // last one.
    QStringList TakeOpened() {
        const QStringList opened = Opened;
        Opened.clear();
        return opened;
    }

    // Path of a saved report inside the "Reports" subfolder of the test folder.
    QString Report(const QString& name) const { return Folder.File("Reports/" + name); }

    int Semester = 0;
    QList<int> Classes;  // the teacher's classes in the window's semester, in the server's order
    QString SemesterStart, SemesterEnd;
    ReportServerStandIn Server;
    bool FailNext = false;
    // Index of the first server call not yet returned by Received.
    qsizetype Seen = 0;
    QStringList Opened;
    // This is optional so it can be built in SetUp after the server's responder is set, and
    // destroyed in TearDown before the base fixture goes.
    std::optional<testsupport::ReportClientScope> Reports;
    std::unique_ptr<registertest::WatchedRegister> Form;
};

// setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the signal
// is emitted by hand to run the dialog's handler as a real pick would.
void Pick(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

template <class W>
W* Child(QWidget* window, const char* name) {
    // findChild looks through all descendants by object name, so widgets nested in layouts or
    // panels are found.
    return window->findChild<W*>(QLatin1String(name));
}

// Ticks the named boxes, then presses the button.
void TickAndPress(QWidget* window, const QStringList& boxes, const char* button) {
    // click() toggles a box, so the boxes are ticked only if the dialog opens with them unticked.
    for (const QString& box : boxes) Child<QCheckBox>(window, box.toLatin1().constData())->click();
    testenv::ClickButton(window, button);
}

TEST_F(RegisterReportsTest, EveryClassReportGoesOutOncePerClassWithItsExactParameters) {
    MessageBoxSeam::InterceptScope seam;
    // The selected register lies in another semester: the class reports keep the window's.
    Select(DiaryRegister);
    const QString sem = QString::number(Semester);
    // A week inside each end of the semester makes the chosen range differ from the default one,
    // so the test shows that the picked dates are the ones sent.
    const QString from = QDate::fromString(SemesterStart, Qt::ISODate).addDays(7).toString(Qt::ISODate);
    const QString to = QDate::fromString(SemesterEnd, Qt::ISODate).addDays(-7).toString(Qt::ISODate);
    QStringList levels;
    // The texts 493 to 497 are added, in that order, at the end of the achievements' parameters.
    for (int text = 493; text <= 497; ++text) levels << Lng(text);

    const struct {
        const char* What;
        const char* Code;
        std::function<void()> Start;
        std::function<QString(const QString& classId)> Parameters;
    } cases[] = {
        {"averages", "KLASES_VIDURKIAI", [&] { Form->BtKlMokVid->click(); },
         [&](const QString& k) { return sem + "|||" + k; }},
        {"lesson plan", "KLASES_PAMOKU_PLANAS", [&] { Form->AdvGlowButton1->click(); },
         [&](const QString& k) { return sem + "|||" + k; }},
        {"attendance with a chosen range", "KLASES_LANKOMUMAS",
         [&] {
             // The handler is registered before the click because the modal dialog blocks inside
             // click() until it closes.
             testenv::WhenModal([&](QWidget* w) {
                 Child<QDateEdit>(w, "TntDateTimePicker1")->setDate(QDate::fromString(from, Qt::ISODate));
                 Child<QDateEdit>(w, "TntDateTimePicker2")->setDate(QDate::fromString(to, Qt::ISODate));
                 testenv::ClickButton(w, "TntButtonOK");
             });
             Form->BtKlasLank->click();
         },
         [&](const QString& k) { return sem + "|||" + k + "|||" + from + "|||" + to; }},
        {"absences over the whole semester", "KLASES_PRALEIDIMAI",
         [&] {
             // Pressing OK without touching the dates sends the default range, which is the
             // semester's start and end.
             testenv::WhenModal([](QWidget* w) { testenv::ClickButton(w, "TntButtonOK"); });
             Form->BtPralPam->click();
         },
         [&](const QString& k) { return sem + "|||" + k + "|||" + SemesterStart + "|||" + SemesterEnd; }},
        {"achievements", "CLASS_SEMESTER",
         [&] {
             testenv::WhenModal([&](QWidget* w) {
                 auto* list = Child<QComboBox>(w, "TntComboBox1");
                 // The grade type is picked by its visible text. The options dialog's handler is
                 // registered before TntButton1 is pressed, since that press opens the options
                 // dialog as a second modal.
                 Pick(list, list->findText(QString::fromUtf8("Pusmečio įvertinimas")));
                 testenv::WhenModal([](QWidget* options) {
                     Child<QLineEdit>(options, "edPastabosTekstas")->setText("Tėvams|||pasirašyti");
                     TickAndPress(options, {"chArDiscTrump", "chArRodytiElgesius", "chArRodytiPastabaPrieMokinio"},
                                  "btnOk");
                 });
                 testenv::ClickButton(w, "TntButton1");
             });
             Form->BtKlPasiekimai->click();
         },
         [&](const QString& k) {
             // After the semester and class come eight flags, set by the ticks and the grade type,
             // then the note with its "|" replaced, then the five level texts.
             return QStringList{sem,
                                k,
                                "1",
                                "1",
                                "0",
                                "0",
                                "1",
                                "0",
                                "0",
                                "1",
                                QString::fromUtf8("Tėvams") + Broken.repeated(3) + "pasirašyti"}
                        .join("|||") +
                    "|||" + levels.join("|||");
         }},
        {"achievements over years", "CLASS_SEMESTER_DOUBLE_EXTENDED",
         [&] {
             testenv::WhenModal([](QWidget* w) {
                 // The entry at index 2 is sent as the value 3.
                 Child<QComboBox>(w, "TntComboBox1")->setCurrentIndex(2);
                 testenv::ClickButton(w, "TntButton1");
             });
             Form->BtKlPasiekimaiDoubleExtended->click();
         },
         [&](const QString& k) { return sem + "|||" + k + "|||3"; }},
        {"students, no box ticked", "KLASES_MOKINIAI",
         [&] {
             // With no column ticked, the parameters end with "|||" followed by an empty value.
             testenv::WhenModal([](QWidget* w) { testenv::ClickButton(w, "TntButton1"); });
             Form->BtKlMokSar->click();
         },
         [&](const QString& k) { return sem + "|||" + k + "|||"; }},
        {"students, some columns", "KLASES_MOKINIAI",
         [&] {
             testenv::WhenModal([](QWidget* w) {
                 TickAndPress(w, {"Ch_MokinioKodas", "Ch_TelefonoNrMob", "Ch_TevasEPastas", "Ch_Parasas"},
                              "TntButton1");
             });
             Form->BtKlMokSar->click();
         },
         [&](const QString& k) {
             // Each ticked column adds its number, "|||", its heading text and "|||": here 0, 4,
             // 11 and 12 with texts 153, 155, 509 and 154, so the text ends with a separator.
             return sem + "|||" + k + "|||0|||" + Lng(153) + "|||4|||" + Lng(155) + "|||11|||" + Lng(509) + "|||12|||" +
                    Lng(154) + "|||";
         }},
        {"students, both addresses", "KLASES_MOKINIAI",
         [&] {
             testenv::WhenModal([](QWidget* w) { TickAndPress(w, {"Ch_MokGyv", "Ch_MokDel"}, "TntButton1"); });
             Form->BtKlMokSar->click();
         },
         [&](const QString& k) { return sem + "|||" + k + "|||0;" + Lng(160) + "1;" + Lng(159); }},
    };
    // For each case: one request per class in Classes order, each saved as Code.301_n.rtf where n
    // is the class's position. For example, the averages of the second class are saved as
    // KLASES_VIDURKIAI.301_1.rtf.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Opened.clear();
        c.Start();
        QList<QPair<QString, QString>> expected;
        QStringList files;
        for (int n = 0; n < Classes.size(); ++n) {
            expected.append({c.Code, c.Parameters(QString::number(Classes[n]))});
            files << Report(QString("%1.301_%2.rtf").arg(c.Code).arg(n));
        }
        // The lists are compared in order, so a class sent twice, skipped or out of order fails
        // the check.
        EXPECT_EQ(Received(), expected);
        EXPECT_EQ(TakeOpened(), files);
        for (const QString& file : files) EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    }
    // None of the cases shows a message box.
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

TEST_F(RegisterReportsTest, AFailedClassShowsItsMessageAndTheNextClassIsStillRequested) {
    MessageBoxSeam::InterceptScope seam;
    // Only the first class's request is refused. Both classes are still requested, only the second
    // class's file (_1) is opened, and one message with text 85, of kind 1, is shown.
    FailNext = true;
    Form->BtKlMokVid->click();
    EXPECT_EQ(Received().size(), 2);
    EXPECT_EQ(TakeOpened(), QStringList{Report("KLASES_VIDURKIAI.301_1.rtf")});
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(85));
    EXPECT_EQ(shown[0].Kind, 1);

    // A teacher without a class in the window's semester: nothing, silently.
    Form->TeacherId = 303;
    Form->AdvGlowButton1->click();
    EXPECT_TRUE(Received().isEmpty());
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

TEST_F(RegisterReportsTest, ACancelledDialogSendsNothing) {
    MessageBoxSeam::InterceptScope seam;
    Select(GroupRegister);
    const struct {
        const char* What;
        std::function<void(QWidget*)> Answer;
        std::function<void()> Start;
    } cases[] = {
        {"date range", [](QWidget* w) { testenv::ClickButton(w, "TntButtonCancel"); },
         [&] { Form->BtKlasLank->click(); }},
        {"date range of the averages menu", [](QWidget* w) { w->close(); }, [&] { Form->MAtaskaita21->trigger(); }},
        {"date range of the absences menu", [](QWidget* w) { testenv::ClickButton(w, "TntButtonCancel"); },
         [&] { Form->MAtaskaita31->trigger(); }},
        {"grade type", [](QWidget* w) { w->close(); }, [&] { Form->BtKlPasiekimai->click(); }},
        {"achievements options",
         [](QWidget* w) {
             // The grade type dialog's button is pressed, but the options dialog that follows is
             // cancelled, so nothing is sent.
             Pick(Child<QComboBox>(w, "TntComboBox1"), 0);
             testenv::WhenModal([](QWidget* options) { testenv::ClickButton(options, "btnCancel"); });
             testenv::ClickButton(w, "TntButton1");
         },
         [&] { Form->BtKlPasiekimai->click(); }},
        {"years closed without its button", [](QWidget* w) { w->close(); },
         [&] { Form->BtKlPasiekimaiDoubleExtended->click(); }},
        {"columns closed", [](QWidget* w) { w->close(); }, [&] { Form->BtKlMokSar->click(); }},
        // A name typed that the register would keep: the close box asks, and Ne drops it.
        {"briefing closed",
         [](QWidget* w) {
             Child<QLineEdit>(w, "EdVardas")->setText("Rasa");
             // The No answer is queued before the close, so the unsaved-text question it raises is
             // answered. That question is the one message this test expects.
             MessageBoxSeam::PushAnswer(Zinute::No);
             w->close();
         },
         [&] { Form->MAtaskaita11->trigger(); }},
    };
    // The handler is registered before each Start because the dialog opens modally inside it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        testenv::WhenModal(c.Answer);
        c.Start();
        EXPECT_TRUE(Received().isEmpty());
    }
    EXPECT_TRUE(Opened.isEmpty());
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    // Only the briefing's close asks a question; no other cancelled dialog shows any message.
    EXPECT_EQ(shown[0].Text, Lng(UnsavedText::BeforeClose));
}

TEST_F(RegisterReportsTest, TheRegistersFirstEntryNamesTheClassOrGroupOfItsReports) {
    MessageBoxSeam::InterceptScope seam;
    // A fixed clock makes 2024-03-14 the third value of every briefing; the clock is cleared after
    // the loop.
    TDateTime::SetClock(QDateTime(QDate(2024, 3, 14), QTime(9, 0)));
    const QString sem = QString::number(Semester);
    const QString dates = "|||" + SemesterStart + "|||" + SemesterEnd;
    // The memo's "\n" is expected as CR LF, and the typed date is sent as 2024-02-01 after the
    // clock's date.
    const auto briefing = [&] {
        testenv::WhenModal([](QWidget* w) {
            Child<QDateTimeEdit>(w, "DateTimePickerIsakDate")->setDate(QDate(2024, 2, 1));
            Child<QLineEdit>(w, "EdIsakNr")->setText("V-12");
            Child<QPlainTextEdit>(w, "MemoTurinys")->setPlainText("Elgesys\nkelyje");
            Child<QLineEdit>(w, "EdVardas")->setText("Rasa");
            Child<QLineEdit>(w, "EdPavarde")->setText(QString::fromUtf8("Žemaitė"));
            Child<QLineEdit>(w, "EdPareigos")->setText("direktore");
            testenv::ClickButton(w, "TntButton1");
        });
        Form->MAtaskaita11->trigger();
    };
    // OK with the default range, so the averages and absences send the semester's start and end.
    const auto range = [&](QAction* item) {
        testenv::WhenModal([](QWidget* w) { testenv::ClickButton(w, "TntButtonOK"); });
        item->trigger();
    };
    // The values after the class and its flag, in order: today, the order date, the order number,
    // the memo, name, surname, position, the teacher and a final 1.
    const QString briefed = "|||2024-03-14|||2024-02-01|||V-12|||Elgesys\r\nkelyje|||Rasa|||" +
                            QString::fromUtf8("Žemaitė") + "|||direktore|||301|||1";
    const struct {
        const char* What;
        int Register;
        std::function<void()> Start;
        const char* Code;  // null: nothing is sent
        QString Parameters;
    } cases[] = {
        {"G7 briefing", GroupRegister, briefing, "SAUGAUS_ELGESIO_IR_KITI_INSTRUKTAZAI", "7|||1" + briefed},
        {"G7 averages", GroupRegister, [&] { range(Form->MAtaskaita21); }, "GRUPES_VIDURKIAI", sem + "|||7" + dates},
        {"G7 absences", GroupRegister, [&] { range(Form->MAtaskaita31); }, "GRUPES_PRALEIDIMAI", sem + "|||7" + dates},
        {"G7 students", GroupRegister, [&] { Form->KlGrMokiniai->trigger(); }, "GRUPES_MOKINIAI", sem + "|||7"},
        {"K12,G5 briefing", ListRegister, briefing, "SAUGAUS_ELGESIO_IR_KITI_INSTRUKTAZAI", "12|||0" + briefed},
        {"K12,G5 averages", ListRegister, [&] { range(Form->MAtaskaita21); }, "KLASES_VIDURKIAI",
         sem + "|||12" + dates},
        {"K12,G5 absences", ListRegister, [&] { range(Form->MAtaskaita31); }, "KLASES_PRALEIDIMAI",
         sem + "|||12" + dates},
        {"K12,G5 students", ListRegister, [&] { Form->KlGrMokiniai->trigger(); }, "KLASES_MOKINIAI", sem + "|||12"},
        {"K12,G5 diary: the rest is no number", ListRegister, [&] { Form->UgdymoPlanas1->trigger(); }, nullptr, {}},
        {"nothing selected", -1, [&] { Form->KlGrMokiniai->trigger(); }, nullptr, {}},
        {"nothing selected, diary", -1, [&] { Form->UgdymoPlanas1->trigger(); }, nullptr, {}},
    };
    // A Register of -1 clears the list, so no register is selected and the report sends nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Register > 0)
            Select(c.Register);
        else
            Form->TntListBoxDienynai->clear();
        c.Start();
        const auto received = Received();
        if (!c.Code) {
            EXPECT_TRUE(received.isEmpty());
            EXPECT_TRUE(TakeOpened().isEmpty());
            continue;
        }
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0].first, c.Code);
        EXPECT_EQ(received[0].second, c.Parameters);
        // Every single report is saved as file.301.rtf; TakeOpened empties the list between cases.
        EXPECT_EQ(TakeOpened(), QStringList{Report("file.301.rtf")});
    }
    TDateTime::ClearClock();
    // Neither the diary on the list register nor the reports with nothing selected show a message.
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

    // An entry that is no number is an error the user sees.
    Select(BrokenRegister);
    // The "Kx" entry sends no request and shows message 85 as kind 1, unlike the silent cases
    // above.
    Form->KlGrMokiniai->trigger();
    EXPECT_TRUE(Received().isEmpty());
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(85));
    EXPECT_EQ(shown[0].Kind, 1);
}

TEST_F(RegisterReportsTest, TheEducationDiaryWritesTheSemesterDaysWithTheLocalesSeparators) {
    MessageBoxSeam::InterceptScope seam;
    Select(DiaryRegister);
    // The default locale is copied so it can be restored after the cases change it.
    const QLocale saved;
    const struct {
        QLocale Locale;
        const char* First;
        const char* Last;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "09/01/2023 00:00:00", "01/31/2024 00:00:00"},
        {QLocale(QLocale::Lithuanian, QLocale::Lithuania), "09-01-2023 00:00:00", "01-31-2024 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Locale.name().toStdString());
        // setDefault changes what QLocale() returns everywhere, so the client formats the dates
        // with this locale.
        QLocale::setDefault(c.Locale);
        Form->UgdymoPlanas1->trigger();
        const auto received = Received();
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0].first, "UGDYMO_DIENYNAS");
        EXPECT_EQ(received[0].second,
                  QString("901|||2|||3|||501|||4|||%1|||%2|||0|||true|||true").arg(c.First, c.Last));
        EXPECT_EQ(TakeOpened(), QStringList{Report("file.301.rtf")});
    }
    QLocale::setDefault(saved);

    // A failed request says so.
    FailNext = true;
    // A refused diary request is still one request and shows message 85.
    Form->UgdymoPlanas1->trigger();
    EXPECT_EQ(Received().size(), 1);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(85));
}

// A report that cannot be made (the server refuses it) leaves its dialog open with what was typed
// or chosen in it and says why; the next press of the dialog's button, the server answering, makes
// the report from the same input and closes the dialog. A report of each class of the teacher
// stays open when one class's report failed.
TEST_F(RegisterReportsTest, AReportDialogStaysOpenWithItsInputWhenItsReportCannotBeMade) {
    MessageBoxSeam::InterceptScope seam;
    Select(GroupRegister);
    // A week after the start makes the chosen date differ from the default, so the field showing
    // it proves the input was kept.
    const QDate chosen = QDate::fromString(SemesterStart, Qt::ISODate).addDays(7);
    const struct {
        const char* What;
        std::function<void()> Start;
        bool GradeTypeFirst;  // the achievements' grade type is picked before its options
        const char* Button;
        std::function<void(QWidget*)> Give;
        std::function<QString(QWidget*)> Shows;
        QString Given;
        // The class attendance and the achievements go out once per class of the teacher, so one
        // press sends two requests even when the first one fails.
        int Requests;  // per press
    } cases[] = {
        {"the safety briefing", [&] { Form->MAtaskaita11->trigger(); }, false, "TntButton1",
         [](QWidget* w) {
             Child<QLineEdit>(w, "EdIsakNr")->setText("V-12");
             Child<QPlainTextEdit>(w, "MemoTurinys")->setPlainText("Gaisrinė sauga");
             Child<QLineEdit>(w, "EdVardas")->setText("Rasa");
             Child<QLineEdit>(w, "EdPavarde")->setText("Žemaitė");
             Child<QLineEdit>(w, "EdPareigos")->setText("direktorė");
         },
         [](QWidget* w) {
             return QStringList{Child<QLineEdit>(w, "EdIsakNr")->text(),
                                Child<QPlainTextEdit>(w, "MemoTurinys")->toPlainText(),
                                Child<QLineEdit>(w, "EdVardas")->text(), Child<QLineEdit>(w, "EdPavarde")->text(),
                                Child<QLineEdit>(w, "EdPareigos")->text()}
                 .join('|');
         },
         "V-12|Gaisrinė sauga|Rasa|Žemaitė|direktorė", 1},
        {"the averages' dates", [&] { Form->MAtaskaita21->trigger(); }, false, "TntButtonOK",
         [&](QWidget* w) { Child<QDateEdit>(w, "TntDateTimePicker1")->setDate(chosen); },
         [](QWidget* w) { return Child<QDateEdit>(w, "TntDateTimePicker1")->date().toString(Qt::ISODate); },
         chosen.toString(Qt::ISODate), 1},
        {"the class attendance's dates", [&] { Form->BtKlasLank->click(); }, false, "TntButtonOK",
         [&](QWidget* w) { Child<QDateEdit>(w, "TntDateTimePicker1")->setDate(chosen); },
         [](QWidget* w) { return Child<QDateEdit>(w, "TntDateTimePicker1")->date().toString(Qt::ISODate); },
         chosen.toString(Qt::ISODate), 2},
        {"the achievements' note", [&] { Form->BtKlPasiekimai->click(); }, true, "btnOk",
         [](QWidget* w) { Child<QLineEdit>(w, "edPastabosTekstas")->setText("Tėvams pasirašyti"); },
         [](QWidget* w) { return Child<QLineEdit>(w, "edPastabosTekstas")->text(); }, "Tėvams pasirašyti", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Calls left over from the previous case are thrown away, so the count after the press
        // covers only that press.
        Received();
        bool stayed = false;
        QString shown;
        bool closed = false;
        // The input is given, then one request is made to fail and the button pressed. The dialog
        // must stay visible with the input and one message, then a second press must close it. If
        // it does not close, it is closed here so that Start can return.
        const auto inTheDialog = [&](QWidget* w) {
            c.Give(w);
            FailNext = true;  // the first request of the press is refused
            testenv::ClickButton(w, c.Button);
            stayed = w->isVisible();
            shown = c.Shows(w);
            EXPECT_EQ(MessageBoxSeam::TakeShown().size(), 1u) << "the failure is told once";
            // With two classes, the refused first request does not stop the second one.
            EXPECT_EQ(Received().size(), c.Requests);
            if (!stayed) return;
            testenv::ClickButton(w, c.Button);
            closed = !w->isVisible();
            if (!closed) w->close();
        };
        // The achievements first open the grade type dialog. Index 0 is picked, and inTheDialog is
        // registered for the options dialog that TntButton1 opens.
        if (c.GradeTypeFirst) {
            testenv::WhenModal([&](QWidget* w) {
                Pick(Child<QComboBox>(w, "TntComboBox1"), 0);
                testenv::WhenModal(inTheDialog);
                testenv::ClickButton(w, "TntButton1");
            });
        } else {
            testenv::WhenModal(inTheDialog);
        }
        c.Start();
        EXPECT_TRUE(stayed) << "the dialog closed with its report not made";
        EXPECT_EQ(shown, c.Given);
        EXPECT_TRUE(closed) << "the report made, the dialog stayed";
        const auto received = Received();
        ASSERT_EQ(received.size(), c.Requests);
        // Input given in several fields is split on "|", and each part is checked on its own,
        // because the parameters hold the parts as separate values.
        if (c.Given.contains('|'))
            for (const QString& part : c.Given.split('|')) EXPECT_TRUE(received[0].second.contains(part));
        else
            EXPECT_TRUE(received[0].second.contains(c.Given));
        EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    }
}

TEST_F(RegisterReportsTest, TypedBriefingTextsKeepTheirPlaceAmongTheElevenValues) {
    MessageBoxSeam::InterceptScope seam;
    Select(GroupRegister);
    // Each hostile text is typed into all five fields of the briefing.
    for (const auto& hostile : testenv::HostileTexts()) {
        SCOPED_TRACE(hostile.Name);
        testenv::WhenModal([&](QWidget* w) {
            for (const char* edit : {"EdIsakNr", "EdVardas", "EdPavarde", "EdPareigos"})
                Child<QLineEdit>(w, edit)->setText(hostile.Text);
            Child<QPlainTextEdit>(w, "MemoTurinys")->setPlainText(hostile.Text);
            testenv::ClickButton(w, "TntButton1");
        });
        Form->MAtaskaita11->trigger();
        const auto received = Received();
        ASSERT_EQ(received.size(), 1);
        // The values are 0 to 3 for the class or group, its flag, today and the order date; 4 for
        // the order number; 5 for the memo; 6 to 8 for name, surname and position; 9 for the
        // teacher; 10 for the final 1.
        const QStringList values = received[0].second.split("|||");
        // Exactly eleven values show that a typed text, even one holding "|||", cannot split into
        // more values.
        ASSERT_EQ(values.size(), 11);
        // ReportParameterText gives the form a typed text takes in the parameters; the four line
        // edits must all give it.
        const QString expected = ReportParameterText(hostile.Text);
        EXPECT_EQ(values[4], expected);
        // The memo gives its lines with CR LF between them.
        QString lines = hostile.Text;
        // CR LF and a lone CR become LF first, then every LF becomes CR LF. So "a\rb\r\nc" is
        // expected as "a\r\nb\r\nc" before it is encoded.
        lines.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
        EXPECT_EQ(values[5], ReportParameterText(lines));
        EXPECT_EQ(values[6], expected);
        EXPECT_EQ(values[7], expected);
        EXPECT_EQ(values[8], expected);
        EXPECT_EQ(values[9], "301");
        EXPECT_EQ(values[10], "1");
    }
}

}  // namespace
