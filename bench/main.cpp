// The benchmark of the teacher's actions: drives the real program against a real MariaDB server
// with the demo school and a generated large school, through a proxy that delays every piece of
// traffic by a fixed time each way, and prints for every action what it sent (statements, round
// trips now and with the session text in an exchange of its own, connects) and how long the
// teacher waits at each delay.
//
//   vesmar_bench [--quick] [--runs N] [--delays 0,1,20] [--classes N]
//
// --delays: the round trips the proxy adds, in milliseconds (half of each goes each way).
//
// --quick: one run at 0 ms on a school of 4 classes (CI runs it so that the benchmark cannot rot;
// it judges no times). The database server is the one the tests use (scripts/bench.sh starts it).
// The exit status is 1 when an action did not complete or a single action's statements grew
// with the class size; times never fail it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include <sys/resource.h>

#include "Meter.h"
#include "RegisterDay.h"
#include "TeacherDay.h"
#include "core/Nustatymai.h"
#include "core/db/Connectionfile.h"
#include "core/db/Tmysqlconnect.h"
#include "core/texts/MessageBoxSeam.h"
#include "lessoncard/Fvesmar.h"
#include "messaging/Tpranesimai.h"
#include "messaging/Tskelbimai.h"
#include "register/Dienynasservices.h"
#include "register/Fdienynas.h"
#include "register/Fivykiai.h"
#include "shell/Fmain.h"
#include "shell/Vesmarmain.h"
#include "support/HttpStandIn.h"
#include "support/ProgramFolder.h"
#include "support/TcpProxy.h"
#include "support/TestDb.h"
#include "timetable/Fselecttvark.h"
#include "timetable/Ftvarkarasciai.h"
#include "timetable/Pavadavimowizard.h"
#include "timetable/Tlessoncalendar.h"

namespace {

struct Options {
    int Runs = 5;
    QList<int> Delays{0, 500, 10000};  // microseconds each way
    int Classes = 40;
};

bool ParseOptions(const QStringList& args, Options& options) {
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--quick")) {
            options = Options{1, {0}, 4};
            continue;
        }
        if (i + 1 >= args.size()) return false;
        const QString value = args[++i];
        bool ok = false;
        if (arg == QLatin1String("--runs")) {
            options.Runs = value.toInt(&ok);
            ok = ok && options.Runs > 0;
        } else if (arg == QLatin1String("--classes")) {
            options.Classes = value.toInt(&ok);
            ok = ok && options.Classes > 0 && options.Classes <= 40;
        } else if (arg == QLatin1String("--delays")) {
            options.Delays.clear();
            for (const QString& piece : value.split(QLatin1Char(','))) {
                const double roundTripMs = piece.toDouble(&ok);
                if (!ok || roundTripMs < 0 || roundTripMs > 10000) return false;
                options.Delays.append(static_cast<int>(roundTripMs * 500 + 0.5));
            }
        }
        if (!ok) return false;
    }
    return true;
}

// A delay of the proxy (microseconds each way) as the round trip it adds.
QString DelayName(int delayUs) {
    return QStringLiteral("%1 ms").arg(2.0 * delayUs / 1000, 0, 'g', 4);
}

QTextStream& Out() {
    static QTextStream out(stdout);
    return out;
}

// The offscreen platform's notes on window calls it cannot honour say nothing about the program.
void QuietPlatformNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.contains(QLatin1String("This plugin does not support"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg) std::abort();
}

double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString Machine(const testenv::DbInfo& db) {
    QString cpu = QStringLiteral("unknown CPU");
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly))
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("model name")) {
                cpu = QString::fromUtf8(line.mid(line.indexOf(':') + 1)).trimmed();
                break;
            }
    return QStringLiteral("%1, %2 cores; %3, kernel %4; MariaDB %5; Qt %6")
        .arg(cpu)
        .arg(QThread::idealThreadCount())
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelVersion(),
             testenv::RootValue(db, QStringLiteral("SELECT VERSION();")), QString::fromLatin1(qVersion()));
}

