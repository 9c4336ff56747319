/*
 * Drives a teacher's actions through the real lesson card and register windows and times each one
 * with a Probe. Most actions first make what they need untimed through EnsureCard or
 * EnsureRegister and, for the register, ShowTabOf. Each action then brackets the call the teacher
 * waits for with probe.Begin and probe.End and checks the windows' state for its answer. Actions
 * that open a modal window leave End to a ShownWatch, which ends the timing from inside that
 * window's loop and then closes it. The Marks, Writes and Saves counters make each run change
 * stored data, so every run has something to send.
 */
#include "RegisterDay.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <vector>

#include "TeacherDay.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "lesson/Lessongridrecords.h"
#include "lesson/Tlessongrid.h"
#include "lesson/Tlessongrid2.h"
#include "lesson/Tvesmar.h"
#include "lessoncard/Fvesmar.h"
#include "lessoncard/Fvesmarbaigti.h"
#include "platform/AdvGrid.h"
#include "platform/Planner.h"
#include "register/Fdienynas.h"
#include "shell/Fmain.h"
#include "timetable/Ftvarkarasciai.h"

namespace {

// Attendance types of the demo school.
constexpr unsigned int Present = 1, Late = 3;

// Times a window that a modal run shows: once it is shown and its show handling has run, the
// step (if any) runs, the timed part ends with the window drawn, and the window is closed.
class ShownWatch : public QObject {
public:
    // Installed on the whole application, so it sees the Show event of any window, including one
    // that a modal call makes and runs itself. The destructor removes it, so the watch lives
    // around the timed call.
    ShownWatch(Probe& probe, const char* className, std::function<void(QWidget*)> step = {})
        : Timing(probe), ClassName(className), Step(std::move(step)) {
        qApp->installEventFilter(this);
    }
    ~ShownWatch() override { qApp->removeEventFilter(this); }
    bool Seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the first Show of a top-level widget inheriting ClassName starts the step, and
        // Started stops a second window or a reshow from starting another. Returning false lets
        // every event go on to its target.
        if (event->type() != QEvent::Show || Started || !watched->isWidgetType() || !watched->inherits(ClassName))
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow()) return false;
        Started = true;
        QPointer<QWidget> shown(window);
        // A zero timer defers the step so that the window's own show handling finishes first. The
        // timer fires inside the loop the shown window runs, and the QPointer catches the window
        // being deleted before then.
        QTimer::singleShot(0, window, [this, shown] {
            if (!shown) return;
            if (Step) Step(shown);
            // End runs after the step, so the step's work is inside the timing, and End's event
            // processing puts the first drawing there too.
            Timing.End();
            Seen = true;
            if (!shown || !shown->isVisible()) return;  // the step closed it
            // Rejecting a dialog ends its exec loop, which returns control to the call the action
            // timed.
            if (auto* dialog = qobject_cast<QDialog*>(shown.data()))
                dialog->reject();
            else
                shown->close();
        });
        return false;
    }

private:
    Probe& Timing;
    const char* ClassName;
    std::function<void(QWidget*)> Step;
    bool Started = false;
};

// A save tells the teacher it is done: the one message it may show.
bool Saved() {
    // True only when exactly one message box was recorded and its text is Lng(80). No message, or
    // a second one, counts as a failed save.
    const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::TakeShown();
    return shown.size() == 1 && shown.front().Text == Lng(80);
}

// Returns the row whose item holds id as its Qt::UserRole data, or -1. The first match wins.
int ListRowOf(const QListWidget& list, int id) {
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->data(Qt::UserRole).toInt() == id) return row;
    return -1;
}

}  // namespace

RegisterDay::RegisterDay(const RegisterPlace& place) : Place(place) {}

RegisterDay::~RegisterDay() {
    Close();
}

// Register goes before MainWindow because MainWindow is its Qt parent: deleting the parent first
// would delete the register and leave its unique_ptr dangling. processEvents then runs the events
// the teardown queued.
void RegisterDay::Close() {
    Card.reset();
    Register.reset();
    MainWindow.reset();
    QCoreApplication::processEvents();
}

// ------------------------------------------------------------------------------------------------
// The lesson card

