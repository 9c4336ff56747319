// Opening and making lessons from the lesson calendar, against the real server (rows dated
// around the server's today, client clock set to it): the register window shown offscreen, its
// planner double-clicked with real mouse events, questions answered through the message-box
// seam, and a card factory that records the lesson it is handed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <functional>

#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "platform/Planner.h"
#include "register/register_fixture.h"
#include "support/OfficeRights.h"
#include "support/TcpProxy.h"
#include "support/faults_fixture.h"
#include "timetable/Tlessoncalendar.h"

namespace {

using registertest::RegisterWindowTest;

constexpr int Teacher = 9901;      // Ona Mokytoja, whose calendar is shown
constexpr int Colleague = 9902;    // Petras Pavaduotojas, who substitutes her second lesson
constexpr int Admin = 303;         // the demo's administrator
constexpr int Semester = 9201;     // around today
constexpr int Ended = 9203;        // ended on a Tuesday two weeks ago
constexpr int Register = 9911;     // hers, in Semester
constexpr int OldRegister = 9913;  // hers, in Ended
constexpr int Held = 9881;         // her lesson of today

class CalendarLessonsDb : public RegisterWindowTest {
protected:
    void SetUp() override {
        RegisterWindowTest::SetUp();
        RegisterLessonCalendarForRegisterWindow(State);
        Today = TDateTime::FromDate(QDate::fromString(Value("SELECT CURDATE()"), Qt::ISODate));
        ASSERT_GT(Today.Val(), 0);
        TDateTime::SetClock(QDateTime(Today.Date(), QTime(12, 0)));
        Monday = CalendarWeek::WeekOf(Today).Monday;
        ASSERT_TRUE(AddRows());
        MaxLesson = Value(QStringLiteral("SELECT MAX(ID) FROM pam_faktas")).toInt();
        WaitFormWindows().LessonCard = [this](QWidget*, unsigned int lessonId, const LessonFilterValues&, int, int,
                                              bool, bool, bool) -> std::unique_ptr<QDialog> {
            Cards.push_back(static_cast<int>(lessonId));
            return nullptr;
        };
        SignIn(Teacher, false);
    }
    void TearDown() override {
        const QString made = QStringLiteral("(SELECT ID FROM pam_faktas WHERE ID > %1)").arg(MaxLesson);
        Sql(QStringLiteral("DELETE FROM pam_faktas_mokiniai WHERE PamokosID IN %1;").arg(made));
        Sql(QStringLiteral("DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID IN %1;").arg(made));
        Sql(QStringLiteral("DELETE FROM pam_faktas WHERE ID > %1;").arg(MaxLesson));
        Sql(QStringLiteral("UPDATE params SET DaysToEditLessons = 0 WHERE ID = 1;"));
        TDateTime::ClearClock();
        RegisterWindowTest::TearDown();
    }

