// When the register window counts itself active again (the unread notice, the calendar's server
// update and redraw), and the menu items that open the password, settings and substitution
// dialogs, against the demo school.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "core/texts/Zinute.h"
#include "register_fixture.h"
#include "support/ModalDriver.h"

namespace {

using registertest::RegisterWindowTest;
using registertest::WatchedRegister;
using testenv::ModalScript;

int CalendarRoutineCalls() {
    return testenv::RootValue(registertest::DemoDb(),
                              QStringLiteral("SELECT Kiekis FROM tvarkarastis_tk_atnaujinimai WHERE ID = 1"))
        .toInt();
}

// A calendar that counts its drawings (the constructor's included, which a window subclass
// cannot see).
struct CountingCalendar final : TAbsLessonCalendar {
    explicit CountingCalendar(int& builds) : Builds(builds) {}
    void Refresh(TDateTime) override {}
    void BuildHeader(TDateTime) override {}
    QString DayTitle(const QString&, TDateTime, const QString&) override { return {}; }
    QString WeekLessonIds(TDateTime, TDateTime) override { return QStringLiteral("0"); }
    QString WeekEntryIds(TDateTime, TDateTime) override { return QStringLiteral("0"); }
    void ApplyWindowsOption(QCheckBox*) override {}
    void LoadHeldLessons(const QString&, TDateTime, TDateTime) override {}
    void LoadTimetableEntries(const QString&, TDateTime, TDateTime) override {}
    void MergeItems() override {}
    void AddItem(int, int, TDateTime, TDateTime, const QString&, const QByteArray&, bool, bool,
                 const LessonEventItem&) override {}
    QString ItemCaption(TDateTime, TDateTime, const QString&, bool) override { return {}; }
    void BuildTimeAxis(const QString&, const QString&) override {}
    void ItemDoubleClicked(qintptr) override {}
    void EmptyDoubleClicked(int, int, int) override {}
    void ClearChangedItems() override {}
    bool IsItemChanged(int) override { return false; }
    void MarkItemChanged(int) override {}
    void ItemChanged(PlannerItem*) override {}
    void SaveMoves() override {}
    QString TwinRowsSql(int, const std::vector<int>&) override { return {}; }
    void SaveTimetableRowMove(const CalendarMoves::TimetableRowMove&, CalendarMoves::SaveTally&) override {}
    void PreviousWeek() override {}
    void NextWeek() override {}
    void RefreshButton(bool) override { ++Builds; }
    int& Builds;
};

// A real modal window of the program other than the register (closed by the script).
std::unique_ptr<QDialog> PlainDialog(QWidget* owner, const char* name) {
    auto dialog = std::make_unique<QDialog>(owner);
    dialog->setObjectName(QLatin1String(name));
    return dialog;
}

// Waits (bounded) until the box or dialog over the register is gone and whatever its closing
// posted has run, then hands the window Qt's activation events, as a platform sends them when
// the window comes to the front again.
void ReactivatedByQt(QWidget* form) {
    EXPECT_TRUE(QTest::qWaitFor([form] { return QApplication::activeModalWidget() == form; }, 3000));
    QCoreApplication::sendPostedEvents();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form, &activate);
    QEvent change(QEvent::ActivationChange);
    QApplication::sendEvent(form, &change);
}

TEST_F(RegisterWindowTest, TheUnreadNoticeShowsAtConstructionAndFirstShowOnlyAndNotWhenItsBoxCloses) {
    Settings->ShowMsgAboutReceivedMessages = true;  // teacher 301: three unread, the grade book tab
    std::unique_ptr<TFormDienynas> form;
    QStringList notices;
    const auto closeNotice = [&notices](QWidget* box) {
        notices << static_cast<TZinute*>(box)->MemoText->text();
        box->close();
    };
    ModalScript script({
        closeNotice,                  // the constructor's tab restore
        [](QWidget*) {},              // the window up
        [&](QWidget* box) {           // its activation at the first show
            form->TntFormActivate();  // started again from inside: nothing
            closeNotice(box);
            QTimer::singleShot(0, form.get(), [&form] {
                ReactivatedByQt(form.get());
                form->close();
            });
        },
    });
    form = Open<TFormDienynas>(301, CurrentSemester(), false);
    form->exec();
    EXPECT_EQ(script.Shown, (QStringList{"TZinute", "TFormDienynas", "TZinute"}));
    EXPECT_EQ(script.Unexpected, 0);
    EXPECT_EQ(notices, QStringList(2, Lng(483)));
}

