// The thematic plan's topics against the real server, driven through the dialog's named
// controls: the numbering rules, hours in the teacher's decimal separator, the subject object made
// when missing, hostile titles and tasks, and the plan report.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/Zinute.h"
#include "support/HostileStrings.h"
#include "support/ModalDriver.h"
#include "support/ReportServerStandIn.h"
#include "support/RowChoice.h"
#include "support/TypedTextKeys.h"
#include "support/Typing.h"
#include "support/faults_fixture.h"
#include "thematicplan_fixture.h"

namespace {

using cardtest::FreeKey;
using cardtest::TestObject;
using testsupport::ReportServerStandIn;

class ThematicPlanTopics : public cardtest::ThematicPlanTest {
protected:
    void SetUp() override {
        ThematicPlanTest::SetUp();
        MessageBoxSeam::Intercept(true);
    }
    void TearDown() override {
        Sql(
            QStringLiteral("DROP TRIGGER IF EXISTS refuse_plan_topic;"
                           "DELETE FROM am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas WHERE TrumpPasiekID >= 9750;"
                           "DELETE FROM am_sem_tvarkobj_trump_pasiekimai WHERE ID >= 9750;"));
        MessageBoxSeam::Intercept(false);
        QLocale::setDefault(QLocale::c());
        ThematicPlanTest::TearDown();
    }

    // Fills the editor as the teacher types it and presses the button.
    static void Write(TTeminioPlanoTemos& dialog, QPushButton* button, const QString& number, const QString& title,
                      const QString& task = {}, const QString& hours = QStringLiteral("0")) {
        dialog.EdPamTemEilNr->setText(number);
        dialog.EdPamTemVal->setText(hours);
        dialog.EdPamTema->setText(title);
        dialog.EdPamTemUzd->setText(task);
        button->click();
    }
};

TEST_F(ThematicPlanTopics, ANewOrChangedTopicTakesItsNumberAndTheOthersMakeRoom) {
    struct Case {
        const char* What;
        std::initializer_list<int> Topics;
        const char* Edited;  // the topic selected and changed; null: a new topic "N"
        const char* Number;  // typed
        bool Delete;
        QStringList Expected;
    };
    const Case cases[] = {
        {"new with 0 while 1 exists", {1, 2, 3}, nullptr, "0", false, {"T1=1", "T2=2", "T3=3", "N=4"}},
        {"new with 0 and only 2 and 3", {2, 3}, nullptr, "0", false, {"N=1", "T2=2", "T3=3"}},
        {"new with 0 and no topic", {}, nullptr, "0", false, {"N=1"}},
        {"new at 2 among 1..3", {1, 2, 3}, nullptr, "2", false, {"T1=1", "N=2", "T2=3", "T3=4"}},
        {"new at a free 7", {1, 2}, nullptr, "7", false, {"T1=1", "T2=2", "N=7"}},
        {"4 becomes 2", {1, 2, 3, 4}, "T4", "2", false, {"T1=1", "N=2", "T2=3", "T3=4"}},
        {"2 becomes 4", {1, 2, 3, 4}, "T2", "4", false, {"T1=1", "T3=3", "N=4", "T4=5"}},
        {"2 keeps its number", {1, 2, 3}, "T2", "2", false, {"T1=1", "N=2", "T3=3"}},
        {"2 of 1..4 deleted", {1, 2, 3, 4}, "T2", "", true, {"T1=1", "T3=2", "T4=3"}},
    };
    auto dialog = Dialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        MakeTestObject(c.Topics);
        dialog->Prepare();
        TAdvStringGrid* grid = dialog->AdvStringGridTemos;
        ASSERT_EQ(grid->RowCount(), std::max<int>(2, static_cast<int>(c.Topics.size()) + 1));
        if (c.Edited) {
            ClickRow(grid, RowOf(grid, c.Edited));
            EXPECT_EQ(dialog->EdPamTema->text(), c.Edited) << "a click shows the topic in the editor";
        }
        if (c.Delete)
            dialog->BtPamTemDel->click();
        else
            Write(*dialog, c.Edited ? dialog->BtPamTemEdit : dialog->BtPamTemAdd, c.Number, "N");
        EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty()) << "no question, no message";
        EXPECT_EQ(Numbering(), c.Expected);
        // The list is read again and the editor starts empty.
        QStringList shown;
        for (int row = 1; row < grid->RowCount(); ++row) shown << grid->Cells(1, row) + "=" + grid->Cells(0, row);
        shown.sort();
        QStringList expected = c.Expected;
        expected.sort();
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(dialog->EdPamTemEilNr->text(), "0");
        EXPECT_EQ(dialog->EdPamTema->text(), "");
    }
}

