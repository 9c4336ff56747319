// What needs no server of the target classes and the display names: reading a class-and-group
// list, the exact text of the name expressions, and the names of the verbal evaluation levels.
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "core/Klasesconfig.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/Lng.h"
#include "support/ProgramFolder.h"

namespace {

TEST(ParseClassGroupList, SplitsClassesAndGroupsAndRejectsMalformedLists) {
    struct Case {
        const char* List;
        bool Valid;
        QList<int> Classes;
        QList<int> Groups;
    };
    // Empty items between commas are skipped, duplicates are kept in order, and a space after the
    // letter is read, but a leading or trailing space, a lower-case letter, zero, a sign, trailing
    // letters and a number too big for int make the list invalid.
    const Case cases[] = {
        {"K12,,G7,", true, {12}, {7}},
        {"", true, {}, {}},
        {",", true, {}, {}},
        {"G5,K1,G5,K2", true, {1, 2}, {5, 5}},
        {"K 12", true, {12}, {}},
        {"X3", false, {}, {}},
        {"K0", false, {}, {}},
        {"K12,X3", false, {}, {}},
        {" K12", false, {}, {}},
        {"k12", false, {}, {}},
        {"K12 ", false, {}, {}},
        {"K", false, {}, {}},
        {"K-3", false, {}, {}},
        {"K1x", false, {}, {}},
        {"K99999999999", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.List);
        // The pre-filled lists show that both outputs are emptied first, and that an invalid list
        // leaves them empty rather than partly filled.
        QList<int> classes = {99};  // left overs of an earlier call
        QList<int> groups = {98};
        EXPECT_EQ(ParseClassGroupList(classes, groups, QString::fromLatin1(c.List)), c.Valid);
        EXPECT_EQ(classes, c.Classes);
        EXPECT_EQ(groups, c.Groups);
    }
}

TEST(NameExpressionTexts, HaveTheirExactTextAndFollowTheAlias) {
    // The alias is pasted before each column, the names are chosen in the same order as in the
    // SELECT test, and the result is cut to CHAR(100).
    EXPECT_EQ(Global::MokinysName(QStringLiteral("m.")),
              QStringLiteral("Convert(IF(m.ID IS NULL, '', IF(m.Pavarde = '' AND m.Vardas = '', IF(m.MokinioKodas = "
                             "'', Concat('-ID:', m.ID, '-'), m.MokinioKodas), Concat(m.Pavarde, IF(m.Pavarde = '', "
                             "'', IF(m.Vardas = '', '', ' ')), m.Vardas))), CHAR(100))"));
    const QString teacher = QStringLiteral(
        "CONVERT(IF(d.ID IS NULL, '', IF(d.Pavarde = '' AND d.Vardas = '', IF(d.Trumpinys = '', Concat('-ID:', d.ID, "
        "'-'), d.Trumpinys), Concat(d.Pavarde, IF(d.Pavarde = '', '', IF(d.Vardas = '', '', ' ')), d.Vardas, "
        "IF(d.Trumpinys = '', '', Concat(' [', d.Trumpinys, ']'))))), CHAR(110))");
    EXPECT_EQ(Global::MokytojasName(QStringLiteral("d.")), teacher);
    EXPECT_EQ(Global::MokytojasName(QStringLiteral("m2.")),
              QString(teacher).replace(QStringLiteral("d."), QStringLiteral("m2.")));
    // No column may keep a hard-coded "d." prefix.
    EXPECT_FALSE(Global::MokytojasName(QStringLiteral("m2.")).contains(QStringLiteral("d.")));
    EXPECT_EQ(Global::DisciplinaName(QStringLiteral("d.")),
              QStringLiteral("CONVERT(IF(d.ID IS NULL, '', IF(d.Pavadinimas = '' AND d.Kodas = '', IF(d.Pavadinimas2 "
                             "= '', Concat('-ID:', d.ID, '-'), d.Pavadinimas2), IF(d.Pavadinimas = '', "
                             "IF(d.Pavadinimas2 = '', d.Kodas, d.Pavadinimas2), d.Pavadinimas))), CHAR(60))"));
}

TEST(VertinimoLygisName, NamesLevelsZeroToFourAndDashesTheRest) {
    const testenv::ProgramFolder folder;
    // The level names come from the language file, so the engine must start on EN-GB.lang.
    ASSERT_TRUE(StartLanguageEngine(QStringLiteral("EN-GB.lang")));
    const QStringList names = {Global::VertinimoLygisName(0), Global::VertinimoLygisName(1),
                               Global::VertinimoLygisName(2), Global::VertinimoLygisName(3),
                               Global::VertinimoLygisName(4)};
    for (int level = 0; level <= 4; ++level) {
        // Level n is language text 493 + n, so level 0 is 493 and level 4 is 497.
        EXPECT_EQ(names[level], Lng(493 + level));
        // A text equal to its own number counts as missing from the language file.
        EXPECT_NE(names[level], QString::number(493 + level)) << "text missing from the language file";
    }
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size()) << "levels must differ";
    EXPECT_EQ(Global::VertinimoLygisName(5), QStringLiteral("-"));
    // -1 cast to unsigned is the largest unsigned value, still above 4, so it too gets "-".
    EXPECT_EQ(Global::VertinimoLygisName(static_cast<unsigned int>(-1)), QStringLiteral("-"));
    // The engine is stopped so later tests start without it.
    StopLanguageEngine();
}

}  // namespace
