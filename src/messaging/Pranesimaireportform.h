#pragma once
// The consent form of a message being composed: what the consent dialog's save builds and the
// message window keeps (as an optional value) until the message is sent, when
// TFormMessage::SaveConsentForm stores it. A value: the dialog hands back a new one, and nobody
// deletes a record another part holds.
//
//   TMessagePatvirtinimoForm dialog(this, Query);
//   dialog.ReportForm = ConsentForm;                 // std::optional<PranesimaiReportForm>
//   dialog.LoadConsentForm(PranesimoID, Mode, PranAtsFormosID, RecipientRowID);
//   dialog.exec();
//   ConsentForm = dialog.ReportForm;                 // none after the dialog's delete
#include <QString>

#include "platform/DateTime.h"

struct PranesimaiReportForm {
    int ID = 0;           // pranesimai_ataskaitos_forma.ID; 0 for a form not stored yet
    int PranesimoID = 0;  // the message the dialog was opened for; 0 for a new message
    QString Pavadinimas;
    QString Tikslai;
    QString IsvykimoVieta;
    QString GrizimoVieta;
    QString RenginioDataIrLaikas;  // "yyyy-mm-dd hh:nn", as stored
    TDateTime RenginioData;        // the date picker's date
    TDateTime RenginioLaikas;      // the time picker's time
    QString IsvykimoDataIrLaikas;  // "yyyy-mm-dd hh:nn"
    TDateTime IsvykimoData;
    TDateTime IsvykimoLaikas;
    QString GrizimoDataIrLaikas;  // "yyyy-mm-dd hh:nn"
    TDateTime GrizimoData;
    TDateTime GrizimoLaikas;
    QString MarsrutasIs;
    QString MarsrutasIki;
    QString MarsrutasPer;
    QString VisoAtstumas;
    QString Trukme;
    QString Nakvynes;
    QString IssamesnesInfoTiekejas;
    QString IssamesnesInfoTiekejasTel;
    QString KontaktinisTelefonas;
    QString PrivalomaPasiimti;
    QString AtsakingasAsmuo;  // the responsible (contact) person
};
