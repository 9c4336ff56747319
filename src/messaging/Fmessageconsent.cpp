// The message window's storing of a composed consent form (Send calls it once the message row
// exists).
#include "core/App.h"
#include "core/Guard.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "messaging/Fmessage.h"
#include "messaging/Pranesimaisql.h"

namespace {

constexpr int ConsentNotStored = 711;

}  // namespace

bool TFormMessage::SaveConsentForm(int pranesimoId, const std::optional<PranesimaiReportForm>& form) {
    if (!form) return true;
    TAbsDBConnect* connection = App().MainConnection;
    bool stored = false;
    if (Query && connection)
        stored = Guarded(
            false, [&] { return Query->ExecSQL(PranesimaiSql::StoreConsentForm(pranesimoId, *form, *connection)); });
    if (!stored) Global::RodytiZinute(this, Lng(ConsentNotStored), Zinute::Error);
    return stored;
}
