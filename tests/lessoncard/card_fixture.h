#pragma once
// What the lesson card's tests share: the demo school (loaded once per test process; a test that
// adds rows removes them again), the program's main connection on it, the settings of the
// signed-in teacher (Ona Jonaitienė, 2, unless a test signs in another), the wait window's card
// factory registered as start-up registers it, and a language file of the tests' own whose few
// texts show what the card does with them (every other number shows as itself).
//
//   auto card = Open(6);                       // demo lesson 6, built as the opener builds it
//   EXPECT_EQ(Selected(card->CbMokytojai), 4);
//
// Demo lessons used: 1 (Jonaitienė, 5a Matematika), 6 (Kazlauskaitė, English group g1, level 0),
// 8 (Jonaitienė, 5a Matematika, a week later than 1).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <memory>

#include "core/App.h"
#include "core/Nustatymai.h"
#include "core/controls/Waitform.h"
#include "core/db/Tmysqlconnect.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "lesson/Tvesmar.h"
#include "lessoncard/Fvesmar.h"
#include "platform/DateTime.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"

namespace cardtest {

// Texts with a shape the tests look at.
inline const QByteArray CardTexts =
    "68=Not deleted\n"
    "69=Delete this lesson?\n"
    "84={0} duplicates ({0})\n"
    "103=Lesson\n"
    "785=Never saved\n"
    "860=left out\n"
    "861=first {0} taken\n"
    "951={0} | {1}\n";

// Lessons the tests add get IDs from here on, and are removed again.
constexpr int TestLessons = 9000;

inline const testenv::DbInfo& DemoDb() {
    static const testenv::DbInfo db = testenv::FreshSchoolDb(true);
    return db;
}

// A card that counts what later units fill in, and the selector notices it handles.
class WatchedCard : public TFormVesmar {
public:
    using TFormVesmar::TFormVesmar;
    QStringList Notices;  // tags handled after construction
    int ShowAllClicks = 0;
    int DailyGradeLoads = 0;
    int FinalGradeLoads = 0;

    void OnSelectionChange(const QString& key, int id1, int id2) override {
        if (!Constructing) Notices << key;
        TFormVesmar::OnSelectionChange(key, id1, id2);
    }
    void ChMetShowAllClick() override { ++ShowAllClicks; }
    void BtLoadClick2() override { ++DailyGradeLoads; }
    void BtLoadClick5() override { ++FinalGradeLoads; }
};

class LessonCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder.Write(QStringLiteral("Lng/TEST.lang"), CardTexts);
        ASSERT_TRUE(StartLanguageEngine(QStringLiteral("TEST.lang")));
        ASSERT_TRUE(DemoDb().Ok) << "no test database";
        Connection = Connect(DemoDb().Host, DemoDb().Port);
        ASSERT_TRUE(Connection);
        App().MainConnection = Connection.get();
        SignIn(2, false);
        RegisterLessonCardForWaitForm();
    }

    void TearDown() override {
        WaitFormWindows() = TWaitFormWindows{};
        TDateTime::ClearClock();
        Sql(QStringLiteral("DELETE FROM pam_faktas WHERE ID >= %1;").arg(TestLessons));
        App().MainConnection = nullptr;
        App().Settings = nullptr;
        App().LoggedUserID = 0;
        App().LoggedUserIsAdmin = false;
        Settings.reset();
        Connection.reset();
        StopLanguageEngine();
    }

    std::unique_ptr<TMySQLConnect> Connect(const QString& host, int port) const {
        auto connection = std::make_unique<TMySQLConnect>(nullptr, Folder.Path());
        const testenv::DbInfo& db = DemoDb();
        connection->Database->Params = DBParams{db.User, db.Password, host, db.Name, port};
        if (!connection->ConnectCurrent()) return nullptr;
        return connection;
    }

    void SignIn(unsigned int teacher, bool admin) {
        App().Settings = nullptr;
        Settings = std::make_unique<Nustatymai>(Folder.Path(), QStringLiteral("Config"), static_cast<int>(teacher));
        App().Settings = Settings.get();
        App().LoggedUserID = teacher;
        App().LoggedUserIsAdmin = admin;
    }

    // The card as the wait window's opener builds it (compact for a saved lesson).
    template <class Card = TFormVesmar>
    std::unique_ptr<Card> Open(unsigned int lessonId, LessonFilterValues filter = {}, bool finalGrades = false,
                               bool showYearSemester = false) const {
        return std::make_unique<Card>(nullptr, lessonId, filter, 0, 0, finalGrades, lessonId > 0, showYearSemester);
    }

    // What a new lesson of mathematics (level 0, the main lesson type) in the current school year
    // opens with: the caller's filter naming the semester, the teacher and the target class.
    static LessonFilterValues MathematicsFilter(unsigned int semester, unsigned int teacher, unsigned int targetClass) {
        LessonFilterValues filter;
        filter.MetaiID = 2;
        filter.SemestrasID = semester;
        filter.MokytojoID = teacher;
        filter.LygisID = 0;
        filter.UzsiemimoTipasID = 1;
        filter.TikslineKlase = targetClass;
        filter.DiscGrupesID = 2;
        filter.DisciplinaID = 1;
        return filter;
    }

    // A copy of a demo lesson under a test ID: a duplicate of it.
    void AddDuplicate(unsigned int of, int id) const {
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, "
                                       "MokytojoID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) "
                                       "SELECT %1, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                                       "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID FROM pam_faktas "
                                       "WHERE ID = %2;")
                            .arg(id)
                            .arg(of)));
    }

    static int Selected(QComboBox* combo) { return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt(); }
    static bool Sql(const QString& sql) { return testenv::RootSql(DemoDb(), sql); }
    static QString Value(const QString& sql) { return testenv::RootValue(DemoDb(), sql); }
    static QStringList Rows(const QString& sql) { return testenv::RootRows(DemoDb(), sql); }

    testenv::ProgramFolder Folder;
    std::unique_ptr<TMySQLConnect> Connection;
    std::unique_ptr<Nustatymai> Settings;
};

// "Patvirtinti pažymį" of a grade popup clicked, its question (184) answered Yes: the messages
// shown after the question.
inline QStringList ConfirmedWithYes(QPushButton* confirm) {
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    QTest::mouseClick(confirm, Qt::LeftButton);
    QStringList told;
    for (const auto& message : MessageBoxSeam::TakeShown()) told << message.Text;
    EXPECT_EQ(told.value(0), Lng(184)) << "the question first";
    if (!told.isEmpty()) told.removeFirst();
    return told;
}

}  // namespace cardtest
