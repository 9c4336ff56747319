// The students' work files window against the demo school and the test FTP server: a series of
// five lessons of the tests' own (9000-9004, copies of demo lesson 1 sharing a class link of
// their own, three demo students each), plus lesson 9005 outside the series.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <map>
#include <utility>

#include "attachments_fixture.h"
#include "core/GlobalAccess.h"
#include "core/GlobalLoaders.h"
#include "core/texts/Zinute.h"
#include "lessoncard/Mokinioikeltipamokosfailai.h"
#include "lessoncard/Mokinioikeltipamokosfailaisql.h"
#include "platform/AdvGrid.h"
#include "platform/ItemChoice.h"
#include "support/HostileStrings.h"
#include "support/ModalDriver.h"
#include "support/OfficeRights.h"
#include "support/PanelChoice.h"
#include "support/RowChoice.h"
#include "support/TcpProxy.h"
#include "support/faults_fixture.h"

namespace {

using Window = TFormMokinioIkeltiPamokosFailai;

constexpr int First = cardtest::TestLessons;  // 9000 to 9004: the series
constexpr int Outside = First + 5;            // same subject, another class link
constexpr int Link = 99001;                   // the series' class link (RecID)
// The three students of every lesson, as the window orders them.
constexpr int Adomaitis = 1;
constexpr int Balciunaite = 2;
constexpr int Cepulis = 3;

QString Title(int lesson) {
    return QStringLiteral("2025-02-%1 [08:00 - 08:45]").arg(3 + lesson - First, 2, 10, QLatin1Char('0'));
}

class StudentWorksTest : public cardtest::LessonCardTest {
protected:
    void SetUp() override {
        LessonCardTest::SetUp();
        if (HasFatalFailure()) return;
        TDateTime::SetClock(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 5)));
        QString lessons;
        for (int lesson = First; lesson <= Outside; ++lesson) {
            lessons += QStringLiteral(
                           "INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                           "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) SELECT %1, SemestrasID, "
                           "DATE_ADD('2025-02-03', INTERVAL %2 DAY), EilesNr, '08:00:00', '08:45:00', MokytojoID, "
                           "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID FROM pam_faktas WHERE ID = 1;"
                           "INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID) VALUES (%1, 1, %3);"
                           "INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID) VALUES (%1, 1), (%1, 2), (%1, 3);")
                           .arg(lesson)
                           .arg(lesson - First)
                           .arg(lesson == Outside ? Link + 1 : Link);
        }
        ASSERT_TRUE(Sql(lessons));
        const auto ftp = testenv::FtpEnv();
        ASSERT_FALSE(ftp.value("FTP_PORT").isEmpty()) << "the test FTP server is not running";
        Port = ftp.value("FTP_PORT").toInt();
        StoreFolder = QStringLiteral("ikelimai-%1").arg(QCoreApplication::applicationPid());
        StorePath = ftp.value("FTP_HOME") + "/" + StoreFolder;
        QDir(StorePath).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(StorePath));
        UseAccount(ftp.value("FTP_USER"), ftp.value("FTP_PASSWORD"));
        Session = static_cast<unsigned long>(Connection->SelectInt(QStringLiteral("SELECT CONNECTION_ID();")));
    }

    void TearDown() override {
        Sql(QStringLiteral("DROP TRIGGER IF EXISTS test_refuse_permission;"
                           "DROP TRIGGER IF EXISTS test_refuse_work;"
                           "DELETE FROM pam_faktas_mokiniai_ftp_allow WHERE PamokosID >= %1;"
                           "DELETE FROM pam_faktas_mokiniai_ftp WHERE PamokosID >= %1;"
                           "DELETE FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai WHERE PamokosID >= %1;"
                           "DELETE u FROM pam_faktas_temos_uzd u JOIN pam_faktas_temos t ON t.ID = u.TemosID "
                           "WHERE t.PamokosID >= %1;"
                           "DELETE FROM pam_faktas_temos WHERE PamokosID >= %1;"
                           "DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID >= %1;"
                           "DELETE FROM pam_faktas_mokiniai WHERE PamokosID >= %1;")
                .arg(First));
        if (!StorePath.isEmpty()) QDir(StorePath).removeRecursively();
        LessonCardTest::TearDown();
    }

    void UseAccount(const QString& user, const QString& password) {
        ASSERT_TRUE(Sql("UPDATE params SET FTPVartVardas = '" + user + "', FTPVartSlaptazodis = '" +
                        TFTP::ScramblePassword(password.toUtf8()) + "', FTPAdresas = '127.0.0.1', " +
                        "FTPAdresasMokinioIkelimai = '" + StoreFolder + "/' WHERE ID = 1;"));
    }

    std::unique_ptr<Window> OpenWindow(int lesson = First) {
        Query = Global::NewMainQuery();
        auto window = std::make_unique<Window>(nullptr, Query.get(), lesson);
        window->FtpPort = Port;
        window->resize(1000, 600);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    static void Permit(int lesson, int student, int allow, const QString& from = QStringLiteral("2025-01-01 08:00:00"),
                       const QString& to = QStringLiteral("2025-01-02 08:00:00")) {
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pam_faktas_mokiniai_ftp_allow (PamokosID, MokinioID, Allow, "
                                       "FTPIkelimasNuo, FTPIkelimasIki) VALUES (%1, %2, %3, '%4', '%5');")
                            .arg(lesson)
                            .arg(student)
                            .arg(allow)
                            .arg(from, to)));
    }
    // A student's upload as the students' clients record it, with its object in the folder.
    void Upload(int lesson, int student, const QString& name, const QString& object, const QByteArray& bytes) {
        testenv::AdminSession admin(cardtest::DemoDb());
        ASSERT_TRUE(admin.Exec(QStringLiteral("INSERT INTO pam_faktas_mokiniai_ftp (PamokosID, MokinioID, FailoVardas, "
                                              "FailoFTPVardas, FTPIkelimoData) VALUES (%1, %2, %3, %4, now());")
                                   .arg(lesson)
                                   .arg(student)
                                   .arg(admin.Literal(name), admin.Literal(object))));
        if (MokinioFailaiSql::IsPlainObjectName(object)) {
            QFile file(StorePath + "/" + object);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
    }

    // Allow, from, to of a permission; empty when there is none.
    static QString Permission(int lesson, int student) {
        const QStringList rows = Rows(QStringLiteral("SELECT Allow, FTPIkelimasNuo, FTPIkelimasIki FROM "
                                                     "pam_faktas_mokiniai_ftp_allow WHERE PamokosID = %1 AND "
                                                     "MokinioID = %2;")
                                          .arg(lesson)
                                          .arg(student));
        return rows.isEmpty() ? QString() : rows.first();
    }
    static QStringList Permissions() {
        return Rows(QStringLiteral("SELECT PamokosID, MokinioID, Allow, FTPIkelimasNuo, FTPIkelimasIki FROM "
                                   "pam_faktas_mokiniai_ftp_allow WHERE PamokosID >= %1 ORDER BY PamokosID, MokinioID;")
                        .arg(First));
    }

    // Inserts, updates and deletes the window's session has sent so far.
    qint64 Writes() const {
        return Value(QStringLiteral("SELECT COALESCE(SUM(s.COUNT_STAR), -1) FROM "
                                    "performance_schema.events_statements_summary_by_thread_by_event_name s "
                                    "JOIN performance_schema.threads t ON t.THREAD_ID = s.THREAD_ID "
                                    "WHERE t.PROCESSLIST_ID = %1 AND s.EVENT_NAME IN ('statement/sql/insert', "
                                    "'statement/sql/update', 'statement/sql/delete', 'statement/sql/replace');")
                         .arg(Session))
            .toLongLong();
    }

    static QStringList ColumnTitles(const Window& w) {
        QStringList titles;
        for (int col = 1; col < w.Grid1->ColCount(); ++col) titles << w.Grid1->Cells(col, 0);
        return titles;
    }
    static QStringList Students(const Window& w) {
        QStringList names;
        for (int row = 1; row < w.Grid1->RowCount(); ++row) names << w.Grid1->Cells(0, row);
        return names;
    }
    static QStringList Files(const TAdvStringGrid* grid) {
        QStringList names{grid->Cells(0, 0)};
        for (int row = 1; row < grid->RowCount(); ++row) names << grid->Cells(0, row);
        return names;
    }
    // "R+" ticked red, "B-" unticked blue, "L+" / "L-" lime, per cell, row by row.
    static QStringList Cells(const Window& w) {
        QStringList rows;
        for (int row = 1; row < w.Grid1->RowCount(); ++row) {
            QString cells;
            for (int col = 1; col < w.Grid1->ColCount(); ++col) {
                const QColor colour = w.CellColour(col, row);
                cells += colour == w.ColorHasFile ? 'L' : colour == w.ColorPermission ? 'R' : 'B';
                cells += w.Grid1->CheckBoxState(col, row) ? '+' : '-';
                cells += ' ';
            }
            rows << cells.trimmed();
        }
        return rows;
    }
    static void ClickBox(Window& w, int col, int row) {
        const QRect box = w.Grid1->CheckBoxRect(col, row);
        ASSERT_FALSE(box.isEmpty());
        QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, box.center());
        testenv::Settle();
    }
    // A click on the cell beside its box.
    static void ClickCell(Window& w, int col, int row) {
        const QRect cell = w.Grid1->CellRect(col, row);
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 5, cell.center().y()));
        testenv::Settle();
    }
    static void SetPeriod(QDateTimeEdit* from, QDateTimeEdit* to, const QString& start, const QString& end) {
        from->setDateTime(QDateTime::fromString(start, Qt::ISODate));
        to->setDateTime(QDateTime::fromString(end, Qt::ISODate));
    }
    // The folder's object names, sorted.
    QStringList Objects() const { return QDir(StorePath).entryList(QDir::Files, QDir::Name); }
    QString LocalFile(const QString& relative, const QByteArray& bytes) const {
        Folder.Write(QStringLiteral("picked/") + relative, bytes);
        return Folder.File(QStringLiteral("picked/") + relative);
    }

    int Port = 0;
    QString StoreFolder;
    QString StorePath;
    unsigned long Session = 0;
    QueryPtr Query;
    MessageBoxSeam::InterceptScope Messages;
    FileDialog::InterceptScope Dialogs;
};

