// Who takes part in a lesson and how: classes, groups and students added through the server
// routines, attendance marks, and the day's automatic planned participation after a mark.
#include "core/texts/Lng.h"
#include "vesmar_fixture.h"

namespace {

using VesmarParticipation = VesmarFixture;

class PlannedParticipation : public VesmarFixture {
protected:
    void SetUp() override {
        VesmarFixture::SetUp();
        if (HasFatalFailure()) return;
        Settings->ParticipateFunctionUsed = true;
        Settings->ParticipateStartFromEducator = false;
        Settings->ParticipateTkList.clear();
        // Teacher 1's lesson in slot 2 today for class 5a, both of its students taking part.
        Lesson = AddLesson({.Class = 1, .Students = {1, 2}});
    }

    // One line per entry: type, order text, note, automatic flag, days spanned, its students.
    // With clear, every entry is deleted after reading.
    QStringList Entries(bool clear = false) const {
        return Rows(
            QStringLiteral("SELECT nd.DalyvavimoTipasID, nd.IsakymoNumeris, nd.Pastaba, nd.CreatedOnFirstLesson, "
                           "CONCAT(DATEDIFF(nd.DataNuo, CURDATE()), '..', DATEDIFF(nd.DataIki, CURDATE())), "
                           "IFNULL(GROUP_CONCAT(ms.MokinioID ORDER BY ms.MokinioID), '') "
                           "FROM numat_dalyvavimas nd LEFT JOIN numat_dalyvavimas_mok_sar ms ON ms.NumatDalID = nd.ID "
                           "GROUP BY nd.ID ORDER BY nd.ID;") +
            (clear ? "DELETE FROM numat_dalyvavimas; DELETE FROM numat_dalyvavimas_mok_sar; "
                     "DELETE FROM numat_dalyvavimas_disc_sar;"
                   : ""));
    }

    // An entry ending today as someone else made it: automatic flag, type, students, first day, a
    // discipline row.
    static QString Entry(int automatic, int type, const QString& students, int firstDay = 0,
                         bool withDiscipline = false) {
        QString sql = QStringLiteral(
                          "INSERT INTO numat_dalyvavimas (DataNuo, DataIki, DalyvavimoTipasID, IsakymoNumeris, "
                          "CreatedOnFirstLesson) VALUES (CURDATE() + INTERVAL %1 DAY, CURDATE(), %2, 'earlier', %3);"
                          "SET @entry = LAST_INSERT_ID();")
                          .arg(firstDay)
                          .arg(type)
                          .arg(automatic);
        for (const QString& student : students.split(',', Qt::SkipEmptyParts))
            sql += QStringLiteral("INSERT INTO numat_dalyvavimas_mok_sar VALUES (@entry, %1);").arg(student);
        if (withDiscipline) sql += "INSERT INTO numat_dalyvavimas_disc_sar VALUES (@entry, 1);";
        return sql;
    }

    // An automatic entry of today of type 3 "Serga" named by a language text, without its students.
    QString Automatic(int text) const {
        return QStringLiteral("3\t%1 (%2)\t%1 (Serga)\t1\t0..0").arg(Lng(text), ServerDate());
    }