// What the benchmark works on, looked up once the school is loaded.
struct School {
    testenv::DbInfo Db;
    QString Teacher;          // login of the generated teacher with the most lessons this semester
    QString TeacherLessons;   // how many, up to today
    unsigned int Lesson = 0;  // that teacher's latest lesson up to today (a class of 25)
    unsigned int Small = 0;   // a demo lesson with the fewest students, for the class-size check
    QString Lessons, Participants;
    // The register window's and the lesson card's actions: a teacher with much (bench61) and one
    // with little (bench62), see make_large_school.sql.
    RegisterPlace BigPlace, SmallPlace;
};

// Logins of the teachers of the register window's actions.
const QString BigTeacher = QStringLiteral("bench61"), SmallTeacher = QStringLiteral("bench62");

bool LoadPlace(const testenv::DbInfo& db, unsigned int teacher, int bigRegister, int smallRegister,
               RegisterPlace& place) {
    place.Teacher = teacher;
    place.BigRegister = bigRegister;
    place.SmallRegister = smallRegister;
    place.Semester =
        testenv::RootValue(db, QStringLiteral("SELECT SemestrasID FROM dienynai WHERE ID = %1;").arg(bigRegister))
            .toInt();
    // The register's latest lesson up to today.
    place.Lesson = testenv::RootValue(db, QStringLiteral("SELECT ID FROM pam_faktas WHERE MokytojoID = %1 AND "
                                                         "DisciplinaID = 1 AND SemestrasID = %2 AND Data <= CURDATE() "
                                                         "ORDER BY Data DESC, Pradzia DESC LIMIT 1;")
                                              .arg(teacher)
                                              .arg(place.Semester))
                       .toUInt();
    return place.Semester > 0 && place.Lesson > 0;
}

bool LoadSchool(int classes, School& school) {
    testenv::DbInfo& db = school.Db;
    db = testenv::FreshSchoolDb(true);
    QFile generator(testenv::SourceDir() + QStringLiteral("/bench/make_large_school.sql"));
    if (!db.Ok || !generator.open(QIODevice::ReadOnly) ||
        !testenv::RootSql(
            db, QStringLiteral("SET @b_classes = %1;\n").arg(classes) + QString::fromUtf8(generator.readAll())))
        return false;
    const QStringList teacher =
        testenv::RootRows(db, QStringLiteral("SELECT m.Trumpinys, m.ID, COUNT(*) FROM mokytojai m "
                                             "JOIN pam_faktas f ON f.MokytojoID = m.ID JOIN am_sem s ON "
                                             "s.ID = f.SemestrasID AND CURDATE() BETWEEN s.DataNuo AND s.DataIki "
                                             "WHERE m.ID BETWEEN 2001 AND 2060 AND f.Data BETWEEN s.DataNuo AND "
                                             "CURDATE() GROUP BY m.ID ORDER BY COUNT(*) DESC, m.ID LIMIT 1;"))
            .value(0)
            .split(QLatin1Char('\t'));
    if (teacher.size() < 3) return false;
    school.Teacher = teacher[0];
    school.TeacherLessons = teacher[2];
    school.Lesson = testenv::RootValue(db, QStringLiteral("SELECT ID FROM pam_faktas WHERE MokytojoID = %1 AND "
                                                          "Data <= CURDATE() ORDER BY Data DESC, Pradzia DESC LIMIT 1;")
                                               .arg(teacher[1]))
                        .toUInt();
    school.Small = testenv::RootValue(db, QStringLiteral("SELECT f.ID FROM pam_faktas f JOIN am_sem s ON s.ID = "
                                                         "f.SemestrasID JOIN pam_faktas_mokiniai mf ON mf.PamokosID = "
                                                         "f.ID JOIN mokiniai m ON m.ID = mf.MokinioID AND m.Tipas = "
                                                         "'Mokinys' WHERE f.ID < 100000 AND s.ArUzrakintas = 0 AND "
                                                         "f.Data <= CURDATE() GROUP BY f.ID HAVING COUNT(*) >= 2 "
                                                         "ORDER BY COUNT(*), f.ID LIMIT 1;"))
                       .toUInt();
    if (!LoadPlace(db, 2061, 9801, 9802, school.BigPlace) || !LoadPlace(db, 2062, 9811, 9812, school.SmallPlace))
        return false;
    school.Lessons = testenv::RootValue(db, QStringLiteral("SELECT COUNT(*) FROM pam_faktas;"));
    school.Participants = testenv::RootValue(db, QStringLiteral("SELECT COUNT(*) FROM pam_faktas_mokiniai;"));
    return school.Lesson > 0;
}

