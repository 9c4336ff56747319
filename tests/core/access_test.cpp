// Who may open a lesson: main teacher, additional teacher, administrator, the date window
// around the server's today, and the signed-in teacher still there and active.
#include <QDate>

#include "core/GlobalAccess.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "loaders_fixture.h"

namespace {

// Teachers: 1 the lessons' main teacher, 2 an additional teacher of every lesson, 3 an
// administrator, 4 a teacher with nothing to do with the lessons.
// Lesson 1000 + d is dated d days from the server's today.
constexpr unsigned MainTeacher = 1, AdditionalTeacher = 2, Administrator = 3, Stranger = 4;

// Fixture over one shared school database, filled once per suite with four teachers and six
// lessons; each test gets a fresh query on the connection, and Seam catches message boxes so
// ShownText can read them instead of a window appearing.
class LessonAccess : public loaderstest::SchoolDbTest {
protected:
    // All rows go in as one batch through Root, teachers before the lessons that name them; a
    // failed base setup is left failed, and the batch's result becomes Db().Ok.
    static void SetUpTestSuite() {
        loaderstest::SchoolDbTest::SetUpTestSuite();
        if (!Db().Ok) return;
        QString lessons;
        // Days around a seven-day window: -7 and 7 sit on its edges, -8 and 8 just outside, and
        // -400 lies far back for the no-limit case; day -8, for example, gives lesson 992 dated
        // eight days ago.
        for (const int day : {-400, -8, -7, 0, 7, 8}) {
            lessons += QStringLiteral(
                           "INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                           "TikslineKlase, DisciplinaID, UzsiemimoTipasID) VALUES (%1, 1, DATE_ADD(CURDATE(), "
                           "INTERVAL %2 DAY), 1, '08:00:00', '08:45:00', 1, 5, 1, 1);"
                           "INSERT INTO pam_faktas_papildomi_mokytojai (PamokosID, MokytojoID) VALUES (%1, 2);")
                           .arg(1000 + day)
                           .arg(day);
        }
        // Only teacher 3 has Admin 1, and every lesson has MokytojoID 1 with teacher 2 as its one
        // additional teacher.
        Db().Ok = Root(QStringLiteral("INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys, Admin) VALUES "
                                      "(1, 'Jonaitienė', 'Rasa', 'rj', 0), (2, 'Petraitis', 'Jonas', 'jp', 0), "
                                      "(3, 'Adminas', 'Ona', 'admin', 1), (4, 'Kitas', 'Tomas', 'tk', 0);") +
                       lessons);
    }

    // ASSERT_TRUE ends the test here, so no case runs on an unusable query.
    void SetUp() override {
        loaderstest::SchoolDbTest::SetUp();
        Query = std::make_unique<TMySQLQuery>(Conn.get());
        ASSERT_TRUE(Query->IsValid());
    }

    // params row 1 is shared by every test of the suite, so each test sets the window it relies on
    // rather than trusting the previous one.
    static void SetDaysToEdit(int days) {
        ASSERT_TRUE(Root(QStringLiteral("UPDATE params SET DaysToEditLessons = %1 WHERE ID = 1;").arg(days)));
    }

    // The text shown by the last check, or 0 when none was; exactly one message at most.
    static int ShownText() {
        // TakeShown empties the record, so each call sees only what was shown since the previous
        // call.
        const auto shown = MessageBoxSeam::TakeShown();
        if (shown.isEmpty()) return 0;
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Kind, Zinute::Information);
        // 492 and 666 are the only texts the cases expect; any other text returns -1, which
        // matches no expected value and so fails the comparison.
        for (const int number : {492, 666})
            if (shown[0].Text == Lng(number)) return number;
        return -1;
    }

