/*
 * Times a teacher's working day through the program's own code: start-up to the login window,
 * sign-in, the lesson list pages, and then one lesson's record, attendance, grade writes, term
 * grade re-read and student card. Probe brackets each action: Begin starts the Meter's counts and
 * then the clock, and End reads the clock and then the counts, so the Meter's server reads stay
 * outside the time. BeginSession comes before Login, OpenLesson before the sheet actions, and
 * RecordLoad before AttendanceMark; each action checks for the objects made before it. CloseLesson
 * and EndSession release objects in dependency order and clear the program-wide objects in App().
 */
#include "TeacherDay.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QTimer>
#include <QToolButton>

#include "core/App.h"
#include "core/Nustatymai.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Tmysqlconnect.h"
#include "core/texts/LangEngineDLL.h"
#include "lesson/Fsvarstykleschar.h"
#include "lesson/Lessongridrecords.h"
#include "lesson/Tlessongrid2.h"
#include "lesson/Tlessongrid4.h"
#include "lesson/Tvesmar.h"
#include "platform/AdvGrid.h"
#include "shell/Fmain.h"
#include "shell/Login.h"
#include "shell/Vesmarmain.h"

namespace {

using benchgrid::ColumnOfValue;
using benchgrid::GradeStudentColumn;
using benchgrid::Nine;
using benchgrid::RowOfStudent;
using benchgrid::Ten;
// The ten-point system of the demo school, whose values the grade write alternates between.
constexpr int TenPointSystem = 1;
// Attendance types of the demo school: present, late, and ill (an absence that plans participation).
constexpr unsigned int Present = 1, Late = 3, Ill = 4;
constexpr int TermGradeType = 1;

// Waits for the login window of a start-up: the timed part ends when it shows, and the window is
// closed right after, so that start-up ends as when nobody signs in.
class LoginWindowWatch : public QObject {
public:
    explicit LoginWindowWatch(Probe& probe) : Timing(probe) {}
    bool Seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the first Show of the widget named FormLogin counts, and only if it is a dialog.
        // The reject is deferred so the dialog finishes showing, and closing it lets WinMain
        // return.
        if (event->type() == QEvent::Show && !Seen && watched->objectName() == QLatin1String("FormLogin")) {
            if (auto* dialog = qobject_cast<QDialog*>(watched)) {
                Seen = true;
                // The timing stops at the Show event itself, and no pending events run inside the
                // filter.
                Timing.End(false);
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        }
        return false;
    }

private:
    Probe& Timing;
};

std::unique_ptr<TAdvStringGrid> ShownGrid() {
    auto grid = std::make_unique<TAdvStringGrid>();
    grid->resize(1200, 800);
    grid->show();
    return grid;
}

}  // namespace

// Row 0 is the header, so the search starts at row 1 and reads the student id from the cell object
// in the given column. Returns -1 when the student is absent.
int benchgrid::RowOfStudent(const TAdvStringGrid& grid, int column, unsigned int studentId) {
    for (int row = 1; row < grid.RowCount(); ++row)
        if (grid.Objects(column, row) == static_cast<qintptr>(studentId)) return row;
    return -1;
}

// Value codes sit in the objects of header row 0. For example, the nine of the ten-point system is
// the column whose object is 1000900.
int benchgrid::ColumnOfValue(const TAdvStringGrid& grid, unsigned int code) {
    for (int col = 0; col < grid.ColCount(); ++col)
        if (grid.Objects(col, 0) == static_cast<qintptr>(code)) return col;
    return -1;
}

// The counter starts before the clock, so resetting counters and reading the server stay out of
// the time.
void Probe::Begin() {
    Counter.Start(WithServer);
    Clock.start();
}

// Pending events run first, so the drawing is timed. The clock is read before Counter.Stop, so its
// server reads are not timed.
void Probe::End(bool processEvents) {
    if (processEvents) QCoreApplication::processEvents();
    Nanoseconds = Clock.nsecsElapsed();
    Sent = Counter.Stop();
}

TeacherDay::TeacherDay(const QString& folder, const QString& user, const QString& password)
    : Folder(folder), User(user), Password(password) {}

TeacherDay::~TeacherDay() {
    EndSession();
}

bool TeacherDay::StartToLoginWindow(Probe& probe) {
    EndSession();  // start-up makes the program-wide objects itself
    LoginWindowWatch watch(probe);
    qApp->installEventFilter(&watch);
    probe.Begin();
    // The executable's own start-up runs here. The watch stops the timing when the login window
    // shows and then closes the window.
    StaticSetUp(Folder);
    WinMain();  // returns once the login window is closed, after the clean-up
    qApp->removeEventFilter(&watch);
    // False when no login window appeared before WinMain returned.
    return watch.Seen;
}

void TeacherDay::BeginSession() {
    EndSession();
    StaticSetUp(Folder);
    App().Settings->ReadConfig();  // its end writes the file back: the update address must stay
    App().Settings->ReadParticipation();
    StartLanguageEngine(QStringLiteral("EN-GB.lang"));
    // As start-up leaves it for the login window.
    App().LoginConnection = new TMySQLConnect(nullptr, Folder);
    App().LoginConnection->Connect();
    Global::CheckDBVersion(App().MinDBVersija);
    LoginWindow = std::make_unique<TFormLogin>(nullptr, nullptr);
}

