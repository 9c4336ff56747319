// Moving lesson-calendar items and saving the moves, against the real server (rows dated around
// the server's today, client clock set to it): the register window shown offscreen, its planner
// dragged with real mouse events, the save button clicked, messages read through the message-box
// seam (one test closes the real box).
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "platform/Planner.h"
#include "register/register_fixture.h"
#include "support/ModalDriver.h"
#include "support/OfficeRights.h"
#include "support/faults_fixture.h"
#include "timetable/Calendarmoves.h"
#include "timetable/Tlessoncalendar.h"

// Texts in failure messages as text (QStringList's elements too).
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using registertest::RegisterWindowTest;

constexpr int Teacher = 9951;    // Ona Mokytoja, whose calendar is shown
constexpr int Colleague = 9952;  // Petras Kolega
constexpr int Admin = 303;       // the demo's administrator
constexpr int Semester = 9501;   // from four weeks before today's week: today's week is week A

// Entries (ID = cell ID), all in the first slot (08:00-08:45) of timetable 9531 unless noted.
constexpr int TuesdayEntry = 9561;          // cycle day 2; its twin 9562 on day 9
constexpr int DatedCellEntry = 9563;        // Wednesday, a permanent entry in a cell dated around today
constexpr int FailingEntry = 9564;          // Friday, class 9523: the test trigger refuses its insert
constexpr int OddClassEntry = 9565;         // Monday, class text "K95'21"
constexpr int LockedEntry = 9567;           // Sunday, locked itself
constexpr int LockedTimetableEntry = 9571;  // Saturday, in the locked timetable 9532
// Lessons (class 9522, another subject: never drawn on an entry).
constexpr int TuesdayLesson = 9581;     // hers, Tuesday 08:00-08:45
constexpr int ColleaguesLesson = 9582;  // the colleague's, Wednesday 09:55-10:40, she an additional teacher
constexpr int TodaysLesson = 9583;      // hers, today 09:00-09:45

class CalendarMovesDb : public RegisterWindowTest {
protected:
    void SetUp() override {
        RegisterWindowTest::SetUp();
        RegisterLessonCalendarForRegisterWindow(State);
        Today = TDateTime::FromDate(QDate::fromString(Value("SELECT CURDATE()"), Qt::ISODate));
        ASSERT_GT(Today.Val(), 0);
        TDateTime::SetClock(QDateTime(Today.Date(), QTime(12, 0)));
        Monday = CalendarWeek::WeekOf(Today).Monday;
        ASSERT_TRUE(AddRows());
        Seam.emplace();
        SignIn(Teacher, false);
    }
    void TearDown() override {
        Seam.reset();
        Sql(
            QStringLiteral("DROP TRIGGER IF EXISTS vesmar_test_entry_fails;"
                           "DELETE FROM am_sem_tvark_det_klasmokt WHERE TvarkDetID IN "
                           "(SELECT ID FROM am_sem_tvark_det WHERE TvarkID IN (9531, 9532));"
                           "DELETE FROM am_sem_tvark_det WHERE TvarkID IN (9531, 9532);"
                           "DELETE FROM pam_faktas_papildomi_mokytojai WHERE PamokosID BETWEEN 9581 AND 9584;"
                           "DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID BETWEEN 9581 AND 9584;"
                           "DELETE FROM pam_faktas WHERE ID BETWEEN 9581 AND 9584;"
                           "UPDATE params SET DaysToEditLessons = 0 WHERE ID = 1;"));
        TDateTime::ClearClock();
        RegisterWindowTest::TearDown();
    }

