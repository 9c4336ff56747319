// The lesson record: defaults of a new lesson, loading, validation codes, saving the row with its
// topic and homework, and the previous lesson's topic and homework.
#include <QDateTime>
#include <algorithm>

#include "core/App.h"
#include "vesmar_fixture.h"

namespace {

using VesmarRecord = VesmarFixture;

// Only the time of day is compared, so any date part of the value is ignored.
QTime TimeOf(TDateTime value) {
    return value.Time();
}

// Drops the seconds to match the record's minute precision; "09:45:59" gives 09:45.
QTime Minutes(const QString& hhmmss) {
    const QTime t = QTime::fromString(hhmmss, "hh:mm:ss");
    return QTime(t.hour(), t.minute());
}

// The computer's hour and minute; the record reads the clock once between two such readings.
QTime ClockMinute() {
    // Seconds are dropped so that readings taken just before and just after constructing the
    // record bracket the minute the record reads.
    const QTime t = QTime::currentTime();
    return QTime(t.hour(), t.minute());
}

TEST_F(VesmarRecord, SlotOfNewLessonIsTheRunningOneElseTheNextByTheServerClock) {
    // The server's clock as the record's session sees it is pinned: the computer's time, kept an
    // hour away from midnight so that the slots around it stay within one day at any hour.
    const int seconds = std::clamp(QTime::currentTime().msecsSinceStartOfDay() / 1000, 3600, 22 * 3600);
    const QString serverTime = QTime::fromMSecsSinceStartOfDay(seconds * 1000).toString("HH:mm:ss");
    // SET timestamp fixes the clock of this session only. The next line checks that CURTIME
    // returns exactly the pinned value.
    ASSERT_GE(
        Connection->ExecSQL(QStringLiteral("SET timestamp = UNIX_TIMESTAMP(CONCAT(CURDATE(), ' %1'))").arg(serverTime)),
        0);
    // SelectString yields bytes, hence the toUtf8 on the expected side.
    ASSERT_EQ(Connection->SelectString("SELECT CURTIME()"), serverTime.toUtf8());

    // Slots relative to the server's time; ID 10 runs now in the first case, IDs 20 and 21
    // start later, ID 30 has ended.
    const struct {
        const char* name;
        const char* slotRows;
        unsigned int slot;
    } cases[] = {
        {"running",
         "(10, 1, 2, SUBTIME(@now, '00:17:00'), ADDTIME(@now, '00:28:30')),"
         "(20, 1, 3, ADDTIME(@now, '00:35:00'), ADDTIME(@now, '00:50:00'))",
         10},
        {"next",
         "(30, 1, 1, SUBTIME(@now, '00:59:00'), SUBTIME(@now, '00:30:00')),"
         "(21, 1, 3, ADDTIME(@now, '00:25:00'), ADDTIME(@now, '00:55:10')),"
         "(20, 1, 2, ADDTIME(@now, '00:10:00'), ADDTIME(@now, '00:40:20'))",
         20},
        {"none", "(30, 1, 1, SUBTIME(@now, '00:59:00'), SUBTIME(@now, '00:30:00'))", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // @now is set in the same batch, so the VALUES expressions compute slot times from the
        // pinned server time. Each case replaces all of semester 1's slots.
        ASSERT_TRUE(Sql(QStringLiteral("SET @now = TIME('%1'); DELETE FROM am_sem_pamokulaikas WHERE SemestrasID = 1; "
                                       "INSERT INTO am_sem_pamokulaikas (ID, SemestrasID, EilesNr, Pradzia, Pabaiga) "
                                       "VALUES %2;")
                            .arg(serverTime, QString::fromLatin1(c.slotRows))));
        // The two readings may fall in different minutes if the clock turns over during
        // construction; either one is accepted.
        const QTime before = ClockMinute();
        TVesmar lesson(0);
        const QTime after = ClockMinute();

        // EilesNr receives the slot row's ID. In "next", slots 21 and 20 both start later, and 20
        // wins at +10 minutes although listed last. In "none", the only slot has ended, giving 0.
        EXPECT_EQ(lesson.EilesNr, c.slot);
        // The start is the computer's time cut to minutes, never moved to the slot's start.
        const QTime start = TimeOf(lesson.Pradzia);
        EXPECT_TRUE(start == before || start == after) << start.toString().toStdString();
        // Pradzia equals its own TimeOnly(), so it carries no date part.
        EXPECT_EQ(lesson.Pradzia.Val(), lesson.Pradzia.TimeOnly().Val());
        if (c.slot == 0) {
            // Without a slot, the end equals the start, and validation reports code 2, as for any
            // missing slot.
            EXPECT_EQ(lesson.Pabaiga.Val(), lesson.Pradzia.Val());
            int code = -1;
            EXPECT_FALSE(lesson.Validate(code));
            EXPECT_EQ(code, 2);
        } else {
            // The slot's end, unless it is not later than the start (the computer's clock may be
            // past the pinned server time).
            const QTime end =
                Minutes(Value(QStringLiteral("SELECT Pabaiga FROM am_sem_pamokulaikas WHERE ID = %1").arg(c.slot)));
            // Pabaiga is the later of the slot's end and the start.
            EXPECT_EQ(TimeOf(lesson.Pabaiga), end > start ? end : start);
        }
    }
}

TEST_F(VesmarRecord, NewLessonTakesTheOtherDefaults) {
    TVesmar lesson(0);
    EXPECT_EQ(lesson.GetID(), 0u);
    EXPECT_NE(lesson.Query, nullptr);
    EXPECT_EQ(lesson.SemestrasID, 1u);
    EXPECT_EQ(lesson.MetaiID, 1);
    // The date comes from the computer's day, not from the server clock.
    EXPECT_EQ(lesson.Data.Val(), TDateTime::Today().Val());
    EXPECT_EQ(lesson.MokytojoID, App().LoggedUserID);
    EXPECT_EQ(lesson.UzsiemimoTipasID, 1u);  // the main lesson type
    EXPECT_EQ(lesson.GrupesID, 999999999);
    EXPECT_EQ(lesson.TikslineKlase, 0u);
    EXPECT_EQ(lesson.DisciplinaID, 0u);
    EXPECT_EQ(lesson.LygisID, 0u);
    // A new lesson starts as a class link (Klase true) but points at no record (RecID 0).
    EXPECT_TRUE(lesson.Klase);
    EXPECT_EQ(lesson.RecID, 0);
    EXPECT_TRUE(lesson.Tema.isEmpty());
    EXPECT_TRUE(lesson.Uzduotis.isEmpty());
    EXPECT_EQ(lesson.TemosID, 0);
    EXPECT_EQ(lesson.UzduotisID, 0);
}

TEST_F(VesmarRecord, DefaultSemesterIsTheCurrentUnlockedOneElseTheLastEndedUnlockedOne) {
    const struct {
        const char* name;
        const char* semesters;  // ID, year, start, end (days from today), locked
        unsigned int semester;
        int year;
    } cases[] = {
        {"earliest current start wins",
         "(5, 3, -10, 10, 0), (6, 4, -20, 5, 0), (7, 5, -40, 20, 1), (8, 6, -100, -50, 0)", 6, 4},
        {"locked current one is passed over; of those ending last the earliest start wins",
         "(7, 5, -40, 20, 1), (8, 6, -100, -50, 0), (9, 7, -60, -3, 0), (10, 8, -200, -3, 0)", 10, 8},
        {"ending today counts as current", "(11, 9, -30, 0, 0), (12, 2, 1, 30, 0)", 11, 9},
        {"nothing unlocked", "(7, 5, -40, 20, 1), (13, 5, -300, -200, 1), (12, 2, 1, 30, 0)", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The zero row only gives the derived table its column names; WHERE ID > 0 drops it, so
        // only the case's rows are inserted.
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM am_sem; "
                                       "INSERT INTO am_sem (ID, MetaiID, DataNuo, DataIki, ArUzrakintas) "
                                       "SELECT ID, y, CURDATE() + INTERVAL s DAY, CURDATE() + INTERVAL e DAY, l FROM "
                                       "(SELECT 0 ID, 0 y, 0 s, 0 e, 0 l UNION ALL VALUES %1) v WHERE ID > 0;")
                            .arg(c.semesters)));
        TVesmar lesson(0);
        // In the first case, 5 and 6 contain today and are unlocked; 6 started 20 days ago against
        // 10, giving semester 6 of year 4. In the second, 9 and 10 both ended 3 days ago, and 10
        // started earlier.
        EXPECT_EQ(lesson.SemestrasID, c.semester);
        EXPECT_EQ(lesson.MetaiID, c.year);
        if (c.semester == 0) {
            EXPECT_EQ(lesson.EilesNr, 0u);  // no semester, no slot
            int code = -1;
            EXPECT_FALSE(lesson.Validate(code));
            // A missing semester fails with code 1.
            EXPECT_EQ(code, 1);
        }
    }
}

