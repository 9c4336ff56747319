#pragma once
// One MariaDB session: the client handle, its parameters and the raw execution of statement
// texts. A connection object owns one of these; the connection and every query made on it run
// through it, so they share the session.
#include <QByteArray>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "core/db/DBParams.h"
#include "core/db/Dbresult.h"

struct st_mysql;

// What one statement text (one or several statements) gave back.
struct DbReply {
    bool Ok = false;
    std::vector<DbResultSet> Sets;  // every result set, in order (a CALL's status result is not one)
    qint64 AffectedRows = -1;       // as reported for the last statement
    // As reported for the last statement that answered with a status rather than rows (an insert,
    // an update, ...; the reads behind it do not count): the ID its insert made or
    // LAST_INSERT_ID(expr) chose in it; 0 for none.
    quint64 InsertId = 0;
    // Results of the text read before it failed (all of them on success): a statement gives one,
    // a CALL one for each result set and one for its status.
    int ResultsRead = 0;
    unsigned ErrorNo = 0;
    QString Error;  // kept in memory only: it may quote the statement
    // The session was lost once the text may have reached the server, and what it did may have
    // stayed: it ran outside a transaction, or it was the transaction's COMMIT. The server may
    // have done it; only a look in a new session tells. False for a text the server refused, one
    // never sent, and one inside a transaction (what it did went with the session).
    bool AnswerLost = false;
};

// How the session is protected on its way: TLS whenever the server offers it, and a server whose
// TLS handshake fails is connected to once more without TLS. Checked (TLS required, or an
// authority's file named): a server without TLS, or one whose certificate and name do not verify
// (against CaFile, or the computer's trusted authorities when it is empty), is refused before the
// password or any statement is sent.
struct DbTlsSettings {
    bool Required = false;
    QString CaFile;  // PEM file of the authority that signed the server's certificate
    // An authority's file is there to be checked against: naming one requires TLS as well.
    bool Checked() const { return Required || !CaFile.isEmpty(); }
};

// Why the last connect failed, where the user has to be told something other than "no connection".
enum class ConnectFailure {
    None,                    // connected, or failed for another reason (address, account, ...)
    TlsNotOffered,           // TLS checked, the server offers none
    CertificateNotVerified,  // TLS checked, the server's certificate or name did not verify
    CaFileUnreadable,        // TLS checked, the authority's file cannot be read: no connect tried
    // TLS checked, the handshake refused for the server's TLS version: it speaks only versions
    // (TLS 1.0, 1.1) or their signatures that this computer's TLS library no longer takes. A
    // certificate that does not verify is told first (the library reports it before the version).
    TlsVersionRefused,
    // The server asked for the password by a method the client does not take with the link as it
    // is (RefusedAuthMethod): the password was not sent.
    AuthMethodRefused,
};

class MySqlDatabase {
public:
    MySqlDatabase();
    ~MySqlDatabase();
    MySqlDatabase(const MySqlDatabase&) = delete;
    MySqlDatabase& operator=(const MySqlDatabase&) = delete;

    DBParams Params;  // user, password, host, database, port of the next connect

    // Seconds. Reads and writes that stall longer fail, so a dead peer cannot hang the program.
    unsigned ConnectTimeout = 10;
    unsigned ReadTimeout = 60;
    unsigned WriteTimeout = 60;
    bool Compress = false;  // compressed client protocol
    DbTlsSettings Tls;

    // The authentication methods the client takes part in. Without checked TLS only the two that
    // prove the password without handing it over (a scramble, a signature): whoever answers at the
    // server's address, or ends a TLS that nobody checked, does not get the password from them.
    // It does get the answer to a challenge of its own choosing, against which guesses of the
    // password can be tested offline; and one that relays the exchange to the server holds the
    // session and reads every statement. Only checked TLS keeps such a party out. Over checked
    // TLS also the methods that give the server the password itself (caching_sha2_password's full
    // authentication and sha256_password send it in clear over TLS, or encrypted to a key the
    // server sends; mysql_clear_password and dialog send it as typed).
    static const char* const PasswordKeepingAuthPlugins;
    static const char* const AuthPluginsOverCheckedTls;

    // Runs after every successful connect: the owner sets the session up again here, with
    // SetUpSession (it goes in front of what was waiting for the statement whose Execute
    // connected).
    std::function<void()> OnConnected;

