// The day's lessons, the two event dialogs and the test calendar against the table of the question
// before typed text goes (support/TypedTextTable.h): typing on a record of each, then the moments
// that would throw it away (the close box or button, Esc where it closes the window, the window's
// Cancel button, another record), each answered every way; then each other kind of input a save
// stores (points, an occurrence or a type chosen, a date), and what none stores. Esc keeps the
// event dialogs and the calendar open (their own tests hold them to it), so it has rows for the
// day's lessons only.
//
// The suite's rows, in the semester holding the server's today: class 8451 with two pupils,
// register 8251 of teacher 301 on it, lessons 8051 (note "Mano") and 8052 of 301 today;
// occurrences 8851 of the demo's event type 9 and 8852 of type 7 today; in the calendar of the
// demo register of 9a, tests 7601 ("Pirmas") and 7602 ("Antras") of 301 on a day D+3 about forty
// days away.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/GlobalLoaders.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/controls/Unsavedtext.h"
#include "core/db/Tabsdbquery.h"
#include "platform/AdvGrid.h"
#include "platform/PlannerCalendar.h"
#include "register/Fdienospamokos.h"
#include "register/Fivykiai.h"
#include "register/Fivykis.h"
#include "register/Fkontrolinis.h"
#include "register_fixture.h"
#include "support/ModalDriver.h"
#include "support/TypedTextTable.h"
#include "support/Typing.h"

namespace {

using registertest::DemoDb;

// Fixture that inserts the suite's rows, opens the day's lessons, event dialogs and test calendar
// on them, and deletes the rows again; every window it holds is made in a rig's Open and released
// in that rig's Close or in TearDown.
class RegisterTypedTextTable : public registertest::RegisterWindowTest {
protected:
    // The base set-up must come first, and a fatal failure there ends the set-up before any row is
    // inserted.
    void SetUp() override {
        RegisterWindowTest::SetUp();
        if (HasFatalFailure()) return;
        Semester = CurrentSemester();
        // Today is the server's date, not the client's, so the lessons and occurrences inserted
        // with it match what the windows query for.
        Today = QDate::fromString(Value(QStringLiteral("SELECT CURDATE()")), Qt::ISODate);
        // The semester's lowest lesson-time slot, used as the order number of both lessons.
        const int slot =
            Value(QStringLiteral("SELECT MIN(ID) FROM am_sem_pamokulaikas WHERE SemestrasID = %1").arg(Semester))
                .toInt();
        // One batch inserts the class, its two pupils, the register, the two lessons with their
        // class links and the two occurrences; the lessons differ only in times and note.
        ASSERT_TRUE(Sql(
            QStringLiteral("INSERT INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas) VALUES (8451, %1, 9, 'y');"
                           "INSERT INTO mokiniai (ID, Pavarde, Vardas) VALUES (8651, 'Aras', 'Jonas'), "
                           "(8652, 'Beržas', 'Ona');"
                           "INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID, EilesNr) VALUES "
                           "(8451, 8651, %1, 1), (8451, 8652, %1, 2);"
                           "INSERT INTO dienynai (ID, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID, "
                           "KlasesGrupesList, UzsiemimoTipasID) VALUES (8251, %1, 301, 9, 1, 0, 'K8451', 1);"
                           "INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                           "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID, AsmPastaba) VALUES "
                           "(8051, %1, '%2', %3, '08:00', '08:45', 301, 9, 1, 0, 1, 'Mano'), "
                           "(8052, %1, '%2', %3, '09:00', '09:45', 301, 9, 1, 0, 1, '');"
                           "INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID) VALUES (8051, 1, 8451), "
                           "(8052, 1, 8451);"
                           "INSERT INTO ivykiai_faktas (ID, IvykioID, IvykioData, Aprasymas) VALUES "
                           "(8851, 9, CURDATE(), 'Krepšinio varžybos'), (8852, 7, CURDATE(), 'Rajono olimpiada');")
                .arg(Semester)
                .arg(Today.toString(Qt::ISODate))
                .arg(slot)));
        // Taken after 8851 and 8852 are inserted, so every ID above it is an occurrence a dialog
        // made, which the occurrence rig and TearDown delete.
        MaxOccurrence = Value(QStringLiteral("SELECT MAX(ID) FROM ivykiai_faktas")).toInt();

