#pragma once
// The login window: the one modal window between the login connection and the main
// connection. The teacher picks a language, types the short name and password and logs in;
// an expired password must be changed first. It also opens the database parameter dialog and,
// when start-up found an optional update, the updater window.
//
//   TFormLogin login(nullptr, optionalUpdater);   // optionalUpdater may be null; not owned
//   login.exec();                                 // Accepted exactly when someone signed in
//   if (login.UserId == 0) ... end the program ... // also after the updater asked for it
//   else { LoggedUserName = login.UserName; LoggedUserIsAdmin = login.IsAdmin; ... }
//
// App().LoggedUserID is set by the login itself (the password dialog needs it) and is 0 again
// when the login was given up.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TFormUpdater;
class TMinModalC;

class TFormLogin : public QDialog {
    Q_OBJECT
public:
    TFormLogin(QWidget* owner, TFormUpdater* updater);
    ~TFormLogin() override;

    // The ID of the active teacher with this short name and password on the login connection,
    // or 0. Sets App().LoggedUserID, IsAdmin and UserName; an expired password must be changed
    // in the password dialog first, and when the teacher closes it unchanged the result is 0
    // and PasswordChangeRefused is set.
    unsigned int AuthorizeUser(const QString& name, const QString& pass);
    void ApplyLanguage();

    void BtLoginClick();
    void TimerTimer();
    void BtDBParametraiClick();
    void TntComboBoxLNGChange();
    void BtNewProgramVersionClick();

    TFormUpdater* Updater = nullptr;  // the optional update's window; not owned
    unsigned int UserId = 0;          // the teacher's mokytojai.ID after a successful login
    bool IsAdmin = false;
    QString UserName = QStringLiteral("?");
    bool PasswordChangeRefused = false;  // the expired password was not changed: nobody signs in

    QLineEdit* edUser = nullptr;
    QLineEdit* edPass = nullptr;
    QPushButton* BtLogin = nullptr;
    QLabel* ImgLogo = nullptr;
    QPushButton* BtDBParametrai = nullptr;
    QTimer* Timer = nullptr;  // the lock after a failed login, 4000 ms
    QLabel* LKlaida = nullptr;
    TMinModalC* MinModal = nullptr;
    QComboBox* TntComboBoxLNG = nullptr;
    QPushButton* BtNewProgramVersion = nullptr;
};

// The product's name, shown in the login window's caption before its version.
inline constexpr const char* ProductName = "Vesmar";
