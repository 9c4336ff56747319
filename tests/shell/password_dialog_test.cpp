// The password change dialog against the school database.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include "core/GlobalAccess.h"
#include "core/controls/Typinglimit.h"
#include "core/db/Fdownloaddbconnectionfile.h"
#include "core/db/Tdbparametraiform.h"
#include "core/db/Tmysqlquery.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "login_fixture.h"
#include "shell/Fkeistislaptazodi.h"
#include "shell/Fvartotojonustatymai.h"
#include "shell/Login.h"
#include "shell/Programupdater.h"
#include "support/ModalDriver.h"
#include "support/StatementCounter.h"
#include "support/Typing.h"

namespace {

class PasswordDialog : public logintest::LoginDbTest {
protected:
    void SetUp() override {
        LoginDbTest::SetUp();
        if (HasFatalFailure()) return;
        Query = std::make_unique<TMySQLQuery>(Conn.get());
    }
    void TearDown() override {
        Query.reset();
        LoginDbTest::TearDown();
    }
    // Signs teacher in (as the login does) and types the three passwords into a new dialog.
    std::unique_ptr<TFormKeistiSlaptazodi> Dialog(unsigned int teacher, const QString& oldPass, const QString& newPass,
                                                  const QString& repeated) {
        App().LoggedUserID = teacher;
        auto dialog = std::make_unique<TFormKeistiSlaptazodi>(nullptr, Query.get());
        dialog->show();
        dialog->EdOldPass->setText(oldPass);
        dialog->EdNewPassFirst->setText(newPass);
        dialog->EdNewPassSecond->setText(repeated);
        return dialog;
    }
    static void Ok(TFormKeistiSlaptazodi& dialog) { QTest::mouseClick(dialog.BtOk, Qt::LeftButton); }
    // What identifies the stored password and its last change.
    static QString Stored(unsigned int teacher) {
        return Column(teacher, "CONCAT_WS('|', Slaptazodis, Dummy, IFNULL(PassChangeLastChange, 'never'))");
    }

    MessageBoxSeam::InterceptScope Seam;
    std::unique_ptr<TMySQLQuery> Query;
};

// The shell's windows that hold fields: Enter presses only the login button, and no button in the
// others.
TEST_F(PasswordDialog, EnterPressesOnlyTheLoginButtonOfTheShellsWindows) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        QStringList pressed;
    } windows[] = {
        {"login", [] { return std::make_unique<TFormLogin>(nullptr, nullptr); }, {"BtLogin"}},
        {"password", [&] { return std::make_unique<TFormKeistiSlaptazodi>(nullptr, Query.get()); }, {}},
        {"user settings", [] { return std::make_unique<TFormVartotojoNustatymai>(nullptr); }, {}},
        {"updater", [] { return std::make_unique<TFormUpdater>(nullptr); }, {}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<QDialog> window = w.make();
        EXPECT_EQ(testenv::ButtonsEnterPresses(window.get()), w.pressed);
    }
}

TEST_F(PasswordDialog, IncompleteOrInconsistentInputIsRefusedWithoutAStatement) {
    const unsigned int id = AddTeacher("checks", "old");
    const QString before = Stored(id);
    struct Case {
        const char* oldPass;
        const char* newPass;
        const char* repeated;
        int text;
        const char* focus;
        bool newEditsEmptied;
    };
    const Case cases[] = {
        {"", "new", "new", 452, "EdOldPass", false},         {"old", "", "new", 453, "EdNewPassFirst", false},
        {"old", "old", "old", 735, "EdNewPassFirst", false}, {"old", "new", "", 454, "EdNewPassSecond", false},
        {"old", "New", "new", 455, "EdNewPassFirst", true},  // letter case counts
        {"old", "new", "new2", 455, "EdNewPassFirst", true},
    };
    const unsigned long session = static_cast<unsigned long>(Conn->SelectInt("SELECT CONNECTION_ID();"));
    testenv::StatementCounter statements(Db(), session);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto dialog = Dialog(id, c.oldPass, c.newPass, c.repeated);
        Ok(*dialog);
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(c.text));
        EXPECT_EQ(shown[0].Kind, 0);
        EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QLineEdit*>(c.focus));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->Changed);
        EXPECT_EQ(dialog->EdOldPass->text(), c.oldPass);
        EXPECT_EQ(dialog->EdNewPassFirst->text().isEmpty(), c.newEditsEmptied || !*c.newPass);
    }
    EXPECT_EQ(statements.Since(), 0);
    EXPECT_EQ(Stored(id), before);
}