// The server ended the idle session before a save of the plan (a restart, an administrator, a
// time-out): the save connects again first and stores at the first click, a new topic, a changed
// one and a deletion alike.
TEST_F(ThematicPlanTopics, ASaveAfterTheServerEndedTheSessionConnectsAgainAndStores) {
    const struct {
        const char* What;
        const char* Edited;  // the topic selected; null: a new topic "N"
        bool Delete;
        QStringList Expected;
    } cases[] = {
        {"a new topic", nullptr, false, {"T1=1", "T2=2", "N=3"}},
        {"a changed topic", "T2", false, {"T1=1", "N=2"}},
        {"a deleted topic", "T1", true, {"T2=1"}},
    };
    auto dialog = Dialog();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MakeTestObject({1, 2});
        dialog->Prepare();
        if (c.Edited) ClickRow(dialog->AdvStringGridTemos, RowOf(dialog->AdvStringGridTemos, c.Edited));
        ASSERT_TRUE(faults::EndSessionOnServer(cardtest::DemoDb(), *Connection));
        if (c.Delete)
            dialog->BtPamTemDel->click();
        else
            Write(*dialog, c.Edited ? dialog->BtPamTemEdit : dialog->BtPamTemAdd, c.Edited ? "2" : "0", "N");
        EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
        EXPECT_EQ(Numbering(), c.Expected);
    }
}

// A topic that cannot be written leaves the plan as it was, its numbering included, and says so:
// a refused insert or change at a number in use, a change of a topic deleted meanwhile. A delete of
// a topic someone else deleted (and whose gap they closed) moves nothing a second time.
TEST_F(ThematicPlanTopics, AFailedWriteLeavesTheNumberingAsItWas) {
    struct Case {
        const char* What;
        const char* Refuse;     // a trigger's event and condition; null: none
        const char* Edited;     // the topic selected; null: a new topic "N"
        const char* Meanwhile;  // SQL run after the selection; null: none
        bool Delete;
        bool Told;
        QStringList Expected;
    };
    const Case cases[] = {
        {"new at 2, insert refused", "BEFORE INSERT", nullptr, nullptr, false, true, {"T1=1", "T2=2", "T3=3"}},
        {"T3 to 1, its write refused", "BEFORE UPDATE", "T3", nullptr, false, true, {"T1=1", "T2=2", "T3=3"}},
        {"T2 to 1, deleted meanwhile",
         nullptr,
         "T2",
         "DELETE FROM am_sem_tvarkobj_temos WHERE Pavadinimas = 'T2'",
         false,
         true,
         {"T1=1", "T3=3"}},
        {"T2 deleted, deleted meanwhile",
         nullptr,
         "T2",
         "DELETE FROM am_sem_tvarkobj_temos WHERE Pavadinimas = 'T2';"
         "UPDATE am_sem_tvarkobj_temos SET EilesNr = 2 WHERE Pavadinimas = 'T3'",
         true,
         false,
         {"T1=1", "T3=2"}},
    };
    auto dialog = Dialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        MakeTestObject({1, 2, 3});
        // Only the topic's own write is refused, not the renumbering before it.
        if (c.Refuse)
            ASSERT_TRUE(Sql(QStringLiteral("DELIMITER //\nCREATE TRIGGER refuse_plan_topic %1 ON am_sem_tvarkobj_temos "
                                           "FOR EACH ROW IF NEW.Pavadinimas = 'N' THEN SIGNAL SQLSTATE '45000'; END IF"
                                           "//\nDELIMITER ;")
                                .arg(c.Refuse)));
        dialog->Prepare();
        TAdvStringGrid* grid = dialog->AdvStringGridTemos;
        if (c.Edited) ClickRow(grid, RowOf(grid, c.Edited));
        if (c.Meanwhile) ASSERT_TRUE(Sql(c.Meanwhile));
        if (c.Delete)
            dialog->BtPamTemDel->click();
        else
            Write(*dialog, c.Edited ? dialog->BtPamTemEdit : dialog->BtPamTemAdd, c.Edited ? "1" : "2", "N");
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), c.Told ? 1 : 0);
        if (c.Told) {
            EXPECT_EQ(shown[0].Text, Lng(386));
            EXPECT_EQ(shown[0].Kind, Zinute::Error);
            EXPECT_EQ(dialog->EdPamTema->text(), "N") << "the editor keeps what was typed";
        }
        EXPECT_EQ(Numbering(), c.Expected);
        ASSERT_TRUE(Sql(QStringLiteral("DROP TRIGGER IF EXISTS refuse_plan_topic;")));
    }
}