const QString TodayPeriod = QStringLiteral("2026-03-10 00:00:00\t2026-03-10 23:59:59");

TEST_F(StudentWorksTest, ASeriesWithoutPermissionsOrUploadsShowsOnlyItsStudentsAndOffersToOpenUploads) {
    Permit(Outside, Adomaitis, 1);  // another class link: not of the series
    const qint64 before = Writes();
    auto w = OpenWindow();
    EXPECT_EQ(Students(*w), (QStringList{"Adomaitis Jonas", "Balčiūnaitė Gabija", "Čepulis Matas"}));
    EXPECT_EQ(w->Grid1->ColCount(), 1);
    EXPECT_EQ(w->Grid1->Cells(0, 0), Lng(664));
    for (const char* name : {"DateTimePickerOldNuo", "DateTimePickerOldIki", "LbOldGaliojimas", "BtOldSave"})
        EXPECT_TRUE(w->findChild<QWidget*>(name)->isHidden()) << name;
    EXPECT_TRUE(w->GrpNew->isVisible());
    EXPECT_FALSE(w->Grid1PrevBtn->isEnabled());
    EXPECT_FALSE(w->Grid1NextBtn->isEnabled());
    EXPECT_FALSE(w->BtAddFile->isEnabled());
    EXPECT_EQ(w->windowTitle(), Lng(654));
    EXPECT_EQ(Writes(), before);
}

// Five lessons with permissions or uploads: the last two first, "<" back by two (not below 0),
// the boxes and colours as loaded, and nothing written by opening or paging.
TEST_F(StudentWorksTest, FiveLessonsOpenOnTheLastTwoAndPageBackWithoutWriting) {
    for (int lesson = First; lesson < First + 4; ++lesson) Permit(lesson, Adomaitis, 1);
    Permit(First + 3, Balciunaite, 0);
    Upload(First + 3, Balciunaite, "darbas.docx", "9003_b.docx", "x");  // withdrawn, but uploaded
    Upload(First + 4, Cepulis, "darbas.docx", "9004_c.docx", "y");      // no permission row at all
    const qint64 before = Writes();
    auto w = OpenWindow(First + 2);
    EXPECT_EQ(w->LessonCount, 5);
    EXPECT_EQ(w->PageOffset, 3);
    EXPECT_EQ(ColumnTitles(*w), (QStringList{Title(First + 3), Title(First + 4)}));
    EXPECT_EQ(Cells(*w), (QStringList{"R+ B-", "L- B-", "B- L-"}));
    EXPECT_TRUE(w->GrpNew->isHidden());
    EXPECT_TRUE(w->BtOldSave->isVisible());
    EXPECT_TRUE(w->Grid1PrevBtn->isEnabled());
    EXPECT_FALSE(w->Grid1NextBtn->isEnabled());

    ASSERT_TRUE(testenv::ClickButton(w.get(), "Grid1PrevBtn"));
    EXPECT_EQ(w->PageOffset, 1);
    EXPECT_EQ(ColumnTitles(*w), (QStringList{Title(First + 1), Title(First + 2)}));
    EXPECT_EQ(Cells(*w), (QStringList{"R+ R+", "B- B-", "B- B-"}));
    EXPECT_TRUE(w->Grid1PrevBtn->isEnabled());
    EXPECT_TRUE(w->Grid1NextBtn->isEnabled());
    ASSERT_TRUE(testenv::ClickButton(w.get(), "Grid1PrevBtn"));
    EXPECT_EQ(w->PageOffset, 0);
    EXPECT_EQ(ColumnTitles(*w), (QStringList{Title(First), Title(First + 1)}));
    EXPECT_FALSE(w->Grid1PrevBtn->isEnabled());
    EXPECT_TRUE(w->Grid1NextBtn->isEnabled());
    ASSERT_TRUE(testenv::ClickButton(w.get(), "Grid1NextBtn"));
    EXPECT_EQ(w->PageOffset, 2);
    EXPECT_EQ(ColumnTitles(*w), (QStringList{Title(First + 2), Title(First + 3)}));
    EXPECT_EQ(Cells(*w), (QStringList{"R+ R+", "B- L-", "B- B-"}));
    EXPECT_TRUE(w->Grid1NextBtn->isEnabled());

    // The refresh reloads the same way, still without a write.
    ASSERT_TRUE(testenv::ClickButton(w.get(), "LbOldRefresh"));
    EXPECT_EQ(w->PageOffset, 3);
    EXPECT_EQ(Cells(*w), (QStringList{"R+ B-", "L- B-", "B- L-"}));
    EXPECT_EQ(Writes(), before);
}

