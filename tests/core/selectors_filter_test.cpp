// The lesson-list filter on its panel, offscreen against the demo school: the first values, one
// notice per user change with its tag, the class-and-group list following semester, discipline
// and target class, the typed teacher that matches nobody, the register variant, and the default
// year and semester.
#include <QDateEdit>
#include <functional>
#include <set>

#include "core/selectors/Tpamokosfilterpanel.h"
#include "selectors_fixture.h"

namespace {

using selectorstest::Choose;
using selectorstest::IdsOf;
using selectorstest::ItemsOf;
using selectorstest::SelectedOf;

// One notice holds its tag and a copy of the values as they were when it was sent.
struct Notice {
    QString Tag;
    LessonFilterValues Values;
};

// Every notice is stored by value, so earlier values stay readable after later changes.
struct RecordingListener : TPamokosFilterOnFilterChanged {
    std::vector<Notice> Notices;
    void OnFilterChanged(const QString& tag, LessonFilterValues values) override { Notices.push_back({tag, values}); }
    std::vector<QString> Tags() const {
        std::vector<QString> tags;
        for (const Notice& n : Notices) tags.push_back(n.Tag);
        return tags;
    }
    // Calling this requires at least one recorded notice.
    const LessonFilterValues& Last() const { return Notices.back().Values; }
};

class Filter : public selectorstest::SchoolTest {
protected:
    // The panel is shown and exposed before the filter is created, so keyboard and focus tests can
    // reach it. Exactly one "FIRST" notice is expected, and it is then discarded so each test sees
    // only its own notices.
    void Build(TPamokosFilterPanel::Kind kind = TPamokosFilterPanel::Kind::LessonList, int semesterId = -1) {
        Panel = std::make_unique<TPamokosFilterPanel>(kind);
        Panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Panel.get()));
        Binder = Panel->CreateFilter(&Listener, semesterId);
        ASSERT_EQ(Listener.Tags(), std::vector<QString>({"FIRST"}));
        Listener.Notices.clear();
    }
    // The filter is reset before the panel that created it, and then the base fixture finishes.
    void TearDown() override {
        Binder.reset();
        Panel.reset();
        SchoolTest::TearDown();
    }
    // Returns null if the panel has no combo with that object name.
    QComboBox* Combo(const char* name) const { return Panel->findChild<QComboBox*>(QLatin1String(name)); }

    // This is the unlocked semester whose dates include the database's current date.
    static int CurrentSemester() {
        return IntValue("SELECT ID FROM am_sem WHERE ArUzrakintas = 0 AND CURDATE() BETWEEN DataNuo AND DataIki");
    }
    // Returns whichever of semesters 3 and 4 is not the current one.
    static int OtherSemester() { return CurrentSemester() == 3 ? 4 : 3; }
    // The codes of a semester's classes and groups as the class-and-group combo carries them; the
    // conditions narrow the classes (alias k) and the groups (alias g).
    static std::set<int> ClassGroupCodes(int semester, const QString& classes = QStringLiteral("1"),
                                         const QString& groups = QStringLiteral("1")) {
        // Class record k gets the code -(k+1) and group record g gets g+1, so the sign tells the
        // kind and 0 never names a record. For example, class 1 becomes -2 and group 1 becomes 2.
        std::set<int> codes;
        for (const QString& id :
             testenv::RootRows(Db(), QStringLiteral("SELECT k.ID FROM am_sem_klases k WHERE k.SemestrasID = %1 AND %2")
                                         .arg(semester)
                                         .arg(classes)))
            codes.insert(-(id.toInt() + 1));
        for (const QString& id : testenv::RootRows(
                 Db(), QStringLiteral("SELECT g.ID FROM mokiniai_grupes g WHERE g.SemestrasID = %1 AND %2")
                           .arg(semester)
                           .arg(groups)))
            codes.insert(id.toInt() + 1);
        return codes;
    }
    // This returns a set of the IDs, so the comparisons ignore the order of the combo's items.
    static std::set<int> CodesIn(const QComboBox* box) {
        const std::vector<int> ids = IdsOf(ItemsOf(box));
        return {ids.begin(), ids.end()};
    }

    RecordingListener Listener;
    std::unique_ptr<TPamokosFilterPanel> Panel;
    std::unique_ptr<TPamokosFilter> Binder;
};