TEST_F(PasswordDialog, WrongOldPasswordChangesNothingAndEmptiesTheEdits) {
    const unsigned int id = AddTeacher("wrongold", "old");
    const QString before = Stored(id);
    auto dialog = Dialog(id, "OLD", "new", "new");
    Ok(*dialog);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(449));
    EXPECT_EQ(shown[0].Kind, 1);
    EXPECT_EQ(dialog->focusWidget(), dialog->EdOldPass);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->Changed);
    EXPECT_TRUE(dialog->EdOldPass->text().isEmpty());
    EXPECT_TRUE(dialog->EdNewPassFirst->text().isEmpty());
    EXPECT_TRUE(dialog->EdNewPassSecond->text().isEmpty());
    EXPECT_EQ(Stored(id), before);
}

// A new password with letters outside the program's 8-bit code page (Windows-1257) would be
// stored as the hash of a '?' in their place, and any such letters would open the account: it is
// refused with a word before any statement, the old password keeps opening, the question marks
// do not. A repetition is compared as typed.
TEST_F(PasswordDialog, ANewPasswordOutsideTheCodePageIsRefusedAndTheOldOneStays) {
    const unsigned int id = AddTeacher("codepage", "old77");
    const QString before = Stored(id);
    const struct {
        QString newPass;
        QString repeated;
        int text;
    } cases[] = {
        {QString::fromUtf8("ñññññ77"), QString::fromUtf8("ñññññ77"), 970},
        {QString::fromUtf8("žalias\U0001F600"), QString::fromUtf8("žalias\U0001F600"), 970},
        {QString::fromUtf8("a?b77"), QString::fromUtf8("añb77"), 455},
    };
    const unsigned long session = static_cast<unsigned long>(Conn->SelectInt("SELECT CONNECTION_ID();"));
    testenv::StatementCounter statements(Db(), session);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newPass.toStdString());
        auto dialog = Dialog(id, "old77", c.newPass, c.repeated);
        Ok(*dialog);
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(c.text));
        EXPECT_EQ(shown[0].Kind, 0);
        EXPECT_EQ(dialog->focusWidget(), dialog->EdNewPassFirst);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->Changed);
        EXPECT_EQ(dialog->EdOldPass->text(), "old77");
        EXPECT_TRUE(dialog->EdNewPassFirst->text().isEmpty());
        EXPECT_TRUE(dialog->EdNewPassSecond->text().isEmpty());
    }
    EXPECT_EQ(statements.Since(), 0);
    EXPECT_EQ(Stored(id), before);

    App().LoggedUserID = 0;
    TFormLogin login(nullptr, nullptr);
    EXPECT_EQ(login.AuthorizeUser("codepage", "old77"), id);
    EXPECT_EQ(login.AuthorizeUser("codepage", "?????77"), 0u);
    EXPECT_EQ(login.AuthorizeUser("codepage", QString::fromUtf8("ñññññ77")), 0u);
}

