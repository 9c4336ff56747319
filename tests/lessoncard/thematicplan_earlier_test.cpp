// The topics of earlier lessons against the real server: which lessons are listed for a lesson,
// what a row shows, copying a topic with two tasks, and the tool tip of a clicked cell.
#include <QEvent>
#include <QPushButton>
#include <QTabWidget>

#include "thematicplan_fixture.h"

namespace {

using cardtest::FreeKey;

class ThematicPlanEarlier : public cardtest::ThematicPlanTest {
protected:
    void SetUp() override {
        ThematicPlanTest::SetUp();
        if (HasFatalFailure()) return;
        MakeEarlierLessons();
    }
};

TEST_F(ThematicPlanEarlier, ALessonListsTheEarlierLessonsOfItsDayElseOfEarlierDaysNewestFirst) {
    const struct {
        const char* What;
        int Days;
        int SlotId;
        QStringList Topics;
    } cases[] = {
        {"the second lesson of a day: that day's earlier lesson, of another teacher too",
         7,
         Slot(3),
         {"Kito mokytojo tema"}},
        {"the first lesson of a day: every earlier lesson",
         14,
         Slot(2),
         {"Trečioji tema", "Kito mokytojo tema", "Pirmoji tema"}},
        {"the first lesson of a day, between two lessons of an earlier day", 7, Slot(1), {"Pirmoji tema"}},
        {"the first lesson of the semester", 0, Slot(2), {}},
        {"a slot that does not exist: the earlier days", 7, 999999, {"Pirmoji tema"}},
    };
    auto dialog = Dialog(FreeKey);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        AtLesson(*dialog, c.Days, c.SlotId);
        dialog->Prepare();
        TAdvStringGrid* grid = dialog->AdvStringGridSenosTemos;
        if (c.Topics.isEmpty()) {
            EXPECT_EQ(grid->RowCount(), 2);
            EXPECT_EQ(Column(grid, 1), QStringList{""});
            EXPECT_TRUE(dialog->EarlierTopics.empty());
        } else {
            EXPECT_EQ(Column(grid, 1), c.Topics);
            EXPECT_EQ(dialog->EarlierTopics.size(), static_cast<size_t>(c.Topics.size()));
        }
    }
}

TEST_F(ThematicPlanEarlier, ARowShowsTheLessonsTimeTasksAndFilesAndCopiesBothTasks) {
    auto dialog = Dialog(FreeKey);
    AtLesson(*dialog, 14, Slot(2));
    dialog->Prepare();
    dialog->AdvPageControl1->setCurrentWidget(dialog->AdvTabSheet2);
    TAdvStringGrid* grid = dialog->AdvStringGridSenosTemos;
    const int row = RowOf(grid, "Kito mokytojo tema");
    ASSERT_GE(row, 1);
    const QString slot = Value(QStringLiteral("SELECT CONCAT(DATE_FORMAT(Pradzia, '%H:%i'), '-', "
                                              "DATE_FORMAT(Pabaiga, '%H:%i')) FROM am_sem_pamokulaikas WHERE ID = %1;")
                                   .arg(Slot(1)));
    EXPECT_EQ(grid->Cells(0, row), SemesterStart().addDays(7).toString(Qt::ISODate) + " (" + slot + ")");
    QStringList tasks = grid->Cells(2, row).split("\r\n");
    tasks.sort();
    EXPECT_EQ(tasks, (QStringList{"Antra užduotis", "Pirma užduotis"})) << "one task a line";
    QStringList files = grid->Cells(3, row).split(";\r\n");
    files.sort();
    EXPECT_EQ(files, (QStringList{"a.pdf", "b.docx"}));
    EXPECT_EQ(grid->Cells(4, row), "c.pdf");
    EXPECT_EQ(grid->Cells(2, RowOf(grid, "Pirmoji tema")), "") << "a lesson without homework";

    // The whole text of a clicked cell shows as the grid's tool tip until the pointer comes back.
    ClickRow(grid, row, {}, 3);
    EXPECT_EQ(grid->CellToolTip(1, 1), grid->Cells(3, row));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(grid, &enter);
    EXPECT_EQ(grid->CellToolTip(3, row), "");

    // Copying the row gives its topic and both tasks, one a line.
    ClickRow(grid, row);
    dialog->TntButton1->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->ChosenTopics, "Kito mokytojo tema");
    EXPECT_EQ(dialog->ChosenTasks, grid->Cells(2, row));
    EXPECT_EQ(dialog->ChosenLessonId, 0);
}

// Tab 3's loader is called when the dialog is prepared and whenever its tab is chosen.
class CountedDialog : public TTeminioPlanoTemos {
public:
    using TTeminioPlanoTemos::TTeminioPlanoTemos;
    int WeeklyPlanLoads = 0;
    void LoadShortTermPlans() override { ++WeeklyPlanLoads; }
};

TEST_F(ThematicPlanEarlier, TheWeeklyPlansAreLoadedWithTheDialogAndOnTheirTabOnly) {
    CountedDialog dialog(nullptr);
    dialog.Query = Query.get();
    dialog.Prepare();
    EXPECT_EQ(dialog.WeeklyPlanLoads, 1);
    dialog.AdvPageControl1->setCurrentWidget(dialog.AdvTabSheet2);
    EXPECT_EQ(dialog.WeeklyPlanLoads, 1);
    dialog.AdvPageControl1->setCurrentWidget(dialog.AdvTabSheet3);
    EXPECT_EQ(dialog.WeeklyPlanLoads, 2);
    // Every tab leaves through its own cancel button.
    for (QPushButton* cancel : {dialog.TntButtonCancel, dialog.TntButton2, dialog.TntButton3}) {
        dialog.ChosenTopics = "x";
        cancel->click();
        EXPECT_EQ(dialog.ChosenTopics, "") << cancel->objectName().toStdString();
    }
}

}  // namespace
