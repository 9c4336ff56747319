#pragma once
// A report's option dialog that stays open until its report is made. The caller gives the
// request before the modal run; the dialog's accept (its OK or create button) runs it while the
// dialog is still shown, and the dialog closes only once the report was made. A report that
// cannot be made (the report server unreachable) has told the teacher, over the dialog, and the
// dialog stays open with everything typed or chosen in it, to try again or to close.
//
//   TFSaugosInstruktazas briefing(this);
//   briefing.MakeReport = [&] { return RequestBriefing(briefing, &briefing); };  // true: made
//   briefing.exec();
//
// Without MakeReport the dialog closes on accept as any dialog does and the caller reads it
// afterwards. The dialogs once closed before their request: a failed report took the typing with
// it, to be typed again.
#include <QDialog>
#include <functional>

class TReportOptionsDialog : public QDialog {
public:
    using QDialog::QDialog;

    // The report with what the dialog holds now; true when it was made. It tells the teacher
    // itself why it was not (the dialog is the parent to show it over).
    std::function<bool()> MakeReport;

    // The last accept ran MakeReport and the report was not made: the dialog stays open.
    bool ReportRefused() const { return Refused; }

protected:
    void done(int result) override;

private:
    bool Refused = false;
    bool Requesting = false;  // a request under way: a second accept waits for its answer
};
