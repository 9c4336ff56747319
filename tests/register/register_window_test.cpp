// The register window's frame against the demo school: the open-close protocol through the wait
// window, construction, the modes and the rights behind them, the tabs, the unread count and the
// semester choice.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "core/GlobalLoaders.h"
#include "core/controls/Waitform.h"
#include "platform/AdvPanel.h"
#include "register/Fchooseclasssemesteratributes.h"
#include "register/Fchoosekelimetai.h"
#include "register/Fdalyvavimotipopasirinkimas.h"
#include "register/Fdienospamokos.h"
#include "register/Fformchoosedates.h"
#include "register/Finstruktazai.h"
#include "register/Fivykiai.h"
#include "register/Fivykis.h"
#include "register/Fkontrolinis.h"
#include "register/Fmokiniocharakteristikarpt.h"
#include "register/Fmokiniopazymarpt.h"
#include "register/Fpazymiotipoparinkimas.h"
#include "register_fixture.h"
#include "support/HostileStrings.h"
#include "support/ModalDriver.h"
#include "support/TcpProxy.h"

namespace {

using registertest::DemoDb;
using registertest::RecordedAnnouncements;
using registertest::RegisterWindowTest;
using registertest::WatchedRegister;

// Collects the captions of every action attached to KalbaSelect, in menu order, so a test can
// compare the whole language menu with one list; a menu without actions gives an empty list.
QStringList LanguageItems(const TFormDienynas& form) {
    QStringList items;
    for (const QAction* item : form.KalbaSelect->actions()) items << item->text();
    return items;
}

// Reads the counter in row 1 of tvarkarastis_tk_atnaujinimai straight from the demo database.
// Tests take it before and after a step, and the difference counts how often the calendar refresh
// reached the database. A missing or null value converts to 0 through QVariant::toInt.
int CalendarRoutineCalls() {
    return testenv::RootValue(registertest::DemoDb(),
                              QStringLiteral("SELECT Kiekis FROM tvarkarastis_tk_atnaujinimai WHERE ID = 1"))
        .toInt();
}

// The wait window shows the register window modally three times in one call. The first showing is
// in subject mode and switches to class-teacher mode; the second switches back; the third leaves
// through the lesson list's menu item, which ends the loop.
TEST_F(RegisterWindowTest, TheModeSwitchTwiceBringsTheSameWindowBackInItsFirstModeMadeAfresh) {
    RegisterRegisterWindowForWaitForm();
    QWidget caller;
    caller.show();
    QList<TFormDienynas*> windows;
    QList<bool> modes;
    // Runs on each showing. It checks that the shown window is the register window, records the
    // object and its mode, and requires both queries, the filter and the announcements controller
    // to exist. Made gains one entry per controller built, so its size equals the count of
    // showings only if each showing built a fresh controller. Offsets {0} means only the first
    // page has been asked for so far.
    const auto look = [&](QWidget* window) {
        auto* form = qobject_cast<TFormDienynas*>(window);
        EXPECT_NE(form, nullptr);
        if (!form) return form;
        windows << form;
        modes << form->ClassTeacherMode;
        EXPECT_TRUE(form->MainQuery && form->SecondQuery && form->Filter && form->Announcements);
        // One controller alive, made for this showing, its first page asked for.
        EXPECT_EQ(RecordedAnnouncements::Alive, 1);
        EXPECT_EQ(Made.size(), static_cast<size_t>(windows.size()));
        EXPECT_EQ(form->Announcements.get(), Made.back());
        EXPECT_EQ(Made.back()->Offsets, std::vector<int>{0});
        EXPECT_EQ(LanguageItems(*form), (QStringList{"EN-GB", "LT-LT"}));
        return form;
    };
    testenv::ModalScript script({[&](QWidget* w) {
                                     TFormDienynas* form = look(w);
                                     // The tab is set before the switch so that the later showings
                                     // can prove the chosen tab survives the window being made
                                     // afresh.
                                     form->AdvPageControl1->setCurrentWidget(form->AdvTabSheet2);  // as a click would
                                     testenv::ClickButton(form, "BtAukletojoDienynas");
                                 },
                                 [&](QWidget* w) {
                                     TFormDienynas* form = look(w);
                                     EXPECT_EQ(form->AdvPageControl1->currentWidget(), form->AdvTabSheet2);
                                     testenv::ClickButton(form, "BtAukletojoDienynas");
                                 },
                                 [&](QWidget* w) {
                                     TFormDienynas* form = look(w);
                                     EXPECT_EQ(form->AdvPageControl1->currentWidget(), form->AdvTabSheet2);
                                     form->MPamokuSarasas1->trigger();
                                 }});
    // Returns only after the third step triggers MPamokuSarasas1. False means the register was
    // left in the ordinary way, not through a close that ends the program.
    EXPECT_FALSE((new TFWait(&caller))->OpenRegisterForm(&caller, 301, CurrentSemester(), false));
    // The modes seen per showing: subject, class teacher, subject again.
    EXPECT_EQ(modes, (QList<bool>{false, true, false}));
    ASSERT_EQ(windows.size(), 3);
    // Pointer equality: the switch reuses the same TFormDienynas object rather than building a new
    // window.
    EXPECT_TRUE(windows[0] == windows[1] && windows[1] == windows[2]) << "one window object for every showing";
    // Once the window is left, no announcements controller is alive, so the last showing's
    // controller was released too.
    EXPECT_EQ(RecordedAnnouncements::Alive, 0);
    EXPECT_EQ(script.Unexpected, 0);
}

// Esc in the register window, shown as the wait window shows it, closes nothing: the window's
// close would end the program. It is left through the lesson list's menu item.
TEST_F(RegisterWindowTest, EscapeInTheRegisterWindowLeavesItOpenAndTheProgramGoesOn) {
    RegisterRegisterWindowForWaitForm();
    MessageBoxSeam::InterceptScope seam;
    QWidget caller;
    caller.show();
    QStringList stayed;
    testenv::ModalScript script({[&](QWidget* window) {
        auto* form = qobject_cast<TFormDienynas*>(window);
        ASSERT_NE(form, nullptr);
        // Each control gets the focus and an Esc key. The key goes to whatever widget took the
        // focus, or to the control itself when none did (an unfocused offscreen window). A
        // control's name is recorded only if the window is still visible after its Esc.
        for (QWidget* control : std::initializer_list<QWidget*>{form->TntEditDienynas, form->TntListBoxDienynai,
                                                                form->EdLktrpNuo2, form->CbSemestrai2}) {
            control->setFocus();
            QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : control;
            QTest::keyClick(focused, Qt::Key_Escape);
            if (form->isVisible()) stayed << control->objectName();
        }
        // The menu item is the way out, and it ends the modal loop that OpenRegisterForm waits on.
        form->MPamokuSarasas1->trigger();
    }});
    EXPECT_FALSE((new TFWait(&caller))->OpenRegisterForm(&caller, 301, CurrentSemester(), false))
        << "the program goes on";
    EXPECT_EQ(stayed, (QStringList{"TntEditDienynas", "TntListBoxDienynai", "EdLktrpNuo2", "CbSemestrai2"}));
    // Only the register window itself was shown, so Esc opened no confirmation or other window
    // either.
    EXPECT_EQ(script.Shown, QStringList{"TFormDienynas"});
}

// The disconnect button hides the window and marks it to be closed for good rather than switched.
// A later ReleaseResources then finds every owned object already gone or frees it.
TEST_F(RegisterWindowTest, SigningOffReleasesEverythingAndTheCloseAfterItFindsNothingLeft) {
    auto form = Open(301, CurrentSemester(), false);
    form->show();
    // Intercepts message boxes so the final check can prove that signing off showed none.
    MessageBoxSeam::InterceptScope seam;
    testenv::ClickButton(form.get(), "AdvGlowButtonDisconnect");
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->CloseForGood());
    EXPECT_FALSE(form->SwitchModeFlag);
    // Calling release after the sign-off must leave every pointer empty and no controller alive.
    form->ReleaseResources();
    EXPECT_FALSE(form->MainQuery || form->SecondQuery || form->Filter || form->Announcements ||
                 form->ActivityTypeBinder || form->ActivityTypeAdapter);
    EXPECT_EQ(RecordedAnnouncements::Alive, 0);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

// The window keeps the semester it was opened with, even though the filter's first notice names a
// different one.
TEST_F(RegisterWindowTest, ConstructionReloadsNothingAndKeepsTheGivenSemesterWhateverTheFilterSays) {
    // The box unticked by the setting, and a semester other than the filter's own first choice
    // (the current one, where the teacher keeps registers).
    Settings->UseCurrentSemesterInDienynai = false;
    // A semester other than the current one, which is the filter's first choice.
    const int given = OtherSemester();
    auto form = Open(301, given, false);
    EXPECT_EQ(form->SemesterId, given);
    // The filter's first notice is stored in FilterValues but neither changes SemesterId nor ticks
    // the box.
    EXPECT_EQ(static_cast<int>(form->FilterValues.SemestrasID), CurrentSemester()) << "the notice is recorded";
    EXPECT_FALSE(form->ChPagalSemestra->isChecked()) << "the first notice ticks nothing";
    EXPECT_FALSE(form->IsConstructing);
    EXPECT_EQ(form->LastHintIndex, -1);

    // A reopening makes a new filter, whose first notice is only recorded as well.
    form->Reinitialize();
    EXPECT_EQ(form->SemesterLoads, 1);
    EXPECT_EQ(form->ListLoads, 1);
    EXPECT_EQ(form->SemesterBoxClicks, 0);
    EXPECT_EQ(form->SemesterId, given);

    // Later notices: another semester with the box unticked ticks it and runs its handler (which
    // loads the list); with the box ticked the list is loaded directly; the same semester again
    // changes nothing.
    LessonFilterValues values = form->FilterValues;
    values.SemestrasID = static_cast<unsigned int>(CurrentSemester());
    form->OnFilterChanged(QStringLiteral("AMSEM"), values);
    EXPECT_TRUE(form->ChPagalSemestra->isChecked());
    EXPECT_EQ(form->SemesterBoxClicks, 1);
    EXPECT_EQ(form->ListLoads, 1);
    EXPECT_EQ(form->SemesterId, CurrentSemester());
    values.SemestrasID = static_cast<unsigned int>(given);
    form->OnFilterChanged(QStringLiteral("AMSEM"), values);
    form->OnFilterChanged(QStringLiteral("KLGR"), values);
    EXPECT_EQ(form->SemesterBoxClicks, 1);
    EXPECT_EQ(form->ListLoads, 2);
    EXPECT_EQ(form->SemesterId, given);
}

TEST_F(RegisterWindowTest, TheModeDecidesWhatIsOfferedAndTheRightsDecideTheSwitchAndTheReportsPanel) {
    // Žemaitis holds a privilege on 9a of the current semester and nothing else.
    const int nineA = Value(QStringLiteral("SELECT ID FROM am_sem_klases WHERE MokytojoID = 301 AND SemestrasID = %1")
                                .arg(CurrentSemester()))
                          .toInt();
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO mokytojai_privilegijos_grupes (MokytojoID, KlasesID, KlGrID) "
                                   "VALUES (5, %1, 'K%1');")
                        .arg(nineA)));
    // One row of the rights table: who is signed in, whose registers are opened and in which mode,
    // and the expected state of each control group.
    struct Case {
        const char* name;
        unsigned int user;
        bool admin;
        int teacher;
        bool classMode;
        bool modeSwitch, rename, lessonButtons, managementShown, managementEnabled, reportsPanel, reportButtons,
            eventsTab;
    };
    // Note the differences between rows. The administrator cannot switch modes but gets an enabled
    // management panel. A teacher with group privileges only sees the report buttons but not the
    // reports panel. Renaming and the lesson buttons are offered only in subject mode.
    const Case cases[] = {
        {"subject teacher", 301, false, 301, false, true, true, true, false, false, false, false, false},
        {"another teacher's registers", 301, false, 302, false, true, false, true, false, false, false, false, false},
        {"administrator", 303, true, 303, false, false, true, true, true, true, false, false, false},
        {"class teacher", 301, false, 301, true, true, false, false, true, false, true, true, true},
        {"group privileges only", 301, false, 5, true, true, false, false, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changes the signed-in user and admin flag before the window is opened, so the rights are
        // judged for this user.
        SignIn(c.user, c.admin);
        auto form = Open(c.teacher, CurrentSemester(), c.classMode);
        EXPECT_EQ(form->BtAukletojoDienynas->isEnabled(), c.modeSwitch);
        EXPECT_EQ(form->AdvGlowButtonEditDien->isEnabled(), c.rename);
        for (QPushButton* button : {form->BtNewPamDienynas, form->AdvGlowButtonKontrolinis, form->BtPaskutineVesmar})
            EXPECT_EQ(button->isEnabled(), c.lessonButtons) << button->objectName().toStdString();
        EXPECT_EQ(!form->AdvPanel3->isHidden(), c.managementShown);
        EXPECT_EQ(form->AdvPanel3->isEnabled(), c.managementEnabled);
        EXPECT_EQ(!form->AdvPanel4->isHidden(), c.reportsPanel);
        for (QPushButton* button :
             {form->BtPralPam, form->BtKlasLank, form->BtKlMokVid, form->BtKlMokSar, form->BtKlPasiekimai,
              form->BtKlPasiekimaiDoubleExtended, form->BtKlasesDalyvavimai, form->AdvGlowButton1,
              form->AdvGlowButtonKlasesElgesys, form->AdvGlowButtonWebTevuLankomumas, form->BtMokinioPazyma,
              form->BtMokinioCharakteristika})
            EXPECT_EQ(!button->isHidden(), c.reportButtons) << button->objectName().toStdString();
        EXPECT_EQ(form->AdvPageControl1->isTabVisible(form->AdvPageControl1->indexOf(form->AdvTabSheetIvykiai)),
                  c.eventsTab);
        // The curriculum item stays enabled in every row.
        EXPECT_TRUE(form->UgdymoPlanas1->isEnabled());

        // The reports panel's caption: only in class-teacher mode, and the register area makes
        // room for it.
        const int areaHeight = form->AdvPanel1->FullHeight();
        form->AdvPanel4CaptionClick();
        EXPECT_EQ(form->AdvPanel4->Collapsed(), !c.classMode);
        EXPECT_EQ(form->AdvPanel1->FullHeight(), areaHeight + (c.classMode ? 100 : 0));
        form->AdvPanel4CaptionClick();
        EXPECT_TRUE(form->AdvPanel4->Collapsed());
        EXPECT_EQ(form->AdvPanel1->FullHeight(), areaHeight);
    }
    // Removes the privilege so that later tests see teacher 5 without one.
    Sql(QStringLiteral("DELETE FROM mokytojai_privilegijos_grupes WHERE MokytojoID = 5;"));
}

