// The rules that turn a sheet statement's row into what the card's sheets show, without a window
// or a server: the class or group of a row and the student's name with the register number.
#include <gtest/gtest.h>

#include "lessoncard/Vesmarsheetsql.h"

namespace {

std::array<QString, 13> SchoolNames() {
    std::array<QString, 13> names;
    for (int i = 0; i < 13; ++i) names[static_cast<size_t>(i)] = QStringLiteral("K%1").arg(i + 1);
    return names;
}

TEST(SheetRowGroup, TheTwoDigitPrefixNamesTheTargetClass) {
    struct Case {
        const char* text;
        bool ok;
        const char* name;
    } cases[] = {
        {"00", true, "Singly"},
        {"00 a (class)", true, "Singly"},  // added singly: the rest is dropped
        {"01 a (class)", true, "K1 a (class)"},
        {"09 - module (group)", true, "K9 - module (group)"},
        {"13 (class)", true, "K13 (class)"},
        {"14 a (class)", true, "14 a (class)"},  // no school name past 13: the number itself
        {"99 - x (group)", true, "99 - x (group)"},
        {"x9 a (class)", false, "unchanged"},
        {"", false, "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString name = QStringLiteral("unchanged");
        EXPECT_EQ(
            VesmarSheetSql::RowGroupName(QString::fromUtf8(c.text), SchoolNames(), QStringLiteral("Singly"), name),
            c.ok);
        EXPECT_EQ(name, QString::fromUtf8(c.name));
    }
}

TEST(SheetStudentName, TheRegisterNumberGoesInFrontWhenThereIsOne) {
    EXPECT_EQ(VesmarSheetSql::StudentDisplayName(QStringLiteral("Kasparavičius Lukas"), QStringLiteral("  7")),
              "  7. Kasparavičius Lukas");
    EXPECT_EQ(VesmarSheetSql::StudentDisplayName(QStringLiteral("Žvirblytė Kornelija"), QStringLiteral(" 12")),
              " 12. Žvirblytė Kornelija");
    EXPECT_EQ(VesmarSheetSql::StudentDisplayName(QStringLiteral("Naujokas Titas"), QString()), "Naujokas Titas");
}

TEST(TermSheetValues, NoCumulativeShowsEmptyAndAStepOneSumIsAWholeNumberOrADash) {
    EXPECT_EQ(VesmarSheetSql::CumulativeText(QStringLiteral("0,00")), "");
    EXPECT_EQ(VesmarSheetSql::CumulativeText(QStringLiteral("8,50")), "8,50");
    EXPECT_EQ(VesmarSheetSql::CumulativeText(QString()), "");
    const struct {
        const char* text;
        float value;
        const char* shown;
    } sums[] = {{"27.00", 27.0f, "27"}, {"1234.00", 1234.0f, "1234"}, {"0.00", 0.0f, "0"}, {"", 0.0f, "-"}};
    for (const auto& s : sums) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(VesmarSheetSql::StepOneSum(QString::fromUtf8(s.text), s.value), QString::fromUtf8(s.shown));
    }
}

}  // namespace
