// The register window's students' events tab against the demo school, driven through its named
// buttons and grids: the class's students, a student's events, a new occurrence and attaching it.
// Demo: 9a (class 501/511 of Vaičiulienė, 301) holds students 401..412 by register number 1..12;
// student 401 has occurrence 801 (decision carried out) and 803 (a type without a name, not
// carried out); 402..404 have none of 803.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "platform/AdvGrid.h"
#include "register/Fivykiai.h"
#include "register/Fivykis.h"
#include "register_fixture.h"
#include "support/ModalDriver.h"
#include "support/PanelChoice.h"
#include "support/RowChoice.h"

using registertest::RegisterWindowTest;

namespace {

class EventsTabTest : public RegisterWindowTest {
protected:
    void TearDown() override {
        Sql(QStringLiteral(
            "DELETE FROM am_sem_klases_mokiniai WHERE KlasesID = 948; DELETE FROM am_sem_klases WHERE ID = 948; "
            "DELETE m FROM ivykiai_faktas_mok m JOIN ivykiai_faktas f ON f.ID = m.IvykioFaktoID WHERE f.Aprasymas = "
            "'Piešinių konkursas'; DELETE FROM ivykiai_faktas WHERE Aprasymas = 'Piešinių konkursas';"));
        RegisterWindowTest::TearDown();
    }

    std::unique_ptr<TFormDienynas> OpenOnTab(int teacher) {
        auto form = Open<TFormDienynas>(teacher, CurrentSemester(), true);
        form->AdvPageControl1->setCurrentWidget(form->AdvTabSheetIvykiai);
        form->show();
        return form;
    }

    static QStringList Header(const TAdvStringGrid* grid) {
        QStringList cells;
        for (int col = 0; col < grid->ColCount(); ++col) cells << grid->Cells(col, 0);
        return cells;
    }
    static void ClickRow(TAdvStringGrid* grid, int row) {
        const QRect cell = grid->CellRect(1, row);
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The row of a student in the students grid; 0 when not listed.
    static int RowOf(const TAdvStringGrid* grid, int student) {
        for (int row = 1; row < grid->RowCount(); ++row)
            if (grid->Objects(0, row) == student) return row;
        return 0;
    }
    static QString Day(int daysAgo) { return QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate); }
    static QString DecisionDate(int occurrence, int student) {
        return Value(QStringLiteral("SELECT SprendimoData FROM ivykiai_faktas_mok WHERE IvykioFaktoID = %1 AND "
                                    "MokinioID = %2")
                         .arg(occurrence)
                         .arg(student));
    }