    unsigned int Lesson = 0;
};

TEST_F(VesmarParticipation, AddingAClassOrGroupLinksItWithItsStudents) {
    const unsigned int id = AddLesson({});
    TVesmar lesson(id);
    EXPECT_TRUE(lesson.AddKlaseGrupe(true, 1));
    EXPECT_TRUE(lesson.AddKlaseGrupe(false, 1));  // student 2 is already there through the class
    EXPECT_EQ(Rows(QStringLiteral("SELECT Klase, RecID, RecTikslineKlase, RecPavadinimas FROM pam_faktas_klasesgrupes "
                                  "WHERE PamokosID = %1 ORDER BY Klase DESC")
                       .arg(id)),
              QStringList({"1\t1\t5\t5a", "0\t1\t5\tgr A"}));
    EXPECT_EQ(Value(QStringLiteral("SELECT GROUP_CONCAT(MokinioID ORDER BY MokinioID) FROM pam_faktas_mokiniai "
                                   "WHERE PamokosID = %1")
                        .arg(id)),
              "1,2");
    EXPECT_FALSE(lesson.AddKlaseGrupe(true, 99));  // no such class: the routine answers 0

    TVesmar unsaved(0);
    const qint64 sent = StatementsSent();
    EXPECT_FALSE(lesson.AddKlaseGrupe(true, 0));
    EXPECT_FALSE(unsaved.AddKlaseGrupe(true, 1));
    EXPECT_EQ(StatementsSent() - sent, 0) << "nothing is sent for class 0 or an unsaved lesson";
}

TEST_F(VesmarParticipation, AddingAStudentByCodeEscapesTheCode) {
    const unsigned int id = AddLesson({});
    TVesmar lesson(id);
    EXPECT_TRUE(lesson.AddMokinysByKodas("O'H-1"));
    EXPECT_EQ(
        Value(QStringLiteral("SELECT GROUP_CONCAT(MokinioID) FROM pam_faktas_mokiniai WHERE PamokosID = %1").arg(id)),
        "4");
    EXPECT_FALSE(lesson.AddMokinysByKodas("O'H-1"));  // already taking part
    EXPECT_FALSE(lesson.AddMokinysByKodas("X'); DELETE FROM mokiniai; -- "));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM mokiniai"), "4");

    const qint64 sent = StatementsSent();
    EXPECT_FALSE(lesson.AddMokinysByKodas(""));
    EXPECT_EQ(StatementsSent() - sent, 0) << "an empty code sends nothing";
}

TEST_F(VesmarParticipation, AttendanceIsStoredAndTypeZeroClearsIt) {
    const unsigned int id = AddLesson({.Students = {1}});
    TVesmar lesson(id);
    const QString stored = QStringLiteral(
                               "SELECT IFNULL(DalyvavimoTipasID, 'NULL') FROM pam_faktas_mokiniai "
                               "WHERE PamokosID = %1 AND MokinioID = 1")
                               .arg(id);
    EXPECT_TRUE(lesson.SetLankomumas(1, 3));
    EXPECT_EQ(Value(stored), "3");
    EXPECT_TRUE(lesson.SetLankomumas(1, 0));
    EXPECT_EQ(Value(stored), "NULL");
    EXPECT_FALSE(lesson.SetLankomumas(3, 1));   // not a participant
    EXPECT_FALSE(lesson.SetLankomumas(1, 99));  // no such type
    EXPECT_EQ(Value(stored), "NULL");

    const qint64 sent = StatementsSent();
    EXPECT_FALSE(lesson.SetLankomumas(0, 1));
    EXPECT_EQ(StatementsSent() - sent, 0) << "student 0 sends nothing";
}

TEST_F(VesmarParticipation, RoutineAnswersOtherThanExactlyOneAreFailures) {
    const unsigned int id = AddLesson({.Students = {1}});
    TVesmar lesson(id);
    for (const int answer : {1, 0, 2}) {
        SCOPED_TRACE(answer);
        const QString select = QStringLiteral(" BEGIN SELECT %1 AS Result; END").arg(answer);
        ReplaceRoutines({"CREATE OR REPLACE PROCEDURE VESMAR_ADD_KLGR(a INT, b INT, c INT, d INT)" + select,
                         "CREATE OR REPLACE PROCEDURE VESMAR_ADD_MOKINYS_BY_KODAS(a INT, b TEXT)" + select,
                         "CREATE OR REPLACE PROCEDURE VESMAR_DALYVAUTI(a INT, b INT, c INT)" + select});
        EXPECT_EQ(lesson.AddKlaseGrupe(false, 1), answer == 1);
        EXPECT_EQ(lesson.AddMokinysByKodas("K2"), answer == 1);
        EXPECT_EQ(lesson.SetLankomumas(1, 3), answer == 1);
    }
}

TEST_F(PlannedParticipation, AbsenceInTheFirstLessonMakesOneEntryForTheDay) {
    TVesmar lesson(Lesson);
    lesson.ApplyDefaultParticipation(1, 3);
    // The entry's name text carries an apostrophe: it reaches the server escaped.
    EXPECT_EQ(Entries(), QStringList{Automatic(506) + "\t1"});
    // Another student of the day, and the same mark again, use the same entry once.
    lesson.ApplyDefaultParticipation(2, 3);
    lesson.ApplyDefaultParticipation(1, 3);
    EXPECT_EQ(Entries(), QStringList{Automatic(506) + "\t1,2"});
}

TEST_F(PlannedParticipation, SettingsDecideWhetherAnythingHappens) {
    const struct {
        bool used;
        const char* targetClasses;
        unsigned int targetClass;
        bool creates;
    } cases[] = {
        {false, "", 5, false},  {true, "", 5, true},    {true, "0", 6, true},
        {true, "5,7", 5, true}, {true, "5,7", 7, true}, {true, "5,7", 6, false},
    };
    TVesmar lesson(Lesson);
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 [%2] %3").arg(c.used).arg(c.targetClasses).arg(c.targetClass).toStdString());
        Settings->ParticipateFunctionUsed = c.used;
        Settings->ParticipateTkList = c.targetClasses;
        lesson.TikslineKlase = c.targetClass;
        const qint64 sent = StatementsSent();
        lesson.ApplyDefaultParticipation(1, 3);
        const qint64 sentByRecord = StatementsSent() - sent;
        EXPECT_EQ(Entries(true).size(), c.creates ? 1 : 0);
        if (!c.creates) EXPECT_EQ(sentByRecord, 0) << "nothing is read or written";
    }
}