// Only the teacher's click on a box stores: a new pair with today's whole day whatever the
// pickers showed, an existing one only its Allow. A click beside the box selects the cell.
TEST_F(StudentWorksTest, TickingABoxStoresThePermissionForTodayAndTheColourFollows) {
    Permit(First + 3, Adomaitis, 1);
    Upload(First + 4, Cepulis, "darbas.docx", "9004_c.docx", "y");
    Permit(First + 4, Cepulis, 1);
    auto w = OpenWindow();
    ASSERT_EQ(Cells(*w), (QStringList{"R+ B-", "B- B-", "B- L+"}));

    const qint64 before = Writes();
    ClickCell(*w, 1, 1);  // beside the box: selects, shows the stored period, stores nothing
    EXPECT_EQ(w->SelectedRow, 1);
    EXPECT_EQ(w->DateTimePickerOldNuo->dateTime(), QDateTime(QDate(2025, 1, 1), QTime(8, 0)));
    EXPECT_TRUE(w->BtAddFile->isEnabled());
    EXPECT_EQ(Writes(), before);
    EXPECT_EQ(Cells(*w), (QStringList{"R+ B-", "B- B-", "B- L+"}));

    // A period changed for the chosen cell and not saved: a box of another cell asks first.
    // Atšaukti keeps the cell and its period, the box goes back, nothing is stored; Ne gives the
    // period up and the new pair takes today's whole day.
    SetPeriod(w->DateTimePickerOldNuo, w->DateTimePickerOldIki, "2020-05-05T10:00:00", "2020-05-06T10:00:00");
    SetPeriod(w->DateTimePickerNewNuo, w->DateTimePickerNewIki, "2020-05-05T10:00:00", "2020-05-06T10:00:00");
    MessageBoxSeam::PushAnswer(Zinute::Cancelled);
    ClickBox(*w, 2, 2);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(865)});
    EXPECT_EQ(Permission(First + 4, Balciunaite), QString());
    EXPECT_EQ(w->SelectedRow, 1);
    EXPECT_EQ(w->DateTimePickerOldNuo->dateTime(), QDateTime(QDate(2020, 5, 5), QTime(10, 0)));
    EXPECT_EQ(Cells(*w), (QStringList{"R+ B-", "B- B-", "B- L+"}));
    EXPECT_EQ(Writes(), before);
    MessageBoxSeam::PushAnswer(Zinute::No);
    ClickBox(*w, 2, 2);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(865)});
    EXPECT_EQ(Permission(First + 4, Balciunaite), "1\t" + TodayPeriod);
    EXPECT_EQ(w->DateTimePickerNewNuo->dateTime(), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    EXPECT_EQ(w->SelectedRow, 2);
    EXPECT_EQ(Cells(*w), (QStringList{"R+ B-", "B- R+", "B- L+"}));
    ClickBox(*w, 2, 2);  // untick: only Allow changes
    EXPECT_EQ(Permission(First + 4, Balciunaite), "0\t" + TodayPeriod);
    ClickBox(*w, 1, 1);
    EXPECT_EQ(Permission(First + 3, Adomaitis), "0\t2025-01-01 08:00:00\t2025-01-02 08:00:00");
    ClickBox(*w, 2, 3);  // an upload stays lime either way
    EXPECT_EQ(Permission(First + 4, Cepulis).left(1), "0");
    EXPECT_EQ(Cells(*w), (QStringList{"B- B-", "B- B-", "B- L-"}));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());

    // A refused write: 651, the box keeps its new state and the colour stays.
    ASSERT_TRUE(
        Sql("CREATE TRIGGER test_refuse_permission BEFORE INSERT ON pam_faktas_mokiniai_ftp_allow "
            "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused';"));
    ClickBox(*w, 1, 2);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(651)});
    EXPECT_EQ(Cells(*w), (QStringList{"B- B-", "B+ B-", "B- L-"}));
    EXPECT_EQ(Permission(First + 3, Balciunaite), QString());
}