bool TeacherDay::Login(Probe& probe) {
    if (!LoginWindow) return false;
    // The main window, the lesson objects and the main connection go first, so the timing covers
    // making a fresh main connection.
    MainWindow.reset();
    CloseLesson();
    delete App().MainConnection;
    App().MainConnection = nullptr;

    // From the login button to the main connection, as start-up runs it after the login window.
    probe.Begin();
    const unsigned int id = LoginWindow->AuthorizeUser(User, Password);
    App().LoggedUserName = LoginWindow->UserName;
    App().LoggedUserIsAdmin = LoginWindow->IsAdmin;
    App().MainConnection = new TMySQLConnect(nullptr, Folder);
    // A zero id from the authorization skips copying the parameters and opening the connection.
    // The client IP check runs only after a successful connect and is still inside the timing.
    const bool connected = id != 0 && CopyConnectionParams() && OpenMainConnection(App().MainConnection);
    if (connected) CheckClientIp();
    probe.End();
    return connected;
}

bool TeacherDay::FirstPage(Probe& probe) {
    MainWindow.reset();
    // The main window as start-up makes it: filter with its defaults and the first page.
    probe.Begin();
    // The window's constructor loads the filter and the first page, so constructing it is the
    // timed part.
    MainWindow = std::make_unique<TFormMain>(nullptr);
    probe.End();
    return MainWindow->ListQuery && MainWindow->ListQuery->RecordCount() > 0;
}

bool TeacherDay::NextPage(Probe& probe) {
    if (!MainWindow) return false;
    // The first page loads untimed, and a NextOffset above 0 shows there is a next page to go to.
    MainWindow->LoadLessonPage(0);
    if (MainWindow->NextOffset <= 0) return false;
    probe.Begin();
    MainWindow->OnPageButtonClick(MainWindow->BtPirmyn);
    probe.End();
    return MainWindow->Offset > 0 && MainWindow->ListQuery && MainWindow->ListQuery->RecordCount() > 0;
}

bool TeacherDay::OpenLesson(unsigned int lessonId, const testenv::DbInfo& db) {
    CloseLesson();
    LessonId = lessonId;
    // Read as administrator in one query. Each row comes back tab-separated, with seven columns in
    // the order of the select.
    const QStringList rows = testenv::RootRows(
        db, QStringLiteral("SELECT mf.MokinioID, CONCAT(m.Pavarde, ' ', m.Vardas), m.Tipas, mf.IkeltasSuKlGrID, "
                           "IFNULL(kg.RecPavadinimas, ''), IFNULL(kg.Klase, 1) = 0, DATE_FORMAT(f.Data, '%Y-%m-%d') "
                           "FROM pam_faktas_mokiniai mf JOIN pam_faktas f ON f.ID = mf.PamokosID "
                           "JOIN mokiniai m ON m.ID = mf.MokinioID "
                           "LEFT JOIN pam_faktas_klasesgrupes kg ON kg.ID = mf.IkeltasSuKlGrID "
                           "WHERE mf.PamokosID = %1 ORDER BY m.Pavarde, m.Vardas;")
                .arg(lessonId));
    DynamicArray<TStudent*> students;
    TDateTime lessonDate;
    for (const QString& row : rows) {
        const QStringList c = row.split(QLatin1Char('\t'));
        if (c.size() < 7) continue;
        // Column 5 is 1 only when the student's class group has Klase = 0. A student with no group
        // gets IFNULL's 1, so the test is false.
        auto student = std::make_unique<TStudent>(c[5] == QLatin1String("1"), c[3].toInt(), c[4], c[0].toUInt(), c[1]);
        student->Tipas = c[2];
        student->IsejimoData = TDateTime::Encode(9999, 12, 31);
        // The first student of type Mokinys, in name order, is the one every per-student action
        // uses.
        if (!StudentId && student->Tipas == QLatin1String("Mokinys")) StudentId = student->MokinioID;
        // The sheets get raw pointers, while Students owns the objects until CloseLesson.
        students.append(student.get());
        Students.push_back(std::move(student));
        // Every row belongs to the same lesson, so the last row's date is the lesson's date.
        lessonDate = TDateTime::FromDate(QDate::fromString(c[6], Qt::ISODate));
    }
    DynamicArray<TColElement*> values;
    for (const QString& row : testenv::RootRows(db, QStringLiteral("SELECT Reiksme, Skaitine FROM "
                                                                   "vertinimo_sistemos_reiksmes WHERE SistemosID = %1 "
                                                                   "ORDER BY EilesNr;")
                                                        .arg(TenPointSystem))) {
        const QStringList c = row.split(QLatin1Char('\t'));
        // The code is 1000000 plus the numeric value in hundredths, so 9 gives 1000900 (Nine) and
        // 10 gives 1001000 (Ten).
        const auto code = static_cast<unsigned int>(1000000 + qRound(c.value(1).toDouble() * 100));
        Values.push_back(std::make_unique<TColElement>(code, c.value(0), TenPointSystem, true));
        values.append(Values.back().get());
    }
    // With no student or no values, the method fails before any sheet is made.
    if (!StudentId || values.isEmpty()) return false;

    GradesGrid = ShownGrid();
    Grades = std::make_unique<TLessonGrid2>(lessonId, GradesGrid.get(), nullptr, false);
    Grades->LoadGrid(students, values, {}, QStringLiteral("radio"), false);
    Grades->LessonDate = lessonDate;
    TermGrid = ShownGrid();
    TermGrades = std::make_unique<TLessonGrid4>(lessonId, TermGrid.get(), nullptr, false, nullptr, nullptr, nullptr,
                                                nullptr, nullptr);
    TermGrades->LoadGrid(students, values, {}, TermGradeType, QStringLiteral("radio"), false, 0, false, QString());
    TermGrades->LessonDate = lessonDate;
    // Card keeps Grades' pointer, and CloseLesson releases Card before Grades.
    Card = std::make_unique<TTFSvarstyklesChar>(nullptr, nullptr, Grades.get());
    QCoreApplication::processEvents();
    return true;
}

