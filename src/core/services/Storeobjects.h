#pragma once
// The names of the objects the program puts on the school's file store, and when one may be taken
// off it again: the one place every upload and every removal of a stored file goes through.
//
// Several copies of the program (a classroom PC and a laptop, possibly of one teacher) upload at
// the same time, and each names its object after the second it sends it in ("5120_88_" + time +
// "_plan.docx", time + "_17_plan.pdf"). Two uploads of one file name in one second would take one
// name: the later would overwrite the earlier's bytes on the store while both rows named it. So an
// upload takes a name only while it is free everywhere it could be taken:
//   - by this save already (two files of one name in one save: the caller's used set);
//   - by a row of the tables that name the kind's objects (an upload done and recorded);
//   - on the store itself (another computer's upload under way or done, its row not written yet);
//   - by another copy of this program that checked the same name and has not written its row yet:
//     each copy holds the database server's named lock of the name (GET_LOCK, on the main
//     connection) from its check until its row is written or its upload failed, and a name whose
//     lock another session holds is taken.
// While a name is taken the time moves on by a second, so the name keeps its form: the peers read
// the lesson, the teacher and the time out of it. A check that cannot be made (the database or
// the store out of reach, a store that cannot say whether it holds a name) takes no name, and
// nothing is sent: an upload must never overwrite what it could not see.
//
//   StoreObjects::Claim claim(*connection, query, store, VesmarFailaiSql::Objects());
//   const QString object = claim.Take({prefix, "_" + name}, savedAt, usedThisSave);
//   if (object.isEmpty() || !store.UploadFile(path, object, query, true)) ... // nothing stored
//   ... the row naming object ...
//   claim.Release();                                 // also when the claim goes out of scope
//
// A removed row takes its object off the store only when no row names it any more
// (RemoveUnlessNamed): two rows naming one object (stored before names were kept apart, or by a
// peer) each keep it while the other stands. When that cannot be read the object stays: a stray
// file on the store is harmless, a row naming a removed object is not.
//
// The lock of a session lost meanwhile goes with the session; the store's own check still sees the
// object of an upload that has begun. The reads and the lock run on the connection; the query lent
// reads the store's account (closing what it had open). Texts go in through the connection's
// escaping.
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include "core/db/Unansweredcreate.h"
#include "core/services/Tftp.h"

class TAbsDBConnect;
class TAbsDBQuery;

namespace StoreObjects {

// A column of object names in a table (both names of the program's own).
struct NamingColumn {
    QString Table;
    QString Column;
};

// One folder of the store (TFTP's flags: neither is the root) and every column naming its objects.
struct Shelf {
    bool LessonData = false;
    bool StudentUploads = false;
    QList<NamingColumn> NamedBy;
};

// "yyyyMMddHHmmss" of a local time: the 14 digits of every object name.
QString Timestamp(const QDateTime& at);

// An object name's form: what stands before its time and what after it.
struct NameForm {
    QString BeforeTime;
    QString AfterTime;
    QString At(const QDateTime& at) const { return BeforeTime + Timestamp(at) + AfterTime; }
};

// The name of the form at the first second from `from` on that used does not hold; it is added to
// used. Only what this program took itself: Claim::Take asks the servers as well.
QString FreeName(const NameForm& form, const QDateTime& from, QSet<QString>& used);

// How many rows of the shelf name object now (one row, one column).
QString RowsNamingSql(const Shelf& shelf, const QString& object, TAbsDBConnect& connection);

// The name of the database server's lock of an object name (a server's lock name is short: a
// hash of the name).
QString LockName(const QString& object);

// One upload's name, held from its pick until its row is written or the upload failed.
class Claim {
public:
    // connection: the main connection, whose session holds the lock; query: on it, lent for the
    // claim's life to read the store's account.
    Claim(TAbsDBConnect& connection, TAbsDBQuery* query, TFTP store, Shelf shelf);
    ~Claim();
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

    // The name of the form at the first second from `from` on that is free everywhere (the header
    // says where), held until Release and added to used; empty when whether a name is free cannot
    // be told, or no free one was found within a reasonable number of seconds.
    QString Take(const NameForm& form, const QDateTime& from, QSet<QString>& used);
    // Lets another copy of the program check the name (its row is written, or nothing will be).
    void Release();

private:
    enum class Answer { Free, Taken, Unknown };
    Answer Try(const QString& name);

    TAbsDBConnect& Connection;
    TAbsDBQuery* Query;
    TFTP Store;
    Shelf Objects;
    QString Held;  // the name whose lock this claim holds; empty: none
};

// What became of an object a removed row named.
enum class Removal {
    Removed,     // off the store
    StillNamed,  // another row names it: it stays
    NotRemoved,  // the store did not take it off
    NotKnown,    // whether a row names it could not be read: it stays
};

// Takes object off the shelf's folder unless a row still names it. The rows are read on the
// connection's session: a row the caller deleted in its open transaction counts as gone.
Removal RemoveUnlessNamed(TAbsDBConnect& connection, TAbsDBQuery* query, TFTP store, const Shelf& shelf,
                          const QString& object);

// The look at an upload's row whose answer was lost (core/db/Unansweredcreate.h): row reads the
// row's ID on a new session. Found not stored, the object leaves the store (RemoveUnlessNamed): no
// row of this upload will ever name it. Everything it needs it takes by value, for a later click.
//
//   Unanswered.Failed(true, StoreObjects::RowLookUp(*connection, query, store, shelf, object,
//                                                   UnansweredCreate::RecordLookUp(query, "table", id)), ...);
UnansweredCreate::LookUp RowLookUp(TAbsDBConnect& connection, TAbsDBQuery* query, TFTP store, Shelf shelf,
                                   QString object, UnansweredCreate::LookUp row);

}  // namespace StoreObjects