        // The calendar: the demo register of 9a and two tests of its class on D+3.
        Register = Semester == 3 ? 501 : 511;
        // D is forty days before today when that day is still later than the semester's start plus
        // three days, otherwise forty days after. For example, a start on 1 September with today
        // 15 November gives D = 6 October; with today 20 September, 11 August is too early, so D =
        // 30 October.
        D = Today.addDays(-40) >
                    QDate::fromString(Value(QStringLiteral("SELECT DataNuo FROM am_sem WHERE ID = %1").arg(Semester)),
                                      Qt::ISODate)
                        .addDays(3)
                ? Today.addDays(-40)
                : Today.addDays(40);
        // Read before 7601 and 7602 are inserted; IFNULL gives 0 on an empty table.
        MaxTest = Value(QStringLiteral("SELECT IFNULL(MAX(ID), 0) FROM kontrolinis_darbas")).toInt();
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO kontrolinis_darbas (ID, IvedimoData, KontrolinioData, MokytojoID, "
                                       "DisciplinosID, LygisID, ArKlase, KlasesGrupesID, Komentaras) VALUES "
                                       "(7601, '2024-01-02 10:00:00', '%1', 301, 1, 0, 1, %2, 'Pirmas'), "
                                       "(7602, '2024-01-02 10:00:00', '%1', 301, 1, 0, 1, %2, 'Antras');")
                            .arg(D.addDays(3).toString(Qt::ISODate))
                            .arg(Register)));
        // Raised to at least 7602 so "ID > MaxTest" never matches the two fixture tests, only
        // tests the calendar made.
        MaxTest = std::max(MaxTest, 7602);
        // Two separate queries; the calendar gets both, the day's lessons and the new occurrence
        // get RegisterQuery.
        RegisterQuery = Global::NewMainQuery();
        SecondQuery = Global::NewMainQuery();
    }

    // The windows are released before the queries, since they were handed raw pointers to them.
    void TearDown() override {
        Popup.reset();
        Events.reset();
        Occurrence.reset();
        Calendar.reset();
        RegisterQuery.reset();
        SecondQuery.reset();
        // MakeCalendar set the clock and cleared nothing else; the clock and the flag go back to
        // their defaults for the next test.
        TDateTime::ClearClock();
        ClearCommentOnSelect = true;
        // Child rows go before the rows they point at: pupils' occurrence links, then occurrences,
        // tests, lesson links, lessons, the register, class pupils, pupils and the class.
        Sql(QStringLiteral("DELETE FROM ivykiai_faktas_mok WHERE MokinioID IN (8651, 8652);"
                           "DELETE FROM ivykiai_faktas WHERE ID IN (8851, 8852) OR ID > %1;"
                           "DELETE FROM kontrolinis_darbas WHERE ID IN (7601, 7602) OR ID > %2;"
                           "DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID IN (8051, 8052);"
                           "DELETE FROM pam_faktas WHERE ID IN (8051, 8052);"
                           "DELETE FROM dienynai WHERE ID = 8251;"
                           "DELETE FROM am_sem_klases_mokiniai WHERE KlasesID = 8451;"
                           "DELETE FROM mokiniai WHERE ID IN (8651, 8652);"
                           "DELETE FROM am_sem_klases WHERE ID = 8451;")
                .arg(MaxOccurrence)
                .arg(MaxTest));
        RegisterWindowTest::TearDown();
    }

    // The day's lessons of register 8251 as the grade book's header click makes it, shown.
    void MakePopup() {
        // Opened on register 8251, class 8451 and today, so the lesson list holds 8051 and 8052.
        Popup = std::make_unique<TTFDienosPamokos>(&Owner, RegisterQuery.get(), Class9MathsDay(Semester, 8451, Today),
                                                   &Owner, 8251, QStringLiteral("Matematika"), false, false, QString());
        Popup->show();
    }
    // Clicks the row of the lesson as the user would.
    void ClickLesson(int lesson) {
        // Finds the row whose first column holds the lesson's ID.
        const QAbstractItemModel* model = Popup->GridPamokos2->model();
        int row = 0;
        while (row < model->rowCount() && model->index(row, 0).data().toInt() != lesson) ++row;
        // Ends the click with a failure naming the lesson when the list lacks it.
        ASSERT_LT(row, model->rowCount()) << lesson;
        TSarnDBGridC* grid = Popup->GridPamokos2;
        // The first visible column is clicked, since a hidden column gives no rectangle to click
        // in.
        int column = 0;
        while (grid->isColumnHidden(column)) ++column;
        // A real mouse click on the viewport, so the grid's own selection handling runs.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(row, column)).center());
    }

    // The clock is set to noon of the day before D, so the calendar's today is D-1 and D+2 and D+3
    // lie after it.
    void MakeCalendar() {
        ClearCommentOnSelect = true;
        TDateTime::SetClock(QDateTime(D.addDays(-1), QTime(12, 0)));
        Calendar = std::make_unique<TKontrolinisForm>(nullptr);
        Calendar->SetDienynas(Register, RegisterQuery.get(), SecondQuery.get());
        Calendar->show();
    }
    // Looks in row 0 from column 3 on for the column whose object is the test's ID; -1 when no
    // column holds it.
    int TestColumn(int test) const {
        for (int col = 3; col < Calendar->AdvStringGrid1->ColCount(); ++col)
            if (Calendar->AdvStringGrid1->Objects(col, 0) == test) return col;
        return -1;
    }

    // The semester holding the server's today.
    int Semester = 0;
    QDate Today;
    // The highest occurrence ID after set-up; only IDs above it are made by a dialog.
    int MaxOccurrence = 0;
    // The demo register given to the calendar, and the class-group ID of both tests.
    int Register = 0;
    // The base day of the calendar rows; the tests sit on D+3, and D+2 has none.
    QDate D;
    // At least 7602; only test IDs above it are made by the calendar.
    int MaxTest = 0;
    QWidget Owner;  // the main window the register window belongs to
    QueryPtr RegisterQuery;
    QueryPtr SecondQuery;
    // Each of these four is null until its rig opens the window.
    std::unique_ptr<TTFDienosPamokos> Popup;
    std::unique_ptr<TTIvykiai> Events;
    std::unique_ptr<TTIvykis> Occurrence;
    std::unique_ptr<TKontrolinisForm> Calendar;
};

