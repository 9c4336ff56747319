// Typed values inside a "|||"-joined parameter text: no value can add a separator.
#include <gtest/gtest.h>

#include <QStringList>

#include "core/services/QZTReportServerServiceWSDL.h"

namespace {

const QString Broken = QString(QChar(0x00A6));

TEST(ReportParameterText, EveryBarBecomesABrokenBarAndNothingElseChanges) {
    const struct {
        const char* What;
        QString Value;
        QString Expected;
    } cases[] = {
        {"separator inside", "a|||b", "a" + Broken.repeated(3) + "b"},
        {"single bars", "|x|y|", Broken + "x" + Broken + "y" + Broken},
        {"no bar", QString::fromUtf8("Žalgiris ¦ 'x' \r\n"), QString::fromUtf8("Žalgiris ¦ 'x' \r\n")},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(ReportParameterText(c.Value), c.Expected);
    }
}

TEST(ReportParameterText, TwoValuesWithBarsAtTheirJoinStayTwoValues) {
    // Joined as typed, "a||" and "|b" would give "a|||||b": three values, the middle one "|".
    const QString joined = ReportParameterText("a||") + "|||" + ReportParameterText("|b");
    const QStringList values = joined.split("|||");
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0], "a" + Broken + Broken);
    EXPECT_EQ(values[1], Broken + "b");
}

}  // namespace
