// The login window against the school database: login, the lock after a failure, refused
// teachers, forced password change, languages, the new-version button and the parameter dialog.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/db/Paramsdialogseam.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "login_fixture.h"
#include "platform/ShellOpen.h"
#include "shell/Fkeistislaptazodi.h"
#include "shell/Login.h"
#include "shell/Programupdater.h"
#include "shell/Updateclient.h"
#include "support/ModalDriver.h"

namespace {

using logintest::ModalGuard;

// Each test gets the fixture's fresh connection as the program's ordinary account and the English
// texts; TFormLogin's second argument is the updater, null here except in the new-version test.
class LoginWindow : public logintest::LoginDbTest {
protected:
    // Types name and password as a person would and clicks the login button.
    static void LogIn(TFormLogin& form, const QString& name, const QString& password) {
        form.edUser->setText(name);  // setText: QTest types ASCII only
        form.edPass->setText(password);
        QTest::mouseClick(form.BtLogin, Qt::LeftButton);
    }
    // The lock shows in five signs at once: the notice is visible, the button is disabled and not
    // the default, so Enter cannot reach it, and the timer runs with 4000 ms. A test that shortens
    // the interval must set 4000 back, or this check fails on the next case.
    static bool Locked(const TFormLogin& form) {
        return form.LKlaida->isVisible() && !form.BtLogin->isEnabled() && !form.BtLogin->isDefault() &&
               form.Timer->isActive() && form.Timer->interval() == 4000;
    }
};

TEST_F(LoginWindow, RightPasswordSignsTheTeacherIn) {
    TFormLogin form(nullptr, nullptr);
    form.show();
    LogIn(form, "admin", "admin");
    // A successful login ends the window as an accepted dialog and hides it.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.UserId, 1u);
    EXPECT_EQ(App().LoggedUserID, 1u);
    EXPECT_TRUE(form.IsAdmin);
    EXPECT_EQ(form.UserName, QString::fromUtf8("Vaitkienė Rūta [admin]"));

    // A new window for the second login; the expected IDs and names are the demo school's teachers
    // as the suite's database loads them.
    TFormLogin teacher(nullptr, nullptr);
    teacher.show();
    LogIn(teacher, "jonaitiene", "mokytoja");
    EXPECT_EQ(teacher.UserId, 2u);
    EXPECT_FALSE(teacher.IsAdmin);
}

TEST_F(LoginWindow, RefusedLoginShowsTheNoticeAndLocksTheButtonUntilTheTimerFires) {
    struct Case {
        const char* name;
        const char* password;
    };
    // Each case must be refused just as a plain wrong password is: wrong case of the right
    // password, an inactive teacher, an unknown name, and quoted SQL in the name, the password or
    // both.
    const Case cases[] = {
        {"admin", "wrong"},
        {"admin", "ADMIN"},
        {"zemaitis", "mokytojas"},  // right password of a teacher no longer active
        {"nobody", "admin"},
        {"admin' OR '1'='1", "x' OR '1'='1"},
        {"admin", "admin' OR '1'='1"},
    };
    // One window serves every case, so each case must end unlocked for the next to start alike.
    TFormLogin form(nullptr, nullptr);
    form.show();
    // Waits until the window is on screen, so the visibility checks and the Enter key below act on
    // a shown window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" / ") + c.password);
        LogIn(form, c.name, c.password);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.UserId, 0u);
        EXPECT_EQ(App().LoggedUserID, 0u);
        EXPECT_FALSE(form.IsAdmin);
        EXPECT_TRUE(Locked(form));
        EXPECT_EQ(form.LKlaida->text(), Lng(3));

        // While locked, Enter with the right password does nothing.
        form.edUser->setText("admin");
        form.edPass->setText("admin");
        form.edPass->setFocus();
        // Enter would press the default button, but Locked has just shown the button disabled and
        // not default, so nothing is signed in.
        QTest::keyClick(form.edPass, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.UserId, 0u);