// CheckClassTeacherRights looks for privileges in the chosen semester when the box is ticked. With
// the box unticked it looks in the semester that holds today. It also reports through its argument
// whether the teacher is the class's own teacher.
TEST_F(RegisterWindowTest, RightsAreJudgedInTheChosenSemesterOrWithTheBoxUntickedInTheSemesterHoldingToday) {
    const int nineA = Value(QStringLiteral("SELECT ID FROM am_sem_klases WHERE MokytojoID = 301 AND SemestrasID = %1")
                                .arg(CurrentSemester()))
                          .toInt();
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO mokytojai_privilegijos_grupes (MokytojoID, KlasesID, KlGrID) "
                                   "VALUES (5, %1, 'K%1');")
                        .arg(nineA)));
    // Opened in the other semester, where teacher 5 holds nothing, so the mode switch starts
    // disabled.
    auto form = Open(5, OtherSemester(), false);
    EXPECT_FALSE(form->BtAukletojoDienynas->isEnabled()) << "no privilege in the chosen semester";
    struct Case {
        const char* name;
        int teacher;
        bool onlyChosen;
        int semester;
        bool rights, classTeacher;
    };
    const Case cases[] = {
        {"privilege, other semester chosen", 5, true, OtherSemester(), false, false},
        {"privilege, box unticked", 5, false, OtherSemester(), true, false},
        {"privilege, its semester chosen", 5, true, CurrentSemester(), true, false},
        {"class teacher, box unticked", 301, false, OtherSemester(), true, true},
        {"nothing at all", 303, false, CurrentSemester(), false, false},
    };
    // Each case overwrites the window's teacher, semester and box directly and calls the check.
    // The out flag is seeded with the opposite of its expected value, so the test proves the check
    // writes the flag in every case, false ones included.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->TeacherId = c.teacher;
        form->SemesterId = c.semester;
        form->ChPagalSemestra->setChecked(c.onlyChosen);
        bool classTeacher = !c.classTeacher;
        EXPECT_EQ(form->CheckClassTeacherRights(classTeacher), c.rights);
        EXPECT_EQ(classTeacher, c.classTeacher);
    }
    Sql(QStringLiteral("DELETE FROM mokytojai_privilegijos_grupes WHERE MokytojoID = 5;"));
}