TEST_F(PlannedParticipation, ClassTeacherModeCountsOnlyTheClassTeachersLessons) {
    Settings->ParticipateStartFromEducator = true;
    // Student 2 also has teacher 2's lesson today, and teacher 2 has a lesson with student 3
    // of class 7a, whose class teacher is teacher 2 but not of grade 5.
    const auto ids =
        AddLessons({{.Slot = 1, .Teacher = 2, .Students = {2}}, {.Slot = 3, .Teacher = 2, .Students = {3}}});
    TVesmar lesson(Lesson);
    lesson.ApplyDefaultParticipation(2, 3);  // teacher 1's only lesson with student 2 today
    EXPECT_EQ(Entries(true), QStringList{Automatic(507) + "\t2"});

    TVesmar others(ids[0]);
    others.ApplyDefaultParticipation(2, 3);  // teacher 2 is not the class teacher of 5a
    TVesmar seventh(ids[1]);
    seventh.ApplyDefaultParticipation(3, 3);  // teacher 2 teaches grade 5 here, class 7a is grade 7
    EXPECT_EQ(Entries(), QStringList());
}

TEST_F(PlannedParticipation, ASecondLessonOfTheDayMakesNothingWhicheverSlotItIsIn) {
    const unsigned int later = AddLesson({.Slot = 3, .Teacher = 2, .Students = {1}});
    TVesmar earlier(Lesson);
    earlier.ApplyDefaultParticipation(1, 3);
    TVesmar second(later);
    second.ApplyDefaultParticipation(1, 3);
    EXPECT_EQ(Entries(), QStringList());
    // Student 2 has only the one lesson.
    earlier.ApplyDefaultParticipation(2, 3);
    EXPECT_EQ(Entries().size(), 1);
}

TEST_F(PlannedParticipation, OtherMarksOnlyTakeTheStudentOutOfTheDaysAutomaticEntries) {
    const struct {
        const char* name;
        unsigned int type;
        QStringList entries;
    } cases[] = {
        // present (not an absence type), and the main absence type: nothing new
        {"present", 1, {"3\t2", "4\t1", "4\t1", "3\t1"}},
        {"main absence type", 2, {"3\t2", "4\t1", "4\t1", "3\t1"}},
        // a non-main absence type: its own entry keeps the student, the other one loses them
        {"absence of another type", 3, {"3\t1,2", "4\t1", "4\t1", "3\t1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Sql(Entry(1, 3, "1,2") +         // automatic, keeps student 2
                        Entry(1, 4, "1") +           // automatic, left empty: goes
                        Entry(1, 4, "1", 0, true) +  // has a discipline: never touched
                        Entry(0, 4, "1") +           // entered by hand: never touched
                        Entry(1, 3, "1", -1)));      // spans two days: never touched
        TVesmar lesson(Lesson);
        lesson.ApplyDefaultParticipation(1, c.type);
        QStringList typesAndStudents;
        for (const QString& row : Entries(true))
            typesAndStudents << row.section('\t', 0, 0) + "\t" + row.section('\t', 5, 5);
        EXPECT_EQ(typesAndStudents, c.entries);
    }
}

TEST_F(PlannedParticipation, AnEntryOfTheSameTypeForTheDayIsJoinedInsteadOfMakingOne) {
    ASSERT_TRUE(Sql(Entry(0, 3, "2") +           // made by hand, no disciplines: joined
                    Entry(1, 3, "", 0, true)));  // with a discipline: not this one
    TVesmar lesson(Lesson);
    lesson.ApplyDefaultParticipation(1, 3);
    lesson.ApplyDefaultParticipation(1, 3);
    EXPECT_EQ(Entries(), QStringList({"3\tearlier\t\t0\t0..0\t1,2", "3\tearlier\t\t1\t0..0\t"}));
}

}  // namespace
