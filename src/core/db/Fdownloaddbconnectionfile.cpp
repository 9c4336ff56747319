/*
 * A dialog collects the client group, user name and password, and OK fetches the connection file
 * from the update server. BtOKClick checks the fields and calls DownloadConnectionFile, which
 * builds the request from the update address in the settings and passes it to SaveUrlToFile. That
 * function fetches the file with a timeout, accepts the body only if it parses as a connection
 * record, and then stores it in the program folder. The dialog is accepted only after a successful
 * download, so a failed attempt can be retried in place.
 */
#include "core/db/Fdownloaddbconnectionfile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/App.h"
#include "core/GlobalFormats.h"
#include "core/Nustatymai.h"
#include "core/controls/Dialogkeys.h"
#include "core/db/Connectionfile.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "platform/Http.h"

// Shared by every download and read when a request is made, so changing it affects later downloads
// only; 30000 ms is 30 seconds.
int TDownloadConnectionFileForm::DownloadTimeoutMs = 30000;

TDownloadConnectionFileForm::TDownloadConnectionFileForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TDownloadConnectionFileForm"));
    // 569 x 112 with one line of information; a longer one in another language gets room.
    setFixedWidth(569);
    setMinimumHeight(112);
    auto* layout = new QVBoxLayout(this);
    LbInfo = new QLabel(this);
    LbInfo->setObjectName(QStringLiteral("LbInfo"));
    LbInfo->setWordWrap(true);
    layout->addWidget(LbInfo);

    auto* fields = new QGridLayout;
    // Each field puts its label in row 0 and its edit in row 1 of the given column. The label is
    // made the edit's buddy, so the label's shortcut moves focus to the edit.
    const auto addField = [this, fields](int column, QLabel*& label, const char* labelName, QLineEdit*& edit,
                                         const char* editName) {
        label = new QLabel(this);
        label->setObjectName(QLatin1String(labelName));
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(editName));
        label->setBuddy(edit);
        fields->addWidget(label, 0, column);
        fields->addWidget(edit, 1, column);
    };
    addField(0, LbClientGroup, "LbClientGroup", EdClientGroup, "EdClientGroup");
    addField(1, LbUserName, "LbUserName", EdUserName, "EdUserName");
    addField(2, LbUserPass, "LbUserPass", EdUserPass, "EdUserPass");
    EdUserPass->setEchoMode(QLineEdit::Password);
    layout->addLayout(fields);

    BtOK = new QPushButton(this);
    BtOK->setObjectName(QStringLiteral("BtOK"));
    BtCancel = new QPushButton(this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtOK);
    buttons->addWidget(BtCancel);
    layout->addLayout(buttons);
    connect(BtOK, &QPushButton::clicked, this, &TDownloadConnectionFileForm::BtOKClick);
    connect(BtCancel, &QPushButton::clicked, this, &TDownloadConnectionFileForm::BtCancelClick);

    setWindowTitle(Lng(743));
    LbInfo->setText(Lng(744));
    LbClientGroup->setText(Lng(745));
    LbUserName->setText(Lng(746));
    LbUserPass->setText(Lng(747));
    BtOK->setText(Lng(51));
    BtCancel->setText(Lng(54));
    // Kept in fields because BtOKClick shows them only after a download.
    SuccessText = Lng(748);
    FailureText = Lng(749);
    // Without settings the client group starts empty and must be typed in.
    if (App().Settings) EdClientGroup->setText(App().Settings->ClientGroup);
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this, BtOK);
}

// The fields are checked in their on-screen order: the first empty one gets a message and the
// focus, and nothing is sent.
void TDownloadConnectionFileForm::BtOKClick() {
    const QString clientGroup = EdClientGroup->text();
    const QString userName = EdUserName->text();
    const QString password = EdUserPass->text();
    if (clientGroup.isEmpty()) {
        Global::RodytiZinute(this, Lng(750), Zinute::Information);
        EdClientGroup->setFocus();
    } else if (userName.isEmpty()) {
        Global::RodytiZinute(this, Lng(751), Zinute::Information);
        EdUserName->setFocus();
    } else if (password.isEmpty()) {
        Global::RodytiZinute(this, Lng(752), Zinute::Information);
        EdUserPass->setFocus();
    } else if (DownloadConnectionFile(clientGroup, userName, password)) {
        Downloaded = true;
        Global::RodytiZinute(this, SuccessText, Zinute::Success);
        accept();
    } else {
        Downloaded = false;
        Global::RodytiZinute(this, FailureText, Zinute::Error);
        // The dialog stays open after a failure, with focus back on the first field, so the user
        // can correct the entries and retry.
        EdClientGroup->setFocus();
    }
}

void TDownloadConnectionFileForm::BtCancelClick() {
    reject();
}

bool DownloadConnectionFile(const QString& clientGroup, const QString& userName, const QString& password) {
    // Checked again here so that callers other than the dialog also fail before any request is
    // made.
    if (clientGroup.isEmpty() || userName.isEmpty() || password.isEmpty()) return false;
    const QString updateAddress = App().Settings ? App().Settings->UpdateAddress : QString();
    // Without an update address no request is sent and the result is false.
    if (updateAddress.isEmpty()) return false;
    // The update server takes the password in the query string; use an https address.
    const QString url = updateAddress + QStringLiteral("?debug=0&info=0") + QStringLiteral("&cg=") +
                        Global::UrlEncode(clientGroup) + QStringLiteral("&un=") + Global::UrlEncode(userName) +
                        QStringLiteral("&up=") + Global::UrlEncode(password) + QStringLiteral("&file=") +
                        Global::UrlEncode(ConnectionFile::FileName());
    // The file goes to the program folder under the same name that the query string asked for.
    return SaveUrlToFile(url, ProgramPath(ConnectionFile::FileName()), TDownloadConnectionFileForm::DownloadTimeoutMs);
}

bool SaveUrlToFile(const QString& url, const QString& filePath, int timeoutMs) {
    const HttpResponse reply = Http::Get(url, timeoutMs);
    // Transport failures, any status other than 200, an empty body and a body carrying a "404 Not
    // Found" page are all refused.
    if (!reply.Ok || reply.Status != 200 || reply.Body.isEmpty() || reply.Body.contains("404 Not Found")) return false;
    // Whatever lands in the file decides which server gets the teachers' passwords: only
    // a record this program can read replaces the old file.
    DBParams check;
    // Parse checks only the first line, but the whole body is stored as received.
    if (!ConnectionFile::Parse(reply.Body, check)) return false;
    return ConnectionFile::Store(filePath, reply.Body);
}