    // Connects with Params (closing any open session first); false when it cannot.
    bool Open();
    // Ends the session, and with it the program's transaction, if one was open.
    void Close();
    bool Connected() const;
    // Whether the session is gone, found without an exchange: never opened, closed after a loss,
    // or ended by the server since the last exchange (a KILL, a restart, a cut connection).
    bool SessionGone() const { return PeerGone(); }
    ConnectFailure LastConnectFailure() const { return LastFailure; }
    // The method the server asked for, when the client refused it (AuthMethodRefused): the name of
    // a known method (MySQL's and MariaDB's, whether the client has it or not); empty when the
    // client library could not tell it (it came in a switch after the client's first answer).
    QString RefusedAuthMethod() const { return RefusedMethod; }
    // Whether the client takes the method over checked TLS (and only there, unless it keeps the
    // password).
    static bool TakesOverCheckedTls(const QString& method);

    // Sends the text, reads and stores every result and drains the rest, so the session is ready
    // for the next statement. Statements given to SendBeforeNext go in front of the text, in the
    // same exchange.
    //
    // That the session lives is checked here, for every statement of the connection and of every
    // query on it, without an exchange (SessionGone): a session the server ended since the last
    // exchange (an idle time-out, a restart, a KILL), or one closed after a loss, is connected
    // again before the text, with the full set-up of a first connect (OnConnected), and the text
    // goes in the new session with what waited for it. Unless a transaction is open
    // (InTransaction): what it wrote went with the session, and the rest of it must not run in a
    // new one; the text then fails without anything being sent, and so does every text until the
    // program ends the transaction (EndTransaction). A text that may have reached the server is
    // never sent a second time: a session lost once anything of the exchange was written fails
    // the text, and the next text connects again.
    DbReply Execute(const QByteArray& sql);

    // Complete statements, each ended by a semicolon and giving one result (SET, not CALL), that
    // must reach the server right before the next text of this session: the session variables.
    // They travel in the same exchange as that text, so the session costs one exchange per
    // statement instead of two, and the server still runs them first. Their own failure is never
    // the text's: when the server refuses one of them, it has stopped before the text, and the
    // text is sent again on its own. Only the next Execute takes them, whatever it does; a new
    // session, connected for that text, gets them behind its set-up.
    void SendBeforeNext(const QByteArray& statements);

    // The new session's set-up, from OnConnected: complete statements (each giving one result),
    // first those without which the session must not run anything (required), then the rest, as
    // SendBeforeNext takes them. They go in front of everything else waiting for the session's
    // first text, in its exchange. When the server refuses a required one it stops there, before
    // the text: the text fails and the session is closed, so that the next text connects again
    // and sends the set-up again.
    void SetUpSession(const QByteArray& required, const QByteArray& then);

    // Statements (each giving one result, not CALL; the last one need not end with a semicolon)
    // that the next text must not run without: an earlier write of the same save. They go in
    // front of it, in its exchange, and the server runs them first. Unlike SendBeforeNext, the
    // text never goes on its own: when the server refuses one of them it stops there and the text
    // fails with it. Nothing of them has been sent before that exchange: a session found gone in
    // front of it is replaced as for any text (outside a transaction), and they go together.
    // Given while the program's transaction is open or its start waits, they are the
    // transaction's: a transaction that ends before the next text takes them along, unsent.
    void SendWithNext(const QByteArray& statements);

    // The program's transactions. StartTransaction opens one in an exchange of its own;
    // StartTransactionWithNext sends its start with the next text, in its exchange, as
    // SendWithNext does (that text fails when the start does). From the moment the start is sent
    // the transaction is open, also when the session is lost (it went with the session), until
    // EndTransaction: COMMIT or ROLLBACK in the session, or, when the session is gone, nothing
    // sent (the server rolled back what the session left open) and a failure. Either way the
    // transaction is over, and the next text connects again when it has to.
    //
    // The transaction owns what waits for it: a start not sent yet, and the statements bound to
    // the transaction (SendWithNext while it is open or its start waits). Whatever ends the
    // transaction (EndTransaction, Close, a new start) drops them unsent, so that no later text,
    // in this session or a new one, carries them into a transaction nobody ends. A transaction
    // whose start never went ends without an exchange: nothing of it reached the server.
    DbReply StartTransaction();
    void StartTransactionWithNext();
    // A COMMIT whose answer was lost (AnswerLost) may have committed: the transaction is over all
    // the same, and only a look in a new session tells.
    DbReply EndTransaction(bool commit);
    // Whether a transaction's start waits for the next text (StartTransactionWithNext).
    bool TransactionWaiting() const { return Before.Opens(); }

