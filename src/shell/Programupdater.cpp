/*
 * Fetches the update description from the update server, parses its "KEY|||value" lines into one
 * UpdateRow, and shows that row in a window whose button opens the download address in the web
 * browser. CheckForUpdate drives the reading: ReadUpdateInfo gets and decodes the text, NextLine
 * cuts it at CR LF, and ParseUpdateLine fills Row line by line. ApplyLanguage caches the interface
 * texts that ShowUpdateInfo combines with Row. Closing goes through done, which sets EndProgram
 * from InstallerStarted and Row->Required for the caller to read after exec.
 */
#include "shell/Programupdater.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/App.h"
#include "core/Nustatymai.h"
#include "core/controls/Dialogkeys.h"
#include "core/texts/Lng.h"
#include "core/texts/ProgramLanguage.h"
#include "core/texts/Zinute.h"
#include "platform/CodePage.h"
#include "platform/Http.h"
#include "platform/ShellOpen.h"
#include "shell/Updateclient.h"

namespace {

// Every readable description holds this marker; ReadUpdateInfo returns empty text for a reply
// without it.
const QString UrlMarker = QStringLiteral("URL|||");
const QString CrLf = QStringLiteral("\r\n");
// Removed wherever it appears in the reply, not only at the start.
constexpr char16_t ByteOrderMark = 0xFEFF;

// Only the first CR LF is removed, so "1.2\r\n" becomes "1.2" and a value without a break is
// returned unchanged.
QString WithoutFirstCrLf(QString value) {
    const qsizetype at = value.indexOf(CrLf);
    if (at >= 0) value.remove(at, CrLf.size());
    return value;
}

// A decimal integer of 32 bits, optionally signed, and nothing else; 0 otherwise.
int StrictInt(const QString& text) {
    static const QString digits = QStringLiteral("0123456789");
    // One leading sign is skipped before the digit check: "+12" gives 12, "-" and "" give 0, "1 2"
    // and "12a" give 0, and "99999999999" passes the check but fails toInt and gives 0.
    const qsizetype first = text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (text.size() <= first) return 0;
    for (qsizetype i = first; i < text.size(); ++i)
        if (!digits.contains(text[i])) return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// QString::number always writes "." for 'f' format, so it is swapped for the user's locale
// separator: 1.5 becomes "1,50" where the comma is the decimal point.
QString TwoDecimals(double value) {
    return QString::number(value, 'f', 2).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// The label is parented to the dialog, which then owns and deletes it.
QLabel* MakeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);  // the server's texts are never markup
    return label;
}

}  // namespace

// Builds the widgets and layout, reads the program version, fills the language list and sets the
// texts; Row stays null, so the labels show only their prefixes until CheckForUpdate has run and
// the window is shown.
TFormUpdater::TFormUpdater(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FormUpdater"));
    // A dialog border without title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(520, 420);

    lbUpdType = MakeLabel(this, "lbUpdType");
    lbUpdName = MakeLabel(this, "lbUpdName");
    lbUpdVersion = MakeLabel(this, "lbUpdVersion");
    lbUpdDate = MakeLabel(this, "lbUpdDate");
    lbUpdSize = MakeLabel(this, "lbUpdSize");
    lbUpdInfo = MakeLabel(this, "lbUpdInfo");
    QFont bold = lbUpdType->font();
    bold.setBold(true);
    lbUpdType->setFont(bold);

    info = new QPlainTextEdit(this);
    info->setObjectName(QStringLiteral("info"));
    info->setReadOnly(true);
    // Without wrapping, each description line stays one row, and the always-on scroll bars reach
    // the rest.
    info->setLineWrapMode(QPlainTextEdit::NoWrap);
    info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    TntComboBoxLNG = new QComboBox(this);
    TntComboBoxLNG->setObjectName(QStringLiteral("TntComboBoxLNG"));
    btDownloadFromBrowser = new QPushButton(this);
    btDownloadFromBrowser->setObjectName(QStringLiteral("btDownloadFromBrowser"));
    btClose = new QPushButton(this);
    btClose->setObjectName(QStringLiteral("btClose"));

    auto* top = new QHBoxLayout;
    auto* labels = new QVBoxLayout;
    // The five labels sit in one column beside the language list; lbUpdInfo goes below them, above
    // the text box.
    for (QLabel* label : {lbUpdType, lbUpdName, lbUpdVersion, lbUpdDate, lbUpdSize}) labels->addWidget(label);
    top->addLayout(labels, 1);
    top->addWidget(TntComboBoxLNG, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btDownloadFromBrowser);
    buttons->addWidget(btClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lbUpdInfo);
    layout->addWidget(info, 1);
    layout->addLayout(buttons);

    // Set before any CheckForUpdate, whose addresses send it as the current version.
    CurrentVersion = ExeVersion();
    // FillLanguageCombo blocks signals while it fills, so the change handler connected below is
    // not run by the filling.
    FillLanguageCombo(TntComboBoxLNG);
    ApplyLanguage();

    // Connected after the list is filled and the texts set, so only a choice by the user reloads
    // the language.
    connect(TntComboBoxLNG, &QComboBox::currentIndexChanged, this, &TFormUpdater::TntComboBoxLNGChange);
    connect(btDownloadFromBrowser, &QPushButton::clicked, this, &TFormUpdater::btDownloadFromBrowserClick);
    connect(btClose, &QPushButton::clicked, this, &TFormUpdater::btCloseClick);
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this);
    // Tab leaves the window's multi-line boxes.
    DialogKeys::TabMovesFocus(this);
}