TEST_F(VesmarRecord, ValidationNamesTheFirstFailingCheckAndSaveReturns4) {
    const TDateTime today = ServerDay();
    const struct {
        const char* name;
        // Several cases break two fields so that the code shows which check runs first. The order
        // this gives is semester 1, slot 2, date 8, times 9, discipline 5, target class 4, teacher
        // 3, lesson type 7.
        void (*change)(TVesmar&);
        int code;
    } cases[] = {
        {"valid", [](TVesmar&) {}, 0},
        {"no semester",
         [](TVesmar& v) {
             // The slot is cleared too, yet the code is 1, so the semester is checked before the
             // slot.
             v.SemestrasID = 0;
             v.EilesNr = 0;
         },
         1},
        {"locked semester",
         [](TVesmar& v) {
             v.SemestrasID = 2;
             v.EilesNr = 0;
         },
         1},
        {"no slot",
         [](TVesmar& v) {
             v.EilesNr = 0;
             v.DisciplinaID = 0;
         },
         2},
        {"no date",
         [](TVesmar& v) {
             // 999-12-31 fails with 8 and 1000-01-01 passes, so 1000-01-01 is the earliest
             // accepted date. The equal times set here show the date is checked before the times.
             v.Data = TDateTime::Encode(999, 12, 31);
             v.Pradzia = v.Pabaiga;
         },
         8},
        {"first valid date", [](TVesmar& v) { v.Data = TDateTime::Encode(1000, 1, 1); }, 0},
        {"start equals end",
         [](TVesmar& v) {
             v.Pabaiga = v.Pradzia;
             v.DisciplinaID = 0;
         },
         9},
        {"start after end", [](TVesmar& v) { v.Pradzia = TDateTime::FromTime(QTime(10, 0)); }, 9},
        {"no discipline",
         [](TVesmar& v) {
             v.DisciplinaID = 0;
             v.TikslineKlase = 0;
         },
         5},
        {"target class 0",
         [](TVesmar& v) {
             v.TikslineKlase = 0;
             v.MokytojoID = 0;
         },
         4},
        {"target class 14", [](TVesmar& v) { v.TikslineKlase = 14; }, 4},
        {"target class 1", [](TVesmar& v) { v.TikslineKlase = 1; }, 0},
        {"target class 13", [](TVesmar& v) { v.TikslineKlase = 13; }, 0},
        {"no teacher",
         [](TVesmar& v) {
             v.MokytojoID = 0;
             v.UzsiemimoTipasID = 0;
         },
         3},
        {"no lesson type", [](TVesmar& v) { v.UzsiemimoTipasID = 0; }, 7},
        {"level and discipline group are not checked",
         [](TVesmar& v) {
             // LygisID 77 and GrupesID 0 still validate, because neither field is checked.
             v.LygisID = 77;
             v.GrupesID = 0;
         },
         0},
    };
    // One record serves all cases. MakeValid runs before each change, so every case starts from a
    // record that validates.
    TVesmar lesson(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeValid(lesson, today);
        c.change(lesson);
        int code = -1;
        EXPECT_EQ(lesson.Validate(code), c.code == 0);
        EXPECT_EQ(code, c.code);
        if (c.code != 0) {
            code = -1;
            // A failed validation makes SaveToDB return 4 with the same code and store nothing.
            // The checks after the loop confirm the ID stays 0 and the table stays empty.
            EXPECT_EQ(lesson.SaveToDB(code), 4);
            EXPECT_EQ(code, c.code);
        }
    }
    EXPECT_EQ(lesson.GetID(), 0u);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM pam_faktas"), "0");
}