    bool AddRows() const {
        const auto d = [&](int offset) { return Global::SqlDate(Monday + offset); };
        const auto today = Global::SqlDate(Today);
        return Sql(
            QStringLiteral(
                "REPLACE INTO am (ID, Pavadinimas) VALUES (99, 'Bandymų metai');"
                "REPLACE INTO am_sem (ID, MetaiID, DataNuo, DataIki) VALUES (9501, 99, '%1', '%2');"
                "UPDATE params SET Kl_05 = '5', DaysToEditLessons = 0 WHERE ID = 1;"
                "REPLACE INTO mokytojai (ID, Trumpinys, Vardas, Pavarde, Admin) VALUES "
                "(9951, 'MOK', 'Ona', 'Mokytoja', 0), (9952, 'KOL', 'Petras', 'Kolega', 0);"
                "REPLACE INTO disciplinos (ID, Trumpinys) VALUES (9851, 'Mat'), (9852, 'Fiz');"
                "REPLACE INTO am_sem_pamokulaikas (ID, SemestrasID, EilesNr, Pradzia, Pabaiga) VALUES "
                "(9511, 9501, 1, '08:00', '08:45'), (9512, 9501, 2, '09:00', '09:45'), "
                "(9513, 9501, 3, '09:55', '10:40');"
                "REPLACE INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas) VALUES "
                "(9521, 9501, 5, 'a'), (9522, 9501, 5, 'b'), (9523, 9501, 5, 'c');"
                "REPLACE INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas, ArUzrakintas) "
                "VALUES (9531, 9501, '%1', '%2', 'Pagrindinis', 0), (9532, 9501, '%1', '%2', 'Senas', 1);"
                "REPLACE INTO am_sem_tvarkobj (ID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, "
                "UzsiemimoTipasID) VALUES (9541, 9501, 5, 9851, 0, 1);"
                "INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID, GaliojaNuo, "
                "GaliojaIki) VALUES (9561, 9531, 2, 9511, 9541, '0001-01-01', '0001-01-01'), "
                "(9562, 9531, 9, 9511, 9541, '0001-01-01', '0001-01-01'), "
                "(9563, 9531, 3, 9511, 9541, '%3', '%4'), (9564, 9531, 5, 9511, 9541, '0001-01-01', "
                "'0001-01-01'), (9565, 9531, 1, 9511, 9541, '0001-01-01', '0001-01-01'), "
                "(9567, 9531, 7, 9511, 9541, '0001-01-01', '0001-01-01'), "
                "(9571, 9532, 6, 9511, 9541, '0001-01-01', '0001-01-01');"
                "INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, KlasesGrupesID, KlasesID, "
                "ArUzrakintas) VALUES (9561, 9561, 9951, 'K9521', 9521, 0), (9562, 9562, 9951, 'K9521', 9521, 0), "
                "(9563, 9563, 9951, 'K9521', 9521, 0), (9564, 9564, 9951, 'K9523', 9523, 0), "
                "(9565, 9565, 9951, 'K95''21', 9521, 0), (9567, 9567, 9951, 'K9521', 9521, 1), "
                "(9571, 9571, 9951, 'K9521', 9521, 0);"
                "REPLACE INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                "PavaduotasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) VALUES "
                "(9581, 9501, '%5', 9511, '08:00', '08:45', 9951, NULL, 5, 9852, 0, 1), "
                "(9582, 9501, '%6', 9513, '09:55', '10:40', 9952, NULL, 5, 9852, 0, 1), "
                "(9583, 9501, '%7', 9512, '09:00', '09:45', 9951, NULL, 5, 9852, 0, 1);"
                "REPLACE INTO pam_faktas_klasesgrupes (ID, PamokosID, Klase, RecID, RecTikslineKlase, "
                "RecPavadinimas) VALUES (9581, 9581, 1, 9522, 5, 'b'), (9582, 9582, 1, 9522, 5, 'b'), "
                "(9583, 9583, 1, 9522, 5, 'b');"
                "REPLACE INTO pam_faktas_papildomi_mokytojai (PamokosID, MokytojoID) VALUES (9582, 9951);")
                .arg(d(-28), d(60), d(-7), d(20), d(1), d(2), today));
    }

    // The register window of the teacher on the calendar tab, shown so that the planner has its
    // size, with the detailed axis of five minutes (every row from 08:00 to 10:40, moves allowed).
    std::unique_ptr<TFormDienynas> OpenCalendar(bool detailed = true, int teacher = Teacher, int semester = Semester) {
        Settings->UseCurrentSemesterInDienynai = true;
        auto form = Open<TFormDienynas>(teacher, semester, false);
        form->resize(1200, 1000);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->AdvPageControl1->setCurrentWidget(form->AdvTabSheetCalendar);
        if (detailed) UseDetailedAxis(*form);
        return form;
    }
    static void UseDetailedAxis(TFormDienynas& form) {
        form.EdDetalusLaikasSk->setText(QStringLiteral("5"));
        form.Ch_DetalusLaikas->click();
        EXPECT_EQ(form.Planner1->timeList().value(1), QTime(8, 5));
        EXPECT_TRUE(form.ShowBreaksAndWindows());
    }

    PlannerItem* ItemOf(const TFormDienynas& form, const std::function<bool(const LessonEventItem&)>& match) const {
        for (PlannerItem* item : form.Planner1->items())
            if (item->Key > 0 && match(State.DisplayedRecords.at(static_cast<size_t>(item->Key - 1)))) return item;
        return nullptr;
    }
    PlannerItem* Lesson(const TFormDienynas& form, int id) const {
        return ItemOf(form, [&](const LessonEventItem& r) { return r.Tipas == "FAKTAS" && r.ID == id; });
    }
    PlannerItem* Entry(const TFormDienynas& form, int id) const {
        return ItemOf(form, [&](const LessonEventItem& r) { return r.Tipas == "TVARKARASTIS" && r.KlasMoktID == id; });
    }
    PlannerItem* EntryOfDay(const TFormDienynas& form, int cycleDay) const {
        return ItemOf(form, [&](const LessonEventItem& r) {
            return r.Tipas == "TVARKARASTIS" && r.SavaitesDiena == cycleDay && r.DisciplinaID == 9851;
        });
    }

    // The row of the axis that starts at the time.
    static int Row(const TFormDienynas& form, QTime time) { return form.Planner1->timeList().indexOf(time); }
    static void DragFromTo(const TFormDienynas& form, const QPoint& from, const QPoint& to) {
        QWidget* view = form.Planner1->viewport();
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QTest::mouseMove(view, (from + to) / 2);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    }
    // Drags the item by its first row to the day (0 = Monday) with its start at the time.
    static void Move(const TFormDienynas& form, const PlannerItem* item, int position, QTime start) {
        ASSERT_TRUE(item);
        const QRect rect = form.Planner1->itemRect(item);
        DragFromTo(form, QPoint(rect.center().x(), rect.top() + 7),
                   form.Planner1->cellRect(position, Row(form, start)).center());
    }
    // Drags the item's bottom edge to the time.
    static void StretchTo(const TFormDienynas& form, const PlannerItem* item, QTime end) {
        ASSERT_TRUE(item);
        const QRect rect = form.Planner1->itemRect(item);
        DragFromTo(form, QPoint(rect.center().x(), rect.bottom() - 1),
                   QPoint(rect.center().x(), form.Planner1->cellRect(item->Position, Row(form, end)).top() + 1));
    }
    // Drags the item's top edge to the time.
    static void StretchTopTo(const TFormDienynas& form, const PlannerItem* item, QTime start) {
        ASSERT_TRUE(item);
        const QRect rect = form.Planner1->itemRect(item);
        DragFromTo(form, QPoint(rect.center().x(), rect.top() + 1),
                   QPoint(rect.center().x(), form.Planner1->cellRect(item->Position, Row(form, start)).top() + 1));
    }
    static void Save(const TFormDienynas& form) {
        QTest::mouseClick(form.AdvGlowButtonSaveLessonCalendar, Qt::LeftButton);
    }

    // Texts of the messages shown since the last call, each as its number where it is one.
    static QStringList Shown() {
        QStringList texts;
        for (const auto& shown : MessageBoxSeam::TakeShown()) {
            QString text = shown.Text;
            for (int number : {385, 421, 422})
                if (shown.Text == Lng(number)) text = QString::number(number);
            texts << text + QStringLiteral("/") + QString::number(shown.Kind);
        }
        return texts;
    }
    static QString StoredLesson(int id) {
        return Value(QStringLiteral("SELECT CONCAT(Data, ' ', EilesNr, ' ', Pradzia, '-', Pabaiga) FROM pam_faktas "
                                    "WHERE ID = %1")
                         .arg(id));
    }
    // The unlocked entries of class 9521 or 9523 of the timetable: "day slot start-end from..to", by day.
    static std::string Entries() {
        const QString list = Value(QStringLiteral(
            "SELECT IFNULL(GROUP_CONCAT(CONCAT(d.SavaitesDiena, ' ', d.PamokosNr, ' ', IFNULL(LEFT(m.Pradzia, 5), "
            "'NULL'), "
            "'-', IFNULL(LEFT(m.Pabaiga, 5), 'NULL'), ' ', m.GaliojaNuo, '..', m.GaliojaIki) "
            "ORDER BY d.SavaitesDiena, d.PamokosNr SEPARATOR '|'), '') FROM am_sem_tvark_det_klasmokt m "
            "JOIN am_sem_tvark_det d ON d.ID = m.TvarkDetID WHERE d.TvarkID = 9531 AND m.ArUzrakintas = 0 AND "
            "m.KlasesGrupesID IN ('K9521', 'K9523')"));
        return list.toStdString();
    }
    static std::string Rows(const QStringList& rows) { return rows.join('|').toStdString(); }
    static QString EntryRow(int id) {
        return Value(QStringLiteral("SELECT CONCAT(ID, ' ', TvarkDetID, ' ', IFNULL(Pradzia, 'NULL')) FROM "
                                    "am_sem_tvark_det_klasmokt WHERE ID = %1")
                         .arg(id));
    }
    // Every entry of the timetable shown (locked ones too): "ID day slot start-end lock", by ID.
    static std::string StoredEntries() {
        return Value(QStringLiteral(
                         "SELECT IFNULL(GROUP_CONCAT(CONCAT_WS(' ', m.ID, d.SavaitesDiena, d.PamokosNr, "
                         "CONCAT(IFNULL(LEFT(m.Pradzia, 5), 'NULL'), '-', IFNULL(LEFT(m.Pabaiga, 5), 'NULL')), "
                         "m.ArUzrakintas) ORDER BY m.ID SEPARATOR '|'), '') FROM am_sem_tvark_det_klasmokt m JOIN "
                         "am_sem_tvark_det d ON d.ID = m.TvarkDetID WHERE d.TvarkID = 9531"))
            .toStdString();
    }
    static void SetEditDays(int days) {
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE params SET DaysToEditLessons = %1 WHERE ID = 1;").arg(days)));
    }
    // The program's main connection through a proxy of the test's own, which a fault test cuts.
    void RouteThroughProxy() {
        Proxy = std::make_unique<testenv::TcpProxy>(registertest::DemoDb().Host, registertest::DemoDb().Port);
        ASSERT_TRUE(Proxy->IsListening());
        Main = Connect(Proxy->Port());
        ASSERT_TRUE(Main);
        App().MainConnection = Main.get();
    }
    QString Day(int offset) const { return Global::SqlDate(Monday + offset); }
    static QString Permanent() { return QStringLiteral("0001-01-01..0001-01-01"); }

    TLessonCalendarState State;
    TDateTime Today;
    TDateTime Monday;
    std::optional<MessageBoxSeam::InterceptScope> Seam;
    std::unique_ptr<testenv::TcpProxy> Proxy;  // outlives the connection through it
};

TEST_F(CalendarMovesDb, MovesAreRefusedWhileTheAxisHidesBreaksOrTheItemIsLockedAndTheWeeksMovesGo) {
    auto form = OpenCalendar(false);
    ASSERT_FALSE(form->ShowBreaksAndWindows()) << "both drop options ticked at first";
    // Refused while a box hides breaks or free periods; the first refusal says why, the next
    // ones snap back without a word.
    for (const QStringList& told : {QStringList{Lng(880) + "/0"}, QStringList{}}) {
        PlannerItem* lesson = Lesson(*form, TuesdayLesson);
        ASSERT_TRUE(lesson);
        const QRect rect = form->Planner1->itemRect(lesson);
        const int column = form->Planner1->cellRect(2, 0).x() - form->Planner1->cellRect(1, 0).x();
        DragFromTo(*form, rect.center(), rect.center() + QPoint(2 * column, 0));
        lesson = Lesson(*form, TuesdayLesson);
        ASSERT_TRUE(lesson);
        EXPECT_EQ(lesson->Position, 1) << "snapped back";
        EXPECT_EQ(lesson->Caption, QStringLiteral("08:00 - 08:45"));
        EXPECT_EQ(State.ChangedItemIds.Count(), 0);
        EXPECT_EQ(Shown(), told);
    }

    UseDetailedAxis(*form);
    for (const int locked : {LockedTimetableEntry, LockedEntry}) {
        SCOPED_TRACE(locked);
        Move(*form, Lesson(*form, TuesdayLesson), 3, QTime(9, 0));
        ASSERT_TRUE(Lesson(*form, TuesdayLesson));
        EXPECT_EQ(Lesson(*form, TuesdayLesson)->Caption, QStringLiteral("09:00 - 09:45 *"));
        ASSERT_EQ(State.ChangedItemIds.Count(), 1);
        const PlannerItem* entry = Entry(*form, locked);
        ASSERT_TRUE(entry);
        const int position = entry->Position;
        Move(*form, entry, position, QTime(9, 0));
        ASSERT_TRUE(Entry(*form, locked));
        EXPECT_EQ(Entry(*form, locked)->Start, QTime(8, 0));
        ASSERT_TRUE(Lesson(*form, TuesdayLesson));
        EXPECT_EQ(Lesson(*form, TuesdayLesson)->Position, 1) << "the earlier move is gone too";
        EXPECT_EQ(Lesson(*form, TuesdayLesson)->Caption, QStringLiteral("08:00 - 08:45"));
        EXPECT_EQ(State.ChangedItemIds.Count(), 0);
    }
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{});
    EXPECT_EQ(StoredLesson(TuesdayLesson), Day(1) + " 9511 08:00:00-08:45:00");
}

