/*
 * Holds a create whose answer was lost until a look-up settles it. Failed settles it at once; an
 * Unknown result is kept in Pending and its boxes are locked. MayCreate, called before the next
 * create, takes the held create out, unlocks the boxes and settles it again. Settle runs the
 * look-up, tells the teacher and calls made() for a stored record. Keep locks the kept boxes, or
 * restores them, to match Held(), saving their earlier state in Locked. FoundId and RecordLookUp
 * build look-ups from a one-column read.
 */
#include "core/db/Unansweredcreate.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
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
    // No row reads as 0, so it counts as not stored. Any ID of 1 or more counts as the stored
    // record and is passed to Show.
    if (*found < 1) return Outcome::NotStored;
    // A Stored text of 0 skips the message.
    if (Said.Stored > 0) Global::RodytiZinute(Window, Lng(Said.Stored), Zinute::Information);
    if (create.Show) create.Show(*found);
    return Outcome::Stored;
}

namespace {

// A text box's read-only state, or nothing for another box.
std::optional<bool> ReadOnly(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->isReadOnly();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) return memo->isReadOnly();
    if (auto* rich = qobject_cast<QTextEdit*>(box)) return rich->isReadOnly();
    return std::nullopt;
}

void SetReadOnly(QWidget* box, bool on) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setReadOnly(on);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) memo->setReadOnly(on);
    if (auto* rich = qobject_cast<QTextEdit*>(box)) rich->setReadOnly(on);
}

}  // namespace

void UnansweredCreate::Keep() {
    const bool lock = Held();
    // Returns when the boxes already match: they are locked exactly while Locked has entries, so
    // calling Keep twice in the same state does nothing. With no kept boxes there is nothing to
    // do.
    if (lock == !Locked.isEmpty() || Kept.isEmpty()) return;
    for (qsizetype i = 0; i < Kept.size(); ++i) {
        QWidget* box = Kept[i];
        const std::optional<bool> readOnly = ReadOnly(box);
        if (lock) {
            // A text box saves its read-only flag and any other box its enabled flag, each with
            // its tool tip, at the box's index in Kept. Unlocking pairs them by that index, so it
            // relies on Kept holding the same boxes in the same order.
            Locked.append({readOnly ? *readOnly : box->isEnabled(), box->toolTip()});
            box->setToolTip(Lng(Said.Unknown));
        } else {
            box->setToolTip(Locked[i].ToolTip);
        }
        // Locked: a text box read-only, any other box off.
        const bool state = lock ? readOnly.has_value() : Locked[i].State;
        if (readOnly)
            SetReadOnly(box, state);
        else
            box->setEnabled(state);
    }
    if (!lock) Locked.clear();
}

bool UnansweredCreate::MayCreate() {
    if (!Pending) return true;
    // Taken out first: what the window shows next (made) may read Held() already.
    Create held = *std::exchange(Pending, std::nullopt);
    // Held() is false now, so this unlocks the boxes before the look-up runs.
    Keep();
    switch (Settle(held)) {
        case Outcome::NotStored:
            return true;
        case Outcome::Unknown:
            // Still unknown: the create is held again, its boxes are locked again and the message
            // is repeated.
            Pending = std::move(held);
            Keep();
            Global::RodytiZinute(Window, Lng(Said.Unknown), Zinute::Error);
            return false;
        case Outcome::Stored:
            break;
    }
    // Stored: Settle already told the teacher and showed the record, so the click makes nothing
    // new.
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
        Keep();
        Global::RodytiZinute(Window, Lng(Said.Unknown), Zinute::Error);
    }
    return outcome;
}

std::optional<int> UnansweredCreate::FoundId(TAbsDBQuery* query, const QString& sql) {
    if (!query) return std::nullopt;
    const std::optional<int> found = Guarded(std::optional<int>(), [&]() -> std::optional<int> {
        if (!query->Open(sql)) return std::nullopt;
        // A negative ID is clamped to 0 and no row also gives 0, so both settle NotStored.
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
    // The statement is built once, here; every later run of the look-up reads the same ID again.
    return [query, sql] { return FoundId(query, sql); };
}
