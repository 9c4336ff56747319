#pragma once
// The events dialog of one student: attaches an event occurrence of a chosen date (an incident,
// an award) to the student, with points and a note. It lists only the date's occurrences not yet
// attached to the student; the decision stored with the attachment is the event type's task text
// at that moment. An occurrence deleted meanwhile takes no attachment: the dialog says so, lists
// the date's occurrences anew and keeps the note.
//
//   TTIvykiai dialog(this, studentId, -1);   // or an occurrence to open on and preselect
//   dialog.exec();
//   dialog.ReleaseQuery();                   // every opener, before deleting it
//
// Its statements run through its own query on App().MainConnection.
#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

#include "core/GlobalLoaders.h"
#include "core/controls/Unsavedtext.h"
#include "lesson/Cardservices.h"
#include "platform/DateTime.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// One occurrence offered by the dialog, in combo order.
struct TIvykisAprasymas {
    int Index = 0;          // position in the combo and in the list
    int DefaultPoints = 0;  // the event type's BaluSkc
    int OccurrenceId = 0;   // ivykiai_faktas.ID
    QString Description;    // ivykiai_faktas.Aprasymas
};

class TTIvykiai : public QDialog, public TAbsEventsDialog {
    Q_OBJECT
public:
    // occurrenceId above 0: open on that occurrence's date and preselect it; -1: today, nothing chosen.
    TTIvykiai(QWidget* owner, int studentId, int occurrenceId);
    ~TTIvykiai() override;

    int ShowModal() override;
    // Deletes the query and the occurrence list.
    void ReleaseQuery() override;

    // Lists the date's occurrences not yet attached to the student.
    void LoadEventsOfDate(TDateTime date);
    // The occurrence at the combo's item index; null when the index lies outside the list.
    TIvykisAprasymas* SelectedOccurrence() const;
    void FreeOccurrenceList();

    void TntDateTimePickerIvykioDateChange();
    void TntComboBoxIvykisChange();
    void TntButtonAddClick();
    void TntButtonCancelClick();

    QDateEdit* TntDateTimePickerIvykioDate = nullptr;
    QComboBox* TntComboBoxIvykis = nullptr;
    QLabel* TntStaticTextAprasymas = nullptr;
    QPlainTextEdit* TntEditPastaba = nullptr;
    QLineEdit* TntEditBaluSk = nullptr;
    QLabel* TntLabelIvykis = nullptr;
    QLabel* TntLabelPastaba = nullptr;
    QLabel* TntLabelBaluSk = nullptr;
    QPushButton* TntButtonAdd = nullptr;
    QPushButton* TntButtonCancel = nullptr;

    QueryPtr Query;  // own query on the main connection; null when none could be made
    int StudentId = 0;
    std::vector<std::unique_ptr<TIvykisAprasymas>> Occurrences;

    // An occurrence chosen, a note or points typed, and not attached yet.
    bool HoldsUnsavedText() const;

protected:
    // The close box and the Cancel button come here. With an occurrence chosen, a note or points
    // not attached: asks first; Yes attaches the occurrence (closing once it is stored), No
    // closes, Cancel keeps the dialog. Esc keeps the dialog open.
    void reject() override;

private:
    // What an attach stores (the occurrence chosen, the note and the points), with what they
    // showed as the dialog opened; the points as the chosen occurrence brought them and the
    // occurrences as a new date listed them (the program's, not typed).
    UnsavedText::Boxes Typing;
    UnsavedText::Keeper Unsaved{this,
                                {
                                    .Typed = [this] { return HoldsUnsavedText(); },
                                    .Save =
                                        [this] {
                                            // Asks to attach, says what is missing or that it failed.
                                            TntButtonAddClick();
                                            return Attached;
                                        },
                                }};
    bool Attached = false;  // an attach stored the occurrence and closed the dialog
};

// Registers the dialog as the events dialog the student card opens.
void RegisterEventsDialogForStudentCard();