// One action's figures over every delay.
struct Figures {
    QString Name;
    Counts Sent;  // of its first run
    bool Counted = false;
    std::map<int, std::vector<double>> Milliseconds;      // by delay (microseconds each way)
    std::map<int, std::vector<double>> WaitMilliseconds;  // of them, in exchanges with the server
    QStringList Problems;
};

struct Action {
    const char* Name;
    bool Single;  // one student's action: its statements must not grow with the class
    std::function<bool(TeacherDay&, Probe&)> Run;
};

const Action StartAction{"program start to login window", false,
                         [](TeacherDay& d, Probe& p) { return d.StartToLoginWindow(p); }};

const std::vector<Action>& SessionActions() {
    static const std::vector<Action> actions = {
        {"login (with the main connection)", false, [](TeacherDay& d, Probe& p) { return d.Login(p); }},
        {"main window with first lesson-list page", false, [](TeacherDay& d, Probe& p) { return d.FirstPage(p); }},
        {"next lesson-list page", false, [](TeacherDay& d, Probe& p) { return d.NextPage(p); }},
    };
    return actions;
}

// The record first: the attendance marks go through it.
const std::vector<Action>& LessonActions() {
    static const std::vector<Action> actions = {
        {"lesson record load", false, [](TeacherDay& d, Probe& p) { return d.RecordLoad(p); }},
        {"attendance mark", true, [](TeacherDay& d, Probe& p) { return d.AttendanceMark(p, false); }},
        {"attendance mark, planned participation on", true,
         [](TeacherDay& d, Probe& p) { return d.AttendanceMark(p, true); }},
        {"daily grade write + row re-read", true, [](TeacherDay& d, Probe& p) { return d.GradeWrite(p); }},
        {"term-grade row re-read", true, [](TeacherDay& d, Probe& p) { return d.TermGradeReRead(p); }},
        {"student card open", true, [](TeacherDay& d, Probe& p) { return d.StudentCardOpen(p); }},
    };
    return actions;
}

// The lesson card's and the register window's actions, run by a signed-in teacher on what the
// place names. Compared: its statements must be the same for the teacher with little and the
// one with much (the class, the register, the week, the mailbox).
struct WindowAction {
    const char* Name;
    bool Compared;
    std::function<bool(RegisterDay&, const RegisterPlace&, Probe&)> Run;
};

constexpr const char* GradeBookBig = "grade book 35 x 200";