    // Her entry in the first slot on every day of both cycle weeks, and in the second slot one
    // that the colleague's permanent entry substitutes; her lesson of today in the first slot.
    bool AddRows() const {
        const auto d = [&](int offset) { return Global::SqlDate(Monday + offset); };
        QStringList cells, entries;
        for (int day = 1; day <= 14; ++day) {
            cells << QStringLiteral("(%1, 9831, %2, 9811, 9841), (%3, 9831, %2, 9812, 9841)")
                         .arg(9700 + day)
                         .arg(day)
                         .arg(9720 + day);
            entries << QStringLiteral(
                           "(%1, %1, 9901, NULL, 'K9821', 9821), (%2, %2, 9901, NULL, 'K9821', 9821), "
                           "(%3, %2, 9902, %2, 'K9821', 9821)")
                           .arg(9700 + day)
                           .arg(9720 + day)
                           .arg(9740 + day);
        }
        return Sql(QStringLiteral(
                       "REPLACE INTO am_sem (ID, MetaiID, DataNuo, DataIki) VALUES (9201, 99, '%1', '%2'), "
                       "(9203, 99, '%3', '%4');"
                       "UPDATE params SET Kl_05 = '5', DaysToEditLessons = 0 WHERE ID = 1;"
                       "REPLACE INTO am (ID, Pavadinimas) VALUES (99, 'Bandymų metai');"
                       "REPLACE INTO mokytojai (ID, Trumpinys, Vardas, Pavarde, Admin) VALUES "
                       "(9901, 'MOK', 'Ona', 'Mokytoja', 0), (9902, 'PAV', 'Petras', 'Pavaduotojas', 0);"
                       "REPLACE INTO disciplinos (ID, Trumpinys) VALUES (9801, 'Mat');"
                       "REPLACE INTO am_sem_pamokulaikas (ID, SemestrasID, EilesNr, Pradzia, Pabaiga) VALUES "
                       "(9811, 9201, 1, '08:00', '08:45'), (9812, 9201, 2, '08:55', '09:40'), "
                       "(9815, 9203, 1, '08:00', '08:45'), (9816, 9203, 2, '08:55', '09:40');"
                       "REPLACE INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas) VALUES (9821, 9201, 5, 'a'), "
                       "(9825, 9203, 5, 'a');"
                       "REPLACE INTO dienynai (ID, Pavadinimas, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, "
                       "LygisID, KlasesGrupesList, UzsiemimoTipasID) VALUES "
                       "(9911, 'Mat 5a', 9201, 9901, 5, 9801, 0, 'K9821', 1), "
                       "(9913, 'Mat 5a (senas)', 9203, 9901, 5, 9801, 0, 'K9825', 1);"
                       "REPLACE INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas) VALUES "
                       "(9831, 9201, '%1', '%2', 'Pagrindinis');"
                       "REPLACE INTO am_sem_tvarkobj (ID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, "
                       "UzsiemimoTipasID) VALUES (9841, 9201, 5, 9801, 0, 1);"
                       "REPLACE INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID) VALUES %5;"
                       "DELETE FROM am_sem_tvark_det_klasmokt WHERE ID BETWEEN 9701 AND 9760;"
                       "INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, PavaduojaKlasmoktID, "
                       "KlasesGrupesID, KlasesID) VALUES %6;"
                       "REPLACE INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                       "PavaduotasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) VALUES "
                       "(9881, 9201, CURDATE(), 9811, '08:00', '08:45', 9901, NULL, 5, 9801, 0, 1);"
                       "REPLACE INTO pam_faktas_klasesgrupes (ID, PamokosID, Klase, RecID, RecTikslineKlase, "
                       "RecPavadinimas) VALUES (9881, 9881, 1, 9821, 5, 'a');")
                       .arg(d(-28), d(60), d(-42), d(-13), cells.join(", "), entries.join(", ")));
    }

    // The register window of a teacher on the calendar tab, shown so that the planner has its
    // size; the semester box ticked.
    std::unique_ptr<TFormDienynas> OpenCalendar(int teacher, int semester, bool classTeacherMode = false) {
        Settings->UseCurrentSemesterInDienynai = true;
        auto form = Open<TFormDienynas>(teacher, semester, classTeacherMode);
        form->resize(1200, 800);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->AdvPageControl1->setCurrentWidget(form->AdvTabSheetCalendar);
        return form;
    }
    // Drops breaks and free periods no more: rows at every slot start and end, so the break
    // between the slots is an empty row on every day.
    static void ShowEverySlotTime(TFormDienynas& form) {
        for (QCheckBox* box : {form.Ch_NerodytiPertr, form.Ch_NerodytiLangu})
            if (box->isChecked()) box->click();
    }
    static void SelectRegister(TFormDienynas& form, int registerId) {
        for (int row = 0; row < form.TntListBoxDienynai->count(); ++row)
            if (form.TntListBoxDienynai->item(row)->data(Qt::UserRole).toInt() == registerId)
                form.TntListBoxDienynai->setCurrentRow(row);
        ASSERT_EQ(form.ShownRegisterId(), registerId);
    }