TFormUpdater::~TFormUpdater() = default;

bool TFormUpdater::CheckForUpdate(bool& required) {
    // A second call starts from no row, so values from an earlier description cannot mix into the
    // new one.
    Row.reset();
    required = false;
    const Nustatymai* settings = App().Settings;
    const QString base = settings ? settings->UpdateAddress : QString();
    const QString group = settings ? settings->ClientGroup : QString();
    const QString text = ReadUpdateInfo(UpdateDescriptionAddress(base, group, CurrentVersion));
    qsizetype start = 0;
    qsizetype next = 0;
    // NextLine returns empty text only at or past the end of the text, so every line up to the end
    // is parsed, including one that is a bare CR LF.
    for (QString line = NextLine(text, start, next); !line.isEmpty(); line = NextLine(text, start, next)) {
        ParseUpdateLine(line);
        start = next;
    }
    // An unreachable server or a reply without the marker gives empty text, no parsed line and so
    // no Row.
    if (!Row) return false;
    // The download address is built from the settings and the version, not taken from the
    // description text.
    Row->DownloadUrl = UpdateDownloadAddress(base, group, CurrentVersion);
    required = Row->Required;
    return true;
}

QString TFormUpdater::ReadUpdateInfo(const QString& address) {
    const HttpResponse response = Http::Get(address, RequestTimeoutMs);
    if (!response.Ok) return {};
    // Decoded as a whole, so a letter split between two network reads stays one letter.
    QString text = QString::fromUtf8(response.Body);
    // An empty body and a body without the marker are treated the same as a failed request.
    if (text.isEmpty() || !text.contains(UrlMarker)) return {};
    // Byte-order marks show nothing; left in, the code page would turn them into "?".
    text.remove(QChar(ByteOrderMark));
    return CodePage::ThroughWin1257(text);
}

QString TFormUpdater::NextLine(const QString& text, qsizetype start, qsizetype& next) {
    next = start;
    if (start < 0 || start >= text.size()) return {};
    const qsizetype crlf = text.indexOf(CrLf, start);
    // Example: in "A\r\nB" from 0, crlf is 1, next becomes 3 and "A\r\n" is returned; from 3 there
    // is no CR LF, next becomes 5 and "B" is returned.
    next = crlf < 0 ? text.size() : crlf + CrLf.size();
    return text.mid(start, next - start);
}

void TFormUpdater::ParseUpdateLine(const QString& line) {
    // Any line, even one with an unknown key, creates Row, so a description with at least one line
    // always counts as an update.
    if (!Row) Row = std::make_unique<UpdateRow>();
    // As a tokenizer on "|": leading separators skipped, a run of them is one cut.
    const QStringList pieces = line.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    // For "VERSION|||1.2\r\n" the pieces are "VERSION" and "1.2\r\n"; a missing piece reads as
    // empty text.
    const QString key = pieces.value(0);
    const QString value = pieces.value(1);
    if (key == QLatin1String("FILE")) {
        Row->File = WithoutFirstCrLf(value);
    } else if (key == QLatin1String("VERSION")) {
        Row->Version = WithoutFirstCrLf(value);
    } else if (key == QLatin1String("DATE")) {
        Row->Date = WithoutFirstCrLf(value);
    } else if (key == QLatin1String("REQUIRED")) {
        // Only the exact text "1" marks the update as required; "true", "01" or an empty value
        // leave it optional.
        Row->Required = WithoutFirstCrLf(value) == QLatin1String("1");
    } else if (key == QLatin1String("SIZE_BYTES")) {
        // A value that is not a plain decimal integer gives size 0.
        Row->SizeBytes = StrictInt(WithoutFirstCrLf(value));
    } else if (key == QLatin1String("INFO")) {
        Row->Info = value;  // keeps its CR LF: the description ends with a line break
    } else if (!Row->Info.isEmpty()) {
        Row->Info += key;  // the lines after INFO continue the description
    }
}

