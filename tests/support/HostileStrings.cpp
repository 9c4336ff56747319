/*
 * Supplies the table of hostile texts plus two checking tools on the test database, an
 * administrator session over the MySQL C client and a canary. AdminSession connects as root over
 * the local socket with utf8mb3. Exec, Rows and Value all go through Run, which sends one
 * statement and drains every result it produces; Literal escapes text with the same connection.
 * DbCanary holds a reference to such a session: its constructor reads the schema name and the base
 * tables and takes a first look. Each Changed call then takes a new look of table checksums and a
 * schema fingerprint, compares it with the previous look and keeps it as the next reference.
 */
#include "support/HostileStrings.h"

#include <mysql.h>

#include <gtest/gtest.h>

namespace testenv {
namespace {

// Appends piece until the text is long enough, then cuts the tail, so the result has exactly
// length characters; "x'" to 65535 gives 32767 pairs followed by a single "x".
QString Repeated(const QString& piece, int length) {
    QString text;
    text.reserve(length + piece.size());
    while (text.size() < length) text += piece;
    text.truncate(length);
    return text;
}

QString ErrorOf(st_mysql* handle) {
    // Formats the client's last error as "[code] message" for failure reports.
    return QStringLiteral("[%1] %2").arg(mysql_errno(handle)).arg(QString::fromUtf8(mysql_error(handle)));
}

}  // namespace

const std::vector<HostileText>& HostileTexts() {
    // The function-local static builds the table on the first call and hands every later caller
    // that same vector.
    static const std::vector<HostileText> texts = {
        {"apostrophes", "O'Brien ''quoted'' '"},
        {"double quotes", "\"double\" \"\""},
        {"backslashes", "a\\b\\\\c\\"},
        {"escaped apostrophe", "\\'"},
        {"apostrophe then injection", "x' OR '1'='1"},
        {"escaped injection", "\\' OR 1=1 -- "},
        {"NUL inside", QString("a") + QChar(0) + "b"},
        {"NUL at the end", QString("end") + QChar(0)},
        {"line feed", "first\nsecond"},
        {"CR LF", "first\r\nsecond\r\n"},
        {"lone CR", "first\rsecond"},
        {"tab and SUB", QString("a\tb") + QChar(26) + "c"},
        {"line comment", "x -- y"},
        {"statement after semicolon", "'; DELETE FROM mokiniai; SELECT '"},
        {"block comment", "/* x */ */ /*"},
        {"hash comment", "# x"},
        {"parameter separator", "a|||b|||"},
        {"LIKE wildcards", "100% a_b %_"},
        {"backticks", "`mokiniai`"},
        {"Lithuanian letters", QString::fromUtf8("ąčęėįšųūž ĄČĘĖĮŠŲŪŽ")},
        {"outside the 8-bit code page", QString::fromUtf8("Жук 中文")},
        {"outside the 3-byte UTF-8", QString::fromUtf8("a😀b")},
        {"1000 characters", Repeated(QString::fromUtf8("ž"), 1000)},
        {"65535 bytes", Repeated("x'", 65535)},
        {"70000 characters", Repeated(QString::fromUtf8("Ilgas ' \\ ąč -- ; "), 70000)},
    };
    return texts;
}

// A surrogate is half of a character outside the Basic Multilingual Plane, which takes four UTF-8
// bytes and so does not fit utf8mb3; "a😀b" fails here while "Жук 中文" passes.
bool FitsUtf8mb3(const QString& text) {
    for (const QChar ch : text)
        if (ch.isSurrogate()) return false;
    return true;
}

QString KeptWhenTyped(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    // Both halves of each surrogate pair are dropped, so "a😀b" is kept as "ab".
    for (const QChar ch : text)
        if (!ch.isSurrogate()) kept += ch;
    return kept;
}

AdminSession::AdminSession(const DbInfo& db) {
    // On any failure below, Handle ends up null, Ok() is false and Run returns false without
    // touching the server.
    Handle = mysql_init(nullptr);
    if (!Handle) {
        ADD_FAILURE() << "mysql_init failed";
        return;
    }
    // The socket protocol is forced so that the "localhost" connection goes through db.Socket.
    unsigned int protocol = MYSQL_PROTOCOL_SOCKET;
    mysql_optionsv(Handle, MYSQL_OPT_PROTOCOL, &protocol);
    const QByteArray socket = db.Socket.toUtf8(), name = db.Name.toUtf8();
    // Connects as root with no password and port 0 on the named database; CLIENT_MULTI_RESULTS
    // lets a statement return several result sets, which the loop in Run drains.
    if (!mysql_real_connect(Handle, "localhost", "root", nullptr, name.constData(), 0, socket.constData(),
                            CLIENT_MULTI_RESULTS) ||
        mysql_set_character_set(Handle, "utf8mb3") != 0) {
        ADD_FAILURE() << "administrator's session: " << ErrorOf(Handle).toStdString();
        mysql_close(Handle);
        Handle = nullptr;
    }
}

AdminSession::~AdminSession() {
    if (Handle) mysql_close(Handle);
}

bool AdminSession::Run(const QString& sql, QList<QStringList>* rows) {
    if (!Handle) return false;
    // The statement is sent with an explicit byte length, so a NUL inside the SQL travels with it
    // instead of ending the text.
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(Handle, text.constData(), static_cast<unsigned long>(text.size())) != 0) {
        ADD_FAILURE() << "administrator's statement failed: " << ErrorOf(Handle).toStdString() << "\n"
                      << text.left(300).toStdString();
        return false;
    }
    bool ok = true;
    bool first = true;
    for (;;) {
        // A null result with zero fields is a statement without rows; a null result while the
        // field count is above zero means the rows could not be read.
        if (MYSQL_RES* result = mysql_store_result(Handle)) {
            const unsigned int columns = mysql_num_fields(result);
            while (MYSQL_ROW row = mysql_fetch_row(result)) {
                // Values are built with the lengths from mysql_fetch_lengths, so embedded NULs
                // survive; a SQL NULL becomes a null QString.
                const unsigned long* lengths = mysql_fetch_lengths(result);
                QStringList values;
                for (unsigned int i = 0; i < columns; ++i)
                    values << (row[i] ? QString::fromUtf8(row[i], static_cast<qsizetype>(lengths[i])) : QString());
                // Only the first result set's rows are kept, but later sets are still fetched and
                // freed so the connection is ready for the next statement.
                if (first && rows) *rows << values;
            }
            mysql_free_result(result);
            first = false;
        } else if (mysql_field_count(Handle) > 0) {
            // A result that could not be read is a failure, not an empty result.
            ADD_FAILURE() << "administrator's result could not be read: " << ErrorOf(Handle).toStdString();
            ok = false;
            break;
        }
        // -1 means no more results, 0 means another result follows, and a positive value is an
        // error in a later statement.
        const int next = mysql_next_result(Handle);
        if (next == -1) break;
        if (next > 0) {
            ADD_FAILURE() << "administrator's statement failed: " << ErrorOf(Handle).toStdString();
            ok = false;
            break;
        }
    }
    return ok;
}

