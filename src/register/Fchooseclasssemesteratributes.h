#pragma once
// The options of the class achievements report: six independent boxes and, when the caller asks
// for it, a seventh box with a note text. The answer is the modal result: 1 for btnOk, 2 for
// btnCancel (closing the window gives neither).
//
//   TFormChooseClassSemesterAtributes options(this, true);
//   if (options.exec() == 1) { options.ArDiscTrump(); ...; options.PastabosTekstas(); }
#include <QDialog>
#include <QString>
#include "core/controls/Reportoptionsdialog.h"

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
};