    // The planner item standing for the record that matches, or null.
    PlannerItem* ItemOf(const TFormDienynas& form, const std::function<bool(const LessonEventItem&)>& match) const {
        for (PlannerItem* item : form.Planner1->items())
            if (item->Key > 0 && match(State.DisplayedRecords.at(static_cast<size_t>(item->Key - 1)))) return item;
        return nullptr;
    }
    PlannerItem* EntryOn(const TFormDienynas& form, TDateTime day, int firstEntry) const {
        return ItemOf(form, [&](const LessonEventItem& r) {
            return r.Tipas == "TVARKARASTIS" && r.Data.Val() == day.Val() && r.KlasMoktID >= firstEntry &&
                   r.KlasMoktID < firstEntry + 20;
        });
    }
    // A real double click: a click, then the second press as a double click, and its release.
    static void DoubleClick(const TFormDienynas& form, const QPoint& at) {
        QWidget* view = form.Planner1->viewport();
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        QTest::mouseDClick(view, Qt::LeftButton, {}, at);
        QTest::mouseRelease(view, Qt::LeftButton, {}, at);
    }
    static void DoubleClickItem(const TFormDienynas& form, const PlannerItem* item) {
        ASSERT_TRUE(item);
        DoubleClick(form, form.Planner1->itemRect(item).center());
    }
    static void DoubleClickCell(const TFormDienynas& form, int position, int row) {
        DoubleClick(form, form.Planner1->cellRect(position, row).center());
    }
    // Shows the week holding the day (the calendar moves a week at a time).
    static void ShowWeekOf(TFormDienynas& form, TDateTime day, const TLessonCalendarState& state) {
        const TDateTime monday = CalendarWeek::WeekOf(day).Monday;
        while (CalendarWeek::WeekOf(state.CalendarDate).Monday.Val() < monday.Val()) form.Planner1->nextClicked();
        ASSERT_EQ(CalendarWeek::WeekOf(state.CalendarDate).Monday.Val(), monday.Val());
    }

    // Texts of the messages shown since the last call, each as its number where it is one.
    static QStringList Shown() {
        QStringList texts;
        for (const auto& shown : MessageBoxSeam::TakeShown()) {
            QString text = shown.Text;
            for (int number : {331, 423, 424, 425, 492, 666, 672})
                if (text == Lng(number)) text = QString::number(number);
            texts << text;
        }
        return texts;
    }
    // The lessons made since the fixture's: "date start-end teacher substituted".
    QStringList Made() const {
        QStringList rows;
        const QString list =
            Value(QStringLiteral(
                      "SELECT IFNULL(GROUP_CONCAT(CONCAT(Data, ' ', LEFT(Pradzia, 5), '-', LEFT(Pabaiga, 5), ' ', "
                      "MokytojoID, ' ', "
                      "IFNULL(PavaduotasID, 'NULL')) ORDER BY ID SEPARATOR '|'), '') FROM pam_faktas WHERE ID > %1")
                      .arg(MaxLesson));
        return list.isEmpty() ? QStringList() : list.split('|');
    }
    QString MadeId(int n) const {
        return Value(
            QStringLiteral("SELECT ID FROM pam_faktas WHERE ID > %1 ORDER BY ID LIMIT %2, 1").arg(MaxLesson).arg(n));
    }
    static QString Day(TDateTime day) { return Global::SqlDate(day); }
    static void SetEditDays(int days) {
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE params SET DaysToEditLessons = %1 WHERE ID = 1;").arg(days)));
    }

    TLessonCalendarState State;
    TDateTime Today;
    TDateTime Monday;
    int MaxLesson = 0;
    std::vector<int> Cards;
    MessageBoxSeam::InterceptScope Seam;
};

TEST_F(CalendarLessonsDb, AnEntryMakesItsLessonOnlyWithinTheEditWindowAndAfterAYes) {
    auto form = OpenCalendar(Teacher, Semester);
    const TDateTime ahead = Today + 4;
    ShowWeekOf(*form, ahead, State);
    SetEditDays(3);
    DoubleClickItem(*form, EntryOn(*form, ahead, 9701));
    EXPECT_EQ(Shown(), QStringList{"666"}) << "a teacher outside the edit window";

    SignIn(Admin, true);
    MessageBoxSeam::PushAnswer(2);
    DoubleClickItem(*form, EntryOn(*form, ahead, 9701));
    EXPECT_EQ(Shown(), QStringList{"425"}) << "an administrator is asked";

    SignIn(Teacher, false);
    SetEditDays(0);
    MessageBoxSeam::PushAnswer(1);
    DoubleClickItem(*form, EntryOn(*form, ahead, 9701));
    EXPECT_EQ(Shown(), QStringList{"425"});
    EXPECT_EQ(Made(), QStringList{Day(ahead) + " 08:00-08:45 9901 NULL"});
    EXPECT_EQ(Cards, std::vector<int>{MadeId(0).toInt()}) << "the new lesson reaches the card";
}