TEST_F(StudentWorksTest, UploadsOpenForAllStudentsOnceAndPeriodsChangeForAllOrOne) {
    auto w = OpenWindow(First + 4);
    SetPeriod(w->DateTimePickerNewNuo, w->DateTimePickerNewIki, "2026-03-11T08:00:00", "2026-03-11T08:00:00");
    ASSERT_TRUE(testenv::ClickButton(w.get(), "BtNewSave"));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(653)});
    EXPECT_EQ(Permissions(), QStringList());

    SetPeriod(w->DateTimePickerNewNuo, w->DateTimePickerNewIki, "2026-03-11T08:00:00", "2026-03-18T20:00:00");
    ASSERT_TRUE(testenv::ClickButton(w.get(), "BtNewSave"));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    const QString period = QStringLiteral("\t1\t2026-03-11 08:00:00\t2026-03-18 20:00:00");
    const QStringList opened{"9004\t1" + period, "9004\t2" + period, "9004\t3" + period};
    EXPECT_EQ(Permissions(), opened);
    EXPECT_TRUE(w->GrpNew->isHidden());
    EXPECT_EQ(ColumnTitles(*w), QStringList{Title(First + 4)});
    EXPECT_EQ(Cells(*w), (QStringList{"R+", "R+", "R+"}));
    w->BtNewSaveClick();  // every pair has a row now
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(663)});
    EXPECT_EQ(Permissions(), opened);

    // The period of a permission: Yes every student of the lesson, No the selected one only.
    Permit(First + 3, Adomaitis, 1);
    ASSERT_TRUE(testenv::ClickButton(w.get(), "LbOldRefresh"));
    ASSERT_EQ(ColumnTitles(*w), (QStringList{Title(First + 3), Title(First + 4)}));
    ClickCell(*w, 2, 2);
    const auto save = [&](const char* start, const char* end, int answer) {
        SetPeriod(w->DateTimePickerOldNuo, w->DateTimePickerOldIki, start, end);
        MessageBoxSeam::PushAnswer(answer);
        ASSERT_TRUE(testenv::ClickButton(w.get(), "BtOldSave"));
    };
    save("2026-04-01T00:00:00", "2026-04-02T00:00:00", 3);  // Cancel
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(652)});
    EXPECT_EQ(Permissions().mid(1), opened);
    save("2026-04-01T00:00:00", "2026-04-02T00:00:00", 2);  // No
    MessageBoxSeam::TakeShownTexts();
    EXPECT_EQ(Permission(First + 4, Balciunaite), "1\t2026-04-01 00:00:00\t2026-04-02 00:00:00");
    EXPECT_EQ(Permission(First + 4, Adomaitis), "1\t2026-03-11 08:00:00\t2026-03-18 20:00:00");
    save("2026-05-01T00:00:00", "2026-05-02T00:00:00", 1);  // Yes
    MessageBoxSeam::TakeShownTexts();
    for (int student : {Adomaitis, Balciunaite, Cepulis})
        EXPECT_EQ(Permission(First + 4, student), "1\t2026-05-01 00:00:00\t2026-05-02 00:00:00");
    EXPECT_EQ(Permission(First + 3, Adomaitis), "1\t2025-01-01 08:00:00\t2025-01-02 08:00:00");
    save("2026-06-02T00:00:00", "2026-06-01T00:00:00", 1);  // the start after the end
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(653)});
    EXPECT_EQ(Permission(First + 4, Cepulis), "1\t2026-05-01 00:00:00\t2026-05-02 00:00:00");

    // A pupil without a permission for the lesson has no period to change: the save says so,
    // asks nothing and stores nothing. Her box ticked then stores the permission with the period
    // the panel shows, and her period changes from then on.
    MessageBoxSeam::PushAnswer(Zinute::No);  // the refused period is given up
    ClickCell(*w, 1, 2);                     // lesson 9003, Balčiūnaitė: no permission row
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(865)});
    const QStringList stored = Permissions();
    save("2026-07-01T00:00:00", "2026-07-02T00:00:00", 2);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(952)});
    EXPECT_EQ(Permissions(), stored);
    ClickBox(*w, 1, 2);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(Permission(First + 3, Balciunaite), "1\t2026-07-01 00:00:00\t2026-07-02 00:00:00");
    save("2026-08-01T00:00:00", "2026-08-02T00:00:00", 2);  // No: hers only
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(652)});
    EXPECT_EQ(Permission(First + 3, Balciunaite), "1\t2026-08-01 00:00:00\t2026-08-02 00:00:00");
    EXPECT_EQ(Permission(First + 3, Adomaitis), "1\t2025-01-01 08:00:00\t2025-01-02 08:00:00");
}

// Rights are those of now: the lesson's teacher (2), signed in with the students' work window open,
// is switched off or her row removed. A period saved, a corrected work deleted or uploaded and a
// permission ticked are each refused with the switched-off account's text; the permissions, the
// works and the store stay as they were.
TEST_F(StudentWorksTest, ATeacherSwitchedOffOrRemovedMeanwhileChangesNoPermissionPeriodOrWork) {
    const QString restore = testenv::RestoreTeacherSql();
    ASSERT_TRUE(Sql(testenv::KeepTeacherSql(2)));
    const auto back = qScopeGuard([&] { Sql(testenv::ForgetTeacherSql()); });
    Permit(First + 4, Balciunaite, 1);
    const QString works = QStringLiteral(
                              "SELECT FailoFTPVardas FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai "
                              "WHERE PamokosID >= %1 ORDER BY ID")
                              .arg(First);
    const QString refused = Lng(Global::TeacherSwitchedOffText);
    for (const auto& office : testenv::SwitchOffOrRemove(2)) {
        SCOPED_TRACE(office.What);
        auto w = OpenWindow();
        ClickCell(*w, 1, 2);  // lesson 9004, Balčiūnaitė: her permission
        FileDialog::PushAnswer(LocalFile("taisyta.txt", "pataisyta\n"));
        ASSERT_TRUE(testenv::ClickButton(w.get(), "BtAddFile"));  // while she is active
        ASSERT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
        ASSERT_EQ(Files(w->Grid3).value(1), "taisyta.txt");
        const QStringList permissions = Permissions();
        const QStringList stored = Rows(works);
        const QStringList objects = Objects();
        ASSERT_TRUE(Sql(office.Sql));

        SetPeriod(w->DateTimePickerOldNuo, w->DateTimePickerOldIki, "2026-04-01T00:00:00", "2026-04-02T00:00:00");
        MessageBoxSeam::PushAnswer(Zinute::No);  // hers only
        ASSERT_TRUE(testenv::ClickButton(w.get(), "BtOldSave"));
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(652), refused})) << "period";
        ClickCell(*w, 1, 2);  // the save's reload chose nothing
        testenv::ClickRow(w->Grid3, 0);
        ASSERT_TRUE(testenv::ClickButton(w.get(), "BtDeleteFile"));
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{refused}) << "work deleted";
        FileDialog::PushAnswer(LocalFile("kitas.txt", "kitas\n"));
        ASSERT_TRUE(testenv::ClickButton(w.get(), "BtAddFile"));
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{refused}) << "work uploaded";
        MessageBoxSeam::PushAnswer(Zinute::No);  // the typed period goes
        ClickBox(*w, 1, 1);
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(865), refused})) << "permission";

        EXPECT_EQ(Permissions(), permissions);
        EXPECT_EQ(Rows(works), stored);
        EXPECT_EQ(Objects(), objects);
        ASSERT_TRUE(Sql(restore));
    }
}

