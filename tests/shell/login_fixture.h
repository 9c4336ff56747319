#pragma once
// What the login and password tests share: one school database for the suite (demo school
// loaded), a login connection on it as the program's ordinary account, the English texts, and
// teachers of a test's own added as administrator.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "core/App.h"
#include "core/db/Tmysqlconnect.h"
#include "core/texts/LangEngineDLL.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"

namespace logintest {

class LoginDbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Db() = testenv::FreshSchoolDb(true); }
    static testenv::DbInfo& Db() {
        static testenv::DbInfo db;
        return db;
    }

    void SetUp() override {
        ASSERT_TRUE(Db().Ok) << "no test database";
        ASSERT_TRUE(StartLanguageEngine("EN-GB.lang"));
        Conn = std::make_unique<TMySQLConnect>(nullptr, Folder.Path());
        Conn->Database->Params = DBParams{Db().User, Db().Password, Db().Host, Db().Name, Db().Port};
        ASSERT_TRUE(Conn->ConnectCurrent());
        App().LoginConnection = Conn.get();
    }
    void TearDown() override {
        App().LoginConnection = nullptr;
        App().LoggedUserID = 0;
        App().LanguageCode = QStringLiteral("LT-LT");
        StopLanguageEngine();
    }

    // Adds an active teacher with this short name and password (SQL literals are escaped
    // here); more is "column = value, ..." for the row. Returns the new ID.
    static unsigned int AddTeacher(const QString& shortName, const QString& password, const QString& more = {}) {
        const QString sql = QStringLiteral(
                                "INSERT INTO mokytojai SET Pavarde = 'Testaitė', Vardas = 'Rasa', "
                                "Trumpinys = '%1', Slaptazodis = HASH_OF_PASS('%2', 2)%3;")
                                .arg(SqlText(shortName), SqlText(password), more.isEmpty() ? "" : ", " + more);
        EXPECT_TRUE(testenv::RootSql(Db(), sql));
        return testenv::RootValue(Db(), "SELECT MAX(ID) FROM mokytojai;").toUInt();
    }
    static QString Column(unsigned int teacher, const QString& expression) {
        return testenv::RootValue(
            Db(), QStringLiteral("SELECT %1 FROM mokytojai WHERE ID = %2;").arg(expression).arg(teacher));
    }
    static QString SqlText(QString text) {
        return text.replace(QLatin1String("\\"), QLatin1String("\\\\"))
            .replace(QLatin1String("'"), QLatin1String("\\'"));
    }

    testenv::ProgramFolder Folder;
    std::unique_ptr<TMySQLConnect> Conn;
};

// Closes whatever modal window is open after timeoutMs and counts it, so that a window that
// should not have appeared fails the test instead of blocking it.
class ModalGuard {
public:
    explicit ModalGuard(int timeoutMs = 5000) {
        QTimer::singleShot(timeoutMs, &Context, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++Closed;
                modal->close();
            }
        });
    }
    int Closed = 0;

private:
    QObject Context;
};

}  // namespace logintest
