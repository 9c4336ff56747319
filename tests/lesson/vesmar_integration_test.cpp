// Integration after a save: lessons of the same date, slot and target class may be joined; the
// teacher is asked about each candidate through the message box, answered here by its seam.
#include <QSet>

#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "vesmar_fixture.h"

namespace {

// Fixture that seeds six lessons and routes every message box to the seam, so each test answers
// the integration questions from a queue and reads back what was shown.
class VesmarIntegration : public VesmarFixture {
protected:
    void SetUp() override {
        VesmarFixture::SetUp();
        // A fatal failure in the base SetUp leaves no usable database, so no lessons are added.
        if (HasFatalFailure()) return;
        // P is saved; A, B and C share its date, slot and target class; X (another slot) and
        // Y (another target class) do not.
        const auto ids = AddLessons({
            {.Class = 1},
            {.Teacher = 2, .Level = 1, .Type = 2, .Class = 1, .Group = 1},
            {.Teacher = 3},
            {.Teacher = 2},
            {.Slot = 3},
            {.TargetClass = 7},
        });
        // ASSERT rather than EXPECT, because the next line indexes all six IDs.
        ASSERT_EQ(ids.size(), 6);
        // The IDs follow the order of the list above. The tests expect A, B and C to be asked in
        // that order, and they compare groups by ascending ID.
        P = ids[0], A = ids[1], B = ids[2], C = ids[3], X = ids[4], Y = ids[5];
        // Interception starts only after the lessons exist. TearDown stops it before the base
        // teardown, so message boxes outside these tests are not caught.
        MessageBoxSeam::Intercept(true);
    }
    void TearDown() override {
        MessageBoxSeam::Intercept(false);
        VesmarFixture::TearDown();
    }

    // Saves P with the teacher's answers queued; returns the questions asked.
    QList<MessageBoxSeam::Shown> SaveP(const QList<int>& answers) {
        // Each question shown during the save takes the next queued answer in order, so {1, 2, 1}
        // answers A with 1, B with 2 and C with 1.
        for (const int answer : answers) MessageBoxSeam::PushAnswer(answer);
        // The record is loaded from P's saved row, so saving it runs the integration step for an
        // existing lesson.
        TVesmar lesson(P);
        int code = -1;
        // A result of 0 and an unchanged ID show the save itself succeeded, so any change in the
        // groups comes from the answers.
        EXPECT_EQ(lesson.SaveToDB(code), 0);
        EXPECT_EQ(lesson.GetID(), P);
        // TakeShown also empties the seam's record, so each call returns only this save's
        // questions.
        return MessageBoxSeam::TakeShown();
    }

    // All the INSERTs go in one Sql call. For example, Group(7, {P, A}) writes two membership rows
    // with IntegrID 7.
    void Group(int group, const QList<unsigned int>& lessons) const {
        QString sql;
        for (const unsigned int lesson : lessons)
            sql += QStringLiteral("INSERT INTO pam_faktas_integr_sar (IntegrID, PamokosID) VALUES (%1, %2);")
                       .arg(group)
                       .arg(lesson);
        Sql(sql);
    }

    // The integration groups as "lesson,lesson,..." lines, lessons by ID.
    QStringList Groups() const {
        // Members are ordered by ID and groups by their lowest member. The result therefore
        // depends on neither the insertion order nor the group numbers.
        return Rows(
            "SELECT GROUP_CONCAT(PamokosID ORDER BY PamokosID) FROM pam_faktas_integr_sar GROUP BY IntegrID "
            "ORDER BY MIN(PamokosID)");
    }

    // Gives the same comma list as one line of Groups(), provided the lessons are passed in
    // ascending ID order.
    QString Ids(const QList<unsigned int>& lessons) const {
        QStringList ids;
        for (const unsigned int lesson : lessons) ids << QString::number(lesson);
        return ids.join(',');
    }