bool RegisterDay::EnsureCard() {
    if (!Card) {
        Card = std::make_unique<TFormVesmar>(nullptr, Place.Lesson, LessonFilterValues{}, 0, 0, false, true, false);
        Card->show();
        QCoreApplication::processEvents();
    }
    // False when the card did not load Place's lesson, including when it has no record at all.
    return Card->LessonRecord && Card->LessonRecord->GetID() == Place.Lesson;
}

bool RegisterDay::CardOpen(Probe& probe) {
    // The previous card and its queued events go before the clock starts, so only this card's
    // opening is timed.
    Card.reset();
    QCoreApplication::processEvents();
    probe.Begin();
    Card = std::make_unique<TFormVesmar>(nullptr, Place.Lesson, LessonFilterValues{}, 0, 0, false, true, false);
    Card->show();
    probe.End();
    return Card->LessonRecord && Card->LessonRecord->GetID() == Place.Lesson && Card->AttendanceGrid &&
           !Card->AttendanceGrid->Students().empty();
}

bool RegisterDay::CardOpenNew(Probe& probe) {
    Card.reset();
    QCoreApplication::processEvents();
    probe.Begin();
    // Lesson id 0 asks for a new lesson. This card is local and dropped afterwards, so Card stays
    // empty and the next EnsureCard makes a card for Place.Lesson.
    auto card = std::make_unique<TFormVesmar>(nullptr, 0, LessonFilterValues{}, 0, 0, false, false, false);
    card->show();
    probe.End();
    const bool ok = card->LessonRecord && card->LessonRecord->GetID() == 0;
    card.reset();
    QCoreApplication::processEvents();
    return ok;
}

bool RegisterDay::CardSave(Probe& probe) {
    if (!EnsureCard()) return false;
    // Saves gives each run a different topic and homework, so every save has a change to store.
    // For example, the third save writes part 3 and exercises 3-12.
    ++Saves;
    Card->EdTema->setPlainText(QStringLiteral("Lygtys ir nelygybės, %1 dalis").arg(Saves));
    Card->EdUzduotis->setPlainText(QStringLiteral("Uždaviniai %1-%2 vadovėlio 45 puslapyje").arg(Saves).arg(Saves + 9));
    probe.Begin();
    Card->BtSaveClick();
    probe.End();
    // The card must still hold the same lesson and must have shown only the save's message.
    return Card->LessonRecord && Card->LessonRecord->GetID() == Place.Lesson && Saved();
}

bool RegisterDay::CardFinish(Probe& probe) {
    if (!EnsureCard()) return false;
    ++Saves;
    Card->EdTema->setPlainText(QStringLiteral("Baigta pamoka %1").arg(Saves));
    bool closed = false;
    {
        ShownWatch watch(probe, "TTFVesmarBaigti", [](QWidget* window) {
            if (auto* dialog = qobject_cast<TTFVesmarBaigti*>(window)) dialog->BtSaveClick();
        });
        // The dialog's own answer closes it; the watch's close afterwards finds it closed.
        probe.Begin();
        // When the dialog shows, the watch ends the timing once, at its drawing, and the End after
        // this call overwrites that result. If the dialog never shows, neither runs and the probe
        // keeps its earlier result.
        Card->BtEndClick();
        if (watch.Seen) probe.End();  // the card's save and close after the answer
        closed = watch.Seen && !Card->isVisible() && Saved();
    }
    // The card is dropped even when finishing failed, so the next card action starts from a fresh
    // card.
    Card.reset();
    QCoreApplication::processEvents();
    return closed;
}

bool RegisterDay::CardAttendanceMark(Probe& probe) {
    if (!EnsureCard() || !Card->AttendanceGrid) return false;
    // The attendance tab is brought forward untimed, so its grid is already shown before the mark.
    if (Card->PageControl->currentWidget() != Card->TabLankomumas) {
        Card->PageControl->setCurrentWidget(Card->TabLankomumas);
        QCoreApplication::processEvents();
    }
    unsigned int student = 0;
    for (const auto& row : Card->AttendanceGrid->Students())
        if (row && row->MokinioID > 0 && row->Tipas == QLatin1String("Mokinys")) {
            student = row->MokinioID;
            break;
        }
    if (!student) return false;
    // Alternates so that each mark changes the stored type: the first call (Marks 1) gives Late,
    // the second Present, the third Late again.
    const unsigned int type = ++Marks % 2 ? Late : Present;
    probe.Begin();
    Card->AttendanceGrid->SelectElementAndCheck(student, type);
    probe.End();
    return true;
}

