// The header selectors: the defaults a new lesson takes from the caller's filter, and the card's
// reactions to what the teacher picks in the named combos.
#include <QCheckBox>
#include <QTimeEdit>
#include <functional>

#include "card_fixture.h"

namespace {

using cardtest::LessonCardTest;
using cardtest::WatchedCard;

// Reads every entry's item data as an int, in list order, so a combo's contents can be compared
// with a list of ids in one check.
QList<int> Ids(const QComboBox* combo) {
    QList<int> ids;
    for (int i = 0; i < combo->count(); ++i) ids << combo->itemData(i).toInt();
    return ids;
}

// Each case starts from an empty filter, changes only a few fields, opens a new lesson (id 0) and
// checks which record fields took the filter's value and which kept the values of a fresh
// TVesmar(0).
TEST_F(LessonCardTest, ANewLessonTakesFromTheFilterOnlyWhatGoesTogether) {
    // A record built the same way as the new lesson's, so its fields are what the card keeps when
    // it copies nothing.
    const TVesmar defaults(0);
    struct Expected {
        int year, semester;
        unsigned int level;
        int group;
        unsigned int discipline;
    };
    // Each row gives a name for the trace, a lambda that changes the filter, and the five record
    // fields expected afterwards.
    const struct {
        const char* name;
        std::function<void(LessonFilterValues&)> filter;
        Expected expected;
    } cases[] = {
        {"year 0 with semester 5 copies neither",
         [](LessonFilterValues& f) { f.SemestrasID = 5; },
         {defaults.MetaiID, static_cast<int>(defaults.SemestrasID), defaults.LygisID, defaults.GrupesID,
          defaults.DisciplinaID}},
        {"year 1 with semester 2 copies both",
         [](LessonFilterValues& f) {
             // Year and semester are copied only as a pair: with year 0, semester 5 is dropped as
             // well (first case).
             f.MetaiID = 1;
             f.SemestrasID = 2;
         },
         {1, 2, defaults.LygisID, defaults.GrupesID, defaults.DisciplinaID}},
        {"level -1 is not copied",
         [](LessonFilterValues& f) { f.LygisID = -1; },
         {defaults.MetaiID, static_cast<int>(defaults.SemestrasID), defaults.LygisID, defaults.GrupesID,
          defaults.DisciplinaID}},
        {"level 0 is copied",
         [](LessonFilterValues& f) { f.LygisID = 0; },
         {defaults.MetaiID, static_cast<int>(defaults.SemestrasID), 0, defaults.GrupesID, defaults.DisciplinaID}},
        {"level 2 is copied",
         [](LessonFilterValues& f) { f.LygisID = 2; },
         {defaults.MetaiID, static_cast<int>(defaults.SemestrasID), 2, defaults.GrupesID, defaults.DisciplinaID}},
        {"group -1 copies neither group nor discipline",
         [](LessonFilterValues& f) {
             // Discipline 7 stays behind here even though it is set, because the discipline is
             // copied only together with a usable group.
             f.DiscGrupesID = -1;
             f.DisciplinaID = 7;
         },
         {defaults.MetaiID, static_cast<int>(defaults.SemestrasID), defaults.LygisID, defaults.GrupesID,
          defaults.DisciplinaID}},
        {"group 0 with discipline 7 copies both",
         [](LessonFilterValues& f) {
             f.DiscGrupesID = 0;
             f.DisciplinaID = 7;
         },
         {defaults.MetaiID, static_cast<int>(defaults.SemestrasID), defaults.LygisID, 0, 7}},
    };
    // If the default group were already 0, the "group 0 copies both" case could pass without
    // anything being copied.
    ASSERT_NE(defaults.GrupesID, 0) << "the cases need a default group other than 0";
    for (const auto& c : cases) {
        // Tags each failure below with the case name, since every case runs the same checks.
        SCOPED_TRACE(c.name);
        LessonFilterValues filter;
        c.filter(filter);
        const auto card = Open(0, filter);
        // Stops before the dereference on the next line if the card built no record.
        ASSERT_TRUE(card->LessonRecord);
        const TVesmar& record = *card->LessonRecord;
        EXPECT_EQ(record.MetaiID, c.expected.year);
        EXPECT_EQ(static_cast<int>(record.SemestrasID), c.expected.semester);
        EXPECT_EQ(record.LygisID, c.expected.level);
        EXPECT_EQ(record.GrupesID, c.expected.group);
        EXPECT_EQ(record.DisciplinaID, c.expected.discipline);
    }
    // Target class and lesson type come over whenever the filter names them, the teacher for an
    // administrator: a teacher's new lesson is their own.
    LessonFilterValues filter;
    filter.MokytojoID = 3;
    filter.TikslineKlase = 8;
    filter.UzsiemimoTipasID = 2;
    // User 2 signs in both times. A teacher keeps their own id 2, and only an administrator gets
    // the filter's teacher 3.
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin ? "an administrator" : "a teacher");
        SignIn(2, admin);
        const auto card = Open(0, filter);
        EXPECT_EQ(card->LessonRecord->MokytojoID, admin ? 3u : 2u);
        EXPECT_EQ(Selected(card->CbTikslinesKlases), 8);
        EXPECT_EQ(Selected(card->CbPamokosTipai), 2);
    }
}

