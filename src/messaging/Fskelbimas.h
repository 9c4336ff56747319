#pragma once
// The announcement dialog: one announcement shown, edited or created, and its attached files
// offered for download from the root folder of the school's file store. Only the announcements
// controller opens it, modally, and lets it go afterwards:
//
//   TTFSkelbimas dialog(registerWindow, workQuery, &announcements, &record);
//   dialog.exec();               // edits the record in place; saves through the controller
//   dialog.ReleaseSelectors();
//
// Only the announcement's sender may save it. The audience type and the audience are shown as
// words and stored as the fixed values 'Mokytojas', 'Klase', 'Grupe' and 'Mokinys', 'Tevai',
// 'Visi'; a class audience names one class of the announcement's semester, a group audience one
// student group. A new announcement stays open once saved, showing its creation time, and a
// second save updates the same row.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "core/controls/Unsavedtext.h"
#include "core/db/Unansweredcreate.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TAbsDBQuery;
class TAdvStringGrid;
class TDataNuoIki;
class TDataNuoIki_ForKlasesGrupes;
class TMinModalC;
class TSkelbimai;
struct TSkelbimasData;

class TTFSkelbimas : public QDialog {
    Q_OBJECT
public:
    static constexpr int TitleLimit = 255;
    static constexpr int Unknown = 666;  // an audience (type) none of the fixed values

    // owner: the register window; query: the controller's work query on the login connection.
    // Neither the controller nor the record is owned; both outlive the dialog.
    TTFSkelbimas(QWidget* owner, TAbsDBQuery* query, TSkelbimai* controller, TSkelbimasData* record);
    ~TTFSkelbimas() override;

    // Lets the class and group selectors go and forgets the controller and the record.
    void ReleaseSelectors();

    // 'Mokytojas' 0, 'Klase' 1, 'Grupe' 2; 'Mokinys' 0, 'Tevai' 1, 'Visi' 2; anything else 666.
    static int AudienceTypeIndex(const QString& text);
    static int AudienceIndex(const QString& text);
    // Back from the index; "666" for any other index.
    static QString AudienceTypeText(int index);
    static QString AudienceText(int index);

    // The announcement's files: one row each below the header (name, object name).
    void LoadAnnouncementFiles();

    // --- Handlers ---
    void FormKeyPress(int key);  // 27 (Escape) closes, after asking as the close box does
    void BtSaveClick();
    void EdGavejoTipasChange();
    void TntButtonDownloadClick();
    void GridSkelbimoFailaiSelectCell(int column, int row, bool& canSelect);

    int FtpPort = 21;        // of the school's file store
    QString SelectedObject;  // the chosen file's object name on the store
    QString SelectedName;    // its stored name (the save dialog offers its last part)

    QLabel* LbSemestras = nullptr;
    QLabel* EdSemestras = nullptr;
    QLabel* LbSukurimoData = nullptr;
    QLabel* EdSukurimoData = nullptr;
    QLabel* LbPavadinimas = nullptr;
    QLineEdit* EdPavadinimas = nullptr;
    QLabel* LbGavejoTipas = nullptr;
    QComboBox* EdGavejoTipas = nullptr;
    QLabel* LbGavejas = nullptr;
    QComboBox* EdGavejas = nullptr;
    QComboBox* EdKlases = nullptr;
    QComboBox* EdGrupes = nullptr;
    QLabel* TntLabel1 = nullptr;
    QDateEdit* TDNuo = nullptr;
    QLabel* TntLabel2 = nullptr;
    QDateEdit* TDIki = nullptr;
    QCheckBox* CBAktyvumas = nullptr;
    QLabel* TntLabel3 = nullptr;
    TAdvStringGrid* GridSkelbimoFailai = nullptr;
    QPushButton* TntButtonDownload = nullptr;
    QLabel* LbTekstas = nullptr;
    QPlainTextEdit* EdTekstas = nullptr;
    QPushButton* BtSave = nullptr;
    TMinModalC* MinModalC = nullptr;

    // The close box and Esc: a title, text, validity date, active tick or audience changed and not
    // stored asks first (UnsavedText). Yes saves, and the dialog goes once that stored it; on another teacher's
    // announcement Yes says that only the sender may change it (630) and the dialog stays.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void MakeSelectors();
    // The memo shows line breaks as lines; a text typed there is stored with CR LF.
    static QString StoredText(const QString& memo);
    // The four audience controls: type, audience, class, group.
    QList<QWidget*> AudienceBoxes() const;

    QWidget* RegisterWindow = nullptr;
    TAbsDBQuery* Query = nullptr;
    TSkelbimai* Controller = nullptr;
    TSkelbimasData* Record = nullptr;
    bool Loading = false;
    // What the save stores (title, text, validity dates, the active tick and the audience) against
    // what it showed when last loaded or stored.
    UnsavedText::Boxes Boxes;
    UnsavedText::Keeper Unsaved;
    // A new announcement's save whose COMMIT answer was lost: found by the ID its insert answered,
    // then shown as after an answer; while the server cannot be asked the boxes keep what it sent
    // and the next save asks first.
    UnansweredCreate Unanswered{this};
    // After a stored save: the boxes as stored; a new announcement (created) shows its creation
    // time and its text as the server keeps them.
    void ShowSaved(bool created);

    QString TextNotSender;           // 630
    QString TextSaveFailed;          // 199
    QString TextSaved;               // 200
    QString TextChooseClassOrGroup;  // 201

    std::unique_ptr<TDataNuoIki_ForKlasesGrupes> ClassAdapter;
    std::unique_ptr<TDataNuoIki> ClassSelector;
    std::unique_ptr<TDataNuoIki_ForKlasesGrupes> GroupAdapter;
    std::unique_ptr<TDataNuoIki> GroupSelector;
};
