#pragma once
// What the register window's tests share: the demo school (loaded once per test process; a test
// that adds rows removes them again), the program's two connections on it, the settings of the
// signed-in teacher (Irena Vaičiulienė, 301, class teacher of 9a, three unread messages, unless a
// test signs in another), the Lithuanian texts, and an announcements factory that records the
// controllers the window makes.
//
//   auto form = Open(301, CurrentSemester(), false);   // as the wait window's opener builds it
//   EXPECT_TRUE(form->BtAukletojoDienynas->isEnabled());
//
// Demo teachers used: 301 Vaičiulienė (class teacher of 9a in both semesters of the year), 302
// Mockus (class teacher of 9b, privileges on 9a), 303 Kairys (administrator, no class, no
// unread message), 5 Žemaitis (nothing of his own; tests give him a privilege).
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QString>
#include <memory>
#include <vector>

#include "core/App.h"
#include "core/Nustatymai.h"
#include "core/controls/Waitform.h"
#include "core/db/Tmysqlconnect.h"
#include "core/selectors/Tpamokosfilter.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "platform/AdvGrid.h"
#include "platform/DateTime.h"
#include "register/Dienynasservices.h"
#include "register/Fdienynas.h"
#include "support/TcpProxy.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"

namespace registertest {

inline const testenv::DbInfo& DemoDb() {
    static const testenv::DbInfo db = testenv::FreshSchoolDb(true);
    return db;
}

// An announcements controller that records the pages asked of it; Alive counts those not yet
// deleted.
struct RecordedAnnouncements : TAbsAnnouncements {
    inline static int Alive = 0;
    RecordedAnnouncements() { ++Alive; }
    ~RecordedAnnouncements() override { --Alive; }
    void LoadAnnouncementPage(int offset) override { Offsets.push_back(offset); }
    std::vector<int> Offsets;
};

// A window that counts the calls of the members later units fill (after its construction: a
// constructor calls its own class's members).
class WatchedRegister : public TFormDienynas {
public:
    using TFormDienynas::TFormDienynas;
    int SemesterLoads = 0;
    int ListLoads = 0;
    int SemesterBoxClicks = 0;
    int CalendarRefreshes = 0;
    int MessageReloads = 0;
    std::vector<std::pair<int, int>> GradeBooks;  // (register, activity type) of each fill

