// The term-grade popup against the real server: its layout, deleting an evaluation and the
// routine's refusals, confirming through the sheet and closing. (Where it is shown:
// termgrades_layout_test.cpp.)
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <functional>

#include "core/GlobalAccess.h"
#include "lesson/Fsvarstykleschar2.h"
#include "support/OfficeRights.h"
#include "support/TestEnv.h"
#include "termgrades_fixture.h"

using namespace termtest;

namespace {

// Collects each student ID the popup asks to reload, so tests can check that a reload came only
// after a successful deletion.
struct ReloadListener : TVesmarReloadMokEvent2 {
    QList<unsigned int> Reloaded;
    void ReloadMok2(unsigned int MokinioID) override { Reloaded.append(MokinioID); }
};

class TermPopupTest : public TermDbTest {
protected:
    void SetUp() override {
        TermDbTest::SetUp();
        // Both pupils get grade type 1; the delete button is shown only for a row that has one.
        for (unsigned int id : {1u, 2u}) in.Student(id, QStringLiteral("Mokinys %1").arg(id)).PazymioTipasID = 1;
        in.Element(1000900, "9", 1, true);
        in.Element(1001000, "10", 1, true);
        sheet.LoadGrid(in.Students, in.Elements, in.Selected, 1, "radio", false, 0, true, QString());
        // The popup gets no parent widget, the reload listener and the sheet; confirming goes
        // through the sheet.
        popup = std::make_unique<TTFSvarstyklesChar2>(nullptr, &reload, &sheet);
    }
    // Returns the sheet's own copy of the student, not the record in `in`, because the popup acts
    // on the controller's rows.
    TStudent* Copy(unsigned int id) const { return LessonGrid::FindStudent(sheet.Students(), id); }
    // The popup shown for a student's row after the sheet has read it from the server.
    void ShowFor(unsigned int id) {
        // Reads the stored evaluation from the server into the sheet's row first, so the popup
        // sees what is saved now.
        sheet.RefreshStudentPazymys(id);
        popup->SetEvaluation(Copy(id), 1);
        popup->show();
        // Being a fatal assertion in a void helper, a failure here returns only from ShowFor, and
        // the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup.get()));
    }
    void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Members are built in declaration order, so grid, options and listener exist before the sheet
    // takes pointers to them. The popup is declared last and destroyed first, while reload and
    // sheet are still alive.
    std::unique_ptr<TAdvStringGrid> grid = lessontest::ShownGrid();
    TermOptions options;
    TermListener listener;
    TLessonGrid4 sheet{1,
                       grid.get(),
                       &listener,
                       false,
                       &options.ShowAll,
                       &options.Modules,
                       &options.ModuleDisciplines,
                       &options.Activities,
                       &options.Sums};
    Input in;
    ReloadListener reload;
    std::unique_ptr<TTFSvarstyklesChar2> popup;
};

TEST_F(TermPopupTest, TheDeleteButtonShowsOnlyForARowWithAGradeTypeOfASavedLesson) {
    EXPECT_EQ(popup->size(), QSize(452, 50));
    EXPECT_TRUE(popup->windowFlags() & Qt::FramelessWindowHint);
    struct Named {
        const char* name;
        QRect geometry;
        QString caption;
    };
    // The three buttons are 141 pixels wide, 34 high, and 7 pixels apart (8 + 141 + 7 = 156). The
    // delete button has no caption until SetEvaluation runs.
    for (const Named& n :
         {Named{"LbPatvirtintiIvertinima", {8, 8, 141, 34}, Lng(170)},
          Named{"LbTrintiIvertinima", {156, 8, 141, 34}, ""}, Named{"BtClose", {304, 8, 141, 34}, Lng(16)}}) {
        auto* button = popup->findChild<QPushButton*>(n.name);
        ASSERT_NE(button, nullptr) << n.name;
        EXPECT_EQ(button->geometry(), n.geometry) << n.name;
        EXPECT_EQ(button->text(), n.caption) << n.name;
    }
    EXPECT_NE(popup->findChild<QFrame*>("Bevel"), nullptr);
    popup->show();

    TStudent noType(false, 1, "5a", 3, "Petras");
    struct Case {
        const char* name;
        TStudent* row;
        unsigned int lesson;
        bool shown;
    };
    // Only the first case has both a grade type and a saved lesson (non-zero ID); in every other
    // case the popup keeps no student and no grade type.
    const Case cases[] = {
        {"a row with a grade type", Copy(1), 1, true},
        {"a row without a grade type", &noType, 1, false},
        {"a lesson not saved yet", Copy(1), 0, false},
        {"no row", nullptr, 1, false},
    };
    for (const Case& c : cases) {
        popup->SetEvaluation(c.row, c.lesson);
        EXPECT_EQ(popup->LbTrintiIvertinima->isVisible(), c.shown) << c.name;
        // When the button is hidden the popup keeps 0 for both IDs, so a later press has no pupil
        // to act for.
        EXPECT_EQ(popup->StudentID(), c.shown ? c.row->MokinioID : 0u) << c.name;
        EXPECT_EQ(popup->GradeTypeID(), c.shown ? c.row->PazymioTipasID : 0) << c.name;
    }
    EXPECT_EQ(popup->LbTrintiIvertinima->text(), Lng(177));
}

// Rights are those of now: the lesson's teacher (1), signed in with the sheet and the card shown,
// is switched off or removed meanwhile. A term grade clicked in the sheet and one deleted with the
// card are refused with the switched-off account's text, and no evaluation changes.
TEST_F(TermPopupTest, ATeacherSwitchedOffOrRemovedMeanwhileWritesAndDeletesNoEvaluation) {
    const QString refused = Message(1, Global::TeacherSwitchedOffText);
    for (const auto& office : testenv::SwitchOffOrRemove(1)) {
        SCOPED_TRACE(office.What);
        // The guard puts teacher 1 back after each iteration, even when an ASSERT leaves it early,
        // so the next office change starts from the same account.
        const auto back = qScopeGuard([] {
            testenv::RootSql(Db(),
                             "REPLACE INTO mokytojai (ID, Pavarde, Vardas, Trumpinys) VALUES (1, 'Mokytoja', "
                             "'Ona', 'ona');");
        });
        // Clears every stored term evaluation, so the iteration starts from only pupil 1's
        // unconfirmed "9".
        ASSERT_TRUE(testenv::RootSql(Db(), "DELETE FROM am_sem_klases_mokiniai_paz;"));
        StoreEvaluation(1, 1, 1, 1000900, "9", false);
        ShowFor(1);
        // The teacher is switched off or removed only after the popup is shown, so the refusal
        // must come from rights checked at the moment of the click.
        ASSERT_TRUE(testenv::RootSql(Db(), office.Sql));

        // Clicks the "10" radio in pupil 2's row, which would write a new evaluation if allowed.
        lessontest::ClickAt(*grid,
                            grid->RadioItemRect(ValueColumn(*grid, 1001000), lessontest::RowOf(*grid, Name, 2), 0));
        EXPECT_EQ(Messages(), QStringList{refused}) << "written";
        EXPECT_EQ(Evaluation(2), "");
        Press(popup->LbTrintiIvertinima);
        EXPECT_EQ(Messages(), QStringList{refused}) << "deleted";
        // The refused deletion leaves pupil 1's unconfirmed "9" in place, read back as "9.00/N".
        EXPECT_EQ(Evaluation(1), "9.00/N");
        EXPECT_TRUE(reload.Reloaded.isEmpty());
    }
}

// The teacher may delete only an unconfirmed evaluation, and an administrator (user 3) a confirmed
// one as well. Each attempt writes an audit row holding the user, 1 or 0 for success, and
// "Vesmar".
TEST_F(TermPopupTest, DeletingRemovesTheEvaluationOnlyForTheLessonsTeacherOrAnAdministrator) {
    struct Case {
        const char* name;
        unsigned int user;
        bool confirmed;
        bool deleted;
    };
    const Case cases[] = {
        {"the lesson's teacher", 1, false, true},
        {"another teacher", 2, false, false},
        {"a confirmed one by the teacher", 1, true, false},
        {"a confirmed one by an administrator", 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testenv::RootSql(Db(), "DELETE FROM am_sem_klases_mokiniai_paz;"));
        StoreEvaluation(1, 1, 1, 1000900, "9", c.confirmed);
        reload.Reloaded.clear();
        // The signed-in user is switched before ShowFor, so the rights checked on the press are
        // this case's.
        App().LoggedUserID = c.user;
        ShowFor(1);
        Press(popup->LbTrintiIvertinima);
        // The popup hides whether or not the deletion went through.
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(Evaluation(1).isEmpty(), c.deleted);
        EXPECT_EQ(reload.Reloaded, c.deleted ? QList<unsigned int>{1} : QList<unsigned int>{});
        EXPECT_EQ(Messages(), c.deleted ? QStringList{} : QStringList{Message(1, 176)});
        EXPECT_EQ(testenv::RootValue(Db(),
                                     "SELECT CONCAT(VartotojoID, '/', Pavyko, '/', SesijosPrograma) "
                                     "FROM vesmar_audit ORDER BY ID DESC LIMIT 1"),
                  QStringLiteral("%1/%2/Vesmar").arg(c.user).arg(c.deleted ? 1 : 0));
    }
}

// The deletion routine is swapped for bodies that answer 2, 0, -1, an empty result, no result at
// all or an SQL error. Each must count as a failure: refusal message 176, popup hidden, no reload.
TEST_F(TermPopupTest, AnyAnswerButOneIsAFailedDeletionAndNothingIsReloaded) {
    // The destructor puts the real routine back from the schema source at the end, even on a
    // failed assertion. It takes the text from its CREATE PROCEDURE line onward and prefixes the
    // DELIMITER switch that text expects.
    struct RestoreRoutine {
        ~RestoreRoutine() {
            QFile file(testenv::SourceDir() + "/schooldb/routines_term.sql");
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            const QString all = QString::fromUtf8(file.readAll());
            const qsizetype start = all.indexOf("CREATE PROCEDURE VESMAR_DEL_IVERTIS_AMSEM");
            EXPECT_TRUE(testenv::RootSql(TermDbTest::Db(),
                                         "DROP PROCEDURE IF EXISTS VESMAR_DEL_IVERTIS_AMSEM;\n"
                                         "DELIMITER //\n" +
                                             all.mid(start)));
        }
    } restore;
    // Stored once before the loop: no body deletes it, so each press finds the same evaluation.
    StoreEvaluation(1, 1, 1, 1000900, "9", false);
    // Same name and four INT parameters as the real routine, so the popup's call reaches the
    // replacement.
    const QString signature = "DELIMITER //\nCREATE PROCEDURE VESMAR_DEL_IVERTIS_AMSEM(a INT, b INT, c INT, d INT) ";
    for (const QString& body : {QStringLiteral("SELECT 2;"), QStringLiteral("SELECT 0;"), QStringLiteral("SELECT -1;"),
                                QStringLiteral("SELECT 1 FROM DUAL WHERE FALSE;"), QStringLiteral("DO 0;"),
                                QStringLiteral("SIGNAL SQLSTATE '45000';")}) {
        SCOPED_TRACE(body.toStdString());
        ASSERT_TRUE(testenv::RootSql(Db(), "DROP PROCEDURE IF EXISTS VESMAR_DEL_IVERTIS_AMSEM;\n" + signature +
                                               "BEGIN " + body + " END //\nDELIMITER ;\n"));
        ShowFor(1);
        Press(popup->LbTrintiIvertinima);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(Messages(), QStringList{Message(1, 176)});
        EXPECT_TRUE(reload.Reloaded.isEmpty());
    }
}

TEST_F(TermPopupTest, ConfirmingGoesThroughTheSheetAndAnswersOverThePopup) {
    StoreEvaluation(1, 1, 1, 1000900, "9", false);
    StoreEvaluation(2, 1, 1, 1001000, "10", true);
    ShowFor(1);
    // Queues answer 1 for the confirmation question (Message 3, 184), so the press goes on to
    // confirm.
    MessageBoxSeam::PushAnswer(1);
    Press(popup->LbPatvirtintiIvertinima);
    EXPECT_EQ(Messages(), QStringList{Message(3, 184)});
    // Confirming turns the stored "N" into "T" and tells the sheet's listener that pupil 1
    // changed.
    EXPECT_EQ(Evaluation(1), "9.00/T");
    EXPECT_EQ(listener.Changed, QList<unsigned int>{1});

    // Nothing to confirm: no question, and the popup stays until it loses the focus.
    ShowFor(2);
    // Pupil 2's "10" was stored confirmed, so there is nothing to ask and nothing changes.
    Press(popup->LbPatvirtintiIvertinima);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(listener.Changed, QList<unsigned int>{1});
}

// The sheet builds its rows anew while the popup shows (the window system kept the focus with the
// card): the popup still confirms or deletes its own pupil's evaluation, and only that.
TEST_F(TermPopupTest, ThePopupOutlivesTheSheetsRowsAndActsForItsPupil) {
    const struct {
        const char* name;
        // A pointer to the button member lets one loop press either button on the same popup.
        QPushButton* TTFSvarstyklesChar2::*button;
        QStringList asked;
        QString after;  // pupil 1's evaluation
    } cases[] = {
        {"confirming", &TTFSvarstyklesChar2::LbPatvirtintiIvertinima, {Message(3, 184)}, "9.00/T"},
        {"deleting", &TTFSvarstyklesChar2::LbTrintiIvertinima, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testenv::RootSql(Db(), "DELETE FROM am_sem_klases_mokiniai_paz;"));
        StoreEvaluation(1, 1, 1, 1000900, "9", false);
        StoreEvaluation(2, 1, 1, 1001000, "10", false);
        ShowFor(1);
        // Built anew and read from the server as a load of the card reads them.
        sheet.LoadGrid(in.Students, in.Elements, in.Selected, 1, "radio", false, 0, true, QString());
        for (unsigned int id : {1u, 2u}) sheet.RefreshStudentPazymys(id);
        // Only confirming asks a question; deleting asks none, so no answer is queued for it.
        if (!c.asked.isEmpty()) MessageBoxSeam::PushAnswer(1);
        Press(popup.get()->*c.button);
        EXPECT_EQ(Messages(), c.asked);
        EXPECT_EQ(Evaluation(1), c.after);
        // Pupil 2's evaluation must stay untouched in both cases.
        EXPECT_EQ(Evaluation(2), "10.00/N");
        // Hidden so the next iteration's ShowFor opens it afresh.
        popup->hide();
    }
}

TEST_F(TermPopupTest, ThePopupClosesOnLosingTheFocusOnEscapeAndOnClose) {
    // The three ways to close: a WindowDeactivate event sent straight to the popup, which needs no
    // real focus change, the Escape key, and the close button.
    const std::function<void()> closers[] = {
        [&] {
            QEvent deactivate(QEvent::WindowDeactivate);
            QApplication::sendEvent(popup.get(), &deactivate);
        },
        [&] { QTest::keyClick(popup.get(), Qt::Key_Escape); },
        [&] { Press(popup->BtClose); },
    };
    for (const auto& close : closers) {
        ShowFor(1);
        close();
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(popup->StudentID(), 1u);  // kept until the next row or ClearEvaluation
    }
    EXPECT_TRUE(Messages().isEmpty());
    // ClearEvaluation drops the pupil and the listener, after which TrintiIvertinima reports
    // false: there is nothing to delete.
    popup->ClearEvaluation();
    EXPECT_EQ(popup->StudentID(), 0u);
    EXPECT_EQ(popup->Listener, nullptr);
    EXPECT_FALSE(popup->TrintiIvertinima());
}

}  // namespace
