#pragma once
// The lesson-time dialog: asks for an additional teacher's own start and end within the lesson's
// time, or for the lesson's main time (the box, ticked at first). The lesson card makes one per
// question, shows it modally and reads the answer:
//
//   TChooseTime dialog(card);
//   dialog.SetTimeLimits(lessonStart, lessonEnd);
//   dialog.SetTimes(false, proposedFrom, proposedTo);
//   dialog.exec();
//   if (dialog.IsConfirmed()) store(dialog.GetTimeFrom(), dialog.GetTimeTo());  // 0 = main time
//
// OK closes it only for a valid answer: with limits, min <= from < to <= max, so the teacher's
// time lies within the lesson's and may touch both its ends; otherwise text 457 is shown and the
// dialog stays open. Closed any other way it is not confirmed.
#include <QDialog>

#include "platform/DateTime.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimeEdit;

class TChooseTime : public QDialog {
    Q_OBJECT
public:
    explicit TChooseTime(QWidget* owner);

    void SetTimeLimits(TDateTime min, TDateTime max);
    // The proposed times, and whether the lesson's main time is meant (the box).
    void SetTimes(bool useMainTime, TDateTime from, TDateTime to);
    bool ValidateLessonTime();
    bool IsConfirmed() const { return Confirmed; }
    // The chosen times of day; 0 while the box is ticked.
    TDateTime GetTimeFrom() const;
    TDateTime GetTimeTo() const;

    // Handlers.
    void TntButton1Click();    // OK
    void TntCheckBox1Click();  // the time pickers take input only while the box is clear

    QLabel* TntLabel1 = nullptr;
    QTimeEdit* EdLaikasNuo = nullptr;
    QTimeEdit* EdLaikasIki = nullptr;
    QCheckBox* TntCheckBox1 = nullptr;
    QPushButton* TntButton1 = nullptr;
    QTimeEdit* minTime = nullptr;  // the limits; never shown
    QTimeEdit* maxTime = nullptr;

private:
    bool LimitsOn = false;
    bool Confirmed = false;
};
