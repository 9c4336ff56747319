#pragma once
// The signed-in teacher's own settings: being told about new messages, the tab the register
// and the lesson card open on, and the format of server reports. Administrators also edit the
// planned-participation options shared by every user of the computer.
//
//   TFormVartotojoNustatymai dialog(this);   // re-reads both settings files
//   dialog.exec();                           // OK writes them; the caller reads nothing back
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TAbsDBQuery;

class TFormVartotojoNustatymai : public QDialog {
    Q_OBJECT
public:
    explicit TFormVartotojoNustatymai(QWidget* owner);
    ~TFormVartotojoNustatymai() override;

    void btOkClick();
    void btCancelClick();
    void FormClose();

    TAbsDBQuery* Query = nullptr;      // on the main connection; owned; null when it could not be made
    bool TargetClassesLoaded = false;  // PanelTK shows the school's target classes in use

    QCheckBox* chShowMsgReceivedMessage = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QLabel* LbActiveTabSheet = nullptr;
    QComboBox* EdActiveTabSheet = nullptr;
    QLabel* LbActiveLessonsTabSheet = nullptr;
    QComboBox* EdActiveLessonsTabSheet = nullptr;
    QLabel* LbReports = nullptr;
    QComboBox* EdReports = nullptr;
    QGroupBox* GrpParticipation = nullptr;
    QCheckBox* ChIsOn = nullptr;
    QWidget* PanelTK = nullptr;
    QRadioButton* RdStartFromAukletojas = nullptr;
    QRadioButton* RdStartFromAny = nullptr;

    // The target-class boxes on PanelTK, in panel order.
    QList<QCheckBox*> TargetClassBoxes() const;

    void done(int result) override;

private:
    void Load();
    void LoadTargetClasses(bool admin);
};