// In the order a teacher's day runs them: the card actions work on the card the first one opened.
const std::vector<WindowAction>& WindowActions() {
    using P = const RegisterPlace&;
    static const std::vector<WindowAction> actions = {
        {"lesson card open (35 students)", true, [](RegisterDay& d, P, Probe& p) { return d.CardOpen(p); }},
        {"card: attendance mark", true, [](RegisterDay& d, P, Probe& p) { return d.CardAttendanceMark(p); }},
        {"card: daily grade write + row re-read", true,
         [](RegisterDay& d, P, Probe& p) { return d.CardGradeWrite(p); }},
        {"card: save with topic and homework", true, [](RegisterDay& d, P, Probe& p) { return d.CardSave(p); }},
        {"card: finish (save and close)", true, [](RegisterDay& d, P, Probe& p) { return d.CardFinish(p); }},
        {"lesson card open, new lesson", true, [](RegisterDay& d, P, Probe& p) { return d.CardOpenNew(p); }},
        {"register list (40 registers)", true, [](RegisterDay& d, P, Probe& p) { return d.RegisterList(p); }},
        {GradeBookBig, true, [](RegisterDay& d, P place, Probe& p) { return d.GradeBook(p, place.BigRegister); }},
        {"grade book 35 x 200, drawing only", false, [](RegisterDay& d, P, Probe& p) { return d.GradeBookRedraw(p); }},
        {"grade book 35 x 40", true,
         [](RegisterDay& d, P place, Probe& p) { return d.GradeBook(p, place.SmallRegister); }},
        {"day's lessons popup", true, [](RegisterDay& d, P, Probe& p) { return d.DayLessons(p); }},
        {"test calendar month", true, [](RegisterDay& d, P, Probe& p) { return d.TestCalendar(p); }},
        {"calendar week (30 entries)", true, [](RegisterDay& d, P, Probe& p) { return d.CalendarWeek(p); }},
        {"calendar next week", true, [](RegisterDay& d, P, Probe& p) { return d.CalendarNextWeek(p); }},
        {"messages tab (2,000 messages)", true, [](RegisterDay& d, P, Probe& p) { return d.MessagesTab(p); }},
        {"message open", true, [](RegisterDay& d, P, Probe& p) { return d.MessageOpen(p); }},
        {"timetable editor, class timetable", true, [](RegisterDay& d, P, Probe& p) { return d.TimetableEditor(p); }},
    };
    return actions;
}

// The program's resident memory now and at its peak, in kB (/proc/self/status).
std::pair<qint64, qint64> ResidentMemoryKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    qint64 now = -1, peak = -1;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() < 2) continue;
            if (parts[0] == "VmRSS:") now = parts[1].toLongLong();
            if (parts[0] == "VmHWM:") peak = parts[1].toLongLong();
        }
    return {now, peak};
}

class Bench {
public:
    Bench(const Options& options, const School& school, const QString& folder)
        : Opt(options),
          Place(school),
          Folder(folder),
          Counter(school.Db),
          Day(folder, school.Teacher, QStringLiteral("mokytojas")) {}

    qint64 GradeBookResidentKb = -1, GradeBookPeakKb = -1;  // with the grade book of 35 x 200 open

    // Every action, Opt.Runs times each, at one delay; the first run of all is also counted by the server.
    void RunAll(int delay) {
        Measure(StartAction, delay);
        Day.BeginSession();
        for (const Action& action : SessionActions()) Measure(action, delay);
        if (Day.OpenLesson(Place.Lesson, Place.Db)) {
            for (const Action& action : LessonActions()) Measure(action, delay);
        } else {
            Of(LessonActions().front()).Problems.append(QStringLiteral("the lesson could not be opened"));
        }
        Day.EndSession();

        TeacherDay teacher(Folder, BigTeacher, QStringLiteral("mokytojas"));
        teacher.BeginSession();
        Probe login(Counter, false);
        if (!teacher.Login(login)) {
            Of(WindowActions().front().Name).Problems.append(QStringLiteral("bench61 could not sign in"));
            return;
        }
        RegisterDay day(Place.BigPlace);
        for (const WindowAction& action : WindowActions()) {
            Measure(
                action.Name, [&](Probe& probe) { return action.Run(day, Place.BigPlace, probe); }, delay);
            if (QLatin1String(action.Name) == QLatin1String(GradeBookBig) && GradeBookResidentKb < 0)
                std::tie(GradeBookResidentKb, GradeBookPeakKb) = ResidentMemoryKb();
        }
        day.Close();
    }