TEST_F(LessonCardTest, ANewLessonOffersTheFiltersGroupWhenTheListHoldsIt) {
    // Group 12 as the demo school has it, or made for the test; with a discipline and level, so
    // that a list filtered by them can hold it.
    const bool existed = Value(QStringLiteral("SELECT COUNT(*) FROM mokiniai_grupes WHERE ID = 12")) == "1";
    if (!existed)
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO mokiniai_grupes (ID, SemestrasID, TikslineKlase, Pavadinimas) "
                                       "VALUES (12, %1, 5, 'bandomoji gr.');")
                            .arg(TVesmar(0).SemestrasID)));
    // The same bookkeeping for group 12's discipline link.
    const bool taught = Value(QStringLiteral("SELECT COUNT(*) FROM mokiniai_grupes_disc WHERE GrupesID = 12")) != "0";
    if (!taught)
        ASSERT_TRUE(Sql(
            QStringLiteral("INSERT INTO mokiniai_grupes_disc (GrupesID, DisciplinosID, LygisID) VALUES (12, 3, 0);")));
    // Reads group 12's year, semester, target class, discipline group (0 when the discipline has
    // none), discipline and level from its first link row. The filter is built from these values
    // so that the card's filtered list can hold the group.
    const QStringList row = Rows(QStringLiteral(
        "SELECT s.MetaiID, g.SemestrasID, g.TikslineKlase, IFNULL(disc.GrupesID, 0), d.DisciplinosID, d.LygisID "
        "FROM mokiniai_grupes g JOIN am_sem s ON s.ID = g.SemestrasID "
        "JOIN mokiniai_grupes_disc d ON d.GrupesID = g.ID JOIN disciplinos disc ON disc.ID = d.DisciplinosID "
        "WHERE g.ID = 12 ORDER BY d.ID LIMIT 1"));
    const QStringList group = row.value(0).split('\t');
    // Fewer than six tab-separated fields means the row was missing. The raw text is printed to
    // show what came back.
    ASSERT_EQ(group.size(), 6) << row.value(0).toStdString();
    LessonFilterValues filter;
    filter.MetaiID = group[0].toUInt();
    filter.SemestrasID = group[1].toUInt();
    filter.TikslineKlase = group[2].toUInt();
    filter.DiscGrupesID = group[3].toInt();
    filter.DisciplinaID = group[4].toUInt();
    filter.LygisID = group[5].toInt();
    filter.IsKlase = false;
    // Groups are stored in the combo as ID + 1, so group 12 is expected as item 13.
    filter.KlasesGrupesID = 12;
    const auto withGroup = Open(0, filter);
    filter.IsKlase = true;  // class 12 would carry -13, which a list of groups never holds
    const auto withClass = Open(0, filter);
    // The inserted rows are removed once both cards are open, before the checks.
    if (!taught) Sql(QStringLiteral("DELETE FROM mokiniai_grupes_disc WHERE GrupesID = 12;"));
    if (!existed) Sql(QStringLiteral("DELETE FROM mokiniai_grupes WHERE ID = 12;"));
    EXPECT_EQ(Selected(withGroup->CbKlasesGrupes), 13);
    EXPECT_GE(withClass->CbKlasesGrupes->findData(13), 0);
    // With the class flag set, group 13 is still listed but nothing is selected.
    EXPECT_EQ(withClass->CbKlasesGrupes->currentIndex(), -1);
}