TEST_F(RegisterWindowTest, WithTheConnectionCutTheRightsAreFalseAndARenameShowsItsError) {
    // A proxy sits between the program's main connection and the demo database, so the test can
    // cut the link under an open window.
    testenv::TcpProxy proxy(DemoDb().Host, DemoDb().Port);
    ASSERT_TRUE(proxy.IsListening());
    Main = Connect(proxy.Port());
    ASSERT_TRUE(Main);
    // Makes the application's main connection the proxied one, so the window's statements go
    // through the proxy.
    App().MainConnection = Main.get();
    auto form = Open(301, CurrentSemester(), false);
    bool classTeacher = false;
    ASSERT_TRUE(form->CheckClassTeacherRights(classTeacher));
    ASSERT_TRUE(classTeacher);

    // The session is gone and no new one can be made: every statement fails.
    proxy.SetRefuseNew(true);
    proxy.CutAll();
    // A failed check answers false and also clears the class-teacher flag, rather than leaving its
    // earlier true.
    EXPECT_FALSE(form->CheckClassTeacherRights(classTeacher));
    EXPECT_FALSE(classTeacher);

    // A list item with a register id and a new name in the edit, so the rename button has
    // something to work on without reading the database.
    form->TntListBoxDienynai->addItem(QStringLiteral("Matematika 9a"));
    form->TntListBoxDienynai->item(0)->setData(Qt::UserRole, 501);
    form->TntListBoxDienynai->setCurrentRow(0);
    form->TntEditDienynas->setText(QStringLiteral("Algebra"));
    MessageBoxSeam::InterceptScope seam;
    // Answers the confirmation with 1. Two boxes follow: the confirmation, then the error Lng(504)
    // of kind 1. The list is not reloaded after the failure.
    MessageBoxSeam::PushAnswer(1);
    form->AdvGlowButtonEditDien->click();
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].Text, Lng(504));
    EXPECT_EQ(shown[1].Kind, 1);
    EXPECT_EQ(form->ListLoads, 0);
}

