#pragma once
// The columns of the class students report: fifteen boxes, none ticked at the start. The button
// copies the boxes into the flags and confirms any combination, none included; closing the
// window any other way confirms nothing.
//
//   TRptChekBoxList columns(this);
//   columns.exec();
//   if (columns.Confirmed && columns.EPastas) ...
#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;

class TRptChekBoxList : public QDialog {
    Q_OBJECT
public:
    explicit TRptChekBoxList(QWidget* owner);
    ~TRptChekBoxList() override;

    void TntButton1Click();

    bool MokinioKodas = false;
    bool AsmensKodas = false;
    bool GimimoData = false;
    bool TelefonoNrNamu = false;
    bool TelefonoNrMob = false;
    bool EPastas = false;
    bool MamaTelefonoNrDarbo = false;
    bool MamaTelefonoNrMob = false;
    bool MamaEPastas = false;
    bool TevasTelefonoNrDarbo = false;
    bool TevasTelefonoNrMob = false;
    bool TevasEPastas = false;
    bool MokDel = false;
    bool MokGyv = false;
    bool Parasas = false;
    bool Confirmed = false;

    QCheckBox* Ch_MokinioKodas = nullptr;
    QCheckBox* Ch_AsmensKodas = nullptr;
    QCheckBox* Ch_GimimoData = nullptr;
    QCheckBox* Ch_TelefonoNrNamu = nullptr;
    QCheckBox* Ch_TelefonoNrMob = nullptr;
    QCheckBox* Ch_EPastas = nullptr;
    QCheckBox* Ch_MamaTelefonoNrDarbo = nullptr;
    QCheckBox* Ch_MamaTelefonoNrMob = nullptr;
    QCheckBox* Ch_MamaEPastas = nullptr;
    QCheckBox* Ch_TevasTelefonoNrDarbo = nullptr;
    QCheckBox* Ch_TevasTelefonoNrMob = nullptr;
    QCheckBox* Ch_TevasEPastas = nullptr;
    QCheckBox* Ch_MokDel = nullptr;
    QCheckBox* Ch_MokGyv = nullptr;
    QCheckBox* Ch_Parasas = nullptr;
    QPushButton* TntButton1 = nullptr;

private:
    struct Box {
        QCheckBox* TRptChekBoxList::*Control;
        bool TRptChekBoxList::*Flag;
    };
    static const std::array<Box, 15>& Boxes();  // top to bottom
};
