#pragma once
// A date or a date range, asked before a report is requested or a lesson is made. Both pickers
// start at the range's ends and take no date outside it; moving the first one past the second
// brings the second along, while the second may be set before the first. The dates can be
// read after the modal run however it ended; Accepted tells whether it ended with OK.
//
//   TFormChooseDates dates(this, semesterStart, semesterEnd);
//   dates.exec();
//   if (dates.Accepted) Request(dates.DateFrom(), dates.DateTo());
//
// A caller asking for one date sets its own caption and Label1 text and hides
// TntDateTimePicker2.
#include <QDialog>
#include "core/controls/Reportoptionsdialog.h"

#include "platform/DateTime.h"

class QDateEdit;
class QLabel;
class QPushButton;

class TFormChooseDates : public TReportOptionsDialog {
    Q_OBJECT
public:
    TFormChooseDates(QWidget* owner, TDateTime lowerDate, TDateTime upperDate);
    ~TFormChooseDates() override;

    TDateTime DateFrom() const;
    TDateTime DateTo() const;

    void dateTimePicker_1_2_ValueChanged();  // the first picker changed
    void TntButtonOKClick();
    void TntButtonCancelClick();

    bool Accepted = false;  // true only after OK

    QLabel* Label1 = nullptr;
    QDateEdit* TntDateTimePicker1 = nullptr;
    QDateEdit* TntDateTimePicker2 = nullptr;
    QPushButton* TntButtonOK = nullptr;
    QPushButton* TntButtonCancel = nullptr;
};
