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
    // Config/Program.ini: DatabaseRequireTls (1, true or yes requires TLS with a verified
    // certificate; default 0: TLS whenever the server offers it) and DatabaseTlsCaFile (the
    // authority's PEM file, relative to the program folder; default none: the computer's own).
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
    // The same, choosing what becomes of the next statement when the session turns out to be
    // lost in front of it (see MySqlDatabase::AfterLostSession).
    void PrepareSession(MySqlDatabase::AfterLostSession afterLoss);
    // The four statements that set the session variables, in the 8-bit code page.
    static QByteArray SessionVariablesText();

    // The mode every session sets (an expression of the server's own, which it starts in): that
    // mode without NO_BACKSLASH_ESCAPES and with STRICT_TRANS_TABLES, each flag once and no
    // empty one (what every server version takes).
    static constexpr const char* SessionSqlMode =
        "CONCAT_WS(',', IF(FIND_IN_SET('STRICT_TRANS_TABLES', @@SESSION.sql_mode), NULL, 'STRICT_TRANS_TABLES'), "
        "NULLIF(TRIM(BOTH ',' FROM REPLACE(CONCAT(',', @@SESSION.sql_mode, ','), ',NO_BACKSLASH_ESCAPES,', ',')), "
        "''))";

    // The statement LastInsertID asks (a read behind an insert may answer it: ReadAfterNext).
    static constexpr const char* LastInsertIdSql = "SELECT LAST_INSERT_ID();";

    bool SetNamesEachTime = false;
    std::unique_ptr<MySqlDatabase> Database;  // the session; null when it could not be made
    QString Folder;

private:
    void SetUpNewSession();
    void SendSessionBeforeNext(MySqlDatabase::AfterLostSession afterLoss);
    // A connection-level statement: the session variables, then the statement, in one exchange.
    DbReply ExecuteWithSession(const QString& sql);
    bool RunTool(const QString& tool, QStringList args, const QString& fileName, bool dumpToFile);
    // The first value of the first row, or false when there is none.
    bool SelectValue(const QString& sql, bool prepare, QByteArray& value, bool& isNull);
};