bool RegisterDay::CardGradeWrite(Probe& probe) {
    if (!EnsureCard()) return false;
    if (Card->PageControl->currentWidget() != Card->TabVertinimai) {
        Card->PageControl->setCurrentWidget(Card->TabVertinimai);
        QCoreApplication::processEvents();
    }
    if (!Card->DailyGradesGrid) return false;
    unsigned int student = 0;
    for (const auto& row : Card->DailyGradesGrid->Students())
        if (row && row->MokinioID > 0 && row->Tipas == QLatin1String("Mokinys")) {
            student = row->MokinioID;
            break;
        }
    // Alternates Nine and Ten, so every write stores a different grade from the one before.
    const unsigned int code = ++Writes % 2 ? benchgrid::Nine : benchgrid::Ten;
    // The column is found by the value code in header row 0, and the row by the student id in
    // GradeStudentColumn. Both lookups use Card->Grid2, and a missing student, column or row fails
    // before the clock starts.
    const int column = benchgrid::ColumnOfValue(*Card->Grid2, code);
    const int row = benchgrid::RowOfStudent(*Card->Grid2, benchgrid::GradeStudentColumn, student);
    if (!student || column < 0 || row < 0) return false;
    probe.Begin();
    Card->DailyGradesGrid->OnRadioClick(column, row, 0);
    probe.End();
    const TStudent* shown = LessonGrid::FindStudent(Card->DailyGradesGrid->Students(), student);
    // The sheet's own student record must carry the code just written.
    return shown && shown->PazymysID == static_cast<int>(code);
}

// ------------------------------------------------------------------------------------------------
// The register window

bool RegisterDay::EnsureRegister() {
    if (!Register) {
        // MainWindow is made only to be the register's parent, as in the program.
        if (!MainWindow) MainWindow = std::make_unique<TFormMain>(nullptr);
        Register =
            std::make_unique<TFormDienynas>(MainWindow.get(), static_cast<int>(Place.Teacher), Place.Semester, false);
        Register->resize(1280, 900);
        Register->show();
        QCoreApplication::processEvents();
    }
    // Ready only when the register list has at least one entry.
    return Register->TntListBoxDienynai->count() > 0;
}

bool RegisterDay::ShowTabOf(QWidget* inside) {
    QTabWidget* tabs = Register->AdvPageControl1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i) == inside || tabs->widget(i)->isAncestorOf(inside)) {
            if (tabs->currentIndex() != i) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
            }
            return true;
        }
    return false;
}

bool RegisterDay::RegisterList(Probe& probe) {
    if (!EnsureRegister()) return false;
    probe.Begin();
    Register->LoadRegisterList();
    probe.End();
    return Register->TntListBoxDienynai->count() > 0;
}

bool RegisterDay::GradeBook(Probe& probe, int registerId) {
    if (!EnsureRegister() || !ShowTabOf(Register->Grid4)) return false;
    QListWidget* list = Register->TntListBoxDienynai;
    const int row = ListRowOf(*list, registerId);
    if (row < 0) return false;
    {
        const QSignalBlocker quiet(list);  // the click below is the one timed
        list->setCurrentRow(row);
    }
    probe.Begin();
    Register->TntListBoxDienynaiClick();
    probe.End();
    // More than two rows and more than four columns is taken as a loaded matrix.
    return Register->Grid4->RowCount() > 2 && Register->Grid4->ColCount() > 4;
}

bool RegisterDay::GradeBookRedraw(Probe& probe) {
    if (!Register || !ShowTabOf(Register->Grid4)) return false;
    probe.Begin();
    // repaint draws at once, so End skips event processing and keeps queued work out of the
    // timing.
    Register->Grid4->repaint();
    probe.End(false);
    return true;
}