// A student's upload is saved locally as its bytes, under its own base name; a stored name
// that reaches outside the folder is refused before anything is fetched.
TEST_F(StudentWorksTest, AStudentsUploadDownloadsAsItsBytesAndAHostileObjectNameIsRefused) {
    const QByteArray bytes("darbas\r\n\0\xff", 10);
    Upload(First + 4, Adomaitis, "C:\\Mokinys\\darbas.docx", "9004_1_darbas.docx", bytes);
    Upload(First + 4, Adomaitis, "a.txt", "../a.txt", "a");
    Upload(First + 4, Adomaitis, "b.txt", "sub/b.txt", "b");
    Upload(First + 4, Adomaitis, "c.txt", "sub\\c.txt", "c");
    auto w = OpenWindow();
    ClickCell(*w, 1, 1);
    ASSERT_EQ(Files(w->Grid2), (QStringList{Lng(665), "C:\\Mokinys\\darbas.docx", "a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(Files(w->Grid3), QStringList{QString()});

    const QString target = Folder.File("atsisiusta.docx");
    FileDialog::PushAnswer(target);
    const QPoint first = w->Grid2->CellRect(0, 1).center();
    QTest::mouseClick(w->Grid2->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(w->Grid2->viewport(), Qt::LeftButton, {}, first);
    const auto asked = FileDialog::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].SuggestedName, "darbas.docx");
    QFile fetched(target);
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
    EXPECT_EQ(fetched.readAll(), bytes);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());

    w->Grid2DblClick(0);  // the title row, with row 1 still selected
    EXPECT_TRUE(FileDialog::TakeAsked().isEmpty());
    for (int row = 2; row <= 4; ++row) {
        SCOPED_TRACE(row);
        w->Grid2->FocusCell(0, row);
        w->Grid2DblClick(row);
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(215)});
        EXPECT_TRUE(FileDialog::TakeAsked().isEmpty());
    }
}

TEST_F(StudentWorksTest, CorrectedWorksGoUpWithTheirRowAndAreDeletedRowAndObject) {
    Permit(First + 3, Balciunaite, 1);
    Permit(First + 4, Balciunaite, 1);
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pam_faktas_temos (PamokosID, Tema) VALUES (%1, 'Trupmenos');"
                                   "INSERT INTO pam_faktas_temos_uzd (TemosID, UzdPavadinimas) "
                                   "SELECT ID, 'Uždaviniai' FROM pam_faktas_temos WHERE PamokosID = %1;")
                        .arg(First + 3)));
    const QString topic = Value(QStringLiteral("SELECT ID FROM pam_faktas_temos WHERE PamokosID = %1").arg(First + 3));
    const QString homework = Value(QStringLiteral("SELECT ID FROM pam_faktas_temos_uzd WHERE TemosID = %1").arg(topic));
    auto w = OpenWindow();
    const QString path = LocalFile("taisyta/it's ištaisyta.txt", "pataisyta\n");

    ClickCell(*w, 2, 2);  // lesson 9004: no topic
    FileDialog::PushAnswer(path);
    ASSERT_TRUE(testenv::ClickButton(w.get(), "BtAddFile"));
    FileDialog::PushAnswer(path);  // the same name in the same second takes the next one
    ASSERT_TRUE(testenv::ClickButton(w.get(), "BtAddFile"));
    ClickCell(*w, 1, 2);  // lesson 9003: its topic and homework
    FileDialog::PushAnswer(path);
    ASSERT_TRUE(testenv::ClickButton(w.get(), "BtAddFile"));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    const QString name = QStringLiteral("it's ištaisyta.txt");
    const QString object9003 = QStringLiteral("9003_%1_%2_20260310120005_").arg(topic, homework) + name;
    EXPECT_EQ(Objects(),
              (QStringList{object9003, "9004_0_0_20260310120005_" + name, "9004_0_0_20260310120006_" + name}));
    EXPECT_EQ(QFile(StorePath + "/" + object9003).size(), 10);
    EXPECT_EQ(Rows(QStringLiteral("SELECT PamokosID, MokinioID, FailoVardas, FailoFTPVardas FROM "
                                  "pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai WHERE PamokosID >= %1 "
                                  "ORDER BY ID;")
                       .arg(First)),
              (QStringList{"9004\t2\t" + name + "\t9004_0_0_20260310120005_" + name,
                           "9004\t2\t" + name + "\t9004_0_0_20260310120006_" + name,
                           "9003\t2\t" + name + "\t" + object9003}));
    EXPECT_EQ(Files(w->Grid3), (QStringList{Lng(665), name}));

    // Fetched back from the teacher's list, then deleted: row and object.
    const QString target = Folder.File("atgal.txt");
    FileDialog::PushAnswer(target);
    w->Grid3->FocusCell(0, 1);
    w->Grid3DblClick(1);
    QFile fetched(target);
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
    EXPECT_EQ(fetched.readAll(), "pataisyta\n");
    ASSERT_TRUE(testenv::ClickButton(w.get(), "BtDeleteFile"));
    EXPECT_EQ(Files(w->Grid3), QStringList{QString()});
    EXPECT_EQ(Objects().size(), 2);
    EXPECT_FALSE(Objects().contains(object9003));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai "
                                   "WHERE PamokosID = %1;")
                        .arg(First + 3)),
              "0");

    // The read-only account: 162, no row.
    const auto ftp = testenv::FtpEnv();
    UseAccount(ftp.value("FTP_RO_USER"), ftp.value("FTP_RO_PASSWORD"));
    FileDialog::PushAnswer(LocalFile("kitas.txt", "k"));
    ASSERT_TRUE(testenv::ClickButton(w.get(), "BtAddFile"));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(162)});
    EXPECT_EQ(Files(w->Grid3), QStringList{QString()});
    EXPECT_EQ(Objects().size(), 2);

    // The work went up but its row was refused: 163, and the store keeps no work without a row.
    UseAccount(ftp.value("FTP_USER"), ftp.value("FTP_PASSWORD"));
    ASSERT_TRUE(
        Sql("CREATE TRIGGER test_refuse_work BEFORE INSERT ON pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai "
            "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused';"));
    FileDialog::PushAnswer(LocalFile("trecias.txt", "t"));
    ASSERT_TRUE(testenv::ClickButton(w.get(), "BtAddFile"));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(163)});
    EXPECT_EQ(Objects().size(), 2);
    EXPECT_EQ(Files(w->Grid3), QStringList{QString()});
}

// Another computer hands back a work of the same name for the same lesson in the same second: its
// object lies on the store before its row is written. The window's upload takes the next second:
// the other's bytes stay, and the window's row names an object holding its own. A student's upload
// row naming that object too (stored before names were kept apart) keeps it when "-" removes the
// teacher's row.
TEST_F(StudentWorksTest, AnotherComputersWorkOfTheSameNameKeepsItsObjectAndMinusLeavesAnObjectStillNamed) {
    Permit(First + 3, Balciunaite, 1);
    Permit(First + 4, Balciunaite, 1);
    const QString theirs = QStringLiteral("9004_0_0_20260310120005_darbas.txt");
    {
        QFile file(StorePath + "/" + theirs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kito kompiuterio");
    }
    auto w = OpenWindow();
    ClickCell(*w, 2, 2);  // lesson 9004, Balčiūnaitė
    FileDialog::PushAnswer(LocalFile("darbas.txt", "sio kompiuterio"));
    ASSERT_TRUE(testenv::ClickButton(w.get(), "BtAddFile"));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    const QString ours = QStringLiteral("9004_0_0_20260310120006_darbas.txt");
    const auto bytes = [&](const QString& object) {
        QFile file(StorePath + "/" + object);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(bytes(theirs), "kito kompiuterio");
    EXPECT_EQ(bytes(ours), "sio kompiuterio");
    const QString works = QStringLiteral(
                              "SELECT FailoFTPVardas FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai "
                              "WHERE PamokosID = %1")
                              .arg(First + 4);
    EXPECT_EQ(Rows(works), QStringList{ours});

    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pam_faktas_mokiniai_ftp (PamokosID, MokinioID, FailoVardas, "
                                   "FailoFTPVardas, FTPIkelimoData) VALUES (%1, %2, 'darbas.txt', '%3', NOW());")
                        .arg(First + 4)
                        .arg(Balciunaite)
                        .arg(ours)));
    testenv::ClickRow(w->Grid3, 0);
    ASSERT_TRUE(testenv::ClickButton(w.get(), "BtDeleteFile"));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(Rows(works), QStringList());
    EXPECT_EQ(bytes(ours), "sio kompiuterio");
}