// Reloads every text of the window from the current language; the cached prefixes feed
// ShowUpdateInfo, so a language change also rebuilds the labels.
void TFormUpdater::ApplyLanguage() {
    CloseText = Lng(643);
    TypePrefix = Lng(644);
    NamePrefix = Lng(645);
    VersionPrefix = Lng(646);
    DatePrefix = Lng(647);
    SizePrefix = Lng(755);
    InfoText = Lng(648);
    RequiredText = Lng(649);
    OptionalText = Lng(650);
    ErrorText = Lng(215);
    setWindowTitle(Lng(641));
    lbUpdInfo->setText(InfoText);
    btClose->setText(CloseText);
    btDownloadFromBrowser->setText(Lng(760));
    ShowUpdateInfo();
}

// Only called with a Row present. Examples: 512 gives "512 B", 1536 gives "1536 B / 1.50 KB",
// 1048576 gives "1048576 B / 1.00 MB", each with the locale's decimal point.
QString TFormUpdater::SizeText() const {
    const int size = Row->SizeBytes;
    QString text = QString::number(size) + QStringLiteral(" B");
    if (size >= 1048576)
        text += QStringLiteral(" / ") + TwoDecimals(size / 1048576.0) + QStringLiteral(" MB");
    else if (size >= 1024)
        text += QStringLiteral(" / ") + TwoDecimals(size / 1024.0) + QStringLiteral(" KB");
    return text;
}

void TFormUpdater::ShowUpdateInfo() {
    const QString blank = QStringLiteral(" ");
    // Without a row every label shows only its prefix and the text box is emptied.
    if (!Row) {
        lbUpdType->setText(TypePrefix);
        lbUpdName->setText(NamePrefix);
        lbUpdVersion->setText(VersionPrefix);
        lbUpdDate->setText(DatePrefix);
        lbUpdSize->setText(SizePrefix);
        info->clear();
        return;
    }
    lbUpdType->setText(TypePrefix + blank + (Row->Required ? RequiredText : OptionalText));
    lbUpdName->setText(NamePrefix + blank + Row->File);
    lbUpdVersion->setText(VersionPrefix + blank + Row->Version);
    lbUpdDate->setText(DatePrefix + blank + Row->Date);
    lbUpdSize->setText(SizePrefix + blank + SizeText());
    // CR LF pairs become single "\n" breaks before the description goes into the text box.
    info->setPlainText(QString(Row->Info).replace(CrLf, QStringLiteral("\n")));
}

void TFormUpdater::ShowError(const QString& text) {
    Global::RodytiZinute(this, text, Zinute::Error);
}

// The texts are reloaded only when ChooseLanguage actually switched the language.
void TFormUpdater::TntComboBoxLNGChange() {
    if (ChooseLanguage(TntComboBoxLNG)) ApplyLanguage();
}

// Without a row there is no download address, so the button does nothing.
void TFormUpdater::btDownloadFromBrowserClick() {
    if (!Row) return;
    QString why;
    if (!ShellOpen::OpenAddress(Row->DownloadUrl, &why)) {
        ShowError(ErrorText + why);
        return;
    }
    // Set before close, so done sees it and sets EndProgram.
    InstallerStarted = true;
    close();
}

void TFormUpdater::btCloseClick() {
    close();
}

// The base class runs first; ShowUpdateInfo then refreshes the labels whether or not the queued
// reject follows.
void TFormUpdater::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Nothing to tell: the modal showing ends at once.
    if (!Row) QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    ShowUpdateInfo();
}

// Runs for accept, reject and close alike, so EndProgram always reflects the state at the last
// closing.
void TFormUpdater::done(int result) {
    // A required update ends the program whether or not the teacher took it.
    EndProgram = InstallerStarted || (Row && Row->Required);
    QDialog::done(result);
}

void FillLanguageCombo(QComboBox* combo) {
    // The blocker keeps currentIndexChanged from firing while the list is cleared and filled.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(AvailableLanguageCodes());
    // Index -1 means no item is chosen, so ChooseLanguage refuses until the user picks one.
    combo->setCurrentIndex(-1);
}

bool ChooseLanguage(const QComboBox* combo) {
    if (!App().LangEngine || !combo || combo->currentIndex() < 0) return false;
    const QString code = combo->currentText();
    const QString file = code + QStringLiteral(".lang");
    // The code becomes a file name, and only one that IsPlainFileName accepts is loaded.
    if (!IsPlainFileName(file)) return false;
    LoadLanguage(file);
    SetProgramLanguage(code);
    return true;
}
