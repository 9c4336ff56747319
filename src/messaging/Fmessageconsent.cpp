// The message window's storing of a composed consent form (its send step calls it once the
// message row exists).
#include "core/App.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "messaging/Fmessage.h"

namespace {

constexpr int kConsentNotStored = 711;
constexpr int kError = 1;

}  // namespace

void TFormMessage::SaveConsentForm(int pranesimoId, const std::optional<PranesimaiReportForm>& form) {
    if (!form) return;
    TAbsDBConnect* connection = App().MainConnection;
    bool stored = false;
    if (Query && connection) {
        // Typed texts through the main connection's escaping; the three date-times are the
        // record's own "yyyy-mm-dd hh:nn" texts. The call's message ID is written, not the
        // record's (0 while the message was composed).
        const auto text = [connection](const QString& value) {
            return QLatin1Char('\'') + connection->Escape(value) + QLatin1Char('\'');
        };
        const auto date = [](const QString& value) { return QLatin1Char('\'') + value + QLatin1Char('\''); };
        const QString list =
            QStringLiteral(" PranesimoID = ") + QString::number(pranesimoId) + QStringLiteral(", RenginioData = ") +
            date(form->RenginioDataIrLaikas) + QStringLiteral(", Pavadinimas = ") + text(form->Pavadinimas) +
            QStringLiteral(", Tikslai = ") + text(form->Tikslai) + QStringLiteral(", IsvykimoVieta = ") +
            text(form->IsvykimoVieta) + QStringLiteral(", IsvykimoDataIrLaikas = ") + date(form->IsvykimoDataIrLaikas) +
            QStringLiteral(", GrizimoVieta = ") + text(form->GrizimoVieta) +
            QStringLiteral(", GrizimoDataIrLaikas = ") + date(form->GrizimoDataIrLaikas) +
            QStringLiteral(", MarsrutasIs = ") + text(form->MarsrutasIs) + QStringLiteral(", MarsrutasIki = ") +
            text(form->MarsrutasIki) + QStringLiteral(", MarsrutasPer = ") + text(form->MarsrutasPer) +
            QStringLiteral(", VisoAtstumas = ") + text(form->VisoAtstumas) + QStringLiteral(", Trukme = ") +
            text(form->Trukme) + QStringLiteral(", Nakvynes = ") + text(form->Nakvynes) +
            QStringLiteral(", IssamesnesInfoTiekejas = ") + text(form->IssamesnesInfoTiekejas) +
            QStringLiteral(", IssamesnesInfoTiekejasTel = ") + text(form->IssamesnesInfoTiekejasTel) +
            QStringLiteral(", KontaktinisTelefonas = ") + text(form->KontaktinisTelefonas) +
            QStringLiteral(", PrivalomaPasiimti = ") + text(form->PrivalomaPasiimti) +
            QStringLiteral(", AtsakingasAsmuo = ") + text(form->AtsakingasAsmuo) + QLatin1Char(' ');
        const QString sql = form->ID != 0
                                ? QStringLiteral(" UPDATE pranesimai_ataskaitos_forma SET ") + list +
                                      QStringLiteral(" WHERE ID = ") + QString::number(form->ID) + QLatin1Char(';')
                                : QStringLiteral(" INSERT INTO pranesimai_ataskaitos_forma SET ") + list +
                                      QStringLiteral(" ON DUPLICATE KEY UPDATE ") + list + QLatin1Char(';');
        stored = Query->ExecSQL(sql);
    }
    if (!stored) Global::RodytiZinute(this, Lng(kConsentNotStored), kError);
}
