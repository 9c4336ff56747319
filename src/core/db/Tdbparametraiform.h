#pragma once
// The database parameter dialog. The connection shows it (through the factory that
// RegisterParamsDialog installs) when it has no usable connection file, and the login window
// shows it on request. The user types host, user, password, database and port and connects, or
// downloads a fresh connection file from the update server (the link is shown only when the
// update server answers).
//
// The password edit starts empty, so nobody at the screen can read the stored password out of
// it; left empty, the current password is kept.
#include <QDialog>
#include <QString>

#include "core/db/Paramsdialogseam.h"

class MySqlDatabase;
class QLabel;
class QLineEdit;
class QPushButton;
class TCoolEditC;
class TMySQLConnect;

class TParamsForm : public QDialog, public TAbsParamsDialog {
    Q_OBJECT
public:
    // The dialog for connection's session; owner may be null. Probes the update server.
    TParamsForm(QWidget* owner, TMySQLConnect* connection);

    // Captions of the window, labels, buttons and link, and the four message texts.
    void ApplyTexts(const TDBConnectTexts& texts);

    int ShowModalDialog() override;
    bool NewFileDownloaded() const override { return FNewFileDownloaded; }

    // Whether the update server answers the probe for the settings' client group.
    static bool CanDownloadConnectionFile();
    static int ProbeTimeoutMs;  // the probe runs while the dialog is built: keep it short

    void BtOKClick();
    void BtCloseClick();
    void edHostKeyPress(int key);          // the form, the four text edits and the buttons
    void edDatabasePortKeyPress(int key);  // the port edit
    void LbDownloadDbConnectionClick();

    TMySQLConnect* Connection = nullptr;  // not owned
    MySqlDatabase* Database = nullptr;    // the connection's session whose parameters are edited
    bool FNewFileDownloaded = false;
    QString ConnectedMessage;
    QString FailedMessage;
    QString MessageCaption;
    QString OkCaption;

    QLabel* LbHost = nullptr;
    TCoolEditC* edHost = nullptr;
    QLabel* LbUserName = nullptr;
    TCoolEditC* edUserName = nullptr;
    QLabel* LbUserPassword = nullptr;
    TCoolEditC* edUserPassword = nullptr;
    QLabel* LbDatabaseName = nullptr;
    TCoolEditC* edDatabaseName = nullptr;
    QLabel* LbDatabasePort = nullptr;
    QLineEdit* edDatabasePort = nullptr;
    QLabel* LbDownloadDbConnection = nullptr;
    QPushButton* BtOK = nullptr;
    QPushButton* BtClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildLayout();
    void ShowMessage(const QString& text, int kind);
};

// 1 when a GET of url was answered and read to its end, else 0.
int HttpGetText(const QString& url, int timeoutMs);

// Makes the connections show TParamsForm. The entry function calls it once at start.
void RegisterParamsDialog();
