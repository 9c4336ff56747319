#pragma once
// The updater window: tells the teacher about a new program version (kind, file, version, date,
// size, description) and hands the download to the web browser. Start-up makes one, lets it
// ask the update server and shows it at once for a required update; an optional update is
// offered by the login window, which shows the same object from its new-version button.
//
//   auto updater = std::make_unique<TFormUpdater>(nullptr);
//   bool required = false;
//   if (updater->CheckForUpdate(required) && required) {
//       updater->exec();
//       if (updater->EndProgram) ... end the program ...
//   }
//
// CheckForUpdate, ReadUpdateInfo, NextLine and ParseUpdateLine use nothing of the window but
// Row, CurrentVersion and ShowError, so a window that is never shown serves them.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/texts/Lng.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFormUpdater : public QDialog {
    Q_OBJECT
public:
    // The update description as the server sent it.
    struct UpdateRow {
        QString Version;
        QString File;  // the installer's file name
        QString Info;  // the description, line breaks (CR LF) kept
        QString Date;
        bool Required = false;
        int SizeBytes = 0;
        QString DownloadUrl;  // where the browser fetches the update
    };

    explicit TFormUpdater(QWidget* owner = nullptr);
    ~TFormUpdater() override;

    // Asks the update server (the settings' update address and client group, CurrentVersion)
    // for the description. True when an update is described; required then tells whether it
    // must be taken. False when there is none or the server cannot be reached; nothing is shown.
    bool CheckForUpdate(bool& required);
    // The description text at address: empty when it cannot be read or does not hold
    // "URL|||". A leading byte-order mark is dropped; letters outside the 8-bit code page
    // become "?".
    QString ReadUpdateInfo(const QString& address);
    // The line of text starting at index start, with its CR LF; next receives the index after
    // it. Empty at or past the end.
    static QString NextLine(const QString& text, qsizetype start, qsizetype& next);
    // Stores one "KEY|||value" line of the description in Row (made on the first line).
    void ParseUpdateLine(const QString& line);

    void ApplyLanguage();
    void ShowUpdateInfo();
    void ShowError(const QString& text);

    void TntComboBoxLNGChange();
    void btDownloadFromBrowserClick();
    void btCloseClick();
    void done(int result) override;  // every way of closing comes here and sets EndProgram

    // The cached texts: 643 close, 644 to 647 and 755 label prefixes, 648, 649 required, 650 optional.
    QString CloseText;
    QString TypePrefix;
    QString NamePrefix;
    QString VersionPrefix;
    QString DatePrefix;
    QString SizePrefix;
    QString InfoText;
    QString RequiredText;
    QString OptionalText;

    std::unique_ptr<UpdateRow> Row;  // null until CheckForUpdate found an update
    QString CurrentVersion;          // sent to the server as "cv"
    bool InstallerStarted = false;   // the browser was given the update's address
    QString ErrorText;               // text 215, the start of every error message of the window
    bool EndProgram = false;         // set when the window closes: the program must end
    int RequestTimeoutMs = 30000;    // the description request

    QLabel* lbUpdType = nullptr;
    QLabel* lbUpdName = nullptr;
    QLabel* lbUpdVersion = nullptr;
    QLabel* lbUpdDate = nullptr;
    QLabel* lbUpdSize = nullptr;
    QLabel* lbUpdInfo = nullptr;
    QPlainTextEdit* info = nullptr;
    QComboBox* TntComboBoxLNG = nullptr;
    QPushButton* btDownloadFromBrowser = nullptr;
    QPushButton* btClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;  // without an update the window closes at once

private:
    QString SizeText() const;
};

// Fills combo with AvailableLanguageCodes() (core/texts/Lng.h), nothing selected.
void FillLanguageCombo(QComboBox* combo);
// Makes the item chosen in combo the program's language (the engine's file and
// App().LanguageCode) for the rest of the run. False, changing nothing, without an engine or a
// chosen item.
bool ChooseLanguage(const QComboBox* combo);