    // The card's and the register window's actions once for the teacher with little and once for
    // the one with much: lines for the report; false when the statements of one of them differ
    // or an action did not complete.
    bool CompareDataSizes(QStringList& lines) {
        std::map<QString, std::vector<qint64>> statements;
        for (const auto& [login, place] : {std::pair{SmallTeacher, Place.SmallPlace}, {BigTeacher, Place.BigPlace}}) {
            TeacherDay teacher(Folder, login, QStringLiteral("mokytojas"));
            teacher.BeginSession();
            Probe signIn(Counter, false);
            const bool in = teacher.Login(signIn);
            RegisterDay day(place);
            for (const WindowAction& action : WindowActions()) {
                Probe probe(Counter, false);
                const bool ok = in && action.Run(day, place, probe) && probe.Nanoseconds >= 0;
                statements[QString::fromLatin1(action.Name)].push_back(ok ? probe.Sent.Statements : -1);
            }
            day.Close();
        }
        MessageBoxSeam::TakeShown();
        bool same = true;
        for (const WindowAction& action : WindowActions()) {
            const std::vector<qint64>& s = statements[QString::fromLatin1(action.Name)];
            if (!action.Compared || s.size() != 2) continue;
            const bool ok = s[0] >= 0 && s[0] == s[1];
            same = same && ok;
            lines.append(QStringLiteral("  %1: %2 statements for %3, %4 for %5%6")
                             .arg(QLatin1String(action.Name))
                             .arg(s[0])
                             .arg(SmallTeacher)
                             .arg(s[1])
                             .arg(BigTeacher)
                             .arg(ok                     ? QString()
                                  : s[0] < 0 || s[1] < 0 ? QStringLiteral(": DID NOT COMPLETE")
                                                         : QStringLiteral(": GROWS")));
        }
        return same;
    }

    // The single actions on a small class and on a large one, once each: lines for the report;
    // false when the statements of one of them differ.
    bool CompareClassSizes(QStringList& lines) {
        if (!Place.Small) return true;
        Day.BeginSession();
        Probe login(Counter, false);
        Day.Login(login);
        std::map<QString, std::vector<qint64>> statements;
        std::vector<int> sizes;
        for (const unsigned int lesson : {Place.Small, Place.Lesson}) {
            if (!Day.OpenLesson(lesson, Place.Db)) continue;
            sizes.push_back(Day.ClassSize());
            for (const Action& action : LessonActions()) {
                Probe probe(Counter, false);
                action.Run(Day, probe);
                statements[QString::fromLatin1(action.Name)].push_back(probe.Sent.Statements);
            }
        }
        Day.EndSession();
        MessageBoxSeam::TakeShown();
        bool same = true;
        for (const Action& action : LessonActions()) {
            const std::vector<qint64>& s = statements[QString::fromLatin1(action.Name)];
            if (!action.Single || s.size() != 2 || sizes.size() != 2) continue;
            same = same && s[0] == s[1];
            lines.append(QStringLiteral("  %1: %2 statements with %3 students, %4 with %5%6")
                             .arg(QLatin1String(action.Name))
                             .arg(s[0])
                             .arg(sizes[0])
                             .arg(s[1])
                             .arg(sizes[1])
                             .arg(s[0] == s[1] ? QString() : QStringLiteral(": GROWS")));
        }
        return same;
    }

    std::vector<Figures> Results;

private:
    void Measure(const Action& action, int delay) {
        Measure(
            action.Name, [&](Probe& probe) { return action.Run(Day, probe); }, delay);
    }

