// The term-grade sheet's all-grades cell and where the term-grade popup opens, without a server.
#include <gtest/gtest.h>

#include "core/GlobalFormats.h"
#include "lesson/Fsvarstykleschar2.h"
#include "lesson/Tlessongrid4.h"

namespace {

QString Font(const QString& grade, const QString& colour) {
    return Global::HtmlColorText(grade, colour, false);
}

// Each case pairs a comma-separated grade list with a colour list and expects FormatPazymiaiVisi
// to return markup with one font tag per grade, joined by ", " and broken with "<br/>" before a
// line would pass 30 characters.
TEST(TermGradesCell, GradesGoInTheirColoursAndWrapBeforePassingThirtyCharacters) {
    QString ten, tenColours, tenExpected;
    for (int i = 0; i < 10; ++i) {
        // Builds "10,11,...,19": ten grades of two characters each, so the line-length arithmetic
        // in the expected text stays simple.
        ten += (i ? "," : "") + QStringLiteral("1%1").arg(i);
        tenColours += (i ? "," : "") + QStringLiteral("255");
        // Eight grades of two characters and seven ", " fill exactly 30; the ninth opens a line.
        tenExpected += (i == 0 ? "" : i == 8 ? "<br/>" : ", ") + Font(QStringLiteral("1%1").arg(i), "255");
    }
    // One grade of 31 characters is already over the 30-character line, so the expected text opens
    // with "<br/>" even before the first grade, and the following "5" starts a new line of its
    // own.
    const QString longGrade(31, QLatin1Char('x'));
    struct Case {
        const char* name;
        QString grades;
        QString colours;
        QString expected;
    };
    const Case cases[] = {
        {"two grades", "9, 10", "0,16711680", R"(<font COLOR = "#000000">9</font>, <font COLOR = "#ff0000">10</font>)"},
        {"more grades than colours: unchanged", "9, 8,,7", "0,0", "9, 8,,7"},
        {"ten grades of two characters", ten, tenColours, tenExpected},
        {"a first grade longer than a line", longGrade + ",5", "0,0",
         "<br/>" + Font(longGrade, "0") + "<br/>" + Font("5", "0")},
        {"nothing", "", "", ""},
    };
    // The case name is streamed into each failure, so a failing row names itself.
    for (const Case& c : cases) EXPECT_EQ(TLessonGrid4::FormatPazymiaiVisi(c.grades, c.colours), c.expected) << c.name;
}
TEST(TermGradesCell, GradeTextsAreEscapedInsideTheMarkup) {
    EXPECT_EQ(TLessonGrid4::FormatPazymiaiVisi("<5,a&b", "0,0"), Font("&lt;5", "0") + ", " + Font("a&amp;b", "0"));
    // With an empty colour list no font tags are added, but the text is still escaped.
    EXPECT_EQ(TLessonGrid4::FormatPazymiaiVisi("<b>5</b>", ""), "&lt;b&gt;5&lt;/b&gt;");
}

// The popup's top-left goes 10 pixels right and 6 below the pointer. It is shifted back inside the
// work area when it would overflow: at (100, 960), 960 + 6 + 50 passes 984, so y becomes 984 - 50
// = 934; at (1000, 200), 1010 + 452 passes 1280, so x becomes 1280 - 452 = 828.
TEST(TermPopupPlacement, ThePopupOpensBesideThePointerInsideTheWorkArea) {
    const QRect workArea(0, 0, 1280, 984);
    const QSize size(452, 50);
    struct Case {
        const char* name;
        QPoint cursor;
        QPoint expected;
    };
    const Case cases[] = {
        {"below right of the pointer", {100, 200}, {110, 206}},
        {"pulled up to the bottom", {100, 960}, {110, 934}},
        {"pulled left to the right edge", {1000, 200}, {828, 206}},
        {"a second screen to the right", {1400, 200}, {1410, 206}},
    };
    for (const Case& c : cases) {
        // A pointer at x 1280 or beyond is given a work area of the same size moved one screen to
        // the right, so (1410, 206) fits without a shift.
        const QRect area = c.cursor.x() >= 1280 ? workArea.translated(1280, 0) : workArea;
        EXPECT_EQ(TTFSvarstyklesChar2::PopupPosition(c.cursor, size, area), c.expected) << c.name;
    }
}

}  // namespace