        // The timer ends the lock; the test lets it fire at once instead of after 4 s.
        form.Timer->setInterval(1);
        // Spins the event loop until the timer's slot has run and enabled the button again.
        QTRY_VERIFY(form.BtLogin->isEnabled());
        EXPECT_FALSE(form.Timer->isActive());
        EXPECT_FALSE(form.LKlaida->isVisible());
        EXPECT_TRUE(form.BtLogin->isDefault());
        // Restores the real interval so the next case's Locked check, which wants 4000, holds.
        form.Timer->setInterval(4000);
    }

    // Unlocked, Enter logs in with the default button.
    LogIn(form, "admin", "wrong");
    // Shortened again only to end this lock quickly.
    form.Timer->setInterval(1);
    QTRY_VERIFY(form.BtLogin->isEnabled());
    form.edPass->setText("admin");
    form.edPass->setFocus();
    // Unlocked, the login button is the default again, so Enter signs in admin, ID 1.
    QTest::keyClick(form.edPass, Qt::Key_Return);
    EXPECT_EQ(form.UserId, 1u);
}

TEST_F(LoginWindow, NameAndPasswordWithQuotesBackslashesAndLithuanianLettersWork) {
    const QString name = QStringLiteral("o'brien\\x");
    const QString password = QString::fromUtf8("it's a \\ \"test\" ąžuolas");
    const unsigned int id = AddTeacher(name, password);
    TFormLogin form(nullptr, nullptr);
    form.show();
    // The password less its last letter fails and locks the window.
    LogIn(form, name, password.left(password.size() - 1));
    EXPECT_EQ(form.UserId, 0u);
    // Calls the timer's slot directly to end the lock without waiting 4 s.
    form.TimerTimer();
    LogIn(form, name, password);
    EXPECT_EQ(form.UserId, id);
}

TEST_F(LoginWindow, ExpiredPasswordForcesTheChangeAndClosingItLetsNobodyIn) {
    struct Case {
        const char* name;
        const char* teacherRule;  // mokytojai.PassChangeUse
        int schoolRule;           // params.PassChangeUseMokytojai
        const char* lastChange;
        bool forced;
    };
    // PassChangeUse of the teacher, when not NULL, overrides the school rule; the period is 180
    // days. So 181 days ago is expired, 179 is not, and a teacher's 0 turns the rule off even when
    // the school's rule is 1.
    const Case cases[] = {
        {"never set, school rule", "NULL", 1, "NULL", true},
        {"expired, own rule", "1", 0, "NOW() - INTERVAL 181 DAY", true},
        {"changed lately, own rule", "1", 0, "NOW() - INTERVAL 179 DAY", false},
        {"never set, rule off for the teacher", "0", 1, "NULL", false},
        {"never set, no rule", "NULL", 0, "NULL", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shared database's school rule is rewritten per case and set back to 0 after the
        // loop.
        ASSERT_TRUE(testenv::RootSql(Db(), QStringLiteral("UPDATE params SET PassChangeUseMokytojai = %1, "
                                                          "PassChangeAfterDays = 180 WHERE ID = 1;")
                                               .arg(c.schoolRule)));
        // A fresh short name per case (rule1 to rule5), since teachers added earlier stay in the
        // suite's database.
        const QString shortName = QStringLiteral("rule%1").arg(++n);
        const unsigned int id = AddTeacher(shortName, "secret",
                                           QStringLiteral("PassChangeUse = %1, "
                                                          "PassChangeLastChange = %2")
                                               .arg(c.teacherRule, c.lastChange));
        TFormLogin form(nullptr, nullptr);
        form.show();
        bool dialogSeen = false;
        if (c.forced) {
            // Only forced cases expect the change dialog, and cancel it; in the others any modal
            // window is left to the guard, which closes and counts it.
            testenv::WhenModal([&](QWidget* window) {
                dialogSeen = qobject_cast<TFormKeistiSlaptazodi*>(window) != nullptr;
                testenv::ClickButton(window, "BtCancel");
            });
        }
        // Built after WhenModal and before the login, so a window that should not appear is closed
        // after 5 s instead of blocking the test.
        ModalGuard guard;
        LogIn(form, shortName, "secret");
        EXPECT_EQ(guard.Closed, 0) << "an unexpected window stayed open";
        EXPECT_EQ(dialogSeen, c.forced);
        if (c.forced) {
            // Given up: the window closes as if the teacher had closed it, and nobody is in.
            EXPECT_EQ(form.result(), QDialog::Rejected);
            EXPECT_FALSE(form.isVisible());
            EXPECT_TRUE(form.PasswordChangeRefused);
            EXPECT_EQ(form.UserId, 0u);
            EXPECT_EQ(App().LoggedUserID, 0u);
            // A refused change leaves no user name but the question mark.
            EXPECT_EQ(form.UserName, "?");
        } else {
            EXPECT_EQ(form.result(), QDialog::Accepted);
            EXPECT_EQ(form.UserId, id);
        }
        App().LoggedUserID = 0;
    }
    // Leaves the school rule off for the other tests of the suite.
    ASSERT_TRUE(testenv::RootSql(Db(), "UPDATE params SET PassChangeUseMokytojai = 0 WHERE ID = 1;"));
}

TEST_F(LoginWindow, ForcedChangeStampsTheDateAndThenLetsTheTeacherIn) {
    MessageBoxSeam::InterceptScope seam;
    // The quote in old'one checks that the change dialog, too, sends such a password as text.
    const unsigned int id = AddTeacher("forced", "old'one", "PassChangeUse = 1");
    TFormLogin form(nullptr, nullptr);
    form.show();
    testenv::WhenModal([](QWidget* window) {
        auto* dialog = qobject_cast<TFormKeistiSlaptazodi*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->Forced);
        // The old password again is no change: the dialog stays.
        dialog->EdOldPass->setText("old'one");
        dialog->EdNewPassFirst->setText("old'one");
        dialog->EdNewPassSecond->setText("old'one");
        testenv::ClickButton(dialog, "BtOk");
        // Repeating the old password is refused and the dialog stays open for the second try.
        EXPECT_TRUE(dialog->isVisible());
        dialog->EdOldPass->setText("old'one");
        dialog->EdNewPassFirst->setText("new\\one");
        dialog->EdNewPassSecond->setText("new\\one");
        testenv::ClickButton(dialog, "BtOk");
    });
    ModalGuard guard;
    LogIn(form, "forced", "old'one");
    EXPECT_EQ(guard.Closed, 0);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.UserId, id);
    EXPECT_EQ(App().LoggedUserID, id);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 2);
    // Two notices in order: Lng(735) for the repeated old password, then Lng(451) for the stored
    // change.
    EXPECT_EQ(shown[0].Text, Lng(735));
    EXPECT_EQ(shown[1].Text, Lng(451));
    EXPECT_EQ(Column(id, "TIMESTAMPDIFF(SECOND, PassChangeLastChange, NOW()) BETWEEN 0 AND 60"), "1");
    // In SQL the literal 'new\\\\one' as written in C++ is 'new\\one', the text new\one the dialog
    // was given.
    EXPECT_EQ(Column(id, "Slaptazodis = HASH_OF_PASS('new\\\\one', 2)"), "1");

    // The next login is not forced any more.
    TFormLogin again(nullptr, nullptr);
    again.show();
    LogIn(again, "forced", "new\\one");
    EXPECT_EQ(again.UserId, id);
}

