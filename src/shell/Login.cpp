/*
 * Builds the fixed-size login window by absolute geometry and runs a login from the button. If the
 * login connection is not connected, the button only connects; otherwise AuthorizeUser runs
 * LoginSql::Teacher and may force the password dialog. A failed attempt shows the red notice and
 * locks the button until Timer fires once. The language box re-applies the texts, the parameter
 * button localizes and opens the connection's dialog, and the update button runs the updater. The
 * window registers itself as the connection's ParamsDialogOwner and unregisters in the destructor.
 */
#include "shell/Login.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "core/App.h"
#include "core/GlobalFormats.h"
#include "core/Guard.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/Minmodalc.h"
#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"
#include "core/texts/Lng.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "shell/Fkeistislaptazodi.h"
#include "shell/Loginsql.h"
#include "shell/Programupdater.h"
#include "shell/Updateclient.h"

namespace {

// The most characters either field takes.
constexpr int MaxLoginLength = 100;
// How long the login button stays locked after a failed attempt.
constexpr int LockMs = 4000;

// The logo band at the top: the product's name on a blue gradient.
QPixmap LogoPicture(int width, int height) {
    QPixmap picture(width, height);
    QPainter painter(&picture);
    // The gradient runs diagonally from the top-left corner to the bottom-right one.
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(0x0D, 0x3B, 0x66));
    gradient.setColorAt(1, QColor(0x3A, 0x7C, 0xA5));
    painter.fillRect(picture.rect(), gradient);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromLatin1(ProductName));
    return picture;
}

QPushButton* MakeFlatButton(QWidget* parent, const char* name, const QColor& colour) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    // Only BtLogin is the default button, so Enter never triggers this one.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
    return button;
}

struct QueryDeleter {
    void operator()(TAbsDBQuery* query) const { DeleteQuery(query); }
};

}  // namespace