    MessageBoxSeam::InterceptScope Seam;
};

TEST_F(EventsTabTest, TheClassByRegisterNumberAndAStudentsEventsInDateOrder) {
    auto form = OpenOnTab(301);
    TAdvStringGrid* students = form->AdvStringGridIvykiaiStudents;
    TAdvStringGrid* events = form->AdvStringGridIvykiaiEvents;
    // Nothing is read until asked.
    EXPECT_EQ(GridRows(students), QStringList{"|#0"});
    EXPECT_EQ(GridRows(events), QStringList{"|||||||#0"});

    form->TntButtonLoadStudents->click();
    ASSERT_EQ(students->RowCount(), 13);
    EXPECT_EQ(GridRows(students).first(), "1|Ališauskas Aistis#401");
    for (int row = 1; row <= 12; ++row) {
        EXPECT_EQ(students->Cells(0, row), QString::number(row));
        EXPECT_EQ(students->Objects(0, row), 400 + row);
    }
    EXPECT_EQ(students->ColWidths(0), 40);
    EXPECT_EQ(students->ColWidths(1), students->width() - 40);

    ClickRow(students, 1);
    EXPECT_EQ(form->SelectedEventStudentId, 401);
    EXPECT_EQ(GridRows(events),
              (QStringList{Day(10) + "|Dalyvavo konkurse|Matematikos konkursas „Kengūra“|2|2 vieta mokykloje|" +
                               DecisionDate(801, 401) + "|Pagirti klasės valandėlėje|" + Lng(351) + "#801",
                           Day(1) + "||Išvyka į teatrą.\nSpektaklis „Eglė žalčių karalienė“|0||" +
                               DecisionDate(803, 401) + "||" + Lng(352) + "#803"}));
    EXPECT_EQ(events->ColWidths(0), 70);
    for (int col = 1; col < 8; ++col) EXPECT_EQ(events->ColWidths(col), (events->width() - 70) / 7) << col;

    // A student without events: one empty row under the header texts.
    const QStringList header = Header(events);
    ClickRow(students, 3);
    EXPECT_EQ(form->SelectedEventStudentId, 403);
    EXPECT_EQ(GridRows(events), QStringList{"|||||||#0"});
    EXPECT_EQ(Header(events), header);
    EXPECT_EQ(header.first(), Lng(56));

    // The chosen student stays chosen across a reload of the list.
    form->TntButtonLoadStudents->click();
    EXPECT_EQ(form->SelectedEventStudentId, 403);

    // A translation with an apostrophe in the "carried out" text: the list still loads.
    QByteArray language = Folder.Read(QStringLiteral("Lng/LT-LT.lang"));
    language.replace("\n351=Taip", "\n351=Įvykdė 'taip'");
    Folder.Write(QStringLiteral("Lng/AP-OS.lang"), language);
    ASSERT_TRUE(LoadLanguage(QStringLiteral("AP-OS.lang")));
    ClickRow(students, 1);
    ASSERT_EQ(events->RowCount(), 3);
    EXPECT_EQ(events->Cells(7, 1), "Įvykdė 'taip'");
    EXPECT_EQ(events->Cells(7, 2), Lng(352));
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

TEST_F(EventsTabTest, AClassWithoutStudentsShowsOneEmptyRowAndTheOnlyStudentOfAClassCanBeChosen) {
    {
        auto form = OpenOnTab(303);  // no class of his own
        form->TntButtonLoadStudents->click();
        EXPECT_EQ(GridRows(form->AdvStringGridIvykiaiStudents), QStringList{"|#0"});
        ClickRow(form->AdvStringGridIvykiaiStudents, 1);
        EXPECT_EQ(form->SelectedEventStudentId, 0);
    }
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas, MokytojoID) VALUES "
                                   "(948, %1, 9, 'c', 5); INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, "
                                   "SemestrasID, EilesNr) VALUES (948, 413, %1, 7);")
                        .arg(CurrentSemester())));
    auto form = OpenOnTab(5);
    form->TntButtonLoadStudents->click();
    ASSERT_EQ(GridRows(form->AdvStringGridIvykiaiStudents).size(), 1);
    EXPECT_TRUE(GridRows(form->AdvStringGridIvykiaiStudents).first().endsWith("#413"));
    ClickRow(form->AdvStringGridIvykiaiStudents, 1);
    EXPECT_EQ(form->SelectedEventStudentId, 413);
    EXPECT_EQ(GridRows(form->AdvStringGridIvykiaiEvents).size(), 1);
    EXPECT_TRUE(GridRows(form->AdvStringGridIvykiaiEvents).first().endsWith("#804"));
}