// The save button and the 14-day box are usable exactly while moves are, from the first drawing
// on; the detailed axis keeps both drop boxes disabled, also when the semester box changes.
TEST_F(CalendarMovesDb, TheCalendarsBoxesAndButtonsFollowTheMoveRuleFromTheFirstDrawing) {
    auto form = OpenCalendar(false);
    const auto states = [&] {
        QStringList boxes;
        for (const QAbstractButton* box : std::initializer_list<const QAbstractButton*>{
                 form->Ch_NerodytiPertr, form->Ch_NerodytiLangu, form->Ch_DetalusLaikas, form->Ch_14DFormat,
                 form->AdvGlowButtonSaveLessonCalendar})
            boxes << box->objectName() + (box->isChecked() ? "+" : "-") + (box->isEnabled() ? "" : " disabled");
        return boxes.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(states(),
              "Ch_NerodytiPertr+ Ch_NerodytiLangu+ Ch_DetalusLaikas- Ch_14DFormat- disabled "
              "AdvGlowButtonSaveLessonCalendar- disabled");
    form->Ch_NerodytiPertr->click();
    EXPECT_EQ(states(),
              "Ch_NerodytiPertr- Ch_NerodytiLangu+ Ch_DetalusLaikas- Ch_14DFormat- disabled "
              "AdvGlowButtonSaveLessonCalendar- disabled");
    form->Ch_NerodytiLangu->click();
    EXPECT_EQ(states(),
              "Ch_NerodytiPertr- Ch_NerodytiLangu- Ch_DetalusLaikas- Ch_14DFormat- "
              "AdvGlowButtonSaveLessonCalendar-");
    form->Ch_NerodytiLangu->click();
    UseDetailedAxis(*form);
    const std::string detailed =
        "Ch_NerodytiPertr- disabled Ch_NerodytiLangu+ disabled Ch_DetalusLaikas+ Ch_14DFormat- "
        "AdvGlowButtonSaveLessonCalendar-";
    EXPECT_EQ(states(), detailed);
    form->ChPagalSemestra->click();
    form->ChPagalSemestra->click();
    EXPECT_EQ(states(), detailed) << "the semester box ticked again leaves the free-periods box disabled";
    EXPECT_TRUE(form->ShowBreaksAndWindows());
}

TEST_F(CalendarMovesDb, AHeldLessonTakesItsNewDateSlotAndTimesWhenSaved) {
    auto form = OpenCalendar();
    Move(*form, Lesson(*form, TuesdayLesson), 3, QTime(9, 0));
    ASSERT_TRUE(Lesson(*form, TuesdayLesson));
    EXPECT_EQ(Lesson(*form, TuesdayLesson)->Caption, QStringLiteral("09:00 - 09:45 *"));
    EXPECT_EQ(StoredLesson(TuesdayLesson), Day(1) + " 9511 08:00:00-08:45:00") << "nothing written before the save";
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    EXPECT_EQ(StoredLesson(TuesdayLesson), Day(3) + " 9512 09:00:00-09:45:00");
    ASSERT_TRUE(Lesson(*form, TuesdayLesson));
    EXPECT_EQ(Lesson(*form, TuesdayLesson)->Position, 3);
    EXPECT_EQ(Lesson(*form, TuesdayLesson)->Caption, QStringLiteral("09:00 - 09:45")) << "drawn again";

    StretchTo(*form, Lesson(*form, TuesdayLesson), QTime(9, 40));
    ASSERT_TRUE(Lesson(*form, TuesdayLesson));
    EXPECT_EQ(Lesson(*form, TuesdayLesson)->Caption, QStringLiteral("09:00 - 09:40 *"));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    EXPECT_EQ(StoredLesson(TuesdayLesson), Day(3) + " 9512 09:00:00-09:40:00");

    // 08:50 lies in the break: no slot holds it.
    Move(*form, Lesson(*form, TuesdayLesson), 3, QTime(8, 50));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"422/1"});
    EXPECT_EQ(StoredLesson(TuesdayLesson), Day(3) + " 9512 09:00:00-09:40:00");
}

// Rights are those of now: the office switches the teacher off, or removes her row, while her
// calendar is open. Her moves of a lesson and of a timetable entry are refused at the save with the
// switched-off account's text; the lesson, the entries and their twins stay where they were.
TEST_F(CalendarMovesDb, MovesOfATeacherSwitchedOffOrRemovedMeanwhileAreRefusedAtTheSave) {
    const QString refused = Lng(Global::TeacherSwitchedOffText) + QStringLiteral("/1");
    for (const auto& office : testenv::SwitchOffOrRemove(9951)) {
        SCOPED_TRACE(office.What);
        auto form = OpenCalendar();
        const QString lesson = StoredLesson(TuesdayLesson);
        const std::string entries = StoredEntries();
        ASSERT_TRUE(Sql(office.Sql));
        Move(*form, Lesson(*form, TuesdayLesson), 3, QTime(9, 0));
        Save(*form);
        EXPECT_EQ(Shown(), QStringList{refused}) << "lesson";
        Move(*form, Entry(*form, TuesdayEntry), 3, QTime(9, 0));
        Save(*form);
        EXPECT_EQ(Shown(), QStringList{refused}) << "entry";
        EXPECT_EQ(StoredLesson(TuesdayLesson), lesson);
        EXPECT_EQ(StoredEntries(), entries);
        ASSERT_TRUE(
            Sql(QStringLiteral("REPLACE INTO mokytojai (ID, Trumpinys, Vardas, Pavarde, Admin) VALUES "
                               "(9951, 'MOK', 'Ona', 'Mokytoja', 0);")));
    }
}

// A save with the server out of reach stores nothing and says it failed; once the server is
// back the move is saved.
TEST_F(CalendarMovesDb, ASaveWithTheServerOutOfReachStoresNothingAndTheNextSaveStoresTheMove) {
    ASSERT_NO_FATAL_FAILURE(RouteThroughProxy());
    auto form = OpenCalendar();
    Move(*form, Lesson(*form, TuesdayLesson), 3, QTime(9, 0));
    faults::Arm(faults::Unreachable, *Proxy);
    Save(*form);
    const QStringList failed = Shown();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].endsWith("/1")) << qPrintable(failed[0]);
    EXPECT_EQ(StoredLesson(TuesdayLesson), Day(1) + " 9511 08:00:00-08:45:00");

    // The week the save drew again could not be read; the refresh button reads it once the server
    // is back, and the move is made again.
    Proxy->SetRefuseNew(false);
    form->AdvGlowButtonRefreshLessonCalendar->click();
    Move(*form, Lesson(*form, TuesdayLesson), 3, QTime(9, 0));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    EXPECT_EQ(StoredLesson(TuesdayLesson), Day(3) + " 9512 09:00:00-09:45:00");
}

// In 7-day form an entry and its twin in the other week are one move: the connection lost once
// the first of them has moved inside the save (both new cells made, one old entry gone) leaves
// both where they were; the teacher is told, and the next save moves both.
TEST_F(CalendarMovesDb, AnEntryAndItsTwinMoveTogetherOrNotAtAllWhenTheConnectionIsLost) {
    ASSERT_NO_FATAL_FAILURE(RouteThroughProxy());
    const std::string before = Entries();
    auto form = OpenCalendar();
    Move(*form, Entry(*form, TuesdayEntry), 3, QTime(9, 0));
    {
        const auto peek = Connect(registertest::DemoDb().Port);
        ASSERT_TRUE(peek);
        ASSERT_EQ(peek->ExecSQL("SET SESSION TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"), 0);
        // The first old entry's deletion goes through; its answer is held.
        const auto armed = faults::Arm(faults::AfterStored, *Proxy, "DELETE FROM am_sem_tvark_det_klasmokt", [&] {
            return peek->SelectInt(
                       "SELECT (SELECT COUNT(*) FROM am_sem_tvark_det_klasmokt WHERE ID IN (9561, 9562)) < 2 "
                       "AND (SELECT COUNT(*) FROM am_sem_tvark_det WHERE TvarkID = 9531 AND PamokosNr = 9512 "
                       "AND SavaitesDiena IN (4, 11)) = 2") == 1;
        });
        Save(*form);
        ASSERT_TRUE(armed->Landed());
    }
    Main->ExecSQL("DO 0");  // a cut that came after the save's last exchange is found here
    const QStringList failed = Shown();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0], "422/1");
    EXPECT_EQ(Entries(), before) << "neither week's entry moved";
    EXPECT_NE(EntryRow(TuesdayEntry), "");
    EXPECT_NE(EntryRow(TuesdayEntry + 1), "");

    form->AdvGlowButtonRefreshLessonCalendar->click();
    Move(*form, Entry(*form, TuesdayEntry), 3, QTime(9, 0));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    EXPECT_EQ(Entries(), Rows(QStringList{"3 9511 NULL-NULL " + Permanent(), "4 9512 NULL-NULL " + Permanent(),
                                          "5 9511 NULL-NULL " + Permanent(), "11 9512 NULL-NULL " + Permanent()}));
    EXPECT_EQ(EntryRow(TuesdayEntry), "");
    EXPECT_EQ(EntryRow(TuesdayEntry + 1), "");
}

