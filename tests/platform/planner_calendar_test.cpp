// The month calendar with day markers: markers kept and drawn per day in the order added,
// weekends in red, the user's choice of a day reported and the program's own move not.
#include "platform/PlannerCalendar.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextCharFormat>

namespace {

// Leftmost x of a pixel of the colour, -1 when none is drawn.
int LeftmostOf(const QImage& image, const QColor& color) {
    // Scans column by column, so the first exact match found has the smallest x.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == color) return x;
    return -1;
}

TEST(PlannerCalendar, MarkersStayInTheirOrderPerDayAndAreDrawnSideBySide) {
    TPlannerCalendar calendar;
    calendar.resize(420, 260);
    const QDate day(2025, 3, 12);  // a Wednesday
    // SetDate shows March 2025, so markers on the 12th and 13th fall on visible cells.
    calendar.SetDate(day);
    const QColor first(0x12, 0x34, 0x56), second(0x65, 0x43, 0x21), other(0x21, 0x87, 0x65);
    calendar.AddMarker(day, first);
    calendar.AddMarker(day, second);
    calendar.AddMarker(day.addDays(1), first);
    EXPECT_EQ(calendar.Markers(day), (QList<QColor>{first, second}));
    EXPECT_EQ(calendar.Markers(day.addDays(1)), QList<QColor>{first});
    EXPECT_TRUE(calendar.Markers(day.addDays(2)).isEmpty());
    // The days are listed in the order their first marker was added; here that is also date order.
    EXPECT_EQ(calendar.MarkedDays(), (QList<QDate>{day, day.addDays(1)}));

    calendar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
    const QImage shown = calendar.grab().toImage();
    const int firstX = LeftmostOf(shown, first), secondX = LeftmostOf(shown, second);
    ASSERT_GE(firstX, 0);
    ASSERT_GE(secondX, 0);
    EXPECT_LT(firstX, secondX) << "the first marker added is drawn first";
    // "other" is never added as a marker, so none of its pixels may appear anywhere in the grab.
    EXPECT_EQ(LeftmostOf(shown, other), -1);

    calendar.ClearMarkers();
    EXPECT_TRUE(calendar.MarkedDays().isEmpty());
    // Clearing removes both the stored markers and their drawing.
    EXPECT_EQ(LeftmostOf(calendar.grab().toImage(), first), -1);

    // Saturday and Sunday are shown in red, while weekdays such as Friday are not.
    EXPECT_EQ(calendar.weekdayTextFormat(Qt::Saturday).foreground().color(), QColor(Qt::red));
    EXPECT_EQ(calendar.weekdayTextFormat(Qt::Sunday).foreground().color(), QColor(Qt::red));
    EXPECT_NE(calendar.weekdayTextFormat(Qt::Friday).foreground().color(), QColor(Qt::red));
}

TEST(PlannerCalendar, TheUsersChoiceOfADayIsReportedAndTheProgramsMoveIsNot) {
    TPlannerCalendar calendar;
    QSignalSpy chosen(&calendar, &TPlannerCalendar::DaySelect);
    calendar.SetDate(QDate(2025, 3, 12));
    EXPECT_EQ(calendar.selectedDate(), QDate(2025, 3, 12));
    EXPECT_EQ(chosen.count(), 0);
    calendar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
    auto* days = calendar.findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    days->setFocus();
    // The Right arrow moves the selection from the 12th to the 13th, and this counts as the user's
    // choice.
    QTest::keyClick(days, Qt::Key_Right);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toDate(), QDate(2025, 3, 13));

    // Clicks: another day once, the chosen day again once more.
    const auto cellOf = [days](int dayNumber) {
        const QAbstractItemModel* model = days->model();
        for (int row = 0; row < model->rowCount(); ++row)
            for (int col = 0; col < model->columnCount(); ++col)
                if (model->index(row, col).data().toString() == QString::number(dayNumber))
                    return days->visualRect(model->index(row, col)).center();
        return QPoint(-1, -1);
    };
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, cellOf(12));
    // The first click moves back from the 13th to the 12th. The second click lands on the day
    // already chosen and is still reported, giving three reports in all.
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, cellOf(12));
    ASSERT_EQ(chosen.count(), 3);
    EXPECT_EQ(chosen.at(1).at(0).toDate(), QDate(2025, 3, 12));
    EXPECT_EQ(chosen.at(2).at(0).toDate(), QDate(2025, 3, 12));
}

}  // namespace
