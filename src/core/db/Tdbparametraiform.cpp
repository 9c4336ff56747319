/*
 * Builds the connection-parameter dialog in code and fills its edits from the session's current
 * parameters. On Connect it tries the typed parameters: success accepts the dialog; failure puts
 * the old parameters back and keeps the dialog open. Escape in the form or any edit rejects it,
 * and Enter in the port edit connects the same way the button does. The download link opens a
 * download form, and a finished download rejects the dialog with NewFileDownloaded true.
 * RegisterParamsDialog gives connections a factory that makes this dialog with their texts.
 */
#include "core/db/Tdbparametraiform.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <type_traits>

#include "core/App.h"
#include "core/GlobalFormats.h"
#include "core/Nustatymai.h"
#include "core/controls/Cooleditc.h"
#include "core/controls/Dialogkeys.h"
#include "core/db/Fdownloaddbconnectionfile.h"
#include "core/db/Tmysqlconnect.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "platform/Http.h"

namespace {
// Codes passed between the key handlers; 13 and 27 are the character codes of Enter and Escape.
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;
constexpr int MaxTextLength = 100;
// The only entry the port completer offers. Choosing it writes plain "3306" into the edit, because
// "3306 (Default)".toInt() would give port 0.
const QString PortCompletion = QStringLiteral("3306 (Default)");
}  // namespace

// The constructor waits on the update-server probe, so this bounds how long building the dialog
// can take.
int TParamsForm::ProbeTimeoutMs = 5000;

TParamsForm::TParamsForm(QWidget* owner, TMySQLConnect* connection) : QDialog(owner), Connection(connection) {
    BuildLayout();
    LbDownloadDbConnection->setVisible(CanDownloadConnectionFile());
    // Without a connection or session the edits stay empty, and BtOKClick then only rejects.
    Database = Connection ? Connection->Database.get() : nullptr;
    if (Database) {
        edUserName->setText(Database->Params.UserName);
        edHost->setText(Database->Params.Host);
        edDatabaseName->setText(Database->Params.DatabaseName);
        edDatabasePort->setText(QString::number(Database->Params.Port));
    }
    DialogKeys::OnlyDefaultButton(this, BtOK);
}

