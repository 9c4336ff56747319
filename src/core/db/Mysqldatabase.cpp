#include "core/db/Mysqldatabase.h"

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <QElapsedTimer>
#include <QFile>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <iterator>
#include <utility>

namespace {

// Adds the time of a scope (an exchange, a connect) to a counter.
class WaitClock {
public:
    explicit WaitClock(qint64& total) : Total(total) { Clock.start(); }
    ~WaitClock() { Total += Clock.nsecsElapsed(); }
    WaitClock(const WaitClock&) = delete;
    WaitClock& operator=(const WaitClock&) = delete;

private:
    qint64& Total;
    QElapsedTimer Clock;
};

// Client errors after which the session is gone: the next statement must connect again.
bool SessionLost(unsigned errorNo) {
    switch (errorNo) {
        case CR_SERVER_GONE_ERROR:
        case CR_SERVER_LOST:
        case CR_SERVER_LOST_EXTENDED:
        case CR_CONNECTION_ERROR:
        case CR_CONN_HOST_ERROR:
        case ER_CONNECTION_KILLED:
        case ER_SERVER_SHUTDOWN:
            return true;
        default:
            return false;
    }
}

// The statement ended: a semicolon unless it has one (on a line of its own, so that a comment
// at its end cannot swallow what follows).
QByteArray Ended(const QByteArray& sql) {
    return sql.trimmed().endsWith(';') ? sql : sql + "\n;";
}

DbResultSet StoreResult(MYSQL_RES* res) {
    DbResultSet set;
    const unsigned n = mysql_num_fields(res);
    const MYSQL_FIELD* fields = mysql_fetch_fields(res);
    set.Fields.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        DbField f;
        f.Name = QByteArray(fields[i].name, static_cast<qsizetype>(fields[i].name_length));
        f.Type = fields[i].type;
        f.Flags = fields[i].flags;
        f.Charset = fields[i].charsetnr;
        f.Decimals = fields[i].decimals;
        set.Fields.push_back(std::move(f));
    }
    set.Rows.reserve(mysql_num_rows(res));
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        const unsigned long* lengths = mysql_fetch_lengths(res);
        DbRow r(n);
        for (unsigned i = 0; i < n; ++i) {
            if (row[i]) {
                r[i].Bytes = QByteArray(row[i], static_cast<qsizetype>(lengths[i]));
                r[i].IsNull = false;
            }
        }
        set.Rows.push_back(std::move(r));
    }
    return set;
}

}  // namespace

const char* const MySqlDatabase::PasswordKeepingAuthPlugins = "mysql_native_password,client_ed25519";
const char* const MySqlDatabase::AuthPluginsOverCheckedTls =
    "mysql_native_password,client_ed25519,caching_sha2_password,sha256_password,mysql_clear_password,dialog";

MySqlDatabase::MySqlDatabase() = default;

MySqlDatabase::~MySqlDatabase() {
    Close();
}