// A move whose answer was lost once the server had stored it: a held lesson's (its one statement)
// and an entry's with its twin (their transaction's COMMIT). The new session finds the move stored
// as written, the calendar draws it there, and the teacher is told it was stored (974), not that
// it failed.
TEST_F(CalendarMovesDb, AMoveWhoseAnswerWasLostIsFoundStoredDrawnAndToldSo) {
    ASSERT_NO_FATAL_FAILURE(RouteThroughProxy());
    const std::string entriesMoved =
        Rows(QStringList{"3 9511 NULL-NULL " + Permanent(), "4 9512 NULL-NULL " + Permanent(),
                         "5 9511 NULL-NULL " + Permanent(), "11 9512 NULL-NULL " + Permanent()});
    const struct {
        const char* What;
        const char* Statement;
        std::function<PlannerItem*(const TFormDienynas&)> Dragged, Drawn;
        std::function<bool()> Moved;
    } moves[] = {
        {"a lesson", "UPDATE pam_faktas SET", [this](const TFormDienynas& f) { return Lesson(f, TuesdayLesson); },
         [this](const TFormDienynas& f) { return Lesson(f, TuesdayLesson); },
         [this] { return StoredLesson(TuesdayLesson) == Day(3) + " 9512 09:00:00-09:45:00"; }},
        {"an entry and its twin", "COMMIT", [this](const TFormDienynas& f) { return Entry(f, TuesdayEntry); },
         [this](const TFormDienynas& f) { return EntryOfDay(f, 4); }, [&] { return Entries() == entriesMoved; }},
    };
    auto form = OpenCalendar();
    for (const auto& move : moves) {
        SCOPED_TRACE(move.What);
        Move(*form, move.Dragged(*form), 3, QTime(9, 0));
        {
            const auto armed = faults::Arm(faults::AfterStored, *Proxy, move.Statement, move.Moved);
            Save(*form);
            ASSERT_TRUE(armed->Landed());
        }
        EXPECT_EQ(Shown(), QStringList{Lng(UnansweredChange::StoredText) + "/0"});
        EXPECT_TRUE(move.Moved()) << "stored once, as moved";
        const PlannerItem* drawn = move.Drawn(*form);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->Position, 3);
        EXPECT_FALSE(drawn->Caption.endsWith('*')) << "drawn as stored";
    }
}

// The server ended the idle session before the save (a restart, an administrator, a time-out):
// the save connects again first and moves the entry and its twin at the first click.
TEST_F(CalendarMovesDb, ASaveAfterTheServerEndedTheSessionConnectsAgainAndMovesTheEntries) {
    auto form = OpenCalendar();
    Move(*form, Entry(*form, TuesdayEntry), 3, QTime(9, 0));
    ASSERT_TRUE(faults::EndSessionOnServer(registertest::DemoDb(), *Main));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    EXPECT_EQ(Entries(), Rows(QStringList{"3 9511 NULL-NULL " + Permanent(), "4 9512 NULL-NULL " + Permanent(),
                                          "5 9511 NULL-NULL " + Permanent(), "11 9512 NULL-NULL " + Permanent()}));
}

TEST_F(CalendarMovesDb, AnEntryMovesWithItsTwinInSevenDayFormAndAloneInFourteenDayForm) {
    auto form = OpenCalendar();
    const QString wednesday = "3 9511 NULL-NULL " + Permanent();  // its cell carries the dates
    const QString friday = "5 9511 NULL-NULL " + Permanent();
    ASSERT_EQ(Entries(), Rows(QStringList{"2 9511 NULL-NULL " + Permanent(), wednesday, friday,
                                          "9 9511 NULL-NULL " + Permanent()}));
    // Onto the second slot's own times: no times of its own; still permanent.
    Move(*form, Entry(*form, TuesdayEntry), 3, QTime(9, 0));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    EXPECT_EQ(Entries(), Rows(QStringList{wednesday, "4 9512 NULL-NULL " + Permanent(), friday,
                                          "11 9512 NULL-NULL " + Permanent()}));
    EXPECT_EQ(EntryRow(TuesdayEntry), "") << "the old rows went";
    EXPECT_EQ(EntryRow(TuesdayEntry + 1), "");

    // Week B in 14-day form: the Thursday entry (day 11) to Friday at other times, day 12.
    form->Ch_14DFormat->click();
    form->Planner1->nextClicked();
    Move(*form, EntryOfDay(*form, 11), 4, QTime(8, 5));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    EXPECT_EQ(Entries(), Rows(QStringList{wednesday, "4 9512 NULL-NULL " + Permanent(), friday,
                                          "12 9511 08:05-08:50 " + Permanent()}));
    // A change in its own cell meets the entry itself: updated in place, nothing deleted.
    const QString id = Value(
        "SELECT m.ID FROM am_sem_tvark_det_klasmokt m JOIN am_sem_tvark_det d ON d.ID = "
        "m.TvarkDetID WHERE d.TvarkID = 9531 AND d.SavaitesDiena = 12");
    StretchTo(*form, EntryOfDay(*form, 12), QTime(8, 45));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    EXPECT_EQ(Entries(),
              Rows({wednesday, "4 9512 NULL-NULL " + Permanent(), friday, "12 9511 08:05-08:45 " + Permanent()}));
    EXPECT_EQ(Value("SELECT m.ID FROM am_sem_tvark_det_klasmokt m JOIN am_sem_tvark_det d ON d.ID = m.TvarkDetID "
                    "WHERE d.TvarkID = 9531 AND d.SavaitesDiena = 12"),
              id);
}

TEST_F(CalendarMovesDb, AnEntryTakesItsCellsDatesAndAFailedInsertLeavesItAsItWas) {
    // The server refuses every entry insert of class 9523.
    ASSERT_TRUE(
        Sql("DELIMITER //\nCREATE TRIGGER vesmar_test_entry_fails BEFORE INSERT ON am_sem_tvark_det_klasmokt "
            "FOR EACH ROW BEGIN IF NEW.KlasesGrupesID = 'K9523' THEN SIGNAL SQLSTATE '45000' SET "
            "MESSAGE_TEXT = 'refused'; END IF; END//\nDELIMITER ;\n"));
    auto form = OpenCalendar();
    Move(*form, Entry(*form, DatedCellEntry), 2, QTime(9, 0));
    Move(*form, Entry(*form, FailingEntry), 4, QTime(9, 0));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"421/1"});
    EXPECT_EQ(Entries(),
              Rows(QStringList{"2 9511 NULL-NULL " + Permanent(), "3 9512 NULL-NULL " + Day(-7) + ".." + Day(20),
                               "5 9511 NULL-NULL " + Permanent(), "9 9511 NULL-NULL " + Permanent()}));
    EXPECT_EQ(EntryRow(FailingEntry), "9564 9564 NULL");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM am_sem_tvark_det WHERE TvarkID = 9531 AND SavaitesDiena = 5 AND "
                    "PamokosNr = 9512"),
              "1")
        << "the cell made before the entry stays";
}

