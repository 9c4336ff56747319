// The lookup adapters: tags and forwarding, and every statement in each of its modes against the
// demo school (rows compared as sets where the server does not promise an order).
#include <algorithm>
#include <functional>
#include <iterator>
#include <set>

#include "core/selectors/Tdatanuoikiadapters.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/Lng.h"
#include "selectors_fixture.h"
#include "support/ProgramFolder.h"

namespace {

using selectorstest::IdsOf;
using selectorstest::Row;
using selectorstest::Rows;
using selectorstest::RowsOf;
using selectorstest::Sorted;

// One notice as the owner received it. The equality operator lets a test compare whole vectors of
// notices.
struct Notice {
    QString Tag;
    int Id1, Id2;
    bool operator==(const Notice& other) const { return Tag == other.Tag && Id1 == other.Id1 && Id2 == other.Id2; }
};

// A stand-alone owner that records each selection notice it is told. All the statement getters
// answer empty, because only forwarding is tested through it.
struct RecordingOwner : TDataNuoIkiOnSelectionChange {
    std::vector<Notice> Notices;
    // When set, this runs inside each notice, so a test can look at the adapters while one of them
    // is still notifying.
    std::function<void()> WhileTold;
    void OnSelectionChange(const QString& key, int id1, int id2) override {
        Notices.push_back({key, id1, id2});
        if (WhileTold) WhileTold();
    }
    void OnDataChange(int, int) override {}
    QString GetSql_2(int) override { return {}; }
    QString GetSqlKlase(int, int) override { return {}; }
    QString GetSql_1() override { return {}; }
    QString GetPirmas_1() override { return {}; }
    QString GetPirmas_2() override { return {}; }
};

class Adapters : public selectorstest::SchoolTest {
protected:
    // The level-2 statement as the binder runs it.
    static QString Level2(TDataNuoIkiOnSelectionChange& adapter, int parentId) {
        // `GetSql_2` leaves the `[PARENT_ID]` placeholder in its statement. The helper puts in the
        // parent's number, and `replace` changes only the returned copy.
        return adapter.GetSql_2(parentId).replace(QStringLiteral("[PARENT_ID]"), QString::number(parentId));
    }
    // Reduces rows to their texts, so a test can ignore both IDs and order.
    static std::set<QString> Texts(const Rows& rows) {
        std::set<QString> texts;
        for (const Row& row : rows) texts.insert(row.Text);
        return texts;
    }
};

// A notice coming up from below is not passed on. A data change is passed to the owner as a
// selection notice under the adapter's tag. Of these adapters, only the discipline and semester
// lookups have a second level; the others clear it.
TEST_F(Adapters, ForwardTheirNoticesTaggedAndHaveNoLowerLevelsOfTheirOwn) {
    RecordingOwner owner;
    struct Case {
        const char* Tag;
        // A factory rather than an object, so each case builds a fresh adapter bound to the same
        // recording owner.
        std::function<TDataNuoIkiAdapter*()> Make;
        bool HasLevel2;
    };
    const Case cases[] = {
        {"DISC", [&] { return new TDataNuoIki_ForDisc(&owner); }, true},
        {"LYGIAI", [&] { return new TDataNuoIki_ForDiscLygiai(&owner); }, false},
        {"AMSEM", [&] { return new TDataNuoIki_ForAmSem(&owner, true); }, true},
        {"PAMTYPE", [&] { return new TDataNuoIki_ForPamTipai(&owner); }, false},
        {"MOKTJ", [&] { return new TDataNuoIki_ForMokytojai(&owner); }, false},
        {"EILE", [&] { return new TDataNuoIki_ForPamokuEile(&owner); }, false},
        {"KLGR", [&] { return new TDataNuoIki_ForKlasesGrupes(&owner, 2, true); }, false},
        {"VERTSIST", [&] { return new TDataNuoIki_ForVertSist(&owner, 5, 1, 0); }, false},
        {"PAZTYPE", [&] { return new TDataNuoIki_ForPazTipai(&owner, 0); }, false},
        {"IVTIPAI", [&] { return new TDataNuoIki_ForIvykiaiTipai(&owner); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tag);
        // Cleared per case so that each adapter's single notice is checked alone.
        owner.Notices.clear();
        std::unique_ptr<TDataNuoIkiAdapter> adapter(c.Make());
        adapter->OnSelectionChange(QStringLiteral("X"), 1, 2);
        EXPECT_TRUE(owner.Notices.empty());
        adapter->OnDataChange(5, -1);
        EXPECT_EQ(owner.Notices, std::vector<Notice>({{c.Tag, 5, -1}}));
        EXPECT_EQ(adapter->GetSqlKlase(5, 6), "[CLEAR]");
        EXPECT_EQ(adapter->GetSql_2(5) == "[CLEAR]", !c.HasLevel2);
        EXPECT_TRUE(adapter->GetPirmas_2().isEmpty());
    }

    // Without an owner nothing is sent: the lesson types of a register.
    TDataNuoIki_ForPamTipai registerTypes(7);
    registerTypes.OnDataChange(1, -1);
    EXPECT_EQ(registerTypes.Tag(), "PAMTYPE");

    // An owner with two grading-system lookups sees which one is speaking.
    TDataNuoIki_ForVertSist first(&owner, 5, 1, 0), second(&owner, 5, 1, 0);
    std::vector<std::pair<bool, bool>> speaking;
    owner.WhileTold = [&] { speaking.push_back({first.Notifying, second.Notifying}); };
    second.OnDataChange(3, -1);
    // During the callback only the speaking adapter has `Notifying` set, and it is cleared again
    // once the notice returns.
    EXPECT_EQ(speaking, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_FALSE(second.Notifying);
}

TEST_F(Adapters, DisciplineGroupsThenTheirDisciplinesInUse) {
    TDataNuoIki_ForDisc adapter(nullptr);
    // The first, empty item of the list has a text from the language, `Lng(168)`.
    EXPECT_EQ(adapter.GetPirmas_1(), Lng(168));
    // Groups come ordered by name, which gives IDs 1, 3, 2 rather than ID order.
    EXPECT_EQ(RowsOf(adapter.GetSql_1()), Rows({{1, "Kalbos"}, {3, "Socialiniai mokslai"}, {2, "Tikslieji mokslai"}}));
    // The second level lists only disciplines still in use within the parent group.
    EXPECT_EQ(RowsOf(Level2(adapter, 2)), Rows({{6, "Informacinės technologijos"}, {1, "Matematika"}}))
        << "Braižyba is no longer used";
    // Parent 0 stands for the first item and lists the disciplines that belong to no group.
    EXPECT_EQ(RowsOf(Level2(adapter, 0)), Rows({{5, "Fizinis ugdymas"}})) << "the first item: no group";
}

TEST_F(Adapters, LevelsLeaveLevelZeroToTheFirstItemNamedAfterIt) {
    // Level 0 is not among the rows. Its name becomes the text of the first item.
    EXPECT_EQ(TDataNuoIki_ForDiscLygiai(nullptr).GetPirmas_1(), "Bendrasis");
    TDataNuoIki_ForDiscLygiai adapter(nullptr);
    EXPECT_EQ(RowsOf(adapter.GetSql_1()), Rows({{1, "A1"}, {2, "A2"}, {3, "B1"}}));

    // With level 0's name empty, the first item falls back to `Lng(167)`.
    ASSERT_TRUE(Root("UPDATE disciplinos_lygiai SET Pavadinimas = '' WHERE ID = 0;"));
    EXPECT_EQ(TDataNuoIki_ForDiscLygiai(nullptr).GetPirmas_1(), Lng(167));
    // The name is restored before the next check, which needs another setup.
    ASSERT_TRUE(Root("UPDATE disciplinos_lygiai SET Pavadinimas = 'Bendrasis' WHERE ID = 0;"));
    // With no main connection the name cannot be read, so the fallback text is used.
    App().MainConnection = nullptr;
    EXPECT_EQ(TDataNuoIki_ForDiscLygiai(nullptr).GetPirmas_1(), Lng(167)) << "no database";
}

TEST_F(Adapters, YearsAndSemestersFollowTheAdministeredSemesters) {
    struct Case {
        const char* Name;
        unsigned int Teacher;
        bool AllSemesters;
        std::vector<int> LastYearSemesters;
    };
    // Kazlauskaitė (4) administers semester 2 of last year and both of this year.
    const Case cases[] = {
        {"a teacher without a list sees all", 2, false, {1, 2}},
        {"a teacher with a list sees only those", 4, false, {2}},
        {"unless all semesters are asked for", 4, true, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        App().LoggedUserID = c.Teacher;
        TDataNuoIki_ForAmSem adapter(nullptr, c.AllSemesters);
        // Years come latest first, 2 then 1, whichever teacher is logged in.
        EXPECT_EQ(IdsOf(RowsOf(adapter.GetSql_1())), std::vector<int>({2, 1})) << "the latest year first";
        // The administered-semester list narrows only last year's semesters here, since teacher 4
        // is listed for all of this year's.
        EXPECT_EQ(IdsOf(RowsOf(Level2(adapter, 1))), c.LastYearSemesters);
        EXPECT_EQ(IdsOf(RowsOf(Level2(adapter, 2))), std::vector<int>({3, 4}));
    }
    // Teacher 4 is left with only semester 1. Year 2 then has no listed semester and is not
    // offered.
    ASSERT_TRUE(
        Root("DELETE FROM mokytojai_admin_semester WHERE MokytojoID = 4 AND SemestroID != 1;"
             "INSERT INTO mokytojai_admin_semester VALUES (4, 1);"));
    App().LoggedUserID = 4;
    TDataNuoIki_ForAmSem onlyLastYear(nullptr);
    EXPECT_EQ(IdsOf(RowsOf(onlyLastYear.GetSql_1())), std::vector<int>({1})) << "a year with no listed semester";
    // Restores teacher 4's list to semesters 2, 3 and 4 for the tests that follow.
    ASSERT_TRUE(
        Root("DELETE FROM mokytojai_admin_semester WHERE MokytojoID = 4;"
             "INSERT INTO mokytojai_admin_semester VALUES (4, 2), (4, 3), (4, 4);"));
}

TEST_F(Adapters, LessonTypesOfARegisterAreTheOnesItNamesAndItsLessonsUse) {
    // Petraitis's non-formal history course of 8a (type 3) had a consultation (type 2).
    const int lesson = IntValue("SELECT ID FROM pam_faktas WHERE UzsiemimoTipasID = 2 AND MokytojoID = 3");
    const int lessonSemester = IntValue(QStringLiteral("SELECT SemestrasID FROM pam_faktas WHERE ID = %1").arg(lesson));
    // The open end of the statement is completed with "= semester" or "!= semester", which picks
    // the course of the lesson's semester or one of another semester.
    const QString course = "SELECT ID FROM dienynai WHERE MokytojoID = 3 AND UzsiemimoTipasID = 3 AND SemestrasID ";
    const int courseWithLesson = IntValue(course + "= " + QString::number(lessonSemester));
    const int courseWithout = IntValue(course + "!= " + QString::number(lessonSemester));
    // The grade 5 maths register is matched to lesson 1 by semester and by its class list, which
    // is "K" followed by the lesson's class link.
    const int mathsOf5a = IntValue(
        QStringLiteral("SELECT d.ID FROM dienynai d JOIN pam_faktas p ON p.ID = 1 AND p.SemestrasID = d.SemestrasID "
                       "WHERE d.MokytojoID = 2 AND d.DisciplinaID = 1 AND d.TikslineKlase = 5 AND d.KlasesGrupesList = "
                       "(SELECT CONCAT('K', RecID) FROM pam_faktas_klasesgrupes WHERE PamokosID = 1)"));
    ASSERT_GT(lesson, 0);
    // Guards all three lookups with one check.
    ASSERT_GT(courseWithLesson * courseWithout * mathsOf5a, 0);

    struct Case {
        const char* Name;
        int Register;
        Rows Expected;
    };
    const Case cases[] = {
        {"no register: every type", 0, {{1, "Pamoka"}, {2, "Konsultacija"}, {3, "Neformalusis švietimas"}}},
        {"the register's type and its lessons' types",
         courseWithLesson,
         {{2, "Konsultacija"}, {3, "Neformalusis švietimas"}}},
        {"a register without lessons", courseWithout, {{3, "Neformalusis švietimas"}}},
        {"a register whose lessons are of its own type", mathsOf5a, {{1, "Pamoka"}}},
    };
    RecordingOwner owner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Built from a register number. The rows are the register's own type plus the types its
        // lessons use, each listed once.
        TDataNuoIki_ForPamTipai byRegister(c.Register);
        EXPECT_EQ(RowsOf(byRegister.GetSql_1()), c.Expected);
    }
    // Built from an owner instead, the lookup is not tied to a register and lists every type.
    EXPECT_EQ(RowsOf(TDataNuoIki_ForPamTipai(&owner).GetSql_1()), cases[0].Expected);
}

TEST_F(Adapters, ActiveTeachersBySurname) {
    TDataNuoIki_ForMokytojai adapter(nullptr);
    const Rows rows = RowsOf(adapter.GetSql_1());
    // Every active teacher is listed, not just the demo ones.
    EXPECT_EQ(static_cast<int>(rows.size()), IntValue("SELECT COUNT(*) FROM mokytojai WHERE Aktyvus = 1"));
    Rows demoTeachers;  // in the order listed
    // Keeps the demo teachers, IDs 1..5, in the order listed. Sorting is by surname, which gives
    // IDs 2, 4, 3, 1.
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(demoTeachers), [](const Row& r) { return r.Id <= 5; });
    EXPECT_EQ(demoTeachers, Rows({{2, "Jonaitienė Ona [jonaitiene]"},
                                  {4, "Kazlauskaitė Eglė [kazlauskaite]"},
                                  {3, "Petraitis Algirdas [petraitis]"},
                                  {1, "Vaitkienė Rūta [admin]"}}))
        << "Žemaitis is no longer active";
}

TEST_F(Adapters, LessonSlotsOfASemester) {
    TDataNuoIki_ForPamokuEile adapter(nullptr);
    // Without a semester the statement is empty, and no query is run.
    EXPECT_TRUE(adapter.GetSql_1().isEmpty()) << "no semester";
    adapter.SemestrasID = 3;
    const Rows lessonSlots = RowsOf(adapter.GetSql_1());
    ASSERT_EQ(lessonSlots.size(), 8u);
    // The row ID is the slot's row ID. The text is the position followed by "(start - end)".
    EXPECT_EQ(lessonSlots.front(),
              Row({IntValue("SELECT ID FROM am_sem_pamokulaikas WHERE SemestrasID = 3 AND EilesNr = 1"),
                   "1 (08:00 - 08:45)"}));
    EXPECT_EQ(lessonSlots.back().Text, "8 (14:35 - 15:20)");
}

// Codes are made so that classes and groups share one list. A class becomes `-(ID+1)` and a group
// `ID+1`, so class 7 is -8 and group 4 is 5. Neither ever gives 0, and the two never clash.
class ClassesAndGroups : public Adapters {
protected:
    void SetUp() override {
        Adapters::SetUp();
        const auto cls = [](int semester, int grade, const char* letter) {
            return -(IntValue(QStringLiteral("SELECT ID FROM am_sem_klases WHERE SemestrasID = %1 AND Klase = %2 AND "
                                             "Pavadinimas = '%3'")
                                  .arg(semester)
                                  .arg(grade)
                                  .arg(QLatin1String(letter))) +
                     1);
        };
        const auto group = [](int semester, const char* name) {
            return IntValue(
                       QStringLiteral("SELECT ID FROM mokiniai_grupes WHERE SemestrasID = %1 AND Pavadinimas = '%2'")
                           .arg(semester)
                           .arg(QString::fromUtf8(name))) +
                   1;
        };
        C5a = cls(3, 5, "a");
        C5b = cls(3, 5, "b");
        C8a = cls(3, 8, "a");
        G1 = group(3, "anglų k. 1 gr.");
        G2 = group(3, "anglų k. 2 gr.");
        Gi = group(3, "informatikos gr.");
        // -(ID+1) < -1 holds only for a class ID above 0, and likewise group code > 1 only for a
        // group ID above 0.
        ASSERT_LT(C8a, -1);
        ASSERT_GT(Gi, 1);
        // Every code of semester 3, used to reject rows from any other semester.
        for (const QString& id : testenv::RootRows(Db(), "SELECT ID FROM am_sem_klases WHERE SemestrasID = 3"))
            OfSemester3.insert(-(id.toInt() + 1));
        for (const QString& id : testenv::RootRows(Db(), "SELECT ID FROM mokiniai_grupes WHERE SemestrasID = 3"))
            OfSemester3.insert(id.toInt() + 1);
    }
    // The codes among the rows that belong to the classes and groups named above; other demo rows
    // of the semester may be listed too, but nothing from another semester.
    std::set<int> KnownCodes(const Rows& rows) const {
        const std::set<int> known = {C5a, C5b, C8a, G1, G2, Gi};
        std::set<int> codes;
        for (const Row& row : rows) {
            EXPECT_TRUE(OfSemester3.count(row.Id)) << row.Id;
            if (known.count(row.Id)) codes.insert(row.Id);
        }
        return codes;
    }
    // Like `KnownCodes`, but it keeps the rows with their texts, in the order they came.
    Rows KnownRows(const Rows& rows) const {
        const std::set<int> known = {C5a, C5b, C8a, G1, G2, Gi};
        Rows result;
        std::copy_if(rows.begin(), rows.end(), std::back_inserter(result),
                     [&](const Row& r) { return known.count(r.Id); });
        return result;
    }

    int C5a = 0, C5b = 0, C8a = 0, G1 = 0, G2 = 0, Gi = 0;
    std::set<int> OfSemester3;
};

TEST_F(ClassesAndGroups, ModesAndFiltersChooseTheRows) {
    struct Case {
        const char* Name;
        short Mode;
        bool ClassesFirst;
        unsigned int Target, Discipline;
        int Level;
        std::set<int> Expected;
    };
    // Mode 0 lists classes and mode 1 groups; 2 or any other value lists both. Level -1 means no
    // level filter, and a discipline filter narrows only the groups.
    const Case cases[] = {
        {"classes only", 0, false, 0, 0, -1, {C5a, C5b, C8a}},
        {"groups only", 1, false, 0, 0, -1, {G1, G2, Gi}},
        {"both, classes first", 2, true, 0, 0, -1, {C5a, C5b, C8a, G1, G2, Gi}},
        {"both, groups first", 2, false, 0, 0, -1, {C5a, C5b, C8a, G1, G2, Gi}},
        {"any other mode is both", 7, true, 0, 0, -1, {C5a, C5b, C8a, G1, G2, Gi}},
        {"one grade", 2, true, 8, 0, -1, {C8a, Gi}},
        {"groups taught a discipline; classes stay", 2, true, 0, 3, -1, {C5a, C5b, C8a, G1, G2}},
        {"groups taught a discipline at a level", 2, true, 0, 3, 2, {C5a, C5b, C8a, G2}},
        {"groups taught at a level", 1, false, 0, 0, 0, {G1}},
        {"a level no group is taught at", 1, false, 0, 0, 3, {}},
        {"grade and discipline", 2, true, 5, 6, -1, {C5a, C5b}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDataNuoIki_ForKlasesGrupes adapter(nullptr, c.Mode, c.ClassesFirst);
        adapter.SemestrasID = 3;
        adapter.TikslineKlase = c.Target;
        adapter.DisciplinaID = c.Discipline;
        adapter.LygisID = c.Level;
        EXPECT_EQ(KnownCodes(RowsOf(adapter.GetSql_1())), c.Expected);
    }
    TDataNuoIki_ForKlasesGrupes noSemester(nullptr, 2, true);
    // Without a semester the statement is empty.
    EXPECT_TRUE(noSemester.GetSql_1().isEmpty());
}

TEST_F(ClassesAndGroups, NamesTellTheGradeTheClassTeacherAndTheGroupTeachers) {
    TDataNuoIki_ForKlasesGrupes classes(nullptr, 0, false);
    classes.SemestrasID = 3;
    // `Lng(23)` marks a class and `Lng(22)` a group in the row texts.
    const QString classWord = Lng(23), groupWord = Lng(22);
    // Only the classes' own order is promised.
    EXPECT_EQ(KnownRows(RowsOf(classes.GetSql_1())),
              Rows({{C5a, "5 a (" + classWord + ", Jonaitienė Ona [jonaitiene])"},
                    {C5b, "5 b (" + classWord + ", Kazlauskaitė Eglė [kazlauskaite])"},
                    {C8a, "8 a (" + classWord + ", Petraitis Algirdas [petraitis])"}}));

    // A second and third group teacher are listed by short name; a class without a name or a
    // class teacher shows its grade and the class word only.
    ASSERT_TRUE(Root(QStringLiteral("INSERT INTO mokiniai_grupes_mokytojai VALUES (%1, 3), (%1, 2);"
                                    "UPDATE am_sem_klases SET Pavadinimas = '', MokytojoID = NULL WHERE ID = %2;")
                         .arg(G1 - 1)
                         .arg(-C8a - 1)));
    TDataNuoIki_ForKlasesGrupes both(nullptr, 2, true);
    both.SemestrasID = 3;
    const std::set<QString> names = Texts(RowsOf(both.GetSql_1()));
    // Group teachers' short names are joined with "; " in sorted order, not in ID order, with the
    // group's first teacher among them.
    EXPECT_TRUE(names.count("5 - anglų k. 1 gr. (" + groupWord + ") [jonaitiene; kazlauskaite; petraitis]"));
    EXPECT_TRUE(names.count("5 - anglų k. 2 gr. (" + groupWord + ") [kazlauskaite]"));
    EXPECT_TRUE(names.count("8 - informatikos gr. (" + groupWord + ") [-]")) << "a group without teachers";
    EXPECT_TRUE(names.count("8 (" + classWord + ")"));
    // Takes out the added teachers, keeping 4, and gives class 8a back its name and class teacher
    // 3.
    ASSERT_TRUE(Root(QStringLiteral("DELETE FROM mokiniai_grupes_mokytojai WHERE GrupesID = %1 AND MokytojoID != 4;"
                                    "UPDATE am_sem_klases SET Pavadinimas = 'a', MokytojoID = 3 WHERE ID = %2;")
                         .arg(G1 - 1)
                         .arg(-C8a - 1)));
}

TEST_F(ClassesAndGroups, GradeNamesAreTextsNotStatement) {
    // The grade names get a quote and a backslash, and a text built from quotes. These must come
    // back as plain texts, which shows they were placed in the statement as quoted values.
    ASSERT_TRUE(Root("UPDATE params SET Kl_05 = 'pen\\'ta \\\\', Kl_13 = 'x'' OR ''1' WHERE ID = 1;"));
    TDataNuoIki_ForKlasesGrupes adapter(nullptr, 2, false);
    adapter.SemestrasID = 3;
    adapter.TikslineKlase = 5;
    const std::set<QString> names = Texts(RowsOf(adapter.GetSql_1()));
    // Restored before the checks, so a failing check does not leave the altered names behind.
    ASSERT_TRUE(Root("UPDATE params SET Kl_05 = '5', Kl_13 = '13' WHERE ID = 1;"));
    EXPECT_TRUE(names.count("pen'ta \\ a (" + Lng(23) + ", Jonaitienė Ona [jonaitiene])"));
    EXPECT_TRUE(names.count("pen'ta \\ - anglų k. 2 gr. (" + Lng(22) + ") [kazlauskaite]"));
}

TEST_F(Adapters, GradingSystemsInUseForTheTargetClass) {
    const QString primary = QStringLiteral("Pradinio ugdymo pasiekimų lygiai");  // grades 1-4 only, no short name
    const QString unused = QStringLiteral("5b");
    struct Case {
        int Target;
        bool ShowsPrimary;
    };
    // The primary-level system shows for no target class (0) and for grade 3, but not for grade 5.
    // A system that no one uses is never shown.
    for (const Case& c : {Case{0, true}, Case{3, true}, Case{5, false}}) {
        SCOPED_TRACE(c.Target);
        TDataNuoIki_ForVertSist adapter(nullptr, c.Target, 1, 0);
        const std::set<QString> names = Texts(RowsOf(adapter.GetSql_1()));
        EXPECT_TRUE(names.count("10b"));
        EXPECT_TRUE(names.count(QStringLiteral("įsk./neįsk.")));
        EXPECT_EQ(names.count(primary), c.ShowsPrimary ? 1u : 0u);
        EXPECT_EQ(names.count(unused), 0u);
    }
}

TEST_F(Adapters, GradeTypesOfALesson) {
    // Lesson 1 (grade 5 mathematics) has one semester type: it is named after the lesson's semester.
    const QString semesterOfLesson1 =
        Value("SELECT s.Pavadinimas FROM pam_faktas p JOIN am_sem s ON s.ID = p.SemestrasID WHERE p.ID = 1");
    TDataNuoIki_ForPazTipai lesson1(nullptr, 1);
    EXPECT_EQ(RowsOf(lesson1.GetSql_1()), Rows({{2, "Metinis įvertinimas"}, {1, semesterOfLesson1}}));

    // The consultation (grade 8 history) has two semester types, two of its types share a name.
    const int consultation = IntValue("SELECT ID FROM pam_faktas WHERE UzsiemimoTipasID = 2 AND MokytojoID = 3");
    const int semesterPass = IntValue("SELECT ID FROM pazymiai_tipai WHERE Pavadinimas = 'Įskaita' AND Tipas = 'S'");
    const int annualPass = IntValue("SELECT ID FROM pazymiai_tipai WHERE Pavadinimas = 'Įskaita' AND Tipas = 'M'");
    // A lambda, so that `Lng` is read again after the language file changes below.
    const auto expected = [&] {
        // Two types named alike are told apart by a mark: `Lng(670)` on the annual one and
        // `Lng(669)` on the semester one.
        return Rows({{annualPass, QStringLiteral("Įskaita (") + Lng(670) + ")"},
                     {2, "Metinis įvertinimas"},
                     {semesterPass, QStringLiteral("Įskaita (") + Lng(669) + ")"},
                     {1, "Pusmečio įvertinimas"}});
    };
    TDataNuoIki_ForPazTipai byLesson(nullptr, consultation);
    EXPECT_EQ(RowsOf(byLesson.GetSql_1()), expected());

    // Without a lesson every type is listed, unmarked and under its own name.
    TDataNuoIki_ForPazTipai all(nullptr, 0);
    const Rows allTypes = RowsOf(all.GetSql_1());
    const std::set<Row> plain(allTypes.begin(), allTypes.end());
    for (const Row& row : Rows({{1, "Pusmečio įvertinimas"},
                                {2, "Metinis įvertinimas"},
                                {semesterPass, QStringLiteral("Įskaita")},
                                {annualPass, QStringLiteral("Įskaita")}}))
        EXPECT_TRUE(plain.count(row)) << "without a lesson every type, unmarked: " << row.Text.toStdString();

    // The marks come from the language and go into the statement as texts.
    testenv::ProgramFolder folder;
    // The marks hold a quote and a backslash, in the language file's own escaping.
    folder.Write("Lng/QUOTES.lang", "669=pus'mečio \\\n670=me\\\\'tinis\n");
    ASSERT_TRUE(StartLanguageEngine("QUOTES.lang"));
    // Confirms the file was read as intended, before the statement is tested with it.
    EXPECT_EQ(Lng(669), QStringLiteral("pus'mečio \\"));
    // The statement must still yield the marked names exactly, with the marks carried as texts.
    EXPECT_EQ(RowsOf(byLesson.GetSql_1()), expected());
    // Stopped here so that the later tests do not see this language.
    StopLanguageEngine();
}

TEST_F(Adapters, EventTypesWithTheirPoints) {
    TDataNuoIki_ForIvykiaiTipai adapter(nullptr);
    const Rows rows = RowsOf(adapter.GetSql_1());
    EXPECT_EQ(static_cast<int>(rows.size()), IntValue("SELECT COUNT(*) FROM ivykiai"));
    const std::set<Row> listed(rows.begin(), rows.end());
    // Each row text is the event name followed by its points in brackets.
    EXPECT_TRUE(listed.count({1, "Trukdė pamokoje [-1]"}));
    EXPECT_TRUE(listed.count({5, "Aktyviai dirbo pamokoje [1]"}));
    ASSERT_TRUE(Root("UPDATE ivykiai SET Pavadinimas = '' WHERE ID = 6;"));
    // An event without a name is shown as "-ID:" plus its ID and "-".
    EXPECT_TRUE(Texts(RowsOf(adapter.GetSql_1())).count("-ID:6- [1]")) << "an event without a name";
    // Restores the name for the tests that follow.
    ASSERT_TRUE(Root("UPDATE ivykiai SET Pavadinimas = 'Padėjo draugui' WHERE ID = 6;"));
}

}  // namespace
