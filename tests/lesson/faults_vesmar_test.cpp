// The lesson record's save with the database connection lost half way: before anything reached
// the server, after the server had written the lesson row, its topic or its homework but before
// the answer came back, after it had committed the whole save, or with the server unreachable.
// The save reports the failure (result 1, which the lesson card shows as its save error) unless a
// look on the new session finds a stored lesson's commit stored (result 0); a new lesson whose
// commit's answer was lost is told by the ID it may be stored under, for the card to look up. The
// database holds the lesson either exactly as before or completely saved, never a row without its
// topic, and once the server can be reached again the next save stores everything.
#include <gtest/gtest.h>

#include "core/App.h"
#include "support/faults_fixture.h"
#include "vesmar_fixture.h"

namespace {

struct SaveCut {
    const char* Name;
    faults::Fault Kind;
    const char* Statement = nullptr;  // bytes of the save's statement the cut is about
    // What the server has done when the cut comes: a count that becomes 1, %1 the lesson.
    const char* Done = nullptr;
    bool Committed = false;  // Done is read from committed data only (else also uncommitted)
};

// The save's statements: the row's (the transaction's start travels with it), the topic's, the
// homework's and the commit.
const char* const UpdateRow = "UPDATE pam_faktas p SET";
const char* const InsertRow = "INSERT INTO pam_faktas (";
const char* const UpdateTopic = "UPDATE pam_faktas_temos SET";
const char* const InsertTopic = "INSERT INTO pam_faktas_temos SET";
const char* const UpdateHomework = "UPDATE pam_faktas_temos_uzd SET";
const char* const Commit = "COMMIT";

// Lesson %1's row as now saved, read while the save's transaction may still be open.
const char* const RowDone = "SELECT COUNT(*) FROM pam_faktas WHERE ID = %1 AND EilesNr = 3";
const char* const TopicDone = "SELECT COUNT(*) FROM pam_faktas_temos WHERE PamokosID = %1 AND Tema = 'Nauja tema'";
const char* const HomeworkDone =
    "SELECT COUNT(*) FROM pam_faktas_temos t JOIN pam_faktas_temos_uzd u ON u.TemosID = t.ID "
    "WHERE t.PamokosID = %1 AND u.UzdPavadinimas = 'Naujas darbas'";
// A new lesson: any row at all (the school starts without lessons).
const char* const NewRowDone = "SELECT COUNT(*) FROM pam_faktas";
const char* const NewTopicDone = "SELECT COUNT(*) FROM pam_faktas_temos WHERE Tema = 'Nauja tema'";

class SaveCutTest : public VesmarFixture, public ::testing::WithParamInterface<SaveCut> {
protected:
    void SetUp() override {
        VesmarFixture::SetUp();
        if (HasFatalFailure()) return;
        Proxy = std::make_unique<testenv::TcpProxy>(Db.Host, Db.Port);
        ASSERT_TRUE(Proxy->IsListening());
        // The fixture's direct connection stays for the test's own reads; the program's main
        // connection goes through the proxy; Peek sees what an open transaction has written.
        Direct = std::move(Connection);
        Peek = faults::ConnectTo(Db, Db.Port, Folder.Path());
        ASSERT_EQ(Peek->ExecSQL("SET SESSION TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"), 0);
        Connection = faults::ConnectThrough(Db, *Proxy, Folder.Path());
        App().MainConnection = Connection.get();
    }

    // Runs the save with the fault of the case armed; the save's result.
    int SaveWithFault(TVesmar& lesson, unsigned int lessonId) {
        const SaveCut& cut = GetParam();
        QString done = QString::fromLatin1(cut.Done);
        if (done.contains("%1")) done = done.arg(lessonId);
        TMySQLConnect* reader = cut.Committed ? Direct.get() : Peek.get();
        int code = -1;
        int result = 0;
        {
            // Polled from the cutting thread; neither reader is used by the save.
            const auto armed =
                faults::Arm(cut.Kind, *Proxy, cut.Statement, [&] { return reader->SelectInt(done) == 1; });
            result = lesson.SaveToDB(code);
            EXPECT_TRUE(armed->Landed());
        }
        EXPECT_EQ(code, 0);
        return result;
    }
    // A value read from committed data, as text that the test's messages show readably.
    std::string Now(const QString& sql) const { return Direct->SelectString(sql).toStdString(); }

