#pragma once
// The options of the personal timetable report: one week, or several weeks from a start date that
// lies within the timetable's validity. The caller reads IsMultiple and StartDate after an OK.
//
//   TRptAsmeninisTvark options(this, validFrom, validTo);
//   options.Place(x(), y());
//   options.SetReport([&] { return Request(options.IsMultiple(), options.StartDate()); });  // true: made
//   options.ShowModal();   // closes once the report is made
#include <QDialog>
#include <QString>

#include "core/controls/Reportoptionsdialog.h"
#include "lesson/Cardservices.h"
#include "platform/DateTime.h"

class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class TRptAsmeninisTvark : public TReportOptionsDialog, public TAbsTimetableReportOptions {
    Q_OBJECT
public:
    TRptAsmeninisTvark(QWidget* owner, TDateTime validFrom, TDateTime validTo);
    ~TRptAsmeninisTvark() override;

    void Place(int left, int top) override;
    void SetReport(std::function<bool()> makeReport) override;
    int ShowModal() override;
    bool IsMultiple() const override;
    TDateTime StartDate() const override;

    // Bounds the start date by the validity; it starts at today when today lies within it, and
    // at the first valid day otherwise.
    void SetValidity(TDateTime validFrom, TDateTime validTo);
    void UpdateInfoLabel();
    void UpdatePeriodPanel();  // the start date is asked for several weeks only

    void rdOneClick();
    void rdMultipleClick();
    void AdvDateTimePicker1Change();

    QRadioButton* rdOne = nullptr;
    QRadioButton* rdMultiple = nullptr;
    QFrame* panel1 = nullptr;
    QLabel* lbTvParinktas = nullptr;
    QLabel* lbTvRodytiNuo = nullptr;
    QDateEdit* AdvDateTimePicker1 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    QString TextPeriod;    // 605
    QString TextFrom;      // 606
    QString TextTo;        // 607
    QString TextShowFrom;  // 608
};