// Unlike Build, this does not show the panel, so it checks the first notice of a filter that has
// never been displayed.
TEST_F(Filter, StartsWithTheTeachersCurrentSemesterAndSaysSoOnce) {
    Panel = std::make_unique<TPamokosFilterPanel>(TPamokosFilterPanel::Kind::LessonList);
    Binder = Panel->CreateFilter(&Listener, -1);
    ASSERT_EQ(Listener.Tags(), std::vector<QString>({"FIRST"}));
    const LessonFilterValues& v = Listener.Last();
    const int semester = CurrentSemester();
    EXPECT_EQ(v.MetaiID, 2u);
    EXPECT_EQ(v.SemestrasID, static_cast<unsigned int>(semester));
    EXPECT_EQ(v.MokytojoID, 2u);
    EXPECT_EQ(v.LygisID, 0) << "level 0, the first item";
    EXPECT_EQ(v.UzsiemimoTipasID, 1u) << "the main lesson type";
    EXPECT_EQ(v.TikslineKlase, 0u);
    EXPECT_EQ(v.KlasesGrupesID, 0u);
    EXPECT_FALSE(v.IsKlase);
    EXPECT_EQ(v.DiscGrupesID, -1);
    EXPECT_EQ(v.DisciplinaID, 0u);
    // DataNuo starts on the current semester's first day, read from the database.
    EXPECT_EQ(v.DataNuo.Date(),
              QDate::fromString(Value(QStringLiteral("SELECT DataNuo FROM am_sem WHERE ID = %1").arg(semester)),
                                Qt::ISODate));
    EXPECT_EQ(v.DataIki.Date(), QDate::currentDate());

    // Every class and group of the current semester is listed, but none is chosen.
    EXPECT_EQ(CodesIn(Panel->CbKlasesGrupes), ClassGroupCodes(semester));
    EXPECT_EQ(SelectedOf(Panel->CbKlasesGrupes), -1);
    EXPECT_EQ(Panel->CbLygiai->currentText(), "Bendrasis");
    EXPECT_EQ(Panel->CbMokytojai->currentText(), "Jonaitienė Ona [jonaitiene]");
    EXPECT_EQ(IdsOf(ItemsOf(Panel->CbTikslinesKlases)), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}))
        << "grade 13 is not used";
    EXPECT_EQ(Panel->CbTikslinesKlases->currentText(), QString());
    EXPECT_EQ(SelectedOf(Panel->CbDiscGrupes), -1);
    EXPECT_EQ(Panel->CbDisciplinos->count(), 0);
}

// The client clock is pinned before the filter is built and cleared right afterwards, so the test
// does not change the clock for later ones. Only the date of 07:30 should reach DataIki.
TEST_F(Filter, TheLastDateIsTodayOfTheClientClock) {
    const QDate day(2031, 3, 14);
    TDateTime::SetClock(QDateTime(day, QTime(7, 30)));
    Panel = std::make_unique<TPamokosFilterPanel>(TPamokosFilterPanel::Kind::LessonList);
    Binder = Panel->CreateFilter(&Listener, -1);
    TDateTime::ClearClock();
    EXPECT_EQ(Listener.Last().DataIki.Date(), day);
}