// A rename of a register deleted or handed to another teacher meanwhile renames nothing and says
// so; the name as it stands, which changes no row, is stored as before (the list reloads).
TEST_F(RegisterWindowTest, ARenameOfARegisterGoneOrHandedOnMeanwhileIsNotReportedAsDone) {
    // Per case, Behind is a statement run after the window is open. Empty means nothing changes
    // behind the window. Renamed tells whether the rename should count as done.
    const int semester = CurrentSemester();
    const struct {
        const char* What;
        QString Behind;
        bool Renamed;
    } cases[] = {
        {"the name as it stands", QString(), true},
        {"handed to another teacher", QStringLiteral("UPDATE dienynai SET MokytojoID = 302 WHERE ID = 8291;"), false},
        {"deleted", QStringLiteral("DELETE FROM dienynai WHERE ID = 8291;"), false},
    };
    MessageBoxSeam::InterceptScope seam;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The register row is rebuilt at the start of each case, so a row moved or deleted by the
        // previous case cannot leak into the next.
        ASSERT_TRUE(
            Sql(QStringLiteral("DELETE FROM dienynai WHERE ID = 8291;"
                               "INSERT INTO dienynai (ID, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, "
                               "LygisID, KlasesGrupesList, UzsiemimoTipasID, Pavadinimas) VALUES (8291, %1, "
                               "301, 9, 1, 0, 'K501', 1, 'Mano dienynas');")
                    .arg(semester)));
        auto form = Open(301, semester, false);
        auto* item = new QListWidgetItem(QStringLiteral("Mano dienynas"), form->TntListBoxDienynai);
        item->setData(Qt::UserRole, 8291);
        form->TntListBoxDienynai->setCurrentItem(item);
        form->TntEditDienynas->setText(QStringLiteral("Mano dienynas"));
        // The change happens between opening and clicking, as another user's change would.
        if (!c.Behind.isEmpty()) ASSERT_TRUE(Sql(c.Behind));
        MessageBoxSeam::PushAnswer(1);
        form->AdvGlowButtonEditDien->click();
        QStringList shown;
        for (const auto& message : MessageBoxSeam::TakeShown()) shown << message.Text;
        // A rename that counts as done shows only the confirmation Lng(667) and reloads the list
        // once. Otherwise Lng(504) follows and the list stays as it was.
        EXPECT_EQ(shown, c.Renamed ? QStringList{Lng(667)} : (QStringList{Lng(667), Lng(504)}));
        EXPECT_EQ(form->ListLoads, c.Renamed ? 1 : 0);
    }
    // Clean up after the last case.
    Sql(QStringLiteral("DELETE FROM dienynai WHERE ID = 8291;"));
}