TEST_F(CalendarMovesDb, MovesTheTeacherMayNotMakeAndEntriesGoneMeanwhileAreFailures) {
    auto form = OpenCalendar();
    // Refused: her drag of the colleague's lesson (she is an additional teacher), her lesson of
    // today to the day of the week farthest from today outside the edit window, an entry whose
    // class text is not of the stored form.
    const int farthest = Today.Date().dayOfWeek() <= 3 ? 6 : 0;
    SetEditDays(static_cast<int>(std::abs(Monday.Val() + farthest - Today.Val())) - 1);
    Move(*form, Lesson(*form, ColleaguesLesson), 3, QTime(9, 55));
    Move(*form, Lesson(*form, TodaysLesson), farthest, QTime(9, 55));
    Move(*form, Entry(*form, OddClassEntry), 0, QTime(9, 0));
    ASSERT_EQ(State.ChangedItemIds.Count(), 3);
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"422/1"}) << "one box, nothing else";
    EXPECT_EQ(StoredLesson(ColleaguesLesson), Day(2) + " 9513 09:55:00-10:40:00");
    EXPECT_EQ(StoredLesson(TodaysLesson), Global::SqlDate(Today) + " 9512 09:00:00-09:45:00");
    EXPECT_EQ(EntryRow(OddClassEntry), "9565 9565 NULL");
    SetEditDays(0);

    // A colleague in her calendar moves none of her entries; an administrator does.
    SignIn(Colleague, false);
    Move(*form, Entry(*form, TuesdayEntry), 1, QTime(9, 0));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"422/1"});
    EXPECT_EQ(EntryRow(TuesdayEntry), "9561 9561 NULL");
    SignIn(Admin, true);
    Move(*form, Entry(*form, TuesdayEntry), 1, QTime(9, 0));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    EXPECT_EQ(Entries(), Rows({"2 9512 NULL-NULL " + Permanent(), "3 9511 NULL-NULL " + Permanent(),
                               "5 9511 NULL-NULL " + Permanent(), "9 9512 NULL-NULL " + Permanent()}));

    // An entry deleted by another client before the save: not everything was saved.
    SignIn(Teacher, false);
    Move(*form, Lesson(*form, TuesdayLesson), 3, QTime(9, 0));
    Move(*form, Entry(*form, FailingEntry), 4, QTime(9, 0));
    ASSERT_TRUE(Sql("DELETE FROM am_sem_tvark_det_klasmokt WHERE ID = 9564;"));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"421/1"});
    EXPECT_EQ(StoredLesson(TuesdayLesson), Day(3) + " 9512 09:00:00-09:45:00");
}

// The demo's substitution: Grigas' entry (807/808 in semester 3, + 50 in semester 4; Monday, slot
// 6) substitutes Vaičiulienė's (805/806; a week of the cycle shows one of each pair). A drag of
// either, in its teacher's calendar, is refused with 820 and drawn back; nothing is written, and
// both calendars still show the substitution.
TEST_F(CalendarMovesDb, EntriesOfASubstitutionAreNotMovedAndBothCalendarsKeepIt) {
    const int semester = CurrentSemester();
    if (semester == 0) GTEST_SKIP() << "today lies in no semester of the demo's year";
    const int offset = semester == 4 ? 50 : 0;
    const QString rows = QStringLiteral(
                             "SELECT GROUP_CONCAT(CONCAT_WS(' ', m.ID, d.SavaitesDiena, d.PamokosNr, IFNULL(m.Pradzia, "
                             "'-'), IFNULL(m.PavaduojaKlasmoktID, '-')) ORDER BY m.ID SEPARATOR '|') FROM "
                             "am_sem_tvark_det_klasmokt m JOIN am_sem_tvark_det d ON d.ID = m.TvarkDetID WHERE m.ID "
                             "BETWEEN %1 AND %2")
                             .arg(805 + offset)
                             .arg(808 + offset);
    const QString stored = Value(rows);
    ASSERT_EQ(stored.count(QStringLiteral("|")), 3) << stored.toStdString();
    // The items as drawn; a text line's "; "-joined list (a lesson's files) in the order of the
    // names, which the server joins in whatever order it reads them.
    const auto drawn = [](const TFormDienynas& form) {
        QStringList items;
        for (const PlannerItem* item : form.Planner1->items()) {
            if (item->Background) continue;
            QStringList lines = item->Text.split(QLatin1Char('\n'));
            for (QString& line : lines) {
                const qsizetype listStart = line.indexOf(QStringLiteral(": ")) + 2;  // after "Failai: "
                QStringList names = line.mid(listStart).split(QStringLiteral("; "));
                names.sort();
                line = line.left(listStart) + names.join(QStringLiteral("; "));
            }
            items << QString::number(item->Position) + " " + item->Caption + " | " + lines.join(QLatin1Char('\n'));
        }
        items.sort();
        return items.join(QLatin1Char('\n')).toStdString();
    };
    const struct {
        unsigned int Teacher;
        int Entry;
        const char* Shows;  // what the entry's text tells of the substitution
    } calendars[] = {{301, 805 + offset, "grigas"}, {801, 807 + offset, "vaiciuliene"}};
    for (const auto& c : calendars) {
        SCOPED_TRACE(c.Teacher);
        SignIn(c.Teacher, false);
        auto form = OpenCalendar(true, static_cast<int>(c.Teacher), semester);
        // The entry and its twin of the other week of the 14-day cycle: this week shows one of them.
        const PlannerItem* entry = Entry(*form, c.Entry);
        if (!entry) entry = Entry(*form, c.Entry + 1);
        ASSERT_TRUE(entry) << "the entry or its twin is drawn in this week";
        EXPECT_TRUE(entry->Text.contains(QString::fromUtf8(c.Shows))) << entry->Text.toStdString();
        const std::string before = drawn(*form);
        Move(*form, entry, entry->Position + 2, QTime(12, 45));
        EXPECT_EQ(Shown(), QStringList{Lng(820) + "/0"});
        EXPECT_EQ(State.ChangedItemIds.Count(), 0);
        EXPECT_EQ(drawn(*form), before) << "drawn back";
        Save(*form);
        EXPECT_EQ(Shown(), QStringList{});
        EXPECT_EQ(Value(rows), stored);
        EXPECT_EQ(drawn(*form), before);
    }
}

// In 7-day form an entry's twin moves with it: a twin that another entry substitutes keeps the
// entry from moving at the drag, as a substituted entry itself does (820). In 14-day form the
// entry moves alone.
TEST_F(CalendarMovesDb, AnEntryWhoseTwinBelongsToASubstitutionIsDrawnBackAtTheDragInSevenDayForm) {
    ASSERT_TRUE(
        Sql("INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID) VALUES "
            "(9572, 9531, 9, 9512, 9541);"
            "INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, KlasesGrupesID, KlasesID, "
            "PavaduojaKlasmoktID) VALUES (9572, 9572, 9952, 'K9521', 9521, 9562);"));
    const std::string before = Entries();
    auto form = OpenCalendar();
    Move(*form, Entry(*form, TuesdayEntry), 3, QTime(9, 0));
    EXPECT_EQ(Shown(), QStringList{Lng(820) + "/0"});
    EXPECT_EQ(State.ChangedItemIds.Count(), 0);
    ASSERT_TRUE(Entry(*form, TuesdayEntry));
    EXPECT_EQ(Entry(*form, TuesdayEntry)->Position, 1) << "drawn back";
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{});
    EXPECT_EQ(Entries(), before);

    form->Ch_14DFormat->click();
    Move(*form, Entry(*form, TuesdayEntry), 3, QTime(9, 0));
    EXPECT_EQ(State.ChangedItemIds.Count(), 1);
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    EXPECT_EQ(EntryRow(TuesdayEntry), "") << "moved";
    EXPECT_EQ(EntryRow(TuesdayEntry + 1), "9562 9562 NULL") << "its twin stays with its substitute";
}

// Another computer links the entry to a substitution after the drag: before the save (its read
// finds the link) or while the save's entry statement waits in the proxy (after that read; the
// old row's delete meets the link). Nothing of the move is stored, the substitution keeps its
// entries, and the calendar says what it says of a drag of a linked entry (820).
TEST_F(CalendarMovesDb, AnEntryLinkedToASubstitutionWhileItsMoveIsSavedStaysWhereItWas) {
    ASSERT_NO_FATAL_FAILURE(RouteThroughProxy());
    const std::string before = StoredEntries();
    const struct {
        const char* What;
        QString Link, Unlink;
    } links[] = {
        {"another entry substitutes it",
         "INSERT INTO am_sem_tvark_det_klasmokt (TvarkDetID, MokytojoID, KlasesGrupesID, KlasesID, "
         "PavaduojaKlasmoktID) VALUES (9561, 9952, 'K9521', 9521, 9561)",
         "DELETE FROM am_sem_tvark_det_klasmokt WHERE PavaduojaKlasmoktID = 9561"},
        {"it substitutes another", "UPDATE am_sem_tvark_det_klasmokt SET PavaduojaKlasmoktID = 9563 WHERE ID = 9561",
         "UPDATE am_sem_tvark_det_klasmokt SET PavaduojaKlasmoktID = NULL WHERE ID = 9561"},
    };
    auto form = OpenCalendar();
    form->Ch_14DFormat->click();
    for (const auto& link : links)
        for (const bool atTheWrite : {false, true}) {
            SCOPED_TRACE(link.What);
            SCOPED_TRACE(atTheWrite ? "linked while the entry statement waits" : "linked before the save");
            Move(*form, Entry(*form, TuesdayEntry), 3, QTime(9, 0));
            ASSERT_EQ(State.ChangedItemIds.Count(), 1);
            if (atTheWrite) {
                bool linked = false;
                {
                    const auto other = faults::Meanwhile(*Proxy, "INSERT INTO am_sem_tvark_det_klasmokt",
                                                         [&] { linked = Sql(link.Link); });
                    Save(*form);
                    ASSERT_TRUE(other->Landed());
                }
                ASSERT_TRUE(linked);
            } else {
                ASSERT_TRUE(Sql(link.Link));
                Save(*form);
            }
            EXPECT_EQ(Shown(), QStringList{Lng(CalendarMoves::SubstitutionEntryText) + "/0"});
            EXPECT_EQ(EntryRow(TuesdayEntry), "9561 9561 NULL") << "in its place";
            ASSERT_TRUE(Sql(link.Unlink));
            EXPECT_EQ(StoredEntries(), before) << "nothing of the move stored";
        }
}