TEST_F(VesmarRecord, ValidationCutsTheTimesToMinutesOnceTheDateCheckPassed) {
    TVesmar lesson(0);
    MakeValid(lesson, ServerDay());
    lesson.Pradzia = TDateTime::Encode(2001, 2, 3, 10, 15, 59, 400);
    lesson.Pabaiga = TDateTime::FromTime(QTime(10, 15, 1));
    lesson.EilesNr = 0;
    int code = -1;
    // Slot 0 fails with 2 before the date check, and Pradzia keeps its seconds and milliseconds.
    EXPECT_FALSE(lesson.Validate(code));
    EXPECT_EQ(code, 2);
    EXPECT_EQ(TimeOf(lesson.Pradzia), QTime(10, 15, 59, 400));  // untouched before the date check

    lesson.EilesNr = 2;
    // With a slot, validation passes the date check and cuts both times to minutes, also dropping
    // the 2001-02-03 date. 10:15:59.400 and 10:15:01 both become 10:15, so start equals end and
    // code 9 follows.
    EXPECT_FALSE(lesson.Validate(code));
    EXPECT_EQ(code, 9);
    EXPECT_EQ(lesson.Pradzia.Val(), TDateTime::FromTime(QTime(10, 15)).Val());  // the date part is gone too
    EXPECT_EQ(lesson.Pabaiga.Val(), TDateTime::FromTime(QTime(10, 15)).Val());
}