// Another copy of the program (a second connection) renames the register while this window shows
// it; here the rename is asked for with the name unchanged: the register keeps the other copy's
// name, and the list shows it.
TEST_F(RegisterWindowTest, ARenameWithTheNameUnchangedKeepsTheNameAnotherCopyStoredMeanwhile) {
    const int semester = CurrentSemester();
    ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM dienynai WHERE ID = 8291;"
                                   "INSERT INTO dienynai (ID, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, "
                                   "LygisID, KlasesGrupesList, UzsiemimoTipasID, Pavadinimas) VALUES (8291, %1, "
                                   "301, 9, 1, 0, 'K501', 1, 'Mano dienynas');")
                        .arg(semester)));
    // The guard deletes the row when the test ends, including an early return from a failed
    // ASSERT.
    const auto removed = qScopeGuard([&] { Sql(QStringLiteral("DELETE FROM dienynai WHERE ID = 8291;")); });
    MessageBoxSeam::InterceptScope seam;
    auto form = Open(301, semester, false);
    auto* item = new QListWidgetItem(QStringLiteral("Mano dienynas"), form->TntListBoxDienynai);
    item->setData(Qt::UserRole, 8291);
    form->TntListBoxDienynai->setCurrentItem(item);
    // Selecting the item has copied its caption into the edit, so the click below asks for the
    // name unchanged.
    ASSERT_EQ(form->TntEditDienynas->text(), QStringLiteral("Mano dienynas"));
    // Written through the test's own connection, playing another copy of the program.
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE dienynai SET Pavadinimas = 'Kito lango' WHERE ID = 8291;")));
    MessageBoxSeam::PushAnswer(1);
    form->AdvGlowButtonEditDien->click();
    QStringList shown;
    for (const auto& message : MessageBoxSeam::TakeShown()) shown << message.Text;
    EXPECT_EQ(shown, QStringList{Lng(667)});
    // Renaming to the unchanged name does not overwrite the name the other copy stored.
    EXPECT_EQ(Value(QStringLiteral("SELECT Pavadinimas FROM dienynai WHERE ID = 8291")), QStringLiteral("Kito lango"));
    EXPECT_EQ(form->ListLoads, 1) << "the list shows the name stored";
}