// A topic whose number or hours are wider than the boxes take (another client's, or a number
// moved up past 9999 by the numbering) keeps them when it is changed.
TEST_F(ThematicPlanTopics, ATopicKeepsANumberAndHoursWiderThanTheBoxesWhenItIsChanged) {
    MakeTestObject({1});
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE am_sem_tvarkobj_temos SET EilesNr = 12345, ValanduSkc = 1234.5 WHERE "
                                   "TvarkObjID = %1;")
                        .arg(TestObject)));
    auto dialog = Dialog();
    dialog->Prepare();
    TAdvStringGrid* grid = dialog->AdvStringGridTemos;
    ClickRow(grid, RowOf(grid, "T1"));
    EXPECT_EQ(dialog->EdPamTemEilNr->text(), "12345");
    EXPECT_EQ(dialog->EdPamTemVal->text(), "1234.5");
    dialog->EdPamTema->setText(QStringLiteral("Pakeista"));
    dialog->BtPamTemEdit->click();
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT CONCAT(EilesNr, ' ', ValanduSkc, ' ', Pavadinimas) FROM "
                                   "am_sem_tvarkobj_temos WHERE TvarkObjID = %1;")
                        .arg(TestObject)),
              "12345 1234.5 Pakeista");
    // The editor starts the next topic with the boxes' own limits.
    EXPECT_EQ(dialog->EdPamTemEilNr->maxLength(), 4);
    EXPECT_EQ(dialog->EdPamTemVal->maxLength(), 5);
}

// Another copy of the program (the same teacher) changes the topic shown here meanwhile: its
// number, hours, task and title. Here only the title is changed and saved: the title is this
// save's, the rest stays as the other copy stored it, the number without a renumbering.
TEST_F(ThematicPlanTopics, AChangedTopicWritesWhatWasChangedHereAndKeepsWhatAnotherCopyStoredMeanwhile) {
    MakeTestObject({1, 2, 3});
    auto dialog = Dialog();
    dialog->Prepare();
    TAdvStringGrid* grid = dialog->AdvStringGridTemos;
    ClickRow(grid, RowOf(grid, "T2"));
    const QString id = Value(QStringLiteral("SELECT ID FROM am_sem_tvarkobj_temos WHERE Pavadinimas = 'T2';"));
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE am_sem_tvarkobj_temos SET EilesNr = 7, ValanduSkc = 3.5, Pavadinimas = "
                                   "'Kitur', UzduotiesPavadinimas = 'Kita užduotis' WHERE ID = %1;")
                        .arg(id)));
    dialog->EdPamTema->end(false);
    testenv::TypeKeys(dialog->EdPamTema, QStringLiteral("b"));
    ASSERT_TRUE(testenv::ClickButton(dialog.get(), "BtPamTemEdit"));
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT CONCAT_WS('|', EilesNr, ValanduSkc, Pavadinimas, UzduotiesPavadinimas) "
                                   "FROM am_sem_tvarkobj_temos WHERE ID = %1;")
                        .arg(id)),
              QStringLiteral("7|3.5|T2b|Kita užduotis"));
    EXPECT_EQ(Numbering(), (QStringList{"T1=1", "T3=3", "T2b=7"}));
}