// Builds one rig per window and case, then runs the table over all five.
TEST_F(RegisterTypedTextTable, EveryAnswerAtEveryMomentDoesWhatItSays) {
    testenv::TypedTextRig day;
    day.Name = "day's lessons";
    // Each open first restores the notes to "Mano" and empty, since an earlier answer may have
    // saved typed text.
    day.Open = [this] {
        ASSERT_TRUE(
            Sql(QStringLiteral("UPDATE pam_faktas SET AsmPastaba = IF(ID = 8051, 'Mano', '') WHERE ID IN "
                               "(8051, 8052)")));
        MakePopup();
        ClickLesson(8051);
        // The personal-note panel must show once 8051 is selected, or there is nowhere to type.
        ASSERT_TRUE(Popup->PanelAsmPastaba->isVisible());
    };
    day.Type = [this] { testenv::TypeAtEnd(Popup->MemAsmPastaba, QStringLiteral(", papildyta")); };
    // Both notes in ID order, joined with '|': "Mano|" is 8051 with "Mano" and 8052 empty, so a
    // save that went to 8052 shows after the bar.
    day.Stored = [] {
        return Value(
            QStringLiteral("SELECT GROUP_CONCAT(AsmPastaba ORDER BY ID SEPARATOR '|') FROM pam_faktas WHERE ID "
                           "IN (8051, 8052)"));
    };
    day.Before = QStringLiteral("Mano|");
    day.After = QStringLiteral("Mano, papildyta|");
    // The selected lesson and the text shown, as "8051: Mano, papildyta" after typing.
    day.Typing = [this] {
        return QStringLiteral("%1: %2").arg(Popup->SelectedLessonId()).arg(Popup->MemAsmPastaba->toPlainText());
    };
    const auto popupClosed = [this] { return !Popup->isVisible(); };
    day.Moments = {
        {"the close button", UnsavedText::BeforeClose, [this] { Popup->BtClose->click(); }, popupClosed},
        {"Esc on the list", UnsavedText::BeforeClose,
         [this] {
             // The grid takes focus first, so Esc reaches it rather than another widget.
             Popup->GridPamokos2->setFocus();
             QTest::keyClick(Popup->GridPamokos2, Qt::Key_Escape);
         },
         popupClosed},
        {"another lesson", UnsavedText::BeforeAnotherLesson, [this] { ClickLesson(8052); },
         [this] { return Popup->SelectedLessonId() == 8052; }},
    };
    // Close only resets the window; the notes are restored by the next Open.
    day.Close = [this] { Popup.reset(); };
    // Which of the two notes shows is the window's view.
    day.Unstored = {
        {"the administration's note shown", [this] { testenv::PressKey(Popup->RdAdminPastaba, Qt::Key_Space); }}};

    testenv::TypedTextRig events;
    events.Name = "events of a pupil";
    events.Open = [this] {
        // Starts each run with the pupil attached to no occurrence.
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM ivykiai_faktas_mok WHERE MokinioID = 8651")));
        // Pupil 8651 with occurrence 8851 chosen; the assert below fails when none is selected.
        Events = std::make_unique<TTIvykiai>(nullptr, 8651, 8851);
        ASSERT_NE(Events->SelectedOccurrence(), nullptr);
        Events->show();
    };
    events.Type = [this] { testenv::TypeText(Events->TntEditPastaba, QString::fromUtf8("Tėvai informuoti")); };
    // "occurrence points note" of what the pupil has attached.
    events.Stored = [] {
        // IFNULL turns no attached row into an empty string, not NULL.
        return Value(
            QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(IvykioFaktoID, ' ', BaluSkc, ' ', Pastaba)), '') FROM "
                           "ivykiai_faktas_mok WHERE MokinioID = 8651"));
    };
    // The points of type 9 are read from the database, so the expected row follows the demo data.
    const QString points = Value(QStringLiteral("SELECT BaluSkc FROM ivykiai WHERE ID = 9"));
    events.After = QStringLiteral("8851 %1 ").arg(points) + QString::fromUtf8("Tėvai informuoti");
    events.Typing = [this] { return Events->TntEditPastaba->toPlainText(); };
    events.SaveQuestions = 1;  // the attach asks first
    const auto eventsClosed = [this] { return !Events->isVisible(); };
    events.Moments = {
        {"the close box", UnsavedText::BeforeClose, [this] { Events->close(); }, eventsClosed},
        {"its Cancel button", UnsavedText::BeforeClose,
         [this] { testenv::ClickButton(Events.get(), "TntButtonCancel"); }, eventsClosed},
    };
    // The points typed over the occurrence's, another occurrence chosen (8852, the day's only one
    // of its type); the date only lists the day's occurrences.
    const QString other =
        Value(QStringLiteral("SELECT CONCAT(Pavadinimas, ' [', BaluSkc, ']') FROM ivykiai WHERE ID = 7"));
    // Each input's expected row has an empty note, so it ends in the space CONCAT puts before
    // Pastaba, as "8851 7 ".
    events.Inputs = {
        {"points typed",
         [this] {
             // Selecting all first makes "7" replace the points shown instead of being added to
             // them.
             Events->TntEditBaluSk->selectAll();
             testenv::TypeText(Events->TntEditBaluSk, QStringLiteral("7"));
         },
         QStringLiteral("8851 7 ")},
        {"another occurrence chosen", [this, other] { testenv::ChooseItem(Events->TntComboBoxIvykis, other); },
         QStringLiteral("8852 %1 ").arg(Value(QStringLiteral("SELECT BaluSkc FROM ivykiai WHERE ID = 7")))},
    };
    // End then Down on the date picker steps its date away from today.
    events.Unstored = {{"another day", [this] {
                            testenv::PressKey(Events->TntDateTimePickerIvykioDate, Qt::Key_End);
                            testenv::PressKey(Events->TntDateTimePickerIvykioDate, Qt::Key_Down);
                        }}};
    // The dialog's query is released before the dialog is destroyed.
    events.Close = [this] {
        Events->ReleaseQuery();
        Events.reset();
    };

    testenv::TypedTextRig occurrence;
    occurrence.Name = "new occurrence";
    occurrence.Open = [this] {
        // Removes occurrences made by an earlier run, so each run starts with none.
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM ivykiai_faktas WHERE ID > %1").arg(MaxOccurrence)));
        Occurrence = std::make_unique<TTIvykis>(nullptr, RegisterQuery.get());
        Occurrence->show();
    };
    // The combo box's text for the type chosen, matched as shown.
    const QString award = QString::fromUtf8("Padėka už atstovavimą mokyklai [5]");
    // The save needs a type and a description.
    const auto described = [this, award] {
        testenv::ChooseItem(Occurrence->TntComboBoxIvykis, award);
        testenv::TypeText(Occurrence->TntMemoAprasymas, QStringLiteral("Rajono olimpiada"));
    };
    // Typing here chooses the type as well, so a save has all it needs.
    occurrence.Type = described;
    // "type date description" of the occurrences made.
    occurrence.Stored = [this] {
        // Lists only occurrences made since set-up, as "type date description".
        return Value(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(IvykioID, ' ', IvykioData, ' ', Aprasymas)), "
                                    "'') FROM ivykiai_faktas WHERE ID > %1")
                         .arg(MaxOccurrence));
    };
    // The expected row of an occurrence of type 9 described "Rajono olimpiada" on the given day.
    const auto made = [](const QDate& day) {
        return QStringLiteral("9 %1 Rajono olimpiada").arg(day.toString(Qt::ISODate));
    };
    // Without stepping, the picker's date is today.
    occurrence.After = made(Today);
    occurrence.Typing = [this] { return Occurrence->TntMemoAprasymas->toPlainText(); };
    const auto occurrenceClosed = [this] { return !Occurrence->isVisible(); };
    occurrence.Moments = {
        {"the close box", UnsavedText::BeforeClose, [this] { Occurrence->close(); }, occurrenceClosed},
        {"its Cancel button", UnsavedText::BeforeClose,
         [this] { testenv::ClickButton(Occurrence.get(), "TntButtonCancel"); }, occurrenceClosed},
    };
    // A type or a date alone asks, and the save says what it still needs; a date with the rest
    // is stored.
    const auto stepDay = [this] {
        // The same date step as the events rig's.
        testenv::PressKey(Occurrence->TntDateTimePickerIvykioDate, Qt::Key_End);
        testenv::PressKey(Occurrence->TntDateTimePickerIvykioDate, Qt::Key_Down);
    };
    // An empty expected value means nothing stored; the third input reads its expected row from
    // the stepped picker date, whatever day that is.
    occurrence.Inputs = {
        {"a type chosen alone", [this, award] { testenv::ChooseItem(Occurrence->TntComboBoxIvykis, award); }, {}},
        {"a date stepped alone", stepDay, {}},
        {"a date stepped, with a type and a description",
         [described, stepDay] {
             described();
             stepDay();
         },
         {},
         [this, made] { return made(Occurrence->TntDateTimePickerIvykioDate->date()); }},
    };
    // The dialog's binder is released before the dialog is destroyed.
    occurrence.Close = [this] {
        Occurrence->ReleaseBinder();
        Occurrence.reset();
    };

    // The calendar, a comment typed on test 7601.
    testenv::TypedTextRig test;
    // Typing goes onto test 7601, found on D+3.
    test.Name = "test calendar, a test's comment";
    test.Open = [this] {
        // Restores 7601's comment and deletes tests made by an earlier run.
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE kontrolinis_darbas SET Komentaras = 'Pirmas' WHERE ID = 7601;"
                                       "DELETE FROM kontrolinis_darbas WHERE ID > %1;")
                            .arg(MaxTest)));
        MakeCalendar();
        // D+3 is chosen first so its tests fill the grid before 7601's column is clicked.
        Calendar->PlannerCalendar1->setSelectedDate(D.addDays(3));
        Calendar->AdvStringGrid1->OnClickCell(0, TestColumn(7601));
        ASSERT_EQ(Calendar->SelectedTestID, 7601);
    };
    test.Type = [this] { testenv::TypeAtEnd(Calendar->TntMemoKomentaras, QStringLiteral(" ir lygtys")); };
    // The comment of 7601 and the number of tests made, as "Pirmas|0": a save that made a new test
    // instead shows "Pirmas|1".
    test.Stored = [this] {
        return Value(QStringLiteral("SELECT CONCAT(Komentaras, '|', (SELECT COUNT(*) FROM kontrolinis_darbas WHERE "
                                    "ID > %1)) FROM kontrolinis_darbas WHERE ID = 7601")
                         .arg(MaxTest));
    };
    test.Before = QStringLiteral("Pirmas|0");
    test.After = QStringLiteral("Pirmas ir lygtys|0");
    // The selected test and the comment shown, as "7601: Pirmas ir lygtys".
    test.Typing = [this] {
        return QStringLiteral("%1: %2").arg(Calendar->SelectedTestID).arg(Calendar->TntMemoKomentaras->toPlainText());
    };
    const auto calendarClosed = [this] { return !Calendar->isVisible(); };
    // These two moments are shared with the new-test rig below.
    const testenv::TypedTextRig::Moment closeBox{"the close box", UnsavedText::BeforeClose,
                                                 [this] { Calendar->close(); }, calendarClosed};
    const testenv::TypedTextRig::Moment cancelButton{
        "its Cancel button", UnsavedText::BeforeClose,
        [this] { testenv::ClickButton(Calendar.get(), "TntButtonCancel"); }, calendarClosed};
    // D+2 holds no test, so the day is known to have changed by the date alone.
    const testenv::TypedTextRig::Moment anotherDay{
        "another day", UnsavedText::BeforeAnotherDayOrTest,
        [this] { Calendar->PlannerCalendar1->setSelectedDate(D.addDays(2)); },
        [this] { return Calendar->PlannerCalendar1->selectedDate() == D.addDays(2); }};
    test.Moments = {
        closeBox,
        cancelButton,
        anotherDay,
        {"another test", UnsavedText::BeforeAnotherDayOrTest,
         [this] { Calendar->AdvStringGrid1->OnClickCell(0, TestColumn(7602)); },
         [this] { return Calendar->SelectedTestID == 7602; }},
    };
    // Resetting the calendar leaves its comment to the next Open.
    test.Close = [this] { Calendar.reset(); };
    // The teacher's own tests shown instead of the register's: the calendar's view.
    test.Unstored = {{"the teacher's own tests shown", [this] { testenv::ClickButton(Calendar.get(), "TntButton2"); }}};

    // The calendar, a new test's comment typed on D+2 (no test chosen): Taip announces the test.
    testenv::TypedTextRig newTest = test;
    // Copied from the test rig, so Typing, Close and the two shared moments carry over; the rest
    // is replaced below.
    newTest.Name = "test calendar, a new test's comment";
    // On D+2 with no test chosen, typed text belongs to a test not yet made.
    newTest.Open = [this] {
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM kontrolinis_darbas WHERE ID > %1;").arg(MaxTest)));
        MakeCalendar();
        Calendar->PlannerCalendar1->setSelectedDate(D.addDays(2));
    };
    newTest.Type = [this] { testenv::TypeText(Calendar->TntMemoKomentaras, QStringLiteral("Trupmenos")); };
    // Lists tests made since set-up, as "date comment".
    newTest.Stored = [this] {
        return Value(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(KontrolinioData, ' ', Komentaras)), '') FROM "
                                    "kontrolinis_darbas WHERE ID > %1")
                         .arg(MaxTest));
    };
    // Nothing is made before a save.
    newTest.Before = QString();
    newTest.After = D.addDays(2).toString(Qt::ISODate) + QStringLiteral(" Trupmenos");
    // The teacher's-tests view is left out of this rig.
    newTest.Unstored = {};
    // No "another test" moment, since no test is chosen; the other day is D+3, which holds tests.
    newTest.Moments = {closeBox,
                       cancelButton,
                       {"another day", UnsavedText::BeforeAnotherDayOrTest,
                        [this] { Calendar->PlannerCalendar1->setSelectedDate(D.addDays(3)); },
                        [this] { return Calendar->PlannerCalendar1->selectedDate() == D.addDays(3); }}};

    // All five rigs run in one table, in this order.
    testenv::RunTypedTextTable({day, events, occurrence, test, newTest});
}

}  // namespace