    // Set in SetUp; they stay 0 only if SetUp stopped early.
    unsigned int P = 0, A = 0, B = 0, C = 0, X = 0, Y = 0;
};

TEST_F(VesmarIntegration, QuestionDescribesTheCandidateLesson) {
    TVesmar lesson(P);
    MessageBoxSeam::PushAnswer(2);
    // IntegrationToVesmarQuestion returns the answer the seam gave, here 2 and then 1.
    EXPECT_EQ(lesson.IntegrationToVesmarQuestion(A), 2);
    MessageBoxSeam::PushAnswer(1);
    EXPECT_EQ(lesson.IntegrationToVesmarQuestion(B), 1);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 2);

    EXPECT_EQ(shown[0].Kind, 3);
    const QStringList lines = shown[0].Text.split('\n');
    // On a wrong line count, the streamed text prints the whole question.
    ASSERT_EQ(lines.size(), 6) << shown[0].Text.toStdString();
    EXPECT_EQ(lines[0], Lng(490));
    const QString classesLabel = Lng(66) + " - ";
    ASSERT_TRUE(lines[1].startsWith(classesLabel));
    // Compared as a set, because A's class and group may be listed in either order.
    const QStringList classes = lines[1].mid(classesLabel.size()).split(", ");
    EXPECT_EQ(QSet<QString>(classes.begin(), classes.end()), QSet<QString>({"5 kl. 5a", "5 kl. gr A"}));
    EXPECT_EQ(lines[2], Lng(60) + " - AP");
    EXPECT_EQ(lines[3], Lng(63) + " - A1");
    EXPECT_EQ(lines[4], Lng(64) + " - Konsultacija");
    EXPECT_EQ(lines[5], Lng(491));
    // A lesson without classes or groups names its own target class.
    EXPECT_EQ(shown[1].Text.section('\n', 1, 1), Lng(66) + " - 5 kl. ?");

    // A lesson that cannot be read is not asked about.
    ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM pam_faktas WHERE ID = %1").arg(C)));
    MessageBoxSeam::PushAnswer(1);
    // C's row is gone, so the method returns 0 without showing a question.
    EXPECT_EQ(lesson.IntegrationToVesmarQuestion(C), 0);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

// Candidates are asked in the order A, B, C. Yes, no, yes puts P, A and C in one group, while B, X
// and Y stay out.
TEST_F(VesmarIntegration, YesNoYesJoinsTheAcceptedCandidatesWithTheSavedLesson) {
    const auto asked = SaveP({1, 2, 1});
    ASSERT_EQ(asked.size(), 3);
    // The third line differs by teacher: A and C belong to teacher 2 and B to teacher 3, which
    // tells the three questions apart.
    EXPECT_EQ(asked[0].Text.section('\n', 2, 2), Lng(60) + " - AP");  // A, B and C in turn
    EXPECT_EQ(asked[1].Text.section('\n', 2, 2), Lng(60) + " - KZ");
    EXPECT_EQ(asked[2].Text.section('\n', 2, 2), Lng(60) + " - AP");
    EXPECT_EQ(Groups(), QStringList{Ids({P, A, C})});
}

TEST_F(VesmarIntegration, NoToEveryCandidateJoinsNothing) {
    // All three candidates are asked, but no answer is 1, so no membership row is written.
    EXPECT_EQ(SaveP({2, 3, 2}).size(), 3);
    EXPECT_EQ(Groups(), QStringList());
}

TEST_F(VesmarIntegration, JoinCallsCarryTheWholeCandidateListAndTheSavedLessonFollowsTheLastJoin) {
    ASSERT_TRUE(
        Sql("CREATE TABLE vesmar_test_calls (n INT AUTO_INCREMENT PRIMARY KEY, lesson INT, list TEXT, reserved TEXT);"
            "CREATE TABLE vesmar_test_answers (n INT PRIMARY KEY, answer INT);"));
    ReplaceRoutines(
        {"CREATE OR REPLACE PROCEDURE INTEGRATION_PAM_FAKTAS_INSERT(IN lessonId INT, IN lessonList TEXT, "
         "IN reserved TEXT) BEGIN "
         "INSERT INTO vesmar_test_calls (lesson, list, reserved) VALUES (lessonId, lessonList, reserved); "
         "SELECT IFNULL((SELECT answer FROM vesmar_test_answers WHERE n = LAST_INSERT_ID()), 1) AS IntegrID; "
         "END"});
    // Every join call carries the full candidate list A,B,C, including the declined candidate B.
    const QString list = Ids({A, B, C});
    const struct {
        int first, second;  // what the joins of A and C answer
        bool savedLessonJoins;
    } cases[] = {{5, 7, true}, {5, 0, false}, {0, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 then %2").arg(c.first).arg(c.second).toStdString());
        // Resetting AUTO_INCREMENT restarts call numbers at 1, so each case's first call reads
        // c.first and its second reads c.second.
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM vesmar_test_calls; DELETE FROM vesmar_test_answers; "
                                       "ALTER TABLE vesmar_test_calls AUTO_INCREMENT = 1; "
                                       "INSERT INTO vesmar_test_answers VALUES (1, %1), (2, %2);")
                            .arg(c.first)
                            .arg(c.second)));
        EXPECT_EQ(SaveP({1, 2, 1}).size(), 3);
        QStringList expected = {QStringLiteral("%1\t%2\t").arg(A).arg(list),
                                QStringLiteral("%1\t%2\t").arg(C).arg(list)};
        // P's own call comes after those of the accepted candidates A and C.
        if (c.savedLessonJoins) expected << QStringLiteral("%1\t%2\t").arg(P).arg(list);
        EXPECT_EQ(Rows("SELECT lesson, list, reserved FROM vesmar_test_calls ORDER BY n"), expected);
    }
}