TEST_F(RegisterWindowTest, OnTheCalendarTabTheRoutineRunsAtOpeningAndAfterALessonCardButNotAfterItsOwnDialogs) {
    Settings->DefaultDienynasTabSheet = QStringLiteral("Pamoku_kalendorius");
    Settings->ShowMsgAboutReceivedMessages = false;
    int builds = 0;
    DienynasServices().LessonCalendar = [&builds](TFormDienynas&) {
        return std::make_unique<CountingCalendar>(builds);
    };
    DienynasServices().SettingsDialog = [](QWidget* owner) { return PlainDialog(owner, "Settings"); };
    WaitFormWindows().LessonCard = [](QWidget* owner, unsigned int, const LessonFilterValues&, int, int, bool, bool,
                                      bool) { return PlainDialog(owner, "Card"); };
    const QString otherTeachersLesson = Value(QStringLiteral("SELECT MIN(ID) FROM pam_faktas WHERE MokytojoID <> 301"));
    ASSERT_FALSE(otherTeachersLesson.isEmpty());
    MessageBoxSeam::InterceptScope seam;  // any notice would be recorded here

    const int before = CalendarRoutineCalls();
    std::unique_ptr<TFormDienynas> form;
    struct Seen {
        int Calls, Builds;
    };
    std::vector<Seen> seen;
    const auto look = [&] { seen.push_back({CalendarRoutineCalls() - before, builds}); };
    ModalScript script({
        [&](QWidget*) {
            QTimer::singleShot(0, form.get(), [&] {
                look();  // opened
                form->MVartotojoNustatymai->trigger();
                ReactivatedByQt(form.get());
                look();  // after the settings dialog
                form->OpenLesson(otherTeachersLesson.toUInt(), false, false);
                look();  // refused: only a box of the window
                form->OpenLesson(0, false, false);
                QCoreApplication::sendPostedEvents();  // an activation the window's restore might post
                look();                                // after the lesson card
                form->close();
            });
        },
        [](QWidget* settings) { settings->close(); }, [](QWidget* card) { card->close(); },
        [](QWidget*) {},  // the window restored after the card
    });
    form = Open<TFormDienynas>(301, CurrentSemester(), false);
    form->exec();

    EXPECT_EQ(script.Shown, (QStringList{"TFormDienynas", "QDialog", "QDialog", "TFormDienynas"}));
    EXPECT_EQ(script.Unexpected, 0);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].Calls, 2) << "the constructor's tab restore and the first show";
    EXPECT_EQ(seen[0].Builds, 2);
    EXPECT_EQ(seen[1].Calls, 2);
    EXPECT_EQ(seen[1].Builds, 2);
    EXPECT_EQ(seen[2].Calls, 2);
    EXPECT_EQ(seen[2].Builds, 2);
    EXPECT_EQ(seen[3].Calls, 3);
    EXPECT_EQ(seen[3].Builds, 3);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(492));
}

// A dialog made by a test factory: records its modal run and its deletion.
class RecordedDialog final : public QDialog {
public:
    RecordedDialog(QWidget* owner, QString name, QStringList& log, std::function<QString()> state = {})
        : QDialog(owner), Name(std::move(name)), Log(log), State(std::move(state)) {}
    ~RecordedDialog() override { Log << Name + " deleted" + (State ? " " + State() : QString()); }
    int exec() override {
        Log << Name + " shown";
        return QDialog::Rejected;
    }

private:
    QString Name;
    QStringList& Log;
    std::function<QString()> State;
};

TEST_F(RegisterWindowTest, TheMenuMakesItsDialogsThroughTheirFactoriesShowsThemModallyAndDeletesThem) {
    auto form = Open(301, CurrentSemester(), false);
    form->AdvPageControl1->setCurrentWidget(form->AdvTabSheetCalendar);
    const auto refreshes = [&form] { return QStringLiteral("after %1 refreshes").arg(form->CalendarRefreshes); };

    // Without factories none of the three items does anything.
    form->CalendarRefreshes = 0;
    for (QAction* item : {form->MKeistiSlaptazodi, form->MVartotojoNustatymai, form->PavadavimoVedlys1})
        item->trigger();
    EXPECT_EQ(form->CalendarRefreshes, 0);

    QStringList log;
    QWidget* owner = nullptr;
    TAbsDBQuery* query = nullptr;
    DienynasServices().PasswordDialog = [&](QWidget* o, TAbsDBQuery* q) -> std::unique_ptr<QDialog> {
        owner = o;
        query = q;
        return std::make_unique<RecordedDialog>(o, "password", log);
    };
    DienynasServices().SettingsDialog = [&](QWidget* o) -> std::unique_ptr<QDialog> {
        owner = o;
        return std::make_unique<RecordedDialog>(o, "settings", log);
    };
    int semester = 0;
    unsigned int user = 0;
    LessonFilterValues values;
    DienynasServices().SubstitutionWizard = [&](QWidget* o, int s, TAbsDBQuery* q, unsigned int u,
                                                LessonFilterValues v) -> std::unique_ptr<QDialog> {
        owner = o;
        semester = s;
        query = q;
        user = u;
        values = v;
        return std::make_unique<RecordedDialog>(o, "wizard", log, refreshes);
    };

    form->MKeistiSlaptazodi->trigger();
    EXPECT_EQ(owner, form.get());
    EXPECT_EQ(query, form->MainQuery.get());
    EXPECT_NE(query, nullptr);
    owner = nullptr;
    form->MVartotojoNustatymai->trigger();
    EXPECT_EQ(owner, form.get());
    EXPECT_EQ(log, (QStringList{"password shown", "password deleted", "settings shown", "settings deleted"}));
    EXPECT_EQ(form->CalendarRefreshes, 0) << "their closing runs nothing";

    // The wizard: the window's semester, query, the signed-in user and a copy of its filter
    // values; the activation after it is gone.
    log.clear();
    owner = nullptr;
    query = nullptr;
    form->FilterValues.MokytojoID = 4242;
    form->SemesterId = OtherSemester();
    form->PavadavimoVedlys1->trigger();
    EXPECT_EQ(owner, form.get());
    EXPECT_EQ(semester, OtherSemester());
    EXPECT_EQ(query, form->MainQuery.get());
    EXPECT_EQ(user, 301u);
    EXPECT_EQ(values.MokytojoID, 4242u);
    EXPECT_EQ(log, (QStringList{"wizard shown", "wizard deleted after 0 refreshes"}));
    EXPECT_EQ(form->CalendarRefreshes, 1);
}

}  // namespace
