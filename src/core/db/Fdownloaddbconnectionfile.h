#pragma once
// The dialog that downloads a fresh connection file from the update server for a client group,
// user name and password.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TDownloadConnectionFileForm : public QDialog {
    Q_OBJECT
public:
    explicit TDownloadConnectionFileForm(QWidget* owner);

    bool IsDownloaded() const { return Downloaded; }

    void BtOKClick();
    void BtCancelClick();

    bool Downloaded = false;
    QString SuccessText;
    QString FailureText;

    QLabel* LbInfo = nullptr;
    QLabel* LbClientGroup = nullptr;
    QLineEdit* EdClientGroup = nullptr;
    QLabel* LbUserName = nullptr;
    QLineEdit* EdUserName = nullptr;
    QLabel* LbUserPass = nullptr;
    QLineEdit* EdUserPass = nullptr;
    QPushButton* BtOK = nullptr;
    QPushButton* BtCancel = nullptr;

    static int DownloadTimeoutMs;
};

// Asks the update server for the connection file of the client group and account and, when
// it comes, replaces "DBConnect.ini" in the program folder with it. False when any argument is
// empty or nothing usable came.
bool DownloadConnectionFile(const QString& clientGroup, const QString& userName, const QString& password);

// Replaces the connection file at filePath with the answer to url, but only with a complete
// answer of status 200 that holds a readable connection record (and not "404 Not Found");
// otherwise the old file stays as it was. The URL is never logged: it carries a password.
bool SaveUrlToFile(const QString& url, const QString& filePath, int timeoutMs);
