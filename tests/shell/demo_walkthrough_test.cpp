// The README's demo walk-through, run through the real start-up against the demo school: the
// demo teacher signs in, chooses a register, makes a new lesson, marks a student absent on the
// lesson card's attendance tab, closes the card and finds the absence in the grade book she
// brings up again with a click on the register.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "core/db/Connectionfile.h"
#include "lesson/Tlessongrid.h"
#include "lessoncard/Fvesmar.h"
#include "platform/AdvGrid.h"
#include "platform/DateTime.h"
#include "register/Fdienynas.h"
#include "shell/Login.h"
#include "shell_fixture.h"

namespace {

using shelltest::ClearWaitFormWindows;
using shelltest::ModalScript;
using shelltest::ParamsOf;
using shelltest::RegisterWaitFormWindows;

// The demo school's Irena Vaičiulienė (README) and a pupil of 9a, her mathematics class.
constexpr unsigned int Teacher = 301;
constexpr qintptr Pupil = 403;
constexpr qintptr Absent = 2;  // attendance type 'n': absent, not justified

class DemoWalkThrough : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Db() = testenv::FreshSchoolDb(true); }
    static testenv::DbInfo& Db() {
        static testenv::DbInfo db;
        return db;
    }

    void SetUp() override {
        ASSERT_TRUE(Db().Ok) << "no test database";
        ASSERT_TRUE(ConnectionFile::Write(Folder.File("DBConnect.ini"), ParamsOf(Db())));
        StaticSetUp(Folder.Path());
        ::StartUp() = StartUpSeams{};
        RegisterWaitFormWindows();
        // The client's day is the server's: the new lesson is checked against both.
        const QDate today = QDate::fromString(testenv::RootValue(Db(), "SELECT CURDATE()"), Qt::ISODate);
        ASSERT_TRUE(today.isValid());
        TDateTime::SetClock(QDateTime(today, QTime(12, 0)));
        LastLesson = testenv::RootValue(Db(), "SELECT MAX(ID) FROM pam_faktas").toInt();
    }
    void TearDown() override {
        TDateTime::ClearClock();
        ClearWaitFormWindows();
        ::StartUp() = StartUpSeams{};
        delete App().Settings;
        App().Settings = nullptr;
        App().LoggedUserID = 0;
        App().LoggedUserIsAdmin = false;
        // The lessons the walk made, with what hangs on them.
        testenv::RootSql(Db(), QStringLiteral("DELETE FROM pam_faktas_mokiniai WHERE PamokosID > %1;"
                                              "DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID > %1;"
                                              "DELETE FROM pam_faktas WHERE ID > %1;")
                                   .arg(LastLesson));
    }

    // What the grade book's cell of the pupil in that lesson holds; null when the grade book has
    // no such column or row.
    static QString GradeBookCell(const TFormDienynas& form, int lesson) {
        const auto column = form.LessonColumns.find(lesson);
        const auto row = form.StudentRows.find(static_cast<int>(Pupil));
        if (column == form.LessonColumns.end() || row == form.StudentRows.end()) return {};
        return form.Grid4->Cells(column->second, row->second);
    }

    static void ClickRegister(QListWidget* list, int row) {
        QListWidgetItem* item = list->item(row);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }

    testenv::ProgramFolder Folder;
    int LastLesson = 0;
};