TEST_F(CalendarLessonsDb, ASubstitutedEntryNamesTheColleagueAndASubstitutesEntryPassesWhomItSubstitutes) {
    {
        auto form = OpenCalendar(Teacher, Semester);
        MessageBoxSeam::PushAnswer(1);
        DoubleClickItem(*form, EntryOn(*form, Today, 9721));
        EXPECT_EQ(Shown(), QStringList{Lng(624) + " Petras Pavaduotojas [08:55 - 09:40].\n" + Lng(425)});
    }
    SignIn(Colleague, false);
    auto form = OpenCalendar(Colleague, Semester);
    MessageBoxSeam::PushAnswer(1);
    DoubleClickItem(*form, EntryOn(*form, Today, 9741));
    EXPECT_EQ(Shown(), QStringList{"425"});
    EXPECT_EQ(Made(), (QStringList{Day(Today) + " 08:55-09:40 9901 NULL", Day(Today) + " 08:55-09:40 9902 9901"}));
    EXPECT_EQ(Cards.size(), 2u);
}

TEST_F(CalendarLessonsDb, HeldLessonsOpenAndAColleaguesCalendarMakesNothing) {
    auto form = OpenCalendar(Teacher, Semester);
    // Her lesson on its entry opens; a held lesson without an ID does nothing.
    DoubleClickItem(*form, ItemOf(*form, [](const LessonEventItem& r) { return r.ID == Held; }));
    LessonEventItem noId;
    noId.Tipas = "FAKTAS";
    form->AddCalendarItems(50, 6, TDateTime::Encode(1899, 12, 30, 8, 55), TDateTime::Encode(1899, 12, 30, 9, 40),
                           "be ID", "FAKTAS", false, false, noId);
    DoubleClickItem(*form, form->Planner1->items().last());
    EXPECT_EQ(Cards, std::vector<int>{Held});
    EXPECT_EQ(Shown(), QStringList{});

    // The colleague in her calendar, not an administrator: neither an entry nor an empty place
    // makes a lesson he could not open.
    SignIn(Colleague, false);
    DoubleClickItem(*form, EntryOn(*form, Today, 9721));
    ShowEverySlotTime(*form);
    SelectRegister(*form, Register);
    DoubleClickCell(*form, 2, 1);
    EXPECT_EQ(Shown(), (QStringList{"492", "492"}));
    EXPECT_EQ(Made(), QStringList{});
}

// The check before a lesson is made cannot run (the server cannot be reached): the teacher reads
// the edit-window text, as in the other edit-window checks, and nothing is made.
TEST_F(CalendarLessonsDb, ACheckThatCannotRunShowsTheEditWindowText) {
    ASSERT_NO_FATAL_FAILURE(ConnectMainThroughProxy());
    auto form = OpenCalendar(Teacher, Semester);
    ShowEverySlotTime(*form);
    SelectRegister(*form, Register);
    PlannerItem* entry = EntryOn(*form, Today, 9721);
    Proxy->SetRefuseNew(true);
    Proxy->CutAll();
    DoubleClickItem(*form, entry);
    DoubleClickCell(*form, 2, 1);
    EXPECT_EQ(Shown(), (QStringList{"666", "666"}));
    Proxy->SetRefuseNew(false);
    EXPECT_EQ(Made(), QStringList{});
    EXPECT_TRUE(Cards.empty());
}

TEST_F(CalendarLessonsDb, AnEmptyPlaceMakesALessonOfTheSelectedRegisterOnTheClickedDayAndRows) {
    auto form = OpenCalendar(Teacher, Semester);
    ShowEverySlotTime(*form);
    ASSERT_EQ(form->Planner1->timeList(), (QList<QTime>{QTime(8, 0), QTime(8, 45), QTime(8, 55), QTime(9, 40)}));
    // Nothing selected in the list.
    form->TntListBoxDienynai->setCurrentRow(-1);
    DoubleClickCell(*form, 6, 1);
    EXPECT_EQ(Shown(), QStringList{"424"});
    SelectRegister(*form, Register);

    // The clicked day is checked, not the week's date: today is inside the edit window, the
    // day of this week farthest from it is not.
    const TDateTime farthest = Today.Date().dayOfWeek() <= 3 ? TDateTime(Monday + 6) : Monday;
    SetEditDays(static_cast<int>(std::abs(farthest.Val() - Today.Val())) - 1);
    DoubleClickCell(*form, farthest.Date().dayOfWeek() - 1, 1);
    EXPECT_EQ(Shown(), QStringList{"666"});
    EXPECT_EQ(Made(), QStringList{});

    // The break row of Sunday: one row, from its start to the next row's start.
    SetEditDays(0);
    MessageBoxSeam::PushAnswer(1);
    DoubleClickCell(*form, 6, 1);
    EXPECT_EQ(Shown(), QStringList{"423"});
    EXPECT_EQ(Made(), QStringList{Day(Monday + 6) + " 08:45-08:55 9901 NULL"});
    EXPECT_EQ(Cards, std::vector<int>{MadeId(0).toInt()});
}

