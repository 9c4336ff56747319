#pragma once
// The connection on a MariaDB server.
#include <memory>

#include "core/db/Mysqldatabase.h"
#include "core/db/Tabsdbconnect.h"

class TMySQLConnect : public TAbsDBConnect {
public:
    // owner: owner of the parameter dialog (may be null); folder: where the connection file is
    // (empty: the program folder).
    TMySQLConnect(QWidget* owner, const QString& folder);
    ~TMySQLConnect() override;

    bool IsConnected() override;
    bool Connect() override;
    bool ConnectCurrent() override;
    bool Reconnect() override;
    void Disconnect() override;
    QString DatabaseName() override;
    bool StartTransaction(int mode) override;
    bool StartTransaction() override;
    bool StartTransactionWithNext() override;
    bool Commit() override;
    bool Rollback() override;
    int ExecSQL(const QString& sql) override;
    bool AnswerLost() override;
    bool Backup(const QString& fileName, bool hidden) override;
    bool Restore(const QString& fileName, bool hidden) override;
    QString EscapeKeepLineBreaks(const QString& text) override;
    QString Escape(const QString& text) override;
    int ShowParamsDialog() override;
    int LastInsertID() override;
    int SelectInt(const QString& sql) override;
    long double SelectFloat(const QString& sql) override;
    QByteArray SelectString(const QString& sql) override;

    // Why the last connect failed, in words, when the user can do something other than check
    // the connection's parameters (the computer's TLS settings, the server's certificate); empty
    // otherwise.
    QString ConnectFailureText() const;
    // Config/Program.ini: DatabaseRequireTls (1, true or yes requires TLS with a certificate that
    // verifies against the computer's trusted authorities; default 0: TLS whenever the server
    // offers it) and DatabaseTlsCaFile (the authority's PEM file, relative to the program folder:
    // requires TLS with a certificate that verifies against it, whatever DatabaseRequireTls says).
    static DbTlsSettings TlsSettingsFromProgramIni();

    // Loads / stores Database->Params from / to the connection file in Folder (the program
    // folder when Folder is empty).
    bool ReadConnectionFile();
    bool WriteConnectionFile();
    QString ConnectionFilePath() const;

    // The four session variables (and "SET NAMES" first when SetNamesEachTime) for the session:
    // they go out in front of the next statement, in the same exchange, and their failure is
    // swallowed. Runs before every connection-level statement and in every query constructor.
    void PrepareSession();
    // The four statements that set the session variables, in the 8-bit code page.
    static QByteArray SessionVariablesText();

    // The mode every session sets, whatever the server's own: strict (a value a column cannot
    // hold is refused instead of being cut or turned into '?' with only a warning) and nothing
    // that changes how a statement reads (NO_BACKSLASH_ESCAPES would make the backslashes Escape
    // writes plain letters, and a quote after one the end of the text; ANSI_QUOTES,
    // PIPES_AS_CONCAT, EMPTY_STRING_IS_NULL, ORACLE change quotes, "||" and empty texts;
    // ONLY_FULL_GROUP_BY refuses the lesson list's grouping). What a server runs by default.
    static constexpr const char* SessionSqlMode =
        "'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'";

    bool SetNamesEachTime = false;
    std::unique_ptr<MySqlDatabase> Database;  // the session; null when it could not be made
    QString Folder;

private:
    void SetUpNewSession();
    void SendSessionBeforeNext();
    // A connection-level statement: the session variables, then the statement, in one exchange.
    DbReply ExecuteWithSession(const QString& sql);
    bool RunTool(const QString& tool, QStringList args, const QString& fileName, bool dumpToFile);
    // The first value of the first row, or false when there is none.
    bool SelectValue(const QString& sql, bool prepare, QByteArray& value, bool& isNull);
};