// Another computer locks the timetable, or the moved entry itself, while the save's statement
// waits in the proxy (the drag and the save's read found them unlocked): the statement meets the
// lock. Nothing of the move is stored, neither new times onto the entry in its own cell nor a cell
// made for it, and the calendar says the save failed, as it does for a lock its read finds.
TEST_F(CalendarMovesDb, ALockStoredWhileTheMovesStatementWaitsKeepsEverythingOfTheMoveOut) {
    ASSERT_NO_FATAL_FAILURE(RouteThroughProxy());
    const auto stored = [] {
        return StoredEntries() + " / cells " +
               Value("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM am_sem_tvark_det WHERE TvarkID = 9531").toStdString();
    };
    const std::string before = stored();
    const QString timetableLock = "UPDATE am_sem_tvark SET ArUzrakintas = %1 WHERE ID = 9531";
    const QString entryLock = "UPDATE am_sem_tvark_det_klasmokt SET ArUzrakintas = %1 WHERE ID = 9561";
    const auto stretch = [this](const TFormDienynas& form) {
        StretchTo(form, Entry(form, TuesdayEntry), QTime(8, 30));
    };
    const auto toThursday = [this](const TFormDienynas& form) {
        Move(form, Entry(form, TuesdayEntry), 3, QTime(9, 0));
    };
    const struct {
        const char* What;
        const char* Held;  // the statement the lock comes before
        QString Lock;
        std::function<void(const TFormDienynas&)> Drag;
    } cases[] = {
        {"the timetable locked, a stretch in the entry's own cell", "INSERT INTO am_sem_tvark_det_klasmokt",
         timetableLock, stretch},
        {"the timetable locked, a move into an empty cell", "INSERT INTO am_sem_tvark_det (", timetableLock,
         toThursday},
        {"the entry locked, a stretch in its own cell", "INSERT INTO am_sem_tvark_det_klasmokt", entryLock, stretch},
    };
    auto form = OpenCalendar();
    form->Ch_14DFormat->click();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        c.Drag(*form);
        ASSERT_EQ(State.ChangedItemIds.Count(), 1);
        bool locked = false;
        {
            const auto other = faults::Meanwhile(*Proxy, c.Held, [&] { locked = Sql(c.Lock.arg(1)); });
            Save(*form);
            ASSERT_TRUE(other->Landed());
        }
        ASSERT_TRUE(locked);
        EXPECT_EQ(Shown(), QStringList{"422/1"});
        ASSERT_TRUE(Sql(c.Lock.arg(0)));
        EXPECT_EQ(stored(), before) << "nothing of the move stored";
        form->AdvGlowButtonRefreshLessonCalendar->click();
    }
}

// On the slots' axis an entry of its own times (08:00-08:30 in the slot of 08:00-08:45) is drawn
// over the slot's rows. Moved to another day in those rows it keeps its own times: in 7-day form
// both weeks' entries, in 14-day form the one moved. Moved to another slot it takes that slot's
// times (none of its own).
TEST_F(CalendarMovesDb, AMoveToAnotherDayKeepsTheEntrysOwnTimesAndAnotherSlotGivesItsTimes) {
    ASSERT_TRUE(
        Sql("INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID) VALUES "
            "(9566, 9531, 4, 9511, 9541), (9569, 9531, 11, 9511, 9541), (9570, 9531, 10, 9513, 9541);"
            "INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, KlasesGrupesID, KlasesID, Pradzia, "
            "Pabaiga) VALUES (9566, 9566, 9951, 'K9521', 9521, '08:00', '08:30'), "
            "(9569, 9569, 9951, 'K9521', 9521, '08:00', '08:30'), "
            "(9570, 9570, 9951, 'K9521', 9521, '09:55', '10:20');"));
    auto form = OpenCalendar(false);
    form->Ch_NerodytiPertr->click();
    form->Ch_NerodytiLangu->click();
    ASSERT_TRUE(form->ShowBreaksAndWindows());
    ASSERT_EQ(form->Planner1->timeList(),
              (QList<QTime>{QTime(8, 0), QTime(8, 45), QTime(9, 0), QTime(9, 45), QTime(9, 55), QTime(10, 40)}))
        << "the slots' starts and ends";
    const QStringList others{"2 9511 NULL-NULL " + Permanent(), "3 9511 NULL-NULL " + Permanent(),
                             "5 9511 NULL-NULL " + Permanent(), "9 9511 NULL-NULL " + Permanent()};
    const auto entries = [&](const QStringList& moved) {
        QStringList rows = others + moved;
        std::sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
            return std::make_pair(a.section(' ', 0, 0).toInt(), a.section(' ', 1, 1).toInt()) <
                   std::make_pair(b.section(' ', 0, 0).toInt(), b.section(' ', 1, 1).toInt());
        });
        return Rows(rows);
    };
    const QString week10 = "10 9513 09:55-10:20 " + Permanent();
    // Saturday's entry of the timetable shown (the locked timetable's stands there too).
    const auto saturday = [&] {
        return ItemOf(*form, [](const LessonEventItem& r) {
            return r.Tipas == "TVARKARASTIS" && r.SavaitesDiena == 6 && r.KlasMoktID != LockedTimetableEntry;
        });
    };

    Move(*form, Entry(*form, 9566), 5, QTime(8, 0));
    ASSERT_TRUE(Entry(*form, 9566));
    EXPECT_EQ(Entry(*form, 9566)->Caption.toStdString(), "08:00 - 08:30 * [Pagrindinis]");
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    EXPECT_EQ(Entries(), entries({"6 9511 08:00-08:30 " + Permanent(), "13 9511 08:00-08:30 " + Permanent(), week10}));

    Move(*form, saturday(), 5, QTime(9, 0));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    EXPECT_EQ(Entries(), entries({"6 9512 NULL-NULL " + Permanent(), "13 9512 NULL-NULL " + Permanent(), week10}));

    // Week B in 14-day form: Wednesday's entry (day 10) to Thursday, day 11.
    form->Ch_14DFormat->click();
    form->Planner1->nextClicked();
    Move(*form, Entry(*form, 9570), 3, QTime(9, 55));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    EXPECT_EQ(Entries(), entries({"6 9512 NULL-NULL " + Permanent(), "11 9513 09:55-10:20 " + Permanent(),
                                  "13 9512 NULL-NULL " + Permanent()}));
}