// A corrected work's row whose answer was lost is looked up on a new session: stored (the answer
// lost after the server stored it), it is listed (971); not stored (cut on its way), its object
// leaves the store (163). With the server out of reach both stay (972), and the next "+" looks
// first: finding it stored, it lists it and asks for no file, so the work is stored once.
TEST_F(StudentWorksTest, ACorrectedWorkWhoseRowsAnswerWasLostIsLookedUpAndStoredOnce) {
    Permit(First + 3, Balciunaite, 1);
    Permit(First + 4, Balciunaite, 1);
    testenv::TcpProxy proxy(cardtest::DemoDb().Host, cardtest::DemoDb().Port);
    ASSERT_TRUE(proxy.IsListening());
    std::unique_ptr<TMySQLConnect> direct = std::move(Connection);
    Connection = faults::ConnectThrough(cardtest::DemoDb(), proxy, Folder.Path());
    ASSERT_TRUE(Connection);
    App().MainConnection = Connection.get();
    const auto restore = qScopeGuard([&] {
        Query.reset();
        Connection = std::move(direct);
        App().MainConnection = Connection.get();
    });
    const QString works = QStringLiteral(
                              "SELECT FailoFTPVardas FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai "
                              "WHERE PamokosID >= %1")
                              .arg(First);
    const QStringList listed{Lng(665), QStringLiteral("darbas.txt")};
    const struct {
        const char* What;
        const faults::Fault* Fault;
        bool OutOfReach;  // the look after the lost answer finds no server
        QStringList Shown;
    } cases[] = {
        {"stored, its answer lost", &faults::AfterStored, false, {Lng(971)}},
        {"cut on its way", &faults::OnItsWay, false, {Lng(163)}},
        {"stored, the server out of reach", &faults::AfterStored, true, {Lng(972)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai WHERE "
                                       "PamokosID >= %1;")
                            .arg(First)));
        for (const QString& name : Objects()) QFile::remove(StorePath + "/" + name);
        auto w = OpenWindow();
        ClickCell(*w, 2, 2);  // lesson 9004, Balčiūnaitė
        FileDialog::PushAnswer(LocalFile("darbas.txt", "darbas"));
        {
            proxy.SetRefuseNew(c.OutOfReach);
            const auto armed = faults::Arm(*c.Fault, proxy, "INSERT INTO pam_faktas_mokiniai_ftp_mokytojo_istaisyti",
                                           [&] { return Rows(works).size() == 1; });
            ASSERT_TRUE(testenv::ClickButton(w.get(), "BtAddFile"));
            ASSERT_TRUE(armed->Landed());
        }
        proxy.SetRefuseNew(false);
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), c.Shown);
        const int stored = c.Fault->ServerStores ? 1 : 0;
        EXPECT_EQ(Objects().size(), stored);
        EXPECT_EQ(Rows(works).size(), stored);
        EXPECT_EQ(Files(w->Grid3), stored && !c.OutOfReach ? listed : QStringList{QString()});
        if (!c.OutOfReach) continue;

        FileDialog::TakeAsked();
        ASSERT_TRUE(testenv::ClickButton(w.get(), "BtAddFile"));
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(971)});
        EXPECT_TRUE(FileDialog::TakeAsked().isEmpty());
        EXPECT_EQ(Files(w->Grid3), listed);
        EXPECT_EQ(Rows(works).size(), 1);
        EXPECT_EQ(Objects().size(), 1);
    }
}

// Delete takes the corrected work the teacher sees highlighted, or none: never a row that only has
// the keyboard. It asks nothing, so nothing else may go.
TEST_F(StudentWorksTest, DeleteTakesTheHighlightedCorrectedWorkOrNone) {
    Permit(First + 3, Balciunaite, 1);
    Permit(First + 4, Balciunaite, 1);
    QString works =
        QStringLiteral("DELETE FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai WHERE PamokosID = %1;")
            .arg(First + 4);
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        works += QStringLiteral(
                     "INSERT INTO pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai (PamokosID, MokinioID, "
                     "FailoVardas, FailoFTPVardas, FTPIkelimoData) VALUES (%1, %2, '%3', 'nera_%3', "
                     "NOW());")
                     .arg(First + 4)
                     .arg(Balciunaite)
                     .arg(QLatin1String(name));
    const QString left = QStringLiteral(
                             "SELECT GROUP_CONCAT(FailoVardas ORDER BY FailoVardas) FROM "
                             "pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai WHERE PamokosID = %1")
                             .arg(First + 4);
    auto w = OpenWindow();
    ClickCell(*w, 2, 2);  // lesson 9004, Balčiūnaitė
    for (const testenv::RowChoiceCase& c : testenv::RowChoiceCases()) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Sql(works));
        w->LoadCorrectedWorks();
        ASSERT_EQ(w->Grid3->RowCount(), 5);
        c.Act(w->Grid3, 1, 0);
        const std::optional<int> chosen = testenv::ChosenAfter(c, w->Grid3, 1);
        const QString deleted = chosen ? w->Grid3->Cells(0, *chosen + 1) : QString();
        ASSERT_TRUE(testenv::ClickButton(w.get(), "BtDeleteFile"));
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
        QStringList names{"a.txt", "b.txt", "c.txt", "d.txt"};
        names.removeAll(deleted);
        EXPECT_EQ(Value(left), names.join(','));
    }
}

