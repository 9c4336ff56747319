#include "core/services/Storeobjects.h"

#include <QCryptographicHash>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "core/Guard.h"
#include "core/db/Sqlstatement.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "platform/FtpTransport.h"

namespace StoreObjects {

namespace {

// Names asked of the servers before an upload gives up: every one of them taken means something
// else is wrong, and a teacher waits for each.
constexpr int MostNamesAsked = 100;

// The count or flag a one-value read gives, or nothing when it could not be built or run (the
// reads here never give a negative value of their own).
std::optional<int> ReadInt(TAbsDBConnect& connection, const std::function<QString()>& sql) {
    const int value = Guarded(-1, [&] { return connection.SelectInt(sql()); });
    return value < 0 ? std::nullopt : std::optional<int>(value);
}

}  // namespace

QString Timestamp(const QDateTime& at) {
    return at.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString FreeName(const NameForm& form, const QDateTime& from, QSet<QString>& used) {
    QDateTime at = from;
    QString name = form.At(at);
    while (used.contains(name)) {
        at = at.addSecs(1);
        name = form.At(at);
    }
    used.insert(name);
    return name;
}

QString RowsNamingSql(const Shelf& shelf, const QString& object, TAbsDBConnect& connection) {
    QStringList counts;
    for (const NamingColumn& naming : shelf.NamedBy)
        counts << SqlStatement(QStringLiteral("(SELECT COUNT(*) FROM {table} WHERE {column} = {object})"))
                      .Fragment("table", naming.Table)
                      .Fragment("column", naming.Column)
                      .Text("object", connection, object)
                      .Sql();
    if (counts.isEmpty()) counts << QStringLiteral("0");
    return SqlStatement(QStringLiteral("SELECT {counts};"))
        .Fragment("counts", counts.join(QStringLiteral(" + ")))
        .Sql();
}

QString LockName(const QString& object) {
    return QStringLiteral("vesmar.object.") +
           QString::fromLatin1(QCryptographicHash::hash(object.toUtf8(), QCryptographicHash::Md5).toHex());
}

Claim::Claim(TAbsDBConnect& connection, TAbsDBQuery* query, TFTP store, Shelf shelf)
    : Connection(connection), Query(query), Store(store), Objects(std::move(shelf)) {}

Claim::~Claim() {
    Release();
}

QString Claim::Take(const NameForm& form, const QDateTime& from, QSet<QString>& used) {
    Release();
    if (!Query) return {};
    QDateTime at = from;
    for (int asked = 0; asked < MostNamesAsked; at = at.addSecs(1)) {
        const QString name = form.At(at);
        if (used.contains(name)) continue;
        ++asked;
        switch (Try(name)) {
            case Answer::Free:
                used.insert(name);
                return name;
            case Answer::Taken:
                break;
            case Answer::Unknown:
                return {};
        }
    }
    LogFailure(QStringLiteral("no free object name: ") + form.At(from));
    return {};
}

Claim::Answer Claim::Try(const QString& name) {
    // The lock first: from now on no other copy of the program takes the name, so the rows and the
    // store read next stay true until this claim's row is written.
    const std::optional<int> locked = ReadInt(Connection, [&] {
        return SqlStatement(QStringLiteral("SELECT IFNULL(GET_LOCK({lock}, 0), -1);"))
            .Text("lock", Connection, LockName(name))
            .Sql();
    });
    if (!locked) return Answer::Unknown;
    if (*locked == 0) return Answer::Taken;  // another copy checks it or writes its row
    Held = name;
    const std::optional<int> named = ReadInt(Connection, [&] { return RowsNamingSql(Objects, name, Connection); });
    if (!named) {
        Release();
        return Answer::Unknown;
    }
    if (*named > 0) {
        Release();
        return Answer::Taken;
    }
    switch (Store.Exists(name, Query, Objects.LessonData, Objects.StudentUploads)) {
        case FtpTransport::Presence::Absent:
            return Answer::Free;
        case FtpTransport::Presence::Present:
            Release();
            return Answer::Taken;
        case FtpTransport::Presence::Unknown:
            break;
    }
    Release();
    return Answer::Unknown;
}

void Claim::Release() {
    if (Held.isEmpty()) return;
    const QString name = std::exchange(Held, QString());
    // A lock whose session was lost went with it; the statement then finds none, or fails.
    Guarded([&] {
        Connection.ExecSQL(
            SqlStatement(QStringLiteral("DO RELEASE_LOCK({lock});")).Text("lock", Connection, LockName(name)).Sql());
    });
}

Removal RemoveUnlessNamed(TAbsDBConnect& connection, TAbsDBQuery* query, TFTP store, const Shelf& shelf,
                          const QString& object) {
    if (!query) return Removal::NotKnown;
    const std::optional<int> named = ReadInt(connection, [&] { return RowsNamingSql(shelf, object, connection); });
    Removal outcome = Removal::Removed;
    if (!named)
        outcome = Removal::NotKnown;
    else if (*named > 0)
        outcome = Removal::StillNamed;
    else if (!store.DeleteFile(object, query, shelf.LessonData, shelf.StudentUploads))
        outcome = Removal::NotRemoved;
    // What the store keeps now names no row, or one that could not be read: harmless, but logged
    // for the school's administrator to look at.
    if (outcome == Removal::NotRemoved || outcome == Removal::NotKnown)
        LogFailure(QStringLiteral("not taken off the store: ") + object);
    return outcome;
}

UnansweredCreate::LookUp RowLookUp(TAbsDBConnect& connection, TAbsDBQuery* query, TFTP store, Shelf shelf,
                                   QString object, UnansweredCreate::LookUp row) {
    return [&connection, query, store, shelf = std::move(shelf), object = std::move(object),
            row = std::move(row)]() -> std::optional<int> {
        const std::optional<int> found = row();
        if (found == 0) RemoveUnlessNamed(connection, query, store, shelf, object);
        return found;
    };
}

}  // namespace StoreObjects