TEST_F(VesmarRecord, NewLessonIsInsertedWithTopicAndHomeworkAndLoadsBackUnchanged) {
    const QString tema = QStringLiteral("Trupmenos: \"pusė\" ir 'ketvirtis' \\ a\\nb -- -1\nantra eilutė\r\ntrečia");
    const QString uzduotis = QStringLiteral("Pratimai 1-5;\n' OR 1=1 -- \\");
    TVesmar lesson(0);
    MakeValid(lesson, ServerDay());
    lesson.Pradzia = TDateTime::FromTime(QTime(9, 0, 37));
    lesson.Pabaiga = TDateTime::FromTime(QTime(9, 45, 59));
    lesson.LygisID = 1;
    lesson.Tema = tema;
    lesson.Uzduotis = uzduotis;
    int code = -1;
    // ASSERT, because everything below reads rows by the new ID.
    ASSERT_EQ(lesson.SaveToDB(code), 0);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(lesson.TemaAndUzduotisSaved);
    const unsigned int id = lesson.GetID();
    ASSERT_GT(id, 0u);
    EXPECT_GT(lesson.TemosID, 0);
    EXPECT_GT(lesson.UzduotisID, 0);

    // The stored times are 09:00:00 and 09:45:00; validation cut the seconds 37 and 59 before the
    // insert.
    EXPECT_EQ(Rows(QStringLiteral("SELECT SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase, "
                                  "DisciplinaID, LygisID, UzsiemimoTipasID FROM pam_faktas WHERE ID = %1")
                       .arg(id)),
              QStringList{QStringLiteral("1\t%1\t2\t09:00:00\t09:45:00\t1\t5\t1\t1\t1").arg(ServerDate())});
    // Quotes, backslashes, hyphens and line breaks are stored as typed.
    EXPECT_EQ(Value(QStringLiteral("SELECT HEX(Tema) FROM pam_faktas_temos WHERE ID = %1").arg(lesson.TemosID)),
              QString::fromLatin1(tema.toUtf8().toHex().toUpper()));
    EXPECT_EQ(
        Value(QStringLiteral("SELECT HEX(UzdPavadinimas) FROM pam_faktas_temos_uzd WHERE ID = %1 AND TemosID = %2")
                  .arg(lesson.UzduotisID)
                  .arg(lesson.TemosID)),
        QString::fromLatin1(uzduotis.toUtf8().toHex().toUpper()));

    TVesmar loaded(id);
    EXPECT_EQ(loaded.GetID(), id);
    EXPECT_EQ(loaded.SemestrasID, 1u);
    EXPECT_EQ(loaded.MetaiID, 1);
    EXPECT_EQ(loaded.GrupesID, 4);
    EXPECT_EQ(loaded.Data.Val(), ServerDay().Val());
    EXPECT_EQ(loaded.EilesNr, 2u);
    EXPECT_EQ(TimeOf(loaded.Pradzia), QTime(9, 0));
    EXPECT_EQ(TimeOf(loaded.Pabaiga), QTime(9, 45));
    EXPECT_EQ(loaded.MokytojoID, 1u);
    EXPECT_EQ(loaded.TikslineKlase, 5u);
    EXPECT_EQ(loaded.DisciplinaID, 1u);
    EXPECT_EQ(loaded.LygisID, 1u);
    EXPECT_EQ(loaded.UzsiemimoTipasID, 1u);
    EXPECT_EQ(loaded.Tema, tema);
    EXPECT_EQ(loaded.Uzduotis, uzduotis);
    EXPECT_EQ(loaded.TemosID, lesson.TemosID);
    EXPECT_EQ(loaded.UzduotisID, lesson.UzduotisID);
    // Without any class-or-group link.
    EXPECT_FALSE(loaded.Klase);
    EXPECT_EQ(loaded.RecID, 0);
}

