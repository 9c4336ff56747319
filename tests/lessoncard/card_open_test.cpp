// Opening the lesson card: what it shows of the lesson record, the lesson date in the sheets,
// the header's caption, the start tab, the client clock for a new lesson, and the reads the card
// hands over when it opens. (The layers the card lives in: card_layers_test.cpp.)
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimeEdit>

#include "card_fixture.h"
#include "platform/AdvPanel.h"
#include "support/ModalDriver.h"

namespace {

using cardtest::LessonCardTest;

TEST_F(LessonCardTest, ADemoLessonOpenedThroughTheWaitWindowShowsItsRecordInEveryField) {
    const TVesmar record(6);
    ASSERT_EQ(record.GetID(), 6u);
    ASSERT_EQ(record.MokytojoID, 4u);
    ASSERT_EQ(record.DisciplinaID, 3u);
    const int groupCode = Value(QStringLiteral("SELECT ID + 1 FROM mokiniai_grupes WHERE SemestrasID = %1 AND "
                                               "Pavadinimas = 'anglų k. 1 gr.'")
                                    .arg(record.SemestrasID))
                              .toInt();
    ASSERT_GT(groupCode, 1);
    const QString year = Value(QStringLiteral("SELECT Pavadinimas FROM am WHERE ID = %1").arg(record.MetaiID));
    const QString semester =
        Value(QStringLiteral("SELECT Pavadinimas FROM am_sem WHERE ID = %1").arg(record.SemestrasID));

    QWidget caller;
    caller.show();
    bool shown = false;
    testenv::WhenModal([&](QWidget* window) {
        auto* card = qobject_cast<TFormVesmar*>(window);
        if (!card) {
            ADD_FAILURE() << "not the lesson card";
            window->close();
            return;
        }
        shown = true;
        EXPECT_TRUE(card->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(card->windowTitle(), "QZT Norvela");
        const struct {
            const char* name;
            QComboBox* combo;
            int id;
        } combos[] = {
            {"year", card->CbMetai, record.MetaiID},
            {"semester", card->CbSemestrai, static_cast<int>(record.SemestrasID)},
            {"discipline group", card->CbDiscGrupes, record.GrupesID},
            {"discipline", card->CbDisciplinos, 3},
            {"level", card->CbLygiai, 0},
            {"teacher", card->CbMokytojai, 4},
            {"lesson type", card->CbPamokosTipai, 1},
            {"merge type", card->CbMetApjungtiUzsiemimus, 1},
            {"slot", card->CbPamokuEile, static_cast<int>(record.EilesNr)},
            {"target class", card->CbTikslinesKlases, 5},
        };
        for (const auto& c : combos) EXPECT_EQ(Selected(c.combo), c.id) << c.name;
        EXPECT_GE(card->CbKlasesGrupes->findData(groupCode), 0) << "the lesson's groups are offered";
        EXPECT_EQ(card->EdData->date(), record.Data.Date());
        EXPECT_EQ(card->EdLaikasNuo->time(), record.Pradzia.Time());
        EXPECT_EQ(card->EdLaikasIki->time(), record.Pabaiga.Time());
        EXPECT_EQ(card->EdTema->toPlainText(), "My family");
        EXPECT_EQ(card->EdUzduotis->toPlainText(), "Learn the new words");
        EXPECT_EQ(card->PanelTop->Caption(), "Lesson [" + year + ", " + semester + "]");
        EXPECT_FALSE(card->CbMetai->isEnabled()) << "a saved lesson keeps its year and semester";
        window->close();
    });
    (new TFWait(&caller))->OpenLessonForm(&caller, 6, LessonFilterValues{}, 0, 0, false, true, false);
    EXPECT_TRUE(shown);
}

TEST_F(LessonCardTest, TheSheetsHoldTheLessonDateAndThePreviousLessonIsShown) {
    TVesmar record(8);
    ASSERT_EQ(record.GetID(), 8u);
    const QString previous = record.AnkstesnesPamokosUzduotis();
    ASSERT_FALSE(previous.isEmpty()) << "lesson 8 has an earlier lesson of 5a";
    auto card = Open(8);
    ASSERT_TRUE(card->LessonRecord);
    for (const double held : {card->AttendanceGrid->LessonDate.Val(), card->DailyGradesGrid->LessonDate.Val(),
                              card->FinalGradesGrid->LessonDate.Val()})
        EXPECT_EQ(held, record.Data.Val()) << "not the 9999-12-31 the sheets start with";
    const auto plain = [](QString text) { return text.remove('\r'); };
    EXPECT_EQ(plain(card->EdLastUzduotis->toPlainText()), plain(previous));
    EXPECT_EQ(plain(card->EdLastUzduotis->toolTip()), plain(previous));
}

TEST_F(LessonCardTest, WithoutASchoolYearTheHeaderCaptionShowsAQuestionMark) {
    // Every school year out of reach of its semesters for the moment, so the year list is empty.
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE am SET ID = ID + 100000;")));
    const auto card = Open(6);
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE am SET ID = ID - 100000;")));
    EXPECT_EQ(card->CbMetai->count(), 0);
    EXPECT_EQ(card->PanelTop->Caption(), "Lesson [?, ?]");
}

TEST_F(LessonCardTest, TheStartTabIsTheOneTheSettingNamesExactlyUnlessFinalGradesAreAskedFor) {
    Settings->DefaultVesmarTabSheet = QStringLiteral("Dienos_Lankomumas");
    const auto card = Open(6);
    EXPECT_EQ(card->PageControl->currentWidget(), card->TabLankomumas);
    const struct {
        const char* setting;
        QWidget* TFormVesmar::*tab;
    } cases[] = {
        {"Dienos_Lankomumas", &TFormVesmar::TabLankomumas},
        {"Dienos_Vertinimai", &TFormVesmar::TabVertinimai},
        {"Galutiniai_Vertinimai", &TFormVesmar::TabMetiniaiVertinimai},
        {"galutiniai_vertinimai", &TFormVesmar::TabVertinimai},
        {"", &TFormVesmar::TabVertinimai},
    };
    for (const auto& c : cases) {
        Settings->DefaultVesmarTabSheet = QString::fromLatin1(c.setting);
        card->ShowStartTab();
        EXPECT_EQ(card->PageControl->currentWidget(), card.get()->*c.tab) << c.setting;
    }
    Settings->DefaultVesmarTabSheet = QStringLiteral("Dienos_Lankomumas");
    const auto final = Open(6, {}, true);
    EXPECT_EQ(final->PageControl->currentWidget(), final->TabMetiniaiVertinimai);
}

TEST_F(LessonCardTest, ANewLessonTakesItsDateAndStartFromTheClientClock) {
    const QDate day = QDate::fromString(Value(QStringLiteral("SELECT CURDATE() + INTERVAL 3 DAY")), Qt::ISODate);
    ASSERT_TRUE(day.isValid());
    TDateTime::SetClock(QDateTime(day, QTime(10, 17, 30)));
    const auto card = Open(0);
    ASSERT_TRUE(card->LessonRecord);
    EXPECT_EQ(card->LessonRecord->Data.Date(), day);
    EXPECT_EQ(card->LessonRecord->Pradzia.Time(), QTime(10, 17));
    EXPECT_EQ(card->EdData->date(), day);
    EXPECT_EQ(card->AttendanceGrid->LessonDate.Date(), day);
}

// The loaders of the opening take their reads from a few joint exchanges: every read handed over
// is taken by exactly its loader (one foreseen wrongly would be read for nothing, and its loader
// would ask the server again), and the exchanges stay few whatever the start tab.
TEST_F(LessonCardTest, TheCardOpensWithItsLoadersReadsJoinedAndEachReadHandedOverTaken) {
    MySqlDatabase& db = *Connection->Database;
    const struct {
        unsigned int Lesson;
        const char* StartTab;
        int MaxExchanges;  // each loader asking in turn took 30 and more
    } cases[] = {
        // The session's and five queries' set-ups and three waves; the daily grades' value
        // columns come from a routine. A new lesson's slot follows from its semester, and each
        // may be asked a second time by another rule, depending on the hour.
        {1, "Dienos_Lankomumas", 9},
        {6, "Dienos_Vertinimai", 9},
        {0, "Dienos_Lankomumas", 11},
    };
    for (const auto& c : cases) {
        Settings->DefaultVesmarTabSheet = QString::fromLatin1(c.StartTab);
        db.ResetCounters();
        const auto card = Open(c.Lesson);
        ASSERT_TRUE(card->LessonRecord) << c.Lesson;
        EXPECT_GT(db.PrefetchKept, 20) << c.Lesson;
        EXPECT_EQ(db.PrefetchHits, db.PrefetchKept) << c.Lesson;
        EXPECT_LE(db.RoundTrips, c.MaxExchanges) << c.Lesson;
    }
}

}  // namespace