    std::unique_ptr<testenv::TcpProxy> Proxy;
    std::unique_ptr<TMySQLConnect> Direct;
    std::unique_ptr<TMySQLConnect> Peek;
    MessageBoxSeam::InterceptScope Seam;  // a save never asks here; a question would mean a stray lesson
};

void PrintTo(const SaveCut& cut, std::ostream* os) {
    *os << cut.Name;
}

// --- an existing lesson ---------------------------------------------------------------------

using ExistingLessonSaveCut = SaveCutTest;

// The lesson's row, topic and homework (with their row IDs and how many there are) and its
// participants with their attendance, in one text.
QString Snapshot(unsigned int lessonId) {
    return QStringLiteral(
               "SELECT CONCAT_WS('|', p.EilesNr, p.Pradzia, p.Pabaiga, t.ID, t.Tema, u.ID, u.UzdPavadinimas, "
               "(SELECT COUNT(*) FROM pam_faktas_temos WHERE PamokosID = p.ID), "
               "(SELECT GROUP_CONCAT(CONCAT(MokinioID, ':', IFNULL(DalyvavimoTipasID, '-')) ORDER BY MokinioID) "
               "FROM pam_faktas_mokiniai WHERE PamokosID = p.ID)) FROM pam_faktas p "
               "LEFT JOIN pam_faktas_temos t ON t.PamokosID = p.ID "
               "LEFT JOIN pam_faktas_temos_uzd u ON u.TemosID = t.ID WHERE p.ID = %1")
        .arg(lessonId);
}

TEST_P(ExistingLessonSaveCut, LessonIsKeptWholeOldOrNewAndTheNextSaveStoresIt) {
    const unsigned int id = AddLesson({.Tema = "Sena tema", .Uzduotis = "Senas darbas", .Students = {1, 2, 3}});
    ASSERT_GT(id, 0u);
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = IF(MokinioID = 2, 2, 1) "
                                   "WHERE PamokosID = %1")
                        .arg(id)));
    const std::string before = Now(Snapshot(id));
    TVesmar lesson(id);
    ASSERT_EQ(lesson.GetID(), id);
    const int temosId = lesson.TemosID;
    const int uzduotisId = lesson.UzduotisID;
    ASSERT_GT(uzduotisId, 0);
    lesson.EilesNr = 3;
    lesson.Pradzia = TDateTime::FromTime(QTime(10, 5));
    lesson.Pabaiga = TDateTime::FromTime(QTime(10, 40));
    lesson.Tema = "Nauja tema";
    lesson.Uzduotis = "Naujas darbas";
    const std::string after = QStringLiteral("3|10:05:00|10:40:00|%1|Nauja tema|%2|Naujas darbas|1|1:1,2:2,3:1")
                                  .arg(temosId)
                                  .arg(uzduotisId)
                                  .toStdString();

    // Only a save whose commit reached the server before the cut is stored: a look on the new
    // session finds it so, and the save is Stored after all. Nothing else is looked up.
    const bool committed = GetParam().Committed;
    EXPECT_EQ(SaveWithFault(lesson, id), committed ? 0 : 1);
    EXPECT_EQ(lesson.LostCommit, committed ? std::optional(UnansweredChange::Outcome::Stored) : std::nullopt);
    EXPECT_EQ(Now(Snapshot(id)), committed ? after : before);
    EXPECT_EQ(lesson.GetID(), id);
    EXPECT_EQ(lesson.TemosID, temosId);
    EXPECT_EQ(lesson.UzduotisID, uzduotisId);

    Proxy->SetRefuseNew(false);
    int code = -1;
    EXPECT_EQ(lesson.SaveToDB(code), 0);
    EXPECT_TRUE(lesson.TemaAndUzduotisSaved);
    EXPECT_EQ(Now(Snapshot(id)), after);
    EXPECT_EQ(lesson.GetID(), id);
    EXPECT_TRUE(faults::Messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, ExistingLessonSaveCut,
    ::testing::Values(SaveCut{"BeforeAnythingReachedTheServer", faults::OnItsWay, UpdateRow},
                      SaveCut{"AfterTheRowWasUpdated", faults::AfterStored, UpdateRow, RowDone},
                      SaveCut{"AfterTheTopicWasWritten", faults::AfterStored, UpdateTopic, TopicDone},
                      SaveCut{"AfterTheHomeworkWasWritten", faults::AfterStored, UpdateHomework, HomeworkDone},
                      SaveCut{"AfterTheSaveWasCommitted", faults::AfterStored, Commit, HomeworkDone, true},
                      SaveCut{"ServerUnreachable", faults::Unreachable}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- a new lesson -----------------------------------------------------------------------------

using NewLessonSaveCut = SaveCutTest;

TEST_P(NewLessonSaveCut, NothingIsLeftBehindAndTheNextSaveInsertsTheLessonOnce) {
    TVesmar lesson(0);
    MakeValid(lesson, ServerDay());
    lesson.Tema = "Nauja tema";
    lesson.Uzduotis = "Naujas darbas";

    EXPECT_EQ(SaveWithFault(lesson, 0), 1);
    EXPECT_EQ(lesson.GetID(), 0u);  // still a new lesson: a save again must insert it
    EXPECT_EQ(lesson.TemosID, 0);
    EXPECT_EQ(lesson.UzduotisID, 0);
    EXPECT_EQ(Now("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM pam_faktas), (SELECT COUNT(*) FROM pam_faktas_temos), "
                  "(SELECT COUNT(*) FROM pam_faktas_temos_uzd))"),
              "0|0|0");

    Proxy->SetRefuseNew(false);
    int code = -1;
    ASSERT_EQ(lesson.SaveToDB(code), 0);
    ASSERT_GT(lesson.GetID(), 0u);
    EXPECT_EQ(Now("SELECT GROUP_CONCAT(p.ID, '|', t.ID, '|', t.Tema, '|', u.ID, '|', u.UzdPavadinimas) "
                  "FROM pam_faktas p JOIN pam_faktas_temos t ON t.PamokosID = p.ID "
                  "JOIN pam_faktas_temos_uzd u ON u.TemosID = t.ID"),
              QStringLiteral("%1|%2|Nauja tema|%3|Naujas darbas")
                  .arg(lesson.GetID())
                  .arg(lesson.TemosID)
                  .arg(lesson.UzduotisID)
                  .toStdString());
    EXPECT_TRUE(faults::Messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, NewLessonSaveCut,
    ::testing::Values(SaveCut{"BeforeAnythingReachedTheServer", faults::OnItsWay, InsertRow},
                      SaveCut{"AfterTheRowWasInserted", faults::AfterStored, InsertRow, NewRowDone},
                      SaveCut{"AfterTheTopicWasInserted", faults::AfterStored, InsertTopic, NewTopicDone},
                      SaveCut{"ServerUnreachable", faults::Unreachable}),
    [](const auto& info) { return std::string(info.param.Name); });

// The commit of a new lesson reached the server and only its answer was lost: the lesson is
// stored, and the record tells under which ID (its window looks it up there and takes it, so that
// a save again never inserts it a second time); the record itself stays a new lesson, the save not
// answered as stored.
using NewLessonCommitCut = SaveCutTest;

TEST_P(NewLessonCommitCut, TheRecordTellsTheIdItsLessonIsStoredUnder) {
    TVesmar lesson(0);
    MakeValid(lesson, ServerDay());
    lesson.Tema = "Nauja tema";
    lesson.Uzduotis = "Naujas darbas";

    EXPECT_EQ(SaveWithFault(lesson, 0), TVesmar::WriteFailed);
    EXPECT_EQ(lesson.GetID(), 0u);
    EXPECT_EQ(lesson.LostCommit, std::nullopt) << "a new lesson is looked up by its window";
    ASSERT_GT(lesson.LostCreateId, 0u);
    EXPECT_EQ(Now("SELECT GROUP_CONCAT(p.ID, '|', t.Tema, '|', u.UzdPavadinimas) "
                  "FROM pam_faktas p JOIN pam_faktas_temos t ON t.PamokosID = p.ID "
                  "JOIN pam_faktas_temos_uzd u ON u.TemosID = t.ID"),
              QStringLiteral("%1|Nauja tema|Naujas darbas").arg(lesson.LostCreateId).toStdString());
    EXPECT_TRUE(faults::Messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cuts, NewLessonCommitCut,
                         ::testing::Values(SaveCut{"AfterTheSaveWasCommitted", faults::AfterStored, Commit,
                                                   NewTopicDone, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- the session ended before the save ----------------------------------------------------------

// The server ended the idle session before the save (a restart, an administrator, a time-out):
// the save connects again first and stores the lesson with its topic and homework at the first
// try, a new lesson as an existing one.
using LessonSaveAfterTheSessionEnded = VesmarFixture;

TEST_F(LessonSaveAfterTheSessionEnded, ConnectsAgainAndStoresTheLessonWhole) {
    MessageBoxSeam::InterceptScope seam;  // a question would mean the two lessons met
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "an existing lesson" : "a new lesson");
        const unsigned int stored =
            existing ? AddLesson({.Day = 1, .Tema = "Sena tema", .Uzduotis = "Senas darbas"}) : 0;
        TVesmar lesson(stored);
        if (!existing) MakeValid(lesson, ServerDay());
        lesson.Tema = "Nauja tema";
        lesson.Uzduotis = "Naujas darbas";
        ASSERT_TRUE(faults::EndSessionOnServer(Db, *Connection));

        int code = -1;
        EXPECT_EQ(lesson.SaveToDB(code), TVesmar::Stored);
        EXPECT_EQ(code, 0);
        ASSERT_GT(lesson.GetID(), 0u);
        EXPECT_EQ(Value(QStringLiteral("SELECT CONCAT(t.Tema, '|', u.UzdPavadinimas) FROM pam_faktas_temos t "
                                       "JOIN pam_faktas_temos_uzd u ON u.TemosID = t.ID WHERE t.PamokosID = %1")
                            .arg(lesson.GetID())),
                  "Nauja tema|Naujas darbas");
        EXPECT_TRUE(faults::Messages().isEmpty());
    }
}

}  // namespace