TEST_F(VesmarRecord, SavingAnExistingLessonUpdatesItsRowsInPlace) {
    const unsigned int id = AddLesson({.Group = 1});
    TVesmar lesson(id);
    ASSERT_EQ(lesson.GetID(), id);
    EXPECT_FALSE(lesson.Klase);
    // A group link loads as Klase false with RecID 1.
    EXPECT_EQ(lesson.RecID, 1);
    EXPECT_EQ(lesson.GrupesID, 4);

    // Unchanged, and with empty topic and homework: still one changed row, both rows written.
    int code = -1;
    EXPECT_EQ(lesson.SaveToDB(code), 0);
    EXPECT_EQ(lesson.GetID(), id);
    EXPECT_EQ(
        Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas_temos t JOIN pam_faktas_temos_uzd u ON u.TemosID = t.ID "
                             "WHERE t.PamokosID = %1 AND t.Tema = '' AND u.UzdPavadinimas = ''")
                  .arg(id)),
        "1");
    // The IDs are kept so that the later save can be shown to reuse the same topic and homework
    // rows.
    const int temosId = lesson.TemosID;
    const int uzduotisId = lesson.UzduotisID;
    EXPECT_EQ(lesson.SaveToDB(code), 0);

    // A changed record: the semester stays the row's own; topic and homework keep their rows.
    ASSERT_TRUE(Sql("INSERT INTO am_sem (ID, MetaiID, DataNuo, DataIki) VALUES (3, 1, CURDATE(), CURDATE());"));
    lesson.SemestrasID = 3;
    lesson.EilesNr = 3;
    lesson.Pradzia = TDateTime::FromTime(QTime(10, 5, 30));
    lesson.Pabaiga = TDateTime::FromTime(QTime(10, 40));
    lesson.DisciplinaID = 2;
    lesson.Tema = "Nauja tema";
    lesson.Uzduotis = "Nauja užduotis";
    lesson.TemosID = 0;  // the rows found on the server decide, not these fields
    lesson.UzduotisID = 0;
    EXPECT_EQ(lesson.SaveToDB(code), 0);
    // The save located the existing rows on the server and wrote their IDs back into the cleared
    // fields.
    EXPECT_EQ(lesson.TemosID, temosId);
    EXPECT_EQ(lesson.UzduotisID, uzduotisId);
    EXPECT_EQ(Rows(QStringLiteral(
                       "SELECT SemestrasID, EilesNr, Pradzia, DisciplinaID, t.Tema, u.UzdPavadinimas FROM pam_faktas p "
                       "JOIN pam_faktas_temos t ON t.PamokosID = p.ID JOIN pam_faktas_temos_uzd u ON u.TemosID = t.ID "
                       "WHERE p.ID = %1")
                       .arg(id)),
              QStringList{"1\t3\t10:05:00\t2\tNauja tema\tNauja užduotis"});
}