// The panel (the period, the pupil's uploads, the corrected works, "+" and "-") belongs to the
// cell highlighted after every move of the keys and the mouse, or is empty and disabled with none;
// a changed period asks before another cell (or none) is shown.
TEST_F(StudentWorksTest, ThePanelFollowsTheChosenCellAtEveryMove) {
    Permit(First + 3, Adomaitis, 1, "2025-01-01 08:00:00", "2025-01-02 08:00:00");
    Permit(First + 3, Balciunaite, 1, "2025-02-01 08:00:00", "2025-02-02 08:00:00");
    Permit(First + 4, Balciunaite, 0, "2025-03-01 08:00:00", "2025-03-02 08:00:00");
    Permit(First + 4, Cepulis, 1, "2025-04-01 08:00:00", "2025-04-02 08:00:00");
    Upload(First + 3, Balciunaite, "b.docx", "9003_b.docx", "b");
    Upload(First + 4, Adomaitis, "a.docx", "9004_a.docx", "a");
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai (PamokosID, "
                                   "MokinioID, FailoVardas, FailoFTPVardas, FTPIkelimoData) VALUES "
                                   "(%1, %2, 'taisyta.txt', 'nera_1', NOW()), (%3, %4, 'c.txt', 'nera_2', NOW());")
                        .arg(First + 4)
                        .arg(Balciunaite)
                        .arg(First + 3)
                        .arg(Cepulis)));
    const qint64 before = Writes();
    std::unique_ptr<Window> w;
    const auto files = [](const char* table, int lesson, int student) {
        const QStringList names = Rows(QStringLiteral("SELECT FailoVardas FROM %1 WHERE PamokosID = %2 AND "
                                                      "MokinioID = %3 ORDER BY ID")
                                           .arg(QLatin1String(table))
                                           .arg(lesson)
                                           .arg(student));
        return names.isEmpty() ? QString() : (QStringList{Lng(665)} + names).join('|');
    };
    testenv::PanelList list;
    list.Name = "students' works";
    list.View = [&] { return static_cast<QAbstractItemView*>(w->Grid1); };
    bool typed = false;  // a window given typed input is opened anew for the next case
    list.Start = [&] {
        if (!w || std::exchange(typed, false)) {
            w.reset();
            w = OpenWindow();
            ASSERT_EQ(ColumnTitles(*w), (QStringList{Title(First + 3), Title(First + 4)}));
        }
        ClickCell(*w, 1, 2);  // lesson 9003, Balčiūnaitė
    };
    // A lesson and a pupil: lesson * 10 + pupil; the pupils' column is none.
    list.RecordOf = [&](const QModelIndex& item) {
        if (item.column() < 1) return 0;
        return static_cast<int>(w->Grid1->Objects(item.column(), 0) * 10 + w->Grid1->Objects(0, item.row() + 1));
    };
    std::map<int, QStringList> stored;  // the moves write nothing (checked at the end): read once
    list.Stored = [&](int record) {
        if (const auto known = stored.find(record); known != stored.end()) return known->second;
        const int lesson = record / 10;
        const int student = record % 10;
        QString period = record ? Permission(lesson, student).section('\t', 1) : QString();
        if (period.isEmpty()) period = TodayPeriod;
        return stored[record] =
                   QStringList{period.section('\t', 0, 0), period.section('\t', 1, 1),
                               files("pam_faktas_mokiniai_ftp", lesson, student),
                               files("pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai", lesson, student)};
    };
    list.Shown = [&] {
        return QStringList{w->DateTimePickerOldNuo->text(), w->DateTimePickerOldIki->text(), Files(w->Grid2).join('|'),
                           Files(w->Grid3).join('|')};
    };
    list.Enabled = [&] {
        const bool period = w->DateTimePickerOldNuo->isEnabled() && w->DateTimePickerOldIki->isEnabled();
        const bool buttons = w->BtOldSave->isEnabled() && w->BtAddFile->isEnabled() && w->BtDeleteFile->isEnabled();
        EXPECT_EQ(period, buttons);
        return period && buttons;
    };
    list.Type = [&] {
        typed = true;
        w->DateTimePickerOldNuo->setFocus();
        QTest::keyClick(w->DateTimePickerOldNuo, Qt::Key_Up);
    };
    list.Question = UnsavedText::BeforeAnotherPupil;
    testenv::RunPanelMoves(list);
    EXPECT_EQ(Writes(), before);
}

// A page change and the refresh choose no cell: the cell at the same place is another lesson's.
// "+" then uploads nothing (it is disabled, and its handler finds no cell); once a cell of the
// new page is chosen, the work goes to that cell's lesson and pupil.
TEST_F(StudentWorksTest, APageChangeOrTheRefreshChoosesNoCellAndPlusUploadsOnlyToTheChosenOne) {
    for (int lesson = First; lesson <= First + 4; ++lesson) Permit(lesson, Balciunaite, 1);
    const QString path = LocalFile("taisyta.txt", "t");
    const QString works = QStringLiteral(
        "SELECT CONCAT(PamokosID, ' ', MokinioID, ' ', FailoFTPVardas) FROM "
        "pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai WHERE PamokosID >= %1 ORDER BY ID");
    auto w = OpenWindow();
    const auto nothingChosen = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_FALSE(ItemChoice::ChosenIndex(w->Grid1).isValid());
        EXPECT_EQ(w->SelectedLessonID, 0);
        EXPECT_FALSE(w->BtAddFile->isEnabled());
        EXPECT_FALSE(w->BtDeleteFile->isEnabled());
        EXPECT_FALSE(w->BtOldSave->isEnabled());
        EXPECT_EQ(Files(w->Grid2), QStringList{QString()});
        EXPECT_EQ(Files(w->Grid3), QStringList{QString()});
        // A person's click on "+" does nothing; neither does its handler.
        QTest::mouseClick(w->BtAddFile, Qt::LeftButton);
        FileDialog::PushAnswer(path);
        w->BtAddFileClick();
        EXPECT_TRUE(FileDialog::TakeAsked().isEmpty());
        FileDialog::Intercept(false);
        FileDialog::Intercept(true);
        EXPECT_EQ(Rows(works.arg(First)), QStringList());
        EXPECT_EQ(Objects(), QStringList());
    };
    ClickCell(*w, 2, 2);  // lesson 9004, Balčiūnaitė
    ASSERT_EQ(w->SelectedLessonID, First + 4);
    ASSERT_TRUE(testenv::ClickButton(w.get(), "Grid1PrevBtn"));
    ASSERT_EQ(ColumnTitles(*w), (QStringList{Title(First + 1), Title(First + 2)}));
    nothingChosen("a page back");

    ClickCell(*w, 2, 2);  // lesson 9002, Balčiūnaitė
    ASSERT_TRUE(testenv::ClickButton(w.get(), "LbOldRefresh"));
    ASSERT_EQ(ColumnTitles(*w), (QStringList{Title(First + 3), Title(First + 4)}));
    nothingChosen("the refresh");

    // A period changed and not saved asks before the page changes: Atšaukti keeps the page, the
    // cell and the period; Ne changes the page.
    ClickCell(*w, 2, 2);  // lesson 9004, Balčiūnaitė
    SetPeriod(w->DateTimePickerOldNuo, w->DateTimePickerOldIki, "2026-04-01T00:00:00", "2026-04-02T00:00:00");
    MessageBoxSeam::PushAnswer(Zinute::Cancelled);
    ASSERT_TRUE(testenv::ClickButton(w.get(), "Grid1PrevBtn"));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(865)});
    EXPECT_EQ(ColumnTitles(*w), (QStringList{Title(First + 3), Title(First + 4)}));
    EXPECT_EQ(w->SelectedLessonID, First + 4);
    EXPECT_EQ(w->DateTimePickerOldNuo->dateTime(), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
    MessageBoxSeam::PushAnswer(Zinute::No);
    ASSERT_TRUE(testenv::ClickButton(w.get(), "Grid1PrevBtn"));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(865)});
    EXPECT_EQ(ColumnTitles(*w), (QStringList{Title(First + 1), Title(First + 2)}));
    EXPECT_EQ(Permission(First + 4, Balciunaite).section('\t', 1), "2025-01-01 08:00:00\t2025-01-02 08:00:00");

    ClickCell(*w, 1, 2);  // lesson 9001, Balčiūnaitė
    FileDialog::PushAnswer(path);
    ASSERT_TRUE(testenv::ClickButton(w.get(), "BtAddFile"));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(Rows(works.arg(First)), QStringList{"9001 2 9001_0_0_20260310120005_taisyta.txt"});
    EXPECT_EQ(Objects(), QStringList{"9001_0_0_20260310120005_taisyta.txt"});
    EXPECT_EQ(Files(w->Grid3), (QStringList{Lng(665), "taisyta.txt"}));

    // The close box asks about a changed period likewise; Ne lets the window go, nothing stored.
    SetPeriod(w->DateTimePickerOldNuo, w->DateTimePickerOldIki, "2026-04-01T00:00:00", "2026-04-02T00:00:00");
    MessageBoxSeam::PushAnswer(Zinute::No);
    w->close();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(862)});
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Permission(First + 1, Balciunaite).section('\t', 1), "2025-01-01 08:00:00\t2025-01-02 08:00:00");
}