TEST_F(EventsTabTest, ANewOccurrenceIsTheOneTheAttachDialogOpensOnAndAttachingReloadsTheEvents) {
    auto form = OpenOnTab(301);
    EXPECT_EQ(form->LastNewOccurrenceId, -1);
    {
        // Without a chosen student the button opens nothing.
        testenv::ModalScript none;
        form->TntButtonAddEvent->click();
        EXPECT_TRUE(none.Shown.isEmpty());
    }
    form->TntButtonLoadStudents->click();
    ClickRow(form->AdvStringGridIvykiaiStudents, RowOf(form->AdvStringGridIvykiaiStudents, 402));
    ASSERT_EQ(form->SelectedEventStudentId, 402);
    const int before = form->AdvStringGridIvykiaiEvents->RowCount();

    // A new occurrence, three days ago.
    const QDate date = QDate::currentDate().addDays(-3);
    testenv::ModalScript newOccurrence({[&](QWidget* window) {
        auto* dialog = qobject_cast<TTIvykis*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->TntComboBoxIvykis->setCurrentIndex(dialog->TntComboBoxIvykis->findData(801));
        dialog->TntDateTimePickerIvykioDate->setDate(date);
        dialog->TntMemoAprasymas->setPlainText("Piešinių konkursas");
        testenv::ClickButton(dialog, "TntButtonAdd");
    }});
    form->TntButtonAddIvykis->click();
    EXPECT_EQ(newOccurrence.Shown, QStringList{"TTIvykis"});
    const int occurrence = form->LastNewOccurrenceId;
    EXPECT_EQ(QString::number(occurrence),
              Value(QStringLiteral("SELECT ID FROM ivykiai_faktas WHERE Aprasymas = 'Piešinių konkursas'")));

    // The attach dialog opens on its date with it chosen; attaching reloads the student's events.
    MessageBoxSeam::PushAnswer(1);
    testenv::ModalScript attach({[&](QWidget* window) {
        auto* dialog = qobject_cast<TTIvykiai*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->StudentId, 402);
        EXPECT_EQ(dialog->TntDateTimePickerIvykioDate->date(), date);
        ASSERT_NE(dialog->SelectedOccurrence(), nullptr);
        EXPECT_EQ(dialog->SelectedOccurrence()->OccurrenceId, occurrence);
        testenv::ClickButton(dialog, "TntButtonAdd");
    }});
    form->TntButtonAddEvent->click();
    EXPECT_EQ(attach.Shown, QStringList{"TTIvykiai"});
    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(344));
    TAdvStringGrid* events = form->AdvStringGridIvykiaiEvents;
    ASSERT_EQ(events->RowCount(), before + 1);
    int row = 1;
    while (row < events->RowCount() && events->Objects(0, row) != occurrence) ++row;
    ASSERT_LT(row, events->RowCount());
    EXPECT_EQ(events->Cells(2, row), "Piešinių konkursas");
    EXPECT_EQ(events->Cells(6, row), "Pagirti klasės valandėlėje");
    EXPECT_EQ(events->Cells(7, row), Lng(352));

    // A cancelled new occurrence: the attach dialog opens on today without a choice.
    testenv::ModalScript cancelled({[](QWidget* window) { testenv::ClickButton(window, "TntButtonCancel"); },
                                    [](QWidget* window) {
                                        auto* dialog = qobject_cast<TTIvykiai*>(window);
                                        ASSERT_NE(dialog, nullptr);
                                        EXPECT_EQ(dialog->TntDateTimePickerIvykioDate->date(), QDate::currentDate());
                                        EXPECT_EQ(dialog->SelectedOccurrence(), nullptr);
                                        testenv::ClickButton(dialog, "TntButtonCancel");
                                    }});
    form->TntButtonAddIvykis->click();
    EXPECT_EQ(form->LastNewOccurrenceId, 0);
    form->TntButtonAddEvent->click();
    EXPECT_EQ(cancelled.Shown, (QStringList{"TTIvykis", "TTIvykiai"}));
    EXPECT_EQ(events->RowCount(), before + 1);
}