// A lesson made from an entry or an empty place whose COMMIT's answer was lost (the server
// committed it, the proxy cut the connection with the answer held): the new session finds it by its
// own ID, the card opens
// on it and the teacher is told (971); with the server out of reach for that look too, the teacher
// is told that a lesson made is opened and not made again (642), and the next double click (the
// server back) opens it.
TEST_F(CalendarLessonsDb, ALessonWhoseAnswerWasLostIsFoundOpenedAndNeverMadeTwice) {
    ASSERT_NO_FATAL_FAILURE(ConnectMainThroughProxy());
    auto form = OpenCalendar(Teacher, Semester);
    ShowEverySlotTime(*form);
    SelectRegister(*form, Register);
    // The days of this week but today's, where her entries stand alone.
    std::vector<int> days;
    for (int position = 0; position < 7; ++position)
        if (position != Today.Date().dayOfWeek() - 1) days.push_back(position);
    const struct {
        const char* What;
        bool Entry;  // the entry of the day's first slot, or the break row after it
        bool Unknown;
        int Position;
    } cases[] = {
        {"an entry, found", true, false, days[0]},
        {"an entry, found at the next double click", true, true, days[1]},
        {"an empty place, found", false, false, days[2]},
        {"an empty place, found at the next double click", false, true, days[3]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Cards.clear();
        const int since = Value(QStringLiteral("SELECT MAX(ID) FROM pam_faktas")).toInt();
        const auto made = [since] {
            return testenv::RootRows(registertest::DemoDb(),
                                     QStringLiteral("SELECT ID FROM pam_faktas WHERE ID > %1").arg(since));
        };
        const auto doubleClick = [&] {
            if (c.Entry)
                DoubleClickItem(*form, EntryOn(*form, Monday + c.Position, 9701));
            else
                DoubleClickCell(*form, c.Position, 1);
        };
        MessageBoxSeam::PushAnswer(1);
        {
            // The routine runs in a transaction of its own: its COMMIT's answer is the one lost.
            const auto cut = faults::Arm(faults::AfterStored, *Proxy, "COMMIT", [&] {
                if (made().isEmpty()) return false;
                if (c.Unknown) Proxy->SetRefuseNew(true);
                return true;
            });
            doubleClick();
            ASSERT_TRUE(cut->Landed());
        }
        const QStringList stored = made();
        ASSERT_EQ(stored.size(), 1);
        const QString asked = c.Entry ? "425" : "423";
        if (c.Unknown) {
            EXPECT_EQ(Shown(), (QStringList{asked, Lng(642)}));
            EXPECT_TRUE(Cards.empty());
            Proxy->SetRefuseNew(false);
            doubleClick();
            EXPECT_EQ(Shown(), QStringList{Lng(971)}) << "not asked again: the lesson made is opened";
        } else {
            EXPECT_EQ(Shown(), (QStringList{asked, Lng(971)}));
        }
        EXPECT_EQ(Cards, std::vector<int>{stored.front().toInt()});
        EXPECT_EQ(made(), stored) << "made once";
    }
}

TEST_F(CalendarLessonsDb, ClassTeacherModeIgnoresEmptyPlacesButOpensItems) {
    auto form = OpenCalendar(Teacher, Semester, true);
    ShowEverySlotTime(*form);
    DoubleClickCell(*form, 2, 1);
    DoubleClickItem(*form, ItemOf(*form, [](const LessonEventItem& r) { return r.ID == Held; }));
    EXPECT_EQ(Shown(), QStringList{});
    EXPECT_EQ(Cards, std::vector<int>{Held});
}

TEST_F(CalendarLessonsDb, AfterTheSemestersLastDayTheTeacherIsAskedToUseThatDay) {
    // The semester ended on Tuesday two weeks ago: its last week is shown; its slots give the rows.
    auto form = OpenCalendar(Teacher, Ended);
    const TDateTime monday = Monday - 14;
    ASSERT_EQ(CalendarWeek::WeekOf(State.CalendarDate).Monday.Val(), monday.Val());
    ASSERT_FALSE(form->Ch_NerodytiLangu->isChecked()) << "the empty week let go of the box";
    SelectRegister(*form, OldRegister);
    // Wednesday, the day after the last: still inside.
    MessageBoxSeam::PushAnswer(1);
    DoubleClickCell(*form, 2, 0);
    // Thursday: the last day takes its place, with the clicked rows' times.
    MessageBoxSeam::PushAnswer(1);
    MessageBoxSeam::PushAnswer(1);
    DoubleClickCell(*form, 3, 1);
    EXPECT_EQ(Shown(), (QStringList{"423", "423", "672"}));
    EXPECT_EQ(Made(),
              (QStringList{Day(monday + 2) + " 08:00-08:55 9901 NULL", Day(monday + 1) + " 08:55-09:40 9901 NULL"}));
    EXPECT_EQ(Cards.size(), 2u);

    // The last day outside an edit window that holds Thursday: nothing is made.
    SetEditDays(static_cast<int>(Today.Val() - monday.Val()) - 3);
    MessageBoxSeam::PushAnswer(1);
    MessageBoxSeam::PushAnswer(1);
    DoubleClickCell(*form, 3, 0);
    EXPECT_EQ(Shown(), (QStringList{"423", "672", "666"}));
    EXPECT_EQ(Made().size(), 2);

    // An administrator is told, and the lesson keeps the clicked day.
    SignIn(Admin, true);
    SetEditDays(0);
    MessageBoxSeam::PushAnswer(1);
    MessageBoxSeam::PushAnswer(0);
    DoubleClickCell(*form, 3, 0);
    EXPECT_EQ(Shown(), (QStringList{"423", "331"}));
    EXPECT_EQ(Made().value(2), Day(monday + 3) + " 08:00-08:55 9901 NULL");
}

// Rights are those of now: the office switches the teacher off, or removes her row, while the
// question before a new lesson is open (the calendar's timetable entry and empty place, the
// register list's new lesson after its semester). Her Yes makes nothing, and she is told why with
// the switched-off account's text.
TEST_F(CalendarLessonsDb, ATeacherSwitchedOffWhileTheCreatesQuestionIsOpenGetsNoLessonAndIsToldWhy) {
    const QString restore = testenv::RestoreTeacherSql();
    ASSERT_TRUE(Sql(testenv::KeepTeacherSql(Teacher)));
    const auto back = qScopeGuard([] { Sql(testenv::ForgetTeacherSql()); });
    const TDateTime ahead = Today + 4;
    const struct {
        const char* where;
        int semester;
        const char* question;
        std::function<void(TFormDienynas&)> create;
    } cases[] = {
        {"the calendar's timetable entry", Semester, "425",
         [&](TFormDienynas& form) {
             ShowWeekOf(form, ahead, State);
             DoubleClickItem(form, EntryOn(form, ahead, 9701));
         }},
        {"the calendar's empty place", Semester, "423",
         [](TFormDienynas& form) {
             ShowEverySlotTime(form);
             SelectRegister(form, Register);
             DoubleClickCell(form, 6, 1);
         }},
        {"the register list after its semester", Ended, "672",
         [](TFormDienynas& form) {
             SelectRegister(form, OldRegister);
             form.BtNewPamDienynas->click();
         }},
    };
    for (const auto& c : cases) {
        for (const auto& office : testenv::SwitchOffOrRemove(Teacher)) {
            SCOPED_TRACE(std::string(c.where) + ", " + office.What);
            auto form = OpenCalendar(Teacher, c.semester);
            MessageBoxSeam::PushAnswer(Zinute::Yes, [&] { EXPECT_TRUE(Sql(office.Sql)); });
            c.create(*form);
            EXPECT_EQ(Shown(), (QStringList{c.question, Lng(Global::TeacherSwitchedOffText)}));
            EXPECT_EQ(Made(), QStringList{});
            EXPECT_TRUE(Cards.empty());
            ASSERT_TRUE(Sql(restore));
        }
    }
}

}  // namespace