    void Measure(const char* name, const std::function<bool(Probe&)>& run, int delay) {
        Figures& figures = Of(name);
        for (int i = 0; i < Opt.Runs; ++i) {
            Probe probe(Counter, !figures.Counted);
            const bool ok = run(probe);
            for (const MessageBoxSeam::Shown& shown : MessageBoxSeam::TakeShown())
                figures.Problems.append(QStringLiteral("showed \"%1\"").arg(shown.Text.simplified()));
            if (!ok || probe.Nanoseconds < 0) {
                figures.Problems.append(QStringLiteral("did not complete at %1").arg(DelayName(delay)));
                return;
            }
            if (!figures.Counted) {
                figures.Sent = probe.Sent;
                figures.Counted = true;
            }
            figures.Milliseconds[delay].push_back(static_cast<double>(probe.Nanoseconds) / 1e6);
            figures.WaitMilliseconds[delay].push_back(static_cast<double>(probe.Sent.WaitNanoseconds) / 1e6);
        }
    }

    Figures& Of(const Action& action) { return Of(action.Name); }
    Figures& Of(const char* name) {
        for (Figures& f : Results)
            if (f.Name == QLatin1String(name)) return f;
        Results.push_back({QString::fromLatin1(name), {}, false, {}, {}, {}});
        return Results.back();
    }

    const Options& Opt;
    const School& Place;
    QString Folder;
    Meter Counter;
    TeacherDay Day;
};

QString Cell(const QString& text, int width, bool right = true) {
    return right ? text.rightJustified(width) : text.leftJustified(width);
}

// The table; false when an action never completed.
bool PrintTable(const std::vector<Figures>& results, const QList<int>& delays, std::map<int, double>& roundTrip) {
    QString header = Cell(QStringLiteral("action"), 44, false) + Cell(QStringLiteral("statements"), 12) +
                     Cell(QStringLiteral("round trips"), 13) + Cell(QStringLiteral("connects"), 10);
    QString subheader = Cell(QStringLiteral("(time in ms at each added round trip; measured)"), 79, false);
    for (const int delay : delays) {
        header += Cell(DelayName(delay), 10);
        subheader += Cell(QStringLiteral("rt %1").arg(roundTrip[delay], 0, 'f', 1), 10);
    }
    Out() << header << "\n" << subheader << "\n";
    bool complete = true;
    for (const Figures& f : results) {
        QString line = Cell(f.Name, 44, false);
        if (f.Counted) {
            const QString server =
                f.Sent.ServerStatements < 0 ? QStringLiteral("?") : QString::number(f.Sent.ServerStatements);
            line += Cell(QStringLiteral("%1 (%2)").arg(f.Sent.Statements).arg(server), 12) +
                    Cell(QStringLiteral("%1 / %2").arg(f.Sent.RoundTrips).arg(f.Sent.RoundTripsBefore), 13) +
                    Cell(QString::number(f.Sent.Connects), 10);
        } else {
            line += Cell(QStringLiteral("-"), 12) + Cell(QStringLiteral("-"), 13) + Cell(QStringLiteral("-"), 10);
        }
        for (const int delay : delays) {
            const auto found = f.Milliseconds.find(delay);
            line += Cell(
                found == f.Milliseconds.end() ? QStringLiteral("-") : QString::number(Median(found->second), 'f', 1),
                10);
        }
        Out() << line << "\n";
        complete = complete && f.Counted;
    }
    for (const Figures& f : results)
        for (const QString& problem : f.Problems) Out() << "problem: " << f.Name << " " << problem << "\n";
    return complete;
}