// After every reload no topic is chosen: a double click on Delete removes the chosen topic only,
// and with no topic chosen Change and Delete do nothing.
TEST_F(ThematicPlanTopics, ADoubleClickOnDeleteRemovesOnlyTheChosenTopic) {
    MakeTestObject({1, 2, 3, 4});
    auto dialog = Dialog();
    dialog->Prepare();
    TAdvStringGrid* grid = dialog->AdvStringGridTemos;
    EXPECT_EQ(grid->Row(), -1) << "nothing chosen as it opens";
    ClickRow(grid, RowOf(grid, "T2"));
    for (int click = 0; click < 2; ++click) QTest::mouseClick(dialog->BtPamTemDel, Qt::LeftButton);  // a double click
    EXPECT_EQ(Numbering(), (QStringList{"T1=1", "T3=2", "T4=3"}));
    EXPECT_EQ(grid->Row(), -1);
    EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty());
    Write(*dialog, dialog->BtPamTemEdit, "1", "X");
    dialog->BtPamTemDel->click();
    EXPECT_EQ(Numbering(), (QStringList{"T1=1", "T3=2", "T4=3"}));
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

TEST_F(ThematicPlanTopics, HoursFollowTheTeachersSeparatorAndATopicNeedsATitle) {
    QLocale::setDefault(QLocale(QLocale::Lithuanian, QLocale::Lithuania));
    MakeTestObject({1});
    auto dialog = Dialog();
    dialog->Prepare();
    Write(*dialog, dialog->BtPamTemAdd, "0", "Valandos", "", "2,5");
    EXPECT_EQ(Value(QStringLiteral("SELECT ValanduSkc FROM am_sem_tvarkobj_temos WHERE Pavadinimas = 'Valandos';")),
              "2.5");
    ClickRow(dialog->AdvStringGridTemos, RowOf(dialog->AdvStringGridTemos, "Valandos"));
    EXPECT_EQ(dialog->EdPamTemVal->text(), "2,5");
    EXPECT_EQ(dialog->EdPamTemEilNr->text(), "2");

    // An empty title: told, and nothing written.
    const QStringList before = Numbering();
    Write(*dialog, dialog->BtPamTemAdd, "1", "", "Užduotis be temos");
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(753));
    EXPECT_EQ(shown[0].Kind, 0);
    EXPECT_EQ(Numbering(), before);
}

TEST_F(ThematicPlanTopics, TheFirstTopicMakesTheSubjectObjectAndAnObjectKeepsItsHours) {
    const QString object = QStringLiteral(
        "SELECT CONCAT(ID, ' ', ValanduSkc) FROM am_sem_tvarkobj WHERE SemestrasID = 3 AND TikslineKlase = 9 AND "
        "DisciplinaID = 2 AND LygisID = 0 AND UzsiemimoTipasID = 1;");
    auto dialog = Dialog();
    dialog->Prepare();
    EXPECT_EQ(dialog->AdvStringGridTemos->RowCount(), 2) << "one empty row";
    EXPECT_EQ(dialog->AdvStringGridTemos->Cells(1, 1), "");
    EXPECT_TRUE(dialog->PlanTopics.empty());
    EXPECT_EQ(Value(object), "");

    Write(*dialog, dialog->BtPamTemAdd, "0", "Pirmoji");
    const QStringList made = Value(object).split(' ');
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[1], "0.0");
    EXPECT_EQ(Value("SELECT CONCAT(TvarkObjID, ' ', EilesNr) FROM am_sem_tvarkobj_temos WHERE Pavadinimas = "
                    "'Pirmoji';"),
              made[0] + " 1");
    EXPECT_EQ(Column(dialog->AdvStringGridTemos, 1), QStringList{"Pirmoji"});

    // An object the timetable made (hours set) keeps its hours through topics written to it, and
    // the statement that would make it again finds it without touching them.
    Sql(QStringLiteral("DELETE FROM am_sem_tvarkobj WHERE DisciplinaID = 2;"));
    MakeTestObject({1});
    Write(*dialog, dialog->BtPamTemAdd, "0", "Antroji");
    EXPECT_EQ(Value(object), QStringLiteral("%1 12.5").arg(TestObject));
    ASSERT_TRUE(Query->ExecSQL(TeminioPlanoSql::CreateSubjectObject(FreeKey)));
    EXPECT_EQ(Connection->LastInsertID(), TestObject);
    EXPECT_EQ(Value(object), QStringLiteral("%1 12.5").arg(TestObject));
}

