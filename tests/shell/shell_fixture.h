#pragma once
// What the shell's tests share: a school database of the test's own (the demo school, or an
// empty one), the program's two connections on it as the ordinary account, a program folder
// with the English texts and the settings object of the signed-in teacher, and a driver for the
// modal windows the code under test opens.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/App.h"
#include "core/Nustatymai.h"
#include "core/controls/Waitform.h"
#include "core/db/Tmysqlconnect.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/MessageBoxSeam.h"
#include "lessoncard/Fvesmar.h"
#include "messaging/Tskelbimai.h"
#include "register/Dienynasservices.h"
#include "register/Fdienynas.h"
#include "shell/Fmain.h"
#include "shell/Vesmarmain.h"
#include "support/ModalDriver.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"
#include "timetable/Ftvarkarasciai.h"

namespace shelltest {

// The windows the wait window opens, and those the register window makes, registered as start-up
// registers them; a test may put a recording factory in their place. ClearWaitFormWindows undoes
// all of them.
inline void RegisterWaitFormWindows() {
    RegisterLessonCardForWaitForm();
    RegisterRegisterWindowForWaitForm();
    RegisterAnnouncementsForRegisterWindow();
    RegisterTimetableEditorForRegisterWindow();
    RegisterShellDialogsForRegisterWindow();
}
inline void ClearWaitFormWindows() {
    WaitFormWindows() = TWaitFormWindows{};
    DienynasServices() = TDienynasServices{};
}

inline DBParams ParamsOf(const testenv::DbInfo& db) {
    return DBParams{db.User, db.Password, db.Host, db.Name, db.Port};
}

// Each test gets a fresh database: many of them change it.
class ShellDbTest : public ::testing::Test {
protected:
    static testenv::DbInfo& Db() {
        static testenv::DbInfo db;
        return db;
    }
    static bool& WithDemo() {
        static bool withDemo = true;
        return withDemo;
    }

    void SetUp() override {
        Db() = testenv::FreshSchoolDb(WithDemo());
        ASSERT_TRUE(Db().Ok) << "no test database";
        ASSERT_TRUE(StartLanguageEngine(QStringLiteral("EN-GB.lang")));
        Login = Connect();
        Main = Connect();
        ASSERT_TRUE(Login && Main);
        App().LoginConnection = Login.get();
        App().MainConnection = Main.get();
        SignIn(2, false);  // Ona Jonaitienė, class teacher of 5a
        RegisterWaitFormWindows();
    }

    void TearDown() override {
        ClearWaitFormWindows();
        App().Settings = nullptr;
        Settings.reset();
        App().LoginConnection = nullptr;
        App().MainConnection = nullptr;
        App().LoggedUserID = 0;
        App().LoggedUserIsAdmin = false;
        App().LoggedUserName = QStringLiteral("?");
        StopLanguageEngine();
    }

    std::unique_ptr<TMySQLConnect> Connect() const {
        auto connection = std::make_unique<TMySQLConnect>(nullptr, Folder.Path());
        connection->Database->Params = ParamsOf(Db());
        if (!connection->ConnectCurrent()) return nullptr;
        return connection;
    }

    // The teacher whose program this is, with a settings object of their own.
    void SignIn(unsigned int teacherId, bool admin) {
        App().LoggedUserID = teacherId;
        App().LoggedUserIsAdmin = admin;
        App().LoggedUserName = QStringLiteral("Teacher %1").arg(teacherId);
        App().Settings = nullptr;
        Settings = std::make_unique<Nustatymai>(Folder.Path(), QStringLiteral("Config"), static_cast<int>(teacherId));
        App().Settings = Settings.get();
    }

    static bool Sql(const QString& sql) { return testenv::RootSql(Db(), sql); }
    static QString Value(const QString& sql) { return testenv::RootValue(Db(), sql); }

    testenv::ProgramFolder Folder;
    std::unique_ptr<TMySQLConnect> Login;
    std::unique_ptr<TMySQLConnect> Main;
    std::unique_ptr<Nustatymai> Settings;
};

// The modal-window script of the support library (support/ModalDriver.h).
using testenv::ModalScript;

// The values of a column of a model, by its field name, row by row.
inline QStringList ColumnValues(const QAbstractItemModel* model, const QString& field) {
    QStringList values;
    if (!model) return values;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal).toString() != field) continue;
        for (int row = 0; row < model->rowCount(); ++row) values << model->index(row, column).data().toString();
    }
    return values;
}

}  // namespace shelltest