    // The ID the session's last insert made, as LAST_INSERT_ID() tells it (0 before the session
    // made one): taken from the answers of its statements, the connection's and its queries'
    // alike, without an exchange. What an insert answered holds while its session lives: a session
    // the server ended since is not asked, and a new session has no ID until it inserts. A
    // routine (CALL) and LAST_INSERT_ID(expr) outside an insert's answer change the value without
    // telling it: then the session is asked (SELECT LAST_INSERT_ID()), that session only, never a
    // new one. False when it had to be asked and could not be.
    bool LastInsertId(quint64& id);
    // What LastInsertId asks when it has to.
    static constexpr const char* LastInsertIdSql = "SELECT LAST_INSERT_ID();";

    // Single SELECTs that read what the next text leaves (inside its transaction, say): they go
    // behind it, in its exchange, and their results are kept as Prefetch keeps them, for
    // TakePrefetched. The text's reply is its own (its sets, its affected rows). Nothing is kept
    // when the text fails (the server stopped before the reads), when a read fails or is not a
    // single SELECT, or when the text names CALL anywhere (a routine's results cannot be told
    // from the reads'): their loaders then ask the server themselves. A session lost during the
    // reads fails the text, as a lost answer of its own would. A read's result replaces one of
    // the same text kept from before.
    void ReadAfterNext(const std::vector<QByteArray>& texts);

    // Read-only statements whose texts a window knows before its loaders run: each a single
    // SELECT, all sent now in one exchange (behind the session text waiting, as any text) and
    // their results kept. A loader that then asks for exactly one of these texts takes its kept
    // result once (TakePrefetched) instead of an exchange of its own. The server sees the same
    // statements; only when they are read changes. When the joint exchange fails, or a text is
    // not a single SELECT, nothing is kept and every loader asks the server itself.
    void Prefetch(const std::vector<QByteArray>& texts);
    // The same for a further wave of texts, known only from answers of the waves before it (or
    // from what the loaders took from them): what is kept stays kept. When this wave fails, only
    // its own texts are not kept.
    void PrefetchMore(const std::vector<QByteArray>& texts);
    bool TakePrefetched(const QByteArray& text, DbReply& reply);
    // A kept result without taking it (null when none is kept for exactly this text): what a
    // later wave's texts are made from, when the loader that takes it has not run yet.
    const DbReply* PeekPrefetched(const QByteArray& text) const;
    // Whether Prefetch takes the text: one statement, a SELECT.
    static bool IsSingleSelect(const QByteArray& text);
    // Forgets what is kept (the loaders are done); a new session forgets it too.
    void DropPrefetched() { Prefetched.clear(); }
    qint64 PrefetchHits = 0;  // results taken without an exchange, for tests and the benchmark
    qint64 PrefetchKept = 0;  // results kept by joint exchanges: those above PrefetchHits went unused

    // Whether a transaction is open: one the program started and has not ended (kept when the
    // session is lost), or one the server's last reply reported open in the session still here.
    bool InTransaction() const;
    unsigned long ServerConnectionId() const;  // 0 when not connected

    unsigned LastErrorNo() const { return LastError; }
    // Whether the last text of the session (the connection's, a query's, a transaction's end)
    // failed with its answer lost while what it did may have stayed (DbReply::AnswerLost).
    bool AnswerLost() const { return LastAnswerLost; }

    // What this object sent, for tests and the benchmark: statements (a multi-statement text
    // counts each), round trips (texts sent; connects not included) and connects. JoinedTexts
    // counts the texts of SendBeforeNext that rode with the statement after them: each one an
    // exchange of its own had they been sent apart, so RoundTrips + JoinedTexts is what the same
    // work cost with the session text sent separately.
    qint64 StatementsSent = 0;
    qint64 RoundTrips = 0;
    qint64 Connects = 0;
    qint64 JoinedTexts = 0;
    qint64 WaitNanoseconds = 0;  // spent in exchanges and connects: waiting for the server, mostly
    void ResetCounters() {
        StatementsSent = RoundTrips = Connects = JoinedTexts = WaitNanoseconds = PrefetchHits = PrefetchKept = 0;
    }