// Typed as a teacher types (keys, a paste, an input method's text, through the program's typing
// filter), a new password holding an emoji keeps it in both boxes, with no note, and the change is
// refused with the code page's text: nothing is stored, the old password still opens, the
// password without the emoji does not.
TEST_F(PasswordDialog, ANewPasswordWithAnEmojiTypedIsRefusedWholeAndTheOldOneStillOpens) {
    const unsigned int id = AddTeacher("emoji", "old77");
    const QString before = Stored(id);
    const QString typed = QString::fromUtf8("žalias\U0001F600");
    const struct {
        const char* how;
        void (*put)(QWidget*, const QString&);
    } ways[] = {{"keys", testenv::TypeKeys}, {"paste", testenv::PasteText}, {"input method", testenv::TypeText}};
    TypedTextNotices::RecordScope notes;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        auto dialog = Dialog(id, QString(), QString(), QString());
        testenv::TypeKeys(dialog->EdOldPass, QStringLiteral("old77"));
        way.put(dialog->EdNewPassFirst, typed);
        way.put(dialog->EdNewPassSecond, typed);
        EXPECT_EQ(dialog->EdNewPassFirst->text(), typed);
        EXPECT_EQ(dialog->EdNewPassSecond->text(), typed);
        EXPECT_TRUE(TypedTextNotices::TakeShown().isEmpty());
        Ok(*dialog);
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(970));
        EXPECT_FALSE(dialog->Changed);
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_EQ(Stored(id), before);
    App().LoggedUserID = 0;
    TFormLogin login(nullptr, nullptr);
    EXPECT_EQ(login.AuthorizeUser("emoji", "old77"), id);
    EXPECT_EQ(login.AuthorizeUser("emoji", QString::fromUtf8("žalias")), 0u);
}

// Every box that hides what is typed (the sign-in's, the password dialog's, the connection
// dialog's and the connection-file download's) keeps an emoji typed into it, with no note: a
// password is never another one than the teacher typed. A paste past the box's length keeps no
// half of an emoji. The sign-in with the emoji typed after a teacher's password does not let her
// in with the password alone.
TEST_F(PasswordDialog, EveryPasswordBoxKeepsWhatIsTypedAndTheSignInTakesNoShorterPassword) {
    const unsigned int id = AddTeacher("hidden", "slapta");
    TFormLogin login(nullptr, nullptr);
    TFormKeistiSlaptazodi change(nullptr, Query.get());
    TParamsForm connection(nullptr, nullptr);
    TDownloadConnectionFileForm download(nullptr);
    const struct {
        QDialog* window;
        const char* box;
    } boxes[] = {{&login, "edPass"},           {&change, "EdOldPass"},          {&change, "EdNewPassFirst"},
                 {&change, "EdNewPassSecond"}, {&connection, "edUserPassword"}, {&download, "EdUserPass"}};
    const QString typed = QString::fromUtf8("slapta\U0001F600");
    TypedTextNotices::RecordScope notes;
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        b.window->show();
        auto* box = b.window->findChild<QLineEdit*>(QLatin1String(b.box));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->echoMode(), QLineEdit::Normal);
        box->clear();
        testenv::TypeKeys(box, typed);
        EXPECT_EQ(box->text(), typed);
        EXPECT_TRUE(TypedTextNotices::TakeShown().isEmpty());
    }
    change.EdOldPass->clear();
    testenv::PasteText(change.EdOldPass, QString(39, QLatin1Char('a')) + QString::fromUtf8("\U0001F600"));
    EXPECT_EQ(change.EdOldPass->text(), QString(39, QLatin1Char('a')));

    login.edUser->setText(QStringLiteral("hidden"));
    EXPECT_EQ(login.AuthorizeUser(login.edUser->text(), login.edPass->text()), 0u);
    EXPECT_EQ(login.AuthorizeUser(login.edUser->text(), QStringLiteral("slapta")), id);
}

// The office switched the teacher off while she was signed in: her password is not changed, and
// she is told with the switched-off account's text, not that the old password was wrong.
TEST_F(PasswordDialog, ATeacherSwitchedOffMeanwhileCannotChangeHerPassword) {
    const unsigned int id = AddTeacher("switchedoff", "old");
    ASSERT_TRUE(testenv::RootSql(Db(), QStringLiteral("UPDATE mokytojai SET Aktyvus = 0 WHERE ID = %1;").arg(id)));
    const QString before = Stored(id);
    auto dialog = Dialog(id, "old", "new", "new");
    Ok(*dialog);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(Global::TeacherSwitchedOffText));
    EXPECT_EQ(shown[0].Kind, 1);
    EXPECT_FALSE(dialog->Changed);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Stored(id), before);
}