// An entry of its own times 09:05-09:40 on Thursday (and its twin of week B) and a held lesson of
// the same times on Friday, drawn over the 09:00 slot's rows of the slots' axis. A stretch or a
// move writes the edges dragged; the day and an edge not dragged stay as stored now, also where
// another copy of the program changed them after the drawing; a lesson that would then end before
// it starts is not stored.
TEST_F(CalendarMovesDb, AStretchOrAMoveWritesTheEdgesDraggedAndLeavesTheRestAsStoredNow) {
    constexpr int Thursday = 9566;  // its twin 9569 on day 11
    constexpr int FridayLesson = 9584;
    const auto thursday = [](const char* times) {
        return QStringLiteral("4 %1|11 %1").arg(QLatin1String(times)).toStdString();
    };
    const struct {
        const char* Name;
        bool DragsTheLesson;  // else the entry
        void (*Drag)(const TFormDienynas&, const PlannerItem*);
        const char* Meanwhile;  // the other copy's SQL after the drawing, or none
        const char* Said;
        std::string Entries;    // "day slot start-end" of Thursday's entry and its twin
        const char* LessonRow;  // the lesson as stored: "days from Monday, slot start-end"; "" unchecked
    } cases[] = {
        {"the entry's bottom edge: its own start stays", false,
         [](const TFormDienynas& f, const PlannerItem* i) { StretchTo(f, i, QTime(10, 40)); }, nullptr, "385/4",
         thursday("9512 09:05-10:40"), ""},
        {"the entry's top edge: its own end stays", false,
         [](const TFormDienynas& f, const PlannerItem* i) { StretchTopTo(f, i, QTime(8, 45)); }, nullptr, "385/4",
         thursday("9511 08:45-09:40"), ""},
        {"the entry moved to the next slot: both edges dragged", false,
         [](const TFormDienynas& f, const PlannerItem* i) { Move(f, i, 3, QTime(9, 55)); }, nullptr, "385/4",
         thursday("9513 NULL-NULL"), ""},
        {"the entry's bottom edge, its start changed meanwhile", false,
         [](const TFormDienynas& f, const PlannerItem* i) { StretchTo(f, i, QTime(10, 40)); },
         "UPDATE am_sem_tvark_det_klasmokt SET Pradzia = '09:15' WHERE ID IN (9566, 9569)", "385/4",
         thursday("9512 09:15-10:40"), ""},
        {"the lesson's bottom edge, its day and start changed meanwhile", true,
         [](const TFormDienynas& f, const PlannerItem* i) { StretchTo(f, i, QTime(10, 40)); },
         "UPDATE pam_faktas SET Data = Data + INTERVAL 1 DAY, Pradzia = '09:10' WHERE ID = 9584", "385/4",
         thursday("9512 09:05-09:40"), "5 9512 09:10:00-10:40:00"},
        {"the lesson moved meanwhile to start after the new end", true,
         [](const TFormDienynas& f, const PlannerItem* i) { StretchTo(f, i, QTime(9, 55)); },
         "UPDATE pam_faktas SET EilesNr = 9513, Pradzia = '09:55', Pabaiga = '10:40' WHERE ID = 9584", "422/1",
         thursday("9512 09:05-09:40"), "4 9513 09:55:00-10:40:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Sql(
            QStringLiteral("DELETE FROM am_sem_tvark_det_klasmokt WHERE TvarkDetID IN (SELECT ID FROM am_sem_tvark_det "
                           "WHERE TvarkID = 9531 AND SavaitesDiena IN (4, 11));"
                           "DELETE FROM am_sem_tvark_det WHERE TvarkID = 9531 AND SavaitesDiena IN (4, 11);"
                           "INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID) VALUES "
                           "(9566, 9531, 4, 9512, 9541), (9569, 9531, 11, 9512, 9541);"
                           "INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, KlasesGrupesID, "
                           "KlasesID, Pradzia, Pabaiga) VALUES (9566, 9566, 9951, 'K9521', 9521, '09:05', '09:40'), "
                           "(9569, 9569, 9951, 'K9521', 9521, '09:05', '09:40');"
                           "REPLACE INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                           "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) VALUES "
                           "(9584, 9501, '%1', 9512, '09:05', '09:40', 9951, 5, 9852, 0, 1);"
                           "REPLACE INTO pam_faktas_klasesgrupes (ID, PamokosID, Klase, RecID, RecTikslineKlase, "
                           "RecPavadinimas) VALUES (9584, 9584, 1, 9522, 5, 'b');")
                .arg(Day(4))));
        auto form = OpenCalendar(false);
        form->Ch_NerodytiPertr->click();
        form->Ch_NerodytiLangu->click();
        ASSERT_TRUE(form->ShowBreaksAndWindows());
        const PlannerItem* item = c.DragsTheLesson ? Lesson(*form, FridayLesson) : Entry(*form, Thursday);
        ASSERT_TRUE(item);
        ASSERT_EQ(item->Start, QTime(9, 0)) << "drawn from the slot's first row";
        c.Drag(*form, item);
        ASSERT_EQ(State.ChangedItemIds.Count(), 1);
        if (c.Meanwhile) ASSERT_TRUE(Sql(QString::fromLatin1(c.Meanwhile)));
        Save(*form);
        EXPECT_EQ(Shown(), QStringList{c.Said});
        EXPECT_EQ(Value("SELECT GROUP_CONCAT(CONCAT(d.SavaitesDiena, ' ', d.PamokosNr, ' ', IFNULL(LEFT(m.Pradzia, "
                        "5), 'NULL'), '-', IFNULL(LEFT(m.Pabaiga, 5), 'NULL')) ORDER BY d.SavaitesDiena SEPARATOR "
                        "'|') FROM am_sem_tvark_det_klasmokt m JOIN am_sem_tvark_det d ON d.ID = m.TvarkDetID WHERE "
                        "d.TvarkID = 9531 AND d.SavaitesDiena IN (4, 11)")
                      .toStdString(),
                  c.Entries);
        if (*c.LessonRow)
            EXPECT_EQ(Value(QStringLiteral("SELECT CONCAT(DATEDIFF(Data, '%1'), ' ', EilesNr, ' ', Pradzia, '-', "
                                           "Pabaiga) FROM pam_faktas WHERE ID = 9584")
                                .arg(Day(0))),
                      c.LessonRow);
    }
}

// A language switch writes the shown week anew in the new language: with moves waiting for the
// save, where the items stand (the moves kept); without, drawn again.
TEST_F(CalendarMovesDb, ALanguageSwitchWritesTheWeekInTheNewLanguageAtOnce) {
    auto form = OpenCalendar();
    const auto language = [&](const char* code) {
        for (QAction* item : form->KalbaSelect->actions())
            if (item->data().toString() == QLatin1String(code)) return form->LanguageMenuClick(item);
        ADD_FAILURE() << "no language " << code;
    };
    const auto header = [&] { return form->Planner1->headerCaptions().join(QLatin1Char('|')); };
    const QString monday = Lng(280);
    ASSERT_TRUE(header().contains(monday));
    Move(*form, Lesson(*form, TuesdayLesson), 3, QTime(9, 0));
    ASSERT_EQ(State.ChangedItemIds.Count(), 1);

    language("EN-GB");
    EXPECT_TRUE(header().contains(QStringLiteral("Monday"))) << header().toStdString();
    EXPECT_FALSE(header().contains(monday));
    EXPECT_TRUE(form->Planner1->captionHtml().startsWith(Lng(32))) << form->Planner1->captionHtml().toStdString();
    EXPECT_EQ(State.ChangedItemIds.Count(), 1) << "the move waits for the save";
    ASSERT_TRUE(Lesson(*form, TuesdayLesson));
    EXPECT_EQ(Lesson(*form, TuesdayLesson)->Position, 3);
    EXPECT_EQ(Lesson(*form, TuesdayLesson)->Caption, QStringLiteral("09:00 - 09:45 *"));

    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    language("LT-LT");
    EXPECT_TRUE(header().contains(monday));
    EXPECT_FALSE(header().contains(QStringLiteral("Monday")));
    EXPECT_EQ(StoredLesson(TuesdayLesson), Day(3) + " 9512 09:00:00-09:45:00");
}

// A move whose new cell holds the same teacher's entry of the same class and validity (the key
// the entry statement meets) that is locked is refused: the locked entry keeps its times and the
// moved one stays where it was.
TEST_F(CalendarMovesDb, AMoveOntoALockedEntryOfTheSameKeyIsRefused) {
    ASSERT_TRUE(
        Sql("INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID) VALUES "
            "(9568, 9531, 4, 9512, 9541);"
            "INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, KlasesGrupesID, KlasesID, Pradzia, "
            "Pabaiga, ArUzrakintas) VALUES (9568, 9568, 9951, 'K9521', 9521, '09:05', '09:40', 1);"));
    const std::string before = Entries();
    auto form = OpenCalendar();
    form->Ch_14DFormat->click();
    Move(*form, Entry(*form, TuesdayEntry), 3, QTime(9, 0));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"422/1"});
    EXPECT_EQ(EntryRow(9568), "9568 9568 09:05:00");
    EXPECT_EQ(EntryRow(TuesdayEntry), "9561 9561 NULL");
    EXPECT_EQ(Entries(), before);
}