TEST_F(ThematicPlanTopics, TitlesAndTasksAreStoredAndShownAsTypedOrRefusedWithNothingChanged) {
    MakeTestObject({1});
    testenv::AdminSession admin(cardtest::DemoDb());
    ASSERT_TRUE(admin.Ok());
    testenv::DbCanary canary(admin);
    auto texts = testenv::HostileTexts();
    // A text that looks like the statement's own placeholders.
    texts.push_back({"placeholders", "{task} {number} {id}"});
    auto dialog = Dialog();
    dialog->Prepare();
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        const QString stored =
            QStringLiteral(
                "SELECT Pavadinimas, UzduotiesPavadinimas FROM am_sem_tvarkobj_temos WHERE TvarkObjID = "
                "%1 ORDER BY EilesNr DESC LIMIT 1")
                .arg(TestObject);
        dialog->EdPamTema->setText(text);
        dialog->EdPamTemUzd->setText(QStringLiteral("U ") + text);
        const QString title = dialog->EdPamTema->text();  // what the editor holds of it
        const QString task = dialog->EdPamTemUzd->text();
        EXPECT_TRUE(text.startsWith(title)) << "the editor holds the text, line breaks and all";
        if (text.size() < 32767) EXPECT_EQ(title, text);
        dialog->EdPamTemEilNr->setText("0");
        dialog->BtPamTemAdd->click();
        // A TEXT column holds 65,535 bytes; the session's character set has no 4-byte characters.
        const bool fits = testenv::FitsUtf8mb3(text) && task.toUtf8().size() <= 65535;
        const auto shown = MessageBoxSeam::TakeShown();
        if (fits) {
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_EQ(admin.Rows(stored), (QList<QStringList>{{title, task}}));
            const int row = dialog->AdvStringGridTemos->RowCount() - 1;
            EXPECT_EQ(dialog->AdvStringGridTemos->Cells(1, row), title);
            EXPECT_EQ(dialog->AdvStringGridTemos->Cells(2, row), task);
            EXPECT_EQ(canary.Changed(), QStringList{"am_sem_tvarkobj_temos"});
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].Text, Lng(386));
            EXPECT_EQ(shown[0].Kind, 1);
            EXPECT_EQ(canary.Changed(), QStringList());
            EXPECT_EQ(dialog->EdPamTema->text(), title) << "the editor keeps what was typed";
        }
    }
}

