#pragma once
// The database connection as every window and helper sees it.
#include <QByteArray>
#include <QString>

class QWidget;

// Captions and messages of the database parameter dialog; the login window replaces the
// defaults with language texts.
struct TDBConnectTexts {
    QString ConnectedMessage;
    QString FailedMessage;
    QString MessageCaption;
    QString OkCaption;
    QString HostLabel;
    QString UserLabel;
    QString PasswordLabel;
    QString DatabaseLabel;
    QString PortLabel;
    QString DialogCaption;
    QString ConnectButton;
    QString CloseButton;
    QString DownloadLink;

    TDBConnectTexts();  // the built-in Lithuanian defaults
    void Clear();
};

class TAbsDBConnect {
public:
    TAbsDBConnect();
    TAbsDBConnect(const TAbsDBConnect&) = delete;
    TAbsDBConnect& operator=(const TAbsDBConnect&) = delete;

    QString ConnectionFileName = QStringLiteral("DBConnect.ini");
    TDBConnectTexts Texts;
    QString ToolsFolder = QStringLiteral("MySQLTools");  // below the program folder
    QWidget* ParamsDialogOwner = nullptr;                // not owned

    virtual bool IsConnected() = 0;
    virtual bool Connect() = 0;         // from the connection file, or the parameter dialog
    virtual bool ConnectCurrent() = 0;  // with the parameters already set
    virtual bool Reconnect() = 0;
    virtual void Disconnect() = 0;
    virtual QString DatabaseName() = 0;           // "-1" without a database object
    virtual bool StartTransaction(int mode) = 0;  // open one: 0 rolls it back, 1 commits it, 2 keeps it
    virtual bool StartTransaction() = 0;          // mode 0
    // Opens a transaction whose start travels with the next statement, in its exchange: that
    // statement fails when the start does. True when it will start (a transaction open now
    // has been rolled back). Connections that cannot join them start it at once.
    virtual bool StartTransactionWithNext() { return StartTransaction(); }
    virtual bool Commit() = 0;
    virtual bool Rollback() = 0;
    virtual int ExecSQL(const QString& sql) = 0;  // rows affected; -1 on failure
    // Whether the last statement of the session (the connection's own, a query's, a commit) failed
    // without its answer while what it did may have stayed: the session was lost once it may have
    // reached the server, and it ran outside a transaction or was the transaction's commit. The
    // server may have done it; only a look in a new session tells (core/db/Unansweredcreate.h).
    // False after a refusal, for a statement never sent, and inside a transaction (what it wrote
    // went with the session). Read right after the failure: the next statement answers for itself.
    virtual bool AnswerLost() { return false; }
    virtual ~TAbsDBConnect() = default;
    virtual bool Backup(const QString& fileName, bool hidden) = 0;
    virtual bool Restore(const QString& fileName, bool hidden) = 0;
    virtual QString EscapeKeepLineBreaks(const QString& text) = 0;
    virtual QString Escape(const QString& text) = 0;
    virtual int ShowParamsDialog() = 0;             // 0 not connected, 1 connected with new parameters, 2 with the same
    virtual int LastInsertID() = 0;                 // above 0, or -1
    virtual int SelectInt(const QString& sql) = 0;  // -1 on failure
    virtual long double SelectFloat(const QString& sql) = 0;  // -1 on failure
    virtual QByteArray SelectString(const QString& sql) = 0;  // the bytes as the server sent them; empty on failure
};
