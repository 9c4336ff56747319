#pragma once
// The details of a safety briefing for the safety-briefings report: the briefing's date, the
// date and number of the order behind it, its short contents, the organiser and whether the
// report server is to keep the data in the register. Nothing is checked; the members are filled
// by the create button only, and the dialog stays Cancelled when closed any other way.
//
// With the register box ticked the create button stores what was typed in the register: the
// close box then asks before it drops a text or date given (the one shared question); Taip runs
// the create button, Atšaukti keeps the dialog. Esc keeps the dialog open.
//
// The report itself is asked for from the create button, the dialog still open (MakeReport,
// TReportOptionsDialog): when it cannot be made the dialog stays with everything typed, Cancelled
// again.
//
//   TFSaugosInstruktazas briefing(this);
//   briefing.MakeReport = [&] { return Request(briefing.BriefingDate, briefing.Contents, ...); };
//   briefing.exec();
#include <QDialog>
#include <QString>
#include "core/controls/Reportoptionsdialog.h"

#include "core/controls/Unsavedtext.h"
#include "platform/DateTime.h"

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFSaugosInstruktazas : public TReportOptionsDialog {
    Q_OBJECT
public:
    explicit TFSaugosInstruktazas(QWidget* owner);
    ~TFSaugosInstruktazas() override;

    void TntButton1Click();  // create the report

    TDateTime BriefingDate;  // cleared (0) until the create button
    TDateTime OrderDate;
    QString OrderNumber;
    QString Contents;  // line breaks as CR LF
    QString OrganiserFirstName;
    QString OrganiserLastName;
    QString OrganiserPosition;
    bool SaveToRegister = false;
    bool Cancelled = true;

    QLabel* TntLabel1 = nullptr;  // the bold title over the briefing's date
    QLabel* TntLabel2 = nullptr;
    QLabel* TntLabel3 = nullptr;
    QLabel* TntLabel4 = nullptr;
    QLabel* TntLabel5 = nullptr;
    QLabel* TntLabel6 = nullptr;
    QDateTimeEdit* DateTimePickerDate = nullptr;
    QDateTimeEdit* DateTimePickerIsakDate = nullptr;
    QLineEdit* EdIsakNr = nullptr;
    QPlainTextEdit* MemoTurinys = nullptr;
    QLineEdit* EdVardas = nullptr;
    QLineEdit* EdPavarde = nullptr;
    QLineEdit* EdPareigos = nullptr;
    QCheckBox* TntCheckBoxSaugoti = nullptr;
    QPushButton* TntButton1 = nullptr;

    // A text or date given that the create button, with the register box ticked, would store,
    // and the button not pressed yet.
    bool HoldsUnsavedText() const;

protected:
    // The close box comes here (Esc keeps the dialog open): asks first while HoldsUnsavedText.
    void reject() override;

private:
    // What the create button hands over to be stored: the two dates and the five texts.
    UnsavedText::Boxes Typing;
    UnsavedText::Keeper Unsaved{this,
                                {
                                    .Typed = [this] { return HoldsUnsavedText(); },
                                    .Save =
                                        [this] {
                                            TntButton1Click();
                                            return !Cancelled;
                                        },
                                }};
};