// The register window is a dialog: Enter in a field must press no button the teacher did not
// choose (the rename above all, which would store the list caption as the register's name).
TEST_F(RegisterWindowTest, EnterInTheDateAndRenameFieldsPressesNothing) {
    // The canary records the database through an admin session. At the end it must list no change,
    // proving that no Enter press wrote anything.
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    testenv::DbCanary canary(admin);
    auto form = Open(301, CurrentSemester(), false);
    form->show();
    auto* item = new QListWidgetItem(QStringLiteral("Matematika 9a"), form->TntListBoxDienynai);
    item->setData(Qt::UserRole, 501);
    form->TntListBoxDienynai->setCurrentItem(item);
    form->TntEditDienynas->setText(QStringLiteral("Matematika 9a"));
    // Before any key, the helper must find no button that Enter would press.
    EXPECT_EQ(testenv::ButtonsEnterPresses(form.get()), QStringList());
    MessageBoxSeam::InterceptScope seam;
    for (QWidget* field :
         std::initializer_list<QWidget*>{form->EdLktrpNuo2, form->TntEditDienynas, form->CbDienApjungtiUzsiemimus}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus();
        // The key goes to the focused widget, or to the field when the offscreen window gave focus
        // to none.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : field, Qt::Key_Return);
        EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
        EXPECT_TRUE(form->isVisible());
    }
    // No list reload means the rename did not run behind the Enter key.
    EXPECT_EQ(form->ListLoads, 0);
    EXPECT_TRUE(canary.Changed().isEmpty());
}