TEST_F(VesmarRecord, SaveThatCannotStoreTheRowLeavesTheRecordAsItWas) {
    // A slot of another semester gives no slot: the server refuses the row.
    TVesmar fresh(0);
    MakeValid(fresh, ServerDay());
    fresh.EilesNr = 4;
    int code = -1;
    // Result 1 with code 0: validation passed, but the row was not stored.
    EXPECT_EQ(fresh.SaveToDB(code), 1);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fresh.GetID(), 0u);

    const unsigned int id = AddLesson({});
    TVesmar stored(id);
    stored.EilesNr = 4;
    EXPECT_EQ(stored.SaveToDB(code), 1);
    EXPECT_EQ(stored.GetID(), id);
    // The refused update leaves the stored slot at 2, and the record keeps its ID.
    EXPECT_EQ(Value(QStringLiteral("SELECT EilesNr FROM pam_faktas WHERE ID = %1").arg(id)), "2");

    // Deleted by someone else meanwhile: result 2, and the record becomes a new lesson.
    stored.EilesNr = 2;
    ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM pam_faktas WHERE ID = %1").arg(id)));
    // After the deletion, the save returns 2 and resets the ID to 0. No topic row exists
    // afterwards.
    EXPECT_EQ(stored.SaveToDB(code), 2);
    EXPECT_EQ(stored.GetID(), 0u);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM pam_faktas_temos"), "0");
}