TEST_F(LoginWindow, LanguagesComeFromTheLanguageFolderAndTheChoiceHoldsForTheRun) {
    TFormLogin form(nullptr, nullptr);
    // The fixture loaded EN-GB, so the window opens in English with no language chosen in the
    // list.
    EXPECT_EQ(form.windowTitle(), "Vesmar v" + ExeVersion());
    EXPECT_EQ(form.BtLogin->text(), "Log in");
    ASSERT_EQ(form.TntComboBoxLNG->count(), 2);
    EXPECT_EQ(form.TntComboBoxLNG->currentIndex(), -1);
    EXPECT_EQ(form.TntComboBoxLNG->itemText(1), "LT-LT");

    // Choosing item 1 switches App().LanguageCode and the window's texts at once; the fixture's
    // TearDown sets LT-LT back anyway.
    form.TntComboBoxLNG->setCurrentIndex(1);
    EXPECT_EQ(App().LanguageCode, "LT-LT");
    EXPECT_EQ(form.BtLogin->text(), "Prisijungti");
    EXPECT_EQ(form.LKlaida->text(), Lng(3));
    EXPECT_EQ(form.BtDBParametrai->text(), Lng(2));
    // The new-version button's text is Lng(641) followed by two dots.
    EXPECT_EQ(form.BtNewProgramVersion->text(), Lng(641) + "..");

    // Without language files nothing can be chosen; the language loaded stays.
    for (const QString& file : QDir(Folder.File("Lng")).entryList(QDir::Files))
        QFile::remove(Folder.File("Lng/" + file));
    // A window opened with no language files lists nothing, yet keeps Lithuanian, the language
    // still loaded.
    TFormLogin bare(nullptr, nullptr);
    EXPECT_EQ(bare.TntComboBoxLNG->count(), 0);
    EXPECT_EQ(bare.BtLogin->text(), "Prisijungti");
}

