// The fixed-point formatter that the grade book's averages and sums use, and the reading of a stored
// colour number that the grade book's dates and justification codes share.
#include <gtest/gtest.h>

#include <QLocale>

#include "core/GlobalFormats.h"

namespace {

TEST(FixedPointFormat, RoundsToTheDecimalsWithTheGivenSeparatorAndTurnsScientificPastThePrecision) {
    struct Case {
        double Value;
        int Precision;
        int Decimals;
        const char* Point;
        const char* Comma;
    };
    const Case cases[] = {
        {0, 3, 2, "0.00", "0,00"},
        {8.5, 3, 2, "8.50", "8,50"},
        {7.333333, 3, 2, "7.33", "7,33"},
        {9.996, 3, 2, "10.00", "10,00"},          // rounding carries into the integer part
        {999.994, 3, 2, "999.99", "999,99"},      // three integer digits still fit precision 3
        {1000, 3, 2, "1.00E+03", "1,00E+03"},     // four do not
        {999.996, 3, 2, "1.00E+03", "1,00E+03"},  // nor do they after rounding
        {27, 10, 0, "27", "27"},
        {27.5, 10, 2, "27.50", "27,50"},
        {1234567.5, 10, 2, "1234567.50", "1234567,50"},  // no thousands separator
        {-8.25, 3, 2, "-8.25", "-8,25"},                 // the sign is no digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Point);
        EXPECT_EQ(Global::FloatToStrF(c.Value, c.Precision, c.Decimals, QLatin1Char('.')), QLatin1String(c.Point));
        EXPECT_EQ(Global::FloatToStrF(c.Value, c.Precision, c.Decimals, QLatin1Char(',')), QLatin1String(c.Comma));
    }
}

TEST(FixedPointFormat, WithoutASeparatorTheUsersOwnIsUsed) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Lithuanian, QLocale::Lithuania));
    EXPECT_EQ(Global::FloatToStrF(8.5, 3, 2), QStringLiteral("8,50"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(Global::FloatToStrF(8.5, 3, 2), QStringLiteral("8.50"));
    QLocale::setDefault(before);
}

TEST(StoredColour, TheLow24BitsGiveTheColourWhetherStoredSignedUnsignedOrWithoutAlpha) {
    const struct {
        const char* Stored;
        const char* Html;
    } cases[] = {
        {"4294901760", "#ff0000"},  // 0xFFFF0000 as INT UNSIGNED
        {"-65536", "#ff0000"},      // the same 32 bits read signed
        {"4278255360", "#00ff00"},  // 0xFF00FF00
        {"255", "#0000ff"},         // no alpha byte: the same rule
        {"33023", "#0080ff"},      {"0", "#000000"}, {"", "#000000"}, {"blue", "#000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        EXPECT_EQ(Global::HtmlColorText("x", QLatin1String(c.Stored), false),
                  QStringLiteral("<font COLOR = \"") + QLatin1String(c.Html) + QStringLiteral("\">x</font>"));
    }
    EXPECT_EQ(Global::ColorNumber("4294901760"), Global::ColorNumber("-65536"));
}

}  // namespace