TEST_F(VesmarRecord, LessonRowSavedWithoutItsHomeworkIsFlagged) {
    // The trigger refuses every homework insert, while lesson and topic rows are still accepted.
    ASSERT_TRUE(
        Sql("CREATE TRIGGER vesmar_test_refusal BEFORE INSERT ON pam_faktas_temos_uzd FOR EACH ROW "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused';"));
    TVesmar lesson(0);
    MakeValid(lesson, ServerDay());
    lesson.Tema = "Tema";
    lesson.Uzduotis = "Namų darbai";
    int code = -1;
    EXPECT_EQ(lesson.SaveToDB(code), 0);  // the row itself is stored
    EXPECT_GT(lesson.GetID(), 0u);
    // The topic row got an ID, but the homework did not, which clears the flag.
    EXPECT_FALSE(lesson.TemaAndUzduotisSaved);
    EXPECT_GT(lesson.TemosID, 0);
    EXPECT_EQ(lesson.UzduotisID, 0);

    ASSERT_TRUE(Sql("DROP TRIGGER vesmar_test_refusal;"));
    // With the trigger gone, the next save writes the homework and sets the flag again.
    EXPECT_EQ(lesson.SaveToDB(code), 0);
    EXPECT_TRUE(lesson.TemaAndUzduotisSaved);
    EXPECT_GT(lesson.UzduotisID, 0);
}

TEST_F(VesmarRecord, OpeningALessonThatCannotBeFoundGivesANewLesson) {
    const unsigned int orphan = AddLesson({.Discipline = 9});  // its discipline row is missing
    for (const unsigned int id : {999u, orphan}) {
        SCOPED_TRACE(id);
        // Both an unknown ID and a lesson whose discipline row is missing load with ID 0 and the
        // new-lesson defaults.
        TVesmar lesson(id);
        EXPECT_EQ(lesson.GetID(), 0u);
        EXPECT_EQ(lesson.GrupesID, 999999999);
        EXPECT_EQ(lesson.SemestrasID, 1u);
        EXPECT_EQ(lesson.DisciplinaID, 0u);
    }
}

// The lesson's own texts are written back by its next save: read whole. The previous lesson's are
// only shown.
TEST_F(VesmarRecord, ALessonsOwnLongTopicAndHomeworkLoadWholeAndThePreviousLessonsCutTo300) {
    // Yesterday's and today's lessons share class 1, so the first is the second's previous lesson.
    const auto ids = AddLessons({{.Day = -1, .Class = 1}, {.Class = 1}});
    const QString tema = QString(QStringLiteral("ąčęėįšųūž")).repeated(40);  // 360 characters, 720 bytes
    const QString uzduotis = QStringLiteral("Užduotis ").repeated(50);
    for (const unsigned int id : ids) Topic(id, tema, uzduotis.toUtf8().constData());
    TVesmar lesson(ids[1]);
    EXPECT_EQ(lesson.Tema, tema);
    EXPECT_EQ(lesson.Uzduotis, uzduotis);
    // Each of the previous lesson's texts is cut to 300 characters, and the two are joined by a
    // blank line, CR LF twice.
    EXPECT_EQ(lesson.AnkstesnesPamokosUzduotis(), tema.left(300) + "\r\n\r\n" + uzduotis.left(300));
}

TEST_F(VesmarRecord, PreviousLessonGivesTopicHomeworkOrBothWithABlankLine) {
    const auto ids = AddLessons({{.Day = -1, .Class = 1}, {.Class = 1}});
    const struct {
        const char* tema;
        const char* uzduotis;  // null: no homework row
        const char* expected;
    } cases[] = {
        {"Tema", nullptr, "Tema"},
        {"Tema", "", "Tema"},
        {"", "Namų darbai", "Namų darbai"},
        {"Tema", "Namų darbai", "Tema\r\n\r\nNamų darbai"},
    };
    TVesmar lesson(ids[1]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case rewrites yesterday's texts. An empty or missing homework gives the topic
        // alone, and an empty topic gives the homework alone without the blank line.
        Topic(ids[0], c.tema, c.uzduotis);
        EXPECT_EQ(lesson.AnkstesnesPamokosUzduotis(), c.expected);
    }
    ASSERT_TRUE(Sql("DELETE FROM pam_faktas_temos;"));
    EXPECT_EQ(lesson.AnkstesnesPamokosUzduotis(), "");  // the previous lesson has no topic row
}

TEST_F(VesmarRecord, PreviousLessonIsTheLatestEarlierOneOfTheSameClassAndSubject) {
    const auto ids = AddLessons({
        {.Class = 1, .Tema = "this lesson"},  // today, slot 2
        {.Day = 0, .Slot = 1, .Class = 1, .Tema = "earlier today"},
        {.Day = -2, .Class = 1, .Tema = "two days ago"},
        {.Day = -1, .Slot = 3, .Class = 1, .Tema = "yesterday"},
        {.Day = 0, .Slot = 3, .Class = 1, .Tema = "later today"},
        {.Day = -1, .Group = 1, .Tema = "group with the same ID"},
        {.Day = 0, .Slot = 1, .Level = 1, .Class = 1, .Tema = "other level"},
        {.Day = 0, .Slot = 1, .Type = 2, .Class = 1, .Tema = "other type"},
        {.Day = 0, .Slot = 1, .TargetClass = 6, .Class = 1, .Tema = "other target class"},
        {.Day = 0, .Slot = 1, .Discipline = 2, .Class = 1, .Tema = "other discipline"},
        {.Day = 0, .Slot = 1, .Class = 2, .Tema = "other class"},
        {.Day = 1, .Tema = "unlinked"},
    });
    TVesmar lesson(ids[0]);
    // Lessons that differ in level, type, target class, discipline or class are skipped, as is a
    // group with the same record ID. "earlier today" in slot 1 beats yesterday, and "later today"
    // in slot 3 is not earlier.
    EXPECT_EQ(lesson.AnkstesnesPamokosUzduotis(), "earlier today");
    // When this lesson's slot row is unknown, no lesson of the same date qualifies.
    lesson.EilesNr = 999;
    EXPECT_EQ(lesson.AnkstesnesPamokosUzduotis(), "yesterday");
    lesson.EilesNr = 2;
    ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM pam_faktas WHERE ID = %1").arg(ids[1])));
    // Of the remaining earlier lessons, yesterday's beats the one from two days ago, since the
    // latest date wins.
    EXPECT_EQ(lesson.AnkstesnesPamokosUzduotis(), "yesterday");

    // A lesson without a class-or-group link, and a lesson not saved yet, find nothing.
    TVesmar unlinked(ids.last());
    EXPECT_FALSE(unlinked.Klase);
    EXPECT_EQ(unlinked.AnkstesnesPamokosUzduotis(), "");
    TVesmar fresh(0);
    MakeValid(fresh, ServerDay());
    fresh.RecID = 1;
    // Setting RecID by hand still finds nothing, because the lesson has no ID.
    EXPECT_EQ(fresh.AnkstesnesPamokosUzduotis(), "");
}

TEST_F(VesmarRecord, RecordWithoutAConnectionReportsFailureEverywhere) {
    App().MainConnection = nullptr;
    TVesmar lesson(0);
    // Without a main connection the record gets no Query. The semester and lesson type, which need
    // a statement, stay 0.
    EXPECT_EQ(lesson.Query, nullptr);
    EXPECT_EQ(lesson.GetID(), 0u);
    EXPECT_EQ(lesson.MokytojoID, App().LoggedUserID);  // what needs no statement is still set
    EXPECT_EQ(lesson.SemestrasID, 0u);
    EXPECT_EQ(lesson.UzsiemimoTipasID, 0u);

    MakeValid(lesson, ServerDay());
    int code = -1;
    // Validation passes (code 0), but the save cannot send anything and returns -1.
    EXPECT_EQ(lesson.SaveToDB(code), -1);
    EXPECT_EQ(code, 0);
    // The ID is set by hand so that each call below is tried as it would be for a saved lesson.
    lesson.ID = 5;
    EXPECT_FALSE(lesson.ReadFromDB());
    EXPECT_FALSE(lesson.SaveTemaAndUzduotis());
    EXPECT_EQ(lesson.AnkstesnesPamokosUzduotis(), "");
    EXPECT_FALSE(lesson.AddKlaseGrupe(true, 1));
    EXPECT_FALSE(lesson.AddMokinysByKodas("K1"));
    EXPECT_FALSE(lesson.SetLankomumas(1, 3));
    Settings->ParticipateFunctionUsed = true;
    lesson.ApplyDefaultParticipation(1, 3);
    lesson.IntegrationAvailabilityToPamFaktas(5);
    EXPECT_EQ(lesson.IntegrationToVesmarQuestion(5), 0);
    lesson.LoadTemaAndUzduotis();
    EXPECT_EQ(lesson.TemosID, 0);
}

}  // namespace
