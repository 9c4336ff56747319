// The announcements controller the register window makes through the factory start-up
// registers: bound to the tab's grid and page buttons on queries of the login connection, its
// first page asked for at once, everything unbound when the window releases it.
#include <gtest/gtest.h>

#include <QToolButton>

#include "core/App.h"
#include "core/Nustatymai.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/db/Tmysqlconnect.h"
#include "core/texts/LangEngineDLL.h"
#include "messaging/Tskelbimai.h"
#include "register/Dienynasservices.h"
#include "register/Fdienynas.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"

namespace {

const testenv::DbInfo& SchoolDb() {
    static const testenv::DbInfo db = testenv::FreshSchoolDb(false);
    return db;
}

class AnnouncementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartLanguageEngine(QStringLiteral("EN-GB.lang")));
        ASSERT_TRUE(SchoolDb().Ok) << "no test database";
        Main = Connect();
        Login = Connect();
        ASSERT_TRUE(Main && Login);
        App().MainConnection = Main.get();
        App().LoginConnection = Login.get();
        Settings = std::make_unique<Nustatymai>(Folder.Path(), QStringLiteral("Config"), 1);
        App().Settings = Settings.get();
        App().LoggedUserID = 1;
        RegisterAnnouncementsForRegisterWindow();
    }

    void TearDown() override {
        DienynasServices() = TDienynasServices{};
        App().MainConnection = nullptr;
        App().LoginConnection = nullptr;
        App().Settings = nullptr;
        App().LoggedUserID = 0;
        Settings.reset();
        Main.reset();
        Login.reset();
        StopLanguageEngine();
    }

    std::unique_ptr<TMySQLConnect> Connect() const {
        auto connection = std::make_unique<TMySQLConnect>(nullptr, Folder.Path());
        const testenv::DbInfo& db = SchoolDb();
        connection->Database->Params = DBParams{db.User, db.Password, db.Host, db.Name, db.Port};
        if (!connection->ConnectCurrent()) return nullptr;
        return connection;
    }

    testenv::ProgramFolder Folder;
    std::unique_ptr<TMySQLConnect> Main;
    std::unique_ptr<TMySQLConnect> Login;
    std::unique_ptr<Nustatymai> Settings;
};

TEST_F(AnnouncementsTest, TheRegisterWindowMakesTheControllerWhichAsksForItsFirstPageAtOnce) {
    TFormDienynas form(nullptr, 1, 0, false);
    auto* announcements = dynamic_cast<TSkelbimai*>(form.Announcements.get());
    ASSERT_NE(announcements, nullptr);
    EXPECT_EQ(announcements->RequestedOffsets, std::vector<int>{0});
    EXPECT_EQ(announcements->SemestrasID, 0);
    EXPECT_NE(form.GridSkelbimai->model(), nullptr) << "bound to its list query";
    EXPECT_FALSE(form.BtAtgalSkelb->isEnabled());

    // Offsets below 0 count as 0; the page buttons move by pages.
    announcements->LoadAnnouncementPage(-5);
    announcements->LoadAnnouncementPage(40);
    EXPECT_TRUE(form.BtAtgalSkelb->isEnabled());
    form.BtAtgalSkelb->click();
    EXPECT_EQ(announcements->RequestedOffsets, (std::vector<int>{0, 0, 40, 20}));

    // Released with the window's resources: the grid and the buttons are free again.
    form.ReleaseResources();
    EXPECT_EQ(form.GridSkelbimai->model(), nullptr);
    form.BtAtgalSkelb->click();  // reaches no controller
}

TEST_F(AnnouncementsTest, WithoutTheLoginConnectionTheControllerBindsNothing) {
    App().LoginConnection = nullptr;
    TFormDienynas form(nullptr, 1, 0, false);
    ASSERT_NE(form.Announcements, nullptr);
    EXPECT_EQ(form.GridSkelbimai->model(), nullptr);
}

}  // namespace