TEST_F(VesmarIntegration, IntegratedLessonWhoseGroupMatchesItsCandidatesStaysWithoutQuestions) {
    // Every other member of group 7 is still a candidate. The save therefore asks nothing and
    // leaves the group as it was.
    Group(7, {P, A, C});
    EXPECT_TRUE(SaveP({}).isEmpty());
    EXPECT_EQ(Groups(), QStringList{Ids({P, A, C})});
}

TEST_F(VesmarIntegration, GroupWithAMemberNoLongerACandidateIsLeftAndEveryCandidateAsked) {
    // X is in another slot, so group 7 no longer fits P. P leaves it, all three candidates are
    // asked, and declining them all leaves A and X together.
    Group(7, {P, A, X});
    EXPECT_EQ(SaveP({2, 2, 2}).size(), 3);
    EXPECT_EQ(Groups(), QStringList{Ids({A, X})});
}

TEST_F(VesmarIntegration, WithoutCandidatesAnIntegratedLessonLeavesItsGroup) {
    Group(7, {P, A});
    Group(8, {C, Y});
    // Moving P to slot 1 leaves it with no candidates. Its departure leaves A alone in group 7, so
    // A's row goes too, while group 8 is untouched.
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas SET EilesNr = 1 WHERE ID = %1").arg(P)));  // alone in slot 1
    EXPECT_TRUE(SaveP({}).isEmpty());
    EXPECT_EQ(Groups(), QStringList{Ids({C, Y})});  // a group of one is no group
    EXPECT_TRUE(SaveP({}).isEmpty());               // not integrated, no candidates: nothing
}

TEST_F(VesmarIntegration, CandidateThatCannotBeReadIsSkipped) {
    // Teacher 99 makes B unreadable, so only A and C are asked, and two yes answers group P, A and
    // C.
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas SET MokytojoID = 99 WHERE ID = %1").arg(B)));
    const auto asked = SaveP({1, 1});
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(Groups(), QStringList{Ids({P, A, C})});
}

}  // namespace