bool MySqlDatabase::SetSecurityOptions(bool withTls) {
    const bool checked = Tls.Checked();
    my_bool on = 1;
    // The client library asks for TLS only when told to (this option's only effect without the
    // check below); then it takes TLS whenever the server offers it. Nothing the library takes
    // for a secure link from it reaches the password: without a check only the methods that keep
    // the password take part (below).
    if (withTls) mysql_optionsv(Handle, MYSQL_OPT_SSL_ENFORCE, &on);
    if (checked) {
        if (!Tls.CaFile.isEmpty()) {
            if (QFile ca(Tls.CaFile); !ca.open(QIODevice::ReadOnly)) {
                LastFailure = ConnectFailure::CaFileUnreadable;
                LastError = CR_SSL_CONNECTION_ERROR;
                return false;
            }
            mysql_optionsv(Handle, MYSQL_OPT_SSL_CA, QFile::encodeName(Tls.CaFile).constData());
        }
        // Refuses a server without TLS, and a certificate that does not verify or names another host.
        mysql_optionsv(Handle, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
    }
    // A server (or whoever stands in for it) that asks for another method gets no password.
    mysql_optionsv(Handle, MARIADB_OPT_RESTRICTED_AUTH,
                   checked ? AuthPluginsOverCheckedTls : PasswordKeepingAuthPlugins);
    return true;
}

namespace {

bool ElementOf(const char* list, const QByteArray& name) {
    return QByteArray(list).split(',').contains(name);
}

// The names a server gives the client-side authentication methods: those of this client library,
// and those MariaDB and MySQL servers ask for through plug-ins of their own.
constexpr const char* KnownAuthPlugins =
    "mysql_native_password,mysql_old_password,mysql_clear_password,dialog,client_ed25519,parsec,"
    "auth_gssapi_client,sha256_password,caching_sha2_password,authentication_kerberos_client,"
    "authentication_ldap_sasl_client,authentication_oci_client,authentication_fido_client,"
    "authentication_webauthn_client,authentication_windows_client,authentication_openid_connect_client";

// The method named in the client library's refusal ("Authentication plugin 'x' couldn't be found
// in restricted_auth plugin list."), when it is a method's name: the server chose it, and it is
// shown to the user. Empty when the refusal does not tell it. The client library names the
// method right only when the server asked for it in its greeting. When the method came later, in
// a switch, it reads the name where its buffer held the greeting, which by then holds the client's
// own answer (the end of its method's name, the user's or the database's name, whatever the
// offset meets). So only a known method's name is taken, and none of those the client takes: the
// greeting's method was one of those (otherwise it was refused at once, under its own name).
QString RefusedMethodIn(const char* error, const char* taken) {
    const QByteArray text(error);
    const qsizetype from = text.indexOf('\'');
    const qsizetype to = from < 0 ? -1 : text.indexOf('\'', from + 1);
    if (to <= from) return {};
    const QByteArray name = text.mid(from + 1, to - from - 1);
    if (!ElementOf(KnownAuthPlugins, name) || ElementOf(taken, name)) return {};
    return QString::fromLatin1(name);
}

// Whether the client library's TLS failure is OpenSSL's refusal of the server's protocol version:
// the versions do not meet (the server's are below this computer's least, or the other way
// round), or the server's version signs its key exchange in a way this computer's security level
// refuses (TLS 1.0 and 1.1 sign with MD5 and SHA-1). OpenSSL gives no code for it through the
// client library, only its reason's text.
bool TlsVersionRefusedIn(const char* error) {
    const QByteArray text = QByteArray(error).toLower();
    for (const char* reason : {"unsupported protocol", "no protocols available", "alert protocol version",
                               "version too low", "legacy sigalg disallowed or unsupported"})
        if (text.contains(reason)) return true;
    return false;
}

}  // namespace

bool MySqlDatabase::TakesOverCheckedTls(const QString& method) {
    return ElementOf(AuthPluginsOverCheckedTls, method.toLatin1());
}

void MySqlDatabase::NoteConnectFailure() {
    if (LastError == CR_PLUGIN_NOT_ALLOWED) {
        LastFailure = ConnectFailure::AuthMethodRefused;
        RefusedMethod = RefusedMethodIn(mysql_error(Handle),
                                        Tls.Checked() ? AuthPluginsOverCheckedTls : PasswordKeepingAuthPlugins);
    } else if (LastError == CR_SSL_CONNECTION_ERROR && Tls.Checked()) {
        // The server's greeting tells whether it offered TLS at all.
        unsigned long capabilities = 0;
        mariadb_get_infov(Handle, MARIADB_CONNECTION_SERVER_CAPABILITIES, &capabilities);
        if ((capabilities & CLIENT_SSL) == 0)
            LastFailure = ConnectFailure::TlsNotOffered;
        else if (TlsVersionRefusedIn(mysql_error(Handle)))
            LastFailure = ConnectFailure::TlsVersionRefused;
        else
            LastFailure = ConnectFailure::CertificateNotVerified;
    }
}

bool MySqlDatabase::TlsHandshakeFailed() const {
    // The greeting offered TLS, and the client library's failure is one of TLS: without a check,
    // nothing but the handshake itself fails so (an old protocol version, no common cipher).
    unsigned long capabilities = 0;
    mariadb_get_infov(Handle, MARIADB_CONNECTION_SERVER_CAPABILITIES, &capabilities);
    return LastError == CR_SSL_CONNECTION_ERROR && (capabilities & CLIENT_SSL) != 0;
}

bool MySqlDatabase::Open() {
    const WaitClock clock(WaitNanoseconds);
    Close();
    // TLS as the server offers it, never a lock-out: a server whose TLS this computer cannot
    // speak (only TLS 1.0 or 1.1, say, which OpenSSL's defaults refuse) is connected to once more
    // without TLS, as before TLS was offered at all. A checked TLS fails instead.
    bool handshakeFailed = false;
    if (Connect(true, handshakeFailed)) return Connected();
    if (!handshakeFailed || Tls.Checked() || !Connect(false, handshakeFailed)) return false;
    return Connected();
}

bool MySqlDatabase::Connect(bool withTls, bool& handshakeFailed) {
    LastFailure = ConnectFailure::None;
    RefusedMethod.clear();
    Handle = mysql_init(nullptr);
    if (!Handle) return false;
    // Always TCP: "localhost" must not turn into the local socket and lose the port.
    unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_optionsv(Handle, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_optionsv(Handle, MYSQL_OPT_CONNECT_TIMEOUT, &ConnectTimeout);
    mysql_optionsv(Handle, MYSQL_OPT_READ_TIMEOUT, &ReadTimeout);
    mysql_optionsv(Handle, MYSQL_OPT_WRITE_TIMEOUT, &WriteTimeout);
    // No automatic reconnect: it would silently drop the session variables and the last insert ID.
    my_bool reconnect = 0;
    mysql_optionsv(Handle, MYSQL_OPT_RECONNECT, &reconnect);
    if (Compress) mysql_optionsv(Handle, MYSQL_OPT_COMPRESS, nullptr);
    // The character set goes with the handshake: the client escapes with it and the server's
    // session starts in it, without an exchange of its own.
    mysql_optionsv(Handle, MYSQL_SET_CHARSET_NAME, "utf8");
    if (!SetSecurityOptions(withTls)) {
        mysql_close(Handle);
        Handle = nullptr;
        return false;
    }

    ++Connects;
    const QByteArray host = Params.Host.toUtf8(), user = Params.UserName.toUtf8(),
                     password = Params.UserPassword.toUtf8(), database = Params.DatabaseName.toUtf8();
    // Affected rows stay "changed rows" (no CLIENT_FOUND_ROWS): saves rely on it.
    if (!mysql_real_connect(Handle, host.constData(), user.constData(), password.constData(),
                            database.isEmpty() ? nullptr : database.constData(), static_cast<unsigned>(Params.Port),
                            nullptr, CLIENT_MULTI_STATEMENTS | CLIENT_MULTI_RESULTS)) {
        LastError = mysql_errno(Handle);
        NoteConnectFailure();
        handshakeFailed = withTls && TlsHandshakeFailed();
        mysql_close(Handle);
        Handle = nullptr;
        return false;
    }
    Before = Preamble();  // what waited was meant for the session before
    InsertId = 0;         // a new session has made no insert
    InsertIdKnown = true;
    if (OnConnected) OnConnected();
    return true;
}

void MySqlDatabase::Close() {
    TransactionOpen = false;
    Before.DropTransaction();  // the transaction ends with the session
    Drop();
}

void MySqlDatabase::Drop() {
    Prefetched.clear();  // read in the session that ends
    After.clear();
    Before.DropSetUp();
    InsertId = 0;  // what the session answered went with it
    InsertIdKnown = true;
    if (!Handle) return;
    mysql_close(Handle);
    Handle = nullptr;
}

bool MySqlDatabase::Connected() const {
    return Handle != nullptr;
}

void MySqlDatabase::Fail(DbReply& reply, int resultsRead) {
    reply.Ok = false;
    reply.ResultsRead = resultsRead;
    reply.ErrorNo = mysql_errno(Handle);
    reply.Error = QString::fromUtf8(mysql_error(Handle));
    LastError = reply.ErrorNo;
    // Drain what is left, so that the session stays in step for the next statement.
    while (mysql_more_results(Handle) && mysql_next_result(Handle) == 0) {
        if (MYSQL_RES* res = mysql_store_result(Handle)) mysql_free_result(res);
    }
    if (!SessionLost(reply.ErrorNo)) return;
    // The exchange had begun: the text may have reached the server and run there, whether the
    // client library lost the session while writing or while waiting for the answer (a write
    // into a connection the peer has just closed may still have gone out whole).
    reply.AnswerLost = true;
    Drop();
}

QByteArray MySqlDatabase::Preamble::Text() const {
    QByteArray text;
    for (const Piece& piece : Pieces) text += piece.Text;
    return text;
}

int MySqlDatabase::Preamble::Statements() const {
    int statements = 0;
    for (const Piece& piece : Pieces) statements += piece.Statements;
    return statements;
}

bool MySqlDatabase::Preamble::Bound() const {
    return std::any_of(Pieces.begin(), Pieces.end(), [](const Piece& piece) { return piece.Bound; });
}

bool MySqlDatabase::Preamble::Opens() const {
    return std::any_of(Pieces.begin(), Pieces.end(), [](const Piece& piece) { return piece.Opens; });
}

int MySqlDatabase::Preamble::Required() const {
    int required = 0;
    for (const Piece& piece : Pieces) {
        required += piece.Required;
        if (piece.Required < piece.Statements) break;  // only what nothing else stands before
    }
    return required;
}

void MySqlDatabase::Preamble::DropSetUp() {
    std::erase_if(Pieces, [](const Piece& piece) { return piece.SetUp; });
}

bool MySqlDatabase::Preamble::DropTransaction() {
    const bool waited = Opens();
    std::erase_if(Pieces, [](const Piece& piece) { return piece.Opens || piece.OfTransaction; });
    return waited;
}

void MySqlDatabase::SendBeforeNext(const QByteArray& statements) {
    Before.Add(Piece{statements, CountStatements(statements)});
}

void MySqlDatabase::SetUpSession(const QByteArray& required, const QByteArray& then) {
    const QByteArray text = required + then;
    Piece setUp{text, CountStatements(text)};
    setUp.SetUp = true;
    setUp.Required = CountStatements(required);
    Before.Add(std::move(setUp));
}

void MySqlDatabase::SendWithNext(const QByteArray& statements) {
    Piece bound{Ended(statements) + ' ', CountStatements(statements), true};
    // A write of the program's transaction (open, or its start waiting) belongs to it.
    bound.OfTransaction = TransactionOpen || Before.Opens();
    Before.Add(std::move(bound));
}

DbReply MySqlDatabase::StartTransaction() {
    Before.DropTransaction();  // a start that waits is replaced by this one
    DbReply reply = Run("START TRANSACTION", true);
    // Refused, or lost on its way (what the server began went with the session): no transaction.
    if (!reply.Ok) TransactionOpen = false;
    return reply;
}

void MySqlDatabase::StartTransactionWithNext() {
    Before.DropTransaction();  // a start that waits is replaced by this one
    Piece start{"START TRANSACTION; ", 1, true, true};
    start.OfTransaction = true;
    Before.Add(std::move(start));
}

DbReply MySqlDatabase::EndTransaction(bool commit) {
    DbReply reply;
    // What waited for the transaction ends with it, unsent; a transaction whose start never went
    // has nothing on the server to end.
    if (Before.DropTransaction() && !TransactionOpen && !InTransaction()) {
        reply.Ok = true;
        LastAnswerLost = false;
        return reply;
    }
    if (Connected() && !PeerGone()) {
        reply = Run(commit ? "COMMIT" : "ROLLBACK", false, commit);
    } else {
        // The transaction went with the session (the server rolled back what it left open):
        // there is nothing to end, least of all in a new session.
        if (Connected()) LastError = CR_SERVER_LOST;
        LastAnswerLost = false;
        Drop();
        reply.ErrorNo = LastError ? LastError : CR_SERVER_GONE_ERROR;
        reply.Error = QStringLiteral("not connected");
    }
    TransactionOpen = false;
    return reply;
}

void MySqlDatabase::ReadAfterNext(const std::vector<QByteArray>& texts) {
    After.insert(After.end(), texts.begin(), texts.end());
}

bool MySqlDatabase::PeerGone() const {
    if (!Handle) return true;
    const my_socket fd = mysql_get_socket(Handle);
    if (fd < 0) return true;
    // Between exchanges the server sends nothing: anything to read (the end of the stream, a
    // reset, or a last message before it closed the session) means the session is over.
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    char byte = 0;
    const ssize_t n = recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
}

DbReply MySqlDatabase::Execute(const QByteArray& sql) {
    return Run(sql, false);
}

DbReply MySqlDatabase::Run(const QByteArray& sql, bool opensTransaction, bool commits) {
    // A text that runs inside a transaction (one open, or one this text starts) did nothing that
    // outlives a lost session, unless it is the COMMIT itself.
    const bool inTransaction = opensTransaction || Before.Opens() || InTransaction();
    DbReply reply = Exchange(sql, opensTransaction);
    reply.AnswerLost = reply.AnswerLost && (commits || !inTransaction);
    LastAnswerLost = reply.AnswerLost;
    return reply;
}

DbReply MySqlDatabase::Exchange(const QByteArray& sql, bool opensTransaction) {
    // That the session lives, found before anything of this exchange is written: nothing of it
    // can have reached the server. Outside a transaction the text goes whole in a new session;
    // inside one it fails, and so does every text until the program ends the transaction.
    bool inTransaction = TransactionOpen;
    if (Connected() && PeerGone()) {
        inTransaction = InTransaction();  // the server's own flag goes with the handle
        Drop();
        LastError = CR_SERVER_LOST;
    }
    Preamble before = std::exchange(Before, Preamble());
    const std::vector<QByteArray> reads = std::exchange(After, {});
    const auto notSent = [this](const char* why) {
        DbReply reply;
        reply.ErrorNo = LastError ? LastError : CR_SERVER_GONE_ERROR;
        reply.Error = QString::fromLatin1(why);
        return reply;
    };
    if (!Connected()) {
        if (inTransaction) return notSent("Lost connection to server before the statement was sent");
        if (!Open()) return notSent("not connected");
        // The new session's set-up first, then what was waiting for this text.
        Preamble setUp = std::exchange(Before, Preamble());
        setUp.Add(before);
        before = setUp;
    }
    // Open from the moment its start may reach the server.
    if (opensTransaction || before.Opens()) TransactionOpen = true;
    // The reads behind the text, when they can be told from its own results.
    QByteArray text = sql;
    int own = -1;
    if (!reads.empty()) {
        own = CountStatements(sql);
        QByteArray joined = Ended(sql);
        bool joinable = own > 0 && !sql.toUpper().contains("CALL");
        for (const QByteArray& read : reads) {
            const QByteArray trimmed = read.trimmed();
            joinable = joinable && IsSingleSelect(trimmed);
            joined += ' ' + Ended(trimmed);
        }
        if (joinable && CountStatements(joined) == own + static_cast<int>(reads.size()))
            text = joined;
        else
            own = -1;
    }
    int done = 0;
    qint64 ownAffected = -1;
    const int front = before.Statements();
    if (front == 0) {
        if (own < 0) return Send(sql, 0, done);
        DbReply reply = Send(text, 0, done, own, &ownAffected);
        KeepReadsAfter(reads, own, ownAffected, reply);
        return reply;
    }

    DbReply reply = Send(before.Text() + text, front, done, own, &ownAffected);
    if (reply.Ok || done >= front) {
        JoinedTexts += before.Texts();
        if (own >= 0) KeepReadsAfter(reads, own, ownAffected, reply);
        return reply;  // the text's own outcome
    }
    // The exchange ended before the text's first result. A session lost in it may have run the
    // text already (the whole exchange may have reached the server before the reply was lost):
    // it never goes again, whatever the statements in front allowed; the next text connects
    // again. Statements the text must run with (SendWithNext) failed: so does the text.
    // Otherwise a statement in front failed, which is not the text's failure: the server
    // stopped there, before the text, and the text goes again on its own. Unless it was the
    // session's set-up: a session that is not as the program needs it runs nothing, and the
    // next text connects again.
    if (done < before.Required()) {
        Close();
        return reply;
    }
    if (!Connected() || before.Bound()) return reply;
    return Exchange(sql, opensTransaction);
}

void MySqlDatabase::KeepReadsAfter(const std::vector<QByteArray>& reads, int own, qint64 ownAffected, DbReply& reply) {
    if (reply.ResultsRead < own) return;  // the text failed: the server stopped before the reads
    // Each read gives one result set: the last ones are theirs.
    const auto readsDone = static_cast<size_t>(reply.ResultsRead - own);
    const bool all = reply.Ok && readsDone == reads.size() && reply.Sets.size() >= readsDone;
    std::vector<DbResultSet> sets;
    if (readsDone <= reply.Sets.size()) {
        sets.assign(std::make_move_iterator(reply.Sets.end() - static_cast<std::ptrdiff_t>(readsDone)),
                    std::make_move_iterator(reply.Sets.end()));
        reply.Sets.resize(reply.Sets.size() - readsDone);
    }
    reply.ResultsRead = own;
    reply.AffectedRows = ownAffected;
    // A session lost during the reads took the text's transaction (or its answer) with it.
    if (!reply.Ok && !Connected()) return;
    reply.Ok = true;
    reply.ErrorNo = 0;
    reply.Error.clear();
    LastError = 0;
    if (!all) return;
    for (size_t i = 0; i < reads.size(); ++i) {
        DbReply one;
        one.Ok = true;
        one.ResultsRead = 1;
        one.AffectedRows = static_cast<qint64>(sets[i].Rows.size());
        one.Sets.push_back(std::move(sets[i]));
        // A result of the same text kept from before is older than this one.
        const auto older =
            std::find_if(Prefetched.begin(), Prefetched.end(),
                         [&](const std::pair<QByteArray, DbReply>& kept) { return kept.first == reads[i]; });
        if (older != Prefetched.end())
            older->second = std::move(one);
        else
            Prefetched.emplace_back(reads[i], std::move(one));
        ++PrefetchKept;
    }
}

void MySqlDatabase::Prefetch(const std::vector<QByteArray>& texts) {
    Prefetched.clear();
    PrefetchMore(texts);
}

void MySqlDatabase::PrefetchMore(const std::vector<QByteArray>& texts) {
    QByteArray joined;
    for (const QByteArray& text : texts) {
        if (!IsSingleSelect(text)) return;
        const QByteArray trimmed = text.trimmed();
        joined += trimmed;
        if (!trimmed.endsWith(';')) joined += ';';
        joined += ' ';
    }
    if (texts.empty()) return;
    DbReply reply = Execute(joined);
    if (!reply.Ok || reply.Sets.size() != texts.size()) return;
    for (size_t i = 0; i < texts.size(); ++i) {
        DbReply one;
        one.Ok = true;
        one.ResultsRead = 1;
        one.AffectedRows = static_cast<qint64>(reply.Sets[i].Rows.size());
        one.Sets.push_back(std::move(reply.Sets[i]));
        Prefetched.emplace_back(texts[i], std::move(one));
    }
    PrefetchKept += static_cast<qint64>(texts.size());
}

bool MySqlDatabase::IsSingleSelect(const QByteArray& text) {
    const QByteArray trimmed = text.trimmed();
    const bool select = trimmed.size() > 6 && trimmed.left(6).toUpper() == "SELECT" &&
                        std::isspace(static_cast<unsigned char>(trimmed[6]));
    return select && CountStatements(trimmed) == 1;
}

const DbReply* MySqlDatabase::PeekPrefetched(const QByteArray& text) const {
    const auto found = std::find_if(Prefetched.begin(), Prefetched.end(),
                                    [&text](const std::pair<QByteArray, DbReply>& kept) { return kept.first == text; });
    return found == Prefetched.end() ? nullptr : &found->second;
}

bool MySqlDatabase::TakePrefetched(const QByteArray& text, DbReply& reply) {
    const auto found = std::find_if(Prefetched.begin(), Prefetched.end(),
                                    [&text](const std::pair<QByteArray, DbReply>& kept) { return kept.first == text; });
    if (found == Prefetched.end()) return false;
    reply = std::move(found->second);
    Prefetched.erase(found);
    ++PrefetchHits;
    return true;
}

namespace {

// What a statement text holds outside its quoted texts and comments, in order: the start of each
// quoted text (its quote character), each ';' and each other character that is not a blank.
// Quotes, comments and backslash escapes are read as the server reads them in the session's mode.
enum class SqlMark { Quoted, End, Code };

template <typename Visit>
void ScanSql(const QByteArray& sql, Visit visit) {
    char quote = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            if (c == '\\' && quote != '`')
                ++i;
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') {
            quote = c;
            visit(SqlMark::Quoted, i);
        } else if (c == '#' ||
                   (c == '-' && i + 2 < sql.size() && sql[i + 1] == '-' && (sql[i + 2] == ' ' || sql[i + 2] == '\t'))) {
            while (i < sql.size() && sql[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const qsizetype end = sql.indexOf("*/", i + 2);
            i = end < 0 ? sql.size() : end + 1;
        } else if (c == ';') {
            visit(SqlMark::End, i);
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            visit(SqlMark::Code, i);
        }
    }
}

// What a text does to the session's last insert ID without its answers telling it, read outside
// quotes and comments: a routine it calls (each statement's first word), and LAST_INSERT_ID with
// an argument.
struct InsertIdChanges {
    bool Call = false;
    bool SetsById = false;
};

InsertIdChanges InsertIdChangesIn(const QByteArray& sql) {
    InsertIdChanges changes;
    bool statementStart = true;
    const auto wordAt = [&sql](qsizetype i, const char* word) {
        const QByteArray w(word);
        if (i > 0 && (std::isalnum(static_cast<unsigned char>(sql[i - 1])) || sql[i - 1] == '_')) return false;
        if (sql.mid(i, w.size()).toUpper() != w) return false;
        const qsizetype after = i + w.size();
        return after >= sql.size() || !(std::isalnum(static_cast<unsigned char>(sql[after])) || sql[after] == '_');
    };
    ScanSql(sql, [&](SqlMark mark, qsizetype i) {
        if (mark == SqlMark::End) {
            statementStart = true;
            return;
        }
        if (mark == SqlMark::Code) {
            if (statementStart && wordAt(i, "CALL")) changes.Call = true;
            if (wordAt(i, "LAST_INSERT_ID")) {
                qsizetype j = i + 14;
                while (j < sql.size() && std::isspace(static_cast<unsigned char>(sql[j]))) ++j;
                if (j < sql.size() && sql[j] == '(') {
                    ++j;
                    while (j < sql.size() && std::isspace(static_cast<unsigned char>(sql[j]))) ++j;
                    if (j < sql.size() && sql[j] != ')') changes.SetsById = true;
                }
            }
        }
        statementStart = false;
    });
    return changes;
}

}  // namespace

void MySqlDatabase::NoteInsertIdAfter(const QByteArray& text, bool reported) {
    const InsertIdChanges changes = InsertIdChangesIn(text);
    // A routine's inserts change the session's value and its status tells none of them;
    // LAST_INSERT_ID(expr) tells its value only in an insert's or update's status.
    if (changes.Call || (changes.SetsById && !reported)) InsertIdKnown = false;
}

bool MySqlDatabase::LastInsertId(quint64& id) {
    id = 0;
    if (!Handle) return true;  // no session, no insert
    if (InsertIdKnown) {
        id = InsertId;
        return true;
    }
    // Asked of this session only: a new one would answer with its own 0.
    if (PeerGone()) return false;
    int done = 0;
    const DbReply reply = Send(LastInsertIdSql, 0, done);
    if (!reply.Ok || reply.Sets.empty() || reply.Sets.front().Rows.empty() || reply.Sets.front().Rows.front().empty())
        return false;
    const DbCell& cell = reply.Sets.front().Rows.front().front();
    bool ok = false;
    const quint64 value = cell.Bytes.toULongLong(&ok);
    if (cell.IsNull || !ok) return false;
    InsertId = value;
    InsertIdKnown = true;
    id = value;
    return true;
}

DbReply MySqlDatabase::Send(const QByteArray& text, int skip, int& done, int own, qint64* ownAffected) {
    const WaitClock clock(WaitNanoseconds);
    DbReply reply;
    done = 0;
    ++RoundTrips;
    StatementsSent += CountStatements(text);
    bool idReported = false;
    // Whatever way the exchange ends, what its answers told of the last insert ID is taken.
    struct InsertIdNote {
        MySqlDatabase* Db;
        const QByteArray& Text;
        bool& Reported;
        ~InsertIdNote() { Db->NoteInsertIdAfter(Text, Reported); }
    } note{this, text, idReported};
    if (mysql_real_query(Handle, text.constData(), static_cast<unsigned long>(text.size())) != 0) {
        Fail(reply, 0);
        return reply;
    }
    for (;;) {
        const bool kept = done >= skip;
        if (MYSQL_RES* res = mysql_store_result(Handle)) {
            if (kept) {
                reply.Sets.push_back(StoreResult(res));
                reply.AffectedRows = static_cast<qint64>(mysql_num_rows(res));
            }
            mysql_free_result(res);
        } else if (mysql_field_count(Handle) != 0) {
            Fail(reply, std::max(0, done - skip));  // a result set was due but could not be read
            return reply;
        } else {
            // A statement's status carries the ID its insert made (or the row's, that
            // LAST_INSERT_ID(expr) chose in it); 0 when it made none, and the session's value stays.
            const my_ulonglong id = mysql_insert_id(Handle);
            if (kept) {
                reply.AffectedRows = static_cast<qint64>(mysql_affected_rows(Handle));
                reply.InsertId = id;
            }
            if (id) {
                InsertId = id;
                InsertIdKnown = true;
                idReported = true;
            }
        }
        ++done;
        if (ownAffected && done - skip == own) *ownAffected = reply.AffectedRows;
        const int next = mysql_next_result(Handle);  // 0 more, -1 done, above 0 a later statement failed
        if (next == -1) break;
        if (next > 0) {
            Fail(reply, std::max(0, done - skip));
            return reply;
        }
    }
    reply.Ok = true;
    reply.ResultsRead = std::max(0, done - skip);
    LastError = 0;
    return reply;
}

bool MySqlDatabase::InTransaction() const {
    if (TransactionOpen) return true;
    if (!Handle) return false;
    unsigned status = 0;
    if (mariadb_get_infov(Handle, MARIADB_CONNECTION_SERVER_STATUS, &status) != 0) return false;
    return (status & SERVER_STATUS_IN_TRANS) != 0;
}

unsigned long MySqlDatabase::ServerConnectionId() const {
    return Handle ? mysql_thread_id(Handle) : 0;
}

int MySqlDatabase::CountStatements(const QByteArray& sql) {
    int count = 0;
    bool content = false;  // the current statement has something besides blanks
    ScanSql(sql, [&](SqlMark mark, qsizetype) {
        if (mark != SqlMark::End) {
            content = true;
        } else if (content) {
            ++count;
            content = false;
        }
    });
    return count + (content ? 1 : 0);
}