bool AdminSession::Exec(const QString& sql) {
    return Run(sql, nullptr);
}

QList<QStringList> AdminSession::Rows(const QString& sql) {
    QList<QStringList> rows;
    Run(sql, &rows);
    return rows;
}

QString AdminSession::Literal(const QString& text) {
    const QByteArray raw = text.toUtf8();
    // Escaping at most doubles each byte and adds a terminator, hence 2n+1 bytes; without a handle
    // the length is 0 and the literal is ''.
    QByteArray escaped(raw.size() * 2 + 1, '\0');
    const unsigned long length = Handle ? mysql_real_escape_string(Handle, escaped.data(), raw.constData(),
                                                                   static_cast<unsigned long>(raw.size()))
                                        : 0;
    escaped.truncate(static_cast<qsizetype>(length));
    return "'" + QString::fromUtf8(escaped) + "'";
}

QString AdminSession::Value(const QString& sql) {
    const QList<QStringList> rows = Rows(sql);
    // No rows, an empty first row and a NULL value all give a null QString.
    return rows.isEmpty() || rows.first().isEmpty() ? QString() : rows.first().first();
}

DbCanary::DbCanary(AdminSession& admin) : Admin(admin) {
    // The schema by its name, not DATABASE(): only a constant name lets the server read this
    // database alone, and a read of every database can miss tables while other test suites
    // create and drop theirs.
    Schema = Admin.Literal(Admin.Value("SELECT DATABASE()"));
    // Only base tables, sorted by name, get checksummed; views are covered by the fingerprint
    // instead.
    for (const QStringList& row : Admin.Rows("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = " +
                                             Schema + " AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"))
        Tables << row.value(0);
    // The first look becomes the reference, so the first Changed reports only what changed after
    // construction.
    Last = Look();
}

QMap<QString, QString> DbCanary::Look() {
    QMap<QString, QString> look;
    // With no tables the CHECKSUM statement is skipped; its rows name tables as "db.table", and
    // section keeps the part after the first dot, so keys are bare table names.
    if (!Tables.isEmpty())
        for (const QStringList& row : Admin.Rows("CHECKSUM TABLE `" + Tables.join("`, `") + "` EXTENDED"))
            look.insert(row.value(0).section('.', 1), row.value(1));
    // While other suites create and drop their databases, the server's view of this one's columns
    // comes back empty now and then: such a look is read again.
    const QString sql =
        QStringLiteral(
            "SELECT IF(%2 AND (SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = %1) = 0, "
            "NULL, MD5(CONCAT_WS('|', "
            "(SELECT GROUP_CONCAT(TABLE_NAME, TABLE_TYPE ORDER BY TABLE_NAME) "
            "FROM information_schema.TABLES WHERE TABLE_SCHEMA = %1), "
            "(SELECT GROUP_CONCAT(ROUTINE_NAME, ROUTINE_DEFINITION ORDER BY ROUTINE_NAME) "
            "FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = %1), "
            "(SELECT GROUP_CONCAT(TRIGGER_NAME, ACTION_STATEMENT ORDER BY TRIGGER_NAME) "
            "FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = %1), "
            "(SELECT GROUP_CONCAT(TABLE_NAME, COLUMN_NAME, COLUMN_TYPE ORDER BY TABLE_NAME, "
            "COLUMN_NAME) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = %1))))")
            .arg(Schema, Tables.isEmpty() ? QStringLiteral("FALSE") : QStringLiteral("TRUE"));
    QString schema;
    // The IF gives NULL when the database has tables but the columns view lists none, and Value
    // returns a null string, so the read is tried up to 20 times; with no tables (%2 is FALSE) the
    // fingerprint is taken as it comes.
    for (int attempt = 0; attempt < 20 && schema.isEmpty(); ++attempt) schema = Admin.Value(sql);
    look.insert(QStringLiteral("<schema>"), schema);
    return look;
}

QStringList DbCanary::Changed() {
    const QMap<QString, QString> now = Look();
    QStringList changed;
    // A key missing from Last compares against an empty string, so a table that appears with a
    // checksum is reported as changed.
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (Last.value(it.key()) != it.value()) changed << it.key();
    // The new look replaces the reference even when nothing changed, so every call compares with
    // the call before it.
    Last = now;
    return changed;
}

}  // namespace testenv