    // Statements in a text as the server will split it: semicolons outside quotes and comments.
    static int CountStatements(const QByteArray& sql);

private:
    // Sends one text in one exchange; the first skip results are read but not kept. done: the
    // results read before a failure (all of them on success).
    // own >= 0: the text's results after the skipped ones that are its own (the rest are
    // reads behind it); ownAffected gets the affected rows of the last of them.
    DbReply Send(const QByteArray& text, int skip, int& done, int own = -1, qint64* ownAffected = nullptr);
    // Takes the results of the reads behind a text (own results before them) out of its reply.
    void KeepReadsAfter(const std::vector<QByteArray>& reads, int own, qint64 ownAffected, DbReply& reply);
    void Fail(DbReply& reply, int resultsRead);
    // Execute; opensTransaction: the text is the start of the program's transaction; commits: it
    // is its COMMIT. Notes whether the answer was lost while what the text did may have stayed.
    DbReply Run(const QByteArray& sql, bool opensTransaction, bool commits = false);
    // Run's exchange, where DbReply::AnswerLost tells only that the session was lost once the text
    // may have reached the server.
    DbReply Exchange(const QByteArray& sql, bool opensTransaction);
    // Closes a session found lost: a transaction the program had open in it stays open to the
    // program (it ends it), so that nothing of it runs in a new session. Its set-up, when it
    // still waits, goes with it; what else waits stays for the next text.
    void Drop();
    // Whether the server has ended the session since the last exchange (read without waiting).
    bool PeerGone() const;
    // One connect with Params, with TLS when the server offers it (withTls) or without; false
    // (with LastError and LastFailure) when it fails, handshakeFailed telling whether it failed
    // in the TLS handshake.
    bool Connect(bool withTls, bool& handshakeFailed);
    // Sets the handle's TLS and authentication options; false (with LastFailure) when the
    // authority's file cannot be read.
    bool SetSecurityOptions(bool withTls);
    void NoteConnectFailure();
    // Whether the connect failed in a TLS handshake the server offered (not a check's refusal).
    bool TlsHandshakeFailed() const;
    st_mysql* Handle = nullptr;
    unsigned LastError = 0;
    bool LastAnswerLost = false;
    ConnectFailure LastFailure = ConnectFailure::None;
    QString RefusedMethod;
    // The program's transaction: its start sent, and not ended by EndTransaction. Kept when the
    // session is lost; Open and Close end it (a session the program replaces or closes itself).
    bool TransactionOpen = false;

    // One text that waits for the next one, to go in front of it in its exchange.
    struct Piece {
        QByteArray Text;
        int Statements = 0;
        bool Bound = false;          // the next text fails with it (SendWithNext, a transaction's start)
        bool Opens = false;          // it starts the program's transaction (StartTransactionWithNext)
        bool OfTransaction = false;  // bound to the program's transaction: it ends with it, unsent
        bool SetUp = false;          // a new session's set-up (SetUpSession)
        int Required = 0;            // its first statements, which the session cannot run without
    };
    // What waits for the next text, in the order it goes in front of it.
    struct Preamble {
        std::vector<Piece> Pieces;
        QByteArray Text() const;
        int Statements() const;
        int Texts() const { return static_cast<int>(Pieces.size()); }  // SendBeforeNext calls and the like
        bool Bound() const;
        bool Opens() const;
        // The statements at its front that the session cannot run without: the set-up's required
        // ones, when nothing stands before them.
        int Required() const;
        void Add(Piece piece) { Pieces.push_back(std::move(piece)); }
        void Add(const Preamble& more) { Pieces.insert(Pieces.end(), more.Pieces.begin(), more.Pieces.end()); }
        // Without the set-up: it was the set-up of a session that is gone.
        void DropSetUp();
        // Without a transaction's start that waits and what was bound to the transaction; whether
        // a start waited.
        bool DropTransaction();
    };
    // The session's LAST_INSERT_ID() as its answers told it, while InsertIdKnown.
    quint64 InsertId = 0;
    bool InsertIdKnown = true;
    // Takes what the text's answers told of the session's last insert ID; reported: one of its
    // results carried an ID.
    void NoteInsertIdAfter(const QByteArray& text, bool reported);
    Preamble Before;                // what SendBeforeNext left for the next Execute; a new session drops it
    std::vector<QByteArray> After;  // what ReadAfterNext left for the next Execute
    std::vector<std::pair<QByteArray, DbReply>> Prefetched;  // text and its result, not yet taken
};