TEST_F(LoginWindow, OpeningEmptiesTheDownloadersDownloadFolder) {
    // One file directly in the download folder and one in a sub-folder: only the first must go
    // when a window is built.
    Folder.Write("QztAppDownloader/Downloads/setup.zip", "old download");
    Folder.Write("QztAppDownloader/Downloads/keep/inner.txt", "sub-folders stay");
    TFormLogin form(nullptr, nullptr);
    EXPECT_FALSE(QFile::exists(Folder.File("QztAppDownloader/Downloads/setup.zip")));
    EXPECT_TRUE(QFile::exists(Folder.File("QztAppDownloader/Downloads/keep/inner.txt")));
}

TEST_F(LoginWindow, NewVersionButtonShowsTheUpdaterAndTheProgramEndsWhenItSaysSo) {
    TFormLogin without(nullptr, nullptr);
    without.show();
    // With no updater the new-version button stays hidden.
    EXPECT_FALSE(without.BtNewProgramVersion->isVisible());

    for (const bool takeIt : {false, true}) {
        SCOPED_TRACE(takeIt ? "taken" : "closed");
        TFormUpdater updater;
        updater.Row = std::make_unique<TFormUpdater::UpdateRow>();
        updater.Row->DownloadUrl = "http://127.0.0.1:1/update";
        // The opener is replaced so taking the download opens no browser; it reports success.
        ShellOpen::SetOpener([](const QUrl&, QString*) { return true; });
        TFormLogin form(nullptr, &updater);
        form.show();
        ASSERT_TRUE(form.BtNewProgramVersion->isVisible());
        testenv::WhenModal(
            [takeIt](QWidget* window) { testenv::ClickButton(window, takeIt ? "btDownloadFromBrowser" : "btClose"); });
        ModalGuard guard;
        QTest::mouseClick(form.BtNewProgramVersion, Qt::LeftButton);
        // Cleared again so later tests use the real opener.
        ShellOpen::SetOpener({});
        EXPECT_EQ(guard.Closed, 0);
        // Taking the download hides the login window, as the program is to end; closing the
        // updater keeps it. Nobody is signed in either way.
        EXPECT_EQ(form.isVisible(), !takeIt);
        EXPECT_EQ(form.UserId, 0u);
    }
}

TEST_F(LoginWindow, ParameterButtonOpensTheConnectionsDialogOverTheWindowWithTheLanguagesTexts) {
    // The factory is global, so it is saved here and restored at the end.
    const ParamsDialogFactory saved = GetParamsDialogFactory();
    QWidget* owner = nullptr;
    TDBConnectTexts texts;
    int shown = 0;
    SetParamsDialogFactory([&](QWidget* o, TMySQLConnect*, const TDBConnectTexts& t) {
        owner = o;
        texts = t;
        ++shown;
        // An empty dialog records the call without showing anything modal.
        return std::unique_ptr<TAbsParamsDialog>();
    });
    {
        TFormLogin form(nullptr, nullptr);
        QTest::mouseClick(form.BtDBParametrai, Qt::LeftButton);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(owner, &form);
        const QStringList got = {texts.ConnectedMessage, texts.FailedMessage, texts.MessageCaption, texts.OkCaption,
                                 texts.UserLabel,        texts.PasswordLabel, texts.HostLabel,      texts.DatabaseLabel,
                                 texts.PortLabel,        texts.DialogCaption, texts.ConnectButton,  texts.CloseButton};
        // The twelve texts are Lng(5) to Lng(16) in this order: ConnectedMessage is Lng(5),
        // CloseButton Lng(16).
        for (int i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], Lng(5 + i)) << "text " << 5 + i;
        EXPECT_EQ(texts.DownloadLink, Lng(743) + "...");

        // Not connected: the login button connects (connection file, else this dialog) and stops.
        Conn->Disconnect();
        form.show();
        LogIn(form, "admin", "admin");
        // The second call proves the login button, with no connection, reached this dialog instead
        // of checking the password.
        EXPECT_EQ(shown, 2);
        EXPECT_TRUE(form.isVisible());
        // No lock notice: a missing connection is not a refused login.
        EXPECT_FALSE(form.LKlaida->isVisible());
        EXPECT_EQ(form.UserId, 0u);
    }
    // The window is gone: the connection no longer opens its dialog over it.
    EXPECT_EQ(Conn->ParamsDialogOwner, nullptr);
    SetParamsDialogFactory(saved);
}

}  // namespace