TEST_F(PasswordDialog, ChangeOfAnotherTeachersRowIsImpossible) {
    // The statement is bound to the signed-in teacher: another teacher's old password does nothing.
    const unsigned int mine = AddTeacher("mine", "mine-pass");
    const unsigned int other = AddTeacher("other", "other-pass");
    const QString before = Stored(other);
    auto dialog = Dialog(mine, "other-pass", "taken", "taken");
    Ok(*dialog);
    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(449));
    EXPECT_EQ(Stored(other), before);
}

TEST_F(PasswordDialog, SuccessfulChangeStoresTheNewHashStampsTheDateAndWorksAtTheNextLogin) {
    const QString oldPass = QString::fromUtf8("a'b\\c ą");
    const QString newPass = QString::fromUtf8("n\"e'w\\ ž");
    const unsigned int id = AddTeacher("changer", oldPass);
    const QString dummy = Column(id, "Dummy");
    auto dialog = Dialog(id, oldPass, newPass, newPass);
    Ok(*dialog);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(451));
    EXPECT_EQ(shown[0].Kind, 4);
    EXPECT_TRUE(dialog->Changed);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Column(id, "TIMESTAMPDIFF(SECOND, PassChangeLastChange, NOW()) BETWEEN 0 AND 60"), "1");
    EXPECT_NE(Column(id, "Dummy"), dummy);

    App().LoggedUserID = 0;
    TFormLogin login(nullptr, nullptr);
    EXPECT_EQ(login.AuthorizeUser("changer", oldPass), 0u);
    EXPECT_EQ(login.AuthorizeUser("changer", newPass), id);
}

TEST_F(PasswordDialog, FailingStatementShowsTheChangeFailed) {
    const unsigned int id = AddTeacher("failing", "old");
    ASSERT_TRUE(testenv::RootSql(Db(),
                                 "DELIMITER //\n"
                                 "CREATE TRIGGER t_refuse_password BEFORE UPDATE ON mokytojai FOR EACH ROW "
                                 "BEGIN IF NEW.Trumpinys = 'failing' THEN SIGNAL SQLSTATE '45000' "
                                 "SET MESSAGE_TEXT = 'refused'; END IF; END//\n"
                                 "DELIMITER ;\n"));
    auto dialog = Dialog(id, "old", "new", "new");
    Ok(*dialog);
    testenv::RootSql(Db(), "DROP TRIGGER t_refuse_password;");
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(450));
    EXPECT_EQ(shown[0].Kind, 1);
    EXPECT_FALSE(dialog->Changed);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->EdNewPassFirst->text().isEmpty());
}

TEST_F(PasswordDialog, CaptionsComeFromTheLanguageAndCancelClosesWithoutChange) {
    const unsigned int id = AddTeacher("canceller", "old");
    auto dialog = Dialog(id, "old", "new", "new");
    EXPECT_EQ(dialog->windowTitle(), Lng(443));
    EXPECT_EQ(dialog->LbOldPass->text(), Lng(444));
    EXPECT_EQ(dialog->LbNewPassFirst->text(), Lng(445));
    EXPECT_EQ(dialog->LbNewPassSecond->text(), Lng(446));
    EXPECT_EQ(dialog->BtOk->text(), Lng(51));
    EXPECT_EQ(dialog->BtCancel->text(), Lng(54));
    EXPECT_EQ(dialog->EdOldPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog->EdNewPassFirst->maxLength(), 40);

    QTest::mouseClick(dialog->BtCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Changed);
    EXPECT_EQ(Stored(id).section('|', 2), "never");
}

TEST_F(PasswordDialog, NothingHappensWhileNobodyIsSignedIn) {
    const unsigned int id = AddTeacher("nobodyin", "old");
    auto dialog = Dialog(id, "old", "new", "new");
    App().LoggedUserID = 0;
    Ok(*dialog);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->EdOldPass->text(), "old");
}

}  // namespace