    void LoadSemesters() override { ++SemesterLoads; }
    void LoadRegisterList() override { ++ListLoads; }
    void ChPagalSemestraClick() override { ++SemesterBoxClicks; }
    void FillGradeBook(int registerId, int activityTypeId) override {
        GradeBooks.emplace_back(registerId, activityTypeId);
    }
    void AdvGlowButtonRefreshLessonCalendarClick(QObject* /*sender*/) override { ++CalendarRefreshes; }
    void AdvGlowButtonMessagesReloadClick() override { ++MessageReloads; }
};

class RegisterWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartLanguageEngine(QStringLiteral("LT-LT.lang")));
        App().LanguageCode = QStringLiteral("LT-LT");
        ASSERT_TRUE(DemoDb().Ok) << "no test database";
        Main = Connect(DemoDb().Port);
        Login = Connect(DemoDb().Port);
        ASSERT_TRUE(Main && Login);
        App().MainConnection = Main.get();
        App().LoginConnection = Login.get();
        SignIn(301, false);
        Made.clear();
        DienynasServices().Announcements = [this](QWidget*, int semesterId, TSarnDBGridC*, QAbstractButton*,
                                                  QAbstractButton*) -> std::unique_ptr<TAbsAnnouncements> {
            auto made = std::make_unique<RecordedAnnouncements>();
            made->SemestrasID = semesterId;
            Made.push_back(made.get());
            return made;
        };
    }

    void TearDown() override {
        DienynasServices() = TDienynasServices{};
        WaitFormWindows() = TWaitFormWindows{};
        App().MainConnection = nullptr;
        App().LoginConnection = nullptr;
        App().Settings = nullptr;
        App().LoggedUserID = 0;
        App().LoggedUserIsAdmin = false;
        App().LanguageCode = QStringLiteral("LT-LT");
        Settings.reset();
        Main.reset();
        Login.reset();
        StopLanguageEngine();
        Proxy.reset();  // after every connection through it
    }

    std::unique_ptr<TMySQLConnect> Connect(int port) const {
        auto connection = std::make_unique<TMySQLConnect>(nullptr, Folder.Path());
        const testenv::DbInfo& db = DemoDb();
        connection->Database->Params = DBParams{db.User, db.Password, db.Host, db.Name, port};
        if (!connection->ConnectCurrent()) return nullptr;
        return connection;
    }

    // The main connection made again through a proxy of the demo server (Proxy), which a test
    // cuts, holds or refuses; the proxy stays until the connections through it are gone.
    void ConnectMainThroughProxy() {
        Proxy = std::make_unique<testenv::TcpProxy>(DemoDb().Host, DemoDb().Port);
        ASSERT_TRUE(Proxy->IsListening());
        Main = Connect(Proxy->Port());
        ASSERT_TRUE(Main);
        App().MainConnection = Main.get();
    }

    void SignIn(unsigned int teacher, bool admin) {
        App().Settings = nullptr;
        Settings = std::make_unique<Nustatymai>(Folder.Path(), QStringLiteral("Config"), static_cast<int>(teacher));
        App().Settings = Settings.get();
        App().LoggedUserID = teacher;
        App().LoggedUserIsAdmin = admin;
    }

    // The window as the wait window's opener builds it (no owner here).
    template <class Window = WatchedRegister>
    std::unique_ptr<Window> Open(int teacher, int semester, bool classTeacherMode) const {
        return std::make_unique<Window>(nullptr, teacher, semester, classTeacherMode);
    }

    // The semester of the demo school's year that holds the server's today, and the other one.
    static int CurrentSemester() {
        return Value(
                   QStringLiteral("SELECT ID FROM am_sem WHERE MetaiID = 2 AND CURDATE() BETWEEN DataNuo AND DataIki"))
            .toInt();
    }
    static int OtherSemester() { return CurrentSemester() == 3 ? 4 : 3; }
    // Teacher 301's mathematics register of 9a in the current semester.
    static int MathsRegister() { return CurrentSemester() == 3 ? 501 : 511; }
    // A day of the current semester about forty days away from the server's today, for the test
    // calendar's new tests (with the client's clock set to the day before it, a day to come).
    static QDate TestCalendarDay() {
        const QDate first = QDate::fromString(
            Value(QStringLiteral("SELECT DataNuo FROM am_sem WHERE ID = %1").arg(CurrentSemester())), Qt::ISODate);
        const QDate today = QDate::fromString(Value(QStringLiteral("SELECT CURDATE()")), Qt::ISODate);
        return today.addDays(-40) > first.addDays(3) ? today.addDays(-38) : today.addDays(42);
    }

    // The day's values as the grade book's header click builds them for a register of class 9's
    // mathematics lessons (level 0) whose class is classId.
    static LessonFilterValues Class9MathsDay(int semester, int classId, QDate day) {
        LessonFilterValues values;
        values.SemestrasID = static_cast<unsigned int>(semester);
        values.TikslineKlase = 9;
        values.DisciplinaID = 1;
        values.LygisID = 0;
        values.UzsiemimoTipasID = 1;
        values.IsKlase = true;
        values.KlasesGrupesID = static_cast<unsigned int>(classId);
        values.DataNuo = TDateTime::FromDate(day);
        values.DataIki = values.DataNuo;
        return values;
    }

    // Every row of a string grid below its header: its cells joined by '|', the column-0 object
    // after a '#'.
    static QStringList GridRows(const TAdvStringGrid* grid) {
        QStringList rows;
        for (int row = 1; row < grid->RowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < grid->ColCount(); ++col) cells << grid->Cells(col, row);
            rows << cells.join('|') + '#' + QString::number(grid->Objects(0, row));
        }
        return rows;
    }

    static bool Sql(const QString& sql) { return testenv::RootSql(DemoDb(), sql); }
    static QString Value(const QString& sql) { return testenv::RootValue(DemoDb(), sql); }

    testenv::ProgramFolder Folder;
    std::unique_ptr<TMySQLConnect> Main;
    std::unique_ptr<TMySQLConnect> Login;
    std::unique_ptr<testenv::TcpProxy> Proxy;  // ConnectMainThroughProxy's
    std::unique_ptr<Nustatymai> Settings;
    std::vector<RecordedAnnouncements*> Made;  // every controller made, in order (not owned)
};

}  // namespace registertest
