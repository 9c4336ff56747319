#pragma once
// A small school for the lesson record's tests: a fresh database with one current semester of
// three slots, teachers, two classes and a group, attendance types and students, the program's
// main connection on it, settings and a language file of the test's own. Dates are relative to
// the server's today. The tests share one database whose rows are laid out again for each test;
// a test may replace lesson routines through ReplaceRoutines, or add the trigger
// vesmar_test_refusal and the tables vesmar_test_calls and vesmar_test_answers: the next test
// gets the originals back.
//
//   semesters 1 (current, unlocked; slots 1..3 at 08:00, 09:00, 10:00) and 2 (current, locked;
//   slot 4); teachers 1 "OJ", 2 "AP", 3 "KZ"; disciplines 1 (group 4), 2; levels 0, 1 "A1";
//   lesson types 1 "Pamoka" (main), 2 "Konsultacija"; classes 1 "5a" (grade 5, class teacher 1,
//   students 1 and 2) and 2 "7a" (grade 7, teacher 2, student 3); group 1 "gr A" (grade 5,
//   student 2); student 4 has the code "O'H-1"; attendance types 1 present ('D', main),
//   2 absent ('N', main), 3 "Serga" and 4 "Ekskursija" ('N', not main).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "core/Nustatymai.h"
#include "core/db/Tmysqlconnect.h"
#include "lesson/Tvesmar.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"

class VesmarFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    bool Sql(const QString& sql) const { return testenv::RootSql(Db, sql); }
    QString Value(const QString& sql) const { return testenv::RootValue(Db, sql); }
    QStringList Rows(const QString& sql) const { return testenv::RootRows(Db, sql); }

    // The server's date (read when the test began) plus offset days, and as "yyyy-mm-dd".
    TDateTime ServerDay(int offset = 0) const;
    QString ServerDate(int offset = 0) const;

    // A lesson of semester 1 in slot 1..3, Day days from today, with what hangs on it.
    struct Lesson {
        int Day = 0;
        int Slot = 2;
        int Teacher = 1;
        int TargetClass = 5;
        int Discipline = 1;
        int Level = 0;
        int Type = 1;
        int Class = 0;                   // linked class (am_sem_klases.ID); 0 none
        int Group = 0;                   // linked group (mokiniai_grupes.ID); 0 none
        const char* Tema = nullptr;      // a topic row when set
        const char* Uzduotis = nullptr;  // and a homework row when set
        QList<int> Students;             // participants
    };
    // Inserts the lessons in one go; their IDs in the same order.
    QList<unsigned int> AddLessons(const QList<Lesson>& lessons) const;
    unsigned int AddLesson(const Lesson& lesson) const { return AddLessons({lesson}).value(0); }
    // Replaces the lesson's topic and homework rows; a null homework leaves it without one.
    void Topic(unsigned int lessonId, const QString& tema, const char* uzduotis) const;

    // A record that passes validation: semester 1, slot 2 today 09:00-09:45, teacher 1, grade 5,
    // discipline 1, level 0, type 1.
    static void MakeValid(TVesmar& record, TDateTime today);

    // Replaces routines of routines_lesson.sql with stand-ins ("CREATE OR REPLACE PROCEDURE ...
    // END") for this test.
    void ReplaceRoutines(const QStringList& definitions);

    qint64 StatementsSent() const { return Connection->Database->StatementsSent; }

    testenv::ProgramFolder Folder;
    testenv::DbInfo Db;
    QDate Today;
    std::unique_ptr<TMySQLConnect> Connection;
    std::unique_ptr<Nustatymai> Settings;
    bool RoutinesReplaced = false;
};