// The goals at the largest delay: the single actions within 100 ms, a page within 200 ms,
// and the round trips against the design that sent the session text in an exchange of its own.
void PrintGoals(const std::vector<Figures>& results, int delay, double roundTrip) {
    Out() << "Goals at " << DelayName(delay) << " added round trip (measured " << QString::number(roundTrip, 'f', 1)
          << " ms):\n";
    for (const Figures& f : results) {
        const auto found = f.Milliseconds.find(delay);
        const double ms = found == f.Milliseconds.end() ? -1 : Median(found->second);
        QStringList notes;
        const auto within = [&](int limit) {
            notes << QStringLiteral("within %1 ms: %2").arg(limit).arg(ms >= 0 && ms <= limit ? "yes" : "NO");
        };
        // The time goals at the largest added delay, by the start of the action's name.
        static const std::vector<std::pair<const char*, int>> limits = {
            {"attendance mark", 100},
            {"daily grade", 100},
            {"card: attendance", 100},
            {"card: daily grade", 100},
            {"main window with first lesson-list page", 200},
            {"next lesson-list page", 200},
            {"lesson card open", 600},
            {"card: save", 200},
            {"grade book 35 x 200", 400},
            {"register list", 200},
            {"calendar week", 300},
            {"calendar next week", 300},
            {"messages tab", 300},
        };
        for (const auto& [start, limit] : limits)
            if (f.Name.startsWith(QLatin1String(start)) && !f.Name.contains(QLatin1String("drawing"))) {
                within(limit);
                break;
            }
        if (f.Counted && f.Sent.RoundTripsBefore > 0)
            notes << QStringLiteral("round trips %1 of %2 (%3%)%4")
                         .arg(f.Sent.RoundTrips)
                         .arg(f.Sent.RoundTripsBefore)
                         .arg(100 * f.Sent.RoundTrips / f.Sent.RoundTripsBefore)
                         .arg(2 * f.Sent.RoundTrips <= f.Sent.RoundTripsBefore ? "" : ", more than half");
        Out() << "  " << f.Name << ": " << notes.join(QStringLiteral("; ")) << "\n";
    }
}

