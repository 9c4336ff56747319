#pragma once
// The options of the class achievements report: six independent boxes and, when the caller asks
// for it, a seventh box with a note text. The answer is the modal result: 1 for btnOk, 2 for
// btnCancel (closing the window gives neither). A note typed goes only with btnOk: btnCancel and
// the close box ask first (the one shared question), and Taip runs btnOk. Esc keeps the dialog.
//
//   TFormChooseClassSemesterAtributes options(this, true);
//   if (options.exec() == 1) { options.ArDiscTrump(); ...; options.PastabosTekstas(); }
#include <QDialog>
#include <QString>
#include "core/controls/Reportoptionsdialog.h"
#include "core/controls/Unsavedtext.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormChooseClassSemesterAtributes : public TReportOptionsDialog {
    Q_OBJECT
public:
    TFormChooseClassSemesterAtributes(QWidget* owner, bool showNote);
    ~TFormChooseClassSemesterAtributes() override;

    bool ArDiscTrump() const;
    bool ArPralElgPagalPazTipa() const;
    bool ArRodytiPraleidimus() const;
    bool ArRodytiElgesius() const;
    bool ArRodytiPazIntervalusSk() const;
    bool ArRodytiPazIntervalusProc() const;
    bool ArRodytiPastabaPrieMokinio() const;  // false while hidden: it starts unticked
    QString PastabosTekstas() const;

    QCheckBox* chArDiscTrump = nullptr;
    QCheckBox* chArPralElgPagalPazTipa = nullptr;
    QCheckBox* chArRodytiPraleidimus = nullptr;
    QCheckBox* chArRodytiElgesius = nullptr;
    QCheckBox* chArRodytiPazIntervalusSk = nullptr;
    QCheckBox* chArRodytiPazIntervalusProc = nullptr;
    QCheckBox* chArRodytiPastabaPrieMokinio = nullptr;
    QLabel* lbPastabosTekstas = nullptr;
    QLineEdit* edPastabosTekstas = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    // The close box comes here: asks first while a note typed would go.
    void reject() override;

private:
    // The note against the empty one the dialog opens with.
    UnsavedText::Boxes Typing;
    UnsavedText::Keeper Unsaved;
};
