// Hostile login names and passwords against the real server: a teacher whose name and password
// are such texts signs in (both pass the 8-bit code page, as the stored hashes were made of
// that), any other combination simply fails, and a hostile new password is stored hashed and
// signs in afterwards. No statement changes anything but the password row.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/db/Tmysqlquery.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "login_fixture.h"
#include "platform/CodePage.h"
#include "shell/Fkeistislaptazodi.h"
#include "shell/Login.h"
#include "support/HostileStrings.h"

namespace {

using testenv::AdminSession;
using testenv::DbCanary;
using testenv::HostileTexts;

class HostileLogin : public logintest::LoginDbTest {
protected:
    // Types name and password into a new login window and clicks the button: the ID signed in, 0 for none.
    static unsigned int SignIn(const QString& name, const QString& password) {
        TFormLogin form(nullptr, nullptr);
        form.show();
        form.edUser->setText(name);
        form.edPass->setText(password);
        QTest::mouseClick(form.BtLogin, Qt::LeftButton);
        App().LoggedUserID = 0;
        return form.UserId;
    }
    // A teacher with this login name and password as the school's database holds them (the
    // 8-bit text, the password hashed); the password never expires.
    static unsigned int AddTeacher(AdminSession& admin, const QString& name, const QString& password) {
        const QString eightBitName = admin.Literal(CodePage::ThroughWin1257(name));
        EXPECT_TRUE(admin.Exec("INSERT INTO mokytojai SET Pavarde = 'Priešas', Vardas = " + eightBitName +
                               ", Trumpinys = " + eightBitName + ", Slaptazodis = HASH_OF_PASS(" +
                               admin.Literal(CodePage::ThroughWin1257(password)) + ", 2), PassChangeUse = 0"));
        return admin.Value("SELECT LAST_INSERT_ID()").toUInt();
    }

    MessageBoxSeam::InterceptScope Seam;
};

TEST_F(HostileLogin, OnlyTheTeacherHoldingAHostileNameAndPasswordSignsIn) {
    AdminSession admin(Db());
    ASSERT_TRUE(admin.Ok());
    constexpr int EditLimit = 100;  // what the login window's edits take
    QList<unsigned int> ids;
    int index = 0;
    for (const auto& [name, text] : HostileTexts()) {
        const QString login = text.size() <= 30 ? text : QStringLiteral("ilgas%1").arg(++index);
        ids << AddTeacher(admin, login, text.left(EditLimit));
    }
    DbCanary canary(admin);
    for (size_t i = 0; i < HostileTexts().size(); ++i) {
        const auto& [name, text] = HostileTexts()[i];
        SCOPED_TRACE(name);
        const QString login = admin.Value(QStringLiteral("SELECT Trumpinys FROM mokytojai WHERE ID = %1").arg(ids[i]));
        EXPECT_EQ(SignIn(text.size() <= 30 ? text : login, text), ids[i]);
        EXPECT_EQ(SignIn(text, "mokytoja"), 0u) << "another password";
        EXPECT_EQ(SignIn("jonaitiene", text), 0u) << "as a password of a known teacher";
        EXPECT_EQ(SignIn(text, text + "x"), 0u);
        EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty()) << "a refused login is no error";
        EXPECT_EQ(canary.Changed(), QStringList());
    }
}

TEST_F(HostileLogin, AHostileNewPasswordIsStoredHashedAndSignsInOrRefusedWhenTheCodePageCannotHoldIt) {
    AdminSession admin(Db());
    ASSERT_TRUE(admin.Ok());
    const unsigned int id = AddTeacher(admin, "keitejas", "senas");
    DbCanary canary(admin);
    TMySQLQuery query(Conn.get());
    for (const auto& [name, text] : HostileTexts()) {
        SCOPED_TRACE(name);
        App().LoggedUserID = id;
        TFormKeistiSlaptazodi dialog(nullptr, &query);
        dialog.show();
        dialog.EdOldPass->setText("senas");
        dialog.EdNewPassFirst->setText(text);
        dialog.EdNewPassSecond->setText(text);
        const QString typed = dialog.EdNewPassFirst->text();  // at most 40 characters
        QTest::mouseClick(dialog.BtOk, Qt::LeftButton);

        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        // Letters the 8-bit code page cannot hold would be stored as '?': such a password is
        // refused, and the old one stays.
        if (CodePage::ThroughWin1257(typed) != typed) {
            EXPECT_EQ(shown[0].Text, Lng(970));
            EXPECT_FALSE(dialog.Changed);
            EXPECT_EQ(canary.Changed(), QStringList());
            EXPECT_EQ(SignIn("keitejas", "senas"), id);
            continue;
        }
        EXPECT_EQ(shown[0].Text, Lng(451));
        EXPECT_TRUE(dialog.Changed);
        EXPECT_EQ(admin.Value(QStringLiteral("SELECT Slaptazodis = HASH_OF_PASS(%1, 2) FROM mokytojai WHERE ID = %2")
                                  .arg(admin.Literal(CodePage::ThroughWin1257(typed)))
                                  .arg(id)),
                  "1");
        EXPECT_EQ(canary.Changed(), QStringList{"mokytojai"});
        EXPECT_EQ(SignIn("keitejas", typed), id);
        EXPECT_EQ(SignIn("keitejas", "senas"), 0u);
        admin.Exec(QStringLiteral("UPDATE mokytojai SET Slaptazodis = HASH_OF_PASS('senas', 2) WHERE ID = %1").arg(id));
        canary.Changed();
    }
}

}  // namespace