TEST_F(ThematicPlanTopics, TheReportAsksForTheSubjectObjectAndOpensTheDocumentOnce) {
    ReportServerStandIn server;
    QStringList opened;
    const testsupport::ReportClientScope reports(server, Folder.Path(), &opened, 2000, 2000);
    SignIn(301, false);
    Settings->ClientGroup = "mokykla-9";
    MakeTestObject({1});

    server.SetResponder([](const ReportServerStandIn::Call&) {
        return ReportServerStandIn::Answer::Result(QString::fromLatin1(QByteArray("%PDF-1.4 planas").toBase64()));
    });
    auto dialog = Dialog();
    dialog->Prepare();
    dialog->BtTeminiuPlanuAtaskaita->click();
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].Problem, "");
    EXPECT_EQ(calls[0].Value("reportName"), "TEMINIAI_PLANAI_TEMOS");
    EXPECT_EQ(calls[0].Value("exportType"), "PDF");
    EXPECT_EQ(QString::fromUtf8(calls[0].DecodedParameters()), QString::number(TestObject));
    EXPECT_EQ(calls[0].Value("clientGroupId"), "mokykla-9");
    EXPECT_EQ(opened, QStringList{Folder.File("Reports/file.301.pdf")});
    EXPECT_EQ(Folder.Read("Reports/file.301.pdf"), "%PDF-1.4 planas");

    server.SetResponder([](const ReportServerStandIn::Call&) { return ReportServerStandIn::Answer::FaultAnswer(); });
    dialog->BtTeminiuPlanuAtaskaita->click();
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(85));
    EXPECT_EQ(shown[0].Kind, 1);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
}

TEST_F(ThematicPlanTopics, EscKeepsTheDialogWithItsTypedTextsAndTabLeavesThePlanTexts) {
    const auto dialog = Dialog();
    dialog->Mem_trump_pasiekimai->setPlainText(QStringLiteral("Pasiekimai"));
    EXPECT_EQ(testenv::EscLosesTypedText(*dialog), "");
    EXPECT_EQ(testenv::BoxesKeepingTab(*dialog), "");
}

}  // namespace

// Delete takes the topic the teacher sees highlighted, the current one of a range, or none: never
// a row that only has the keyboard. Edit writes the editor onto the topic it shows, the current
// one: a range made with Shift+click shows its last topic, and the first must keep its own.
TEST_F(ThematicPlanTopics, DeleteAndEditTakeTheHighlightedCurrentTopicOrNone) {
    const QString titles = QStringLiteral(
                               "SELECT GROUP_CONCAT(Pavadinimas ORDER BY Pavadinimas) FROM "
                               "am_sem_tvarkobj_temos WHERE TvarkObjID = %1")
                               .arg(TestObject);
    MakeTestObject({});
    QString topics = QStringLiteral("DELETE FROM am_sem_tvarkobj_temos WHERE TvarkObjID = %1;").arg(TestObject);
    for (int n = 1; n <= 5; ++n)
        topics += QStringLiteral(
                      "INSERT INTO am_sem_tvarkobj_temos (TvarkObjID, EilesNr, Pavadinimas, "
                      "UzduotiesPavadinimas, ValanduSkc) VALUES (%1, %2, 'T%2', 'U%2', 1);")
                      .arg(TestObject)
                      .arg(n);
    auto dialog = Dialog();
    TAdvStringGrid* grid = dialog->AdvStringGridTemos;
    for (const testenv::RowChoiceCase& c : testenv::RowChoiceCases()) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Sql(topics));
        dialog->LoadPlanTopics();
        ASSERT_EQ(grid->RowCount(), 6);
        c.Act(grid, 1, 1);
        const std::optional<int> chosen = testenv::ChosenAfter(c, grid, 1);
        const QString deleted = chosen ? grid->Cells(1, *chosen + 1) : QString();
        if (chosen) {
            ASSERT_TRUE(testenv::ClickButton(dialog.get(), "BtPamTemDel"));
        } else {
            EXPECT_FALSE(dialog->BtPamTemDel->isEnabled()) << "nothing chosen";
            dialog->BtPamTemDelClick();
        }
        EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
        QStringList left{"T1", "T2", "T3", "T4", "T5"};
        left.removeAll(deleted);
        EXPECT_EQ(Value(titles), left.join(','));
    }

    ASSERT_TRUE(Sql(topics));
    dialog->LoadPlanTopics();
    ClickRow(grid, RowOf(grid, "T2"));
    ClickRow(grid, RowOf(grid, "T4"), Qt::ShiftModifier);
    ASSERT_EQ(dialog->EdPamTema->text(), "T4") << "the editor shows the range's current topic";
    dialog->EdPamTema->setText(QStringLiteral("N"));
    ASSERT_TRUE(testenv::ClickButton(dialog.get(), "BtPamTemEdit"));
    EXPECT_EQ(Value(titles), QStringLiteral("N,T1,T2,T3,T5"));
}