// The class has its lesson on Monday and on Wednesday, with the same teacher and room, in both
// weeks (as the demo school's timetables have). Wednesday's dragged onto Monday's meets Monday's
// entry (the same cell and key): that is not the moved entry, so nothing of the move is written,
// the save says so and the item is drawn back. Monday's entry without own times is met and left
// as it was; with own times it would be changed; both are refused, in either form of the week.
TEST_F(CalendarMovesDb, AMoveOntoTheSameClassesLessonInTheCellIsRefusedAndEveryEntryStays) {
    ASSERT_TRUE(
        Sql("INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID) VALUES "
            "(9591, 9531, 1, 9512, 9541), (9592, 9531, 8, 9512, 9541), (9593, 9531, 3, 9513, 9541), "
            "(9594, 9531, 10, 9513, 9541);"
            "INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, PatalposID, KlasesGrupesID, "
            "KlasesID) VALUES (9591, 9591, 9951, 501, 'K9521', 9521), (9592, 9592, 9951, 501, 'K9521', 9521), "
            "(9593, 9593, 9951, 501, 'K9521', 9521), (9594, 9594, 9951, 501, 'K9521', 9521);"));
    constexpr int MondayEntry = 9591;
    constexpr int WednesdayEntry = 9593;
    const struct {
        const char* Name;
        bool FourteenDays;
        const char* MondayTimes;  // Monday's own times, or NULL
        bool WithALessonMove;     // a held lesson's move saved with it
        const char* Said;
    } cases[] = {
        {"7-day form, Monday's entry met as it is", false, "NULL", false, "422/1"},
        {"14-day form, Monday's entry of own times", true, "'09:05'", true, "421/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE am_sem_tvark_det_klasmokt SET Pradzia = %1, Pabaiga = IF(%1 IS NULL, "
                                       "NULL, '09:40') WHERE ID IN (9591, 9592);")
                            .arg(c.MondayTimes)));
        const std::string before = StoredEntries();
        auto form = OpenCalendar();
        if (c.FourteenDays) form->Ch_14DFormat->click();
        if (c.WithALessonMove) Move(*form, Lesson(*form, TuesdayLesson), 3, QTime(9, 0));
        ASSERT_TRUE(Entry(*form, MondayEntry));
        Move(*form, Entry(*form, WednesdayEntry), 0, QTime(9, 0));
        ASSERT_TRUE(Entry(*form, WednesdayEntry));
        EXPECT_EQ(Entry(*form, WednesdayEntry)->Caption.toStdString(), "09:00 - 09:45 * [Pagrindinis]");
        Save(*form);
        EXPECT_EQ(Shown(), QStringList{c.Said});
        EXPECT_EQ(StoredEntries(), before) << "every entry as it was";
        ASSERT_TRUE(Entry(*form, WednesdayEntry));
        EXPECT_EQ(Entry(*form, WednesdayEntry)->Position, 2) << "drawn back";
        EXPECT_EQ(Entry(*form, WednesdayEntry)->Start, QTime(9, 55));
        if (c.WithALessonMove) EXPECT_EQ(StoredLesson(TuesdayLesson), Day(3) + " 9512 09:00:00-09:45:00");
    }
}

// In 7-day form a move carries the entry's twin of the other week: a locked twin keeps the entry
// from moving at the drag, as a locked item is kept; locked after the drag, the save refuses the
// move. Either way the locked copy stays where it was, locked. In 14-day form the entry moves alone.
TEST_F(CalendarMovesDb, AnEntryWhoseTwinIsLockedIsNotMovedAndTheTwinKeepsItsPlaceAndLock) {
    ASSERT_TRUE(Sql("UPDATE am_sem_tvark_det_klasmokt SET ArUzrakintas = 1 WHERE ID = 9562;"));
    const std::string before = StoredEntries();
    auto form = OpenCalendar();
    Move(*form, Lesson(*form, TuesdayLesson), 3, QTime(9, 0));
    ASSERT_EQ(State.ChangedItemIds.Count(), 1);
    Move(*form, Entry(*form, TuesdayEntry), 3, QTime(9, 0));
    EXPECT_EQ(Shown(), QStringList{}) << "refused without a word, as a locked item is";
    EXPECT_EQ(State.ChangedItemIds.Count(), 0) << "the week drawn again";
    ASSERT_TRUE(Entry(*form, TuesdayEntry));
    EXPECT_EQ(Entry(*form, TuesdayEntry)->Position, 1);
    EXPECT_EQ(Entry(*form, TuesdayEntry)->Caption.toStdString(), "08:00 - 08:45 [Pagrindinis]");
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{});
    EXPECT_EQ(StoredEntries(), before);

    // Locked between the drag and the save.
    ASSERT_TRUE(Sql("UPDATE am_sem_tvark_det_klasmokt SET ArUzrakintas = 0 WHERE ID = 9562;"));
    Move(*form, Entry(*form, TuesdayEntry), 3, QTime(9, 0));
    ASSERT_EQ(State.ChangedItemIds.Count(), 1);
    ASSERT_TRUE(Sql("UPDATE am_sem_tvark_det_klasmokt SET ArUzrakintas = 1 WHERE ID = 9562;"));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"422/1"});
    EXPECT_EQ(StoredEntries(), before);

    form->Ch_14DFormat->click();
    Move(*form, Entry(*form, TuesdayEntry), 3, QTime(9, 0));
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    EXPECT_EQ(EntryRow(TuesdayEntry), "") << "moved alone";
    EXPECT_EQ(EntryRow(TuesdayEntry + 1), "9562 9562 NULL");
    EXPECT_EQ(Value("SELECT ArUzrakintas FROM am_sem_tvark_det_klasmokt WHERE ID = 9562"), "1");
}

// The axis's last row has no end ("10:40 - 00:00" on the slots' axis): an item dropped there, or
// stretched into it, has no slot and no times to store. It goes back at once to where it stood,
// without the star; the moves waiting for the save stay, and the save writes them alone.
TEST_F(CalendarMovesDb, ADropOnTheAxissLastRowIsDrawnBackAtOnceAndTheSaveWritesOnlyTheOtherMoves) {
    auto form = OpenCalendar(false);
    form->Ch_NerodytiPertr->click();
    form->Ch_NerodytiLangu->click();
    ASSERT_TRUE(form->ShowBreaksAndWindows());
    const QTime last = form->Planner1->timeList().last();
    ASSERT_EQ(last, QTime(10, 40));
    const std::string before = StoredEntries();
    const auto lesson = [&] {
        const PlannerItem* item = Lesson(*form, TuesdayLesson);
        return item ? (QString::number(item->Position) + " " + item->Caption).toStdString() : std::string();
    };
    const std::function<void()> drops[] = {
        [&] { Move(*form, Lesson(*form, TuesdayLesson), 3, last); },
        [&] {  // the bottom edge to the end of the last row
            const PlannerItem* item = Lesson(*form, TuesdayLesson);
            ASSERT_TRUE(item);
            const QRect rect = form->Planner1->itemRect(item);
            DragFromTo(*form, QPoint(rect.center().x(), rect.bottom() - 1),
                       QPoint(rect.center().x(), form->Planner1->cellRect(item->Position, Row(*form, last)).bottom()));
        },
    };
    for (const auto& drop : drops) {
        drop();
        EXPECT_EQ(lesson(), "1 08:00 - 08:45");
        EXPECT_EQ(State.ChangedItemIds.Count(), 0);
    }
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{});
    EXPECT_EQ(StoredLesson(TuesdayLesson), Day(1) + " 9511 08:00:00-08:45:00");

    // A moved item dropped there goes back to where it was moved, still waiting; an entry's drop
    // there changes nothing of the waiting move.
    Move(*form, Lesson(*form, TuesdayLesson), 3, QTime(9, 0));
    for (const auto& drop : drops) {
        drop();
        EXPECT_EQ(lesson(), "3 09:00 - 09:45 *");
    }
    Move(*form, Entry(*form, TuesdayEntry), 4, last);
    ASSERT_TRUE(Entry(*form, TuesdayEntry));
    EXPECT_EQ(Entry(*form, TuesdayEntry)->Position, 1);
    EXPECT_EQ(Entry(*form, TuesdayEntry)->Caption.toStdString(), "08:00 - 08:45 [Pagrindinis]");
    EXPECT_EQ(State.ChangedItemIds.Count(), 1);
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{"385/4"});
    EXPECT_EQ(StoredLesson(TuesdayLesson), Day(3) + " 9512 09:00:00-09:45:00");
    EXPECT_EQ(StoredEntries(), before);
}

TEST_F(CalendarMovesDb, NothingIsSavedWithoutAMoveNorAfterTheWeekChanged) {
    auto form = OpenCalendar();
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{});
    Move(*form, Lesson(*form, TuesdayLesson), 3, QTime(9, 0));
    ASSERT_EQ(State.ChangedItemIds.Count(), 1);
    form->Planner1->nextClicked();
    form->Planner1->prevClicked();
    ASSERT_TRUE(Lesson(*form, TuesdayLesson));
    EXPECT_EQ(Lesson(*form, TuesdayLesson)->Position, 1);
    Save(*form);
    EXPECT_EQ(Shown(), QStringList{});
    EXPECT_EQ(StoredLesson(TuesdayLesson), Day(1) + " 9511 08:00:00-08:45:00");
}

TEST_F(CalendarMovesDb, ClosingTheSavesBoxRunsNoFurtherTabRefresh) {
    Seam.reset();  // the program's own box
    auto form = OpenCalendar();
    const auto calls = [] {
        return Value("SELECT IFNULL(MAX(Kiekis), 0) FROM tvarkarastis_tk_atnaujinimai WHERE ID = 1").toInt();
    };
    const int before = calls();
    EXPECT_GT(before, 0) << "the tab change ran the routine";
    for (const QTime start : {QTime(9, 0), QTime(8, 50)}) {  // 385, then 422
        Move(*form, Lesson(*form, TuesdayLesson), 3, start);
        testenv::WhenModal([](QWidget* box) { testenv::ClickButton(box, "BtOK"); });
        Save(*form);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(calls(), before);
    }
    EXPECT_EQ(StoredLesson(TuesdayLesson), Day(3) + " 9512 09:00:00-09:45:00");
}

}  // namespace
