#pragma once
// The password change dialog of the signed-in teacher (App().LoggedUserID). The caller hands
// in a query object; the change runs on it, so on whatever connection the query belongs to.
//
//   TFormKeistiSlaptazodi dialog(this, query);
//   dialog.Forced = true;        // the login does so when the password has expired
//   dialog.exec();
//   if (dialog.Changed) ...
//
// The old password is checked and the new one written in one statement: the change counts
// only when it changed the teacher's row. Closing the dialog without a change is always
// possible; a caller that forced it must then let nobody in.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TAbsDBQuery;

class TFormKeistiSlaptazodi : public QDialog {
    Q_OBJECT
public:
    TFormKeistiSlaptazodi(QWidget* owner, TAbsDBQuery* query);

    void ApplyLanguage();
    void BtOkClick();
    void BtCancelClick();

    TAbsDBQuery* Query = nullptr;  // not owned
    bool Forced = false;           // the password has expired: the caller lets nobody in unchanged
    bool Changed = false;          // the password was changed

    QLabel* LbOldPass = nullptr;
    QLabel* LbNewPassFirst = nullptr;
    QLabel* LbNewPassSecond = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtOk = nullptr;
    QLineEdit* EdOldPass = nullptr;
    QLineEdit* EdNewPassFirst = nullptr;
    QLineEdit* EdNewPassSecond = nullptr;

private:
    void Refuse(int text, int kind, QLineEdit* focus);
    void ClearEdits();
};
