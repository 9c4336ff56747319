/*
 * Shows a small modal dialog that asks either for the lesson's main time (the ticked box) or for
 * its own start and end, picked in hours and minutes. Two hidden pickers hold the limits that
 * SetTimeLimits sets. Limits are checked only after that call. SetTimes fills the visible pickers
 * and the box and then applies the box's state. The OK handler validates before it sets Confirmed
 * and accepts. The getters read the pickers only while the box is clear.
 */
#include "lessoncard/Fchoosetime.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

#include "core/controls/Dialogkeys.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "platform/FormLayout.h"

namespace {

using FormLayout::Make;

// The pickers show hours and minutes: they hold nothing finer, so what is compared is what shows.
QTime ToMinutes(TDateTime value) {
    const QTime time = value.Time();
    return QTime(time.hour(), time.minute());
}

TDateTime TimeOf(const QTimeEdit* picker) {
    return TDateTime::FromTime(picker->time());
}

}  // namespace

TChooseTime::TChooseTime(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ChooseTime"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(258, 118);

    TntLabel1 = Make<QLabel>(this, "TntLabel1", 16, 12, 226, 16);
    EdLaikasNuo = Make<QTimeEdit>(this, "EdLaikasNuo", 16, 32, 60, 22);
    EdLaikasIki = Make<QTimeEdit>(this, "EdLaikasIki", 84, 32, 60, 22);
    TntCheckBox1 = Make<QCheckBox>(this, "TntCheckBox1", 16, 60, 226, 18);
    TntButton1 = Make<QPushButton>(this, "TntButton1", 167, 84, 75, 25);
    minTime = Make<QTimeEdit>(this, "minTime", 160, 32, 40, 22);
    maxTime = Make<QTimeEdit>(this, "maxTime", 200, 32, 40, 22);
    // Every picker starts at the current minute, including the hidden limit pickers, which are
    // ignored until SetTimeLimits sets LimitsOn.
    const QTime now = ToMinutes(TDateTime::Now());
    for (QTimeEdit* picker : {EdLaikasNuo, EdLaikasIki, minTime, maxTime}) {
        picker->setDisplayFormat(QStringLiteral("HH:mm"));
        picker->setTime(now);
    }
    minTime->hide();
    maxTime->hide();
    TntCheckBox1->setChecked(true);

    setWindowTitle(Lng(788));
    TntLabel1->setText(Lng(788));
    TntCheckBox1->setText(Lng(789));
    TntButton1->setText(Lng(51));

    connect(TntCheckBox1, &QCheckBox::clicked, this, &TChooseTime::TntCheckBox1Click);
    connect(TntButton1, &QPushButton::clicked, this, &TChooseTime::TntButton1Click);
    // Called directly because setChecked emits no clicked signal; this disables the pickers to
    // match the ticked box.
    TntCheckBox1Click();
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this);
}

void TChooseTime::SetTimeLimits(TDateTime min, TDateTime max) {
    minTime->setTime(ToMinutes(min));
    maxTime->setTime(ToMinutes(max));
    LimitsOn = true;
}

void TChooseTime::SetTimes(bool useMainTime, TDateTime from, TDateTime to) {
    EdLaikasNuo->setTime(ToMinutes(from));
    EdLaikasIki->setTime(ToMinutes(to));
    TntCheckBox1->setChecked(useMainTime);
    // Same reason: a programmatic setChecked runs no handler, so the pickers' enabled state is set
    // here.
    TntCheckBox1Click();
}

bool TChooseTime::ValidateLessonTime() {
    if (TntCheckBox1->isChecked()) return true;
    const QTime from = EdLaikasNuo->time();
    const QTime to = EdLaikasIki->time();
    // Equal times are refused as an empty span.
    if (from >= to) return false;
    if (LimitsOn) {
        const QTime min = minTime->time();
        const QTime max = maxTime->time();
        // With limits 08:00–08:45, 08:00–08:45 passes, while 07:55–08:30 fails on from < min and
        // 08:10–08:50 fails on to > max.
        if (from < min || to <= min || from >= max || to > max) return false;
    }
    return true;
}

TDateTime TChooseTime::GetTimeFrom() const {
    // TDateTime(0) stands for the main time, so callers test for zero, not a real time.
    return TntCheckBox1->isChecked() ? TDateTime(0) : TimeOf(EdLaikasNuo);
}

TDateTime TChooseTime::GetTimeTo() const {
    return TntCheckBox1->isChecked() ? TDateTime(0) : TimeOf(EdLaikasIki);
}

void TChooseTime::TntButton1Click() {
    if (!ValidateLessonTime()) {
        Global::RodytiZinute(this, Lng(457), Zinute::Error);
        return;
    }
    // Set before accept() so IsConfirmed() reads true once exec() returns.
    Confirmed = true;
    accept();
}

void TChooseTime::TntCheckBox1Click() {
    const bool own = !TntCheckBox1->isChecked();
    EdLaikasNuo->setEnabled(own);
    EdLaikasIki->setEnabled(own);
}
