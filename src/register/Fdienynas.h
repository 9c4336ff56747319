#pragma once
// The class register window: the teacher's registers of one semester, in subject-teacher or
// class-teacher mode. The wait window shows it modally, possibly several times:
//
//   TFormDienynas form(mainWindow, teacherId, semesterId, false);
//   form.exec();
//   if (form.CloseForGood()) ... end the program ...
//   else if (form.SwitchModeFlag) { form.Reinitialize(); form.exec(); ... }   // the other mode
//   else ... back to the main window's lesson list ...
//
// For now the window shows whose registers these are and offers the three ways out: the
// lesson list (menu MPamokuSarasas1, also the button BtPamokuSarasas), the other mode
// (BtAukletojoDienynas) and closing.
#include <QDialog>

class QLabel;
class QMenuBar;
class QAction;
class QPushButton;

class TFormDienynas : public QDialog {
    Q_OBJECT
public:
    TFormDienynas(QWidget* owner, int teacherId, int semesterId, bool classTeacherMode);
    ~TFormDienynas() override;

    // Resets the window for a (re)opening: close-for-good on, no mode switch asked.
    void InitRegisterWindow(int teacherId, int semesterId, bool classTeacherMode);
    // InitRegisterWindow again with the stored teacher, semester and mode.
    void Reinitialize();
    static bool IsAdminUser();
    bool CloseForGood() const { return CloseForGoodFlag; }

    void MPamokuSarasas1Click();      // back to the lesson list
    void BtAukletojoDienynasClick();  // reopen in the other mode

    int TeacherId = 0;
    int SemesterId = 0;
    bool ClassTeacherMode = false;
    bool CloseForGoodFlag = true;  // read by the opener: true = end the program
    bool SwitchModeFlag = false;   // read by the opener: true = reopen in the other mode

    QMenuBar* MainMenu1 = nullptr;
    QAction* MFormos1 = nullptr;
    QAction* MPamokuSarasas1 = nullptr;
    QLabel* LbMokytojas = nullptr;
    QLabel* LbSemestras = nullptr;
    QPushButton* BtPamokuSarasas = nullptr;
    QPushButton* BtAukletojoDienynas = nullptr;

private:
    void ApplyLanguage();
    void ShowTeacherAndSemester();
};

// Makes the wait window's register factory build this window (start-up calls it once).
void RegisterRegisterWindowForWaitForm();
