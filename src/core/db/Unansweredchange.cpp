/*
 * Decides what became of a change whose answer may have been lost, and tells the teacher. Settle
 * turns the lost-answer flag and a look-up into an Outcome, Tell shows the matching message, and
 * Failed runs the window's own success or failure callback before that message. ByRead and
 * GoneLookUp build the look-ups: each is a deferred read on a query that is closed again after it
 * runs.
 */
#include "core/db/Unansweredchange.h"

#include "core/GlobalAccess.h"
#include "core/Guard.h"
#include "core/db/Sqlstatement.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"

namespace UnansweredChange {

Outcome Settle(bool answerLost, const LookUp& lookUp) {
    if (!answerLost) return Outcome::NotStored;
    // A null lookUp is treated like a read that could not run, so the change settles Unknown.
    const std::optional<bool> stored = lookUp ? lookUp() : std::nullopt;
    if (!stored) return Outcome::Unknown;
    return *stored ? Outcome::Stored : Outcome::NotStored;
}

void Tell(QWidget* window, Outcome outcome, int storedText) {
    switch (outcome) {
        case Outcome::Stored:
            Global::RodytiZinute(window, Lng(storedText), Zinute::Information);
            return;
        case Outcome::Unknown:
            Global::RodytiZinute(window, Lng(Global::UnknownWriteText), Zinute::Error);
            return;
        case Outcome::NotStored:
            return;
    }
}

void Failed(QWidget* window, bool answerLost, const LookUp& lookUp, const std::function<void()>& stored,
            const std::function<void()>& failed, int storedText) {
    const Outcome outcome = Settle(answerLost, lookUp);
    // The callback runs before Tell, so the window shows its saved or failed state before the
    // message appears. Unknown runs neither callback.
    if (outcome == Outcome::Stored && stored) stored();
    if (outcome == Outcome::NotStored && failed) failed();
    Tell(window, outcome, storedText);
}

LookUp ByRead(TAbsDBQuery* query, const QString& sql) {
    // The lambda copies query and sql, so it can run after the caller has returned. For example, a
    // first column of 1 gives true, while 0 or no row gives false. A failed Open gives nothing.
    return [query, sql]() -> std::optional<bool> {
        if (!query) return std::nullopt;
        const std::optional<bool> stored = Guarded(std::optional<bool>(), [&]() -> std::optional<bool> {
            if (!query->Open(sql)) return std::nullopt;
            return !query->Eof() && query->AsInteger(0) != 0;
        });
        // Runs after the guarded block, so the query is closed whether the read succeeded, failed
        // or fell back to the empty optional.
        query->Close();
        return stored;
    };
}

LookUp GoneLookUp(TAbsDBQuery* query, const char* table, const std::vector<int>& ids) {
    // With no IDs there was nothing to delete, so the look-up reports the change as stored without
    // any read.
    if (ids.empty()) return [] { return std::optional<bool>(true); };
    const QString sql = Guarded(QString(), [&] {
        return SqlStatement(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM {table} WHERE ID IN ({ids}));"))
            .Fragment("table", QLatin1String(table))
            .IdList("ids", ids)
            .Sql();
    });
    // An empty statement (Guarded's fallback) yields a look-up that always answers nothing, so the
    // delete settles Unknown.
    if (sql.isEmpty()) return [] { return std::optional<bool>(); };
    return ByRead(query, sql);
}

}  // namespace UnansweredChange