TEST_F(LessonCardTest, ChangingTheYearReloadsSemestersSlotsAndGroupsWithOneNotice) {
    // A WatchedCard records each notice it raises, so the test can count reloads.
    const auto card = Open<WatchedCard>(0, {}, false, true);
    ASSERT_TRUE(card->CbMetai->isEnabled());
    ASSERT_GT(card->CbPamokuEile->count(), 0) << "the current semester's slots";
    ASSERT_GT(card->CbKlasesGrupes->count(), 0) << "the current semester's groups";
    // Switching to year 1 should raise exactly one AMSEM notice. It refills the semesters with 1
    // and 2 and leaves slots and groups empty until a semester is picked.
    card->CbMetai->setCurrentIndex(card->CbMetai->findData(1));  // last school year
    EXPECT_EQ(card->Notices.count("AMSEM"), 1);
    EXPECT_EQ(Ids(card->CbSemestrai), (QList<int>{1, 2}));
    EXPECT_EQ(card->CbPamokuEile->count(), 0) << "no semester chosen yet";
    EXPECT_EQ(card->CbKlasesGrupes->count(), 0);

    // Picking semester 2 raises the second notice. The slots must then match the rows stored for
    // that semester.
    card->CbSemestrai->setCurrentIndex(card->CbSemestrai->findData(2));
    EXPECT_EQ(card->Notices.count("AMSEM"), 2);
    EXPECT_EQ(card->CbPamokuEile->count(),
              Value(QStringLiteral("SELECT COUNT(*) FROM am_sem_pamokulaikas WHERE SemestrasID = 2")).toInt());
}

TEST_F(LessonCardTest, TheGroupListFollowsLevelAndTargetClass) {
    const auto card = Open<WatchedCard>(6);
    const QString semester = QString::number(card->LessonRecord->SemestrasID);
    // The combo keeps groups as ID + 1, so the ids are looked up in that form for the lesson's own
    // semester.
    const int first = Value(
                          "SELECT ID + 1 FROM mokiniai_grupes WHERE Pavadinimas = 'anglų k. 1 gr.' AND "
                          "SemestrasID = " +
                          semester)
                          .toInt();
    const int second = Value(
                           "SELECT ID + 1 FROM mokiniai_grupes WHERE Pavadinimas = 'anglų k. 2 gr.' AND "
                           "SemestrasID = " +
                           semester)
                           .toInt();
    EXPECT_GE(card->CbKlasesGrupes->findData(first), 0);
    EXPECT_EQ(card->CbKlasesGrupes->findData(second), -1) << "level 0 only";
    // Level 2 swaps the list to the second group and drops the first.
    card->CbLygiai->setCurrentIndex(card->CbLygiai->findData(2));
    EXPECT_EQ(card->CbKlasesGrupes->findData(first), -1);
    EXPECT_GE(card->CbKlasesGrupes->findData(second), 0) << "the level 2 group";
    // Target class 8 has no such group, so the list empties.
    card->CbTikslinesKlases->setCurrentIndex(card->CbTikslinesKlases->findData(8));
    EXPECT_EQ(card->CbKlasesGrupes->count(), 0) << "no group of the eighth grade";
}