    MessageBoxSeam::InterceptScope Seam;
    std::unique_ptr<TMySQLQuery> Query;
};

// With a window of 7 the main teacher may open days -7 through 7 and gets 666 at -8 and 8; a
// window of 0 admits her on any date, the administrator ignores the window, and the additional
// teacher and the stranger always get 492.
TEST_F(LessonAccess, MainTeacherWithinTheWindowAdministratorAlwaysOthersNever) {
    struct Case {
        unsigned User;
        int Day;   // the lesson's date, days from today
        int Days;  // params.DaysToEditLessons
        bool Allowed;
        int Text;  // message shown, 0 = none
    };
    const Case cases[] = {
        {MainTeacher, 0, 7, true, 0},     {MainTeacher, -7, 7, true, 0},         {MainTeacher, 7, 7, true, 0},
        {MainTeacher, -8, 7, false, 666}, {MainTeacher, 8, 7, false, 666},       {Administrator, -8, 7, true, 0},
        {Administrator, 8, 7, true, 0},   {AdditionalTeacher, 0, 7, false, 492}, {Stranger, 0, 7, false, 492},
        {MainTeacher, -400, 0, true, 0},  {MainTeacher, 8, 0, true, 0},          {AdditionalTeacher, 0, 0, false, 492},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "teacher " << c.User << ", day " << c.Day << ", window " << c.Days);
        SetDaysToEdit(c.Days);
        App().LoggedUserID = c.User;
        // Lesson IDs follow the fixture's numbering, 1000 plus the day offset.
        EXPECT_EQ(Global::IsAlowdedToOpenLesson(nullptr, Query.get(), 1000 + c.Day), c.Allowed);
        EXPECT_EQ(ShownText(), c.Text);
    }
}

// A missing lesson (99999) or a null query refuses even the administrator, with 492 shown; lesson
// 0 passes both checks without touching the database and shows nothing.
TEST_F(LessonAccess, MissingLessonOrQueryIsRefusedAndLessonZeroNeedsNoDatabase) {
    SetDaysToEdit(7);
    App().LoggedUserID = Administrator;
    EXPECT_FALSE(Global::IsAlowdedToOpenLesson(nullptr, Query.get(), 99999));
    EXPECT_EQ(ShownText(), 492);
    EXPECT_FALSE(Global::IsAlowdedToOpenLesson(nullptr, nullptr, 1000));
    EXPECT_EQ(ShownText(), 492);
    EXPECT_FALSE(Global::IsMainTeatcherInVesmar(nullptr, 1000, true));

    EXPECT_TRUE(Global::IsAlowdedToOpenLesson(nullptr, nullptr, 0));
    EXPECT_TRUE(Global::IsMainTeatcherInVesmar(nullptr, 0, false));
    EXPECT_EQ(ShownText(), 0);
}

// Both checks run their own statement on the caller's query and leave it closed, so a caller must
// reopen it afterwards.
TEST_F(LessonAccess, ChecksCloseTheCallersQuery) {
    App().LoggedUserID = MainTeacher;
    SetDaysToEdit(0);
    ASSERT_TRUE(Query->Open(QStringLiteral("SELECT ID FROM pam_faktas;")));
    EXPECT_TRUE(Global::IsAlowdedToOpenLesson(nullptr, Query.get(), 1000));
    EXPECT_FALSE(Query->IsActive());

    ASSERT_TRUE(Query->Open(QStringLiteral("SELECT ID FROM pam_faktas;")));
    EXPECT_TRUE(Global::IsMainTeatcherInVesmar(Query.get(), 1000, false));
    EXPECT_FALSE(Query->IsActive());
}

// Lesson 1008 lies eight days ahead, outside the window of 7, yet the main teacher passes: this
// check ignores the date. Administrators count only with the flag set, and the additional teacher
// never does.
TEST_F(LessonAccess, MainTeacherCheckCountsAdministratorsOnlyWhenAsked) {
    struct Case {
        unsigned User;
        bool AdminCounts;
        bool Expected;
    };
    const Case cases[] = {
        {MainTeacher, false, true},  {MainTeacher, true, true},         {Administrator, false, false},
        {Administrator, true, true}, {AdditionalTeacher, false, false}, {AdditionalTeacher, true, false},
        {Stranger, true, false},
    };
    SetDaysToEdit(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "teacher " << c.User << (c.AdminCounts ? " admins count" : ""));
        App().LoggedUserID = c.User;
        EXPECT_EQ(Global::IsMainTeatcherInVesmar(Query.get(), 1008, c.AdminCounts), c.Expected);
    }
    App().LoggedUserID = MainTeacher;
    EXPECT_FALSE(Global::IsMainTeatcherInVesmar(Query.get(), 99999, true));
    EXPECT_EQ(ShownText(), 0) << "the main-teacher check shows nothing";
}

