// The calendar week's holiday statement on a school server without the sequence engine (a
// plug-in a server may lack, or have switched off): the test starts a server of its own with the
// engine off, loads the school's tables and routines, and asks the week of one entry.
#include <gtest/gtest.h>

#include <QFile>

#include "core/GlobalFormats.h"
#include "support/OwnDbServer.h"
#include "support/ProgramFolder.h"
#include "support/TestDb.h"
#include "timetable/Calendaritems.h"

namespace {

QString SchoolFile(const char* name) {
    QFile file(testenv::SourceDir() + QStringLiteral("/schooldb/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

TEST(CalendarHolidaysWithoutSequenceEngine, TheWeeksHolidaysComeOutAsEachDaysQuestionAnswers) {
    testenv::OwnDbServer server(QStringLiteral("--sequence=OFF"));
    ASSERT_TRUE(server.Started);
    testenv::DbInfo db = server.Info();
    ASSERT_TRUE(testenv::RootSql(db, QStringLiteral("CREATE DATABASE school CHARACTER SET utf8mb3;")));
    db.Name = QStringLiteral("school");
    EXPECT_EQ(testenv::RootValue(db, QStringLiteral("SELECT PLUGIN_STATUS FROM information_schema.PLUGINS "
                                                    "WHERE PLUGIN_NAME = 'SEQUENCE';")),
              QStringLiteral("DISABLED"))
        << "the server lacks the sequence engine";
    ASSERT_TRUE(testenv::RootSql(db, SchoolFile("schema.sql")));
    ASSERT_TRUE(testenv::RootSql(db, SchoolFile("routines_timetable.sql")));

    // One permanent entry of target class 5 in semester 7; the pupils of grade 5 have Wednesday
    // off, every grade Friday; grade 6 has Tuesday off.
    const TDateTime monday = TDateTime::FromDate(QDate(2026, 12, 7));
    const auto day = [&](int offset) { return Global::SqlDate(monday + offset); };
    ASSERT_TRUE(testenv::RootSql(
        db, QStringLiteral("INSERT INTO am_sem_tvarkobj (ID, SemestrasID, TikslineKlase, DisciplinaID, "
                           "UzsiemimoTipasID) VALUES (1, 7, 5, 1, 1);"
                           "INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID) "
                           "VALUES (1, 1, 1, 1, 1);"
                           "INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, KlasesGrupesID) "
                           "VALUES (1, 1, 1, 'K1');"
                           "INSERT INTO mokiniu_sventines_dienos (SemestrasID, Diena, TikslineKlase) VALUES "
                           "(7, '%1', 5), (7, '%2', 0), (7, '%3', 6);")
                .arg(day(2), day(4), day(1))));

    QStringList rows = testenv::RootRows(db, CalendarItems::WeekHolidaysSql(QStringLiteral("1"), monday));
    rows.sort();
    QStringList expected;
    for (int offset = 0; offset < 7; ++offset)
        expected << QStringLiteral("7\t5\t%1\t%2").arg(day(offset)).arg(offset == 2 || offset == 4 ? 1 : 0);
    EXPECT_EQ(rows, expected);
}