TEST_F(LessonCardTest, ASlotSetsTheTimePickersOnlyFromACaptionThatMakesSense) {
    const auto card = Open<WatchedCard>(6);
    // A well-formed caption "1 (08:00 - 08:45)" sets the pickers to 08:00 and 08:45.
    const int slot = card->CbPamokuEile->findText(QStringLiteral("1 (08:00 - 08:45)"));
    ASSERT_GE(slot, 0);
    card->CbPamokuEile->setCurrentIndex(slot);
    EXPECT_EQ(card->EdLaikasNuo->time(), QTime(8, 0));
    EXPECT_EQ(card->EdLaikasIki->time(), QTime(8, 45));
    // The first caption ends before it starts, and the second lacks the "N (" prefix. Neither may
    // move the pickers from 08:00–08:45.
    for (const char* caption : {"9 (09:00 - 08:30)", "08:00 - 09:45)"}) {
        // The item data starts at 900000 and adds the current count, which keeps the added ids
        // apart from the real slots.
        card->CbPamokuEile->addItem(QString::fromLatin1(caption), 900000 + card->CbPamokuEile->count());
        card->CbPamokuEile->setCurrentIndex(card->CbPamokuEile->count() - 1);
        EXPECT_EQ(card->EdLaikasNuo->time(), QTime(8, 0)) << caption;
        EXPECT_EQ(card->EdLaikasIki->time(), QTime(8, 45)) << caption;
    }
    // One EILE notice for each of the three slot changes, whether or not the caption was used.
    EXPECT_EQ(card->Notices, (QStringList{"EILE", "EILE", "EILE"}));
}

// The counters are cumulative across steps, so each row states the totals after its change.
TEST_F(LessonCardTest, AnAnnualGradeTypeTurnsTheLessonsGradesOffAndAnotherTypeOnAgain) {
    const auto card = Open<WatchedCard>(6);
    ASSERT_TRUE(card->ChMetShowAll->isChecked());
    const int annual = card->CbPazymiuTipai->findData(2);
    const int term = card->CbPazymiuTipai->findData(1);
    ASSERT_GE(annual, 0);
    ASSERT_GE(term, 0);
    const struct {
        int index;
        bool checked;
        int clicks, loads;
    } steps[] = {
        {term, true, 0, 1},     // nothing to change: the tab is reloaded directly
        {annual, false, 1, 1},  // unticked, through the box's handler
        {term, true, 2, 1},     // ticked again
    };
    for (const auto& s : steps) {
        card->CbPazymiuTipai->setCurrentIndex(s.index);
        EXPECT_EQ(card->ChMetShowAll->isChecked(), s.checked);
        EXPECT_EQ(card->ShowAllClicks, s.clicks);
        EXPECT_EQ(card->FinalGradeLoads, s.loads);
    }
}

TEST_F(LessonCardTest, BothGradeTabsStartWithTheMainGradingSystem) {
    // Saves the current main systems so they can be restored after the card is open.
    const QStringList mains = Rows(QStringLiteral("SELECT ID FROM vertinimo_sistemos WHERE Pagrindine = 1"));
    // (ID = 2) evaluates to 1 only for system 2, making it the single main one.
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE vertinimo_sistemos SET Pagrindine = (ID = 2);")));
    const auto card = Open(6);
    Sql(QStringLiteral("UPDATE vertinimo_sistemos SET Pagrindine = 0; UPDATE vertinimo_sistemos SET Pagrindine = 1 "
                       "WHERE ID IN (0%1);")
            .arg(mains.isEmpty() ? QString() : "," + mains.join(',')));
    EXPECT_EQ(Selected(card->CbVertSistemos), 2);
    EXPECT_EQ(Selected(card->CbVertSistemos2), 2);
}

TEST_F(LessonCardTest, AGradingSystemChoiceReloadsTheTabItBelongsTo) {
    const auto card = Open<WatchedCard>(6);
    // Picks index 1 when the combo is at 0 and index 0 otherwise, so the selection always changes.
    const auto other = [](QComboBox* combo) { return combo->currentIndex() == 0 ? 1 : 0; };
    ASSERT_GE(card->CbVertSistemos->count(), 2);
    card->CbVertSistemos->setCurrentIndex(other(card->CbVertSistemos));
    // The daily-grade system reloads only the daily tab.
    EXPECT_EQ(card->DailyGradeLoads, 1);
    EXPECT_EQ(card->FinalGradeLoads, 0);
    card->CbVertSistemos2->setCurrentIndex(other(card->CbVertSistemos2));
    EXPECT_EQ(card->DailyGradeLoads, 1);
    // The second system reloads only the final-grade tab, and the daily count stays at 1.
    EXPECT_EQ(card->FinalGradeLoads, 1);
}

}  // namespace