// The grade books' time at the smallest delay, apart: what the client spends (building and drawing
// the matrix) and what it waits for the server; the goal of 150 ms for 35 x 200.
void PrintGradeBookParts(const std::vector<Figures>& results, int delay, qint64 residentKb, qint64 peakKb) {
    Out() << "Grade books at " << DelayName(delay) << " added round trip:\n";
    for (const Figures& f : results) {
        if (!f.Name.startsWith(QLatin1String("grade book"))) continue;
        const auto found = f.Milliseconds.find(delay);
        const auto waited = f.WaitMilliseconds.find(delay);
        if (found == f.Milliseconds.end() || waited == f.WaitMilliseconds.end()) continue;
        const double ms = Median(found->second), wait = Median(waited->second);
        Out() << "  " << f.Name << ": " << QString::number(ms, 'f', 1) << " ms, of it " << QString::number(wait, 'f', 1)
              << " ms waiting for the server and " << QString::number(ms - wait, 'f', 1)
              << " ms in the client (reading, building, drawing)";
        if (f.Name == QLatin1String(GradeBookBig)) Out() << "; within 150 ms: " << (ms <= 150 ? "yes" : "NO");
        Out() << "\n";
    }
    if (residentKb > 0)
        Out() << "  resident memory with the grade book of 35 x 200 open: " << residentKb / 1024 << " MB (peak "
              << peakKb / 1024 << " MB)\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietPlatformNotes);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Options options;
    if (!ParseOptions(application.arguments(), options)) {
        std::fputs("usage: vesmar_bench [--quick] [--runs N] [--delays RTMS,RTMS,...] [--classes 1..40]\n", stderr);
        return 2;
    }
    MessageBoxSeam::InterceptScope messages;  // a message box would wait for a person
    // The windows of higher layers that lower ones open, as start-up registers them.
    TLessonCalendarState lessonCalendar;
    RegisterWindowFactories(lessonCalendar);

    Out() << "Loading the school..." << Qt::endl;
    School school;
    if (!LoadSchool(options.Classes, school)) {
        std::fputs("the school database could not be loaded, or it has no lesson up to today\n", stderr);
        return 1;
    }
    const testenv::DbInfo& db = school.Db;

    // The program folder with its connection file and settings; the database and the update
    // server are reached through delaying proxies.
    testenv::ProgramFolder folder;
    testenv::TcpProxy databaseProxy(db.Host, db.Port);
    testsupport::HttpStandIn updateServer([](const testsupport::HttpStandIn::Request&) {
        return testsupport::HttpStandIn::Reply();  // no update on offer
    });
    testenv::TcpProxy updateProxy(QStringLiteral("127.0.0.1"), updateServer.Port());
    if (!databaseProxy.IsListening() || !updateServer.IsListening() || !updateProxy.IsListening()) {
        std::fputs("the proxies could not listen\n", stderr);
        return 1;
    }
    ConnectionFile::Write(folder.File(ConnectionFile::FileName()),
                          DBParams{db.User, db.Password, db.Host, db.Name, databaseProxy.Port()});
    QDir().mkpath(folder.File(QStringLiteral("Config")));
    {
        Nustatymai settings(folder.Path(), QStringLiteral("Config"), 0);
        settings.UpdateAddress = QStringLiteral("http://127.0.0.1:%1/update").arg(updateProxy.Port());
        settings.WriteConfig();
    }
    TMySQLConnect roundTripProbe(nullptr, folder.Path());
    roundTripProbe.Database->Params = DBParams{db.User, db.Password, db.Host, db.Name, databaseProxy.Port()};
    roundTripProbe.ConnectCurrent();

    Bench bench(options, school, folder.Path());
    // Before the timed runs, so that both teachers' data are as the school was made (the timed runs
    // store topics, homework and marks).
    QStringList dataSizes;
    const bool dataIndependent = bench.CompareDataSizes(dataSizes);
    std::map<int, double> roundTrip;  // measured, by delay
    for (const int delay : options.Delays) {
        Out() << "Measuring at " << DelayName(delay) << " added round trip..." << Qt::endl;
        databaseProxy.SetDelayUs(delay);
        updateProxy.SetDelayUs(delay);
        std::vector<double> trips;
        for (int i = 0; i < 9; ++i) {
            QElapsedTimer clock;
            clock.start();
            roundTripProbe.Database->Execute("DO 0");
            trips.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
        roundTrip[delay] = Median(trips);
        bench.RunAll(delay);
    }
    databaseProxy.SetDelayMs(0);
    QStringList classSizes;
    const bool sizeIndependent = bench.CompareClassSizes(classSizes);

    Out() << "\nSchool: demo school + " << options.Classes << " generated classes of 25 (" << school.Lessons
          << " lessons, " << school.Participants << " lesson participants); signed in as " << school.Teacher << " ("
          << school.TeacherLessons << " lessons this semester up to today); the update check asked "
          << updateServer.Requests().size() << " times\n"
          << "Machine: " << Machine(db) << "\n"
          << "Median of " << options.Runs << " run(s). Statements: as the client sent them (the server's count). "
          << "Round trips: now / with the session text in an exchange of its own (the design before).\n\n";
    const bool complete = PrintTable(bench.Results, options.Delays, roundTrip);
    Out() << "\n";
    const int slowest = *std::max_element(options.Delays.begin(), options.Delays.end());
    PrintGoals(bench.Results, slowest, roundTrip[slowest]);
    const int fastest = *std::min_element(options.Delays.begin(), options.Delays.end());
    PrintGradeBookParts(bench.Results, fastest, bench.GradeBookResidentKb, bench.GradeBookPeakKb);
    if (!classSizes.isEmpty())
        Out() << "Statements of the single actions by class size:\n" << classSizes.join("\n") << "\n";
    Out() << "Statements of the card's and the register window's actions by the size of the data (" << SmallTeacher
          << ": a class of 5, registers of 10 and 4 lessons, 2 registers, 5 timetable entries a week, 20 messages; "
          << BigTeacher << ": a class of 35, registers of 200 and 40 lessons, 40 registers, 30 entries a week, "
          << "2,000 messages):\n"
          << dataSizes.join("\n") << "\n";
    Out().flush();

    testenv::RootSql(db, QStringLiteral("DROP DATABASE `%1`;").arg(db.Name));
    DienynasServices() = TDienynasServices{};  // it refers to lessonCalendar
    return complete && sizeIndependent && dataIndependent ? 0 : 1;
}