// "-" asks nothing, and a real double click on it is two clicks: the first deletes the corrected
// work highlighted (its row and its object), the second finds none chosen (the list drawn anew
// highlights nothing) and deletes nothing.
TEST_F(StudentWorksTest, ADoubleClickOnMinusDeletesOnlyTheCorrectedWorkClicked) {
    Permit(First + 4, Balciunaite, 1);
    QString works;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
        works += QStringLiteral(
                     "INSERT INTO pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai (PamokosID, MokinioID, "
                     "FailoVardas, FailoFTPVardas, FTPIkelimoData) VALUES (%1, %2, '%3', 'w_%3', NOW());")
                     .arg(First + 4)
                     .arg(Balciunaite)
                     .arg(QLatin1String(name));
        QFile object(StorePath + "/w_" + name);
        ASSERT_TRUE(object.open(QIODevice::WriteOnly));
        object.write(name);
    }
    ASSERT_TRUE(Sql(works));
    auto w = OpenWindow();
    ClickCell(*w, 1, 2);  // lesson 9004, Balčiūnaitė
    ASSERT_EQ(Files(w->Grid3), (QStringList{Lng(665), "a.txt", "b.txt", "c.txt", "d.txt"}));
    testenv::ClickRow(w->Grid3, 1);  // b.txt
    testenv::DoubleClick(w->BtDeleteFile);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(Rows(QStringLiteral("SELECT FailoVardas FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai WHERE "
                                  "PamokosID = %1 ORDER BY ID")
                       .arg(First + 4)),
              (QStringList{"a.txt", "c.txt", "d.txt"}));
    EXPECT_EQ(Objects(), (QStringList{"w_a.txt", "w_c.txt", "w_d.txt"}));
    EXPECT_EQ(Files(w->Grid3), (QStringList{Lng(665), "a.txt", "c.txt", "d.txt"}));
    EXPECT_EQ(w->Grid3->ChosenRow(), -1);
}

// Whatever a local file may be called: uploaded, recorded and listed under its name, or (a
// control character, a character the row cannot hold) refused before anything is sent.
TEST_F(StudentWorksTest, HostileFileNamesAreStoredAndListedAsNamedOrRefusedBeforeAnythingIsSent) {
    testenv::AdminSession admin(cardtest::DemoDb());
    ASSERT_TRUE(admin.Ok());
    Permit(First + 4, Cepulis, 1);
    auto w = OpenWindow();
    ClickCell(*w, 1, 3);
    testenv::DbCanary canary(admin);
    int index = 0;
    int stored = 0;
    for (const auto& [label, text] : testenv::HostileTexts()) {
        if (text.contains('/') || text.contains(QChar(0)) || text.toUtf8().size() > 200) continue;
        SCOPED_TRACE(label);
        const QString path = LocalFile(QStringLiteral("n%1/").arg(index++) + text, text.toUtf8());
        ASSERT_TRUE(QFile::exists(path));
        const QString name = Window::FileNameFromPath(path);
        bool control = false;
        for (const QChar c : name) control = control || c.unicode() < 0x20 || c.unicode() == 0x7F;
        FileDialog::PushAnswer(path);
        w->BtAddFileClick();
        // A name ending in a backslash leaves nothing after it to call the file.
        if (control || name.isEmpty() || !testenv::FitsUtf8mb3(name)) {
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(control || name.isEmpty() ? 162 : 163)});
            EXPECT_EQ(Objects(), QStringList());
            EXPECT_EQ(canary.Changed(), QStringList());
            continue;
        }
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
        EXPECT_EQ(Files(w->Grid3), (QStringList{Lng(665), name}));
        EXPECT_EQ(admin.Rows(QStringLiteral("SELECT FailoVardas FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai "
                                            "WHERE PamokosID = %1")
                                 .arg(First + 4)),
                  QList<QStringList>{{name}});
        ASSERT_EQ(Objects().size(), 1);
        EXPECT_TRUE(Objects()[0].endsWith("_" + name));
        EXPECT_EQ(canary.Changed(), QStringList{"pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai"});
        ++stored;
        w->Grid3->FocusCell(0, 1);
        w->BtDeleteFileClick();
        EXPECT_EQ(Objects(), QStringList());
        canary.Changed();
    }
    EXPECT_GE(stored, 13);
}

// The homework label opens the window on the card's lesson, modally, owned by the card.
TEST_F(StudentWorksTest, TheHomeworkLabelOpensTheStudentsWorkFilesOfTheLesson) {
    auto card = Open(First);
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    unsigned int shownFor = 0;
    testenv::WhenModal([&](QWidget* modal) {
        if (auto* window = qobject_cast<Window*>(modal)) {
            shownFor = window->LessonID;
            EXPECT_EQ(window->parent(), card.get());
            EXPECT_EQ(window->FtpPort, card->FtpPort);
        }
        modal->close();
    });
    QTest::mouseClick(card->LbUzduotis, Qt::LeftButton);
    EXPECT_EQ(shownFor, static_cast<unsigned int>(First));
}

}  // namespace