// The semester and activity-type lists drop down as wide as their longest item, also when the
// keyboard opens them.
TEST_F(RegisterWindowTest, TheSemesterAndActivityTypeListsWidenAlsoWhenOpenedFromTheKeyboard) {
    auto form = Open(301, CurrentSemester(), false);
    form->show();
    // A caption wider than either list as laid out.
    const QString longest = QStringLiteral("Pamoka su labai ilgu pavadinimu, kuris netelpa į siaurą sąrašą");
    for (QComboBox* combo : {form->CbSemestrai2, form->CbDienApjungtiUzsiemimus}) {
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_F4, Qt::KeyboardModifiers()},
                                             std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier)}}) {
            SCOPED_TRACE(combo->objectName().toStdString() + (key == Qt::Key_F4 ? " F4" : " Alt+Down"));
            // Added once per list, with data 9999. The second key reuses it.
            if (combo->findText(longest) < 0) combo->addItem(longest, 9999);
            // Resetting the width first means only the key's own popup can have widened the view.
            combo->view()->setMinimumWidth(0);
            combo->setFocus();
            QTest::keyClick(combo, key, modifiers);
            // The view must be at least as wide as the longest caption in its own font.
            EXPECT_GE(combo->view()->minimumWidth(), QFontMetrics(combo->view()->font()).horizontalAdvance(longest));
            // The popup is closed so the next key opens it anew.
            combo->hidePopup();
        }
    }
}

// Every other window of the register that holds fields: Enter presses no button (none of their
// windows has a default button).
TEST_F(RegisterWindowTest, TheRegistersDialogsLetEnterPressNoButton) {
    // One shared query for the dialogs that take one, and a default-valued day filter for the
    // day's lessons window.
    const QueryPtr query = Global::NewMainQuery();
    LessonFilterValues day;
    // Each window is built by a function when its turn comes, so it is constructed inside its own
    // trace and destroyed before the next.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> windows = {
        {"date range",
         [] { return std::make_unique<TFormChooseDates>(nullptr, TDateTime::Today(), TDateTime::Today()); }},
        {"years", [] { return std::make_unique<TChooseKeliMetai>(nullptr); }},
        {"achievements options", [] { return std::make_unique<TFormChooseClassSemesterAtributes>(nullptr, true); }},
        {"attendance type", [&] { return std::make_unique<TFDalyvavimoTipas>(nullptr, query.get()); }},
        {"grade type", [&] { return std::make_unique<TFPazTipPas>(nullptr, query.get()); }},
        {"safety briefing", [] { return std::make_unique<TFSaugosInstruktazas>(nullptr); }},
        {"new occurrence", [&] { return std::make_unique<TTIvykis>(nullptr, query.get()); }},
        {"events", [] { return std::make_unique<TTIvykiai>(nullptr, 0, -1); }},
        {"test calendar", [] { return std::make_unique<TKontrolinisForm>(nullptr); }},
        {"certificate",
         [&] { return std::make_unique<TMokinioPazymaRpt>(nullptr, query.get(), 301, CurrentSemester()); }},
        {"characteristic",
         [&] { return std::make_unique<TMokinioCharakteristikaRpt>(nullptr, query.get(), 301, CurrentSemester()); }},
        {"day's lessons",
         [&] {
             // The day's lessons window is given null and empty values for everything beyond the
             // query and the day.
             return std::make_unique<TTFDienosPamokos>(nullptr, query.get(), day, nullptr, 0, QString(), false, false,
                                                       QString());
         }},
    };
    for (const auto& [name, make] : windows) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QDialog> window = make();
        EXPECT_EQ(testenv::ButtonsEnterPresses(window.get()), QStringList());
    }
}

