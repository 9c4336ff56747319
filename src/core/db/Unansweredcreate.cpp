#include "core/db/Unansweredcreate.h"

#include <algorithm>
#include <utility>

#include "core/Guard.h"
#include "core/db/Sqlstatement.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"

UnansweredCreate::Outcome UnansweredCreate::Settle(const Create& create) {
    const std::optional<int> found = create.Look ? create.Look() : std::nullopt;
    if (!found) return Outcome::Unknown;
    if (*found < 1) return Outcome::NotStored;
    if (Said.Stored > 0) Global::RodytiZinute(Window, Lng(Said.Stored), Zinute::Information);
    if (create.Show) create.Show(*found);
    return Outcome::Stored;
}

bool UnansweredCreate::MayCreate() {
    if (!Pending) return true;
    // Taken out first: what the window shows next (made) may read Held() already.
    Create held = *std::exchange(Pending, std::nullopt);
    switch (Settle(held)) {
        case Outcome::NotStored:
            return true;
        case Outcome::Unknown:
            Pending = std::move(held);
            Global::RodytiZinute(Window, Lng(Said.Unknown), Zinute::Error);
            return false;
        case Outcome::Stored:
            break;
    }
    return false;
}

UnansweredCreate::Outcome UnansweredCreate::Failed(bool answerLost, LookUp lookUp, Made made,
                                                   const std::function<void()>& failed) {
    if (!answerLost) {
        if (failed) failed();
        return Outcome::NotStored;
    }
    Create create{std::move(lookUp), std::move(made)};
    const Outcome outcome = Settle(create);
    if (outcome == Outcome::NotStored && failed) failed();
    if (outcome == Outcome::Unknown) {
        Pending = std::move(create);
        Global::RodytiZinute(Window, Lng(Said.Unknown), Zinute::Error);
    }
    return outcome;
}

std::optional<int> UnansweredCreate::FoundId(TAbsDBQuery* query, const QString& sql) {
    if (!query) return std::nullopt;
    const std::optional<int> found = Guarded(std::optional<int>(), [&]() -> std::optional<int> {
        if (!query->Open(sql)) return std::nullopt;
        return query->Eof() ? 0 : std::max(query->AsInteger(0), 0);
    });
    query->Close();
    return found;
}

UnansweredCreate::LookUp UnansweredCreate::RecordLookUp(TAbsDBQuery* query, const char* table, int id) {
    const QString sql = SqlStatement(QStringLiteral("SELECT ID FROM {table} WHERE ID = {id};"))
                            .Fragment("table", QLatin1String(table))
                            .Int("id", id)
                            .Sql();
    return [query, sql] { return FoundId(query, sql); };
}

QString UnansweredCreate::HighestIdSql(const char* table) {
    return SqlStatement(QStringLiteral("(SELECT IFNULL(MAX(ID), 0) FROM {table})"))
        .Fragment("table", QLatin1String(table))
        .Sql();
}