TEST_F(DemoWalkThrough, ANewLessonsAbsenceMarkedOnTheCardShowsInTheGradeBook) {
    int newLesson = 0;
    QString cellAfterClick;
    MessageBoxSeam::InterceptScope seam;  // the unread-messages notice of the demo's messages
    ModalScript script({[](QWidget* window) {
                            auto* login = qobject_cast<TFormLogin*>(window);
                            ASSERT_NE(login, nullptr);
                            login->edUser->setText(QStringLiteral("vaiciuliene"));
                            login->edPass->setText(QStringLiteral("mokytoja"));
                            QTest::mouseClick(login->BtLogin, Qt::LeftButton);
                        },
                        [&](QWidget* window) {
                            const auto closed = qScopeGuard([window] { window->close(); });  // also on a failure
                            auto* form = qobject_cast<TFormDienynas*>(window);
                            ASSERT_NE(form, nullptr);
                            EXPECT_FALSE(form->ClassTeacherMode);
                            EXPECT_EQ(form->AdvPageControl1->currentWidget(), form->AdvTabSheet1)
                                << "the grade book is in front";
                            // Matematika 9a, of whichever semester holds today.
                            QListWidget* list = form->TntListBoxDienynai;
                            int row = -1;
                            for (int i = 0; i < list->count(); ++i)
                                if (const int id = list->item(i)->data(Qt::UserRole).toInt(); id == 501 || id == 511)
                                    row = i;
                            ASSERT_GE(row, 0) << "the demo teacher's register of 9a's mathematics is listed";
                            ClickRegister(list, row);
                            ASSERT_FALSE(form->LessonColumns.empty())
                                << "a click on the register builds its grade book";

                            QTest::mouseClick(form->BtNewPamDienynas, Qt::LeftButton);  // the card's modal run
                            newLesson = testenv::RootValue(Db(), "SELECT MAX(ID) FROM pam_faktas").toInt();

                            ClickRegister(list, row);  // the teacher brings the register's grade book up again
                            cellAfterClick = GradeBookCell(*form, newLesson);
                        },
                        [](QWidget* window) {
                            const auto closed = qScopeGuard([window] { window->close(); });
                            auto* card = qobject_cast<TFormVesmar*>(window);
                            ASSERT_NE(card, nullptr);
                            QTabBar* tabs = card->PageControl->tabBar();
                            QTest::mouseClick(tabs, Qt::LeftButton, {},
                                              tabs->tabRect(card->PageControl->indexOf(card->TabLankomumas)).center());
                            ASSERT_EQ(card->PageControl->currentWidget(), card->TabLankomumas);
                            for (const auto& type : card->AttendanceGrid->Elements())
                                EXPECT_FALSE(type->Name.contains("-ID:")) << "every demo attendance type has a name";
                            TAdvStringGrid& grid = *card->Grid1;
                            // The pupil's row, and the radio column of the type 'n'.
                            int pupilRow = -1, absentColumn = -1;
                            for (int row = 1; row < grid.RowCount(); ++row)
                                for (int col = 0; col < grid.ColCount(); ++col)
                                    if (grid.IsRadio(col, row) && grid.Objects(col, 0) == Absent) absentColumn = col;
                            for (int row = 1; row < grid.RowCount() && pupilRow < 0; ++row)
                                for (int col = 0; col < absentColumn && pupilRow < 0; ++col)
                                    if (!grid.IsRadio(col, row) && grid.Objects(col, row) == Pupil) pupilRow = row;
                            ASSERT_GE(absentColumn, 0);
                            ASSERT_GE(pupilRow, 1) << "the pupil is on the new lesson's attendance sheet";
                            const QRect radio = grid.RadioItemRect(absentColumn, pupilRow, 0);
                            ASSERT_FALSE(radio.isEmpty());
                            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, radio.center());
                        },
                        [](QWidget*) {}});  // the register window, shown again when the card has closed
    EXPECT_EQ(WinMain(), 0);

    EXPECT_EQ(script.Shown, (QStringList{"TFormLogin", "TFormDienynas", "TFormVesmar", "TFormDienynas"}));
    EXPECT_EQ(script.Unexpected, 0);
    ASSERT_GT(newLesson, LastLesson) << "the new lesson was made";
    EXPECT_EQ(testenv::RootValue(Db(), QStringLiteral("SELECT CONCAT(MokytojoID, ' ', Data = CURDATE()) FROM "
                                                      "pam_faktas WHERE ID = %1")
                                           .arg(newLesson)),
              QStringLiteral("%1 1").arg(Teacher));
    EXPECT_EQ(testenv::RootValue(Db(), QStringLiteral("SELECT DalyvavimoTipasID FROM pam_faktas_mokiniai WHERE "
                                                      "PamokosID = %1 AND MokinioID = %2")
                                           .arg(newLesson)
                                           .arg(Pupil)),
              QString::number(Absent));
    const QString absence = QStringLiteral("<font BGCOLOR = \"#FF0000\"><b>n</b></font>");
    EXPECT_EQ(cellAfterClick, absence) << "a click on the register shows the lesson and the absence";
}

}  // namespace