// The tab key comes from the settings before construction. Construction lands on the calendar tab
// and refreshes it once, which the database counter shows.
TEST_F(RegisterWindowTest, TheSettingsTabKeyOpensItsTabAndTheChangeHandlerRunsOnceForIt) {
    Settings->DefaultDienynasTabSheet = QStringLiteral("Pamoku_kalendorius");
    int calls = CalendarRoutineCalls();
    auto form = Open(301, CurrentSemester(), false);
    EXPECT_EQ(form->AdvPageControl1->currentWidget(), form->AdvTabSheetCalendar);
    EXPECT_EQ(CalendarRoutineCalls(), calls + 1) << "the construction's one tab refresh";

    struct Case {
        const char* key;
        QWidget* tab;
        int messageReloads, calendarRefreshes;
    };
    // In subject mode the events tab is hidden (see the rights table), so "Ivykiai" falls back to
    // AdvTabSheet1, as an empty key does. Only the messages tab reloads messages, and only the
    // calendar tab refreshes the calendar and the database counter.
    const Case cases[] = {
        {"Vertinimai", form->AdvTabSheet1, 0, 0},
        {"Skelbimai", form->AdvTabSheet2, 0, 0},
        {"Asmeniniai_pranesimai", form->AdvTabSheet3, 1, 0},
        {"Pamoku_kalendorius", form->AdvTabSheetCalendar, 0, 1},
        {"Ivykiai", form->AdvTabSheet1, 0, 0},
        {"", form->AdvTabSheet1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Counters are reset per case, so each case sees only what its own restore did.
        form->MessageReloads = form->CalendarRefreshes = 0;
        calls = CalendarRoutineCalls();
        Settings->DefaultDienynasTabSheet = QString::fromLatin1(c.key);
        form->RestoreActiveTab();
        EXPECT_EQ(form->AdvPageControl1->currentWidget(), c.tab);
        EXPECT_EQ(form->MessageReloads, c.messageReloads);
        EXPECT_EQ(form->CalendarRefreshes, c.calendarRefreshes);
        EXPECT_EQ(CalendarRoutineCalls(), calls + c.calendarRefreshes);
    }

    // The messages menu item opens the messages tab and refreshes it once.
    form->MessageReloads = 0;
    // The menu item both selects the messages tab and reloads the messages once.
    form->MSkelbimai->trigger();
    EXPECT_EQ(form->AdvPageControl1->currentWidget(), form->AdvTabSheet3);
    EXPECT_EQ(form->MessageReloads, 1);
}

TEST_F(RegisterWindowTest, TheMessagesTabCountsUnreadMessagesAndTheNoticeShowsOnlyWhenTheSettingAsks) {
    MessageBoxSeam::InterceptScope seam;
    Settings->ShowMsgAboutReceivedMessages = true;
    // The demo data gives teacher 301 three unread messages. The settings' tab is the grade book
    // tab, not the messages tab.
    auto form = Open(301, CurrentSemester(), false);  // three unread messages; the grade book tab
    const int messages = form->AdvPageControl1->indexOf(form->AdvTabSheet3);
    // The caption is the messages text followed by the count in brackets.
    EXPECT_EQ(form->AdvPageControl1->tabText(messages), Lng(315) + " (3)");
    auto shown = MessageBoxSeam::TakeShown();
    // The one notice comes from construction's tab refresh: text Lng(483), kind 0.
    ASSERT_EQ(shown.size(), 1) << "the construction's tab refresh";
    EXPECT_EQ(shown[0].Text, Lng(483));
    EXPECT_EQ(shown[0].Kind, 0);

    // Opening the messages tab reloads them and shows no notice; leaving for another tab shows it
    // again.
    form->AdvPageControl1->setCurrentWidget(form->AdvTabSheet3);  // the messages tab: no notice
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_EQ(form->MessageReloads, 1);
    form->AdvPageControl1->setCurrentWidget(form->AdvTabSheet2);
    EXPECT_EQ(MessageBoxSeam::TakeShown().size(), 1);
    // With the setting off, a tab change shows no notice even while messages are unread.
    Settings->ShowMsgAboutReceivedMessages = false;
    form->AdvPageControl1Change();
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

    // Nothing unread: the caption alone, no blank behind it, and no notice.
    SignIn(303, true);
    Settings->ShowMsgAboutReceivedMessages = true;
    EXPECT_FALSE(form->UpdateUnreadMessageCount());
    EXPECT_EQ(form->AdvPageControl1->tabText(messages), Lng(315));
    form->AdvPageControl1Change();
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

TEST_F(RegisterWindowTest, NoSemesterChosenGivesSemesterMinusOneAndAnEmptyGradeBook) {
    auto form = Open(301, CurrentSemester(), false);
    // Clears both the index and the edit text, then fires the handler as a user's choice of no
    // item would.
    form->CbSemestrai2->setCurrentIndex(-1);
    form->CbSemestrai2->setEditText(QString());
    form->ListLoads = 0;
    // Counters and grade books are cleared first, so the values below come from this one
    // activation alone.
    form->GradeBooks.clear();
    emit form->CbSemestrai2->activated(-1);
    EXPECT_EQ(form->SemesterId, -1);
    EXPECT_EQ(form->ListLoads, 1);
    // With no semester, SemesterId becomes -1, the list loads once, and the grade books hold a
    // single pair of zeros. The mode switch is disabled because no semester gives no rights.
    EXPECT_EQ(form->GradeBooks, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_FALSE(form->BtAukletojoDienynas->isEnabled()) << "no semester, no rights";
}

}  // namespace