TFormLogin::TFormLogin(QWidget* owner, TFormUpdater* updater) : QDialog(owner), Updater(updater) {
    setObjectName(QStringLiteral("FormLogin"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // With a fixed size, the absolute geometry below holds.
    setFixedSize(334, 292);

    edUser = new QLineEdit(this);
    edUser->setObjectName(QStringLiteral("edUser"));
    edUser->setGeometry(67, 94, 200, 26);
    edUser->setMaxLength(MaxLoginLength);
    edPass = new QLineEdit(this);
    edPass->setObjectName(QStringLiteral("edPass"));
    edPass->setGeometry(67, 126, 200, 26);
    edPass->setMaxLength(MaxLoginLength);
    edPass->setEchoMode(QLineEdit::Password);
    BtLogin = new QPushButton(this);
    BtLogin->setObjectName(QStringLiteral("BtLogin"));
    BtLogin->setGeometry(117, 158, 100, 28);
    ImgLogo = new QLabel(this);
    ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
    ImgLogo->setGeometry(0, 0, 334, 86);
    ImgLogo->setPixmap(LogoPicture(334, 86));
    BtDBParametrai = MakeFlatButton(this, "BtDBParametrai", QColor(0x00, 0x00, 0x80));
    BtDBParametrai->setGeometry(4, 236, 240, 24);
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Started only after a failed login and stopped in TimerTimer, so it fires once per failure.
    Timer->setInterval(LockMs);
    LKlaida = new QLabel(this);
    LKlaida->setObjectName(QStringLiteral("LKlaida"));
    LKlaida->setGeometry(4, 190, 326, 42);
    LKlaida->setAlignment(Qt::AlignCenter);
    LKlaida->setWordWrap(true);
    QFont noticeFont = LKlaida->font();
    noticeFont.setPixelSize(16);
    noticeFont.setBold(true);
    LKlaida->setFont(noticeFont);
    LKlaida->setStyleSheet(QStringLiteral("color: red;"));
    // Shown only during the lock after a failed login.
    LKlaida->hide();
    MinModal = new TMinModalC(this);
    TntComboBoxLNG = new QComboBox(this);
    TntComboBoxLNG->setObjectName(QStringLiteral("TntComboBoxLNG"));
    TntComboBoxLNG->setGeometry(250, 236, 78, 24);
    BtNewProgramVersion = MakeFlatButton(this, "BtNewProgramVersion", QColor(0x00, 0x00, 0xFF));
    BtNewProgramVersion->setGeometry(0, 264, 334, 26);
    // Hidden until the constructor knows whether an updater was passed.
    BtNewProgramVersion->hide();

    // Filled before the signal is connected, so filling does not call TntComboBoxLNGChange.
    FillLanguageCombo(TntComboBoxLNG);
    // The connection's dialogs open over this window until the destructor undoes it.
    if (TAbsDBConnect* connection = App().LoginConnection) connection->ParamsDialogOwner = this;
    ApplyLanguage();
    BtNewProgramVersion->setVisible(Updater != nullptr);
    // Whatever the downloader left behind last time.
    Global::ClearFolder(QString::fromLatin1(AppDownloaderDownloads));

    connect(BtLogin, &QPushButton::clicked, this, &TFormLogin::BtLoginClick);
    connect(Timer, &QTimer::timeout, this, &TFormLogin::TimerTimer);
    connect(BtDBParametrai, &QPushButton::clicked, this, &TFormLogin::BtDBParametraiClick);
    connect(TntComboBoxLNG, &QComboBox::currentIndexChanged, this, &TFormLogin::TntComboBoxLNGChange);
    connect(BtNewProgramVersion, &QPushButton::clicked, this, &TFormLogin::BtNewProgramVersionClick);
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this, BtLogin);
}

TFormLogin::~TFormLogin() {
    // The connection outlives the window: it must not open its dialog over a deleted one.
    if (TAbsDBConnect* connection = App().LoginConnection; connection && connection->ParamsDialogOwner == this)
        connection->ParamsDialogOwner = nullptr;
}

void TFormLogin::ApplyLanguage() {
    // The caption is "Vesmar v" followed by ExeVersion().
    setWindowTitle(QString::fromLatin1(ProductName) + QStringLiteral(" v") + ExeVersion());
    BtLogin->setText(Lng(1));
    BtDBParametrai->setText(Lng(2));
    LKlaida->setText(Lng(3));
    BtNewProgramVersion->setText(Lng(641) + QStringLiteral(".."));
    // The parameter dialog's labels of a login name and password say what goes where.
    edUser->setPlaceholderText(Lng(9));
    edPass->setPlaceholderText(Lng(10));
}

void TFormLogin::BtLoginClick() {
    TAbsDBConnect* connection = App().LoginConnection;
    if (!connection) return;
    if (!connection->IsConnected()) {
        connection->Connect();  // the connection file or the parameter dialog; the user clicks again
        return;
    }
    // 0 means no sign-in, whether the name or password is wrong or an expired password was left
    // unchanged.
    UserId = AuthorizeUser(edUser->text(), edPass->text());
    if (UserId != 0) {
        accept();
        return;
    }
    if (PasswordChangeRefused) {
        reject();  // as a closed login window: the program ends
        return;
    }
    // Disabled and no longer default, so neither a click nor Enter retries during the lock: a
    // failure at 0 s frees the button at 4 s.
    LKlaida->show();
    BtLogin->setEnabled(false);
    BtLogin->setDefault(false);
    Timer->start();
}

void TFormLogin::TimerTimer() {
    LKlaida->hide();
    BtLogin->setEnabled(true);
    BtLogin->setDefault(true);
    // Stopped so the single-shot lock does not repeat every 4 s.
    Timer->stop();
}

unsigned int TFormLogin::AuthorizeUser(const QString& name, const QString& pass) {
    // Reset on each attempt so an earlier refusal does not end a later login.
    PasswordChangeRefused = false;
    auto* connection = dynamic_cast<TMySQLConnect*>(App().LoginConnection);
    // Without a MySQL connection App().LoggedUserID is left as it was.
    if (!connection) {
        IsAdmin = false;
        return 0;
    }
    // The stored hashes were made of the name and password as 8-bit text (Windows-1257): both go
    // through that code page first. A statement that cannot be built is told and signs nobody in.
    QString sql;
    GuardedShown(this, [&] {
        sql = LoginSql::Teacher(*connection, CodePage::ThroughWin1257(name), CodePage::ThroughWin1257(pass),
                                App().HashOfPassArg);
    });
    if (sql.isEmpty()) {
        App().LoggedUserID = 0;
        IsAdmin = false;
        return 0;
    }
    // QueryDeleter makes DeleteQuery run on every return, including after the password dialog.
    std::unique_ptr<TAbsDBQuery, QueryDeleter> query(new TMySQLQuery(connection));
    // Column 0 is the ID, and a value below 1 counts as no teacher.
    if (!query->Open(sql) || query->IsEmpty() || query->AsInteger(0) < 1) {
        IsAdmin = false;
        return 0;
    }
    const auto id = static_cast<unsigned int>(query->AsInteger(0));
    App().LoggedUserID = id;  // the password dialog changes this teacher's password
    // Columns are read before Close: 1 is the administrator flag, 2 the name, 3 whether expiry
    // applies and 4 the expiry date.
    IsAdmin = query->AsInteger(1) == 1;
    UserName = query->AsWideString(2);
    const bool expiryRuleApplies = query->AsInteger(3) == 1;
    const TDateTime expiry = query->AsDateTime(4);
    query->Close();
    // Only an expired password with the rule on opens the forced dialog; a date still in the
    // future signs in straight away.
    if (expiryRuleApplies && expiry < TDateTime::Now()) {
        // The dialog gets the same query, now closed; it is deleted only when this function
        // returns.
        TFormKeistiSlaptazodi dialog(this, query.get());
        dialog.Forced = true;
        dialog.exec();
        if (!dialog.Changed) {
            // Nobody gets in with an expired password.
            App().LoggedUserID = 0;
            IsAdmin = false;
            UserName = QStringLiteral("?");
            PasswordChangeRefused = true;
            return 0;
        }
    }
    // IsAdmin and UserName keep the values read above.
    return id;
}

void TFormLogin::BtDBParametraiClick() {
    TAbsDBConnect* connection = App().LoginConnection;
    if (!connection) return;
    // Filled on every click so the connection's dialog follows the language chosen last.
    TDBConnectTexts& texts = connection->Texts;
    texts.ConnectedMessage = Lng(5);
    texts.FailedMessage = Lng(6);
    texts.MessageCaption = Lng(7);
    texts.OkCaption = Lng(8);
    texts.UserLabel = Lng(9);
    texts.PasswordLabel = Lng(10);
    texts.HostLabel = Lng(11);
    texts.DatabaseLabel = Lng(12);
    texts.PortLabel = Lng(13);
    texts.DialogCaption = Lng(14);
    texts.ConnectButton = Lng(15);
    texts.CloseButton = Lng(16);
    texts.DownloadLink = Lng(743) + QStringLiteral("...");
    connection->ShowParamsDialog();
}

void TFormLogin::TntComboBoxLNGChange() {
    // Texts are re-applied only when ChooseLanguage returns true.
    if (ChooseLanguage(TntComboBoxLNG)) ApplyLanguage();
}

void TFormLogin::BtNewProgramVersionClick() {
    if (!Updater) return;
    Updater->exec();
    if (Updater->EndProgram) reject();  // UserId is 0: start-up ends the program
}