bool TeacherDay::RecordLoad(Probe& probe) {
    Lesson.reset();
    probe.Begin();
    Lesson = std::make_unique<TVesmar>(LessonId);  // reads the row, then its topic and homework
    probe.End();
    return Lesson->ID == LessonId;
}

bool TeacherDay::AttendanceMark(Probe& probe, bool plannedParticipation) {
    if (!Lesson || !App().Settings) return false;
    Nustatymai& settings = *App().Settings;
    // Planned participation is on only for this call and is switched off again after it. The
    // educator start and the list are cleared on every call.
    settings.ParticipateFunctionUsed = plannedParticipation;
    settings.ParticipateStartFromEducator = false;
    settings.ParticipateTkList.clear();
    // Alternates so the stored type changes on every run. Odd calls give Ill with planned
    // participation, or Late without it; even calls give Present.
    const unsigned int type = ++Marks % 2 ? (plannedParticipation ? Ill : Late) : Present;
    // What the lesson card does with a mark from the attendance sheet.
    probe.Begin();
    const bool stored = Lesson->SetLankomumas(StudentId, type);
    // Only a mark that was stored gets its default participation, and that is still timed.
    if (stored) Lesson->ApplyDefaultParticipation(StudentId, type);
    probe.End();
    settings.ParticipateFunctionUsed = false;
    return stored;
}

bool TeacherDay::GradeWrite(Probe& probe) {
    if (!Grades) return false;
    // Odd writes store Nine and even writes store Ten, so each write changes the grade.
    const unsigned int code = ++Writes % 2 ? Nine : Ten;
    const int column = ColumnOfValue(*GradesGrid, code);
    const int row = RowOfStudent(*GradesGrid, GradeStudentColumn, StudentId);
    if (column < 0 || row < 0) return false;
    probe.Begin();
    Grades->OnRadioClick(column, row, 0);
    probe.End();
    const TStudent* shown = LessonGrid::FindStudent(Grades->Students(), StudentId);  // the sheet's own copy
    return shown && shown->PazymysID == static_cast<int>(code);
}

bool TeacherDay::TermGradeReRead(Probe& probe) {
    if (!TermGrades) return false;
    probe.Begin();
    TermGrades->RefreshStudentPazymys(StudentId);
    probe.End();
    return true;
}

bool TeacherDay::StudentCardOpen(Probe& probe) {
    if (!Card) return false;
    TStudent* row = nullptr;
    // Picks the record of StudentId from the rows OpenLesson made, or leaves it null when none
    // matches.
    for (const auto& student : Students)
        if (student->MokinioID == StudentId) row = student.get();
    // Hidden first, so the timed show is a real show for the new student.
    Card->hide();
    probe.Begin();
    Card->SetStudent(row, LessonId);
    Card->show();
    probe.End();
    return Card->isVisible();
}

void TeacherDay::CloseLesson() {
    // The card's student points into Students, so it is cleared before anything is freed. Card
    // then goes before Grades, whose pointer it holds, and each sheet goes before the grid it
    // fills.
    if (Card) Card->ClearStudent();
    Card.reset();
    Grades.reset();
    GradesGrid.reset();
    TermGrades.reset();
    TermGrid.reset();
    Lesson.reset();
    Students.clear();
    Values.clear();
    LessonId = StudentId = 0;
}

void TeacherDay::EndSession() {
    // The lesson and the windows go before the connections they use, and then the settings and the
    // language engine. LoggedUserID is reset for the next session.
    CloseLesson();
    MainWindow.reset();
    LoginWindow.reset();
    ProgramState& app = App();
    delete app.MainConnection;
    app.MainConnection = nullptr;
    delete app.LoginConnection;
    app.LoginConnection = nullptr;
    delete app.Settings;
    app.Settings = nullptr;
    StopLanguageEngine();
    app.LoggedUserID = 0;
}
