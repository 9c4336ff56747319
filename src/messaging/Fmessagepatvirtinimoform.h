#pragma once
// The consent form of a message: an event or trip the parents (and here the teacher) agree to.
// While a message is composed the form lives in memory (ReportForm) and reaches the database
// only when the message is sent (TFormMessage::SaveConsentForm). A recipient answers Yes or No
// while the event lies ahead by the database server's clock; the sender prints the form and a
// report of the answers. The message window's calling order:
//
//   TMessagePatvirtinimoForm dialog(this, Query);
//   dialog.ReportForm = ConsentForm;                  // the record it holds, or none
//   dialog.LoadConsentForm(PranesimoID, Mode, PranAtsFormosID, RecipientRowID);
//   dialog.exec();
//   ConsentForm = dialog.ReportForm;                  // whatever it holds now, none included
//
// Every statement runs on the borrowed query.
#include <QDialog>
#include <QStringList>
#include <optional>

#include "core/controls/Unsavedtext.h"
#include "messaging/Pranesimaireportform.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
class TAbsDBQuery;

class TMessagePatvirtinimoForm : public QDialog {
    Q_OBJECT
public:
    TMessagePatvirtinimoForm(QWidget* owner, TAbsDBQuery* query);
    ~TMessagePatvirtinimoForm() override;

    // mode: the message window's (0 new, 1 received, 2 sent); formId: the message's stored form
    // (0 = none); recipientRowId: the recipient row a received message was opened through.
    void LoadConsentForm(int pranesimoId, int mode, int formId, int recipientRowId);
    void SetConsentFormEditable();
    void LoadConsentAnswer();
    void UpdateConsentButtons();
    void ConfirmConsent(bool yes);
    void PrintConsentForm();
    void PrintConsentConfirmations();

    // --- Handlers ---
    void BtSaveClick();    // a new record from the editors into ReportForm, then close
    void BtDeleteClick();  // no record, then close
    void BtGenerateRepClick() { PrintConsentForm(); }
    void BtPatvRepClick() { PrintConsentConfirmations(); }
    void BtTaipClick() { ConfirmConsent(true); }
    void BtNeClick() { ConfirmConsent(false); }

    // The 18 values of the printed form, in the report's order, from the editors; each typed
    // value already fit to stand between "|||" separators.
    QStringList PrintedValues() const;

    TAbsDBQuery* Query = nullptr;  // borrowed
    int PranesimoID = 0;
    int Mode = 0;
    int PranAtsFormosID = 0;
    int PranGavejoID = 0;
    std::optional<PranesimaiReportForm> ReportForm;

    // --- Controls, top to bottom ---
    QLabel* LbRenginioDataIrLaikas = nullptr;
    QDateEdit* EdRenginioData = nullptr;
    QTimeEdit* EdRenginioLaikas = nullptr;
    QLabel* LbPavadinimas = nullptr;
    QLineEdit* EdPavadinimas = nullptr;
    QLabel* LbTikslai = nullptr;
    QLineEdit* EdTikslai = nullptr;
    QLabel* LbIsvykimoVieta = nullptr;
    QLineEdit* EdIsvykimoVieta = nullptr;
    QLabel* LbIsvykimoDataIrLaikas = nullptr;
    QDateEdit* EdIsvykimoData = nullptr;
    QTimeEdit* EdIsvykimoLaikas = nullptr;
    QLabel* LbGrizimoVieta = nullptr;
    QLineEdit* EdGrizimoVieta = nullptr;
    QLabel* LbGrizimoDataIrLaikas = nullptr;
    QDateEdit* EdGrizimoData = nullptr;
    QTimeEdit* EdGrizimoLaikas = nullptr;
    QLabel* LbMarsrutasIs = nullptr;
    QLineEdit* EdMarsrutasIs = nullptr;
    QLabel* LbMarsrutasIki = nullptr;
    QLineEdit* EdMarsrutasIki = nullptr;
    QLabel* LbMarsrutasPer = nullptr;
    QLineEdit* EdMarsrutasPer = nullptr;
    QLabel* LbVisoAtstumas = nullptr;
    QLineEdit* EdVisoAtstumas = nullptr;
    QLabel* LbTrukme = nullptr;
    QLineEdit* EdTrukme = nullptr;
    QLabel* LbNakvynes = nullptr;
    QLineEdit* EdNakvynes = nullptr;
    QLabel* LbPrivalomaPasiimti = nullptr;
    QLineEdit* EdPrivalomaPasiimti = nullptr;
    QLabel* LbKontaktinisAsmuo = nullptr;
    QLineEdit* EdKontaktinisAsmuo = nullptr;
    QLabel* LbKontaktinisTel = nullptr;
    QLineEdit* EdKontaktinisTel = nullptr;
    QLabel* LbIssamesnesInfoAsmuo = nullptr;
    QLineEdit* EdIssamesnesInfoAsmuo = nullptr;
    QLabel* LbIssamesnesInfoTel = nullptr;
    QLineEdit* EdIssamesnesInfoTel = nullptr;
    // The answer area (hidden until a received message's form is read)
    QLabel* LbArSutinkate = nullptr;
    QPushButton* BtTaip = nullptr;
    QPushButton* BtNe = nullptr;
    QLabel* LbSutikimoData = nullptr;
    // Bottom
    QPushButton* BtGenerateRep = nullptr;
    QPushButton* BtPatvRep = nullptr;
    QPushButton* BtSave = nullptr;
    QPushButton* BtDelete = nullptr;
    QPlainTextEdit* Memo1 = nullptr;  // hidden; the report client saves and opens the document itself

    // The close box: texts, dates or times typed and not saved into the form ask first
    // (UnsavedText); Yes saves them into the form (and closes).
    void reject() override;

private:
    void BuildWindow();
    // The editors against what the form was loaded with.
    UnsavedText::Boxes Boxes;
    UnsavedText::Keeper Unsaved;
    void FillEditors(const PranesimaiReportForm& form);
    QList<QLineEdit*> TextEdits() const;
    bool RequestReport(const QByteArray& code, const QString& parameters);
};