bool RegisterDay::DayLessons(Probe& probe) {
    if (!EnsureRegister()) return false;
    if (Register->ShownRegisterId() != Place.BigRegister) {
        // A copy of the probe loads the big register, so its timing and counts do not land in the
        // caller's probe.
        Probe untimed(probe);
        if (!GradeBook(untimed, Place.BigRegister)) return false;
    }
    int column = -1;
    // Scans from the last column leftward down to column 3 and stops at the first lesson header,
    // which is the latest lesson date. For example, with 20 columns it checks 19, then 18, and so
    // on.
    for (int col = Register->Grid4->ColCount() - 1; col >= 3 && column < 0; --col)
        if (Register->LessonHeader(col)) column = col;
    if (column < 0) return false;
    ShownWatch watch(probe, "TTFDienosPamokos");
    probe.Begin();
    // The click on the header cell runs the popup. The watch ends the timing when the popup is
    // drawn and then closes it; a popup that never shows leaves Seen false and End uncalled.
    Register->Grid4ClickCell(0, column);
    return watch.Seen;
}

bool RegisterDay::TestCalendar(Probe& probe) {
    if (!EnsureRegister()) return false;
    if (Register->ShownRegisterId() != Place.BigRegister) {
        Probe untimed(probe);
        if (!GradeBook(untimed, Place.BigRegister)) return false;
    }
    ShownWatch watch(probe, "TKontrolinisForm");
    probe.Begin();
    Register->AdvGlowButtonKontrolinisClick();
    return watch.Seen;
}

bool RegisterDay::CalendarWeek(Probe& probe) {
    if (!EnsureRegister() || !ShowTabOf(Register->Planner1)) return false;
    probe.Begin();
    Register->AdvGlowButtonRefreshLessonCalendarClick(Register->AdvGlowButtonRefreshLessonCalendar);
    probe.End();
    return !Register->Planner1->items().isEmpty();
}

bool RegisterDay::CalendarNextWeek(Probe& probe) {
    if (!EnsureRegister() || !ShowTabOf(Register->Planner1)) return false;
    probe.Begin();
    Register->Planner1PlannerNext(Register->Planner1);
    probe.End();
    const bool ok = !Register->Planner1->items().isEmpty();
    Register->Planner1PlannerPrev(Register->Planner1);  // back, for the next run
    QCoreApplication::processEvents();
    return ok;
}

bool RegisterDay::MessagesTab(Probe& probe) {
    if (!EnsureRegister() || !ShowTabOf(Register->AdvStringGridPM)) return false;
    probe.Begin();
    Register->AdvGlowButtonMessagesReloadClick();
    probe.End();
    return Register->AdvStringGridPM->RowCount() > 1;
}

bool RegisterDay::MessageOpen(Probe& probe) {
    if (!EnsureRegister() || !ShowTabOf(Register->AdvStringGridPM)) return false;
    TAdvStringGrid* grid = Register->AdvStringGridPM;
    // Row 0 is the header. An empty list is reloaded once, untimed, before the action gives up.
    if (grid->RowCount() < 2) Register->AdvGlowButtonMessagesReloadClick();
    if (grid->RowCount() < 2) return false;
    grid->selectRow(1);
    ShownWatch watch(probe, "TFormMessage");
    probe.Begin();
    Register->AdvStringGridPMDblClick();
    return watch.Seen;
}

bool RegisterDay::TimetableEditor(Probe& probe) {
    if (!EnsureRegister()) return false;
    const int registerId = Place.BigRegister;
    // The step selects the big register in the editor's list, or the first row when it is absent,
    // with signals blocked. It then calls the click once, so the timetable loads exactly once
    // inside the timing.
    ShownWatch watch(probe, "TTvarkarasciai", [registerId](QWidget* window) {
        auto* editor = dynamic_cast<TTvarkarasciai*>(window);
        if (!editor) return;
        const int row = ListRowOf(*editor->ListDienynai, registerId);
        {
            const QSignalBlocker quiet(editor->ListDienynai);
            editor->ListDienynai->setCurrentRow(row < 0 ? 0 : row);
        }
        editor->ListDienynaiClick();
    });
    probe.Begin();
    Register->AdvGlowButtonTvarkarasciaiClick();
    return watch.Seen;
}