// Rights are those of now: the office switches a signed-in teacher off, or removes her row, while
// her session is open. Every rule then refuses her, a main teacher and an administrator alike, with
// the switched-off account's text, and the look a refused write takes says the same; while she is
// active the rules answer as before and the look shows nothing.
TEST_F(LessonAccess, ATeacherSwitchedOffOrRemovedIsRefusedByEveryRuleWithTheSwitchedOffText) {
    // Teacher 6 is an administrator, while lesson 2000, dated today, belongs to teacher 5; the
    // window of 0 below keeps the date from refusing anyone.
    constexpr unsigned Teacher = 5, Admin = 6;
    constexpr unsigned Lesson = 2000;
    // The upsert serves both cases: it reinserts removed rows and sets switched-off rows back to
    // Aktyvus 1.
    const QString restore = QStringLiteral(
        "INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys, Admin, Aktyvus) VALUES "
        "(5, 'Išjungtoji', 'Aldona', 'ai', 0, 1), (6, 'Išjungtasis', 'Adomas', 'aa', 1, 1) "
        "ON DUPLICATE KEY UPDATE Aktyvus = 1;");
    ASSERT_TRUE(
        Root(restore + QStringLiteral("INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, "
                                      "MokytojoID, TikslineKlase, DisciplinaID, UzsiemimoTipasID) VALUES (2000, 1, "
                                      "CURDATE(), 1, '08:00:00', '08:45:00', 5, 5, 1, 1);")));
    SetDaysToEdit(0);
    const struct {
        const char* what;
        QString office;  // what the office does meanwhile
    } cases[] = {
        {"switched off", QStringLiteral("UPDATE mokytojai SET Aktyvus = 0 WHERE ID IN (5, 6);")},
        {"removed", QStringLiteral("DELETE FROM mokytojai WHERE ID IN (5, 6);")},
    };
    // Any count other than one becomes "N messages", and a non-error kind gets a suffix, so the
    // comparison with the bare text fails visibly.
    const auto shownText = [] {
        const auto shown = MessageBoxSeam::TakeShown();
        if (shown.size() != 1) return QString::number(shown.size()) + QStringLiteral(" messages");
        return shown[0].Text + (shown[0].Kind == Zinute::Error ? QString() : QStringLiteral(" (not an error)"));
    };
    const QString switchedOffText = Lng(Global::TeacherSwitchedOffText);
    ASSERT_NE(switchedOffText, Lng(3)) << "the sign-in's wrong name or password is not the refusal's reason";
    for (const auto& c : cases) {
        for (const unsigned user : {Teacher, Admin}) {
            SCOPED_TRACE(testing::Message() << c.what << ", teacher " << user);
            // The previous case left both teachers switched off or removed, so each case starts by
            // restoring them.
            ASSERT_TRUE(Root(restore));
            App().LoggedUserID = user;
            EXPECT_TRUE(Global::IsAlowdedToOpenLesson(nullptr, Query.get(), Lesson));
            EXPECT_TRUE(Global::IsMainTeatcherInVesmar(Query.get(), Lesson, true));
            EXPECT_TRUE(Global::IsAllowedToCreateLesson(nullptr, Query.get(), Teacher, QDate()));
            EXPECT_FALSE(Global::TellWhenTeacherSwitchedOff(nullptr, Conn.get()));
            EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

            ASSERT_TRUE(Root(c.office));
            // Only the open and create checks and TellWhenTeacherSwitchedOff show a message;
            // IsMainTeatcherInVesmar and MayCreateLesson show none, which is why the following
            // check expects exactly one.
            EXPECT_FALSE(Global::IsAlowdedToOpenLesson(nullptr, Query.get(), Lesson));
            EXPECT_EQ(shownText(), switchedOffText);
            EXPECT_FALSE(Global::IsMainTeatcherInVesmar(Query.get(), Lesson, true));
            EXPECT_FALSE(Global::IsAllowedToCreateLesson(nullptr, Query.get(), Teacher, QDate()));
            EXPECT_EQ(shownText(), switchedOffText);
            EXPECT_FALSE(Global::MayCreateLesson(Query.get(), Teacher, QDate()));
            EXPECT_TRUE(Global::TellWhenTeacherSwitchedOff(nullptr, Conn.get()));
            EXPECT_EQ(shownText(), switchedOffText);
        }
    }
    // Leaves both teachers active for whatever runs after this test.
    ASSERT_TRUE(Root(restore));
    // A look that cannot run claims nothing.
    EXPECT_FALSE(Global::TellWhenTeacherSwitchedOff(nullptr, nullptr));
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

}  // namespace