void TParamsForm::BuildLayout() {
    setObjectName(QStringLiteral("TParamsForm"));
    setFixedSize(267, 316);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    // Makes a label and an edit of the edit pointer's own type (TCoolEditC or QLineEdit), names
    // both and stacks them. The buddy lets the label's shortcut focus the edit.
    const auto addEdit = [this, layout](QLabel*& label, const char* labelName, auto*& edit, const char* editName) {
        label = new QLabel(this);
        label->setObjectName(QLatin1String(labelName));
        edit = new std::remove_reference_t<decltype(*edit)>(this);
        edit->setObjectName(QLatin1String(editName));
        label->setBuddy(edit);
        layout->addWidget(label);
        layout->addWidget(edit);
    };
    addEdit(LbHost, "LbHost", edHost, "edHost");
    addEdit(LbUserName, "LbUserName", edUserName, "edUserName");
    addEdit(LbUserPassword, "LbUserPassword", edUserPassword, "edUserPassword");
    addEdit(LbDatabaseName, "LbDatabaseName", edDatabaseName, "edDatabaseName");
    addEdit(LbDatabasePort, "LbDatabasePort", edDatabasePort, "edDatabasePort");
    // The port edit is left out: it gets a shorter limit and receives its keys through
    // eventFilter, not KeyPress.
    for (TCoolEditC* edit : {edHost, edUserName, edUserPassword, edDatabaseName}) {
        edit->setMaxLength(MaxTextLength);
        connect(edit, &TCoolEditC::KeyPress, this, &TParamsForm::edHostKeyPress);
    }
    edUserPassword->setEchoMode(QLineEdit::Password);

    edDatabasePort->setMaxLength(8);
    // Accepts up to eight digits, matching the length limit. An empty edit is allowed and reads as
    // port 0.
    edDatabasePort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), this));
    edDatabasePort->installEventFilter(this);
    auto* completer = new QCompleter(QStringList{PortCompletion}, this);
    completer->setObjectName(QStringLiteral("PortCompleter"));
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setWidget(edDatabasePort);
    // The suggestion pops up whenever a user edit leaves exactly one character, for example after
    // typing the first digit.
    connect(edDatabasePort, &QLineEdit::textEdited, this, [completer](const QString& text) {
        if (text.size() == 1) completer->complete();
    });
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this] { edDatabasePort->setText(QStringLiteral("3306")); });

    // A QLabel has no click signal, so clicks on this link reach LbDownloadDbConnectionClick
    // through eventFilter.
    LbDownloadDbConnection = new QLabel(this);
    LbDownloadDbConnection->setObjectName(QStringLiteral("LbDownloadDbConnection"));
    LbDownloadDbConnection->setAlignment(Qt::AlignCenter);
    LbDownloadDbConnection->setWordWrap(true);
    LbDownloadDbConnection->setCursor(Qt::PointingHandCursor);
    LbDownloadDbConnection->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    LbDownloadDbConnection->installEventFilter(this);
    // Hidden until the constructor finds that the probe succeeded.
    LbDownloadDbConnection->hide();
    layout->addSpacing(6);
    layout->addWidget(LbDownloadDbConnection);
    layout->addStretch();

    BtOK = new QPushButton(this);
    BtOK->setObjectName(QStringLiteral("BtOK"));
    BtClose = new QPushButton(this);
    BtClose->setObjectName(QStringLiteral("BtClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtOK);
    buttons->addWidget(BtClose);
    layout->addLayout(buttons);
    connect(BtOK, &QPushButton::clicked, this, &TParamsForm::BtOKClick);
    connect(BtClose, &QPushButton::clicked, this, &TParamsForm::BtCloseClick);
    // Applies the defaults first, so the dialog has texts even if ApplyTexts is never called; the
    // factory overwrites them.
    ApplyTexts(TDBConnectTexts());
}

void TParamsForm::ApplyTexts(const TDBConnectTexts& texts) {
    // The message texts are kept for ShowMessage and BtOKClick to use later.
    ConnectedMessage = texts.ConnectedMessage;
    FailedMessage = texts.FailedMessage;
    MessageCaption = texts.MessageCaption;
    OkCaption = texts.OkCaption;
    LbDatabaseName->setText(texts.DatabaseLabel);
    LbDatabasePort->setText(texts.PortLabel);
    LbHost->setText(texts.HostLabel);
    LbUserName->setText(texts.UserLabel);
    LbUserPassword->setText(texts.PasswordLabel);
    setWindowTitle(texts.DialogCaption);
    BtOK->setText(texts.ConnectButton);
    BtClose->setText(texts.CloseButton);
    LbDownloadDbConnection->setText(texts.DownloadLink);
}

int TParamsForm::ShowModalDialog() {
    return exec();
}

bool TParamsForm::CanDownloadConnectionFile() {
    const Nustatymai* settings = App().Settings;
    // With no settings or no update address there is no probe, and the link stays hidden.
    if (!settings || settings->UpdateAddress.isEmpty()) return false;
    const QString url = settings->UpdateAddress + QStringLiteral("?debug=0&info=0") + QStringLiteral("&cg=") +
                        Global::UrlEncode(settings->ClientGroup);
    // Only an answer read to its end shows the link; its content is not looked at.
    return HttpGetText(url, ProbeTimeoutMs) == 1;
}

int HttpGetText(const QString& url, int timeoutMs) {
    // Only whether the answer could be read to its end counts, whatever it says.
    return Http::Get(url, timeoutMs).Ok ? 1 : 0;
}

void TParamsForm::ShowMessage(const QString& text, int kind) {
    // While the seam intercepts, the message goes to it with the same caption and kind, and no box
    // is shown.
    if (MessageBoxSeam::Intercepting()) {
        MessageBoxSeam::Answer({MessageCaption, text, kind, -1});
        return;
    }
    TZinute box(this, MessageCaption, text, OkCaption, Lng(52), Lng(53), Lng(54), kind, -1);
    box.exec();
}

void TParamsForm::BtOKClick() {
    // Both buttons stay off while connecting, and eventFilter also checks BtOK, so Enter cannot
    // start a second attempt. Only the failure path turns them back on; the other paths close the
    // dialog.
    BtOK->setEnabled(false);
    BtClose->setEnabled(false);
    if (!Connection || !Database) {
        reject();
        return;
    }
    // Drops the current session so that ConnectCurrent opens a new one with the typed parameters.
    Connection->Disconnect();
    // Kept so it can be restored if the typed parameters fail.
    const DBParams remembered = Database->Params;
    DBParams typed;
    typed.Host = edHost->text().isEmpty() ? QStringLiteral("localhost") : edHost->text();
    typed.UserName = edUserName->text();
    // The edit never shows the stored password: left empty, that one stays.
    typed.UserPassword = edUserPassword->text().isEmpty() ? remembered.UserPassword : edUserPassword->text();
    typed.DatabaseName = edDatabaseName->text();
    typed.Port = edDatabasePort->text().toInt();
    // ConnectCurrent connects with whatever the session holds, so the typed parameters must be in
    // place first.
    Database->Params = typed;
    if (Connection->ConnectCurrent()) {
        ShowMessage(ConnectedMessage, Zinute::Success);
        accept();
        return;
    }
    const QString why = Connection->ConnectFailureText();
    Connection->Disconnect();
    // A failed attempt leaves the session's parameters as they were before the click, and the
    // dialog stays open for another try.
    Database->Params = remembered;
    // The connection's reason goes on a new line below FailedMessage; an empty reason leaves
    // FailedMessage alone.
    ShowMessage(why.isEmpty() ? FailedMessage : FailedMessage + QLatin1Char('\n') + why, Zinute::Error);
    BtOK->setEnabled(true);
    BtClose->setEnabled(true);
}

void TParamsForm::BtCloseClick() {
    reject();
}

// Reacts to Escape only; other keys are left to the edit.
void TParamsForm::edHostKeyPress(int key) {
    if (key == KeyEscape) reject();
}

void TParamsForm::edDatabasePortKeyPress(int key) {
    if (key == KeyEscape)
        reject();
    else if (key == KeyEnter)
        BtOKClick();
}

void TParamsForm::LbDownloadDbConnectionClick() {
    TDownloadConnectionFileForm form(this);
    form.exec();
    // A download ends the dialog as rejected with FNewFileDownloaded set, which tells this
    // rejection apart from a plain close. Without a download the dialog stays open.
    if (form.IsDownloaded()) {
        FNewFileDownloaded = true;
        reject();
    }
}

bool TParamsForm::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows Escape and Enter here, so QDialog's own Escape and default-button
    // handling do not act on them as well.
    if (watched == edDatabasePort && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            edDatabasePortKeyPress(KeyEscape);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter counts only while BtOK is enabled; otherwise it is swallowed and does nothing.
            if (BtOK->isEnabled()) edDatabasePortKeyPress(KeyEnter);
            return true;
        }
    }
    // A left-button release on the link opens the download form.
    if (watched == LbDownloadDbConnection && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        LbDownloadDbConnectionClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TParamsForm::keyPressEvent(QKeyEvent* event) {
    // Escape anywhere on the form rejects through the same handler the text edits use.
    if (event->key() == Qt::Key_Escape) {
        edHostKeyPress(KeyEscape);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TParamsForm::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    // Paints the whole form with a top-to-bottom gradient instead of the default background.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0xF4, 0xF8, 0xFD));
    gradient.setColorAt(1, QColor(0xB9, 0xD1, 0xEA));
    painter.fillRect(rect(), gradient);
}

void RegisterParamsDialog() {
    // Builds the form for the connection and puts the connection's texts over the defaults. It
    // returns the form as the dialog interface the connections use.
    SetParamsDialogFactory([](QWidget* owner, TMySQLConnect* connection, const TDBConnectTexts& texts) {
        auto dialog = std::make_unique<TParamsForm>(owner, connection);
        dialog->ApplyTexts(texts);
        return std::unique_ptr<TAbsParamsDialog>(std::move(dialog));
    });
}