// The register variant is built for the non-current semester. Its controls carry a "2" suffix, and
// the teacher combo and the date edits are absent.
TEST_F(Filter, TheRegisterVariantHasNoTeacherAndOpenDates) {
    const int other = OtherSemester();
    ASSERT_NO_FATAL_FAILURE(Build(TPamokosFilterPanel::Kind::Register, other));
    EXPECT_EQ(Panel->findChild<QComboBox*>("CbMokytojai2"), nullptr);
    EXPECT_EQ(Panel->findChild<QDateEdit*>(), nullptr);
    ASSERT_NE(Combo("CbKlasesGrupes2"), nullptr);
    // The class-and-group list follows the semester passed to CreateFilter, even though the
    // semester combo shows the current one.
    EXPECT_EQ(CodesIn(Combo("CbKlasesGrupes2")), ClassGroupCodes(other)) << "the register's semester";
    EXPECT_EQ(SelectedOf(Combo("CbSemestrai2")), CurrentSemester());

    Choose(Combo("CbLygiai2"), 2);
    ASSERT_EQ(Listener.Tags(), std::vector<QString>({"LYGIAI"}));
    const LessonFilterValues& v = Listener.Last();
    EXPECT_EQ(v.MokytojoID, 0u);
    // With no date edits, the dates stay open: DataNuo is 0 and DataIki is 9999-12-31.
    EXPECT_EQ(v.DataNuo.Val(), 0.0);
    EXPECT_EQ(v.DataIki.Date(), QDate(9999, 12, 31));
    EXPECT_EQ(v.LygisID, 2);
}

TEST_F(Filter, ASemesterChangeReloadsTheClassesAndGroupsWithOneNotice) {
    ASSERT_NO_FATAL_FAILURE(Build());
    const int other = OtherSemester();
    // A class or group of the current semester is chosen first, so the test can see it dropped
    // when the semester changes.
    Choose(Panel->CbKlasesGrupes, *ClassGroupCodes(CurrentSemester()).begin());
    Listener.Notices.clear();

    Choose(Panel->CbSemestrai, other);
    ASSERT_EQ(Listener.Tags(), std::vector<QString>({"AMSEM"}));
    EXPECT_EQ(Listener.Last().SemestrasID, static_cast<unsigned int>(other));
    EXPECT_EQ(Listener.Last().KlasesGrupesID, 0u) << "the class chosen belonged to the other semester";
    EXPECT_EQ(CodesIn(Panel->CbKlasesGrupes), ClassGroupCodes(other));

    Choose(Panel->CbMetai, 1);  // last year: its semesters are listed, none chosen
    ASSERT_EQ(Listener.Tags(), std::vector<QString>({"AMSEM", "AMSEM"}));
    EXPECT_EQ(Listener.Last().MetaiID, 1u);
    EXPECT_EQ(Listener.Last().SemestrasID, 0u);
    EXPECT_EQ(Panel->CbKlasesGrupes->count(), 0);
}