// The attach dialog opens for the student the teacher sees highlighted, or not at all: never for a
// row that only has the keyboard, nor for the student of a list loaded again since.
TEST_F(EventsTabTest, AttachingTakesTheHighlightedStudentOrNone) {
    auto form = OpenOnTab(301);
    TAdvStringGrid* students = form->AdvStringGridIvykiaiStudents;
    for (const testenv::RowChoiceCase& c : testenv::RowChoiceCases()) {
        SCOPED_TRACE(c.Name);
        form->TntButtonLoadStudents->click();
        const int anchor = RowOf(students, 402) - 1;  // a model row: 401 above it, 403 and 404 below
        ASSERT_EQ(anchor, 1);
        c.Act(students, anchor, 1);
        const std::optional<int> chosen = testenv::ChosenAfter(c, students, anchor);
        int openedFor = 0;
        testenv::ModalScript attach({[&openedFor](QWidget* window) {
            auto* dialog = qobject_cast<TTIvykiai*>(window);
            ASSERT_NE(dialog, nullptr);
            openedFor = dialog->StudentId;
            testenv::ClickButton(dialog, "TntButtonCancel");
        }});
        form->TntButtonAddEvent->click();
        EXPECT_EQ(openedFor, chosen ? static_cast<int>(students->Objects(0, *chosen + 1)) : 0);
        EXPECT_EQ(attach.Shown.size(), chosen ? 1 : 0);
    }
    // A list loaded again keeps the chosen student by his ID, not the row: a student added before
    // him in the list moves him down a row, and attaching still opens for him.
    testenv::ClickRow(students, 2);
    const int chosen = static_cast<int>(students->Objects(0, 3));
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID, EilesNr) "
                                   "SELECT KlasesID, 413, SemestrasID, 0 FROM am_sem_klases_mokiniai WHERE "
                                   "MokinioID = 401 AND SemestrasID = %1")
                        .arg(CurrentSemester())));
    form->TntButtonLoadStudents->click();
    Sql(QStringLiteral("DELETE FROM am_sem_klases_mokiniai WHERE MokinioID = 413 AND EilesNr = 0"));
    ASSERT_EQ(students->Objects(0, 4), chosen);
    EXPECT_EQ(students->ChosenRow(), 4);
    int openedFor = 0;
    testenv::ModalScript attach({[&openedFor](QWidget* window) {
        openedFor = qobject_cast<TTIvykiai*>(window)->StudentId;
        testenv::ClickButton(window, "TntButtonCancel");
    }});
    form->TntButtonAddEvent->click();
    EXPECT_EQ(openedFor, chosen);
}

// The chosen student's events follow every move of the choice, by the keys and the mouse; with no
// student chosen the events grid is empty and attaching is off.
TEST_F(EventsTabTest, TheEventsFollowTheChosenStudentAtEveryMove) {
    std::unique_ptr<TFormDienynas> form;
    testenv::PanelList list;
    list.Name = "events tab";
    list.View = [&] { return static_cast<QAbstractItemView*>(form->AdvStringGridIvykiaiStudents); };
    list.Start = [&] {
        if (!form) form = OpenOnTab(301);
        form->TntButtonLoadStudents->click();
        testenv::ClickRow(form->AdvStringGridIvykiaiStudents, RowOf(form->AdvStringGridIvykiaiStudents, 402) - 1, 0);
    };
    list.RecordOf = [&](const QModelIndex& cell) {
        return static_cast<int>(form->AdvStringGridIvykiaiStudents->Objects(0, cell.row() + 1));
    };
    list.Stored = [](int student) {
        if (student < 1) return QStringList{QString()};
        return QStringList{Value(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(f.ID ORDER BY f.ID), '') FROM "
                                                "ivykiai_faktas f JOIN ivykiai_faktas_mok m ON m.IvykioFaktoID = "
                                                "f.ID JOIN ivykiai i ON i.ID = f.IvykioID WHERE m.MokinioID = %1")
                                     .arg(student))};
    };
    list.Shown = [&] {
        QList<int> ids;
        const TAdvStringGrid* events = form->AdvStringGridIvykiaiEvents;
        for (int row = 1; row < events->RowCount(); ++row)
            if (events->Objects(0, row) != 0) ids << static_cast<int>(events->Objects(0, row));
        std::sort(ids.begin(), ids.end());
        QStringList texts;
        for (int id : ids) texts << QString::number(id);
        return QStringList{texts.join(',')};
    };
    list.Enabled = [&] { return form->TntButtonAddEvent->isEnabled(); };
    testenv::RunPanelMoves(list);
}

}  // namespace
