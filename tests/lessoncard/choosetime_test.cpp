// The lesson-time dialog's rule for a teacher's own times, without a server.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTimeEdit>

#include "core/texts/MessageBoxSeam.h"
#include "lessoncard/Fchoosetime.h"

namespace {

// Formats the times for the trace label, for example 08:10-08:50.
QString Hhnn(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm"));
}

// From 08:00 to 08:45 an own time may touch both lesson ends, but it must start strictly before it
// ends and stay inside: 08:00-08:00, 08:45-08:50 and 07:00-08:00 fail.
TEST(ChooseTime, AnOwnTimeLiesWithinTheLessonAndMayTouchBothItsEnds) {
    MessageBoxSeam::InterceptScope seam;
    const TDateTime lessonStart = TDateTime::FromTime(QTime(8, 0));
    const TDateTime lessonEnd = TDateTime::FromTime(QTime(8, 45));
    const struct {
        QTime from, to;
        bool valid;
    } cases[] = {
        {QTime(8, 0), QTime(8, 45), true},   {QTime(8, 10), QTime(8, 30), true},  {QTime(8, 0), QTime(8, 0), false},
        {QTime(8, 30), QTime(8, 20), false}, {QTime(7, 55), QTime(8, 30), false}, {QTime(8, 10), QTime(8, 50), false},
        {QTime(8, 45), QTime(8, 50), false}, {QTime(7, 0), QTime(8, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Hhnn(c.from).toStdString() + "-" + Hhnn(c.to).toStdString());
        TChooseTime dialog(nullptr);
        dialog.SetTimeLimits(lessonStart, lessonEnd);
        // A first argument of false selects an own time; the main time below passes true.
        dialog.SetTimes(false, TDateTime::FromTime(c.from), TDateTime::FromTime(c.to));
        EXPECT_EQ(dialog.ValidateLessonTime(), c.valid);
        // Confirming a valid time shows nothing and keeps both times; an invalid one shows exactly
        // one message, "457" of kind 1, and leaves the dialog unconfirmed.
        dialog.TntButton1Click();
        EXPECT_EQ(dialog.IsConfirmed(), c.valid);
        const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::TakeShown();
        if (c.valid) {
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_EQ(dialog.GetTimeFrom().Time(), c.from);
            EXPECT_EQ(dialog.GetTimeTo().Time(), c.to);
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].Text, "457");
            EXPECT_EQ(shown[0].Kind, 1);
        }
    }

    // The main time is valid whatever the pickers hold, and gives no times of its own; without
    // limits only the order counts.
    TChooseTime mainTime(nullptr);
    // A new dialog starts on the main time with the end picker disabled.
    EXPECT_TRUE(mainTime.TntCheckBox1->isChecked());
    EXPECT_FALSE(mainTime.EdLaikasIki->isEnabled());
    mainTime.SetTimeLimits(lessonStart, lessonEnd);
    // 07:00-06:00 is both reversed and outside the limits, yet the main time still validates and
    // both getters return 0.0.
    mainTime.SetTimes(true, TDateTime::FromTime(QTime(7, 0)), TDateTime::FromTime(QTime(6, 0)));
    EXPECT_TRUE(mainTime.ValidateLessonTime());
    EXPECT_EQ(mainTime.GetTimeFrom().Val(), 0.0);
    EXPECT_EQ(mainTime.GetTimeTo().Val(), 0.0);
    TChooseTime unlimited(nullptr);
    // With no limits set, 07:00-07:30 passes even though it lies before the lesson used above.
    unlimited.SetTimes(false, TDateTime::FromTime(QTime(7, 0)), TDateTime::FromTime(QTime(7, 30)));
    EXPECT_TRUE(unlimited.ValidateLessonTime());
}

}  // namespace