// A topic that an approved weekly plan ticks, whoever's plan it is, stays with that tick: deleting
// it would change the plan behind its approval (told as for the plan's own change). One that only
// an open plan ticks goes; a plan approved between the choice and "Trinti" keeps its topic too.
TEST_F(ThematicPlanTopics, ATopicAnApprovedWeeklyPlanTicksIsNotDeleted) {
    MakeTestObject({1, 2, 3});
    const auto tick = [](int plan, int number) {
        return QStringLiteral(
                   "INSERT INTO am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas (TrumpPasiekID, TemosID) "
                   "SELECT %1, ID FROM am_sem_tvarkobj_temos WHERE TvarkObjID = %2 AND EilesNr = %3;")
            .arg(plan)
            .arg(TestObject)
            .arg(number);
    };
    // T2 ticked by another teacher's approved plan, T3 by an open plan of the lesson's teacher.
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_tvarkobj_trump_pasiekimai (ID, TvarkObjID, SavPradzia, "
                                   "SavPabaiga, MokytojoID, KlasesGrupesID, KlasesID, AdminPatvirtinta) VALUES "
                                   "(9751, %1, '2025-01-06', '2025-01-10', %2, 'K%3', %3, 1), "
                                   "(9752, %1, '2025-01-13', '2025-01-17', %4, 'K%3', %3, 0);")
                        .arg(TestObject)
                        .arg(cardtest::Mockus)
                        .arg(cardtest::Class9a)
                        .arg(cardtest::Vaiciuliene) +
                    tick(9751, 2) + tick(9752, 3)));
    const QString ticks = QStringLiteral(
        "SELECT GROUP_CONCAT(CONCAT(s.TrumpPasiekID, '=', IFNULL(t.Pavadinimas, '-')) ORDER BY s.TrumpPasiekID, "
        "t.Pavadinimas) FROM am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas s LEFT JOIN am_sem_tvarkobj_temos t "
        "ON t.ID = s.TemosID WHERE s.TrumpPasiekID >= 9750");
    const auto shown = [] {
        QStringList texts;
        for (const auto& text : MessageBoxSeam::TakeShown()) texts << text.Text + "/" + QString::number(text.Kind);
        return texts;
    };
    auto dialog = Dialog();
    dialog->Prepare();
    TAdvStringGrid* grid = dialog->AdvStringGridTemos;

    ClickRow(grid, RowOf(grid, "T2"));
    QTest::mouseClick(dialog->BtPamTemDel, Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList{"639/0"});
    EXPECT_EQ(Numbering(), (QStringList{"T1=1", "T2=2", "T3=3"}));
    EXPECT_EQ(Value(ticks), "9751=T2,9752=T3");
    EXPECT_EQ(dialog->EdPamTema->text(), "T2") << "still the chosen topic";

    // Only an open plan ticks it: it goes, the topics after it close the gap.
    ClickRow(grid, RowOf(grid, "T3"));
    QTest::mouseClick(dialog->BtPamTemDel, Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(Numbering(), (QStringList{"T1=1", "T2=2"}));

    // Approved, and ticking T1, after the teacher chose T1: kept all the same.
    ClickRow(grid, RowOf(grid, "T1"));
    ASSERT_TRUE(
        Sql(QStringLiteral("UPDATE am_sem_tvarkobj_trump_pasiekimai SET AdminPatvirtinta = 1 WHERE ID = 9752;") +
            tick(9752, 1)));
    QTest::mouseClick(dialog->BtPamTemDel, Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList{"639/0"});
    EXPECT_EQ(Numbering(), (QStringList{"T1=1", "T2=2"}));
    EXPECT_EQ(Value(ticks), "9751=T2,9752=-,9752=T1");
}