// The cases run in order on one panel, and each action must produce exactly one notice carrying
// its own tag.
TEST_F(Filter, EveryControlReportsItsChangeOnceWithItsTag) {
    ASSERT_NO_FATAL_FAILURE(Build());
    struct Case {
        const char* Tag;
        std::function<void()> Act;
        std::function<void(const LessonFilterValues&)> Check;
    };
    const Case cases[] = {
        {"LYGIAI", [&] { Choose(Panel->CbLygiai, 3); }, [](const LessonFilterValues& v) { EXPECT_EQ(v.LygisID, 3); }},
        {"PAMTYPE", [&] { Choose(Panel->CbPamokosTipai, 2); },
         [](const LessonFilterValues& v) { EXPECT_EQ(v.UzsiemimoTipasID, 2u); }},
        {"MOKTJ", [&] { Choose(Panel->CbMokytojai, 3); },
         [](const LessonFilterValues& v) { EXPECT_EQ(v.MokytojoID, 3u); }},
        {"DISC", [&] { Choose(Panel->CbDiscGrupes, 1); },
         [](const LessonFilterValues& v) {
             EXPECT_EQ(v.DiscGrupesID, 1);
             EXPECT_EQ(v.DisciplinaID, 0u);
         }},
        {"DISC", [&] { Choose(Panel->CbDisciplinos, 2); },
         [](const LessonFilterValues& v) { EXPECT_EQ(v.DisciplinaID, 2u); }},
        {"TIKSLKL", [&] { Choose(Panel->CbTikslinesKlases, 8); },
         [](const LessonFilterValues& v) { EXPECT_EQ(v.TikslineKlase, 8u); }},
        {"LAIKTRP", [&] { Panel->EdPamokosIki->setDate(QDate(2030, 1, 15)); },
         [](const LessonFilterValues& v) { EXPECT_EQ(v.DataIki.Date(), QDate(2030, 1, 15)); }},
        {"LAIKTRP", [&] { Panel->EdPamokosNuo->setDate(QDate(2020, 2, 3)); },
         [](const LessonFilterValues& v) { EXPECT_EQ(v.DataNuo.Date(), QDate(2020, 2, 3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tag);
        Listener.Notices.clear();
        c.Act();
        ASSERT_EQ(Listener.Tags(), std::vector<QString>({c.Tag}));
        c.Check(Listener.Last());
    }
    // The values chosen before stay in every later record.
    const LessonFilterValues& v = Listener.Last();
    EXPECT_EQ(v.LygisID, 3);
    EXPECT_EQ(v.UzsiemimoTipasID, 2u);
    EXPECT_EQ(v.MokytojoID, 3u);
    EXPECT_EQ(v.DisciplinaID, 2u);
    EXPECT_EQ(v.TikslineKlase, 8u);
}

TEST_F(Filter, ClassesAndGroupsArriveAsRecordIdAndKind) {
    ASSERT_NO_FATAL_FAILURE(Build());
    // Class record 1 (last year's first semester) is code -2; group record 1 is code 2.
    struct Case {
        const char* Name;
        int Year, Semester, Code;
        bool IsKlase;
        unsigned int Id;
    };
    // Group 1's semester is read from the database and checked before it is used as a case value.
    const int groupOne = IntValue("SELECT SemestrasID FROM mokiniai_grupes WHERE ID = 1");
    ASSERT_GT(groupOne, 0);
    const Case cases[] = {
        {"a class", 1, IntValue("SELECT SemestrasID FROM am_sem_klases WHERE ID = 1"), -2, true, 1},
        {"a group", 2, groupOne, 2, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The year and semester are chosen first, so that the code's record is listed. Only the
        // notice from the class-and-group choice is then kept.
        Choose(Panel->CbMetai, c.Year);
        Choose(Panel->CbSemestrai, c.Semester);
        Listener.Notices.clear();
        Choose(Panel->CbKlasesGrupes, c.Code);
        ASSERT_EQ(Listener.Tags(), std::vector<QString>({"KLGR"}));
        EXPECT_EQ(Listener.Last().IsKlase, c.IsKlase);
        EXPECT_EQ(Listener.Last().KlasesGrupesID, c.Id);
    }
    // With the text erased there is no choice, so the ID returns to 0 and IsKlase is false.
    selectorstest::EraseText(Panel->CbKlasesGrupes);
    EXPECT_EQ(Listener.Last().KlasesGrupesID, 0u);
    EXPECT_FALSE(Listener.Last().IsKlase);
}

TEST_F(Filter, DisciplinesFollowTheirGroupAndNarrowTheGroupsListed) {
    ASSERT_NO_FATAL_FAILURE(Build());
    const int semester = CurrentSemester();

    Choose(Panel->CbDiscGrupes, 0);  // the first item: disciplines without a group
    EXPECT_EQ(Listener.Last().DiscGrupesID, 0);
    EXPECT_EQ(IdsOf(ItemsOf(Panel->CbDisciplinos)), std::vector<int>({5}));

    Choose(Panel->CbDiscGrupes, 2);
    Choose(Panel->CbDisciplinos, 6);  // informatics: the other groups are not taught it
    ASSERT_EQ(Listener.Tags().back(), "DISC");
    EXPECT_EQ(Listener.Last().DisciplinaID, 6u);
    // Only groups taught discipline 6 remain, while every class of the semester is still listed.
    EXPECT_EQ(
        CodesIn(Panel->CbKlasesGrupes),
        ClassGroupCodes(semester, QStringLiteral("1"),
                        QStringLiteral("g.ID IN (SELECT GrupesID FROM mokiniai_grupes_disc WHERE DisciplinosID = 6)")));

    Listener.Notices.clear();
    selectorstest::EraseText(Panel->CbDiscGrupes);  // no discipline group at all
    ASSERT_EQ(Listener.Tags(), std::vector<QString>({"DISC"}));
    EXPECT_EQ(Listener.Last().DiscGrupesID, -1);
    EXPECT_EQ(Listener.Last().DisciplinaID, 0u);
    EXPECT_EQ(Panel->CbDisciplinos->count(), 0);
    EXPECT_EQ(CodesIn(Panel->CbKlasesGrupes), ClassGroupCodes(semester)) << "every group again";
}

TEST_F(Filter, ATypedTeacherThatMatchesNobodyWaitsForAChoiceOrAnEmptyText) {
    ASSERT_NO_FATAL_FAILURE(Build());
    // "zzz" matches no teacher, so typing it sends no notice at all.
    selectorstest::Type(Panel->CbMokytojai, "zzz");
    EXPECT_TRUE(Listener.Notices.empty());
    selectorstest::EraseText(Panel->CbMokytojai);
    ASSERT_EQ(Listener.Tags(), std::vector<QString>({"MOKTJ"}));
    EXPECT_EQ(Listener.Last().MokytojoID, 0u) << "an empty teacher combo stands for every teacher";

    // Typing and erasing again ends at the same empty value, so no new notice is sent.
    selectorstest::Type(Panel->CbMokytojai, "zzz");
    selectorstest::EraseText(Panel->CbMokytojai);
    EXPECT_EQ(Listener.Notices.size(), 1u) << "nothing changed since the last notice";

    Choose(Panel->CbMokytojai, 4);
    selectorstest::Type(Panel->CbMokytojai, "zzz");
    Choose(Panel->CbMokytojai, 3);
    // The three notices are the erase, teacher 4 and teacher 3. The "zzz" typed between the two
    // choices stays silent.
    EXPECT_EQ(Listener.Tags(), std::vector<QString>({"MOKTJ", "MOKTJ", "MOKTJ"}));
    EXPECT_EQ(Listener.Last().MokytojoID, 3u);
}

TEST_F(Filter, ATargetClassNarrowsTheClassesAndGroupsAndOnlyItsChangesCount) {
    ASSERT_NO_FATAL_FAILURE(Build());
    const int semester = CurrentSemester();
    QComboBox* target = Panel->CbTikslinesKlases;
    Choose(target, 5);
    ASSERT_EQ(Listener.Tags(), std::vector<QString>({"TIKSLKL"}));
    EXPECT_EQ(Listener.Last().TikslineKlase, 5u);
    // Grade 5 keeps only classes with Klase = 5 and groups with TikslineKlase = 5.
    EXPECT_EQ(CodesIn(Panel->CbKlasesGrupes),
              ClassGroupCodes(semester, QStringLiteral("k.Klase = 5"), QStringLiteral("g.TikslineKlase = 5")));

    // Re-emitting the signal for the index already chosen changes no value, so no notice is sent.
    emit target->currentIndexChanged(target->currentIndex());  // the same grade chosen again
    EXPECT_EQ(Listener.Notices.size(), 1u);

    Listener.Notices.clear();
    // "zz" is no grade, so the target class becomes 0 with one notice and the full list returns.
    selectorstest::Type(target, "zz");  // a text that is no grade counts as none
    ASSERT_EQ(Listener.Tags(), std::vector<QString>({"TIKSLKL"}));
    EXPECT_EQ(Listener.Last().TikslineKlase, 0u);
    EXPECT_EQ(CodesIn(Panel->CbKlasesGrupes), ClassGroupCodes(semester));
    // This makes the text "zzz", which is still no grade, so nothing changes and no notice is
    // sent.
    selectorstest::Type(target, "z");
    EXPECT_EQ(Listener.Notices.size(), 1u) << "still none";
}

// The default year and semester under changed semesters; each case puts the rows back.
TEST_F(Filter, TheDefaultSemesterIsTheTeachersCurrentOneElseTheLastEnded) {
    // The current semester is kept so the end of the test can confirm the undo statements restored
    // it.
    const int current = CurrentSemester();
    struct Case {
        const char* Name;
        const char* Setup;
        const char* Undo;
        unsigned int Teacher;
        int Year, Semester;  // -1: none
    };
    // Each case has setup SQL, undo SQL, the logged-in teacher and the expected year and semester,
    // with -1 meaning none.
    const Case cases[] = {
        {"of two current semesters, the one where the teacher has more registers",
         "INSERT INTO am_sem (ID, MetaiID, Pavadinimas, DataNuo, DataIki) VALUES "
         "(90, 2, 'Vasaros stovykla', CURDATE() - INTERVAL 5 DAY, CURDATE() + INTERVAL 5 DAY);"
         "INSERT INTO dienynai (SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, KlasesGrupesList, "
         "UzsiemimoTipasID) SELECT 90, 2, TikslineKlase, DisciplinaID, KlasesGrupesList, 1 FROM dienynai "
         "WHERE MokytojoID = 2 LIMIT 4;",
         "DELETE FROM dienynai WHERE SemestrasID = 90; DELETE FROM am_sem WHERE ID = 90;", 2, 2, 90},
        {"no current unlocked semester: the unlocked one that ended last",
         "UPDATE am_sem SET ArUzrakintas = 1 WHERE CURDATE() BETWEEN DataNuo AND DataIki;"
         "UPDATE am_sem SET ArUzrakintas = 0 WHERE ID = 2;",
         "UPDATE am_sem SET ArUzrakintas = 0 WHERE MetaiID = 2; UPDATE am_sem SET ArUzrakintas = 1 WHERE ID = 2;", 2, 1,
         2},
        {"no unlocked semester at all", "UPDATE am_sem SET ArUzrakintas = 1;",
         "UPDATE am_sem SET ArUzrakintas = (MetaiID = 1);", 2, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The setup is run and the teacher is set before the panel exists, because the default
        // year and semester are chosen when the filter is created.
        ASSERT_TRUE(Root(QString::fromUtf8(c.Setup)));
        App().LoggedUserID = c.Teacher;
        Listener.Notices.clear();
        Panel = std::make_unique<TPamokosFilterPanel>(TPamokosFilterPanel::Kind::LessonList);
        Binder = Panel->CreateFilter(&Listener, -1);
        // The values are copied and the panel destroyed before the undo runs, so the rows are put
        // back before any expectation is checked.
        const LessonFilterValues v = Listener.Last();
        Binder.reset();
        Panel.reset();
        ASSERT_TRUE(Root(QString::fromUtf8(c.Undo)));
        // std::max turns "none" (-1) into the 0 the filter reports, so case 3 expects both IDs to
        // be 0.
        EXPECT_EQ(v.MetaiID, static_cast<unsigned int>(std::max(c.Year, 0)));
        EXPECT_EQ(v.SemestrasID, static_cast<unsigned int>(std::max(c.Semester, 0)));
        if (c.Semester < 0) {
            // With no semester at all, DataNuo falls back to 100 days before today.
            EXPECT_EQ(v.DataNuo.Date(), QDate::currentDate().addDays(-100));
        }
    }
    ASSERT_EQ(CurrentSemester(), current) << "the demo semesters are back";
}

}  // namespace
